// Release unit of the build for machine-software release 0043.
#include "legacy/Release/ReleaseProfile.h"

WOX_RELEASE_UNIT(43, false)
