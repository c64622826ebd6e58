/*
 * Checks the functions that turn numeric codes into display names written to a caller's buffer.
 * Each table row pairs the expected text with a lambda that calls one function with fixed codes,
 * so a single loop can test functions with different parameters. text() lends the lambda a buffer
 * and returns what was written as a string. A separate test passes a smaller size and expects the
 * name to be cut.
 */
#include "DisplayName.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The buffer starts uninitialised, so the called function has to write a zero-terminated text for
// unknown codes too; otherwise the conversion to a string would read garbage.
std::string text(const std::function<void(char*)>& fn) {
    char buf[DISPLAY_NAME_MAX];
    fn(buf);
    return buf;
}

struct Case {
    const char* expected;
    std::function<void(char*)> fn;
};

TEST(DisplayName, Tables) {
    // Fallback texts differ by function and are compared to the letter: some give "Unknown",
    // others "Unknow", and GetSidePositionName answers 5 with "Left", as it does 0. The tool's
    // name is added in brackets for heads 25 and 20 but not for head 3, which gives plain "ZUR".
    const Case cases[] = {
        {"JAV", [](char* b) { GetModuleTypeName(1, 3, b); }},
        {"JAV", [](char* b) { GetModuleTypeName(1, 7, b); }},
        {"JAV-3SE", [](char* b) { GetModuleTypeName(1, 9, b); }},
        {"JEK-3i", [](char* b) { GetModuleTypeName(2, 49, b); }},
        {"JEK", [](char* b) { GetModuleTypeName(2, 8, b); }},
        {"Kes", [](char* b) { GetModuleTypeName(6, 123, b); }},
        {"Kes", [](char* b) { GetModuleTypeName(7, 0, b); }},
        {"Unknown", [](char* b) { GetModuleTypeName(3, 1, b); }},
        {"JEK", [](char* b) { GetModuleKindName(22, b); }},
        {"Unknown", [](char* b) { GetModuleKindName(3, b); }},
        {"SOVE-S2", [](char* b) { GetStageTypeName(1002, b); }},
        {"Unknown", [](char* b) { GetStageTypeName(8, b); }},
        {"Strip Tape", [](char* b) { GetTraySizeName(5, b); }},
        {"Unknow", [](char* b) { GetTraySizeName(6, b); }},
        {"Unknow", [](char* b) { GetHeadTypeName(14, b); }},
        {"Unknow", [](char* b) { GetHeadTypeName(24, b); }},
        {"ZQ ATTACHER", [](char* b) { GetHeadTypeName(999, b); }},
        {"Unknown", [](char* b) { GetToolTypeName(4, b); }},
        {"ZW(VY)", [](char* b) { GetHeadTypeNameWithTool(25, 2, b); }},
        {"ZK(Unknown)", [](char* b) { GetHeadTypeNameWithTool(20, 9, b); }},
        {"ZUR", [](char* b) { GetHeadTypeNameWithTool(3, 2, b); }},
        {"None", [](char* b) { GetCameraTypeName(-1, b); }},
        {"LVJUQCL", [](char* b) { GetCameraTypeName(26, b); }},
        {"Unknow", [](char* b) { GetCameraTypeName(12, b); }},
        {"Right", [](char* b) { GetCameraPosName(1, b); }},
        {"Unknow", [](char* b) { GetYesNoName(2, b); }},
        {"Single S", [](char* b) { GetConveyorTypeName(1, b); }},
        {"ULow", [](char* b) { GetSpeedName(3, b); }},
        {"None", [](char* b) { GetCoplanaritySensorName(0, b); }},
        {"3DVer2", [](char* b) { GetCoplanaritySensorName(3, b); }},
        {"Tool", [](char* b) { GetNozzleTypeName(2, b); }},
        {"Unknown", [](char* b) { GetNozzleTypeName(3, b); }},
        {"None", [](char* b) { GetTvrStandName(0, b); }},
        {"Standard", [](char* b) { GetHeadOperationTypeName(-1, b); }},
        {"No", [](char* b) { GetVacuumBreakPressureControlName(3, b); }},
        {"unsupported", [](char* b) { GetVacuumBreakPressureControlName(2, b); }},
        {"Low tackiness assist mode 1", [](char* b) { GetVacuumBreakPressureModeName(7, b); }},
        {"None", [](char* b) { GetSideBarcodeReaderName(-4, b); }},
        {"GUMIX", [](char* b) { GetSideBarcodeReaderName(1, b); }},
        {"Left", [](char* b) { GetSidePositionName(0, b); }},
        {"Left", [](char* b) { GetSidePositionName(5, b); }},
        {"Back", [](char* b) { GetSidePositionName(4, b); }},
    };
    for (const auto& c : cases) EXPECT_EQ(text(c.fn), c.expected);
}

TEST(DisplayName, CutToTheBuffer) {
    // Filled beforehand, so that a call that writes nothing leaves "xxxxx" and fails the
    // comparison. Six bytes hold five characters and the zero, hence "Low t".
    char small[6] = "xxxxx";
    GetVacuumBreakPressureModeName(0, small, sizeof small);
    EXPECT_STREQ(small, "Low t");
}

}  // namespace
