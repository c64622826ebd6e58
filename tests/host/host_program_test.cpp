// WoxHost runs a check on a default root it lays out itself and prints the run frame.
#include "../download/RoadJobs.h"
#include "test_root.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct Result {
    int exitCode;
    std::string out;
};

// Runs WoxHost with the arguments, a temporary folder of its own and no root set. With `withJob`
// every lane checks a small job without findings, of model "WOX-M1" on either side.
Result RunHost(const std::string& args, bool withJob = false) {
    static int n = 0;
    const std::filesystem::path tmp =
        std::filesystem::temp_directory_path() / ("woxhost-test-" + std::to_string(getpid()) + "-" + std::to_string(++n));
    std::filesystem::create_directories(tmp);
    std::string jobArgs;
    if (withJob) {
        std::ofstream(tmp / "job.txt") << roadjobs::Job({.bottomSide = true});
        jobArgs = "--job-file " + (tmp / "job.txt").string() + " --model WOX-M1 ";
    }
    const std::string cmd = "env -u WOX_ROOT -u WINDIR TMPDIR=" + tmp.string() + " " +
                            woxtest::TestRoot::bin_dir() + "/WoxHost " + jobArgs + args + " 2>/dev/null";
    Result r{-1, ""};
    if (std::FILE* p = popen(cmd.c_str(), "r")) {
        char buf[512];
        while (std::fgets(buf, sizeof buf, p) != nullptr) r.out += buf;
        const int status = pclose(p);
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::filesystem::remove_all(tmp);
    return r;
}

const std::string kDashes(36, '-');

TEST(HostProgramTest, HelpAndUsageErrors) {
    const Result help = RunHost("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--lanes N"), std::string::npos);
    EXPECT_NE(help.out.find("Exit status"), std::string::npos);
    EXPECT_EQ(RunHost("--lanes 4").exitCode, 2);
    EXPECT_EQ(RunHost("--frobnicate").exitCode, 2);
}

TEST(HostProgramTest, ChecksOneJobOnADefaultRoot) {
    const Result r = RunHost("--job Board7 --revision 3", true);
    EXPECT_EQ(r.exitCode, 0);
    const std::string frame = "Data Checker Version : 0540\nJob name   : Board7\nRevision : 3\n"
                              "Top or Bottom       : TOP\n" + kDashes + "\nModule Number : 1\n" + kDashes + "\nOK\n";
    EXPECT_NE(r.out.find(frame), std::string::npos) << r.out;
}

TEST(HostProgramTest, ExitStatusFollowsTheAnswer) {
    // The two sides of one job, cancelled before the second lane: fail.
    const Result cancelled = RunHost("--lanes 2 --bottom 2 --cancel-after 3", true);
    EXPECT_EQ(cancelled.exitCode, 1) << cancelled.out;
    EXPECT_NE(cancelled.out.find("Top or Bottom       : BOTTOM"), std::string::npos);
    // A lane through the virtual base, with no launcher installed: fail with the code line.
    const Result base = RunHost("--kinds 2");
    EXPECT_EQ(base.exitCode, 1);
    EXPECT_NE(base.out.find("Error : 71000118\n    Internal data check error.\n"), std::string::npos) << base.out;
    EXPECT_EQ(RunHost("--lanes 3 --no-cancel", true).exitCode, 0);
}

}  // namespace
