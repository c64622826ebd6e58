// Wafer parts of the builds with die pickup, in both job-access modes: the wafer items of the
// packages (read for "Wafer" in any case, at their range ends, passed over for other packaging
// types and in the builds without die pickup), the die section of the shapes, and the three
// wafer checks of the part numbers (exactly "Wafer", one finding from the lowest record).
#include "PackageHarness.h"
#include "TestRelease.h"

#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using moduledata::Finding;
using moduledata::Mode;
using package::Package;
using package::With;

constexpr wox::ReleaseId k0510{510, false};
constexpr wox::ReleaseId k0540{540, false};
constexpr std::int32_t kSlot1 = 11001;

// Baseline package that loads without a finding: MaxColumn 2000, Diameter 1 and UseWaferMap 1 sit
// at their upper ends, MaxRow 0 at its lower end. The cases change items of it through With, so a
// finding points to the changed item. The type is a parameter because "wafer" and "Wafer" are
// treated differently by the loading and by the checks.
Package Wafer(const std::string& name, const char* type = "Wafer") {
    Package p;
    p.name = name;
    p.information = {{"FeederType", type}, {"Diameter", "1"}, {"MaxColumn", "2000"}, {"MaxRow", "0"},
                     {"PickupPattern", "0"}};
    p.process = {{"UseWaferMap", "1"}};
    return p;
}

// The parameter is the job-access mode. The expected values are written once, so both modes must
// give the same records and the same findings in the same order.
class WaferItems : public ::testing::TestWithParam<Mode> {};

TEST_P(WaferItems, PackageItemsAtTheirRangeEnds) {
    // The last two fields are what the record holds after loading. A refused value is not stored:
    // MaxColumn "2001" leaves 0, and UseWaferMap "2" or "" leaves 0, while the other item keeps
    // its 2000 or 1.
    struct Case {
        const char* name;
        wox::ReleaseId release;
        Package package;
        std::vector<Finding> findings;
        std::int16_t maxColumn;
        std::int32_t useWaferMap;
    };
    // Each refused item gives one finding with the package name and the text as written. Items of
    // the information section report 0x5A11, the process item UseWaferMap reports 0x5A1A. For the
    // tray and for release 0540 the bad values give no finding and both fields stay 0, which shows
    // that the items are not read at all there.
    const Case cases[] = {
        {"all at their ends", k0510, Wafer("W"), {}, 2000, 1},
        {"column above", k0510, With(Wafer("W"), "MaxColumn", "2001"), {{0x5A11, {"W", "2001"}}}, 0, 1},
        {"diameter above", k0510, With(Wafer("W"), "Diameter", "2"), {{0x5A11, {"W", "2"}}}, 2000, 1},
        {"row below", k0510, With(Wafer("W"), "MaxRow", "-1"), {{0x5A11, {"W", "-1"}}}, 2000, 1},
        {"pattern above", k0510, With(Wafer("W"), "PickupPattern", "2"), {{0x5A11, {"W", "2"}}}, 2000, 1},
        {"wafer map empty", k0510, With(Wafer("W"), "UseWaferMap", ""), {{0x5A1A, {"W", ""}}}, 2000, 0},
        {"wafer map above", k0510, With(Wafer("W"), "UseWaferMap", "2"), {{0x5A1A, {"W", "2"}}}, 2000, 0},
        {"lower-case wafer", k0510, With(Wafer("W", "wafer"), "MaxColumn", "2001"), {{0x5A11, {"W", "2001"}}}, 0, 1},
        {"a tray ignores them", k0510, With(With(package::MatrixTray("W"), "Diameter", "9"), "UseWaferMap", ""), {}, 0,
         0},
        {"newest build", k0540, With(Wafer("W"), "Diameter", "2"), {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        woxtest::ScopedRelease release(c.release);
        const auto r = package::Load(GetParam(), {c.package});
        // A finding does not make the load fail: the answer is 1 in the refused cases too, so
        // callers have to look at the findings.
        EXPECT_EQ(r.answer, 1);
        EXPECT_EQ(r.findings, c.findings);
        // Index 0 is the case's package because each load gets exactly one.
        const PackageRecord& p = package::Core().Records()[0];
        EXPECT_EQ(p.waferMaxColumn, c.maxColumn);
        EXPECT_EQ(p.useWaferMap, c.useWaferMap);
        // Starts at -1, a value that no case expects, so a getter that answers 1 without writing
        // is noticed.
        std::int32_t map = -1;
        ERROR_INFO st{0, 0};
        EXPECT_EQ(package::Core().GetProgUseWaferMap(0, &map, &st), 1);
        EXPECT_EQ(map, c.useWaferMap);
    }
}

// --- The die section and the wafer checks over a module with feeders ------------------------

int WaferChecks(CUnitCorePartPackage&, ERROR_INFO* st) {
    CUnitCorePartNum& parts = *CUnitCorePartNum::GetInstance(0);
    // The order matters in two ways. A check that answers 0 stops the ones behind it, and findings
    // are compared in the order they were made: "flip without shuttle" expects 0x5814 from the
    // shuttle check before 0x5813 from the thickness check.
    return parts.CheckWaferMapUse(st) && parts.CheckWaferFlipShuttle(st) && parts.CheckWaferDieThickness(st) ? 1
                                                                                                             : 0;
}

// The road shape with its die section; sizes and height replace the road shape's.
package::Module DieShape(const char* pattern, const char* flip, const char* shuttle, const char* height,
                         const char* length = "1.6", const char* width = "0.8") {
    package::Module m;
    // The values stay text, as in the job. The height goes to PTPMNH and is what the thickness
    // findings quote with two decimals, so "4.5" comes back as " 4.50mm".
    m.shapeItems = {{"PTPMNH", height}, {"PTPSZBX", length}, {"PTPSZBY", width}};
    m.dieItems = {{"VisionProcessPattern", pattern}, {"DoFlipSide", flip}, {"UseShuttle", shuttle}};
    return m;
}

TEST_P(WaferItems, TheWaferChecks) {
    // Packages and feeders go together one to one; the module carries the single shape R0603 that
    // the findings name.
    struct Case {
        const char* name;
        std::vector<Package> packages;
        package::Module module;
        std::vector<Finding> findings;
    };
    // A wafer part without wafer map. Alone it is no fault; the finding needs VisionProcessPattern
    // 3 ("Custom") as well, as the case with pattern 2 shows.
    const Package map0 = With(Wafer("W1"), "UseWaferMap", "0");
    // The limits are tried on both sides. With flip, height 1.00 passes and 1.01 gives 0x5813.
    // With UseShuttle 2, a 5.0 x 8.0 die of height 4.5 passes, but at 5.1 x 8.0 the same height
    // gives 0x5812. Without shuttle and flip even 9.0 passes. In the case with two parts both
    // break the map rule, yet only W1, the lower record, is reported.
    const Case cases[] = {
        {"custom without wafer map", {map0}, DieShape("3", "0", "0", "4.5"),
         {{0x5811, {"PN-W1", "R0603", "Custom", "W1", "No"}}}},
        {"pattern 2 without wafer map", {map0}, DieShape("2", "0", "0", "4.5"), {}},
        {"custom with wafer map", {Wafer("W1")}, DieShape("3", "0", "0", "4.5"), {}},
        {"lower-case wafer is no wafer part", {With(Wafer("W1", "wafer"), "UseWaferMap", "0")},
         DieShape("3", "1", "0", "9.0"), {}},
        {"two parts: one finding", {map0, With(Wafer("W2"), "UseWaferMap", "0")}, DieShape("3", "0", "0", "1.0"),
         {{0x5811, {"PN-W1", "R0603", "Custom", "W1", "No"}}}},
        {"flip at 1 mm", {Wafer("W1")}, DieShape("0", "1", "1", "1.00"), {}},
        {"flip above 1 mm", {Wafer("W1")}, DieShape("0", "1", "1", "1.01"), {{0x5813, {"R0603", " 1.01mm"}}}},
        {"flip without shuttle", {Wafer("W1")}, DieShape("0", "1", "0", "1.01"),
         {{0x5814, {"R0603", "No", "Yes"}}, {0x5813, {"R0603", " 1.01mm"}}}},
        {"auto, 5.0 side", {Wafer("W1")}, DieShape("0", "0", "2", "4.5", "5.0", "8.0"), {}},
        {"auto, 5.1 side", {Wafer("W1")}, DieShape("0", "0", "2", "4.5", "5.1", "8.0"),
         {{0x5812, {"R0603", " 4.50mm"}}}},
        {"shuttle at 4 mm", {Wafer("W1")}, DieShape("0", "0", "1", "4.0"), {}},
        {"no shuttle, no flip", {Wafer("W1")}, DieShape("0", "0", "0", "9.0"), {}},
    };
    woxtest::ScopedRelease release(k0510);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<package::Feeder> feeders;
        // The slots are two apart: the first package is fed from 11001, the second from 11003. The
        // feeder refers to its package by name, so the name must be the package's own.
        for (std::size_t i = 0; i < c.packages.size(); ++i)
            feeders.push_back({kSlot1 + 2 * static_cast<std::int32_t>(i), 0, c.packages[i].name});
        // WaferChecks is handed over as a callback and works on the data of this load. Its answer
        // is 1 even where findings are expected.
        const auto r = package::LoadModule(GetParam(), package::ModuleJob(c.packages, feeders, c.module), WaferChecks);
        EXPECT_EQ(r.answer, 1);
        EXPECT_EQ(r.findings, c.findings);
    }
}

TEST_P(WaferItems, TheDieSectionOnlyInTheBuildsWithDiePickup) {
    // All three die items differ from 0, so a section that was read cannot be mistaken for one
    // that was passed over.
    const package::Module m = DieShape("3", "1", "2", "0.5");
    for (const wox::ReleaseId release : {k0510, k0540}) {
        woxtest::ScopedRelease scoped(release);
        const bool die = release == k0510;
        // The callback runs no check: this test is about the loaded shape fields only.
        const auto r = package::LoadModule(GetParam(), package::ModuleJob({Wafer("W1")}, {{kSlot1, 0, "W1"}}, m),
                                           [](CUnitCorePartPackage&, ERROR_INFO*) { return 1; });
        EXPECT_EQ(r.answer, 1);
        CUnitCorePartShape& shapes = *CUnitCorePartShape::GetInstance(0);
        ERROR_INFO st{0, 0};
        std::int16_t pattern = -1, shuttle = -1, color = -1;
        std::int32_t flip = -1;
        EXPECT_EQ(shapes.GetProgVisionProcessPattern(0, &pattern, &st), 1);
        EXPECT_EQ(shapes.GetProgUseShuttle(0, &shuttle, &st), 1);
        EXPECT_EQ(shapes.GetProgDoFlipSide(0, &flip, &st), 1);
        EXPECT_EQ(shapes.GetProgTopViewLightingColor(0, &color, &st), 1);
        // In release 0510 the getters give the job's 3, 2 and 1. In 0540 they still answer 1, but
        // with 0, although the job text has the same die section.
        EXPECT_EQ(pattern, die ? 3 : 0);
        EXPECT_EQ(shuttle, die ? 2 : 0);
        EXPECT_EQ(flip, die ? 1 : 0);
        EXPECT_EQ(color, 0);  // not given: the field as created
    }
}

// The TEST_P bodies above run only for the modes listed here.
INSTANTIATE_TEST_SUITE_P(BothModes, WaferItems, ::testing::Values(Mode::HostReader, Mode::JobImage));

}  // namespace
