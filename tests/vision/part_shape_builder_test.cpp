// The part-shape builder over a text job in both job-access modes (generic and override reading,
// BuildForVP), and its lighting and mode resolution on values set directly.
#include "Builders/VaPartShapeBuilder.h"

#include "Checks/VaErrorCodes.h"
#include "PartInfoJob.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using partinfo::Item;
using B = VaPartShapeBuilder;

// Nine column names, in the same order as the nine values of kElement. The pair serves both as an
// ElementInfo table and as a do-not-inspect list, so the list entry has the same keys as the
// element. Change one string only together with the other.
const char kDontColumns[] = "PGDELSN,PGDELX,PGDELY,PGDELPP,PGDELQ,PGDELP,PGDELW,PGDELL,PGDELR";
const char kElement[] = "3,0.5,-0.5,1,4,0.5,0.25,0.8,4096";

// Each shape name is one scenario, picked by the name the test passes to Build. LIGHT, MSA and PIN
// have no override items at all, and CreateAndCreateByNameWithoutOverrideSection depends on that
// for LIGHT.
std::vector<Item> Items() {
    auto g = [](const char* shape, const char* section, const char* name, std::string value) {
        return Item{shape, "GENERIC", section, name, std::move(value)};
    };
    // The section name must stay equal to the override name that Build and CreateByName pass, or
    // the override items of OVR and DONT would not be found.
    auto o = [](const char* shape, const char* section, const char* name, std::string value) {
        return Item{shape, "OVERRIDE_WOX", section, name, std::move(value)};
    };
    // One header line and one data row, which is why the tests expect exactly one element.
    const std::string elementInfo = std::string(kDontColumns) + "\n" + kElement + "\n";
    return {
        g("LIGHT", "PROCESS.VISION", "PTPVICVT", "70"),
        g("LIGHT", "PROCESS.VISION", "AreaSelectLighting", "3"),
        g("LIGHT", "PROCESS.VISION", "AreaSelectShutterSpeed", "25"),
        g("LIGHT", "INFORMATION.BODY", "PTPSZBX", "1"),

        g("OVR", "PROCESS.VISION", "PTPVICVT", "70"),
        g("OVR", "INFORMATION.BODY", "PTPSZBX", "4"),
        g("OVR", "INFORMATION.BODY", "PTPSZBY", "2"),
        g("OVR", "INFORMATION.BODY", "PTPTLBX", "0.1"),
        g("OVR", "PROCESS.PINCHECK", "PTPVIFPC", "6"),
        g("OVR", "PROCESS.SOLDERPASTE", "HighBrightness", "200"),
        g("OVR", "PROCESS.SOLDERPASTE", "LowBrightness", "50"),
        g("OVR", "PROCESS.SOLDERPASTE", "DoCheck", "1"),
        o("OVR", "INFORMATION.BODY", "PTPSZBX", "5"),
        o("OVR", "PROCESS.PINCHECK", "PTPVIFPC", "7"),
        o("OVR", "PROCESS.SOLDERPASTE", "DoCheck", "0"),

        g("DONT15", "PROCESS.VISION", "PTPVICVT", "70"),
        g("DONT15", "INFORMATION.LEAD", "ElementInfo", elementInfo),
        g("DONT15", "PROCESS.COPLANARITY", "Coplanarity3DEditor", "DontInspectList"),
        o("DONT15", "PROCESS.LEAD", "PTPVILB", "100"),
        g("DONT", "PROCESS.VISION", "PTPVICVT", "70"),
        g("DONT", "INFORMATION.LEAD", "ElementInfo", elementInfo),
        g("DONT", "PROCESS.COPLANARITY", "Coplanarity3DEditor",
          "DontInspectList\n" + std::string(kDontColumns) + "\n" + kElement),
        o("DONT", "PROCESS.LEAD", "PTPVILB", "100"),

        g("MSA", "PROCESS.VISION", "PTPVICVT", "0"),
        g("MSA", "PROCESS.VISION", "VisionSequence", "CoarseTypeMSA,FineTypeX"),
        g("MSA", "PROCESS.PDW", "PartDataWizard",
          "ELEMENT,HEADER-\nFINDRATIO,0.5\nELEMENT,ALIGNMENT+\nLINETYPE,X\n1,0.5\n2,1.5\n"),

        g("PIN", "PROCESS.VISION", "PTPVICVT", "66"),
        g("PIN", "INFORMATION.BODY", "PTPSZBX", "4"),
        g("PIN", "INFORMATION.BODY", "PTPSZBY", "2"),
        g("PIN", "PROCESS.PINCHECK", "PTPVIFPC", "5"),
        g("PIN", "PROCESS.PINCHECK", "PTPVIFPL", "0"),
        g("PIN", "PROCESS.PINCHECK", "PTPFPX1", "0"),
        g("PIN", "PROCESS.PINCHECK", "PTPFPY1", "0"),
        g("PIN", "PROCESS.PINCHECK", "PTPFPX2", "0"),
        g("PIN", "PROCESS.PINCHECK", "PTPFPY2", "0"),
        g("PIN", "PROCESS.PINCHECK", "PTPFPALGforBtmMark", "4"),
        g("PIN", "PROCESS.PINCHECK", "PTPFPALGforBump", "0"),
        g("PIN", "PROCESS.PINCHECK", "PTPFPALG", "0"),
        g("PIN", "PROCESS.PINCHECK", "PTPFPCGA", "0"),
    };
}

// The parameter is the job-access mode: 1 reads through the host reader, 2 through the job image.
// Each test body must hold in both modes unless it asks Image().
class PartShapeBuilder : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { access = std::make_unique<partinfo::JobAccess>(GetParam(), partinfo::JobText(Items())); }
    // The builders are locals of the test bodies, so they are already destroyed when the job
    // access goes.
    void TearDown() override { access.reset(); }
    // BuildForVP of one shape into `b`; answers the result flag.
    std::int32_t Build(B& b, const char* shape, std::int32_t cameraFilter = -1) {
        // Starts at 1, so a 0 can only come from BuildForVP writing through the pointer.
        std::int32_t result = 1;
        // Shutter, lighting and status land in the fixture's members, where the test reads them
        // after Build returns.
        b.BuildForVP(access->Job(), shape, "OVERRIDE_WOX", -1, cameraFilter, &shutter, &lighting, &st, &result);
        return result;
    }
    bool Image() const { return GetParam() == 2; }
    std::unique_ptr<partinfo::JobAccess> access;
    // Carried from call to call within a test; a test that checks the code of one particular call
    // clears it first.
    ERROR_INFO st{};
    // Both start at 0 for every test, because gtest makes a new fixture object each time.
    std::uint32_t shutter = 0, lighting = 0;
};

TEST_P(PartShapeBuilder, GenericLightingWithoutOverride) {
    B b;
    EXPECT_EQ(Build(b, "LIGHT"), 1);
    // The text "25" becomes 25000, a factor of 1000. The lighting pattern "3" is taken over
    // unscaled.
    EXPECT_EQ(shutter, 25000u);
    EXPECT_EQ(lighting, 3u);
    EXPECT_EQ(b.GetLighting1(), 3u);
    EXPECT_EQ(b.GetVisionType(), 70);
    // Read state 0 means the item was found; an item that is missing shows 2, as
    // OverrideReplacesOnlyWhatItGives checks.
    EXPECT_EQ(b.ReadState(B::kWordLighting1), 0);
    // Sizes are text in millimetres and are held in microns: "1" gives 1000.
    EXPECT_EQ(b.GetBodySizeX(), 1000u);
}

// Takes the separate steps instead of BuildForVP: Create reads the generic section, CreateByName
// lays the override over it, and ConvertVision hands out the resulting values. All three work on
// the same builder, in this order.
TEST_P(PartShapeBuilder, CreateAndCreateByNameWithoutOverrideSection) {
    B b;
    ASSERT_EQ(b.Create(access->Job(), 0, 0, "LIGHT", -1, &st), 1);
    // The lighting values read by Create are visible in slots outside the builder, already scaled
    // from 25 to 25000.
    EXPECT_EQ(VaGetLightingSlots().shutter1, 25000u);
    // Clears what Create may have left, so the code compared below belongs to CreateByName.
    st = {};
    // A missing override is no failure: the answer is 1 in both modes, and only the status
    // differs.
    EXPECT_EQ(b.CreateByName(access->Job(), 0, 0, "LIGHT", "OVERRIDE_WOX", &st), 1);
    if (Image()) {
        // No override block: the reader has no data, its code is left and the generic values stay.
        ERROR_INFO expected{};
        // The expected status is made with the same helper, so the test does not depend on how the
        // value is split between ErrCode and SubErrCode.
        VaSetErrorCode(0x10010040, &expected);
        EXPECT_EQ(st.ErrCode, expected.ErrCode);
        EXPECT_EQ(st.SubErrCode, expected.SubErrCode);
    }
    // Until this call shutter and lighting are still 0, since neither Create nor CreateByName was
    // given them.
    EXPECT_EQ(b.ConvertVision(&shutter, &lighting, "LIGHT", -1, -1, &st), 1);
    EXPECT_EQ(shutter, 25000u);
    EXPECT_EQ(lighting, 3u);
    EXPECT_EQ(b.GetBodySizeX(), 1000u);
}

TEST_P(PartShapeBuilder, OverrideReplacesOnlyWhatItGives) {
    B b;
    EXPECT_EQ(Build(b, "OVR"), 1);
    // The generic "4" gives way to the override's "5", hence 5000. The Y size has only the generic
    // "2" and keeps 2000.
    EXPECT_EQ(b.GetBodySizeX(), 5000u);
    EXPECT_EQ(b.ReadState(B::kWordBodySizeX), 0);
    EXPECT_EQ(b.GetBodySizeY(), 2000u);
    EXPECT_EQ(b.ReadState(B::kWordBodyTolY), 2);  // missing in the generic section, left by the override
    EXPECT_EQ(b.m_pinCheckMode, 6);               // an override mode of 7 replaces nothing
    // The generic section switches the check on with "1" and the override switches it off with
    // "0".
    EXPECT_EQ(b.m_solderPasteCheck, 0u);
    EXPECT_EQ(b.m_leadBrightnessMax, 0u);  // an override solder-paste check of 0 clears both
    EXPECT_EQ(b.m_leadBrightnessMin, 0u);
}

// DONT15 and DONT hold the same single element. They differ in the Coplanarity3DEditor text:
// DONT15 has just the 15 characters of the list's name, while DONT adds a header line and one row.
TEST_P(PartShapeBuilder, DontInspectListOfMoreThanItsName) {
    {
        B b;
        EXPECT_EQ(Build(b, "DONT15"), 1);
        ASSERT_EQ(b.GetElementNum(), 1u);
        EXPECT_EQ(b.m_dontInspect, nullptr);  // exactly "DontInspectList": ignored
        // With no list to match against, the element keeps its inspect value of 1.
        EXPECT_EQ(b.GetElements()[0].inspect, 1u);
    }
    B b;
    EXPECT_EQ(Build(b, "DONT"), 1);
    // Asserted rather than expected, because the element is indexed below.
    ASSERT_EQ(b.m_dontInspectCount, 1u);
    ASSERT_EQ(b.GetElementNum(), 1u);
    // The list row repeats the element's own values, so the element matches it and is taken out of
    // inspection.
    EXPECT_EQ(b.GetElements()[0].inspect, 0u);
}

TEST_P(PartShapeBuilder, VisionTypeZeroWithCoarseTypeMsaReadsTheTemplate) {
    B b;
    EXPECT_EQ(Build(b, "MSA"), 1);
    // Must stop the test on null, since the lines below read through the pointer.
    ASSERT_NE(b.m_template, nullptr);
    EXPECT_EQ(b.m_templateFlag, 1);
    // The two rows after LINETYPE,X are "1,0.5" and "2,1.5". The second number of a row is the x
    // of the line, so index 1 holds 1.5.
    EXPECT_EQ(b.m_templatePosLineCount, 2u);
    EXPECT_DOUBLE_EQ(b.m_template->findRatio, 0.5);
    ASSERT_NE(b.m_template->alignmentLines, nullptr);
    EXPECT_DOUBLE_EQ(b.m_template->alignmentLines[1].x, 1.5);
    EXPECT_STREQ(b.GetVisionSequence(), "CoarseTypeMSA,FineTypeX");
}

// The four window corner items are all 0 in the text, and the builder then supplies its own
// window: a square from -500 to 500 on both axes, although the body is 4 by 2. Upper Y is the
// positive side.
TEST_P(PartShapeBuilder, DefaultPinCheckWindow) {
    B b;
    EXPECT_EQ(Build(b, "PIN"), 1);
    EXPECT_EQ(b.m_pinUpperLeftX, -500);
    EXPECT_EQ(b.m_pinUpperLeftY, 500);
    EXPECT_EQ(b.m_pinLowerRightX, 500);
    EXPECT_EQ(b.m_pinLowerRightY, -500);
    EXPECT_EQ(b.m_ccdLevel, 190u);
    // Type 66, mode 5, no special lighting that differs: pin-check lighting mode 0.
    EXPECT_EQ(b.GetPinCheckLightingMode(), 0);
}

TEST_P(PartShapeBuilder, MissingGenericShape) {
    B b;
    // No item carries this shape name, so there is nothing to read in either mode.
    const std::int32_t result = Build(b, "NOSUCH");
    // In the job image the shape's block is missing; the host reader knows items only.
    EXPECT_EQ(result, Image() ? 0 : 1);
}

// Runs every TEST_P once per mode. The returned text becomes the test name's suffix, which gtest
// requires to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(BothModes, PartShapeBuilder, ::testing::Values(1, 2),
                         [](const auto& info) { return info.param == 2 ? "JobImage" : "HostReader"; });

// --- Resolution on values set directly ---------------------------------------------------------

TEST(PartShapeResolve, ShutterAndLighting) {
    // One builder serves all three calls, because the last one checks what the second left behind.
    B b;
    // The values go in as pairs, generic first and override second: 3, 5 for the lighting and 600,
    // 700 for the shutter.
    std::uint32_t lighting = 0, shutter = 0;
    // Generic shutter 500, override failed to read (-1): 500 stays.
    b.ResolveLighting(0, 0, 500, 0xFFFFFFFF, 0, 0, 0, 0, &lighting, &shutter, -1);
    EXPECT_EQ(shutter, 500u);
    EXPECT_EQ(b.GetShutterSpeed1(), 500u);
    // The override replaces a generic value; both 0 hand out the present one.
    b.ResolveLighting(3, 5, 600, 700, 0, 0, 0, 0, &lighting, &shutter, -1);
    EXPECT_EQ(lighting, 5u);
    EXPECT_EQ(shutter, 700u);
    b.ResolveLighting(0, 0, 0, 0, 0, 0, 0, 0, &lighting, &shutter, -1);
    EXPECT_EQ(lighting, 5u);
    EXPECT_EQ(shutter, 700u);
}

TEST(PartShapeResolve, PinCheckLightingModes) {
    // The first five fields are inputs; lightingMode and pinShutterAfter are the results expected
    // from them.
    struct Case {
        std::int32_t type, mode;
        std::uint32_t useSpecial, pinShutter, lighting1;
        std::int32_t lightingMode;
        std::uint32_t pinShutterAfter;
    };
    // The first shutter is 500 in every row, so a 500 in the last column means the pin check took
    // it over, and 3000 means its own value survived. Mode 6 yields 1 or 2 and mode 8 yields 3 or
    // 4, the higher one with special lighting.
    const Case cases[] = {
        {66, 5, 0, 3000, 20, 0, 500},     // no special lighting: the first values
        {66, 5, 1, 3000, 20, 2, 3000},    // special lighting that differs
        {66, 5, 1, 0, 20, 0, 500},        // special lighting equal to the first values
        {70, 6, 1, 0, 3, 2, 30000},       // a plain lighting pattern with special lighting
        {70, 6, 0, 0, 3, 1, 500},
        {70, 8, 1, 3000, 20, 4, 3000},
        {70, 8, 0, 3000, 20, 3, 500},
        {70, 2, 1, 3000, 20, 0, 500},
    };
    for (const Case& c : cases) {
        // A new builder per row, since ResolveLighting keeps earlier values when it is handed
        // zeros.
        B b;
        b.m_visionType = c.type;
        b.m_pinCheckMode = c.mode;
        b.m_useSpecialLighting = c.useSpecial;
        b.m_pinCheckShutterSpeed = c.pinShutter;
        std::uint32_t lighting = 0, shutter = 0;
        b.ResolveLighting(c.lighting1, 0, 500, 0, 0, 0, 0, 0, &lighting, &shutter, -1);
        EXPECT_EQ(b.GetPinCheckLightingMode(), c.lightingMode) << c.type << " " << c.mode << " " << c.useSpecial;
        EXPECT_EQ(b.GetPinCheckShutterSpeed(), c.pinShutterAfter) << c.type << " " << c.mode;
    }
}

TEST(PartShapeResolve, SmallLeadFlag) {
    struct Case {
        std::int32_t type, camera;
        std::uint32_t body;
        std::int32_t width;
        std::uint32_t option;
        std::int32_t flag;
    };
    // Rows come in near pairs that differ in one input. For type 142 a width of 120 is flagged
    // with camera -1 but not with camera 26, and width 60 loses its flag when the option bits are
    // 0. Type 60 goes by the body size: 200 is flagged, 300 is not.
    const Case cases[] = {
        {142, 26, 3000, 60, 1, 2}, {142, 26, 3000, 120, 1, 0}, {142, -1, 3000, 120, 1, 2},
        {142, -1, 3000, 200, 1, 0}, {142, -1, 3000, 60, 0, 0},  {211, -1, 6000, 60, 1, 0},
        {60, -1, 200, 0, 0, 1},     {60, -1, 300, 0, 0, 0},     {70, -1, 100, 60, 1, 0},
    };
    for (const Case& c : cases) {
        B b;
        VaShapeRecordF element;
        element.Init();
        element.width = c.width;
        element.optionBits = c.option;
        b.m_visionType = c.type;
        b.m_bodySizeX = b.m_bodySizeY = c.body;
        // The builder is lent a record on the stack.
        b.m_elements = &element;
        b.m_elementCount = 1;
        b.ResolveLighting(1, 0, 1, 0, 0, 0, 0, 0, nullptr, nullptr, c.camera);
        EXPECT_EQ(b.GetSmallLeadFlag(), c.flag) << c.type << " " << c.camera << " " << c.width;
        // Takes the loan back. The record is declared after the builder and so dies first; the
        // builder must not still point to it when its destructor runs.
        b.m_elements = nullptr;
    }
}

TEST(PartShapeResolve, IlluminationModes) {
    B b;
    b.m_visionType = 210;
    std::uint32_t lighting = 0, shutter = 0;
    b.ResolveLighting(5, 0, 400, 0, 0, 0, 0, 0, &lighting, &shutter, -1);
    EXPECT_EQ(b.GetShutterSpeed2(), 400u);  // no second lighting: the first values
    EXPECT_EQ(b.GetLighting2(), 5u);
    EXPECT_EQ(b.GetIlluminationMode(), 3);
    // The fifth argument is the second lighting. Here 6 differs from the first lighting 5, and
    // type 210 moves from mode 3 to mode 4.
    b.ResolveLighting(5, 0, 400, 0, 6, 0, 0, 0, &lighting, &shutter, -1);
    EXPECT_EQ(b.GetIlluminationMode(), 4);
    for (auto [type, mode] : {std::pair{241, 2}, std::pair{243, 1}, std::pair{244, 5}, std::pair{70, 0}}) {
        b.m_visionType = type;
        b.ResolveLighting(5, 0, 400, 0, 0, 0, 0, 0, &lighting, &shutter, -1);
        EXPECT_EQ(b.GetIlluminationMode(), mode) << type;
    }
    // Relies on the loop above ending with type 70; reordering its entries would change what is
    // checked here.
    EXPECT_EQ(b.GetVpVisionClass(), 1);  // 70
    b.m_visionType = 71;
    EXPECT_EQ(b.GetVpVisionClass(), 0);
}

}  // namespace
