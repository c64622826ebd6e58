// The inspection and solder-inspection sequences loaded by a lane's download, in both job-access
// modes: skipped records left out of the total, the module number of the order lines, the mark
// names, the missing section that ends the solder-inspection loading, the count limits and the
// reach of the heads (the data check's position limits).
#include "SeqUnitJob.h"

#include "ModuleClasses/Unit/ProdProg/IspSeq/CUnitCoreIspSeq.h"
#include "ModuleClasses/Unit/ProdProg/SolderIspSeq/CUnitCoreSolderIspSeq.h"
#include "Settings/CUnitControlDataCheck.h"
#include "test_root.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

using roadjobs::JobParts;
using seqjob::Line;
using seqjob::Mode;

const std::vector<std::string> kInspectionColumns = {"Id",       "GSQSC",    "GSQSS",     "GSQX",     "GSQY",
                                                     "LightingPattern", "GSQMMSTR", "GSQSMSTR", "GSQSM1STR",
                                                     "GSQSM2STR"};
const std::vector<std::string> kSolderColumns = {"Id",       "GSQSC",    "GSQSS",     "GSQX",     "GSQY",
                                                 "GSQMMSTR", "GSQSMSTR", "GSQSM1STR", "GSQSM2STR"};

Line Valid(const std::string& id, const std::string& x = "100.000", const std::string& y = "0.000") {
    return {{"Id", id},   {"GSQSC", "I" + id}, {"GSQSS", "0"},        {"GSQX", x},
            {"GSQY", y},  {"LightingPattern", "1"}, {"GSQMMSTR", "FID1"}, {"GSQSMSTR", "FID2"}};
}

// Order lines 1..n of the module being checked (module 0 outside a check run, which the
// ModuleNumber item's range 1 to 32 reports on each line).
std::vector<std::vector<std::string>> Order(int n) {
    std::vector<std::vector<std::string>> order;
    for (int i = 1; i <= n; ++i) order.push_back({std::to_string(i), std::to_string(i), "0"});
    return order;
}

class IspSeq : public seqjob::Fixture {
protected:
    int Inspection(const std::vector<Line>& lines, int moduleType = 1,
                   const std::vector<std::vector<std::string>>& order = {}) {
        JobParts parts;
        parts.headType = 301;
        parts.moduleType = moduleType;
        parts.coordinate = seqjob::Coordinate(
            "INSPECTION", order.empty() ? Order(static_cast<int>(lines.size())) : order, kInspectionColumns, lines);
        return Run(parts);
    }
    int Solder(const std::vector<Line>& lines, int moduleType = 2, int orders = -1) {
        JobParts parts;
        parts.headType = 303;
        parts.moduleType = moduleType;
        parts.coordinate = seqjob::Coordinate("SolderInspection",
                                              Order(orders < 0 ? static_cast<int>(lines.size()) : orders),
                                              kSolderColumns, lines);
        return Run(parts);
    }
    // The sequence findings but the module number of the order lines.
    std::vector<std::uint32_t> Other(std::uint32_t moduleNumberCode) const {
        std::vector<std::uint32_t> codes = Codes(0x5C);
        codes.erase(std::remove(codes.begin(), codes.end(), moduleNumberCode), codes.end());
        return codes;
    }
    const unittest::Finding* First(std::uint32_t code) const {
        for (const auto& f : findings)
            if (f.code == code) return &f;
        return nullptr;
    }
    CUnitCoreInspectionSeq& Isp() const { return *CUnitCoreInspectionSeq::GetInstance(0); }
    CUnitCoreSolderInspectionSeq& Sld() const { return *CUnitCoreSolderInspectionSeq::GetInstance(0); }
};

// An order line's ID and insert order are reported with their text when negative, judged on the
// whole number: a larger one is taken as its field reads it.
TEST_P(IspSeq, OrderNumbersJudgedOnTheirWholeValue) {
    EXPECT_EQ(Inspection({Valid("1"), Valid("2")}, 1,
                         {{"-1", "1", "0"}, {"4294967298", "-5", "0"}, {"3", "65539", "0"}}),
              1);
    std::vector<std::vector<std::string>> ids, orders;
    for (const auto& f : findings) {
        if (f.code == 0x5C74) ids.push_back(f.texts);
        if (f.code == 0x5C75) orders.push_back(f.texts);
    }
    EXPECT_EQ(ids, (std::vector<std::vector<std::string>>{{"-1"}}));
    EXPECT_EQ(orders, (std::vector<std::vector<std::string>>{{"-5"}}));
    std::vector<std::int32_t> seqIds;
    std::vector<std::uint16_t> insertOrders;
    for (int i = 0; i < 3; ++i) {
        seqIds.push_back(Isp().Records()[i].SeqID);
        insertOrders.push_back(Isp().Records()[i].InsertOrder);
    }
    std::sort(seqIds.begin(), seqIds.end());
    std::sort(insertOrders.begin(), insertOrders.end());
    EXPECT_EQ(seqIds, (std::vector<std::int32_t>{0, 2, 3}));  // -1 not stored, 4294967298 cut to 2
    EXPECT_EQ(insertOrders, (std::vector<std::uint16_t>{0, 1, 3}));  // -5 not stored, 65539 cut to 3
}

// With the placing pitch fixed every inspection sequence references exactly its first two marks;
// each other one is reported with its reference (0x216F). A pitch not fixed is not looked at.
TEST_P(IspSeq, FixedPlacingPitchTakesTwoReferenceMarks) {
    struct Case {
        const char* name;
        const char* pitch;
        Line marks;  // of the second sequence
        std::vector<std::vector<std::string>> texts;
        std::vector<std::vector<std::string>> missing;  // the reference marks not found
    };
    const Case cases[] = {
        {"two marks", "1", {}, {}, {}},
        {"the first mark alone", "1", {{"GSQSMSTR", ""}}, {{"I2"}}, {}},
        {"the first mark alone, pitch not fixed", "0", {{"GSQSMSTR", ""}}, {}, {}},
        {"a third mark", "1", {{"GSQSM1STR", "FID3"}}, {{"I2"}}, {}},
        {"a third mark, pitch not fixed", "0", {{"GSQSM1STR", "FID3"}}, {}, {}},
        {"a third mark the job lacks", "1", {{"GSQSM1STR", "FID9"}}, {}, {{"I2"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Line second = Valid("2");
        for (const auto& [item, value] : c.marks) second[item] = value;
        JobParts parts;
        parts.headType = 301;
        parts.process = std::string("item \"FixPlacementPitch\" \"") + c.pitch + "\"\n";
        parts.coordinate = seqjob::Coordinate("INSPECTION", Order(2), kInspectionColumns, {Valid("1"), second},
                                              seqjob::ThirdFiducial());
        EXPECT_EQ(Run(parts), 1);
        EXPECT_EQ(TextsOf(0x216F), c.texts);
        EXPECT_EQ(TextsOf(0x5C81), c.missing);
    }
}

bool UnlimitedWithSetting(CUnitCoreInspectionSeq& unit) {
    woxtest::TestRoot root;
    root.write_file("C:\\QeltTamlo\\Client\\Ini\\WoxDataCheck.ini",
                    "[WOX4000SeqDataCheck]\nIgnoreWOX4000SeqDataCheck=Yes\n");
    CUnitControlDataCheck::GetInstance()->GetModeFromIniFile();
    ErrStatus own{0, 0};
    return IgnoreWOX4000SeqDataCheck() == 1 && unit.CheckMaxInspectionSeq(5000, &own) == 1;
}

INSTANTIATE_TEST_SUITE_P(BothModes, IspSeq, ::testing::Values(Mode::HostReader, Mode::JobImage), seqjob::ModeName);

TEST_P(IspSeq, InspectionSkipLeftOutAndModuleNumberReported) {
    Line skipped = Valid("2");
    skipped["GSQSS"] = "1";
    skipped["GSQX"] = "";  // not read
    EXPECT_EQ(Inspection({Valid("1"), skipped, Valid("3")}), 1);
    EXPECT_EQ(Other(0x5C76), std::vector<std::uint32_t>{});
    ASSERT_NE(First(0x5C76), nullptr);
    EXPECT_EQ(First(0x5C76)->texts, (std::vector<std::string>{"1", "0"}));
    ASSERT_EQ(Isp().Total(), 2);
    EXPECT_EQ(Isp().SkipCount(), 1);
    EXPECT_EQ(Isp().Records()[1].SeqID, 3);
    EXPECT_EQ(Isp().Records()[2].SeqID, 2);
    EXPECT_EQ(Isp().Records()[2].InsertOrder, 32767);
    EXPECT_EQ(Isp().Records()[0].LightingPattern, 1);
    std::uint16_t total = 0;
    ErrStatus s{0, 0};
    ASSERT_EQ(Isp().GetProgTotalInspectionSeq(&total, &s), 1);
    EXPECT_EQ(total, 2);
    char names[4][32];
    ASSERT_EQ(Isp().GetProgRefMarkName(1, names[0], names[1], names[2], names[3], &s), 1);
    EXPECT_STREQ(names[1], "FID2");
    EXPECT_EQ(Isp().GetProgRefMarkName(2, names[0], names[1], names[2], names[3], &s), 0);
    EXPECT_EQ(s.ErrCode, 0x215Cu);
}

// Class 1 (module type 1) on the road job's panel of 250 mm: the window of 212 mm from 19.0 to 231.0.
TEST_P(IspSeq, InspectionReachOfClass1) {
    EXPECT_EQ(Inspection({Valid("1", "19.000", "20.000"), Valid("2", "18.999", "20.000"),
                          Valid("3", "231.000", "180.001")}),
              1);
    EXPECT_EQ(Other(0x5C76), (std::vector<std::uint32_t>{0x5C83, 0x5C83}));
    ASSERT_NE(First(0x5C83), nullptr);
    EXPECT_EQ(First(0x5C83)->texts,
              (std::vector<std::string>{"I2", "18.999", "20.000", "19.000", "0.000", "231.000", "602.000"}));
}

TEST_P(IspSeq, InspectionCountLimit) {
    EXPECT_EQ(Inspection({Valid("1")}), 1);
    ErrStatus s{0, 0};
    EXPECT_EQ(Isp().CheckMaxInspectionSeq(2000, &s), 1);
    findings.clear();
    EXPECT_EQ(Isp().CheckMaxInspectionSeq(2001, &s), 0);
    ASSERT_EQ(Codes(0x5C), std::vector<std::uint32_t>{0x5CA2});
    EXPECT_EQ(findings[0].texts, std::vector<std::string>{"2000"});
    // With "IgnoreWOX4000SeqDataCheck" a module of revision 0 has no limit (read once per
    // process, so in a child).
    EXPECT_EXIT(std::exit(UnlimitedWithSetting(Isp()) ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

// The inspection count of the module's order lines through a download: 2000 on revision 0 and
// 4000 on revision 5; with "IgnoreWOX4000SeqDataCheck" (read once per process, so in a child)
// 4000 on revision 2 and none on revision 0. Beyond the limit the limit is reported and the
// module's inspections are not loaded; the download goes on.
TEST_P(IspSeq, InspectionCountLimitOfTheOrderLines) {
    struct Case {
        int moduleType;  // host code: 1 JAV revision 0, 201 revision 2, 601 revision 5
        int orders;
        bool setting;
        const char* limit;  // reported; empty: none
    };
    const Case cases[] = {
        {1, 2000, false, ""},   {1, 2001, false, "2000"}, {601, 4000, false, ""}, {601, 4001, false, "4000"},
        {201, 4000, true, ""},  {201, 4001, true, "4000"}, {1, 4001, true, ""},    {601, 4001, true, "4000"},
    };
    // The download's answer, the limit reported and the inspections allocated, as one text.
    const auto outcome = [this](const Case& c) {
        JobParts parts;
        parts.headType = 301;
        parts.moduleType = c.moduleType;
        parts.coordinate = seqjob::Coordinate("INSPECTION", Order(c.orders), kInspectionColumns, {});
        std::string got = std::to_string(Run(parts)) + " limit";
        for (const auto& texts : TextsOf(0x5CA2)) got += " " + texts.at(0);
        return got + " records " + std::to_string(Isp().AllocatedCount());
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.moduleType) + ", " + std::to_string(c.orders) + (c.setting ? ", set" : ""));
        const bool over = c.limit[0] != '\0';
        const std::string expected = std::string("1 limit") + (over ? " " : "") + c.limit + " records " +
                                     std::to_string(over ? 0 : c.orders);
        if (!c.setting) {
            EXPECT_EQ(outcome(c), expected);
            continue;
        }
        EXPECT_EXIT(
            {
                woxtest::TestRoot root;
                root.write_file("C:\\QeltTamlo\\Client\\Ini\\WoxDataCheck.ini",
                                "[WOX4000SeqDataCheck]\nIgnoreWOX4000SeqDataCheck=Yes\n");
                CUnitControlDataCheck::GetInstance()->GetModeFromIniFile();
                const std::string got = outcome(c);
                std::fprintf(stderr, "%s\n", got.c_str());
                std::exit(IgnoreWOX4000SeqDataCheck() == 1 && got == expected ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

TEST_P(IspSeq, SolderMarkNamesSkipAndModuleNumber) {
    Line equal = Valid("1"), skipped = Valid("2");
    equal["GSQSM1STR"] = "fid1";
    skipped["GSQSS"] = "1";
    EXPECT_EQ(Solder({equal, skipped}, 2), 1);
    ASSERT_NE(First(0x5CB2), nullptr);
    EXPECT_EQ(First(0x5CB2)->texts, (std::vector<std::string>{"1", "0"}));
    EXPECT_EQ(Other(0x5CB2), std::vector<std::uint32_t>{0x5CB8});
    ASSERT_EQ(Sld().Total(), 1);
    EXPECT_STREQ(Sld().Records()[0].SubMark1, "");
    EXPECT_STREQ(Sld().Records()[0].SubMark, "FID2");
    EXPECT_EQ(Sld().Records()[1].InsertOrder, 32767);
    ErrStatus s{0, 0};
    EXPECT_EQ(Sld().CheckMaxSolderInspectionSeq(4001, &s), 1);  // revision 0: no limit
}

// Module type 1 is out of reach everywhere; type 2 reaches the whole narrow panel in X, and off
// the revision-49 module only Y 0.
TEST_P(IspSeq, SolderReach) {
    EXPECT_EQ(Solder({Valid("1", "100.000", "0.000")}, 1), 1);
    ASSERT_NE(First(0x5CBD), nullptr);
    EXPECT_EQ(First(0x5CBD)->texts,
              (std::vector<std::string>{"I1", "100.000", "0.000", "0.000", "0.000", "0.000", "0.000"}));
    EXPECT_EQ(Solder({Valid("1", "0.000", "0.000"), Valid("2", "250.000", "1.000")}, 2), 1);
    EXPECT_EQ(Other(0x5CB2), std::vector<std::uint32_t>{0x5CBD});
    EXPECT_EQ(First(0x5CBD)->texts,
              (std::vector<std::string>{"I2", "250.000", "1.000", "0.000", "0.000", "250.000", "587.000"}));
}

// Order lines without their sequence lines: the section's records are not the module's.
TEST_P(IspSeq, SolderSectionWithoutLinesEndsTheLoading) {
    EXPECT_EQ(Solder({}, 2, 2), 0);
    EXPECT_EQ(Codes(0x21), std::vector<std::uint32_t>{0x2160});
}

}  // namespace

namespace {

// One reach case: the module and panel, the records' positions and the reports expected
// (texts of each 0x5C83 or 0x5CBD finding), in both units.
struct ReachCase {
    const char* name;
    int head;            // 301 inspection, 302 to 304 solder inspection
    int moduleType;      // ModuleType code (201 revision 2, 232 revision 49)
    std::string panelX, panelY;
    int conveyorMode, targetConveyor;
    std::vector<std::pair<std::string, std::string>> positions;  // Ids 1, 2, ...
    std::vector<std::vector<std::string>> reports;
    std::string machineKind = "WOX";
};

class IspSeqReach : public IspSeq {
protected:
    std::vector<std::vector<std::string>> Reports(const ReachCase& c) {
        JobParts parts;
        parts.headType = c.head;
        parts.moduleType = c.moduleType;
        parts.panelX = c.panelX;
        parts.panelY = c.panelY;
        parts.conveyorMode = c.conveyorMode;
        parts.targetConveyor = c.targetConveyor;
        parts.machineKind = c.machineKind;
        std::vector<Line> lines;
        for (std::size_t i = 0; i < c.positions.size(); ++i)
            lines.push_back(Valid(std::to_string(i + 1), c.positions[i].first, c.positions[i].second));
        const bool solder = c.head != 301;
        parts.coordinate = seqjob::Coordinate(solder ? "SolderInspection" : "INSPECTION",
                                              Order(static_cast<int>(lines.size())),
                                              solder ? kSolderColumns : kInspectionColumns, lines);
        Run(parts);
        std::vector<std::vector<std::string>> reports;
        for (const auto& f : findings)
            if (f.code == (solder ? 0x5CBDu : 0x5C83u)) reports.push_back(f.texts);
        return reports;
    }
};

INSTANTIATE_TEST_SUITE_P(BothModes, IspSeqReach, ::testing::Values(Mode::HostReader, Mode::JobImage),
                         seqjob::ModeName);

TEST_P(IspSeqReach, ByPanelConveyorAndModule) {
    const ReachCase cases[] = {
        {"class 1 on 300 mm", 301, 1, "300.000", "180.000", 0, 0, {{"44.000", "0.000"}, {"43.999", "0.000"}},
         {{"I2", "43.999", "0.000", "44.000", "0.000", "256.000", "602.000"}}},
        {"class 1 clipped at 200 mm", 301, 1, "200.000", "180.000", 0, 0,
         {{"0.000", "0.000"}, {"200.000", "0.000"}}, {}},
        {"mode 2 target 1, panel Y 280", 301, 201, "300.000", "280.000", 2, 1,
         {{"100.000", "275.000"}, {"100.000", "275.001"}},
         {{"I2", "100.000", "275.001", "44.000", "0.000", "256.000", "275.000"}}},
        {"mode 2 target 1, panel Y 300", 301, 201, "300.000", "300.000", 2, 1,
         {{"100.000", "295.000"}, {"100.000", "295.001"}},
         {{"I2", "100.000", "295.001", "44.000", "0.000", "256.000", "295.000"}}},
        {"mode 3 target 2", 301, 201, "300.000", "300.000", 3, 2, {{"100.000", "166.000"}, {"100.000", "166.001"}},
         {{"I2", "100.000", "166.001", "44.000", "0.000", "256.000", "166.000"}}},
        {"module kind 6", 301, 1, "300.000", "180.000", 0, 0, {{"100.000", "0.000"}},
         {{"I1", "100.000", "0.000", "0.000", "0.000", "0.000", "0.000"}}, "Kes"},
        {"solder window at 600 mm", 303, 2, "600.000", "180.000", 0, 0, {{"33.000", "0.000"}, {"30.000", "0.000"}},
         {{"I2", "30.000", "0.000", "33.000", "0.000", "567.000", "587.000"}}},
        {"solder window at 500 mm", 303, 2, "500.000", "180.000", 0, 0, {{"0.000", "0.000"}, {"500.000", "0.000"}},
         {}},
        {"revision 49, head 303, mode 1", 303, 232, "600.000", "600.000", 1, 0,
         {{"100.000", "582.000"}, {"100.000", "582.002"}},
         {{"I2", "100.000", "582.002", "33.000", "0.000", "567.000", "582.000"}}},
        {"revision 49, head 302, mode 2 target 1", 302, 232, "600.000", "300.000", 2, 1,
         {{"100.000", "269.000"}, {"100.000", "270.000"}},
         {{"I2", "100.000", "270.000", "33.000", "0.000", "567.000", "269.000"}}},
    };
    for (const ReachCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Reports(c), c.reports);
    }
}

// More than 4000 solder-inspection sequences on module revision 5 of a type-1 machine end the
// module's sequence loading; 4000 pass.
TEST_P(IspSeq, SolderCountLimitOfRevision5) {
    JobParts parts;
    parts.headType = 303;
    parts.moduleType = 601;
    parts.coordinate = seqjob::Coordinate("SolderInspection", Order(4001), kSolderColumns, {});
    EXPECT_EQ(Run(parts), 0);
    ASSERT_NE(First(0x5CBC), nullptr);
    EXPECT_EQ(First(0x5CBC)->texts, std::vector<std::string>{"4000"});
    ErrStatus s{0, 0};
    EXPECT_EQ(Sld().CheckMaxSolderInspectionSeq(4000, &s), 1);
}

}  // namespace
