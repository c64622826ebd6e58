#pragma once
// Run-control codes: the engine's own failures, shown as "Error : %08X" (msg::RunControlLine), and
// the string ids of the texts that the checker shell sends (named in
// messages/catalogue/run_control.msgcat, generated into MessageCodes.gen.h).
#include <cstdint>

#include "MessageCodes.gen.h"

enum RunControlCode : std::uint32_t {
    kRcEntryMissing = 0x71000000,       // a required host entry or vision-library entry missing
    kRcSettings = 0x71000001,           // settings or multilingual library unusable
    kRcLanguageAbnormal = 0x71000003,   // language resource library abnormal or not loadable
    kRcNoLanguage = 0x71000004,         // no language resource library designated
    kRcVisionLibrary = 0x71000005,      // vision-data message library not loadable or not initialised
    kRcEngineNotCreated = 0x71000100,
    kRcEngineObjects = 0x71000110,      // check engine objects not created
    kRcBaseInUse = 0x71000111,
    kRcBaseCommStart = 0x71000112,
    kRcBaseNoProgram = 0x71000113,
    kRcBaseNoEvent = 0x71000114,
    kRcBaseExitSockets = 0x71000115,
    kRcBaseExitOther = 0x71000116,
    kRcBaseStop = 0x71000117,
    kRcBaseOther = 0x71000118,
    kRcPlaceSeqCount = 0x71000119,      // placements of the modules and not-skipped placements of the job differ
    kRcPlaceSeqMemory = 0x7100011A,     // memory for the placement-sequence count missing
    kRcPlaceSeqJobAccess = 0x7100011B,  // a job-access call of the placement-sequence count failed
    kRcFiducialMark = 0x7100011C,       // fiducial mark reference mismatch
    kRcStopPosOffset = 0x7100011D,      // panel stopping position offset mismatch
    kRcPairedSetting = 0x7100011E,      // paired module production setting mismatch
    kRcModuleTypes = 0x7100011F,        // module type combination error
    kRcMixedLine = 0x81310000,          // a paired line mixing module families
};
