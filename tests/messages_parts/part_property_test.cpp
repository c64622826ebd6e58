// Part-property messages (0x58): "Null" and the "null" of 0x5816, lines chosen by the TVR data
// source in SubErrCode and by the code of a shared entry, the lane's names, the raiser's whole
// lines behind fixed indentation, the warnings, and codes without a message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeHost.h"

namespace {

// Other test files define a Case too, and the one of the sequence tests has different members. The
// unnamed namespace keeps them separate types; without it, linking them into one program would
// break the one-definition rule.
struct Case {
    const char* name;
    std::uint32_t errCode;
    // SubErrCode has two uses in this table. 0x5805 prints it as eight hexadecimal digits, so
    // 0x12AB becomes 000012AB. 0x5854, 0x5855 and 0x583F read it as the data source: 0 is the
    // shape data, 1 the part data, and 2 or 5 neither. The other rows pass 0.
    std::uint32_t sub;
    // The values a1, a2 and so on in the order the raiser passes them, which need not be the order
    // of the lines: 0x581B gets the reject box "None" first and the part name second, and 0x5863
    // gets a third value "C" that no line shows.
    std::vector<const char*> args;
    // The first line holds the letter, the word and the code with its leading 8000; the others
    // start with "L|" followed by their indentation. Spelling, capitals and blanks all count.
    std::vector<std::string> expected;
    // Only the warning 0x5863 sets this to 0.
    int counted = 1;
    // Only the 0x581B row sets it, and has to write counted before it.
    WORD side = 0;
};

// An empty value has three outcomes: "Null" in 0x5808, "null" in 0x5816 and nothing in 0x581E.
// With source 0, 0x5854 shows the shape name; with 1 it shows "Data to Use: Part data" instead;
// with 2 the value follows the part number directly. 0x583F with source 5 also drops a3 and a4 but
// keeps the package lines. Its two known sources differ in the capitals of "Device Pickup
// Compensation". In 0x5852 a2 is joined to the section line as "Top View Info 2", so the whole
// lines of the raiser go on at a3.
const Case kCases[] = {
    {"0x5805 prints SubErrCode", 0x5805, 0x12AB, {},
     {"E|Error : 80005805", "L|Local PC processing error", "L|    SubError : 000012AB"}},
    {"0x5808 shows Null for an empty shape name", 0x5808, 0, {"PN1", ""},
     {"E|Error : 80005808", "L|Part Data", "L|    PN1", "L|        Property", "L|            Part Shape : Null",
      "L|            Permissible range : 1 to 60 characters"}},
    {"0x581E prints an empty value empty", 0x581E, 0, {"PN1", ""},
     {"E|Error : 8000581E", "L|Part Data", "L|    PN1", "L|        Property", "L|            Separate And Reject : ",
      "L|                Permissible range : 0 or 1.  No : 0, Yes : 1"}},
    {"0x5816 shows text 5356 for an empty height", 0x5816, 0, {"PN1", "SH1", "", "3.0", "PK1", "40.0"},
     {"E|Error : 80005816", "L|Part Data", "L|    Part number name(PN1)", "L|        Shape Data",
      "L|            Part shape name(SH1)", "L|                Shape Information", "L|                    Body",
      "L|                        Height : null [mm]", "L|                Shape Process", "L|                    Body",
      "L|                        Location Pin Length : 3.0 [mm]", "L|        Package Data",
      "L|            Part Package Name (PK1)", "L|                Package Information",
      "L|                    Tray Thickness :  40.0 [mm]",
      "L|        The tray thickness of a part with a height of 25.4 mm or less is 32.0 mm or less."}},
    {"0x581B on a bottom lane with the lane's names", 0x581B, 0, {"None", "PN1", "1"},
     {"E|Error : 8000581B", "L|Bottom", "L|    Line Name(LINE-NAME)", "L|        Model Name(MODEL-NAME)",
      "L|            Configuration", "L|                Modules", "L|                    Separated Reject Box :None",
      "L|Part Data", "L|    PN1", "L|        Property", "L|            Separate And Reject : 1",
      "L|    When separating parts being rejected, you must specify that separated reject boxes are being used.",
      "L|    Set [Separated Reject Box] to anything except [None].", "L|    Alternatively,",
      "L|    set [Separate And Reject] to [No] for all applicable parts."},
     1, 1},
    {"0x5854 from the shape data", 0x5854, 0, {"PN1", "SH1", "5"},
     {"E|Error : 80005854", "L|Part Number : PN1", "L|    Shape Name : SH1",
      "L|        Top View Recognition-Pick Up Using TVR", "L|            Shutter Speeed : 5"}},
    {"0x5854 from the part data", 0x5854, 1, {"PN1", "SH1", "5"},
     {"E|Error : 80005854", "L|Part Number : PN1", "L|    Top View Recognition", "L|        Data to Use: Part data",
      "L|        Pick Up Using TVR", "L|            Shutter Speeed : 5"}},
    {"0x5854 from another source", 0x5854, 2, {"PN1", "SH1", "5"},
     {"E|Error : 80005854", "L|Part Number : PN1", "L|            Shutter Speeed : 5"}},
    {"0x5855 from the shape data", 0x5855, 0, {"PN1", "SH1", "5"},
     {"E|Error : 80005855", "L|Part Number : PN1", "L|    Shape Name : SH1",
      "L|        Top View Recognition-Check Direction", "L|            Shutter Speeed : 5"}},
    {"0x5855 from the part data", 0x5855, 1, {"PN1", "SH1", "5"},
     {"E|Error : 80005855", "L|Part Number : PN1", "L|    Top View Recognition", "L|        Data to Use: Part data",
      "L|        Check Direction", "L|            Shutter Speeed : 5"}},
    {"0x583F from the shape data", 0x583F, 0, {"PN1", "SH1", "1", "0", "PK1", "Bulk"},
     {"E|Error : 8000583F", "L|Part number name (PN1)", "L|    Part shape name (SH1)", "L|        Pick Up Using TVR : 1",
      "L|        Device Pickup Compensation : 0", "L|    Part Package Name(PK1)", "L|        Package Type : Bulk",
      "L|        This is a package type that cannot use TVR pickup position compensation."}},
    {"0x583F from the part data", 0x583F, 1, {"PN1", "SH1", "1", "0", "PK1", "Bulk"},
     {"E|Error : 8000583F", "L|Part number name (PN1)", "L|    Top View Recognition", "L|        Data to Use : Part data",
      "L|        Pick Up Using TVR : 1", "L|        Device pickup compensation : 0", "L|    Part Package Name(PK1)",
      "L|        Package Type : Bulk", "L|        This is a package type that cannot use TVR pickup position compensation."}},
    {"0x583F from another source", 0x583F, 5, {"PN1", "SH1", "1", "0", "PK1", "Bulk"},
     {"E|Error : 8000583F", "L|Part number name (PN1)", "L|    Part Package Name(PK1)", "L|        Package Type : Bulk",
      "L|        This is a package type that cannot use TVR pickup position compensation."}},
    {"0x5860 closes with text 7517", 0x5860, 0, {"Part Number : PN1"},
     {"E|Error : 80005860", "L|Part Number : PN1", "L|    Top View Recognition-Pick Up Using TVR",
      "L|    The name for [Top View Info] has not been specified."}},
    {"0x5861 closes with text 7518", 0x5861, 0, {"Part Number : PN1"},
     {"E|Error : 80005861", "L|Part Number : PN1", "L|    Top View Recognition-Check Direction",
      "L|    The name for [Direction Mark Info] has not been specified."}},
    {"0x585E", 0x585E, 0, {"Part Number : PN1", "Template Name : T"},
     {"E|Error : 8000585E", "L|Part Number : PN1", "L|    Top View Recognition-Pick Up Using TVR",
      "L|        Template Name : T", "L|        The specified template name is incorrect."}},
    {"0x585F", 0x585F, 0, {"Part Number : PN1", "Template Name : T"},
     {"E|Error : 8000585F", "L|Part Number : PN1", "L|    Top View Recognition-Check Direction",
      "L|        Template Name : T", "L|        The specified template name is incorrect."}},
    {"0x5844 shares the lines of 0x5843", 0x5844, 0, {"Part Number : PN1", "Pos Y : 9", "Permissible range : 0 to 5"},
     {"E|Error : 80005844", "L|Part Number : PN1", "L|    Top View Recognition-Pick Up Using TVR", "L|        Pos Y : 9",
      "L|        Permissible range : 0 to 5"}},
    {"0x585B shares the lines of 0x5848", 0x585B, 0, {"Part Number : PN1", "Use : 7", "Permissible range : 0 or 1"},
     {"E|Error : 8000585B", "L|Part Number : PN1", "L|    Top View Recognition-Check Direction", "L|        Use : 7",
      "L|        Permissible range : 0 or 1"}},
    {"0x5852: the entry number behind the section", 0x5852, 0,
     {"Part Number : PN1", "2", "Scan Area Y : 20.00", "Permissible range : 0.00 to 12.70"},
     {"E|Error : 80005852", "L|Part Number : PN1", "L|    Top View Recognition-Pick Up Using TVR-Top View Info 2",
      "L|        Scan Area Y : 20.00", "L|        Permissible range : 0.00 to 12.70"}},
    {"0x5862", 0x5862, 0, {"Part Number : PN1"},
     {"E|Error : 80005862", "L|Part Number : PN1", "L|    Top View Recognition", "L|        Data to Use : Part Data",
      "L|        TVR placement cannot be performed based on the TVR settings in the part data."}},
    {"0x5864: three lines of the raiser", 0x5864, 0,
     {"Part Data : PN1", "Trough Lead Brightness : 300", "Permissible range : 0 to 255"},
     {"E|Error : 80005864", "L|Part Data : PN1", "L|    Trough Lead Brightness : 300", "L|    Permissible range : 0 to 255"}},
    {"0x5863 is a warning", 0x5863, 0, {"11005", "PN1", "C", "1.0k", "0.1 to 100k"},
     {"W|Warning : 80005863", "L|Part Data", "L|    Slot No : 11005", "L|    Part number name (PN1)", "L|        Property",
      "L|            LCRC Check Parameter", "L|                frequency : 1.0k",
      "L|                LCR The measurement frequency is outside the specified range.",
      "L|                Setting range: 0.1 to 100k"},
     0},
};

// Each row makes one report and checks two results, the lines sent and the count. A new case needs
// a row in the table and no code here.
TEST(PartPropertyMessages, LinesChosenByInput) {
    for (const auto& c : kCases) {
        // The trace lives until the end of the pass, so both checks below carry the name of the
        // row.
        SCOPED_TRACE(c.name);
        FakeHost host;
        // Must come before Report: 0x581B would otherwise start with "Top".
        host.side = c.side;
        // No argument count is given here, so Report is left to take it from the vector; 0x5805
        // passes an empty one.
        host.Report(c.errCode, c.sub, c.args);
        // Join builds the expected text in the form Joined returns, so the tables can list one
        // string per line.
        EXPECT_EQ(host.Joined(), Join(c.expected));
        EXPECT_EQ(host.counted, c.counted);
    }
}

TEST(PartPropertyMessages, CodesWithoutMessageSendTheirCodeLineAlone) {
    // The codes are gaps in the group: 0x5810 lies between 0x580F and 0x5811, and 0x5853 between
    // 0x5852 and 0x5854, all four of which have messages. An entry added for one of the gaps fails
    // here and in the catalogue test.
    for (auto [code, line] : {std::pair{0x5810u, "E|Error : 80005810"}, std::pair{0x5838u, "E|Error : 80005838"},
                              std::pair{0x5839u, "E|Error : 80005839"}, std::pair{0x5841u, "E|Error : 80005841"},
                              std::pair{0x5853u, "E|Error : 80005853"}}) {
        FakeHost host;
        // Two plausible values are passed so that a line printing them would be noticed.
        host.Report(code, 0, {"PN1", "1"});
        EXPECT_EQ(host.Joined(), line);
        // Without a message the code is still counted once, like an error and unlike a warning.
        EXPECT_EQ(host.counted, 1);
    }
}

}  // namespace
