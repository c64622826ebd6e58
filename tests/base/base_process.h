#pragma once
// Running the base programs from a test: start, wait for their end, look at their named objects.
#include "test_root.h"
#include "w32/process.h"
#include "w32/thread.h"
#include "w32/types.h"

#include <functional>
#include <string>

namespace basetest {

// A started program; ended and closed when it goes out of scope.
class Program {
public:
    Program() = default;
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool Start(const std::string& hostPath);
    // Its exit code, or STILL_ACTIVE when it has not ended within the time.
    DWORD Wait(DWORD ms);
    bool Running();

private:
    PROCESS_INFORMATION pi_{};
};

// True once the condition holds, polling every 20 ms up to the time.
bool WaitUntil(const std::function<bool()>& condition, int ms);
bool EventExists(const char* name);
bool MutexExists(const char* name);
// Sets the named event; false when it does not exist.
bool SetNamedEvent(const char* name);

// The checker's three local events, created as the checker creates them and held by the test.
class CheckerEvents {
public:
    explicit CheckerEvents(bool withExit = true);
    ~CheckerEvents();
    CheckerEvents(const CheckerEvents&) = delete;
    CheckerEvents& operator=(const CheckerEvents&) = delete;
    // Waits for the start or the error-exit event: 0 start, 1 error exit, -1 neither in time.
    int WaitStartOrError(DWORD ms);
    bool ErrExitSet();  // tested without waiting
    void SetExit();

private:
    HANDLE start_ = nullptr, errExit_ = nullptr, exit_ = nullptr;
};

// A root with the two programs installed in the checker's folder "C:\QeltTamlo\Client\DataChk"
// and module.ini naming the launcher.
class BaseRootTest : public woxtest::RootTest {
protected:
    static constexpr const char* kFolder = "C:\\QeltTamlo\\Client\\DataChk";
    void SetUp() override;
    std::string resident_, launcher_;
};

}  // namespace basetest
