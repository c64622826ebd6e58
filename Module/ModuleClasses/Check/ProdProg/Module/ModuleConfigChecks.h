#pragma once
// Configuration checks of the module against its heads, stages and feeders: the ZAN operation
// type, the part-side barcode reader, the TVR stand, single-vibration stick feeders, the tool
// kinds of the tool stations and the holders of a tool placement. Each finding is reported with
// its texts, the status cleared, and the check answers 1; 0 only where said.
//
// Codes: kMsgAB7A (ZAN operation type 2 on a module that lacks it), kMsgAB93 / kMsgAB94 / kMsgAB95
// (part-side barcode reader on the module, stage or head), kMsgAB2C / kMsgAB2D (TVR stand on the
// module or stage type), kMsg5483 (single-vibration stick feeder on the head), kMsg5B0A (holder
// number beyond the holders of the placement's tool), kMsg5B10 (unknown tool kind).
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"

#include <cstdint>

// Head type 1 of 15 with ZAN operation type 2 only on module kind 1 with revision 5, 6, 8 or 9,
// or kind 2 with revision 5 or 6: else kMsgAB7A with the module type, head type and operation
// type names. In the builds whose profile has zanHighProductivityMode a high-productivity mode
// other than 0 is reported first (kMsgAB79, with the mode's text) and ends the check.
int CheckHeadOperationType(CUnitCoreModuleData& module, ErrStatus* status);
// With a part-side barcode reader: a module other than kind 2 with revision 5 or 6 gives kMsgAB93;
// head type 1 of 27 needs stage type 6, 7 or 20 (kMsgAB94); any other head gives kMsgAB95.
int CheckPartSideBarcodeReaderHead(CUnitCoreModuleData& module, ErrStatus* status);
// With a TVR stand, per head position: module type 2 (kMsgAB2C) and the position's stage type 2,
// 12, 22 or 32 (kMsgAB2D), each with the TVR stand's name.
int CheckTVRStandSupport(CUnitCoreModuleData& module, ErrStatus* status);
// A used feeder named "PUKRA-MOGT..." (any case): on heads 20 and 25 every such feeder must be
// placed with a VK tool (kind 1), on other heads head type 1 must be 4, 6, 8, 16, 17 or 27 on a
// module of kind 1 or 2; else kMsg5483 with the head texts, once.
int CheckSingleVibStickFeederByHead(CUnitCoreModuleData& module, ErrStatus* status);
int CheckSingleVibStickFeeder(CUnitCoreModuleData& module, ErrStatus* status);
// Modules of revisions 5, 6, 7 and 49 (the builds whose profile has singleStickFeederCheck): the
// used feeders named "PU-1S", "PU-2S", "PU-1L" or "PU-2L" are reported once (kMsg54FD) with the
// module type name and their slots by stage; 0 when a feeder getter fails.
int CheckSingleStickFeeder(CUnitCoreModuleData& module, ErrStatus* status);
int CheckSingleVibStickFeederforZK(CUnitCoreModuleData& module, ErrStatus* status);
// Belt-stick feeders by head: heads 20 and 25 their tool rule, other heads the head rule of the
// belt-stick unit (both kMsg5487).
int CheckBeltStickFeederByHead(CUnitCoreModuleData& module, ErrStatus* status);
// Kinds 1 and 2 with a tray unit (stage type 6, 7 or 20): the head against the tray unit (kMsg545D),
// then the head's reach into the neighbouring tray (kMsg545F).
int CheckTrayStageUnits(CUnitCoreModuleData& module, ErrStatus* status);
// The reject tray against the stage (kMsgAB82) and the AVL parts (kMsgAB86); 0 when either answers 0.
int CheckRejectTray(CUnitCoreModuleData& module, ErrStatus* status);
// Heads 20 and 25: tray parts of tool kind 3 (kMsg5A3E), then the one tool kind of each part
// number's placements (kMsg5B0F); the first answer 0 is the answer.
int CheckSpecialHeadItems(CUnitCoreModuleData& module, ErrStatus* status);
// The package unit's tray sizes for the tray units, then the heads 20 and 25's thick trays beside
// tool-2 trays (kMsg545F); the first answer 0 is the answer.
int CheckTrayThicknessNeighbour(CUnitCoreModuleData& module, ErrStatus* status);
// Without an NG-part reject unit in the feeder set-up, an LCR unit beside an auto-tool station 1
// (neither empty nor "None"): the large parts to the conveyor or box (kMsgAB77) give the answer.
int CheckNGPRejectUnitSetting(CUnitCoreModuleData& module, ErrStatus* status);
// The tool kind (1 to 3 by the tool's name, 0 for none) of socket 0 to 3 of tool station 0 or 1;
// answers the tool-name getter's answer.
int GetToolNameKind(CUnitCoreModuleData& module, std::int16_t station, std::int16_t socket, std::int16_t* kind,
                    ErrStatus* status);
// The holders of the placement's tool kind: 1, 4 or 12 for kinds 1, 2, 3; another kind, or a
// tool kind that cannot be read, reports the missing tool (kMsg5B10 with the placement and its
// station and socket) and answers 0.
int PriGetMaxHldrNumByToolType(CUnitCoreModuleData& module, std::int16_t placement, std::int16_t* count,
                               ErrStatus* status);
// Each placement whose holder within the head (holder number mod 100) exceeds the holders of its
// tool kind: kMsg5B0A with the insert order, the holder number and the holder count.
int PriCheckToolSocket(CUnitCoreModuleData& module, ErrStatus* status);
