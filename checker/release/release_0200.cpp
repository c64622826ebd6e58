// Release unit of the build for machine-software release 0200.
#include "legacy/Release/ReleaseProfile.h"

WOX_RELEASE_UNIT(200, false)
