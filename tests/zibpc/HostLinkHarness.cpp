/*
 * Runs the job server as a separate process and plays host-link scripts in a child process. The
 * Server constructor returns once the ready file exists, the server has ended or the polls run
 * out; the destructor stops and reaps it. Log reads the file afresh on each call, so it shows what
 * has been written so far, and Frames filters that. RunChild blocks until the child has closed its
 * output and ended.
 */
#include "HostLinkHarness.h"

#include "child.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

extern char** environ;

namespace hostlink {

Server::Server(const woxtest::TestRoot& root, const std::vector<std::string>& switches) {
    log_ = root.path() + "/server.log";
    const std::string ready = root.path() + "/server.ready";
    std::vector<std::string> args = {woxtest::TestRoot::bin_dir() + "/WoxJobServer", "--port",
                                     std::to_string(root.user_port()), "--log", log_, "--ready", ready,
                                     "--jobs", root.path()};
    args.insert(args.end(), switches.begin(), switches.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so args must not change until the spawn is done.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // A server started before in the same root left its ready file: only this server's counts.
    std::remove(ready.c_str());
    if (posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) pid_ = -1;
    // 500 polls of 10 ms give the server about 5 s. After that pid_ is kept, so the destructor
    // still stops it.
    for (int i = 0; i < 500 && pid_ > 0; ++i) {
        if (std::ifstream(ready)) break;
        // This call also reaps the process, so pid_ is cleared to keep the destructor from
        // signalling a number that may be reused.
        if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {  // the server ended before it was ready
            pid_ = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

Server::~Server() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
}

std::vector<std::string> Server::Log() const {
    std::vector<std::string> lines;
    std::ifstream in(log_);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> Server::Frames(const std::string& role) const {
    std::vector<std::string> frames;
    // The closing space keeps a role from matching a longer one that starts the same way.
    const std::string prefix = "frame " + role + " ";
    for (const std::string& l : Log())
        if (l.rfind(prefix, 0) == 0) frames.push_back(l.substr(prefix.size()));
    return frames;
}

ChildResult RunChild(const std::string& script, const std::vector<std::string>& args) {
    std::string cmd = "'" + woxtest::self_path() + "' --wox-child hostlink " + script;
    for (const std::string& a : args) cmd += " '" + a + "'";
    ChildResult r;
    std::FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (std::fgets(buf, sizeof buf, p)) {
        std::string line = buf;
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        r.lines.push_back(line);
    }
    const int st = ::pclose(p);
    // A child ended by a signal has no exit code and gives -1.
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

std::string Join(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
}

}  // namespace hostlink
