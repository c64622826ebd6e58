// The checker's relay of vision findings, with the checker library's code initialised in this
// program as a host drives it: the vision library that it loads from its folder sends each
// finding to the host's entries, and only a severity beginning with "E" counts an error of the run.
#include "Interface/LibraryContext.h"
#include "Builders/VaPartShapeBuilder.h"
#include "Checks/VaFieldChecks.h"
#include "Convert/CVaConvert.h"
#include "Engine/CDataCheckEngine.h"
#include "Interface/HostEntries.h"
#include "test_host.h"
#include "test_root.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

extern "C" ZibGetApiFn ZibRegisterToGetAPI(ZibGetApiFn getApi);
extern "C" std::int32_t DtchkInitializeDll();
extern "C" void DtchkTerminateDll();

namespace {

using testhost::Line;

const char kDataChk[] = "C:\\QeltTamlo\\Client\\DataChk";

class VisionRelayTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"WoxChk0540US.dll", "OcuChk053.so", "OcuChk053_US.dll"}) root.link_binary(name, kDataChk);
        root.link_binary("Zibmlapi.so", "C:\\QeltTamlo\\Common\\Bin");
        root.write_file("C:\\QeltTamlo\\module.ini",
                        "[Data Check]\r\nWOX=Client\\DataChk\\WoxChk0540.dll\r\n[System]\r\n"
                        "MLingualAPI=Common\\Bin\\Zibmlapi.dll\r\n");
        testhost::Reset();
        ZibRegisterToGetAPI(&testhost::GetApi);
        ASSERT_EQ(DtchkInitializeDll(), 1);
        initLines = testhost::Lines();
        engine = CDataCheckEngine::GetInstance();
        ASSERT_NE(engine, nullptr);
    }
    void TearDown() override { DtchkTerminateDll(); }

    // Relays one finding of the shape kind 0x04; answers the lines the host received.
    std::vector<Line> Relay(const char* severity) {
        testhost::Reset();
        static std::uint32_t status[2] = {0xD404, 0};
        const auto w = [](const void* p) { return reinterpret_cast<VaWord>(p); };
        VaReportErrorRelay(w(status), 3, w(severity), w("ShapeA"), w("12.5"), 0, 0, 0, 0, 0, 0, 0);
        return testhost::Lines();
    }

    woxtest::TestRoot root;
    std::vector<Line> initLines;
    CDataCheckEngine* engine = nullptr;
};

std::vector<Line> Message(const std::string& entry, const std::string& first) {
    return {{entry, first},
            {"L", "Shape Data"},
            {"L", "    ShapeA"},
            {"L", "        Shape Information"},
            {"L", "            Body"},
            {"L", "              Length(X) : 12.5"},
            {"L", "                Permitted range : 0.01 to 180.00 mm"}};
}

TEST_F(VisionRelayTest, TheInstalledLanguageLibraryLeavesOnlyTheVersionLine) {
    EXPECT_EQ(initLines, (std::vector<Line>{{"L", "Data Checker Version : 0540"}}));
}

TEST_F(VisionRelayTest, AFindingReachesTheHostAndOnlyASeverityBeginningWithECounts) {
    const struct {
        const char* severity;
        const char* entry;
        const char* first;
        std::uint32_t counted;
    } cases[] = {
        {"E", "E", "Error : 8000D404", 1},
        {"W", "W", "Warning : 8000D404", 0},
        {"Error", "W", "Warning : 8000D404", 1},  // the library words it a warning, the checker counts it
        {"e", "W", "Warning : 8000D404", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.severity);
        const std::uint32_t before = engine->RunErrorCount();
        EXPECT_EQ(Relay(c.severity), Message(c.entry, c.first));
        EXPECT_EQ(engine->RunErrorCount() - before, c.counted);
    }
}

TEST_F(VisionRelayTest, AFieldCheckFindingIsPrintedByTheLibrary) {
    testhost::Reset();
    const std::uint32_t before = engine->RunErrorCount();
    ERROR_INFO status{};
    EXPECT_EQ(VaDataCheckBodysize_x(9, 0, "ShapeA", &status), 0);
    EXPECT_EQ(testhost::Lines(), (std::vector<Line>{{"E", "Error : 8000DA04"},
                                                    {"L", "Shape Data"},
                                                    {"L", "    ShapeA"},
                                                    {"L", "        Shape Information"},
                                                    {"L", "            Body"},
                                                    {"L", "              Length(X) : 0.01"},
                                                    {"L", "                Permitted range : 0.01 to 180.00 mm"}}));
    EXPECT_EQ(engine->RunErrorCount() - before, 1u);
    testhost::Reset();
    EXPECT_EQ(VaDataCheckBodysize_x(10, 0, "ShapeA", &status), 0);
    EXPECT_TRUE(testhost::Lines().empty());
}

// A shape of vision type 170 with a body 0.009 mm long and no elements: the part checks print
// the body-length and element-count findings through the library and count two errors.
TEST_F(VisionRelayTest, ThePartChecksOfAShapePrintTheirFindings) {
    VaPartShapeBuilder b;
    b.m_visionType = 170;
    b.m_bodySizeX = 9, b.m_bodySizeY = 1000;
    b.m_bodyTolX = b.m_bodyTolY = 100;
    b.m_shutter1 = 25000, b.m_lighting1 = 3;
    std::fill(std::begin(b.m_words), std::end(b.m_words), VaReadFlag{0});
    testhost::Reset();
    const std::uint32_t before = engine->RunErrorCount();
    ERROR_INFO status{};
    EXPECT_EQ(b.CheckPartShape("S1", -1, -1, &status), 1);
    EXPECT_EQ(testhost::Lines(), (std::vector<Line>{{"E", "Error : 8000DA04"},
                                                    {"L", "Shape Data"},
                                                    {"L", "    S1"},
                                                    {"L", "        Shape Information"},
                                                    {"L", "            Body"},
                                                    {"L", "              Length(X) : 0.01"},
                                                    {"L", "                Permitted range : 0.01 to 180.00 mm"},
                                                    {"E", "Error : 8000DA03"},
                                                    {"L", "Shape Data"},
                                                    {"L", "    S1"},
                                                    {"L", "        Shape Information"},
                                                    {"L", "            Lead"},
                                                    {"L", "              Element Information"},
                                                    {"L", "                Number of elements : 0"},
                                                    {"L", "                  Permitted range : 1 to 1024"}}));
    EXPECT_EQ(engine->RunErrorCount() - before, 2u);
}

// The size-A finding of a mark of type 2 (check mode 3) below 0.20 mm, as the mark builder raises it.
TEST_F(VisionRelayTest, AMarkSizeFindingIsPrintedByTheLibrary) {
    testhost::Reset();
    const std::uint32_t before = engine->RunErrorCount();
    ERROR_INFO status{};
    EXPECT_EQ(VaDataCheckCode_10060052(150, 0, 3, "M1", &status), 0);
    EXPECT_EQ(testhost::Lines(), (std::vector<Line>{{"W", "Warning : 8000DA54"},
                                                    {"L", "Mark Data"},
                                                    {"L", "    M1"},
                                                    {"L", "        Length(X) : 0.15"},
                                                    {"L", "            Permitted range : 0.20 to 3.50mm"}}));
    EXPECT_EQ(engine->RunErrorCount() - before, 0u);
}

// The vision-type table comes from the library the checker loaded (read once per process: the
// only test of this program that asks for it).
TEST_F(VisionRelayTest, TheConversionTableIsTakenFromTheLoadedLibrary) {
    root.write_file("C:\\QeltTamlo\\Client\\Ini\\Vision.ini",
                    "\"WOX\",1\r\n\"LightingType\",0/FrontLight\r\n\"OldVT\",\"NewVT\",\"P_Pattern\","
                    "\"ShutterSpeed[us]\",\"Lighting\",\"BodyColor\",\"Height[um]\",\"WindowMode\",\"Type\","
                    "\"ShutterSpeed2[us]\",\"Lighting2\"\r\n70,19,1>23/2>24,5000,3,0,12,7,\"Type 70\",6000,4\r\n");
    std::int32_t result = -1;
    ERROR_INFO status{};
    CVaConvert* converter = CVaConvert::GetInstance(&result, &status);
    ASSERT_NE(converter, nullptr);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(status.ErrCode, 0u);
    EXPECT_TRUE(converter->IsOn());
    EXPECT_EQ(converter->GetConvertType(70), 7);
    // Later calls answer the same converter and leave the result word alone.
    result = -1;
    EXPECT_EQ(CVaConvert::GetInstance(&result, &status), converter);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(CVaConvert::GetInstance(nullptr, &status), nullptr);
}

}  // namespace
