// The value layout of the trace (the builds for release 0200 and releases 0300 to 0521): lines
// of three and four values and the job-API timer, in the memory list and in the trace file.
#include "Trace/TraceLogger.h"
#include "platform/Trace.h"
#include "test_root.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

// The texts behind the time stamps of a trace text ("hh:mm:ss.mmm (TTTTT)  ").
std::string WithoutStamps(const std::string& text) {
    static const std::regex stamp(R"(\d\d:\d\d:\d\d\.\d{3} \([0-9A-F]{5,}\)  )");
    return std::regex_replace(text, stamp, "");
}

std::string LastMemoryLine() {
    const auto lines = TraceLogger::process().memory_lines();
    return lines.empty() ? std::string() : WithoutStamps(lines.back());
}

TEST(TraceLayout, MemoryListThenTraceFile) {
    TraceSetValueLayout(1);
    // Until the settings are read every line is kept in memory.
    TraceStrL4("v", 1, 2, 3, -4);
    EXPECT_EQ(LastMemoryLine(), "v1  2\n3\n-4\n");
    TraceStrL3("t", 1, 2, 3);
    EXPECT_EQ(LastMemoryLine(), "t 1 2 3\n");  // three values keep the plain layout in memory
    const std::size_t kept = TraceLogger::process().memory_lines().size();
    JobApiTimer(0, 2, "ZibJobReadBlock");
    JobApiTimer(1, 2, "ZibJobReadBlock");  // the timer writes to the trace file only
    EXPECT_EQ(TraceLogger::process().memory_lines().size(), kept);

    woxtest::TestRoot root;
    const std::string folder = "C:\\QeltTamlo\\Client\\Data\\DataChkLog";
    root.write_file(folder + "\\keep.txt", "");
    TraceSetMode(TRACE_MODE_ON | TRACE_MODE_FILE, 1);
    TraceStrL3("t", 1, 2, 3);
    TraceStrL4("v", 1, 2, 3, 4);
    JobApiTimer(0, 3, "ZibJobLocalCreateData");
    JobApiTimer(1, 3, "ZibJobLocalCreateData");  // index 3 writes nothing
    JobApiTimer(0, 1, "ZibJobClose");             // a start writes nothing
    JobApiTimer(1, 1, "ZibJobClose");
    TraceFlush();
    // The memory list goes first into the file; the lines written since follow it.
    const std::string whole = WithoutStamps(root.read_file(folder + "\\WoxChkTrace00.log"));
    const std::size_t dumped = whole.find("t 1 2 3\n");
    ASSERT_NE(dumped, std::string::npos) << whole;
    const std::string file = whole.substr(dumped + 8);
    EXPECT_TRUE(std::regex_match(file, std::regex("t1  2\n3\nv1  2\n3\n4\n\\d+  ZibJobClose\nFileTraceEnd\n"))) << file;
    TraceSetValueLayout(0);
}

}  // namespace
