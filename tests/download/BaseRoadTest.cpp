// The road's text jobs checked through the virtual base (lane kind 2): WoxHost on an installed
// root starts the base, which downloads each job from the stand-in job server and serves its
// image to the checker's virtual module.
#include "CheckerHost.h"
#include "JobServer.h"
#include "RoadJobs.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using roadjobs::Job;
using roadjobs::JobParts;

struct Result {
    int exitCode;
    std::string out;
};

// Checks the job of that name through the virtual base of the root, with the arguments.
Result CheckThroughBase(const woxtest::TestRoot& root, const std::string& job, const std::string& args) {
    const std::string cmd = woxtest::TestRoot::bin_dir() + "/WoxHost --root " + root.path() + " --kinds 2 --job " +
                            job + " " + args + " 2>/dev/null";
    Result r{-1, ""};
    if (std::FILE* p = popen(cmd.c_str(), "r")) {
        char buf[512];
        while (std::fgets(buf, sizeof buf, p) != nullptr) r.out += buf;
        const int status = pclose(p);
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return r;
}

// The lines of the module block: what follows "Module Number : 1" and its dashes.
std::string ModuleLines(const std::string& out) {
    const std::string mark = "Module Number : 1\n" + std::string(36, '-') + "\n";
    const std::size_t at = out.find(mark);
    return at == std::string::npos ? "" : out.substr(at + mark.size());
}

const std::string kClampTorqueLines =
    "Error : 80005441\nTop\n    \n        WOX-M1\n            Configuration\n                Process Options\n"
    "                    Clamp Torque : 2\n                    Permissible range :  0 to 1.  Normal:0, Soft:1\n"
    "                                         However for triple conveyors, it is only possible to specify 0 "
    "(Normal). \n";

TEST(BaseRoad, FindingsOfTheRoadThroughTheVirtualBase) {
    struct Case {
        const char* job;
        JobParts parts;
        int exitCode;
        std::string lines;  // the module block's lines, exactly
    };
    // In the job image a missing block is missing (the host's reader opens it as an empty one).
    const Case cases[] = {
        {"Whole", {}, 0, "OK\n"},
        {"PassedThrough", {.moduleType = 11}, 0, "OK\n"},
        {"ClampTorque", {.clampTorque = 2}, 1, kClampTorqueLines},
        {"TooBig", {.shapes = roadjobs::TooBigShape(), .partNumbers = roadjobs::LcrCheckedPartNumbers()}, 1, roadjobs::kTooBigLines},
        {"Protrusion", {.process = roadjobs::kProtrusionBothSides}, 1, roadjobs::kProtrusionLines},
        {"NoModelList", {.modelList = false, .clampTorque = 2}, 1, "Error : 80002148\nUnable to specify machine type.\n"},
        {"NoBoard", {.board = false, .clampTorque = 2}, 1, "Error : 8000212E\nJob structure error\n    No Board data section exists.\n" + kClampTorqueLines},
    };
    woxtest::TestRoot root;
    basejob::InstallChecker(root);
    for (const Case& c : cases) root.write_file(std::string("C:\\Jobs\\") + c.job + ".txt", Job(c.parts));
    basejob::JobServer server(root, root.host("C:\\Jobs"));
    ASSERT_TRUE(server.Running());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.job);
        const Result r = CheckThroughBase(root, c.job, "--model WOX-M1");
        EXPECT_EQ(r.exitCode, c.exitCode) << r.out;
        EXPECT_EQ(ModuleLines(r.out), c.lines) << r.out;
    }
    // The whole job on two lanes: the second lane's download compares the lanes and finds nothing.
    const Result two = CheckThroughBase(root, "Whole", "--model WOX-M1 --lanes 2 --kinds 2,2");
    EXPECT_EQ(two.exitCode, 0) << two.out;
    EXPECT_EQ(ModuleLines(two.out), "Lane Number : 1\nOK\nLane Number : 2\nOK\nDual Production Check\nOK\n")
        << two.out;
}

}  // namespace
