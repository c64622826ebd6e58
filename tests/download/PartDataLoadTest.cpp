// The part data of a download where a block is missing or partial: an AVL block that is not in
// the job, shapes without their generic section, the machine kind's override section, and the
// feeder records' initial values; each job loads in both job-access modes.
#include "PlaceSeqJob.h"
#include "SeqUnitJob.h"

#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using roadjobs::JobParts;
using textedit::Replaced;
using Texts = std::vector<std::vector<std::string>>;

// The road job's part numbers, both of them taking the shape `shape`.
std::string PartNumbersOf(const std::string& shape) {
    return "group 4 {\n" + roadjobs::PartNumberFile("R-10K-0603", shape) +
           roadjobs::PartNumberFile("R-10K-0603-B", shape) + "}\n";
}

class PartDataLoad : public seqjob::Fixture {};

INSTANTIATE_TEST_SUITE_P(BothModes, PartDataLoad, ::testing::Values(jobtest::Mode::HostReader, jobtest::Mode::JobImage),
                         jobtest::ModeName);

// Blocks missing in the job image: each reported with its name twice, and the download goes on.
// Through the host's reader a block read always answers, and none of these codes is reported.
TEST_P(PartDataLoad, MissingBlocksAreReportedByName) {
    // Each group holds a second block, and the lone shape two override sections, so that a look-up
    // by name cannot be answered by a node's only child.
    const std::string otherShape = "file 5 \"OTHER\" {\nBLOCK 0 \"PARTSHAPE\" {\n}\n}\n";
    const std::string overrideOnly =
        "group 5 {\nfile 5 \"R0603\" {\nBLOCK 0 \"PARTSHAPE\" {\nBLOCK 1 \"OVERRIDE_WOX\" {\nBLOCK 2 \"PROCESS\" {\n"
        "BLOCK 3 \"PROCESS\" {\nitem \"PENSPD1\" \"100\"\n}\n}\n}\nBLOCK 1 \"OVERRIDE_KES\" {\n}\n}\n}\n" +
        otherShape + "}\n";
    struct Case {
        const char* name;
        JobParts parts;
        std::uint32_t code;
        Texts texts;
    };
    JobParts noAvl = placejob::Module0(), noShape = placejob::Module0(), noGeneric = placejob::Module0();
    noAvl.avls = "group 11 {\nfile 11 \"AVL-OTHER\" {\nBLOCK 0 \"AVL\" {\n}\n}\nfile 11 \"AVL-THIRD\" {\n"
                 "BLOCK 0 \"AVL\" {\n}\n}\n}\n";
    noShape.partNumbers = PartNumbersOf("R0805");
    noShape.shapes = Replaced(roadjobs::kPartShapes, "group 5 {\n", "group 5 {\n" + otherShape);
    noGeneric.shapes = overrideOnly;
    const Case cases[] = {
        {"the tape feeder's AVL", noAvl, 0x2149, {{"AVL-R10K", "AVL-R10K"}}},
        {"the part numbers' shape", noShape, 0x2131, {{"R0805", "R0805"}}},
        {"a shape with its override section alone", noGeneric, 0x2131, {{"R0603", "R0603"}}},
        {"nothing missing", placejob::Module0(), 0x2131, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(c.parts), 1);
        EXPECT_EQ(TextsOf(c.code), GetParam() == jobtest::Mode::JobImage ? c.texts : Texts{});
        for (std::uint32_t other : {0x2149u, 0x2131u, 0x2113u, 0x2116u}) {
            if (other != c.code) {
                EXPECT_EQ(TextsOf(other), Texts{}) << std::hex << other;
            }
        }
    }
}

// The shape's override section is that of the machine kind: OVERRIDE_WOX on a WOX line,
// OVERRIDE_KES on a Kes line (module kind 6), seen by a transport speed out of range that only
// the Kes section gives (0x5927); a kind without its section keeps the generic data.
TEST_P(PartDataLoad, OverrideSectionOfTheMachineKind) {
    const std::string kes = "BLOCK 1 \"OVERRIDE_KES\" {\nBLOCK 2 \"PROCESS\" {\nBLOCK 3 \"PROCESS\" {\n"
                            "item \"PENSPD1\" \"0\"\n}\n}\n}\n";
    const std::string wox = "BLOCK 1 \"OVERRIDE_WOX\" {";
    struct Case {
        const char* machine;
        bool kesSection;
        const char* section;  // traced as the override path
        bool read;            // the override section was read
        Texts speed;          // 0x5927
    };
    const Case cases[] = {
        {"WOX", true, "PARTSHAPE.OVERRIDE_WOX", true, {}},
        {"Kes", true, "PARTSHAPE.OVERRIDE_KES", true, {{"R0603", "0", ""}}},
        {"Kes", false, "PARTSHAPE.OVERRIDE_KES", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.machine) + (c.kesSection ? " with" : " without") + " OVERRIDE_KES");
        JobParts parts = placejob::Module0();
        parts.machineKind = c.machine;
        parts.moduleGeneral = "item \"HeadType2\" \"8\"\nitem \"StageType2\" \"1\"\nitem \"Nest2\" \"NEST-B\"\n";
        parts.shapes = c.kesSection ? Replaced(roadjobs::kPartShapes, wox, kes + wox) : roadjobs::kPartShapes;
        Run(parts);
        const std::vector<std::string> lines = Lines();
        const auto path = std::find(lines.begin(), lines.end(), "===Partshape Override path===");
        ASSERT_NE(path, lines.end());
        ASSERT_NE(path + 1, lines.end());
        EXPECT_EQ(path[1], c.section);
        // Through the host's reader a block read always answers; the missing section shows later.
        EXPECT_EQ(Traced("PriSetPrtShpDt2 OvrRid NoDat"), !c.read && GetParam() == jobtest::Mode::JobImage);
        EXPECT_EQ(TextsOf(0x5927), c.speed);
    }
}

// A feeder record keeps its initial values where the job gives nothing: the tray names no AVL
// (index -1, which the placement rules read as no AVL) and no feeder name to recognise its unit
// by (code 255); the tape feeder has both (its AVL, the code of "TAPE8").
TEST_P(PartDataLoad, FeederRecordsKeepTheirInitialValues) {
    EXPECT_EQ(Run(placejob::Module0()), 1);
    const CUnitCoreFeederData* feeders = CUnitCoreFeederData::GetInstance(0);
    ASSERT_TRUE(feeders != nullptr && feeders->Records() != nullptr);
    struct Case {
        std::int16_t avl;
        std::int32_t recog;
    } const cases[] = {{0, 8}, {-1, 255}};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(feeders->Records()[i].AVLIndex, cases[i].avl) << i;
        EXPECT_EQ(feeders->Records()[i].RecogCode, cases[i].recog) << i;
    }
}

}  // namespace
