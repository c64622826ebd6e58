// ReportError: counting, routing by code group, and the code line of a code without builder.
#include "Adapters/ServiceAdapters.h"
#include "Engine/CDataCheckEngine.h"
#include "Engine/ReportDispatch.h"
#include "Interface/BDataCheckIF.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<std::string> g_errors;
void RecordError(std::int32_t, const char* line) { g_errors.emplace_back(line); }
void Ignore(std::int32_t, const char*) {}
void NoArgs() {}

void* FakeGetApi(const char* name) {
    if (std::strcmp(name, "JeZibMsgError") == 0) return reinterpret_cast<void*>(&RecordError);
    if (std::strncmp(name, "JeZibMsg", 8) == 0) return reinterpret_cast<void*>(&Ignore);
    return reinterpret_cast<void*>(&NoArgs);  // the reader entries are not called here
}

class TestIF : public BDataCheckIF {
public:
    TestIF() {
        SetGetApi(&FakeGetApi);
        BindHostEntries();
    }
    std::int32_t Initialize() override { return 1; }
    std::int32_t Terminate() override { return 0; }
    void GetVersion(char*) override {}
    void DisplayWarning2(std::int32_t, std::int32_t) override {}
    void DisplayWarning(std::int32_t) override {}
    void CountVisionError() override { ++visionErrors; }
    int visionErrors = 0;
};

class ReportErrorTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine = CDataCheckEngine::GetInstance();
        ASSERT_NE(engine, nullptr);
        ERROR_INFO st{0, 0};
        ASSERT_EQ(engine->Init(&host, nullptr, &st), 1);
        g_errors.clear();
    }
    void TearDown() override {
        for (int r = 0; r < static_cast<int>(ReportRoute::kCount); ++r) SetReportDispatcher(static_cast<ReportRoute>(r), nullptr);
        delete engine;
    }
    TestIF host;
    CDataCheckEngine* engine = nullptr;
};

TEST(ReportRouteTest, RoutesByScenarioThenGroup) {
    const std::pair<std::uint32_t, ReportRoute> cases[] = {
        {0x81320000, ReportRoute::kScenario}, {0x8132AB01, ReportRoute::kScenario}, {0x83C40000, ReportRoute::kScenario},
        {0x857F0000, ReportRoute::kScenario}, {0x901D0000, ReportRoute::kScenario}, {0x93CE0000, ReportRoute::kScenario},
        {0x81400000, ReportRoute::kNone},     {0x00002102, ReportRoute::kGroup21},  {0x00004008, ReportRoute::kGroup40},
        {0x00005814, ReportRoute::kGroup58},  {0x0000B013, ReportRoute::kGroup59},  {0x00005905, ReportRoute::kGroup59},
        {0x00005E1F, ReportRoute::kGroup5E},  {0x000071FF, ReportRoute::kGroup71},  {0x0000AB00, ReportRoute::kGroupAB},
        {0x86375A09, ReportRoute::kGroup5A},  {0x00006000, ReportRoute::kNone},     {0x0000B100, ReportRoute::kNone},
    };
    for (const auto& [code, route] : cases) EXPECT_EQ(RouteOf(code), route) << std::hex << code;
}

TEST_F(ReportErrorTest, CodeWithoutBuilderCountsAndSendsItsCodeLine) {
    ERROR_INFO st{0x00006000, 0};
    EXPECT_EQ(engine->ReportError(&st, 0), 0x6000);
    st = {0x857F0000, 0};
    engine->ReportError(&st, 2, {"a", "b"});
    EXPECT_EQ(g_errors, (std::vector<std::string>{"Error : 80006000", "Error : 857F0000"}));
    EXPECT_EQ(engine->ModuleErrorCount(), 2u);
    EXPECT_EQ(engine->RunErrorCount(), 2u);
}

TEST_F(ReportErrorTest, DispatcherGetsFindingAndWarningGivesItsCountBack) {
    static std::string seen;
    SetReportDispatcher(ReportRoute::kGroup59, [](CDataCheckEngine& e, ERROR_INFO* s, std::uint16_t sel,
                                                  const ReportArgs& a) {
        seen = std::to_string(s->ErrCode) + ":" + std::to_string(sel) + ":" + a.Text(0) + ":" + std::to_string(a.Value(1));
        e.UncountWarning();
        return 7;
    });
    ERROR_INFO st{0xB013, 0};
    EXPECT_EQ(engine->ReportError(&st, 2, {"Shape1", 42}), 7);
    EXPECT_EQ(seen, std::to_string(0xB013) + ":2:Shape1:42");
    EXPECT_TRUE(g_errors.empty());
    EXPECT_EQ(engine->ModuleErrorCount(), 0u);
    EXPECT_EQ(engine->RunErrorCount(), 0u);
}

TEST(VisionRelayTest, PassesWordsOnAndCountsErrorsOnly) {
    static std::vector<std::string> relayed;
    relayed.clear();
    TestIF host;
    auto report = [](VaWord code, VaWord, VaWord severity, VaWord, VaWord name, VaWord, VaWord, VaWord, VaWord, VaWord,
                     VaWord, VaWord) -> std::int32_t {
        relayed.push_back(std::to_string(*reinterpret_cast<const std::uint16_t*>(code)) + reinterpret_cast<const char*>(severity) +
                          reinterpret_cast<const char*>(name));
        return 0;
    };
    const std::uint16_t code = 0xD401;
    const auto w = [](const void* p) { return reinterpret_cast<VaWord>(p); };
    SetVisionRelay(&host, nullptr);
    VaReportErrorRelay(w(&code), 1, w("E"), 0, w("ShapeA"), 0, 0, 0, 0, 0, 0, 0);  // no library: nothing
    EXPECT_EQ(host.visionErrors, 0);
    SetVisionRelay(&host, report);
    VaReportErrorRelay(w(&code), 1, w("E"), 0, w("ShapeA"), 0, 0, 0, 0, 0, 0, 0);
    VaReportErrorRelay(w(&code), 1, w("W"), 0, w("ShapeB"), 0, 0, 0, 0, 0, 0, 0);
    SetVisionRelay(nullptr, nullptr);
    EXPECT_EQ(relayed, (std::vector<std::string>{"54273EShapeA", "54273WShapeB"}));
    EXPECT_EQ(host.visionErrors, 1);
}

}  // namespace
