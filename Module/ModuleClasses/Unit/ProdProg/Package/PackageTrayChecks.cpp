// The checks of tray packages against the module's tray feeders, tray units and tray remover.
#include "ModuleClasses/Unit/ProdProg/Package/CUnitCorePartPackage.h"
#include "platform/Trace.h"

int CUnitCorePartPackage::PriCheckTraySizeForTrayFeeder(std::int16_t, ErrStatus*) {
    TracePrintf("%s pending: %s", "PriCheckTraySizeForTrayFeeder", "tray-feeder sizes not checked");
    return 1;
}
