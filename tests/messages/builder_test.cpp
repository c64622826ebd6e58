// Messages whose lines depend on their input: counts, argument values, position texts, lane
// context, codes without an entry, and the bounds of every line.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "FakeHost.h"

namespace {

// One call of FakeHost::Report with the complete text that must come out of it; a line too many,
// too few or out of order fails the row.
struct Case {
    const char* name;
    // A code within 16 bits is printed with 80000000 added, so 0x5304 reads 80005304. A scenario
    // code uses the upper half and is printed unchanged, 0x81390000 as 81390000.
    std::uint32_t errCode;
    std::vector<const char*> args;
    int count;  // -1: the number of args
    // In messages that name the lane's side, 0 prints Top and 1 prints Bottom.
    WORD side;
    // The prefix is compared too, so a line sent through the wrong host call fails even when its
    // wording is right.
    const char* expected;
};

// The order of arguments differs by code, so read a row against its expected lines. Panel height
// takes sensor, check and note flag for lanes 1 and 2, then the flag of the closing note as
// seventh, then lane 3; a flag counts when it starts with 1, so "10" prints the note. Back-up pins
// give lanes 1 and 2, then the limit 5, then lane 3. Group devices give both groups before both
// modes. A holder ID splits by decimal digits: 31005 is head 1, holder 5, and 101105 is head 1,
// holder 105.
const Case kCases[] = {
    {"a code without an entry sends its code line alone", 0x5304, {"x"}, -1, 0, "E|Error : 80005304"},
    {"a code of the panel group without a case", 0x5318, {}, -1, 0, "E|Error : 80005318"},
    {"a group without a catalogue entry", 0x6000, {}, -1, 0, "E|Error : 80006000"},
    {"a scenario code without a case shows the scenario code", 0x81390000, {}, -1, 0, "E|Error : 81390000"},
    {"two lanes by count", 0x90130000, {"3", "4"}, -1, 0,
     "L|Dual production Machine Configuration check\nE|    Module Number mismatch\n"
     "L|        Lane 1 : 3 modules\nL|        Lane 2 : 4 modules"},
    {"three lanes by count", 0x90130000, {"3", "4", "5"}, -1, 0,
     "L|Triple production Machine Configuration check\nE|    Module Number mismatch\n"
     "L|        Lane 1 : 3 modules\nL|        Lane 2 : 4 modules\nL|        Lane 3 : 5 modules"},
    {"scenario low bits do not matter", 0x9013FFFF, {"3", "4", "5"}, -1, 0,
     "L|Triple production Machine Configuration check\nE|    Module Number mismatch\n"
     "L|        Lane 1 : 3 modules\nL|        Lane 2 : 4 modules\nL|        Lane 3 : 5 modules"},
    {"production mode warning line", 0x857F0000, {"1", "0", "0", "1"}, -1, 0,
     "W|Warning : 857F0000\nL|Dual Production Machine Configuration check\nE|    Production mode missmatch\n"
     "L|                   Lane 1 High Productivity Mode : 1\nL|                   Lane 2 High Productivity Mode : 0\n"
     "L|                   Lane 1 Ultra Productivity Mode : 0\nL|                   Lane 2 Ultra Productivity Mode : 1"},
    {"panel height, three lanes, notes by leading 1", 0x83C40000,
     {"LED", "OK", "1", "GA2", "NG", "0", "1", "None", "OK", "10"}, -1, 0,
     "L|Triple production Machine Configuration check\nE|    Panel height detection function setting mismatch\n"
     "L|        Lane 1 Panel Height Sensor : LED   PartSizeCheck: OK\n"
     "L|            The panel height detection function is disabled if there are no panel height mark sequences.\n"
     "L|        Lane 2 Panel Height Sensor : GA2  PartSizeCheck: NG\n"
     "L|        Lane 3 Panel Height Sensor : None   PartSizeCheck: OK\n"
     "L|            The panel height detection function is disabled if there are no panel height mark sequences.\n"
     "L|            The panel height detection settings match, or there are parts that exceed the part size "
     "restriction when using this function."},
    {"panel height, two lanes at count 7", 0x81320000, {"LED", "OK", "0", "GA2", "NG", "1", "0"}, -1, 0,
     "L|Dual production Machine Configuration check\nE|    Panel height detection function setting mismatch\n"
     "L|        Lane 1 Panel Height Sensor : LED   PartSizeCheck: OK\n"
     "L|        Lane 2 Panel Height Sensor : GA2  PartSizeCheck: NG\n"
     "L|            The panel height detection function is disabled if there are no panel height mark sequences."},
    {"short slots", 0x901B0000, {"11005-2", "P1", "11012-2", "P2", "11012", "P3"}, -1, 0,
     "L|Triple production Machine Configuration check\nL|    Feeder Setup\nE|        Part Number mismatch\n"
     "L|        Lane 1 Slot : 5\nL|             Part Number : P1\nL|        Lane 2 Slot : 12-2\n"
     "L|             Part Number : P2\nL|        Lane 3 Slot : 12\nL|             Part Number : P3"},
    {"feeder type, one slot or a range per lane", 0x83CE0000,
     {"3", "", "F1", "4", "6", "F2", "7", "", "F3"}, -1, 0,
     "L|Triple production Machine Configuration check\nL|    Feeder Setup\nE|        Feeder Type mismatch\n"
     "L|        Lane 1 Slot : 3\nL|            Feeder Name : F1\nL|        Lane 2 Slot : 4 to 6\n"
     "L|            Feeder Name : F2\nL|        Lane 3 Slot : 7\nL|            Feeder Name : F3"},
    {"feeder type of 0x857E with an odd count prints its heading only", 0x857E0000, {"1", "2"}, -1, 0,
     "L|Dual production Machine Configuration check\nL|    Feeder Setup\nE|        Feeder Type mismatch"},
    {"back-up pins, three lanes", 0x93C90000, {"10", "11", "5", "12"}, -1, 0,
     "L|Triple production Machine Configuration check\n"
     "E|    The number of back-up pins that can be used during Triple production has been exceeded.\n"
     "L|        Lane 1 : 10\nL|        Lane 2 : 11\nL|        Lane 3 : 12\nE|     5   back-up pin can be used."},
    {"group device lanes through the error entry", 0x81370000, {"G1", "G2", "0", "1"}, -1, 0,
     "L|Dual production Machine Configuration check\nE|      Group Device Mode No Match\nE|        Lane 1 : \n"
     "L|            SysMode:0\nL|            Group:G1\nE|        Lane 2 : \nL|            SysMode:1\nL|            Group:G2"},
    {"holder 31005", 0x560A, {"31005", "NZ"}, -1, 1,
     "E|Error : 8000560A\nL|Bottom\nL|    LINE-NAME\nL|        MODEL-NAME\nL|             Configuration\n"
     "L|                Head Setup\nL|                    Head No : 1    Holder No : 5\n"
     "L|                        Name : NZ\nL|                        Permissible range : 1 to 15 characters"},
    {"holder 101105 of module 10", 0x560A, {"101105", "NZ"}, -1, 0,
     "E|Error : 8000560A\nL|Top\nL|    LINE-NAME\nL|        MODEL-NAME\nL|             Configuration\n"
     "L|                Head Setup\nL|                    Head No : 1    Holder No : 105\n"
     "L|                        Name : NZ\nL|                        Permissible range : 1 to 15 characters"},
    {"holder ID of a missing item, no arguments", 0x560A, {}, -1, 0,
     "E|Error : 8000560A\nL|Top\nL|    LINE-NAME\nL|        MODEL-NAME\nL|             Configuration\n"
     "L|                Head Setup\nL|                    Head No :     Holder No : \n"
     "L|                        Name : Null\nL|                        Permissible range : 1 to 15 characters"},
    {"holder ID empty", 0x5609, {}, -1, 0,
     "E|Error : 80005609\nL|Top\nL|    LINE-NAME\nL|        MODEL-NAME\nL|             Configuration\n"
     "L|                Head Setup\nL|                    Holder ID : Null\n"
     "L|                    Holder ID data is outside the permitted range."},
    {"job open error, root group", 0x2108, {"JOB", "R1", ""}, -1, 0,
     "E|Error : 80002108\nL|SubErr: 0000ABCD\nL|Job server processing error\nL|    Open error\n"
     "L|    Job name : JOB\nL|    Revision : R1\nL|    Group : Root"},
    {"panel size X empty prints Null and the limits", 0x530E, {"", "50.000", "510.000"}, -1, 0,
     "E|Error : 8000530E\nL|General\nL|    Panel Information\nL|        Size X : Null\n"
     "L|        Permissible range : 50.000 to 510.000 mm"},
    {"palette thickness empty stays empty", 0x5311, {""}, -1, 0,
     "E|Error : 80005311\nL|General\nL|    Panel Information\nL|        Palette Thickness : \n"
     "L|        Permissible range : 0.00 to 6.00 mm"},
    {"processing error with its sub-error", 0x5308, {}, -1, 0,
     "E|Error : 80005308\nL|Local PC processing error\nL|    SubError : 0000ABCD"},
    {"glue marks of two sequences", 0x2167, {"AP1", "1", "R1", "M1", "2", "R2", "M2"}, -1, 0,
     "E|Error : 80002167\nL|Top\nL|    Coordinate\nL|        Glue\nL|            Apply Parameter : AP1\n"
     "L|            Board : 1    Ref : R1    Glue Mark : M1\nL|            Board : 2    Ref : R2    Glue Mark : M2\n"
     "L|            Multiple types of glue marks are specified for one [Apply Parameter].\n"
     "L|            Specify only one type of glue mark for one [Apply Parameter]."},
};

TEST(MessageBuilder, LinesChosenByInput) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new host per row, since sent would otherwise still hold the lines of the row before.
        FakeHost host;
        host.side = c.side;
        // The sub-code is the same for every row and shows only where a message prints it, as in
        // "SubErr: 0000ABCD" of the job open error.
        host.Report(c.errCode, 0x0000ABCD, c.args, c.count);
        EXPECT_EQ(host.Joined(), c.expected);
    }
}

// None of these codes gives its count back, so the one count Report adds must remain. 0x857F0000
// is the row to note: it sends a "W|" line first and still counts as an error.
TEST(MessageBuilder, CountersByKind) {
    struct Row {
        std::uint32_t errCode;
        int counted;
    } rows[] = {{0x5304, 1}, {0x6000, 1}, {0x81390000, 1}, {0x530E, 1}, {0x857D0000, 1}, {0x857F0000, 1}, {0x93C80000, 1}};
    for (const auto& r : rows) {
        FakeHost host;
        host.Report(r.errCode, 0, {"a", "b", "c", "d"});
        EXPECT_EQ(host.counted, r.counted) << std::hex << r.errCode;
    }
}

// The two codes share the title's wording and differ in the host call that takes it. Sending the
// title through MsgWarning does not make the finding a warning: the count stays 1 for both.
TEST(MessageBuilder, PackagingTypeTitleGoesThroughWarningOrErrorByCode) {
    for (auto [code, target] : {std::pair{0x857A0000u, "E|"}, std::pair{0x857D0000u, "W|"}}) {
        FakeHost host;
        host.Report(code, 0, {"1", "T", "2", "U"});
        // Index 2 because two heading lines come before the title.
        EXPECT_EQ(host.sent.at(2), std::string(target) + "        Packaging Type mismatch");
        EXPECT_EQ(host.counted, 1);
    }
}

// These scenarios only inform: every line goes through MsgLogInformation, so neither an error nor
// a warning line may appear.
TEST(MessageBuilder, ScenariosWithoutErrorLine) {
    for (std::uint32_t code : {0x81360000u, 0x85710000u, 0x85720000u, 0x93C80000u}) {
        FakeHost host;
        host.Report(code, 0, {"1", "2", "3", "4"});
        // Without this check an empty report would pass, because the loop below would have nothing
        // to compare.
        ASSERT_FALSE(host.sent.empty());
        for (const auto& line : host.sent) EXPECT_EQ(line.substr(0, 2), "L|") << std::hex << code;
    }
}

// Four combinations of two IDs, of which exactly one should be given. With both or neither the
// message shows both lines and asks for only one. With one it shows that ID and its permitted
// length; an extended ID given alone is also printed under the label "Unit ID", as in the third
// row.
TEST(MessageBuilder, UnitIdLinesByWhichIdIsGiven) {
    struct Row {
        const char* unit;
        const char* extended;
        const char* lines;  // the lines after the nozzle type's name
    } rows[] = {
        {"U1", "E123456789", "L|                        Unit ID : U1\nL|                        Extended Unit ID : E123456789\n"
                             "L|                        Enter only the Nozzle Unit ID or the Extended Nozzle Unit ID."},
        {"U1", "", "L|                        Unit ID : U1\nL|                        Permissible range : 1 to 6 characters"},
        {"", "E12", "L|                        Unit ID : E12\n"
                    "L|                        Permissible range : 0 character or 9 characters"},
        {"", "", "L|                        Unit ID : Null\nL|                        Extended Unit ID : Null\n"
                 "L|                        Enter only the Nozzle Unit ID or the Extended Nozzle Unit ID."},
    };
    for (const auto& r : rows) {
        FakeHost host;
        host.Report(0x5217, 0, {"SPEC", r.unit, r.extended});
        std::string all = host.Joined();
        // The lines before the spec name are the same for all rows and are left out of the
        // comparison.
        std::string head = "L|                    Spec Name : SPEC\n";
        auto at = all.find(head);
        // Must stop the test here: npos plus the length of head would wrap round to a small index,
        // and substr would compare an unrelated part of the text.
        ASSERT_NE(at, std::string::npos);
        EXPECT_EQ(all.substr(at + head.size()), r.lines) << r.unit << "/" << r.extended;
    }
}

// Covers the limits of the argument array: texts of exact length, an array that is null, a count
// larger than the array, and a null status. Where an argument is absent the line is still sent,
// with its value left empty or shown as Null.
TEST(MessageBuilder, ReadsOnlyTheArgumentsThatExist) {
    // Arguments on the heap at their exact size: any read past their end is caught.
    auto exact = [](const char* s) {
        // The terminator is the last byte of the block, "310" taking four bytes, so a memory
        // checker sees a read of even one byte more. A string literal could have readable data
        // behind it.
        auto p = std::make_unique<char[]>(std::strlen(s) + 1);
        std::strcpy(p.get(), s);
        return p;
    };
    auto three = exact("310");
    auto empty = exact("");
    FakeHost host;
    host.Report(0x560A, 0, {three.get(), empty.get()});
    // "310" has no thousands digit, so the head is 0 and all three digits are the holder number.
    EXPECT_EQ(host.sent.at(6), "L|                    Head No : 0    Holder No : 310");
    EXPECT_EQ(host.sent.at(7), "L|                        Name : Null");

    // A count above the texts given, a null array, a count beyond sixteen.
    FakeHost beyond;
    // The status is shared by the three direct calls below. They bypass FakeHost::Report because
    // it would pad the arguments to sixteen and could never pass a null array or a null status.
    ERROR_INFO status{0x2102, 0};
    msg::ReportFinding(beyond, &status, 5, nullptr);
    // The count claims five arguments but there is no array, so the value stays empty between the
    // fixed words.
    EXPECT_EQ(beyond.sent.at(2), "L|    Current character count :  characters");
    // The other fifteen elements are null, which gives the array the full sixteen slots that a
    // count of 40 must be limited to.
    const char* one[16] = {"7"};
    FakeHost many;
    msg::ReportFinding(many, &status, 40, one);
    EXPECT_EQ(many.sent.at(2), "L|    Current character count : 7 characters");
    msg::ReportFinding(many, nullptr, 1, one);  // no status: nothing to report
    // The four lines are those of the first call on this host; the call without a status added
    // none.
    EXPECT_EQ(many.sent.size(), 4u);
}

// A line holds at most 255 characters, and the "L|" that FakeHost adds comes on top of that. The
// limit must hold for long arguments as well as for a loaded text without a terminator.
TEST(MessageBuilder, LinesAreCutToTheirBuffer) {
    std::string longArg(1000, 'p');
    FakeHost host;
    host.Report(0x2130, 0, {longArg.c_str(), longArg.c_str()});
    ASSERT_EQ(host.sent.size(), 3u);
    // The label "Part Data : " takes 12 characters, so 243 of the 1000 remain.
    EXPECT_EQ(host.sent[1], "L|Part Data : " + std::string(255 - 12, 'p'));
    EXPECT_EQ(host.sent[2].size(), 2u + 255u);

    FakeHost unterminated;  // a loader that fills the whole buffer and no terminator
    unterminated.fillWithoutTerminator = true;
    // LoadMsgText now reports the whole buffer as filled. The builder has to end the text itself,
    // which leaves 255 characters.
    unterminated.Report(0x212E, 0, {});
    EXPECT_EQ(unterminated.sent.at(1), "L|" + std::string(255, 't'));
    unterminated.Report(0x2130, 0, {"A", "B"});
    // The index counts from the first report on this host, since sent holds the lines of both.
    EXPECT_EQ(unterminated.sent.at(4), "L|" + std::string(255, 't'));

    FakeHost longName;
    // A name of 127 characters must come through whole; with the indent of four the line is 131
    // long, well under the limit.
    std::string name(127, 'n');
    longName.name3 = name.c_str();
    longName.Report(0x5206, 0, {});
    EXPECT_EQ(longName.sent.at(2), "L|    " + name);
}

// With no texts LoadMsgText returns 0 and an empty string. The lines are still sent, so their
// number does not depend on the table, and neither does the code line, which keeps its full
// wording.
TEST(MessageBuilder, MissingTextsSendEmptyLines) {
    FakeHost host;
    host.texts.clear();
    host.Report(0x5309, 0, {});
    EXPECT_EQ(host.Joined(), "E|Error : 80005309\nL|\nL|\nL|");
}

}  // namespace
