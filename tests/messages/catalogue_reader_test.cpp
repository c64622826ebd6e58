// The catalogue reader of the generator on the release-profile words: a switch that the profile
// does not have is refused, and a code given twice needs entries that no build finds both. Each
// code has one kind (entry, code line alone, unit fault) and the header names it by that kind.
#include "Catalogue.h"
#include "Emit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

// Reads `body`; answers the error ("" when read).
std::string Read(const std::string& body, msgcat::Catalogue* out = nullptr) {
    // The process number keeps test processes that run at the same time from writing to the same
    // file.
    const std::string path = testing::TempDir() + "/catalogue_reader_test_" + std::to_string(getpid()) + ".msgcat";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before ReadCatalogue opens it.
    std::ofstream(path) << body;
    msgcat::Catalogue cat;
    std::string error;
    msgcat::ReadCatalogue(path, cat, error);
    std::remove(path.c_str());
    // Copied even after an error, so a caller should check the returned text before using the
    // catalogue.
    if (out != nullptr) *out = cat;
    return error;
}

// Two entries for one code are accepted only if some switch is required by one and excluded by the
// other. silentUnitTrace with !inLibraryNcData fails this, because a build with the first switch
// and without the second would find both. A third entry must be apart from each of the earlier
// ones, and a code line has no condition, so it collides with any entry of its code.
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
        // An empty fault needs its own branch: find("") succeeds at position 0 in any string and
        // would let every error pass.
        if (*c.fault == '\0')
            EXPECT_EQ(error, "") << c.label;
        else
            EXPECT_NE(error.find(c.fault), std::string::npos) << c.label << ": " << error;
    }
}

// The kinds exclude each other for one code even without any profile word. A text may repeat the
// same name for its id, but a second, different name is refused.
TEST(CatalogueReader, DeclaredKindsAndNames) {
    const struct {
        const char* label;
        const char* body;
        const char* fault;  // part of the error; "" when the catalogue is read
    } cases[] = {
        {"a fault and a code line", "fault 0x7010\ncodeline 0x7010\n", "twice"},
        {"an entry and a fault", "code 0x7010 E\nfault 0x7010\n", "twice"},
        {"a fault without codes", "fault\n", "takes codes"},
        {"a named text", "text 12 Null \"Null\"\n", ""},
        {"a name given again", "text 12 Null \"Null\"\ntext 12 Null \"Null\"\n", ""},
        {"two names of one id", "text 12 Null \"Null\"\ntext 12 Empty \"Null\"\n", "two names"},
        {"a name that is no name", "text 12 null-text \"Null\"\n", "optional name"},
    };
    for (const auto& c : cases) {
        const std::string error = Read(c.body);
        if (*c.fault == '\0')
            EXPECT_EQ(error, "") << c.label;
        else
            EXPECT_NE(error.find(c.fault), std::string::npos) << c.label << ": " << error;
    }
}

TEST(CatalogueReader, CodeNamesTellTheKind) {
    msgcat::Catalogue cat;
    // One declaration of each kind, so that the header written from this catalogue has to contain
    // every prefix tested below.
    ASSERT_EQ(Read("text 3 Top \"TOP\"\ncode 0x7010 E\ncode 0x9012 S\n    9001 +0 \"A\"\n"
                   "codeline 0x701A\nfault 0x7001\n",
                   &cat),
              "");
    const std::string path = testing::TempDir() + "/catalogue_reader_test_" + std::to_string(getpid()) + ".h";
    std::string error;
    ASSERT_TRUE(msgcat::WriteCodes(cat, path, error)) << error;
    std::ostringstream header;
    header << std::ifstream(path).rdbuf();
    std::remove(path.c_str());
    // The prefix gives the kind and the digits are the code in upper-case hex. The comma belongs
    // to the search: without it "kStrTop = 3" would also be found in a value such as 30.
    for (const char* name : {"kFault7001 = 0x7001,", "kMsg7010 = 0x7010,", "kLine701A = 0x701A,",
                             "kScn9012 = 0x9012,", "kStrTop = 3,"})
        EXPECT_NE(header.str().find(name), std::string::npos) << name;
}

}  // namespace
