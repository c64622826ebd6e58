// The whole check road through the host program: WoxHost checks small text jobs through the
// host's job reader and prints the lines of every finding.
#include "HostRoad.h"
#include "RoadJobs.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using hostroad::Check;
using hostroad::ModuleLines;
using hostroad::Result;
using roadjobs::Job;
using roadjobs::JobParts;

TEST(HostRoad, FindingsOfTheRoadAndTheAnswer) {
    struct Case {
        const char* name;
        JobParts parts;
        std::string args;
        int exitCode;
        std::string lines;  // the module block's lines, exactly
    };
    const Case cases[] = {
        {"whole job", {}, "--model WOX-M1", 0, "OK\n"},
        {"passed-through module", {.moduleType = 11}, "--model WOX-M1", 0, "OK\n"},
        {"job in a group", {}, "--model WOX-M1 --group LINE-A", 0, "OK\n"},
        // The second lane's download compares the two lanes' programs and finds nothing.
        {"whole job on two lanes", {}, "--model WOX-M1 --lanes 2", 0,
         "Lane Number : 1\nOK\nLane Number : 2\nOK\nDual Production Check\nOK\n"},
        {"top and bottom of the whole job", {.bottomSide = true}, "--model WOX-M1 --lanes 2 --bottom 2", 0,
         "Lane Number : 1\nOK\nLane Number : 2\nOK\nDual Production Check\nOK\n"},
        {"machine configuration finding",
         {.clampTorque = 2},
         "--model WOX-M1",
         1,
         "Error : 80005441\nTop\n    \n        WOX-M1\n            Configuration\n                Process Options\n"
         "                    Clamp Torque : 2\n"
         "                    Permissible range :  0 to 1.  Normal:0, Soft:1\n"
         "                                         However for triple conveyors, it is only possible to specify 0 "
         "(Normal). \n"},
        {"shape too big for the camera", {.shapes = roadjobs::TooBigShape(), .partNumbers = roadjobs::LcrCheckedPartNumbers()}, "--model WOX-M1", 1,
         roadjobs::kTooBigLines},
        {"lighting of a pin-check vision type", {.shapes = roadjobs::PinCheckVisionShape()}, "--model WOX-M1", 1,
         roadjobs::kPinCheckVisionLines},
        {"module protrusion on both sides", {.process = roadjobs::kProtrusionBothSides}, "--model WOX-M1", 1,
         roadjobs::kProtrusionLines},
        {"no model name", {}, "--model ''", 1,
         "Error : 80002107\nMachine model name\n    Current character count : 0 characters\n"
         "    Permissible limit : 63 characters or less\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result r = Check(Job(c.parts), c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        const std::string lines = ModuleLines(r.out);
        if (c.name == std::string("no model name")) {
            EXPECT_EQ(lines.substr(0, c.lines.size()), c.lines) << r.out;
        } else {
            EXPECT_EQ(lines, c.lines) << r.out;
        }
    }
}

// A JAV module producing as a pair takes no part that dips in flux: the data check names the
// slot of each used feeder's part (the tape feeder's two AVL members, the tray's part), after the
// placement's finding that the module has no flux unit.
TEST(HostRoad, PairedProductionChecksTheFeedersParts) {
    const std::string job = Job({.paired = 1});
    const std::size_t mark = job.find("BLOCK 3 \"MARK\"");
    ASSERT_NE(mark, std::string::npos);
    EXPECT_EQ(ModuleLines(Check(job, "--model WOX-M1").out), "OK\n");
    const std::string flux = "BLOCK 3 \"FLUX\" {\nitem \"PENFCFD\" \"1\"\nitem \"SqueegeeHeight\" \"0.5\"\n}\n";
    const Result r = Check(job.substr(0, mark) + flux + job.substr(mark), "--model WOX-M1");
    EXPECT_EQ(r.exitCode, 1);
    const std::string lines = ModuleLines(r.out);
    const std::string tape = "Error : 80005730\nTop\n    Line name()\n        Model name(WOX-M1)\n"
                             "            Configuration\n                Feeder Setup\n                    Slot No : 1\n"
                             "                        Flux dispensing production cannot be performed for JAV paired "
                             "module production.\n"
                             "                        Allocate parts that use flux dispensing to modules other than JAV "
                             "paired modules.\nError : 80005730\n";
    // The dipping part has no flux unit in the module: the placement's finding comes first.
    const std::string flux0 = "Error : 80005C60\nTop\n    Coordinate\n        Placement\n"
                              "            Board : 1    Ref : R1\n                Flux Unit Count : 0\n"
                              "                Permissible range : 1.\n";
    EXPECT_EQ(lines.substr(0, flux0.size()), flux0) << r.out;
    EXPECT_EQ(lines.substr(flux0.size(), tape.size()), tape) << r.out;
    std::size_t count = 0;
    for (std::size_t at = lines.find("Error : 80005730"); at != std::string::npos; at = lines.find("Error : 8", at + 1))
        ++count;
    EXPECT_EQ(count, 3u) << r.out;
}

TEST(HostRoad, BlocksAndParameterFindingsByCode) {
    const std::string long52(52, 'J'), long12(12, 'R'), long64(64, 'G');
    struct Case {
        const char* name;
        JobParts parts;
        std::string args;
        std::string code;  // the error line
        bool goesOn;       // the module's machine configuration is still checked
    };
    const Case cases[] = {
        // The host's reader opens a missing block as an empty one: the units find their sections
        // missing.
        {"no MODEL_LIST fails the module", {.modelList = false, .clampTorque = 2}, "--model WOX-M1", "80005308", false},
        {"no BOARD goes on", {.board = false, .clampTorque = 2}, "--model WOX-M1", "8000530E", true},
        {"job name too long", {.clampTorque = 2}, "--model WOX-M1 --job " + long52, "80002102", true},
        {"revision too long", {.clampTorque = 2}, "--model WOX-M1 --revision " + long12, "80002103", true},
        {"group name too long", {.clampTorque = 2}, "--model WOX-M1 --group " + long64, "80002106", true},
        {"model name too long", {.clampTorque = 2}, "--model " + long64, "80002107", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result r = Check(Job(c.parts), c.args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.out.find("Error : " + c.code + "\n"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("Error : 80005441\n") != std::string::npos, c.goesOn) << r.out;
    }
}

// A place offset Z that takes the nozzle below the head's Z stroke is a warning for each
// placement: the check still answers OK.
TEST(HostRoad, PlaceOffsetZBelowTheStrokeIsAWarning) {
    std::string shapes = roadjobs::kPartShapes;
    const std::string offset = "item \"PENCRPLZ\" \"0.00\"";
    shapes.replace(shapes.find(offset), offset.size(), "item \"PENCRPLZ\" \"-16.96\"");
    const Result r = Check(Job({.shapes = shapes}), "--model WOX-M1");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    std::string expected;
    for (const char* ref : {"R1", "R3", "R2"})
        expected += std::string("Warning : 80005CC7\nShape Data\n    R0603\n        Shape Process\n            Process\n"
                                "                Place\n                    Offset Z : -16.960\n"
                                "Top\n    Coordinate\n        Placement\n            Board : 1    Ref : ") +
                    ref +
                    "\n                Pos Z :  0.000\n"
                    "                Placing height (When conveyed by pallet: Offset + part height + pos Z + offset Z) : "
                    "-16.510\n                Head : ZOM\n"
                    "                The placing height has exceeded the permissible range.\n"
                    "                Permissible range : -16.50 to 25.40 mm\n";
    EXPECT_EQ(ModuleLines(r.out), expected + "OK\n") << r.out;
}

// A JAV-2C module (class 7) with a panel 380 deep: the global pin at Y 190 stands in the band of
// a double conveyor. The warning says what that means, and the module still passes.
TEST(HostRoad, BackupPinInTheSingleConveyorBand) {
    std::string job = Job({.moduleType = 401, .panelY = "380.000"});
    job = hostroad::Replaced(job, "cell \"BP1\"\ncell \"0\"\ncell \"\"\ncell \"60.000\"\ncell \"60.000\"",
                            "cell \"BP1\"\ncell \"0\"\ncell \"\"\ncell \"125.000\"\ncell \"190.000\"");
    const Result r = Check(job, "--model WOX-M1");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(ModuleLines(r.out),
              "Warning : 80005C2E\nTop\n    Coordinate\n        BackupPin\n            Ref : BP1\n"
              "                YPos : 190.000\n"
              "                There is no problem if jobs are transmitted to modules that use a single conveyor.\n"
              "                When jobs are transmitted to double conveyor modules,\n"
              "                Move Y Position -8.500 mm\nOK\n");
}

}  // namespace

// The lines of the placement items at their edges: the road job's first placement ("R1" on board
// 1) with one item changed; the placement lines of a bottom lane name its side.
const std::string kPlacementLines = "    Coordinate\n        Placement\n";
const std::string kRotationLines = kPlacementLines +
                                   "            Board : 1    Ref : R1\n                Rotation : 360\n"
                                   "                Permissible range : 0.00 to 359.99 deg\n";

std::string WithFirstPlacement(const std::string& from, const std::string& to) {
    std::string t = roadjobs::kCoordinate;
    return t.replace(t.find(from), from.size(), to);
}

TEST(HostRoad, PlacementItemLines) {
    struct Case {
        const char* name;
        std::string from, to;  // the first cell of the road job's placements that changes
        std::string lines;
    };
    const Case cases[] = {
        {"rotation 360", "cell \"0.00\"", "cell \"360\"", "Error : 80005C0E\nTop\n" + kRotationLines},
        {"rotation 359.99", "cell \"0.00\"", "cell \"359.99\"", "OK\n"},
        // The item passes; the position lies off the panel.
        {"position X within -2000 when rounded", "cell \"20.000\"", "cell \"-2000.000005\"",
         "Error : 80005C57\nTop\n    Coordinate\n        Placement\n            Board : 1    Ref : R1\n"
         "                Sequence ID (internal data) : 1\n"
         "                The placing sequence is not within the panel.\n"
         "                Set the placing sequence within the panel\n"
         "                Part coordinateX :-1990.000    Minimum :0.000   Maximum :250.000\n"
         "                Part coordinateY :25.000    Minimum :0.000   Maximum :180.000    (Panel origin in lower left "
         "corner)\n"},
        {"board 7501", "cell \"1\"\ncell \"R-10K-0603\"", "cell \"7501\"\ncell \"R-10K-0603\"",
         "Error : 80005C11\nTop\n" + kPlacementLines +
             "            Board : 7501\n"
             "            Permissible range : WOX,WOX2:0 to 2000. WOX3:0 to 6000. Kes:0 to 4000\n"},
        {"reference of 30 characters", "cell \"R1\"", "cell \"" + std::string(30, 'R') + "\"",
         "Error : 80005C0A\nTop\n" + kPlacementLines + "            Board : 1\n                Ref    : " +
             std::string(30, 'R') + "\n                Permissible range : 1 to 29 characters\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result r = Check(Job({.coordinate = WithFirstPlacement(c.from, c.to)}), "--model WOX-M1");
        EXPECT_EQ(ModuleLines(r.out), c.lines) << r.out;
    }
    // Both sides hold the placements: the bottom lane's finding is of the bottom side.
    const Result r = Check(Job({.bottomSide = true, .coordinate = WithFirstPlacement("cell \"0.00\"", "cell \"360\"")}),
                           "--model WOX-M1 --lanes 2 --bottom 2");
    EXPECT_EQ(ModuleLines(r.out), "Lane Number : 1\nError : 80005C0E\nTop\n" + kRotationLines +
                                      "Lane Number : 2\nError : 80005C0E\nBottom\n" + kRotationLines +
                                      "Dual Production Check\nOK\n")
        << r.out;
}
