// Release unit of the build for machine-software release 0510.
#include "legacy/Release/ReleaseProfile.h"

WOX_RELEASE_UNIT(510, false)
