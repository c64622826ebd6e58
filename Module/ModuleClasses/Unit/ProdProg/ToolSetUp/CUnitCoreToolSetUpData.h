#pragma once
// Tool set-up: per socket of the module's first auto-tool station, the nozzle holders of the
// rotary tool in it (4 for a "VY" tool, 12 for a "VYJ" tool) with the nozzle nickname on each,
// from the records of MACHINECONFIG.HOLDERSETUP that name the station and socket. One core per
// core index (job area x 2 + side); findings use the codes of group 0x56, are reported and the
// record is passed over.
//
// Getters answer 1 with the value, or 0 with the status {code, 0}: kFault5604 station other than 0
// or 1 or socket above 3, kFault5602 socket without holders, kFault5603 holder outside the count, kFault5605
// holder without nozzle; a null output or status is the internal fault with kFault5601.
#include "ModuleClasses/Unit/ProdProg/Framework/CUnitSection.h"
#include "ModuleClasses/Unit/ProdProg/HolderSetUp/CUnitCoreHolderSetUpData.h"
#include "ModuleClasses/Unit/ProdProg/HolderSetUp/HolderTableUnit.h"

#include <cstdint>

inline constexpr int kToolSetUpStations = 2;
inline constexpr int kStationSockets = 4;  // sockets of a station (socket numbers 1 to 4)
inline constexpr int kMaxToolHolders = 12;

struct ToolHolderRecord {
    std::int32_t HolderID;  // module x 10000 + holder number
    char NozzleNickname[kNozzleNicknameSize];
    std::int16_t StationNum;  // 1 or 2
    std::int16_t SocketNum;   // 1 to 4
};

class CUnitCoreToolSetUpData : public HolderTableUnit {
public:
    // The core of the index, made on first use in the object pool.
    static CUnitCoreToolSetUpData* GetInstance(int coreIndex);

    explicit CUnitCoreToolSetUpData(int coreIndex) : HolderTableUnit("CUnitCoreToolSetUpData", coreIndex) {}

    // Builds the holder tables of the sockets of station position 0 from the MACHINECONFIG block's
    // local data; the module data and the tool-station data of the same core index must
    // be loaded. 0 when those cannot be read, on a failed allocation (kFault5606), a missing holder
    // array (kFault5601) or a failed job-access call.
    int CreateToolSetupData(std::uint32_t localData, ErrStatus* status);
    // Forgets every socket's holders.
    void ClearInsideData();

    // The holder count of a socket (station 0 or 1, socket 0 to 3).
    int GetMaxHolderNum(std::int16_t station, std::int16_t socket, std::int16_t* value, ErrStatus* status);
    // The nickname (16 characters) of the nozzle on a holder (0-based) of a socket.
    int GetProgNozzleNickname(std::int16_t station, std::int16_t socket, std::int16_t holder, char* value,
                              ErrStatus* status);

    const ToolHolderRecord* Holders(int station, int socket) const;

    // Item setters of the socket being loaded (rows of ToolSetUpRows); the read's record is the
    // holder index.
    int PriSetHolderID(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    int PriSetAutotoolStationNum(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    int PriSetAutoToolStationSocketNum(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    int PriSetNozzleNickname(const UnitRow& row, const ItemRead& read, ErrStatus* status);

private:
    int PriSetToolPolyDt(std::int32_t module, CUnitSection& section, ErrStatus* status);
    // Stores a number of the holder's record in range 1 to max, checked whatever the settings.
    int PriSetNumber(const UnitRow& row, const ItemRead& read, std::int32_t max, ErrStatus* status);
    int ChkParam(const char* func, std::int16_t station, std::int16_t socket, std::int16_t holder, const void* out,
                 ErrStatus* status) const;

    void* PriRowRecord(std::uint8_t area, std::int32_t record) const override;
    std::uint32_t PriNoRecordCode() const override { return kNoArray; }
    ToolHolderRecord* Current() const { return m_pHolders[m_iStation][m_iSocket]; }
    std::int16_t CurrentCount() const { return m_sCount[m_iStation][m_iSocket]; }

    ToolHolderRecord* m_pHolders[kToolSetUpStations][kStationSockets] = {};
    std::int16_t m_sCount[kToolSetUpStations][kStationSockets] = {};
    int m_iStation = 0;  // the socket being loaded
    int m_iSocket = 0;
};

// The items of a HOLDERSETUP record that this unit reads, ended by a row of id 0.
struct ToolSetUpRows {
    static const UnitRow kHolderSetup[];  // AutotoolStationNum, AutotoolSocketNum, HolderId, NCFNAME
};
