// The catalogue reader of the generator on the release-profile words: a switch that the profile
// does not have is refused, and a code given twice needs entries that no build finds both.
#include "Catalogue.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Reads `body`; answers the error ("" when read).
std::string Read(const std::string& body, msgcat::Catalogue* out = nullptr) {
    const std::string path = testing::TempDir() + "/catalogue_reader_test.msgcat";
    std::ofstream(path) << body;
    msgcat::Catalogue cat;
    std::string error;
    msgcat::ReadCatalogue(path, cat, error);
    std::remove(path.c_str());
    if (out != nullptr) *out = cat;
    return error;
}

TEST(CatalogueReader, ProfileWords) {
    const struct {
        const char* label;
        const char* body;
        const char* fault;  // part of the error; "" when the catalogue is read
    } cases[] = {
        {"an unknown switch", "code 0x7010 E profile:olderWording\n", "unknown switch"},
        {"an unknown switch in a line", "code 0x7010 E\n    9001 +4 \"A\" if !profile:nothing\n", "bad condition"},
        {"entries apart by a switch", "code 0x7010 E profile:silentUnitTrace\ncode 0x7010 W !profile:silentUnitTrace\n", ""},
        {"apart by one of two switches",
         "code 0x7010 E profile:silentUnitTrace profile:inLibraryNcData\ncode 0x7010 E !profile:inLibraryNcData\n", ""},
        {"a code twice", "code 0x7010 E profile:silentUnitTrace\ncode 0x7010 E profile:silentUnitTrace\n", "twice"},
        {"different switches", "code 0x7010 E profile:silentUnitTrace\ncode 0x7010 E !profile:inLibraryNcData\n", "twice"},
        {"a third entry that meets one of two",
         "code 0x7010 E profile:silentUnitTrace\ncode 0x7010 E !profile:silentUnitTrace\ncode 0x7010 E profile:inLibraryNcData\n",
         "twice"},
        {"a code line code", "codeline 0x7010\ncode 0x7010 E profile:silentUnitTrace\n", "twice"},
        {"a code twice in one entry", "code 0x7010 0x7010 E profile:silentUnitTrace\n", "twice"},
        {"a warning chosen by the profile", "code 0x7011 EW if profile:silentUnitTrace\n", ""},
    };
    for (const auto& c : cases) {
        const std::string error = Read(c.body);
        if (*c.fault == '\0')
            EXPECT_EQ(error, "") << c.label;
        else
            EXPECT_NE(error.find(c.fault), std::string::npos) << c.label << ": " << error;
    }
}

}  // namespace
