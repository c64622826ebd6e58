#pragma once
// The release unit of test programs that run several release profiles: wox::Profile() answers
// the profile of the release last set (0540 until a test sets one).
#include "legacy/Release/ReleaseProfile.h"

namespace woxtest {

void UseRelease(wox::ReleaseId release);

// Sets a release for the scope of one test and puts 0540 back at its end.
class ScopedRelease {
public:
    explicit ScopedRelease(wox::ReleaseId release) { UseRelease(release); }
    ~ScopedRelease() { UseRelease({540, false}); }
    ScopedRelease(const ScopedRelease&) = delete;
    ScopedRelease& operator=(const ScopedRelease&) = delete;
};

}  // namespace woxtest
