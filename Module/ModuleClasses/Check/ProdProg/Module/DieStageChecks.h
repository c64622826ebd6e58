#pragma once
// The die-supply stage (stage type 8 of stage 1, "DOV8i") of the builds with die pickup: a module
// of kind 1 or 2 with it must be a JEK-2 or JEK-2SP, carry a head that the stage serves, use no
// tray parts with the heads that cannot take them, and have a reject box or unit that takes its
// largest part. Each member reports at most one finding, clears the status and answers 1; 0 only
// when a getter failed (its status kept), which ends the data check.
//
// Codes: kMsg5479 (module type), kMsg547A (head type), kMsg547B (tray parts with the head), kMsg547C (no
// reject place for the part size).
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"

// The chain of the members below, in order; the first that answers 0 ends it with 0. Nothing for
// another module kind or stage type.
int CheckDieStageUnits(CUnitCoreModuleData& module, ErrStatus* status);

int CheckDieUnitRule2(CUnitCoreModuleData& module, ErrStatus* status);
int CheckDieUnitRule3(CUnitCoreModuleData& module, ErrStatus* status);
int CheckDOVHeadWithPackage(CUnitCoreModuleData& module, ErrStatus* status);
// The reject box: the largest vision part size of the placements against the box of the stage,
// by dipping and long nozzle station (a mark Y of nest position 0 below -158 mm); a reject unit
// of kind 1 or 2 on side 0 takes any part.
int CheckDieUnitRule1(CUnitCoreModuleData& module, ErrStatus* status);
