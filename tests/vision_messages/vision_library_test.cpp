// The vision-data message library through its exports, loaded from an installation root with a
// recording host: its start and end, the choice of its texts, the dispatch of findings and the
// lines of hand-picked kinds as they are worded for the host.
#include "VisionLibrary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vistest::Sent;
using vistest::VisionLibrary;
using Lines = std::vector<std::string>;

// Spells out the indentation as a number, so that expected lines can be compared with the
// catalogue's offsets.
std::string B(int blanks, const std::string& text) { return std::string(static_cast<std::size_t>(blanks), ' ') + text; }
// The "L|" mark comes before the blanks and is not part of the text or its length.
std::string L(int blanks, const std::string& text) { return "L|" + B(blanks, text); }

// The lines after the first for code 0xD404 with the words "ShapeA" and "12.5", which fill the
// second and fifth lines. Tests that use this list must report those same words.
const Lines kShapeD404 = {L(0, "Shape Data"),        L(4, "ShapeA"),
                          L(8, "Shape Information"), L(12, "Body"),
                          L(14, "Length(X) : 12.5"), L(16, "Permitted range : 0.01 to 180.00 mm")};

// Puts the severity line, which varies, before a body that several tests share. The body is
// copied, so the shared constant stays unchanged.
Lines With(const std::string& first, const Lines& rest) {
    Lines all = {first};
    all.insert(all.end(), rest.begin(), rest.end());
    return all;
}

class VisionLibraryTest : public ::testing::Test {
protected:
    // Each test gets its own installation root. Being a fixture member, it outlives the library
    // object declared in the test body.
    woxtest::TestRoot root;
};

TEST_F(VisionLibraryTest, WithoutItsLanguageLibraryItLogsTheTwoLinesAndUsesItsOwnTexts) {
    VisionLibrary lib(root);
    // Stops the test here if loading failed, as the calls below would look up exports in a null
    // module.
    ASSERT_TRUE(lib.loaded());
    lib.Register();
    // A missing language library is no failure: initialisation still answers 1 and the built-in
    // texts take over.
    EXPECT_EQ(lib.Initialize(), 1);
    EXPECT_EQ(Sent(), vistest::OwnTextLines("US", vistest::kDataChkFolder));
    Sent().clear();
    lib.Report(0xD404, "E", {"ShapeA", "12.5"});
    EXPECT_EQ(Sent(), With("E|Error : 8000D404", kShapeD404));
}

TEST_F(VisionLibraryTest, ItsInstalledLanguageLibraryGivesTheTextsWithoutALine) {
    // Here the language library is linked into the installation folder, so the suffix "US" from
    // the default path finds a file. The expected texts equal the built-in ones; the difference
    // from the test above is the silence at initialisation.
    VisionLibrary lib(root, {"OcuChk053_US.dll"});
    lib.Register();
    EXPECT_EQ(lib.Initialize(), 1);
    EXPECT_TRUE(Sent().empty());
    lib.Report(0xD404, "E", {"ShapeA", "12.5"});
    EXPECT_EQ(Sent(), With("E|Error : 8000D404", kShapeD404));
}

TEST_F(VisionLibraryTest, ASecondRegistrationChangesNothing) {
    VisionLibrary lib(root);
    void* first = lib.Register("C:\\A\\B\\LangJP.dll");
    ASSERT_NE(first, nullptr);
    vistest::Missing().insert("JeZibMsgError");  // what a second look-up would lack
    // The second call offers another path and a look-up that answers null for everything, yet must
    // return the first call's handle.
    EXPECT_EQ(lib.Register("D:\\Other\\LangFR.dll", [](const char*) -> void* { return nullptr; }), first);
    vistest::Missing().clear();
    // Success shows that the first look-up function is still in use, because the second would have
    // supplied no entry. The lines checked next show that the first path was kept too.
    EXPECT_EQ(lib.Initialize(), 1);
    EXPECT_EQ(Sent(), vistest::OwnTextLines("JP", "C:\\A\\B\\"));
}

// In these paths the suffix is the two characters before ".dll", as "JP" in "LangJP.dll", and the
// folder is all up to and including the last separator. Two characters plus the extension make
// six, so "a.dll" with five is too short to name a language library. Both slash directions
// separate folders, and the folder is shown with the slashes it was given.
TEST_F(VisionLibraryTest, TheCallersPathGivesSuffixAndFolder) {
    // 3 + 300 + 1 = 304 characters, well over the 255 kept in the expected folder, so the closing
    // separator is cut off as well.
    const std::string longFolder = "C:\\" + std::string(300, 'f') + "\\";
    const struct {
        const char* label;
        std::string path;
        Lines lines;  // at initialisation
    } cases[] = {
        {"forward slashes", "C:/A/B/LangJP.dll", vistest::OwnTextLines("JP", "C:/A/B/")},
        {"no separator: the bare name", "LangJP.dll", vistest::OwnTextLines("JP", "")},
        {"shorter than six: no language library", "a.dll", {}},
        {"empty: no language library", "", {}},
        {"folder too long for its field: shown cut", longFolder + "LangJP.dll",
         vistest::OwnTextLines("JP", longFolder.substr(0, 255))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh library for each case, since a second registration on the same one would be
        // ignored.
        VisionLibrary lib(root);
        lib.Register(c.path.c_str());
        EXPECT_EQ(lib.Initialize(), 1);
        // A copy, because the second line may have to be shortened. The limit is 255 characters of
        // text plus the two of "L|"; substr leaves shorter lines whole, so the ordinary folders
        // are unaffected.
        Lines expected = c.lines;
        // The second line is cut to the line buffer.
        if (!expected.empty()) expected[1] = expected[1].substr(0, 2 + 255);
        EXPECT_EQ(Sent(), expected);
        Sent().clear();
        lib.Report(0xD404, "E", {"ShapeA", "12.5"});
        EXPECT_EQ(Sent(), With("E|Error : 8000D404", kShapeD404)) << "the own texts";
    }
}

TEST_F(VisionLibraryTest, AMissingEntryFailsTheInitialisationAndTheFoundOnesSendTheOwnTexts) {
    VisionLibrary lib(root);
    lib.Register();
    // Set after registration but before initialisation. That this makes initialisation fail shows
    // that the entries are looked up then and not at registration.
    vistest::Missing() = {"JeZibNotifyTermination"};
    EXPECT_EQ(lib.Initialize(), 0);
    EXPECT_TRUE(Sent().empty()) << "no language library is looked for";
    // Findings are still delivered after the failed initialisation, through the entries that were
    // found.
    lib.Report(0xD404, "E", {"ShapeA", "12.5"});
    EXPECT_EQ(Sent(), With("E|Error : 8000D404", kShapeD404));
}

TEST_F(VisionLibraryTest, WithoutAnObjectTheExportsDoNothing) {
    VisionLibrary lib(root);
    // No registration has happened yet, so there is no object to end. The driver's destructor
    // relies on this being harmless, since it terminates again after tests that already did.
    lib.Terminate();
    EXPECT_EQ(lib.Initialize(), 0) << "so that the checker reports its vision-library code";
    EXPECT_EQ(lib.Report(0xD404, "E", {"ShapeA", "12.5"}), 0);
    EXPECT_EQ(lib.VisionIniData(), nullptr);
    EXPECT_TRUE(Sent().empty());
    // Termination ends the object; a new registration starts afresh.
    lib.Register("C:\\A\\LangJP.dll");
    // Without this call the next registration would be ignored and the "JP" path would stay in
    // force.
    lib.Terminate();
    lib.Register("C:\\B\\LangFR.dll");
    lib.Initialize();
    // The list has not been cleared in this test, so the match also shows that the "JP" object
    // left no line behind.
    EXPECT_EQ(Sent(), vistest::OwnTextLines("FR", "C:\\B\\"));
}

TEST_F(VisionLibraryTest, OnlyTheExactSeverityEGivesAnErrorLine) {
    VisionLibrary lib(root);
    lib.Start();
    // The severity is compared as a whole and by case: "e" and "Error" both count as warnings, as
    // does an empty text. The choice affects the first line and its entry, while the body stays
    // the same.
    const struct {
        const char* severity;
        const char* first;
    } cases[] = {{"E", "E|Error : 8000D404"},
                 {"e", "W|Warning : 8000D404"},
                 {"W", "W|Warning : 8000D404"},
                 {"Error", "W|Warning : 8000D404"},
                 {"", "W|Warning : 8000D404"}};
    for (const auto& c : cases) {
        Sent().clear();
        lib.Report(0xD404, c.severity, {"ShapeA", "12.5"});
        EXPECT_EQ(Sent(), With(c.first, kShapeD404)) << c.severity;
    }
}

TEST_F(VisionLibraryTest, TheLowByteSelectsTheKind) {
    VisionLibrary lib(root);
    lib.Start();
    // Codes whose low byte has no message of its own. They send nothing at all, not even the first
    // line with the number.
    for (std::uint16_t code : {0xD4FF, 0xD400, 0xD448, 0xD450, 0xD468, 0xD484, 0xD497}) {
        Sent().clear();
        lib.Report(code, "E", {"ShapeA", "12.5"});
        EXPECT_TRUE(Sent().empty()) << std::hex << code;
    }
    lib.Report(0xD420, "E", {"ShapeA", "0.5"});
    // A copy is needed, because Sent() returns the shared list itself and the next clear would
    // empty it.
    const Lines d420 = Sent();
    Sent().clear();
    lib.Report(0xDA20, "E", {"ShapeA", "0.5"});
    // Must hold before the comparison below, which takes its length from the first list and would
    // read past the end of a shorter second one.
    ASSERT_EQ(Sent().size(), d420.size());
    EXPECT_EQ(d420.front(), "E|Error : 8000D420");
    EXPECT_EQ(Sent().front(), "E|Error : 8000DA20");
    // The first lines are skipped because they carry the full code, 8000D420 against 8000DA20. The
    // rest depends on the low byte 0x20 and must match.
    EXPECT_TRUE(std::equal(d420.begin() + 1, d420.end(), Sent().begin() + 1));
}

TEST_F(VisionLibraryTest, UnboundEntriesDropTheirLinesOnly) {
    {
        VisionLibrary lib(root);
        // Has to follow the constructor, which empties the set, and precede Start, which makes the
        // library look its entries up. The second half below keeps the same order.
        vistest::Missing() = {"JeZibMsgLogInformation"};
        lib.Start();
        lib.Report(0xD404, "E", {"ShapeA", "12.5"});
        // With the log entry absent the whole body is lost, but the error line goes through its
        // own entry and still arrives.
        EXPECT_EQ(Sent(), Lines{"E|Error : 8000D404"});
    }
    // The first library was freed at the end of its block, so this one starts with a new object
    // and an empty set of missing names.
    VisionLibrary lib(root);
    vistest::Missing() = {"JeZibMsgWarning"};
    lib.Start();
    lib.Report(0xD404, "W", {"ShapeA", "12.5"});
    // The reverse case: the warning line is dropped and not sent through another entry, and the
    // body arrives in full.
    EXPECT_EQ(Sent(), kShapeD404);
}

TEST_F(VisionLibraryTest, TheGenericRangeMessageIndentsTheWordsGiven) {
    VisionLibrary lib(root);
    lib.Start();
    const char* level = "Logical Level(Brightness variance X 100): 30000";
    const char* item = "Logical Level(Brightness variance X 100)";
    lib.Report(0xD483, "E", {"Shape Data", "ShapeA", "Shape Process", "Lead", "", level, "0", "25500", item});
    // Each given word stands four blanks deeper than the one before. The empty word 8 takes
    // neither a line nor a step, so word 9 lands at 16 blanks and not at 20.
    const Lines located = {L(0, "Shape Data"), L(4, "ShapeA"), L(8, "Shape Process"), L(12, "Lead"), L(16, level)};
    const std::string closing =
        "L|Message: The setting for Logical Level(Brightness variance X 100) is outside the specified range.";
    Lines expected = With("E|Error : 8000D483", located);
    // Words 10 and 11 are the two limits, one step below the last located word: five words were
    // given, hence 5 x 4 = 20 blanks. The closing line takes its item from word 12 and is not
    // indented.
    expected.push_back(L(20, "Permissible range: 0 to 25500"));
    expected.push_back(closing);
    EXPECT_EQ(Sent(), expected);

    Sent().clear();
    lib.Report(0xD483, "W", {"Shape Data", "ShapeA", "Shape Process", "Lead", "", level, "", "25500", item});
    expected = With("W|Warning : 8000D483", located);
    expected.push_back(closing);
    EXPECT_EQ(Sent(), expected) << "without word 10 no range line";

    Sent().clear();
    lib.Report(0xD483, "E", {"", "", "", "", "", "", "", "", ""});
    // With every word empty the closing line is left out as well.
    EXPECT_EQ(Sent(), Lines{"E|Error : 8000D483"});
}

TEST_F(VisionLibraryTest, ALongLineIsCutAt255Characters) {
    VisionLibrary lib(root);
    lib.Start();
    const std::string value(400, 'v');
    lib.Report(0xD401, "E", {"ShapeA", value.c_str()});
    // Guards the index below: the list must hold the severity line and five body lines, the last
    // of them with the long value.
    ASSERT_EQ(Sent().size(), 6u);
    // The blanks count towards the limit, the "L|" does not. 14 blanks and the 14 characters of
    // "Vision Type : " leave room for 227 of the 400 value characters.
    EXPECT_EQ(Sent()[5], "L|" + (B(14, "Vision Type : ") + value).substr(0, 255));
    Sent().clear();
    // Words 4, 5 and 12 are given, so there are two located lines and the closing line, with no
    // range line between them.
    lib.Report(0xD483, "E", {value.c_str(), value.c_str(), "", "", "", "", "", "", value.c_str()});
    ASSERT_EQ(Sent().size(), 4u);
    // 4 blanks and 251 value characters make up the 255.
    EXPECT_EQ(Sent()[2], "L|" + (B(4, value)).substr(0, 255));
    EXPECT_EQ(Sent()[3].size(), 2u + 255u);
}

// Kinds of every family, typed from their rows: heads, paths, blanks, the word of each line,
// Null only where marked, and the Japanese texts in code page 932.
TEST_F(VisionLibraryTest, HandPickedKindsAreWordedAsListed) {
    VisionLibrary lib(root);
    lib.Start();
    // Lines with full-width or Japanese characters pass through this conversion, because the
    // library sends code page 932 bytes while the expected texts are written in UTF-8.
    const auto cp = vistest::Cp932;
    // An empty word is worded differently from kind to kind. 0xD412 shows "Null" for its pattern,
    // 0xD41C leaves a gap before "to 99.999mm", and 0xD442 sends a line without any text. Words
    // need not appear in order either: 0xD441 shows word 6, "245", above its seek line count. The
    // head's indentation also varies, with "ShapeS" at 5 blanks where "ShapeA" stands at 4.
    const struct {
        std::uint16_t code;
        // Lists may be shorter than nine words; Report passes null for the rest.
        std::vector<const char*> words;  // 4 to 12
        Lines lines;                     // after the first line
    } cases[] = {
        {0xD412, {"ShapeA", ""},
         {L(0, "Shape Data"), L(4, "ShapeA"), L(8, "Visual Data Editor"), L(14, "Lighting Pattern : Null"),
          L(0, cp("Message：The Lighting Pattern is out of range."))}},
        {0xD41C, {"ShapeA", "0.1", ""},
         {L(0, "Shape Data"), L(4, "ShapeA"), L(8, "Shape Information"), L(12, "Lead"), L(14, "Element Information"),
          L(16, "Pitch : 0.1"), L(18, "Permitted range :  to 99.999mm")}},
        {0xD441, {"ShapeA", "", "245"},
         {L(0, "Shape Data"), L(4, "ShapeA"), L(8, "Visual Data Editor"), L(12, "VisionType 245"),
          L(14, "Number of seek lines : 0"), L(18, "Permitted range : 1 or greater")}},
        {0xD42B, {"ShapeB", "100.5"},
         {L(0, "Shape Data"), L(4, "ShapeB"), L(8, "Visual Data Editor"), L(12, "Bump Radical Properties"),
          L(14, "Tolerance Center Y : 100.5"), L(16, "Permitted range : 0.001 to 99.999mm")}},
        {0xD442, {"ShapeA", ""},
         {L(0, "Shape Data"), L(4, "ShapeA"), L(8, "Shape Information"), L(12, "Lead"), L(14, "Element Information"),
          "L|",
          L(0, cp("Message：The lead data length or the lead position for leaded parts is incorrect （Internal data was "
                  "not created). If there are no problems with the lead length or position, change to vision type 70."))}},
        {0xD44D, {"ShapeA"},
         {L(0, "Shape Data"), L(4, "ShapeA"), L(8, "Shape Process"), L(8, "2D Code Check"),
          L(0, cp("Message：The combination of 2D Ckeck area setting coordinates are incorrect."))}},
        {0xD45F, {"Mark1", "9.99", "5.00"},
         {L(0, "Mark Data"), L(4, "Mark1"), L(8, "Isolation : 9.99"), L(12, "Permitted range : 0.01 to 5.00mm")}},
        {0xD465, {"Mark1", "0.3"},
         {L(0, "Mark Data"), L(4, "Mark1"),
          L(0, "Message:Cannot use the mark center color. The diameter must be 0.4 mm or greater to be able to use the "
               "mark center color.")}},
        {0xD466, {"ShapeA", ""},
         {L(0, "Shape Data"), L(4, "ShapeA"), L(8, "Shape Process"), L(12, "Vision"), L(14, ""),
          L(0, cp("Message：This vision type cannot be used when performing 3D coplarnarity"))}},
        {0xD46A, {"ShapeA"}, {L(0, "Shape Data"), L(4, "ShapeA"), L(0, "Message: Vision Sequence has not been specified correctly.")}},
        {0xD46F, {"ShapeA", "0"},
         {L(0, "Shape Data"), L(4, "ShapeA"), L(8, "Shape Process"), L(12, "Top View Recognition"),
          L(16, "Sub Vision System"), L(20, "Surface Pattern Info"), L(24, "Number of seek lines : 0"),
          L(4, "Permitted range : 1 or greater")}},
        {0xD479, {"ShapeA"},
         {L(0, "Shape Data"), L(4, "ShapeA"), L(8, "Shape Process"), L(12, "Vision"), L(14, "BodyImageInfo"),
          L(0, cp("メッセージ：Camera Unit of BodyImage data is invalid."))}},
        {0xD480, {"ShapeA", "120.000"},
         {L(0, "Shape Data"), L(4, "ShapeA"), L(8, "Shape Information"), L(11, "Lead"), L(14, "Element Information"),
          L(18, "Foreign Object Tolerance : 120.000"), L(22, "Permissible range: 0.000 to 99.999 mm"),
          L(0, "Message: The setting for  Foreign Object Tolerance is outside the specified range.")}},
        {0xD481, {"ShapeA", "", "Shape Data", "Shape Process"},
         {L(0, "Shape Data"), L(4, "ShapeA"), L(8, "Shape Process"), L(12, "Top View Recognition"),
          L(16, "Check Direction-Vision-Direction Mark Info"), L(20, "Seek Template Editor"),
          L(24, cp("シークライン数 : 0")), L(4, cp("許容範囲 : 1本以上"))}},
        {0xD590, {"ShapeS", "3"},
         {L(0, "Shape Data"), L(5, "ShapeS"), L(10, "Visual Data Editor"), L(15, "Bridge Inspection: 3"),
          L(0, "Message: The setting to specify whether or not to perform bridge inspection is outside the "
               "specifications.")}},
        {0xD696, {"ShapeS", ""},
         {L(0, "Shape Data"), L(5, "ShapeS"), L(10, "Visual Data Editor"), L(15, "Bridge Brightness : Null"),
          L(20, "Permissible range: 0 to 255"),
          L(0, "Message: The setting for Bridge Brightness is outside the specified range.")}},
    };
    for (const auto& c : cases) {
        Sent().clear();
        lib.Report(c.code, "E", c.words);
        char first[32];
        // Seven hexadecimal digits after a fixed 8, so 0xD412 gives "8000D412". The number keeps
        // the high byte, which differs for 0xD590 and 0xD696.
        std::snprintf(first, sizeof first, "E|Error : 8%07X", c.code);
        EXPECT_EQ(Sent(), With(first, c.lines)) << std::hex << c.code;
    }
}

}  // namespace
