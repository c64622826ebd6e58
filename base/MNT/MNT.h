#pragma once
// The maintenance task (MNT_Main, declared in base/Main/ApEntries.h) serves a maintenance
// client's commands of group 0x1000: 0x10000001 the 1932-byte maintenance information, 0x10000002
// the trace write.
#include "platform/ErrorInfo.h"

#include <cstdint>

inline constexpr std::uint32_t kMaintenanceInfoBytes = 1932;

// Fills the maintenance information: 0 when `length` is below 1932, else 1 with length 1932.
int MNT_GetInfo(std::uint32_t* length, void* buffer, ERROR_INFO* status);
// Writes the trace to its file with the traces switched off meanwhile; 1, or 0 with the writer's
// status.
int MNT_TraceWrite(ERROR_INFO* status);
