// Release unit of the build for machine-software release 0150.
#include "legacy/Release/ReleaseProfile.h"

WOX_RELEASE_UNIT(150, false)
