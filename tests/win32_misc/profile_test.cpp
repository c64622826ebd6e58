/*
 * Checks reading of INI files against the rules of the Windows profile calls. ProfileTest writes
 * one file whose lines each bring up a special case, and the tests read single values, lists of
 * names and numbers from it. Return values are checked along with the buffer, since callers use
 * them to detect cut text. The last test leaves that file and reads one from the Windows folder.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "test_root.h"
#include "w32/profile.h"

namespace {

using woxtest::RootTest;

// Written by the fixture before each test and read by all but the last one.
constexpr char kIni[] = "C:\\QeltTamlo\\Client\\Ini\\test.ini";

class ProfileTest : public RootTest {
protected:
    // The file repeats a key and a section in different case, mixes CRLF with a bare LF, and holds
    // a key without "=", so the order of its lines matters to the expected results.
    void SetUp() override {
        root.write_file(kIni,
                        "; leading comment\r\n"
                        "[Alpha]\r\n"
                        "Key=value\r\n"
                        "  Spaced  =   some text   \r\n"
                        "Dq=\"  quoted  \"\r\n"
                        "Sq='single'\r\n"
                        "Half=\"open\r\n"
                        "Empty=\r\n"
                        "Bare\r\n"
                        "Num= -42xyz\r\n"
                        "key=second\r\n"
                        "[ Beta ]\r\n"
                        "Port=53000\n"
                        "[alpha]\r\n"
                        "Late=1\r\n");
    }
};

TEST_F(ProfileTest, ReadsValuesAsWindowsDoes) {
    struct Case {
        const char* section;
        const char* key;
        const char* def;
        // Buffer size passed to the call; it must stay within the 64 bytes of buf.
        DWORD size;
        const char* text;
        // Expected return value: characters copied, without the zero. For "value" and size 4 that
        // is 3, with "val" in the buffer.
        DWORD answer;
    };
    const Case cases[] = {
        {"Alpha", "Key", "d", 64, "value", 5},
        {"ALPHA", "kEY", "d", 64, "value", 5},         // case-insensitive; first key wins
        {"Alpha", "Spaced", "", 64, "some text", 9},    // blanks removed
        {"Alpha", "Dq", "", 64, "  quoted  ", 10},      // one pair of quotes removed
        {"Alpha", "Sq", "", 64, "single", 6},
        {"Alpha", "Half", "", 64, "\"open", 5},         // unmatched quote kept
        {"Alpha", "Empty", "d", 64, "", 0},              // present but empty: no default
        {"Alpha", "Bare", "d", 64, "", 0},
        {"Alpha", "Missing", "deflt  ", 64, "deflt", 5}, // default without trailing blanks
        {"Alpha", "Missing", nullptr, 64, "", 0},
        {"Alpha", "Late", "d", 64, "d", 1},              // second [alpha] is never reached
        {"Beta", "Port", "", 64, "53000", 5},            // blanks inside brackets, LF only
        {"Gamma", "Port", "x", 64, "x", 1},
        {"Alpha", "Key", "", 4, "val", 3},               // cut: size - 1
        {"Alpha", "Missing", "longdefault", 5, "long", 4},
        {"Alpha", "Key", "", 1, "", 0},
    };
    for (const Case& c : cases) {
        char buf[64];
        // The fill shows whether the call wrote its own terminator, even for an empty result.
        std::memset(buf, '#', sizeof buf);
        const DWORD n = GetPrivateProfileStringA(c.section, c.key, c.def, buf, c.size, kIni);
        EXPECT_EQ(n, c.answer) << c.section << "/" << c.key << " size " << c.size;
        EXPECT_STREQ(buf, c.text) << c.section << "/" << c.key << " size " << c.size;
    }
    // With size 0 there is no room even for the zero, so nothing may be written.
    char untouched = '#';
    EXPECT_EQ(GetPrivateProfileStringA("Alpha", "Key", "", &untouched, 0, kIni), 0u);
    EXPECT_EQ(untouched, '#');
}

// A null section lists the sections, and a null key lists the keys of one section. Each name ends
// with a zero and the list with one more, which the answer leaves out: 6 + 5 + 6 gives 17 for the
// three sections. Repeated names are listed each time, although value lookups stop at the first.
TEST_F(ProfileTest, ListsSectionsAndKeys) {
    struct Case {
        const char* section;
        DWORD size;
        // A std::string, because a plain C string would end at the first embedded zero.
        std::string list;  // with its zeros
        DWORD answer;
    };
    using namespace std::string_literals;
    const Case cases[] = {
        {nullptr, 64, "Alpha\0Beta\0alpha\0\0"s, 17},
        {nullptr, 9, "Alpha\0B\0\0"s, 7},  // cut: size - 2, two zeros
        {nullptr, 8, "Alpha\0\0\0"s, 6},   // the next name has no room left
        {nullptr, 7, "Alpha\0\0"s, 5},      // a name that leaves no room for the final zero
        {nullptr, 2, "\0\0"s, 0},
        {"beta", 64, "Port\0\0"s, 5},
        {"Alpha", 64, "Key\0Spaced\0Dq\0Sq\0Half\0Empty\0Bare\0Num\0key\0\0"s, 41},
        {"Gamma", 64, "\0\0"s, 0},
    };
    for (const Case& c : cases) {
        char buf[64];
        std::memset(buf, '#', sizeof buf);
        const DWORD n = GetPrivateProfileStringA(c.section, nullptr, "x", buf, c.size, kIni);
        EXPECT_EQ(n, c.answer) << (c.section ? c.section : "(sections)");
        // Compares by length, so the closing zeros are checked as well.
        EXPECT_EQ(std::string(buf, c.list.size()), c.list) << (c.section ? c.section : "(sections)");
    }
}

TEST_F(ProfileTest, ReadsNumbersAndFallsBackForMissingFiles) {
    EXPECT_EQ(GetPrivateProfileIntA("Beta", "Port", 7, kIni), 53000u);
    // The number ends at the first character that is not a digit. The call returns an unsigned
    // type, so the cast is needed to see -42.
    EXPECT_EQ(static_cast<INT>(GetPrivateProfileIntA("Alpha", "Num", 7, kIni)), -42);
    // A value that is present but not a number gives 0; the default 7 is used only when the key is
    // missing.
    EXPECT_EQ(GetPrivateProfileIntA("Alpha", "Key", 7, kIni), 0u);
    EXPECT_EQ(GetPrivateProfileIntA("Alpha", "Missing", 7, kIni), 7u);

    SetLastError(0);
    char buf[16];
    // A missing file still delivers the default and its length, and sets the last error besides.
    EXPECT_EQ(GetPrivateProfileStringA("A", "B", "dflt", buf, sizeof buf, "C:\\none.ini"), 4u);
    EXPECT_STREQ(buf, "dflt");
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(GetPrivateProfileIntA("A", "B", 9, "C:\\none.ini"), 9u);
}

// A name without a folder is looked up in the Windows folder. The second read uses the full path
// in other case and must reach the same file.
TEST_F(ProfileTest, BareFileNameIsInTheWindowsFolder) {
    char buf[64];
    // The drive, colon and backslash plus the nine letters of the folder make 12.
    EXPECT_EQ(GetPrivateProfileStringA("SETUP", "Install", "", buf, sizeof buf, "qeltnc.ini"), 12u);
    EXPECT_STREQ(buf, "C:\\QeltTamlo");
    EXPECT_GT(GetPrivateProfileStringA("setup", "install", "", buf, sizeof buf,
                                       "C:\\WINDOWS\\QELTNC.INI"), 0u);
}

}  // namespace
