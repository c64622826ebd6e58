// The release-0200 forms of the tray-stage slot decoding and of the vision-type conversion's lead
// groups, beside the newest build's.
#include "TestRelease.h"
#include "legacy/Slots/TraySlotDecoding.h"

#include "Builders/VaPartShapeBuilder.h"
#include "Convert/CVaConvert.h"
#include "ModuleClasses/Unit/ProdProg/Shared/SlotNumbering.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(TraySlotDecoding, DecodersOfTheStageTypes) {
    struct Case {
        std::int16_t stage, unit;
        std::int32_t code;
        std::int16_t side, slot;
    };
    const Case cases[] = {
        {6, 0, 1041, 0, 50},    {6, 0, 2041, 1, 50},    {6, 0, 3041, -1, 50},  {6, 0, 1038, 0, -1},
        {6, 9, 1901, 0, 0},     {6, 9, 1948, 0, 47},    {6, 8, 1901, 0, -1},   {7, 0, 1024, 0, -1},
        {7, 0, 1025, 0, 24},    {7, 10, 1905, 0, 4},    {7, 11, 1905, 0, -1},  {7, 10, 1925, 0, -1},
        {8, 0, 1037, 0, 42},    {9, 1, 1037, 0, -1},    {9, 12, 2940, 1, 39},  {8, 11, 1941, 0, -1},
        {1001, 0, 1001, 0, 0},  {1002, 0, 1045, 0, 44}, {1001, 15, 1901, 0, 0}, {1002, 16, 1901, 0, 25},
        {1001, 0, 1901, 0, -1},
    };
    for (const Case& c : cases) {
        std::int16_t side = 99, slot = 99;
        ASSERT_EQ(traySlots::ConvertPosCodeToSlotByStage(c.stage, c.unit, c.code, &side, &slot), 1) << c.stage;
        EXPECT_EQ(side, c.side) << c.stage << " " << c.code;
        EXPECT_EQ(slot, c.slot) << c.stage << " " << c.code << " unit " << c.unit;
    }
    std::int16_t side = 99, slot = 99;
    EXPECT_EQ(traySlots::ConvertPosCodeToSlotByStage(20, 9, 1041, &side, &slot), 0);
    EXPECT_EQ(side, 99);
}

// The release-0200 build takes the decoded slot as it is; the newest maps stage 7's slot by the
// sub-slot and knows stage type 20, not 8 and 9.
TEST(TraySlotDecoding, TheBuildsDecoder) {
    std::int16_t side = 0, slot = 0;
    {
        woxtest::ScopedRelease release({200, false});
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
    const Case cases[] = {{{200, false}, 68, 2}, {{200, false}, 81, 2}, {{200, false}, 66, 0},
                          {{540, false}, 68, 0}, {{160, false}, 81, 0}};
    for (const Case& c : cases) {
        woxtest::ScopedRelease release(c.release);
        std::vector<VaShapeRecordF> elements(2);
        for (VaShapeRecordF& e : elements) e.Init();
        VaPartShapeBuilder b;
        b.m_visionType = c.type;
        b.m_elements = elements.data();
        b.m_elementCount = 2;
        ERROR_INFO st{0, 0};
        std::uint32_t shutter = 0, lighting = 0;
        b.ConvertVision(&shutter, &lighting, "SHP-1", 0, -1, &st);
        EXPECT_EQ(b.GetElementNum(), c.kept) << c.release.number << " type " << c.type;
        b.m_elements = nullptr;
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
    const Case cases[] = {
        {"20000,5,,0,1,\"T\",30000,7", 7, 20000}, {"20000,5,,0,1,\"T\",30000,0", 5, 20000},
        {"0,0,,0,1,\"T\",30000,0", 3, 25000},      {"-1,5,,0,1,\"T\",30000,0", 5, 30000},
        {"-1,0,,0,1,\"T\",0,0", 3, 25000},
    };
    for (const Case& c : cases) {
        const std::string text = "\"WOX\",1\r\n\"LightingType\",0/FrontLight\r\n\"OldVT\",\"NewVT\",\"P_Pattern\","
                                 "\"ShutterSpeed[us]\",\"Lighting\",\"BodyColor\",\"Height[um]\",\"WindowMode\",\"Type\","
                                 "\"ShutterSpeed2[us]\",\"Lighting2\"\r\n61,61,," + std::string(c.row) + "\r\n";
        CVaConvert table;
        ERROR_INFO st{0, 0};
        ASSERT_EQ(table.ReadTable(text.c_str(), &st), 1);
        for (wox::ReleaseId release : {wox::ReleaseId{200, false}, wox::ReleaseId{540, false}}) {
            woxtest::ScopedRelease scope(release);
            VaPartShapeBuilder b;
            b.m_lighting1 = 3, b.m_shutter1 = 25000, b.m_lighting2 = 4, b.m_shutter2 = 26000;
            table.Convert(b, 61, &st);
            const VaConvertRow& row = table.Rows()[0];
            SCOPED_TRACE(std::string(c.row) + ", release " + std::to_string(release.number));
            if (release.number == 200) {
                EXPECT_EQ(b.GetLighting1(), c.lighting);
                EXPECT_EQ(b.GetShutterSpeed1(), c.shutter);
                EXPECT_EQ(b.GetLighting2(), 4u);
                EXPECT_EQ(b.GetShutterSpeed2(), 26000u);
            } else {
                EXPECT_EQ(b.GetLighting1(), row.lighting1);
                EXPECT_EQ(b.GetShutterSpeed1(), row.shutter1);
                EXPECT_EQ(b.GetLighting2(), row.lighting2);
            }
        }
    }
}

}  // namespace
