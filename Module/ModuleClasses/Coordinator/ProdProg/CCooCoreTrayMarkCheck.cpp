// The marks on the trays of the used feeders: each part that a feeder with placements supplies
// has the marks of its package checked at the feeder's tray direction.
#include "ModuleClasses/Coordinator/ProdProg/CCooCoreProdProg.h"

#include "ModuleClasses/Check/ProdProg/Module/ModuleFeederParts.h"
#include "ModuleClasses/Unit/ProdProg/Package/CUnitCorePartPackage.h"
#include "platform/Trace.h"

int CCooCoreProdProg::PriCheckMarkOnTrayInfo(ErrStatus* status) {
    CUnitCorePartPackage* packages = CUnitCorePartPackage::GetInstance(Index());
    if (!PriBindUnits() || packages == nullptr) return 0;
    const modulecheck::FeederPartUnits units(*m_pModule);
    if (!units.ok()) return 0;
    // The marks are those of the part's package.
    const bool checked = modulecheck::EachFeederPart(units, [&](std::int16_t part, const FeederRecord& feeder) {
        std::int16_t package = -1;
        if (!m_pPartNum->GetProgPartPackageIdx(part, &package, status)) return false;
        if (packages->CheckTrayMarkPosition(package, feeder.TrayDirection, status)) return true;
        Trace("PriCheckMarkOnTrayInfo NG4");
        return false;
    });
    if (!checked) return 0;
    *status = {0, 0};
    return 1;
}
