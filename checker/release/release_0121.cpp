// Release unit of the build for machine-software release 0121.
#include "legacy/Release/ReleaseProfile.h"

WOX_RELEASE_UNIT(121, false)
