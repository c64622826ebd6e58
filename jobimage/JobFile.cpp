#include "jobimage/JobFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace jobtext {

bool ReadJobFile(const std::string& path, std::string& data, std::string& cause) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        cause = errno == ENOENT ? "no such file" : std::string("cannot be read: ") + std::strerror(errno);
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        cause = "is a folder, not a job file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        cause = std::string("cannot be read: ") + std::strerror(errno);
        return false;
    }
    data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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
