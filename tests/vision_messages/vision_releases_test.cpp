// Every build of the vision-data message library against release 053: each kind of each build
// through the library, a full and an empty finding, compared with 053's lines changed by the
// differences typed below (the kinds a release lacks, and the lines it words otherwise); the name
// of its language library; and its vision-type table (the resource of the builds before 043, with
// their columns, else Vision.ini).
#include "VisionLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>

namespace {

struct VisionCase {
    std::uint16_t code;
    const char* severity;
    bool full;
    const char* expected;
    const char* expectedIds;
};

const VisionCase kCases053[] = {
#include "VisionCases.gen.inc"
};

std::vector<std::string> Releases() {
    std::vector<std::string> out;
    std::stringstream in(WOX_VISION_RELEASES);
    for (std::string r; std::getline(in, r, ',');) out.push_back(r);
    return out;
}

// Position of a release in the build list (which is in release order).
int At(const std::string& release) {
    const auto all = Releases();
    const auto it = std::find(all.begin(), all.end(), release);
    EXPECT_NE(it, all.end()) << release;
    return static_cast<int>(it - all.begin());
}

bool In(const std::string& release, const char* from, const char* to) {
    return At(from) <= At(release) && At(release) <= At(to);
}

// The first release that has each kind that not every build has.
struct FirstOf {
    int from, to;
    const char* release;
};
const FirstOf kFirstRelease[] = {
    {0x42, 0x42, "005a"}, {0x43, 0x43, "008"},  {0x44, 0x47, "009"},  {0x4D, 0x4D, "010f"}, {0x4E, 0x4F, "011a"},
    {0x63, 0x65, "013"},  {0x66, 0x67, "024"},  {0x69, 0x69, "026"},  {0x6B, 0x6C, "034"},  {0x71, 0x75, "034"},
    {0x76, 0x77, "035"},  {0x78, 0x79, "036"},  {0x7A, 0x7A, "037"},  {0x6A, 0x6A, "039"},  {0x7B, 0x7B, "040"},
    {0x7C, 0x7F, "041"},  {0x81, 0x82, "047"},  {0x90, 0x96, "049"},  {0x80, 0x80, "053"},  {0x83, 0x83, "053"},
};

// A line of 053 that the releases from `from` to `to` send otherwise: the detail line at `index`
// (1 is the first line behind the code line) becomes `text` ("L|" and the text), or is left out
// when `text` is null. Index 0 means every detail line.
struct LineChange {
    int kindFrom, kindTo;
    const char *from, *to;
    int index;
    const char* text;
};
const LineChange kChanges[] = {
    {0x12, 0x12, "000_US", "049", 5, "L|                Permitted range : 1 to 15"},
    {0x17, 0x17, "000_US", "034", 7, nullptr},
    {0x1E, 0x21, "000_US", "024", 8, nullptr},
    {0x66, 0x66, "024", "024", 6, "L|Message：Copla3D inspection cannot be used with this vision type."},
    {0x67, 0x67, "024", "024", 7, "L|Message：Copla3D shutterspeed is out of range."},
    {0x81, 0x82, "047", "050", 1, "L|Shape Data"},
    {0x81, 0x82, "047", "050", 3, "L|        Shape Process"},
    {0x42, 0x42, "005a", "007b", 0, "L|"},
    {0x90, 0x96, "049", "051", 0, "L|"},
};

std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string l; std::getline(in, l, '\n');) out.push_back(l);
    return out;
}

const VisionCase* Case053(std::uint16_t code) {
    for (const VisionCase& c : kCases053)
        if (c.code == code) return &c;
    return nullptr;
}

// What `release` sends for the finding of `code` (0xD4xx full, 0xDAxx empty).
std::vector<std::string> Expected(const std::string& release, std::uint16_t code) {
    const int kind = code & 0xFF;
    // Release 008 sends the pin check settings 0x44 to 0x47 as kinds 0x49 to 0x4C.
    const bool at49 = release == "008" && kind >= 0x49 && kind <= 0x4C;
    const VisionCase* c = Case053(static_cast<std::uint16_t>(at49 ? code - 5 : code));
    if (c == nullptr) return {};
    for (const FirstOf& f : kFirstRelease)
        if (kind >= f.from && kind <= f.to && At(release) < At(f.release)) return {};
    std::vector<std::string> lines = Split(c->expected);
    if (at49) {  // the code line shows the kind sent: ...8000D444 -> ...8000D449
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02X", kind);
        lines[0].replace(lines[0].size() - 2, 2, digits);
    }
    // The ranges of the isolation kinds start at 0.00 up to release 010f.
    if (kind >= 0x5A && kind <= 0x5F && In(release, "000_US", "010f")) {
        std::string& range = lines.back();
        range.replace(range.find("0.01 to"), 4, "0.00");
    }
    for (const LineChange& ch : kChanges) {
        if (kind < ch.kindFrom || kind > ch.kindTo || !In(release, ch.from, ch.to)) continue;
        if (ch.index == 0) {
            for (std::size_t i = 1; i < lines.size(); ++i) lines[i] = ch.text;
        } else if (ch.text != nullptr) {
            lines.at(static_cast<std::size_t>(ch.index)) = ch.text;
        } else {
            lines.erase(lines.begin() + ch.index);
        }
    }
    for (std::string& l : lines) l = vistest::Cp932(l);
    return lines;
}

// The number in the name of each build's language library.
std::string LanguageNumber(const std::string& release) {
    const std::map<std::string, std::string> other = {{"000_US", "005"}, {"028", "029"}, {"030", "031"}};
    return other.count(release) ? other.at(release) : release;
}

class VisionReleasesTest : public ::testing::TestWithParam<std::string> {
protected:
    woxtest::TestRoot root;
};

TEST_P(VisionReleasesTest, EveryKindSendsWhatItsReleaseSends) {
    const std::string release = GetParam();
    vistest::VisionLibrary lib(root, {"OcuChk" + LanguageNumber(release) + "_US.dll"}, vistest::kDataChk,
                               "OcuChk" + release);
    ASSERT_TRUE(lib.loaded());
    EXPECT_EQ(lib.Start(), 1);
    EXPECT_TRUE(vistest::Sent().empty()) << "the language library " << LanguageNumber(release) << " is found";
    const char* full[] = {"w04", "w05", "w06", "w07", "w08", "w09", "w10", "w11", "w12"};
    for (int kind = 0; kind < 256; ++kind) {
        for (const bool isFull : {true, false}) {
            const auto code = static_cast<std::uint16_t>((isFull ? 0xD400 : 0xDA00) | kind);
            vistest::Sent().clear();
            std::vector<const char*> words(9, "");
            if (isFull) words.assign(std::begin(full), std::end(full));
            lib.Report(code, isFull ? "E" : "W", words);
            EXPECT_EQ(vistest::Sent(), Expected(release, code)) << release << std::hex << " 0x" << code;
        }
    }
}

TEST_P(VisionReleasesTest, TheLanguageLibraryCarriesTheBuildsLanguageNumber) {
    const std::string release = GetParam();
    vistest::VisionLibrary lib(root, {}, vistest::kDataChk, "OcuChk" + release);
    lib.Register();
    EXPECT_EQ(lib.Initialize(), 1);
    ASSERT_EQ(vistest::Sent().size(), 2u);
    EXPECT_NE(vistest::Sent()[1].find("(OcuChk" + LanguageNumber(release) + "_US.dll)"), std::string::npos)
        << vistest::Sent()[1];
}

TEST_P(VisionReleasesTest, TheBuildsBefore043CarryTheTableWithTheirColumns) {
    const std::string release = GetParam();
    const std::string header = "\"WOX\",1\r\n\"LightingType\",0/FrontLight\r\n";
    const std::string eight = "\"OldVT\",\"NewVT\",\"P_Pattern\",\"ShutterSpeed[us]\",\"Lighting\",\"BodyColor\",\"Height[um]\"";
    std::string columns, row;
    if (At(release) <= At("014")) {
        columns = eight + ",\"Type\"";
        row = "211,211,,45000,1,,-10000,\"Lead check\"";
    } else if (At(release) <= At("026")) {
        columns = eight + ",\"WindowMode\",\"Type\"";
        row = "211,211,,45000,1,,-10000,1,\"Lead check\"";
    } else {
        columns = eight + ",\"WindowMode\",\"Type\",\"ShutterSpeed2[us]\",\"Lighting2\"";
        row = "211,211,,45000,1,,-10000,1,\"Lead check\",45000,1";
    }
    // A Vision.ini of its own: only the builds from 043 on read it.
    const std::string file = header + "\"OldVT\"\r\n";
    root.write_file("C:\\QeltTamlo\\Client\\Ini\\Vision.ini", file);
    vistest::VisionLibrary lib(root, {}, vistest::kDataChk, "OcuChk" + release);
    lib.Start();
    const char* text = lib.VisionIniData();
    ASSERT_NE(text, nullptr);
    if (At(release) >= At("043")) {
        EXPECT_EQ(text, file);
        return;
    }
    const std::string table = text;
    EXPECT_EQ(table.rfind(header + columns + "\r\n", 0), 0u) << table;
    EXPECT_NE(table.find("\r\n" + row + "\r\n"), std::string::npos) << table;
    EXPECT_EQ(table.substr(table.size() - 2), "\r\n");
}

INSTANTIATE_TEST_SUITE_P(Builds, VisionReleasesTest, ::testing::ValuesIn(Releases()),
                         [](const auto& info) { return info.param; });

}  // namespace
