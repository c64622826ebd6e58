// Every exit code of the base programs by its cause, with the checker's error-exit event where
// the programs set it, and a failed start as the checker's virtual module reports it.
#include "VirtualModule/CYebWoxBaseEx.h"
#include "VirtualModule/StartStatus.h"
#include "base/Main/BaseEvents.h"
#include "base_process.h"
#include "w32/handle.h"
#include "w32/sync.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

namespace basetest {
namespace {

// Bounds each wait for a program's end: one that hangs yields STILL_ACTIVE, which fails the code
// comparison instead of blocking the suite.
constexpr DWORD kEndMs = 30000;

// The fault program's choice, set for the programs this test starts.
class FaultEnv {
public:
    // The variables go into the test's own environment, which a child copies when it is created,
    // so this object must exist before the program starts.
    FaultEnv(const char* program, const char* step) {
        ::setenv("WOXTEST_BASE_PROGRAM", program, 1);
        ::setenv("WOXTEST_FAIL_STEP", step, 1);
    }
    ~FaultEnv() {
        ::unsetenv("WOXTEST_BASE_PROGRAM");
        ::unsetenv("WOXTEST_FAIL_STEP");
    }
};

std::string FaultProgram() { return woxtest::TestRoot::bin_dir() + "/woxbase_fault"; }

class ExitCodesTest : public BaseRootTest {};

TEST_F(ExitCodesTest, EachFailedStepEndsWithItsCode) {
    struct Case {
        const char* label;
        const char* program;
        const char* step;
        bool checkerExitEvent;
        const char* taken;  // a name held by a mutex, so that the event cannot be had
        DWORD code;
        bool errExit;
    };
    // The rows with code 6 get their failure from the named objects, not from a failing step: a
    // global event name already taken, or the checker's exit event left out. The resident does not
    // set the error-exit event in its two such rows, while the launcher does.
    const Case cases[] = {
        {"resident: socket layer", "resident", "socket", true, nullptr, 1, true},
        {"resident: file interface", "resident", "file", true, nullptr, 2, true},
        {"resident: INIT_AP", "resident", "initap", true, nullptr, 3, true},
        {"resident: object pool", "resident", "pool", true, nullptr, 5, true},
        {"resident: global exit event", "resident", "", true, baseev::kGlobalExitEvent, 6, false},
        {"resident: global start event", "resident", "", true, baseev::kGlobalStartEvent, 6, false},
        {"launcher: socket layer", "launcher", "socket", true, nullptr, 1, true},
        {"launcher: file interface", "launcher", "file", true, nullptr, 2, true},
        {"launcher: INIT_AP", "launcher", "initap", true, nullptr, 3, true},
        {"launcher: object pool", "launcher", "pool", true, nullptr, 5, true},
        {"launcher: no exit event of the checker", "launcher", "", false, nullptr, 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Created before the start and anew for each case, so that a signal left by one program
        // cannot count for the next.
        CheckerEvents checker(c.checkerExitEvent);
        // Events and mutexes share one namespace, so while this mutex exists, creating or opening
        // an event of that name fails.
        HANDLE taken = c.taken ? CreateMutexA(nullptr, FALSE, c.taken) : nullptr;
        FaultEnv env(c.program, c.step);
        Program p;
        ASSERT_TRUE(p.Start(FaultProgram()));
        EXPECT_EQ(p.Wait(kEndMs), c.code);
        // Looked at only after the wait, when the program has had its whole run to set the event.
        EXPECT_EQ(checker.ErrExitSet(), c.errExit);
        if (taken) CloseHandle(taken);
    }
}

TEST_F(ExitCodesTest, CheckerVirtualModuleReportsTheExitCodeOfAFailedStart) {
    // The fault program takes the launcher's name in the folder that module.ini points to, so the
    // virtual module starts it in the launcher's place.
    root.install_binary("woxbase_fault", kFolder, "WoxBase");
    struct Case {
        const char* step;
        std::uint32_t code;
    };
    for (const Case& c : {Case{"socket", 1}, Case{"file", 2}, Case{"initap", 3}, Case{"pool", 5}}) {
        SCOPED_TRACE(c.step);
        FaultEnv env("launcher", c.step);
        CYebWoxBaseEx base;
        // Neither starting value is an expected one, so a Start that left them untouched would
        // fail the checks below.
        int stage = -1;
        std::uint32_t cause = 0;
        EXPECT_FALSE(base.Start(&stage, &cause));
        EXPECT_EQ(stage, 2);
        EXPECT_EQ(cause, c.code);
    }
}

TEST_F(ExitCodesTest, ResidentBaseWhoseLinksDoNotListenEndsWithSeven) {
#ifdef WOX_BASE_LINKS_PLACEHOLDER
    GTEST_SKIP() << "the module links are not built yet";
#endif
    // The test holds link port 0, so the base's link cannot listen on it.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<std::uint16_t>(root.link_port(0)));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(::listen(fd, 1), 0);
    CheckerEvents checker;
    // This is the installed resident program, not the fault program: the occupied port alone makes
    // it fail.
    Program resident;
    ASSERT_TRUE(resident.Start(resident_));
    EXPECT_EQ(resident.Wait(kEndMs), 7u);
    EXPECT_FALSE(checker.ErrExitSet());
    ::close(fd);
}

}  // namespace
}  // namespace basetest
