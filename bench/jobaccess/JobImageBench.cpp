// Decoding and walking a job image: a job file given with --job F, or a generated job of a
// realistic large size (2,000 part numbers and, by default, 60,000 placement records of 12
// columns on two boards, with glue lists; --placements N sets the records per board). Before the
// benchmarks it prints the decode speed of the first decode in the process and of a warm loop,
// each beside a plain memcpy of the image measured in the same run and the ratio of the two.
// With --host-memory it also checks the image with WoxHost and prints WoxHost's peak memory beyond
// that of a check of the sample job (its fixed pools), as a multiple of the image's size.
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

namespace {

constexpr int kParts = 2000;
int g_placementsPerBoard = 30000;
const char* kColumns[] = {"Id", "PartNo", "X", "Y", "Angle", "ModuleNumber", "Head", "Nozzle", "Skip", "Mark",
                          "Comment", "RefDes"};

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

std::vector<std::uint8_t> MakeJob(std::size_t& records) {
    std::string t = "NC\ngroup 3 {\n  group 4 {\n";
    for (int p = 0; p < kParts; ++p) {
        t += "    file 4 \"PN-" + std::to_string(p) + "\" {\n      BLOCK 0 \"PARTNO\" {\n        BLOCK 1 \"INFORMATION\" {\n";
        for (int i = 0; i < 20; ++i)
            t += "          item \"Item" + std::to_string(i) + "\" \"" + std::to_string(p * 31 + i) + "\"\n";
        t += "        }\n      }\n    }\n";
    }
    t += "  }\n  group 9 {\n";
    records = kParts;
    for (int b = 0; b < 2; ++b) {
        t += "    file 9 \"Board" + std::to_string(b) + "\" {\n      BLOCK 0 \"COORDINATE\" {\n        LEVEL1 0 \"TOP\" {\n";
        t += "          LEVEL2 2 \"PLACEMENT\" {\n";
        for (const char* c : kColumns) t += "            column " + Quoted(c) + "\n";
        char cell[64];
        for (int r = 0; r < g_placementsPerBoard; ++r) {
            std::snprintf(cell, sizeof cell, "%d", r + 1);
            t += "            cell " + Quoted(cell) + "\n            cell \"PN-" + std::to_string(r % kParts) + "\"\n";
            std::snprintf(cell, sizeof cell, "%d.%03d", r % 400, r % 1000);
            t += "            cell " + Quoted(cell) + "\n            cell " + Quoted(cell) + "\n";
            t += "            cell \"90.00\"\n            cell \"" + std::to_string(r % 12 + 1) + "\"\n";
            t += "            cell \"1\"\n            cell \"N2\"\n            cell \"0\"\n            cell \"0\"\n";
            t += "            cell \"placement comment\"\n            cell \"R" + std::to_string(r) + "\"\n            endrow\n";
        }
        t += "          }\n          LEVEL2 2 \"GLUE\" {\n            column \"Id\"\n            column \"ModuleNumber\"\n";
        for (int r = 0; r < 2000; ++r)
            t += "            cell \"" + std::to_string(r) + "\"\n            cell \"" + std::to_string(r % 12 + 1) +
                 "\"\n            endrow\n";
        t += "          }\n        }\n      }\n    }\n";
        records += g_placementsPerBoard + 2000;
    }
    t += "  }\n}\n";
    std::vector<std::uint8_t> image;
    std::string error;
    if (!jobtext::TextToImage(t, image, error)) std::fprintf(stderr, "bench job: %s\n", error.c_str());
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


// Reads every part number's items and every record of every list, as the loaders do.
void Walk(benchmark::State& state) {
    using namespace jobquery;
    std::size_t records = 0;
    const auto& image = Job(records);
    CParsedJob job;
    ERROR_INFO st{};
    CNCDataParser::Decode(image.data(), image.size(), job, &st);
    char buf[64];
    for (auto _ : state) {
        for (int p = 0; p < kParts; ++p) {
            const std::string name = "PN-" + std::to_string(p);
            std::uint32_t b = 0, l = 0, s = 0;
            ReadBlock(job, job.jobHandle, {4, name.c_str(), "PARTNO"}, b, st);
            CreateLocalData(job, b, l, st);
            OpenSection(job, l, "PARTNO.INFORMATION", s, st);
            for (int i = 0; i < 20; ++i) {
                std::uint32_t len = sizeof buf;
                std::int32_t type = 0;
                GetItemValue(job, l, s, ("Item" + std::to_string(i)).c_str(), buf, len, type, st);
            }
            CloseSection(job, l, s, st);
            CloseLocalData(job, l, st);
        }
        for (int board = 0; board < 2; ++board) {
            const std::string name = "Board" + std::to_string(board);
            for (const char* list : {"COORDINATE.TOP.PLACEMENT", "COORDINATE.TOP.GLUE"}) {
                std::uint32_t b = 0, l = 0, s = 0;
                ReadBlock(job, job.jobHandle, {9, name.c_str(), "COORDINATE"}, b, st);
                CreateLocalData(job, b, l, st);
                OpenSection(job, l, list, s, st);
                for (int r = MoveRecord(job, l, s, 1, 0, st); r; r = MoveRecord(job, l, s, 3, 1, st))
                    for (const char* c : {"Id", "PartNo", "X", "ModuleNumber"}) {
                        std::uint32_t len = sizeof buf;
                        std::int32_t type = 0;
                        GetItemValue(job, l, s, c, buf, len, type, st);
                    }
                CloseSection(job, l, s, st);
                CloseLocalData(job, l, st);
            }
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

// The peak resident size in bytes of one WoxHost run on `jobFile`, or -1.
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
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) == 127) return -1;
    return usage.ru_maxrss * 1024L;
}

// Makes the job image (from --job F or generated) and writes it to `file` in a child process, so
// that this process stays small: a child started later inherits its size into its peak.
bool WriteImageInChild(const char* jobFile, const std::string& file) {
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        if (jobFile ? !LoadJob(jobFile) : (g_image = MakeJob(g_records)).empty()) _exit(1);
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(g_image.data()), static_cast<std::streamsize>(g_image.size()));
        _exit(out ? 0 : 1);
    }
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// WoxHost's peak on the image beyond its peak on the sample job, as a multiple of the image.
bool PrintHostMemory(const char* jobFile) {
    namespace fs = std::filesystem;
    const fs::path file = fs::temp_directory_path() / ("wox-bench-hostmem-" + std::to_string(getpid()) + ".job");
    const bool written = WriteImageInChild(jobFile, file.string());
    std::error_code ec;
    const auto size = written ? static_cast<double>(fs::file_size(file, ec)) : 0.0;
    const long base = written ? HostPeakBytes(WOX_SAMPLE_JOB) : -1;
    const long peak = base >= 0 ? HostPeakBytes(file.string()) : -1;
    fs::remove(file, ec);
    if (peak < 0) {
        std::fprintf(stderr, "bench_jobaccess: %s\n", written ? "WoxHost did not run" : "the job image was not written");
        return false;
    }
    std::printf("WoxHost peak: %.1f MB on a %.1f MB image, %.1f MB on the sample job; beyond it %.2f x the image "
                "(target <= 3)\n",
                static_cast<double>(peak) / 1e6, size / 1e6, static_cast<double>(base) / 1e6,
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
            g_placementsPerBoard = std::atoi(argv[++i]);
            if (g_placementsPerBoard < 1) {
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
    if (jobFile ? !LoadJob(jobFile) : (g_image = MakeJob(g_records)).empty()) return 2;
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
