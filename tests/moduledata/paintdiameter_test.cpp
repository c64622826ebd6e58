// The adhesive apply parameters of a jetting-head module, loaded in both job-access modes: a
// valid set, the item findings at their range boundaries with their message lines, the look-ups
// by name with their numbering, and the numbering of a second download.
#include "ModuleDataHarness.h"
#include "RoadJobs.h"

#include "ModuleClasses/Unit/ProdProg/PaintDiameter/CUnitCorePaintDiameterData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using moduledata::Finding;
using moduledata::Mode;

// Tests and the Load helper work on the same instance 0; records and the numbers given out by
// look-ups persist in it until it is cleared.
CUnitCorePaintDiameterData& Params() { return *CUnitCorePaintDiameterData::GetInstance(0); }

// The tests address cells by index into this list, for example 1 for ValveOnTime and 6 for
// ApplyDiameter. Changing the order means changing those indexes and kValid as well.
const std::vector<std::string> kColumns = {"Name",      "ValveOnTime", "ValveOffTime", "RodStroke",
                                           "ValveDriveTimes", "NeedleName", "ApplyDiameter"};
using Row = std::vector<std::string>;

// A machine configuration of module 1 (head type 102) whose APPLYPARAM holds the rows.
std::string Job(const std::vector<Row>& rows) {
    std::string list = "LEVEL1 2 \"APPLYPARAM\" {\n";
    for (const std::string& c : kColumns) list += "column \"" + c + "\"\n";
    for (const Row& row : rows) {
        for (const std::string& cell : row) list += "cell \"" + cell + "\"\n";
        list += "endrow\n";
    }
    list += "}\n";
    // The APPLYPARAM list is placed after the MODULES section is closed, so it belongs to the
    // MACHINECONFIG block and not to module 1.
    return "NC\ngroup 15 {\nfile 15 \"MODEL_LIST\" {\nBLOCK 0 \"MODEL_LIST\" {\nLEVEL1 2 \"MODEL_LIST\" {\n"
           "column \"MODEL\"\ncolumn \"TYPE\"\ncell \"WOX-M1\"\ncell \"WOX\"\nendrow\n}\n}\n}\n}\n"
           "group 17 {\nfile 17 \"WOX-M1\" {\nBLOCK 0 \"MACHINECONFIG\" {\nLEVEL1 1 \"GENERAL\" {\n"
           "item \"ModuleCount\" \"1\"\n}\nLEVEL1 0 \"MODULES\" {\nLEVEL2 0 \"1\" {\nLEVEL3 1 \"GENERAL\" {\n"
           "item \"ModuleType\" \"1\"\nitem \"HeadType1\" \"102\"\n}\n}\n}\n" +
           list + "}\n}\n}\n";
}

// The numeric items sit on their lower bounds: 1.7, 2.0, 0.0, 1 and 0.2. A test that changes one
// cell thus gets findings from that cell alone.
const Row kValid = {"AP-1", "1.7", "2.0", "0.0", "1", "NDL-1", "0.2"};

// Runs every test in both job-access modes with the same expectations.
class ApplyParam : public ::testing::TestWithParam<Mode> {
protected:
    // Empties the shared instance, so that no parameter set outlives its test.
    void TearDown() override { Params().ClearInsideData(); }
    // Loads the rows as a download does: the unit emptied first.
    moduledata::LoadResult Load(const std::vector<Row>& rows, int expected = 1) {
        const auto load = [](std::uint32_t, std::uint32_t local, ERROR_INFO* st) {
            Params().InitPerJob();
            Params().ClearInsideData();
            return Params().CrePaintDiameterData(local, st);
        };
        auto r = moduledata::LoadWith(Job(rows), GetParam(), load);
        // The answer is checked here, so callers may ignore the result when they only need the
        // records. Items with findings still give 1.
        EXPECT_EQ(r.answer, expected);
        return r;
    }
    // "index/number" of the name, or the error code.
    static std::string Lookup(const char* name) {
        // Presetting both outputs to -9 makes an output that was not written visible in the
        // returned text.
        std::int16_t index = -9;
        std::int32_t number = -9;
        ERROR_INFO s{0, 0};
        if (!Params().GetProgPaintDiameterIndex(name, &index, &number, &s)) return "0x" + std::to_string(s.ErrCode);
        return std::to_string(index) + "/" + std::to_string(number);
    }
};

TEST_P(ApplyParam, AValidSetLoadsWithoutFinding) {
    // The second row sits on the upper bounds of the numeric items, while kValid covers the lower
    // ones.
    const auto r = Load({kValid, {"AP-2", "999.9", "999.9", "2.5", "65535", "NDL-2", "3.0"}});
    EXPECT_EQ(r.findings, std::vector<Finding>{});
    ASSERT_EQ(Params().RecordCount(), 2);
    const PaintDiameterRecord& second = Params().Records()[1];
    EXPECT_STREQ(second.Name, "AP-2");
    EXPECT_DOUBLE_EQ(second.ValveOnTime, 999.9);
    EXPECT_DOUBLE_EQ(second.RodStroke, 2.5);
    EXPECT_EQ(second.ValveDriveTimes, 65535);
    EXPECT_DOUBLE_EQ(second.ApplyDiameter, 3.0);
    // No look-up has been made yet, so this is the value a freshly loaded record holds; look-ups
    // hand out numbers from 0.
    EXPECT_EQ(second.Number, 300);
    EXPECT_EQ(second.GlueMark, -1);
}

TEST_P(ApplyParam, TheRoadJobsSetLoadsWithoutFindingOnAJettingHead) {
    const auto load = [](std::uint32_t, std::uint32_t local, ERROR_INFO* st) {
        Params().InitPerJob();
        Params().ClearInsideData();
        return Params().CrePaintDiameterData(local, st);
    };
    // The shared road job replaces the local Job here, so the load steps are repeated instead of
    // calling Load, which takes rows only.
    const auto r = moduledata::LoadWith(roadjobs::Job({.headType = 102, .machineSections = roadjobs::kApplyParam}),
                                        GetParam(), load);
    EXPECT_EQ(r.answer, 1);
    EXPECT_EQ(r.findings, std::vector<Finding>{});
    EXPECT_EQ(Lookup("AP-1"), "0/0");
}

// Each row changes one item of the valid set: just inside, on and just outside its bounds.
struct ItemCase {
    const char* label;
    // Index into kColumns, and so into the row that is changed.
    int column;
    // Borrowed pointer; the string behind it must outlive the case.
    const char* text;
    std::vector<Finding> expected;
};

TEST_P(ApplyParam, ItemBoundaries) {
    // These strings are named locals because the cases keep only their c_str() pointers, which
    // must stay valid through the loop.
    const std::string name31(31, 'N'), name30(30, 'N'), needle29(29, 'D'), needle30(30, 'D');
    const ItemCase cases[] = {
        {"on time within the slack", 1, "1.699995", {}},
        {"on time below", 1, "1.6", {{0x520F, {"AP-1", "1.6"}}}},
        {"on time above", 1, "1000.0", {{0x520F, {"AP-1", "1000.0"}}}},
        {"off time below", 1 + 1, "1.99", {{0x520F, {"AP-1", "1.99"}}}},
        {"stroke above", 3, "2.51", {{0x520F, {"AP-1", "2.51"}}}},
        {"stroke below", 3, "-0.01", {{0x520F, {"AP-1", "-0.01"}}}},
        {"drive times 0", 4, "0", {{0x520F, {"AP-1", "0"}}}},
        {"drive times above", 4, "65536", {{0x520F, {"AP-1", "65536"}}}},
        {"drive times negative", 4, "-1", {{0x520F, {"AP-1", "-1"}}}},
        {"diameter below", 6, "0.19", {{0x520F, {"AP-1", "0.19"}}}},
        {"diameter above", 6, "3.01", {{0x520F, {"AP-1", "3.01"}}}},
        {"name of 30", 0, name30.c_str(), {}},
        {"name of 31", 0, name31.c_str(), {{0x520D, {name31}}}},
        {"needle of 29", 5, needle29.c_str(), {}},
        {"needle of 30", 5, needle30.c_str(), {{0x520D, {needle30}}}},
    };
    for (const ItemCase& c : cases) {
        // A fresh copy for each case keeps the change of one from reaching the next.
        Row row = kValid;
        row[static_cast<std::size_t>(c.column)] = c.text;
        const auto r = Load({row});
        // A refused number is reported under the set's name with its text as written; a name or
        // needle that is too long is reported by itself.
        EXPECT_EQ(r.findings, c.expected) << c.label;
    }
}

TEST_P(ApplyParam, EmptyItemsAreMissingDataOfTheirRecord) {
    Row second = kValid;
    second[0] = "AP-2";
    second[6] = "";
    Row third = kValid;
    third[0] = "";
    const auto r = Load({kValid, second, third});
    // The empty diameter has the same code as one out of range, but with an empty text. Its
    // sub-code is the record index, 1 for the second row and 2 for the third.
    const std::vector<Finding> expected = {{0x520F, {"AP-2", ""}}, {0x520D, {""}}};
    EXPECT_EQ(r.findings, expected);
    EXPECT_EQ(r.subs, (std::vector<std::uint32_t>{1, 2}));
    EXPECT_DOUBLE_EQ(Params().Records()[1].ApplyDiameter, 0.0);  // left unchanged
}

TEST_P(ApplyParam, NamesAreUniqueAsWrittenAndFoundWithoutCase) {
    // The rows become records 0 to 3: A, a repeated A, a and B. Only the exact repeat is refused;
    // it keeps its place with an empty name, so the indexes behind it do not shift.
    Row a = kValid, again = kValid, lower = kValid, other = kValid;
    a[0] = again[0] = "A";
    lower[0] = "a";
    other[0] = "B";
    const auto r = Load({a, again, lower, other});
    EXPECT_EQ(r.findings, (std::vector<Finding>{{0x5220, {"A"}}}));
    EXPECT_STREQ(Params().Records()[1].Name, "");
    EXPECT_STREQ(Params().Records()[2].Name, "a");
    // Numbers follow the order of first look-up; a look-up of "a" finds the first "A".
    EXPECT_EQ(Lookup("B"), "3/0");
    // This is the second set looked up, so it gets number 1 at index 0. Asking for B again in
    // another case returns its first number, 0.
    EXPECT_EQ(Lookup("a"), "0/1");
    EXPECT_EQ(Lookup("b"), "3/0");
    EXPECT_EQ(Lookup("C"), "0x" + std::to_string(0x2164));
    char name[32] = "unset";
    ERROR_INFO s{0, 0};
    // With four records, index 4 is the first one past the end; -1 covers the other side.
    EXPECT_EQ(Params().GetProgPaintDiameterName(4, name, &s), 0);
    EXPECT_EQ(s.ErrCode, 0x2164u);
    EXPECT_EQ(Params().GetProgPaintDiameterName(-1, name, &s), 0);
    ASSERT_EQ(Params().GetProgPaintDiameterName(3, name, &s), 1);
    EXPECT_STREQ(name, "B");
    std::int16_t kind = 0;
    EXPECT_EQ(Params().SetPaintDiameterGlueMark(3, 2), 1);
    EXPECT_EQ(Params().GetPaintDiameterGlueMark(3, &kind), 1);
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(Params().SetPaintDiameterGlueMark(4, 2), 0);  // past the records: nothing written
}

TEST_P(ApplyParam, NamesKeepFifteenCharacters) {
    Row row = kValid;
    // Twenty letters are within the accepted length, so there is no finding, but the record keeps
    // only the first fifteen. The look-up has to use that shortened name.
    row[0] = "ABCDEFGHIJKLMNOPQRST";
    Load({row});
    EXPECT_STREQ(Params().Records()[0].Name, "ABCDEFGHIJKLMNO");
    EXPECT_EQ(Lookup("ABCDEFGHIJKLMNO"), "0/0");
}

TEST_P(ApplyParam, AMissingSectionIsReported) {
    const auto load = [](std::uint32_t, std::uint32_t local, ERROR_INFO* st) {
        Params().InitPerJob();
        Params().ClearInsideData();
        return Params().CrePaintDiameterData(local, st);
    };
    std::string job = Job({kValid});
    // Renames the section and leaves its contents, so the loader meets a well-formed list that is
    // not the one it wants.
    job.replace(job.find("APPLYPARAM"), 10, "OTHERPARAM");
    const auto r = moduledata::LoadWith(job, GetParam(), load);
    EXPECT_EQ(r.answer, 1);
    EXPECT_EQ(r.findings, (std::vector<Finding>{{0x2163, {}}}));
    EXPECT_EQ(r.lines, (std::vector<std::string>{"E Error : 80002163"}));
    // Nothing can be found after the failed read, not even a set loaded by an earlier test.
    EXPECT_EQ(Lookup("AP-1"), "0x" + std::to_string(0x2164));
}

TEST_P(ApplyParam, TheLinesOfAValueFinding) {
    Row row = kValid;
    row[1] = "1.6";
    const auto r = Load({row});
    const std::vector<std::string> expected = {
        "E Error : 8000520F",
        "L Top",
        "L     LINE-A",
        "L         WOX-M1",
        "L             Configuration",
        "L                 Nozzle Available",
        "L                     Spec Name : AP-1",
        "L                         Diameter : 1.6",
        "L                         Permissible range : 0.0 to 99.9 mm",
    };
    // The whole list is compared, so an added, dropped or reordered line fails the test.
    EXPECT_EQ(r.lines, expected);
}

// A second download numbers its parameter sets from 0 again, as the first did.
TEST_P(ApplyParam, EachDownloadNumbersFromZero) {
    Row other = kValid;
    other[0] = "AP-2";
    // AP-2 is looked up first and gets number 0 despite index 1. If the counter ran on, the second
    // pass would give "1/2" and "0/3" instead.
    for (int download = 0; download < 2; ++download) {
        Load({kValid, other});
        EXPECT_EQ(Lookup("AP-2"), "1/0") << download;
        EXPECT_EQ(Lookup("AP-1"), "0/1") << download;
    }
}

// Both modes run the whole suite, so a difference between the two ways of reading a job shows as a
// failure in one of them.
INSTANTIATE_TEST_SUITE_P(BothModes, ApplyParam, ::testing::Values(Mode::HostReader, Mode::JobImage));

}  // namespace
