// The file interface: drive A as C, byte-mode streams, and the mapping of run-time errors to the
// platform's file error codes.
#include "base/File_IF/File_IF.h"
#include "platform/KwOsInterface.h"
#include "test_root.h"
#include "w32/file.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <string>

namespace {

// A value that no call tested here writes, so a variable still holding it proves the call left it
// alone. Starting from 0 could not show this, because a read at the end of a file does write 0.
constexpr std::uint32_t kPoison = 0xDEADBEEF;

class FileIfTest : public woxtest::RootTest {
protected:
    static void SetUpTestSuite() {
        Kw_Init(nullptr, 0);
        ASSERT_EQ(File_IF_Start(nullptr), 1);
    }
};

// An error without a code of its own passes through as its number: ENOTDIR stays 20, and 0 stays
// 0. The "chdir to a file" case further down relies on this.
TEST(FileErrorCode, RunTimeErrorsMapToFileCodes) {
    const struct {
        int error;
        std::uint32_t code;
    } rows[] = {{EINVAL, 0xE901}, {ENOENT, 0xE902}, {EBADF, 0xE903}, {EACCES, 0xE904},
                {EEXIST, 0xE905}, {EMFILE, 0xE906}, {ENOSPC, 0xE907}, {ENOTDIR, 20u}, {0, 0u}};
    for (const auto& r : rows) EXPECT_EQ(FileErrorCode(r.error), r.code) << r.error;
}

TEST_F(FileIfTest, DriveAIsDriveCAndStreamsAreReadWriteBinary) {
    // Nothing reads this file back; it is there so that the folder C:\Data exists, since opening a
    // file for writing does not create its folder.
    root.write_file("C:\\Data\\keep.txt", "");
    for (const char* path : {"A:\\Data\\a.bin", "a:\\Data\\b.bin", "C:\\Data\\c.bin"}) {
        SCOPED_TRACE(path);
        std::uint32_t err = kPoison;
        std::FILE* f = Kw_fopen(path, "w", &err);
        ASSERT_NE(f, nullptr);
        // Both line endings are in the sample: a text-mode stream would turn the lone \n into \r\n
        // and store six bytes instead of five. The array's closing zero is not written.
        const char bytes[] = "a\r\nb\n";
        EXPECT_EQ(Kw_fwrite(bytes, 1, 5, f, &err), 5u);
        // C demands a reposition between writing and reading on one stream. Success is 1 here,
        // unlike the 0 of fseek.
        EXPECT_EQ(Kw_fseek(f, 0, SEEK_SET, &err), 1);
        char back[5] = {};
        EXPECT_EQ(Kw_fread(back, 1, 5, f, &err), 5u);  // "w" opened "w+b": readable, untranslated
        EXPECT_EQ(std::string(back, 5), std::string(bytes, 5));
        EXPECT_EQ(Kw_fclose(f, &err), 1);
        EXPECT_EQ(err, kPoison);  // success writes no code
        // Skips the drive letter and colon, so "a:\Data\b.bin" is looked up as "C:\Data\b.bin";
        // that proves both spellings of drive A land on C.
        std::string onC = std::string("C:") + (path + 2);
        EXPECT_EQ(root.read_file(onC), std::string(bytes, 5));
    }
}

TEST_F(FileIfTest, CreateRefusesAnExistingFileAndLeavesItUnchanged) {
    root.write_file("C:\\Data\\old.txt", "keep");
    std::uint32_t err = kPoison;
    // The file was written under its C name and is refused under its A name, so the existence
    // check must come after the drive mapping.
    EXPECT_EQ(Kw_create("A:\\Data\\old.txt", &err), nullptr);
    EXPECT_EQ(err, KW_FE_EXIST);
    EXPECT_EQ(root.read_file("C:\\Data\\old.txt"), "keep");
    std::FILE* f = Kw_create("C:\\Data\\new.txt", &err);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Kw_fclose(f, nullptr), 1);
    EXPECT_TRUE(root.exists("C:\\Data\\new.txt"));
}

TEST_F(FileIfTest, ReadAtTheEndFailsWithTheStreamsErrorState) {
    root.write_file("C:\\Data\\empty.txt", "");
    std::FILE* f = Kw_fopen("C:\\Data\\empty.txt", "r", nullptr);
    ASSERT_NE(f, nullptr);
    // The poison shows that the call really writes 0. A caller therefore recognises the end of the
    // file by the count, not by the code.
    std::uint32_t err = kPoison;
    char c;
    EXPECT_EQ(Kw_fread(&c, 1, 1, f, &err), 0u);
    EXPECT_EQ(err, 0u);  // end of file is no stream error
    EXPECT_EQ(Kw_fclose(f, nullptr), 1);
}

TEST_F(FileIfTest, FailedOperationsAnswerZeroWithTheirCode) {
    root.write_file("C:\\Data\\file.txt", "12345");
    // With the three characters of "C:\" in front, the path exceeds kFileIfPathBytes whatever its
    // value.
    const std::string tooLong = "C:\\" + std::string(kFileIfPathBytes, 'x');
    struct Case {
        const char* label;
        // A plain function pointer takes only lambdas without captures, which is why the long path
        // arrives as a parameter.
        int (*run)(std::uint32_t* err, const std::string& longPath);
        std::uint32_t code;
    };
    // Opens are reduced to 1 or 0, so that one comparison with 0 fits every row.
    const Case cases[] = {
        {"open missing for reading", [](std::uint32_t* e, const std::string&) { return Kw_fopen("C:\\Data\\none", "r", e) ? 1 : 0; }, KW_FE_NOENT},
        {"open too long a path", [](std::uint32_t* e, const std::string& p) { return Kw_fopen(p.c_str(), "r", e) ? 1 : 0; }, KW_FE_INVALID},
        {"open without path", [](std::uint32_t* e, const std::string&) { return Kw_fopen(nullptr, "r", e) ? 1 : 0; }, KW_FE_INVALID},
        {"close no stream", [](std::uint32_t* e, const std::string&) { return Kw_fclose(nullptr, e); }, KW_FE_BADF},
        {"read no stream", [](std::uint32_t* e, const std::string&) { char b; return static_cast<int>(Kw_fread(&b, 1, 1, nullptr, e)); }, KW_FE_BADF},
        {"remove missing", [](std::uint32_t* e, const std::string&) { return Kw_remove("C:\\Data\\none", e); }, KW_FE_NOENT},
        {"rename missing", [](std::uint32_t* e, const std::string&) { return Kw_rename("C:\\Data\\none", "C:\\Data\\n2", e); }, KW_FE_NOENT},
        {"rename onto too long a path", [](std::uint32_t* e, const std::string& p) { return Kw_rename("C:\\Data\\file.txt", p.c_str(), e); }, KW_FE_INVALID},
        {"mkdir existing", [](std::uint32_t* e, const std::string&) { return Kw_mkdir("A:\\Data", e); }, KW_FE_EXIST},
        {"mkdir below missing", [](std::uint32_t* e, const std::string&) { return Kw_mkdir("C:\\None\\Sub", e); }, KW_FE_NOENT},
        {"chdir missing", [](std::uint32_t* e, const std::string&) { return Kw_chdir("C:\\None", e); }, KW_FE_NOENT},
        {"chdir to a file", [](std::uint32_t* e, const std::string&) { return Kw_chdir("C:\\Data\\file.txt", e); }, static_cast<std::uint32_t>(ENOTDIR)},
        {"fstat missing", [](std::uint32_t* e, const std::string&) { KwFileInfo i{}; return Kw_fstat("C:\\Data\\none", &i, e); }, KW_FE_NOENT},
    };
    // Each case runs twice, which works only because a failed operation changes nothing that the
    // second run depends on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::uint32_t err = kPoison;
        EXPECT_EQ(c.run(&err, tooLong), 0);
        EXPECT_EQ(err, c.code);
        EXPECT_EQ(c.run(nullptr, tooLong), 0);  // without a place for the code
    }
    // The refused rename must not have moved or emptied its source.
    EXPECT_EQ(root.read_file("C:\\Data\\file.txt"), "12345");
}

TEST_F(FileIfTest, FolderOperationsLeaveTheWorkingDirectoryAlone) {
    char before[4096], after[4096];
    ASSERT_NE(::getcwd(before, sizeof before), nullptr);
    // One variable serves all calls and is checked once at the end: a code written by any of them
    // would replace the poison.
    std::uint32_t err = kPoison;
    EXPECT_EQ(Kw_mkdir("A:\\Logs", &err), 1);
    EXPECT_EQ(Kw_chdir("C:\\Logs", &err), 1);
    ASSERT_NE(::getcwd(after, sizeof after), nullptr);
    EXPECT_STREQ(before, after);

    root.write_file("C:\\Logs\\one.txt", "abc");
    EXPECT_EQ(Kw_rename("A:\\Logs\\one.txt", "A:\\Logs\\two.txt", &err), 1);
    KwFileInfo info{};
    EXPECT_EQ(Kw_fstat("C:\\Logs\\two.txt", &info, &err), 1);
    EXPECT_EQ(info.size, 3u);
    EXPECT_EQ(info.reserved, 0u);
    EXPECT_EQ(info.attrib & _A_SUBDIR, 0u);
    // The same structure is filled again, so the attributes checked next are the folder's and no
    // longer the file's.
    EXPECT_EQ(Kw_fstat("C:\\Logs", &info, &err), 1);
    EXPECT_NE(info.attrib & _A_SUBDIR, 0u);
    EXPECT_EQ(Kw_remove("C:\\Logs\\two.txt", &err), 1);
    EXPECT_FALSE(root.exists("C:\\Logs\\two.txt"));
    EXPECT_EQ(err, kPoison);
}

}  // namespace
