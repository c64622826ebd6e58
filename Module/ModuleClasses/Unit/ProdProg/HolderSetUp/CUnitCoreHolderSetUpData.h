#pragma once
// Holder set-up: which nozzle (by nickname) sits on each pickup holder of head 1 and head 2 of
// the module being loaded (MACHINECONFIG.HOLDERSETUP). One core per core index (job area x 2 +
// side); findings use the codes of group 0x56, are reported and loading goes on.
//
// A holder of the job is module x 10000 + head x 1000 + holder (head 1 or 2, holder 1 to the
// head's holder count); its record lies at index holder - 1.
#include "ModuleClasses/Unit/ProdProg/Framework/CUnitSection.h"
#include "ModuleClasses/Unit/ProdProg/HolderSetUp/HolderTableUnit.h"
#include "ModuleClasses/Unit/ProdProg/Nozzle/NozzleRecord.h"

#include <cstdint>

inline constexpr int kHolderHeads = 2;
inline constexpr int kMaxHeadHolders = 24;

struct HolderSetUpRecord {
    std::int32_t HolderID;  // the whole holder ID; 0: the holder has no nozzle
    char NozzleNickname[kNozzleNicknameSize];  // 15 characters kept
};

class CUnitCoreHolderSetUpData : public HolderTableUnit {
public:
    // The core of the index, made on first use in the object pool.
    static CUnitCoreHolderSetUpData* GetInstance(int coreIndex);

    explicit CUnitCoreHolderSetUpData(int coreIndex) : HolderTableUnit("CUnitCoreHolderSetUpData", coreIndex) {}

    // Loads the holders of both heads (counts 0 to 24; 0: the head has none) from the MACHINECONFIG
    // block's local data. 0 on a bad count (kFault5601), a failed allocation (kFault5606) or a failed
    // job-access call; findings of the records are reported and loading goes on.
    int CreateHolderSetupData(std::int16_t holders1, std::int16_t holders2, std::uint32_t localData,
                              ErrStatus* status);
    // Forgets both heads' holders.
    void ClearInsideData();

    // The nickname (16 characters) of the nozzle on a holder: head 0 or 1, holder 0-based. 0 with
    // {kFault5604, 0} for another head, {kFault5602, 0} for a head without holders, {kFault5603, 0} for a
    // holder outside the count, {kFault5605, 0} for a holder without nozzle.
    int GetProgNozzleNickname(std::int16_t head, std::int16_t holder, char* value, ErrStatus* status);

    std::int16_t HolderCount(int head) const { return head >= 0 && head < kHolderHeads ? m_sCount[head] : 0; }
    const HolderSetUpRecord* Holders(int head) const {
        return head >= 0 && head < kHolderHeads ? m_pHolders[head] : nullptr;
    }

    // Item setters of the head being loaded (rows of HolderSetUpRows); the read's record is the
    // holder index.
    int PriSetHolderID(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    int PriSetNozzleNickname(const UnitRow& row, const ItemRead& read, ErrStatus* status);

private:
    int PriAllocPolyDt(int head, ErrStatus* status);
    int PriSetHldPolyDt(std::int32_t module, CUnitSection& section, ErrStatus* status);

    void* PriRowRecord(std::uint8_t area, std::int32_t record) const override;
    std::uint32_t PriNoRecordCode() const override { return kNoArray; }

    HolderSetUpRecord* m_pHolders[kHolderHeads] = {};
    std::int16_t m_sCount[kHolderHeads] = {};
    int m_iHead = 0;  // the head being loaded
};

// The items of a HOLDERSETUP record that this unit stores, each ended by a row of id 0.
struct HolderSetUpRows {
    static const UnitRow kHolderSetup[];  // HolderId, NCFNAME
};
