// The pre-rotation item "PTPCRPRT" of a shape's generic process data. No build keeps its value;
// the builds up to release 0026 check the text as they read it.
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"

#include "legacy/Release/ReleaseProfile.h"

#include <cstdlib>

namespace {

constexpr std::int16_t kGenericPass = 1;
constexpr int kNotExist = 2;    // "Not Exist Essential Data"
constexpr int kRangeError = 3;  // "Value Range Error"

}  // namespace

// An empty text, or a whole number (read as atol reads it) outside 0 to 1, is reported with the
// shape's name and the text; the status is cleared and loading goes on.
int CUnitCorePartShape::PriSetPreRotation(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    const PartShapeRecord* r = PriShapeOf(row, read.record, status);
    if (r == nullptr) return 0;
    const std::int16_t pass = read.mode != 0 ? read.mode : m_sLoadKind;
    if (!wox::Profile().preRotationCheck || pass != kGenericPass) return 1;
    const char* args[] = {r->ShapeName, read.text};
    if (read.text[0] == '\0') {
        SetError(row.func, __LINE__, row.code, kNotExist, status);
        return ReportCheckError(2, args, status);
    }
    std::int32_t outside = 0;
    RangeCheckLong(static_cast<std::int32_t>(std::atol(read.text)), static_cast<std::int32_t>(row.min),
                   static_cast<std::int32_t>(row.max), 0, &outside);
    if (outside == 0) return 1;
    SetError(row.func, __LINE__, row.code, kRangeError, status);
    return ReportCheckError(2, args, status);
}
