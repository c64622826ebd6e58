// The flux units that the build for release 0026 remembers from the feeder set-up, held against
// the dipped placements by a lane's download in both job-access modes: exactly one unit (0x5C60
// with the count), and on a Kes module not on side 1 (0x5C65).
#include "PlaceSeqJob.h"
#include "TestRelease.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using placejob::AddFluxUnits;
using placejob::DippingShapes;
using placejob::Module0;
using placejob::Texts;
using roadjobs::JobParts;
using seqjob::Mode;

constexpr wox::ReleaseId k0026{26, false};

class FluxUnitPlacement : public placejob::Checks {};

TEST_P(FluxUnitPlacement, ExactlyOneUnitForTheDippedParts) {
    struct Case {
        const char* name;
        int units;
        const char* slot;  // of the first unit
        Texts texts;
    };
    const Case cases[] = {
        {"two units: one finding at the first sequence", 2, "1005", {{"1", "R1", "2"}}},
        {"one unit", 1, "1005", {}},
        {"no unit", 0, "1005", {{"1", "R1", "0"}}},
        {"a unit beyond slot 45 is not remembered", 1, "1050", {{"1", "R1", "0"}}},
    };
    woxtest::ScopedRelease release(k0026);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JobParts parts = Module0();
        AddFluxUnits(parts, c.units, c.slot);
        parts.shapes = DippingShapes();
        EXPECT_EQ(Run(parts), 1);
        EXPECT_EQ(TextsOf(0x5C60), c.texts);
        EXPECT_EQ(TextsOf(0x5C65), Texts{});
    }
}

// A Kes module (kind 6) whose one flux unit stands on side 1 (slot code 2005). The feeder limits
// know no kind 6 and end a Kes module's data check, so it runs with "IgnoreRangeCheck" (in a
// child: the switch is read once per process).
TEST_P(FluxUnitPlacement, NotOnSideOneOfAKesModule) {
    struct Case {
        const char* name;
        const char* slot;
        std::size_t findings;  // of 0x5C65
    };
    const Case cases[] = {{"side 1", "2005", 1}, {"side 0", "1005", 0}};
    woxtest::ScopedRelease release(k0026);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JobParts parts = Module0();
        parts.machineKind = "Kes";
        parts.moduleGeneral = "item \"HeadType2\" \"8\"\nitem \"StageType2\" \"1\"\nitem \"Nest2\" \"NEST-B\"\n";
        AddFluxUnits(parts, 1, c.slot);
        parts.shapes = DippingShapes();
        const auto child = [&]() {
            const auto root = placejob::WithoutRangeChecks();
            Run(parts);
            return TextsOf(0x5C65).size() == c.findings && TextsOf(0x5C60).empty() ? 0 : 1;
        };
        EXPECT_EXIT(std::exit(child()), ::testing::ExitedWithCode(0), "");
    }
}

INSTANTIATE_TEST_SUITE_P(BothModes, FluxUnitPlacement, ::testing::Values(Mode::HostReader, Mode::JobImage),
                         seqjob::ModeName);

}  // namespace
