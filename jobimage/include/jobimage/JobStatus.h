#pragma once
// Status codes of the job-access calls (low byte of the status record's code word), shared by
// the host-reader mode, the job-image mode and the local job API.
#include <cstdint>

namespace jobstatus {
inline constexpr std::uint32_t kBadArgument = 17;        // missing pointer, bad compare/combine/move type
inline constexpr std::uint32_t kUnknownJob = 18;         // job handle unknown
inline constexpr std::uint32_t kUnparsable = 22;         // image cannot be parsed, kind unknown, not a list
inline constexpr std::uint32_t kUnknownFilter = 23;      // filter id unknown
inline constexpr std::uint32_t kNoItem = 97;             // item or column missing
inline constexpr std::uint32_t kNoWorkList = 145;        // filtered result cannot be made
inline constexpr std::uint32_t kNoParsedJob = 146;       // no parsed job in the current slot
inline constexpr std::uint32_t kLocalDataOpen = 164;     // job still has local data open
inline constexpr std::uint32_t kNoBlock = 193;           // block not found
inline constexpr std::uint32_t kUnknownLocalData = 197;  // local-data handle unknown
inline constexpr std::uint32_t kUnknownSection = 198;    // section handle unknown
inline constexpr std::uint32_t kNotRecordList = 202;     // record move on a section that is no list
inline constexpr std::uint32_t kNoPrevious = 204;        // move previous from the first record
inline constexpr std::uint32_t kNoNext = 205;            // move next from the last record (end of walk)
inline constexpr std::uint32_t kNoRecords = 206;         // no record, or no record passes a filter
inline constexpr std::uint32_t kNoSection = 210;         // section missing
inline constexpr std::uint32_t kBufferTooSmall = 212;    // value longer than the caller's buffer
inline constexpr std::uint32_t kSectionsOpen = 213;      // local data still has sections open
}  // namespace jobstatus
