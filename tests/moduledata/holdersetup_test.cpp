// The holder set-up and tool set-up of a machine configuration, loaded in both job-access modes:
// the records of the module's heads and sockets, the records passed over, the findings with their
// message lines, and the getters.
#include "AutoToolJobs.h"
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

CUnitCoreToolSetUpData& Tools() { return *CUnitCoreToolSetUpData::GetInstance(0); }
CUnitCoreHolderSetUpData& Holders() { return *CUnitCoreHolderSetUpData::GetInstance(0); }

// Writes one list section of the job text: the column names, then each row's cells closed by
// endrow. Cells are matched to columns by their order alone, so every row must have one cell per
// column.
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
    // The module items end up inside module 1's GENERAL level. The three braces after them close
    // that level, the module and MODULES, so the sections stand beside MODULES within the
    // MACHINECONFIG block.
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
    // The holder data are a shared instance, so what one test loaded would otherwise still be
    // there for the next.
    void TearDown() override { Holders().ClearInsideData(); }
    moduledata::LoadResult Load(std::int16_t head1, std::int16_t head2, const std::vector<std::vector<std::string>>& rows,
                                int expected = 1) {
        // The two head arguments are the numbers of holders of each head, handed over directly;
        // the module data are not loaded for these tests.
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
    // Gives the nickname, or "fail" when the getter answers 0. A result of "unset" would mean that
    // the getter answered 1 without writing the text.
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
    // Head 1 has no holders and head 2 has twelve. A HolderId reads as module, head and holder:
    // 12002 is module 1, head 2, holder 2, kept at index 1. An empty socket number and 0 both mean
    // a holder of the head itself, and the order of the rows does not matter.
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
    // The count is the one the load was given, not the number of records found, which is why an
    // ASSERT on it is enough before the holders are indexed.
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
    // The four refusals differ: 0x5605 is a holder without a nozzle, 0x5602 a head without
    // holders, 0x5603 a holder index beyond the count and 0x5604 a head index beyond the two
    // heads.
    EXPECT_EQ(code, 0x5604u);
}

TEST_P(HolderSetUp, FindingsOfTheRecordsAndTheirLines) {
    // The loop over the records ends once two have counted. 11013 is out of range and does not
    // count; 11001 counts although its name is too long to be stored; 11002 is the second. The row
    // with N-LATE is therefore never reached and cannot replace N-1002.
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
    // The message lines are joined so that one search covers them all, and so that a failure can
    // print the whole output.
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
    // The count is checked by a direct call, without building a job: 25 holders are refused with
    // 0x5601.
    EXPECT_EQ(Holders().CreateHolderSetupData(25, 0, 0, &st), 0);
    EXPECT_EQ(st.ErrCode, 0x5601u);
}

const std::vector<std::string> kToolColumns = {"AutotoolStationNum", "AutotoolSocketNum", "HolderId", "NCFNAME"};

// The auto-tool job of module 1 (head type 25, station "XULAA" of five sockets, the tools given)
// with the holder set-up given.
std::string ToolJob(const std::string& tools, const std::vector<std::vector<std::string>>& rows) {
    std::string t = autotooljobs::Job({.tools = tools});
    const std::string close = "}\n}\n}\n";  // the MACHINECONFIG block, its file and group
    // The section goes in just before the closing braces, so that it lands inside the
    // MACHINECONFIG block. This relies on the job text ending with exactly those three lines.
    return t.insert(t.size() - close.size(), List("HOLDERSETUP", kToolColumns, rows));
}

class ToolSetUp : public ::testing::TestWithParam<Mode> {
protected:
    // The load fills the tool set-up and the station data, both shared instances, so both are
    // cleared.
    void TearDown() override {
        Tools().ClearInsideData();
        CUnitCoreToolStationSpecData::GetInstance(0)->ClearInsideData();
    }
    moduledata::LoadResult Load(const std::string& tools, const std::vector<std::vector<std::string>>& rows) {
        // The station data need the module data, and the tool set-up needs the station data to
        // know the tool in each socket. The answers -1 and -2 tell which of the earlier steps
        // failed when the expected 1 does not come.
        const auto load = [](std::uint32_t, std::uint32_t local, ERROR_INFO* st) {
            CUnitCoreModuleData& module = moduledata::Core();
            if (module.CreateModuleData(local, st) != CUnitCoreModuleData::kLoaded) return -1;
            CUnitCoreToolStationSpecData& station = *CUnitCoreToolStationSpecData::GetInstance(0);
            station.InitPerJob();
            station.ClearInsideData();
            char names[2][kStationNameSize] = {"XULAA", ""};
            if (!station.CreateToolStationSpecData(names, local, st)) return -2;
            Tools().InitPerJob();
            Tools().ClearInsideData();
            return Tools().CreateToolSetupData(local, st);
        };
        auto r = moduledata::LoadWith(ToolJob(tools, rows), GetParam(), load);
        EXPECT_EQ(r.answer, 1);
        return r;
    }
    std::string Nickname(std::int16_t socket, std::int16_t holder, std::uint32_t* code = nullptr) {
        char text[kNozzleNicknameSize] = "unset";
        ERROR_INFO s{0, 0};
        const int ok = Tools().GetProgNozzleNickname(0, socket, holder, text, &s);
        if (code != nullptr) *code = s.ErrCode;
        return ok ? text : "fail";
    }
    // Gives -1 when the getter refuses, since the output is then left as it was.
    std::int16_t Count(std::int16_t socket) {
        std::int16_t n = -1;
        ERROR_INFO s{0, 0};
        Tools().GetMaxHolderNum(0, socket, &n, &s);
        return n;
    }
};

TEST_P(ToolSetUp, TheHoldersOfEachSocketsToolAreTaken) {
    // The tools are given in socket order: VY has four holders, VYJ twelve, and Empty none. The
    // rows count stations, sockets and holders from 1 and the getters from 0, so socket 4 with
    // holder 11004 is read back as (3, 3). Rows of another module or station are passed over
    // without a finding.
    const auto r = Load("VY,VYJ,Empty,VY", {
        {"1", "1", "21001", "N-OTHER"},  // module 2
        {"2", "1", "11001", "N-STATION2"},
        {"1", "2", "11001", "N-S2H1"},
        {"1", "1", "11002", "N-S1H2"},
        {"1", "1", "11001", "n-s1h1"},
        {"1", "4", "11004", "N-S4H4"},
        {"1", "4", "11001", "eMpTy"},
        {"1", "3", "11001", "N-NOHOLDERS"},  // socket 3 holds no tool
    });
    EXPECT_EQ(r.findings, std::vector<Finding>{});
    EXPECT_EQ(Count(0), 4);
    EXPECT_EQ(Count(1), 12);
    EXPECT_EQ(Count(2), -1);  // no holders: 0x5602
    EXPECT_EQ(Count(3), 4);
    EXPECT_EQ(Nickname(0, 0), "n-s1h1");
    EXPECT_EQ(Nickname(0, 1), "N-S1H2");
    EXPECT_EQ(Nickname(1, 0), "N-S2H1");
    EXPECT_EQ(Nickname(3, 3), "N-S4H4");
    EXPECT_EQ(Tools().Holders(0, 3)[3].SocketNum, 4);  // the fourth socket is a socket
    // The word is matched in any case and leaves the holder without an identity, as "EMPTY" does
    // for the holders of a head.
    EXPECT_EQ(Tools().Holders(0, 3)[0].HolderID, 0);   // "empty" cleared it
    std::uint32_t code = 0;
    EXPECT_EQ(Nickname(0, 2, &code), "fail");
    EXPECT_EQ(code, 0x5605u);
    EXPECT_EQ(Nickname(4, 0, &code), "fail");
    EXPECT_EQ(code, 0x5604u);
    EXPECT_EQ(Nickname(0, 4, &code), "fail");
    EXPECT_EQ(code, 0x5603u);
}

TEST_P(ToolSetUp, FindingsOfTheRecordsAndTheirLines) {
    // An empty socket number means a head's own holder in the holder set-up, but here it fits no
    // socket, so 11002 is passed over without a finding. The rows after a bad one are still read,
    // which is how 11003 gets its nozzle.
    const auto r = Load("VY,VY,VY,VY", {
        {"1", "1", "11005", "N-1001"},            // holder 5 of a 4-holder tool
        {"1", "1", "11001", "0123456789ABCDEF"},  // 16 characters: not stored
        {"1", "", "11002", "N-1002"},             // an empty socket number matches no socket
        {"1", "1", "11003", "N-1003"},
    });
    const std::vector<Finding> expected = {
        {0x5609, {"11005"}},
        {0x560A, {"11001", "0123456789ABCDEF"}},
    };
    EXPECT_EQ(r.findings, expected);
    std::string joined;
    for (const std::string& l : r.lines) joined += l + "\n";
    EXPECT_NE(joined.find("Holder ID : 11005"), std::string::npos) << joined;
    EXPECT_NE(joined.find("Name : 0123456789ABCDEF"), std::string::npos) << joined;
    std::uint32_t code = 0;
    EXPECT_EQ(Nickname(0, 0, &code), "fail");
    EXPECT_EQ(code, 0x5605u);
    EXPECT_EQ(Nickname(0, 1, &code), "fail");
    EXPECT_EQ(code, 0x5605u);
    EXPECT_EQ(Nickname(0, 2), "N-1003");
}

// Both suites of the file need an instantiation of their own; without it their tests would not run
// in either mode.
INSTANTIATE_TEST_SUITE_P(BothModes, ToolSetUp, ::testing::Values(Mode::HostReader, Mode::JobImage));

INSTANTIATE_TEST_SUITE_P(BothModes, HolderSetUp, ::testing::Values(Mode::HostReader, Mode::JobImage));

}  // namespace
