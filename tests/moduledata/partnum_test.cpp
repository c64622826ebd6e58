// Part numbers loaded from their PARTNO blocks in both job-access modes: the valid part numbers
// of the tests' jobs, the findings of the PROPERTY, INFORMATION and TVR items at their limits with
// their texts and message lines, missing sections and items, and the look-ups, links and counts.
#include "ModuleDataHarness.h"
#include "RoadJobs.h"

#include "JobAccess/JobAccessByMode.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

using moduledata::Finding;
using moduledata::Mode;
using Items = std::vector<std::pair<std::string, std::string>>;

// Helpers and tests go through the same instance 0, so the records a load leaves behind are what
// the assertions read afterwards, and a new load has to clear them first.
CUnitCorePartNum& Parts() { return *CUnitCorePartNum::GetInstance(0); }

// The sections of one PARTNO block. An empty property or information list makes Job leave that
// section out altogether, while the TVR section follows hasTvr, so it can be absent although tvr
// holds items, or present and empty.
struct Part {
    std::string name;
    Items property, information;
    bool hasTvr = false;
    Items tvr;
};

// Values are pasted between the quotes as they are, so a value that holds a quote has to come
// already escaped. With no items the result is an empty block, which is how the NOTE sibling is
// made.
std::string Section(const char* name, const Items& items) {
    std::string t = std::string("BLOCK 1 \"") + name + "\" {\n";
    for (const auto& [item, value] : items) t += "item \"" + item + "\" \"" + value + "\"\n";
    return t + "}\n";
}

// A job of the part numbers given (their PARTNO blocks) beside a machine configuration.
std::string Job(const std::vector<Part>& parts) {
    // The fixed head describes one machine, WOX-M1 of type WOX, with one module. It ends with
    // group 4 left open for the part numbers, and the last return closes it, so an empty list
    // still gives a complete job.
    std::string t =
        "NC\ngroup 15 {\nfile 15 \"MODEL_LIST\" {\nBLOCK 0 \"MODEL_LIST\" {\nLEVEL1 2 \"MODEL_LIST\" {\n"
        "column \"MODEL\"\ncolumn \"TYPE\"\ncell \"WOX-M1\"\ncell \"WOX\"\nendrow\n}\n}\n}\n}\n"
        "group 17 {\nfile 17 \"WOX-M1\" {\nBLOCK 0 \"MACHINECONFIG\" {\nLEVEL1 1 \"GENERAL\" {\n"
        "item \"ModuleCount\" \"1\"\n}\n}\n}\n}\ngroup 4 {\n";
    // Each part number becomes a file of group 4 under its own name. LoadParts asks for the same
    // group, name and PARTNO block, so these have to change together.
    for (const Part& p : parts) {
        t += "file 4 \"" + p.name + "\" {\nBLOCK 0 \"PARTNO\" {\n";
        // A sibling in the block, as the job access answers the one child of a node whatever its name.
        t += Section("NOTE", {});
        // Only a filled list writes its section, so a test takes PROPERTY or INFORMATION away by
        // emptying the list.
        if (!p.property.empty()) t += Section("PROPERTY", p.property);
        if (!p.information.empty()) t += Section("INFORMATION", p.information);
        if (p.hasTvr) t += Section("TVR", p.tvr);
        t += "}\n}\n";
    }
    return t + "}\n";
}

// A part number of the tests' whole valid job: every item given and within its range.
Part Valid(const std::string& name) {
    // Many values sit on the edge of what is accepted: a tolerance of 50 passes where 50.0001 is
    // reported, a unit of -12 where -13 is, a current of 0.01 where 0.009 is. The name is part of
    // SHAPE but not of PACKAGE, so two valid part numbers have two shapes and one package. SHAPE
    // has to stay the first property item, because a test overwrites it by position.
    return {name,
            {{"SHAPE", "SHP-" + name}, {"PACKAGE", "PKG-T8"}, {"USERFIELD1", "note"}},
            {{"PMAPP", "2"},
             {"PMADC", "7"},
             {"PMABAR", "BAR-0001"},
             {"PartComment", "Chip resistor 10k"},
             {"UpSideDownChk", "1"},
             {"Bottom2DCode", "2D-CODE"},
             {"SeparateAndReject", "0"},
             {"LCRCheck", "1"},
             {"LCRCheckDir", "3"},
             {"LCRCheckType", "2"},
             {"LCRCheckNominalValue", "9999.9999"},
             {"LCRCheckNominalValueUnit", "-12"},
             {"LCRCheckTolerance", "50"},
             {"LCRCheckFrequency", "100"},
             {"LCRCheckFrequencyUnit", "6"},
             {"TapeGuideStyle", "-1"},
             {"UseTVRStand", "2"},
             {"LCRCheckCurrent", "0.01"},
             {"LCRCheckElectrodeType", "1"},
             {"SkewCheck", "1"},
             {"SkewTolerance", "10"},
             {"UseFeederTypeM", "1"},
             {"TroughLeadBrightness", "255"},
             {"TroughScanAreaX", "12.700005"},
             {"TroughScanAreaY", "0"}},
            true,
            {{"PnTvrDatatoUse", "1"},
             {"PnTvrPickUpUsing", "2"},
             {"PnTvrPlaceUsing", "1"},
             {"PnDevicePickupCompensation", "2"},
             {"PnMVisionErrorRecoveryTimes", "99"},
             {"PnTvrRecogPosX", "-90"},
             {"PnTvrRecogPosY", "90"},
             {"PnTvrLightingColor", "2"},
             {"PnTvrLightingPattern", "4"},
             {"PnTvrShutterSpeed", "130.5"},
             {"TviScanAreaX1", "180"},
             {"TviScanAreaY10", "0.5"},
             {"TopViewInfoName3", "AB-C"},
             {"ChkDir", "1"},
             {"ChkDirLightingPattern", "0"},
             {"DmiScanAreaX2", "12.3456"},
             {"DirectionMarkInfoName10", std::string(60, 'D')}}};
}

// Loads the part numbers: records for all, their names, then each one's PARTNO block.
int LoadParts(std::uint32_t job, const std::vector<Part>& parts, ERROR_INFO* st) {
    // Of the parts only the names and their number are used here; the items come from the job
    // text. The steps depend on each other: clear, make the records, register all names, fill each
    // record from its block, then count.
    CUnitCorePartNum& core = Parts();
    // The instance outlives a single load, so whatever an earlier test left in it is dropped
    // before new records are made.
    core.InitPerJob();
    core.ClearVaObject();
    // Records have to exist before the names: without them SetPartNumName still answers 1 but
    // gives the index -1. The count is narrowed to 16 bits, so the list must stay short enough for
    // that.
    if (!core.AllocPartNumMono(static_cast<std::int16_t>(parts.size()), st)) return 0;
    for (const Part& p : parts) {
        std::int16_t index = -1;
        // The index given back is not looked at, as the next loop takes position i as the record.
        // That holds while the names differ in more than case: ABC-1, abc-1, XYZ would get records
        // 0, 0 and 1, but their blocks would go to 0, 1 and 2.
        if (!core.SetPartNumName(p.name.c_str(), &index, st)) return 0;
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // The job access calls get a status of their own, so st carries only what the part number
        // core puts there.
        ERROR_INFO s{0, 0};
        std::uint32_t block = 0, local = 0;
        EXPECT_EQ(JobReadBlockByMode(job, 4, parts[i].name.c_str(), "PARTNO", &block, &s), 1);
        EXPECT_EQ(JobLocalCreateDataByMode(block, &local, &s), 1);
        // The answer is held back instead of returned at once, so that the local data is closed on
        // a failure too.
        const int answer = core.SetPartNumData(static_cast<std::int16_t>(i), local, st);
        // Closing doubles as a check on SetPartNumData: any answer other than 1 is taken to mean
        // that it left a section open.
        EXPECT_EQ(JobLocalCloseDataByMode(local, &s), 1) << "a section was left open";
        // The first failing block ends the load; the later blocks stay unread and the counts are
        // not made.
        if (answer != 1) return answer;
    }
    // The numbers of distinct shapes and packages are worked out over all records, so this comes
    // after the last block.
    return core.CalculationPartNum(st);
}

// Takes the job text apart from the list, so a ready-made job can be loaded with parts that carry
// nothing but a name.
moduledata::LoadResult LoadJob(Mode mode, const std::string& text, const std::vector<Part>& parts) {
    const auto load = [&](std::uint32_t job, std::uint32_t, ERROR_INFO* st) { return LoadParts(job, parts, st); };
    return moduledata::LoadWith(text, mode, load);
}

// Text and names come from the same list here, so each name registered has its block in the job.
moduledata::LoadResult Load(Mode mode, const std::vector<Part>& parts) { return LoadJob(mode, Job(parts), parts); }

// The parameter is the job access mode. Expectations are written once and have to hold in both
// modes.
class PartNum : public ::testing::TestWithParam<Mode> {};

TEST_P(PartNum, ThePartNumberOfTheRoadJobLoadsWithoutFinding) {
    // The empty lists do not mean missing sections here: the road job's text holds the block, and
    // the part only supplies the name to look up.
    const auto r = LoadJob(GetParam(), roadjobs::Job({}), {Part{"R-10K-0603", {}, {}, false, {}}});
    EXPECT_EQ(r.answer, 1);
    EXPECT_EQ(r.findings, std::vector<Finding>{});
    EXPECT_STREQ(Parts().Records()[0].shapeName, "R0603");
    // The record keeps a flag for each template name, 1 when the name was given, and not the name
    // itself. Element 0 belongs to name 1.
    EXPECT_EQ(Parts().Records()[0].tvrTemplateName[0], 1);
}

TEST_P(PartNum, ThePartNumbersOfTheSampleJobLoadWithoutFinding) {
    // Binary mode hands the bytes of the file, line ends included, to the reader unchanged.
    std::ifstream in(WOX_SAMPLE_JOB, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto r =
        LoadJob(GetParam(), text, {Part{"R-10K-0603", {}, {}, false, {}}, Part{"C-100N-0805", {}, {}, false, {}}});
    EXPECT_EQ(r.answer, 1);
    EXPECT_EQ(r.findings, std::vector<Finding>{});
    // Record 1 is the second name of the list, as records are taken in the order of registration.
    EXPECT_STREQ(Parts().Records()[1].shapeName, "C0805");
}

TEST_P(PartNum, DistinctShapesCountEveryNameOnceInAnyCase) {
    std::vector<Part> parts;
    for (const char* shape : {"A", "a", "B", ""}) {
        // The name is made before the part is added, so the size plus one runs from PN-1 to PN-4.
        Part p = Valid("PN-" + std::to_string(parts.size() + 1));
        // Position 0 is SHAPE in the valid set; moving it there would make this line change
        // another item.
        p.property[0].second = shape;
        parts.push_back(p);
    }
    const auto r = Load(GetParam(), parts);
    // Only the empty shape of PN-4 is reported. Names that differ just in case are no finding.
    EXPECT_EQ(r.findings, (std::vector<Finding>{{0x5808, {"PN-4", ""}}}));
    std::uint16_t shapes = 0;
    ERROR_INFO st{0, 0};
    EXPECT_EQ(Parts().GetProgTotalPartShape(&shapes, &st), 1);
    // A and a count as one, B is the second, and the empty name is the third, although it was
    // reported.
    EXPECT_EQ(shapes, 3);
}

TEST_P(PartNum, TheValidPartNumbersLoadWithoutFinding) {
    const auto r = Load(GetParam(), {Valid("R-10K-0603"), Valid("C-100N-0805")});
    EXPECT_EQ(r.answer, 1);
    EXPECT_EQ(r.findings, std::vector<Finding>{});
    const PartNumRecord& p = Parts().Records()[1];
    EXPECT_STREQ(p.partNum, "C-100N-0805");
    EXPECT_STREQ(p.shapeName, "SHP-C-100N-0805");
    EXPECT_STREQ(p.bottom2DCode, "2D-CODE");
    EXPECT_EQ(p.polarized, 2);
    EXPECT_EQ(p.direction, 7);
    EXPECT_EQ(p.lcrNominalValueUnit, -12);
    EXPECT_DOUBLE_EQ(p.lcrCurrent, 0.01);
    EXPECT_EQ(p.useTvrStand, 2);
    EXPECT_EQ(p.troughLeadBrightness, 255);
    // Positions and areas are stored as whole thousandths. The text 12.700005 gives 12700.005 and
    // so 12700; it is accepted although the range printed in the messages ends at 12.70.
    EXPECT_EQ(p.troughScanAreaX, 12700);
    EXPECT_EQ(p.tvrRecogPosX, -90000);
    EXPECT_EQ(p.tvrShutterSpeed, 130500);
    EXPECT_EQ(p.tvrLightingPattern, 4);
    // Item numbers start at 1 and elements at 0: TviScanAreaX1 goes to element 0 with 180 * 1000,
    // and TviScanAreaY10 to element 9 with 0.5 * 1000.
    EXPECT_EQ(p.tvrScanAreaX[0], 180000);
    EXPECT_EQ(p.tvrScanAreaY[9], 500);
    EXPECT_EQ(p.tvrTemplateName[2], 1);
    // Shows that the conversion rounds and does not cut: 12.3456 is 12345.6 thousandths and is
    // stored as 12346.
    EXPECT_EQ(p.tvrChkDirScanAreaX[1], 12346);
    EXPECT_EQ(p.tvrChkDirTemplateName[9], 1);
    EXPECT_EQ(p.tvrLightingColor, 2);
    EXPECT_EQ(p.tvrChkDirLightingColor, 1);  // an item the section leaves out keeps its empty value
    std::uint16_t shapes = 0, packages = 0;
    ERROR_INFO st{0, 0};
    EXPECT_EQ(Parts().GetProgTotalPartShape(&shapes, &st), 1);
    EXPECT_EQ(Parts().GetProgTotalPartPackage(&packages, &st), 1);
    // The two shape names contain the part numbers and so differ, while both parts name the
    // package PKG-T8.
    EXPECT_EQ(shapes, 2);
    EXPECT_EQ(packages, 1);
}

// A part number whose items are the valid ones with one changed.
Part With(const char* item, const std::string& value) {
    // The name is fixed, and the expected findings and message lines of the tests spell out PN-1.
    // An item that the valid set does not hold changes nothing and gives no warning, so a test has
    // to add such an item itself.
    Part p = Valid("PN-1");
    for (Items* items : {&p.property, &p.information, &p.tvr})
        for (auto& [name, v] : *items)
            if (name == item) v = value;
    return p;
}

// Each row loads one part number with a single item changed, so any finding belongs to that item.
// An empty list of findings means the value is accepted.
TEST_P(PartNum, EachItemAtItsLimits) {
    struct Case {
        const char* item;
        std::string value;
        std::vector<Finding> findings;
    };
    const std::string n = "PN-1";
    // Lengths chosen around the limits: a shape name of 60 characters passes and one of 61 is
    // reported.
    const std::string name61(61, 'S'), name60(60, 'S'), label22(22, 'B'), comment41(41, 'C');
    // Most findings carry the part name and the value as text, and an item given as empty text has
    // an empty value there. The Trough items share code 0x5864 and carry finished lines, with
    // numbers printed to two decimals, so 13 appears as 13.00. LCRCheckElectrodeType reports the
    // number it read, 7 out of 7x, whereas SeparateAndReject quotes its x.
    const Case cases[] = {
        {"SHAPE", name60, {}},
        {"SHAPE", name61, {{0x5808, {n, name61}}}},
        {"SHAPE", "", {{0x5808, {n, ""}}}},
        {"PACKAGE", "", {{0x5809, {n, ""}}}},
        {"PMAPP", "0", {{0x580A, {n, "0"}}}},
        {"PMAPP", "12", {}},
        {"PMAPP", "", {{0x580A, {n, ""}}}},
        {"PMADC", "8", {{0x580B, {n, "8"}}}},
        {"PMADC", "-1", {{0x580B, {n, "-1"}}}},
        {"PMABAR", label22, {{0x580C, {n, label22}}}},
        {"PartComment", comment41, {{0x580D, {n, comment41}}}},
        {"UpSideDownChk", "2", {{0x5810, {n, "2"}}}},
        {"SeparateAndReject", "x", {{0x581E, {n, "x"}}}},
        {"LCRCheckDir", "4", {{0x5821, {n, "4"}}}},
        {"LCRCheckType", "3", {{0x5824, {n, "3"}}}},
        {"LCRCheckNominalValue", "12000", {{0x5825, {n, "12000"}}}},
        {"LCRCheckNominalValueUnit", "-13", {{0x5826, {n, "-13"}}}},
        // The whole value is tested: 65542 is not 6.
        {"LCRCheckNominalValueUnit", "65542", {{0x5826, {n, "65542"}}}},
        {"LCRCheckTolerance", "50.0001", {{0x5827, {n, "50.0001"}}}},
        {"LCRCheckFrequencyUnit", "7", {{0x5829, {n, "7"}}}},
        {"TapeGuideStyle", "5", {{0x582A, {n, "5"}}}},
        {"UseTVRStand", "258", {{0x582B, {n, "258"}}}},
        {"LCRCheckCurrent", "0.009", {{0x582C, {n, "0.009"}}}},
        {"LCRCheckElectrodeType", "7x", {{0x5830, {n, "7"}}}},
        {"SkewCheck", "2", {{0x5838, {n, "2"}}}},
        {"SkewTolerance", "10.00001", {{0x5839, {n, "10.00001"}}}},
        {"UseFeederTypeM", "2", {{0x5841, {n, "2"}}}},
        {"TroughLeadBrightness", "256",
         {{0x5864, {"Part Data : PN-1", "Trough Lead Brightness : 256", "Permissible range : 0 to 255"}}}},
        {"TroughScanAreaX", "13",
         {{0x5864, {"Part Data : PN-1", "Trough Scan Area X : 13.00", "Permissible range : 0.00 to 12.70"}}}},
        {"TroughScanAreaY", "-0.1",
         {{0x5864, {"Part Data : PN-1", "Trough Scan Area Y : -0.10", "Permissible range : 0.00 to 12.70"}}}},
    };
    for (const Case& c : cases) {
        // Names the row in a failure message, since all rows fail on the same source lines.
        SCOPED_TRACE(std::string(c.item) + " " + c.value);
        const auto r = Load(GetParam(), {With(c.item, c.value)});
        // A value out of range is reported, yet the load goes on and answers 1. Only the findings
        // tell the rows apart.
        EXPECT_EQ(r.answer, 1);
        EXPECT_EQ(r.findings, c.findings);
    }
}

TEST_P(PartNum, RefusedValuesAndWhatIsStored) {
    auto r = Load(GetParam(), {With("LCRCheckNominalValue", "12000")});
    EXPECT_DOUBLE_EQ(Parts().Records()[0].lcrNominalValue, 12000.0);  // reported, and kept
    r = Load(GetParam(), {With("LCRCheckElectrodeType", "7x")});
    // The leading 7 is read and reported but not stored; the field holds 0.
    EXPECT_EQ(Parts().Records()[0].lcrElectrodeType, 0);
    r = Load(GetParam(), {With("PMADC", "8")});
    EXPECT_EQ(Parts().Records()[0].direction, 0);  // refused: unchanged
    r = Load(GetParam(), {With("PMAPP", "12")});
    EXPECT_EQ(Parts().Records()[0].polarized, 12);  // the first character decides
    Part p = Valid("PN-1");
    // Replaces the whole INFORMATION list, while PROPERTY and TVR stay those of the valid set.
    p.information = {{"PMAPP", "1"}};  // everything else missing
    r = Load(GetParam(), {p});
    EXPECT_EQ(r.findings, std::vector<Finding>{});
    // An absent item gets its own empty value without a finding. For the current that is 1.0, as 0
    // would lie below the accepted range, where 0.009 is already reported.
    EXPECT_DOUBLE_EQ(Parts().Records()[0].lcrCurrent, 1.0);
    EXPECT_DOUBLE_EQ(Parts().Records()[0].skewTolerance, 0.0);
}

TEST_P(PartNum, MissingSectionsAndItems) {
    Part noProperty = Valid("PN-1");
    // With the list empty, Job writes no PROPERTY section at all, which differs from a section
    // that lacks SHAPE, as in the next part.
    noProperty.property.clear();
    Part noShape = Valid("PN-2");
    noShape.property = {{"PACKAGE", "PKG"}};
    Part noTvr = Valid("PN-3");
    // The TVR items stay in the list but are not written. No finding is expected for this part, so
    // the section is optional.
    noTvr.hasTvr = false;
    const auto r = Load(GetParam(), {noProperty, noShape, noTvr});
    EXPECT_EQ(r.answer, 1);
    EXPECT_STREQ(Parts().Records()[1].shapeName, "");
    // A missing shape name is printed as Null. The code 0x5808 appears as 80005808, and each level
    // below the heading is indented by four more spaces.
    const std::vector<std::string> noShapeLines = {
        "E Error : 80005808", "L Part Data", "L     PN-2", "L         Property", "L             Part Shape : Null",
        "L             Permissible range : 1 to 60 characters"};
    // PN-1 gets one finding for the whole section and none for the SHAPE and PACKAGE it therefore
    // lacks. The load still goes on to PN-2 and PN-3.
    EXPECT_EQ(r.findings, (std::vector<Finding>{{0x5806, {"PN-1"}}, {0x5808, {"PN-2", ""}}}));
    const PartNumRecord& tvrLess = Parts().Records()[2];
    EXPECT_EQ(tvrLess.tvrLightingColor, 0);  // the empty value 1 is stored only when the section is read
    EXPECT_EQ(tvrLess.tvrDataToUse, 0);
    // The messages of the missing section and the missing shape.
    std::vector<std::string> expected = {"E Error : 80005806", "L Part Data", "L     PN-1", "L         Property",
                                         "L             No PROPERTY data section exists."};
    // Lines follow the order of the part numbers, and each finding starts again with its own error
    // line.
    expected.insert(expected.end(), noShapeLines.begin(), noShapeLines.end());
    EXPECT_EQ(r.lines, expected);
}

TEST_P(PartNum, TopViewRecognitionSettings) {
    struct Case {
        const char* item;
        std::string value;
        std::vector<Finding> findings;
        std::uint32_t sub = 0;
    };
    const std::string pn = "Part Number : PN-1", patterns =
        "Permissible range : <(M/C default:0),(Incident:1),(Sidelight:2),(Incident+Sidelight:3),(Low angle light:4)>";
    // Numbers with a fraction are printed to three decimals here, so 1000.5 becomes 1000.500. A
    // scan area finding carries its number, 10, as a text of its own, while the name findings have
    // it inside the item's title. A colon or a space makes a template name invalid, whereas the
    // hyphen of the valid AB-C passes.
    const Case cases[] = {
        {"PnTvrLightingPattern", "260", {{0x5847, {pn, "Lighting Pattern : 260", patterns}}}},
        {"ChkDirLightingPattern", "260", {{0x584C, {pn, "Lighting Pattern : 260", patterns}}}},
        {"PnTvrDatatoUse", "-1",
         {{0x584D, {pn, "Data to Use : -1", "Permissible range : <(Shape data:0),(Part data:1)>"}}}},
        {"PnTvrRecogPosX", "-90.001",
         {{0x5843, {pn, "Recognition Position X : -90.001", "Permissible range : -90.000 to 90.000 mm"}}}},
        {"PnTvrShutterSpeed", "1000.5",
         {{0x5845, {pn, "Shutter Speed : 1000.500", "Permissible range : 0.000 to 1000.000"}}}},
        {"PnMVisionErrorRecoveryTimes", "100",
         {{0x5858, {pn, "Vision error recovery times : 100", "Permissible range : 0 to 99"}}}},
        {"TviScanAreaY10", "180.5",
         {{0x5852, {pn, "10", "Scan Area Y : 180.500", "Permissible range : 0.000 to 180.000"}}}, 0x10},
        {"TopViewInfoName3", "A:B", {{0x585E, {pn, "Top View Info Name 3"}}}, 0x3},
        {"TopViewInfoName3", "AB C", {{0x585E, {pn, "Top View Info Name 3"}}}, 0x3},
        {"DirectionMarkInfoName10", std::string(61, 'D'),
         {{0x585D, {pn, "Direction Mark Info Name 10", "Permissible range : 60 characters or less."}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + c.value);
        const auto r = Load(GetParam(), {With(c.item, c.value)});
        // As with the other items, a refused setting does not end the load.
        EXPECT_EQ(r.answer, 1);
        EXPECT_EQ(r.findings, c.findings);
    }
    // The refused scan area keeps its value; the refused name leaves its flag.
    Load(GetParam(), {With("TviScanAreaY10", "180.5")});
    // The valid 0.5 would have been stored as 500, so the 0 shows that 180.5 was not stored.
    EXPECT_EQ(Parts().Records()[0].tvrScanAreaY[9], 0);
    Load(GetParam(), {With("TopViewInfoName3", "A:B")});
    // With the valid AB-C this flag is 1, so a refused name counts as not given.
    EXPECT_EQ(Parts().Records()[0].tvrTemplateName[2], 0);
}

TEST_P(PartNum, MessageLinesOfTheTroughAndTopViewFindings) {
    struct Case {
        const char* item;
        std::string value;
        std::vector<std::string> lines;
    };
    // Here the finished lines are compared, headings and indents included. The number of a scan
    // area, a separate text in the finding, ends up in the heading as Top View Info 7. The Trough
    // lines have no such heading and are indented by one level only.
    const Case cases[] = {
        {"TroughScanAreaX", "13",
         {"E Error : 80005864", "L Part Data : PN-1", "L     Trough Scan Area X : 13.00",
          "L     Permissible range : 0.00 to 12.70"}},
        {"TviScanAreaY7", "180.5",
         {"E Error : 80005852", "L Part Number : PN-1", "L     Top View Recognition-Pick Up Using TVR-Top View Info 7",
          "L         Scan Area Y : 180.500", "L         Permissible range : 0.000 to 180.000"}},
        {"ChkDirLightingPattern", "5",
         {"E Error : 8000584C", "L Part Number : PN-1", "L     Top View Recognition-Check Direction",
          "L         Lighting Pattern : 5",
          "L         Permissible range : <(M/C default:0),(Incident:1),(Sidelight:2),(Incident+Sidelight:3),"
          "(Low angle light:4)>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        Part p = With(c.item, c.value);
        // With changes only items that are already listed, so for this row it gives back the plain
        // valid part number. Without the added item there would be no finding and no lines to
        // compare.
        if (std::string(c.item) == "TviScanAreaY7") p.tvr.emplace_back(c.item, c.value);  // not in the valid set
        EXPECT_EQ(Load(GetParam(), {p}).lines, c.lines);
    }
}

TEST_P(PartNum, TemplateNameChecksOfPartData) {
    struct Case {
        const char* dataToUse;
        std::string pickName, dirName;
        std::vector<Finding> findings;
    };
    // With part data in use (1), each of the two checks wants at least one template name: a
    // pick-up name alone leaves 0x5861, and no name at all gives both codes. With shape data (0),
    // empty names are accepted.
    const Case cases[] = {
        {"1", "AB-C", "", {{0x5861, {"PN-1"}}}},
        {"1", "", "", {{0x5860, {"PN-1"}}, {0x5861, {"PN-1"}}}},
        {"0", "", "", {}},  // the shape's settings are used
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pickName + "/" + c.dataToUse);
        Part p = With("PnTvrDatatoUse", c.dataToUse);
        // These two are the only template names in the valid set, so emptying them leaves the part
        // number without any.
        for (auto& [name, v] : p.tvr) {
            if (name == "TopViewInfoName3") v = c.pickName;
            if (name == "DirectionMarkInfoName10") v = c.dirName;
        }
        const auto loadAndCheck = [&](std::uint32_t job, std::uint32_t, ERROR_INFO* st) {
            // The checks read record 0, so the load has to succeed first. A failed load answers 0
            // and cannot be mistaken for the expected 2.
            if (!LoadParts(job, {p}, st)) return 0;
            // Adding the answers tests both at once: 2 means each check answered 1, which they do
            // even when they report a missing name.
            return Parts().CheckTVRPickup_TemplateName(0, st) + Parts().CheckTVRChkDir_TemplateName(0, st);
        };
        const auto r = moduledata::LoadWith(Job({p}), GetParam(), loadAndCheck);
        EXPECT_EQ(r.answer, 2);
        EXPECT_EQ(r.findings, c.findings);
    }
}

// Runs every PartNum test once with the host reader and once with the job image.
INSTANTIATE_TEST_SUITE_P(BothModes, PartNum, ::testing::Values(Mode::HostReader, Mode::JobImage));

// --- Look-ups, links and counts on records registered in the test -------------------------------

class PartNumRecords : public ::testing::Test {
protected:
    void SetUp() override {
        // A load of no part numbers makes the pools; the records then come from area 0's.
        moduledata::LoadWith(Job({}), Mode::JobImage, [](std::uint32_t, std::uint32_t, ERROR_INFO*) { return 1; });
        // Leaves the instance without records, so each test starts from the state before
        // AllocPartNumMono and makes as many as it needs.
        Parts().InitPerJob();
        Parts().ClearVaObject();
    }
    // The instance is shared with the other tests, so the records made here must not outlive the
    // test.
    void TearDown() override { Parts().ClearVaObject(); }
    // Tests set this back to zero before a call whose code they check, so that an earlier code is
    // not taken for a new one.
    ERROR_INFO st{0, 0};
};

TEST_F(PartNumRecords, NamesAreRegisteredAndFoundWithoutRegardToCase) {
    // Starts at 5 so that the -1 expected below can only come from the call.
    std::int16_t index = 5;
    EXPECT_EQ(Parts().SetPartNumName("ABC-1", &index, &st), 1);
    EXPECT_EQ(index, -1);  // no records: no index
    // Room for two names only, which makes the last row of the table run into a full list.
    ASSERT_EQ(Parts().AllocPartNumMono(2, &st), 1);
    struct Case {
        const char* name;
        int answer;
        std::int16_t index;
        std::uint32_t code;
    };
    // The rows build on each other. ABC-1 takes record 0, abc-1 finds it again, the empty name is
    // refused, XYZ takes record 1, and third finds no room left. Both refusals give 0x5801.
    const Case cases[] = {
        {"ABC-1", 1, 0, 0}, {"abc-1", 1, 0, 0}, {"", 0, -1, 0x5801}, {"XYZ", 1, 1, 0}, {"third", 0, -1, 0x5801},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        st = {0, 0};
        index = -1;
        EXPECT_EQ(Parts().SetPartNumName(c.name, &index, &st), c.answer);
        EXPECT_EQ(index, c.index);
        EXPECT_EQ(st.ErrCode, c.code);
    }
    char name[kPartNameSize] = "";
    EXPECT_EQ(Parts().GetProgPartNum(0, name, &st), 1);
    EXPECT_STREQ(name, "ABC-1");  // the first spelling stays
    // The look-up ignores case as well: xyz finds the record registered as XYZ.
    EXPECT_EQ(Parts().GetPartNumIdxByName("xyz", &index), 1);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(Parts().GetPartNumIdxByName("none", &index), 0);
    st = {0, 0};
    // An unknown name is a plain no: the answer is 0 and no code is set. An empty name, tried
    // next, is an error with a code of its own.
    EXPECT_EQ(Parts().SrchPartNumIdx("none", &index, &st), 0);
    EXPECT_EQ(st.ErrCode, 0u);
    EXPECT_EQ(Parts().SrchPartNumIdx("", &index, &st), 0);
    EXPECT_EQ(st.ErrCode, 0x5823u);
}

TEST_F(PartNumRecords, GetterChecksAndLinks) {
    std::int16_t v = 0;
    EXPECT_EQ(Parts().GetProgPolarized(0, &v, &st), 0);
    EXPECT_EQ(st.ErrCode, 0x5802u);  // before the records
    ASSERT_EQ(Parts().AllocPartNumMono(2, &st), 1);
    st = {0, 0};
    // Index 2 is the first one past the two records. It gives another code than the missing
    // records above.
    EXPECT_EQ(Parts().GetProgPolarized(2, &v, &st), 0);
    EXPECT_EQ(st.ErrCode, 0x5803u);
    struct Link {
        std::int16_t n, index;
        int answer;
    };
    // Both sides of a link are checked: the part number has to be one of the two records, and the
    // index 2 is refused just as part numbers 2 and -1 are.
    for (const Link& l : {Link{0, 1, 1}, Link{0, 2, 0}, Link{2, 0, 0}, Link{-1, 0, 0}}) {
        st = {0, 0};
        EXPECT_EQ(Parts().SetProgPartShapeIdx(l.n, l.index, &st), l.answer);
        EXPECT_EQ(Parts().SetProgPartPackageIdx(l.n, l.index, &st), l.answer);
        EXPECT_EQ(st.ErrCode, l.answer != 0 ? 0u : 0x5801u);
    }
    // Reads back the link 1 of the first row, so the refused link to 2 that followed did not
    // overwrite it.
    EXPECT_EQ(Parts().GetProgPartShapeIdx(0, &v, &st), 1);
    EXPECT_EQ(v, 1);
    std::int32_t acq = -1;
    // The code set is turned into a number of times: 1 and 3 give one, 4 gives two, and 5 gives
    // none.
    for (const auto& [code, times] : {std::pair{1, 1}, {3, 1}, {4, 2}, {5, 0}}) {
        EXPECT_EQ(Parts().SetProgVADirCheckAcqTimes(1, code, &st), 1);
        EXPECT_EQ(Parts().GetProgVADirCheckAcqTimes(1, &acq, &st), 1);
        EXPECT_EQ(acq, times) << code;
    }
    EXPECT_EQ(Parts().SetProgVaPartDataID(1, 0, 77, &st), 1);
    // Clearing takes the records themselves away, so the getter answers as it did before they were
    // made.
    Parts().ClearVaObject();
    st = {0, 0};
    EXPECT_EQ(Parts().GetProgPolarized(0, &v, &st), 0);
    EXPECT_EQ(st.ErrCode, 0x5802u);  // the records are gone
}

TEST_F(PartNumRecords, DistinctShapesAndPackages) {
    // The records are left unnamed and unfilled, so all four have empty shape names.
    ASSERT_EQ(Parts().AllocPartNumMono(4, &st), 1);
    EXPECT_EQ(Parts().CalculationPartNum(&st), 1);
    // The 9 is no possible result here, so the count must have been written by the call.
    std::uint16_t shapes = 9;
    EXPECT_EQ(Parts().GetProgTotalPartShape(&shapes, &st), 1);
    EXPECT_EQ(shapes, 1);  // four empty shape names count once
    // Asking for no records is allowed and replaces the four, after which the count drops to 0.
    EXPECT_EQ(Parts().AllocPartNumMono(0, &st), 1);
    EXPECT_EQ(Parts().CalculationPartNum(&st), 1);
    EXPECT_EQ(Parts().GetProgTotalPartShape(&shapes, &st), 1);
    EXPECT_EQ(shapes, 0);
    // Without a status to report into, the calculation refuses and answers 0.
    EXPECT_EQ(Parts().CalculationPartNum(nullptr), 0);
}

}  // namespace
