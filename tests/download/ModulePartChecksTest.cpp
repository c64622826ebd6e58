// The module checks of the part numbers run by the data check of a lane's download, in both
// job-access modes: the shapes' soft pick-up and soft placing modes against the head.
#include "SeqUnitJob.h"

#include "ModuleClasses/Check/ProdProg/Module/ModuleFeatureChecks.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using roadjobs::JobParts;
using seqjob::Mode;

using seqjob::Replaced;

// The road job's shape with further items of its PROCESS.PROCESS block.
std::string ShapeWith(const std::string& items) {
    return Replaced(roadjobs::kPartShapes, "item \"PickPressure\" \"100\"\n", "item \"PickPressure\" \"100\"\n" + items);
}

class ModulePartChecks : public seqjob::Fixture {};

// The findings of the download with one of the codes.
std::vector<std::pair<std::uint32_t, std::vector<std::string>>> Only(
    const std::vector<unittest::Finding>& all, std::initializer_list<std::uint32_t> codes) {
    std::vector<std::pair<std::uint32_t, std::vector<std::string>>> seen;
    for (const auto& f : all)
        for (std::uint32_t c : codes)
            if (f.code == c) seen.push_back({f.code, f.texts});
    return seen;
}

INSTANTIATE_TEST_SUITE_P(BothModes, ModulePartChecks, ::testing::Values(Mode::HostReader, Mode::JobImage),
                         seqjob::ModeName);

TEST_P(ModulePartChecks, SoftModesAgainstTheHead) {
    using Seen = std::vector<std::pair<std::uint32_t, std::vector<std::string>>>;
    struct Case {
        const char* name;
        int head;
        std::string items;
        Seen seen;
    };
    const std::pair<std::uint32_t, std::vector<std::string>> pick{0xB013, {"R0603", "1"}}, place{0xB016, {"R0603", "2"}};
    const Case cases[] = {
        {"soft pick on a head that has it", 8, "item \"SoftPickMode\" \"1\"\n", {}},
        {"soft place on a head that has it", 8, "item \"SoftPlaceMode\" \"2\"\n", {}},
        // Once per part number: both of the road job's part numbers take the shape.
        {"soft pick on a head without it", 1, "item \"SoftPickMode\" \"1\"\n", {pick, pick}},
        {"soft place on a head without it", 1, "item \"SoftPlaceMode\" \"2\"\n", {place, place}},
        {"neither", 1, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string nests = roadjobs::NestsOfHead(c.head == 1 ? "QOTA" : "QEBA");  // ZIV on a ZOK nest
        EXPECT_EQ(Run(seqjob::OwnModule({.headType = c.head, .nests = nests, .shapes = ShapeWith(c.items)})), 1);
        EXPECT_EQ(Only(findings, {0xB013, 0xB016}), c.seen);
    }
}

// The module's ZAN operation type, part-side barcode reader, TVR stand and single-vibration
// stick feeders against its kind, revision, stages and heads (module type 1 of revision 0 with
// stage type 1 and head type 8).
TEST_P(ModulePartChecks, ConfigurationAgainstTheModule) {
    using Seen = std::vector<std::pair<std::uint32_t, std::vector<std::string>>>;
    const std::string vib = seqjob::Replaced(roadjobs::kFeederSetup, "cell \"TAPE8\"", "cell \"PUKRA-MOGT01\"");
    struct Case {
        const char* name;
        JobParts parts;
        Seen seen;
    };
    const Case cases[] = {
        {"ZAN operation type 2 on revision 0",
         {.headType = 15, .moduleGeneral = "item \"OperationType\" \"2\"\n"},
         {{0xAB7A, {"JAV", "ZAN", "TypeA"}}}},
        {"ZAN operation type 1", {.headType = 15, .moduleGeneral = "item \"OperationType\" \"1\"\n"}, {}},
        {"part-side barcode reader on the module and head",
         {.moduleGeneral = "item \"PartSideBarcodeReader\" \"1\"\n"},
         {{0xAB93, {"JAV", "GUMIX"}}, {0xAB95, {"ZOM", "GUMIX"}}}},
        {"TVR stand on module type 1 and stage type 1",
         {.moduleGeneral = "item \"TVRStand\" \"1\"\n"},
         {{0xAB2C, {"JAV", "Standard"}}, {0xAB2D, {"SOKA", "Standard"}}}},
        {"single-vibration stick feeder on head type 2", {.headType = 2, .feederSetup = vib},
         {{0x5483, {"1 - Head Type:ZOK", "NULL"}}}},
        {"single-vibration stick feeder on head type 8", {.feederSetup = vib}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(seqjob::OwnModule(c.parts)), 1);
        EXPECT_EQ(Only(findings, {0xAB7A, 0xAB93, 0xAB94, 0xAB95, 0xAB2C, 0xAB2D, 0x5483}), c.seen);
    }
}

// Part features of the road job's parts (shape R0603: the tape feeder's two AVL part numbers and
// the tray's part number, by feeder; two part numbers) against module type 1 of revision 0:
// transfer speed types by feeder part, slow dipping by part number, the automatic offset limit
// by shape.
TEST_P(ModulePartChecks, PartFeaturesAgainstTheHead) {
    using Seen = std::vector<std::pair<std::uint32_t, std::vector<std::string>>>;
    const std::string flux = "BLOCK 3 \"FLUX\" {\nitem \"PENFCFD\" \"1\"\nitem \"SqueegeeHeight\" \"0.5\"\n"
                             "item \"SlowDippingHeightMode\" \"1\"\n}\n";
    const std::string dipping = seqjob::Replaced(roadjobs::kPartShapes, "BLOCK 3 \"MARK\"", flux + "BLOCK 3 \"MARK\"");
    const std::pair<std::uint32_t, std::vector<std::string>> revision{0xB020, {"R0603", "1"}}, head{0xB021, {"R0603", "1"}},
        slow{0xB02B, {"R0603", "1"}};
    struct Case {
        const char* name;
        int head;
        std::string shapes;
        Seen seen;
    };
    const Case cases[] = {
        {"transfer speed type off a late revision, on a head that has it", 8,
         ShapeWith("item \"TRANSSPEEDTYP\" \"1\"\n"), {revision, revision, revision}},
        {"transfer speed type on a head without it", 2, ShapeWith("item \"TRANSSPEEDTYP\" \"1\"\n"),
         {revision, head, revision, head, revision, head}},
        {"slow dipping on a head without it", 8, dipping, {slow, slow}},
        {"slow dipping on a head that has it", 10, dipping, {}},
        {"slow dipping on a ZAN head", 15, dipping, {}},
        // Once per shape: the road job's shape is 1.6 x 0.8 mm, beyond the limit check's 0.45 mm.
        {"automatic offset limit on a part too large for it", 8, ShapeWith("item \"AutoOffsetLimitCheck\" \"1\"\n"),
         {{0xB032, {"R0603", "1.600", "0.800", "Yes"}}}},
        {"no automatic offset limit", 8, ShapeWith("item \"AutoOffsetLimitCheck\" \"0\"\n"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(seqjob::OwnModule({.headType = c.head, .shapes = c.shapes})), 1);
        EXPECT_EQ(Only(findings, {0xB020, 0xB021, 0xB02B, 0xB032}), c.seen);
    }
}

}  // namespace

namespace {

// Place-precision priority of the road job's shape (both part numbers take it) against the
// module: the heads, cameras and revisions that place with it (0x5461), the parts that cannot take
// it (0x59FC; the size is the vision part size, 1.6 mm in X, and twice the pickup offset),
// and with a ZAN head in high-productivity mode the warning of each feeder part (0xABD1: the tape
// feeder's two AVL members and the tray's part number). A shape of no part number (0x598D) is not
// loaded by a download.
TEST_P(ModulePartChecks, PlacePriorityAgainstTheModule) {
    using Seen = std::vector<std::pair<std::uint32_t, std::vector<std::string>>>;
    const std::string priority = "item \"DoPlacePrecisionPriority\" \"1\"\n";
    const std::string highProductivity = "item \"OperationType\" \"1\"\n";
    struct Case {
        const char* name;
        JobParts parts;
        bool highMode;
        Seen seen;
    };
    const Case cases[] = {
        {"ZAN head on revision 6", {.moduleType = 701, .headType = 15, .shapes = ShapeWith(priority)}, false, {}},
        {"ZAN head on revision 3", {.moduleType = 301, .headType = 15, .shapes = ShapeWith(priority)}, false,
         {{0x5461, {"JAV", "ZAN", "R0603"}}}},
        {"a ZOM head of module type 2 on revision 3 passes over it",
         {.moduleType = 302, .stageType = 2, .shapes = ShapeWith(priority)}, false, {}},
        {"pushed after placing", {.moduleType = 701, .headType = 15,
                                   .shapes = ShapeWith(priority + "item \"IsPushSequence\" \"1\"\n")}, false,
         {{0x59FC, {"R0603"}}}},
        {"ZUV head with camera 9: 13.2 mm with twice the pickup offset",
         {.moduleType = 602, .headType = 19, .stageType = 2, .moduleGeneral = "item \"CAMERATYPE\" \"9\"\n",
          .shapes = ShapeWith(priority + "item \"PTPCRPUX\" \"5.8\"\n")}, false, {{0x59FC, {"R0603"}}}},
        {"ZUV head with camera 9: 13.0 mm with twice the pickup offset",
         {.moduleType = 602, .headType = 19, .stageType = 2, .moduleGeneral = "item \"CAMERATYPE\" \"9\"\n",
          .shapes = ShapeWith(priority + "item \"PTPCRPUX\" \"5.7\"\n")}, false, {}},
        {"ZAN head in high-productivity mode on revision 5",
         {.moduleType = 601, .headType = 15, .moduleGeneral = highProductivity, .shapes = ShapeWith(priority)}, true,
         {{0xABD1, {"1", "1", "R0603"}}, {0xABD1, {"1", "1", "R0603"}}, {0xABD1, {"1", "1", "R0603"}}}},
        {"ZAN head in high-productivity mode on revision 6",
         {.moduleType = 701, .headType = 15, .moduleGeneral = highProductivity, .shapes = ShapeWith(priority)}, true,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string job = roadjobs::Job(seqjob::OwnModule(c.parts));
        if (c.highMode)
            job = Replaced(job, "item \"HighProductivityMode\" \"0\"", "item \"HighProductivityMode\" \"1\"");
        RunText(job);
        EXPECT_EQ(Only(findings, {0x5461, 0x598D, 0x59FC, 0xABD1}), c.seen);
    }
}

}  // namespace

namespace {

// The module's TVR pass over the feeder parts (the road job's part numbers carry their own TVR
// settings: pick-up with TVR on, shutter speed 100, a template name). The combination of the
// settings is held against every feeder part; the head, stand, size, feature and part-number
// rules against those of a first placement (the tape feeder's first AVL member and the tray's
// part number; the second AVL member is placed by no placement).
TEST_P(ModulePartChecks, TopViewRecognitionAgainstTheModule) {
    using Seen = std::vector<std::pair<std::uint32_t, std::vector<std::string>>>;
    // Both part numbers with `from` of their TVR section replaced by `to`.
    const auto parts = [](const std::string& from, const std::string& to) {
        std::string t = roadjobs::kPartNumbers;
        for (std::size_t at = t.find(from); at != std::string::npos; at = t.find(from, at + to.size()))
            t.replace(at, from.size(), to);
        return t;
    };
    const std::string placeItem = "item \"PnTvrPlaceUsing\" \"0\"\n", speedItem = "item \"PnTvrShutterSpeed\" \"100\"\n";
    const auto twice = [](const Seen& once) {
        Seen all = once;
        all.insert(all.end(), once.begin(), once.end());
        return all;
    };
    struct Case {
        const char* name;
        JobParts parts;
        Seen seen;
    };
    const Case cases[] = {
        {"pick-up on a ZOM head", {}, {}},
        {"pick-up on a ZIV head", {.headType = 1}, twice({{0xAB3D, {"R-10K-0603", "R0603", "ZIV"}}})},
        {"shutter speed 130", {.partNumbers = parts(speedItem, "item \"PnTvrShutterSpeed\" \"130\"\n")}, {}},
        {"shutter speed 130.001", {.partNumbers = parts(speedItem, "item \"PnTvrShutterSpeed\" \"130.001\"\n")},
         twice({{0x5854, {"R-10K-0603", "R0603", "130.001"}}})},
        {"shutter speed 130.001 with the low-angle light",
         {.partNumbers = parts("item \"PnTvrLightingPattern\" \"1\"\nitem \"PnTvrShutterSpeed\" \"100\"\n",
                               "item \"PnTvrLightingPattern\" \"4\"\nitem \"PnTvrShutterSpeed\" \"130.001\"\n")},
         {}},
        {"pickup compensation from an embossed tape",
         {.partNumbers = parts(placeItem, placeItem + "item \"PnDevicePickupCompensation\" \"1\"\n")}, {}},
        {"placing with TVR on a ZOM head without stand or part sensor", {.partNumbers = parts(placeItem, "item \"PnTvrPlaceUsing\" \"1\"\n")},
         twice({{0xAB2E, {"R-10K-0603", "R0603", "None"}},
                {0xAB2F, {"R-10K-0603", "R0603", "ZOM"}},
                {0xAB27, {"No", "R0603", "No"}},
                {0x5862, {"R-10K-0603"}}})},
        {"direction check without pick-up on a ZIV head",
         {.headType = 1,
          .partNumbers = parts("item \"PnTvrPickUpUsing\" \"1\"\n", "item \"PnTvrPickUpUsing\" \"0\"\nitem \"ChkDir\" \"1\"\n")},
         twice({{0xAB3E, {"R-10K-0603", "R0603", "ZIV"}}, {0x5861, {"R-10K-0603"}}})},
    };
    const std::initializer_list<std::uint32_t> codes = {0x59E9, 0xAB2E, 0x59E8, 0xAB2F, 0xAB3D, 0xAB3E, 0x59EA, 0xAB27,
                                                        0xAB28, 0x5862, 0x583F, 0x5854, 0x5855, 0x5860, 0x5861};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(seqjob::OwnModule(c.parts)), 1);
        EXPECT_EQ(Only(findings, codes), c.seen);
    }
}

// Pick-up and placing with TVR and the device pickup compensation: a combination the module
// cannot run, reported for every feeder part with its settings (SubErrCode the data source, 1).
TEST_P(ModulePartChecks, CombinationOfTopViewSettings) {
    const std::string items = "item \"PnTvrPlaceUsing\" \"1\"\nitem \"PnDevicePickupCompensation\" \"1\"\n";
    const std::string numbers = Replaced(Replaced(roadjobs::kPartNumbers, "item \"PnTvrPlaceUsing\" \"0\"\n", items),
                                         "item \"PnTvrPlaceUsing\" \"0\"\n", items);
    EXPECT_EQ(Run(seqjob::OwnModule({.partNumbers = numbers})), 1);
    const auto texts = [](const char* part) {
        return std::vector<std::string>{"R0603", "All parts", "Yes", "No", "No", "Yes-use error part", part};
    };
    using Seen = std::vector<std::pair<std::uint32_t, std::vector<std::string>>>;
    EXPECT_EQ(Only(findings, {0x59E9}),
              (Seen{{0x59E9, texts("R-10K-0603")}, {0x59E9, texts("R-10K-0603-B")}, {0x59E9, texts("R-10K-0603")}}));
    for (const auto& f : findings) {
        if (f.code == 0x59E9) {
            EXPECT_EQ(f.sub, 1u);
        }
    }
}

// The low-angle light (lighting pattern 4) of the first part number's TVR pick-up or direction
// check, by its data source (the part number's own items or the shape's), held against each
// feeder part that takes it (the tape feeder's first AVL member and the tray's part). The blue
// light's finding depends on a colour filter the data check is not given: traced, not reported.
TEST_P(ModulePartChecks, LowAngleLightOfTheFeederParts) {
    using Seen = std::vector<std::pair<std::uint32_t, std::vector<std::string>>>;
    struct Case {
        const char* name;
        const char* source;  // PnTvrDatatoUse: 1 the part number's items, 0 the shape's
        bool chkDir;
        const char *colour, *pattern;
        std::uint32_t code;  // 0: no finding
        const char* colourText;
    };
    const Case cases[] = {
        {"part number, pick-up, red", "1", false, "1", "4", 0xABC2, "Red"},
        {"part number, direction check, red", "1", true, "1", "4", 0xABC3, "Red"},
        {"shape, pick-up, red", "0", false, "1", "4", 0xAB8A, "Red"},
        {"shape, direction check, red", "0", true, "1", "4", 0xABC0, "Red"},
        {"part number, pick-up, another pattern", "1", false, "1", "3", 0, nullptr},
        {"part number, pick-up, blue", "1", false, "2", "4", 0, nullptr},
        {"shape, direction check, blue", "0", true, "2", "4", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string colour = c.colour, pattern = c.pattern;
        const std::string own = c.chkDir ? "item \"ChkDir\" \"1\"\nitem \"ChkDirLightingColor\" \"" + colour +
                                               "\"\nitem \"ChkDirLightingPattern\" \"" + pattern + "\"\n"
                                         : "item \"PnTvrLightingColor\" \"" + colour +
                                               "\"\nitem \"PnTvrLightingPattern\" \"" + pattern + "\"\n";
        std::string parts = Replaced(roadjobs::kPartNumbers, "item \"PnTvrDatatoUse\" \"1\"",
                                     std::string("item \"PnTvrDatatoUse\" \"") + c.source + "\"");
        parts = Replaced(parts, "item \"PnTvrLightingColor\" \"1\"\nitem \"PnTvrLightingPattern\" \"1\"\n", own);
        const std::string tvr = c.chkDir ? "item \"TvrChkDir\" \"1\"\nitem \"TvrChkDirLightingColor\" \"" + colour +
                                               "\"\nitem \"TvrChkDirLightingPattern\" \"" + pattern + "\"\n"
                                         : "item \"TvrPickUpUsing\" \"1\"\nitem \"TvrLightingColor\" \"" + colour +
                                               "\"\nitem \"TvrLightingPattern\" \"" + pattern + "\"\n";
        const std::string shapes = Replaced(roadjobs::kPartShapes, "BLOCK 3 \"VISION\" {\nitem \"PTPVICVT\"",
                                            "BLOCK 3 \"TVR\" {\n" + tvr + "}\nBLOCK 3 \"VISION\" {\nitem \"PTPVICVT\"");
        EXPECT_EQ(Run(seqjob::OwnModule({.shapes = shapes, .partNumbers = parts})), 1);
        Seen seen;
        if (c.code != 0)
            for (int k = 0; k < 2; ++k) seen.push_back({c.code, {"R0603", c.colourText, "Low angle light", "R-10K-0603"}});
        EXPECT_EQ(Only(findings, {0xAB8A, 0xABC0, 0xABC2, 0xABC3}), seen);
        const bool blue = colour == "2";
        EXPECT_EQ(Traced(std::string("CheckLowAngleLightParts pending: colour filter not known (R-10K-0603, ") +
                         (c.chkDir ? "check direction)" : "pick-up)")),
                  blue);
    }
}

// SR inspection of the part numbers: the data check runs the row; a part number with an SR image
// mode (which the vision data of a download leaves at 0, so it is set on the loaded part) that
// the head inspects with SR (head 15 or 26 with camera type 9, 19 or 26) is traced, as the
// shape's own SR rule is not known, and passes.
TEST_P(ModulePartChecks, SRInspectionOfThePartNumbers) {
    struct Case {
        int head;
        const char* camera;
        bool traced;
    };
    const Case cases[] = {{15, "9", true}, {26, "26", true}, {15, "1", false}, {8, "9", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.head) + " " + c.camera);
        const std::string camera = std::string("item \"CAMERATYPE\" \"") + c.camera + "\"\n";
        EXPECT_EQ(Run(seqjob::OwnModule({.headType = c.head, .moduleGeneral = camera})), 1);
        EXPECT_TRUE(Traced("CheckSRParts"));
        Mark();
        ErrStatus own{0, 0};
        std::int16_t part = -1;
        CUnitCorePartNum* parts = CUnitCorePartNum::GetInstance(0);
        ASSERT_TRUE(parts->GetPartNumIdxByName("R-10K-0603", &part));
        ASSERT_TRUE(parts->SetProgVASRImageMode(part, 1, &own));
        EXPECT_EQ(CheckSRParts(*CUnitCoreModuleData::GetInstance(0), &st), 1);
        EXPECT_EQ(Traced("CheckSRParts pending: SR rule of the shape not checked (R-10K-0603, R0603)"), c.traced);
        EXPECT_FALSE(Traced("CheckSRParts pending: SR rule of the shape not checked (R-10K-0603-B, R0603)"));
    }
}

// LCR measurement of the part numbers against the module's LCR unit: without one the first part
// number with the LCR check on is warned of (0xAB3C), with one none.
TEST_P(ModulePartChecks, LcrMeasurementWithoutAnLcrUnit) {
    using Seen = std::vector<std::pair<std::uint32_t, std::vector<std::string>>>;
    EXPECT_EQ(Run(seqjob::OwnModule({.partNumbers = roadjobs::LcrCheckedPartNumbers()})), 1);
    EXPECT_EQ(Only(findings, {0xAB3C}), (Seen{{0xAB3C, {"R-10K-0603", "R0603", "No"}}}));
    EXPECT_EQ(Run(seqjob::OwnModule({.moduleGeneral = "item \"LCRUnit\" \"1\"\n",
                                     .partNumbers = roadjobs::LcrCheckedPartNumbers()})),
              1);
    EXPECT_EQ(Only(findings, {0xAB3C}), Seen{});
    EXPECT_EQ(Run(seqjob::OwnModule({})), 1);
    EXPECT_EQ(Only(findings, {0xAB3C}), Seen{});
}

}  // namespace

namespace {

// The parts the head's part sensor inspects (the road job's shape 0.45 mm high, both part
// numbers take it): part presence by the shape's place check (0x5463, the wide sensor of head 10
// from 0.5 mm), height control (tolerance 0x5454, pins 0x5456) and upside-down detection on a
// head without it (0x546B) or of a part too high for it (0x5469).
TEST_P(ModulePartChecks, PartSensorAgainstTheHead) {
    using Seen = std::vector<std::pair<std::uint32_t, std::vector<std::string>>>;
    const std::string sensor = "item \"PartSensor\" \"1\"\n";
    const auto shape = [](const std::string& items, const std::string& height, const std::string& tolerance = "10",
                          const std::string& pins = "0.0") {
        std::string t = ShapeWith(items);
        t = Replaced(t, "\"PTPMNH\" \"0.45\"", "\"PTPMNH\" \"" + height + "\"");
        t = Replaced(t, "\"PARTHEIGHTTOL\" \"10\"", "\"PARTHEIGHTTOL\" \"" + tolerance + "\"");
        return Replaced(t, "\"PTPSZAPL\" \"0.0\"", "\"PTPSZAPL\" \"" + pins + "\"");
    };
    std::string upsideDown = roadjobs::kPartNumbers;
    for (int k = 0; k < 2; ++k) upsideDown = Replaced(upsideDown, "\"UpSideDownChk\" \"0\"", "\"UpSideDownChk\" \"1\"");
    const std::string placeCheck = "item \"PTPCRPLC\" \"1\"\n", heightCheck = "item \"AUTOHEIGHTCHK\" \"1\"\n";
    const auto twice = [](std::pair<std::uint32_t, std::vector<std::string>> f) { return Seen{f, f}; };
    struct Case {
        const char* name;
        JobParts parts;
        Seen seen;
    };
    const Case cases[] = {
        {"place check on a ZOK head, 0.45 mm", {.headType = 2, .moduleGeneral = sensor, .shapes = shape(placeCheck, "0.45")},
         {}},
        {"place check on head 3, 0.45 mm", {.headType = 3, .moduleGeneral = sensor, .shapes = shape(placeCheck, "0.45")},
         {}},
        {"place check on head 3, 0.449 mm", {.headType = 3, .moduleGeneral = sensor, .shapes = shape(placeCheck, "0.449")},
         twice({0x5463, {"R0603"}})},
        {"place check on head 3 without part sensor", {.headType = 3, .shapes = shape(placeCheck, "0.449")}, {}},
        {"place check on the wide sensor of head 10, 0.499 mm",
         {.headType = 10, .moduleGeneral = sensor, .shapes = shape(placeCheck, "0.499")}, twice({0x5463, {"R0603"}})},
        {"place check on the wide sensor of head 10, 0.5 mm",
         {.headType = 10, .moduleGeneral = sensor, .shapes = shape(placeCheck, "0.5")}, {}},
        {"height check without tolerance, with pins",
         {.headType = 2, .moduleGeneral = sensor, .shapes = shape(heightCheck, "0.45", "0", "0.5")},
         {{0x5454, {"R0603"}}, {0x5456, {"R0603"}}, {0x5454, {"R0603"}}, {0x5456, {"R0603"}}}},
        {"upside-down check on a ZOK head",
         {.headType = 2, .moduleGeneral = sensor, .partNumbers = upsideDown},
         {{0x546B, {"ZOK", "Yes", "None", "No", "R-10K-0603"}}, {0x546B, {"ZOK", "Yes", "None", "No", "R-10K-0603-B"}}}},
        {"upside-down check on head 9, 0.45 mm", {.headType = 9, .moduleGeneral = sensor, .partNumbers = upsideDown}, {}},
        {"upside-down check on head 9, 1.201 mm",
         {.headType = 9, .moduleGeneral = sensor, .shapes = shape("", "1.201"), .partNumbers = upsideDown},
         {{0x5469, {"R-10K-0603", "R0603"}}, {0x5469, {"R-10K-0603-B", "R0603"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(seqjob::OwnModule(c.parts)), 1);
        EXPECT_EQ(Only(findings, {0x5463, 0x54CB, 0x5454, 0x5455, 0x5456, 0x54DD, 0x546A, 0x546B, 0x5469, 0xAB0F}),
                  c.seen);
    }
}

// The ZOKM head's part sensor: a part that it inspects cannot follow a taller part of its board
// (0x547F with the board, the reference and both placements counted from 1; a single-board job
// is reported once). The tape feeder's part is 6.6 mm high (R1 and R2), the tray's (R3) takes the
// road shape with its place check and the height and length given; placed R1, R3, R2. A part
// number whose part the sensor cannot take is warned of (0x547E) and not held to the order.
TEST_P(ModulePartChecks, HeightOrderOfTheZOKMPartSensor) {
    using Seen = std::vector<std::pair<std::uint32_t, std::vector<std::string>>>;
    const std::string body = std::string(roadjobs::kPartShapes).substr(std::string("group 5 {\n").size());
    const auto shapes = [&](const std::string& height, const std::string& length) {
        const std::string tall = Replaced(Replaced(body, "file 5 \"R0603\"", "file 5 \"R0603-T\""),
                                          "\"PTPMNH\" \"0.45\"", "\"PTPMNH\" \"6.6\"");
        std::string inspected = Replaced(ShapeWith("item \"PTPCRPLC\" \"1\"\n"), "\"PTPMNH\" \"0.45\"",
                                               "\"PTPMNH\" \"" + height + "\"");
        inspected = Replaced(inspected, "\"PTPSZBX\" \"1.6\"", "\"PTPSZBX\" \"" + length + "\"");
        return inspected.substr(0, inspected.size() - 2) + tall.substr(0, tall.size() - 2) + "}\n";
    };
    const std::string partNumbers = "group 4 {\n" + roadjobs::PartNumberFile("R-10K-0603", "R0603-T") +
                                    roadjobs::PartNumberFile("R-10K-0603-B") + "}\n";
    const std::string feeders = Replaced(roadjobs::kFeederSetup, "cell \"11101\"\ncell \"1\"\ncell \"0\"\ncell \"R-10K-0603\"",
                                         "cell \"11101\"\ncell \"1\"\ncell \"0\"\ncell \"R-10K-0603-B\"");
    struct Case {
        const char* name;
        std::int16_t head;
        std::string height, length = "1.6";
        Seen seen;
    };
    const Case cases[] = {
        {"a 5 mm part after a 6.6 mm part", 13, "5.0", "1.6", {{0x547F, {"1", "R3", "1", "2"}}}},
        {"a 6.5 mm part after a 6.6 mm part", 13, "6.5", "1.6", {{0x547F, {"1", "R3", "1", "2"}}}},
        {"a 6.501 mm part is tall itself", 13, "6.501", "1.6", {}},
        {"the same on a ZOK head", 2, "5.0", "1.6", {}},
        {"a 5 mm part too long for the sensor", 13, "5.0", "20.0", {{0x547E, {"R-10K-0603-B", "R0603"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JobParts parts{.headType = c.head, .moduleGeneral = "item \"PartSensor\" \"1\"\n", .feederSetup = feeders,
                       .shapes = shapes(c.height, c.length), .partNumbers = partNumbers};
        EXPECT_EQ(Run(seqjob::OwnModule(parts)), 1);
        EXPECT_EQ(Only(findings, {0x547E, 0x547F}), c.seen);
    }
}

}  // namespace

namespace {

// A custom pallet (InnerPalletHeight of MACHINECONFIG.PROCESS above 0) against automatic backup
// pins, paired production, revisions 0 and 1 and a soft clamp.
TEST_P(ModulePartChecks, InnerPalletHeightAgainstTheModule) {
    using Seen = std::vector<std::pair<std::uint32_t, std::vector<std::string>>>;
    const auto pallet = [](const char* height) { return std::string("item \"InnerPalletHeight\" \"") + height + "\"\n"; };
    struct Case {
        const char* name;
        JobParts parts;
        Seen seen;
    };
    const Case cases[] = {
        {"no custom pallet", {.process = pallet("0.0")}, {}},
        {"automatic backup pins on revision 0", {.process = pallet("0.001")}, {{0x54A1, {}}, {0x54A3, {"JAV"}}}},
        {"soft clamp in paired production on revision 5",
         {.moduleType = 601, .clampTorque = 1, .autoBackupPin = 0, .process = pallet("1.0"), .paired = 1},
         {{0x54A2, {}}, {0x54A4, {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Run(seqjob::OwnModule(c.parts));
        EXPECT_EQ(Only(findings, {0x54A1, 0x54A2, 0x54A3, 0x54A4}), c.seen);
    }
}

}  // namespace
