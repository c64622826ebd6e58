/*
 * Reads a whole job file into memory or answers false with the cause as a short phrase.
 */
#include "jobimage/JobFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace jobtext {

bool ReadJobFile(const std::string& path, std::vector<std::uint8_t>& data, std::string& cause) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        cause = errno == ENOENT ? "no such file" : std::string("cannot be read: ") + std::strerror(errno);
        return false;
    }
    // Asked before opening, since on Linux a folder can be opened for reading and fails only at
    // the first read.
    if (S_ISDIR(st.st_mode)) {
        cause = "is a folder, not a job file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        cause = std::string("cannot be read: ") + std::strerror(errno);
        return false;
    }
    // The size the file has now; a file that grows meanwhile is read on to its end.
    data.clear();
    data.reserve(static_cast<std::size_t>(st.st_size));
    // The last read usually comes up short and fails, yet its bytes count: 70000 bytes arrive as
    // 65536 and then 4464.
    char chunk[1 << 16];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) data.insert(data.end(), chunk, chunk + in.gcount());
    // The fail state is normal at the end of the file, so only bad() tells a real read error.
    if (in.bad()) {
        cause = "cannot be read";
        return false;
    }
    if (data.empty()) {
        cause = "is empty";
        return false;
    }
    return true;
}

}  // namespace jobtext
