/*
 * Supplies the frame in which a unit loads its holder table. PriLoadHolderTable opens the section,
 * runs the unit's walk and closes it; the walk can use PriWalkHolders, which passes the records to
 * the unit's take and store steps. The count travels by reference, so an absent table becomes an
 * empty one.
 */
#include "ModuleClasses/Unit/ProdProg/HolderSetUp/HolderTableUnit.h"

#include "jobimage/JobStatus.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitTrace.h"
#include "platform/Trace.h"

namespace {

constexpr std::int32_t kListData = 2;
constexpr const char* kSection = "MACHINECONFIG.HOLDERSETUP";

}  // namespace

int HolderTableUnit::PriLoadHolderTable(const char* func, std::uint32_t localData, std::int16_t& count,
                                        const HolderWalk& walk, ErrStatus* status) {
    std::int32_t module = 0;
    if (!GetOwnModuleNumber(&module)) {
        TracePrintf("%s PrgNG1", func);
        return 0;
    }
    TracePrintf("Prg MyModuleNo [%d]", module);
    if (count <= 0) {
        unittrace::NoDt(func);
        return 1;
    }
    if (localData == 0) {
        TracePrintf("%s PrgOK0", func);
        return 1;
    }
    CUnitSection section(*this, localData, kListData, func, kNicknameRead);
    if (!section.Open(kSection, status)) {
        count = 0;
        return section.EvaluateOpen(false, 0, status);
    }
    const int walked = walk(module, section, status);
    // PriWalkHolders puts its own name on the section, so the load's name is set again before
    // closing.
    section.Name(func);
    if (!walked) {
        TracePrintf("%s Err1", func);
        // The section is closed after a failed walk too; the result is ignored because the answer
        // is already 0.
        section.Close(0, status);
        TracePrintf("%s PrgNG3", func);
        return 0;
    }
    const int closed = section.Close(1, status);
    if (closed) TracePrintf("%s PrgOK", func);
    return closed;
}

int HolderTableUnit::PriWalkHolders(const char* func, CUnitSection& section, std::int16_t& count,
                                    const HolderTake& take, const HolderStore& store, ErrStatus* status) {
    section.Name(func);
    if (!section.First(status)) {
        // The low byte of the code holds the job status. An empty list is a normal result, so its
        // status is cleared.
        if ((status->ErrCode & 0xFFu) != jobstatus::kNoRecords) return section.EvaluateMove(status);
        count = 0;
        *status = {0, 0};
        unittrace::NoDt(func);
        return 1;
    }
    bool left = false;
    const int walked = section.Walk(
        count, status,
        [&](std::int32_t) {
            std::int32_t holder = 0;
            const int taken = take(&holder);
            // A stop by the take step still answers 1, but skips the closing PrgOK trace.
            if (taken == CUnitSection::kStop) left = true;
            if (taken != CUnitSection::kDone) return taken;
            if (!store(holder)) {
                Trace("PriSetHldPolyDt FALSE5");
                return CUnitSection::kFailed;
            }
            return CUnitSection::kDone;
        },
        true);
    if (walked == CUnitSection::kFailed) return 0;
    if (left) return 1;
    Trace("PriSetHldPolyDt PrgOK");
    return 1;
}

int HolderTableUnit::PriReadNickname(CUnitSection& section, const UnitRow& row, char (&name)[kNicknameRead],
                                     ErrStatus* status) {
    if (!section.Read(row.name, name, sizeof name, status)) {
        const std::uint32_t s = status->ErrCode & 0xFFu;
        if (s == jobstatus::kNoItem || s == jobstatus::kNoRecords) {
            section.EvaluateRead(row.name, name, true, row.code, status);
            return 0;
        }
        *status = {0, 0};
        // With the status cleared and the name empty, the caller goes on to PriStoreNickname,
        // which reports the empty text as a range finding.
        name[0] = '\0';
    }
    name[sizeof name - 1] = '\0';
    TracePrintf("NCFNAME:[%s]", name);
    return 1;
}
