// WoxHost and jobtext as command-line tools: every bad input is refused with one line on
// standard error and its exit status, --help goes to standard output, and WoxHost's closing line
// counts the error and warning messages it received.
#include "jobimage/JobText.h"
#include "ServedImage.h"
#include "test_root.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Runs the built programs through a shell and holds their exit status and both output streams
// against expected text; the faults of a text job are tested in process instead, by a direct call
// of the converter. The tests share one folder, laid out at its first use and removed after the
// last test, and some add job files of their own to it. Each run starts in that folder, so the
// cases can name files without a path. Its standard error passes through one file there,
// overwritten by each run and read back before the result is returned.
struct Outcome {
    int exitCode;
    std::string out;
    std::string err;
};

// A folder of the test's own with the files the cases name.
const fs::path& Dir() {
    // The static initializer runs once per process, so later calls answer the same path without
    // laying the files out again. The process id in the name keeps test processes that run at once
    // apart.
    static const fs::path dir = [] {
        const fs::path d = fs::temp_directory_path() / ("wox-cli-" + std::to_string(getpid()));
        fs::create_directories(d / "folder");
        // Opening the stream is enough: it creates the file with no bytes, and the temporary
        // closes it at the end of the statement.
        std::ofstream(d / "empty.txt");
        std::ofstream(d / "bad.txt") << "NC\ngroup 3 {\n  item \"GPBCOX\" 250\n}\n";
        std::ofstream(d / "bad.nc", std::ios::binary) << "NC\x60\x03\xFF\xFF";
        return d;
    }();
    return dir;
}

// A file that cannot be opened reads as an empty string, not as a failure, so a wrong path shows
// up only in the later comparisons.
std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs a program of the build with the arguments, no root set and the test's folder as the
// temporary folder.
Outcome Program(const std::string& program, const std::string& args) {
    const fs::path err = Dir() / "stderr";
    // The arguments go to the shell unquoted: spaces split them, and a path in them must hold no
    // character special to the shell. Because of the cd, a relative path is looked up in the
    // test's folder, and the messages are expected to repeat it as given.
    const std::string cmd = "cd " + Dir().string() + " && env -u WOX_ROOT -u WINDIR TMPDIR=" + Dir().string() + " " +
                            woxtest::TestRoot::bin_dir() + "/" + program + " " + args + " 2>" + err.string();
    // The -1 stays when the shell cannot be started; no case expects it, so such a run fails its
    // test.
    Outcome r{-1, "", ""};
    if (std::FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        std::size_t n = 0;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
        // The output is read to its end before this call, so the program cannot block on a full
        // pipe. pclose waits for the shell to end, so the error file is complete when it is read
        // below.
        const int status = pclose(p);
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    r.err = Slurp(err);
    return r;
}

// The last line of standard error (WoxHost's closing line).
std::string LastLine(const std::string& text) {
    // One closing line feed is left out. For "a\nb\n" the size is 4 and end is 3; the search
    // backwards from index 2 finds the line feed at 1, and the answer is the one character from
    // index 2, "b". Text without an earlier line feed is answered whole, and empty text gives an
    // empty string.
    const std::size_t end = text.size() > 0 && text.back() == '\n' ? text.size() - 1 : text.size();
    const std::size_t start = text.rfind('\n', end == 0 ? 0 : end - 1);
    return text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1));
}

class HostCliTest : public ::testing::Test {
protected:
    // Runs once after the last test of the suite. Removing the folder after each test would leave
    // the later ones without files, as Dir() does not lay them out a second time.
    static void TearDownTestSuite() { fs::remove_all(Dir()); }
};

// The line is kept without its line feed; the comparison adds it and covers the whole of standard
// error, so a second line would fail the case too.
struct BadInput {
    const char* args;
    const char* line;  // the one line on standard error
};

TEST_F(HostCliTest, WoxHostRefusesBadInputWithOneLine) {
    // These arguments are valid by themselves, so the refusal can only come from what a case
    // appends.
    const std::string job = std::string("--job-file ") + WOX_SAMPLE_JOB + " --model WOX-M1 ";
    // The list "1," has an empty second element, which is quoted as "", while a list of four is
    // refused as a whole. "2x" and "+2" show that a number must consist of digits alone, and
    // 99999999999, too large for 32 bits, must be refused and not wrapped.
    const BadInput cases[] = {
        {"--kinds abc", "WoxHost: --kinds: \"abc\" is not 1 or 2; see --help"},
        {"--kinds 9", "WoxHost: --kinds: \"9\" is not 1 or 2; see --help"},
        {"--kinds 1,", "WoxHost: --kinds: \"\" is not 1 or 2; see --help"},
        {"--kinds 1,2,1,1", "WoxHost: --kinds: \"1,2,1,1\" is not a list of at most 3 lane kinds; see --help"},
        {"--lanes 0", "WoxHost: --lanes: \"0\" is not 1, 2 or 3; see --help"},
        {"--lanes 2x", "WoxHost: --lanes: \"2x\" is not 1, 2 or 3; see --help"},
        {"--lanes +2", "WoxHost: --lanes: \"+2\" is not 1, 2 or 3; see --help"},
        {"--bottom 4", "WoxHost: --bottom: \"4\" is not 1, 2 or 3; see --help"},
        {"--cancel-after 0", "WoxHost: --cancel-after: \"0\" is not a number from 1 on; see --help"},
        {"--cancel-after -3", "WoxHost: --cancel-after: \"-3\" is not a number from 1 on; see --help"},
        {"--cancel-after 99999999999", "WoxHost: --cancel-after: \"99999999999\" is not a number from 1 on; see --help"},
        {"--release 05x0", "WoxHost: --release: \"05x0\" is not a release number of 4 digits; see --help"},
        {"--release 540", "WoxHost: --release: \"540\" is not a release number of 4 digits; see --help"},
        {"--frobnicate", "WoxHost: unknown option \"--frobnicate\"; see --help"},
        {"stray", "WoxHost: unknown option \"stray\"; see --help"},
        {"--lanes", "WoxHost: --lanes needs a value; see --help"},
    };
    for (const BadInput& c : cases) {
        const Outcome r = Program("WoxHost", job + c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args;
        EXPECT_EQ(r.err, std::string(c.line) + "\n") << c.args;
        EXPECT_EQ(r.out, "") << c.args;
    }
    // A job to check and the model of its lanes are needed; a folder, a missing, an empty or a
    // bad file is named with the cause.
    const std::string sample = std::string(" ") + WOX_SAMPLE_JOB;
    const std::string dir = Dir().string() + "/";
    // WoxHost answers 2 for an unusable job file as well as for a wrong argument; jobtext keeps
    // the two apart.
    const std::vector<std::pair<std::string, std::string>> files = {
        {"--job-file" + sample, "WoxHost: no --model: name the machine model of the lanes; see --help"},
        {"--model WOX-M1", "WoxHost: no --job-file: name the job to check; see --help"},
        {"--model WOX-M1 --kinds 2", "WoxHost: no --job-file: name the job to check; see --help"},
        {"--model WOX-M1 --job-file folder", "WoxHost: folder: is a folder, not a job file"},
        {"--model WOX-M1 --job-file missing.nc", "WoxHost: missing.nc: no such file"},
        {"--model WOX-M1 --job-file empty.txt", "WoxHost: empty.txt: is empty"},
        {"--model WOX-M1 --job-file bad.txt",
         "WoxHost: bad.txt: line 3: a text must be quoted (the item value)"},
        {"--model WOX-M1 --job-file bad.nc", "WoxHost: bad.nc: is not a job image"},
    };
    for (const auto& [args, line] : files) {
        const Outcome r = Program("WoxHost", args);
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_EQ(r.err, line + "\n") << args;
        EXPECT_EQ(r.out, "") << args;
    }
    // The bad --kinds comes first on purpose: help must win over an error found earlier on the
    // command line.
    const Outcome help = Program("WoxHost", "--kinds abc --help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.err, "");
    // rfind with position 0 can match only at the start, so this tests that the output begins with
    // the usage line.
    EXPECT_EQ(help.out.rfind("Usage: WoxHost --job-file FILE --model NAME", 0), 0u) << help.out;
}

TEST_F(HostCliTest, JobtextRefusesBadInputWithOneLine) {
    struct Case {
        const char* args;
        // 2 for wrong arguments, 1 for a file that cannot be read, converted or written.
        int exitCode;
        const char* line;
    };
    // In text mode bad.txt is read as an image: its first two bytes, NC, are accepted, and the
    // fault is reported at offset 2 behind them. In the last case input and output are both bad,
    // and the input's fault is the one expected.
    const Case cases[] = {
        {"", 2, "jobtext: no mode: image or text; see --help"},
        {"pack a.txt a.nc", 2, "jobtext: unknown mode \"pack\", not image or text; see --help"},
        {"image a.txt", 2, "jobtext: image takes an input and an output file; see --help"},
        {"image folder out.nc", 1, "jobtext: folder: is a folder, not a job file"},
        {"image missing.txt out.nc", 1, "jobtext: missing.txt: no such file"},
        {"text empty.txt out.txt", 1, "jobtext: empty.txt: is empty"},
        {"text bad.txt out.txt", 1, "jobtext: bad.txt: record does not fit at offset 2"},
        {"image bad.txt no-folder/out.nc", 1, "jobtext: bad.txt: line 3: a text must be quoted (the item value)"},
    };
    for (const Case& c : cases) {
        const Outcome r = Program("jobtext", c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args;
        EXPECT_EQ(r.err, std::string(c.line) + "\n") << c.args;
        EXPECT_EQ(r.out, "") << c.args;
    }
    // The input is good here, so the run gets as far as writing; the end of the message is the
    // system's text for a missing folder.
    const Outcome unwritable = Program("jobtext", std::string("image ") + WOX_SAMPLE_JOB + " no-folder/out.nc");
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_EQ(unwritable.err, "jobtext: no-folder/out.nc: cannot be written: No such file or directory\n");
    const Outcome help = Program("jobtext", "--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.out.rfind("Usage: jobtext image TEXT-FILE IMAGE-FILE", 0), 0u) << help.out;
}

// The faults of a text job each say what is wrong on their line.
TEST_F(HostCliTest, JobtextFaultsSayWhatIsWrong) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The backslashes are doubled for C++, so the job itself holds \q or \x4. In the \x4 case the
    // closing quote stands where the second hex digit should be and is quoted in the message.
    // Blank lines count, and for a record left open the message names the line that opened it,
    // here 2, although the inner group is closed.
    const Case cases[] = {
        {"NC\nitem \"a\" b\n", "line 2: a text must be quoted (the item value)"},
        {"NC\nitem \"a\"\n", "line 2: a quoted text is missing (the item value)"},
        {"NC\ncell \"\\q\"\n", "line 2: bad escape \\q: only \\\", \\\\ and \\xNN are known (the cell value)"},
        {"NC\ncell \"\\x4\"\n", "line 2: bad escape \\x4\": \\x takes two hex digits (the cell value)"},
        {"NC\ncell \"open\n", "line 2: the text is not closed with \" (the cell value)"},
        {"NC\nLEVEL14 0 \"x\" {\n}\n", "line 2: unknown keyword \"LEVEL14\""},
        {"NC\nitem:0x30 \"a\" \"b\"\n", "line 2: \"item:0x30\": the tag is not one of a item record"},
        {"NC\ngroup 3\n", "line 2: group must open with \"{\" at the end of its line"},
        {"NC\ngroup x {\n}\n", "line 2: group needs its group kind, a number from 0 to 255"},
        {"NC\nendrow endrow\n", "line 2: text after the end of the record"},
        {"NC\n}\n", "line 2: \"}\" closes no record"},
        {"NC\ngroup 3 {\n\n  group 8 {\n  }\n", "the record opened on line 2 is not closed with }"},
        {"group 3 {\n}\n", "line 1: the job must begin with NC"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so an error text left by the case before cannot satisfy the
        // comparison.
        std::vector<std::uint8_t> image;
        std::string error;
        EXPECT_FALSE(jobtext::TextToImage(c.text, image, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

// The closing line counts the error and warning messages; a model that the job does not hold is
// named with the models it holds.
TEST_F(HostCliTest, ClosingLineCountsTheMessages) {
    const std::string sample = std::string("--job-file ") + WOX_SAMPLE_JOB;
    const Outcome failed = Program("WoxHost", sample + " --model WOX-M1");
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(LastLine(failed.err), "WoxHost: check failed: 1 error, 0 warnings") << failed.err;
    // The finding is printed on standard output, while the closing line that counts it goes to
    // standard error.
    EXPECT_NE(failed.out.find("Error : 80005441\n"), std::string::npos);

    // The sample without its one finding passes.
    std::string text = Slurp(WOX_SAMPLE_JOB);
    const std::size_t torque = text.find("item \"PnlClampTorque\" \"2\"");
    // Stops the test if the sample no longer holds this item; replace would throw on npos.
    ASSERT_NE(torque, std::string::npos);
    // 25 is the length of the text searched for above, so the two must be changed together. Only
    // the value goes from 2 to 0.
    text.replace(torque, 25, "item \"PnlClampTorque\" \"0\"");
    // The temporary stream is closed at the end of this statement, so the whole file is on disk
    // before WoxHost opens it.
    std::ofstream(Dir() / "passing.txt") << text;
    const Outcome passed = Program("WoxHost", "--job-file passing.txt --model WOX-M1");
    EXPECT_EQ(passed.exitCode, 0) << passed.out;
    EXPECT_EQ(LastLine(passed.err), "WoxHost: check passed") << passed.err;

    // The arguments are well formed and the job is readable, so this counts as a failed check with
    // status 1, not as a usage error with status 2.
    const Outcome otherModel = Program("WoxHost", sample + " --model WOX-M9");
    EXPECT_EQ(otherModel.exitCode, 1);
    EXPECT_NE(LastLine(otherModel.err).find("; the job holds no machine model \"WOX-M9\" (its models: WOX-M1)"),
              std::string::npos)
        << otherModel.err;
}

// Through the virtual base a job image larger than one host-link frame can carry is refused by
// the job server at its open, and WoxHost says why; an image of the largest size is served.
TEST_F(HostCliTest, JobImageAboveTheFrameLimitIsRefusedAtOnce) {
    const std::string sample = Slurp(WOX_SAMPLE_JOB);
    // The last brace closes the outermost record; the padding goes in before it, and withPadding
    // puts the brace back.
    const std::size_t close = sample.rfind('}');
    auto withPadding = [&](std::size_t bytes) {
        return sample.substr(0, close) + "  file 13 \"PADDING\" bytes \"" + std::string(bytes, 'x') + "\"\n}\n";
    };
    std::vector<std::uint8_t> image;
    std::string error;
    ASSERT_TRUE(jobtext::TextToImage(withPadding(0), image, error)) << error;
    // The image without padding gives the fixed size, and each padding character adds one byte.
    // With a limit of 1000 and a fixed size of 400, 600 characters would reach the limit and 601
    // pass it. The sample must itself be within the limit, as the subtraction is unsigned.
    const std::size_t fill = kMaxServedImage - image.size();
    std::ofstream(Dir() / "largest.txt") << withPadding(fill);
    std::ofstream(Dir() / "too-large.txt") << withPadding(fill + 1);

    const Outcome largest = Program("WoxHost", "--job-file largest.txt --model WOX-M1 --kinds 2");
    // Status 1 comes from the sample's own finding, whose code on the next line proves that the
    // job was served and checked. The refused job also ends with 1, so only the messages tell the
    // two runs apart.
    EXPECT_EQ(largest.exitCode, 1);
    EXPECT_NE(largest.out.find("Error : 80005441\n"), std::string::npos) << largest.out;
    EXPECT_EQ(largest.err.find("frame limit"), std::string::npos) << largest.err;

    const Outcome tooLarge = Program("WoxHost", "--job-file too-large.txt --model WOX-M1 --kinds 2");
    EXPECT_EQ(tooLarge.exitCode, 1);
    EXPECT_NE(tooLarge.out.find("Job server processing error\n    Open error\n"), std::string::npos) << tooLarge.out;
    EXPECT_NE(tooLarge.err.find("WoxHost: too-large.txt: the job image of " + std::to_string(kMaxServedImage + 1) +
                                " bytes exceeds the host link's frame limit"),
              std::string::npos)
        << tooLarge.err;
}

}  // namespace
