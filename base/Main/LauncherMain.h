#pragma once
// The launcher WoxBase, started by the checker for every run that needs the virtual base: it
// relays the run to a running resident base through the global events, or serves it itself.
// Relay mode always ends with 0 (failures set the checker's error-exit event); the own run ends
// with 0 or the code of the failed step (1, 2, 3, 5, 6).
#include "base/Main/StartUp.h"

inline constexpr int kStartTries = 5;
inline constexpr int kStartPasses = 6;
inline constexpr DWORD kStartTrySleepMs = 1000;

// The process main; does not return.
[[noreturn]] void LauncherMain(const BaseSteps& steps);
// The own run: the pool, the checker's start event, and the wait for its exit event (0, 5 or 6).
DWORD RunBaseOnce(const BaseSteps& steps);
// Opens the resident base's single-exec mutex (not inherited); the handle or none.
HANDLE OpenSingleExecMutex();
