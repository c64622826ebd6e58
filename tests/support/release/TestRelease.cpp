/*
 * Holds one profile that UseRelease overwrites in place, so references from Profile() see the
 * change.
 */
#include "TestRelease.h"

namespace {
wox::ReleaseProfile& Current() {
    static wox::ReleaseProfile profile = wox::MakeProfile({540, false});
    return profile;
}
}  // namespace

const wox::ReleaseProfile& wox::Profile() { return Current(); }

void woxtest::UseRelease(wox::ReleaseId release) { Current() = wox::MakeProfile(release); }
