#include "base/Main/BaseEvents.h"

#include "platform/Trace.h"
#include "w32/handle.h"
#include "w32/sync.h"

namespace {

// Trace texts of one event of the resident base.
struct EventTexts {
    const char* name;
    const char* create;      // before a creation
    const char* openFailed;  // followed by the error
    const char* createFailed;
    const char* handle;      // followed by the handle value
};

constexpr EventTexts kStart = {baseev::kGlobalStartEvent, "Create StartEvent", "Open StartEvent failed. Error:",
                               "Create StartEvent failed. Error:", "StartEvent Handle:"};
constexpr EventTexts kExit = {baseev::kGlobalExitEvent, "Create ExitEvent", "Open ExitEvent failed. Error:",
                              "Create ExitEvent failed. Error:", "ExitEvent Handle:"};
constexpr EventTexts kHandlingExit = {baseev::kHandlingExitEvent, "Create ExExitEvent",
                                      "Open ExExitEvent failed. Error:", "Create ExExitEvent failed. Error:",
                                      "WoxBaseExExitEvent Handle:"};

// Open, else create: a name that is not there (2) or not valid (123) is created; any other
// failure of the open leaves the handle empty.
HANDLE OpenOrCreate(const EventTexts& t) {
    HANDLE h = OpenEventA(EVENT_ALL_ACCESS, FALSE, t.name);
    if (h == nullptr) {
        const DWORD error = GetLastError();
        TraceStrU1(t.openFailed, error);
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_INVALID_NAME) {
            Trace(t.create);
            SECURITY_DESCRIPTOR sd{};
            InitializeSecurityDescriptor(&sd, SECURITY_DESCRIPTOR_REVISION);
            SetSecurityDescriptorDacl(&sd, TRUE, nullptr, FALSE);
            SECURITY_ATTRIBUTES sa{sizeof sa, &sd, TRUE};
            h = CreateEventA(&sa, FALSE, FALSE, t.name);
            if (h == nullptr) TraceStrU1(t.createFailed, GetLastError());
        }
    }
    TracePrintf("%s %p", t.handle, h);
    return h;
}

void CloseSlot(HANDLE* slot) {
    CloseHandle(*slot);
    *slot = nullptr;
}

// Sets the named event and closes it again; false when it cannot be opened.
bool SetNamed(const char* name) {
    HANDLE h = OpenEventA(EVENT_ALL_ACCESS, FALSE, name);
    if (h == nullptr) return false;
    const bool set = SetEvent(h) != FALSE;
    CloseHandle(h);
    return set;
}

// Sets a global event of the resident base; a failed open is traced when a text is given.
int SendGlobal(const char* name, const char* sendText, const char* openFailedText) {
    HANDLE h = OpenEventA(EVENT_ALL_ACCESS, FALSE, name);
    if (h == nullptr) {
        if (openFailedText) TraceStrU1(openFailedText, GetLastError());
        return 0;
    }
    Trace(sendText);
    const int set = SetEvent(h) ? 1 : 0;
    CloseHandle(h);
    return set;
}

}  // namespace

HANDLE OpenGlobalStartEvent() { return OpenOrCreate(kStart); }
HANDLE OpenGlobalExitEvent() { return OpenOrCreate(kExit); }
HANDLE OpenHandlingExitEvent() { return OpenOrCreate(kHandlingExit); }

int PollGlobalStartEvent(HANDLE* slot) {
    if (*slot == nullptr) return 0;
    if (WaitForSingleObject(*slot, baseev::kPollStartMs) != WAIT_OBJECT_0) return 0;
    Trace("Recv StartEvent");
    CloseSlot(slot);
    return 1;
}

int WaitGlobalExitEvent(HANDLE* slot) {
    if (*slot == nullptr) return 0;
    const bool signalled = WaitForSingleObject(*slot, INFINITE) == WAIT_OBJECT_0;
    if (signalled) Trace("Recv ExitEvent");
    CloseSlot(slot);
    return signalled ? 1 : 0;
}

int PollHandlingExitEvent(HANDLE* slot) {
    return *slot != nullptr && WaitForSingleObject(*slot, 0) == WAIT_OBJECT_0 ? 1 : 0;
}

void SignalLocalEvent(int which) { SetNamed(which == 1 ? baseev::kLocalStartEvent : baseev::kLocalErrExitEvent); }

int SendGlobalStartEvent() { return SendGlobal(baseev::kGlobalStartEvent, "Send StartEvent", "Open StartEvent failed. Error:"); }
int SendGlobalExitEvent() { return SendGlobal(baseev::kGlobalExitEvent, "Send ExitEvent", nullptr); }

int OpenLocalExitEvent(HANDLE* slot) {
    if (slot == nullptr) return 0;
    *slot = OpenEventA(EVENT_ALL_ACCESS, FALSE, baseev::kLocalExitEvent);
    return *slot != nullptr ? 1 : 0;
}

int WaitLocalExitEvent(HANDLE* slot) {
    if (slot == nullptr || *slot == nullptr) return 0;
    const bool signalled = WaitForSingleObject(*slot, INFINITE) == WAIT_OBJECT_0;
    CloseSlot(slot);
    return signalled ? 1 : 0;
}
