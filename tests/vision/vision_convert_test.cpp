// The vision-type conversion table: the switch and the rows of a Vision.ini text, and what a
// matching row does to a part-shape builder.
#include "Convert/CVaConvert.h"

#include "Builders/VaPartShapeBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The lighting line stands before the column line, and the column line names eleven columns. The
// rows below have to follow that order.
const std::string kHeading =
    "\"LightingType\",0/FrontLight\r\n\"OldVT\",\"NewVT\",\"P_Pattern\",\"ShutterSpeed[us]\",\"Lighting\","
    "\"BodyColor\",\"Height[um]\",\"WindowMode\",\"Type\",\"ShutterSpeed2[us]\",\"Lighting2\"\r\n";
// Read by the heading: type 70 becomes 19, pattern 1 becomes 23 and 2 becomes 24, shutter speed
// 5000, lighting 3, body colour 0, height 12, window mode 7, a quoted type name, then the second
// shutter speed 6000 and lighting 4.
const std::string kRow70 = "70,19,1>23/2>24,5000,3,0,12,7,\"Type 70\",6000,4\r\n";

// The first line is the switch, on unless a test hands over another one.
std::string Table(const std::string& rows, const std::string& first = "\"WOX\",1\r\n") {
    return first + kHeading + rows;
}

// A builder of one vision type with elements of the given P patterns.
struct Shape {
    // The body polar of 9 and the second shutter speed of 777 are marks: a test that still finds
    // them knows that the conversion left the field alone. The builder only points at the elements
    // kept here, so the vector must not grow and a Shape must not be copied while its builder is
    // in use.
    explicit Shape(std::int32_t type, std::vector<std::uint32_t> patterns) : elements(patterns.size()) {
        b.m_visionType = type;
        b.m_bodyPolar = 9;
        b.m_shutter2 = 777;
        for (std::size_t i = 0; i < patterns.size(); ++i) {
            elements[i].Init();
            elements[i].pPattern = patterns[i];
        }
        b.m_elements = elements.data();
        b.m_elementCount = static_cast<std::uint32_t>(elements.size());
    }
    // Reads the elements themselves, as the conversion changes them in place through the pointer
    // of the builder.
    std::vector<std::uint32_t> Patterns() const {
        std::vector<std::uint32_t> out;
        for (const auto& e : elements) out.push_back(e.pPattern);
        return out;
    }
    VaPartShapeBuilder b;
    std::vector<VaShapeRecordF> elements;
};

// Pattern 3 has no edit in "1>23/2>24" and stays. The height of 12 arrives as the convert value,
// and the window mode of 7 as the convert type. The convert type is looked up by the old vision
// type, so 70 gives 7 while 19, the new type, gives 0.
TEST(VisionConvert, TheExampleRowConvertsTheShape) {
    CVaConvert c;
    ERROR_INFO st{};
    ASSERT_EQ(c.ReadTable(Table(kRow70).c_str(), &st), 1);
    ASSERT_EQ(c.Rows().size(), 1u);
    Shape s(70, {1, 2, 3});
    EXPECT_EQ(c.Convert(s.b, 70, &st), 1);
    EXPECT_EQ(s.b.GetVisionType(), 19);
    EXPECT_EQ(s.Patterns(), (std::vector<std::uint32_t>{23, 24, 3}));
    EXPECT_EQ(s.b.GetBodyPolar(), 0);
    EXPECT_EQ(s.b.GetShutterSpeed1(), 5000u);
    EXPECT_EQ(s.b.GetShutterSpeed2(), 6000u);
    EXPECT_EQ(s.b.GetLighting1(), 3u);
    EXPECT_EQ(s.b.GetLighting2(), 4u);
    EXPECT_EQ(s.b.GetConvertValue(), 12);
    EXPECT_EQ(c.GetConvertType(70), 7);
    EXPECT_EQ(c.GetConvertType(19), 0);
    EXPECT_EQ(st.ErrCode, 0u);
}

// Two kinds of fault are kept apart. A bad switch line or a heading with nothing after it refuses
// the whole text with an error and leaves the table off. A bad row only drops out, and the table
// stays on with the rows around it. A switch of 0 is no error, but the rows of the text are not
// kept.
TEST(VisionConvert, SwitchAndFormat) {
    struct Case {
        const char* what;
        std::string text;
        std::int32_t answer;
        std::uint32_t code;
        bool on;
        std::size_t rows;
    };
    // One character beyond the 54 that a machine kind may have.
    const std::string machine55(55, 'M');
    // With eleven columns a row is gathered by its fields and not by its line: a row broken after
    // the shutter speed still counts as one, while one that ends without its last field is
    // dropped. A numeric field may have 51 characters. With 52 its row is lost, but the good row
    // after it is still read, so the count is 1.
    const Case cases[] = {
        {"switch 0: off, no error", Table(kRow70, "\"WOX\",0\r\n"), 1, 0, false, 0},
        {"switch with a blank", Table(kRow70, "\"WOX\",1 \r\n"), 1, 0, true, 1},
        {"switch 2", Table(kRow70, "\"WOX\",2\r\n"), 0, kVaConvertBadText, false, 0},
        {"no comma at all", "no table here", 0, kVaConvertBadText, false, 0},
        {"machine kind of 54 characters", Table(kRow70, std::string(54, 'M') + ",1\r\n"), 1, 0, true, 1},
        {"machine kind of 55 characters", Table(kRow70, machine55 + ",1\r\n"), 0, kVaConvertBadText, false, 0},
        {"heading on the last line", "\"WOX\",1\r\n\"OldVT\",\"Type\"", 0, kVaConvertBadText, false, 0},
        {"heading with its line end last", "\"WOX\",1\r\n\"OldVT\",\"Type\"\n", 0, kVaConvertBadText, false, 0},
        {"heading and blank lines", Table("\r\n  \r\n"), 1, 0, true, 0},
        {"blank and comma-only lines between rows", Table(kRow70 + "\r\n , ,,\r\n" + kRow70), 1, 0, true, 2},
        {"a row running out of text", Table(kRow70 + "71,19,,5000,3,0,12,7,\"T\",6000"), 1, 0, true, 1},
        {"a row over a line end", Table("70,19,,5000,\r\n3,0,12,7,\"T\",6000,4\r\n"), 1, 0, true, 1},
        {"a numeric field of 52 characters",
         Table("70,19,," + std::string(52, '1') + ",3,0,12,7,\"T\",6000,4\r\n" + kRow70), 1, 0, true, 1},
        {"a numeric field of 51 characters", Table("70,19,," + std::string(51, '0') + ",3,0,12,7,\"T\",6000,4\r\n"), 1,
         0, true, 1},
    };
    for (const Case& c : cases) {
        CVaConvert table;
        ERROR_INFO st{};
        EXPECT_EQ(table.ReadTable(c.text.c_str(), &st), c.answer) << c.what;
        EXPECT_EQ(st.ErrCode, c.code) << c.what;
        EXPECT_EQ(table.IsOn(), c.on) << c.what;
        EXPECT_EQ(table.Rows().size(), c.rows) << c.what;
    }
}

// The changed fields differ in how they treat an empty column. An empty body colour, like 65535,
// keeps the 9, but an empty second shutter speed becomes 0 and does not keep the 777.
TEST(VisionConvert, RowsAndEdits) {
    struct Case {
        const char* what;
        std::string rows;
        std::int32_t type;
        std::vector<std::uint32_t> patterns;
        std::int32_t newType, bodyPolar;
        std::uint32_t shutter2;
    };
    // An edit of +10 turns 1 into 11 and 3 into 13 but leaves the 2, while -1 lowers all three
    // patterns. A row with an old type of 0 matches on its new type: it sets the second shutter
    // speed to 8 but leaves the patterns and the body colour, and the plain row for 70 behind it
    // is no longer used. The type 70 + 65536 has the same low 16 bits as 70 and must not match it.
    const Case cases[] = {
        {"edit +10,", "70,19,+10,1,1,,0,0,\"T\",,1\r\n", 70, {11, 2, 13}, 19, 9, 0},  // empty 6 and 10
        {"edit -1,", "70,19,-1,1,1,5,0,0,\"T\",8,1\r\n", 70, {0, 1, 2}, 19, 5, 8},
        {"body polar 65535 leaves it", "70,19,,1,1,65535,0,0,\"T\",8,1\r\n", 70, {1, 2, 3}, 19, 9, 8},
        {"first match wins, kind 2", "0,70,1>5,1,1,4,0,0,\"T\",8,1\r\n70,19,1>6,1,1,4,0,0,\"T\",8,1\r\n", 70,
         {1, 2, 3}, 70, 9, 8},
        {"no match", kRow70, 71, {1, 2, 3}, 71, 9, 777},
        {"a type above 65535", kRow70, 70 + 65536, {1, 2, 3}, 70 + 65536, 9, 777},
    };
    for (const Case& c : cases) {
        CVaConvert table;
        ERROR_INFO st{};
        // The table must be accepted first, as a refused one would leave the shape unchanged and
        // look like a row without a match.
        ASSERT_EQ(table.ReadTable(Table(c.rows).c_str(), &st), 1) << c.what;
        Shape s(c.type, {1, 2, 3});
        EXPECT_EQ(table.Convert(s.b, static_cast<std::uint32_t>(c.type), &st), 1) << c.what;
        EXPECT_EQ(s.Patterns(), c.patterns) << c.what;
        EXPECT_EQ(s.b.GetVisionType(), c.newType) << c.what;
        EXPECT_EQ(s.b.GetBodyPolar(), c.bodyPolar) << c.what;
        EXPECT_EQ(s.b.GetShutterSpeed2(), c.shutter2) << c.what;
    }
    // Only the first comma of an edit is obeyed (a table field ends at its first comma, so such an
    // edit is one handed over whole).
    std::uint32_t patterns[3] = {1, 2, 3};
    // The edit works on any array, given the entry count and the size of one entry. Here 1 becomes
    // 2, and the 3 stays because its edit stands behind the first comma.
    CVaConvert::ApplyPatternEdit("1>2,3>4,", patterns, 3, sizeof patterns[0]);
    EXPECT_EQ(std::vector<std::uint32_t>(patterns, patterns + 3), (std::vector<std::uint32_t>{2, 2, 3}));
    // A table switched off changes nothing.
    CVaConvert off;
    Shape s(70, {1, 2, 3});
    EXPECT_EQ(off.Convert(s.b, 70, nullptr), 1);
    EXPECT_EQ(s.b.GetVisionType(), 70);
}

// The embedded tables of the older vision libraries have nine or eight columns: their rows are read
// by the heading's columns, one row a line, without a second shutter speed and lighting (the eight
// without the window mode, the row's type).
TEST(VisionConvert, TablesOfNineAndEightColumns) {
    // The fields must be found by the heading, since the eight columns lack the window mode and
    // the type name moves up one place. Read by fixed positions, the name would be taken for the
    // window mode.
    const std::string nine = "\"OldVT\",\"NewVT\",\"P_Pattern\",\"ShutterSpeed[us]\",\"Lighting\",\"BodyColor\","
                             "\"Height[um]\",\"WindowMode\",\"Type\"\r\n";
    const std::string eight = "\"OldVT\",\"NewVT\",\"P_Pattern\",\"ShutterSpeed[us]\",\"Lighting\",\"BodyColor\","
                              "\"Height[um]\",\"Type\"\r\n";
    struct Case {
        std::string table;
        std::uint16_t type70;
    };
    // Only the window mode differs in the result: 7 with nine columns and 0 with eight.
    const Case cases[] = {
        {nine + "10,60,,40000,15,1,0,1,\"Chip (square)\"\r\n70,19,1>23,5000,3,0,12,7,\"Type 70\"\r\n", 7},
        {eight + "10,60,,40000,15,1,0,\"Chip (square)\"\r\n70,19,1>23,5000,3,0,12,\"Type 70\"\r\n", 0},
    };
    for (const Case& c : cases) {
        CVaConvert table;
        ERROR_INFO st{};
        ASSERT_EQ(table.ReadTable(("\"WOX\",1\r\n\"LightingType\",0/FrontLight\r\n" + c.table).c_str(), &st), 1);
        // Two rows show that a row ends with its line here. Gathering eleven fields as in the full
        // table would run from the first row into the second.
        ASSERT_EQ(table.Rows().size(), 2u) << c.table;
        Shape s(70, {1, 2, 3});
        table.Convert(s.b, 70, &st);
        EXPECT_EQ(s.b.GetVisionType(), 19);
        EXPECT_EQ(s.Patterns(), (std::vector<std::uint32_t>{23, 2, 3}));
        EXPECT_EQ(s.b.GetShutterSpeed1(), 5000u);
        EXPECT_EQ(s.b.GetLighting1(), 3u);
        // The second shutter speed is set to 0 and does not stay at the 777 of the Shape, although
        // the table has no such column.
        EXPECT_EQ(s.b.GetShutterSpeed2(), 0u);
        EXPECT_EQ(s.b.GetLighting2(), 0u);
        EXPECT_EQ(table.GetConvertType(70), c.type70);
        // The first row is checked as well, so that its empty pattern field is known not to have
        // shifted the columns.
        EXPECT_EQ(table.Rows()[0].newType, 60);
    }
}

TEST(VisionConvert, WithoutTheLibraryTheLoadFails) {
    // No interface object with a loaded vision-data message library: no text.
    CVaConvert table;
    std::vector<char> text;
    ERROR_INFO st{};
    // This failure has a code of its own, so a caller can tell a text that could not be fetched
    // from one that ReadTable refuses with kVaConvertBadText.
    EXPECT_EQ(table.LoadIniText(text, &st), 0);
    EXPECT_EQ(st.ErrCode, kVaConvertNoText);
}

}  // namespace
