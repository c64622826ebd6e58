/*
 * Indexes a container of resources held in memory and answers the Win32 resource calls from that
 * index. index_container checks the container and maps each pair of type and name to a pointer
 * into its bytes, so those bytes must outlive the index. FindResourceA hands out the address of an
 * index entry as the HRSRC, from which LoadResource and SizeofResource read the data pointer and
 * the length; no data is copied on that path.
 */
#include "w32/resource.h"

#include <cstdlib>
#include <cstring>

#include "module_record.h"
#include "w32/module.h"
#include "w32/resource_format.h"

namespace w32::detail {
namespace {

// Builds the value byte by byte, low byte first, so neither the alignment of p nor the host's byte
// order matters: 01 02 00 00 gives 513.
std::uint32_t u32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// The zero-terminated key at `off`, or nullptr when it does not end inside the container.
const char* key_at(const std::uint8_t* p, std::uint32_t total, std::uint32_t off) {
    if (off >= total || !std::memchr(p + off, '\0', total - off)) return nullptr;
    return reinterpret_cast<const char*>(p + off);
}

}  // namespace

bool index_container(const std::uint8_t* p, std::size_t avail, ResourceIndex& out) {
    if (avail < rsrc::kHeaderSize || std::memcmp(p, rsrc::kMagic, sizeof rsrc::kMagic) != 0)
        return false;
    const std::uint32_t total = u32(p + 8);
    // Held in 64 bits so that the table size below cannot wrap before it is compared with total.
    const std::uint64_t count = u32(p + 12);
    if (total > avail || rsrc::kHeaderSize + count * rsrc::kEntrySize > total) return false;
    ResourceIndex index;
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint8_t* e = p + rsrc::kHeaderSize + i * rsrc::kEntrySize;
        const char* type = key_at(p, total, u32(e));
        const char* name = key_at(p, total, u32(e + 4));
        const std::uint64_t off = u32(e + 8), size = u32(e + 12);
        if (!type || !name || off + size > total) return false;
        // When two entries share a key, the later one wins. Keys are stored as they stand, so a
        // lookup through resource_key finds those written as # and a plain decimal number, or
        // without small ASCII letters.
        index[{type, name}] = Resource{p + off, static_cast<DWORD>(size)};
    }
    // Assigned after every entry has passed, so a failed call leaves out untouched.
    out = std::move(index);
    return true;
}

const std::uint8_t* find_container(const std::uint8_t* p, std::size_t n, std::size_t* len) {
    for (std::size_t i = 0; i + rsrc::kHeaderSize <= n; ++i) {
        const void* hit = std::memchr(p + i, rsrc::kMagic[0], n - i);
        if (!hit) break;
        i = static_cast<std::size_t>(static_cast<const std::uint8_t*>(hit) - p);
        ResourceIndex probe;
        // The first magic byte can occur by chance, so each hit gets the full check, and the scan
        // goes on one byte later when it fails.
        if (index_container(p + i, n - i, probe)) {
            *len = u32(p + i + 8);
            return p + i;
        }
    }
    return nullptr;
}

// Brings both spellings of a number to one key: the id 5 and the string "#0005" both give "#5".
// The id test must come first, because such a value is no pointer to read from.
std::string resource_key(const char* name_or_id) {
    if (IS_INTRESOURCE(name_or_id))
        return "#" + std::to_string(reinterpret_cast<std::uintptr_t>(name_or_id));
    std::string k = name_or_id;
    if (k.size() > 1 && k[0] == '#') return "#" + std::to_string(std::strtoul(k.c_str() + 1, nullptr, 10));
    for (char& c : k)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return k;
}

}  // namespace w32::detail

using w32::detail::Module;
using w32::detail::Resource;

namespace {

const Module* module_of(HMODULE h) {
    return static_cast<const Module*>(h ? h : GetModuleHandleA(nullptr));
}

}  // namespace

int LoadStringA(HINSTANCE module, UINT id, LPSTR out, int size) {
    if (!out || size <= 0) return 0;
    out[0] = '\0';
    const Module* m = module_of(module);
    auto it = m->resources.find({"#" + std::to_string(w32::rsrc::kStringType), "#" + std::to_string(id)});
    if (it == m->resources.end()) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return 0;
    }
    // One byte is kept for the zero: with size 5 at most 4 bytes are copied, and the answer does
    // not count the zero.
    const std::size_t n = it->second.size < static_cast<DWORD>(size - 1) ? it->second.size : size - 1;
    std::memcpy(out, it->second.data, n);
    out[n] = '\0';
    return static_cast<int>(n);
}

HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type) {
    if (!name || !type) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const Module* m = module_of(module);
    auto it = m->resources.find({w32::detail::resource_key(type), w32::detail::resource_key(name)});
    if (it == m->resources.end()) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    // The handle points at the map entry itself, so it is valid as long as the module's index
    // keeps that entry.
    return const_cast<Resource*>(&it->second);
}

HGLOBAL LoadResource(HMODULE, HRSRC resource) {
    if (!resource) return nullptr;
    return const_cast<std::uint8_t*>(static_cast<const Resource*>(resource)->data);
}

LPVOID LockResource(HGLOBAL data) { return data; }

DWORD SizeofResource(HMODULE, HRSRC resource) {
    return resource ? static_cast<const Resource*>(resource)->size : 0;
}
