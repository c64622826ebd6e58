#pragma once
// A private root folder per test (WOX_ROOT), removed afterwards, and child processes of the
// test binary started through CreateProcessA.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "child.h"
#include "w32/handle.h"
#include "w32/process.h"
#include "w32/sync.h"

class RootTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/w32sync-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        root_ = tmpl;
        ::setenv("WOX_ROOT", root_.c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("WOX_ROOT");
        std::filesystem::remove_all(root_);
    }

    // Starts this binary as the child `name` with the words of `args` (already quoted).
    static PROCESS_INFORMATION start_child(const std::string& name, const std::string& args = "") {
        std::string cmd = "\"" + woxtest::self_path() + "\" --wox-child " + name + " " + args;
        PROCESS_INFORMATION pi{};
        STARTUPINFOA si{sizeof si, nullptr, STARTF_USESHOWWINDOW, SW_HIDE};
        EXPECT_TRUE(CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr,
                                   nullptr, &si, &pi));
        return pi;
    }

    // Waits for the child's end and answers its exit code.
    static DWORD finish_child(PROCESS_INFORMATION& pi, DWORD ms = 10000) {
        EXPECT_EQ(WaitForSingleObject(pi.hProcess, ms), WAIT_OBJECT_0);
        DWORD code = 0;
        EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
        return code;
    }

    // A name unique to this test run.
    std::string unique(const char* what) const {
        return std::string(what) + "_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }

    std::string root_;
};
