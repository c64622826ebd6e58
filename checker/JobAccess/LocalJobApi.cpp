/*
 * Answers the local job calls from the parsed job in the cache's current slot, unless a block
 * access is installed, which takes each NcJob call before the checks here. NcJobOpen finds the job
 * by its key in the slots or has Fetch read and decode it, and the later calls reach it through
 * Job(), so the slot must be selected and filled first. Handles build on one another: job handle,
 * block handle, local handle, then the section handle that record moves and item reads need.
 * Without a block access, a null status makes a call answer 0 with nothing done.
 */
#include "JobAccess/LocalJobApi.h"

#include <memory>
#include <new>
#include <string>

#include "JobAccess/CHostJobAccess.h"
#include "JobAccess/JobBlockAccess.h"
#include "jobimage/CNCDataParser.h"
#include "JobAccess/JobCache.h"
#include "jobimage/JobQueries.h"
#include "jobimage/JobStatus.h"
#include "JobAccess/JobTrace.h"
#include "RUV/DATAAPI/DataApiChannel.h"

namespace {

namespace st = jobstatus;
using jobtrace::TimedCall;

// Answers 0 so that a caller can set the code and return in one statement. It writes through
// status unchecked, which is why the entry points test status for null before anything else.
int Fail(ERROR_INFO* status, std::uint32_t code) {
    status->ErrCode = code;
    return 0;
}

// The parsed job of the current slot, or null with 146.
CParsedJob* Job(ERROR_INFO* status) {
    // The pointer is borrowed: the slot keeps the ownership, so it holds only until the slot is
    // emptied or takes another job.
    CParsedJob* job = jobcache::Current().job.get();
    if (!job) Fail(status, st::kNoParsedJob);
    return job;
}

// Comparison codes 1 to 5 pass; 0 and 6, for example, are refused.
bool CompareType(std::int32_t c) { return c >= 1 && c <= 5; }

// Fetches and decodes the job image; the slot takes it on success.
int Fetch(const char* logonId, std::int32_t openType, std::int32_t serverType, const char* jobName,
          const char* revision, std::int32_t upperType, const char* upperName, const std::string& key,
          std::uint32_t* jobHandle, ERROR_INFO* status) {
    // One access object serves the whole fetch. An open that fails returns at once, while every
    // later failure goes through fail below, which closes the access first.
    CHostJobAccess access;
    {
        // The braces end the timer with its step, because its destructor writes the closing phase;
        // without them the steps' times would overlap.
        TimedCall t(255, "JobOpen");
        if (!access.Open(logonId, openType, serverType, jobName, revision, upperType, upperName, status)) return 0;
    }
    // Close takes no status, so the code set by the failing step is what the caller sees.
    auto fail = [&] {
        access.Close();
        return 0;
    };
    {
        TimedCall t(255, "JobRead");
        if (!access.Read(status)) return fail();
    }
    // The image is handed out by the access object, so decoding comes before the access is closed.
    const void* image = nullptr;
    std::uint32_t size = 0;
    {
        TimedCall t(255, "GetNcData");
        if (!access.GetNcData(&image, &size, status)) return fail();
    }
    jobtrace::Line(("NcDataSize: " + std::to_string(size)).c_str());
    std::shared_ptr<CParsedJob> job;
    try {
        // A new object is filled rather than the slot's own, so a failed decoding leaves the slot
        // with the job it had. Running out of memory here is reported as having no parsed job.
        job = std::make_shared<CParsedJob>();
    } catch (const std::bad_alloc&) {
        Fail(status, st::kNoParsedJob);
        return fail();
    }
    {
        TimedCall t(255, "Open");
        if (!CNCDataParser::Decode(image, size, *job, status)) return fail();
    }
    // Reached only after a successful decoding, so key, job and handle change together and never
    // name a half-read job.
    JobImageSlot& slot = jobcache::Current();
    slot.key = key;
    slot.job = std::move(job);  // a job the slot held goes unless another slot shares it
    // Read through slot.job, since the move above has left the local pointer empty.
    slot.jobHandle = slot.job->jobHandle;
    // Whatever loaders kept under the former generation number no longer applies.
    NewJobData();
    *jobHandle = slot.jobHandle;
    // This timer lasts to the end of the function and so covers the close. The close's answer
    // becomes the answer of the open, but the slot keeps the job either way.
    TimedCall t(255, "JobClose");
    return access.Close();
}

}  // namespace

int JobDataAccessInit() { return DATAAPI_Init(kDataApiJob); }

// Only the name and the revision decide whether a cached job is found; the open type, server type
// and upper values matter just for a fetch. A job found in a slot is answered without host access
// or trace lines.
int NcJobOpen(const char* logonId, std::int32_t openType, std::int32_t serverType, const char* jobName,
              const char* revision, std::int32_t upperType, const char* upperName, std::uint32_t* jobHandle,
              ERROR_INFO* status) {
    if (IJobBlockAccess* blocks = JobBlockAccess()) return blocks->Open(logonId, openType, serverType, jobName, revision, upperType, upperName, jobHandle, status);
    if (!status) return 0;
    if (!jobName || !jobHandle) return Fail(status, st::kBadArgument);
    // A null revision counts as an empty one. Name "P1" with revision "A" gives the key "P1A", and
    // with null gives "P1".
    const std::string key = std::string(jobName) + (revision ? revision : "");
    for (int i = 0; i < jobcache::kSlots; ++i) {
        JobImageSlot& found = jobcache::Slot(i);
        // An empty key marks a slot with nothing to find, so an open with an empty name and no
        // revision goes on to the fetch.
        if (found.key.empty() || found.key != key) continue;
        if (i != jobcache::CurrentIndex()) {
            // Compared before the copy, as both slots hold the same job afterwards. With slot 0
            // current and the key found in slot 2, slot 0 takes the key, the handle and a share of
            // the job, and the generation advances only if slot 0 held a different job.
            if (jobcache::Current().job != found.job) NewJobData();
            jobcache::Current() = found;  // the two slots share the job
        }
        *jobHandle = found.jobHandle;
        return 1;
    }
    // No slot has the key, so the job is fetched into the current slot.
    return Fetch(logonId, openType, serverType, jobName, revision, upperType, upperName, key, jobHandle, status);
}

int NcJobClose(std::uint32_t jobHandle, ERROR_INFO* status) {
    if (IJobBlockAccess* blocks = JobBlockAccess()) return blocks->Close(jobHandle, status);
    if (!status) return 0;
    JobImageSlot& slot = jobcache::Current();
    // A job with a key stays cached for the next open: the close answers 1 without looking at the
    // handle. Only a job kept under an empty key is really closed below.
    if (!slot.key.empty()) return 1;
    if (!slot.job) return Fail(status, st::kNoParsedJob);
    if (!jobquery::CloseJob(*slot.job, jobHandle, *status)) return 0;
    // Emptied only once the close has succeeded; on failure the slot keeps its job and the status
    // tells why.
    slot = JobImageSlot{};
    return 1;
}

int NcJobReadBlock(std::uint32_t jobHandle, std::int32_t kind, const char* blockName, const char* sectionName,
                   std::uint32_t* blockHandle, ERROR_INFO* status) {
    if (IJobBlockAccess* blocks = JobBlockAccess()) return blocks->ReadBlock(jobHandle, kind, blockName, sectionName, blockHandle, status);
    if (!status) return 0;
    if (!blockName || !sectionName || !blockHandle) return Fail(status, st::kBadArgument);
    CParsedJob* job = Job(status);
    // With no job the && stops before *job is used and the answer is 0, with the code Job() has
    // set. The calls below end the same way.
    return job && jobquery::ReadBlock(*job, jobHandle, {kind, blockName, sectionName}, *blockHandle, *status);
}

int NcJobCountBlockFilter(std::uint32_t jobHandle, std::int32_t kind, const char* blockName, const char* sectionName,
                          const char* item, const char* value, std::int32_t compare, const char* item2,
                          const char* value2, std::int32_t compare2, std::int32_t combine, std::int32_t* count,
                          std::uint32_t* filterId, ERROR_INFO* status) {
    if (IJobBlockAccess* blocks = JobBlockAccess()) return blocks->CountBlockFilter(jobHandle, kind, blockName, sectionName, item, value, compare, item2, value2, compare2, combine, count, filterId, status);
    if (!status) return 0;
    if (!blockName || !sectionName || !item || !value || !count || !filterId) return Fail(status, st::kBadArgument);
    // The second condition is not checked for null, because just combine 0, the first condition
    // alone, is accepted here. Combine 1 is a bad argument even with a complete second condition.
    if (!CompareType(compare) || combine != 0) return Fail(status, st::kBadArgument);
    CParsedJob* job = Job(status);
    // The filter id given out here is what NcJobReadBlockFilterId and NcJobFreeFilterId take.
    return job && jobquery::FilteredCount(*job, jobHandle, {kind, blockName, sectionName}, {item, value, compare},
                                          {item2, value2, compare2}, combine, *count, *filterId, *status);
}

int NcJobCountRefListId(std::uint32_t jobHandle, std::int32_t kind, const char* blockName, const char* sectionName,
                        const char* item, const char* value, std::int32_t compare, const char* item2,
                        const char* value2, std::int32_t compare2, std::int32_t combine, std::int32_t kind2,
                        const char* blockName2, const char* sectionName2, std::int32_t* count,
                        std::uint32_t* filterId, ERROR_INFO* status) {
    if (IJobBlockAccess* blocks = JobBlockAccess()) return blocks->CountRefListId(jobHandle, kind, blockName, sectionName, item, value, compare, item2, value2, compare2, combine, kind2, blockName2, sectionName2, count, filterId, status);
    if (!status) return 0;
    if (!blockName || !sectionName || !item || !value || !blockName2 || !sectionName2 || !count || !filterId)
        return Fail(status, st::kBadArgument);
    if (!CompareType(compare) || combine < 0 || combine > 2) return Fail(status, st::kBadArgument);
    // The second condition must be complete only when it is used. Combine 0 with a null item2
    // passes, while combine 2 with compare2 0 is a bad argument.
    if (combine != 0 && (!item2 || !value2 || !CompareType(compare2))) return Fail(status, st::kBadArgument);
    CParsedJob* job = Job(status);
    return job && jobquery::RefListCount(*job, jobHandle, {kind, blockName, sectionName}, {item, value, compare},
                                         {item2, value2, compare2}, combine, {kind2, blockName2, sectionName2},
                                         *count, *filterId, *status);
}

int NcJobCountBlockConnect(std::uint32_t jobHandle, std::int32_t kind, const char* blockName, const char* sectionName,
                           const char* item, std::int32_t kind2, const char* blockName2, const char* sectionName2,
                           const char* item2, std::int32_t* count, std::uint32_t* filterId, ERROR_INFO* status) {
    if (IJobBlockAccess* blocks = JobBlockAccess()) return blocks->CountBlockConnect(jobHandle, kind, blockName, sectionName, item, kind2, blockName2, sectionName2, item2, count, filterId, status);
    if (!status) return 0;
    // Both sides need an item, since the count relates an item of one block to an item of another;
    // there is no comparison code or value to check.
    if (!blockName || !sectionName || !item || !blockName2 || !sectionName2 || !item2 || !count || !filterId)
        return Fail(status, st::kBadArgument);
    CParsedJob* job = Job(status);
    return job && jobquery::ConnectCount(*job, jobHandle, {kind, blockName, sectionName}, item,
                                         {kind2, blockName2, sectionName2}, item2, *count, *filterId, *status);
}

int NcJobReadBlockFilterId(std::uint32_t jobHandle, std::uint32_t filterId, std::uint32_t* blockHandle,
                           ERROR_INFO* status) {
    if (IJobBlockAccess* blocks = JobBlockAccess()) return blocks->ReadBlockFilterId(jobHandle, filterId, blockHandle, status);
    if (!status) return 0;
    if (!blockHandle) return Fail(status, st::kBadArgument);
    CParsedJob* job = Job(status);
    // Gives a block handle as NcJobReadBlock does, but chosen by filter id instead of by block and
    // section name.
    return job && jobquery::ReadFilteredBlock(*job, jobHandle, filterId, *blockHandle, *status);
}

int NcJobFreeFilterId(std::uint32_t jobHandle, std::uint32_t filterId, ERROR_INFO* status) {
    if (IJobBlockAccess* blocks = JobBlockAccess()) return blocks->FreeFilterId(jobHandle, filterId, status);
    if (!status) return 0;
    // The filter is looked up in the current slot's job, so the slot must hold the same job as
    // when the filter was counted.
    CParsedJob* job = Job(status);
    return job && jobquery::ReleaseFilter(*job, jobHandle, filterId, *status);
}

int NcJobLocalCreateData(std::uint32_t blockHandle, std::uint32_t* localHandle, ERROR_INFO* status) {
    if (IJobBlockAccess* blocks = JobBlockAccess()) return blocks->LocalCreateData(blockHandle, localHandle, status);
    if (!status) return 0;
    if (!localHandle) return Fail(status, st::kBadArgument);
    CParsedJob* job = Job(status);
    // The block handle is not checked here; the query judges it against the current job and sets
    // the status.
    return job && jobquery::CreateLocalData(*job, blockHandle, *localHandle, *status);
}

int NcJobLocalCloseData(std::uint32_t localHandle, ERROR_INFO* status) {
    if (IJobBlockAccess* blocks = JobBlockAccess()) return blocks->LocalCloseData(localHandle, status);
    if (!status) return 0;
    CParsedJob* job = Job(status);
    // Only the local data is named by this call; the slot goes on holding the job.
    return job && jobquery::CloseLocalData(*job, localHandle, *status);
}

int NcJobLocalOpenSection(std::uint32_t localHandle, const char* path, std::uint32_t* sectionHandle,
                          ERROR_INFO* status) {
    if (IJobBlockAccess* blocks = JobBlockAccess()) return blocks->LocalOpenSection(localHandle, path, sectionHandle, status);
    if (!status) return 0;
    // Only a null path is refused here; what the path says is left to the query.
    if (!path || !sectionHandle) return Fail(status, st::kBadArgument);
    CParsedJob* job = Job(status);
    return job && jobquery::OpenSection(*job, localHandle, path, *sectionHandle, *status);
}

int NcJobLocalCloseSection(std::uint32_t localHandle, std::uint32_t sectionHandle, ERROR_INFO* status) {
    if (IJobBlockAccess* blocks = JobBlockAccess()) return blocks->LocalCloseSection(localHandle, sectionHandle, status);
    if (!status) return 0;
    CParsedJob* job = Job(status);
    // Both handles are needed, as a section is addressed within its local data.
    return job && jobquery::CloseSection(*job, localHandle, sectionHandle, *status);
}

int NcJobLocalMoveRecord(std::uint32_t localHandle, std::uint32_t sectionHandle, std::int32_t moveType,
                         std::int32_t steps, ERROR_INFO* status) {
    if (IJobBlockAccess* blocks = JobBlockAccess()) return blocks->LocalMoveRecord(localHandle, sectionHandle, moveType, steps, status);
    if (!status) return 0;
    // Checked before the job is looked up, so move type 0 or 5 is a bad argument even when the
    // slot is empty. The steps go on unchecked for all four types.
    if (moveType < 1 || moveType > 4) return Fail(status, st::kBadArgument);
    CParsedJob* job = Job(status);
    return job && jobquery::MoveRecord(*job, localHandle, sectionHandle, moveType, steps, *status);
}

int NcJobLocalGetItemValue(std::uint32_t localHandle, std::uint32_t sectionHandle, const char* item, char* buffer,
                           std::uint32_t* length, std::int32_t* valueType, ERROR_INFO* status) {
    if (IJobBlockAccess* blocks = JobBlockAccess()) return blocks->LocalGetItemValue(localHandle, sectionHandle, item, buffer, length, valueType, status);
    if (!status) return 0;
    // The value type is required too, so a caller with no use for it must still pass a place for
    // it.
    if (!item || !buffer || !length || !valueType) return Fail(status, st::kBadArgument);
    CParsedJob* job = Job(status);
    // The length goes in by reference, so the query can both read the caller's value and change
    // it.
    return job && jobquery::GetItemValue(*job, localHandle, sectionHandle, item, buffer, *length, *valueType, *status);
}
