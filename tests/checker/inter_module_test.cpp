// The inter-module checks after the last module: the pair walk of paired production with its
// messages, and the placement-sequence count of the lanes with its single-report rule.
#include "Interface/LibraryContext.h"
#include "Engine/CDataCheckEngine.h"
#include "Engine/ProgramServices.h"
#include "JobReader.h"
#include "jobimage/JobText.h"
#include "test_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The name4 value has to equal the "WOX-M1" section that CountJob writes, and side 0 or 1 selects
// the job side that a lane checks.
DtchkLaneEntry Lane(int kind, const char* job = "JobA", std::uint16_t side = 0) {
    DtchkLaneEntry e = {};
    std::snprintf(e.jobName, sizeof e.jobName, "%s", job);
    std::snprintf(e.revision, sizeof e.revision, "1");
    std::snprintf(e.name4, sizeof e.name4, "WOX-M1");
    e.side = side;
    e.laneKind = kind;
    return e;
}

// A panel of 200.0 puts the half at 100.0, which is what makes a mark at 150.0 lie beyond module
// 1's part in the pair walk.
InterModuleData Module(std::int32_t paired, std::int16_t type = 1, double offset = 0.0) {
    InterModuleData d;
    d.paired = paired;
    d.moduleType = type;
    d.stopPosOffset = offset;
    d.panelSizeX = 200.0;
    return d;
}

InterModuleMark Mark(double x, const char* ref = "FID1") {
    InterModuleMark m{};
    m.boardNum = 1;
    std::snprintf(m.ref, sizeof m.ref, "%s", ref);
    m.seqId = 7;
    std::snprintf(m.type, sizeof m.type, "F");
    m.posX = x;
    return m;
}

// Units and relay are in place before Init, and the lines of Init are dropped. TearDown takes
// things away in the opposite direction: the engine goes first, then the relay and the services it
// worked with, and last the job, which a test may or may not have loaded.
class InterModule : public ::testing::Test {
protected:
    void SetUp() override {
        SetProgramServices(&units);
        SetVisionRelay(&host, nullptr);  // the job reader's entries are reached through the interface
        engine = CDataCheckEngine::GetInstance();
        ERROR_INFO st{0, 0};
        ASSERT_EQ(engine->Init(&host, nullptr, &st), 1);
        testhost::ClearLines();
    }
    void TearDown() override {
        delete engine;
        SetVisionRelay(nullptr, nullptr);
        SetProgramServices(nullptr);
        jobreader::Unload();
    }
    int Run(const DtchkLaneEntry& a, const DtchkLaneEntry& b) {
        DtchkStartRecord r{{a, b}};
        ERROR_INFO st{0, 0};
        // Clearing here lets a test call Run in a loop and compare the lines of the latest run
        // alone.
        testhost::ClearLines();
        return engine->RunCheck(&r, &st);
    }
    // The lines after the module block of the last module (after its "OK", if any).
    static std::vector<std::string> AfterModule(int last) {
        // Finds the header of the given module, then the first "OK" behind it, and answers what
        // follows that "OK". If the header or the "OK" is not there, the answer is empty, the same
        // as when nothing follows.
        const std::vector<std::string> all = testhost::Tagged();
        auto it = std::find(all.begin(), all.end(), "L Module Number : " + std::to_string(last));
        it = std::find(it, all.end(), "L OK");
        return it == all.end() ? std::vector<std::string>{} : std::vector<std::string>(it + 1, all.end());
    }
    testengine::InterfaceObject host;
    testengine::Units units;
    CDataCheckEngine* engine = nullptr;
};

const std::string kDashes = "L " + std::string(36, '-');

TEST_F(InterModule, PairWalkChecksEachPairAndNeverChangesTheAnswer) {
    // A pair's block is compared line by line, tags included, so a changed order of messages fails
    // the case as well as a changed text.
    struct Case {
        const char* name;
        std::vector<InterModuleData> modules;  // modules 1, 2, ...
        std::vector<std::string> lines;         // after the last module's "OK"
    };
    // The mark is at 150.0 on a panel of 200.0, so module 2 is expected to read it; without a mark
    // of its own it gets the reference finding.
    InterModuleData lacking = Module(1);
    lacking.marks = {Mark(150.0)};  // beyond module 1's half of the panel: module 2 must read it
    // "fid1" against "FID1": references are expected to match without regard to case.
    InterModuleData reading = Module(1);
    reading.marks = {Mark(150.0, "fid1")};
    // 10.0004 and 10.0011 differ by 0.0007, under the limit of 0.001, while 10.0 and 10.002 differ
    // by 0.002 and are reported although both print as 10.00. In the second case the offsets 1.0
    // and 2.0 differ too, but the paired production mismatch hides that finding. Types 1 and 11
    // still form a pair and get a combination error, whereas types 1 and 2 form none: module 1 is
    // passed over, and modules 2 and 3 are checked together.
    const Case cases[] = {
        {"offsets closer than 0.001 agree", {Module(1, 1, 10.0004), Module(1, 1, 10.0011)},
         {kDashes, "L Paired module number : 1, 2", kDashes, "L OK"}},
        {"paired production differs: that finding alone",
         {Module(1, 1, 1.0), Module(0, 1, 2.0)},
         {kDashes, "L Paired module number : 1, 2", kDashes, "E Error : 7100011E",
          "L     Perform paired module production setting mismatch", "L         Module 1 : Yes", "L         Module 2 : No"}},
        {"offsets 0.002 apart", {Module(1, 1, 10.0), Module(1, 1, 10.002)},
         {kDashes, "L Paired module number : 1, 2", kDashes, "E Error : 7100011D",
          "L     Panel Stopping Position Offset setting mismatch", "L         Module 1 :  10.00",
          "L         Module 2 :  10.00"}},
        {"conveyor variants differ", {Module(1, 1), Module(1, 11)},
         {kDashes, "L Paired module number : 1, 2", kDashes, "E Error : 7100011F", "L     Module type combination error",
          "L         Module 1 : JAV", "L         Module 2 : JAV-Conveyor"}},
        {"a mark that the partner does not read", {lacking, Module(1)},
         {kDashes, "L Paired module number : 1, 2", kDashes, "E Error : 7100011C", "L     Fiducial mark reference mismatch",
          "L         Mark sequence", "L             Board : 1    Ref : FID1",
          "L         Module that references this mark : 1", "L         Module that should read this mark : 2",
          "L         Create a placing sequence that references this fiducial mark at the module that should read this "
          "fiducial mark."}},
        {"the partner reads the mark (its reference in another case)", {lacking, reading},
         {kDashes, "L Paired module number : 1, 2", kDashes, "L OK"}},
        {"neither in paired production", {Module(0), Module(0)}, {}},
        {"families differ: the walk starts again at the second", {Module(1, 1), Module(1, 2), Module(1, 2)},
         {kDashes, "L Paired module number : 3, 2", kDashes, "L OK"}},  // module 3 is the pair's first member
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        units.modules.clear();
        // The map is keyed by module number, which starts at 1, so vector index 0 becomes module
        // 1. The map is cleared first because a shorter case would otherwise keep modules of the
        // one before.
        for (std::size_t i = 0; i < c.modules.size(); ++i) units.modules[static_cast<int>(i) + 1] = c.modules[i];
        units.moduleCount = static_cast<std::int16_t>(c.modules.size());
        // The answer stays 1 even for cases whose expected lines hold an error: findings of the
        // pair walk are shown but do not fail the run.
        EXPECT_EQ(Run(Lane(1), Lane(0)), 1);
        EXPECT_EQ(AfterModule(static_cast<int>(c.modules.size())), c.lines);
    }
}

// The two lanes of a dual-lane run each check their pair, after the lane's number.
TEST_F(InterModule, DualLaneRunChecksThePairOfEachLane) {
    units.moduleCount = 2;
    units.modules = {{1, Module(1, 1, 1.0)}, {2, Module(1, 1, 1.0)}};
    EXPECT_EQ(Run(Lane(1), Lane(1)), 1);
    // The pair's heading comes once for both lanes; a lane number and its own "OK" then follow for
    // lane 1 and for lane 2.
    const std::vector<std::string> expected = {kDashes, "L Paired module number : 1, 2", kDashes, "L Lane Number : 1",
                                               "L OK", "L Lane Number : 2", "L OK"};
    const std::vector<std::string> all = testhost::Tagged();
    // Without this check, stepping back by the expected size could leave the start of a shorter
    // vector.
    ASSERT_GE(all.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(all.end() - static_cast<long>(expected.size()), all.end()), expected);
}

// Each side of the job: three placements of the model's order, one of them skipped.
std::string CountJob() {
    // Placement 3 has GSQSS 1 and counts as skipped, so 2 of the 3 rows are to be placed on either
    // side. The model section still lists all three ids, and its MARK table has a column but no
    // rows.
    std::string t = "NC\ngroup 9 {\nfile 9 \"Coordinate\" {\nBLOCK 0 \"COORDINATE\" {\n";
    for (const char* side : {"TOP", "BOTTOM"})
        t += std::string("LEVEL1 0 \"") + side + "\" {\n"
             "LEVEL2 2 \"PLACEMENT\" {\ncolumn \"Id\"\ncolumn \"GSQSS\"\ncell \"1\"\ncell \"0\"\nendrow\n"
             "cell \"2\"\ncell \"0\"\nendrow\ncell \"3\"\ncell \"1\"\nendrow\n}\n"
             "LEVEL2 0 \"WOX-M1\" {\nLEVEL3 2 \"PLACEMENT\" {\ncolumn \"Id\"\ncell \"1\"\nendrow\ncell \"2\"\nendrow\n"
             "cell \"3\"\nendrow\n}\nLEVEL3 2 \"MARK\" {\ncolumn \"Id\"\n}\n}\n}\n";
    return t + "}\n}\n}\n";
}

TEST_F(InterModule, PlacementCountIsReportedOncePerRunOfOneJob) {
    std::vector<std::uint8_t> image;
    std::string error;
    ASSERT_TRUE(jobtext::TextToImage(CountJob(), image, error)) << error;
    // The image stays loaded for the four cases below; TearDown unloads it.
    ASSERT_TRUE(jobreader::Load(image.data(), image.size()));
    const std::vector<std::string> mismatch = {"E Error : 71000119", "L     Placement sequence allocation error.",
                                               "L         A skip or unskip setting may have been made without "
                                               "performing optimization."};
    struct Case {
        const char* name;
        std::uint16_t placeSeq;
        DtchkLaneEntry second;
        std::vector<std::string> lines;
        int answer;
    };
    // With two lanes reported, the lane number stands between the error line and its text. The
    // sequence is therefore rebuilt from mismatch without its first line, once per lane.
    std::vector<std::string> twice = {"E Error : 71000119", "L Lane Number : 1"};
    twice.insert(twice.end(), mismatch.begin() + 1, mismatch.end());
    twice.insert(twice.end(), {"E Error : 71000119", "L Lane Number : 2"});
    twice.insert(twice.end(), mismatch.begin() + 1, mismatch.end());
    // A count of 2 equals the two unskipped placements and passes; 3 does not and gives answer 0.
    // Two lanes with the same job and side share one report without a lane number, while sides 0
    // and 1 of JobA are reported separately.
    const Case cases[] = {
        {"the modules place what the job does not skip", 2, Lane(0), {}, 1},
        {"one lane", 3, Lane(0), mismatch, 0},
        {"the same job on both lanes: once", 3, Lane(1), mismatch, 0},
        {"the two sides of the job: each lane with its number", 3, Lane(1, "JobA", 1), twice, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        units.placeSeq = {{1, c.placeSeq}};
        EXPECT_EQ(Run(Lane(1), c.second), c.answer);
        const std::vector<std::string> all = testhost::Tagged();
        // The comparison runs from the first error line to the end, so further lines after the
        // report would fail it. If no such line exists the range is empty, which is what the first
        // case expects.
        EXPECT_EQ(std::vector<std::string>(std::find(all.begin(), all.end(), "E Error : 71000119"), all.end()), c.lines);
    }
}

}  // namespace
