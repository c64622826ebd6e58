// The count of a lane's placements that are not skipped, through the host's job reader and
// through the job image of a fake base.
#include "BothModes.h"
#include "FakeBase.h"
#include "FakeUnits.h"
#include "JobReader.h"
#include "TextJob.h"

#include "Engine/PlaceSeqCount.h"
#include "JobAccess/JobAccessContext.h"
#include "JobAccess/JobCache.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Collects what the counter reports so that a test can compare it afterwards: the finding codes in
// the order they came, and the name of each job-access call that failed, without its ERROR_INFO.
class Recorder : public PlaceSeqCountReport {
public:
    std::vector<std::uint32_t> findings;
    std::vector<std::string> failures;
    void Finding(std::uint32_t code) override { findings.push_back(code); }
    void JobAccessFailure(const char* call, const ERROR_INFO&) override { failures.emplace_back(call); }
};

// Builds table text, one cell line per value and endrow after each row. Nothing is escaped, so a
// value must not contain a quote. An empty list gives an empty string, and a row may have fewer
// cells than the table has columns.
std::string Rows(const std::vector<std::vector<std::string>>& rows) {
    std::string t;
    for (const auto& row : rows) {
        for (const std::string& cell : row) t += "cell \"" + cell + "\"\n";
        t += "endrow\n";
    }
    return t;
}

// A job of boards, feeders and placements: the model's order names ids 1 to 5.
struct CountJob {
    // Each row is a board number and its skip flag.
    std::string boards = Rows({{"1", "0"}, {"2", "0"}});
    // Each row is a part number and its skip flag.
    std::string feeders = Rows({{"R-1", "0"}, {"R-2", "0"}});
    std::string order = Rows({{"1"}, {"2"}, {"3"}, {"4"}, {"5"}});
    bool placementSection = true;
    // The cells are id, board, part number and the record's own skip flag. Id 6 is flagged but not
    // in the order, so the default job counts 5, not 4.
    std::string placements = Rows({{"1", "1", "R-1", "0"}, {"2", "1", "R-1", "0"}, {"3", "1", "R-1", "0"},
                                   {"4", "1", "R-1", "0"}, {"5", "1", "R-1", "0"}, {"6", "1", "R-1", "1"}});

    // Puts the tables into a complete job text. The order goes under WOX-M1, the name that Count()
    // also writes into the lane entry, so the two must change together.
    std::string Text() const {
        std::string t = "NC\ngroup 8 {\nfile 8 \"BoardLocation\" {\nBLOCK 0 \"BOARD\" {\n"
                        "LEVEL1 1 \"PANEL\" {\nitem \"GPBCOX\" \"250.000\"\n}\n"
                        "LEVEL1 2 \"BOARD\" {\ncolumn \"NO\"\ncolumn \"BoardSkip\"\n" + boards + "}\n}\n}\n}\n";
        t += "group 17 {\nfile 17 \"WOX-M1\" {\nBLOCK 0 \"MACHINECONFIG\" {\nLEVEL1 1 \"GENERAL\" {\n"
             "item \"ModuleCount\" \"1\"\n}\nLEVEL1 2 \"FEEDERSETUP\" {\ncolumn \"PartNumber\"\ncolumn \"Skip\"\n" +
             feeders + "}\n}\n}\n}\n";
        t += "group 9 {\nfile 9 \"Coordinate\" {\nBLOCK 0 \"COORDINATE\" {\nLEVEL1 0 \"TOP\" {\n";
        // Without the placement section a GLUE section takes its place, so the text keeps its
        // structure and only the placements are absent.
        if (placementSection)
            t += "LEVEL2 2 \"PLACEMENT\" {\ncolumn \"Id\"\ncolumn \"GSQBN\"\ncolumn \"PartNumber\"\ncolumn \"GSQSS\"\n" +
                 placements + "}\n";
        else
            t += "LEVEL2 2 \"GLUE\" {\ncolumn \"Id\"\n}\n";
        t += "LEVEL2 0 \"WOX-M1\" {\nLEVEL3 2 \"PLACEMENT\" {\ncolumn \"Id\"\n" + order + "}\n"
             "LEVEL3 2 \"MARK\" {\ncolumn \"Id\"\n}\n}\n}\n}\n}\n}\n";
        return t;
    }
};

using jobtest::Mode;

class PlaceSeqCount : public ::testing::TestWithParam<Mode> {
protected:
    // The context holds pointers to the fixture's reader and units, so it is cleared here, before
    // those members are destroyed.
    void TearDown() override {
        jobreader::Unload();
        jobaccess::SetContext(0, 0, nullptr, nullptr);
        DropJobCache();
    }
    // Runs one count of the job in the mode of the test parameter. Each call sets up its own job
    // and context, so a test may call it repeatedly.
    std::uint32_t Count(const CountJob& job) {
        const std::vector<std::uint8_t> image = jobtest::Image(job.Text());
        DtchkLaneEntry entry = {};
        std::snprintf(entry.jobName, sizeof entry.jobName, "JOB");
        std::snprintf(entry.revision, sizeof entry.revision, "1");
        std::snprintf(entry.name4, sizeof entry.name4, "WOX-M1");
        // Every case uses job JOB with revision 1, so an image cached for the case before could
        // not be told apart by name.
        DropJobCache();
        // The image mode gets its job from the fake base under the entry's job name and has no
        // host reader. The other mode loads the same bytes into the job reader and passes the
        // reader to the context. The lane kind differs to match.
        if (GetParam() == Mode::JobImage) {
            base.jobs["JOB"] = image;
            entry.laneKind = 2;
            jobaccess::SetContext(0, jobaccess::kImageMode, nullptr, &units);
        } else {
            EXPECT_TRUE(jobreader::Load(image.data(), image.size()));
            entry.laneKind = 1;
            jobaccess::SetContext(0, 1, &reader, &units);
        }
        // A fresh report for each count: the findings a test sees belong to its latest Count()
        // call only.
        report = Recorder{};
        return CountNotSkippedPlaceSeq(entry, 0, report);
    }

    jobtest::FakeBase base;
    jobtest::FakeUnits units;
    jobtest::LibraryHostReader reader;
    Recorder report;
};

INSTANTIATE_TEST_SUITE_P(BothModes, PlaceSeqCount, ::testing::Values(Mode::HostReader, Mode::JobImage),
                         jobtest::ModeName);

TEST_P(PlaceSeqCount, SkippedBoardsPartsAndPlacementsAreNotCounted) {
    struct Case {
        const char* name;
        CountJob job;
        std::uint32_t count;
    };
    CountJob board, part, own, all;
    // Record 3 is both on the skipped board and flagged itself, yet is taken off once: 5 - 2 = 3.
    board.boards = Rows({{"1", "0"}, {"2", "1"}});
    board.placements = Rows({{"1", "1", "R-1", "0"}, {"2", "2", "R-1", "0"}, {"3", "2", "R-1", "1"}});
    part.feeders = Rows({{"R-1", "0"}, {"r-2", "1"}});
    part.placements = Rows({{"1", "1", "R-1", "0"}, {"2", "1", "R-2", "0"}});
    // Only id 1 is in the order, so flagged id 7 takes nothing off: 5 - 1 = 4.
    own.placements = Rows({{"1", "1", "R-1", "1"}, {"7", "1", "R-1", "1"}});
    all.order = Rows({{"3"}, {"1"}, {"2"}});
    CountJob repeated;
    // Four entries less the two flagged records, 1 and 3, give 2: the second listing of id 1 is
    // still counted.
    repeated.order = Rows({{"3"}, {"1"}, {"1"}, {"2"}});
    repeated.placements = Rows({{"1", "1", "R-1", "1"}, {"2", "1", "R-1", "0"}, {"3", "1", "R-1", "1"}});
    CountJob shortRow;
    // Record 2 ends before its skip flag and counts as not skipped. Ids 4 and 5 have no record and
    // count too, so 5 - 2 = 3.
    shortRow.placements = Rows({{"1", "1", "R-1", "1"}, {"2", "1", "R-1"}, {"3", "1", "R-1", "1"}});
    const Case cases[] = {
        {"nothing skipped (a skipped record outside the order)", CountJob{}, 5},
        {"a short row, without its skip flag", shortRow, 3},
        {"two records on a skipped board", board, 3},
        {"a skipped part number, its case ignored", part, 4},
        {"a record's own skip flag", own, 4},
        {"an order out of id order", all, 3},
        {"flagged placements of an order out of id order, one id listed twice", repeated, 2},
    };
    // The host's reader read as columns of many records, by column through its move entries, and
    // by name through its calls.
    for (const int read : {2, 1, 0}) {
        // The three flags go from 2 (all on) through 1 (no columns of many records) to 0 (all
        // off). They matter only in the host-reader mode, as the image mode's context has no
        // reader.
        reader.columns = read >= 1;
        reader.columnRecords = read == 2;
        reader.moveEntry = read >= 1;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (read == 2 ? " by columns" : read == 1 ? " by column" : " by name"));
            EXPECT_EQ(Count(c.job), c.count);
            EXPECT_TRUE(report.findings.empty());
            EXPECT_TRUE(report.failures.empty());
        }
    }
}

// An absent section gives 0x5C06 and a section without rows 0x5C07, one finding each. The count is
// then the full length of the order, 5, rather than 0.
TEST_P(PlaceSeqCount, MissingPlacementsAreReportedAndNothingCountsAsSkipped) {
    CountJob noSection, noRecords, noOrder;
    noSection.placementSection = false;
    noRecords.placements = "";
    // The default placements stay, flagged id 6 among them, so this also shows that a skipped
    // record cannot pull the unsigned count below 0.
    noOrder.order = "";
    EXPECT_EQ(Count(noSection), 5u);
    EXPECT_EQ(report.findings, std::vector<std::uint32_t>{0x5C06});
    EXPECT_EQ(Count(noRecords), 5u);
    EXPECT_EQ(report.findings, std::vector<std::uint32_t>{0x5C07});
    // Without an order there is nothing to count and nothing else is read.
    EXPECT_EQ(Count(noOrder), 0u);
    EXPECT_TRUE(report.findings.empty());
}

}  // namespace
