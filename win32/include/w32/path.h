#pragma once
// Mapping of the system's Windows paths onto this machine.
//
// The root folder is named by the environment variable WOX_ROOT. A drive "X:" stands for the
// folder "X" below the root, "\" and "/" both separate folders, and a component that does not
// exist with its exact case is matched without regard to case. Relative paths stay relative.
// Every file call of the stand-in goes through host_path().
#include <string>

namespace w32 {

// The root folder (WOX_ROOT), without a trailing "/"; empty when the variable is not set.
std::string root_folder();

// This machine's path for a Windows path.
std::string host_path(const char* windows_path);

// The Windows path of a host path: a path in the drive folder X below the root becomes "X:\..."
// with "\" separators; any other path is answered unchanged.
std::string windows_path(const std::string& host);

}  // namespace w32
