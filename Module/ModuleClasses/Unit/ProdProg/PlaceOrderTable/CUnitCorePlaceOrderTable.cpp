#include "ModuleClasses/Unit/ProdProg/PlaceOrderTable/CUnitCorePlaceOrderTable.h"

#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"

CUnitCorePlaceOrderTable* CUnitCorePlaceOrderTable::GetInstance(int coreIndex) {
    return UnitInstances<CUnitCorePlaceOrderTable, kCoreIndexes>::Get(coreIndex, "CUnitCorePlaceOrderTable");
}

int CUnitCorePlaceOrderTable::SrchSeqIDIdx(std::int32_t, std::int32_t*) {
    // Only a loaded order table has records to search.
    return 0;
}
