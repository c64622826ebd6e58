#include "ModuleClasses/Coordinator/ProdProg/CCooCoreLoaders.h"

#include "ModuleClasses/Coordinator/ProdProg/UnitCalls.h"
#include "ModuleClasses/Unit/ProdProg/AVL/CUnitCoreAVLData.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartPackage/CUnitCorePartPackage.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "platform/Trace.h"

int CCooCoreCrePartData::CreatePartData(std::int16_t, std::uint32_t, ErrStatus*) {
    Trace("CreatePartData PrgSt");
    Trace("CreatePartData PrgOK");
    return 1;
}

void CCooCoreCrePartData::ClearPartData() {
    Trace("ClearPartData S");
    const int core = Index();
    WOX_UNIT_CLEAR(CUnitCorePartNum::GetInstance(core), ClearInsideData);
    WOX_UNIT_CLEAR(CUnitCorePartShape::GetInstance(core), ClearInsideData);
    WOX_UNIT_CLEAR(CUnitCorePartPackage::GetInstance(core), ClearInsideData);
    WOX_UNIT_CLEAR(CUnitCoreAVLData::GetInstance(core), ClearInsideData);
    Trace("ClearPartData E");
}

int CCooCoreCreSeqData::CreateSeqData(std::int16_t, std::uint32_t, std::uint16_t, const char*, ErrStatus*) {
    Trace("CreateSeqData PrgSt");
    Trace("CreateSeqData PrgOK");
    return 1;
}
