#pragma once
// The module's conveyor settings against the panel of the board data and the sequences: the
// stop-position offsets of paired-module production and of a long conveyor, the panel flow,
// the product order of the placements, the warp limits and the panel pusher width. Each check
// reports its finding with the texts of its code, clears the status and answers 1; 0 only when a
// value of the board data cannot be read.
//
// Codes: kMsg5450 (stop-position offset beyond the panel's margin), kMsg54E0 (panel centre of a
// paired module), kMsg54AD (stop positions against the panel flow), kMsg54AE (product index
// falling), kMsg54C9 / kMsg54CA (warp limits), kMsg5CCA (high-accuracy placing of a paired module),
// the duplicated-sequence codes of check types 7 and 8.
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"

// Both stop-position offsets within half the margin between module length and panel: kMsg5450.
int ChkPanelStopPosOffset(CUnitCoreModuleData& module, ErrStatus* status);
// The panel of a paired module against the pair centre limits of its conveyance speed: kMsg54E0.
int IsOkPanelCenterOffsetForPair(CUnitCoreModuleData& module, ErrStatus* status);
// A long conveyor's product indexes never fall along the placements: kMsg54AE at the first fall.
int IsCheckInsertOrderProductIndex(CUnitCoreModuleData& module, ErrStatus* status);
// A long conveyor's first stop position lies downstream of the second: kMsg54AD.
int IsCheckBoardFlowStateStopPos(CUnitCoreModuleData& module, ErrStatus* status);
// The warp limits of the panel-height measurement: upper above 2 mm kMsg54C9, lower below -2 mm
// kMsg54CA, both over the panel, palette and retainer thickness.
int CheckWarpUpperLimit(CUnitCoreModuleData& module, ErrStatus* status);
int CheckWarpLowerLimit(CUnitCoreModuleData& module, ErrStatus* status);
// The panel pusher areas against the placements, marks and glue points (kMsg5C9C, kMsg5E3B, kMsg5C9D
// of the sequence units).
int ChkInterferePnlPusherWidth(CUnitCoreModuleData& module, ErrStatus* status);

// Duplicated sequences that the module cannot run: with paired-module production and `flag`
// set the code of check type 7, on an extended long conveyor that of check type 8, each without
// texts. `value` is not used. 0 only when no code can be had.
int CheckDuplicateSeq(CUnitCoreModuleData& module, std::int32_t flag, std::int32_t* value, ErrStatus* status);
// `flag` 1 when the shape's place mode (place-precision priority) is set and the module's head
// type 1, type, camera type 1 and revision support it; answers the place-mode getter's answer.
int CheckPlaceModeSupport(CUnitCoreModuleData& module, std::int16_t shapeIndex, std::int32_t* flag,
                          ErrStatus* status);
// Each shape of supported high-accuracy placing on a paired module: kMsg5CCA with its name.
int CheckPairZQ(CUnitCoreModuleData& module, ErrStatus* status);
