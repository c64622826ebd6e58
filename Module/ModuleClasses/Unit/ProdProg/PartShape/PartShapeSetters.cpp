// The item setters of the part shapes. Modes 1 and 2 store a non-empty text in the row's field;
// mode 3 checks what the shape's sections gave: a row's condition may pass it over, a required
// item never given is reported as missing, a given one is range-checked (integers on the whole
// value given, whatever the width of their field). A finding is reported and the setter answers 1;
// only a missing record table answers 0.
#include "ModuleClasses/Unit/ProdProg/Framework/UnitTrace.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "platform/TextCopy.h"
#include "Settings/CUnitSpecialInfo.h"
#include "platform/NumericHelpers.h"
#include "platform/Trace.h"

#include <climits>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

// Whole numbers as the decimal conversion reads them, held to 32 bits.
std::int32_t Whole(const char* text) {
    // Reading stops at the first character that is not part of the number: "12.7" gives 12 and
    // "abc" gives 0. "3000000000" is held at 2147483647 and does not wrap to a negative value.
    const long long v = std::strtoll(text, nullptr, 10);
    return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<std::int32_t>(v));
}

// The whole part of a real, held to 32 bits.
std::int32_t WholePart(double v) {
    // Only NaN differs from itself, and it becomes 0. The two limits are tested before TruncToInt,
    // as converting a double that does not fit an int is undefined.
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return INT_MAX;
    if (v <= -2147483648.0) return INT_MIN;
    return TruncToInt(v);
}

// Millimetres as whole thousandths, held to 32 bits.
std::int32_t Thousandths(double mm) {
    // The limit is set in millimetres, before the conversion: 2147483.0 mm is 2147483000
    // thousandths, still below the 32-bit maximum of 2147483647.
    constexpr double kLimit = 2147483.0;
    return MmToUm(mm > kLimit ? kLimit : (mm < -kLimit ? -kLimit : mm));
}

void TraceStep(const char* func, const char* step) {
    unittrace::Line(0, "%s %s", func != nullptr ? func : "", step);
}

}  // namespace

// The common entry of the shape setters: it looks up the record and makes the shape the one in
// hand. On null the failure is already traced and passed to PriNoRecord, so the setter just
// answers 0.
PartShapeRecord* CUnitCorePartShape::PriShapeOf(const UnitRow& row, std::int32_t n, ErrStatus* status) {
    auto* record = static_cast<PartShapeRecord*>(PriRowRecord(0, n));
    if (record == nullptr) {
        TraceStep(row.func, "PrgNG1");
        PriNoRecord(row, status);
        return nullptr;
    }
    PriHoldShape(n);
    return record;
}

// Notes of given items are kept for one shape at a time, and moving to another shape drops them.
// Items stored for shape 3, then one call for shape 4, leave nothing noted for 3, and validating 3
// would find its required items missing. A shape must be filled and validated before the next one
// starts.
void CUnitCorePartShape::PriHoldShape(std::int32_t n) {
    if (m_inHand.shape == n) return;
    ClearItemsInHand();
    m_inHand.shape = static_cast<std::int16_t>(n);
}

// Fills the report arguments and answers how many are used: two for a mark row, three for a shape
// row, where the label comes last. For a mark row, record must be a valid index into
// m_szMarkNames.
int CUnitCorePartShape::PriRecordArgs(const UnitRow& row, std::int32_t record, const char* text,
                                      const char* (&args)[kMaxArgs]) const {
    if (row.area == kMarkArea) {
        args[0] = m_szMarkNames[record];
        args[1] = text;
        return 2;
    }
    const PartShapeRecord* r = PriConst(record);
    args[0] = r != nullptr ? r->ShapeName : "";
    args[1] = text;
    args[2] = row.note;
    return 3;
}

// The key is the address of the row, so the same row object must be passed when the item is stored
// and when it is validated; a copy would not be found. Mark notes have a map of their own and
// survive a change of shape. Giving an item twice keeps the later value.
void CUnitCorePartShape::PriNoteGiven(const UnitRow& row, const ItemRead& read, std::int32_t whole) {
    if (row.area == kMarkArea) {
        m_markSeen[&row] = whole;
        return;
    }
    PriHoldShape(read.record);
    m_inHand.seen[&row] = whole;
}

// Taking a note removes it, so an item counts as given for one validation. A second validation
// without a new text finds nothing.
bool CUnitCorePartShape::PriTakeGiven(const UnitRow& row, const ItemRead& read, std::int32_t* whole) {
    if (row.area == kMarkArea) {
        const auto seen = m_markSeen.find(&row);
        if (seen == m_markSeen.end()) return false;
        *whole = seen->second;
        m_markSeen.erase(seen);
        return true;
    }
    PriHoldShape(read.record);
    return PriTakeSeen(row, whole);
}

void CUnitCorePartShape::ClearItemsInHand() { m_inHand = ItemsInHand{}; }

bool CUnitCorePartShape::PriTakeSeen(const UnitRow& row, std::int32_t* whole) {
    const auto it = m_inHand.seen.find(&row);
    if (it == m_inHand.seen.end()) return false;
    if (whole != nullptr) *whole = it->second;
    m_inHand.seen.erase(it);
    return true;
}

// Entry for one item of one shape. A null text is treated as empty, which means not given. The
// row's condition is asked before the setter, and a row passed over answers 1 with nothing stored.
// A row without a setter, such as the end row of a table, answers 0.
int CUnitCorePartShape::SetItem(const UnitRow& row, std::int16_t n, const char* text, std::int16_t mode,
                                ErrStatus* status) {
    if (row.set == nullptr) return 0;
    ItemRead read{text != nullptr ? text : "", true, n};
    read.mode = mode;
    if (row.pass != nullptr && (this->*row.pass)(row, read)) return 1;
    return (this->*row.set)(row, read, status);
}

// --- The shared steps -----------------------------------------------------------------------

void CUnitCorePartShape::PriStore(const UnitRow& row, std::int32_t n, const char* text, Form form) {
    // Writes the text to the field and notes the item as given. The form must suit the field,
    // since the pointer is cast by the form: a real form needs a double, thousandths a 32-bit
    // integer.
    void* field = PriField(row, n);
    std::int32_t whole = 0;
    switch (form.value) {
        case Value::Real:
        case Value::RealTrunc: *static_cast<double*>(field) = std::strtod(text, nullptr); break;
        case Value::RealAsWhole: {
            const double v = std::strtod(text, nullptr);
            // The truncated number is what gets checked, while a double field keeps the fraction.
            // For "70000.9" the note is 70000; a double field holds 70000.9, and a 16-bit field
            // holds 4464.
            whole = WholePart(v);
            if (row.kind == FieldKind::Double) *static_cast<double*>(field) = v;
            else PriStoreValue(row, n, static_cast<std::int16_t>(whole));
            break;
        }
        case Value::Thousandths: *static_cast<std::int32_t*>(field) = Thousandths(std::strtod(text, nullptr)); break;
        case Value::Unsigned:
            // The note keeps the 32 bits in a signed integer, and PriValidate casts them back.
            // "-1" is stored and checked as 4294967295.
            whole = static_cast<std::int32_t>(static_cast<std::uint32_t>(std::strtol(text, nullptr, 10)));
            *static_cast<std::uint32_t*>(field) = static_cast<std::uint32_t>(whole);
            break;
        case Value::Whole:
            whole = Whole(text);
            // The field is narrowed but the note is not. "300" leaves 44 in an 8-bit field, yet
            // the range check sees 300 and can report it.
            if (row.size == 1) *static_cast<std::uint8_t*>(field) = static_cast<std::uint8_t>(whole);
            else if (row.size == 2) *static_cast<std::int16_t*>(field) = static_cast<std::int16_t>(whole);
            else *static_cast<std::int32_t*>(field) = whole;
            break;
    }
    // Noted for real numbers too, with 0 as the value: there the entry only tells that the item
    // was given, and the check reads the field.
    m_inHand.seen[&row] = whole;
}

// The path of most setters: find the shape, store, then validate in the validation call. A text
// that comes with the validation call is stored first and checked in the same call.
int CUnitCorePartShape::PriSetValue(const UnitRow& row, const ItemRead& read, Form form, ErrStatus* status) {
    if (PriShapeOf(row, read.record, status) == nullptr) return 0;
    if (read.text[0] != '\0') PriStore(row, read.record, read.text, form);
    if (read.mode != kValidate) return 1;
    return PriValidate(row, read, form, status);
}

// The value in the report is an empty text, as nothing was given. The setter passes on the answer
// of the report.
int CUnitCorePartShape::PriMissing(const UnitRow& row, std::int16_t n, ErrStatus* status) {
    SetError(row.func, __LINE__, row.code, 2, status);
    return PriReportItemErrText(n, "", row.note, status);
}

int CUnitCorePartShape::PriValidate(const UnitRow& row, const ItemRead& read, Form form, ErrStatus* status) {
    // SetItem asks the same condition before the setter runs. Here it is asked after the store, so
    // it sees the record as this call left it.
    if (row.pass != nullptr && (this->*row.pass)(row, read)) return 1;
    const auto n = static_cast<std::int16_t>(read.record);
    double minimum = row.min, maximum = row.max;
    if ((form.flags & kPickOffset) != 0) PriGetPickOffsetLimit(&minimum, &maximum);
    std::int32_t whole = 0;
    // The note decides whether an item was given, not the field, because a field holds its default
    // from the start. An optional item without a note keeps that default and passes.
    if (!PriTakeSeen(row, &whole)) {
        if (row.empty != OnEmpty::Essential) return 1;
        if ((form.flags & kZeroWhenMissing) != 0) {
            TraceStep(row.func, "No Data");
            // The 0 replaces the default before the missing item is reported, so the record does
            // not keep a value nobody gave.
            PriStoreValue(row, n, 0);
        }
        if ((form.flags & kPickOffset) == 0) return PriMissing(row, n, status);
        SetError(row.func, __LINE__, row.code, 2, status);
        // The value shown is what the field holds now, next to the limits in force.
        return PriReportPickOffsetErr(n, *static_cast<const double*>(PriField(row, n)), minimum, maximum, status);
    }
    // Stands after the test for a missing item, so a required item without a range is still
    // reported when it was not given.
    if (row.check == Check::None) return 1;

    std::int32_t outside = 0;
    double value = 0;
    switch (form.value) {
        case Value::Real:
        case Value::RealTrunc:
            value = *static_cast<const double*>(PriField(row, n));
            RangeCheckDouble(value, minimum, maximum, form.interval, &outside);
            break;
        case Value::Thousandths:
            // Converted back from the stored integer, so the check judges the value the record
            // holds and not the text.
            value = UmToMm(*static_cast<const std::int32_t*>(PriField(row, n)));
            RangeCheckDouble(value, minimum, maximum, 0, &outside);
            break;
        case Value::Unsigned:
            value = static_cast<std::uint32_t>(whole);
            RangeCheckULong(static_cast<std::uint32_t>(whole), static_cast<std::uint32_t>(minimum),
                            static_cast<std::uint32_t>(maximum), 0, &outside);
            break;
        case Value::RealAsWhole:
        case Value::Whole:
            value = whole;
            RangeCheckLong(whole, static_cast<std::int32_t>(minimum), static_cast<std::int32_t>(maximum), 0, &outside);
            break;
    }
    if (outside == 0) return 1;
    // Reached only when 0 lies outside the range. With bounds of 1 to 100, "0" is stored, fails
    // the check and is replaced by 100, the default SharedDefaults gives the transport speeds.
    // With a range that includes 0, the 0 would stay.
    if ((form.flags & kZeroIsDefault) != 0 && whole == 0) {
        PriStoreValue(row, n, 100);
        return 1;
    }
    TraceStep(row.func, "PrgNG2");
    // The finding is traced in either case, but reported only when this setting is on. Otherwise
    // the answer is 1 and the value stays in the record as given.
    if ((form.flags & kOnlySpec17) != 0) {
        const CUnitSpecialSpecInfo* spec = CUnitSpecialSpecInfo::GetInstance();
        if (spec == nullptr || spec->Get(16) == 0) return 1;
    }
    SetError(row.func, __LINE__, row.code, 3, status);
    if ((form.flags & kPickOffset) != 0) return PriReportPickOffsetErr(n, value, minimum, maximum, status);
    if (form.value == Value::Unsigned) return PriReportItemErrUnsigned(n, static_cast<std::uint32_t>(whole), row.note, status);
    // A truncated real is compared in full and shown without its fraction: 12.9 against a maximum
    // of 12 fails and is reported as 12.
    if (form.value == Value::RealTrunc || form.decimals < 0)
        return PriReportItemErrLong(n, WholePart(value), row.note, status);
    return PriReportItemErrReal(n, value, form.decimals, row.note, status);
}

// --- The setters of the rows ----------------------------------------------------------------

int CUnitCorePartShape::PriSetSize(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    // The form gives the kind of value, the decimals of the report, the interval argument of
    // RangeCheckDouble and the flags, in that order.
    return PriSetValue(row, read, {Value::Real, 2, 3}, status);
}

int CUnitCorePartShape::PriSetUnsigned(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    return PriSetValue(row, read, {Value::Unsigned}, status);
}

int CUnitCorePartShape::PriSetRealAsWhole(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    // The whole part is checked, so 100.9 passes a maximum of 100. PriSetRealTrunc compares the
    // full number and would refuse it.
    return PriSetValue(row, read, {Value::RealAsWhole}, status);
}

int CUnitCorePartShape::PriSetRealTrunc(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    return PriSetValue(row, read, {Value::RealTrunc}, status);
}

int CUnitCorePartShape::PriSetTransSpd(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    return PriSetValue(row, read, {Value::Whole, -1, 0, kZeroIsDefault}, status);
}

int CUnitCorePartShape::PriSetAltFeederTrigger(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    return PriSetValue(row, read, {Value::Whole, -1, 0, kZeroWhenMissing}, status);
}

int CUnitCorePartShape::PriSetPickOffset(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    return PriSetValue(row, read, {Value::Real, 2, 0, kPickOffset}, status);
}

int CUnitCorePartShape::PriSetDipDepth(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    return PriSetValue(row, read, {Value::Real, 3, 0, kOnlySpec17}, status);
}

int CUnitCorePartShape::PriSetTvrThousandths(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    return PriSetValue(row, read, {Value::Thousandths, 3}, status);
}

// The text is in millimetres, but the field and the row's bounds are in thousandths: "12.5" is
// stored as 12500.0, compared as such and reported as 12.500. A change of unit must cover the
// store, the bounds and the division in the report. An item not given passes, whatever the row
// requires.
int CUnitCorePartShape::PriSetSqueegeeHeight(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    PartShapeRecord* r = PriShapeOf(row, read.record, status);
    if (r == nullptr) return 0;
    auto* field = static_cast<double*>(PriField(row, read.record));
    if (read.text[0] != '\0') {
        const double mm = std::strtod(read.text, nullptr);
        *field = mm * 1000.0;
        unittrace::Line(0, "%s Value:%.3f", row.name, mm);
        m_inHand.seen[&row] = 0;
    }
    if (read.mode != kValidate || (row.pass != nullptr && (this->*row.pass)(row, read))) return 1;
    if (!PriTakeSeen(row)) return 1;
    std::int32_t outside = 0;
    RangeCheckDouble(*field, row.min, row.max, 0, &outside);
    if (outside == 0) return 1;
    TraceStep(row.func, "PrgNG2");
    SetError(row.func, __LINE__, row.code, 3, status);
    return PriReportItemErrReal(static_cast<std::int16_t>(read.record), *field / 1000.0, 3, nullptr, status);
}

int CUnitCorePartShape::PriAutoOffsetLimit(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    PartShapeRecord* r = PriShapeOf(row, read.record, status);
    if (r == nullptr) return 0;
    if (read.text[0] != '\0') {
        PriStore(row, read.record, read.text, {Value::Real});
        // A limit below one thousandth in size counts as none and becomes 0.08: "0.0005" times
        // 1000 is 0.5, whose whole part is 0. The row must name AutoOffsetLimit as its field,
        // since the text is stored through the row and read back here by name.
        if (WholePart(r->AutoOffsetLimit * 1000.0) == 0) r->AutoOffsetLimit = 0.08;
        unittrace::Line(0, "Pick_AutoOffsetLimit %s %f", read.text, r->AutoOffsetLimit);
    }
    if (read.mode != kValidate) return 1;
    return PriValidate(row, read, {Value::Real, 2}, status);
}

int CUnitCorePartShape::PriSetPickupPositionRecognition(const UnitRow& row, const ItemRead& read,
                                                        ErrStatus* status) {
    PartShapeRecord* r = PriShapeOf(row, read.record, status);
    if (r == nullptr) return 0;
    if (read.text[0] != '\0') PriStore(row, read.record, read.text, {Value::Whole});
    // The value 1 is refused in each mode, not just in the validation call. The test reads the
    // record, so a stored 1 is reported again by later calls with an empty text, until another
    // value replaces it.
    if (r->PickupPositionRecognition == 1) {
        SetError("PriSetPickupPosReco", __LINE__, row.code, 3, status);
        return PriReportItemErrLong(static_cast<std::int16_t>(read.record), 1, row.note, status);
    }
    if (read.mode != kValidate) return 1;
    return PriValidate(row, read, {Value::Whole}, status);
}

int CUnitCorePartShape::PriSetDoDippingCheck(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    if (PriShapeOf(row, read.record, status) == nullptr) return 0;
    // An empty text ends the call even in the validation call, so this item is not reported as
    // missing and the default of 1 stands.
    if (read.text[0] == '\0') return 1;
    return PriSetValue(row, read, {Value::Whole}, status);
}

// The name waits in m_inHand and enters the record only when its length passes the check in the
// validation call. Until then, and after a refused name, NzlName keeps its former content, and
// PriNozzleNamed judges by that content.
int CUnitCorePartShape::PriSetNzlName(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    if (PriShapeOf(row, read.record, status) == nullptr) return 0;
    if (read.text[0] != '\0') {
        CopyText(m_inHand.nozzleName, read.text);
        m_inHand.seen[&row] = 0;
    }
    if (read.mode != kValidate || !PriTakeSeen(row)) return 1;
    std::int32_t outside = 0;
    RangeCheckStrLen(m_inHand.nozzleName, static_cast<std::int16_t>(row.min), static_cast<std::int16_t>(row.max),
                     &outside);
    if (outside != 0) {
        TraceStep(row.func, "PrgNG2");
        SetError(row.func, __LINE__, row.code, 3, status);
        return PriReportItemErrText(static_cast<std::int16_t>(read.record), m_inHand.nozzleName, row.note, status);
    }
    PriStoreText(row, read.record, m_inHand.nozzleName);
    return 1;
}

int CUnitCorePartShape::PriSetPinCheckChar(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    if (PriShapeOf(row, read.record, status) == nullptr) return 0;
    // Two rows share this setter, and the offset of the row's field tells which held character is
    // meant. A row for a further field would fall to the bump character.
    char& held = row.offset == offsetof(PartShapeRecord, BottomMarkPresent) ? m_inHand.bottomMark : m_inHand.bump;
    if (read.text[0] != '\0') {
        // Only the first character counts, so "10" is read as '1'.
        held = read.text[0];
        m_inHand.seen[&row] = 0;
    }
    if (read.mode != kValidate || (row.pass != nullptr && (this->*row.pass)(row, read))) return 1;
    const auto n = static_cast<std::int16_t>(read.record);
    if (!PriTakeSeen(row)) return PriMissing(row, n, status);
    // The bounds of these rows are not a range but two digits: min is the digit for present, max
    // the one for absent. With min 1 and max 2, '1' stores 1, '2' stores 0 and '3' is reported.
    // Both must lie between 0 and 9 to give a digit character.
    const char present = static_cast<char>('0' + static_cast<int>(row.min));
    const char absent = static_cast<char>('0' + static_cast<int>(row.max));
    if (held == present || held == absent) {
        PriStoreValue(row, n, held == present ? 1 : 0);
        return 1;
    }
    SetError(row.func, __LINE__, row.code, 3, status);
    const char text[2] = {held, '\0'};
    return PriReportItemErrText(n, text, row.note, status);
}

// Accepts the item and drops its text. The shape still becomes the one in hand, so the notes of
// another shape are cleared.
int CUnitCorePartShape::PriSetNothing(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    return PriShapeOf(row, read.record, status) != nullptr ? 1 : 0;
}

// Stores like the other thousandths items but words its own report, with name, value and range
// each as a finished text. An item not given passes without a finding.
int CUnitCorePartShape::PriSetTvrScanArea(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    PartShapeRecord* r = PriShapeOf(row, read.record, status);
    if (r == nullptr) return 0;
    if (read.text[0] != '\0') PriStore(row, read.record, read.text, {Value::Thousandths});
    if (read.mode != kValidate || !PriTakeSeen(row)) return 1;
    const double mm = UmToMm(*static_cast<const std::int32_t*>(PriField(row, read.record)));
    std::int32_t outside = 0;
    RangeCheckDouble(mm, row.min, row.max, 0, &outside);
    if (outside == 0) return 1;
    SetError(row.func, __LINE__, row.code, 3, status);
    char shape[96], area[48], range[64];
    // These buffers are passed by pointer, so they must outlive the report call. A longer text is
    // cut to the buffer.
    std::snprintf(shape, sizeof shape, "Shape Data: %s", r->ShapeName);
    std::snprintf(area, sizeof area, "%s: %5.3f", row.note, mm);
    std::snprintf(range, sizeof range, "Permissible range: %.3f to %.3f", row.min, row.max);
    const char* args[] = {shape, area, range};
    return ReportCheckError(3, args, status);
}

// --- Conditions of the validation call ------------------------------------------------------

bool CUnitCorePartShape::PriAutoOffsetOff(const UnitRow&, const ItemRead& read) const {
    const PartShapeRecord* r = PriConst(read.record);
    // Only the value 1 keeps the check. The condition reads another item of the record, so
    // AutoOffset must be stored before the rows that depend on it are validated.
    return read.mode == kValidate && r != nullptr && r->AutoOffset != 1;
}

bool CUnitCorePartShape::PriNozzleNamed(const UnitRow&, const ItemRead& read) const {
    const PartShapeRecord* r = PriConst(read.record);
    // Becomes true once PriSetNzlName has stored a name. The nozzle name must therefore be
    // validated before the rows that a name makes needless.
    return read.mode == kValidate && r != nullptr && r->NzlName[0] != '\0';
}

bool CUnitCorePartShape::PriScrubOff(const UnitRow&, const ItemRead& read) const {
    const PartShapeRecord* r = PriConst(read.record);
    // Any value other than 0 keeps the check, unlike PriAutoOffsetOff, which asks for exactly 1.
    return read.mode == kValidate && r != nullptr && r->DoScrub == 0;
}

bool CUnitCorePartShape::PriFluxOff(const UnitRow&, const ItemRead& read) const {
    const PartShapeRecord* r = PriConst(read.record);
    return read.mode == kValidate && r != nullptr && r->DoFlux == 0;
}

// Tests the record's PinCheckMode against a bit set from Modes. The set {5, 8} is 288: shifted
// right by 5 it is 9, whose lowest bit is set, so mode 5 is in; shifted by 6 it is 4, so mode 6 is
// not. The limits of 0 and 31 come first, as a wider or negative shift is undefined.
bool CUnitCorePartShape::PriPinModeIn(const ItemRead& read, std::uint32_t modes) const {
    const PartShapeRecord* r = PriConst(read.record);
    return r != nullptr && r->PinCheckMode >= 0 && r->PinCheckMode < 32 && ((modes >> r->PinCheckMode) & 1u) != 0;
}

namespace {
// Sets one bit for each listed mode, so a mode must lie between 0 and 31.
constexpr std::uint32_t Modes(std::initializer_list<int> list) {
    std::uint32_t bits = 0;
    for (int m : list) bits |= 1u << m;
    return bits;
}
}  // namespace

// The pin conditions name the modes that need the item and pass the row over in the others. A new
// mode has to be added to each list whose items it uses.
bool CUnitCorePartShape::PriPinLevelOff(const UnitRow&, const ItemRead& read) const {
    return read.mode == kValidate && !PriPinModeIn(read, Modes({1, 3, 4, 5, 6, 8}));
}
// The modes of PriPinLevelOff plus mode 2, which needs an area but no level.
bool CUnitCorePartShape::PriPinAreaOff(const UnitRow&, const ItemRead& read) const {
    return read.mode == kValidate && !PriPinModeIn(read, Modes({1, 2, 3, 4, 5, 6, 8}));
}
bool CUnitCorePartShape::PriBottomMarkOff(const UnitRow&, const ItemRead& read) const {
    return read.mode == kValidate && !PriPinModeIn(read, Modes({5, 8}));
}
bool CUnitCorePartShape::PriBumpOff(const UnitRow&, const ItemRead& read) const {
    return read.mode == kValidate && !PriPinModeIn(read, Modes({6}));
}
bool CUnitCorePartShape::PriMarkOff(const UnitRow&, const ItemRead& read) const {
    return read.mode == kValidate && !PriPinModeIn(read, Modes({1, 3, 4}));
}
// Taken together, mode 5 validates the rows for level, area, bottom mark and CCGA, while mode 6
// has the bump in place of the bottom mark.
bool CUnitCorePartShape::PriCCGAOff(const UnitRow&, const ItemRead& read) const {
    return read.mode == kValidate && !PriPinModeIn(read, Modes({5, 6}));
}
