// The heads that may dip parts in flux and place stacked parts, through a download in both
// job-access modes: the module's dipping head (0x5439), stacking head (0x543A) and the dipping
// head beside the kind of its flux unit (0xAB43).
#include "PlaceSeqJob.h"

#include <string>
#include <vector>

namespace {

using placejob::Texts;
using roadjobs::JobParts;
using seqjob::Mode;

class DipStackHead : public placejob::Checks {};

INSTANTIATE_TEST_SUITE_P(BothModes, DipStackHead, ::testing::Values(Mode::HostReader, Mode::JobImage),
                         seqjob::ModeName);

// Module 0's job on the head type given: its parts dipped in flux from a unit of the recognition
// code given (none: no unit), or R3 stacked on R1.
JobParts HeadJob(int head, bool dips, bool stacks, const char* fluxCode = nullptr) {
    JobParts parts = stacks ? placejob::Module0(placejob::Coordinate(
                                  {{"column \"GSQCM\"\n", "column \"GSQCM\"\ncolumn \"StackTarget\"\n"},
                                   {"cell \"0\"\nendrow\ncell \"2\"", "cell \"0\"\ncell \"\"\nendrow\ncell \"2\""},
                                   {"cell \"0\"\nendrow\ncell \"3\"", "cell \"0\"\ncell \"\"\nendrow\ncell \"3\""},
                                   {"cell \"180.00\"\ncell \"1\"\nendrow\n", "cell \"180.00\"\ncell \"1\"\ncell \"R1\"\nendrow\n"}}))
                            : placejob::Module0();
    parts.headType = head;
    if (dips) parts.shapes = placejob::DippingShapes();
    if (fluxCode != nullptr) {
        const std::string end = "}\n";
        parts.feederSetup.insert(parts.feederSetup.size() - end.size(),
                                 "cell \"1\"\ncell \"1005\"\ncell \"0\"\ncell \"0\"\ncell \"\"\ncell \"\"\ncell \"0\"\n"
                                 "cell \"FLX\"\ncell \"\"\ncell \"\"\ncell \"\"\ncell \"0\"\nendrow\n");
        parts.feederAvail.insert(parts.feederAvail.size() - end.size(),
                                 std::string("cell \"FLX\"\ncell \"\"\ncell \"0\"\ncell \"0\"\ncell \"\"\ncell \"") +
                                     fluxCode + "\"\nendrow\n");
    }
    return parts;
}

TEST_P(DipStackHead, HeadsThatDipAndStack) {
    struct Case {
        const char* name;
        JobParts parts;
        Texts dip, stack, combination;  // the findings of 0x5439, 0x543A and 0xAB43
    };
    const Case cases[] = {
        {"ZOM dips", HeadJob(8, true, false, "FLUXUNIT_1"), {}, {}, {}},
        {"ZOM stacks", HeadJob(8, false, true), {}, {}, {}},
        {"ZOD dips", HeadJob(12, true, false, "FLUXUNIT_1"), {{"ZOD"}}, {}, {{"ZOD"}}},
        {"ZOD stacks", HeadJob(12, false, true), {}, {{"ZOD"}}, {}},
        {"ZOD neither dips nor stacks", HeadJob(12, false, false, "FLUXUNIT_1"), {}, {}, {}},
        {"ZOM dips from a unit of code 121", HeadJob(8, true, false, "FLUXUNIT_79"), {}, {}, {{"ZOM"}}},
        {"ZAN dips from a unit of code 121", HeadJob(15, true, false, "FLUXUNIT_79"), {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Run(c.parts);
        EXPECT_EQ(TextsOf(0x5439), c.dip);
        EXPECT_EQ(TextsOf(0x543A), c.stack);
        EXPECT_EQ(TextsOf(0xAB43), c.combination);
    }
}

}  // namespace
