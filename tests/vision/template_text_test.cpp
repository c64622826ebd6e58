// Template texts: the line counts and the count getters, the header keywords of each reader
// family with their limits, and the column map of the table lines; one mark template through
// the reader in both job-access modes.
#include "Readers/CVaArchiveMarkInfo.h"
#include "Readers/VaTemplateText.h"

#include "MemoryAllocator/CVaDRamAlloc.h"
#include "TvrMarkJob.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A text with the two spare bytes the preparation needs.
struct Text {
    // The two zero bytes lie past what length() reports: "X\n" is stored in four bytes and has a
    // length of 2. The copy is writable because the template functions take a plain char pointer.
    explicit Text(const std::string& s) : bytes(s.begin(), s.end()) { bytes.resize(s.size() + 2, '\0'); }
    char* data() { return bytes.data(); }
    std::uint32_t length() const { return static_cast<std::uint32_t>(bytes.size() - 2); }
    std::vector<char> bytes;
};

// The text copy dies with this call, so only the three counts leave it. They still hold the column
// line of each table, which the Take getters remove later.
VaTemplateCounts Count(const std::string& s) {
    Text t(s);
    VaTemplateCounts c;
    VaCountTemplateLines(t.data(), t.length(), c);
    return c;
}

// The tests look at the table lines in these arrays. An entry past the count handed to the parser
// keeps its cleared state, and that is how a line written too far would show.
struct Parsed {
    VaModelRecord model;
    VaTemplateLine positions[4], checks[4];
};

// Parses with room for four lines of each table (or the counts given).
Parsed Parse(const std::string& s, VaTemplateFamily family, std::uint32_t header = 9, std::uint32_t positions = 4,
             std::uint32_t checks = 4) {
    // Everything is cleared before the parse, so a field that no line of the text names has a
    // known value. The line arrays must be hooked into the model before the parser runs, since it
    // stores the table lines through those two pointers. The default of nine header lines is more
    // than these texts hold, which suits a text of header lines alone; a text with tables after
    // the header needs the true count.
    Parsed p;
    p.model.Clear();
    for (auto& l : p.positions) l.Clear();
    for (auto& l : p.checks) l.Clear();
    p.model.alignmentLines = p.positions;
    p.model.inspectionLines = p.checks;
    Text t(s);
    // Working space for the column map of a table. Nothing is read back from it here.
    std::int16_t map[32];
    VaParseTemplate(t.data(), t.length(), family, map, p.model, header, positions, checks);
    return p;
}

// Marker lines are not counted, while the column line is. In the first case GAIN and FINDRATIO
// make 2, the column line with its two value lines makes 3, and the inspection column line with
// one value makes 2. A table without value lines gives 0, not 1. In the CR case a lone CR ends a
// line, empty lines are skipped and the last line counts without a line end: 1 header line, then X
// and 1. With two alignment parts the second column line is counted like any other line, so the
// sum is 4.
TEST(TemplateText, CountsEachPartAndATableOfItsColumnLineAloneHasNone) {
    const struct {
        const char* what;
        std::string text;
        std::uint32_t header, position, check;
    } cases[] = {
        {"all three parts", "ELEMENT,HEADER-\nGAIN,2\nFINDRATIO,1\nELEMENT,ALIGNMENT+\nX,Y\n1,2\n3,4\nINSPECT+\nX\n5\n",
         2, 3, 2},
        {"alignment of its column line alone", "ELEMENT,ALIGNMENT+\nLINETYPE,X,Y,ANGLE\n", 0, 0, 0},
        {"lines before the first marker", "X,Y\n1,2\nELEMENT,INSPECT+\nX\n1\n", 0, 0, 2},
        {"CR line ends, no final LF", "HEADER-\r\nGAIN,2\r\r\nALIGNMENT+\rX\r1", 1, 2, 0},
        {"two alignment parts are summed", "ALIGNMENT+\nX\n1\nALIGNMENT+\nX\n2\n", 0, 4, 0},
        {"an unknown marker keeps the part", "ALIGNMENT+\nX\n1\nELEMENT,OTHER\n2\n", 0, 3, 0},
    };
    for (const auto& c : cases) {
        const VaTemplateCounts n = Count(c.text);
        EXPECT_EQ(n.header, c.header) << c.what;
        EXPECT_EQ(n.position, c.position) << c.what;
        EXPECT_EQ(n.check, c.check) << c.what;
    }
    // Presets of 5 show that a null text of length 0 resets the counts instead of leaving them.
    VaTemplateCounts none{5, 5, 5};
    VaCountTemplateLines(nullptr, 0, none);
    EXPECT_EQ(none.position + none.check + none.header, 0u);
}

// The text counts four position lines including the column line. The first call lowers the stored
// count to 3 and the second to 2, so a caller must ask once for each table and keep the answer. A
// count of 0 stays 0 and does not wrap round, and a null target is answered with 0.
TEST(TemplateText, CountGettersTakeTheColumnLineOffOncePerCall) {
    VaTemplateCounts c = Count("ALIGNMENT+\nX\n1\n2\n3\n");
    std::uint32_t n = 0;
    EXPECT_EQ(c.TakePosition(&n), 1);
    EXPECT_EQ(n, 3u);
    EXPECT_EQ(c.TakePosition(&n), 1);
    EXPECT_EQ(n, 2u);
    EXPECT_EQ(c.TakeCheck(&n), 1);
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(c.TakeHeader(nullptr), 0);
}

// Limits work in two ways. Gain, brightness offset and find fail count fall back to a fixed value
// when out of range: a gain of 300 gives 1.0, not 255, and a fail count of 51 gives 0, not 50. The
// point count is pulled to the nearer bound instead, so 1 becomes 2 and 20 becomes 10. Integer
// fields follow the C prefixes, which makes 010 an 8. A keyword the family does not know leaves
// the field alone, as with the pass mode that stays 7 for TVR.
TEST(TemplateText, HeaderKeywordsByFamilyWithTheirLimits) {
    using F = VaTemplateFamily;
    const struct {
        const char* what;
        F family;
        std::string line;
        // Returning double lets integer and floating fields share one table. The expected values
        // are compared exactly, so a new case should use a number that converts to the same double
        // on both sides.
        std::function<double(const VaModelRecord&)> field;
        double expected;
    } cases[] = {
        {"gain above 255", F::Tvr, "GAIN,300", [](auto& m) { return m.gain; }, 1.0},
        {"gain not above 0", F::Mark, "GAIN,-2", [](auto& m) { return m.gain; }, 1.0},
        {"gain within", F::Mark, "GAIN,200", [](auto& m) { return m.gain; }, 200.0},
        {"part-shape gain is 1.0 whatever", F::Part, "GAIN,200", [](auto& m) { return m.gain; }, 1.0},
        {"brightness offset beyond 255", F::Tvr, "BRIGHTNESSOFS,256", [](auto& m) { return m.brightnessOffset; }, 0},
        {"brightness offset at -255", F::Tvr, "BRIGHTNESSOFS,-255", [](auto& m) { return m.brightnessOffset; }, -255},
        {"part shapes pass the brightness offset", F::Part, "BRIGHTNESSOFS,9",
         [](auto& m) { return m.brightnessOffset; }, 0},
        {"find fail count above 50", F::Mark, "FINDFAILCOUNT,51", [](auto& m) { return m.findFailCount; }, 0},
        {"find fail count at 50", F::Tvr, "FINDFAILCOUNT,50", [](auto& m) { return m.findFailCount; }, 50},
        {"contrast in base 16", F::Tvr, "CONTRAST,0x10", [](auto& m) { return m.contrast; }, 16},
        {"start angle in base 8", F::Mark, "STARTA,010", [](auto& m) { return m.startAngle; }, 8},
        {"find ratio", F::Tvr, "FINDRATIO,0.75", [](auto& m) { return m.findRatio; }, 0.75},
        {"point count below 2", F::Mark, "LUTPOINTNUM,1", [](auto& m) { return m.lookupPointCount; }, 2},
        {"point count above 10", F::Mark, "LUTPOINTNUM,20", [](auto& m) { return m.lookupPointCount; }, 10},
        {"TVR templates know no lookup table", F::Tvr, "LUTPOINTNUM,5", [](auto& m) { return m.lookupPointCount; }, 0},
        {"mark pass mode", F::Mark, "UNIVF,P", [](auto& m) { return m.univf; }, 4},
        {"TVR passes the pass mode over", F::Tvr, "UNIVF,P", [](auto& m) { return m.univf; }, 7},
        {"unknown keyword", F::Mark, "NOSUCH,3", [](auto& m) { return m.findRatio; }, 0},
    };
    for (const auto& c : cases) {
        // The text holds one header line and nothing else, so the field has either the value of
        // that line or the one it gets without it.
        const Parsed p = Parse("ELEMENT,HEADER-\n" + c.line + "\n", c.family);
        EXPECT_EQ(c.field(p.model), c.expected) << c.what;
    }
}

// The point count bounds how many values a lookup line may store, and it is 0 until LUTPOINTNUM
// has been read. A LUTINPUT line ahead of it therefore stores nothing, and the later count does
// not bring the values back.
TEST(TemplateText, LookupValuesNeedTheirPointCountFirst) {
    const Parsed before = Parse("HEADER-\nLUTINPUT,1,2\nLUTPOINTNUM,2\n", VaTemplateFamily::Mark);
    EXPECT_EQ(before.model.lookupInput[0], 0);
    EXPECT_EQ(before.model.lookupPointCount, 2);
    const Parsed after =
        Parse("HEADER-\nLUTPOINTNUM,3\nLUTINPUT,300,-5,7,9\nLUTOUTPUT,1\n", VaTemplateFamily::Mark);
    // Four entries are compared although the count is 3. The values are limited to 0 to 255, so
    // 300 becomes 255 and -5 becomes 0; the 7 is kept, and the 9 is a fourth value that must not
    // be stored.
    EXPECT_EQ(std::vector<std::int32_t>(after.model.lookupInput, after.model.lookupInput + 4),
              std::vector<std::int32_t>({255, 0, 7, 0}));
    EXPECT_EQ(after.model.lookupOutput[0], 1);
    EXPECT_EQ(after.model.lookupOutput[1], 0);  // a missing field reads as 0
}

// The counts 0, 2 and 1 are given without the column lines, in the form the Take getters answer.
// The unknown column FOO takes its 99 with it and does not shift the columns behind it, so x still
// reads 1.5.
TEST(TemplateText, ColumnsMapByNameWithoutRegardToCase) {
    const Parsed p = Parse(
        "ELEMENT,ALIGNMENT+\nlinetype,FOO,x,Vf\n2,99,1.5,PA\n3,99,2.5,NOT\nELEMENT,INSPECT+\nY,ANGLE\n0.5,90\n",
        VaTemplateFamily::Tvr, 0, 2, 1);
    EXPECT_EQ(p.positions[0].lineType, 2);
    EXPECT_EQ(p.positions[0].x, 1.5);
    EXPECT_EQ(p.positions[0].vf, 6u);
    EXPECT_EQ(p.positions[1].vf, 32u);
    EXPECT_EQ(p.positions[2].lineType, 0);  // beyond the count given
    // The inspection table has its own column line, so the map must be built anew for it. With the
    // alignment map the 0.5 would land in the line type instead of y.
    EXPECT_EQ(p.checks[0].y, 0.5);
    EXPECT_EQ(p.checks[0].angle, 90.0);
}

// The header part ends by its count and not at the next marker. With 9 header lines asked for, the
// parser runs on to the end of the text, still takes the gain, and stops there without an error.
TEST(TemplateText, CountsLargerThanTheTextReadOnlyTheLinesLeft) {
    const Parsed p = Parse("HEADER-\nGAIN,2\nALIGNMENT+\nX\n1\n", VaTemplateFamily::Mark, 9, 4, 4);
    // The header count swallows the alignment part; nothing is left for the table.
    EXPECT_EQ(p.model.gain, 2.0);
    EXPECT_EQ(p.positions[0].x, 0.0);
}

// The reader's long read: a text of 9 characters is no template.
class MarkTemplates : public ::testing::TestWithParam<int> {};

TEST_P(MarkTemplates, ShortTextsAreAbsentAndAOneLineTableCountsOne) {
    // "SHORT" is exactly 9 characters with its line feed. "ONE" has one header line and an
    // alignment table of a column line plus one value line, which the getters report as 1.
    const std::vector<tvrjob::Item> items = {
        {7, "SHORT", "MARK.GENERIC.PDW", "PartDataWizard", "HEADER-\nA"},
        {7, "ONE", "MARK.GENERIC.PDW", "PartDataWizard", "ELEMENT,HEADER-\nUNIVF,AS\nALIGNMENT+\nLINETYPE,X\n1,0.5\n"},
    };
    partinfo::JobAccess access(GetParam(), tvrjob::JobText(items));
    ERROR_INFO st{};
    // The pool is created before the first reader and deleted after the loop, when the reader of
    // each round is already gone.
    ASSERT_EQ(CVaDRamAlloc::GetInstance()->CreatePool(&st), 1);
    for (const char* mark : {"SHORT", "ONE"}) {
        std::int32_t ok = 0;
        CVaArchiveMarkInfo r(mark, access.Job(), &st, &ok);
        ASSERT_EQ(ok, 1);
        // The answer is 1 for the short text too: an absent template is no error, it only has no
        // lines. The presets of 9 below prove that each getter writes its 0. Each getter is called
        // once, as a second call would take off another line.
        EXPECT_EQ(r.GetTemplateLineNum(&st), 1);
        std::uint32_t header = 9, positions = 9, checks = 9;
        r.GetHeaderLineNum(&header, &st);
        r.GetPosLineNum(&positions, &st);
        r.GetChkLineNum(&checks, &st);
        const bool one = std::string(mark) == "ONE";
        EXPECT_EQ(header, one ? 1u : 0u) << mark;
        EXPECT_EQ(positions, one ? 1u : 0u) << mark;
        EXPECT_EQ(checks, 0u) << mark;
        VaTemplateLine line;
        line.Clear();
        VaModelRecord model;
        model.Clear();
        // Only the alignment lines need storage, since the check count handed over is 0.
        model.alignmentLines = &line;
        EXPECT_EQ(r.GetTemplateLine(&model, header, positions, checks, &st), 1);
        // "AS" gives 3. Without a template the pass mode is the default 7 and the table line stays
        // cleared.
        EXPECT_EQ(model.univf, one ? 3u : 7u) << mark;
        EXPECT_EQ(line.x, one ? 0.5 : 0.0) << mark;
    }
    CVaDRamAlloc::GetInstance()->DeletePool(&st);
}

// Each test runs once for each job-access mode and must give the same results in both.
INSTANTIATE_TEST_SUITE_P(BothModes, MarkTemplates, ::testing::Values(1, 2));

}  // namespace
