// The group commands once the line is configured: a request for a group homed on another
// station goes there; at home, a requester reserves the group, has a command carried out by
// every member, gets the members' answers and releases it. A requester that names the group
// with an 'A' item (a host) is answered through its reply handle; a module (requester id from
// its 'B' item) gets commands.
#include "base/GRPB/GrpbInternal.h"

namespace grpb {
namespace {

constexpr ERROR_INFO kDone = {kOk, kOk};

// The upper half is the event that the timer raises: group 5 gives 0x70005 for kHoldTimeout (7)
// and 0xB0005 for kAnswerTimeout (11).
std::uint32_t HoldId(int g) { return kHoldTimerId + static_cast<std::uint32_t>(g); }
std::uint32_t AnswerId(int g) { return kAnswerTimerId + static_cast<std::uint32_t>(g); }

// Requester 0 stands for a host, so a module needs an id other than 0.
bool FromHost() { return State().requester == 0; }

// Sends the message buffer as `code` to every member; answers the number of failed sends.
int SendToMembers(int g, std::uint32_t code, int point) {
    int failed = 0;
    ForEachMember(g, [&](int s, MemberEntry& m) {
        // A failed send does not keep the remaining members from getting the command.
        if (!SendToModule(s, m.slotBit, code, point, nullptr)) ++failed;
    });
    return failed;
}

void ReleaseMembers(int g, int point) {
    // The release carries no items, so whatever the message buffer holds is not sent along.
    State().messageLength = 0;
    SendToMembers(g, kRelease, point);
    State().tables.groups[g].state = kIdle;
}

// The hold timer again after a command: reserved, or idle when it cannot start.
void HoldAgain(int g, int point) {
    GroupRecord& gr = State().tables.groups[g];
    ERROR_INFO st{};
    if (StartTimer(HoldId(g), kHoldTicks, &st)) {
        gr.state = kReserved;
    } else {
        // The group does not stay reserved without a timer, as no time-out would then free it from
        // a silent requester.
        ErrorLog(point, st.ErrCode, st.SubErrCode);
        gr.state = kIdle;
    }
}

// The result message (built) to the group's requester: a module member by command, a host
// through the reply handle kept at the carry-out.
void DeliverResult(int g, const ERROR_INFO& status, int modulePoint, int hostPoint) {
    GroupRecord& gr = State().tables.groups[g];
    if (gr.requester != 0) {
        bool sent = false;
        // ForEachMember has no early exit for its callers, so `sent` limits the result to the
        // first entry with the requester's id.
        ForEachMember(g, [&](int s, MemberEntry& m) {
            if (!sent && m.logicalId == gr.requester) {
                SendToModule(s, m.slotBit, kCarryOut, modulePoint, nullptr);
                sent = true;
            }
        });
        return;
    }
    Reply(Run().groupReply[g], true, status.ErrCode, status.SubErrCode, hostPoint);
    // Cleared once used, so that a later result cannot go to the old handle.
    Run().groupReply[g] = ComapiReplyHandle{};
}

void Reserve(int g) {
    StateBlock& b = State();
    GroupRecord& gr = b.tables.groups[g];
    ERROR_INFO status = kDone;
    // The timer comes first: if it cannot start, no member has been told and the group is still
    // idle.
    if (!StartTimer(HoldId(g), kHoldTicks, nullptr)) {
        status = {kTimerFailed, kOk};
    } else {
        gr.state = kReserved;
        gr.requester = b.requester;
        gr.outstanding = 0;
        gr.entryCount = 0;
        BuildRequesterMessage(b.requester);
        const int failed = SendToMembers(g, kReserve, 27);
        // One failed send is enough to undo the reservation. The sub code counts the failures, so
        // two unreachable members give {0x61AC, 2}.
        if (failed) {
            CancelTimer(HoldId(g));
            gr.state = kIdle;
            status = {kSendFailed, static_cast<std::uint32_t>(failed)};
        }
    }
    if (FromHost()) Reply(Run().reply, false, status.ErrCode, status.SubErrCode, 15);
}

void CarryOut(int g) {
    StateBlock& b = State();
    GroupRecord& gr = b.tables.groups[g];
    // Only the requester that reserved the group may use it. Others leave the reservation and its
    // timer untouched, and a host gets the same code as for a group homed elsewhere.
    if (b.requester != gr.requester) {
        if (FromHost()) Reply(Run().reply, false, kNotHome, kOk, 17);
        return;
    }
    CancelTimer(HoldId(g));
    // The answer timer replaces the hold timer while the command runs. If it cannot start, nothing
    // is sent to the members, and the result lists each of them with the timer error.
    if (!StartTimer(AnswerId(g), kAnswerTicks, nullptr)) {
        gr.state = kIdle;
        const ERROR_INFO all = {kTimerFailed, kOk};
        const ERROR_INFO status = BuildResultMessage(g, &all);
        if (FromHost()) Reply(Run().reply, true, status.ErrCode, status.SubErrCode, 18);
        return;
    }
    gr.state = kExecuting;
    gr.command = b.command;
    // Runs from 1 to 255 and skips 0: 254, 255, 1. Answer compares it to tell this command's
    // answers from those of an earlier one.
    gr.sequence = gr.sequence == 255 ? 1 : static_cast<std::uint8_t>(gr.sequence + 1);
    BuildCommandMessage(gr.requester, gr.command, gr.sequence);
    gr.outstanding = 0;
    ForEachMember(g, [&](int s, MemberEntry& m) {
        ERROR_INFO st = kDone;
        if (SendToModule(s, m.slotBit, kCarryOutMembers, 28, &st)) {
            ++gr.outstanding;
        } else {
            // An unreachable member counts as answered with its send error, so the group does not
            // wait for it.
            m.answered = 1;
            m.result = st.ErrCode;
            m.subResult = st.SubErrCode;
        }
    });
    if (gr.outstanding) {
        // The answers arrive in later calls, when Run().reply belongs to another command, so the
        // host's handle is kept with the group.
        if (FromHost()) Run().groupReply[g] = Run().reply;
        return;
    }
    // No member was reached, so the command ends here and the group is reserved again for its
    // requester.
    CancelTimer(AnswerId(g));
    HoldAgain(g, 7);
    BuildResultMessage(g, nullptr);
    if (FromHost()) Reply(Run().reply, true, kSendFailed, kOk, 18);
}

void Answer(int g) {
    StateBlock& b = State();
    GroupRecord& gr = b.tables.groups[g];
    // Drops a late answer to an earlier command.
    if (b.command != gr.command || b.sequence != gr.sequence) return;
    bool found = false;
    ForEachMember(g, [&](int, MemberEntry& m) {
        if (found || m.logicalId != b.dId) return;
        found = true;
        m.result = b.dResult;
        m.subResult = b.dSubResult;
        // A repeated answer replaces the stored result but lowers the outstanding count only once.
        if (!m.answered) {
            m.answered = 1;
            --gr.outstanding;
        }
    });
    if (gr.outstanding) return;
    CancelTimer(AnswerId(g));
    const ERROR_INFO status = BuildResultMessage(g, nullptr);
    DeliverResult(g, status, 29, 19);
    // Any other state here is kCancelRequested: the module asked for the release while the command
    // ran, and it is carried out now that the result is delivered.
    if (gr.state == kExecuting) {
        HoldAgain(g, 8);
    } else {
        SendToMembers(g, kRelease, 30);
        gr.state = kIdle;
    }
}

// Delivers the result although answers are outstanding. The one-shot timer has fired, so there is
// none to cancel.
void AnswerTimeout(int g) {
    GroupRecord& gr = State().tables.groups[g];
    const ERROR_INFO status = BuildResultMessage(g, nullptr);
    DeliverResult(g, status, 33, 23);
    if (gr.state == kExecuting) HoldAgain(g, 9);
    else ReleaseMembers(g, 34);
}

void Release(int g) {
    StateBlock& b = State();
    GroupRecord& gr = b.tables.groups[g];
    if (b.requester != gr.requester) {
        if (FromHost()) Reply(Run().reply, false, kNotHome, kOk, 20);
        return;
    }
    // Cancelled before the group turns idle, since a hold time-out arriving in a later reservation
    // would release that one.
    CancelTimer(HoldId(g));
    ReleaseMembers(g, 31);
    if (FromHost()) Reply(Run().reply, false, 0, 0, 21);
}

void Refuse(int point) { Reply(Run().reply, false, kWrongState, kOk, point); }

// The group table: the handler of an event in the group's state.
void Dispatch(Event ev, int g) {
    GroupRecord& gr = State().tables.groups[g];
    // A host's command in the wrong state is refused with a reply, a module's is dropped silently.
    // Time-outs that no longer fit the state are ignored, and an unused group (255) fits none of
    // the states tested.
    const std::uint8_t state = gr.state;
    switch (ev) {
    case kReserveA:
        if (state == kIdle) Reserve(g);
        else Refuse(16);
        break;
    case kReserveB:
        if (state == kIdle) Reserve(g);
        break;
    case kHoldTimeout:
        if (state == kReserved) ReleaseMembers(g, 32);
        break;
    case kCarryA:
        if (state == kReserved) CarryOut(g);
        else Refuse(13);
        break;
    case kCarryB:
        if (state == kReserved) CarryOut(g);
        break;
    case kAnswer:
        if (state == kExecuting || state == kCancelRequested) Answer(g);
        break;
    case kAnswerTimeout:
        if (state == kExecuting || state == kCancelRequested) AnswerTimeout(g);
        break;
    case kReleaseA:
        // A host cannot release a group while its command runs; it is refused. A module's release
        // at that point is remembered as kCancelRequested, provided it is the requester.
        if (state == kReserved) Release(g);
        else Refuse(state == kExecuting ? 22 : 13);
        break;
    case kReleaseB:
        if (state == kReserved) Release(g);
        else if (state == kExecuting && State().requester == gr.requester) gr.state = kCancelRequested;
        break;
    default: break;
    }
}

}  // namespace

void GroupStep(Event ev) {
    StateBlock& b = State();
    const int g = b.group;
    if (g < 0 || g >= kGroups) return;
    // Time-outs come from this station's own timers, so they skip the home test and the
    // forwarding.
    if (ev != kHoldTimeout && ev != kAnswerTimeout) {
        const std::uint8_t home = b.tables.groups[g].firstStation;
        if (home != b.ownStation) {
            if (!FromHost()) {
                // An unused group has first station 255, which is never below the station count,
                // so a module's command for it is dropped. A host gets kNotHome instead.
                if (home < b.stationCount) SendToBase(home, b.commandCode, b.message, b.messageLength, 25, nullptr);
            } else {
                Reply(Run().reply, false, kNotHome, kOk, 14);
            }
            return;
        }
    }
    Dispatch(ev, g);
}

// Hosts are refused by reply. Of the module commands only a reservation is answered, by a notice
// to the sender's slot on this station; carry-out, release and member answers are dropped.
void RefuseWhileConfiguring(Event ev) {
    StateBlock& b = State();
    switch (ev) {
    case kReserveA:
    case kCarryA:
    case kReleaseA: Refuse(13); break;
    case kReserveB:
        BuildStatusMessage(b.configState == kUnconfigured ? kNotConfigured : kConfiguring, kOk);
        SendToModule(b.ownStation, b.slotBit, kStatusNotice, 26, nullptr);
        break;
    default: break;
    }
}

}  // namespace grpb
