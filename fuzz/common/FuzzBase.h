#pragma once
// The base's start in a fuzz target's process, as the base program starts its layers, up to the
// host-link router (COMC): the root's free link ports, the trace off (it would keep the lines of
// every input), the platform layer, the socket layer, the base's platform, the command API and
// COMC's root. The target starts what it needs after it (the module links among them).
#include "FuzzRoot.h"
#include "base/COMAPI/COMAPIB.h"
#include "base/COMC/COMC.h"
#include "base/Platform/PlatformStart.h"
#include "platform/ErrorInfo.h"
#include "platform/KwOsInterface.h"
#include "platform/Socket/CommSocket.h"
#include "platform/Trace.h"

namespace fuzzbase {

inline void StartUpToComc(const fuzzroot::Root& root) {
    fuzzroot::WriteLinkPorts(root);
    TraceSetMode(TRACE_MODE_SET, 1);
    ERROR_INFO st{};
    Kw_Init(&st, 0);
    CommInit(&st);
    BasePlatformStart();
    COMAPI_Init(&st);
    COMC_Root(&st);
}

}  // namespace fuzzbase
