/*
 * Answers the loaders' machine-side calls without a machine. Some functions return a constant,
 * others forward to the check engine or to the program services. The engine is looked up with
 * Existing, so asking for a value here does not create one.
 */
#include "Adapters/ServiceAdapters.h"

#include "Common/PlatformCalls.h"
#include "Engine/CDataCheckEngine.h"
#include "Engine/ProgramServices.h"
#include "Settings/CUnitControlDataCheck.h"

int GetIgnoreVADataCheck() { return IgnoreVADataCheck(); }

int VaSetPartPickupWrapper(const void*) {
    Trace("VaSetPartPickupWrapper PrgSt");
    return 1;
}

int SetPartShape_TVRWrapper(const void*) {
    Trace("SetPartShape_TVRWrapper");
    return 1;
}

int SetPartShape_TVRDirChkWrapper(const void*) {
    Trace("SetPartShape_TVRDirChkWrapper");
    return 1;
}

int VaSetDiePickupToVPWrapper(std::int32_t, std::int16_t, const void*, std::int16_t, std::int16_t, ERROR_INFO*) {
    Trace("VaSetDiePickupToVPWrapper PrgSt");
    return 1;
}

void SetNozzleDataWrapper(const NozzleDataValues&) {}

int StoreShortOneReturnTrue(const void*, std::int16_t* out) {
    *out = 1;
    return 1;
}

int GetConveyorIDWrapper(const void*, std::int32_t* out) {
    *out = 2;
    return 1;
}

int ReturnTrueStub0() { return 1; }

int GetModuleNumberWrapper(std::int32_t* out) {
    // Before an engine exists the module number is 0 and the answer is still 1.
    const CDataCheckEngine* engine = CDataCheckEngine::Existing();
    *out = engine != nullptr ? engine->GetCurModuleNumber() : 0;
    return 1;
}

int GetPairProductionWrapper(int coreIndex, std::int32_t* out) {
    // Without an engine *out keeps its old value although the answer is 1.
    if (CDataCheckEngine* engine = CDataCheckEngine::Existing()) engine->GetPairProduction(coreIndex, out);
    return 1;
}

int GetModuleTypeCodeWrapper(int coreIndex, std::int32_t* out) { return ProgramServices().GetModuleModelCode(coreIndex, out); }

int IsExtendedConveyor(int coreIndex, ERROR_INFO* status) {
    // A failed read answers 0, just as a type other than 2 does.
    std::int16_t type = 0;
    return ProgramServices().GetProgConveyorType(coreIndex, &type, status) == 1 && type == 2 ? 1 : 0;
}
