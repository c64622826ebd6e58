// The vision and mark steps of a lane's download and the vision checks of its data check, in both
// job-access modes: the 2D codes of the parts, the edge marks on the panel, the reference fiducials
// of the placements, the protrusion of the placed parts, the bottom and package 2D codes, the pin
// checks, the side lights against the part camera, and the part sizes that the module's camera can
// take.
#include "EdgeMarkJob.h"
#include "FakeHost.h"
#include "SeqUnitJob.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

using roadjobs::JobParts;
using seqjob::Line;
using seqjob::Mode;
using namespace edgemarks;

// The road job's shape file under another name, with further sections in its PROCESS block.
std::string ShapeFile(const std::string& name, const std::string& process = "") {
    std::string t = roadjobs::kPartShapes;
    t = t.substr(std::string("group 5 {\n").size());
    t.resize(t.size() - std::string("}\n").size());
    const std::string file = "file 5 \"R0603\"";
    t.replace(t.find(file), file.size(), "file 5 \"" + name + "\"");
    const std::string mark = "BLOCK 3 \"MARK\"";
    return t.insert(t.find(mark), process);
}

// A 2D code read by the mark camera on top of the part.
const std::string kTop2DCode =
    "BLOCK 3 \"2DCODECHK\" {\nitem \"2DDoCheck\" \"1\"\nitem \"CheckType\" \"1\"\nitem \"Side\" \"0\"\n"
    "item \"2DType\" \"0\"\n}\n";

// The road job's feeders as those of module 0, the module being checked outside a check run.
std::string ModuleZeroFeeders() {
    std::string t = roadjobs::kFeederSetup;
    for (const char* id : {"11001", "11101"}) t.replace(t.find(id), 5, std::string(id).substr(1));
    return t;
}

// The tape feeder's AVL of the part numbers P01 to Pn, each of its own shape S01 to Sn with the
// process sections given; the tray feeder's part keeps its shape R0603 (with `ownProcess`).
JobParts ManyShapes(int n, const std::string& process, const std::string& ownProcess) {
    JobParts p;
    p.feederSetup = ModuleZeroFeeders();
    std::string info = "Flag,PartNumber\\x0A";
    std::string numbers = roadjobs::PartNumberFile("R-10K-0603"), shapes = ShapeFile("R0603", ownProcess);
    for (int i = 1; i <= n; ++i) {
        const std::string k = (i < 10 ? "0" : "") + std::to_string(i);
        info += (i == 1 ? "1,\\\"P" : "0,,\\\"P") + k + "\\\"\\x0A";
        numbers += roadjobs::PartNumberFile("P" + k, "S" + k);
        shapes += ShapeFile("S" + k, process);
    }
    p.avls = "group 11 {\nfile 11 \"AVL-R10K\" {\nBLOCK 0 \"AVL\" {\nBLOCK 1 \"INFORMATION\" {\nitem \"AvlInfo\" \"" +
             info + "\"\n}\n}\n}\n}\n";
    p.partNumbers = "group 4 {\n" + numbers + "}\n";
    p.shapes = "group 5 {\n" + shapes + "}\n";
    return p;
}

// The message lines of a finding, as the message builder sends them on a top-side lane.
std::vector<std::string> MessageOf(const unittest::Finding& f) {
    std::vector<const char*> args;
    for (std::size_t i = 0; i < f.texts.size(); ++i)
        args.push_back(i < f.skipped.size() && f.skipped[i] ? msg::kSkipMarker : f.texts[i].c_str());
    FakeHost host;
    host.Report(f.code, f.sub, args, f.selector);
    std::vector<std::string> lines;
    for (const auto& line : host.sent) lines.push_back(line.substr(2));
    return lines;
}

class VisionSteps : public seqjob::Fixture {
protected:
    using Fixture::Run;
    // The findings of one code.
    std::vector<unittest::Finding> Of(std::uint32_t code) const {
        std::vector<unittest::Finding> out;
        for (const auto& f : findings)
            if (f.code == code) out.push_back(f);
        return out;
    }
    long Count(const std::string& line) const {
        const std::vector<std::string> lines = Lines();
        return std::count(lines.begin(), lines.end(), line);
    }
};

INSTANTIATE_TEST_SUITE_P(BothModes, VisionSteps, ::testing::Values(Mode::HostReader, Mode::JobImage),
                         seqjob::ModeName);

// The mark camera reads the 2D codes of at most ten shapes: the first ten are traced, more are
// one finding with their number, and the download goes on.
TEST_P(VisionSteps, TopTwoDCodesOfAtMostTenShapes) {
    EXPECT_EQ(Run(ManyShapes(10, kTop2DCode, kTop2DCode)), 1);
    EXPECT_EQ(Count("===== TopParts2DInfo ====="), 10);
    ASSERT_EQ(Of(0x59AB).size(), 1u);
    EXPECT_EQ(Of(0x59AB)[0].texts, std::vector<std::string>{"11"});
    EXPECT_EQ(Run(ManyShapes(10, kTop2DCode, "")), 1);
    EXPECT_EQ(Count("===== TopParts2DInfo ====="), 10);
    EXPECT_TRUE(Of(0x59AB).empty());
}

// An edge mark lies on the panel up to its size (0x2159 beyond, the texts right-aligned in seven
// characters); the panel-edge settings are checked against their ranges.
TEST_P(VisionSteps, EdgeMarkOnThePanelAndItsSettings) {
    struct Case {
        const char* name;
        std::string x, y, item, value;
        std::uint32_t code;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"at the panel size", "250.000", "180.000", "", "", 0, {}},
        {"left of the panel",
         "-0.010",
         "5.000",
         "",
         "",
         0x2159,
         {"  -0.01", "   0.00", " 250.00", "   5.00", "   0.00", " 180.00"}},
        {"scan area X below 6.5", "5.000", "5.000", "ScanAreaX", "6.4", 0x542E, {"6.400"}},
        {"scan area Y above 9", "5.000", "5.000", "ScanAreaY", "9.1", 0x542F, {"9.100"}},
        {"shutter speed above 1000", "5.000", "5.000", "ShutterSpeed", "1001", 0x5430, {"1001"}},
        {"lighting pattern 3", "5.000", "5.000", "LightingPattern", "3", 0x5432, {"3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JobParts p;
        p.coordinate = WithMark(EdgeMark(c.x, c.y));
        p.process = PanelEdge(c.item, c.value);
        EXPECT_EQ(Run(p), 1);
        EXPECT_TRUE(Traced("PriSetEMarkData PrgOK2"));
        std::vector<unittest::Finding> found;
        for (std::uint32_t code : {0x2159u, 0x542Eu, 0x542Fu, 0x5430u, 0x5431u, 0x5432u})
            for (const auto& f : Of(code)) found.push_back(f);
        if (c.code == 0) {
            EXPECT_TRUE(found.empty());
        } else {
            ASSERT_EQ(found.size(), 1u);
            EXPECT_EQ(found[0].code, c.code);
            EXPECT_EQ(found[0].texts, c.texts);
        }
    }
}

// On an extended conveyor (a JEK module of revision 8) both edge marks are kept and each is held
// against the panel: the second one off the panel is reported (0x2159).
TEST_P(VisionSteps, BothEdgeMarksOfAnExtendedConveyor) {
    for (const char* x : {"250.000", "250.010"}) {
        SCOPED_TRACE(x);
        std::string t = WithMark(EdgeMark("5.000", "5.000"));
        const std::string model = "}\nLEVEL2 0 \"WOX-M1\"";
        std::string second = EdgeMark(x, "5.000");
        second.replace(second.find("E1"), 2, "E2");
        t.insert(t.find(model), "cell \"4\"\n" + second + "endrow\n");
        t.insert(t.size() - std::string("}\n}\n").size(), "cell \"4\"\ncell \"4\"\nendrow\n");
        JobParts p;
        p.feederSetup = ModuleZeroFeeders();
        p.moduleType = 802;
        p.moduleGeneral = "item \"ConveyorType\" \"2\"\n";
        p.coordinate = t;
        p.process = PanelEdge();
        EXPECT_EQ(Run(p), 1);
        EXPECT_TRUE(Traced("PriSetEMarkData PrgOK2"));
        EXPECT_EQ(Count("PriCreatePanelEdgeInfo PrgOK"), 2);
        std::vector<std::string> first;
        for (const auto& f : Of(0x2159)) first.push_back(f.texts.at(0));
        EXPECT_EQ(first, std::string(x) == "250.000" ? std::vector<std::string>{} : std::vector<std::string>{" 250.01"});
    }
}

// The road job's shape with its protrusion switch set.
std::string ProtrudingShape() {
    std::string t = roadjobs::kPartShapes;
    const std::string height = "item \"PTPMNH\" \"0.45\"\n";
    return t.insert(t.find(height) + height.size(), "item \"Protrusion\" \"1\"\n");
}

// The road job's placements with the first one at another X.
std::string FirstPlacementAt(const std::string& x) {
    std::string t = roadjobs::kCoordinate;
    const std::string first = "cell \"20.000\"";
    return t.replace(t.find(first), first.size(), "cell \"" + x + "\"");
}

// A part that may protrude reaches over the right panel edge: at exactly the largest protrusion
// (27.5 mm beside a panel of 250 mm on a conveyor of 305 mm) it is silent, one micrometre more is
// reported; without the transfer switch or the shape's switch nothing is computed.
TEST_P(VisionSteps, PlacedPartProtrusionOverThePanelEdge) {
    struct Case {
        const char* name;
        const char* x;  // the part of 1.6 mm ends at x + 10 (board) + 0.8
        bool transfer;
        bool protruding;
        std::vector<std::uint32_t> subs;
    };
    const Case cases[] = {
        {"exactly the largest", "266.700", true, true, {}},
        {"one micrometre more", "266.701", true, true, {0x10002}},
        {"without the transfer switch", "266.701", false, true, {}},
        {"a shape that does not protrude", "266.701", true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JobParts p;
        p.feederSetup = ModuleZeroFeeders();
        p.coordinate = FirstPlacementAt(c.x);
        if (c.transfer) p.process = "item \"OverhangSubstrateTransfer\" \"1\"\n";
        if (c.protruding) p.shapes = ProtrudingShape();
        EXPECT_EQ(Run(p), 1);
        std::vector<std::uint32_t> subs;
        for (const auto& f : Of(0x5C9A)) subs.push_back(f.sub);
        EXPECT_EQ(subs, c.subs);
        if (!c.subs.empty()) {
            EXPECT_EQ(Of(0x5C9A)[0].texts,
                      (std::vector<std::string>{"1", "R1", "250.000", "0.000", "NULL", "0.000", "27.501"}));
        }
    }
}

// A paired JAV module of revision 4 (619 mm long) with a 250 mm panel stopped 169.5 mm off has
// 15 mm before the panel, above the 13.77 mm of conveyance speed 3 (0x54E0). What protrudes over the
// left panel edge, the module's own amount or a placed part, takes its room off; the pair is exempt
// from the protrusion findings themselves (0x54C1, 0x5C9A). Each placement of a protruding shape
// records its overhang, and a 0 clears the record, so only the overhangs after the last placement
// within the panel count.
TEST_P(VisionSteps, ProtrusionOverTheLeftEdgeNarrowsThePairedPanelCentre) {
    struct Case {
        const char* name;
        std::string process;
        const char* placement;  // the X of a placement: R1 (placed first) at 20 mm or R2 (placed last) at 30 mm
        const char* x;  // R1 of 1.6 mm starts at x + 10 (board) - 0.8, R2 turned 90 degrees at x + 10 - 0.4
        bool reported;
    };
    const std::string transfer = "item \"OverhangSubstrateTransfer\" \"1\"\n";
    const auto amount = [](const char* left) { return std::string("item \"AmountOfProtrusionL\" \"") + left + "\"\n"; };
    const Case cases[] = {
        {"nothing protrudes", transfer, "20.000", "20.000", false},
        {"the module's own amount leaves the limit", amount("1.230"), "20.000", "20.000", false},
        {"the module's own amount one micrometre more", amount("1.231"), "20.000", "20.000", true},
        {"the last placed part 1.230 mm over the edge", transfer, "30.000", "-10.830", false},
        {"the last placed part 1.231 mm over the edge", transfer, "30.000", "-10.831", true},
        {"a placed part without the transfer switch", "", "30.000", "-10.831", false},
        {"a placed part before placements within the panel", transfer, "20.000", "-10.431", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JobParts p;
        p.coordinate = seqjob::OwnPlacements(seqjob::Replaced(roadjobs::kCoordinate,
                                                              std::string("cell \"") + c.placement + "\"",
                                                              std::string("cell \"") + c.x + "\""));
        p = seqjob::OwnModule(p);
        p.moduleType = 501;
        p.paired = 1;
        p.process = c.process;
        p.shapes = ProtrudingShape();
        EXPECT_EQ(RunText(seqjob::Replaced(roadjobs::Job(p), "item \"PanelStopPosOffsetForPair\" \"0.000\"",
                                           "item \"PanelStopPosOffsetForPair\" \"169.500\"")),
                  1);
        EXPECT_TRUE(Traced("END:CheckPlacePartAmountProt"));
        std::vector<std::string> offsets;
        for (const auto& f : Of(0x54E0)) offsets.push_back(f.texts.at(0));
        EXPECT_EQ(offsets, c.reported ? std::vector<std::string>{"169.500"} : std::vector<std::string>{});
        EXPECT_TRUE(Of(0x54C1).empty());
        EXPECT_TRUE(Of(0x5C9A).empty());
    }
}

// A placement that names no reference marks is corrected by the fiducials of its reference: on a
// module of revision 0 that is reported for every such fiducial record (here the fiducial FID1,
// which the other placements use as their main mark, and the placement's reference), whether it
// is the first or the last placement; where every placement names its marks, nothing is.
TEST_P(VisionSteps, PlacementCorrectedByTheFiducialsOfItsReference) {
    struct Case {
        const char* placement;  // the Ref whose marks are taken away, none when null
        std::uint32_t record;
    };
    for (const Case& c : {Case{"R1", 0}, Case{nullptr, 0}, Case{"R2", 2}}) {
        SCOPED_TRACE(c.placement != nullptr ? c.placement : "none");
        std::string t = roadjobs::kCoordinate;
        if (c.placement != nullptr) {
            const std::string named = std::string("cell \"") + c.placement + "\"\ncell \"FID1\"\ncell \"FID2\"";
            t.replace(t.find(named), named.size(), "cell \"fid1\"\ncell \"\"\ncell \"\"");
        }
        JobParts p;
        p.feederSetup = ModuleZeroFeeders();
        p.coordinate = t;
        EXPECT_EQ(Run(p), 1);
        EXPECT_TRUE(Traced("OK:PlaceSeqFMarkSetting"));
        const auto found = Of(0x5C8E);
        ASSERT_EQ(found.size(), c.placement != nullptr ? 1u : 0u);
        if (found.empty()) continue;
        EXPECT_EQ(found[0].sub, c.record);
        EXPECT_EQ(found[0].texts, (std::vector<std::string>{"1", "fid1", "", "JAV"}));
    }
}

// The road job's shape with the given items replaced (item, old value, new value) and sections
// added to its PROCESS block.
std::string Shape(const std::vector<std::array<std::string, 3>>& items, const std::string& process = "",
                  const std::string& name = "R0603") {
    std::string t = ShapeFile(name, process);
    for (const auto& [item, from, to] : items) {
        const std::string old = "item \"" + item + "\" \"" + from + "\"";
        t.replace(t.find(old), old.size(), "item \"" + item + "\" \"" + to + "\"");
    }
    return t;
}

// The tape feeder's AVL members R-10K-0603 (shape R0603 as given) and R-10K-0603-B (a plain shape
// R0603B); the tray feeder supplies R-10K-0603-B, so R0603 is supplied once. Top-view settings as
// given.
JobParts OneSuppliedShape(const std::string& shape, const std::string& tvrPickup = "1") {
    JobParts p;
    std::string feeders = ModuleZeroFeeders();
    const std::string tray = "cell \"1101\"\ncell \"1\"\ncell \"0\"\ncell \"R-10K-0603\"";
    feeders.replace(feeders.find(tray), tray.size(), "cell \"1101\"\ncell \"1\"\ncell \"0\"\ncell \"R-10K-0603-B\"");
    p.feederSetup = feeders;
    std::string a = roadjobs::PartNumberFile("R-10K-0603"), b = roadjobs::PartNumberFile("R-10K-0603-B", "R0603B");
    const std::string pickup = "item \"PnTvrPickUpUsing\" \"1\"";
    a.replace(a.find(pickup), pickup.size(), "item \"PnTvrPickUpUsing\" \"" + tvrPickup + "\"");
    p.partNumbers = "group 4 {\n" + a + b + "}\n";
    p.shapes = "group 5 {\n" + shape + ShapeFile("R0603B") + "}\n";
    return p;
}

// A 2D code read on the package (side 3) of a part in an embossed tape, on a head that reads both
// sides and without top-view settings: only the module finding, once for the one part.
TEST_P(VisionSteps, PackageTwoDCodeOfOneSuppliedPart) {
    const std::string package2D = "BLOCK 3 \"2DCODECHK\" {\nitem \"2DDoCheck\" \"1\"\nitem \"CheckType\" \"1\"\n"
                                  "item \"Side\" \"3\"\nitem \"2DType\" \"0\"\n}\n";
    JobParts p = OneSuppliedShape(Shape({}, package2D), "0");
    p.headType = 4;
    Run(p);
    ASSERT_EQ(Of(0xABCC).size(), 1u);
    EXPECT_EQ(Of(0xABCC)[0].texts, (std::vector<std::string>{"AVL-R10K", "R-10K-0603", "R0603", "JAV"}));
    for (std::uint32_t code : {0xABCBu, 0xB05Fu, 0xB05Eu}) EXPECT_TRUE(Of(code).empty()) << std::hex << code;
    // With top-view pick-up and no place use the part must be seen: its feature bit 1.
    p = OneSuppliedShape(Shape({}, package2D), "1");
    p.headType = 4;
    Run(p);
    ASSERT_EQ(Of(0xB05E).size(), 1u);
    EXPECT_EQ(Of(0xB05E)[0].texts, (std::vector<std::string>{"AVL-R10K", "R-10K-0603", "R0603", "1"}));
}

// The tape feeder's AVL member R-10K-0603 of shape R0603 with a bottom 2D code check, its code
// given or not, on the given head.
JobParts BottomTwoDCodeJob(int head, bool code) {
    const std::string bottom2D = "BLOCK 3 \"2DCODECHK\" {\nitem \"2DDoCheck\" \"1\"\nitem \"CheckType\" \"0\"\n"
                                 "item \"Side\" \"1\"\nitem \"2DType\" \"0\"\n}\n";
    JobParts p = OneSuppliedShape(Shape({}, bottom2D));
    if (code) {
        const std::string label = "item \"PMABAR\" \"R10K\"\n";
        p.partNumbers.insert(p.partNumbers.find(label) + label.size(), "item \"Bottom2DCode\" \"2D-R10K\"\n");
    }
    p.headType = head;
    return p;
}

// A bottom 2D code read on the part that a used feeder supplies once (R-10K-0603 of shape R0603):
// its code must be given (0x5815) and the head must read bottom codes (0x5488; heads 10 and 19 need
// no head or size check).
TEST_P(VisionSteps, BottomTwoDCodeOfASuppliedPart) {
    struct Case {
        const char* name;
        int head;
        bool code;
        std::vector<std::uint32_t> codes;
    };
    const Case cases[] = {
        {"the code given", 8, true, {}},
        {"no code", 8, false, {0x5815}},
        {"no code on head 10", 10, false, {0x5815}},
        {"a head that cannot read it", 12, true, {0x5488}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Run(BottomTwoDCodeJob(c.head, c.code));
        std::vector<std::uint32_t> codes;
        for (const auto& f : findings)
            if (f.code == 0x5815 || f.code == 0x5488 || f.code == 0x5489) codes.push_back(f.code);
        EXPECT_EQ(codes, c.codes);
    }
    Run(BottomTwoDCodeJob(12, false));
    ASSERT_EQ(Of(0x5815).size(), 1u);
    EXPECT_EQ(Of(0x5815)[0].texts, std::vector<std::string>{"R-10K-0603"});
    ASSERT_EQ(Of(0x5488).size(), 1u);
    EXPECT_EQ(Of(0x5488)[0].texts, (std::vector<std::string>{"R-10K-0603", "R0603", "ZOD"}));
}

// The vision part size of a bottom 2D part against the standard camera (45 x 38 mm; head 8 adds no
// pick offsets), set after the download as the vision handoff stores it (0x5489).
TEST_P(VisionSteps, BottomTwoDPartSizeByTheCamera) {
    struct Case {
        double x, y;  // micrometres
        std::vector<std::string> texts;  // of the finding, if any
    };
    const Case cases[] = {
        {45000, 38000, {}},
        {45001, 1000, {"R-10K-0603", "R0603", "45.00", "1.00", "Standard", "38", "45"}},
        {38001, 38001, {"R-10K-0603", "R0603", "38.00", "38.00", "Standard", "38", "45"}},
        {45000, 38001, {"R-10K-0603", "R0603", "45.00", "38.00", "Standard", "38", "45"}},
    };
    Run(BottomTwoDCodeJob(8, true));
    CUnitCorePartNum* parts = CUnitCorePartNum::GetInstance(0);
    std::int16_t part = -1;
    ASSERT_TRUE(parts != nullptr && parts->GetPartNumIdxByName("R-10K-0603", &part));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        ASSERT_EQ(parts->SetProgVAPartSize(part, c.x, c.y, 0.0, &st), 1);
        findings.clear();
        EXPECT_EQ(core->ChkBottom2DData(&st), 1);
        const auto found = Of(0x5489);
        ASSERT_EQ(found.size(), c.texts.empty() ? 0u : 1u);
        if (!c.texts.empty()) {
            EXPECT_EQ(found[0].texts, c.texts);
            // "Skip" is the builder's marker: the support line is left out of the message.
            EXPECT_EQ(found[0].skipped[3], c.texts[3] == "Skip");
        }
    }
}

// The road job with its shape's pin check, pick-up angle and vision type given.
JobParts PinCheckJob(const char* mode, const char* angle, const char* visionType) {
    const std::string pin = std::string("BLOCK 3 \"PINCHECK\" {\nitem \"PTPVIFPC\" \"") + mode + "\"\n}\n";
    std::string shape = Shape({{"PTPVICVT", "60", visionType}}, pin);
    const std::string pressure = "item \"PickPressure\" \"100\"\n";
    shape.insert(shape.find(pressure) + pressure.size(), std::string("item \"PPENCRPPQ\" \"") + angle + "\"\n");
    JobParts p;
    p.feederSetup = ModuleZeroFeeders();
    p.shapes = "group 5 {\n" + shape + "}\n";
    return p;
}

// Pin checks of the used part numbers (the road job's module of revision 0, standard camera): a
// polarity check (8) is reported on the revision (0x54B8) and with a pick-up angle (0x599D); a
// bottom mark (5) of a part that fits is not looked at further.
TEST_P(VisionSteps, PinCheckModesAgainstTheModule) {
    struct Case {
        const char* name;
        const char* mode;
        const char* angle;  // the shape's pick-up offset Q
        std::vector<std::uint32_t> codes;
    };
    const Case cases[] = {
        {"polarity", "8", "0", {0x54B8}},
        {"polarity with a pick-up angle", "8", "1.5", {0x54B8, 0x599D}},
        {"bottom mark that fits", "5", "1.5", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Run(PinCheckJob(c.mode, c.angle, "60"));
        std::vector<std::uint32_t> codes;
        for (const auto& f : findings)
            if (f.code == 0x54B8 || f.code == 0x599D || f.code == 0x599E || f.code == 0x5994) codes.push_back(f.code);
        EXPECT_EQ(codes, c.codes);
    }
    Run(PinCheckJob("8", "1.5", "60"));
    ASSERT_EQ(Of(0x54B8).size(), 1u);
    EXPECT_EQ(Of(0x54B8)[0].texts, (std::vector<std::string>{"R-10K-0603", "R0603", "JAV"}));
    ASSERT_EQ(Of(0x599D).size(), 1u);
    EXPECT_EQ(Of(0x599D)[0].texts, (std::vector<std::string>{"R0603", "8", " 1.50"}));
}

// The vision part size of a pin-check part against the standard camera's one image (45 x 38 mm),
// set after the download as the vision handoff stores it, with no multi-image reading: a polarity
// check too big is reported (0x599E); a bottom mark too big goes on to its vision type (241
// without two images: 0x5994).
TEST_P(VisionSteps, PinCheckPartTooBigForOneImage) {
    struct Case {
        const char* mode;
        const char* visionType;
        double x;  // micrometres, by 1 mm
        std::vector<std::uint32_t> codes;
    };
    const Case cases[] = {
        {"8", "60", 45000, {0x54B8}},
        {"8", "60", 45001, {0x54B8, 0x599E}},
        {"5", "241", 45000, {}},
        {"5", "241", 45001, {0x5994}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + "/" + c.visionType + "/" + std::to_string(c.x));
        Run(PinCheckJob(c.mode, "0", c.visionType));
        CUnitCorePartNum* parts = CUnitCorePartNum::GetInstance(0);
        std::uint16_t count = 0;
        ASSERT_TRUE(parts != nullptr && parts->GetProgTotalPartNum(&count, &st));
        for (std::int16_t i = 0; i < static_cast<std::int16_t>(count); ++i) {
            ASSERT_EQ(parts->SetProgVAPartSize(i, c.x, 1000.0, 0.0, &st), 1);
            ASSERT_EQ(parts->SetProgVAMultiImageFlag(i, 0, &st), 1);
        }
        findings.clear();
        EXPECT_EQ(core->PriCheckPinCheckModePartSize(&st), 1);
        std::vector<std::uint32_t> codes;
        for (const auto& f : findings) codes.push_back(f.code);
        EXPECT_EQ(codes, c.codes);
        if (c.codes.size() == 2) {
            EXPECT_EQ(Of(0x599E)[0].texts, (std::vector<std::string>{"R0603", "45.001", "1.000", "8"}));
        }
    }
}

// The side lights that the part numbers use against the module's part camera, set on the first
// part number after the download: at most one finding 0xAB74 naming the camera, the shape, which
// lighting carries the pattern, the LK3 support and the pattern with the camera it needs.
TEST_P(VisionSteps, SideLightsAgainstThePartCamera) {
    using Setter = int (CUnitCorePartNum::*)(std::int16_t, std::int32_t, ErrStatus*);
    struct Case {
        const char* name;
        int camera, lk3;
        Setter lighting;
        std::int32_t pattern;
        std::vector<std::string> texts;  // of the finding, if any
        std::vector<std::string> lines;  // its message from the camera line to the last
    };
    const std::string pin = "BLOCK 3 \"PINCHECK\" {\nitem \"PTPVIFPC\" \"8\"\n}\n";
    const std::string b20(20, ' '), b11(11, ' ');
    const std::string shape[] = {"    Shape Data", "        Part shape name(R0603)", "            Shape Process"};
    const std::string closing = b11 + "This parts camera cannot be used for the specified lighting pattern.";
    const Case cases[] = {
        {"no side light", 0, 0, &CUnitCorePartNum::SetProgVALighting, 0x0002, {}, {}},
        {"blue side light on the standard camera", 0, 0, &CUnitCorePartNum::SetProgVALighting, 0x0200,
         {"Standard", "R0603", "1", "Skip", "Sidelight Blue", "LVUQCL/LVJUQCL"},
         {b20 + "Camera Type : Standard", shape[0], shape[1], shape[2], "                Vision",
          b20 + "Lighting Pattern 1 : Sidelight Blue", closing, b11 + "select LVUQCL/LVJUQCL."}},
        {"LK3 blue pin-check light without LK3 support", 19, 0, &CUnitCorePartNum::SetPinCheckLighting, 0x0400,
         {"LVUQCL", "R0603", "3", "No", "Sidelight2 Blue", "LVUQCL(LK3)/LVJUQCL(LK3)"},
         {b20 + "Camera Type : LVUQCL", b20 + "Support Sidelight2 : No", shape[0], shape[1], shape[2],
          "                Pin Check", b20 + "Lighting Pattern for Pin Check : Sidelight2 Blue", closing,
          b11 + "select LVUQCL(LK3)/LVJUQCL(LK3)."}},
        {"LK3 side light on an LK3 camera", 9, 1, &CUnitCorePartNum::SetProgVALighting, 0x0100, {}, {}},
        {"side light on a blue camera", 19, 1, &CUnitCorePartNum::SetProgVALighting, 0x0001,
         {"LVUQCL", "R0603", "1", "Skip", "Sidelight", "LUQCL"},
         {b20 + "Camera Type : LVUQCL", shape[0], shape[1], shape[2], "                Vision",
          b20 + "Lighting Pattern 1 : Sidelight", closing, b11 + "select LUQCL."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JobParts p;
        p.feederSetup = ModuleZeroFeeders();
        p.moduleGeneral = "item \"CAMERATYPE\" \"" + std::to_string(c.camera) + "\"\nitem \"SupportsLUQCLLK3Camera\" \"" +
                          std::to_string(c.lk3) + "\"\n";
        p.shapes = "group 5 {\n" + Shape({}, pin) + "}\n";
        Run(p);
        CUnitCorePartNum* parts = CUnitCorePartNum::GetInstance(0);
        ASSERT_NE(parts, nullptr);
        ASSERT_EQ((parts->*c.lighting)(0, c.pattern, &st), 1);
        findings.clear();
        Mark();
        EXPECT_EQ(core->PriChkPartsCameraLP(0, &st), 1);
        EXPECT_EQ(Traced("Skip NoTarget"), c.pattern == 0x0002);
        const auto found = Of(0xAB74);
        ASSERT_EQ(found.size(), c.texts.empty() ? 0u : 1u);
        if (!c.texts.empty()) {
            EXPECT_EQ(found[0].texts, c.texts);
            // "Skip" is the builder's marker: the support line is left out of the message.
            EXPECT_EQ(found[0].skipped[3], c.texts[3] == "Skip");
            std::vector<std::string> lines = {"Error : 8000AB74", "Top", "    LINE-NAME", "        MODEL-NAME",
                                              "            Configuration", "                Modules"};
            lines.insert(lines.end(), c.lines.begin(), c.lines.end());
            EXPECT_EQ(MessageOf(found[0]), lines);
        }
    }
}

// Two used part numbers of one shape checked for polarity with a multi-image vision type, their
// multi-image reading set to none after the download: one finding 0x5994, and the check ends there.
TEST_P(VisionSteps, MultiImagePinCheckReportedOnce) {
    const std::string pin = "BLOCK 3 \"PINCHECK\" {\nitem \"PTPVIFPC\" \"8\"\n}\n";
    JobParts p = OneSuppliedShape(Shape({{"PTPVICVT", "60", "241"}}, pin));
    p.shapes = "group 5 {\n" + Shape({{"PTPVICVT", "60", "241"}}, pin) +
               Shape({{"PTPVICVT", "60", "241"}}, pin, "R0603B") + "}\n";
    Run(p);
    CUnitCorePartNum* parts = CUnitCorePartNum::GetInstance(0);
    std::uint16_t count = 0;
    ASSERT_TRUE(parts != nullptr && parts->GetProgTotalPartNum(&count, &st));
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(count); ++i)
        ASSERT_EQ(parts->SetProgVAMultiImageFlag(i, 0, &st), 1);
    findings.clear();
    EXPECT_EQ(core->PriCheckPinCheckModePartSize(&st), 1);
    ASSERT_EQ(Of(0x5994).size(), 1u);
    EXPECT_EQ(Of(0x5994)[0].texts, std::vector<std::string>{"R0603"});
}

// The part camera's size limits at their boundaries (micrometres), by camera, head and image
// division.
TEST_P(VisionSteps, PartSizeLimitsOfTheCameras) {
    struct Case {
        const char* name;
        int camera, head;
        bool imageDivision;
        std::uint32_t x, y;
        int fits;
    };
    const Case cases[] = {
        {"wide view: one side within 12 mm, diagonal 23.3 mm", 2, 8, false, 12000, 20000, 1},
        {"wide view: both sides above 12 mm", 2, 8, false, 12001, 12001, 0},
        {"camera 4, head 5: 15 mm", 4, 5, false, 15000, 15000, 1},
        {"camera 4, head 5: 15.001 mm", 4, 5, false, 15001, 1000, 0},
        {"camera 4, head 4: 25 mm", 4, 4, false, 25000, 25000, 1},
        {"camera 4, head 4: 25.001 mm", 4, 4, false, 1000, 25001, 0},
        {"camera 7 without image division: the short side is not checked", 7, 8, false, 28000, 28000, 1},
        {"camera 7 without image division: 28.001 mm", 7, 8, false, 28001, 1000, 0},
        {"standard camera without image division", 0, 8, false, 45000, 38000, 1},
        {"standard camera without image division: short side 38.001 mm", 0, 8, false, 45000, 38001, 0},
        {"standard camera with image division", 0, 8, true, 150000, 32000, 1},
        {"standard camera with image division: long side 150.001 mm", 0, 8, true, 150001, 1000, 0},
        {"standard camera with image division: 74.001 x 32.001 mm", 0, 8, true, 74001, 32001, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JobParts p;
        p.feederSetup = ModuleZeroFeeders();
        p.headType = c.head;
        p.moduleGeneral = "item \"CAMERATYPE\" \"" + std::to_string(c.camera) + "\"\n";
        Run(p);
        EXPECT_EQ(core->IsVisionPartSize(0, c.imageDivision, c.x, c.y, &st), c.fits);
    }
}

// Cameras without a table of their own take parts of up to 9 mm, any size when the first feeder's
// part number is one of the glass parts, written in any case.
TEST_P(VisionSteps, GlassPartsOnTheHighResolutionCamera) {
    for (const auto& [name, fits] : {std::pair<std::string, int>{"GLASS", 1}, {"R-10K-0603", 0}}) {
        SCOPED_TRACE(name);
        JobParts p;
        std::string feeders = ModuleZeroFeeders();
        const std::string first = "cell \"R-10K-0603\"";
        feeders.replace(feeders.find(first), first.size(), "cell \"" + name + "\"");
        p.feederSetup = feeders;
        p.partNumbers = "group 4 {\n" + roadjobs::PartNumberFile("R-10K-0603") +
                        roadjobs::PartNumberFile("R-10K-0603-B") + roadjobs::PartNumberFile("GLASS") + "}\n";
        p.moduleGeneral = "item \"CAMERATYPE\" \"3\"\n";
        Run(p);
        EXPECT_EQ(core->IsVisionPartSize(0, false, 9001, 1000, &st), fits);
        EXPECT_EQ(core->IsVisionPartSize(0, false, 9000, 9000, &st), 1);
    }
}

// The road job's part number R-10K-0603 with its top-view items changed (item, new value).
std::string PartNumberWith(const std::vector<std::pair<std::string, std::string>>& items) {
    std::string a = roadjobs::PartNumberFile("R-10K-0603");
    for (const auto& [item, value] : items) {
        const std::string at = "item \"" + item + "\" \"";
        const std::size_t from = a.find(at);
        if (from == std::string::npos) {
            const std::string tvr = "BLOCK 1 \"TVR\" {\n";
            a.insert(a.find(tvr) + tvr.size(), at + value + "\"\n");
        } else {
            a.replace(from, a.find('\n', from) - from, at + value + "\"");
        }
    }
    return a;
}

// The top-view templates of the feeders' part numbers: each image that a part number names is
// built once per feeder that supplies it (here never found: each try is traced); a feeder
// without sequences is skipped, and a part of the shape's top view without its pick-up use has
// none.
TEST_P(VisionSteps, TopViewTemplatesOfTheFeedersParts) {
    const auto tries = [this]() { return Count("!!!!! CVaTVRInfo"); };
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> items;  // of R-10K-0603
        bool traySequences;
        long tries;
    };
    const Case cases[] = {
        // R-10K-0603 on the tape feeder's AVL and on the tray, R-10K-0603-B on the AVL.
        {"image 0 of each part, one part on two feeders", {}, true, 3},
        {"images 0, 3 and 7", {{"TopViewInfoName4", "TOP-3"}, {"TopViewInfoName8", "TOP-7"}}, true, 7},
        {"the tray without sequences", {}, false, 2},
        {"the shape's top view without pick-up use", {{"PnTvrDatatoUse", "0"}}, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JobParts p;
        std::string feeders = ModuleZeroFeeders();
        if (!c.traySequences) {
            const std::string tray = "cell \"0\"\ncell \"3\"";
            feeders.replace(feeders.find(tray), tray.size(), "cell \"0\"\ncell \"\"");
        }
        p.feederSetup = feeders;
        p.partNumbers = "group 4 {\n" + PartNumberWith(c.items) + roadjobs::PartNumberFile("R-10K-0603-B") + "}\n";
        EXPECT_EQ(Run(p), 1);
        EXPECT_EQ(tries(), c.tries);
    }
}

// The lighting of the pin-check vision types: 243 takes the first lighting (3 here, the shape's
// area-select lighting), 241 and 242 the second (0); neither 240 nor 16 is reported for every
// part number of the shape; other vision types are not looked at.
TEST_P(VisionSteps, LightingOfThePinCheckVisionTypes) {
    struct Case {
        const char* type;
        std::vector<std::string> texts;  // of each of the two findings, if any
        const char* lighting = "";       // its lighting line
    };
    const Case cases[] = {
        {"243", {"R0603", "243", "1", "3"}, "Lighting Pattern 1: 3"},
        {"241", {"R0603", "241", "2", "0"}, "Lighting Pattern 2: 0"},
        {"242", {"R0603", "242", "2", "0"}, "Lighting Pattern 2: 0"},
        {"240", {}},
        {"60", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        JobParts p;
        p.feederSetup = ModuleZeroFeeders();
        p.shapes = "group 5 {\n" + Shape({{"PTPVICVT", "60", c.type}}) + "}\n";
        EXPECT_EQ(Run(p), 1);
        const auto found = Of(0xB056);
        ASSERT_EQ(found.size(), c.texts.empty() ? 0u : 2u);
        for (const auto& f : found) {
            EXPECT_EQ(f.texts, c.texts);
            EXPECT_EQ(MessageOf(f), (std::vector<std::string>{
                                        "Error : 8000B056", "Shape Data", "    Part shape name (R0603)",
                                        "        Shape Process", "            Vision",
                                        std::string("                Vision Type: ") + c.type,
                                        std::string(16, ' ') + c.lighting,
                                        "                When 241 or 242 is set for [Vision Type], specify \"0\" "
                                        "(Auto) for [Lighting Pattern 2]. When 243 is set for [Vision Type], specify "
                                        "\"0\" (Auto) for [Lighting Pattern 1]."}));
        }
    }
}

// Pin-transfer sequences of the used feeders' parts: the tape feeder's AVL members through the
// AVL check, the tray's own part through its shape's height and flux checks and the module's head.
TEST_P(VisionSteps, PinTransferPartsOfTheFeeders) {
    JobParts p;
    p.feederSetup = ModuleZeroFeeders();
    const std::string pressure = "item \"PickPressure\" \"100\"\n";
    std::string shape = ShapeFile("R0603");
    shape.insert(shape.find(pressure) + pressure.size(), "item \"DoPinTranscriptionSeq\" \"1\"\n");
    p.shapes = "group 5 {\n" + shape + "}\n";
    EXPECT_EQ(Run(p), 1);
    EXPECT_EQ(Of(0x400E).size(), 2u);
    EXPECT_EQ(Of(0x59B8).size(), 1u);
    EXPECT_EQ(Of(0x59B9).size(), 1u);
    EXPECT_EQ(Of(0xB02C).size(), 1u);
}

}  // namespace
