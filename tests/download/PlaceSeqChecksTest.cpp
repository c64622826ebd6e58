// The cross-checks of the placement sequence that the data check runs after loading, in both
// job-access modes, on the road job's three placements (module 0): the pusher band, dipping and
// stacking, the position limits and holders, centre-based placement, group roles, the 085 nozzle
// and terminate groups.
#include "PlaceSeqJob.h"

#include "ModuleClasses/Check/ProdProg/Module/ModulePartSupplyChecks.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"
#include "Settings/CUnitControlDataCheck.h"
#include "Settings/CUnitSpecialInfo.h"
#include "platform/Trace.h"
#include "Trace/TraceLogger.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using placejob::AddFluxUnits;
using placejob::Changes;
using placejob::Coordinate;
using placejob::DippingShapes;
using placejob::GroupDeviceJob;
using placejob::GroupDevicePlacement;
using placejob::Module0;
using placejob::PlacementLines;
using placejob::Replace;
using roadjobs::JobParts;
using seqjob::Mode;

using placejob::Texts;
using placejob::WithoutRangeChecks;

class PlaceSeqChecks : public placejob::Checks {
protected:
    // The Refs of the part-size findings of a run with the trace silenced, in Ref order, after
    // checking they are those of a run with the trace on.
    std::vector<std::string> SizeFindingRefs(const JobParts& parts) {
        std::vector<std::string> refs[2];
        for (const bool silent : {false, true}) {
            {
                const TraceSilence silence(silent);
                EXPECT_EQ(Run(parts), 1);
            }
            for (const auto& texts : TextsOf(0x7102)) refs[silent].push_back(texts.at(1));
        }
        EXPECT_EQ(refs[1], refs[0]);
        std::sort(refs[1].begin(), refs[1].end());
        return refs[1];
    }

    // Runs `step` on cleared findings with the trace writing nowhere (`off`) or as it is.
    template <class Step>
    void WithTraceOff(bool off, Step step) {
        TraceLogger& log = TraceLogger::process();
        const bool wasOn = (log.mode() & TRACE_MODE_ON) != 0 || (log.mode() & TRACE_MODE_SET) == 0;
        if (off) log.set_mode(TRACE_MODE_ON, 0);
        EXPECT_EQ(TraceGetSink() == nullptr, off);
        findings.clear();
        step();
        if (off) log.set_mode(TRACE_MODE_ON, wasOn ? 1 : 0);
    }
};

INSTANTIATE_TEST_SUITE_P(BothModes, PlaceSeqChecks, ::testing::Values(Mode::HostReader, Mode::JobImage),
                         seqjob::ModeName);

// R1 at panel Y 5.000 (board 1 at Y 10), its vision part size 1.6 x 0.8 mm: its lower corners lie
// at Y 4.600. The pusher's band begins above its width.
TEST_P(PlaceSeqChecks, CornersOnThePusherAreaAreFindings) {
    struct Case {
        const char* name;
        const char* width;
        const char* skip;
        Texts texts;
    };
    const Texts r1 = {{"1", "R1", "30.000", "5.000", "4.60", "1.600", "0.800", " 0.00", " 0.00", "0[deg]"}};
    const Case cases[] = {
        {"corners on the band's end", "4.6", "0", r1},
        {"every corner inside the band", "4.59", "0", {}},
        {"a skipped sequence is not checked", "4.6", "1", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JobParts parts = Module0(PlacementLines({{{"GSQY", "-5.000"}, {"GSQSS", c.skip}}}));
        parts.process = std::string("item \"PanelPusherWidth\" \"") + c.width + "\"\n";
        EXPECT_EQ(Run(parts), 1);
        EXPECT_EQ(TextsOf(0x5C9C), c.texts);
        EXPECT_TRUE(Traced("Area1YMax:" + std::to_string(static_cast<int>(std::stod(c.width) * 1000 + 0.5)) +
                           " Area2YMin:" + std::to_string(180000 - static_cast<int>(std::stod(c.width) * 1000 + 0.5))));
    }
}

TEST_P(PlaceSeqChecks, StackedAndPlaceBeforeOrder) {
    struct Case {
        const char* name;
        std::vector<seqjob::Line> lines;
        Texts stack, before;
        std::int32_t stackEnable;
    };
    const Case cases[] = {
        // Ranks by insert order: R1, R3, R2.
        {"R1 stacked on the later R3", {{{"StackTarget", "r3"}}}, {{"1", "R1", "r3"}}, {}, 1},
        {"R3 stacked on the earlier R1", {{}, {}, {{"StackTarget", "R1"}}}, {}, {}, 1},
        {"R2 before the earlier R3", {{}, {{"PlaceBefore", "R3"}}}, {}, {{"1", "R2", "R3"}}, 0},
        {"R1 before the later R2", {{{"PlaceBefore", "R2"}}}, {}, {}, 0},
        {"the target on another board", {{{"StackTarget", "R3"}}, {}, {{"GSQBN", "2"}}}, {}, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JobParts parts = Module0(PlacementLines(c.lines));
        if (c.lines.size() == 3 && c.lines[2].count("GSQBN") != 0) parts.boards = placejob::kTwoBoards;
        EXPECT_EQ(Run(parts), 1);
        EXPECT_EQ(TextsOf(0x5C61), c.stack);
        EXPECT_EQ(TextsOf(0x5C62), c.before);
        std::int32_t stackEnable = -1, dipEnable = -1;
        EXPECT_EQ(Places().GetStackEnable(&stackEnable), 1);
        EXPECT_EQ(Places().GetDipEnable(&dipEnable), 1);
        EXPECT_EQ(stackEnable, c.stackEnable);
        EXPECT_EQ(dipEnable, 0);
        EXPECT_TRUE(Traced("ChkDipStack PrgOK2"));
    }
}

// A stacked part whose shape asks for a soft place mode: 0xB018 with the shape and the mode.
TEST_P(PlaceSeqChecks, SoftPlaceModeOfAStackedPart) {
    JobParts parts = Module0(PlacementLines({{}, {}, {{"StackTarget", "R1"}}}));
    parts.shapes = Replace(roadjobs::kPartShapes, {{"item \"PickPressure\" \"100\"\n",
                                                    "item \"PickPressure\" \"100\"\nitem \"SoftPlaceMode\" \"2\"\n"}});
    EXPECT_EQ(Run(parts), 1);
    EXPECT_EQ(TextsOf(0xB018), (Texts{{"R0603", "2"}}));
}

TEST_P(PlaceSeqChecks, DippingNeedsOneFluxUnit) {
    struct Case {
        const char* name;
        int units;
        bool dips;
        Texts texts;
    };
    const Case cases[] = {
        {"two flux units: one finding at the first sequence", 2, true, {{"1", "R1", "2"}}},
        {"one flux unit", 1, true, {}},
        {"no flux unit", 0, true, {{"1", "R1", "0"}}},
        {"no dipping part: the units are not looked at", 2, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JobParts parts = Module0();
        AddFluxUnits(parts, c.units);
        if (c.dips) parts.shapes = DippingShapes();
        EXPECT_EQ(Run(parts), 1);
        EXPECT_EQ(TextsOf(0x5C60), c.texts);
        std::int32_t dipEnable = -1;
        Places().GetDipEnable(&dipEnable);
        EXPECT_EQ(dipEnable, c.dips ? 1 : 0);
    }
}

// Dipped parts up to 43.5 mm (the vision size of the one part number, set after the download).
TEST_P(PlaceSeqChecks, SizeOfADippedPart) {
    struct Case {
        std::int32_t x, y;
        std::size_t findings;  // one per placement
    };
    const Case cases[] = {{43500, 43500, 0}, {43501, 1000, 3}, {1000, 43501, 3}};
    JobParts parts = Module0();
    AddFluxUnits(parts, 1);
    parts.shapes = DippingShapes();
    ASSERT_EQ(Run(parts), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + " x " + std::to_string(c.y));
        ASSERT_EQ(CUnitCorePartNum::GetInstance(0)->SetProgVAPartSize(0, c.x, c.y, 0, &st), 1);
        findings.clear();
        EXPECT_EQ(Places().ChkDipStack(0, &st), 1);
        EXPECT_EQ(TextsOf(0x5C63).size(), c.findings);
        if (c.findings != 0) {
            EXPECT_EQ(TextsOf(0x5C63).front(), (std::vector<std::string>{"1", "R1"}));
        }
    }
}

// The road job's R1 at X on a panel 300 x 200 whose board 1 lies at X 0 (JAV, stroke +-125 about
// the panel centre).
TEST_P(PlaceSeqChecks, PlacePositionOnThePanelAndInTheStroke) {
    struct Case {
        const char* x;
        std::uint32_t code;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"310.000", 0x5C57, {"1", "R1", "1", "310.000", "25.000", "300.000", "200.000"}},
        {"280.000", 0x5C58, {"1", "R1", "1", "280.000", "25.000", "275.000"}},
        {"275.000", 0, {}},
        {"300.000", 0x5C58, {"1", "R1", "1", "300.000", "25.000", "275.000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        JobParts parts = Module0(PlacementLines({{{"GSQX", c.x}}}));
        parts.panelX = "300.000";
        parts.panelY = "200.000";
        parts.boards = "cell \"1\"\ncell \"0.000\"\ncell \"10.000\"\ncell \"0.00\"\ncell \"0\"\nendrow\n";
        EXPECT_EQ(Run(parts), 1);
        std::vector<std::uint32_t> codes;
        for (const auto& f : findings)
            if (f.code == 0x5C57 || f.code == 0x5C58 || f.code == 0x5C9E || f.code == 0x59F6) codes.push_back(f.code);
        EXPECT_EQ(codes, c.code != 0 ? std::vector<std::uint32_t>{c.code} : std::vector<std::uint32_t>{});
        if (c.code != 0) {
            EXPECT_EQ(TextsOf(c.code), Texts{c.texts});
        }
    }
}

// The place positions that the position-limit pass reports (the first placement's through the
// getters' own steps, the others' from the panel facts the pass keeps) are what the getters answer
// outside the pass, moved by the shape's place offset turned by the place angle, at each panel
// turn and on two boards, the third placement on the first's board after one on the other. The
// panel of 1 x 1.5 mm holds none.
TEST_P(PlaceSeqChecks, PassPlacePositionsAreTheGettersAnswers) {
    constexpr double kPi = 3.14159265358979, offX = 0.25, offY = -0.5;
    const auto mm = [](double v) {
        char t[32];
        std::snprintf(t, sizeof t, "%5.3f", v);
        return std::string(t);
    };
    const std::vector<seqjob::Line> boardsOf[] = {{{}, {{"GSQBN", "2"}}, {}},
                                                  {{{"GSQBN", "2"}}, {}, {{"GSQBN", "2"}}}};
    for (int k = 0; k < 8; ++k) {
        const int rotation = k % 4;
        SCOPED_TRACE(k);
        JobParts parts = Module0(PlacementLines(boardsOf[k / 4]));
        parts.panelRotation = rotation;
        parts.panelX = "1.000";
        parts.panelY = "1.500";
        parts.duplicateSequence = "1";
        parts.shapes = Replace(roadjobs::kPartShapes,
                               {{"\"PENCRPLZ\" \"0.00\"", "\"PENCRPLZ\" \"0.00\"\nitem \"PENCRPLX\" \"0.25\"\nitem \"PENCRPLY\" \"-0.50\""}});
        parts.boards = "cell \"1\"\ncell \"10.000\"\ncell \"10.000\"\ncell \"0.00\"\ncell \"0\"\nendrow\n"
                       "cell \"2\"\ncell \"130.500\"\ncell \"20.250\"\ncell \"0.00\"\ncell \"0\"\nendrow\n";
        EXPECT_EQ(Run(parts), 1);
        const Texts off = TextsOf(0x5C57);
        ASSERT_EQ(off.size(), 3u);
        ErrStatus st{0, 0};
        for (std::int16_t i = 0; i < 3; ++i) {
            char ref[32] = {};
            double x = 0, y = 0, q = 0;
            ASSERT_EQ(Places().GetProgRef(i, ref, &st), 1);
            ASSERT_EQ(Places().GetProgPlacePosX(i, &x, &st), 1);
            ASSERT_EQ(Places().GetProgPlacePosY(i, &y, &st), 1);
            ASSERT_EQ(Places().GetProgPlacePosQ(i, &q, &st), 1);
            const double c = std::cos(q * kPi / 180), s = std::sin(q * kPi / 180);
            x += c * offX - s * offY;
            y += s * offX + c * offY;
            std::size_t found = 0;
            for (const auto& texts : off) {
                if (texts.at(1) != ref) continue;
                ++found;
                EXPECT_EQ(texts.at(3), mm(x)) << ref;
                EXPECT_EQ(texts.at(4), mm(y)) << ref;
            }
            EXPECT_EQ(found, 1u) << ref;
        }
    }
}

// The part-limit pass checks no placement again whose feeder, holder, tool and limits are those of
// one that passed with no line and no finding. With the trace silenced (no step counts as writing
// a line) the size findings are those of the pass with the trace on, which checks every placement.
// R1 and R2 come from one feeder on holders 1 and 2, R3 from the other on holder 1. The ZAN head
// (15) takes 5 mm on its odd holders and 2.61 mm on its even ones; ZIVG (26) 5 and 7.5 mm.
TEST_P(PlaceSeqChecks, PartLimitsOfAPlacementLikeOneThatPassed) {
    struct Case {
        int head;
        const char* x;
        std::vector<std::string> refs;  // of the size findings, in Ref order
    };
    const Case cases[] = {
        {15, "3.0", {}}, {15, "4.0", {"R2"}}, {15, "5.5", {"R1", "R2", "R3"}},
        {26, "4.0", {}}, {26, "6.5", {"R1", "R3"}}, {26, "7.501", {"R1", "R2", "R3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.head) + " " + c.x);
        JobParts parts = Module0();
        parts.headType = c.head;
        parts.shapes = Replace(roadjobs::kPartShapes, {{"\"PTPSZBX\" \"1.6\"", std::string("\"PTPSZBX\" \"") + c.x + "\""},
                                                       {"\"PTPSZBY\" \"0.8\"", "\"PTPSZBY\" \"1.0\""}});
        EXPECT_EQ(SizeFindingRefs(parts), c.refs);
    }
}

// With all three placements on the tape feeder, a placement whose holder, tool and skip flag are
// those of one of the feeder that passed (its limits kept) is passed over before its limits are
// made; one on the other holder is checked. The findings are those of the pass with the trace on.
TEST_P(PlaceSeqChecks, PartLimitsOfALaterPlacementOnTheSameHolder) {
    struct Case {
        int head;
        std::vector<std::string> holders;
        std::vector<std::string> refs;  // of the size findings, in Ref order
    };
    const Case cases[] = {
        {15, {"101", "102", "101"}, {"R2"}},
        {15, {"101", "102", "102"}, {"R2", "R3"}},
        {26, {"102", "101", "102"}, {"R2"}},
        {26, {"102", "101", "101"}, {"R2", "R3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.head) + " " + c.holders[2]);
        JobParts parts = Module0(placejob::Ordered(c.holders));
        parts.feederSetup = Replace(parts.feederSetup, {{"cell \"1\\x092\"", "cell \"1\\x092\\x093\""},
                                                        {"cell \"0\"\ncell \"3\"", "cell \"0\"\ncell \"\""}});
        parts.headType = c.head;
        parts.shapes = Replace(roadjobs::kPartShapes, {{"\"PTPSZBX\" \"1.6\"", c.head == 15 ? "\"PTPSZBX\" \"4.0\""
                                                                                               : "\"PTPSZBX\" \"6.5\""},
                                                       {"\"PTPSZBY\" \"0.8\"", "\"PTPSZBY\" \"1.0\""}});
        EXPECT_EQ(SizeFindingRefs(parts), c.refs);
    }
}

// A JEK module in paired production of revision 3 has the limits 0 and 0: only the panel centre.
TEST_P(PlaceSeqChecks, PairedJEKRevision3ReachesOnlyThePanelCentre) {
    struct Case {
        const char* x;
        bool finding;
    };
    const Case cases[] = {{"115.000", false}, {"115.001", true}, {"114.999", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        JobParts parts = Module0(PlacementLines({{{"GSQX", c.x}}}));  // board 1 at X 10: the centre 125
        parts.moduleType = 302;  // JEK-2SP
        parts.paired = 1;
        EXPECT_EQ(Run(parts), 1);
        std::size_t r1 = 0;  // R2 and R3 lie off the centre anyway
        for (const auto& texts : TextsOf(0x5C58)) r1 += texts.at(1) == "R1" ? 1 : 0;
        EXPECT_EQ(r1, c.finding ? 1u : 0u);
    }
}

// A JAV module in paired production (revision 0) on a 400 mm panel: with an even pair value the
// stroke is -165 to 125 mm about an offset of -162.5 mm (panel X 197.5 to 487.5), with an odd one
// (the panel flowing the other way) -125 to 165 mm about 162.5 mm (panel X up to 202.5). R1's
// place position at each bound and one micrometre beyond (board 1 at X 10).
TEST_P(PlaceSeqChecks, PairedJAVMovementRangeByPairValue) {
    struct Case {
        const char* name;
        int flow;
        const char* x;
        bool finding;
    };
    const Case cases[] = {
        {"even, on the low bound", 0, "187.500", false},
        {"even, below it", 0, "187.499", true},
        {"odd, on the high bound", 1, "192.500", false},
        {"odd, above it", 1, "192.501", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JobParts parts = Module0(PlacementLines({{{"GSQX", c.x}}}));
        parts.paired = 1;
        parts.panelX = "400.000";
        parts.panelFlow = c.flow;
        EXPECT_EQ(Run(parts), 1);
        std::size_t r1 = 0;
        for (const auto& texts : TextsOf(0x5C58)) r1 += texts.at(1) == "R1" ? 1 : 0;
        EXPECT_EQ(r1, c.finding ? 1u : 0u);
    }
}

// A placement-deviation mark 40 mm beside R3, which is turned by 180 degrees, falls off the panel;
// R3's tray feeder has no AVL.
TEST_P(PlaceSeqChecks, PlacementDeviationMarkOffThePanel) {
    JobParts parts = Module0();
    parts.shapes = Replace(roadjobs::kPartShapes,
                           {{"item \"PickPressure\" \"100\"\n",
                             "item \"PickPressure\" \"100\"\nitem \"CheckPlacingDeviations\" \"1\"\n"
                             "item \"CheckPlacingMark\" \"No,Name,X,Y\\x0A1,PM1,40.0,0.0\"\n"}});
    EXPECT_EQ(Run(parts), 1);
    EXPECT_EQ(TextsOf(0x59F6), (Texts{{"Board: 1 Ref: R3", "SeqID: 3", "R-10K-0603", "R0603", "-", "-5.000", "50.000",
                                  "0.000", "250.000", "0.000", "180.000"}}));
}

// The Mark blocks of the road job with a block "PM1" of the kind given (its PROPERTY item KIND;
// no item when null).
std::string MarksWithKind(const char* kind) {
    const std::string marks = roadjobs::kMarkBlocks;
    const std::string item = kind == nullptr ? "" : std::string("item \"KIND\" \"") + kind + "\"\n";
    return marks.substr(0, marks.size() - 2) + "file 7 \"PM1\" {\nBLOCK 0 \"Mark\" {\nBLOCK 1 \"PROPERTY\" {\n" + item +
           "}\n}\n}\n}\n";
}

// The place-deviation marks of the part numbers' shape by name and by position: none at all
// (0x59F3), a mark whose Mark block gives no mark data or no kind (0x216A), a mark of another
// kind than B (0x2169), a B mark (taken), and a mark outside the part body (0x59F5). Both part
// numbers take the shape, so each finding comes twice.
TEST_P(PlaceSeqChecks, PlacementDeviationMarksOfTheShape) {
    struct Case {
        const char* name;
        std::string marks;
        std::vector<std::pair<std::uint32_t, std::vector<std::string>>> seen;
        std::string markBlocks = roadjobs::kMarkBlocks;
    };
    const Case cases[] = {
        {"no marks", "", {{0x59F3, {"R0603"}}}},
        {"a mark without data, off the body", "No,Name,X,Y\\x0A1,PM1,40.0,0.0",
         {{0x216A, {"R0603", "PM1"}},
          {0x59F5, {"R0603", "40.000mm", "0.000mm", "-0.800mm", "0.800mm", "-0.400mm", "0.400mm"}}}},
        {"a fiducial mark", "No,Name,X,Y\\x0A1,PM1,0.1,0.1", {{0x2169, {"R0603", "PM1"}}}, MarksWithKind("F")},
        {"a B mark", "No,Name,X,Y\\x0A1,PM1,0.1,0.1", {}, MarksWithKind("B")},
        {"a mark without its kind", "No,Name,X,Y\\x0A1,PM1,0.1,0.1", {{0x216A, {"R0603", "PM1"}}}, MarksWithKind(nullptr)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JobParts parts = Module0();
        parts.marks = c.markBlocks;
        parts.shapes = Replace(roadjobs::kPartShapes,
                               {{"item \"PickPressure\" \"100\"\n",
                                 "item \"PickPressure\" \"100\"\nitem \"CheckPlacingDeviations\" \"1\"\n" +
                                     (c.marks.empty() ? std::string() : "item \"CheckPlacingMark\" \"" + c.marks + "\"\n")}});
        EXPECT_EQ(Run(parts), 1);
        for (std::uint32_t code : {0x59F3u, 0x59F5u, 0x2169u, 0x216Au}) {
            Texts expected;
            for (const auto& [seenCode, texts] : c.seen)
                if (seenCode == code) expected = {texts, texts};
            EXPECT_EQ(TextsOf(code), expected) << std::hex << code;
        }
    }
}

// A place-deviation mark that names a Mark block without its PROPERTY section (the fiducial block
// "GFM"): the job image opens the section and reports it missing (0x5E0A), the mark passes; the
// host's reader opens no item section, so the mark's KIND is missing and the mark has no data
// (0x216A). Once per part number in each mode.
TEST_P(PlaceSeqChecks, PlacementDeviationMarkOfABlockWithoutItsKind) {
    JobParts parts = Module0();
    parts.shapes = Replace(roadjobs::kPartShapes,
                           {{"item \"PickPressure\" \"100\"\n",
                             "item \"PickPressure\" \"100\"\nitem \"CheckPlacingDeviations\" \"1\"\n"
                             "item \"CheckPlacingMark\" \"No,Name,X,Y\\x0A1,GFM,0.1,0.1\"\n"}});
    EXPECT_EQ(Run(parts), 1);
    const bool image = GetParam() == Mode::JobImage;
    EXPECT_EQ(TextsOf(0x5E0A).size(), image ? 2u : 0u);
    EXPECT_EQ(TextsOf(0x216A), image ? Texts{} : (Texts{{"R0603", "GFM"}, {"R0603", "GFM"}}));
    EXPECT_EQ(TextsOf(0x2169), Texts{});
}

// Copied boards: the extreme placements of board 1 are checked at board 2 again, each code once
// for the board.
TEST_P(PlaceSeqChecks, DuplicatedBoardReportsEachCodeOnce) {
    JobParts parts = Module0();
    parts.boards = "cell \"1\"\ncell \"10.000\"\ncell \"10.000\"\ncell \"0.00\"\ncell \"0\"\nendrow\n"
                   "cell \"2\"\ncell \"230.000\"\ncell \"10.000\"\ncell \"0.00\"\ncell \"0\"\nendrow\n";
    EXPECT_EQ(Run(parts), 1);
    EXPECT_EQ(TextsOf(0x531E), (Texts{{"2", "230.000", "10.000"}}));
    EXPECT_TRUE(TextsOf(0x5C57).empty());
}

// Centre-based placement (PlacementPitch 1) of R1 (the first record), of R2 (the last) or of none:
// two reference marks and a part that picks up and places by TVR. The road job's part number
// places without TVR ("PnTvrPlaceUsing" 0).
TEST_P(PlaceSeqChecks, CentreBasedPlacementNeedsTwoMarksAndTVR) {
    struct Case {
        const char* name;
        seqjob::Line r1;
        std::vector<std::uint32_t> codes;
        bool fixedPitch = false;     // the module's FixPlacementPitch
        const char* pitched = "1";   // the Id placed centre based
        std::uint32_t record = 1;    // its record, from 1
    };
    const Case cases[] = {
        {"none centre based", {}, {}, true, "0"},
        {"main and sub mark", {}, {0x5CE7}},
        {"main mark only", {{"GSQSMSTR", ""}}, {0x5CE6, 0x5CE7}},
        {"three reference marks", {{"GSQSM1STR", "FID3"}}, {0x5CE6, 0x5CE7}},
        {"main and sub mark, placing pitch fixed", {}, {0x5CE8, 0x5CE7}, true},
        {"the last record, R2", {{"GSQSMSTR", ""}}, {0x5CE7}, false, "2", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string coordinate = seqjob::ThirdFiducial(PlacementLines({c.r1}));
        const std::string marks = "LEVEL2 2 \"MARK\"";
        std::vector<std::vector<std::string>> pitch;
        for (const char* id : {"1", "2", "3"}) pitch.push_back({id, std::string(id) == c.pitched ? "1" : "0"});
        coordinate.insert(coordinate.find(marks), seqjob::Section(2, "PLACEMENTOPTION", {"Id", "PlacementPitch"}, pitch));
        JobParts parts = Module0(coordinate);
        if (c.fixedPitch) parts.process = "item \"FixPlacementPitch\" \"1\"\n";
        EXPECT_EQ(Run(parts), 1);
        std::vector<std::uint32_t> codes;
        for (const auto& f : findings)
            if (f.code == 0x5CE6 || f.code == 0x5CE7 || f.code == 0x5CE8) {
                codes.push_back(f.code);
                EXPECT_EQ(f.sub, c.record);
                EXPECT_EQ(f.texts, (std::vector<std::string>{"1", std::string("R") + c.pitched}));
            }
        EXPECT_EQ(codes, c.codes);
    }
}

// Group masters and slaves at a feeder without a group device name.
TEST_P(PlaceSeqChecks, GroupPartsNeedTheirFeedersGroupDevice) {
    JobParts parts = Module0(PlacementLines({{{"GroupName", "G1"}, {"GrMasterRef", "R1"}},
                                             {{"GroupName", "G1"}, {"GrMasterRef", "R1"}}}));
    EXPECT_EQ(Run(parts), 1);
    std::vector<std::pair<std::uint32_t, std::vector<std::string>>> got;
    for (const auto& f : findings)
        if (f.code == 0x9907) got.emplace_back(f.sub, f.texts);
    EXPECT_EQ(got, (std::vector<std::pair<std::uint32_t, std::vector<std::string>>>{
                       {1, {"master", "1", "R1", "R-10K-0603"}}, {2, {"slave", "1", "R2", "R-10K-0603"}}}));
}

// Group masters and slaves at a feeder of a group device: the master at a feeder whose relation
// makes it a slave, or the slave at a master's feeder, is reported with the relation set instead
// and the group name (0x9908, sub-code 1 for a master, 2 for a slave).
TEST_P(PlaceSeqChecks, GroupPartsAgainstTheirFeedersRelation) {
    using Found = std::vector<std::pair<std::uint32_t, std::vector<std::string>>>;
    struct Case {
        const char* relation;  // of the tape feeder, which supplies R1 (master) and R2 (slave)
        Found found;
    };
    const Case cases[] = {
        {"0", {{1, {"master", "Slave", "1", "R1", "R-10K-0603", "GD"}}}},
        {"1", {{2, {"slave", "Master", "1", "R2", "R-10K-0603", "GD"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relation);
        JobParts parts = Module0(PlacementLines({{{"GroupName", "GD"}, {"GrMasterRef", "R1"}},
                                                 {{"GroupName", "GD"}, {"GrMasterRef", "R1"}}}));
        parts.feederSetup = Replace(parts.feederSetup, {{"cell \"1\\x092\"\ncell \"\"\ncell \"0\"",
                                                         std::string("cell \"1\\x092\"\ncell \"GD\"\ncell \"") +
                                                             c.relation + "\""}});
        EXPECT_EQ(Run(parts), 1);
        Found got;
        for (const auto& f : findings)
            if (f.code == 0x9907 || f.code == 0x9908) {
                EXPECT_EQ(f.code, 0x9908u);
                got.emplace_back(f.sub, f.texts);
            }
        EXPECT_EQ(got, c.found);
    }
}

// Group devices counted per board: five placements of board 1, each from a feeder of its own
// slot with a group device name; the fifth device is one too many (0x5C96 for a pair-class
// group, 0x5C97 for a single-side one). A standard group counts nothing. In single-side mode
// each feeder with a later one of the same group name is reported too (0x572C).
TEST_P(PlaceSeqChecks, FifthGroupDeviceOfABoard) {
    struct Case {
        const char* group;
        int devices;
        std::vector<std::uint32_t> codes;
        std::size_t sameGroup;
    };
    const Case cases[] = {{"PAIR-class", 5, {0x5C96}, 0},
                          {"single-side", 5, {0x5C97}, 4},
                          {"single-side", 4, {}, 3},
                          {"STANDARD", 5, {}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.group) + " " + std::to_string(c.devices));
        std::vector<GroupDevicePlacement> placements;
        for (int i = 1; i <= c.devices; ++i) placements.push_back({"1", "1", std::to_string(1000 + i), "0", "G1", "1"});
        RunText(GroupDeviceJob(placements, c.group, {}));
        EXPECT_EQ(Places().Count(), c.devices);
        std::vector<std::uint32_t> codes;
        for (const auto& f : findings)
            if (f.code == 0x5C96 || f.code == 0x5C97 || f.code == 0x5C86) {
                codes.push_back(f.code);
                EXPECT_EQ(f.texts, (std::vector<std::string>{"1", "R5"}));
            }
        EXPECT_EQ(codes, c.codes);
        EXPECT_EQ(TextsOf(0x572C), Texts(c.sameGroup, {"G1"}));
    }
}

// The road job whose tray placement R3 and the tape's AVL member R-10K-0603-B place the second
// part number, of its own shape R0603-T: the changes of the road's shape and of that one.
JobParts SecondShape(const std::string& coordinate, const Changes& tape, const Changes& tray,
                     const Changes& secondPart = {}) {
    JobParts parts = Module0(coordinate);
    const std::string shapes = roadjobs::kPartShapes;
    const std::size_t file = shapes.find("file 5");
    const std::string one = shapes.substr(file, shapes.size() - file - 2);  // without the group's end
    Changes second = {{"file 5 \"R0603\"", "file 5 \"R0603-T\""}};
    second.insert(second.end(), tray.begin(), tray.end());
    parts.shapes = "group 5 {\n" + Replace(one, tape) + Replace(one, second) + "}\n";
    parts.partNumbers = "group 4 {\n" + roadjobs::PartNumberFile("R-10K-0603") +
                        Replace(roadjobs::PartNumberFile("R-10K-0603-B", "R0603-T"), secondPart) + "}\n";
    parts.feederSetup = Replace(parts.feederSetup, {{"cell \"1101\"\ncell \"1\"\ncell \"0\"\ncell \"R-10K-0603\"",
                                                     "cell \"1101\"\ncell \"1\"\ncell \"0\"\ncell \"R-10K-0603-B\""}});
    return parts;
}

// The heights of the tape's shape and of the tray's shape.
JobParts TwoHeights(const std::string& coordinate, const std::string& tape, const std::string& tray) {
    const std::string height = "\"PTPMNH\" \"0.45\"";
    return SecondShape(coordinate, {{height, "\"PTPMNH\" \"" + tape + "\""}}, {{height, "\"PTPMNH\" \"" + tray + "\""}});
}

// The tape feeder's AVL member R-10K-0603-B against the feeder's own part, as the nozzle-use check
// finds it (the ZOM head 1, the member's own shape).
TEST_P(PlaceSeqChecks, AVLMembersPickLikeTheFeedersPart) {
    struct Case {
        const char* name;
        Changes shape, part;
        std::uint32_t code;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"the same shape data", {}, {}, 0, {}},
        {"a maximum diameter 0.001 mm larger",
         {{"\"PENNMA\" \"1.00\"", "\"PENNMA\" \"1.001\""}},
         {},
         0x400A,
         {"AVL-R10K", "R-10K-0603-B", "R0603-T", "N-1001", "N-1001", "0.400", "0.400", "1.001", "1.000", "0.000",
          "0.000", "0.000", "0.000"}},
        {"a maximum diameter 0.00005 mm larger", {{"\"PENNMA\" \"1.00\"", "\"PENNMA\" \"1.00005\""}}, {}, 0, {}},
        {"a part 17.45 mm high on the ZOM head",
         {{"\"PTPMNH\" \"0.45\"", "\"PTPMNH\" \"17.45\""}},
         {},
         0x400B,
         {"AVL-R10K", "N-1001", " 26.0", "  0.0", " 0.01", "17.40", "R0603-T", "17.45", " 0.00"}},
        {"another LCR check", {}, {{"\"LCRCheck\" \"0\"", "\"LCRCheck\" \"1\""}}, 0x400F, {"AVL-R10K", "R-10K-0603-B"}},
        {"another LCR check type",
         {},
         {{"\"LCRCheckType\" \"2\"", "\"LCRCheckType\" \"1\""}},
         0x4010,
         {"AVL-R10K", "R-10K-0603-B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(SecondShape(placejob::Ordered({"101", "101", "101"}), {}, c.shape, c.part)), 1);
        std::vector<std::pair<std::uint32_t, std::vector<std::string>>> got;
        for (const auto& f : findings)
            if ((f.code >> 8) == 0x40) got.emplace_back(f.code, f.texts);
        EXPECT_EQ(got, (c.code != 0 ? decltype(got){{c.code, c.texts}} : decltype(got){}));
    }
}

// With SpecialSpec14 on, an AVL member is picked with the nozzle operation of the
// feeder's own part: on a ZAN head (nozzle operation 15) a member too large for it where the
// feeder's part is not is reported with the AVL, the member and its shape (0x4012). Without the
// switch, or on another head, the operations are not compared.
TEST_P(PlaceSeqChecks, AVLMembersKeepTheFeedersNozzleOperation) {
    struct Case {
        const char* name;
        const char* spec;  // the line of the site-switch file
        int head;
        const char* size;  // the member shape's body size X and Y (mm)
        bool reported;
    };
    const Case cases[] = {
        {"a member of 2 x 2 mm", "SpecialSpec14=1", 15, "2.0", true},
        {"a member of the part's size", "SpecialSpec14=1", 15, "", false},
        {"a member of 1.67 x 1.67 mm", "SpecialSpec14=1", 15, "1.67", false},
        {"the switch off", "SpecialSpec14=0", 15, "2.0", false},
        {"SpecialSpec15", "SpecialSpec15=1", 15, "2.0", false},
        {"a ZOM head", "SpecialSpec14=1", 8, "2.0", false},
    };
    CUnitSpecialSpecInfo& spec = *CUnitSpecialSpecInfo::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spec.ApplyLine(c.spec, 1);
        const std::string size = c.size;
        const Changes member = size.empty() ? Changes{}
                                            : Changes{{"\"PTPSZBX\" \"1.6\"", "\"PTPSZBX\" \"" + size + "\""},
                                                      {"\"PTPSZBY\" \"0.8\"", "\"PTPSZBY\" \"" + size + "\""}};
        JobParts parts = SecondShape(placejob::Ordered({"101", "101", "101"}), {}, member);
        parts.headType = c.head;
        EXPECT_EQ(Run(parts), 1);
        spec.ApplyLine("SpecialSpec14=0", 1);
        spec.ApplyLine("SpecialSpec15=0", 1);
        const Texts named = {{"AVL-R10K", "R-10K-0603-B", "R0603-T"}};
        EXPECT_EQ(TextsOf(0x4012), c.reported ? named : Texts{});
    }
}

// The extent of an AVL member on the ZQ head with a nozzle of socket type 0: up to 25.4 mm while
// neither the feeder's own part nor its height over the panel allowance exceeds 25.4 mm, else
// above 25.4 mm and up to 31.8 mm. The feeder's own part is a member too and passes its own
// limits.
TEST_P(PlaceSeqChecks, AVLMemberExtentsOnTheZQHead) {
    struct Case {
        const char* tape;  // the feeder's own part R-10K-0603
        const char* tray;  // the member R-10K-0603-B
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"0.45", "25.40", {}},
        {"0.45", "25.41", {"AVL-R10K", "N-1001", " 28.0", "  0.0", " 0.01", "25.40", "R0603-T", "25.41", " 0.00"}},
        {"25.41", "25.40", {"AVL-R10K", "N-1001", " 15.0", "  0.0", "25.41", "31.80", "R0603-T", "25.40", " 0.00"}},
        {"25.41", "31.80", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tape) + " " + c.tray);
        JobParts parts = TwoHeights(placejob::Ordered({"101", "101", "101"}), c.tape, c.tray);
        parts.headType = 6;
        EXPECT_EQ(Run(parts), 1);
        std::vector<std::vector<std::string>> got;
        for (const auto& f : findings)
            if (f.code == 0x400B) got.push_back(f.texts);
        EXPECT_EQ(got, (c.texts.empty() ? decltype(got){} : decltype(got){c.texts}));
    }
}

// With the trace writing nowhere, the nozzle-use and TVR passes pass by a placement whose feeder
// slot was checked already for its head; they answer as with the trace on (every placement
// through the slot step), also where the placements of one feeder place with both heads.
TEST_P(PlaceSeqChecks, SlotPassesWithTheTraceOff) {
    const std::vector<std::string> holderSets[] = {
        {"101", "101", "101"}, {"101", "201", "101"}, {"201", "101", "201"}, {"101", "102", "201"}};
    for (const auto& holders : holderSets) {
        SCOPED_TRACE(holders[0] + " " + holders[1] + " " + holders[2]);
        JobParts parts = TwoHeights(placejob::Ordered(holders), "0.45", "0.45");
        parts.headType = 8;
        ASSERT_EQ(Run(parts), 1);
        struct Answer {
            int nozzles, tvr;
            ErrStatus nozzleStatus, tvrStatus;
            std::size_t findings;
        } answers[2] = {};
        for (const bool off : {false, true}) {
            Answer& a = answers[off];
            WithTraceOff(off, [&] {
                a.nozzles = Places().CheckUseNozzle(&a.nozzleStatus);
                a.tvr = Places().CheckTVRParts(&a.tvrStatus);
                a.findings = findings.size();
            });
        }
        EXPECT_EQ(answers[1].nozzles, answers[0].nozzles);
        EXPECT_EQ(answers[1].tvr, answers[0].tvr);
        EXPECT_EQ(answers[1].nozzleStatus.ErrCode, answers[0].nozzleStatus.ErrCode);
        EXPECT_EQ(answers[1].nozzleStatus.SubErrCode, answers[0].nozzleStatus.SubErrCode);
        EXPECT_EQ(answers[1].tvrStatus.ErrCode, answers[0].tvrStatus.ErrCode);
        EXPECT_EQ(answers[1].findings, answers[0].findings);
    }
}

// With the trace writing nowhere, the position-limit pass takes a placement whose feeder's facts,
// stroke and holder size answer it keeps straight where every rule passes well inside its limits;
// it answers as with the trace on (every placement through the steps). R1, R2 and R3 come from
// the tape feeder, R1 and R2 at X 100 on a panel 300 x 200 on holders 1 and 2 of head 1; R3 on the
// holder given is well inside, off the panel, beyond the stroke, at its end, at the far panel edge
// (which a ZOM head's holder 2 cannot reach from panel Y 193.000 on), or too large for the holder 1
// of a ZOG head. A placement is decided by what was decided for its feeder, holder and tool: R3 on
// holder 2 after two placements on holder 1 is judged on its own.
TEST_P(PlaceSeqChecks, PositionLimitsWithTheTraceOff) {
    struct Case {
        const char* name;
        int head;
        std::vector<std::string> holders;
        seqjob::Line r3;
        const char* partX;
        std::uint32_t code;
        bool reported;  // whether R3 is reported the code
    };
    const Case cases[] = {
        {"inside", 8, {"101", "102", "101"}, {{"GSQX", "100.000"}}, "1.6", 0x5C58, false},
        {"off the panel", 8, {"101", "102", "101"}, {{"GSQX", "310.000"}}, "1.6", 0x5C57, true},
        {"beyond the stroke", 8, {"101", "102", "101"}, {{"GSQX", "280.000"}}, "1.6", 0x5C58, true},
        {"at the stroke end", 8, {"101", "102", "101"}, {{"GSQX", "275.000"}}, "1.6", 0x5C58, false},
        {"far edge, holder 2", 8, {"101", "102", "102"}, {{"GSQX", "100.000"}, {"GSQY", "185.000"}}, "1.6", 0x5C6F, true},
        {"far edge, holder 1", 8, {"101", "102", "101"}, {{"GSQX", "100.000"}, {"GSQY", "185.000"}}, "1.6", 0x5C6F, false},
        {"far edge, holder 2 after holder 1", 8, {"101", "101", "102"}, {{"GSQX", "100.000"}, {"GSQY", "185.000"}}, "1.6",
         0x5C6F, true},
        {"at the far edge limit", 8, {"102", "102", "102"}, {{"GSQX", "100.000"}, {"GSQY", "183.000"}}, "1.6", 0x5C6F, true},
        {"below the far edge limit", 8, {"102", "102", "102"}, {{"GSQX", "100.000"}, {"GSQY", "182.999"}}, "1.6", 0x5C6F,
         false},
        {"large on holder 1", 2, {"102", "102", "101"}, {{"GSQX", "100.000"}}, "8.0", 0x5C6A, true},
        {"large on holder 2", 2, {"102", "102", "102"}, {{"GSQX", "100.000"}}, "8.0", 0x5C6A, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JobParts parts = Module0(
            PlacementLines({{{"GSQX", "100.000"}}, {{"GSQX", "100.000"}}, c.r3}, placejob::Ordered(c.holders)));
        parts.feederSetup = Replace(parts.feederSetup, {{"cell \"1\\x092\"", "cell \"1\\x092\\x093\""},
                                                        {"cell \"0\"\ncell \"3\"", "cell \"0\"\ncell \"\""}});
        parts.headType = c.head;
        parts.panelX = "300.000";
        parts.panelY = "200.000";
        parts.boards = "cell \"1\"\ncell \"0.000\"\ncell \"10.000\"\ncell \"0.00\"\ncell \"0\"\nendrow\n";
        parts.shapes = Replace(roadjobs::kPartShapes, {{"\"PTPSZBX\" \"1.6\"", std::string("\"PTPSZBX\" \"") + c.partX + "\""}});
        ASSERT_EQ(Run(parts), 1);
        struct Answer {
            int answer = 0;
            ErrStatus status{0, 0};
            std::vector<std::pair<std::uint32_t, std::vector<std::string>>> findings;
        } answers[2];
        for (const bool off : {false, true}) {
            Answer& a = answers[off];
            WithTraceOff(off, [&] {
                a.answer = Places().CheckPlaceSeqLimit(&a.status, 0);
                for (const auto& f : findings) a.findings.emplace_back(f.code, f.texts);
            });
        }
        // With the trace on, every placement that reaches the movement range writes its shift: R3
        // off the panel does not.
        std::size_t shifts = 0;
        WithTraceOff(false, [&] {
            Mark();
            Places().CheckPlaceSeqLimit(&st, 0);
            for (const std::string& line : Lines()) shifts += line.rfind("dPlaceDataXShift", 0) == 0;
        });
        EXPECT_EQ(shifts, c.code == 0x5C57 && c.reported ? 2u : 3u);
        EXPECT_EQ(answers[1].answer, answers[0].answer);
        EXPECT_EQ(answers[1].status.ErrCode, answers[0].status.ErrCode);
        EXPECT_EQ(answers[1].status.SubErrCode, answers[0].status.SubErrCode);
        EXPECT_EQ(answers[1].findings, answers[0].findings);
        std::size_t r3 = 0;
        for (const auto& [code, texts] : answers[1].findings) r3 += code == c.code && texts.size() > 1 && texts[1] == "R3";
        EXPECT_EQ(r3, c.reported ? 1u : 0u);
    }
}

// The shape of a stacked part on a ZW head is marked as stacked by the nozzle-use check.
TEST_P(PlaceSeqChecks, StackedShapeOfAToolChangingHead) {
    struct Case {
        int head;
        const char* target;
        std::int32_t stacked;
    };
    const Case cases[] = {{25, "R1", 1}, {25, "", 0}, {8, "R1", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.head) + " " + c.target);
        JobParts parts = Module0(PlacementLines({{}, {{"StackTarget", c.target}}}));
        parts.headType = c.head;
        EXPECT_EQ(Run(parts), 1);
        EXPECT_EQ(Places().CheckUseNozzle(&st), 1);
        EXPECT_EQ(CUnitCorePartShape::GetInstance(0)->Records()[0].StackPartShape, c.stacked);
    }
}

// The part height of a placement is the tallest of its feeder's AVL members: R1 and R2 place
// from the tape feeder, whose member R-10K-0603-B (R3's part) is 25.41 mm high, over the ZOM
// head's limit of 25.4 mm, though the tape's own part is 0.45 mm.
TEST_P(PlaceSeqChecks, TallestAVLMemberIsThePartHeight) {
    struct Case {
        const char* tray;
        Texts texts;
    };
    const Case cases[] = {
        {"25.40", {}},
        {"25.41", {{"1", "R1", "1", "ZOM"}, {"1", "R2", "2", "ZOM"}, {"1", "R3", "3", "ZOM"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tray);
        EXPECT_EQ(Run(TwoHeights(placejob::Ordered({"101", "101", "101"}), "0.45", c.tray)), 1);
        EXPECT_EQ(TextsOf(0x5CAD), c.texts);
    }
}

// A ZUR head: once a part taller than 9.5 mm has been placed, a lower part on the head is a
// finding naming both (numbers from 1). R2 places with the second head, which is not a ZUR.
TEST_P(PlaceSeqChecks, LowerZURPartsAfterThe085Nozzle) {
    struct Case {
        const char* name;
        const char* firstHolder;
        const char* tape;  // R1, R2
        const char* tray;  // R3
        Texts texts;
    };
    const Case cases[] = {
        {"9.6 mm, then 9.5 mm", "101", "9.6", "9.5", {{"1", "1", "R1", "3", "1", "R3"}}},
        {"9.5 mm, then 9.6 mm", "101", "9.5", "9.6", {}},
        {"holder 225 ends the check", "225", "9.6", "9.5", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JobParts parts = TwoHeights(placejob::Ordered({c.firstHolder, "201", "101"}), c.tape, c.tray);
        parts.headType = 3;
        EXPECT_EQ(Run(parts), 1);
        findings.clear();
        EXPECT_EQ(Places().Check085Nozzle(&st), 1);
        EXPECT_EQ(TextsOf(0x5C66), c.texts);
    }
}

// A ZQ head in load order R1, R2 (the tape's shape), R3 (the tray's): from the first part taller
// than 25.4 mm on, a part that fits under it comes too late, and so does one under 31.8 mm once a
// part above that is placed; no placement from the tall one on lies above the board.
TEST_P(PlaceSeqChecks, PartsAfterATallPartOfAZQHead) {
    struct Case {
        const char* name;
        const char* tape;  // R1, R2
        const char* tray;  // R3
        const char* z2;    // R2's placing Z
        Texts order, z;
        const char* palette = "0.000";  // under the panel of 1.6 mm
    };
    const Case cases[] = {
        {"26 mm, then 0.45 mm", "26", "0.45", "0.000", {{"1", "R3", "2"}}, {}},
        {"0.45 mm, then 26 mm", "0.45", "26", "0.000", {}, {}},
        {"25.4 mm is not tall", "25.4", "0.45", "0.000", {}, {}},
        {"32 mm, then 26 mm", "32", "26", "0.000", {{"1", "R3", "2"}}, {}},
        {"above the board after the tall part", "26", "26", "1.000", {}, {{"1", "R2", "1.000"}}},
        {"above the board before any", "0.45", "0.45", "1.000", {}, {}},
        // The panel stands 0.6 mm above its palette: the first limit is 24.8 mm.
        {"24.8 mm is not tall over a palette", "24.8", "0.45", "0.000", {}, {}, "1.000"},
        {"24.801 mm is tall over a palette", "24.801", "0.45", "0.000", {{"1", "R3", "2"}}, {}, "1.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JobParts parts = TwoHeights(PlacementLines({{}, {{"GSQZ", c.z2}}}, placejob::Ordered({"101", "101", "101"})),
                                    c.tape, c.tray);
        parts.headType = 6;
        parts.palette = c.palette;
        EXPECT_EQ(Run(parts), 1);
        findings.clear();
        EXPECT_EQ(CheckPlacePosZPinLength(*CUnitCoreModuleData::GetInstance(0), &st), 1);
        EXPECT_EQ(TextsOf(0x54A9), c.order);
        EXPECT_EQ(TextsOf(0x5CC2), c.z);
    }
}

// Terminate groups in load order R1, R2, R3: a flagged placement starts a group but at the
// first; on a ZOKM head with the part sensor, the first tall part (over 6.5 mm) after a part to
// be checked by the sensor starts one more group, once.
TEST_P(PlaceSeqChecks, TerminateGroups) {
    struct Case {
        const char* name;
        int head;
        std::vector<std::string> flags;
        const char* height;
        std::vector<std::int16_t> groups;
    };
    const Case cases[] = {
        {"flags at the first and the last", 8, {"1", "0", "1"}, "7.0", {1, 1, 2}},
        {"flags at the second and the last", 8, {"0", "1", "1"}, "7.0", {1, 2, 3}},
        {"no flags", 8, {"0", "0", "0"}, "7.0", {1, 1, 1}},
        {"every flag", 8, {"1", "1", "1"}, "7.0", {1, 2, 3}},
        {"ZOKM: a tall part checked by the sensor", 13, {"0", "0", "0"}, "7.0", {2, 2, 2}},
        {"ZOKM: the tall part's group once, then a flag", 13, {"0", "1", "0"}, "7.0", {2, 3, 3}},
        {"ZOKM: 6.5 mm is not tall", 13, {"0", "0", "0"}, "6.5", {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JobParts parts = TwoHeights(placejob::Ordered({"101", "101", "101"}, c.flags), c.height, c.height);
        parts.headType = c.head;
        parts.moduleGeneral = "item \"PartSensor\" \"1\"\n";
        parts.partNumbers = Replace(parts.partNumbers, {{"\"UpSideDownChk\" \"0\"", "\"UpSideDownChk\" \"1\""}});
        EXPECT_EQ(Run(parts), 1);
        std::vector<std::int16_t> groups;
        for (std::uint16_t i = 0; i < Places().Count(); ++i) groups.push_back(Places().Records()[i].TerminateNum);
        EXPECT_EQ(groups, c.groups);
        // The pass itself on the loaded records numbers them alike.
        EXPECT_EQ(Places().SetTerminateNum(&st), 1);
        for (std::uint16_t i = 0; i < Places().Count(); ++i) EXPECT_EQ(Places().Records()[i].TerminateNum, c.groups[i]);
    }
}

// A shape placed with precision priority on a module that supports it (JAV revision 5, ZAN
// head) keeps 2.5 mm more from the low end of the stroke: R1 at X 26 and R3 at X 25 (board 1 at
// X 0 of a panel 300 mm long, the stroke from X 25).
TEST_P(PlaceSeqChecks, SupportedPlaceModeNarrowsTheLowEndOfTheStroke) {
    struct Case {
        const char* name;
        const char* mode;
        Texts texts;
    };
    const Case cases[] = {
        {"no place mode", "0", {}},
        {"place mode", "1",
         {{"1", "R1", "1", "26.000", "27.500", "275.000"}, {"1", "R3", "3", "25.000", "27.500", "275.000"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JobParts parts = Module0(PlacementLines({{{"GSQX", "26.000"}}}));
        parts.panelX = "300.000";
        parts.panelY = "200.000";
        parts.boards = "cell \"1\"\ncell \"0.000\"\ncell \"10.000\"\ncell \"0.00\"\ncell \"0\"\nendrow\n";
        parts.moduleType = 601;
        parts.headType = 15;
        parts.shapes = Replace(roadjobs::kPartShapes, {{"item \"PickPressure\" \"100\"\n",
                                                        "item \"PickPressure\" \"100\"\nitem \"DoPlacePrecisionPriority\" \"" +
                                                            std::string(c.mode) + "\"\n"}});
        EXPECT_EQ(Run(parts), 1);
        EXPECT_EQ(TextsOf(0x5C58), c.texts);
    }
}

// A ZW head dips with its own nozzles (tool kind 1) at a slow dipping down speed up to 0.3.
TEST_P(PlaceSeqChecks, SlowDippingDownSpeedOfAToolChangingHead) {
    struct Case {
        const char* speed;
        std::size_t findings;  // one per placement
    };
    const Case cases[] = {{"0.3", 0}, {"0.4", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        JobParts parts = Module0();
        parts.headType = 25;
        AddFluxUnits(parts, 1);
        parts.shapes = Replace(DippingShapes(), {{"\"PENFCSDDS\" \"0.3\"", std::string("\"PENFCSDDS\" \"") + c.speed + "\""}});
        EXPECT_EQ(Run(parts), 1);
        EXPECT_EQ(TextsOf(0x5CCB).size(), c.findings);
        if (c.findings != 0) {
            EXPECT_EQ(TextsOf(0x5CCB).front(), (std::vector<std::string>{"1", "R1", "0.4", "ZW(VK)"}));
        }
    }
}

// With "IgnoreRangeCheck" on, neither the nozzle-use check (an AVL member of another nozzle
// diameter, 0x400A) nor the TVR stroke check (the tray feeder at position 5 of unit 4, out of
// the mark camera's reach, 0x5745) reports. The switch is read once per process: the run with
// it is a child's.
TEST_P(PlaceSeqChecks, IgnoreRangeCheckSilencesNozzleUseAndTVRStroke) {
    struct Case {
        const char* name;
        std::string job;
        std::uint32_t code;
    };
    const std::string wider = roadjobs::Job(SecondShape(placejob::Ordered({"101", "101", "101"}), {},
                                                        {{"\"PENNMA\" \"1.00\"", "\"PENNMA\" \"1.001\""}}));
    JobParts tray = Module0();
    tray.feederSetup = Replace(tray.feederSetup, {{"cell \"1101\"\ncell \"1\"", "cell \"1405\"\ncell \"4\""}});
    const std::string far =
        Replace(roadjobs::Job(tray), {{"item \"FeederType\" \"Emboss\"", "item \"FeederType\" \"Tray\""}});
    const Case cases[] = {{"nozzle use", wider, 0x400A}, {"TVR stroke", far, 0x5745}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunText(c.job);
        EXPECT_EQ(TextsOf(c.code).size(), 1u);
        EXPECT_EXIT(
            {
                const auto root = WithoutRangeChecks();
                RunText(c.job);
                std::exit(IgnoreRangeCheck() == 1 && TextsOf(c.code).empty() ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
        findings.clear();
    }
}

// On a Kes module (kind 6) whose second head (ZUR) can neither dip nor stack while the first
// (ZOM) can, R3, stacked on R1 and dipped, placed by the second head, is reported for both. The
// feeder limits know no kind 6 and end the data check of a Kes module, so it runs with
// "IgnoreRangeCheck" (in a child: the switch is read once per process).
TEST_P(PlaceSeqChecks, KesHeadThatCannotDipOrStack) {
    struct Case {
        const char* name;
        const char* holder;  // of R3
        int head2;
        std::vector<std::uint32_t> codes;
    };
    const Case cases[] = {
        {"on the second head", "201", 3, {0x5C6D, 0x5C6E}},
        {"on the first head", "101", 3, {}},
        {"both heads can", "201", 17, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JobParts parts = Module0(PlacementLines({{}, {}, {{"StackTarget", "R1"}}},
                                                placejob::Ordered({"101", "101", c.holder})));
        parts.machineKind = "Kes";
        parts.moduleGeneral = "item \"HeadType2\" \"" + std::to_string(c.head2) +
                              "\"\nitem \"StageType2\" \"1\"\nitem \"Nest2\" \"NEST-B\"\n";
        AddFluxUnits(parts, 1);
        parts.shapes = DippingShapes();
        const auto child = [&]() {
            const auto root = WithoutRangeChecks();
            Run(parts);
            std::vector<std::uint32_t> codes;
            bool texts = true;
            for (const auto& f : findings)
                if (f.code == 0x5C6D || f.code == 0x5C6E) {
                    codes.push_back(f.code);
                    texts = texts && f.texts == std::vector<std::string>{"1", "R3", "ZOM", "ZUR"};
                }
            std::int32_t dipEnable = 0, stackEnable = 0;
            Places().GetDipEnable(&dipEnable);
            Places().GetStackEnable(&stackEnable);
            return codes == c.codes && texts && dipEnable == 1 && stackEnable == 1 ? 0 : 1;
        };
        EXPECT_EXIT(std::exit(child()), ::testing::ExitedWithCode(0), "");
    }
}

// The heads that can dip or stack are judged by the module of the lane's own job area: the Kes
// job of the case above downloaded into job area 1 beside a job of another machine kind in area 0
// is reported, and the other job in area 1 beside the Kes job in area 0 is not.
TEST_P(PlaceSeqChecks, SecondLaneIsJudgedByItsOwnModule) {
    const auto job = [](const char* machineKind) {
        JobParts parts = Module0(PlacementLines({{}, {}, {{"StackTarget", "R1"}}}, placejob::Ordered({"101", "101", "201"})));
        parts.machineKind = machineKind;
        parts.moduleGeneral = "item \"HeadType2\" \"3\"\nitem \"StageType2\" \"1\"\nitem \"Nest2\" \"NEST-B\"\n";
        AddFluxUnits(parts, 1);
        parts.shapes = DippingShapes();
        return roadjobs::Job(parts);
    };
    struct Case {
        const char* name;
        const char* area0;
        const char* area1;
        std::vector<std::uint32_t> codes;  // of the download into area 1
    };
    const Case cases[] = {
        {"a Kes module in lane 2", "WOX", "Kes", {0x5C6D, 0x5C6E}},
        {"a Kes module in lane 1 only", "Kes", "WOX", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto child = [&]() {
            const auto root = WithoutRangeChecks();
            CCooProdProg::GetInstance(1)->InitPerJob();  // the fixture binds job area 0 only
            if (RunText(job(c.area0), 0, 0) != 1 || RunText(job(c.area1), 0, 1) != 1) return 2;
            std::vector<std::uint32_t> codes;
            for (const auto& f : findings)
                if (f.code == 0x5C6D || f.code == 0x5C6E) codes.push_back(f.code);
            return codes == c.codes ? 0 : 1;
        };
        EXPECT_EXIT(std::exit(child()), ::testing::ExitedWithCode(0), "");
    }
}

// A module type that cannot be had (the module's record gone after the download) is reported by
// the position-limit check, which answers 1 so that the chain goes on.
TEST_P(PlaceSeqChecks, ModuleTypeThatCannotBeHadIsReported) {
    ASSERT_EQ(Run(Module0()), 1);
    CUnitCoreModuleData::GetInstance(0)->ClearInsideData();
    findings.clear();
    st = {0, 0};
    EXPECT_EQ(Places().CheckPlaceSeqLimit(&st, 0), 1);
    std::vector<std::uint32_t> codes;
    for (const auto& f : findings) codes.push_back(f.code);
    EXPECT_EQ(codes, std::vector<std::uint32_t>{0x5402});  // the getter's code: no module record
    EXPECT_TRUE(Traced("CheckPlaceSeqLimit ERR"));
}

}  // namespace
