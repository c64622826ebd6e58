/*
 * Routes the calls for a job area to the one core that its index and selected side point to.
 * InitPerJob has to run first: it fetches the record that holds the side, and until then the side
 * reads as 0. Download and update raise a shared busy flag while the core works, and an update
 * that finds it raised is refused. The queries look the core up anew each time and answer 0 when
 * there is none.
 */
#include "ModuleClasses/Coordinator/ProdProg/CCooProdProg.h"

#include "JobArea/CJobAreaManager.h"
#include "MessageCodes.gen.h"
#include "ModuleClasses/Coordinator/ProdProg/CCooCreFacades.h"
#include "ModuleClasses/Coordinator/ProdProg/UnitRegistry.h"
#include "ModuleClasses/Unit/ProdProg/GlueSeq/CUnitGlueSeq.h"
#include "ModuleClasses/Unit/ProdProg/HolderSetUp/CUnitHolderSetupData.h"
#include "ModuleClasses/Unit/ProdProg/IspSeq/CUnitIspSeq.h"
#include "ModuleClasses/Unit/ProdProg/MarkSeq/CUnitMarkSeq.h"
#include "ModuleClasses/Unit/ProdProg/BackupPin/CUnitBackupPinSeq.h"
#include "ModuleClasses/Unit/ProdProg/MarkGroupSeq/CUnitMarkGroupSeq.h"
#include "ModuleClasses/Unit/ProdProg/Nest/CUnitNestData.h"
#include "ModuleClasses/Unit/ProdProg/SolderIspSeq/CUnitSolderIspSeq.h"
#include "ModuleClasses/Unit/ProdProg/ToolSetUp/CUnitToolSetupData.h"
#include "ModuleClasses/Unit/ProdProg/PlaceOrder/CUnitPlaceOrderTable.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitPlaceSeq.h"
#include "ModuleClasses/Unit/ProdProg/Board/CUnitBoardData.h"
#include "ModuleClasses/Unit/ProdProg/AVL/CUnitAVLData.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitFeederData.h"
#include "ModuleClasses/Unit/ProdProg/GroupDevice/CUnitGroupDeviceData.h"
#include "ModuleClasses/Unit/ProdProg/LineConfig/CUnitLineConfigData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitModuleData.h"
#include "ModuleClasses/Unit/ProdProg/PaintDiameter/CUnitPaintDiameterData.h"
#include "ModuleClasses/Unit/ProdProg/Nozzle/CUnitNozzleData.h"
#include "ModuleClasses/Unit/ProdProg/Package/CUnitPartPackage.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitPartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitPartShape.h"
#include "ModuleClasses/Unit/ProdProg/ToolStation/CUnitToolStationData.h"
#include "platform/Trace.h"

namespace {

// The loaders' facades of an area; the units' facades are in the unit list.
using SideSetter = void (*)(int area, std::int16_t side);
// PriSetSideToFacades reaches the loader facades only through this table, so a new one needs an
// entry here or it keeps its old side.
constexpr SideSetter kLoaderSideSetters[] = {
    SetSideOf<CCooCreMachineConfig>,
    SetSideOf<CCooCrePartData>,
    SetSideOf<CCooCreSeqData>,
};

// Clears the busy flag when the call ends.
struct BusyScope {
    // Held by reference, so the flag must outlive the scope; here it is a member of the
    // coordinator. The destructor lowers it on every way out, early returns included.
    std::int32_t& busy;
    explicit BusyScope(std::int32_t& b) : busy(b) { busy = 1; }
    ~BusyScope() { busy = 0; }
};

}  // namespace

CCooProdProg* CCooProdProg::GetInstance(int area) {
    const CJobAreaManager* areas = CJobAreaManager::GetInstance();
    bool listed = false;
    // Without an area manager the loop doesn't run, so the area counts as unlisted and takes the
    // same error path. The list is searched on each call, also when the coordinator already
    // exists.
    for (int i = 0; areas != nullptr && i < areas->GetAreaCount(); ++i) listed = listed || areas->GetArea(i) == area;
    if (!listed) {
        TraceStrL1("JobArea is indefinite!", area);
        ReportInternalError(ERR_OBJECT_ALLOC, kFault2101, "CCooProdProg", "GetInstance", REPORT_EXCEPTION, __LINE__);
        return nullptr;
    }
    return UnitInstances<CCooProdProg, kJobAreas>::Get(area, "CCooProdProg", kFault2101);
}

void CCooProdProg::DeleteInstance(int area) { UnitInstances<CCooProdProg, kJobAreas>::Delete(area); }

CCooCoreProdProg* CCooProdProg::SelectedCore() const {
    // Two cores per area: area 1 with side 0 gives core 2. The result can be null, which each
    // caller tests.
    return CCooCoreProdProg::GetInstance(Index() * 2 + GetSelectedSide());
}

void CCooProdProg::InitPerJob() {
    // The order matters: SelectedCore reads the side from this record, so the record is fetched
    // and its side set to 0 before the core is chosen. The facades come last and receive that same
    // side.
    m_pProgInfo = CEntProgInfoData::GetInstance(Index());
    m_lBusy = 0;
    if (m_pProgInfo != nullptr) m_pProgInfo->m_sSelectedSide = 0;
    if (CCooCoreProdProg* core = SelectedCore()) core->InitPerJob();
    PriSetSideToFacades();
}

void CCooProdProg::PriSetSideToFacades() const {
    const std::int16_t side = GetSelectedSide();
    for (SideSetter set : kLoaderSideSetters) set(Index(), side);
    // Units that have no side of their own carry a null setter and are passed over.
    for (const UnitEntry& unit : Units())
        if (unit.setSide != nullptr) unit.setSide(Index(), side);
}

int CCooProdProg::DownloadCurrentProg(std::int32_t ignored, const char* jobName, const char* revision,
                                      std::uint16_t side, std::uint16_t groupFlag, const char* groupName,
                                      const char* modelName, std::int32_t retry, ErrStatus* status) {
    Trace("DownloadCurrentProg");
    int ok = 0;
    // The busy scope ends with this block, so the flag is already down when the result is tested
    // and the success is traced. Without a core, ok stays 0 and the flag is never raised.
    if (CCooCoreProdProg* core = SelectedCore()) {
        BusyScope busy(m_lBusy);
        ok =
            core->DownloadCurrentProg(ignored, jobName, revision, side, groupFlag, groupName, modelName, retry, status);
    }
    if (!ok) return 0;
    Trace("DownloadCurrentProg OK");
    return 1;
}

int CCooProdProg::ClearCurrentProg(std::int32_t ignored, ErrStatus* status, std::int32_t fullClear) {
    Trace("ClearCurrentProg");
    CCooCoreProdProg* core = SelectedCore();
    if (core == nullptr || !core->ClearCurrentProg(ignored, status, fullClear)) return 0;
    Trace("ClearCurrentProg OK");
    return 1;
}

int CCooProdProg::UpdateJobBlockData(const JobChangedBlock* changedBlocks, std::int32_t word, ErrStatus* status) {
    TracePrintf("%s %lu %lu %lu", "Job:UpdateJobBlockData", static_cast<unsigned long>(Index()),
                static_cast<unsigned long>(m_lBusy), static_cast<unsigned long>(word));
    // Must stand before the BusyScope below, which raises the same flag; the other way round each
    // update would refuse itself. The trace above comes earlier still, so a refused call is logged
    // with its busy value.
    if (m_lBusy != 0) {
        SetScenarioErrKeep(0x8637, 0, status);
        return 0;
    }
    CCooCoreProdProg* core = SelectedCore();
    if (core == nullptr) return 0;
    BusyScope busy(m_lBusy);
    return core->UpdateJobBlockData(changedBlocks, word, status);
}

int CCooProdProg::HasCurrentProg() {
    const CCooCoreProdProg* core = SelectedCore();
    // Whatever non-zero value the core answers is brought down to 1.
    return core != nullptr && core->HasCurrentProg() ? 1 : 0;
}

int CCooProdProg::GetProgJobName(char* buffer, ErrStatus* status) {
    const CCooCoreProdProg* core = SelectedCore();
    return core != nullptr && core->GetProgJobName(buffer, status) ? 1 : 0;
}

int CCooProdProg::GetProgJobRevision(char* buffer, ErrStatus* status) {
    const CCooCoreProdProg* core = SelectedCore();
    return core != nullptr && core->GetProgJobRevision(buffer, status) ? 1 : 0;
}

int CCooProdProg::IsProgLoaded(std::int32_t* flag, ErrStatus* status) {
    const CCooCoreProdProg* core = SelectedCore();
    return core != nullptr && core->IsProgLoaded(flag, status) ? 1 : 0;
}
