#pragma once
// The per-area facade of the module data: forwards to the core of its job area and selected side.
#include "ModuleClasses/Unit/ProdProg/Framework/UnitFacade.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"

#include <cstdint>

class CUnitModuleData : public TUnitFacade<CUnitModuleData, CUnitCoreModuleData> {
public:
    static constexpr const char* kClassName = "CUnitModuleData";

    using TUnitFacade::TUnitFacade;

    // Forwarded to the core (the rows of ModuleDataGetters.def marked for the facade); 1 or 0.
#define WOX_FIELD(name, type, field, facade) WOX_WHEN(facade, int name(type* value, ErrStatus* status);)
#define WOX_TEXT(name, field, facade) WOX_WHEN(facade, int name(char* value, ErrStatus* status);)
#define WOX_OWN(name, params, args, facade) WOX_WHEN(facade, int name params;)
#include "ModuleClasses/Unit/ProdProg/Module/ModuleDataGetters.def"

    // The core's 32-bit panel flow in the 16-bit word of the engine's services.
    int GetProgBoardFlow(std::int16_t* value, ErrStatus* status);
    // Head position 0 or 1: the core's head type 1 or 2; any other: internal fault, 0.
    int GetProgHeadType(std::int16_t position, std::int16_t* value, ErrStatus* status);
    // Stage position 0 or 1: the core's stage type 1 or 2; any other: {kFault54B9, 0}, 0.
    int GetProgStageType(std::int16_t position, std::int16_t* value, ErrStatus* status);
    // Stage position 0 or 1: the tray size code of a slot; any other: internal fault, 0.
    int GetProgTrayFeederAdapter(std::int16_t position, std::int16_t index, std::int32_t* value, ErrStatus* status);
    // Head position 0 or 1: the core's camera type 1 or 2; any other: internal fault, 0.
    int GetProgCameraType(std::int16_t position, std::int16_t* value, ErrStatus* status);
    // A machine value the checker does not hold: 0 ("not set"), answer 1.
    int GetProgStubZero(std::int32_t* value);
    // 1 when no feeder sits in the dedicated reject-tray slots, 0 when one does (on the check floor:
    // Check/ProdProg/Module/ModuleTrayChecks.cpp).
    int IsRejectTraySlotFree(ErrStatus* status);
    // 1 when the VAdvance setting is not 0 (a failed read counts as 0).
    int IsVAdvance();
    // 1 when the parts-camera-none setting is not 0 (a failed read counts as 0).
    int IsPartsCameraNone();

    // As the core.
    std::int32_t GetPanelHeightSensorFlag();
    int IsSupports1_5inch();
    std::int32_t GetPanelRetainerThickness();
    int IsZANHighProductivityUsed(std::int32_t* flag, ErrStatus* status);
    int IsZANUltraProductivityUsed(std::int32_t* flag, ErrStatus* status);
    int IsModuleRevision46(std::int16_t revision);
    int IsModuleRevision8(std::int16_t revision);
};
