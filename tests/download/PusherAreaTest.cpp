// The panel's pusher areas and warp limits against the loaded sequences, in both job-access
// modes: the placements' part corners, the marks and the glue points at the edges of the free
// band, skipped placements, a turned panel; the module's pusher check over the three units; the
// product order of a long conveyor; the warp limits with a panel-height point.
#include "SeqUnitJob.h"

#include "ModuleClasses/Check/ProdProg/Module/ModulePanelChecks.h"
#include "ModuleClasses/Unit/ProdProg/GlueSeq/CUnitCoreGlueSeq.h"
#include "ModuleClasses/Unit/ProdProg/MarkSeq/CUnitCoreMarkSeq.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using roadjobs::JobParts;
using seqjob::Mode;

struct Seen {
    std::uint32_t code;
    std::vector<std::string> texts;
    bool operator==(const Seen&) const = default;
};

void PrintTo(const Seen& s, std::ostream* os) {
    *os << std::hex << "0x" << s.code << std::dec << " {";
    for (const std::string& t : s.texts) *os << '"' << t << "\" ";
    *os << '}';
}

using seqjob::OwnModule;
using seqjob::OwnPlacements;
using seqjob::Replaced;

class PusherArea : public seqjob::Fixture {
protected:
    // The findings since the last call.
    std::vector<Seen> Taken() {
        std::vector<Seen> seen;
        for (const auto& f : findings) seen.push_back({f.code, f.texts});
        findings.clear();
        return seen;
    }
    // Downloads the job with the `expected` findings (none by default); the vision handoff gives
    // the part numbers the vision part size of the shape (1.6 x 0.8 mm).
    void Download(const JobParts& parts, const std::vector<Seen>& expected = {}) {
        ASSERT_EQ(Run(parts), 1);
        ASSERT_EQ(Taken(), expected);
        CUnitCorePartNum& partNumbers = *CUnitCorePartNum::GetInstance(0);
        std::uint16_t count = 0;
        ErrStatus status{0, 0};
        ASSERT_EQ(partNumbers.GetProgTotalPartNum(&count, &status), 1);
        for (std::int16_t n = 0; n < static_cast<std::int16_t>(count); ++n) {
            std::int32_t x = 0, y = 0;
            ASSERT_EQ(partNumbers.GetProgVAPartSizeXY(n, &x, &y, &status), 1);
            ASSERT_EQ(std::make_pair(x, y), std::make_pair(1600, 800));
        }
    }
    CUnitCoreModuleData& Module() const { return *CUnitCoreModuleData::GetInstance(0); }
    CUnitCorePlaceSeq& Placements() const { return *CUnitCorePlaceSeq::GetInstance(0); }
};

INSTANTIATE_TEST_SUITE_P(BothModes, PusherArea, ::testing::Values(Mode::HostReader, Mode::JobImage), seqjob::ModeName);

// The road job's placements on board 1 (at 10, 10) of a 1.6 x 0.8 mm part: R1 at Y 25 unturned
// (corners 24.6 to 25.4), R2 at Y 25 turned by 90 degrees (24.2 to 25.8), R3 at Y 50 turned by
// 180 degrees (49.6 to 50.4).
TEST_P(PusherArea, PartCornersOnTheEdgesOfTheFreeBand) {
    Download(OwnModule({}));
    const auto r2 = Seen{0x5C9C, {"1", "R2", "40.000", "25.000", "10.00", "1.600", "0.800", " 0.00", " 0.00", "0[deg]"}};
    const auto r3 = Seen{0x5C9C, {"1", "R3", "35.000", "50.000", "10.00", "1.600", "0.800", " 0.00", " 0.00", "0[deg]"}};
    struct Case {
        const char* name;
        std::int32_t area1, area2;
        std::vector<Seen> seen;
    };
    const Case cases[] = {
        {"two corners on the first area, one finding", 24200, 180000, {r2}},
        {"inside by a micrometre", 24199, 50401, {}},
        {"corner on the second area", 0, 50400, {r3}},
        {"both areas, in insert order", 24200, 50400, {r3, r2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ErrStatus status{0, 0};
        EXPECT_EQ(Placements().ChkPlaceSeqInterfere(c.area1, c.area2, 10.0, &status), 1);
        EXPECT_EQ(Taken(), c.seen);
        EXPECT_EQ(status.ErrCode, 0u);
    }
}

TEST_P(PusherArea, SkippedPlacementsAndATurnedPanel) {
    JobParts parts;
    // R3 skipped (the download reports it): its corner on the second area is no finding.
    parts.coordinate = Replaced(OwnPlacements(),
                                "cell \"3\"\ncell \"1\"\ncell \"R-10K-0603\"\ncell \"0\"\ncell \"R3\"",
                                "cell \"3\"\ncell \"1\"\ncell \"R-10K-0603\"\ncell \"1\"\ncell \"R3\"");
    Download(OwnModule(parts), {{0x5C29, {"1", "R3"}}});
    ErrStatus status{0, 0};
    EXPECT_EQ(Placements().ChkPlaceSeqInterfere(0, 50400, 10.0, &status), 1);
    EXPECT_EQ(Taken(), std::vector<Seen>{});

    // Turned by 90 degrees the panel's Y is the job's X: R1 at 30 turned by 90 (29.2 to 30.8);
    // the report shows the job position and the rotation.
    Download(OwnModule({.panelRotation = 1}));
    EXPECT_EQ(Placements().ChkPlaceSeqInterfere(29200, 180000, 3.0, &status), 1);
    EXPECT_EQ(Taken(), (std::vector<Seen>{{0x5C9C, {"1", "R1", "30.000", "25.000", "3.00", "1.600", "0.800", " 0.00",
                                                    " 0.00", "90[deg]"}}}));
    EXPECT_EQ(Placements().ChkPlaceSeqInterfere(29199, 180000, 3.0, &status), 1);
    EXPECT_EQ(Taken(), std::vector<Seen>{});
}

// The module's check: a pusher width of 5 mm leaves 5.000 to 175.000 mm free; the fiducial at Y
// 5 lies on the first area, the placements are inside.
TEST_P(PusherArea, TheModuleChecksPlacementsMarksAndGlue) {
    Download(OwnModule({}));
    ErrStatus status{0, 0};
    EXPECT_EQ(CUnitCoreMarkSeq::GetInstance(0)->ChkMarkSeqInterfere(5000, 45000, 5.0, &status), 1);
    EXPECT_EQ(Taken(), (std::vector<Seen>{{0x5E3B, {"0", "FID1", "5.000", "5.000", "5.00", "0[deg]"}},
                                          {0x5E3B, {"0", "FID2", "95.000", "45.000", "5.00", "0[deg]"}}}));
    EXPECT_EQ(CUnitCoreMarkSeq::GetInstance(0)->ChkMarkSeqInterfere(4999, 45001, 5.0, &status), 1);
    EXPECT_EQ(Taken(), std::vector<Seen>{});

    ASSERT_EQ(Run(OwnModule({.process = "item \"PanelPusherWidth\" \"5.0\"\n"})), 1);
    EXPECT_EQ(Taken(), (std::vector<Seen>{{0x5E3B, {"0", "FID1", "5.000", "5.000", "5.00", "0[deg]"}}}));
    // Widths beyond 10 mm are not checked.
    Download(OwnModule({.process = "item \"PanelPusherWidth\" \"10.0001\"\n"}));
}

// Glue points of a dispenser head: the first at Y 30 on the panel (board 1 at 10, 10).
TEST_P(PusherArea, GluePointsOnTheEdges) {
    const std::vector<std::string> columns = {"Id",       "GSQBN",    "GSQSC", "GSQSS",    "Type",  "GSQX",
                                              "GSQY",     "GSQZ",     "GSQQ",  "GlueTime", "ApplyCheck",
                                              "GSQMMSTR", "GSQSMSTR", "GSQCM", "HeightOffset"};
    const seqjob::Line line = {{"Id", "1"},         {"GSQBN", "1"},      {"GSQSC", "G1"},       {"GSQSS", "0"},
                               {"Type", "D"},       {"GSQX", "10.000"},  {"GSQY", "20.000"},    {"GSQZ", "0.000"},
                               {"GSQQ", "0.00"},    {"GlueTime", "10"},  {"ApplyCheck", "0"},   {"GSQMMSTR", "FID1"},
                               {"GSQSMSTR", "FID2"}, {"GSQCM", "1"},     {"HeightOffset", "0.000"}};
    JobParts parts;
    parts.headType = 101;
    parts.coordinate = seqjob::Coordinate("GLUE", {{"1", "1", "0"}}, columns, {line});
    ASSERT_EQ(Run(parts), 1);
    Taken();
    CUnitCoreGlueSeq& glue = *CUnitCoreGlueSeq::GetInstance(0);
    ErrStatus status{0, 0};
    EXPECT_EQ(glue.ChkGlueSeqInterfere(30000, 197000, 3.0, &status), 1);
    EXPECT_EQ(Taken(), (std::vector<Seen>{{0x5C9D, {"1", "G1", "20.000", "30.000", "3.00", "0[deg]"}}}));
    EXPECT_EQ(glue.ChkGlueSeqInterfere(29999, 30001, 3.0, &status), 1);
    EXPECT_EQ(Taken(), std::vector<Seen>{});
    EXPECT_EQ(glue.ChkGlueSeqInterfere(0, 30000, 3.0, &status), 1);
    EXPECT_EQ(Taken().size(), 1u);
}

// A long conveyor (paired type-2 module with shift production and two stop-position offsets):
// the product indexes of the placements in insert order must not fall.
TEST_P(PusherArea, ProductOrderOfALongConveyor) {
    const auto job = [](const char* first, const char* second, const char* third, const char* shift) {
        JobParts parts;
        parts.moduleType = 2;
        parts.paired = 1;
        parts.moduleGeneral = std::string("item \"ShiftProduction\" \"") + shift + "\"\n";
        parts.moduleProcess = "item \"PanelStopPosOffsetForPair2\" \"5.000\"\n";
        // Insert orders 1, 3, 2: the records are placements 1, 3, 2.
        std::string c = Replaced(OwnPlacements(), "column \"HOLDERNUMBER\"\n",
                                 "column \"HOLDERNUMBER\"\ncolumn \"GSQINDEX\"\n");
        c = Replaced(c, "cell \"1\"\ncell \"0\"\ncell \"1\"\ncell \"1\"\nendrow\n",
                     std::string("cell \"1\"\ncell \"0\"\ncell \"1\"\ncell \"1\"\ncell \"") + first + "\"\nendrow\n");
        c = Replaced(c, "cell \"2\"\ncell \"0\"\ncell \"3\"\ncell \"2\"\nendrow\n",
                     std::string("cell \"2\"\ncell \"0\"\ncell \"3\"\ncell \"2\"\ncell \"") + third + "\"\nendrow\n");
        c = Replaced(c, "cell \"3\"\ncell \"0\"\ncell \"2\"\ncell \"1\"\nendrow\n",
                     std::string("cell \"3\"\ncell \"0\"\ncell \"2\"\ncell \"1\"\ncell \"") + second + "\"\nendrow\n");
        parts.coordinate = c;
        return OwnModule(parts);
    };
    struct Case {
        const char* name;
        JobParts parts;
        std::vector<Seen> seen;
    };
    const Case cases[] = {
        {"falling at the third", job("1", "2", "1", "1"), {{0x54AE, {"3", "1"}}}},
        {"never falling", job("1", "2", "2", "1"), {}},
        {"no long conveyor without shift production", job("2", "1", "1", "0"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Run(c.parts), 1);
        Taken();
        ErrStatus status{0, 0};
        EXPECT_EQ(IsCheckInsertOrderProductIndex(Module(), &status), 1);
        EXPECT_EQ(Taken(), c.seen);
    }
}

// The warp limits over a panel 1.6 mm thick on a 0.5 mm palette: the upper limit reaches 2 mm
// above 0.90, the lower one -2 mm below -3.10; only with a panel-height sensor, a height point
// among the marks and a measurement mode other than 1.
TEST_P(PusherArea, WarpLimitsWithAPanelHeightPoint) {
    const auto job = [](const char* upper, const char* lower, const char* mode, bool point) {
        JobParts parts;
        parts.process = std::string("item \"PnlWarpCheckUpperLimit\" \"") + upper +
                        "\"\nitem \"PnlWarpCheckLowerLimit\" \"" + lower + "\"\n";
        parts.moduleGeneral = "item \"PanelHeightSensor\" \"2\"\n";
        parts.moduleProcess = std::string("item \"PnlHtMesurementMode\" \"") + mode + "\"\n";
        std::string c = OwnPlacements();
        if (point) {
            c = Replaced(c, "cell \"GFM\"\ncell \"3\"\ncell \"\"\nendrow\n}\n",
                         "cell \"GFM\"\ncell \"3\"\ncell \"\"\nendrow\ncell \"3\"\ncell \"0\"\ncell \"H1\"\n"
                         "cell \"0\"\ncell \"H\"\ncell \"50.000\"\ncell \"50.000\"\ncell \"\"\ncell \"3\"\ncell \"\"\n"
                         "endrow\n}\n");
            c = Replaced(c, "cell \"2\"\ncell \"2\"\nendrow\n}\n",
                         "cell \"2\"\ncell \"2\"\nendrow\ncell \"3\"\ncell \"3\"\nendrow\n}\n");
        }
        parts.coordinate = c;
        parts.palette = "0.500";
        return OwnModule(parts);
    };
    struct Case {
        const char* name;
        JobParts parts;
        std::vector<Seen> seen;
    };
    const Case cases[] = {
        {"at both limits", job("0.90", "-3.10", "0", true), {}},
        {"beyond both", job("0.91", "-3.11", "0", true),
         {{0x54C9, {" 0.91", " 1.60", " 0.50"}}, {0x54CA, {"-3.11", " 1.60", " 0.50"}}}},
        {"measurement mode 1", job("0.91", "-3.11", "1", true), {}},
        {"no height point", job("0.91", "-3.11", "0", false), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Run(c.parts), 1);
        std::vector<Seen> seen;
        for (const Seen& s : Taken())
            if (s.code == 0x54C9 || s.code == 0x54CA) seen.push_back(s);
        EXPECT_EQ(seen, c.seen);
    }
}

}  // namespace
