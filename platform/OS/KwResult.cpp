// The common end of every OS-layer operation and the layer's error box.
#include "platform/KwOsInterface.h"
#include "platform/Trace.h"

#include "w32/message_box.h"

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
    // Never blocks: an unattended check must not wait for a user. The text goes to the trace, and
    // the stand-in's message box writes it to standard error and returns.
    Trace("OSErrorCall() called.");
    MessageBoxA(nullptr, "OSErrorCall() called.", "KwOsInterface", MB_OK | MB_ICONERROR);
}
