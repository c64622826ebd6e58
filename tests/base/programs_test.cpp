// The real programs in a fresh root: refused starts of the resident base, the relay of runs from
// the launcher to a running resident base, the launcher's own run and its fall-back, and the
// start and exit events as the checker's virtual module sees them.
#include "VirtualModule/CYebWoxBaseEx.h"
#include "base/Main/BaseEvents.h"
#include "base_process.h"
#include "w32/handle.h"
#include "w32/sync.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace basetest {
namespace {

constexpr DWORD kEndMs = 20000;      // a program told to end, under the sanitizers
constexpr int kReadyMs = 20000;      // a resident base from start to waiting for a run

class ProgramsTest : public BaseRootTest {
protected:
    // Starts the resident base and waits until it waits for a run.
    void StartResident(Program& resident) {
        ASSERT_TRUE(resident.Start(resident_));
        ASSERT_TRUE(WaitUntil([] { return EventExists(baseev::kGlobalStartEvent); }, kReadyMs));
    }
    void EndResident(Program& resident) {
        ASSERT_TRUE(SetNamedEvent(baseev::kHandlingExitEvent));
        EXPECT_EQ(resident.Wait(kEndMs), 0u);
    }
};

TEST_F(ProgramsTest, ResidentBaseWithoutUsableLauncherBesideItEndsAtOnce) {
    struct Case {
        const char* label;
        const char* launcherContent;  // null: no file
    };
    const Case cases[] = {{"no launcher", nullptr}, {"launcher without version resource", "not a program"}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string folder = "C:\\Alone" + std::to_string(n++);
        const std::string alone = root.install_binary("WoxBaseEx", folder);
        if (c.launcherContent) root.write_file(folder + "\\WoxBase", c.launcherContent);
        Program resident;
        ASSERT_TRUE(resident.Start(alone));
        EXPECT_EQ(resident.Wait(kEndMs), 0u);
        EXPECT_FALSE(EventExists(baseev::kHandlingExitEvent));
    }
}

TEST_F(ProgramsTest, SecondResidentBaseIsRefusedAndTheFirstEndsOnItsHandlingExitEvent) {
    Program first, second;
    StartResident(first);
    ASSERT_TRUE(second.Start(resident_));
    EXPECT_EQ(second.Wait(kEndMs), 0u);
    EXPECT_TRUE(first.Running());
    EXPECT_TRUE(EventExists(baseev::kGlobalStartEvent));
    EndResident(first);
}

TEST_F(ProgramsTest, LauncherRelaysEachRunToTheResidentBase) {
    Program resident;
    StartResident(resident);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        CheckerEvents checker;
        Program launcher;
        ASSERT_TRUE(launcher.Start(launcher_));
        ASSERT_EQ(checker.WaitStartOrError(kEndMs), 0);
        // The resident base took the run: it closed its global start event.
        EXPECT_TRUE(WaitUntil([] { return !EventExists(baseev::kGlobalStartEvent); }, kReadyMs));
        checker.SetExit();
        EXPECT_EQ(launcher.Wait(kEndMs), 0u);
        EXPECT_TRUE(checker.ErrExitSet());  // the end of a relayed run
        // After the link reset it waits for the next run.
        EXPECT_TRUE(WaitUntil([] { return EventExists(baseev::kGlobalStartEvent); }, kReadyMs));
        EXPECT_TRUE(resident.Running());
    }
    EndResident(resident);
}

TEST_F(ProgramsTest, LauncherWithoutTheCheckersExitEventLeavesTheResidentBaseUntouched) {
    Program resident;
    StartResident(resident);
    CheckerEvents checker(false);
    Program launcher;
    ASSERT_TRUE(launcher.Start(launcher_));
    EXPECT_EQ(launcher.Wait(kEndMs), 0u);
    EXPECT_TRUE(checker.ErrExitSet());
    EXPECT_TRUE(EventExists(baseev::kGlobalStartEvent));
    EXPECT_TRUE(resident.Running());
    EndResident(resident);
}

TEST_F(ProgramsTest, LauncherServesTheRunItselfWithoutResidentBase) {
    CheckerEvents checker;
    Program launcher;
    ASSERT_TRUE(launcher.Start(launcher_));
    ASSERT_EQ(checker.WaitStartOrError(kEndMs), 0);
    EXPECT_TRUE(launcher.Running());
    checker.SetExit();
    EXPECT_EQ(launcher.Wait(kEndMs), 0u);
    EXPECT_FALSE(checker.ErrExitSet());
}

TEST_F(ProgramsTest, LauncherServesTheRunItselfWhenTheResidentBaseGoesAwayWhileItRetries) {
    // A resident base that is busy: its mutex exists, its global start event does not.
    HANDLE busy = CreateMutexA(nullptr, FALSE, baseev::kSingleExecMutex);
    ASSERT_NE(busy, nullptr);
    CheckerEvents checker;
    Program launcher;
    ASSERT_TRUE(launcher.Start(launcher_));
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_TRUE(launcher.Running());
    CloseHandle(busy);
    ASSERT_EQ(checker.WaitStartOrError(kEndMs), 0);  // after the pass of five tries
    checker.SetExit();
    EXPECT_EQ(launcher.Wait(kEndMs), 0u);
    EXPECT_FALSE(checker.ErrExitSet());
}

TEST_F(ProgramsTest, CheckerVirtualModuleStartsAndStopsTheBaseWithAndWithoutResidentBase) {
    for (bool withResident : {false, true}) {
        SCOPED_TRACE(withResident ? "relayed" : "own run");
        Program resident;
        if (withResident) StartResident(resident);
        CYebWoxBaseEx base;
        int stage = -1;
        std::uint32_t cause = 0xFFFF;
        ASSERT_TRUE(base.Start(&stage, &cause)) << stage << " " << cause;
        EXPECT_EQ(cause, 0u);
        EXPECT_TRUE(base.Stop(&cause));
        EXPECT_EQ(cause, 0u);
        if (withResident) {
            EXPECT_TRUE(resident.Running());
            EndResident(resident);
        }
    }
}

TEST_F(ProgramsTest, TraceGoesToTheFileAtOnceOrOnlyAtTheEndWhenKeptInMemory) {
    const std::string install = woxtest::TestRoot::kInstall;
    root.write_file(install + "\\Client\\Data\\DataChkLog\\other.txt", "");
    const std::string file = install + "\\Client\\Data\\DataChkLog\\WoxBaseExTrace00.log";
    for (bool onMemory : {false, true}) {
        SCOPED_TRACE(onMemory ? "on memory" : "to the file");
        root.write_file(install + "\\Client\\Ini\\WoxDataCheck.ini",
                        std::string("[TraceMode]\r\nGetTrace=Yes\r\nOnMemory=") + (onMemory ? "Yes" : "No") + "\r\n");
        Program resident;
        StartResident(resident);
        if (onMemory) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            EXPECT_EQ(root.read_file(file).find("Connection ready."), std::string::npos);
        }
        EndResident(resident);
        const std::string trace = root.read_file(file);
        for (const char* line : {"Wait connection ready.", "Connection ready.", "Base Exit Code = 0", "Log off complete check."})
            EXPECT_NE(trace.find(line), std::string::npos) << line << "\n" << trace;
    }
}

}  // namespace
}  // namespace basetest
