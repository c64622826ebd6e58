// A whole check of a generated valid job through the test host's job reader: the checker library
// is loaded from an installation root as the host loads it, and each iteration runs one
// DtchkStart over every module of the job. Arguments: modules of the line, placements of the job,
// boards of its panel.
// The counter "per_module" is the time of one module's download and checks. Before the
// benchmarks it prints, for 20 modules and 100,000 placements, the whole check over the decode
// of the same image (on one board, on 100 and on 1,000 boards), and the check of the one-board
// job over the check of half its placements; each job is checked to pass without a finding first.
// With --no-ratios it runs the benchmarks only (for a profiler's run of one check).
#include "Engine/StartRecord.h"
#include "Interface/HostEntries.h"
#include "JobReader.h"
#include "ValidJob.h"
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

// --- The library, installed below a root of its own ---------------------------------------------

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::trunc) << text;
}

// Lays out an installation below a fresh temporary root, with the libraries and the vision-type
// table of this program's folder linked in, and makes it the root of the process.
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
    fs::create_symlink(bin / "Vision.ini", install / "Client" / "Ini" / "Vision.ini");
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

std::vector<std::uint8_t> Image(int modules, int placements, int boards = 1) {
    std::vector<std::uint8_t> image;
    std::string error;
    if (!jobtext::TextToImage(benchjob::ValidJob(modules, placements, boards), image, error)) image.clear();
    return image;
}

// The findings of the lines noted: error and warning messages.
std::size_t Findings() {
    std::size_t n = 0;
    for (const testhost::Line& line : testhost::Lines()) n += line.entry == "E" || line.entry == "W";
    return n;
}

void BM_WholeCheck(benchmark::State& state) {
    const int modules = static_cast<int>(state.range(0));
    const int placements = static_cast<int>(state.range(1));
    const int boards = static_cast<int>(state.range(2));
    Library& lib = TheLibrary();
    const std::vector<std::uint8_t> image = Image(modules, placements, boards);
    if (lib.start == nullptr || image.empty() || !jobreader::Load(image.data(), image.size())) {
        state.SkipWithError(lib.start == nullptr ? "checker library not loaded" : "job not built");
        return;
    }
    DtchkStartRecord record = LaneRecord();
    int passed = 0;
    std::size_t findings = 0;
    testhost::ClearLines();
    for (auto _ : state) {
        passed += lib.start(&record);
        findings += Findings();
        testhost::ClearLines();
    }
    state.counters["per_module"] = benchmark::Counter(static_cast<double>(modules) * static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["image_bytes"] = static_cast<double>(image.size());
    state.counters["findings"] = static_cast<double>(findings) / static_cast<double>(state.iterations());
    state.counters["passed"] = static_cast<double>(passed) / static_cast<double>(state.iterations());
    jobreader::Unload();
}
BENCHMARK(BM_WholeCheck)
    ->ArgNames({"modules", "placements", "boards"})
    ->ArgsProduct({{1, 4, 20}, {5000, 20000}, {1}})
    ->Args({20, 100000, 1})
    ->Args({20, 100000, 100})
    ->Args({20, 100000, 1000})
    ->Unit(benchmark::kMillisecond);

// --- The ratios, each timed as the best of at least five runs over 1.5 s ----------------------------
// (the machine may be shared: a slow spell of a second must not set the figure)

template <typename F>
double BestSeconds(F&& run) {
    using Clock = std::chrono::steady_clock;
    double best = 1e30;
    const auto end = Clock::now() + std::chrono::milliseconds(1500);
    for (int i = 0; i < 5 || Clock::now() < end; ++i) {
        const auto t0 = Clock::now();
        run();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - t0).count());
    }
    return best;
}

constexpr int kModules = 20;
constexpr int kPlacements = 100000;

// The best whole-check time of the job of `placements` placements on 20 modules and `boards`
// boards, -1 when the job cannot be prepared or does not pass without a finding; its decode time
// in `decode`.
double CheckSeconds(Library& lib, int placements, int boards, double* decode) {
    const std::vector<std::uint8_t> image = Image(kModules, placements, boards);
    if (image.empty()) return -1;
    if (decode) *decode = BestSeconds([&] { jobreader::Load(image.data(), image.size()); });
    if (!jobreader::Load(image.data(), image.size())) return -1;
    DtchkStartRecord record = LaneRecord();
    testhost::ClearLines();
    const bool passed = lib.start(&record) == 1 && Findings() == 0;
    testhost::ClearLines();
    if (!passed)
        std::fprintf(stderr, "bench_download: the job of %d placements on %d boards does not pass\n", placements, boards);
    const double check = passed ? BestSeconds([&] {
        lib.start(&record);
        testhost::ClearLines();
    })
                                : -1;
    jobreader::Unload();
    return check;
}

bool PrintRatios() {
    Library& lib = TheLibrary();
    double decode = 0;
    const double once = lib.start ? CheckSeconds(lib, kPlacements, 1, &decode) : -1;
    const double half = once > 0 ? CheckSeconds(lib, kPlacements / 2, 1, nullptr) : -1;
    if (half <= 0) {
        std::fprintf(stderr, "bench_download: the checker library or the job could not be prepared\n");
        return false;
    }
    std::printf("%d modules x %d placements (passes, no finding): check %.3f ms, decode %.3f ms, check/decode %.1f "
                "(target <= 5)\n",
                kModules, kPlacements, once * 1e3, decode * 1e3, once / decode);
    std::printf("%d modules x %d placements: check %.3f ms, %d over %d placements %.2f (target <= 2.2)\n", kModules,
                kPlacements / 2, half * 1e3, kPlacements, kPlacements / 2, once / half);
    for (const int boards : {100, 1000}) {
        double boardsDecode = 0;
        const double check = CheckSeconds(lib, kPlacements, boards, &boardsDecode);
        if (check <= 0) return false;
        std::printf("%d modules x %d placements on %d boards (passes, no finding): check %.3f ms, decode %.3f ms, "
                    "check/decode %.1f (target <= 5)\n",
                    kModules, kPlacements, boards, check * 1e3, boardsDecode * 1e3, check / boardsDecode);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const bool ratios = !(argc > 1 && std::strcmp(argv[argc - 1], "--no-ratios") == 0);
    if (!ratios) --argc;
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    if (ratios && !PrintRatios()) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
