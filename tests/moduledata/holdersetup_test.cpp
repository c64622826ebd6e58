// The holder set-up and tool set-up of a machine configuration, loaded in both job-access modes:
// the records of the module's heads and sockets, the records passed over, the findings with their
// message lines, and the getters.
#include "ModuleDataHarness.h"
#include "RoadJobs.h"

#include "ModuleClasses/Unit/ProdProg/HolderSetUp/CUnitCoreHolderSetUpData.h"
#include "ModuleClasses/Unit/ProdProg/ToolSetUp/CUnitCoreToolSetUpData.h"
#include "ModuleClasses/Unit/ProdProg/ToolStation/CUnitCoreToolStationData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using moduledata::Finding;
using moduledata::Mode;

CUnitCoreHolderSetUpData& Holders() { return *CUnitCoreHolderSetUpData::GetInstance(0); }

std::string List(const char* name, const std::vector<std::string>& columns,
                 const std::vector<std::vector<std::string>>& rows) {
    std::string t = std::string("LEVEL1 2 \"") + name + "\" {\n";
    for (const std::string& c : columns) t += "column \"" + c + "\"\n";
    for (const auto& row : rows) {
        for (const std::string& cell : row) t += "cell \"" + cell + "\"\n";
        t += "endrow\n";
    }
    return t + "}\n";
}

// A MACHINECONFIG block of module 1 with the module items and sections given.
std::string Job(const std::string& moduleItems, const std::string& sections) {
    return "NC\ngroup 15 {\nfile 15 \"MODEL_LIST\" {\nBLOCK 0 \"MODEL_LIST\" {\nLEVEL1 2 \"MODEL_LIST\" {\n"
           "column \"MODEL\"\ncolumn \"TYPE\"\ncell \"WOX-M1\"\ncell \"WOX\"\nendrow\n}\n}\n}\n}\n"
           "group 17 {\nfile 17 \"WOX-M1\" {\nBLOCK 0 \"MACHINECONFIG\" {\nLEVEL1 1 \"GENERAL\" {\n"
           "item \"ModuleCount\" \"1\"\n}\nLEVEL1 1 \"PROCESS\" {\nitem \"PassMode\" \"0\"\n}\n"
           "LEVEL1 0 \"MODULES\" {\nLEVEL2 0 \"1\" {\nLEVEL3 1 \"GENERAL\" {\nitem \"ModuleType\" \"1\"\n"
           "item \"StageType1\" \"1\"\nitem \"Nest1\" \"NEST-A\"\n" +
           moduleItems + "}\n}\n}\n" + sections + "}\n}\n}\n";
}

const std::vector<std::string> kHolderColumns = {"AutotoolSocketNum", "HolderId", "NCFNAME"};

class HolderSetUp : public ::testing::TestWithParam<Mode> {
protected:
    void TearDown() override { Holders().ClearInsideData(); }
    moduledata::LoadResult Load(std::int16_t head1, std::int16_t head2, const std::vector<std::vector<std::string>>& rows,
                                int expected = 1) {
        const auto load = [&](std::uint32_t, std::uint32_t local, ERROR_INFO* st) {
            Holders().InitPerJob();
            Holders().ClearInsideData();
            return Holders().CreateHolderSetupData(head1, head2, local, st);
        };
        auto r = moduledata::LoadWith(Job("item \"HeadType1\" \"8\"\n", List("HOLDERSETUP", kHolderColumns, rows)),
                                      GetParam(), load);
        EXPECT_EQ(r.answer, expected);
        return r;
    }
    std::string Nickname(std::int16_t head, std::int16_t holder, std::uint32_t* code = nullptr) {
        char text[kNozzleNicknameSize] = "unset";
        ERROR_INFO s{0, 0};
        const int ok = Holders().GetProgNozzleNickname(head, holder, text, &s);
        if (code != nullptr) *code = s.ErrCode;
        return ok ? text : "fail";
    }
};

TEST_P(HolderSetUp, TheRoadJobsHoldersLoadWithoutFinding) {
    const auto load = [](std::uint32_t, std::uint32_t local, ERROR_INFO* st) {
        Holders().InitPerJob();
        Holders().ClearInsideData();
        return Holders().CreateHolderSetupData(2, 0, local, st);
    };
    const auto r = moduledata::LoadWith(Job("item \"HeadType1\" \"8\"\n", roadjobs::kHolderSetup), GetParam(), load);
    EXPECT_EQ(r.answer, 1);
    EXPECT_EQ(r.findings, std::vector<Finding>{});
    EXPECT_EQ(Nickname(0, 0), "N-1001");
    EXPECT_EQ(Nickname(0, 1), "N-1002");
}

TEST_P(HolderSetUp, TheModulesHoldersOfEachHeadAreTaken) {
    const auto r = Load(0, 12, {
        {"", "21003", "N-OTHER"},   // module 2
        {"0", "11001", "N-HEAD1"},  // head 1 has no holders here
        {"1", "12001", "N-TOOL"},   // an auto-tool socket
        {"0", "12002", "N-1002"},
        {"", "12001", "n-1001"},
        {"0", "12003", "EMPTY"},
    });
    EXPECT_EQ(r.findings, std::vector<Finding>{});
    EXPECT_EQ(Holders().HolderCount(0), 0);
    EXPECT_EQ(Holders().Holders(0), nullptr);
    ASSERT_EQ(Holders().HolderCount(1), 12);
    EXPECT_EQ(Nickname(1, 0), "n-1001");
    EXPECT_EQ(Nickname(1, 1), "N-1002");
    EXPECT_EQ(Holders().Holders(1)[1].HolderID, 12002);
    std::uint32_t code = 0;
    EXPECT_EQ(Nickname(1, 2, &code), "fail");  // "EMPTY": no nozzle
    EXPECT_EQ(code, 0x5605u);
    EXPECT_EQ(Holders().Holders(1)[2].HolderID, 0);
    EXPECT_EQ(Nickname(0, 0, &code), "fail");
    EXPECT_EQ(code, 0x5602u);
    EXPECT_EQ(Nickname(1, 12, &code), "fail");
    EXPECT_EQ(code, 0x5603u);
    EXPECT_EQ(Nickname(2, 0, &code), "fail");
    EXPECT_EQ(code, 0x5604u);
}

TEST_P(HolderSetUp, FindingsOfTheRecordsAndTheirLines) {
    const auto r = Load(2, 0, {
        {"0", "11013", "N-1001"},              // holder 13 of a 2-holder head: not counted
        {"0", "11001", "0123456789ABCDEF"},    // 16 characters
        {"0", "11002", "N-1002"},
        {"0", "11002", "N-LATE"},              // the head's count is reached: not read
    });
    const std::vector<Finding> expected = {
        {0x5609, {"11013"}},
        {0x560A, {"11001", "0123456789ABCDEF"}},
    };
    EXPECT_EQ(r.findings, expected);
    EXPECT_EQ(Nickname(0, 0), "fail");
    EXPECT_EQ(Nickname(0, 1), "N-1002");
    const std::string joined = [&] {
        std::string t;
        for (const std::string& l : r.lines) t += l + "\n";
        return t;
    }();
    EXPECT_NE(joined.find("Holder ID : 11013"), std::string::npos) << joined;
    EXPECT_NE(joined.find("Head No : 1    Holder No : 1"), std::string::npos) << joined;
    EXPECT_NE(joined.find("Name : 0123456789ABCDEF"), std::string::npos) << joined;
}

TEST_P(HolderSetUp, ABadCountEndsTheLoad) {
    ERROR_INFO st{0, 0};
    EXPECT_EQ(Holders().CreateHolderSetupData(25, 0, 0, &st), 0);
    EXPECT_EQ(st.ErrCode, 0x5601u);
}

INSTANTIATE_TEST_SUITE_P(BothModes, HolderSetUp, ::testing::Values(Mode::HostReader, Mode::JobImage));

}  // namespace
