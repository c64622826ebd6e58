// The module's sections found by the number of the module being checked, in both job-access
// modes. The builds that read a job block by block (up to release 0521) open a section by its
// whole path only; the host's reader and the decoded image of the later builds answer a node's one
// child whatever its name, so they also take a lone module section of another number.
#include "OlderMarkJob.h"

#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"

#include <string>

namespace {

using seqjob::Mode;

using ModuleSection = oldmarks::OlderMarks;

// The download checks module 0; the job's one module section, of a long-conveyor module, is named
// `module`. Where it is not found, its items stay unread and the missing section is reported
// (0x5408).
TEST_P(ModuleSection, FoundByTheNumberOfTheModuleBeingChecked) {
    struct Case {
        wox::ReleaseId release;
        const char* module;
        bool blockByBlock;
    };
    const Case cases[] = {
        {{136, false}, "0", true}, {{136, false}, "1", true},  {{521, false}, "0", true},
        {{521, false}, "1", true}, {{535, false}, "1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.release.number) + " with module section " + c.module);
        const bool found = std::string(c.module) == "0" || !c.blockByBlock || GetParam() == Mode::HostReader;
        roadjobs::JobParts parts;
        parts.module = c.module;
        parts.moduleType = 802;
        parts.moduleGeneral = "item \"ConveyorType\" \"2\"\n";
        const int answer = DownloadText(c.release, roadjobs::Job(parts));
        if (found) {
            EXPECT_EQ(answer, 1);
        }
        CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(0);
        ERROR_INFO st{0, 0};
        std::int16_t kind = 0, head = 0, conveyor = 0;
        char nest[64] = {};
        module->GetProgModuleType(&kind, &st);
        module->GetProgHeadType1(&head, &st);
        module->GetProgConveyorType(&conveyor, &st);
        module->GetProgNest1(nest, &st);
        EXPECT_EQ(kind, found ? 2 : 0);
        EXPECT_EQ(head, found ? 8 : 0);
        EXPECT_EQ(conveyor, found ? 2 : 0);
        EXPECT_STREQ(nest, found ? "NEST-A" : "");
        int missing = 0;
        for (const auto& f : findings) missing += f.code == 0x5408 ? 1 : 0;
        EXPECT_EQ(missing, found ? 0 : 1);
    }
}

INSTANTIATE_TEST_SUITE_P(BothModes, ModuleSection, ::testing::Values(Mode::HostReader, Mode::JobImage),
                         seqjob::ModeName);

}  // namespace
