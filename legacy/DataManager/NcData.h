#pragma once
// The section and item layer of the in-library data manager (builds that read the job block by
// block): the block image of the read area is analysed once into the data area, then sections
// are opened by path, items read by name and the rows of list sections stepped through.
//
// Every call takes the manager type first (1 or 3) and the status record last, clears the
// record and answers 1 with code 0, or 0 with the code word 0x6E00 plus the status (0x6F00 plus
// it for manager type 3). Statuses: 17 bad argument, 97 item missing, 145 no room, 146 lock or
// table failure, 194 malformed image, 197 wrong or stale key, 198 no such section index, 199
// section already open, 202-207 row states, 210 no such path, 212 buffer too short, 213 sections
// still open, 221 section not open, 222 data area in use. A missing status record answers 0.
#include <cstdint>

#include <platform/ErrorInfo.h>

// Analyses the image read under `jobDataKey` and answers the key of the data object.
int ZDMAPI_CreateNcData(std::uint8_t managerType, std::uint32_t jobDataKey, std::uint32_t* dataKey, ERROR_INFO* info);
// Releases the data object; refused while sections are open.
int ZDMAPI_CloseNcData(std::uint8_t managerType, std::uint32_t dataKey, ERROR_INFO* info);
// The 1-based index of the first section whose whole path equals `path` (letters without
// regard to case), marked open.
int ZDMAPI_OpenNcSection(std::uint8_t managerType, std::uint32_t dataKey, const char* path, std::uint32_t* index,
                         ERROR_INFO* info);
int ZDMAPI_CloseNcSection(std::uint8_t managerType, std::uint32_t dataKey, std::uint32_t index, ERROR_INFO* info);
// Copies the value of item `name` of the section (the current row of a list section) into
// `buffer`; `size` is its capacity in and the value's length out (212 when it does not fit);
// `type` the value type 1 or 2.
int ZDMAPI_GetNcItemValue(std::uint8_t managerType, std::uint32_t dataKey, std::uint32_t index, const char* name,
                          char* buffer, std::uint32_t* size, std::int32_t* type, ERROR_INFO* info);
// Moves the row cursor of a list section: 1 first, 2 last, 3 next, 4 previous (count 0 is 1);
// 205 at the end, 204 before the start.
int ZDMAPI_MoveNcRecord(std::uint8_t managerType, std::uint32_t dataKey, std::uint32_t index, std::uint32_t method,
                        std::uint32_t count, ERROR_INFO* info);
