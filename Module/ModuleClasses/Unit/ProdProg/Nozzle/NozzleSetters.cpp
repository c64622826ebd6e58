// The item table of MACHINECONFIG.NOZZLEAVAIL and its setters. The tests of a setter run only
// while its record is checked; the stored value holds in both modes. A refused value is reported
// and not stored.
#include "Common/TextHelpers.h"
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Nozzle/CUnitCoreNozzleData.h"
#include "platform/TextCopy.h"
#include "Settings/CUnitControlDataCheck.h"
#include "platform/Trace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using U = CUnitCoreNozzleSpecData;
constexpr OnEmpty E = OnEmpty::Essential;  // an empty text of a checked record is a finding
constexpr OnEmpty K = OnEmpty::Keep;       // an empty text is not tested
constexpr OnEmpty D = OnEmpty::Default;    // an empty text stores the default
constexpr Check NC = Check::None;
constexpr Check R = Check::Range;

// What a word item does with its text.
enum class EmptyWord { Pass, Essential, Convert };  // empty: nothing at all; kind 2 when checked; as other text
// Works as a marker because no word of kWords stores a negative value.
constexpr std::int32_t kLeave = -1;                 // a text outside the list leaves the field

// Ties a table row, by its id, to the words it accepts. words and values run in parallel, so the
// word at position i stores values[i]; with four places and a closing null, a rule holds at most
// three words.
struct WordRule {
    std::uint16_t id;
    const char* words[4];  // ended by null
    std::int32_t values[3];
    EmptyWord empty;
    std::int32_t other;  // stored for a text outside the list (kLeave: nothing)
};
// The stored value is not always the position of the word: "Claw" is at position 2 of NSPSOCK but
// stores 3. An id here must match the id of the row in kNozzleAvail, or PriSetNzlWord finds no
// rule.
constexpr WordRule kWords[] = {
    {7, {"Custom", "Standard", "Tool", nullptr}, {0, 1, 2}, EmptyWord::Pass, kLeave},        // NSPTYPE
    {9, {"Front", "Back", nullptr}, {0, 0}, EmptyWord::Pass, 0},                             // NSPBLIT
    {14, {"Standard", "Chuck", "Claw", nullptr}, {0, 1, 3}, EmptyWord::Essential, kLeave},   // NSPSOCK
    {30, {"VK", "VY", "VYJ", nullptr}, {1, 2, 3}, EmptyWord::Convert, 0},                    // NSPATT
    {15, {"NO", "YES", nullptr}, {0, 1}, EmptyWord::Essential, kLeave},                      // NSPSPP
    {32, {"Auto", "Rect", nullptr}, {0, 1}, EmptyWord::Convert, 0},                          // NSPTIPS
};

// Use-head codes of NSPHTYPE and their fitting head types, compared in this order.
struct HeadCode {
    // Compared as one whole text, so "QUBA/QAGA" matches only when both names and the slash are
    // given; "QUBA" alone counts as a code outside the list.
    const char* code;
    std::int32_t fitting;
};
constexpr HeadCode kHeadCodes[] = {
    {"QOTA", 7}, {"QUNA", 3}, {"QEMA", 1}, {"QOLA", 10}, {"QIDA", 0},       {"QOVU", 16}, {"QARA", 5},
    {"QENA", 6}, {"QANA", 9}, {"QEBA", 8}, {"QUBA/QAGA", 12}, {"QERA", 13}, {"QERU", 14}, {"QEPA", 15},
};

// One less than kNozzleNicknameSize, which leaves room for the closing NUL. The name limit below
// it is likewise under the 35 characters its field can hold.
constexpr std::size_t kNicknameMax = 15;
constexpr std::size_t kSpecNameMax = 32;
constexpr std::size_t kUnitIdLength = 3;
constexpr std::size_t kExUnitIdLength = 9;

}  // namespace

#define F(f) WOX_ROW_FIELD(NozzleSpecRecord, f, 0)
#define NONE WOX_ROW_READ(Text)
#define A When(&U::PriAbsent)
// The columns after the row test of the shared setter's values: reported with the nozzle type's name, a
// missing one with the record index as sub-code.
#define SPEC false, 0, nullptr, Args::Record, true
// The row of id 0 closes the table, so real items need an id other than 0.
#define END {0, nullptr, nullptr, nullptr, nullptr, FieldKind::Short, 0, 0, 0, K, 0, NC, 0, 0, 0, nullptr}

// id, item (both layouts), setter name, setter, field, empty, default, check, min, max, code, note, pass
const UnitRow NozzleSpecRows::kNozzleAvail[] = {
    {1, "NozzleAvailable", "NozzleAvailable", "PriSetNozzleAvailable", Set(&U::PriSetNozzleAvailable), F(available),
     K, 0, NC, 0, 0, 0, nullptr, A},
    {2, "NCFNAME", "NCFNAME", "PriSetNzlNickname", Set(&U::PriSetNzlNickname), F(nickname), E, 0, R, 0, kNicknameMax,
     kMsg520D, nullptr, A},
    {3, "NSPNAME", "NSPNAME", "PriSetNzlSpecName", &U::PriSetItem, F(specName), E, 0, R, 0, kSpecNameMax,
     kMsg520E, nullptr, A, false, 0, nullptr, Args::Unit, true},
    {4, "NSPNSIZD", "NSPNSIZD", "PriSetNzlDiameter", &U::PriSetItem, F(diameter), E, 0, R, 0.0, 99.9,
     kMsg520F, nullptr, A, SPEC},
    {5, "NSPNSIZX", "NSPNSIZX", "PriSetNzlDiameterX", &U::PriSetItem, F(diameterX), E, 0, R, 0.0, 200.0,
     kMsg5210, nullptr, A, SPEC},
    {6, "NSPNSIZY", "NSPNSIZY", "PriSetNzlDiameterY", &U::PriSetItem, F(diameterY), E, 0, R, 0.0, 200.0,
     kMsg5211, nullptr, A, SPEC},
    {7, "NSPTYPE", "NSPTYPE", "PriSetNozzleType", Set(&U::PriSetNzlWord), F(nozzleType), K, 0, R, 0, 0, kMsg5208,
     nullptr, A},
    {8, "NSPBSIZD", "NSPBSIZD", "PriSetBacklightDiameter", &U::PriSetItem, F(backlightDiameter), E, 0, R,
     0.0, 999.0, kMsg5212, nullptr, A, SPEC},
    {9, "NSPBLIT", "NSPBLIT", "PriSetLighting", Set(&U::PriSetNzlWord), F(lighting), K, 0, R, 0, 0, kMsg5209, nullptr,
     A},
    {10, "NCFNBL", "NCFNBL", "PriSetBendTolerance", &U::PriSetItem, F(bendTolerance), E, 0, R, 0.0, 2.0,
     kMsg5213, nullptr, A, SPEC},
    {11, "NSPHTYPE", "NSPHTYPE", "PriSetFittingHedaTyep", Set(&U::PriSetFittingHedaTyep), F(fittingHeadType), E, 0,
     NC, 0, 0, kMsg520A, nullptr, A},
    {12, "NSPNLENG", "NSPNLENG", "PriSetNozzleLength", &U::PriSetItem, F(nozzleLength), E, 0, R, 0.0, 50.0,
     kMsg5214, nullptr, A, SPEC},
    {13, "NCFNLT", "NCFNLT", "PriSetNzlLengthTolerance", &U::PriSetItem, F(lengthTolerance), E, 0, R, 0.0,
     1.0, kMsg5215, nullptr, A, SPEC},
    {14, "NSPSOCK", "NSPSOCK", "PriSetSocketType", Set(&U::PriSetNzlWord), F(socketType), E, 0, R, 0, 0, kMsg520B,
     nullptr, A},
    {30, "NSPATT", "NSPATT", "PriSetToolType", Set(&U::PriSetNzlWord), F(toolType), K, 0, R, 0, 0, kMsg522A, nullptr, A},
    {15, "NSPSPP", "NSPSPP", "PriSetPressureCtrl", Set(&U::PriSetNzlWord), F(pressureControl), E, 0, R, 0, 0, kMsg520C,
     nullptr, A},
    {16, "NSPIDCOL", "NSPIDCOL", "PriSetNzlIdColor", Set(&U::PriSetNzlIdColor), NONE, K, 0, NC, 0, 0, 0, nullptr, A},
    {17, "NSPUNITID", "NSPUNITID", "PriSetNzlUnitID", Set(&U::PriSetNzlUnitID), F(unitId), K, 0, R, kUnitIdLength,
     kUnitIdLength, kMsg5217, nullptr, A},
    {18, "NSPEXUNITID", "NSPEXUNITID", "PriSetNzlUnitID2", Set(&U::PriSetNzlUnitID2), F(unitId), K, 0, R,
     kExUnitIdLength, kExUnitIdLength, kMsg5217, nullptr, A},
    {19, "NSPCKDEPTH", "NSPCKDEPTH", "PriSetChuckDepth", &U::PriSetItem, F(chuckDepth), D, 0, R, 0.0, 20.0,
     kMsg5218, nullptr, A, SPEC},
    {20, "NSPCLTYP", "NSPCLTYP", "PriSetClawType", &U::PriSetItem, F(clawType), D, 0, R, 1.0, 2.0, kMsg5219,
     nullptr, A, SPEC},
    {21, "NSPCL1H", "NSPCL1H", "PriSetClaw1Hight", &U::PriSetItem, F(claw1Height), D, 0, R, -10.0, 40.0,
     kMsg521E, nullptr, A, SPEC},
    {22, "NSPCL2H", "NSPCL2H", "PriSetClaw2Hight", &U::PriSetItem, F(claw2Height), D, 0, R, -10.0, 40.0,
     kMsg521F, nullptr, A, SPEC},
    {23, "NSPCL1L", "NSPCL1L", "PriSetClaw1Length", &U::PriSetItem, F(claw1Length), D, 0, R, 0.0, 20.0,
     kMsg521A, nullptr, A, SPEC},
    {24, "NSPCL2L", "NSPCL2L", "PriSetClaw2Length", &U::PriSetItem, F(claw2Length), D, 0, R, 0.0, 20.0,
     kMsg521B, nullptr, A, SPEC},
    {25, "NSPCL1W", "NSPCL1W", "PriSetClaw1Width", &U::PriSetItem, F(claw1Width), D, 0, R, 0.0, 150.0,
     kMsg5222, nullptr, A, SPEC},
    {26, "NSPCL2W", "NSPCL2W", "PriSetClaw2Width", &U::PriSetItem, F(claw2Width), D, 0, R, 0.0, 150.0,
     kMsg5223, nullptr, A, SPEC},
    {27, "NSPCL1O", "NSPCL1O", "PriSetClaw1Offset", &U::PriSetItem, F(claw1Offset), D, 0, R, -20.0, 20.0,
     kMsg521C, nullptr, A, SPEC},
    {28, "NSPCL2O", "NSPCL2O", "PriSetClaw2Offset", &U::PriSetItem, F(claw2Offset), D, 0, R, -20.0, 20.0,
     kMsg521D, nullptr, A, SPEC},
    {29, "NSPTIPPOS", "NSPTIPPOS", "PriSetNozzleTipPosition", &U::PriSetItem, F(tipPosition), D, 0, R, 0, 1,
     kMsg5224, nullptr, A, SPEC},
    {31, "NSPWPR", "NSPWPR", "PriSetWidePartRangeType", Set(&U::PriSetNzlSwitch), F(widePartRangeType), K, 1, R, 0, 1,
     kMsg522B, nullptr, A},
    {32, "NSPTIPS", "NSPTIPS", "PriSetNozzleTipShape", Set(&U::PriSetNzlWord), F(tipShape), K, 0, R, 0, 0, kMsg522C,
     nullptr, A},
    END,
};

#undef F
#undef NONE
#undef A
#undef SPEC
#undef END

// True for an item the read did not find. This keeps a missing item apart from one that is present
// but empty; the setters and the row's empty rule deal with the latter.
bool CUnitCoreNozzleSpecData::PriAbsent(const UnitRow&, const ItemRead& read) const { return !read.present; }

// The mode is set by PriSetNozzleAvailable for the record being loaded, so NozzleAvailable must
// come before the items that depend on it; it is the first row of the table.
bool CUnitCoreNozzleSpecData::PriChecked(const ItemRead&) const { return m_lCheckMode == 1; }

// Reads the record directly, so records must exist. The name is filled by the NSPNAME row, which
// stands before the rows that report with it.
const char* CUnitCoreNozzleSpecData::PriRecordName(const UnitRow&, std::int32_t record) const {
    return Rec(record).specName;
}

// Reports a finding for a row and answers what the report function answers. With withSpec the
// arguments are the nozzle name and the text, without it the text alone. Kind 2 is an
// essential-data error, any other kind a range error.
int CUnitCoreNozzleSpecData::PriFinding(const UnitRow& row, int kind, const ItemRead& read, bool withSpec,
                                        bool withIndex, ErrStatus* status, std::uint32_t code) const {
    // A code of 0 means the row's own message; the nickname setter passes another one for a
    // duplicate.
    if (code == 0) code = row.code;
    const char* args[] = {withSpec ? Rec(read.record).specName : read.text, read.text};
    // The record index goes into the status before the report is made, and only when the caller
    // gave a status.
    if (withIndex && status != nullptr) status->SubErrCode = static_cast<std::uint32_t>(read.record);
    const int count = withSpec ? 2 : 1;
    return kind == 2 ? ReportEssentialDataError(row.func, __LINE__, code, count, args, status)
                     : ReportValueRangeError(row.func, __LINE__, code, count, args, status);
}

// Decides for the whole record whether the later setters test their values. Any text other than
// "NO" in any letter case, even an empty one, makes the nozzle available.
int CUnitCoreNozzleSpecData::PriSetNozzleAvailable(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    if (m_pRecords == nullptr) return PriNoRecord(row, status);
    const bool no = StrCmpNoCase(read.text, "NO") == 0;
    Rec(read.record).available = no ? 0 : 1;
    // Mode 0 has two causes, an unavailable nozzle or range checks being ignored. PriUnitId has to
    // tell them apart again. The mode holds until this setter runs for another record.
    m_lCheckMode = no || IgnoreRangeCheck() ? 0 : 1;
    return 1;
}

// In a checked record, tests for an empty text, then the length, then duplicates, and stops at the
// first finding, so a refused nickname leaves the field as it was.
int CUnitCoreNozzleSpecData::PriSetNzlNickname(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    if (m_pRecords == nullptr) return PriNoRecord(row, status);
    const char* text = read.text;
    if (m_lCheckMode == 1) {
        if (text[0] == '\0') return PriFinding(row, 2, read, false, true, status);
        std::int32_t outside = 0;
        RangeCheckStrLen(text, 0, static_cast<std::int16_t>(row.max), &outside);
        if (outside != 0) return PriFinding(row, 3, read, false, false, status);
        // Look-ups ignore case, so two nicknames that differ only in case are one nozzle.
        for (std::int32_t i = 0; !IgnoreRangeCheck() && i < read.record; ++i) {
            // Only records before this one are compared, since later ones are not loaded yet; of
            // two equal nicknames the second is therefore the one refused. Unavailable nozzles do
            // not count.
            if (Rec(i).available != 0 && StrCmpNoCase(Rec(i).nickname, text) == 0) {
                Trace("ERR DataChk DUPLICATE NCFNAME");
                return PriFinding(row, 3, read, false, false, status, kMsg5220);
            }
        }
    }
    CopyText(Rec(read.record).nickname, text);
    return 1;
}

// Serves all rows whose item is a word from a short list, taking the words and the handling of
// empty or unknown texts from kWords. For example, "Chuck" for NSPSOCK stores 1 in socketType.
int CUnitCoreNozzleSpecData::PriSetNzlWord(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    if (m_pRecords == nullptr) return PriNoRecord(row, status);
    const WordRule* rule = nullptr;
    for (const WordRule& w : kWords)
        if (w.id == row.id) rule = &w;
    // A row without a rule cannot be converted and is answered in the same way as missing records.
    if (rule == nullptr) return PriNoRecord(row, status);
    const char* text = read.text;
    // Pass leaves the field alone in both modes. Essential is a finding only in a checked record;
    // otherwise it matches no word and kLeave keeps the field. Convert also matches no word but
    // stores the rule's other value, so an empty NSPATT gives 0.
    if (text[0] == '\0') {
        if (rule->empty == EmptyWord::Pass) return 1;
        if (rule->empty == EmptyWord::Essential && m_lCheckMode == 1)
            return PriFinding(row, 2, read, true, true, status);
    } else if (m_lCheckMode == 1) {
        // In a checked record a text outside the list ends here, so the rule's other value is used
        // for unknown words only in unchecked records.
        std::int32_t outside = 0;
        RangeCheckStrList(text, rule->words, &outside);
        if (outside != 0) return PriFinding(row, 3, read, true, true, status);
    }
    std::int32_t value = rule->other;
    for (int i = 0; rule->words[i] != nullptr; ++i)
        if (StrCmpNoCase(text, rule->words[i]) == 0) value = rule->values[i];
    if (value != kLeave) PriStoreValue(row, read.record, value);
    return 1;
}

// Turns a use-head code into its fitting head type. An unknown code is no finding, even in a
// checked record: it stores kFittingHeadOther. "qola" gives 10 and "XYZ" gives 17; an empty text
// of an unchecked record gives 17 too.
int CUnitCoreNozzleSpecData::PriSetFittingHedaTyep(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    if (m_pRecords == nullptr) return PriNoRecord(row, status);
    if (read.text[0] == '\0' && m_lCheckMode == 1) return PriFinding(row, 2, read, true, true, status);
    std::int32_t fitting = kFittingHeadOther;
    for (const HeadCode& c : kHeadCodes) {
        if (StrCmpNoCase(read.text, c.code) == 0) {
            fitting = c.fitting;
            break;
        }
    }
    PriStoreValue(row, read.record, fitting);
    return 1;
}

// Reads the text as a hexadecimal number up to the first character that is no hex digit, so
// "FF8000" stores 16744448 and a text without digits stores 0. The table row names no field, which
// is why the record is written directly here.
int CUnitCoreNozzleSpecData::PriSetNzlIdColor(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    if (m_pRecords == nullptr) return PriNoRecord(row, status);
    Rec(read.record).idColour = static_cast<std::uint32_t>(std::strtoul(read.text, nullptr, 16));
    return 1;
}

// NSPWPR is checked as unsigned and keeps only whether the value is set.
int CUnitCoreNozzleSpecData::PriSetNzlSwitch(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    if (m_pRecords == nullptr) return PriNoRecord(row, status);
    // A text without a leading number converts to 0, and so does an empty one.
    const auto value = static_cast<std::int32_t>(std::strtol(read.text, nullptr, 10));
    if (m_lCheckMode == 1 && read.text[0] != '\0') {
        std::int32_t outside = 0;
        // The cast makes a negative number a very large one: "-1" becomes 4294967295 and is
        // refused by the upper limit of 1.
        RangeCheckULong(static_cast<std::uint32_t>(value), 0, 1, 0, &outside);
        if (outside != 0) return PriFinding(row, 3, read, true, false, status);
    }
    // Without the check a value such as 5 can reach this line and is stored as 1.
    PriStoreValue(row, read.record, value != 0 ? 1 : 0);
    return 1;
}

// The flag is raised after the call, not before, because PriUnitId takes a raised flag to mean
// that the other unit ID item was already read. Raised earlier, it would make an empty NSPUNITID a
// finding before NSPEXUNITID had its turn.
int CUnitCoreNozzleSpecData::PriSetNzlUnitID(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    const int answer = PriUnitId(row, read, false, status);
    m_bUnitIdRead = true;
    return answer;
}

// Sets the same flag as PriSetNzlUnitID, so the two items may come in either order. It must be
// down before the first of them is read for a record.
int CUnitCoreNozzleSpecData::PriSetNzlUnitID2(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    const int answer = PriUnitId(row, read, true, status);
    m_bUnitIdRead = true;
    return answer;
}

// The unit ID comes from NSPUNITID (exactly 3 characters) or from NSPEXUNITID (exactly 9, the
// unit ID being the part before its first '*' that follows another character); at most one of
// the two may be given, and a unit ID is unique among the available nozzles.
int CUnitCoreNozzleSpecData::PriUnitId(const UnitRow& row, const ItemRead& read, bool extended, ErrStatus* status) {
    if (m_pRecords == nullptr) return PriNoRecord(row, status);
    NozzleSpecRecord& rec = Rec(read.record);
    const char* text = read.text;
    char id[kNozzleUnitIdSize] = {};
    // Keeps at most 11 characters, enough for the 9 of a valid NSPEXUNITID. The length test
    // further down uses the full text, not this copy.
    CopyText(id, kNozzleUnitIdKept + 1, text);
    if (extended) {
        // Leading stars belong to the ID, so the search for the closing one starts behind them:
        // "ABC*12345" gives "ABC" and "*AB*12345" gives "*AB". A text of stars alone is not cut.
        std::size_t at = 0;
        while (id[at] == '*') ++at;
        if (char* star = std::strchr(id + at, '*'); star != nullptr) *star = '\0';
    }
    const char* const spec = rec.specName;
    // The second argument is the NSPUNITID value and the third the NSPEXUNITID value, whichever
    // item is being read; the callers swap them to keep that order.
    const auto report = [&](int kind, const char* a2, const char* a3) {
        const char* args[] = {spec, a2, a3};
        return kind == 2 ? ReportEssentialDataError(row.func, __LINE__, row.code, 3, args, status)
                         : ReportValueRangeError(row.func, __LINE__, row.code, 3, args, status);
    };
    // Both causes of mode 0 arrive here. The ID is stored only when range checks are ignored, and
    // then without any length or duplicate test.
    if (m_lCheckMode == 0) {
        // An unavailable nozzle has no unit ID and takes no part in the duplicate tests.
        if (IgnoreRangeCheck()) CopyText(rec.unitId, id);
        return 1;
    }
    // An ID already in the record means the other item supplied one. This relies on the field
    // being empty when the record starts loading. An empty second item is fine and keeps the first
    // ID.
    if (rec.unitId[0] != '\0') {
        if (text[0] == '\0') return 1;
        char held[kNozzleUnitIdSize];
        CopyText(held, rec.unitId);
        // With both items given neither is kept. The held copy is taken first because the report
        // still needs the old text after the field is emptied.
        rec.unitId[0] = '\0';
        return extended ? report(2, held, text) : report(2, text, held);
    }
    // One empty item is allowed, as the other may still bring the ID. When the second is empty
    // too, nothing was given, and the missing unit ID is reported.
    if (text[0] == '\0') return m_bUnitIdRead ? report(2, "", "") : 1;
    std::int32_t outside = 0;
    // The row's min and max are equal, so this demands an exact length, 3 or 9, with any stars and
    // the part after them counted.
    RangeCheckStrLen(text, static_cast<std::int16_t>(row.min), static_cast<std::int16_t>(row.max), &outside);
    if (outside != 0) return extended ? report(3, "", text) : report(3, text, "");
    // Looks only at records loaded before this one, so the later of two clashing nozzles is
    // refused.
    for (std::int32_t i = 0; !IgnoreRangeCheck() && i < read.record; ++i) {
        const char* u = Rec(i).unitId;
        const std::size_t ulen = std::strlen(u);
        if (!extended) {
            // Compares with letter case and only over the first 3 characters, so a new "ABC"
            // clashes with an earlier "ABCDE". The length test skips records that hold no unit ID.
            if (ulen >= kUnitIdLength && std::strncmp(u, text, kUnitIdLength) == 0) {
                Trace("ERR DataChk DUPLICATE NSPUNITID");
                const char* args[] = {spec, text};
                return ReportValueRangeError(row.func, __LINE__, kMsg5221, 2, args, status);
            }
            continue;
        }
        const std::size_t idlen = std::strlen(id);
        // Ignores letter case: an earlier "ABC" clashes with a new "abcd". An empty earlier ID
        // must be ruled out first, since a comparison over 0 characters finds no difference.
        const bool newBeginsWithOld = ulen != 0 && StrNCmpNoCase(id, u, static_cast<int>(ulen)) == 0;
        // The reverse test applies only when no star cut the text. A new "AB*123456" gives "AB",
        // shorter than its text, and so does not clash with an earlier "ABC".
        const bool oldBeginsWithNew =
            ulen != 0 && idlen == std::strlen(text) && StrNCmpNoCase(u, id, static_cast<int>(idlen)) == 0;
        if (newBeginsWithOld || oldBeginsWithNew) {
            Trace("ERR DataChk DUP NSPEXUNITID");
            // Holds two full IDs of 15 characters, the space between them and the NUL, 32 in all.
            char both[2 * kNozzleUnitIdSize + 2];
            std::snprintf(both, sizeof both, "%s %s", id, u);
            const char* args[] = {spec, both};
            return ReportValueRangeError(row.func, __LINE__, kMsg5221, 2, args, status);
        }
    }
    // Reached only after every test has passed, so a refused ID leaves the field empty and later
    // nozzles are not compared with it.
    CopyText(rec.unitId, id);
    return 1;
}
