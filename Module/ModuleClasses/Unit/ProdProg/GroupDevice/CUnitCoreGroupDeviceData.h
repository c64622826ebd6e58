#pragma once
// Group-device settings of one board side (section "Top" or "Bottom" of the GROUPDEVICE block):
// the group device mode word and the system mode. One core per core index (job area x 2 + side).
//
// Codes: kMsg9904 a mode word outside the list, kMsg9905 a SYSMODE outside 0 to 4 (both loading),
// kMsg9906 mode and SysMode do not fit (CheckGroupDeviceMode), kMsg9902 a job-access failure.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Framework/BUnitCore.h"
#include "ModuleClasses/Unit/ProdProg/GroupDevice/GroupDeviceModeName.h"

#include <cstddef>
#include <cstdint>

struct GroupDeviceModeWord;

class CUnitCoreGroupDeviceData : public BUnitCore {
public:
    static constexpr std::uint32_t kErrBase = kMsg9902;
    static constexpr std::uint32_t kUnitCode = kFault9901;
    static constexpr std::size_t kModeSize = 16;

    // The core of the index, made on first use in the object pool.
    static CUnitCoreGroupDeviceData* GetInstance(int coreIndex);

    explicit CUnitCoreGroupDeviceData(int coreIndex)
        : BUnitCore("CUnitCoreGroupDeviceData", kErrBase, kUnitCode, coreIndex) {}

    // The unit keeps no pool: nothing to bind.
    void InitPerJob() override {}

    // Reads the section of the side (0 "Top", 1 "Bottom"); a missing section is no finding.
    // Answers 1, or 0 when a setter failed.
    int CreateGroupDeviceData(std::uint32_t localData, std::int16_t side, ErrStatus* status);
    // Mode empty, SysMode 0.
    void ClearInsideData();

    // --- Getters (the list in GroupDeviceDataGetters.def) -------------------------------------
#define WOX_FIELD(name, type, member, facade) int name(type* value, ErrStatus* status);
#define WOX_OWN(name, params, args, facade) int name params;
#include "ModuleClasses/Unit/ProdProg/GroupDevice/GroupDeviceDataGetters.def"

    // SysMode 1 with mode SINGLE-SIDE, PAIR-CLASS or empty, and SysMode 4 with any mode but
    // STANDARD, report kMsg9906 (a1 SysMode, a2 the mode). Answers 1.
    int CheckGroupDeviceMode(ErrStatus* status);

    int PriSetGroupDeviceMode(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    int PriSetSysMode(const UnitRow& row, const ItemRead& read, ErrStatus* status);

private:
    // The mode word's table row, null for a text outside the list.
    const GroupDeviceModeWord* PriFindMode(const char* getter) const;
    int PriCheckOut(const char* getter, const void* out) const;

    char m_szGroupDeviceMode[kModeSize] = {};
    std::int16_t m_sSysMode = 0;
};

// The item table of a side's section ("Top" or "Bottom"), ended by a row of id 0.
struct GroupDeviceRows {
    static const UnitRow kSide[];
};
