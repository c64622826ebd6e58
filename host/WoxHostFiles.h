#pragma once
// The files WoxHost lays out in a root. Runs at once share the kept default root and read it
// while another run lays it out, so a file is never seen half made: one that is already right is
// left as it is, any other is made beside under a name of this process's and renamed into place.
#include <filesystem>
#include <string>

namespace woxhost {

// The file `path` with the text `text`, and the folders above it.
bool PlaceFile(const std::filesystem::path& path, const std::string& text);

// A symbolic link `link` to `target`, and the folders above it.
bool PlaceLink(const std::filesystem::path& target, const std::filesystem::path& link);

}  // namespace woxhost
