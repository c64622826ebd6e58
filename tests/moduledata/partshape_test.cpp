// Part shapes loaded from their PARTSHAPE blocks in both job-access modes: the generic block, the
// machine kind's override over it, the camera list, the mark lists and the machine-process
// combination, then the validation pass; missing sections and the findings with their texts.
#include "PartShapeJob.h"

#include "Adapters/ServiceAdapters.h"
#include "Library/LibraryWiring.h"
#include "JobAccess/JobAccessByMode.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using moduledata::Finding;
using moduledata::Mode;

using namespace shapejob;

// Every test runs in both access modes. The records stay in the core after a load, so they are
// checked once the load has returned, and Record(i) is the shape at place i of the list loaded.
class PartShapeLoad : public ::testing::TestWithParam<Mode> {};

TEST_P(PartShapeLoad, TheShapeOfTheRoadJobLoadsWithItsOverrideWithoutFinding) {
    const auto r = LoadJob(GetParam(), roadjobs::Job({}), {"R0603"});
    EXPECT_EQ(r.answer, 1);
    EXPECT_EQ(r.findings, std::vector<Finding>{});
    const PartShapeRecord& s = Record(0);
    EXPECT_DOUBLE_EQ(s.Length, 1.6);
    EXPECT_EQ(s.HeightTolerance, 10);
    EXPECT_EQ(s.TransportSpd, 100);  // the override's value over the generic 80
    EXPECT_EQ(s.PickPressure, 100);  // absent from the override: kept
    EXPECT_STREQ(s.NzlName, "N-1001");
    // Each camera type sets the bit of its number: 1 for type 0 and 8 for type 3 make 9.
    EXPECT_EQ(s.MultiCameraMask, 9);  // camera types 0 and 3
    EXPECT_EQ(s.MarkCnt, 1);
    EXPECT_STREQ(s.MarkName[0], "M1");
    EXPECT_DOUBLE_EQ(s.MarkPosX[0], 0.1);
}

TEST_P(PartShapeLoad, TheShapesOfTheSampleJobLoadWithoutFinding) {
    std::ifstream in(WOX_SAMPLE_JOB, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto r = LoadJob(GetParam(), text, {"R0603", "C0805"});
    EXPECT_EQ(r.answer, 1);
    EXPECT_EQ(r.findings, std::vector<Finding>{});
    EXPECT_DOUBLE_EQ(Record(1).Width, 1.25);
    // The second shape of the list gets its own transport speed from the sample job.
    EXPECT_EQ(Record(1).TransportSpd, 100);
}

TEST_P(PartShapeLoad, AMissingMandatorySectionIsReportedAndTheLaterSectionsAreRead) {
    const auto r = Load(GetParam(), {{"S1", Generic("", "-", "BLOCK 3 \"TVR\" {\nitem \"TvrLightingColor\" \"3\"\n}\n")}});
    EXPECT_EQ(r.answer, 1);
    // The finding 0x5909 is the missing section. The last one quotes the 3 of TvrLightingColor,
    // which proves that the TVR block was still read and checked after it.
    const std::vector<Finding> expected = {{0x5909, {"S1"}}, {0x592D, {"S1", "", ""}}, {0x59DA, {"S1", "3", ""}}};
    EXPECT_EQ(r.findings, expected);
}

TEST_P(PartShapeLoad, ARequiredItemIsMissingInTheShapeThatLacksItWhateverTheShapeBefore) {
    const std::string noLength = "BLOCK 3 \"BODY\" {\nitem \"PTPSZBY\" \"0.8\"\nitem \"PTPMNH\" \"0.45\"\n"
                                 "item \"PTPFPBC\" \"0\"\nitem \"PTPTLBX\" \"0.1\"\nitem \"PTPTLBY\" \"0.1\"\n}\n";
    // The order matters: S1 is complete and comes first, so a length left over from it would hide
    // that S2 has none. Only S2 may be reported.
    const auto r = Load(GetParam(), {{"S1", Generic()}, {"S2", Generic("", "", "", noLength)}});
    EXPECT_EQ(r.findings, (std::vector<Finding>{{0x590B, {"S2", "", ""}}}));
}

TEST_P(PartShapeLoad, EveryShapeMarkIsStoredAndCheckedWithItsOwnName) {
    // The first line is a heading and is skipped whatever it says. The line ends are escapes
    // within the job text, as CR and LF here and as LF alone in the next list.
    const std::string marks = "BLOCK 3 \"MARK\" {\nitem \"MarkInfo\" \"X,Y,N\\x0D\\x0A10,1,A\\x0D\\x0A250,2,B\"\n}\n";
    const std::string five =
        "BLOCK 3 \"MARK\" {\nitem \"MarkInfo\" \"H\\x0A1,1,A\\x0A1,1,B\\x0A1,1,C\\x0A1,1,D\\x0A1,1,E\"\n}\n";
    const auto r = Load(GetParam(), {{"S1", Generic("", "", marks)}, {"S2", Generic("", "", five)}});
    // An out-of-range position, the 250 of mark B, is reported, but the mark is still counted and
    // its name kept. Five marks are too many, and then none is stored, so the count of S2 is 0.
    EXPECT_EQ(r.findings, (std::vector<Finding>{{0x595A, {"S1", "250.00", ""}}, {0x595D, {"S2", "5"}}}));
    EXPECT_EQ(Record(0).MarkCnt, 2);
    EXPECT_STREQ(Record(0).MarkName[0], "A");
    EXPECT_STREQ(Record(0).MarkName[1], "B");
    EXPECT_EQ(Record(1).MarkCnt, 0);
}

TEST_P(PartShapeLoad, PlaceDeviationMarksAreReadWhileTheShapeChecksDeviations) {
    // Twelve lines are two more than the record takes. The columns differ from the MARK list:
    // number and name come before the two positions.
    std::string twelve = "No,Name,X,Y";
    for (int i = 1; i <= 12; ++i) twelve += "\\x0A" + std::to_string(i) + ",FM" + std::to_string(i) + ",1.5,-0.25";
    const std::string list = "item \"CheckPlacingMark\" \"" + twelve + "\"\n";
    // Both shapes hold the same long list. With the check off in S2 it is not even read, so it
    // brings neither marks nor a finding.
    const auto r = Load(GetParam(), {{"S1", Generic("item \"CheckPlacingDeviations\" \"1\"\n" + list)},
                                     {"S2", Generic("item \"CheckPlacingDeviations\" \"0\"\n" + list)}});
    // Unlike the MARK list, a list that is too long is cut: all 12 are reported as the count, and
    // the first ten, up to FM10, are kept.
    EXPECT_EQ(r.findings, (std::vector<Finding>{{0x59F4, {"S1", "12"}}}));
    EXPECT_EQ(Record(0).PlaceDeviateMarkCnt, 10);
    EXPECT_STREQ(Record(0).PlaceDeviateMarkName[9], "FM10");
    EXPECT_DOUBLE_EQ(Record(0).PlaceDeviateMarkPosX[0], 1.5);
    EXPECT_DOUBLE_EQ(Record(0).PlaceDeviateMarkPosY[0], -0.25);
    EXPECT_EQ(Record(1).PlaceDeviateMarkCnt, 0);
}

TEST_P(PartShapeLoad, TheCameraListGivesTheMaskOfItsWoxLines) {
    // After the first line, each line names a machine kind and a camera type. Only the WOX line
    // counts: type 3 gives 8, and the KES line would have added 16.
    const auto r = Load(GetParam(), {{"S1", Generic("", "item \"MultiCameraInfo\" \"2\\x0AWOX,3,1\\x0AKES,4,1\"\n")},
                                     {"S2", Generic()},
                                     {"S3", Generic("", "item \"MultiCameraInfo\" \"1\\x0AWOX,35,1\"\n")}});
    EXPECT_EQ(r.findings, std::vector<Finding>{});
    EXPECT_EQ(Record(0).MultiCameraMask, 8);
    EXPECT_EQ(Record(1).MultiCameraMask, -1);  // no list: every camera
    EXPECT_EQ(Record(2).MultiCameraMask, 8);   // bit 35 is bit 3
}

TEST_P(PartShapeLoad, TheFirstMatchingCombinationLineSetsItsValues) {
    WireCheckerLibrary();  // the combination asks the placement sequences which processes use the shape
    // The module's type code as the check run's services give it.
    std::int32_t moduleType = -1;
    // A run of its own fetches the type code first, because the lines of the table below have to
    // carry it to match.
    moduledata::LoadWith(roadjobs::Job({}), GetParam(), [&](std::uint32_t, std::uint32_t, ERROR_INFO*) {
        return GetModuleTypeCodeWrapper(0, &moduleType);
    });
    const std::string type = std::to_string(moduleType);
    // Three lines carry the same module type. The KES line is passed over for its machine, the
    // first WOX line matches, and the second would give 50 and NZ-D if the last match won. The
    // quotes around NZ-C are not part of the name stored.
    const std::string table = "Machine,Module,Head,Nzl,Spd\\x0AKES," + type + ",8,KES-NZL,10\\x0AWOX," + type +
                              ",8,\\\"NZ-C\\\",90\\x0AWOX," + type + ",8,NZ-D,50";
    const auto r = Load(GetParam(), {{"S1", Generic("item \"MachineProcessCombination\" \"" + table + "\"\n")}});
    EXPECT_EQ(r.findings, std::vector<Finding>{});
    EXPECT_EQ(Record(0).TransportSpd, 90);
    EXPECT_STREQ(Record(0).NzlName, "NZ-C");
}

// Mark blocks: FM1 a B mark with its process data and an override, FA a mark of kind A.
const std::string kMarkBlocks =
    "group 7 {\nfile 7 \"FM1\" {\nBLOCK 0 \"Mark\" {\nBLOCK 1 \"PROPERTY\" {\nitem \"KIND\" \"B\"\n}\n"
    "BLOCK 0 \"GENERIC\" {\nBLOCK 1 \"PROCESS\" {\nitem \"MarkColor\" \"1\"\nitem \"MarkReadLevel\" \"100\"\n"
    "item \"MarkScanArea\" \"2.0\"\nitem \"GMKSIZX\" \"10\"\nitem \"GMKSIZY\" \"1.0\"\n"
    "item \"MarkShutterSpeed\" \"50\"\n}\nBLOCK 1 \"NOTE\" {\n}\n}\n"
    "BLOCK 0 \"OVERRIDE_WOX\" {\nBLOCK 1 \"PROCESS\" {\nitem \"MarkShutterSpeed\" \"103\"\n}\n"
    "BLOCK 1 \"NOTE\" {\n}\n}\n}\n}\n"
    "file 7 \"FA\" {\nBLOCK 0 \"Mark\" {\nBLOCK 1 \"PROPERTY\" {\nitem \"KIND\" \"A\"\n}\n"
    "BLOCK 1 \"NOTE\" {\n}\n}\n}\n}\n";

TEST_P(PartShapeLoad, TheMarkTableEntersEachBMarkOnceWithItsProcessData) {
    std::vector<std::int16_t> results;
    std::vector<int> answers;
    const auto r = moduledata::LoadWith(Job({}) + kMarkBlocks, GetParam(),
                                        [&](std::uint32_t job, std::uint32_t machine, ERROR_INFO* st) {
        EXPECT_EQ(moduledata::Core().CreateModuleData(machine, st), CUnitCoreModuleData::kLoaded);
        CUnitCorePartShape& core = Shapes();
        core.InitPerJob();
        core.ClearInsideData();
        EXPECT_EQ(core.AllocPlaceDeviateMarkMono(st), 1);
        // The second name differs only in case and has to come back with the place of the first.
        // FA has the kind A and is turned away with the answer 0 and the result 10.
        for (const char* name : {"FM1", "fm1", "FA"}) {
            std::int16_t result = -1;
            answers.push_back(Block(job, name, "Mark", [&](std::uint32_t local) {
                return core.SetPlaceMarkData(0, local, name, &result, st);
            }, 7));
            results.push_back(result);
            *st = {0, 0};
        }
        return 1;
    });
    EXPECT_EQ(answers, (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(results, (std::vector<std::int16_t>{0, 0, 10}));
    // One finding for two successful calls: finding the mark again does not report its process
    // data a second time.
    EXPECT_EQ(r.findings, (std::vector<Finding>{{0x5E2C, {"FM1", "103"}}}));
    std::int16_t count = 0;
    ERROR_INFO st{0, 0};
    EXPECT_EQ(Shapes().GetProgDiffPlaceDeviateMarkName(&count, &st), 1);
    // FM1 and fm1 share one entry and FA has none.
    EXPECT_EQ(count, 1);
    double length = 0;
    std::int32_t shutter = 0, colour = 0;
    EXPECT_EQ(Shapes().GetProgPDMarkTblItem3(0, &length), 1);
    EXPECT_EQ(Shapes().GetProgPDMarkTblItem5(0, &shutter), 1);
    EXPECT_EQ(Shapes().GetProgPDMarkTblItem6(0, &colour), 1);
    EXPECT_DOUBLE_EQ(length, 10.0);
    EXPECT_EQ(shutter, 103);  // the override's, reported and kept
    EXPECT_EQ(colour, 1);     // not given: its initial value
    // Only place 0 was filled, and asking for place 8 answers 0.
    EXPECT_EQ(Shapes().GetProgPDMarkTblItem5(8, &shutter), 0);
}

TEST_P(PartShapeLoad, MarkProcessItemsAreCheckedAtTheirLimits) {
    // FM2 leaves out GMKSIZX and has no override block. The other values lie just past a limit,
    // except the scan area of 12.5, for which no finding is expected.
    const std::string blocks =
        "group 7 {\nfile 7 \"FM2\" {\nBLOCK 0 \"Mark\" {\nBLOCK 1 \"PROPERTY\" {\nitem \"KIND\" \"B\"\n}\n"
        "BLOCK 0 \"GENERIC\" {\nBLOCK 1 \"PROCESS\" {\nitem \"MarkColor\" \"1\"\nitem \"MarkReadLevel\" \"256\"\n"
        "item \"MarkScanArea\" \"12.5\"\nitem \"GMKSIZY\" \"10.01\"\nitem \"MarkLightingPattern\" \"-1\"\n}\n"
        "BLOCK 1 \"NOTE\" {\n}\n}\n}\n}\nfile 7 \"OTHER\" {\nBLOCK 0 \"NOTE\" {\n}\n}\n}\n";
    const auto r = moduledata::LoadWith(Job({}) + blocks, GetParam(),
                                        [&](std::uint32_t job, std::uint32_t machine, ERROR_INFO* st) {
        EXPECT_EQ(moduledata::Core().CreateModuleData(machine, st), CUnitCoreModuleData::kLoaded);
        CUnitCorePartShape& core = Shapes();
        core.InitPerJob();
        core.ClearInsideData();
        EXPECT_EQ(core.AllocPlaceDeviateMarkMono(st), 1);
        std::int16_t result = -1;
        // The mark is entered with the answer 1 in spite of four findings, so these checks report
        // without refusing the mark.
        EXPECT_EQ(Block(job, "FM2", "Mark", [&](std::uint32_t local) {
            return core.SetPlaceMarkData(0, local, "FM2", &result, st);
        }, 7), 1);
        return 1;
    });
    // The findings name the mark and the value read; the missing GMKSIZX shows as an empty value.
    // GMKSIZY fails at 10.01, while FM1 in the test above passes with a GMKSIZX of 10.
    EXPECT_EQ(r.findings, (std::vector<Finding>{{0x5E0F, {"FM2", "256"}},
                                                 {0x5E11, {"FM2", ""}},
                                                 {0x5E12, {"FM2", "10.01"}},
                                                 {0x5E24, {"FM2", "-1"}}}));
}

INSTANTIATE_TEST_SUITE_P(BothModes, PartShapeLoad, ::testing::Values(Mode::HostReader, Mode::JobImage));

}  // namespace
