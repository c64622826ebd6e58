// Fuzz target: the data-request manager's handlers. The manager runs in this process without its
// task: each input is a run of events, each handed to the manager's entry as its neighbour hands
// it (a module's request from the module link, a server's answer from the host channel, a logon
// answer or logoff indication from the logon manager, a module's link error, timer ticks), and
// the box it lands in is served at once, as the task serves it. The neighbours are stand-ins:
// the host channel and the logon manager take what the manager sends them; the module link
// delivers the answers unless the input took it down. What must hold: no request is answered
// twice or to another module, and after each input, once the contexts are laid back to their
// start, every message block and timer is back in its pool.
//
// Input: a run of up to 24 events, each one byte (modulo 8) and its fields:
//   0 request   u16 length, then the request as the module sends it (byte 0 chooses the context);
//               its echo word is replaced by a serial of the input
//   1 answer    u8 (bit 0 line, bit 1 the request number of an earlier request, bit 2 an
//               indication), u8 which earlier request, u16 length, then the frame (header, data)
//   2 logon     u8 (bit 0 line, bits 1-2 accepted / busy / refused / refused)
//   3 logoff    u8 (bit 0 line)
//   4 link      u8 the failed module (modulo 10)
//   5 ticks     u8 (1 to 16 timer ticks; the host link's long timers run 600 times faster, the
//               first logons are due at the first tick)
//   6 the module link goes down or up again
//   7 the small-block pool runs dry or fills again
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "base/BMCC/BMCC.h"
#include "base/BMCC/BmccUsers.h"
#include "base/ZDM/ZdmInternal.h"
#include "base/ZIBPC/ZIBPC.h"
#include "base/ZUM/ZUM.h"
#include "platform/CmmTimer.h"
#include "platform/CmmTrace.h"
#include "platform/KwOsInterface.h"
#include "platform/Trace.h"

namespace {

// Events read from one input: longer runs reach no state that a run of this length cannot, and
// would only slow the search.
constexpr int kEvents = 24;

struct Sent {
    std::uint32_t module;
    bool answered;
};

// What the stand-ins saw during the input.
struct Neighbours {
    bool linkDown = false;
    std::vector<std::uint16_t> requestNos[2];  // of the frames sent to the job and line servers
    std::map<std::uint16_t, Sent> requests;    // by serial
    CmmBlock* dry = nullptr;                   // the small blocks taken while the pool runs dry
} g_seen;

[[noreturn]] void Fault(const char* what) {
    std::fprintf(stderr, "zdm fuzz: %s\n", what);
    std::abort();
}

void Dry(bool on) {
    if (on && !g_seen.dry) {
        std::uint32_t counts[4];
        CMM_GetCounters(counts);
        if (counts[0] > 0) CMM_Get_Mem(0, CMM_POOL_SMALL, static_cast<int>(counts[0]), &g_seen.dry, nullptr);
    } else if (!on && g_seen.dry) {
        CMM_Free_Mem(g_seen.dry, nullptr);
        g_seen.dry = nullptr;
    }
}

// The context back at its start, as the manager's start leaves it: its timers stopped, its held
// requests freed, then the first logon due as the task's start makes it due.
void Restart(zdm::Context& c) {
    zdm::CancelTimer(c.logonTimer);
    zdm::CancelTimer(c.lostTimer);
    if (c.closeTimerActive) zdm::CancelTimer(c.closeTimer);
    zdm::CancelTimer(c.holdTimer);
    for (const zdm::RequestBlock& r : c.requests)
        if (r.inUse) zdm::CancelTimer(r.timer);
    while (CmmBlock* b = HostBoxTake(zdm::kBoxSemaphore, c.held, zdm::FatalBox, zdm::kFatalSemaphore))
        zdm::FreeBlock(b);
    zdm::Context fresh;
    fresh.channel = c.channel;
    fresh.linkType = c.linkType;
    fresh.api = c.api;
    fresh.number = c.number;
    c = fresh;
}

struct Manager {
    std::uint32_t blocks[4] = {};
    Manager() {
        setenv("WOX_HOST_TIME_SCALE", "600", 1);
        TraceSetMode(TRACE_MODE_SET, 1);  // the trace off: it would keep the lines of every input
        ERROR_INFO st{};
        Kw_Init(&st, 0);
        TRS_Init();
        CMM_Init_Mem(&st);
        TIM_InitialTimer(&st);
        ZDM_Init(&st);
        CMM_GetCounters(blocks);
        Start();
    }
    static void Start() {
        for (zdm::Context* c : {&zdm::JobContext(), &zdm::LineContext()})
            c->logonTimer = zdm::StartTimer(*c, zdm::kTimerLogon, 0, 1);
    }
    void Check() const {
        std::uint32_t counters[4], timers[2];
        CMM_GetCounters(counters);
        TIM_GetCounters(timers);
        if (counters[1] != blocks[1] || counters[3] != blocks[3]) Fault("a message block was not given back");
        if (timers[1] != 0) Fault("a timer was left running");
    }
};

CmmBlock* Chain(std::uint16_t pool, std::size_t size) {
    const std::size_t per = pool == CMM_POOL_SMALL ? CMM_SMALL_DATA : CMM_LARGE_DATA;
    CmmBlock* chain = nullptr;
    const int count = size == 0 ? 1 : static_cast<int>((size + per - 1) / per);
    if (!CMM_Get_Mem(0, pool, count, &chain, nullptr)) return nullptr;
    return chain;
}

void Fill(CmmBlock* chain, const std::uint8_t* data, std::size_t size, std::size_t first, std::size_t per) {
    std::size_t at = 0;
    for (CmmBlock* b = chain; b; b = b->pst_next) {
        const std::size_t room = b == chain ? first : per;
        const std::size_t take = std::min(room, size - at);
        if (take > 0) std::memcpy(b->pst_data, data + at, take);
        b->us_size = static_cast<std::uint16_t>(take);
        at += take;
    }
}

// A module's request as the module link's receive hands it on: one small block for a short
// request, else large blocks.
void Request(std::vector<std::uint8_t> bytes, std::uint16_t serial) {
    if (bytes.size() >= 4) PutLe16(bytes.data() + 2, serial);
    if (bytes.size() >= 12) g_seen.requests[serial] = {GetLe32(bytes.data() + 8), false};
    const bool small = bytes.size() <= CMM_SMALL_DATA;
    const std::size_t per = small ? CMM_SMALL_DATA : CMM_LARGE_DATA;
    CmmBlock* chain = Chain(small ? CMM_POOL_SMALL : CMM_POOL_LARGE, bytes.size());
    if (!chain) return;
    Fill(chain, bytes.data(), bytes.size(), per, per);
    ERROR_INFO st{};
    ZDM_SendMsgFromBMCC(kBmccModuleKind, chain, &st);
    zdm::Serve(zdm::kRequestBox);
}

// A server's frame as the host channel hands it on: the message header, the frame from the
// frame area on.
void Answer(bool line, bool indication, std::vector<std::uint8_t> frame) {
    if (frame.size() < kZibpcHeaderSize) frame.resize(kZibpcHeaderSize);
    PutLe32(frame.data() + 12, static_cast<std::uint32_t>(frame.size() - kZibpcHeaderSize));
    const std::size_t first = kZibpcHeaderSize + kZibpcFirstBlockData;
    const std::size_t count = frame.size() <= first ? 1 : 1 + (frame.size() - first + CMM_LARGE_DATA - 1) / CMM_LARGE_DATA;
    CmmBlock* chain = nullptr;
    if (!CMM_Get_Mem(0, CMM_POOL_LARGE, static_cast<int>(count), &chain, nullptr)) return;
    chain->pst_data = ZibpcFrameArea(chain);
    Fill(chain, frame.data(), frame.size(), first, CMM_LARGE_DATA);
    ZibpcMsgHeader m;
    m.code = line ? kZibpcLine : kZibpcJob;
    ZibpcWriteMsgHeader(chain, m);
    chain->us_msg_kind = kZibpcMsgData;
    chain->us_msg_type = indication ? kZibpcTypeIndication : kZibpcTypeAnswer;
    ERROR_INFO st{};
    ZDM_SendMsgFromZIBPC(kZibpcModuleCode, chain, &st);
    zdm::Serve(zdm::kAnswerBox);
}

void LogonMessage(bool line, std::uint16_t kind, std::uint16_t type, std::uint32_t result) {
    CmmBlock* b = nullptr;
    if (!CMM_Get_Mem(0, CMM_POOL_SMALL, 1, &b, nullptr) && !CMM_Get_Mem(0, CMM_POOL_LARGE, 1, &b, nullptr)) return;
    ZibpcMsgHeader m;
    m.code = line ? kZibpcLine : kZibpcJob;
    m.logonId = 0x1000 + (line ? 2u : 1u);
    m.result = result;
    ZibpcWriteMsgHeader(b, m);
    b->pst_data = nullptr;
    b->us_size = 0;
    b->us_msg_kind = kind;
    b->us_msg_type = type;
    ERROR_INFO st{};
    ZDM_SendMsgFromZUM(kZumModuleKind, b, &st);
    zdm::Serve(zdm::kLogonBox);
}

struct Reader {
    const std::uint8_t* data;
    std::size_t size, at = 0;
    bool More() const { return at < size; }
    std::uint8_t Byte() { return at < size ? data[at++] : 0; }
    std::uint16_t Word() { return static_cast<std::uint16_t>(Byte() | Byte() << 8); }
    std::vector<std::uint8_t> Bytes(std::size_t n) {
        n = std::min(n, size - at);
        std::vector<std::uint8_t> v(data + at, data + at + n);
        at += n;
        return v;
    }
};

}  // namespace

// The manager's neighbours.
int ZIBPCSendMessage(std::uint16_t, CmmBlock* block, ERROR_INFO*) {
    const bool line = ZibpcReadMsgHeader(block).code == kZibpcLine;
    if (block->pst_data == ZibpcFrameArea(block) && block->us_size >= kZibpcHeaderSize)
        g_seen.requestNos[line].push_back(ZibpcDecodeHeader(block->pst_data).requestNo);
    CMM_Free_Mem(block, nullptr);
    return 1;
}
void ZIBPC_SetReceivers(ZibpcReceiver, ZibpcReceiver) {}
int ZUM_SendMsgToZUM(std::uint16_t, CmmBlock* block, ERROR_INFO*) {
    CMM_Free_Mem(block, nullptr);
    return 1;
}
void ZUM_SetReceivers(ZumReceiver, ZumReceiver) {}
int COMC_SendMsgFromZUM(std::uint16_t, CmmBlock* block, ERROR_INFO*) {
    CMM_Free_Mem(block, nullptr);
    return 1;
}
int BMCC_SendData(std::uint32_t, CmmBlock* chain, std::uint32_t size, std::uint32_t module, std::uint32_t, std::uint32_t,
                  ERROR_INFO* status) {
    if (status) *status = {0, 0};
    if (g_seen.linkDown) {
        if (status) *status = {BMCC_E_NOT_CONNECTED, 0};
        return 0;
    }
    if (chain->us_size < 8 || zdm::ChainSize(chain) != size) Fault("an answer shorter than its header");
    const auto it = g_seen.requests.find(GetLe16(chain->pst_data + 2));
    if (it == g_seen.requests.end()) Fault("an answer to no request");
    if (it->second.answered) Fault("a request answered twice");
    if (it->second.module != module || GetLe32(chain->pst_data + 4) != module) Fault("an answer to another module");
    it->second.answered = true;
    CMM_Free_Mem(chain, nullptr);
    return 1;
}
int BMCC_AckLinkErr(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t* bits, ERROR_INFO*) {
    *bits = 1;
    return 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Manager manager;
    g_seen.linkDown = false;
    g_seen.requests.clear();
    for (auto& nos : g_seen.requestNos) nos.clear();
    Reader in{data, size};
    std::uint16_t serial = 0;
    for (int event = 0; event < kEvents && in.More(); ++event) {
        switch (in.Byte() % 8) {
        case 0: {
            const std::uint16_t length = in.Word();
            Request(in.Bytes(length), ++serial);
            break;
        }
        case 1: {
            const std::uint8_t how = in.Byte(), which = in.Byte();
            const std::uint16_t length = in.Word();
            std::vector<std::uint8_t> frame = in.Bytes(length);
            const bool line = how & 1;
            const auto& nos = g_seen.requestNos[line];
            if ((how & 2) && !nos.empty() && frame.size() >= 10) PutLe16(frame.data() + 8, nos[which % nos.size()]);
            Answer(line, how & 4, std::move(frame));
            break;
        }
        case 2: {
            const std::uint8_t how = in.Byte();
            const std::uint32_t results[] = {0, kZumConflict, 1, 24925};
            LogonMessage(how & 1, kZumMsgLogon, 1, results[how >> 1 & 3]);
            break;
        }
        case 3: LogonMessage(in.Byte() & 1, kZumMsgLogoffInd, 2, 0); break;
        case 4: {
            ERROR_INFO st{};
            ZDM_NotifyLinkError(kBmccModuleKind, in.Byte() % 10, &st);
            zdm::Serve(zdm::kLinkErrorBox);
            break;
        }
        case 5: {
            for (int t = 1 + in.Byte() % 16; t > 0; --t) TIM_Tick(nullptr);
            zdm::Serve(zdm::kTimeOutBox);
            break;
        }
        case 6: g_seen.linkDown = !g_seen.linkDown; break;
        default: Dry(!g_seen.dry); break;
        }
    }
    Dry(false);
    Restart(zdm::JobContext());
    Restart(zdm::LineContext());
    manager.Check();
    Manager::Start();
    return 0;
}
