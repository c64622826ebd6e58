#include "test_root.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "child.h"

namespace fs = std::filesystem;

namespace woxtest {

// Ports are taken below the kernel's ephemeral range (32768 and up here), so that no connection's
// own port and no other process's bind to port 0 can take a port between its pick and its use.
// A picked port is held by a lock on a file of its number in a folder that every test process on
// the machine shares, so that tests running at once, in this tree or another, never pick the same
// port while the first of them has not bound it yet. A process keeps the locks of its last
// kHeldPorts picks (each pick's bind follows it long before), so that a long run does not run out
// of descriptors or ports.
namespace {

constexpr std::size_t kHeldPorts = 256;

// Called under free_tcp_port's lock.
bool ReservePort(int port) {
    static std::deque<int> held;
    static const std::string folder = [] {
        const std::string f = (fs::temp_directory_path() / "wox-test-ports").string();
        std::error_code ec;
        fs::create_directories(f, ec);
        return f;
    }();
    const std::string file = folder + "/" + std::to_string(port);
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return true;  // no shared folder: the bind test alone decides
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    held.push_back(fd);
    if (held.size() > kHeldPorts) {
        ::close(held.front());
        held.pop_front();
    }
    return true;
}

}  // namespace

int free_tcp_port() {
    constexpr int kFirst = 20000;
    constexpr int kCount = 12000;
    static std::mutex m;
    static int next = static_cast<int>(::getpid() * 7919L % kCount);
    std::lock_guard<std::mutex> lock(m);
    for (int attempt = 0; attempt < kCount; ++attempt) {
        const int port = kFirst + next;
        next = (next + 1) % kCount;
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (fd < 0) break;
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<std::uint16_t>(port));
        const bool free = ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        ::close(fd);
        if (free && ReservePort(port)) return port;
    }
    ADD_FAILURE() << "no free TCP port";
    return 0;
}

namespace {

// Windows path below the root -> host path, case kept as written (the layout is created here).
std::string plain_host(const std::string& root, const std::string& windows_path) {
    std::string p = windows_path;
    for (char& c : p)
        if (c == '\\') c = '/';
    if (p.size() >= 2 && p[1] == ':') p = std::string(1, static_cast<char>(p[0] & ~0x20)) + p.substr(2);
    while (!p.empty() && p[0] == '/') p.erase(0, 1);
    return root + "/" + p;
}

void set_env(const char* name, bool had, const std::string& value) {
    if (had)
        ::setenv(name, value.c_str(), 1);
    else
        ::unsetenv(name);
}

}  // namespace

TestRoot::TestRoot() {
    std::string tmpl = (fs::temp_directory_path() / "woxroot-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a temporary root");
    root_ = tmpl;
    if (const char* r = std::getenv("WOX_ROOT")) had_root_ = true, saved_root_ = r;
    if (const char* w = std::getenv("WINDIR")) had_windir_ = true, saved_windir_ = w;
    ::setenv("WOX_ROOT", root_.c_str(), 1);
    ::setenv("WINDIR", kWindows, 1);

    link_ports_[0] = free_tcp_port();
    link_ports_[1] = free_tcp_port();
    user_port_ = free_tcp_port();
    const std::string install = kInstall;
    write_file(std::string(kWindows) + "\\qeltnc.ini", "[SETUP]\r\nInstall=" + install + "\r\n");
    write_file(install + "\\module.ini", "[Data Check]\r\n[System]\r\n");
    write_file(install + "\\Client\\Ini\\WoxDataCheck.ini",
               "[TraceMode]\r\nGetTrace=No\r\nOnMemory=No\r\n");
    write_file(install + "\\Client\\Ini\\WoxBase.ini",
               "[WOXBASE]\r\nPortNumber0=" + std::to_string(link_ports_[0]) +
                   "\r\nPortNumber1=" + std::to_string(link_ports_[1]) + "\r\n");
    write_file(install + "\\Client\\Ini\\Zibcfclt.ini",
               "[ZIBCFCLT]\r\nUserHostName=127.0.0.1\r\nUserPortNumber=" +
                   std::to_string(user_port_) + "\r\n");
}

TestRoot::~TestRoot() {
    set_env("WOX_ROOT", had_root_, saved_root_);
    set_env("WINDIR", had_windir_, saved_windir_);
    std::error_code ec;
    fs::remove_all(root_, ec);
}

std::string TestRoot::host(const std::string& windows_path) const {
    return plain_host(root_, windows_path);
}

std::string TestRoot::write_file(const std::string& windows_path, const std::string& content) const {
    const std::string h = host(windows_path);
    fs::create_directories(fs::path(h).parent_path());
    std::ofstream out(h, std::ios::binary | std::ios::trunc);
    out << content;
    if (!out) ADD_FAILURE() << "cannot write " << h;
    return h;
}

std::string TestRoot::read_file(const std::string& windows_path) const {
    std::ifstream in(host(windows_path), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool TestRoot::exists(const std::string& windows_path) const {
    std::error_code ec;
    return fs::exists(host(windows_path), ec);
}

std::string TestRoot::bin_dir() {
    if (const char* d = std::getenv("WOX_BIN_DIR")) return d;
    return fs::path(self_path()).parent_path().string();
}

std::string TestRoot::place_binary(const std::string& name, const std::string& windows_folder,
                                   const std::string& as, bool link) const {
    const fs::path from = fs::path(bin_dir()) / name;
    const fs::path to = fs::path(host(windows_folder)) / (as.empty() ? name : as);
    fs::create_directories(to.parent_path());
    std::error_code ec;
    fs::remove(to, ec);
    if (link)
        fs::create_symlink(from, to, ec);
    else
        fs::copy_file(from, to, ec);
    if (ec) ADD_FAILURE() << "cannot place " << from << " at " << to << ": " << ec.message();
    return to.string();
}

std::string TestRoot::install_binary(const std::string& name, const std::string& windows_folder,
                                     const std::string& as) const {
    return place_binary(name, windows_folder, as, false);
}

std::string TestRoot::link_binary(const std::string& name, const std::string& windows_folder,
                                  const std::string& as) const {
    return place_binary(name, windows_folder, as, true);
}

}  // namespace woxtest
