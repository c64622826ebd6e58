/*
 * Checks the trace writers and the TraceLogger behind them: line layout, cutting of long texts,
 * silencing per thread, the memory list and the log files with their generations. The tests of the
 * free functions write to the process-wide logger and read back its newest line. The others build
 * their own TraceLogger, so that changing its mode does not disturb the shared one. A logger first
 * collects in memory, set_mode then decides where those lines and later ones go, and flush
 * finishes the file before a test reads it.
 */
#include "Trace/TraceLogger.h"
#include "platform/Trace.h"
#include "test_root.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <thread>

namespace {

using woxtest::RootTest;

// Gives the newest line of the shared logger, so a test has to read it before anything else
// writes.
std::string last_process_line() {
    auto lines = TraceLogger::process().memory_lines();
    return lines.empty() ? std::string() : lines.back();
}

// The text of a line after its time stamp and thread id.
std::string text_of(const std::string& line) {
    // The whole line has to match: time with milliseconds, an upper-case hexadecimal thread id of
    // five digits or more, two blanks, the text and one line end.
    static const std::regex layout(R"(^\d\d:\d\d:\d\d\.\d{3} \([0-9A-F]{5,}\)  ([^\n]*)\n$)");
    std::smatch m;
    // A line of another shape comes back whole, so the failing comparison shows it.
    return std::regex_match(line, m, layout) ? m[1].str() : "<bad layout: " + line + ">";
}

TEST(Trace, LineLayoutOfTheWriters) {
    // Until the settings are read every line is kept in memory.
    ASSERT_EQ(TraceGetMode(), 0u);
    ASSERT_NE(TraceGetSink(), nullptr);
    // A blank precedes each number, so writers without a text produce one that begins with a
    // blank, as in " 5". Doubles have six decimals, and 4294967295 would read -1 if it were taken
    // as signed.
    struct Case {
        void (*write)();
        const char* text;
    } const cases[] = {
        {[] { Trace("PriPrgDwnLd PrgSt"); }, "PriPrgDwnLd PrgSt"},
        {[] { TraceStrL2("val", 3, -1); }, "val 3 -1"},
        {[] { TraceStrL4("v", 1, 2, 3, -4); }, "v 1 2 3 -4"},
        {[] { TraceStrU1("u", 4294967295u); }, "u 4294967295"},
        {[] { TraceStrD1("d", 1.5); }, "d 1.500000"},
        {[] { TraceStrD4("d", 1, 2, 3, 4); }, "d 1.000000 2.000000 3.000000 4.000000"},
        {[] { TraceL1(5); }, " 5"},
        {[] { TraceU3(1, 2, 3); }, " 1 2 3"},
        {[] { TraceD2(0.25, -1); }, " 0.250000 -1.000000"},
        {[] { TraceFuncStart("COMC_Init"); }, "COMC_Init Start"},
        {[] { TraceCall(7); }, "Call  7"},
        {[] { TracePrintf("%s=%04X", "code", 0x5A09u); }, "code=5A09"},
    };
    for (const auto& c : cases) {
        c.write();
        EXPECT_EQ(text_of(last_process_line()), c.text);
    }
}

TEST(Trace, LongTextsAreCutToTheirBuffers) {
    const std::string longText(400, 'x');
    Trace(longText.c_str());
    std::string line = last_process_line();
    // One place of the line buffer goes to the terminating zero, and the line end survives the
    // cut.
    EXPECT_EQ(line.size(), TRACE_LINE_MAX - 1);
    EXPECT_EQ(line.back(), '\n');
    // The 400 characters fill the text buffer by themselves, so the number 1 no longer appears.
    TraceStrL1(longText.c_str(), 1);
    EXPECT_EQ(text_of(last_process_line()), std::string(TRACE_TEXT_MAX - 1, 'x'));
    // TracePrintf has a larger buffer of its own, which takes 6000 characters to overrun.
    const std::string huge(6000, 'y');
    TracePrintf("%s", huge.c_str());
    EXPECT_EQ(text_of(last_process_line()), std::string(TRACE_PRINTF_MAX - 1, 'y'));
}

TEST(Trace, ASilenceHoldsForItsThreadAndNests) {
    Trace("before");
    {
        const TraceSilence silent(true);
        Trace("silenced");
        TraceStrD2("silenced", 1, 2);
        TraceL1(1);
        // Joined at once, so that the line is in the list before it is read.
        std::thread([] { Trace("another thread"); }).join();
        EXPECT_EQ(text_of(last_process_line()), "another thread");
        {
            // An inner object created with false lifts the silence for its own scope; its
            // destructor brings the outer silence back.
            const TraceSilence voiced(false);
            Trace("lifted");
        }
        EXPECT_EQ(text_of(last_process_line()), "lifted");
        Trace("silenced again");
    }
    // The newest line is unchanged, so "silenced again" was dropped.
    EXPECT_EQ(text_of(last_process_line()), "lifted");
    Trace("after");
    EXPECT_EQ(text_of(last_process_line()), "after");
}

TEST(Trace, MemoryListKeepsTheNewestLines) {
    TraceLogger log(5, "/nonexistent");
    // Eight lines go into a list of five: 0, 1 and 2 fall out, and 3 to 7 remain in order.
    for (int i = 0; i < 8; ++i) log.write_text(std::to_string(i).c_str());
    auto lines = log.memory_lines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(text_of(lines.front()), "3");
    EXPECT_EQ(text_of(lines.back()), "7");
}

class TraceFile : public RootTest {
protected:
    const std::string folder = "C:\\Logs";
    // Writing a file there puts the folder into the test root before a logger is pointed at it.
    void SetUp() override { root.write_file(folder + "\\keep.txt", ""); }
    // Generation 0 is the current file, and higher numbers are older.
    std::string file(int generation) const {
        return root.read_file(folder + "/WoxChkTrace0" + std::to_string(generation) + ".log");
    }
};

TEST_F(TraceFile, GetTraceSendsTheMemoryListAndLaterLinesToTheFile) {
    TraceLogger log(100, folder);
    log.memory_start();
    log.write_text("before");
    log.set_mode(TRACE_MODE_ON | TRACE_MODE_FILE, 1);
    EXPECT_EQ(log.mode(), 7u);
    // The collected lines have moved to the file and are not kept twice.
    EXPECT_TRUE(log.memory_lines().empty());
    log.write_text("after");
    log.flush();
    log.write_text("dropped");  // the file stays closed after the end
    const std::string content = file(0);
    // Searching backwards from position 0 can match only at the start, so this tests how the file
    // begins.
    EXPECT_EQ(content.rfind("hh.mm.ss.msec\n", 0), 0u) << content;
    auto before = content.find("  before\n"), after = content.find("  after\n");
    EXPECT_NE(before, std::string::npos);
    EXPECT_NE(after, std::string::npos);
    EXPECT_LT(before, after);
    // The closing line is 13 characters long with its line end, and nothing may follow it.
    EXPECT_EQ(content.substr(content.size() - 13), "FileTraceEnd\n");
    EXPECT_EQ(content.find("dropped"), std::string::npos);
}

TEST_F(TraceFile, OnMemoryAfterGetTraceWritesTheLaterLinesAtTheEnd) {
    TraceLogger log(100, folder);
    log.write_text("early");
    log.set_mode(TRACE_MODE_ON | TRACE_MODE_FILE, 1);
    // Switches back to memory after the file has been started; later lines then wait in the list
    // until flush adds them to that same file.
    log.set_mode(TRACE_MODE_FILE, 0);
    EXPECT_EQ(log.mode(), 3u);
    log.write_text("late");
    EXPECT_EQ(file(0).find("late"), std::string::npos);
    log.flush();
    const std::string content = file(0);
    auto early = content.find("  early\n");
    auto late = content.find("  late\n");
    auto closing = content.find("\nMemoryTraceEnd Start. I write trace strings in memory to a file.\n");
    ASSERT_NE(early, std::string::npos);
    ASSERT_NE(late, std::string::npos);
    ASSERT_NE(closing, std::string::npos);
    EXPECT_LT(early, late);
    EXPECT_LT(late, closing);
    // The closing line carries a time stamp but no thread id, so text_of would not accept it.
    EXPECT_TRUE(std::regex_search(content, std::regex(R"(\n\d\d:\d\d:\d\d\.\d{3}  MemoryTraceEnd End\n$)")));
}

TEST_F(TraceFile, NeitherKeyCollectsNothing) {
    TraceLogger log(100, folder);
    log.write_text("kept until the settings are read");
    log.set_mode(0, 0);
    // A mode of 0 means that the settings have not been read, so choosing neither output still has
    // to give another value.
    EXPECT_EQ(log.mode(), 1u);
    EXPECT_EQ(log.sink(), TraceLogger::Sink::None);
    EXPECT_TRUE(log.memory_lines().empty());
    log.write_text("not kept");
    EXPECT_TRUE(log.memory_lines().empty());
    log.flush();
    EXPECT_FALSE(root.exists(folder + "/WoxChkTrace00.log"));
}

TEST_F(TraceFile, FiveGenerationsRotate) {
    for (int g = 0; g <= 4; ++g) root.write_file(folder + "/WoxChkTrace0" + std::to_string(g) + ".log", "g" + std::to_string(g));
    TraceLogger log(100, folder);
    // Opening moves every generation up one: g0 becomes file 1, g3 becomes file 4 and the old g4
    // is lost. Without a call of set_mode the new file stays empty.
    log.open_file("WoxChkTrace", ".log");
    log.flush();
    EXPECT_EQ(file(0), "");
    for (int g = 1; g <= 4; ++g) EXPECT_EQ(file(g), "g" + std::to_string(g - 1));
}

TEST_F(TraceFile, GapsInTheGenerationsMoveOneStep) {
    root.write_file(folder + "/WoxChkTrace00.log", "g0");
    root.write_file(folder + "/WoxChkTrace02.log", "g2");
    TraceLogger log(100, folder);
    log.open_file("WoxChkTrace", ".log");
    log.flush();
    // Each file moves one step and the gap moves with it: 00 goes to 01 and 02 to 03. Nothing
    // refills 02, because 01 was missing.
    EXPECT_EQ(file(1), "g0");
    EXPECT_EQ(file(3), "g2");
    EXPECT_FALSE(root.exists(folder + "/WoxChkTrace02.log"));
}

TEST_F(TraceFile, FilesGoBelowTheHostsDataFolder) {
    root.write_file("C:\\QeltTamlo\\Client\\Data\\keep.txt", "");
    char data[256];
    ASSERT_TRUE(GetClientDataFolder(data, sizeof data));
    // The installed path keeps its backslash, and the parts added to it are joined with slashes.
    EXPECT_STREQ(data, "C:\\QeltTamlo/Client/Data");
    // Eight bytes cannot hold the path, and the call fails instead of returning a shortened one.
    char tiny[8];
    EXPECT_FALSE(GetClientDataFolder(tiny, sizeof tiny));
    TraceLogger log;
    // Given before set_mode sends the lines to a file, so that the file name begins with this
    // stem.
    log.set_stem("WoxBaseTrace");
    log.set_mode(TRACE_MODE_ON | TRACE_MODE_FILE, 1);
    log.write_text("line");
    log.flush();
    EXPECT_NE(root.read_file("C:\\QeltTamlo\\Client\\Data\\DataChkLog\\WoxBaseTrace00.log").find("  line\n"),
              std::string::npos);
}

TEST_F(TraceFile, WithoutDataChkLogTheDataFolderItselfIsUsed) {
    // A plain file takes the name of the log folder, so that folder cannot be used and the log
    // goes one level up.
    root.write_file("C:\\QeltTamlo\\Client\\Data\\DataChkLog", "a file, not a folder");
    TraceLogger log;
    log.set_mode(TRACE_MODE_ON | TRACE_MODE_FILE, 1);
    log.flush();
    // No line was written and memory_start was not called, so the closing line is all the file
    // holds.
    EXPECT_EQ(root.read_file("C:\\QeltTamlo\\Client\\Data\\WoxChkTrace00.log"), "FileTraceEnd\n");
}

TEST_F(TraceFile, DataFolderNeedsAnInstallEntry) {
    // The buffer starts with a text so that the failed call can be seen to empty it.
    char data[256] = "x";
    root.write_file("C:\\Windows\\qeltnc.ini", "[SETUP]\r\nInstall=\r\n");
    EXPECT_FALSE(GetClientDataFolder(data, sizeof data));
    EXPECT_STREQ(data, "");
    ::unsetenv("WINDIR");  // the root restores it
    EXPECT_FALSE(GetClientDataFolder(data, sizeof data));
}

TEST(Trace, JobApiTimerTimesTheRemoteCalls) {
    TraceLogger log(100, "/nonexistent");
    // A start in slot 5 adds no line, while slot 0 below is traced.
    log.job_api_timer(0, 5, "ZibJobLocalOpenSection");
    EXPECT_TRUE(log.memory_lines().empty());
    log.job_api_timer(0, 0, "ZibJobOpen");
    log.job_api_timer(1, 0, "ZibJobOpen");
    log.job_api_timer(1, 255, "JobRead");  // the spare slot
    auto lines = log.memory_lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(text_of(lines[0]), "ZibJobOpen start");
    EXPECT_TRUE(std::regex_match(text_of(lines[1]), std::regex(R"(ZibJobOpen end :\d+)"))) << lines[1];
    // Slot 255 was not started in this test, so its elapsed time may be negative and the pattern
    // allows a minus sign.
    EXPECT_TRUE(std::regex_match(text_of(lines[2]), std::regex(R"(JobRead end :-?\d+)"))) << lines[2];
}

}  // namespace
