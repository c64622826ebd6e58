// The data check's head-combination row through a lane's download in both job-access modes: the
// heads of the module against its kind and revision, each step reporting and the download going
// on; a module of the second machine line tests both heads where a step names it.
#include "SeqUnitJob.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using roadjobs::JobParts;
using seqjob::Mode;

using Found = std::pair<std::uint32_t, std::vector<std::string>>;

// The codes of the head-combination check.
constexpr std::uint32_t kCodes[] = {0xAB46, 0x5476, 0x54F2, 0x547D, 0x5486, 0x54D9,
                                    0x54ED, 0xAB39, 0xAB3A, 0x54EE, 0x5478, 0x54DB};

class HeadCombination : public seqjob::Fixture {
protected:
    std::vector<Found> Combinations() const {
        std::vector<Found> got;
        for (const auto& f : findings)
            for (std::uint32_t code : kCodes)
                if (f.code == code) got.emplace_back(f.code, f.texts);
        return got;
    }
};

// The second head of a module: its head type with a stage and nest.
std::string Head2(int head) {
    return "item \"HeadType2\" \"" + std::to_string(head) + "\"\nitem \"StageType2\" \"1\"\nitem \"Nest2\" \"NEST-B\"\n";
}

TEST_P(HeadCombination, HeadsOfTheModuleKindAndRevision) {
    struct Case {
        const char* label;
        const char* machineKind;
        int moduleType;  // host code: kind = code % 100, revision = code / 100 (501 revision 4)
        int head1;
        std::string moduleGeneral;
        std::vector<Found> expected;
    };
    const Case cases[] = {
        {"the road job's ZOM on JAV", "WOX", 1, 8, "", {}},
        {"ZODD on revision 0", "WOX", 1, 21, "", {{0xAB46, {"JAV"}}, {0x5476, {"0"}}}},
        {"ZOD on JEK revision 1", "WOX", 102, 12, "", {{0x5476, {"0"}}}},
        {"ZIV on revision 4: its step and the revision's head", "WOX", 501, 1, "", {{0x54D9, {"0"}}, {0x5478, {"0"}}}},
        {"ZAN on revision 0", "WOX", 1, 15, "", {{0x54ED, {"0"}}}},
        {"ZIVL on JEK revision 3", "WOX", 302, 26, "", {{0xAB39, {"0"}}, {0x54DB, {"", "", "ZIVL"}}}},
        {"ZOK on JEK revision 3", "WOX", 302, 2, "", {{0x54DB, {"", "", "ZOK"}}}},
        {"Kes: ZODD as the second head", "Kes", 1, 8, Head2(21), {{0xAB46, {"Kes"}}}},
        {"Kes: ZOD as the second head", "Kes", 1, 8, Head2(12), {{0x5476, {"0"}}}},
        {"Kes: ZOKM as the first head", "Kes", 1, 13, Head2(8), {{0x547D, {"0"}}}},
        {"Kes: head 305 as the first head", "Kes", 1, 305, Head2(8), {{0x5486, {"0"}}}},
        {"Kes: ZAN is not looked at", "Kes", 1, 15, Head2(8), {}},
    };
    for (const Case& c : cases) {
        JobParts parts{.moduleType = c.moduleType, .module = "0", .headType = c.head1, .machineKind = c.machineKind,
                       .moduleGeneral = c.moduleGeneral};
        EXPECT_EQ(Run(parts), 1) << c.label;
        EXPECT_EQ(Combinations(), c.expected) << c.label;
    }
}

INSTANTIATE_TEST_SUITE_P(BothModes, HeadCombination, ::testing::Values(Mode::HostReader, Mode::JobImage),
                         seqjob::ModeName);

}  // namespace
