#pragma once
// Reading a job file as the tools do: the whole file, or the cause why not.
#include <string>

namespace jobtext {

// Reads the whole file at `path`. False with the cause ("no such file", "is a folder, not a job
// file", "cannot be read: ...", "is empty") in `cause`.
bool ReadJobFile(const std::string& path, std::string& data, std::string& cause);

}  // namespace jobtext
