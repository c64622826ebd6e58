#pragma once
// The queries of the local job API on one parsed job: block look-up and reads, filtered,
// reference-list and connect counts, local data, sections, record moves and item reads.
// Each answers 1, or 0 with a job status code (JobStatus.h) in status.ErrCode; every query
// first fails with 146 when the job has no tree. Handles are ids of the job's handle table.
#include <cstdint>
#include <string_view>

#include <platform/ErrorInfo.h>

class CNode;
class CParsedJob;

namespace jobquery {

// A block of the job: file kind, block (file) name and dotted section path below it.
struct BlockRef {
    std::int32_t kind;
    const char* block;
    const char* section;
};

// A record condition: the record's `item` cell compared with `value` by compare type 1 to 5.
struct Condition {
    const char* item;
    const char* value;
    std::int32_t compare;
};

// Compare types: 1 V = C, 2 C < V, 3 V < C, 4 C <= V, 5 V <= C, where a shorter text orders
// first and texts of equal length compare byte by byte (unsigned).
bool Compare(std::string_view value, std::string_view cell, std::int32_t compareType);

// Node of (kind, block, section) from the root, or null with 22 (kind unknown) or 193.
CNode* LookUpBlock(const CNode& root, const BlockRef& ref, ERROR_INFO& status);

int CloseJob(CParsedJob& job, std::uint32_t jobHandle, ERROR_INFO& status);
int ReadBlock(CParsedJob& job, std::uint32_t jobHandle, const BlockRef& ref, std::uint32_t& blockHandle,
              ERROR_INFO& status);
int ReadFilteredBlock(CParsedJob& job, std::uint32_t jobHandle, std::uint32_t filterId,
                      std::uint32_t& blockHandle, ERROR_INFO& status);
int ReleaseFilter(CParsedJob& job, std::uint32_t jobHandle, std::uint32_t filterId, ERROR_INFO& status);

int CreateLocalData(CParsedJob& job, std::uint32_t blockHandle, std::uint32_t& localHandle, ERROR_INFO& status);
int CloseLocalData(CParsedJob& job, std::uint32_t localHandle, ERROR_INFO& status);
int OpenSection(CParsedJob& job, std::uint32_t localHandle, const char* path, std::uint32_t& sectionHandle,
                ERROR_INFO& status);
int CloseSection(CParsedJob& job, std::uint32_t localHandle, std::uint32_t sectionHandle, ERROR_INFO& status);

// Move types: 1 first, 2 last, 3 next, 4 previous; a step count of 0 is taken as 1.
int MoveRecord(CParsedJob& job, std::uint32_t localHandle, std::uint32_t sectionHandle, std::int32_t moveType,
               std::int32_t steps, ERROR_INFO& status);
// Copies the value and a zero when it is shorter than `length` (length := value length, type
// := 2); else 212 and length := value length + 1, the buffer untouched.
int GetItemValue(CParsedJob& job, std::uint32_t localHandle, std::uint32_t sectionHandle, const char* item,
                 char* buffer, std::uint32_t& length, std::int32_t& valueType, ERROR_INFO& status);

// Combine modes: 0 first condition only, 1 both, 2 either.
int FilteredCount(CParsedJob& job, std::uint32_t jobHandle, const BlockRef& ref, const Condition& c1,
                  const Condition& c2, std::int32_t combine, std::int32_t& count, std::uint32_t& filterId,
                  ERROR_INFO& status);
int RefListCount(CParsedJob& job, std::uint32_t jobHandle, const BlockRef& ref, const Condition& c1,
                 const Condition& c2, std::int32_t combine, const BlockRef& ref2, std::int32_t& count,
                 std::uint32_t& filterId, ERROR_INFO& status);
int ConnectCount(CParsedJob& job, std::uint32_t jobHandle, const BlockRef& ref, const char* item,
                 const BlockRef& ref2, const char* item2, std::int32_t& count, std::uint32_t& filterId,
                 ERROR_INFO& status);

}  // namespace jobquery
