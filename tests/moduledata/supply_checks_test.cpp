// The module's services over a program downloaded in a check run, in both job-access modes: the
// reporters of a placement step, the part numbers of a step through its feeder's AVL, pick and
// place pressures, the nozzle protruding from the parts, large parts without reject conveyor, the
// reject tray, stacked tray parts,
// top-view recognition of a part, the vision enhanced mode, soft placing under vacuum-break
// control and the part-presence check's nozzle.
#include "ModuleDataHarness.h"
#include "RoadJobs.h"

#include "JobAccess/HostReaderMode.h"
#include "ModuleClasses/Check/ProdProg/Module/ModulePartSupplyChecks.h"
#include "ModuleClasses/Check/ProdProg/Module/ModuleProcessChecks.h"
#include "ModuleClasses/Check/ProdProg/Module/ModuleProcessOptionChecks.h"
#include "ModuleClasses/Check/ProdProg/Module/ModuleTvrChecks.h"
#include "ModuleClasses/Coordinator/ProdProg/CCooCoreProdProg.h"
#include "ModuleClasses/Coordinator/ProdProg/CCooProdProg.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/PassFacts.h"
#include "Trace/TraceLogger.h"
#include "platform/Trace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using moduledata::Mode;
using Found = std::vector<std::pair<std::uint32_t, std::vector<std::string>>>;

// Replaces the first `from` of the text.
std::string With(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

class ModuleSupply : public ::testing::TestWithParam<Mode> {
protected:
    // Downloads the job as the check run of module 1 does, then runs the service on the loaded
    // module: the findings of the service alone (not those of the download's data check), with
    // their texts (and SubErrCodes).
    Found Run(const std::string& job, const std::function<void(CUnitCoreModuleData&, ErrStatus*)>& service,
              std::vector<std::uint32_t>* subs = nullptr) {
        std::size_t downloaded = 0;
        const auto load = [&](std::uint32_t, std::uint32_t, ERROR_INFO* st) {
            hostmode::GetState() = hostmode::State{};
            CCooProdProg::GetInstance(0)->InitPerJob();
            const std::size_t before = moduledata::FindingCount();
            CCooCoreProdProg::GetInstance(0)->DownloadCurrentProg(1, "ModuleJob", "1", 0, 0, "", "WOX-M1", 1, st);
            downloaded = moduledata::FindingCount() - before;
            *st = {0, 0};
            marker = true;
            service(moduledata::Core(), st);
            return 1;
        };
        marker = false;
        const moduledata::LoadResult r = moduledata::LoadWith(job, GetParam(), load);
        EXPECT_TRUE(marker);
        lines.clear();
        for (const std::string& l : r.lines) lines += l + "\n";
        Found out;
        for (std::size_t i = downloaded; i < r.findings.size(); ++i) {
            if (std::find(kCodes.begin(), kCodes.end(), r.findings[i].code) == kCodes.end()) continue;
            out.push_back({r.findings[i].code, r.findings[i].texts});
            if (subs != nullptr) subs->push_back(r.subs[i]);
        }
        return out;
    }
    bool marker = false;
    std::string lines;  // the host's lines of the last run, the download's too
    // The codes of the services under test.
    const std::vector<std::uint32_t> kCodes = {0x54A9, 0x5CC2, 0x5B10, 0xAB36, 0xAB35, 0xAB77, 0xAB82, 0xAB86,
                                               0xAB27, 0xAB28, 0xABC2, 0xB01B, 0xB01C, 0xB01D, 0x2170, 0x216B, 0x5745, 0x5746, 0x5747, 0x54EC,
                                               0xAB59, 0xAB5A, 0xAB5B, 0xAB5C, 0x5991, 0xB02E, 0x5458,
                                               0xAB2C, 0xAB2D, 0xAB2E, 0x59E8, 0xAB2F, 0x59EA, 0x59E9, 0xAB3C,
                                               0xAB8A, 0xABC0, 0xABC3};
};

INSTANTIATE_TEST_SUITE_P(BothModes, ModuleSupply, ::testing::Values(Mode::HostReader, Mode::JobImage));

const std::string kJob = roadjobs::Job({});

// The road job's placements in insert order: R1, R3 (from the tray of unit position 1), R2.
TEST_P(ModuleSupply, ReportersOfAPlacementStep) {
    std::vector<std::uint32_t> subs;
    EXPECT_EQ(Run(kJob,
                  [](CUnitCoreModuleData& m, ErrStatus* s) {
                      ReportTallPartOrder(m, 1, 0, s);
                      ReportPlacePosZRange(m, 2, s);
                      ReportMissingTool(m, 0, s);
                  },
                  &subs),
              (Found{{0x54A9, {"1", "R3", "1"}}, {0x5CC2, {"1", "R2", "0.000"}}, {0x5B10, {"0", "0", "0"}}}));
    EXPECT_EQ(subs, (std::vector<std::uint32_t>{1, 2, 0}));
    char stage[16], slot[64];
    Run(kJob, [&](CUnitCoreModuleData& m, ErrStatus*) { MakeStepStageSlotText(m, 0, stage, slot); });
    EXPECT_STREQ(stage, "1");
    EXPECT_STREQ(slot, "Feeder 1");
}

TEST_P(ModuleSupply, PartNumbersOfAStepThroughItsFeedersAVL) {
    std::vector<int> answers;
    Run(kJob, [&](CUnitCoreModuleData& m, ErrStatus* s) {
        std::int16_t plain = -1, second = -1;
        CUnitCorePartNum* parts = CUnitCorePartNum::GetInstance(0);
        parts->GetPartNumIdxByName("R-10K-0603", &plain);
        parts->GetPartNumIdxByName("R-10K-0603-B", &second);
        // R1 comes from the tape feeder with both AVL members, R3 from the tray of the one part.
        for (std::int16_t step : {0, 1})
            for (std::int16_t part : {plain, second}) answers.push_back(IsPartNumOfPlaceStep(m, step, part, s));
    });
    EXPECT_EQ(answers, (std::vector<int>{1, 1, 1, 0}));
}

TEST_P(ModuleSupply, PickAndPlacePressuresOfHeadType26) {
    const std::string shapes = With(roadjobs::kPartShapes, "item \"PickPressure\" \"100\"\n",
                                    "item \"PickPressure\" \"51\"\nitem \"PENCRPLF\" \"205\"\n"
                                    "item \"LHeadPressureControl\" \"1\"\n");
    const auto pressure = [](CUnitCoreModuleData& m, ErrStatus* s) { CheckFeederPartPressure(m, s); };
    // Once per use: the tape feeder's two AVL members and the tray's part share the shape.
    const Found place = {{0xAB36, {"ZIVL", "R0603", "205", "51", "204"}}};
    EXPECT_EQ(Run(roadjobs::Job({.headType = 26, .shapes = shapes}), pressure), (Found{place[0], place[0], place[0]}));
    EXPECT_EQ(Run(roadjobs::Job({.headType = 8, .shapes = shapes}), pressure), Found{});
}

TEST_P(ModuleSupply, LargePartsWithoutRejectConveyorAndTheRejectTray) {
    const auto large = [](CUnitCoreModuleData& m, ErrStatus* s) { EXPECT_EQ(CheckNGPRejectUnitLargeParts(m, s), 0); };
    Found found = Run(roadjobs::Job({.shapes = roadjobs::TooBigShape()}), large);
    EXPECT_EQ(found, (Found{{0xAB77, {"AutoTool Station:", "", "LCR Unit:No", "Stage Type:SOKA", "R-10K-0603", "R0603",
                                      "50.000", "0.800"}}}));
    EXPECT_EQ(Run(kJob, [](CUnitCoreModuleData& m, ErrStatus* s) { EXPECT_EQ(CheckNGPRejectUnitLargeParts(m, s), 1); }),
              Found{});
    const auto rejectTray = [](CUnitCoreModuleData& m, ErrStatus* s) {
        EXPECT_EQ(CheckRejectTrayDumpPosition(m, s), 1);
        EXPECT_EQ(CheckRejectTrayAVLParts(m, s), 1);
    };
    const std::string toTray = With(roadjobs::kPartShapes, "item \"PTPCRRPT\" \"0\"", "item \"PTPCRRPT\" \"2\"");
    EXPECT_EQ(Run(roadjobs::Job({.process = "item \"RejectTray\" \"1\"\n", .shapes = toTray}), rejectTray),
              (Found{{0xAB82, {"Yes", "SOKA", "R0603", "Tray"}}, {0xAB86, {"Yes", "R-10K-0603"}}}));
    EXPECT_EQ(Run(kJob, rejectTray), Found{});
}

// The nozzle of each used feeder's part against the part body (1.6 x 0.8 mm): the shape's nozzle
// N-1002 of 1.3 mm sticks out 0.25 mm in Y; without a nozzle name the shape's maximum diameter
// (1.0 mm) is held against it. The tape feeder and the tray place the part: one finding each.
TEST_P(ModuleSupply, NozzleProtrudingFromThePlacedParts) {
    const auto withNozzle = [](const std::string& name) {
        const std::string shapes = With(roadjobs::kPartShapes, "item \"PENNZN\" \"N-1001\"",
                                        "item \"PENNZN\" \"" + name + "\"\nitem \"PickupNzlProtrusionChk\" \"1\"");
        return roadjobs::Job({.shapes = shapes});
    };
    const auto protrusion = [](CUnitCoreModuleData& m, ErrStatus* s) { EXPECT_EQ(CheckNozzleProtrusionAll(m, s), 1); };
    const std::pair<std::uint32_t, std::vector<std::string>> named{
        0x5991, {"R0603", "", "", "", "  0.25", "  0.00", "", "N-1002", "", "", "1.30", " 0.00", " 0.00"}};
    EXPECT_EQ(Run(withNozzle("N-1002"), protrusion), (Found{named, named}));
    const std::string indent(16, ' ');
    EXPECT_NE(lines.find("E Error : 80005991\nL Shape Data\nL     R0603\nL         Shape Process\nL             Process\n"
                         "L " + indent + "The nozzle is protruding from the part body. Change the nozzle used for pickup.\n"
                         "L " + indent + "Protrusion length in Y-direction:   0.25 [mm]\n"),
              std::string::npos)
        << lines;
    EXPECT_NE(lines.find("L " + indent + "Nozzle Name     : N-1002\n"
                         "L " + indent + "(The following data is based on the Nozzle Spec data.)\n"
                         "L " + indent + "Nozzle Diameter : 1.30 [mm]\nL " + indent + "Nozzle SizeX    :  0.00 [mm]\n"
                         "L " + indent + "Nozzle SizeY    :  0.00 [mm]\n"),
              std::string::npos)
        << lines;
    const std::pair<std::uint32_t, std::vector<std::string>> unnamed{
        0x5991, {"R0603", "", "", "", "  0.10", "  0.00", "", "", "1.00", "", "", "", ""}};
    EXPECT_EQ(Run(withNozzle(""), protrusion), (Found{unnamed, unnamed}));
    EXPECT_NE(lines.find("L " + indent + "Maximum Diameter: 1.00 [mm]\n"), std::string::npos) << lines;
    // The road's nozzle N-1001 (0.7 mm) fits within the part's 0.8 mm.
    EXPECT_EQ(Run(withNozzle("N-1001"), protrusion), Found{});
}

// The road job's part supplied from a tray of `quantity` stacked parts (every placement takes
// it), on stage type `stage` of a module with head `head`.
std::string StackedTrayJob(const char* quantity, int stage, int head, const std::string& process = "",
                           const char* dump = "0") {
    std::string packages = With(roadjobs::kPackages, "item \"FeederType\" \"Emboss\"",
                                std::string("item \"FeederType\" \"Tray\"\nitem \"PartStackQuantity\" \"") + quantity + "\"");
    const std::string shapes =
        With(roadjobs::kPartShapes, "item \"PTPCRRPT\" \"0\"", std::string("item \"PTPCRRPT\" \"") + dump + "\"");
    return With(roadjobs::Job({.moduleType = 2, .headType = head, .stageType = stage, .process = process, .shapes = shapes}),
                roadjobs::kPackages, packages);
}

// Stacked tray parts need a tray unit (stage type 6, 7 or 20), a head of type 4, 8, 17 or 27, no
// reject tray on a TUKZE stage and no dump back into the pickup tray; the first placement that
// breaks a rule is reported alone.
TEST_P(ModuleSupply, StackedTrayPartsOfTheModule) {
    struct Case {
        const char* name;
        std::string job;
        Found found;
    };
    const Case cases[] = {
        {"one part a cavity", StackedTrayJob("1", 1, 8), {}},
        {"a stage without trays", StackedTrayJob("2", 5, 1), {{0xAB59, {"TUK", "PKG-T8", "2"}}}},
        {"a TUKZ stage with a ZOM head", StackedTrayJob("2", 6, 8), {}},
        {"a head that cannot stack", StackedTrayJob("3", 20, 1), {{0xAB5A, {"ZIV", "PKG-T8", "3"}}}},
        {"the reject tray of a TUKZE stage", StackedTrayJob("2", 7, 27, "item \"RejectTray\" \"2\"\n"),
         {{0xAB5B, {"Yes[ALL Parts]", "PKG-T8", "2"}}}},
        {"the reject tray of a TUKZ stage", StackedTrayJob("2", 6, 4, "item \"RejectTray\" \"1\"\n"), {}},
        {"dumped into the pickup tray", StackedTrayJob("2", 6, 17, "", "3"),
         {{0xAB5C, {"R0603", "Pickup Tray", "PKG-T8", "2"}}}},
    };
    const auto stacked = [](CUnitCoreModuleData& m, ErrStatus* s) { EXPECT_EQ(CheckStackPartsTrayRestriction(m, s), 1); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(c.job, stacked), c.found);
    }
    Run(StackedTrayJob("2", 5, 1), stacked);
    EXPECT_NE(lines.find("E Error : 8000AB59\nL Top\nL     Line name(LINE-A)\nL         Model name(WOX-M1)\n"
                         "L             Configuration\nL                 Modules\n"),
              std::string::npos)
        << lines;
    EXPECT_NE(lines.find("L     Package Data\nL         Part Package Name(PKG-T8)\nL             Package Information\n"
                         "L                 Part stack quantity : 2\n"
                         "L A part supply unit that cannot be used for stacked parts has been specified.\n"),
              std::string::npos)
        << lines;
}

// The tape feeder's part in an embossed tape (one part a cavity) and the tray feeder's (R3, the
// second in insert order) stacked two a cavity on a stage without trays: R3 is reported, alone
// and as the quiet data-check chain runs the pass, going from the tape feeder's first placement
// to the tray's.
TEST_P(ModuleSupply, StackedTrayPartsOfALaterFeeder) {
    std::string packages = roadjobs::kPackages;
    const std::size_t file = packages.find("file 6"), end = packages.rfind("}\n");
    std::string tray = With(packages.substr(file, end - file), "\"PKG-T8\"", "\"PKG-TRAY\"");
    tray = With(tray, "item \"FeederType\" \"Emboss\"", "item \"FeederType\" \"Tray\"\nitem \"PartStackQuantity\" \"2\"");
    packages.insert(end, tray);
    const std::string parts = "group 4 {\n" + roadjobs::PartNumberFile("R-10K-0603") +
                              With(roadjobs::PartNumberFile("R-10K-0603-B"), "\"PKG-T8\"", "\"PKG-TRAY\"") + "}\n";
    const std::string feeders = With(roadjobs::kFeederSetup, "cell \"11101\"\ncell \"1\"\ncell \"0\"\ncell \"R-10K-0603\"",
                                     "cell \"11101\"\ncell \"1\"\ncell \"0\"\ncell \"R-10K-0603-B\"");
    const std::string job = With(roadjobs::Job({.moduleType = 2, .headType = 1, .stageType = 5, .feederSetup = feeders,
                                                .partNumbers = parts}),
                                 roadjobs::kPackages, packages);
    const Found r3{{0xAB59, {"TUK", "PKG-TRAY", "2"}}};
    EXPECT_EQ(Run(job, [](CUnitCoreModuleData& m, ErrStatus* s) { EXPECT_EQ(CheckStackPartsTrayRestriction(m, s), 1); }),
              r3);
    EXPECT_EQ(Run(job,
                  [](CUnitCoreModuleData& m, ErrStatus* s) {
                      CUnitCorePlaceSeq* places = CUnitCorePlaceSeq::GetInstance(m.CoreIndex());
                      const FeederRuns runs(places->Records(), places->Count(),
                                            CUnitCoreFeederData::GetInstance(m.CoreIndex())->FeederCount());
                      ASSERT_EQ(runs.Firsts(), (std::vector<std::int32_t>{0, 1}));
                      TraceLogger& log = TraceLogger::process();
                      const bool wasOn = (log.mode() & TRACE_MODE_ON) != 0 || (log.mode() & TRACE_MODE_SET) == 0;
                      log.set_mode(TRACE_MODE_ON, 0);
                      places->SetRuns(&runs);
                      EXPECT_EQ(CheckStackPartsTrayRestriction(m, s), 1);
                      places->SetRuns(nullptr);
                      log.set_mode(TRACE_MODE_ON, wasOn ? 1 : 0);
                  }),
              r3);
}

// The road job's part number reads its TVR settings from itself (data source 1) and picks up
// with TVR.
TEST_P(ModuleSupply, TopViewRecognitionOfAPart) {
    const auto place = [](CUnitCoreModuleData& m, ErrStatus* s) {
        EXPECT_EQ(CheckTVRPlace_PlaceCheck(m, 0, s), 1);
        TVRDirectionChk_Direction(m, 0, s);
        CheckTvrPickupLowAngleLight(m, 1, 0, s);
    };
    EXPECT_EQ(Run(kJob, place), Found{});
    std::string parts = With(roadjobs::kPartNumbers, "item \"PnTvrPlaceUsing\" \"0\"", "item \"PnTvrPlaceUsing\" \"1\"");
    parts = With(parts, "item \"PMADC\" \"0\"", "item \"PMADC\" \"5\"");
    parts = With(parts, "item \"PnTvrLightingPattern\" \"1\"", "item \"PnTvrLightingPattern\" \"4\"");
    const std::string job = With(kJob, roadjobs::kPartNumbers, parts);
    std::vector<std::uint32_t> subs;
    EXPECT_EQ(Run(job, place, &subs),
              (Found{{0xAB27, {"No", "R0603", "No"}},
                     {0xAB28, {"R-10K-0603", "135"}},
                     {0xABC2, {"R0603", "Red", "Low angle light", "R-10K-0603"}}}));
    EXPECT_EQ(subs, (std::vector<std::uint32_t>{1, 0, 0}));
    // From the part number's own TVR data: without the shape's three TVR lines.
    const std::string indent(20, ' ');
    EXPECT_NE(lines.find("E Error : 8000AB27\n"), std::string::npos) << lines;
    EXPECT_NE(lines.find("L " + indent + "Part Sensor : No\nL     Shape Data\nL         R0603\nL             Shape Process\n"
                         "L                 Process\nL " + indent + "Place\nL " + indent + "    Do Place Check : No\n"
                         "L " + indent + "    Parts presence detection is required for placements based on the top of parts"),
              std::string::npos)
        << lines;
}

// The reporters of the module's TVR pass report the code their caller sets, with the part's texts
// (the road job's first part number R-10K-0603 of shape R0603, a JAV module of stage type SOKA
// without TVR stands).
TEST_P(ModuleSupply, ReportersOfTheTopViewPass) {
    std::vector<std::uint32_t> subs;
    const Found found = Run(
        kJob,
        [](CUnitCoreModuleData& m, ErrStatus* s) {
            const auto with = [s](std::uint32_t code, std::uint32_t sub = 0) {
                *s = {code, sub};
                return s;
            };
            ReportTvrStandModuleType(m, 0, with(0xAB2C));
            ReportTvrStandStageType(m, 1, with(0xAB2D));
            ReportTvrStandRequired(m, 0, 0, with(0xAB2E));
            ReportTvrPartSize(m, 0, 10.0005, 1.2, with(0x59E8));
            ReportTvrHead(m, 0, 25, 2, with(0xAB2F));
            ReportTvrHead(m, 0, 8, 2, with(0xAB2F));
            const std::int32_t fluxOnly[12] = {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0};
            ReportTvrOtherFeatures(m, fluxOnly, with(0x59EA));
            ReportTvrCombination(m, 0, 0, 2, 1, 1, 0, 1, with(0x59E9, 1));
            ReportLCRUnitRequired(m, 0, 0, with(0xAB3C));
            EXPECT_EQ(s->ErrCode, 0u);  // each reporter clears the status
        },
        &subs);
    const std::vector<std::string> flux = {"No", "No", "No", "No", "No", "Yes", "No", "No", "No", "No", "No", "No"};
    EXPECT_EQ(found, (Found{{0xAB2C, {"JAV", "None"}},
                            {0xAB2D, {"None", "None"}},
                            {0xAB2E, {"R-10K-0603", "R0603", "None"}},
                            {0x59E8, {"R0603", "10.001", "1.200"}},
                            {0xAB2F, {"R-10K-0603", "R0603", "ZW(VY)"}},
                            {0xAB2F, {"R-10K-0603", "R0603", "ZOM"}},
                            {0x59EA, flux},
                            {0x59E9, {"R0603", "First part only", "Yes", "No", "Yes", "Yes-use error part", "R-10K-0603"}},
                            {0xAB3C, {"R-10K-0603", "R0603", "No"}}}));
    EXPECT_EQ(subs, (std::vector<std::uint32_t>{0, 0, 0, 0, 0, 0, 0, 1, 0}));
    EXPECT_NE(lines.find("E Error : 800059EA\n"
                         "L Functions which cannot be used at the same time as TVR placement are specified.\n"
                         "L     Dip placement: Yes\n"),
              std::string::npos)
        << lines;
    EXPECT_NE(lines.find("W Warning : 8000AB3C\nL Part Number : R-10K-0603\nL     Shape Data : R0603\n"), std::string::npos)
        << lines;
}

// A part-height finding of a part that picks and places with TVR becomes the TVR case (SubErrCode
// 0x59E8, answer 0); another finding, or a part that does not place with TVR, is left alone.
TEST_P(ModuleSupply, PartHeightFindingOfATopViewPart) {
    struct Case {
        const char* name;
        const char* place;  // the part number's place using TVR
        std::uint32_t code;
        int answer;
        std::uint32_t sub;
    };
    const Case cases[] = {
        {"0x5463 of a TVR placement", "1", 0x5463, 0, 0x59E8},
        {"0x54CB of a TVR placement", "1", 0x54CB, 0, 0x59E8},
        {"another finding", "1", 0x5462, 1, 7},
        {"picked up with TVR, placed without", "0", 0x5463, 1, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string parts = With(roadjobs::kPartNumbers, "item \"PnTvrPlaceUsing\" \"0\"",
                                       std::string("item \"PnTvrPlaceUsing\" \"") + c.place + "\"");
        ErrStatus kept{0, 0};
        int answer = -1;
        Run(With(kJob, roadjobs::kPartNumbers, parts), [&](CUnitCoreModuleData& m, ErrStatus*) {
            kept = {c.code, 7};
            answer = PriCheckTVRPartsHeight(m, 0, 0, &kept);
        });
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(kept.ErrCode, c.code);
        EXPECT_EQ(kept.SubErrCode, c.sub);
    }
}

// A supply direction above 3 is a diagonal supply that TVR cannot handle: its angle in the finding.
TEST_P(ModuleSupply, DiagonalSupplyDirectionsOfATopViewPart) {
    for (const auto& [code, angle] : std::vector<std::pair<const char*, const char*>>{{"4", "45"}, {"7", "315"}}) {
        const std::string parts =
            With(roadjobs::kPartNumbers, "item \"PMADC\" \"0\"", std::string("item \"PMADC\" \"") + code + "\"");
        EXPECT_EQ(Run(With(kJob, roadjobs::kPartNumbers, parts),
                      [](CUnitCoreModuleData& m, ErrStatus* s) { TVRDirectionChk_Direction(m, 0, s); }),
                  (Found{{0xAB28, {"R-10K-0603", angle}}}));
    }
}

// The low-angle light (lighting pattern 4) of a part's TVR pick-up or direction check: reported by
// the data source (shape 0xAB8A and 0xABC0, part number 0xABC2 and 0xABC3); with the colour filter
// the blue light passes.
TEST_P(ModuleSupply, LowAngleLightOfTheTopView) {
    struct Case {
        const char* name;
        const char* source;  // the part number's TVR data to use
        bool chkDir;         // the direction check's lighting, else the pick-up's
        const char* colour, *pattern;
        std::int32_t filter;
        Found found;
    };
    const Case cases[] = {
        {"part number, pick-up, red", "1", false, "1", "4", 1, {{0xABC2, {"R0603", "Red", "Low angle light", "R-10K-0603"}}}},
        {"part number, pick-up, blue through the filter", "1", false, "2", "4", 1, {}},
        {"part number, pick-up, blue", "1", false, "2", "4", 0, {{0xABC2, {"R0603", "Blue", "Low angle light", "R-10K-0603"}}}},
        {"part number, pick-up, pattern 3", "1", false, "1", "3", 0, {}},
        {"part number, direction check", "1", true, "1", "4", 1, {{0xABC3, {"R0603", "Red", "Low angle light", "R-10K-0603"}}}},
        {"shape, pick-up", "0", false, "2", "4", 0, {{0xAB8A, {"R0603", "Blue", "Low angle light", "R-10K-0603"}}}},
        {"shape, direction check", "0", true, "1", "4", 1, {{0xABC0, {"R0603", "Red", "Low angle light", "R-10K-0603"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same settings in the part number's and the shape's TVR items; the source chooses.
        const std::string own = c.chkDir ? std::string("item \"ChkDir\" \"1\"\nitem \"ChkDirLightingColor\" \"") +
                                               c.colour + "\"\nitem \"ChkDirLightingPattern\" \"" + c.pattern + "\"\n"
                                         : std::string("item \"PnTvrLightingColor\" \"") + c.colour +
                                               "\"\nitem \"PnTvrLightingPattern\" \"" + c.pattern + "\"\n";
        std::string parts = With(roadjobs::kPartNumbers, "item \"PnTvrDatatoUse\" \"1\"",
                                 std::string("item \"PnTvrDatatoUse\" \"") + c.source + "\"");
        parts = With(parts, "item \"PnTvrLightingColor\" \"1\"\nitem \"PnTvrLightingPattern\" \"1\"\n", own);
        const std::string tvr = c.chkDir ? std::string("item \"TvrChkDir\" \"1\"\nitem \"TvrChkDirLightingColor\" \"") +
                                               c.colour + "\"\nitem \"TvrChkDirLightingPattern\" \"" + c.pattern + "\"\n"
                                         : std::string("item \"TvrPickUpUsing\" \"1\"\nitem \"TvrLightingColor\" \"") +
                                               c.colour + "\"\nitem \"TvrLightingPattern\" \"" + c.pattern + "\"\n";
        const std::string shapes =
            With(roadjobs::kPartShapes, "BLOCK 3 \"VISION\" {\nitem \"PTPVICVT\"",
                 "BLOCK 3 \"TVR\" {\n" + tvr + "}\nBLOCK 3 \"VISION\" {\nitem \"PTPVICVT\"");
        const std::int32_t filter = c.filter;
        const bool chkDir = c.chkDir;
        EXPECT_EQ(Run(With(roadjobs::Job({.shapes = shapes}), roadjobs::kPartNumbers, parts),
                      [filter, chkDir](CUnitCoreModuleData& m, ErrStatus* s) {
                          EXPECT_EQ(chkDir ? CheckTvrChkDirLowAngleLight(m, filter, 0, s)
                                           : CheckTvrPickupLowAngleLight(m, filter, 0, s),
                                    1);
                      }),
                  c.found);
    }
}

TEST_P(ModuleSupply, VisionEnhancedModeOfASuperResolutionPart) {
    const std::string shapes = With(roadjobs::kPartShapes, "item \"PTPVICVT\" \"60\"", "item \"PTPVICVT\" \"18\"");
    const auto enhanced = [](CUnitCoreModuleData& m, ErrStatus* s) {
        ErrStatus own{0, 0};
        CUnitCorePartNum::GetInstance(0)->SetProgVASRImageMode(0, 1, &own);
        CheckVisionEnhancedMode(m, s);
    };
    const Found found = Run(roadjobs::Job({.shapes = shapes}), enhanced);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0], (std::pair<std::uint32_t, std::vector<std::string>>{0xB01B, {"R-10K-0603", "R0603", "ZOM"}}));
    EXPECT_EQ(found[1].first, 0xB01Cu);
    EXPECT_EQ(found[2].first, 0xB01Du);
    const auto L = [](int indent, const std::string& text) { return "L " + std::string(indent, ' ') + text + "\n"; };
    const std::string mode = L(8, "Shape Data") + L(12, "Part shape name(R0603)") + L(16, "Shape Process") +
                             L(19, "Vision") + L(20, "Enhanced Mode     Yes");
    EXPECT_NE(lines.find(mode + L(16, "Head Type : ZOM") +
                         L(22, "[Enhanced Mode] cannot be set for the specified head.")),
              std::string::npos)
        << lines;
    EXPECT_NE(lines.find(mode + L(16, "Camera Type : " + found[1].second[2]) +
                         L(22, "[Enhanced Mode] cannot be set for the specified camera.")),
              std::string::npos)
        << lines;
}

// A ZAN head of operation type A places a part whose shape controls the vacuum-break pressure (2)
// in mode 0 only with soft place mode 0 or 1.
TEST_P(ModuleSupply, SoftPlacingUnderVacuumBreakPressureControl) {
    struct Case {
        const char* name;
        int head;
        const char* operation, *control, *mode, *soft;
        Found found;
    };
    const Case cases[] = {
        {"soft place mode 2", 15, "2", "2", "0", "2", {{0xB02E, {"R0603", "2"}}}},
        {"soft place mode 3", 15, "2", "2", "0", "3", {{0xB02E, {"R0603", "3"}}}},
        {"soft place mode 1", 15, "2", "2", "0", "1", {}},
        {"vacuum-break mode 1", 15, "2", "2", "1", "2", {}},
        {"vacuum-break control 1", 15, "2", "1", "0", "2", {}},
        {"operation type S", 15, "1", "2", "0", "2", {}},
        {"a ZOM head", 8, "2", "2", "0", "2", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string shapes =
            With(roadjobs::kPartShapes, "item \"PickPressure\" \"100\"\n",
                 std::string("item \"PickPressure\" \"100\"\nitem \"VacuumBreakPressureControl\" \"") + c.control +
                     "\"\nitem \"VacuumBreakPressureMode\" \"" + c.mode + "\"\nitem \"SoftPlaceMode\" \"" + c.soft +
                     "\"\n");
        const std::string job = roadjobs::Job(
            {.headType = c.head, .moduleGeneral = std::string("item \"OperationType\" \"") + c.operation + "\"\n",
             .shapes = shapes});
        EXPECT_EQ(Run(job, [](CUnitCoreModuleData& m, ErrStatus* s) { EXPECT_EQ(CheckSoftPlaceVacuumBreakMode(m, 0, s), 1); }),
                  c.found);
    }
}

// A ZUPV head checks the presence of a placed part through a nozzle of 2.5 mm or more, and not
// through the nozzles VUX-AKOR-TEM and VUX-AMEL-TEM; the shape names the nozzle or gives its
// diameters.
TEST_P(ModuleSupply, PartPresenceCheckThroughTheNozzle) {
    struct Case {
        const char* name;
        std::string nozzle, diameter;  // the shape's nozzle, renamed in the nozzle data, and its diameter
        std::string minimum;           // the shape's minimum diameter
        Found found;
    };
    const Case cases[] = {
        {"a named nozzle of 2.5 mm", "N-1001", "2.5", "0.40", {}},
        {"a named nozzle of 2.49 mm", "N-1001", "2.49", "0.40",
         {{0x5458, {"R0603", "Name", " 0.00", " 0.00", "N-1001", " 2.50", "ZUPV"}}}},
        {"VUX-AKOR-TEM of 2.5 mm", "VUX-AKOR-TEM", "2.5", "0.40",
         {{0x5458, {"R0603", "Name", " 0.00", " 0.00", "VUX-AKOR-TEM", " 2.50", "ZUPV"}}}},
        {"VUX-AMEL-TEM of 3 mm", "VUX-AMEL-TEM", "3.0", "0.40",
         {{0x5458, {"R0603", "Name", " 0.00", " 0.00", "VUX-AMEL-TEM", " 2.50", "ZUPV"}}}},
        {"no nozzle, 2.5 mm at least", "", "0.7", "2.50", {}},
        {"no nozzle, 0.4 mm at least", "", "0.7", "0.40",
         {{0x5458, {"R0603", "MinMax", " 0.40", " 1.00", "", " 2.50", "ZUPV"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string shapes = With(roadjobs::kPartShapes, "item \"PENNZN\" \"N-1001\"",
                                  "item \"PENNZN\" \"" + c.nozzle + "\"\nitem \"PTPCRPLC\" \"1\"");
        shapes = With(shapes, "item \"PENNMI\" \"0.40\"", "item \"PENNMI\" \"" + c.minimum + "\"");
        std::string nozzles = roadjobs::kNozzleAvail;
        if (!c.nozzle.empty()) nozzles = With(nozzles, "cell \"N-1001\"", "cell \"" + c.nozzle + "\"");
        nozzles = With(nozzles, "cell \"NZL-1001\"\ncell \"0.7\"", "cell \"NZL-1001\"\ncell \"" + c.diameter + "\"");
        const std::string job = roadjobs::Job({.headType = 27, .nozzleAvail = nozzles, .shapes = shapes});
        EXPECT_EQ(Run(job, [](CUnitCoreModuleData& m, ErrStatus* s) { EXPECT_EQ(CheckPartPresenceNozzle(m, 0, s), 1); }),
                  c.found);
    }
    EXPECT_NE(lines.find("E Error : 80005458\nL Shape Data\nL     Part shape name (R0603)\nL         Shape Process\n"
                         "L             Process\nL                 Minimum Diameter :  0.40\n"
                         "L                 Maximum Diameter :  1.00\n"
                         "L                 The part presence check function is enabled. However, when picking up parts "
                         "using a nozzle with diameter less than  2.50 mm with a ZUPV heads, it is not possible to "
                         "detect the presence of parts.\n"),
              std::string::npos)
        << lines;
}

// With the placing pitch fixed, a local mark ("N") of the board that references no fiducial mark.
TEST_P(ModuleSupply, FixedPlacingPitchMarksOfALocalMark) {
    // The mark stays in use through a placement.
    std::string coordinate = roadjobs::kCoordinate;
    const std::string marksEnd = "cell \"GFM\"\ncell \"3\"\ncell \"\"\nendrow\n}\n";
    const std::size_t last = coordinate.rfind(marksEnd, coordinate.find("LEVEL2 0 \"WOX-M1\""));
    ASSERT_NE(last, std::string::npos);
    coordinate.insert(last + marksEnd.size() - 2,
                      "cell \"3\"\ncell \"1\"\ncell \"NM1\"\ncell \"0\"\ncell \"N\"\ncell \"50.000\"\n"
                      "cell \"30.000\"\ncell \"GFM\"\ncell \"3\"\ncell \"\"\nendrow\n");
    // R3 places by the local mark, which makes it a mark in use.
    coordinate = With(coordinate, "cell \"R3\"\ncell \"FID1\"\ncell \"FID2\"", "cell \"R3\"\ncell \"NM1\"\ncell \"\"");
    coordinate = With(coordinate, "cell \"2\"\ncell \"2\"\nendrow\n}\n}\n",
                      "cell \"2\"\ncell \"2\"\nendrow\ncell \"3\"\ncell \"3\"\nendrow\n}\n}\n");
    const auto pitch = [](CUnitCoreModuleData& m, ErrStatus* s) { EXPECT_EQ(CheckFixPlacementPitchMarks(m, s), 1); };
    const auto marks = [](const Found& found) {
        Found out;
        for (const auto& f : found)
            if (f.first == 0x2170) out.push_back(f);
        return out;
    };
    EXPECT_EQ(marks(Run(roadjobs::Job({.process = "item \"FixPlacementPitch\" \"1\"\n", .coordinate = coordinate}),
                        pitch)),
              (Found{{0x2170, {"1", "NM1"}}}));
    EXPECT_EQ(Run(roadjobs::Job({.coordinate = coordinate}), pitch), Found{});
}

// A tray feeder of kind W on adapter 1 (the default): its positions 1 and 2 lie within the mark
// camera's reach, positions 5 and 6 not at all; the road job's part picks up with TVR.
TEST_P(ModuleSupply, TrayCavitiesOutOfTheMarkCamerasReach) {
    std::string job = With(kJob, "item \"FeederType\" \"Emboss\"", "item \"FeederType\" \"Tray\"");
    job = With(job, "cell \"11101\"\ncell \"1\"", "cell \"11405\"\ncell \"4\"");
    const auto stroke = [](std::int32_t feederId, int answer) {
        return [feederId, answer](CUnitCoreModuleData&, ErrStatus* s) {
            EXPECT_EQ(CUnitCoreFeederData::GetInstance(0)->CheckTrayTVRStrokeRange(8, 4, feederId, 0, 300.0, 200.0, s),
                      answer);
        };
    };
    std::vector<std::uint32_t> subs;
    const Found found = Run(job, stroke(11405, 1), &subs);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].first, 0x5745u);
    const std::vector<std::string> tail(found[0].second.begin() + 1, found[0].second.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"0", "R0603", "All parts", "No", "No", "PKG-T8", "Tray", "0", "0", "-",
                                              "ALL", "R-10K-0603"}));
    EXPECT_EQ(subs, std::vector<std::uint32_t>{1});  // the part number's own TVR data
    const std::string near = With(job, "cell \"11405\"", "cell \"11401\"");
    EXPECT_EQ(Run(near, stroke(11401, 1)), Found{});
    // A module slot is not tested.
    EXPECT_EQ(Run(job, stroke(11001, 1)), Found{});
}

// On a TUKZ stage a part to the reject conveyor may be 15 mm in length, width, height and pin
// length together, and 5 mm long and wide, at least (the road job's part is 0.45 mm high, without
// pins; its size as the vision hand-off gives it).
const std::string kSmallPartLines =
    "E Error : 800054EC\nL Top\nL     LINE-A\nL         WOX-M1\nL             Configuration\n"
    "L                 Process Options\nL                     Stage No : 1\nL                     Slot  No : 1\n"
    "L                     Because the part size is small, parts may fall if rejected to the reject\n"
    "L                     parts conveyor and cause damage to the conveyor.\n"
    "L                     Part size: Combined Length (X), Width (Y), Height is 15 mm or less; or\n"
    "L                     individual Length (X) or Width (Y) is less than 5 mm.\n"
    "L                     If it is not necessary to reject the part to the reject parts conveyor,\n"
    "L                     specify a different reject location.\n";

TEST_P(ModuleSupply, SmallPartsToTheRejectConveyor) {
    struct Case {
        const char* name;
        int stage;
        double length, width;
        bool finding;
    };
    const Case cases[] = {
        {"15 mm in all", 6, 5.0, 9.55, true},       {"15.001 mm in all", 6, 5.0, 9.551, false},
        {"4.999 mm long", 6, 4.999, 20.0, true},     {"4.999 mm wide", 20, 20.0, 4.999, true},
        {"on a stage without reject tray", 1, 4.0, 4.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto size = [&c](CUnitCoreModuleData& m, ErrStatus* s) {
            ErrStatus own{0, 0};
            for (std::int16_t part : {0, 1}) CUnitCorePartNum::GetInstance(0)->SetProgMaxSize(part, c.length, c.width, &own);
            PriChkNGPRejectUnitNGPartsSize(m, 0, s);
        };
        const Found expected = c.finding ? Found{{0x54EC, {"1", "1"}}} : Found{};
        EXPECT_EQ(Run(roadjobs::Job({.moduleType = 2, .stageType = c.stage}), size), expected);
        if (c.finding) {
            EXPECT_NE(lines.find(kSmallPartLines), std::string::npos) << lines;
        }
    }
}

}  // namespace
