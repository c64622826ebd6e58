#pragma once
// Machine-side services as the checker answers them on the PC: the loaders are the machine
// module's own code and call the vision processor, the module's identity and the conveyor;
// here those calls answer from the check run's context or with the fixed answer that lets
// loading go on. Also the library-wide job-access context and the relay of vision findings.
#include "Interface/VisionLibraryEntries.h"
#include "platform/ErrorInfo.h"

#include <cstdint>

class BDataCheckIF;
class IJobUnitLookup;

// --- Library-wide values ------------------------------------------------------------------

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
const JobAccessContext& GetJobAccessContext();

// The interface object and the vision library's report entry (null when not bound), stored when
// the vision-data message library is loaded.
void SetVisionRelay(BDataCheckIF* dataCheckIF, VaReportErrorToTamloFn report);
BDataCheckIF* LibraryDataCheckIF();

// Hands the lane kind to the vision part-shape data as its job-access mode.
void VaSetAccessModeWrapper(int laneKind);
// The vision data's job-access mode (the last lane kind handed over).
int VaGetAccessMode();

// Passes a vision finding to the vision-data message library unchanged; one whose severity text
// (third word) begins with "E" counts as an error of the module and the run. Without a bound
// entry nothing is sent and nothing counted.
void VaReportErrorRelay(VaWord code, VaWord textCount, VaWord severity, VaWord w4, VaWord name, VaWord v1, VaWord v2,
                        VaWord v3, VaWord v4, VaWord t1, VaWord t2, VaWord t3);

// JeZibReadSimpleItem through the interface; an empty text without an interface object.
const char* ReadSimpleItemWrapper(std::int32_t kind, const char* key, const char* itemPath);

// The IgnoreVADataCheck switch of the control file.
int GetIgnoreVADataCheck();

// --- Machine services ----------------------------------------------------------------------

int VaSetPartPickupWrapper(const void*);
int SetPartShape_TVRWrapper(const void*);
int SetPartShape_TVRDirChkWrapper(const void*);
// The vision processor's registration of a die's top view (job area, shape index, die builder,
// top-view lighting colour and pattern): traces only; 1.
int VaSetDiePickupToVPWrapper(std::int32_t jobArea, std::int16_t shape, const void* builder, std::int16_t colour,
                              std::int16_t pattern, ERROR_INFO* status);
// The values of one nozzle as the nozzle-data service takes them: lengths, diameters, tolerances
// and the chuck depth in 1/1000 mm (fraction cut off), the claw values in 1/1000 mm as doubles.
struct NozzleDataValues {
    const char* nickname;
    const char* unitId;
    std::int32_t nozzleType, diameter, diameterX, diameterY, backlightDiameter, lighting, fittingHeadType,
        nozzleLength, lengthTolerance, bendTolerance, socketType, pressureControl;
    std::uint32_t idColour;
    std::int32_t chuckDepth, clawType;
    double claws[8];  // heights 1 and 2, lengths 1 and 2, widths 1 and 2, offsets 1 and 2
    std::int32_t tipPosition, widePartRangeType, tipShape, toolType, registered;
};
// The machine's nozzle-data service: takes the values and does nothing in the checker.
void SetNozzleDataWrapper(const NozzleDataValues& values);
int StubAcceptVisionData(const void*, const void* data, int coreIndex, const void*);
// Module identity of the virtual module: 1, 0, 0.
int StubModuleInfo(const void*, std::int32_t* a, std::int32_t* b, std::int32_t* c);
int StoreShortOneReturnTrue(const void*, std::int16_t* out);
void StoreZeroDouble(const void*, double* out);
int GetConveyorIDWrapper(const void*, std::int32_t* out);
int ReturnTrueStub0();
int GetModuleNumberWrapper(std::int32_t* out);
int GetPairProductionWrapper(int coreIndex, std::int32_t* out);
int GetModuleTypeCodeWrapper(int coreIndex, std::int32_t* out);
int GetModuleRevisionWrapper(const void*, int coreIndex, std::int16_t* out, ERROR_INFO* status);
// 1 when the conveyor type of the core's module data is 2 (extended conveyor).
int IsExtendedConveyor(int coreIndex, ERROR_INFO* status);
void TaskEntryHook();
void NoOpArg1(const void*);
