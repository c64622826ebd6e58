#include "WoxHostBase.h"

#include "WoxHostFiles.h"
#include "WoxHostResident.h"
#include "WoxHostRuns.h"
#include "w32/sync.h"

#include <dirent.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace woxhost {
namespace {

// Free loopback ports, all different: each socket stays bound to its port until every port is
// taken, so that the kernel cannot hand one port out twice. 0 in a place that could not be had.
void FreePorts(int* ports, int count) {
    std::vector<int> fds;
    for (int i = 0; i < count; ++i) {
        ports[i] = 0;
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (fd < 0) continue;
        fds.push_back(fd);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
            ports[i] = ntohs(a.sin_port);
    }
    for (const int fd : fds) ::close(fd);
}

// The children of this process other than `except`, from the parent field of /proc/N/stat.
std::vector<pid_t> Children(pid_t except) {
    std::vector<pid_t> found;
    DIR* proc = ::opendir("/proc");
    if (proc == nullptr) return found;
    while (const dirent* e = ::readdir(proc)) {
        const pid_t pid = static_cast<pid_t>(std::atoi(e->d_name));
        if (pid <= 0 || pid == except) continue;
        std::ifstream in(std::string("/proc/") + e->d_name + "/stat");
        std::string stat;
        std::getline(in, stat);
        const std::size_t close = stat.rfind(')');
        char state = 0;
        int parent = 0;
        if (close != std::string::npos && std::sscanf(stat.c_str() + close + 1, " %c %d", &state, &parent) == 2 &&
            parent == ::getpid() && state != 'Z')
            found.push_back(pid);
    }
    ::closedir(proc);
    return found;
}

// Asks the base processes to end, then forces those still there after two seconds. They are
// reaped by the process layer that started them.
void EndChildren(pid_t except) {
    for (int sig : {SIGTERM, SIGKILL}) {
        std::vector<pid_t> left = Children(except);
        for (int i = 0; i < 200 && !left.empty(); ++i) {
            if (i == 0)
                for (pid_t pid : left) ::kill(pid, sig);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            left = Children(except);
        }
        if (left.empty()) return;
    }
}

}  // namespace

bool BaseServers::Start(const fs::path& bin, const fs::path& root, const std::string& job, const std::string& jobFile,
                        bool resident) {
    const fs::path install = root / "C" / "QeltTamlo";
    const fs::path dataChk = install / "Client" / "DataChk";
    const fs::path ini = install / "Client" / "Ini";
    const fs::path jobs = root / "HostJobs";
    int ports[3];
    FreePorts(ports, 3);
    if (ports[0] == 0 || ports[1] == 0 || ports[2] == 0) {
        std::fprintf(stderr, "WoxHost: no free loopback ports for the virtual base\n");
        return false;
    }
    // The job is served under the lane's job name, whatever the file is called; a name that is no
    // plain file name cannot be served.
    if (job.empty() || job == "." || job == ".." || job.find('/') != std::string::npos) {
        std::fprintf(stderr, "WoxHost: the job name %s cannot be served\n", job.c_str());
        return false;
    }
    std::error_code ec;
    for (const char* program : {"WoxBase", "WoxBaseEx", "WoxJobServer"}) {
        if (!fs::exists(bin / program, ec)) {
            std::fprintf(stderr, "WoxHost: %s is missing; build it for lanes of kind 2\n", (bin / program).c_str());
            return false;
        }
    }
    fs::remove_all(jobs, ec);
    fs::create_directories(jobs, ec);
    bool ok = PlaceLink(bin / "WoxBase", dataChk / "WoxBase") && PlaceLink(bin / "WoxBaseEx", dataChk / "WoxBaseEx");
    ok = ok && PlaceFile(ini / "Zibcfclt.ini", "[ZIBCFCLT]\nUserHostName=127.0.0.1\nUserPortNumber=" +
                                                   std::to_string(ports[2]) + "\n");
    ok = ok && PlaceFile(ini / "WoxBase.ini", "[WOXBASE]\nPortNumber0=" + std::to_string(ports[0]) +
                                                  "\nPortNumber1=" + std::to_string(ports[1]) + "\n");
    ok = ok && (jobFile.empty() || PlaceLink(fs::absolute(jobFile), jobs / job));
    if (!ok) {
        std::fprintf(stderr, "WoxHost: cannot install the virtual base below %s\n", root.c_str());
        return false;
    }

    const fs::path ready = root / "HostJobs.ready";
    fs::remove(ready, ec);
    std::vector<std::string> args = {(bin / "WoxJobServer").string(), "--port", std::to_string(ports[2]),
                                     "--jobs", jobs.string(), "--ready", ready.string()};
    if (resident) {
        const fs::path mark = root / kResidentServerMark;
        if (!StartDetached(args, root, mark)) return false;
        for (int i = 0; i < 3000 && MarkedProcess(mark) != 0; ++i) {
            if (fs::exists(ready, ec)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::fprintf(stderr, "WoxHost: the job server did not start on port %d\n", ports[2]);
        return false;
    }
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t parent = ::getpid();
    std::lock_guard<std::mutex> guard(lock_);
    root_ = root;
    server_ = ::fork();
    if (server_ == 0) {
        // The server goes with this program, however it ends.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(127);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    if (server_ < 0) {
        std::fprintf(stderr, "WoxHost: cannot start %s\n", argv[0]);
        return false;
    }
    ready_ = ready;
    port_ = ports[2];
    return true;
}

bool BaseServers::WaitReady() {
    std::lock_guard<std::mutex> guard(lock_);
    if (ready_.empty()) return true;
    std::error_code ec;
    // Up to 30 s: a server built with the sanitizers starts slowly on a loaded machine.
    for (int i = 0; i < 3000 && server_ > 0; ++i) {
        if (fs::exists(ready_, ec)) {
            ready_.clear();
            return true;
        }
        if (::waitpid(server_, nullptr, WNOHANG) == server_) {
            server_ = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::fprintf(stderr, "WoxHost: the job server did not start on port %d\n", port_);
    return false;
}

void BaseServers::Stop() {
    std::lock_guard<std::mutex> guard(lock_);
    EndChildren(server_);
    if (server_ > 0) {
        ::kill(server_, SIGTERM);
        ::waitpid(server_, nullptr, 0);
    }
    server_ = -1;
}

void BaseServers::WatchSignals() {
    // A signal ignored already (as SIGINT in a background job) stays ignored.
    sigset_t set;
    sigemptyset(&set);
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction now {};
        if (::sigaction(sig, nullptr, &now) == 0 && now.sa_handler != SIG_IGN) sigaddset(&set, sig);
    }
    sigaddset(&set, kEndWatch);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    watcher_ = std::thread([this, set] {
        int sig = 0;
        if (sigwait(&set, &sig) != 0 || sig == kEndWatch) return;
        Stop();
        {
            std::lock_guard<std::mutex> guard(lock_);
            std::error_code ec;
            if (!root_.empty()) {
                w32::release_named_objects(root_.string());  // the end by the signal runs no exit handlers
                fs::remove_all(root_, ec);
            }
        }
        sigset_t one;
        sigemptyset(&one);
        sigaddset(&one, sig);
        pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
        ::raise(sig);
        ::_exit(128 + sig);
    });
}

BaseServers::~BaseServers() {
    Stop();
    // A signal that came first ends the program in the watcher.
    if (watcher_.joinable()) {
        pthread_kill(watcher_.native_handle(), kEndWatch);
        watcher_.join();
    }
}

}  // namespace woxhost
