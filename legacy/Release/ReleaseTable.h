#pragma once
// The release table: every release that names a build, and the release ranges of the switches
// of the release profile.
#include <span>

#include "legacy/Release/ReleaseProfile.h"

namespace wox {

// Which builds of a range carry the switch: all, only those with "_US", or only those without.
enum class UsLimit { Any, UsOnly, PlainOnly };

// One range of a switch: inclusive at both ends, in the order of ReleaseId::Order. A switch with
// several ranges has one row per range.
struct SwitchRange {
    const char* name;
    bool ReleaseProfile::*member;
    ReleaseId from, to;
    UsLimit limit = UsLimit::Any;
};

// Every release that the system's builds are named after, in release order.
std::span<const ReleaseId> NamedReleases();
std::span<const SwitchRange> SwitchRanges();

// True when `release` lies in `range`.
bool InRange(const SwitchRange& range, ReleaseId release);

}  // namespace wox
