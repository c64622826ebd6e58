// ReportError: counting, the finding handed on as it was given, and the code line of a code
// without a catalogue entry.
#include "Interface/LibraryContext.h"
#include "Engine/CDataCheckEngine.h"
#include "Engine/ProgramServices.h"
#include "Interface/BDataCheckIF.h"
#include "Library/LibraryWiring.h"
#include "test_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The lines the host's error entry was handed.
std::vector<std::string> Errors() {
    std::vector<std::string> out;
    for (const testhost::Line& l : testhost::Lines())
        if (l.entry == "E") out.push_back(l.text);
    return out;
}

// Each test gets an engine of its own, started against the same host object, and reads the result
// in two places: the lines the host was handed, through Errors(), and the engine's counters.
class ReportErrorTest : public ::testing::Test {
protected:
    void SetUp() override {
        WireCheckerLibrary();
        engine = CDataCheckEngine::GetInstance();
        ASSERT_NE(engine, nullptr);
        ERROR_INFO st{0, 0};
        ASSERT_EQ(engine->Init(&host, nullptr, &st), 1);
        // Cleared after Init, so that Errors() holds only what the test body caused and no line
        // from the start-up.
        testhost::ClearLines();
    }
    void TearDown() override {
        // The observer is set on the class and not on the engine, so it would outlive the delete
        // below and go on receiving the findings of later tests.
        CDataCheckEngine::ObserveFindings(nullptr);
        // The test owns the engine. TearDown also runs when an ASSERT stops SetUp, and deleting a
        // null pointer then does nothing.
        delete engine;
    }
    testengine::InterfaceObject host;
    CDataCheckEngine* engine = nullptr;
};

TEST_F(ReportErrorTest, CodeWithoutBuilderCountsAndSendsItsCodeLine) {
    ERROR_INFO st{0x00006000, 0};
    engine->ReportError(&st, 0);
    st = {0x857B0000, 0};  // a scenario code without catalogue entry
    engine->ReportError(&st, 2, {"a", "b"});
    // 0x00006000 goes out with the top bit added, as 80006000, while 0x857B0000 already has that
    // bit and goes out unchanged.
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Error : 80006000", "Error : 857B0000"}));
    EXPECT_EQ(engine->ModuleErrorCount(), 2u);
    EXPECT_EQ(engine->RunErrorCount(), 2u);
}

TEST_F(ReportErrorTest, ObserverGetsFindingAndWarningGivesItsCountBack) {
    // Static, so that the lambda can reach it without a capture.
    static std::string seen;
    CDataCheckEngine::ObserveFindings([](const ERROR_INFO& s, std::uint16_t sel, const ReportArgs& a) {
        seen = std::to_string(s.ErrCode) + ":" + std::to_string(sel) + ":" + a.Text(0) + ":" + std::to_string(a.Value(1));
    });
    ERROR_INFO st{0x5464, 0};  // a warning of the catalogue
    engine->ReportError(&st, 2, {"Shape1", 42});
    // The code 0x5464 is 21604 in decimal, so the expected string is "21604:2:Shape1:42": code,
    // selector, then argument 0 read as text and argument 1 read as a number.
    EXPECT_EQ(seen, std::to_string(0x5464) + ":2:Shape1:42");
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(engine->ModuleErrorCount(), 0u);
    EXPECT_EQ(engine->RunErrorCount(), 0u);
}

// Runs without the fixture, because the fixture's SetUp would wire the library that has to be
// absent here. The refusal shows in three ways: Init returns 0, the status holds the code, and the
// host gets one error line.
TEST(LibraryWiringTest, AnEngineWithoutDataUnitsRefusesToStart) {
    SetProgramServices(nullptr);
    testengine::InterfaceObject host;
    CDataCheckEngine* engine = CDataCheckEngine::GetInstance();
    ASSERT_NE(engine, nullptr);
    testhost::ClearLines();
    ERROR_INFO st{0, 0};
    EXPECT_EQ(engine->Init(&host, nullptr, &st), 0);
    EXPECT_EQ(st.ErrCode, 0x71000110u);
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Error : 71000110"}));
    delete engine;
    // The call dies in a child process, so the test program itself goes on; the text is matched
    // against what the child writes to stderr.
    EXPECT_DEATH(ProgramServices(), "the data units are not wired");
    // The wiring belongs to the whole program, so it is put back for the tests that run after this
    // one.
    WireCheckerLibrary();
    EXPECT_TRUE(ProgramServicesWired());
}

TEST(VisionRelayTest, PassesWordsOnAndCountsErrorsOnly) {
    // Static for the captureless lambda below, and therefore emptied at the start, since it keeps
    // its content when the test is repeated in one process.
    static std::vector<std::string> relayed;
    relayed.clear();
    testengine::InterfaceObject host;
    // Stands in for the vision library's report function. The words it reads are addresses: code
    // points to a 16-bit number, severity and name to zero-terminated strings.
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
    // The host is a local object, so the relay has to let go of it before the test returns.
    SetVisionRelay(nullptr, nullptr);
    // 0xD401 is 54273. Both reports reach the library's function, but only the one with severity
    // "E" raises the host's count, and the earlier call without a library left no trace in either.
    EXPECT_EQ(relayed, (std::vector<std::string>{"54273EShapeA", "54273WShapeB"}));
    EXPECT_EQ(host.visionErrors, 1);
}

}  // namespace
