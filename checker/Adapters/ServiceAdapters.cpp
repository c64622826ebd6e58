#include "Adapters/ServiceAdapters.h"

#include "Adapters/PlatformCalls.h"
#include "Engine/CDataCheckEngine.h"
#include "Engine/ProgramServices.h"
#include "Interface/BDataCheckIF.h"
#include "Settings/CUnitControlDataCheck.h"

namespace {
JobAccessContext g_jobAccess;
BDataCheckIF* g_dataCheckIF = nullptr;
VaReportErrorToTamloFn g_vaReport = nullptr;
int g_vaAccessMode = 0;
}  // namespace

void SetJobAccessContext(int jobArea, int laneKind) {
    g_jobAccess.jobArea = jobArea;
    g_jobAccess.laneKind = laneKind;
    g_jobAccess.dataCheckIF = g_dataCheckIF;
}

const JobAccessContext& GetJobAccessContext() { return g_jobAccess; }

void SetVisionRelay(BDataCheckIF* dataCheckIF, VaReportErrorToTamloFn report) {
    g_dataCheckIF = dataCheckIF;
    g_vaReport = report;
}

BDataCheckIF* LibraryDataCheckIF() { return g_dataCheckIF; }

void VaSetAccessModeWrapper(int laneKind) { g_vaAccessMode = laneKind; }
int VaGetAccessMode() { return g_vaAccessMode; }

void VaReportErrorRelay(VaWord code, VaWord textCount, VaWord severity, VaWord w4, VaWord name, VaWord v1, VaWord v2,
                        VaWord v3, VaWord v4, VaWord t1, VaWord t2, VaWord t3) {
    if (g_vaReport == nullptr) return;
    g_vaReport(code, textCount, severity, w4, name, v1, v2, v3, v4, t1, t2, t3);
    const char* level = reinterpret_cast<const char*>(severity);
    if (level != nullptr && level[0] == 'E' && g_dataCheckIF != nullptr) g_dataCheckIF->CountVisionError();
}

const char* ReadSimpleItemWrapper(std::int32_t kind, const char* key, const char* itemPath) {
    return g_dataCheckIF != nullptr ? g_dataCheckIF->ReadSimpleItem(kind, key, itemPath) : "";
}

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

void SetNozzleDataWrapper(const std::int32_t*) {}

int StubAcceptVisionData(const void*, const void*, int, const void*) { return 1; }

int StubModuleInfo(const void*, std::int32_t* a, std::int32_t* b, std::int32_t* c) {
    *a = 1;
    *b = 0;
    *c = 0;
    return 1;
}

int StoreShortOneReturnTrue(const void*, std::int16_t* out) {
    *out = 1;
    return 1;
}

void StoreZeroDouble(const void*, double* out) { *out = 0.0; }

int GetConveyorIDWrapper(const void*, std::int32_t* out) {
    *out = 2;
    return 1;
}

int ReturnTrueStub0() { return 1; }

int GetModuleNumberWrapper(std::int32_t* out) {
    const CDataCheckEngine* engine = CDataCheckEngine::Existing();
    *out = engine != nullptr ? engine->GetCurModuleNumber() : 0;
    return 1;
}

int GetPairProductionWrapper(int coreIndex, std::int32_t* out) {
    if (CDataCheckEngine* engine = CDataCheckEngine::Existing()) engine->GetPairProduction(coreIndex, out);
    return 1;
}

int GetModuleTypeCodeWrapper(int coreIndex, std::int32_t* out) { return ProgramServices().GetModuleModelCode(coreIndex, out); }

int GetModuleRevisionWrapper(const void*, int coreIndex, std::int16_t* out, ERROR_INFO* status) {
    return ProgramServices().GetProgModuleRevision(coreIndex, out, status);
}

int IsExtendedConveyor(int coreIndex, ERROR_INFO* status) {
    std::int16_t type = 0;
    return ProgramServices().GetProgConveyorType(coreIndex, &type, status) == 1 && type == 2 ? 1 : 0;
}

void TaskEntryHook() {}

void NoOpArg1(const void*) {}
