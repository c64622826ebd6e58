#pragma once
// An installation root for a fuzz target's process: a temporary folder (in memory when /dev/shm
// is there, since targets write a file per input) set as WOX_ROOT, with the Windows folder named
// by WINDIR holding qeltnc.ini (install folder C:\QeltTamlo). Removed when the process ends.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fuzzroot {

class Root {
public:
    Root() {
        std::error_code ec;
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string tmpl = (base / "wox-fuzz-XXXXXX").string();
        if (mkdtemp(tmpl.data()) == nullptr) std::abort();
        path_ = tmpl;
        setenv("WOX_ROOT", path_.c_str(), 1);
        setenv("WINDIR", "C:\\Windows", 1);
        Write("C/Windows/qeltnc.ini", "[SETUP]\r\nInstall=C:\\QeltTamlo\r\n");
    }
    ~Root() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }

    // This machine's path of a file below the root, given with "/" ("C/QeltTamlo/module.ini").
    std::filesystem::path Host(const std::string& relative) const { return path_ / relative; }

    // Writes a file below the root, creating its folders.
    void Write(const std::string& relative, const void* data, std::size_t size) const {
        const std::filesystem::path p = Host(relative);
        std::filesystem::create_directories(p.parent_path());
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    void Write(const std::string& relative, const std::string& text) const { Write(relative, text.data(), text.size()); }

    // Makes `relative` a symbolic link to the file `target` below the root.
    void Link(const std::string& relative, const std::string& target) const {
        const std::filesystem::path p = Host(relative);
        std::filesystem::create_directories(p.parent_path());
        std::error_code ec;
        std::filesystem::remove(p, ec);
        std::filesystem::create_symlink(Host(target), p);
    }

private:
    std::filesystem::path path_;
};

// A TCP port on 127.0.0.1 that nothing listens on now (for the link ports of a fuzz root, so that
// no link of the target meets a base or module of another run).
inline int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    int port = 0;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    if (fd >= 0) ::close(fd);
    if (port == 0) std::abort();
    return port;
}

// Writes WoxBase.ini with two free link ports.
inline void WriteLinkPorts(const Root& root) {
    const int p0 = FreePort();
    int p1 = FreePort();
    while (p1 == p0) p1 = FreePort();
    root.Write("C/QeltTamlo/Client/Ini/WoxBase.ini",
               "[WOXBASE]\r\nPortNumber0=" + std::to_string(p0) + "\r\nPortNumber1=" + std::to_string(p1) + "\r\n");
}

}  // namespace fuzzroot
