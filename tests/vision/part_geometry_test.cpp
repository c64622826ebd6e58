// Lead lists and plane geometry, the centre models, the chuck blob model, and the part size,
// lead extent and 3D coplanarity values of a shape set up directly.
#include "Builders/VaPartShapeBuilder.h"
#include "Geometry/VaCentreModels.h"
#include "Geometry/VaLeadList.h"
#include "Geometry/fcChuckBlob.h"
#include "VaFindingCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

VaLeadEntry Entry(std::int32_t x, std::int32_t y, std::uint32_t angle, std::uint32_t q, std::uint32_t pp,
                  std::uint32_t opt, std::int32_t w, std::int32_t l, std::int32_t pitch) {
    return {x, y, angle, q, pp, opt, w, l, pitch, 0};
}

VaLeadList List(std::int32_t type, std::vector<VaLeadEntry> entries, std::uint32_t bx = 0, std::uint32_t by = 0) {
    VaLeadList l;
    l.visionType = type;
    l.bodySizeX = bx;
    l.bodySizeY = by;
    l.entries = std::move(entries);
    return l;
}

TEST(LeadList, CountsAndExpansions) {
    const VaLeadList repeatFirst = List(70, {Entry(0, 0, 0, 3, 1, 0x80, 1, 1, 1)});
    EXPECT_EQ(CountLeadEntries(&repeatFirst), 0u);
    EXPECT_EQ(CountLeads(&repeatFirst), 0u);
    EXPECT_EQ(CountLeadEntries(nullptr), 0u);

    const VaLeadList rows = List(70, {Entry(0, 0, 90000, 4, 1, 1, 1, 1, 1), Entry(0, 0, 0, 3, 1, 0x80, 1, 1, 1000)});
    std::uint32_t last = 9;
    EXPECT_EQ(CountLeadEntries(&rows), 3u);
    EXPECT_EQ(CountLeads(&rows, &last), 12u);
    EXPECT_EQ(last, 0u);  // the list ends with a repeat entry

    std::vector<VaLeadEntry> out;
    ASSERT_TRUE(ExpandLeadList(rows, out));
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[1].y, 1000);
    EXPECT_EQ(out[2].y, 2000);
    EXPECT_EQ(out[2].x, 0);

    const VaLeadList twoRepeats = List(70, {Entry(0, 0, 0, 1, 1, 1, 1, 1, 1), Entry(0, 0, 0, 2, 1, 0x80, 1, 1, 1),
                                            Entry(0, 0, 0, 2, 1, 0x80, 1, 1, 1)});
    EXPECT_EQ(CountLeadEntries(&twoRepeats), 0u);

    VaLeadList shifted;
    ASSERT_TRUE(ExpandLeadListShifted(List(70, {Entry(0, 0, 180000, 1, 1, 1, 10, 1001, 0)}), 0, shifted));
    EXPECT_EQ(shifted.entries[0].x, -500);
    EXPECT_EQ(shifted.entries[0].y, 0);
    EXPECT_FALSE(ExpandLeadListShifted(List(70, {}), 0, shifted));
    // Mode 1 moves by half the width (the length when the width is 0); other modes do not move.
    const struct {
        int mode;
        std::int32_t width, length, y;
    } shifts[] = {{0, 10, 0, 5}, {1, 11, 1001, 5}, {1, 0, 1001, 500}, {2, 10, 1001, 0}};
    for (const auto& r : shifts) {
        ASSERT_TRUE(ExpandLeadListShifted(List(70, {Entry(0, 0, 90000, 1, 1, 1, r.width, r.length, 0)}), r.mode, shifted));
        EXPECT_EQ(shifted.entries[0].y, r.y) << "mode " << r.mode << ", width " << r.width;
        EXPECT_EQ(shifted.entries[0].x, 0);
    }
}

TEST(LeadList, BoxesExtentAndTurnedBody) {
    const VaBox row = LeadRowBox(Entry(1000, 0, 0, 3, 3, 1, 200, 500, 500));
    EXPECT_DOUBLE_EQ(row.x0, 1000);
    EXPECT_DOUBLE_EQ(row.x1, 1500);
    EXPECT_DOUBLE_EQ(row.y0, -600);
    EXPECT_DOUBLE_EQ(row.y1, 600);
    const VaBox inward = LeadRowBox(Entry(1000, 0, 0, 1, 5, 1, 200, 500, 0));
    EXPECT_DOUBLE_EQ(inward.x0, 500);
    EXPECT_TRUE(LeadRowBox(Entry(5, 5, 45000, 1, 1, 1, 1, 1, 1)).Empty());
    const VaBox u = UnionBox(VaBox{}, VaBox{0, 0, 2, 2});
    EXPECT_DOUBLE_EQ(u.x1, 2);

    double r = 0;
    const VaLeadList body = List(70, {}, 10000, 4000);
    EXPECT_EQ(LeadExtentRadius(&body, 0, 0, &r), 0);
    EXPECT_NEAR(r, 5385.16, 0.01);
    EXPECT_EQ(LeadExtentRadius(nullptr, 0, 0, &r), 1);

    VaLeadList turned = List(70, {Entry(0, 0, 0, 1, 1, 1, 100, 100, 0)}, 0, 0);
    turned.measurementMode = 2;
    std::uint32_t x = 10000, y = 10000;
    std::uint16_t flag = 9;
    EXPECT_EQ(Get3DCoplaBodySize(&turned, &x, &y, &flag), 0);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(x, 14142u);
    EXPECT_EQ(y, 14142u);

    std::uint16_t mode = 7;
    turned.measurementMode = 1;
    EXPECT_EQ(Get3DCoplaMode(&turned, &mode), 0);
    EXPECT_EQ(mode, 1);  // a lead narrower than 0.17 mm
    turned.entries[0].width = 170;
    EXPECT_EQ(Get3DCoplaMode(&turned, &mode), 0);
    EXPECT_EQ(mode, 0);
    turned.visionType = 130;
    mode = 7;
    EXPECT_EQ(Get3DCoplaMode(&turned, &mode), 1);
    EXPECT_EQ(mode, 7);
}

TEST(CentreModels, ModelsByVisionType) {
    std::int32_t x = 11, y = 22;
    for (std::int32_t type : {142, 130}) {
        EXPECT_EQ(GetDeviceCentre(List(type, {Entry(500, 0, 0, 1, 1, 1, 100, 100, 0)}), &x, &y), 0);
        EXPECT_EQ(x, 11);
        EXPECT_EQ(y, 22);
    }
    // fcLead75: an inward entry is turned outward.
    EXPECT_EQ(GetDeviceCentre(List(75, {Entry(0, 0, 0, 1, 5, 1, 100, 1000, 0)}), &x, &y), 0);
    EXPECT_EQ(x, -500);
    EXPECT_EQ(y, 0);
    // Three leads of widths 300, 400, 500: fcLeadOther (body box widened by the rows).
    const auto three = [](std::int32_t w3) {
        return List(75, {Entry(2000, 0, 0, 1, 1, 1, 300, 1000, 0), Entry(2000, 500, 0, 1, 1, 1, 400, 1000, 0),
                         Entry(2000, -500, 0, 1, 1, 1, w3, 1000, 0)},
                    4000, 2000);
    };
    fcDeviceInspectResult r;
    EXPECT_EQ(fcPowerTR(three(500)).CheckThreeLeads(), 0);
    EXPECT_EQ(fcPowerTR(three(700)).CheckThreeLeads(), -1);
    EXPECT_EQ(GetDeviceCentre(three(500), &x, &y), 0);
    EXPECT_EQ(x, 500);  // box (-2000 .. 3000)
    EXPECT_EQ(GetDeviceCentre(three(700), &x, &y), 0);
    EXPECT_EQ(x, 2500);  // tip box (2000 .. 3000)
    // An inward entry at another angle: no centre, the outputs stay.
    x = 77;
    EXPECT_EQ(fcLead75(List(75, {Entry(0, 0, 45000, 1, 5, 1, 1, 1, 0)}), r).ComputeCentre(), 1);
    EXPECT_EQ(GetDeviceCentre(List(75, {Entry(0, 0, 45000, 1, 5, 1, 1, 1, 0)}), &x, &y), 0);
    EXPECT_EQ(x, 77);

    EXPECT_EQ(GetDeviceCentre(List(19, {Entry(2000, 0, 0, 3, 1, 1, 100, 1000, 500)}, 4000, 2000), &x, &y), 0);
    EXPECT_EQ(x, 500);
    EXPECT_EQ(y, 0);

    // fcBallGrid: one ball fails; balls from X 1000 to 3000 centre at 1500 (the origin is held).
    x = y = 5;
    EXPECT_EQ(GetDeviceCentre(List(145, {Entry(1000, 0, 90000, 1, 1, 1, 100, 0, 0)}), &x, &y), 1);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(GetDeviceCentre(List(145, {Entry(2000, 0, 90000, 3, 1, 1, 0, 0, 1000)}), &x, &y), 0);
    EXPECT_EQ(x, 1500);
    EXPECT_EQ(GetDeviceCentre(List(145, {Entry(0, 0, 90000, 1, 1, 1, 0, 0, 0), Entry(0, 0, 90000, 1, 1, 1, 0, 0, 0)}),
                              &x, &y),
              1);
    // fcBallBox (147): a pitch below the width fails.
    EXPECT_EQ(GetDeviceCentre(List(147, {Entry(0, 0, 0, 2, 1, 1, 400, 0, 300)}), &x, &y), 1);
    EXPECT_EQ(GetDeviceCentre(List(147, {Entry(0, 0, 0, 1, 1, 1, 400, 0, 300)}), &x, &y), 0);
    EXPECT_EQ(x, 200);  // moved half its width outward
}

// --- Chuck blob -------------------------------------------------------------------------------

struct ChuckBlob : ::testing::Test {
    std::int32_t Build(std::vector<fcGroupData> groups, std::int32_t polar = 0) {
        fcPartData part{};
        part.visionType = 123;
        part.bodyPolar = polar;
        part.elementCount = static_cast<std::uint32_t>(groups.size());
        part.groups = groups.data();
        fcChuckBlobCPL model(&part, b.m_pcAlloc);
        fcChuckBlobResult* result = nullptr;
        const std::int32_t rc = model.CreateResult(result);
        if (result != nullptr) kind = result->kind;
        model.FreeResult(result);
        return rc;
    }
    static fcGroupData G(std::uint32_t angle, std::uint32_t q, std::int32_t w, std::int32_t l, std::int32_t x,
                         std::int32_t y, std::int32_t pitch, std::uint32_t opt = 1, std::uint32_t pp = 1) {
        return {angle, q, pp, 0, opt, w, l, x, y, pitch, 0, 0, 0, 0, 0};
    }
    VaPartShapeBuilder b;  // owns the vision data pool
    std::int32_t kind = -1;
};

// The lead-group rules of fcLead with mask 251, each kind at its boundary.
TEST_F(ChuckBlob, LeadValidationKinds) {
    using G = fcGroupData;
    const auto one = [](G g) { return std::vector<G>{g}; };
    const G lead{0, 1, 1, 100, 1, 100, 100, 0, 0, 0, 0, 0, 0, 0, 0};
    const auto with = [&](auto change) {
        G g = lead;
        change(g);
        return one(g);
    };
    const struct {
        const char* name;
        std::vector<G> groups;
        std::int32_t polar, minNumSeg, kind;
    } rows[] = {
        {"valid", one(lead), 1, 100, 0},
        {"body polar 2", one(lead), 2, 0, 44},
        {"segments 101", one(lead), 0, 101, 46},
        {"no counted lead", with([](G& g) { g.optionBits = 2; }), 0, 0, 35},
        {"repeat", with([](G& g) { g.optionBits = 0x81; }), 0, 0, 33},
        {"angle 135000", with([](G& g) { g.angle = 135000; }), 0, 0, 42},
        {"angle 270000", with([](G& g) { g.angle = 270000; }), 0, 0, 0},
        {"width 0", with([](G& g) { g.width = 0; }), 0, 0, 36},
        {"length 0", with([](G& g) { g.length = 0; }), 0, 0, 37},
        {"P pattern 0", with([](G& g) { g.pPattern = 0; }), 0, 0, 32},
        {"P pattern 17", with([](G& g) { g.pPattern = 17; }), 0, 0, 32},
        {"P pattern 34", with([](G& g) { g.pPattern = 34; }), 0, 0, 0},
        {"check area 101", with([](G& g) { g.leadCheckArea = 101; }), 0, 0, 45},
        {"rules pass over option bits 0", {lead, G{45000, 1, 0, 101, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}, 0, 0, 0},
    };
    for (const auto& r : rows) {
        std::vector<G> groups = r.groups;
        fcPartData part{};
        part.bodyPolar = r.polar;
        part.minNumSeg = r.minNumSeg;
        part.elementCount = static_cast<std::uint32_t>(groups.size());
        part.groups = groups.data();
        EXPECT_EQ(fcLead(&part).Validate(), r.kind) << r.name;
    }
    EXPECT_EQ(fcLead(nullptr).Validate(), 2);
}

TEST_F(ChuckBlob, ValidationAndBuildability) {
    fcChuckBlobResult* none = nullptr;
    EXPECT_EQ(fcChuckBlobCPL(nullptr, b.m_pcAlloc).CreateResult(none), 2);
    EXPECT_EQ(Build({G(0, 1, 100, 100, 0, 0, 0)}, 2), 44);
    EXPECT_EQ(kind, 44);
    EXPECT_EQ(Build({G(0, 1, 100, 100, 0, 0, 0, 2)}), 35);
    EXPECT_EQ(Build({G(0, 1, 100, 100, 0, 0, 0, 0x81)}), 33);
    EXPECT_EQ(Build({G(135000, 1, 100, 100, 0, 0, 0)}), 42);
    EXPECT_EQ(Build({G(0, 1, 100, 100, 0, 0, 0, 1, 17)}), 32);
    EXPECT_EQ(Build({G(0, 1, 100, 100, 0, 0, 0, 1, 23)}), 0);
    // Two leads at one point share a cell.
    EXPECT_EQ(Build({G(0, 1, 100, 100, 0, 0, 0), G(0, 1, 100, 100, 0, 0, 0)}), 42);
    // Resolution: sizes below 4 give 0.
    EXPECT_EQ(Build({G(0, 1, 2, 2, 0, 0, 0)}), 42);
    EXPECT_EQ(Build({G(0, 1, 4, 4, 0, 0, 0)}), 0);
    EXPECT_EQ(Build({G(0, 8, 300, 1000, 0, 0, 500)}), 0);
    // Two leads of width 100 along X: pitch 40 splits both into the empty cell between them; pitch
    // 120 passes. On side 3 the leads step toward +X, so the lead of the lower node is marked first
    // and its secondary cell is the other lead's primary cell: not buildable.
    EXPECT_EQ(Build({G(270000, 2, 100, 500, 0, 0, 40)}), 42);
    // On side 1 they step toward -X: the lead of the upper node is marked first (primary 1,
    // secondary 2), the other's primary cell 0 is free and its secondary cell is marked without test.
    EXPECT_EQ(Build({G(90000, 2, 100, 500, 0, 0, 40)}), 0);
    EXPECT_EQ(Build({G(90000, 2, 100, 500, 0, 0, 120)}), 0);
}

// --- Part size, lead extent, 3D coplanarity ---------------------------------------------------

struct PartSize : ::testing::Test {
    void Shape(std::int32_t type, std::uint32_t bx, std::uint32_t by, std::vector<VaShapeRecordF> e = {}) {
        elements = std::move(e);
        b.m_visionType = type;
        b.m_bodySizeX = bx;
        b.m_bodySizeY = by;
        b.m_elementCount = static_cast<std::uint32_t>(elements.size());
        b.m_elements = elements.empty() ? nullptr : elements.data();
    }
    static VaShapeRecordF E(std::uint32_t angle, std::int32_t x, std::int32_t y, std::uint32_t pp, std::int32_t l,
                            std::int32_t w = 100, std::uint32_t q = 1, std::int32_t pitch = 0) {
        VaShapeRecordF e;
        e.Init();
        e.sideAngle = angle, e.x = x, e.y = y, e.pPattern = pp, e.length = l, e.width = w, e.leadQuantity = q;
        e.pitch = pitch, e.optionBits = 1;
        return e;
    }
    std::pair<std::uint32_t, std::uint32_t> Size() {
        std::uint32_t x = 0, y = 0;
        b.GetPartSize(&x, &y);
        return {x, y};
    }
    VaPartShapeBuilder b;
    std::vector<VaShapeRecordF> elements;
};

TEST_F(PartSize, Examples) {
    using P = std::pair<std::uint32_t, std::uint32_t>;
    Shape(70, 4000, 4000, {E(0, 3000, 0, 3, 1000)});
    EXPECT_EQ(Size(), P(6000, 4000));
    Shape(70, 4000, 4000, {E(0, 3000, 0, 1, 1000)});
    EXPECT_EQ(Size(), P(5000, 4000));
    Shape(73, 4000, 4000, {E(0, 3000, 0, 3, 1000)});
    EXPECT_EQ(Size(), P(4242, 4000));
    EXPECT_EQ(b.m_partSizeX, 4242u);
    EXPECT_EQ(b.m_partSizeY, 2828u);
    Shape(140, 3000, 2000, {E(0, 9000, 0, 3, 1000)});
    EXPECT_EQ(Size(), P(3000, 2000));
    Shape(245, 2000, 2000, {E(0, 1000, 0, 3, 500, 200, 3, 500)});
    EXPECT_EQ(Size(), P(3000, 2000));
    Shape(245, 1001, 1000);
    EXPECT_EQ(Size(), P(1000, 1000));
    Shape(240, 1000, 1000);
    VaShapeRecordA arc{};
    arc.centreX = 3000;
    b.m_arcmodels = &arc;
    b.m_arcmodelCount = 1;
    EXPECT_EQ(Size(), P(3500, 1000));
    b.m_arcmodels = nullptr;
    b.m_arcmodelCount = 0;
    // Another side angle adds nothing.
    Shape(70, 4000, 4000, {E(45000, 9000, 0, 3, 1000)});
    EXPECT_EQ(Size(), P(4000, 4000));
}

TEST_F(PartSize, LeadExtentAndCoplanarityValues) {
    Shape(70, 10000, 4000);
    double r = 0;
    EXPECT_EQ(b.CalcLeadExtent(&r), 1);
    EXPECT_NEAR(r, 5385.16, 0.01);
    EXPECT_EQ(b.CalcLeadExtent(nullptr), 0);
    b.m_elementCount = 2;  // a count without records
    r = 9;
    EXPECT_EQ(b.CalcLeadExtent(&r), 0);
    EXPECT_EQ(r, 0);
    std::int32_t x = 1, y = 1;
    EXPECT_EQ(b.Get3DCoplaLeadCenterOffset(&x, &y), 0);

    Shape(19, 4000, 2000, {E(0, 2000, 0, 1, 1000, 100, 3, 500)});
    EXPECT_EQ(b.Get3DCoplaLeadCenterOffset(&x, &y), 1);
    EXPECT_EQ(x, 500);
    EXPECT_EQ(y, 0);
    std::uint16_t mode = 9;
    b.m_copla3DMeasurementMode = 1;
    EXPECT_EQ(b.Get3DCoplaAcqMode(&mode), 1);
    EXPECT_EQ(mode, 1);  // width 100 below 0.17 mm
    std::uint32_t bx = 10000, by = 10000;
    std::uint16_t flag = 0;
    EXPECT_EQ(b.Get3DCoplaNMode(&bx, &by, &flag), 1);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(bx, 14142u);
    Shape(130, 1000, 1000);
    EXPECT_EQ(b.Get3DCoplaAcqMode(&mode), 0);
    EXPECT_EQ(mode, 0);
}

// Rows of square leads (100 wide, 1000 apart along X) repeated 255 times 1000 apart along Y, and
// a second such block `offset` above the first: the zones and leads of the two blocks meet only
// when the blocks lie closer than a lead's height. (A comparison of every lead with every lead
// whose box spans the same X took hours for such blocks.)
TEST(LeadGeometry, RepeatedRowsAboveOneAnother) {
    const auto row = [](std::int32_t y, std::uint32_t option, std::uint32_t quantity) {
        VaShapeRecordF e;
        e.Init();
        for (auto& f : e.flags) f = 0;
        e.sideAngle = 90000;
        e.leadQuantity = quantity;
        e.optionBits = option;
        e.width = 100, e.length = 100, e.pitch = 1000, e.x = 0, e.y = y;
        e.widthTolerance = 0, e.lengthTolerance = 0;
        return e;
    };
    for (const auto& [offset, meet] : {std::pair{500, false}, std::pair{50, true}}) {
        SCOPED_TRACE(offset);
        std::vector<VaShapeRecordF> elements = {row(0, 1, 255), row(0, 0x80, 255), row(offset, 1, 255),
                                                row(0, 0x80, 255)};
        VaPartShapeBuilder b;
        b.m_visionType = 70;
        b.m_elements = elements.data();
        b.m_elementCount = static_cast<std::uint32_t>(elements.size());
        EXPECT_EQ(b.HasLeadInterference(), meet ? 1 : 0);
        vafind::CaptureScope capture;
        ERROR_INFO st{};
        EXPECT_EQ(b.CheckToleranceZones("S", &st), 1);
        EXPECT_EQ(vafind::Findings().size(), meet ? 1u : 0u);
        b.m_elements = nullptr;
    }
}

}  // namespace
