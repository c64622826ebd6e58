/*
 * Both placing functions compare first, then build the new entry under the hidden per-process name
 * from Beside and hand it to Replace, whose rename swaps it in within the one folder.
 */
#include "WoxHostFiles.h"

#include <unistd.h>

#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace woxhost {
namespace {

// The name beside `path` that this process makes the new file under.
fs::path Beside(const fs::path& path) {
    return path.parent_path() / ("." + path.filename().string() + "." + std::to_string(::getpid()));
}

// Renames `made` over `path`, or removes it when that fails.
bool Replace(const fs::path& made, const fs::path& path) {
    std::error_code ec;
    fs::rename(made, path, ec);
    if (!ec) return true;
    fs::remove(made, ec);
    return false;
}

}  // namespace

bool PlaceFile(const fs::path& path, const std::string& text) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    {
        std::ifstream in(path, std::ios::binary);
        // A symbolic link is replaced even when the file behind it holds the right text, so that
        // `path` ends up a regular file.
        if (in && std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()) == text &&
            !fs::is_symlink(path, ec))
            return true;
    }
    const fs::path made = Beside(path);
    {
        std::ofstream out(made, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushing brings a write error, such as a full disk, to light before the rename could put
        // a cut-off file in place.
        if (!out.flush()) {
            fs::remove(made, ec);
            return false;
        }
    }
    return Replace(made, path);
}

bool PlaceLink(const fs::path& target, const fs::path& link) {
    std::error_code ec;
    fs::create_directories(link.parent_path(), ec);
    if (fs::is_symlink(link, ec) && fs::read_symlink(link, ec) == target && !ec) return true;
    const fs::path made = Beside(link);
    // A leftover from an earlier process with the same number would make create_symlink fail.
    fs::remove(made, ec);
    fs::create_symlink(target, made, ec);
    return !ec && Replace(made, link);
}

}  // namespace woxhost
