// The texts that the checker shell sends by id, as the message string table holds them: each id
// of the shell against its text typed here.
#include "Engine/RunControlCodes.h"
#include "test_engine.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// Every text is loaded by its id and compared character for character, so leading blanks, double
// blanks and the % markers count too; the markers are compared as they stand, not filled in. A
// change to the string table has to be made here as well.
TEST(RunControlTexts, EveryIdOfTheShellLoadsItsText) {
    // Ids written as a base plus a number must stay consecutive in the string table:
    // kStrFiducialMark is a heading and +1 to +5 are its detail lines. The pairs of equal "Module
    // %d" texts are two separate ids, one for each module of the comparison, so both are listed.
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
        {kStrCountLane, "Lane Number : %s"},
        {kStrPlaceSeqCount, "    Placement sequence allocation error."},
        {kStrPlaceSeqHint, "        A skip or unskip setting may have been made without performing optimization."},
        {kStrPairedModules, "Paired module number : %d, %d"},
        {kStrFiducialMark, "    Fiducial mark reference mismatch"},
        {kStrFiducialMark + 1, "        Mark sequence"},
        {kStrFiducialMark + 2, "            Board : %d    Ref : %s"},
        {kStrFiducialMark + 3, "        Module that references this mark : %d"},
        {kStrFiducialMark + 4, "        Module that should read this mark : %d"},
        {kStrFiducialMark + 5, "        Create a placing sequence that references this fiducial mark at the module that "
                               "should read this fiducial mark."},
        {kStrStopPosOffset, "    Panel Stopping Position Offset setting mismatch"},
        {kStrStopPosOffset + 1, "        Module %d : %6.2f"},
        {kStrStopPosOffset + 2, "        Module %d : %6.2f"},
        {kStrStopPosOffset2, "    Panel Stopping Position Offset2 setting mismatch"},
        {kStrPairedSetting, "    Perform paired module production setting mismatch"},
        {kStrPairedSetting + 1, "        Module %d : %s"},
        {kStrPairedSetting + 2, "        Module %d : %s"},
        {kStrModuleTypes, "    Module type combination error"},
        {kStrModuleTypes + 1, "        Module %d : %s"},
        {kStrModuleTypes + 2, "        Module %d : %s"},
        {kStrMixedLine, "JEKPaired Line Mixed JAV Module"},
        {kStrTripleTitle, "Triple Production Check"},
    };
    testengine::InterfaceObject texts;  // its texts: the test program's string table
    for (const auto& [id, text] : cases) {
        // Zeroed anew for each id: if nothing is loaded, the buffer holds an empty string, which
        // differs from all the texts above, and not the text of the id before.
        char buf[256] = {};
        texts.LoadMsgText(id, buf, sizeof buf);
        // A mismatch does not end the loop, so one run shows all wrong texts; the id is printed
        // because the texts alone may be equal for two ids.
        EXPECT_STREQ(buf, text) << id;
    }
}

}  // namespace
