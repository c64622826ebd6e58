#pragma once
// The part-size and part-height limits of the heads in the builds that carry a Kes table variant:
// one pair of limits per head of a dual-head module (machine class 6) by its head pair and, from
// variant R0100 on, its part sensors; the single-head limits by head type 1 for every other
// class (and for class 6 where the profile has kesHeadOneLimits); and the adjustment of the size
// limits by the holder number of a placement. Lengths in millimetres.
#include "legacy/Kes/KesVariant.h"

#include <cstdint>

namespace kes {

struct PartSizeLimits {
    double size1 = 0, size2 = 0;      // largest part size of head 1 and head 2 (0: head 2 places none)
    double height1 = 0, height2 = 0;  // largest part height of head 1 and head 2
};

// The limits of the head pair (`heights0020`: the profile's kesHeights0020); false when the
// variant lists no limits for it.
bool DualHeadLimits(Variant v, bool heights0020, std::int16_t head1, std::int16_t head2, std::int16_t sensor1,
                    std::int16_t sensor2, PartSizeLimits* limits);
// The size and height limit of head type 1 (`heights0020`: the profile's kesHeights0020); false
// when the variant lists no limits for it.
bool SingleHeadLimits(Variant v, bool heights0020, std::int16_t head1, double* size, double* height);
// By the holder number's last two digits: an odd holder gives heads 1, 7, 9 and 12 the size limit
// 7.5, an even one gives the ZOK head (2) the size limit 12.0; each head by its own type.
void AdjustSizeByHolder(std::int16_t holder, std::int16_t head1, std::int16_t head2, double* size1, double* size2);

}  // namespace kes
