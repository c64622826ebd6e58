// A 2D-code label mark and the placement that places its label through a lane's download, in
// both job-access modes: the label placement in paired production on a JAV module, the half of
// the panel the paired module reads, and a label part read by the top 2D check.
#include "MarkSeqJob.h"

#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"
#include "platform/Trace.h"

#include <string>
#include <vector>

namespace {

using namespace marktest;

using Texts = std::vector<std::vector<std::string>>;

constexpr std::uint32_t kLabelOnPair = 0x5CA7;
constexpr std::uint32_t kLabelOtherModule = 0x5E39;
constexpr std::uint32_t kTop2DLabel = 0x5E3D;
constexpr std::uint32_t kLabelOutOfArea = 0x5E3C;

class LabelPlacement : public MarkSeq {
protected:
    // The job of fiducial F1 on board 1 and label mark LBL at x on board 1, whose label the
    // placement 9001 (naming F1) places.
    int RunLabel(JobParts parts, const std::string& x) {
        const Line fiducial{"1", "1", "F1", "F", "5", "5", "FM", "2", "", ""};
        Line label{"2", "1", "LBL", "L", x, "8", "LM", "5", "", ""};
        label.refList = "9001";
        parts.coordinate = Marks({{"1", "1"}, {"2", "2"}}, {fiducial, label});
        return Run(parts);
    }
};

INSTANTIATE_TEST_SUITE_P(BothModes, LabelPlacement, ::testing::Values(Mode::HostReader, Mode::JobImage),
                         jobtest::ModeName);

// Paired production on a JAV module of revision 0 refuses a label placement (0x5CA7 with the
// placement's board, Ref and slot); the module of the pair reads a label mark only on its half
// of the panel (0x5E39 with the mark's position on the panel), the centre itself included. The
// run's pair value of the module being checked (module 0 outside a run, an even number) decides
// the half: a JAV module's is 0 and it reads from the centre up; a JEK module's is 3 with panel
// flow 0 and it reads from the centre up, 1 with panel flow 1 and it reads up to the centre.
TEST_P(LabelPlacement, LabelInPairedProduction) {
    struct Case {
        const char* name;
        int moduleType;  // host code: 1 JAV revision 0, 501 JAV revision 4, 102 JEK
        int paired;
        int flow;
        const char* x;   // the mark's X on its board, which lies at 10 mm
        Texts onPair, otherModule;
    };
    const Case cases[] = {
        {"JAV alone", 1, 0, 0, "8", {}, {}},
        {"JAV pair, mark on the lower half", 1, 1, 0, "8", {{"1", "P9001", "1"}}, {{"1", "LBL", "18.000", "18.000"}}},
        {"JAV pair, mark just below the centre", 1, 1, 0, "114.999", {{"1", "P9001", "1"}},
         {{"1", "LBL", "124.999", "18.000"}}},
        {"JAV pair, mark at the centre", 1, 1, 0, "115", {{"1", "P9001", "1"}}, {}},
        {"JAV revision 4 pair takes no label-placement check", 501, 1, 0, "8", {}, {{"1", "LBL", "18.000", "18.000"}}},
        {"JEK pair value 3, mark just below the centre", 102, 1, 0, "114.999", {}, {{"1", "LBL", "124.999", "18.000"}}},
        {"JEK pair value 3, mark at the centre", 102, 1, 0, "115", {}, {}},
        {"JEK pair value 1, mark at the centre", 102, 1, 1, "115", {}, {}},
        {"JEK pair value 1, mark just above the centre", 102, 1, 1, "115.001", {}, {{"1", "LBL", "125.001", "18.000"}}},
        {"JEK alone", 102, 0, 0, "8", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JobParts parts;
        parts.moduleType = c.moduleType;
        parts.paired = c.paired;
        parts.panelFlow = c.flow;
        ASSERT_EQ(RunLabel(parts, c.x), 1);
        EXPECT_EQ(TextsOf(kLabelOnPair), c.onPair);
        EXPECT_EQ(TextsOf(kLabelOtherModule), c.otherModule);
    }
}

// The label's part must not be read by the top 2D check itself (0x5E3D with its shape).
TEST_P(LabelPlacement, LabelPartReadByTheTop2DCheck) {
    const std::string top2D =
        "BLOCK 3 \"2DCODECHK\" {\nitem \"2DDoCheck\" \"1\"\nitem \"CheckType\" \"1\"\nitem \"Side\" \"0\"\n"
        "item \"2DType\" \"0\"\n}\n";
    const std::string mark = "BLOCK 3 \"MARK\"";
    std::string shapes = roadjobs::kPartShapes;
    shapes.insert(shapes.find(mark), top2D);
    struct Case {
        const char* name;
        std::string shapes;
        Texts texts;
    };
    const Case cases[] = {
        {"read on top", shapes, {{"1", "LBL", "R0603"}}},
        {"not read on top", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JobParts parts;
        parts.shapes = c.shapes;
        ASSERT_EQ(RunLabel(parts, "8"), 1);
        EXPECT_EQ(TextsOf(kTop2DLabel), c.texts);
    }
}

// On a long conveyor the label mark must lie where the panel stops for its label's placement:
// a JEK module of a pair, 1100 mm panel, stop offsets 0 and -300 mm, reading the upper halves:
// product position 1 from 608 to 1100 mm, position 2 (GSQINDEX 2) from 308 to 842 mm (0x5E3C with
// the mark's board and Ref and the placement's). Without the long conveyor nothing is checked.
TEST_P(LabelPlacement, LabelMarkOutsideItsPlacementsProductArea) {
    struct Case {
        const char* name;
        const char* x;  // the mark's X on its board, which lies at 10 mm
        const char* product;
        bool longConveyor;
        Texts texts;
    };
    const Texts out = {{"1", "LBL", "1", "P9001"}};
    const Case cases[] = {
        {"position 1, at its lower bound", "598", "1", true, {}},
        {"position 1, just below it", "597.999", "1", true, out},
        {"position 2, at its upper bound", "832", "2", true, {}},
        {"position 2, just above it", "832.001", "2", true, out},
        {"position 2, below position 1's area", "500", "2", true, {}},
        {"no long conveyor", "597.999", "1", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JobParts parts;
        parts.moduleType = 2;
        parts.paired = 1;
        parts.panelX = "1100.000";
        if (c.longConveyor) parts.moduleGeneral = "item \"ShiftProduction\" \"1\"\n";
        parts.moduleProcess = "item \"PanelStopPosOffsetForPair2\" \"-300.000\"\n";
        const Line fiducial{"1", "1", "F1", "F", "5", "5", "FM", "2", "", ""};
        Line label{"2", "1", "LBL", "L", c.x, "8", "LM", "5", "", ""};
        label.refList = "9001";
        const std::vector<Placement> placements = {{"1", {"F1"}, "700.000"}};
        std::string coordinate = Marks({{"1", "1"}, {"2", "2"}}, {fiducial, label}, &placements);
        const std::string column = "column \"HOLDERNUMBER\"\n", row = "cell \"9001\"\ncell \"1\"\ncell \"1\"\n";
        coordinate.replace(coordinate.find(column), column.size(), column + "column \"GSQINDEX\"\n");
        coordinate.replace(coordinate.find(row), row.size(), row + "cell \"" + c.product + "\"\n");
        parts.coordinate = coordinate;
        ASSERT_EQ(Run(parts), 1);
        EXPECT_EQ(TextsOf(kLabelOutOfArea), c.texts);
    }
}

// Each placement is marked as a label placement where a label mark names it: the same with the
// trace on (each placement's steps write their lines) as silenced (marked without the steps). Two
// label marks name the first and the fourth of five placements.
TEST_P(LabelPlacement, LabelPlacementsMarkedWithAndWithoutTheTrace) {
    const Line fiducial{"1", "1", "F1", "F", "5", "5", "FM", "2", "", ""};
    Line first{"2", "1", "LBL1", "L", "8", "8", "LM", "5", "", ""}, fourth{"3", "1", "LBL2", "L", "9", "8", "LM", "5", "", ""};
    first.refList = "9001";
    fourth.refList = "9004";
    const std::vector<Placement> placements(5, Placement{"1", {"F1"}});
    JobParts parts;
    parts.coordinate = Marks({{"1", "1"}, {"2", "2"}, {"3", "3"}}, {fiducial, first, fourth}, &placements);
    std::vector<std::int32_t> labelled[2];
    for (const bool silent : {false, true}) {
        {
            const TraceSilence silence(silent);
            ASSERT_EQ(Run(parts), 1);
        }
        CUnitCorePlaceSeq& places = *CUnitCorePlaceSeq::GetInstance(0);
        std::uint16_t total = 0;
        ASSERT_EQ(places.GetProgTotalPlaceSeq(&total, &st), 1);
        ASSERT_EQ(total, 5);
        for (std::int16_t i = 0; i < static_cast<std::int16_t>(total); ++i) {
            std::int32_t id = 0;
            ASSERT_EQ(places.GetProgSeqID(i, &id, &st), 1);
            if (places.IsLabelPlaceSeq(i, &st) == 1) labelled[silent].push_back(id);
        }
    }
    EXPECT_EQ(labelled[0], (std::vector<std::int32_t>{9001, 9004}));
    EXPECT_EQ(labelled[1], labelled[0]);
}

}  // namespace
