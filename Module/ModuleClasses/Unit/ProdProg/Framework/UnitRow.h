#pragma once
// One row of a unit's item table: the item's names in both layouts, the setter that takes its
// text, and the field and rule that the shared setter (BUnitProdProg::PriSetItem) applies:
// conversion and scale, what an empty text does, the range or list of values, the check code and
// the report's arguments. Setters with steps of their own read the same row for their field,
// bounds and code. A table ends with a row of id 0.
#include "legacy/Release/ReleaseProfile.h"
#include "platform/ErrorReport.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

class BUnitProdProg;
struct UnitRow;

// One item as the loader read it.
struct ItemRead {
    const char* text;     // empty when the item is absent
    bool present;         // the read succeeded
    std::int32_t record;  // index of the record the row's field lies in (record, needle, socket)
    // The part shapes' setter mode: 1 and 2 store the text (generic, override), 3 only checks
    // what was stored; 0 where a unit checks as it reads.
    std::int16_t mode = 0;
};

// A setter answers 1 (go on), 0 (the load ends) or 5 (the module is passed through).
using RowSetter = int (BUnitProdProg::*)(const UnitRow& row, const ItemRead& read, ErrStatus* status);
// True when the row is passed over for this read (its setter is not called).
using RowTest = bool (BUnitProdProg::*)(const UnitRow& row, const ItemRead& read) const;

// The setter and test columns take a unit's own member functions.
template <class Unit>
inline RowSetter Set(int (Unit::*set)(const UnitRow&, const ItemRead&, ErrStatus*)) {
    return static_cast<RowSetter>(set);
}
template <class Unit>
inline RowTest When(bool (Unit::*test)(const UnitRow&, const ItemRead&) const) {
    return static_cast<RowTest>(test);
}

enum class FieldKind : std::uint8_t { Short, Long, Double, Text };
// What an empty text does: report missing essential data, keep the field, store `def`, or report
// the value as out of range.
enum class OnEmpty : std::uint8_t { Essential, Keep, Default, Range };
// Range of the value (numbers) or of the length (texts); ZeroOutside stores 0 out of range
// without a report; WholePart checks the whole-number part of a decimal text (its leading digits,
// as a whole-number item reads them) and stores the decimal value.
// Stored: out of range reported and the value stored all the same. Exact: checked on the
// converted value without the range tolerance, also while range checks are off.
enum class Check : std::uint8_t { None, Range, ZeroOutside, WholePart, Stored, Exact };
// How a whole number reads: cut to the field's kind (Cut), held to 32 bits, checked there and
// stored cut to the field's size (Held), held to the limits of the field's kind (HeldToField),
// read at 64 bits and checked there but stored as Cut reads it (Wide), or held to 32 bits,
// checked there and stored held to the limits of the field's size (HeldToSize).
enum class WholeRead : std::uint8_t { Cut, Held, HeldToField, Wide, HeldToSize };
// The arguments of a row's reports: what the unit's PriItemArgs gives (the text alone unless the
// unit names the record first), the record's name and the text (PriRecordArgs), those and the
// row's note (when it has one), the text and the range's bounds to three decimals (Bounds), the
// value in its printed form before and after the text, with no argument for a missing value
// (AroundValue), the record's name alone (Name), or none.
enum class Args : std::uint8_t { Unit, Record, RecordNote, Bounds, AroundValue, Name, None };

struct UnitRow {
    std::uint16_t id;         // 0 ends a table
    const char* name;         // item of the single-head layout, null: no row
    const char* twoHeadName;  // item of the two-head layout, null: no row
    const char* func;         // the setter's name for its trace lines
    RowSetter set;            // null: a fault of the unit (its unit code and the error box)
    FieldKind kind;
    std::uint8_t area;        // which record of the unit the field lies in (0: the unit's main record)
    std::uint16_t offset;     // of the field in its record
    std::uint16_t size;       // of the field in bytes
    OnEmpty empty;
    double def;
    Check check;
    double min, max;
    std::uint32_t code;       // missing-value and out-of-range code
    const char* note;         // a text of the setter's own (trace text, head number, adapter name)
    RowTest pass = nullptr;   // the row is passed over when this answers true
    bool required = false;    // an absent item is reported with `code` and the record left
    std::uint16_t valueSize = 0;  // the item's own value buffer (0: the section's)
    // The release switch of the builds that have the item (null: every build); in the others the
    // item is neither read nor set.
    bool wox::ReleaseProfile::*build = nullptr;
    // The shared setter's own columns (their defaults leave a row as it was).
    Args args = Args::Unit;
    bool indexSub = false;               // a missing-data report carries the record index as sub-code
    WholeRead whole = WholeRead::Cut;
    double scale = 0;                    // the value is stored times this, a whole field rounded (0: as read)
    const char* shown = nullptr;         // printf form of the value in a range report (null: the text)
    const char* const* list = nullptr;   // the texts the item may take (case ignored, null-ended)
    const std::int32_t* values = nullptr;  // with `list`: the value stored for each of its texts
    // The checks wait for the record's checking pass (a read of mode BUnitProdProg::kCheckPass);
    // the reads before it only store a given text.
    bool checkLater = false;
    double kesMax = 0;          // the maximum on a line of the Kes machine type (0: `max` on every line)
    bool dropOutside = false;   // a value out of range is neither stored nor reported
    bool noNumberEmpty = false;  // a text that starts with no number is taken as empty
    // The fault of a row whose record is missing while the unit's main record (area 0) is there:
    // this text traced with the no-record code and sub-code 0 (null: as a missing main record).
    const char* beyond = nullptr;
    // The whole values the item may take, checked in place of min and max (empty: none).
    std::span<const std::int16_t> allowed = {};
    // With `list` and `values`: the value stored while range checks are off for a text the list
    // lacks, the empty one too (null: such a text is treated as the row's other columns say).
    const std::int32_t* unlisted = nullptr;
    // With `scale` on a whole field: added to the scaled value, which is then cut (0: rounded).
    double cutBias = 0;
};

// The maximum of a row with no upper bound, beyond every value a 64-bit whole read gives.
constexpr double kNoMax = 9223372036854775808.0;

template <class T>
constexpr FieldKind KindOf() {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, std::int16_t>) return FieldKind::Short;
    else if constexpr (std::is_same_v<U, std::int32_t>) return FieldKind::Long;
    else if constexpr (std::is_same_v<U, double>) return FieldKind::Double;
    else return FieldKind::Text;
}

// The field columns (kind, area, offset, size) of field f of record type R in record area a.
#define WOX_ROW_FIELD(R, f, a)                                                                  \
    KindOf<decltype(R::f)>(), static_cast<std::uint8_t>(a), static_cast<std::uint16_t>(offsetof(R, f)), \
        static_cast<std::uint16_t>(sizeof(R::f))
// The field columns of field f read as another kind (a whole number into a double field).
#define WOX_ROW_FIELD_AS(kind, R, f, a)                                                         \
    FieldKind::kind, static_cast<std::uint8_t>(a), static_cast<std::uint16_t>(offsetof(R, f)), \
        static_cast<std::uint16_t>(sizeof(R::f))
// The field columns of a row whose setter stores nothing through them: the kind it reads as.
#define WOX_ROW_READ(kind) FieldKind::kind, 0, 0, 0
// The columns between `note` and the shared setter's own ones, as most rows have them: no pass
// test, not required, the section's value buffer, every build.
#define WOX_ROW_PLAIN nullptr, false, 0, nullptr
// The shared setter's columns from `args` to `noNumberEmpty` as most rows have them: the unit's
// arguments, no sub-code, whole numbers cut, no scale, the text shown, no list, checked at once,
// one maximum, a value out of range reported, a text empty only when it is.
#define WOX_ROW_SHARED_PLAIN Args::Unit, false, WholeRead::Cut, 0, nullptr, nullptr, nullptr, false, 0, false, false
