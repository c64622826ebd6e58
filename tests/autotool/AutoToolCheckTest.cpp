// The cross-area auto-tool check over job areas 0 and 1, each downloaded as its lane does from a
// text job that a fake base serves: which head types compare at all, the station nicknames of
// the loaded areas, the tools of the checked area's "Tool" sockets, the shared result flag, a
// failed station read, and the lines the findings print.
#include "AutoToolJobs.h"
#include "FakeBase.h"
#include "FakeHost.h"
#include "TextJob.h"
#include "UnitTestSupport.h"
#include "child.h"
#include "test_root.h"

#include "Engine/CDataCheckEngine.h"
#include "JobAccess/JobAccessByMode.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitModuleData.h"
#include "Settings/CUnitControlDataCheck.h"
#include "JobAccess/JobAccessContext.h"
#include "JobAccess/JobCache.h"
#include "ModuleClasses/Coordinator/ProdProg/CAutoToolAreaCheck.h"
#include "ModuleClasses/Coordinator/ProdProg/CCooCoreProdProg.h"
#include "ModuleClasses/Coordinator/ProdProg/CCooProdProg.h"
#include "ModuleClasses/Unit/ProdProg/LineConfig/CUnitCoreLineConfigData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/ToolStation/CUnitCoreToolStationData.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using autotooljobs::Area;

struct Found {
    std::uint32_t code, sub;
    std::uint16_t selector;
    std::vector<std::string> texts;
    bool operator==(const Found&) const = default;
};

void PrintTo(const Found& f, std::ostream* os) {
    *os << std::hex << "0x" << f.code << "/" << f.sub << std::dec << " sel " << f.selector << " {";
    for (const auto& t : f.texts) *os << '"' << t << "\" ";
    *os << '}';
}

const Found kStationsDiffer{0x85740000u, 0, 2, {"XULAA", "XULEA"}};

std::vector<Found> g_found;
std::vector<std::string> g_lines;

// Notes a scenario finding with all its texts (the selector need not count them) and prints it
// through the message builder to a recording host; any other finding goes to the fixture's list.
void Record(const ERROR_INFO& status, std::uint16_t selector, const ReportArgs& args) {
    if ((status.ErrCode & 0xFFFF0000u) == 0) return unittest::RecordFinding(status, selector, args);
    Found f{status.ErrCode, status.SubErrCode, selector, {}};
    std::vector<const char*> texts;
    for (int i = 0; i < ReportArgs::kCount && args.Text(i) != nullptr; ++i) texts.push_back(args.Text(i));
    f.texts.assign(texts.begin(), texts.end());
    g_found.push_back(f);
    FakeHost host;
    host.Report(status.ErrCode, status.SubErrCode, texts, selector);
    g_lines.insert(g_lines.end(), host.sent.begin(), host.sent.end());
}

class AutoToolCheck : public unittest::UnitFixture {
protected:
    void SetUp() override {
        UnitFixture::SetUp();
        CDataCheckEngine::ObserveFindings(&Record);
        setenv("WOX_JOB_OPEN_RETRY_MS", "0", 1);
        for (int area = 0; area < 2; ++area) {
            CCooProdProg::GetInstance(area)->InitPerJob();
            Clear(area);
        }
        check = CAutoToolAreaCheck::GetInstance();
        ASSERT_NE(check, nullptr);
    }
    void TearDown() override {
        for (int area = 0; area < 2; ++area) {
            Clear(area);
            jobaccess::SetContext(area, 0, nullptr, nullptr);
        }
        DropJobCache();
        UnitFixture::TearDown();
    }
    static void Clear(int area) {
        ErrStatus s{0, 0};
        CCooCoreProdProg::GetInstance(area * 2)->ClearCurrentProg(0, &s, 1);
        CUnitCoreToolStationSpecData::GetInstance(area * 2)->ClearInsideData();
    }

    // The area's lane downloads its job; the area's station is then loaded from the same job. A
    // ZK or ZW head sits on a JEK-3 over a SOVE stage: a JAV cannot carry it.
    void Download(int area, Area a) {
        if (a.headType == 20 || a.headType == 25) {
            a.moduleType = 602;
            a.stageType = 2;
        }
        const std::string name = Put(area, a);
        ErrStatus s{0, 0};
        ASSERT_EQ(CCooCoreProdProg::GetInstance(area * 2)->DownloadCurrentProg(1, name.c_str(), "1", 0, 0, "",
                                                                               "WOX-M1", 1, &s),
                  1);
        Units(area, name, a, false);
    }
    // The area's module data and station without a download: the area has no loaded program.
    void LoadWithoutProgram(int area, const Area& a) { Units(area, Put(area, a), a, true); }

    std::string Put(int area, const Area& a) {
        const std::string name = "JOB" + std::to_string(area);
        base.jobs[name] = jobtest::Image(autotooljobs::Job(a));
        DropJobCache();
        jobaccess::SetContext(area, jobaccess::kImageMode, nullptr, nullptr);
        return name;
    }
    void Units(int area, const std::string& name, const Area& a, bool module) {
        ErrStatus s{0, 0};
        std::uint32_t job = 0, block = 0, local = 0;
        ASSERT_EQ(JobOpenByMode(nullptr, 2, 0, name.c_str(), "", 0, nullptr, &job, &s, area * 2), 1);
        if (module) {  // the machine type of the line configuration chooses the module's item tables
            ASSERT_EQ(JobReadBlockByMode(job, 15, "MODEL_LIST", "MODEL_LIST", &block, &s), 1);
            ASSERT_EQ(JobLocalCreateDataByMode(block, &local, &s), 1);
            CUnitCoreLineConfigData::GetInstance(area * 2)->CreateLineConfigData(local, "WOX-M1", &s);
            JobLocalCloseDataByMode(local, &s);
        }
        ASSERT_EQ(JobReadBlockByMode(job, 17, "WOX-M1", "MACHINECONFIG", &block, &s), 1);
        ASSERT_EQ(JobLocalCreateDataByMode(block, &local, &s), 1);
        if (module) {
            EXPECT_EQ(CUnitCoreModuleData::GetInstance(area * 2)->CreateModuleData(local, &s),
                      CUnitCoreModuleData::kLoaded);
        }
        char names[2][kStationNameSize] = {};
        std::strncpy(names[0], a.station.c_str(), kStationNameSize - 1);
        CUnitCoreToolStationSpecData* station = CUnitCoreToolStationSpecData::GetInstance(area * 2);
        station->ClearInsideData();
        EXPECT_EQ(station->CreateToolStationSpecData(names, local, &s), 1);
        JobLocalCloseDataByMode(local, &s);
        JobCloseByMode(job, &s);
    }

    // Runs the check for the checked area with the result flag given; the findings it reported.
    std::vector<Found> Check(int checkedArea, std::int32_t flag = 1, int answer = 1) {
        g_found.clear();
        g_lines.clear();
        Mark();
        result = flag;
        st = {0, 0};
        check->SetJobArea(checkedArea);
        EXPECT_EQ(check->CheckAutoTool(&result, &st), answer);
        EXPECT_TRUE(findings.empty()) << "a finding outside the scenario route";
        return g_found;
    }

    jobtest::FakeBase base;
    CAutoToolAreaCheck* check = nullptr;
    std::int32_t result = 1;
};

TEST_F(AutoToolCheck, OnlyAutoToolHeadsInBothAreasAreCompared) {
    struct Case {
        int head0, head1;
        std::vector<Found> findings;
    };
    const Case cases[] = {
        {25, 7, {}},  // head type 20 in the first area: below, in a process of its own
        {7, 25, {}},
        {25, 25, {kStationsDiffer}},
    };
    // A head without tools has no auto-tool station.
    const auto station = [](int head, const char* name) { return std::string(head == 7 ? "NONE" : name); };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.head0) + "/" + std::to_string(c.head1));
        Download(0, {.headType = c.head0, .station = station(c.head0, "XULAA")});
        Download(1, {.headType = c.head1, .station = station(c.head1, "XULEA")});
        EXPECT_EQ(Check(1), c.findings);
        EXPECT_EQ(result, c.findings.empty() ? 1 : 0);
        EXPECT_EQ(Traced("AutoToolStation Diff 0 0"), !c.findings.empty());
    }
}

// Head type 20 at the first head position reaches the module data only with "IgnoreRangeCheck",
// which is read once per process: the check runs in a child.
class HeadTwentyChild : public AutoToolCheck {
public:
    void TestBody() override {}
    int Run() {
        SetUp();
        std::int16_t head = 0;
        Download(0, {.headType = 20});
        Download(1, {.headType = 7, .station = "NONE"});
        CUnitModuleData::GetInstance(0)->GetProgHeadType(0, &head, &st);
        const bool quiet = Check(1).empty() && result == 1 && !Traced("AutoToolStation Diff 0 0");
        TearDown();
        return head != 20 ? 3 : quiet ? 0 : 4;
    }
};

const bool kHeadTwenty = woxtest::register_child("autotool_head20", [](const std::vector<std::string>&) {
    CUnitControlDataCheck::GetInstance()->GetModeFromIniFile();
    if (!IgnoreRangeCheck()) return 2;
    HeadTwentyChild child;
    return child.Run();
});

TEST(AutoToolHeads, HeadTypeTwentyBesideSevenComparesNothing) {
    woxtest::TestRoot root;
    root.write_file("C:\\QeltTamlo\\Client\\Ini\\WoxDataCheck.ini", "[RangeCheck]\r\nIgnoreRangeCheck=Yes\r\n");
    EXPECT_EQ(woxtest::run_child("autotool_head20", {}), 0);  // 3: head type 20 not loaded; 4: something was compared
}

TEST_F(AutoToolCheck, AnAreaWithoutLoadedProgramHasAnEmptyNickname) {
    Download(0, {});
    LoadWithoutProgram(1, {.tools = "VY,VY,VY,VY"});  // the same station, other tools
    EXPECT_EQ(Check(1), (std::vector<Found>{{0x85740000u, 0, 2, {"XULAA", ""}}}));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(st.ErrCode, 0u);
    // The cleared flag leaves the sockets unread.
    EXPECT_FALSE(Traced("AutoTool SocketType No Tool"));
}

TEST_F(AutoToolCheck, ToolsOfTheCheckedAreasToolSockets) {
    // Socket 2 is a picker in area 1 and its tools are not compared; socket 4 differs; socket 5
    // has no tool in either module data.
    Download(0, {.tools = "VY,VYJ,VY,VY", .sockets = {"Picker", "Picker", "Picker", "Picker", "Picker"}});
    Download(1, {.tools = "VY,VY,VY,VYJ"});
    struct Case {
        int checkedArea;
        std::int32_t flag;
        std::vector<Found> findings;
        int noTool;  // sockets traced as not holding a tool
    };
    const Case cases[] = {
        {1, 1, {{0x85750000u, 4, 5, {"1", "4", "VY", "4", "VYJ"}}}, 1},
        {0, 1, {}, 5},   // the station of area 0 has no "Tool" socket
        {1, 0, {}, 0},   // an earlier check cleared the flag: the sockets are not looked at
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.checkedArea * 10 + c.flag);
        EXPECT_EQ(Check(c.checkedArea, c.flag), c.findings);
        EXPECT_EQ(result, c.findings.empty() ? c.flag : 0);
        EXPECT_EQ(st.ErrCode, 0u);
        const std::vector<std::string> lines = UnitFixture::Lines();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "AutoTool SocketType No Tool"), c.noTool);
        EXPECT_EQ(Traced("AutoTool Diff 0 0 3"), !c.findings.empty());
    }
}

TEST_F(AutoToolCheck, AFailedStationReadEndsTheCheckWithTheFlagKept) {
    Download(0, {});
    Download(1, {.station = "XULEA"});
    CUnitCoreToolStationSpecData::GetInstance(2)->ClearInsideData();
    EXPECT_EQ(Check(1, 1, 0), std::vector<Found>{});
    EXPECT_EQ(result, 1);
    EXPECT_NE(st.ErrCode, 0u);
}

TEST_F(AutoToolCheck, MessageLinesOfTheFindings) {
    Download(0, {});
    LoadWithoutProgram(1, {});
    Check(1);
    EXPECT_EQ(g_lines, (std::vector<std::string>{"L|Dual Production Machine Configuration check",
                                                 "E|    Autotool Station mismatch", "L|        Lane 1 : XULAA",
                                                 "L|        Lane 2 : "}));
    Download(1, {.tools = "VY,VY,VY,VYJ"});
    Check(1);
    const std::vector<std::string> expected = {"L|Dual Production Machine Configuration check",
                                               "E|    Autotool mismatch",
                                               "L|           Autotool Station 1",
                                               "L|               Lane 1 Socket Number : 4",
                                               "L|                   Autotool : VY",
                                               "L|               Lane 2 Socket Number : 4",
                                               "L|                   Autotool : VYJ"};
    EXPECT_EQ(g_lines, expected);
}

}  // namespace
