// The part checks by vision type on a shape set up directly: the rows of the vision-type table
// at their first and last types and beside them, and the findings of the single checks.
#include "ShapeChecks.h"

#include <algorithm>
#include <string>

namespace {

using namespace shapechecks;

// One valid lead of quantity 1, the bridge check on (an error for 142 and 147 only) and the
// template flag set without position lines (211 and 216 then pass the template over).
TEST_F(ShapeChecks, VisionTypeRows) {
    const std::vector<Finding> none;
    // The text of 0x03D is a count: "1" for the single lead here, "0" in the table without
    // elements.
    const Finding mode1Count = F(0x03D, "E", "P", {"1"}), noOptionBit0 = F(0x017, "E", "P", {"0"});
    // This table sets no position line count, and types 18, 19, 190, 210 and 215 report 0x041 with
    // the type given twice. Tests further down set a count for 18 and 19 and no longer get the
    // finding.
    const auto seekLines = [](const char* type) { return F(0x041, "E", "P", {type, type}, 4); };
    // An unknown type does not always end the checks: 141, 143 and 149 still get 0x017 after
    // 0x001, while 17, 64, 76, 150, 232 and 246 get 0x001 alone.
    const auto unknown = [](const char* type) { return F(0x001, "E", "P", {type}); };
    const struct {
        std::int32_t type;
        std::vector<Finding> expected;
    } rows[] = {
        {0, {F(0x06A, "E", "P", {""}), F(0x001, "E", "P", {"0"}), F(0x06A, "E", "P", {"No VisionSequence"})}},
        {17, {unknown("17")}},
        {18, {seekLines("18")}},
        {19, {seekLines("19"), mode1Count}},
        {190, {seekLines("190"), mode1Count}},
        {70, {mode1Count}},
        {72, {mode1Count}},
        {75, {mode1Count}},
        {76, {unknown("76")}},
        {123, {mode1Count}},
        {129, {mode1Count}},
        {151, {mode1Count}},
        {158, {mode1Count}},
        {181, {mode1Count}},
        {60, {F(0x03C, "W", "P", {"1"})}},
        {63, {F(0x03C, "W", "P", {"1"})}},
        {64, {unknown("64")}},
        {71, {F(0x03C, "W", "P", {"1"})}},
        {81, {F(0x03C, "W", "P", {"1"})}},
        {251, {F(0x03C, "W", "P", {"1"})}},
        {82, {noOptionBit0}},
        {132, {noOptionBit0}},
        {140, {noOptionBit0}},
        {141, {unknown("141"), noOptionBit0}},
        {142, {noOptionBit0, F(0x090, "E", "P", {"1.000"})}},
        {143, {unknown("143"), noOptionBit0}},
        {147, {noOptionBit0, F(0x090, "E", "P", {"1.000"})}},
        {149, {unknown("149"), noOptionBit0}},
        {150, {unknown("150")}},
        {230, {noOptionBit0}},
        {232, {unknown("232")}},
        {239, {noOptionBit0}},
        {170, none},
        {180, {F(0x040, "E", "P", {"1"})}},
        {185, {F(0x040, "E", "P", {"1"})}},
        {210, {seekLines("210"), noOptionBit0}},
        {215, {seekLines("215"), noOptionBit0}},
        {211, {noOptionBit0, F(0x03E, "E", "P", {"0"})}},
        {216, {noOptionBit0, F(0x03E, "E", "P", {"0"})}},
        {240, none},
        {241, {F(0x076, "E", "P", {"0"})}},
        {242, {F(0x076, "E", "P", {"0"})}},
        {243, {noOptionBit0}},
        {244, {noOptionBit0, F(0x003, "E", "P", {"1"}), mode1Count}},
        {245, {noOptionBit0}},
        {246, {unknown("246")}},
        {160, none},
        {165, none},
        {252, none},
    };
    // The lists are compared whole, so an extra finding or another order fails the row. For 142,
    // 0x017 has to come before 0x090.
    for (const auto& r : rows) {
        Shape(r.type, {Lead()});
        b.m_bridgeCheck = 1;
        b.m_templateFlag = 1;
        EXPECT_EQ(Run(), r.expected) << "vision type " << r.type;
    }
}

// Taking the lead away changes which check reports, not just its count: 70 goes from 0x03D "1" to
// "0", but 180 goes from 0x040 to 0x03D, 82 from 0x017 to 0x03E, and 170 from no finding to 0x003.
TEST_F(ShapeChecks, VisionTypeRowsWithoutElements) {
    const struct {
        std::int32_t type;
        std::vector<Finding> expected;
    } rows[] = {
        {170, {F(0x003, "E", "P", {"0"})}},
        {70, {F(0x03D, "E", "P", {"0"})}},
        {180, {F(0x03D, "E", "P", {"0"})}},
        {82, {F(0x03E, "E", "P", {"0"})}},
        {66, {}},
        {241, {F(0x003, "E", "P", {"0"})}},
        // Member 077 reports the empty shape and ends the models-and-elements check.
        {240, {F(0x077, "E", "P", {"0"})}},
    };
    for (const auto& r : rows) {
        Shape(r.type);
        EXPECT_EQ(Run(), r.expected) << "vision type " << r.type;
    }
    Shape(240);
    // Run hands back findings only, so the 0 that shows the early end needs a direct call.
    ERROR_INFO st{};
    EXPECT_EQ(b.CheckModelsAndElements("P", &st), 0);
}

TEST_F(ShapeChecks, VisionTypeRowsOfTemplateAndSequence) {
    // 211 checks the template only when it holds position lines, so the line count never fails.
    Shape(211, {Lead()});
    b.m_templateFlag = 1;
    // With two lines the template is no longer passed over, yet the findings equal those of the
    // 211 row above.
    b.m_templatePosLineCount = 2;
    EXPECT_EQ(Run(), (std::vector<Finding>{F(0x017, "E", "P", {"0"}), F(0x03E, "E", "P", {"0"})}));

    // Type 0 with a lead sequence runs the mode-1 element checks.
    Shape(0, {Lead()});
    // The builder gets the string's own buffer, so the string must outlive the runs and a later
    // text must fit in place: 16 characters follow 22 here.
    std::string sequence = "CoarseTypeChuckBlobCPL";
    b.m_visionSequence = sequence.data();
    const std::vector<Finding> found = Run();
    // The type is still reported as unknown. What the sequence changes is the end of the list: an
    // element finding instead of "No VisionSequence".
    EXPECT_NE(std::find(found.begin(), found.end(), F(0x001, "E", "P", {"0"})), found.end());
    EXPECT_EQ(found.back(), F(0x03D, "E", "P", {"1"}));
    sequence = "CoarseTypeGenBga";
    EXPECT_EQ(Run().back(), F(0x017, "E", "P", {"0"})) << "a bump sequence runs mode 3";
    b.m_visionSequence = nullptr;
}

TEST_F(ShapeChecks, SingleChecksOfTheRows) {
    // Vision type 18: enhanced mode above 0 on a body above 5 mm.
    Shape(18);
    VaModelRecord model{};
    model.enhancedMode = 1;
    b.m_template = &model;
    b.m_templatePosLineCount = 3;
    // One side over the limit is enough: 6000 by 1000 is reported, while exactly 5000 passes.
    b.m_bodySizeX = 6000;
    b.m_bodySizeY = 1000;
    EXPECT_EQ(Run(), (std::vector<Finding>{F(0x07C, "E", "P", {"1"})}));
    b.m_bodySizeX = 5000;
    EXPECT_EQ(Run(), (std::vector<Finding>{}));
    // The builder belongs to the fixture and outlives the local record, so the pointer is taken
    // back here.
    b.m_template = nullptr;

    // Vision type 66 with three elements, called directly (the conversion drops them first).
    Shape(66, {Lead(), Lead(), Lead()});
    EXPECT_EQ(Run(), (std::vector<Finding>{F(0x03C, "W", "P", {"3"})}));
}

TEST_F(ShapeChecks, PinCheckAndBrightnessWindows) {
    // Two leads and one position line remove both findings that type 19 has in the row table,
    // which leaves the pin check findings alone in the lists below.
    Shape(19, {Lead(0, 2)});
    b.m_templatePosLineCount = 1;
    b.m_pinCheckMode = 7;
    EXPECT_EQ(Run(), (std::vector<Finding>{F(0x043, "W", "P", {"7"})}));

    b.m_pinCheckMode = 8;
    b.m_algBottomMark = 4;
    // Y grows upward, so the upper left corner has the larger Y. X from -500 to 500 spans the
    // origin; moving the left edge to 100 takes the origin out of the window.
    b.m_pinUpperLeftX = -500, b.m_pinUpperLeftY = 500, b.m_pinLowerRightX = 500, b.m_pinLowerRightY = -500;
    b.m_ccdLevel = 100;
    EXPECT_EQ(Run(), (std::vector<Finding>{F(0x04E, "E", "P", {""})})) << "the window holds (0, 0)";
    b.m_pinUpperLeftX = 100, b.m_pinLowerRightX = 500;
    EXPECT_EQ(Run(), (std::vector<Finding>{}));
    b.m_ccdLevel = 0;
    EXPECT_EQ(Run(), (std::vector<Finding>{F(0x04F, "E", "P", {"0"})}));

    VaBrightCheckRecord window{};
    window.upperLeftX = -100, window.upperLeftY = 100, window.lowerRightX = 100, window.lowerRightY = -100;
    window.ccdLevel = 255;
    b.m_brightChecks = &window;
    b.m_brightCheckCount = 1;
    // Mode 9 takes the level from the window record: 255 is reported and 254 passes. This window
    // also holds (0, 0), but 0x04E is not expected as it was in mode 8.
    b.m_pinCheckMode = 9;
    // A value unlike the window's 255 shows which of the two levels ends up in the finding.
    b.m_ccdLevel = 7;
    EXPECT_EQ(Run(), (std::vector<Finding>{F(0x04F, "E", "P", {"7"})})) << "the shape's CCD level is the value";
    window.ccdLevel = 254;
    EXPECT_EQ(Run(), (std::vector<Finding>{}));
    b.m_brightChecks = nullptr;
    b.m_brightCheckCount = 0;
}

TEST_F(ShapeChecks, CoplanarityStep) {
    Shape(70, {Lead()});
    VaDontInspectRecord keys{};
    b.m_dontInspect = &keys;
    b.m_dontInspectCount = 1;
    ERROR_INFO st{};
    // The step is called without Run, so its findings stay in the shared list until they are
    // cleared by hand. It returns 1 even when it reports an error, and the 0x03D that Run gives
    // for type 70 with one lead does not appear.
    EXPECT_EQ(b.CheckVisionType("P", &st), 1);
    EXPECT_EQ(Findings(), (std::vector<Finding>{F(0x069, "E", "P", {}, 2)}));
    Findings().clear();
    b.SetVisionType(1);
    b.m_dontInspectCount = 0;
    EXPECT_EQ(b.CheckVisionType("P", &st), 1);
    EXPECT_EQ(Findings(), (std::vector<Finding>{F(0x066, "E", "P", {"Vision Type : 1"})}));
    b.m_dontInspect = nullptr;
}

}  // namespace
