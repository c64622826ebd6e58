// Nozzle-changer and tool-station messages (group 0x55) whose lines depend on their input: the
// socket labels, the lines sent only for arguments supplied or not empty, the shared builders
// and the part-height line of two rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeHost.h"

namespace {

// Checks the exact lines a group 0x55 code sends when its arguments decide which lines appear or
// what they show. Lines reports one code to a new fake host and returns the joined text, and the
// cases compare that with an expected list built by adding vectors: code line first, then the
// heading, then the deeper lines. A missing, extra or reordered line therefore fails the
// comparison. Cases that need a single line or the number of lines keep their own host and read
// sent. The vector operator takes its left side by value, so the shared headings stay unchanged.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Returns a std::string so that "L|" + B(20) + "text" compiles, as two literals cannot be added. n
// must not be negative, since the cast would turn it into a huge length.
std::string B(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// Side, line and model names of a top-side lane, then "Configuration".
const std::vector<std::string> kHeading = {"L|Top", "L|    LINE-NAME", "L|        MODEL-NAME",
                                           "L|            Configuration"};

// Passes SubErrCode 0 every time. A count below the size of args hides the later arguments from
// the message: count 1 with three texts supplies the first alone.
std::string Lines(std::uint32_t code, std::vector<const char*> args, int count = -1) {
    FakeHost host;
    host.Report(code, 0, args, count);
    return host.Joined();
}

// "NES01" and "NST03" lose their leading zero after the letters are cut, giving 1 and 3, while
// "NES255" keeps three digits. The empty key must give an empty label here, not "Null".
TEST(Group55, SocketLinesShowTheLabelOfTheSocketKey) {
    // A key of five characters or more gives the socket number after its three letters, as the
    // tool-station unit's keys "NES%02d" (sockets 1 to 255); a shorter text is shown as it is.
    struct Row {
        const char* key;
        const char* label;
    } rows[] = {{"NES01", "1"}, {"NES12", "12"}, {"NST03", "3"}, {"NST120", "120"}, {"NES255", "255"}, {"3", "3"}, {"12", "12"}, {"", ""}};
    for (const auto& r : rows) {
        // The position is printed as passed in, even though 700.0 lies outside the range on the
        // line after it.
        EXPECT_EQ(Lines(0x5513, {"ATC-A", r.key, "700.0"}),
                  Join(std::vector<std::string>{"E|Error : 80005513"} + kHeading +
                       std::vector<std::string>{"L|                NESTSPEC", "L|" + B(20) + "ATC-A.NEST",
                                                "L|" + B(24) + "Socket Number : " + r.label,
                                                "L|" + B(28) + "Position X : 700.0",
                                                "L|" + B(28) + "Permissible range : -600.0 to 600.0 mm"}))
            << r.key;
    }
    // Index 7 is the socket line because the code line is entry 0, the four heading lines are 1 to
    // 4 and two lines follow them. Using at() makes a shorter list throw instead of reading past
    // its end.
    FakeHost host;
    host.Report(0x554D, 0, {"ATC-A", "NST07", "VK"});
    EXPECT_EQ(host.sent.at(7), "L|" + B(24) + "Socket Number : 7");
    FakeHost plain;
    plain.Report(0x5512, 0, {"ATC-A", ""});
    EXPECT_EQ(plain.sent.at(7), "L|" + B(24) + "Socket Number : Null") << "0x5512 shows a2 itself";
}

// The two codes differ in their code line alone, so one expected list serves both, and neither
// needs an argument.
TEST(Group55, EmptyNestConfigurationSharedBy550AAnd5547) {
    const std::vector<std::string> lines = kHeading + std::vector<std::string>{
        "L|                The NESTCONFIG data section is empty."};
    EXPECT_EQ(Lines(0x550A, {}), Join(std::vector<std::string>{"E|Error : 8000550A"} + lines));
    EXPECT_EQ(Lines(0x5547, {}), Join(std::vector<std::string>{"E|Error : 80005547"} + lines));
}

// The arguments come as nickname, head number, changer, but the lines go out as head number,
// nickname, changer.
TEST(Group55, HeadAndChangerLinesOnlyForArgumentsSupplied) {
    const std::vector<std::string> head = std::vector<std::string>{"E|Error : 80005530"} + kHeading +
                                          std::vector<std::string>{
                                              "L|                Nozzle Changer Setup",
                                              "L|" + B(20) + "Nozzles specified in HeadSetup are not in the NozzleChangerSetup",
                                              "L|" + B(24) + "Nozzles required for production"};
    EXPECT_EQ(Lines(0x5530, {"NZ-1", "2", "ATC-B"}),
              Join(head + std::vector<std::string>{"L|" + B(28) + "Head number :2", "L|" + B(28) + "Nickname :NZ-1",
                                                   "L|" + B(32) + "Nozzle Changer:Please set to ATC-B"}));
    // Count 1 leaves the nickname as the one argument supplied, so the head number and changer
    // lines must vanish although their texts are in the list.
    EXPECT_EQ(Lines(0x5530, {"NZ-1", "2", "ATC-B"}, 1), Join(head + std::vector<std::string>{"L|" + B(28) + "Nickname :NZ-1"}));
    // A null argument drops its line, but an empty one keeps it: the changer line is still sent
    // and ends after "to ".
    EXPECT_EQ(Lines(0x5530, {"NZ-1", nullptr, ""}),
              Join(head + std::vector<std::string>{"L|" + B(28) + "Nickname :NZ-1",
                                                   "L|" + B(32) + "Nozzle Changer:Please set to "}));
}

// This code writes its line and model names in brackets, so kHeading does not fit and the heading
// is spelled out.
TEST(Group55, NoNozzleForThePartByNickname) {
    const std::vector<std::string> head = {"E|Error : 80005531", "L|Top", "L|    Line name(LINE-NAME)",
                                           "L|        Model name(MODEL-NAME)", "L|            Configuration",
                                           "L|                Nozzle Changer Setup"};
    // The blank after NZ-1 belongs to the message; trimming it breaks the match.
    EXPECT_EQ(Lines(0x5531, {"NZ-1", "", "", "", "SHAPE"}),
              Join(head + std::vector<std::string>{
                              "L|" + B(20) + "No nozzle exists to enable production for the this part.",
                              "L|" + B(24) + "Shape Data : SHAPE", "L|" + B(28) + "Nickname :NZ-1 "}));
    // An empty nickname removes the nickname line and also lengthens the sentence above it.
    EXPECT_EQ(Lines(0x5531, {"", "", "", "", "SHAPE"}),
              Join(head + std::vector<std::string>{
                              "L|" + B(20) +
                                  "No nozzle exists to enable production for the this part. Refer to the error code "
                                  "for details because conditions differ for each head type.",
                              "L|" + B(24) + "Shape Data : SHAPE"}));
}

// A spec name takes the place of the diameters: with "SPEC" given, 0.4 and 0.7 appear nowhere.
// Only when it is empty is the diameter line sent, indented by 19 blanks instead of 20.
TEST(Group55, LoadCheckBySpecNameOrDiameters) {
    const std::vector<std::string> head = {"E|Error : 80005533", "L|Shape Data", "L|    SHAPE", "L|        Shape Process",
                                           "L|            Process", "L|" + B(17) + "Can't select Load Check for this Nozzle"};
    EXPECT_EQ(Lines(0x5533, {"SHAPE", "SPEC", "0.4", "0.7"}),
              Join(head + std::vector<std::string>{"L|" + B(20) + "Spec Name : SPEC"}));
    EXPECT_EQ(Lines(0x5533, {"SHAPE", "", "0.4", "0.7"}),
              Join(head + std::vector<std::string>{"L|" + B(19) + "Minimum diameter:0.4 Maximum diameter:0.7"}));
}

TEST(Group55, NicknameFindingsByCode) {
    const std::vector<std::string> head = kHeading + std::vector<std::string>{"L|                Shape Data : SHAPE"};
    const std::string nick = "L|" + B(24) + "Nickname :NZ-1";
    // One sent line holding a line break, so the second row carries its own 24 blanks but no "L|"
    // prefix.
    const std::string height = "L|" + B(24) + "Part Height :2.5 \n" + B(24) + "Part Pin Length :1.0";
    struct Row {
        std::uint32_t code;
        std::string codeLine, text;
        bool height;
    } rows[] = {
        {0x5535, "E|Error : 80005535", "The ZUP/ZUPV head cannot be used with a nozzle specified with a nickname.", false},
        {0x5536, "E|Error : 80005536", "Unable to pickup parts with a nozzle specified with a nickname.", false},
        {0x5537, "E|Error : 80005537", "The part thickness cannot be placed with the specified nozzle.", true},
        {0x5538, "E|Error : 80005538", "The part thickness cannot be placed with the specified nozzle.", true},
    };
    for (const auto& r : rows) {
        std::vector<std::string> lines = std::vector<std::string>{r.codeLine} + head +
                                         std::vector<std::string>{"L|" + B(20) + r.text, nick};
        if (r.height) lines.push_back(height);
        FakeHost host;
        // Every code gets the same four arguments, so 0x5535 and 0x5536 must leave out the height
        // and pin length even though both are supplied.
        host.Report(r.code, 0, {"SHAPE", "NZ-1", "2.5", "1.0"});
        EXPECT_EQ(host.Joined(), Join(lines)) << std::hex << r.code;
        // Counts the entries as sent: 8 for 0x5535 (code line, five heading lines, text, nickname)
        // and 9 for 0x5537, where splitting the height rows would make 10.
        EXPECT_EQ(host.sent.size(), lines.size()) << "the two rows of the part height are one line";
    }
}

}  // namespace
