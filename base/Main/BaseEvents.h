#pragma once
// The named kernel objects between the checker, the launcher and the resident base, and the
// operations of both base programs on them. Every operation runs on the process's main thread.
// Named objects live in the stand-in's per-root, per-user namespace and are owner-only.
#include "w32/types.h"

namespace baseev {

inline constexpr const char* kSingleExecMutex = "Global\\VIRTUAL_BASE_SINGLE_EXEC";
inline constexpr const char* kGlobalStartEvent = "Global\\YEB_EV_START_WOXBASE_GLOBAL";
inline constexpr const char* kGlobalExitEvent = "Global\\YEB_EV_EXIT_WOXBASE_GLOBAL";
inline constexpr const char* kHandlingExitEvent = "HANDLING_EVENT_WOXBASEEX_EXIT";
inline constexpr const char* kLocalStartEvent = "YEB_EV_START_WOXBASE";
inline constexpr const char* kLocalErrExitEvent = "YEB_EV_ERREXIT_WOXBASE";
inline constexpr const char* kLocalExitEvent = "YEB_EV_EXIT_WOXBASE";

inline constexpr DWORD kPollStartMs = 100;

}  // namespace baseev

// Resident base: open, else create (auto-reset, clear), the global run events and the handling
// exit event; the handle or none. Each step is traced.
HANDLE OpenGlobalStartEvent();
HANDLE OpenGlobalExitEvent();
HANDLE OpenHandlingExitEvent();
// Waits up to 100 ms on the start event of the slot; when signalled closes it and empties the
// slot and answers 1. An empty slot answers 0 at once.
int PollGlobalStartEvent(HANDLE* slot);
// Waits without limit on the exit event of the slot; closes it and empties the slot in every case;
// 1 when it was signalled.
int WaitGlobalExitEvent(HANDLE* slot);
// 1 when the event of the slot is signalled (tested without waiting); 0 for an empty slot.
int PollHandlingExitEvent(HANDLE* slot);

// Both programs: sets the checker's "YEB_EV_START_WOXBASE" (which = 1) or
// "YEB_EV_ERREXIT_WOXBASE" (which = 0) when it exists.
void SignalLocalEvent(int which);

// Launcher: sets the resident base's global start or exit event; 1 when it was set.
int SendGlobalStartEvent();
int SendGlobalExitEvent();
// Opens the checker's "YEB_EV_EXIT_WOXBASE" into the slot (never creates it); 1 when it exists.
int OpenLocalExitEvent(HANDLE* slot);
// Waits without limit on the slot's event, closes it and empties the slot; 1 when signalled.
int WaitLocalExitEvent(HANDLE* slot);
