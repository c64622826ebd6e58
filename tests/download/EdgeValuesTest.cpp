// Item values at the edges of a double (beyond the 32-bit range, infinity, NaN, negative zero)
// in the download of the whole valid job, in both job-access modes: a value the item's range
// refuses is its range finding, any other converts clamped; none ends the download abnormally.
#include "DownloadFixture.h"
#include "RoadJobs.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

using jobtest::Mode;

class EdgeValues : public downloadtest::DownloadFixture {};

// An item of the whole valid job: the text that holds its value, split around the value, and the
// code of its range finding in this download (0: the download reads it without a range).
struct Place {
    const char* what;
    const char* before;
    const char* value;
    const char* after;
    std::uint32_t range;
};

const Place kPlaces[] = {
    {"board origin X", "cell \"1\"\ncell \"", "10.000", "\"\ncell \"10.000\"", 0},
    {"panel size X", "item \"GPBCOX\" \"", "250.000", "\"", 0x530E},
    {"tape depth", "item \"TapeGrooveDepth\" \"", "1.2", "\"", 0},
    {"shape size X", "item \"PTPSZBX\" \"", "1.6", "\"", 0},
    {"nozzle diameter", "cell \"NZL-1001\"\ncell \"", "0.7", "\"", 0x520F},
    {"pair stop offset", "item \"PanelStopPosOffsetForPair\" \"", "0.000", "\"", 0x541B},
};

const char* const kEdges[] = {"1e309", "-1e309", "2147483648", "inf", "nan", "-0"};


// Every edge value of every place downloads to its end; a range refuses the values beyond it and
// takes negative zero and NaN (which no comparison refuses), which convert clamped.
TEST_P(EdgeValues, EveryEdgeValueIsRefusedByItsRangeOrConvertsClamped) {
    const std::string job = roadjobs::Job({});
    for (const Place& p : kPlaces) {
        const std::string from = std::string(p.before) + p.value + p.after;
        const std::size_t at = job.find(from);
        ASSERT_NE(at, std::string::npos) << p.what;
        for (const char* edge : kEdges) {
            std::string edited = job;
            edited.replace(at, from.size(), std::string(p.before) + edge + p.after);
            EXPECT_EQ(RunText(edited), 1) << p.what << " = " << edge;
            const bool refused = p.range != 0 && std::string(edge) != "-0" && std::string(edge) != "nan";
            std::vector<std::uint32_t> expected;
            if (refused) expected.push_back(p.range);
            std::vector<std::uint32_t> codes;
            for (const auto& f : findings) codes.push_back(f.code);
            EXPECT_EQ(codes, expected) << p.what << " = " << edge;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothModes, EdgeValues, ::testing::Values(Mode::HostReader, Mode::JobImage), jobtest::ModeName);

}  // namespace
