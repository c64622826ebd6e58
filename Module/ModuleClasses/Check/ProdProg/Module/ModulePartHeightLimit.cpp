// The part height limit of a head type, which the placement sequence holds the part heights
// against.
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"

#include "ModuleClasses/Check/ProdProg/Module/ModuleFindings.h"
#include "platform/Trace.h"

// Writes the limit in millimetres. `toolKind` counts only for heads 20 and 25, where any kind but
// 2 and 3 gives 25.4; heads 6 and 15 ask the module itself.
void CUnitCoreModuleData::GetPartHeightLimit(std::int16_t headType, double* limit, std::int16_t toolKind) {
    using modulecheck::In;
    if (In(headType, {2, 5, 10, 11, 18, 19})) {
        *limit = 6.5;
    } else if (In(headType, {3, 13})) {
        *limit = 13.0;
    } else if (headType == 6) {
        *limit = IsSupports1_5inch() ? 38.1 : 25.4;
    } else if (In(headType, {4, 8, 16, 17, 27})) {
        *limit = 25.4;
    } else if (headType == 15) {
        *limit = GetZANHeightLimit();
    } else if (In(headType, {20, 25})) {
        *limit = toolKind == 3 ? 3.0 : toolKind == 2 ? 6.5 : 25.4;
    } else if (In(headType, {1, 7, 9, 12, 21, 26})) {
        *limit = 3.0;
    } else {
        // An unknown head leaves *limit as the caller set it, so the caller needs a sensible
        // starting value.
        Trace("!!!!!GetPartHeightLimit NG");
    }
}
