// Release unit of the build for machine-software release 0540.
#include "legacy/Release/ReleaseProfile.h"

WOX_RELEASE_UNIT(540, false)
