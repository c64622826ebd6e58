/*
 * Gives the test programs their entry point, which runs either the tests or one registered child.
 * The parent side starts the same binary again with the child's name in front of its arguments,
 * and main looks that name up before GoogleTest sees the command line. The child's return value
 * travels back as the exit code.
 */
#include "child.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>

namespace woxtest {

// A function-local table is built on first use, so registrations from other files' static
// initialisers find it ready.
static std::map<std::string, ChildMain>& children() {
    static std::map<std::string, ChildMain> table;
    return table;
}

bool register_child(const std::string& name, ChildMain fn) {
    children()[name] = std::move(fn);
    return true;
}

std::string self_path() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    return std::string(buf, static_cast<size_t>(n));
}

int run_child(const std::string& name, const std::vector<std::string>& args) {
    std::vector<std::string> words = {self_path(), "--wox-child", name};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers lead into words, which must not change until the spawn.
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, words[0].c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace woxtest

int main(int argc, char** argv) {
    if (argc >= 3 && std::string(argv[1]) == "--wox-child") {
        auto it = woxtest::children().find(argv[2]);
        if (it == woxtest::children().end()) {
            std::fprintf(stderr, "unknown child '%s'\n", argv[2]);
            return 125;
        }
        std::vector<std::string> args(argv + 3, argv + argc);
        return it->second(args);
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
