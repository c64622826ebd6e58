// The item tables of PARTNO.PROPERTY and PARTNO.INFORMATION and their setters. A finding is
// reported with the part-number name and the item text; loading goes on.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "platform/NumericHelpers.h"
#include "platform/Trace.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using U = CUnitCorePartNum;
constexpr OnEmpty E = OnEmpty::Essential;  // reported as missing essential data
constexpr OnEmpty K = OnEmpty::Keep;       // stored empty
constexpr OnEmpty D = OnEmpty::Default;    // `def` stored
constexpr OnEmpty R = OnEmpty::Range;      // reported as out of range
constexpr Check NC = Check::None;
constexpr Check C = Check::Range;
constexpr Check S = Check::Stored;  // a value out of range is reported and stored
constexpr Check X = Check::Exact;

// Length limit for shape and package names. Rows hold their limits as floating-point numbers, so
// PriSetPnName casts this one back to a 16-bit length before testing.
constexpr double kNameMax = 60;
// The limits the messages of the barcode label and the part comment state.
constexpr double kBarcodeMax = 21;
constexpr double kCommentMax = 40;

// The whole converted value of an integer item, held to 32 bits: ranges are tested on it.
std::int32_t WholeNumber(const char* text) {
    // strtol stops at the first character that is not part of a number, so "12abc" gives 12 and
    // text without digits gives 0.
    const long v = std::strtol(text, nullptr, 10);
    // Where long has 64 bits, a plain cast would keep only the low 32: 4294967297 would turn into
    // 1 and pass a 0 to 1 range. Clamping keeps such a value at the extreme, where the range test
    // can still refuse it.
    return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<std::int32_t>(v));
}

}  // namespace

#define F(f) WOX_ROW_FIELD(PartNumRecord, f, 0)
#define B(f) WOX_ROW_FIELD_AS(Short, PartNumRecord, f, 0)  // an 8-bit field read as a whole number
// Names the field kind outright. PriSetPnTrough branches on that kind, so the scan areas have to
// be Double here to be read as millimetres and converted before storing.
#define A(kind, f) WOX_ROW_FIELD_AS(kind, PartNumRecord, f, 0)
// Closing row with id 0 and no setter. CUnitSection::Rows is given the table without a row count,
// so each table has to finish with it. The values are positional and must follow the member order
// of UnitRow.
#define END {0, nullptr, nullptr, nullptr, nullptr, FieldKind::Short, 0, 0, 0, K, 0, NC, 0, 0, 0, nullptr}

// id, item (both layouts), setter name, setter, field, empty, default, check, min, max, code, note
const UnitRow PartNumRows::kProperty[] = {
    {1, "SHAPE", "SHAPE", "PriSetShapName", Set(&U::PriSetPnName), F(shapeName), E, 0, C, 1, kNameMax, kMsg5808,
     "==== Part Shape Name: ===="},
    {2, "PACKAGE", "PACKAGE", "PriSetPackageName", Set(&U::PriSetPnName), F(packageName), E, 0, C, 1, kNameMax,
     kMsg5809, "==== Part Package Name: ===="},
    {3, "USERFIELD1", "USERFIELD1", "PriSetUserField1", Set(&U::PriSetPnText), F(userField1), K, 0, NC, 0, 0, 0,
     "==== Part UserField1: ===="},
    END,
};

// Rows naming PriSetItem are handled by the general setter, the others by the setters below, which
// do not look at the check column and do their own testing. What min and max mean depends on the
// setter: PriSetPnFirstChar takes them as single digits, so PMAPP accepts text starting with '1'
// or '2', while PriSetPnTrough compares whole converted values. In the Trough rows the note is a
// printf format and must suit the field kind: %d for whole numbers, %.2f for Double.
const UnitRow PartNumRows::kInformation[] = {
    {1, "PMAPP", "PMAPP", "PriSetPolarized", Set(&U::PriSetPnFirstChar), F(polarized), R, 0, C, 1, 2, kMsg580A, nullptr},
    {2, "PMADC", "PMADC", "PriSetDirection", &U::PriSetItem, F(direction), D, 0, X, 0, 7, kMsg580B, nullptr,
     WOX_ROW_PLAIN, Args::Record, false, WholeRead::Held},
    {3, "PMABAR", "PMABAR", "PriSetBarcodeLabel", &U::PriSetItem, F(barcodeLabel), D, 0, C, 0, kBarcodeMax,
     kMsg580C, nullptr, WOX_ROW_PLAIN, Args::Record},
    {4, "PartComment", "PartComment", "PriSetPartComment", &U::PriSetItem, F(partComment), D, 0, C, 0,
     kCommentMax, kMsg580D, nullptr, WOX_ROW_PLAIN, Args::Record},
    {5, "UpSideDownChk", "UpSideDownChk", "PriSetUpsideDownCheck", Set(&U::PriSetPnFirstChar), F(upsideDownCheck), D,
     0, C, 0, 1, kLine5810, nullptr},
    {6, "Bottom2DCode", "Bottom2DCode", "PriSetBotto2DCode", &U::PriSetItem, F(bottom2DCode), D, 0, NC, 0, 0, 0,
     nullptr},
    {7, "SeparateAndReject", "SeparateAndReject", "PriSetSeparateAndReject", Set(&U::PriSetPnFirstChar),
     F(separateAndReject), D, 0, C, 0, 1, kMsg581E, nullptr},
    {8, "LCRCheck", "LCRCheck", "PriSetLCRCheck", Set(&U::PriSetPnFirstChar), F(lcrCheck), D, 0, C, 0, 1, kMsg5820,
     nullptr},
    {9, "LCRCheckDir", "LCRCheckDir", "PriSetLCRCheckDirection", Set(&U::PriSetPnFirstChar), F(lcrCheckDirection), D,
     0, C, 0, 3, kMsg5821, nullptr},
    {10, "LCRCheckType", "LCRCheckType", "PriSetLCRCheckType", Set(&U::PriSetPnFirstChar), F(lcrCheckType), D, 0, C, 0,
     2, kMsg5824, nullptr},
    {11, "LCRCheckNominalValue", "LCRCheckNominalValue", "PriSetLCRCheckNominalValue", &U::PriSetItem,
     F(lcrNominalValue), D, 0, S, 0.0, 9999.9999, kMsg5825, nullptr,
     WOX_ROW_PLAIN, Args::Record, false, WholeRead::Held},
    {12, "LCRCheckNominalValueUnit", "LCRCheckNominalValueUnit", "PriSetLCRCheckNominalValueUnit",
     &U::PriSetItem, F(lcrNominalValueUnit), D, 0, S, -12, 6, kMsg5826, nullptr,
     WOX_ROW_PLAIN, Args::Record, false, WholeRead::Held},
    {13, "LCRCheckTolerance", "LCRCheckTolerance", "PriSetLCRCheckTolerance", &U::PriSetItem, F(lcrTolerance),
     D, 0, S, 0.0, 50.0, kMsg5827, nullptr,
     WOX_ROW_PLAIN, Args::Record, false, WholeRead::Held},
    {14, "LCRCheckFrequency", "LCRCheckFrequency", "PriSetLCRCheckFrequency", &U::PriSetItem, F(lcrFrequency),
     D, 0, S, 0.0, 9999.9999, kMsg5828, nullptr,
     WOX_ROW_PLAIN, Args::Record, false, WholeRead::Held},
    {15, "LCRCheckFrequencyUnit", "LCRCheckFrequencyUnit", "PriSetLCRCheckFrequencyUnit", &U::PriSetItem,
     F(lcrFrequencyUnit), D, 0, S, 0, 6, kMsg5829, nullptr,
     WOX_ROW_PLAIN, Args::Record, false, WholeRead::Held},
    {16, "TapeGuideStyle", "TapeGuideStyle", "PriSetTapeGuideStyle", &U::PriSetItem, F(tapeGuideStyle), D, 0,
     X, -1, 4, kMsg582A, nullptr,
     WOX_ROW_PLAIN, Args::Record, false, WholeRead::Held},
    {17, "UseTVRStand", "UseTVRStand", "PriSetUseTVRStand", &U::PriSetItem, B(useTvrStand), D, 0, S, 0, 2,
     kMsg582B, nullptr,
     WOX_ROW_PLAIN, Args::Record, false, WholeRead::Held},
    {18, "LCRCheckCurrent", "LCRCheckCurrent", "PriSetLCRCheckCurrent", &U::PriSetItem, F(lcrCurrent), D, 1.0,
     S, 0.01, 50.0, kMsg582C, nullptr,
     WOX_ROW_PLAIN, Args::Record, false, WholeRead::Held},
    {19, "LCRCheckElectrodeType", "LCRCheckElectrodeType", "PriSetLCRCheckElectrodeType",
     Set(&U::PriSetLCRCheckElectrodeType), F(lcrElectrodeType), D, 0, C, 0, 1, kMsg5830, nullptr},
    {20, "SkewCheck", "SkewCheck", "PriSetSkewCheck", Set(&U::PriSetPnFirstChar), F(skewCheck), D, 0, C, 0, 1, kLine5838,
     nullptr},
    {21, "SkewTolerance", "SkewTolerance", "PriSetSkewTolerance", &U::PriSetItem, F(skewTolerance), D, 0, X,
     0.0, 10.0, kLine5839, nullptr,
     WOX_ROW_PLAIN, Args::Record, false, WholeRead::Held},
    {22, "UseFeederTypeM", "UseFeederTypeM", "PriSetUSeFeederTypeM", &U::PriSetItem, F(useFeederTypeM), D, 0,
     X, 0, 1, kLine5841, nullptr,
     WOX_ROW_PLAIN, Args::Record, false, WholeRead::Held},
    {23, "TroughLeadBrightness", "TroughLeadBrightness", "PriSetTroughLeadBrightness", Set(&U::PriSetPnTrough),
     B(troughLeadBrightness), D, 0, C, 0, 255, kMsg5864, "Trough Lead Brightness : %d"},
    {24, "TroughScanAreaX", "TroughScanAreaX", "PriSetTroughScanAreaX", Set(&U::PriSetPnTrough),
     A(Double, troughScanAreaX), D, 0, C, 0.0, 12.7, kMsg5864, "Trough Scan Area X : %.2f"},
    {25, "TroughScanAreaY", "TroughScanAreaY", "PriSetTroughScanAreaY", Set(&U::PriSetPnTrough),
     A(Double, troughScanAreaY), D, 0, C, 0.0, 12.7, kMsg5864, "Trough Scan Area Y : %.2f"},
    END,
};

#undef F
#undef B
#undef A
#undef END

// Writes a number into the record field the row points at, with the field's byte size choosing the
// type. It is meant for numeric fields only: a size other than 1, 2 or 4 is written as a double.
// The method can be const because it changes the record behind the pointer and no member of the
// class.
void CUnitCorePartNum::PriStore(const UnitRow& row, std::int32_t record, double value) const {
    void* field = PriField(row, record);
    switch (row.size) {
        // The cast keeps only the low 8 bits, so a range has to be tested before the value gets
        // here.
        case 1: *static_cast<std::uint8_t*>(field) = static_cast<std::uint8_t>(TruncToInt(value)); break;
        case 2: *static_cast<std::int16_t*>(field) = static_cast<std::int16_t>(TruncToInt(value)); break;
        case 4: *static_cast<std::int32_t*>(field) = TruncToInt(value); break;
        default: *static_cast<double*>(field) = value; break;
    }
}

// Shared reporting for the name and first-character setters. Kind 2 reports missing essential
// data, any other kind a value out of range. It reads the part number from the record, so callers
// must have checked m_pRecords first. The line number passed on is the one in here whichever
// setter called, so row.func is what tells the items apart.
int CUnitCorePartNum::PriFinding(const UnitRow& row, int kind, std::int32_t record, const char* text,
                                 ErrStatus* status) const {
    const char* args[] = {m_pRecords[record].partNum, text};
    return kind == 2 ? ReportEssentialDataError(row.func, __LINE__, row.code, 2, args, status)
                     : ReportValueRangeError(row.func, __LINE__, row.code, 2, args, status);
}

// Serves both SHAPE and PACKAGE; the row supplies the field, the limits and the message code. A
// refused text is reported and leaves the field as it was.
int CUnitCorePartNum::PriSetPnName(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    if (m_pRecords == nullptr) return PriNoRecord(row, status);
    Trace(row.note);
    Trace(read.text);
    // Tested ahead of the length so that an empty name is reported as missing and not as too
    // short. The row's empty column is not consulted here.
    if (read.text[0] == '\0') return PriFinding(row, 2, read.record, read.text, status);
    std::int32_t outside = 0;
    RangeCheckStrLen(read.text, static_cast<std::int16_t>(row.min), static_cast<std::int16_t>(row.max), &outside);
    if (outside != 0) return PriFinding(row, 3, read.record, read.text, status);
    // Passing the text through "%s" keeps a percent sign in a name from being read as a format.
    // row.size bounds the copy and leaves room for the terminator.
    std::snprintf(static_cast<char*>(PriField(row, read.record)), row.size, "%s", read.text);
    return 1;
}

// Traces its note and the text before storing it, as the names do.
int CUnitCorePartNum::PriSetPnText(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    if (m_pRecords == nullptr) return PriNoRecord(row, status);
    Trace(row.note);
    Trace(read.text);
    // There is no length finding for these texts: one that does not fit is cut to row.size - 1
    // characters, and an empty one is stored as it is.
    std::snprintf(static_cast<char*>(PriField(row, read.record)), row.size, "%s", read.text);
    return 1;
}

namespace {
// The first character lies between the digits of min and max.
bool FirstCharIn(const UnitRow& row, const char* text) {
    // Works only for limits of one digit. With 0 and 1, the text "1" passes, while "2", "-1" and "
    // 1" are refused, as is an empty text, whose terminator sorts below '0'.
    return text[0] >= '0' + static_cast<int>(row.min) && text[0] <= '0' + static_cast<int>(row.max);
}
}  // namespace

// Setter for items that hold a small code. The first character decides whether the text is
// accepted, but the number stored is converted from the whole text. On a finding the field keeps
// its earlier value.
int CUnitCorePartNum::PriSetPnFirstChar(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    if (m_pRecords == nullptr) return PriNoRecord(row, status);
    if (read.text[0] == '\0') {
        // PMAPP is the row that takes this branch: it has no usable default, so an empty text is a
        // range finding. The other rows with this setter store their default and succeed.
        if (row.empty == OnEmpty::Range) return PriFinding(row, 3, read.record, read.text, status);
        PriStore(row, read.record, row.def);
        return 1;
    }
    if (!FirstCharIn(row, read.text)) return PriFinding(row, 3, read.record, read.text, status);
    PriStore(row, read.record, WholeNumber(read.text));
    return 1;
}

// A refused electrode type sets the field to 0 and reports its first character alone.
int CUnitCorePartNum::PriSetLCRCheckElectrodeType(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    if (m_pRecords == nullptr) return PriNoRecord(row, status);
    if (read.text[0] == '\0') {
        PriStore(row, read.record, row.def);
        return 1;
    }
    if (!FirstCharIn(row, read.text)) {
        // Stored before reporting, so no earlier type survives a refusal. This differs from
        // PriSetPnFirstChar, which leaves the field alone.
        PriStore(row, read.record, 0);
        const char first[2] = {read.text[0], '\0'};
        return PriFinding(row, 3, read.record, first, status);
    }
    PriStore(row, read.record, WholeNumber(read.text));
    return 1;
}

// One setter for the brightness and both scan areas. The row's kind picks the conversion, the
// range test and the message format; both branches then meet at a single store or a single report
// with three arguments.
int CUnitCorePartNum::PriSetPnTrough(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    if (m_pRecords == nullptr) return PriNoRecord(row, status);
    if (read.text[0] == '\0') {
        PriStore(row, read.record, row.def);
        return 1;
    }
    std::int32_t outside = 0;
    char value[64], range[64];
    double stored = 0;
    if (row.kind == FieldKind::Double) {
        const double mm = std::strtod(read.text, nullptr);
        // Range and message both use millimetres, as the item text does. Only the value to be
        // stored goes through MmToUm, so comparing after that conversion would need other limits
        // in the table.
        RangeCheckDouble(mm, row.min, row.max, 0, &outside);
        std::snprintf(value, sizeof value, row.note, mm);
        std::snprintf(range, sizeof range, "Permissible range : %.2f to %.2f", row.min, row.max);
        stored = MmToUm(mm);
    } else {
        // Tested at full width because the brightness field has 8 bits: 300 is outside 0 to 255
        // and is reported, whereas narrowing it first would give 44 and let it pass.
        const std::int32_t whole = WholeNumber(read.text);
        RangeCheckLong(whole, static_cast<std::int32_t>(row.min), static_cast<std::int32_t>(row.max), 0, &outside);
        // The note is the format here, so it must expect an int in this branch and a double in the
        // other. A mismatch is undefined behaviour.
        std::snprintf(value, sizeof value, row.note, whole);
        std::snprintf(range, sizeof range, "Permissible range : %d to %d", static_cast<int>(row.min),
                      static_cast<int>(row.max));
        stored = whole;
    }
    // Only a value within range reaches the record; otherwise the field stays unchanged and the
    // finding is reported below.
    if (outside == 0) {
        PriStore(row, read.record, stored);
        return 1;
    }
    // The extra 16 bytes take the 12 characters of the prefix and the terminator.
    char part[16 + kPartNameSize];
    std::snprintf(part, sizeof part, "Part Data : %s", m_pRecords[read.record].partNum);
    // This message takes the part, the value and the permitted range as separate texts, unlike the
    // two arguments PriFinding sends. The count passed below must match this array.
    const char* args[] = {part, value, range};
    return ReportValueRangeError(row.func, __LINE__, row.code, 3, args, status);
}
