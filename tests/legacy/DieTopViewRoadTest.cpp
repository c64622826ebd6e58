// The die top view of a wafer part through the host program, in both job-access modes: in the
// build for release 0510 the vision step's die findings come first, then those of the data check's
// wafer checks; with the vision-data checks switched off only the latter stay. The older builds
// check the die by its vision type.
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
            EXPECT_EQ(r.exitCode, 1) << r.out;
            EXPECT_EQ(hostroad::ModuleLines(r.out), c.lines) << r.out;
        }
    }
}

// A wafer part without wafer map whose die gives its vision type both in the top-view section
// and in the die section (the builds without the top-view checks read the latter).
diejob::Die TypedDie(const char* type, std::string more = "", const std::string& dieItems = "") {
    diejob::Die d;
    d.useWaferMap = "0";
    d.topView = std::string("item \"TvrVisionType2\" \"") + type + "\"\n";
    d.dieItems = std::string("item \"VisionType\" \"") + type + "\"\n" + dieItems;
    d.moreBlocks = std::move(more);
    return d;
}

// The builds for 0130 to 0370 (and 0380_US) check a die as a part shape of their release, by its
// vision type, worded by their own vision library; the newer builds run their four die checks.
TEST(DieTopViewRoad, TheOlderBuildsCheckADieByItsVisionType) {
    const std::string arcRadius0 =
        "BLOCK 3 \"VDE\" {\nitem \"OddFormData\" \"LEVEL1,ARCEL+\\x0APOLARITY,IDENTIFER,CENTERX,CENTERY,ARCRADIUS\\x0A"
        "1,7,0.5,0.5,0\\x0A\"\n}\n";
    const std::string shape = "Shape Data\n    SH1\n";
    const auto tolerance = [&](char axis) {
        return "Warning : 8000DA0" + std::string(axis == 'X' ? "9" : "A") + "\n" + shape +
               "        Shape Process\n            Body\n              Part Pattern Tolerance " + axis +
               " : 0.00\n                Permitted range : 0.01 to 100.00 mm\n";
    };
    const auto dieType = [&](const char* type) {
        return "Error : 8000DA6D\n" + shape +
               "        Shape Process\n            Top View Recognition\n                Sub Vision System\n"
               "                  Vision Type : " + type + "\n";
    };
    struct Case {
        const char* release;
        diejob::Die die;
        std::string lines;
    };
    const Case cases[] = {
        {"0300_US", TypedDie("170"),
         "Error : 8000DA03\n" + shape +
             "        Shape Information\n            Lead\n              Element Information\n"
             "                Number of elements : 0\n                  Permitted range : 1 to 1024\n"},
        {"0360_US", TypedDie("18"),
         "Error : 8000DA41\n" + shape +
             "        Visual Data Editor\n            VisionType 18\n              Number of seek lines : 0\n"
             "                  Permitted range : 1 or greater\n"},
        // The model check: no lead groups to check, the model size tolerances, the arc model.
        {"0136", TypedDie("240", arcRadius0),
         tolerance('X') + tolerance('Y') + "Error : 8000DA32\n" + shape +
             "        Visual Data Editor\n            Arc Radical Properties\n              Size Radius : 0.000\n"
             "                Permitted range : 0.001 to 300.000mm\n"},
        // Worded by the release's own vision library: the range line of 0x12 up to 049.
        {"0300_US", TypedDie("60", "", "item \"TopViewLightingColor\" \"2000\"\n"),
         "Error : 8000DA12\n" + shape +
             "        Visual Data Editor\n              Lighting Pattern : 2000\n                Permitted range : 1 to 15\n"},
        {"0510", TypedDie("170"), dieType("170")},
        {"0510", TypedDie("240", arcRadius0), dieType("240")},
    };
    for (const Case& c : cases) {
        woxtest::TestRoot root;
        basejob::InstallChecker(root, c.release);
        root.write_file("C:\\QeltTamlo\\Client\\Ini\\WoxDataCheck.ini", "[TraceMode]\n");
        root.write_file("C:\\Jobs\\Die.txt", diejob::Job(c.die));
        basejob::JobServer server(root, root.host("C:\\Jobs"));
        ASSERT_TRUE(server.Running());
        const std::string host = woxtest::TestRoot::bin_dir() + "/WoxHost --root " + root.path() + " --release " +
                                 c.release + " --model WOX-M1 --job Die";
        for (int kind : {1, 2}) {
            SCOPED_TRACE(std::string(c.release) + ", kind " + std::to_string(kind));
            const hostroad::Result r =
                hostroad::Run(host + (kind == 1 ? " --job-file " + root.host("C:\\Jobs\\Die.txt") : " --kinds 2"));
            EXPECT_EQ(r.exitCode, 1) << r.out;
            EXPECT_EQ(hostroad::ModuleLines(r.out), c.lines) << r.out;
        }
    }
}

}  // namespace
