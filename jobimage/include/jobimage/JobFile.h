#pragma once
// Reading a job file as the tools do: the whole file, or the cause why not.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace jobtext {

// Reads the whole file at `path` into `data` (sized from the file, so read in one allocation). False with the cause ("no such file", "is a folder, not a job
// file", "cannot be read: ...", "is empty") in `cause`.
bool ReadJobFile(const std::string& path, std::vector<std::uint8_t>& data, std::string& cause);
// The bytes of `data` as text.
inline std::string_view AsText(const std::vector<std::uint8_t>& data) {
    return {reinterpret_cast<const char*>(data.data()), data.size()};
}

}  // namespace jobtext
