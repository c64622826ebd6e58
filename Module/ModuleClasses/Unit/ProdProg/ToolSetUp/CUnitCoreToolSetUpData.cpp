/*
 * Loads, for one core, the nozzle holders of each socket of the first tool station and answers
 * queries about them. CreateToolSetupData asks the module data for the tool in each socket, turns
 * the tool name into a holder count, allocates that many records and lets PriSetToolPolyDt fill
 * them from the holder records. m_iStation and m_iSocket mark the socket being loaded: the row
 * setters find their array and count through them, so both must be in place before a record is
 * read. The getters take their own station and socket and depend only on the tables left by the
 * load.
 */
#include "ModuleClasses/Unit/ProdProg/ToolSetUp/CUnitCoreToolSetUpData.h"

#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/ToolStation/CUnitCoreToolStationData.h"
#include "platform/Trace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

// Passed with each of the three key items that PriSetToolPolyDt reads to tell which holder a
// record belongs to.
constexpr std::uint32_t kMissingItem = kMsg5609;

using U = CUnitCoreToolSetUpData;

// Holders of the tool named: "VY" 4, "VYJ" 12, any other none.
std::int16_t HoldersOfTool(const char* name) {
    // The comparison ignores case but needs the whole name, so "vyj" gives 12 and is not taken for
    // "VY". A new tool type needs a line here, or its sockets get count 0 and no table.
    if (strcasecmp(name, "VY") == 0) return 4;
    if (strcasecmp(name, "VYJ") == 0) return 12;
    return 0;
}

}  // namespace

// Row order matters: PriSetToolPolyDt uses rows 0 to 3 by position as station, socket, holder ID
// and nickname, and PriSetNumber recognises rows by their address in this table.
#define F(f) WOX_ROW_FIELD(ToolHolderRecord, f, 0)
// id, item, -, setter name, setter, field, empty, default, check, min, max, code, note
const UnitRow ToolSetUpRows::kHolderSetup[] = {
    {1, "AutotoolStationNum", nullptr, "PriSetAutotoolStationNum", Set(&U::PriSetAutotoolStationNum), F(StationNum),
     OnEmpty::Range, 0, Check::Range, 1, kToolSetUpStations, kMsg560C, nullptr},
    {2, "AutotoolSocketNum", nullptr, "PriSetAutoToolStationSocketNum", Set(&U::PriSetAutoToolStationSocketNum),
     F(SocketNum), OnEmpty::Range, 0, Check::Range, 1, kStationSockets, kMsg560D, nullptr},
    WOX_HOLDER_ROWS(F, 3, kMaxToolHolders),
};
#undef F

CUnitCoreToolSetUpData* CUnitCoreToolSetUpData::GetInstance(int coreIndex) {
    return UnitInstances<CUnitCoreToolSetUpData, kCoreIndexes>::Get(coreIndex, "CUnitCoreToolSetUpData");
}

// --- Loading ---------------------------------------------------------------------------------

int U::CreateToolSetupData(std::uint32_t localData, ErrStatus* status) {
    // Stands in when the caller passes no status, so the calls below can be given a valid pointer.
    ErrStatus scratch{0, 0};
    ErrStatus* st = status != nullptr ? status : &scratch;
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(m_eOwnJobArea);
    CUnitCoreToolStationSpecData* stations = CUnitCoreToolStationSpecData::GetInstance(m_eOwnJobArea);
    char names[kToolSetUpStations][kModuleNameSize] = {};
    if (module == nullptr || stations == nullptr || !module->GetProgToolStation1(names[0], st)) {
        Trace("CreateToolSetupData PrgNG1");
        return 0;
    }
    // The second station's name is not used further, but failing to read it still fails the load.
    if (!module->GetProgToolStation2(names[1], st)) {
        Trace("CreateToolSetupData PrgNG2");
        return 0;
    }
    // Only the first station's holders are loaded.
    m_iStation = 0;
    // A first station that is unnamed or called "None", in upper or lower case, has nothing to
    // load, and the answer is still 1.
    if (names[0][0] != '\0' && strcasecmp(names[0], "None") != 0) {
        std::uint16_t total = 0;
        if (!stations->GetProgSocketTotal(0, &total, st)) {
            Trace("CreateToolSetupData PrgNG3");
            return 0;
        }
        if (total > kStationSockets) {
            // The module names tools for four sockets only: the sockets beyond hold none and
            // are not walked.
            TracePrintf("CreateToolSetupData SocketTotal %u", static_cast<unsigned>(total));
            total = kStationSockets;
        }
        // The loop counter is a member because Current() and CurrentCount(), and through them the
        // setters, address the socket by it.
        for (m_iSocket = 0; m_iSocket < total; ++m_iSocket) {
            char tool[kModuleNameSize] = {};
            // A tool name that cannot be read counts as no tool. It gets a status of its own so
            // that this tolerated failure does not show up in the caller's.
            ErrStatus toolRead{0, 0};
            if (!module->GetProgToolName1(static_cast<std::int16_t>(m_iSocket), tool, &toolRead)) tool[0] = '\0';
            const std::int16_t count = HoldersOfTool(tool);
            TracePrintf("HolderNum %d-%d-%d", m_iStation, m_iSocket, count);
            m_sCount[m_iStation][m_iSocket] = count;
            // On a repeated load the socket still owns its earlier array, which goes back to the
            // pool before the pointer is replaced.
            if (m_pHolders[m_iStation][m_iSocket] != nullptr) PoolFree(m_pHolders[m_iStation][m_iSocket], m_pPrgAlloc);
            m_pHolders[m_iStation][m_iSocket] = nullptr;
            // The socket is left with count 0 and a null array, which ChkParam answers with
            // kNoData.
            if (count == 0) continue;
            const std::uint32_t size = static_cast<std::uint32_t>(sizeof(ToolHolderRecord)) * count;
            auto* holders = static_cast<ToolHolderRecord*>(PoolAlloc(size, m_pPrgAlloc));
            if (holders == nullptr) {
                *st = {kAllocFailed, 0};
                TracePrintf("CUnitCoreToolSetUpData %d", __LINE__);
                Trace("PriAllocPolyDt PrgNG");
                Trace("CreateToolSetupData PrgNG6");
                return 0;
            }
            // Zeroed records matter later: a holder that no record fills keeps an empty nickname,
            // and GetProgNozzleNickname answers kNoNozzle for it.
            std::memset(holders, 0, size);
            m_pHolders[m_iStation][m_iSocket] = holders;
            // Inside the lambda, module is the module number handed in by the walk and hides the
            // module data pointer of the same name.
            const HolderWalk walk = [this](std::int32_t module, CUnitSection& section, ErrStatus* s) {
                return PriSetToolPolyDt(module, section, s);
            };
            // The count and array must already be stored, since the setters reached through the
            // walk look them up. A failure here ends the load but keeps the sockets filled so far.
            if (!PriLoadHolderTable("PriCreToolSetupPolyDt", localData, m_sCount[m_iStation][m_iSocket], walk, st)) {
                Trace("CreateToolSetupData PrgNG7");
                return 0;
            }
        }
    }
    Trace("CreateToolSetupData PrgOK");
    return 1;
}

// The records of the socket's own holders, by their station and socket numbers.
int U::PriSetToolPolyDt(std::int32_t module, CUnitSection& section, ErrStatus* status) {
    const UnitRow* rows = ToolSetUpRows::kHolderSetup;
    // Decides whether a record belongs to the current socket: kStop when a key item cannot be
    // read, kSkip when it belongs elsewhere or is refused by a setter, kDone once its numbers are
    // stored and holder has its index.
    const auto take = [&](std::int32_t* holder) {
        char station[CUnitSection::kValueSize], socket[CUnitSection::kValueSize], id[CUnitSection::kValueSize];
        if (!section.ReadItem(rows[0].name, station, sizeof station, true, kMissingItem, status) ||
            !section.ReadItem(rows[1].name, socket, sizeof socket, true, kMissingItem, status) ||
            !section.ReadItem(rows[2].name, id, sizeof id, true, kMissingItem, status))
            return CUnitSection::kStop;
        // The ID packs module and holder number: "20003" gives 20003 / 10000 = module 2 and 20003
        // % 1000 = holder 3, so index 2.
        const std::int32_t value = static_cast<std::int32_t>(std::atol(id));
        *holder = value % 1000 - 1;
        // Module, station and socket are compared before any setter runs, so records of other
        // sockets are passed over without a range report. The file counts from 1 and the members
        // from 0, hence the + 1. PriSetHolderID comes first among the setters because it checks
        // the number that gives the index.
        if (value / 10000 != module || static_cast<std::int16_t>(std::atol(station)) != m_iStation + 1 ||
            static_cast<std::int16_t>(std::atol(socket)) != m_iSocket + 1 ||
            PriSetHolderID(rows[2], ItemRead{id, true, *holder}, status) != 1 ||
            PriSetAutotoolStationNum(rows[0], ItemRead{station, true, *holder}, status) != 1 ||
            PriSetAutoToolStationSocketNum(rows[1], ItemRead{socket, true, *holder}, status) != 1)
            return CUnitSection::kSkip;
        TracePrintf("HolderID:[%s]", id);
        return CUnitSection::kDone;
    };
    // Runs with the index found by take. The small lambda zeroes the three numbers take has stored
    // and leaves the nickname alone.
    const auto store = [&](std::int32_t holder) {
        return PriSetHolderNickname(section, rows[3], Current(), CurrentCount(), holder, "PriSet1ToolSetupRec PrgNG1",
                                    [](ToolHolderRecord& h) { h.HolderID = h.StationNum = h.SocketNum = 0; }, status);
    };
    return PriWalkHolders("PriSetToolPolyDt", section, m_sCount[m_iStation][m_iSocket], take, store, status);
}

// --- Setters ---------------------------------------------------------------------------------

void* U::PriRowRecord(std::uint8_t, std::int32_t record) const {
    ToolHolderRecord* holders = Current();
    return holders != nullptr ? &holders[record] : nullptr;
}

// The holder, station and socket numbers are checked whether or not range checks are on: the
// holder number addresses the record, station and socket name where the holder sits.
int U::PriSetNumber(const UnitRow& row, const ItemRead& read, std::int32_t max, ErrStatus* status) {
    if (Current() == nullptr) {
        SetError(row.func, __LINE__, kNoArray, 1, status);
        return 0;
    }
    const char* args[] = {read.text};
    // Empty text is caught before atol, which would turn it into 0. The row's empty setting
    // chooses between the essential-data and the range report; either way nothing is stored.
    if (read.text[0] == '\0') {
        if (row.empty == OnEmpty::Essential) ReportEssentialDataError(row.func, __LINE__, row.code, 1, args, status);
        else ReportValueRangeError(row.func, __LINE__, row.code, 1, args, status);
        return 0;
    }
    const std::int32_t value = static_cast<std::int32_t>(std::atol(read.text));
    // Only the holder row is reduced to its last three digits: with 4 holders, "20003" is checked
    // as 3 and passes, while "20005" is checked as 5 and is refused.
    const std::int32_t number = &row == &ToolSetUpRows::kHolderSetup[2] ? value % 1000 : value;
    if (number < row.min || number > max) {
        char shown[16];
        std::snprintf(shown, sizeof shown, "%d", static_cast<int>(number));
        // A refused holder ID is reported with its full text, a refused station or socket with the
        // parsed number.
        if (&row == &ToolSetUpRows::kHolderSetup[2]) {
            TracePrintf("  HolderID:[%s]", read.text);
        } else {
            TracePrintf(&row == &ToolSetUpRows::kHolderSetup[0] ? "  StationNum:[%d]" : "  SocketNum:[%d]",
                        static_cast<int>(number));
            args[0] = shown;
        }
        ReportValueRangeError(row.func, __LINE__, row.code, 1, args, status);
        return 0;
    }
    // An index outside the socket's array is refused without a report, before it can address a
    // record.
    if (read.record < 0 || read.record >= CurrentCount()) return 0;
    // The whole value is stored, so HolderID keeps 20003 and not the 3 that was checked.
    PriStoreValue(row, read.record, value);
    return 1;
}

// The upper limit is the count of the socket being loaded, 4 or 12, and not the maximum in the
// row.
int U::PriSetHolderID(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    return PriSetNumber(row, read, CurrentCount(), status);
}

// The limit comes from the row, so stations 1 and 2 pass.
int U::PriSetAutotoolStationNum(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    return PriSetNumber(row, read, static_cast<std::int32_t>(row.max), status);
}

// As for the station, the row gives the limit: sockets 1 to 4 pass.
int U::PriSetAutoToolStationSocketNum(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    return PriSetNumber(row, read, static_cast<std::int32_t>(row.max), status);
}

int U::PriSetNozzleNickname(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    return PriStoreNickname(row, read, Current(), CurrentCount(), status);
}

// Covers both stations although a load fills only the first. Pointer and count are reset together,
// so the getters answer kNoData until the next load.
void U::ClearInsideData() {
    for (int station = 0; station < kToolSetUpStations; ++station)
        for (int socket = 0; socket < kStationSockets; ++socket) {
            if (m_pHolders[station][socket] != nullptr) PoolFree(m_pHolders[station][socket], m_pPrgAlloc);
            m_pHolders[station][socket] = nullptr;
            m_sCount[station][socket] = 0;
        }
    Trace("ClearInsideData PrgOK");
}

// --- Getters ---------------------------------------------------------------------------------

int U::ChkParam(const char* func, std::int16_t station, std::int16_t socket, std::int16_t holder, const void* out,
                ErrStatus* status) const {
    // Without a status there is nowhere to put a code, so this case goes to the internal error
    // report.
    if (out == nullptr || status == nullptr) {
        ReportInternalError(ERR_NULL_OBJECT, kNoArray, ClassName(), func, REPORT_NULL, __LINE__);
        return 0;
    }
    std::uint32_t code = 0;
    // The first check that fails decides the code. The order is needed: station and socket must be
    // in range before they index the tables, and the count must be known before the holder is
    // compared with it.
    if (station != 0 && station != 1) {
        code = kPosRange;
        Trace("ChkParam:[Stage Range Error]");
        TracePrintf("     Stage:[%d]", station);
    } else if (static_cast<std::uint16_t>(socket) >= kStationSockets) {
        // The unsigned cast above catches negative sockets too: -1 becomes 65535, which is not
        // below 4.
        code = kPosRange;
        Trace("ChkParam:[Socket Range Error]");
        TracePrintf("     Stage:[%d]", socket);
    } else if (m_sCount[station][socket] == 0 || m_pHolders[station][socket] == nullptr) {
        code = kNoData;
        Trace("ChkParam:[Null Data Object]");
    } else if (holder < 0 || holder >= m_sCount[station][socket]) {
        code = kIndexRange;
        Trace("ChkParam:[Index Range Error]");
        TracePrintf("   Index:[%d]", holder);
    }
    if (code == 0) return 1;
    TracePrintf("   %s", func);
    TracePrintf("m_eOwnJobArea:%ld", static_cast<long>(m_eOwnJobArea));
    *status = {code, 0};
    return 0;
}

int U::GetMaxHolderNum(std::int16_t station, std::int16_t socket, std::int16_t* value, ErrStatus* status) {
    // Holder 0 exists in any socket that has holders, so the index check cannot fail here.
    if (!ChkParam("GetMaxHolderNum", station, socket, 0, value, status)) return 0;
    *value = m_sCount[station][socket];
    return 1;
}

int U::GetProgNozzleNickname(std::int16_t station, std::int16_t socket, std::int16_t holder, char* value,
                             ErrStatus* status) {
    if (!ChkParam("GetProgNozzleNickname", station, socket, holder, value, status)) return 0;
    // Copies the full kNozzleNicknameSize bytes whatever the length of the name, so the caller's
    // buffer must be that large. It is overwritten even when the answer is then kNoNozzle.
    std::memcpy(value, m_pHolders[station][socket][holder].NozzleNickname, kNozzleNicknameSize);
    if (value[0] != '\0') return 1;
    *status = {kNoNozzle, 0};
    TracePrintf("GetProgNozzleNickname NoNozzle %d-%d-%d", station, socket, holder);
    return 0;
}

// Gives null both for an index out of range and for a socket without holders, with no status or
// trace. The array stays with this unit, so the pointer must not be kept across a new load or
// ClearInsideData.
const ToolHolderRecord* U::Holders(int station, int socket) const {
    if (station < 0 || station >= kToolSetUpStations || socket < 0 || socket >= kStationSockets) return nullptr;
    return m_pHolders[station][socket];
}
