// Part shapes: names and records, the item setters at their limits (stored in modes 1 and 2,
// checked in mode 3) with their codes and texts, presence rules per shape over two shapes in a row,
// the conditions that pass a check over, and the getters with their failures.
#include "UnitTestSupport.h"

#include "MemoryAllocator/CPrgAlloc.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/Module/ModuleDataItems.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitPartShape.h"
#include "Settings/CUnitSpecialInfo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Items = std::vector<std::pair<const char*, std::string>>;

// Fixture over the one core object for side 0. That object outlives a test, so SetUp and TearDown
// both clear its shapes; otherwise names and values of one test would be found by the next. Tests
// store texts with Set or Give, run the validation with Check, and then read three places: the
// return value, the error status st, and the findings list.
class PartShape : public unittest::UnitFixture {
protected:
    // The base fixture and the memory pool come first, then the core with its per-job state, and
    // Fresh last, since it asks the core for records. A fatal failure inside Fresh keeps the test
    // body from running when it is called from here.
    void SetUp() override {
        UnitFixture::SetUp();
        ERROR_INFO s{0, 0};
        CPrgAlloc::GetInstance(0)->CreatePool(&s);
        core = CUnitCorePartShape::GetInstance(0);
        core->InitPerJob();
        Fresh();
    }
    void TearDown() override {
        // The shapes go before the base class tears down what SetUp built first, the reverse of
        // the order above.
        core->ClearInsideData();
        UnitFixture::TearDown();
    }
    // Two new shapes, SHP-A and SHP-B.
    void Fresh() {
        // Clearing first empties the name list, so SHP-A lands at index 0 and SHP-B at index 1
        // again however often a test calls Fresh. Pointers and references to earlier records must
        // not be used after this.
        core->ClearInsideData();
        ASSERT_EQ(core->AllocPartShapeMono(2, &st), 1);
        std::int16_t index = -1;
        ASSERT_EQ(core->SetPartShapeName("SHP-A", &index, &st), 1);
        ASSERT_EQ(core->SetPartShapeName("SHP-B", &index, &st), 1);
        // Only the findings are emptied. The status st keeps its last error, so tests that look
        // for a new code set it to {0, 0} themselves. A fatal failure above ends Fresh alone, not
        // the test body that called it.
        findings.clear();
    }
    // Finds the table row by the setter's name and hands it to the core with the text and the
    // mode. A name missing from the table gives -1, which differs from the 0 and 1 the core
    // answers, so a misspelt name cannot pass as a refused or accepted value.
    int Set(const char* setter, std::int16_t n, const std::string& text, std::int16_t mode = 1) {
        const UnitRow* row = PartShapeRows::Find(setter);
        EXPECT_NE(row, nullptr) << setter;
        return row != nullptr ? core->SetItem(*row, n, text.c_str(), mode, &st) : -1;
    }
    // The text is empty because the validation judges what earlier calls stored for the shape; an
    // empty text does not count as a new value.
    int Check(const char* setter, std::int16_t n) { return Set(setter, n, "", CUnitCorePartShape::kValidate); }
    // Stores in list order with mode 1, so a condition can be placed before the item that depends
    // on it. The answers are not looked at; a value that failed to store shows up only in what the
    // test expects later.
    void Give(std::int16_t n, const Items& items) {
        for (const auto& [setter, text] : items) Set(setter, n, text);
    }
    // The index goes to the core's array as it is. After Fresh only 0 and 1 exist.
    const PartShapeRecord& Record(std::int16_t n) const { return core->Records()[n]; }

    // Borrowed from GetInstance in SetUp; the fixture never deletes it.
    CUnitCorePartShape* core = nullptr;
};

// --- The setters at their limits ------------------------------------------------------------

struct Case {
    // Must match the name in PartShapeRows letter for letter, odd spellings such as PriSeCCGACheck
    // included.
    const char* setter;
    Items before;            // given (mode 1) before the value
    std::string value;       // given (mode 1), then the setter is called in mode 3
    std::uint32_t code;      // 0: no finding
    // Compared only when a code is expected. The value appears as the finding formats it, so it
    // may be rounded or cut compared with the text given.
    std::vector<std::string> texts;
};

// Storing and judging are two calls, and the test holds them apart: mode 1 must take even a value
// out of range without a word, and the validation must then report it once, with its code and
// texts. Both calls answer 1 in either case.
TEST_F(PartShape, EverySetterReportsItsLimitsInTheValidationCall) {
    // The nozzle name's edge: 15 characters pass, 16 are reported, and the finding carries the
    // refused name in full.
    const std::string name15(15, 'N'), name16(16, 'N');
    // Rows sit on both sides of a limit. A length of 180.000009 passes and 180.0001 does not, so
    // the limit has a small tolerance, although the finding prints 180.00. Some items are cut to
    // whole numbers before the test: pitch tolerance 100.9 passes, 101 is reported. Auto offset
    // 65536 guards the width of the stored value, for in 16 bits it would become 0 and pass.
    // Conditions matter too: 0 scrub times are reported with PriSetDoScrub 1 and passed over with
    // 0.
    const std::vector<Case> cases = {
        {"PriSetLength", {}, "0", 0x590B, {"SHP-A", "0.00", ""}},
        {"PriSetLength", {}, "180", 0, {}},
        {"PriSetLength", {}, "180.000009", 0, {}},
        {"PriSetLength", {}, "180.0001", 0x590B, {"SHP-A", "180.00", ""}},
        {"PriSetWidth", {}, "-1", 0x590C, {"SHP-A", "-1.00", ""}},
        {"PriSetHeight", {}, "0", 0, {}},
        {"PriSetHeight", {}, "50.81", 0x5943, {"SHP-A", "50.81", ""}},
        {"PriSetColor", {}, "2", 0x590D, {"SHP-A", "2", ""}},
        {"PriSetHeightTolerance", {}, "101", 0x5985, {"SHP-A", "101.00", ""}},
        {"PriSetPitchTolerance", {}, "100.9", 0, {}},
        {"PriSetPitchTolerance", {}, "101", 0x5910, {"SHP-A", "101", ""}},
        {"PriSetPitchTolerance", {}, "65536.5", 0x5910, {"SHP-A", "65536", ""}},
        {"PriSetPinLength", {}, "20.1", 0x5911, {"SHP-A", "20.1", ""}},
        {"PriSetAutoOffset", {}, "1", 0, {}},
        {"PriSetAutoOffset", {}, "2", 0x5919, {"SHP-A", "2", ""}},
        {"PriSetAutoOffset", {}, "65536", 0x5919, {"SHP-A", "65536", ""}},
        {"PriSetPickOffsetX", {{"PriSetAutoOffset", "1"}}, "13", 0x591B, {"SHP-A", "13.00", "-12.70", "12.70"}},
        {"PriSetPickOffsetX", {{"PriSetAutoOffset", "1"}}, "12.7", 0, {}},
        {"PriSetPickOffsetX", {{"PriSetAutoOffset", "0"}}, "13", 0, {}},
        {"PriSetPickOffsetY", {{"PriSetAutoOffset", "1"}}, "-13", 0x591C, {"SHP-A", "-13.00", "-12.70", "12.70"}},
        {"PriSetPickOffsetZ", {{"PriSetAutoOffset", "1"}}, "60.5", 0x591D, {"SHP-A", "60.50", ""}},
        {"PriSetPlaceOffsetZ", {}, "-20.01", 0x5925, {"SHP-A", "-20.01", ""}},
        {"PriSetToleranceQ", {}, "46", 0x5923, {"SHP-A", "46", ""}},
        {"PriSetPickPressure", {}, "5000", 0, {}},
        {"PriSetPickPressure", {}, "5001", 0x59F8, {"SHP-A", "5001", ""}},
        {"PriSetDumpPosition", {}, "3", 0, {}},
        {"PriSetDumpPosition", {}, "4", 0x592B, {"SHP-A", "4", ""}},
        {"PriSetRecoveryTimes", {}, "10", 0x592C, {"SHP-A", "10", ""}},
        {"PriSetTransportSpd", {}, "0", 0x5927, {"SHP-A", "0", ""}},
        {"PriSetTransSpdZ", {}, "0", 0, {}},
        {"PriSetTransSpdZ", {}, "101", 0x5928, {"SHP-A", "101", ""}},
        {"PriSetTransSpdQ", {}, "-1", 0x5929, {"SHP-A", "-1", ""}},
        {"PriSetNzlMinDiameter", {}, "99.91", 0x5916, {"SHP-A", "99.91", ""}},
        {"PriSetNzlName", {}, name15, 0, {}},
        {"PriSetNzlName", {}, name16, 0x5918, {"SHP-A", name16, ""}},
        {"PriSetEnableWideRangeNzl", {}, "3", 0x59FF, {"SHP-A", "3", ""}},
        {"PriSetSoftPickSpd", {}, "10.01", 0x591E, {"SHP-A", "10.0", ""}},
        {"PriSetClampMargin", {}, "0.29", 0x5948, {"SHP-A", "0.29", ""}},
        {"PriSetGripPressure", {}, "6.7", 0, {}},
        {"PriSetGripPressure", {}, "11.8", 0x5949, {"SHP-A", "11.800", ""}},
        {"PriSetPlaceMotionSelection", {}, "5.9", 0, {}},
        {"PriSetPlaceMotionSelection", {}, "6", 0x594C, {"SHP-A", "6", ""}},
        {"PriSetPlacingThrustPressure", {}, "39.1", 0x594A, {"SHP-A", "39.100", ""}},
        {"PriSetScrubTimes", {{"PriSetDoScrub", "1"}}, "0", 0x5981, {"SHP-A", "0", ""}},
        {"PriSetScrubTimes", {{"PriSetDoScrub", "0"}}, "0", 0, {}},
        {"PriSetCheckPlacingDeviations", {}, "3", 0xB022, {"SHP-A", "3", "Check Placing Deviations"}},
        {"PriSetSoftPickMode", {}, "4", 0xB009, {"SHP-A", "4.0", ""}},
        {"PriSetSoftPlaceDownHeight", {}, "0.39", 0xB010, {"SHP-A", "0.4", ""}},
        {"PriAutoOffsetLimitCheck", {}, "2", 0xB030, {"SHP-A", "2", "Auto offset limit check"}},
        {"PriAutoOffsetLimit", {}, "10", 0xB031, {"SHP-A", "10.00", "Auto offset limit"}},
        {"PriSetPnlStpPosCorrection", {}, "65537", 0x598E, {"SHP-A", "65537", ""}},
        {"PriSetPlaceMode", {}, "3", 0xB049, {"SHP-A", "3", ""}},
        {"PriSetLHeadPressureControl", {}, "3", 0x59FB, {"SHP-A", "3", ""}},
        {"PriSetPickupWaitTime", {}, "20.05", 0x59FE, {"SHP-A", "20.1", ""}},
        {"PriSetVacuumBreakPressureControl", {}, "3", 0xB023, {"SHP-A", "3", "Low tackiness assist Control"}},
        {"PriSetVacuumBreakOffHeight", {}, "30.000005", 0, {}},
        {"PriSetVacuumBreakOffHeight", {}, "30.1", 0xB026, {"SHP-A", "30.100", "Low tackiness assist heigh"}},
        {"PriSetPartRemainRecoveryMode", {}, "2", 0xB036, {"SHP-A", "2", "Part remain on nozzle recovery"}},
        {"PriSetVisionType", {}, "256", 0x592D, {"SHP-A", "256", ""}},
        {"PriSetVisionAreaOffsetX", {}, "-100", 0x592F, {"SHP-A", "-100.000", ""}},
        {"PriSetImageWaitTime", {}, "10000", 0, {}},
        {"PriSetImageWaitTime", {}, "10001", 0xB045, {"SHP-A", "10001", "Image wait time"}},
        {"PriSetPinCheckMode", {}, "10", 0x5931, {"SHP-A", "10", ""}},
        {"PriSetCCDLevel", {{"PriSetPinCheckMode", "1"}}, "256", 0x5932, {"SHP-A", "256", ""}},
        {"PriSetCCDLevel", {{"PriSetPinCheckMode", "2"}}, "256", 0, {}},
        {"PriSetUpperLeftX", {{"PriSetPinCheckMode", "2"}}, "90.1", 0x5933, {"SHP-A", "90.1", ""}},
        {"PriSetMarkPresent", {{"PriSetPinCheckMode", "3"}}, "2", 0x5939, {"SHP-A", "2", ""}},
        {"PriSeCCGACheck", {{"PriSetPinCheckMode", "6"}}, "-1", 0x593A, {"SHP-A", "-1", ""}},
        {"PriSetBottomMarkPresent", {{"PriSetPinCheckMode", "5"}}, "6", 0x5937, {"SHP-A", "6", ""}},
        {"PriSetBumpPresent", {{"PriSetPinCheckMode", "6"}}, "3", 0x5938, {"SHP-A", "3", ""}},
        {"PriSetCopla", {}, "2", 0x593B, {"SHP-A", "2", ""}},
        {"PriSetSqueegeeHeight", {{"PriSetDoFlux", "1"}}, "1.275", 0, {}},
        {"PriSetSqueegeeHeight", {{"PriSetDoFlux", "1"}}, "0.03", 0, {}},
        {"PriSetSqueegeeHeight", {{"PriSetDoFlux", "1"}}, "1.276", 0x5986, {"SHP-A", "1.276", ""}},
        {"PriSetSqueegeeHeight", {{"PriSetDoFlux", "0"}}, "5", 0, {}},
        {"PriSetDwellTime", {{"PriSetDoFlux", "1"}}, "5.01", 0x5956, {"SHP-A", "5.01", ""}},
        {"PriSetDwellTime", {{"PriSetDoFlux", "0"}}, "5.01", 0, {}},
        {"PriSetDipDepth", {{"PriSetDoFlux", "1"}}, "-5", 0, {}},
        {"PriSetDipDepthZAN", {{"PriSetDoFlux", "1"}}, "-1.5", 0x59A9, {"SHP-A", "-1.500", ""}},
        {"PriSetSlowDippingHeightMode", {{"PriSetDoFlux", "1"}}, "2", 0xB028, {"SHP-A", "2.0", ""}},
        {"PriSetSlowDippingDownHeightZAN", {{"PriSetDoFlux", "1"}}, "2.6", 0xB029,
         {"SHP-A", "2.6", "SlowDippingDownHeightZAN"}},
        {"PriSetSide", {}, "4", 0x59AE, {"SHP-A", "4", ""}},
        {"PriSetSidePosition", {}, "0", 0xB046, {"SHP-A", "0", ""}},
        {"PriSet2DUpperLeftX", {}, "90.5", 0x59B0, {"SHP-A", "90", ""}},
        {"PriSetMarkCameraShutterSpeed", {}, "1000.7", 0x59B4, {"SHP-A", "1000", ""}},
        {"PriSetTvrPickUpUsing", {}, "3", 0x59D6, {"SHP-A", "3", ""}},
        {"PriSetTvrRecogPosX", {}, "-90.0005", 0x59E5, {"SHP-A", "-90.001", ""}},
        {"PriSetTvrRecogPosX", {}, "90", 0, {}},
        {"PriSetTvrShutterSpeed", {}, "1000.001", 0x59D9, {"SHP-A", "1000.001", ""}},
        {"PriSetTvrLightingColor", {}, "0", 0x59DA, {"SHP-A", "0", ""}},
        {"PriSetTvrLightingColor", {}, "1", 0, {}},
        {"PriSetTvrLightingColor", {}, "2", 0, {}},
        {"PriSetTvrLightingColor", {}, "3", 0x59DA, {"SHP-A", "3", ""}},
        {"PriSetTvrLightingPattern", {}, "-1", 0x59DB, {"SHP-A", "-1", ""}},
        {"PriSetTvrChkDirLightingColor", {}, "257", 0x59DF, {"SHP-A", "257", ""}},
        {"PriSetTvrScanAreaY", {}, "200", 0xB05A,
         {"Shape Data: SHP-A", "Scan Area Y: 200.000", "Permissible range: 0.000 to 180.000"}},
        {"PriSetTvrChkDirScanAreaX", {}, "-0.5", 0x59E3,
         {"Shape Data: SHP-A", "Scan Area X: -0.500", "Permissible range: 0.000 to 180.000"}},
        {"SetTvrErrRecoveryTimes", {}, "100", 0xB04B, {"SHP-A", "100", ""}},
    };
    for (const Case& c : cases) {
        // New shapes for each row, so neither a stored condition nor an item still waiting for its
        // check carries over from the row before.
        Fresh();
        // Conditions are stored before the value, and without a check of their own. The
        // expectation two lines down therefore also covers them: they may not report anything
        // either.
        Give(0, c.before);
        EXPECT_EQ(Set(c.setter, 0, c.value), 1);
        EXPECT_TRUE(findings.empty()) << c.setter << " " << c.value << ": stored without a check";
        EXPECT_EQ(Check(c.setter, 0), 1);
        // A value out of range is a finding, not an error: the call answers 1 and the status stays
        // 0.
        EXPECT_EQ(st.ErrCode, 0u);
        if (c.code == 0) {
            // The streamed part is evaluated only when the expectation fails, that is, when there
            // is at least one finding, so findings[0] exists whenever it is read.
            EXPECT_TRUE(findings.empty()) << c.setter << " " << c.value << " reported " << std::hex << findings[0].code;
            continue;
        }
        // Fatal on purpose: the lines below read findings[0]. A wrong count ends the whole test,
        // so the rows after it are not run.
        ASSERT_EQ(findings.size(), 1u) << c.setter << " " << c.value;
        EXPECT_EQ(findings[0].code, c.code) << c.setter << " " << c.value;
        EXPECT_EQ(findings[0].texts, c.texts) << c.setter << " " << c.value;
    }
}

// Looks at the record itself, first after storing and then after the validation, because some
// setters convert or replace a value at once and others only when they are checked.
TEST_F(PartShape, StoredValuesAndWhatTheValidationChanges) {
    Give(0, {{"PriSetTransSpdZ", "0"},
             {"PriAutoOffsetLimit", "0.0005"},
             {"PriSetTvrRecogPosX", "12.3456"},
             {"PriSetTvrLightingPattern", "-1"},
             {"PriSetPlaceMotionSelection", "5.9"},
             {"PriSetSqueegeeHeight", "1.2"},
             {"PriSetNzlName", "NZL-1"},
             {"PriSetPnlStpPosCorrection", "65537"}});
    // A text that is no number, and a value that does not fit into 16 bits, both on the second
    // shape.
    Give(1, {{"PriAutoOffsetLimit", "x"}, {"PriSetAutoOffset", "65536"}});
    // This reference is good only up to the next Fresh, which replaces the records; below it the
    // record is fetched anew with Record(0).
    const PartShapeRecord& a = Record(0);
    EXPECT_EQ(a.TransSpdZ, 0);
    // 0.0005 is replaced by 0.08 already while storing, as is the text "x" on the second shape.
    // Further down 0.001 is kept, so the smallest value kept lies above 0.0005 and not above
    // 0.001.
    EXPECT_DOUBLE_EQ(a.AutoOffsetLimit, 0.08);
    // Held in thousandths and rounded: 12.3456 is 12345.6, stored as 12346.
    EXPECT_EQ(a.TvrRecogPosX, 12346);
    // The record keeps the low eight bits, so -1 reads back as 255. The validation still reports
    // "-1", as the limit table above shows, so it cannot work from this field alone.
    EXPECT_EQ(a.TvrLightingPattern, 255);
    // Cut, not rounded: 5.9 becomes 5, which is why 5.9 passes the limit and 6 does not.
    EXPECT_EQ(a.PlaceMotionSelection, 5);
    // Also held in thousandths, but as a double: 1.2 becomes 1200.
    EXPECT_DOUBLE_EQ(a.SqueegeeHeight, 1200.0);
    EXPECT_STREQ(a.NzlName, "");  // the name reaches the record in the validation call
    EXPECT_EQ(a.PnlStpPosCorrection, 65537);
    EXPECT_DOUBLE_EQ(Record(1).AutoOffsetLimit, 0.08);
    // Would read 0 if the field had 16 bits, and the validation would then take a bad value for a
    // good one.
    EXPECT_EQ(Record(1).AutoOffset, 65536);

    Fresh();
    Give(0, {{"PriSetTransSpdZ", "0"}, {"PriSetNzlName", "NZL-1"}, {"PriAutoOffsetLimit", "0.001"}});
    EXPECT_EQ(Check("PriSetTransSpdZ", 0), 1);
    EXPECT_EQ(Check("PriSetNzlName", 0), 1);
    // The validation writes as well as checks: a stored speed of 0 becomes 100, without a finding.
    EXPECT_EQ(Record(0).TransSpdZ, 100);
    EXPECT_STREQ(Record(0).NzlName, "NZL-1");
    EXPECT_DOUBLE_EQ(Record(0).AutoOffsetLimit, 0.001);
    EXPECT_TRUE(findings.empty());

    // A refused nozzle name leaves the record's name.
    Give(0, {{"PriSetNzlName", std::string(16, 'Z')}});
    EXPECT_EQ(Check("PriSetNzlName", 0), 1);
    EXPECT_STREQ(Record(0).NzlName, "NZL-1");
    // The findings were empty just before, so this one comes from the refused name.
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].code, 0x5918u);
}

// Mode 2 stands for an override: the 50 stored in mode 1 gives way to 80. With an empty text the
// same mode leaves the length at 2.5, so an override that lacks a value cannot wipe out one
// already loaded.
TEST_F(PartShape, OverrideReplacesAndAnEmptyTextNeverErases) {
    Give(0, {{"PriSetTransportSpd", "50"}, {"PriSetLength", "2.5"}});
    EXPECT_EQ(Set("PriSetTransportSpd", 0, "80", 2), 1);
    EXPECT_EQ(Set("PriSetLength", 0, "", 2), 1);
    EXPECT_EQ(Record(0).TransportSpd, 80);
    EXPECT_DOUBLE_EQ(Record(0).Length, 2.5);
}

// Unlike the other setters tested here, this one also reports while storing. The second call has
// an empty text yet reports "1" again, so it judges the value that stayed from the first. Three
// calls, one storing, one empty and one validating, give three findings.
TEST_F(PartShape, PickupPositionRecognitionOfOneIsRefusedAtEveryCall) {
    EXPECT_EQ(Set("PriSetPickupPositionRecognition", 0, "1"), 1);
    EXPECT_EQ(Set("PriSetPickupPositionRecognition", 0, ""), 1);
    EXPECT_EQ(Check("PriSetPickupPositionRecognition", 0), 1);
    ASSERT_EQ(findings.size(), 3u);
    for (const auto& f : findings) {
        EXPECT_EQ(f.code, 0x598Fu);
        EXPECT_EQ(f.texts, (std::vector<std::string>{"SHP-A", "1", ""}));
    }
    findings.clear();
    // The second shape is used because the first still holds the refused 1.
    EXPECT_EQ(Set("PriSetPickupPositionRecognition", 1, "0"), 1);
    EXPECT_EQ(Check("PriSetPickupPositionRecognition", 1), 1);
    EXPECT_TRUE(findings.empty());
}

// Offset X of 13 is beyond the usual 12.70 but within the 45.00 that applies while the setting is
// on, so it gives no finding. Offset Y was never given; its finding prints 0.00 and the bounds in
// force, which shows the wider pair directly.
TEST_F(PartShape, PickOffsetsTakeTheWiderLimitsOfSpecialSpec12) {
    CUnitSpecialSpecInfo::GetInstance()->ApplyLine("SpecialSpec12=1", 1);
    Give(0, {{"PriSetAutoOffset", "1"}, {"PriSetPickOffsetX", "13"}});
    EXPECT_EQ(Check("PriSetPickOffsetX", 0), 1);
    EXPECT_EQ(Check("PriSetPickOffsetY", 0), 1);  // missing: reported with the bounds
    // The setting belongs to a single object shared by the tests, so it is switched off before the
    // first fatal assertion. Were that assertion to fail first, the test would return and leave
    // the wider limits on for later tests.
    CUnitSpecialSpecInfo::GetInstance()->ApplyLine("SpecialSpec12=0", 1);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].code, 0x591Cu);
    EXPECT_EQ(findings[0].texts, (std::vector<std::string>{"SHP-A", "0.00", "-45.00", "45.00"}));
}

// The same -5 passes in the limit table above, where the setting is off. With it on, the item gets
// the code that its ZAN counterpart reports without any setting.
TEST_F(PartShape, DipDepthIsReportedOnlyWithSpecialSpec17) {
    CUnitSpecialSpecInfo::GetInstance()->ApplyLine("SpecialSpec17=1", 1);
    Give(0, {{"PriSetDoFlux", "1"}, {"PriSetDipDepth", "-5"}});
    EXPECT_EQ(Check("PriSetDipDepth", 0), 1);
    // Switched back before the assertions for the same reason as in the test above.
    CUnitSpecialSpecInfo::GetInstance()->ApplyLine("SpecialSpec17=0", 1);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].code, 0x59A9u);
    EXPECT_EQ(findings[0].texts, (std::vector<std::string>{"SHP-A", "-5.000", ""}));
}

// --- Presence per shape -----------------------------------------------------------------------

struct Presence {
    const char* setter;
    Items first;   // the first shape: the item given (and what its condition needs)
    Items second;  // the second shape: only what the condition needs
    // Expected for the second shape only; the first must pass.
    std::uint32_t code;
};

// Runs two shapes through the same setter, as in a load. The first has the item and must pass; the
// second lacks it and must be reported under its own name. A mark that an item was given, left
// over from the first shape, would hide the gap in the second.
TEST_F(PartShape, ARequiredItemOfOneShapeIsMissingInTheNextWhateverTheFirstGave) {
    // Conditions may differ between the two shapes while both still call for the item: the CCD
    // level is required in pin check mode 1 and in mode 8, so the first shape uses one and the
    // second the other.
    const std::vector<Presence> cases = {
        {"PriSetLength", {{"PriSetLength", "1"}}, {}, 0x590B},
        {"PriSetVisionType", {{"PriSetVisionType", "10"}}, {}, 0x592D},
        {"PriSetAutoOffset", {{"PriSetAutoOffset", "0"}}, {}, 0x5919},
        {"PriSetPickOffsetZ", {{"PriSetAutoOffset", "1"}, {"PriSetPickOffsetZ", "1"}}, {{"PriSetAutoOffset", "1"}},
         0x591D},
        {"PriSetDumpPosition", {{"PriSetDumpPosition", "1"}}, {}, 0x592B},
        {"PriSetCCDLevel", {{"PriSetPinCheckMode", "1"}, {"PriSetCCDLevel", "9"}}, {{"PriSetPinCheckMode", "8"}},
         0x5932},
        {"PriSetBottomMarkPresent", {{"PriSetPinCheckMode", "5"}, {"PriSetBottomMarkPresent", "4"}},
         {{"PriSetPinCheckMode", "8"}}, 0x5937},
        {"PriSetBumpPresent", {{"PriSetPinCheckMode", "6"}, {"PriSetBumpPresent", "2"}}, {{"PriSetPinCheckMode", "6"}},
         0x5938},
        {"PriSeCCGACheck", {{"PriSetPinCheckMode", "5"}, {"PriSeCCGACheck", "1"}}, {{"PriSetPinCheckMode", "6"}},
         0x593A},
        {"PriSetAltFeederTrigger", {{"PriSetAltFeederTrigger", "2"}}, {}, 0x590A},
    };
    for (const Presence& c : cases) {
        Fresh();
        Give(0, c.first);
        // The first shape is validated before the second gets its items, so the marks of the first
        // are used up in the order of a real load.
        EXPECT_EQ(Check(c.setter, 0), 1);
        EXPECT_TRUE(findings.empty()) << c.setter << ": the first shape gave it";
        Give(1, c.second);
        EXPECT_EQ(Check(c.setter, 1), 1);
        ASSERT_EQ(findings.size(), 1u) << c.setter;
        EXPECT_EQ(findings[0].code, c.code) << c.setter;
        // The name matters as much as the code: it shows that the finding belongs to the shape now
        // checked.
        EXPECT_EQ(findings[0].texts[0], "SHP-B") << c.setter;
    }
    // A missing trigger is also set to 0; the missing value text is empty.
    EXPECT_EQ(Record(1).AltFeederTrigger, 0);
    // Record and findings are those left by the last row of the table, so the trigger row has to
    // stay last.
    EXPECT_EQ(findings[0].texts, (std::vector<std::string>{"SHP-B", "", ""}));
}

// A check uses up the mark that an item was given. The first call judges the 4 and reports it as
// out of range; the second finds nothing given and reports the item as missing, with an empty
// value text.
TEST_F(PartShape, AGivenValueIsCheckedOnceAndAnItemGivenAgainIsCheckedAgain) {
    Give(0, {{"PriSetDumpPosition", "4"}});
    EXPECT_EQ(Check("PriSetDumpPosition", 0), 1);
    EXPECT_EQ(Check("PriSetDumpPosition", 0), 1);  // not given since: missing
    ASSERT_EQ(findings.size(), 2u);
    EXPECT_EQ(findings[1].texts, (std::vector<std::string>{"SHP-A", "", ""}));
    // Loading the same shape again starts from nothing.
    Give(0, {{"PriSetLength", "1"}});
    // Drops items stored but not yet checked. The length of 1 would pass, so the finding below can
    // only mean that it now counts as missing.
    core->ClearItemsInHand();
    findings.clear();
    EXPECT_EQ(Check("PriSetLength", 0), 1);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].code, 0x590Bu);
}

// The order of the checks decides. A name that is only stored does not yet free the shape from
// giving diameters; the name's own validation writes it to the record, and from then on a missing
// diameter is passed over. The one finding therefore belongs to the minimum diameter, checked
// before the name.
TEST_F(PartShape, NozzleDiametersAreRequiredUntilTheNameReachesTheRecord) {
    Give(0, {{"PriSetNzlName", "NZL-1"}});
    EXPECT_EQ(Check("PriSetNzlMinDiameter", 0), 1);  // the name is not in the record yet
    EXPECT_EQ(Check("PriSetNzlName", 0), 1);
    EXPECT_EQ(Check("PriSetNzlMaxDiameter", 0), 1);  // now passed over
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].code, 0x5916u);
}

// The record holds a result, not the character given: "4" for the bottom mark in mode 5 sets 1,
// and "1" for the bump in mode 6 sets 0. Both are accepted values, so no finding may appear.
TEST_F(PartShape, PinCheckCharactersSetTheirFields) {
    Give(0, {{"PriSetPinCheckMode", "5"}, {"PriSetBottomMarkPresent", "4"}});
    EXPECT_EQ(Check("PriSetBottomMarkPresent", 0), 1);
    Give(1, {{"PriSetPinCheckMode", "6"}, {"PriSetBumpPresent", "1"}});
    EXPECT_EQ(Check("PriSetBumpPresent", 1), 1);
    EXPECT_EQ(Record(0).BottomMarkPresent, 1);
    EXPECT_EQ(Record(1).BumpPresent, 0);
    EXPECT_TRUE(findings.empty());
}

// Setters of different kinds are tried, as they convert their values in different ways, and none
// may write before it knows that there is a record.
TEST_F(PartShape, WithoutRecordsASetterAnswers0WithNullDataObject) {
    core->ClearInsideData();
    for (const char* setter : {"PriSetLength", "PriSetNzlName", "PriSetTvrScanAreaX", "PriSetLighting",
                               "PriSetBottomMarkPresent", "PriSetSqueegeeHeight", "PriAutoOffsetLimit"}) {
        // Reset inside the loop so that a code left by one setter cannot stand in for the next.
        st = {0, 0};
        EXPECT_EQ(Set(setter, 0, "1"), 0) << setter;
        EXPECT_EQ(st.ErrCode, 0x5901u) << setter;
    }
    Fresh();
    st = {0, 0};
    // Two shapes have indexes 0 and 1, so 2 is the first one outside.
    EXPECT_EQ(Set("PriSetLength", 2, "1"), 0);  // an index outside the shapes likewise
    EXPECT_EQ(st.ErrCode, 0x5901u);
    // A missing record goes to the status and the return value, not to the list of findings about
    // the data.
    EXPECT_TRUE(findings.empty());
}

// --- Records and names ----------------------------------------------------------------------

TEST_F(PartShape, NamesKeepTheirFirstSpellingAndRecordsTheirOrder) {
    std::int16_t index = -1;
    // Names are compared without regard to case: "shp-b" is found as the second shape and takes up
    // no new place.
    EXPECT_EQ(core->SetPartShapeName("shp-b", &index, &st), 1);
    EXPECT_EQ(index, 1);
    // Both places are taken, so a third name fails instead of making the list longer.
    EXPECT_EQ(core->SetPartShapeName("SHP-C", &index, &st), 0);
    EXPECT_EQ(st.ErrCode, 0x5901u);
    st = {0, 0};
    EXPECT_EQ(core->SetPartShapeName("", &index, &st), 0);
    EXPECT_EQ(st.ErrCode, 0x5901u);
    char name[kShapeNameSize];
    // The spelling of the first call stays, although the later one was accepted.
    EXPECT_EQ(core->GetProgShapeName(1, name, &st), 1);
    EXPECT_STREQ(name, "SHP-B");
    // Cut rather than refused: of 70 characters 63 remain.
    EXPECT_EQ(core->PartShapeNameOverWrite(1, std::string(70, 'L').c_str(), &st), 1);
    EXPECT_EQ(std::strlen(Record(1).ShapeName), 63u);

    core->ClearInsideData();
    // No shapes is a valid program. Naming one then answers 1 but leaves the index alone, which
    // the 7 set beforehand makes visible.
    EXPECT_EQ(core->AllocPartShapeMono(0, &st), 1);
    index = 7;
    EXPECT_EQ(core->SetPartShapeName("X", &index, &st), 1);
    EXPECT_EQ(index, 7);
}

// A cleared record is not the same as a new one. Clearing gives side 0 and wide-range nozzles off,
// a new record side 1 and wide-range nozzles on; the transport speed of 100 is set by clearing
// too. Code that reuses a record after clearing cannot count on the values of a new one.
TEST_F(PartShape, ClearedRecordsKeepFewerDefaultsThanNewOnes) {
    Give(0, {{"PriSetSide", "0"}, {"PriSetLength", "3"}});
    // After the exchange the length of 3 is found in record 1, so clearing record 0 leaves it
    // untouched.
    EXPECT_EQ(core->PriExchangeData(0, 1, &st), 1);
    EXPECT_DOUBLE_EQ(Record(1).Length, 3.0);
    EXPECT_EQ(core->PriClearData(0, &st), 1);
    std::int16_t side = -1;
    EXPECT_EQ(core->GetProg2DSide(0, &side, &st), 1);
    EXPECT_EQ(side, 0);
    EXPECT_EQ(Record(0).TransportSpd, 100);
    EXPECT_EQ(Record(0).EnableWideRangeNzl, 0);
    Fresh();
    EXPECT_EQ(core->GetProg2DSide(0, &side, &st), 1);
    EXPECT_EQ(side, 1);
    EXPECT_EQ(Record(0).EnableWideRangeNzl, 1);
    EXPECT_DOUBLE_EQ(Record(0).GripPressure, 6.7);
    core->ClearInsideData();
    // With no records left there is nothing to clear: 0 and the code for a missing record.
    EXPECT_EQ(core->PriClearData(0, &st), 0);
    EXPECT_EQ(st.ErrCode, 0x5901u);
}

// --- Getters --------------------------------------------------------------------------------

TEST_F(PartShape, GettersAnswerTheirFields) {
    // Setter and getter names do not always match: PriSetPickupOffsetQ is read with
    // GetProgPickOffsetQ, and PriSetPriSetDoCheck with GetProg2DCodeCheck. Items left out of this
    // list are read back with the values of a new record.
    Give(0, {{"PriSetLength", "1.5"},       {"PriSetPickOffsetX", "0.25"}, {"PriSetPickupOffsetQ", "90"},
             {"PriSetTransportSpdType", "1"}, {"PriSetPlacePressure", "600"}, {"PriSetTvrRecogPosX", "12.3456"},
             {"PriSetTvrScanAreaY", "12.345"}, {"PriSetTvrLightingColor", "2"}, {"PriSetIsPushSeq", "1"},
             {"PriSetPriSetDoCheck", "1"},  {"PriSetImageWaitTime", "7"}});
    // One getter of shape 0: its answer must be 1; the value it gives.
#define WOX_GET(type, getter)                                             \
    [&] {                                                                 \
        type v{};                                                         \
        EXPECT_EQ(core->getter(0, &v, &st), 1) << #getter;                \
        return v;                                                         \
    }()
    EXPECT_DOUBLE_EQ(WOX_GET(double, GetProgLength), 1.5);
    EXPECT_DOUBLE_EQ(WOX_GET(double, GetProgPickOffsetX), 0.25);
    EXPECT_DOUBLE_EQ(WOX_GET(double, GetProgPickOffsetQ), 90.0);
    // Converted back on reading: 12.3456 was stored as 12346 thousandths and answers 12.346, so
    // the fourth decimal is lost.
    EXPECT_DOUBLE_EQ(WOX_GET(double, GetProgTvrRecogPosX), 12.346);
    EXPECT_DOUBLE_EQ(WOX_GET(double, GetProgTvrScanAreaY), 12.345);
    // Not given above, so this is the value of a new record. It comes in the stored thousandths,
    // the unit in which 1.2 is held as 1200, and is not converted back like the position above.
    EXPECT_DOUBLE_EQ(WOX_GET(double, GetProgSqueegeeHeight), 30.0);
    EXPECT_EQ(WOX_GET(std::int16_t, GetProgTransSpdType), 1);
    EXPECT_EQ(WOX_GET(std::int16_t, GetProgPlacePressure), 600);
    EXPECT_EQ(WOX_GET(std::int16_t, GetProg2DSide), 1);
    EXPECT_EQ(WOX_GET(std::int32_t, GetProgTvrLightingColor), 2);
    EXPECT_EQ(WOX_GET(std::int32_t, GetProg2DCodeCheck), 1);
    // Follows from the flag given above together with side 1 of a new record; the top check needs
    // side 0 and stays 0.
    EXPECT_EQ(WOX_GET(std::int32_t, GetProgDoBottom2DCheck), 1);
    EXPECT_EQ(WOX_GET(std::int32_t, GetProgDoTop2DCheck), 0);
    EXPECT_EQ(WOX_GET(std::uint8_t, GetProgIsPushSeq), 1);
#undef WOX_GET
    // Starts as null, so the expectation below shows that the getter itself filled it in. The
    // record belongs to the core and is not freed here.
    CoplanarityEditorRecord* editor = nullptr;
    EXPECT_EQ(core->GetCoplanarityEditor(1, &editor, &st), 1);
    EXPECT_NE(editor, nullptr);
    EXPECT_EQ(st.ErrCode, 0u);
}

// These getters work out their answer from several fields instead of returning one, so the table
// gives the combinations and the answers expected.
TEST_F(PartShape, DerivedGettersFollowTheirRules) {
    struct TwoD {
        const char* side;
        const char* type;
        // Same order as the array v filled below.
        std::int32_t bottomCheck, bottomTrace, topCheck, tape;
    };
    // With the 2D check on, side and type choose at most one answer: side 1 gives the bottom check
    // for type 0 and the bottom trace for type 1, side 0 with type 1 the top check, side 3 with
    // type 1 the tape read. Side 3 or side 2 with type 0 gives none.
    for (const TwoD& c : {TwoD{"1", "0", 1, 0, 0, 0}, TwoD{"1", "1", 0, 1, 0, 0}, TwoD{"0", "1", 0, 0, 1, 0},
                          TwoD{"3", "1", 0, 0, 0, 1}, TwoD{"3", "0", 0, 0, 0, 0}, TwoD{"2", "0", 0, 0, 0, 0}}) {
        Fresh();
        Give(0, {{"PriSetPriSetDoCheck", "1"}, {"PriSetSide", c.side}, {"PriSetCheckType", c.type}});
        // Filled with -1, so a getter that leaves its output alone differs from one that answers
        // 0.
        std::int32_t v[4] = {-1, -1, -1, -1};
        core->GetProgDoBottom2DCheck(0, &v[0], &st);
        core->GetProgDoBottom2DTrace(0, &v[1], &st);
        core->GetProgDoTop2DCheck(0, &v[2], &st);
        core->GetProgDoTape2DCodeRead(0, &v[3], &st);
        EXPECT_EQ(v[0], c.bottomCheck) << c.side << c.type;
        EXPECT_EQ(v[1], c.bottomTrace) << c.side << c.type;
        EXPECT_EQ(v[2], c.topCheck) << c.side << c.type;
        EXPECT_EQ(v[3], c.tape) << c.side << c.type;
    }
    // Only mode 1 answers 1. No Fresh is needed between the steps, since storing again in mode 1
    // replaces the value before.
    for (const auto& [mode, expected] : {std::pair{"0", 0}, std::pair{"1", 1}, std::pair{"2", 0}}) {
        Give(0, {{"PriSetPlaceMode", mode}});
        std::int32_t v = -1;
        EXPECT_EQ(core->GetProgPlaceMode(0, &v, &st), 1);
        EXPECT_EQ(v, expected) << mode;
    }
    EXPECT_EQ(core->IsCameraTypeEnabled(0, 2), 1);  // the wide-view camera, whatever the mask
    EXPECT_EQ(core->IsCameraTypeEnabled(0, 3), 0);
    // An index outside the shapes answers 0 even for camera 2, which is otherwise always enabled.
    EXPECT_EQ(core->IsCameraTypeEnabled(5, 2), 0);
    // Asked first without any reason for such a nozzle, so that the 1 after PriSetDoFlux can only
    // come from that item.
    EXPECT_EQ(core->IsNeedPressCtrlNozzle(0), 0);
    Give(0, {{"PriSetDoFlux", "1"}});
    EXPECT_EQ(core->IsNeedPressCtrlNozzle(0), 1);
    // A second, separate reason: marking shape 1 as stacked is enough, though it has no flux.
    EXPECT_EQ(core->SetProgStackPartShape(1), 1);
    EXPECT_EQ(core->IsNeedPressCtrlNozzle(1), 1);
    EXPECT_EQ(core->CheckShapeRecordAccess(1), 1);
    EXPECT_EQ(core->CheckShapeRecordAccess(2), 0);
    double area[4] = {};
    Give(0, {{"PriSet2DUpperLeftX", "-1"}, {"PriSet2DLowerRightY", "2.5"}});
    // The outputs are the upper left X and Y, then the lower right X and Y. Only the first and the
    // last were given, so swapped corners or axes would show.
    EXPECT_EQ(core->Get2DCodeCheckArea(0, &area[0], &area[1], &area[2], &area[3], &st), 1);
    EXPECT_DOUBLE_EQ(area[0], -1.0);
    EXPECT_DOUBLE_EQ(area[3], 2.5);
}

// The sizes depend on a setting of the module data, a separate object that this fixture does not
// prepare. The test therefore sets it up itself, stores the mode through the module's own item
// table, and clears it at the end.
TEST_F(PartShape, WideRangeNozzleSizesComeFromTheTablesInModuleMode1) {
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(0);
    module->InitPerJob();
    ASSERT_EQ(module->PriAllocateMono(&st), 1);
    const UnitRow* mode = nullptr;
    // The table has no length of its own; the row with id 0 ends it.
    for (const UnitRow* row = ModuleItemTables::kGeneral; row->id != 0; ++row)
        if (std::strcmp(row->func, "PriSetWideRangeNzlMode") == 0) mode = row;
    // Has to be fatal, because the next line goes through the pointer.
    ASSERT_NE(mode, nullptr);
    // The row holds a pointer to a member function, called on the module with the row itself and
    // the text "1" as if read from a file.
    ASSERT_EQ((module->*mode->set)(*mode, ItemRead{"1", true, 0}, &st), 1);
    struct Size {
        const char* length;
        double minimum, maximum;
    };
    // The length picks the sizes: 1.0 gives 0.6 to 1.1, 0.5 gives 0.6 for both, and 0.3 gives 0
    // for both. The shape's own nozzle diameters, 0.7 and 0.9, appear in no answer, which shows
    // that they are not used here.
    for (const Size& c : {Size{"1.0", 0.6, 1.1}, Size{"0.5", 0.6, 0.6}, Size{"0.3", 0, 0}}) {
        Fresh();
        Give(0, {{"PriSetNzlMinDiameter", "0.7"}, {"PriSetNzlMaxDiameter", "0.9"}, {"PriSetLength", c.length}});
        // Starting at -1 shows that the zeros for length 0.3 are really written.
        double minimum = -1, maximum = -1;
        EXPECT_EQ(core->GetProgWideRangeNzlMinMaxSize(0, 0, &minimum, &maximum, &st), 1);
        EXPECT_DOUBLE_EQ(minimum, c.minimum) << c.length;
        EXPECT_DOUBLE_EQ(maximum, c.maximum) << c.length;
    }
    // Sizes given by the shape are answered as they are; a disabled shape answers 0.
    Give(0, {{"PriSetWideRangeNzlMinSize", "0.5"}, {"PriSetWideRangeNzlMaxSize", "1.5"}});
    double minimum = -1, maximum = -1;
    core->GetProgWideRangeNzlMinMaxSize(0, 0, &minimum, &maximum, &st);
    // The shape still has the length 0.3 from the last round, for which the table answers 0, so
    // 1.5 can only be the size given by the shape.
    EXPECT_DOUBLE_EQ(maximum, 1.5);
    Give(0, {{"PriSetEnableWideRangeNzl", "0"}});
    core->GetProgWideRangeNzlMinMaxSize(0, 0, &minimum, &maximum, &st);
    // The sizes given are still stored, but the switch goes before them.
    EXPECT_DOUBLE_EQ(maximum, 0.0);
    // TearDown clears only the part shapes. Left as it is, mode 1 would reach later tests through
    // the shared module object.
    module->ClearInsideData();
}

// A getter that fails must still write its output, so callers that ignore the answer do not go on
// with an old value. The variables start with 5, "old" and 7 to make that visible. Two failures
// are told apart: 0x5903 for an index out of range and 0x5902 for no records at all.
TEST_F(PartShape, FailedGettersAnswerTheirEmptyValue) {
    double v = 5;
    EXPECT_EQ(core->GetProgLength(2, &v, &st), 0);
    EXPECT_EQ(st.ErrCode, 0x5903u);
    EXPECT_EQ(v, 0.0);
    // The trace names the index that was refused.
    EXPECT_TRUE(Traced("   Index:[2]"));
    st = {0, 0};
    EXPECT_EQ(core->GetProgLength(-1, &v, &st), 0);
    EXPECT_EQ(st.ErrCode, 0x5903u);
    core->ClearInsideData();
    st = {0, 0};
    char name[kShapeNameSize] = "old";
    EXPECT_EQ(core->GetProgShapeName(0, name, &st), 0);
    EXPECT_EQ(st.ErrCode, 0x5902u);
    EXPECT_STREQ(name, "");
    std::int32_t mode = 7;
    EXPECT_EQ(core->GetProgPlaceMode(0, &mode, &st), 0);
    EXPECT_EQ(mode, 0);
    // With no place to write the answer, the getter must return 0 and not crash.
    EXPECT_EQ(core->GetProgLength(0, nullptr, &st), 0);  // an internal fault, reported
    EXPECT_EQ(core->IsNeedPressCtrlNozzle(0), 0);
    EXPECT_TRUE(findings.empty());
}

// The height is stored through the core and read through the facade, so both must reach the same
// records; a failure has to come through as 0 as well.
TEST_F(PartShape, TheFacadeAnswersAsItsCore) {
    Give(0, {{"PriSetHeight", "4.2"}});
    CUnitPartShape* facade = CUnitPartShape::GetInstance(0);
    facade->SetSide(0);
    double h = 0;
    EXPECT_EQ(facade->GetProgHeight(0, &h, &st), 1);
    EXPECT_DOUBLE_EQ(h, 4.2);
    EXPECT_EQ(facade->GetProgHeight(9, &h, &st), 0);
}

}  // namespace

// --- Checks of a shape ----------------------------------------------------------------------

namespace {


// A check of shape 0.
using Checker = std::function<int(CUnitCorePartShape&, ErrStatus*)>;
// Makes a small function that calls one member check on shape 0, so that checks can stand in a
// table beside their data. It captures nothing and gets the core only when the row runs.
#define WOX_CHECK(f) [](CUnitCorePartShape& u, ErrStatus* s) { return u.f(0, s); }

// One row for a check that looks at a stored shape as a whole, unlike the setters above, which
// judge one item.
struct CheckCase {
    const char* name;
    Checker check;
    Items items;
    std::uint32_t code;  // 0: no finding
    std::vector<std::string> texts;
};

// Adds nothing to the fixture; it gives the checks a suite name of their own, so they can be
// listed and run apart from the setter tests.
class PartShapeChecks : public PartShape {};

// A check answers 1 whether its rule holds or not, and the status stays 0; only the findings tell
// the two apart.
TEST_F(PartShapeChecks, EachCheckReportsItsRuleWithTheShapeName) {
    // A header line, then one mark at offset X 0.5 and offset Y 0.
    const std::string marks = "H\n1,FM1,0.5,0";
    // Limits worth knowing: height 0.005 passes and 0.006 is reported, printed as 0.01. A 2 x 1
    // body allows a 2D area within 1.000 and 0.500 of its centre, so a left edge at 1.5 is
    // outside. For the mark at 0.5, a length of 0.9999 passes, as its half comes to 0.500 at three
    // decimals; 0.998 has the half 0.499 and is reported.
    const std::vector<CheckCase> cases = {
        {"59A2 passes", WOX_CHECK(PriCheckShapeErr59A2), {{"PriSetVisionType", "253"}}, 0, {}},
        {"59A2", WOX_CHECK(PriCheckShapeErr59A2), {{"PriSetVisionType", "10"}}, 0x59A2, {"SHP-A", "10"}},
        {"59A3 scrub 2", WOX_CHECK(PriCheckShapeErr59A3), {{"PriSetDoScrub", "2"}}, 0, {}},
        {"59A3", WOX_CHECK(PriCheckShapeErr59A3), {{"PriSetPlaceCheck", "1"}}, 0x59A3, {"SHP-A", "1", "0", "0"}},
        {"59A8 no pressure", WOX_CHECK(PriCheckShapeErr59A8), {{"PriSetPlaceMotionSelection", "3"}}, 0, {}},
        {"59A8", WOX_CHECK(PriCheckShapeErr59A8), {{"PriSetPlacePressure", "100"}, {"PriSetPlaceMotionSelection", "3"}},
         0x59A8, {"SHP-A", "100", "3"}},
        {"59B8 at 0.005", WOX_CHECK(PriCheckShapeErr59B8), {{"PriSetHeight", "0.005"}}, 0, {}},
        {"59B8", WOX_CHECK(PriCheckShapeErr59B8), {{"PriSetHeight", "0.006"}}, 0x59B8, {"SHP-A", " 0.01"}},
        {"59B9", WOX_CHECK(PriCheckShapeErr59B9), {}, 0x59B9, {"SHP-A", "0"}},
        {"59AA", WOX_CHECK(PriCheckShapeErr59AA),
         {{"PriSetPriSetDoCheck", "1"}, {"PriSetCheckType", "0"}, {"PriSetSide", "3"}}, 0x59AA, {"SHP-A", "0", "3"}},
        {"2D area", WOX_CHECK(Check2DCodeCheckArea),
         {{"PriSetPriSetDoCheck", "1"}, {"PriSetCheckType", "1"}, {"PriSetSide", "0"}, {"PriSetLength", "2"},
          {"PriSetWidth", "1"}, {"PriSet2DUpperLeftX", "1.5"}},
         0x59AC,
         {"1.500mm", "0.000mm", "0.000mm", "0.000mm", "-1.000mm", "1.000mm", "-0.500mm", "0.500mm", "SHP-A"}},
        {"2D bottom", WOX_CHECK(Check2DCodeCheckArea), {{"PriSetPriSetDoCheck", "1"}, {"PriSet2DUpperLeftX", "9"}}, 0, {}},
        {"pair X 3.0", WOX_CHECK(CheckPairModuleTolerance), {{"PriSetToleranceX", "3.0"}}, 0, {}},
        {"pair X", WOX_CHECK(CheckPairModuleTolerance), {{"PriSetToleranceX", "3.01"}}, 0x59BC, {"SHP-A", "3.01"}},
        {"deviation count", WOX_CHECK(CheckPlaceDeviateMarkCount), {{"PriSetCheckPlacingDeviations", "1"}}, 0x59F3, {"SHP-A"}},
        {"deviation 0.9999", WOX_CHECK(CheckPlaceDeviateMarkPosRange),
         {{"PriSetLength", "0.9999"}, {"PriSetWidth", "1"}, {"PriSetCheckPlacingDeviations", "1"},
          {"PriSetPlaceDeviateInformation", marks}},
         0, {}},
        {"deviation 0.998", WOX_CHECK(CheckPlaceDeviateMarkPosRange),
         {{"PriSetLength", "0.998"}, {"PriSetWidth", "1"}, {"PriSetCheckPlacingDeviations", "1"},
          {"PriSetPlaceDeviateInformation", marks}},
         0x59F5, {"SHP-A", "0.500mm", "0.000mm", "-0.499mm", "0.499mm", "-0.500mm", "0.500mm"}},
        {"press ctrl", WOX_CHECK(PriCheckUsePressCtrlNozzleZWVK), {{"PriSetDoFlux", "1"}}, 0xB001, {"SHP-A", ""}},
        {"auto offset 0.4", WOX_CHECK(CheckAutoOffsetLimit),
         {{"PriAutoOffsetLimitCheck", "1"}, {"PriSetLength", "0.4"}, {"PriSetWidth", "0.3"}}, 0, {}},
        {"auto offset", WOX_CHECK(CheckAutoOffsetLimit),
         {{"PriAutoOffsetLimitCheck", "1"}, {"PriSetLength", "0.6"}, {"PriSetWidth", "0.3"}}, 0xB032,
         {"SHP-A", "0.600", "0.300", "Yes"}},
        {"vacuum break", WOX_CHECK(CheckVacuumBreakPressureControl), {{"PriSetVacuumBreakPressureControl", "1"}}, 0xB027,
         {"None", "Standard", "SHP-A", "Auto"}},
    };
    for (const CheckCase& c : cases) {
        Fresh();
        Give(0, c.items);
        // Storing may report on its own, as the pickup position item does, so the list is emptied
        // to leave only what the check adds.
        findings.clear();
        EXPECT_EQ(c.check(*core, &st), 1) << c.name;
        EXPECT_EQ(st.ErrCode, 0u) << c.name;
        if (c.code == 0) {
            EXPECT_TRUE(findings.empty()) << c.name;
            continue;
        }
        // Guards the reads of findings[0] below.
        ASSERT_EQ(findings.size(), 1u) << c.name;
        EXPECT_EQ(findings[0].code, c.code) << c.name;
        EXPECT_EQ(findings[0].texts, c.texts) << c.name;
    }
}

// The place-deviation marks of a placement against the reach of the machine type and the panel,
// each mark rounded to 0.001 mm; every mark outside is reported with the shape, its offsets, its
// position and both ranges.
TEST_F(PartShapeChecks, PlaceDeviationMarksWithinTheModulesReach) {
    struct Case {
        const char* name;
        const char* marks;  // index, name, offset X, offset Y
        // Panel size and placement position, both along X; the Y values are fixed in the call
        // below.
        double panelX, x;
        std::int16_t machineType, revision;
        // One list of texts per finding, in the order of the marks; empty when nothing is to be
        // reported.
        std::vector<std::vector<std::string>> reported;
    };
    // Builds the nine texts: shape, both offsets, position X with its range from 0 to maxX, then
    // position Y with its range. The fixed Y texts follow from the call below, which passes y 10
    // and panel height 180; changing either there means changing it here.
    const auto texts = [](const char* offX, const char* posX, const char* maxX) {
        return std::vector<std::string>{"SHP-A",   offX,      "0.000mm", posX,     "0.000mm",
                                        maxX,      "10.000mm", "0.000mm", "180.000mm"};
    };
    // The upper end along X is the smaller of panel and reach: on a 600 mm panel machine type 2
    // ends at 534, while on a 200 mm panel a mark at 200.5 is already outside. Type 1 ends at 236
    // with revision 8, but takes 236.5 with revision 4. The last row has marks at 600, 1 and 601:
    // the first and third are reported, so the check does not stop at the first one outside.
    const Case cases[] = {
        {"534.0004 rounds to 534.000", "H\n1,FM1,534.0004,0", 600, 0, 2, 0, {}},
        {"534.002", "H\n1,FM1,534.002,0", 600, 0, 2, 0, {texts("534.002mm", "534.002mm", "534.000mm")}},
        {"revision 8 reaches 236 mm", "H\n1,FM1,236.5,0", 300, 0, 1, 8, {texts("236.500mm", "236.500mm", "236.000mm")}},
        {"other revisions 250 mm", "H\n1,FM1,236.5,0", 300, 0, 1, 4, {}},
        {"the panel is smaller", "H\n1,FM1,200.5,0", 200, 0, 2, 0, {texts("200.500mm", "200.500mm", "200.000mm")}},
        {"-0.0004 rounds to 0", "H\n1,FM1,-0.0004,0", 600, 0, 2, 0, {}},
        {"-0.002 (rounded -0.001)", "H\n1,FM1,0.5,0", 600, -0.502, 2, 0, {texts("0.500mm", "-0.001mm", "534.000mm")}},
        {"every mark outside", "H\n1,FM1,600,0\n2,FM2,1,0\n3,FM3,601,0", 600, 0, 2, 0,
         {texts("600.000mm", "600.000mm", "534.000mm"), texts("601.000mm", "601.000mm", "534.000mm")}},
    };
    for (const Case& c : cases) {
        // Adds the row's name to the message of any failure in this round, so the expectations
        // need not carry it.
        SCOPED_TRACE(c.name);
        Fresh();
        Give(0, {{"PriSetCheckPlacingDeviations", "1"}, {"PriSetPlaceDeviateInformation", c.marks}});
        findings.clear();
        EXPECT_EQ(core->CheckPlaceDeviateMarkRange(0, c.panelX, 180, c.x, 10, c.machineType, 0, c.revision, &st), 1);
        std::vector<std::vector<std::string>> reported;
        for (const auto& f : findings) {
            EXPECT_EQ(f.code, 0x59F6u);
            reported.push_back(f.texts);
        }
        // Comparing whole lists checks number, order and texts at once, and a wrong count does not
        // lead to reading past the end.
        EXPECT_EQ(reported, c.reported);
    }
    // Without the flag no mark is looked at; a machine type without a reach ends the check.
    Fresh();
    // The mark at 900 lies far outside, so silence here can only come from the missing flag.
    Give(0, {{"PriSetPlaceDeviateInformation", "H\n1,FM1,900,0"}});
    findings.clear();
    EXPECT_EQ(core->CheckPlaceDeviateMarkRange(0, 600, 180, 0, 10, 2, 0, 0, &st), 1);
    EXPECT_TRUE(findings.empty());
    // Given to the same shape, whose mark at 900 is still stored. Even so machine type 3 yields no
    // finding, only the answer 0 and a trace line, because there is no range to compare with.
    Give(0, {{"PriSetCheckPlacingDeviations", "1"}});
    EXPECT_EQ(core->CheckPlaceDeviateMarkRange(0, 600, 180, 0, 10, 3, 0, 0, &st), 0);
    EXPECT_TRUE(Traced("CheckPlaceDeviateMarkRange PrgNG1"));
    EXPECT_TRUE(findings.empty());
}

// The 3D coplanarity fine flag is the inverse of measurement mode 1; an empty value keeps it.
TEST_F(PartShape, CoplanarityFineFlagInvertsMeasurementMode1) {
    struct Step {
        const char* text;
        std::int32_t flag;
    };
    // The steps share one record, so their order counts. Both empty texts follow a step that left
    // the flag at 1 and must keep it, and the value 2 shows that anything but 1 sets the flag.
    for (const Step s : {Step{"1", 0}, Step{"0", 1}, Step{"", 1}, Step{"1", 0}, Step{"2", 1}, Step{"", 1}}) {
        EXPECT_EQ(Set("PriSet3DCoplaFine", 0, s.text), 1) << s.text;
        EXPECT_EQ(Record(0).Copla3DFine, s.flag) << s.text;
    }
}

// A body of 1 x 1 reaches 0.5 from its centre, so 0.6 in X and -0.7 in Y are both outside. The
// third text tells the two findings apart: 2 for the mark outside in X, 1 for the one outside in
// Y.
TEST_F(PartShapeChecks, ShapeMarksOutsideTheBodyNameTheirAxis) {
    Give(0, {{"PriSetLength", "1"}, {"PriSetWidth", "1"}});
    core->PriSetMarkPosX(0, 0, 1, "0.6", &st);
    core->PriSetMarkPosY(0, 1, 1, "-0.7", &st);
    EXPECT_EQ(core->PriCheckShapeMarkPosRange(0, &st), 1);
    ASSERT_EQ(findings.size(), 2u);
    EXPECT_EQ(findings[0].texts, (std::vector<std::string>{"0.600mm", "0.000mm", "2", "SHP-A"}));
    EXPECT_EQ(findings[1].texts, (std::vector<std::string>{"0.000mm", "-0.700mm", "1", "SHP-A"}));
}

// Takes the check through its steps with shapes that differ in little, as each step has its own
// code and fills other places in the same long list of texts.
TEST_F(PartShapeChecks, NozzleProtrusionByStep) {
    struct Protrusion {
        Items items;
        const char* nozzle;
        double dx, dy, d;
        std::uint32_t code;
        std::vector<std::string> texts;
    };
    // Shared by the rows; only the length and, for the last one, the angle and tolerances are
    // added, so a change here shifts the numbers of all three.
    const Items base = {{"PriSetNozzleProtrusionCheck", "1"}, {"PriSetNzlMaxDiameter", "1.0"}, {"PriSetWidth", "1.2"},
                        {"PriSetVisionType", "10"}};
    Items narrow = base, wide = base;
    // Half the nozzle diameter is 0.5 and half this length 0.4, so the nozzle stands out by the
    // 0.10 in the first finding. Across the width, half of 1.2 is more than 0.5, hence 0.00.
    narrow.push_back({"PriSetLength", "0.8"});
    // Now half the length equals half the diameter and nothing stands out by size alone, so the
    // shape gets past the first step and is reported by another, with code 0x5993.
    wide.push_back({"PriSetLength", "1.0"});
    // Same body with a rectangular nozzle of 1.0 x 0.5. Turned by 90 degrees its halves are 0.25
    // and 0.5, against 0.5 and 0.6 for the body. Unturned, the halves would be 0.5 and 0.25.
    Items rectangular = wide;
    rectangular.insert(rectangular.end(),
                       {{"PriSetPickupOffsetQ", "90"}, {"PriSetToleranceX", "0.01"}, {"PriSetToleranceY", "0.01"}});
    const std::vector<Protrusion> cases = {
        {narrow, "", 0, 0, 0, 0x5991, {"SHP-A", "  0.10", "  0.00", "", "", "", "", "", "1.00", "", "", "", ""}},
        {wide, "", 0, 0, 0, 0x5993, {"SHP-A", "  0.30", "  0.00", "", "  0.26", "  0.00", "", "", "1.00", "", "", "", ""}},
        {rectangular, "NZ-R", 1.0, 0.5, 0, 0, {}},  // folded at 90 degrees: 0.25 x 0.5 within 0.5 x 0.6
    };
    for (const Protrusion& c : cases) {
        Fresh();
        Give(0, c.items);
        findings.clear();
        EXPECT_EQ(core->CheckNozzleProtrusion(0, c.nozzle, c.dx, c.dy, c.d, &st), 1);
        if (c.code == 0) {
            EXPECT_TRUE(findings.empty());
            continue;
        }
        ASSERT_EQ(findings.size(), 1u);
        EXPECT_EQ(findings[0].code, c.code);
        EXPECT_EQ(findings[0].texts, c.texts);
    }
}

// The start of the unit name decides which pressures are allowed: 600 passes for BW01 and is
// reported for BU01, and 560 is too low for BW01.
TEST_F(PartShapeChecks, PressureControlNozzlesHoldThePlacePressureInTheirWindow) {
    struct Window {
        const char* unit;
        const char* pressure;
        std::uint32_t code;
        // The stored pressure after the call, because the check can change the record: a unit
        // without pressure control, A01, sets 600 to 0 and reports nothing, while a reported value
        // is left as it was.
        std::int16_t after;
    };
    for (const Window& c : {Window{"BW01", "600", 0, 600}, Window{"BW01", "560", 0x59EE, 560},
                            Window{"BU01", "600", 0x59EE, 600}, Window{"A01", "600", 0, 0}}) {
        Fresh();
        Give(0, {{"PriSetPlacePressure", c.pressure}});
        findings.clear();
        EXPECT_EQ(core->CheckPressCtrlNozzleZWVK(0, c.unit, 1, &st), 1) << c.unit;
        EXPECT_EQ(Record(0).PlacePressure, c.after) << c.unit;
        ASSERT_EQ(findings.size(), c.code == 0 ? 0u : 1u) << c.unit << c.pressure;
        if (c.code != 0) {
            EXPECT_EQ(findings[0].texts, (std::vector<std::string>{"SHP-A", "", c.pressure}));
        }
    }
}

// The offset is compared with half the size: 0.6 is outside for 1.0, whose half is 0.5, and just
// inside for 1.2. The answer 0 is the whole result, without a finding, and the offset is handed
// back in that case too.
TEST_F(PartShapeChecks, PickOffsetsAgainstASizeAndRecordRemoval) {
    Give(0, {{"PriSetPickOffsetX", "0.6"}});
    double offset = 0;
    EXPECT_EQ(core->CheckPickOffsetXInSize(0, 1.0, &offset, &st), 0);
    EXPECT_DOUBLE_EQ(offset, 0.6);
    EXPECT_EQ(core->CheckPickOffsetXInSize(0, 1.2, &offset, &st), 1);
    // Offset Y was never given and is 0, so it lies within the same size that X exceeds.
    EXPECT_EQ(core->CheckPickOffsetYInSize(0, 1.0, &offset, &st), 1);
    // Exchanging a record with itself is allowed. It comes before the real exchange, which must
    // still find the offset of 0.6 in record 0.
    EXPECT_EQ(core->ExchangePartShapeData(1, 1, &st), 1);
    EXPECT_EQ(core->ExchangePartShapeData(0, 1, &st), 1);
    EXPECT_DOUBLE_EQ(Record(1).PickOffsetX, 0.6);
    EXPECT_EQ(core->ClearPartShapeData(1, &st), 1);
    // Clearing a record sets the exchanged offset back to 0, so nothing of the removed shape is
    // left.
    EXPECT_DOUBLE_EQ(Record(1).PickOffsetX, 0.0);
    EXPECT_TRUE(findings.empty());
}

}  // namespace
