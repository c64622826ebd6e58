// The temporary marks of the builds up to release 0121, through a lane's download in both
// job-access modes: the side's mark lines counted and read, their insert orders, use flags and
// order keys, and the used marks handed to the mark sequence in the order of their keys.
#include "GlueJob.h"
#include "OlderMarkJob.h"
#include "test_engine.h"

#include "Engine/CDataCheckEngine.h"
#include "Engine/ProgramServices.h"
#include "Library/LibraryWiring.h"
#include "ModuleClasses/Unit/ProdProg/TmpMark/CUnitCoreTmpMark.h"

#include <cstdio>
#include <functional>

namespace {

using oldmarks::Bytes;
using oldmarks::Coordinate;
using oldmarks::Found;
using oldmarks::HandedOn;
using oldmarks::MarkLine;
using oldmarks::ParamLength;
using seqjob::Mode;

constexpr wox::ReleaseId k0121{121, false};

using TmpMarks = oldmarks::OlderMarks;

// The builds of the tables, and the offset of a panel local mark's group in each.
struct Build {
    wox::ReleaseId release;
    std::uint16_t panelLocal;
};
const Build kBuilds[] = {{{1, false}, 0},     {{8, false}, 3505},   {{9, false}, 3505},
                         {{26, false}, 7010}, {{28, false}, 7010}, {{121, false}, 7010}};

// Data "B1": a panel fiducial (insert order 2) that the panel's local mark names, the local
// mark (1), a group bad mark (10) whose list names the board bad mark (10) of board 1, and a
// fiducial of board 1 without an insert order (the order names 77 instead).
const std::vector<MarkLine> kB1 = {
    {"10", "0", "GF1", "F", "GFM", "3", "", ""},
    {"11", "0", "GL1", "L", "GFM", "", "GF1", ""},
    {"12", "0", "GB1", "B", "GFM", "4", "", "13"},
    {"13", "1", "BB1", "B", "GFM", "2", "", ""},
    {"14", "1", "BF1", "F", "GFM", "2", "", ""},
};
const std::vector<std::vector<std::string>> kB1Order = {{"10", "2"}, {"11", "1"}, {"12", "10"}, {"13", "10"}, {"77", "1"}};

TEST_P(TmpMarks, Build0121HandsTheUsedMarksOnInKeyOrder) {
    EXPECT_EQ(Download(k0121, Coordinate(kB1, kB1Order)), 1);
    EXPECT_EQ(MarkFindings(), (std::vector<Found>{{0x5D19, {"77"}}}));
    EXPECT_EQ(HandedOn(), (std::vector<std::pair<std::int32_t, std::uint16_t>>{
                               {10, 3507}, {11, 7011}, {12, 17535}, {13, 21040}}));
    if (GetParam() == Mode::JobImage) {
        // The count of the side's marks by board number, and the release of its selection.
        const std::vector<Bytes> counts = blocks.Requests(0xB1);
        ASSERT_FALSE(counts.empty());
        EXPECT_EQ(counts[0].size(), 98u);
        EXPECT_EQ(ParamLength(counts[0], 0x4E), 33);
        bool freed = false;
        for (const Bytes& f : blocks.Requests(0xB7)) freed = freed || f.size() == 24;
        EXPECT_TRUE(freed);
    }
}

// A count of 3 over 2 mark lines: the third record stays empty and one 0x5D0B is reported.
TEST_P(TmpMarks, FewerLinesThanCounted) {
    if (GetParam() == Mode::HostReader) GTEST_SKIP() << "the host's reader counts the lines themselves";
    blocks.count = 3;
    EXPECT_EQ(Download(k0121, Coordinate({kB1[0], kB1[1]}, {{"10", "2"}, {"11", "1"}})), 1);
    EXPECT_EQ(MarkFindings(), (std::vector<Found>{{0x5D0B, {}}}));
    EXPECT_EQ(HandedOn(), (std::vector<std::pair<std::int32_t, std::uint16_t>>{{10, 3507}, {11, 7011}}));
}

// The order of the marks handed on by build: the stored keys from release 0028 on, else the
// insert order plus each build's offset of the mark's group, compared when sorting. In release
// 0001 the panel's local mark sorts before the fiducial it names, so no later mark names the
// fiducial and it is not used.
TEST_P(TmpMarks, TheOrderByBuild) {
    struct Case {
        wox::ReleaseId release;
        std::vector<std::pair<std::int32_t, std::uint16_t>> order;
    };
    const Case cases[] = {
        {{1, false}, {{11, 1}, {12, 3015}, {13, 6020}}},
        {{8, false}, {{10, 2}, {11, 3506}, {12, 10525}, {13, 14030}}},
        {{9, false}, {{10, 2}, {11, 3506}, {12, 10525}, {13, 14030}}},
        {{26, false}, {{10, 3507}, {11, 7011}, {12, 14030}, {13, 17535}}},
        {{28, false}, {{10, 3507}, {11, 7011}, {12, 17535}, {13, 21040}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.release.number);
        EXPECT_EQ(Download(c.release, Coordinate(kB1, kB1Order)), 1);
        EXPECT_EQ(MarkFindings(), (std::vector<Found>{{0x5D19, {"77"}}}));
        EXPECT_EQ(HandedOn(), c.order);
    }
}

// The kinds of marks in their order in release 0026: a panel fiducial of insert order 2 before the
// panel's local mark of insert order 1 (3507, 7011), the board fiducial that the placements name
// (FID1 of board 1, insert order 2: 21032) behind the panel's bad and group bad marks of insert
// order 1.
TEST_P(TmpMarks, KindsInTheirOrder0026) {
    const std::vector<MarkLine> marks = {
        {"10", "1", "FID1", "F", "GFM", "2", "", ""},
        {"11", "0", "GB1", "B", "GFM", "2", "", ""},
        {"12", "0", "GG1", "B", "GFM", "4", "", ""},
        {"13", "0", "GL1", "L", "GFM", "", "GF1", ""},
        {"14", "0", "GF1", "F", "GFM", "3", "", ""},
    };
    EXPECT_EQ(Download({26, false}, Coordinate(marks, {{"10", "2"}, {"11", "1"}, {"12", "1"}, {"13", "1"}, {"14", "2"}})),
              1);
    EXPECT_EQ(HandedOn(), (std::vector<std::pair<std::int32_t, std::uint16_t>>{
                               {14, 3507}, {13, 7011}, {11, 10516}, {12, 14021}, {10, 21032}}));
}

// The order data against the marks, and a side without mark lines, in build 0121.
TEST_P(TmpMarks, OrderDataAndEmptySides) {
    struct Case {
        const char* label;
        std::vector<MarkLine> marks;
        std::vector<std::vector<std::string>> order;
        std::vector<Found> found;
        std::vector<std::pair<std::int32_t, std::uint16_t>> handedOn;
    };
    const std::vector<MarkLine> two = {kB1[0], kB1[1]};
    const Case cases[] = {
        {"an order line beyond the marks", two, {{"10", "2"}, {"11", "1"}, {"12", "3"}}, {{0x5D16, {}}},
         {{10, 3507}, {11, 7011}}},
        {"a mark without an order line is not used", two, {{"11", "1"}}, {}, {{11, 7011}}},
        {"an empty order section", two, {}, {{0x5D15, {}}}, {}},
        {"no mark lines", {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(Download(k0121, Coordinate(c.marks, c.order)), 1);
        EXPECT_EQ(MarkFindings(), c.found);
        EXPECT_EQ(HandedOn(), c.handedOn);
    }
}

// At most 500 group bad marks a side keep a reference list, in every build: 500 load without a
// finding; of 502 the 501st reports 0x5D20 once and the walk ends there; all are loaded.
TEST_P(TmpMarks, The501stGroupBadMark) {
    for (const Build& b : kBuilds) {
        for (const int count : {500, 502}) {
            SCOPED_TRACE(std::to_string(b.release.number) + " with " + std::to_string(count));
            std::vector<std::string> ids;
            for (int i = 1; i <= count; ++i) ids.push_back(std::to_string(i));
            std::vector<MarkLine> marks;
            std::vector<std::vector<std::string>> order;
            for (const std::string& id : ids) {
                marks.push_back({id.c_str(), "0", "GB", "B", "GFM", "4", "", ""});
                order.push_back({id, "1"});
            }
            EXPECT_EQ(Download(b.release, Coordinate(marks, order)), 1);
            const std::vector<Found> found = count > 500 ? std::vector<Found>{{0x5D20, {}}} : std::vector<Found>{};
            EXPECT_EQ(MarkFindings(), found);
            EXPECT_EQ(HandedOn().size(), static_cast<std::size_t>(count));
        }
    }
}

// The model's order block holding a block of its own in place of its lines: the block is there,
// its MARK section is not.
std::string WithoutOrderSection(std::string coordinate) {
    const std::size_t at = coordinate.find("LEVEL3 2 \"MARK\" {");
    const std::size_t end = coordinate.find("}\n", at) + 2;
    return coordinate.replace(at, end - at, "LEVEL3 0 \"MARK\" {\n" +
                                                seqjob::Section(4, "LINES", {"ID", "InsertOrder1"}, {{"10", "2"}}) +
                                                "}\n");
}

// The coordinate without the side's MARK block.
std::string WithoutMarkLines(std::string coordinate) {
    const std::size_t at = coordinate.find("LEVEL2 2 \"MARK\" {");
    return coordinate.erase(at, coordinate.find("LEVEL2 0 \"WOX-M1\"", at) - at);
}

// The order data against two panel local marks (insert orders 2 and 1) in each build: an order
// line beyond the marks (0x5D16), a mark without one, an empty order section (0x5D15), an order
// block without its MARK section (0x5D14), a count above the mark lines (0x5D0B), a side without
// mark lines or without its MARK block (no finding, no mark); the used marks handed on in key
// order. The block-by-block job access reads that order block without a MARK section; the
// host's reader opens the block itself as its MARK section and finds no lines there (0x5D15).
// Only the job server's count can exceed the lines.
TEST_P(TmpMarks, OrderDataAndLineCountByBuild) {
    const bool byBlocks = GetParam() == Mode::JobImage;
    const std::vector<MarkLine> marks = {{"10", "0", "GL1", "L", "GFM", "", "", ""},
                                         {"11", "0", "GL2", "L", "GFM", "", "", ""}};
    const std::vector<std::vector<std::string>> both = {{"10", "2"}, {"11", "1"}};
    struct Case {
        const char* what;
        std::string coordinate;
        std::int64_t count;  // the job server's count of the mark lines, or -1
        std::vector<Found> found;
        std::vector<std::pair<std::int32_t, std::uint16_t>> handedOn;  // sequence ID, insert order
        const char* counted = "PriTmpMarkSeq2 PrgOK3";  // the trace of the count step
    };
    const Case cases[] = {
        {"both marks in order", Coordinate(marks, both), -1, {}, {{11, 1}, {10, 2}}},
        {"an order line beyond the marks", Coordinate(marks, {{"10", "2"}, {"11", "1"}, {"12", "3"}}), -1,
         {{0x5D16, {}}}, {{11, 1}, {10, 2}}},
        {"a mark without an order line", Coordinate(marks, {{"10", "2"}}), -1, {}, {{10, 2}}},
        {"an empty order section", Coordinate(marks, {}), -1, {{0x5D15, {}}}, {}},
        {"an order block without its MARK section", WithoutOrderSection(Coordinate(marks, both)), -1,
         {{byBlocks ? 0x5D14u : 0x5D15u, {}}}, {}},
        {"no mark lines", Coordinate({}, {}), -1, {}, {}, "PriTmpMarkSeq2 NoDt PrgOK2"},
        // The count fails with status 0xC1 or 0x61: no finding.
        {"no MARK block of the side", WithoutMarkLines(Coordinate(marks, both)), -1, {}, {},
         "PriTmpMarkSeq2 NoDt PrgOK1"},
        {"three marks counted over two lines", Coordinate(marks, both), 3, {{0x5D0B, {}}}, {{11, 1}, {10, 2}}},
    };
    for (const Build& b : kBuilds) {
        for (const Case& c : cases) {
            if (c.count >= 0 && !byBlocks) continue;
            SCOPED_TRACE(std::to_string(b.release.number) + ": " + c.what);
            blocks.count = c.count;
            EXPECT_EQ(Download(b.release, c.coordinate), 1);
            EXPECT_EQ(MarkFindings(), c.found);
            std::vector<std::pair<std::int32_t, std::uint16_t>> keys;
            for (const auto& [id, order] : c.handedOn) keys.emplace_back(id, order + b.panelLocal);
            EXPECT_EQ(HandedOn(), keys);
            // The builds up to release 0026 also trace the missing order section.
            EXPECT_TRUE(Traced(c.counted));
            const bool noSection = !c.found.empty() && c.found[0].first == 0x5D14;
            EXPECT_EQ(Traced("SetOrderData PrgNG1"), noSection && b.release.number <= 26);
        }
    }
}

// The marks that a glue sequence names are used from release 0010 on: a panel fiducial as its
// main mark and another as its sub mark, no other sequence naming them.
TEST_P(TmpMarks, MarksOfTheGlueSequencesByBuild) {
    seqjob::Line glue = gluejob::Valid("1");
    glue["GSQMMSTR"] = "GF1";
    glue["GSQSMSTR"] = "GF2";
    const std::string coordinate =
        seqjob::Coordinate("GLUE", {{"1", "1", "0"}}, gluejob::kColumns, {glue},
                           Coordinate({{"10", "0", "GF1", "F", "GFM", "3", "", ""}, {"11", "0", "GF2", "F", "GFM", "3", "", ""}},
                                      {{"10", "1"}, {"11", "2"}}));
    headType = 101;
    for (const Build& b : kBuilds) {
        SCOPED_TRACE(b.release.number);
        EXPECT_EQ(Download(b.release, coordinate), 1);
        EXPECT_EQ(MarkFindings(), std::vector<Found>{});
        std::vector<std::pair<std::int32_t, std::uint16_t>> used;
        if (b.release.number >= 10) used = {{10, 3506}, {11, 3507}};
        EXPECT_EQ(HandedOn(), used);
    }
}

// --- The partner module's marks: module 1 of a pair in a check run ----------------------------

// Module 1 of a JAV pair (unless `paired` is 0) whose partner is module 2: the panel fiducials
// FID1 and FID2 that module 1's placements name, PF1 that only a placement of module 2 names (its
// feeder 21001), and PF2 that no line names, so that the pair step reads all the partner's lines.
std::string PairJob(int paired = 1) {
    roadjobs::JobParts parts;
    parts.paired = paired;
    parts.autoBackupPin = 0;
    std::string coordinate = Coordinate({{"1", "0", "FID1", "F", "GFM", "3", "", ""},
                                         {"2", "0", "FID2", "F", "GFM", "3", "", ""},
                                         {"3", "0", "PF1", "F", "GFM", "3", "", ""},
                                         {"5", "0", "PF2", "F", "GFM", "3", "", ""}},
                                        {{"1", "1"}, {"2", "2"}, {"3", "3"}, {"5", "4"}});
    const std::string placement = "LEVEL2 2 \"PLACEMENT\" {";
    coordinate.insert(coordinate.find("}\n", coordinate.find(placement)),
                      "cell \"4\"\ncell \"1\"\ncell \"R-10K-0603\"\ncell \"0\"\ncell \"R4\"\ncell \"PF1\"\ncell \"\"\n"
                      "cell \"40.000\"\ncell \"15.000\"\ncell \"0.00\"\ncell \"0\"\nendrow\n");
    const std::string order = "LEVEL3 2 \"PLACEMENT\" {";
    coordinate.insert(coordinate.find("}\n", coordinate.find(order)),
                      "cell \"4\"\ncell \"2\"\ncell \"4\"\ncell \"1\"\nendrow\n");
    parts.coordinate = coordinate;
    parts.feederSetup.insert(parts.feederSetup.size() - 2,
                             "cell \"1\"\ncell \"21001\"\ncell \"0\"\ncell \"0\"\ncell \"R-10K-0603\"\ncell \"\"\n"
                             "cell \"0\"\ncell \"TAPE8\"\ncell \"\"\ncell \"4\"\ncell \"\"\ncell \"0\"\nendrow\n");
    return roadjobs::Job(parts);
}

// Runs `download` as the download of module 1 in a check run of the engine, whose program
// services answer a single module; the engine is deleted after the run, so that the next
// download finds none checking a module.
void CheckModule1(const std::function<void()>& download) {
    testengine::Units services;
    CDataCheckEngine* engine = CDataCheckEngine::GetInstance();
    services.onDownload = [&](int area) {
        if (area == 0 && engine->GetCurModuleNumber() == 1) download();
        return 1;
    };
    SetProgramServices(&services);
    testengine::InterfaceObject host;
    ERROR_INFO st{0, 0};
    EXPECT_EQ(engine->Init(&host, nullptr, &st), 1);
    DtchkLaneEntry lane = {};
    std::snprintf(lane.jobName, sizeof lane.jobName, "JOB");
    std::snprintf(lane.name4, sizeof lane.name4, "WOX-M1");
    std::snprintf(lane.name5, sizeof lane.name5, "LINE-A");
    lane.laneKind = 1;
    DtchkStartRecord record{{lane, DtchkLaneEntry{}}};
    engine->RunCheck(&record, &st);
    delete engine;
    WireCheckerLibrary();
}

// The sequence IDs of the used records of the mark sequence of core 0, in record order.
std::vector<std::int32_t> UsedMarkIds() {
    CUnitCoreMarkSeq* marks = CUnitCoreMarkSeq::GetInstance(0);
    std::uint16_t total = 0;
    ErrStatus st{0, 0};
    EXPECT_EQ(marks->GetProgTotalMarkSeq(&total, &st), 1);
    std::vector<std::int32_t> ids;
    for (std::uint16_t i = 0; i < total; ++i)
        if (marks->Records()[i].UseFlag != 0) ids.push_back(marks->Records()[i].SeqID);
    return ids;
}

// From release 0100 on the marks that the partner module's placements name are used: module 1
// of a JAV pair in the engine's check of module 1 (the program's services answer a single JAV
// module, so that the partner is module 2), up to the newest release. The block-by-block job
// access and the decoded image read the partner's placement lines that the job server selects by
// its feeders; the host's reader those of the feeder data's pair table (the test's job-unit lookup
// answers line 4). Both read the partner's one line, not the module's own three again. Without
// pairing no partner's line is read.
TEST_P(TmpMarks, MarksOfThePartnerModuleByBuild) {
    units.pairIds = {4};
    std::vector<Build> builds(std::begin(kBuilds), std::end(kBuilds));
    builds.push_back({{540, false}, 0});
    for (const int paired : {1, 0}) {
        const std::string job = PairJob(paired);
        for (const Build& b : builds) {
            SCOPED_TRACE(std::to_string(b.release.number) + (paired ? " paired" : " single"));
            std::vector<std::pair<std::int32_t, std::uint16_t>> handedOn;
            std::vector<std::int32_t> usedIds;
            bool partnerRead = false;
            CheckModule1([&] {
                EXPECT_EQ(DownloadText(b.release, job), 1);
                handedOn = HandedOn();
                usedIds = UsedMarkIds();
                partnerRead = Traced("Pair PlaceSeqNum=1");
            });
            EXPECT_EQ(MarkFindings(), std::vector<Found>{});
            const bool pairStep = paired == 1 && b.release.number >= 100;
            const std::vector<std::int32_t> used = pairStep ? std::vector<std::int32_t>{1, 2, 3}
                                                            : std::vector<std::int32_t>{1, 2};
            EXPECT_EQ(usedIds, used);
            EXPECT_EQ(partnerRead, pairStep);
            if (b.release.number == 540) continue;  // the newest build's keys are not the older builds'
            std::vector<std::pair<std::int32_t, std::uint16_t>> keys = {{1, 1}, {2, 2}};
            if (b.release.number >= 10) keys = {{1, 3506}, {2, 3507}};
            if (pairStep) keys.emplace_back(3, 3508);
            EXPECT_EQ(handedOn, keys);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothModes, TmpMarks, ::testing::Values(Mode::HostReader, Mode::JobImage), seqjob::ModeName);

}  // namespace
