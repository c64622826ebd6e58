// The release-0200 forms of the tray-stage slot decoding and of the vision-type conversion's lead
// groups, beside the newest build's.
#include "TestRelease.h"
#include "legacy/Slots/TraySlotDecoding.h"

#include "Builders/VaPartShapeBuilder.h"
#include "Convert/CVaConvert.h"
#include "VaFindingCapture.h"
#include "ModuleClasses/Unit/ProdProg/Shared/SlotNumbering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The thousands digit of a position code decides the side: 1041 gives side 0, 2041 side 1 and 3041
// side -1, all with slot 50. A slot of -1 means that the stage and unit have no slot for the code;
// the side is still set then.
TEST(TraySlotDecoding, DecodersOfTheStageTypes) {
    struct Case {
        std::int16_t stage, unit;
        std::int32_t code;
        std::int16_t side, slot;
    };
    // With unit 0 the last two digits are shifted by stage: 1041 on stage 6 is 41 + 9 = 50, 1025
    // on stage 7 is 25 - 1 = 24, 1037 on stage 8 is 37 + 5 = 42. Codes from 1901 need a matching
    // unit: 1948 on stage 6 is 47 with unit 9, while 1901 with unit 8 has no slot. Unit 16 on
    // stage 1002 starts at 25 instead of 0.
    const Case cases[] = {
        {6, 0, 1041, 0, 50},    {6, 0, 2041, 1, 50},    {6, 0, 3041, -1, 50},  {6, 0, 1038, 0, -1},
        {6, 9, 1901, 0, 0},     {6, 9, 1948, 0, 47},    {6, 8, 1901, 0, -1},   {7, 0, 1024, 0, -1},
        {7, 0, 1025, 0, 24},    {7, 10, 1905, 0, 4},    {7, 11, 1905, 0, -1},  {7, 10, 1925, 0, -1},
        {8, 0, 1037, 0, 42},    {9, 1, 1037, 0, -1},    {9, 12, 2940, 1, 39},  {8, 11, 1941, 0, -1},
        {1001, 0, 1001, 0, 0},  {1002, 0, 1045, 0, 44}, {1001, 15, 1901, 0, 0}, {1002, 16, 1901, 0, 25},
        {1001, 0, 1901, 0, -1},
    };
    for (const Case& c : cases) {
        // No case expects 99, so an output that the decoder leaves unwritten fails the comparison.
        std::int16_t side = 99, slot = 99;
        // The return value tells whether the stage type is known, not whether a slot was found: it
        // is 1 for the rows with slot -1 too.
        ASSERT_EQ(traySlots::ConvertPosCodeToSlotByStage(c.stage, c.unit, c.code, &side, &slot), 1) << c.stage;
        EXPECT_EQ(side, c.side) << c.stage << " " << c.code;
        EXPECT_EQ(slot, c.slot) << c.stage << " " << c.code << " unit " << c.unit;
    }
    std::int16_t side = 99, slot = 99;
    // An unknown stage type returns 0 and leaves the side as the caller set it, so a caller must
    // look at the return value before using the outputs.
    EXPECT_EQ(traySlots::ConvertPosCodeToSlotByStage(20, 9, 1041, &side, &slot), 0);
    EXPECT_EQ(side, 99);
}

// The release-0200 build takes the decoded slot as it is; the newest maps stage 7's slot by the
// sub-slot and knows stage type 20, not 8 and 9.
TEST(TraySlotDecoding, TheBuildsDecoder) {
    std::int16_t side = 0, slot = 0;
    {
        // The release holds for this block; the calls behind the closing brace expect the newest
        // build again.
        woxtest::ScopedRelease release({200, false});
        // The sub-slot 3 has no effect here, 1025 still giving 24, whereas the same call in the
        // newest build below gives 25.
        EXPECT_EQ(ConvertPosCodeToSlotByType(7, 0, 1025, 3, &side, &slot), 1);
        EXPECT_EQ(slot, 24);
        EXPECT_EQ(ConvertPosCodeToSlotByType(8, 0, 1040, 0, &side, &slot), 1);
        EXPECT_EQ(slot, 45);
        EXPECT_EQ(ConvertPosCodeToSlotByType(20, 0, 1041, 0, &side, &slot), 0);
    }
    EXPECT_EQ(ConvertPosCodeToSlotByType(7, 0, 1025, 3, &side, &slot), 1);
    EXPECT_EQ(slot, 25);
    EXPECT_EQ(ConvertPosCodeToSlotByType(8, 0, 1040, 0, &side, &slot), 0);
    EXPECT_EQ(ConvertPosCodeToSlotByType(20, 0, 1041, 0, &side, &slot), 1);
}

TEST(VisionConversion0200, LeadGroupsOfType68AreKept) {
    struct Case {
        wox::ReleaseId release;
        std::int32_t type;
        std::uint32_t kept;
    };
    // Both elements are kept or both dropped. Type 66 shows that release 0200 does not keep the
    // groups of all types, and release 0160 that an older build drops type 81 as the newest drops
    // 68.
    const Case cases[] = {{{200, false}, 68, 2}, {{200, false}, 81, 2}, {{200, false}, 66, 0},
                          {{540, false}, 68, 0}, {{160, false}, 81, 0}};
    for (const Case& c : cases) {
        woxtest::ScopedRelease release(c.release);
        std::vector<VaShapeRecordF> elements(2);
        for (VaShapeRecordF& e : elements) e.Init();
        VaPartShapeBuilder b;
        b.m_visionType = c.type;
        // The builder borrows the vector's records, so the pointer is cleared again before the
        // builder goes out of scope.
        b.m_elements = elements.data();
        b.m_elementCount = 2;
        ERROR_INFO st{0, 0};
        std::uint32_t shutter = 0, lighting = 0;
        b.ConvertVision(&shutter, &lighting, "SHP-1", 0, -1, &st);
        EXPECT_EQ(b.GetElementNum(), c.kept) << c.release.number << " type " << c.type;
        b.m_elements = nullptr;
    }
}

// The vision-type groups and the lighting-option check of release 0200 beside the newest build's:
// the message codes of one shape with one lead element (vision type, pin-check option and window).
TEST(VisionConversion0200, GroupsAndLightingOptionCheck) {
    struct Case {
        const char* name;
        std::int32_t type, option;
        // The codes are compared as a sequence, so order and repeats count: type 0 in the newest
        // build must report 0xDA6A, 0xDA01 and 0xDA6A again.
        std::vector<std::uint32_t> codes0200, codes0540;
        bool smallLeads = false;  // small leads lit for the pin check
        std::uint32_t body = 500;  // its size both ways (the pin-check window lies at x 0.1 to 0.5 mm)
        std::int32_t code2D = 0;
    };
    const std::uint32_t kOption = 0xDA43, kNoOptionBit0 = 0xDA17;
    const Case cases[] = {
        {"type 0", 0, 0, {0xDA6A}, {0xDA6A, 0xDA01, 0xDA6A}},
        {"type 68", 68, 0, {}, {0xDA3C}},
        {"type 81", 81, 0, {}, {0xDA3C}},
        {"type 142 with the bridge check", 142, 0, {kNoOptionBit0}, {kNoOptionBit0, 0xDA90}},
        {"type 211", 211, 0, {}, {kNoOptionBit0, 0xDA3E}},
        {"type 216", 216, 0, {}, {kNoOptionBit0, 0xDA3E}},
        {"type 244", 244, 0, {}, {kNoOptionBit0, 0xDA03, kNoOptionBit0, 0xDA3D}},
        {"type 245", 245, 0, {}, {kNoOptionBit0}},
        {"option 8 on type 19", 19, 8, {0xDA41, 0xDA3D, kOption}, {0xDA41, 0xDA3D}},
        {"option 8 on type 252, window beyond the body", 252, 8, {0xDA4E}, {0xDA4E}},
        {"option 8 on type 252 with a 2D code", 252, 8, {0xDA4D}, {0xDA6C, 0xDA4D}, false, 2000, 1},
        {"option 9 without brightness windows", 252, 9, {kOption}, {0xDA4E}},
        {"option 5, small leads lit for the pin check", 252, 5, {}, {0xDA6B}, true},
    };
    for (const Case& c : cases) {
        // The capture, the lead and the builder are made anew for each release, so no finding or
        // converted value carries over from the pass before.
        for (wox::ReleaseId release : {wox::ReleaseId{200, false}, wox::ReleaseId{540, false}}) {
            woxtest::ScopedRelease scope(release);
            SCOPED_TRACE(std::string(c.name) + ", release " + std::to_string(release.number));
            vafind::CaptureScope capture;
            VaShapeRecordF lead;
            lead.Init();
            // Filled after Init, so that the check sees zeros whatever Init puts there.
            std::fill(std::begin(lead.flags), std::end(lead.flags), VaReadFlag{0});
            lead.leadQuantity = 1, lead.pitch = 500, lead.width = 300, lead.length = 500, lead.pPattern = 1;
            lead.elementType = 1, lead.widthTolerance = lead.lengthTolerance = 50, lead.centreTolX = lead.centreTolY = 50;
            VaPartShapeBuilder b;
            b.m_visionType = c.type;
            b.m_bodySizeX = b.m_bodySizeY = c.body;
            b.m_bottom2D.doCheck = c.code2D;
            b.m_bodyTolX = b.m_bodyTolY = 100;
            b.m_shutter1 = 25000, b.m_lighting1 = 3, b.m_minNumSeg = 1;
            std::fill(std::begin(b.m_words), std::end(b.m_words), VaReadFlag{0});
            b.m_elements = &lead;
            b.m_elementCount = 1;
            // Set in all cases, though only the row of type 142 names it.
            b.m_bridgeCheck = 1;
            b.m_pinCheckMode = c.option;
            b.m_algBottomMark = 4, b.m_ccdLevel = 100;
            // The window is 400 wide and 1000 high, so it cannot fit the default body of 500; the
            // 2D code case takes a body of 2000, and 0xDA4E is absent from its lists.
            b.m_pinUpperLeftX = 100, b.m_pinUpperLeftY = 500, b.m_pinLowerRightX = 500, b.m_pinLowerRightY = -500;
            if (c.smallLeads) b.m_smallLeadFlag = 1, b.m_pinCheckLightingMode = 2;
            ERROR_INFO st{0, 0};
            // The check returns 1 with findings as well as without; what it found shows in the
            // capture alone.
            EXPECT_EQ(b.CheckPartShape("P", -1, -1, &st), 1);
            std::vector<std::uint32_t> codes;
            for (const vafind::Finding& f : vafind::Findings()) codes.push_back(f.code);
            EXPECT_EQ(codes, release.number == 200 ? c.codes0200 : c.codes0540);
            // The lead is a local of this loop, so the builder must not keep its address when it
            // is destroyed.
            b.m_elements = nullptr;
        }
    }
}

// Release 0200 keeps one lighting and shutter pair, which a converted row sets over the shape's:
// the row's second lighting before its first, a shutter speed of -1 the row's alternative, a value
// 0 keeping the shape's. The newest build takes all four values of the row.
TEST(VisionConversion0200, OnePairOverTheShapes) {
    struct Case {
        const char* row;  // shutter 1, lighting 1, then the shutter 2 and lighting 2 fields
        std::uint32_t lighting, shutter;
    };
    // In the first row lighting 7 wins over 5; in the second the 0 lets 5 through. In the third
    // the shape's 3 and 25000 stay, since the alternative 30000 counts only for a speed of -1, as
    // in the fourth. In the last the alternative is 0 too, and 25000 stays.
    const Case cases[] = {
        {"20000,5,,0,1,\"T\",30000,7", 7, 20000}, {"20000,5,,0,1,\"T\",30000,0", 5, 20000},
        {"0,0,,0,1,\"T\",30000,0", 3, 25000},      {"-1,5,,0,1,\"T\",30000,0", 5, 30000},
        {"-1,0,,0,1,\"T\",0,0", 3, 25000},
    };
    for (const Case& c : cases) {
        // The old vision type 61 is the one that Convert is asked for below, and the case's text
        // continues the row from the shutter speed column on.
        const std::string text = "\"WOX\",1\r\n\"LightingType\",0/FrontLight\r\n\"OldVT\",\"NewVT\",\"P_Pattern\","
                                 "\"ShutterSpeed[us]\",\"Lighting\",\"BodyColor\",\"Height[um]\",\"WindowMode\",\"Type\","
                                 "\"ShutterSpeed2[us]\",\"Lighting2\"\r\n61,61,," + std::string(c.row) + "\r\n";
        // The table is read once, before a release is set, so both builds convert from the same
        // parsed row.
        CVaConvert table;
        ERROR_INFO st{0, 0};
        ASSERT_EQ(table.ReadTable(text.c_str(), &st), 1);
        for (wox::ReleaseId release : {wox::ReleaseId{200, false}, wox::ReleaseId{540, false}}) {
            woxtest::ScopedRelease scope(release);
            VaPartShapeBuilder b;
            // Four different values, so that each result shows whether it came from the shape's
            // first pair, its second pair or the row.
            b.m_lighting1 = 3, b.m_shutter1 = 25000, b.m_lighting2 = 4, b.m_shutter2 = 26000;
            table.Convert(b, 61, &st);
            const VaConvertRow& row = table.Rows()[0];
            SCOPED_TRACE(std::string(c.row) + ", release " + std::to_string(release.number));
            if (release.number == 200) {
                EXPECT_EQ(b.GetLighting1(), c.lighting);
                EXPECT_EQ(b.GetShutterSpeed1(), c.shutter);
                // The shape's second pair stays as it was even where the row gives 30000 and 7,
                // because release 0200 puts those into the first pair or ignores them.
                EXPECT_EQ(b.GetLighting2(), 4u);
                EXPECT_EQ(b.GetShutterSpeed2(), 26000u);
            } else {
                // Compared with the parsed row and not with the case's numbers, since a 0 or -1 in
                // the row replaces the shape's value here as the table stores it.
                EXPECT_EQ(b.GetLighting1(), row.lighting1);
                EXPECT_EQ(b.GetShutterSpeed1(), row.shutter1);
                EXPECT_EQ(b.GetLighting2(), row.lighting2);
            }
        }
    }
}

}  // namespace
