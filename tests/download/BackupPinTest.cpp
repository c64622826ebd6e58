// The backup pins of a lane's download, in both job-access modes: the pin count of the module
// and panel, which pins the module keeps, their items and insert order, the position of each pin
// against the pin head's reach, the rails and prohibited areas, the interval of two pins, and the
// pins in the panel-edge camera's view.
#include "BackupPinJob.h"
#include "EdgeMarkJob.h"
#include "SeqUnitJob.h"

#include "Engine/CDataCheckEngine.h"
#include "ModuleClasses/Unit/ProdProg/BackupPin/CUnitCoreBackupPinSeq.h"
#include "Settings/CUnitSpecialInfo.h"

#include <functional>

namespace {

using roadjobs::JobParts;
using seqjob::Line;
using seqjob::Mode;

using pinjob::kColumns;
using pinjob::Pin;
using pinjob::Pins;

// A finding reduced to what the tests compare. The defaulted equality lets whole vectors be
// compared, so number, order and texts of the findings all have to agree.
struct Seen {
    std::uint32_t code;
    std::vector<std::string> texts;
    bool operator==(const Seen&) const = default;
};

// A test builds a coordinate block with Pins(), changes the other job parts through a tweak and
// calls Run. The outcome is then read from two sides: PinFindings() gives what was reported in the
// last run, Refs() which pins the unit kept and in what order.
class BackupPins : public seqjob::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        pins = CUnitCoreBackupPinSeq::GetInstance(0);
    }
    void TearDown() override {
        // The site switches are shared by the whole program, so index 6 is turned off here, even
        // when a test that had set it stopped early.
        CUnitSpecialSpecInfo::GetInstance()->ApplyLine("SpecialSpec7=0", 1);
        Fixture::TearDown();
    }
    using Fixture::Run;
    // Without the using line above, this overload would hide the base's Run, which the last
    // statement calls. The tweak comes after the coordinate is set and can still replace it; an
    // empty one is skipped, since calling it would throw.
    int Run(const std::string& coordinate, const std::function<void(JobParts&)>& tweak = {}) {
        JobParts parts;
        parts.coordinate = coordinate;
        if (tweak) tweak(parts);
        return Run(parts);
    }
    // The findings of the pins (group 0x5C) with their texts.
    std::vector<Seen> PinFindings() const {
        std::vector<Seen> seen;
        // The shift leaves the group: 0x5C2B >> 8 is 0x5C. Findings of other groups that the same
        // job brings are passed over.
        for (const auto& f : findings)
            if ((f.code >> 8) == 0x5C) seen.push_back({f.code, f.texts});
        return seen;
    }
    // Reads as many records as the unit counts. The records stand in insert order, not in the
    // order of the section.
    std::vector<std::string> Refs() const {
        std::vector<std::string> refs;
        std::uint16_t n = 0;
        ErrStatus s{0, 0};
        pins->GetProgBackupPinSeqCnt(&n, &s);
        for (int i = 0; i < n; ++i) refs.emplace_back(pins->Records()[i].Ref);
        return refs;
    }

    CUnitCoreBackupPinSeq* pins = nullptr;
};

// Every test below runs once in each mode against the same expected values, so the two ways of
// reading a job have to agree.
INSTANTIATE_TEST_SUITE_P(BothModes, BackupPins, ::testing::Values(Mode::HostReader, Mode::JobImage), seqjob::ModeName);

// Outside a check run the module being checked is module 0: the road job's placements, which
// its local pin names, are module 1's.
TEST_P(BackupPins, TheRoadJobsPinsPass) {
    EXPECT_EQ(Run(JobParts{}), 1);
    EXPECT_EQ(PinFindings(), std::vector<Seen>{});
    EXPECT_EQ(Refs(), std::vector<std::string>{"BP1"});
    EXPECT_EQ(pins->LocalPinCount(), 0);
}

TEST_P(BackupPins, PinCountOfModuleAndPanel) {
    struct Case {
        const char* name;
        std::string type, panelX, panelY;
        int rotation;
        bool spec6;
        int max;
    };
    // The panel is 250 by 150, so 150 lies across the conveyor unturned and 250 when turned. The
    // turned panel gives 8 for type 201 but 16 for type 401: the width alone does not decide, the
    // module type does too.
    const Case cases[] = {
        {"narrow panel", "201", "250.000", "150.000", 0, false, 8},
        {"turned, the X size across", "201", "250.000", "150.000", 1, false, 8},
        {"turned on revision 4, wider than 170", "401", "250.000", "150.000", 1, false, 16},
        {"JEK with site switch index 6", "2", "250.000", "150.000", 0, true, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file's line "SpecialSpec7" sets site switch index 6 (the file counts from 1).
        CUnitSpecialSpecInfo::GetInstance()->ApplyLine(c.spec6 ? "SpecialSpec7=1" : "SpecialSpec7=0", 1);
        Run(Pins({Pin("1")}), [&](JobParts& p) {
            p.panelX = c.panelX;
            p.panelY = c.panelY;
            p.panelRotation = c.rotation;
            p.moduleType = std::stoi(c.type);
        });
        // Only the limit is compared; findings of these runs do not matter here.
        EXPECT_EQ(pins->MaxPinCount(), c.max);
    }
}

// For each section of pins: what is reported and which pins remain. The two are independent, as a
// pin can be dropped without a finding (class 2) or kept in spite of one (beyond the panel).
TEST_P(BackupPins, WhichPinsAreKept) {
    std::vector<Line> nine;
    // The pins stand at x 51, 72 and so on up to 219. Steps of 21 mm stay above the 20 mm that two
    // pins must keep, so the count is the only thing wrong.
    for (int i = 1; i <= 9; ++i) nine.push_back(Pin(std::to_string(i), std::to_string(30 + 21 * i) + ".000"));
    Line local = Pin("5", "100.000");
    // Class 1 makes the pin local, and its reference list holds two ids separated by a tab. The
    // glue job below has only sequence 7, so one match out of the list is enough to keep the pin.
    local["Class"] = "1";
    local["Reflist"] = "3\t7";
    // A glue head's sequence 7, whose reference list the local pin names.
    const std::vector<std::string> glueColumns = {"Id", "GSQBN", "GSQSC", "GSQSS", "Type", "GSQX", "GSQY", "GSQZ",
                                                  "GSQQ", "GlueTime", "ApplyCheck", "GSQMMSTR", "GSQSMSTR", "GSQCM",
                                                  "HeightOffset"};
    const Line glue = {{"Id", "7"},        {"GSQBN", "1"},       {"GSQSC", "G7"},      {"GSQSS", "0"},
                       {"Type", "D"},      {"GSQX", "10.000"},   {"GSQY", "20.000"},   {"GSQZ", "0.000"},
                       {"GSQQ", "0.00"},   {"GlueTime", "10"},   {"ApplyCheck", "0"},  {"GSQMMSTR", "FID1"},
                       {"GSQSMSTR", "FID2"}, {"GSQCM", "1"},     {"HeightOffset", "0.000"}};
    const std::string withGlue = seqjob::Coordinate("GLUE", {{"7", "1", "0"}}, glueColumns, {glue});
    const auto glueHead = [](JobParts& p) { p.headType = 101; };
    // No sequence has the id 99, so this local pin belongs to nothing in the job and is dropped
    // together with its order line, without a finding.
    Line stranger = local;
    stranger["Reflist"] = "99";
    Line other = Pin("6", "150.000");
    other["Class"] = "2";
    // Pin() does set a class, but the section is written with the columns below, which lack it, so
    // the item is missing from the job text.
    const Line noClass = Pin("7", "180.000");
    const std::vector<std::string> noClassColumn = {"Id", "GSQSC", "Reflist", "GSQX", "GSQY"};
    // Written with one decimal on purpose: finding 0x5C1F repeats the job's text "300.0", while
    // 0x5C2B gives the number formatted as "300.000". Its -70.500 is the way back to x 229.5.
    const Line wide = Pin("8", "300.0");
    struct Case {
        const char* name;
        std::string coordinate;
        std::vector<Seen> seen;
        std::vector<std::string> refs;
        std::function<void(JobParts&)> tweak = {};
    };
    const Case cases[] = {
        {"the ninth pin is one too many", Pins(nine), {{0x5C2C, {"8"}}},
         {"BP1", "BP2", "BP3", "BP4", "BP5", "BP6", "BP7", "BP8"}},
        // (The dispenser's job has no glue-check sequence: the data check's 0x5C5C.)
        {"a local pin of a glue sequence", Pins({Pin("1"), local}, {{"*"}}, true, kColumns, withGlue),
         {{0x5C5C, {"0"}}}, {"BP1", "BP5"}, glueHead},
        {"a local pin of no sequence here, and its order line", Pins({Pin("1"), stranger}), {}, {"BP1"}},
        {"class 2 is passed over", Pins({Pin("1"), other}), {}, {"BP1"}},
        {"a missing class makes a global pin", Pins({noClass}, {{"*"}}, true, noClassColumn),
         {{0x5C28, {}}, {0x5C21, {"BP7", ""}}}, {"BP7"}},
        {"a pin beyond the panel is still checked", Pins({wide}),
         {{0x5C1F, {"BP8", "300.0"}}, {0x5C2B, {"BP8", "300.000", "-70.500", ""}}}, {"BP8"}},
        {"a pin without its order line", Pins({Pin("1"), Pin("2", "120.000")}, {{"2", "1"}}),
         {{0x5C26, {"-1"}}}, {"BP1", "BP2"}},
        {"order lines in another order", Pins({Pin("1"), Pin("2", "120.000")}, {{"2", "1"}, {"1", "2"}}), {},
         {"BP2", "BP1"}},
        {"no section", Pins({Pin("1")}, {}, false), {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The run returns 1 in every case, with pin findings or without.
        EXPECT_EQ(Run(c.coordinate, c.tweak), 1);
        EXPECT_EQ(PinFindings(), c.seen);
        EXPECT_EQ(Refs(), c.refs);
    }
}

// The third text of 0x5C2B (program x) and 0x5C2E (program y) is the signed move that brings the
// pin to the limit it broke: 15.000 with +5.500 and 1.500 with +19.000 both lead to x 20.5. On the
// 100 mm panel 1.000 with +1.000 leads to 2.0, the limit at the panel's edge.
TEST_P(BackupPins, PositionChecks) {
    const auto panel = [](const std::string& x, const std::string& y, int rotation = 0, int type = 1,
                          const std::string& process = "") {
        // Captures by copy, because the returned function runs long after the arguments of this
        // call are gone.
        return [=](JobParts& p) {
            p.panelX = x;
            p.panelY = y;
            p.panelRotation = rotation;
            p.moduleType = type;
            p.process = process;
        };
    };
    // The area runs from y 40 to 60. A pin at 45 is told to move by -13.5 to 31.5, which is 8.5 mm
    // before the area begins.
    const std::string area = "item \"BackupPinProhibitedAreaY1\" \"40.0\"\nitem \"BackupPinProhibitedAreaY2\" \"60.0\"\n";
    // Both borders are 50, so the area has no width, and a pin exactly on it is not reported.
    const std::string line = "item \"BackupPinProhibitedAreaY1\" \"50.0\"\nitem \"BackupPinProhibitedAreaY2\" \"50.0\"\n";
    struct Case {
        const char* name;
        std::function<void(JobParts&)> tweak;
        std::vector<Line> pins;
        std::vector<Seen> seen;
    };
    // Turning the panel changes which program axis a rail limits: turned once, y 199 has to go
    // back to 198; turned three times, x 245 has to go back to 235. The 30 mm panel leaves no room
    // at all and gives one finding of its own instead of a move. In the last two cases both pins
    // have the same y, so their distance is the difference in x: 19.99 is reported, exactly 20 is
    // not.
    const Case cases[] = {
        {"left of the reach", panel("250.000", "200.000"), {Pin("1", "15.000")},
         {{0x5C2B, {"BP1", "15.000", "+5.500", ""}}}},
        {"the reach farther than the edge", panel("250.000", "200.000"), {Pin("1", "1.500")},
         {{0x5C2B, {"BP1", "1.500", "+19.000", ""}}}},
        {"the edge of a small panel", panel("100.000", "200.000"), {Pin("1", "1.000")},
         {{0x5C2B, {"BP1", "1.000", "+1.000", ""}}}},
        {"turned once, the conveyor runs along the program y", panel("250.000", "200.000", 1),
         {Pin("1", "20.000", "199.000")}, {{0x5C2E, {"BP1", "199.000", "-1.000", ""}}}},
        {"turned three times, the front rail lies along the program x", panel("250.000", "200.000", 3),
         {Pin("1", "245.000", "100.000")}, {{0x5C2B, {"BP1", "245.000", "-10.000", ""}}}},
        {"the band of a wide conveyor reaches the rear rail", panel("250.000", "300.000", 0, 201),
         {Pin("1", "125.000", "300.000")}, {{0x5C2E, {"BP1", "300.000", "-18.000", ""}}}},
        {"the single-conveyor band", panel("250.000", "400.000", 0, 401), {Pin("1", "125.000", "190.000")},
         {{0x5C2E, {"BP1", "190.000", "-8.500", "warning_WOX2C"}}}},
        {"a prohibited area", panel("250.000", "200.000", 0, 1, area), {Pin("1", "60.000", "45.000")},
         {{0x5C2E, {"BP1", "45.000", "-13.500", ""}}}},
        {"a prohibited area of no width", panel("250.000", "200.000", 0, 1, line), {Pin("1", "60.000", "50.000")}, {}},
        {"no room between the rails", panel("250.000", "30.000"), {Pin("1", "60.000", "20.000")},
         {{0x5CC6, {"  0.000000", "  0.000000"}}}},
        {"two pins closer than 20 mm", {}, {Pin("1"), Pin("2", "79.990")}, {{0x5C2D, {"BP1", "BP2"}}}},
        {"two pins 20 mm apart", {}, {Pin("1"), Pin("2", "80.000")}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Run(Pins(c.pins), c.tweak);
        EXPECT_EQ(PinFindings(), c.seen);
    }
}

TEST_P(BackupPins, PinsOfModuleWithoutAutomaticPinsAreAWarning) {
    // Taken before the run and compared afterwards, since the engine's count may already hold
    // errors of earlier runs.
    const std::uint32_t before = CDataCheckEngine::GetInstance()->RunErrorCount();
    // With automatic pins off, the default job's pin is not kept, so Refs() is empty, but the run
    // still returns 1.
    EXPECT_EQ(Run(JobParts{.autoBackupPin = 0}), 1);
    EXPECT_EQ(PinFindings(), (std::vector<Seen>{{0x5C95, {}}}));
    EXPECT_EQ(Refs(), std::vector<std::string>{});
    EXPECT_EQ(CDataCheckEngine::GetInstance()->RunErrorCount(), before);  // a warning is not counted
}

// The single-conveyor band of a class-7 module is a warning: the run counts as many errors as
// with the pin beside the band. The rear interval of a wide conveyor is one error more.
TEST_P(BackupPins, TheSingleConveyorBandIsNotCounted) {
    struct Case {
        const char* name;
        int moduleType;
        std::string panelY, y;
        std::uint32_t counted;
    };
    const Case cases[] = {
        {"single-conveyor band", 401, "400.000", "190.000", 0},
        {"rear interval", 201, "300.000", "300.000", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives the number of errors that one run adds, with the pin at this y and the case's
        // panel and module type. Being a difference, it does not depend on what was counted
        // before.
        const auto errors = [&](const std::string& y) {
            const std::uint32_t before = CDataCheckEngine::GetInstance()->RunErrorCount();
            Run(Pins({Pin("1", "125.000", y)}), [&](JobParts& p) {
                p.panelY = c.panelY;
                p.moduleType = c.moduleType;
            });
            return CDataCheckEngine::GetInstance()->RunErrorCount() - before;
        };
        // The same job with the pin clear of the band. Errors that have nothing to do with the pin
        // occur in both runs and cancel out in on - beside.
        const std::uint32_t beside = errors("100.000");
        EXPECT_EQ(PinFindings(), std::vector<Seen>{});
        const std::uint32_t on = errors(c.y);
        ASSERT_EQ(PinFindings().size(), 1u);
        // Both cases report the same code, so the code does not tell a warning from an error; only
        // the count does, 0 for the band and 1 for the rear interval.
        EXPECT_EQ(PinFindings()[0].code, 0x5C2Eu);
        EXPECT_EQ(on - beside, c.counted);
    }
}

// One edge mark at (50, 5) with a scan area of 10 x 10 on a module that sets its pins
// automatically in operation mode 2 and reference mode 0: the data check's field of view is
// 50 +- 13.3 by 5 +- 13.3.
TEST_P(BackupPins, PinsInThePanelEdgeView) {
    // The scan height is changed from 6 to 10 so that the scan area is square and the view reaches
    // equally far in x and y.
    const std::string process =
        "item \"OperationMode\" \"2\"\nitem \"ReferenceMode\" \"0\"\n" +
        seqjob::Replaced(edgemarks::PanelEdge("ScanAreaX", "10.0"), "\"ScanAreaY\" \"6.0\"", "\"ScanAreaY\" \"10.0\"");
    const std::string coordinate = edgemarks::WithMark(edgemarks::EdgeMark("50.000", "5.000"));
    struct Case {
        std::string x;
        std::vector<Seen> seen;
    };
    // In x the view runs from 36.7 to 63.3, so 62.0 lies inside and 63.4 just outside. The pin has
    // the mark's y, which leaves x alone to decide. The finding names the pin, its position, the
    // mark's position and the two sizes of the scan area.
    const Case cases[] = {
        {"62.000", {{0x5C9B, {"BP1", "62.000", "5.000", "50.000", "5.000", "10.000", "10.000"}}}},
        {"63.400", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(Run(Pins({Pin("1", c.x, "5.000")}, {{"*"}}, true, kColumns, coordinate),
                      [&](JobParts& p) { p.process = process; }),
                  1);
        // Only the camera's code is compared, so that other findings about a pin this close to the
        // panel's edge do not matter here.
        std::vector<Seen> inView;
        for (const Seen& s : PinFindings())
            if (s.code == 0x5C9B) inView.push_back(s);
        EXPECT_EQ(inView, c.seen);
    }
}

}  // namespace
