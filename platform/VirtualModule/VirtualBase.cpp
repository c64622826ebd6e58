/*
 * Starts and stops the virtual base as two parts: first the base process, then the module that
 * talks to it. Stopping, and undoing a failed start, go the other way round. The two global
 * pointers tell which part exists, so a repeated start skips what is already there.
 */
#include "VirtualModule/VirtualBase.h"

#include "VirtualModule/CYebWoxBaseEx.h"
#include "VirtualModule/CYebWoxModule.h"
#include "VirtualModule/StartStatus.h"

#include <new>

namespace {

int Fail(ERROR_INFO* status, std::uint32_t kind, std::uint32_t cause) {
    *status = {kind, vmodule::CauseDetail(cause)};
    return 0;
}

void DropBase() {
    std::uint32_t cause = 0;
    // The cause of this stop is dropped, because the caller reports why the start failed.
    g_pYebWoxBaseEx->Stop(&cause);
    delete g_pYebWoxBaseEx;
}

}  // namespace

int StartVirtualBase(ERROR_INFO* status) {
    if (status == nullptr) return 0;
    *status = {0, 0};
    if (g_pYebWoxBaseEx == nullptr) {
        auto* base = new (std::nothrow) CYebWoxBaseEx;
        if (base == nullptr) return Fail(status, vmodule::kStagePrepare, vmodule::kCauseObject);
        std::uint32_t cause = 0;
        int stage = 0;
        if (!base->Prepare(&cause)) {
            delete base;
            return Fail(status, vmodule::kStagePrepare, cause);
        }
        if (!base->Start(&stage, &cause)) {
            delete base;
            // With stage 2 and cause 7, for example, the status becomes {0x3000, 2}.
            return Fail(status, vmodule::StageKindOf(stage), cause);
        }
    }
    if (g_pYebWoxModule != nullptr) return 1;
    auto* module = new (std::nothrow) CYebWoxModule;
    if (module == nullptr) {
        DropBase();
        return Fail(status, vmodule::kStagePrepare, vmodule::kCauseObject);
    }
    std::uint32_t cause = 0;
    if (!module->Start(&cause)) {
        delete module;  // ends the tasks it registered before the base goes
        DropBase();
        return Fail(status, vmodule::kStagePrepare, cause);
    }
    return 1;
}

int StopVirtualBase(ERROR_INFO* status) {
    if (status == nullptr) return 0;
    *status = {0, 0};
    // The module goes first, so that its links and tasks end before the base is told to exit;
    // deleting null does nothing.
    delete g_pYebWoxModule;
    if (g_pYebWoxBaseEx == nullptr) return 1;
    std::uint32_t cause = 0;
    const bool stopped = g_pYebWoxBaseEx->Stop(&cause);
    delete g_pYebWoxBaseEx;
    return stopped ? 1 : Fail(status, vmodule::kStageStop, cause);
}
