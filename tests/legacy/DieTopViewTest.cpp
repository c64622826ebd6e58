// The die top view of one shape, as the vision step builds it in the builds with die pickup, in
// both job-access modes: lighting and shutter speed resolved from the generic and the override
// die data, and the four die checks of the builds with the top-view section.
#include "Builders/VaDieShapeBuilder.h"

#include "MemoryAllocator/CVaDRamAlloc.h"
#include "PartInfoJob.h"
#include "TestRelease.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using partinfo::Item;

// The number is written in decimal: a leading zero, as in 0510, would make the literal octal and
// give 328.
constexpr wox::ReleaseId k0510{510, false};
constexpr wox::ReleaseId k0300Us{300, true};

// The message codes of the vision findings handed on.
std::vector<std::uint32_t>& Codes() {
    // A function-local static, because Record is a plain function without a context argument and
    // needs somewhere to leave its codes. The list outlives a single build, so Build empties it
    // before each run.
    static std::vector<std::uint32_t> codes;
    return codes;
}
// The first word carries the address of an ERROR_INFO. Only its code is copied out, at once, so
// nothing here depends on how long that record lives.
std::int32_t Record(VaWord status, VaWord, VaWord, VaWord, VaWord, VaWord, VaWord, VaWord, VaWord, VaWord, VaWord,
                    VaWord) {
    Codes().push_back(reinterpret_cast<const ERROR_INFO*>(status)->ErrCode);
    return 1;
}

// The result starts at -1, so a build that leaves it unwritten fails the tests' comparison with 1.
struct Built {
    std::uint32_t shutter = 0, colour = 0, pattern = 0;
    std::int32_t result = -1;
    std::vector<std::uint32_t> codes;
};

// The parameter is the job-access mode, 1 or 2, which Build hands to JobAccess.
class DieTopView : public ::testing::TestWithParam<int> {
protected:
    // The die "D" of the items (generic unless the block says otherwise) built with the wafer map.
    Built Build(const std::vector<Item>& items, std::int32_t waferMap = 0) {
        partinfo::JobAccess access(GetParam(), partinfo::JobText(items));
        // The relay is tied to the data check of the local access object, so it has to be set
        // before the build and taken off again before Build returns and that object is destroyed.
        SetVisionRelay(&access.DataCheck(), &Record);
        Codes().clear();
        ERROR_INFO st{};
        Built b;
        // The builder wants these outputs too, but no test looks at them.
        std::uint32_t partial = 0, count = 0, ys[VaDieShapeBuilder::kPositions] = {},
                      xs[VaDieShapeBuilder::kPositions] = {};
        VaDieShapeBuilder builder;
        // The shape name and the override block name must match those that G and O write, or the
        // items of a case would not belong to the die built here.
        builder.Build(access.Job(), "D", "OVERRIDE_WOX", &b.shutter, &b.colour, &b.pattern, waferMap, &partial,
                      &count, ys, xs, &st, &b.result);
        builder.DeletePool();
        SetVisionRelay(nullptr, nullptr);
        b.codes = Codes();
        return b;
    }
};

Item G(const char* section, const char* name, const char* value) { return {"D", "GENERIC", section, name, value}; }
Item O(const char* section, const char* name, const char* value) { return {"D", "OVERRIDE_WOX", section, name, value}; }

// The bad-mark cases rely on this size: 2.0 wide about the centre puts the right edge at 1.0.
const Item kBody[] = {G("INFORMATION.BODY", "PTPSZBX", "2.0"), G("INFORMATION.BODY", "PTPSZBY", "1.0")};

std::vector<Item> Die(std::vector<Item> more) {
    std::vector<Item> items(std::begin(kBody), std::end(kBody));
    items.insert(items.end(), more.begin(), more.end());
    return items;
}

TEST_P(DieTopView, LightingAndShutterSpeedOfGenericAndOverride) {
    struct Case {
        const char* name;
        std::vector<Item> items;
        std::uint32_t colour, pattern, shutter;
    };
    // A shutter speed comes out multiplied by 1000, so 5 gives 5000. An empty override leaves the
    // generic 5 in force, while an override of 0 does not: it gives the default 18000. For the
    // colour, an override of 0 does fall back to the generic 2.
    const Case cases[] = {
        {"nothing given", Die({}), 1, 0, 18000},
        {"generic colour 2 under an override 0",
         Die({G("PROCESS.TVR", "TvrLightingColor2", "2"), O("PROCESS.TVR", "TvrLightingColor2", "0")}), 2, 0, 18000},
        {"override colour and pattern",
         Die({G("PROCESS.TVR", "TvrLightingColor2", "2"), O("PROCESS.TVR", "TvrLightingColor2", "1"),
              O("PROCESS.TVR", "TvrLightingPattern2", "3")}),
         1, 3, 18000},
        {"generic shutter under an empty override",
         Die({G("PROCESS.TVR", "TvrShutterSpeed2", "5"), O("PROCESS.TVR", "TvrShutterSpeed2", "")}), 1, 0, 5000},
        {"override shutter", Die({G("PROCESS.TVR", "TvrShutterSpeed2", "5"), O("PROCESS.TVR", "TvrShutterSpeed2", "7")}),
         1, 0, 7000},
        {"override shutter 0", Die({G("PROCESS.TVR", "TvrShutterSpeed2", "5"), O("PROCESS.TVR", "TvrShutterSpeed2", "0")}),
         1, 0, 18000},
    };
    woxtest::ScopedRelease release(k0510);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Built b = Build(c.items);
        EXPECT_EQ(b.result, 1);
        EXPECT_EQ(b.colour, c.colour);
        EXPECT_EQ(b.pattern, c.pattern);
        EXPECT_EQ(b.shutter, c.shutter);
    }
}

TEST_P(DieTopView, DieChecksOfTheBuildsWithTheTopViewSection) {
    const Item type18 = G("PROCESS.TVR", "TvrVisionType2", "18"), type60 = G("PROCESS.TVR", "TvrVisionType2", "60");
    // Only position and area vary between the cases; read level and colour stay fixed.
    const auto badMark = [](const char* x, const char* y, const char* ax, const char* ay) {
        return std::vector<Item>{G("PROCESS.TVR", "TvrBadMarkReadLevel2", "100"), G("PROCESS.TVR", "TvrBadMarkPosX2", x),
                                 G("PROCESS.TVR", "TvrBadMarkPosY2", y), G("PROCESS.TVR", "TvrBadMarkScanAreaX2", ax),
                                 G("PROCESS.TVR", "TvrBadMarkScanAreaY2", ay), G("PROCESS.TVR", "TvrBadMarkColor2", "1")};
    };
    struct Case {
        const char* name;
        std::vector<Item> items;
        std::int32_t waferMap;
        std::vector<std::uint32_t> codes;
    };
    // Centre 0.5 plus half of the area width 1.0 gives 1.0, exactly half the body width of 2.0, so
    // the bound itself still passes.
    std::vector<Item> edge = Die({type60});
    for (const Item& i : badMark("0.5", "0", "1.0", "1.0")) edge.push_back(i);  // touches the body's right edge
    std::vector<Item> zero = Die({type60});
    for (const Item& i : badMark("0", "0", "0", "0")) zero.push_back(i);
    // The codes are compared in order. Type 12 with shutter 1001 yields two, so a refused vision
    // type does not stop the shutter check. The zero area appears twice with the same items, and
    // only the wafer map argument decides whether 0xDA70 is raised.
    const Case cases[] = {
        {"type 60, shutter 18000", Die({type60, G("PROCESS.TVR", "TvrShutterSpeed2", "18")}), 0, {}},
        {"type 60, no shutter given", Die({type60}), 0, {}},
        {"type 18 without seek lines", Die({type18}), 0, {0xDA6F}},
        {"type 12, shutter 1001", Die({G("PROCESS.TVR", "TvrVisionType2", "12"), G("PROCESS.TVR", "TvrShutterSpeed2", "1001")}),
         0, {0xDA6D, 0xDA6E}},
        {"no vision type", Die({}), 0, {0xDA6D}},
        {"type 253 whatever the data", Die({G("PROCESS.TVR", "TvrVisionType2", "253"), G("PROCESS.TVR", "TvrShutterSpeed2", "1001")}),
         1, {}},
        {"bad mark at the body edge", edge, 1, {}},
        {"bad-mark area 0 x 0", zero, 1, {0xDA70}},
        {"bad mark not read without the wafer map", zero, 0, {}},
    };
    woxtest::ScopedRelease release(k0510);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Built b = Build(c.items, c.waferMap);
        // Findings travel through the relay alone: the result stays 1 even where codes are
        // expected.
        EXPECT_EQ(b.result, 1);
        EXPECT_EQ(b.codes, c.codes);
    }
}

// Here the vision type and shutter speed come from PROCESS.DIE instead of PROCESS.TVR.
TEST_P(DieTopView, BuildsWithoutTheTopViewSectionCheckByVisionType) {
    const auto die = [](const char* type, std::vector<Item> more = {}) {
        std::vector<Item> items = Die({G("PROCESS.DIE", "VisionType", type), G("INFORMATION.BODY", "PTPTLBX", "0.1"),
                                       G("INFORMATION.BODY", "PTPTLBY", "0.1")});
        items.insert(items.end(), more.begin(), more.end());
        return items;
    };
    struct Case {
        const char* name;
        std::vector<Item> items;
        std::vector<std::uint32_t> codes;
    };
    // Type 12 with shutter 1001 again gives two findings, but under 0xDA01 and 0xDA11 where
    // release 0510 reports 0xDA6D and 0xDA6E. Type 253 passes in both releases despite the same
    // shutter speed.
    const Case cases[] = {
        {"type 170 without elements", die("170"), {0xDA03}},
        {"type 12, shutter 1001", die("12", {G("PROCESS.DIE", "ShutterSpeed", "1001")}), {0xDA01, 0xDA11}},
        {"type 253 whatever the data", die("253", {G("PROCESS.DIE", "ShutterSpeed", "1001")}), {}},
        {"type 60", die("60"), {}},
    };
    woxtest::ScopedRelease release(k0300Us);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Built b = Build(c.items);
        EXPECT_EQ(b.result, 1);
        EXPECT_EQ(b.codes, c.codes);
    }
}

INSTANTIATE_TEST_SUITE_P(BothModes, DieTopView, ::testing::Values(1, 2));

}  // namespace
