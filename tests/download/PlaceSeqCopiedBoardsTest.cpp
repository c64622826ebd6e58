// Copied boards without coordinate data: the extreme placements of board 1 checked again at board
// 2, in both job-access modes. Board 1 passes every rule where it lies; the copy lies where one
// rule refuses it, and the finding of that rule names board 2 and its location.
#include "PlaceSeqJob.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

using roadjobs::JobParts;
using seqjob::Mode;

class PlaceSeqCopiedBoards : public placejob::Checks {};

INSTANTIATE_TEST_SUITE_P(BothModes, PlaceSeqCopiedBoards, ::testing::Values(Mode::HostReader, Mode::JobImage),
                         seqjob::ModeName);

std::string Board(const char* no, const std::string& x, const std::string& y) {
    return std::string("cell \"") + no + "\"\ncell \"" + x + "\"\ncell \"" + y + "\"\ncell \"0.00\"\ncell \"0\"\nendrow\n";
}

// R1 (20, 15), R2 (30, 15) and R3 (25, 40) on board 1, with the holders given; board 1 at (10, 10)
// but on the wide panel (at 100, 10). R2 is the sequence furthest in X, R3 the one furthest in Y.
TEST_P(PlaceSeqCopiedBoards, EachRuleAtTheCopy) {
    struct Case {
        const char* name;
        int headType;
        std::vector<std::string> holders;  // of R1, R2, R3
        std::string x, y;                  // board 2's location
        std::uint32_t code;                // 0: the copy passes
        std::string panelX = "250.000", panelY = "180.000";
        std::string shapeX = "1.6";  // the part's body size in X (mm)
    };
    const Case cases[] = {
        {"the copy within every rule", 8, {"101", "102", "101"}, "130.000", "10.000", 0},
        {"outside the stroke: a shift of 160 mm", 8, {"101", "102", "101"}, "330.000", "10.000", 0x531F, "400.000"},
        {"just within the stroke: a shift of 125 mm", 8, {"101", "102", "101"}, "295.000", "10.000", 0, "400.000"},
        {"ZEJ holder 2 in the high zone", 5, {"101", "102", "104"}, "210.000", "10.000", 0x5320},
        {"ZEJ holder 2 at the high zone's start", 5, {"101", "102", "104"}, "202.000", "10.000", 0},
        {"ZOM holder 2 at the far edge (173 mm)", 8, {"101", "101", "102"}, "10.000", "133.000", 0x5321},
        {"ZOM holder 2 before the far edge", 8, {"101", "101", "102"}, "10.000", "132.999", 0},
        {"ZOM holder 1 with a 120.001 mm part at the far edge", 8, {"101", "101", "101"}, "10.000", "133.000",
         0x5322, "250.000", "180.000", "120.001"},
        {"ZOM holder 1 with a 120 mm part at the far edge", 8, {"101", "101", "101"}, "10.000", "133.000", 0,
         "250.000", "180.000", "120.0"},
        {"ZOKM at 600 mm", 13, {"101", "102", "104"}, "10.000", "560.000", 0x5323, "250.000", "650.000"},
        {"ZOKM before 600 mm", 13, {"101", "102", "104"}, "10.000", "559.999", 0, "250.000", "650.000"},
    };
    const std::uint32_t codes[] = {0x531E, 0x531F, 0x5320, 0x5321, 0x5322, 0x5323};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JobParts parts = placejob::Module0(placejob::Ordered(c.holders));
        parts.headType = c.headType;
        parts.panelX = c.panelX;
        parts.panelY = c.panelY;
        parts.boards = Board("1", c.panelX == "250.000" ? "10.000" : "100.000", "10.000") + Board("2", c.x, c.y);
        if (c.shapeX != "1.6")
            parts.shapes = placejob::Replace(roadjobs::kPartShapes, {{"\"PTPSZBX\" \"1.6\"", "\"PTPSZBX\" \"" + c.shapeX + "\""}});
        EXPECT_EQ(Run(parts), 1);
        for (const std::uint32_t code : codes) {
            const placejob::Texts expected =
                code == c.code ? placejob::Texts{{"2", c.x, c.y}} : placejob::Texts{};
            EXPECT_EQ(TextsOf(code), expected) << std::hex << code;
        }
    }
}

}  // namespace
