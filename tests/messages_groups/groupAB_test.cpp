// Configuration-extension messages (group 0xAB) whose lines depend on their input or code: the
// skewed-pickup builder (error lines that do not count), the lighting-pattern choices and the
// skip marker, the fixed formats of the top-view and package 2D-code builders, the TVR lines by
// SubErrCode and the pick or place pressure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeHost.h"

namespace {

// Joins two line lists in order. The standard library defines no + for vectors, so the
// expectations below rely on this one. The left list is taken by value, so appending leaves the
// caller's constant untouched, and in a chain of + the temporary result is moved on. A bare braced
// list cannot be an operand of +, hence the spelled-out std::vector<std::string>{...} in the
// tests.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Indentation as a count, so that a long run of blanks can be checked by its number. n must not be
// negative: the cast would turn it into a huge length and the string constructor would throw.
std::string B(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// Heading 1 of a top-side lane.
const std::vector<std::string> kHeading1 = {"L|Top", "L|    LINE-NAME", "L|        MODEL-NAME",
                                            "L|            Configuration", "L|                Modules"};

// Result of one report: the host's joined text and its counter, both copied out before the host
// goes away.
struct Sent {
    std::string lines;
    int counted;
};

// Sends one finding to a host of its own, so neither lines nor the counter carry over from an
// earlier call. Only the default lane can be tested this way; a test that needs another side or a
// replaced text must build its FakeHost itself and set it up before Report.
Sent Lines(std::uint32_t code, std::vector<const char*> args, std::uint32_t sub = 0, int count = -1) {
    FakeHost host;
    host.Report(code, sub, args, count);
    return {host.Joined(), host.counted};
}

// The same six arguments go to all the table's codes, and the placeholders name their position: V3
// in an expected line proves that the builder took the third argument, V4 the fourth. V5 and V6
// are in no expected line, so printing either of them fails the comparison.
TEST(GroupAB, SkewedPickupLinesAreErrorsThatDoNotCount) {
    // Shared by all eleven rows of the table. Its place varies: 0xAB6B has it directly after the
    // part lines, 0xAB6A only after two value lines.
    const std::string gjv = "L|" + B(22) + "Parts skewed pickup detection cannot be performed by GJV.";
    struct Row {
        std::uint32_t code;
        std::vector<std::string> lines;  // after the part lines
    } rows[] = {
        {0xAB67, {"L|" + B(16) + "GJV Type : V3", gjv,
                  "L|" + B(31) + "Parts skewed pickup detection cannot be performed by the specified GJV type."}},
        {0xAB68, {"L|" + B(16) + "part height check  \uFF1A V3", gjv,
                  "L|" + B(32) + "Specify \"Yes\" for doing a part height check."}},
        {0xAB69, {"L|" + B(16) + "upside-down check  \uFF1A V3", gjv,
                  "L|" + B(38) + "Specify \"No\" for doing an upside-down check."}},
        {0xAB6A, {"L|" + B(16) + "Parts Size X        \uFF1A V3 [mm]", "L|" + B(20) + "Parts Size Y        \uFF1A V4 [mm]",
                  gjv, "L|" + B(31) + "The parts size is not applicable for parts skewed pickup detection."}},
        {0xAB6B, {gjv, "L|" + B(23) +
                           "The parts stance when being picked up is not applicable for parts skewed pickup detection."}},
        {0xAB6C, {"L|" + B(16) + "Parts height  \uFF1A V3", gjv,
                  "L|" + B(35) + "The parts height is not applicable for parts skewed pickup detection."}},
        {0xAB6D, {"L|" + B(16) + "VisionType\u3000\uFF1A V3", gjv,
                  "L|" + B(40) + "The specified vision type is not applicable for parts skewed pickup detection."}},
        {0xAB6E, {"L|" + B(12) + "Pickup Offset Q : V3", gjv, "L|" + B(38) + "A pickup offset Q has been specified."}},
        {0xAB6F, {"L|" + B(16) + "Tolerance(Q) : V3", gjv,
                  "L|" + B(28) + "Change the pickup tolerance for the Q direction to be within 30 degrees."}},
        {0xAB70, {"L|" + B(16) + "Head Type : V3", gjv,
                  "L|" + B(37) + "Parts skewed pickup detection cannot be performed by the specified head type."}},
        {0xAB71, {"L|" + B(16) + "Maximum Diameter : V3", gjv,
                  "L|" + B(47) +
                      "When using a nozzle diameter that exceeds 0.36 mm, parts skewed pickup detection cannot be "
                      "performed."}},
    };
    // Common start of the table's messages, filled from the first two arguments. 0xAB72 has a
    // different heading, which is why it is checked after the loop.
    const std::vector<std::string> part = {"L|Part Data", "L|    PART", "L|     Property", "L|        Shape Data : SHAPE"};
    for (const auto& r : rows) {
        char codeLine[32];
        // The literal 8 and seven padded hex digits form the eight-digit number: 0xAB67 gives
        // 8000AB67. The line has 18 characters, well within the buffer.
        std::snprintf(codeLine, sizeof codeLine, "E|Error : 8%07X", r.code);
        Sent s = Lines(r.code, {"PART", "SHAPE", "V3", "V4", "V5", "V6"});
        // The whole text is compared, so a missing, additional or reordered line fails as well as
        // a wrong one.
        EXPECT_EQ(s.lines, Join(std::vector<std::string>{codeLine} + part + r.lines)) << std::hex << r.code;
        // The code line still starts with E|Error, so the prefix alone does not tell whether a
        // finding counts; the counter has to be checked separately.
        EXPECT_EQ(s.counted, 0) << std::hex << r.code;
    }
    // The sixth argument is PART-6 here, distinct from the PART in first place, so the expected
    // Part Data line shows that the name comes from a6. The first five arguments are not printed
    // at all.
    Sent nozzle = Lines(0xAB72, {"PART", "SHAPE", "V3", "V4", "V5", "PART-6"});
    EXPECT_EQ(nozzle.lines, Join({"E|Error : 8000AB72", "L|Configuration", "L|   Nozzle Changer Setup",
                                  "L|          There is no nozzle for producing the following parts.",
                                  "L|" + B(18) + "Part Data\uFF1APART-6", "L|" + B(18) + "Do Part Skew Check\uFF1AYes"}));
    EXPECT_EQ(nozzle.counted, 0);
}

// The third argument selects which pattern lines stand between the shape lines and the closing;
// the fourth independently decides on the sidelight line. The table varies the first with the
// second fixed, and the two checks after it vary the fourth.
TEST(GroupAB, LightingPatternLinesByNumberAndSkipMarker) {
    const std::vector<std::string> head = std::vector<std::string>{"E|Error : 8000AB74"} + kHeading1 +
                                          std::vector<std::string>{"L|" + B(20) + "Camera Type : CAM"};
    // The 1 at the end is the fourth argument as passed by the table loop, not part of the fixed
    // text.
    const std::string sidelight = "L|" + B(20) + "Support Sidelight2 : 1";
    const std::vector<std::string> shape = {"L|    Shape Data", "L|        Part shape name(SHAPE)",
                                            "L|            Shape Process"};
    // Only the second line has a variable part, the sixth argument: LP2 gives "select LP2.". The
    // fifth argument, LP, belongs to the pattern line instead.
    const std::vector<std::string> closing = {
        "L|" + B(11) + "This parts camera cannot be used for the specified lighting pattern.", "L|" + B(11) + "select LP2."};
    // An empty list means that the closing follows the shape lines directly. That is expected for
    // "0", for an empty number and for "5", the first number past the four known choices. Pattern
    // 4 prints its label without a number, unlike 1 and 2.
    struct Row {
        const char* number;
        std::vector<std::string> lines;
    } rows[] = {
        {"1", {"L|" + B(16) + "Vision", "L|" + B(20) + "Lighting Pattern 1 : LP"}},
        {"2", {"L|" + B(16) + "Vision", "L|" + B(20) + "Lighting Pattern 2 : LP"}},
        {"3", {"L|" + B(16) + "Pin Check", "L|" + B(20) + "Lighting Pattern for Pin Check : LP"}},
        {"4", {"L|" + B(16) + "2D Code Check", "L|" + B(20) + "Lighting Pattern : LP"}},
        {"0", {}},
        {"", {}},
        {"5", {}},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(Lines(0xAB74, {"CAM", "SHAPE", r.number, "1", "LP", "LP2"}).lines,
                  Join(head + std::vector<std::string>{sidelight} + shape + r.lines + closing))
            << r.number;
    }
    // With the marker in fourth place the sidelight line disappears entirely, with no blank line
    // in its stead, while the Pin Check lines chosen by "3" stay.
    EXPECT_EQ(Lines(0xAB74, {"CAM", "SHAPE", "3", msg::kSkipMarker, "LP", "LP2"}).lines,
              Join(head + shape + std::vector<std::string>{"L|" + B(16) + "Pin Check",
                                                           "L|" + B(20) + "Lighting Pattern for Pin Check : LP"} +
                   closing));
    // A named array has storage of its own, whereas an equal string literal might share its
    // storage with another. The text therefore reaches the builder at an address that cannot be
    // the marker's, and it must be printed like an ordinary value.
    const char otherSkip[] = "Skip";
    EXPECT_EQ(Lines(0xAB74, {"CAM", "SHAPE", "0", otherSkip, "LP", "LP2"}).lines,
              Join(head + std::vector<std::string>{"L|" + B(20) + "Support Sidelight2 : Skip"} + shape + closing))
        << "only the marker itself leaves the line out";
}

// Two layouts with two codes each. 0xAB8A and 0xABC0 start from the shape name, 0xABC2 and 0xABC3
// from the part number, indented four blanks deeper and with a "Data to Use" line. Within a pair
// only the heading for pick up or direction check differs.
TEST(GroupAB, TopViewLightingPatternsByCode) {
    // One list serves all four codes: the shape branch prints a1 and leaves out a4, the part
    // branch does the reverse. Colour and pattern are a2 and a3 in both.
    const std::vector<const char*> args = {"SHAPE", "Red", "P2", "PART"};
    const std::string closing8 = "L|" + B(8) + "This lighting pattern cannot be used for the specified unit configuration.";
    const std::string closing12 =
        "L|" + B(12) + "This lighting pattern cannot be used for the specified unit configuration.";
    EXPECT_EQ(Lines(0xAB8A, args).lines,
              Join({"E|Error : 8000AB8A", "L|Shape Name : SHAPE", "L|    Top View Recognition-Pick Up Using TVR",
                    "L|        Lighting Color : Red", "L|        Lighting Pattern : P2", closing8}));
    EXPECT_EQ(Lines(0xABC0, args).lines,
              Join({"E|Error : 8000ABC0", "L|Shape Name : SHAPE", "L|    Top View Recognition-Check Direction",
                    "L|        Lighting Color : Red", "L|        Lighting Pattern : P2", closing8}));
    EXPECT_EQ(Lines(0xABC2, args).lines,
              Join({"E|Error : 8000ABC2", "L|    Part Number : PART", "L|        Top View Recognition-Pick Up Using TVR",
                    "L|            Data to Use : Part data", "L|            Lighting Color : Red",
                    "L|            Lighting Pattern : P2", closing12}));
    EXPECT_EQ(Lines(0xABC3, args).lines,
              Join({"E|Error : 8000ABC3", "L|    Part Number : PART", "L|        Top View Recognition-Check Direction",
                    "L|            Data to Use : Part data", "L|            Lighting Color : Red",
                    "L|            Lighting Pattern : P2", closing12}));

    // The closing text loses its own leading blanks before the twelve of the part's branch.
    FakeHost host;
    // Replaces the text that ends both layouts with one that has three leading blanks, which makes
    // the treatment of such blanks visible. It must be set before Report, which sends the lines.
    host.texts[7510] = "   Pattern not usable.";
    host.Report(0xABC2, 0, args);
    EXPECT_EQ(host.sent.back(), "L|" + B(12) + "Pattern not usable.");
    // A second host with the same replaced text, so that the two branches differ only by their
    // code.
    FakeHost shapeBranch;
    shapeBranch.texts[7510] = "   Pattern not usable.";
    shapeBranch.Report(0xAB8A, 0, args);
    // Here the text keeps its own blanks: eight from the branch and three from the text make
    // eleven. Trimming in both branches alike would break this expectation.
    EXPECT_EQ(shapeBranch.sent.back(), "L|" + B(11) + "Pattern not usable.");
}

// The first argument decides on the layout by being null or not, and the fourth fills the Head
// Type line for 0xABCB or the Module Type line for 0xABCC.
TEST(GroupAB, PackageCodeLinesWithAndWithoutAvlName) {
    // These lines keep their indentation whether or not an AVL line precedes them; only the part
    // and shape lines shift.
    const std::vector<std::string> lane = {"L|Top", "L|    Line name(LINE-NAME)", "L|        Model name(MODEL-NAME)",
                                           "L|            Configuration-Modules"};
    EXPECT_EQ(Lines(0xABCB, {"AVL", "PART", "SHAPE", "ZW"}).lines,
              Join(std::vector<std::string>{"E|Error : 8000ABCB", "L|AVL Name : AVL", "L|    Part Number : PART",
                                            "L|        Shape Data : SHAPE"} +
                   lane +
                   std::vector<std::string>{"L|" + B(16) + "Head Type : ZW",
                                            "L|" + B(16) + "The head type does not support reading 2D marks on packages."}));
    // A null AVL name drops its line and moves the part and shape lines four blanks to the left.
    EXPECT_EQ(Lines(0xABCB, {nullptr, "PART", "SHAPE", "ZW"}).lines,
              Join(std::vector<std::string>{"E|Error : 8000ABCB", "L|Part Number : PART", "L|    Shape Data : SHAPE"} +
                   lane +
                   std::vector<std::string>{"L|" + B(16) + "Head Type : ZW",
                                            "L|" + B(16) + "The head type does not support reading 2D marks on packages."}));
    // An empty name is not a missing one: the AVL line is sent with nothing after the colon and
    // the deeper indentation stays. Testing for emptiness instead of null would turn this into the
    // shorter layout.
    EXPECT_EQ(Lines(0xABCC, {"", "PART", "SHAPE", "JAV"}).lines,
              Join(std::vector<std::string>{"E|Error : 8000ABCC", "L|AVL Name : ", "L|    Part Number : PART",
                                            "L|        Shape Data : SHAPE"} +
                   lane +
                   std::vector<std::string>{"L|" + B(16) + "Module Type : JAV",
                                            "L|" + B(16) +
                                                "The module type does not support reading 2D marks on packages."}));
}

TEST(GroupAB, PartSensorTvrLinesBySubErrCode) {
    const std::vector<std::string> head = std::vector<std::string>{"E|Error : 8000AB27"} + kHeading1 +
                                          std::vector<std::string>{
                                              "L|" + B(20) + "Part Sensor : No", "L|    Shape Data", "L|        SHAPE",
                                              "L|            Shape Process", "L|                Process",
                                              "L|" + B(20) + "Place", "L|" + B(24) + "Do Place Check : No"};
    // Sent for SubErrCode 0 and left out for 1. The lines before and after are the same in both
    // cases, so the closing moves up directly behind the place check.
    const std::vector<std::string> tvr = {"L|                Top View Recognition", "L|" + B(20) + "TVR",
                                          "L|" + B(24) + "Place Using TVR : Yes"};
    const std::string closing =
        "L|" + B(24) + "Parts presence detection is required for placements based on the top of parts";
    EXPECT_EQ(Lines(0xAB27, {"No", "SHAPE", "No"}, 0).lines, Join(head + tvr + std::vector<std::string>{closing}));
    EXPECT_EQ(Lines(0xAB27, {"No", "SHAPE", "No"}, 1).lines, Join(head + std::vector<std::string>{closing}));
}

TEST(GroupAB, PressureOfPickOrPlace) {
    // Both tuples must have one and the same type for the braced list to be iterable. The u suffix
    // on both codes and the decay of the literals to const char* ensure that, although "Pick" and
    // "Place" differ in length.
    for (auto [code, line, codeLine] : {std::tuple{0xAB35u, "Pick", "E|Error : 8000AB35"},
                                        std::tuple{0xAB36u, "Place", "E|Error : 8000AB36"}}) {
        // The pressure comes third and its limits follow, lower before upper: 50 with 10 and 40
        // gives "50 gf" and "from 10 gf to 40 gf".
        EXPECT_EQ(Lines(code, {"ZW", "SHAPE", "50", "10", "40"}).lines,
                  Join(std::vector<std::string>{codeLine} + kHeading1 +
                       std::vector<std::string>{"L|" + B(20) + "Head Type : ZW", "L|    Shape Data", "L|        SHAPE",
                                                "L|            Shape Process", std::string("L|") + B(16) + line,
                                                "L|" + B(20) + "Pressure : 50 gf",
                                                "L|" + B(20) + "Permissible range: from 10 gf to 40 gf"}));
    }
}

TEST(GroupAB, ItemLinesWarningsAndTheDummyLine) {
    EXPECT_EQ(Lines(0xAB05, {"1", "VZ"}).lines,
              Join(std::vector<std::string>{"E|Error : 8000AB05"} + kHeading1 +
                   std::vector<std::string>{"L|" + B(20) + "Autotool 1 : VZ",
                                            "L|" + B(20) + "Permissible range :  [Empty], [VY], [VYJ]"}));
    // An empty value stays empty after the colon here, while 0xAB20 below shows Null for one. The
    // choice belongs to the individual message.
    EXPECT_EQ(Lines(0xAB04, {"2", ""}).lines,
              Join(std::vector<std::string>{"E|Error : 8000AB04"} + kHeading1 +
                   std::vector<std::string>{"L|" + B(20) + "Autotool Station 2 : ",
                                            "L|" + B(20) + "Permissible range : 1 to 32 characters"}));
    Sent solder = Lines(0xAB20, {""});
    // The newlines on both sides make this a match of a complete line, one that is neither first
    // nor last in the message.
    EXPECT_NE(solder.lines.find("\nL|" + B(20) + "Solder Area Tolerance : Null\n"), std::string::npos);
    Sent dummy = Lines(0xAB10, {"3"});
    // Takes the text after the last newline, so only the final line is compared. Without a
    // newline, npos + 1 wraps to 0 and the whole text would be compared.
    EXPECT_EQ(dummy.lines.substr(dummy.lines.rfind('\n') + 1), "L|" + B(14) + "!!!Dummy Message!!!");
    for (std::uint32_t code : {0xAB3Cu, 0xAB9Fu, 0xABD1u}) {
        Sent s = Lines(code, {"1", "2", "3"});
        EXPECT_EQ(s.counted, 0) << std::hex << code;
        // Ten characters cover the prefix and the blank after it, and leave out the code that
        // differs per message.
        EXPECT_EQ(s.lines.substr(0, 10), "W|Warning ") << std::hex << code;
    }
    const std::string top = "W|Warning : 8000AB9F\nL|Top or Bottom\nL|    Coordinate\n";
    FakeHost bottom;
    // A bottom-side lane, for which a side heading would read Bottom. The expected start contains
    // "Top or Bottom" nonetheless.
    bottom.side = 1;
    bottom.Report(0xAB9F, 0, {"1", "R1"});
    EXPECT_EQ(bottom.Joined().substr(0, top.size()), top) << "fixed words, not the lane's side";
}

}  // namespace
