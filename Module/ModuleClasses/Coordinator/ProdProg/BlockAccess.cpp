/*
 * Reads one job block for a coordinator and runs the unit's loader on its local data. The steps
 * run in order: read the block, create its local data, load, close; a failure in the first two
 * ends the read before the loader runs. Absent data goes through Missing, any other access failure
 * through Failed, and both leave a clear status behind. The status must not be null, as it is
 * written without a test.
 */
#include "ModuleClasses/Coordinator/ProdProg/BlockAccess.h"

#include "JobAccess/JobAccessByMode.h"
#include "jobimage/JobStatus.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitTrace.h"

namespace {

// Compared as a whole code, since its low byte 0x33 is neither of the two absent statuses; it
// counts as absent only for an optional block.
constexpr std::uint32_t kJobNotThere = 0x6E33;

std::uint32_t JobStatusOf(const ErrStatus* status) { return status != nullptr ? status->ErrCode & 0xFFu : 0; }

// The missing rule: an optional block passes; a mandatory one sets its code with sub-code 0.
BlockResult Missing(const BCooProdProg& owner, const BlockStep& step, std::uint32_t line, ErrStatus* status,
                    BlockResult reported) {
    // An optional block answers kAbsent whatever the caller passed as reported, so a missing one
    // looks the same after the read as after the creation.
    if (step.missingCode == 0) {
        *status = {0, 0};
        unittrace::NoDt(step.func);
        return BlockResult::kAbsent;
    }
    *status = {step.missingCode, 0};
    unittrace::Line(0, "%s %lu", owner.ClassName(), static_cast<unsigned long>(line));
    owner.ReportPrgNGArgs(step.func, step.argCount, step.args, status);
    return reported;
}

BlockResult Failed(const BCooProdProg& owner, const BlockStep& step, const char* call, std::uint32_t line,
                   std::uint32_t code, ErrStatus* status, BlockResult reported,
                   const ErrStatus* callStatus = nullptr) {
    owner.SetJobApiError(owner.ClassName(), call, line, code, status, callStatus);
    owner.ReportPrgNG(step.func, status);
    return reported;
}

}  // namespace

BlockResult ReadJobBlock(const BCooProdProg& owner, std::uint32_t job, const BlockStep& step,
                         const BlockLoader& loader, ErrStatus* status) {
    return ReadJobBlock(owner, job, step, BlockHandleLoader([&](std::uint32_t, std::uint32_t local) {
        return loader(local);
    }), status);
}

BlockResult ReadJobBlock(const BCooProdProg& owner, std::uint32_t job, const BlockStep& step,
                         const BlockHandleLoader& loader, ErrStatus* status) {
    std::uint32_t block = 0;
    if (!JobReadBlockByMode(job, step.kind, step.blockName, step.sectionName, &block, status)) {
        const std::uint32_t s = JobStatusOf(status);
        const bool absent = s == jobstatus::kNoBlock || s == jobstatus::kNoItem ||
                            (step.missingCode == 0 && status->ErrCode == kJobNotThere);
        return absent ? Missing(owner, step, __LINE__, status, BlockResult::kNotRead)
                      : Failed(owner, step, "ZibJobReadBlock", __LINE__, step.readCode, status, BlockResult::kNotRead);
    }
    std::uint32_t local = 0;
    if (!JobLocalCreateDataByMode(block, &local, status)) {
        return JobStatusOf(status) == jobstatus::kNoBlock
                   ? Missing(owner, step, __LINE__, status, BlockResult::kReported)
                   : Failed(owner, step, "ZibJobLocalCreateData", __LINE__, step.createCode, status,
                            BlockResult::kReported);
    }
    const int loaded = loader(block, local);
    // The close has a status of its own, so that it cannot overwrite what the loader left. It runs
    // after a failed loader too, or the local data would stay open.
    ErrStatus close{0, 0};
    const bool closed = JobLocalCloseDataByMode(local, &close) != 0;
    // The loader's failure comes before the result of the close, and its status is handed back
    // untouched.
    if (!loaded) return BlockResult::kLoaderFailed;
    if (closed) return BlockResult::kLoaded;
    if (status->ErrCode != 0) {
        owner.ReportPrgNG(step.func, status);  // the held code is reported
        return BlockResult::kReported;
    }
    return Failed(owner, step, "ZibJobLocalCloseData", __LINE__, step.closeCode, status, BlockResult::kReported,
                  &close);
}
