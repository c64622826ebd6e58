// The vision conversion and checks of older builds beside the newest build's, through the host
// program in both job-access modes: release 0200's one lighting and shutter pair that the
// converted row sets over the job's, traced, the groups of vision types it lacks and its
// lighting-option check; the vision-type table that the build for 0028 reads itself.
#include "CheckerHost.h"
#include "HostRoad.h"
#include "JobServer.h"
#include "RoadJobs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

// The road job whose shape R0603 has the vision type and the further sections given.
std::string Job(const std::string& type, const std::string& sections = "") {
    std::string shapes = roadjobs::kPartShapes;
    const std::string vt = "\"PTPVICVT\" \"60\"", mark = "BLOCK 3 \"MARK\" {\nitem \"MarkInfo\"";
    shapes.replace(shapes.find(vt), vt.size(), "\"PTPVICVT\" \"" + type + "\"");
    shapes.insert(shapes.find(mark), sections);
    return roadjobs::Job({.shapes = shapes});
}

struct Outcome {
    std::string lines, trace;
};

// A check on a root with the table of samples/Vision.ini in the install folder, or without it.
Outcome Check(const std::string& release, const std::string& job, int kind, bool withTable = true) {
    woxtest::TestRoot root;
    basejob::InstallChecker(root, release);
    std::ifstream table(WOX_VISION_INI, std::ios::binary);
    if (withTable)
        root.write_file("C:\\QeltTamlo\\Client\\Ini\\Vision.ini",
                        std::string(std::istreambuf_iterator<char>(table), {}));
    root.write_file("C:\\QeltTamlo\\Client\\Ini\\WoxDataCheck.ini", "[TraceMode]\r\nGetTrace=Yes\r\n");
    root.write_file("C:\\Jobs\\Shape.txt", job);
    basejob::JobServer server(root, root.host("C:\\Jobs"));
    EXPECT_TRUE(server.Running());
    const std::string host = woxtest::TestRoot::bin_dir() + "/WoxHost --root " + root.path() + " --release " +
                             release + " --model WOX-M1 --job Shape";
    const hostroad::Result r =
        hostroad::Run(host + (kind == 1 ? " --job-file " + root.host("C:\\Jobs\\Shape.txt") : " --kinds 2"));
    const char* trace = "C:\\QeltTamlo\\Client\\Data\\DataChkLog\\WoxChkTrace00.log";
    return {hostroad::ModuleLines(r.out), root.exists(trace) ? root.read_file(trace) : ""};
}

// The groups release 0200 lacks and its lighting-option check (the lines of either build).
TEST(OlderVisionRoad, VisionChecksOfRelease0200AndOfTheNewest) {
    const std::string noBumps =
        "Error : 8000DA3E\nShape Data\n    R0603\n        Shape Information\n            Lead\n"
        "              Element Information\n                Number of bump radicals/Result : 0\n";
    const std::string bridge =
        "Error : 8000DA90\nShape Data\n     R0603\n          Visual Data Editor\n               Bridge Inspection: 1.000\n"
        "Message: The setting to specify whether or not to perform bridge inspection is outside the specifications.\n";
    const std::string polarity =
        "Error : 800054B8\nPart Number : R-10K-0603\n    Shape Data : R0603\n        Shape Process\n"
        "            Pin Check\n                Pin Check Mode : Polarity\nTop\n    Line Name()\n"
        "        Model Name(WOX-M1)\n            Configuration\n                Modules\n"
        "                    Module Type : JAV\n"
        "                    The part direction cannot be checked using [Pin Check Mode] = \"Polarity\" on this module.\n";
    const std::string pinShape = "Shape Data\n    R0603\n        Shape Process\n            Pin Check\n";
    const std::string pinOption8 =
        "BLOCK 3 \"PINCHECK\" {\nitem \"PTPVIFPC\" \"8\"\nitem \"PTPVIFPL\" \"100\"\nitem \"PTPFPX1\" \"-0.3\"\n"
        "item \"PTPFPY1\" \"0.3\"\nitem \"PTPFPX2\" \"0.3\"\nitem \"PTPFPY2\" \"-0.3\"\n"
        "item \"PTPFPALGforBtmMark\" \"4\"\n}\n";
    struct Case {
        const char* name;
        std::string job;
        std::string lines0200, lines0540;
    };
    const Case cases[] = {
        {"type 142 with the bridge check: no solder-inspection check in 0200",
         Job("142", "BLOCK 3 \"SOLDERPASTE\" {\nitem \"BridgeCheck\" \"1\"\n}\n"), noBumps, noBumps + bridge},
        {"type 211 without elements: no group in 0200", Job("211"), "OK\n", noBumps},
        // 0200 takes option 8 for type 252 alone; the newest build finds the window over the centre.
        {"lighting option 8 on type 60", Job("60", pinOption8),
         "Error : 8000DA43\n" + pinShape +
             "              Pin Check Mode : 8\nMessage\xEF\xBC\x9AThe pin check mode settings are outside the "
             "specification range.\n" + polarity,
         "Error : 8000DA4E\n" + pinShape +
             "Message\xEF\xBC\x9A" "A coordinate value specified for a part polarity detection mark is invalid.\n" + polarity},
    };
    for (const Case& c : cases) {
        for (const auto& [release, lines] : {std::pair{"0200", c.lines0200}, std::pair{"0540", c.lines0540}}) {
            for (int kind : {1, 2}) {
                SCOPED_TRACE(std::string(c.name) + ", " + release + ", kind " + std::to_string(kind));
                EXPECT_EQ(Check(release, c.job, kind).lines, lines);
            }
        }
    }
}

// The table's row of vision type 60 (lighting 15, 40000 us) sets the pair over the job's lighting
// 3 and shutter speed 25 ms in release 0200, traced with the new vision type (the newest build
// keeps the job's values over the row's and traces no such line).
TEST(OlderVisionRoad, TheConvertedRowOverTheJobsPairIn0200) {
    for (int kind : {1, 2}) {
        SCOPED_TRACE(kind);
        const Outcome old = Check("0200", Job("60"), kind), newest = Check("0540", Job("60"), kind);
        EXPECT_EQ(old.lines, "OK\n");
        EXPECT_EQ(newest.lines, "OK\n");
        EXPECT_NE(old.trace.find("New VisionType: 60, Lighting: 15, ShutterSp: 40000"), std::string::npos) << old.trace;
        EXPECT_EQ(newest.trace.find("New VisionType"), std::string::npos);
    }
}

// The build for 0028 reads Vision.ini itself: without the file (0x10040090) its conversion is off
// and vision type 10 stays unknown; the build for 0043, of the same vision library, converts it by
// the library's embedded table.
TEST(OlderVisionRoad, TheBuildFor0028ReadsVisionIniItself) {
    const std::string unknown10 = "Error : 8000DA01\nShape Data\n    R0603\n        Shape Process\n            Vision\n"
                                  "              Vision Type : 10\n";
    struct Case {
        const char* release;
        bool withTable;
        std::string lines;
    };
    const Case cases[] = {
        {"0028", true, "OK\n"},
        {"0028", false, unknown10},
        {"0043", false, "OK\n"},
    };
    for (const Case& c : cases) {
        for (int kind : {1, 2}) {
            SCOPED_TRACE(std::string(c.release) + (c.withTable ? " with" : " without") + " Vision.ini, kind " +
                         std::to_string(kind));
            EXPECT_EQ(Check(c.release, Job("10"), kind, c.withTable).lines, c.lines);
        }
    }
}

}  // namespace
