// Trays of stacked tray units against the levels free below them, over a module with feeders as
// the download loads them, in both job-access modes: the levels by the package's slot count and
// by the tray thickness, the positions that earlier trays take, and positions beyond the unit's.
#include "PackageHarness.h"

#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using moduledata::Finding;
using moduledata::Mode;
using package::Feeder;
using package::Package;
using package::With;

constexpr std::int32_t kTrayPos = 9;  // unit position of a stacked tray

// A tray package of this thickness (mm) and package slot count.
Package Tray(const std::string& name, const char* thickness, const char* slots = "1") {
    return With(With(package::MatrixTray(name), "PPCTRTHN", thickness), "NumberOfSlotsOccupiedByStackedTUKParts",
                slots);
}

class TrayThickness : public ::testing::TestWithParam<Mode> {
protected:
    // The 0x572D findings of the check over trays (package, FeederID) on a stage type.
    std::vector<Finding> Run(int stage, const std::vector<std::pair<Package, std::int32_t>>& trays) {
        std::vector<Package> packages;
        std::vector<Feeder> feeders;
        for (const auto& [p, id] : trays) {
            packages.push_back(p);
            feeders.push_back({id, kTrayPos, p.name});
        }
        package::Module module;
        module.type = 2;  // the stacked tray stages are those of the second module family
        module.stage1 = stage;
        const auto r = package::LoadModule(GetParam(), package::ModuleJob(packages, feeders, module),
                                           [](CUnitCorePartPackage&, ERROR_INFO* st) {
                                               return CUnitCoreFeederData::GetInstance(0)->CheckTrayThickness(st);
                                           });
        EXPECT_EQ(r.answer, 1);
        lines.clear();
        for (const std::string& l : r.lines) lines += l + "\n";
        std::vector<Finding> found;
        for (const Finding& f : r.findings)
            if (f.code == 0x572D) found.push_back(f);
        return found;
    }
    std::string lines;  // the host's lines of the last run
};

TEST_P(TrayThickness, LevelsAgainstTheFreePositionsBelow) {
    struct Case {
        const char* name;
        int stage;
        std::vector<std::pair<Package, std::int32_t>> trays;
        std::vector<Finding> findings;
    };
    const Case cases[] = {
        // TUKZE: position p is FeederID % 100.
        {"25 mm at position 3 takes 3 levels, 2 and 1 free", 7, {{Tray("T25", "25.0"), 11903}}, {}},
        {"25 mm at position 2 reaches below position 1", 7, {{Tray("T25", "25.0"), 11902}},
         {{0x572D, {"A-2", "3", "PackT"}}}},
        {"a thin tray needs one level", 7, {{Tray("T5", "5.0"), 11901}}, {}},
        {"side B", 7, {{Tray("T25", "25.0"), 11914}}, {{0x572D, {"B-2", "3", "PackT"}}}},
        {"an earlier tray takes the position below", 7, {{Tray("T5", "5.0"), 11902}, {Tray("T15", "15.0"), 11903}},
         {{0x572D, {"A-3", "2", "PackT"}}}},
        {"a later tray does not count", 7, {{Tray("T15", "15.0"), 11903}, {Tray("T5", "5.0"), 11902}}, {}},
        // TUKZ with stage type 20: the thickness adds levels, the reason stays.
        {"20 mm on stage type 20 takes 2 levels", 20, {{Tray("T20", "20.0"), 11901}},
         {{0x572D, {"A-1", "2", "PackN"}}}},
        {"12 mm on stage type 20 takes 1 level", 20, {{Tray("T12", "12.0"), 11901}}, {}},
        // TUK: the package's slot count.
        {"3 package slots on stage type 5", 5, {{Tray("S3", "5.0", "3"), 11901}}, {{0x572D, {"A-1", "3", "PackN"}}}},
        {"a position beyond the unit's 24 is left out", 5, {{Tray("S3", "5.0", "3"), 11999}}, {}},
        {"no stacked trays on stage type 1", 1, {{Tray("T25", "25.0"), 11902}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(c.stage, c.trays), c.findings);
    }
}

// The finding names the tray's slot and the package item that asks for the levels.
TEST_P(TrayThickness, LinesOfATrayWithoutItsLevels) {
    const std::string indent(20, ' ');
    struct Case {
        const char* name;
        Package tray;
        std::string reason;
    };
    const Case cases[] = {
        {"by thickness", Tray("T25", "25.0"),
         "There are not enough slots for the tray thickness specified in [Package Data] - [Part Package Name] - "
         "[Package Information] - [Tray Thickness].\nL " + indent +
             "The number of slots required for the specified [Tray thickness].\nL " + indent +
             "Reallocate slots so that the specified [Tray thickness] can be allocated.\n"},
        {"by the package's slot count", Tray("S3", "5.0", "3"),
         "There are not enough slots for the number of slots specified in [Package Data] - [Part Package Name] - "
         "[Package Process] - [Number of slots occupied by stacked TUK parts].\nL " + indent +
             "The number of slots required for the specified number of slots when allocating stacked trays.\nL " +
             indent + "Reallocate slots so that the specified number of slots when allocating stacked trays can be "
             "allocated.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Run(7, {{c.tray, 11902}}).size(), 1u);
        const std::string block = "E Error : 8000572D\n";
        const std::size_t at = lines.find(block);
        ASSERT_NE(at, std::string::npos) << lines;
        const std::string tail = "L " + indent + "Slot : A-2\nL " + indent + c.reason;
        EXPECT_NE(lines.find(tail, at), std::string::npos) << lines;
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, TrayThickness, ::testing::Values(Mode::HostReader, Mode::JobImage));

}  // namespace
