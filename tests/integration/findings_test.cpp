// A check run of the engine with the message builders and the job access connected: the test's
// loader reads the sample job through the host's job reader (lane kind 1) and reports findings,
// which reach the host entries as their catalogue lines.
#include "Interface/LibraryContext.h"
#include "Engine/CDataCheckEngine.h"
#include "Engine/ProgramServices.h"
#include "Interface/BDataCheckIF.h"
#include "JobAccess/JobAccessByMode.h"
#include "JobAccess/JobAccessContext.h"
#include "JobReader.h"
#include "jobimage/JobText.h"
#include "test_engine.h"
#include "test_host.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

// What the loader read from the job.
struct JobRead {
    std::string panelX;                     // BOARD.PANEL GPBCOX, a simple item (data type 1)
    std::vector<std::string> feederParts;   // MACHINECONFIG.FEEDERSETUP PartNumber, record by record
    std::uint32_t walkEnd = 0;              // status code that ended the record walk
};

// Opens the job through the by-mode calls, reads one simple item and then walks one record
// section. Only the two value reads and the record moves are checked: a failed read leaves panelX
// empty or skips that part number, so a failed open or block read shows in the caller's
// comparisons.
JobRead ReadJob(int area) {
    JobRead r;
    ERROR_INFO st{0, 0};
    std::uint32_t job = 0, block = 0, local = 0, section = 0, length = 0;
    std::int32_t valueType = 0;
    char value[64];
    JobOpenByMode("", 0, 0, "SampleJob", "1", 0, "", &job, &st, area * 2);
    JobReadBlockByMode(job, 8, "BOARD", "BOARD", &block, &st);
    JobLocalCreateDataByMode(block, &local, &st);
    JobLocalOpenSectionByMode(local, "BOARD.PANEL", &section, &st, 1);
    // The read takes the length by address, so it is set to the buffer size before every read; a
    // length left by an earlier read must not pass for the room in value.
    length = sizeof value;
    if (JobLocalGetItemValueByMode(local, section, "GPBCOX", value, &length, &valueType, &st, 1)) r.panelX = value;
    JobLocalCloseSectionByMode(local, section, &st, 1);
    JobLocalCloseDataByMode(local, &st);

    JobReadBlockByMode(job, 17, "WOX-M1", "MACHINECONFIG", &block, &st);
    JobLocalCreateDataByMode(block, &local, &st);
    JobLocalOpenSectionByMode(local, "MACHINECONFIG.FEEDERSETUP", &section, &st, 2);
    // The first pass moves with code 1 and every later one with 3. The loop ends when a move
    // fails, and that is the normal end of the walk.
    for (int move = 1; JobLocalMoveRecordByMode(local, section, move, 1, &st, 2); move = 3) {
        length = sizeof value;
        if (JobLocalGetItemValueByMode(local, section, "PartNumber", value, &length, &valueType, &st, 2))
            r.feederParts.emplace_back(value);
    }
    // Taken before the closes, which are handed the same st and could overwrite the code of the
    // failed move.
    r.walkEnd = st.ErrCode;
    JobLocalCloseSectionByMode(local, section, &st, 2);
    JobLocalCloseDataByMode(local, &st);
    JobCloseByMode(job, &st);
    return r;
}

// Binary mode keeps the bytes as they are in the file. A file that cannot be opened gives an empty
// text.
std::string SampleText() {
    std::ifstream in(WOX_SAMPLE_JOB, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Builds a lane entry from zeroes, so fields not set here stay 0. In the findings, side 0 comes
// out as "Top" and side 1 as "Bottom".
DtchkLaneEntry Lane(int kind, std::uint16_t side, const char* model, const char* line) {
    DtchkLaneEntry e = {};
    std::snprintf(e.jobName, sizeof e.jobName, "SampleJob");
    std::snprintf(e.revision, sizeof e.revision, "1");
    std::snprintf(e.name4, sizeof e.name4, "%s", model);
    std::snprintf(e.name5, sizeof e.name5, "%s", line);
    e.side = side;
    e.laneKind = kind;
    return e;
}

class FindingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<std::uint8_t> image;
        std::string error;
        // A failed ASSERT leaves SetUp early and the test body is skipped, but TearDown still
        // runs, with engine possibly still null.
        ASSERT_TRUE(jobtext::TextToImage(SampleText(), image, error)) << error;
        ASSERT_TRUE(jobreader::Load(image.data(), image.size()));
        units.placeSeq[1] = 3;  // the sample job's placements of module 1
        SetProgramServices(&units);
        SetVisionRelay(&host, nullptr);
        engine = CDataCheckEngine::GetInstance();
        ERROR_INFO st{0, 0};
        ASSERT_EQ(engine->Init(&host, nullptr, &st), 1);
        // Drops whatever the set-up sent to the host, so a test sees only lines of its own calls.
        testhost::ClearLines();
    }
    void TearDown() override {
        // Deleting null is harmless, which covers a SetUp that stopped early. The engine goes
        // before the relay and the services are disconnected, and these must be cleared because
        // host and units end with the fixture.
        delete engine;
        SetVisionRelay(nullptr, nullptr);
        SetProgramServices(nullptr);
        jobreader::Unload();
        testhost::Reset();
    }
    // Runs one filled lane beside an empty second one and hands back the result of RunCheck: 1 in
    // the tests without errors, 0 in the one that reports errors.
    int Run(const DtchkLaneEntry& a) {
        DtchkStartRecord r{{a, DtchkLaneEntry{}}};
        ERROR_INFO st{0, 0};
        return engine->RunCheck(&r, &st);
    }
    // The lines after the run frame's "Module Number" block.
    std::vector<std::string> Findings() const {
        std::vector<std::string> out;
        int dashes = 0;
        for (const std::string& l : testhost::Tagged()) {
            // Tested before the count is raised, so the second 36-dash line is itself left out and
            // the result starts with the line after it.
            if (dashes >= 2) out.push_back(l);
            dashes += l == "L " + std::string(36, '-');
        }
        return out;
    }
    testengine::InterfaceObject host;
    testengine::Units units;
    CDataCheckEngine* engine = nullptr;
};

TEST_F(FindingsTest, LoaderReadsTheJobThroughTheHostReaderInEitherHandleWidth) {
    for (bool wide : {false, true}) {
        testhost::Config config;
        config.wideHandles = wide;
        testhost::Reset(config);
        // Declared inside the loop so that each handle width starts from empty results. The hook
        // holds it by reference, so the run must happen within this scope.
        JobRead read;
        units.onDownload = [&](int area) {
            // Checked inside the hook because the context has to be in place while the run is
            // going on, before the job is opened.
            EXPECT_EQ(jobaccess::GetContext().mode, 1);
            EXPECT_EQ(jobaccess::GetContext().jobArea, area);
            read = ReadJob(area);
            return 1;
        };
        EXPECT_EQ(Run(Lane(1, 0, "WOX-M1", "LINE-A")), 1);
        EXPECT_EQ(read.panelX, "250.000") << wide;
        EXPECT_EQ(read.feederParts, (std::vector<std::string>{"R-10K-0603", "C-100N-0805"})) << wide;
        EXPECT_EQ(read.walkEnd, 205u) << wide;
    }
}

TEST_F(FindingsTest, LaneKindChoosesTheJobAccessMode) {
    // Pairs of lane kind and expected mode. Kind 0 gives mode 0, and a reader is still expected in
    // the context for all three kinds.
    const std::pair<int, int> cases[] = {{1, 1}, {2, jobaccess::kImageMode}, {0, 0}};
    for (const auto& [kind, mode] : cases) {
        SetJobAccessContext(2, kind);
        EXPECT_EQ(jobaccess::GetContext().mode, mode);
        EXPECT_EQ(jobaccess::GetContext().jobArea, 2);
        EXPECT_NE(jobaccess::GetContext().reader, nullptr);
    }
}

TEST_F(FindingsTest, FindingsOfARunReachTheHostAsTheirCatalogueLines) {
    units.onDownload = [&](int area) {
        const JobRead read = ReadJob(area);
        // The low code comes out with the high bit set: 0x2107 is shown as 80002107, and the panel
        // size "250.000" fills the character count line.
        ERROR_INFO st{0x2107, 0};  // a value read from the job travels into its detail line
        engine->ReportError(&st, 1, {read.panelX.c_str()});
        st = {0x5464, 0};  // a warning: side and further names of the lane
        engine->ReportError(&st, 0);
        st = {0x93CE0000, 0};  // a multi-lane scenario: no code line
        engine->ReportError(&st, 2, {"0.100", "0.700"});
        st = {0x6000, 0};  // a counted code without builder: its code line alone
        engine->ReportError(&st, 0);
        return 1;
    };
    EXPECT_EQ(Run(Lane(1, 1, "WOX-M1", "LINE-A")), 0);
    // The list is compared whole, so order matters and nothing may follow the last code line, not
    // even the "L OK" that ends a run with warnings alone.
    const std::vector<std::string> expected = {
        "E Error : 80002107",
        "L Machine model name",
        "L     Current character count : 250.000 characters",
        "L     Permissible limit : 63 characters or less",
        "W Warning : 80005464",
        "L Bottom",
        "L     LINE-A",
        "L         WOX-M1",
        "L             Configuration",
        "L                 Process Options",
        "L                     The module number for deceleration exceeds the module configuration number.",
        "L                     Disables the speed after deceleration and uses the standard panel conveyance speed.",
        "L Machine Configuration check",
        "E      Squeegee Height Range Over",
        "L       Minimum Height : 0.100 mm",
        "L       Maximum Height : 0.700 mm",
        "L       within the range of 0.500 mm",
        "E Error : 80006000",
    };
    EXPECT_EQ(Findings(), expected);
    // Four reports were made; 0x2107, 0x93CE0000 and 0x6000 stay counted, which gives 3.
    EXPECT_EQ(engine->RunErrorCount(), 3u);  // the warning gave its count back
}

TEST_F(FindingsTest, WarningsAloneLeaveTheRunPassingAndTheLaneOK) {
    units.onDownload = [&](int) {
        ERROR_INFO st{0x5464, 0};
        engine->ReportError(&st, 0);
        return 1;
    };
    EXPECT_EQ(Run(Lane(1, 0, "WOX-M1", "LINE-A")), 1);
    const std::vector<std::string> found = Findings();
    // Stops the test here if nothing was found, since front() and back() need a non-empty vector.
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.front(), "W Warning : 80005464");
    EXPECT_EQ(found[1], "L Top");
    EXPECT_EQ(found.back(), "L OK");
}

TEST_F(FindingsTest, SendFindingSendsWithoutCounting) {
    ERROR_INFO st{0x2102, 0};
    // Sent without a run, so there is no module block to skip and the host's lines are read
    // directly instead of through Findings().
    engine->SendFinding(&st, 1, {"52"});
    st = {0x93CE0000, 0};
    engine->SendFinding(&st, 2, {"1", "2"});
    const std::vector<std::string> lines = testhost::Tagged();
    // Four lines for 0x2102 and five for the scenario, whose heading is therefore at index 4. The
    // ASSERT also guards the indexing below.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], "E Error : 80002102");
    EXPECT_EQ(lines[2], "L     Current character count : 52 characters");
    EXPECT_EQ(lines[4], "L Machine Configuration check");
    EXPECT_EQ(engine->RunErrorCount(), 0u);
}

}  // namespace
