/*
 * Checks how Windows paths become host paths below the folder named by WOX_ROOT. Drive letters
 * turn into folders, separators are unified, and each existing part is matched without regard to
 * case. The tests compare the text of the result, so they also cover paths whose files do not
 * exist.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "test_root.h"
#include "w32/path.h"

namespace {

using woxtest::RootTest;

class PathTest : public RootTest {
protected:
    // Two names that differ only in case can stand side by side on a case-sensitive host; they
    // show that an exact match is preferred over a case-insensitive one.
    void SetUp() override {
        root.write_file("C:\\QeltTamlo\\Client\\Ini\\Exact.ini", "");
        root.write_file("C:\\QeltTamlo\\Client\\Ini\\exact.ini", "");
        root.write_file("D:\\Data\\File.TXT", "");
    }
};

// A ".." part is passed on as it stands. For a path that exists only in part, the existing folders
// take their real case and the rest stays as written: QELTTAMLO becomes QeltTamlo, but New\Sub is
// kept.
TEST_F(PathTest, MapsWindowsPathsBelowTheRoot) {
    struct Case {
        const char* windows;
        const char* host;  // below the root; "" = the root itself
    };
    const Case cases[] = {
        {"C:\\QeltTamlo\\module.ini", "/C/QeltTamlo/module.ini"},
        {"C:/QeltTamlo/module.ini", "/C/QeltTamlo/module.ini"},
        {"c:\\qelttamlo\\MODULE.INI", "/C/QeltTamlo/module.ini"},         // case-insensitive
        {"C:\\QeltTamlo\\\\Client//Ini\\", "/C/QeltTamlo/Client/Ini"},    // doubled, trailing
        {"C:\\QeltTamlo\\Client\\Ini\\exact.ini", "/C/QeltTamlo/Client/Ini/exact.ini"},
        {"C:\\QeltTamlo\\Client\\Ini\\Exact.ini", "/C/QeltTamlo/Client/Ini/Exact.ini"},  // exact wins
        {"C:\\QELTTAMLO\\New\\Sub\\x.log", "/C/QeltTamlo/New/Sub/x.log"},  // missing tail as written
        {"d:\\data\\file.txt", "/D/Data/File.TXT"},
        {"E:\\Nowhere", "/E/Nowhere"},                                   // missing drive folder
        {"C:", "/C"},
        {"\\Windows\\qeltnc.ini", "/Windows/qeltnc.ini"},                 // rooted, no drive
        {"C:\\QeltTamlo\\..\\Windows", "/C/QeltTamlo/../Windows"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(w32::host_path(c.windows), root.path() + c.host) << c.windows;
}

TEST_F(PathTest, KeepsRelativeAndHostPaths) {
    EXPECT_EQ(w32::host_path("Client\\Ini\\x.ini"), "Client/Ini/x.ini");
    // An empty path means the current folder, while null gives an empty text.
    EXPECT_EQ(w32::host_path("./a/b"), "./a/b");
    EXPECT_EQ(w32::host_path(""), ".");
    EXPECT_EQ(w32::host_path("/tmp"), "/tmp");
    // A host path that already lies below the root is not prefixed again, but its parts are still
    // matched without regard to case.
    const std::string inside = root.path() + "/c/qelttamlo\\MODULE.ini";
    EXPECT_EQ(w32::host_path(inside.c_str()), root.path() + "/C/QeltTamlo/module.ini");
    EXPECT_EQ(w32::host_path(nullptr), "");
}

TEST_F(PathTest, RootFolderDropsTrailingSlashes) {
    EXPECT_EQ(w32::root_folder(), root.path());
    // The variable is changed between calls, so the root must be read anew and not kept from the
    // first use.
    const std::string with_slash = root.path() + "//";
    ::setenv("WOX_ROOT", with_slash.c_str(), 1);
    EXPECT_EQ(w32::root_folder(), root.path());
    ::unsetenv("WOX_ROOT");
    EXPECT_EQ(w32::root_folder(), "");
    // Without a root the result has no leading slash, which makes it relative to the working
    // folder.
    EXPECT_EQ(w32::host_path("C:\\QeltTamlo"), "C/QeltTamlo");
}

}  // namespace
