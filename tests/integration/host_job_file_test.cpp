// WoxHost on job files: a text job and its image are read by the host's job reader, an unusable
// job file is a set-up error.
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
    // Stays -1 when the command could not be started or did not exit normally.
    int exitCode;
    std::string out;
};

const std::filesystem::path& TempDir() {
    // Created once, on first use; the process id in the name keeps test processes running at the
    // same time apart.
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("woxhost-jobfile-" + std::to_string(getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

// Runs WoxHost with a default root of its own below the test's temporary folder.
Result RunHost(const std::string& args) {
    // args go into the shell line as they stand, so paths in them must need no quoting. Error
    // output is discarded, so out holds standard output alone.
    const std::string cmd = "env -u WOX_ROOT -u WINDIR TMPDIR=" + TempDir().string() + " " +
                            woxtest::TestRoot::bin_dir() + "/WoxHost " + args + " 2>/dev/null";
    Result r{-1, ""};
    if (std::FILE* p = popen(cmd.c_str(), "r")) {
        char buf[512];
        while (std::fgets(buf, sizeof buf, p) != nullptr) r.out += buf;
        const int status = pclose(p);
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return r;
}

class HostJobFileTest : public ::testing::Test {
protected:
    // Runs once after the last test of the suite. TempDir() makes the folder only on its first
    // call, so removing it after each test would leave later ones without it.
    static void TearDownTestSuite() { std::filesystem::remove_all(TempDir()); }
};

TEST_F(HostJobFileTest, TextJobAndItsImageAreChecked) {
    // Both forms of the sample job give the sample's one finding, a clamp torque out of range.
    const std::string frame = "Job name   : SampleJob\nRevision : 1\nTop or Bottom       : TOP\n";
    const std::string module = "Module Number : 1\n" + std::string(36, '-') +
                               "\nError : 80005441\nTop\n    \n        WOX-M1\n            Configuration\n"
                               "                Process Options\n                    Clamp Torque : 2\n"
                               "                    Permissible range :  0 to 1.  Normal:0, Soft:1\n"
                               "                                         However for triple conveyors, it is only "
                               "possible to specify 0 (Normal). \n";
    for (const std::string& file : {std::string(WOX_SAMPLE_JOB), woxtest::TestRoot::bin_dir() + "/SampleJob.nc"}) {
        // Exit code 1 stands for a check that ran and found something, unlike the 2 of a set-up
        // error.
        const Result r = RunHost("--job-file " + file + " --model WOX-M1");
        EXPECT_EQ(r.exitCode, 1) << file;
        EXPECT_NE(r.out.find(frame), std::string::npos) << r.out;
        const std::size_t at = r.out.find("Module Number : 1\n");
        // Must stop here on a miss, because substr throws when given npos.
        ASSERT_NE(at, std::string::npos) << r.out;
        // Compares from the module line to the end of the output, so a second finding or any
        // trailing line fails the test.
        EXPECT_EQ(r.out.substr(at), module) << file;
    }
}

TEST_F(HostJobFileTest, UnusableJobFileIsASetUpError) {
    const std::filesystem::path badText = TempDir() / "bad.txt";
    const std::filesystem::path badImage = TempDir() / "bad.nc";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // host reads it.
    std::ofstream(badText) << "NC\nitem \"unterminated\n";
    std::ofstream(badImage, std::ios::binary) << "NC\x60\x03\xFF\xFF";
    // missing.nc is never written; the other two exist but cannot be read as a job.
    for (const std::string& file : {(TempDir() / "missing.nc").string(), badText.string(), badImage.string()}) {
        const Result r = RunHost("--model WOX-M1 --job-file " + file);
        EXPECT_EQ(r.exitCode, 2) << file;
        EXPECT_EQ(r.out, "") << file;
    }
    // The option without its value counts as a set-up error too.
    EXPECT_EQ(RunHost("--model WOX-M1 --job-file").exitCode, 2);
}

TEST_F(HostJobFileTest, HelpNamesTheJobFile) {
    const Result help = RunHost("--help");
    EXPECT_EQ(help.exitCode, 0);
    // Matches the spacing of the help line as well, so realigning the help text means changing
    // this string.
    EXPECT_NE(help.out.find("  --job-file FILE     the job that the host's job reader answers from"), std::string::npos);
}

}  // namespace
