// WoxHost: the host application's part, on this machine. Loads a checker build as the host
// would, hands it the look-up function and the host entries, starts one check and prints every
// message line. Lines that the library hands over are code page 932; they are shown as UTF-8.
// The host's job reader answers from the job file given (a job image or its text form). Lanes
// read through the virtual base on a default root get the base and a stand-in job server of
// their own for the run.
#include "JobReader.h"
#include "JobReaderEntries.h"
#include "ServedImage.h"
#include "WoxChk.h"
#include "WoxHostBase.h"
#include "WoxHostFiles.h"
#include "WoxHostLines.h"
#include "WoxHostOptions.h"
#include "WoxHostResident.h"
#include "WoxHostRoot.h"
#include "WoxHostRuns.h"
#include "w32/module.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

woxhost::Options g_options;
int g_cancelCalls = 0;

// --- Host entries ----------------------------------------------------------------------------

// A line feed that ends a message line is the line's own end (catalogue texts close so), not a
// byte of the job's: it is printed as a line feed, every other control byte shown escaped.
void PrintLine(const char* line) {
    std::string text = line != nullptr ? line : "";
    const bool ownEnd = !text.empty() && text.back() == '\n';
    if (ownEnd) text.pop_back();
    std::printf("%s\n%s", woxhost::ShownLine(text.c_str()).c_str(), ownEnd ? "\n" : "");
}

// The error and warning messages received: each begins with its code line.
int g_errors = 0;
int g_warnings = 0;
void Count(int& counter, const char* line) {
    if (line != nullptr && (std::strncmp(line, "Error : ", 8) == 0 || std::strncmp(line, "Warning : ", 10) == 0))
        ++counter;
}

// The host entries, named as the library looks them up. The job-reader entries answer from the
// job file's reader (no job data without a job file).
namespace entry {

using ::JeZibMClose, ::JeZibMColumn, ::JeZibMColumnRecords, ::JeZibMColumnValue, ::JeZibMColumnValues, ::JeZibMFirst,
    ::JeZibMGetRecord, ::JeZibMGetValue, ::JeZibMGoTo, ::JeZibMLast, ::JeZibMNext, ::JeZibMOpen, ::JeZibReadSimpleItem;

void JeZibMsgError(std::int32_t, const char* line) {
    Count(g_errors, line);
    PrintLine(line);
}
void JeZibMsgWarning(std::int32_t, const char* line) {
    Count(g_warnings, line);
    PrintLine(line);
}
void JeZibMsgInformation(std::int32_t, const char* line) { PrintLine(line); }
void JeZibMsgLogInformation(std::int32_t, const char* line) { PrintLine(line); }
void JeZibNotifyTermination() {}
std::int32_t JeZibIsCancel() {
    return g_options.cancelAfter > 0 && ++g_cancelCalls >= g_options.cancelAfter ? 1 : 0;
}

}  // namespace entry

// The look-up function: every entry of the library's list, each of the list's type.
void* GetApi(const char* name) {
    if (name == nullptr || (!g_options.cancelEntry && std::strcmp(name, "JeZibIsCancel") == 0)) return nullptr;
#define WOXHOST_ENTRY(entryName, type, required) \
    if (std::strcmp(name, #entryName) == 0) return reinterpret_cast<void*>(static_cast<type>(&entry::entryName));
    WOXCHK_HOST_ENTRIES(WOXHOST_ENTRY)
#undef WOXHOST_ENTRY
    return nullptr;
}

// --- The default root --------------------------------------------------------------------------

// This program's folder, which holds the libraries and programs it installs.
std::filesystem::path BinFolder() {
    char self[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    return n > 0 ? std::filesystem::path(self).parent_path() : std::filesystem::path();
}

// The folder of the libraries: this program's own in the build, "../lib" beside "bin" in an
// installation.
std::filesystem::path LibraryFolder() {
    const std::filesystem::path bin = BinFolder();
    std::error_code ec;
    if (bin.empty() || std::filesystem::exists(bin / "Zibmlapi.so", ec)) return bin;
    return bin.parent_path() / "lib";
}

// Lays out an installation: the Windows folder with qeltnc.ini, the install folder with
// module.ini (naming the launcher when `withBase`), the control file and the vision-type table,
// and the libraries of this program's folder as symbolic links. Other runs may read the kept root
// meanwhile: each file is replaced whole, and only when it is not right already.
bool LayOutDefaultRoot(const std::filesystem::path& root, bool withBase) {
    const std::filesystem::path bin = LibraryFolder();
    if (bin.empty()) return false;
    const std::filesystem::path install = root / "C" / "QeltTamlo";
    const std::string chk = "WoxChk" + g_options.release;
    bool ok = woxhost::PlaceFile(root / "C" / "Windows" / "qeltnc.ini", "[SETUP]\nInstall=C:\\QeltTamlo\n");
    ok = ok && woxhost::PlaceFile(install / "module.ini", "[Data Check]\nWOX=Client\\DataChk\\" + chk +
                                                             ".dll\n" + (withBase ? woxhost::kLauncherLine : "") +
                                                             "\n[System]\nMLingualAPI=Common\\Bin\\Zibmlapi.dll\n");
    ok = ok && woxhost::PlaceFile(install / "Client" / "Ini" / "WoxDataCheck.ini", "[TraceMode]\n");
    ok = ok && woxhost::PlaceLink(bin / "Vision.ini", install / "Client" / "Ini" / "Vision.ini");
    ok = ok && woxhost::PlaceFile(install / "Client" / "Data" / "DataChkLog" / ".keep", "");
    const std::filesystem::path dataChk = install / "Client" / "DataChk";
    ok = ok && woxhost::PlaceLink(bin / (chk + ".so"), dataChk / (chk + ".so"));
    // Every build of the vision-data message library and its language library: each checker
    // build loads its own.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(bin, ec))
        if (e.path().filename().string().rfind("OcuChk", 0) == 0)
            ok = ok && woxhost::PlaceLink(e.path(), dataChk / e.path().filename());
    ok = ok && woxhost::PlaceLink(bin / (chk + "US.dll"), dataChk / (chk + "US.dll"));
    ok = ok && woxhost::PlaceLink(bin / "Zibmlapi.so", install / "Common" / "Bin" / "Zibmlapi.so");
    return ok;
}

// The root of a run through the virtual base: fresh, since its ports and named objects are the
// run's own; removed at the end.
struct FreshRoot {
    std::filesystem::path path;
    ~FreshRoot() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

std::filesystem::path TempFolder() {
    const char* tmp = std::getenv("TMPDIR");
    return tmp != nullptr ? tmp : "/tmp";
}

// The kept default root when a resident base runs for it.
bool ResidentDefaultRoot(std::filesystem::path& root) {
    root = TempFolder() / ("woxhost-root-" + std::to_string(geteuid()));
    if (!woxhost::IsPrivateFolder(root)) return false;
    setenv("WOX_ROOT", root.c_str(), 1);
    const bool runs = woxhost::ResidentBaseRuns(root);
    unsetenv("WOX_ROOT");
    return runs;
}

// Serves the job file from the resident base's root under the lanes' job name.
bool ServeFromResidentRoot(const std::filesystem::path& root) {
    const std::filesystem::path served = root / "HostJobs" / g_options.job;
    if (g_options.jobFile.empty()) {
        std::error_code ec;
        std::filesystem::remove(served, ec);
        return true;
    }
    if (woxhost::PlaceLink(std::filesystem::absolute(g_options.jobFile), served)) return true;
    std::fprintf(stderr, "WoxHost: cannot serve %s from %s\n", g_options.jobFile.c_str(), root.c_str());
    return false;
}

// The kept default root of a resident base: laid out with the base; the job file served from it,
// or, to start the base, the base's job server started, which outlives this run.
bool PrepareResidentRoot(const std::filesystem::path& temp, woxhost::BaseServers& servers,
                         std::filesystem::path& root) {
    bool isFresh = false;
    if (!woxhost::DefaultRoot(temp, root, isFresh) || isFresh) return false;
    setenv("WOX_ROOT", root.c_str(), 1);
    if (!LayOutDefaultRoot(root, true)) return false;
    std::fprintf(stderr, "WoxHost: default root %s with its resident base\n", root.c_str());
    if (g_options.endBase) return true;
    if (!g_options.startBase) return ServeFromResidentRoot(root);
    return woxhost::ResidentBaseRuns(root) || servers.Start(BinFolder(), root, g_options.job, "", true);
}

// With no root given, lays out the default root; for lanes of kind 2 a fresh one with the base
// programs, whose servers `servers` starts, unless a resident base runs for the kept default root
// (or the base is to be started or ended there).
bool PrepareRoot(FreshRoot& fresh, woxhost::BaseServers& servers) {
    if (g_options.root.empty()) {
        const std::filesystem::path temp = TempFolder();
        std::filesystem::path root;
        const bool withBase = g_options.UsesBase();
        woxhost::RemoveRootsOfEndedRuns(temp);
        if (g_options.startBase || g_options.endBase || (withBase && ResidentDefaultRoot(root))) {
            if (!PrepareResidentRoot(temp, servers, root)) return false;
        } else {
            if (withBase) {
                if (!woxhost::MakeRunRoot(temp, root)) return false;
                fresh.path = root;
            } else {
                bool isFresh = false;
                if (!woxhost::DefaultRoot(temp, root, isFresh)) return false;
                if (isFresh) fresh.path = root;
            }
            if (!LayOutDefaultRoot(root, withBase)) return false;
            std::fprintf(stderr, "WoxHost: default root %s\n", root.c_str());
            if (withBase && !servers.Start(BinFolder(), root, g_options.job, g_options.jobFile)) return false;
        }
        g_options.root = root.string();
    }
    setenv("WOX_ROOT", g_options.root.c_str(), 1);
    if (std::getenv("WINDIR") == nullptr) setenv("WINDIR", "C:\\Windows", 1);
    return true;
}

// Loads the job file into the host's job reader. False with one line on standard error naming
// the file and the cause.
bool LoadJobFile(const std::string& path, std::size_t& imageSize) {
    std::string cause;
    if (jobreader::LoadFile(path, imageSize, cause)) return true;
    std::fprintf(stderr, "WoxHost: %s: %s\n", path.c_str(), cause.c_str());
    return false;
}

// The machine model names of the job's MODEL_LIST blocks (top and bottom side).
std::set<std::string> JobModels() {
    std::set<std::string> models;
    for (const std::int32_t kind : {15, 16}) {
        const std::int32_t cursor = jobreader::JeZibMOpen(kind, "MODEL_LIST", "MODEL_LIST.MODEL_LIST", 0, "");
        if (cursor == 0) continue;
        for (std::int32_t more = jobreader::JeZibMFirst(cursor); more == 1; more = jobreader::JeZibMNext(cursor))
            if (const char* model = jobreader::JeZibMGetValue(cursor, "MODEL")) models.insert(model);
        jobreader::JeZibMClose(cursor);
    }
    return models;
}

// "1 error", "3 warnings".
std::string Counted(int n, const char* what) { return std::to_string(n) + " " + what + (n == 1 ? "" : "s"); }

// The closing line: the answer and the messages received, and the job's models when the model
// given is not one of them.
void PrintClosingLine(bool passed, bool jobLoaded) {
    std::string line = passed ? "check passed" : "check failed";
    if (!passed || g_errors + g_warnings > 0)
        line += ": " + Counted(g_errors, "error") + ", " + Counted(g_warnings, "warning");
    const std::set<std::string> models = jobLoaded ? JobModels() : std::set<std::string>{};
    if (jobLoaded && models.count(g_options.model) == 0) {
        line += "; the job holds no machine model \"" + g_options.model + "\" (";
        if (models.empty()) line += "it has no model list";
        std::string sep = "its models: ";
        for (const std::string& m : models) {
            line += sep + woxhost::ShownLine(m.c_str());
            sep = ", ";
        }
        line += ")";
    }
    std::fprintf(stderr, "WoxHost: %s\n", line.c_str());
}

// --- The check -------------------------------------------------------------------------------

DtchkLaneEntry LaneEntry(int lane) {
    DtchkLaneEntry e = {};
    std::snprintf(e.jobName, sizeof e.jobName, "%s", g_options.job.c_str());
    std::snprintf(e.revision, sizeof e.revision, "%s", g_options.revision.c_str());
    e.side = static_cast<std::uint16_t>(g_options.bottom[lane]);
    // The engine opens the job in the group named by name 3 when the second-name flag is set and
    // passes name 4 as the lane's machine model name.
    e.secondNameFlag = g_options.group.empty() ? 0 : 1;
    std::snprintf(e.name3, sizeof e.name3, "%s", g_options.group.c_str());
    std::snprintf(e.name4, sizeof e.name4, "%s", g_options.model.c_str());
    e.laneKind = lane < g_options.lanes ? g_options.kinds[lane] : 0;
    return e;
}

template <class Fn>
Fn Export(HMODULE module, const char* name) {
    auto fn = reinterpret_cast<Fn>(GetProcAddress(module, name));
    if (fn == nullptr) std::fprintf(stderr, "WoxHost: the checker library has no export %s\n", name);
    return fn;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    switch (woxhost::ParseOptions(argc, argv, g_options, error)) {
        case woxhost::Parsed::kHelp: std::fputs(woxhost::kUsage, stdout); return 0;
        case woxhost::Parsed::kError: std::fprintf(stderr, "WoxHost: %s; see --help\n", error.c_str()); return 2;
        case woxhost::Parsed::kRun: break;
    }
    std::size_t imageSize = 0;
    const bool jobLoaded = !g_options.jobFile.empty();
    if (jobLoaded && !LoadJobFile(g_options.jobFile, imageSize)) return 2;
    if (g_options.UsesBase() && imageSize > kMaxServedImage)
        std::fprintf(stderr,
                     "WoxHost: %s: the job image of %zu bytes exceeds the host link's frame limit (at most %zu "
                     "bytes of image in a frame of %u bytes): the job server refuses it and lanes of kind 2 "
                     "cannot read it\n",
                     g_options.jobFile.c_str(), imageSize, kMaxServedImage, static_cast<unsigned>(kZibpcMaxData));
    // Declared in this order, the servers end before their root is removed.
    FreshRoot fresh;
    woxhost::BaseServers servers;
    if (g_options.UsesBase()) servers.WatchSignals();
    if (!PrepareRoot(fresh, servers)) {
        std::fprintf(stderr, "WoxHost: cannot lay out a default root\n");
        return 2;
    }
    if (g_options.startBase || g_options.endBase) {
        const std::filesystem::path root = g_options.root;
        if (g_options.endBase) return woxhost::EndResidentBase(root) ? 0 : 2;
        if (woxhost::ResidentBaseRuns(root)) {
            std::fprintf(stderr, "WoxHost: a resident base runs for %s already\n", root.c_str());
            return 0;
        }
        if (!woxhost::StartResidentBase(root)) return 2;
        std::fprintf(stderr, "WoxHost: resident base started for %s\n", root.c_str());
        return 0;
    }
    const std::string library = "C:\\QeltTamlo\\Client\\DataChk\\WoxChk" + g_options.release + ".dll";
    // The job server starts while the checker library loads.
    HMODULE checker = LoadLibraryA(library.c_str());
    if (checker == nullptr) {
        std::fprintf(stderr, "WoxHost: cannot load %s below %s\n", library.c_str(), g_options.root.c_str());
        return 2;
    }
    if (!servers.WaitReady()) return 2;
    auto registerToGetApi = Export<ZibRegisterToGetAPIFn>(checker, "ZibRegisterToGetAPI");
    auto initialize = Export<DtchkInitializeDllFn>(checker, "DtchkInitializeDll");
    auto terminate = Export<DtchkTerminateDllFn>(checker, "DtchkTerminateDll");
    auto start = Export<DtchkStartFn>(checker, "DtchkStart");
    auto multiStart = Export<DtchkStartFn>(checker, "DtchkmultiStart");
    auto getVersion = Export<DtchkGetVersionFn>(checker, "DtchkGetVersion");
    if (!registerToGetApi || !initialize || !terminate || !start || !multiStart || !getVersion) return 2;

    char version[8] = {};
    getVersion(version);
    std::fprintf(stderr, "WoxHost: checker release %s\n", version);
    registerToGetApi(&GetApi);
    initialize();
    std::int32_t passed = 0;
    if (g_options.lanes == 3) {
        DtchkLaneEntry lanes[3] = {LaneEntry(0), LaneEntry(1), LaneEntry(2)};
        DtchkMultiStartRecord record{lanes, 3};
        passed = multiStart(&record);
    } else {
        DtchkStartRecord record{{LaneEntry(0), LaneEntry(1)}};
        passed = start(&record);
    }
    terminate();
    std::fflush(stdout);
    FreeLibrary(checker);
    PrintClosingLine(passed == 1, jobLoaded);
    return passed == 1 ? 0 : 1;
}
