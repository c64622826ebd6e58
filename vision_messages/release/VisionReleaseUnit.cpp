// Release unit of a build of the vision-data message library: compiled once per build with its
// release text (WOX_VISION_RELEASE, the file name's "053") and the number its language library's
// name carries (WOX_VISION_LANGUAGE).
#include "release/VisionRelease.h"

namespace vismsg {

VisionRelease ThisVisionRelease() {
    static const VisionRelease release = [] {
        VisionRelease r;
        ParseVisionRelease(WOX_VISION_RELEASE, r);
        return r;
    }();
    return release;
}

const char* ThisLanguageNumber() { return WOX_VISION_LANGUAGE; }

}  // namespace vismsg
