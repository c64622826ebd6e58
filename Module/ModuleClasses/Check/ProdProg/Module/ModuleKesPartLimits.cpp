// The part-size and part-height limits of the heads in the builds that carry a Kes table variant
// (legacy/Kes): a dual-head module by its head pair, every other module by head type 1.
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"
#include "legacy/Kes/KesPartLimits.h"
#include "legacy/Release/ReleaseProfile.h"

int CUnitCoreModuleData::PriGetPartSizeLimits(std::int16_t head1, std::int16_t head2, std::int16_t sensor1,
                                              std::int16_t sensor2, double* size1, double* size2, double* height1,
                                              double* height2) {
    const kes::Variant v = kes::CurrentVariant();
    const bool heights0020 = wox::Profile().kesHeights0020;
    if (m_lModuleKind == kes::kDualHeadClass && !wox::Profile().kesHeadOneLimits) {
        kes::PartSizeLimits limits;
        if (!kes::DualHeadLimits(v, heights0020, head1, head2, sensor1, sensor2, &limits)) return 0;
        *size1 = limits.size1;
        *size2 = limits.size2;
        *height1 = limits.height1;
        *height2 = limits.height2;
        return 1;
    }
    return kes::SingleHeadLimits(v, heights0020, head1, size1, height1) ? 1 : 0;
}

void CUnitCoreModuleData::PriAdjustPartSizeLimitByHolder(std::int16_t placement, std::int16_t head1,
                                                         std::int16_t head2, double* size1, double* size2) {
    std::int16_t holder = 0;
    ErrStatus own{0, 0};
    if (CUnitCorePlaceSeq* places = PriPlaces()) places->GetProgHolderNum(placement, &holder, &own);
    kes::AdjustSizeByHolder(holder, head1, head2, size1, size2);
}
