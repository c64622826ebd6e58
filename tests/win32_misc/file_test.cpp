/*
 * Checks the Win32 and C runtime file calls on Windows paths that are mapped to a folder tree on
 * the host. RootTest supplies root, which prepares and inspects files directly, while the calls
 * under test reach the same files, often in different letter case. Agreement between the two shows
 * that a call used the mapping and kept the Windows rules for errors and existing targets.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <set>
#include <string>

#include "test_root.h"
#include "w32/file.h"

namespace {

using woxtest::RootTest;

TEST_F(RootTest, FolderAndFileCallsGoThroughTheMapping) {
    // Clears the last error so that a code checked below cannot be a leftover.
    SetLastError(0);
    EXPECT_TRUE(CreateDirectoryA("c:\\qelttamlo\\Client\\Data", nullptr));
    EXPECT_TRUE(root.exists("C:\\QeltTamlo\\Client\\Data"));
    EXPECT_FALSE(CreateDirectoryA("C:\\QeltTamlo\\Client\\Data", nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_EQ(_mkdir("C:\\QeltTamlo\\Client\\Data\\DataChkLog"), 0);
    // Missing parent folders are not created on the way.
    EXPECT_EQ(_mkdir("C:\\QeltTamlo\\NoSuch\\Folder"), -1);

    EXPECT_EQ(GetFileAttributesA("C:\\QELTTAMLO\\client") & FILE_ATTRIBUTE_DIRECTORY,
              FILE_ATTRIBUTE_DIRECTORY);
    // INVALID_FILE_ATTRIBUTES has all bits set, so a missing file would fail this check too; 0
    // means the file was found and is no folder.
    EXPECT_EQ(GetFileAttributesA("C:\\QeltTamlo\\module.ini") & FILE_ATTRIBUTE_DIRECTORY, 0u);
    EXPECT_EQ(GetFileAttributesA("C:\\QeltTamlo\\none.ini"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

    // _access_s returns the error code itself, while _access returns -1. Modes are 0 for
    // existence, 4 for reading and 6 for both reading and writing; 1 is not a valid mode.
    EXPECT_EQ(_access_s("C:\\qeltTamlo\\MODULE.INI", 0), 0);
    EXPECT_EQ(_access_s("C:\\QeltTamlo\\MODULE.INI", 6), 0);
    EXPECT_EQ(_access_s("C:\\QeltTamlo\\none.ini", 0), ENOENT);
    EXPECT_EQ(_access_s("C:\\QeltTamlo\\module.ini", 1), EINVAL);
    EXPECT_EQ(_access("C:\\QeltTamlo\\none.ini", 4), -1);
}

TEST_F(RootTest, MoveRefusesAnExistingTargetAndDeleteRemovesFilesOnly) {
    root.write_file("C:\\Work\\a.txt", "A");
    root.write_file("C:\\Work\\b.txt", "B");
    // B.TXT differs from b.txt only in case, so the target check must also ignore case. A plain
    // POSIX rename would replace an existing target.
    EXPECT_FALSE(MoveFileA("C:\\Work\\a.txt", "C:\\Work\\B.TXT"));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_EQ(root.read_file("C:\\Work\\b.txt"), "B");
    // The source is found despite its case, while the new name is created as written.
    EXPECT_TRUE(MoveFileA("C:\\work\\A.txt", "C:\\Work\\c.txt"));
    EXPECT_FALSE(root.exists("C:\\Work\\a.txt"));
    EXPECT_EQ(root.read_file("C:\\Work\\c.txt"), "A");
    EXPECT_FALSE(MoveFileA("C:\\Work\\none.txt", "C:\\Work\\d.txt"));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

    // A folder is refused with an access error rather than reported as not found.
    EXPECT_FALSE(DeleteFileA("C:\\Work"));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_TRUE(DeleteFileA("C:\\WORK\\C.TXT"));
    EXPECT_FALSE(root.exists("C:\\Work\\c.txt"));
    EXPECT_FALSE(DeleteFileA("C:\\Work\\c.txt"));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(RootTest, StreamsRenameAndRemoveUseWindowsPaths) {
    std::FILE* f = w32::fopen("C:\\qelttamlo\\Client\\Ini\\new.txt", "wt");
    ASSERT_NE(f, nullptr);
    std::fputs("line\n", f);
    std::fclose(f);
    // Text mode writes the line end unchanged, with no carriage return added.
    EXPECT_EQ(root.read_file("C:\\QeltTamlo\\Client\\Ini\\new.txt"), "line\n");
    EXPECT_EQ(w32::fopen("C:\\QeltTamlo\\none\\x.txt", "r+b"), nullptr);
    EXPECT_EQ(w32::rename("C:\\QeltTamlo\\Client\\Ini\\NEW.txt", "C:\\QeltTamlo\\moved.txt"), 0);
    EXPECT_TRUE(root.exists("C:\\QeltTamlo\\moved.txt"));
    EXPECT_EQ(w32::remove("c:\\QeltTamlo\\Moved.txt"), 0);
    EXPECT_FALSE(root.exists("C:\\QeltTamlo\\moved.txt"));
}

TEST_F(RootTest, FindListsMatchingEntries) {
    root.write_file("C:\\List\\one.log", "12345");
    root.write_file("C:\\List\\Two.LOG", "");
    root.write_file("C:\\List\\three.txt", "");
    root.write_file("C:\\List\\Sub\\x", "");
    root.write_file("C:\\List\\noext", "");
    // Collects the names of one search. A set is used because the order of the entries is not part
    // of the check.
    auto names = [](const char* pattern) {
        std::set<std::string> out;
        _finddata_t d;
        std::intptr_t h = _findfirst(pattern, &d);
        // Without a match there is no handle, so nothing has to be closed.
        if (h == -1) return out;
        do out.insert(d.name);
        while (_findnext(h, &d) == 0);
        EXPECT_EQ(_findclose(h), 0);
        return out;
    };
    using S = std::set<std::string>;
    EXPECT_EQ(names("c:\\list\\*.log"), (S{"one.log", "Two.LOG"}));
    // "*.*" follows the Windows rule and matches names without a dot as well, along with the two
    // dot entries.
    EXPECT_EQ(names("C:\\List\\*.*"), (S{".", "..", "one.log", "Two.LOG", "three.txt", "Sub", "noext"}));
    EXPECT_EQ(names("C:\\List\\t?o.log"), (S{"Two.LOG"}));
    EXPECT_EQ(names("C:\\List\\*.bin"), S{});
    EXPECT_EQ(names("C:\\Missing\\*.*"), S{});

    _finddata_t d;
    std::intptr_t h = _findfirst("C:\\LIST\\ONE.LOG", &d);
    ASSERT_NE(h, -1);
    EXPECT_STREQ(d.name, "one.log");
    EXPECT_EQ(d.size, 5u);
    EXPECT_EQ(d.attrib & _A_SUBDIR, 0u);
    // The pattern has no wildcard, so the single match ends the search.
    EXPECT_EQ(_findnext(h, &d), -1);
    EXPECT_EQ(_findclose(h), 0);
    // The first close ended the handle's life; using it again must give an error.
    EXPECT_EQ(_findclose(h), -1);
    h = _findfirst("C:\\List\\sub", &d);
    ASSERT_NE(h, -1);
    EXPECT_EQ(d.attrib & _A_SUBDIR, _A_SUBDIR);
    _findclose(h);
}

}  // namespace
