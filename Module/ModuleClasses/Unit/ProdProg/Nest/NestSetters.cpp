// The item tables and setters of the nests: each setter checks its value by its row, reports a
// finding ("Not Exist Essential Data" or "Value Range Error") and goes on; only a missing record
// answers 0.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Nest/CUnitCoreNestData.h"
#include "ModuleClasses/Unit/ProdProg/Shared/StationRows.h"
#include "ModuleClasses/Unit/ProdProg/Shared/StationUnit.h"

#include "platform/NumericHelpers.h"
#include "platform/Trace.h"
#include "platform/TextCopy.h"

#include <cstdio>
#include <strings.h>

namespace {

using U = CUnitCoreNestData;

constexpr const char* kToolTypes[] = {"VK", "VY", "VYJ", nullptr};
constexpr const char* kSocketTypes[] = {"Standard", "Chuck", "Standard/Chuck", "Claw", nullptr};

// The use-head codes and their head types, the module and stage codes and their numbers: a code
// of the list (any case) stores its number; any other text, the empty one too, is out of range
// and stores nothing, also while range checks are off.
constexpr const char* kUseHeads[] = {"QOTA/QIRA", "QOTA", "QUNA", "QEMA", "QOLA", "QOLU", "QIDA", "QIDU", "QOVU",
                                     "QARA",      "QENA", "QEBA", "QEBU", "QANA", "QANU", "QOSA", "QIDA/QEBA",
                                     "QERA",      "QERU", "QIDU/QEBU", "QILA", "QUBA", "QAGA", "QOVA", "QEPA",
                                     nullptr};
constexpr std::int32_t kUseHeadTypes[] = {1,  2,  13, 3,  11, 18, 4,  16, 27, 6,  5,   8,  17,
                                          10, 19, 101, 4, 20, 25, 16, 12, 21, 15, 102, 26};
constexpr const char* kModules[] = {"JAV/JEK", "JAV", "JEK", nullptr};
constexpr std::int32_t kModuleNumbers[] = {3, 2, 1};
constexpr const char* kStages[] = {"Feeder/Tray", "Feeder", "Tray", nullptr};
constexpr std::int32_t kStageNumbers[] = {3, 2, 1};

// The texts of an entry index beyond its table.
constexpr const char* kMarkTooBig = "m_rgstNestMark TooBig Index";
constexpr const char* kNozzleIDTooBig = "m_rgstNestNozzleID TooBig Idx";

using namespace stationrows;


// A socket type whose claw sizes are checked.
bool HasClaw(const char* socketType) {
    return strcasecmp(socketType, "Chuck") == 0 || strcasecmp(socketType, "Standard/Chuck") == 0 ||
           strcasecmp(socketType, "Claw") == 0;
}

}  // namespace

#define NEST(f) WOX_ROW_FIELD(NestRecord, f, U::kTypeArea)
#define MARK(f) WOX_ROW_FIELD(NestMark, f, U::kMarkArea)
#define NZLID(f) WOX_ROW_FIELD(NestNozzleID, f, U::kNozzleIDArea)
#define SOCKET(f) WOX_ROW_FIELD(NestSocketRecord, f, U::kSocketArea)
#define END {0, nullptr, nullptr, nullptr, nullptr, WOX_ROW_READ(Short), K, 0, NC, 0, 0, 0, nullptr}
// The columns after `note` of a row of the HEADER, passed over where absent, with its arguments
// and list of codes.
#define HEADER(args, list, values) \
    (When(&U::PriSkipsAbsent), false, 0, nullptr, args, false, WholeRead::Cut, 0, nullptr, list, values)
// The columns after `note` of a mark or nozzle-ID row: the list, the text of an entry index too big.
#define ENTRY(list, tooBig) \
    (WOX_ROW_PLAIN, A, false, WholeRead::Cut, 0, nullptr, list, nullptr, false, 0, false, false, tooBig)
// The columns after `note` of a socket row with its list.
#define SOCKET_ITEM(list) (WOX_ROW_PLAIN, A, false, WholeRead::Cut, 0, nullptr, list)

// id, item, -, setter name, setter, field, empty, default, check, min, max, code, note (the trace
// of an empty item), then the columns of the shared setter
const UnitRow NestRows::kNestConfig[] = {
    {1, "NECNICK", nullptr, "PriSetNestNickname", Set(&U::PriSetNestNickname), NEST(NestNickname), E, 0, NC, 0, 0,
     kMsg550B, nullptr},
    WOX_STATION_TYPE_ROW(NEST, NestSpecName, "PriSetNestSpecName_NECNAME", (WOX_ROW_PLAIN, Args::None)),
    END,
};

const UnitRow NestRows::kHeader[] = {
    WOX_STATION_HEADER_ROWS(NEST, SocketTotal, UnitID, &U::PriSetItem, HEADER(Args::Name, nullptr, nullptr),
                            HEADER(A, nullptr, nullptr)),
    {3, "NESUSEHEAD", nullptr, "PriSetHeadType", &U::PriSetItem, NEST(HeadType), R, 0, X, 0, 0, kMsg551B, nullptr,
     WOX_STATION_COLUMNS(HEADER(A, kUseHeads, kUseHeadTypes))},
    WOX_STATION_USE_ROWS(NEST, ModuleType, StageType, X, HEADER(A, kModules, kModuleNumbers),
                         HEADER(A, kStages, kStageNumbers)),
    {6, "NESCLNPOSX", nullptr, "PriSetNzlClnBrushPosX", Set(&U::PriSetNzlClnBrushPos), NEST(NzlClnBrushPosX), K, 0,
     NC, 0, 0, 0, "NzlClnBrushPosX DataNone", When(&U::PriSkipsAbsent)},
    {7, "NESCLNPOSY", nullptr, "PriSetNzlClnBrushPosY", Set(&U::PriSetNzlClnBrushPos), NEST(NzlClnBrushPosY), K, 0,
     NC, 0, 0, 0, "NzlClnBrushPosY DataNone", When(&U::PriSkipsAbsent)},
    END,
};

const UnitRow NestRows::kMark[] = {
    WOX_STATION_MARK_ROWS(MARK, ENTRY(nullptr, kMarkTooBig)),
    END,
};

const UnitRow NestRows::kNozzleID[] = {
    WOX_STATION_NOZZLE_ID_ROWS(NZLID, "NzlID", 4, ENTRY(nullptr, kNozzleIDTooBig)),
    {4, "NESATT", nullptr, "PriSetNozzleIDToolType", &U::PriSetItem, NZLID(toolType), K, 0, CR, 0, 0, kMsg554A,
     nullptr, WOX_STATION_COLUMNS(ENTRY(kToolTypes, kNozzleIDTooBig))},
    END,
};

// The socket range ends at the nest's socket total.
const UnitRow NestRows::kSocketNumber = {
    1, "NESN", nullptr, "PriSetSocketNum", Set(&U::PriSetSocketNum), SOCKET(SocketNum), E, 0, CR, 1, 0, kMsg5512,
    nullptr, nullptr, true};

const UnitRow NestRows::kSocket[] = {
    WOX_STATION_SOCKET_ROWS(SOCKET, SocketPosX, SocketPosY, SocketHeight, SocketPosQ, SOCKET_ITEM(nullptr)),
    {6, "NESST", nullptr, "PriSetSocketType", &U::PriSetItem, SOCKET(SocketType), K, 0, CR, 0, 0, kMsg552C, nullptr,
     WOX_STATION_COLUMNS(SOCKET_ITEM(kSocketTypes))},
    {7, "NESATT", nullptr, "PriSetSocketToolType", &U::PriSetItem, SOCKET(SocketToolType), K, 0, CR, 0, 0, kMsg554C,
     nullptr, WOX_STATION_COLUMNS(SOCKET_ITEM(kToolTypes))},
    {8, "NESCLXMA", nullptr, "PriSetClawMaxX", Set(&U::PriSetClawMax), SOCKET(ClawMaxX), D, 0, CR, 0.0, 200.0, kMsg552D,
     nullptr},
    {9, "NESCLYMA", nullptr, "PriSetClawMaxY", Set(&U::PriSetClawMax), SOCKET(ClawMaxY), D, 0, CR, 0.0, 200.0, kMsg552E,
     nullptr},
    END,
};

const UnitRow NestRows::kNozzle = {
    1, "NCFNAME", nullptr, "PriSetNzlNickname", &U::PriSetItem, SOCKET(NzlNickname), K, 0, CR, 0, 15, kMsg552F,
    nullptr};

#undef NEST
#undef MARK
#undef NZLID
#undef SOCKET
#undef END
#undef HEADER
#undef ENTRY
#undef SOCKET_ITEM

// --- The setter steps ------------------------------------------------------------------------

void* U::PriRowRecord(std::uint8_t area, std::int32_t record) const {
    return StationRowRecord(Nest(), &NestRecord::m_rgstNestMark, &NestRecord::m_rgstNestNozzleID, area, record,
                            [this](std::int32_t socket) { return Socket(socket); });
}

// An essential item's report keeps the SubErrCode of the status.
int U::PriSetNumber(const UnitRow& row, const void* area, const char* text, int count, const char* const* args,
                    ErrStatus* status, double* value, bool checked) {
    return PriSetNumberStep(row, area, status->SubErrCode, text, count, args, status, value, checked);
}

const char* U::PriRecordName(const UnitRow& row, std::int32_t) const {
    return row.area == kSocketArea ? Nest()->NestNickname : Nest()->NestSpecName;
}

int U::PriRecordArgs(const UnitRow& row, std::int32_t, const char* text, const char* (&args)[kMaxArgs]) const {
    return StationRecordArgs(row, Nest()->NestSpecName, Nest()->NestNickname, m_szSocketNum, text, args);
}

NestSocketRecord* U::Socket(std::int32_t record) const {
    NestSocketRecord* sockets = m_pSockets[m_sPos];
    if (sockets == nullptr || record < 0 || record >= m_pNest[m_sPos]->SocketTotal) return nullptr;
    return &sockets[record];
}

bool U::PriSkipsAbsent(const UnitRow&, const ItemRead& read) const { return !read.present && m_sPos >= 2; }

// --- Nest record -----------------------------------------------------------------------------

// An empty nickname ends the load as a missing record, with no report.
int U::PriSetNestNickname(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    if (Nest() == nullptr || IsEmptyText(read.text)) {
        SetError(row.func, __LINE__, kUnitCode, 1, status);
        return 0;
    }
    CopyText(Nest()->NestNickname, kNestNameSize, read.text);
    return 1;
}

// Unchecked; an empty position is kept and traced with the nest position.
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
