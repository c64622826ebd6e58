// Release unit of the build for machine-software release 0540.
#include "release/Release.h"

namespace wox {

const Release& ReleaseOfBuild() {
    static const Release release{"0540", false};
    return release;
}

}  // namespace wox
