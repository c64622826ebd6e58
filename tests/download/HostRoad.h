#pragma once
// Checks a text job with the host program WoxHost, as the host application would: the program's
// output and exit code, and the lines of the module block.
#include "TextEdits.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

namespace hostroad {

struct Result {
    int exitCode;
    std::string out;
};

// Runs the command line (its error output dropped): its output and exit code.
inline Result Run(const std::string& cmd) {
    Result r{-1, ""};
    if (std::FILE* p = popen((cmd + " 2>/dev/null").c_str(), "r")) {
        char buf[512];
        while (std::fgets(buf, sizeof buf, p) != nullptr) r.out += buf;
        const int status = pclose(p);
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return r;
}

// Checks the job text with WoxHost and the arguments, in a temporary folder of its own.
inline Result Check(const std::string& jobText, const std::string& args) {
    static int n = 0;
    const std::filesystem::path tmp = std::filesystem::temp_directory_path() /
                                      ("wox-hostroad-" + std::to_string(getpid()) + "-" + std::to_string(++n));
    std::filesystem::create_directories(tmp);
    std::ofstream(tmp / "job.txt") << jobText;
    const Result r = Run("env -u WOX_ROOT -u WINDIR TMPDIR=" + tmp.string() + " " + std::getenv("WOX_BIN_DIR") +
                         "/WoxHost --job-file " + (tmp / "job.txt").string() + " " + args);
    std::filesystem::remove_all(tmp);
    return r;
}

// The lines of the module block: what follows "Module Number : 1" and its dashes.
inline std::string ModuleLines(const std::string& out) {
    const std::string mark = "Module Number : 1\n" + std::string(36, '-') + "\n";
    const std::size_t at = out.find(mark);
    return at == std::string::npos ? "" : out.substr(at + mark.size());
}

// The messages of the module block whose code line names one of the codes (e.g. "7102").
inline std::string Messages(const std::string& out, std::initializer_list<const char*> codes) {
    const std::string lines = hostroad::ModuleLines(out);
    std::string kept;
    bool keep = false;
    std::size_t at = 0;
    while (at < lines.size()) {
        const std::size_t end = lines.find('\n', at);
        const std::string line = lines.substr(at, end == std::string::npos ? std::string::npos : end - at + 1);
        at = end == std::string::npos ? lines.size() : end + 1;
        if (line.rfind("Error : 8", 0) == 0 || line.rfind("Warning : 8", 0) == 0) {
            keep = false;
            for (const char* code : codes)
                if (line.find(code) != std::string::npos) keep = true;
        }
        if (keep) kept += line;
    }
    return kept;
}

using textedit::Replaced;

}  // namespace hostroad
