#pragma once
// Child processes for tests that need a second process: a test binary started as
//   <binary> --wox-child NAME [args...]
// runs the child registered under NAME instead of the tests and exits with its answer.
#include <functional>
#include <string>
#include <vector>

namespace woxtest {

using ChildMain = std::function<int(const std::vector<std::string>& args)>;

// Registers a child entry; use from a namespace-scope initialiser:
//   static const bool reg = woxtest::register_child("holder", [](auto& a) { ... });
bool register_child(const std::string& name, ChildMain fn);

// Path of the running test binary, for starting it again as a child.
std::string self_path();

// Runs the test binary again as the child `name` with `args` and waits for it: its exit code, or
// -1 when it could not be started or did not exit.
int run_child(const std::string& name, const std::vector<std::string>& args);

}  // namespace woxtest
