// The loading of a job's part shapes against their number: each iteration allocates the records,
// names them and loads every shape as the download does (generic block, the machine kind's
// override, the machine-process combination and the validation pass). The counter "per_shape"
// should stay flat as the number of shapes grows.
#include "FakeBase.h"
#include "RoadJobs.h"

#include "Library/LibraryWiring.h"
#include "JobAccess/JobAccessByMode.h"
#include "JobAccess/JobAccessContext.h"
#include "JobAccess/JobCache.h"
#include "MemoryAllocator/CDRamAlloc.h"
#include "MemoryAllocator/CPrgAlloc.h"
#include "MemoryAllocator/CSRamAlloc.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "jobimage/JobText.h"
#include "platform/KwOsInterface.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

namespace {

std::string ShapeName(int i) { return "SHP-" + std::to_string(i); }

// The road job with `shapes` complete shapes in place of its own.
std::string GeneratedJob(int shapes) {
    // The erase needs roadjobs::kPartShapes to stand word for word in the job text: if it is not
    // found, find gives npos and erase throws std::out_of_range.
    std::string t = roadjobs::Job({});
    t.erase(t.find(roadjobs::kPartShapes), std::strlen(roadjobs::kPartShapes));
    // The group opened here is closed by the last brace in the return. Its number and the shape
    // names must match the kind 5 and the names LoadShapes passes to Local.
    t += "group 5 {\n";
    for (int i = 0; i < shapes; ++i) {
        // Shapes differ only in their name, so the work per shape stays the same at each size.
        // Both sections LoadShapes opens, GENERIC and OVERRIDE_WOX, are present in each.
        t += "file 5 \"" + ShapeName(i) + "\" {\nBLOCK 0 \"PARTSHAPE\" {\nBLOCK 0 \"GENERIC\" {\n"
             "BLOCK 0 \"INFORMATION\" {\nBLOCK 1 \"BODY\" {\nitem \"PTPSZBX\" \"1.6\"\nitem \"PTPSZBY\" \"0.8\"\n"
             "item \"PTPMNH\" \"0.45\"\nitem \"PTPFPBC\" \"0\"\nitem \"PTPTLBX\" \"0.1\"\nitem \"PTPTLBY\" \"0.1\"\n}\n"
             "BLOCK 1 \"LEAD\" {\nitem \"PTPVIPL\" \"10\"\n}\n}\n"
             "BLOCK 0 \"PROCESS\" {\nBLOCK 1 \"BODY\" {\nitem \"PTPSZAPL\" \"0\"\n}\n"
             "BLOCK 1 \"PROCESS\" {\nitem \"PTPCRAPO\" \"0\"\nitem \"PENCRPLZ\" \"0\"\nitem \"PTPCRRPT\" \"0\"\n"
             "item \"PTPCRRCV\" \"3\"\nitem \"PENNMI\" \"0.4\"\nitem \"PENNMA\" \"1.0\"\nitem \"PTPCRDCT\" \"0\"\n}\n"
             "BLOCK 1 \"VISION\" {\nitem \"PTPVICVT\" \"10\"\n}\n}\n}\n"
             "BLOCK 0 \"OVERRIDE_WOX\" {\nBLOCK 0 \"PROCESS\" {\nBLOCK 1 \"PROCESS\" {\nitem \"PENSPD1\" \"100\"\n}\n"
             "BLOCK 1 \"NOTE\" {\n}\n}\n}\n}\n}\n";
    }
    return t + "}\n";
}

// Gets a block handle for the section, then local data made from that block. Returns 0 when either
// step fails and drops the error status, so a caller learns only that there is no handle.
std::uint32_t Local(std::uint32_t job, std::int32_t kind, const char* name, const char* section) {
    ERROR_INFO st{0, 0};
    std::uint32_t block = 0, local = 0;
    if (!JobReadBlockByMode(job, kind, name, section, &block, &st)) return 0;
    return JobLocalCreateDataByMode(block, &local, &st) ? local : 0;
}

// Accepts the 0 of a failed Local, so callers can close without testing the handle first.
void Close(std::uint32_t local) {
    ERROR_INFO st{0, 0};
    if (local != 0) JobLocalCloseDataByMode(local, &st);
}

// Every shape of the job, as the part-data coordinator loads it.
bool LoadShapes(std::uint32_t job, int shapes) {
    ERROR_INFO st{0, 0};
    CUnitCorePartShape& core = *CUnitCorePartShape::GetInstance(0);
    // The count and the record numbers are 16-bit signed, so the casts here and below hold only up
    // to 32767 shapes.
    if (!core.AllocPartShapeMono(static_cast<std::int16_t>(shapes), &st)) return false;
    for (int i = 0; i < shapes; ++i) {
        std::int16_t index = -1;
        if (!core.SetPartShapeName(ShapeName(i).c_str(), &index, &st)) return false;
    }
    // Starts only once all names are set. Records are addressed by loop number, not by the index
    // SetPartShapeName gave back, so this relies on names taking records in the order they were
    // set.
    for (int i = 0; i < shapes; ++i) {
        const auto n = static_cast<std::int16_t>(i);
        const std::string name = ShapeName(i);
        core.ClearItemsInHand();
        std::uint32_t local = Local(job, 5, name.c_str(), "PARTSHAPE.GENERIC");
        const int generic = core.SetGenePrtShpDt(0, local, n, &st);
        Close(local);
        local = Local(job, 5, name.c_str(), "PARTSHAPE.OVERRIDE_WOX");
        const int over = core.SetOverPartShape(0, local, n, &st);
        Close(local);
        // The generic section is opened a second time because its first handle is already closed.
        // The combination is loaded after the override.
        local = Local(job, 5, name.c_str(), "PARTSHAPE.GENERIC");
        const int combination = core.SetGenePrtShpDt_McnPrcCmb(0, local, n, &st);
        Close(local);
        // Results are judged only after all three handles are closed, so a failing shape leaves
        // none open. The validation pass runs only when the three loads succeeded.
        if (!generic || !over || !combination || !core.CheckAllPartShapeItems(n, &st)) return false;
    }
    return true;
}

void BM_LoadShapes(benchmark::State& state) {
    // The benchmark library calls this function repeatedly, for each size and while it settles the
    // iteration count; the static makes this setup run once per process.
    static const bool ready = [] {
        Kw_Init(nullptr, 0);
        ERROR_INFO s{0, 0};
        CDRamAlloc::GetInstance()->CreatePool(&s);
        CSRamAlloc::GetInstance()->CreatePool(&s);
        WireCheckerLibrary();
        return true;
    }();
    (void)ready;
    const int shapes = static_cast<int>(state.range(0));
    jobtest::FakeBase base;
    std::string error;
    if (!jobtext::TextToImage(GeneratedJob(shapes), base.jobs["JOB"], error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Each call stores its image under the same name "JOB", so the cache is emptied before the
    // open to keep a job of another size from being met there.
    DropJobCache();
    jobaccess::SetContext(0, jobaccess::kImageMode, nullptr, nullptr);
    ERROR_INFO st{0, 0};
    std::uint32_t job = 0;
    if (!JobOpenByMode(nullptr, 2, 0, "JOB", "", 0, nullptr, &job, &st, 0)) {
        state.SkipWithError("the job does not open");
        return;
    }
    CPrgAlloc* pool = CPrgAlloc::GetInstance(0);
    CUnitCoreModuleData& module = *CUnitCoreModuleData::GetInstance(0);
    CUnitCorePartShape& core = *CUnitCorePartShape::GetInstance(0);
    for (auto _ : state) {
        // Everything up to ResumeTiming is untimed: each iteration starts from cleared records, a
        // newly created pool and reloaded module data. Both cores are cleared before the pool is
        // deleted and initialised after it is created again.
        state.PauseTiming();
        core.ClearInsideData();
        module.ClearInsideData();
        pool->DeletePool(&st);
        pool->CreatePool(&st);
        module.InitPerJob();
        core.InitPerJob();
        const std::uint32_t machine = Local(job, 17, "WOX-M1", "MACHINECONFIG");
        module.CreateModuleData(machine, &st);
        Close(machine);
        state.ResumeTiming();
        if (!LoadShapes(job, shapes)) {
            // SkipWithError does not leave the loop by itself, hence the break; the cleanup below
            // still runs.
            state.SkipWithError("a shape does not load");
            break;
        }
    }
    // The inverted rate is time per shape: 512 shapes in an iteration of 2 ms give about 3.9
    // microseconds.
    state.counters["per_shape"] =
        benchmark::Counter(static_cast<double>(shapes), benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
    state.SetComplexityN(shapes);
    core.ClearInsideData();
    module.ClearInsideData();
    JobCloseByMode(job, &st);
    DropJobCache();
}

}  // namespace

// Runs 32, 64, 128, 256 and 512 shapes and fits the times to a linear cost, using the N given to
// SetComplexityN.
BENCHMARK(BM_LoadShapes)->RangeMultiplier(2)->Range(32, 512)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

BENCHMARK_MAIN();
