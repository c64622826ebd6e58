#pragma once
// The whole-number steps of the shared setter's roads (BUnitProdProg): how a row reads a whole
// number, the range it checks it against and how it stores it, inline for the loader's road that
// reads a text where the host holds it.
#include "ModuleClasses/Unit/ProdProg/Common/RangeCheck.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitRow.h"
#include "platform/NumericHelpers.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace rowroad {

// A whole number as the row's `whole` column reads it for a field of its kind (Wide aside).
inline std::int32_t WholeOf(const UnitRow& row, long long n) {
    constexpr long long kLow16 = std::numeric_limits<std::int16_t>::min(), kHigh16 = std::numeric_limits<std::int16_t>::max();
    constexpr long long kLow32 = std::numeric_limits<std::int32_t>::min(), kHigh32 = std::numeric_limits<std::int32_t>::max();
    if (row.whole == WholeRead::Cut)
        return row.kind == FieldKind::Short ? static_cast<std::int16_t>(n) : static_cast<std::int32_t>(n);
    if (row.whole == WholeRead::HeldToField && row.kind == FieldKind::Short)
        return static_cast<std::int32_t>(std::clamp(n, kLow16, kHigh16));
    return static_cast<std::int32_t>(std::clamp(n, kLow32, kHigh32));
}

// The range result of a checked whole-number row: of the number `n` read, which the row reads as
// `whole`.
inline std::int32_t RangeOfWhole(const UnitRow& row, long long n, std::int32_t whole) {
    if (row.check == Check::WholePart)
        return RangeLong(static_cast<std::int32_t>(n), static_cast<std::int32_t>(row.min),
                         static_cast<std::int32_t>(row.max), 0);
    if (row.whole == WholeRead::Cut && row.kind == FieldKind::Short)
        return RangeShort(static_cast<std::int16_t>(whole), static_cast<std::int16_t>(row.min),
                          static_cast<std::int16_t>(row.max), 0);
    return RangeLong(whole, static_cast<std::int32_t>(row.min), static_cast<std::int32_t>(row.max), 0);
}

// A whole value into its field as the rows without a scale store it.
inline void StoreWhole(const UnitRow& row, void* field, std::int32_t whole) {
    if (row.size == sizeof(double)) {
        *static_cast<double*>(field) = whole;
        return;
    }
    if (row.whole == WholeRead::HeldToSize && row.size < sizeof(std::int32_t)) {
        if (row.size == 1) *static_cast<std::uint8_t*>(field) = TruncToByte(whole);
        else *static_cast<std::int16_t*>(field) = TruncToShort(whole);
        return;
    }
    switch (row.size) {
        case 1: *static_cast<std::uint8_t*>(field) = static_cast<std::uint8_t>(whole); break;
        case 2: *static_cast<std::int16_t*>(field) = static_cast<std::int16_t>(whole); break;
        default: *static_cast<std::int32_t*>(field) = whole; break;
    }
}

}  // namespace rowroad
