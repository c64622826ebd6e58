// Loading the module data of machine-configuration jobs: findings of missing sections and items,
// out-of-range values with and without "IgnoreRangeCheck", the setters with steps of their own,
// the two-head tables of the second machine type, the needles, and the same lines in both modes.
#include "ModuleDataHarness.h"
#include "RoadJobs.h"

#include "ModuleClasses/Unit/ProdProg/Common/DisplayName.h"
#include "Settings/CUnitControlDataCheck.h"
#include "child.h"
#include "test_root.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace {

using moduledata::Core;
using moduledata::Finding;
using moduledata::Fixture;
using moduledata::Load;
using moduledata::Mode;

// Adapts a formatter that writes into a caller's buffer. The returned std::string copies the
// characters up to the terminator, so nothing refers to buf once the function ends.
std::string Name(void (*format)(std::uint16_t, char*, std::size_t), std::uint16_t code) {
    char buf[DISPLAY_NAME_MAX];
    format(code, buf, sizeof buf);
    return buf;
}

// Takes family and revision together, since the expected 0x5460 text names the pair (2, 49). No
// size argument goes to GetModuleTypeName, so the buffer has to keep the DISPLAY_NAME_MAX length.
std::string ModuleTypeName(std::uint16_t kind, std::uint16_t revision) {
    char buf[DISPLAY_NAME_MAX];
    GetModuleTypeName(kind, revision, buf);
    return buf;
}

// The findings of machine_config.txt in reading order; `ignoreRange` drops those that only the
// range primitives raise.
std::vector<Finding> MachineConfigFindings(bool ignoreRange) {
    // The tests compare this list as a whole vector, so order and texts count as much as codes.
    // 0x5401 stands in it twice, told apart by its text. The 0x5460 texts come from the
    // display-name functions, so they follow a change in those names.
    std::vector<Finding> all = {
        {0x540A, {""}},                            // ModuleCount absent
        {0x5401, {"13\t14"}},                      // head type 14 is no high-productivity head
        {0xAB80, {"9.5", "0.000", "9.000"}},       // MultiMarkReadingRange
        {0x540C, {"10.5"}},                        // PitchTolerance
        {0xAB2A, {"100.000000", "50"}},            // Y2 below Y1
        {0x5441, {"1"}},                           // clamp torque 1 on a triple conveyor
        {0x5466, {""}},                            // DecelerateModuleNo present but empty
        {0x5419, {"none"}},                        // Nest1 none
        {0xAB05, {"1", "VY"}},                     // Autotool1 VY,XX
        {0x544A, {"MA"}},                          // AdapterWA 0
        {0x5401, {"6"}},                           // AdapterWB 6
        {0x5460, {ModuleTypeName(2, 49), Name(GetConveyorTypeName, 0), Name(GetHeadTypeName, 303)}},
        {0x541B, {""}},                            // PanelStopPosOffsetForPair absent
    };
    if (!ignoreRange) return all;
    // The filter goes by code, not by entry: a code may stand here only if every entry that
    // carries it survives. Both 0x5401 entries therefore drop out together. Of the 13 findings 6
    // remain, still in reading order.
    const std::uint32_t kept[] = {0x540A, 0x5466, 0x5419, 0x544A, 0x5460, 0x541B};
    std::vector<Finding> out;
    for (const Finding& f : all)
        if (std::find(std::begin(kept), std::end(kept), f.code) != std::end(kept)) out.push_back(f);
    return out;
}

TEST(ModuleDataLoad, MachineConfigurationFindingsAndStoredValues) {
    const auto r = Load(Fixture("machine_config"), Mode::HostReader);
    EXPECT_EQ(r.answer, CUnitCoreModuleData::kLoaded);
    EXPECT_EQ(r.findings, MachineConfigFindings(false));

    // Load leaves its values in the object that Core() returns, so the getters have to run after
    // this load and before another one replaces the values.
    CUnitCoreModuleData& m = Core();
    ERROR_INFO st{0, 0};
    std::int16_t s = 0;
    std::int32_t l = 0;
    std::uint32_t u = 0;
    double d = 0;
    char text[36];
    struct Row {
        const char* what;
        double value, expected;
    };
    // The comma operator runs the getter to its end before the variable is read, and drops the
    // getter's own return value. Converting to double lets one Row type hold 16-bit, 32-bit and
    // decimal results; these integer widths fit a double exactly, so comparing with EXPECT_EQ
    // loses nothing.
    auto S = [&](int (CUnitCoreModuleData::*get)(std::int16_t*, ERROR_INFO*)) { return (m.*get)(&s, &st), double(s); };
    auto L = [&](int (CUnitCoreModuleData::*get)(std::int32_t*, ERROR_INFO*)) { return (m.*get)(&l, &st), double(l); };
    auto D = [&](int (CUnitCoreModuleData::*get)(double*, ERROR_INFO*)) { return (m.*get)(&d, &st), d; };
    // The initialisers run in order and each row keeps a copy of its value, so sharing s, l and d
    // between rows does no harm. A refused item leaves the earlier value in place: Y1 is stored as
    // 100, Y2 of 50 lies below it and is reported, and Y2 still reads 0. In the same way 9.5 is
    // reported for the multi-mark range, which stays 8.0.
    const Row rows[] = {
        {"module count kept", S(&CUnitCoreModuleData::GetProgModuleCount), 0},
        {"panel flow", L(&CUnitCoreModuleData::GetProgBoardFlow), 1},
        {"high productivity head 15 not named", L(&CUnitCoreModuleData::IsHighProductivityZAN), 0},
        {"multi-mark range stays", D(&CUnitCoreModuleData::GetProgMultiMarkReadingRange), 8.0},
        {"Y1 stored", D(&CUnitCoreModuleData::GetBackupPinProhibitedAreaY1), 100},
        {"Y2 kept", D(&CUnitCoreModuleData::GetBackupPinProhibitedAreaY2), 0},
        {"absent conveyance speed", S(&CUnitCoreModuleData::GetProgPanelConveyanceSpeed), 0},
        {"clamp torque kept", S(&CUnitCoreModuleData::GetProgPanelClampTorque), 0},
        {"decel speed", S(&CUnitCoreModuleData::GetProgPanelConvDecelSpeed), 2},
        {"warp upper limit: its whole-number part is in range", D(&CUnitCoreModuleData::GetProgPnlWarpCheckUpperLimit),
         2.5},
        {"module family", S(&CUnitCoreModuleData::GetProgModuleType), 2},
        {"revision", S(&CUnitCoreModuleData::GetProgModuleRevision), 49},
        {"head 1 inspection head", S(&CUnitCoreModuleData::GetProgHeadType1), 303},
        {"stage 1", S(&CUnitCoreModuleData::GetProgStageType1), 2},
        {"conveyor type of revision 49", S(&CUnitCoreModuleData::GetProgConveyorType), 0},
        {"paired production stored all the same", L(&CUnitCoreModuleData::GetProgPairedModuleProduction), 1},
        {"parts camera none on 49", S(&CUnitCoreModuleData::GetProgPartsCameraNone), 1},
        {"optimize per lane", S(&CUnitCoreModuleData::GetOptimizePerLane), -1},
        {"retainer thickness um", double(m.GetPanelRetainerThickness()), 1234},
    };
    for (const Row& row : rows) EXPECT_EQ(row.value, row.expected) << row.what;
    // The inner parentheses are needed: without them the preprocessor would take the comma after
    // the getter call as a separator of macro arguments.
    EXPECT_EQ((m.GetProgModuleKind(&u, &st), u), 2u);  // the record's family after the load
    // A refused 0 and an accepted 0 can be told apart here: index 0 was given 0, raised 0x544A and
    // stays 1, while index 3 takes its 0.
    const std::int32_t adapters[] = {1, 1, 1, 0, 1};  // MA refused, MB out of range, LA 0 stored
    for (std::int16_t i = 0; i < 5; ++i) EXPECT_EQ((m.GetProgTrayFeederAdapter1(i, &l, &st), l), adapters[i]) << i;
    // The item is "VY,XX": the first name is stored, the second is refused and its slot stays
    // empty. With the range check ignored the same slot reads XX.
    const char* tools[] = {"VY", "", "", ""};
    for (std::int16_t i = 0; i < 4; ++i) EXPECT_STREQ((m.GetProgToolName1(i, text, &st), text), tools[i]) << i;
    EXPECT_STREQ((m.GetProgNest1(text, &st), text), "");
    EXPECT_STREQ((m.GetProgToolStation1(text, &st), text), "STATION-1");
    // The getters above share this one status, so an error shows here unless a later getter
    // overwrites it.
    EXPECT_EQ(st.ErrCode, 0u);
}

class ModuleDataItems : public ::testing::TestWithParam<Mode> {};

// The decimal items checked on their whole-number part take a decimal above the bound as the
// module does; a whole-number part beyond the bound is a finding.
TEST_P(ModuleDataItems, DecimalsAreCheckedOnTheirWholeNumberPart) {
    struct Case {
        const char* item;
        const char* value;
        std::vector<Finding> findings;
        double stored;  // -1: not looked at
    };
    // The pairs sit on either side of the bound. 27.9 is checked as 27 and passes, 28.0 as 28 and
    // is reported; likewise 2.5 is checked as 2 and passes, 3.0 is reported. The check does not
    // cut the stored value: the fraction is read back with it.
    const Case cases[] = {
        {"RetryPanelEdgeTolerance", "27.9", {}, 27.9},
        {"RetryPanelEdgeTolerance", "28.0", {{0x5471, {"28.0"}}}, -1},
        {"PnlWarpCheckUpperLimit", "2.5", {}, 2.5},
        {"PnlWarpCheckUpperLimit", "3.0", {{0x54C9, {"3.0"}}}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + c.value);
        // A new JobParts for each case keeps the item of one case out of the job of the next.
        roadjobs::JobParts p;
        p.process = std::string("item \"") + c.item + "\" \"" + c.value + "\"\n";
        const auto r = Load(roadjobs::Job(p), GetParam());
        EXPECT_EQ(r.findings, c.findings);
        if (c.stored < 0) continue;
        // Starting from -1 makes a getter that writes nothing fail the comparison below, as no
        // case that gets here expects a negative value.
        double d = -1;
        ERROR_INFO st{0, 0};
        // One side has to be a std::string so that the characters are compared; two const char*
        // would compare addresses.
        if (c.item == std::string("PnlWarpCheckUpperLimit")) Core().GetProgPnlWarpCheckUpperLimit(&d, &st);
        else Core().GetProgRetryPanelEdgeTolerance(&d, &st);
        EXPECT_DOUBLE_EQ(d, c.stored);
    }
}

INSTANTIATE_TEST_SUITE_P(BothModes, ModuleDataItems, ::testing::Values(Mode::HostReader, Mode::JobImage));

TEST(ModuleDataLoad, SameLinesInHostModeAndThroughTheJobImage) {
    for (const char* stem : {"machine_config", "kes_config", "glue_config"}) {
        // The glue fixture is loaded for module 3, because its expected needle values belong to
        // that module; the other two use module 1.
        const int module = std::string(stem) == "glue_config" ? 3 : 1;
        const auto host = Load(Fixture(stem), Mode::HostReader, module, module);
        const auto image = Load(Fixture(stem), Mode::JobImage, module, module);
        EXPECT_EQ(host.answer, image.answer) << stem;
        EXPECT_EQ(host.findings, image.findings) << stem;
        EXPECT_EQ(host.lines, image.lines) << stem;
        // Two empty line lists would also be equal, so this makes sure that the comparison above
        // had messages to compare.
        EXPECT_FALSE(host.lines.empty()) << stem;
    }
    // A finding of the module configuration group reaches the host as its message.
    const auto r = Load(Fixture("machine_config"), Mode::JobImage);
    // In the message the code has its top bit set: finding 0x540A appears as 8000540A. The search
    // matches whole lines, so prefix and spacing count too.
    EXPECT_NE(std::find(r.lines.begin(), r.lines.end(), "E Error : 8000540A"), r.lines.end());
    EXPECT_NE(std::find(r.lines.begin(), r.lines.end(), "E Error : 80005460"), r.lines.end());
}

TEST(ModuleDataLoad, SecondMachineTypeReadsTheTwoHeadTables) {
    const auto r = Load(Fixture("kes_config"), Mode::HostReader);
    EXPECT_EQ(r.answer, CUnitCoreModuleData::kLoaded);
    // Nest2 NONE; five autotools; PnlConveyanceSpd is not read on kind 6; no ModuleType row and
    // no MODULES.1.PROCESS section is no finding for kind 6.
    EXPECT_EQ(r.findings, (std::vector<Finding>{{0x5419, {"NONE"}}, {0xAB05, {"2", "VY"}}}));
    CUnitCoreModuleData& m = Core();
    ERROR_INFO st{0, 0};
    std::int16_t s = 0;
    std::uint32_t kind = 0;
    char text[36];
    EXPECT_EQ((m.GetProgModuleKind(&kind, &st), kind), 6u);
    EXPECT_EQ((m.GetProgModuleCount(&s, &st), s), 2);
    EXPECT_EQ((m.GetProgConveyorMode(&s, &st), s), 0);  // not a row of the two-head GENERAL table
    EXPECT_EQ((m.GetProgHighProductivityMode(&s, &st), s), 1);
    EXPECT_EQ((m.GetProgModuleType(&s, &st), s), 0);
    EXPECT_EQ((m.GetProgHeadType2(&s, &st), s), 20);
    EXPECT_EQ((m.GetProgStageType2(&s, &st), s), 6);
    EXPECT_STREQ((m.GetProgNest2(text, &st), text), "");
    EXPECT_STREQ((m.GetProgNest3(text, &st), text), "");
    EXPECT_STREQ((m.GetProgNest4(text, &st), text), "NEST-4");
    // The loop reads four names although the fixture lists five autotools. "Empty" comes back as
    // ordinary text, unlike the "NONE" of Nest2, which reads back as an empty string.
    const char* tools[] = {"VY", "VYJ", "Empty", "VY"};
    for (std::int16_t i = 0; i < 4; ++i) EXPECT_STREQ((m.GetProgToolName2(i, text, &st), text), tools[i]) << i;

    // The same job area then loads a line of the first machine type with its own tables.
    EXPECT_EQ(Load(Fixture("machine_config"), Mode::HostReader).findings, MachineConfigFindings(false));
}

TEST(ModuleDataLoad, GlueNeedlesOfTheOwnModuleAndMissingGeneralSection) {
    const auto r = Load(Fixture("glue_config"), Mode::HostReader, 3, 3);
    EXPECT_EQ(r.answer, CUnitCoreModuleData::kLoaded);
    // 0x5406 and 0x5404 carry no text at all, which is a different list from the single empty text
    // that 0x540A has in machine_config.
    EXPECT_EQ(r.findings, (std::vector<Finding>{
                              {0x5406, {}},         // MACHINECONFIG.GENERAL missing
                              {0x5424, {"50"}},     // Temperature of needle 31021
                              {0x54E4, {"-1"}},     // LiquidType, so the delay time is checked
                              {0x54E5, {"500"}},    // PressureDelayTimer
                              {0x542C, {"2.0"}},    // NeedleDiameter of "n-a"
                              {0x5404, {}},         // a NEEDLEAVAIL record with an empty key
                          }));
    CUnitCoreModuleData& m = Core();
    ERROR_INFO st{0, 0};
    std::int16_t s = 0;
    std::int32_t l = 0;
    double d = 0;
    EXPECT_EQ((m.GetProgStrokeHeight(0, &s, &st), s), 2);
    EXPECT_EQ((m.GetProgApplyCheck(0, &l, &st), l), 1);
    EXPECT_EQ((m.GetProgApplyHeight(0, &d, &st), d), 0.5);
    EXPECT_EQ((m.GetProgStrokeHeight(1, &s, &st), s), 0);  // 31022 and 33021 are not this module's
    EXPECT_EQ((m.GetProgPanelStopPosOffsetForPair(&d, &st), d), 1.5);
    EXPECT_EQ((m.GetProgNumberOfSlotsOccupied(&s, &st), s), 1);  // record defaults without GENERAL
}

TEST(ModuleDataLoad, PassThroughAndMissingModuleSection) {
    // Leaves four braces open: group 3, group 17, file 17 and the MACHINECONFIG block. A test can
    // add a LEVEL1 section after it, and the four braces of tail then close the job. A change to
    // the nesting here needs the same change in tail.
    const std::string head =
        "NC\ngroup 3 {\ngroup 15 {\nfile 15 \"MODEL_LIST\" {\nBLOCK 0 \"MODEL_LIST\" {\n"
        "LEVEL1 2 \"MODEL_LIST\" {\ncolumn \"MODEL\"\ncolumn \"TYPE\"\ncell \"WOX-M1\"\ncell \"WOX\"\nendrow\n}\n}\n}\n}\n"
        "group 17 {\nfile 17 \"WOX-M1\" {\nBLOCK 0 \"MACHINECONFIG\" {\n"
        "LEVEL1 1 \"GENERAL\" {\nitem \"ModuleCount\" \"1\"\n}\n"
        "LEVEL1 1 \"PROCESS\" {\nitem \"AreaTolerance\" \"1\"\nitem \"PitchTolerance\" \"1\"\n"
        "item \"PnlRotation\" \"0\"\nitem \"PassMode\" \"0\"\nitem \"SoftlandingSpeed\" \"1\"\n"
        "item \"PostSoftlandingAcceleration\" \"1\"\n}\n";
    const std::string tail = "}\n}\n}\n}\n";
    // The order of the two items matters: ModuleType 15 comes first and ends the reading, so that
    // HeadType1 999 behind it is left unread. The three closing braces belong to the three levels
    // opened here.
    const std::string passed = head +
                               "LEVEL1 0 \"MODULES\" {\nLEVEL2 0 \"1\" {\nLEVEL3 1 \"GENERAL\" {\n"
                               "item \"ModuleType\" \"15\"\nitem \"HeadType1\" \"999\"\n}\n}\n}\n" + tail;
    auto r = Load(passed, Mode::JobImage);
    EXPECT_EQ(r.answer, CUnitCoreModuleData::kPassThrough);
    EXPECT_TRUE(r.findings.empty());  // HeadType1 after the module type is not read
    ERROR_INFO st{0, 0};
    std::int16_t family = 0;
    // The family is stored before the load stops, so it can be read after a pass-through as well.
    EXPECT_EQ((Core().GetProgModuleType(&family, &st), family), 15);

    // Without a MODULES section the load still answers kLoaded; the gap shows as one finding that
    // carries the module number.
    r = Load(head + tail, Mode::JobImage);
    EXPECT_EQ(r.answer, CUnitCoreModuleData::kLoaded);
    EXPECT_EQ(r.findings, (std::vector<Finding>{{0x5408, {"1"}}}));  // PROCESS of the module not read
}

// --- "IgnoreRangeCheck", read once per process: the load runs in a child ----------------------

const bool kIgnoreRange = woxtest::register_child("ignore_range", [](const std::vector<std::string>& args) {
    // The ini file has to be read before the first load in this process, or the load would run
    // without the setting.
    CUnitControlDataCheck::GetInstance()->GetModeFromIniFile();
    // Distinct exit codes tell the parent which step failed: 2 for a setting that did not take
    // effect, 3 for a result file that could not be opened.
    if (!IgnoreRangeCheck()) return 2;
    const auto r = Load(Fixture("machine_config"), Mode::HostReader);
    std::FILE* out = std::fopen(args.at(0).c_str(), "w");
    if (out == nullptr) return 3;
    // Writes codes without their texts, one to a line in four upper-case hex digits. The parent
    // builds its expected string with the same format, so the two have to change together.
    for (const Finding& f : r.findings) std::fprintf(out, "%04X\n", f.code);
    ERROR_INFO st{0, 0};
    double d = 0;
    std::int32_t l = 0;
    char tool[36];
    Core().GetBackupPinProhibitedAreaY2(&d, &st);
    std::fprintf(out, "Y2 %.1f\n", d);
    Core().GetProgTrayFeederAdapter1(1, &l, &st);
    std::fprintf(out, "MB %d\n", l);
    Core().GetProgToolName1(1, tool, &st);
    std::fprintf(out, "tool2 %s\n", tool);
    Core().GetProgRetryPanelEdgeTolerance(&d, &st);
    std::fprintf(out, "retry %.1f\n", d);
    // Closing flushes the buffered lines, which the parent reads once the child has ended.
    std::fclose(out);
    Core().ClearInsideData();
    return 0;
});

TEST(ModuleDataLoad, IgnoreRangeCheckStoresValuesAsConverted) {
    woxtest::TestRoot root;
    // The file has to exist before the child starts, since the child reads the setting at its
    // start.
    root.write_file("C:\\QeltTamlo\\Client\\Ini\\WoxDataCheck.ini", "[RangeCheck]\r\nIgnoreRangeCheck=Yes\r\n");
    const std::string result = root.path() + "/findings.txt";
    // An assertion rather than an expectation: after a failed child the result file may be absent
    // or incomplete, so comparing it would tell nothing.
    ASSERT_EQ(woxtest::run_child("ignore_range", {result}), 0);

    std::string expected;
    for (const Finding& f : MachineConfigFindings(true)) {
        // Four hex digits, the newline and the terminator take 6 of the 8 bytes.
        char code[8];
        std::snprintf(code, sizeof code, "%04X\n", f.code);
        expected += code;
    }
    // Three of these differ from the checked load of the same fixture: Y2 is 50 instead of 0, MB
    // is 6 instead of 1, and the second tool is XX instead of empty. The values are stored
    // although they are out of range.
    expected += "Y2 50.0\nMB 6\ntool2 XX\nretry 27.9\n";
    std::ifstream in(result);
    // Compares the whole file, so an extra, missing or reordered finding fails as well as a wrong
    // value.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), expected);
}

}  // namespace
