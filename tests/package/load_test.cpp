// Packages loaded from their PACKAGE blocks in both job-access modes: the valid packages of the
// tests' jobs, the findings of the items at their limits with their texts and message lines, the
// items read only for some packaging types, the trough type, the marks on a package, the tray
// cavity map, missing sections, and the records' names, copies and getters.
#include "PackageHarness.h"
#include "RoadJobs.h"

#include "Settings/CUnitControlDataCheck.h"
#include "child.h"
#include "test_root.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using moduledata::Finding;
using moduledata::Mode;
using package::Core;
using package::Load;
using package::Package;
using package::With;

constexpr int kTukz = 6;  // stage type of a tray unit that reads marks on packages

// Each test body runs once per mode through GetParam(), so an expectation holds for both ways of
// reading a job unless the body itself asks for the mode.
class PackageLoad : public ::testing::TestWithParam<Mode> {};

TEST_P(PackageLoad, ThePackagesOfTheRoadAndSampleJobsLoadWithoutFinding) {
    auto r = package::LoadJob(GetParam(), roadjobs::Job({}), {"PKG-T8"});
    EXPECT_EQ(r.answer, 1);
    EXPECT_EQ(r.findings, std::vector<Finding>{});
    EXPECT_STREQ(Core().Records()[0].packType, "Emboss");
    EXPECT_DOUBLE_EQ(Core().Records()[0].tapeDepth, 1.2);

    // Opened in binary so that the line ends of the job reach the loader exactly as they stand in
    // the file.
    std::ifstream in(WOX_SAMPLE_JOB, std::ios::binary);
    // Stream buffer iterators copy the blanks and line breaks too, which formatted reading would
    // skip; the job text depends on them.
    const std::string sample{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    r = package::LoadJob(GetParam(), sample, {"PKG-T8"});
    EXPECT_EQ(r.answer, 1);
    EXPECT_EQ(r.findings, (std::vector<Finding>{{0x5441, {"2"}}}));  // the sample's one finding, of its module
    EXPECT_STREQ(Core().Records()[0].tapeWidth, "8mm");
}

TEST_P(PackageLoad, TheValidPackagesOfEachKindLoadWithoutFinding) {
    // One job carries all three kinds; the records follow the order of this list, so index 0 is
    // the tape, 1 the matrix tray and 2 the cavity tray.
    const auto r = Load(GetParam(), {package::Tape("T-1"), package::MatrixTray("M-1"), package::CavityTray("C-1")});
    EXPECT_EQ(r.answer, 1);
    EXPECT_EQ(r.findings, std::vector<Finding>{});
    const PackageRecord& t = Core().Records()[0];
    EXPECT_EQ(t.indexingSpeed, 2);
    EXPECT_EQ(t.assignFeederIndexingSettings, 1);
    EXPECT_DOUBLE_EQ(t.cavityCenterOffsetX, -99.99);
    // 32 characters is the longest text accepted here: the limits table below has 33 characters
    // reported as 0x5A46.
    EXPECT_EQ(std::strlen(t.bulkCaseType), 32u);
    EXPECT_EQ(t.feederOption, 255);
    EXPECT_EQ(t.blankCavityOfPairParts, 10);
    EXPECT_EQ(t.checkTypeWithVision, 0);
    EXPECT_DOUBLE_EQ(t.trayLength, 0.0);  // tray items are not read for a tape
    const PackageRecord& m = Core().Records()[1];
    EXPECT_EQ(m.trayType, 0);  // "No Matrix-Dump" is kept as "Matrix-Dump"
    EXPECT_EQ(m.trayStackPartQty, 99);
    EXPECT_DOUBLE_EQ(m.dumpPickupZ, -12.8);
    EXPECT_DOUBLE_EQ(m.dumpPickupY, 100.25);
    EXPECT_EQ(m.numberOfSlotsOccupied, 3);
    EXPECT_EQ(m.doTrayCollisionCheck, 0);
    EXPECT_EQ(m.carrierTapeColor, 1);  // a Paper item: the initial value stays
    EXPECT_DOUBLE_EQ(m.bodyBottomToHoleCenter, 18.0);
    // A matrix tray's map: as many rows of "1" as the tray has rows, as long as its columns.
    for (int row = 0; row < 5; ++row) EXPECT_STREQ(m.trayMap[row], "1111111111") << row;
    // The row after the tray's fifth stays empty, which shows that the filling ends at the tray's
    // row quantity and not at the size of the map.
    EXPECT_STREQ(m.trayMap[5], "");
    const PackageRecord& c = Core().Records()[2];
    EXPECT_EQ(c.trayType, 6);
    EXPECT_STREQ(c.trayMap[0], "1111111111");
    EXPECT_STREQ(c.trayMap[1], "1010101010");
    // A row the tray's map text does not name stays empty, while rows named after it are still
    // filled, as row 4 below shows.
    EXPECT_STREQ(c.trayMap[2], "");
    EXPECT_STREQ(c.trayMap[4], "0000011111");
}

TEST_P(PackageLoad, EachItemAtItsLimits) {
    // A package differing from a valid one in the item under test, and the findings its load must
    // give, in order. An empty list means that the value is accepted.
    struct Case {
        Package package;
        std::vector<Finding> findings;
    };
    // Shared by the cases because the package name is the first text of their findings; the second
    // is the refused value as it was written in the job.
    const std::string n = "P-1";
    // Without its own feeder indexing, a tape's pitch is not tested against its width.
    const Package tape = With(package::Tape(n), "AssignFeederIndexingSettings", "0"), tray = package::MatrixTray(n);
    // Some items are read only for one packaging type, so their cases start from a tape switched
    // to that type. The inner With sets the type, the outer one the item.
    const Package radial = With(With(tape, "FeederType", "Radial"), "BodyBottomToHoleCenter", "10.0");
    const Package flip = With(With(tape, "FeederType", "Flip Chip"), "TapeArmLength", "128");
    // Three accepted limits in one package: 250 for the pitch in X, 0 for the pitch in Y and 250
    // for the quantity. The cases below then move one of them out of range (250.1, empty, 0) and
    // expect just that finding.
    const Package gpax = With(With(With(With(tape, "FeederType", "Gpax"), "TapeCavityPitchX", "250"),
                                   "TapeCavityPitchY", "0"),
                              "TapeCavityQtyX", "250");
    // Written in lower case on purpose: the tape colour must still be read and tested, so the type
    // is compared in any case here too.
    const Package paper = With(tape, "FeederType", "paper");
    // The cases stand in pairs around a limit where they can: feed pitch 1 and 100 pass, 0 and 101
    // are reported. For decimals they show where acceptance ends, as 25.50001 passes and 25.6 does
    // not, or 44.000005 and 44.1. An empty value has no common rule: it passes for IndexingSpeed
    // but is reported for TapeGrooveDepth, so a change to the handling of empty items must be made
    // item by item.
    const Case cases[] = {
        {With(tape, "FeederType", "Tape"), {{0x5A09, {n, "Tape"}}}},
        {With(tape, "FeederType", "emboss"), {}},
        {With(tape, "TAPEWIDTH", "10mm"), {{0x5A0A, {n, "10mm"}}}},
        {With(tape, "TAPEWIDTH", "4MM"), {}},
        {With(tape, "TAPEWIDTH", ""), {{0x5A0A, {n, ""}}}},
        {With(tape, "FeedPitch", "1"), {}},
        {With(tape, "FeedPitch", "100"), {}},
        {With(tape, "FeedPitch", "0"), {{0x5A0B, {n, "0"}}}},
        {With(tape, "FeedPitch", "101"), {{0x5A0B, {n, "101"}}}},
        {With(tape, "IndexingSpeed", "3"), {{0x5A36, {n, "3"}}}},
        {With(tape, "IndexingSpeed", ""), {}},
        {With(tape, "AssignFeederIndexingSettings", "2"), {{0x5A37, {n, "2"}}}},
        {With(tape, "TapeGrooveDepth", "25.50001"), {}},
        {With(tape, "TapeGrooveDepth", "25.6"), {{0x5A0C, {n, "25.6"}}}},
        {With(tape, "TapeGrooveDepth", ""), {{0x5A0C, {n, ""}}}},
        {With(tape, "CavityCenterOffsetY", "100"), {{0x5A40, {n, "100"}}}},
        {With(tape, "BulkCaseType", std::string(33, 'B')), {{0x5A46, {n, std::string(33, 'B')}}}},
        {With(tape, "BulkCaseType", std::string(63, 'B')), {{0x5A46, {n, std::string(63, 'B')}}}},
        {With(tape, "TapeDoAdvancedVacuum", "2"), {{0x5A1A, {n, "2"}}}},
        {With(tape, "TapeCheckBeforeFeed", ""), {{0x5A1B, {n, ""}}}},
        {With(tape, "PPCMNPT", "-1"), {}},
        {With(tape, "PPCMNPT", "256"), {{0x5A19, {n, "256"}}}},
        {With(tape, "DoPairComponents", "2"), {{0x5A32, {n, "2"}}}},
        {With(tape, "PairedPartSetGap", "11"), {{0x5A3C, {n, "11"}}}},
        {With(tape, "CheckTypeWithVision", "-1"), {{0x5A35, {n, "-1"}}}},
        {With(paper, "CarrierTapeColor", "2"), {{0x5A34, {n, "2"}}}},
        {radial, {}},
        {With(radial, "BodyBottomToHoleCenter", "25.1"), {{0x5A47, {n, "25.1"}}}},
        {flip, {}},
        {With(flip, "TapeArmLength", "0"), {{0x5A1C, {n, "0"}}}},
        {gpax, {}},
        {With(gpax, "TapeCavityPitchX", "250.1"), {{0x5A1E, {n, "250.1"}}}},
        {With(gpax, "TapeCavityPitchY", ""), {{0x5A1F, {n, ""}}}},
        {With(gpax, "TapeCavityQtyX", "0"), {{0x5A1D, {n, "0"}}}},
        {With(tray, "PPCTRDX", "350.1"), {{0x5A0D, {n, "350.1"}}}},
        {With(tray, "PPCTRDY", "-0.1"), {{0x5A0E, {n, "-0.1"}}}},
        {With(tray, "PPCTRCPX", "250.01"), {{0x5A0F, {n, "250.01"}}}},
        {With(tray, "PPCTRCPY", ""), {{0x5A10, {n, ""}}}},
        {With(tray, "PPCTRCX", "128"), {}},
        {With(tray, "PPCTRCX", "129"), {{0x5A11, {n, "129"}}}},
        {With(tray, "PPCTRCY", "-1"), {{0x5A12, {n, "-1"}}}},
        {With(tray, "PartStackQuantity", "0"), {{0x5A48, {n, "0"}}}},
        {With(tray, "PPCTRTHN", "44.000005"), {}},
        {With(tray, "PPCTRTHN", "44.1"), {{0x5A13, {n, "44.1"}}}},
        {With(tray, "PPCTRFPX", "0.1"), {{0x5A14, {n, "0.1"}}}},
        {With(tray, "PPCTRFPY", "350.01"), {{0x5A15, {n, "350.01"}}}},
        {With(tray, "PPCTRTPX", "1000.0"), {}},
        {With(tray, "PPCTRTPY", ""), {{0x5A17, {n, ""}}}},
        {With(tray, "PPCTRTPZ", "12.71"), {{0x5A18, {n, "12.71"}}}},
        {With(tray, "PPCMNTT", "3"), {{0x5A20, {n, "3"}}}},
        {With(tray, "PPCMNTT", ""), {{0x5A20, {n, ""}}}},
        {With(tray, "NumberOfSlotsOccupiedByStackedTUKParts", "4"), {{0x5A3A, {n, "4"}}}},
        {With(tray, "DoTrayCollisionChk", "2"), {{0x5A3B, {n, "2"}}}},
    };
    for (const Case& c : cases) {
        // The cases have no names, so a failure is told apart by the value of the package's first
        // item and the findings expected.
        SCOPED_TRACE(c.package.information[0].second + " " + ::testing::PrintToString(c.findings));
        const auto r = Load(GetParam(), {c.package});
        // A finding does not make the load fail: the answer is 1 for refused values as well, and
        // only the findings tell the two apart.
        EXPECT_EQ(r.answer, 1);
        EXPECT_EQ(r.findings, c.findings);
    }
}

TEST_P(PackageLoad, ValuesStoredAndKept) {
    auto r = Load(GetParam(), {With(package::Tape("P-1"), "FeedPitch", "101")});
    EXPECT_EQ(Core().Records()[0].feedPitch, 0);  // refused: the initial value stays
    r = Load(GetParam(), {With(package::Tape("P-1"), "FeederType", "emboss")});
    EXPECT_STREQ(Core().Records()[0].packType, "emboss");  // stored as written, compared in any case
    // The pitch was read although the type is in lower case; had the type not been recognised, the
    // pitch would have stayed 0 as in the test without a packaging type.
    EXPECT_EQ(Core().Records()[0].feedPitch, 4);
    r = Load(GetParam(), {With(package::Tape("P-1"), "DoPairComponents", "0")});
    EXPECT_EQ(Core().Records()[0].blankCavityOfPairParts, 1);  // not read without pair parts
    // The tape's own gap is 10, so the 1 expected below can only be the initial value: an empty
    // gap stores nothing.
    r = Load(GetParam(), {With(package::Tape("P-1"), "PairedPartSetGap", "")});
    EXPECT_EQ(Core().Records()[0].blankCavityOfPairParts, 1);
    r = Load(GetParam(), {With(package::MatrixTray("P-1"), "PPCMNTT", "4")});
    EXPECT_EQ(Core().Records()[0].trayType, 4);
    // A tray type without dump leaves PPCTRTPZ unread only on a second load of the record.
    EXPECT_DOUBLE_EQ(Core().Records()[0].dumpPickupZ, -12.8);
}

TEST_P(PackageLoad, APackageWithoutPackagingTypeReadsOnlyTheItemsOfEveryType) {
    Package p = package::Tape("P-1");
    // Relies on Tape() putting FeederType first among its items; if that order changes, this would
    // remove another item and the test would lose its point.
    p.information.erase(p.information.begin());  // no FeederType
    // 400 is beyond what a tray accepts (350.1 is already reported in the limits table), so the
    // absence of a 0x5A0D finding proves that the item was not read at all.
    p = With(With(p, "MarkOnTray", "Heading\rA,M1,1.0,2.0"), "PPCTRDX", "400");
    const auto r = Load(GetParam(), {p});
    EXPECT_EQ(r.answer, 1);
    // A missing type gives the same code as an unknown one, 0x5A09, with an empty text in place of
    // the type's name.
    EXPECT_EQ(r.findings, (std::vector<Finding>{{0x5A09, {"P-1", ""}}, {0x5A4B, {"P-1", ""}}}));
    const PackageRecord& rec = Core().Records()[0];
    // From here the first three values are those of items that need a packaging type and stay
    // initial; the feeder option and the bulk case type are read for a package of any type, even
    // with none.
    EXPECT_EQ(rec.feedPitch, 0);
    EXPECT_STREQ(rec.tapeWidth, "");
    EXPECT_EQ(rec.doAdvancedVacuum, 0);
    EXPECT_EQ(rec.feederOption, 255);
    EXPECT_EQ(std::strlen(rec.bulkCaseType), 32u);
    EXPECT_EQ(rec.markCount, 0);
}

TEST_P(PackageLoad, TroughTypeNamesItsDesign) {
    const Package trough = With(package::Tape("TR-1"), "FeederType", "Trough");
    // The last text of the finding and also the last message line, so both expectations below are
    // built from this one string.
    const std::string range = "Permissible range : 1:TRUSA, 2:TRUMA, 3:TRUMB, 4:TRULA, 5:TRULB, 6:TRUXA, 7:TRUXB";
    // 7 is the highest number of the range; the record gets both the number and the design name
    // that belongs to it, TRUXB.
    auto r = Load(GetParam(), {With(trough, "Troughtype", "7")});
    EXPECT_EQ(r.findings, std::vector<Finding>{});
    EXPECT_STREQ(Core().Records()[0].troughDesignName, "TRUXB");
    EXPECT_EQ(Core().Records()[0].troughType, 7);
    r = Load(GetParam(), {With(trough, "Troughtype", "8")});
    // Unlike the item findings of the limits table, the texts here are whole labelled lines and
    // not the bare name and value.
    EXPECT_EQ(r.findings, (std::vector<Finding>{{0x5A5D, {"Package Data : TR-1", "Packaging Type : Trough",
                                                            "Trough type : 8", range}}}));
    // The first line is the finding's code behind 8000, so 0x5A5D becomes 80005A5D; each text then
    // follows as a line of its own, indented by its depth.
    EXPECT_EQ(r.lines, (std::vector<std::string>{"E Error : 80005A5D", "L Package Data : TR-1",
                                                  "L     Packaging Type : Trough", "L         Trough type : 8",
                                                  "L         " + range}));
    // The name is empty after a refused number, so TRUXB from the load before does not remain in
    // the record.
    EXPECT_STREQ(Core().Records()[0].troughDesignName, "");
    // An empty number is reported too, and its text shows NULL where the value would stand.
    r = Load(GetParam(), {With(trough, "Troughtype", "")});
    EXPECT_EQ(r.findings, (std::vector<Finding>{{0x5A5D, {"Package Data : TR-1", "Packaging Type : Trough",
                                                            "Trough type : NULL", range}}}));
    r = Load(GetParam(), {With(package::Tape("T-1"), "Troughtype", "8")});  // not a trough: not read
    EXPECT_EQ(r.findings, std::vector<Finding>{});
}

TEST_P(PackageLoad, MarksOnATrayPackage) {
    const Package tray = package::MatrixTray("M-1");
    // The first line of the text holds the column titles; marks start after the first carriage
    // return, one to a line.
    const std::string heading = "No,Name,X,Y";
    // The item's text, the stage type the job is loaded with, the findings, and the number of
    // marks the record must hold afterwards.
    struct Case {
        std::string text;
        int stage;
        std::vector<Finding> findings;
        int marks;
    };
    // Marks are stored only for a usable number of them on a stage that reads them. One mark is
    // dropped without a finding, five are reported and none is kept, and two valid marks are
    // passed over on stage 1. The last case adds blanks, quotes, a tab and an empty line, which
    // must change neither the count nor the values.
    const Case cases[] = {
        {heading + "\r1,FM,-10.0,20.0", kTukz, {}, 0},  // one mark: nothing stored
        {heading + "\r1,FM,-10.0,20.0\r2,FM,-100.0,200.0", 1, {}, 0},  // no tray unit on stage 1
        {heading + "\r1,FM,1,1\r2,FM,1,1\r3,FM,1,1\r4,FM,1,1\r5,FM,1,1", kTukz, {{0x5A42, {"M-1"}}}, 0},
        {heading + "\r1, \"FM\" ,-10.5,20.25\r\r2,fm,\t-100.0,200.0", kTukz, {}, 2},
    };
    // The order of the cases matters: the checks after the loop read the record left by the last
    // one, so that case has to be the one that stores two marks.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto r = Load(GetParam(), {With(tray, "MarkOnTray", c.text)}, c.stage);
        EXPECT_EQ(r.answer, 1);
        EXPECT_EQ(r.findings, c.findings);
        EXPECT_EQ(Core().Records()[0].markCount, c.marks);
        // The getter must agree with the stored count, since it is how a caller asks for marks
        // without looking into the record.
        EXPECT_EQ(Core().IsExistMarkOnTray(0), c.marks > 0 ? 1 : 0);
    }
    const PackageRecord& m = Core().Records()[0];
    // Quotes and the blanks around them are taken off, while the letters keep their case, as the
    // second name shows.
    EXPECT_STREQ(m.markName[0], "FM");
    EXPECT_STREQ(m.markName[1], "fm");
    EXPECT_DOUBLE_EQ(m.markX[0], -10.5);
    EXPECT_DOUBLE_EQ(m.markY[1], 200.0);
    // A line is read up to its 79th character; a name keeps 31 characters.
    const std::string longName(100, 'N');
    // The first line is cut after "1," and 77 of the 100 letters. The name takes 31 of those, and
    // no comma is left to lead to a coordinate. The rest of the line must be skipped and not taken
    // for the next mark, so the second mark still reads as B at 3 and 4.
    Load(GetParam(), {With(tray, "MarkOnTray", heading + "\r1," + longName + ",1,2\r2,B,3,4")}, kTukz);
    EXPECT_EQ(Core().Records()[0].markName[0], std::string(31, 'N'));
    EXPECT_DOUBLE_EQ(Core().Records()[0].markX[0], 0.0);  // beyond the line's 79 characters: not read
    EXPECT_DOUBLE_EQ(Core().Records()[0].markX[1], 3.0);
    ERROR_INFO st{0, 0};
    char name[kMarkNameSize];
    // The mark index counts from 0, so 1 is the second mark. The caller supplies a buffer of
    // kMarkNameSize characters.
    EXPECT_EQ(Core().GetProgOnTrayMarkName(0, 1, name, &st), 1);
    EXPECT_STREQ(name, "B");
    // An index out of range answers 0 and leaves its reason in the error record.
    EXPECT_EQ(Core().GetProgOnTrayMarkName(0, 4, name, &st), 0);
    EXPECT_EQ(st.ErrCode, CUnitCorePartPackage::kIndexRange);
}

TEST_P(PackageLoad, TheCavityMapOfATrayThatNamesItsCavities) {
    // The text of the TRAYINF section, the findings, and the map's rows from row 0 on; rows beyond
    // the list are not compared.
    struct Case {
        std::string text;
        std::vector<Finding> findings;
        std::vector<std::string> rows;
    };
    // After the two titles the text is pairs of a row number counted from 1 and a row text led by
    // "x". In the first case "2,x0000000001" fills trayMap[1] without its x, the second pair for
    // row 2 is passed over, 0, 6 and -3 fall outside the tray, and "1,x11" leaves just "11" in
    // trayMap[0]. In the second case 15 digits are cut to the tray's 10 columns.
    const Case cases[] = {
        // A row named twice keeps its first text; row numbers outside the tray name no row; a
        // short row text fills its row only as far as it goes.
        {"Row,Data,2,x0000000001,2,x1111111111,0,x1111111111,6,x1,-3,x1,1,x11", {}, {"11", "0000000001"}},
        {"Row,Data,1,x111111111111111", {}, {"1111111111"}},
        {"", {{0x5A21, {"C-1"}}}, {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Package p = package::CavityTray("C-1");
        p.trayInfo = c.text;
        const auto r = Load(GetParam(), {p});
        EXPECT_EQ(r.answer, 1);
        EXPECT_EQ(r.findings, c.findings);
        for (std::size_t row = 0; row < c.rows.size(); ++row) EXPECT_EQ(Core().Records()[0].trayMap[row], c.rows[row]);
    }
    // More columns than the map holds: reported, nothing stored.
    Package wide = With(With(package::CavityTray("C-1"), "PPCTRCX", "65"), "PPCTRCY", "3");
    auto r = Load(GetParam(), {wide});
    // The texts give both quantities, columns before rows, although only the columns are too many.
    // A matrix tray of such a size is not reported but cut to the map, as the next test shows.
    EXPECT_EQ(r.findings, (std::vector<Finding>{{0x5A4C, {"C-1", "65", "3"}}}));
    EXPECT_STREQ(Core().Records()[0].trayMap[0], "");
    // Without a TRAYINF section the map stays empty, unreported.
    Package none = package::CavityTray("C-1");
    none.hasTrayInfo = false;
    r = Load(GetParam(), {none});
    // The findings are compared for the job image alone; what the other mode reports is left open
    // here, while the empty map below is required of both.
    if (GetParam() == Mode::JobImage) {
        EXPECT_EQ(r.findings, std::vector<Finding>{});
    }
    EXPECT_STREQ(Core().Records()[0].trayMap[0], "");
}

TEST_P(PackageLoad, TheCavityMapAsTheMachineReadsIt) {
    Load(GetParam(), {package::MatrixTray("M-1")});
    // Static storage keeps this square table off the stack.
    static char map[kTrayInfoSize][kTrayInfoSize];
    ERROR_INFO st{0, 0};
    ASSERT_EQ(Core().GetProgTrayInfo(0, map, &st), 1);
    // Compared with a given length because a row of this table need not end in a terminator: it is
    // filled up to its full width with "1".
    EXPECT_EQ(std::string(map[4], 10), "1111111111");
    EXPECT_EQ(map[4][10], '\0');                             // the record's row as it stands
    EXPECT_EQ(std::string(map[4] + 64, 64), std::string(64, '1'));  // beyond its 64 columns: "1"
    // Row 100 lies beyond the record's own rows, so it is "1" over its whole width.
    EXPECT_EQ(std::string(map[100], kTrayInfoSize), std::string(kTrayInfoSize, '1'));
    // Matrix trays larger than the map: both quantities taken as 64.
    Load(GetParam(), {With(With(package::MatrixTray("M-1"), "PPCTRCX", "100"), "PPCTRCY", "2")});
    // With 100 columns the tray's 2 rows count as 64 as well, so even the map's last row is full.
    EXPECT_EQ(std::string(Core().Records()[0].trayMap[63]), std::string(64, '1'));
}

TEST_P(PackageLoad, MissingSectionsAndTheirMessages) {
    Package noInfo = package::Tape("P-1");
    // The name still has to be known without the information section, as the finding names the
    // package by it.
    noInfo.hasInformation = false;
    Package noProc = package::Tape("P-2");
    noProc.hasProcess = false;
    const auto r = Load(GetParam(), {noInfo, noProc});
    EXPECT_EQ(r.answer, 1);
    // Each missing section has its own code, and the package without one does not stop the next
    // package from being loaded and tested.
    EXPECT_EQ(r.findings, (std::vector<Finding>{{0x5A06, {"P-1"}}, {0x5A07, {"P-2"}}}));
    // Each finding opens with its own error line, and its lines go four blanks deeper from the
    // heading to the package, the section and the message.
    EXPECT_EQ(r.lines, (std::vector<std::string>{"E Error : 80005A06", "L Package Data", "L     P-1",
                                                  "L         Package Information",
                                                  "L             No data section exists.", "E Error : 80005A07",
                                                  "L Package Data", "L     P-2", "L         Package Process",
                                                  "L             No data section exists."}));
}

TEST_P(PackageLoad, MessageLinesOfItemFindings) {
    // The feeder indexing is switched off so that the test of pitch against width cannot add lines
    // of its own.
    const Package tape = With(package::Tape("P-1"), "AssignFeederIndexingSettings", "0");
    auto r = Load(GetParam(), {With(tape, "FeedPitch", "0")});
    EXPECT_EQ(r.lines, (std::vector<std::string>{"E Error : 80005A0B", "L Package Data", "L     P-1",
                                                  "L         Package Information", "L             Feed Pitch : 0",
                                                  "L             Permissible range : 2 to 100 mm"}));
    // An empty tape depth is a warning.
    r = Load(GetParam(), {With(tape, "TapeGrooveDepth", "")});
    // Stops the test here if there are no lines, as the next check would otherwise read the first
    // element of an empty list.
    ASSERT_FALSE(r.lines.empty());
    EXPECT_EQ(r.lines[0], "W Warning : 80005A0C");
}

TEST_P(PackageLoad, FeedPitchAgainstTapeWidth) {
    // 12 lies within the range of the pitch itself, so a finding can come only from the comparison
    // with the tape's 8mm width.
    const Package tape = With(package::Tape("P-1"), "FeedPitch", "12");
    auto r = Load(GetParam(), {tape});
    // The texts give the width as the job writes it and the pitch with "mm" added.
    EXPECT_EQ(r.findings, (std::vector<Finding>{{0x5A38, {"P-1", "8mm", "12mm"}}}));
    r = Load(GetParam(), {With(tape, "AssignFeederIndexingSettings", "0")});
    EXPECT_EQ(r.findings, std::vector<Finding>{});
    r = Load(GetParam(), {With(With(tape, "TAPEWIDTH", "12mm"), "FeedPitch", "80")});
    EXPECT_EQ(r.findings, std::vector<Finding>{});
    // The width sets a lower bound too: on 12mm tape a pitch of 80 passes and 2 is refused.
    r = Load(GetParam(), {With(With(tape, "TAPEWIDTH", "12mm"), "FeedPitch", "2")});
    EXPECT_EQ(r.findings, (std::vector<Finding>{{0x5A38, {"P-1", "12mm", "2mm"}}}));
    r = Load(GetParam(), {With(With(tape, "TAPEWIDTH", "4mm"), "FeedPitch", "4")});
    EXPECT_EQ(r.findings, std::vector<Finding>{});
}

// Without this line the tests above would not run at all. The mode is the index at the end of a
// test's name: 0 for the host reader, 1 for the job image.
INSTANTIATE_TEST_SUITE_P(BothModes, PackageLoad, ::testing::Values(Mode::HostReader, Mode::JobImage));

// --- Records, names and getters ---------------------------------------------------------------

TEST(PackageRecords, NamesCopiesAndGetters) {
    Load(Mode::JobImage, {});  // the pools the core lives in
    CUnitCorePartPackage& core = Core();
    ERROR_INFO st{0, 0};
    // Takes the records away, so the calls below meet a core that holds none.
    core.ClearInsideData();
    std::int16_t index = -1;
    // The call succeeds although there is nothing to register in; the -1 set above shows that the
    // index was not written.
    EXPECT_EQ(core.SetPartPackName("PKG", &index, &st), 1);  // no records: no index
    EXPECT_EQ(index, -1);
    char text[kPackageNameSize];
    EXPECT_EQ(core.GetProgPackageName(0, text, &st), 0);
    EXPECT_EQ(st.ErrCode, CUnitCorePartPackage::kNoData);

    // Four packages fill records 0 to 3, which makes 4 the first index out of range in the checks
    // below.
    Load(Mode::JobImage, {package::Tape("A"), package::MatrixTray("B"), package::Tape("C"), package::Tape("D")});
    EXPECT_EQ(core.SetPartPackName("b", &index, &st), 1);
    EXPECT_EQ(index, 1);  // the registered record, whatever the case
    // A name is refused when it is not registered and no record is free to take it.
    EXPECT_EQ(core.SetPartPackName("E", &index, &st), 0);  // every record holds another name
    EXPECT_EQ(st.ErrCode, CUnitCorePartPackage::kUnitCode);
    EXPECT_EQ(core.SetPartPackName("", &index, &st), 0);
    EXPECT_EQ(core.SrchPartPackageIdx("C", &index), 1);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(core.SrchPartPackageIdx("c", &index), 0);  // the search counts the case

    // Works as a copy from the first index to the second: record 3 loses "D" and gets the name,
    // the items and the cavity map of "B".
    EXPECT_EQ(core.ExchangePartPackageData(1, 3, &st), 1);
    EXPECT_STREQ(core.Records()[3].packageName, "B");
    EXPECT_STREQ(core.Records()[3].trayMap[0], "1111111111");
    EXPECT_STREQ(core.Records()[1].packageName, "B");  // the source stays
    // Changes the name alone; the tray length read from the record below is still the one copied
    // from "B".
    EXPECT_EQ(core.PartPackageNameOverwrite(3, "B2", &st), 1);
    double length = 0;
    std::int16_t type = -1, width = 0;
    EXPECT_EQ(core.GetProgTrayLength(3, &length, &st), 1);
    EXPECT_DOUBLE_EQ(length, 136.15);
    // The record keeps the width as text, "8mm"; the getter gives its number.
    EXPECT_EQ(core.GetProgTapeWidth(0, &width, &st), 1);
    EXPECT_EQ(width, 8);
    EXPECT_EQ(core.GetProgTapeWidth(1, &width, &st), 1);
    EXPECT_EQ(width, 0);  // an empty width
    // Brings back the initial values, which are not zero throughout: the stack quantity returns to
    // 1.
    EXPECT_EQ(core.ClearPartPackageData(3, &st), 1);
    EXPECT_EQ(core.GetProgTrayType(3, &type, &st), 1);
    EXPECT_EQ(type, 0);
    EXPECT_STREQ(core.Records()[3].packageName, "");
    EXPECT_EQ(core.Records()[3].trayStackPartQty, 1);
    EXPECT_EQ(core.GetProgTrayLength(4, &length, &st), 0);
    EXPECT_EQ(st.ErrCode, CUnitCorePartPackage::kIndexRange);
    EXPECT_EQ(core.ExchangePartPackageData(0, 4, &st), 0);
    // This call reports the same bad index with kUnitCode, not with the kIndexRange of the
    // getters.
    EXPECT_EQ(core.SetPartPackDt(0, 4, &st), 0);
    EXPECT_EQ(st.ErrCode, CUnitCorePartPackage::kUnitCode);
}

// --- "IgnoreRangeCheck", read once per process: the load runs in a child ----------------------

const bool kIgnoreRange = woxtest::register_child("ignore_range", [](const std::vector<std::string>& args) {
    // Has to come before the first load, as the loads below depend on the switch it reads.
    CUnitControlDataCheck::GetInstance()->GetModeFromIniFile();
    if (!IgnoreRangeCheck()) return 2;
    const Package trough = With(package::Tape("TR-1"), "FeederType", "Trough");
    // Each of the three packages carries a value that is reported in a normal load: an unknown
    // type, 300 columns and trough type 8.
    const auto r = Load(Mode::JobImage, {With(package::Tape("T-1"), "FeederType", "Tape"),
                                         With(package::MatrixTray("M-1"), "PPCTRCX", "300"),
                                         With(trough, "Troughtype", "8")});
    std::FILE* out = std::fopen(args.at(0).c_str(), "w");
    if (out == nullptr) return 3;
    // The third text exists in the trough finding, where it is the line with the number. A finding
    // with only a name and a value would make at() throw, so an unexpected range finding cannot
    // slip into the result unnoticed.
    for (const Finding& f : r.findings) std::fprintf(out, "%04X %s\n", f.code, f.texts.at(2).c_str());
    const PackageRecord* p = Core().Records();
    std::fprintf(out, "%s %d %d %s\n", p[0].packType, p[0].feedPitch, p[1].trayColumnQty, p[1].trayMap[63]);
    // The checks of the quantities and of the dump trays are off; the default dump position is
    // still written.
    Package tray = With(With(package::MatrixTray("D-1"), "PPCTRDX", "50.0"), "PPCTRCX", "100");
    tray = With(With(tray, "PPCTRTPX", "0"), "PPCTRTPY", "0");
    // Run in this order, each check only if the one before succeeded, so the answer is 1 only when
    // all three pass.
    const auto checks = [](CUnitCorePartPackage& core, ERROR_INFO* st) {
        return core.CheckTrayColumnRowQty(st) && core.CheckDumpTraySize(st) && core.CheckTrayDumpPickupPosXY(st);
    };
    const auto c = package::LoadModule(Mode::JobImage, package::ModuleJob({tray}, {{11101, 1, "D-1"}}, {}), checks);
    // The expected "1 0 -25.000" means that the checks passed, nothing was reported and the dump
    // position in X was replaced although the job gives 0.
    std::fprintf(out, "%d %zu %.3f\n", c.answer, c.findings.size(), Core().Records()[0].dumpPickupX);
    std::fclose(out);
    return 0;
});

TEST(PackageLoadIgnoringRanges, ValuesAreStoredAsConvertedButATroughNeedsItsDesign) {
    woxtest::TestRoot root;
    // Written before the child starts, because the child reads the switch at its beginning and
    // does not look again.
    root.write_file("C:\\QeltTamlo\\Client\\Ini\\WoxDataCheck.ini", "[RangeCheck]\r\nIgnoreRangeCheck=Yes\r\n");
    const std::string result = root.path() + "/findings.txt";
    // The result file is worth reading only if the child ended with 0, so the test stops here
    // otherwise.
    ASSERT_EQ(woxtest::run_child("ignore_range", {result}), 0);
    std::ifstream in(result);
    // "Tape" is stored, and no setter then knows the packaging type; 300 columns fill the map's 64.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
              "5A5D Trough type : 8\nTape 0 300 " + std::string(64, '1') + "\n1 0 -25.000\n");
}

}  // namespace
