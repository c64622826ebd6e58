// The pair-module sequence table: the single instance loads the feeder set-up of the paired
// module and hands out its RefList.
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/Module/ModuleCheckServices.h"
#include "platform/Trace.h"

#include <cstring>

// Replaces the data held by this instance with the feeder set-up of the fellow module, whose
// sequence table can then be copied out. CreatePairModuleSeqTbl must succeed before
// GetPairModuleSeqTbl gives that module's numbers. If the fellow cannot be found, the old data
// stay; if the load fails, they have already been cleared.
int CUnitCoreFeederData::CreatePairModuleSeqTbl(std::uint32_t localData, ErrStatus* status) {
    ErrStatus scratch{0, 0};
    ErrStatus* st = status != nullptr ? status : &scratch;
    std::int32_t fellow = 0;
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(m_eOwnJobArea);
    if (module == nullptr || !GetProgFellowsLogical(*module, &fellow, st)) {
        Trace("CreatePairModuleSeqTbl PrgNG");
        return 0;
    }
    ClearInsideData();
    if (!PriCreFdrDt(localData, fellow, st)) {
        Trace("CreatePairModuleSeqTbl PrgNG1");
        return 0;
    }
    PriCountup();
    Trace("CreatePairModuleSeqTbl PrgOK");
    return 1;
}

int CUnitCoreFeederData::GetPairModuleSeqTbl(std::int32_t* table, ErrStatus* status) {
    if (!ChkParamTable("GetPairModuleSeqTbl", table, status)) return 0;
    // The copy stops at the size of m_lRefList: a total of 7000 copies 6500 entries. The caller's
    // table must have room for them.
    const std::uint32_t count = m_usTotalPlaceSeq < kRefListSize ? m_usTotalPlaceSeq : kRefListSize;
    std::memcpy(table, m_lRefList, count * sizeof(std::int32_t));
    return 1;
}
