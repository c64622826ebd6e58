#pragma once
// Checks text jobs through the host program in both job-access modes: lane kind 1 reads the job
// file through the host's job reader, lane kind 2 has the virtual base fetch it from the stand-in
// job server.
#include "CheckerHost.h"
#include "HostRoad.h"
#include "JobServer.h"
#include "RoadJobs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hostroad {

struct KindCase {
    const char* job;  // the job's name on the job server
    roadjobs::JobParts parts;
    int exitCode;
    std::string lines;  // the module block's lines, exactly
};

// Each case's job checked by both lane kinds.
inline void CheckBothKinds(const std::vector<KindCase>& cases) {
    woxtest::TestRoot root;
    basejob::InstallChecker(root);
    for (const KindCase& c : cases) root.write_file(std::string("C:\\Jobs\\") + c.job + ".txt", roadjobs::Job(c.parts));
    basejob::JobServer server(root, root.host("C:\\Jobs"));
    ASSERT_TRUE(server.Running());
    const std::string host = woxtest::TestRoot::bin_dir() + "/WoxHost --root " + root.path() + " --model WOX-M1";
    for (const KindCase& c : cases) {
        for (const int kind : {1, 2}) {
            SCOPED_TRACE(std::string(c.job) + ", lane kind " + std::to_string(kind));
            const std::string file = root.host(std::string("C:\\Jobs\\") + c.job + ".txt");
            const Result r = Run(host + (kind == 1 ? " --job-file " + file : std::string(" --kinds 2 --job ") + c.job));
            EXPECT_EQ(r.exitCode, c.exitCode) << r.out;
            EXPECT_EQ(ModuleLines(r.out), c.lines) << r.out;
        }
    }
}

}  // namespace hostroad
