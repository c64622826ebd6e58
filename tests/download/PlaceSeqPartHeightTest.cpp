// The part heights of the road job's three placements against its ZOM head (limit 25.4 mm, Z
// stroke -22 mm), in both job-access modes: the top of the part over the pallet, a nozzle that
// reaches it, and the place offset Z of its shape (whose nozzle N-1001 is 20.5 mm long, so that
// the Z stroke limit becomes -22 + 26 - 20.5 = -16.5 mm). Findings come in insert order R1, R3, R2.
#include "PlaceSeqJob.h"
#include "Trace/TraceLogger.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

using placejob::Module0;
using placejob::PlacementLines;
using placejob::Replace;
using placejob::Texts;
using roadjobs::JobParts;
using seqjob::Mode;

class PlaceSeqPartHeight : public placejob::Checks {
protected:
    // The road job with its shape's height, place offset Z and nozzle name, the pallet thickness
    // and R1's place Z.
    static JobParts Job(const std::string& height, const std::string& offsetZ = "0.00",
                        const std::string& pallet = "0.000", const std::string& placeZ = "",
                        const std::string& nozzle = "N-1001") {
        JobParts parts = Module0(PlacementLines({{{"GSQZ", placeZ}}}));
        parts.shapes = Replace(roadjobs::kPartShapes, {{"\"PTPMNH\" \"0.45\"", "\"PTPMNH\" \"" + height + "\""},
                                                       {"\"PENCRPLZ\" \"0.00\"", "\"PENCRPLZ\" \"" + offsetZ + "\""},
                                                       {"\"PENNZN\" \"N-1001\"", "\"PENNZN\" \"" + nozzle + "\""}});
        parts.palette = pallet;
        return parts;
    }
};

INSTANTIATE_TEST_SUITE_P(BothModes, PlaceSeqPartHeight, ::testing::Values(Mode::HostReader, Mode::JobImage),
                         seqjob::ModeName);

// The top of the part: the board over the pallet (both thicker than 0.0001 mm; the board is
// 1.6 mm) plus the part height, held against the limit to four digits.
TEST_P(PlaceSeqPartHeight, TopOfThePartWithinTheHeadsLimit) {
    struct Case {
        const char* name;
        const char* height;
        const char* pallet;
        bool tooTall;
    };
    const Case cases[] = {
        {"25.4 mm on no pallet", "25.40", "0.000", false},
        {"0.00004 mm above the limit is on it", "25.40", "1.59996", false},
        {"0.0002 mm above the limit", "25.40", "1.5998", true},
        {"a pallet of 0.0001 mm is no pallet", "24.00", "0.0001", false},
        {"a pallet of 0.0002 mm lifts the part by the board", "24.00", "0.0002", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(Job(c.height, "0.00", c.pallet)), 1);
        EXPECT_EQ(TextsOf(0x5CAD),
                  (c.tooTall ? Texts{{"1", "R1", "1", "ZOM"}, {"1", "R3", "3", "ZOM"}, {"1", "R2", "2", "ZOM"}}
                             : Texts{}));
        EXPECT_EQ(TextsOf(0x5CAE), Texts{});
        EXPECT_EQ(TextsOf(0x5CC7), Texts{});
    }
}

// A placement whose inputs are those of one of its feeder that passed silently is not checked
// again; one with another place Z is: a 24 mm part placed 2 mm up is too tall wherever it comes,
// before or after placements of the same feeder that pass, and each such placement is reported.
TEST_P(PlaceSeqPartHeight, PlaceZOfEachPlacementOfAFeeder) {
    struct Case {
        const char* z[3];  // R1, R2, R3
        Texts reported;
    };
    const Case cases[] = {
        {{"", "2.000", ""}, {{"1", "R2", "2", "ZOM"}}},
        {{"2.000", "2.000", ""}, {{"1", "R1", "1", "ZOM"}, {"1", "R2", "2", "ZOM"}}},
        {{"", "", "2.000"}, {{"1", "R3", "3", "ZOM"}}},
        {{"0.500", "0.500", "0.500"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.z[0]) + "/" + c.z[1] + "/" + c.z[2]);
        JobParts parts = Job("24.00");
        parts.coordinate = PlacementLines({{{"GSQZ", c.z[0]}}, {{"GSQZ", c.z[1]}}, {{"GSQZ", c.z[2]}}});
        EXPECT_EQ(Run(parts), 1);
        EXPECT_EQ(TextsOf(0x5CAD), c.reported);
    }
}

// A part of 17.2 mm needs the 26.0 mm nozzle, which reaches 17.4 mm: placed 0.5 mm higher (R1),
// the named nozzle does not reach it, and without a name the nests have no 18.0 mm nozzle of
// the shape's diameters unless N-1001 is that long.
TEST_P(PlaceSeqPartHeight, NozzleThatReachesTheTopOfThePart) {
    struct Case {
        const char* name;
        const char* placeZ;
        const char* nozzle;
        const char* length;  // of N-1001
        bool found;
    };
    const Case cases[] = {
        {"placed at Z 0.2: the 26.0 mm nozzle reaches it", "0.200", "N-1001", "20.5", true},
        {"placed at Z 0.5 with the named nozzle", "0.500", "N-1001", "20.5", false},
        {"placed at Z 0.5, no nozzle of 18.0 mm", "0.500", "", "20.5", false},
        {"placed at Z 0.5, N-1001 of 18.0 mm in the nest", "0.500", "", "18.0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JobParts parts = Job("17.20", "0.00", "0.000", c.placeZ, c.nozzle);
        parts.nozzleAvail = Replace(roadjobs::kNozzleAvail, {{"cell \"20.5\"", std::string("cell \"") + c.length + "\""}});
        EXPECT_EQ(Run(parts), 1);
        EXPECT_EQ(TextsOf(0x5CAE), (c.found ? Texts{} : Texts{{"1", "R1", "1"}}));
        EXPECT_EQ(TextsOf(0x5CAD), Texts{});
    }
}

// The place offset Z moves the nozzle: above the part's top against the height limit, below it
// against the Z stroke limit (both to four digits).
TEST_P(PlaceSeqPartHeight, PlaceOffsetZWithinTheStroke) {
    struct Case {
        const char* name;
        const char* height;
        const char* offsetZ;
        const char* g;  // offset Z + the top of the part, as reported
    };
    const Case cases[] = {
        {"up to the height limit", "20.00", "5.40", nullptr},
        {"above the height limit", "20.00", "5.50", "25.500"},
        {"down to the stroke limit", "0.45", "-16.95", nullptr},
        {"below the stroke limit", "0.45", "-16.96", "-16.510"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(Job(c.height, c.offsetZ)), 1);
        Texts expected;
        char offset[16];
        std::snprintf(offset, sizeof offset, "%6.3f", std::stod(c.offsetZ));
        if (c.g != nullptr)
            for (const char* ref : {"R1", "R3", "R2"})  // in insert order
                expected.push_back({"R0603", offset, "1", ref, " 0.000", c.g, "ZOM", "-16.50", "25.40"});
        EXPECT_EQ(TextsOf(0x5CC7), expected);
        EXPECT_EQ(TextsOf(0x5CAD), Texts{});
    }
}

// The heights (µm) that nozzles reach: by the needed length, else by the named nozzle (a
// standard socket: 43.4 mm less its length from 18.0 mm on); an empty name leaves the value.
TEST_P(PlaceSeqPartHeight, HeightsThatNozzlesReach) {
    ASSERT_EQ(Run(Job("0.45")), 1);
    struct Case {
        std::int32_t length;
        const char* nozzle;
        std::int32_t height;
    };
    const Case cases[] = {{8500, "", 13000},  {15500, "", 9500},        {18000, "", 25400}, {21500, "", 4000},
                          {26000, "", 17400}, {20500, "N-1001", 22900}, {1, "", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        std::int32_t height = -1;
        EXPECT_EQ(Places().GetMaxPartHeightOfNozzleLength(8, c.nozzle, c.length, &height, &st), 1);
        EXPECT_EQ(height, c.height);
    }
}

// A claw nozzle (socket type 3) adds 31 mm less its claw height to the Z stroke limit, and less
// the claw's length beyond the part (0.45 mm high) and 1 mm more; no length correction.
TEST_P(PlaceSeqPartHeight, ClawNozzleCorrection) {
    struct Case {
        const char* clawLength;
        double extra;
    };
    const Case cases[] = {{"5.0", 31 - (5.0 + 2.0 - 0.45 + 1)}, {"0.45", 31 - 2.0}, {"0.3", 31 - 2.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clawLength);
        JobParts parts = Job("0.45");
        parts.nozzleAvail = Replace(
            roadjobs::kNozzleAvail,
            {{"column \"NSPUNITID\"\n", "column \"NSPUNITID\"\ncolumn \"NSPCL1H\"\ncolumn \"NSPCL1L\"\n"},
             {"cell \"Standard\"\ncell \"\"\ncell \"NO\"\ncell \"FF00\"\ncell \"A01\"\n",
              std::string("cell \"Claw\"\ncell \"\"\ncell \"NO\"\ncell \"FF00\"\ncell \"A01\"\ncell \"2.0\"\ncell \"") +
                  c.clawLength + "\"\n"},
             {"cell \"00FF\"\ncell \"A02\"\n", "cell \"00FF\"\ncell \"A02\"\ncell \"0\"\ncell \"0\"\n"}});
        ASSERT_EQ(Run(parts), 1);
        double length = -1, extra = 0;
        EXPECT_EQ(Places().GetNozzleLengthCorrection(8, 0, "N-1001", &length, &extra, &st), 1);
        EXPECT_EQ(length, 0);
        EXPECT_DOUBLE_EQ(extra, c.extra);
    }
}

}  // namespace

// The placements of one feeder share what their part and shape give, but what traced as it was
// made is made again for each: a part of 26 mm on a 2.6 mm pallet (under the head's limit) needs
// a nozzle longer than any (traced), and the named nozzle does not reach it; each placement is
// reported, each after its own trace of the length.
TEST_P(PlaceSeqPartHeight, TracedStepsMadeForEachPlacement) {
    ASSERT_EQ(Run(Job("26.00", "0.00", "2.600")), 1);
    EXPECT_EQ(TextsOf(0x5CAE), (Texts{{"1", "R1", "1"}, {"1", "R3", "3"}, {"1", "R2", "2"}}));
    const auto tracedLengths = [] {
        int n = 0;
        for (const std::string& line : TraceLogger::process().memory_lines())
            n += line.find("ZOM:WrongPartsHeight") != std::string::npos ? 1 : 0;
        return n;
    };
    const int before = tracedLengths();
    ErrStatus status{0, 0};
    EXPECT_EQ(Places().CheckPartHeightPlaceable(&status), 1);
    EXPECT_EQ(tracedLengths() - before, 3);
}
