// The packages against the module they are loaded for, with the feeders and part numbers read as
// the download reads them: tray feeders and their adapters, the tray quantities as used, tray
// units, the tray remover, and the marks on a tray, each with passing and failing cases.
#include "PackageHarness.h"

#include "ModuleClasses/Unit/ProdProg/MarkSeq/CUnitCoreMarkSeq.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

using moduledata::Finding;
using moduledata::Mode;
using package::Feeder;
using package::Package;
using package::With;

constexpr int kTrayFeederStage = 11;  // a stage that carries tray feeders
constexpr int kTukz = 6;
constexpr std::int32_t kKA1 = 11701;  // tray feeder KA, slot 1, stage 1
constexpr std::int32_t kUnit1 = 11101;  // tray-unit position 101, stage 1

// A tray that every check takes: 10 columns of 12.0, 5 rows of 10.0.
Package Tray(const std::string& name, double length = 136.15, double width = 322.85) {
    Package p = package::MatrixTray(name);
    for (const auto& [item, value] :
         std::vector<std::pair<std::string, std::string>>{{"PPCTRDX", std::to_string(length)},
                                                          {"PPCTRDY", std::to_string(width)},
                                                          {"PPCTRTHN", "5.0"},
                                                          {"PPCTRFPX", "-10.0"},
                                                          {"PPCTRFPY", "10.0"}})
        p = With(p, item, value);
    return p;
}

int None(CUnitCorePartPackage&, ERROR_INFO*) { return 1; }

class PackageChecks : public ::testing::TestWithParam<Mode> {
protected:
    moduledata::LoadResult Run(const std::vector<Package>& packages, const std::vector<Feeder>& feeders,
                               const package::Module& module, const package::Checks& checks = None) {
        return package::LoadModule(GetParam(), package::ModuleJob(packages, feeders, module), checks);
    }
};

// --- The part-data coordinator's package steps ------------------------------------------------

TEST_P(PackageChecks, EachPartNumberNamesItsPackageAndAMissingBlockIsSkipped) {
    Package missing = package::Tape("P-2");
    missing.hasBlock = false;
    const auto r = Run({package::Tape("P-1"), missing, package::Tape("P-3")},
                       {{11001, 0, "P-1"}, {11002, 0, "P-2"}, {11003, 0, "P-3"}, {11004, 0, "P-1"}}, {});
    EXPECT_EQ(r.answer, 1);
    const CUnitCorePartPackage& core = package::Core();
    EXPECT_EQ(core.RecordCount(), 3);  // one record per part number
    EXPECT_STREQ(core.Records()[0].packageName, "P-1");
    EXPECT_STREQ(core.Records()[2].packageName, "P-3");
    EXPECT_STREQ(core.Records()[2].packType, "Emboss");  // loaded after the package without block
    if (GetParam() == Mode::JobImage) {
        EXPECT_EQ(r.findings, (std::vector<Finding>{{0x2133, {"P-2", "P-2"}}}));
        EXPECT_STREQ(core.Records()[1].packType, "");
    }
}

// --- Tray feeders -----------------------------------------------------------------------------

TEST_P(PackageChecks, TrayFeederSizesByAdapter) {
    struct Case {
        Package package;
        int direction;
        const char* adapter;  // AdapterKA
        std::vector<Finding> findings;
    };
    const std::vector<std::string> none = {"None", "110.00", "136.15", "110.00", "322.85"};
    const auto sizeNone = [&](const std::string& name) {
        std::vector<std::string> t = {"1", name, "KA"};
        t.insert(t.end(), none.begin(), none.end());
        return Finding{0x5A2F, t};
    };
    const Case cases[] = {
        {Tray("T-1"), 0, "0", {}},
        {Tray("T-1", 136.16), 0, "0", {sizeNone("T-1")}},
        // The size first, the thickness after it.
        {With(Tray("T-1", 136.16), "PPCTRTHN", "13.5"), 0, "0",
         {sizeNone("T-1"), {0x5A30, {"1", "T-1", "KA", "None", "0.00", "13.00"}}}},
        // At 90 degrees the width is the first dimension.
        {Tray("T-1"), 1, "0", {sizeNone("T-1")}},
        {Tray("T-1", 322.85, 136.15), 1, "0", {}},
        {With(Tray("T-1", 101.0, 101.0), "PPCTRTHN", "8.0"), 0, "3", {}},
        {With(Tray("T-1", 110.0, 110.0), "PPCTRTHN", "8.0"), 0, "3",
         {{0x5A2E, {"1", "T-1", "KA", "4inch(Standard)", "100.00", "103.00"}}}},
        {Tray("T-1", 101.0, 101.0), 0, "4", {}},
        {With(Tray("T-1", 101.0, 101.0), "PPCTRTHN", "5.6"), 0, "4",
         {{0x5A30, {"1", "T-1", "KA", "4inch(Custom)", "3.50", "5.50"}}}},
        {package::Tape("T-1"), 0, "0", {{0x5A2D, {"1", "T-1", "KA", "Emboss"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.findings));
        const auto r = Run({c.package}, {{kKA1, 0, "T-1", c.direction}},
                           {1, 8, kTrayFeederStage, std::string("item \"AdapterKA\" \"") + c.adapter + "\""});
        EXPECT_EQ(r.answer, 1);
        EXPECT_EQ(r.findings, c.findings);
    }
    // The message names the slot, the feeder and the sizes of both directions.
    const auto r =
        Run({Tray("T-1", 136.16)}, {{kKA1, 0, "T-1"}}, {1, 8, kTrayFeederStage, "item \"AdapterKA\" \"0\""});
    EXPECT_EQ(r.lines, (std::vector<std::string>{
                           "E Error : 80005A2F", "L Package Data", "L     Slot  No : 1", "L     Part Package Name(T-1)",
                           "L         Package Information", "L             Tray Feeder : KA",
                           "L             Adapter : None",
                           "L             The size that cannot be installed by this adaptor kind tray is installed.",
                           "L             The size of the tray that can be installed is as follows.",
                           "L                 Direction 0,180", "L                     Length 110.00 to 136.15 mm",
                           "L                     Width 110.00 to 322.85 mm", "L                 Direction 90,270",
                           "L                     Length 110.00 to 322.85 mm",
                           "L                     Width 110.00 to 136.15 mm"}));
}

TEST_P(PackageChecks, TrayQuantitiesAsTheStripTapeAdapterUsesThem) {
    Package strip = With(With(Tray("S-1", 100.0, 100.0), "PPCTRCPY", "4.0"), "PPCTRCX", "7");
    std::int16_t columns = 0, rows = 0;
    const auto read = [&](CUnitCorePartPackage& core, ERROR_INFO* st) {
        return core.GetProgTrayColumnQty(0, &columns, st) && core.GetProgTrayRowQty(0, &rows, st) ? 1 : 0;
    };
    auto r = Run({strip}, {{kKA1, 0, "S-1"}}, {1, 8, kTrayFeederStage, "item \"AdapterKA\" \"5\""}, read);
    EXPECT_EQ(r.answer, 1);
    EXPECT_EQ(columns, 1);
    EXPECT_EQ(rows, 22);  // (100.0 - 10.0) / 4.0
    // On another adapter, or on a tray unit, the record's quantities.
    r = Run({strip}, {{kKA1, 0, "S-1"}}, {1, 8, kTrayFeederStage, "item \"AdapterKA\" \"3\""}, read);
    EXPECT_EQ(columns, 7);
    EXPECT_EQ(rows, 5);
}

TEST_P(PackageChecks, ColumnAndRowQuantities) {
    struct Case {
        Package package;
        const char* adapter;
        std::vector<Finding> findings;
    };
    const auto check = [](CUnitCorePartPackage& core, ERROR_INFO* st) { return core.CheckTrayColumnRowQty(st); };
    // On a tray unit the record's quantities are used, on a strip-tape adapter those it takes.
    const Case cases[] = {
        {Tray("Q-1"), nullptr, {}},
        {With(With(Tray("Q-1", 100.0), "PPCTRCPX", "8.0"), "PPCTRCX", "12"), nullptr, {}},
        {With(With(Tray("Q-1", 100.0), "PPCTRCPX", "8.0"), "PPCTRCX", "13"), nullptr,
         {{0x5A22, {"Q-1", "100.00mm", " 8.00mm", "13"}}}},
        {With(With(With(Tray("Q-1", 100.0, 100.0), "PPCTRCPX", "8.0"), "PPCTRCPY", "10.0"), "PPCTRCY", "10"), nullptr,
         {}},
        {With(With(With(Tray("Q-1", 100.0, 100.0), "PPCTRCPX", "8.0"), "PPCTRCPY", "10.0"), "PPCTRCY", "11"), nullptr,
         {{0x5A23, {"Q-1", "100.00mm", "10.00mm", "11"}}}},
        {With(Tray("Q-1"), "PPCTRCX", "0"), nullptr, {{0x5A24, {"Q-1", "0", "5"}}}},
        // A strip tape of 330 rows is used as 201: more than the machine counts.
        {With(With(With(Tray("Q-1", 100.0, 330.0), "PPCTRCPX", "8.0"), "PPCTRCPY", "1.0"), "PPCTRFPY", "0.0"), "5",
         {{0x5A23, {"Q-1", "330.00mm", " 1.00mm", "201\x88\xC8\x8F\xE3"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.findings));
        const auto r = c.adapter == nullptr
                           ? Run({c.package}, {{kUnit1, 1, "Q-1"}}, {1, 8, 1, ""}, check)
                           : Run({c.package}, {{kKA1, 0, "Q-1"}},
                                 {1, 8, kTrayFeederStage, std::string("item \"AdapterKA\" \"") + c.adapter + "\""},
                                 check);
        EXPECT_EQ(r.answer, 1);
        EXPECT_EQ(r.findings, c.findings);
    }
}

// --- Tray units -------------------------------------------------------------------------------

TEST_P(PackageChecks, TrayUnits) {
    struct Case {
        Package package;
        std::vector<Feeder> feeders;
        package::Module module;
        const char* offsetZ;
        std::vector<Finding> findings;
    };
    const auto check = [](CUnitCorePartPackage& core, ERROR_INFO* st) { return core.CheckTraySizeForTrayUnit(st); };
    const package::Module plain{1, 8, 1, ""}, kz{2, 8, kTukz, ""};
    const Feeder w{11201, 2, "U-1"};  // a slot of the W unit at unit position 2
    const Case cases[] = {
        // JEDEC trays (first dimension 135.0 to 137.0) and the others on a W unit.
        {Tray("U-1", 136.0, 323.0), {w}, plain, "0.0", {}},
        {Tray("U-1", 136.0, 323.01), {w}, plain, "0.0", {{0x5A25, {"U-1", "0.00", "Tray Width(Y)", "323.01"}}}},
        {With(Tray("U-1", 136.0, 200.0), "PPCTRTHN", "13.01"), {w}, plain, "0.0", {{0x5A26, {"U-1", "13.01"}}}},
        {Tray("U-1", 60.0, 204.01), {w}, plain, "0.0", {{0x5A28, {"U-1", "0.00", "Tray Width(Y)", "204.01"}}}},
        {With(Tray("U-1", 60.0, 60.0), "PPCTRTHN", "10.01"), {w}, plain, "0.0", {{0x5A29, {"U-1", "10.01"}}}},
        {Tray("U-1", 120.0, 200.0), {w}, plain, "0.0", {{0x5A2A, {"U-1", "0.00", "120.00", "200.00"}}}},
        {With(Tray("U-1", 60.0, 60.0), "PPCTRTHN", "1.0"), {w}, plain, "-1.01", {{0x5A27, {"U-1", "1.00", "-1.01"}}}},
        {With(Tray("U-1", 60.0, 60.0), "PPCTRTHN", "1.0"), {w}, plain, "-1.0", {}},
        // At 90 degrees the width is the first dimension and the length is tested.
        {Tray("U-1", 323.01, 136.0), {{11201, 2, "U-1", 1}}, plain, "0.0",
         {{0x5A25, {"U-1", "90.00", "Tray Length(X)", "323.01"}}}},
        // The JEDEC unit positions 15 and 16 take 13.000 mm in thousandths.
        {With(Tray("U-1"), "PPCTRTHN", "13.0"), {{11901, 15, "U-1"}}, plain, "0.0", {}},
        {With(Tray("U-1"), "PPCTRTHN", "13.001"), {{11901, 15, "U-1"}}, plain, "0.0", {{0x5A26, {"U-1", "13.00"}}}},
        {package::Tape("U-1"), {{11901, 15, "U-1"}}, plain, "0.0", {{0x5A39, {"U-1", "Emboss"}}}},
        {package::Tape("U-1"), {w}, plain, "0.0", {}},
        // A KZ slot whose twin sub-slot holds a tray as well takes 138.0 mm, alone 276.0.
        {Tray("U-1", 139.0, 200.0), {{kUnit1, 1, "U-1"}, {11102, 1, "U-1"}}, kz, "0.0",
         {{0x5A33, {"1-1", "U-1", "0.00", "139.00", "200.00"}}}},
        {Tray("U-1", 200.0, 139.0), {{kUnit1, 1, "U-1", 1}, {11102, 1, "U-1", 1}}, kz, "0.0",
         {{0x5A33, {"1-1", "U-1", "90.00", "200.00", "139.00"}}}},
        {Tray("U-1", 139.0, 200.0), {{kUnit1, 1, "U-1"}}, kz, "0.0", {}},
        // The thickness the head reaches: 32.0 mm for a ZOM head, 13.5 on a TUKZE stage.
        {With(Tray("U-1", 100.0, 200.0), "PPCTRTHN", "32.5"), {{kUnit1, 1, "U-1"}}, kz, "0.0",
         {{0x5A31, {"U-1", "32.50", "32.00"}}}},
        {With(Tray("U-1", 100.0, 200.0), "PPCTRTHN", "13.6"), {{kUnit1, 1, "U-1"}}, {2, 8, 7, ""}, "0.0",
         {{0x5A31, {"U-1", "13.60", "13.50"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.findings));
        package::Module module = c.module;
        module.offsetZ = c.offsetZ;
        const auto r = Run({c.package}, c.feeders, module, check);
        EXPECT_EQ(r.answer, 1);
        EXPECT_EQ(r.findings, c.findings);
    }
}

// --- Tray remover -----------------------------------------------------------------------------

TEST_P(PackageChecks, DumpTraysAgainstTheTrayRemover) {
    const auto size = [](CUnitCorePartPackage& core, ERROR_INFO* st) { return core.CheckDumpTraySize(st); };
    auto r = Run({Tray("D-1", 80.0, 350.0)}, {{kUnit1, 1, "D-1"}}, {1, 8, 1, ""}, size);
    EXPECT_EQ(r.findings, std::vector<Finding>{});
    r = Run({Tray("D-1", 79.9, 100.0)}, {{kUnit1, 1, "D-1"}}, {1, 8, 1, ""}, size);
    EXPECT_EQ(r.findings, (std::vector<Finding>{{0x5A2C, {"D-1", "79.90mm", "100.00mm", "80.00mm", "80.00mm"}}}));
    r = Run({With(Tray("D-1", 79.9, 100.0), "PPCMNTT", "4")}, {{kUnit1, 1, "D-1"}}, {1, 8, 1, ""}, size);
    EXPECT_EQ(r.findings, std::vector<Finding>{});  // no dump

    // The default dump pickup position is written into a record whose two positions are 0.
    const auto position = [](CUnitCorePartPackage& core, ERROR_INFO* st) { return core.CheckTrayDumpPickupPosXY(st); };
    const Package dump = With(With(Tray("D-1", 200.0, 200.0), "PPCTRTPX", "0"), "PPCTRTPY", "0");
    r = Run({dump}, {{kUnit1, 1, "D-1"}}, {1, 8, 1, ""}, position);
    EXPECT_EQ(r.findings, std::vector<Finding>{});
    EXPECT_DOUBLE_EQ(package::Core().Records()[0].dumpPickupX, -100.0);
    EXPECT_DOUBLE_EQ(package::Core().Records()[0].dumpPickupY, 100.0);
    // Outside the remover's movement: the ranges of both sub-slots are shown.
    r = Run({With(With(dump, "PPCTRTPX", "-20"), "PPCTRTPY", "100")}, {{kUnit1, 1, "D-1"}}, {1, 8, 1, ""}, position);
    EXPECT_EQ(r.findings, (std::vector<Finding>{{0x5A2B,
                                                 {"D-1", "PN-D-1", "-20.00mm", "100.00mm", "0", "-160.00mm",
                                                  "-40.00mm", "70.00mm", "130.00mm", "-160.00mm", "-40.00mm",
                                                  "70.00mm", "130.00mm"}}}));
    // At 90 degrees on sub-slot 2 the Y range starts 40 mm in.
    r = Run({With(With(dump, "PPCTRTPX", "-100"), "PPCTRTPY", "30")}, {{11102, 1, "D-1", 1}}, {1, 8, 1, ""},
            position);
    ASSERT_EQ(r.findings.size(), 1u);
    EXPECT_EQ(r.findings[0].texts[4], "90");
}

// --- Marks on a tray --------------------------------------------------------------------------

TEST_P(PackageChecks, MarksOnATrayAgainstHeadStageAndTray) {
    struct Case {
        std::string marks;
        int direction;
        package::Module module;
        std::vector<Finding> findings;
    };
    const std::string heading = "No,Name,X,Y\r";
    const package::Module kz{2, 8, kTukz, ""};
    const Case cases[] = {
        {heading + "1,FM,-10.0,100.0\r2,fm,-100.0,200.0", 0, kz, {}},  // names differ in case only
        {heading + "1,FM,-10.0,100.0\r2,GM,-100.0,200.0", 0, kz, {{0x5A45, {"M-1"}}}},
        {heading + "1,FM,-10.0,20.0\r2,FM,-100.0,200.0", 0, kz, {{0x5A43, {"M-1", "-10.000", "20.000"}}}},
        {heading + "1,FM,-10.0,20.0\r2,FM,-100.0,200.0", 2, kz, {}},
        {heading + "1,FM,-10.0,100.0\r2,FM,-100.0,200.0", 0, {2, 5, kTukz, ""}, {{0x5A5B, {"M-1", "ZEJ"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marks);
        const int direction = c.direction;
        const auto check = [direction](CUnitCorePartPackage& core, ERROR_INFO* st) {
            return core.CheckTrayMarkPosition(0, static_cast<std::int16_t>(direction), st);
        };
        const auto r = Run({With(Tray("M-1"), "MarkOnTray", c.marks)}, {{kUnit1, 1, "M-1"}}, c.module, check);
        EXPECT_EQ(r.answer, 1);
        EXPECT_EQ(r.findings, c.findings);
    }
    // The message names the package and the mark's position.
    const auto r = Run({With(Tray("M-1"), "MarkOnTray", heading + "1,FM,-10.0,20.0\r2,FM,-100.0,200.0")},
                       {{kUnit1, 1, "M-1"}}, kz,
                       [](CUnitCorePartPackage& core, ERROR_INFO* st) { return core.CheckTrayMarkPosition(0, 0, st); });
    EXPECT_EQ(r.lines, (std::vector<std::string>{"E Error : 80005A43", "L Package Data", "L     Part Package Name(M-1)",
                                                 "L         Package Information",
                                                 "L             Mark coordinates X : -10.000",
                                                 "L             Mark coordinates Y : 20.000",
                                                 "L             [Mark on Package]coordinate is outside the permitted "
                                                 "range."}));
    // A package index outside the records is refused.
    ERROR_INFO st{0, 0};
    EXPECT_EQ(package::Core().CheckTrayMarkPosition(5, 0, &st), 0);
    EXPECT_EQ(st.ErrCode, CUnitCorePartPackage::kIndexRange);
}

// The mark unit counts the first mark-on-tray name of each tray feeder's package against its limit
// of ten distinct names, and keeps none of them.
TEST_P(PackageChecks, TenMarkOnTrayNamesAtMost) {
    const package::Module kz{2, 8, kTukz, ""};
    for (const int trays : {10, 11}) {
        SCOPED_TRACE(trays);
        std::vector<Package> packages;
        std::vector<Feeder> feeders;
        for (int i = 1; i <= trays; ++i) {
            const std::string n = std::to_string(i);
            packages.push_back(With(Tray("M-" + n), "MarkOnTray",
                                    "No,Name,X,Y\r1,TM" + n + ",-10.0,100.0\r2,TM" + n + ",-100.0,200.0"));
            feeders.push_back({kUnit1 + i - 1, 1, "M-" + n});
        }
        // A feeder of a package already counted adds no name.
        feeders.push_back({kUnit1 + trays, 1, "M-1"});
        const auto r = Run(packages, feeders, kz, [](CUnitCorePartPackage&, ERROR_INFO* st) {
            CUnitCoreMarkSeq* marks = CUnitCoreMarkSeq::GetInstance(0);
            marks->ClearInsideData();
            return marks->AllocFMarkMono(st);
        });
        EXPECT_EQ(r.answer, 1);
        const auto over = std::count_if(r.findings.begin(), r.findings.end(),
                                        [](const Finding& f) { return f.code == 0x5E62; });
        EXPECT_EQ(over, trays > 10 ? 1 : 0);
        char name[32];
        EXPECT_EQ(CUnitCoreMarkSeq::GetInstance(0)->GetDiffMarkOnTrayName(0, name), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(BothModes, PackageChecks, ::testing::Values(Mode::HostReader, Mode::JobImage));

}  // namespace
