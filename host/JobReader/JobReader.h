#pragma once
// The host's job reader: answers the job-reader entries from a job image, with the section
// names that the checker's host-reader mode composes: a section is (file kind, block name,
// dotted section path) looked up as the job image's own block look-up does, and a simple item
// is (file kind, block name, dotted section path followed by "." and the item name).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace jobreader {

// Makes `image` the job that the entries answer from; false (and no job) when it does not decode.
bool Load(const void* image, std::size_t size);
// The same on an image that the reader takes over.
bool Load(std::vector<std::uint8_t>&& image);
// Loads the job file at `path`: a job image, or its text form (first line "NC"), converted. False
// with the cause ("no such file", "is empty", "line 3: ...", "is not a job image") otherwise.
bool LoadFile(const std::string& path, std::size_t& imageSize, std::string& cause);
// Drops the job and every cursor.
void Unload();

// The entries, as the host hands them to the checker by name.
std::int32_t JeZibMOpen(std::int32_t kind, const char* key, const char* section, std::int32_t side,
                        const char* extraKey);                  // cursor, 0 when the section is missing
std::int32_t JeZibMClose(std::int32_t cursor);                  // 1, 0 for an unknown cursor
std::int32_t JeZibMFirst(std::int32_t cursor);                  // 1 on the first record, 0 when none
std::int32_t JeZibMLast(std::int32_t cursor);                   // the record count; on the last record
std::int32_t JeZibMNext(std::int32_t cursor);                   // 1 on the next record, 0 at the end
const char* JeZibMGetValue(std::int32_t cursor, const char* item);  // null when absent
std::int32_t JeZibMGoTo(std::int32_t cursor, std::int32_t record);  // 1 on record `record` (0 the first), 0 when none
// The column of `item` in the cursor's section (its place among the items of a record that is
// no list), -1 when the section has none or for an unknown cursor; and the value of a column of
// the cursor's current record as JeZibMGetValue answers it for the name of that column, in
// place in the job (not zero-terminated), 0 where that answers null; and the values of `count`
// columns at once, each as JeZibMColumnValue answers it (a null text where that answers 0),
// answering the number of texts given; and the values of one column of `count` records from
// record `first` on, each as JeZibMColumnValue answers it on that record, leaving the cursor's
// record as it is, answering the number of records given.
std::int32_t JeZibMColumn(std::int32_t cursor, const char* item);
std::int32_t JeZibMColumnValue(std::int32_t cursor, std::int32_t column, const char** text, std::size_t* length);
std::int32_t JeZibMColumnValues(std::int32_t cursor, std::int32_t count, const std::int32_t* columns,
                                const char** texts, std::size_t* lengths);
std::int32_t JeZibMColumnRecords(std::int32_t cursor, std::int32_t column, std::int32_t first, std::int32_t count,
                                 const char** texts, std::size_t* lengths);
const char* JeZibReadSimpleItem(std::int32_t kind, const char* key, const char* itemPath);  // null when absent

// The same entries of the types that a host hands the checker (WoxChk.h), whose section handles
// are pointer-wide: a handle that is not one of the cursor numbers is no cursor. A host that hands
// out the cursor numbers as its handles hands these over as they are.
namespace entry {
using jobreader::JeZibReadSimpleItem;
std::intptr_t JeZibMOpen(std::int32_t kind, const char* key, const char* section, std::int32_t side,
                         const char* extraKey);
std::int32_t JeZibMClose(std::intptr_t handle);
std::int32_t JeZibMFirst(std::intptr_t handle);
std::int32_t JeZibMLast(std::intptr_t handle);
std::int32_t JeZibMNext(std::intptr_t handle);
void JeZibMGetRecord();  // does nothing
const char* JeZibMGetValue(std::intptr_t handle, const char* item);
std::int32_t JeZibMGoTo(std::intptr_t handle, std::int32_t record);
std::int32_t JeZibMColumn(std::intptr_t handle, const char* item);
std::int32_t JeZibMColumnValue(std::intptr_t handle, std::int32_t column, const char** text, std::size_t* length);
std::int32_t JeZibMColumnValues(std::intptr_t handle, std::int32_t count, const std::int32_t* columns,
                                const char** texts, std::size_t* lengths);
std::int32_t JeZibMColumnRecords(std::intptr_t handle, std::int32_t column, std::int32_t first, std::int32_t count,
                                 const char** texts, std::size_t* lengths);
}  // namespace entry

}  // namespace jobreader
