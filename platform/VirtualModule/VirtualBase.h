#pragma once
// Start and stop of the virtual base for one check run, on the host's calling thread.
// Failures leave {stage kind, detail} in the status (see StartStatus.h):
//   {0x1000, d} preparation or start of the virtual module, {0x2000, d} creation of the base
//   process or its start wait, {0x3000, d} the base reported a failed start, {0x4000, 7} the
//   base did not end when told to (it is then ended).
#include "platform/ErrorInfo.h"

// 1 started (or already running), 0 failed; a missing status answers 0 at once.
int StartVirtualBase(ERROR_INFO* status);
// 1 stopped (or nothing to stop), 0 the base did not end in time; a missing status answers 0.
int StopVirtualBase(ERROR_INFO* status);
