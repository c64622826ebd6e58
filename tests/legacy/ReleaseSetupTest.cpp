// What a build's release profile switches on when the library initialises: the value layout of
// the trace in the build for release 0200 (and 0300 to 0521), the plain layout in the newest.
#include "TestRelease.h"
#include "Trace/TraceLogger.h"
#include "legacy/Setup/ReleaseSetup.h"
#include "platform/Trace.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

std::string LastMemoryLine() {
    static const std::regex stamp(R"(\d\d:\d\d:\d\d\.\d{3} \([0-9A-F]{5,}\)  )");
    const auto lines = TraceLogger::process().memory_lines();
    return lines.empty() ? std::string() : std::regex_replace(lines.back(), stamp, "");
}

TEST(ReleaseSetup, ValueLayoutOfTheTrace) {
    const struct {
        wox::ReleaseId release;
        const char* line;
    } cases[] = {
        {{200, false}, "v1  2\n3\n-4\n"},
        {{300, true}, "v1  2\n3\n-4\n"},
        {{160, false}, "v 1 2 3 -4\n"},
        {{540, false}, "v 1 2 3 -4\n"},
    };
    for (const auto& c : cases) {
        woxtest::ScopedRelease release(c.release);
        wox::SetUpRelease();
        TraceStrL4("v", 1, 2, 3, -4);
        EXPECT_EQ(LastMemoryLine(), c.line) << c.release.number;
    }
    TraceSetValueLayout(0);
}

}  // namespace
