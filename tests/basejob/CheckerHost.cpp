#include "CheckerHost.h"

#include "Engine/StartRecord.h"
#include "Interface/HostEntries.h"
#include "JobReader.h"
#include "w32/module.h"

#include <cstdio>
#include <cstring>
#include <mutex>

namespace basejob {
namespace {

std::mutex g_lock;
std::vector<std::string> g_lines;

void Add(const char* tag, const char* line) {
    std::lock_guard<std::mutex> lock(g_lock);
    g_lines.push_back(std::string(tag) + (line ? line : ""));
}
void Error(std::int32_t, const char* line) { Add("E ", line); }
void Warning(std::int32_t, const char* line) { Add("W ", line); }
void Log(std::int32_t, const char* line) { Add("L ", line); }
void Ignore(std::int32_t, const char*) {}
void Nothing() {}
std::int32_t NoCancel() { return 0; }

ZibSectionHandle MOpen(std::int32_t kind, const char* key, const char* section, std::int32_t side, const char* extra) {
    return jobreader::JeZibMOpen(kind, key, section, side, extra);
}
std::int32_t MClose(ZibSectionHandle h) { return jobreader::JeZibMClose(static_cast<std::int32_t>(h)); }
std::int32_t MFirst(ZibSectionHandle h) { return jobreader::JeZibMFirst(static_cast<std::int32_t>(h)); }
std::int32_t MLast(ZibSectionHandle h) { return jobreader::JeZibMLast(static_cast<std::int32_t>(h)); }
std::int32_t MNext(ZibSectionHandle h) { return jobreader::JeZibMNext(static_cast<std::int32_t>(h)); }
const char* MGetValue(ZibSectionHandle h, const char* item) {
    return jobreader::JeZibMGetValue(static_cast<std::int32_t>(h), item);
}

void* HostApi(const char* name) {
    const std::pair<const char*, void*> rows[] = {
        {"JeZibReadSimpleItem", reinterpret_cast<void*>(&jobreader::JeZibReadSimpleItem)},
        {"JeZibMOpen", reinterpret_cast<void*>(&MOpen)},
        {"JeZibMClose", reinterpret_cast<void*>(&MClose)},
        {"JeZibMFirst", reinterpret_cast<void*>(&MFirst)},
        {"JeZibMLast", reinterpret_cast<void*>(&MLast)},
        {"JeZibMNext", reinterpret_cast<void*>(&MNext)},
        {"JeZibMGetRecord", reinterpret_cast<void*>(&Nothing)},
        {"JeZibMGetValue", reinterpret_cast<void*>(&MGetValue)},
        {"JeZibMsgError", reinterpret_cast<void*>(&Error)},
        {"JeZibMsgWarning", reinterpret_cast<void*>(&Warning)},
        {"JeZibMsgInformation", reinterpret_cast<void*>(&Ignore)},
        {"JeZibMsgLogInformation", reinterpret_cast<void*>(&Log)},
        {"JeZibNotifyTermination", reinterpret_cast<void*>(&Nothing)},
        {"JeZibIsCancel", reinterpret_cast<void*>(&NoCancel)},
    };
    for (const auto& [n, entry] : rows)
        if (std::strcmp(n, name) == 0) return entry;
    return nullptr;
}

constexpr const char* kDataChk = "C:\\QeltTamlo\\Client\\DataChk";

template <class Fn>
Fn Export(void* module, const char* name) {
    return reinterpret_cast<Fn>(GetProcAddress(static_cast<HMODULE>(module), name));
}

}  // namespace

void InstallChecker(const woxtest::TestRoot& root) {
    for (const char* name : {"WoxChk0540.so", "OcuChk053.so", "WoxChk0540US.dll", "WoxBase", "WoxBaseEx"})
        root.link_binary(name, kDataChk);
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
    Export<ZibRegisterToGetAPIFn>(module_, "ZibRegisterToGetAPI")(&HostApi);
    Export<DtchkInitializeDllFn>(module_, "DtchkInitializeDll")();
}

CheckerHost::~CheckerHost() {
    if (!module_) return;
    Export<DtchkTerminateDllFn>(module_, "DtchkTerminateDll")();
    FreeLibrary(static_cast<HMODULE>(module_));
}

CheckResult CheckerHost::Check(const std::string& job, int laneKind) {
    {
        std::lock_guard<std::mutex> lock(g_lock);
        g_lines.clear();
    }
    DtchkStartRecord record{};
    std::snprintf(record.lane[0].jobName, sizeof record.lane[0].jobName, "%s", job.c_str());
    std::snprintf(record.lane[0].revision, sizeof record.lane[0].revision, "1");
    record.lane[0].laneKind = laneKind;
    CheckResult r;
    r.answer = Export<DtchkStartFn>(module_, "DtchkStart")(&record);
    std::lock_guard<std::mutex> lock(g_lock);
    r.lines = g_lines;
    return r;
}

}  // namespace basejob
