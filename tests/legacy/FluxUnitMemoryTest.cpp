// The flux units that the builds for releases 0019 to 0026 remember from the feeder set-up, in
// both job-access modes: one entry per slot code on slots 1 to 45, named "FluxUnit..." in any
// case, and a count that goes on beyond the fifteen entries the table keeps.
#include "FeederJob.h"
#include "TestRelease.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace feederjob;
using moduledata::Finding;

Row Flux(const std::string& id, const std::string& name) {
    return Feeder(id, {{"PartNumber", ""}, {"FeederName", name}});
}

class FluxUnitMemory : public ::testing::TestWithParam<Mode> {
protected:
    FluxUnitTable Table() {
        FluxUnitTable flux{};
        ERROR_INFO st{0, 0};
        EXPECT_EQ(Feeders().GetProgFluxUnitInfo(&flux, &st), 1);
        return flux;
    }
};

TEST_P(FluxUnitMemory, OneEntryPerSlotCodeOnTheSlotsUpTo45) {
    const std::vector<Row> setup = {Flux("11012", "FLUXUNIT-A"), Flux("11012", "FluxUnit-B"), Flux("11050", "FluxUnit-C"),
                                    Flux("12003", "fluxunit"), Flux("11013", "Flux-D")};
    const std::vector<Row> avail = {Avail("TAPE8"), Avail("FLUXUNIT-A"), Avail("FluxUnit-B"), Avail("FluxUnit-C"),
                                    Avail("fluxunit"), Avail("Flux-D")};
    {
        woxtest::ScopedRelease scope({26, false});
        const auto r = Load(GetParam(), Job(setup, avail));
        EXPECT_EQ(r.answer, 1);
        EXPECT_EQ(r.findings, std::vector<Finding>{});
        const FluxUnitTable flux = Table();
        ASSERT_EQ(flux.count, 2);
        EXPECT_EQ(flux.entry[0].feederId, 11012);
        EXPECT_STREQ(flux.entry[0].name, "FLUXUNIT-A");
        EXPECT_EQ(flux.entry[1].feederId, 12003);  // side 1
    }
    // The newer builds take the units of the availability list, on any slot of the module.
    const auto r = Load(GetParam(), Job(setup, avail));
    EXPECT_EQ(r.answer, 1);
    EXPECT_EQ(Table().count, 3);
}

TEST_P(FluxUnitMemory, TheCountGoesOnBeyondTheEntriesKept) {
    std::vector<Row> setup;
    std::vector<Row> avail = {Avail("TAPE8")};
    for (int i = 1; i <= 16; ++i) {
        setup.push_back(Flux(std::to_string(11000 + i), "FluxUnit-" + std::to_string(i)));
        avail.push_back(Avail("FluxUnit-" + std::to_string(i)));
    }
    woxtest::ScopedRelease scope({26, false});
    const auto r = Load(GetParam(), Job(setup, avail));
    EXPECT_EQ(r.findings, std::vector<Finding>{});  // no refusal of the sixteenth
    const FluxUnitTable flux = Table();
    EXPECT_EQ(flux.count, 16);
    EXPECT_EQ(flux.Stored(), 15);
    EXPECT_EQ(flux.entry[14].feederId, 11015);
}

INSTANTIATE_TEST_SUITE_P(BothModes, FluxUnitMemory, ::testing::Values(Mode::HostReader, Mode::JobImage));

}  // namespace
