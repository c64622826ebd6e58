// The element checks by mode on a shape set up directly: the rows of the mode table, the lead
// counts, option bits, lead overlaps and tolerance zones, and the rules of types 243 and 245.
#include "ShapeChecks.h"

namespace {

using namespace shapechecks;

VaShapeRecordF OfType(std::uint32_t type, VaShapeRecordF e) {
    e.elementType = type;
    return e;
}

VaShapeRecordF Repeat(std::uint32_t quantity, std::uint32_t type = 0) {
    VaShapeRecordF e = Lead(0, quantity, 2000);
    e.optionBits = 128;
    e.elementType = type;
    return e;
}

// An element of quantity 0 is reported by member 014 whenever the mode looks at it.
TEST_F(ShapeChecks, ModeRowsLookAtElementTypes) {
    const struct {
        int mode;
        std::uint32_t type;
        bool lookedAt;
    } rows[] = {
        {0, 0, true}, {0, 1, true}, {0, 2, false}, {0, 3, false}, {0, 4, true},
        {1, 1, true}, {1, 2, false}, {1, 3, false},
        {2, 1, true}, {2, 2, false}, {2, 3, false},
        {3, 0, true}, {3, 1, false}, {3, 2, true}, {3, 3, true}, {3, 4, true},
    };
    const Finding quantity0 = F(0x014, "E", "P", {"0"});
    for (const auto& r : rows) {
        Shape(240, {OfType(r.type, Lead(0, 0))});
        const std::vector<Finding> found = RunElements(r.mode);
        const bool reported = std::find(found.begin(), found.end(), quantity0) != found.end();
        EXPECT_EQ(reported, r.lookedAt) << "mode " << r.mode << ", element type " << r.type;
    }
    // A repeat element goes by the element type before it, not its own.
    Shape(240, {OfType(1, Lead()), Repeat(0, 2)});
    EXPECT_EQ(RunElements(3), (std::vector<Finding>{F(0x017, "E", "P", {"0"})}));
    Shape(240, {OfType(2, Lead()), Repeat(0, 1)});
    EXPECT_EQ(RunElements(3).front(), quantity0);
}

TEST_F(ShapeChecks, ModeEntriesAndLeadCounts) {
    ERROR_INFO st{};
    Shape(70);
    EXPECT_EQ(b.CheckElementsMode1("P", &st), 1);
    EXPECT_EQ(b.CheckElementsMode2("P", &st), 1);
    EXPECT_EQ(b.CheckElementsMode3("P", &st), 1);
    EXPECT_EQ(Findings(), (std::vector<Finding>{F(0x03D, "E", "P", {"0"}), F(0x03D, "E", "P", {"0"}),
                                                F(0x03E, "E", "P", {"0"})}));

    Shape(70, {Lead()});
    EXPECT_EQ(RunElements(1), (std::vector<Finding>{F(0x03D, "E", "P", {"1"})}));
    Shape(70, {Lead(0, 2)});
    EXPECT_EQ(RunElements(1), (std::vector<Finding>{}));

    const struct {
        std::uint32_t leads;
        std::vector<Finding> expected;
    } mode2[] = {
        {1, {F(0x040, "E", "P", {"1"})}}, {2, {}}, {6, {}}, {7, {F(0x040, "W", "P", {"7"})}},
        {8, {F(0x040, "W", "P", {"8"})}}, {9, {F(0x040, "E", "P", {"9"})}},
    };
    for (const auto& r : mode2) {
        Shape(180, {Lead(0, r.leads)});
        EXPECT_EQ(RunElements(2), r.expected) << r.leads << " leads";
    }

    // Mode 3 counts the leads of lead elements of types 211 and 216, repeats included.
    Shape(211, {OfType(2, Lead(0, 2)), Repeat(3)});
    EXPECT_EQ(RunElements(3), (std::vector<Finding>{})) << "2 + 2 x 2 counted leads";
    Shape(211, {OfType(2, Lead())});
    EXPECT_EQ(RunElements(3), (std::vector<Finding>{F(0x03E, "E", "P", {"1"})}));
    Shape(210, {OfType(2, Lead())});
    EXPECT_EQ(RunElements(3), (std::vector<Finding>{}));
    // A repeat element first: member 017 refuses bit 7 there, the element is reported, and no
    // other member looks at it.
    Shape(211, {Repeat(0, 2)});
    b.m_elements[0].optionBits = 128;
    EXPECT_EQ(RunElements(3), (std::vector<Finding>{F(0x017, "E", "P", {"128"}), F(0x03E, "W", "P", {"128"}),
                                                    F(0x017, "E", "P", {"0"}), F(0x03E, "E", "P", {"0"})}));
}

TEST_F(ShapeChecks, OptionBitsFlag) {
    for (std::int32_t type : {19, 190, 70}) {
        VaShapeRecordF e = Lead(0, 2);
        e.optionBits = 0;
        Shape(type, {e});
        const std::vector<Finding> expected =
            type == 70 ? std::vector<Finding>{F(0x017, "E", "P", {"0"})} : std::vector<Finding>{};
        EXPECT_EQ(RunElements(1), expected) << "vision type " << type;
    }
    // Mode 0 has no such rule; mode 3 wants option bit 0 itself.
    VaShapeRecordF e = OfType(2, Lead(0, 2));
    e.optionBits = 0;
    Shape(240, {e});
    EXPECT_EQ(RunElements(0), (std::vector<Finding>{}));
    e.optionBits = 1;
    Shape(82, {e});
    EXPECT_EQ(RunElements(3), (std::vector<Finding>{}));
}

TEST_F(ShapeChecks, LeadOverlapAndToleranceZones) {
    // Two leads of width 400 at pitch 500: widened by 150 they overlap, by 100 they only touch.
    VaShapeRecordF e = Lead(0, 2, 500, 400);
    e.widthTolerance = 150;
    Shape(70, {e});
    std::int32_t answer = -1;
    EXPECT_EQ(RunElements(1, &answer), (std::vector<Finding>{F(0x01E, "W", "P", {" "})}));
    EXPECT_EQ(answer, 0);
    b.m_elements[0].widthTolerance = 100;
    EXPECT_EQ(RunElements(1, &answer), (std::vector<Finding>{}));
    EXPECT_EQ(answer, 1);
    // The length tolerance widens along the lead: rows facing each other.
    Shape(70, {Lead(0, 1, 500, 300, 500), Lead(180000, 1, 500, 300, 500)});
    b.m_elements[0].x = 100, b.m_elements[1].x = -100;
    b.m_elements[0].lengthTolerance = b.m_elements[1].lengthTolerance = 500;
    EXPECT_EQ(RunElements(1, &answer),
              (std::vector<Finding>{F(0x01F, "W", "P", {" "})}));
    EXPECT_EQ(answer, 0);

    // Two circular bump leads of width 300, tolerance 100: at pitch 400 the zones just touch.
    VaShapeRecordF bump = OfType(2, Lead(0, 2, 400, 300, 0));
    bump.widthTolerance = 100;
    Shape(82, {bump});
    EXPECT_EQ(RunElements(3), (std::vector<Finding>{}));
    b.m_elements[0].pitch = 399;
    EXPECT_EQ(RunElements(3, &answer), (std::vector<Finding>{F(0x01E, "W", "P", {" "})}));
    EXPECT_EQ(answer, 1);
    // Leads of two rows that touch interfere.
    Shape(82, {OfType(2, Lead(0, 1, 0, 300, 0)), OfType(2, Lead(0, 1, 0, 300, 0))});
    b.m_elements[0].widthTolerance = b.m_elements[1].widthTolerance = 1;
    b.m_elements[1].y = 200;
    const std::vector<Finding> found = RunElements(3);
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.front(), F(0x07B, "E", "P", {""}));
}

TEST_F(ShapeChecks, UniformElementsOfType245) {
    const auto two = [](std::uint32_t angle) {
        VaShapeRecordF a = OfType(2, Lead(0, 1)), c = OfType(2, Lead(angle, 1));
        c.x = 3000;
        return std::vector<VaShapeRecordF>{a, c};
    };
    Shape(245, two(180000));
    EXPECT_EQ(RunElements(3), (std::vector<Finding>{}));
    Shape(245, two(90000));
    std::int32_t answer = -1;
    EXPECT_EQ(RunElements(3, &answer), (std::vector<Finding>{F(0x075, "E", "P", {"3"})}));
    EXPECT_EQ(answer, 0);
    Shape(245, two(0));
    b.m_elements[1].width = 301;
    EXPECT_EQ(RunElements(3), (std::vector<Finding>{F(0x071, "E", "P", {"301"})}));

    VaShapeRecordF fot = OfType(2, Lead());
    fot.optionBits = 0x801;
    fot.fot = 100000;
    Shape(245, {fot});
    EXPECT_EQ(RunElements(3), (std::vector<Finding>{F(0x080, "E", "P", {"100.000"})}));
    b.m_elements[0].fot = 99999;
    EXPECT_EQ(RunElements(3), (std::vector<Finding>{}));
}

TEST_F(ShapeChecks, ElementOptionsOfType243) {
    VaShapeRecordF a = OfType(2, Lead()), c = OfType(2, Lead());
    c.x = 3000;
    a.optionBits = 9;
    Shape(243, {a, c});
    EXPECT_EQ(RunElements(3), (std::vector<Finding>{F(0x07A, "W", "P", {}, 2)}));
    // Every lead element with bit 3 and bit 2 (or length 0): no finding; bits 2 and 3 on none: none.
    b.m_elements[0].optionBits = b.m_elements[1].optionBits = 13;
    EXPECT_EQ(RunElements(3), (std::vector<Finding>{}));
    b.m_elements[0].optionBits = b.m_elements[1].optionBits = 1;
    EXPECT_EQ(RunElements(3), (std::vector<Finding>{}));
}

TEST_F(ShapeChecks, LeadArrangementFlag) {
    const auto three = [](std::int32_t w0, std::int32_t w1, std::int32_t w2) {
        std::vector<VaShapeRecordF> e = {Lead(0, 1, 0, w0), Lead(90000, 1, 0, w1), Lead(180000, 1, 0, w2)};
        return e;
    };
    const struct {
        std::int32_t type;
        std::vector<VaShapeRecordF> elements;
        std::int32_t flag;
    } rows[] = {
        {70, three(400, 500, 800), 1}, {70, three(300, 500, 700), 0}, {75, three(300, 300, 600), 1},
        {75, three(300, 300, 601), 0}, {70, {Lead(0, 2), Lead(0, 2)}, 0}, {72, three(400, 500, 800), 0},
        {123, {}, 1}, {185, {}, 1}, {19, {}, 0},
    };
    for (const auto& r : rows) {
        Shape(r.type, r.elements);
        EXPECT_EQ(b.GetLeadArrangementFlag(), r.flag) << "vision type " << r.type;
    }
}

}  // namespace
