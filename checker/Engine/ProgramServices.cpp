/*
 * Keeps one process-wide pointer to the installed services, which is borrowed and not deleted
 * here. It must be set before the first access, because access without it ends the process.
 */
#include "Engine/ProgramServices.h"

#include "Common/PlatformCalls.h"

#include <cstdio>
#include <cstdlib>

namespace {

IProgramServices* g_services = nullptr;

}  // namespace

void SetProgramServices(IProgramServices* services) { g_services = services; }

bool ProgramServicesWired() { return g_services != nullptr; }

IProgramServices& ProgramServices() {
    if (g_services == nullptr) {
        constexpr const char* kMissing = "ProgramServices: the data units are not wired (WireCheckerLibrary)";
        Trace(kMissing);
        // abort() skips the normal exit handlers, so buffered trace text has to go out first.
        TraceFlush();
        std::fprintf(stderr, "%s\n", kMissing);
        std::abort();
    }
    return *g_services;
}
