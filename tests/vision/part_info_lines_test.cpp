// The part-shape readers' text operations: line preparation and cutting, fields, column maps,
// Base64, the item table, the number conversions of the getters, and parsers on bad input.
#include "Readers/CVaArchivePartInfo.h"
#include "Readers/VaTextConvert.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using B = BVaArchivePartInfo;

// The lines of a text as the readers see them after preparing it.
std::vector<std::string> Lines(std::string text, std::uint32_t* count) {
    std::vector<char> buffer(text.begin(), text.end());
    buffer.resize(text.size() + 2, '\0');
    auto length = static_cast<std::uint32_t>(text.size());
    *count = 0;
    B::ProGetLineNumOfElementInfo_OddFormData(&length, buffer.data(), count);
    std::vector<std::string> lines;
    char line[B::kLineSize];
    std::uint32_t position = 0;
    while (B::ProCutOut1LineData(buffer.data(), line, sizeof line, length, &position) == 1) lines.emplace_back(line);
    return lines;
}

TEST(PartInfoLines, PrepareAndCutLines) {
    struct Case {
        const char* text;
        std::uint32_t count;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"a\r\nb\rc", 3, {"a", "b", "c"}},       // CR counts as LF; a run of them is one line end
        {"a\n\n\nb\n", 2, {"a", "b"}},           // empty lines are passed over
        {"\nab", 1, {"", "ab"}},                 // an LF at position 0 ends no line
        {"one", 1, {"one"}},                     // the missing final LF is supplied
        {"", 0, {}},
    };
    for (const Case& c : cases) {
        std::uint32_t count = 0;
        const auto lines = Lines(c.text, &count);
        EXPECT_EQ(count, c.count) << c.text;
        EXPECT_EQ(lines, c.lines) << c.text;
    }
    // A line longer than its buffer is cut; the next line starts where it should.
    const std::string longLine(1500, 'x');
    std::uint32_t count = 0;
    const auto lines = Lines(longLine + "\nnext\n", &count);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::string(B::kLineSize - 1, 'x'));
    EXPECT_EQ(lines[1], "next");
}

TEST(PartInfoLines, CutFields) {
    char field[B::kFieldSize];
    std::uint32_t position = 0;
    const char* line = "1,,3";
    std::vector<std::string> got;
    for (int i = 0; i < 3; ++i) {
        B::ProCutOutField(line, field, &position);
        got.emplace_back(field);
    }
    EXPECT_EQ(got, (std::vector<std::string>{"1", "", "3"}));
    EXPECT_EQ(position, 4u);  // on the terminator
    B::ProCutOutField(line, field, &position);
    EXPECT_STREQ(field, "");
    EXPECT_EQ(position, 4u);
    // Blanks, tabs and quotes are dropped; a field longer than 63 characters is cut.
    position = 0;
    B::ProCutOutField(" \"a b\"\t,x", field, &position);
    EXPECT_STREQ(field, "ab");
    EXPECT_EQ(position, 8u);
    const std::string longField = std::string(100, 'f') + ",g";
    position = 0;
    B::ProCutOutField(longField.c_str(), field, &position);
    EXPECT_EQ(std::string(field), std::string(63, 'f'));
    B::ProCutOutField(longField.c_str(), field, &position);
    EXPECT_STREQ(field, "g");
}

TEST(PartInfoLines, ColumnMapsIgnoreCaseAndBlanks) {
    B::ProMakeColumnMap(kVaColLModel, "polarity, identifer ,TOPX,nothing,CornerY");
    EXPECT_EQ(B::ProGetColumnCode(0), 0);
    EXPECT_EQ(B::ProGetColumnCode(1), 1);
    EXPECT_EQ(B::ProGetColumnCode(2), 2);
    EXPECT_EQ(B::ProGetColumnCode(3), -1);
    EXPECT_EQ(B::ProGetColumnCode(4), 5);
    EXPECT_EQ(B::ProGetColumnCode(5), -1);
    EXPECT_EQ(B::ProGetColumnCode(32), -1);
    // An empty field ends the map; the alignment and inspection lists are the same.
    B::ProMakeColumnMap(kVaColInspection, "LINETYPE,,X");
    EXPECT_EQ(B::ProGetColumnCode(0), 0);
    EXPECT_EQ(B::ProGetColumnCode(2), -1);
    EXPECT_EQ(ColumnKeywordTable[kVaColAlignment].keywords, ColumnKeywordTable[kVaColInspection].keywords);
    EXPECT_STREQ(ColumnKeywordTable[kVaColBumpModel].keywords[17], "CENTERTOLERANCEY");
    EXPECT_EQ(ColumnKeywordTable[kVaColSolderBump].count, 9u);
}

TEST(PartInfoLines, Base64IsCheckedBeforeDecoding) {
    struct Case {
        const char* text;
        std::int32_t answer;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"QQ==", 1, {65}},       {"QUI=", 1, {65, 66}}, {"QUJD", 1, {65, 66, 67}}, {"", 1, {}},
        {"QUJDR", 0, {}},        // 5 characters
        {"=QQQ", 0, {}},         {"Q=QQ", 0, {}},       {"QQ=A", 0, {}},          // padding in the wrong place
        {"QQ==QUJD", 0, {}},     // padding before the last group
        {"QU!D", 0, {}},         // outside the alphabet
    };
    for (const Case& c : cases) {
        std::uint8_t bytes[16] = {};
        std::uint32_t count = 77;
        EXPECT_EQ(VaBase64Decode(c.text, bytes, &count), c.answer) << c.text;
        if (c.answer == 1) {
            EXPECT_EQ(std::vector<std::uint8_t>(bytes, bytes + count), c.bytes) << c.text;
        } else {
            EXPECT_EQ(count, 77u) << c.text;
            EXPECT_EQ(bytes[0], 0) << c.text;  // nothing decoded
        }
    }
}

TEST(PartInfoLines, ItemTableAndSections) {
    std::int32_t section = -1;
    EXPECT_EQ(B::ProGetSectionOfItem(60, &section), 1);
    EXPECT_EQ(section, 9);
    EXPECT_EQ(B::ProGetSectionOfItem(81, &section), 0);
    EXPECT_EQ(B::ProGetSectionOfItem(-1, &section), 0);
    struct Row {
        std::int16_t item, section;
        const char* name;
    };
    for (const Row& r : {Row{0, 0, "PTPFPBC"}, Row{5, 0, ""}, Row{6, 1, "ElementInfo"}, Row{12, 2, ""},
                         Row{16, 3, "LeadBrightnessVariance"}, Row{22, 5, "PTPVICVT"}, Row{34, 5, ""},
                         Row{41, 6, "Coplanarity3DTiltTolerance"}, Row{57, 7, ""}, Row{58, 8, "OddFormData"},
                         Row{69, 10, "CheckInfo"}, Row{71, 11, "2DDoCheck"}, Row{79, 11, "CellSize"},
                         Row{80, 11, ""}}) {
        EXPECT_EQ(B::ProGetSectionOfItem(r.item, &section), 1);
        EXPECT_EQ(section, r.section) << r.item;
        EXPECT_STREQ(PartItemNameTable[r.item].name, r.name) << r.item;
    }
    EXPECT_STREQ(kVaPartSectionSuffix[11], ".PROCESS.2DCODECHK");
}

TEST(PartInfoLines, GetterConversions) {
    EXPECT_EQ(B::ProTextToMicron10("-1.234"), -1230);
    EXPECT_EQ(B::ProTextToMicron10("1.234"), 1230);
    EXPECT_EQ(B::ProTextToMicron10(nullptr), 0);
    EXPECT_EQ(B::ProTextToMicron("-2.5"), -2500);
    EXPECT_EQ(VaTextToMicron10Plus("-1.234"), -1220);
    EXPECT_EQ(VaTextToRounded1000("0.05"), 50);
    EXPECT_EQ(VaTextToRounded100("0.25"), 25);
    EXPECT_EQ(VaTextToTruncated("15.9"), 15);
    EXPECT_EQ(VaTextToTruncated("-15.9"), -15);
    EXPECT_EQ(VaTextToMicron10("1e12"), 2147483647);  // held to the 32-bit range
}

// A reader without data, for the parsers.
class Parsers : public ::testing::Test {
protected:
    std::int32_t result = 0;
    ERROR_INFO st{};
    CVaArchivePartInfo reader{"P", 0, &st, &result};
};

TEST(PartInfoReaderName, ALongShapeNameIsCut) {
    const std::string name(70, 'N');
    std::int32_t result = 0;
    ERROR_INFO st{};
    CVaArchivePartInfo reader(name.c_str(), 0, &st, &result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(std::string(reader.ShapeName()), std::string(64, 'N'));
    EXPECT_STREQ(reader.SectionName(7), "GENERIC.PROCESS.PINCHECK");
}

TEST_F(Parsers, PolygonPointsOutsideThePolygonsAreDropped) {
    VaShapeRecordB polygons[2];
    for (auto& p : polygons) p.Init();
    B::ProMakeColumnMap(kVaColPolyPoint, "POLYKEY,X,Y");
    VaShapeRecordC point;
    for (const char* line : {"2,1,1", "1,0.5,0.5", "2,3,3"}) {
        point.Init();
        EXPECT_EQ(reader.ProSetPolyPointLine(line, polygons, 2, point), 1) << line;
    }
    EXPECT_EQ(point.x, 3000);
    EXPECT_EQ(polygons[0].pointCount, 1u);
    EXPECT_EQ(polygons[1].pointCount, 2u);
    EXPECT_EQ(polygons[1].pointsFlag, 0);
    for (const char* line : {"0,1,1", "3,1,1", "99999999999,1,1", "-1,1,1", ",1,1"}) {
        point.Init();
        EXPECT_EQ(reader.ProSetPolyPointLine(line, polygons, 2, point), 0) << line;
        EXPECT_EQ(point.x, 0) << line;
    }
    EXPECT_EQ(polygons[0].pointCount + polygons[1].pointCount, 3u);
}

TEST_F(Parsers, ImageLinesWithoutTheirDataOrQuotes) {
    VaBodyImageRecord image;
    ASSERT_EQ(image.Init(), 1);
    B::ProMakeColumnMap(kVaColBodyImage, "CAMERATYPE,BODYIMAGESIZEX,BODYIMAGESIZEY,BODYIMAGEDATA");
    // The size field is the line's last: no data, an empty image.
    char noData[] = "9,1,1";
    EXPECT_EQ(reader.ProSetBodyImageLine(noData, 9, image), 1);
    EXPECT_EQ(image.imageByteCount, 0u);
    // No closing quote: the data runs to the line's end.
    char open[] = "9,1,1,\"QUJD";
    EXPECT_EQ(reader.ProSetBodyImageLine(open, 9, image), 1);
    EXPECT_EQ(image.imageByteCount, 3u);
    // Data that does not decode leaves no image.
    char bad[] = "0,1,1,\"Q\"";
    EXPECT_EQ(reader.ProSetBodyImageLine(bad, 0, image), 0);
    EXPECT_EQ(image.imageBytes, nullptr);
    // The data column before the sizes has no data start (and the camera type field is "0").
    B::ProMakeColumnMap(kVaColBodyImage, "BODYIMAGEDATA,CAMERATYPE");
    char early[] = "\"QQ==\",0";
    EXPECT_EQ(reader.ProSetBodyImageLine(early, 0, image), 1);
    EXPECT_EQ(image.imageByteCount, 0u);
    image.Release();
}

}  // namespace
