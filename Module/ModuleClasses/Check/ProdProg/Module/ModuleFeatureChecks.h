#pragma once
// Part features against the module: multi-bump vision, SR inspection, transfer speed types, tray dumping, slow
// dipping, the part-presence check of a ZUPV head and place-precision priority, by the parts of the used feeders (a
// feeder's part number, or every part number of its AVL entry) or by part number. Each finding
// is reported with its texts and the status cleared; the checks answer 1 unless said.
//
// Codes: kMsg54BA / kMsg54BB / kMsg54BC (multi-bump vision on the module revision, head or camera),
// kMsgB020 / kMsgB021 (transfer speed type on the revision or head), kMsgB034 (tray dumping with the
// head), kMsgB02B (slow dipping height mode with the head), kMsg5458 (part presence of a ZUPV head),
// kMsg5461 / kLine598D / kMsg59FC / kMsgABD1 (place-precision priority on the module, of no part number,
// of a part that cannot take it, from a feeder beside a high-productivity ZAN head).
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"

#include <cstdint>

// Each feeder with placements whose part number has multi-image flag 3 or 4: revision 0 or 1
// (kMsg54BA), head type 1 other than 4, 8, 16, 17, 27 (kMsg54BB), camera type 1 other than 3, 6, 7,
// 10, 11 (kMsg54BC); texts the part number, shape name, module number and the head or camera name.
int CheckMultiBumpParts(CUnitCoreModuleData& module, ErrStatus* status);
// Each feeder part whose shape has a transfer speed type: not on a late revision kMsgB020; then
// unless head type 1 is 4, 8, 17, 27, or 20 and 25 placing the part with a VK tool, kMsgB021;
// texts the shape name and the type.
int CheckFeederAVLPartData2(CUnitCoreModuleData& module, ErrStatus* status);
// Each feeder part whose shape dumps to the tray (dump position 3) on a late revision with stage
// type 11, 12, 22, 102 or 112: a package other than "Tray" on head 9, 12, 15 or 26 gives kMsgB034.
int CheckFeederAVLPartData(CUnitCoreModuleData& module, ErrStatus* status);
// Heads 9 and 15 pass; a shape with slow dipping height mode 1 needs head type 1 of 5, 10 or 19
// (kMsgB02B with the shape name and the mode). 0 when the shape cannot be read.
int CheckSlowDippingHeightMode(CUnitCoreModuleData& module, std::int16_t partNum, ErrStatus* status);
// Head type 27 with a part sensor: each feeder part's part-presence nozzle (kMsg5458).
int CheckZUPVSensorParts(CUnitCoreModuleData& module, ErrStatus* status);
// Each shape of place mode 1, unless module type 2 of revision 3 places it on head 4, 8, 16, 17,
// 27, 10, 19 or 5: a head, camera and revision without the mode (kMsg5461 with the module, head and
// shape); a shape of no part number (kLine598D); the first part number's size with twice its pickup
// offsets above 13 mm on head 19 or 45 mm on head 17 with camera 9, TVR placing or pushing after
// placing (kMsg59FC with the shape). After a shape the module can place, the feeder parts. 0 when
// a shape's place mode cannot be read.
int CheckDoPlacePriority(CUnitCoreModuleData& module, ErrStatus* status);
// Module type 1 of revision 5, 49, 7, 8 or 9 with a ZAN head (15) in high-productivity mode: each
// feeder part whose shape has a place mode (the warning kMsgABD1 with the feeder's stage and slot).
int CheckPlacePriorityFeederParts(CUnitCoreModuleData& module, std::int16_t moduleType, std::int16_t revision,
                                  std::int16_t head, ErrStatus* status);
// Each part number that the head inspects with SR (IsSRPartOnHead with head and camera type 1):
// the shape's own SR rule is not known, so such a part is traced "CheckSRParts pending" and
// passes. 0 when a part's SR image mode cannot be read.
int CheckSRParts(CUnitCoreModuleData& module, ErrStatus* status);
