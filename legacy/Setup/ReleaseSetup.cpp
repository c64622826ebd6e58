/*
 * Carries two independent switches of the release profile over to the trace, the data manager and
 * the job access.
 */
#include "legacy/Setup/ReleaseSetup.h"

#include "RUV/DATAAPI/ZDMAPI.h"
#include "legacy/DataManager/NcDataArea.h"
#include "legacy/JobApi/ZibJobBinding.h"
#include "legacy/Release/ReleaseProfile.h"
#include "platform/Trace.h"

namespace wox {

void SetUpRelease() {
    // Set in both cases, whereas the area sizes and job access stay untouched without their
    // switch.
    TraceSetValueLayout(Profile().valueTraceLayout ? 1 : 0);
    if (Profile().inLibraryNcData) {
        ZDMAPI_SetAreaSizes(legacydm::kReadImageSize, legacydm::kDataAreaSize);
        JobBlockAccess() = &legacyjob::Binding();
    }
}

}  // namespace wox
