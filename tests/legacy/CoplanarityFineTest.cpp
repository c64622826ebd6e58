// The 3D coplanarity fine flag of the part shapes, loaded in both job-access modes: the builds for
// releases 0350_US and 0360_US read "Coplanarity3DMesurementMode" as the inverse of measurement mode
// 1; the other builds do not read it.
#include "PartShapeJob.h"
#include "TestRelease.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace shapejob;

// A shape whose coplanarity section gives the measurement mode (none when null).
Shape Measured(const char* mode) {
    std::string copla = "BLOCK 3 \"COPLANARITY\" {\nitem \"PTPCOC\" \"0\"\n";
    if (mode != nullptr) copla += std::string("item \"Coplanarity3DMesurementMode\" \"") + mode + "\"\n";
    return {"S1", Generic("", "", copla + "}\n")};
}

class CoplanarityFine : public ::testing::TestWithParam<Mode> {};

TEST_P(CoplanarityFine, TheInverseOfMeasurementModeOneInItsBuilds) {
    struct Case {
        const char* release;
        const char* mode;
        std::int32_t flag;
    };
    const Case cases[] = {
        {"0360_US", "1", 0}, {"0360_US", "0", 1}, {"0360_US", "2", 1}, {"0350_US", "1", 0}, {"0350_US", "0", 1},
        {"0350", "0", 0},    {"0360", "0", 0},    {"0340_US", "0", 0}, {"0540", "0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.release << " mode " << c.mode);
        wox::ReleaseId release;
        ASSERT_TRUE(wox::ParseRelease(c.release, release));
        woxtest::ScopedRelease scope(release);
        const auto r = Load(GetParam(), {Measured(c.mode)});
        EXPECT_EQ(r.answer, 1);
        EXPECT_EQ(r.findings, std::vector<Finding>{});
        EXPECT_EQ(Record(0).Copla3DFine, c.flag);
    }
}

INSTANTIATE_TEST_SUITE_P(BothModes, CoplanarityFine, ::testing::Values(Mode::HostReader, Mode::JobImage));

}  // namespace
