#pragma once
// The library-wide values of a check run: the job-access context of the lane being loaded, the
// interface object and the relay of vision findings to the vision-data message library.
#include "Interface/VisionLibraryEntries.h"

#include <cstdint>

class BDataCheckIF;
class IJobUnitLookup;

// The job-access context of the lane being loaded (set before each lane's download).
struct JobAccessContext {
    int jobArea = 0;          // 0 to 2
    int laneKind = 0;         // 2: job image through the virtual base; any other: host reader
    BDataCheckIF* dataCheckIF = nullptr;
};
// Also sets the job access's own context: lane kind 2 reads the job image, any other lane kind
// reads through the interface object's reader wrappers.
void SetJobAccessContext(int jobArea, int laneKind);
// The loaded units that the job access's record filters ask (null: none loaded, no record passes).
void SetJobUnitLookup(IJobUnitLookup* units);

// The interface object and the vision library's report entry (null when not bound), stored when
// the vision-data message library is loaded.
void SetVisionRelay(BDataCheckIF* dataCheckIF, VaReportErrorToTamloFn report);
BDataCheckIF* LibraryDataCheckIF();

// Passes a vision finding to the vision-data message library unchanged; one whose severity text
// (third word) begins with "E" counts as an error of the module and the run. Without a bound
// entry nothing is sent and nothing counted.
void VaReportErrorRelay(VaWord code, VaWord textCount, VaWord severity, VaWord w4, VaWord name, VaWord v1, VaWord v2,
                        VaWord v3, VaWord v4, VaWord t1, VaWord t2, VaWord t3);

// JeZibReadSimpleItem through the interface; an empty text without an interface object.
const char* ReadSimpleItemWrapper(std::int32_t kind, const char* key, const char* itemPath);
