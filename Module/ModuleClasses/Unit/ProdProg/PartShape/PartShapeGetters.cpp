// The getters of the part shapes (the list in PartShapeGetters.def) and the answers derived from
// several fields: wide-range nozzle sizes, the 2D code area, pressure-control nozzles, cameras.
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "platform/ErrorReport.h"
#include "platform/NumericHelpers.h"
#include "platform/Trace.h"

#include <cstring>

// Every getter here that takes a status runs this before it touches a record; a zero answer means
// the record must not be read.
int CUnitCorePartShape::ChkParam(const char* func, std::int16_t n, ErrStatus* status) const {
    return ChkRecordParam(func, m_pPartShapeRecords, n, m_sPartShapeCount, kNoData, kIndexRange, status);
}

namespace {
// A getter's output: its empty value first, so that a failed call answers it.
template <class T>
bool Out(const CUnitCorePartShape& core, const char* func, T* value) {
    // Clearing comes before the index check in the callers, so a bad index leaves zero behind and
    // not the caller's old value.
    if (value != nullptr) {
        *value = T{};
        return true;
    }
    // The line number is the same for every getter, so func is what tells the callers apart in the
    // report.
    ReportNullError(CUnitCorePartShape::kUnitCode, core.ClassName(), func, __LINE__);
    return false;
}
}  // namespace

// Writes one whole getter for a list entry. The expression is evaluated with r bound to the
// checked record, so an entry can name a field or combine several; the result is cast to the
// output type.
#define WOX_SHAPE_FIELD(name, type, expr)                                          \
    int CUnitCorePartShape::name(std::int16_t n, type* value, ErrStatus* status) { \
        if (!Out(*this, #name, value) || !ChkParam(#name, n, status)) return 0;   \
        const PartShapeRecord& r = m_pPartShapeRecords[n];                          \
        *value = static_cast<type>(expr);                                           \
        return 1;                                                                   \
    }
// Copies the full size of the field, not just up to the terminator, so the caller's buffer must be
// at least as large as the field. On a bad index only its first character is cleared.
#define WOX_SHAPE_TEXT(name, field)                                                \
    int CUnitCorePartShape::name(std::int16_t n, char* value, ErrStatus* status) { \
        if (!Out(*this, #name, value) || !ChkParam(#name, n, status)) return 0;   \
        std::memcpy(value, m_pPartShapeRecords[n].field, sizeof m_pPartShapeRecords[n].field); \
        return 1;                                                                   \
    }
// Expands to nothing, so a list entry of this kind gets no body from the include below.
#define WOX_SHAPE_OWN(name, params, args)
#include "ModuleClasses/Unit/ProdProg/PartShape/PartShapeGetters.def"

// Hands out a pointer into the stored records, not a copy, so writes through it change the shape's
// data. Without the record array it answers 0 with a null pointer.
int CUnitCorePartShape::GetCoplanarityEditor(std::int16_t n, CoplanarityEditorRecord** value, ErrStatus* status) {
    if (!Out(*this, "GetCoplanarityEditor", value) || !ChkParam("GetCoplanarityEditor", n, status)) return 0;
    if (m_pPartInfoRecords == nullptr) return 0;
    *value = &m_pPartInfoRecords[n];
    return 1;
}

int CUnitCorePartShape::Get2DCodeCheckArea(std::int16_t n, double* upperLeftX, double* upperLeftY,
                                           double* lowerRightX, double* lowerRightY, ErrStatus* status) {
    // Every output is cleared and each null one reported: no short-circuit.
    const bool outs = (int{Out(*this, "Get2DCodeCheckArea UpperLeftX", upperLeftX)} &
                       int{Out(*this, "Get2DCodeCheckArea UpperLeftY", upperLeftY)} &
                       int{Out(*this, "Get2DCodeCheckArea LowerRightX", lowerRightX)} &
                       int{Out(*this, "Get2DCodeCheckArea LowerRightY", lowerRightY)}) != 0;
    // Past this point all four outputs are known to be writable; on a bad index they stay at 0.
    if (!outs || !ChkParam("Get2DCodeCheckArea", n, status)) return 0;
    const PartShapeRecord& r = m_pPartShapeRecords[n];
    *upperLeftX = r.TwoDUpperLeftX;
    *upperLeftY = r.TwoDUpperLeftY;
    *lowerRightX = r.TwoDLowerRightX;
    *lowerRightY = r.TwoDLowerRightY;
    return 1;
}

namespace {

// One row of the wide-range nozzle tables: nozzles with a minimum diameter from `low` and a
// maximum below `high` take sizes from `minimum`; the part size decides the maximum.
struct WideRangeRow {
    // A size from upperThreshold on takes upperMaximum, one from lowerThreshold on takes
    // lowerMaximum, and a smaller one fits nothing. Equal thresholds leave the lower step unused.
    double low, high, minimum, lowerThreshold, upperThreshold, lowerMaximum, upperMaximum;
};
constexpr WideRangeRow kWideRangeA[] = {
    {0.4, 0.7, 0.6, 0.42, 0.42, 0.6, 0.6},
    {0.7, 1.0, 0.6, 0.42, 0.8, 0.6, 1.1},
    {1.0, 1.3, 1.1, 0.8, 1.5, 1.1, 1.8},
    {1.3, 1.8, 1.8, 1.5, 1.5, 1.8, 1.8},
};
// Tried only after the first table, for nozzles whose diameters straddle its rows: 0.8 to 1.1 fits
// none there but matches the second row here. These rows overlap, so their order decides which one
// wins.
constexpr WideRangeRow kWideRangeB[] = {
    {0.4, 1.0, 0.6, 0.42, 0.42, 0.6, 0.6},
    {0.7, 1.3, 1.1, 0.8, 0.8, 1.1, 1.1},
    {1.0, 1.8, 1.8, 1.5, 1.5, 1.8, 1.8},
};

template <std::size_t N>
const WideRangeRow* Fitting(const WideRangeRow (&table)[N], double minDiameter, double maxDiameter) {
    for (const WideRangeRow& row : table)
        if (CompareDouble(minDiameter, row.low) >= 0 && CompareDouble(maxDiameter, row.high) < 0) return &row;
    return nullptr;
}

}  // namespace

// Answers 1 with both sizes at 0 when no wide-range size applies; 0 is kept for a null output or a
// bad index. Callers must therefore look at the sizes as well as the answer.
int CUnitCorePartShape::GetProgWideRangeNzlMinMaxSize(std::int16_t n, std::int16_t direction, double* minimum,
                                                      double* maximum, ErrStatus* status) {
    const bool outs = (int{Out(*this, "GetProgWideRangeNzlMinSize", minimum)} &
                       int{Out(*this, "GetProgWideRangeNzlMaxSize", maximum)}) != 0;
    if (!outs || !ChkParam("GetProgWideRangeNzlMinSize", n, status)) return 0;
    const PartShapeRecord& r = m_pPartShapeRecords[n];
    if (r.EnableWideRangeNzl == 0) return 1;
    std::int16_t mode = 0;
    ErrStatus moduleStatus{0, 0};
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(m_eOwnJobArea);
    // If there is no module the mode stays 0, which selects the stored sizes below.
    if (module != nullptr) module->GetWideRangeNzlMode(&mode, &moduleStatus);
    if (mode == 2) return 1;
    // In mode 0 the stored sizes are taken even when both are 0. In the modes left over, one
    // nonzero stored size is enough to override the tables.
    if (mode == 0 || !IsEqualDouble(r.WideRangeNzlMinSize, 0) || !IsEqualDouble(r.WideRangeNzlMaxSize, 0)) {
        *minimum = r.WideRangeNzlMinSize;
        *maximum = r.WideRangeNzlMaxSize;
        return 1;
    }
    if (!IsEqualDouble(r.PickupOffsetQ, 0) || direction < 0 || direction >= 4) return 1;
    // Odd directions measure the part across its width, even ones along its length; a setting of 2
    // uses the length whatever the direction.
    double size = direction == 1 || direction == 3 ? r.Width : r.Length;
    if (r.EnableWideRangeNzl == 2) size = r.Length;
    const WideRangeRow* row = Fitting(kWideRangeA, r.NzlMinDiameter, r.NzlMaxDiameter);
    if (row == nullptr) row = Fitting(kWideRangeB, r.NzlMinDiameter, r.NzlMaxDiameter);
    if (row == nullptr) return 1;
    // For a 0.7 to 0.9 nozzle, a part size of 0.9 gives 0.6 to 1.1, a size of 0.5 gives 0.6 to
    // 0.6, and 0.3 leaves both at 0.
    if (size >= row->upperThreshold) {
        *minimum = row->minimum;
        *maximum = row->upperMaximum;
    } else if (size >= row->lowerThreshold) {
        *minimum = row->minimum;
        *maximum = row->lowerMaximum;
    }
    return 1;
}

int CUnitCorePartShape::IsNeedPressCtrlNozzle(std::int16_t n) const {
    const PartShapeRecord* r = PriConst(n);
    if (r == nullptr) return 0;
    TracePrintf("IsNeedPressCtrlNozzle DoFlux:%d Stack:%d", r->DoFlux, r->StackPartShape);
    return r->DoFlux != 0 || r->StackPartShape != 0 ? 1 : 0;
}

int CUnitCorePartShape::IsCameraTypeEnabled(std::int16_t n, std::int32_t k) const {
    const PartShapeRecord* r = PriConst(n);
    if (r == nullptr) return 0;
    // Type 2 is enabled for any valid shape, whatever its mask says.
    if (k == 2) return 1;
    // Taking the remainder keeps the shift within 0 to 31, as a wider one is undefined. With mask
    // 5, type 0 is on, type 1 is off, and type 33 reads the same bit as type 1.
    const auto bit = static_cast<std::uint32_t>(k) % 32u;
    return (static_cast<std::uint32_t>(r->MultiCameraMask) >> bit) & 1u;
}

int CUnitCorePartShape::CheckShapeRecordAccess(std::int16_t n) const { return PriConst(n) != nullptr ? 1 : 0; }
