#pragma once
// Entry points of the message builders. The check engine counts each finding and then calls
// RouteFinding (or the scenario entry and the group dispatchers directly, one line each).
// `args` holds the sixteen text arguments a1..a16 (null pointers allowed, or args itself null);
// only the first `count` (at most 16) are read, the others read as empty texts.
#include <platform/ErrorInfo.h>
#include <w32/types.h>

#include "MessageHost.h"

namespace msg {

using MsgArgs = const char* const*;

// Routes one finding: ErrCode & 0xFFF00000 of 0x81300000, 0x83C00000, 0x85700000, 0x90100000 or
// 0x93C00000 to ReportScenario, everything else by its code to the group messages. A code with
// no catalogue entry sends its code line alone, so that a counted finding always shows.
void RouteFinding(IMessageHost& host, const ERROR_INFO* status, WORD count, MsgArgs args);

// Multi-lane scenario messages, by the high 16 bits of ErrCode. No code line; counters untouched.
void ReportScenario(IMessageHost& host, const ERROR_INFO* status, WORD count, MsgArgs args);

// Group dispatchers, by ErrCode & 0xFFFF (ReportGroup59 serves 0x59NN and 0xB0NN).
#define MSG_GROUP_DISPATCHERS(X) \
    X(21) X(40) X(52) X(53) X(54) X(55) X(56) X(57) X(58) X(59) X(5A) X(5B) X(5C) X(5D) X(5E) X(71) X(99) X(AB)
#define MSG_DECLARE_GROUP(g) void ReportGroup##g(IMessageHost& host, const ERROR_INFO* status, WORD count, MsgArgs args);
MSG_GROUP_DISPATCHERS(MSG_DECLARE_GROUP)
#undef MSG_DECLARE_GROUP

// The short form of a feeder slot text (at most 4 characters and the terminator in out[5]):
// character 5 alone when character 4 is '0', else characters 4 and 5, then '-' and character 7
// when character 6 is '-'. Reads only characters that exist.
void PriShortSlotText(const char* slot, char out[5]);

}  // namespace msg
