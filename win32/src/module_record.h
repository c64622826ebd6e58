#pragma once
// The record behind an HMODULE. Every module carries its own copy of this layer, so a handle
// may reach a copy other than the one that made it: the record is self-contained and carries
// the function of its own copy that releases it.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "w32/types.h"

namespace w32::detail {

struct Resource {
    const std::uint8_t* data;
    DWORD size;
};
using ResourceIndex = std::map<std::pair<std::string, std::string>, Resource>;

struct Module {
    enum class Kind { program, shared, data };
    explicit Module(Kind k) : kind(k) {}
    Kind kind;
    void* dl = nullptr;              // dlopen handle (program and shared objects)
    std::string name;                // Windows path answered by GetModuleFileNameA
    std::string file;                // canonical host path, the registry key
    std::vector<std::uint8_t> bytes; // the file of a data module
    ResourceIndex resources;
    int refs = 1;
    bool (*release)(Module*) = nullptr;  // FreeLibrary of the owning copy
};

// Indexes a container of at most `avail` bytes; false when it is malformed.
bool index_container(const std::uint8_t* p, std::size_t avail, ResourceIndex& out);

// The first well-formed container inside a file's bytes (nullptr when none).
const std::uint8_t* find_container(const std::uint8_t* p, std::size_t n, std::size_t* len);

// Resource key of a MAKEINTRESOURCE number, "#123" or a name.
std::string resource_key(const char* name_or_id);

}  // namespace w32::detail
