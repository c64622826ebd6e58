/*
 * Hands out one pool-made record per job area and sequence number, creating it at the first
 * request and keeping its pointer in a static table, so that later calls with the same pair reach
 * the same record and its stored values.
 */
#include "ModuleClasses/Unit/ProdProg/Shared/CUnitDynamicPlaceSeqData.h"

#include "MemoryAllocator/CDRamAlloc.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"
#include "platform/ErrorReport.h"

CUnitDynamicPlaceSeqData* CUnitDynamicPlaceSeqData::GetInstance(int area, int sequence) {
    static CUnitDynamicPlaceSeqData* table[kJobAreas][kSequences] = {};
    if (area < 0 || area >= kJobAreas || sequence < 0 || sequence >= kSequences) return nullptr;
    CUnitDynamicPlaceSeqData*& slot = table[area][sequence];
    if (slot == nullptr) {
        slot = PoolNew<CUnitDynamicPlaceSeqData>(CDRamAlloc::GetInstance());
        if (slot == nullptr)
            ReportInternalError(ERR_OBJECT_ALLOC, 0, "CUnitDynamicPlaceSeqData", "GetInstance", REPORT_EXCEPTION,
                                __LINE__);
    }
    return slot;
}
