/*
 * Holds the one settings object, built with its defaults on first use.
 */
#include "VirtualModule/VirtualModuleSettings.h"

namespace vmodule {

VirtualModuleSettings& Settings() {
    static VirtualModuleSettings settings;
    return settings;
}

}  // namespace vmodule
