// WoxHost: the host application's part, on this machine. Loads a checker build as the host
// would, hands it the look-up function and the host entries, starts one check and prints every
// message line. Lines that the library hands over are code page 932; they are shown as UTF-8.
// The host's job reader answers from the job file given (a job image or its text form). Lanes
// read through the virtual base on a default root get the base and a stand-in job server of
// their own for the run.
#include "Engine/StartRecord.h"
#include "Interface/HostEntries.h"
#include "JobReader.h"
#include "JobText.h"
#include "WoxHostBase.h"
#include "WoxHostLines.h"
#include "WoxHostRoot.h"
#include "w32/module.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const char kUsage[] =
    "Usage: WoxHost [options]\n"
    "Checks one job with a checker library build and prints every message line it sends.\n"
    "\n"
    "  --root DIR          installation root (the folder that holds drive C); default: the\n"
    "                      environment variable WOX_ROOT, else a default root laid out below\n"
    "                      the temporary folder with this program's libraries. A root given\n"
    "                      is used as it is: for lanes of kind 2 it must already name the\n"
    "                      launcher in module.ini, hold Zibcfclt.ini and WoxBase.ini, and\n"
    "                      have a job server listening on the user port\n"
    "  --release NNNN      checker release to load (default 0540: WoxChk0540.dll)\n"
    "  --job NAME          job name of every lane (default SampleJob)\n"
    "  --revision REV      job revision of every lane (default 1)\n"
    "  --model NAME        machine model name of every lane: names the job's machine\n"
    "                      configuration (default: none)\n"
    "  --group NAME        the job lies in the job group NAME (default: the root)\n"
    "  --job-file FILE     the job that the host's job reader answers from: a job image or\n"
    "                      its text form (see tools/jobtext/README.md); default: no job data\n"
    "  --lanes N           number of lanes, 1 to 3 (default 1); 3 uses DtchkmultiStart\n"
    "  --kinds K1,K2,K3    lane kinds: 1 host reader, 2 virtual base, other: lane not used\n"
    "                      (default 1 for every lane). With a lane of kind 2 the default root\n"
    "                      is a fresh one for the run: the base programs are installed in it,\n"
    "                      its ini files get free loopback ports, and WoxJobServer serves the\n"
    "                      job file as job NAME; the server and any base left are ended, and\n"
    "                      the root removed, when the run ends\n"
    "  --bottom LANE       lane LANE (1 to 3) checks the bottom side\n"
    "  --no-cancel         the host has no cancel entry\n"
    "  --cancel-after N    the cancel entry answers 1 from its N-th call on\n"
    "  --help              this text\n"
    "\n"
    "Message lines go to standard output, the program's own notes to standard error.\n"
    "Exit status: 0 the check passed, 1 it failed, 2 usage or set-up error.\n";

struct Options {
    std::string root;
    std::string release = "0540";
    std::string job = "SampleJob";
    std::string revision = "1";
    std::string model;
    std::string group;
    std::string jobFile;
    int lanes = 1;
    int kinds[3] = {1, 1, 1};
    int bottom[3] = {0, 0, 0};
    bool cancelEntry = true;
    int cancelAfter = 0;
};

Options g_options;
int g_cancelCalls = 0;

// --- Host entries ----------------------------------------------------------------------------

void PrintLine(std::int32_t, const char* line) { std::printf("%s\n", woxhost::ShownLine(line).c_str()); }
void NotifyTermination() {}
std::int32_t IsCancel() { return g_options.cancelAfter > 0 && ++g_cancelCalls >= g_options.cancelAfter ? 1 : 0; }

// The host's job reader: the entries of the job file's reader (no job data without a job file).
// Its cursors are small numbers; a handle that is not one of them is no cursor.
std::int32_t Cursor(ZibSectionHandle handle) {
    return handle == static_cast<std::int32_t>(handle) ? static_cast<std::int32_t>(handle) : 0;
}
ZibSectionHandle MOpen(std::int32_t kind, const char* key, const char* section, std::int32_t side, const char* extra) {
    return jobreader::JeZibMOpen(kind, key, section, side, extra);
}
std::int32_t MClose(ZibSectionHandle h) { return jobreader::JeZibMClose(Cursor(h)); }
std::int32_t MFirst(ZibSectionHandle h) { return jobreader::JeZibMFirst(Cursor(h)); }
std::int32_t MLast(ZibSectionHandle h) { return jobreader::JeZibMLast(Cursor(h)); }
std::int32_t MNext(ZibSectionHandle h) { return jobreader::JeZibMNext(Cursor(h)); }
const char* MGetValue(ZibSectionHandle h, const char* item) { return jobreader::JeZibMGetValue(Cursor(h), item); }
void MGetRecord() {}

void* GetApi(const char* name) {
    struct Row {
        const char* name;
        void* entry;
    };
    const Row rows[] = {
        {"JeZibReadSimpleItem", reinterpret_cast<void*>(&jobreader::JeZibReadSimpleItem)},
        {"JeZibMOpen", reinterpret_cast<void*>(&MOpen)},
        {"JeZibMClose", reinterpret_cast<void*>(&MClose)},
        {"JeZibMFirst", reinterpret_cast<void*>(&MFirst)},
        {"JeZibMLast", reinterpret_cast<void*>(&MLast)},
        {"JeZibMNext", reinterpret_cast<void*>(&MNext)},
        {"JeZibMGetRecord", reinterpret_cast<void*>(&MGetRecord)},
        {"JeZibMGetValue", reinterpret_cast<void*>(&MGetValue)},
        {"JeZibMsgError", reinterpret_cast<void*>(&PrintLine)},
        {"JeZibMsgWarning", reinterpret_cast<void*>(&PrintLine)},
        {"JeZibMsgInformation", reinterpret_cast<void*>(&PrintLine)},
        {"JeZibMsgLogInformation", reinterpret_cast<void*>(&PrintLine)},
        {"JeZibNotifyTermination", reinterpret_cast<void*>(&NotifyTermination)},
        {"JeZibIsCancel", g_options.cancelEntry ? reinterpret_cast<void*>(&IsCancel) : nullptr},
    };
    for (const Row& r : rows) {
        if (std::strcmp(r.name, name) == 0) return r.entry;
    }
    return nullptr;
}

// --- Options and the default root --------------------------------------------------------------

bool ParseOptions(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--help") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        } else if (a == "--no-cancel") {
            g_options.cancelEntry = false;
        } else if (!hasValue) {
            return false;
        } else if (a == "--root") {
            g_options.root = argv[++i];
        } else if (a == "--release") {
            g_options.release = argv[++i];
            if (g_options.release.size() != 4) return false;
        } else if (a == "--job") {
            g_options.job = argv[++i];
        } else if (a == "--revision") {
            g_options.revision = argv[++i];
        } else if (a == "--model") {
            g_options.model = argv[++i];
        } else if (a == "--group") {
            g_options.group = argv[++i];
        } else if (a == "--job-file") {
            g_options.jobFile = argv[++i];
        } else if (a == "--lanes") {
            g_options.lanes = std::atoi(argv[++i]);
            if (g_options.lanes < 1 || g_options.lanes > 3) return false;
        } else if (a == "--kinds") {
            std::string list = argv[++i];
            for (int lane = 0; lane < 3 && !list.empty(); ++lane) {
                g_options.kinds[lane] = std::atoi(list.c_str());
                const std::size_t comma = list.find(',');
                list = comma == std::string::npos ? "" : list.substr(comma + 1);
            }
        } else if (a == "--bottom") {
            const int lane = std::atoi(argv[++i]);
            if (lane < 1 || lane > 3) return false;
            g_options.bottom[lane - 1] = 1;
        } else if (a == "--cancel-after") {
            g_options.cancelAfter = std::atoi(argv[++i]);
        } else {
            return false;
        }
    }
    return true;
}

bool WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

// Places a file of this program's folder into a folder of the root (as a symbolic link).
bool PlaceBinary(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code ec;
    std::filesystem::create_directories(to.parent_path(), ec);
    std::filesystem::remove(to, ec);
    std::filesystem::create_symlink(from, to, ec);
    return !ec;
}

// This program's folder, which holds the libraries and programs it installs.
std::filesystem::path BinFolder() {
    char self[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    return n > 0 ? std::filesystem::path(self).parent_path() : std::filesystem::path();
}

bool UsesBase() {
    for (int lane = 0; lane < g_options.lanes; ++lane)
        if (g_options.kinds[lane] == 2) return true;
    return false;
}

// Lays out an installation: the Windows folder with qeltnc.ini, the install folder with
// module.ini (naming the launcher when `withBase`) and the control file, and the libraries of
// this program's folder.
bool LayOutDefaultRoot(const std::filesystem::path& root, bool withBase) {
    const std::filesystem::path bin = BinFolder();
    if (bin.empty()) return false;
    const std::filesystem::path install = root / "C" / "QeltTamlo";
    const std::string chk = "WoxChk" + g_options.release;
    bool ok = WriteFile(root / "C" / "Windows" / "qeltnc.ini", "[SETUP]\nInstall=C:\\QeltTamlo\n");
    ok = ok && WriteFile(install / "module.ini", "[Data Check]\nWOX=Client\\DataChk\\" + chk +
                                                    ".dll\n" + (withBase ? woxhost::kLauncherLine : "") +
                                                    "\n[System]\nMLingualAPI=Common\\Bin\\Zibmlapi.dll\n");
    ok = ok && WriteFile(install / "Client" / "Ini" / "WoxDataCheck.ini", "[TraceMode]\n");
    ok = ok && WriteFile(install / "Client" / "Data" / "DataChkLog" / ".keep", "");
    const std::filesystem::path dataChk = install / "Client" / "DataChk";
    ok = ok && PlaceBinary(bin / (chk + ".so"), dataChk / (chk + ".so"));
    ok = ok && PlaceBinary(bin / "OcuChk053.so", dataChk / "OcuChk053.so");
    ok = ok && PlaceBinary(bin / (chk + "US.dll"), dataChk / (chk + "US.dll"));
    ok = ok && PlaceBinary(bin / "Zibmlapi.so", install / "Common" / "Bin" / "Zibmlapi.so");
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

// With no root given, lays out the default root; for lanes of kind 2 a fresh one with the base
// programs, whose servers `servers` starts.
bool PrepareRoot(FreshRoot& fresh, woxhost::BaseServers& servers) {
    if (g_options.root.empty() && std::getenv("WOX_ROOT") != nullptr) g_options.root = std::getenv("WOX_ROOT");
    if (g_options.root.empty()) {
        const char* tmp = std::getenv("TMPDIR");
        const std::filesystem::path temp = tmp != nullptr ? tmp : "/tmp";
        std::filesystem::path root;
        const bool withBase = UsesBase();
        if (withBase) {
            std::string name = (temp / ("woxhost-base-" + std::to_string(getuid()) + "-XXXXXX")).string();
            if (mkdtemp(name.data()) == nullptr) return false;
            fresh.path = root = name;
        } else {
            bool isFresh = false;
            if (!woxhost::DefaultRoot(temp, root, isFresh)) return false;
            if (isFresh) fresh.path = root;
        }
        if (!LayOutDefaultRoot(root, withBase)) return false;
        std::fprintf(stderr, "WoxHost: default root %s\n", root.c_str());
        if (withBase && !servers.Start(BinFolder(), root, g_options.job, g_options.jobFile)) return false;
        g_options.root = root.string();
    }
    setenv("WOX_ROOT", g_options.root.c_str(), 1);
    if (std::getenv("WINDIR") == nullptr) setenv("WINDIR", "C:\\Windows", 1);
    return true;
}

// Loads the job file into the host's job reader: a text job (first line "NC") is converted to
// its image first. False with a note on standard error.
bool LoadJobFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "WoxHost: cannot read the job file %s\n", path.c_str());
        return false;
    }
    const std::string data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::uint8_t> image(data.begin(), data.end());
    if (data.rfind("NC\n", 0) == 0 || data.rfind("NC\r\n", 0) == 0) {
        std::string error;
        if (!jobtext::TextToImage(data, image, error)) {
            std::fprintf(stderr, "WoxHost: %s: %s\n", path.c_str(), error.c_str());
            return false;
        }
    }
    if (!jobreader::Load(image.data(), image.size())) {
        std::fprintf(stderr, "WoxHost: %s is not a job image\n", path.c_str());
        return false;
    }
    return true;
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
    if (!ParseOptions(argc, argv)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (!g_options.jobFile.empty() && !LoadJobFile(g_options.jobFile)) return 2;
    // Declared in this order, the servers end before their root is removed.
    FreshRoot fresh;
    woxhost::BaseServers servers;
    if (UsesBase()) servers.WatchSignals();
    if (!PrepareRoot(fresh, servers)) {
        std::fprintf(stderr, "WoxHost: cannot lay out a default root\n");
        return 2;
    }
    const std::string library = "C:\\QeltTamlo\\Client\\DataChk\\WoxChk" + g_options.release + ".dll";
    HMODULE checker = LoadLibraryA(library.c_str());
    if (checker == nullptr) {
        std::fprintf(stderr, "WoxHost: cannot load %s below %s\n", library.c_str(), g_options.root.c_str());
        return 2;
    }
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
    std::fprintf(stderr, "WoxHost: check %s\n", passed == 1 ? "passed" : "failed");
    return passed == 1 ? 0 : 1;
}
