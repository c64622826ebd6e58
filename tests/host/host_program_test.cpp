// WoxHost runs a check on a default root it lays out itself and prints the run frame; lanes
// through the virtual base get the base and a job server of their own, ended with the run.
#include "../download/RoadJobs.h"
#include "test_root.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

struct Result {
    int exitCode;
    std::string out;
    int leftovers;                   // processes of the run still there after WoxHost ended
    std::vector<std::string> files;  // what the temporary folder held after WoxHost ended
};

// The processes whose environment holds `entry` (every process the run started inherits it).
int ProcessesWith(const std::string& entry) {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator("/proc")) {
        std::ifstream in(e.path() / "environ", std::ios::binary);
        const std::string env{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        n += env.find(std::string(1, '\0') + entry + '\0') != std::string::npos || env.rfind(entry + '\0', 0) == 0;
    }
    return n;
}

// A temporary folder of a run's own, removed afterwards.
struct TmpFolder {
    TmpFolder() {
        static int n = 0;
        path = std::filesystem::temp_directory_path() /
               ("woxhost-test-" + std::to_string(getpid()) + "-" + std::to_string(++n));
        std::filesystem::create_directories(path);
    }
    ~TmpFolder() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

// Writes a small job without findings, of model "WOX-M1" on either side, into `tmp` and answers
// the arguments that check it.
std::string JobArgs(const std::filesystem::path& tmp) {
    std::ofstream(tmp / "job.txt") << roadjobs::Job({.bottomSide = true});
    return "--job-file " + (tmp / "job.txt").string() + " --model WOX-M1 ";
}

// The shell command that runs WoxHost with the arguments, the temporary folder `tmp` and no root
// set.
std::string HostCommand(const std::filesystem::path& tmp, const std::string& args) {
    return "env -u WOX_ROOT -u WINDIR TMPDIR=" + tmp.string() + " " + woxtest::TestRoot::bin_dir() + "/WoxHost " +
           args;
}

// Runs WoxHost with the arguments and `tmp` as its temporary folder, no root set: its exit code and
// standard output (with standard error when `withStandardError`).
Result RunHostIn(const std::filesystem::path& tmp, const std::string& args, bool withStandardError = false) {
    const std::string cmd = HostCommand(tmp, args + (withStandardError ? " 2>&1" : " 2>/dev/null"));
    Result r{-1, "", 0, {}};
    if (std::FILE* p = popen(cmd.c_str(), "r")) {
        char buf[512];
        while (std::fgets(buf, sizeof buf, p) != nullptr) r.out += buf;
        const int status = pclose(p);
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return r;
}

// Runs WoxHost with the arguments, a temporary folder of its own and no root set. With `withJob`
// every lane checks a small job without findings, of model "WOX-M1" on either side.
// `prepare` may lay out the temporary folder before the run and `inspect` look into it after.
using TmpHook = std::function<void(const std::filesystem::path& tmp)>;
Result RunHost(const std::string& args, bool withJob = false, const TmpHook& prepare = {}, const TmpHook& inspect = {},
               bool withStandardError = false) {
    const TmpFolder folder;
    const std::filesystem::path& tmp = folder.path;
    if (prepare) prepare(tmp);
    const std::string jobArgs = withJob ? JobArgs(tmp) : "";
    Result r = RunHostIn(tmp, jobArgs + args, withStandardError);
    r.leftovers = ProcessesWith("TMPDIR=" + tmp.string());
    for (const auto& e : std::filesystem::directory_iterator(tmp)) r.files.push_back(e.path().filename().string());
    std::sort(r.files.begin(), r.files.end());
    if (inspect) inspect(tmp);
    return r;
}

const std::string kDashes(36, '-');

TEST(HostProgramTest, HelpAndUsageErrors) {
    const Result help = RunHost("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--lanes N"), std::string::npos);
    EXPECT_NE(help.out.find("Exit status"), std::string::npos);
    EXPECT_EQ(RunHost("--lanes 4").exitCode, 2);
    EXPECT_EQ(RunHost("--frobnicate").exitCode, 2);
}

TEST(HostProgramTest, ChecksOneJobOnADefaultRoot) {
    const Result r = RunHost("--job Board7 --revision 3", true);
    EXPECT_EQ(r.exitCode, 0);
    const std::string frame = "Data Checker Version : 0540\nJob name   : Board7\nRevision : 3\n"
                              "Top or Bottom       : TOP\n" + kDashes + "\nModule Number : 1\n" + kDashes + "\nOK\n";
    EXPECT_NE(r.out.find(frame), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("71000006"), std::string::npos) << "the vision library finds its language library\n" << r.out;
}

TEST(HostProgramTest, ExitStatusFollowsTheAnswer) {
    // The two sides of one job, cancelled before the second lane: fail.
    const Result cancelled = RunHost("--lanes 2 --bottom 2 --cancel-after 3", true);
    EXPECT_EQ(cancelled.exitCode, 1) << cancelled.out;
    EXPECT_NE(cancelled.out.find("Top or Bottom       : BOTTOM"), std::string::npos);
    // A lane through the virtual base on a root given without a launcher: fail with the code line.
    woxtest::TestRoot root;
    for (const char* name : {"WoxChk0540.so", "OcuChk053.so", "WoxChk0540US.dll"})
        root.link_binary(name, "C:\\QeltTamlo\\Client\\DataChk");
    root.link_binary("Zibmlapi.so", "C:\\QeltTamlo\\Common\\Bin");
    root.write_file("C:\\QeltTamlo\\module.ini", "[Data Check]\r\nWOX=Client\\DataChk\\WoxChk0540.dll\r\n"
                                                   "[System]\r\nMLingualAPI=Common\\Bin\\Zibmlapi.dll\r\n");
    const Result base = RunHost("--kinds 2 --model WOX-M1 --root " + root.path());
    EXPECT_EQ(base.exitCode, 1);
    EXPECT_NE(base.out.find("Error : 71000118\n    Internal data check error.\n"), std::string::npos) << base.out;
    // Three lanes of one job: the checker's two-lane conveyor refuses the third lane's job.
    const Result third = RunHost("--lanes 3 --no-cancel", true);
    EXPECT_EQ(third.exitCode, 1);
    EXPECT_NE(third.out.find("Lane Number : 3\nError : 85770000\n"), std::string::npos) << third.out;
    EXPECT_EQ(RunHost("--lanes 2 --no-cancel", true).exitCode, 0);
}

// Every build finds the vision-type table in the default root (the library's notice or the
// checker's own read would say otherwise), and the job without findings stays without them once
// the table converts its vision types.
TEST(HostProgramTest, EveryReleaseFindsTheVisionTypeTable) {
    std::stringstream releases(WOX_CHECKER_RELEASES);
    for (std::string release; std::getline(releases, release, ',');) {
        const Result r = RunHost("--release " + release, true, {}, {}, true);
        EXPECT_EQ(r.out.find("Vision.ini"), std::string::npos) << release << "\n" << r.out;
        EXPECT_EQ(r.out.find("10040090"), std::string::npos) << release << "\n" << r.out;
        if (release == "0540") {
            EXPECT_EQ(r.exitCode, 0) << r.out;
        }
    }
}

// Job bytes in a message line reach the terminal escaped.
TEST(HostProgramTest, NonPrintableBytesOfALineAreEscaped) {
    const Result r = RunHost("--job \"$(printf 'A\\033[2JB\\001')\"", true);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.out.find("Job name   : A\\x1B[2JB\\x01\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find('\x1B'), std::string::npos);
}

// A catalogue text that ends in a line feed prints it as a line feed, not escaped.
TEST(HostProgramTest, ALineFeedThatEndsALineStaysALineFeed) {
    std::string job = roadjobs::Job({.bottomSide = true});
    const std::string depth = "item \"TapeGrooveDepth\" \"1.2\"";
    job.replace(job.find(depth), depth.size(), "item \"TapeGrooveDepth\" \"\"");
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("woxhost-linefeed-" + std::to_string(getpid()) + ".txt");
    std::ofstream(file) << job;
    const Result r = RunHost("--job-file " + file.string() + " --model WOX-M1");
    std::filesystem::remove(file);
    EXPECT_NE(r.out.find("Tape Depth : Null\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Set to \"0.0mm\" if the setting is NULL. \n\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("\\x0A"), std::string::npos) << r.out;
}

// The kept default root is used only when it is a private folder of this user's; any other
// folder of that name is left as it is and the run gets a fresh root, removed at its end.
TEST(HostProgramTest, DefaultRootIsTakenOnlyWhenPrivate) {
    const std::string name = "woxhost-root-" + std::to_string(getuid());
    const std::string planted = "[Data Check]\nWOX=Client\\DataChk\\Planted.dll\n";
    const Result kept = RunHost("", true);
    EXPECT_EQ(kept.exitCode, 0) << kept.out;
    EXPECT_EQ(kept.files, (std::vector<std::string>{"job.txt", name}));

    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path& root)> plant;
    };
    const Case cases[] = {
        {"writable by others", [](const std::filesystem::path& root) {
             std::filesystem::permissions(root, std::filesystem::perms::all);
         }},
        {"a link", [](const std::filesystem::path& root) {
             std::filesystem::rename(root, root.string() + "-target");
             std::filesystem::create_directory_symlink(root.string() + "-target", root);
         }},
        {"another user's", [](const std::filesystem::path& root) {
             ASSERT_EQ(chown(root.c_str(), 65534, 65534), 0);
         }},
    };
    for (const Case& c : cases) {
        if (std::string(c.what) == "another user's" && getuid() != 0) continue;  // needs root to give it away
        std::string moduleIni;
        std::vector<std::string> expected;
        const auto plant = [&](const std::filesystem::path& tmp) {
            const std::filesystem::path root = tmp / name;
            std::filesystem::create_directories(root / "C" / "QeltTamlo");
            std::ofstream(root / "C" / "QeltTamlo" / "module.ini") << planted;
            c.plant(root);
            for (const auto& e : std::filesystem::directory_iterator(tmp)) expected.push_back(e.path().filename().string());
            expected.push_back("job.txt");
            std::sort(expected.begin(), expected.end());
        };
        const auto readIni = [&](const std::filesystem::path& tmp) {
            std::ifstream in(tmp / name / "C" / "QeltTamlo" / "module.ini");
            moduleIni.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        };
        const Result r = RunHost("", true, plant, readIni);
        EXPECT_EQ(r.exitCode, 0) << c.what << "\n" << r.out;
        EXPECT_EQ(r.files, expected) << c.what;
        EXPECT_EQ(moduleIni, planted) << c.what;
    }
}

// The sample job through the virtual base prints the lines of the host reader, and nothing the
// run started is left; so also when the run fails at its set-up.
TEST(HostProgramTest, VirtualBaseOnADefaultRootNeedsOnlyTheJobFile) {
    const std::string sample = std::string("--job-file ") + WOX_SAMPLE_JOB + " --model WOX-M1 ";
    const Result byHost = RunHost(sample + "--kinds 1");
    const Result byBase = RunHost(sample + "--kinds 2");
    EXPECT_NE(byHost.out.find("Module Number : 1"), std::string::npos) << byHost.out;
    EXPECT_EQ(byBase.exitCode, byHost.exitCode);
    EXPECT_EQ(byBase.out, byHost.out);
    EXPECT_EQ(byBase.leftovers, 0);

    // On a default root the job server has nothing to serve without a job file: a usage error.
    const Result noJob = RunHost("--kinds 2 --job Missing --model WOX-M1");
    EXPECT_EQ(noJob.exitCode, 2);
    EXPECT_EQ(noJob.out, "");
    const Result noChecker = RunHost(sample + "--kinds 2 --release 0999");
    EXPECT_EQ(noChecker.exitCode, 2);
    EXPECT_EQ(noJob.leftovers + noChecker.leftovers, 0);
}

// A resident base started for the default root takes the runs through the virtual base, with the
// lines of a fresh base's run, until it is ended; it and its job server outlive the runs between.
TEST(HostProgramTest, AResidentBaseTakesTheRunsOfItsDefaultRootUntilEnded) {
    const std::string sample = std::string("--job-file ") + WOX_SAMPLE_JOB + " --model WOX-M1 --kinds 2";
    const Result fresh = RunHost(sample);
    const TmpFolder folder;  // removed after the ender has run
    const std::filesystem::path& tmp = folder.path;
    struct Ender {
        const std::filesystem::path& tmp;
        ~Ender() { RunHostIn(tmp, "--end-base"); }
    } ender{tmp};
    const std::string entry = "TMPDIR=" + tmp.string();
    ASSERT_EQ(RunHostIn(tmp, "--start-base").exitCode, 0);
    EXPECT_EQ(ProcessesWith(entry), 2);  // the resident base and its job server
    EXPECT_EQ(RunHostIn(tmp, "--start-base").exitCode, 0);  // it runs already
    for (int run = 0; run < 2; ++run) {
        const Result byResident = RunHostIn(tmp, sample);
        EXPECT_EQ(byResident.exitCode, fresh.exitCode) << run;
        EXPECT_EQ(byResident.out, fresh.out) << run;
        EXPECT_EQ(ProcessesWith(entry), 2) << run;
    }
    EXPECT_EQ(RunHostIn(tmp, "--end-base").exitCode, 0);
    int left = ProcessesWith(entry);
    for (int i = 0; i < 500 && left > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        left = ProcessesWith(entry);
    }
    EXPECT_EQ(left, 0);
    EXPECT_EQ(RunHostIn(tmp, "--end-base").exitCode, 2);  // none runs any more
}

// A process named `name` whose environment holds `entry`; 0 when there is none.
pid_t ProcessNamed(const std::string& name, const std::string& entry) {
    for (const auto& e : std::filesystem::directory_iterator("/proc")) {
        std::ifstream comm(e.path() / "comm");
        std::string own;
        std::getline(comm, own);
        if (own != name) continue;
        std::ifstream in(e.path() / "environ", std::ios::binary);
        const std::string env{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (env.find(std::string(1, '\0') + entry + '\0') != std::string::npos || env.rfind(entry + '\0', 0) == 0)
            return static_cast<pid_t>(std::atoi(e.path().filename().c_str()));
    }
    return 0;
}

bool WaitUntil(const std::function<bool()>& done, std::chrono::seconds limit) {
    for (const auto end = std::chrono::steady_clock::now() + limit; !done();) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// The fresh roots of runs through the virtual base in the temporary folder.
std::vector<std::filesystem::path> RunRoots(const std::filesystem::path& tmp) {
    std::vector<std::filesystem::path> roots;
    for (const auto& e : std::filesystem::directory_iterator(tmp))
        if (e.path().filename().string().rfind("woxhost-base-", 0) == 0) roots.push_back(e.path());
    return roots;
}

// The named-object region of a root (one file in /dev/shm per root folder and user).
std::filesystem::path RegionOf(const std::filesystem::path& root) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char ch : root.string()) h = (h ^ ch) * 1099511628211ull;
    char name[96];
    std::snprintf(name, sizeof name, "/dev/shm/wox-w32-%u-%016llx", static_cast<unsigned>(::geteuid()),
                  static_cast<unsigned long long>(h));
    return name;
}

// The loopback ports of a run's root: the base's two and the job server's user port.
std::vector<int> PortsOf(const std::filesystem::path& root) {
    const std::filesystem::path ini = root / "C" / "QeltTamlo" / "Client" / "Ini";
    std::vector<int> ports;
    for (const auto& [file, key] : {std::pair{"WoxBase.ini", "PortNumber0"}, std::pair{"WoxBase.ini", "PortNumber1"},
                                    std::pair{"Zibcfclt.ini", "UserPortNumber"}}) {
        std::ifstream in(ini / file);
        for (std::string line; std::getline(in, line);)
            if (line.rfind(std::string(key) + "=", 0) == 0)
                ports.push_back(std::atoi(line.c_str() + std::strlen(key) + 1));
    }
    return ports;
}

// Whether a socket of one of the loopback ports is in one of the states (hex codes of
// /proc/net/tcp: "0A" listening, "01" established); read from there, as a connection would disturb
// the base's links.
bool AnyInState(const std::vector<int>& ports, std::initializer_list<std::string_view> states) {
    std::ifstream tcp("/proc/net/tcp");
    for (std::string line; std::getline(tcp, line);) {
        std::istringstream fields(line);
        std::string slot, address, remote, state;
        if (!(fields >> slot >> address >> remote >> state) ||
            std::find(states.begin(), states.end(), state) == states.end())
            continue;
        for (const int port : ports) {
            char local[32];
            std::snprintf(local, sizeof local, "0100007F:%04X", port);
            if (address == local) return true;
        }
    }
    return false;
}
bool AnyListening(const std::vector<int>& ports) { return AnyInState(ports, {"0A"}); }

// Starts WoxHost on the sample job with the arguments, the temporary folder `tmp` and no root set,
// its notes in `tmp`'s "WoxHost.err", with SIGINT, SIGTERM and SIGHUP as by default; answers its
// process or -1.
pid_t SpawnHost(const std::filesystem::path& tmp, const std::vector<std::string>& hostArgs) {
    std::vector<std::string> args = {"env", "-u", "WOX_ROOT", "-u", "WINDIR", "TMPDIR=" + tmp.string(),
                                     woxtest::TestRoot::bin_dir() + "/WoxHost", "--job-file", WOX_SAMPLE_JOB,
                                     "--model", "WOX-M1"};
    args.insert(args.end(), hostArgs.begin(), hostArgs.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, (tmp / "WoxHost.err").c_str(), O_WRONLY | O_CREAT, 0600);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t ending;
    sigemptyset(&ending);
    for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&ending, s);
    posix_spawnattr_setsigdefault(&attr, &ending);  // none ignored, as SIGINT is in a background job
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
    pid_t host = -1;
    const bool spawned = posix_spawnp(&host, "env", &quiet, &attr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&quiet);
    posix_spawnattr_destroy(&attr);
    return spawned ? host : -1;
}

// What the host started by SpawnHost wrote on its standard error.
std::string HostNotes(const std::filesystem::path& tmp) {
    std::ifstream in(tmp / "WoxHost.err");
    return "WoxHost wrote:\n" + std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Ends WoxHost by `sig` in the middle of a check through the virtual base in `tmp` and answers
// the root of its run; checks that no process and no listening port of the run are left.
// `midCheck` tells whether the check was still going when the signal came.
std::filesystem::path EndHostMidCheck(const std::filesystem::path& tmp, int sig, bool& midCheck) {
    const std::string tmpEntry = "TMPDIR=" + tmp.string();
    midCheck = false;
    const pid_t host = SpawnHost(tmp, {"--kinds", "2"});
    if (host < 0) {
        ADD_FAILURE() << "WoxHost not started";
        return {};
    }
    // Bounds are generous: the host, its checker and the base start under the sanitizers, and a
    // launcher whose parent is gone may take ten seconds before it forces its end.
    // Once the base serves its links (listens on the first, or holds its module's connection
    // there) the job server is held (stopped), so that the check waits for the base's first logon
    // to it (2 s after the base's start); then the host is ended.
    std::filesystem::path root;
    int status = 0;
    bool ended = false;
    const bool serving = WaitUntil([&] {
        if (::waitpid(host, &status, WNOHANG) == host) return ended = true;
        const auto roots = RunRoots(tmp);
        if (roots.size() == 1) root = roots[0];
        const std::vector<int> ports = PortsOf(root);
        return ProcessNamed("WoxBase", tmpEntry) > 0 && roots.size() == 1 && ports.size() == 3 &&
               AnyInState({ports[0]}, {"0A", "01"});
    }, std::chrono::seconds(90));
    if (ended) {
        // On a busy machine the whole check may have run to its answer (exit status 0 or 1) before
        // its base was seen: not mid-check.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) <= 1 &&
                    HostNotes(tmp).find("WoxHost: check ") != std::string::npos)
            << "the host ended before its base served its links\n" << HostNotes(tmp);
        return root;
    }
    const std::vector<int> ports = PortsOf(root);
    if (!serving) {
        ::kill(host, SIGKILL);
        ::waitpid(host, nullptr, 0);
        ADD_FAILURE() << "the base did not serve its links\n" << HostNotes(tmp);
        return root;
    }
    const pid_t server = ProcessNamed("WoxJobServer", tmpEntry);
    if (server > 0) ::kill(server, SIGSTOP);
    std::this_thread::sleep_for(std::chrono::seconds(1));  // the launcher waits for its exit event
    if (server > 0 && sig != SIGKILL) ::kill(server, SIGCONT);  // the host ends it
    // On a busy machine the check may have got its job before the server was held, and ended.
    midCheck = HostNotes(tmp).find("WoxHost: check ") == std::string::npos;
    ::kill(host, sig);
    ended = WaitUntil([&] { return ::waitpid(host, &status, WNOHANG) == host; }, std::chrono::seconds(60));
    if (!ended) {
        ::kill(host, SIGKILL);
        ::waitpid(host, nullptr, 0);
    }
    EXPECT_TRUE(ended) << HostNotes(tmp);
    if (midCheck) {
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig)
            << "ended by the signal " << sig << "\n" << HostNotes(tmp);
    }
    EXPECT_TRUE(WaitUntil([&] { return ProcessesWith(tmpEntry) == 0; }, std::chrono::seconds(60)))
        << "the launcher and the job server end with the host";
    // A process that is ending shows no environment any more while its sockets may still be open.
    EXPECT_TRUE(WaitUntil([&] { return !AnyListening(ports); }, std::chrono::seconds(30)))
        << "no port of the run listens";
    return root;
}

// A host killed outright in the middle of a check: its launcher sees its parent go and ends the
// run, giving up its named objects; the job server goes with the host. The next run removes the
// root the killed one left. A run whose check was done before the kill is tried again.
TEST(HostProgramTest, AHostKilledOutrightLeavesNothingOnceTheNextRunHasRun) {
    bool midCheck = false;
    for (int attempt = 0; attempt < 3 && !midCheck; ++attempt) {
        const TmpFolder tmp;
        const std::filesystem::path deadRoot = EndHostMidCheck(tmp.path, SIGKILL, midCheck);
        if (!midCheck) continue;
        EXPECT_TRUE(std::filesystem::exists(deadRoot)) << "a killed host cannot remove its root";
        const Result next = RunHostIn(tmp.path, JobArgs(tmp.path) + "--job Board7 --revision 3");
        EXPECT_EQ(next.exitCode, 0);
        EXPECT_TRUE(RunRoots(tmp.path).empty()) << "the next run removed the killed run's root";
        EXPECT_FALSE(std::filesystem::exists(RegionOf(deadRoot))) << "no named object of the run is left";
    }
    EXPECT_TRUE(midCheck) << "the kill came mid-check in none of three runs";
}

// A host ended by SIGTERM, SIGHUP or SIGINT in the middle of a check through the virtual base
// ends its run itself: no process, port, root or named object of the run is left.
TEST(HostProgramTest, AHostEndedBySignalLeavesNothing) {
    for (const int sig : {SIGTERM, SIGHUP, SIGINT}) {
        bool midCheck = false;
        for (int attempt = 0; attempt < 3 && !midCheck; ++attempt) {
            const TmpFolder tmp;
            const std::filesystem::path root = EndHostMidCheck(tmp.path, sig, midCheck);
            EXPECT_FALSE(root.empty()) << "signal " << sig;
            EXPECT_TRUE(RunRoots(tmp.path).empty()) << "signal " << sig;
            EXPECT_FALSE(std::filesystem::exists(RegionOf(root))) << "signal " << sig;
        }
        EXPECT_TRUE(midCheck) << "signal " << sig << " came mid-check in none of three runs";
    }
}

// The base killed at a moment of a check through the virtual base, as one lane of one or
// of two: the run ends within a bound, leaving no process, port, root or named object of its own.
// WOX_BASE_KILL_TIMES ("0.1,0.2,...", seconds after the host's start) runs other kill times.
TEST(HostProgramTest, AKilledBaseEndsTheRunAndLeavesNothing) {
    constexpr auto kBound = std::chrono::seconds(40);
    std::vector<double> times = {1.0, 3.0};
    if (const char* list = std::getenv("WOX_BASE_KILL_TIMES")) {
        times.clear();
        std::istringstream in(list);
        for (std::string t; std::getline(in, t, ',');) times.push_back(std::atof(t.c_str()));
    }
    const std::vector<std::string> setups[] = {{"--kinds", "2"}, {"--lanes", "2", "--kinds", "1,2"}};
    for (const auto& setup : setups) {
        for (const double t : times) {
            const std::string label = "kinds " + setup.back() + ", base killed " + std::to_string(t) + " s in";
            const TmpFolder tmp;
            const std::string tmpEntry = "TMPDIR=" + tmp.path.string();
            const auto start = std::chrono::steady_clock::now();
            const pid_t host = SpawnHost(tmp.path, setup);
            ASSERT_GT(host, 0);
            std::filesystem::path root;
            std::vector<int> ports;
            const auto look = [&] {
                const auto roots = RunRoots(tmp.path);
                if (roots.size() == 1) root = roots[0];
                if (ports.size() < 3 && !root.empty()) ports = PortsOf(root);
            };
            while (std::chrono::steady_clock::now() < start + std::chrono::duration<double>(t)) {
                look();
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            const pid_t base = ProcessNamed("WoxBase", tmpEntry);
            if (base > 0) ::kill(base, SIGKILL);
            int status = 0;
            const bool ended = WaitUntil([&] {
                look();
                return ::waitpid(host, &status, WNOHANG) == host;
            }, kBound);
            const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            std::printf("%s: %s, the run ended after %.2f s (exit status %d)\n", label.c_str(),
                        base > 0 ? "killed" : "no base running then", took,
                        WIFEXITED(status) ? WEXITSTATUS(status) : -1);
            if (!ended) {
                ::kill(host, SIGKILL);
                ::waitpid(host, nullptr, 0);
            }
            EXPECT_TRUE(ended) << label << "\n" << HostNotes(tmp.path);
            EXPECT_TRUE(WaitUntil([&] { return ProcessesWith(tmpEntry) == 0; }, std::chrono::seconds(20))) << label;
            EXPECT_TRUE(WaitUntil([&] { return !AnyListening(ports); }, std::chrono::seconds(20))) << label;
            EXPECT_TRUE(RunRoots(tmp.path).empty()) << label;
            EXPECT_FALSE(root.empty()) << label;
            EXPECT_FALSE(std::filesystem::exists(RegionOf(root))) << label;
        }
    }
}

// Checks at once on the kept default root: each finds the root whole, whether the runs lay it
// out first or over the root laid out before, and no file of it is ever missing or half written
// for a run that reads it meanwhile.
TEST(HostProgramTest, ChecksAtOnceOnTheDefaultRootAllCheck) {
    constexpr int kRuns = 8;
    const TmpFolder tmp;
    const std::string cmd = HostCommand(tmp.path, JobArgs(tmp.path) + "2>&1");
    const std::filesystem::path root = tmp.path / ("woxhost-root-" + std::to_string(getuid()));
    std::map<std::filesystem::path, std::uintmax_t> sizes;  // every file of the root as laid out
    enum Phase { kLayingOut, kWatching, kDone };
    std::atomic<int> phase{kLayingOut};
    std::atomic<int> halfMade{0};
    std::thread watcher([&] {
        while (phase == kLayingOut) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        for (std::error_code ec; phase == kWatching;)
            for (const auto& [file, size] : sizes) halfMade += std::filesystem::file_size(file, ec) != size || ec;
    });
    for (int round = 0; round < 4; ++round) {
        std::vector<std::FILE*> runs;
        for (int i = 0; i < kRuns; ++i) runs.push_back(popen(cmd.c_str(), "r"));
        for (int i = 0; i < kRuns; ++i) {
            if (runs[i] == nullptr) {
                ADD_FAILURE() << "WoxHost not started";
                continue;
            }
            std::string out;
            char buf[512];
            while (std::fgets(buf, sizeof buf, runs[i]) != nullptr) out += buf;
            const int status = pclose(runs[i]);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round << ", run " << i << "\n"
                                                                      << out;
            EXPECT_NE(out.find("\nOK\n"), std::string::npos) << out;
        }
        if (round == 0) {
            for (const auto& e : std::filesystem::recursive_directory_iterator(root))
                if (e.path().filename().string().find(".ini") != std::string::npos || e.is_symlink())
                    sizes[e.path()] = std::filesystem::file_size(e.path());
            EXPECT_GE(sizes.size(), 8u);
            phase = kWatching;
        }
    }
    phase = kDone;
    watcher.join();
    EXPECT_EQ(halfMade, 0) << "a file of the root was missing or half written while the runs read it";
}

}  // namespace
