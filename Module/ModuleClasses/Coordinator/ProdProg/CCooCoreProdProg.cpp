#include "ModuleClasses/Coordinator/ProdProg/CCooCoreProdProg.h"

#include "ModuleClasses/Coordinator/ProdProg/CCooCoreLoaders.h"
#include "ModuleClasses/Unit/ProdProg/AVL/CUnitCoreAVLData.h"
#include "ModuleClasses/Unit/ProdProg/BackupPinSeq/CUnitCoreBackupPinSeq.h"
#include "ModuleClasses/Unit/ProdProg/Board/CUnitCoreBoardData.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/GlueSeq/CUnitCoreGlueSeq.h"
#include "ModuleClasses/Unit/ProdProg/GroupDevice/CUnitCoreGroupDeviceData.h"
#include "ModuleClasses/Unit/ProdProg/HolderSetUp/CUnitCoreHolderSetUpData.h"
#include "ModuleClasses/Unit/ProdProg/InspectionSeq/CUnitCoreInspectionSeq.h"
#include "ModuleClasses/Unit/ProdProg/LineConfig/CUnitCoreLineConfigData.h"
#include "ModuleClasses/Unit/ProdProg/MarkGroupSeq/CUnitCoreMarkGroupSeq.h"
#include "ModuleClasses/Unit/ProdProg/MarkSeq/CUnitCoreMarkSeq.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/Nest/CUnitCoreNestData.h"
#include "ModuleClasses/Unit/ProdProg/NozzleSpec/CUnitCoreNozzleSpecData.h"
#include "ModuleClasses/Unit/ProdProg/PaintDiameter/CUnitCorePaintDiameterData.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartPackage/CUnitCorePartPackage.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "ModuleClasses/Unit/ProdProg/PlaceOrderTable/CUnitCorePlaceOrderTable.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"
#include "ModuleClasses/Unit/ProdProg/SolderInspectionSeq/CUnitCoreSolderInspectionSeq.h"
#include "ModuleClasses/Unit/ProdProg/ToolSetUp/CUnitCoreToolSetUpData.h"
#include "ModuleClasses/Unit/ProdProg/ToolStationSpec/CUnitCoreToolStationSpecData.h"
#include "platform/Trace.h"

#include <cstring>

namespace {

template <class Core>
void InitCore(int coreIndex) {
    if (Core* core = Core::GetInstance(coreIndex)) core->InitPerJob();
}

// Every unit and loader of one core index, in one list.
using CoreInit = void (*)(int coreIndex);
constexpr CoreInit kCoreInits[] = {
    InitCore<CCooCoreCreMachineConfig>,
    InitCore<CCooCoreCrePartData>,
    InitCore<CCooCoreCreSeqData>,
    InitCore<CUnitCoreAVLData>,
    InitCore<CUnitCoreBoardData>,
    InitCore<CUnitCoreFeederData>,
    InitCore<CUnitCoreGroupDeviceData>,
    InitCore<CUnitCoreHolderSetUpData>,
    InitCore<CUnitCoreLineConfigData>,
    InitCore<CUnitCoreModuleData>,
    InitCore<CUnitCorePaintDiameterData>,
    InitCore<CUnitCoreToolSetUpData>,
    InitCore<CUnitCoreToolStationSpecData>,
    InitCore<CUnitCoreNozzleSpecData>,
    InitCore<CUnitCorePartNum>,
    InitCore<CUnitCorePartPackage>,
    InitCore<CUnitCorePartShape>,
    InitCore<CUnitCoreNestData>,
    InitCore<CUnitCorePlaceOrderTable>,
    InitCore<CUnitCorePlaceSeq>,
    InitCore<CUnitCoreMarkSeq>,
    InitCore<CUnitCoreMarkGroupSeq>,
    InitCore<CUnitCoreGlueSeq>,
    InitCore<CUnitCoreInspectionSeq>,
    InitCore<CUnitCoreSolderInspectionSeq>,
    InitCore<CUnitCoreBackupPinSeq>,
};

}  // namespace

CCooCoreProdProg* CCooCoreProdProg::GetInstance(int coreIndex) {
    return UnitInstances<CCooCoreProdProg, kCoreIndexes>::Get(coreIndex, "CCooCoreProdProg", 0x2101);
}

void CCooCoreProdProg::InitPerJob() {
    m_pProgInfo = CEntCoreProgInfoData::GetInstance(Index());
    for (CoreInit init : kCoreInits) init(Index());
}

int CCooCoreProdProg::DownloadCurrentProg(std::int32_t, const char*, const char*, std::int16_t, std::int16_t,
                                          const char*, const char*, std::int32_t, ErrStatus*) {
    Trace("DownloadCurrentProg PrgNG");
    return 0;
}

int CCooCoreProdProg::ClearCurrentProg(std::int32_t, ErrStatus*, std::int32_t) {
    if (m_pProgInfo != nullptr) *m_pProgInfo = CEntCoreProgInfoData(Index());
    return 1;
}

int CCooCoreProdProg::UpdateJobBlockData(const void*, std::int32_t, ErrStatus*) {
    Trace("UpdateJobBlockData PrgNG");
    return 0;
}

int CCooCoreProdProg::HasCurrentProg() const { return m_pProgInfo != nullptr && m_pProgInfo->m_szJobName[0] != '\0'; }

int CCooCoreProdProg::PriCopyInfo(const char* text, int size, char* buffer, ErrStatus* status) const {
    if (!HasCurrentProg()) {
        if (status != nullptr) *status = {0x2139, 0};
        return 0;
    }
    if (buffer == nullptr) return 0;
    const std::size_t len = ::strnlen(text, static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, text, len);
    buffer[len] = '\0';
    return 1;
}

int CCooCoreProdProg::GetProgJobName(char* buffer, ErrStatus* status) const {
    return PriCopyInfo(m_pProgInfo != nullptr ? m_pProgInfo->m_szJobName : "", CEntCoreProgInfoData::kJobNameSize,
                       buffer, status);
}

int CCooCoreProdProg::GetProgJobRevision(char* buffer, ErrStatus* status) const {
    return PriCopyInfo(m_pProgInfo != nullptr ? m_pProgInfo->m_szJobRevision : "",
                       CEntCoreProgInfoData::kJobRevisionSize, buffer, status);
}

int CCooCoreProdProg::IsProgLoaded(std::int32_t* flag, ErrStatus*) const {
    if (flag != nullptr) *flag = HasCurrentProg();
    return 1;
}
