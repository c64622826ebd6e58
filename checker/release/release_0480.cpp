// Release unit of the build for machine-software release 0480.
#include "legacy/Release/ReleaseProfile.h"

WOX_RELEASE_UNIT(480, false)
