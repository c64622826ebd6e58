/*
 * Matches responses to requests on two channels, each with its own lock, queue and abort state.
 * DATAAPI_SendAndWait sends through the registered link, then sleeps until the receive side queues
 * a response with its stamp, a link failure sets the abort, or the time limit runs out. Link type
 * 4 feeds the kDataApiJob channel and 5 the other one. DATAAPI_SetLink has to come before the
 * first request, which otherwise fails with kDataApiOtherWakeUp.
 */
#include "RUV/DATAAPI/DataApiChannel.h"
#include "RUV/DATAAPI/ZDMAPI.h"
#include "VirtualModule/VirtualModuleSettings.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace {

struct Channel {
    std::mutex lock;
    std::condition_variable wake;
    std::deque<DmChain> queue;  // responses not yet taken
    bool abort = false;
    std::uint32_t abortBits = 0;
};

Channel g_channels[2];
IDataApiLink* g_link = nullptr;

Channel& ChannelOf(int channel) { return g_channels[channel == kDataApiJob ? 0 : 1]; }

}  // namespace

void DATAAPI_SetLink(IDataApiLink* link) { g_link = link; }
IDataApiLink* DATAAPI_Link() { return g_link; }

int DATAAPI_Init(int channel) {
    if (channel == kDataApiJob) ZDMAPI_Init();  // the data manager's areas, once
    Channel& c = ChannelOf(channel);
    std::lock_guard<std::mutex> g(c.lock);
    c.queue.clear();
    c.abort = false;
    c.abortBits = 0;
    return 1;
}

// The stamp is bytes 12 to 15 of the first block, lowest first: 34 12 00 00 gives 0x1234. A chain
// too short to hold one yields 0.
std::uint32_t DATAAPI_StampOf(const DmChain& chain) {
    if (chain.empty() || chain.front().used < 16) return 0;
    const std::uint8_t* d = chain.front().data.data() + 12;
    return d[0] | (d[1] << 8) | (d[2] << 16) | (std::uint32_t{d[3]} << 24);
}

void DATAAPI_ReceiveResponse(int linkType, DmChain response) {
    if (linkType != 4 && linkType != 5) return;
    Channel& c = ChannelOf(linkType == 4 ? kDataApiJob : kDataApiLine);
    {
        std::lock_guard<std::mutex> g(c.lock);
        c.queue.push_back(std::move(response));
    }
    c.wake.notify_all();
}

void DATAAPI_LinkFailure(int linkType, std::uint32_t bits) {
    if (linkType != 4 && linkType != 5) return;
    Channel& c = ChannelOf(linkType == 4 ? kDataApiJob : kDataApiLine);
    {
        std::lock_guard<std::mutex> g(c.lock);
        c.abort = true;
        // Failures add up until a waiter takes them: bits 1 and 4 are returned as 5.
        c.abortBits |= bits;
    }
    c.wake.notify_all();
}

// A channel serves one waiting caller at a time, because responses with another stamp are thrown
// away.
int DATAAPI_SendAndWait(int channel, const DmChain& request, std::uint32_t stamp, DmChain& response,
                        std::uint32_t& code) {
    Channel& c = ChannelOf(channel);
    {
        // A failure reported before this request does not abort it.
        std::lock_guard<std::mutex> g(c.lock);
        c.abort = false;
        c.abortBits = 0;
    }
    // The lock is not held while sending; a response that arrives before the wait starts is found
    // in the queue.
    if (!g_link || !g_link->Send(request)) {
        code = kDataApiOtherWakeUp;
        return 0;
    }
    std::unique_lock<std::mutex> g(c.lock);
    // Fixed once, so that stale responses and early wake-ups do not extend the wait.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(vmodule::Settings().replyWaitMs);
    while (true) {
        while (!c.queue.empty()) {
            DmChain r = std::move(c.queue.front());
            c.queue.pop_front();
            if (DATAAPI_StampOf(r) == stamp) {  // answers to earlier requests are dropped
                response = std::move(r);
                return 1;
            }
        }
        // Checked after the queue is drained, so a matching response that has already arrived wins
        // over a link failure.
        if (c.abort) {
            code = c.abortBits;
            c.abort = false;
            c.abortBits = 0;
            c.queue.clear();
            return 0;
        }
        // A timeout counts only if nothing came in at the last moment; otherwise the loop looks at
        // the queue and the abort once more.
        if (c.wake.wait_until(g, limit) == std::cv_status::timeout && c.queue.empty() && !c.abort) {
            code = kDataApiOtherWakeUp;
            return 0;
        }
    }
}
