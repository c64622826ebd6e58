/*
 * Answers yes/no questions about a module's head, stage, camera and revision codes by looking them
 * up in fixed lists. One group of functions judges codes that the caller passes in; the other
 * reads the module record through ModuleValue and, for a question about a part or a step, asks the
 * placement or part-number unit of the same core index. Nothing is stored between calls. Only
 * IsSRPartOnHead can tell its caller that a read failed; the others always end in a plain yes or
 * no.
 */
#include "ModuleClasses/Check/ProdProg/Module/HeadTypePredicates.h"

#include "Common/TextHelpers.h"
#include "ModuleClasses/Unit/ProdProg/Module/ModuleCheckServices.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"
#include "platform/Trace.h"

#include <initializer_list>

namespace {

using M = CUnitCoreModuleData;

bool In(std::int32_t value, std::initializer_list<std::int32_t> list) {
    for (std::int32_t v : list)
        if (v == value) return true;
    return false;
}

int Answer(bool yes) { return yes ? 1 : 0; }

std::int16_t Head1(M& module) { return static_cast<std::int16_t>(ModuleValue(&module, &M::GetProgHeadType1)); }

constexpr std::int16_t kToolVK = 1;

}  // namespace

int IsTvrPlaceHead(std::int16_t, std::int16_t headType, std::int16_t) { return Answer(In(headType, {12, 13})); }

// One match in either list is enough: head 20 is not in the head list, so it answers 1 with tool
// kind 2 but 0 with tool kind 0.
int IsTopRecognitionHead(std::int16_t headType, std::int16_t toolKind) {
    return Answer(In(headType, {4, 16, 27, 8, 17, 6, 13, 9, 12, 15}) || In(toolKind, {1, 2, 3}));
}

int IsSupplyDirectionCheckHead(std::int16_t headType, std::int16_t toolKind) {
    return Answer(In(headType, {4, 16, 27, 8, 17, 6}) || toolKind == 1);
}

int IsSoftPickPlaceHead(std::int16_t headType) {
    return Answer(In(headType, {4, 16, 8, 17, 6, 3, 11, 18, 10, 19, 5, 13, 25, 20, 12, 15, 2, 9, 27}));
}

int IsDispenseOrInspectionHead(std::int16_t headType) {
    return Answer(In(headType, {101, 102, 26, 301, 305, 302, 303, 304}));
}

int IsHeadInPlaceList(std::int16_t headType) { return Answer(In(headType, {4, 8, 17, 25, 20, 27})); }

int IsSlowDippingHead(std::int16_t headType) { return Answer(In(headType, {10, 19, 5})); }

int IsPlaceModeSupported(std::int16_t headType, std::int16_t family, std::int16_t cameraType, std::int16_t revision) {
    // Both revision tests come before the family, head and camera count. In family 2, head 17 with
    // camera 9 then gives 1, while head 17 with camera 11 gives 0, because camera 11 is accepted
    // for head 19 only.
    if (!IsModuleRevision56789(revision) || IsModuleRevision3(revision)) return 0;
    if (family == 1) return Answer(headType == 15);
    if (family != 2) return 0;
    return Answer(headType == 15 || (headType == 17 && cameraType == 9) ||
                  (headType == 19 && In(cameraType, {9, 19, 26, 11})));
}

// Works by exclusion, so a code that is not listed answers 1, and so does 0 (no head).
int IsNotNgPartCheckHead(std::int16_t headType) { return Answer(!In(headType, {9, 12, 15, 26})); }

// Never gives 1: a name of tool kind 1 falls through to 0, just as a null or unknown name does.
int GetToolKindOfName(const char* name) {
    if (name == nullptr) return 0;
    if (StrCmpNoCase(name, "VY") == 0) return 2;
    if (StrCmpNoCase(name, "VYJ") == 0) return 3;
    return 0;
}

int IsStageForNgPartCheck(M& module) {
    const auto revision = static_cast<std::int16_t>(ModuleValue(&module, &M::GetProgModuleRevision));
    return Answer(IsModuleRevision56789(revision) &&
                  In(ModuleValue(&module, &M::GetProgStageType1), {11, 12, 22, 102, 112}));
}

int IsPartSideBarcodeModule(M& module) {
    const std::int32_t kind = ModuleValue(&module, &M::GetProgModuleKind);
    const std::int32_t revision = ModuleValue(&module, &M::GetProgModuleRevision);
    if (kind == 2 && In(revision, {5, 6})) return 1;
    TracePrintf("!DChkErr:SCR !Module %d %d", static_cast<int>(kind), static_cast<int>(revision));
    return 0;
}

int IsPartSideBarcodeStage(M& module) {
    const std::int32_t stage = ModuleValue(&module, &M::GetProgStageType1);
    if (In(stage, {6, 7, 20})) return 1;
    TracePrintf("!DChkErr:SCR !Device %d", static_cast<int>(stage));
    return 0;
}

int CheckPartShapeForStageType(M& module, std::int16_t partIndex) {
    const std::int16_t head = Head1(module);
    if (In(head, {4, 16, 8, 17, 10, 19, 5, 27})) return 1;
    if (!In(head, {20, 25})) return 0;
    std::int16_t tool = 0;  // no step places the part: 0
    // Without a placement unit the tool kind stays 0, which is not kToolVK, so heads 20 and 25
    // then answer 0.
    if (CUnitCorePlaceSeq* places = CUnitCorePlaceSeq::GetInstance(module.CoreIndex()))
        places->GetToolKindOfPart(partIndex, &tool);
    return Answer(tool == kToolVK);
}

int IsImageDivisionHeadOk(M& module, std::int16_t stepIndex) {
    // A value that cannot be read counts as 0 (no tool, no image division).
    std::int16_t tool = 0;
    std::int32_t flag = 0;
    // The caller only gets yes or no, so errors of the two getters end in this local status.
    ErrStatus local{0, 0};
    if (CUnitCorePlaceSeq* places = CUnitCorePlaceSeq::GetInstance(module.CoreIndex())) {
        if (!places->GetProgToolKind(stepIndex, &tool, &local)) tool = 0;
        if (!places->GetProgImageDivisionFlag(stepIndex, &flag, &local)) flag = 0;
    }
    const std::int16_t head = Head1(module);
    if (In(head, {1, 2, 5, 7, 9, 10, 12, 13, 15, 19, 21, 26})) return 1;
    // For heads 20 and 25 the tool alone decides; the flag, the camera and the revision are not
    // looked at.
    if (In(head, {20, 25})) return Answer(In(tool, {2, 3}));
    const auto revision = static_cast<std::int16_t>(ModuleValue(&module, &M::GetProgModuleRevision));
    // All four conditions must hold: on revision 3 with the flag at 1, head 8 with camera 1 gives
    // 1, but with camera 4 gives 0.
    return Answer(IsModuleRevision3(revision) && flag != 0 &&
                  !In(ModuleValue(&module, &M::GetProgCameraType1), {2, 4, 8}) && In(head, {4, 6, 8, 16, 17, 27}));
}

int IsSRPartOnHead(M& module, std::int16_t partIndex, std::int16_t headType, std::int16_t cameraType,
                   std::int16_t* isSR, ErrStatus* status) {
    *isSR = 0;
    // The output is already 0 here, so a head or camera outside the lists is a successful "no" and
    // needs no part-number unit.
    if (!In(headType, {15, 26}) || !In(cameraType, {9, 19, 26})) return 1;
    CUnitCorePartNum* parts = CUnitCorePartNum::GetInstance(module.CoreIndex());
    std::int32_t mode = 0;
    // Here 0 means "not known", not "no": callers must test the answer before they use `isSR`.
    if (parts == nullptr || !parts->GetProgVASRImageMode(partIndex, &mode, status)) return 0;
    *isSR = static_cast<std::int16_t>(Answer(mode != 0));
    return 1;
}
