// The user machine and the two server machines of the logon manager ("ZUMmatrix").
#include "base/ZIBPC/ZIBPC.h"
#include "base/ZUM/ZumInternal.h"
#include "platform/Trace.h"

namespace zum {
namespace {

// Decides by two function tables what the logon manager does with an event: one for the USER
// logon, one run separately for the JOB and LINE servers. RunUser picks a handler from the event
// and the user state; most of the work then happens in handlers that run the server machines first
// and use the resulting server states to move on or to answer the pending request. The state lives
// in the shared context. A handler that keeps or passes on in.block sets it to null, because the
// task loop frees whatever is left there.
Context& C() { return Ctx(); }

bool Offline(const Server& s) { return s.state == kOffline; }
bool Online(const Server& s) { return s.state == kOnline; }
// Null unless a LOGON is pending; INIT and LOGOFF concern no single server.
Server* PendingServer() {
    return C().pending == kLogonJob ? &C().job : C().pending == kLogonLine ? &C().line : nullptr;
}
bool IsPendingServer(const Server& s) { return PendingServer() == &s; }

// The pending request can be answered: INIT or LOGOFF with both servers offline, a LOGON with
// its server offline.
bool CanAnswer() {
    const int p = C().pending;
    if (p == kInit || p == kLogoff) return Offline(C().job) && Offline(C().line);
    return PendingServer() && Offline(*PendingServer());
}

// For a LOGON the server's own error comes first, and the USER error is used only when the server
// has none. INIT reports the USER error, and LOGOFF reports 0 and 0.
void AnswerWithResult() {
    const LogonServer& u = C().logon.user;
    std::uint32_t result = 0, sub = 0;
    if (C().pending == kInit) {
        result = u.error;
        sub = u.subCode;
    } else if (Server* s = PendingServer()) {
        const LogonServer& d = ServerData(*s);
        if (d.error) {
            result = d.error;
            sub = d.subCode;
        } else if (u.error) {
            result = u.error;
            sub = u.subCode;
        }
    }
    // Blocks set aside for the request but not used go back to the pool.
    EmptyReserves();
    AnswerPending(result, sub);
}

void ToState(std::uint16_t state, const char* text) {
    Trace(text);
    C().userState = state;
}

// Result and sub-code of a channel message.
void ResultOf(const CmmBlock* b, std::uint32_t* result, std::uint32_t* sub) {
    const ZibpcMsgHeader m = ZibpcReadMsgHeader(b);
    *result = m.result;
    *sub = m.subCode;
}

// --- server handlers ---

using ServHandler = int (*)(Server&, Input&, int event);

int ServIgnore(Server&, Input&, int) {
    Trace("ZUM_ServIgnore");
    return 1;
}

int ServLogon(Server& s, Input&, int) {
    Trace("ZUM_ServLogon");
    SendRequest(s.channel, true);
    s.state = kLogonSent;
    return 1;
}

int ServLogonOk(Server& s, Input& in, int) {
    Trace("ZUM_ServLogonOk");
    // Keeps a small block for this server's logoff, which may come from an alarm, when no request
    // has set blocks aside. Without one the handler returns 0, which RunServer treats as fatal.
    s.reserve = TakeReserve(C().smallReserve);
    if (!s.reserve) return 0;
    CancelTimer(s.timer);
    std::uint32_t result = 0, sub = 0;
    ResultOf(in.block, &result, &sub);
    ZUM_ParseServerLogonAnswer(C().logon, in.block, result, s.channel, nullptr);
    s.state = kOnline;
    return 1;
}

// Event 3 is a refusal, whose result is in the message. Event 8 is a time-out, which has no
// result, so kZumNoAnswer stands in for it.
int ServLogonNg(Server& s, Input& in, int event) {
    Trace("ZUM_ServLogonNg");
    LogonServer& d = ServerData(s);
    d.error = d.subCode = 0;
    if (event == 3) {
        CancelTimer(s.timer);
        std::uint32_t result = 0, sub = 0;
        ResultOf(in.block, &result, &sub);
        ZUM_ParseServerLogonAnswer(C().logon, in.block, result, s.channel, nullptr);
    } else {
        d.error = kZumNoAnswer;
        s.timer = nullptr;
        PutReserve(C().smallReserve, s.reserve);
        s.reserve = nullptr;
        // The server may still have accepted the logon, so a logoff follows the unanswered
        // request.
        SendRequest(s.channel, false);
    }
    // Offline at once, without waiting for that logoff's answer, which Belongs then turns away.
    s.state = kOffline;
    return 1;
}

// The block kept since the logon goes into the small reserve, where SendRequest finds it. A server
// without one adds nothing, and SendRequest falls back on the pool if the reserve is empty.
int ServLogoff(Server& s, Input&, int) {
    Trace("ZUM_ServLogoff");
    PutReserve(C().smallReserve, s.reserve);
    s.reserve = nullptr;
    SendRequest(s.channel, false);
    s.state = kLogoffSent;
    return 1;
}

// Tells the data-request manager that the server's logon ended, unless it is the pending one.
void IndicateEnd(Server& s, Input& in) {
    if (IsPendingServer(s) || !in.block) return;
    SendLogoffIndication(s, in.block);
    // The block has gone out as the indication, so the task loop must not free it.
    in.block = nullptr;
}

// Serves good and bad logoff answers alike: the server counts as offline either way, and only the
// stored result differs.
int ServWaitLogoff(Server& s, Input& in, int) {
    Trace("ZUM_ServWaitLogoff");
    CancelTimer(s.timer);
    LogonServer& d = ServerData(s);
    ResultOf(in.block, &d.error, &d.subCode);
    s.state = kOffline;
    IndicateEnd(s, in);
    return 1;
}

// The USER logon ended while this server's logon was unanswered. The logoff waits for that answer:
// a good one then leads to ServLogoff, a bad one or a time-out to ServLogonNg.
int ServErrWaitLogon(Server& s, Input&, int) {
    Trace("ZUM_ServErrWaitLogon");
    s.state = kCancelling;
    return 1;
}

// The server's logon is over without a logoff answer. An alarm (7) brings its own result; a
// time-out (8) gets kZumNoAnswer, and its timer has already run out, so the field is only cleared.
int ServAlarmServ(Server& s, Input& in, int event) {
    Trace("ZUM_ServAlarmServ");
    LogonServer& d = ServerData(s);
    if (event == 7) {
        CancelTimer(s.timer);
        ResultOf(in.block, &d.error, &d.subCode);
    } else {
        s.timer = nullptr;
        d.error = kZumNoAnswer;
        d.subCode = 0;
    }
    // No logoff will be sent for this logon, so its kept block is freed.
    FreeChain(s.reserve);
    s.reserve = nullptr;
    s.state = kOffline;
    IndicateEnd(s, in);
    return 1;
}

// Rows: server events 0 to 9; columns: server states 0 to 4.
constexpr ServHandler I = ServIgnore;
// States are offline, logon sent, logoff sent, online and cancelling. A refused logon is event 3
// in state 1, so ServLogonNg runs. A second logon while online is event 0 in state 3 and is
// ignored, which lets UserLogonJobLine answer it at once.
constexpr ServHandler kServMatrix[10][5] = {
    {ServLogon, I, I, I, I},
    {I, I, I, ServLogoff, I},
    {I, ServLogonOk, I, I, ServLogoff},
    {I, ServLogonNg, I, I, ServLogonNg},
    {I, I, ServWaitLogoff, I, I},
    {I, I, ServWaitLogoff, I, I},
    {I, ServErrWaitLogon, I, ServLogoff, I},
    {I, I, ServAlarmServ, ServAlarmServ, ServAlarmServ},
    {I, ServLogonNg, ServAlarmServ, I, ServLogonNg},
    {I, I, I, I, I},
};

void RunServer(Server& s, Input& in, int event) {
    // Out-of-range events and states leave the server as it is.
    if (event < 0 || event > 9 || s.state > kCancelling) return;
    if (kServMatrix[event][s.state](s, in, event) != 1) Fatal(kZumFatalServer, __LINE__);
}

// Runs the JOB instance, then the LINE instance, with their events.
void RunMachines(Input& in) {
    RunServer(C().job, in, in.jobEvent);
    RunServer(C().line, in, in.lineEvent);
}

// --- user handlers ---

using UserHandler = int (*)(Input&);

int UserIgnore(Input&) {
    Trace("ZUM_UserIgnore");
    return 1;
}

// The request of the input becomes pending.
void MakePending(Input& in) {
    // Events 0 to 3 equal the request kinds, so the event is stored as it is. ZUM_Main lets a
    // request through only when none is pending, so no earlier block is overwritten here.
    C().pending = in.userEvent;
    C().pendingBlock = in.block;
    in.block = nullptr;
}

// Starts with the USER logon even for LOGON JOB or LINE. The server event of this input is not
// run; MsgToEvent produces it again from the pending request when the USER answer is good.
int UserLogon(Input& in) {
    Trace("ZUM_UserLogon");
    ERROR_INFO st{};
    LogonData& d = C().logon;
    if (!ZUM_ReadHostConfig(&d.userAddress, &d.userPort, &st)) {
        // Without a host address nothing can be sent, so the request is answered here with the
        // read error and never becomes pending.
        AnswerRequest(in.userEvent, in.block, st.ErrCode, st.SubErrCode);
        in.block = nullptr;
        EmptyReserves();
        ToState(kUserLogoff, "ZUM:S ->Logoff");
        ResetContext();
        return 1;
    }
    MakePending(in);
    SendRequest(kZibpcUser, true);
    ToState(kWaitLogon, "ZUM:S ->WaitLogon");
    return 1;
}

int UserRspNgToUpper(Input& in) {
    Trace("ZUM_UserRspNgToUpper");
    AnswerRequest(in.userEvent, in.block, kZumRefused, 0);
    in.block = nullptr;
    return 1;
}

int UserRspOk(Input& in) {
    Trace("ZUM_UserRspOk");
    // Not logged on: an ending process has nothing left to log off.
    if (ProcessEnding()) SetLogoffComplete();
    AnswerRequest(kLogoff, in.block, 0, 0);
    in.block = nullptr;
    return 1;
}

// Reached by INIT or LOGON while logged on, and by the good USER answer that a pending request
// waited for.
int UserLogonJobLine(Input& in) {
    Trace("ZUM_UserLogonJobLine");
    if (in.userEvent <= kLogoff) {
        MakePending(in);
    } else {
        CancelTimer(C().userTimer);
        std::uint32_t result = 0, sub = 0;
        ResultOf(in.block, &result, &sub);
        // Stored before the machines run, because the server logon is built from the same logon
        // data.
        ZUM_ParseUserLogonAnswer(C().logon, in.block, result, nullptr);
    }
    RunMachines(in);
    Server* s = PendingServer();
    // A LOGON whose server is not online yet stays pending until UserWaitLogon or
    // UserLogonNgJobLine sees the outcome. INIT has no server to wait for and is answered below
    // with 0, as is a LOGON for a server already online.
    if (C().pending == kNone || (s && !Online(*s))) {
        ToState(kUserLogon, "ZUM:S ->UserLogon");
        return 1;
    }
    EmptyReserves();
    AnswerPending(0, 0);
    ToState(kUserLogon, "ZUM:S ->UserLogon");
    return 1;
}

// The server logoffs go out before the USER logoff. The next state then waits for the USER answer
// while server answers keep coming in.
int UserLogoff(Input& in) {
    Trace("ZUM_UserLogoff");
    MakePending(in);
    RunMachines(in);
    SendRequest(kZibpcUser, false);
    ToState(kUserErrWaitLogoff, "ZUM:S ->UserErrWaitLogoff");
    return 1;
}

// Ends a USER logon that was refused (5), timed out (20) or broken by an alarm (17). This state is
// entered only with a request pending, so there is one to answer.
int UserLogonNgUser(Input& in) {
    Trace("ZUM_UserLogonNgUser");
    LogonServer& u = C().logon.user;
    if (in.userEvent == 5) {
        CancelTimer(C().userTimer);
        std::uint32_t result = 0, sub = 0;
        ResultOf(in.block, &result, &sub);
        ZUM_ParseUserLogonAnswer(C().logon, in.block, result, nullptr);
    } else if (in.userEvent == 20) {
        u.error = kZumNoAnswer;
        u.subCode = 0;
        C().userTimer = nullptr;
        PutReserve(C().smallReserve, in.block);  // the logoff closes the half-made connection
        in.block = nullptr;
        SendRequest(kZibpcUser, false);
    } else {
        ResultOf(in.block, &u.error, &u.subCode);
    }
    RunMachines(in);
    EmptyReserves();
    const bool init = C().pending == kInit;
    // INIT is reported as failed only when the server refused the logon; with another error it is
    // answered 0 and a later LOGON can try again. A LOGON gets the error itself.
    if (init && u.error != kLogonRefusedByServer)
        AnswerPending(0, 0);
    else
        AnswerPending(u.error, u.subCode);
    ToState(kUserLogoff, "ZUM:S ->UserLogoff");
    ResetContext();
    return 1;
}

// After a good server answer, the request is answered if it was waiting for that server. A pending
// INIT is answered once neither server is between states. With nothing pending, only the machines
// run.
int UserWaitLogon(Input& in) {
    Trace("ZUM_UserWaitLogon");
    RunMachines(in);
    const Server* s = PendingServer();
    const auto settled = [](const Server& x) { return Offline(x) || Online(x); };
    if ((s && Online(*s)) || (C().pending == kInit && settled(C().job) && settled(C().line))) {
        EmptyReserves();
        AnswerPending(0, 0);
    }
    return 1;
}

int UserLogonNgJobLine(Input& in) {
    Trace("ZUM_UserLogonNgJobLine");
    RunMachines(in);
    // These events concern one server, so a missing JOB event means LINE.
    Server& s = in.jobEvent != kServerNone ? C().job : C().line;
    const LogonServer& d = ServerData(s);
    TraceStrU2("[Server]ErrorCode:", d.error, d.subCode);
    // Only the LOGON waiting for this server fails. The user state stays logged on, so the other
    // server is not disturbed.
    if (IsPendingServer(s)) AnswerWithResult();
    return 1;
}

int UserJobLine(Input& in) {
    Trace("ZUM_UserJobLine");
    RunMachines(in);
    return 1;
}

int UserIndData(Input&) {
    Trace("ZUM_UserIndData");
    return 1;
}

// The USER logon is gone, so online servers are logged off and unanswered logons are marked for
// cancelling. If either server is still not offline, UserErrLogoff collects the remaining answers.
int UserAlarm(Input& in) {
    Trace("ZUM_UserAlarm");
    RunMachines(in);
    if (!Offline(C().job) || !Offline(C().line)) {
        TraceStrL1("ZUM:S ->UserErrLogoff", in.userEvent);
        C().userState = kUserErrLogoff;
    } else {
        ToState(kUserLogoff, "ZUM:S ->UserLogoff");
    }
    return 1;
}

// Runs on each server event after the USER logon ended. It stays in this state while a server is
// not offline and nothing can be answered; otherwise it answers what is pending and resets the
// context.
int UserErrLogoff(Input& in) {
    Trace("ZUM_UserErrLogoff");
    RunMachines(in);
    if (CanAnswer()) {
        AnswerWithResult();
    } else if (!Offline(C().job) || !Offline(C().line)) {
        return 1;
    }
    ToState(kUserLogoff, "ZUM:S ->UserLogoff");
    ResetContext();
    return 1;
}

// Only the USER channel's logoff answer (10, 11) or time-out (20) ends this state; other events
// just run the server machines. LOGOFF with both servers offline, for example, sends only the USER
// logoff, and event 10 then answers it with 0 and 0.
int UserErrWaitLogoff(Input& in) {
    Trace("ZUM_UserErrWaitLogoff");
    const int ev = in.userEvent;
    if (ev == 10 || ev == 11) CancelTimer(C().userTimer);
    // The timer has run out, so there is nothing to cancel.
    if (ev == 20) C().userTimer = nullptr;
    RunMachines(in);
    if (ev != 10 && ev != 11 && ev != 20) return 1;
    if (CanAnswer()) {
        AnswerWithResult();
        ToState(kUserLogoff, "ZUM:S ->UserLogoff");
        ResetContext();
    } else if (Offline(C().job) && Offline(C().line)) {
        ToState(kUserLogoff, "ZUM:S ->UserLogoff");
    } else {
        TraceStrL1("ZUM:S ->UserErrLogoff", ev);
        // The USER side is done but a server is not, so the rest is left to UserErrLogoff.
        C().userState = kUserErrLogoff;
    }
    // The base keeps serving after a logoff of its own (a changed host); the process end's
    // logoff ends the task's loop.
    if (ProcessEnding()) SetLogoffComplete();
    return 1;
}

// Rows: user events 0 to 23; columns: user states 0, 1, 3, 4, 5.
constexpr UserHandler U = UserIgnore, NG = UserRspNgToUpper, LJ = UserLogonJobLine, EL = UserErrLogoff,
                      EW = UserErrWaitLogoff, JL = UserJobLine, NJ = UserLogonNgJobLine, NU = UserLogonNgUser;
// The column is not the state's value, since value 2 is unused: logged on is state 3 but column 2.
// A good JOB logon answer there is row 6, column 2, UserWaitLogon, traced as function 6 * 5 + 2 =
// 32. Every handler here returns 1, so the loop in ZUM_Main ends through the logoff flag.
constexpr UserHandler kUserMatrix[24][5] = {
    {UserLogon, NG, LJ, NG, NG},       // 0 INIT
    {UserLogon, NG, LJ, NG, NG},       // 1 LOGON JOB
    {UserLogon, NG, LJ, NG, NG},       // 2 LOGON LINE
    {UserRspOk, NG, UserLogoff, NG, NG},  // 3 LOGOFF
    {U, LJ, U, U, U},                  // 4 USER logon OK
    {U, NU, U, U, U},                  // 5 USER logon NG
    {U, U, UserWaitLogon, EL, JL},     // 6 JOB logon OK
    {U, U, NJ, EL, JL},                // 7 JOB logon NG
    {U, U, UserWaitLogon, EL, JL},     // 8 LINE logon OK
    {U, U, NJ, EL, JL},                // 9 LINE logon NG
    {U, U, U, U, EW},                  // 10 USER logoff OK
    {U, U, U, U, EW},                  // 11 USER logoff NG
    {U, U, JL, EL, EW},                // 12 JOB logoff OK
    {U, U, JL, EL, EW},                // 13 JOB logoff NG
    {U, U, JL, EL, EW},                // 14 LINE logoff OK
    {U, U, JL, EL, EW},                // 15 LINE logoff NG
    {U, U, UserIndData, U, U},         // 16 USER data
    {U, NU, UserAlarm, EL, EW},        // 17 USER alarm
    {U, U, NJ, EL, EW},                // 18 JOB alarm
    {U, U, NJ, EL, EW},                // 19 LINE alarm
    {U, NU, U, U, EW},                 // 20 USER time-out
    {U, U, NJ, EL, EW},                // 21 JOB time-out
    {U, U, NJ, EL, EW},                // 22 LINE time-out
    {U, U, U, U, U},                   // 23 other
};

int StateColumn(std::uint16_t state) {
    switch (state) {
    case kUserLogoff: return 0;
    case kWaitLogon: return 1;
    case kUserLogon: return 2;
    case kUserErrLogoff: return 3;
    // Takes kUserErrWaitLogoff and any value not listed above.
    default: return 4;
    }
}

}  // namespace

int RunUser(Input& in) {
    // Events outside the table use row 23, which ignores them in every state.
    const int event = in.userEvent >= 0 && in.userEvent <= 23 ? in.userEvent : 23;
    const int column = StateColumn(C().userState);
    TraceStrL3("[ZUM] Event, State, FuncID", event, C().userState, event * 5 + column);
    return kUserMatrix[event][column](in);
}

}  // namespace zum
