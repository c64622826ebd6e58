// The pre-rotation item of the part shapes' generic process data in both job-access modes: the
// builds up to release 0026 report an empty text or a whole number outside 0 to 1 and go on
// loading; later builds read it and keep nothing.
#include "PartShapeJob.h"
#include "TestRelease.h"
#include "child.h"
#include "test_root.h"

#include "Settings/CUnitControlDataCheck.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace shapejob;

class PreRotation : public ::testing::TestWithParam<Mode> {};

// The valid shape with its pre-rotation line replaced by `line`.
Shape WithLine(const std::string& line) {
    std::string generic = Generic();
    const std::string valid = "item \"PTPCRPRT\" \"0\"\n";
    generic.replace(generic.find(valid), valid.size(), line);
    return {"S1", generic, ""};
}

std::string Item(const char* text) { return std::string("item \"PTPCRPRT\" \"") + text + "\"\n"; }

TEST_P(PreRotation, TheOlderBuildsCheckTheText) {
    struct Case {
        const char* what;
        wox::ReleaseId release;
        std::string line;
        std::vector<Finding> findings;
    };
    const wox::ReleaseId r0026{26, false}, first{0, false};
    const Case cases[] = {
        {"0 accepted", r0026, Item("0"), {}},
        {"1 accepted", r0026, Item("1"), {}},
        {"leading blanks and trailing text read as atol does", r0026, Item(" 1x"), {}},
        {"a text without digits reads as 0", r0026, Item("x"), {}},
        {"an empty text", r0026, Item(""), {{0x5920, {"S1", ""}}}},
        {"no item", r0026, "", {{0x5920, {"S1", ""}}}},
        {"above the range", r0026, Item("2"), {{0x5920, {"S1", "2"}}}},
        {"below the range", first, Item("-1"), {{0x5920, {"S1", "-1"}}}},
        {"release 0028 does not check", {28, false}, Item("2"), {}},
        {"the newest build does not check", {540, false}, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        woxtest::ScopedRelease scope(c.release);
        const auto r = Load(GetParam(), {WithLine(c.line)});
        EXPECT_EQ(r.answer, 1);
        EXPECT_EQ(r.findings, c.findings);
    }
}

// With "IgnoreRangeCheck" (read once per process: the loads run in a child) release 0026 takes
// any whole number; an empty text is still reported. The child writes each load's answer and
// findings, in both job-access modes.
const bool kRangeChecksOff = woxtest::register_child("prerotation_range_off", [](const std::vector<std::string>& args) {
    CUnitControlDataCheck::GetInstance()->GetModeFromIniFile();
    if (!IgnoreRangeCheck()) return 2;
    std::FILE* out = std::fopen(args.at(0).c_str(), "w");
    if (out == nullptr) return 3;
    woxtest::ScopedRelease scope({26, false});
    for (const Mode mode : {Mode::HostReader, Mode::JobImage}) {
        for (const char* text : {"2", "-1", ""}) {
            const auto r = Load(mode, {WithLine(Item(text))});
            std::fprintf(out, "\"%s\" %d", text, r.answer);
            for (const Finding& f : r.findings) {
                std::fprintf(out, " %04X", f.code);
                for (const std::string& t : f.texts) std::fprintf(out, " \"%s\"", t.c_str());
            }
            std::fprintf(out, "\n");
        }
    }
    std::fclose(out);
    return 0;
});

TEST(PreRotationWithoutRangeChecks, OnlyTheEmptyTextIsReported) {
    woxtest::TestRoot root;
    root.write_file("C:\\QeltTamlo\\Client\\Ini\\WoxDataCheck.ini", "[RangeCheck]\r\nIgnoreRangeCheck=Yes\r\n");
    const std::string file = root.path() + "/loads.txt";
    ASSERT_EQ(woxtest::run_child("prerotation_range_off", {file}), 0);  // 2: the switch was not read
    std::ifstream in(file);
    const std::string each = "\"2\" 1\n\"-1\" 1\n\"\" 1 5920 \"S1\" \"\"\n";
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), each + each);
}

INSTANTIATE_TEST_SUITE_P(BothModes, PreRotation, ::testing::Values(Mode::HostReader, Mode::JobImage));

}  // namespace
