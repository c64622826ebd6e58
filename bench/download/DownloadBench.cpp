// A whole check of a generated job through the test host's job reader: the checker library is
// loaded from an installation root as the host loads it, and each iteration runs one DtchkStart
// over every module of the job. Arguments: modules of the line, boards of the panel. The counter
// "per_module" is the time of one module's download and checks. Before the benchmarks it prints,
// at 32 modules, the whole check over the decode of the same image, and the check at twice the
// boards over the check at once.
#include "Engine/StartRecord.h"
#include "Interface/HostEntries.h"
#include "JobReader.h"
#include "jobimage/JobText.h"
#include "test_host.h"
#include "w32/module.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// --- The generated job -------------------------------------------------------------------------

std::string ModuleSection(int n) {
    return "LEVEL2 0 \"" + std::to_string(n) +
           "\" {\nLEVEL3 1 \"GENERAL\" {\nitem \"ModuleType\" \"1\"\nitem \"HeadType1\" \"8\"\n"
           "item \"StageType1\" \"1\"\nitem \"Nest1\" \"NEST-A\"\n}\nLEVEL3 1 \"PROCESS\" {\n"
           "item \"PairedModuleProduction\" \"0\"\nitem \"PanelStopPosOffsetForPair\" \"0.000\"\n}\n}\n";
}

// A line of `modules` modules of model "WOX-M1" and a panel of `boards` boards.
std::string GeneratedJob(int modules, int boards) {
    std::string t =
        "NC\ngroup 15 {\nfile 15 \"MODEL_LIST\" {\nBLOCK 0 \"MODEL_LIST\" {\nLEVEL1 2 \"MODEL_LIST\" {\n"
        "column \"MODEL\"\ncolumn \"TYPE\"\ncell \"WOX-M1\"\ncell \"WOX\"\nendrow\n}\n}\n}\n}\n"
        "group 8 {\nfile 8 \"BoardLocation\" {\nBLOCK 0 \"BOARD\" {\nLEVEL1 1 \"PANEL\" {\n"
        "item \"GPBCOX\" \"300.000\"\nitem \"GPBCOY\" \"300.000\"\nitem \"GPBCOTH\" \"1.600\"\n"
        "item \"GPBCOPLTH\" \"0.000\"\nitem \"MaxPanelWarpage\" \"0.500\"\nitem \"GPBCO\" \"2\"\n"
        "item \"DuplicateSequence\" \"0\"\nitem \"Traceability\" \"0\"\n}\n"
        "LEVEL1 2 \"BOARD\" {\ncolumn \"NO\"\ncolumn \"X\"\ncolumn \"Y\"\ncolumn \"Q\"\ncolumn \"BoardSkip\"\n";
    for (int b = 1; b <= boards; ++b)
        t += "cell \"" + std::to_string(b) + "\"\ncell \"" + std::to_string(b % 25 * 12) + ".000\"\ncell \"" +
             std::to_string(b / 25 * 7) + ".000\"\ncell \"0.00\"\ncell \"0\"\nendrow\n";
    t += "}\n}\n}\n}\ngroup 17 {\nfile 17 \"WOX-M1\" {\nBLOCK 0 \"MACHINECONFIG\" {\nLEVEL1 1 \"GENERAL\" {\n"
         "item \"PanelFlow\" \"0\"\nitem \"ModuleCount\" \"" + std::to_string(modules) +
         "\"\nitem \"ConveyorMode\" \"0\"\nitem \"TargetConveyor\" \"0\"\nitem \"HighProductivityMode\" \"0\"\n}\n"
         "LEVEL1 1 \"PROCESS\" {\nitem \"AreaTolerance\" \"0.100\"\nitem \"PitchTolerance\" \"0.100\"\n"
         "item \"PnlRotation\" \"0\"\nitem \"PassMode\" \"0\"\nitem \"PnlConveyanceSpd\" \"3\"\n"
         "item \"SoftlandingSpeed\" \"5.0\"\nitem \"PostSoftlandingAcceleration\" \"50\"\n"
         "item \"PnlClampTorque\" \"0\"\n}\nLEVEL1 0 \"MODULES\" {\n";
    for (int m = 1; m <= modules; ++m) t += ModuleSection(m);
    return t + "}\n}\n}\n}\n";
}

// --- The library, installed below a root of its own ---------------------------------------------

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::trunc) << text;
}

// Lays out an installation below a fresh temporary root, with the libraries of this program's
// folder linked in, and makes it the root of the process.
fs::path LayOutRoot() {
    const fs::path bin = fs::read_symlink("/proc/self/exe").parent_path();
    const fs::path root = fs::temp_directory_path() / ("wox-bench-download-" + std::to_string(getpid()));
    const fs::path install = root / "C" / "QeltTamlo";
    const fs::path dataChk = install / "Client" / "DataChk";
    WriteFile(root / "C" / "Windows" / "qeltnc.ini", "[SETUP]\nInstall=C:\\QeltTamlo\n");
    WriteFile(install / "module.ini", "[Data Check]\nWOX=Client\\DataChk\\WoxChk0540.dll\n\n"
                                      "[System]\nMLingualAPI=Common\\Bin\\Zibmlapi.dll\n");
    WriteFile(install / "Client" / "Ini" / "WoxDataCheck.ini", "[TraceMode]\n");
    fs::create_directories(install / "Client" / "Data" / "DataChkLog");
    fs::create_directories(install / "Common" / "Bin");
    fs::create_directories(dataChk);
    for (const char* name : {"WoxChk0540.so", "WoxChk0540US.dll", "OcuChk053.so"})
        fs::create_symlink(bin / name, dataChk / name);
    fs::create_symlink(bin / "Zibmlapi.so", install / "Common" / "Bin" / "Zibmlapi.so");
    setenv("WOX_ROOT", root.c_str(), 1);
    setenv("WINDIR", "C:\\Windows", 1);
    return root;
}

class Library {
public:
    Library() : root(LayOutRoot()) {
        module = LoadLibraryA("C:\\QeltTamlo\\Client\\DataChk\\WoxChk0540.dll");
        if (module == nullptr) return;
        reinterpret_cast<ZibRegisterToGetAPIFn>(GetProcAddress(module, "ZibRegisterToGetAPI"))(&testhost::GetApi);
        reinterpret_cast<DtchkInitializeDllFn>(GetProcAddress(module, "DtchkInitializeDll"))();
        start = reinterpret_cast<DtchkStartFn>(GetProcAddress(module, "DtchkStart"));
    }
    ~Library() {
        if (module != nullptr) {
            reinterpret_cast<DtchkTerminateDllFn>(GetProcAddress(module, "DtchkTerminateDll"))();
            FreeLibrary(module);
        }
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path root;
    HMODULE module = nullptr;
    DtchkStartFn start = nullptr;
};

Library& TheLibrary() {
    static Library library;
    return library;
}

// A check record of one host-read lane of model "WOX-M1".
DtchkStartRecord LaneRecord() {
    DtchkStartRecord record = {};
    DtchkLaneEntry& lane = record.lane[0];
    std::snprintf(lane.jobName, sizeof lane.jobName, "LargeJob");
    std::snprintf(lane.revision, sizeof lane.revision, "1");
    std::snprintf(lane.name4, sizeof lane.name4, "WOX-M1");
    lane.laneKind = kLaneKindHost;
    return record;
}

std::vector<std::uint8_t> Image(int modules, int boards) {
    std::vector<std::uint8_t> image;
    std::string error;
    if (!jobtext::TextToImage(GeneratedJob(modules, boards), image, error)) image.clear();
    return image;
}

void BM_WholeCheck(benchmark::State& state) {
    const int modules = static_cast<int>(state.range(0));
    const int boards = static_cast<int>(state.range(1));
    Library& lib = TheLibrary();
    const std::vector<std::uint8_t> image = Image(modules, boards);
    if (lib.start == nullptr || image.empty() || !jobreader::Load(image.data(), image.size())) {
        state.SkipWithError(lib.start == nullptr ? "checker library not loaded" : "job not built");
        return;
    }
    DtchkStartRecord record = LaneRecord();
    int passed = 0;
    std::size_t lines = 0;
    testhost::ClearLines();
    for (auto _ : state) {
        passed += lib.start(&record);
        lines += testhost::Lines().size();
        testhost::ClearLines();
    }
    state.counters["per_module"] = benchmark::Counter(static_cast<double>(modules) * static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["image_bytes"] = static_cast<double>(image.size());
    state.counters["lines_per_check"] = static_cast<double>(lines) / static_cast<double>(state.iterations());
    state.counters["passed"] = static_cast<double>(passed) / static_cast<double>(state.iterations());
    jobreader::Unload();
}
BENCHMARK(BM_WholeCheck)
    ->ArgNames({"modules", "boards"})
    ->ArgsProduct({{1, 4, 16, 32}, {1, 100, 1000}})
    ->Unit(benchmark::kMillisecond);

// --- The ratios, each timed as the best of repeated runs ------------------------------------------

template <typename F>
double BestSeconds(F&& run) {
    using Clock = std::chrono::steady_clock;
    double best = 1e30;
    const auto end = Clock::now() + std::chrono::milliseconds(500);
    for (int i = 0; i < 3 || Clock::now() < end; ++i) {
        const auto t0 = Clock::now();
        run();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - t0).count());
    }
    return best;
}

// The best whole-check time of a job of `boards` boards at 32 modules; its decode time in `decode`.
double CheckSeconds(Library& lib, int boards, double* decode) {
    const std::vector<std::uint8_t> image = Image(32, boards);
    if (image.empty()) return -1;
    if (decode) *decode = BestSeconds([&] { jobreader::Load(image.data(), image.size()); });
    if (!jobreader::Load(image.data(), image.size())) return -1;
    DtchkStartRecord record = LaneRecord();
    const double check = BestSeconds([&] {
        lib.start(&record);
        testhost::ClearLines();
    });
    jobreader::Unload();
    return check;
}

bool PrintRatios() {
    Library& lib = TheLibrary();
    double decode = 0;
    const double once = lib.start ? CheckSeconds(lib, 1000, &decode) : -1;
    const double twice = once > 0 ? CheckSeconds(lib, 2000, nullptr) : -1;
    if (twice <= 0) {
        std::fprintf(stderr, "bench_download: the checker library or the job could not be prepared\n");
        return false;
    }
    std::printf("32 modules x 1000 boards: check %.3f ms, decode %.3f ms, check/decode %.1f (target <= 5)\n",
                once * 1e3, decode * 1e3, once / decode);
    std::printf("32 modules x 2000 boards: check %.3f ms, 2x/1x %.2f (target <= 2.2)\n", twice * 1e3, twice / once);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    if (!PrintRatios()) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
