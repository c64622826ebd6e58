// The exports of the checker library. Each one forwards to the interface object.
#include "Common/PlatformCalls.h"
#include "Library/CWOXDataCheckIF.h"
#include "Library/LibraryWiring.h"
#include "w32/export.h"

#include <cstdint>

namespace {

// Runs one start call with its trace lines; 0 (nothing checked) when the interface cannot be created.
template <class Call>
std::int32_t TracedStart(const char* name, Call call) {
    TracePrintf("%s Start.", name);
    CWOXDataCheckIF* ifc = CWOXDataCheckIF::GetInstance();
    // GetInstance creates a missing interface, which then refuses the start because it was never
    // initialised.
    const std::int32_t ret = ifc != nullptr ? call(*ifc) : 0;
    TracePrintf("%s End. Ret:%d", name, ret);
    return ret;
}

}  // namespace

// Answers getApi back as the sign of success, or null when the interface cannot be allocated. The
// object made here is the one that DtchkInitializeDll later initialises.
WOX_EXPORT ZibGetApiFn ZibRegisterToGetAPI(ZibGetApiFn getApi) {
    TraceMemoryStart();
    Trace("ZibRegisterToGetAPI. 1st call from caller.");
    CWOXDataCheckIF* ifc = CWOXDataCheckIF::GetInstance();
    if (ifc == nullptr) return nullptr;
    ifc->SetGetApi(getApi);
    return getApi;
}

WOX_EXPORT std::int32_t DtchkInitializeDll() {
    TracePrintf("%s Start. I load satelite dll and make my classes.", "DtchkInitializeDll");
    WireCheckerLibrary();
    CWOXDataCheckIF* ifc = CWOXDataCheckIF::GetInstance();
    // Initialize answers 1 even when it fails, so the caller cannot tell the outcomes apart here;
    // a later start call answers 0 instead.
    const std::int32_t ret = ifc != nullptr ? ifc->Initialize() : 1;
    TracePrintf("%s End. Ret:%d", "DtchkInitializeDll", ret);
    return ret;
}

WOX_EXPORT void DtchkTerminateDll() {
    Trace("DtchkTerminateDll Start. I Free satelite dll and delete my classes.");
    if (CWOXDataCheckIF* ifc = CWOXDataCheckIF::GetInstance()) {
        // Comes before the deletion because the destructor frees neither the engine nor the
        // libraries. An interface made just now has nothing to release and is deleted again.
        ifc->Terminate();
        CWOXDataCheckIF::DeleteInstance();
    }
    Trace("DtchkTerminateDll End");
    // Follows the last trace line, so that line is flushed too.
    TraceFlush();
}

WOX_EXPORT std::int32_t DtchkStart(void* record) {
    return TracedStart("DtchkStart", [&](CWOXDataCheckIF& ifc) { return ifc.Start(record); });
}

WOX_EXPORT std::int32_t DtchkStartEx(void* record) {
    return TracedStart("DtchkStartEx", [&](CWOXDataCheckIF& ifc) { return ifc.StartEx(record); });
}

WOX_EXPORT std::int32_t DtchkmultiStart(void* record) {
    return TracedStart("DtchkmultiStart", [&](CWOXDataCheckIF& ifc) { return ifc.MultiStart(record); });
}

// record holds what is checked, nameRecord the job names and revisions; the interface refuses a
// null in either.
WOX_EXPORT std::int32_t DtchkStartTempJob(void* record, void* nameRecord) {
    return TracedStart("DtchkStartTempJob", [&](CWOXDataCheckIF& ifc) { return ifc.StartTempJob(record, nameRecord); });
}

WOX_EXPORT std::int32_t DtchkStartExTempJob(void* record, void* nameRecord) {
    return TracedStart("DtchkStartExTempJob",
                       [&](CWOXDataCheckIF& ifc) { return ifc.StartExTempJob(record, nameRecord); });
}

// Works without initialisation, as the version comes from the release profile.
WOX_EXPORT void DtchkGetVersion(char* buffer) {
    if (CWOXDataCheckIF* ifc = CWOXDataCheckIF::GetInstance()) ifc->GetVersion(buffer);
}

// The interface's handler is empty, so the call does no more than create a missing interface.
WOX_EXPORT void DtchkDisplayWarning(std::int32_t value) {
    if (CWOXDataCheckIF* ifc = CWOXDataCheckIF::GetInstance()) ifc->DisplayWarning(value);
}

WOX_EXPORT void DtchkDisplayWarning2(std::int32_t a, std::int32_t b) {
    if (CWOXDataCheckIF* ifc = CWOXDataCheckIF::GetInstance()) ifc->DisplayWarning2(a, b);
}
