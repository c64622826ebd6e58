// Nozzle operation 15 of the ZAN head: a part too large for the nozzle unless it lies within its
// reach, with and without the part window's rotation, at the edges of the limits (micrometres).
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"

#include <gtest/gtest.h>

namespace {

TEST(NzlOperation, SizeOverAtTheEdges) {
    struct Case {
        const char* name;
        std::int32_t x, y;
        double diagonal;
        bool rotation, over;
    };
    const Case cases[] = {
        {"rotation, 2610 x 1000: not large", 2610, 1000, 5000, true, false},
        {"rotation, 2700 x 1000, diagonal 3000: large and within", 2700, 1000, 3000, true, false},
        {"rotation, 2700 x 1000, diagonal 3690: within", 2700, 1000, 3690, true, false},
        {"rotation, 2700 x 1000, diagonal 3700: over", 2700, 1000, 3700, true, true},
        {"rotation, 3200 x 2000, diagonal 3600: within", 3200, 2000, 3600, true, false},
        {"rotation, 3201 x 2000, diagonal 3600: over", 3201, 2000, 3600, true, true},
        {"no rotation, 1670 x 1670: not large", 1670, 1670, 9000, false, false},
        {"no rotation, 1671 x 100, diagonal 2360: within", 1671, 100, 2360, false, false},
        {"no rotation, 1671 x 100, diagonal 2361: over", 1671, 100, 2361, false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CUnitCoreFeederData::IsNzlOpeSizeOver(c.x, c.y, c.diagonal, c.rotation), c.over) << c.name;
}

}  // namespace
