// The premounted parts' height against the head through a download, in both job-access modes:
// the builds for releases 0020 to 0052 hold them against their own table of head limits and
// names, the others against the newest release's.
#include "SeqUnitJob.h"
#include "TestRelease.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using seqjob::Mode;
using Found = std::pair<std::uint32_t, std::vector<std::string>>;

class PlacedHeightsOlder : public seqjob::Fixture {
protected:
    std::vector<Found> Of(std::uint32_t code) const {
        std::vector<Found> found;
        for (const auto& f : findings)
            if (f.code == code) found.emplace_back(f.code, f.texts);
        return found;
    }
};

TEST_P(PlacedHeightsOlder, TheTableOfTheBuild) {
    struct Case {
        const char* release;
        int head;
        const char* height;
        std::vector<std::string> texts;  // of 0x5443; none when empty
    };
    const Case cases[] = {
        {"0052", 9, "3.001", {"3.001", "ZIVX HEAD", "3.0"}},
        {"0540", 9, "3.001", {"3.001", "ZIVHS HEAD", "3.0"}},  // the newest name of head 9
        {"0020", 10, "6.600", {}},  // no row: 25.4 mm
        {"0020", 10, "25.401", {"25.401", "NO NZL HEAD", "25.4"}},
        {"0019", 10, "6.600", {"6.600", "ZUV HEAD", "6.5"}},
        {"0100", 10, "6.600", {"6.600", "ZUV HEAD", "6.5"}},
        {"0052", 8, "25.401", {"25.401", "ZOM HEAD", "25.4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.release) + " head " + std::to_string(c.head) + " " + c.height);
        wox::ReleaseId release;
        ASSERT_TRUE(wox::ParseRelease(c.release, release));
        woxtest::ScopedRelease scope(release);
        EXPECT_EQ(Run({.headType = c.head, .process = std::string("item \"PlacedPartsHeight\" \"") + c.height + "\"\n"}), 1);
        std::vector<Found> expected;
        if (!c.texts.empty()) expected.emplace_back(0x5443u, c.texts);
        EXPECT_EQ(Of(0x5443), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(BothModes, PlacedHeightsOlder, ::testing::Values(Mode::HostReader, Mode::JobImage),
                         seqjob::ModeName);

}  // namespace
