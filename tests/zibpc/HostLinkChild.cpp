// The child side of the host-link tests: the base's platform with the host-channel task and, for
// the logon-manager scripts, the logon manager; this process plays their owners and prints one
// line per message received:
//   "<kind>/<type> code=<channel> result=<r> sub=<s> bytes=<frame bytes>"
// Scripts:
//   channel [reject|cancel] SECONDS  a USER logon straight to the channel task, then SECONDS of
//                                    listening (reject: a second logon at once; cancel: a logoff
//                                    while the logon is under way)
//   zum ACTION...                    the logon manager with actions logon:CODE (retried while it
//                                    meets 24956), pair (LOGON JOB and LINE together), logoff
//                                    (process end), status (the logon manager's), open:NAME, read,
//                                    close (job-data requests on the JOB channel), wait:MS
#include "base/Platform/PlatformStart.h"
#include "base/ZIBPC/ZIBPC.h"
#include "base/ZUM/ZUM.h"
#include "base/ZUM/ZumLogon.h"
#include "child.h"
#include "platform/KwOsInterface.h"
#include "platform/Socket/CommSocket.h"
#include "platform/Trace.h"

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

int Collect(std::uint16_t, CmmBlock* b, ERROR_INFO*) {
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

void Print(const Msg& m) {
    std::printf("%u/%u code=%u result=%u sub=%u bytes=%u", m.kind, m.type, m.h.code, m.h.result, m.h.subCode,
                m.bytes);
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

int Channel(const std::vector<std::string>& args) {
    ZIBPC_SetReceivers(Collect, Collect);
    Task(ZIBPC_Main);
    const std::string mode = args.size() > 2 ? args[1] : "";
    const int seconds = std::stoi(args.back());
    SendUserLogon();
    if (mode == "reject") SendUserLogon();
    if (mode == "cancel") {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        SendUserLogoff();
    }
    WaitFor([](const Msg&) { return false; }, seconds * 1000);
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

int Zum(const std::vector<std::string>& args) {
    ZUM_SetReceivers(Collect, COMC_SendMsgFromZUM);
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
            std::uint32_t w[21];
            ZUM_GetStatus(w);
            std::printf("status user-state=%u user-error=%u job-state=%u job-address=%08X\n", w[2], w[4], w[9], w[7]);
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
