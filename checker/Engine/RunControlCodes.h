#pragma once
// Run-control codes: the engine's own failures, shown as "Error : %08X", and the string ids of
// the texts that the checker shell sends (their texts: messages/catalogue/run_control.msgcat).
#include <cstdint>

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
};

enum StringId : std::uint32_t {
    kStrJobName = 1,          // "Job name   : "
    kStrRevision = 2,         // "Revision : "
    kStrTop = 3,              // "Top or Bottom       : TOP"
    kStrBottom = 4,           // "Top or Bottom       : BOTTOM"
    kStrModuleNumber = 5,     // "Module Number : %d"
    kStrDashes = 6,           // 36 "-"
    kStrLaneNumber = 7,       // "Lane Number : %d"
    kStrDualTitle = 8,        // "Dual Production Check"
    kStrOK = 9,               // "OK"
    kStrSatelliteAbnormal = 2780,
    kStrNoSatellite = 2781,
    kStrNoVisionLibrary = 2782,
    kStrInternalError = 2783,
    kStrInUse = 2784,
    kStrCountLane = 2785,     // "Lane Number : %s"
    kStrPlaceSeqCount = 2786,
    kStrPlaceSeqHint = 2787,
    kStrPairedModules = 3680, // "Paired module number : %d, %d"
    kStrFiducialMark = 3681,  // 3681 to 3686: the fiducial mark reference mismatch
    kStrStopPosOffset = 3687, // 3688, 3689: the two modules' offsets
    kStrPairedSetting = 3690, // 3691, 3692: the two modules' settings
    kStrModuleTypes = 3693,   // 3694, 3695: the two modules' types
    kStrStopPosOffset2 = 6349,
    kStrMixedLine = 3711,     // "JEKPaired Line Mixed JAV Module"
    kStrTripleTitle = 3906,   // "Triple Production Check"
    kStrNoLaneToCheck = 8635,   // a multi-lane start without a lane of kind 1 or 2
    kStrNoModuleToCheck = 8636, // a start with listed modules that lists none
};
