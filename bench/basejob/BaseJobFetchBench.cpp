// One job fetch through the virtual base, measured: a module's open, read and close of a job
// image of about 1.5 MB, forwarded by the base's data-request manager to the stand-in job server
// and answered back over the module link. The start of the base and its logon are excluded.
// Before it, the whole check of the sample job through the base by WoxHost: with a fresh base for
// the run, and through a resident base that WoxHost starts for its default root (the first check
// pays the resident base's logon, the later ones not); then the check of a valid job of about
// 1.5 MB by an older build, which reads the job block by block through the base.
#include "BaseHarness.h"
#include "JobServer.h"
#include "ValidJob.h"
#include "jobimage/JobText.h"

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

using basejob::Bytes;

constexpr std::size_t kImageBytes = 1500000;  // the server answers images up to 1,572,800 bytes

Bytes Request(std::uint32_t stamp, std::uint8_t code, const std::vector<std::pair<std::uint8_t, Bytes>>& params) {
    Bytes r;
    basejob::Le16(r, 0);
    basejob::Le16(r, 0);
    basejob::Le32(r, 0);
    basejob::Le32(r, 1);
    basejob::Le32(r, stamp);
    r.resize(48);
    Bytes p;
    for (const auto& [tag, data] : params) {
        p.push_back(tag);
        basejob::Le32(p, static_cast<std::uint32_t>(data.size()));
        p.insert(p.end(), data.begin(), data.end());
    }
    r.push_back(code);
    r.resize(r.size() + 4);
    basejob::Le32(r, static_cast<std::uint32_t>(p.size()));
    r.insert(r.end(), p.begin(), p.end());
    return r;
}

struct Rig {
    Rig() {
        root.write_file("C:\\Jobs\\BigJob", std::string(kImageBytes, 'J'));
        server = std::make_unique<basejob::JobServer>(root, root.host("C:\\Jobs"));
        base = std::make_unique<basejob::BaseProgram>(root);
        module = std::make_unique<basejob::Module>(root);
        Fetch(0x70000000);  // waits for the base's first logon to the job server
    }
    // One open, read and close; the bytes of the image read, 0 on a failure.
    std::size_t Fetch(std::uint32_t stamp) {
        const Bytes name = {'B', 'i', 'g', 'J', 'o', 'b'};
        if (!module->Send(4, Request(stamp, 17, {{0x81, {3}}, {0x91, name}, {0x96, {'1'}}, {0xD1, {2}}}))) return 0;
        const auto open = module->Receive(1, 60000);
        if (!open || open->payload.size() < 66 || basejob::GetLe32(open->payload, 16) != 0) return 0;
        const Bytes id(open->payload.begin() + 62, open->payload.begin() + 66);
        if (!module->Send(4, Request(stamp + 1, 33, {{0x81, {3}}, {0x98, id}}))) return 0;
        const auto read = module->Receive(1, 60000);
        if (!read || read->payload.size() < 62) return 0;
        if (!module->Send(4, Request(stamp + 2, 18, {{0x81, {3}}, {0x98, id}}))) return 0;
        if (!module->Receive(1, 60000)) return 0;
        return read->payload.size() - 62;
    }
    woxtest::TestRoot root;
    std::unique_ptr<basejob::JobServer> server;
    std::unique_ptr<basejob::BaseProgram> base;
    std::unique_ptr<basejob::Module> module;
};

void VirtualBaseJobFetch(benchmark::State& state, Rig* rig) {
    std::uint32_t stamp = 1;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::size_t got = rig->Fetch(stamp);
        stamp += 3;
        if (got != kImageBytes) {
            state.SkipWithError("job fetch failed");
            break;
        }
        bytes += got;
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
    state.counters["MB/s"] = benchmark::Counter(static_cast<double>(bytes) / 1e6, benchmark::Counter::kIsRate);
}

}  // namespace

// Seconds of one WoxHost run with `args`, its temporary folder `tmp` and no root; -1 when it does
// not end with `status`.
double HostSeconds(const std::filesystem::path& tmp, const std::string& args, int status) {
    const std::string cmd = "env -u WOX_ROOT -u WINDIR TMPDIR=" + tmp.string() + " " +
                            std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/WoxHost " +
                            args + " >/dev/null 2>&1";
    const auto start = std::chrono::steady_clock::now();
    const int rc = std::system(cmd.c_str());
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return WIFEXITED(rc) && WEXITSTATUS(rc) == status ? s : -1;
}

// The sample check through a fresh base and through a resident base (it finds the one error the
// sample job holds, exit status 1).
void PrintSampleChecks() {
    namespace fs = std::filesystem;
    const fs::path tmp = fs::temp_directory_path() / ("wox-bench-resident-" + std::to_string(getpid()));
    fs::create_directories(tmp);
    const std::string check = std::string("--kinds 2 --model WOX-M1 --job-file ") + WOX_SAMPLE_JOB;
    const double fresh = HostSeconds(tmp, check, 1);
    double first = -1, later = -1;
    if (HostSeconds(tmp, "--start-base", 0) >= 0) {
        first = HostSeconds(tmp, check, 1);
        later = HostSeconds(tmp, check, 1);
        HostSeconds(tmp, "--end-base", 0);
    }
    std::error_code ec;
    fs::remove_all(tmp, ec);
    std::printf("sample check through the base: fresh base %.2f s (target <= 2.5), resident base %.2f s first, "
                "%.2f s after (target <= 1.5)\n",
                fresh, first, later);
}

// The block road: a valid job of 20 modules whose image is just under the host link's limit of
// 1,572,850 bytes, checked through a fresh base by the build for release 0510 (it passes).
void PrintBlockRoad() {
    namespace fs = std::filesystem;
    constexpr std::size_t kLinkLimit = 1572850;
    std::vector<std::uint8_t> image;
    std::string error;
    int placements = 16000;
    while (placements > 0 && (!jobtext::TextToImage(benchjob::ValidJob(20, placements), image, error) ||
                              image.size() > kLinkLimit))
        placements -= 250;
    const fs::path tmp = fs::temp_directory_path() / ("wox-bench-block-" + std::to_string(getpid()));
    fs::create_directories(tmp);
    const fs::path job = tmp / "BlockJob.nc";
    std::ofstream(job, std::ios::binary).write(reinterpret_cast<const char*>(image.data()),
                                               static_cast<std::streamsize>(image.size()));
    const double s = placements > 0 ? HostSeconds(tmp, "--kinds 2 --release 0510 --model WOX-M1 --job-file " + job.string(), 0)
                                    : -1;
    std::error_code ec;
    fs::remove_all(tmp, ec);
    std::printf("older build's block road (release 0510, %d placements, %zu bytes, passes): %.2f s (target <= 20)\n",
                placements, image.size(), s);
}

// The test root looks for the built programs beside the running program.
namespace woxtest {
std::string self_path() { return std::filesystem::read_symlink("/proc/self/exe").string(); }
}  // namespace woxtest

// The rig is started once, outside the measurement, and ended when the run ends, whether the
// fetches succeed or not: its base, job server and root go with it.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    PrintSampleChecks();
    PrintBlockRoad();
    Rig rig;
    benchmark::RegisterBenchmark("BM_VirtualBaseJobFetch", VirtualBaseJobFetch, &rig)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(2.0);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
