// The exports of the vision-data message library. Every export but the registration only looks
// the message object up; without one it does nothing.
#include "CVaDataCheckMsg.h"
#include "Interface/VisionLibraryEntries.h"
#include "w32/export.h"

WOX_EXPORT void* VaRegisterToGetAPI(ZibGetApiFn lookup, const char* languageLibraryPath) {
    return CVaDataCheckMsg::GetInstance(lookup, languageLibraryPath);
}

// 0 also without an object, so that the checker reports its vision-library code.
WOX_EXPORT std::int32_t VaDtchkInitializeDll() {
    CVaDataCheckMsg* msg = CVaDataCheckMsg::Existing();
    return msg != nullptr ? msg->Initialize() : 0;
}

WOX_EXPORT void VaDtchkTerminateDll() { delete CVaDataCheckMsg::Existing(); }

WOX_EXPORT std::int32_t VaReportErrorToTamlo(VaWord w1, VaWord w2, VaWord w3, VaWord w4, VaWord w5, VaWord w6,
                                             VaWord w7, VaWord w8, VaWord w9, VaWord w10, VaWord w11, VaWord w12) {
    CVaDataCheckMsg* msg = CVaDataCheckMsg::Existing();
    if (msg == nullptr) return 0;
    msg->Report({w1, w2, w3, w4, w5, w6, w7, w8, w9, w10, w11, w12});
    return 1;
}

// The checker never binds the two warning displays.
WOX_EXPORT void VaDtchkDisplayWarning(std::int32_t) {}

WOX_EXPORT void VaDtchkDisplayWarning2(std::int32_t, std::int32_t) {}

WOX_EXPORT const char* VaGetVisionIniData() {
    CVaDataCheckMsg* msg = CVaDataCheckMsg::Existing();
    return msg != nullptr ? msg->GetVisionIniData() : nullptr;
}
