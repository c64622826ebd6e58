#pragma once
// Causes of a failed start or stop of the virtual base, and the detail number each gives in the
// status record {stage kind, detail}.
#include <cstdint>

namespace vmodule {

// Stage kinds (status code).
enum StageKind : std::uint32_t {
    kStagePrepare = 0x1000,      // settings, events, objects, start of the virtual module
    kStageCreate = 0x2000,       // creation of the base process and the wait for its start
    kStageBaseFailed = 0x3000,   // the base reported a failed start (detail from its exit code)
    kStageStop = 0x4000,         // stop of the base
};

// Internal causes; base exit codes 1 to 7 are causes too.
enum Cause : std::uint32_t {
    kCauseNone = 0,
    kCauseNoWindir = 0x1001,
    kCauseNoInstall = 0x1002,
    kCauseNoLauncher = 0x1003,
    kCauseKeyEmpty = 0x1004,
    kCausePortInvalid = 0x1005,
    kCauseObject = 0x3001,
    kCauseEventsNotHeld = 0x3002,
    kCauseCommStart = 0x3003,
    kCauseProcess = 0x4001,   // the process cannot be created, or the base set the error-exit event
    kCauseNoAnswer = 0x4002,  // no answer in time, failed wait, or still running after error exit
    kCauseNotEnded = 0x5001,  // the base did not end when told to
};

// The detail number of a cause (0x9000 for any value the table does not hold).
std::uint32_t CauseDetail(std::uint32_t cause);

// The stage kind for the stage counter of the base start: 0 preparation, 1 creation and wait,
// 2 the base reported a failed start.
std::uint32_t StageKindOf(int stage);

}  // namespace vmodule
