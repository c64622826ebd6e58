#pragma once
// Runs the base's host link in a child process against the stand-in job server. The child brings
// up the platform, the host-channel task and (for logon-manager scripts) the logon manager, plays
// the part of their owners and prints one line per message it receives; the parent compares
// those lines and the frames that the server logged.
#include "test_root.h"

#include <string>
#include <vector>

namespace hostlink {

// The stand-in server on the root's user port, killed when this goes out of scope.
class Server {
public:
    Server(const woxtest::TestRoot& root, const std::vector<std::string>& switches);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;
    // Lines of the server's log so far ("accept", "frame <role> <hex>", "close <role>").
    std::vector<std::string> Log() const;
    // The logged frames of a role, as hex text.
    std::vector<std::string> Frames(const std::string& role) const;

private:
    std::string log_;
    int pid_ = -1;
};

// Runs the child script; answers its output lines (exit status checked by the caller).
struct ChildResult {
    int status = -1;
    std::vector<std::string> lines;
};
ChildResult RunChild(const std::string& script, const std::vector<std::string>& args = {});

// The text form of the output for failure messages.
std::string Join(const std::vector<std::string>& lines);

}  // namespace hostlink
