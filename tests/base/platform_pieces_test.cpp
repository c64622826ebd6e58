// The base platform pieces: the fatal-error report, the platform start and the resource
// counters, the communication-trace controls with the system-log ring, the byte order.
#include "base/Platform/ByteOrder.h"
#include "base/Platform/FatalError.h"
#include "base/Platform/PlatformStart.h"
#include "base/Platform/ResourceCounters.h"
#include "base/Platform/TrsControl.h"
#include "child.h"
#include "platform/KwOsInterface.h"
#include "test_root.h"
#include "w32/process.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

// Checked while compiling, so a wrong swap stops the build. The second half takes the swapped
// value back to 0x11223344.
static_assert(HostToNet32(0x11223344u) == 0x44332211u && NetToHost32(0x44332211u) == 0x11223344u);
static_assert(Swap16(0x1122) == 0x2211);

// A task that reports a fatal error is parked; the main thread goes on and ends the process.
const bool kFatalChild = woxtest::register_child("fatal", [](const std::vector<std::string>&) {
    Kw_Init(nullptr, 0);
    std::uint16_t id = 0;
    // The code 0x90101 holds class 9 above the error point 0x0101, which gives the "BMCPB Error"
    // line that the parent test looks for.
    Kw_CreateTask(1, [](void*) { FatalErrorReport(0x90101); }, nullptr, 98, 4096, &id, nullptr, 0);
    // Gives the task time to print its report; if the process ended at once, the parent could miss
    // the line.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    std::printf("main thread goes on\n");
    // Ends the whole process, parked task included. The return behind it only satisfies the
    // lambda's result type.
    ExitProcess(0);
    return 0;
});

// Collects standard output until the command closes it, then stores the wait status, where 0 means
// a normal exit with code 0. If the pipe cannot be opened, the status keeps the caller's value, so
// callers start it at a failing one such as -1.
std::string RunCommand(const std::string& command, int* status) {
    std::string out;
    if (std::FILE* p = ::popen(command.c_str(), "r")) {
        char buf[256];
        while (std::fgets(buf, sizeof buf, p)) out += buf;
        *status = ::pclose(p);
    }
    return out;
}

TEST(FatalError, ClassNamesAndReportLine) {
    // Class 0 and classes above 20 give an empty string, not a null pointer.
    const struct {
        std::uint16_t moduleClass;
        const char* name;
    } rows[] = {{0, ""}, {1, "CMM Error"}, {2, "TIM Error"}, {9, "BMCPB Error"}, {12, "COMAPIB Error"},
                {19, "GROUPB Error"}, {20, "GROUPM Error"}, {21, ""}, {0xFFFF, ""}};
    for (const auto& r : rows) EXPECT_STREQ(FatalClassName(r.moduleClass), r.name) << r.moduleClass;
    char line[64];
    FatalErrorText(FatalCode(FATAL_BMCPB, 0x0101), line, sizeof line);
    EXPECT_STREQ(line, "    BMCPB Error !! (Err Point:0x0101)\r\n");
}

TEST(FatalError, ReportParksOnlyTheCallingTask) {
    int status = -1;
    // The quotes keep a program path with spaces in one piece for the shell.
    const std::string out = RunCommand("'" + woxtest::self_path() + "' --wox-child fatal", &status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(out.find("    BMCPB Error !! (Err Point:0x0101)\r\n"), std::string::npos) << out;
    EXPECT_NE(out.find("main thread goes on"), std::string::npos) << out;
}

class PlatformPiecesTest : public ::testing::Test {
protected:
    // Once per process: the platform's semaphores cannot be created twice.
    static void SetUpTestSuite() {
        // The derived TrsTest suite runs this function again, but a static local is initialised
        // only once. The comma runs Kw_Init first and keeps the result of BasePlatformStart.
        static const int started = (Kw_Init(nullptr, 0), BasePlatformStart());
        ASSERT_EQ(started, 1);
    }
};

TEST_F(PlatformPiecesTest, CountersNeedABufferLargeEnough) {
    struct Case {
        // The length goes both ways: in with the bytes offered, out with the bytes filled.
        int (*read)(void*, std::uint32_t*);
        std::uint32_t need;
        std::vector<std::uint32_t> start;
    };
    const Case cases[] = {{CMM_ReadCounters, 16, {200, 0, 6000, 0}}, {TIM_ReadCounters, 8, {1100, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.need);
        std::uint32_t words[8];
        std::memset(words, 0xAB, sizeof words);
        // Four bytes short, for example 12 where 16 are needed: the call must refuse and leave
        // both the length and the 0xAB pattern untouched.
        std::uint32_t length = c.need - 4;
        EXPECT_EQ(c.read(words, &length), 0);
        EXPECT_EQ(length, c.need - 4);
        EXPECT_EQ(words[0], 0xABABABABu);
        // Offers 32 bytes; the answer must shrink to the 16 or 8 really used, that is four or two
        // words.
        length = sizeof words;
        EXPECT_EQ(c.read(words, &length), 1);
        EXPECT_EQ(length, c.need);
        EXPECT_EQ(std::vector<std::uint32_t>(words, words + c.need / 4), c.start);
    }
}

// The TRS files lie in the working directory: each test works in its own root.
class TrsTest : public PlatformPiecesTest {
protected:
    void SetUp() override {
        ASSERT_NE(::getcwd(saved_, sizeof saved_), nullptr);
        ASSERT_EQ(::chdir(root_.path().c_str()), 0);
        // Ring and position belong to the process, so lines of an earlier test would otherwise
        // shift the offsets.
        TRS_Clear();
    }
    void TearDown() override {
        // The switches outlive the test, so they go off while its own root is still the working
        // directory; root_ is destroyed only after the process has left it.
        TRS_SetMode(TRS_LOG_OFF);
        TRS_SetMode(TRS_TRACE_OFF);
        ASSERT_EQ(::chdir(saved_), 0);
    }
    static std::string Ring(std::size_t offset, std::size_t n) {
        std::string s(n, '\0');
        // Cuts the string to the bytes actually read.
        s.resize(TRS_ReadRing(offset, s.data(), n));
        return s;
    }
    static std::size_t FileSize(const char* name) {
        std::error_code ec;
        // The overload with an error code does not throw, so a missing file counts as size 0.
        const auto n = std::filesystem::file_size(name, ec);
        return ec ? 0 : static_cast<std::size_t>(n);
    }
    woxtest::TestRoot root_;
    char saved_[4096];
};

TEST_F(TrsTest, ModeCodesSwitchAndDeleteTheirFiles) {
    struct Case {
        int code;
        const char* deletes;
        std::uint8_t trace, log;
    };
    // The rows build on each other, as the switches carry over. Code 5 is accepted but changes
    // nothing: trace stays 1 from the row before.
    const Case cases[] = {{TRS_TRACE_ON, kTrsTraceFile, 1, 0}, {5, nullptr, 1, 0}, {TRS_LOG_ON, kTrsSysLogFile, 1, 1},
                          {TRS_TRACE_OFF, nullptr, 0, 1}, {TRS_LOG_OFF, nullptr, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Both files are made anew for each row, so a missing one was deleted by this row's code.
        std::ofstream(kTrsTraceFile) << "old";
        std::ofstream(kTrsSysLogFile) << "old";
        EXPECT_EQ(TRS_SetMode(c.code), 1);
        EXPECT_EQ(TRS_TraceSwitch(), c.trace);
        EXPECT_EQ(TRS_LogSwitch(), c.log);
        for (const char* f : {kTrsTraceFile, kTrsSysLogFile})
            EXPECT_EQ(std::filesystem::exists(f), c.deletes == nullptr || std::strcmp(c.deletes, f) != 0) << f;
    }
}

TEST_F(TrsTest, SystemLogLinesGoToTheRingAndTheFile) {
    TRS_SysLogWrite(1, "ignored while off");
    EXPECT_EQ(TRS_RingPosition(), 0u);
    EXPECT_FALSE(std::filesystem::exists(kTrsSysLogFile));

    ASSERT_EQ(TRS_SetMode(TRS_LOG_ON), 1);
    TRS_SysLogWrite(1, "first");
    // The switch goes from 1 to 2 with the first line written.
    EXPECT_EQ(TRS_LogSwitch(), 2);
    const std::size_t first = TRS_RingPosition();
    // Reads four bytes beyond the position, where the end mark "FFFF" stands. The position does
    // not count it, and the file, exactly as long as the position, does not get it.
    const std::string head = Ring(0, first + 4);
    EXPECT_EQ(head.rfind("\n[BMCP_B  ] ", 0), 0u) << head;
    EXPECT_NE(head.find("msec> first"), std::string::npos) << head;
    EXPECT_EQ(head.substr(first), "FFFF");
    EXPECT_EQ(FileSize(kTrsSysLogFile), first);

    // A line that does not fit behind the position starts at the front again.
    const std::string big(60000, 'x');
    TRS_SysLogWrite(3, big.c_str());
    // The difference is one whole line with its heading, and shows that this line still fitted
    // behind "first".
    const std::size_t bigLine = TRS_RingPosition() - first;
    EXPECT_GT(bigLine, big.size());
    TRS_SysLogWrite(4, big.c_str());
    EXPECT_EQ(TRS_RingPosition(), bigLine);  // the same length, from position 0
    EXPECT_EQ(Ring(0, 7), "\n[ZUM  ");

    // A line longer than the ring reaches the file only.
    const std::size_t fileBefore = FileSize(kTrsSysLogFile);
    const std::string huge(kTrsRingBytes, 'y');
    TRS_SysLogWrite(5, huge.c_str());
    EXPECT_EQ(TRS_RingPosition(), 0u);
    EXPECT_GT(FileSize(kTrsSysLogFile), fileBefore + huge.size());

    // Moves the position off 0, so that the check after TRS_Clear proves something.
    TRS_SysLogWrite(2, "after");
    TRS_Clear();
    EXPECT_EQ(TRS_RingPosition(), 0u);
    EXPECT_EQ(Ring(0, 8), std::string(8, '\0'));
}

}  // namespace
