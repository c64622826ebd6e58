// The socket package's event log in the system log, and its fatal stop.
#include "base/COMP/CompInternal.h"

#include "base/Platform/FatalError.h"
#include "base/Platform/TrsControl.h"

#include <cstdio>

namespace comp {
namespace {

// Indexed by Reason, so the order must follow the enum: kTypeError is 13 and picks "[SocketClose]
// Comm Type Error". Places 6, 24 and 25 have no enumerator but must stay, or the later texts would
// shift.
constexpr const char* kReasons[] = {
    "[SocketClose] Receive Size 0",     "[SocketClose] CommRecvData Error", "[SocketClose] CommSendData Error",
    "[SocketClose] CommConnect Error",  "[SocketClose] CommCSocket Error",  "[SocketClose] CommAccept Error",
    "[SocketClose] accept Timeout",     "[SocketClose] connect Timeout",    "[SocketClose] Length Over",
    "[SocketClose] Keep Alive Timeout", "[SocketClose] Request",            "[SocketClose] Same Port Connect",
    "[SocketClose] Trace Port Connect", "[SocketClose] Comm Type Error",    "[SocketOpen] Listen",
    "[SocketOpen] Accept",              "[SocketOpen] Connect",             "[SocketWait] Connect",
    "[SocketError] CommSSocket",        "[CommandRel] Send to Close",       "[CommandRel] Length Unmatch",
    "[CommandRel] NULL Pointer",        "[Dead] No Memory",                 "[Dead] OS Error",
    "[Dead] Status Error",              "[Dead] Logic Error",               "[Dead] Get Mem Error",
    "[Dead] Rel Mem Error",             "[Dead] CommSSocket Error",         "[Dead] CommCSocket Error",
    "[Dead] CommAccept Error",          "[Dead] CommConnect Error",         "[Dead] CommSelect Error",
    "[Dead] CommSendData Error",        "[Dead] CommRecvData Error",        "[Dead] TIM_StartTimer Error",
    "[Dead] TIM_CancelTimer Error",     "[Dead] COMP_CloseBase Error",      "[Dead] Other Error",
};

}  // namespace

// The reason is used as an index without a range check, so it must be one of the enumerators. The
// longest text has 32 characters and makes a line of 55, which fits.
void Log(Reason reason, std::uint32_t word0, std::uint32_t word1) {
    char line[96];
    std::snprintf(line, sizeof line, " %s <%08lx:%08lx>\r\n", kReasons[reason], static_cast<unsigned long>(word0),
                  static_cast<unsigned long>(word1));
    TRS_SysLogWrite(kModuleId, line);
}

// Writes two separate log entries, the reason with its words first and then the connection.
void LogConnection(Reason reason, std::uint32_t peer, std::uint32_t peerPort, std::uint32_t localPort,
                   std::uint32_t word0, std::uint32_t word1) {
    Log(reason, word0, word1);
    char line[64];
    std::snprintf(line, sizeof line, "IP:%08lx SPORT:%d BPORT:%d\r\n", static_cast<unsigned long>(peer),
                  static_cast<int>(peerPort), static_cast<int>(localPort));
    TRS_SysLogWrite(kModuleId, line);
}

// The log entry comes first because control doesn't come back from the report. The code appears
// just in that entry; the report itself is given 0.
void Dead(Reason reason, std::uint32_t code) {
    Log(reason, code, 0);
    FatalErrorReport(FatalCode(FATAL_COMP, 0));
}

}  // namespace comp
