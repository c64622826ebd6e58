// Release unit of the build for machine-software release 0001.
#include "legacy/Release/ReleaseProfile.h"

WOX_RELEASE_UNIT(1, false)
