// The texts that the checker shell sends by id, as the message string table holds them: each id
// of the shell against its text typed here.
#include "Engine/RunControlCodes.h"
#include "Interface/BDataCheckIF.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// An interface object whose texts come from the test program's own string table.
class TextsIF : public BDataCheckIF {
public:
    std::int32_t Initialize() override { return 1; }
    std::int32_t Terminate() override { return 0; }
    void GetVersion(char*) override {}
    void DisplayWarning2(std::int32_t, std::int32_t) override {}
    void DisplayWarning(std::int32_t) override {}
};

TEST(RunControlTexts, EveryIdOfTheShellLoadsItsText) {
    const std::pair<std::uint32_t, const char*> cases[] = {
        {kStrJobName, "Job name   : "},
        {kStrRevision, "Revision : "},
        {kStrTop, "Top or Bottom       : TOP"},
        {kStrBottom, "Top or Bottom       : BOTTOM"},
        {kStrModuleNumber, "Module Number : %d"},
        {kStrDashes, "------------------------------------"},
        {kStrLaneNumber, "Lane Number : %d"},
        {kStrDualTitle, "Dual Production Check"},
        {kStrOK, "OK"},
        {kStrSatelliteAbnormal, "    The satellite DLL %s is abnormal, proceeding in English.(DLLPath=%s)"},
        {kStrNoSatellite, "    Unable to designate satellite DLL, proceeding in English."},
        {kStrNoVisionLibrary, "    The DLL for checking vision processing data (%s) cannot be loaded. Vision processing "
                              "data will not be checked. (DLLPath=%s)"},
        {kStrInternalError, "    Internal data check error."},
        {kStrInUse, "    WOX data checker currently in use."},
        {kStrMixedLine, "JEKPaired Line Mixed JAV Module"},
        {kStrTripleTitle, "Triple Production Check"},
    };
    TextsIF texts;
    for (const auto& [id, text] : cases) {
        char buf[256] = {};
        texts.LoadMsgText(id, buf, sizeof buf);
        EXPECT_STREQ(buf, text) << id;
    }
}

}  // namespace
