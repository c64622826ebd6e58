// The die top view of a wafer part through the host program and the build for release 0510, in
// both job-access modes: the vision step's die findings come first, then those of the data check's
// wafer checks; with the vision-data checks switched off only the latter stay.
#include "CheckerHost.h"
#include "DieJob.h"
#include "HostRoad.h"
#include "JobServer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kDieVisionLines =
    "Error : 8000DA6E\nShape Data\n    SH1\n        Shape Process\n            Top View Recognition\n"
    "                Sub Vision System\n                  Shutter Speed : 1001\n    Permitted range : 1 to 1000ms\n"
    "Error : 8000DA6F\nShape Data\n    SH1\n        Shape Process\n            Top View Recognition\n"
    "                Sub Vision System\n                    Surface Pattern Info\n"
    "                        Number of seek lines : 0\n    Permitted range : 1 or greater\n";
// 0x5814 has no message: its code line alone.
const std::string kWaferCheckLines =
    "Error : 80005811\nPart Data\n    Part Number Name : P1\n    Part Shape Name : SH1\n        Shape Process\n"
    "            Die\n                Vision Process Pattern : Custom\n    Part Package Name : PKG1\n"
    "        Package Process\n            Use Waffer Map : No\n"
    "            Make sure the \"Vision Process Patern\" mode is not set to \"Custom\", or select\n"
    "            \"Yes\" for Use Waffer Map.\n"
    "Error : 80005814\n"
    "Error : 80005813\nShape Data\n    Part Shape Name : SH1\n        Shape Information\n            Body\n"
    "                Height :  1.01mm\n"
    "                Supply mode is set to \"Use Shuttle\", but the die thickness that is not\n"
    "                supported was assigned.\n                [Permitted Range]\n"
    "                When \"Do Flip\" is \"Yes\", the die thickness should be below 1 mm.\n";

TEST(DieTopViewRoad, FindingsOfTheVisionStepThenOfTheWaferChecks) {
    struct Case {
        const char* name;
        const char* controlFile;
        std::string lines;
    };
    const Case cases[] = {
        {"vision-data checks on", "[TraceMode]\n", kDieVisionLines + kWaferCheckLines},
        {"vision-data checks off", "[VADataCheck]\nIgnoreVADataCheck=Yes\n", kWaferCheckLines},
    };
    for (const Case& c : cases) {
        woxtest::TestRoot root;
        basejob::InstallChecker(root, "0510");
        root.write_file("C:\\QeltTamlo\\Client\\Ini\\WoxDataCheck.ini", c.controlFile);
        root.write_file("C:\\Jobs\\Die.txt", diejob::Job(diejob::kDoneWhen));
        basejob::JobServer server(root, root.host("C:\\Jobs"));
        ASSERT_TRUE(server.Running());
        const std::string host = woxtest::TestRoot::bin_dir() + "/WoxHost --root " + root.path() +
                                 " --release 0510 --model WOX-M1 --job Die";
        for (int kind : {1, 2}) {
            SCOPED_TRACE(std::string(c.name) + ", kind " + std::to_string(kind));
            const hostroad::Result r =
                hostroad::Run(host + (kind == 1 ? " --job-file " + root.host("C:\\Jobs\\Die.txt") : " --kinds 2"));
            EXPECT_EQ(r.exitCode, 1) << r.out;
            EXPECT_EQ(hostroad::ModuleLines(r.out), c.lines) << r.out;
        }
    }
}

}  // namespace
