#pragma once
// The module's stages and heads against the trays, tray feeders and stacked tray units of the
// feeder set-up. Each check reports its finding (module number or head texts), clears the status
// and answers 1; 0 only when the module number cannot be had.
//
// Codes: kMsg5480 (tray stage not supported on the revision), kMsg545B (tray feeder with a head that
// cannot pick from it), kMsg54B2 / kMsg54B3 (stacked tray feeder or stage), kMsg5484 (a feeder in the
// slots reserved for the reject tray), kMsg54C4 / kMsg54C5 (flux units beside a reject tray that
// takes every part; CheckTrayStageOption answers 0 when a dipping part's flux unit is missing).
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"

int CheckDeviceSupport(CUnitCoreModuleData& module, ErrStatus* status);
int CheckTrayFeederHead(CUnitCoreModuleData& module, ErrStatus* status);
int CheckStackedTFRestriction(CUnitCoreModuleData& module, ErrStatus* status);
int CheckRejectTraySlots(CUnitCoreModuleData& module, ErrStatus* status);
int CheckTrayStageOption(CUnitCoreModuleData& module, ErrStatus* status);
