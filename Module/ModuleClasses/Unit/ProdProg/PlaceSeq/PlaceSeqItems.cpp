// The item tables of the placement sequence and their setters. Every item is optional at the
// read; a mandatory item reports its empty value with the record as sub-code. A finding names the
// record's board number and reference (known when the later items report, as the table reads them
// first) and the value; a value out of range is reported and not stored. Numbers are range-checked
// on their whole value and stored held within their field's width.
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/PlaceSeqItems.h"

#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Common/RangeCheck.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"
#include "Settings/CUnitControlDataCheck.h"
#include "platform/NumericHelpers.h"
#include "platform/TextCopy.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {
using U = CUnitCorePlaceSeq;
constexpr OnEmpty E = OnEmpty::Essential;
constexpr OnEmpty K = OnEmpty::Keep;
constexpr OnEmpty D = OnEmpty::Default;
constexpr Check R = Check::Range;
constexpr Check NC = Check::None;
}  // namespace

#define F(f) WOX_ROW_FIELD(PlaceSeqRecord, f, 0)
#define F_AS(kind, f) WOX_ROW_FIELD_AS(kind, PlaceSeqRecord, f, 0)
#define END {0, nullptr, nullptr, nullptr, nullptr, FieldKind::Short, 0, 0, 0, K, 0, NC, 0, 0, 0, nullptr}
#define SEQ &U::PriSetItem
// The shared setter's columns of the sequence's rows: reports naming the board number, the
// reference and the text; the reference's own reports name the board number and the text.
#define NAMED Args::Record, true, WholeRead::HeldToSize
#define SEQ_ROW WOX_ROW_PLAIN, NAMED
#define REF WOX_ROW_PLAIN, Args::RecordNote, true

// id, item (both layouts), setter name, setter, field, empty, default, check, min, max, code, note, pass
const UnitRow PlaceSeqRows::kPlacement[] = {
    {1, "GSQBN", "GSQBN", "PriSetBoardNum", Set(&U::PriSetBoardNum), F(BoardNum), E, 0, R, 0, 7500, kMsg5C11, nullptr,
     WOX_ROW_PLAIN, Args::Unit, false, WholeRead::HeldToSize},
    {2, "GSQSC", "GSQSC", "PriSetRef", &U::PriSetItem, F(Ref), E, 0, R, 0, 29, kMsg5C0A, nullptr, REF},
    {3, "PlaceBefore", "PlaceBefore", "PriSetPlaceBefore", SEQ, F(PlaceBefore), K, 0, R, 0, 29, kMsg5C13, nullptr,
     SEQ_ROW},
    {4, "StackTarget", "StackTarget", "PriSetStackTarget", SEQ, F(StackTarget), K, 0, R, 0, 29, kMsg5C5F, nullptr,
     SEQ_ROW},
    {5, "GSQMMSTR", "GSQMMSTR", "PriSetMainMark", SEQ, F(MainMark), E, 0, R, 0, 29, kMsg5C14, nullptr, SEQ_ROW},
    {6, "GSQSMSTR", "GSQSMSTR", "PriSetSubMark", Set(&U::PriSetSubMark), F(SubMark), K, 0, R, 0, 29, kMsg5C15, nullptr,
     SEQ_ROW},
    {7, "GSQSM1STR", "GSQSM1STR", "PriSetSubMark1", Set(&U::PriSetSubMark), F(SubMark1), K, 0, R, 0, 29, kMsg5C16,
     nullptr, SEQ_ROW},
    {8, "GSQSM2STR", "GSQSM2STR", "PriSetSubMark2", Set(&U::PriSetSubMark), F(SubMark2), K, 0, R, 0, 29, kMsg5C17,
     nullptr, SEQ_ROW},
    {9, "GSQX", "GSQX", "PriSetPlacePosX", SEQ, F(PlacePosX), E, 0, R, -2000.0, 2000.0, kMsg5C0C, nullptr, SEQ_ROW},
    {10, "GSQY", "GSQY", "PriSetPlacePosY", SEQ, F(PlacePosY), E, 0, R, -2000.0, 2000.0, kMsg5C0D, nullptr, SEQ_ROW},
    {11, "GSQZ", "GSQZ", "PriSetPlacePosZ", SEQ, F(PlacePosZ), D, 0, R, -2.0, 2.0, kMsg5CAC, nullptr, SEQ_ROW},
    {12, "GSQQ", "GSQQ", "PriSetPlaceQ", SEQ, F(PlaceQ), E, 0, R, 0.0, 359.99, kMsg5C0E, nullptr, SEQ_ROW},
    {13, "GSQSS", "GSQSS", "PriSetSeqSkip", SEQ, F_AS(Long, SeqSkip), E, 0, R, 0, 1, kMsg5C10, nullptr, SEQ_ROW},
    {14, "GSQCM", "GSQCM", "PriSetCarryMode", SEQ, F(CarryMode), E, 0, R, 0, 1, kMsg5C0F, nullptr, SEQ_ROW},
    {15, "NEIGHBORFLAG", "NEIGHBORFLAG", "PriSetAdjoiningPlaceFlag", SEQ, F(AdjoiningFlag), K, 0, R, 0, 4, kMsg5C67,
     nullptr, SEQ_ROW},
    {16, "NEIGHBOROFFSET", "NEIGHBOROFFSET", "PriSetAdjoiningPlaceOffset", SEQ, F(AdjoiningOffset), K, 0, R, 0.5, 20.0,
     kMsg5C68, nullptr, When(&U::PriNoAdjoining), false, 0, nullptr, NAMED},
    {17, "NEIGHBOROFFSETZ", "NEIGHBOROFFSETZ", "PriSetAdjoiningPlaceOffsetZ", SEQ, F(AdjoiningOffsetZ), K, 0, R, 2.5,
     40.0, kMsg5C69, nullptr, When(&U::PriNoAdjoining), false, 0, nullptr, NAMED},
    {18, "GroupName", "GroupName", "PriSetGroupNameExist", Set(&U::PriSetGroupNameExist), F_AS(Long, GroupRole), D, 0,
     R, 1, 60, 0, nullptr},
    {19, "GrMasterRef", "GrMasterRef", "PriSetMasterOrSlave", Set(&U::PriSetMasterOrSlave), F_AS(Long, GroupRole), K,
     0, R, 0, 29, 0, nullptr, When(&U::PriNoGroup)},
    END,
};

const UnitRow PlaceSeqRows::kOption[] = {
    {1, "PlacementPitch", "PlacementPitch", "PriSetPlacementPitch", Set(&U::PriSetPlacementPitch),
     F_AS(Long, PlacementPitch), K, 0, R, 0, 1, kMsg5CE5, nullptr},
    END,
};

namespace {

// Two marks alike but for the case of their letters, as strcasecmp compares them in the C locale
// (which the checker runs in): only the ASCII letters have a case.
bool SameMark(const char* a, const char* b) {
    for (;; ++a, ++b) {
        const unsigned x = static_cast<unsigned char>(*a), y = static_cast<unsigned char>(*b);
        if (x == y) {
            if (x == 0) return true;
            continue;
        }
        // Unequal bytes are one letter only as its two cases.
        if ((x | 0x20u) != (y | 0x20u) || (x | 0x20u) - 'a' >= 26u) return false;
    }
}

// The whole value of a number text as the field reads it: a whole number for integer fields
// (saturated at 64 bits), else a double.
double Number(const UnitRow& row, const char* text) {
    if (row.kind == FieldKind::Double) return TextToDouble(text);
    return static_cast<double>(TextToLongLong(text));
}

template <class T>
void Store(void* field, T value) {
    std::memcpy(field, &value, sizeof value);
}

// A number into its field: a double, or a whole number within the field's width (1, 2 or 4 bytes).
void StoreNumber(const UnitRow& row, void* field, double value) {
    if (row.kind == FieldKind::Double) {
        std::memcpy(field, &value, sizeof value);
        return;
    }
    switch (row.size) {
        case 1: Store(field, TruncToByte(value)); break;
        case 2: Store(field, TruncToShort(value)); break;
        default: Store(field, TruncToInt(value)); break;
    }
}

}  // namespace

const char* CUnitCorePlaceSeq::PriRecordName(const UnitRow&, std::int32_t record) const {
    std::snprintf(m_szBoardText, sizeof m_szBoardText, "%d", static_cast<int>(Record(record).BoardNum));
    return m_szBoardText;
}

int CUnitCorePlaceSeq::PriRecordArgs(const UnitRow& row, std::int32_t record, const char* text,
                                     const char* (&args)[kMaxArgs]) const {
    args[0] = PriRecordName(row, record);
    args[1] = Record(record).Ref;
    args[2] = text;
    return 3;
}

// A sequence's report: its record's arguments or the given ones, the record as missing-data sub-code.
int CUnitCorePlaceSeq::PriReport(const UnitRow& row, std::int32_t record, int kind, const char* text,
                                 ErrStatus* status, int count, const char* const* args) const {
    const char* texts[kMaxArgs] = {};
    if (args == nullptr) {
        count = PriRecordArgs(row, record, text, texts);
        args = texts;
    }
    if (kind == 2 && status != nullptr) status->SubErrCode = static_cast<std::uint32_t>(record);
    return kind == 2 ? ReportEssentialDataError(row.func, __LINE__, row.code, count, args, status)
                     : ReportValueRangeError(row.func, __LINE__, row.code, count, args, status);
}

// "GSQBN": mandatory, and a board out of range is reported as missing too, with the value as the
// one argument; the code of a Kes line when its check is switched off.
int CUnitCorePlaceSeq::PriSetBoardNum(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    void* const record = PriRowRecord(row.area, read.record);
    if (record == nullptr) return PriNoRecord(row, status);
    if (read.text[0] != '\0') {
        // A whole-number field: the number held to 32 bits, as its double and TruncToInt give it.
        const long long n = TextToLongLong(read.text);
        const auto v = static_cast<std::int32_t>(std::clamp<long long>(n, INT32_MIN, INT32_MAX));
        if (IgnoreRangeCheck() || RangeLong(v, static_cast<std::int32_t>(row.min), static_cast<std::int32_t>(row.max), 0) ==
                                      RANGE_OK) {
            StoreNumber(row, static_cast<unsigned char*>(record) + row.offset, static_cast<double>(v));
            return 1;
        }
    }
    UnitRow own = row;
    if (IgnoreWOX4000SeqDataCheck()) own.code = kBoardRangeKes;
    const char* args[] = {read.text};
    return PriReport(own, read.record, 2, read.text, status, 1, args);
}

// The sub marks: as the other texts, and none may equal a mark read before it (without case; two
// empty texts are equal, so an empty sub mark beside an empty main mark is a finding). Only the
// first sub mark is compared when empty. The comparison is no range check: it always applies.
// The text is then set as the shared setter sets a text row (its road: the rows are text rows
// kept when empty, with a range and nothing else).
int CUnitCorePlaceSeq::PriSetSubMark(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    void* const record = PriRowRecord(row.area, read.record);
    if (record == nullptr) return PriNoRecord(row, status);
    if (read.text[0] == '\0' && row.id != 6) return 1;
    const PlaceSeqRecord& r = Record(read.record);
    const char* before[] = {r.MainMark, r.SubMark, r.SubMark1};
    const int compared = row.id - 5;  // sub mark: the main mark; sub mark 1: and the sub mark; ...
    for (int i = 0; i < compared; ++i)
        if (SameMark(read.text, before[i])) return PriReport(row, read.record, 3, read.text, status);
    return PriSetOnRoad(Road::Text, row, read, record, PriChecked(read), status);
}

bool CUnitCorePlaceSeq::PriOwnEmptyAsShared(const UnitRow& row) const {
    return (row.set == Set(&U::PriSetSubMark) && row.id != 6) || row.set == Set(&U::PriSetGroupNameExist);
}

// In range, the board number is stored as a whole number held to 32 bits and then to its field.
BUnitProdProg::Road CUnitCorePlaceSeq::PriOwnRoad(const UnitRow& row) const {
    return row.set == Set(&U::PriSetBoardNum) ? Road::Whole : Road::Own;
}

// "GroupName": the sequence is in a group (a slave until its master reference says otherwise)
// when the name is given and at most 60 characters long; the name itself is not kept.
int CUnitCorePlaceSeq::PriSetGroupNameExist(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    if (PriRowRecord(row.area, read.record) == nullptr) return PriNoRecord(row, status);
    PlaceSeqRecord& r = Record(read.record);
    r.GroupRole = 0;
    if (read.text[0] == '\0') return 1;
    std::int32_t outside = 0;
    RangeCheckStrLen(read.text, static_cast<std::int16_t>(row.min), static_cast<std::int16_t>(row.max), &outside);
    if (outside == 0) r.GroupRole = 2;
    return 1;
}

// "GrMasterRef" of a sequence in a group: the group's master when it names the sequence's own
// reference (case counts, at most 29 characters), else a slave. It is read whole, so that a
// reference too long for its field is a slave in either job-access mode.
int CUnitCorePlaceSeq::PriSetMasterOrSlave(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    if (PriRowRecord(row.area, read.record) == nullptr) return PriNoRecord(row, status);
    PlaceSeqRecord& r = Record(read.record);
    std::int32_t outside = 0;
    RangeCheckStrLen(read.text, static_cast<std::int16_t>(row.min), static_cast<std::int16_t>(row.max), &outside);
    const bool own = read.text[0] != '\0' && outside == 0 && std::strncmp(read.text, r.Ref, 29) == 0;
    r.GroupRole = own ? 1 : 2;
    return 1;
}

// "PlacementPitch": reported with the board number, the reference, the value and the range.
int CUnitCorePlaceSeq::PriSetPlacementPitch(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    if (PriRowRecord(row.area, read.record) == nullptr) return PriNoRecord(row, status);
    if (read.text[0] == '\0') return 1;
    std::int32_t outside = 0;
    const double v = Number(row, read.text);
    RangeCheckLong(TruncToInt(v),
                   static_cast<std::int32_t>(row.min), static_cast<std::int32_t>(row.max), 0, &outside);
    if (outside == 0) {
        StoreNumber(row, PriField(row, read.record), v);
        return 1;
    }
    char board[16], pitch[64];
    std::snprintf(board, sizeof board, "%d", static_cast<int>(Record(read.record).BoardNum));
    std::snprintf(pitch, sizeof pitch, "Placement pitch : %s", read.text);
    const char* args[] = {board, Record(read.record).Ref, pitch, "Permissible range : 0:Relative, 1:Center based"};
    return PriReport(row, read.record, 3, read.text, status, 4, args);
}

bool CUnitCorePlaceSeq::PriNoAdjoining(const UnitRow&, const ItemRead& read) const {
    return PriRowRecord(0, read.record) != nullptr && Record(read.record).AdjoiningFlag == 0;
}

bool CUnitCorePlaceSeq::PriNoGroup(const UnitRow&, const ItemRead& read) const {
    return PriRowRecord(0, read.record) != nullptr && Record(read.record).GroupRole == 0;
}
