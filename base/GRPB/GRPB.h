#pragma once
// Group management: the group tables built from the line description that the base information
// service hands over (GRPB_SetGroupStart, GRPB_SetGroupInfo, GRPB_SetGroupEnd in base/BIR/BIR.h),
// the GrpInfo.cfg snapshot of its state, and the group commands 0x40000C1 to 0x40000C5 that
// reserve a group, carry a command out on every member module and release it. GRPB_Init and
// GRPB_Main are declared in base/Main/ApEntries.h.
#include "platform/ErrorInfo.h"

#include <cstdint>

// Writes `size` bytes to the file in one piece, creating its folders ("/" separates them).
// Status {0, 0}, or the failed step {1 mkdir, 2 folder test, 3 create, 6 write, 7 close,
// 8 remove, file interface code}.
int GRPB_WriteFile(const char* path, const void* data, std::uint32_t size, ERROR_INFO* status);
// Creates the folders of a path that are missing (the part behind the last "/" is not one).
int GRPB_MakeDirs(const char* path, ERROR_INFO* status);
