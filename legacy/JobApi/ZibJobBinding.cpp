/*
 * Passes each job-access call on to the matching data manager function, with the manager type
 * fixed and signed arguments cast to unsigned. Handles chain from call to call: Open yields a job
 * handle, ReadBlock turns it into a block handle, LocalCreateData makes a local handle from that,
 * and sections are then opened, moved through and read on the local handle. The Count calls yield
 * a filter id, which ReadBlockFilterId takes and FreeFilterId gives back. The class keeps no
 * state, so callers hold the handles and close them themselves. Result codes and ERROR_INFO go
 * back as the data manager left them.
 */
#include "legacy/JobApi/ZibJobBinding.h"

#include "RUV/DATAAPI/ZDMAPI.h"
#include "legacy/DataManager/BlockRequests.h"
#include "legacy/DataManager/DmFault.h"
#include "legacy/DataManager/NcData.h"
#include "legacy/Release/ReleaseProfile.h"

#include <cstdarg>
#include <cstdio>

namespace legacyjob {
namespace {

using legacydm::FaultKind;
// First argument of every data manager call here, so a handle obtained through this class is used
// again under the same manager type.
constexpr std::uint8_t kJob = ZDMAPI_MGR_JOB;
constexpr std::uint32_t kJobData = 3;  // the data type of every open of job data

// One trace line of a job-access call, formatted into the 1024-byte buffer (a longer line is cut
// there) and handed to the fault hook.
void Line(const char* fn, FaultKind kind, long line, const char* format, ...) __attribute__((format(printf, 4, 5)));
// The profile is checked before any formatting. The arguments are already evaluated by then, so a
// dereference written in a JM call happens even when the trace is off.
void Line(const char* fn, FaultKind kind, long line, const char* format, ...) {
    if (!wox::Profile().jobApiTraceLines) return;
    static char buffer[1024];
    va_list ap;
    va_start(ap, format);
    // The size passed includes the terminating zero, so at most 1023 characters of text reach the
    // hook.
    std::vsnprintf(buffer, sizeof buffer, format, ap);
    va_end(ap);
    legacydm::Hook(fn, kind, "JMfunc", line, buffer);
}
// Needs a local kFn in the calling method and takes the bare enumerator name as kind. __LINE__
// expands at the place of use, so the line number in a trace moves when code above it is edited.
#define JM(kind, ...) Line(kFn, FaultKind::kind, __LINE__, __VA_ARGS__)

// Passing a null pointer to %s is undefined, so text arguments of the trace go through here first.
const char* S(const char* text) { return text ? text : "(null)"; }
// The trace formats use %lX, which requires an unsigned long whatever the width of the value.
unsigned long U(std::uint32_t v) { return v; }
// Converts through 32 bits first so that a negative value is not sign-extended where long has 64
// bits: -1 prints as 0xFFFFFFFF, not as sixteen digits.
unsigned long U(std::int32_t v) { return static_cast<std::uint32_t>(v); }

// Traced methods share one pattern: Start lines with the inputs, the forwarded call, a State line
// with the outputs on result 1, and an End line with the result. LocalCreateData differs in how it
// shows its output.
class DataManagerBinding final : public IJobBlockAccess {
public:
    // Returns the data manager's result, where 1 is the value on which the job handle is read. The
    // handle is needed by the block and filter calls and is given up with Close.
    int Open(const char* logonId, std::int32_t openType, std::int32_t serverType, const char* jobName,
             const char* revision, std::int32_t upperType, const char* upperName, std::uint32_t* jobHandle,
             ERROR_INFO* status) override {
        // JM picks this name up, so it must be declared before the first trace line of the method.
        constexpr const char* kFn = "ZibJobOpen";
        // The logon id is traced as an address, not as text, unlike the names in the lines that
        // follow.
        JM(Start, "[PARAMETER 1] LogonID[0x%08lX]  OpenType[0x%02lX] JobType[0x%02lX]",
           static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(logonId)), U(openType), U(serverType));
        JM(Start, "[PARAMETER 2] FileName[%s]  Revision[%s]", S(jobName), S(revision));
        JM(Start, "[PARAMETER 3] UpperType[0x%02lX]  UpperName[%s]", U(upperType), S(upperName));
        // The casts keep the bit pattern, and the original pointers are passed, so a null name
        // arrives as null and not as the "(null)" shown in the trace.
        const int r = ZDMAPI_MgrOpen(kJob, logonId, static_cast<std::uint32_t>(openType),
                                     static_cast<std::uint32_t>(serverType), jobName, revision,
                                     static_cast<std::uint32_t>(upperType), upperName, kJobData, jobHandle, status);
        // The handle is dereferenced only on result 1. On another result the output may not have
        // been written, and its value would mean nothing.
        if (r == 1) JM(State, "[GET DATA] FileID[0x%08lX]", U(*jobHandle));
        JM(End, "[RESULT] 0x%08lX", U(r));
        return r;
    }
    // Takes the handle by value, so the caller's own copy keeps its old number and must not be
    // used after a successful close.
    int Close(std::uint32_t jobHandle, ERROR_INFO* status) override {
        constexpr const char* kFn = "ZibJobClose";
        JM(Start, "[PARAMETER] FileID[0x%08lX]", U(jobHandle));
        const int r = ZDMAPI_MgrClose(kJob, jobHandle, status);
        JM(End, "[RESULT] 0x%08lX", U(r));
        return r;
    }
    // Reads a block chosen by kind, block name and section name, without a filter. The resulting
    // block handle is what LocalCreateData expects as its first argument.
    int ReadBlock(std::uint32_t jobHandle, std::int32_t kind, const char* blockName, const char* sectionName,
                  std::uint32_t* blockHandle, ERROR_INFO* status) override {
        constexpr const char* kFn = "ZibJobReadBlock";
        JM(Start, "[PARAMETER 1] FileID[0x%08lX]  DataType[0x%02lX]  DataName[%s]", U(jobHandle), U(kind), S(blockName));
        JM(Start, "[PARAMETER 2] BlockPath[%s]", S(sectionName));
        const int r = ZDMAPI_MgrReadBlock(kJob, jobHandle, static_cast<std::uint32_t>(kind), blockName, sectionName,
                                          blockHandle, status);
        if (r == 1) JM(State, "[GET DATA] ReadDataKey[0x%08lX]", U(*blockHandle));
        JM(End, "[RESULT] 0x%08lX", U(r));
        return r;
    }
    // Takes two conditions, each an item, a value and a compare code, and a combine code for the
    // two. Besides the count it returns a filter id, which stays tied to this job handle in
    // ReadBlockFilterId and FreeFilterId.
    int CountBlockFilter(std::uint32_t jobHandle, std::int32_t kind, const char* blockName, const char* sectionName,
                         const char* item, const char* value, std::int32_t compare, const char* item2,
                         const char* value2, std::int32_t compare2, std::int32_t combine, std::int32_t* count,
                         std::uint32_t* filterId, ERROR_INFO* status) override {
        constexpr const char* kFn = "ZibJobCountBlockFilter";
        JM(Start, "[PARAMETER 1] FileID[0x%08lX]  DataType[0x%02lX]  DataName[%s]", U(jobHandle), U(kind), S(blockName));
        JM(Start, "[PARAMETER 2] BlockPath[%s]", S(sectionName));
        JM(Start, "[PARAMETER 3] ItemName1[%s]  ItemValue1[%s]  Operator1[0x%02lX]", S(item), S(value), U(compare));
        JM(Start, "[PARAMETER 4] ItemName2[%s]  ItemValue2[%s]  Operator2[0x%02lX]", S(item2), S(value2), U(compare2));
        JM(Start, "[PARAMETER 5] Operator[0x%02lX]", U(combine));
        // Out lets the data manager write its unsigned count straight into the caller's signed
        // variable. A count above 0x7FFFFFFF would therefore read as negative.
        const int r = ZDMAPI_MgrCountBlockFilter(kJob, jobHandle, static_cast<std::uint32_t>(kind), blockName,
                                                 sectionName, item, value, static_cast<std::uint32_t>(compare), item2,
                                                 value2, static_cast<std::uint32_t>(compare2),
                                                 static_cast<std::uint32_t>(combine), Out(count), filterId, status);
        // The count is traced under the label JobRecordLen, here and in the two count methods
        // below.
        if (r == 1) JM(State, "[GET DATA] JobRecordLen[0x%08lX]  FilterID[0x%08lX]", U(*count), U(*filterId));
        JM(End, "[RESULT] 0x%08lX", U(r));
        return r;
    }
    // Like CountBlockFilter, with a second block named by kind2, blockName2 and sectionName2. Both
    // conditions are passed before the second block, so keep that argument order when editing the
    // call.
    int CountRefListId(std::uint32_t jobHandle, std::int32_t kind, const char* blockName, const char* sectionName,
                       const char* item, const char* value, std::int32_t compare, const char* item2,
                       const char* value2, std::int32_t compare2, std::int32_t combine, std::int32_t kind2,
                       const char* blockName2, const char* sectionName2, std::int32_t* count, std::uint32_t* filterId,
                       ERROR_INFO* status) override {
        constexpr const char* kFn = "ZibJobCountRefListId";
        JM(Start, "[PARAMETER 1] FileID[0x%08lX]  DataType1[0x%02lX]  DataName1[%s]", U(jobHandle), U(kind), S(blockName));
        JM(Start, "[PARAMETER 2] BlockPath1[%s]", S(sectionName));
        JM(Start, "[PARAMETER 3] ItemName1[%s]  ItemValue1[%s]  Operator1[0x%02lX]", S(item), S(value), U(compare));
        JM(Start, "[PARAMETER 4] ItemName2[%s]  ItemValue2[%s]  Operator2[0x%02lX]", S(item2), S(value2), U(compare2));
        JM(Start, "[PARAMETER 5] Operator[0x%02lX]  DataType2[0x%02lX]  DataName2[%s]", U(combine), U(kind2), S(blockName2));
        JM(Start, "[PARAMETER 6] BlockPath2[%s]", S(sectionName2));
        const int r = ZDMAPI_MgrCountRefListId(
            kJob, jobHandle, static_cast<std::uint32_t>(kind), blockName, sectionName, item, value,
            static_cast<std::uint32_t>(compare), item2, value2, static_cast<std::uint32_t>(compare2),
            static_cast<std::uint32_t>(combine), static_cast<std::uint32_t>(kind2), blockName2, sectionName2,
            Out(count), filterId, status);
        if (r == 1) JM(State, "[GET DATA] JobRecordLen[0x%08lX]  FilterID[0x%08lX]", U(*count), U(*filterId));
        JM(End, "[RESULT] 0x%08lX", U(r));
        return r;
    }
    // Names one item in each of two blocks and passes no values or compare codes. The count and
    // the filter id come back as in the other count methods.
    int CountBlockConnect(std::uint32_t jobHandle, std::int32_t kind, const char* blockName, const char* sectionName,
                          const char* item, std::int32_t kind2, const char* blockName2, const char* sectionName2,
                          const char* item2, std::int32_t* count, std::uint32_t* filterId, ERROR_INFO* status) override {
        constexpr const char* kFn = "ZibJobCountBlockConnect";
        JM(Start, "[PARAMETER 1] FileID[0x%08lX]", U(jobHandle));
        JM(Start, "[PARAMETER 2] DataType1[0x%02lX]  DataName1[%s]", U(kind), S(blockName));
        JM(Start, "[PARAMETER 3] BlockPath1[%s]  ItemName1[%s]", S(sectionName), S(item));
        JM(Start, "[PARAMETER 4] DataType2[0x%02lX]  DataName2[%s]", U(kind2), S(blockName2));
        JM(Start, "[PARAMETER 5] BlockPath2[%s]  ItemName2[%s]", S(sectionName2), S(item2));
        const int r = ZDMAPI_MgrCountBlockConnect(kJob, jobHandle, static_cast<std::uint32_t>(kind), blockName,
                                                  sectionName, item, static_cast<std::uint32_t>(kind2), blockName2,
                                                  sectionName2, item2, Out(count), filterId, status);
        if (r == 1) JM(State, "[GET DATA] JobRecordLen[0x%08lX]  FilterID[0x%08lX]", U(*count), U(*filterId));
        JM(End, "[RESULT] 0x%08lX", U(r));
        return r;
    }
    // Second step after a count call: the filter id replaces kind, block name and section name,
    // and the result is a block handle of the same sort as ReadBlock gives.
    int ReadBlockFilterId(std::uint32_t jobHandle, std::uint32_t filterId, std::uint32_t* blockHandle,
                          ERROR_INFO* status) override {
        constexpr const char* kFn = "ZibJobReadBlockFilterId";
        JM(Start, "[PARAMETER 1] FileID[0x%08lX] FilterID[0x%08lX]", U(jobHandle), U(filterId));
        const int r = ZDMAPI_MgrReadBlockFilterId(kJob, jobHandle, filterId, blockHandle, status);
        if (r == 1) JM(State, "[GET DATA] ReadDataKey[0x%08lX]", U(*blockHandle));
        JM(End, "[RESULT] 0x%08lX", U(r));
        return r;
    }
    // Pairs with the count calls that return a filter id. The id must be passed with the job
    // handle it was obtained on, and not used afterwards.
    int FreeFilterId(std::uint32_t jobHandle, std::uint32_t filterId, ERROR_INFO* status) override {
        constexpr const char* kFn = "ZibJobFreeFilterId";
        JM(Start, "[PARAMETER] FileID[0x%08lX] FilterID[0x%08lX]", U(jobHandle), U(filterId));
        const int r = ZDMAPI_MgrFreeFilterId(kJob, jobHandle, filterId, status);
        JM(End, "[RESULT] 0x%08lX", U(r));
        return r;
    }
    // Turns a block handle into a local handle, the one that the Local methods below work on.
    // LocalCloseData ends its use.
    int LocalCreateData(std::uint32_t blockHandle, std::uint32_t* localHandle, ERROR_INFO* status) override {
        constexpr const char* kFn = "ZibJobLocalCreateData";
        // The value behind localHandle is read here before the call, so the caller's variable
        // needs a value beforehand. A null pointer is traced as text and still passed on.
        if (localHandle != nullptr) {
            JM(Start, "[PARAMETER] JopDataKey[0x%08lX] DataKey[0x%08lX]", U(blockHandle), U(*localHandle));
        } else {
            JM(Start, "[PARAMETER] JopDataKey[0x%08lX] DataKey[(null)]", U(blockHandle));
        }
        const int r = ZDMAPI_CreateNcData(kJob, blockHandle, localHandle, status);
        // Prints the handle whatever the result is, so after a failure the line may show the value
        // from before the call.
        if (localHandle != nullptr) JM(End, "[RESULT] 0x%08lX [DATAKEY] 0x%08lX", U(r), U(*localHandle));
        else JM(End, "[RESULT] 0x%08lX [DATAKEY] (null)", U(r));
        return r;
    }
    // Takes the local handle from LocalCreateData, not the block handle.
    int LocalCloseData(std::uint32_t localHandle, ERROR_INFO* status) override {
        constexpr const char* kFn = "ZibJobLocalCloseData";
        JM(Start, "[PARAMETER] DataKey[0x%08lX]", U(localHandle));
        const int r = ZDMAPI_CloseNcData(kJob, localHandle, status);
        JM(End, "[RESULT] 0x%08lX", U(r));
        return r;
    }
    // This call and the three below it write no trace lines. The section handle belongs to the
    // local handle it was opened on, and later calls pass both.
    int LocalOpenSection(std::uint32_t localHandle, const char* path, std::uint32_t* sectionHandle,
                         ERROR_INFO* status) override {
        return ZDMAPI_OpenNcSection(kJob, localHandle, path, sectionHandle, status);
    }
    // Call it before LocalCloseData, as it still needs the local handle.
    int LocalCloseSection(std::uint32_t localHandle, std::uint32_t sectionHandle, ERROR_INFO* status) override {
        return ZDMAPI_CloseNcSection(kJob, localHandle, sectionHandle, status);
    }
    // A negative step count keeps its bit pattern in the cast: -1 is passed as 0xFFFFFFFF.
    int LocalMoveRecord(std::uint32_t localHandle, std::uint32_t sectionHandle, std::int32_t moveType,
                        std::int32_t steps, ERROR_INFO* status) override {
        return ZDMAPI_MoveNcRecord(kJob, localHandle, sectionHandle, static_cast<std::uint32_t>(moveType),
                                   static_cast<std::uint32_t>(steps), status);
    }
    // Reads an item by name from the section, at the record LocalMoveRecord has moved to. Buffer,
    // length and value type are passed through unchecked, so their rules are those of the data
    // manager function.
    int LocalGetItemValue(std::uint32_t localHandle, std::uint32_t sectionHandle, const char* item, char* buffer,
                          std::uint32_t* length, std::int32_t* valueType, ERROR_INFO* status) override {
        return ZDMAPI_GetNcItemValue(kJob, localHandle, sectionHandle, item, buffer, length, valueType, status);
    }

private:
    // The record counts are u32 in the data manager and i32 in the job access.
    static std::uint32_t* Out(std::int32_t* count) { return reinterpret_cast<std::uint32_t*>(count); }
};

}  // namespace

// The object is built on the first call and lives until the program ends. Callers share it and
// must not delete it.
IJobBlockAccess& Binding() {
    static DataManagerBinding binding;
    return binding;
}

}  // namespace legacyjob
