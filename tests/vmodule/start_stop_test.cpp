// Start and stop of the virtual base against the scripted base: the status of each failure
// cause, the stop of a base that does not end, and runs one after another in one load.
#include "VirtualBaseFixture.h"

#include "RUV/BMCP/BmcpLink.h"
#include "VirtualModule/CYebThreadMng.h"
#include "platform/KwOsInterface.h"

#include <cstdlib>

namespace vmtest {
namespace {

using Status = std::pair<std::uint32_t, std::uint32_t>;

Status Of(const ERROR_INFO& st) { return {st.ErrCode, st.SubErrCode}; }

// Each row names the run-control code the check engine makes of the status.
TEST_F(VirtualBaseTest, FailedStartsGiveTheirStatus) {
    const struct {
        const char* name;
        const char* scenario;  // null: module.ini without the launcher key
        const char* launcher;  // WOXBASE value when not the scripted base
        std::uint32_t startWaitMs;
        Status status;
    } rows[] = {
        {"0x71000118 no launcher key", nullptr, nullptr, 10000, {0x1000, 4}},
        {"0x71000113 launcher names no program", "serve", "Base\\missing.sh", 10000, {0x2000, 5}},
        // A launcher path that would leave the install folder is refused like a missing one.
        {"0x71000118 launcher on another drive", "serve", "D:\\Base\\base.sh", 10000, {0x1000, 4}},
        {"0x71000118 launcher above the install folder", "serve", "..\\Base\\base.sh", 10000, {0x1000, 4}},
        {"0x71000118 launcher from the root", "serve", "\\Base\\base.sh", 10000, {0x1000, 4}},
        {"0x71000114 no event in time", "silent", nullptr, 800, {0x2000, 6}},
        {"0x71000115 base exit code 1", "exit=1", nullptr, 10000, {0x3000, 2}},
        {"0x71000115 base exit code 7", "exit=7", nullptr, 10000, {0x3000, 2}},
        {"0x71000116 base exit code 3", "exit=3", nullptr, 10000, {0x3000, 1}},
        {"0x71000116 base exit code 6", "exit=6", nullptr, 10000, {0x3000, 1}},
        {"0x71000118 base exit code 0", "exit=0", nullptr, 10000, {0x3000, 0}},
        {"0x71000118 base exit code 9", "exit=9", nullptr, 10000, {0x3000, 0x9000}},
        {"0x71000118 base still runs after error exit", "errexit-stay", nullptr, 10000, {0x3000, 6}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        woxtest::TestRoot rowRoot;
        std::string log;
        if (r.scenario) log = InstallScriptedBase(rowRoot, r.scenario);
        if (!r.scenario) rowRoot.write_file("C:\\QeltTamlo\\module.ini", "[Data Check]\r\nWOX=x\r\n");
        if (r.launcher)
            rowRoot.write_file("C:\\QeltTamlo\\module.ini",
                               std::string("[Data Check]\r\nWOXBASE=") + r.launcher + "\r\n");
        vmodule::Settings().startWaitMs = r.startWaitMs;
        ERROR_INFO st{0xDEAD, 0xBEEF};
        EXPECT_EQ(StartVirtualBase(&st), 0);
        EXPECT_EQ(Of(st), r.status);
        // Nothing is left: no base process, and a stop has nothing to do.
        if (!log.empty()) {
            const pid_t pid = BasePid(log);
            EXPECT_TRUE(WaitUntil([&] { return !ProcessAlive(pid); }, std::chrono::seconds(5)));
        }
        ERROR_INFO stop{0xDEAD, 0};
        EXPECT_EQ(StopVirtualBase(&stop), 1);
        EXPECT_EQ(Of(stop), Status(0, 0));
    }
}

TEST_F(VirtualBaseTest, InstallFolderMissingGivesDetail3) {
    const struct {
        const char* name;
        bool unsetWindir;
    } rows[] = {{"WINDIR not set", true}, {"no Install entry", false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        woxtest::TestRoot rowRoot;
        InstallScriptedBase(rowRoot, "serve");
        if (r.unsetWindir) ::unsetenv("WINDIR");
        else rowRoot.write_file("C:\\Windows\\qeltnc.ini", "[SETUP]\r\nInstall=\r\n");
        ERROR_INFO st{};
        EXPECT_EQ(StartVirtualBase(&st), 0);
        EXPECT_EQ(Of(st), Status(0x1000, 3));
    }
}

TEST_F(VirtualBaseTest, MissingStatusRecordAnswersZero) {
    EXPECT_EQ(StartVirtualBase(nullptr), 0);
    EXPECT_EQ(StopVirtualBase(nullptr), 0);
}

// 0x71000112: the communication stack cannot start (its bus-reset flag is taken); the base that
// was started for it is told to exit, and once the flag is free again a start succeeds.
TEST_F(VirtualBaseTest, FailedCommunicationStartStopsTheBase) {
    ASSERT_EQ(Kw_CreateFlag(913, 913, KW_ATTR_ONE, nullptr, 0), 1);
    ERROR_INFO st{};
    EXPECT_EQ(Start("serve", &st), 0);
    EXPECT_EQ(Of(st), Status(0x1000, 1));
    EXPECT_TRUE(WaitForLog(log_, [](auto& l) { return !LinesWith(l, "exit").empty(); }));
    EXPECT_TRUE(WaitModuleTasksEnded(0));
    ASSERT_EQ(Kw_DeleteFlag(913, 913, nullptr, 0), 1);

    EXPECT_EQ(Start("serve", &st), 1);
    EXPECT_TRUE(LinksUp());
}

// 0x71000117: a base that ignores the exit event is ended, so that it cannot hold the ports.
TEST_F(VirtualBaseTest, StopOfABaseThatDoesNotEnd) {
    ERROR_INFO st{};
    ASSERT_EQ(Start("noexit", &st), 1);
    ASSERT_TRUE(LinksUp());
    const pid_t pid = BasePid(log_);
    ASSERT_TRUE(ProcessAlive(pid));
    EXPECT_EQ(StopVirtualBase(&st), 0);
    EXPECT_EQ(Of(st), Status(0x4000, 7));
    EXPECT_TRUE(WaitUntil([&] { return !ProcessAlive(pid); }, std::chrono::seconds(5)));
    EXPECT_EQ(StopVirtualBase(&st), 1) << "nothing left to stop";
}

TEST_F(VirtualBaseTest, ThreeRunsInOneLoadLeaveNoTaskOrSocket) {
    const int threads = ThreadCount();
    const int sockets = SocketCount();
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        woxtest::TestRoot runRoot;
        log_ = InstallScriptedBase(runRoot, "serve");
        ERROR_INFO st{};
        ASSERT_EQ(StartVirtualBase(&st), 1);
        EXPECT_EQ(Of(st), Status(0, 0));
        ASSERT_TRUE(LinksUp());
        EXPECT_EQ(StartVirtualBase(&st), 1) << "a second start while running answers 1";
        EXPECT_EQ(LinesWith(ReadLog(log_), "start ").size(), 1u) << "and starts no second base";
        EXPECT_TRUE(WaitForLog(log_, [](auto& l) { return LinesWith(l, "linkup 0").size() >= 2; }));

        EXPECT_EQ(StopVirtualBase(&st), 1);
        EXPECT_EQ(Of(st), Status(0, 0));
        EXPECT_TRUE(WaitForLog(log_, [](auto& l) { return !LinesWith(l, "exit").empty(); }));
        EXPECT_TRUE(WaitModuleTasksEnded(0));
        EXPECT_TRUE(WaitUntil([&] { return ThreadCount() == threads; }, std::chrono::seconds(5)))
            << ThreadCount() << " threads, " << threads << " before";
        EXPECT_EQ(SocketCount(), sockets);
        EXPECT_EQ(BMCP_LinkState(0, 0), 0) << "no link is left";
    }
}

}  // namespace
}  // namespace vmtest
