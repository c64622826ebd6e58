// The common end of every OS-layer operation and the layer's error box.
#include "platform/KwOsInterface.h"
#include "platform/Trace.h"

#include <cstdio>

int Kw_SetResult(std::uint32_t code, ERROR_INFO* err, int chk) {
    if (err) {
        err->ErrCode = code;
        err->SubErrCode = 0;
    }
    if (code == 0) return 1;
    if (chk && code != KW_E_TIMEOUT) OSErrorCall();
    return 0;
}

void OSErrorCall() {
    // Never blocks: an unattended check must not wait for a user to close a box, so the box's
    // title and text go to the trace and to standard error.
    Trace("OSErrorCall() called.");
    std::fputs("KwOsInterface: OSErrorCall() called.\n", stderr);
}
