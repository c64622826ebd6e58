// Release unit of the build for machine-software release 0026.
#include "legacy/Release/ReleaseProfile.h"

WOX_RELEASE_UNIT(26, false)
