// Faults of the host's servers: a deaf job server, a silent user server, a lost job-logon answer,
// answers under a wrong request number, a flipped header bit and a stalled answer. Each request
// of the module is answered once with the code of its cause within the base's timer for that
// cause, and a check through the virtual base ends with the open error within that time and its
// retries, leaving no base process and no listening link port behind.
#include "CheckerHost.h"
#include "JobServer.h"
#include "jobimage/JobText.h"
#include "ZdmRig.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

namespace basejob {
namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// The header bits of a job data answer that the switch --flip-bit turns.
const std::string kLogonIdBit = "32";   // a foreign logon id: the channel ends (24927)
const std::string kLengthBit = "96";    // one data byte more than sent: the answer stalls

TEST(HostLinkFaults, EachRequestIsAnsweredWithTheCodeOfItsCauseWithinItsTimer) {
    struct Case {
        const char* label;
        std::vector<std::string> switches;
        const char* timeScale;
        std::uint32_t result;
        double bound;  // the base's timer of the cause, on the time scale, in seconds
    };
    constexpr double kFirstLogon = 2;  // the base asks for the job server 2 s after its start
    const Case cases[] = {
        {"deaf job server: no answer in 50 s", {"--deaf", "job"}, "100", kNoAnswer, 0.5},
        // The first logon of the base and the job logon it waits for each wait 180 s for the user
        // server; the request waits for no more than one of them.
        {"silent user server: not online after 180 s", {"--silent", "user"}, "60", kNotOnline, 3},
        {"lost job-logon answer: not online after 180 s", {"--silent", "job"}, "60", kNotOnline, 3},
        {"wrong request number: no answer in 50 s", {"--wrong-reqno"}, "100", kNoAnswer, 0.5},
        {"flipped logon-id bit: logon lost", {"--flip-bit", kLogonIdBit}, "100", kLogonLost, 0},
        {"stalled answer: no answer in 50 s", {"--flip-bit", kLengthBit}, "100", kNoAnswer, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Rig rig(c.switches, c.timeScale);
        ASSERT_TRUE(rig.Ready());
        const auto t0 = Clock::now();
        ASSERT_TRUE(rig.module->Send(4, OpenRequest(0x5151)));
        const auto a = NextAnswer(*rig.module);
        const double took = SecondsSince(t0);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->stamp, 0x5151u);
        EXPECT_EQ(a->result, c.result);
        EXPECT_LT(took, kFirstLogon + c.bound + 2.0);
        EXPECT_FALSE(NextAnswer(*rig.module, 1000)) << "a request is answered once";
    }
}

// The base processes of the root still running.
std::vector<pid_t> BasesOf(const woxtest::TestRoot& root) {
    const std::string entry = "WOX_ROOT=" + root.path();
    std::vector<pid_t> bases;
    for (const auto& e : std::filesystem::directory_iterator("/proc")) {
        std::ifstream comm(e.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name.rfind("WoxBase", 0) != 0) continue;
        std::ifstream in(e.path() / "environ", std::ios::binary);
        const std::string env{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (env.find(std::string(1, '\0') + entry + '\0') != std::string::npos || env.rfind(entry + '\0', 0) == 0)
            bases.push_back(static_cast<pid_t>(std::atoi(e.path().filename().c_str())));
    }
    return bases;
}

// Whether a socket listens on the loopback port (from /proc/net/tcp, without connecting to it).
bool Listening(int port) {
    std::ifstream in("/proc/net/tcp");
    char local[32];
    std::snprintf(local, sizeof local, "0100007F:%04X", port);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string slot, address, remote, state;
        if (fields >> slot >> address >> remote >> state && address == local && state == "0A") return true;
    }
    return false;
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(HostLinkFaults, ACheckEndsWithTheOpenErrorWithinTheTimerOfItsCause) {
    struct Case {
        const char* label;
        std::vector<std::string> switches;
        double bound;  // beyond a check without fault: the timer on the time scale and the retries
    };
    constexpr double kRetries = 12 * 0.1;
    const Case cases[] = {
        {"deaf job server", {"--deaf", "job"}, 0.5},
        {"silent user server", {"--silent", "user"}, 1.8 + kRetries},
        {"lost job-logon answer", {"--silent", "job"}, 1.8 + kRetries},
        {"wrong request number", {"--wrong-reqno"}, 0.5},
        {"flipped logon-id bit", {"--flip-bit", kLogonIdBit}, 5 + kRetries},
        {"stalled answer", {"--flip-bit", kLengthBit}, 0.5},
    };
    woxtest::TestRoot root;
    InstallChecker(root);
    const std::string text = SampleJobText();
    root.write_file("C:\\Jobs\\SampleJob.txt", text);
    std::vector<std::uint8_t> image;
    std::string error;
    ASSERT_TRUE(jobtext::TextToImage(text, image, error)) << error;
    ::setenv("WOX_HOST_TIME_SCALE", "100", 1);
    ::setenv("WOX_JOB_OPEN_RETRY_MS", "100", 1);
    CheckerHost host(image);
    ASSERT_TRUE(host.Loaded());
    double plain = 0;
    {
        JobServer server(root, root.host("C:\\Jobs"));
        ASSERT_TRUE(server.Running());
        const auto t0 = Clock::now();
        const CheckResult r = host.Check("SampleJob", 2);
        plain = SecondsSince(t0);
        ASSERT_FALSE(Has(r.lines, "L     Open error"));
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        JobServer server(root, root.host("C:\\Jobs"), c.switches);
        ASSERT_TRUE(server.Running());
        const auto t0 = Clock::now();
        const CheckResult r = host.Check("SampleJob", 2);
        EXPECT_LT(SecondsSince(t0), plain + c.bound + 2.0);
        EXPECT_TRUE(Has(r.lines, "E Error : 80002108"));
        EXPECT_TRUE(Has(r.lines, "L Job server processing error"));
        EXPECT_TRUE(Has(r.lines, "L     Open error"));
        EXPECT_TRUE(BasesOf(root).empty());
        EXPECT_FALSE(Listening(root.link_port(0)));
        EXPECT_FALSE(Listening(root.link_port(1)));
    }
    ::unsetenv("WOX_HOST_TIME_SCALE");
    ::unsetenv("WOX_JOB_OPEN_RETRY_MS");
}

// The base killed while the check waits for its first logon (the user server does not answer):
// the module's links break, the open fails at once and its retries are refused while the links
// are down, so the check ends with the open error after the retries.
TEST(HostLinkFaults, ACheckWhoseBaseIsKilledEndsWithTheOpenErrorAfterTheRetries) {
    woxtest::TestRoot root;
    InstallChecker(root);
    const std::string text = SampleJobText();
    root.write_file("C:\\Jobs\\SampleJob.txt", text);
    std::vector<std::uint8_t> image;
    std::string error;
    ASSERT_TRUE(jobtext::TextToImage(text, image, error)) << error;
    ::setenv("WOX_JOB_OPEN_RETRY_MS", "100", 1);
    CheckerHost host(image);
    ASSERT_TRUE(host.Loaded());
    JobServer server(root, root.host("C:\\Jobs"), {"--silent", "user"});
    ASSERT_TRUE(server.Running());
    std::atomic<bool> killed{false};
    Clock::time_point killedAt;
    std::thread killer([&] {
        for (int i = 0; i < 500 && !Listening(root.link_port(1)); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the links are up, the open waits
        for (pid_t pid : BasesOf(root)) killed = ::kill(pid, SIGKILL) == 0 || killed;
        killedAt = Clock::now();
    });
    const CheckResult r = host.Check("SampleJob", 2);
    const auto ended = Clock::now();
    killer.join();
    ::unsetenv("WOX_JOB_OPEN_RETRY_MS");
    ASSERT_TRUE(killed);
    EXPECT_LT(std::chrono::duration<double>(ended - killedAt).count(), 12 * 0.1 + 3.0);
    EXPECT_TRUE(Has(r.lines, "E Error : 80002108"));
    EXPECT_TRUE(Has(r.lines, "L     Open error"));
    EXPECT_TRUE(BasesOf(root).empty());
    EXPECT_FALSE(Listening(root.link_port(0)));
    EXPECT_FALSE(Listening(root.link_port(1)));
}

}  // namespace
}  // namespace basejob
