#pragma once
// WoxHost's own installation for lanes read through the virtual base: the launcher and the
// resident base placed where module.ini's "WOXBASE" names them, free loopback ports in
// Zibcfclt.ini and WoxBase.ini, and the stand-in job server on the user port, serving the job file
// under the lanes' job name. Whatever was started is ended again: by Stop, by the destructor, and
// on SIGINT, SIGTERM or SIGHUP by the signal watcher, which also removes the root and gives up
// the program's named objects.
#include <signal.h>
#include <sys/types.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace woxhost {

// The module.ini line that names the launcher.
inline constexpr const char kLauncherLine[] = "WOXBASE=Client\\DataChk\\WoxBase.exe\n";

class BaseServers {
public:
    BaseServers() = default;
    // Ends the signal watcher too.
    ~BaseServers();
    BaseServers(const BaseServers&) = delete;
    BaseServers& operator=(const BaseServers&) = delete;

    // Places the base programs of `bin` into the install folder, writes the base's ini files with
    // free ports and starts the job server; `jobFile` (may be empty) is served as job `job`.
    // `resident`: the server is for a resident base, left running detached from this program and
    // noted in the root (Stop leaves it), and is ready when Start returns; a server of this
    // program's own may still be starting (WaitReady). False with a note on standard error.
    bool Start(const std::filesystem::path& bin, const std::filesystem::path& root, const std::string& job,
               const std::string& jobFile, bool resident = false);
    // Waits until the server of this program's own that Start started is ready (at once without
    // one). False, with a note on standard error, when it ends or is not ready within 30 s.
    bool WaitReady();
    // Ends every base process this program still has as a child, then the job server.
    void Stop();
    // From here on SIGINT, SIGTERM and SIGHUP stop the servers, remove the root they were
    // installed into, give up the program's named objects and then end the program by the signal.
    // Call before any thread is started.
    void WatchSignals();

private:
    static constexpr int kEndWatch = SIGUSR2;  // sent by the destructor: the watcher ends

    std::mutex lock_;
    pid_t server_ = -1;
    std::filesystem::path ready_;  // the file that the starting server creates once it is ready
    int port_ = 0;                 // the server's port
    std::filesystem::path root_;  // the root Start installed into: removed on a signal
    std::thread watcher_;
};

}  // namespace woxhost
