// Decoding and walking a job image: a job file given with --job F, or the generated valid job of
// 20 modules and, by default, 100,000 placements (--placements N sets them; it checks without a
// finding). Before the benchmarks it prints the decode speed of the first decode in the process
// and of a warm loop, each beside a plain memcpy of the image measured in the same run and the
// ratio of the two. With --host-memory it also checks the image with WoxHost and prints WoxHost's
// peak memory beyond that of a check of a tiny valid job (its fixed pools), as a multiple of the
// image's size; both checks must pass.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "jobimage/CNCDataParser.h"
#include "jobimage/CParsedJob.h"
#include "jobimage/JobFile.h"
#include "jobimage/JobQueries.h"
#include "jobimage/JobText.h"
#include "ValidJob.h"

namespace {

constexpr int kModules = 20;
constexpr int kTinyPlacements = 20;
int g_placements = 100000;

std::vector<std::uint8_t> MakeJob(int placements, std::size_t& records) {
    std::vector<std::uint8_t> image;
    std::string error;
    if (!jobtext::TextToImage(benchjob::ValidJob(kModules, placements), image, error))
        std::fprintf(stderr, "bench job: %s\n", error.c_str());
    records = static_cast<std::size_t>(placements) * 2;  // the placements and their insert order
    return image;
}

std::vector<std::uint8_t> g_image;
std::size_t g_records = 0;

const std::vector<std::uint8_t>& Job(std::size_t& records) {
    records = g_records;
    return g_image;
}

void Decode(benchmark::State& state) {
    std::size_t records = 0;
    const auto& image = Job(records);
    for (auto _ : state) {
        CParsedJob job;
        ERROR_INFO st{};
        benchmark::DoNotOptimize(CNCDataParser::Decode(image.data(), image.size(), job, &st));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * image.size()));
    state.counters["records/s"] =
        benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["MB"] = static_cast<double>(image.size()) / 1e6;
}


// Reads every record of the placement list and of the model's insert order, as the loaders do.
void Walk(benchmark::State& state) {
    using namespace jobquery;
    std::size_t records = 0;
    const auto& image = Job(records);
    CParsedJob job;
    ERROR_INFO st{};
    CNCDataParser::Decode(image.data(), image.size(), job, &st);
    char buf[64];
    const struct {
        const char* list;
        std::vector<const char*> columns;
    } lists[] = {{"COORDINATE.TOP.PLACEMENT", {"Id", "PartNumber", "GSQX", "GSQY"}},
                 {"COORDINATE.TOP.WOX-M1.PLACEMENT", {"Id", "ModuleNumber", "InsertOrder1"}}};
    for (auto _ : state) {
        for (const auto& l : lists) {
            std::uint32_t b = 0, local = 0, s = 0;
            ReadBlock(job, job.jobHandle, {9, "Coordinate", "COORDINATE"}, b, st);
            CreateLocalData(job, b, local, st);
            OpenSection(job, local, l.list, s, st);
            for (int r = MoveRecord(job, local, s, 1, 0, st); r; r = MoveRecord(job, local, s, 3, 1, st))
                for (const char* c : l.columns) {
                    std::uint32_t len = sizeof buf;
                    std::int32_t type = 0;
                    GetItemValue(job, local, s, c, buf, len, type, st);
                }
            CloseSection(job, local, s, st);
            CloseLocalData(job, local, st);
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * image.size()));
    state.counters["records/s"] =
        benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsIterationInvariantRate);
}

// The image from --job F (a job image or its text form), false with the cause printed.
bool LoadJob(const char* path) {
    std::string cause;
    if (!jobtext::ReadJobFile(path, g_image, cause)) {
        std::fprintf(stderr, "bench_jobaccess: %s: %s\n", path, cause.c_str());
        return false;
    }
    const std::string_view text = jobtext::AsText(g_image);
    if (text.starts_with("NC\n") || text.starts_with("NC\r\n")) {
        std::vector<std::uint8_t> image;
        if (!jobtext::TextToImage(text, image, cause)) {
            std::fprintf(stderr, "bench_jobaccess: %s: %s\n", path, cause.c_str());
            return false;
        }
        g_image = std::move(image);
    }
    return true;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// One decode of the image into a new job; its time in seconds, or -1 when it does not decode.
double TimedDecode() {
    const auto start = std::chrono::steady_clock::now();
    CParsedJob job;
    ERROR_INFO st{};
    const int ok = CNCDataParser::Decode(g_image.data(), g_image.size(), job, &st);
    const double t = Seconds(std::chrono::steady_clock::now() - start);
    return ok ? t : -1;
}

// One copy of the image into a new buffer, as the decoder's own copy is made.
double TimedCopy() {
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::uint8_t> copy(g_image.size());
    std::memcpy(copy.data(), g_image.data(), g_image.size());
    benchmark::DoNotOptimize(copy.data());
    return Seconds(std::chrono::steady_clock::now() - start);
}

// The best of repeated runs of `f` over about a second.
template <class F>
double Warm(F f) {
    double best = f();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (std::chrono::steady_clock::now() < end) best = std::min(best, f());
    return best;
}

void PrintSpeeds(const char* what, double decode, double copy) {
    const double mb = static_cast<double>(g_image.size()) / 1e6;
    std::printf("%s decode: %.1f MB/s, memcpy %.1f MB/s, decode/memcpy %.3f\n", what, mb / decode, mb / copy,
                copy / decode);
}

// The peak resident size in bytes of one WoxHost run on `jobFile` that passes, or -1.
long HostPeakBytes(const std::string& jobFile) {
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        std::freopen("/dev/null", "w", stderr);
        std::freopen("/dev/null", "w", stdout);
        execl(WOX_HOST_PROGRAM, "WoxHost", "--model", "WOX-M1", "--job-file", jobFile.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status)) return -1;
    if (WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "bench_jobaccess: the check of %s does not pass (WoxHost exit status %d)\n",
                     jobFile.c_str(), WEXITSTATUS(status));
        return -1;
    }
    return usage.ru_maxrss * 1024L;
}

// Makes the job image (from --job F, else generated with `placements`) and writes it to `file` in
// a child process, so that this process stays small: a child started later inherits its size
// into its peak.
bool WriteImageInChild(const char* jobFile, int placements, const std::string& file) {
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        if (jobFile ? !LoadJob(jobFile) : (g_image = MakeJob(placements, g_records)).empty()) _exit(1);
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(g_image.data()), static_cast<std::streamsize>(g_image.size()));
        _exit(out ? 0 : 1);
    }
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// WoxHost's peak on the image beyond its peak on a tiny valid job, as a multiple of the image.
bool PrintHostMemory(const char* jobFile) {
    namespace fs = std::filesystem;
    const std::string stem = "wox-bench-hostmem-" + std::to_string(getpid());
    const fs::path file = fs::temp_directory_path() / (stem + ".job"), tiny = fs::temp_directory_path() / (stem + "-tiny.job");
    const bool written = WriteImageInChild(jobFile, g_placements, file.string()) &&
                         WriteImageInChild(nullptr, kTinyPlacements, tiny.string());
    std::error_code ec;
    const auto size = written ? static_cast<double>(fs::file_size(file, ec)) : 0.0;
    const long base = written ? HostPeakBytes(tiny.string()) : -1;
    const long peak = base >= 0 ? HostPeakBytes(file.string()) : -1;
    fs::remove(file, ec);
    fs::remove(tiny, ec);
    if (peak < 0) {
        std::fprintf(stderr, "bench_jobaccess: %s\n", written ? "WoxHost did not pass" : "the job image was not written");
        return false;
    }
    std::printf("WoxHost peak (both checks pass): %.1f MB on a %.1f MB image, %.1f MB on a job of %d placements; "
                "beyond it %.2f x the image (target <= 3)\n",
                static_cast<double>(peak) / 1e6, size / 1e6, static_cast<double>(base) / 1e6, kTinyPlacements,
                static_cast<double>(peak - base) / size);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const char* jobFile = nullptr;
    bool hostMemory = false;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--host-memory") {
            hostMemory = true;
        } else if (a == "--job" && i + 1 < argc) {
            jobFile = argv[++i];
        } else if (a == "--placements" && i + 1 < argc) {
            g_placements = std::atoi(argv[++i]);
            if (g_placements < 1) {
                std::fprintf(stderr, "bench_jobaccess: --placements takes a positive number\n");
                return 2;
            }
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    if (hostMemory && !PrintHostMemory(jobFile)) return 2;
    if (jobFile ? !LoadJob(jobFile) : (g_image = MakeJob(g_placements, g_records)).empty()) return 2;
    std::printf("job image: %zu bytes%s%s\n", g_image.size(), jobFile ? " from " : " generated", jobFile ? jobFile : "");
    const double single = TimedDecode();
    if (single < 0) {
        std::fprintf(stderr, "bench_jobaccess: the job image does not decode\n");
        return 2;
    }
    PrintSpeeds("single", single, TimedCopy());
    PrintSpeeds("warm", Warm(TimedDecode), Warm(TimedCopy));
    benchmark::RegisterBenchmark("Decode", Decode)->Unit(benchmark::kMillisecond);
    if (!jobFile) benchmark::RegisterBenchmark("Walk", Walk)->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
