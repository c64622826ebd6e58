// The push-sequence check of the used feeders and the sequence checks of an AVL's members on the
// tests' whole valid job (a tape feeder with an AVL of two members, a tray of its own part), in
// both job-access modes.
#include "FeederPartsLoad.h"
#include "ModuleDataHarness.h"
#include "RoadJobs.h"
#include "TextEdits.h"

#include "ModuleClasses/Coordinator/ProdProg/CCooCoreLoaders.h"
#include "ModuleClasses/Unit/ProdProg/AVL/CUnitCoreAVLData.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/Package/CUnitCorePartPackage.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using moduledata::Finding;
using moduledata::Mode;
using moduledata::Line;
using textedit::Replaced;

// The road job on head type `head` with further items of the shape's PROCESS.PROCESS section.
std::string Job(int head, const std::string& items) {
    roadjobs::JobParts p;
    p.headType = head;
    return Replaced(roadjobs::Job(p), "item \"PickPressure\" \"100\"\n", "item \"PickPressure\" \"100\"\n" + items);
}

using Result = moduledata::CheckResult;
Result Load(Mode mode, const std::string& job, const std::vector<std::uint32_t>& codes,
           const std::function<int(ERROR_INFO*)>& check) {
    const auto r = moduledata::LoadWith(job, mode, [&](std::uint32_t jobHandle, std::uint32_t machine, ERROR_INFO* s) {
        return moduledata::LoadFeedersAndParts(jobHandle, machine, s) ? check(s) : -1;
    });
    Result out{r.answer, {}, {}};
    for (const Finding& f : r.findings)
        for (std::uint32_t code : codes)
            if (f.code == code) out.findings.push_back(f);
    for (const std::string& l : r.lines) out.lines += l + "\n";
    return out;
}

int PushSequence(ERROR_INFO* s) { return CUnitCoreFeederData::GetInstance(0)->CheckPushSequence(s); }

class FeederPushSequence : public ::testing::TestWithParam<Mode> {
protected:
    void TearDown() override { CCooCoreCrePartData::GetInstance(0)->ClearPartData(); }
};

// Both AVL members are reported; the head check runs once for the run, however many members.
TEST_P(FeederPushSequence, MembersOfAnAVLAndTheHead) {
    const std::string push = "item \"IsPushSequence\" \"1\"\n";
    Result r = Load(GetParam(), Job(8, push), {0x400D, 0x54C2}, PushSequence);
    EXPECT_EQ(r.answer, 1);
    EXPECT_EQ(r.findings, (std::vector<Finding>{{0x400D, {"AVL-R10K", "R-10K-0603", "R0603"}},
                                                {0x400D, {"AVL-R10K", "R-10K-0603-B", "R0603"}}}));
    EXPECT_NE(r.lines.find("L AVL\n" + Line(4, "AVL name (AVL-R10K)") + Line(8, "Part number (R-10K-0603)") +
                           Line(12, "Part shape name (R0603)") + Line(16, "A push sequence is included in the AVL data.")),
              std::string::npos)
        << r.lines;
    r = Load(GetParam(), Job(1, push), {0x54C2}, PushSequence);
    EXPECT_EQ(r.findings.size(), 1u) << "one head finding for two members and the tray's part";
    r = Load(GetParam(), Job(1, ""), {0x400D, 0x54C2}, PushSequence);
    EXPECT_EQ(r.answer, 1);
    EXPECT_EQ(r.findings, std::vector<Finding>{});
}

TEST_P(FeederPushSequence, PinTransferMembersOfAnAVL) {
    const auto members = [](ERROR_INFO* s) { return CUnitCoreAVLData::GetInstance(0)->CheckPinTransSeqAVLData(0, 2, s); };
    Result r = Load(GetParam(), Job(8, "item \"DoPinTranscriptionSeq\" \"1\"\n"), {0x400E}, members);
    EXPECT_EQ(r.answer, 1);
    EXPECT_EQ(r.findings, (std::vector<Finding>{{0x400E, {"AVL-R10K", "R-10K-0603", "R0603"}},
                                                {0x400E, {"AVL-R10K", "R-10K-0603-B", "R0603"}}}));
    r = Load(GetParam(), Job(8, ""), {0x400E}, members);
    EXPECT_EQ(r.answer, 1);
    EXPECT_EQ(r.findings, std::vector<Finding>{});
    // The first member alone.
    r = Load(GetParam(), Job(8, "item \"DoPinTranscriptionSeq\" \"1\"\n"), {0x400E},
            [](ERROR_INFO* s) { return CUnitCoreAVLData::GetInstance(0)->CheckPinTransSeqAVLData(0, 1, s); });
    EXPECT_EQ(r.findings.size(), 1u);
}

// A skipped feeder that still has sequences: the optimizer has to run again; the answer is 0
// whatever the feeders.
TEST_P(FeederPushSequence, SkippedFeedersWithSequences) {
    const auto skip = [](ERROR_INFO* s) { return CUnitCoreFeederData::GetInstance(0)->AreThereAnySeqSkip(s); };
    roadjobs::JobParts p;
    p.feederSetup = Replaced(roadjobs::kFeederSetup, "cell \"AVL-R10K\"\ncell \"0\"", "cell \"AVL-R10K\"\ncell \"1\"");
    Result r = Load(GetParam(), roadjobs::Job(p), {0x571B}, skip);
    EXPECT_EQ(r.answer, 0);
    EXPECT_EQ(r.findings, (std::vector<Finding>{{0x571B, {"11001"}}}));
    EXPECT_NE(r.lines.find(Line(20, "Slot No : 1")), std::string::npos) << r.lines;
    r = Load(GetParam(), roadjobs::Job({}), {0x571B}, skip);
    EXPECT_EQ(r.answer, 0);
    EXPECT_EQ(r.findings, std::vector<Finding>{});
}

INSTANTIATE_TEST_SUITE_P(BothModes, FeederPushSequence, ::testing::Values(Mode::HostReader, Mode::JobImage));

}  // namespace
