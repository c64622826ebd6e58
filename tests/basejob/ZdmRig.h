#pragma once
// A real base with the stand-in job server and a scripted module in a fresh root, and the module's
// data requests and answers as the data-request manager's tests build and read them.
#include "BaseHarness.h"
#include "JobServer.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace basejob {

inline constexpr std::uint32_t kLogonLost = 24964, kNoAnswer = 24965, kNotOnline = 24966, kTableFull = 24967;

using Params = std::vector<std::pair<std::uint8_t, Bytes>>;

inline Bytes Request(std::uint32_t stamp, std::uint8_t code, const Params& params) {
    Bytes r;
    Le16(r, 0);  // job data
    Le16(r, 0);
    Le32(r, 0);
    Le32(r, 1);  // module number
    Le32(r, stamp);
    r.resize(48);
    Bytes p;
    for (const auto& [tag, data] : params) {
        p.push_back(tag);
        Le32(p, static_cast<std::uint32_t>(data.size()));
        p.insert(p.end(), data.begin(), data.end());
    }
    r.push_back(code);
    r.resize(r.size() + 4);
    Le32(r, static_cast<std::uint32_t>(p.size()));
    r.insert(r.end(), p.begin(), p.end());
    return r;
}

inline Bytes Text(const char* s) { return Bytes(s, s + std::strlen(s)); }
inline Bytes OpenRequest(std::uint32_t stamp) {
    return Request(stamp, 17, {{0x81, {3}}, {0x91, Text("SampleJob")}, {0x96, Text("1")}, {0xD1, {2}}});
}

// The hex of a close request the base builds for the first file of the server (data type 3).
inline const std::string kCloseOfFirstFile = "12000000000F000000810100000003980400000001000000";

struct Answer {
    std::uint32_t stamp, result;
    Bytes payload;
};

inline std::optional<Answer> NextAnswer(Module& m, int timeoutMs = 20000) {
    const auto f = m.Receive(1, timeoutMs);
    if (!f || f->type != 4 || f->payload.size() < 32) return std::nullopt;
    return Answer{GetLe32(f->payload, 12), GetLe32(f->payload, 16), f->payload};
}

// A base with its server and module in a fresh root; the switches go to the server and the time
// scale of the host link's long timers to the base.
struct Rig {
    explicit Rig(const std::vector<std::string>& switches, const char* timeScale = nullptr) {
        root.write_file("C:\\Jobs\\SampleJob.txt", SampleJobText());
        root.write_file("C:\\QeltTamlo\\Client\\Data\\DataChkLog\\.keep", "");
        if (timeScale) ::setenv("WOX_HOST_TIME_SCALE", timeScale, 1);
        server = std::make_unique<JobServer>(root, root.host("C:\\Jobs"), switches);
        base = std::make_unique<BaseProgram>(root);
        ::unsetenv("WOX_HOST_TIME_SCALE");
        module = std::make_unique<Module>(root);
    }
    bool Ready() const { return server->Running() && base->Started() && module->Connected(); }
    // Whether the server receives a job frame with the data (hex) within 10 s.
    bool ServerSaw(const std::string& data) const {
        for (int i = 0; i < 200; ++i) {
            for (const std::string& f : server->Frames("job"))
                if (f == data) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    bool ServerSawClose() const { return ServerSaw(kCloseOfFirstFile); }
    woxtest::TestRoot root;
    std::unique_ptr<JobServer> server;
    std::unique_ptr<BaseProgram> base;
    std::unique_ptr<Module> module;
};

}  // namespace basejob
