// The pair-module checks of the data check through a lane's download, in both job-access modes:
// which part checks paired production takes by module kind and revision, and the soft panel clamp
// of the late revisions.
#include "SeqUnitJob.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using roadjobs::JobParts;
using seqjob::Mode;
using seqjob::Replaced;

constexpr std::uint32_t kFluxOnJAVPair = 0x5730;
constexpr std::uint32_t kDeviationsOnJEKPair = 0x574F;
constexpr std::uint32_t kSoftClampOnPair = 0xAB10;

// The road job's shape dipping in flux and checking its placing deviations with recovery: the
// JAV pair's part check reports the one, the JEK pair's the other.
std::string PairShape() {
    const std::string flux = "BLOCK 3 \"FLUX\" {\nitem \"PENFCFD\" \"1\"\nitem \"SqueegeeHeight\" \"0.5\"\n}\n";
    const std::string shapes = Replaced(roadjobs::kPartShapes, "item \"PickPressure\" \"100\"\n",
                                        "item \"PickPressure\" \"100\"\nitem \"CheckPlacingDeviations\" \"2\"\n");
    return Replaced(shapes, "BLOCK 3 \"MARK\"", flux + "BLOCK 3 \"MARK\"");
}

class PairModuleChecks : public seqjob::Fixture {
protected:
    // Whether the download reported each of the codes, in their order.
    std::vector<std::uint32_t> Seen(std::initializer_list<std::uint32_t> codes) const {
        std::vector<std::uint32_t> seen;
        for (std::uint32_t c : codes)
            for (const auto& f : findings)
                if (f.code == c) {
                    seen.push_back(c);
                    break;
                }
        return seen;
    }
};

INSTANTIATE_TEST_SUITE_P(BothModes, PairModuleChecks, ::testing::Values(Mode::HostReader, Mode::JobImage),
                         seqjob::ModeName);

TEST_P(PairModuleChecks, PartChecksOfPairedProductionByKindAndRevision) {
    struct Case {
        const char* name;
        int moduleType;  // host code: 1 JAV revision 0, 501 revision 4, 701 revision 6, 1201 revision 8, 102 JEK
        int paired;
        std::vector<std::uint32_t> seen;
    };
    const Case cases[] = {
        {"JAV revision 0 in a pair", 1, 1, {kFluxOnJAVPair}},
        {"JAV revision 0 alone", 1, 0, {}},
        {"JAV revision 4 takes neither part check", 501, 1, {}},
        {"JAV revision 6 takes neither part check", 701, 1, {}},
        {"JAV revision 8 takes both", 1201, 1, {kFluxOnJAVPair, kDeviationsOnJEKPair}},
        {"JEK in a pair", 102, 1, {kDeviationsOnJEKPair}},
        {"JEK alone", 102, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(seqjob::OwnModule({.moduleType = c.moduleType, .paired = c.paired, .shapes = PairShape()})), 1);
        EXPECT_EQ(Seen({kFluxOnJAVPair, kDeviationsOnJEKPair}), c.seen);
        EXPECT_TRUE(Traced("PriChkPairModuleProduct."));
    }
}

TEST_P(PairModuleChecks, SoftPanelClampOfAPairOnTheLateRevisions) {
    struct Case {
        const char* name;
        int moduleType;  // 601 JAV revision 5, 232 JEK revision 49, 1301 JAV revision 9, 301 JAV revision 3
        int paired;
        int clampTorque;
        bool reported;
    };
    const Case cases[] = {
        {"revision 5, a pair with the soft clamp", 601, 1, 1, true},
        {"revision 49, a pair with the soft clamp", 232, 1, 1, true},
        {"revision 9, a pair with the soft clamp", 1301, 1, 1, true},
        {"revision 5, a pair with the normal clamp", 601, 1, 0, false},
        {"revision 5 alone with the soft clamp", 601, 0, 1, false},
        {"revision 3, a pair with the soft clamp", 301, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(seqjob::OwnModule({.moduleType = c.moduleType, .clampTorque = c.clampTorque, .paired = c.paired})),
                  1);
        using Texts = std::vector<std::vector<std::string>>;
        EXPECT_EQ(TextsOf(kSoftClampOnPair), c.reported ? Texts{{"Soft"}} : Texts{});
        EXPECT_TRUE(Traced("PriChkPairModuleSoftClamp."));
    }
}

// On revision 6 paired production takes only the high-accuracy check of the pair: a ZAN head
// placing with precision priority is reported (0x5CCA with the shape), its flux part is not.
TEST_P(PairModuleChecks, RevisionSixTakesOnlyTheHighAccuracyCheck) {
    const std::string shapes = Replaced(PairShape(), "item \"PickPressure\" \"100\"\n",
                                        "item \"PickPressure\" \"100\"\nitem \"DoPlacePrecisionPriority\" \"1\"\n");
    struct Case {
        const char* name;
        int paired;
        std::vector<std::vector<std::string>> texts;
    };
    const Case cases[] = {
        {"in a pair", 1, {{"R0603"}}},
        {"alone", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(seqjob::OwnModule({.moduleType = 701, .headType = 15, .paired = c.paired, .shapes = shapes})), 1);
        EXPECT_EQ(TextsOf(0x5CCA), c.texts);
        EXPECT_EQ(Seen({kFluxOnJAVPair, kDeviationsOnJEKPair}), std::vector<std::uint32_t>{});
    }
}

}  // namespace
