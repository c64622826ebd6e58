// The job-access binding of the builds that read the job block by block: the "JMfunc" trace
// lines of the builds up to release 0016, and none in later builds.
#include "NcImage.h"
#include "TestRelease.h"
#include "Trace/TraceLogger.h"
#include "legacy/JobApi/ZibJobBinding.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

namespace {

// Drives the job-access binding directly and compares the text it leaves in the trace. The trace
// logger belongs to the whole process, so the fixture notes how many lines exist once the data
// manager is set up and later reads back only what follows. Every test selects a release first,
// then calls the binding, then compares the kept lines as a whole list, so an extra, missing or
// reordered line fails too.
class JobApiBindingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ncfixture::MessagePools());
        ZDMAPI_SetAreaSizes(legacydm::kReadImageSize, legacydm::kDataAreaSize);
        ZDMAPI_Init();
        // Taken after the init call, so lines traced by the setup itself stay out of the
        // comparison.
        mark = TraceLogger::process().memory_lines().size();
    }
    // The fault-hook lines traced since SetUp, without time stamp and source line.
    std::vector<std::string> Lines() const {
        const auto all = TraceLogger::process().memory_lines();
        std::vector<std::string> out;
        // Group 1 ends before the colon and group 2 starts at the closing bracket, so
        // "[ZibJobReadBlock][JMfunc:120] ST" becomes "[ZibJobReadBlock][JMfunc] ST". Lines of
        // another form are skipped.
        const std::regex hook(R"(.*  (\[[A-Za-z_]+\]\[[A-Za-z]+):\s*\d+(\] .*))");
        for (std::size_t i = mark; i < all.size(); ++i) {
            std::smatch m;
            std::string line = all[i];
            while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
            if (std::regex_match(line, m, hook)) out.push_back(m[1].str() + m[2].str());
        }
        return out;
    }
    std::size_t mark = 0;
    ERROR_INFO e{};
};

TEST_F(JobApiBindingTest, TraceLinesOfRelease0001) {
    woxtest::ScopedRelease release({1, false});
    IJobBlockAccess& b = legacyjob::Binding();
    std::uint32_t key = 0;
    // No job is open: the read fails, so no received-values line.
    const std::uint32_t file = ZDMAPI_Areas().read->fileId;
    EXPECT_EQ(b.ReadBlock(file, 8, "BOARD", "BOARD", &key, &e), 0);
    // The null key pointer is deliberate input: both the start and the end line must show it as
    // "(null)".
    EXPECT_EQ(b.LocalCreateData(0x01000005, nullptr, &e), 0);
    char first[128];
    std::snprintf(first, sizeof first,
                  "[ZibJobReadBlock][JMfunc] ST [PARAMETER 1] FileID[0x%08X]  DataType[0x08]  DataName[BOARD]", file);
    const std::vector<std::string> expected = {
        first,
        "[ZibJobReadBlock][JMfunc] ST [PARAMETER 2] BlockPath[BOARD]",
        "[ZibJobReadBlock][JMfunc] ED [RESULT] 0x00000000",
        "[ZibJobLocalCreateData][JMfunc] ST [PARAMETER] JopDataKey[0x01000005] DataKey[(null)]",
        "[ZibJobLocalCreateData][JMfunc] ED [RESULT] 0x00000000 [DATAKEY] (null)",
    };
    std::vector<std::string> jm;
    // The failed read can also leave a data manager line, as the release 0019 test shows, so only
    // the binding's own lines are compared here.
    for (const std::string& l : Lines())
        if (l.find("[JMfunc]") != std::string::npos) jm.push_back(l);
    EXPECT_EQ(jm, expected);
}

TEST_F(JobApiBindingTest, ReceivedValuesAfterASuccessfulCall) {
    woxtest::ScopedRelease release({1, false});
    IJobBlockAccess& b = legacyjob::Binding();
    const std::uint32_t jobKey = ncfixture::Load(ncfixture::Rec(0, 1, "A", ncfixture::Item("X", "1")));
    // A recognisable start value: the start line must print what the caller passed in, the end
    // line the key that the call wrote.
    std::uint32_t key = 0x12345678;
    ASSERT_EQ(b.LocalCreateData(jobKey, &key, &e), 1);
    ASSERT_EQ(b.LocalCloseData(key, &e), 1);
    char k[64];
    // Formatted only after the calls, because LocalCreateData replaces the start value.
    std::snprintf(k, sizeof k, "0x%08X", key);
    std::vector<std::string> jm;
    for (const std::string& l : Lines())
        if (l.find("[JMfunc]") != std::string::npos) jm.push_back(l);
    char createStart[128];
    std::snprintf(createStart, sizeof createStart,
                  "[ZibJobLocalCreateData][JMfunc] ST [PARAMETER] JopDataKey[0x%08X] DataKey[0x12345678]", jobKey);
    EXPECT_EQ(jm, (std::vector<std::string>{createStart, "[ZibJobLocalCreateData][JMfunc] ED [RESULT] 0x00000001 [DATAKEY] " + std::string(k),
                                            "[ZibJobLocalCloseData][JMfunc] ST [PARAMETER] DataKey[" + std::string(k) + "]",
                                            "[ZibJobLocalCloseData][JMfunc] ED [RESULT] 0x00000001"}));
}

TEST_F(JobApiBindingTest, NoTraceLinesFromRelease0019OnButTheFaults) {
    woxtest::ScopedRelease release({19, false});
    std::uint32_t key = 0;
    const std::uint32_t file = ZDMAPI_Areas().read->fileId;
    EXPECT_EQ(legacyjob::Binding().ReadBlock(file, 8, "BOARD", "BOARD", &key, &e), 0);
    EXPECT_EQ(e.ErrCode, 0x6E12u);
    // The data manager's fault goes to the trace through the fault hook, with its error word.
    char fault[128];
    std::snprintf(fault, sizeof fault, "[ZDMAPI_MgrReadBlock][MGRfunc] ER Invalid Value, FileID[0x%08X].", file);
    // Compared without the JMfunc filter, so a single binding line would fail the test.
    EXPECT_EQ(Lines(), (std::vector<std::string>{fault}));
}

}  // namespace
