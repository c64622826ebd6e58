/*
 * Checks loading of modules, their strings and resources, and the tool that builds resource
 * libraries. ModuleTest installs a shared object and a language library below the test root, and
 * the tests open them by Windows path. Code modules answer GetProcAddress, whereas libraries
 * opened as data give only strings and resources. The last test needs no installed module and runs
 * the tool as a separate process.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "test_root.h"
#include "w32/module.h"
#include "w32/resource.h"

namespace {

using woxtest::RootTest;

constexpr char kFolder[] = "C:\\QeltTamlo\\Client\\DataChk";
// Differs from the installed w32_test_module.so in case and extension, so loading it depends on
// both being mapped.
constexpr char kModule[] = "C:\\QeltTamlo\\Client\\DataChk\\W32_Test_Module.dll";

// Puts both test libraries in place before each test and offers a checked way to read a string.
class ModuleTest : public RootTest {
protected:
    void SetUp() override {
        root.install_binary("w32_test_module.so", kFolder);
        // The third argument is the installed name, which the tests use with LoadLibraryA.
        root.install_binary("w32_test_lang.dll", kFolder, "w32_test_langUS.dll");
    }
    // Reads a string and checks that the returned length fits the text. The '#' fill makes sure
    // that the terminator comes from LoadStringA, also for an id that does not exist. The size
    // must not exceed the 64 bytes of buf.
    static std::string text(HMODULE m, UINT id, int size = 64) {
        char buf[64];
        std::memset(buf, '#', sizeof buf);
        const int n = LoadStringA(m, id, buf, size);
        EXPECT_EQ(n, static_cast<int>(std::strlen(buf))) << id;
        return buf;
    }
};

TEST_F(ModuleTest, LoadsSharedObjectByDllNameAndReadsItsStrings) {
    HMODULE m = LoadLibraryA(kModule);
    ASSERT_NE(m, nullptr);
    // Each successful load adds a reference, which is why the test ends with two FreeLibrary
    // calls.
    EXPECT_EQ(LoadLibraryA("c:\\qelttamlo\\client\\datachk\\w32_test_module.dll"), m);  // counted
    char name[MAX_PATH];
    EXPECT_EQ(GetModuleFileNameA(m, name, sizeof name), std::strlen(kModule));
    EXPECT_STREQ(name, kModule);
    char small[8];
    // When the name is cut, the answer is the buffer size: 7 characters and the zero fill the 8
    // bytes.
    EXPECT_EQ(GetModuleFileNameA(m, small, sizeof small), 8u);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_STREQ(small, "C:\\Qelt");

    EXPECT_EQ(text(m, 100), "module text");
    EXPECT_EQ(text(m, 101), "tab\there");
    // Size 7 leaves room for six characters and the zero.
    EXPECT_EQ(text(m, 100, 7), "module");
    SetLastError(0);
    EXPECT_EQ(text(m, 102), "");
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);

    // The module's own copy of the layer knows its handle and file.
    auto self = reinterpret_cast<HMODULE (*)()>(GetProcAddress(m, "TestModuleSelf"));
    auto own_name = reinterpret_cast<DWORD (*)(char*, DWORD)>(GetProcAddress(m, "TestModuleName"));
    auto own_text = reinterpret_cast<int (*)(UINT, char*, int)>(GetProcAddress(m, "TestModuleString"));
    // The pointers are called below, so a missing export has to end the test here.
    ASSERT_TRUE(self && own_name && own_text);
    EXPECT_NE(self(), nullptr);
    // Code inside the module must see the module as itself, not the program that loaded it.
    EXPECT_NE(self(), GetModuleHandleA(nullptr));
    EXPECT_GT(own_name(name, sizeof name), 0u);
    // The module reports the installed file's lower-case spelling with a .dll ending, while the
    // program's query above returned the path as passed to LoadLibraryA.
    EXPECT_STREQ(name, "C:\\QeltTamlo\\Client\\DataChk\\w32_test_module.dll");
    char buf[32];
    EXPECT_EQ(own_text(100, buf, sizeof buf), 11);
    EXPECT_STREQ(buf, "module text");

    EXPECT_EQ(GetProcAddress(m, "NoSuchExport"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
    EXPECT_EQ(GetProcAddress(m, "malloc"), nullptr);  // a dependency's export is not the module's
    EXPECT_TRUE(FreeLibrary(m));
    EXPECT_TRUE(FreeLibrary(m));
}

// Covers a library holding only data, then opens the code module as data. The environment variable
// is cleared first, so that a value from an earlier load cannot spoil the last check.
TEST_F(ModuleTest, LanguageLibraryIsDataInCodePage932) {
    ::unsetenv("W32_TEST_MODULE_RAN");
    HMODULE lang = LoadLibraryA("C:\\QeltTamlo\\Client\\DataChk\\w32_test_langUS.dll");
    ASSERT_NE(lang, nullptr);
    EXPECT_EQ(GetProcAddress(lang, "TestModuleSelf"), nullptr);
    EXPECT_EQ(text(lang, 1), "English");
    EXPECT_EQ(text(lang, 2), "\x93\xfa\x96\x7b A\\");  // UTF-8 source stored as CP932
    // 0x83 0x5C is one double-byte character. Handling escapes byte by byte after the conversion
    // would take its second byte for a backslash.
    EXPECT_EQ(text(lang, 3), "\x83\x5c\n");            // a trail byte "\" is no escape
    EXPECT_EQ(text(lang, 100), "");

    HRSRC r = FindResourceA(lang, MAKEINTRESOURCEA(700), "visiondata");
    ASSERT_NE(r, nullptr);
    // "#700" is the text form of the integer id 700, and type names ignore case, so both searches
    // give the same resource.
    EXPECT_EQ(FindResourceA(lang, "#700", "VISIONDATA"), r);
    // Six bytes, a zero and four bytes make 11. The embedded zero is also why the content is
    // compared with memcmp.
    ASSERT_EQ(SizeofResource(lang, r), 11u);
    EXPECT_EQ(std::memcmp(LockResource(LoadResource(lang, r)), "VISION\0DATA", 11), 0);
    EXPECT_EQ(FindResourceA(lang, MAKEINTRESOURCEA(701), "VISIONDATA"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
    EXPECT_TRUE(FreeLibrary(lang));

    // A shared object loaded as data gives its resources and runs none of its code.
    HMODULE data = LoadLibraryExA(kModule, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(text(data, 100), "module text");
    EXPECT_EQ(GetProcAddress(data, "TestModuleSelf"), nullptr);
    // Still unset after the load as data, so the module's load-time code did not run.
    EXPECT_EQ(std::getenv("W32_TEST_MODULE_RAN"), nullptr);
    EXPECT_TRUE(FreeLibrary(data));
}

TEST_F(ModuleTest, MissingModulesAndTheProgram) {
    SetLastError(0);
    EXPECT_EQ(LoadLibraryA("C:\\QeltTamlo\\none.dll"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
    EXPECT_EQ(LoadLibraryA(nullptr), nullptr);
    // The file exists but has no module format, a different case from the missing file above.
    root.write_file("C:\\QeltTamlo\\broken.dll", "not a module");
    EXPECT_EQ(LoadLibraryA("C:\\QeltTamlo\\broken.dll"), nullptr);

    EXPECT_EQ(w32::this_module(), GetModuleHandleA(nullptr));
    char name[MAX_PATH];
    ASSERT_GT(GetModuleFileNameA(nullptr, name, sizeof name), 0u);
    EXPECT_NE(std::strstr(name, "win32_modules"), nullptr) << name;
    EXPECT_EQ(text(nullptr, 1), "");  // the test program has no string table
    // Gives the host file behind a module name: the .DLL ending leads to the installed .so.
    EXPECT_EQ(w32::module_file("C:\\QeltTamlo\\Client\\DataChk\\w32_test_module.DLL"),
              root.host("C:\\QeltTamlo\\Client\\DataChk\\w32_test_module.so"));
}

// Exit code 0 means the library was written; a repeated id or a line without a tab gives 1.
TEST(ResourceCompiler, RefusesDuplicateIdsAndBadLines) {
    woxtest::TestRoot root;
    const std::string a = root.write_file("C:\\a.txt", "5\tone\n");
    const std::string b = root.write_file("C:\\b.txt", "5\tagain\n");
    const std::string bad = root.write_file("C:\\bad.txt", "x5 no tab\n");
    const std::string tool = woxtest::TestRoot::bin_dir() + "/w32rc";
    const std::string out = root.host("C:\\out.dll");
    // Returns the tool's exit code, or -1 when the process did not end normally, so a crash is not
    // taken for a refusal.
    auto run = [&](const std::string& args) {
        const int rc = std::system((tool + " " + out + " " + args + " 2>/dev/null").c_str());
        return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    };
    EXPECT_EQ(run("--strings " + a), 0);
    EXPECT_TRUE(root.exists("C:\\out.dll"));
    EXPECT_EQ(run("--strings " + a + " --strings " + b), 1);
    // The first run had created this file, so a failed run must also remove an older output.
    EXPECT_FALSE(root.exists("C:\\out.dll"));
    EXPECT_EQ(run("--strings " + bad), 1);
}

}  // namespace
