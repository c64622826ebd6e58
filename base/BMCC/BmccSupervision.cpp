// The link supervision: a link that is up and receives no health check for 10 supervision ticks
// is closed and listens anew; the link reset after a run does the same at once for every link
// that is still up.
#include "base/BMCC/BMCC.h"
#include "base/BMCC/BmccInternal.h"

#include "base/BMCP/BMCP.h"
#include "platform/CmmTimer.h"
#include "platform/KwOsInterface.h"

#include <cstdlib>

namespace bmccb {
namespace {

// Watches each link with a countdown that runs in the supervision task, one step per timer tick. A
// tick arms a link it finds newly connected, counts down one already armed, and reports it to BMCP
// when the count reaches 0; health-check echoes and new connections reset the entry from other
// tasks. The entries are shared under kBmccSuperviseSem, which is released before BMCP_CommErr is
// called.
constexpr int kEntries = 16;  // modules 1 to 8, ports 0 and 1
constexpr std::uint16_t kCaller = 2;
constexpr std::int32_t kTimerTicks = 10;

struct Entry {
    std::int32_t state = 1;  // 1 waiting for the link to come up, 0 supervised
    std::int32_t countdown = kBmccSuperviseCount;
    std::int32_t socket = 0;
};

// Indexed by (module - 1) * 2 + port: module 3, port 1 is entry 5, and 5 / 2 + 1 and 5 % 2 lead
// back.
Entry g_entries[kEntries];

std::int32_t ReadScale() {
    const char* text = std::getenv("WOX_LINK_TIME_SCALE");
    if (!text || !*text) return 1;
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    return *end == '\0' && v >= 1 && v <= 10 ? static_cast<std::int32_t>(v) : 1;
}

int OnTimer(std::uint16_t, TimRecord*, std::uint32_t userData) {
    if (userData != kCaller) Fatal(0x0401);
    if (!Kw_SetFlag(kCaller, kBmccSuperviseFlag, 0, KW_FLAG_ASSIGN, nullptr, 0)) Fatal(0x0402);
    return 1;
}

std::uint32_t CurrentBits(std::uint32_t module, std::uint32_t port) {
    std::uint32_t bits = kBmccNeverConnected;
    // The port doubles as the data type, which works because types 0 and 1 use ports 0 and 1.
    BMCC_ReadPresentErr(kCaller, port, module, &bits, nullptr);
    return bits;
}

void SuperviseOnce() {
    for (int i = 0; i < kEntries; ++i) {
        const std::uint32_t module = i / 2 + 1, port = i % 2;
        const std::uint32_t bits = CurrentBits(module, port);
        std::int32_t expired = 0;
        BMCC_LOCK(kBmccSuperviseSem);
        Entry& e = g_entries[i];
        if (bits == 0 && e.state == 0) {
            // True for one tick only: after 0 the count turns negative, so the close is not
            // requested again unless the entry is reloaded or restarted.
            if (--e.countdown == 0) expired = 1;
        } else if (bits == 0) {
            // This tick only arms the entry; with no echo, the tenth tick after it expires.
            e.state = 0;
            e.countdown = kBmccSuperviseCount;
            e.socket = LinkSocket(module, port);
        } else if (e.state == 0) {
            e.state = 1;
        }
        const std::int32_t socket = e.socket;
        Unlock(kBmccSuperviseSem);
        if (expired) BMCP_CommErr(module, port, socket, nullptr);
    }
}

}  // namespace

void ResetSupervision() {
    for (auto& e : g_entries) e = Entry{};
}

void ReloadSupervision(std::uint32_t module, std::uint32_t port) {
    BMCC_LOCK(kBmccSuperviseSem);
    g_entries[(module - 1) * 2 + port].countdown = kBmccSuperviseCount;
    Unlock(kBmccSuperviseSem);
}

void RestartSupervision(std::uint32_t module, std::uint32_t port) {
    BMCC_LOCK(kBmccSuperviseSem);
    g_entries[(module - 1) * 2 + port] = Entry{};
    Unlock(kBmccSuperviseSem);
}

void SupervisionTask(void*) {
    std::uint16_t self = 0;
    Kw_GetTaskId(&self, nullptr, 0);
    const std::uint16_t flag = kBmccSuperviseFlag;
    for (;;) {
        TimRecord* timer = nullptr;
        // The timer is started anew after each sweep, so the sweep's own time adds to the tick.
        if (!TIM_StartTimer(0, BmccSupervisionTimerTicks(), OnTimer, kCaller, self, &timer, nullptr)) Fatal(0x0501);
        std::uint16_t fired = 0;
        std::uintptr_t value = 0;
        if (!OSWaitAnyEvent(kCaller, 1, &flag, KW_FOREVER, &fired, &value, nullptr, 0)) Fatal(0x0502);
        SuperviseOnce();
    }
}

}  // namespace bmccb

std::int32_t BmccSupervisionTimerTicks() {
    static const std::int32_t scale = bmccb::ReadScale();
    // Whole-number division: scale 3 gives 3 ticks, scale 4 gives 2, and 6 to 10 give 1, never 0.
    return bmccb::kTimerTicks / scale;
}

void BMCC_ResetLinks() {
    using namespace bmccb;
    for (int i = 0; i < kEntries; ++i) {
        const std::uint32_t module = i / 2 + 1, port = i % 2;
        BMCC_LOCK(kBmccSuperviseSem);
        const bool watched = g_entries[i].state != 1;
        Unlock(kBmccSuperviseSem);
        if (!watched || CurrentBits(module, port) != 0) continue;
        BMCC_LOCK(kBmccSuperviseSem);
        Entry& e = g_entries[i];
        // Checked again because the semaphore was free in between; a link that reconnected
        // meanwhile is back in state 1 and is left alone.
        const bool up = e.state == 0;
        // From 0 the next tick counts to -1, so the supervision does not close the same link a
        // second time.
        if (up) e.countdown = 0;
        const std::int32_t socket = e.socket;
        Unlock(kBmccSuperviseSem);
        if (up) BMCP_CommErr(module, port, socket, nullptr);
    }
}
