// The two-lane comparison of the builds up to release 0026, through check runs of the engine in
// the builds' release profiles: lane 2's panel width, the panel sizes, the module values printed
// as numbers, a ZIVS head counted as ZIV from release 0016, and the feeders by slot number (from
// release 0019) and slot code with the AVL part numbers in any order; in both job-access modes.
#include "CrossCheckRun.h"
#include "TestRelease.h"

#include <string>
#include <vector>

namespace {

using namespace crosscheck;
using unittest::Finding;

// Compares two lanes' jobs under release ids up to 26 and checks which differences the engine
// reports. A test sets the release for a scope, hands RunTwo both job texts, then reads the
// findings or the message lines from the fixture. The jobs are mostly text edits of the whole
// valid job, so a finding traces back to the edited item. The release decides which comparisons
// take part, so it has to be set before the run.
constexpr wox::ReleaseId k0026{26, false};

// Edits the first match in a copy, so the caller's text stays as it was. The job must still be of
// stage type 1: without a match find gives npos, and replace throws std::out_of_range.
std::string Staged(std::string job, const char* stage) {
    const std::string from = "\"StageType1\" \"1\"";
    return job.replace(job.find(from), from.size(), std::string("\"StageType1\" \"") + stage + "\"");
}

// The job on a JEK module (module type 2).
std::string Jek(std::string job) {
    // Needs a job still of module type 1, for the same reason as in Staged. The two edit different
    // items, so they can be nested in either order.
    const std::string from = "\"ModuleType\" \"1\"";
    return job.replace(job.find(from), from.size(), "\"ModuleType\" \"2\"");
}

class OlderCrossCheck : public CrossCheck, public ::testing::WithParamInterface<jobtest::Mode> {
protected:
    void SetUp() override {
        CrossCheck::SetUp();
        units.mode = GetParam();
    }
};

INSTANTIATE_TEST_SUITE_P(BothModes, OlderCrossCheck,
                         ::testing::Values(jobtest::Mode::HostReader, jobtest::Mode::JobImage), jobtest::ModeName);

TEST_P(OlderCrossCheck, TheOlderComparisonOfTwoLanes) {
    // The two records change places and keep their leading 1 or 0. The \\x0A between them is four
    // characters of job text, not a line break, so the search has to spell it that way.
    const std::string avlReordered = Edited("1,\\\"R-10K-0603\\\"\\x0A0,,\\\"R-10K-0603-B\\\"",
                                            "0,,\\\"R-10K-0603-B\\\"\\x0A1,\\\"R-10K-0603\\\"");
    // One part in three feeders, at slots 1, 201 and 250. Renaming it changes all three, yet the
    // case expects a finding for 201 alone, since 1 and 250 lie outside the slot codes compared on
    // stage type 4.
    const std::string trays = Staged(Jek(WithFeeders({{"11001", "R-10K-0603", "1"}, {"11201", "R-10K-0603", "2"},
                                                      {"11250", "R-10K-0603", "3"}})),
                                     "4");
    struct Case {
        const char* name;
        wox::ReleaseId release;
        std::string lane1, lane2;
        std::vector<Finding> findings;
    };
    // Panel findings give lane 1's two sizes, then lane 2's. A difference of 0.01 mm is enough:
    // 250.00 against 250.01 is reported. At 281.00 the width gets a finding of its own besides the
    // difference, at 280.90 it does not.
    const Case cases[] = {
        {"the whole valid job", k0026, WholeJob(), WholeJob(), {}},
        {"module types 1 and 2", k0026, WholeJob(), Staged(Jek(WholeJob()), "5"),
         {{0x90140000u, 0, 2, {"1", "2"}}, {0x90170000u, 0, 2, {"1", "5"}}}},
        {"ZIVS and ZIV", k0026, WithItem("HeadType1", "7"), WithItem("HeadType1", "1"), {}},
        {"ZIVS and ZIV before release 0016", {10, false}, WithItem("HeadType1", "7"), WithItem("HeadType1", "1"),
         {{0x90160000u, 0, 2, {"7", "1"}}}},
        {"lane 2 281.00 mm wide", k0026, WholeJob(), WithItem("GPBCOY", "281.000"),
         {{0x901E530Fu, 0, 1, {" 281.00"}}, {0x90120000u, 0, 4, {" 250.00", " 180.00", " 250.00", " 281.00"}}}},
        {"lane 2 280.90 mm wide", k0026, WholeJob(), WithItem("GPBCOY", "280.900"),
         {{0x90120000u, 0, 4, {" 250.00", " 180.00", " 250.00", " 280.90"}}}},
        {"lane 2's panel longer", {1, false}, WholeJob(), WithItem("GPBCOX", "250.010"),
         {{0x90120000u, 0, 4, {" 250.00", " 180.00", " 250.01", " 180.00"}}}},
        {"another part at slot 1", k0026, WholeJob(), Renamed(WholeJob(), "R-10K-0603", "R-22K-0603"),
         {{0x901B0000u, 0, 4, {"    1", "R-10K-0603", "    1", "R-22K-0603"}},
          {0x93C30000u, 0, 2, {"AVL-R10K", "R-10K-0603"}}}},
        {"another part at slot 1 before release 0019", {16, false}, WholeJob(),
         Renamed(WholeJob(), "R-10K-0603", "R-22K-0603"), {}},
        {"the AVL's part numbers in another order", k0026, WholeJob(), avlReordered, {}},
        {"one part number more in lane 2's AVL", k0026, WholeJob(),
         Edited("0,,\\\"R-10K-0603-B\\\"\\x0A", "0,,\\\"R-10K-0603-B\\\"\\x0A0,,\\\"R-10K-0603-B\\\"\\x0A"),
         {{0x93C40000u, 0, 3, {"AVL-R10K", "    2", "    3"}}}},
        {"stage type 4: codes 201 to 210 and 301 to 310", k0026, trays, Renamed(trays, "R-10K-0603", "R-22K-0603"),
         {{0x901B0000u, 0, 4, {"  201", "R-10K-0603", "  201", "R-22K-0603"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The object needs its name: an unnamed temporary would end at the semicolon, before
        // RunTwo runs.
        woxtest::ScopedRelease release(c.release);
        RunTwo(c.lane1, c.lane2);
        // The comparison's findings (scenario codes); the tray case's lanes report their own set-up too.
        std::vector<Finding> compared;
        // 0x901E530F >> 16 is 0x901E and stays; a code below 0x10000 gives 0 and is left out.
        for (const Finding& f : findings)
            if ((f.code >> 16) != 0) compared.push_back(f);
        EXPECT_EQ(compared, c.findings);
    }
}

TEST_P(OlderCrossCheck, TheWholeValidJobOnTwoLanesOfTheOlderBuilds) {
    for (const wox::ReleaseId release : {wox::ReleaseId{1, false}, k0026}) {
        woxtest::ScopedRelease scope(release);
        EXPECT_EQ(RunTwo(WholeJob(), WholeJob()), 1);
        EXPECT_TRUE(findings.empty());
        EXPECT_EQ(CheckLines(), (std::vector<std::string>{"L Dual Production Check", "L OK"}));
    }
}

// The message lines of a difference: the module types as numbers.
TEST_P(OlderCrossCheck, TheOlderModuleTypeLines) {
    woxtest::ScopedRelease release(k0026);
    RunTwo(WholeJob(), Staged(Jek(WholeJob()), "5"));
    const std::vector<std::string> expected = {"L Dual Production Check",
                                               "L Dual production Machine Configuration check",
                                               "E     Module Type mismatch", "L         Lane 1 : 1",
                                               "L         Lane 2 : 2"};
    const std::vector<std::string> lines = CheckLines();
    // Stops the test when lines are missing, because the range built below would otherwise run
    // past the end of the vector.
    ASSERT_GE(lines.size(), expected.size());
    // Compares the first five lines alone: this pair of jobs also differs in stage type, and what
    // is printed for that comes later.
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(expected.size())), expected);
}

}  // namespace
