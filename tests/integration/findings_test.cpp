// A check run of the engine with the message builders and the job access connected: the test's
// loader reads the sample job through the host's job reader (lane kind 1) and reports findings,
// which reach the host entries as their catalogue lines.
#include "Adapters/ServiceAdapters.h"
#include "Engine/CDataCheckEngine.h"
#include "Engine/ProgramServices.h"
#include "Interface/BDataCheckIF.h"
#include "JobAccess/JobAccessByMode.h"
#include "JobAccess/JobAccessContext.h"
#include "JobReader.h"
#include "JobText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Every line the host receives, tagged with its entry: E error, W warning, L log information.
std::vector<std::string> g_lines;
void Error(std::int32_t, const char* line) { g_lines.push_back(std::string("E ") + line); }
void Warning(std::int32_t, const char* line) { g_lines.push_back(std::string("W ") + line); }
void Log(std::int32_t, const char* line) { g_lines.push_back(std::string("L ") + line); }
void Ignore(std::int32_t, const char*) {}
void Nothing() {}

// The host's job reader over the loaded job. With `g_wideHandles` its section handles are
// pointer-wide (an address), as a host may hand them out.
bool g_wideHandles = false;
std::vector<std::int32_t> g_cursorOf;  // wide handle i + base -> reader cursor
const char kHandleBase[1] = {};
ZibSectionHandle Wide(std::int32_t cursor) {
    if (!g_wideHandles || cursor == 0) return cursor;
    g_cursorOf.push_back(cursor);
    return reinterpret_cast<ZibSectionHandle>(kHandleBase) + (static_cast<ZibSectionHandle>(g_cursorOf.size()) << 33);
}
std::int32_t Narrow(ZibSectionHandle h) {
    if (!g_wideHandles) return static_cast<std::int32_t>(h);
    const ZibSectionHandle i = (h - reinterpret_cast<ZibSectionHandle>(kHandleBase)) >> 33;
    return i >= 1 && static_cast<std::size_t>(i) <= g_cursorOf.size() ? g_cursorOf[i - 1] : 0;
}
ZibSectionHandle MOpen(std::int32_t kind, const char* key, const char* section, std::int32_t side, const char* extra) {
    return Wide(jobreader::JeZibMOpen(kind, key, section, side, extra));
}
std::int32_t MClose(ZibSectionHandle h) { return jobreader::JeZibMClose(Narrow(h)); }
std::int32_t MFirst(ZibSectionHandle h) { return jobreader::JeZibMFirst(Narrow(h)); }
std::int32_t MLast(ZibSectionHandle h) { return jobreader::JeZibMLast(Narrow(h)); }
std::int32_t MNext(ZibSectionHandle h) { return jobreader::JeZibMNext(Narrow(h)); }
const char* MGetValue(ZibSectionHandle h, const char* item) { return jobreader::JeZibMGetValue(Narrow(h), item); }

void* HostApi(const char* name) {
    const std::pair<const char*, void*> rows[] = {
        {"JeZibReadSimpleItem", reinterpret_cast<void*>(&jobreader::JeZibReadSimpleItem)},
        {"JeZibMOpen", reinterpret_cast<void*>(&MOpen)},
        {"JeZibMClose", reinterpret_cast<void*>(&MClose)},
        {"JeZibMFirst", reinterpret_cast<void*>(&MFirst)},
        {"JeZibMLast", reinterpret_cast<void*>(&MLast)},
        {"JeZibMNext", reinterpret_cast<void*>(&MNext)},
        {"JeZibMGetRecord", reinterpret_cast<void*>(&Nothing)},
        {"JeZibMGetValue", reinterpret_cast<void*>(&MGetValue)},
        {"JeZibMsgError", reinterpret_cast<void*>(&Error)},
        {"JeZibMsgWarning", reinterpret_cast<void*>(&Warning)},
        {"JeZibMsgInformation", reinterpret_cast<void*>(&Ignore)},
        {"JeZibMsgLogInformation", reinterpret_cast<void*>(&Log)},
        {"JeZibNotifyTermination", reinterpret_cast<void*>(&Nothing)},
    };
    for (const auto& [n, entry] : rows) {
        if (std::strcmp(n, name) == 0) return entry;
    }
    return nullptr;
}

class HostIF : public BDataCheckIF {
public:
    HostIF() {
        SetGetApi(&HostApi);
        BindHostEntries();
    }
    std::int32_t Initialize() override { return 1; }
    std::int32_t Terminate() override { return 0; }
    void GetVersion(char*) override {}
    void DisplayWarning2(std::int32_t, std::int32_t) override {}
    void DisplayWarning(std::int32_t) override {}
};

// A job area whose download runs the test's loader.
class Units : public IProgramServices {
public:
    std::function<int(int area)> onDownload = [](int) { return 1; };
    bool CreateAreaObjects() override { return true; }
    void DeleteAreaObjects() override {}
    void InitCoordinator(int) override {}
    void ClearCurrentProg(int) override {}
    int DownloadCurrentProg(int area, const DownloadArgs&, ERROR_INFO*) override { return onDownload(area); }
    int IsProgLoaded(int) override { return 0; }
    int GetProgTotalPlaceSeq(int, std::uint16_t* c, ERROR_INFO*) override { return *c = 0, 1; }
    int GetProgModuleType(int, std::int16_t* t, ERROR_INFO*) override { return *t = 0, 1; }
    int GetProgModuleCount(int, std::int16_t* c, ERROR_INFO*) override { return *c = 1, 1; }
    int GetProgBoardFlow(int, std::int16_t* f, ERROR_INFO*) override { return *f = 0, 1; }
    int GetProgPairedModuleProduction(int, std::int32_t* p, ERROR_INFO*) override { return *p = 0, 1; }
    int GetModuleModelCode(int, std::int32_t* c) override { return *c = 0, 1; }
    int GetProgModuleRevision(int, std::int16_t* r, ERROR_INFO*) override { return *r = 0, 1; }
    int GetProgConveyorType(int, std::int16_t* t, ERROR_INFO*) override { return *t = 0, 1; }
};

// What the loader read from the job.
struct JobRead {
    std::string panelX;                     // BOARD.PANEL GPBCOX, a simple item (data type 1)
    std::vector<std::string> feederParts;   // MACHINECONFIG.FEEDERSETUP PartNumber, record by record
    std::uint32_t walkEnd = 0;              // status code that ended the record walk
};

JobRead ReadJob(int area) {
    JobRead r;
    ERROR_INFO st{0, 0};
    std::uint32_t job = 0, block = 0, local = 0, section = 0, length = 0;
    std::int32_t valueType = 0;
    char value[64];
    JobOpenByMode("", 0, 0, "SampleJob", "1", 0, "", &job, &st, area * 2);
    JobReadBlockByMode(job, 8, "BOARD", "BOARD", &block, &st);
    JobLocalCreateDataByMode(block, &local, &st);
    JobLocalOpenSectionByMode(local, "BOARD.PANEL", &section, &st, 1);
    length = sizeof value;
    if (JobLocalGetItemValueByMode(local, section, "GPBCOX", value, &length, &valueType, &st, 1)) r.panelX = value;
    JobLocalCloseSectionByMode(local, section, &st, 1);
    JobLocalCloseDataByMode(local, &st);

    JobReadBlockByMode(job, 17, "WOX-M1", "MACHINECONFIG", &block, &st);
    JobLocalCreateDataByMode(block, &local, &st);
    JobLocalOpenSectionByMode(local, "MACHINECONFIG.FEEDERSETUP", &section, &st, 2);
    for (int move = 1; JobLocalMoveRecordByMode(local, section, move, 1, &st, 2); move = 3) {
        length = sizeof value;
        if (JobLocalGetItemValueByMode(local, section, "PartNumber", value, &length, &valueType, &st, 2))
            r.feederParts.emplace_back(value);
    }
    r.walkEnd = st.ErrCode;
    JobLocalCloseSectionByMode(local, section, &st, 2);
    JobLocalCloseDataByMode(local, &st);
    JobCloseByMode(job, &st);
    return r;
}

std::string SampleText() {
    std::ifstream in(WOX_SAMPLE_JOB, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

DtchkLaneEntry Lane(int kind, std::uint16_t side, const char* model, const char* line) {
    DtchkLaneEntry e = {};
    std::snprintf(e.jobName, sizeof e.jobName, "SampleJob");
    std::snprintf(e.revision, sizeof e.revision, "1");
    std::snprintf(e.name4, sizeof e.name4, "%s", model);
    std::snprintf(e.name5, sizeof e.name5, "%s", line);
    e.side = side;
    e.laneKind = kind;
    return e;
}

class FindingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<std::uint8_t> image;
        std::string error;
        ASSERT_TRUE(jobtext::TextToImage(SampleText(), image, error)) << error;
        ASSERT_TRUE(jobreader::Load(image.data(), image.size()));
        SetProgramServices(&units);
        SetVisionRelay(&host, nullptr);
        engine = CDataCheckEngine::GetInstance();
        ERROR_INFO st{0, 0};
        ASSERT_EQ(engine->Init(&host, nullptr, &st), 1);
        g_lines.clear();
    }
    void TearDown() override {
        delete engine;
        SetVisionRelay(nullptr, nullptr);
        SetProgramServices(nullptr);
        jobreader::Unload();
        g_wideHandles = false;
        g_cursorOf.clear();
    }
    int Run(const DtchkLaneEntry& a) {
        DtchkStartRecord r{{a, DtchkLaneEntry{}}};
        ERROR_INFO st{0, 0};
        return engine->RunCheck(&r, &st);
    }
    // The lines after the run frame's "Module Number" block.
    std::vector<std::string> Findings() const {
        std::vector<std::string> out;
        int dashes = 0;
        for (const std::string& l : g_lines) {
            if (dashes >= 2) out.push_back(l);
            dashes += l == "L " + std::string(36, '-');
        }
        return out;
    }
    HostIF host;
    Units units;
    CDataCheckEngine* engine = nullptr;
};

TEST_F(FindingsTest, LoaderReadsTheJobThroughTheHostReaderInEitherHandleWidth) {
    for (bool wide : {false, true}) {
        g_wideHandles = wide;
        JobRead read;
        units.onDownload = [&](int area) {
            EXPECT_EQ(jobaccess::GetContext().mode, 1);
            EXPECT_EQ(jobaccess::GetContext().jobArea, area);
            read = ReadJob(area);
            return 1;
        };
        EXPECT_EQ(Run(Lane(1, 0, "WOX-M1", "LINE-A")), 1);
        EXPECT_EQ(read.panelX, "250.000") << wide;
        EXPECT_EQ(read.feederParts, (std::vector<std::string>{"R-10K-0603", "C-100N-0805"})) << wide;
        EXPECT_EQ(read.walkEnd, 205u) << wide;
    }
}

TEST_F(FindingsTest, LaneKindChoosesTheJobAccessMode) {
    const std::pair<int, int> cases[] = {{1, 1}, {2, jobaccess::kImageMode}, {0, 0}};
    for (const auto& [kind, mode] : cases) {
        SetJobAccessContext(2, kind);
        EXPECT_EQ(jobaccess::GetContext().mode, mode);
        EXPECT_EQ(jobaccess::GetContext().jobArea, 2);
        EXPECT_NE(jobaccess::GetContext().reader, nullptr);
    }
}

TEST_F(FindingsTest, FindingsOfARunReachTheHostAsTheirCatalogueLines) {
    units.onDownload = [&](int area) {
        const JobRead read = ReadJob(area);
        ERROR_INFO st{0x2107, 0};  // a value read from the job travels into its detail line
        engine->ReportError(&st, 1, {read.panelX.c_str()});
        st = {0x5464, 0};  // a warning: side and further names of the lane
        engine->ReportError(&st, 0);
        st = {0x93CE0000, 0};  // a multi-lane scenario: no code line
        engine->ReportError(&st, 2, {"0.100", "0.700"});
        st = {0x6000, 0};  // a counted code without builder: its code line alone
        engine->ReportError(&st, 0);
        return 1;
    };
    EXPECT_EQ(Run(Lane(1, 1, "WOX-M1", "LINE-A")), 0);
    const std::vector<std::string> expected = {
        "E Error : 80002107",
        "L Machine model name",
        "L     Current character count : 250.000 characters",
        "L     Permissible limit : 63 characters or less",
        "W Warning : 80005464",
        "L Bottom",
        "L     LINE-A",
        "L         WOX-M1",
        "L             Configuration",
        "L                 Process Options",
        "L                     The module number for deceleration exceeds the module configuration number.",
        "L                     Disables the speed after deceleration and uses the standard panel conveyance speed.",
        "L Machine Configuration check",
        "E      Squeegee Height Range Over",
        "L       Minimum Height : 0.100 mm",
        "L       Maximum Height : 0.700 mm",
        "L       within the range of 0.500 mm",
        "E Error : 80006000",
    };
    EXPECT_EQ(Findings(), expected);
    EXPECT_EQ(engine->RunErrorCount(), 3u);  // the warning gave its count back
}

TEST_F(FindingsTest, WarningsAloneLeaveTheRunPassingAndTheLaneOK) {
    units.onDownload = [&](int) {
        ERROR_INFO st{0x5464, 0};
        engine->ReportError(&st, 0);
        return 1;
    };
    EXPECT_EQ(Run(Lane(1, 0, "WOX-M1", "LINE-A")), 1);
    const std::vector<std::string> found = Findings();
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.front(), "W Warning : 80005464");
    EXPECT_EQ(found[1], "L Top");
    EXPECT_EQ(found.back(), "L OK");
}

TEST_F(FindingsTest, SendFindingSendsWithoutCounting) {
    ERROR_INFO st{0x2102, 0};
    engine->SendFinding(&st, 1, {"52"});
    st = {0x93CE0000, 0};
    engine->SendFinding(&st, 2, {"1", "2"});
    ASSERT_EQ(g_lines.size(), 9u);
    EXPECT_EQ(g_lines[0], "E Error : 80002102");
    EXPECT_EQ(g_lines[2], "L     Current character count : 52 characters");
    EXPECT_EQ(g_lines[4], "L Machine Configuration check");
    EXPECT_EQ(engine->RunErrorCount(), 0u);
}

}  // namespace
