// The die archive through the host reader and the job image, by the layout of each build: the
// top view read from PROCESS.TVR (0380, 0510) or from PROCESS.DIE (0136, 0300_US, 0380_US), and no
// image getters in the builds up to 0133; the empty-item rules of the generic and the override reader, the
// conversions, the lead check area, the element tolerances and the image-acquisition positions.
#include "Readers/BVaArchiveDieInfo.h"

#include "MemoryAllocator/CVaDRamAlloc.h"
#include "PartInfoJob.h"
#include "TestRelease.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using partinfo::Item;

// The flag beside the number marks the US build. 380 appears with both values because the two
// builds take the top view from different sections, so the number alone does not settle the
// layout.
constexpr wox::ReleaseId k0510{510, false};
constexpr wox::ReleaseId k0300Us{300, true};
constexpr wox::ReleaseId k0130{130, false};
constexpr wox::ReleaseId k0136{136, false};
constexpr wox::ReleaseId k0380{380, false};
constexpr wox::ReleaseId k0380Us{380, true};

// Stands in for the vision relay: it drops its twelve words and answers 1, so the tests judge a
// reader by its answers and output values alone.
std::int32_t Ignore(VaWord, VaWord, VaWord, VaWord, VaWord, VaWord, VaWord, VaWord, VaWord, VaWord, VaWord, VaWord) {
    return 1;
}

// PROCESS.TVR and PROCESS.DIE hold different values for the same quantity (vision type 18 against
// 60, shutter 120 against 5), so a result shows which section was read. Keep them distinct when
// changing the data.
std::vector<Item> DieItems() {
    auto g = [](const char* section, const char* name, std::string value) {
        return Item{"DIE", "GENERIC", section, name, std::move(value)};
    };
    // DIE has a single override item, the shutter speed of 30, and BARE has none; the other
    // override cases therefore meet an empty item.
    auto o = [](const char* section, const char* name, std::string value) {
        return Item{"DIE", "OVERRIDE_WOX", section, name, std::move(value)};
    };
    return {
        g("INFORMATION.BODY", "PTPSZBX", "-0.1234"),
        g("INFORMATION.LEAD", "ElementInfo",
          "PGDELSN,PGDELX,PGDELY,PGDELPP,PGDELQ,PGDELP,PGDELW,PGDELL,PGDELWT,PGDELLT\n"
          "0,0,0,1,4,0.5,0.1,0.25,0,0\n0,0,0,1,4,0.5,0.1,0.2,0.05,0\n"),
        g("PROCESS.LEAD", "PTPVILCA", "0"),
        g("PROCESS.VISION", "PTPVINOX", "-0.123"),
        g("PROCESS.PROCESS", "PTPCRPUX", "-0.123"),
        g("PROCESS.TVR", "TvrVisionType2", "18"),
        g("PROCESS.TVR", "TvrShutterSpeed2", "120"),
        g("PROCESS.TVR", "TvrLightingColor2", "2"),
        g("PROCESS.TVR", "TvrBadMarkPosX2", "0.5"),
        g("PROCESS.TVR", "TvrImagePartialFlag2", "1"),
        g("PROCESS.TVR", "TvrImageAcqPosInfo2", "X,Y\n100,200\n300,400\n"),
        g("PROCESS.DIE", "VisionType", "60"),
        g("PROCESS.DIE", "ShutterSpeed", "5"),
        g("PROCESS.DIE", "BadMarkPosX", "-1.5"),
        g("PROCESS.DIE", "ImagePartialFlag", "0"),
        g("PROCESS.DIE", "ImageAcqPosInfo", "Y\n7\n80\n900\n"),
        o("PROCESS.TVR", "TvrShutterSpeed2", "30"),
        // A die without top-view data: only its body.
        Item{"BARE", "GENERIC", "INFORMATION.BODY", "PTPSZBX", "1"},
    };
}

// The parameter is the job-access mode, passed on unchanged to JobAccess. The job text is the same
// in both modes, so one table of expected values serves both.
class DieArchive : public ::testing::TestWithParam<int> {
protected:
    // The access comes first because the relay is set on its data check. The memory pool is
    // created before a test builds its first reader.
    void SetUp() override {
        access = std::make_unique<partinfo::JobAccess>(GetParam(), partinfo::JobText(DieItems()));
        SetVisionRelay(&access->DataCheck(), &Ignore);
        ASSERT_EQ(CVaDRamAlloc::GetInstance()->CreatePool(&st), 1);
    }
    // The readers are locals of the tests, so they are gone before the pool is deleted and the job
    // they were built on is released.
    void TearDown() override {
        CVaDRamAlloc::GetInstance()->DeletePool(&st);
        access.reset();
    }
    // Builds the generic or the override reader on the fixture's job. The constructor reports
    // through result, preset to -1 so that one which never writes it is noticed. The check is an
    // EXPECT because an ASSERT cannot be used in a function that returns a value.
    std::unique_ptr<BVaArchiveDieInfo> Reader(const char* shape, bool override) {
        std::int32_t result = -1;
        std::unique_ptr<BVaArchiveDieInfo> r;
        if (override) r = std::make_unique<CVaArchiveDieInfoOverride>(shape, access->Job(), "OVERRIDE_WOX", &st, &result);
        else r = std::make_unique<CVaArchiveDieInfo>(shape, access->Job(), &st, &result);
        EXPECT_EQ(result, 1);
        return r;
    }
    std::unique_ptr<partinfo::JobAccess> access;
    ERROR_INFO st{};
};

using Getter = std::function<std::int32_t(BVaArchiveDieInfo&, std::int32_t& value, ERROR_INFO*)>;
// Wraps getters of different output types in one signature, so that a single table can hold them
// all.
template <class T>
Getter Of(std::int32_t (BVaArchiveDieInfo::*getter)(T*, ERROR_INFO*)) {
    return [getter](BVaArchiveDieInfo& r, std::int32_t& value, ERROR_INFO* st) {
        // The preset goes in through the getter's own type and comes back through it, so an
        // untouched value still reads -7 for signed or 32-bit types. An unsigned 16-bit type would
        // bring it back as 65529.
        T v = static_cast<T>(value);
        const std::int32_t answer = (r.*getter)(&v, st);
        value = static_cast<std::int32_t>(v);
        return answer;
    };
}

TEST_P(DieArchive, GettersByLayoutAndReader) {
    using D = BVaArchiveDieInfo;
    struct Case {
        const char* name;
        wox::ReleaseId release;
        const char* shape;
        bool override;
        Getter get;
        // The preset separates a getter that leaves its output alone (-7) from one that writes
        // zero before it fails (0).
        std::int32_t answer, value;  // the value preset to -7
    };
    // The same text, -0.123 mm, gives -110 as the vision offset and -120 as the pickup position:
    // the two conversions differ and must not be merged. The shutter is multiplied by 1000 after
    // the section is chosen, so 120 gives 120000 and the override's 30 gives 30000.
    const Case cases[] = {
        {"top view from TVR", k0510, "DIE", false, Of(&D::GetVisionType), 1, 18},
        {"top view from DIE", k0300Us, "DIE", false, Of(&D::GetVisionType), 1, 60},
        {"0136 reads DIE", k0136, "DIE", false, Of(&D::GetVisionType), 1, 60},
        {"0380 reads TVR", k0380, "DIE", false, Of(&D::GetVisionType), 1, 18},
        {"0380_US reads DIE", k0380Us, "DIE", false, Of(&D::GetVisionType), 1, 60},
        {"0130 reads DIE", k0130, "DIE", false, Of(&D::GetSelectShutterSpeed), 1, 5000},
        {"shutter x 1000", k0510, "DIE", false, Of(&D::GetSelectShutterSpeed), 1, 120000},
        {"shutter of the override", k0510, "DIE", true, Of(&D::GetSelectShutterSpeed), 1, 30000},
        {"shutter from DIE", k0300Us, "DIE", false, Of(&D::GetSelectShutterSpeed), 1, 5000},
        {"bad mark in um", k0300Us, "DIE", false, Of(&D::GetBadMarkPosX), 1, -1500},
        {"um trunc", k0510, "DIE", false, Of(&D::GetVisionOffsetX), 1, -110},
        {"um", k0510, "DIE", false, Of(&D::GetBodySizeX), 1, -123},
        {"um/10", k0510, "DIE", false, Of(&D::GetPickupX), 1, -120},
        {"image flag", k0510, "DIE", false, Of(&D::GetImagePartialFlag), 1, 1},
        {"no image getter", k0130, "DIE", false, Of(&D::GetImagePartialFlag), 1, -7},
        // No top view: fail; zero, fail; keep, ok in the override reader.
        {"missing type fails", k0510, "BARE", false, Of(&D::GetVisionType), 0, -7},
        {"missing shutter zero-fails", k0510, "BARE", false, Of(&D::GetSelectShutterSpeed), 0, 0},
        {"missing colour zero-fails", k0510, "BARE", false, Of(&D::GetSelectTopViewLightingColor), 0, 0},
        {"missing pattern zero-fails", k0510, "BARE", false, Of(&D::GetSelectTopViewLightingPattern), 0, 0},
        {"override keeps the type", k0510, "BARE", true, Of(&D::GetVisionType), 1, -7},
        {"override shutter fails", k0510, "BARE", true, Of(&D::GetSelectShutterSpeed), 0, -7},
        {"override keeps the body size", k0510, "BARE", true, Of(&D::GetBodySizeX), 1, -7},
        {"override image flag fails", k0510, "BARE", true, Of(&D::GetImagePartialFlag), 0, -7},
        {"zero-ok brightness", k0510, "BARE", false, Of(&D::GetLeadBrightnessMax), 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the reader, so the release stays in force until the reader is destroyed
        // at the end of the pass.
        woxtest::ScopedRelease release(c.release);
        auto r = Reader(c.shape, c.override);
        std::int32_t value = -7;
        EXPECT_EQ(c.get(*r, value, &st), c.answer);
        EXPECT_EQ(value, c.value);
    }
}

// The generic reader turns both a stored 0 (DIE) and a missing item (BARE) into 30, while the
// override reader, which finds no item for either shape, ends with 0.
TEST_P(DieArchive, LeadCheckAreaOfZeroAndOfNone) {
    woxtest::ScopedRelease release(k0510);
    struct Case {
        const char* shape;
        bool override;
        std::uint32_t area;
    };
    for (const Case c : {Case{"DIE", false, 30}, Case{"DIE", true, 0}, Case{"BARE", false, 30}, Case{"BARE", true, 0}}) {
        auto r = Reader(c.shape, c.override);
        // This call reads the area into the reader and answers 1 in all four cases; LeadCheckArea
        // then returns the value, so the order matters.
        EXPECT_EQ(r->GetLeadCheckArea(&st), 1);
        EXPECT_EQ(r->LeadCheckArea(), c.area) << c.shape << c.override;
    }
}

TEST_P(DieArchive, ElementLengthToleranceIsThirtyPercentWithoutLowerBound) {
    woxtest::ScopedRelease release(k0510);
    auto r = Reader("DIE", false);
    std::uint32_t count = 0;
    ASSERT_EQ(r->GetElementNum(&count, &st), 1);
    // Stops the test before a larger count could write past the two records below.
    ASSERT_EQ(count, 2u);
    VaShapeRecordF records[2]{};
    ASSERT_EQ(r->GetElementInfo(records, count, &st), 1);
    EXPECT_EQ(records[0].lengthTolerance, 75);
    EXPECT_EQ(records[0].widthTolerance, 0);
    EXPECT_EQ(records[1].lengthTolerance, 60);
    EXPECT_EQ(records[1].widthTolerance, 50);
}

// Positions are matched to columns by the header. With Y alone, x is 0 and its flag 2, while the
// flag of a column that is present is 0.
TEST_P(DieArchive, ImageAcquisitionPositions) {
    struct Case {
        wox::ReleaseId release;
        std::uint32_t count;
        std::vector<DieImageAcqPos> positions;
    };
    const Case cases[] = {
        {k0510, 2, {{100, 200, 0, 0}, {300, 400, 0, 0}}},
        {k0300Us, 3, {{0, 7, 2, 0}, {0, 80, 2, 0}, {0, 900, 2, 0}}},  // a header of Y alone
    };
    for (const Case& c : cases) {
        woxtest::ScopedRelease release(c.release);
        auto r = Reader("DIE", false);
        std::uint32_t count = 99;
        ASSERT_EQ(r->GetImageAcqPosInfoNum(&count, &st), 1);
        // The loop below indexes the expected positions by this count, so a mismatch has to end
        // the test here.
        ASSERT_EQ(count, c.count);
        std::vector<DieImageAcqPos> got(count);
        ASSERT_EQ(r->GetImageAcqPosInfo(got.data(), count, &st), 1);
        for (std::size_t i = 0; i < count; ++i) {
            EXPECT_EQ(got[i].x, c.positions[i].x) << i;
            EXPECT_EQ(got[i].y, c.positions[i].y) << i;
            EXPECT_EQ(got[i].xFlag, c.positions[i].xFlag) << i;
            EXPECT_EQ(got[i].yFlag, c.positions[i].yFlag) << i;
        }
    }
    // In this build the getter still answers 1 but does not write the count, so a caller cannot
    // tell from the answer that there is no data; the preset 99 shows it.
    woxtest::ScopedRelease release(k0130);
    auto r = Reader("DIE", false);
    std::uint32_t count = 99;
    EXPECT_EQ(r->GetImageAcqPosInfoNum(&count, &st), 1);
    EXPECT_EQ(count, 99u);  // these builds have no image-acquisition getters
}

INSTANTIATE_TEST_SUITE_P(BothModes, DieArchive, ::testing::Values(1, 2));

}  // namespace
