// The trace rule of the release profile in a check run: in the builds up to release 0026 the
// trace points of the units, coordinators and checks leave no line, whether they call the trace
// writers directly or through the units' helpers; the engine's own lines and the lines of the
// platform and the data manager that they call stay. The newest build writes them all.
#include "Engine/CDataCheckEngine.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitTrace.h"
#include "TestRelease.h"
#include "Trace/TraceLogger.h"
#include "legacy/DataManager/DmFault.h"
#include "platform/ErrorReport.h"
#include "platform/Trace.h"
#include "test_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

DtchkLaneEntry Lane() {
    DtchkLaneEntry e = {};
    std::snprintf(e.jobName, sizeof e.jobName, "%s", "JobA");
    e.laneKind = 1;
    return e;
}

// Whether a line of the memory trace since `from` holds `text`.
bool Traced(std::size_t from, const std::string& text) {
    const auto lines = TraceLogger::process().memory_lines();
    return std::any_of(lines.begin() + static_cast<long>(std::min(from, lines.size())), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

TEST(UnitTraceRule, SilentUpTo0026) {
    testengine::InterfaceObject host;
    testengine::Units units;
    units.onDownload = [](int) {
        Trace("CreateMachineConfig PrgSt");
        TraceStrL1("Remember Flux Unit Info. SlotNo is", 3);
        TraceStrD2("Tray size", 1.5, 2.5);
        unittrace::PrgNG("PriSet1Rcd", 4);
        ERROR_INFO st{0, 0};
        SetUnitErr(0x5441, 0, &st);
        legacydm::Hook("ZibJobMOpen", legacydm::FaultKind::Start, "JMfunc", 1, "start");
        return 1;
    };
    SetProgramServices(&units);
    const struct {
        wox::ReleaseId release;
        bool silent;
    } cases[] = {{{0, false}, true}, {{26, false}, true}, {{28, false}, false}, {{540, false}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "release " << c.release.number);
        woxtest::ScopedRelease release(c.release);
        CDataCheckEngine* engine = CDataCheckEngine::GetInstance();
        ERROR_INFO st{0, 0};
        ASSERT_EQ(engine->Init(&host, nullptr, &st), 1);
        const std::size_t from = TraceLogger::process().memory_lines().size();
        DtchkStartRecord r{{Lane(), Lane()}};
        EXPECT_EQ(engine->RunCheck(&r, &st), 1);
        delete engine;
        // The units' and checks' trace points.
        for (const char* text : {"CreateMachineConfig PrgSt", "Remember Flux Unit Info. SlotNo is 3", "Tray size 1.5",
                                 "PriSet1Rcd PrgNG4", "PriAreTherePairProduct FALSE"})
            EXPECT_EQ(Traced(from, text), !c.silent) << text;
        // The engine's module line, the platform's error setter and the data manager's hook.
        for (const char* text : {"PriOneModuleDataCheck. My module num: 1", "-------- Unit Error --------",
                                 "New UnitErr:0x5441", "[ZibJobMOpen][JMfunc:    1] ST start"})
            EXPECT_TRUE(Traced(from, text)) << text;
    }
    SetProgramServices(nullptr);
    Trace("after the run");
    EXPECT_TRUE(Traced(0, "after the run"));
}

}  // namespace
