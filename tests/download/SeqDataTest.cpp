// The sequence loader and the consistency-check chain of a lane's download, in both job-access
// modes: the host's job reader and the job image of a fake base. The sequence units load no
// records yet; the tests set what their pending steps answer where a road depends on it.
#include "DownloadFixture.h"
#include "RoadJobs.h"
#include "SeqJobText.h"
#include "child.h"
#include "test_root.h"

#include "ModuleClasses/Check/ProdProg/Module/ModulePartSupplyChecks.h"
#include "ModuleClasses/Coordinator/ProdProg/PendingUnitSteps.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/MarkSeq/CUnitCoreMarkSeq.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PlaceOrder/CUnitCorePlaceOrderTable.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/PlaceSeqItems.h"
#include "Settings/CUnitControlDataCheck.h"
#include "Settings/CUnitSpecialInfo.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using roadjobs::Job;
using roadjobs::JobParts;

using jobtest::Mode;

// What the pending steps answer in a test, by step name and index.
std::map<std::string, std::function<std::int32_t(std::int32_t index)>> g_answers;
bool Answer(const char* step, std::int32_t index, std::int32_t* answer) {
    const auto it = g_answers.find(step);
    if (it == g_answers.end()) return false;
    *answer = it->second(index);
    return true;
}

// A list section of the coordinate block: columns, then rows of cells.
constexpr auto& List = seqjob::Section;

// The top side: the model's order sections and the side's records. Outside a check run the module
// being checked is module 0: its order records carry ModuleNumber 0, its feeders ids 1001 to 2999.
// The road job's fiducials FID1 and FID2, which the placement lines name as reference marks, come
// along unless the model names its own mark order or the side its own marks.
std::string TopSide(const std::string& model, const std::string& common) {
    const std::string road = roadjobs::kCoordinate;
    const std::size_t lines = road.find("LEVEL2 2 \"MARK\""), order = road.find("LEVEL3 2 \"MARK\"");
    const std::string markLines = road.substr(lines, road.find("LEVEL2 0 \"WOX-M1\"") - lines);
    const std::string markOrder = road.substr(order, road.size() - 2 - order);  // without the model's "}"
    const bool ownOrder = model.find("\"MARK\"") != std::string::npos;
    const bool ownLines = common.find("\"MARK\"") != std::string::npos;
    return "LEVEL2 0 \"WOX-M1\" {\n" + model + (ownOrder ? "" : markOrder) + "}\n" + common +
           (ownLines ? "" : markLines);
}

class SeqData : public downloadtest::DownloadFixture {
protected:
    void SetUp() override {
        DownloadFixture::SetUp();
        g_answers.clear();
        pending::StepAnswerHook() = &Answer;
    }
    void TearDown() override {
        pending::StepAnswerHook() = nullptr;
        DownloadFixture::TearDown();
    }
    // Downloads the job in the test's mode into a job area: 1 or 0 as the download answers.
    int Run(const JobParts& parts, std::uint16_t side = 0, int area = 0) {
        CCooProdProg::GetInstance(area)->InitPerJob();
        return RunText(Job(parts), side, area);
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

};

INSTANTIATE_TEST_SUITE_P(BothModes, SeqData, ::testing::Values(Mode::HostReader, Mode::JobImage),
                         jobtest::ModeName);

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

// Module 0 places nothing of the road job: no sequence uses its fiducials, so none is left.
TEST_P(SeqData, WholeJobLoadsWithoutFindingAndSkipsEveryMark) {
    EXPECT_EQ(Run({}), 1);
    EXPECT_TRUE(findings.empty());
    EXPECT_TRUE(Traced("SetUseFlagByMark UseMarkNum: 0"));
    EXPECT_TRUE(Traced("AllSkipExceptMarkIndex 0"));
    // A module without sequences and without a jog-judgement mark ends before its mark groups.
    EXPECT_FALSE(Traced("PriMarkGroupSeq START"));
    EXPECT_FALSE(Traced("CreateSeqData PrgOK"));
    EXPECT_TRUE(Traced("DataCheck PrgOK"));
}

// The sections of each side are read from the coordinate block by its name: a job's only file of
// its kind answers the read whatever its name, in both job-access modes, while a file of another
// name beside a sibling is not there: none of its marks load and, the block being optional for
// them, nothing is reported.
TEST_P(SeqData, CoordinateBlockIsReadByItsName) {
    const std::string other = "file 9 \"Other\" {\nBLOCK 0 \"NOTE\" {\n}\n}\n";
    struct Case {
        const char* name;
        std::string files;  // the group's files before the coordinate block, and that block's name
        std::int16_t marks;
    };
    const Case cases[] = {
        {"named, beside another file", other + "file 9 \"Coordinate\"", 2},
        {"of another name, the only file", "file 9 \"Board9\"", 2},
        {"of another name, beside another file", other + "file 9 \"Board9\"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RunText(seqjob::Replaced(Job({}), "group 9 {\nfile 9 \"Coordinate\"", "group 9 {\n" + c.files)), 1);
        EXPECT_TRUE(findings.empty());
        EXPECT_EQ(CUnitCoreMarkSeq::GetInstance(0)->LoadedCount(), c.marks);
    }
}

// The first fiducial decides the job: read for the judgement alone, it is the mark left and it
// is not skipped.
TEST_P(SeqData, JogJudgementMarkKeepsItsMarkAndTheMarkGroupsLoad) {
    JobParts parts;
    const auto put = [&](const std::string& from, const std::string& to) {
        parts.coordinate.replace(parts.coordinate.find(from), from.size(), to);
    };
    const std::string row = "cell \"GFM\"\ncell \"3\"\ncell \"\"\n";
    put("column \"RefList\"\n", "column \"RefList\"\ncolumn \"Decide\"\n");
    put(row + "endrow", row + "cell \"1\"\nendrow");
    put(row + "endrow", row + "cell \"0\"\nendrow");
    EXPECT_EQ(Run(parts), 1);
    EXPECT_TRUE(findings.empty());
    CUnitCoreMarkSeq& marks = *CUnitCoreMarkSeq::GetInstance(0);
    std::uint16_t total = 0;
    ErrStatus own{0, 0};
    ASSERT_EQ(marks.GetProgTotalMarkSeq(&total, &own), 1);
    ASSERT_EQ(total, 1);
    EXPECT_STREQ(marks.Records()[0].Ref, "FID1");
    EXPECT_EQ(marks.Records()[0].JudgeOnlyFlag, 1);
    EXPECT_EQ(marks.Records()[0].SeqSkip, 0);
    EXPECT_TRUE(Traced("AllSkipExceptMarkIndex 1"));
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

CUnitCorePlaceOrderTable& OrderTable(int core = 0) { return *CUnitCorePlaceOrderTable::GetInstance(core); }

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
    // A placement of product index 2 marks the module data; the next program without one clears it.
    EXPECT_EQ(CUnitCoreModuleData::GetInstance(0)->GetProductIndex2Mark(), 1);
    EXPECT_EQ(Run({.feederSetup = Feeders({"\t10"}), .coordinate = Placements({"ID", "InsertOrder1", "GSQINDEX"},
                                                                              {{"10", "1", "1"}}, {"10"})}),
              1);
    EXPECT_EQ(CUnitCoreModuleData::GetInstance(0)->GetProductIndex2Mark(), 0);
}

// What the PLACEMENT lines report: holder numbers against the heads' holders, fewer lines than
// the feeders name; every finding with its arguments.

// Equal insert orders keep the order of their sequence IDs in the ranks, and the sort by ID
// after it gives every entry back in ID order.
TEST_P(SeqData, EqualInsertOrdersRankInSequenceIdOrder) {
    EXPECT_EQ(Run({.feederSetup = Feeders({"\t12\t10", "\t13\t11"}),
                   .coordinate = Placements({"ID", "InsertOrder1", "HOLDERNUMBER"},
                                            {{"10", "2", "1"}, {"11", "1", "1"}, {"12", "2", "1"}, {"13", "1", "1"}},
                                            {"10", "11", "12", "13"})}),
              1);
    EXPECT_EQ(JobCodes(), std::vector<std::uint32_t>{});
    const std::int16_t rank[] = {2, 0, 3, 1};  // of IDs 10 to 13: 11, 13, 10, 12
    std::uint16_t count = 0;
    OrderTable().GetProgTotalPlaceOrder(&count);
    ASSERT_EQ(count, 4);
    for (std::uint16_t i = 0; i < count; ++i) {
        PlaceOrderRecord e;
        ASSERT_EQ(OrderTable().GetProgPlaceOrderData(i, &e, &st), 1);
        EXPECT_EQ(e.SeqID, 10 + i);
        EXPECT_EQ(e.PlaceOdrIdx, rank[i]) << e.SeqID;
    }
}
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

// The PLACEMENT lines give the same entries, findings and trace lines whichever road reads them:
// the numbers of whole columns read once (lines of plain numbers), the host's record-wide read
// (texts read where the host holds them), its reads column by column and the job image's reads
// by name. Lines out of ID order, empty texts, short rows, texts that are no plain number or
// longer than a number's digits, saturating values; in the host-reader mode also a sequence ID
// named twice and a text longer than the value buffer (which the job image refuses).
TEST_P(SeqData, PlacementLinesReadAlikeRecordWideAndItemByItem) {
    const std::vector<std::string> columns = {"ID",        "InsertOrder1", "HOLDERNUMBER", "AutoTool",
                                              "GSQINDEX",  "XsPosPick",    "XsPosPlace",   "WaitTimer",
                                              "TERMFLAG",  "Priority",     "ShuttleNumber"};
    using Job = std::vector<std::vector<std::string>>;
    struct Read {
        std::vector<std::vector<int>> entries;  // every field, by sequence ID
        std::vector<std::string> findings;      // code, sub-code and texts
        std::vector<std::string> lines;
    };
    // The column numbers also with the moves of the host's move entries and its go-to (the host
    // cursor then goes straight to the next line that is read).
    enum Road { kNumbers, kNumbersGoTo, kRecordWide, kItemByItem };
    const auto read = [&](const Job& lines, Road road, const std::vector<std::string>& refLists = {"\t1\t2\t3\t4\t5\t6"},
                          const std::vector<std::string>& ids = {"1", "2", "3", "4", "5", "6"}) {
        reader.columnRecords = road == kNumbers || road == kNumbersGoTo;
        reader.goTo = reader.moveEntry = road == kNumbersGoTo;
        reader.rowValues = road != kItemByItem;
        EXPECT_EQ(Run({.headType = 1, .feederSetup = Feeders(refLists), .coordinate = Placements(columns, lines, ids)}),
                  1);
        Read r;
        for (const auto& f : findings) {
            if ((f.code >> 8) != 0x21 && (f.code >> 8) != 0x5B) continue;
            std::string text = std::to_string(f.code) + "/" + std::to_string(f.sub);
            for (const std::string& t : f.texts) text += " " + t;
            r.findings.push_back(text);
        }
        std::uint16_t count = 0;
        OrderTable().GetProgTotalPlaceOrder(&count);
        for (std::uint16_t i = 0; i < count; ++i) {
            PlaceOrderRecord e;
            EXPECT_EQ(OrderTable().GetProgPlaceOrderData(i, &e, &st), 1);
            r.entries.push_back({e.SeqID, e.InsertOrder, e.HolderNum, e.ToolNum, e.ProductIndex, e.PlaceOdrIdx,
                                 e.WaitTimer, e.XsPosPick, e.XsPosPlace, e.TerminateSeq, e.ShuttleNumber, e.Priority});
        }
        r.lines = Lines();
        return r;
    };
    const std::string digits29(29, '0');
    const Job lines = {
        {"3", "2", "1", "2-3", "2", "4", "1", "-5", "1", "7", "4"},
        {"1", "", "", "", "", "", "", "", "", "", ""},
        {"2", "12abc", " 7", "None", "+2", "abc", "3x", "99999999999999999999", "0", "-12", "0"},
        {"4", "5"},
        {"6", digits29 + "7", "0000000000000000000002", "", "1", "2", "4", "-99999999999999999999", "2", "0012", "5"},
        {"5"},
    };
    // SeqID, InsertOrder, HolderNum, ToolNum, ProductIndex, PlaceOdrIdx, WaitTimer, XsPosPick,
    // XsPosPlace, TerminateSeq, ShuttleNumber, Priority; out-of-range values keep the defaults.
    const std::vector<std::vector<int>> want = {
        {1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0},   {2, 12, 7, 0, 2, 5, 32767, 0, 3, 0, 0, -12},
        {3, 2, 1, 23, 2, 2, -5, 4, 1, 1, 4, 7}, {4, 5, 0, 0, 1, 3, 0, 0, 0, 0, 0, 0},
        {5, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0},   {6, 7, 2, 0, 1, 4, -32768, 2, 4, 0, 0, 12},
    };
    const std::vector<std::string> wantFindings = {"23306/1 0 0", "23306/5 0 0", "23306/4 5 0"};
    // Each later road of a job answers as its first.
    const auto alike = [&](const Read& first, const Job& job, const std::vector<std::string>& refLists,
                           std::initializer_list<Road> roads,
                           const std::vector<std::string>& ids = {"1", "2", "3", "4", "5", "6"}) {
        for (const Road road : roads) {
            const Read other = read(job, road, refLists, ids);
            EXPECT_EQ(other.entries, first.entries) << road;
            EXPECT_EQ(other.findings, first.findings) << road;
            EXPECT_EQ(other.lines, first.lines) << road;
        }
    };
    const std::vector<std::string> six = {"\t1\t2\t3\t4\t5\t6"};
    const Read first = read(lines, kNumbers);
    EXPECT_EQ(first.entries, want);
    EXPECT_EQ(first.findings, wantFindings);
    if (GetParam() == Mode::JobImage) return;
    alike(first, lines, six, {kNumbersGoTo, kRecordWide, kItemByItem});
    // Lines of plain numbers but one (the column numbers of the others are taken): signs, leading
    // zeros, digits before other text, 18 digits, values beyond an item's range, empty texts
    // among them, an empty and a given AutoTool.
    const Job plain = {
        {"2", "-3", "201", "", "2", "4", "1", "32768", "1", "999999999999999999", "4"},
        {"1", "0012", "-0", "", "3", "0", "5", "-40000", "2", "-2147483649", "5"},
        {"3", "7", "1", "", "1", "1", "2", "0", "0", "12abc", "0"},
        {"6", "", "", "", "", "", "", "", "", "", ""},
        {"4", "5", "2", "1-2", "2", "3", "3", "-1", "1", "-7", "1"},
        {"5", "2", "-1", "", "1", "2", "4", "12", "0", "0", "3"},
    };
    const std::vector<std::vector<int>> wantPlain = {
        {1, 12, 0, 0, 1, 5, -32768, 0, 0, 0, 0, -2147483647 - 1}, {2, -3, 201, 0, 2, 0, 32767, 4, 1, 1, 4, 2147483647},
        {3, 7, 1, 0, 1, 4, 0, 1, 2, 0, 0, 12},                    {4, 5, 2, 12, 2, 3, -1, 3, 3, 1, 1, -7},
        {5, 2, -1, 0, 1, 2, 12, 2, 4, 0, 3, 0},                   {6, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0},
    };
    const Read plainFirst = read(plain, kNumbers);
    EXPECT_EQ(plainFirst.entries, wantPlain);
    alike(plainFirst, plain, six, {kNumbersGoTo, kRecordWide, kItemByItem});
    // Lines over several blocks of the column reads: IDs of one to four digits ascending, then
    // descending, an empty text and one that is no plain number in later blocks.
    Job blocks;
    std::vector<std::string> refLists(30), ids;  // reference lists short enough for their tags
    for (int i = 1; i <= 1200; ++i) {
        const int id = i <= 700 ? i : 1901 - i;
        blocks.push_back({std::to_string(id), std::to_string(id * 7 % 1201), std::to_string(1 + id % 2)});
        refLists[static_cast<std::size_t>(id % 30)] += "\t" + std::to_string(id);
        ids.push_back(std::to_string(i));
    }
    blocks[520][1] = "";
    blocks[900][2] = "2x";
    const Read blocksFirst = read(blocks, kNumbers, refLists, ids);
    ASSERT_EQ(blocksFirst.entries.size(), 1200u);
    EXPECT_EQ(blocksFirst.entries[520], (std::vector<int>{521, 0, 2, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(blocksFirst.entries[1000], (std::vector<int>{1001, 1002, 2, 0, 1, 1001, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(blocksFirst.entries[999][2], 2);
    alike(blocksFirst, blocks, refLists, {kItemByItem}, ids);
    // Sequence 3 named again in a seventh line for six sequences (the count differs; the seventh
    // line is not read), and an insert order of 40 digits cut to the buffer's 31 zeros.
    Job more = lines;
    more.insert(more.begin() + 1, {"3", "9", "2"});
    more[5][1] = digits29 + "00000000007";
    const Read numbersMore = read(more, kNumbers);
    EXPECT_EQ(numbersMore.entries[2], (std::vector<int>{3, 9, 2, 23, 2, 4, -5, 4, 1, 1, 4, 7}));
    EXPECT_EQ(numbersMore.entries[5][1], 0);
    EXPECT_EQ(numbersMore.findings.front(), "8502/0");
    alike(numbersMore, more, six, {kNumbersGoTo, kRecordWide, kItemByItem});
    // Sequence 3 of two feeders: both of its lines complete its first entry, which the sort by
    // insert order then puts after the other.
    const std::vector<std::string> twice = {"\t1\t2\t3\t4\t5\t6", "\t3"};
    const Read numbersTwice = read(more, kNumbers, twice);
    ASSERT_EQ(numbersTwice.entries.size(), 7u);
    EXPECT_EQ((std::vector<int>{numbersTwice.entries[2][0], numbersTwice.entries[2][1], numbersTwice.entries[2][2],
                                numbersTwice.entries[2][3], numbersTwice.entries[3][0], numbersTwice.entries[3][1],
                                numbersTwice.entries[3][2], numbersTwice.entries[3][3]}),
              (std::vector<int>{3, 0, 0, 0, 3, 9, 2, 23}));
    alike(numbersTwice, more, twice, {kNumbersGoTo, kRecordWide, kItemByItem});
}

// The module data answers "no setting" to the lane question whatever OptimizePerLane holds, so
// job area 1 reads the lane-1 items of the PLACEMENT lines as job area 0 does: the lane-2 items
// are not asked and a missing one is no finding.
TEST_P(SeqData, JobAreaOneReadsTheLaneOneItems) {
    const std::vector<std::string> columns = {"ID", "InsertOrder1", "HOLDERNUMBER", "GSQINDEX", "InsertOrder1_L2",
                                              "HOLDERNUMBER_L2", "GSQINDEX_L2"};
    const std::vector<std::vector<std::string>> lines = {{"1", "2", "1", "2", "1", "7", "1"},
                                                         {"2", "1", "2", "1", "2", "8", "2"}};
    for (int area : {0, 1}) {
        SCOPED_TRACE(area);
        EXPECT_EQ(Run({.general = "item \"OptimizePerLane\" \"1\"\n", .feederSetup = Feeders({"\t1\t2"}),
                       .coordinate = Placements(columns, lines, {"1", "2"})},
                      0, area),
                  1);
        std::vector<std::uint32_t> codes;
        for (const auto& f : findings)
            if ((f.code >> 8) == 0x5B || (f.code >> 8) == 0x21) codes.push_back(f.code);
        EXPECT_EQ(codes, std::vector<std::uint32_t>{});
        PlaceOrderRecord e;
        ASSERT_EQ(OrderTable(area * 2).GetProgPlaceOrderData(0, &e, &st), 1);
        EXPECT_EQ(e.SeqID, 1);
        EXPECT_EQ(e.PlaceOdrIdx, 1);
        EXPECT_EQ(e.HolderNum, 1);
        EXPECT_EQ(e.ProductIndex, 2);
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

// The side's PLACEMENT records (and PLACEMENTOPTION lines) of the placements 1 to n: a valid line
// each, with the items of `changed` in place of the valid ones (an empty value is given empty,
// "-" leaves the item out).
using Items = std::vector<std::pair<std::string, std::string>>;
std::string PlacementLine(int id, const Items& changed, std::vector<std::string>& columns) {
    Items items = {{"Id", std::to_string(id)}, {"GSQBN", "1"},       {"GSQSC", "R" + std::to_string(id)},
                   {"GSQMMSTR", "FID1"},       {"GSQSMSTR", "FID2"}, {"GSQX", "10.000"},
                   {"GSQY", "20.000"},         {"GSQQ", "90.00"},    {"GSQSS", "0"},
                   {"GSQCM", "0"}};
    for (const auto& change : changed) {
        const auto at =
            std::find_if(items.begin(), items.end(), [&](const auto& i) { return i.first == change.first; });
        if (at == items.end()) items.push_back(change);
        else at->second = change.second;
    }
    std::erase_if(items, [](const auto& i) { return i.second == "-"; });
    columns.clear();
    std::string cells;
    for (const auto& [item, value] : items) {
        columns.push_back(item);
        cells += "cell \"" + value + "\"\n";
    }
    return cells + "endrow\n";
}

std::string PlacementRecords(const std::vector<Items>& lines, const std::string& options = "") {
    std::vector<std::string> columns;
    std::string rows;
    for (std::size_t i = 0; i < lines.size(); ++i) rows += PlacementLine(static_cast<int>(i) + 1, lines[i], columns);
    std::string t = "LEVEL2 2 \"PLACEMENT\" {\n";
    for (const std::string& c : columns) t += "column \"" + c + "\"\n";
    return t + rows + "}\n" + options;
}

// The model's insert order of placements 1 to n, one holder each.
std::string InsertOrder(int n) {
    std::vector<std::vector<std::string>> order;
    for (int i = 1; i <= n; ++i) order.push_back({std::to_string(i), std::to_string(n + 1 - i), "1"});
    return List(3, "PLACEMENT", {"ID", "InsertOrder1", "HOLDERNUMBER"}, order);
}

CUnitCorePlaceSeq& Places() { return *CUnitCorePlaceSeq::GetInstance(0); }

// The findings of the placement records and their order (groups 0x21, 0x5B and 0x5C).
std::vector<unittest::Finding> PlacementFindings(const std::vector<unittest::Finding>& all) {
    std::vector<unittest::Finding> got;
    for (const auto& f : all)
        if ((f.code >> 8) == 0x21 || (f.code >> 8) == 0x5B || (f.code >> 8) == 0x5C) got.push_back(f);
    return got;
}

// The records stand in insert order whatever the order of the lines; a line finds its record by
// "Id" alone, and takes the order data of its entry.
TEST_P(SeqData, PlacementRecordsStandInInsertOrder) {
    std::vector<std::string> columns;
    std::string lines = PlacementLine(2, {{"GSQX", "30.5"}, {"GroupName", "G1"}, {"GrMasterRef", "R2"}}, columns);
    lines += PlacementLine(1, {{"GroupName", "G1"}, {"GrMasterRef", "R2"}, {"GSQZ", ""}}, columns);
    std::string records = "LEVEL2 2 \"PLACEMENT\" {\n";
    for (const std::string& c : columns) records += "column \"" + c + "\"\n";
    records += lines + "}\n";
    const std::string order =
        List(3, "PLACEMENT", {"ID", "InsertOrder1", "HOLDERNUMBER", "AutoTool"}, {{"1", "2", "1", ""}, {"2", "1", "2", "1-2"}});
    EXPECT_EQ(Run({.feederSetup = Feeders({"\t1", "\t2"}), .coordinate = TopSide(order, records)}), 1);
    EXPECT_EQ(PlacementFindings(findings).size(), 0u);
    EXPECT_TRUE(Traced("PLACEMENT LineNum=2"));
    ASSERT_EQ(Places().Count(), 2);
    const PlaceSeqRecord& first = Places().Records()[0];
    const PlaceSeqRecord& second = Places().Records()[1];
    EXPECT_EQ(first.SeqID, 2);
    EXPECT_STREQ(first.Ref, "R2");
    EXPECT_DOUBLE_EQ(first.PlacePosX, 30.5);
    EXPECT_EQ(first.FeederIdx, 1);
    EXPECT_EQ(first.FeederID, 1002);
    EXPECT_EQ(first.HolderNum, 2);
    EXPECT_EQ(first.ToolNum, 12);
    EXPECT_EQ(first.InsertOrder, 1);
    EXPECT_EQ(first.GroupRole, 1);  // its own reference is the group's master
    EXPECT_EQ(second.SeqID, 1);
    EXPECT_STREQ(second.MainMark, "FID1");
    EXPECT_STREQ(second.SubMark, "FID2");
    EXPECT_EQ(second.BoardNum, 1);
    EXPECT_DOUBLE_EQ(second.PlaceQ, 90.0);
    EXPECT_DOUBLE_EQ(second.PlacePosZ, 0.0);
    EXPECT_EQ(second.GroupRole, 2);
    ASSERT_GE(second.RefMarkIndex[0], 0);
    EXPECT_STREQ(CUnitCoreMarkSeq::GetInstance(0)->Records()[second.RefMarkIndex[0]].Ref, "FID1");
    std::int16_t index = -1;
    EXPECT_EQ(Places().SrchSeqIDIdx(1, &index), 1);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(Places().SrchSeqIDIdx(3, &index), 0);
}

// Each item at the edges of its rule: the finding with its code, sub-code and arguments, and what
// the record keeps.
TEST_P(SeqData, PlacementItemsAtTheirEdges) {
    using F = unittest::Finding;
    const std::string ref30(30, 'A');
    struct Case {
        const char* name;
        Items changed;
        std::vector<F> want;
        std::function<void(const PlaceSeqRecord&)> keeps = nullptr;
        std::string options = "";  // the PLACEMENTOPTION section
    };
    const Case cases[] = {
        {"angle 359.99", {{"GSQQ", "359.99"}}, {}, [](const auto& r) { EXPECT_DOUBLE_EQ(r.PlaceQ, 359.99); }},
        {"angle 360", {{"GSQQ", "360"}}, {F{0x5C0E, 0, 3, {"1", "R1", "360"}}},
         [](const auto& r) { EXPECT_DOUBLE_EQ(r.PlaceQ, 0.0); }},
        {"X within the slack (off the panel)", {{"GSQX", "-2000.000005"}},
         {F{0x5C57, 0, 7, {"1", "R1", "1", "-1990.000", "30.000", "250.000", "180.000"}}}},
        {"X beyond it", {{"GSQX", "-2000.1"}}, {F{0x5C0C, 0, 3, {"1", "R1", "-2000.1"}}}},
        {"Y missing", {{"GSQY", ""}}, {F{0x5C0D, 0, 3, {"1", "R1", ""}}}},
        {"board 7500", {{"GSQBN", "7500"}}, {}},
        {"board 7501: missing data with the value", {{"GSQBN", "7501"}}, {F{0x5C11, 0, 1, {"7501"}}},
         [](const auto& r) { EXPECT_EQ(r.BoardNum, 0); }},
        {"board 70000 is not wrapped", {{"GSQBN", "70000"}}, {F{0x5C11, 0, 1, {"70000"}}}},
        {"board beyond 32 bits is not wrapped", {{"GSQBN", "99999999999"}}, {F{0x5C11, 0, 1, {"99999999999"}}}},
        {"board -1", {{"GSQBN", "-1"}}, {F{0x5C11, 0, 1, {"-1"}}}},
        {"Z empty stores 0", {{"GSQZ", ""}}, {}},
        {"Z 2.5", {{"GSQZ", "2.5"}}, {F{0x5CAC, 0, 3, {"1", "R1", "2.5"}}}},
        {"sub mark equal to the main mark in another case", {{"GSQSMSTR", "fid1"}},
         {F{0x5C15, 0, 3, {"1", "R1", "fid1"}}}, [](const auto& r) { EXPECT_STREQ(r.SubMark, ""); }},
        {"both marks empty", {{"GSQMMSTR", ""}, {"GSQSMSTR", ""}},
         {F{0x5C14, 0, 3, {"1", "R1", ""}}, F{0x5C15, 0, 3, {"1", "R1", ""}}}},
        {"sub mark 1 equal to the sub mark", {{"GSQSM1STR", "FID2"}}, {F{0x5C16, 0, 3, {"1", "R1", "FID2"}}}},
        {"30-character sub mark", {{"GSQSMSTR", ref30}}, {F{0x5C15, 0, 3, {"1", "R1", ref30}}},
         [](const auto& r) { EXPECT_STREQ(r.SubMark, ""); }},
        {"29-character sub mark 1 (no mark of the job) is kept", {{"GSQSM1STR", ref30.substr(1)}},
         {F{0x5C08, 0, 2, {"1", "R1"}}}, [&](const auto& r) { EXPECT_EQ(r.SubMark1, ref30.substr(1)); }},
        {"sub mark 2 equal to sub mark 1 (FID3 is no mark of the job)", {{"GSQSM1STR", "FID3"}, {"GSQSM2STR", "fid3"}},
         {F{0x5C17, 0, 3, {"1", "R1", "fid3"}}, F{0x5C08, 0, 2, {"1", "R1"}}}},
        {"sub mark that begins the main mark is kept (FID is no mark of the job)", {{"GSQSMSTR", "FID"}},
         {F{0x5C08, 0, 2, {"1", "R1"}}}, [](const auto& r) { EXPECT_STREQ(r.SubMark, "FID"); }},
        {"sub marks alike but for signs a case apart are kept", {{"GSQSM1STR", "X["}, {"GSQSM2STR", "x{"}},
         {F{0x5C08, 0, 2, {"1", "R1"}}}, [](const auto& r) { EXPECT_STREQ(r.SubMark2, "x{"); }},
        {"30-character reference", {{"GSQSC", ref30}}, {F{0x5C0A, 0, 2, {"1", ref30}}},
         [](const auto& r) { EXPECT_STREQ(r.Ref, ""); }},
        {"skip flag 2", {{"GSQSS", "2"}}, {F{0x5C10, 0, 3, {"1", "R1", "2"}}}},
        {"carry mode missing", {{"GSQCM", "-"}}, {F{0x5C0F, 0, 3, {"1", "R1", ""}}}},
        {"neighbour offset ignored without neighbour placement", {{"NEIGHBORFLAG", "0"}, {"NEIGHBOROFFSET", "25"}}, {},
         [](const auto& r) { EXPECT_DOUBLE_EQ(r.AdjoiningOffset, 0.0); }},
        {"neighbour offset 25", {{"NEIGHBORFLAG", "1"}, {"NEIGHBOROFFSET", "25"}},
         {F{0x5C68, 0, 3, {"1", "R1", "25"}}}},
        {"neighbour offset 20", {{"NEIGHBORFLAG", "4"}, {"NEIGHBOROFFSET", "20"}, {"NEIGHBOROFFSETZ", "2.5"}}, {},
         [](const auto& r) { EXPECT_DOUBLE_EQ(r.AdjoiningOffset, 20.0); }},
        {"group master", {{"GroupName", "G1"}, {"GrMasterRef", "R1"}}, {},
         [](const auto& r) { EXPECT_EQ(r.GroupRole, 1); }},
        {"group slave", {{"GroupName", "G1"}, {"GrMasterRef", "r1"}}, {},
         [](const auto& r) { EXPECT_EQ(r.GroupRole, 2); }},
        {"group slave without a master reference", {{"GroupName", "G1"}}, {},
         [](const auto& r) { EXPECT_EQ(r.GroupRole, 2); }},
        {"no group", {{"GrMasterRef", "R1"}}, {}, [](const auto& r) { EXPECT_EQ(r.GroupRole, 0); }},
        {"placement pitch 1 (its part places without TVR)",
         {},
         {F{0x5CE7, 1, 2, {"1", "R1"}}},
         [](const auto& r) { EXPECT_EQ(r.PlacementPitch, 1); },
         List(2, "PLACEMENTOPTION", {"Id", "PlacementPitch"}, {{"1", "1"}})},
        {"placement pitch 2",
         {},
         {F{0x5CE5, 0, 4, {"1", "R1", "Placement pitch : 2", "Permissible range : 0:Relative, 1:Center based"}}},
         [](const auto& r) { EXPECT_EQ(r.PlacementPitch, 0); },
         List(2, "PLACEMENTOPTION", {"Id", "PlacementPitch"}, {{"1", "2"}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run({.feederSetup = Feeders({"\t1"}),
                       .coordinate = TopSide(InsertOrder(1), PlacementRecords({c.changed}, c.options))}),
                  1);
        const std::vector<F> got = PlacementFindings(findings);
        std::vector<std::uint32_t> gotCodes, wantCodes;
        for (const auto& f : got) gotCodes.push_back(f.code);
        for (const auto& f : c.want) wantCodes.push_back(f.code);
        ASSERT_EQ(gotCodes, wantCodes);
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].sub, c.want[i].sub) << i;
            EXPECT_EQ(got[i].texts, c.want[i].texts) << i;
        }
        ASSERT_EQ(Places().Count(), 1);
        if (c.keeps) c.keeps(Places().Records()[0]);
    }
}

// The PLACEMENT records give the same records, findings and trace lines whichever road reads
// them: the host's record-wide read (the ID with the line's items), its reads column by column
// and the job image's reads by name. "Id" not the first column, lines out of ID order, short
// rows, texts that are no plain number, sub marks given, empty and absent, in a section with and
// without the columns of the later sub marks.
TEST_P(SeqData, PlacementRecordsReadAlikeRecordWideAndItemByItem) {
    struct Read {
        std::vector<std::string> records;   // the fields the lines set, by record
        std::vector<std::string> findings;  // code, sub-code and texts
        std::vector<std::string> lines;
    };
    using Rows = std::vector<std::vector<std::string>>;
    const auto read = [&](const std::vector<std::string>& columns, const Rows& rows, bool wide) {
        reader.rowValues = wide;
        EXPECT_EQ(Run({.feederSetup = Feeders({"\t1\t2\t3\t4"}),
                       .coordinate = TopSide(InsertOrder(4), List(2, "PLACEMENT", columns, rows))}),
                  1);
        Read r;
        for (const auto& f : PlacementFindings(findings)) {
            std::string text = std::to_string(f.code) + "/" + std::to_string(f.sub);
            for (const std::string& t : f.texts) text += " " + t;
            r.findings.push_back(text);
        }
        for (std::uint16_t i = 0; i < Places().Count(); ++i) {
            const PlaceSeqRecord& p = Places().Records()[i];
            char xyq[96];
            std::snprintf(xyq, sizeof xyq, " %a %a %a %a ", p.PlacePosX, p.PlacePosY, p.PlacePosZ, p.PlaceQ);
            r.records.push_back(std::to_string(p.SeqID) + " " + std::to_string(p.BoardNum) + " " + p.Ref + " " +
                                p.MainMark + "/" + p.SubMark + "/" + p.SubMark1 + "/" + p.SubMark2 + xyq +
                                std::to_string(p.SeqSkip) + std::to_string(p.CarryMode) + std::to_string(p.GroupRole));
        }
        r.lines = Lines();
        return r;
    };
    const std::vector<std::string> all = {"GSQBN", "GSQSC", "Id",   "GSQMMSTR", "GSQSMSTR", "GSQSM1STR",
                                          "GSQX",  "GSQY",  "GSQQ", "GSQSS",    "GSQCM",    "GSQSM2STR"};
    const Rows lines = {
        {"1", "R4", "4", "FID1", "FID2", "", "10.5", "-20.25", "90.00", "0", "1"},
        {"2", "R2", "2", "FID1", "FID2", "fid2", "1e1", " 7", "+0.5", "1", "0", ""},
        {"1", "R3", "3", "FID1"},
        {"1", "R1", "1", "FID1", "FID1", "FID3", "-0.000", "0.1", "359.99", "0", "0", "FID3"},
    };
    // The same lines without the columns of the last two sub marks.
    std::vector<std::string> fewer = all;
    fewer.pop_back();
    std::erase(fewer, "GSQSM1STR");
    Rows shorter = lines;
    for (auto& row : shorter) {
        if (row.size() > 5) row.erase(row.begin() + 5);
        if (row.size() > 10) row.resize(10);
    }
    // The records in insert order (IDs 4 to 1): X, Y, Z and the angle, skip flag, carry mode and
    // group role; "1e1", " 7" and "+0.5" read as the C library reads them. The short row's items
    // are missing (0x5C0C to 0x5C10), a sub mark equal to a mark before it is reported and not
    // kept (0x5C15 to 0x5C17), and the later checks find what the marks and positions give.
    const std::vector<std::string> records = {
        "4 1 R4 FID1/FID2// 0x1.5p+3 -0x1.44p+4 0x0p+0 0x1.68p+6 010",
        "3 1 R3 FID1/// 0x0p+0 0x0p+0 0x0p+0 0x0p+0 000",
        "2 2 R2 FID1/FID2// 0x1.4p+3 0x1.cp+2 0x0p+0 0x1p-1 100",
        "1 1 R1 FID1//FID3/ -0x0p+0 0x1.999999999999ap-4 0x0p+0 0x1.67fd70a3d70a4p+8 000",
    };
    const std::vector<std::string> found = {
        "23574/0 2 R2 fid2", "23564/1 1 R3 ",     "23565/1 1 R3 ", "23566/1 1 R3 ", "23568/1 1 R3 ",
        "23567/1 1 R3 ",     "23573/0 1 R1 FID1", "23575/0 1 R1 FID3", "23593/0 2 R2", "23560/0 1 R1",
        "23639/0 1 R4 4 20.500 -10.250 250.000 180.000"};
    for (const auto& [columns, rows] : {std::pair{all, lines}, std::pair{fewer, shorter}}) {
        SCOPED_TRACE(columns.size());
        const Read first = read(columns, rows, true);
        std::vector<std::string> wantRecords = records, wantFound = found;
        if (columns.size() < all.size()) {
            wantRecords[3] = "1 1 R1 FID1/// -0x0p+0 0x1.999999999999ap-4 0x0p+0 0x1.67fd70a3d70a4p+8 000";
            std::erase_if(wantFound, [](const std::string& f) {
                return f.starts_with("23574") || f.starts_with("23575") || f.starts_with("23560");
            });
        }
        EXPECT_EQ(first.records, wantRecords);
        EXPECT_EQ(first.findings, wantFound);
        if (GetParam() == Mode::JobImage) continue;
        const Read byItem = read(columns, rows, false);
        EXPECT_EQ(byItem.records, first.records);
        EXPECT_EQ(byItem.findings, first.findings);
        EXPECT_EQ(byItem.lines, first.lines);
    }
}

// The placement rows whose own setter the loader passes over for an absent item (the later sub
// marks, the group name) or reads in place (the board number): there the loader's steps give
// what the setter gives, stored bytes, status, findings and trace lines, for every text the
// in-place road takes at every cut length with bytes not its own after it.
TEST_P(SeqData, PlacementSettersAnswerAsTheLoaderTakesThem) {
    ASSERT_EQ(Run({.feederSetup = Feeders({"\t1"}), .coordinate = TopSide(InsertOrder(1), PlacementRecords({{}}))}), 1);
    ASSERT_EQ(Places().Count(), 1);
    auto& record = const_cast<PlaceSeqRecord&>(Places().Records()[0]);
    record.GroupRole = 2;
    const PlaceSeqRecord loaded = record;
    struct Outcome {
        int answer;
        PlaceSeqRecord stored;
        ERROR_INFO status;
        std::vector<std::string> found, lines;
    };
    const auto take = [&](auto call) {
        record = loaded;
        findings.clear();
        st = {0x11, 0x22};
        Mark();
        Outcome o{call(), record, st, {}, Lines()};
        for (const auto& f : findings) {
            o.found.push_back(std::to_string(f.code) + "/" + std::to_string(f.sub));
            for (const std::string& t : f.texts) o.found.back() += " " + t;
        }
        return o;
    };
    const auto expectSame = [](const Outcome& a, const Outcome& b) {
        EXPECT_EQ(a.answer, b.answer);
        EXPECT_EQ(std::memcmp(&a.stored, &b.stored, sizeof a.stored), 0);
        EXPECT_EQ(a.status.ErrCode, b.status.ErrCode);
        EXPECT_EQ(a.status.SubErrCode, b.status.SubErrCode);
        EXPECT_EQ(a.found, b.found);
        EXPECT_EQ(a.lines, b.lines);
    };
    const std::string texts[] = {"0", "1", "7500", "7501", "-1", "70000", "99999999999", "99999999999999999999",
                                 "12abc", " 5", "+5", "1e3", "-", "0x10", std::string("2\0" "9", 3)};
    int passed = 0, inPlace = 0;
    for (const UnitRow* row = PlaceSeqRows::kPlacement; row->id != 0; ++row) {
        SCOPED_TRACE(row->name);
        const auto setter = [&](const char* text) {
            return (Places().*(row->set))(*row, ItemRead{text, text[0] != '\0', 0}, &st);
        };
        if (Places().OwnEmptyAsShared(*row)) {
            // An absent item: its read's evaluation clears the status before the setter.
            ++passed;
            expectSame(take([&] {
                           st = {0, 0};
                           return setter("");
                       }),
                       take([&] {
                           st = {0, 0};
                           if (row->empty == OnEmpty::Default) BUnitProdProg::StoreDefault(*row, &record);
                           return 1;
                       }));
        }
        const BUnitProdProg::Road road = Places().OwnRoad(*row);
        if (road == BUnitProdProg::Road::Own) continue;
        for (const std::string& text : texts) {
            for (std::size_t length = 0; length <= text.size(); ++length) {
                SCOPED_TRACE(text.substr(0, length));
                const std::string room = text.substr(0, length) + "9e9x";
                const std::string copy = text.substr(0, length);
                const Outcome in = take([&] {
                    return BUnitProdProg::PriSetInPlace(road, *row, length == 0 ? nullptr : room.data(), length, &record,
                                                        Places().RowChecked(ItemRead{copy.c_str(), true, 0}),
                                                        IgnoreRangeCheck() != 0)
                               ? 1
                               : 0;
                });
                if (in.answer == 0) {
                    expectSame({1, in.stored, in.status, in.found, in.lines}, take([] { return 1; }));
                    continue;
                }
                ++inPlace;
                expectSame(in, take([&] { return setter(copy.c_str()); }));
            }
        }
    }
    EXPECT_EQ(passed, 3);
    EXPECT_GT(inPlace, 20);
}

// Fewer records than the feeders name: the host's reader reads the ones there are (0x5C09);
// the job image refuses the reference list (0x2121).
TEST_P(SeqData, FewerPlacementRecordsThanSequences) {
    EXPECT_EQ(Run({.feederSetup = Feeders({"\t1\t2"}), .coordinate = TopSide(InsertOrder(2), PlacementRecords({{}}))}),
              1);
    std::vector<std::uint32_t> codes;
    for (const auto& f : PlacementFindings(findings)) codes.push_back(f.code);
    EXPECT_EQ(codes, GetParam() == Mode::JobImage ? std::vector<std::uint32_t>{0x2121}
                                                  : std::vector<std::uint32_t>{0x5C09});
}

// The getters' parameter checks: no records, an index beyond them, a null output.
TEST_P(SeqData, PlacementGetterParameterChecks) {
    std::int16_t board = 0;
    EXPECT_EQ(Run({}), 1);  // no sequence of module 0
    EXPECT_EQ(Places().GetProgBoardNum(0, &board, &st), 0);
    EXPECT_EQ(st.ErrCode, 0x5C02u);
    std::uint16_t count = 9;
    EXPECT_EQ(Places().GetProgTotalPlaceSeq(&count, &st), 1);
    EXPECT_EQ(count, 0);

    EXPECT_EQ(Run({.feederSetup = Feeders({"\t1\t2"}), .coordinate = TopSide(InsertOrder(2), PlacementRecords({{}, {}}))}),
              1);
    struct Case {
        const char* name;
        std::function<int(ERROR_INFO*)> get;
        std::uint32_t code;
    };
    double value = 0.0;
    std::int16_t refs[4] = {};
    const Case cases[] = {
        {"board of the last record", [&](ERROR_INFO* s) { return Places().GetProgBoardNum(1, &board, s); }, 0},
        {"board beyond the records", [&](ERROR_INFO* s) { return Places().GetProgBoardNum(2, &board, s); }, 0x5C03},
        {"a negative index", [&](ERROR_INFO* s) { return Places().GetProgBoardNum(-1, &board, s); }, 0x5C03},
        {"Z beyond the records", [&](ERROR_INFO* s) { return Places().GetProgPlacePosZ(2, &value, s); }, 0x5C03},
        {"feeder index beyond the records", [&](ERROR_INFO* s) { return Places().GetSeqFdrIdx(2, &board, s); }, 0x5C03},
        {"reference marks beyond the records", [&](ERROR_INFO* s) { return Places().GetProgRefMarkIndex(2, refs, s); },
         0x5C03},
        {"panel position beyond the records", [&](ERROR_INFO* s) { return Places().GetProgPlacePosX(2, &value, s); },
         0x5C03},
        {"shape value beyond the records", [&](ERROR_INFO* s) { return Places().GetProgHeight(2, &value, s); }, 0x5C03},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        st = {0, 0};
        EXPECT_EQ(c.get(&st), c.code == 0 ? 1 : 0);
        EXPECT_EQ(st.ErrCode, c.code);
    }
}

// Positions in panel coordinates: the job position (10, 20) on board 1 at (10, 10) of a 250 x 180
// panel, by side and panel rotation; the angle turned by the rotation.
TEST_P(SeqData, PlacementPositionsInPanelCoordinates) {
    struct Case {
        std::uint16_t side;
        int rotation;
        double x, y, q;
        double panelX, panelY;  // the same position on the panel itself (board 0)
    };
    const Case cases[] = {
        {0, 0, 20, 30, 300, 10, 20},   {0, 1, 150, 20, 390, 160, 10},  {0, 2, 230, 150, 480, 240, 160},
        {0, 3, 30, 230, 570, 20, 240}, {1, 0, 230, 30, 300, 240, 20},  {1, 1, 150, 230, 390, 160, 240},
        {1, 2, 20, 150, 480, 10, 160}, {1, 3, 30, 20, 570, 20, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.side) + " " + std::to_string(c.rotation));
        JobParts parts{.bottomSide = true,
                       .panelRotation = c.rotation,
                       .feederSetup = Feeders({"\t1"}),
                       .coordinate = TopSide(InsertOrder(1), PlacementRecords({{{"GSQX", "10"}, {"GSQY", "20"},
                                                                                {"GSQQ", "300"}}}))};
        ASSERT_EQ(Run(parts, c.side), 1);
        ASSERT_EQ(Places().Count(), 1);
        double x = 0, y = 0, q = 0, dx = 0, dy = 0;
        EXPECT_EQ(Places().GetProgPlacePosX(0, &x, &st), 1);
        EXPECT_EQ(Places().GetProgPlacePosY(0, &y, &st), 1);
        EXPECT_EQ(Places().GetProgPlacePosQ(0, &q, &st), 1);
        EXPECT_DOUBLE_EQ(x, c.x);
        EXPECT_DOUBLE_EQ(y, c.y);
        EXPECT_DOUBLE_EQ(q, c.q);
        // On the panel itself (board 0) the board's location is left out; a board the board data
        // does not have is refused.
        EXPECT_EQ(Places().GetProgPlacePosXY(0, 0, &dx, &dy, &st), 1);
        EXPECT_DOUBLE_EQ(dx, c.panelX);
        EXPECT_DOUBLE_EQ(dy, c.panelY);
        EXPECT_EQ(Places().GetProgPlacePosXY(0, 2, &dx, &dy, &st), 0);
        EXPECT_EQ(st.ErrCode, 0x5C11u);
    }
}

// Values through the feeder's part number, its shape and package.
TEST_P(SeqData, PlacementValuesThroughThePartData) {
    EXPECT_EQ(Run({.feederSetup = Feeders({"\t1"}), .coordinate = TopSide(InsertOrder(1), PlacementRecords({{}}))}), 1);
    char text[64] = {};
    double value = 0.0;
    EXPECT_EQ(Places().GetProgPartNum(0, text, &st), 1);
    EXPECT_STREQ(text, "R-10K-0603");
    EXPECT_EQ(Places().GetProgShapeName(0, text, &st), 1);
    EXPECT_STREQ(text, "R0603");
    EXPECT_EQ(Places().GetProgHeight(0, &value, &st), 1);
    EXPECT_DOUBLE_EQ(value, 0.45);
    EXPECT_EQ(Places().GetProgPackageName(0, text, &st), 1);
    EXPECT_STREQ(text, "PKG-T8");
    // A feeder without a part number: the part number, its shape and package cannot be had.
    ASSERT_EQ(CUnitCoreFeederData::GetInstance(0)->SetPrgdFdrPrtNumIndex(0, -1, &st), 1);
    const std::function<int(ERROR_INFO*)> gets[] = {
        [&](ERROR_INFO* s) { return Places().GetProgPartNum(0, text, s); },
        [&](ERROR_INFO* s) { return Places().GetProgShapeName(0, text, s); },
        [&](ERROR_INFO* s) { return Places().GetProgHeight(0, &value, s); },
        [&](ERROR_INFO* s) { return Places().GetProgPackageName(0, text, s); },
    };
    for (const auto& get : gets) {
        st = {0, 0};
        EXPECT_EQ(get(&st), 0);
        EXPECT_EQ(st.ErrCode, 0x5C01u);
    }
}

// The coplanarity steps of the one placement: its part (the vision size as the vision handoff
// leaves it) with the pickup offsets for the 3D sensor by head and stage type (0xAB13), and its
// pin length (0x544E).
TEST_P(SeqData, CoplanarityStepsOfAPlacement) {
    struct Case {
        const char* name;
        int head, stage;
        std::int32_t x, y;  // micrometres
        std::string pin;
        std::uint32_t code;
    };
    const Case cases[] = {
        {"ZOM, 45 x 45", 8, 5, 45000, 45000, "0", 0},
        {"ZOM, 45.001 x 45", 8, 5, 45001, 45000, "0", 0xAB13},
        {"ZOM on stage 2, 50 x 30", 8, 2, 50000, 30000, "0", 0},
        {"ZOM on stage 2, 50 x 33 within 64 x 64", 8, 2, 50000, 33000, "0", 0},
        {"ZOM on stage 2, 70 x 33", 8, 2, 70000, 33000, "0", 0xAB13},
        {"ZOM on stage 4, 100 x 32", 8, 4, 100000, 32000, "0", 0},
        {"ZOM on stage 4, 100.001 x 32", 8, 4, 100001, 32000, "0", 0xAB13},
        {"ZUV, 16 x 15: diagonal 21.93", 10, 5, 16000, 15000, "0", 0xAB13},
        {"ZUV, 16 x 5", 10, 5, 16000, 5000, "0", 0},
        {"ZUV, 16.001 x 5", 10, 5, 16001, 5000, "0", 0xAB13},
        {"ZIV, 100 x 100: no limit", 1, 5, 100000, 100000, "0", 0},
        {"pin 3.0", 8, 5, 1600, 800, "3.0", 0},
        {"pin 3.001", 8, 5, 1600, 800, "3.001", 0x544E},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string shape = roadjobs::kPartShapes;
        const std::string pin = "\"PTPSZAPL\" \"0.0\"";
        shape.replace(shape.find(pin), pin.size(), "\"PTPSZAPL\" \"" + c.pin + "\"");
        Run({.moduleType = 2, .headType = c.head, .stageType = c.stage, .feederSetup = Feeders({"\t1"}),
             .coordinate = TopSide(InsertOrder(1), PlacementRecords({{}})), .shapes = shape});
        ASSERT_EQ(Places().Count(), 1);
        std::int16_t part = -1;
        ASSERT_EQ(Places().GetSeqPrtNumIdx(0, &part, &st), 1);
        ASSERT_EQ(CUnitCorePartNum::GetInstance(0)->SetProgVAPartSize(part, c.x, c.y, 0, &st), 1);
        CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(0);
        findings.clear();
        st = {0, 0};
        EXPECT_EQ(module->CheckCoplanarityPartSize(0, &st), 1);
        EXPECT_EQ(module->CheckCoplanarityPinLength(0, &st), 1);
        std::vector<std::uint32_t> codes;
        for (const auto& f : findings) codes.push_back(f.code);
        EXPECT_EQ(codes, c.code == 0 ? std::vector<std::uint32_t>{} : std::vector<std::uint32_t>{c.code});
        if (c.code == 0xAB13 && c.stage == 2) {
            ASSERT_EQ(findings.size(), 1u);
            EXPECT_EQ(findings[0].texts,
                      (std::vector<std::string>{"R-10K-0603", "R0603", "70.000", "33.000", "1 - HeadType:ZOM",
                                                "1 - StageType:SOVE", "0.00", "0.00", "Coplanarity:None"}));
        }
    }
}

// The part of the one placement against the coplanarity sensor (type 1) by the head of its holder
// (head 1), stage, camera and revision: its larger and smaller side in whole micrometres (0x544D).
TEST_P(SeqData, CoplanaritySensorPartSize) {
    struct Case {
        const char* name;
        int moduleType, head, stage, camera;
        std::int32_t x, y;  // micrometres
        bool reported;
    };
    const Case cases[] = {
        {"ZOM, camera 1: 35 x 35", 1, 4, 1, 1, 35000, 35000, false},
        {"ZOM, camera 1: 36 x 30", 1, 4, 1, 1, 36000, 30000, true},
        {"ZOM, camera 2: 36 x 30 within 45", 1, 4, 1, 2, 36000, 30000, false},
        {"ZOM, camera 2: 45.001 x 30", 1, 4, 1, 2, 45001, 30000, true},
        {"ZOM on stage 2: 80 x 32", 2, 8, 2, 1, 80000, 32000, false},
        {"ZOM on stage 2: 80 x 32.001", 2, 8, 2, 1, 80000, 32001, true},
        {"ZOM on stage 5: 32 x 100", 2, 8, 5, 1, 32000, 100000, false},
        {"ZOM on stage 5: 100.001 x 32", 2, 8, 5, 1, 100001, 32000, true},
        {"ZOM on revision 3, stage 3: no square", 302, 4, 3, 2, 33000, 33000, true},
        {"ZOM on revision 3, stage 2: 45 x 45", 302, 4, 2, 2, 45000, 45000, false},
        {"ZOK head 3: 38 x 38", 1, 3, 1, 1, 38000, 38000, false},
        {"ZOK head 3: 38.001 x 1", 1, 3, 1, 1, 38001, 1000, true},
        {"ZIV: no limit", 1, 1, 1, 1, 200000, 200000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Run({.moduleType = c.moduleType, .headType = c.head, .stageType = c.stage,
             .moduleGeneral = "item \"CAMERATYPE\" \"" + std::to_string(c.camera) + "\"\nitem \"Coplanarity1\" \"1\"\n",
             .feederSetup = Feeders({"\t1"}), .coordinate = TopSide(InsertOrder(1), PlacementRecords({{}}))});
        ASSERT_EQ(Places().Count(), 1);
        std::int16_t part = -1;
        ASSERT_EQ(Places().GetSeqPrtNumIdx(0, &part, &st), 1);
        ASSERT_EQ(CUnitCorePartNum::GetInstance(0)->SetProgVAPartSize(part, c.x, c.y, 0, &st), 1);
        findings.clear();
        st = {0, 0};
        EXPECT_EQ(CUnitCoreModuleData::GetInstance(0)->CheckCoplaPartSize(0, &st), 1);
        ASSERT_EQ(findings.size(), c.reported ? 1u : 0u);
        if (c.reported) {
            EXPECT_EQ(findings[0].code, 0x544Du);
        }
    }
    Run({.moduleType = 1, .headType = 4, .moduleGeneral = "item \"CAMERATYPE\" \"1\"\nitem \"Coplanarity1\" \"1\"\n",
         .feederSetup = Feeders({"\t1"}), .coordinate = TopSide(InsertOrder(1), PlacementRecords({{}}))});
    std::int16_t part = -1;
    ASSERT_EQ(Places().GetSeqPrtNumIdx(0, &part, &st), 1);
    ASSERT_EQ(CUnitCorePartNum::GetInstance(0)->SetProgVAPartSize(part, 30000, 36000, 0, &st), 1);
    findings.clear();
    EXPECT_EQ(CUnitCoreModuleData::GetInstance(0)->CheckCoplaPartSize(0, &st), 1);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].texts,
              (std::vector<std::string>{"R-10K-0603", "R0603", "36.00", "30.00", "1 - HeadType:ZUP", "1 - StageType:SOKA",
                                        "1 - CameraType:Side Light", "Module Type:JAV", "Coplanarity:Sensor"}));
}

// The coplanarity pass over the one placement by the module's sensor (Coplanarity1): first the
// sensor against the module's revision (0xAB11); a shape checked for coplanarity meets the 3D
// sensor's part size (0xAB13) and the dipping rule (0x544F), then the module's stage once
// (0xAB12); the sensor (type 1) holds the pin length (0x544E).
TEST_P(SeqData, CoplanarityPassOfThePlacements) {
    const std::string mark = "BLOCK 3 \"MARK\"";
    const auto shape = [&](const std::string& blocks) {
        std::string t = roadjobs::kPartShapes;
        return t.insert(t.find(mark), blocks);
    };
    const std::string copla = "BLOCK 3 \"COPLANARITY\" {\nitem \"PTPCOC\" \"1\"\n}\n";
    const std::string flux = "BLOCK 3 \"FLUX\" {\nitem \"PENFCFD\" \"1\"\nitem \"SqueegeeHeight\" \"0.5\"\n}\n";
    std::string pin = shape(copla);
    pin.replace(pin.find("\"PTPSZAPL\" \"0.0\""), 16, "\"PTPSZAPL\" \"3.001\"");
    // The 3D sensors (types 2 and 3) need a late revision (module type 602: revision 5), the sensor
    // (type 1) one of revisions 0 to 4 (module type 2: revision 0), else 0xAB11 before the steps.
    struct Case {
        const char* name;
        int moduleType, sensor, stage;
        std::string shapes;
        std::int32_t x;  // micrometres
        std::vector<std::uint32_t> codes;
    };
    // The sensor reads the shape's editor items: the road shape has none, each refused up to the
    // first that ends the walk (0x597A); then its pin length 3.001 (0x544E).
    const std::vector<std::uint32_t> pinSteps{0x595F, 0x5960, 0x597F, 0x5961, 0x5962,
                                              0x5963, 0x5964, 0x596B, 0x597A, 0x544E};
    std::vector<std::uint32_t> revisionAndPin{0xAB11};
    revisionAndPin.insert(revisionAndPin.end(), pinSteps.begin(), pinSteps.end());
    const Case cases[] = {
        {"no sensor", 2, 0, 5, shape(copla), 45001, {}},
        {"shape not checked", 602, 2, 5, roadjobs::kPartShapes, 45001, {}},
        {"3D sensor, stage 4, 45 x 45", 602, 2, 4, shape(copla), 45000, {}},
        {"3D sensor, stage 4, 45.001 x 45", 602, 2, 4, shape(copla), 45001, {0xAB13}},
        {"3D sensor, stage 5", 602, 2, 5, shape(copla), 45000, {0xAB12}},
        {"3D sensor, dipping part", 602, 2, 4, shape(copla + flux), 45000, {0x544F}},
        {"3D sensor on revision 0", 2, 2, 4, shape(copla), 45000, {0xAB11}},
        {"3D sensor of type 3 on revision 0, shape not checked", 2, 3, 4, roadjobs::kPartShapes, 45000, {0xAB11}},
        {"sensor, pin 3.001", 2, 1, 4, pin, 1600, pinSteps},
        {"sensor on revision 5, pin 3.001", 602, 1, 4, pin, 1600, revisionAndPin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Run({.moduleType = c.moduleType, .stageType = c.stage,
             .moduleGeneral = "item \"Coplanarity1\" \"" + std::to_string(c.sensor) + "\"\n",
             .feederSetup = Feeders({"\t1"}), .coordinate = TopSide(InsertOrder(1), PlacementRecords({{}})),
             .shapes = c.shapes});
        ASSERT_EQ(Places().Count(), 1);
        std::int16_t part = -1;
        ASSERT_EQ(Places().GetSeqPrtNumIdx(0, &part, &st), 1);
        ASSERT_EQ(CUnitCorePartNum::GetInstance(0)->SetProgVAPartSize(part, c.x, 45000, 0, &st), 1);
        findings.clear();
        st = {0, 0};
        EXPECT_EQ(CUnitCoreModuleData::GetInstance(0)->CheckCoplaParts(&st), 1);
        std::vector<std::uint32_t> codes;
        for (const auto& f : findings) codes.push_back(f.code);
        EXPECT_EQ(codes, c.codes);
    }
}

// Large parts of a ZQ head (6): a part above 25.4 mm with its pins, or above 25.4 mm itself,
// turns with its size and twice its pickup offsets within 90 mm (0x54A7); a lower part is not
// held to it, nor a part on another head. SpecialSpec18 on a late revision allows
// 140 mm for a part within 31.8 mm.
TEST_P(SeqData, TurningDiameterOfLargePartsOnAZQHead) {
    struct Case {
        const char* name;
        int head;
        std::string height, pin;
        std::int32_t x, y;  // micrometres
        bool reported;
        int moduleType = 2;
        const char* spec = "";
    };
    const Case cases[] = {
        {"25.0 with pins 0.5: 85 x 40", 6, "25.0", "0.5", 85000, 40000, true},
        {"25.0 with pins 0.4: 85 x 40", 6, "25.0", "0.4", 85000, 40000, false},
        {"25.5 without pins: 85 x 40", 6, "25.5", "0.0", 85000, 40000, true},
        {"25.5: 90 x 0", 6, "25.5", "0.0", 90000, 0, false},
        {"25.5: 90.001 x 0", 6, "25.5", "0.0", 90001, 0, true},
        {"25.5 on a ZOM head", 8, "25.5", "0.0", 90001, 0, false},
        {"25.5: 100 x 0, revision 7, SpecialSpec18", 6, "25.5", "0.0", 100000, 0, false, 702, "SpecialSpec18=1"},
        {"25.5: 140.001 x 0, revision 7, SpecialSpec18", 6, "25.5", "0.0", 140001, 0, true, 702, "SpecialSpec18=1"},
        {"31.9: 100 x 0, revision 7, SpecialSpec18", 6, "31.9", "0.0", 100000, 0, true, 702, "SpecialSpec18=1"},
        {"25.5: 100 x 0, revision 7, SpecialSpec17", 6, "25.5", "0.0", 100000, 0, true, 702, "SpecialSpec17=1"},
        {"25.5: 100 x 0, revision 0, SpecialSpec18", 6, "25.5", "0.0", 100000, 0, true, 2, "SpecialSpec18=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string shape = roadjobs::kPartShapes;
        const std::string height = "\"PTPMNH\" \"0.45\"", pin = "\"PTPSZAPL\" \"0.0\"";
        shape.replace(shape.find(height), height.size(), "\"PTPMNH\" \"" + c.height + "\"");
        shape.replace(shape.find(pin), pin.size(), "\"PTPSZAPL\" \"" + c.pin + "\"");
        Run({.moduleType = c.moduleType, .headType = c.head, .stageType = 2, .feederSetup = Feeders({"\t1"}),
             .coordinate = TopSide(InsertOrder(1), PlacementRecords({{}})), .shapes = shape});
        ASSERT_EQ(Places().Count(), 1);
        std::int16_t part = -1;
        ASSERT_EQ(Places().GetSeqPrtNumIdx(0, &part, &st), 1);
        CUnitCorePartNum* parts = CUnitCorePartNum::GetInstance(0);
        std::uint16_t count = 0;
        ASSERT_EQ(parts->GetProgTotalPartNum(&count, &st), 1);
        for (std::int16_t n = 0; n < static_cast<std::int16_t>(count); ++n)
            ASSERT_EQ(parts->SetProgVAPartSize(n, n == part ? c.x : 0, n == part ? c.y : 0, 0, &st), 1);
        findings.clear();
        st = {0, 0};
        CUnitSpecialSpecInfo& spec = *CUnitSpecialSpecInfo::GetInstance();
        if (*c.spec != '\0') spec.ApplyLine(c.spec, 1);
        EXPECT_EQ(CheckZQLargeParts(*CUnitCoreModuleData::GetInstance(0), &st), 1);
        spec.Read(nullptr);
        ASSERT_EQ(findings.size(), c.reported ? 1u : 0u);
        if (c.reported && c.x == 85000) {
            EXPECT_EQ(findings[0].code, 0x54A7u);
            EXPECT_EQ(findings[0].texts,
                      (std::vector<std::string>{"R0603", "85.000", "40.000", "0.00", "0.00", c.height + "0", "93.941",
                                                c.pin, "1.6", "0.0"}));
        }
    }
}

// The tool kind of a placement: the head's own nozzles (ToolNum 0) are tool kind 1 on a
// tool-changing head and 0 on others; a tool the tool stations do not have gives 0x5B10.
TEST_P(SeqData, PlacementToolKinds) {
    struct Case {
        const char* name;
        int head;
        const char* autoTool;
        int answer;
        std::int16_t kind;
        std::uint32_t code;
    };
    const Case cases[] = {
        {"own nozzles of head 25", 25, "", 1, 1, 0},
        {"own nozzles of head 25, \"none\"", 25, "none", 1, 1, 0},
        {"own nozzles of head 8", 8, "", 1, 0, 0},
        // (On a tool-changing head such a placement fails the download.)
        {"station 3", 8, "3-5", 0, 0, 0x5B10},
        {"a station without tool sockets", 8, "1-1", 0, 0, 0x5B10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string order = List(3, "PLACEMENT", {"ID", "InsertOrder1", "HOLDERNUMBER", "AutoTool"},
                                       {{"1", "1", "1", c.autoTool}});
        EXPECT_EQ(Run({.headType = c.head, .feederSetup = Feeders({"\t1"}),
                       .coordinate = TopSide(order, PlacementRecords({{}}))}),
                  1);
        ASSERT_EQ(Places().Count(), 1);
        std::int16_t kind = -1, byFeeder = -1, byPart = -1;
        st = {0, 0};
        EXPECT_EQ(Places().GetProgToolKind(0, &kind, &st), c.answer);
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(st.ErrCode, c.code);
        Places().GetToolKindByFdrIdx(0, &byFeeder);
        EXPECT_EQ(byFeeder, c.kind);
        Places().GetToolKindByFdrIdx(1, &byFeeder);
        EXPECT_EQ(byFeeder, 0);  // no placement of that feeder
        std::int16_t part = -1;
        ASSERT_EQ(Places().GetSeqPrtNumIdx(0, &part, &st), 1);
        Places().GetToolKindOfPart(part, &byPart);
        EXPECT_EQ(byPart, c.kind);
    }
}

// Tool stations: the module's station 1 "ATC-A" with four sockets, the tool of each in the module
// data (VY, VYJ, -, VY), the third socket a picker; beside the road job's nests.
std::string ToolStation() {
    std::string nests = roadjobs::kNests;
    const std::string config = "cell \"XAMEC\"\ncell \"NSPEC-A\"\nendrow\n";
    nests.insert(nests.find(config) + config.size(), "cell \"ATC-A\"\ncell \"SPEC-A\"\nendrow\n");
    const std::string spec = "LEVEL1 0 \"NESTSPEC\" {\n";
    nests.insert(nests.find(spec) + spec.size(),
           "LEVEL2 0 \"SPEC-A\" {\nLEVEL3 1 \"NOTE\" {\n}\nLEVEL3 1 \"HEADER\" {\n"
           "item \"NESTSN\" \"4\"\nitem \"NESUNITID\" \"U1\"\nitem \"NESUSEMODULE\" \"jav/jek\"\n"
           "item \"NESUSESTAGE\" \"Feeder/Tray\"\nitem \"NESLENTOP\" \"12\"\nitem \"NESLENBTM\" \"20\"\n"
           "item \"NESWIDTHLEFT\" \"-5\"\nitem \"NESWIDTHRIGHT\" \"5\"\nitem \"NESTDSCPOSX\" \"1.5\"\n"
           "item \"NESTDSCPOSY\" \"-2.5\"\n}\n"
           "LEVEL3 2 \"MARK\" {\ncolumn \"NESMKN\"\ncolumn \"NESMKX\"\ncolumn \"NESMKY\"\n"
           "cell \"1\"\ncell \"10.0\"\ncell \"20.0\"\nendrow\ncell \"2\"\ncell \"-10.0\"\ncell \"-20.0\"\nendrow\n}\n"
           "LEVEL3 2 \"NOZZLEID\" {\ncolumn \"NESNZIDN\"\ncolumn \"NESNZIDX\"\ncolumn \"NESNZIDY\"\ncolumn \"NESATT\"\n"
           "cell \"1\"\ncell \"3.0\"\ncell \"4.0\"\ncell \"VYJ/VY\"\nendrow\n}\n"
           "LEVEL3 2 \"NEST\" {\ncolumn \"NESN\"\ncolumn \"NESX\"\ncolumn \"NESY\"\ncolumn \"NESH\"\ncolumn \"NESQ\"\n"
           "column \"NESST\"\ncolumn \"NESATT\"\n"
           "cell \"1\"\ncell \"100.5\"\ncell \"-50\"\ncell \"1.0\"\ncell \"90\"\ncell \"Tool\"\ncell \"VYJ/VY\"\nendrow\n"
           "cell \"2\"\ncell \"100.5\"\ncell \"-50\"\ncell \"1.0\"\ncell \"90\"\ncell \"Tool\"\ncell \"VYJ/VY\"\nendrow\n"
           "cell \"3\"\ncell \"100.5\"\ncell \"-50\"\ncell \"1.0\"\ncell \"90\"\ncell \"Picker\"\ncell \"VYJ/VY\"\nendrow\n"
           "cell \"4\"\ncell \"100.5\"\ncell \"-50\"\ncell \"1.0\"\ncell \"90\"\ncell \"Tool\"\ncell \"VYJ/VY\"\nendrow\n"
           "}\n}\n");
    return nests;
}

// The tool kind of a tool socket: by the name of its tool, or a picker. (A socket without a tool
// kind fails the download of a tool-changing head: those placements are read on head type 8.)
TEST_P(SeqData, PlacementToolKindsOfTheToolSockets) {
    struct Case {
        const char* autoTool;
        int answer;
        std::int16_t kind;
        int head = 25;
    };
    const Case cases[] = {{"1-1", 1, 2}, {"1-2", 1, 3}, {"1-3", 1, 4}, {"1-5", 0, 0, 8}, {"2-1", 0, 0, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.autoTool);
        const std::string order = List(3, "PLACEMENT", {"ID", "InsertOrder1", "HOLDERNUMBER", "AutoTool"},
                                       {{"1", "1", "1", c.autoTool}});
        EXPECT_EQ(Run({.headType = c.head,
                       .moduleGeneral = "item \"AutotoolStation1\" \"ATC-A\"\nitem \"Autotool1\" \"VY,VYJ,VY,VY\"\n",
                       .feederSetup = Feeders({"\t1"}),
                       .nests = ToolStation(),
                       .coordinate = TopSide(order, PlacementRecords({{}}))}),
                  1);
        ASSERT_EQ(Places().Count(), 1);
        std::int16_t kind = -1;
        st = {0, 0};
        EXPECT_EQ(Places().GetProgToolKind(0, &kind, &st), c.answer);
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(st.ErrCode, c.answer == 1 ? 0u : 0x5B10u);
    }
}

// --- The range switches, read once per process: the download runs in a child -------------------

// The child's download: two placements, the first on board 7501, the second with its sub mark
// equal to the main mark in another case; the codes of group 0x5C into the file of args[0].
struct SwitchedRun : unittest::UnitFixture {
    void TestBody() override {}
    int Download(const std::string& file) {
        SetUp();
        CUnitControlDataCheck::GetInstance()->GetModeFromIniFile();
        const int answer = downloadtest::HostReaderDownload(
            roadjobs::Job(
                {.feederSetup = Feeders({"\t1\t2"}),
                 .coordinate = TopSide(InsertOrder(2), PlacementRecords({{{"GSQBN", "7501"}}, {{"GSQSMSTR", "fid1"}}}))}),
            &st);
        if (answer < 0) return 2;
        std::FILE* out = std::fopen(file.c_str(), "w");
        if (out == nullptr) return 3;
        for (const auto& f : findings)
            if ((f.code >> 8) == 0x5C) std::fprintf(out, "%04X\n", f.code);
        std::fclose(out);
        TearDown();
        return answer == 1 ? 0 : 4;
    }
};
const bool kSwitchedChild = woxtest::register_child(
    "placement_switches", [](const std::vector<std::string>& args) { return SwitchedRun().Download(args.at(0)); });

TEST(PlacementSwitches, BoardCodeOfTheKesLineAndTheSubMarkRuleWithoutRangeChecks) {
    struct Case {
        const char* ini;
        const char* codes;
    };
    const Case cases[] = {
        {"[WOX4000SeqDataCheck]\r\nIgnoreWOX4000SeqDataCheck=Yes\r\n", "5C8F\n5C15\n"},
        // Without range checks the board passes; the sub marks are compared all the same.
        {"[RangeCheck]\r\nIgnoreRangeCheck=Yes\r\n", "5C15\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini);
        woxtest::TestRoot root;
        root.write_file("C:\\QeltTamlo\\Client\\Ini\\WoxDataCheck.ini", c.ini);
        const std::string file = root.path() + "/codes.txt";
        EXPECT_EQ(woxtest::run_child("placement_switches", {file}), 0);
        std::ifstream in(file);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), c.codes);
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
                          {"copied boards with the placements on board 1", two, "DuplicateSeq verdict 0", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run({.feederSetup = Feeders({"\t1\t2"}),
                       .boards = c.boards,
                       .coordinate = TopSide(InsertOrder(2), PlacementRecords({{}, {}}))}),
                  1);
        EXPECT_TRUE(Traced(c.verdict));
        EXPECT_EQ(Traced("*** PlaceSeq DuplicateSeqOK"), c.placementCheck);
        EXPECT_EQ(Traced("*** Module DuplicateSeqOK"), c.placementCheck);
    }
}

// Reference marks of the placements: the job's fiducials FID1 and FID2, FID2 moved.
TEST_P(SeqData, ReferenceMarkArrangementSubCodes) {
    struct Case {
        const char* name;
        std::pair<int, int> fid2;
        std::vector<std::uint32_t> subs;
    };
    const Case cases[] = {
        {"two marks at one place", {5, 5}, {21, 21}},
        {"two distinct marks", {95, 45}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_answers.clear();
        std::string coordinate = TopSide(InsertOrder(2), PlacementRecords({{}, {}}));
        const std::string fid2 = "cell \"95.000\"\ncell \"45.000\"";
        coordinate.replace(coordinate.find(fid2), fid2.size(),
                           "cell \"" + std::to_string(c.fid2.first) + ".000\"\ncell \"" +
                               std::to_string(c.fid2.second) + ".000\"");
        EXPECT_EQ(Run({.feederSetup = Feeders({"\t1\t2"}), .coordinate = coordinate}), 1);
        std::vector<std::uint32_t> subs;
        for (const auto& f : findings)
            if (f.code == 0x213F) subs.push_back(f.sub);
        EXPECT_EQ(subs, c.subs);
        std::vector<std::uint32_t> others;  // of the sequences (the test's feeders lack items of their own)
        for (const auto& f : PlacementFindings(findings))
            if (f.code != 0x213F) others.push_back(f.code);
        EXPECT_EQ(others, std::vector<std::uint32_t>{}) << c.name;
    }
}

TEST_P(SeqData, BackupPinPaths) {
    const std::vector<std::string> columns = {"Id", "GSQSC", "Class", "GSQX", "GSQY"};
    const std::string pins = List(2, "BACKUPPIN", columns, {{"1", "P1", "0", "60.000", "60.000"}});
    const std::string noPins = List(2, "BACKUPPIN", columns, {});
    const std::string order = List(3, "BACKUPPIN", {"Id", "InsertOrder1"}, {{"1", "1"}});
    const std::string mark = List(3, "MARK", {"Id"}, {{"9"}});
    struct Case {
        const char* name;
        int autoPins;
        std::string coordinate;
        std::vector<std::uint32_t> codes, pinCodes;
        std::vector<const char*> traced, notTraced;
        bool imageOnly = false;  // the host's reader reads any block: a missing one shows in its sections
    };
    const Case cases[] = {
        {"manual pins are checked", 0, TopSide(mark, pins), {}, {0x5C95}, {"PriCheckBackupPinSeq Start"},
         {"PriCreateBackupPinSeq Start"}},
        {"automatic pins without a pin skip the insert order", 1, TopSide(mark, noPins), {}, {},
         {"PriCreateBackupPinSeq2 PrgOK1", "PriAddBackupPinOrderData PrgOK0"}, {"PriCheckBackupPinSeq Start"}},
        {"automatic pins with their insert order", 1, TopSide(mark + order, pins), {}, {},
         {"Total BackupPinSeq Number=1", "AddInsertOrder PrgOK2"}, {}},
        {"automatic pins without their insert order", 1, TopSide(mark + List(3, "GLUE", {"Id"}, {}), pins), {0x2146},
         {}, {}, {"AddInsertOrder PrgOK2"}, true},
    };
    for (const Case& c : cases) {
        if (c.imageOnly && GetParam() == Mode::HostReader) continue;
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run({.autoBackupPin = c.autoPins, .coordinate = c.coordinate}), 1);
        EXPECT_EQ(JobCodes(), c.codes);
        std::vector<std::uint32_t> pinCodes;
        for (const auto& f : findings)
            if ((f.code >> 8) == 0x5C) pinCodes.push_back(f.code);
        EXPECT_EQ(pinCodes, c.pinCodes);
        for (const char* line : c.traced) EXPECT_TRUE(Traced(line)) << line;
        for (const char* line : c.notTraced) EXPECT_FALSE(Traced(line)) << line;
    }
}

// Checks of different steps of the chain, in the chain's order.
TEST_P(SeqData, ConsistencyChecksRunInTheirOrder) {
    EXPECT_EQ(Run({}), 1);
    // A pending check traces that it did not run; a check that runs, its own start.
    const auto pending = [](const char* name) { return std::string(name) + " pending: check not run"; };
    const std::string order[] = {
        "START:CheckPlacePartAmountProt",
        "RetTRUE2:ChkNGPRejectUnitPartsSize",
        "!NoSeq or NoFeeder",  // CUnitCorePlaceSeq::CheckUseNozzle
        "Start:CheckMarkSeqLimit",
        "PriChkPartsCameraLP",
        "PriChkPinPartsLP",
        "ChkDipStack PrgOK1",
        "PlacedPartsChk Start",
        "CheckCoplaParts 0",
        "IsCheckReadMarkLongConveyor",
        "CheckSingleVibStickFeeder",  // the stick-feeder row after the tray-stage option
        "ChkInterferePnlPusherWidth",
        pending("CUnitCoreModuleData::CheckHeadProcessOptions"),
        "CheckSRParts",
        "CheckLowAngleLightParts",
    };
    long last = -1;
    for (const std::string& line : order) {
        const long at = At(line);
        EXPECT_GT(at, last) << line;
        last = at;
    }
    EXPECT_GT(At("IsCheckReadMarkJobJudge"), 0);
    EXPECT_GT(At("PriChkPairModuleProduct."), At("IsCheckReadMarkJobJudge"));
    EXPECT_FALSE(Traced("PriCheckVAPartSizeWithShape pending: check not run"));  // site switch index 12 off
}

TEST_P(SeqData, ChainStopsAtACheckThatCannotDoItsWorkUnlessItsAnswerIsNotUsed) {
    struct Case {
        const char* failing;
        int answer;
        const char* after;  // a later check
    };
    const Case cases[] = {
        {"PriChkPartsCameraLP", 1, "CUnitCoreModuleData::CheckHeadType27Option"},
        {"CUnitCoreModuleData::CheckHeadType27Option", 0, "CUnitCoreModuleData::CheckFeederPartSize"},
        {"CUnitCoreModuleData::CheckFeederPartSize", 0, "CUnitCoreModuleData::CheckHeadProcessOptions"},
        {"CUnitCoreModuleData::CheckHeadProcessOptions", 0, nullptr},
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

namespace {

std::vector<std::uint32_t> CodesOf(const std::vector<unittest::Finding>& findings, std::uint32_t code) {
    std::vector<std::uint32_t> out;
    for (const auto& f : findings)
        if (f.code == code) out.push_back(f.sub);
    return out;
}

// The module's own protrusion against the largest the conveyor allows: module kind 1 without
// pairing conveys 305 mm, so a panel of 250 mm leaves 27.5 mm each side.
TEST_P(SeqData, ModuleProtrusionOverThePanelEdges) {
    struct Case {
        const char* name;
        const char* left;
        const char* right;
        std::vector<std::uint32_t> subs;
    };
    const Case cases[] = {
        {"exactly the largest", "27.5", "27.5", {}},
        {"one micrometre more on the left", "27.501", "0", {0x10001}},
        {"both sides", "27.501", "27.501", {0x10003}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string process = std::string("item \"AmountOfProtrusionL\" \"") + c.left +
                                    "\"\nitem \"AmountOfProtrusionR\" \"" + c.right + "\"\n";
        EXPECT_EQ(Run({.process = process}), 1);
        EXPECT_EQ(CodesOf(findings, 0x54C1), c.subs);
    }
    std::int32_t left = 0, right = 0;
    EXPECT_EQ(Run({.moduleType = 2}), 1);
    ASSERT_EQ(CCooCoreProdProg::GetInstance(0)->CalcPanelEdgeMaxProtrusion(500.0, 0.0, 0.0, &left, &right, &st), 1);
    EXPECT_EQ(left, 55000);
    EXPECT_EQ(right, 55000);
}

// The whole job's fiducial marks are read and their archives built; every step passes.
TEST_P(SeqData, VisionAndMarkStepsOfTheWholeJobPass) {
    EXPECT_EQ(Run({}), 1);
    for (const char* line : {"PriVaSetMarkData PrgOK", "PriSetBSMarkData PrgOK", "PriSetGMarkData PrgOK",
                             "PriSetPartsTop2DInfo PrgOK0", "PriSetEMarkData PrgOK1", "VaSetTVRData",
                             "PriPrgDwnLd4 PrgOK"})
        EXPECT_TRUE(Traced(line)) << line;
    EXPECT_FALSE(Traced("False:FMarkShapeWrappere"));
}

}  // namespace
