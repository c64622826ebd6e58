// The codes that only older builds report, and the older wordings of 0x543A, through the switches
// of real release profiles: the exact lines of each build that has the entry, and the code line
// alone in a build that has none.
#include <gtest/gtest.h>

#include <bitset>
#include <string>
#include <vector>

#include "FakeHost.h"
#include "legacy/Release/ReleaseProfile.h"

namespace {

// Checks what a given build prints by turning its release name into a set of switches and
// reporting a code through them. The name is parsed to an id, the id becomes a profile, and the
// profile's switches are copied into a bitset that the fake host takes before the code is
// reported. The table pairs releases with codes so that a code can be seen with its lines, with
// another wording, or as the code line alone. Longer pieces of text are constants that the rows
// join with their own lines.
std::bitset<128> SwitchesOf(const char* release) {
    wox::ReleaseId id;
    // A name that does not parse is reported here, but the function goes on, since the ASSERT
    // macros work only in functions that return void. A text mismatch in the same row may then be
    // no more than a result of this failure.
    EXPECT_TRUE(wox::ParseRelease(release, id)) << release;
    const wox::ReleaseProfile p = wox::MakeProfile(id);
    // Starts with all bits clear, so the loop has to act only on switches that are on.
    std::bitset<128> bits;
    // Goes through the switches by number, with kCount itself excluded. std::bitset::set throws
    // std::out_of_range for a position of 128 or more, so kCount must not grow past 128 unless the
    // bitset is widened here and where the result is assigned.
    for (unsigned i = 0; i < static_cast<unsigned>(wox::ProfileSwitch::kCount); ++i)
        if (p.Switch(i)) bits.set(i);
    return bits;
}

// The four lines that place a message in the configuration, indented by 0, 4, 8 and 12 blanks. It
// ends in a line feed so that a row can append its next line directly. It must stay above kStack,
// which is built from it: constants in one source file are initialised in the order they are
// written.
const std::string kModule = "L|Top\nL|    LINE-NAME\nL|        MODEL-NAME\nL|            Configuration\n";
// What the 0x543A wordings have in common, code line included. The rows add the head type line and
// the permissible range, which is where the builds differ.
const std::string kStack = "E|Error : 8000543A\n" + kModule + "L|                Modules\n";
// Contains the code line of 0x5942, so the 0x593D row, which has the same lines below another
// code, cannot use it and spells them out.
const std::string kCopla =
    "E|Error : 80005942\nL|Shape Data\nL|    SHP-1\nL|        Shape Process\nL|            Coplanarity\n";
// This message has no code line: it opens with an L line, and its E line comes third. The rows
// pass the position 11012 for both lanes, and the slot shown is its last two digits, 12. It is a
// complete message, so no line feed follows the last line.
const std::string kTray =
    "L|Dual production Machine Configuration check\nL|    Feeder Setup\nE|        Tray Direction mismatch\n"
    "L|        Lane 1 Slot : 12\nL|        Lane 2 Slot : 12\nL|        0 deg : 0, 90 deg : 1, 180 deg : 2, 270 deg : 3";

TEST(OlderReleaseMessages, LinesOfEachBuild) {
    // Has no field for the side: the host keeps its default, for which the rows with a side line
    // expect "Top".
    struct Row {
        const char* release;
        // Short codes are shown with the top bit set, 0x2168 as 80002168; 0x901C0000 has that bit
        // already and is expected unchanged.
        std::uint32_t errCode;
        std::vector<const char*> args;
        // A std::string, unlike a plain literal, can be put together from the constants above with
        // +.
        std::string expected;
        // 0 in the two rows that expect a warning, otherwise 1. The same code can have both:
        // 0x2168 is a warning for release 0160, but for 0161, where its entry is gone, the code
        // line alone is an error and counts.
        int counted;
    };
    // Several codes appear on both sides of a change. 0x5477 has its lines for 0121 and the code
    // line alone for 0136. The range of 0x543A grows with the release: nothing for 0016, ZUP or
    // ZEJ for 0026 and 0043, ZOM added for 0052, ZUV for 0136, and a longer list with a new
    // wording for 0300. When an entry's range of releases changes, the rows next to that limit are
    // the ones to adapt.
    const Row rows[] = {
        {"0160", 0x2168, {"SHP-1"}, "W|Warning : 80002168\nL|Shape Data : SHP-1\nL|SHP-1 Pickup offset is too large.", 0},
        {"0161", 0x2168, {"SHP-1"}, "E|Error : 80002168", 1},
        {"0121", 0x5477, {"1"},
         "E|Error : 80005477\n" + kModule + "L|                Process Options\n"
             "L|                    [Target Parts] set for the [Reference Mode] is not supported.", 1},
        {"0136", 0x5477, {"1"}, "E|Error : 80005477", 1},
        {"0028", 0x5942, {"SHP-1", ""},
         kCopla + "L|                Scan Offset : Null\nL|                Permissible range : 0.000 to 0.255 mm", 1},
        {"", 0x593D, {"SHP-1", "6.6"},
         "E|Error : 8000593D\nL|Shape Data\nL|    SHP-1\nL|        Shape Process\nL|            Coplanarity\n"
         "L|                Coplanarity Tolerance : 6.6\nL|                Permissible range : 0.0001 to 6.5535 mm", 1},
        {"0032", 0x5942, {"SHP-1", ""}, "E|Error : 80005942", 1},
        {"0026", 0x5950, {"SHP-1", "8"}, "E|Error : 80005950", 1},
        // 0x5315 of release 0047: no advice line and no heading of the permissible range.
        {"0047", 0x5315, {" 200.00", "  50.00", " 250.00", "  30.00", "  25.00", " -25.00"},
         "E|Error : 80005315\nL|General\nL|    Panel Information\nL|        Size X :  200.00 [mm]\n" + kModule +
             "L|                Modules\nL|                    Panel Stopping Position Offset :   30.00[mm]\n"
             "L|                    The Panel Stopping Position Offset value is not supported for the panel edge "
             "sequence.\nL|    Max.value :   25.00[mm]\nL|    Min.value :  -25.00[mm]", 1},
        {"0028", 0x5951, {"SHP-1", "5000"}, "E|Error : 80005951", 1},
        {"0300_US", 0x5CA4, {"1", "R1", "R2", "90.00", "FM", "Square"},
         "W|Warning : 80005CA4\nL|Top\nL|    Coordinate\nL|        Placement\nL|            Board : 1    Ref : R1\n"
         "L|              Stack Target : R2\n"
         "L|              It may not be possible to read the [On Part Fiducial Mark] specified for the part correctly.\n"
         "L|              If the shape of the mark is not a circle, when the lower part has a rotation other than 0 "
         "degrees, it may not be possible to read the [On Part Fiducial Mark].\n"
         "L|              Lower part rotation: [Top] - [Coordinate] - [Placement] - [Rotation]: 90.00\n"
         "L|              Mark name: [Mark Data] - [Fiducial Mark] - [Mark Name]: FM\n"
         "L|              Mark shape: [Mark Data] - [Fiducial Mark] - [Mark Name] - [Pattern]: Square", 0},
        {"0160", 0x5E37, {"Panel ID", "Label", "M1", "2"},
         "E|Error : 80005E37\nL|Top\nL|    Coordinate\nL|        Mark\n"
         "L|            Type : Panel ID    Level : Label    Ref : M1\nL|            Board : 2\n"
         "L|            A board number for a panel ID sequence is not correct.\n"
         "L|            Specify \"0\" for the board number for the panel ID placing sequence and the panel ID mark "
         "sequence.", 1},
        {"0480", 0xAB5E, {},
         "E|Error : 8000AB5E\n" + kModule + "L|                Process Options\nL|                    Fix Placement Pitch\n"
             "L|                    Fixed placement pitch has been specified for a module that does not support this.", 1},
        {"0520", 0xAB5E, {}, "E|Error : 8000AB5E", 1},
        // Group 0xAB of the build for release 0300_US: 0xAB01 and 0xAB10 only.
        {"0480", 0xAB79, {"ZAN head only", "ZAN", "TypeA"},
         "E|Error : 8000AB79\nL|Top\nL|    Line name (LINE-NAME)\nL|        Model name (MODEL-NAME)\n"
         "L|            Configuration\nL|                General\nL|                    High Productivity Mode: ZAN head only\n"
             "L|                Modules\nL|                    Head: ZAN\nL|                    Operation Type: TypeA\n"
             "L|                    Productivity priority mode cannot be used for ZANA heads.", 1},
        {"0300_US", 0xAB79, {"ZAN head only", "ZAN", "TypeA"}, "E|Error : 8000AB79", 1},
        {"0300_US", 0xAB0F, {"R-1", "0"}, "E|Error : 8000AB0F", 1},
        {"0300_US", 0xAB10, {},
         "E|Error : 8000AB10\nL|Line Name(LINE-NAME)\nL|  Model name(MODEL-NAME)\nL|    Configuration\n"
         "L|      Process Options\nL|        Panel Conveyance\nL|          Clamp Torque : Null\nL|              !!!Dummy Message!!!",
         1},
        {"0300_US", 0xAB01, {"ZOM", "Standard", "Right", "SHP-1", "1.600", "0.800", "0.000", "0.000"},
         "E|Error : 8000AB01\nL|Line name (LINE-NAME)\nL|  Model name(MODEL-NAME)\nL|    Configuration\nL|      Modules\n"
         "L|        Head Type     : ZOM\nL|        Camera Type : Standard\nL|        Camera Pos  : Right\nL|Shape Data\n"
         "L|  Part Shape Name(SHP-1)\nL|    Shape Information\nL|      Body\nL|        Length(X) : 1.600[mm]\n"
         "L|        Width(Y)   : 0.800[mm]\nL|    Shape Process\nL|      Process\nL|        Pick\n"
         "L|          Offset X : 0.000[mm]\nL|         Offset Y : 0.000[mm]\n"
         "L|The part size is outside specifications when performing production with the specified head, sidelight "
         "camera and unit to the right of the camera.",
         1},
        {"0026", 0x543A, {"ZIV"},
         kStack + "L|                    Head Type ZIV : Stack impossible.\nL|                    Permissible range : ZUP or ZEJ.", 1},
        {"0043", 0x543A, {"ZIV"},
         kStack + "L|                    Head Type ZIV : Stack impossible.\nL|                    Permissible range : ZUP or ZEJ.", 1},
        {"0052", 0x543A, {"ZIV"},
         kStack + "L|                    Head Type ZIV : Stack impossible.\n"
             "L|                    Permissible range : ZUP or ZEJ or ZOM.", 1},
        {"0136", 0x543A, {"ZIV"},
         kStack + "L|                    Head Type ZIV : Stack impossible.\n"
             "L|                    Permissible range : ZUP or ZEJ or ZUV or ZOM.", 1},
        {"0300", 0x543A, {"ZIV"},
         kStack + "L|                    Head Type ZIV : Package-On-Package impossible.\n"
             "L|                    Permissible range : ZUP or ZUPF or ZUPV or ZEJ or ZUV or ZUVF or ZOM or ZOMF.", 1},
        {"0016", 0x543A, {"ZIV"}, "E|Error : 8000543A", 1},
        // 0x544C: the line of the camera types in the builds for releases 0032 to 0043.
        {"0032", 0x544C, {"1"},
         "E|Error : 8000544C\n" + kModule + "L|                Modules\nL|                    1 - Camera Type : 1\n"
             "L|                    (0:Standard, 1:Sidelight, 2:WideView)\n"
             "L|                        Coplanarity check parts camera not specified.", 1},
        {"0047", 0x544C, {"1"},
         "E|Error : 8000544C\n" + kModule + "L|                Modules\nL|                    1 - Camera Type : 1\n"
             "L|                        Coplanarity check parts camera not specified.", 1},
        // The group-device wordings of releases 0136 and 0141.
        {"0136", 0x5C86, {"1", "R1"},
         "E|Error : 80005C86\nL|Top\nL|    Coordinate\nL|        Group Device Placement\nL|            Board : 1\n"
         "L|            In the SINGLE-SIDE mode of the Group Device, it tries to install Slave parts. ", 1},
        {"0150", 0x5C86, {"1", "R1"},
         "E|Error : 80005C86\nL|Top\nL|    Coordinate\nL|        Group Device Placement\nL|            Board : 1\n"
         "L|            In group device SINGLE-SIDE mode or PAIR-CLASS mode, the job is attempting to place slave "
         "parts.", 1},
        {"0141", 0x54AB, {},
         "E|Error : 800054AB\nL|Top\nL|    For [Long Conveyor], \"LED Board\" for group device cannot be specified.\n"
         "L|    Specify a setting other than [LED Board].", 1},
        {"0540", 0x54AB, {},
         "E|Error : 800054AB\nL|Top\nL|    For [Extended Conveyor], \"LED Board\" for group device cannot be "
         "specified.\nL|    Specify a setting other than [LED Board].", 1},
        // 0x901C: the tray-direction message, or the code line alone where it prints nothing.
        {"0121", 0x901C0000, {"11012", "11012"}, kTray, 1},
        {"0230_US", 0x901C0000, {"11012", "11012"}, kTray, 1},
        {"0160", 0x901C0000, {"11012", "11012"}, "E|Error : 901C0000", 1},
        {"0540", 0x901C0000, {"11012", "11012"}, "E|Error : 901C0000", 1},
    };
    for (const Row& r : rows) {
        FakeHost host;
        // The switches must be in place before Report, as they decide which entry and which
        // wording the code gets.
        host.switches = SwitchesOf(r.release);
        // The sub-code is 0 throughout, since no expected text in this table shows it.
        host.Report(r.errCode, 0, r.args);
        // Adds release and code to failures of the two checks below. A code appears in several
        // rows, so the code alone would not identify the row; a failed parse in SwitchesOf already
        // names its release.
        SCOPED_TRACE(testing::Message() << "release \"" << r.release << "\"" << std::hex << " code 0x" << r.errCode);
        EXPECT_EQ(host.Joined(), r.expected);
        // Checked apart from the text, because the lines show whether a message is an error or a
        // warning but not whether the count was given back.
        EXPECT_EQ(host.counted, r.counted);
    }
}

}  // namespace
