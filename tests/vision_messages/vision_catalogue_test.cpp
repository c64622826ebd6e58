// Every kind of the vision catalogue through the real library, twice: a full finding (severity
// "E", words 4 to 12 given) and an empty one (another severity, every word empty, another high
// byte). The expected lines are generated from the catalogue source; with the own texts they show
// the blanks, words and the Null rule, with a language library of marker texts ("#<id>") the
// string id of every line. The kinds without builder send nothing.
#include "VisionLibrary.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace {

struct VisionCase {
    std::uint16_t code;
    const char* severity;
    bool full;
    const char* expected;     // "entry|text" lines
    const char* expectedIds;  // the same with the marker texts
};

const VisionCase kCases[] = {
#include "VisionCases.gen.inc"
};

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += (out.empty() ? "" : "\n") + l;
    return out;
}

void RunAll(vistest::VisionLibrary& lib, bool markers) {
    const char* full[] = {"w04", "w05", "w06", "w07", "w08", "w09", "w10", "w11", "w12"};
    for (const auto& c : kCases) {
        vistest::Sent().clear();
        std::vector<const char*> words(9, "");
        if (c.full) words.assign(std::begin(full), std::end(full));
        lib.Report(c.code, c.severity, words);
        const std::string expected = markers ? c.expectedIds : vistest::Cp932(c.expected);
        EXPECT_EQ(Joined(vistest::Sent()), expected) << std::hex << c.code;
    }
}

class VisionCatalogueTest : public ::testing::Test {
protected:
    woxtest::TestRoot root;
};

TEST_F(VisionCatalogueTest, EveryKindSendsItsLinesWithTheOwnTexts) {
    vistest::VisionLibrary lib(root);
    lib.Start();
    RunAll(lib, false);
}

TEST_F(VisionCatalogueTest, EveryLineLoadsItsStringId) {
    vistest::VisionLibrary lib(root, {"OcuChk053_MK.dll"});
    EXPECT_EQ(lib.Start("C:\\QeltTamlo\\Client\\DataChk\\WoxChk0540MK.dll"), 1);
    RunAll(lib, true);
}

TEST_F(VisionCatalogueTest, The131KindsHaveBuildersAndNoOtherKindSendsAnything) {
    std::set<int> kinds;
    for (const auto& c : kCases) kinds.insert(c.code & 0xFF);
    EXPECT_EQ(kinds.size(), 131u);
    vistest::VisionLibrary lib(root);
    lib.Start();
    for (int kind = 0; kind < 256; ++kind) {
        if (kinds.count(kind)) continue;
        vistest::Sent().clear();
        lib.Report(static_cast<std::uint16_t>(0xD400 | kind), "E", {"w04", "w05", "w06", "w07", "w08", "w09", "w10", "w11", "w12"});
        EXPECT_TRUE(vistest::Sent().empty()) << std::hex << kind;
    }
}

}  // namespace
