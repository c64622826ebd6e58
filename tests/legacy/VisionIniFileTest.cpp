// The vision-type table of the builds for releases 0028 and 0032, read from Vision.ini itself:
// the install folder from qeltnc.ini in the Windows folder, the whole file (also beyond 4095
// characters), and the codes of a missing install folder or file. The other builds ask the
// vision-data message library, which no test host here has loaded.
#include "Convert/CVaConvert.h"
#include "TestRelease.h"
#include "test_root.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char kVisionIni[] = "C:\\QeltTamlo\\Client\\Ini\\Vision.ini";

// A table that switches the conversion on, with one row behind `padding` comment lines.
std::string Table(std::size_t padding = 0) {
    std::string t = "\"WOX\",1\r\n";
    for (std::size_t i = 0; i < padding; ++i) t += "\"Comment\",0123456789012345678901234567890123456789\r\n";
    return t +
           "\"OldVT\",\"NewVT\",\"P_Pattern\",\"ShutterSpeed[us]\",\"Lighting\",\"BodyColor\",\"Height[um]\","
           "\"WindowMode\",\"Type\",\"ShutterSpeed2[us]\",\"Lighting2\"\r\n"
           "70,19,1>23/2>24,5000,3,0,12,7,\"Type 70\",6000,4\r\n";
}

struct Read {
    std::int32_t answer;
    std::uint32_t code;
    std::size_t length;  // of the text, without its terminating zero
};

Read LoadIn(const char* release) {
    wox::ReleaseId id;
    EXPECT_TRUE(wox::ParseRelease(release, id)) << release;
    woxtest::ScopedRelease scope(id);
    CVaConvert convert;
    std::vector<char> text;
    ERROR_INFO st{0, 0};
    const std::int32_t answer = convert.LoadIniText(text, &st);
    return {answer, st.ErrCode, text.empty() ? 0 : text.size() - 1};
}

TEST(VisionIniFile, TheWholeFileUnderTheInstallFolder) {
    woxtest::TestRoot root;
    const std::string table = Table(100);
    ASSERT_GT(table.size(), 4095u);
    root.write_file(kVisionIni, table);
    for (const char* release : {"0028", "0032"}) {
        SCOPED_TRACE(release);
        const Read r = LoadIn(release);
        EXPECT_EQ(r.answer, 1);
        EXPECT_EQ(r.code, 0u);
        EXPECT_EQ(r.length, table.size());
    }
    // The text read is the table the conversion parses.
    woxtest::ScopedRelease scope({28, false});
    std::int32_t result = 0;
    ERROR_INFO st{0, 0};
    CVaConvert convert(&result, &st);
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(convert.IsOn());
    EXPECT_EQ(convert.GetConvertType(70), 7);
    // The builds before and after ask the library.
    for (const char* release : {"0026", "0034", "0540"}) {
        SCOPED_TRACE(release);
        EXPECT_EQ(LoadIn(release).code, kVaConvertNoText);
    }
}

TEST(VisionIniFile, NoInstallFolderOrNoFile) {
    woxtest::TestRoot root;
    EXPECT_EQ(LoadIn("0028").answer, 0);
    EXPECT_EQ(LoadIn("0028").code, kVaConvertNoText);  // no Vision.ini
    root.write_file(kVisionIni, Table());
    root.write_file("C:\\Windows\\qeltnc.ini", "[SETUP]\r\nOther=1\r\n");
    const Read r = LoadIn("0032");
    EXPECT_EQ(r.answer, 0);
    EXPECT_EQ(r.code, kVaConvertNoText);  // no install folder
}

}  // namespace
