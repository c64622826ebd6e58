// Release unit of the build for machine-software release 0136.
#include "legacy/Release/ReleaseProfile.h"

WOX_RELEASE_UNIT(136, false)
