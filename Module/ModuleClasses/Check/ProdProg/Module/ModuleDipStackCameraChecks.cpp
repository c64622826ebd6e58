// What the module's heads and parts cameras must be able to do for the parts that the job places:
// dipping in flux and stacked placement need particular heads, and each placed part's shape must
// allow a camera of the module that can see it.
//
// Codes: kMsg5439 (dipping), kMsg543A (stacking), kMsg5447 and kMsg54A5 (parts camera, on-the-fly camera).
#include "Common/TextHelpers.h"
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Common/DisplayName.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/Module/ModuleCheckServices.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"
#include "platform/Trace.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

namespace {

using M = CUnitCoreModuleData;

constexpr std::uint32_t kDipHead = kMsg5439;
constexpr std::uint32_t kStackHead = kMsg543A;
constexpr std::uint32_t kPartsCamera = kMsg5447;
constexpr std::uint32_t kOnTheFlyCamera = kMsg54A5;

bool In(std::int32_t value, std::initializer_list<std::int32_t> set) {
    return std::find(set.begin(), set.end(), value) != set.end();
}

bool IsKind12(M& module) {
    const std::int32_t kind = ModuleValue(&module, &M::GetProgModuleKind);
    return kind == 1 || kind == 2;
}

// A placement that dips or stacks (`used`) on module kinds 1 and 2 needs head type 1 among the
// heads; otherwise the code with the head's name.
int CheckUseHead(M& module, const char* name, bool used, std::initializer_list<std::int32_t> heads,
                 std::uint32_t code, ErrStatus* status) {
    const std::int16_t head = static_cast<std::int16_t>(ModuleValue(&module, &M::GetProgHeadType1));
    if (!used || !IsKind12(module) || In(head, heads)) {
        TracePrintf("%s PrgOK1", name);
        return 1;
    }
    TracePrintf("%s PrgNG1", name);
    char headName[DISPLAY_NAME_MAX] = {};
    GetHeadTypeName(static_cast<std::uint16_t>(head), headName);
    const char* args[] = {headName};
    *status = {code, 0};
    return module.ReportCheckError(1, args, status);
}

// The number of placements of the feeders whose part number is the part number (any case).
std::int32_t Placements(CUnitCoreFeederData* feeders, const char* partNum) {
    std::uint16_t count = 0;
    ErrStatus own{0, 0};
    if (feeders == nullptr || !feeders->GetProgFeederCnt(&count, &own)) return 0;
    std::int32_t total = 0;
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(count); ++i) {
        char name[65] = {};
        std::int16_t seq = 0;
        if (feeders->GetProgFdrPartNum(i, name, &own) && StrCmpNoCase(name, partNum) == 0 &&
            feeders->GetProgFdrSeqNum(i, &seq, &own))
            total += seq;
    }
    return total;
}

}  // namespace

int CUnitCoreModuleData::ChkDipFluxHead(std::int32_t, ErrStatus* status) {
    std::int32_t dips = 0;
    if (CUnitCorePlaceSeq* places = PriPlaces()) places->GetDipEnable(&dips);
    return CheckUseHead(*this, "ChkDipFluxHead", dips != 0, {4, 5, 8, 9, 10, 15, 16, 17, 19, 25, 27}, kDipHead,
                        status);
}

int CUnitCoreModuleData::ChkStackHead(std::int32_t, ErrStatus* status) {
    std::int32_t stacks = 0;
    if (CUnitCorePlaceSeq* places = PriPlaces()) places->GetStackEnable(&stacks);
    return CheckUseHead(*this, "ChkStackHead", stacks != 0, {4, 5, 8, 10, 16, 17, 19, 25, 27}, kStackHead, status);
}

int CUnitCoreModuleData::CheckOnTheFlyCameraParts(std::int32_t flag, ErrStatus* status) {
    CUnitCorePartNum* parts = CUnitCorePartNum::GetInstance(CoreIndex());
    CUnitCorePartShape* shapes = CUnitCorePartShape::GetInstance(CoreIndex());
    if (m_pModuleRecord == nullptr || parts == nullptr || shapes == nullptr) return 1;
    const bool kind12 = m_lModuleKind == 1 || m_lModuleKind == 2;
    std::int16_t c1 = m_pModuleRecord->CameraType1;
    const std::int16_t c2 = m_pModuleRecord->CameraType2;
    if (c1 == -1 && kind12) c1 = 0;
    const std::int16_t head = m_pModuleRecord->HeadType1;
    std::uint16_t count = 0;
    ErrStatus own{0, 0};
    if (!parts->GetProgTotalPartNum(&count, &own)) return 1;
    for (std::int16_t p = 0; p < static_cast<std::int16_t>(count); ++p) {
        std::int16_t shape = -1, vision = 0;
        std::int32_t multi = 0, lighting = 0;
        if (!parts->GetProgPartShapeIdx(p, &shape, &own)) continue;
        shapes->GetProgVisionType(shape, &vision, &own);
        parts->GetProgVAMultiImageFlag(p, &multi, &own);
        parts->GetProgVALighting(p, &lighting, &own);
        const bool e1 = shapes->IsCameraTypeEnabled(shape, c1) != 0;
        const bool e2 = shapes->IsCameraTypeEnabled(shape, c2) != 0;
        const bool multiVision = vision >= 241 && vision <= 243;
        // -1: no finding; 0: the parts camera cannot see the part; 1: the on-the-fly camera cannot.
        int finding = -1;
        if (!e1 && (kind12 || !e2)) finding = 0;
        else if (In(c1, {1, 24}) || In(c2, {1, 24})) finding = -1;
        else if (In(multi, {1, 2, 5})) finding = 0;
        else if (In(head, {12, 21}) && kind12) finding = multiVision ? 0 : flag != 0 || In(lighting, {15, 1}) ? -1 : 1;
        else finding = multiVision ? 0 : -1;
        if (finding < 0) continue;
        char partNum[kPartTextSize + 1] = {}, shapeName[kPartTextSize + 1] = {};
        parts->GetProgPartNum(p, partNum, &own);
        if (Placements(PriFeeders(), partNum) <= 0) continue;
        parts->GetProgShapName(p, shapeName, &own);
        char camera1[DISPLAY_NAME_MAX] = {}, camera2[DISPLAY_NAME_MAX] = "NULL";
        GetCameraTypeName(c1, camera1);
        if (!kind12) GetCameraTypeName(c2, camera2);
        const char* args[] = {finding == 1 ? "On the fly camera" : camera1, camera2, partNum, shapeName};
        *status = {finding == 1 ? kOnTheFlyCamera : kPartsCamera, 0};
        ReportCheckError(4, args, status);
    }
    return 1;
}
