// The texts that the checker shell sends by id, as the message string table holds them: each id
// of the shell against its text typed here.
#include "Engine/RunControlCodes.h"
#include "test_engine.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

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
    testengine::InterfaceObject texts;  // its texts: the test program's string table
    for (const auto& [id, text] : cases) {
        char buf[256] = {};
        texts.LoadMsgText(id, buf, sizeof buf);
        EXPECT_STREQ(buf, text) << id;
    }
}

}  // namespace
