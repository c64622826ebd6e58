/*
 * Provides the Win32 module calls on top of dlopen, with an HMODULE being a pointer to a Module
 * record. A load resolves the name to a host file, looks up its canonical path in the registry,
 * and otherwise builds a record, indexes its resources and registers it. One mutex guards the
 * registry, and it is not recursive, so helpers that expect it held must not call functions that
 * lock it. Freeing goes through the release function stored in the record, which leads back to the
 * registry that owns it.
 */
#include "w32/module.h"

#include <dlfcn.h>
#include <link.h>
#include <limits.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>

#include "module_record.h"
#include "w32/path.h"
#include "w32/resource_format.h"

// The resource table of the module this copy of the layer is linked into, when it has one.
extern "C" __attribute__((weak)) const unsigned char w32_resource_container[];

namespace w32 {
namespace {

using detail::Module;

// Also guards the reference counts in the records.
std::mutex g_mutex;
std::map<std::string, std::unique_ptr<Module>> g_modules;  // by canonical file

bool is_file(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool ends_with_ci(const std::string& s, const char* suffix) {
    const std::size_t n = std::strlen(suffix);
    return s.size() >= n && ::strcasecmp(s.c_str() + s.size() - n, suffix) == 0;
}

// Resolves symbolic links, so that two paths to one file share one registry key. A path that
// cannot be resolved is used as it stands.
std::string canonical(const std::string& p) {
    char buf[PATH_MAX];
    return ::realpath(p.c_str(), buf) ? std::string(buf) : p;
}

// dlopen() searches the library path for a name without a slash; an absolute path makes it open
// exactly this file.
std::string absolute(const std::string& p) {
    if (!p.empty() && p[0] == '/') return p;
    char buf[PATH_MAX];
    return ::getcwd(buf, sizeof buf) ? std::string(buf) + "/" + p : p;
}

std::string program_file() {
    char buf[PATH_MAX];
    // readlink() adds no terminator, so the length it returns sets the end of the string.
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
}

// The Windows name of a shared object found without its LoadLibraryA name.
std::string shared_object_name(const std::string& file) {
    std::string name = windows_path(file);
    if (ends_with_ci(name, ".so")) name.replace(name.size() - 3, 3, ".dll");
    return name;
}

// Resources of a dlopen'd object: its exported container, if it lies in that object itself.
void index_shared(Module& m) {
    // dlsym() also searches the libraries the object depends on. The checks below compare load
    // address and file name, so that a dependency's container is not taken for this module's.
    const void* sym = ::dlsym(m.dl, rsrc::kSymbol);
    link_map* lm = nullptr;
    Dl_info info;
    if (!sym || ::dlinfo(m.dl, RTLD_DI_LINKMAP, &lm) != 0 || !::dladdr(sym, &info) ||
        info.dli_fbase != reinterpret_cast<void*>(lm->l_addr ? lm->l_addr : 0) ||
        (lm->l_name && info.dli_fname && std::strcmp(lm->l_name, info.dli_fname) != 0))
        return;
    const auto* p = static_cast<const std::uint8_t*>(sym);
    // Bytes 8 to 11 hold the length with the lowest byte first: 10 02 00 00 in hex is 0x210, or
    // 528 bytes.
    detail::index_container(p, p[8] | p[9] << 8 | p[10] << 16 | static_cast<std::size_t>(p[11]) << 24,
                            m.resources);
}

// The last release erases the registry entry, which deletes the record, so m must not be used
// afterwards.
bool release_module(Module* m) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (--m->refs > 0) return true;
    if (m->dl && m->kind == Module::Kind::shared) ::dlclose(m->dl);
    g_modules.erase(m->file);
    return true;
}

// Takes ownership of m and needs g_mutex held. It stores this copy's release function, so that the
// record can be freed through another copy.
Module* register_module(Module* m) {
    m->release = release_module;
    g_modules[m->file].reset(m);
    return m;
}

std::vector<std::uint8_t> read_all(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

bool starts_with_magic(const std::string& file) {
    char head[sizeof rsrc::kMagic] = {};
    std::ifstream in(file, std::ios::binary);
    in.read(head, sizeof head);
    // A file shorter than the magic fails the read and gives false.
    return in && std::memcmp(head, rsrc::kMagic, sizeof head) == 0;
}

// Needs g_mutex held. The record is built at the first request and found in the registry after
// that.
Module* program_module_locked() {
    const std::string file = canonical(program_file());
    auto it = g_modules.find(file);
    if (it != g_modules.end()) return it->second.get();
    auto* m = new Module(Module::Kind::program);
    m->dl = ::dlopen(nullptr, RTLD_NOW);
    m->name = windows_path(program_file());
    m->file = file;
    // The program's table: this copy's own when it is the program's, else the exported one.
    const void* sym = w32_resource_container;
    Dl_info info;
    link_map* lm = nullptr;
    // The main program's link map has an empty name. A non-empty one means this copy sits in a
    // shared object, so the program's exported symbol is looked up instead.
    if (!sym || !::dladdr1(sym, &info, reinterpret_cast<void**>(&lm), RTLD_DL_LINKMAP) ||
        (lm->l_name && lm->l_name[0]))
        sym = ::dlsym(m->dl, rsrc::kSymbol);
    // The same test again, since the lookup may have found the symbol in a library rather than in
    // the program.
    if (sym && ::dladdr1(sym, &info, reinterpret_cast<void**>(&lm), RTLD_DL_LINKMAP) &&
        !(lm->l_name && lm->l_name[0])) {
        const auto* p = static_cast<const std::uint8_t*>(sym);
        detail::index_container(p, p[8] | p[9] << 8 | p[10] << 16 | static_cast<std::size_t>(p[11]) << 24,
                                m->resources);
    }
    return register_module(m);
}

}  // namespace

// Finds the host file for a module name, or gives an empty string. A bare name is tried beside the
// program first, then as given.
std::string module_file(const char* file_name) {
    if (!file_name || !*file_name) return {};
    const std::string name = file_name;
    std::vector<std::string> bases;
    if (name.find_first_of("\\/:") == std::string::npos) {
        std::string dir = program_file();
        // Keeps the last slash: "/opt/app/run" becomes "/opt/app/". With no slash, npos + 1 wraps
        // to 0 and leaves an empty folder.
        dir.resize(dir.find_last_of('/') + 1);
        bases.push_back(dir + name);
    }
    bases.push_back(name);
    for (const std::string& b : bases) {
        std::vector<std::string> tries = {b};
        // "fx.dll" is tried under its own name first and then as "fx.so"; "run.exe" is tried next
        // as "run".
        if (ends_with_ci(b, ".dll")) tries.push_back(b.substr(0, b.size() - 4) + ".so");
        if (ends_with_ci(b, ".exe")) tries.push_back(b.substr(0, b.size() - 4));
        for (const std::string& t : tries) {
            const std::string host = host_path(t.c_str());
            if (is_file(host)) return host;
        }
    }
    return {};
}

HMODULE this_module() {
    Dl_info info;
    link_map* lm = nullptr;
    // The address of this very function tells which loaded object holds this copy of the layer.
    // The fallback has to come before the lock below, because GetModuleHandleA takes the same
    // mutex.
    if (!::dladdr1(reinterpret_cast<void*>(&this_module), &info, reinterpret_cast<void**>(&lm),
                   RTLD_DL_LINKMAP) ||
        !lm->l_name || !lm->l_name[0])
        return GetModuleHandleA(nullptr);
    std::lock_guard<std::mutex> lock(g_mutex);
    const std::string file = canonical(lm->l_name);
    auto it = g_modules.find(file);
    if (it != g_modules.end()) return it->second.get();
    auto* m = new Module(Module::Kind::shared);
    // The handle stays valid while the module is loaded; taking no reference lets it unload.
    m->dl = ::dlopen(lm->l_name, RTLD_NOW | RTLD_NOLOAD);
    if (m->dl) ::dlclose(m->dl);
    m->name = shared_object_name(lm->l_name);
    m->file = file;
    m->refs = 1 << 30;  // never released through FreeLibrary of this record
    if (m->dl) index_shared(*m);
    return register_module(m);
}

}  // namespace w32

using w32::detail::Module;

HMODULE LoadLibraryExA(LPCSTR file_name, HANDLE, DWORD flags) {
    const std::string host = w32::module_file(file_name);
    if (host.empty()) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    const std::string file = w32::canonical(host);
    // Held through the load as well, so two threads loading the same file do not both create a
    // record.
    std::lock_guard<std::mutex> lock(w32::g_mutex);
    auto it = w32::g_modules.find(file);
    if (it != w32::g_modules.end() && it->second->kind != Module::Kind::program) {
        ++it->second->refs;
        return it->second.get();
    }
    auto* m = new Module(Module::Kind::data);
    m->name = file_name;
    m->file = file;
    // A bare resource container is not something dlopen() can load, so it is treated as data even
    // without the flag.
    if (w32::starts_with_magic(host) || (flags & LOAD_LIBRARY_AS_DATAFILE)) {
        m->bytes = w32::read_all(host);
        std::size_t len = 0;
        // c points into m->bytes and a Resource holds only a pointer, so the bytes must stay
        // unchanged once indexed.
        if (const std::uint8_t* c = w32::detail::find_container(m->bytes.data(), m->bytes.size(), &len))
            w32::detail::index_container(c, len, m->resources);
    } else {
        m->kind = Module::Kind::shared;
        // RTLD_NOW makes unresolved functions fail here, where the error can be reported, rather
        // than at their first call.
        m->dl = ::dlopen(w32::absolute(host).c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!m->dl) {
            std::fprintf(stderr, "LoadLibrary %s: %s\n", file_name, ::dlerror());
            delete m;
            SetLastError(ERROR_MOD_NOT_FOUND);
            return nullptr;
        }
        w32::index_shared(*m);
    }
    return w32::register_module(m);
}

HMODULE LoadLibraryA(LPCSTR file_name) { return LoadLibraryExA(file_name, nullptr, 0); }

BOOL FreeLibrary(HMODULE module) {
    auto* m = static_cast<Module*>(module);
    if (!m || m->kind == Module::Kind::program) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // No lock is taken here, since the release function locks the registry of its own copy.
    return m->release(m) ? TRUE : FALSE;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR proc_name) {
    const auto* m = static_cast<const Module*>(module ? module : GetModuleHandleA(nullptr));
    // A data module has no dlopen handle, so each lookup in it ends as ERROR_PROC_NOT_FOUND.
    void* sym = m->dl && proc_name ? ::dlsym(m->dl, proc_name) : nullptr;
    // Only the module's own exports, not those of the libraries it depends on.
    Dl_info info;
    link_map* lm = nullptr;
    // Asking a library for "malloc", for example, would find the one in libc; its base address
    // differs from the module's, so it is dropped.
    if (sym && (!::dladdr(sym, &info) || ::dlinfo(m->dl, RTLD_DI_LINKMAP, &lm) != 0 ||
                info.dli_fbase != reinterpret_cast<void*>(lm->l_addr)))
        sym = nullptr;
    if (!sym) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<FARPROC>(sym);
}

DWORD GetModuleFileNameA(HMODULE module, LPSTR out, DWORD size) {
    const auto* m = static_cast<const Module*>(module ? module : GetModuleHandleA(nullptr));
    if (!out || size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    const std::string& name = m->name;
    // The terminator needs room too. A name of 10 characters with size 10 is cut to 9 and returns
    // 10, which equals size and so marks the cut; size 11 holds it whole.
    if (name.size() >= size) {
        std::memcpy(out, name.data(), size - 1);
        out[size - 1] = '\0';
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    std::memcpy(out, name.c_str(), name.size() + 1);
    return static_cast<DWORD>(name.size());
}

// Compares the whole stored name without regard to case, and adds no reference, so the handle is
// good only while the module stays loaded.
HMODULE GetModuleHandleA(LPCSTR module_name) {
    std::lock_guard<std::mutex> lock(w32::g_mutex);
    if (!module_name) return w32::program_module_locked();
    for (const auto& [file, m] : w32::g_modules)
        if (::strcasecmp(m->name.c_str(), module_name) == 0) return m.get();
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}
