// The sequence loader and the consistency-check chain of a lane's download, in both job-access
// modes: the host's job reader and the job image of a fake base. The sequence units load no
// records yet; the tests set what their pending steps answer where a road depends on it.
#include "FakeBase.h"
#include "FakeUnits.h"
#include "JobReader.h"
#include "RoadJobs.h"
#include "TextJob.h"
#include "UnitTestSupport.h"

#include "JobAccess/HostReaderMode.h"
#include "JobAccess/JobAccessContext.h"
#include "JobAccess/JobCache.h"
#include "ModuleClasses/Coordinator/ProdProg/CCooCoreProdProg.h"
#include "ModuleClasses/Coordinator/ProdProg/CCooProdProg.h"
#include "ModuleClasses/Coordinator/ProdProg/PendingUnitSteps.h"
#include "ModuleClasses/Coordinator/ProdProg/SeqIdLookup.h"
#include "ModuleClasses/Unit/ProdProg/PlaceOrder/CUnitCorePlaceOrderTable.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using roadjobs::Job;
using roadjobs::JobParts;

enum class Mode { HostReader, JobImage };

// What the pending steps answer in a test, by step name and index.
std::map<std::string, std::function<std::int32_t(std::int32_t index)>> g_answers;
bool Answer(const char* step, std::int32_t index, std::int32_t* answer) {
    const auto it = g_answers.find(step);
    if (it == g_answers.end()) return false;
    *answer = it->second(index);
    return true;
}

class HostReader : public IHostJobReader {
public:
    std::int32_t MOpen(std::int32_t kind, const char* key, const char* section, std::int32_t side,
                       const char* extra) override {
        return jobreader::JeZibMOpen(kind, key, section, side, extra);
    }
    std::int32_t MClose(std::int32_t c) override { return jobreader::JeZibMClose(c); }
    std::int32_t MFirst(std::int32_t c) override { return jobreader::JeZibMFirst(c); }
    std::int32_t MLast(std::int32_t c) override { return jobreader::JeZibMLast(c); }
    std::int32_t MNext(std::int32_t c) override { return jobreader::JeZibMNext(c); }
    const char* MGetValue(std::int32_t c, const char* item) override { return jobreader::JeZibMGetValue(c, item); }
    const char* ReadSimpleItem(std::int32_t kind, const char* key, const char* path) override {
        return jobreader::JeZibReadSimpleItem(kind, key, path);
    }
};

// The loaded units as the job access asks them: the placements are those of the place-order
// table, as in a check run; the other sequences as the test sets them.
class LoadedUnits : public jobtest::FakeUnits {
public:
    bool HasSeqId(JobSeqKind kind, int core, long id) override { return HasSequenceId(kind, core, id); }
};

// A list section of the coordinate block: columns, then rows of cells.
std::string List(int level, const char* name, const std::vector<std::string>& columns,
                 const std::vector<std::vector<std::string>>& rows) {
    std::string t = "LEVEL" + std::to_string(level) + " 2 \"" + name + "\" {\n";
    for (const std::string& c : columns) t += "column \"" + c + "\"\n";
    for (const auto& row : rows) {
        for (const std::string& cell : row) t += "cell \"" + cell + "\"\n";
        t += "endrow\n";
    }
    return t + "}\n";
}

// The top side: the model's order sections and the side's records. Outside a check run the module
// being checked is module 0: its order records carry ModuleNumber 0, its feeders ids 1001 to 2999.
std::string TopSide(const std::string& model, const std::string& common) {
    return "LEVEL2 0 \"WOX-M1\" {\n" + model + "}\n" + common;
}

class SeqData : public unittest::UnitFixture, public ::testing::WithParamInterface<Mode> {
protected:
    void SetUp() override {
        UnitFixture::SetUp();
        setenv("WOX_JOB_OPEN_RETRY_MS", "0", 1);
        g_answers.clear();
        pending::StepAnswerHook() = &Answer;
        CCooProdProg::GetInstance(0)->InitPerJob();
        core = CCooCoreProdProg::GetInstance(0);
    }
    void TearDown() override {
        pending::StepAnswerHook() = nullptr;
        jobreader::Unload();
        jobaccess::SetContext(0, 0, nullptr, nullptr);
        DropJobCache();
        UnitFixture::TearDown();
    }
    // Downloads the job in the test's mode: 1 or 0 as the download answers.
    int Run(const JobParts& parts) {
        const std::vector<std::uint8_t> image = jobtest::Image(Job(parts));
        DropJobCache();
        if (GetParam() == Mode::JobImage) {
            base.jobs["JOB"] = image;
            jobaccess::SetContext(0, jobaccess::kImageMode, nullptr, &units);
        } else {
            EXPECT_TRUE(jobreader::Load(image.data(), image.size()));
            hostmode::GetState() = hostmode::State{};
            jobaccess::SetContext(0, 1, &reader, &units);
        }
        findings.clear();
        Mark();
        st = {0, 0};
        const int r = core->DownloadCurrentProg(1, "JOB", "1", 0, 0, "", "WOX-M1", 1, &st);
        return r;
    }
    // The findings of the sequence loader and its job access (code group 0x21).
    std::vector<std::uint32_t> JobCodes() const {
        std::vector<std::uint32_t> codes;
        for (const auto& f : findings)
            if ((f.code >> 8) == 0x21) codes.push_back(f.code);
        return codes;
    }
    long At(const std::string& line) const {
        const std::vector<std::string> lines = Lines();
        const auto it = std::find(lines.begin(), lines.end(), line);
        return it == lines.end() ? -1 : it - lines.begin();
    }

    jobtest::FakeBase base;
    LoadedUnits units;
    HostReader reader;
    CCooCoreProdProg* core = nullptr;
};

INSTANTIATE_TEST_SUITE_P(BothModes, SeqData, ::testing::Values(Mode::HostReader, Mode::JobImage),
                         [](const auto& info) { return info.param == Mode::HostReader ? "HostReader" : "JobImage"; });

const std::vector<std::string> kOrderColumns = {"Id", "ModuleNumber"};

// Glue, inspection and solder-inspection order records of the module and the side's records.
std::string AllKinds() {
    std::string model, common;
    for (const char* kind : {"GLUE", "INSPECTION", "SolderInspection"}) {
        model += List(3, kind, kOrderColumns, {{"1", "0"}, {"2", "2"}});
        common += List(2, kind, {"Id"}, {{"1"}, {"2"}});
    }
    return TopSide(model, common);
}

TEST_P(SeqData, WholeJobLoadsWithoutFindingAndSkipsEveryMark) {
    EXPECT_EQ(Run({}), 1);
    EXPECT_TRUE(findings.empty());
    EXPECT_TRUE(Traced("CUnitCoreMarkSeq::AllSkipExceptMarkIndex pending: every mark set to skip"));
    // A module without sequences and without a jog-judgement mark ends before its mark groups.
    EXPECT_FALSE(Traced("PriMarkGroupSeq START"));
    EXPECT_FALSE(Traced("CreateSeqData PrgOK"));
    EXPECT_TRUE(Traced("DataCheck PrgOK"));
}

TEST_P(SeqData, JogJudgementMarkKeepsItsMarkAndTheMarkGroupsLoad) {
    g_answers["CUnitCoreMarkSeq::GetJogJudgeMarkIndex"] = [](std::int32_t) { return 2; };
    EXPECT_EQ(Run({}), 1);
    EXPECT_TRUE(Traced("CUnitCoreMarkSeq::AllSkipExceptMarkIndex pending: every mark but the jog-judgement mark set to skip"));
    EXPECT_TRUE(Traced("PriMarkGroupSeq START"));
    EXPECT_TRUE(Traced("CreateSeqData PrgOK"));
}

TEST_P(SeqData, SequenceKindsLoadByHeadType) {
    struct Case {
        const char* name;
        int head;
        std::vector<const char*> loaded;
    };
    const Case cases[] = {
        {"glue head", 101, {"CUnitCoreGlueSeq::AddGlueSeqData"}},
        {"glue head of the other kind", 102, {"CUnitCoreGlueSeq::AddGlueSeqData"}},
        {"inspection head", 305, {"CUnitCoreInspectionSeq::AddInspectionSeqData"}},
        {"solder-inspection head", 303, {"CUnitCoreSolderInspectionSeq::AddSldIspSeqData"}},
        {"none of them", 8, {}},
    };
    const char* const all[] = {"CUnitCoreGlueSeq::AddGlueSeqData", "CUnitCoreInspectionSeq::AddInspectionSeqData",
                               "CUnitCoreSolderInspectionSeq::AddSldIspSeqData"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A jetting head reads its apply parameters.
        const std::string sections = c.head == 102 ? roadjobs::kApplyParam : "";
        EXPECT_EQ(Run({.headType = c.head, .machineSections = sections, .coordinate = AllKinds()}), 1);
        EXPECT_EQ(JobCodes(), std::vector<std::uint32_t>{});
        for (const char* op : all) {
            const bool expected = std::find(c.loaded.begin(), c.loaded.end(), std::string(op)) != c.loaded.end();
            // A built unit's sequence pass traces its start.
            const std::string pass = std::string(op).substr(std::string(op).find("::") + 2);
            EXPECT_EQ(Traced(std::string(op) + " pending: sequence records not loaded") || Traced(pass + " PrgSt"),
                      expected)
                << op;
        }
        // A module with sequences sets no mark to skip and loads its mark groups.
        EXPECT_EQ(Traced("PriMarkGroupSeq START"), !c.loaded.empty());
    }
}

// Feeders of the module being checked (module 0: ids 1001 to 2999), each with the sequence IDs
// of its RefList, and one feeder of module 1 that the order table leaves out.
std::string Feeders(const std::vector<std::string>& refLists) {
    std::vector<std::vector<std::string>> rows;
    for (std::size_t i = 0; i < refLists.size(); ++i)
        rows.push_back({"1", std::to_string(1001 + i), "0", "R-10K-0603", refLists[i]});
    rows.push_back({"1", "11001", "0", "R-10K-0603", "\t99"});
    return List(1, "FEEDERSETUP", {"SlotAvailable", "FeederId", "SubSlot", "PartNumber", "RefList"}, rows);
}

// The model's insert order (its PLACEMENT lines) and the side's placement records of the IDs.
std::string Placements(const std::vector<std::string>& columns, const std::vector<std::vector<std::string>>& order,
                       const std::vector<std::string>& ids) {
    std::vector<std::vector<std::string>> records;
    for (const std::string& id : ids) records.push_back({id, "0"});
    return TopSide(List(3, "PLACEMENT", columns, order), List(2, "PLACEMENT", {"Id", "GSQSS"}, records));
}

CUnitCorePlaceOrderTable& OrderTable() { return *CUnitCorePlaceOrderTable::GetInstance(0); }

// The PLACEMENT lines complete the order table of the feeder data: an entry's rank is its
// place by insert order, and it survives the sorts by sequence ID of the later counts.
TEST_P(SeqData, PlacementLinesRankTheOrderTableByInsertOrder) {
    const std::vector<std::string> columns = {"ID", "InsertOrder1", "HOLDERNUMBER", "AutoTool", "GSQINDEX",
                                              "XsPosPick", "TERMFLAG", "Priority"};
    EXPECT_EQ(Run({.feederSetup = Feeders({"\t10", "\t11"}),
                   .coordinate = Placements(columns,
                                            {{"10", "2", "1", "2-3", "2", "4", "1", "-5"},
                                             {"11", "1", "2", "none", "3", "5", "2", ""}},
                                            {"10", "11"})}),
              1);
    EXPECT_EQ(JobCodes(), std::vector<std::uint32_t>{});
    EXPECT_TRUE(Traced("SeqCntFromJobAPI:[2]"));
    EXPECT_TRUE(Traced("PLACEMENT LineNum=2"));
    std::uint16_t count = 0;
    OrderTable().GetProgTotalPlaceOrder(&count);
    ASSERT_EQ(count, 2);
    struct Want {
        std::int32_t seq;
        std::int16_t rank, holder, tool, product;
        std::uint8_t pick, term;
        std::int32_t priority;
    };
    // By sequence ID (the table's order after the counts); 11 comes first by insert order. Values
    // out of their range (GSQINDEX 3, XsPosPick 5, TERMFLAG 2) keep the defaults.
    const Want want[] = {{10, 1, 1, 23, 2, 4, 1, -5}, {11, 0, 2, 0, 1, 0, 0, 0}};
    for (std::uint16_t i = 0; i < count; ++i) {
        PlaceOrderRecord e;
        ASSERT_EQ(OrderTable().GetProgPlaceOrderData(i, &e, &st), 1);
        EXPECT_EQ(e.SeqID, want[i].seq);
        EXPECT_EQ(e.PlaceOdrIdx, want[i].rank) << e.SeqID;
        EXPECT_EQ(e.HolderNum, want[i].holder) << e.SeqID;
        EXPECT_EQ(e.ToolNum, want[i].tool) << e.SeqID;
        EXPECT_EQ(e.ProductIndex, want[i].product) << e.SeqID;
        EXPECT_EQ(e.XsPosPick, want[i].pick) << e.SeqID;
        EXPECT_EQ(e.TerminateSeq, want[i].term) << e.SeqID;
        EXPECT_EQ(e.Priority, want[i].priority) << e.SeqID;
        std::int32_t rank = -1;
        EXPECT_EQ(OrderTable().SrchSeqIDIdx(e.SeqID, &rank), 1);
        EXPECT_EQ(rank, want[i].rank);
    }
    EXPECT_EQ(OrderTable().HeadACount(), 2);
}

// What the PLACEMENT lines report: holder numbers against the heads' holders, fewer lines than
// the feeders name; every finding with its arguments.
TEST_P(SeqData, PlacementLineFindings) {
    struct Case {
        const char* name;
        int head;
        std::vector<std::string> refLists;
        std::vector<std::vector<std::string>> order;  // ID, InsertOrder1, HOLDERNUMBER
        std::vector<unittest::Finding> want;
        // The job image refuses a reference list that names a record its section lacks: both
        // counts fail (0x211C, 0x2121) and the order table keeps the feeder data.
        bool missingRecord = false;
    };
    using F = unittest::Finding;
    const Case cases[] = {
        {"holders within a 12-holder head; 100 counts as 0", 1, {"\t1\t2"}, {{"1", "1", "12"}, {"2", "2", "100"}}, {}},
        {"holder 113 on a 12-holder head", 1, {"\t1\t2"}, {{"1", "7", "113"}, {"2", "2", "1"}},
         {F{0x5B0A, 1, 3, {"7", "13", "12"}}}},
        {"holder 0 without a lane setting", 1, {"\t1"}, {{"1", "4", "0"}}, {F{0x5B0A, 1, 2, {"4", "0"}}}},
        {"holder 300", 1, {"\t1"}, {{"1", "4", "300"}}, {F{0x5B0A, 1, 2, {"4", "300"}}}},
        {"a huge holder number is refused, never wrapped", 1, {"\t1"}, {{"1", "4", "65637"}},
         {F{0x5B0A, 1, 2, {"4", "32767"}}}},
        {"holder 250 without head B passes", 8, {"\t1"}, {{"1", "1", "250"}}, {}},
        {"fewer lines than the feeders name: the entry without a line keeps holder 0",
         8,
         {"\t1\t2\t3"},
         {{"1", "1", "1"}, {"3", "2", "1"}},
         {F{0x2136, 0, 0, {}}, F{0x5B08, 0, 0, {}}, F{0x5B0A, 2, 2, {"0", "0"}}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> ids;
        for (const auto& line : c.order) ids.push_back(line[0]);
        EXPECT_EQ(Run({.headType = c.head,
                       .feederSetup = Feeders(c.refLists),
                       .coordinate = Placements({"ID", "InsertOrder1", "HOLDERNUMBER"}, c.order, ids)}),
                  1);
        const std::vector<unittest::Finding> want =
            c.missingRecord && GetParam() == Mode::JobImage
                ? std::vector<unittest::Finding>{F{0x211C, 0, 0, {}}, F{0x2121, 0, 0, {}}}
                : c.want;
        std::vector<unittest::Finding> got;
        for (const auto& f : findings)
            if ((f.code >> 8) == 0x21 || (f.code >> 8) == 0x5B) got.push_back(f);
        std::vector<std::uint32_t> gotCodes, wantCodes;
        for (const auto& f : got) gotCodes.push_back(f.code);
        for (const auto& f : want) wantCodes.push_back(f.code);
        ASSERT_EQ(gotCodes, wantCodes);
        for (std::size_t i = 0; i < got.size(); ++i) {
            if (got[i].code >> 8 == 0x21) continue;  // the sub-code is the job status
            EXPECT_EQ(got[i].sub, want[i].sub) << i;
            EXPECT_EQ(got[i].texts, want[i].texts) << i;
        }
    }
}

// A malformed "AutoTool" ends the load of the order table and with it the module's download;
// the finding says why.
TEST_P(SeqData, MalformedAutoToolEndsTheDownload) {
    for (const char* tool : {"5", "2-", "a-3"}) {
        SCOPED_TRACE(tool);
        EXPECT_EQ(Run({.feederSetup = Feeders({"\t1"}),
                       .coordinate = Placements({"ID", "InsertOrder1", "HOLDERNUMBER", "AutoTool"},
                                                {{"1", "1", "1", tool}}, {"1"})}),
                  0);
        EXPECT_TRUE(Traced("PriOdrTblAddDt2 PrgNG5"));
        std::vector<std::uint32_t> subs;
        for (const auto& f : findings)
            if (f.code == 0x5B01) subs.push_back(f.sub);
        EXPECT_EQ(subs, std::vector<std::uint32_t>{tool[0] == 'a' ? 1u : 2u});  // 1: no station, 2: no socket
    }
}

TEST_P(SeqData, DuplicatedSequenceVerdictOfTheBoards) {
    const std::string two = "cell \"1\"\ncell \"10.000\"\ncell \"10.000\"\ncell \"0.00\"\ncell \"0\"\nendrow\n"
                            "cell \"2\"\ncell \"130.000\"\ncell \"10.000\"\ncell \"0.00\"\ncell \"0\"\nendrow\n";
    struct Case {
        const char* name;
        std::string boards;
        const char* verdict;
        bool placementCheck;
    };
    const Case cases[] = {{"one board: no copied boards", "", "DuplicateSeq verdict 2", false},
                          {"copied boards without sequences on board 1", two, "DuplicateSeq verdict 3", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run({.boards = c.boards}), 1);
        EXPECT_TRUE(Traced(c.verdict));
        EXPECT_EQ(Traced("CUnitCorePlaceSeq::CheckDuplicateSeq pending: placements not checked for duplicates"),
                  c.placementCheck);
        EXPECT_FALSE(Traced("CUnitCoreModuleData::CheckDuplicateSeq pending: module not checked for duplicates"));
    }
}

// Reference marks of one placement: their positions by mark index.
TEST_P(SeqData, ReferenceMarkArrangementSubCodes) {
    struct Case {
        const char* name;
        char type;  // 0: the marks of a placement; else of a mark of this type
        std::vector<std::pair<int, int>> marks;
        std::vector<std::uint32_t> subs;
    };
    const Case cases[] = {
        {"two marks at one place", 0, {{10, 10}, {10, 10}}, {21}},
        {"two distinct marks", 0, {{10, 10}, {50, 40}}, {}},
        {"three on a line", 0, {{0, 0}, {10, 10}, {20, 20}}, {32}},
        {"four on a slanted line", 0, {{0, 0}, {10, 20}, {20, 40}, {30, 60}}, {42}},
        {"F mark with two distinct reference marks", 'F', {{10, 10}, {50, 40}}, {21}},
        {"N mark with two distinct reference marks", 'N', {{10, 10}, {50, 40}}, {}},
        {"N mark with two reference marks at one place", 'N', {{10, 10}, {10, 10}}, {21}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_answers.clear();
        const char* total = c.type == 0 ? "CUnitCorePlaceSeq::GetProgTotalPlaceSeq" : "CUnitCoreMarkSeq::GetProgTotalMarkSeq";
        const char* refs = c.type == 0 ? "CUnitCorePlaceSeq::GetProgRefMarkIndex" : "CUnitCoreMarkSeq::GetProgRefMarkIndex";
        g_answers[total] = [](std::int32_t) { return 1; };
        g_answers["CUnitCoreMarkSeq::GetProgMarkType"] = [type = c.type](std::int32_t) { return type; };
        const int count = static_cast<int>(c.marks.size());
        g_answers[refs] = [count](std::int32_t slot) { return slot < count ? slot : 0xFFFF; };
        g_answers["CUnitCoreMarkSeq::GetProgMarkPosX"] = [&c](std::int32_t i) { return c.marks[i].first; };
        g_answers["CUnitCoreMarkSeq::GetProgMarkPosY"] = [&c](std::int32_t i) { return c.marks[i].second; };
        EXPECT_EQ(Run({}), 1);
        std::vector<std::uint32_t> subs;
        for (const auto& f : findings)
            if (f.code == 0x213F) subs.push_back(f.sub);
        EXPECT_EQ(subs, c.subs);
        EXPECT_EQ(findings.size(), c.subs.size());
    }
}

TEST_P(SeqData, BackupPinPaths) {
    const std::string pins = List(2, "BACKUPPIN", {"Id"}, {{"1"}});
    const std::string order = List(3, "BACKUPPIN", {"Id"}, {{"1"}});
    const std::string mark = List(3, "MARK", {"Id"}, {{"9"}});
    struct Case {
        const char* name;
        int autoPins;
        int count;
        std::string coordinate;
        std::vector<std::uint32_t> codes;
        std::vector<const char*> traced, notTraced;
        bool imageOnly = false;  // the host's reader reads any block: a missing one shows in its sections
    };
    const Case cases[] = {
        {"manual pins are checked", 0, 0, TopSide(mark, pins), {},
         {"CUnitCoreBackupPinSeq::CheckBackupPinSeq pending: backup pins not checked"},
         {"CUnitCoreBackupPinSeq::CreateBackupPinSeq pending: backup pins not loaded"}},
        {"automatic pins without a sequence skip the insert order", 1, 0, TopSide(mark, pins), {},
         {"CUnitCoreBackupPinSeq::CreateBackupPinSeq pending: backup pins not loaded",
          "PriAddBackupPinOrderData PrgOK0"},
         {"CUnitCoreBackupPinSeq::CheckBackupPinSeq pending: backup pins not checked"}},
        {"automatic pins with their insert order", 1, 2, TopSide(mark + order, pins), {},
         {"CUnitCoreBackupPinSeq::AddInsertOrder pending: backup-pin insert order not loaded"}, {}},
        {"automatic pins without their insert order", 1, 2, TopSide(mark + List(3, "GLUE", {"Id"}, {}), pins), {0x2146},
         {}, {"CUnitCoreBackupPinSeq::AddInsertOrder pending: backup-pin insert order not loaded"}, true},
    };
    for (const Case& c : cases) {
        if (c.imageOnly && GetParam() == Mode::HostReader) continue;
        SCOPED_TRACE(c.name);
        g_answers["CUnitCoreBackupPinSeq::GetProgBackupPinSeqCnt"] = [n = c.count](std::int32_t) { return n; };
        const std::string process = "item \"UseAutoBackupPin\" \"" + std::to_string(c.autoPins) + "\"\n";
        EXPECT_EQ(Run({.process = process, .coordinate = c.coordinate}), 1);
        EXPECT_EQ(JobCodes(), c.codes);
        for (const char* line : c.traced) EXPECT_TRUE(Traced(line)) << line;
        for (const char* line : c.notTraced) EXPECT_FALSE(Traced(line)) << line;
    }
}

// Checks of different steps of the chain, in the chain's order.
TEST_P(SeqData, ConsistencyChecksRunInTheirOrder) {
    EXPECT_EQ(Run({}), 1);
    const char* const order[] = {
        "CUnitCoreModuleData::CheckSpecialHeadItems",
        "CheckPlacePartAmountProt",                    "CUnitCorePlaceSeq::CheckUseNozzle",
        "CUnitCoreMarkSeq::CheckMarkSeqLimit",         "PriChkPartsCameraLP",  // the position limits' first
        "CUnitCoreGlueSeq::IsOKGlueHeight",            "CUnitCoreNestData::CheckLoadCheckNozzleOfParts",
        "CUnitCoreModuleData::CheckOnTheFlyCameraParts", "CUnitCoreMarkSeq::IsCheckReadMarkLongConveyor",
        "CUnitCoreModuleData::CheckTrayStageUnits",    "ChkBottom2DData",
        "CUnitCoreFeederData::CheckTrayThickness",     "CUnitCoreModuleData::CheckHeadProcessOptions",
        "CUnitCoreModuleData::CheckMultiMarkReadingSolder", "CUnitCoreModuleData::CheckSRParts",
        "CUnitCorePlaceSeq::CheckGroupMasterSlaveParts", "CUnitCoreFeederData::ChkVAFeederAVL",
    };
    long last = -1;
    for (const char* name : order) {
        const long at = At(std::string(name) + " pending: check not run");
        EXPECT_GT(at, last) << name;
        last = at;
    }
    EXPECT_GT(At("PriChkPairModuleProduct."), At("CUnitCoreMarkSeq::IsCheckReadMarkJobJudge pending: check not run"));
    EXPECT_TRUE(Traced("CUnitCoreModuleData::PlacedPartsChk pending: check not run (no sequences: 1)"));
    EXPECT_FALSE(Traced("PriCheckVAPartSizeWithShape pending: check not run"));  // special specification 12 off
}

TEST_P(SeqData, ChainStopsAtACheckThatCannotDoItsWorkUnlessItsAnswerIsNotUsed) {
    struct Case {
        const char* failing;
        int answer;
        const char* after;  // a later check
    };
    const Case cases[] = {
        {"PriChkPartsCameraLP", 1, "CUnitCoreGlueSeq::IsOKGlueHeight"},
        {"CUnitCoreGlueSeq::IsOkGlueDataConsistency", 1, "CUnitCoreGlueSeq::CheckGlueApplyHeightRange"},
        {"CUnitCoreGlueSeq::IsOKGlueHeight", 0, "CUnitCoreGlueSeq::CheckDispParamGlueMark"},
        {"CUnitCoreModuleData::CheckSpecialHeadItems", 0, "CheckPlacePartAmountProt"},
        {"CUnitCoreFeederData::ChkVAFeederAVL", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing);
        g_answers.clear();
        g_answers[c.failing] = [](std::int32_t) { return 0; };
        EXPECT_EQ(Run({}), c.answer);
        if (c.after != nullptr) {
            EXPECT_EQ(Traced(std::string(c.after) + " pending: check not run"), c.answer == 1);
        }
        EXPECT_EQ(Traced(std::string("DataCheck PrgNG ") + c.failing), c.answer == 0);
        if (c.answer == 0) {
            EXPECT_EQ(st.ErrCode >> 16, 0x8637u);
        }
    }
}

}  // namespace
