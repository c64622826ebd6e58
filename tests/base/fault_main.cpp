// A base program with one start step that fails: WOXTEST_FAIL_STEP names it (socket, file,
// initap, pool; anything else fails nothing), WOXTEST_BASE_PROGRAM=resident runs the resident
// base's main, anything else the launcher's.
#include "base/Main/BaseMain.h"
#include "base/Main/LauncherMain.h"

#include <cstdlib>
#include <string>

namespace {

int Fails() { return 0; }

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

}  // namespace

int main() {
    BaseSteps steps = DefaultBaseSteps();
    const std::string step = Env("WOXTEST_FAIL_STEP");
    if (step == "socket") steps.socketStart = Fails;
    if (step == "file") steps.fileStart = Fails;
    if (step == "initap") steps.initAp = Fails;
    if (step == "pool") steps.createPool = Fails;
    if (Env("WOXTEST_BASE_PROGRAM") == "resident") BaseMain(steps);
    LauncherMain(steps);
}
