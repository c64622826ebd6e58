// The glue sequences against the machine, run by a lane's download in both job-access modes: the
// count limit of the sequence loader, and the data check's glue-time, carrying-height, jet
// dispenser, apply-parameter, pusher and reach checks with the texts of their findings.
#include "GlueJob.h"
#include "SeqUnitJob.h"

#include "ModuleClasses/Unit/ProdProg/GlueSeq/CUnitCoreGlueSeq.h"
#include "Settings/CUnitControlDataCheck.h"
#include "test_root.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using roadjobs::JobParts;
using seqjob::Line;
using seqjob::Mode;
using seqjob::Replaced;
using namespace gluejob;

using Texts = std::vector<std::vector<std::string>>;

// Order lines 1..n of the module being checked.
std::vector<std::vector<std::string>> Order(int n) {
    std::vector<std::vector<std::string>> order;
    for (int i = 1; i <= n; ++i) order.push_back({std::to_string(i), std::to_string(i), "0"});
    return order;
}

// Valid lines 1..n with the items given per line.
std::vector<Line> GlueLines(const std::vector<Line>& changes) {
    std::vector<Line> lines;
    for (std::size_t i = 0; i < changes.size(); ++i) {
        Line l = Valid(std::to_string(i + 1));
        for (const auto& [item, value] : changes[i]) l[item] = value;
        lines.push_back(l);
    }
    return lines;
}

// The needle of head 1 of module 0 with its stroke-height setting and apply height.
std::string Needle(const std::string& strokeHeight, const std::string& applyHeight = "1.000") {
    return "LEVEL1 2 \"NEEDLESETUP\" {\ncolumn \"NeedleId\"\ncolumn \"StrokeHeight\"\ncolumn \"ApplyHeight\"\n"
           "cell \"1001\"\ncell \"" + strokeHeight + "\"\ncell \"" + applyHeight + "\"\nendrow\n}\n";
}

// The road job's one board at (10, 0).
const char* const kBoardAtY0 = "cell \"1\"\ncell \"10.000\"\ncell \"0.000\"\ncell \"0.00\"\ncell \"0\"\nendrow\n";

// The apply parameters AP-1 and AP-2 of the jet-dispense head.
std::string ApplyParams() {
    return Replaced(roadjobs::kApplyParam, "endrow\n}",
                    "endrow\ncell \"AP-2\"\ncell \"2.5\"\ncell \"3.0\"\ncell \"1.2\"\ncell \"10\"\ncell \"NDL-1\"\n"
                    "cell \"0.8\"\nendrow\n}");
}

class GlueChecks : public seqjob::Fixture {
protected:
    // The job of the head with the glue lines, one order line each.
    JobParts Parts(int head, const std::vector<Line>& lines) const {
        JobParts parts;
        parts.headType = head;
        parts.coordinate = Glue(Order(static_cast<int>(lines.size())), lines);
        parts.marks = std::string(kGMarks).insert(std::strlen("group 7 {\n"), MarkBlock("GM2", kGMarkItems));
        if (head == 102) parts.machineSections = ApplyParams();
        return parts;
    }
    std::vector<std::uint32_t> SubsOf(std::uint32_t code) const {
        std::vector<std::uint32_t> subs;
        for (const auto& f : findings)
            if (f.code == code) subs.push_back(f.sub);
        return subs;
    }
    CUnitCoreGlueSeq& Unit() const { return *CUnitCoreGlueSeq::GetInstance(0); }
};

INSTANTIATE_TEST_SUITE_P(BothModes, GlueChecks, ::testing::Values(Mode::HostReader, Mode::JobImage), seqjob::ModeName);

// The limit with "IgnoreWOX4000SeqDataCheck" (read once per process, so in a child): 4000 on the
// revisions 2 to 4, still 2000 on the others.
bool LimitsWithSetting(CUnitCoreGlueSeq& unit, std::int32_t allowed) {
    woxtest::TestRoot root;
    root.write_file("C:\\QeltTamlo\\Client\\Ini\\WoxDataCheck.ini",
                    "[WOX4000SeqDataCheck]\nIgnoreWOX4000SeqDataCheck=Yes\n");
    CUnitControlDataCheck::GetInstance()->GetModeFromIniFile();
    ErrStatus own{0, 0};
    return IgnoreWOX4000SeqDataCheck() == 1 && unit.CheckMaxGlueSequence(allowed, &own) == 1 &&
           unit.CheckMaxGlueSequence(allowed + 1, &own) == 0;
}

// Too many sequences are reported once with the limit and the module's glue sequences are not
// loaded, while the download goes on; a line of another machine type has no limit.
TEST_P(GlueChecks, SequenceCountLimit) {
    struct Case {
        const char* name;
        int moduleType;
        std::string machineKind;
        int count;
        Texts texts;
    };
    const Case cases[] = {
        {"revision 2, 2001", 201, "WOX", 2001, {{"2000"}}},
        {"revision 2, 2000", 201, "WOX", 2000, {}},
        {"revision 49, 4001", 232, "WOX", 4001, {{"4000"}}},
        {"revision 49, 4000", 232, "WOX", 4000, {}},
        {"machine type 2, 4001", 201, "Kes", 4001, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JobParts parts = Parts(101, {});
        parts.moduleType = c.moduleType;
        parts.machineKind = c.machineKind;
        parts.coordinate = Glue(Order(c.count), {});
        EXPECT_EQ(Run(parts), 1);
        EXPECT_EQ(TextsOf(0x5CA1), c.texts);
        if (!c.texts.empty()) {
            EXPECT_EQ(Unit().Total(), 0);
        }
    }
    JobParts revision2 = Parts(101, {{}});
    revision2.moduleType = 201;
    ASSERT_EQ(Run(revision2), 1);
    EXPECT_EXIT(std::exit(LimitsWithSetting(Unit(), 4000) ? 0 : 1), ::testing::ExitedWithCode(0), "");
    JobParts revision0 = Parts(101, {{}});
    ASSERT_EQ(Run(revision0), 1);
    EXPECT_EXIT(std::exit(LimitsWithSetting(Unit(), 2000) ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

// Glue sequences need a glue trial unit ("PALUK...") or a glue check unit (recognition code GCU
// 84) in the module's feeder set-up (0x5721 with "0"); without glue sequences none is needed,
// and a unit of another module's slot does not count.
TEST_P(GlueChecks, GlueSequencesNeedAGlueUnit) {
    struct Case {
        const char* name;
        std::string feederId, unit, code;  // of the unit; no unit when empty
        int sequences;
        bool reported;
    };
    const Case cases[] = {
        {"no unit", "", "", "", 1, true},
        {"a glue trial unit", "1005", "PALUK-1", "", 1, false},
        {"a glue check unit", "1005", "GCU-1", "GCU_84", 1, false},
        {"a glue trial unit of module 1", "11005", "PALUK-1", "", 1, true},
        {"no unit, no glue sequence", "", "", "", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JobParts parts = Parts(101, GlueLines(std::vector<Line>(c.sequences)));
        if (!c.unit.empty()) {
            const std::string end = "}\n";
            parts.feederSetup.insert(parts.feederSetup.size() - end.size(),
                                     "cell \"1\"\ncell \"" + c.feederId + "\"\ncell \"0\"\ncell \"0\"\ncell \"\"\ncell \"\"\n"
                                     "cell \"0\"\ncell \"" + c.unit + "\"\ncell \"\"\ncell \"\"\ncell \"\"\ncell \"0\"\nendrow\n");
            parts.feederAvail = std::string(roadjobs::kFeederAvail);
            parts.feederAvail.insert(parts.feederAvail.size() - end.size(),
                                     "cell \"" + c.unit + "\"\ncell \"\"\ncell \"0\"\ncell \"0\"\ncell \"\"\ncell \"" + c.code +
                                         "\"\nendrow\n");
        }
        EXPECT_EQ(Run(parts), 1);
        EXPECT_EQ(TextsOf(0x5721), c.reported ? Texts{{"0"}} : Texts{});
    }
}

// With the placing pitch fixed every glue sequence references exactly its first two marks; each
// other one is reported with its board and reference (0x216E). A pitch not fixed is not looked at.
TEST_P(GlueChecks, FixedPlacingPitchTakesTwoReferenceMarks) {
    struct Case {
        const char* name;
        const char* pitch;
        Line marks;  // of the second sequence
        Texts texts;
        Texts missing;  // the reference marks not found
    };
    const Case cases[] = {
        {"two marks", "1", {}, {}, {}},
        {"the first mark alone", "1", {{"GSQSMSTR", ""}}, {{"1", "G2"}}, {}},
        {"the first mark alone, pitch not fixed", "0", {{"GSQSMSTR", ""}}, {}, {}},
        {"a third mark", "1", {{"GSQSM1STR", "FID3"}}, {{"1", "G2"}}, {}},
        {"a third mark, pitch not fixed", "0", {{"GSQSM1STR", "FID3"}}, {}, {}},
        {"a third mark the job lacks", "1", {{"GSQSM1STR", "FID9"}}, {}, {{"1", "G2"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Line> lines = GlueLines({{}, c.marks});
        JobParts parts = Parts(101, lines);
        parts.coordinate = Glue(Order(2), lines, seqjob::ThirdFiducial());
        parts.process = std::string("item \"FixPlacementPitch\" \"") + c.pitch + "\"\n";
        EXPECT_EQ(Run(parts), 1);
        EXPECT_EQ(TextsOf(0x216E), c.texts);
        EXPECT_EQ(TextsOf(0x5C4F), c.missing);
    }
}

// The dispenser's glue-check sequences share one glue time and there is one at least; the jet
// dispenser is not asked.
TEST_P(GlueChecks, GlueTimesOfTheCheckSequences) {
    const Line check10 = {{"Type", "G"}, {"MarkName", "GM1"}, {"GlueTime", "10"}};
    const Line check12 = {{"Type", "G"}, {"MarkName", "GM1"}, {"GlueTime", "12"}};
    struct Case {
        const char* name;
        int head;
        std::vector<Line> lines;
        Texts times, none;
    };
    const Case cases[] = {
        {"10 and 12", 101, {check10, check12, check12}, {{"0"}}, {}},
        {"10 and 10", 101, {check10, {}, check10}, {}, {}},
        {"no check sequence", 101, {{}, {}}, {}, {{"0"}}},
        {"jet dispenser without check sequence", 102, {{{"ApplyParameter", "AP-1"}}}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(Parts(c.head, GlueLines(c.lines))), 1);
        EXPECT_EQ(TextsOf(0x5C5D), c.times);
        EXPECT_EQ(TextsOf(0x5C5C), c.none);
    }
}

// The dispenser's carrying height (by the needle's stroke-height setting) above the height
// offset and the panel's height over the pallet.
TEST_P(GlueChecks, CarryingHeightOverThePanel) {
    struct Case {
        const char* name;
        std::string heightOffset, panel, pallet;
        Texts texts;
    };
    const Case cases[] = {
        {"8.0 over 3.0 and 0.8", "3.000", "1.600", "0.800", {}},
        {"8.0 under 4.0 and 4.5", "4.000", "5.000", "0.500", {{"8.00", "1", "G1", "4.00", "4.50"}}},
        {"8.0 on 4.0 and 4.0", "4.000", "4.500", "0.500", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JobParts parts = Parts(101, GlueLines({{{"HeightOffset", c.heightOffset}}}));
        parts.machineSections = Needle("2");
        parts.palette = c.pallet;
        EXPECT_EQ(RunText(Replaced(roadjobs::Job(parts), "\"GPBCOTH\" \"1.600\"", "\"GPBCOTH\" \"" + c.panel + "\"")),
                  1);
        EXPECT_EQ(TextsOf(0x5C6B), c.texts);
    }
}

// The jet dispenser beside the pusher bands (width 3.0 on a panel 200 deep): an application
// height below 3.5 mm within 5 mm of a band is reported for points and for the ends of lines; a
// pusher width of 0 leaves the points unchecked.
TEST_P(GlueChecks, JetDispenserOverThePanelRetainers) {
    const Line line = {{"Type", "P"}, {"LineLength", "16"}, {"LineDirection", "270"}, {"ApplySpd", "5"}};
    struct Case {
        const char* name;
        std::string width, y, offsetZ;
        Line extra;
        Texts points, lines;
    };
    const Case cases[] = {
        {"Y 7.9, S 3.4", "3.0", "7.900", "0.400", {}, {{"1", "G1", "20.00", "7.90", "3.40", "3.00", "0", "3.50"}}, {}},
        {"Y 8.1, S 3.4", "3.0", "8.100", "0.400", {}, {}, {}},
        {"Y 7.9, S 3.5", "3.0", "7.900", "0.500", {}, {}, {}},
        {"far band, Y 192.0", "3.0", "192.000", "0.400", {}, {{"1", "G1", "20.00", "192.00", "3.40", "3.00", "0", "3.50"}}, {}},
        {"width 0, Y 7.9", "0", "7.900", "0.400", {}, {}, {}},
        {"width 0, a line ending at Y 4", "0", "20.000", "0.400", line, {},
         {{"1", "G1", "20.00", "20.00", "16.00", "270.00", "3.40", "0.00", "0", "3.50"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Line l = {{"GSQY", c.y}, {"OffsetZ", c.offsetZ}, {"ApplyParameter", "AP-1"}};
        for (const auto& [item, value] : c.extra) l[item] = value;
        JobParts parts = Parts(102, GlueLines({l}));
        parts.panelY = "200.000";
        parts.boards = kBoardAtY0;
        parts.process = "item \"PanelPusherWidth\" \"" + c.width + "\"\n";
        parts.machineSections += Needle("0", "3.000");
        EXPECT_EQ(Run(parts), 1);
        EXPECT_EQ(TextsOf(0x5CA5), c.points);
        EXPECT_EQ(TextsOf(0x5CA6), c.lines);
    }
}

// GluePosZ + apply height + OffsetZ of the jet dispenser from -2.5 to 20.0 mm; the finding names
// the record's number.
TEST_P(GlueChecks, JetDispenserApplicationHeightRange) {
    const Line low = {{"GSQZ", "2.500"}, {"OffsetZ", "-10.000"}};
    const Line high = {{"GSQZ", "5.000"}, {"OffsetZ", "10.000"}};
    const Line below = {{"GSQZ", "2.490"}, {"OffsetZ", "-10.000"}};
    std::vector<Line> lines = {low, high, below};
    for (Line& l : lines) l["ApplyParameter"] = "AP-1";
    JobParts parts = Parts(102, GlueLines(lines));
    parts.machineSections += Needle("0", "5.000");
    EXPECT_EQ(Run(parts), 1);
    EXPECT_EQ(TextsOf(0x5CC5), (Texts{{"5.000", "1", "G3", "2.490", "-10.000", "-2.510"}}));
    EXPECT_EQ(SubsOf(0x5CC5), std::vector<std::uint32_t>{3});
    // The dispenser head is not checked.
    EXPECT_EQ(Run(Parts(101, GlueLines({below}))), 1);
    EXPECT_TRUE(TextsOf(0x5CC5).empty());
}

// Each apply parameter of the jet dispenser carries one glue-check mark: two marks for AP-1 name
// both records; AP-2, used only by records without a mark, is reported once for each of them.
TEST_P(GlueChecks, GlueCheckMarkOfEachApplyParameter) {
    const std::vector<Line> lines = {
        {{"Type", "G"}, {"MarkName", "GM1"}, {"ApplyParameter", "AP-1"}},
        {{"Type", "G"}, {"MarkName", "GM2"}, {"ApplyParameter", "AP-1"}},
        {{"Type", "G"}, {"MarkName", "GM1"}, {"ApplyParameter", "AP-1"}},
        {{"ApplyParameter", "AP-2"}},
        {{"ApplyParameter", "AP-2"}},
    };
    EXPECT_EQ(Run(Parts(102, GlueLines(lines))), 1);
    EXPECT_EQ(TextsOf(0x2167), (Texts{{"AP-1", "1", "G1", "GM1", "1", "G2", "GM2"}}));
    EXPECT_EQ(TextsOf(0x2165), (Texts{{"AP-2"}, {"AP-2"}}));
    // One mark for each: no finding.
    EXPECT_EQ(Run(Parts(102, GlueLines({lines[0], lines[2], {{"Type", "G"}, {"MarkName", "GM2"}, {"ApplyParameter", "AP-2"}}}))),
              1);
    EXPECT_TRUE(TextsOf(0x2167).empty());
    EXPECT_TRUE(TextsOf(0x2165).empty());
}

// An apply parameter that the job does not have matches none: its glue-check mark counts for no
// parameter, and it is no parameter without a mark.
TEST_P(GlueChecks, AnUnknownApplyParameterMatchesNone) {
    const std::vector<Line> lines = {
        {{"Type", "G"}, {"MarkName", "GM1"}, {"ApplyParameter", "AP-1"}},
        {{"Type", "G"}, {"MarkName", "GM2"}, {"ApplyParameter", "AP-9"}},
        {{"ApplyParameter", "AP-9"}},
    };
    EXPECT_EQ(Run(Parts(102, GlueLines(lines))), 1);
    EXPECT_EQ(TextsOf(0x5C8D), (Texts{{"1", "G2", "AP-9"}, {"1", "G3", "AP-9"}}));
    EXPECT_TRUE(TextsOf(0x2167).empty());
    EXPECT_TRUE(TextsOf(0x2165).empty());
}

// The module's pusher check hands the band of a 3.0 mm pusher (3000 um from either edge) to the
// glue points: Y 3.0 lies on it, Y 3.001 does not.
TEST_P(GlueChecks, GluePointsOnThePusherBand) {
    JobParts parts = Parts(101, GlueLines({{{"GSQY", "3.000"}}, {{"GSQY", "3.001"}}}));
    parts.boards = kBoardAtY0;
    parts.process = "item \"PanelPusherWidth\" \"3.0\"\n";
    EXPECT_EQ(Run(parts), 1);
    EXPECT_EQ(TextsOf(0x5C9D), (Texts{{"1", "G1", "20.000", "3.000", "3.00", "0[deg]"}}));
}

// The glue head's reach in paired production on a panel 300 wide: a JAV-2C (class 1, revision
// 4) at pair position 1 reaches 150 - 117 - 162.5 = -129.5 to 104.5; a JEK-2 (class 2, revision
// 2) at pair position 3 reaches 150 - 487 + 545 = 208.0 to 742.0.
TEST_P(GlueChecks, ReachOfAPairedModule) {
    struct Case {
        const char* name;
        int moduleType;
        int flow;  // panel flow 1 puts the module being checked (0) at pair position 1
        std::string inside, outside;
        Texts texts;
    };
    const Case cases[] = {
        {"class 1", 501, 1, "94.500", "94.600", {{"1", "G2", "2", "104.600", "-129.500", "104.500"}}},
        {"class 2", 202, 0, "198.000", "197.900", {{"1", "G2", "2", "207.900", "208.000", "742.000"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JobParts parts = Parts(101, GlueLines({{{"GSQX", c.inside}}, {{"GSQX", c.outside}}}));
        parts.moduleType = c.moduleType;
        parts.paired = 1;
        parts.panelX = "300.000";
        parts.panelFlow = c.flow;
        EXPECT_EQ(Run(parts), 1);
        EXPECT_EQ(TextsOf(0x5CD1), c.texts);
    }
}

}  // namespace
