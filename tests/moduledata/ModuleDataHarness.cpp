/*
 * Runs one check of a text job through the data check engine and hands back what the download of a
 * single module answered, reported and printed. Run turns the text into an image, installs the
 * fake services and starts the engine, whose download callback leads to Download. That opens the
 * job, loads the line configuration and then calls the module loader or the caller's own. Findings
 * gather in lists shared by the whole process, from which Download copies the part its loader
 * added. The cores are shared too, so state is cleared before each load and the fakes are taken
 * out after it.
 */
#include "ModuleDataHarness.h"

#include "Interface/LibraryContext.h"
#include "Engine/CDataCheckEngine.h"
#include "Engine/ProgramServices.h"
#include "FakeBase.h"
#include "FakeUnits.h"
#include "Interface/BDataCheckIF.h"
#include "JobAccess/JobAccessByMode.h"
#include "JobAccess/JobAccessContext.h"
#include "JobAccess/JobCache.h"
#include "JobReader.h"
#include "jobimage/JobText.h"
#include "MemoryAllocator/CDRamAlloc.h"
#include "MemoryAllocator/CPrgAlloc.h"
#include "MemoryAllocator/CSRamAlloc.h"
#include "ModuleClasses/Coordinator/ProdProg/CCooCoreProdProg.h"
#include "ModuleClasses/Coordinator/ProdProg/SeqIdLookup.h"
#include "ModuleClasses/Unit/ProdProg/LineConfig/CUnitCoreLineConfigData.h"
#include "platform/KwOsInterface.h"
#include "test_engine.h"
#include "test_host.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>

namespace moduledata {
namespace {

constexpr const char* kModel = "WOX-M1";
constexpr const char* kJob = "ModuleJob";

// Both lists grow together, one entry per Record call, and are not emptied between runs, so an
// index taken from one also fits the other.
std::vector<Finding> g_findings;
std::vector<std::uint32_t> g_subs;

// Notes each finding; the engine then sends its message.
void Record(const ERROR_INFO& status, std::uint16_t selector, const ReportArgs& args) {
    Finding f{status.ErrCode, {}};
    // The selector tells how many texts belong to the finding, capped at kCount. A null text
    // becomes an empty string, as a std::string must not be built from null.
    for (int i = 0; i < selector && i < ReportArgs::kCount; ++i) f.texts.emplace_back(args.Text(i) ? args.Text(i) : "");
    g_findings.push_back(f);
    g_subs.push_back(status.SubErrCode);
}

void Pools() {
    // The static's initializer runs once per process, so the pools are made and the observer is
    // set a single time although every Run calls this.
    static const bool made = [] {
        Kw_Init(nullptr, 0);
        ERROR_INFO s{0, 0};
        CDRamAlloc::GetInstance()->CreatePool(&s);
        CSRamAlloc::GetInstance()->CreatePool(&s);
        CDataCheckEngine::ObserveFindings(&Record);
        return true;
    }();
    (void)made;
}

// One block of the job as local data; 0 when it cannot be had.
std::uint32_t LocalData(std::uint32_t job, std::int32_t kind, const char* name, const char* section) {
    // The status stays local: a caller learns of a failure only by the 0.
    ERROR_INFO st{0, 0};
    std::uint32_t block = 0, local = 0;
    if (!JobReadBlockByMode(job, kind, name, section, &block, &st)) return 0;
    return JobLocalCreateDataByMode(block, &local, &st) ? local : 0;
}

// The loaded units as the host reader's job access asks them: the sequences that a download of
// the program loads pass its filtered records.
class LoadedUnits : public jobtest::FakeUnits {
public:
    bool HasSeqId(JobSeqKind kind, int core, long id) override { return HasSequenceId(kind, core, id); }
    bool SeqIds(JobSeqKind kind, int core, std::vector<std::int32_t>& out) override {
        return SequenceIds(kind, core, out);
    }
};

// The download of the module under test: the module data, or the unit's loader when given.
LoadResult Download(int area, Mode mode, const UnitLoad& load) {
    LoadResult r;
    if (mode == Mode::JobImage) jobaccess::SetContext(area, jobaccess::kImageMode, nullptr, nullptr);
    ERROR_INFO st{0, 0};
    // The program area starts empty, as a download clears it: no unit keeps what an earlier
    // test loaded, whatever the order of the tests.
    CCooCoreProdProg& prog = *CCooCoreProdProg::GetInstance(area * 2);
    prog.InitPerJob();
    EXPECT_EQ(prog.ClearCurrentProg(0, &st, 1), 1);
    std::uint32_t job = 0;
    EXPECT_EQ(JobOpenByMode(nullptr, 2, 0, kJob, "", 0, nullptr, &job, &st, area * 2), 1);
    // The kinds 15 and 17 are the group numbers under which the job text files MODEL_LIST and the
    // model.
    const std::uint32_t lineData = LocalData(job, 15, "MODEL_LIST", "MODEL_LIST");
    CUnitCoreLineConfigData::GetInstance(area * 2)->CreateLineConfigData(lineData, kModel, &st);
    JobLocalCloseDataByMode(lineData, &st);

    const std::uint32_t local = LocalData(job, 17, kModel, "MACHINECONFIG");
    // A fatal assertion needs a function returning void, so a missing block is noted here and the
    // load goes on with 0.
    EXPECT_NE(local, 0u);
    // Area 0 gives instance 0, the one Core() returns, so tests read their getters from the record
    // filled here.
    CUnitCoreModuleData& core = *CUnitCoreModuleData::GetInstance(area * 2);
    core.InitPerJob();
    CPrgAlloc::GetInstance(area * 2)->CreatePool(&st);
    core.ClearInsideData();
    // Marks where the loader's own output begins; what the line configuration and the pools
    // reported stays out. With 3 findings before and 5 after, entries 3 and 4 are copied.
    const std::size_t findings = g_findings.size(), lines = testhost::Lines().size();
    st = {0, 0};
    // An empty std::function tests false, which selects the module data itself.
    r.answer = load ? load(job, local, &st) : core.CreateModuleData(local, &st);
    r.findings.assign(g_findings.begin() + static_cast<std::ptrdiff_t>(findings), g_findings.end());
    r.subs.assign(g_subs.begin() + static_cast<std::ptrdiff_t>(findings), g_subs.end());
    const std::vector<std::string> all = testhost::Tagged();
    // The mark was counted on Lines(), so Tagged() has to list the same lines in the same order.
    r.lines.assign(all.begin() + static_cast<std::ptrdiff_t>(lines), all.end());
    JobLocalCloseDataByMode(local, &st);
    JobCloseByMode(job, &st);
    return r;
}

// The record of the last load goes back to its pool when the tests end.
class ReleaseRecord : public ::testing::Environment {
public:
    void TearDown() override { Core().ClearInsideData(); }
};
// Registered during static initialization; gtest owns the environment and deletes it.
[[maybe_unused]] ::testing::Environment* const kReleaseRecord =
    ::testing::AddGlobalTestEnvironment(new ReleaseRecord);

// A check run of the job whose module `module` runs the download.
LoadResult Run(const std::string& jobText, Mode mode, int module, int modules, const UnitLoad& load);

}  // namespace

std::string Fixture(const std::string& stem) {
    // Binary mode keeps the fixture's line ends as they are. A missing file fails the expectation
    // and gives an empty text.
    std::ifstream in(std::string(WOX_MODULEDATA_FIXTURES) + "/" + stem + ".txt", std::ios::binary);
    EXPECT_TRUE(in.good()) << stem;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

CUnitCoreModuleData& Core() { return *CUnitCoreModuleData::GetInstance(0); }

std::size_t FindingCount() { return g_findings.size(); }

LoadResult Load(const std::string& jobText, Mode mode, int module, int modules) {
    return Run(jobText, mode, module, modules, nullptr);
}

LoadResult LoadWith(const std::string& jobText, Mode mode, const UnitLoad& load, int module, int modules) {
    return Run(jobText, mode, module, modules, load);
}

namespace {
LoadResult Run(const std::string& jobText, Mode mode, int module, int modules, const UnitLoad& load) {
    Pools();
    std::vector<std::uint8_t> image;
    std::string error;
    EXPECT_TRUE(jobtext::TextToImage(jobText, image, error)) << error;
    EXPECT_TRUE(jobreader::Load(image.data(), image.size()));
    jobtest::FakeBase base;
    base.jobs[kJob] = image;
    // Every run uses the same job name, so a job cached by an earlier run must not answer for this
    // one.
    DropJobCache();

    testengine::Units units;
    units.moduleCount = static_cast<std::int16_t>(modules);
    LoadResult result;
    CDataCheckEngine* engine = CDataCheckEngine::GetInstance();
    // Called for the engine's downloads, but only the chosen module of area 0 is loaded: with
    // module 2 of 3, the others just answer 1. If that module is never reached, the result keeps
    // its answer of -99. The loader's answer does not reach the engine.
    units.onDownload = [&](int area) {
        if (area == 0 && engine->GetCurModuleNumber() == module) result = Download(area, mode, load);
        return 1;
    };
    SetProgramServices(&units);
    LoadedUnits loaded;
    SetJobUnitLookup(&loaded);
    testengine::InterfaceObject host;
    SetVisionRelay(&host, nullptr);  // the job reader's entries are reached through the interface
    ERROR_INFO st{0, 0};
    EXPECT_EQ(engine->Init(&host, nullptr, &st), 1);
    DtchkLaneEntry lane = {};
    std::snprintf(lane.jobName, sizeof lane.jobName, "%s", kJob);
    std::snprintf(lane.name4, sizeof lane.name4, "%s", kModel);
    std::snprintf(lane.name5, sizeof lane.name5, "LINE-A");
    lane.laneKind = 1;
    // Only the first lane is filled; the second stays zeroed.
    DtchkStartRecord record{{lane, DtchkLaneEntry{}}};
    engine->RunCheck(&record, &st);
    // The engine was given the address of host, a local, so it is deleted while host still lives.
    // The global pointers to the other locals are reset before they go out of scope.
    delete engine;
    SetVisionRelay(nullptr, nullptr);
    SetProgramServices(nullptr);
    SetJobUnitLookup(nullptr);
    jobreader::Unload();
    DropJobCache();
    return result;
}

}  // namespace

}  // namespace moduledata
