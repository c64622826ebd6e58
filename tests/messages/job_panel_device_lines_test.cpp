// The trickiest lines of the job (0x21), panel (0x53), head set-up (0x56) and group-device (0x99)
// messages, typed by hand: indents that break the pattern, texts shown twice or in an unusual
// argument order, "Null" for empty arguments, the side line and codes that print nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeHost.h"

namespace {

// Feeds single messages of four code groups through a fake host and compares the complete text
// that comes out with lines typed by hand. One table holds a row per message: the code, its text
// arguments, the side of the lane and the expected text. The test gives a row its own host, sets
// the side first, reports the code with one fixed sub-code and then checks the joined lines and
// the error count. The expected texts are spelled out in full, without shared pieces, so an indent
// that departs from the usual steps of four blanks stands in plain sight.
struct Case {
    // Given in its short form; the first expected line shows it with the top bit set, so 0x2104 is
    // expected as 80002104.
    std::uint32_t errCode;
    // The arguments a1, a2 and so on, in order. A row may pass more than its message shows: 0x2134
    // gets "p" and "q" and prints neither, and 0x9904 shows a2 "7" but not a1. The vector holds
    // bare pointers to string literals, which live for the whole run; a pointer into a temporary
    // string would dangle by the time the test reads it.
    std::vector<const char*> args;
    // 0 gives the side line "Top" and 1 gives "Bottom" in the messages that have one; in a row
    // such as 0x2102 the value leaves no trace in the text.
    WORD side;
    // The sent lines joined by line feeds, with none after the last. The letter before the bar is
    // the kind of line: E for the error line, L for the details below it.
    const char* expected;
};

// Arguments that differ within a row show which one lands where: 0x213B passes BM and BM2, so
// mixing up their two places would fail. 0x2159 takes value, lower and upper limit for X and then
// for Y: 1.0 with 0.0 to 2.0, then 3.0 with 0.5 to 2.5. X lies inside its range and its lines are
// still expected. Texts are compared character by character, so do not tidy blanks or spelling
// here alone.
const Case kCases[] = {
    // Counts only, no lines.
    {0x2104, {"2"}, 0, "E|Error : 80002104"},
    {0x2139, {}, 0, "E|Error : 80002139"},
    {0x2161, {"a"}, 0, "E|Error : 80002161"},
    {0x532A, {"2"}, 0, "E|Error : 8000532A"},
    {0x5608, {"x"}, 0, "E|Error : 80005608"},
    {0x9901, {"x"}, 0, "E|Error : 80009901"},
    {0x9909, {"x"}, 0, "E|Error : 80009909"},
    // Group 0x21.
    {0x2102, {"52"}, 0,
     "E|Error : 80002102\nL|Job name\nL|    Current character count : 52 characters\n"
     "L|    Character limit : 51 characters or less"},
    {0x2107, {"64"}, 0,
     "E|Error : 80002107\nL|Machine model name\nL|    Current character count : 64 characters\n"
     "L|    Permissible limit : 63 characters or less"},
    {0x210E, {}, 0, "E|Error : 8000210E\nL|Local PC processing erro\nL|    SubError : 0000ABCD"},
    {0x211C, {}, 0, "E|Error : 8000211C\nL|Sampling processing error\nL|    SubError : 0000ABCD"},
    {0x2149, {"AVL-1", "AVL-1"}, 0,
     "E|Error : 80002149\nL|AVL Name : AVL-1\nL|There is no AVL-1 data in the job server."},
    {0x2131, {"SH-1", "SH-1"}, 0,
     "E|Error : 80002131\nL|Shape Data : SH-1\nL|    There is no SH-1 data in the job server."},
    {0x213B, {"BM", "BM2"}, 0, "E|Error : 8000213B\nL|Skip Mark : BM\nL|    There is no BM2 data in the job server."},
    {0x2134, {"p", "q"}, 0,
     "E|Error : 80002134\nL|Job structure error\n"
     "L|    No placement sequence data exists in the [Insert Order] - [Placement] tab settings."},
    {0x2150, {}, 0,
     "E|Error : 80002150\nL|Job structure error\n"
     "L| No Glue sequence data exists in the [Coordinate] - [Glue] tab settings."},
    {0x2151, {}, 0,
     "E|Error : 80002151\nL|Job structure error\n"
     "L|The Glue sequence in the [Coordinate] - [Glue] tab and the Glue sequence in the [Insert Order] - [Glue] do "
     "not match."},
    {0x2159, {"1.0", "0.0", "2.0", "3.0", "0.5", "2.5"}, 0,
     "E|Error : 80002159\nL|Job structure error\n"
     "L|    The XY coordinate for panel edge check position is not within the panel size.\n"
     "L|        Coordinate.Mark.Type : Panel Edge\nL|            Pos X  : 1.0\n"
     "L|             Permissible range : 0.0 to 2.0 mm\nL|            Pos Y  : 3.0\n"
     "L|             Permissible range : 0.5 to 2.5 mm"},
    {0x2147, {"SH-2"}, 0, "E|Error : 80002147\nL|Shape Data : SH-2\nL|    The part size for SH-2 is too large"},
    {0x216A, {"SH-3", "MK"}, 0,
     "E|Error : 8000216A\nL|Shape Data\nL|    SH-3\nL|        Shape Process\nL|            Process\n"
     "L|                Check Placing Mark\nL|                    Mark Name: MK\n"
     "L|                    The specified mark name does not exist."},
    {0x2165, {"AP"}, 0,
     "E|Error : 80002165\nL|Top\nL|    Coordinate\nL|        Glue\nL|            Apply Parameter : AP\n"
     "L|            Glue mark not specified for [Apply Parameter]."},
    {0x216F, {"R7"}, 1,
     "E|Error : 8000216F\nL|Bottom\nL|    Coordinate\nL|        Inspection\nL|            Ref : R7\n"
     "L|            When the placing pitch is fixed, only two fiducial marks for reference are enabled for "
     "inspection sequences."},
    {0x2170, {"2", "R8"}, 0,
     "E|Error : 80002170\nL|Top\nL|    Coordinate\nL|        Mark\nL|            Type : On Part    Board : 2    Ref : R8\n"
     "L|            When the placing pitch is fixed, only two fiducial marks for reference are enabled for on part "
     "mark sequences."},
    // Group 0x53.
    {0x5315, {"", "", "", "4.0", "3.0", "-3.0"}, 1,
     "E|Error : 80005315\nL|General\nL|    Panel Information\nL|        Size X : Null [mm]\nL|Bottom\n"
     "L|    LINE-NAME\nL|        MODEL-NAME\nL|            Configuration\nL|                Modules\n"
     "L|                    Panel Stopping Position Offset : 4.0[mm]\n"
     "L|                    The Panel Stopping Position Offset value is not supported for the panel edge sequence.\n"
     "L|                    Either do not use the panel edge sequence or correct the value of the Panel Stopping "
     "Position Offset to be within the permissible range.\n"
     "L|Permissible range for the Panel Stopping Position Offset\nL|    Max.value : 3.0[mm]\n"
     "L|    Min.value : -3.0[mm]"},
    {0x5316, {"2.50"}, 0,
     "E|Error : 80005316\nL|General\nL|    Panel Information\n"
     "L|          Panel Thickness - Palette Thickness - Panel retainer : 2.50\n"
     "L|              The panel height is outside of the specifications for the panel height detection function.\n"
     "L|                 Permissible range : -2.00 to 2.00 mm"},
    {0x530B, {""}, 0,
     "E|Error : 8000530B\nL|Tools\nL|    Panelize\nL|        Board No. : Null\n"
     "L|        Permissible range : WOX,WOX2:0 to 2000. WOX3:0 to 6000"},
    {0x5313, {""}, 0,
     "E|Error : 80005313\nL|Tools\nL|    Panelize\nL|        Board No. : \n"
     "L|         This board has been skipped but the optimizer has not been executed. The optimizer must be "
     "executed after skipping a board."},
    {0x5323, {"3", "10.0", "20.0"}, 0,
     "E|Error : 80005323\nL|Tools\nL|    Panelize\nL|        Board number: 3\nL|        Board X-coordinate: 10.0\n"
     "L|        Board Y-coordinate: 20.0\n"
     "L|            For a job with copied boards that do not have coordinate data,\n"
     "L|            placement sequences cannot be performed using an ZOKM head except for board number 1."},
    // Group 0x56: thirteen blanks before "Configuration", except for 0x560B.
    {0x560B, {"4"}, 0,
     "E|Error : 8000560B\nL|Top\nL|    LINE-NAME\nL|        MODEL-NAME\nL|            Configuration\n"
     "L|                Head Setup\nL|                    Holder No : 4\n"
     "L|                        Interference occurs with the nozzle on the specified holder. Remove the nozzle "
     "from the applicable holder or adjacent holder."},
    {0x560D, {"300"}, 1,
     "E|Error : 8000560D\nL|Bottom\nL|    LINE-NAME\nL|        MODEL-NAME\nL|             Configuration\n"
     "L|                Head Setup\nL|                    AutotoolSocketNum : 300\n"
     "L|                    AutotoolSocketNum (internal data) is outside the range."},
    // Group 0x99: the value in a2, the system mode before the mode, the board from a2 or a3.
    {0x9904, {"GroupDeviceMode", "7"}, 0, "E|Error : 80009904\nL|Group Device\nL|    Group Device Mode Err:7"},
    {0x9905, {"SysMode", "3"}, 0,
     "E|Error : 80009905\nL|Group Device\nL|    SysMode Error:3\nL|           Permitted range : 0 to 2."},
    {0x9906, {"1", "GDM"}, 0, "E|Error : 80009906\nL|Group Device\nL|    SysMode:1\nL|    Group Device Mode:GDM"},
    {0x9907, {"slave", "2", "R3", "P-9"}, 0,
     "E|Error : 80009907\nL|    Coordinate\nL|        Placement\nL|            Board : 2    Ref : R3\n"
     "L|            Part Number : P-9\n"
     "L|            The part to be placed is a slave part but no group device name is set for the part."},
    {0x9908, {"master", "Slave", "1", "R4", "P-8", "GRP"}, 0,
     "E|Error : 80009908\nL|    Coordinate\nL|        Placement\nL|            Board : 1    Ref : R4\n"
     "L|            Part Number : P-8\nL|            Group Name : GRP\n"
     "L|            In the placement sequence for the master part, \"Slave\" is set for [Group Relation]."},
};

TEST(HandTypedLines, JobPanelHeadSetupAndGroupDevice) {
    for (const auto& c : kCases) {
        // Names the code in hexadecimal when a check below fails; without std::hex 0x2104 would be
        // printed as 8452.
        SCOPED_TRACE(testing::Message() << std::hex << "0x" << c.errCode);
        // A new host for each row, so that lines and counts of an earlier row cannot leak into
        // this one.
        FakeHost host;
        // Must come before Report, because the side line depends on it.
        host.side = c.side;
        // The sub-code is the same for all rows; in this table it shows up only for 0x210E and
        // 0x211C, as the eight hexadecimal digits 0000ABCD.
        host.Report(c.errCode, 0x0000ABCD, c.args);
        // One comparison of the whole text catches a missing, extra or reordered line as well as a
        // wrong blank. EXPECT lets the loop go on, so one run reports each row that fails.
        EXPECT_EQ(host.Joined(), c.expected);
        // All rows here are errors, so the count is 1 even where the code line stands alone.
        EXPECT_EQ(host.counted, 1);
    }
}

}  // namespace
