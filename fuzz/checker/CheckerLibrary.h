#pragma once
// The checker library of a fuzz target's process, loaded once from an installation root and
// bound to the tests' host (whose job reader answers from the job jobreader::Load gave it).
#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "FuzzRoot.h"
#include "Interface/HostEntries.h"
#include "test_host.h"
#include "w32/module.h"

namespace fuzzchecker {

// This program's folder, which holds the libraries.
inline std::filesystem::path BinFolder() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

struct Library {
    fuzzroot::Root root;
    HMODULE module = nullptr;

    Library() {
        const std::filesystem::path bin = BinFolder();
        root.Write("C/QeltTamlo/module.ini", "[Data Check]\r\nWOX=Client\\DataChk\\WoxChk0540.dll\r\n"
                                             "[System]\r\nMLingualAPI=Common\\Bin\\Zibmlapi.dll\r\n");
        // The trace off: it would keep the lines of every input.
        root.Write("C/QeltTamlo/Client/Ini/WoxDataCheck.ini", "[TraceMode]\r\nGetTrace=No\r\nOnMemory=No\r\n");
        for (const char* name : {"WoxChk0540.so", "OcuChk053.so", "WoxChk0540US.dll"}) {
            std::filesystem::create_directories(root.Host("C/QeltTamlo/Client/DataChk"));
            std::filesystem::create_symlink(bin / name, root.Host(std::string("C/QeltTamlo/Client/DataChk/") + name));
        }
        std::filesystem::create_directories(root.Host("C/QeltTamlo/Common/Bin"));
        std::filesystem::create_symlink(bin / "Zibmlapi.so", root.Host("C/QeltTamlo/Common/Bin/Zibmlapi.so"));
        // The libraries that the checker frees again stay mapped, since the fuzzer keeps reading
        // the coverage counters of every library it has seen.
        for (const char* name : {"Zibmlapi.so", "OcuChk053.so"})
            if (dlopen((bin / name).c_str(), RTLD_NOW | RTLD_NODELETE) == nullptr) std::abort();
        module = LoadLibraryA("C:\\QeltTamlo\\Client\\DataChk\\WoxChk0540.dll");
        if (module == nullptr) std::abort();
        reinterpret_cast<ZibRegisterToGetAPIFn>(Export("ZibRegisterToGetAPI"))(&testhost::GetApi);
        reinterpret_cast<DtchkInitializeDllFn>(Export("DtchkInitializeDll"))();
    }
    // The export of that name; a missing one ends the target.
    void* Export(const char* name) const {
        void* f = reinterpret_cast<void*>(GetProcAddress(module, name));
        if (f == nullptr) std::abort();
        return f;
    }
};

}  // namespace fuzzchecker
