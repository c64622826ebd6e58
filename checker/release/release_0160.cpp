// Release unit of the build for machine-software release 0160.
#include "legacy/Release/ReleaseProfile.h"

WOX_RELEASE_UNIT(160, false)
