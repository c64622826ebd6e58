#pragma once
// Checks a text job with the host program WoxHost, as the host application would: the program's
// output and exit code, and the lines of the module block.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace hostroad {

struct Result {
    int exitCode;
    std::string out;
};

// Checks the job text with WoxHost and the arguments, in a temporary folder of its own.
inline Result Check(const std::string& jobText, const std::string& args) {
    static int n = 0;
    const std::filesystem::path tmp = std::filesystem::temp_directory_path() /
                                      ("wox-hostroad-" + std::to_string(getpid()) + "-" + std::to_string(++n));
    std::filesystem::create_directories(tmp);
    std::ofstream(tmp / "job.txt") << jobText;
    const std::string cmd = "env -u WOX_ROOT -u WINDIR TMPDIR=" + tmp.string() + " " + std::getenv("WOX_BIN_DIR") +
                            "/WoxHost --job-file " + (tmp / "job.txt").string() + " " + args + " 2>/dev/null";
    Result r{-1, ""};
    if (std::FILE* p = popen(cmd.c_str(), "r")) {
        char buf[512];
        while (std::fgets(buf, sizeof buf, p) != nullptr) r.out += buf;
        const int status = pclose(p);
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::filesystem::remove_all(tmp);
    return r;
}

// The lines of the module block: what follows "Module Number : 1" and its dashes.
inline std::string ModuleLines(const std::string& out) {
    const std::string mark = "Module Number : 1\n" + std::string(36, '-') + "\n";
    const std::size_t at = out.find(mark);
    return at == std::string::npos ? "" : out.substr(at + mark.size());
}

}  // namespace hostroad
