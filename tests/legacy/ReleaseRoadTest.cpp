// Each release library checks the sample job and the road's jobs with the lines of the newest
// build, through the host's reader (kind 1) and through the virtual base (kind 2); the builds
// that read the job block by block ask the job server for blocks, the newest reads the image.
// The job-access calls of a check through the virtual base time themselves in the trace file, in
// the layout of the build. One test entry per release, named by the environment variable
// WOX_TEST_RELEASE (default 0540).
#include "CheckerHost.h"
#include "HostRoad.h"
#include "JobServer.h"
#include "RoadJobs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string g_release = std::getenv("WOX_TEST_RELEASE") ? std::getenv("WOX_TEST_RELEASE") : "0540";

const std::string kClampTorqueLines =
    "Error : 80005441\nTop\n    \n        WOX-M1\n            Configuration\n                Process Options\n"
    "                    Clamp Torque : 2\n                    Permissible range :  0 to 1.  Normal:0, Soft:1\n"
    "                                         However for triple conveyors, it is only possible to specify 0 "
    "(Normal). \n";

// The request kinds the job server received (first byte of each job frame's data).
std::set<std::string> RequestKinds(const basejob::JobServer& server) {
    std::set<std::string> kinds;
    for (const std::string& f : server.Frames("job"))
        if (f.size() >= 2) kinds.insert(f.substr(0, 2));
    return kinds;
}

TEST(ReleaseRoad, TheNewestLinesInBothModes) {
    const bool blocks = g_release != "0540";
    struct Case {
        const char* job;
        std::string text;
        int exitCode;
        std::string lines;
    };
    const Case cases[] = {
        {"Sample", basejob::SampleJobText(), 1, kClampTorqueLines},
        {"Whole", roadjobs::Job({}), 0, "OK\n"},
        {"ClampTorque", roadjobs::Job({.clampTorque = 2}), 1, kClampTorqueLines},
    };
    woxtest::TestRoot root;
    basejob::InstallChecker(root, g_release);
    for (const Case& c : cases) root.write_file(std::string("C:\\Jobs\\") + c.job + ".txt", c.text);
    basejob::JobServer server(root, root.host("C:\\Jobs"));
    ASSERT_TRUE(server.Running());
    const std::string host = woxtest::TestRoot::bin_dir() + "/WoxHost --root " + root.path() + " --release " +
                             g_release + " --model WOX-M1 --job ";
    for (const Case& c : cases) {
        for (int kind : {1, 2}) {
            SCOPED_TRACE(std::string(c.job) + " kind " + std::to_string(kind));
            const std::string file = root.host(std::string("C:\\Jobs\\") + c.job + ".txt");
            const hostroad::Result r = hostroad::Run(host + c.job + (kind == 1 ? " --job-file " + file : " --kinds 2"));
            EXPECT_NE(r.out.find("Data Checker Version : " + std::string(g_release == "0001" ? "0004" : g_release.substr(0, 4))),
                      std::string::npos) << r.out;
            EXPECT_EQ(r.exitCode, c.exitCode) << r.out;
            EXPECT_EQ(hostroad::ModuleLines(r.out), c.lines) << r.out;
        }
    }
    // Block reads (0x2A) up to release 0521; the newest build reads the whole image (33).
    const std::set<std::string> kinds = RequestKinds(server);
    std::string seen;
    for (const std::string& k : kinds) seen += k + " ";
    EXPECT_EQ(kinds.count("2A"), blocks ? 1u : 0u) << seen;
    EXPECT_EQ(kinds.count("21"), blocks ? 0u : 1u) << seen;
}

// The texts of a trace file's lines, without their time stamps.
std::vector<std::string> TraceTexts(const std::string& file) {
    static const std::regex stamp(R"(^\d\d:\d\d:\d\d\.\d{3} \([0-9A-F]{5,}\)  )");
    std::vector<std::string> texts;
    std::istringstream in(file);
    for (std::string line; std::getline(in, line);) texts.push_back(std::regex_replace(line, stamp, ""));
    return texts;
}

bool AnyMatches(const std::vector<std::string>& texts, const char* pattern) {
    const std::regex re(pattern);
    for (const std::string& t : texts)
        if (std::regex_match(t, re)) return true;
    return false;
}

TEST(ReleaseRoad, JobAccessCallsAreTimedInTheTraceFile) {
    // The builds for release 0200 and 0300 to 0521 write the microseconds of a stop alone, and
    // only for the close, block-read, section-close and record-move calls; the others write the
    // start and the end of a timed call.
    const bool valueLayout = g_release == "0200" || (g_release >= "0300" && g_release <= "0521");
    woxtest::TestRoot root;
    basejob::InstallChecker(root, g_release);
    root.write_file("C:\\QeltTamlo\\Client\\Ini\\WoxDataCheck.ini", "[TraceMode]\r\nGetTrace=Yes\r\n");
    root.write_file("C:\\Jobs\\Whole.txt", roadjobs::Job({}));
    basejob::JobServer server(root, root.host("C:\\Jobs"));
    ASSERT_TRUE(server.Running());
    const std::string host = woxtest::TestRoot::bin_dir() + "/WoxHost --root " + root.path() + " --release " +
                             g_release + " --model WOX-M1 --job Whole";
    for (int kind : {1, 2}) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        const hostroad::Result r =
            hostroad::Run(host + (kind == 1 ? " --job-file " + root.host("C:\\Jobs\\Whole.txt") : " --kinds 2"));
        ASSERT_EQ(r.exitCode, 0) << r.out;
        const std::vector<std::string> texts =
            TraceTexts(root.read_file("C:\\QeltTamlo\\Client\\Data\\DataChkLog\\WoxChkTrace00.log"));
        ASSERT_FALSE(texts.empty());
        // The host's reader (kind 1) answers the job access itself: no call is timed.
        const bool timed = kind == 2;
        EXPECT_EQ(AnyMatches(texts, R"(ZibJobOpen start)"), timed && !valueLayout);
        EXPECT_EQ(AnyMatches(texts, R"(ZibJobReadBlock end :\d+)"), timed && !valueLayout);
        EXPECT_EQ(AnyMatches(texts, R"(\d+  ZibJobReadBlock)"), timed && valueLayout);
        EXPECT_EQ(AnyMatches(texts, R"(\d+  ZibJobClose)"), timed && valueLayout);
        EXPECT_FALSE(AnyMatches(texts, R"(\d+  ZibJobOpen|.*ZibJobLocalGetItemValue( start| end :\d+)?)"));
    }
}

}  // namespace
