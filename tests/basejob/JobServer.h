#pragma once
// The stand-in job server for a test root: started on the root's user port with the jobs of a
// folder and fault switches; ended when it goes out of scope. Its log holds one line per frame.
#include "test_root.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace basejob {

class JobServer {
public:
    JobServer(const woxtest::TestRoot& root, const std::string& jobs, const std::vector<std::string>& switches = {});
    ~JobServer();
    JobServer(const JobServer&) = delete;
    JobServer& operator=(const JobServer&) = delete;
    bool Running() const { return pid_ > 0; }
    // The data of every frame the server received on the role ("job", "line"), as hex.
    std::vector<std::string> Frames(const std::string& role) const;

private:
    pid_t pid_ = -1;
    std::string log_;
};

// The text form of the sample job.
std::string SampleJobText();

}  // namespace basejob
