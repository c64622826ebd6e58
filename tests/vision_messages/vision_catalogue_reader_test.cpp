// The reader of the vision catalogue refuses what would make a wrong table: an id count that
// differs from the line count, a placeholder without its word (or a word without placeholder),
// one id with two texts, a kind twice, an unknown head, path or switch.
#include "Vision.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

const std::string kHead =
    "text 1 \"Null\"\ntext 2 \"%s %s\"\nhead shape\n    +0 \"Shape Data\"\n    +4 \"%s\" w4\n"
    "path SV\n    +8 \"Shape Process\"\n";

// Reads `body` behind the common head; answers the error ("" when read and valid).
std::string Read(const std::string& body, msgcat::VisionCatalogue* out = nullptr) {
    const std::string path = testing::TempDir() + "/vision_reader_test_" + std::to_string(getpid()) + ".viscat";
    std::ofstream(path) << kHead << body;
    msgcat::VisionCatalogue cat;
    std::string error;
    if (msgcat::ReadVisionCatalogue(path, cat, error) && msgcat::SelectVisionRelease(cat, {53, '\0', false}, error))
        msgcat::ValidateVision(cat, error);
    std::remove(path.c_str());
    if (out != nullptr) *out = cat;
    return error;
}

TEST(VisionCatalogueReader, RefusesWhatWouldMakeAWrongTable) {
    const struct {
        const char* label;
        std::string body;
        std::string fault;  // part of the error
    } cases[] = {
        {"one id too few", "kind 0x01 3-5 shape SV\n    +14 \"Vision Type : %s\" w5 null\n", "3 ids for 4 lines"},
        {"one id too many", "kind 0x01 3-7,9 shape SV\n    +14 \"Vision Type : %s\" w5 null\n", "6 ids for 4 lines"},
        {"placeholder without word", "kind 0x01 3-6 shape SV\n    +14 \"Vision Type : %s\"\n", "placeholder"},
        {"word without placeholder", "kind 0x01 3-6 shape SV\n    +14 \"Vision Type\" w5\n", "placeholder"},
        {"word out of range", "kind 0x01 3-6 shape SV\n    +14 \"Vision Type : %s\" w3\n", "bad word"},
        {"one id, two texts", "kind 0x01 3-6 shape SV\n    +14 \"A : %s\" w5\nkind 0x02 3-6 shape SV\n    +14 \"B : %s\" w5\n",
         "string id 6 has two texts"},
        {"a kind twice", "kind 0x01 3-6 shape SV\n    +14 \"A : %s\" w5\nkind 0x01 7-10 shape SV\n    +14 \"B : %s\" w5\n",
         "kind given twice"},
        {"unknown head", "kind 0x01 3-6 mark SV\n    +14 \"A : %s\" w5\n", "no head mark"},
        {"unknown path", "kind 0x01 3-6 shape XX\n    +14 \"A : %s\" w5\n", "no path XX"},
        {"generic without its texts", "kind 0x83 generic\n", "text 806 is not defined"},
        {"unknown switch", "kind 0x01 3-6 shape SV profile:noSuchSwitch\n    +14 \"A : %s\" w5\n", "unknown switch"},
    };
    for (const auto& c : cases) {
        const std::string error = Read(c.body);
        EXPECT_NE(error.find(c.fault), std::string::npos) << c.label << ": " << error;
    }
}

TEST(VisionCatalogueReader, AKindsLinesAreItsHeadsItsPathsAndItsOwn) {
    msgcat::VisionCatalogue cat;
    ASSERT_EQ(Read("kind 0x12 121-123,126 shape SV\n    +14 \"Lighting : %s\" w5 null\n"
                   "kind 0x42 541-543 shape -\n    +0 \"\" w5 null\n",
                   &cat),
              "");
    const auto& k = cat.kinds.at(0x12).lines;
    ASSERT_EQ(k.size(), 4u);
    EXPECT_EQ(k[1].id, 122);
    EXPECT_EQ(k[1].word, 4);
    EXPECT_EQ(k[3].id, 126);
    EXPECT_TRUE(k[3].null);
    EXPECT_EQ(cat.texts.at(126), "              Lighting : %s");
    EXPECT_EQ(cat.texts.at(543), "") << "a line without text stays empty";
}

}  // namespace
