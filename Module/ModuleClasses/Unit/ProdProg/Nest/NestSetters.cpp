// The item tables and setters of the nests: each setter checks its value by its row, reports a
// finding ("Not Exist Essential Data" or "Value Range Error") and goes on; only a missing record
// answers 0.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Nest/CUnitCoreNestData.h"

#include "platform/NumericHelpers.h"
#include "platform/Trace.h"
#include "platform/TextCopy.h"

#include <cstdio>
#include <strings.h>

namespace {

using U = CUnitCoreNestData;

constexpr const char* kToolTypes[] = {"VK", "VY", "VYJ", nullptr};
constexpr const char* kSocketTypes[] = {"Standard", "Chuck", "Standard/Chuck", "Claw", nullptr};

// A code of the job and the number it stands for.
struct CodeNumber {
    const char* code;
    std::int16_t number;
};

// The use-head codes and their head types.
constexpr CodeNumber kUseHeads[] = {
    {"QOTA/QIRA", 1}, {"QOTA", 2},  {"QUNA", 13},      {"QEMA", 3},  {"QOLA", 11}, {"QOLU", 18}, {"QIDA", 4},
    {"QIDU", 16},     {"QOVU", 27}, {"QARA", 6},       {"QENA", 5},  {"QEBA", 8},  {"QEBU", 17}, {"QANA", 10},
    {"QANU", 19},     {"QOSA", 101}, {"QIDA/QEBA", 4}, {"QERA", 20}, {"QERU", 25}, {"QIDU/QEBU", 16},
    {"QILA", 12},     {"QUBA", 21}, {"QAGA", 15},      {"QOVA", 102}, {"QEPA", 26}, {nullptr, 0},
};
constexpr CodeNumber kModules[] = {{"JAV/JEK", 3}, {"JAV", 2}, {"JEK", 1}, {nullptr, 0}};
constexpr CodeNumber kStages[] = {{"Feeder/Tray", 3}, {"Feeder", 2}, {"Tray", 1}, {nullptr, 0}};

// The texts of an entry index beyond its table.
constexpr const char* kMarkTooBig = "m_rgstNestMark TooBig Index";
constexpr const char* kNozzleIDTooBig = "m_rgstNestNozzleID TooBig Idx";

constexpr OnEmpty E = OnEmpty::Essential;
constexpr OnEmpty K = OnEmpty::Keep;
constexpr OnEmpty D = OnEmpty::Default;  // 0 stored
constexpr OnEmpty R = OnEmpty::Range;
constexpr Check NC = Check::None;
constexpr Check CR = Check::Range;


// A socket type whose claw sizes are checked.
bool HasClaw(const char* socketType) {
    return strcasecmp(socketType, "Chuck") == 0 || strcasecmp(socketType, "Standard/Chuck") == 0 ||
           strcasecmp(socketType, "Claw") == 0;
}

}  // namespace

#define NEST(f) WOX_ROW_FIELD(NestRecord, f, U::kNestArea)
#define MARK(f) WOX_ROW_FIELD(NestMark, f, U::kMarkArea)
#define NZLID(f) WOX_ROW_FIELD(NestNozzleID, f, U::kNozzleIDArea)
#define SOCKET(f) WOX_ROW_FIELD(NestSocketRecord, f, U::kSocketArea)
#define END {0, nullptr, nullptr, nullptr, nullptr, WOX_ROW_READ(Short), K, 0, NC, 0, 0, 0, nullptr}

// id, item, -, setter name, setter, field, empty, default, check, min, max, code, note (the list
// of a coded item, the text of an entry index too big, the trace of an empty item)
const UnitRow NestRows::kNestConfig[] = {
    {1, "NECNICK", nullptr, "PriSetNestNickname", Set(&U::PriSetNestNickname), NEST(NestNickname), E, 0, NC, 0, 0,
     kMsg550B, nullptr},
    {2, "NECNAME", nullptr, "PriSetNestSpecName_NECNAME", Set(&U::PriSetNestSpecName_NECNAME), NEST(NestSpecName), E,
     0, CR, 1, 32, kMsg550C, nullptr},
    END,
};

const UnitRow NestRows::kHeader[] = {
    {1, "NESTSN", nullptr, "PriSetSocketTotal", Set(&U::PriSetSocketTotal), NEST(SocketTotal), E, 0, CR, 1, 255,
     kMsg550F, nullptr, When(&U::PriSkipsAbsent)},
    {2, "NESUNITID", nullptr, "PriSetUnitID", Set(&U::PriSetUnitID), NEST(UnitID), E, 0, CR, 0, 5, kMsg551A, nullptr,
     When(&U::PriSkipsAbsent)},
    {3, "NESUSEHEAD", nullptr, "PriSetHeadType", Set(&U::PriSetCode), NEST(HeadType), R, 0, CR, 0, 0, kMsg551B,
     reinterpret_cast<const char*>(kUseHeads), When(&U::PriSkipsAbsent)},
    {4, "NESUSEMODULE", nullptr, "PriSetModuleType", Set(&U::PriSetCode), NEST(ModuleType), R, 0, CR, 0, 0, kMsg551C,
     reinterpret_cast<const char*>(kModules), When(&U::PriSkipsAbsent)},
    {5, "NESUSESTAGE", nullptr, "PriSetStageType", Set(&U::PriSetCode), NEST(StageType), R, 0, CR, 0, 0, kMsg551D,
     reinterpret_cast<const char*>(kStages), When(&U::PriSkipsAbsent)},
    {6, "NESCLNPOSX", nullptr, "PriSetNzlClnBrushPosX", Set(&U::PriSetNzlClnBrushPos), NEST(NzlClnBrushPosX), K, 0,
     NC, 0, 0, 0, "NzlClnBrushPosX DataNone", When(&U::PriSkipsAbsent)},
    {7, "NESCLNPOSY", nullptr, "PriSetNzlClnBrushPosY", Set(&U::PriSetNzlClnBrushPos), NEST(NzlClnBrushPosY), K, 0,
     NC, 0, 0, 0, "NzlClnBrushPosY DataNone", When(&U::PriSkipsAbsent)},
    END,
};

const UnitRow NestRows::kMark[] = {
    {1, "NESMKN", nullptr, "PriSetMarkNumber", Set(&U::PriSetEntryNumber), MARK(MarkNumber), E, 0, CR, 1, 2, kMsg5520,
     kMarkTooBig},
    {2, "NESMKX", nullptr, "PriSetMarkPositionX", Set(&U::PriSetEntryNumber), MARK(MarkPositionX), E, 0, CR, -600.0,
     600.0, kMsg5521, kMarkTooBig},
    {3, "NESMKY", nullptr, "PriSetMarkPositionY", Set(&U::PriSetEntryNumber), MARK(MarkPositionY), E, 0, CR, -600.0,
     600.0, kMsg5522, kMarkTooBig},
    END,
};

const UnitRow NestRows::kNozzleID[] = {
    {1, "NESNZIDN", nullptr, "PriSetNzlIDNumber", Set(&U::PriSetEntryNumber), NZLID(NzlIDNumber), E, 0, CR, 1, 4,
     kMsg5525, kNozzleIDTooBig},
    {2, "NESNZIDX", nullptr, "PriSetNzlIDPositionX", Set(&U::PriSetEntryNumber), NZLID(NzlIDPositionX), E, 0, CR,
     -30.0, 30.0, kMsg5526, kNozzleIDTooBig},
    {3, "NESNZIDY", nullptr, "PriSetNzlIDPositionY", Set(&U::PriSetEntryNumber), NZLID(NzlIDPositionY), E, 0, CR,
     -30.0, 30.0, kMsg5527, kNozzleIDTooBig},
    {4, "NESATT", nullptr, "PriSetNozzleIDToolType", Set(&U::PriSetNozzleIDToolType), NZLID(NozzleIDToolType), K, 0,
     CR, 0, 0, kMsg554A, kNozzleIDTooBig},
    END,
};

// The socket range ends at the nest's socket total.
const UnitRow NestRows::kSocketNumber = {
    1, "NESN", nullptr, "PriSetSocketNum", Set(&U::PriSetSocketNum), SOCKET(SocketNum), E, 0, CR, 1, 0, kMsg5512,
    nullptr, nullptr, true};

const UnitRow NestRows::kSocket[] = {
    {2, "NESX", nullptr, "PriSetSocketPosX", Set(&U::PriSetSocketValue), SOCKET(SocketPosX), E, 0, CR, -600.0, 600.0,
     kMsg5513, nullptr},
    {3, "NESY", nullptr, "PriSetSocketPosY", Set(&U::PriSetSocketValue), SOCKET(SocketPosY), E, 0, CR, -600.0, 600.0,
     kMsg5514, nullptr},
    {4, "NESH", nullptr, "PriSetSocketHeight", Set(&U::PriSetSocketValue), SOCKET(SocketHeight), E, 0, CR, -100.0,
     100.0, kMsg5515, nullptr},
    {5, "NESQ", nullptr, "PriSetSocketPosQ", Set(&U::PriSetSocketValue), SOCKET(SocketPosQ), E, 0, CR, 0.0, 359.99,
     kMsg5516, nullptr},
    {6, "NESST", nullptr, "PriSetSocketType", Set(&U::PriSetSocketText), SOCKET(SocketType), K, 0, CR, 0, 0, kMsg552C,
     reinterpret_cast<const char*>(kSocketTypes)},
    {7, "NESATT", nullptr, "PriSetSocketToolType", Set(&U::PriSetSocketText), SOCKET(SocketToolType), K, 0, CR, 0, 0,
     kMsg554C, reinterpret_cast<const char*>(kToolTypes)},
    {8, "NESCLXMA", nullptr, "PriSetClawMaxX", Set(&U::PriSetClawMax), SOCKET(ClawMaxX), D, 0, CR, 0.0, 200.0, kMsg552D,
     nullptr},
    {9, "NESCLYMA", nullptr, "PriSetClawMaxY", Set(&U::PriSetClawMax), SOCKET(ClawMaxY), D, 0, CR, 0.0, 200.0, kMsg552E,
     nullptr},
    END,
};

const UnitRow NestRows::kNozzle = {
    1, "NCFNAME", nullptr, "PriSetNzlNickname", Set(&U::PriSetNzlNickname), SOCKET(NzlNickname), K, 0, CR, 0, 15,
    kMsg552F, nullptr};

#undef NEST
#undef MARK
#undef NZLID
#undef SOCKET
#undef END

// --- The setter steps ------------------------------------------------------------------------

void* U::PriRowRecord(std::uint8_t area, std::int32_t record) const {
    NestRecord* nest = Nest();
    if (nest == nullptr) return nullptr;
    switch (area) {
        case kNestArea: return nest;
        case kMarkArea: return record >= 0 && record < kNestMarks ? &nest->m_rgstNestMark[record] : nullptr;
        case kNozzleIDArea: return record >= 0 && record < kNestNozzleIDs ? &nest->m_rgstNestNozzleID[record] : nullptr;
        default: return Socket(record);
    }
}

// An essential item's report keeps the SubErrCode of the status.
int U::PriSetNumber(const UnitRow& row, const void* area, const char* text, int count, const char* const* args,
                    ErrStatus* status, double* value, bool checked) {
    return PriSetNumberStep(row, area, status->SubErrCode, text, count, args, status, value, checked);
}

int U::PriSetText(const UnitRow& row, const char* const* list, const void* area, const char* text, char* field,
                  int count, const char* const* args, ErrStatus* status) {
    return PriSetTextStep(row, list, area, status->SubErrCode, text, field, count, args, status);
}

NestSocketRecord* U::Socket(std::int32_t record) const {
    NestSocketRecord* sockets = m_pSockets[m_sPos];
    if (sockets == nullptr || record < 0 || record >= m_pNest[m_sPos]->SocketTotal) return nullptr;
    return &sockets[record];
}

bool U::PriSkipsAbsent(const UnitRow&, const ItemRead& read) const { return !read.present && m_sPos >= 2; }

// --- Nest record -----------------------------------------------------------------------------

int U::PriSetNestNickname(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    if (Nest() == nullptr || IsEmptyText(read.text)) {
        SetError(row.func, __LINE__, kUnitCode, 1, status);
        return 0;
    }
    CopyText(Nest()->NestNickname, kNestNameSize, read.text);
    return 1;
}

int U::PriSetNestSpecName_NECNAME(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    return PriSetText(row, nullptr, Nest(), read.text, Nest() != nullptr ? Nest()->NestSpecName : nullptr, 0, nullptr,
                      status) != 0
               ? 1
               : 0;
}

int U::PriSetSocketTotal(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    NestRecord* nest = Nest();
    const char* args[] = {nest != nullptr ? nest->NestSpecName : ""};
    double value = 0;
    const int answer = PriSetNumber(row, nest, read.text, 1, args, status, &value);
    if (answer == kStore) nest->SocketTotal = TruncToShort(value);
    return answer != 0 ? 1 : 0;
}

int U::PriSetUnitID(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    NestRecord* nest = Nest();
    const char* args[] = {nest != nullptr ? nest->NestSpecName : "", read.text};
    return PriSetText(row, nullptr, nest, read.text, nest != nullptr ? nest->UnitID : nullptr, 2, args, status) != 0
               ? 1
               : 0;
}

// A code of the row's list (any case) stores its number; any other text, the empty one too, is
// out of range and stores nothing.
int U::PriSetCode(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    NestRecord* nest = Nest();
    if (nest == nullptr) {
        SetError(row.func, __LINE__, kUnitCode, 1, status);
        return 0;
    }
    const char* text = read.text != nullptr ? read.text : "";
    for (const auto* c = reinterpret_cast<const CodeNumber*>(row.note); c->code != nullptr; ++c) {
        if (strcasecmp(text, c->code) != 0) continue;
        PriStoreValue(row, 0, c->number);
        return 1;
    }
    const char* args[] = {nest->NestSpecName, text};
    return ReportValueRangeError(row.func, __LINE__, row.code, 2, args, status);
}

int U::PriSetNzlClnBrushPos(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    if (Nest() == nullptr) {
        SetError(row.func, __LINE__, kUnitCode, 1, status);
        return 0;
    }
    if (IsEmptyText(read.text)) {
        TracePrintf("%s %d", row.note, m_sPos);
        return 1;
    }
    PriStoreValue(row, 0, PriNumber(row, read.text));
    return 1;
}

// --- Marks and nozzle-ID entries -------------------------------------------------------------

// One item of a mark or nozzle-ID entry, with the type name and the value as arguments.
int U::PriSetEntryNumber(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    NestRecord* nest = Nest();
    if (nest != nullptr && PriRowRecord(row.area, read.record) == nullptr) {
        SetErrorWithText(row.func, __LINE__, kUnitCode, row.note, status);
        status->SubErrCode = 0;
        return 0;
    }
    const char* args[] = {nest != nullptr ? nest->NestSpecName : "", read.text};
    double value = 0;
    const int answer = PriSetNumber(row, nest, read.text, 2, args, status, &value);
    if (answer == kStore) PriStoreValue(row, read.record, value);
    return answer != 0 ? 1 : 0;
}

int U::PriSetNozzleIDToolType(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    NestRecord* nest = Nest();
    void* entry = PriRowRecord(row.area, read.record);
    if (nest != nullptr && entry == nullptr) {
        SetErrorWithText(row.func, __LINE__, kUnitCode, row.note, status);
        status->SubErrCode = 0;
        return 0;
    }
    const char* args[] = {nest != nullptr ? nest->NestSpecName : "", read.text};
    return PriSetText(row, kToolTypes, nest, read.text,
                      entry != nullptr ? static_cast<NestNozzleID*>(entry)->NozzleIDToolType : nullptr, 2, args,
                      status) != 0
               ? 1
               : 0;
}

// --- Sockets ---------------------------------------------------------------------------------

// The number addresses the socket that the record's other items go to; a number outside the
// nest's sockets is reported and addresses none, also with the range checks switched off.
int U::PriSetSocketNum(const UnitRow& item, const ItemRead& read, ErrStatus* status) {
    NestRecord* nest = Nest();
    const std::int16_t total = nest != nullptr ? nest->SocketTotal : 0;
    UnitRow row = item;
    row.max = total;
    const char* args[] = {nest != nullptr ? nest->NestNickname : "", read.text};
    const void* area = nest != nullptr ? m_pSockets[m_sPos] : nullptr;
    double value = 0;
    const int answer = PriSetNumber(row, area, read.text, 2, args, status, &value);
    const auto number = TruncToInt(value);
    if (answer != kStore) return answer != 0 ? 1 : 0;
    if (number < 1 || number > total) {
        // Only with the range checks switched off: still no socket to store at.
        Trace("PriSetSocketNum NoSocket");
        return 1;
    }
    m_lSocket = number - 1;
    m_pSockets[m_sPos][m_lSocket].SocketNum = static_cast<std::int16_t>(number);
    CopyText(m_szSocketNum, read.text);
    return 1;
}

// One numeric item of a socket, with the nickname, the socket number and the value as arguments.
int U::PriSetSocketValue(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    NestSocketRecord* socket = Nest() != nullptr ? Socket(read.record) : nullptr;
    const char* args[] = {Nest() != nullptr ? Nest()->NestNickname : "", m_szSocketNum, read.text};
    double value = 0;
    const int answer = PriSetNumber(row, socket, read.text, 3, args, status, &value);
    if (answer == kStore) PriStoreValue(row, read.record, value);
    return answer != 0 ? 1 : 0;
}

int U::PriSetSocketText(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    NestSocketRecord* socket = Nest() != nullptr ? Socket(read.record) : nullptr;
    const char* args[] = {Nest() != nullptr ? Nest()->NestNickname : "", m_szSocketNum, read.text};
    char* field = socket != nullptr ? static_cast<char*>(PriField(row, read.record)) : nullptr;
    return PriSetText(row, reinterpret_cast<const char* const*>(row.note), socket, read.text, field, 3, args,
                      status) != 0
               ? 1
               : 0;
}

// The claw sizes are checked only on the socket types that hold a claw; others store them as read.
int U::PriSetClawMax(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    NestSocketRecord* socket = Nest() != nullptr ? Socket(read.record) : nullptr;
    const char* args[] = {Nest() != nullptr ? Nest()->NestNickname : "", m_szSocketNum, read.text};
    double value = 0;
    const bool checked = socket != nullptr && HasClaw(socket->SocketType);
    const int answer = PriSetNumber(row, socket, read.text, 3, args, status, &value, checked);
    if (answer == kStore) PriStoreValue(row, read.record, value);
    return answer != 0 ? 1 : 0;
}

int U::PriSetNzlNickname(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    NestSocketRecord* socket = Nest() != nullptr ? Socket(read.record) : nullptr;
    const char* args[] = {read.text};
    return PriSetText(row, nullptr, socket, read.text, socket != nullptr ? socket->NzlNickname : nullptr, 1, args,
                      status) != 0
               ? 1
               : 0;
}
