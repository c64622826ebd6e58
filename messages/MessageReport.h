#pragma once
// The entry of the message builder: the check engine counts a finding, then hands it here.
// `args` holds the sixteen text arguments a1..a16 (null pointers allowed, or args itself null);
// only the first `count` (at most 16) are read, the others read as empty texts.
#include <platform/ErrorInfo.h>
#include <w32/types.h>

#include <cstddef>
#include <cstdint>

#include "MessageHost.h"

namespace msg {

using MsgArgs = const char* const*;

// Sends the message of one finding. ErrCode & 0xFFF00000 of 0x81300000, 0x83C00000, 0x85700000,
// 0x90100000 or 0x93C00000 is a multi-lane scenario, looked up by the high 16 bits of ErrCode
// (no code line, counters untouched); any other finding is looked up by its check code, the low
// 16 bits. A code with no catalogue entry sends its code line alone, so that a counted finding
// always shows why the run failed. A null status sends nothing.
void ReportFinding(IMessageHost& host, const ERROR_INFO* status, WORD count, MsgArgs args);

// The short form of a feeder slot text (at most 4 characters and the terminator in out[5]): the
// last two digits of the FeederID's position, one digit alone below 10; a two-digit slot is
// followed by '-' and the first character after the '-' that follows the FeederID ("11012-2"
// 12-2, "101005" 5, "101012" 12). A text shorter than five characters, or one that does not begin
// with a FeederID of at least five digits, is given as it is; only characters that exist are read.
void PriShortSlotText(const char* slot, char out[5]);

// The code line of a whole 32-bit code, "Error : %08X" (cut to `size`): the checker's own
// run-control failures and a scenario code without its entry.
void RunControlLine(std::uint32_t code, char* out, std::size_t size);

template <std::size_t N>
void RunControlLine(std::uint32_t code, char (&out)[N]) {
    RunControlLine(code, out, N);
}

// The skip marker: a check passes this very constant as a text argument to have a line left out.
// Builders compare the pointer, so another text "Skip" is printed as it stands.
extern const char kSkipMarker[];

}  // namespace msg
