// Release unit of the build for machine-software release 0360_US.
#include "legacy/Release/ReleaseProfile.h"

WOX_RELEASE_UNIT(360, true)
