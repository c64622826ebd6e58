// The TVR, direction-check-mark and mark builders over one text job in both job-access modes:
// generic values with the override on top, the part-number images, the fixed lighting, the
// template and geometry checks with the findings they hand to the relay, and whether a mark's
// template allows angle correction.
#include "Builders/VaMarkShapeBuilder.h"
#include "Builders/VaTvrShapeBuilder.h"

#include "Checks/VaErrorCodes.h"
#include "Settings/CUnitControlDataCheck.h"
#include "TvrMarkJob.h"
#include "VaFindingCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using tvrjob::Item;
using vafind::F;
using vafind::Findings;

// One header line and three alignment lines under the column line. The tests count on these
// numbers: a find ratio of 0.5, a position count of 3, and an angle of 135 in the last line.
const char kTemplate[] = "ELEMENT,HEADER-\nFINDRATIO,0.5\nELEMENT,ALIGNMENT+\nLINETYPE,X,Y,ANGLE,HS,VF\n"
                         "0,0,0,90,1,A\n0,0,0,0,1,A\n0,1,1,135,1,A\n";
// A table with no value lines, so its position count comes out as 0 although the marker and the
// columns are there.
const char kColumnsOnly[] = "ELEMENT,ALIGNMENT+\nLINETYPE,X,Y,ANGLE,HS,VF\n";

// All builder tests share this one job, so a changed value can move the expectations of several
// tests. T1 is a shape with override data, T2 one without template or override, PN1 a part number,
// and the keys starting with M are marks.
std::vector<Item> Items() {
    auto tvr = [](const char* shape, const char* name, std::string value) {
        return Item{5, shape, "PARTSHAPE.GENERIC.PROCESS.TVR", name, value};
    };
    auto body = [](const char* shape, const char* name, const char* value) {
        return Item{5, shape, "PARTSHAPE.GENERIC.INFORMATION.BODY", name, value};
    };
    auto pn = [](const char* name, std::string value) { return Item{4, "PN1", "PARTNO.TVR", name, value}; };
    // The template item of a mark is in the PDW section and the other items are in PROCESS, so the
    // path follows from the item name.
    auto mark = [](const char* key, const char* name, std::string value) {
        return Item{7, key, std::string("MARK.GENERIC.") + (std::string(name) == "PartDataWizard" ? "PDW" : "PROCESS"),
                    name, value};
    };
    // T1 carries a shutter speed of 99 and a lighting colour of 7 although the build ends with
    // 18000 and 1: they are there to be overruled. Only two values of T1 are overridden, the
    // recognition X and the body Y, so every other result must come from the generic data.
    return {
        body("T1", "PTPSZBX", "2"), body("T1", "PTPSZBY", "1"), body("T1", "PTPTLBX", "0.1"),
        tvr("T1", "TvrTopViewInfo", kTemplate), tvr("T1", "TvrRecogPosX", "0.5"), tvr("T1", "TvrRecogPosY", "-0.5"),
        tvr("T1", "TvrScanAreaX", "3"), tvr("T1", "TvrScanAreaY", "4"), tvr("T1", "TvrShutterSpeed", "99"),
        tvr("T1", "TvrLightingColor", "7"), tvr("T1", "TvrSkipMarkReadLevel", "128"),
        tvr("T1", "TvrSkipMarkPosX", "1"), tvr("T1", "TvrSkipMarkPosY", "2"), tvr("T1", "TvrSkipMarkScanAreaX", "0.5"),
        tvr("T1", "TvrSkipMarkScanAreaY", "0.5"), tvr("T1", "TvrSkipMarkColor", "0x10"),
        tvr("T1", "TvrChkDirPosX", "1.5"), tvr("T1", "TvrChkDirPosY", "2.5"), tvr("T1", "TvrChkDirScanAreaX", "0.25"),
        tvr("T1", "TvrChkDirScanAreaY", "0.75"), tvr("T1", "TvrDirectionMarkInfo", kTemplate),
        Item{5, "T1", "PARTSHAPE.OVERRIDE_WOX.PROCESS.TVR", "TvrRecogPosX", "0.75"},
        Item{5, "T1", "PARTSHAPE.OVERRIDE_WOX.INFORMATION.BODY", "PTPSZBY", "1.5"},
        // No template and no override data.
        tvr("T2", "TvrRecogPosX", "0.5"), tvr("T2", "TvrRecogPosY", "0.5"), tvr("T2", "TvrScanAreaX", "1"),
        tvr("T2", "TvrScanAreaY", "1"),
        pn("PnTvrRecogPosX", "0.25"), pn("PnTvrRecogPosY", "0.5"), pn("TopViewInfo1", kTemplate),
        pn("TopViewInfoName1", "TV1"), pn("TviScanAreaX1", "2"), pn("TviScanAreaY1", "3"),
        pn("ChkDirPosX", "1"), pn("ChkDirPosY", "2"), pn("DirectionMarkInfoName1", "DM1"),
        pn("DmiScanAreaX1", "0.5"), pn("DmiScanAreaY1", "0.6"),
        mark("M1", "MarkPtn", "2"), mark("M1", "GMKSIZA", "0.15"), mark("M1", "GMKSIZB", "1.0"),
        mark("M1", "MarkIsolation", "0.05"), mark("M1", "MarkColor", "0"),
        mark("MT", "MarkPtn", "18"), mark("MT", "PartDataWizard", kColumnsOnly),
        mark("MP", "MarkPtn", "18"), mark("MP", "PartDataWizard", std::string("HEADER-\nUNIVF,P\n") + kTemplate),
        mark("MA", "MarkPtn", "18"), mark("MA", "PartDataWizard", kTemplate),
        Item{7, "MA", "MARK.OVERRIDE_WOX.PDW", "PartDataWizard", "HEADER-\nFINDRATIO,0.9\n"},
    };
}

// Switches the vision-data check off while it lives (the control file is read once per process).
class VisionCheckOff {
public:
    // The switch must be set before Build runs, as the checks happen during the build. It is
    // shared by the whole process, so it has to go back to 0 or later tests would miss their
    // findings. The destructor writes 0 and does not restore an earlier value, so two of these
    // objects must not overlap.
    VisionCheckOff() { Switches().ignoreVADataCheck = 1; }
    ~VisionCheckOff() { Switches().ignoreVADataCheck = 0; }

private:
    static ControlSwitches& Switches() { return const_cast<ControlSwitches&>(ControlDataCheckSwitches()); }
};

class TvrMarkBuilders : public ::testing::TestWithParam<int> {
protected:
    // The job is opened before the capture starts, and TearDown ends them in the opposite order.
    // No pool is created here, unlike in the reader tests; each test calls DeletePool on its
    // builder once it has looked at the template.
    void SetUp() override {
        access = std::make_unique<partinfo::JobAccess>(GetParam(), tvrjob::JobText(Items()));
        capture = std::make_unique<vafind::CaptureScope>();
    }
    void TearDown() override {
        capture.reset();
        access.reset();
    }
    std::int32_t Job() const { return access->Job(); }
    std::unique_ptr<partinfo::JobAccess> access;
    std::unique_ptr<vafind::CaptureScope> capture;
    ERROR_INFO st{};
    // The preset of -1 is neither of the answers 0 and 1, so a build that never sets its result is
    // noticed.
    std::int32_t result = -1;
};

// Lengths in the job become thousandths: the override 0.75 gives an X of 750 over the generic 0.5,
// while Y has no override and stays at -500. The skip argument decides whether the skip-mark items
// are read, and the two rounds differ in nothing else.
TEST_P(TvrMarkBuilders, TvrShapeBuildTakesTheOverrideOnTopAndFixesTheLighting) {
    for (const std::int32_t skip : {1, 2}) {
        VaTvrShapeBuilder b;
        b.Build(Job(), "T1", "OVERRIDE_WOX", skip, &st, &result);
        EXPECT_EQ(result, 1);
        // Only the body Y has an override, 1.5 over the generic 1, which gives 1500. The fourth
        // size has no item at all and stays 0.
        EXPECT_EQ(std::vector<std::int32_t>(b.m_body.value, b.m_body.value + 4),
                  std::vector<std::int32_t>({2000, 1500, 100, 0}));
        // A flag of 0 does not prove that an item exists. The override reader answers 1 for a
        // missing item and leaves the value alone, so even the fourth size counts as read.
        EXPECT_EQ(std::vector<VaReadFlag>(b.m_body.flag, b.m_body.flag + 4), std::vector<VaReadFlag>({0, 0, 0, 0}))
            << "the override read marks every value it answers for";
        EXPECT_EQ(b.m_one, 1u);
        EXPECT_EQ(std::vector<std::int32_t>({b.m_lPositionX, b.m_lPositionY, b.m_lScanAreaX, b.m_lScanAreaY}),
                  std::vector<std::int32_t>({750, -500, 3000, 4000}));
        // The values 7 and 99 of the job must not get through. The builder puts fixed lighting
        // values in their place.
        EXPECT_EQ(std::vector<std::uint32_t>({b.m_lightingColor, b.m_lightingPattern, b.m_shutterSp}),
                  std::vector<std::uint32_t>({1, 0, 18000}));
        // With a skip argument of 1 the level is 128, the Y of 2 becomes 2000 and the colour 0x10
        // becomes 16. With 2 all three stay 0, although the job holds the items.
        const bool read = skip == 1;
        EXPECT_EQ(b.m_ccdLevel, read ? 128u : 0u);
        EXPECT_EQ(b.m_lBsMarkPosY, read ? 2000 : 0);
        EXPECT_EQ(b.m_dwlBsMarkColor, read ? 16u : 0u);
        // The template and its lines are looked at before DeletePool. Index 2 is the third
        // alignment line, the one with the angle of 135.
        ASSERT_NE(b.m_template, nullptr);
        EXPECT_EQ(b.m_positionLineCount, 3u);
        EXPECT_EQ(b.m_template->alignmentLines[2].angle, 135.0);
        EXPECT_EQ(b.m_template->findRatio, 0.5);
        b.DeletePool();
    }
    EXPECT_TRUE(Findings().empty());
}

// A missing template is reported as an error finding, yet the build itself still answers 1. A
// caller that looks only at the result will not learn of it.
TEST_P(TvrMarkBuilders, ShapeWithoutTemplateOrOverrideData) {
    VaTvrShapeBuilder b;
    b.Build(Job(), "T2", "OVERRIDE_WOX", 0, &st, &result);
    b.DeletePool();
    EXPECT_EQ(result, 1);
    EXPECT_EQ(b.m_lPositionX, 500);  // the generic value stays
    EXPECT_EQ(b.m_positionLineCount, 0u);
    EXPECT_EQ(b.m_body.flag[VaTvrBodySizes::kSizeX], 0);  // answered by the override reader
    EXPECT_EQ(Findings(), (std::vector<vafind::Finding>{F(0x82, "E", "T2", {"0", "Shape Data", "Shape Process"})}));

    // The capture keeps collecting through the whole test, so the first finding must be cleared
    // before the second build. The same builder is used again, which a build has to allow after
    // DeletePool.
    Findings().clear();
    const VisionCheckOff off;
    b.Build(Job(), "T2", "OVERRIDE_WOX", 0, &st, &result);
    b.DeletePool();
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(Findings().empty());
}

// The image argument counts from 0 while the item names count from 1, so image 0 reads
// "TopViewInfo1" and "TviScanAreaX1". The recognition position has no image number in its name:
// 0.25 gives 250 for the part number as a whole.
TEST_P(TvrMarkBuilders, PartNumberImages) {
    VaTvrShapeBuilder b;
    b.BuildForPartNo(Job(), "PN1", 0, &st, &result);
    b.DeletePool();
    EXPECT_EQ(result, 1);
    EXPECT_STREQ(b.m_templateName, "TV1");
    EXPECT_EQ(std::vector<std::int32_t>({b.m_lPositionX, b.m_lPositionY, b.m_lScanAreaX, b.m_lScanAreaY}),
              std::vector<std::int32_t>({250, 500, 2000, 3000}));
    EXPECT_EQ(b.m_positionLineCount, 3u);
    EXPECT_EQ(b.m_lightingColor, 0u);  // no lighting defaults for a part number

    // Here a missing template name does fail the build, unlike the missing template of a shape.
    // The error state is cleared first so that both codes surely come from this call. The failure
    // adds no finding: the list at the end of the test holds only the one of the direction mark.
    st = {};
    b.BuildForPartNo(Job(), "PN1", 1, &st, &result);  // no "TopViewInfoName2"
    b.DeletePool();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(st.ErrCode, 0xD440u);
    EXPECT_EQ(st.SubErrCode, 0xD440u);

    // The direction mark takes its own items, ChkDirPos for the position and DmiScanArea for the
    // area. Its name item exists but its template text does not, which gives a finding and still a
    // result of 1.
    VaDirMarkShapeBuilder d;
    d.BuildForPartNo(Job(), "PN1", 0, &st, &result);
    d.DeletePool();
    EXPECT_EQ(result, 1);
    EXPECT_STREQ(d.m_templateName, "DM1");
    EXPECT_EQ(std::vector<std::int32_t>({d.m_lCheckDirPosX, d.m_lCheckDirPosY, d.m_dwScanAreaX, d.m_dwScanAreaY}),
              std::vector<std::int32_t>({1000, 2000, 500, 600}));
    // No "DirectionMarkInfo1": the part-data finding names the template.
    EXPECT_EQ(Findings(), (std::vector<vafind::Finding>{F(0x81, "E", "PN1", {"0", "Part Data", "DM1"}, 5)}));
}

TEST_P(TvrMarkBuilders, DirectionCheckMarkOfAShape) {
    VaDirMarkShapeBuilder d;
    d.Build(Job(), "T1", "OVERRIDE_WOX", &st, &result);
    d.DeletePool();
    EXPECT_EQ(result, 1);
    EXPECT_EQ(std::vector<std::int32_t>({d.m_lCheckDirPosX, d.m_lCheckDirPosY, d.m_dwScanAreaX, d.m_dwScanAreaY}),
              std::vector<std::int32_t>({1500, 2500, 250, 750}));
    EXPECT_EQ(d.m_positionLineCount, 3u);
    // The body override of 1.5 reaches this builder too.
    EXPECT_EQ(d.m_body.value[VaTvrBodySizes::kSizeY], 1500);
    EXPECT_TRUE(Findings().empty());
}

// Size B stays 0 for this mark type although the job gives it 1.0. Size A is 0.15 and becomes 150;
// size D comes from the mark isolation of 0.05 and becomes 50.
TEST_P(TvrMarkBuilders, MarkOfTypeTwo) {
    VaMarkShapeBuilder m;
    m.Build(Job(), "M1", "", &st, &result);
    m.DeletePool();
    EXPECT_EQ(result, 1);
    EXPECT_EQ(std::vector<std::int32_t>({m.m_sizeA, m.m_sizeB, m.m_sizeD}), std::vector<std::int32_t>({150, 0, 50}));
    EXPECT_EQ(m.m_polarity, 1u) << "a MarkColor of 0, inverted once";
    EXPECT_EQ(m.HasUsableTemplate(), 0);
    // The size of 0.15 draws a warning, with the size in the unit of the job as its argument. The
    // build is not stopped by it.
    EXPECT_EQ(Findings(), (std::vector<vafind::Finding>{F(0x54, "W", "M1", {"0.15"})}));

    Findings().clear();
    // The switch silences this geometry warning as well as the template findings. The build
    // answers 1 either way.
    const VisionCheckOff off;
    m.Build(Job(), "M1", "", &st, &result);
    m.DeletePool();
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(Findings().empty());
}

// A template helps angle correction only if it has alignment lines and a pass mode with the angle
// bit. MT fails on the first condition, MP on the second, and MA meets both. All three builds
// answer 1, so HasUsableTemplate has to be asked separately.
TEST_P(TvrMarkBuilders, TemplateMarks) {
    const struct {
        const char* mark;
        std::int32_t usable;
        std::vector<vafind::Finding> findings;
    } cases[] = {
        {"MT", 0, {F(0x62, "E", "MT", {"0"})}},  // alignment of its column line alone
        {"MP", 0, {}},                            // pass mode P has no angle bit
        {"MA", 1, {}},                            // no UNIVF line: the default 7
    };
    for (const auto& c : cases) {
        // Each mark starts with an empty list and a new builder, so no finding or template of the
        // mark before can reach its comparison.
        Findings().clear();
        VaMarkShapeBuilder m;
        m.Build(Job(), c.mark, "OVERRIDE_WOX", &st, &result);
        EXPECT_EQ(result, 1) << c.mark;
        EXPECT_EQ(m.HasUsableTemplate(), c.usable) << c.mark;
        EXPECT_EQ(Findings(), c.findings) << c.mark;
        if (std::string(c.mark) == "MA") {
            ASSERT_NE(m.m_template, nullptr);
            // The override text has only a header part. Its 0.9 replaces the generic 0.5, while
            // the three generic alignment lines must survive an override that brings none.
            EXPECT_EQ(m.m_template->findRatio, 0.9) << "the override header on top";
            EXPECT_EQ(m.m_positionLineCount, 3u) << "the override has no alignment lines";
        }
        // Called last, after the template has been read for MA.
        m.DeletePool();
    }
}

// Both modes must give the same values and the same findings, as no expectation above asks for the
// mode.
INSTANTIATE_TEST_SUITE_P(BothModes, TvrMarkBuilders, ::testing::Values(1, 2));

}  // namespace
