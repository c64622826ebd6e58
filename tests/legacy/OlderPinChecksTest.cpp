// The backup-pin range checks of the older builds on work records built here: the paired-module
// check of releases 0001 to 0026 (its fixed limits, the dividing line of 0016 and 0019, the
// tolerance and the recorded deviations) and the members of releases up to 0360 at their edges.
#include "ModuleClasses/Unit/ProdProg/BackupPin/OlderPinChecks.h"
#include "UnitTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using oldpins::Work;

struct Outcome {
    bool found;
    bool y;
    std::string name;
    int kind;
    double amount;
};

Outcome Of(const oldpins::Finding& f, const Work& w) {
    const oldpins::Deviation& d = f.yDirection ? w.dy : w.dx;
    return {f.found, f.yDirection, f.name, f.found ? d.kind : 0, f.found ? d.amount : 0.0};
}

void Expect(const Outcome& got, const Outcome& want) {
    EXPECT_EQ(got.found, want.found);
    EXPECT_EQ(got.y, want.y);
    EXPECT_EQ(got.name, want.name);
    EXPECT_EQ(got.kind, want.kind);
    EXPECT_NEAR(got.amount, want.amount, 1e-9);
}

// A panel of 300 x 100 mm, dividing line at 150 mm (pair offset 0); Y 20 lies in the lower zone
// (15 + 8 mm).
TEST(OlderPinChecks, PairedModuleRangeOfRelease0026) {
    struct Case {
        const char* what;
        double X, Y;
        int side;
        Outcome want;
    };
    const Case cases[] = {
        {"on the gap's edge", 129.5, 20.0, 1, {false, false, "", 0, 0.0}},
        {"within the tolerance", 129.504, 20.0, 1, {false, false, "", 0, 0.0}},
        {"beyond the gap", 130.0, 20.0, 1, {true, false, "PriPMPinRangeChk", 3, -0.501}},
        {"beyond the width keeps the larger margin", -154.51, 20.0, 1, {true, false, "PriPMPinRangeChk", 1, 156.511}},
        {"the gap replaces the edge margin", 1.0, 20.0, 0, {true, false, "PriPMPinRangeChk", 4, 169.501}},
        {"below the bottom: Y alone", 1.0, 10.0, 0, {true, true, "PriPMPinRangeChk", 8, 5.001}},
        {"above the top", 200.0, 90.0, 0, {true, true, "PriPMPinRangeChk", 7, -8.001}},
        {"the edge margin alone", 298.5, 20.0, 0, {true, false, "PriCheckXOverType", 2, -0.501}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Work w = oldpins::PairWork0026(c.X, c.Y, 300.0, 100.0, 150.0, c.side);
        Expect(Of(oldpins::PairPinRange0026(w, true), w), c.want);
    }
}

// Releases 0001 to 0016 compare exactly and store the amounts as they are; their dividing line
// lies at PX / 2 - offset, that of 0019 to 0026 at PX / 2 + offset.
TEST(OlderPinChecks, TheLineAndTheToleranceOf0016And0019) {
    const double offset = 10.0;
    Work w16 = oldpins::PairWork0026(135.0, 20.0, 300.0, 100.0, 150.0 - offset, 1);
    Expect(Of(oldpins::PairPinRange0026(w16, false), w16), {true, false, "PriPMPinRangeChk", 3, -15.5});
    Work w19 = oldpins::PairWork0026(135.0, 20.0, 300.0, 100.0, 150.0 + offset, 1);
    Expect(Of(oldpins::PairPinRange0026(w19, true), w19), {false, false, "", 0, 0.0});
    Work exact = oldpins::PairWork0026(129.504, 20.0, 300.0, 100.0, 150.0, 1);
    Expect(Of(oldpins::PairPinRange0026(exact, false), exact), {true, false, "PriPMPinRangeChk", 3, -0.004});
}

TEST(OlderPinChecks, LowerZoneHeightByPanelLength) {
    const std::pair<double, double> rows[] = {{120.0, 8.0},  {120.01, 88.0}, {200.0, 88.0}, {280.0, 168.0},
                                              {360.0, 248.0}, {440.0, 328.0}, {520.0, 408.0}, {520.5, 488.0}};
    for (const auto& [py, zone] : rows) EXPECT_EQ(oldpins::PairLowerZone(py), zone) << py;
}

// PriPMPinRangeChk1 with the fixed limits of the paired module: 0.0004 mm beyond passes,
// 0.0005 mm beyond is reported, with the amount stored 0.0001 away from zero.
TEST(OlderPinChecks, MembersOfReleasesUpTo0360AtTheirEdges) {
    struct Case {
        const char* what;
        double X, Y;
        int side;
        Outcome want;
    };
    const Case cases[] = {
        {"0.0004 beyond the gap passes", 129.5004, 20.0, 1, {false, false, "", 0, 0.0}},
        {"0.0005 beyond the gap", 129.5005, 20.0, 1, {true, false, "PriPMPinRangeChk4", 3, -0.0006}},
        {"0.0005 below the bottom", 150.0 + 30.0, 14.9995, 0, {true, true, "PriPMPinRangeChk1", 8, 0.0006}},
        {"0.0004 below the bottom passes", 180.0, 14.9996, 0, {false, false, "", 0, 0.0}},
        {"above the top", 180.0, 82.0005, 0, {true, true, "PriPMPinRangeChk2", 7, -0.0006}},
        {"the other side's gap", 170.4995, 20.0, 0, {true, false, "PriPMPinRangeChk6", 4, 0.0006}},
        {"upper zone of side 1", 97.0005, 60.0, 1, {true, false, "PriPMPinRangeChk8", 5, -0.0006}},
        {"upper zone of side 0, too far", 150.0 + 272.0005, 60.0, 0, {true, false, "PriPMPinRangeChk9", 2, -0.0006}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Work w = oldpins::PairWork0026(c.X, c.Y, 300.0, 100.0, 150.0, c.side);
        Expect(Of(oldpins::PMPinRangeChk1(w), w), c.want);
    }
    // A pin within the range with an X deviation recorded before (the panel-edge margins).
    Work w = oldpins::PairWork0026(170.5, 20.0, 300.0, 100.0, 150.0, 0);
    w.dx = {2, -1.0};
    Expect(Of(oldpins::PMPinRangeChk1(w), w), {true, false, "PriCheckXOverType", 2, -1.0});
}

// The 2 mm margins of the panel edges in releases 0028 to 0360: 0.0004 mm beyond passes,
// 0.0005 mm beyond is recorded with the amount 0.0001 away from zero.
TEST(OlderPinChecks, EdgeMarginsOfReleasesUpTo0360) {
    const struct {
        double X;
        oldpins::Deviation want;
    } cases[] = {
        {2.0, {}}, {1.9996, {}}, {1.9995, {1, 0.0006}}, {-1.0, {1, 3.0001}},
        {298.0, {}}, {298.0004, {}}, {298.0005, {2, -0.0006}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.X);
        Work w = oldpins::PairWork0026(c.X, 20.0, 300.0, 100.0, 150.0, 0);
        oldpins::EdgeMargins1(w);
        EXPECT_EQ(w.dx.kind, c.want.kind);
        EXPECT_NEAR(w.dx.amount, c.want.amount, 1e-9);
    }
}

class OlderPinTrace : public unittest::UnitFixture {};

// Each finding of PriPMPinRangeChk1 traces the values its label names; a Y finding first the
// pin's record index and sequence ID.
TEST_F(OlderPinTrace, TraceLinesOfPMPinRangeChk1) {
    struct Case {
        const char* what;
        double X, Y;
        int side;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"below the bottom", 180.0, 14.9995, 0, {"!!!BPin RangeOver 3 7", "PosY,Bottom 14.999500 15.000000"}},
        {"above the top", 180.0, 82.5, 0, {"!!!BPin RangeOver 3 7", "PosY,RotY,Top 82.500000 100.000000 18.000000"}},
        {"lower zone, side 1, too far", -154.51, 20.0, 1,
         {"PosX,Center,Width,Pair -154.510000 150.000000 284.000000 20.500000"}},
        {"lower zone, side 1, the gap", 130.0, 20.0, 1, {"PosX,Center,Pair 130.000000 150.000000 20.500000"}},
        {"lower zone, side 0, the gap", 160.0, 20.0, 0, {"PosX,Center,Pair 160.000000 150.000000 20.500000"}},
        {"upper zone, side 1, too far", -117.5, 60.0, 1,
         {"PosX,Center,UWidth,ULPair -117.500000 150.000000 214.000000 53.000000"}},
        {"upper zone, side 1, the gap", 100.0, 60.0, 1, {"PosX,Center,ULPair 100.000000 150.000000 53.000000"}},
        {"upper zone, side 0, too far", 423.0, 60.0, 0,
         {"PosX,Center,UWidth,URPair 423.000000 150.000000 214.000000 58.000000"}},
        {"upper zone, side 0, the gap", 200.0, 60.0, 0, {"PosX,Center,URPair 200.000000 150.000000 58.000000"}},
        {"in range", 250.0, 60.0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mark();
        Work w = oldpins::PairWork0026(c.X, c.Y, 300.0, 100.0, 150.0, c.side);
        w.record = 3;
        w.seqId = 7;
        oldpins::PMPinRangeChk1(w);
        EXPECT_EQ(Lines(), c.lines);
    }
}

TEST(OlderPinChecks, SingleConveyorBandOfTheWidePlates) {
    struct Case {
        double Y, PY;
        Outcome want;
    };
    const Case cases[] = {
        {291.5, 400.0, {false, false, "", 0, 0.0}},
        {310.5, 400.0, {false, false, "", 0, 0.0}},
        {291.5004, 400.0, {false, false, "", 0, 0.0}},
        {291.5005, 400.0, {true, true, "PriPinYSingleChk", 9, -0.0006}},
        {310.4995, 400.0, {true, true, "PriPinYSingleChk", 9, 0.0006}},
        {300.0, 400.0, {true, true, "PriPinYSingleChk", 9, -8.5001}},
        {305.0, 400.0, {true, true, "PriPinYSingleChk", 9, 5.5001}},
        {305.0, 300.0, {true, true, "PriPinYSingleChk", 9, -13.5001}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Y);
        Work w;
        w.Y = c.Y;
        w.PY = c.PY;
        Expect(Of(oldpins::PinYSingleChk(w), w), c.want);
    }
}

}  // namespace
