#pragma once
// The default root of runs on the host's job reader: "woxhost-root-<uid>" below the temporary
// folder, kept from run to run. Since the checker library is loaded from it, it is taken only when
// it is private: a folder of this user's that no one else may write, reached through no symbolic
// link. Otherwise the run gets a fresh private folder of its own.
#include <filesystem>

namespace woxhost {

// True when `path` is a folder owned by this user, writable neither by its group nor by others,
// and neither it nor any folder above it is a symbolic link.
bool IsPrivateFolder(const std::filesystem::path& path);

// Sets `root` to the kept default root below `temp` (made when missing) when it is private, else
// to a fresh private folder, with a note on standard error; `fresh` tells which. False when no
// folder can be made.
bool DefaultRoot(const std::filesystem::path& temp, std::filesystem::path& root, bool& fresh);

}  // namespace woxhost
