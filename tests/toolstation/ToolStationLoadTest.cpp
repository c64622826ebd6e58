// Loading the tool-station data from a MACHINECONFIG block: the station's entry in the
// nest configuration, its header, marks, nozzle-ID entries and sockets with their findings, the
// built-in "None" station, and the getters with their parameter checks.
#include "FakeBase.h"
#include "FakeUnits.h"
#include "JobAccess/JobAccessByMode.h"
#include "JobAccess/JobCache.h"
#include "MemoryAllocator/CPrgAlloc.h"
#include "ModuleClasses/Unit/ProdProg/ToolStation/CUnitToolStationData.h"
#include "TextJob.h"
#include "UnitTestSupport.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// A station of the job: its HEADER items and the rows of MARK, NOZZLEID and NEST.
struct Spec {
    // Must equal the second half of a nest configuration pair for the station to be found; Job
    // writes it as the section's name.
    std::string name;
    std::vector<std::pair<std::string, std::string>> header;
    std::vector<std::vector<std::string>> marks, toolIds, sockets;  // NESMKN/X/Y; NESNZIDN/X/Y, NESATT; NESN..NESATT
};

// Writes one table section: the column names first, then each row as cells closed by endrow. Cells
// carry no column name, so a row must list its values in the order of the columns.
std::string List(const char* level, const char* name, const std::vector<const char*>& columns,
                 const std::vector<std::vector<std::string>>& rows) {
    std::string t = std::string(level) + " 2 \"" + name + "\" {\n";
    for (const char* c : columns) t += std::string("column \"") + c + "\"\n";
    for (const auto& row : rows) {
        for (const std::string& cell : row) t += "cell \"" + cell + "\"\n";
        t += "endrow\n";
    }
    return t + "}\n";
}

// Builds the text of a whole job. nestConfig pairs a station's nickname with the name of its
// section under NESTSPEC. In this text a section marked 0 holds further levels, 1 holds items and
// 2 holds a table.
std::string Job(const std::vector<std::pair<std::string, std::string>>& nestConfig, const std::vector<Spec>& specs) {
    std::string t = "NC\ngroup 17 {\nfile 17 \"WOX-M1\" {\nBLOCK 0 \"MACHINECONFIG\" {\n";
    std::vector<std::vector<std::string>> rows;
    for (const auto& [nick, name] : nestConfig) rows.push_back({nick, name});
    t += List("LEVEL1", "NESTCONFIG", {"NECNICK", "NECNAME"}, rows);
    // A sibling in every level, so that a name looked for must be found as it is.
    t += "LEVEL1 0 \"NESTSPEC\" {\nLEVEL2 0 \"SPARE\" {\nLEVEL3 1 \"NOTE\" {\n}\n}\n";
    for (const Spec& s : specs) {
        t += "LEVEL2 0 \"" + s.name + "\" {\n";
        t += "LEVEL3 1 \"NOTE\" {\n}\nLEVEL3 1 \"HEADER\" {\n";
        for (const auto& [item, value] : s.header) t += "item \"" + item + "\" \"" + value + "\"\n";
        t += "}\n";
        // An empty vector leaves its section out altogether, which is how a test asks for a
        // missing section; HEADER and NESTCONFIG are written even when they have no content.
        if (!s.marks.empty()) t += List("LEVEL3", "MARK", {"NESMKN", "NESMKX", "NESMKY"}, s.marks);
        if (!s.toolIds.empty())
            t += List("LEVEL3", "NOZZLEID", {"NESNZIDN", "NESNZIDX", "NESNZIDY", "NESATT"}, s.toolIds);
        if (!s.sockets.empty())
            t += List("LEVEL3", "NEST", {"NESN", "NESX", "NESY", "NESH", "NESQ", "NESST", "NESATT"}, s.sockets);
        t += "}\n";
    }
    // Closes NESTSPEC, the block, the file and the group, in that order.
    return t + "}\n}\n}\n}\n";
}

// A complete station of `sockets` sockets, all of them read from the job.
Spec GoodSpec(const std::string& name, int sockets) {
    // NESTSN must stay the first header item, because other tests change the socket total through
    // header[0].
    Spec s{name,
           {{"NESTSN", std::to_string(sockets)},
            {"NESUNITID", "U1"},
            {"NESUSEMODULE", "jav/jek"},
            {"NESUSESTAGE", "Feeder/Tray"},
            {"NESLENTOP", "12.7"},
            {"NESLENBTM", "20"},
            {"NESWIDTHLEFT", "-5"},
            {"NESWIDTHRIGHT", "5"},
            {"NESTDSCPOSX", "1.5"},
            {"NESTDSCPOSY", "-2.5"}},
           {{"1", "10.0", "20.0"}, {"2", "-10.0", "-20.0"}},
           {{"1", "3.0", "4.0", "VYJ/VY"}},
           {}};
    // Socket 2 gets another type than its neighbours, so a test can tell that each record took its
    // own row.
    for (int n = 1; n <= sockets; ++n)
        s.sockets.push_back({std::to_string(n), "100.5", "-50", "1.0", "90", n == 2 ? "Picker" : "Tool", "VYJ/VY"});
    return s;
}

// One reported finding, reduced to its code and its texts; both must match, the texts in order.
struct Found {
    std::uint32_t code;
    std::vector<std::string> texts;
    bool operator==(const Found&) const = default;
};

// GoogleTest finds this printer through the namespace of Found and uses it in failure messages,
// with the code in hex as the tests write it.
void PrintTo(const Found& f, std::ostream* os) {
    *os << std::hex << "0x" << f.code << std::dec << " {";
    for (const auto& t : f.texts) *os << '"' << t << "\" ";
    *os << '}';
}

// Runs the loader on jobs made from text, with fake units behind the job access. Load does the
// whole round from text to findings, after which a test reads the stored records through core.
class ToolStationLoad : public unittest::UnitFixture {
protected:
    void SetUp() override {
        UnitFixture::SetUp();
        DropJobCache();
        jobaccess::SetContext(0, 2, nullptr, &units);
        ERROR_INFO s{0, 0};
        CPrgAlloc::GetInstance(0)->CreatePool(&s);
        core = CUnitCoreToolStationSpecData::GetInstance(0);
        core->InitPerJob();
    }
    void TearDown() override {
        core->ClearInsideData();
        DropJobCache();
        // The context holds a pointer to units, a member of this fixture, so it must be let go
        // before the fixture is destroyed.
        jobaccess::SetContext(0, 0, nullptr, nullptr);
        UnitFixture::TearDown();
    }
    // Loads the stations named from the job; the findings it reported.
    std::vector<Found> Load(const std::string& text, const char* station0, const char* station1 = "",
                            int expected = 1) {
        base.jobs["JOB"] = jobtest::Image(text);
        // Each load reuses the name "JOB", so a job cached from an earlier load could otherwise
        // answer for the new text.
        DropJobCache();
        // Opening and closing report into this local status, which leaves st to the load under
        // test.
        ERROR_INFO s{0, 0};
        std::uint32_t job = 0, block = 0, local = 0;
        EXPECT_EQ(JobOpenByMode(nullptr, 2, 0, "JOB", "", 0, nullptr, &job, &s, 0), 1);
        EXPECT_EQ(JobReadBlockByMode(job, 17, "WOX-M1", "MACHINECONFIG", &block, &s), 1);
        EXPECT_EQ(JobLocalCreateDataByMode(block, &local, &s), 1);
        // The zeroed buffers and the copy of one byte less than their size keep both names
        // terminated.
        char names[2][kStationNameSize] = {};
        std::strncpy(names[0], station0, kStationNameSize - 1);
        std::strncpy(names[1], station1, kStationNameSize - 1);
        core->ClearInsideData();
        // Cleared after the job is open, so that the list returned holds just what the load itself
        // reports.
        findings.clear();
        st = {0, 0};
        EXPECT_EQ(core->CreateToolStationSpecData(names, local, &st), expected);
        EXPECT_EQ(JobLocalCloseDataByMode(local, &s), 1) << "a section was left open";
        JobCloseByMode(job, &s);
        std::vector<Found> out;
        for (const auto& f : findings) out.push_back({f.code, f.texts});
        return out;
    }
    // Answers "fail" when the getter refuses the position, and "unset" when it reports success
    // without writing a name.
    std::string Nickname(int pos) {
        char text[kStationNameSize] = "unset";
        ERROR_INFO s{0, 0};
        return core->GetProgToolStationNickname(static_cast<std::int16_t>(pos), text, &s) ? text : "fail";
    }

    jobtest::FakeBase base;
    jobtest::FakeUnits units;
    CUnitCoreToolStationSpecData* core = nullptr;
};

TEST_F(ToolStationLoad, ACompleteStationIsStoredWithoutFindings) {
    // The wanted entry stands second and in lower case, so the look-up must go past "OTHER" and
    // ignore case.
    EXPECT_EQ(Load(Job({{"OTHER", "SPEC-B"}, {"atc-1", "SPEC-A"}}, {GoodSpec("SPEC-A", 3)}), "ATC-1"),
              std::vector<Found>{});
    const ToolStationSpecRecord* r = core->SpecRecord(0);
    ASSERT_NE(r, nullptr);
    EXPECT_STREQ(r->nickname, "atc-1");  // as the nest configuration writes it
    EXPECT_STREQ(r->specName, "SPEC-A");
    EXPECT_STREQ(r->unitId, "U1");
    EXPECT_EQ(r->socketTotal, 3);
    EXPECT_EQ(r->moduleType, 1);
    EXPECT_EQ(r->stageType, 1);
    // The job says 12.7: the fraction is cut off, as rounding would give 13.
    EXPECT_DOUBLE_EQ(r->sizeTop, 12.0);  // sizes are whole numbers
    EXPECT_DOUBLE_EQ(r->sizeLeft, -5.0);
    EXPECT_DOUBLE_EQ(r->tdsY, -2.5);
    EXPECT_EQ(r->sizeSet, 1);
    EXPECT_EQ(core->MarkCount(0), 2);
    EXPECT_DOUBLE_EQ(r->m_rgstToolStationMark[1].y, -20.0);
    EXPECT_EQ(core->ToolIDCount(0), 1);
    EXPECT_STREQ(r->m_rgstToolStationToolID[0].toolType, "VYJ/VY");
    const ToolStationSocketRecord* s = core->SocketRecords(0);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s[2].number, 3);
    EXPECT_DOUBLE_EQ(s[0].x, 100.5);
    EXPECT_DOUBLE_EQ(s[0].q, 90.0);
    EXPECT_STREQ(s[1].socketType, "Picker");
    EXPECT_EQ(core->SpecRecord(1), nullptr);  // position 1 had no name
    EXPECT_TRUE(Traced("CreateToolStationSpecData PrgOK"));
}

TEST_F(ToolStationLoad, FindingsOfTheSectionsAndItems) {
    // Each replaced section mixes values that are refused with others that pass. The expected list
    // is compared in order, so it follows the load: header, marks, nozzle IDs, then sockets.
    Spec bad = GoodSpec("SPEC-A", 3);
    // NESLENBTM and both widths are absent here without a finding, while the absent NESTDSCPOSX is
    // reported as an empty text.
    bad.header = {{"NESTSN", "2"},           {"NESUNITID", "TOOLONG"},  {"NESUSEMODULE", "JAV"},
                  {"NESUSESTAGE", ""},       {"NESLENTOP", "601"},      {"NESTDSCPOSY", "700.5"}};
    // Number 3, the empty X and the Y of 600.1 are refused in turn, giving 0x5520, 0x5521 and
    // 0x5522.
    bad.marks = {{"3", "0", "0"}, {"1", "", "600.1"}, {"2", "0", "0"}};  // third record not read
    // "VY" alone is refused, although the pair "VYJ/VY" in GoodSpec passes.
    bad.toolIds = {{"1", "30.1", "0", "VY"}};
    // Socket findings name the station by its nickname "ATC" and the socket as "NES01", unlike the
    // findings above them, which carry the section name. In the first row the height, angle, type
    // and last column are each refused.
    bad.sockets = {{"1", "0", "0", "100.5", "360", "Nozzle", "XX"}, {"", "1", "1", "1", "1", "Tool", ""}};
    const std::vector<Found> expected = {
        {0x551A, {"SPEC-A", "TOOLONG"}},
        {0x551C, {"SPEC-A", "JAV"}},
        {0x551D, {"SPEC-A", ""}},
        {0x553E, {"SPEC-A", "601"}},
        {0x5550, {"SPEC-A", ""}},  // an empty calibration-unit position is out of range
        {0x5551, {"SPEC-A", "700.5"}},
        {0x5520, {"SPEC-A", "3"}},
        {0x5521, {"SPEC-A", ""}},
        {0x5522, {"SPEC-A", "600.1"}},
        {0x5526, {"SPEC-A", "30.1"}},
        {0x554B, {"SPEC-A", "VY"}},
        {0x5515, {"ATC", "NES01", "100.5"}},
        {0x5516, {"ATC", "NES01", "360"}},
        {0x554E, {"ATC", "NES01", "Nozzle"}},
        {0x554D, {"ATC", "NES01", "XX"}},
        {0x5512, {"ATC", ""}},  // the second record's number is empty: its items are left
    };
    // The load must still answer 1: bad values are reported without making it fail.
    EXPECT_EQ(Load(Job({{"ATC", "SPEC-A"}}, {bad}), "ATC"), expected);
    const ToolStationSpecRecord* r = core->SpecRecord(0);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->moduleType, 0);
    // A refused number leaves the field at 0, yet the mark's record still counts, so the count
    // below is 2.
    EXPECT_EQ(r->m_rgstToolStationMark[0].number, 0);
    EXPECT_EQ(core->MarkCount(0), 2);
    EXPECT_STREQ(core->SocketRecords(0)[0].socketType, "");
    EXPECT_EQ(core->SocketRecords(0)[1].number, 0);
}

TEST_F(ToolStationLoad, MissingSectionsAndRecordCounts) {
    // The three empty vectors make Job leave out MARK, NOZZLEID and NEST.
    Spec noParts{"SPEC-A", {{"NESTSN", "2"}}, {}, {}, {}};
    // The header still promises three sockets while one row remains, which gives 0x5517.
    Spec fewer = GoodSpec("SPEC-A", 3);
    fewer.sockets.resize(1);
    // The added row has the type "Nozzle", which would bring a finding if it were read; an empty
    // list of findings therefore shows that reading stops at the total of 2.
    Spec more = GoodSpec("SPEC-A", 2);
    more.sockets.push_back({"3", "1", "1", "1", "1", "Nozzle", ""});  // beyond the total: not read
    Spec emptyTotal = GoodSpec("SPEC-A", 1);
    emptyTotal.header[0].second = "";
    // 300 is refused with its text in the finding, whereas an empty total is reported with the
    // section name.
    Spec bigTotal = GoodSpec("SPEC-A", 1);
    bigTotal.header[0].second = "300";
    // The first two cases differ in their first finding: 0x554F when there are entries but none
    // for the station, 0x5547 when there are no entries at all. The findings after it are the
    // same.
    struct Case {
        const char* name;
        std::string job;
        std::vector<Found> findings;
    } cases[] = {
        // Without a station entry the station's section name stays empty and names no section.
        {"no station entry", Job({{"OTHER", "SPEC-A"}}, {GoodSpec("SPEC-A", 1)}),
         {{0x554F, {}}, {0x5548, {}}, {0x551E, {"MACHINECONFIG.NESTSPEC..MARK"}}, {0x5523, {""}}}},
        {"no nest configuration record", Job({}, {GoodSpec("SPEC-A", 1)}),
         {{0x5547, {}}, {0x5548, {}}, {0x551E, {"MACHINECONFIG.NESTSPEC..MARK"}}, {0x5523, {""}}}},
        {"no marks, nozzle IDs or sockets", Job({{"ATC", "SPEC-A"}}, {noParts}),
         {{0x551A, {"SPEC-A", ""}},  // absent header items reach their setters as empty texts
          {0x551C, {"SPEC-A", ""}},
          {0x551D, {"SPEC-A", ""}},
          {0x5550, {"SPEC-A", ""}},
          {0x5551, {"SPEC-A", ""}},
          {0x551E, {"MACHINECONFIG.NESTSPEC.SPEC-A.MARK"}}, {0x5523, {"SPEC-A"}}, {0x5549, {}}}},
        {"fewer sockets than the total", Job({{"ATC", "SPEC-A"}}, {fewer}), {{0x5517, {"SPEC-A", "SPEC-A"}}}},
        {"more sockets than the total", Job({{"ATC", "SPEC-A"}}, {more}), {}},
        {"empty socket total", Job({{"ATC", "SPEC-A"}}, {emptyTotal}), {{0x550F, {"SPEC-A"}}}},
        {"socket total above 255", Job({{"ATC", "SPEC-A"}}, {bigTotal}), {{0x550F, {"300"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mark();
        EXPECT_EQ(Load(c.job, "ATC"), c.findings);
        // Findings go out as messages; the status of the load stays free of an error code.
        EXPECT_EQ(st.ErrCode, 0u);
    }
}

TEST_F(ToolStationLoad, NoneStationIsBuiltInAndHidesItsSocketBehindTheFacade) {
    // The job has neither nest entries nor stations, so a load without findings shows that "none"
    // is filled in without them. The name matches in lower case too.
    EXPECT_EQ(Load(Job({}, {}), "", "none"), std::vector<Found>{});
    const ToolStationSpecRecord* r = core->SpecRecord(1);
    ASSERT_NE(r, nullptr);
    EXPECT_STREQ(r->specName, "None");
    EXPECT_STREQ(r->unitId, "NONE");
    EXPECT_EQ(core->MarkCount(1), 2);
    EXPECT_EQ(r->m_rgstToolStationMark[1].number, 2);
    EXPECT_EQ(core->ToolIDCount(1), 1);
    // The nickname keeps the spelling that was asked for, while the section name above is the
    // fixed "None".
    EXPECT_EQ(Nickname(1), "none");
    // Starts at 9, a value neither getter should give, so that a call that writes nothing is
    // noticed.
    std::uint16_t total = 9;
    EXPECT_EQ(core->GetProgSocketTotal(1, &total, &st), 1);
    EXPECT_EQ(total, 1);
    char type[kSocketTypeSize] = {};
    EXPECT_EQ(core->GetProgSocketType(1, 0, type, &st), 1);
    EXPECT_STREQ(type, "Tool");
    CUnitToolStationSpecData* facade = CUnitToolStationSpecData::GetInstance(0);
    facade->SetSide(0);
    EXPECT_EQ(facade->GetProgSocketTotal(1, &total, &st), 1);
    // The same station has one socket when core is asked and none through the facade, so callers
    // of the two must not expect equal totals.
    EXPECT_EQ(total, 0);
    EXPECT_EQ(Nickname(0), "fail");  // the empty name was skipped
}

TEST_F(ToolStationLoad, GetterParameterChecks) {
    // Fills position 0 with two sockets and leaves position 1 empty; the cases below depend on
    // both.
    Load(Job({{"ATC", "SPEC-A"}}, {GoodSpec("SPEC-A", 2)}), "ATC");
    char text[kStationNameSize] = "old";
    std::uint16_t total = 0;
    struct Case {
        const char* name;
        std::int16_t position, socket;
        std::uint32_t code;
        const char* trace;
    } cases[] = {
        {"position above 1", 2, 0, 0x5504, "ChkParam:[PosIdx Range Err]"},
        {"negative position", -1, 0, 0x5504, "  PosIdx:[-1]"},
        {"station not loaded", 1, 0, 0x5502, "ChkParam:[Null Data Object]"},
        {"socket past the total", 0, 2, 0x5503, "   Index:[2]"},
        {"negative socket", 0, -1, 0x5503, "ChkParam:[Index Range Error]"},
    };
    // With a total of 2 the valid socket indexes are 0 and 1, so 2 is the first one refused.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mark();
        // The sub-code starts at 7 to show that a refused call resets it to 0 instead of leaving
        // an old value.
        st = {0, 7};
        EXPECT_EQ(core->GetProgSocketType(c.position, c.socket, text, &st), 0);
        EXPECT_EQ(st.ErrCode, c.code);
        EXPECT_EQ(st.SubErrCode, 0u);
        EXPECT_TRUE(Traced(c.trace));
        EXPECT_TRUE(Traced("   GetProgSocketType"));
        // A refused call must leave the caller's buffer as it was.
        EXPECT_STREQ(text, "old");
    }
    // A null output pointer is refused with a trace line and the answer 0, even though the station
    // is loaded.
    EXPECT_EQ(core->GetProgSocketTotal(0, nullptr, &st), 0);
    EXPECT_TRUE(Traced("****** Null Error ******"));
    EXPECT_EQ(core->GetProgSocketTotal(0, &total, &st), 1);
    EXPECT_EQ(total, 2);
    // After clearing, position 0 gives 0x5502, the same code as a position that was not loaded.
    core->ClearInsideData();
    EXPECT_EQ(core->GetProgToolStationNickname(0, text, &st), 0);
    EXPECT_EQ(st.ErrCode, 0x5502u);
}

}  // namespace
