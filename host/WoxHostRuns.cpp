#include "WoxHostRuns.h"

#include "w32/sync.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace woxhost {
namespace {

constexpr const char* kMark = "WoxHost.run";  // "<pid> <start time>" of the run's process

std::string Prefix() { return "woxhost-base-" + std::to_string(::getuid()) + "-"; }

// The start time of a process (clock ticks after boot, field 22 of /proc/PID/stat); empty when the
// process does not exist.
std::string StartTime(long pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    std::getline(in, stat);
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) return "";
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    for (int n = 3; n <= 22 && fields >> field; ++n)
        if (n == 22) return field;
    return "";
}

// Whether the process named in the root's mark has ended; false when the root has no mark.
bool RunEnded(const fs::path& root) {
    std::ifstream in(root / kMark);
    long pid = 0;
    std::string start;
    if (!(in >> pid >> start) || pid <= 0) return false;
    return StartTime(pid) != start;
}

}  // namespace

void MarkProcess(const fs::path& file, long pid) { std::ofstream(file) << pid << ' ' << StartTime(pid) << '\n'; }

long MarkedProcess(const fs::path& file) {
    std::ifstream in(file);
    long pid = 0;
    std::string start;
    return in >> pid >> start && pid > 0 && StartTime(pid) == start ? pid : 0;
}

bool MakeRunRoot(const fs::path& temp, fs::path& root) {
    std::string name = (temp / (Prefix() + "XXXXXX")).string();
    if (::mkdtemp(name.data()) == nullptr) return false;
    root = name;
    MarkProcess(root / kMark, ::getpid());
    return true;
}

void RemoveRootsOfEndedRuns(const fs::path& temp) {
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(temp, ec)) {
        const std::string name = e.path().filename().string();
        struct stat st;
        if (name.rfind(Prefix(), 0) != 0 || ::lstat(e.path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) ||
            st.st_uid != ::getuid())
            continue;
        if (!RunEnded(e.path())) continue;
        w32::remove_abandoned_named_objects(e.path().string());
        fs::remove_all(e.path(), ec);
    }
    // The named objects of roots removed without them, as by a run ended by a signal.
    w32::remove_named_objects_of_gone_roots();
}

}  // namespace woxhost
