// The item tables and setters of the tool-station data: each setter checks its value
// by its row, reports a finding ("Not Exist Essential Data" or "Value Range Error") and goes on;
// only a missing record area answers 0.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Shared/StationRows.h"
#include "ModuleClasses/Unit/ProdProg/Shared/StationUnit.h"
#include "ModuleClasses/Unit/ProdProg/ToolStation/CUnitCoreToolStationData.h"
#include "platform/NumericHelpers.h"
#include "platform/TextCopy.h"

#include <cstdio>

namespace {

using U = CUnitCoreToolStationSpecData;

constexpr const char* kToolTypes[] = {"VYJ/VY", "Picker", nullptr};
constexpr const char* kSocketTypes[] = {"Tool", "Picker", nullptr};
// The one module and stage code a station serves: 1 stored for it, and for any text while range
// checks are off.
constexpr const char* kModuleTypes[] = {"JAV/JEK", nullptr};
constexpr const char* kStageTypes[] = {"Feeder/Tray", nullptr};
constexpr std::int32_t kServed[] = {1};

// The texts of an entry index above 1.
constexpr const char* kMarkTooBig = "m_rgstToolStationMark TooBig Index";
constexpr const char* kToolIDTooBig = "m_rgstToolStationToolID TooBig Idx";

using namespace stationrows;

}  // namespace

#define SPEC(f) WOX_ROW_FIELD(ToolStationSpecRecord, f, U::kTypeArea)
#define MARK(f) WOX_ROW_FIELD(ToolStationMark, f, U::kMarkArea)
#define TOOLID(f) WOX_ROW_FIELD(ToolStationToolID, f, U::kNozzleIDArea)
#define SOCKET(f) WOX_ROW_FIELD(ToolStationSocketRecord, f, U::kSocketArea)
#define SPEC_AS(kind, f) WOX_ROW_FIELD_AS(kind, ToolStationSpecRecord, f, U::kTypeArea)
#define END {0, nullptr, nullptr, nullptr, nullptr, WOX_ROW_READ(Short), K, 0, NC, 0, 0, 0, nullptr}
// The shared setter's columns after `note`: the arguments, the sub-code, a list and its values,
// the text of an entry index above 1.
#define SHARED(args, list, values, tooBig) \
    (WOX_ROW_PLAIN, args, true, WholeRead::Cut, 0, nullptr, list, values, false, 0, false, false, tooBig)
#define SERVED(list) (WOX_STATION_COLUMNS(SHARED(A, list, kServed, nullptr)), {}, kServed)

// id, item, -, setter name, setter, field (or what it reads as), empty, default, check, min, max,
// code, note, then the columns of the shared setter
const UnitRow ToolStationRows::kNestConfig[] = {
    {1, "NECNICK", nullptr, "PriSetToolStationNickname", Set(&U::PriSetToolStationNickname), SPEC(nickname), E, 0, NC,
     0, 0, kMsg550B, nullptr},
    WOX_STATION_TYPE_ROW(SPEC, specName, "PriSetToolStationSpecName_NECNAME", SHARED(Args::None, nullptr, nullptr, nullptr)),
    END,
};

const UnitRow ToolStationRows::kHeader[] = {
    WOX_STATION_HEADER_ROWS(SPEC, socketTotal, unitId, Set(&U::PriSetSocketTotal),
                            SHARED(Args::Unit, nullptr, nullptr, nullptr), SHARED(A, nullptr, nullptr, nullptr)),
    WOX_STATION_USE_ROWS(SPEC, moduleType, stageType, CR, SERVED(kModuleTypes), SERVED(kStageTypes)),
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
    WOX_STATION_MARK_ROWS(MARK, SHARED(A, nullptr, nullptr, kMarkTooBig)),
    END,
};

const UnitRow ToolStationRows::kNozzleID[] = {
    WOX_STATION_NOZZLE_ID_ROWS(TOOLID, "ToolID", 2, SHARED(A, nullptr, nullptr, kToolIDTooBig)),
    {4, "NESATT", nullptr, "PriSetToolIDToolType", &U::PriSetItem, TOOLID(toolType), E, 0, CR, 0, 0, kMsg554B, nullptr,
     WOX_STATION_COLUMNS(SHARED(A, kToolTypes, nullptr, kToolIDTooBig))},
    END,
};

// The socket range ends at the station's socket total.
const UnitRow ToolStationRows::kSocketNumber = {
    1, "NESN", nullptr, "PriSetSocketNum", Set(&U::PriSetSocketNum), SOCKET(number), E, 0, CR, 1, 0, kMsg5512, nullptr};

const UnitRow ToolStationRows::kSocket[] = {
    WOX_STATION_SOCKET_ROWS(SOCKET, x, y, height, q, SHARED(A, nullptr, nullptr, nullptr)),
    {6, "NESST", nullptr, "PriSetSocketType", Set(&U::PriSetSocketType), SOCKET(socketType), R, 0, CR, 0, 0, kMsg554E,
     nullptr},
    {7, "NESATT", nullptr, "PriSetToolType", &U::PriSetItem, SOCKET(toolType), K, 0, CR, 0, 0, kMsg554D, nullptr,
     WOX_STATION_COLUMNS(SHARED(A, kToolTypes, nullptr, nullptr))},
    END,
};

#undef SPEC
#undef SPEC_AS
#undef MARK
#undef TOOLID
#undef SOCKET
#undef END
#undef SHARED
#undef SERVED

// --- The setter steps ------------------------------------------------------------------------

void* U::PriRowRecord(std::uint8_t area, std::int32_t record) const {
    return StationRowRecord(Spec(), &ToolStationSpecRecord::m_rgstToolStationMark,
                            &ToolStationSpecRecord::m_rgstToolStationToolID, area, record,
                            [this](std::int32_t socket) { return Socket(socket); });
}

const char* U::PriRecordName(const UnitRow& row, std::int32_t) const {
    return row.area == kSocketArea ? Spec()->nickname : Spec()->specName;
}

int U::PriRecordArgs(const UnitRow& row, std::int32_t, const char* text, const char* (&args)[kMaxArgs]) const {
    return StationRecordArgs(row, Spec()->specName, Spec()->nickname, m_szSocketKey, text, args);
}

int U::PriSetNumber(const UnitRow& row, const void* area, std::int32_t record, const char* text, int count,
                    const char* const* args, ErrStatus* status, double* value) {
    return PriSetNumberStep(row, area, static_cast<std::uint32_t>(record), text, count, args, status, value);
}

int U::PriSetText(const UnitRow& row, const char* const* list, const void* area, std::int32_t record,
                  const char* text, char* field, int count, const char* const* args, ErrStatus* status) {
    const int answer =
        PriSetTextStep(row, list, area, static_cast<std::uint32_t>(record), text, field, count, args, status);
    return answer != 0 ? 1 : 0;
}

ToolStationSocketRecord* U::Socket(std::int32_t record) const {
    ToolStationSocketRecord* sockets = m_pSockets[m_sPos];
    if (sockets == nullptr || record < 0 || record >= m_pSpec[m_sPos]->socketTotal) return nullptr;
    return &sockets[record];
}

// --- Station record --------------------------------------------------------------------------

// An empty nickname ends the load as missing essential data, with no report.
int U::PriSetToolStationNickname(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    if (Spec() == nullptr || IsEmptyText(read.text)) {
        SetError(row.func, __LINE__, kUnitCode, Spec() == nullptr ? 1 : 2, status);
        return 0;
    }
    CopyText(Spec()->nickname, kStationNameSize, read.text);
    return 1;
}

// An empty total is reported with the station type's name, one out of range with the text.
int U::PriSetSocketTotal(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    UnitRow item = row;
    if (IsEmptyText(read.text)) item.args = Args::Name;
    return PriSetItem(item, read, status);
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

// An empty type is checked against the list as any other text (stored empty while range checks
// are off).
int U::PriSetSocketType(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    ToolStationSocketRecord* socket = Spec() != nullptr ? Socket(read.record) : nullptr;
    const char* args[] = {Spec() != nullptr ? Spec()->nickname : "", m_szSocketKey, read.text};
    return PriSetText(row, kSocketTypes, socket, read.record, read.text,
                      socket != nullptr ? socket->socketType : nullptr, 3, args, status);
}
