// Coordinate messages (0x71): the permitted-size lines of 0x7102 and 0x7104 chosen by the camera
// class in SubErrCode, the "ALL" rule in a12 and the head word in a13 (whole words only), the
// side heading, and codes without a message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeHost.h"

namespace {

// a1..a15 of a size finding; a12 and a13 as given.
std::vector<const char*> SizeArgs(const char* a12, const char* a13) {
    // The numbers all differ, so a printed value tells which argument it came from: 12.0 is a3,
    // 10.0 is a9, 14.0 is a10, 9.0 is a11, 15.0 is a14 and 13.0 is a15. The vector holds pointers
    // only, so a12 and a13 must outlive it, as the literals in the tables do.
    return {"1", "R1", "12.0", "8.0", "0.5", "0.4", "12.5", "8.4", "10.0", "14.0", "9.0", a12, a13, "15.0", "13.0"};
}

// X and Y both show a9, one limit for the two directions.
const std::string kX9 = "L|    Permitted part size in the X-direction : 10.0 [mm]";
const std::string kY9 = "L|    Permitted part size in the Y-direction : 10.0 [mm]";
// The long side shows a10, the short side a11.
const std::string kLong = "L|    Permitted part size in the long direction  : 14.0 [mm]";
const std::string kShort = "L|    Permitted part size in the short direction : 9.0 [mm]";
const std::string kDiag = "L|    Diagonal size: 15.0 [mm], and longest side: 13.0 [mm]";
// Separates alternatives, and opens the block when the class itself gives no lines, as with sub 4
// and "ZIV".
const std::string kOr = "L|Or";

struct Row {
    std::uint32_t sub;
    const char* a12;
    const char* a13;
    std::vector<std::string> block;  // the lines after "Permitted part sizes"
};

TEST(CoordinateMessages, PermittedSizesOf7102) {
    // The comparison is exact: here "Coordinate" has no indent and the spacer holds one blank,
    // while 0x7104 indents it by four and sends empty spacers.
    const std::vector<std::string> head = {
        "E|Error : 80007102", "L|Top", "L|Coordinate", "L|    Placement", "L|        Board : 1    Ref : R1",
        "L|            Part size in the X-direction : 12.0 [mm]", "L|            Part size in the Y-direction : 8.0 [mm]",
        "L|            This part size is unsupported", "L| ", "L|Permitted part sizes"};
    // Subs 0, 3 and 23 give X and Y, 1 and 24 give long and short. "ALL" adds "Or" with long and
    // short, and for sub 1 these lines are not repeated. "ZUV" puts the diagonal in place of X and
    // Y for sub 0, is ignored for sub 3, and gives the diagonal alone for sub 10; "ZIV" appends it
    // behind "Or". A trailing blank, lower case or an extra letter matches nothing, and 0x100 is
    // not taken for 0 although its low byte is.
    const Row rows[] = {
        {0, "ONE", "NONE", {kX9, kY9}},
        {0, "ONE", "ZUV", {kDiag}},
        {3, "ONE", "ZUV", {kX9, kY9}},
        {10, "ONE", "ZUV", {kDiag}},
        {10, "ONE", "NONE", {}},
        {23, "ONE", "NONE", {kX9, kY9}},
        {1, "ONE", "NONE", {kLong, kShort}},
        {24, "ONE", "NONE", {kLong, kShort}},
        {1, "ALL", "NONE", {kOr, kLong, kShort}},
        {2, "ALL", "NONE", {kOr, kLong, kShort}},
        {0, "ALL", "ZIV", {kX9, kY9, kOr, kLong, kShort, kOr, kDiag}},
        {4, "ONE", "ZIV", {kOr, kDiag}},
        {0, "ONE", "ZIV ", {kX9, kY9}},
        {0, "ONE", "ziv", {kX9, kY9}},
        {0, "ALL ", "ZUVX", {kX9, kY9}},
        {0x100, "ONE", "NONE", {}},
    };
    for (const auto& r : rows) {
        FakeHost host;
        host.Report(0x7102, r.sub, SizeArgs(r.a12, r.a13));
        std::vector<std::string> expected = head;
        expected.insert(expected.end(), r.block.begin(), r.block.end());
        // The streamed values name the failing row; sub appears in decimal, so 0x100 reads 256.
        EXPECT_EQ(host.Joined(), Join(expected)) << r.sub << " " << r.a12 << " " << r.a13;
    }
}

TEST(CoordinateMessages, PermittedSizesOf7104) {
    const std::string b16(16, ' ');
    const std::vector<std::string> head = {
        "E|Error : 80007104", "L|Top", "L|    Coordinate", "L|        Placement", "L|            Board : 1    Ref : R1",
        "L|" + b16 + "part size in the X-direction : 12.0 [mm]", "L|" + b16 + "part size in the Y-direction : 8.0 [mm]",
        "L|" + b16 + "Pickup offset in the X-direction : 0.5 [mm]", "L|" + b16 + "Pickup offset in the Y-direction : 0.4 [mm]",
        "L|" + b16 + "After considering the pickup offset and offsetting the part size, the part size is now outside the "
                     "supported range.",
        "L|", "L|Part sizes after offset", "L|    part size in the X-direction : 12.5 [mm]",
        "L|    part size in the Y-direction : 8.4 [mm]", "L|", "L|Permitted part sizes"};
    // The wording of kX9 and kY9, but filled from a10 and a11, so the limit differs by direction.
    const std::string x10 = "L|    Permitted part size in the X-direction : 14.0 [mm]";
    const std::string y11 = "L|    Permitted part size in the Y-direction : 9.0 [mm]";
    // Unlike 0x7102, sub 2 has lines of its own here, so "ALL" gives x10 and y11 first and then
    // "Or" with long and short. Sub 6 has neither sizes nor a head word, so the message ends at
    // "Permitted part sizes".
    const Row rows[] = {
        {0, "ONE", "NONE", {kX9, kY9}},
        {0, "ONE", "ZUV", {kX9, kY9}},  // no diagonal line for "ZUV" here
        {23, "ONE", "NONE", {kX9, kY9}},
        {2, "ONE", "NONE", {x10, y11}},
        {2, "ALL", "NONE", {x10, y11, kOr, kLong, kShort}},
        {1, "ONE", "ZIV", {kLong, kShort, kOr, kDiag}},
        {24, "ONE", "NONE", {kLong, kShort}},
        {6, "ONE", "NONE", {}},
    };
    for (const auto& r : rows) {
        FakeHost host;
        host.Report(0x7104, r.sub, SizeArgs(r.a12, r.a13));
        std::vector<std::string> expected = head;
        expected.insert(expected.end(), r.block.begin(), r.block.end());
        EXPECT_EQ(host.Joined(), Join(expected)) << r.sub << " " << r.a12 << " " << r.a13;
    }
}

TEST(CoordinateMessages, HeightMessagesAndCodesWithoutMessage) {
    FakeHost bottom;
    bottom.side = 1;
    // Of the seven values four are shown: a1 and a2 as board and reference, a3 as the height and
    // a7 as the limit. The values 1.6, 0.8 and 15.0 must not appear.
    bottom.Report(0x7103, 0, {"2", "R7", "14.0", "1.6", "0.8", "15.0", "12.0"});
    EXPECT_EQ(bottom.Joined(), Join({"E|Error : 80007103", "L|Bottom", "L|    Coordinate", "L|        Placement",
                                     "L|            Board : 2    Ref : R7", "L|                    Part height  :  14.0 [mm]",
                                     "L|                    This part height is unsupported.", "L|",
                                     "L|Permitted part height", "L|    Permitted part height: 12.0 [mm]"}));
    FakeHost empty;  // no value substitutes "Null" in this group
    // Empty values leave label, blanks and unit in place, so "Part height" ends in three blanks
    // before "[mm]": two before the value and one behind it.
    empty.Report(0x7108, 0, {"", "", "", "", ""});
    EXPECT_EQ(empty.Joined(),
              Join({"E|Error : 80007108", "L|Top", "L|    Coordinate", "L|        Placement", "L|            Board :     Ref : ",
                    "L|                    Part height  :   [mm]", "L|                    Location Pin Length :  [mm]",
                    "L|                    This part height is unsupported.", "L|", "L|Permitted part height",
                    "L|    Tolerance value for the part height when the part diagonal size including the pickup offset "
                    "exceeds 105 mm:   [mm]"}));
    // The u suffix makes each first member unsigned, so all pairs deduce to one type, as the
    // braced list requires.
    for (auto [code, line] : {std::pair{0x7100u, "E|Error : 80007100"}, std::pair{0x7101u, "E|Error : 80007101"},
                              std::pair{0x7106u, "E|Error : 80007106"}, std::pair{0x7107u, "E|Error : 80007107"}}) {
        FakeHost host;
        host.Report(code, 0, {"1", "R1"});
        EXPECT_EQ(host.Joined(), line);
        // A code without a message still counts as an error.
        EXPECT_EQ(host.counted, 1);
    }
}

}  // namespace
