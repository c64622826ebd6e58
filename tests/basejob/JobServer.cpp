/*
 * Runs the job server as a child process and reads what it received back from its log. The
 * constructor returns once the server has made its ready file or the wait has run out, so a base
 * can be started right after it. Frames reads the log afresh at each call and can be repeated
 * while the server runs.
 */
#include "JobServer.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

extern char** environ;

namespace basejob {

JobServer::JobServer(const woxtest::TestRoot& root, const std::string& jobs, const std::vector<std::string>& switches) {
    log_ = root.path() + "/server.log";
    const std::string ready = root.path() + "/server.ready";
    std::vector<std::string> args = {woxtest::TestRoot::bin_dir() + "/WoxJobServer", "--port",
                                     std::to_string(root.user_port()), "--log", log_, "--ready", ready, "--jobs", jobs};
    args.insert(args.end(), switches.begin(), switches.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so args must not change between here and the
    // spawn.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) pid_ = -1;
    // Waits at most 500 times 10 ms, about 5 s. Running() reports only that the spawn succeeded,
    // even when this wait ran out.
    for (int i = 0; i < 500 && pid_ > 0 && !std::ifstream(ready); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

JobServer::~JobServer() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
}

std::vector<std::string> JobServer::Frames(const std::string& role) const {
    std::vector<std::string> frames;
    std::ifstream in(log_);
    const std::string prefix = "frame " + role + " ";
    // The data starts 32 characters after the prefix: for "job" the prefix has 10, so at offset
    // 42. Shorter lines are passed over.
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0 && line.size() >= prefix.size() + 32) frames.push_back(line.substr(prefix.size() + 32));
    return frames;
}

std::string SampleJobText() {
    std::ifstream in(WOX_SAMPLE_JOB, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace basejob
