#pragma once
// The resident base WoxBaseEx: start-up, the run loop that serves one check run after another,
// and the end with its exit code (see BaseExitCode).
#include "base/Main/StartUp.h"

inline constexpr const char* kLauncherFile = "WoxBase.exe";
inline constexpr int kLinkReadySleeps = 30;
inline constexpr DWORD kLinkReadySleepMs = 100;

// The process main; does not return.
[[noreturn]] void BaseMain(const BaseSteps& steps);
// Serves runs until the handling-exit event is seen (0) or a step fails (5, 6 or 7).
DWORD BaseRunLoop(const BaseSteps& steps);
// 1 when "WoxBase.exe" lies in the running program's folder and has a version resource.
int IsLauncherPresent();
// Creates "Global\VIRTUAL_BASE_SINGLE_EXEC" not owned; the handle or none. The last error tells
// whether it existed already.
HANDLE CreateSingleExecMutex();
