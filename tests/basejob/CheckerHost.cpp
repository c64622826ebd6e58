/*
 * Lays a test root out as an installation and runs checks with the checker library loaded into the
 * test's own process. InstallChecker has to fill the root before a CheckerHost is built, since the
 * constructor loads the library from the installed path. The library gets the host's entry getter
 * before its initialise call, and the destructor calls terminate before it unloads. Lines reach a
 * result through the collector in testhost, which is shared state, so Check empties it before each
 * start call.
 */
#include "CheckerHost.h"

#include "Engine/StartRecord.h"
#include "Interface/HostEntries.h"
#include "JobReader.h"
#include "test_host.h"
#include "w32/module.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

namespace basejob {
namespace {

constexpr const char* kDataChk = "C:\\QeltTamlo\\Client\\DataChk";

// Fn is taken on the caller's word: nothing compares it with the exported function's real
// signature.
template <class Fn>
Fn Export(void* module, const char* name) {
    return reinterpret_cast<Fn>(GetProcAddress(static_cast<HMODULE>(module), name));
}

}  // namespace

void InstallChecker(const woxtest::TestRoot& root, const std::string& release) {
    // Release "0540" gives WoxChk0540.so and WoxChk0540US.dll.
    for (const std::string& name : {"WoxChk" + release + ".so", "WoxChk" + release + "US.dll", std::string("WoxBase"),
                                   std::string("WoxBaseEx")})
        root.link_binary(name, kDataChk);
    // The builds of the vision-data message library: each release loads its own.
    for (const auto& e : std::filesystem::directory_iterator(woxtest::TestRoot::bin_dir()))
        if (e.path().filename().string().rfind("OcuChk", 0) == 0) root.link_binary(e.path().filename().string(), kDataChk);
    root.link_binary("Zibmlapi.so", "C:\\QeltTamlo\\Common\\Bin");
    root.write_file("C:\\QeltTamlo\\Client\\Data\\DataChkLog\\.keep", "");
    root.write_file("C:\\QeltTamlo\\module.ini",
                    "[Data Check]\r\nWOX=Client\\DataChk\\WoxChk0540.dll\r\nWOXBASE=Client\\DataChk\\WoxBase.exe\r\n"
                    "[System]\r\nMLingualAPI=Common\\Bin\\Zibmlapi.dll\r\n");
}

CheckerHost::CheckerHost(const std::vector<std::uint8_t>& jobImage) {
    jobreader::Load(jobImage.data(), jobImage.size());
    module_ = LoadLibraryA("C:\\QeltTamlo\\Client\\DataChk\\WoxChk0540.dll");
    if (!module_) return;
    Export<ZibRegisterToGetAPIFn>(module_, "ZibRegisterToGetAPI")(&testhost::GetApi);
    Export<DtchkInitializeDllFn>(module_, "DtchkInitializeDll")();
}

CheckerHost::~CheckerHost() {
    if (!module_) return;
    Export<DtchkTerminateDllFn>(module_, "DtchkTerminateDll")();
    FreeLibrary(static_cast<HMODULE>(module_));
}

CheckResult CheckerHost::Check(const std::string& job, int laneKind) {
    testhost::ClearLines();
    // Zeroed in full, so the lanes after the first stay at kind 0 and only lane 0 describes a job.
    DtchkStartRecord record{};
    std::snprintf(record.lane[0].jobName, sizeof record.lane[0].jobName, "%s", job.c_str());
    std::snprintf(record.lane[0].revision, sizeof record.lane[0].revision, "1");
    record.lane[0].laneKind = laneKind;
    CheckResult r;
    r.answer = Export<DtchkStartFn>(module_, "DtchkStart")(&record);
    r.lines = testhost::Tagged();
    return r;
}

}  // namespace basejob
