#pragma once
// Loads the module data of a text job as a check run does: the engine runs one lane through the
// host's job reader, and the download of the module under test reads the line configuration and
// the MACHINECONFIG block, through the host reader or through the job image served by a fake
// virtual base. Records the findings that reach ReportError and the lines the host receives.
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace moduledata {

struct Finding {
    std::uint32_t code;
    std::vector<std::string> texts;
    bool operator==(const Finding&) const = default;
};

struct LoadResult {
    int answer = -99;                 // CreateModuleData's answer
    std::vector<Finding> findings;    // of CreateModuleData alone
    std::vector<std::uint32_t> subs;  // the SubErrCode of each finding
    std::vector<std::string> lines;   // "E ", "W " or "L " and the host's line
};

enum class Mode { HostReader, JobImage };

// The text of a fixture of tests/moduledata/fixtures.
std::string Fixture(const std::string& stem);

// Runs a check of `jobText` whose module `module` (of `modules`) loads its module data; the
// core of job area 0 keeps the record for the getters afterwards.
LoadResult Load(const std::string& jobText, Mode mode, int module = 1, int modules = 1);

// A unit's loader run in place of the module data: the job and the local data of its MACHINECONFIG
// block are open; answers the loader's answer.
using UnitLoad = std::function<int(std::uint32_t job, std::uint32_t machineConfig, ERROR_INFO* status)>;
// Load with the unit's loader: the findings and lines of that loader alone (run on module
// `module` of `modules`).
LoadResult LoadWith(const std::string& jobText, Mode mode, const UnitLoad& load, int module = 1, int modules = 1);

// The core that Load fills.
CUnitCoreModuleData& Core();

// The number of findings recorded so far: a unit loader that runs a download before the service
// under test tells the download's findings from the service's by it.
std::size_t FindingCount();

// What a check test compares: the loader's answer, the findings it looks at and the host's lines,
// each ended by a newline.
struct CheckResult {
    int answer = -99;
    std::vector<Finding> findings;
    std::string lines;
};

// A host's information line at `indent`, as CheckResult::lines holds it.
inline std::string Line(int indent, const std::string& text) { return "L " + std::string(indent, ' ') + text + "\n"; }

}  // namespace moduledata

namespace moduledata {
// Readable findings in test failures.
inline void PrintTo(const Finding& f, std::ostream* os) {
    *os << std::hex << "0x" << f.code << std::dec << " {";
    for (const std::string& t : f.texts) *os << '"' << t << "\" ";
    *os << '}';
}
}  // namespace moduledata
