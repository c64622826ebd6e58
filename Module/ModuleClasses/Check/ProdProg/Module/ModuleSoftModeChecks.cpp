/*
 * Reads the soft pick and soft place modes of the shapes behind the part numbers and weighs them
 * against head type 1. One function scans all part numbers and gathers two flags for the job; the
 * two checks each take one part number and share a helper that differs only in the getter and
 * message code passed in. The path is part number to shape index to mode, through the units of the
 * module's core. A failed read answers 0, and a mode of 0 means the shape does not use the
 * function.
 */
#include "ModuleClasses/Check/ProdProg/Module/ModuleSoftModeChecks.h"

#include "MessageCodes.gen.h"
#include "ModuleClasses/Check/ProdProg/Module/HeadTypePredicates.h"
#include "ModuleClasses/Unit/ProdProg/Module/ModuleCheckServices.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"

#include <string>

namespace {

using M = CUnitCoreModuleData;

constexpr std::uint32_t kSoftPickHead = kMsgB013;
constexpr std::uint32_t kSoftPlaceHead = kMsgB016;

std::int16_t Head1(M& module) { return static_cast<std::int16_t>(ModuleValue(&module, &M::GetProgHeadType1)); }

// The shape index of a part number.
bool ShapeOf(M& module, std::int16_t partIndex, CUnitCorePartShape** shapes, std::int16_t* shape, ErrStatus* status) {
    CUnitCorePartNum* parts = CUnitCorePartNum::GetInstance(module.CoreIndex());
    *shapes = CUnitCorePartShape::GetInstance(module.CoreIndex());
    // Both pointers are tested before the lookup, so after true the caller may dereference *shapes
    // without a test of its own.
    return parts != nullptr && *shapes != nullptr && parts->GetProgPartShapeIdx(partIndex, shape, status);
}

// Sets the unit error `code` and reports it with the shape's name and the mode.
int ReportShapeMode(M& module, CUnitCorePartShape& shapes, std::int16_t shape, std::uint32_t code, const char* func,
                    std::int16_t mode, ErrStatus* status) {
    char name[kShapeNameSize] = {};
    if (!shapes.GetProgShapeName(shape, name, status)) return 0;
    module.SetError(func, __LINE__, code, 3, status);
    const std::string m = std::to_string(mode);
    // The array points into the locals name and m, so the texts are valid only until this function
    // returns.
    const char* args[] = {name, m.c_str()};
    return module.ReportCheckError(2, args, status);
}

// A shape mode read by `get` that head type 1 does not take.
int CheckShapeModeForHead(M& module, std::int16_t partIndex,
                          int (CUnitCorePartShape::*get)(std::int16_t, std::int16_t*, ErrStatus*),
                          std::uint32_t code, const char* func, ErrStatus* status) {
    CUnitCorePartShape* shapes = nullptr;
    std::int16_t shape = -1, mode = 0;
    if (!ShapeOf(module, partIndex, &shapes, &shape, status) || !(shapes->*get)(shape, &mode, status)) return 0;
    // With mode 2, head type 8 passes, while head type 7 goes on to the report with "2" as its
    // second text.
    if (mode == 0 || IsSoftPickPlaceHead(Head1(module))) return 1;
    return ReportShapeMode(module, *shapes, shape, code, func, mode, status);
}

}  // namespace

// The outputs are only ever set to 1, never cleared, so the caller must zero them first. With no
// part numbers it answers 1 and leaves them as they were.
int GetSoftPickPlaceMode(M& module, std::int32_t* softPick, std::int32_t* softPlace, std::int32_t* exempt,
                         ErrStatus* status) {
    if (IsDispenseOrInspectionHead(Head1(module))) {
        *exempt = 1;
        return 1;
    }
    CUnitCorePartNum* parts = CUnitCorePartNum::GetInstance(module.CoreIndex());
    std::uint16_t count = 0;
    if (parts == nullptr || !parts->GetProgTotalPartNum(&count, status)) return 0;
    for (std::int16_t n = 0; n < static_cast<std::int16_t>(count); ++n) {
        CUnitCorePartShape* shapes = nullptr;
        std::int16_t shape = -1, pick = 0, place = 0;
        // ShapeOf has to come first, as it fills in the pointer and index that both getters use.
        if (!ShapeOf(module, n, &shapes, &shape, status) || !shapes->GetProgSoftPickMode(shape, &pick, status) ||
            !shapes->GetProgSoftPlaceMode(shape, &place, status))
            return 0;
        // The scan goes on once a flag is set, so an unreadable later part still answers 0, with
        // flags from earlier parts left set.
        if (pick != 0) *softPick = 1;
        if (place != 0) *softPlace = 1;
    }
    return 1;
}

int CheckSoftPickMode(M& module, std::int16_t partIndex, ErrStatus* status) {
    return CheckShapeModeForHead(module, partIndex, &CUnitCorePartShape::GetProgSoftPickMode, kSoftPickHead,
                                 "CheckSoftPickMode", status);
}

int CheckSoftPlaceMode(M& module, std::int16_t partIndex, ErrStatus* status) {
    return CheckShapeModeForHead(module, partIndex, &CUnitCorePartShape::GetProgSoftPlaceMode, kSoftPlaceHead,
                                 "CheckSoftPlaceMode", status);
}
