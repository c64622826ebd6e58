// The maintenance task: each command of group 0x1000 is read, served and answered; its console
// texts go to the console only.
#include "base/MNT/MNT.h"

#include "base/BIR/BIR.h"
#include "base/COMAPI/COMAPIB.h"
#include "base/Platform/TrsControl.h"
#include "platform/KwOsInterface.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr std::uint16_t kFlag = 992;
constexpr std::uint16_t kWaiterCode = 15;
constexpr std::uint32_t kInfoCommand = 0x10000001, kTraceCommand = 0x10000002;
constexpr std::size_t kRequestBytes = 128, kReplyBytes = 10240;

std::uint8_t g_request[kRequestBytes];
std::uint8_t g_reply[kReplyBytes];
// The machine's trace memory area has no counterpart here: the writer gets an area of its size
// that holds zeros.
constexpr std::int32_t kTraceMemoryBytes = 0xE0000;
std::uint8_t g_traceMemory[kTraceMemoryBytes];

void Print(const char* format, unsigned value = 0) {
    std::printf(format, value);
    std::fflush(stdout);
}

// Reads the command's first 128 bytes and drops the rest, so that the next command of the group
// becomes current.
bool ReadRequest(std::uint32_t code, ComapiReplyHandle* handle) {
    std::memset(g_request, 0, sizeof g_request);
    std::uint32_t read = 0, left = 0;
    ERROR_INFO st{};
    if (!COMAPIB_ReadData(code, kRequestBytes, g_request, &read, &left, handle, &st)) return false;
    while (left > 0) {
        ComapiReplyHandle again;
        if (!COMAPIB_ReadData(code, kRequestBytes, g_request, &read, &left, &again, &st)) return false;
    }
    return true;
}

}  // namespace

int MNT_TraceWrite(ERROR_INFO* status) {
    *status = {0, 0};
    TRS_SetMode(TRS_TRACE_OFF);
    TRS_SetMode(TRS_LOG_OFF);
    const int written = BIRB_WriteTraceFile("/Qelt/User/Trace/M1/TrcB", g_traceMemory, kTraceMemoryBytes, status);
    TRS_SetMode(TRS_TRACE_ON);
    TRS_SetMode(TRS_LOG_ON);
    if (written) {
        TRS_Clear();
        return 1;
    }
    std::printf("Trace Write Error[0x%08X:0x%08X]\r\n", status->ErrCode, status->SubErrCode);
    std::fflush(stdout);
    return 0;
}

void MNT_Main(void*) {
    ERROR_INFO st{};
    if (!Kw_CreateFlag(kFlag, kFlag, KW_ATTR_ONE, &st, 0)) Print("MNT:Event Set Error[%08X]\r\n", kFlag);
    if (!COMAPIB_SetEvent(0x1000, kFlag, &st)) Print("MNT:COMAPI Event Set Error[%X]\r\n", st.ErrCode);
    for (;;) {
        std::uint16_t fired = 0;
        std::uintptr_t value = 0;
        if (!OSWaitAnyEvent(kWaiterCode, 1, &kFlag, KW_FOREVER, &fired, &value, nullptr, 0)) continue;
        const std::uint32_t code = static_cast<std::uint32_t>(value);
        ComapiReplyHandle handle;
        if (!ReadRequest(code, &handle)) {
            Print("MNT:COMMAND Read Error!\r\n");
            continue;
        }
        std::memset(g_reply, 0, sizeof g_reply);
        std::uint32_t length = 0;
        ERROR_INFO status{};
        if (code == kInfoCommand) {
            length = kReplyBytes;
            MNT_GetInfo(&length, g_reply, &status);
        } else if (code == kTraceCommand) {
            MNT_TraceWrite(&status);
        } else {
            Print("MNT:Invalid CommandCode[0x%08X]\r\n", code);
            // No reply, but the request is not kept waiting for one.
            if (handle.request) COMAPIB_ReleaseRequest(handle);
            continue;
        }
        if (handle.request &&
            !COMAPIB_SendData(length ? g_reply : nullptr, length, handle, 0, status.ErrCode, status.SubErrCode, &st))
            Print("MNT:COMMAND Send Error!\r\n");
    }
}
