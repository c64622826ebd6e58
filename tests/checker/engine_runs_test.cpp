// The engine's module loop against data units of the test's own: module count, failed downloads,
// findings and warnings, and the paired-production answer.
#include "Engine/CDataCheckEngine.h"
#include "Engine/ProgramServices.h"
#include "Interface/BDataCheckIF.h"
#include "test_engine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// The entry starts zeroed, so the side and the remaining fields are 0. snprintf cuts a job name
// that is too long and keeps its terminator.
DtchkLaneEntry Lane(int kind, const char* job = "JobA") {
    DtchkLaneEntry e = {};
    std::snprintf(e.jobName, sizeof e.jobName, "%s", job);
    e.laneKind = kind;
    return e;
}

// The units are installed before the engine is fetched and initialised, and the lines written by
// Init are dropped, so a test counts what its own runs write. TearDown deletes the engine first,
// while the units still exist.
class EngineRunsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetProgramServices(&units);
        engine = CDataCheckEngine::GetInstance();
        ERROR_INFO st{0, 0};
        ASSERT_EQ(engine->Init(&host, nullptr, &st), 1);
        testhost::ClearLines();
    }
    void TearDown() override {
        delete engine;
        SetProgramServices(nullptr);
    }
    int Run(const DtchkLaneEntry& a, const DtchkLaneEntry& b) {
        DtchkStartRecord r{{a, b}};
        ERROR_INFO st{0, 0};
        return engine->RunCheck(&r, &st);
    }
    int Count(const std::string& prefix) const {
        int n = 0;
        // rfind from position 0 can match at the start of the line alone, which makes this a
        // prefix test; the bool adds 0 or 1.
        for (const auto& l : testhost::Lines()) n += l.text.rfind(prefix, 0) == 0;
        return n;
    }
    testengine::InterfaceObject host;
    testengine::Units units;
    CDataCheckEngine* engine = nullptr;
};

TEST_F(EngineRunsTest, ModuleCountOfTheLineIsClamped) {
    // 40 is cut to 32, 0 and -3 are raised to 1, and 3 passes unchanged.
    const std::pair<std::int16_t, int> cases[] = {{40, 32}, {0, 1}, {-3, 1}, {3, 3}};
    for (const auto& [count, modules] : cases) {
        units.moduleCount = count;
        units.downloads.clear();
        testhost::ClearLines();
        EXPECT_EQ(Run(Lane(1), Lane(1)), 1);
        EXPECT_EQ(Count("Module Number : "), modules) << count;
        // Both lanes are of kind 1 with the same job, so a module downloads twice: 3 modules give
        // 6 downloads.
        EXPECT_EQ(units.downloads.size(), static_cast<std::size_t>(2 * modules)) << count;
    }
}

TEST_F(EngineRunsTest, FailedDownloadEndsTheRun) {
    units.moduleCount = 3;
    // Area 1 of module 2 fails: module 1 gives 0, 1, module 2 gives 0, 1, and module 3 is not
    // started, hence two headers.
    units.onDownload = [this](int area) { return engine->GetCurModuleNumber() == 2 && area == 1 ? 0 : 1; };
    EXPECT_EQ(Run(Lane(1), Lane(1)), 0);
    EXPECT_EQ(units.downloads, (std::vector<int>{0, 1, 0, 1}));
    EXPECT_EQ(Count("Module Number : "), 2);
}

TEST_F(EngineRunsTest, FindingsFailTheRunWarningsDoNot) {
    for (std::uint32_t warning : {1u, 0u}) {
        // The download itself succeeds, so the answer depends on the reported code: 0x5464 leaves
        // 1 and the OK, 0x5814 gives 0 and no OK.
        units.onDownload = [this, warning](int) {
            ERROR_INFO st{warning == 1 ? 0x5464u : 0x5814u, 0};  // a warning of the catalogue, a code without entry
            engine->ReportError(&st, 0);
            return 1;
        };
        testhost::ClearLines();
        EXPECT_EQ(Run(Lane(1), Lane(0)), warning == 1 ? 1 : 0);
        EXPECT_EQ(Count("OK"), warning == 1 ? 1 : 0);
    }
}

TEST_F(EngineRunsTest, PairProductionMember) {
    struct Case {
        std::int16_t type, flow;
        std::int32_t paired;
        std::vector<std::int32_t> perModule;  // modules 1 and 2
    };
    const Case cases[] = {
        {2, 0, 0, {1, 1}},  // family 2 without paired production
        {2, 1, 1, {3, 1}},  // board flow 1: odd 3, even 1
        {2, 0, 1, {1, 3}},
        {1, 1, 0, {0, 1}},  // other types: lowest bit of (family-2 count + module - 1)
        {1, 0, 0, {1, 0}},
    };
    for (const auto& c : cases) {
        units.moduleCount = 2;
        units.moduleType = c.type;
        units.boardFlow = c.flow;
        units.paired = c.paired;
        std::vector<std::int32_t> seen;
        units.onDownload = [&](int) {
            // Starting from -1 keeps a value that was not set apart from the valid answers 0, 1
            // and 3.
            std::int32_t v = -1;
            engine->GetPairProduction(0, &v);
            seen.push_back(v);
            return 1;
        };
        // One checked lane means one download per module, so seen gets one value for module 1 and
        // one for module 2.
        Run(Lane(1), Lane(0));
        EXPECT_EQ(seen, c.perModule) << c.type << "/" << c.flow << "/" << c.paired;
    }
}

}  // namespace
