// One lane's download through the production-program coordinator, on job images that a fake
// base serves through the data manager (the job-image mode of a virtual-base lane).
#include "FakeBase.h"
#include "RoadJobs.h"
#include "TextJob.h"
#include "UnitTestSupport.h"

#include "JobAccess/JobAccessContext.h"
#include "JobAccess/JobCache.h"
#include "ModuleClasses/Coordinator/ProdProg/CCooCoreCreMachineConfig.h"
#include "ModuleClasses/Coordinator/ProdProg/CCooCoreProdProg.h"
#include "ModuleClasses/Coordinator/ProdProg/CCooProdProg.h"
#include "ModuleClasses/Unit/ProdProg/Framework/BUnitCore.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

using roadjobs::Job;
using roadjobs::JobParts;

// Puts a job area in job-image mode with a fake base behind it, so a test only has to store a job
// image, or leave it out, and call Run. The outcome is then read from three places: the answer of
// the download, the findings collected on the way, and the status in st. A missing job is a usable
// case too, because the parameter checks and the program information can be tested without one.
class Download : public unittest::UnitFixture {
protected:
    void SetUp() override {
        UnitFixture::SetUp();
        // With a pause of 0 ms, the twelve repeated opens of a refused job cost the tests no
        // waiting.
        setenv("WOX_JOB_OPEN_RETRY_MS", "0", 1);
        DropJobCache();
        jobaccess::SetContext(0, jobaccess::kImageMode, nullptr, nullptr);
        CCooProdProg::GetInstance(0)->InitPerJob();
        core = CCooCoreProdProg::GetInstance(0);
    }
    void TearDown() override {
        // The cache outlives the fixture object, so it is emptied here to keep one test's job from
        // being found by the next.
        DropJobCache();
        UnitFixture::TearDown();
    }
    // Downloads into job area 0 and returns 1 or 0 as the coordinator answers. Findings and status
    // are reset first, so a test sees those of the last run only. The trace is not marked here: a
    // test that compares trace lines between runs calls Mark itself.
    int Run(const char* job, const char* rev = "1", std::uint16_t side = 0, std::uint16_t groupFlag = 0,
            const char* group = "", const char* model = "WOX-M1", std::int32_t retry = 1) {
        DropJobCache();  // each run reads the job the base holds now
        findings.clear();
        st = {0, 0};
        return core->DownloadCurrentProg(1, job, rev, side, groupFlag, group, model, retry, &st);
    }
    // The codes stay in the order reported with duplicates kept, so comparing the whole vector
    // also catches an extra, repeated or misplaced finding.
    std::vector<std::uint32_t> Codes() const {
        std::vector<std::uint32_t> codes;
        for (const auto& f : findings) codes.push_back(f.code);
        return codes;
    }

    jobtest::FakeBase base;
    CCooCoreProdProg* core = nullptr;
};

TEST_F(Download, ParameterFindingsAreReportedWithTheLengthAndTheOpenFollows) {
    // The lengths sit on the edges: a job name of 51 characters passes and 52 is reported; a
    // revision of 11 passes and 12 is reported. Group and model names are reported at 64.
    const std::string job51(51, 'J'), job52(52, 'J'), group64(64, 'G'), model64(64, 'M');
    struct Case {
        const char* name;
        std::string job, rev;
        std::uint16_t groupFlag;
        std::string group, model;
        std::vector<std::uint32_t> codes;  // findings before the failed open (0x2108)
        std::string length;                // argument of the first finding
    };
    const Case cases[] = {
        {"longest names pass", job51, "12345678901", 0, "", "WOX-M1", {}, ""},
        {"job name too long", job52, "1", 0, "", "WOX-M1", {0x2102}, "52"},
        {"empty job name", "", "1", 0, "", "WOX-M1", {0x2102}, "0"},
        {"revision too long", "JOB", "123456789012", 0, "", "WOX-M1", {0x2103}, "12"},
        {"root job without group name", "JOB", "1", 0, "", "WOX-M1", {}, ""},
        {"group job without group name", "JOB", "1", 1, "", "WOX-M1", {0x2106}, "0"},
        {"group name too long", "JOB", "1", 1, group64, "WOX-M1", {0x2106}, "64"},
        {"empty model name", "JOB", "1", 0, "", "", {0x2107}, "0"},
        {"model name too long", "JOB", "1", 0, "", model64, {0x2107}, "64"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(c.job.c_str(), c.rev.c_str(), 0, c.groupFlag, c.group.c_str(), c.model.c_str()), 0);
        // No job is stored at the base, so each case ends with the failed open. A job name of 52
        // characters gives 0x2102 and then 0x2108, which shows that a parameter finding does not
        // stop the download before the open.
        std::vector<std::uint32_t> expected = c.codes;
        expected.push_back(0x2108);  // no such job at the base
        EXPECT_EQ(Codes(), expected);
        // An empty length marks the cases without a parameter finding; there the first finding is
        // the open's, whose texts are not a length.
        if (!c.length.empty()) {
            EXPECT_EQ(findings[0].texts, std::vector<std::string>{c.length});
        }
        EXPECT_EQ(st.ErrCode, 0x86370000u);  // the open's finding was reported; only the mark is held
    }
}

// Unlike a bad name, a side or group flag of 2 stops the download before the base is asked. The
// code stays in the low half of the status (0x2104 or 0x2105) instead of becoming a finding.
TEST_F(Download, SideOrGroupFlagOutsideZeroAndOneEndsTheDownloadUnreported) {
    EXPECT_EQ(Run("JOB", "1", 2), 0);
    EXPECT_EQ(st.ErrCode, 0x86372104u);
    EXPECT_EQ(Run("JOB", "1", 0, 2), 0);
    EXPECT_EQ(st.ErrCode, 0x86372105u);
    EXPECT_TRUE(findings.empty());
    EXPECT_EQ(base.opens, 0);
}

// An open that the base answered "no answer from the server within 50 s" (24965) is not tried
// again: each retry would wait as long.
TEST_F(Download, OpenIsRetriedTwelveTimesUnlessTheJobDoesNotExistOrTheServerDidNotAnswer) {
    struct Case {
        const char* name;
        std::uint8_t baseResult;
        std::uint32_t baseError;
        std::int32_t retry;
        int opens;
        std::uint32_t sub;
    };
    // Thirteen opens are the first try plus twelve retries. A nonzero base result appears in the
    // low byte of the sub code, so 0x35 gives 0x6E35; with result 0, both error numbers give
    // 0x6EB1, and only the number of opens tells them apart.
    const Case cases[] = {{"job not there", 0x33, 0, 1, 1, 0x6E33},       {"open refused", 0x35, 0, 1, 13, 0x6E35},
                          {"no retries", 0x35, 0, 0, 1, 0x6E35},          {"no server answer", 0, 24965, 1, 1, 0x6EB1},
                          {"logon lost", 0, 24964, 1, 13, 0x6EB1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fake base counts across the whole loop, so the count restarts for each case.
        base.opens = 0;
        base.openResult = c.baseResult;
        base.openError = c.baseError;
        EXPECT_EQ(Run("JOB", "1", 0, 1, "GROUP", "WOX-M1", c.retry), 0);
        EXPECT_EQ(base.opens, c.opens);
        // However many opens were tried, a single finding is reported. The assertion ends the test
        // on a mismatch because the next lines read findings[0].
        ASSERT_EQ(Codes(), std::vector<std::uint32_t>{0x2108});
        EXPECT_EQ(findings[0].sub, c.sub);
        EXPECT_EQ(findings[0].texts, (std::vector<std::string>{"JOB", "1", "GROUP"}));
    }
}

// A finding and a failed download are separate things: the item out of range is reported as
// 0x5441, yet the download answers 1 and counts as completed, while the missing blocks make it
// answer 0.
TEST_F(Download, BlocksOfTheMachineConfiguration) {
    struct Case {
        const char* name;
        JobParts parts;
        int answer;
        std::vector<std::uint32_t> codes;
        std::int32_t completed;
    };
    const Case cases[] = {
        {"whole job", {}, 1, {}, 1},
        {"no MODEL_LIST: the module fails", {.modelList = false}, 0, {0x2148}, 0},
        // Loading goes on; the protrusion check of the data check then has no panel size.
        {"no BOARD: loading goes on, the data check fails", {.board = false}, 0, {0x212E}, 0},
        // The machine configuration stays empty, so the download ends at the module's head type.
        {"no machine configuration of the model", {.machine = false}, 0, {0x212F}, 0},
        {"a module item out of range", {.clampTorque = 2}, 1, {0x5441}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        base.jobs["JOB"] = jobtest::Image(Job(c.parts));
        EXPECT_EQ(Run("JOB"), c.answer);
        EXPECT_EQ(Codes(), c.codes);
        EXPECT_EQ(core->IsDownloadCompleted(), c.completed);
        // Only the upper half of the status is compared, since the lower half may hold a code or
        // be zero once its finding was reported.
        if (c.answer == 0) {
            EXPECT_EQ(st.ErrCode >> 16, 0x8637u);
        }
    }
}

// The download answers 1 without findings, but it leaves before the data check starts and the
// completed flag stays 0. A caller therefore can't take the answer alone as proof of a loaded
// program.
TEST_F(Download, PassedThroughModuleCountsAsDownloaded) {
    base.jobs["JOB"] = jobtest::Image(Job({.moduleType = 11}));
    EXPECT_EQ(Run("JOB"), 1);
    EXPECT_TRUE(findings.empty());
    EXPECT_TRUE(Traced("DownloadCurrentProg THROUGH"));
    EXPECT_FALSE(Traced("DataCheck PrgSt"));
    EXPECT_EQ(core->IsDownloadCompleted(), 0);
}

TEST_F(Download, AutoToolHeadsLoadTheSequencesBeforeThePartData) {
    // (Head type 20 is not one that a module of type 1 takes.)
    const std::pair<int, bool> cases[] = {{8, false}, {1, false}, {25, true}};
    for (const auto& [head, seqsFirst] : cases) {
        SCOPED_TRACE(head);
        base.jobs["JOB"] = jobtest::Image(Job({.headType = head}));
        // Each head type needs its own stretch of trace, or the positions below could come from
        // the previous case.
        Mark();
        EXPECT_EQ(Run("JOB"), 1);
        const std::vector<std::string> lines = Lines();
        // Gives the position of the first line equal to the text, or the number of lines when
        // there is none. The two assertions rule out that end value, which would otherwise make a
        // missing step look like a late one.
        const auto at = [&](const char* text) { return std::find(lines.begin(), lines.end(), text) - lines.begin(); };
        ASSERT_LT(at("CreatePartData PrgSt"), static_cast<long>(lines.size()));
        ASSERT_LT(at("CreateSeqData PrgSt"), static_cast<long>(lines.size()));
        EXPECT_EQ(at("CreateSeqData PrgSt") < at("CreatePartData PrgSt"), seqsFirst);
    }
}

TEST_F(Download, EveryPendingStepTracesWhatItLeftOut) {
    base.jobs["JOB"] = jobtest::Image(Job({}));
    EXPECT_EQ(Run("JOB"), 1);
    for (const char* line : {"CreateNestData PrgOK",  // built: the road job's nest loaded
                             "CreateHolderSetupData PrgOK",  // built: the road job's holders loaded
                             "AllSkipExceptMarkIndex 0",  // built: module 0 uses no mark
                             "OK:PlaceSeqFMarkSetting",  // built: the placements name their marks
                             "CUnitCoreModuleData::CheckFeederPartSize pending: check not run",
                             "CUnitCoreModuleData::CheckHeadProcessOptions pending: check not run"})
        EXPECT_TRUE(Traced(line)) << line;
}

// Nothing is cleared between the three runs, so the second and third start with a program already
// loaded and must still succeed.
TEST_F(Download, RepeatedDownloadsGiveTheirRecordsBack) {
    base.jobs["JOB"] = jobtest::Image(Job({}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Run("JOB"), 1);
    EXPECT_EQ(core->ClearCurrentProg(0, &st, 1), 1);
    EXPECT_EQ(core->HasCurrentProg(), 0);
}

TEST_F(Download, ProgramInformationOfTheDownload) {
    char name[52] = "";
    std::int16_t side = 0;
    EXPECT_EQ(core->ClearCurrentProg(0, &st, 1), 1);
    EXPECT_EQ(core->GetProgJobName(name, &st), 0);
    EXPECT_EQ(st.ErrCode, 0x2139u);
    // The units of the core read the program their coordinator handed them.
    st = {0, 0};
    EXPECT_EQ(BUnitCore::GetCurrentProgSide(core->Index(), &side, &st), 0);
    EXPECT_EQ(st.ErrCode, 0x2139u);
    // The base holds no such job, so this download fails at the open and its answer is ignored.
    // The name and side are kept all the same, while the program counts as not loaded.
    Run("JOB", "7", 1, 0, "", "WOX-M1");
    EXPECT_EQ(core->GetProgJobName(name, &st), 1);
    EXPECT_STREQ(name, "JOB");
    EXPECT_EQ(core->GetCurrentProgSide(&side, &st), 1);
    EXPECT_EQ(side, 1);
    // Set back to 0 so that the 1 expected next must come from the unit's own read.
    side = 0;
    EXPECT_EQ(BUnitCore::GetCurrentProgSide(core->Index(), &side, &st), 1);
    EXPECT_EQ(side, 1);
    // Starts at 1 because the expected answer is 0, which shows that the call really wrote it.
    std::int32_t loaded = 1;
    EXPECT_EQ(core->IsProgLoaded(&loaded, &st), 1);
    EXPECT_EQ(loaded, 0);
}

TEST_F(Download, HolderCountsByHeadType) {
    // Pairs of head type and holder count; types 14, 0 and 102 give a count of 0.
    const std::pair<std::int16_t, std::int16_t> cases[] = {{1, 12}, {26, 12}, {2, 8},  {13, 8}, {5, 4},  {19, 4},
                                                           {8, 2},  {17, 2},  {20, 1}, {27, 1}, {15, 24}, {14, 0},
                                                           {0, 0},  {102, 0}};
    for (const auto& [head, holders] : cases)
        EXPECT_EQ(CCooCoreCreMachineConfig::PriGetHolderCnt(head), holders) << head;
}

TEST_F(Download, DataCheckResultKeepsTheLargest) {
    core->SetDataCheckResult(1);
    core->SetDataCheckResult(0);
    EXPECT_EQ(core->GetMaxDataCheckResult(), 1);
    EXPECT_EQ(core->GetJobArea(), 0);
    // Two neighbouring cores share a job area, so the area is the core index halved and rounded
    // down: core 5 gives 2.
    EXPECT_EQ(CCooCoreProdProg::GetInstance(5)->GetJobArea(), 2);
}

}  // namespace
