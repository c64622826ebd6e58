// Release unit of the build for machine-software release 0028.
#include "legacy/Release/ReleaseProfile.h"

WOX_RELEASE_UNIT(28, false)
