// The holder rules of a placement, asked directly after the road job's download (both job-access
// modes) with a place position and the part's vision size set by the test: the stroke-end zones
// of a ZEJ head and its nozzle on an XIRO nest, the far panel edge and the diagonal of ZOM parts,
// the far edge of ZAN and ZIV heads, the Kes modules' Y masks, the size limits of the holders by
// head type.
#include "PlaceSeqJob.h"

#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"

#include <string>
#include <vector>

namespace {

using roadjobs::JobParts;
using seqjob::Mode;

// The road job on module 0 with the given holders (by default 101, 102 and 104) for its
// placements.
JobParts Holders(JobParts parts, const std::vector<std::string>& holders = {"101", "102", "104"}) {
    const JobParts module0 = placejob::Module0(placejob::Ordered(holders));
    parts.feederSetup = module0.feederSetup;
    parts.holderSetup = module0.holderSetup;
    parts.nests = module0.nests;
    parts.coordinate = module0.coordinate;
    return parts;
}

class PlaceSeqHolderRules : public seqjob::Fixture {
protected:
    struct Case {
        const char* name;
        std::uint32_t kind;     // the module kind the position-limit check passes
        std::int16_t holder;
        double x, y;            // the X shift from the panel centre and the place position Y (mm)
        std::int32_t sx, sy;    // the vision part size (µm)
        std::uint32_t code;     // 0: the holder may place
        std::uint16_t mask;
        std::vector<std::uint32_t> reported;  // findings the rules report themselves
    };
    // Downloads the job (its text changed by `changes`), then asks the rules for each case on a
    // 250 x 180 panel.
    void Check(const JobParts& parts, const std::vector<Case>& cases, const placejob::Changes& changes = {},
               const std::vector<std::string>& holders = {"101", "102", "104"}) {
        ASSERT_EQ(RunText(placejob::Replace(roadjobs::Job(Holders(parts, holders)), changes)), 1);
        CUnitCorePlaceSeq& places = *CUnitCorePlaceSeq::GetInstance(0);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            std::int16_t index = -1;
            for (std::int16_t i = 0; i < static_cast<std::int16_t>(places.Count()); ++i)
                if (places.Records()[i].HolderNum == c.holder) index = i;
            ASSERT_GE(index, 0);
            ASSERT_EQ(CUnitCorePartNum::GetInstance(0)->SetProgVAPartSize(0, c.sx, c.sy, 0, &st), 1);
            findings.clear();
            PlacePosLimitData d{250.0, 180.0};
            d.PosX = 125.0 + c.x;
            d.PosY = c.y;
            std::uint16_t mask = 0;
            st = {0, 0};
            EXPECT_EQ(places.GetHolderPlacingEnable(c.kind, index, d, &mask, &st), c.code == 0 ? 1 : 0);
            EXPECT_EQ(st.ErrCode, c.code);
            EXPECT_EQ(mask, c.mask);
            std::vector<std::uint32_t> reported;
            for (const auto& f : findings) reported.push_back(f.code);
            EXPECT_EQ(reported, c.reported);
        }
    }
};

INSTANTIATE_TEST_SUITE_P(BothModes, PlaceSeqHolderRules, ::testing::Values(Mode::HostReader, Mode::JobImage),
                         seqjob::ModeName);

// A JAV module (stroke -125 to 125, zones of 18 mm): holders 2 and 3 at the low end, 1 and 4 at
// the high end; the zone ends where its width does. In paired production with an even
// pair-production value the stroke is -125 to 165, with an odd one (the panel flowing the other
// way) -165 to 125.
TEST_P(PlaceSeqHolderRules, ZEJStrokeEndZones) {
    const std::vector<Case> alone = {
        {"low end, holder 1", 1, 101, -125.0, 15.0, 1000, 1000, 0x5C59, 6, {}},
        {"low end, holder 2", 1, 102, -125.0, 15.0, 1000, 1000, 0, 6, {}},
        {"the low zone's end, holder 1", 1, 101, -107.0, 15.0, 1000, 1000, 0, 15, {}},
        {"the high zone's start, holder 2", 1, 102, 107.0, 15.0, 1000, 1000, 0, 15, {}},
        {"just inside the high zone, holder 2", 1, 102, 107.001, 15.0, 1000, 1000, 0x5C5E, 9, {}},
        {"high end, holder 4", 1, 104, 125.0, 15.0, 1000, 1000, 0, 9, {}},
        {"kind 2 of revision 0: high zone -10 to 5", 2, 102, 0.0, 15.0, 1000, 1000, 0x5C5E, 9, {}},
        {"a Kes module: no X restriction", 6, 101, -125.0, 15.0, 1000, 1000, 0, 256, {}},
    };
    Check({.headType = 5}, alone);
    const std::vector<Case> paired = {
        {"paired: a shift of 110 is in the middle", 1, 102, 110.0, 15.0, 1000, 1000, 0, 15, {}},
        {"paired: 150 is in the high zone", 1, 102, 150.0, 15.0, 1000, 1000, 0x5C5E, 9, {}},
        {"paired: -110 is in the low zone", 1, 101, -110.0, 15.0, 1000, 1000, 0x5C59, 6, {}},
    };
    Check({.headType = 5, .paired = 1}, paired);
    const std::vector<Case> odd = {
        {"paired odd: a shift of 110 is in the high zone", 1, 102, 110.0, 15.0, 1000, 1000, 0x5C5E, 9, {}},
        {"paired odd: holder 1 there", 1, 101, 110.0, 15.0, 1000, 1000, 0, 9, {}},
        {"paired odd: -140 is in the middle", 1, 101, -140.0, 15.0, 1000, 1000, 0, 15, {}},
        {"paired odd: -160 is in the low zone", 1, 101, -160.0, 15.0, 1000, 1000, 0x5C59, 6, {}},
    };
    Check({.headType = 5, .panelFlow = 1, .paired = 1}, odd);
}

// ZOM holders: only holder 1 from 173 mm in Y on (panel Y - 7 mm), and there parts up to 120 mm;
// holder 1's diagonal up to 124.2 mm (a 3-4-5 triangle: 74.52 x 99.36 mm), a tall-part report
// beyond 97.5 mm when the module has the 1.5-inch camera. Kes modules answer by mask alone.
TEST_P(PlaceSeqHolderRules, ZOMFarEdgeAndDiagonal) {
    const std::vector<Case> plain = {
        {"holder 2 before the far edge", 1, 102, 0, 15.0, 1000, 1000, 0, 3, {}},
        {"holder 2 at the far edge", 1, 102, 0, 173.0, 1000, 1000, 0x5C6F, 1, {}},
        {"holder 1 at the far edge, 120000 µm", 1, 101, 0, 173.0, 120000, 1000, 0, 1, {}},
        {"holder 1 at the far edge, 120001 µm", 1, 101, 0, 173.0, 120001, 1000, 0x5C70, 1, {}},
        {"holder 1, diagonal 124.2", 1, 101, 0, 15.0, 74520, 99360, 0, 3, {}},
        {"holder 1, diagonal 124.3", 1, 101, 0, 15.0, 74580, 99440, 0x5C6A, 3, {}},
        {"holder 2, any diagonal", 1, 102, 0, 15.0, 100000, 100000, 0, 3, {}},
        {"Kes kind 6: holder 2 at the far edge", 6, 102, 0, 173.0, 1000, 1000, 0, 3, {}},
        {"Kes kind 7: holder 1, diagonal 124.3", 7, 101, 0, 15.0, 74580, 99440, 0x5C6A, 3, {}},
    };
    Check({}, plain);
    const std::vector<Case> camera = {
        {"1.5-inch camera: diagonal 124.2 reported", 1, 101, 0, 15.0, 74520, 99360, 0, 3, {0x5CC3}},
        {"1.5-inch camera: diagonal 124.3 reported", 1, 101, 0, 15.0, 74580, 99440, 0x5C6A, 3, {0x5CC3}},
        {"1.5-inch camera: diagonal 97.5", 1, 101, 0, 15.0, 58500, 78000, 0, 3, {}},
    };
    Check({.moduleGeneral = "item \"Supports1_5inchParts\" \"1\"\n"}, camera);
}

// A ZOKM head: every holder until the far edge, none from it on; a Kes module gives mask 255.
TEST_P(PlaceSeqHolderRules, ZOKMFarEdge) {
    const std::vector<Case> cases = {
        {"before 600 mm", 1, 102, 0, 599.999, 1000, 1000, 0, 255, {}},
        {"at 600 mm", 1, 102, 0, 600.0, 1000, 1000, 0x5C73, 0, {}},
        {"Kes kind 6", 6, 102, 0, 600.0, 1000, 1000, 0, 255, {}},
    };
    Check({.headType = 13}, cases);
}

// ZAN and ZIV heads at the far panel edge (0x5CAF): a ZAN head of revision 7 up to 601 mm, of
// revision 49 up to 588 mm; a ZIV or ZIVL head of revision 7 up to 600 mm; other revisions place
// anywhere.
TEST_P(PlaceSeqHolderRules, ZANAndZIVFarEdge) {
    struct Row {
        const char* name;
        int moduleType, headType;  // host code: 902 JEK revision 7, 232 JEK revision 49, 701 JAV revision 6
        std::uint32_t kind;
        double y;
        std::uint32_t code;
    };
    const Row rows[] = {
        {"ZAN revision 7 before 601 mm", 902, 15, 2, 600.999, 0},
        {"ZAN revision 7 at 601 mm", 902, 15, 2, 601.0, 0x5CAF},
        {"ZAN revision 49 before 588 mm", 232, 15, 2, 587.999, 0},
        {"ZAN revision 49 at 588 mm", 232, 15, 2, 588.0, 0x5CAF},
        {"ZAN revision 6 anywhere", 701, 15, 1, 700.0, 0},
        {"ZIV revision 7 before 600 mm", 902, 9, 2, 599.999, 0},
        {"ZIV revision 7 at 600 mm", 902, 9, 2, 600.0, 0x5CAF},
        {"ZIVL revision 7 at 600 mm", 902, 26, 2, 600.0, 0x5CAF},
        {"ZIV revision 49 anywhere", 232, 9, 2, 700.0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Check({.moduleType = r.moduleType, .headType = r.headType, .stageType = r.kind == 2 ? 2 : 1},
              {{r.name, r.kind, 102, 0, r.y, 1000, 1000, r.code, 256, {}}});
    }
}

// A ZEJ head on an XIRO, XEBO or XEBU nest needs a nozzle for the part in that nest, by the
// shape's nozzle name or else its nozzle diameters (0x5C5A, reported and cleared: the zones still
// decide); another nest unit is not asked.
TEST_P(PlaceSeqHolderRules, ZEJNozzleInTheXIRONest) {
    const std::string named = "item \"PENNZN\" \"N-1001\"\n";
    const std::string sized = "item \"PENNMI\" \"0.40\"\nitem \"PENNMA\" \"1.00\"\n";
    struct Row {
        const char* name;
        const char* unit;
        std::string shape;  // in place of the shape's nozzle name and diameters
        std::vector<std::uint32_t> reported;
    };
    const Row rows[] = {
        {"XIRO, the nozzle named", "XIRO1", named + sized, {}},
        {"XIRO, diameters 0.4 to 1", "XIRO1", sized, {}},
        {"XIRO, diameters 5 to 6", "XIRO1", "item \"PENNMI\" \"5.00\"\nitem \"PENNMA\" \"6.00\"\n", {0x5C5A}},
        {"XEBO, diameters 5 to 6", "XEBO1", "item \"PENNMI\" \"5.00\"\nitem \"PENNMA\" \"6.00\"\n", {0x5C5A}},
        {"XEBU, diameters 5 to 6", "XEBU1", "item \"PENNMI\" \"5.00\"\nitem \"PENNMA\" \"6.00\"\n", {0x5C5A}},
        {"XIR0 is another unit", "XIR01", "item \"PENNMI\" \"5.00\"\nitem \"PENNMA\" \"6.00\"\n", {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Check({.headType = 5}, {{r.name, 1, 102, 0, 15.0, 1000, 1000, 0, 15, r.reported}},
              {{"item \"NESUNITID\" \"U1\"", std::string("item \"NESUNITID\" \"") + r.unit + "\""},
               {"item \"PENNMI\" \"0.40\"\nitem \"PENNMA\" \"1.00\"\nitem \"PENNZN\" \"N-1001\"\n", r.shape}});
    }
}

// The size limits of the holders the table names, by head type: a ZOK head's odd holders up to
// 7.5 mm; a ZIV or ZIVL head's flagged holders by the small-part test (6 mm long within a diagonal
// of 7.6 mm), else up to 5 mm; a ZAN head's even holders whatever the size; a ZUP head's tall
// parts beyond a diagonal of 166 mm reported only by a module with the panel-height sensor.
TEST_P(PlaceSeqHolderRules, SizeLimitsOfTheHolders) {
    const std::vector<Case> zok = {
        {"ZOK holder 1, 7.5 mm", 1, 101, 0, 15.0, 7500, 7500, 0, 256, {}},
        {"ZOK holder 1, 7.501 mm", 1, 101, 0, 15.0, 1000, 7501, 0x5C6A, 256, {}},
        {"ZOK holder 2 is not limited", 1, 102, 0, 15.0, 20000, 20000, 0, 256, {}},
    };
    Check({.headType = 2}, zok);
    const std::vector<Case> ziv = {
        {"ZIV holder 2, 6 mm long", 1, 102, 0, 15.0, 6000, 1000, 0, 256, {}},
        {"ZIV holder 2, 6.001 mm long", 1, 102, 0, 15.0, 6001, 1000, 0x5C6A, 256, {}},
        {"ZIV holder 2, 5 x 5 mm (diagonal 7.07)", 1, 102, 0, 15.0, 5000, 5000, 0, 256, {}},
        {"ZIV holder 2, 5.5 x 5.5 mm (diagonal 7.78)", 1, 102, 0, 15.0, 5500, 5500, 0x5C6A, 256, {}},
        {"ZIV holder 1 is not limited", 1, 101, 0, 15.0, 20000, 20000, 0, 256, {}},
    };
    Check({.headType = 1}, ziv);
    const std::vector<Case> zivl = {
        {"ZIVL holder 1, 6.001 mm long", 1, 101, 0, 15.0, 6001, 1000, 0x5C6A, 256, {}},
        {"ZIVL holder 2 is not limited", 1, 102, 0, 15.0, 6001, 1000, 0, 256, {}},
    };
    Check({.headType = 26}, zivl);
    const std::vector<Case> zan = {
        {"ZAN holder 2, any size", 1, 102, 0, 15.0, 20000, 20000, 0, 256, {}},
    };
    Check({.headType = 15}, zan);
    const std::vector<Case> zup = {
        {"ZUP holder 1, diagonal 165.9", 1, 101, 0, 15.0, 99540, 132720, 0, 256, {}},
        {"ZUP holder 1, diagonal 166.1", 1, 101, 0, 15.0, 99660, 132880, 0, 256, {}},
    };
    Check({.headType = 4}, zup);
    const std::vector<Case> sensor = {
        {"ZUP holder 1, diagonal 165.9, sensor", 1, 101, 0, 15.0, 99540, 132720, 0, 256, {}},
        {"ZUP holder 1, diagonal 166.1, sensor", 1, 101, 0, 15.0, 99660, 132880, 0, 256, {0x5C71}},
        {"ZUP holder 2 is not limited", 1, 102, 0, 15.0, 99660, 132880, 0, 256, {}},
    };
    Check({.headType = 4, .moduleGeneral = "item \"PanelHeightSensor\" \"1\"\n"}, sensor);
}

// Holder positions a rule has no bit or flag for are not enabled: the fifth holder of a ZEJ head
// in the middle of the stroke, the third of a ZOM head, the 25th of a ZOK head.
TEST_P(PlaceSeqHolderRules, HoldersBeyondTheRulesAreNotEnabled) {
    const std::vector<std::string> holders = {"105", "103", "125"};
    Check({.headType = 5}, {{"ZEJ holder 5", 1, 105, 0, 15.0, 1000, 1000, 0x5C59, 15, {}}}, {}, holders);
    Check({}, {{"ZOM holder 3", 1, 103, 0, 15.0, 1000, 1000, 0x5C6F, 3, {}}}, {}, holders);
    Check({.headType = 2}, {{"ZOK holder 25", 1, 125, 0, 15.0, 1000, 1000, 0x5C6A, 256, {}}}, {}, holders);
}

}  // namespace
