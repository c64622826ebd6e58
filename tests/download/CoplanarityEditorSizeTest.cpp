// The part size that a shape's coplanarity editor gives, against the module's coplanarity sensor,
// through a download in both job-access modes (0x5452): the limits by stage type at and just
// beyond each edge, the larger size taken as the long side, and the cases that are not checked.
#include "PlaceSeqJob.h"

#include <string>
#include <vector>

namespace {

using placejob::Texts;
using roadjobs::JobParts;
using seqjob::Mode;

class CoplanarityEditorSize : public placejob::Checks {};

INSTANTIATE_TEST_SUITE_P(BothModes, CoplanarityEditorSize, ::testing::Values(Mode::HostReader, Mode::JobImage),
                         seqjob::ModeName);

// Module 0's job with the coplanarity sensor given and stage type 1 given (1 on a module of type
// 1, another on type 2); its shape checked for coplanarity when asked, with an editor text of the
// sizes psx and psy (micrometres).
JobParts CoplaJob(int sensor, int stage, bool checked, long psx, long psy) {
    JobParts parts = placejob::Module0();
    parts.moduleType = stage == 1 ? 1 : 2;
    parts.stageType = stage;
    parts.moduleGeneral = "item \"Coplanarity1\" \"" + std::to_string(sensor) + "\"\n";
    const std::string editor = "PIF,ptp,2,pch,1,psx," + std::to_string(psx) + ",psy," + std::to_string(psy) +
                               ",cex,5,cey,5,cpx,1,cpy,1,cnx,0,cny,0,csx,0,csy,0,lsp,1,cbn,0,ban,0,cxy,0,ccp,1,tcd,0,"
                               "dlv,1,lpw,0,agc,1,sx1,-500,sx2,0,sy1,10,sy2,9000,cbp,0,cbz,0";
    const std::string copla = std::string("BLOCK 3 \"COPLANARITY\" {\nitem \"PTPCOC\" \"") + (checked ? "1" : "0") +
                              "\"\nitem \"CoplanarityEditor\" \"" + editor + "\"\n}\n";
    parts.shapes = placejob::Replace(roadjobs::kPartShapes, {{"BLOCK 3 \"VISION\" {\nitem \"PTPVICVT\"",
                                                             copla + "BLOCK 3 \"VISION\" {\nitem \"PTPVICVT\""}});
    return parts;
}

// The texts of each of the job's three placements (one part number, one shape).
Texts EachPlacement(const char* large, const char* small, const char* stage) {
    const std::vector<std::string> texts = {"R-10K-0603", "R0603", large, small, std::string("1 - StageType:") + stage};
    return {texts, texts, texts};
}

TEST_P(CoplanarityEditorSize, EditorSizesWithinTheSensorsReach) {
    struct Case {
        const char* name;
        JobParts parts;
        Texts findings;
    };
    const Case cases[] = {
        {"100 x 55 mm on stage type 1", CoplaJob(1, 1, true, 100000, 55000), {}},
        {"100.001 mm long", CoplaJob(1, 1, true, 100001, 1000), EachPlacement("100.001", "1.000", "SOKA")},
        {"the larger size is the long one", CoplaJob(1, 1, true, 1000, 100001), EachPlacement("100.001", "1.000", "SOKA")},
        {"55.001 mm short", CoplaJob(1, 1, true, 60000, 55001), EachPlacement("60.000", "55.001", "SOKA")},
        {"80 x 55 mm on stage type 2", CoplaJob(1, 2, true, 80000, 55000), {}},
        {"80.001 mm long on stage type 2", CoplaJob(1, 2, true, 80001, 2000), EachPlacement("80.001", "2.000", "SOVE")},
        {"55.001 mm short on stage type 2", CoplaJob(1, 2, true, 55001, 55001), EachPlacement("55.001", "55.001", "SOVE")},
        {"the shape not checked", CoplaJob(1, 1, false, 100001, 1000), {}},
        {"a 3D sensor", CoplaJob(2, 1, true, 100001, 1000), {}},
        {"no sensor", CoplaJob(0, 1, true, 100001, 1000), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Run(c.parts);
        EXPECT_EQ(TextsOf(0x5452), c.findings);
    }
}

}  // namespace
