// Each release library as a host loads it: module.ini names the library of another release, the
// library takes its own release in that path (and so finds its own language library), and it
// writes its version digits.
#include "test_host.h"
#include "test_root.h"
#include "w32/module.h"

#include <WoxChk.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Builds a small installation under a test root, loads a release library from it through the
// Windows-style calls, and reads the log lines the library sends to the test host. Files and
// settings must be in place before the load, and the host's API must be registered before
// initialisation so that its lines are caught. One test runs for every built release with a
// misleading setting; the other makes the language library fail to load and checks how that is
// logged.
const char kDataChk[] = "C:\\QeltTamlo\\Client\\DataChk";

std::vector<std::string> Releases() {
    std::vector<std::string> out;
    // The list of releases comes from the build as one comma-separated macro, so the test follows
    // whatever set of libraries was built.
    std::stringstream in(WOX_CHECKER_RELEASES);
    for (std::string r; std::getline(in, r, ',');) out.push_back(r);
    return out;
}

// Repeats the profile's version rule: "0001" gives "0004", "0300_US" gives "0300".
std::string Digits(const std::string& release) { return release == "0001" ? "0004" : release.substr(0, 4); }

class ReleaseLibraryTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ReleaseLibraryTest, FindsItsOwnPathAndWritesItsVersion) {
    const std::string release = GetParam();
    const std::string chk = "WoxChk" + release;
    woxtest::TestRoot root;
    root.link_binary(chk + ".so", kDataChk);
    // The language suffix follows the whole release text, so release 0300_US gets
    // "WoxChk0300_USUS.dll".
    root.link_binary(chk + "US.dll", kDataChk);
    // Every vision library build: each release finds its own.
    for (const auto& e : std::filesystem::directory_iterator(woxtest::TestRoot::bin_dir()))
        if (e.path().filename().string().rfind("OcuChk", 0) == 0) root.link_binary(e.path().filename().string(), kDataChk);
    root.link_binary("Zibmlapi.so", "C:\\QeltTamlo\\Common\\Bin");
    // The setting names another release's library; "_US" and all.
    const std::string other = release == "0540" ? "WoxChk0300_US.dll" : "WoxChk0540.dll";
    root.write_file("C:\\QeltTamlo\\module.ini", "[Data Check]\r\nWOX=Client\\DataChk\\" + other +
                                                     "\r\n[System]\r\nMLingualAPI=Common\\Bin\\Zibmlapi.dll\r\n");

    // Comes before the load, so that the first line read below can be this library's own.
    testhost::Reset();
    HMODULE module = LoadLibraryA((std::string(kDataChk) + "\\" + chk + ".dll").c_str());
    ASSERT_NE(module, nullptr) << chk;
    auto version = reinterpret_cast<DtchkGetVersionFn>(GetProcAddress(module, "DtchkGetVersion"));
    // Filled with x to show that the library ends its text itself: four digits without a
    // terminator would read as "0540xxx".
    char text[8] = "xxxxxxx";
    version(text);
    EXPECT_STREQ(text, Digits(release).c_str());

    // Has to come before DtchkInitializeDll, whose log lines are checked below and reach the host
    // through this function.
    reinterpret_cast<ZibRegisterToGetAPIFn>(GetProcAddress(module, "ZibRegisterToGetAPI"))(&testhost::GetApi);
    EXPECT_EQ(reinterpret_cast<DtchkInitializeDllFn>(GetProcAddress(module, "DtchkInitializeDll"))(), 1);
    const std::vector<testhost::Line> lines = testhost::Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].text, "Data Checker Version : " + Digits(release));
    // Searching backwards from position 0 tests only the start of the line. The other test's
    // "Error : 71000003" has this beginning, so its absence here means the language library was
    // found.
    for (const testhost::Line& l : lines) EXPECT_EQ(l.text.rfind("Error : 7100", 0), std::string::npos) << l.text;
    reinterpret_cast<DtchkTerminateDllFn>(GetProcAddress(module, "DtchkTerminateDll"))();
    FreeLibrary(module);
}

// The release text can serve as the test name because it holds only digits, letters and the
// underscore.
INSTANTIATE_TEST_SUITE_P(Builds, ReleaseLibraryTest, ::testing::ValuesIn(Releases()),
                         [](const auto& info) { return info.param; });


// The builds up to release 0026 name the locale in the language library's log lines ("??" when
// the multilingual library has no locale entry) and bind no vision-data message library.
TEST(ReleaseLibraryLocale, TheOlderBuildsNameTheLocale) {
    struct Case {
        std::string release, name;
    };
    const Case cases[] = {{"0026", "??"}, {"0001", "??"}, {"0028", "WoxChk0028JP.dll"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.release);
        const std::string chk = "WoxChk" + c.release;
        woxtest::TestRoot root;
        root.link_binary(chk + ".so", kDataChk);
        root.link_binary(chk + "US.dll", kDataChk);
        root.link_binary("Zibmlapi.so", "C:\\QeltTamlo\\Common\\Bin");
        root.write_file("C:\\QeltTamlo\\module.ini", "[Data Check]\r\nWOX=Client\\DataChk\\" + chk +
                                                         ".dll\r\n[System]\r\nMLingualAPI=Common\\Bin\\Zibmlapi.dll\r\n");
        // Points to a JP language library that is never linked into this root, only the US one is,
        // so loading it fails and the library goes on in English.
        root.write_file("C:\\Windows\\Zibmlapi.ini", "[mlGetStlPath]\r\nAnswer=2\r\nPath=" + std::string(kDataChk) +
                                                          "\\" + chk + "JP.dll\r\n");
        testhost::Reset();
        HMODULE module = LoadLibraryA((std::string(kDataChk) + "\\" + chk + ".dll").c_str());
        ASSERT_NE(module, nullptr);
        reinterpret_cast<ZibRegisterToGetAPIFn>(GetProcAddress(module, "ZibRegisterToGetAPI"))(&testhost::GetApi);
        EXPECT_EQ(reinterpret_cast<DtchkInitializeDllFn>(GetProcAddress(module, "DtchkInitializeDll"))(), 1);
        std::vector<std::string> texts;
        for (const testhost::Line& l : testhost::Lines()) texts.push_back(l.text);
        // The whole list is compared, so an extra line or a different order fails too. For release
        // 0001 the first line ends in "0004", while the path in the last one is the same for every
        // case.
        const std::vector<std::string> expected = {
            "Data Checker Version : " + Digits(c.release), "Error : 71000003",
            "    The satellite DLL " + c.name + " is abnormal, proceeding in English.(DLLPath=" + kDataChk + "\\)"};
        EXPECT_EQ(texts, expected);
        // The library is shut down while its code is still loaded, then freed, so the next case
        // starts with a fresh load.
        reinterpret_cast<DtchkTerminateDllFn>(GetProcAddress(module, "DtchkTerminateDll"))();
        FreeLibrary(module);
    }
}

}  // namespace
