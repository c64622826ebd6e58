// The pickup offsets against the parts' vision sizes in the data check, run only with the special
// setting 12 on, through a lane's download in both job-access modes.
#include "SeqUnitJob.h"

#include "Settings/CUnitSpecialInfo.h"

#include <string>
#include <vector>

namespace {

using seqjob::Mode;
using seqjob::Replaced;

constexpr std::uint32_t kPickOffsetBeyondPart = 0x583E;

class VAPartSizeCheck : public seqjob::Fixture {
protected:
    void TearDown() override {
        CUnitSpecialSpecInfo::GetInstance()->ApplyLine("SpecialSpec13=0", 1);
        seqjob::Fixture::TearDown();
    }
};

INSTANTIATE_TEST_SUITE_P(BothModes, VAPartSizeCheck, ::testing::Values(Mode::HostReader, Mode::JobImage),
                         seqjob::ModeName);

// The road job's shape picked 1 mm off its centre in X, beyond half its vision size.
TEST_P(VAPartSizeCheck, PickOffsetBeyondHalfThePartOnlyWithSpecialSetting12) {
    const std::string shapes =
        Replaced(roadjobs::kPartShapes, "item \"PickPressure\" \"100\"\n",
                 "item \"PickPressure\" \"100\"\nitem \"PTPCRPUX\" \"1.0\"\n");
    struct Case {
        const char* name;
        const char* line;  // of the settings file
        std::size_t reported;  // once per part number
    };
    const Case cases[] = {
        {"special setting 12 on", "SpecialSpec13=1", 2},
        {"special setting 12 off", "SpecialSpec13=0", 0},
    };
    // The file's line "SpecialSpec13" sets the special setting 12 (the file counts from 1).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CUnitSpecialSpecInfo::GetInstance()->ApplyLine(c.line, 1);
        EXPECT_EQ(Run(seqjob::OwnModule({.shapes = shapes})), 1);
        const auto texts = TextsOf(kPickOffsetBeyondPart);
        EXPECT_EQ(texts.size(), c.reported);
        // The part's vision size is what the vision handoff stored for it: 1.6 mm in X.
        if (!texts.empty()) {
            EXPECT_EQ(texts[0], (std::vector<std::string>{"R-10K-0603", "R0603", "X", "1.60", "1.00", "-0.80", "0.80"}));
        }
    }
}

}  // namespace
