// The glue checks on the road through the host program: the glue lines of module 1 (the module
// being checked) with a dispenser and with a jet-dispense head, and the lines of the glue
// checks' findings in the module block, exactly.
#include "GlueJob.h"
#include "HostRoad.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using hostroad::Messages;
using hostroad::Replaced;
using roadjobs::JobParts;
using seqjob::Line;
using namespace gluejob;

// The valid glue lines 1..n with the items given, each with its order line of module 1.
std::string Module1Glue(const std::vector<Line>& changes) {
    std::vector<Line> lines;
    std::vector<std::vector<std::string>> order;
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const std::string id = std::to_string(i + 1);
        Line l = Valid(id);
        for (const auto& [item, value] : changes[i]) l[item] = value;
        lines.push_back(l);
        order.push_back({id, id, "1"});
    }
    return Glue(order, lines);
}

// The needle of head 1 of module 1 with its stroke-height setting and apply height.
std::string Needle(const std::string& strokeHeight, const std::string& applyHeight) {
    return "LEVEL1 2 \"NEEDLESETUP\" {\ncolumn \"NeedleId\"\ncolumn \"StrokeHeight\"\ncolumn \"ApplyHeight\"\n"
           "cell \"11001\"\ncell \"" + strokeHeight + "\"\ncell \"" + applyHeight + "\"\nendrow\n}\n";
}

// Two glue-check sequences of different glue times; the first one's height offset of 4.0 over a
// panel 5.0 thick on a pallet of 0.5 is above the carrying height of stroke-height setting 2.
TEST(GlueRoad, DispenserFindings) {
    JobParts parts;
    parts.headType = 101;
    parts.palette = "0.500";
    parts.marks = kGMarks;
    parts.machineSections = Needle("2", "1.000");
    parts.coordinate = Module1Glue({{{"Type", "G"}, {"MarkName", "GM1"}, {"HeightOffset", "4.000"}},
                                    {{"Type", "G"}, {"MarkName", "GM1"}, {"GlueTime", "12"}}});
    const std::string job = Replaced(roadjobs::Job(parts), "\"GPBCOTH\" \"1.600\"", "\"GPBCOTH\" \"5.000\"");
    EXPECT_EQ(Messages(hostroad::Check(job, "--model WOX-M1").out, {"5C5D", "5C6B"}),
              "Error : 80005C5D\nTop\n    Coordinate\n        Glue\n"
              "            All Glue check sequence Glue Time is not the same\n"
              "Error : 80005C6B\nTop\n    Line name()\n        Model name(WOX-M1)\n            Configuration\n"
              "                Head Setup\n                    Stroke Height : 8.00\n            Coordinate\n"
              "                Glue\n                    Board(1)\n                        Ref(G1)\n"
              "                            Height Offset : 4.00\n            Panel Offset : 4.50\n"
              "            The glue dispensing height is higher than the height at which the glue is transported.\n");
}

// The jet-dispense head with apply height 5.0 and pusher width 3.0 on a panel 200 deep (board 1
// at Y 0): a point at Y 7.9 and a line ending at Y 4 with an application height of 3.4, a second
// glue-check mark for AP-1, AP-2 without one, and an application height of -2.51.
TEST(GlueRoad, JetDispenserFindings) {
    JobParts parts;
    parts.headType = 102;
    parts.panelY = "200.000";
    parts.boards = "cell \"1\"\ncell \"10.000\"\ncell \"0.000\"\ncell \"0.00\"\ncell \"0\"\nendrow\n";
    parts.process = "item \"PanelPusherWidth\" \"3.0\"\n";
    parts.marks = std::string(kGMarks).insert(std::strlen("group 7 {\n"), MarkBlock("GM2", kGMarkItems));
    parts.machineSections =
        Replaced(roadjobs::kApplyParam, "endrow\n}",
                 "endrow\ncell \"AP-2\"\ncell \"2.5\"\ncell \"3.0\"\ncell \"1.2\"\ncell \"10\"\ncell \"NDL-1\"\n"
                 "cell \"0.8\"\nendrow\n}") +
        Needle("0", "5.000");
    parts.coordinate = Module1Glue({
        {{"Type", "G"}, {"MarkName", "GM1"}, {"ApplyParameter", "AP-1"}, {"GSQY", "7.900"}, {"OffsetZ", "-1.600"}},
        {{"Type", "G"}, {"MarkName", "GM2"}, {"ApplyParameter", "AP-1"}},
        {{"ApplyParameter", "AP-2"}, {"GSQZ", "2.490"}, {"OffsetZ", "-10.000"}},
        {{"Type", "P"}, {"LineLength", "16"}, {"LineDirection", "270"}, {"ApplySpd", "5"}, {"ApplyParameter", "AP-1"},
         {"OffsetZ", "-1.600"}},
    });
    EXPECT_EQ(Messages(hostroad::Check(roadjobs::Job(parts), "--model WOX-M1").out,
                       {"5CA5", "5CA6", "5CC5", "2167", "2165"}),
              "Error : 80005CA5\nTop\n    Coordinate\n        Glue\n            Board : 1    Ref : G1\n"
              "                Pos X : 20.00\n                Pos Y : 7.90\n"
              "                ApplyHeight + PosZ + Offset Z : 3.40\n"
              "                The jet dispenser head will interfere with the panel retainer when applying glue.\n"
              "                Change the application height to 3.50 mm or higher.\n"
              "Error : 80005CA6\nTop\n    Coordinate\n        Glue\n            Board : 1    Ref : G4\n"
              "                Pos X : 20.00\n                Pos Y : 20.00\n                Length : 16.00\n"
              "                Direction : 270.00\n                ApplyHeight + PosZ + Offset Z : 3.40\n"
              "                The jet dispenser head will interfere with the panel retainer when applying glue.\n"
              "                If the application sequence is a line, this means that interference will occur at "
              "some point on the line.\n"
              "                Change the application height to 3.50 mm or higher.\n"
              "Error : 80002167\nTop\n    Coordinate\n        Glue\n            Apply Parameter : AP-1\n"
              "            Board : 1    Ref : G1    Glue Mark : GM1\n"
              "            Board : 1    Ref : G2    Glue Mark : GM2\n"
              "            Multiple types of glue marks are specified for one [Apply Parameter].\n"
              "            Specify only one type of glue mark for one [Apply Parameter].\n"
              "Error : 80002165\nTop\n    Coordinate\n        Glue\n            Apply Parameter : AP-2\n"
              "            Glue mark not specified for [Apply Parameter].\n"
              "Error : 80005CC5\nTop\n    Line name ()\n        Model name (WOX-M1)\n            Configuration\n"
              "                Head Setup\n                    Apply Height : 5.000\n                Glue\n"
              "                    Board : 1    Ref : G3\n                        Pos Z : 2.490\n"
              "                        Offset Z : -10.000\n            Apply Height + Pos Z + Offset Z : -2.510\n"
              "                The application height (Apply Height + Pos Z + Offset Z) is outside the permissible "
              "range.\n"
              "                Permissible range: from -2.5 mm to 20 mm\n");
}

// 2001 glue sequences on a module of revision 2: the count limit's message; the check fails.
TEST(GlueRoad, SequenceCountOver) {
    JobParts parts;
    parts.headType = 101;
    parts.moduleType = 201;
    std::vector<std::vector<std::string>> order;
    for (int i = 1; i <= 2001; ++i) order.push_back({std::to_string(i), std::to_string(i), "1"});
    parts.coordinate = Glue(order, {});
    const hostroad::Result r = hostroad::Check(roadjobs::Job(parts), "--model WOX-M1");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(Messages(r.out, {"5CA1"}),
              "Error : 80005CA1\nTop\n       Line name ()\n               Model name (WOX-M1)\n"
              "                       Coordinate\n                               Glue\n"
              "                                       Glue sequence count over.\n"
              "                                               Permissible range : 2000 or less.\n");
}

}  // namespace
