// The item tables and setters of the tool-station data: each setter checks its value
// by its row, reports a finding ("Not Exist Essential Data" or "Value Range Error") and goes on;
// only a missing record area answers 0.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/ToolStation/CUnitCoreToolStationData.h"
#include "platform/NumericHelpers.h"
#include "platform/TextCopy.h"

#include <cstdio>

namespace {

using U = CUnitCoreToolStationSpecData;

constexpr const char* kToolTypes[] = {"VYJ/VY", "Picker", nullptr};
constexpr const char* kSocketTypes[] = {"Tool", "Picker", nullptr};
constexpr const char* kModuleTypes[] = {"JAV/JEK", nullptr};
constexpr const char* kStageTypes[] = {"Feeder/Tray", nullptr};

// The texts of an entry index above 1.
constexpr const char* kMarkTooBig = "m_rgstToolStationMark TooBig Index";
constexpr const char* kToolIDTooBig = "m_rgstToolStationToolID TooBig Idx";

constexpr OnEmpty E = OnEmpty::Essential;
constexpr OnEmpty K = OnEmpty::Keep;
constexpr OnEmpty D = OnEmpty::Default;  // 0 stored
constexpr OnEmpty R = OnEmpty::Range;
constexpr Check NC = Check::None;
constexpr Check CR = Check::Range;


}  // namespace

#define SPEC(f) WOX_ROW_FIELD(ToolStationSpecRecord, f, U::kSpecArea)
#define MARK(f) WOX_ROW_FIELD(ToolStationMark, f, U::kMarkArea)
#define TOOLID(f) WOX_ROW_FIELD(ToolStationToolID, f, U::kToolIDArea)
#define SOCKET(f) WOX_ROW_FIELD(ToolStationSocketRecord, f, U::kSocketArea)
#define SPEC_AS(kind, f) WOX_ROW_FIELD_AS(kind, ToolStationSpecRecord, f, U::kSpecArea)
#define END {0, nullptr, nullptr, nullptr, nullptr, WOX_ROW_READ(Short), K, 0, NC, 0, 0, 0, nullptr}

// id, item, -, setter name, setter, field (or what it reads as), empty, default, check, min, max,
// code, note (the text of an entry index above 1)
const UnitRow ToolStationRows::kNestConfig[] = {
    {1, "NECNICK", nullptr, "PriSetToolStationNickname", Set(&U::PriSetToolStationNickname), SPEC(nickname), E, 0, NC,
     0, 0, kMsg550B, nullptr},
    {2, "NECNAME", nullptr, "PriSetToolStationSpecName_NECNAME", Set(&U::PriSetToolStationSpecName_NECNAME),
     SPEC(specName), E, 0, CR, 1, 32, kMsg550C, nullptr},
    END,
};

const UnitRow ToolStationRows::kHeader[] = {
    {1, "NESTSN", nullptr, "PriSetSocketTotal", Set(&U::PriSetSocketTotal), SPEC(socketTotal), E, 0, CR, 1, 255, kMsg550F,
     nullptr},
    {2, "NESUNITID", nullptr, "PriSetUnitID", Set(&U::PriSetUnitID), SPEC(unitId), E, 0, CR, 0, 5, kMsg551A, nullptr},
    {3, "NESUSEMODULE", nullptr, "PriSetModuleType", Set(&U::PriSetModuleType), WOX_ROW_READ(Text), R, 0, CR, 0, 0,
     kMsg551C, nullptr},
    {4, "NESUSESTAGE", nullptr, "PriSetStageType", Set(&U::PriSetStageType), WOX_ROW_READ(Text), R, 0, CR, 0, 0, kMsg551D,
     nullptr},
    // The sizes are read as whole numbers into their double fields.
    {5, "NESLENTOP", nullptr, "PriSetSizeTop", Set(&U::PriSetSize), SPEC_AS(Long, sizeTop), D, 0, CR, -600, 600, kLine553E,
     nullptr},
    {6, "NESLENBTM", nullptr, "PriSetSizeBottom", Set(&U::PriSetSize), SPEC_AS(Long, sizeBottom), D, 0, CR, -600, 600, kLine553F,
     nullptr},
    {7, "NESWIDTHLEFT", nullptr, "PriSetSizeLeft", Set(&U::PriSetSize), SPEC_AS(Long, sizeLeft), D, 0, CR, -600, 600, kLine5540,
     nullptr},
    {8, "NESWIDTHRIGHT", nullptr, "PriSetSizeRight", Set(&U::PriSetSize), SPEC_AS(Long, sizeRight), D, 0, CR, -600, 600,
     kLine5541, nullptr},
    {9, "NESTDSCPOSX", nullptr, "PriSetTDSPosX", Set(&U::PriSetSize), SPEC(tdsX), R, 0, CR, -600.0, 600.0,
     kMsg5550, nullptr},
    {10, "NESTDSCPOSY", nullptr, "PriSetTDSPosY", Set(&U::PriSetSize), SPEC(tdsY), R, 0, CR, -600.0, 600.0,
     kMsg5551, nullptr},
    END,
};

const UnitRow ToolStationRows::kMark[] = {
    {1, "NESMKN", nullptr, "PriSetMarkNumber", Set(&U::PriSetEntryNumber), MARK(number), E, 0, CR, 1, 2, kMsg5520,
     kMarkTooBig},
    {2, "NESMKX", nullptr, "PriSetMarkPositionX", Set(&U::PriSetEntryNumber), MARK(x), E, 0, CR, -600.0, 600.0, kMsg5521,
     kMarkTooBig},
    {3, "NESMKY", nullptr, "PriSetMarkPositionY", Set(&U::PriSetEntryNumber), MARK(y), E, 0, CR, -600.0, 600.0, kMsg5522,
     kMarkTooBig},
    END,
};

const UnitRow ToolStationRows::kToolID[] = {
    {1, "NESNZIDN", nullptr, "PriSetToolIDNumber", Set(&U::PriSetEntryNumber), TOOLID(number), E, 0, CR, 1, 2, kMsg5525,
     kToolIDTooBig},
    {2, "NESNZIDX", nullptr, "PriSetToolIDPositionX", Set(&U::PriSetEntryNumber), TOOLID(x), E, 0, CR, -30.0, 30.0,
     kMsg5526, kToolIDTooBig},
    {3, "NESNZIDY", nullptr, "PriSetToolIDPositionY", Set(&U::PriSetEntryNumber), TOOLID(y), E, 0, CR, -30.0, 30.0,
     kMsg5527, kToolIDTooBig},
    {4, "NESATT", nullptr, "PriSetToolIDToolType", Set(&U::PriSetToolIDToolType), TOOLID(toolType), E, 0, CR, 0, 0,
     kMsg554B, kToolIDTooBig},
    END,
};

// The socket range ends at the station's socket total.
const UnitRow ToolStationRows::kSocketNumber = {
    1, "NESN", nullptr, "PriSetSocketNum", Set(&U::PriSetSocketNum), SOCKET(number), E, 0, CR, 1, 0, kMsg5512, nullptr};

const UnitRow ToolStationRows::kSocket[] = {
    {2, "NESX", nullptr, "PriSetSocketPosX", Set(&U::PriSetSocketValue), SOCKET(x), E, 0, CR, -600.0, 600.0, kMsg5513,
     nullptr},
    {3, "NESY", nullptr, "PriSetSocketPosY", Set(&U::PriSetSocketValue), SOCKET(y), E, 0, CR, -600.0, 600.0, kMsg5514,
     nullptr},
    {4, "NESH", nullptr, "PriSetSocketHeight", Set(&U::PriSetSocketValue), SOCKET(height), E, 0, CR, -100.0, 100.0,
     kMsg5515, nullptr},
    {5, "NESQ", nullptr, "PriSetSocketPosQ", Set(&U::PriSetSocketValue), SOCKET(q), E, 0, CR, 0.0, 359.99, kMsg5516,
     nullptr},
    {6, "NESST", nullptr, "PriSetSocketType", Set(&U::PriSetSocketType), SOCKET(socketType), R, 0, CR, 0, 0, kMsg554E,
     nullptr},
    {7, "NESATT", nullptr, "PriSetToolType", Set(&U::PriSetToolType), SOCKET(toolType), K, 0, CR, 0, 0, kMsg554D, nullptr},
    END,
};

#undef SPEC
#undef SPEC_AS
#undef MARK
#undef TOOLID
#undef SOCKET
#undef END

// --- The setter steps ------------------------------------------------------------------------

void* U::PriRowRecord(std::uint8_t area, std::int32_t record) const {
    ToolStationSpecRecord* spec = Spec();
    if (spec == nullptr) return nullptr;
    switch (area) {
        case kSpecArea: return spec;
        case kMarkArea: return &spec->m_rgstToolStationMark[record];
        case kToolIDArea: return &spec->m_rgstToolStationToolID[record];
        default: return Socket(record);
    }
}

int U::PriSetNumber(const UnitRow& row, const void* area, std::int32_t record, const char* text, int count,
                    const char* const* args, ErrStatus* status, double* value) {
    return PriSetNumberStep(row, area, static_cast<std::uint32_t>(record), text, count, args, status, value);
}

int U::PriSetText(const UnitRow& row, const char* const* list, const void* area, std::int32_t record,
                  const char* text, char* field, int count, const char* const* args, ErrStatus* status,
                  bool* passed) {
    const int answer =
        PriSetTextStep(row, list, area, static_cast<std::uint32_t>(record), text, field, count, args, status);
    if (answer == kStore && passed != nullptr) *passed = true;
    return answer != 0 ? 1 : 0;
}

bool U::PriEntryOk(const char* func, std::int32_t record, const char* tooBig, ErrStatus* status) const {
    if (record >= 0 && record < kStationEntries) return true;
    SetErrorWithText(func, __LINE__, kUnitCode, tooBig, status);
    status->SubErrCode = 0;
    return false;
}

ToolStationSocketRecord* U::Socket(std::int32_t record) const {
    ToolStationSocketRecord* sockets = m_pSockets[m_sPos];
    if (sockets == nullptr || record < 0 || record >= m_pSpec[m_sPos]->socketTotal) return nullptr;
    return &sockets[record];
}

// --- Station record --------------------------------------------------------------------------

int U::PriSetToolStationNickname(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    if (Spec() == nullptr || IsEmptyText(read.text)) {
        SetError(row.func, __LINE__, kUnitCode, Spec() == nullptr ? 1 : 2, status);
        return 0;
    }
    CopyText(Spec()->nickname, kStationNameSize, read.text);
    return 1;
}

int U::PriSetToolStationSpecName_NECNAME(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    return PriSetText(row, nullptr, Spec(), read.record, read.text, Spec() != nullptr ? Spec()->specName : nullptr, 0,
                      nullptr, status);
}

int U::PriSetSocketTotal(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    ToolStationSpecRecord* spec = Spec();
    // An empty total names the station type; a total out of range is shown itself.
    const char* args[] = {IsEmptyText(read.text) && spec != nullptr ? spec->specName : read.text};
    double value = 0;
    const int answer = PriSetNumber(row, spec, read.record, read.text, 1, args, status, &value);
    if (answer == kStore) spec->socketTotal = TruncToShort(value);
    return answer != 0 ? 1 : 0;
}

int U::PriSetUnitID(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    ToolStationSpecRecord* spec = Spec();
    const char* args[] = {spec != nullptr ? spec->specName : "", read.text};
    return PriSetText(row, nullptr, spec, read.record, read.text, spec != nullptr ? spec->unitId : nullptr, 2, args,
                      status);
}

int U::PriSetModuleType(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    ToolStationSpecRecord* spec = Spec();
    const char* args[] = {spec != nullptr ? spec->specName : "", read.text};
    bool passed = false;
    const int answer = PriSetText(row, kModuleTypes, spec, read.record, read.text, nullptr, 2, args, status, &passed);
    if (passed) spec->moduleType = 1;
    return answer;
}

int U::PriSetStageType(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    ToolStationSpecRecord* spec = Spec();
    const char* args[] = {spec != nullptr ? spec->specName : "", read.text};
    bool passed = false;
    const int answer = PriSetText(row, kStageTypes, spec, read.record, read.text, nullptr, 2, args, status, &passed);
    if (passed) spec->stageType = 1;
    return answer;
}

// The sizes and the calibration-unit position, by item: a stored value sets the size-set flag.
int U::PriSetSize(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    ToolStationSpecRecord* spec = Spec();
    const char* args[] = {spec != nullptr ? spec->specName : "", read.text};
    double value = 0;
    const int answer = PriSetNumber(row, spec, 0, read.text, 2, args, status, &value);
    if (answer == kStore) {
        *static_cast<double*>(PriField(row, 0)) = value;
        spec->sizeSet = 1;
    }
    return answer != 0 ? 1 : 0;
}

// --- Marks and nozzle-ID entries -------------------------------------------------------------

// One numeric item of a mark or nozzle-ID entry, with the station type name and the
// value as arguments.
int U::PriSetEntryNumber(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    ToolStationSpecRecord* spec = Spec();
    if (spec != nullptr && !PriEntryOk(row.func, read.record, row.note, status)) return 0;
    const char* args[] = {spec != nullptr ? spec->specName : "", read.text};
    double value = 0;
    const int answer = PriSetNumber(row, spec, read.record, read.text, 2, args, status, &value);
    if (answer == kStore) PriStoreValue(row, read.record, value);
    return answer != 0 ? 1 : 0;
}

int U::PriSetToolIDToolType(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    ToolStationSpecRecord* spec = Spec();
    if (spec != nullptr && !PriEntryOk(row.func, read.record, row.note, status)) return 0;
    const char* args[] = {spec != nullptr ? spec->specName : "", read.text};
    return PriSetText(row, kToolTypes, spec, read.record, read.text,
                      spec != nullptr ? spec->m_rgstToolStationToolID[read.record].toolType : nullptr, 2, args,
                      status);
}

// --- Sockets ---------------------------------------------------------------------------------

int U::PriSetSocketNum(const UnitRow& item, const ItemRead& read, ErrStatus* status) {
    ToolStationSpecRecord* spec = Spec();
    const std::int16_t total = spec != nullptr ? spec->socketTotal : 0;
    UnitRow row = item;
    row.max = total;
    const char* args[] = {spec != nullptr ? spec->nickname : "", read.text};
    const void* area = spec != nullptr ? m_pSockets[m_sPos] : nullptr;
    double value = 0;
    const int answer = PriSetNumber(row, area, read.record, read.text, 2, args, status, &value);
    // The number addresses its socket; one outside the station's sockets (range checks switched
    // off) addresses none.
    const auto number = TruncToShort(value);
    if (answer == kStore && number >= 1 && number <= total) {
        m_lSocket = number - 1;
        m_pSockets[m_sPos][m_lSocket].number = number;
        std::snprintf(m_szSocketKey, sizeof m_szSocketKey, "NES%02d", number);
    }
    return answer != 0 ? 1 : 0;
}

// One numeric item of a socket, with the nickname, the socket key and the value as arguments.
int U::PriSetSocketValue(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    ToolStationSocketRecord* socket = Spec() != nullptr ? Socket(read.record) : nullptr;
    const char* args[] = {Spec() != nullptr ? Spec()->nickname : "", m_szSocketKey, read.text};
    double value = 0;
    const int answer = PriSetNumber(row, socket, read.record, read.text, 3, args, status, &value);
    if (answer == kStore) PriStoreValue(row, read.record, value);
    return answer != 0 ? 1 : 0;
}

int U::PriSetSocketType(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    ToolStationSocketRecord* socket = Spec() != nullptr ? Socket(read.record) : nullptr;
    const char* args[] = {Spec() != nullptr ? Spec()->nickname : "", m_szSocketKey, read.text};
    return PriSetText(row, kSocketTypes, socket, read.record, read.text,
                      socket != nullptr ? socket->socketType : nullptr, 3, args, status);
}

int U::PriSetToolType(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    ToolStationSocketRecord* socket = Spec() != nullptr ? Socket(read.record) : nullptr;
    const char* args[] = {Spec() != nullptr ? Spec()->nickname : "", m_szSocketKey, read.text};
    return PriSetText(row, kToolTypes, socket, read.record, read.text, socket != nullptr ? socket->toolType : nullptr,
                      3, args, status);
}
