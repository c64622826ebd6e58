#pragma once
// The release profile: what a checker build for one machine-software release does differently.
// The checker's code is compiled once; each release library links it with one release unit
// (checker/release/release_<release>.cpp) that answers wox::Profile() for its release. Code
// that differs by release tests a switch of the profile, never the release number itself.
#include <cstdint>

#include "legacy/Release/ProfileSwitches.h"

namespace wox {

// A machine-software release: its number (0 for the first release, whose build carries no
// number) and whether its build carries "_US" behind the number.
struct ReleaseId {
    std::uint16_t number = 0;
    bool us = false;

    // Order of the releases: first < 0001 < ... < N < N_US < N+1.
    constexpr unsigned Order() const { return number * 2u + (us ? 1u : 0u); }
    friend constexpr bool operator==(ReleaseId a, ReleaseId b) { return a.Order() == b.Order(); }
};

inline constexpr ReleaseId kFirstRelease{0, false};

struct ReleaseProfile {
    ReleaseId release;
    char text[8] = {};     // the release part of the file name: "0540", "0300_US"; "" for the first
    char version[5] = {};  // what DtchkGetVersion writes: the digits ("0000" first, "0004" for 0001)
    // The file name of the vision-data message library the build loads from its own folder
    // ("OcuChk053.dll"); empty in the builds that bind none.
    char visionLibrary[20] = {};

    // The switches of ProfileSwitches.h (ranges in legacy/Release/ReleaseTable.cpp).
#define WOX_SWITCH_FIELD(name, what) bool name = false;
    WOX_PROFILE_SWITCHES(WOX_SWITCH_FIELD)
#undef WOX_SWITCH_FIELD

    // The switch of an index (ProfileSwitch); false for an index beyond the list.
    bool Switch(unsigned index) const;
};

// The profile of the running build (defined by its release unit).
const ReleaseProfile& Profile();

// Whether the running build has what a row or step names by its switches: those with `build` on
// (null: every build) less those with `notBuild` on (null: none).
inline bool InBuild(bool ReleaseProfile::*build, bool ReleaseProfile::*notBuild = nullptr) {
    return (build == nullptr || Profile().*build) && (notBuild == nullptr || !(Profile().*notBuild));
}

// The profile of a release: its texts and every switch, from the release table.
ReleaseProfile MakeProfile(ReleaseId release);

// Reads a release text ("0300_US", "0540"; "" for the first release). False for any other text.
bool ParseRelease(const char* text, ReleaseId& release);

}  // namespace wox

// The body of a release unit: defines wox::Profile() for one release.
#define WOX_RELEASE_UNIT(number, us)                                          \
    const wox::ReleaseProfile& wox::Profile() {                               \
        static const ReleaseProfile profile = MakeProfile(ReleaseId{number, us}); \
        return profile;                                                        \
    }
