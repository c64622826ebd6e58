/*
 * Maps the release profile's kesTables switches to one Variant: CurrentVariant walks a table that
 * pairs each switch with its variant and returns the first whose switch is on.
 */
#include "legacy/Kes/KesVariant.h"

#include "legacy/Release/ReleaseProfile.h"

namespace kes {

Variant CurrentVariant() {
    struct Row {
        // A pointer to member, so the table stays constant and is applied to the profile at each
        // call.
        bool wox::ReleaseProfile::*selector;
        Variant variant;
    };
    static constexpr Row kRows[] = {
        {&wox::ReleaseProfile::kesTables0020, Variant::R0020}, {&wox::ReleaseProfile::kesTables0028, Variant::R0028},
        {&wox::ReleaseProfile::kesTables0032, Variant::R0032}, {&wox::ReleaseProfile::kesTables0043, Variant::R0043},
        {&wox::ReleaseProfile::kesTables0047, Variant::R0047}, {&wox::ReleaseProfile::kesTables0052, Variant::R0052},
        {&wox::ReleaseProfile::kesTables0100, Variant::R0100}, {&wox::ReleaseProfile::kesTables0121, Variant::R0121},
        {&wox::ReleaseProfile::kesTables0131, Variant::R0131},
    };
    const wox::ReleaseProfile& profile = wox::Profile();
    // The kesTables ranges in the release table do not overlap, so at most one row matches.
    // Release 0118 gives R0100; 0019 and 0230 lie outside them all and give None.
    for (const Row& row : kRows)
        if (profile.*row.selector) return row.variant;
    return Variant::None;
}

}  // namespace kes
