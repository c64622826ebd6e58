// The feeder set-up and availability of a machine configuration, loaded in both job-access
// modes: the feeders of the tests' whole valid job, the record filter, the position and item
// findings with their texts, the RefList, the tray directions, the availability join, the special
// units and feeder kinds, the getters and the total placement-sequence count.
#include "FeederJob.h"
#include "ModuleDataHarness.h"
#include "RoadJobs.h"

#include "ModuleClasses/Coordinator/ProdProg/CCooCoreLoaders.h"
#include "ModuleClasses/Unit/ProdProg/AVL/CUnitCoreAVLData.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/Module/ModuleCheckServices.h"
#include "ModuleClasses/Unit/ProdProg/Package/CUnitCorePartPackage.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using moduledata::Finding;
using moduledata::Mode;
using namespace feederjob;

// Each TEST_P below runs once through the host's reader and once through the job image, with the
// same expected values, so a difference between the two access modes shows as a failure of one
// run.
class FeederData : public ::testing::TestWithParam<Mode> {
protected:
    // The status of the getters called after a load. Findings of the load itself arrive in the
    // load's result, so the two are checked apart. Each test gets a fresh fixture, hence a zeroed
    // status.
    ERROR_INFO st{0, 0};
};

TEST_P(FeederData, TheFeedersOfTheRoadJobLoadWithoutFinding) {
    const auto r = Load(GetParam(), roadjobs::Job({}));
    EXPECT_EQ(r.answer, 1);
    EXPECT_EQ(r.findings, std::vector<Finding>{});
    // An ASSERT, because the lines below index records 0 and 1 and must not run on a shorter list.
    ASSERT_EQ(Feeders().FeederCount(), 2);
    const FeederRecord& tape = Feeders().Records()[0];
    EXPECT_EQ(tape.FeederID, 11001);
    EXPECT_EQ(tape.UnitPosID, 0);
    // SeqNum is the number of entries the feeder's RefList gave. The numbers of all feeders lie
    // one after the other in one table, so with two of the tape's at indexes 0 and 1, index 2 is
    // where the tray's begin.
    EXPECT_EQ(tape.SeqNum, 2);
    EXPECT_STREQ(tape.PackageName, "PKG-T8");
    EXPECT_DOUBLE_EQ(tape.FeedPitch, 4.0);
    EXPECT_STREQ(tape.RecogText, "TAPE");
    // The code is the hexadecimal number after the underscore of the availability cell, and the
    // text is what stands before it: TAPE_8 gives "TAPE" and 8.
    EXPECT_EQ(tape.RecogCode, 8);
    const FeederRecord& tray = Feeders().Records()[1];
    EXPECT_EQ(tray.UnitPosID, 1);
    EXPECT_EQ(tray.GroupRelation, 1);
    EXPECT_STREQ(tray.FeederName, "");  // not read at a tray position
    EXPECT_EQ(tray.RecogCode, 255);     // no availability record
    std::uint16_t total = 0;
    EXPECT_EQ(Feeders().GetProgTotalPlaceSeq(&total, &st), 1);
    EXPECT_EQ(total, 3);
    EXPECT_EQ(Feeders().TotalPartNum(), 1);
    EXPECT_EQ(Feeders().RefList()[2], 3);
}

// The part data of the download: the feeders name their part numbers and their AVL, whose
// members are part numbers too; every name gets its record, the feeders and the AVL members
// their indexes.
TEST_P(FeederData, TheFeedersTheirAVLAndTheirPartNumbersOfTheRoadJobLoadWithoutFinding) {
    // The order matters: every store is reset first, then the module data, the feeders and finally
    // the part data are created, since the part data take their names from the feeders already
    // loaded. The && chain stops at the first step that fails, and the answer is then 0 instead of
    // 1.
    const auto r = moduledata::LoadWith(roadjobs::Job({}), GetParam(), [](std::uint32_t job, std::uint32_t machine,
                                                                          ERROR_INFO* s) {
        CCooCoreCrePartData& partData = *CCooCoreCrePartData::GetInstance(0);
        partData.InitPerJob();
        CUnitCoreAVLData::GetInstance(0)->InitPerJob();
        CUnitCorePartNum::GetInstance(0)->InitPerJob();
        CUnitCorePartPackage::GetInstance(0)->InitPerJob();
        partData.ClearPartData();
        Feeders().InitPerJob();
        Feeders().ClearInsideData();
        return moduledata::Core().CreateModuleData(machine, s) == CUnitCoreModuleData::kLoaded &&
               Feeders().CreateFeederData(machine, s) && partData.CreatePartData(0, job, s);
    });
    EXPECT_EQ(r.answer, 1);
    EXPECT_EQ(r.findings, std::vector<Finding>{});
    CUnitCorePartNum& parts = *CUnitCorePartNum::GetInstance(0);
    std::uint16_t total = 0;
    EXPECT_EQ(parts.GetProgTotalPartNum(&total, &st), 1);
    // The two names are R-10K-0603 and R-10K-0603-B, the second one coming in as a member of the
    // AVL. A name that is both a feeder's part number and an AVL member gets one record.
    EXPECT_EQ(total, 2);
    char name[kFeederTextSize] = {};
    std::int16_t count = 0, index = -1;
    EXPECT_EQ(Feeders().GetProgAVLName(0, 11001, 0, name, &st), 1);
    EXPECT_STREQ(name, "AVL-R10K");
    EXPECT_EQ(Feeders().GetPartNumDataCnt(0, 11001, 0, &count, &st), 1);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(Feeders().GetPartNumData(0, 11001, 0, 1, name, &st), 1);
    EXPECT_STREQ(name, "R-10K-0603-B");
    // The name is looked up in lower case on purpose: the search ignores case. The index it gives
    // is one into the part-number records, which the next call proves by reading back the name in
    // the job's own spelling.
    EXPECT_EQ(CUnitCoreAVLData::GetInstance(0)->GetAVLPartNumData(0, "r-10k-0603-b", &index, &st), 1);
    EXPECT_EQ(parts.GetProgPartNum(index, name, &st), 1);
    EXPECT_STREQ(name, "R-10K-0603-B");
    EXPECT_EQ(Feeders().GetProgPartNum(std::int16_t{1}, name, &st), 1);
    EXPECT_STREQ(name, "R-10K-0603");
    // The tray names no AVL.
    EXPECT_EQ(Feeders().GetPartNumDataCnt(1, 11101, 0, &count, &st), 1);
    // Having no AVL is a valid state: the count and the name are answered with 1, as zero and an
    // empty text. Only asking for a member fails, because index 0 is already past a count of zero,
    // and that gives 0x5701.
    EXPECT_EQ(count, 0);
    EXPECT_EQ(Feeders().GetProgAVLName(1, 11101, 0, name, &st), 1);
    EXPECT_STREQ(name, "");
    EXPECT_EQ(Feeders().GetPartNumData(1, 11101, 0, 0, name, &st), 0);
    EXPECT_EQ(st.ErrCode, 0x5701u);
    // The part data sit in shared instances that outlive the test, so they are cleared here. The
    // checks above are all EXPECTs, which do not leave the test, so this line is reached even when
    // one of them fails.
    CCooCoreCrePartData::GetInstance(0)->ClearPartData();
}

TEST_P(FeederData, OnlyAvailableSlotsOfTheModuleWithAPartNumberBecomeFeeders) {
    // Four of the five records are passed over without a finding: 11001 is not available, 21002
    // belongs to module 2 by its leading digit, 11003 has a blank part number and 11004 an empty
    // one. That leaves 11005 as record 0. The unit table takes 11003, 11004 and 11005 in the order
    // of the list, so its entry 1 is 11004.
    const auto r = Load(GetParam(), Job({Feeder("11001", {{"SlotAvailable", "0"}}), Feeder("21002"),
                                         Feeder("11003", {{"PartNumber", " "}, {"FeederName", "PUFMA-Conveyor-M"}}),
                                         Feeder("11004", {{"PartNumber", ""}}), Feeder("11005")}));
    EXPECT_EQ(r.answer, 1);
    EXPECT_EQ(r.findings, std::vector<Finding>{});
    ASSERT_EQ(Feeders().FeederCount(), 1);
    EXPECT_EQ(Feeders().Records()[0].FeederID, 11005);
    // The named records of the module enter the unit table with or without a part number.
    ASSERT_EQ(Feeders().FeederUnits().count, 3);
    EXPECT_STREQ(Feeders().FeederUnits().entry[0].name, "PUFMA-Conveyor-M");
    EXPECT_EQ(Feeders().FeederUnits().entry[1].feederId, 11004);
}

TEST_P(FeederData, PositionsOutsideTheirRangesAreReported) {
    // Reported and stored are independent. A position can be reported and still be kept, as slot
    // 46 is, or be reported and leave the record without its identity, as sub-slot 7 does.
    struct Case {
        const char* label;
        Row row;
        bool reported, stored;
    };
    // A FeederId is the module number times 10000 plus the position: 11045 is module 1, position
    // 1045, slot 45. The cases sit on both sides of each limit, and for the tray positions the
    // units allowed depend on the position, so unit 15 is good at 901 and refused at 902.
    const Case cases[] = {
        {"last slot", {{"FeederId", "11045"}}, false, true},
        {"slot 46", {{"FeederId", "11046"}}, true, true},
        {"below the tray band", {{"FeederId", "11100"}, {"TrayDirection", "0"}}, true, true},
        {"unit 15 at 902", {{"FeederId", "11902"}, {"UnitPosId", "15"}, {"TrayDirection", "0"}}, true, false},
        {"unit 15 at 901", {{"FeederId", "11901"}, {"UnitPosId", "15"}, {"TrayDirection", "0"}}, false, true},
        {"unit 10 at 925", {{"FeederId", "11925"}, {"UnitPosId", "10"}, {"TrayDirection", "0"}}, true, false},
        {"unit 0 reads as 9", {{"FeederId", "11905"}, {"UnitPosId", "0"}, {"TrayDirection", "0"}}, false, true},
        {"unit 3 at 905", {{"FeederId", "11905"}, {"UnitPosId", "3"}, {"TrayDirection", "0"}}, true, false},
        {"sub-slot 7", {{"SubSlot", "7"}}, true, false},
        {"sub-slot 6", {{"SubSlot", "6"}}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The finding names the FeederId of the job's record, which is 11001 unless the case
        // replaces it.
        const std::string id = c.row.count("FeederId") != 0 ? c.row.at("FeederId") : "11001";
        const auto r = Load(GetParam(), Job({Feeder("11001", c.row)}));
        EXPECT_EQ(r.answer, 1);
        const std::vector<Finding> expected = c.reported ? std::vector<Finding>{{0x5711, {id}}} : std::vector<Finding>{};
        EXPECT_EQ(r.findings, expected);
        // A refused position still uses up a record: the count is 1 in every case, and the
        // record's FeederID stays 0 when the position was not stored.
        ASSERT_EQ(Feeders().FeederCount(), 1);
        EXPECT_EQ(Feeders().Records()[0].FeederID, c.stored ? std::stoi(id) : 0);
    }
}

// Unlike a number out of range, a position that cannot be read as a number makes no record at all,
// so the good feeder 11002 behind it becomes record 0. The forms tried are a letter O among the
// digits, thirteen digits, a hyphen inside the unit and a letter as the sub-slot.
TEST_P(FeederData, APositionThatIsNoNumberIsReportedOnceAndMakesNoFeeder) {
    for (const Row& row : {Row{{"FeederId", "11O01"}}, Row{{"FeederId", "1100000000001"}},
                           Row{{"FeederId", "11901"}, {"UnitPosId", "1-01"}}, Row{{"SubSlot", "x"}}}) {
        const auto r = Load(GetParam(), Job({Feeder("11001", row), Feeder("11002")}));
        EXPECT_EQ(r.answer, 1);
        const std::string id = row.count("FeederId") != 0 ? row.at("FeederId") : "11001";
        EXPECT_EQ(r.findings, (std::vector<Finding>{{0x5711, {id}}}));
        ASSERT_EQ(Feeders().FeederCount(), 1);
        EXPECT_EQ(Feeders().Records()[0].FeederID, 11002);
    }
}

TEST_P(FeederData, EachItemAtItsLimits) {
    // One item of an otherwise good feeder is changed per case, so each finding can come from that
    // item alone. Findings carry the feeder's id and then the value as the job gives it, or for a
    // RefList the offending token.
    struct Case {
        const char* item;
        std::string value;
        std::vector<Finding> findings;
    };
    const std::string n = "11001";
    const Case cases[] = {
        {"PartNumber", std::string(63, 'P'), {}},
        {"PartNumber", std::string(64, 'P'), {{0x5712, {n, std::string(64, 'P')}}}},
        {"AVLName", std::string(64, 'A'), {{0x571D, {n, std::string(64, 'A')}}}},
        {"Skip", "1", {}},
        {"Skip", "2", {{0x5713, {n, "2"}}}},
        {"Skip", "", {{0x5713, {n, ""}}}},
        {"FeederName", std::string(32, 'F'), {}},
        {"FeederName", std::string(33, 'F'), {{0x5714, {n, std::string(33, 'F')}}}},
        {"FeederName", "", {{0x5714, {n, ""}}}},
        {"TrayDirection", "9", {}},  // not read at a slot position
        {"GroupName", std::string(64, 'G'), {{0x5725, {n, std::string(64, 'G')}}}},
        {"GroupRelation", "2", {{0x5726, {n, "2"}}}},
        {"GroupRelation", "", {}},
        {"RefList", "12\\x0913\\x0914", {}},
        {"RefList", "12\\x09-1", {{0x5710, {n, "-1"}}}},
        {"RefList", "12345678901", {{0x5710, {n, "12345678901"}}}},
        {"RefList", "1234567890", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + "=" + c.value);
        // A FeederName case gives the availability record the same name, so that the two still
        // join and only the length of the name is under test. Wrapping the literal in std::string
        // compares the text, where two plain char pointers would compare addresses.
        const auto r = Load(GetParam(), Job({Feeder("11001", {{c.item, c.value}})},
                                            {Avail(c.item == std::string("FeederName") ? c.value : "TAPE8")}));
        EXPECT_EQ(r.answer, 1);
        EXPECT_EQ(r.findings, c.findings);
    }
    Load(GetParam(), Job({Feeder("11001", {{"RefList", "12\\x0913\\x0914"}})}));
    EXPECT_EQ(Feeders().Records()[0].SeqNum, 3);
    Load(GetParam(), Job({Feeder("11001", {{"RefList", "12\\x09-1"}})}));
    // One bad token drops the whole list: the good 12 in front of -1 is not counted either, so
    // SeqNum is 0 and not 1.
    EXPECT_EQ(Feeders().Records()[0].SeqNum, 0);
}

// The RefList's tokens of every form, as each reads alone: digits (leading zeros too), empty
// tokens between tabs and at the end, a sign, other bytes after the digits or alone, blanks, ten
// digits and more (reported with the first eleven characters), a negative number (reported).
TEST_P(FeederData, RefListTokensOfEveryForm) {
    // The numbers are what the feeder keeps. They are empty in each case with a finding, since a
    // refused token voids the tokens before and after it too.
    struct Case {
        std::string text;
        std::vector<std::int32_t> numbers;
        std::vector<Finding> findings;
    };
    const std::string n = "11001";
    // The doubled backslash puts the four characters \x09 into the job text, where they stand for
    // a tab. A token gives its leading digits, or 0 when it has none, so "12x" reads as 12 and "x"
    // as 0. Length is judged on characters and not on digits: "1234567890" passes, while
    // "1234567890a" has eleven and is reported.
    const Case cases[] = {
        {"12\\x0913\\x0914", {12, 13, 14}, {}},
        {"\\x09\\x095\\x09", {5}, {}},
        {"007\\x090", {7, 0}, {}},
        {"1234567890\\x091", {1234567890, 1}, {}},
        {"+5\\x09-0", {5, 0}, {}},
        {"12x\\x09x\\x0912 \\x09 7", {12, 0, 12, 7}, {}},
        {"5\\x09-3", {}, {{0x5710, {n, "-3"}}}},
        {"5\\x0912345678901", {}, {{0x5710, {n, "12345678901"}}}},
        {"99999999999999999999\\x095", {}, {{0x5710, {n, "99999999999"}}}},
        {"1234567890a", {}, {{0x5710, {n, "1234567890a"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto r = Load(GetParam(), Job({Feeder(n, {{"RefList", c.text}})}));
        EXPECT_EQ(r.answer, 1);
        EXPECT_EQ(r.findings, c.findings);
        const FeederRecord& feeder = Feeders().Records()[0];
        // With a single feeder its numbers start at the head of the shared table, so the first
        // SeqNum entries are its whole list. A SeqNum of 0 gives an empty range.
        EXPECT_EQ(std::vector<std::int32_t>(Feeders().RefList(), Feeders().RefList() + feeder.SeqNum), c.numbers);
    }
}

// The slot line of a module numbered 10 or more shows the slot of its FeederID's position.
TEST_P(FeederData, SlotLinesOfModulesTenAndUpShowThePositionsSlot) {
    // 101012 is 10 times 10000 plus position 1012, hence slot 12, and 101005 gives slot 5, printed
    // without a leading zero. The part number of 64 characters is there only to raise a finding,
    // because the slot line is printed with one.
    for (const auto& [id, slot] : {std::pair{"101012", "12"}, std::pair{"101005", "5"}}) {
        const auto r = Load(GetParam(), Job({Feeder(id, {{"PartNumber", std::string(64, 'P')}})}), 10, 10);
        EXPECT_EQ(r.findings, (std::vector<Finding>{{0x5712, {id, std::string(64, 'P')}}}));
        const std::string line = "L " + std::string(20, ' ') + "Slot No : " + slot;
        // The search compares whole lines, so the prefix, the twenty blanks and the slot number
        // must all match exactly.
        EXPECT_NE(std::find(r.lines.begin(), r.lines.end(), line), r.lines.end()) << id;
    }
}

TEST_P(FeederData, TraysOfOnePartNumberMustFaceOneWay) {
    // The empty FeederName would be reported as 0x5714 at a slot position; at a tray position it
    // is not read, so the direction is the only thing left to report.
    const Row tray1 = {{"FeederId", "11101"}, {"TrayDirection", "1"}, {"FeederName", ""}};
    const Row tray2 = {{"FeederId", "11102"}, {"TrayDirection", "2"}, {"FeederName", ""}};
    const auto r = Load(GetParam(), Job({Feeder("", tray1), Feeder("", tray2)}));
    // The first tray also differs from nothing: there is no earlier feeder of its part number.
    EXPECT_EQ(r.findings, (std::vector<Finding>{{0x571C, {"11102", "180", "90"}}}));
    EXPECT_EQ(Feeders().Records()[0].TrayDirection, 1);
    // The finding names the later tray, its own direction and then the earlier one's, in degrees:
    // direction 2 is 180 and direction 1 is 90. The later tray's direction is not stored and stays
    // 0, while the earlier tray keeps its own.
    EXPECT_EQ(Feeders().Records()[1].TrayDirection, 0);
}

TEST_P(FeederData, AvailabilityDataJoinByNameInAnyCase) {
    const auto r = Load(GetParam(), Job({Feeder("11001", {{"FeederName", "tape8"}}), Feeder("11002", {{"FeederName", "X"}})},
                                        {Avail("OTHER"), Avail("TAPE8", {{"FdrRecogCode", "STICK_29"}})}));
    EXPECT_EQ(r.findings, std::vector<Finding>{});
    EXPECT_STREQ(Feeders().Records()[0].RecogText, "STICK");
    // The number after the underscore is hexadecimal: STICK_29 gives 2 * 16 + 9 = 41. The feeder
    // named X matches no availability record, which is no finding; its package stays empty, its
    // pitch 0 and its code 255.
    EXPECT_EQ(Feeders().Records()[0].RecogCode, 41);
    EXPECT_STREQ(Feeders().Records()[1].PackageName, "");
    EXPECT_DOUBLE_EQ(Feeders().Records()[1].FeedPitch, 0.0);
    EXPECT_EQ(Feeders().Records()[1].RecogCode, 255);
}

TEST_P(FeederData, MissingOrEmptyAvailabilitySection) {
    // The last argument decides whether the section is written at all. A missing section gives
    // 0x5709 once, and one without rows gives 0x570C. Neither ends the load, so the answer stays
    // 1.
    auto r = Load(GetParam(), Job({Feeder("11001")}, {}, false));
    EXPECT_EQ(r.answer, 1);
    EXPECT_EQ(r.findings, (std::vector<Finding>{{0x5709, {}}}));
    r = Load(GetParam(), Job({Feeder("11001")}, {}, true));
    EXPECT_EQ(r.answer, 1);
    // Both passes over the availability list report it.
    EXPECT_EQ(r.findings, (std::vector<Finding>{{0x570C, {}}, {0x570C, {}}}));
}

TEST_P(FeederData, SpecialUnitsByNameAndRecognitionCode) {
    // The empty part number keeps a unit out of the feeder records, while its name still brings it
    // into the unit table from which the special units are found.
    const auto unit = [](const std::string& id, const std::string& name) {
        return Feeder(id, {{"PartNumber", ""}, {"FeederName", name}});
    };
    const auto r = Load(GetParam(),
                        Job({unit("11005", "PUFMA-Conveyor-M"), unit("11070", "pufMA-Conveyor-M"),
                             unit("11006", "PUFNA-CONVEYOR-L1.5"), unit("11007", "GCU-1"), unit("11008", "PALUK-1"),
                             unit("11009", "FluxUnit-A"), unit("11010", "LCR-1"), unit("11011", "LCR-2"),
                             unit("11020", "BELT"), Feeder("11022"), unit("11030", "BELT"), unit("11031", "PRUG-1"),
                             unit("11032", "VA-1")},
                            {Avail("TAPE8"), Avail("PUFMA-Conveyor-M"), Avail("pufMA-Conveyor-M"),
                             Avail("PUFNA-CONVEYOR-L1.5"), Avail("GCU-1", {{"FdrRecogCode", "GCU_84"}}),
                             Avail("PALUK-1", {{"FdrRecogCode", ""}}), Avail("FluxUnit-A"),
                             Avail("LCR-1", {{"FdrAvailStyle", "lcr"}}), Avail("LCR-2", {{"FdrAvailStyle", "LCR"}}),
                             Avail("BELT", {{"FdrRecogCode", "stick_29"}}), Avail("PRUG-1", {{"FdrRecogCode", "PRUG_1D"}}),
                             Avail("VA-1", {{"FdrRecogCode", "PUNEL_B4"}})}));
    EXPECT_EQ(r.answer, 1);
    // The glue check unit came first: the glue trial unit is a second glue unit.
    EXPECT_EQ(r.findings, (std::vector<Finding>{{0x571F, {"2"}}, {0x5733, {"2"}}}));
    NGPRejectUnitTable reject{};
    Feeders().GetProgNGPRejectUnitInfo(&reject, &st);
    ASSERT_EQ(reject.count, 2);  // not at position 70
    // The two entries come from 11005 and 11006. The second has the L1.5 name and is kind 3.
    EXPECT_EQ(reject.entry[1].kind, 3);
    GlueTrialUnitTable glue{};
    Feeders().GetProgGlueTrialUnitInfo(&glue, &st);
    // A job may have one glue unit and one LCR check unit. The first of each stays and the second
    // is reported with the count it would make, 2. So the glue table keeps the unit of GCU-1, and
    // PALUK-1 is left out.
    ASSERT_EQ(glue.count, 1);
    EXPECT_EQ(glue.entry[0].unitKind, 1);
    EXPECT_STREQ(glue.entry[0].unitCode, "PAROK");
    FluxUnitTable flux{};
    Feeders().GetProgFluxUnitInfo(&flux, &st);
    ASSERT_EQ(flux.count, 1);
    EXPECT_EQ(flux.entry[0].recogCode, 255);
    LcrCheckUnitInfo lcr{};
    Feeders().GetProgLCRCheckUnitInfo(&lcr, &st);
    EXPECT_EQ(lcr.count, 1);
    // LCR-1 has its style as "lcr" and LCR-2 as "LCR"; the style matches in any case, so the first
    // in the list wins over the one in capitals.
    EXPECT_STREQ(lcr.name, "LCR-1");
    // The belt stick feeder at 11020 has a feeder two slots away; the one at 11030 has none.
    FeederPosTable belt{};
    Feeders().GetProgBeltStickInfo(&belt, &st);
    // For 11020 the neighbour is 11022. The units at 11031 and 11032 stand next to 11030 but have
    // no part number, so they do not count as feeders for it. The lower-case stick_29 is
    // recognised as well.
    ASSERT_EQ(belt.count, 1);
    EXPECT_EQ(belt.entry[0].feederId, 11020);
    PrugFeederTable prug{};
    Feeders().GetProgSegmentInfo(&prug, &st);
    ASSERT_EQ(prug.count, 1);
    // The kind is the recognition code itself: PRUG_1D is hexadecimal 1D, 16 + 13 = 29.
    EXPECT_EQ(prug.entry[0].kind, 29);
    EXPECT_EQ(Feeders().VAFeeders().count, 1);
}

TEST_P(FeederData, FullUnitTablesRefuseTheirEntries) {
    std::vector<Row> setup;
    std::vector<Row> avail = {Avail("TAPE8")};
    // Sixteen units of each sort are set up for tables that hold fifteen. Each flux unit has a
    // name of its own and needs its own availability record, while the sixteen reject units share
    // the one added after the loop.
    for (int i = 1; i <= 16; ++i) {
        const std::string slot = std::to_string(11000 + i);
        setup.push_back(Feeder(slot, {{"PartNumber", ""}, {"FeederName", "PUFSA-Conveyor-S"}}));
        setup.push_back(Feeder(std::to_string(12000 + i), {{"PartNumber", ""}, {"FeederName", "FLUXUNIT-" + slot}}));
        avail.push_back(Avail("FLUXUNIT-" + slot));
    }
    avail.push_back(Avail("PUFSA-Conveyor-S"));
    const auto r = Load(GetParam(), Job(setup, avail));
    EXPECT_EQ(r.answer, 1);
    // Each full table reports once, for its sixteenth unit, and that unit is dropped. The fifteen
    // before it stay and the load still answers 1.
    EXPECT_EQ(r.findings, (std::vector<Finding>{{0x571A, {"16"}}, {0x5707, {}}}));
    NGPRejectUnitTable reject{};
    Feeders().GetProgNGPRejectUnitInfo(&reject, &st);
    EXPECT_EQ(reject.count, 15);
    FluxUnitTable flux{};
    Feeders().GetProgFluxUnitInfo(&flux, &st);
    EXPECT_EQ(flux.count, 15);
}

TEST_P(FeederData, GettersByIndexAndByIdentity) {
    // Records 1 and 2 have the same FeederID on purpose, with different part numbers, so that the
    // look-ups by identity show which of them they find.
    Load(GetParam(), Job({Feeder("11001", {{"AVLName", ""}}), Feeder("11002"), Feeder("11002", {{"PartNumber", "PN-2"}})}));
    std::int32_t id = 0;
    std::int16_t value = 0;
    char text[kFeederTextSize] = {};
    EXPECT_EQ(Feeders().GetProgFeederID(1, &id, &st), 1);
    EXPECT_EQ(id, 11002);
    // Three feeders have the indexes 0 to 2, so the count itself is the first index refused.
    EXPECT_EQ(Feeders().GetProgFeederID(3, &id, &st), 0);
    EXPECT_EQ(st.ErrCode, 0x5703u);
    EXPECT_EQ(Feeders().GetProgFdrPartNumByFdrID(0, 11002, 0, text, &st), 1);
    EXPECT_STREQ(text, "PN-1");  // the first of two feeders with the same keys
    EXPECT_EQ(Feeders().GetProgFdrSeqNumByFdrID(0, 11009, 0, &value, &st), 0);
    EXPECT_EQ(st.ErrCode, 0x5705u);
    EXPECT_EQ(Feeders().GetProgFdrSeqNumByFdrID(-1, 11002, 0, &value, &st), 0);
    // An identity that is well formed but not in the set-up gives 0x5705; a key outside its range,
    // such as -1, gives 0x5704.
    EXPECT_EQ(st.ErrCode, 0x5704u);
    // The status and the value start with marks, so the checks prove that the getter writes both.
    // A feeder without an AVL is answered with 0 and index -1, yet with error code 0: there is
    // nothing to find, and that is no error.
    st = {0x77, 0x77};
    value = 5;
    EXPECT_EQ(Feeders().GetProgFdrAVLDataIndexByFdrID(0, 11001, 0, &value, &st), 0);
    EXPECT_EQ(value, -1);
    EXPECT_EQ(st.ErrCode, 0u);
    std::int16_t index = -1;
    EXPECT_EQ(Feeders().GetProgFeederDataIndex(1, 2, 0, 0, &index, &st), 1);
    EXPECT_EQ(index, 1);
    std::int32_t seq = 0;
    // The last index accepted is 1999, far beyond the few sequences a job of three feeders needs.
    // The limit is the size of the table and not the number of entries loaded.
    EXPECT_EQ(Feeders().GetProgFdrSeqID(1999, &seq, &st), 1);
    EXPECT_EQ(Feeders().GetProgFdrSeqID(2000, &seq, &st), 0);
    EXPECT_EQ(st.ErrCode, 0x5701u);
    Feeders().ClearInsideData();
    EXPECT_EQ(Feeders().GetProgFeederID(0, &id, &st), 0);
    // After the clear, the missing data are reported before the index or the identity is looked
    // at: index 0 gives 0x5702 and not 0x5703, and the known id 11002 gives 0x5702 too.
    EXPECT_EQ(st.ErrCode, 0x5702u);
    EXPECT_EQ(Feeders().GetProgFdrSeqNumByFdrID(0, 11002, 0, &value, &st), 0);
    EXPECT_EQ(st.ErrCode, 0x5702u);
}

// The paired module's feeder set-up gives the pair-module sequence table; while the single
// instance exists, a core stores no special units. Job image only: the host's reader opens the
// feeder set-up of mode 8 by the model of the coordinator's current program, which this harness
// does not load.
TEST(FeederPairModule, ThePairModuleSequenceTableHoldsTheFellowsSequences) {
    ERROR_INFO st{0, 0};
    std::vector<Row> setup;
    // Modules 0, 1 and 2 get one feeder each, with the ids 1001, 11001 and 21001 and the sequences
    // 1 and 2, 11 and 12, 21 and 22. The tens digit of a sequence therefore tells which module it
    // came from.
    for (int module = 0; module <= 2; ++module)
        setup.push_back(Feeder(std::to_string(module * 10000 + 1001),
                               {{"RefList", std::to_string(module * 10 + 1) + "\\x09" + std::to_string(module * 10 + 2)},
                                {"FeederName", "PUFSA-Conveyor-S"}}));
    std::string text = roadjobs::Job({.feederSetup = List("FEEDERSETUP", kSetupColumns, setup), .paired = 1});
    std::vector<std::int32_t> table;
    std::int32_t fellow = -1;
    // The module data come first, since the fellow's number is worked out from them. The pair
    // table is then sized by its own total before it is copied out, and the module's own feeders
    // are loaded while the single instance still exists.
    const auto r = moduledata::LoadWith(text, Mode::JobImage, [&](std::uint32_t, std::uint32_t machine, ERROR_INFO* s) {
        if (moduledata::Core().CreateModuleData(machine, s) != CUnitCoreModuleData::kLoaded) return 0;
        if (!GetProgFellowsLogical(moduledata::Core(), &fellow, s)) return 0;
        CUnitCoreFeederData* pair = CUnitCoreFeederData::GetSingleInstance(0);
        if (pair == nullptr || !pair->CreatePairModuleSeqTbl(machine, s)) return 0;
        std::uint16_t total = 0;
        pair->GetProgTotalPlaceSeq(&total, s);
        table.resize(total);
        pair->GetPairModuleSeqTbl(table.data(), s);
        Feeders().InitPerJob();
        Feeders().ClearInsideData();
        const int loaded = Feeders().CreateFeederData(machine, s);
        // The result is kept in a variable so that the single instance can be destroyed before the
        // answer is given; the last check of the test relies on that.
        CUnitCoreFeederData::DestroySingleInstance();
        return loaded;
    });
    EXPECT_EQ(r.answer, 1);
    EXPECT_EQ(r.findings, std::vector<Finding>{});
    // Module 1 may be paired with the module on either side, and the expected table is built from
    // whichever was found: fellow 2 gives 21 and 22.
    ASSERT_TRUE(fellow == 0 || fellow == 2) << fellow;
    EXPECT_EQ(table, (std::vector<std::int32_t>{fellow * 10 + 1, fellow * 10 + 2}));
    EXPECT_EQ(Feeders().FeederCount(), 1);
    // The loaded module's feeder has a reject conveyor's name, which without the single instance
    // would enter both the unit table and the reject table.
    EXPECT_EQ(Feeders().FeederUnits().count, 0);
    NGPRejectUnitTable reject{};
    Feeders().GetProgNGPRejectUnitInfo(&reject, &st);
    EXPECT_EQ(reject.count, 0);
    EXPECT_FALSE(CUnitCoreFeederData::SingleInstanceExists());
}

// Parameterised tests run only when their suite is instantiated. The index in a test's name
// follows this list: 0 is the host's reader, 1 the job image.
INSTANTIATE_TEST_SUITE_P(BothModes, FeederData, ::testing::Values(Mode::HostReader, Mode::JobImage));

}  // namespace
