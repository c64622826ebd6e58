// The block update of a loaded program from its temporary copy job: the copy job is opened again,
// each changed block (machine configuration, part shape, package, part number) replaced in the
// loaded program, and the consistency checks and the machine-configuration check run once more.
// Failures are traced and answered with 0; only the checks that run report findings.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Coordinator/ProdProg/CCooCoreProdProg.h"

#include "ModuleClasses/Coordinator/ProdProg/CCooCoreLoaders.h"
#include "ModuleClasses/Coordinator/ProdProg/CJobFileRead.h"
#include "ModuleClasses/Coordinator/ProdProg/JobChangedBlock.h"
#include "ModuleClasses/Unit/ProdProg/Nozzle/CUnitCoreNozzleData.h"
#include "ModuleClasses/Unit/ProdProg/Package/CUnitCorePartPackage.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "platform/Trace.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr std::uint32_t kJobNameTooLong = kMsg2102;
// Results recorded with SetDataCheckResult: 1 when a block could not be replaced or the
// consistency checks failed, 3 when the machine-configuration check failed.
constexpr std::int32_t kBlockNotUpdated = 1;
constexpr std::int32_t kMachineConfigFailed = 3;

// Sets a flag for the time of a scope.
struct FlagScope {
    std::int32_t& flag;
    explicit FlagScope(std::int32_t& f) : flag(f) { flag = 1; }
    // Clears the flag instead of restoring its former value, so scopes on the same flag must not
    // be nested: the inner one would end the outer one's time.
    ~FlagScope() { flag = 0; }
};

}  // namespace

// The block-update flag holds just for this call and falls on failure too, whereas m_lFullLoad
// stays set afterwards. GetUpdatePartVaDataID depends on the former.
int CCooCoreProdProg::UpdateJobBlockData(const JobChangedBlock* blocks, std::int32_t, ErrStatus* status) {
    m_lFullLoad = 1;
    FlagScope update(m_lBlockUpdate);
    return PriUpdateJobBlocks(blocks, status);
}

// The blocks are taken in list order and the first failure ends the update; blocks replaced before
// it stay replaced, and the checks are then not run. An empty list still opens the copy job and
// runs the checks.
int CCooCoreProdProg::PriUpdateJobBlocks(const JobChangedBlock* blocks, ErrStatus* status) {
    CJobFileRead job;  // closes the job on every way out
    Trace("Job:Open Job");
    if (!PriReopenJob(job, status)) return Trace("Err Open Job"), 0;
    std::int32_t i = 0;
    for (const JobChangedBlock* b = blocks; b != nullptr; b = b->Next(), ++i) {
        TraceStrL3("Job:Update Block", i, b->type, b->value);
        if (!PriUpdateOneBlock(job, *b, status)) return Trace("Err Update JobBlock"), 0;
    }
    Trace("Job:DataCheck");
    if (!PriUpdateDataCheck(0, status)) return Trace("Err DataCheck"), 0;
    return 1;
}

int CCooCoreProdProg::PriUpdateOneBlock(CJobFileRead& job, const JobChangedBlock& block, ErrStatus* status) {
    switch (block.type) {
    case JobChangedBlock::kMachineConfig: return PriUpdateMachineConfigBlock(job, block, status);
    case JobChangedBlock::kPartShape: return PriUpdatePartShapeBlock(job, block, status);
    case JobChangedBlock::kPackage: return PriUpdatePackageBlock(job, block, status);
    case JobChangedBlock::kPartNumber: return PriUpdatePartNumberBlock(job, block, status);
    default: Trace("Err Unknown Block"); return 0;
    }
}

// The machine configuration of a changed block is kept as loaded (its loader replaces nothing);
// the nozzle shapes are brought up to date.
int CCooCoreProdProg::PriUpdateMachineConfigBlock(CJobFileRead&, const JobChangedBlock& block, ErrStatus* status) {
    // For this block type the name is the machine model, which must match that of the loaded
    // program. m_pProgInfo needs no null test, because opening the copy job has already failed
    // without it.
    if (std::strncmp(block.name, m_pProgInfo->m_current.modelName, CEntCoreProgInfoData::kNameSize) != 0)
        return Trace("Err Differ MachineModel"), 0;
    if (m_pNozzleSpec == nullptr || !m_pNozzleSpec->UpdateNozzleShapeInfo(0, status))
        return Trace("Err Update NozzleShape"), 0;
    return 1;
}

int CCooCoreProdProg::PriUpdatePartShapeBlock(CJobFileRead& job, const JobChangedBlock& block, ErrStatus* status) {
    // Reset first, so that a failed search does not leave the part number of an earlier block for
    // GetUpdatePartVaDataID.
    m_sUpdatePartNum = -1;
    std::int16_t shape = -1;
    // The block's name leads to a part number, and that one to the shape to replace. PriBindUnits
    // must come first, since the steps after it use the part units.
    if (!PriBindUnits() || !GetPartNumIdx(block.name, &m_sUpdatePartNum, status) || m_sUpdatePartNum < 0)
        return Trace("Err Found PartShape"), 0;
    // Only a failure from here on records kBlockNotUpdated; a name that was not found just ends
    // the update with 0.
    if (!m_pPartNum->GetProgPartShapeIdx(m_sUpdatePartNum, &shape, status) ||
        !m_pPartData->UpdatePartShapeBlock(job.m_ulJob, shape, block, status)) {
        Trace("Err Update PartShapeBlock");
        SetDataCheckResult(kBlockNotUpdated);
        return 0;
    }
    return 1;
}

int CCooCoreProdProg::PriUpdatePackageBlock(CJobFileRead& job, const JobChangedBlock& block, ErrStatus* status) {
    CUnitCorePartPackage* packages = CUnitCorePartPackage::GetInstance(Index());
    std::int16_t package = -1;
    // A package is searched directly by its own name, without going through a part number.
    if (packages == nullptr || !packages->SrchPartPackageIdx(block.name, &package))
        return Trace("Err Found Package"), 0;
    if (!m_pPartData->UpdatePackageBlock(job.m_ulJob, package, block, status)) {
        Trace("Err Update PackageBlock");
        SetDataCheckResult(kBlockNotUpdated);
        return 0;
    }
    return 1;
}

int CCooCoreProdProg::PriUpdatePartNumberBlock(CJobFileRead& job, const JobChangedBlock& block, ErrStatus* status) {
    m_sUpdatePartNum = -1;
    // The search gets its own status, so a name that is not found answers 0 and leaves the
    // caller's status as it was. Only the replacement below writes to the caller's.
    ErrStatus own{0, 0};
    if (!PriBindUnits() || !m_pPartNum->SrchPartNumIdx(block.name, &m_sUpdatePartNum, &own))
        return Trace("Err Found PartNumber"), 0;
    if (!m_pPartData->UpdatePartNumberBlock(job.m_ulJob, m_sUpdatePartNum, block, status)) {
        Trace("Err Update PartNumberBlock");
        SetDataCheckResult(kBlockNotUpdated);
        return 0;
    }
    return 1;
}

// The consistency checks come first, and their failure skips the machine-configuration check, so
// one run records either 1 or 3 here. On success the status is cleared, and no code left by the
// checks reaches the caller.
int CCooCoreProdProg::PriUpdateDataCheck(std::int32_t, ErrStatus* status) {
    if (!DataCheck(status)) {
        Trace("Err DataCheck");
        SetDataCheckResult(kBlockNotUpdated);
        return 0;
    }
    // Only the answer of the check decides; what it writes into result is not read here.
    std::int32_t result = 0;
    if (!PriUpdateMachineConfigCheck(&result, status)) {
        Trace("Err ABDataCheck");
        SetDataCheckResult(kMachineConfigFailed);
        return 0;
    }
    *status = {0, 0};
    return 1;
}

int CCooCoreProdProg::PriUpdateMachineConfigCheck(std::int32_t* result, ErrStatus* status) {
    return PriMachineConfigCheck(result, status);
}

// Opens the copy job under names taken from the loaded program, not from the changed blocks. The
// side serves only to form the copy job's name, and the model is not needed for opening.
int CCooCoreProdProg::PriReopenJob(CJobFileRead& job, ErrStatus* status) {
    char name[CEntCoreProgInfoData::kJobNameSize], revision[CEntCoreProgInfoData::kJobRevisionSize];
    char group[CEntCoreProgInfoData::kNameSize], model[CEntCoreProgInfoData::kNameSize];
    std::uint16_t side = 0, groupFlag = 0;
    if (!PriGetCopyJobName(name, revision, &side, &groupFlag, group, model, status)) return Trace("ProgInfo Err"), 0;
    if (JobOpenByMode(nullptr, 2, 1, name, revision, groupFlag, group, &job.m_ulJob, &job.m_status, Index())) {
        // Marks the job as open for the CJobFileRead of the caller, which closes it at the end of
        // the update; after a failed open the mark is 0 and the status of the open is handed on.
        job.m_lOpen = 1;
        return 1;
    }
    Trace(name);
    Trace(revision);
    TracePrintf("%s %u", group, static_cast<unsigned>(groupFlag));
    Trace("Open Err");
    job.m_lOpen = 0;
    *status = job.m_status;
    return 0;
}

int CCooCoreProdProg::PriGetCopyJobName(char* name, char* revision, std::uint16_t* side, std::uint16_t* groupFlag,
                                        char* groupName, char* modelName, ErrStatus* status) {
    // Without a completed download there is no copy job to name. This way out answers 0 and leaves
    // the status unwritten.
    if (m_lDownloadCompleted == 0 || m_pProgInfo == nullptr) return 0;
    const CEntCoreProgInfoData::Names& info = m_pProgInfo->m_current;
    // Each buffer must have the full size named here, as PriReopenJob declares them; a longer text
    // would be cut to fit.
    std::snprintf(revision, CEntCoreProgInfoData::kJobRevisionSize, "%s", info.revision);
    std::snprintf(groupName, CEntCoreProgInfoData::kNameSize, "%s", info.groupName);
    std::snprintf(modelName, CEntCoreProgInfoData::kNameSize, "%s", info.modelName);
    *side = info.side;
    *groupFlag = info.groupFlag;
    return PriMakeCopyJobName(info.side, info.jobName, name, status);
}

int CCooCoreProdProg::PriMakeCopyJobName(std::uint16_t side, const char* jobName, char* name,
                                         ErrStatus* status) const {
    // Side 0 takes the first prefix, any other side the second. Both have 11 characters, so job
    // "ABC" on side 0 becomes "#Q#E#L#T#T#ABC" with length 14.
    const char* prefix = side == 0 ? "#Q#E#L#T#T#" : "#Q#E#L#T#B#";
    const std::size_t length = std::strlen(prefix) + std::strlen(jobName);
    // One place is kept for the terminator, so the job name itself may have at most kJobNameSize -
    // 12 characters.
    if (length > CEntCoreProgInfoData::kJobNameSize - 1) {
        // Never cut into another job's name: the copy job cannot be named.
        char text[24];
        std::snprintf(text, sizeof text, "%zu", length);
        const char* args[] = {text};
        *status = {kJobNameTooLong, 0};
        // The report clears the status, so the caller sees the failure only by the 0.
        ReportPrgNGArgs("PriMakeCopyJobName", 1, args, status);
        return 0;
    }
    std::snprintf(name, CEntCoreProgInfoData::kJobNameSize, "%s%s", prefix, jobName);
    return 1;
}

// Gives the data ID for the part number of the shape or part-number block handled last. Outside a
// block update, or when the units cannot be bound, the ID is 0, and errors of the query stay in
// its own status.
void CCooCoreProdProg::GetUpdatePartVaDataID(std::int16_t pass, std::int32_t* partDataId) {
    *partDataId = 0;
    if (m_lBlockUpdate == 0 || !PriBindUnits()) return;
    ErrStatus own{0, 0};
    m_pPartNum->GetProgVaPartDataID_OnTheFly(m_sUpdatePartNum, pass, partDataId, &own);
}
