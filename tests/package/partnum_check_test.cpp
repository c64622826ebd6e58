// The part-number checks of the data check over a module with feeders, as the download loads
// them: dump positions against the packaging, the separated reject box, stacked and thick trays,
// the LCR check against the module's LCR unit, soft pick-up and placing with the pressure
// settings, and the pickup offsets against the vision part size.
#include "PackageHarness.h"

#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "Settings/CUnitSpecialInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using moduledata::Finding;
using moduledata::Mode;
using package::Feeder;
using package::Package;
using package::With;

constexpr std::int32_t kSlot1 = 11001;     // tape slot 1, stage 1
constexpr std::int32_t kTrayUnit = 11101;  // tray-unit position 101, stage 1
constexpr int kRejectBoxStage = 2;        // a stage that keeps the separated reject box
constexpr int kRevision5 = 601;           // module type 1 on revision 5

// The checks below ignore the package object they are handed and go through this one instance, so
// the part sizes set and the records read in a test belong to the same object the load filled.
CUnitCorePartNum& Parts() { return *CUnitCorePartNum::GetInstance(0); }

// The tray type matters to the dump position check: with dump position 3 on the tray unit, types 0
// and 2 are reported and type 4 passes. Tests about height, thickness or packaging leave it at 0.
Package Tray(const std::string& name, const char* trayType = "0") {
    return With(package::MatrixTray(name), "PPCMNTT", trayType);
}

// The parameter is the way the job is read. Run loads a module and runs one check within the load;
// One narrows that to a single package on a single feeder and keeps the findings.
class PartNumChecks : public ::testing::TestWithParam<Mode> {
protected:
    moduledata::LoadResult Run(const std::vector<Package>& packages, const std::vector<Feeder>& feeders,
                               const package::Module& module, const package::Checks& checks) {
        return package::LoadModule(GetParam(), package::ModuleJob(packages, feeders, module), checks);
    }
    // The findings of one check over one part number of the package on feeder `feeder`.
    std::vector<Finding> One(const Package& p, const package::Module& module, const package::Checks& checks,
                             std::int32_t feeder = kSlot1, std::int32_t unit = 0) {
        const auto r = Run({p}, {{feeder, unit, p.name}}, module, checks);
        // A finding does not make the load fail: the answer is 1 in the reported cases as well. An
        // answer of 0 here means that a check or a preparing step broke off.
        EXPECT_EQ(r.answer, 1);
        return r.findings;
    }
};

// These adapters give the parameterless checks the signature that the load expects. They pass on
// the error block, so a check's own failure code is not lost.
int DumpPosition(CUnitCorePartPackage&, ERROR_INFO* st) { return Parts().IsOKPartDumpPosition(st); }
int RejectBox(CUnitCorePartPackage&, ERROR_INFO* st) { return Parts().CheckSeparatedRejectBox(st); }
int StackHeight(CUnitCorePartPackage&, ERROR_INFO* st) { return Parts().IsOkTrayStackPartHeight(st); }
// The run reads the site switches at its start: the one set here holds within it.
template <const char* Line>
int StackHeightWith(CUnitCorePartPackage&, ERROR_INFO* st) {
    // The switch has to be applied inside the check, before the height test reads it. Setting it
    // before the load would be undone when the run reads the site switches.
    CUnitSpecialSpecInfo::GetInstance()->ApplyLine(Line, 1);
    return Parts().IsOkTrayStackPartHeight(st);
}
// The switch lines are named arrays because a pointer template argument needs an object with
// static storage; a string literal cannot be used there.
constexpr char kSpec9On[] = "SpecialSpec9=1";
constexpr char kSpec10Off[] = "SpecialSpec10=0";
int TrayThickness(CUnitCorePartPackage&, ERROR_INFO* st) { return Parts().CheckKZTrayThicknessByUnder1inch(st); }

package::Module ShapeWith(const package::Items& items, const std::string& moduleItems = "",
                          const std::string& partItems = "", int moduleType = 1, int stage1 = 1) {
    package::Module m;
    // Module, part-number and shape items are kept apart because they end up in different places
    // of the job. The reject box test fills all three: the box on the module, the separation on
    // the part number, the dump position on the shape.
    m.type = moduleType;
    m.stage1 = stage1;
    m.items = moduleItems;
    m.partItems = partItems;
    m.shapeItems = items;
    return m;
}

// --- Dump position ----------------------------------------------------------------------------

TEST_P(PartNumChecks, PickupTrayDumpNeedsATrayTheRemoverNeedNotTake) {
    struct Case {
        const char* name;
        Package package;
        std::int32_t feeder, unit;
        const char* dump;
        std::vector<Finding> findings;
    };
    // Dump position 3 is the pickup tray and 0 the conveyor, as the texts of finding 0x581D
    // further down show. Tape at 3 gives 0x580E, a matrix or cavity tray on the tray unit gives
    // 0x580F. Tray type 2 is reported on the tray unit but passes on feeder 11901, so the feeder
    // counts as well as the package.
    const Case cases[] = {
        {"tape", package::Tape("P-1"), kSlot1, 0, "3", {{0x580E, {"PN-P-1", "R0603", "3", "P-1", "Emboss"}}}},
        {"tape to the conveyor", package::Tape("P-1"), kSlot1, 0, "0", {}},
        // "No Matrix-Dump" is kept as "Matrix-Dump".
        {"no matrix dump", Tray("P-1", "2"), kTrayUnit, 1, "3", {{0x580F, {"PN-P-1", "R0603", "P-1", "Matrix-Dump"}}}},
        {"cavity dump", package::CavityTray("P-1"), kTrayUnit, 1, "3",
         {{0x580F, {"PN-P-1", "R0603", "P-1", "Ref Cavity Info-Dump"}}}},
        {"matrix dump", Tray("P-1", "0"), kTrayUnit, 1, "3", {{0x580F, {"PN-P-1", "R0603", "P-1", "Matrix-Dump"}}}},
        {"tray type 4", Tray("P-1", "4"), kTrayUnit, 1, "3", {}},
        {"on the stacked tray feeder", Tray("P-1", "2"), 11901, 15, "3", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(One(c.package, ShapeWith({{"PTPCRRPT", c.dump}}), DumpPosition, c.feeder, c.unit), c.findings);
    }
}

TEST_P(PartNumChecks, EveryPartNumberIsCheckedForItsDumpPosition) {
    // The part on the stacked tray feeder passes and the check goes on with the next one.
    const auto r = Run({Tray("P-1", "2"), package::Tape("P-2")}, {{11901, 15, "P-1"}, {kSlot1, 0, "P-2"}},
                       ShapeWith({{"PTPCRRPT", "3"}}), DumpPosition);
    EXPECT_EQ(r.answer, 1);
    // P-1 alone would give an empty list. The finding for P-2 proves that a passing part number
    // does not end the loop early.
    EXPECT_EQ(r.findings, (std::vector<Finding>{{0x580E, {"PN-P-2", "R0603", "3", "P-2", "Emboss"}}}));
    // The host line shows the code with the top bit set, 0x580E as 8000580E. Warnings carry the
    // same bit, so the leading letter tells an error from a warning.
    EXPECT_EQ(r.lines, (std::vector<std::string>{"E Error : 8000580E", "L Part Number : (PN-P-2)",
                                                 "L     ShapeData : (R0603)", "L         DumpPosition : (3)",
                                                 "L     PackageData : (P-2)",
                                                 "L         Packaging Type : (Emboss)",
                                                 "L     Can't select this Dump Position for this Packaging Type."}));
}

// --- Separated reject box ---------------------------------------------------------------------

TEST_P(PartNumChecks, SeparatedRejectBox) {
    const std::string separate = "item \"SeparateAndReject\" \"1\"\n";
    // Builds the given number of distinct part numbers on neighbouring slots, all of them marked
    // for separation. With 4 parts the slots are 11001 to 11004, and slot 11005 repeats P-1.
    const auto run = [&](int parts, const char* box, const char* dump) {
        std::vector<Package> packages;
        std::vector<Feeder> feeders;
        for (int i = 1; i <= parts; ++i) {
            packages.push_back(package::Tape("P-" + std::to_string(i)));
            feeders.push_back({kSlot1 + i - 1, 0, "P-" + std::to_string(i)});
        }
        feeders.push_back({kSlot1 + parts, 0, "P-1"});  // the same part number twice counts once
        const auto r = Run(packages, feeders,
                           ShapeWith({{"PTPCRRPT", dump}}, std::string("item \"SeparatedRejectBox\" \"") + box + "\"",
                                     separate, 2, kRejectBoxStage),
                           RejectBox);
        EXPECT_EQ(r.answer, 1);
        return r.findings;
    };
    // Four part numbers on five feeders pass, which holds only if the repeated one is not counted
    // again. With five distinct ones the limit is passed, and the finding names that limit, 4.
    EXPECT_EQ(run(4, "1", "1"), std::vector<Finding>{});
    EXPECT_EQ(run(5, "1", "1"), (std::vector<Finding>{{0x581C, {"4"}}}));
    // The part asks for separation but the module has no box, so the finding sets the module's
    // None against the part's Yes.
    EXPECT_EQ(run(1, "0", "1"), (std::vector<Finding>{{0x581B, {"None", "PN-P-1", "Yes"}}}));
    // With the box present, the shape's dump position must suit it too. Position 1 passed above;
    // conveyor (0) and pickup tray (3) are both reported, with the position in words.
    EXPECT_EQ(run(1, "1", "0"), (std::vector<Finding>{{0x581D, {"PN-P-1", "Yes", "R0603", "Conveyor"}}}));
    EXPECT_EQ(run(1, "1", "3"), (std::vector<Finding>{{0x581D, {"PN-P-1", "Yes", "R0603", "Pickup Tray"}}}));
}

// --- Trays --------------------------------------------------------------------------------------

TEST_P(PartNumChecks, StackedTrayPartHeight) {
    struct Case {
        const char* height;
        const char* pin;
        std::vector<Finding> findings;
    };
    // Both rows stack 3 parts of height 1.00, so the limit for the second value lies between 0.25
    // and 0.26. The finding prints both lengths with two decimals, padded to five characters; the
    // leading blank is part of the expected text.
    const Case cases[] = {
        {"1.0", "0.25", {}},
        {"1.0", "0.26", {{0x582E, {"PN-T-1", "R0603", " 1.00", " 0.26", "T-1", "3"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pin);
        EXPECT_EQ(One(With(Tray("T-1"), "PartStackQuantity", "3"), ShapeWith({{"PTPMNH", c.height}, {"PTPSZAPL", c.pin}}),
                      StackHeight, kTrayUnit, 1),
                  c.findings);
    }
    // SpecialSpec9 (index 8) turns the check off; SpecialSpec10 (index 9, on by default) does not.
    const Finding over{0x582E, {"PN-T-1", "R0603", " 1.00", " 0.26", "T-1", "3"}};
    // Uses the values of the reported row above, so an empty result can come only from the switch.
    // The parameter is auto because the callers pass instances of a function template.
    const auto tooHigh = [&](auto check) {
        return One(With(Tray("T-1"), "PartStackQuantity", "3"), ShapeWith({{"PTPMNH", "1.0"}, {"PTPSZAPL", "0.26"}}),
                   check, kTrayUnit, 1);
    };
    EXPECT_EQ(tooHigh(StackHeightWith<kSpec9On>), std::vector<Finding>{});
    // The neighbouring switch is the control: were the index off by one, this call would lose the
    // finding and the call above would keep it.
    EXPECT_EQ(tooHigh(StackHeightWith<kSpec10Off>), std::vector<Finding>{over});
}

TEST_P(PartNumChecks, ThickTrayWithPartsUpToAnInch) {
    struct Case {
        const char* thickness;
        const char* height;
        std::vector<Finding> findings;
    };
    // The limits differ in kind. Thickness must be above 32.000, so 32.000 itself passes; height
    // counts up to and including 25.4, so 25.401 passes. The finding rounds to two decimals and
    // therefore shows 32.001 as 32.00.
    const Case cases[] = {
        {"32.001", "25.4", {{0x5816, {"PN-T-1", "R0603", "25.40", " 0.00", "T-1", "32.00"}}}},
        {"32.000", "25.4", {}},
        {"32.001", "25.401", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.thickness) + " " + c.height);
        EXPECT_EQ(One(With(Tray("T-1"), "PPCTRTHN", c.thickness), ShapeWith({{"PTPMNH", c.height}}), TrayThickness,
                      kTrayUnit, 1),
                  c.findings);
    }
}

// --- LCR check ----------------------------------------------------------------------------------

// A part number with the LCR check on: type, nominal value and unit, frequency and unit.
std::string Lcr(int type, const char* value, int unit, const char* frequency = "1", int frequencyUnit = 3,
                int electrode = 0) {
    // The units are powers of ten: -9 with type 1 reads as nF, -3 with type 2 as mohm, and 3 as a
    // frequency unit as kHz. Lcr(1, "100", -9) is thus a 100 nF capacitor measured at 1 kHz. The
    // value stays text so that it reaches the job exactly as written.
    return "item \"LCRCheck\" \"1\"\nitem \"LCRCheckType\" \"" + std::to_string(type) +
           "\"\nitem \"LCRCheckNominalValue\" \"" + value + "\"\nitem \"LCRCheckNominalValueUnit\" \"" +
           std::to_string(unit) + "\"\nitem \"LCRCheckFrequency\" \"" + frequency +
           "\"\nitem \"LCRCheckFrequencyUnit\" \"" + std::to_string(frequencyUnit) +
           "\"\nitem \"LCRCheckElectrodeType\" \"" + std::to_string(electrode) + "\"\n";
}

std::string LcrUnit(int unit) { return "item \"LCRUnit\" \"" + std::to_string(unit) + "\""; }

int LcrParts(CUnitCorePartPackage&, ERROR_INFO* st) { return Parts().CheckLCRParts(st); }

TEST_P(PartNumChecks, LcrMeasurementValueAndFrequency) {
    struct Case {
        const char* name;
        int lcrUnit;
        std::string part;
        std::vector<Finding> findings;
    };
    // Numbers in these ranges are padded to eight characters with four decimals, and the unit
    // prefix is chosen per value, so one range can run from nF to uF.
    const std::string unit1 = "  1.0000[nF] -   1.0000[uF]";
    // Unit 2 takes exactly 0 ohm or values from 50 mohm up, so 10 mohm falls into the gap, while
    // unit 1 starts at 1 ohm and refuses 0. For frequency, 200 kHz is still inside the range of
    // unit 1. The capacitor at 9999 MHz passes on unit 1, so its frequency is not tested there; on
    // unit 2, 11 MHz exceeds the 10 MHz limit.
    const Case cases[] = {
        {"100 nF", 1, Lcr(1, "100", -9), {}},
        {"100 uF", 1, Lcr(1, "100", -6),
         {{0x582F, {"1", "PN-P-1", "Capacitor(C)", "100.0000[uF]", unit1, ""}}}},
        {"0 ohm on unit 2", 2, Lcr(2, "0", 0), {}},
        {"0 ohm on unit 1", 1, Lcr(2, "0", 0),
         {{0x582F, {"1", "PN-P-1", "Resistor(R)", "  0.0000[ohm]", "  1.0000[ohm] -  10.0000[Mohm]", ""}}}},
        {"0.01 ohm on unit 2", 2, Lcr(2, "10", -3),
         {{0x582F, {"1", "PN-P-1", "Resistor(R)", " 10.0000[mohm]", "0[ohm],  50.0000[mohm] - 100.0000[Mohm]", "2"}}}},
        {"250 kHz on unit 1", 1, Lcr(0, "10", -6, "250", 3),
         {{0x5863, {"1", "PN-P-1", "", "250.0000[kHz]", " 40.0000[Hz] - 200.0000[kHz]"}}}},
        {"200 kHz on unit 1", 1, Lcr(0, "10", -6, "200", 3), {}},
        {"250 kHz on unit 2", 2, Lcr(0, "10", -6, "250", 3), {}},
        {"a capacitor's frequency on unit 1", 1, Lcr(1, "100", -9, "9999", 6), {}},
        {"a capacitor's frequency on unit 2", 2, Lcr(1, "100", -9, "11", 6),
         {{0x5863, {"1", "PN-P-1", "2", " 11.0000[MHz]", " 40.0000[Hz] -  10.0000[MHz]"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(One(package::Tape("P-1"), ShapeWith({}, LcrUnit(c.lcrUnit), c.part, kRevision5), LcrParts), c.findings);
    }
    // This run uses the default module type instead of kRevision5 and gets the same warning for
    // 100 uF, so the value check does not depend on that revision.
    const auto r = Run({package::Tape("P-1")}, {{kSlot1, 0, "P-1"}}, ShapeWith({}, LcrUnit(1), Lcr(1, "100", -6)),
                       LcrParts);
    // The slot number 1 comes from feeder 11001. The unit field is empty in the findings for unit
    // 1, and accordingly no line here names a unit.
    EXPECT_EQ(r.lines, (std::vector<std::string>{"W Warning : 8000582F", "L Part data", "L     Slot no.: 1",
                                                 "L     Part number name (PN-P-1)", "L         Property",
                                                 "L             LCR check parameter", "L                 Type: Capacitor(C)",
                                                 "L                 Nominal value: 100.0000[uF]",
                                                 "L                 The LCR measurement reference value is outside the setting range.",
                                                 "L                 Setting range:   1.0000[nF] -   1.0000[uF]"}));
}

TEST_P(PartNumChecks, LcrPartSize) {
    // Wraps a check so that the vision part size, in micrometres, is set just before it runs. The
    // inner lambda copies its captures because it outlives the parameters of the outer one. If
    // setting the size fails, the check is skipped and the answer of 0 fails the test in One.
    const auto size = [](std::int32_t x, std::int32_t y, const package::Checks& then) {
        return [=](CUnitCorePartPackage& core, ERROR_INFO* st) {
            return Parts().SetProgVAPartSize(0, x, y, 0, st) && then(core, st) ? 1 : 0;
        };
    };
    const package::Checks check = [](CUnitCorePartPackage&, ERROR_INFO* st) { return Parts().CheckLCRPartsSize(st); };
    // The ranges in the finding come in the order longer side, shorter side, height, while the
    // measured sizes come as X, Y, height. With Y longer, the first range therefore belongs to the
    // second size.
    const std::string row0 = "  0.450[mm] -   6.300[mm]", row1Short = "  0.375[mm] -   6.000[mm]";
    struct Case {
        const char* name;
        int lcrUnit, electrode;
        std::int32_t x, y;
        const char* height;
        std::vector<Finding> findings;
    };
    // Without an LCR unit a side may be up to 6.000 mm inclusive, and 6001 micrometres gives
    // 0x582D, which carries no range. With a unit the table rows apply: 300 by 1000 fails since
    // 0.300 is below 0.375, though the same part turned round passes. In the last row the sides
    // fit and the height of 3.001 alone exceeds 3.000.
    const Case cases[] = {
        {"no unit, 6.000", 0, 0, 6000, 6000, "0.45", {}},
        {"no unit, 6.001", 0, 0, 6001, 500, "0.45", {{0x582D, {"PN-P-1", "R0603", "  6.001", "  0.500"}}}},
        // X longer: row 0, whose shorter side starts at 0.240.
        {"X longer", 1, 0, 1000, 300, "0.45", {}},
        // Y longer with electrode type 0: row 1, whose shorter side starts at 0.375.
        {"Y longer", 1, 0, 300, 1000, "0.45",
         {{0x5822, {"PN-P-1", "R0603", "  0.300", "  1.000", "  0.450", "  0.750[mm] -   6.000[mm]", row1Short,
                    "  0.200[mm] -   3.000[mm]"}}}},
        {"too high", 1, 0, 1000, 500, "3.001",
         {{0x5822, {"PN-P-1", "R0603", "  1.000", "  0.500", "  3.001", row0, "  0.240[mm] -   6.000[mm]",
                    "  0.200[mm] -   3.000[mm]"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(One(package::Tape("P-1"),
                      ShapeWith({{"PTPMNH", c.height}}, LcrUnit(c.lcrUnit), Lcr(0, "10", -6, "1", 3, c.electrode)),
                      size(c.x, c.y, check)),
                  c.findings);
    }
}

TEST_P(PartNumChecks, LcrPackagingType) {
    const package::Checks check = [](CUnitCorePartPackage&, ERROR_INFO* st) { return Parts().CheckLCRPartsPackType(st); };
    EXPECT_EQ(One(package::Tape("P-1"), ShapeWith({}, LcrUnit(1), Lcr(0, "10", -6)), check), std::vector<Finding>{});
    // The same part number passes from tape, so the tray packaging is what brings the finding. It
    // names the packaging and the package, not the part number.
    EXPECT_EQ(One(Tray("P-1"), ShapeWith({}, LcrUnit(1), Lcr(0, "10", -6)), check, kTrayUnit, 1),
              (std::vector<Finding>{{0x5A41, {"Tray", "P-1"}}}));
}

// --- Soft pick-up and placing, pickup offsets -------------------------------------------------------

TEST_P(PartNumChecks, SoftModesWithPressureSettings) {
    // The second check runs only if the first returns nonzero. A reported conflict still counts as
    // such, so the expected answer of 1 holds for the rows with findings.
    const package::Checks check = [](CUnitCorePartPackage&, ERROR_INFO* st) {
        return Parts().CheckSoftPickWithPresSensor(0, st) && Parts().CheckSoftPlaceWithPlacePressure(0, st) ? 1 : 0;
    };
    struct Case {
        package::Items shape;
        std::vector<Finding> findings;
    };
    // A conflict needs both settings: PENCROP 1 or soft pick mode 2 alone passes, together they
    // give 0xB014. Placing works likewise, with PENCRPLF 10 against mode 3 reported and 0
    // accepted. The findings name the shape and the soft mode, not the part number.
    const Case cases[] = {
        {{{"PENCROP", "1"}, {"SoftPickMode", "0"}}, {}},
        {{{"PENCROP", "0"}, {"SoftPickMode", "2"}}, {}},
        {{{"PENCROP", "1"}, {"SoftPickMode", "2"}}, {{0xB014, {"R0603", "2"}}}},
        {{{"PENCRPLF", "10"}, {"SoftPlaceMode", "3"}}, {{0xB017, {"R0603", "3"}}}},
        {{{"PENCRPLF", "0"}, {"SoftPlaceMode", "3"}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.findings));
        EXPECT_EQ(One(package::Tape("P-1"), ShapeWith(c.shape), check), c.findings);
    }
}

TEST_P(PartNumChecks, PickupOffsetWithinHalfThePartSize) {
    const package::Checks check = [](CUnitCorePartPackage&, ERROR_INFO* st) {
        // The size of 1.500 by 1.000 mm has to be set first, because the offsets are compared with
        // half of it: 0.75 in X and 0.50 in Y.
        return Parts().SetProgVAPartSize(0, 1500, 1000, 0, st) && Parts().CheckVAPartSizeWithShape(0, st) ? 1 : 0;
    };
    // Both offsets sit exactly on their limits, one positive and one negative, so the range
    // includes its ends on either side.
    EXPECT_EQ(One(package::Tape("P-1"), ShapeWith({{"PTPCRPUX", "0.75"}, {"PTPCRPUY", "-0.5"}}), check),
              std::vector<Finding>{});
    EXPECT_EQ(One(package::Tape("P-1"), ShapeWith({{"PTPCRPUX", "0.8"}}), check),
              (std::vector<Finding>{{0x583E, {"PN-P-1", "R0603", "X", "1.50", "0.80", "-0.75", "0.75"}}}));
    // Only Y is out of range here, by 0.01 mm, and the texts speak of Y alone; the X offset adds
    // no lines.
    const auto r = Run({package::Tape("P-1")}, {{kSlot1, 0, "P-1"}}, ShapeWith({{"PTPCRPUY", "-0.51"}}), check);
    EXPECT_EQ(r.lines, (std::vector<std::string>{"E Error : 8000583E", "L Part data", "L     Part number name (PN-P-1)",
                                                 "L Shape data", "L     Part shape name (R0603)",
                                                 "L     Part size Y: 1.00", "L     Offset Y: -0.51",
                                                 "L     The pickup offset is outside the permissible range. The value for pickup offset must be half of the part size or less.",
                                                 "L     Permissible range: From -0.50 mm to 0.50 mm"}));
}

// --- The item rows of PARTNO.INFORMATION and PARTNO.TVR ---------------------------------------

// A value out of range is reported with the part number: the information values with the text as
// given (the range-checked ones stored all the same), the top-view values with "Part Number :",
// the value in its own words and its permissible range.
TEST_P(PartNumChecks, ValueItemsOutOfRangeAreReportedWithThePartNumber) {
    // The check does nothing, so the findings below come from reading the item rows during the
    // load.
    const package::Checks none = [](CUnitCorePartPackage&, ERROR_INFO*) { return 1; };
    // The text closes the block it is inserted into and opens the TVR block itself. That one is
    // left open at the end, because the surrounding job text closes it. Adding a closing brace
    // here would unbalance the job.
    const std::string items = "item \"LCRCheckTolerance\" \"50.5\"\nitem \"UseTVRStand\" \"70000\"\n"
                              "item \"TapeGuideStyle\" \"5\"\nitem \"PartComment\" \"" + std::string(41, 'c') +
                              "\"\n}\nBLOCK 1 \"TVR\" {\nitem \"PnTvrDatatoUse\" \"2\"\n"
                              "item \"PnTvrRecogPosX\" \"-90.0005\"\nitem \"PnTvrShutterSpeed\" \"1000.25\"\n"
                              "item \"ChkVisionErrorRecoveryTimes\" \"4294967396\"\nitem \"PnTvrRecogPosY\" \"12.3456\"\n";
    const auto r = Run({package::Tape("P-1")}, {{kSlot1, 0, "P-1"}}, ShapeWith({}, "", items), none);
    const std::string pn = "PN-P-1", label = "Part Number : PN-P-1";
    // The information findings do not follow the order of the rows: the comment, written fourth,
    // is reported first. The position -90.0005 is shown rounded as -90.001. The recovery count
    // 4294967396 is 2^32 + 100 and is held at 2147483647 instead of wrapping round to 100.
    // Position Y is in range and gives no finding.
    EXPECT_EQ(r.findings,
              (std::vector<Finding>{
                  {0x580D, {pn, std::string(41, 'c')}},
                  {0x5827, {pn, "50.5"}},
                  {0x582A, {pn, "5"}},
                  {0x582B, {pn, "70000"}},
                  {0x584D, {label, "Data to Use : 2", "Permissible range : <(Shape data:0),(Part data:1)>"}},
                  {0x5843, {label, "Recognition Position X : -90.001", "Permissible range : -90.000 to 90.000 mm"}},
                  {0x5845, {label, "Shutter Speed : 1000.250", "Permissible range : 0.000 to 1000.000"}},
                  {0x585C, {label, "Vision error recovery times : 2147483647", "Permissible range : 0 to 99"}},
              }));
    EXPECT_EQ(std::vector<std::string>(r.lines.end() - 5, r.lines.end()),
              (std::vector<std::string>{"E Error : 8000585C", "L Part Number : PN-P-1",
                                        "L     Top View Recognition-Check Direction",
                                        "L         Vision error recovery times : 2147483647",
                                        "L         Permissible range : 0 to 99"}));
    // The reported information values stay stored (70000 cut to the 8-bit field), the refused
    // top-view ones not; a length is kept in micrometres.
    const PartNumRecord& p = Parts().Records()[0];
    EXPECT_EQ(p.lcrTolerance, 50.5);
    // 70000 is 273 * 256 + 112, so the field holds 112 although the finding shows the full number.
    EXPECT_EQ(p.useTvrStand, 70000 % 256);
    // Unlike the tolerance and the stand value, the reported style 5 is not kept, and the field
    // stays 0.
    EXPECT_EQ(p.tapeGuideStyle, 0);
    EXPECT_EQ(p.tvrRecogPosX, 0);
    // 12.3456 mm is 12345.6 micrometres, which is rounded to the nearest and not cut off.
    EXPECT_EQ(p.tvrRecogPosY, 12346);
}

// Both modes share one set of expected values, so a job read differently in one of them fails
// here.
INSTANTIATE_TEST_SUITE_P(Modes, PartNumChecks, ::testing::Values(Mode::HostReader, Mode::JobImage));

}  // namespace
