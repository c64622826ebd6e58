// The module's sections found by the number of the module being checked, in both job-access
// modes. The builds that read a job block by block (up to release 0521) open a section by its
// whole path only; the host's reader and the decoded image of the later builds answer a node's one
// child whatever its name, so they also take a lone module section of another number.
//
// A module section that is not found is reported (0x5408 with the module's number) and leaves the
// module's items at their initial values, the module type 0 among them. Whether the download then
// goes through is the sequence build's matter, not the module loader's: where the backup-pin data
// are built, a module of type 0 has no pin rules (0x5C18) and the download is refused. The builds
// for releases 0100 to 0200, 0230_US to 0440 and 0470 to 0510 build no backup-pin data for a job
// area without sequences of its own, so there the download goes on to the data check (which also
// finds the module's head type 0, 0x540F); the builds for releases 0450 to 0465 and 0520 onward
// always build them. Both answers are those of their builds; an area with sequences of its own is
// refused in every build.
#include "OlderMarkJob.h"

#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"

#include <string>
#include <vector>

namespace {

using seqjob::Mode;

using ModuleSection = oldmarks::OlderMarks;

// The road job's module, of a long conveyor, with its one section named `module`; the placements,
// feeders and nest set-up on module 0 when `ownSequences`, else (as the road job has them) on
// module 1, so that module 0's job area has no sequences of its own.
roadjobs::JobParts ModuleJob(const char* module, bool ownSequences) {
    roadjobs::JobParts parts;
    if (ownSequences) parts = seqjob::OwnModule(parts);
    parts.module = module;
    parts.moduleType = 802;
    parts.moduleGeneral = "item \"ConveyorType\" \"2\"\n";
    return parts;
}

// The download checks module 0. Where its section is not found, its items stay unread and the
// missing section is reported once with the module's number (0x5408, "0"); the answer is then
// `answerUnread`.
TEST_P(ModuleSection, FoundByTheNumberOfTheModuleBeingChecked) {
    struct Case {
        wox::ReleaseId release;
        const char* module;
        bool blockByBlock;
        bool ownSequences;
        int answerUnread;
    };
    const Case cases[] = {
        {{136, false}, "0", true, false, 1}, {{136, false}, "1", true, false, 1}, {{521, false}, "0", true, false, 1},
        {{521, false}, "1", true, false, 0}, {{535, false}, "1", false, false, 1}, {{136, false}, "1", true, true, 0},
        {{521, false}, "1", true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.release.number) + " with module section " + c.module +
                     (c.ownSequences ? ", sequences of module 0" : ""));
        const bool found = std::string(c.module) == "0" || !c.blockByBlock || GetParam() == Mode::HostReader;
        const int answer = DownloadText(c.release, roadjobs::Job(ModuleJob(c.module, c.ownSequences)));
        EXPECT_EQ(answer, found ? 1 : c.answerUnread);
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
        EXPECT_EQ(TextsOf(0x5408), found ? std::vector<std::vector<std::string>>{}
                                         : std::vector<std::vector<std::string>>{{"0"}});
    }
}

// A job whose module sections are those of modules 1 and 2 has none that any reader takes for
// module 0's. The download reports the missing section in every build and both job-access modes;
// it is refused where the backup-pin data are built (0x5C18: no pin rules for module type 0), and
// goes through to the data check, which finds the head type 0 (0x540F), where the build leaves
// them out for an area without sequences of its own.
TEST_P(ModuleSection, MissingInEveryModeByBuild) {
    struct Case {
        wox::ReleaseId release;
        bool ownSequences;
        int answer;
    };
    const Case cases[] = {
        {{136, false}, false, 1}, {{300, true}, false, 1}, {{450, false}, false, 0}, {{510, false}, false, 1},
        {{521, false}, false, 0}, {{540, false}, false, 0}, {{136, false}, true, 0},  {{510, false}, true, 0},
        {{540, false}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.release.number) + (c.release.us ? "_US" : "") +
                     (c.ownSequences ? " with sequences of module 0" : " without sequences"));
        roadjobs::JobParts parts = ModuleJob("1", c.ownSequences);
        parts.otherModules = "LEVEL2 0 \"2\" {\nLEVEL3 1 \"GENERAL\" {\nitem \"ModuleType\" \"2\"\n}\n}\n";
        const int answer = DownloadText(c.release, roadjobs::Job(parts));
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(TextsOf(0x5408), (std::vector<std::vector<std::string>>{{"0"}}));
        if (answer == 0) {
            EXPECT_EQ(st.ErrCode & 0xFFFF, 0x5C18u);
        }
        EXPECT_EQ(TextsOf(0x540F), answer == 1 ? std::vector<std::vector<std::string>>{{"0"}}
                                               : std::vector<std::vector<std::string>>{});
    }
}

INSTANTIATE_TEST_SUITE_P(BothModes, ModuleSection, ::testing::Values(Mode::HostReader, Mode::JobImage),
                         seqjob::ModeName);

}  // namespace
