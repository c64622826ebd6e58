// Release unit of the build for machine-software release 0300_US.
#include "legacy/Release/ReleaseProfile.h"

WOX_RELEASE_UNIT(300, true)
