// The child side of the host-link tests: the base's platform with the host-channel task and, for
// the logon-manager scripts, the logon manager; this process plays their owners and prints one
// line per message received:
//   "<kind>/<type> code=<channel> result=<r> sub=<s> bytes=<frame bytes>"
// Scripts:
//   channel [MODE...] SECONDS [until:TEXT]
//                                    a USER logon straight to the channel task, then SECONDS of
//                                    listening, ended early by a line that contains TEXT. Modes:
//                                    reject (a second logon at once), cancel (a logoff while the
//                                    logon is under way), flood (data frames after the logon until
//                                    a send blocks), hold[:MS] (once logged on, the large blocks
//                                    are held until the pool is nearly full, for ever or until MS ms
//                                    after the logon answer)
//   zum ACTION...                    the logon manager with actions logon:CODE (retried while it
//                                    meets 24956), pair (LOGON JOB and LINE together), logoff
//                                    (process end), logoffreq (a LOGOFF request), status (the logon
//                                    manager's), hostchange (the host-configuration check against
//                                    the configuration at start), move:FROM|TO (renames a file),
//                                    refusals (LOGOFF answers with a result so far), open:NAME,
//                                    read, close (job-data requests on the JOB channel), wait:MS
#include "base/Platform/PlatformStart.h"
#include "base/ZIBPC/ZIBPC.h"
#include "base/ZUM/ZUM.h"
#include "base/ZUM/ZumLogon.h"
#include "child.h"
#include "platform/KwOsInterface.h"
#include "platform/Socket/CommSocket.h"
#include "platform/Trace.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Msg {
    std::uint16_t kind, type;
    ZibpcMsgHeader h;
    std::uint16_t bytes;
    std::uint16_t requestNo = 0;
    std::uint8_t answerResult = 0;  // byte 4 of a data answer
};

std::mutex g_lock;
std::condition_variable g_cv;
std::deque<Msg> g_msgs;

// hold mode: large blocks taken on the channel task when its logon answer arrives, so that the
// frame behind it finds the pool nearly full.
std::atomic<bool> g_hold{false};
CmmBlock* g_held = nullptr;  // under g_lock

void HoldLargeBlocks() {
    CmmBlock* b = nullptr;
    std::lock_guard<std::mutex> g(g_lock);
    // Past the guard's limit, and 50 blocks more, so that freeing the blocks of a message or two
    // does not bring the pool back below it.
    for (int extra = 50; CMM_Get_MemGuarded(0, CMM_POOL_LARGE, 1, &b, nullptr) ||
                         (extra-- > 0 && CMM_Get_Mem(0, CMM_POOL_LARGE, 1, &b, nullptr));) {
        b->pst_next = g_held;
        g_held = b;
    }
}

void ReleaseLargeBlocks() {
    std::lock_guard<std::mutex> g(g_lock);
    while (g_held) {
        CmmBlock* next = g_held->pst_next;
        g_held->pst_next = nullptr;
        CMM_Free_Mem(g_held, nullptr);
        g_held = next;
    }
}

int Collect(std::uint16_t, CmmBlock* b, ERROR_INFO*) {
    if (g_hold.exchange(false) && b->us_msg_kind == kZibpcMsgLogon && ZibpcReadMsgHeader(b).result == 0)
        HoldLargeBlocks();
    Msg m{b->us_msg_kind, b->us_msg_type, ZibpcReadMsgHeader(b), b->pst_data ? b->us_size : std::uint16_t{0}};
    if (m.kind == kZibpcMsgData && b->pst_data && b->us_size >= 21) {
        m.requestNo = ZibpcDecodeHeader(b->pst_data).requestNo;
        m.answerResult = b->pst_data[16 + 4];
    }
    CMM_Free_Mem(b, nullptr);
    std::lock_guard<std::mutex> g(g_lock);
    g_msgs.push_back(m);
    g_cv.notify_all();
    return 1;
}

std::string Text(const Msg& m);

void Print(const Msg& m) {
    std::printf("%s", Text(m).c_str());
    if (m.kind == kZibpcMsgData) std::printf(" req=%u answer=%u", m.requestNo, m.answerResult);
    std::printf("\n");
    std::fflush(stdout);
}

// Prints every message until one matches (answered) or the time is up (false).
template <class Pred>
bool WaitFor(Pred pred, int ms, Msg* found = nullptr) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    std::unique_lock<std::mutex> g(g_lock);
    for (;;) {
        while (!g_msgs.empty()) {
            const Msg m = g_msgs.front();
            g_msgs.pop_front();
            Print(m);
            if (pred(m)) {
                if (found) *found = m;
                return true;
            }
        }
        if (g_cv.wait_until(g, end) == std::cv_status::timeout && g_msgs.empty()) return false;
    }
}

void Start() {
    TraceSetFileStem("HostLinkTrace");  // <Install>\\Client\\Data\\DataChkLog\\HostLinkTrace00.log
    TraceSetMode(6, 1);
    Kw_Init(nullptr, 0);
    CommInit(nullptr);
    BasePlatformStart();
    ZIBPC_Init(nullptr);
    ZUM_Init(nullptr);
}

void Task(KwTaskEntry entry) {
    std::uint16_t id = 0;
    Kw_CreateTask(1, entry, nullptr, 98, 8192, &id, nullptr, 0);
}

CmmBlock* Block(std::uint16_t pool) {
    CmmBlock* b = nullptr;
    CMM_Get_Mem(0, pool, 1, &b, nullptr);
    return b;
}

void SendUserLogon() {
    LogonData d;
    std::strcpy(d.userId, "woxbaseuser");
    std::strcpy(d.password, "woxbaselogonpw");
    ZUM_ReadHostConfig(&d.userAddress, &d.userPort, nullptr);
    CmmBlock* b = Block(CMM_POOL_LARGE);
    ZUM_MakeUserLogon(d, b);
    ZIBPCSendMessage(0, b, nullptr);
}

void SendUserLogoff() {
    CmmBlock* b = Block(CMM_POOL_SMALL);
    LogonData d;
    ZUM_MakeUserLogoff(d, b);
    ZIBPCSendMessage(0, b, nullptr);
}

// The text form of a message, as printed.
std::string Text(const Msg& m) {
    char line[160];
    std::snprintf(line, sizeof line, "%u/%u code=%u result=%u sub=%u bytes=%u", m.kind, m.type, m.h.code, m.h.result,
                  m.h.subCode, m.bytes);
    return line;
}

// A data frame of `blocks` large blocks on the channel (its content is never looked at).
void SendDataFrame(std::uint8_t code, std::uint32_t logonId, int blocks) {
    CmmBlock* b = nullptr;
    if (!CMM_Get_Mem(0, CMM_POOL_LARGE, blocks, &b, nullptr)) return;
    ZibpcWriteMsgHeader(b, {code, logonId, 0, 0, 0, 0});
    ZibpcHeader h;
    h.code = code;
    h.flags = kFlagsDataRequest;
    h.logonId = logonId;
    h.length = static_cast<std::uint32_t>(kZibpcFirstBlockData + (blocks - 1) * CMM_LARGE_DATA);
    ZibpcEncodeHeader(h, ZibpcFrameArea(b));
    b->pst_data = ZibpcFrameArea(b);
    b->us_size = static_cast<std::uint16_t>(CMM_LARGE_DATA - kZibpcMsgHeaderSize);
    for (CmmBlock* next = b->pst_next; next; next = next->pst_next) {
        next->pst_data = CmmDataArea(next);
        next->us_size = static_cast<std::uint16_t>(CMM_LARGE_DATA);
    }
    b->us_msg_kind = kZibpcMsgData;
    ZIBPCSendMessage(0, b, nullptr);
}

// Sends data frames on the online USER channel until the channel reports a half-sent frame.
void Flood(std::uint32_t logonId) {
    constexpr std::uint32_t kUserSendStateWord = 3;
    for (int frames = 0; frames < 400; ++frames) {
        SendDataFrame(kZibpcUser, logonId, 64);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::uint32_t w[30];
        ZIBPC_GetStatus(w);
        if (w[kUserSendStateWord] == 4) return;
    }
    std::printf("never blocked\n");
}

int Channel(const std::vector<std::string>& args) {
    ZIBPC_SetReceivers(Collect, Collect);
    Task(ZIBPC_Main);
    std::string until;
    int seconds = 0, holdMs = -1;
    bool reject = false, cancel = false, flood = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.rfind("until:", 0) == 0) until = a.substr(6);
        else if (a == "reject") reject = true;
        else if (a == "cancel") cancel = true;
        else if (a == "flood") flood = true;
        else if (a.rfind("hold", 0) == 0) holdMs = a.size() > 5 ? std::stoi(a.substr(5)) : 0;
        else seconds = std::stoi(a);
    }
    g_hold = holdMs >= 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    auto left = [&end] {
        return static_cast<int>(std::max<long long>(
            0, std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count()));
    };
    SendUserLogon();
    if (reject) SendUserLogon();
    if (cancel) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        SendUserLogoff();
    }
    Msg logon{};
    if ((flood || holdMs > 0) &&
        !(WaitFor([](const Msg& x) { return x.kind == kZibpcMsgLogon; }, left(), &logon) && logon.h.result == 0))
        return 0;
    if (flood) Flood(logon.h.logonId);
    if (holdMs > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
        ReleaseLargeBlocks();
    }
    WaitFor([&until](const Msg& m) { return !until.empty() && Text(m).find(until) != std::string::npos; }, left());
    return 0;
}

void SendZum(std::uint16_t kind, std::uint8_t code) {
    CmmBlock* b = Block(CMM_POOL_SMALL);
    ZibpcMsgHeader h;
    h.code = code;
    ZibpcWriteMsgHeader(b, h);
    b->us_msg_kind = kind;
    ZUM_SendMsgToZUM(0, b, nullptr);
}

bool IsLogonAnswer(const Msg& m, std::uint8_t code) {
    return m.kind == kZumMsgLogon && m.type == 1 && m.h.code == code;
}

// A job-data request frame on the JOB channel: open (17) of a job name, read (33) or close (18).
void SendJobRequest(std::uint8_t code, const std::string& name, std::uint32_t logonId, std::uint16_t requestNo) {
    std::vector<std::uint8_t> data = {code, 0, 0, 0, 0, 0, 0, 0, 0};
    auto param = [&data](std::uint8_t tag, const std::string& value) {
        data.push_back(tag);
        for (int i = 0; i < 4; ++i) data.push_back(static_cast<std::uint8_t>(value.size() >> (8 * i)));
        data.insert(data.end(), value.begin(), value.end());
    };
    param(0x81, std::string(1, '\x03'));
    if (code == 17) param(0x91, name);
    PutLe32(data.data() + 5, static_cast<std::uint32_t>(data.size() - 9));
    CmmBlock* b = Block(CMM_POOL_LARGE);
    ZibpcMsgHeader m;
    m.code = kZibpcJob;
    m.logonId = logonId;
    ZibpcWriteMsgHeader(b, m);
    ZibpcHeader h;
    h.code = kZibpcJob;
    h.flags = kFlagsDataRequest;
    h.logonId = logonId;
    h.requestNo = requestNo;
    h.length = static_cast<std::uint32_t>(data.size());
    ZibpcEncodeHeader(h, ZibpcFrameArea(b));
    std::memcpy(ZibpcFrameArea(b) + 16, data.data(), data.size());
    b->pst_data = ZibpcFrameArea(b);
    b->us_size = static_cast<std::uint16_t>(16 + data.size());
    b->us_msg_kind = kZibpcMsgData;
    ZIBPCSendMessage(0, b, nullptr);
}

// LOGOFF answers with a result, counted on their way to the command-distribution receiver.
std::atomic<int> g_logoffRefusals{0};

int Upper(std::uint16_t sender, CmmBlock* b, ERROR_INFO* status) {
    if (b->us_msg_kind == kZumMsgLogoff && GetLe32(CmmDataArea(b) + kZumUpperResult) != 0) ++g_logoffRefusals;
    return COMC_SendMsgFromZUM(sender, b, status);
}

int Zum(const std::vector<std::string>& args) {
    ZUM_SetReceivers(Collect, Upper);
    std::uint32_t hostAddress = 0;
    std::uint16_t hostPort = 0;
    ZUM_ReadHostConfig(&hostAddress, &hostPort, nullptr);
    ZIBPC_SetReceivers(ZUM_SendMsgToZUM, Collect);
    std::uint32_t jobLogonId = 0;
    std::uint16_t requestNo = 0;
    Task(ZUM_Main);
    Task(ZIBPC_Main);
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.rfind("logon:", 0) == 0) {
            const auto code = static_cast<std::uint8_t>(std::stoi(a.substr(6)));
            Msg m{};
            for (int tries = 0; tries < 200; ++tries) {
                SendZum(kZumMsgLogon, code);
                if (!WaitFor([code](const Msg& x) { return IsLogonAnswer(x, code); }, 20000, &m)) return 3;
                if (m.h.result != kZumConflict) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            if (code == kZibpcJob) jobLogonId = m.h.logonId;
        } else if (a.rfind("open:", 0) == 0 || a == "read" || a == "close") {
            const std::uint8_t code = a[0] == 'o' ? 17 : a[0] == 'r' ? 33 : 18;
            SendJobRequest(code, a[0] == 'o' ? a.substr(5) : "", jobLogonId, ++requestNo);
            if (!WaitFor([](const Msg& x) { return x.kind == kZibpcMsgData; }, 5000)) std::printf("no answer\n");
        } else if (a == "pair") {
            SendZum(kZumMsgLogon, kZibpcJob);
            SendZum(kZumMsgLogon, kZibpcLine);
            int answers = 0;
            WaitFor([&answers](const Msg& x) { return x.kind == kZumMsgLogon && ++answers == 2; }, 20000);
        } else if (a == "logoff") {
            ZUM_RequestLogoff(nullptr);
            int tries = 0;
            while (!ZUM_IsLogoffComplete() && ++tries < 50) std::this_thread::sleep_for(std::chrono::milliseconds(100));
            WaitFor([](const Msg&) { return false; }, 300);
            std::printf("logoff-complete %d\n", ZUM_IsLogoffComplete());
        } else if (a == "status") {
            // The snapshot is taken once the logon manager has handled the whole input, just after
            // the answer it sent.
            WaitFor([](const Msg&) { return false; }, 100);
            std::uint32_t w[21];
            ZUM_GetStatus(w);
            std::printf("status user-state=%u user-error=%u job-state=%u job-address=%08X line-state=%u logoff-complete=%d\n",
                        w[2], w[4], w[9], w[7], w[16], ZUM_IsLogoffComplete());
        } else if (a == "logoffreq") {
            SendZum(kZumMsgLogoff, 0);
        } else if (a == "hostchange") {
            std::printf("hostchange %d\n", ZUM_CheckHostChange(0, hostAddress, hostPort, nullptr));
        } else if (a.rfind("move:", 0) == 0) {
            const auto bar = a.find('|');
            std::rename(a.substr(5, bar - 5).c_str(), a.substr(bar + 1).c_str());
        } else if (a == "refusals") {
            std::printf("logoff-refusals %d\n", g_logoffRefusals.load());
        } else if (a.rfind("wait:", 0) == 0) {
            WaitFor([](const Msg&) { return false; }, std::stoi(a.substr(5)));
        }
    }
    std::fflush(stdout);
    return 0;
}

const bool registered = woxtest::register_child("hostlink", [](const std::vector<std::string>& args) -> int {
    Start();
    const int r = args.empty() ? 2 : args[0] == "channel" ? Channel(args) : args[0] == "zum" ? Zum(args) : 2;
    std::fflush(stdout);
    TraceFlush();
    std::_Exit(r);  // the tasks run on; the process ends without unwinding them
});

}  // namespace
