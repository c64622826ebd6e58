// Fuzz target: the input is the file of a resource-only library. It is read as the module calls
// read one: the container found inside the file is indexed, then the file is loaded as a data
// module and its strings and resources are looked up.
#include <cstdint>
#include <cstring>

#include "FuzzRoot.h"
#include "module_record.h"
#include "w32/module.h"
#include "w32/resource.h"

namespace {

const fuzzroot::Root& TheRoot() {
    static const fuzzroot::Root root;
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::size_t len = 0;
    if (const std::uint8_t* c = w32::detail::find_container(data, size, &len)) {
        w32::detail::ResourceIndex index;
        if (w32::detail::index_container(c, len, index)) {
            volatile std::uint8_t sink = 0;
            for (const auto& [key, r] : index)
                for (DWORD i = 0; i < r.size; i += 64) sink = sink + r.data[i];
        }
    }

    TheRoot().Write("C/Lang/Fuzz.dll", data, size);
    HMODULE m = LoadLibraryExA("C:\\Lang\\Fuzz.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (m == nullptr) return 0;
    char text[64];
    for (UINT id : {1u, 2u, 9u, 700u, 2783u, 65535u}) LoadStringA(m, id, text, sizeof text);
    LoadStringA(m, 1, text, 1);
    if (HRSRC r = FindResourceA(m, MAKEINTRESOURCEA(700), "VisionData")) {
        const DWORD n = SizeofResource(m, r);
        if (const auto* p = static_cast<const std::uint8_t*>(LockResource(LoadResource(m, r)))) {
            volatile std::uint8_t sink = 0;
            for (DWORD i = 0; i < n; ++i) sink = sink + p[i];
        }
    }
    FreeLibrary(m);
    return 0;
}
