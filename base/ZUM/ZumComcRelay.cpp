// The receiver of the logon manager's INIT and LOGOFF answers on the command-distribution side.
#include "base/ZIBPC/ZIBPC.h"
#include "base/ZUM/ZUM.h"
#include "platform/KwOsInterface.h"

#include <cstring>

namespace {

constexpr int kLogoffRetryMax = 101;
constexpr std::uint32_t kLogoffRetryPauseMs = 20;
constexpr std::uint16_t kComcModuleCode = 7;
int g_logoffRetries = 0;  // only the logon manager's task calls the receiver

int Request(CmmBlock* b, std::uint16_t kind) {
    std::memset(CmmDataArea(b), 0, kZibpcMsgHeaderSize);
    b->us_msg_kind = kind;
    b->us_msg_type = 0;
    return ZUM_SendMsgToZUM(kComcModuleCode, b, nullptr);
}

}  // namespace

int COMC_SendMsgFromZUM(std::uint16_t, CmmBlock* b, ERROR_INFO*) {
    if (b->us_msg_kind == kZumMsgLogoff && b->us_msg_type == 1) {
        if (GetLe32(CmmDataArea(b) + kZumUpperResult) == 0) {
            g_logoffRetries = 0;
            return Request(b, kZumMsgInit);
        }
        if (g_logoffRetries < kLogoffRetryMax) {
            ++g_logoffRetries;
            Kw_Sleep(kLogoffRetryPauseMs, nullptr, 0);
            return Request(b, kZumMsgLogoff);
        }
        g_logoffRetries = 0;
    }
    CMM_Free_Mem(b, nullptr);
    return 1;
}
