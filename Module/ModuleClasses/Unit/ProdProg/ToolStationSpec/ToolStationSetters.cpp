// Item setters of the tool-station specification: each checks its value, reports a finding
// ("Not Exist Essential Data" or "Value Range Error") and goes on; only a missing record area
// answers 0.
#include "ModuleClasses/Unit/ProdProg/ToolStationSpec/CUnitCoreToolStationSpecData.h"

#include <cstdio>
#include <cstring>

namespace {

using U = CUnitCoreToolStationSpecData;
using Empty = U::Empty;

// The list check receives no element count, so the closing null has to stay last in each of these
// tables. kToolTypes serves both the nozzle-ID entries and the sockets, so a change to it affects
// both setters.
constexpr const char* kToolTypes[] = {"VYJ/VY", "Picker", nullptr};
constexpr const char* kSocketTypes[] = {"Tool", "Picker", nullptr};
constexpr const char* kModuleTypes[] = {"JAV/JEK", nullptr};
constexpr const char* kStageTypes[] = {"Feeder/Tray", nullptr};

// Being constexpr, this lets the setters with fixed limits keep their rule as a compile-time
// constant. Only the Missing policy sets the rule's third member; what happens to an empty value
// is decided later from `empty` in PriSetNumber.
constexpr U::NumberRule Number(const char* func, std::uint32_t code, double min, double max, Empty empty) {
    return {ItemRule{func, code, empty == Empty::Missing, true, min, max, 0}, empty};
}

// Null and "" count as the same missing value. A text made of blanks is not empty and goes on to
// conversion or checking.
bool IsEmpty(const char* text) { return text == nullptr || text[0] == '\0'; }

}  // namespace

// Zeroing matters to the later steps: a socketTotal of 0 makes Socket() answer null for every
// index, and sizeSet, moduleType and stageType stay 0 until a setter accepts a value.
ToolStationSpecRecord* InitToolStationSpecRecord(ToolStationSpecRecord* record) {
    std::memset(record, 0, sizeof *record);
    return record;
}

// Socket numbers start at 1, so a number of 0 marks a socket that no NEST record has addressed
// yet.
ToolStationSocketRecord* InitToolStationSocketRecord(ToolStationSocketRecord* record) {
    std::memset(record, 0, sizeof *record);
    return record;
}

// --- The setter steps ------------------------------------------------------------------------

template <class Read, class Field>
int U::PriSetNumber(const NumberRule& rule, std::uint32_t line, const void* area, std::int32_t record,
                    const char* text, Field* field, int count, const char* const* args, ErrStatus* status,
                    bool* stored) {
    const ItemRule& r = rule.item;
    // This test comes before anything touches `field`, because the callers pass a null field
    // whenever the record area is null. It applies to empty values too, whatever their policy.
    if (area == nullptr) {
        SetError(r.func, line, kUnitCode, 1, status);
        return 0;
    }
    if (IsEmpty(text)) {
        switch (rule.empty) {
        case Empty::Missing:
            // The record index goes into the status before the report, as an empty value cannot
            // itself show which entry it belongs to.
            status->SubErrCode = static_cast<std::uint32_t>(record);
            return ReportEssentialDataError(r.func, line, r.code, count, args, status);
        case Empty::Range:
            return ReportValueRangeError(r.func, line, r.code, count, args, status);
        // An empty value counts as a stored 0 here, so `stored` is raised just as for a converted
        // number. The caller cannot tell the two apart.
        case Empty::Zero:
            *field = 0;
            if (stored != nullptr) *stored = true;
            return 1;
        // The field keeps its previous content and `stored` stays false, yet the answer is 1
        // because nothing is wrong.
        case Empty::Keep:
            return 1;
        }
    }
    // The value is converted and checked as Read and only then cast to Field, so a rejected number
    // never reaches the record. The sizes, for example, are read as 32-bit integers but kept as
    // doubles: "12" becomes 12.0. Since the return value does not show whether a value was stored,
    // callers that need to know pass `stored`.
    Read value{};
    PriConvert(text, &value);
    if (PriRangeOf(value, r) != 0) return ReportValueRangeError(r.func, line, r.code, count, args, status);
    *field = static_cast<Field>(value);
    if (stored != nullptr) *stored = true;
    return 1;
}

int U::PriSetText(const TextRule& rule, std::uint32_t line, const void* area, std::int32_t record, const char* text,
                  char* field, int count, const char* const* args, ErrStatus* status, bool* passed) {
    if (area == nullptr) {
        SetError(rule.func, line, kUnitCode, 1, status);
        return 0;
    }
    // Only Keep and Missing are settled here. With Range, the empty text falls through to the
    // check below and is judged like any other text; Zero has no special handling for texts.
    if (IsEmpty(text)) {
        if (rule.empty == Empty::Keep) return 1;
        if (rule.empty == Empty::Missing) {
            status->SubErrCode = static_cast<std::uint32_t>(record);
            return ReportEssentialDataError(rule.func, line, rule.code, count, args, status);
        }
    }
    std::int32_t result = 0;
    if (rule.list != nullptr) {
        // A null text is replaced by "" so that the list comparison always has a string to work
        // on.
        RangeCheckStrList(text != nullptr ? text : "", rule.list, &result);
    } else {
        RangeCheckStrLen(text, rule.minLen, rule.maxLen, &result);
    }
    if (result != 0) return ReportValueRangeError(rule.func, line, rule.code, count, args, status);
    // A null field means check only: the text is tested and `passed` is raised, but nothing is
    // copied. Otherwise the field needs rule.kept + 1 bytes, because strncpy adds no terminator
    // when the text has rule.kept characters or more. The setters therefore pass the buffer size
    // less one.
    if (field != nullptr) {
        std::strncpy(field, text, static_cast<std::size_t>(rule.kept));
        field[rule.kept] = '\0';
    }
    if (passed != nullptr) *passed = true;
    return 1;
}

// Wraps PriSetNumber for the items that share the sizeSet flag. The record index is fixed at 0, as
// a station has just one specification record. `stored` can only be true when `spec` is not null,
// so the flag is written without another test, and a rejected value leaves it unchanged.
template <class Read>
int U::PriSetSize(const NumberRule& rule, std::uint32_t line, const char* text, double* field, ErrStatus* status) {
    ToolStationSpecRecord* spec = Spec();
    const char* args[] = {spec != nullptr ? spec->specName : "", text};
    bool stored = false;
    const int answer = PriSetNumber<Read>(rule, line, spec, 0, text, field, 2, args, status, &stored);
    if (stored) spec->sizeSet = 1;
    return answer;
}

// Has to run before a setter forms the address of an array entry. A bad index is an internal fault
// and not a finding about the data, so the setter answers 0 and the value is not looked at.
bool U::PriEntryOk(const char* func, std::int32_t record, const char* tooBig, ErrStatus* status) const {
    if (record >= 0 && record < kStationEntries) return true;
    SetErrorWithText(func, __LINE__, kUnitCode, tooBig, status);
    status->SubErrCode = 0;
    return false;
}

// Answers null for an index outside 0 to socketTotal - 1, which includes the -1 of a NEST record
// without a socket; the setters then fail with 0x5501. The total must therefore be set before any
// socket item. The specification record is used without a null test, so callers check Spec()
// first.
ToolStationSocketRecord* U::Socket(std::int32_t record) const {
    ToolStationSocketRecord* sockets = m_pSockets[m_sPos];
    if (sockets == nullptr || record < 0 || record >= m_pSpec[m_sPos]->socketTotal) return nullptr;
    return &sockets[record];
}

// --- Specification record --------------------------------------------------------------------

int U::PriSetToolStationNickname(std::int32_t, const char* text, ErrStatus* status) {
    static constexpr const char* kFunc = "PriSetToolStationNickname";
    // Unlike the other text items, an empty nickname is treated as an internal fault and answers
    // 0. The 1 or 2 passed to SetError tells a missing record from a missing text.
    if (Spec() == nullptr || IsEmpty(text)) {
        SetError(kFunc, __LINE__, kUnitCode, Spec() == nullptr ? 1 : 2, status);
        return 0;
    }
    std::strncpy(Spec()->nickname, text, kStationNameSize - 1);
    Spec()->nickname[kStationNameSize - 1] = '\0';
    return 1;
}

int U::PriSetToolStationSpecName_NECNAME(std::int32_t record, const char* text, ErrStatus* status) {
    // The accepted length is 1 to 32 characters, independent of the buffer size. The finding takes
    // no arguments, hence the count of 0 with a null list.
    static constexpr TextRule kRule{"PriSetToolStationSpecName_NECNAME", 0x550C, Empty::Missing, kStationNameSize - 1,
                                    1, 32, nullptr};
    return PriSetText(kRule, __LINE__, Spec(), record, text, Spec() != nullptr ? Spec()->specName : nullptr, 0,
                      nullptr, status);
}

int U::PriSetSocketTotal(std::int32_t record, const char* text, ErrStatus* status) {
    // This total is the limit for all later socket access. If 300 is rejected in a freshly zeroed
    // record, socketTotal stays 0, so PriSetSocketNum checks against 1 to 0 and no number can
    // pass.
    static constexpr NumberRule kRule = Number("PriSetSocketTotal", 0x550F, 1, 255, Empty::Missing);
    ToolStationSpecRecord* spec = Spec();
    // An empty total names the station specification; a total out of range is shown itself.
    const char* args[] = {IsEmpty(text) && spec != nullptr ? spec->specName : text};
    return PriSetNumber<std::int16_t>(kRule, __LINE__, spec, record, text, spec != nullptr ? &spec->socketTotal : nullptr,
                                      1, args, status);
}

int U::PriSetUnitID(std::int32_t record, const char* text, ErrStatus* status) {
    // The minimum length of 0 does not let an empty text through, because the Missing policy
    // reports it before the length is checked.
    static constexpr TextRule kRule{"PriSetUnitID", 0x551A, Empty::Missing, kToolTypeSize - 1, 0, 5, nullptr};
    ToolStationSpecRecord* spec = Spec();
    const char* args[] = {spec != nullptr ? spec->specName : "", text};
    return PriSetText(kRule, __LINE__, spec, record, text, spec != nullptr ? spec->unitId : nullptr, 2, args, status);
}

int U::PriSetModuleType(std::int32_t record, const char* text, ErrStatus* status) {
    // The text itself is not kept: the field is null and the rule's kept count of 0 goes unused.
    // The record only notes with moduleType = 1 that the permitted value was seen.
    static constexpr TextRule kRule{"PriSetModuleType", 0x551C, Empty::Range, 0, 0, 0, kModuleTypes};
    ToolStationSpecRecord* spec = Spec();
    const char* args[] = {spec != nullptr ? spec->specName : "", text};
    bool passed = false;
    const int answer = PriSetText(kRule, __LINE__, spec, record, text, nullptr, 2, args, status, &passed);
    if (passed) spec->moduleType = 1;
    return answer;
}

int U::PriSetStageType(std::int32_t record, const char* text, ErrStatus* status) {
    // Works as for the module type: an empty or unlisted text is a finding and stageType keeps its
    // value.
    static constexpr TextRule kRule{"PriSetStageType", 0x551D, Empty::Range, 0, 0, 0, kStageTypes};
    ToolStationSpecRecord* spec = Spec();
    const char* args[] = {spec != nullptr ? spec->specName : "", text};
    bool passed = false;
    const int answer = PriSetText(kRule, __LINE__, spec, record, text, nullptr, 2, args, status, &passed);
    if (passed) spec->stageType = 1;
    return answer;
}

int U::PriSetSizeTop(std::int32_t, const char* text, ErrStatus* status) {
    // An empty size is valid and means 0, in all four directions. An empty top size thus stores
    // 0.0 and still sets sizeSet.
    static constexpr NumberRule kRule = Number("PriSetSizeTop", 0x553E, -600, 600, Empty::Zero);
    return PriSetSize<std::int32_t>(kRule, __LINE__, text, Spec() != nullptr ? &Spec()->sizeTop : nullptr, status);
}
int U::PriSetSizeBottom(std::int32_t, const char* text, ErrStatus* status) {
    static constexpr NumberRule kRule = Number("PriSetSizeBottom", 0x553F, -600, 600, Empty::Zero);
    return PriSetSize<std::int32_t>(kRule, __LINE__, text, Spec() != nullptr ? &Spec()->sizeBottom : nullptr, status);
}
int U::PriSetSizeLeft(std::int32_t, const char* text, ErrStatus* status) {
    static constexpr NumberRule kRule = Number("PriSetSizeLeft", 0x5540, -600, 600, Empty::Zero);
    return PriSetSize<std::int32_t>(kRule, __LINE__, text, Spec() != nullptr ? &Spec()->sizeLeft : nullptr, status);
}
int U::PriSetSizeRight(std::int32_t, const char* text, ErrStatus* status) {
    static constexpr NumberRule kRule = Number("PriSetSizeRight", 0x5541, -600, 600, Empty::Zero);
    return PriSetSize<std::int32_t>(kRule, __LINE__, text, Spec() != nullptr ? &Spec()->sizeRight : nullptr, status);
}
int U::PriSetTDSPosX(std::int32_t, const char* text, ErrStatus* status) {
    // Here an empty value is a range finding, not 0, because 0 is itself a valid position. The
    // value is read as a double, so fractions are kept, and a stored one sets the same sizeSet
    // flag as the sizes.
    static constexpr NumberRule kRule = Number("PriSetTDSPosX", 0x5550, -600.0, 600.0, Empty::Range);
    return PriSetSize<double>(kRule, __LINE__, text, Spec() != nullptr ? &Spec()->tdsX : nullptr, status);
}
int U::PriSetTDSPosY(std::int32_t, const char* text, ErrStatus* status) {
    static constexpr NumberRule kRule = Number("PriSetTDSPosY", 0x5551, -600.0, 600.0, Empty::Range);
    return PriSetSize<double>(kRule, __LINE__, text, Spec() != nullptr ? &Spec()->tdsY : nullptr, status);
}

// --- Marks and nozzle-ID entries -------------------------------------------------------------

namespace {
constexpr const char* kMarkTooBig = "m_rgstToolStationMark TooBig Index";
constexpr const char* kToolIDTooBig = "m_rgstToolStationToolID TooBig Idx";
}  // namespace

// One numeric item of a mark or nozzle-ID entry, with the station-specification name and the value as arguments.
#define WOX_ENTRY_SETTER(Setter, Read, Member, Field, TooBig, Code, Min, Max)                                     \
    int U::Setter(std::int32_t record, const char* text, ErrStatus* status) {                                    \
        static constexpr NumberRule kRule = Number(#Setter, Code, Min, Max, Empty::Missing);                     \
        ToolStationSpecRecord* spec = Spec();                                                                    \
        if (spec != nullptr && !PriEntryOk(#Setter, record, TooBig, status)) return 0;                           \
        const char* args[] = {spec != nullptr ? spec->specName : "", text};                                      \
        return PriSetNumber<Read>(kRule, __LINE__, spec, record, text,                                           \
                                  spec != nullptr ? &spec->Member[record].Field : nullptr, 2, args, status);     \
    }

// `record` selects the array entry (0 or 1), while the number read from the data (1 or 2) is only
// stored in it: text "1" with record 1 ends up in the second entry. With a null specification
// record the index check is skipped, so that PriSetNumber reports the missing area.
WOX_ENTRY_SETTER(PriSetMarkNumber, std::int16_t, m_rgstToolStationMark, number, kMarkTooBig, 0x5520, 1, 2)
WOX_ENTRY_SETTER(PriSetMarkPositionX, double, m_rgstToolStationMark, x, kMarkTooBig, 0x5521, -600.0, 600.0)
WOX_ENTRY_SETTER(PriSetMarkPositionY, double, m_rgstToolStationMark, y, kMarkTooBig, 0x5522, -600.0, 600.0)
WOX_ENTRY_SETTER(PriSetToolIDNumber, std::int16_t, m_rgstToolStationToolID, number, kToolIDTooBig, 0x5525, 1, 2)
WOX_ENTRY_SETTER(PriSetToolIDPositionX, double, m_rgstToolStationToolID, x, kToolIDTooBig, 0x5526, -30.0, 30.0)
WOX_ENTRY_SETTER(PriSetToolIDPositionY, double, m_rgstToolStationToolID, y, kToolIDTooBig, 0x5527, -30.0, 30.0)
#undef WOX_ENTRY_SETTER

int U::PriSetToolIDToolType(std::int32_t record, const char* text, ErrStatus* status) {
    static constexpr TextRule kRule{"PriSetToolIDToolType", 0x554B, Empty::Missing, kToolTypeSize - 1, 0, 0,
                                    kToolTypes};
    ToolStationSpecRecord* spec = Spec();
    // The index is checked first because the address of the entry's toolType is formed in the call
    // below, before PriSetText can check anything.
    if (spec != nullptr && !PriEntryOk(kRule.func, record, kToolIDTooBig, status)) return 0;
    const char* args[] = {spec != nullptr ? spec->specName : "", text};
    return PriSetText(kRule, __LINE__, spec, record, text,
                      spec != nullptr ? spec->m_rgstToolStationToolID[record].toolType : nullptr, 2, args, status);
}

// --- Sockets ---------------------------------------------------------------------------------

int U::PriSetSocketNum(std::int32_t record, const char* text, ErrStatus* status) {
    ToolStationSpecRecord* spec = Spec();
    const std::int16_t total = spec != nullptr ? spec->socketTotal : 0;
    // The upper limit is the station's own socket total, so this rule is built on each call
    // instead of being a constant.
    const NumberRule rule = Number("PriSetSocketNum", 0x5512, 1, total, Empty::Missing);
    const char* args[] = {spec != nullptr ? spec->nickname : "", text};
    // The number is read into a local variable, since it decides which socket it belongs to and
    // must be checked before it serves as an index. `record` is only used for the finding on an
    // empty value.
    std::int16_t number = 0;
    bool stored = false;
    const void* area = spec != nullptr ? m_pSockets[m_sPos] : nullptr;
    const int answer = PriSetNumber<std::int16_t>(rule, __LINE__, area, record, text, &number, 2, args, status, &stored);
    // The number addresses its socket; one outside the station's sockets (range checks switched
    // off) addresses none.
    if (stored && number >= 1 && number <= total) {
        // With a total of 4, text "3" gives m_lSocket = 2, writes number 3 into the third socket
        // and makes the key "NES03". In every other case the index and key keep their earlier
        // values, so resetting them between NEST records is left to the caller.
        m_lSocket = number - 1;
        m_pSockets[m_sPos][m_lSocket].number = number;
        std::snprintf(m_szSocketKey, sizeof m_szSocketKey, "NES%02d", number);
    }
    return answer;
}

// One numeric item of a socket, with the nickname, the socket key and the value as arguments.
#define WOX_SOCKET_SETTER(Setter, Field, Code, Min, Max)                                                          \
    int U::Setter(std::int32_t record, const char* text, ErrStatus* status) {                                    \
        static constexpr NumberRule kRule = Number(#Setter, Code, Min, Max, Empty::Missing);                     \
        ToolStationSocketRecord* socket = Spec() != nullptr ? Socket(record) : nullptr;                          \
        const char* args[] = {Spec() != nullptr ? Spec()->nickname : "", m_szSocketKey, text};                   \
        return PriSetNumber<double>(kRule, __LINE__, socket, record, text, socket != nullptr ? &socket->Field : nullptr, \
                                    3, args, status);                                                            \
    }

// These need a socket that PriSetSocketNum has already addressed, as m_szSocketKey appears in
// their findings. A null socket reaches PriSetNumber as a null area and answers 0. The angle range
// ends at 359.99: 360 is a finding and is not wrapped to 0.
WOX_SOCKET_SETTER(PriSetSocketPosX, x, 0x5513, -600.0, 600.0)
WOX_SOCKET_SETTER(PriSetSocketPosY, y, 0x5514, -600.0, 600.0)
WOX_SOCKET_SETTER(PriSetSocketHeight, height, 0x5515, -100.0, 100.0)
WOX_SOCKET_SETTER(PriSetSocketPosQ, q, 0x5516, 0.0, 359.99)
#undef WOX_SOCKET_SETTER

int U::PriSetSocketType(std::int32_t record, const char* text, ErrStatus* status) {
    // An empty type is checked against the list like any other text, so it is reported as a range
    // error and not as missing data.
    static constexpr TextRule kRule{"PriSetSocketType", 0x554E, Empty::Range, kSocketTypeSize - 1, 0, 0, kSocketTypes};
    ToolStationSocketRecord* socket = Spec() != nullptr ? Socket(record) : nullptr;
    const char* args[] = {Spec() != nullptr ? Spec()->nickname : "", m_szSocketKey, text};
    return PriSetText(kRule, __LINE__, socket, record, text, socket != nullptr ? socket->socketType : nullptr, 3, args,
                      status);
}

int U::PriSetToolType(std::int32_t record, const char* text, ErrStatus* status) {
    // The tool type is optional: an empty value adds no finding and leaves the field as it was,
    // which is "" in a freshly zeroed socket. A missing socket still answers 0, because the area
    // is tested before the text.
    static constexpr TextRule kRule{"PriSetToolType", 0x554D, Empty::Keep, kToolTypeSize - 1, 0, 0, kToolTypes};
    ToolStationSocketRecord* socket = Spec() != nullptr ? Socket(record) : nullptr;
    const char* args[] = {Spec() != nullptr ? Spec()->nickname : "", m_szSocketKey, text};
    return PriSetText(kRule, __LINE__, socket, record, text, socket != nullptr ? socket->toolType : nullptr, 3, args,
                      status);
}
