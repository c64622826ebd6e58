/*
 * Selects the offset and reach of a head from fixed figures by module class, revision and pair
 * position, and subtracts the stop offset o from the offset alone, never from the reach.
 */
#include "ModuleClasses/Unit/ProdProg/Shared/HeadStrokeFrame.h"

int GetHeadStrokeFrame(std::uint32_t moduleClass, bool paired, std::int32_t p, std::int16_t rev, double o,
                       HeadStrokeFrame* frame) {
    // The arguments run offset, maxX, minX, while the struct holds minX before maxX. For class 1,
    // paired, revision 4, p = 1 and o = 10 the frame becomes offset 152.5, minX -117, maxX 117.
    const auto set = [&](double offset, double maxX, double minX) {
        *frame = {offset, minX, maxX};
        return 1;
    };
    const bool odd = p % 2 != 0;
    switch (moduleClass) {
        case 1:
            if (!paired) return rev == 8 || rev == 9 ? set(-o, 118, -118) : set(-o, 125, -125);
            if (rev == 4 || rev == 6) return set((odd ? 162.5 : -162.5) - o, 117, -117);
            if (rev == 8) return set((odd ? 162.5 : -162.5) - o, 110, -110);
            return odd ? set(162.5 - o, 165, -125) : set(-162.5 - o, 125, -165);
        case 2: {
            const bool family2 = rev == 2 || rev == 4 || rev == 5 || rev == 6 || rev == 7 || rev == 49;
            if (!paired) {
                if (rev == 3) return set(-220 - o, 33, -487);
                return family2 ? set(-220 - o, 47, -487) : set(-262 - o, 5, -529);
            }
            const bool near = p == 1 || p == 5, far = p == 3 || p == 7;
            if ((rev == 0 || rev == 1) && (near || far)) return set((near ? 58 : -592) - o, 5, -529);
            if (family2 && (near || far)) return set((near ? 105 : -545) - o, 47, -487);
            return 1;
        }
        case 6:
        case 7: return set(-267 - o, -13, -521);
        default: return 0;
    }
}
