// WoxHost runs a check on a default root it lays out itself and prints the run frame; lanes
// through the virtual base get the base and a job server of their own, ended with the run.
#include "../download/RoadJobs.h"
#include "test_root.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

struct Result {
    int exitCode;
    std::string out;
    int leftovers;  // processes of the run still there after WoxHost ended
};

// The processes whose environment holds `entry` (every process the run started inherits it).
int ProcessesWith(const std::string& entry) {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator("/proc")) {
        std::ifstream in(e.path() / "environ", std::ios::binary);
        const std::string env{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        n += env.find(std::string(1, '\0') + entry + '\0') != std::string::npos || env.rfind(entry + '\0', 0) == 0;
    }
    return n;
}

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
    Result r{-1, "", 0};
    if (std::FILE* p = popen(cmd.c_str(), "r")) {
        char buf[512];
        while (std::fgets(buf, sizeof buf, p) != nullptr) r.out += buf;
        const int status = pclose(p);
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    r.leftovers = ProcessesWith("TMPDIR=" + tmp.string());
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
    // A lane through the virtual base on a root given without a launcher: fail with the code line.
    woxtest::TestRoot root;
    for (const char* name : {"WoxChk0540.so", "OcuChk053.so", "WoxChk0540US.dll"})
        root.link_binary(name, "C:\\QeltTamlo\\Client\\DataChk");
    root.link_binary("Zibmlapi.so", "C:\\QeltTamlo\\Common\\Bin");
    root.write_file("C:\\QeltTamlo\\module.ini", "[Data Check]\r\nWOX=Client\\DataChk\\WoxChk0540.dll\r\n"
                                                   "[System]\r\nMLingualAPI=Common\\Bin\\Zibmlapi.dll\r\n");
    const Result base = RunHost("--kinds 2 --root " + root.path());
    EXPECT_EQ(base.exitCode, 1);
    EXPECT_NE(base.out.find("Error : 71000118\n    Internal data check error.\n"), std::string::npos) << base.out;
    EXPECT_EQ(RunHost("--lanes 3 --no-cancel", true).exitCode, 0);
}

// The sample job through the virtual base prints the lines of the host reader, and nothing the
// run started is left; so also when the run fails at its set-up or finds no job on the server.
TEST(HostProgramTest, VirtualBaseOnADefaultRootNeedsOnlyTheJobFile) {
    const std::string sample = std::string("--job-file ") + WOX_SAMPLE_JOB + " --model WOX-M1 ";
    const Result byHost = RunHost(sample + "--kinds 1");
    const Result byBase = RunHost(sample + "--kinds 2");
    EXPECT_NE(byHost.out.find("Module Number : 1"), std::string::npos) << byHost.out;
    EXPECT_EQ(byBase.exitCode, byHost.exitCode);
    EXPECT_EQ(byBase.out, byHost.out);
    EXPECT_EQ(byBase.leftovers, 0);

    const Result noJob = RunHost("--kinds 2 --job Missing --model WOX-M1");
    EXPECT_EQ(noJob.exitCode, 1);
    EXPECT_NE(noJob.out.find("Job server processing error\n    Open error\n    Job name : Missing\n"), std::string::npos)
        << noJob.out;
    const Result noChecker = RunHost("--kinds 2 --release 0999");
    EXPECT_EQ(noChecker.exitCode, 2);
    EXPECT_EQ(noJob.leftovers + noChecker.leftovers, 0);
}

}  // namespace
