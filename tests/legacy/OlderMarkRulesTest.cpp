// The mark rules of the older builds through a lane's download in both job-access modes: the
// used-mark count limit of releases 0028 to 0150, in the temporary-mark unit up to release 0121
// and in the mark sequence's own step after it; the local-mark count of an area without
// sequences.
#include "OlderMarkJob.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using oldmarks::Coordinate;
using oldmarks::Found;
using oldmarks::MarkLine;
using seqjob::Mode;

using OlderMarkRules = oldmarks::OlderMarks;

// `count` board-level BS marks of the panel, each with an insert order (used), and a panel
// fiducial that no one names (not used).
std::string UsedMarks(int count) {
    std::vector<std::string> ids;
    for (int i = 0; i <= count; ++i) ids.push_back(std::to_string(i + 1));
    std::vector<MarkLine> marks;
    std::vector<std::vector<std::string>> order;
    for (int i = 0; i < count; ++i) {
        marks.push_back({ids[i].c_str(), "0", "BS", "B", "GFM", "3", "", ""});
        order.push_back({ids[i], "1"});
    }
    marks.push_back({ids[count].c_str(), "0", "UNUSED", "F", "GFM", "3", "", ""});
    order.push_back({ids[count], "1"});
    return Coordinate(marks, order);
}

// At most 3505 marks in use from release 0028 on; the unused fiducial is not counted, and the
// load goes on after the finding. Release 0026 has no limit.
TEST_P(OlderMarkRules, UsedMarkCountLimit) {
    struct Case {
        wox::ReleaseId release;
        int used;
        std::vector<Found> found;
    };
    const std::vector<Found> none, over = {{0x5D1E, {}}};
    const Case cases[] = {
        {{26, false}, 3506, none}, {{121, false}, 3505, none}, {{121, false}, 3506, over},
        {{136, false}, 3505, none}, {{136, false}, 3506, over}, {{150, false}, 3506, over},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.release.number) + " with " + std::to_string(c.used));
        EXPECT_EQ(Download(c.release, UsedMarks(c.used)), 1);
        EXPECT_EQ(MarkFindings(), c.found);
        CUnitCoreMarkSeq* marks = CUnitCoreMarkSeq::GetInstance(0);
        std::uint16_t inUse = 0;
        ErrStatus own{0, 0};
        ASSERT_EQ(marks->GetProgTotalMarkSeq(&inUse, &own), 1);
        EXPECT_EQ(inUse, c.used);
        if (c.release.number >= 130) {
            EXPECT_EQ(marks->UsedMarkCount(), c.used);
        }
    }
}

// Local marks of the panel, of board 1 and a label of board 1, with a panel fiducial.
const std::vector<MarkLine> kLocalMarks = {
    {"1", "0", "PL1", "L", "LM1", "2", "", ""},
    {"2", "1", "BL1", "L", "LM2", "2", "", ""},
    {"3", "1", "LB1", "L", "LM2", "5", "", ""},
    {"4", "0", "GF1", "F", "GFM", "3", "", ""},
};
const std::vector<std::vector<std::string>> kLocalOrder = {{"1", "1"}, {"2", "2"}, {"3", "3"}, {"4", "1"}};

// One glue or solder-inspection line of the module being checked in the coordinate.
std::string WithSequence(const std::string& name, const std::string& coordinate) {
    const seqjob::Line line = {{"Id", "1"}, {"GSQBN", "0"}, {"GSQSC", "S1"}, {"GSQSS", "0"}, {"Type", "D"},
                               {"GSQX", "10.000"}, {"GSQY", "20.000"}};
    return seqjob::Coordinate(name, {{"1", "1", "0"}}, {"Id", "GSQBN", "GSQSC", "GSQSS", "Type", "GSQX", "GSQY"},
                              {line}, coordinate);
}

// An area without placements of its own: the builds up to 0200 read no marks, those of 0230_US
// to 0440 (from the sequence build) and 0470 to 0510 (from the mark step) count its local marks
// and empty the mark sequence; a glue sequence, and from 0340_US on a solder-inspection
// sequence, is a sequence of the area. The other builds run the full mark step.
TEST_P(OlderMarkRules, LocalMarksOfAnAreaWithoutSequences) {
    using Counts = CUnitCoreMarkSeq::LMarkCounts;
    struct Case {
        const char* what;
        wox::ReleaseId release;
        const char* sequence;  // null: none; a glue sequence on a dispensing head, solder inspection
                               // on a solder-inspection head of a module of type 2
        bool fullStep;
        Counts counts;
    };
    const Counts counted = {0, 0, 1, 1, 1}, none = {0, 0, 0, 0, 0}, full = {1, 1, 1, 1, 1};
    const Case cases[] = {
        {"0200 reads no marks", {200, false}, nullptr, false, none},
        {"0230 runs the full step", {230, false}, nullptr, true, full},
        {"0300_US counts", {300, true}, nullptr, false, counted},
        {"0300_US with a glue sequence", {300, true}, "GLUE", true, full},
        {"0300_US with solder inspection counts", {300, true}, "SolderInspection", false, counted},
        {"0360_US with solder inspection", {360, true}, "SolderInspection", true, full},
        {"0450 runs the full step", {450, false}, nullptr, true, full},
        {"0480 counts in the mark step", {480, false}, nullptr, false, counted},
        {"0540 runs the full step", {540, false}, nullptr, true, full},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string coordinate = Coordinate(kLocalMarks, kLocalOrder);
        headType = 0;
        if (c.sequence != nullptr) {
            coordinate = WithSequence(c.sequence, coordinate);
            const bool glue = std::strcmp(c.sequence, "GLUE") == 0;
            headType = glue ? 101 : 303;
            moduleType = glue ? 1 : 2;
        }
        EXPECT_EQ(Download(c.release, coordinate, true), 1);
        CUnitCoreMarkSeq* marks = CUnitCoreMarkSeq::GetInstance(0);
        std::uint16_t inUse = 0;
        ErrStatus own{0, 0};
        marks->GetProgTotalMarkSeq(&inUse, &own);
        EXPECT_EQ(inUse != 0, c.fullStep);
        EXPECT_EQ(marks->LNameCount() != 0, c.fullStep);
        EXPECT_EQ(marks->GetLMarkCounts(), c.counts);
    }
}

// A job without mark sections: the short road reads nothing and answers 1.
TEST_P(OlderMarkRules, AnAreaWithoutMarkSections) {
    std::string coordinate = Coordinate({}, {});
    for (const char* section : {"LEVEL2 2 \"MARK\" {", "LEVEL3 2 \"MARK\" {"}) {
        const std::size_t at = coordinate.find(section);
        ASSERT_NE(at, std::string::npos);
        coordinate.replace(at, std::strlen(section), "LEVEL2 2 \"NOTMARK\" {");
    }
    for (const wox::ReleaseId release : {wox::ReleaseId{300, true}, wox::ReleaseId{480, false}}) {
        SCOPED_TRACE(release.number);
        EXPECT_EQ(Download(release, coordinate, true), 1);
        EXPECT_EQ(MarkFindings(), std::vector<Found>{});
    }
}

INSTANTIATE_TEST_SUITE_P(BothModes, OlderMarkRules, ::testing::Values(Mode::HostReader, Mode::JobImage),
                         seqjob::ModeName);

}  // namespace
