// The laser coplanarity items of a shape's PROCESS.COPLANARITY sections. Both passes store a
// non-empty text; the override pass of a shape that measures coplanarity checks each item at
// once: one not given since its last check is missing (kind 2), a given one is range-checked
// (kind 3). The given mark is one per item, not per shape. Findings name the shape and the text
// of the item as read; loading goes on.
#include "ModuleClasses/Unit/ProdProg/Framework/UnitTrace.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "platform/NumericHelpers.h"

#include <cstddef>
#include <cstdlib>

namespace {

constexpr std::int16_t kOverridePass = 2;

// The whole part of a decimal number within 16 bits (the levels keep no fraction).
std::int16_t WholeLevel(const char* text) {
    const double v = std::strtod(text, nullptr);
    if (!(v == v)) return 0;
    if (v >= 32767.0) return 32767;
    if (v <= -32768.0) return -32768;
    return TruncToShort(v);
}

}  // namespace

int CUnitCorePartShape::PriSetLaserItem(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    return PriSetLaser(row, read, false, status);
}

int CUnitCorePartShape::PriSetLaserLevel(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    return PriSetLaser(row, read, true, status);
}

int CUnitCorePartShape::PriSetLaser(const UnitRow& row, const ItemRead& read, bool level, ErrStatus* status) {
    PartShapeRecord* r = PriShapeOf(row, read.record, status);
    if (r == nullptr) return 0;
    const wox::ReleaseProfile& build = wox::Profile();
    if (!build.laserCoplanarity || (level && !build.laserLevelItems) || read.mode == kValidate) return 1;
    const std::uint32_t bit = 1u << row.id;
    void* field = PriField(row, read.record);
    if (read.text[0] != '\0') {
        if (level) *static_cast<std::int16_t*>(field) = WholeLevel(read.text);
        else if (row.kind == FieldKind::Double) *static_cast<double*>(field) = std::strtod(read.text, nullptr);
        else PriStoreValue(row, read.record, std::strtol(read.text, nullptr, 10));
        m_laserGiven |= bit;
    }
    // A section read is in the pass being loaded; SetItem names its mode.
    const std::int16_t pass = read.mode != 0 ? read.mode : m_sLoadKind;
    if (pass != kOverridePass || r->Copla != 1) return 1;
    // The scan offset counts only for a shape that scans.
    if (row.offset == offsetof(PartShapeRecord, ScanOffset) && r->ScanTimes == 0) return 1;
    const char* args[] = {r->ShapeName, read.text};
    if (!level) {
        if ((m_laserGiven & bit) == 0) {
            unittrace::Line(0, "%s PrgNG1", row.func);
            SetError(row.func, __LINE__, row.code, 2, status);
            return ReportCheckError(2, args, status);
        }
        m_laserGiven &= ~bit;
    }
    std::int32_t outside = 0;
    switch (row.kind) {
        case FieldKind::Double:
            RangeCheckDouble(*static_cast<const double*>(field), row.min, row.max, 0, &outside);
            break;
        case FieldKind::Short:
            RangeCheckShort(*static_cast<const std::int16_t*>(field), static_cast<std::int16_t>(row.min),
                            static_cast<std::int16_t>(row.max), 0, &outside);
            break;
        default:
            RangeCheckLong(*static_cast<const std::int32_t*>(field), static_cast<std::int32_t>(row.min),
                           static_cast<std::int32_t>(row.max), 0, &outside);
            break;
    }
    if (outside == 0) return 1;
    unittrace::Line(0, "%s PrgNG2", row.func);
    SetError(row.func, __LINE__, row.code, 3, status);
    return ReportCheckError(2, args, status);
}
