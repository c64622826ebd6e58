// Processes: command-line splitting, start, exit codes, waits and ends.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

#include "root_fixture.h"
#include "w32/sync.h"
#include "w32/thread.h"

namespace {

// Takes the exit code first, then the milliseconds to sleep before ending: "7 200" ends with 7
// after 200 ms.
const bool reg_exit = woxtest::register_child("exit_with", [](const std::vector<std::string>& a) {
    Sleep(static_cast<DWORD>(std::atoi(a.at(1).c_str())));
    return std::atoi(a.at(0).c_str());
});

// Answers 0 when its arguments arrived as the test wrote them.
const bool reg_args = woxtest::register_child("args", [](const std::vector<std::string>& a) {
    const std::vector<std::string> expected = {"two words", "quo\"te", "", "back\\slash\\"};
    return a == expected ? 0 : 1;
});

// Backslashes are special only before a quote: an even number is halved and the quote delimits, an
// odd number is halved and the quote is literal. A doubled quote inside quotes gives one quote.
// The program name knows no escapes, so in the last row the quote after the backslash closes it
// and b starts a new argument.
TEST(CommandLine, SplitAsTheRunTimeDoes) {
    struct Case {
        const char* line;
        std::vector<std::string> args;
    } cases[] = {
        {"", {}},
        {"prog", {"prog"}},
        {"prog a  b\tc", {"prog", "a", "b", "c"}},
        {"\"C:\\Program Files\\x.exe\" a", {"C:\\Program Files\\x.exe", "a"}},
        {"C:\\dir\\prog.exe \"two words\"", {"C:\\dir\\prog.exe", "two words"}},
        {"p a\\\\b c\\", {"p", "a\\\\b", "c\\"}},
        {"p \\\"x\\\"", {"p", "\"x\""}},
        {"p \"a\\\\\" b", {"p", "a\\", "b"}},
        {"p \"a\\\\\\\"b\"", {"p", "a\\\"b"}},
        {"p \"\" x", {"p", "", "x"}},
        {"p \"say \"\"hi\"\"\"", {"p", "say \"hi\""}},
        {"p ab\"c d\"e f", {"p", "abc de", "f"}},
        {"p \"unterminated arg", {"p", "unterminated arg"}},
        {"\"a\\\"b c", {"a\\", "b", "c"}},
    };
    for (const Case& c : cases) EXPECT_EQ(w32::command_line_args(c.line), c.args) << c.line;
}

using Processes = RootTest;

TEST_F(Processes, ExitCodeAfterWait) {
    // The 200 ms keep the child running while the checks below look for STILL_ACTIVE and a
    // timed-out wait.
    PROCESS_INFORMATION pi = start_child("exit_with", "7 200");
    EXPECT_NE(pi.dwProcessId, 0u);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
    EXPECT_EQ(code, STILL_ACTIVE);
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 0), WAIT_TIMEOUT);
    EXPECT_EQ(finish_child(pi), 7u);
}

TEST_F(Processes, ArgumentsArriveSplit) {
    PROCESS_INFORMATION pi = start_child("args", "\"two words\" quo\\\"te \"\" back\\slash\\");
    EXPECT_EQ(finish_child(pi), 0u);
}

TEST_F(Processes, TerminateSetsTheExitCode) {
    PROCESS_INFORMATION pi = start_child("exit_with", "0 60000");
    EXPECT_TRUE(TerminateProcess(pi.hProcess, 1234));
    // Also makes sure that the process has ended, so the second TerminateProcess must fail and
    // leave the exit code at 1234.
    EXPECT_EQ(WaitForSingleObject(pi.hThread, 10000), WAIT_OBJECT_0) << "the thread handle waits too";
    SetLastError(0);
    EXPECT_FALSE(TerminateProcess(pi.hProcess, 1));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_EQ(finish_child(pi), 1234u);
}

TEST_F(Processes, WaitOnProcessAmongEvents) {
    HANDLE named = CreateEventA(nullptr, FALSE, FALSE, unique("ev").c_str());
    HANDLE local = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    PROCESS_INFORMATION pi = start_child("exit_with", "3 50");
    const HANDLE list[] = {named, local, pi.hProcess};
    // Nobody sets the two events, so only the process at index 2 can end the wait. The list mixes
    // a named object, an unnamed one and a process on purpose.
    EXPECT_EQ(WaitForMultipleObjects(3, list, FALSE, 10000), WAIT_OBJECT_0 + 2);
    EXPECT_EQ(finish_child(pi), 3u);
    CloseHandle(named);
    CloseHandle(local);
}

TEST_F(Processes, ProgramNamesMappedBelowTheRoot) {
    std::filesystem::create_directories(root_ + "/C/Bin");
    // The link has no extension and mixed case, while the rows below ask for it with .exe or in
    // lower case. Both must lead to this test binary, which then runs as the exit_with child.
    std::filesystem::create_symlink(woxtest::self_path(), root_ + "/C/Bin/WoxChild");
    struct Case {
        const char* label;
        const char* application;
        // A string of its own for each row, because CreateProcessA takes the command line as a
        // writable buffer; the loop variable is not const for the same reason.
        std::string command_line;
        DWORD error;  // 0: starts
    } cases[] = {
        {"Windows path with .exe", "C:\\Bin\\WoxChild.exe", "WoxChild --wox-child exit_with 4 0", 0},
        {"program from the command line", nullptr, "C:\\bin\\woxchild --wox-child exit_with 4 0", 0},
        {"missing program", "C:\\Bin\\Missing.exe", "x", ERROR_FILE_NOT_FOUND},
        {"no program at all", nullptr, "", ERROR_INVALID_PARAMETER},
    };
    for (Case& c : cases) {
        PROCESS_INFORMATION pi{};
        STARTUPINFOA si{sizeof si, nullptr, 0, 0};
        SetLastError(0);
        const BOOL ok = CreateProcessA(c.application, c.command_line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                       nullptr, &si, &pi);
        EXPECT_EQ(ok, c.error == 0) << c.label;
        if (ok)
            EXPECT_EQ(finish_child(pi), 4u) << c.label;
        else
            EXPECT_EQ(GetLastError(), c.error) << c.label;
    }
}

}  // namespace
