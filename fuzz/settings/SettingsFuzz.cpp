// Fuzz target: the input is a settings file, read as every settings file of the system: through
// the profile calls (section and key lists, values and numbers, whole and cut to small buffers),
// as the control file "WoxDataCheck.ini", as the site-switch file, as module.ini
// through the module's reader and as the client ini files (Zibcfclt.ini, WoxBase.ini) through the
// base programs' reader.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "FuzzRoot.h"
#include "Settings/CUnitSpecialInfo.h"
#include "Settings/ControlFile.h"
#include "VirtualModule/IniAccess.h"
#include "VirtualModule/LinkPorts.h"
#include "platform/Trace.h"
#include "w32/path.h"
#include "w32/profile.h"

namespace {

constexpr const char* kFile = "C:\\QeltTamlo\\Client\\Ini\\Fuzz.ini";

const fuzzroot::Root& TheRoot() {
    static const fuzzroot::Root root = [] {
        TraceSetMode(TRACE_MODE_SET, 1);  // the trace off: it would keep the lines of every input
        fuzzroot::Root r;
        r.Write("C/QeltTamlo/Client/Ini/Fuzz.ini", "");
        for (const char* name : {"C/QeltTamlo/module.ini", "C/QeltTamlo/Client/Ini/WoxDataCheck.ini",
                                 "C/QeltTamlo/Client/Ini/Zibcfclt.ini", "C/QeltTamlo/Client/Ini/WoxBase.ini",
                                 "C/QeltTamlo/Client/DataChk/WoxChk0540.ini"})
            r.Link(name, "C/QeltTamlo/Client/Ini/Fuzz.ini");
        return r;
    }();
    return root;
}

// The names of a zero-separated list, at most `max` of them.
template <class Fn>
void EachName(const char* list, int max, Fn fn) {
    for (const char* p = list; *p != '\0' && max-- > 0; p += std::strlen(p) + 1) fn(p);
}

// The lists, a few values whole and cut, and a number; a list or value is cut to `small` bytes.
void ProfileCalls(std::size_t small) {
    static char sections[4096], keys[4096], value[1100];
    char cut[64];
    GetPrivateProfileStringA(nullptr, nullptr, "", cut, static_cast<DWORD>(small), kFile);
    GetPrivateProfileStringA(nullptr, nullptr, "", sections, sizeof sections, kFile);
    EachName(sections, 2, [&](const char* section) {
        GetPrivateProfileStringA(section, nullptr, "", cut, static_cast<DWORD>(small), kFile);
        GetPrivateProfileStringA(section, nullptr, "", keys, sizeof keys, kFile);
        EachName(keys, 2, [&](const char* key) {
            GetPrivateProfileStringA(section, key, "default  ", value, sizeof value, kFile);
            GetPrivateProfileStringA(section, key, "", cut, static_cast<DWORD>(small), kFile);
            GetPrivateProfileIntA(section, key, -1, kFile);
        });
    });
}

// The control file, line by line as the checker reads it.
void ControlFile() {
    std::FILE* f = std::fopen(w32::host_path(kFile).c_str(), "r");
    if (f == nullptr) return;
    ControlSwitches switches;
    ControlFileParser parser(switches, [](std::uint32_t, int) {});
    char line[256];
    while (std::fgets(line, sizeof line, f) != nullptr) parser.Line(line);
    std::fclose(f);
}

void Readers() {
    CUnitSpecialSpecInfo* spec = CUnitSpecialSpecInfo::GetInstance();
    spec->Read("C:\\QeltTamlo\\Client\\DataChk\\WoxChk0540.dll");
    for (int i = 0; i <= kSpecialSpecCount; ++i) spec->Get(i);

    char path[260];
    cYebModuleIniAccess module;
    if (module.Init() == 0) {
        module.ReadPath("Data Check", "WOX", 1, path, sizeof path);
        module.ReadPath("Data Check", "WOXBASE", 1, path, sizeof path);
        module.ReadPath("System", "MLingualAPI", 1, path, sizeof path);
    }
    cYebClientIniAccess client;
    if (client.Init() == 0) {
        char v0[cYebClientIniAccess::kValueMax + 1], v1[cYebClientIniAccess::kValueMax + 1];
        client.ReadKey("Zibcfclt.ini", "ZIBCFCLT", "UserHostName", v0, sizeof v0, "");
        client.ReadKey("Zibcfclt.ini", "ZIBCFCLT", "UserPortNumber", v1, sizeof v1, "53344");
        client.ReadKey("WoxBase.ini", "WOXBASE", "PortNumber0", v0, sizeof v0);
        client.ReadKey("WoxBase.ini", "WOXBASE", "PortNumber1", v1, sizeof v1);
        std::uint16_t ports[2] = {0, 0};
        vmodule::ParseLinkPorts(v0, v1, ports);
        client.ReadKey("WoxDataCheck.ini", "TraceMode", "ModeTrace", v0, 8, "No");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzroot::Root& root = TheRoot();
    root.Write("C/QeltTamlo/Client/Ini/Fuzz.ini", data, size);
    ProfileCalls(1 + size % 63);
    ControlFile();
    Readers();
    return 0;
}
