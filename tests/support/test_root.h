#pragma once
// A fresh installation root per test: a temporary folder set as WOX_ROOT, laid out as the system
// expects an installed PC (drive C, install folder "C:\QeltTamlo" with its ini files, the Windows
// folder "C:\Windows" named by WINDIR with qeltnc.ini). The previous environment is restored and
// the folder removed when the root goes out of scope.
#include <gtest/gtest.h>

#include <string>

namespace woxtest {

// A TCP port on 127.0.0.1 that nothing listens on now; never the same twice in one process.
int free_tcp_port();

class TestRoot {
public:
    TestRoot();
    ~TestRoot();
    TestRoot(const TestRoot&) = delete;
    TestRoot& operator=(const TestRoot&) = delete;

    // The root folder on this machine.
    const std::string& path() const { return root_; }
    // This machine's path of a Windows path below the root ("C:\QeltTamlo\module.ini").
    std::string host(const std::string& windows_path) const;

    static constexpr const char* kInstall = "C:\\QeltTamlo";
    static constexpr const char* kWindows = "C:\\Windows";

    // Ports written into WoxBase.ini ([WOXBASE] PortNumber0/1) and Zibcfclt.ini
    // ([ZIBCFCLT] UserPortNumber, UserHostName=127.0.0.1); picked free per root.
    int link_port(int index) const { return link_ports_[index & 1]; }
    int user_port() const { return user_port_; }

    // Writes a file (an ini file or any other), creating its folders; answers its host path.
    std::string write_file(const std::string& windows_path, const std::string& content) const;
    std::string read_file(const std::string& windows_path) const;
    bool exists(const std::string& windows_path) const;

    // Copies (or symlinks) the built binary <WOX_BIN_DIR>/<name> into a Windows folder, under
    // `as` when given; answers its host path.
    std::string install_binary(const std::string& name, const std::string& windows_folder,
                               const std::string& as = "") const;
    std::string link_binary(const std::string& name, const std::string& windows_folder,
                            const std::string& as = "") const;

    // The folder of the built binaries (env WOX_BIN_DIR, else the running test's folder).
    static std::string bin_dir();

private:
    std::string place_binary(const std::string& name, const std::string& windows_folder,
                             const std::string& as, bool link) const;

    std::string root_;
    std::string saved_root_, saved_windir_;
    bool had_root_ = false, had_windir_ = false;
    int link_ports_[2] = {0, 0};
    int user_port_ = 0;
};

// Fixture that gives each test its own root.
class RootTest : public ::testing::Test {
protected:
    TestRoot root;
};

}  // namespace woxtest
