// The getters of the nests with their parameter checks, and the socket queries that the nest
// checks, the module-data checks and the placement cross-checks build on.
#include "ModuleClasses/Unit/ProdProg/Nest/CUnitCoreNestData.h"
#include "ModuleClasses/Unit/ProdProg/Nest/NestCommon.h"

#include "ModuleClasses/Unit/ProdProg/LineConfig/CUnitCoreLineConfigData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/Nozzle/CUnitCoreNozzleData.h"
#include "ModuleClasses/Unit/ProdProg/Shared/StationUnit.h"
#include "platform/Trace.h"

#include <cstring>
#include <strings.h>

using U = CUnitCoreNestData;
using namespace nest;

namespace {
// The list is positional and must follow the member order of StationCodes; two codes swapped here
// would make the shared checks report the wrong error.
constexpr StationCodes kCodes{ERR_NULL_OBJECT, U::kUnitCode, U::kPosRange, U::kNoData, U::kIndexRange};
}  // namespace

int U::ChkParam(const char* func, std::int16_t position, const void* out, ErrStatus* status) const {
    return ChkStationPos(*this, kCodes, func, position, m_pNest, out, status);
}

// The position is checked first, and the && keeps m_pSockets[position] and
// m_pNest[position]->SocketTotal from being read when that check answers 0, as the index may then
// be outside the arrays or the record null.
int U::ChkParam(const char* func, std::int16_t position, std::int16_t socket, const void* out,
                ErrStatus* status) const {
    return ChkParam(func, position, out, status) &&
           ChkStationSocket(*this, kCodes, func, m_pSockets[position], socket, m_pNest[position]->SocketTotal, status);
}

// Copies the whole fixed-size field, so value needs room for kNestNameSize bytes however short the
// name is.
int U::GetProgNestNickname(std::int16_t position, char* value, ErrStatus* status) {
    if (!ChkParam("GetProgNestNickname", position, value, status)) return 0;
    std::memcpy(value, m_pNest[position]->NestNickname, kNestNameSize);
    return 1;
}

int U::GetProgSocketTotal(std::int16_t position, std::uint16_t* value, ErrStatus* status) {
    if (!ChkParam("GetProgSocketTotal", position, value, status)) return 0;
    *value = static_cast<std::uint16_t>(m_pNest[position]->SocketTotal);
    return 1;
}

// The caller's buffer must hold kNestUnitIDSize bytes; the copy does not stop at the end of the
// text.
int U::GetProgNestUnitID(std::int16_t position, char* value, ErrStatus* status) {
    if (!ChkParam("GetProgNestUnitID", position, value, status)) return 0;
    std::memcpy(value, m_pNest[position]->UnitID, kNestUnitIDSize);
    return 1;
}

int U::GetProgHeadType(std::int16_t position, std::int16_t* value, ErrStatus* status) {
    if (!ChkParam("GetProgHeadType", position, value, status)) return 0;
    *value = m_pNest[position]->HeadType;
    return 1;
}

// Odd positions are mirrored: a stored 12.5 is answered as -12.5 at position 1 and as 12.5 at
// position 2. The record keeps the unmirrored value.
int U::GetProgSocketPosY(std::int16_t position, std::int16_t socket, double* value, ErrStatus* status) {
    if (!ChkParam("GetProgSocketPosY", position, socket, value, status)) return 0;
    const double y = m_pSockets[position][socket].SocketPosY;
    *value = position % 2 == 1 ? -y : y;
    return 1;
}

int U::GetProgToolType(std::int16_t position, std::int16_t socket, char* value, ErrStatus* status) {
    if (!ChkParam("GetProgToolType", position, socket, value, status)) return 0;
    // The tool type is copied with the size of the unit ID, so value needs kNestUnitIDSize bytes
    // here too.
    std::memcpy(value, m_pSockets[position][socket].SocketToolType, kNestUnitIDSize);
    return 1;
}

int U::GetProgNzlNickname(std::int16_t position, std::int16_t socket, char* value, ErrStatus* status) {
    if (!ChkParam("GetProgNzlNickname", position, socket, value, status)) return 0;
    const char* name = m_pSockets[position][socket].NzlNickname;
    // A socket without a nozzle is a failure with its own code, kNoNozzle. PriSetMyNestSetupDt
    // relies on that code to tell an empty socket from a bad index, so it must stay distinct.
    if (name[0] == '\0') {
        Trace("GetProgNzlNickname");
        TracePrintf("Socket[%d] has no nozzle", socket);
        *status = {kNoNozzle, 0};
        return 0;
    }
    std::memcpy(value, name, kNestNozzleNameSize);
    return 1;
}

int U::GetProgSocketInterfereStatus(std::int16_t position, std::int16_t socket, std::int16_t* value,
                                    ErrStatus* status) {
    if (!ChkParam("GetProgSocketInterfereStatus", position, socket, value, status)) return 0;
    *value = m_pSockets[position][socket].SocketInterfereStatus;
    return 1;
}

int U::SetProgSocketInterfereStatus(std::int16_t position, std::int16_t socket, std::int16_t value,
                                    ErrStatus* status) {
    // The address of the parameter stands in for the out pointer, so the null test cannot fail
    // here and the indexes decide.
    if (!ChkParam("SetProgSocketInterfereStatus", position, socket, &value, status)) return 0;
    m_pSockets[position][socket].SocketInterfereStatus = value;
    return 1;
}

// --- Socket queries --------------------------------------------------------------------------

int U::IsExistNest(std::int16_t position, std::int32_t* exists, ErrStatus* status) {
    char nickname[kNestNameSize] = {};
    *exists = 0;
    // A position without a record is a valid answer: 1 with *exists at 0, while status still holds
    // kNoData. Other failures answer 0.
    if (!GetProgNestNickname(position, nickname, status)) return status != nullptr && status->ErrCode == kNoData;
    // A record with an empty nickname answers 0, unlike a missing record.
    if (nickname[0] == '\0') return 0;
    *exists = 1;
    return 1;
}

// Tells whether a socket is the first of its group; the group size follows from the first four
// characters of the nest's unit ID, and other unit IDs have no groups.
int U::IsSocketGroupTop(std::int16_t position, std::int16_t socket) const {
    char unit[kNestUnitIDSize] = {};
    // The check writes to a local status because the caller gets no error: a position that fails
    // it simply answers 0.
    ErrStatus own{0, 0};
    if (!ChkParam("GetProgNestUnitID", position, unit, &own)) return 0;
    std::memcpy(unit, m_pNest[position]->UnitID, kNestUnitIDSize);
    int group = 0;
    if (std::strncmp(unit, "XEBU", 4) == 0) group = 3;
    else if (std::strncmp(unit, "XEBO", 4) == 0 || std::strncmp(unit, "XIRO", 4) == 0) group = 2;
    // With groups of 3 the sockets 0, 3 and 6 answer 1; with groups of 2 it is 0, 2 and 4. The
    // test on group also keeps the remainder from dividing by zero.
    return group != 0 && socket % group == 0 ? 1 : 0;
}

std::int32_t U::GetToolTypeCode(const char* toolType) {
    static constexpr const char* kCodes[] = {"VK", "VY", "VYJ"};
    // The code is the list index plus one, so "vy" gives 2, as case is ignored. Null and unlisted
    // texts give 0.
    for (std::int32_t i = 0; toolType != nullptr && i < 3; ++i)
        if (strcasecmp(toolType, kCodes[i]) == 0) return i + 1;
    return 0;
}

// Heads other than the tool-changing types 20 and 25 match whatever the nozzle is.
int U::IsNozzleToolTypeMatch(std::int16_t headType, std::int32_t wanted, const char* nozzle, ErrStatus*) {
    if (headType != 20 && headType != 25) return 1;
    std::int32_t type = kUnknownToolType;
    CUnitCoreNozzleSpecData* spec = CUnitCoreNozzleSpecData::GetInstance(m_eOwnJobArea);
    ErrStatus own{0, 0};
    // A missing instance or a failed lookup counts as kUnknownToolType, so such a nozzle matches
    // only when wanted is 5. The type is set again because the failed call may have changed it.
    if (spec == nullptr || !spec->GetProgToolType(nozzle, &type, &own)) type = kUnknownToolType;
    return type == wanted ? 1 : 0;
}

// Range-checked access that reports nothing: a position outside the nests and one without a record
// both answer null.
const NestRecord* U::Record(int position) const {
    return position >= 0 && position < kNestPositions ? m_pNest[position] : nullptr;
}

const NestSocketRecord* U::Sockets(int position) const {
    return position >= 0 && position < kNestPositions ? m_pSockets[position] : nullptr;
}

// --- The marks of a nest position (die-pickup builds) ------------------------------------------

int U::ChkParamPosMarkIdx(const char* func, std::int16_t position, std::int16_t mark, ErrStatus* status) const {
    std::uint32_t code = 0;
    // The cast turns a negative position into a large number, so one comparison covers both ends:
    // -1 becomes 65535.
    if (static_cast<std::uint16_t>(position) >= kNestPositions) {
        code = kPosRange;
        Trace("ChkParam:[PosIdx Range Err]");
        TracePrintf("  PosIdx:[%d]", position);
    } else if (mark < 0 || m_pNest[position] == nullptr || mark >= m_pNest[position]->MarkCount) {
        // Without a record the position has no marks.
        code = kMarkRange;
        Trace("ChkParam:[MarkIdx Range Err]");
        TracePrintf("  MarkIdx:[%d]", mark);
    }
    if (code == 0) return 1;
    TracePrintf("   %s", func);
    TracePrintf("m_eOwnJobArea:%ld", static_cast<long>(m_eOwnJobArea));
    *status = {code, 0};
    return 0;
}

int U::GetProgMarkNumber(std::int16_t position, std::int16_t mark, double* value, ErrStatus* status) {
    // Both pointers are tested before the index check, which writes to status without testing it.
    if (value == nullptr || status == nullptr) {
        ReportInternalError(ERR_NULL_OBJECT, kUnitCode, ClassName(), "GetProgMarkNumber", REPORT_NULL, __LINE__);
        return 0;
    }
    if (!ChkParamPosMarkIdx("GetProgMarkNumber", position, mark, status)) return 0;
    // Same mirroring as in GetProgSocketPosY: the sign changes at odd positions.
    const double y = m_pNest[position]->m_rgstNestMark[mark].y;
    *value = position % 2 == 0 ? y : -y;
    return 1;
}

int U::IsLongNozzleStation(std::int16_t position, std::int32_t* flag, ErrStatus* status) {
    static constexpr double kLongStationY = -158.0;  // mm
    double first = 0, second = 0;
    // Both marks must exist, so a nest with fewer than two answers 0 and leaves *flag unset. The
    // values come back already mirrored: a stored 160.0 at position 1 is compared as -160.0 and
    // sets the flag.
    if (!GetProgMarkNumber(position, 0, &first, status) || !GetProgMarkNumber(position, 1, &second, status)) return 0;
    *flag = first < kLongStationY || second < kLongStationY ? 1 : 0;
    TracePrintf("LongNozzleStation:%ld", static_cast<long>(*flag));
    return 1;
}

// --- Helpers of the nest checks ----------------------------------------------------------------

std::int16_t U::PriNestPositionsInUse() const {
    // Starts at 0 so that an unavailable line configuration counts as a machine with two positions
    // in use; only type 1 gives one.
    std::int16_t machineType = 0;
    ErrStatus own{0, 0};
    if (CUnitCoreLineConfigData* line = CUnitCoreLineConfigData::GetInstance(m_eOwnJobArea))
        line->GetProgMachineType(&machineType, &own);
    return machineType == 1 ? 1 : 2;
}

// Head 0 reads the first head type and any other number the second; without module data the answer
// is 0.
std::int16_t U::PriHeadType(int head) const {
    std::int16_t type = 0;
    ErrStatus own{0, 0};
    if (CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(m_eOwnJobArea))
        head == 0 ? module->GetProgHeadType1(&type, &own) : module->GetProgHeadType2(&type, &own);
    return type;
}

// Null covers a bad position, a bad socket and an empty name alike, so callers need one test. A
// socket array is allocated only after its nest record and both are released together, so
// m_pNest[position] can be read once sockets is not null.
const char* U::PriSocketNozzle(int position, int socket) const {
    const NestSocketRecord* sockets = Sockets(position);
    if (sockets == nullptr || socket < 0 || socket >= m_pNest[position]->SocketTotal) return nullptr;
    return sockets[socket].NzlNickname[0] != '\0' ? sockets[socket].NzlNickname : nullptr;
}

void U::PriReport(std::uint32_t code, std::uint32_t sub, int count, const char* const* args, ErrStatus* status) {
    *status = {code, sub};
    // ReportCheckError gets the status just filled in, so the assignment has to come first.
    ReportCheckError(count, args, status);
}
