#pragma once
// The paths of the remote file service. A module's path becomes a full path by the path rule
// (a path whose third character is '/' is used as it is, any other p becomes "C:/p"), and it is
// confined to the module drive: the folder that drive C stands for. Paths naming another drive,
// holding a ".." component, too long for a handle, or reaching outside the drive through a
// symbolic link are refused.
#include <cstddef>

namespace bir {

inline constexpr std::size_t kPathBytes = 128;  // a handle's path field, with its terminating zero

// The full path of a module's path in `out`, normalised ("C:/dir/file"); false when refused.
bool ModulePath(const char* path, char (&out)[kPathBytes]);

}  // namespace bir
