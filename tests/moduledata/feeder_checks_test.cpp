// The data checks of the feeders' positions, kinds and counts on the tests' whole valid job with
// one feeder moved or changed, in both job-access modes: the slot ranges per module type and head
// type at their edges, the Prug lanes, sub-slots, feed pitch, bulk case feeders, supply
// direction, part count, group names, LCR unit, and their message lines.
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
#include <string>
#include <vector>

namespace {

using moduledata::Finding;
using moduledata::Mode;
using moduledata::Line;
using textedit::Replaced;

constexpr auto Check = &moduledata::CheckFeeders;

// The tape feeder of slot 1 at another FeederID and sub-slot.
std::string Tape(const std::string& feederId, const std::string& subSlot = "0") {
    return Replaced(roadjobs::kFeederSetup, "cell \"11001\"\ncell \"0\"\ncell \"0\"\n",
                    "cell \"" + feederId + "\"\ncell \"0\"\ncell \"" + subSlot + "\"\n");
}

roadjobs::JobParts Module(int moduleType, int headType, const std::string& feederSetup) {
    roadjobs::JobParts p;
    p.moduleType = moduleType;
    p.headType = headType;
    p.feederSetup = feederSetup;
    return p;
}

// A log line of the host: its indent of blanks and text.

// The findings of one code.
std::vector<Finding> Only(const std::vector<Finding>& all, std::uint32_t code) {
    std::vector<Finding> some;
    std::copy_if(all.begin(), all.end(), std::back_inserter(some), [&](const Finding& f) { return f.code == code; });
    return some;
}

std::string Lines(const moduledata::LoadResult& r) {
    std::string all;
    for (const std::string& l : r.lines) all += l + "\n";
    return all;
}

class FeederChecks : public ::testing::TestWithParam<Mode> {
protected:
    void TearDown() override { CCooCoreCrePartData::GetInstance(0)->ClearPartData(); }
};

// The slot range by module type (1, or 2 at revision 3 by code 302 or other) and head type 1,
// at both edges; a stage-1 feeder of a TUKZ stage starts at 39.
TEST_P(FeederChecks, SlotRangePerModuleAndHeadType) {
    struct Case {
        int moduleType, headType;
        const char* feederId;
        bool finding;
        const char *lower, *upper;
    };
    const Case cases[] = {
        {1, 10, "11001", true, "2", "19"},  {1, 10, "11002", false, "", ""}, {1, 10, "11019", false, "", ""},
        {1, 10, "11020", true, "2", "19"},  {1, 8, "11001", false, "", ""},  {1, 8, "11045", false, "", ""},
        {302, 5, "11001", true, "2", "42"}, {302, 5, "11042", false, "", ""}, {302, 5, "11043", true, "2", "42"},
        {302, 8, "11001", false, "", ""},   {302, 8, "11044", false, "", ""}, {302, 8, "11045", true, "1", "44"},
        {2, 19, "11001", true, "2", "44"},  {2, 19, "11044", false, "", ""}, {2, 19, "11045", true, "2", "44"},
        {2, 8, "11045", false, "", ""},     {1, 10, "11046", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.moduleType) + " head " + std::to_string(c.headType) + " " + c.feederId);
        const auto r = Check(GetParam(), roadjobs::Job(Module(c.moduleType, c.headType, Tape(c.feederId))),
                             &CUnitCoreFeederData::CheckFeederLimit);
        EXPECT_EQ(r.answer, 1);
        const auto found = Only(r.findings, 0x5720);
        ASSERT_EQ(found.size(), c.finding ? 1u : 0u) << ::testing::PrintToString(r.findings);
        if (!c.finding) continue;
        const std::vector<std::string>& t = found[0].texts;
        ASSERT_EQ(t.size(), 6u);
        EXPECT_EQ(t[2], "NULL");
        EXPECT_EQ(t[3], std::to_string(std::stoi(c.feederId) % 1000));
        EXPECT_EQ(t[4], c.lower);
        EXPECT_EQ(t[5], c.upper);
    }
}

TEST_P(FeederChecks, SlotRangeOfATrayStageAndAPinTransferPart) {
    roadjobs::JobParts p = Module(2, 10, Tape("11030"));
    std::string job = Replaced(roadjobs::Job(p), "item \"StageType1\" \"1\"\n", "item \"StageType1\" \"6\"\n");
    auto r = Check(GetParam(), job, &CUnitCoreFeederData::CheckFeederLimit);
    ASSERT_EQ(Only(r.findings, 0x5720).size(), 1u) << ::testing::PrintToString(r.findings);
    EXPECT_EQ(Only(r.findings, 0x5720)[0].texts[4], "39");
    // The same on stage 2, whose stage type is none: the module's range holds.
    p.feederSetup = Tape("12018");
    job = Replaced(roadjobs::Job(p), "item \"StageType1\" \"1\"\n", "item \"StageType1\" \"6\"\n");
    EXPECT_EQ(Only(Check(GetParam(), job, &CUnitCoreFeederData::CheckFeederLimit).findings, 0x5720),
              std::vector<Finding>{});
    p = Module(1, 10, Tape("11020"));
    job = Replaced(roadjobs::Job(p), "item \"PickPressure\" \"100\"\n",
                   "item \"PickPressure\" \"100\"\nitem \"DoPinTranscriptionSeq\" \"1\"\n");
    r = Check(GetParam(), job, &CUnitCoreFeederData::CheckFeederLimit);
    EXPECT_EQ(r.findings, std::vector<Finding>{}) << "a pin-transfer part may stand outside";
}

// A module kind without a row of the slot tables (machine type 2) gets no slot check: a feeder
// outside the range of kind 1, and a Prug lane that kind 1 forbids, pass.
TEST_P(FeederChecks, ModuleKindsWithoutASlotRowAreNotChecked) {
    for (const char* id : {"11020", "11002"}) {
        roadjobs::JobParts p = Module(1, 10, Tape(id, id == std::string("11002") ? "1" : "0"));
        p.machineKind = "Kes";
        for (auto check : {&CUnitCoreFeederData::CheckFeederLimit, &CUnitCoreFeederData::CheckPrugFeederLimit}) {
            const auto r = Check(GetParam(), roadjobs::Job(p), check);
            EXPECT_EQ(r.answer, 1) << id;
            for (std::uint32_t code : {0x5701u, 0x5720u, 0x5731u})
                EXPECT_EQ(Only(r.findings, code), std::vector<Finding>{}) << id;
        }
    }
}

TEST_P(FeederChecks, SlotRangeMessage) {
    const auto r = Check(GetParam(), roadjobs::Job(Module(1, 10, Tape("11020"))), &CUnitCoreFeederData::CheckFeederLimit);
    const std::string lines = Lines(r);
    for (const std::string& line : {"L " + std::string(20, ' ') + "Head Type1 : ", Line(28, "Slot No : 20"),
                             Line(28, "Valid Slot Range : 2 to 19"),
                             Line(28, "Move the feeder to a valid slot range.")})
        EXPECT_NE(lines.find(line), std::string::npos) << line << "\n" << lines;
    EXPECT_EQ(lines.find("Head Type2"), std::string::npos) << "a3 is NULL";
}

// The lanes of a Prug feeder per module type and head type; sub-slot 0 is never looked at.
TEST_P(FeederChecks, PrugLanesPerModuleAndHeadType) {
    struct Case {
        int moduleType, headType;
        const char *feederId, *subSlot;
        const char* list;  // null: no finding
    };
    const Case cases[] = {
        {302, 8, "11043", "5", "42-6, 43-5, 43-6"},
        {302, 8, "11043", "4", nullptr},
        {302, 8, "11043", "0", nullptr},
        {302, 10, "11043", "4", "2-1, 2-2, 41-6, 42-5, 42-6, 43-3, 43-4, 43-5, 43-6"},
        {1, 10, "11018", "5", "2-1, 18-5, 18-6"},
        {1, 10, "11018", "4", nullptr},
        {1, 8, "11018", "5", nullptr},
        {2, 5, "11002", "2", "2-1, 2-2, 43-5, 43-6"},
        {2, 8, "11002", "2", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.moduleType) + " head " + std::to_string(c.headType) + " " + c.feederId + "-" +
                     c.subSlot);
        const auto r = Check(GetParam(), roadjobs::Job(Module(c.moduleType, c.headType, Tape(c.feederId, c.subSlot))),
                             &CUnitCoreFeederData::CheckPrugFeederLimit);
        const auto found = Only(r.findings, 0x5731);
        ASSERT_EQ(found.size(), c.list != nullptr ? 1u : 0u) << ::testing::PrintToString(r.findings);
        if (c.list == nullptr) continue;
        const std::vector<std::string>& t = found[0].texts;
        ASSERT_EQ(t.size(), 6u);
        EXPECT_EQ(t[2], "TAPE8");
        EXPECT_EQ(t[3], std::to_string(std::stoi(c.feederId) % 1000) + "-" + c.subSlot);
        EXPECT_EQ(t[4], c.list);
    }
    const auto r = Check(GetParam(), roadjobs::Job(Module(302, 8, Tape("11043", "5"))),
                         &CUnitCoreFeederData::CheckPrugFeederLimit);
    const std::string lines = Lines(r);
    for (const std::string& line : {Line(20, "Feeder Name : TAPE8"), Line(28, "Slot No : 43-5"),
                             Line(28, "Valid Slot : 42-6, 43-5, 43-6")})
        EXPECT_NE(lines.find(line), std::string::npos) << line << "\n" << lines;
}

TEST_P(FeederChecks, SubSlotOfAPackageWithoutFeederIndexing) {
    const std::string job = Replaced(roadjobs::Job(Module(1, 8, Tape("11003", "2"))),
                                     "item \"AssignFeederIndexingSettings\" \"1\"", "item \"AssignFeederIndexingSettings\" \"0\"");
    const auto r = Check(GetParam(), job, &CUnitCoreFeederData::CheckFeederSlotRange);
    EXPECT_EQ(r.findings, (std::vector<Finding>{{0x5732, {"    3-2", "TAPE8", "PKG-T8"}}}));
    EXPECT_NE(Lines(r).find(Line(20, "Slot No :     3-2")), std::string::npos) << Lines(r);
    EXPECT_EQ(Check(GetParam(), roadjobs::Job(Module(1, 8, Tape("11003", "2"))), &CUnitCoreFeederData::CheckFeederSlotRange)
                  .findings,
              std::vector<Finding>{});
    EXPECT_EQ(Check(GetParam(), Replaced(job, "cell \"2\"\ncell \"R-10K", "cell \"0\"\ncell \"R-10K"),
                    &CUnitCoreFeederData::CheckFeederSlotRange)
                  .findings,
              std::vector<Finding>{})
        << "sub-slot 0";
}

// Recognition code 160 with feed pitch 8: a finding only with feeder indexing.
TEST_P(FeederChecks, FeedPitchOfThe8mmFeeder) {
    std::string job = Replaced(Replaced(roadjobs::Job({}), "cell \"TAPE_8\"", "cell \"TAPE_A0\""), "item \"FeedPitch\" \"4\"",
                               "item \"FeedPitch\" \"8\"");
    const auto r = Check(GetParam(), job, &CUnitCoreFeederData::CheckFeederFeedPitch);
    EXPECT_EQ(r.findings, (std::vector<Finding>{{0x5736, {"1", "PKG-T8", "8mm"}}}));
    EXPECT_NE(Lines(r).find(Line(29, "Feed Pitch : 8mm")), std::string::npos) << Lines(r);
    job = Replaced(job, "item \"AssignFeederIndexingSettings\" \"1\"", "item \"AssignFeederIndexingSettings\" \"0\"");
    EXPECT_EQ(Check(GetParam(), job, &CUnitCoreFeederData::CheckFeederFeedPitch).findings, std::vector<Finding>{});
    job = Replaced(Replaced(roadjobs::Job({}), "cell \"TAPE_8\"", "cell \"TAPE_A0\""), "item \"FeedPitch\" \"4\"",
                   "item \"FeedPitch\" \"2\"");
    EXPECT_EQ(Check(GetParam(), job, &CUnitCoreFeederData::CheckFeederFeedPitch).findings, std::vector<Finding>{});
}

// A bulk case feeder (code 176): its package must be "Bulk" (any case) of its own case type.
TEST_P(FeederChecks, BulkCaseFeeders) {
    const std::string bulk = Replaced(roadjobs::Job({}), "cell \"TAPE_8\"", "cell \"BULK_B0\"");
    auto r = Check(GetParam(), bulk, &CUnitCoreFeederData::CheckBulkFeederPackType);
    EXPECT_EQ(r.findings, (std::vector<Finding>{{0x573B, {"1", "PKG-T8", "Emboss"}}}));
    EXPECT_NE(Lines(r).find(Line(26, "Packaging Type : Emboss")), std::string::npos) << Lines(r);
    const std::string bulkPackage = Replaced(bulk, "item \"FeederType\" \"Emboss\"", "item \"FeederType\" \"BULK\"");
    r = Check(GetParam(), bulkPackage, &CUnitCoreFeederData::CheckBulkFeederPackType);
    EXPECT_EQ(r.findings,
              (std::vector<Finding>{{0x573A, {"1", "PKG-T8", "Bulk Case type: ", "Feeder Name: TAPE8"}}}));
    const std::string same = Replaced(bulkPackage, "item \"BulkCaseType\" \"\"", "item \"BulkCaseType\" \"TAPE8\"");
    EXPECT_EQ(Check(GetParam(), same, &CUnitCoreFeederData::CheckBulkFeederPackType).findings, std::vector<Finding>{});
    EXPECT_EQ(Check(GetParam(), bulk, &CUnitCoreFeederData::CheckBulkFeederGroupDevice).findings, std::vector<Finding>{});
    const std::string grouped = Replaced(bulk, "cell \"1\\x092\"\ncell \"\"", "cell \"1\\x092\"\ncell \"GRP1\"");
    r = Check(GetParam(), grouped, &CUnitCoreFeederData::CheckBulkFeederGroupDevice);
    EXPECT_EQ(r.findings, (std::vector<Finding>{{0x573C, {"1", "TAPE8"}}}));
    EXPECT_NE(Lines(r).find(Line(22, "Feeder Name : TAPE8")), std::string::npos) << Lines(r);
}

// Diagonal directions need a tape package.
TEST_P(FeederChecks, SupplyDirection) {
    struct Case {
        const char *direction, *package;
        const char* angle;  // null: none
    };
    const Case cases[] = {{"5", "Stick", "135"}, {"4", "Tray", "45"}, {"7", "Stick", "315"},
                          {"3", "Stick", nullptr}, {"5", "emboss", nullptr}, {"6", "PAPER", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.direction) + " " + c.package);
        std::string job = Replaced(roadjobs::Job({}), "item \"FeederType\" \"Emboss\"",
                                   std::string("item \"FeederType\" \"") + c.package + "\"");
        job = Replaced(job, "item \"PMADC\" \"0\"", std::string("item \"PMADC\" \"") + c.direction + "\"");
        const auto r = Check(GetParam(), job, &CUnitCoreFeederData::CheckSupplyDirection);
        if (c.angle == nullptr) {
            EXPECT_EQ(Only(r.findings, 0x5735), std::vector<Finding>{});
            continue;
        }
        // The tape feeder at slot 1 and the tray, which has no slot of stage type 1 to name.
        EXPECT_EQ(Only(r.findings, 0x5735),
                  (std::vector<Finding>{{0x5735, {"1", c.package, c.angle}}, {0x5735, {"", c.package, c.angle}}}));
    }
}

// The placement sequences of all the module's feeders (the tape's RefList and the tray's one) by
// the module's revision group, on the limit and one over: 0x571E without texts, and the answer 0
// that ends the module's download.
TEST_P(FeederChecks, TotalPlacementSequences) {
    struct Case {
        int moduleType;  // 1: revision 1, 602: revision 5
        int total;
        int answer;
    };
    const Case cases[] = {{1, 2000, 1}, {1, 2001, 0}, {602, 6000, 1}, {602, 6001, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.moduleType) + " " + std::to_string(c.total));
        std::string refList = "1";
        for (int n = 2; n < c.total; ++n) refList += "\\x09" + std::to_string(n);
        // A cell of a 16-bit length: the list is longer than 255 bytes.
        const std::string setup =
            Replaced(roadjobs::kFeederSetup, "cell \"1\\x092\"", "cell:0x41 \"" + refList + "\"");
        const auto r =
            Check(GetParam(), roadjobs::Job(Module(c.moduleType, 8, setup)), &CUnitCoreFeederData::CheckTotalPlaceSeqCount);
        EXPECT_EQ(r.answer, c.answer);
        EXPECT_EQ(Only(r.findings, 0x571E),
                  (c.answer == 0 ? std::vector<Finding>{{0x571E, {}}} : std::vector<Finding>{}));
    }
}

// The parts of the module's feeders: one for each feeder with a part number (the job's tape and
// tray and further tapes), above 150 a finding with the sum (0x572F).
TEST_P(FeederChecks, PartCountOfTheModule) {
    for (const int total : {150, 151}) {
        SCOPED_TRACE(total);
        std::string rows;
        for (int n = 2; n < total; ++n) {
            const int slot = n % 44 + 2, side = n / 44 % 2 + 1, sub = n / 88;
            rows += "cell \"1\"\ncell \"1" + std::to_string(side) + (slot < 10 ? "00" : "0") + std::to_string(slot) +
                    "\"\ncell \"0\"\ncell \"" + std::to_string(sub) +
                    "\"\ncell \"R-10K-0603\"\ncell \"\"\ncell \"0\"\ncell \"TAPE8\"\ncell \"\"\ncell \"\"\ncell \"\"\ncell \"0\"\nendrow\n";
        }
        std::string setup = roadjobs::kFeederSetup;
        setup.insert(setup.size() - 2, rows);
        setup = Replaced(setup, "cell \"AVL-R10K\"", "cell \"\"");
        const auto r = Check(GetParam(), roadjobs::Job(Module(1, 8, setup)), &CUnitCoreFeederData::PartNumData_Limit_Over);
        EXPECT_EQ(r.answer, 1);
        EXPECT_EQ(Only(r.findings, 0x572F),
                  (total > 150 ? std::vector<Finding>{{0x572F, {std::to_string(total)}}} : std::vector<Finding>{}));
    }
}

// An LCR check unit among the feeders (its availability style begins with "LCR") on a module that
// has an LCR unit of its own: 0x5742 with the unit's slot and name. Without the module's LCR
// unit, or without the check unit, nothing.
TEST_P(FeederChecks, LCRCheckUnitBesideTheModulesLCRUnit) {
    struct Case {
        const char* name;
        const char* lcrUnit;  // the module's "LCRUnit"
        const char* style;    // the unit's "FdrAvailStyle"
        std::vector<Finding> findings;
    };
    const Case cases[] = {
        {"both", "1", "LCRCheck", {{0x5742, {"30", "LCRCHK"}}}},
        {"no LCR unit of the module", "0", "LCRCheck", {}},
        {"no LCR check unit", "1", "Tape", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string setup = roadjobs::kFeederSetup;
        setup.insert(setup.size() - 2, "cell \"1\"\ncell \"11030\"\ncell \"0\"\ncell \"0\"\ncell \"\"\ncell \"\"\ncell \"0\"\n"
                                       "cell \"LCRCHK\"\ncell \"0\"\ncell \"\"\ncell \"\"\ncell \"0\"\nendrow\n");
        std::string avail = roadjobs::kFeederAvail;
        avail.insert(avail.size() - 2, std::string("cell \"LCRCHK\"\ncell \"PKG-T8\"\ncell \"4.000\"\ncell \"8.000\"\ncell \"") +
                                           c.style + "\"\ncell \"TAPE_8\"\nendrow\n");
        roadjobs::JobParts p = Module(1, 8, setup);
        p.feederAvail = avail;
        p.moduleGeneral = std::string("item \"LCRUnit\" \"") + c.lcrUnit + "\"\n";
        const auto r = Check(GetParam(), roadjobs::Job(p), &CUnitCoreFeederData::CheckLCRFeeder);
        EXPECT_EQ(r.answer, 1);
        EXPECT_EQ(Only(r.findings, 0x5742), c.findings);
    }
}

INSTANTIATE_TEST_SUITE_P(BothModes, FeederChecks, ::testing::Values(Mode::HostReader, Mode::JobImage));

}  // namespace
