// The feeders' look-ups through the part data of the tests' whole valid job: the shape and
// package values of a feeder's part, the squeegee-height range of the flux-dipping shapes, the
// package kinds, the position texts, and the part checks of paired production with their
// messages, in both job-access modes.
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

#include <algorithm>
#include <functional>
#include <sstream>
#include <tuple>
#include <string>
#include <vector>

namespace {

using moduledata::Finding;
using moduledata::Mode;
using textedit::Replaced;

// The instance is shared by the whole test program, so what one load or clear leaves in it is what
// the next call sees.
CUnitCoreFeederData& Feeders() { return *CUnitCoreFeederData::GetInstance(0); }

// The module data, the feeders and the part data of the job, then `then` on the loaded units;
// the findings are those of `then` alone.
moduledata::LoadResult LoadParts(Mode mode, const std::string& job, const std::function<int(ERROR_INFO*)>& then) {
    // `then` runs only when the module data, feeders and parts have loaded. On a failed load it is
    // skipped and the answer is 0, so expectations inside it are not evaluated.
    return moduledata::LoadWith(job, mode, [&](std::uint32_t jobHandle, std::uint32_t machine, ERROR_INFO* s) {
        return moduledata::LoadFeedersAndParts(jobHandle, machine, s) ? then(s) : 0;
    });
}

// The road job with further items of the shape's PROCESS.PROCESS section.
std::string WithShapeProcess(const std::string& items, std::string job = roadjobs::Job({})) {
    // The PickPressure item serves as the anchor: it is written back and the new items follow it,
    // so they land in the same section. Passing a job lets this edit be stacked on others, as with
    // TrayStages().
    return Replaced(std::move(job), "item \"PickPressure\" \"100\"\n", "item \"PickPressure\" \"100\"\n" + items);
}

// A FLUX section of the shape: flux dipping and the squeegee height (mm).
std::string Flux(const std::string& doFlux, const std::string& height) {
    // The block is of level 3, so it has to be inserted inside a level 2 block; TwoShapes puts it
    // just ahead of the MARK block. The height is text in millimetres.
    return "BLOCK 3 \"FLUX\" {\nitem \"PENFCFD\" \"" + doFlux + "\"\nitem \"SqueegeeHeight\" \"" + height + "\"\n}\n";
}

// The road job whose AVL member R-10K-0603-B has a shape of its own, R0402; each shape with the
// further sections given (of its generic PROCESS block).
std::string TwoShapes(const std::string& r0603, const std::string& r0402) {
    // The part number's name is part of the searched text because R-10K-0603 refers to R0603 as
    // well and has to keep it.
    std::string job = Replaced(roadjobs::Job({}), "\"R-10K-0603-B\" {\nBLOCK 0 \"PARTNO\" {\nBLOCK 1 \"PROPERTY\" {\nitem \"SHAPE\" \"R0603\"",
                               "\"R-10K-0603-B\" {\nBLOCK 0 \"PARTNO\" {\nBLOCK 1 \"PROPERTY\" {\nitem \"SHAPE\" \"R0402\"");
    const std::string group = roadjobs::kPartShapes;
    const std::string open = "group 5 {\n";
    // Takes the single shape out of its group: the opening line is skipped and the last two
    // characters, the closing brace and its line break, are dropped.
    std::string file = group.substr(open.size(), group.size() - open.size() - 2);
    file = Replaced(Replaced(file, "file 5 \"R0603\"", "file 5 \"R0402\""), "BLOCK 3 \"MARK\"", r0402 + "BLOCK 3 \"MARK\"");
    // The renamed copy goes in front of the original within the same group, so the group's own
    // braces stay as they were.
    job = Replaced(std::move(job), open + "file 5 \"R0603\"", open + file + "file 5 \"R0603\"");
    // Both shapes now hold a MARK block. The copy is already renamed, so this search finds the
    // original, and editing only the text from there on keeps the R0603 section out of R0402. An
    // empty section leaves its shape unchanged.
    const std::size_t own = job.find("file 5 \"R0603\"");
    return job.substr(0, own) + Replaced(job.substr(own), "BLOCK 3 \"MARK\"", r0603 + "BLOCK 3 \"MARK\"");
}

// The road job of a JEK module with stage types 5 (TU-K trays) and 2 on its two stages.
std::string TrayStages(std::string job = roadjobs::Job({.moduleType = 2})) {
    // One line is replaced by two: the type of stage 1 changes from 1 to 5, and stage 2 gets its
    // type in the line after it.
    return Replaced(std::move(job), "item \"StageType1\" \"1\"\n", "item \"StageType1\" \"5\"\nitem \"StageType2\" \"2\"\n");
}

// The findings of the codes given.
std::vector<Finding> Only(const std::vector<Finding>& all, std::uint32_t code) {
    // The order of the findings is kept, so a comparison with an expected list also checks the
    // order in which a check reported them.
    std::vector<Finding> some;
    std::copy_if(all.begin(), all.end(), std::back_inserter(some), [&](const Finding& f) { return f.code == code; });
    return some;
}

// A getter of the tape feeder of slot 1 whose value is shown as text.
using Getter = std::function<int(std::string*, ERROR_INFO*)>;
// T is the type of the getter's output parameter and is named at each use. The ids are fixed to
// the tape feeder 11001, so a table row needs only the getter and the expected text.
template <typename T>
Getter ById(int (CUnitCoreFeederData::*get)(std::int32_t, std::int32_t, std::int32_t, T*, ERROR_INFO*)) {
    return [get](std::string* out, ERROR_INFO* s) {
        T value{};
        const int answer = (Feeders().*get)(0, 11001, 0, &value, s);
        std::ostringstream text;
        // The unary plus promotes a std::uint8_t to int; without it the stream would write the
        // value 1 as a control character instead of the digit. Doubles take the stream's default
        // form, so 2.0 is shown as "2".
        text << +value;
        *out = text.str();
        return answer;
    };
}
// Text getters fill a caller's buffer and so cannot go through ById, which offers room for one
// value. The buffer starts zeroed, so a getter that writes nothing yields an empty text.
Getter ByIdText(int (CUnitCoreFeederData::*get)(std::int32_t, std::int32_t, std::int32_t, char*, ERROR_INFO*)) {
    return [get](std::string* out, ERROR_INFO* s) {
        char value[kFeederTextSize] = {};
        const int answer = (Feeders().*get)(0, 11001, 0, value, s);
        *out = value;
        return answer;
    };
}

class FeederParts : public ::testing::TestWithParam<Mode> {
protected:
    // The part data sits in instances that outlive a test, so it is cleared here, also after a
    // test whose expectations failed.
    void TearDown() override { CCooCoreCrePartData::GetInstance(0)->ClearPartData(); }
    ERROR_INFO st{0, 0};
};

TEST_P(FeederParts, ShapeAndPackageValuesOfAFeedersPart) {
    using F = CUnitCoreFeederData;
    // A row with an empty name belongs with the row above it, as the maximum to that row's
    // minimum.
    struct Case {
        const char* name;
        Getter get;
        std::string value;
    };
    const Case cases[] = {
        {"height", ById<double>(&F::GetProgHeight), "0.45"},
        {"pick offset X", ById<double>(&F::GetProgPickOffsetX), "0.25"},
        {"pick offset Y", ById<double>(&F::GetProgPickOffsetY), "-0.5"},
        {"pick offset Z", ById<double>(&F::GetProgPickOffsetZ), "0.1"},
        {"tray pick offset Z", ById<double>(&F::GetProgTrayPickOffsetZ), "0.2"},
        {"actual pickup body height", ById<double>(&F::GetProgActualPickupBodyHeight), "0.3"},
        {"nozzle diameters", ById<double>(&F::GetProgNzlMinDiameter), "0.4"},
        {"", ById<double>(&F::GetProgNzlMaxDiameter), "1"},
        {"dump position", ById<std::int16_t>(&F::GetProgDumpPosition), "2"},
        {"push sequence", ById<std::uint8_t>(&F::GetProgIsPushSeq), "1"},
        {"pin-transfer sequence", ById<std::uint8_t>(&F::GetProgIsPinTransSeq), "0"},
        {"flux", ById<std::int32_t>(&F::GetProgDoFlux), "0"},
        {"nozzle name", ByIdText(&F::GetProgNzlName), "N-1001"},
        {"package type", ByIdText(&F::GetProgPackType), "Emboss"},
        {"tape width", ById<std::int16_t>(&F::GetProgTapeWidthMM), "8"},
        {"feed pitch", ById<std::int16_t>(&F::GetProgFeedPitch), "4"},
        {"indexing speed", ById<std::int16_t>(&F::GetProgIndexingSpeed), "1"},
        {"wide-range nozzle sizes", ById<double>(&F::GetProgWidePartRangeNzlMinSize), "0.5"},
        {"", ById<double>(&F::GetProgWidePartRangeNzlMaxSize), "2"},
        {"indexing settings", ById<std::int32_t>(&F::GetProgAssignFeederIndexingSet), "1"},
        {"slots occupied", ById<std::int16_t>(&F::GetProgNumberOfSlotsOccupied), "1"},
        {"bulk case", ByIdText(&F::GetProgBulkCaseType), ""},
    };
    // The added values mostly differ from each other, so a getter that reads the neighbouring item
    // shows up: the three pick offsets must come back as 0.25, -0.5 and 0.1. The rows without an
    // added item rest on the job as it stands.
    const std::string job = Replaced(
        WithShapeProcess("item \"PTPCRPUX\" \"0.25\"\nitem \"PTPCRPUY\" \"-0.5\"\nitem \"PTPCRPUZ\" \"0.1\"\n"
                         "item \"PCCTRPOZ\" \"0.2\"\nitem \"PTPCRCLH\" \"0.3\"\nitem \"IsPushSequence\" \"1\"\n"
                         "item \"DoPickupFdrChk\" \"1\"\nitem \"WRNzlEnable\" \"1\"\nitem \"WRNzlMinSize\" \"0.5\"\n"
                         "item \"WRNzlMaxSize\" \"2.0\"\n"),
        "item \"PTPCRRPT\" \"0\"", "item \"PTPCRRPT\" \"2\"");
    // The order inside matters: the reads that need the shapes come first, because the shapes are
    // cleared near the end and not loaded again.
    const auto r = LoadParts(GetParam(), job, [&](ERROR_INFO* s) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            std::string value;
            EXPECT_EQ(c.get(&value, s), 1);
            EXPECT_EQ(value, c.value);
        }
        // The outputs start at values the job does not give, so a getter that answers 1 without
        // writing is noticed.
        std::int16_t shape = -1;
        std::int32_t check = -1;
        char text[kFeederTextSize] = {};
        // The feeder yields an index into the loaded shapes, not a name; the shape unit turns that
        // index into "R0603".
        EXPECT_EQ(Feeders().GetProgShpIndex(0, &shape, s), 1);
        EXPECT_EQ(CUnitCorePartShape::GetInstance(0)->GetProgShapeName(shape, text, s), 1);
        EXPECT_STREQ(text, "R0603");
        EXPECT_EQ(Feeders().GetProgDoPickupFeederCheck(0, &check, s), 1);
        EXPECT_EQ(check, 1);
        EXPECT_EQ(Feeders().GetProgPackType(std::int16_t{1}, text, s), 1);
        EXPECT_STREQ(text, "Emboss");
        EXPECT_EQ(Feeders().GetSlotNoText(0, text, s), 1);
        EXPECT_STREQ(text, "1");
        double minimum = -1, maximum = -1;
        EXPECT_EQ(Feeders().GetProgWideRangeNzlMinMaxSize(0, 11001, 0, &minimum, &maximum, s), 1);
        EXPECT_DOUBLE_EQ(minimum, 0.5);
        EXPECT_DOUBLE_EQ(maximum, 2.0);
        // No such feeder; then the shapes gone: the part's shape cannot be read.
        double value = -1;
        EXPECT_EQ(Feeders().GetProgPickOffsetX(0, 11002, 0, &value, s), 0);
        EXPECT_EQ(s->ErrCode, 0x5705u);
        // Feeder 11001 is still loaded after this, so the failure moves from the feeder look-up
        // (0x5705) to the shape look-up (0x5701).
        CUnitCorePartShape::GetInstance(0)->ClearInsideData();
        EXPECT_EQ(Feeders().GetProgPickOffsetX(0, 11001, 0, &value, s), 0);
        EXPECT_EQ(s->ErrCode, 0x5701u);
        std::uint8_t push = 9;
        // The call before left 0x5701 in the same error structure, so the zero expected next also
        // shows that this getter resets it.
        EXPECT_EQ(Feeders().GetProgIsPushSeq(0, 11001, 0, &push, s), 1) << "a flag of the sequence kind only traces";
        EXPECT_EQ(s->ErrCode, 0u);
        return 1;
    });
    // The two failed look-ups above are told by the answer and the error code alone; neither adds
    // a finding.
    EXPECT_EQ(r.findings, std::vector<Finding>{});
}

// Squeegee heights in micrometres; none without a flux-dipping shape or before any feeder.
TEST_P(FeederParts, SqueegeeHeightRangeOfTheFluxDippingShapes) {
    struct Case {
        const char* name;
        std::string r0603, r0402;
        int answer;
        double largest, smallest;
    };
    // A height of 1.2 mm is expected as 1200. In the second row the 0.5 mm shape does not dip and
    // is left out, so both ends are 1200. In the last row the answer is 0 and the outputs keep
    // their starting -1.
    const Case cases[] = {
        {"both dip", Flux("1", "1.2"), Flux("1", "0.5"), 1, 1200, 500},
        {"one dips", Flux("1", "1.2"), Flux("0", "0.5"), 1, 1200, 1200},
        {"none dips", Flux("0", "1.2"), "", 0, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadParts(GetParam(), TwoShapes(c.r0603, c.r0402), [&](ERROR_INFO* s) {
            double largest = -1, smallest = -1;
            EXPECT_EQ(Feeders().GetSqueegeeHeightRange(&largest, &smallest, s), c.answer);
            EXPECT_DOUBLE_EQ(largest, c.largest);
            EXPECT_DOUBLE_EQ(smallest, c.smallest);
            return 1;
        });
    }
    // This part runs outside a load, so the error structure of the fixture is passed instead of
    // the one a load hands over.
    Feeders().ClearInsideData();
    double largest = -1, smallest = -1;
    EXPECT_EQ(Feeders().GetSqueegeeHeightRange(&largest, &smallest, &st), 0);
}

TEST_P(FeederParts, PackageKindsAnyCase) {
    // Each row holds the type text, then the expected answers of the tray and the trough question.
    // The differing case of "tray" and "TROUGH" is intended, and Emboss is neither kind.
    const std::tuple<const char*, int, int> cases[] = {{"Emboss", 0, 0}, {"tray", 1, 0}, {"TROUGH", 0, 1}};
    for (const auto& [type, tray_kind, trough_kind] : cases) {
        SCOPED_TRACE(type);
        const int tray = tray_kind, trough = trough_kind;  // a lambda cannot capture a binding
        const std::string job = Replaced(roadjobs::Job({}), "item \"FeederType\" \"Emboss\"",
                                         std::string("item \"FeederType\" \"") + type + "\"");
        LoadParts(GetParam(), job, [&](ERROR_INFO* s) {
            // The kind is asked by package index, so the feeder's id is first resolved to the
            // index of its part's package.
            std::int16_t package = -1;
            EXPECT_EQ(Feeders().GetFdrPartPackageIdx(0, 11001, 0, &package, s), 1);
            EXPECT_EQ(Feeders().IsPackageTypeTray(package), tray);
            EXPECT_EQ(Feeders().IsPackageTypeTrough(package), trough);
            EXPECT_EQ(Feeders().IsPackageTypeTray(99), 0);
            return 1;
        });
    }
}

// Stage 1 of type 5 (TU-K trays), stage 2 of type 2.
TEST_P(FeederParts, PositionTexts) {
    LoadParts(GetParam(), TrayStages(), [&](ERROR_INFO* s) {
        char text[kFeederTextSize] = {};
        EXPECT_EQ(Feeders().GetSlotNoText(1, text, s), 1);
        EXPECT_STREQ(text, "1-1");
        // Index 1 is the last feeder of the job, so index 2 fails with 0x5703.
        EXPECT_EQ(Feeders().GetSlotNoText(2, text, s), 0);
        EXPECT_EQ(s->ErrCode, 0x5703u);
        struct Case {
            std::int32_t unitPos, feederId, subSlot;
            const char *pos, *tray;
        };
        // A sub-slot of 0 adds no suffix, while 11012 with sub-slot 2 ends in "-2". The two texts
        // differ only for 13005, where the position is the bare "5" and the tray text "Feeder 5".
        const Case cases[] = {
            {0, 11001, 0, "Feeder 1", "Feeder 1"},     {0, 11012, 2, "Feeder 12-2", "Feeder 12-2"},
            {1, 11108, 0, "TU-K 4-2", "TU-K 4-2"},     {0, 12003, 0, "Feeder 3", "Feeder 3"},
            {0, 13005, 0, "5", "Feeder 5"},
        };
        // One buffer serves all the calls, so each text has to replace the one before it
        // completely.
        for (const Case& c : cases) {
            SCOPED_TRACE(c.feederId);
            Feeders().MakeFeederPosText(c.unitPos, c.feederId, c.subSlot, text);
            EXPECT_STREQ(text, c.pos);
            Feeders().MakeTraySlotText(c.unitPos, c.feederId, c.subSlot, text);
            EXPECT_STREQ(text, c.tray);
        }
        return 1;
    });
}

// The parts of the used feeders: the two AVL members of the tape feeder, the tray's own part.
TEST_P(FeederParts, AJAVPairModuleDipsNoPartInFlux) {
    const auto check = [](ERROR_INFO* s) { return Feeders().CheckJAVPairModulePartData(s); };
    // With both shapes dipping, all three used parts are reported: two for the tape in slot 1 and
    // one for the tray.
    const std::string flux = TwoShapes(Flux("1", "0.5"), Flux("1", "0.5"));
    const auto r = LoadParts(GetParam(), flux, check);
    EXPECT_EQ(r.answer, 1);
    EXPECT_EQ(Only(r.findings, 0x5730),
              (std::vector<Finding>{{0x5730, {"1"}}, {0x5730, {"1"}}, {0x5730, {""}}}))
        << "stage type 1 has no tray slots to name";
    // Only R0402 dips here. Just the AVL member R-10K-0603-B uses that shape, so the tape gives
    // one finding and the tray, whose part is R-10K-0603, gives none.
    const auto one = LoadParts(GetParam(), TwoShapes("", Flux("1", "0.5")), check);
    EXPECT_EQ(Only(one.findings, 0x5730), (std::vector<Finding>{{0x5730, {"1"}}}));
    const auto none = LoadParts(GetParam(), roadjobs::Job({}), check);
    EXPECT_EQ(none.answer, 1);
    EXPECT_EQ(none.findings, std::vector<Finding>{});
}

TEST_P(FeederParts, AJEKPairModuleChecksNoPlacingDeviationsWithRecovery) {
    const auto check = [](ERROR_INFO* s) { return Feeders().CheckJEKPairModulePartData(s); };
    // TrayStages() makes stage 1 a tray stage, which gives the tray feeder a position to name,
    // "TU-K 1-1". The check still answers 1 although it reports findings.
    const auto r = LoadParts(GetParam(), WithShapeProcess("item \"CheckPlacingDeviations\" \"2\"\n", TrayStages()), check);
    EXPECT_EQ(r.answer, 1);
    // The texts are the position, the AVL name, the part number and the shape; the tray has no
    // AVL, so its second text is empty.
    EXPECT_EQ(Only(r.findings, 0x574F), (std::vector<Finding>{
                                             {0x574F, {"Feeder 1", "AVL-R10K", "R-10K-0603", "R0603"}},
                                             {0x574F, {"Feeder 1", "AVL-R10K", "R-10K-0603-B", "R0603"}},
                                             {0x574F, {"TU-K 1-1", "", "R-10K-0603", "R0603"}},
                                         }));
    // Without an AVL no AVL line, the part number at the margin and the shape four blanks in.
    const std::string tray = "L                     Slot No : TU-K 1-1\nL Part number name (R-10K-0603)\n"
                             "L     Part shape name (R0603)\n";
    const std::string tape = "L                     Slot No : Feeder 1\nL AVL name (AVL-R10K)\n"
                             "L     Part number name (R-10K-0603-B)\nL         Part shape name (R0603)\n";
    // Joining the lines lets one search cover a whole message, so its lines must follow each other
    // directly and in this order, wherever the message stands in the output.
    std::string lines;
    for (const std::string& l : r.lines) lines += l + "\n";
    EXPECT_NE(lines.find(tray), std::string::npos) << lines;
    EXPECT_NE(lines.find(tape), std::string::npos) << lines;
    // The same job with the value 1 instead of 2 must give no 0x574F, which ties the finding to
    // that value and not to the item being present.
    const auto none = LoadParts(GetParam(), WithShapeProcess("item \"CheckPlacingDeviations\" \"1\"\n", TrayStages()), check);
    EXPECT_EQ(Only(none.findings, 0x574F), std::vector<Finding>{});
}

// Every TEST_P of this fixture runs once per mode, so a new test here has to hold in both.
INSTANTIATE_TEST_SUITE_P(BothModes, FeederParts, ::testing::Values(Mode::HostReader, Mode::JobImage));

}  // namespace
