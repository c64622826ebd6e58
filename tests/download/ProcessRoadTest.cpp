// The module's process options through the host program, in both job-access modes (the host's job
// reader and the virtual base): the conveyance-deceleration warnings and the reference marks of a
// fixed placing pitch.
#include "HostRoadKinds.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using hostroad::CheckBothKinds;
using hostroad::Replaced;

std::string Decel(const char* module) {
    return std::string("item \"DecelerateModuleNo\" \"") + module + "\"\nitem \"PnlConveyanceSpdAfter\" \"0\"\n";
}

// The conveyance-deceleration warnings leave the answer as it was: a deceleration module beyond the
// line's modules, and on the deceleration module a speed after deceleration above the conveyance
// speed (the road's "ULow").
TEST(ProcessRoad, ConveyanceDecelerationWarnings) {
    const std::string heading = "Top\n    \n        WOX-M1\n            Configuration\n                Process Options\n";
    const std::string disables =
        "                    Disables the speed after deceleration and uses the standard panel conveyance speed.\n";
    CheckBothKinds({
        {"DecelBeyond", {.process = Decel("5")}, 0,
         "Warning : 80005464\n" + heading +
             "                    The module number for deceleration exceeds the module configuration number.\n" +
             disables + "OK\n"},
        {"DecelFaster", {.process = Decel("1")}, 0,
         "Warning : 80005465\n" + heading + "                    Conveyance Speed :       ULow\n" +
             "                    Speed After Decelerate : High\n" +
             "                    It is not possible to raise the speed after deceleration above the standard panel "
             "conveyance speed.\n" +
             disables + "OK\n"},
    });
}

// With the placing pitch fixed, every placement references exactly two fiducial marks.
TEST(ProcessRoad, FixedPlacingPitchNeedsTwoReferenceMarks) {
    const std::string fixed = "item \"FixPlacementPitch\" \"1\"\n";
    const std::string r3 = "cell \"R3\"\ncell \"FID1\"\ncell \"FID2\"";
    const std::string oneMark = Replaced(roadjobs::kCoordinate, r3, "cell \"R3\"\ncell \"FID1\"\ncell \"\"");
    CheckBothKinds({
        {"PitchTwoMarks", {.process = fixed}, 0, "OK\n"},
        {"PitchOneMark", {.process = fixed, .coordinate = oneMark}, 1,
         "Error : 8000216B\nTop\n    Coordinate\n        Placement\n            Board : 1    Ref : R3\n"
         "            When the placing pitch is fixed, only two fiducial marks for reference are enabled for "
         "placing sequences.\n"},
        {"FreePitchOneMark", {.coordinate = oneMark}, 0, "OK\n"},
    });
}

}  // namespace
