#pragma once
// Machine-side services as the checker answers them on the PC: the loaders are the machine
// module's own code and call the vision processor, the module's identity and the conveyor;
// here those calls answer from the check run's context or with the fixed answer that lets
// loading go on (the library-wide values of a run: Interface/LibraryContext.h).
#include "platform/ErrorInfo.h"

#include <cstdint>

// The IgnoreVADataCheck switch of the control file.
int GetIgnoreVADataCheck();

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
int StoreShortOneReturnTrue(const void*, std::int16_t* out);
int GetConveyorIDWrapper(const void*, std::int32_t* out);
int ReturnTrueStub0();
int GetModuleNumberWrapper(std::int32_t* out);
int GetPairProductionWrapper(int coreIndex, std::int32_t* out);
int GetModuleTypeCodeWrapper(int coreIndex, std::int32_t* out);
// 1 when the conveyor type of the core's module data is 2 (extended conveyor).
int IsExtendedConveyor(int coreIndex, ERROR_INFO* status);
