#pragma once
// The host's part in the test process: a root laid out as an installed PC with the checker
// library, its language and vision-message libraries, the multilingual library and the base
// programs; the library loaded as the host loads it, with host entries that collect every line.
#include "test_root.h"

#include <cstdint>
#include <string>
#include <vector>

namespace basejob {

// Lays out the installation in the root (module.ini naming the checker and the launcher), with
// the checker library of `release` ("0540", "0300_US").
void InstallChecker(const woxtest::TestRoot& root, const std::string& release = "0540");

struct CheckResult {
    int answer = -1;                 // the start call's answer
    std::vector<std::string> lines;  // "E ", "W " or "L " and the line
};

class CheckerHost {
public:
    // Loads the checker library of the root and initialises it; `jobImage` feeds the host's job
    // reader (lanes of kind 1).
    explicit CheckerHost(const std::vector<std::uint8_t>& jobImage);
    ~CheckerHost();
    CheckerHost(const CheckerHost&) = delete;
    CheckerHost& operator=(const CheckerHost&) = delete;
    bool Loaded() const { return module_ != nullptr; }
    // One check of the job on one lane of the kind (1 host reader, 2 virtual base).
    CheckResult Check(const std::string& job, int laneKind);

private:
    void* module_ = nullptr;
};

}  // namespace basejob
