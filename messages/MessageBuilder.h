#pragma once
// Sends the message of one finding from its catalogue entry (MessageTable.h): the code line
// (error, or warning with its count given back; none for a scenario), then each line whose
// conditions hold through its host entry. A code without an entry sends its code line alone.
#include <platform/ErrorInfo.h>
#include <w32/types.h>

#include "MessageHost.h"
#include "MessageReport.h"

namespace msg {

// scenario: the entry is looked up by the high 16 bits of ErrCode, else by the low 16 bits.
void SendMessage(IMessageHost& host, const ERROR_INFO& status, bool scenario, WORD count, MsgArgs args);

}  // namespace msg
