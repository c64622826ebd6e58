// The exports of the vision-data message library.
#include "CVaDataCheckMsg.h"
#include "Interface/VisionLibraryEntries.h"
#include "w32/export.h"

WOX_EXPORT void* VaRegisterToGetAPI(ZibGetApiFn lookup, const char* languageLibraryPath) {
    return CVaDataCheckMsg::GetInstance(lookup, languageLibraryPath);
}

WOX_EXPORT std::int32_t VaDtchkInitializeDll() {
    CVaDataCheckMsg* msg = CVaDataCheckMsg::Existing();
    return msg != nullptr ? msg->Initialize() : 1;
}

WOX_EXPORT void VaDtchkTerminateDll() { delete CVaDataCheckMsg::Existing(); }

// The message builders of the vision findings are not part of this build: a finding is taken
// and nothing is sent.
WOX_EXPORT std::int32_t VaReportErrorToTamlo(VaWord, VaWord, VaWord, VaWord, VaWord, VaWord, VaWord, VaWord, VaWord,
                                             VaWord, VaWord, VaWord) {
    return CVaDataCheckMsg::Existing() != nullptr ? 1 : 0;
}

WOX_EXPORT void VaDtchkDisplayWarning(std::int32_t) {}

WOX_EXPORT void VaDtchkDisplayWarning2(std::int32_t, std::int32_t) {}

// The vision-type table is not part of this build.
WOX_EXPORT const char* VaGetVisionIniData() { return nullptr; }
