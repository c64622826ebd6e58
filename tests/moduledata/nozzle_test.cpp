// The nozzle data of a machine configuration, loaded in both job-access modes: the
// whole valid list, the findings of the items with their texts, the unchecked records of
// unavailable nozzles, the unit IDs and their duplicates, and the look-ups by nickname.
#include "ModuleDataHarness.h"
#include "RoadJobs.h"

#include "ModuleClasses/Unit/ProdProg/Nozzle/CUnitCoreNozzleData.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using moduledata::Finding;
using moduledata::Mode;

// The tests share instance 0, so records from one load stay visible until the next Load empties
// it.
CUnitCoreNozzleSpecData& Nozzles() { return *CUnitCoreNozzleSpecData::GetInstance(0); }

// A MACHINECONFIG block with the NOZZLEAVAIL section given (empty: none).
std::string Job(const std::string& nozzleAvail) {
    // The argument is spliced in between the PROCESS section and the brace that closes the
    // MACHINECONFIG block. It must therefore be empty or a complete LEVEL1 section with its own
    // closing brace, or the nesting of all that follows breaks.
    return "NC\ngroup 15 {\nfile 15 \"MODEL_LIST\" {\nBLOCK 0 \"MODEL_LIST\" {\nLEVEL1 2 \"MODEL_LIST\" {\n"
           "column \"MODEL\"\ncolumn \"TYPE\"\ncell \"WOX-M1\"\ncell \"WOX\"\nendrow\n}\n}\n}\n}\n"
           "group 17 {\nfile 17 \"WOX-M1\" {\nBLOCK 0 \"MACHINECONFIG\" {\nLEVEL1 1 \"GENERAL\" {\n"
           "item \"ModuleCount\" \"1\"\n}\nLEVEL1 1 \"PROCESS\" {\nitem \"PassMode\" \"0\"\n}\n" +
           nozzleAvail + "}\n}\n}\n";
}

// The record list of the columns and rows given.
std::string List(const std::vector<std::string>& columns, const std::vector<std::vector<std::string>>& rows) {
    // Column names are written once, ahead of all rows, and the cells carry no name. A cell
    // belongs to a column by position alone, so each row needs its cells in the order of the
    // columns.
    std::string t = "LEVEL1 2 \"NOZZLEAVAIL\" {\n";
    for (const std::string& c : columns) t += "column \"" + c + "\"\n";
    for (const auto& row : rows) {
        for (const std::string& cell : row) t += "cell \"" + cell + "\"\n";
        t += "endrow\n";
    }
    return t + "}\n";
}

// Every item of a complete, valid nozzle but the extended unit ID (of which only one may be
// given); a row changes some of them.
const std::vector<std::string> kColumns = {
    "NozzleAvailable", "NCFNAME",  "NSPNAME",  "NSPNSIZD",    "NSPNSIZX",   "NSPNSIZY",  "NSPTYPE",
    "NSPBSIZD",        "NSPBLIT",  "NCFNBL",   "NSPHTYPE",    "NSPNLENG",   "NCFNLT",    "NSPSOCK",
    "NSPATT",          "NSPSPP",   "NSPIDCOL", "NSPUNITID",   "NSPCKDEPTH", "NSPCLTYP",
    "NSPCL1H",         "NSPCL2H",  "NSPCL1L",  "NSPCL2L",     "NSPCL1W",    "NSPCL2W",   "NSPCL1O",
    "NSPCL2O",         "NSPTIPPOS", "NSPWPR",  "NSPTIPS"};
// Builds one row from valid defaults, lets the changes overwrite them and then emits the values in
// column order. A change whose key is not among the columns has no effect on the result.
std::vector<std::string> Row(const std::string& nick, const std::map<std::string, std::string>& change = {},
                             const std::vector<std::string>& columns = kColumns) {
    std::map<std::string, std::string> v = {
        {"NozzleAvailable", "YES"}, {"NCFNAME", nick},     {"NSPNAME", "SPEC-" + nick}, {"NSPNSIZD", "1.0"},
        {"NSPNSIZX", "0"},          {"NSPNSIZY", "0"},     {"NSPTYPE", "Standard"},     {"NSPBSIZD", "2.0"},
        {"NSPBLIT", "Back"},        {"NCFNBL", "0.05"},    {"NSPHTYPE", "QEBA"},        {"NSPNLENG", "20.0"},
        {"NCFNLT", "0.1"},          {"NSPSOCK", "Claw"},   {"NSPATT", "VYJ"},           {"NSPSPP", "YES"},
        {"NSPIDCOL", "1A"},         {"NSPUNITID", ""},     {"NSPCKDEPTH", "1.5"},
        {"NSPCLTYP", "1"},          {"NSPCL1H", "10.0006"}, {"NSPCL2H", "10.0006"},     {"NSPCL1L", "3"},
        {"NSPCL2L", "4"},           {"NSPCL1W", "5"},      {"NSPCL2W", "6"},            {"NSPCL1O", "-1"},
        {"NSPCL2O", "1"},           {"NSPTIPPOS", "1"},    {"NSPWPR", "1"},             {"NSPTIPS", "Rect"}};
    // Changes are applied last, so they also win over values derived from the nickname:
    // {"NSPNAME", ""} replaces "SPEC-a" with an empty cell.
    for (const auto& [k, value] : change) v[k] = value;
    std::vector<std::string> row;
    // operator[] yields an empty string for a column without a value, which keeps the later cells
    // aligned with their columns.
    for (const std::string& c : columns) row.push_back(v[c]);
    return row;
}

// Each test runs once per job-access mode, and its expectations must hold unchanged in both.
class NozzleSpec : public ::testing::TestWithParam<Mode> {
protected:
    // Wraps the section in a job and loads it in the mode of the running test. The result holds
    // the answer, the findings, their sub-codes and the message lines; the records themselves are
    // read from the shared instance.
    moduledata::LoadResult Load(const std::string& nozzleAvail) {
        const auto load = [](std::uint32_t, std::uint32_t local, ERROR_INFO* st) {
            // Both resets come before the read, because some tests load several times and count
            // records or look for duplicates. Records left from an earlier load would disturb
            // both.
            Nozzles().InitPerJob();
            Nozzles().ClearInsideData();
            return Nozzles().CreNozzleSpecData(0, local, st);
        };
        return moduledata::LoadWith(Job(nozzleAvail), GetParam(), load);
    }
};

TEST_P(NozzleSpec, TheRoadJobsNozzlesLoadWithoutFinding) {
    const auto r = Load(roadjobs::kNozzleAvail);
    EXPECT_EQ(r.answer, 1);
    EXPECT_EQ(r.findings, std::vector<Finding>{});
    ASSERT_EQ(Nozzles().RecordCount(), 2);
    // The second record is checked, so an item stored under the wrong index would show.
    const NozzleSpecRecord& n = Nozzles().Records()[1];
    EXPECT_STREQ(n.nickname, "N-1002");
    EXPECT_STREQ(n.unitId, "A02");
    EXPECT_EQ(n.socketType, 1);
    EXPECT_EQ(n.toolType, 2);
    EXPECT_EQ(n.fittingHeadType, 8);
    EXPECT_EQ(n.idColour, 0xFFu);
    // Without a status to report into, the update answers 0; with one it answers 1 on the same
    // data.
    EXPECT_EQ(Nozzles().UpdateNozzleShapeInfo(0, nullptr), 0);
    ERROR_INFO st{0, 0};
    EXPECT_EQ(Nozzles().UpdateNozzleShapeInfo(0, &st), 1);
}

TEST_P(NozzleSpec, FindingsOfTheItemsNameTheSpecAndTheText) {
    // Each row breaks several items at once, which shows that a finding does not stop the reading
    // of its nozzle or of the next. Within a row the findings come in column order, so reordering
    // kColumns would reorder the expected list.
    const auto r = Load(List(kColumns, {
        Row("A", {{"NSPNSIZD", "99.90001"}}),  // within the slack
        Row("B", {{"NSPNSIZD", "99.9001"}, {"NSPNSIZX", ""}, {"NSPTYPE", ""}, {"NSPBLIT", "Side"}}),
        Row("0123456789ABCDEF", {{"NSPHTYPE", ""}, {"NSPSOCK", "claw"}, {"NSPATT", "VX"}, {"NSPSPP", "maybe"}}),
        Row("C", {{"NSPCLTYP", "3"}, {"NSPCL1H", "40.1"}, {"NSPTIPPOS", "-1"}, {"NSPWPR", "2"}, {"NSPTIPS", "Round"}}),
        Row("a", {{"NSPNAME", ""}}),  // the nickname of A in another case
    }));
    EXPECT_EQ(r.answer, 1);
    const std::vector<Finding> expected = {
        {0x520F, {"SPEC-B", "99.9001"}},
        {0x5210, {"SPEC-B", ""}},
        {0x5209, {"SPEC-B", "Side"}},
        {0x520D, {"0123456789ABCDEF"}},
        {0x520A, {"SPEC-0123456789ABCDEF", ""}},
        {0x522A, {"SPEC-0123456789ABCDEF", "VX"}},
        {0x520C, {"SPEC-0123456789ABCDEF", "maybe"}},
        {0x5219, {"SPEC-C", "3"}},
        {0x521E, {"SPEC-C", "40.1"}},
        {0x5224, {"SPEC-C", "-1"}},
        {0x522B, {"SPEC-C", "2"}},
        {0x522C, {"SPEC-C", "Round"}},
        {0x5220, {"a"}},
        {0x520E, {""}},
    };
    // Findings on a nickname carry the nickname itself, as 0x520D and 0x5220 do. The later items
    // of the same row are reported under the spec name, even where the nickname was refused.
    EXPECT_EQ(r.findings, expected);
    // A missing value carries the nozzle's record index as sub-code, a refused one none.
    ASSERT_EQ(r.subs.size(), expected.size());
    // The missing values checked here sit in records 1, 2 and 4, because index 0 could not be told
    // from the 0 of a refused value.
    EXPECT_EQ(r.subs[0], 0u);
    EXPECT_EQ(r.subs[1], 1u);
    EXPECT_EQ(r.subs[4], 2u);
    EXPECT_EQ(r.subs[13], 4u);
    // A row with findings still takes up a record, so record indexes equal row indexes.
    ASSERT_EQ(Nozzles().RecordCount(), 5);
    const NozzleSpecRecord* n = Nozzles().Records();
    EXPECT_DOUBLE_EQ(n[0].diameter, 99.90001);
    EXPECT_DOUBLE_EQ(n[1].diameter, 0.0);  // refused values are not stored
    EXPECT_EQ(n[1].nozzleType, 1);          // an empty type keeps Standard
    EXPECT_STREQ(n[2].nickname, "");
    // An empty head type leaves the unset value in an available nozzle; in an unavailable one it
    // ends as kFittingHeadOther, as the test of unavailable nozzles shows.
    EXPECT_EQ(n[2].fittingHeadType, kFittingHeadUnset);
    EXPECT_EQ(n[2].socketType, 3);  // words in any case
    EXPECT_EQ(n[2].toolType, 0);
    EXPECT_EQ(n[3].tipPosition, 0);
    EXPECT_STREQ(n[4].nickname, "");
    // The message of a refused diameter.
    const std::vector<std::string> lines(r.lines.begin(), r.lines.begin() + 7);
    EXPECT_EQ(lines, (std::vector<std::string>{"E Error : 8000520F", "L Top", "L     LINE-A", "L         WOX-M1",
                                                "L             Configuration", "L                 Nozzle Available",
                                                "L                     Spec Name : SPEC-B"}));
    // The refused value stands one level, four spaces, below the spec name, in the spelling of the
    // job.
    EXPECT_EQ(r.lines[7], "L                         Diameter : 99.9001");
}

// A section that is absent gives 0x5206 once, and one with columns but no rows gives 0x5207 twice.
// The answer is 1 in both cases, so only the findings tell them apart from a good load.
TEST_P(NozzleSpec, MissingAndEmptySections) {
    auto r = Load("");
    EXPECT_EQ(r.answer, 1);
    EXPECT_EQ(r.findings, (std::vector<Finding>{{0x5206, {}}}));
    EXPECT_EQ(Nozzles().RecordCount(), 0);
    r = Load(List(kColumns, {}));
    EXPECT_EQ(r.answer, 1);
    EXPECT_EQ(r.findings, (std::vector<Finding>{{0x5207, {}}, {0x5207, {}}}));
    EXPECT_EQ(Nozzles().RecordCount(), 0);
}

// Row x would break several rules if it were available: its nickname differs from X only in case,
// its diameter of 150 is above the limit, its unit ID repeats U01 and its head type is empty. None
// is reported, and the unit ID is dropped.
TEST_P(NozzleSpec, AnUnavailableNozzleIsStoredUncheckedAndHasNoUnitID) {
    const auto r = Load(List(kColumns, {
        Row("X", {{"NSPUNITID", "U01"}}),
        Row("x", {{"NozzleAvailable", "no"}, {"NSPNSIZD", "150"}, {"NSPUNITID", "U01"}, {"NSPHTYPE", ""}}),
        Row("Y", {{"NSPUNITID", "U02"}}),
    }));
    EXPECT_EQ(r.findings, std::vector<Finding>{});
    const NozzleSpecRecord* n = Nozzles().Records();
    EXPECT_STREQ(n[1].nickname, "x");
    EXPECT_DOUBLE_EQ(n[1].diameter, 150.0);
    EXPECT_STREQ(n[1].unitId, "");
    EXPECT_EQ(n[1].fittingHeadType, kFittingHeadOther);
    EXPECT_EQ(n[1].available, 0);
}

TEST_P(NozzleSpec, UnitIDs) {
    // Only four columns are given. An item whose column is absent causes no finding here, unlike
    // an empty cell in a present column, so the expected lists hold unit ID findings alone.
    const std::vector<std::string> kUnitIdColumns = {"NCFNAME", "NSPNAME", "NSPUNITID", "NSPEXUNITID"};
    // Hides the outer Row. Both unit ID cells are always written, empty unless the case gives
    // them, since try_emplace leaves given values alone.
    const auto Row = [&](const std::string& nick, const std::map<std::string, std::string>& change) {
        std::map<std::string, std::string> v = change;
        v.try_emplace("NSPUNITID", "");
        v.try_emplace("NSPEXUNITID", "");
        return std::vector<std::string>{nick, "SPEC-" + nick, v["NSPUNITID"], v["NSPEXUNITID"]};
    };
    struct Case {
        const char* name;
        std::vector<std::vector<std::string>> rows;
        std::vector<Finding> findings;
        const char* lastUnitId;
    };
    // A plain ID has three characters and an extended one nine. "**A*B****" is kept as "**A", so
    // its leading stars stay. Plain IDs U01 and u01 are distinct, yet abcdefghi collides with an
    // earlier ABC, so the comparison with an extended ID ignores case.
    const Case cases[] = {
        // The extended item then finds the first one read and no unit ID.
        {"two characters", {Row("A", {{"NSPUNITID", "U1"}})},
         {{0x5217, {"SPEC-A", "U1", ""}}, {0x5217, {"SPEC-A", "", ""}}}, ""},
        {"both given", {Row("A", {{"NSPUNITID", "U01"}, {"NSPEXUNITID", "U02******"}})},
         {{0x5217, {"SPEC-A", "U01", "U02******"}}}, ""},
        {"extended of eight", {Row("A", {{"NSPEXUNITID", "ABC*****"}})}, {{0x5217, {"SPEC-A", "", "ABC*****"}}}, ""},
        {"extended cut at its star", {Row("A", {{"NSPEXUNITID", "**A*B****"}})}, {}, "**A"},
        {"same unit ID", {Row("A", {{"NSPUNITID", "U01"}}), Row("B", {{"NSPUNITID", "U01"}})},
         {{0x5221, {"SPEC-B", "U01"}}, {0x5217, {"SPEC-B", "", ""}}}, ""},
        {"same letters in another case", {Row("A", {{"NSPUNITID", "U01"}}), Row("B", {{"NSPUNITID", "u01"}})}, {},
         "u01"},
        {"extended after a short one", {Row("A", {{"NSPUNITID", "ABC"}}), Row("B", {{"NSPEXUNITID", "ABC******"}})},
         {{0x5221, {"SPEC-B", "ABC ABC"}}}, ""},
        {"nine letters after a short one", {Row("A", {{"NSPUNITID", "ABC"}}), Row("B", {{"NSPEXUNITID", "abcdefghi"}})},
         {{0x5221, {"SPEC-B", "abcdefghi ABC"}}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = Load(List(kUnitIdColumns, c.rows));
        EXPECT_EQ(r.findings, c.findings);
        ASSERT_GT(Nozzles().RecordCount(), 0);
        // The last record is the one each case is about; a refused or repeated ID must leave it
        // empty. The assertion before it keeps the index from becoming -1.
        EXPECT_STREQ(Nozzles().Records()[Nozzles().RecordCount() - 1].unitId, c.lastUnitId);
    }
    // Both items present and empty.
    const auto r = Load(List(kUnitIdColumns, {Row("A", {})}));
    EXPECT_EQ(r.findings, (std::vector<Finding>{{0x5217, {"SPEC-A", "", ""}}}));
}

TEST_P(NozzleSpec, LookUpsByNickname) {
    Load(List(kColumns, {
        Row("N1", {{"NSPNLENG", "10.0006"}, {"NSPHTYPE", "qota"}, {"NSPNSIZD", "0"}, {"NSPNSIZX", "2.0"}}),
        Row("N2", {{"NSPNLENG", "30.0"}, {"NSPHTYPE", "QOTA"}, {"NSPNSIZD", "5.0"}}),
        Row("N3", {{"NSPNLENG", "40.0"}, {"NSPHTYPE", "QOVU"}, {"NSPTYPE", "Custom"}}),
        Row("N4", {{"NSPNLENG", "35.0"}, {"NSPHTYPE", "QOVU"}, {"NSPCL2H", "12"}}),
        Row("N5", {{"NSPNLENG", "25.0"}, {"NSPHTYPE", "QUBA"}}),
    }));
    ERROR_INFO st{0, 0};
    std::int32_t v = -1;
    EXPECT_EQ(Nozzles().GetProgNozzleLength("n1", &v, &st), 1);
    // 10.0006 times 1000 is 10000.6. The nozzle length comes out as 10000 but the claw height,
    // from the same input, as 10001, so the two conversions are not interchangeable.
    EXPECT_EQ(v, 10000);
    EXPECT_EQ(Nozzles().GetProgClaw1Height("N1", &v, &st), 1);
    EXPECT_EQ(v, 10001);
    EXPECT_EQ(Nozzles().GetProgFittingHeadType("N1", &v, &st), 1);
    EXPECT_EQ(v, 7);
    EXPECT_EQ(Nozzles().GetProgFittingHeadType("N5", &v, &st), 1);
    // QUBA loads as a head type of its own class, "other", and the look-up still succeeds.
    EXPECT_EQ(v, kFittingHeadOther);
    double d = 0;
    EXPECT_EQ(Nozzles().GetProgClawHight("N4", &d, &st), 1);
    // N4 has claw heights of 10.0006 and 12; this look-up answers 12 as a double, without scaling.
    EXPECT_DOUBLE_EQ(d, 12.0);
    char id[kNozzleUnitIdSize] = "x";
    EXPECT_EQ(Nozzles().GetProgUnitID("N9", id, &st), 0);
    EXPECT_EQ(st.ErrCode, 0x520Du);
    EXPECT_EQ(Nozzles().IsExistNozzleName("n2"), 1);
    EXPECT_EQ(Nozzles().IsExistNozzleName("N9"), 0);
    // Longest standard nozzle of a head: in the diameter window, else whatever its diameter.
    struct Max {
        std::int16_t head;
        double lo, hi, length;
    };
    // For head 1 and 1.5 to 2.5, N1 matches through its X size of 2.0, as its diameter is 0. From
    // 6.0 to 9.0 nothing fits, so the longest of N1 and N2 wins with 30. For head 27 the custom N3
    // of 40 is passed over for N4 with 35. Head 15 has no nozzle and gets 0.
    const Max cases[] = {{1, 1.5, 2.5, 10.0006}, {1, 6.0, 9.0, 30.0}, {27, 0.0, 9.0, 35.0}, {15, 0, 9, 0.0}};
    for (const Max& m : cases) {
        // Starts at -1 so that the expected 0.0 of a head without nozzles proves that the call
        // wrote its output.
        double length = -1;
        EXPECT_EQ(Nozzles().GetProgMaximumStandardNozzleLength(m.head, m.lo, m.hi, &length, &st), 1);
        EXPECT_DOUBLE_EQ(length, m.length) << m.head;
    }
}

INSTANTIATE_TEST_SUITE_P(BothModes, NozzleSpec, ::testing::Values(Mode::HostReader, Mode::JobImage));

}  // namespace
