#pragma once
// The parts that a module picks from trays and feeders against its heads, stages and reject
// devices: thick trays beside each other, stacked parts, trays with tool heads, diagonal supply
// with pick-up offsets, pick and place pressures, the size of parts that go to the reject
// conveyor, box or tray, and the tool kind of every placement of one part number. The reporters
// of one placement step report what their caller has decided. Each finding is reported with its
// texts and the status cleared.
//
// Codes: kMsg54A9 (tall part order), kMsg5CC2 (placing Z), kMsg5B10 (missing tool), kMsg5A3E (tray part
// for a tool head), kMsg5B0F (tool kinds of one part number), kMsg545F (thick tray beside a tool-2
// tray), kMsgAB0A (coplanarity with a tool kind other than 1), kMsgAB25 (diagonal supply beyond the
// pick-up range), kMsg54EC (small part to the reject conveyor), kMsgAB9F (large part without reject
// unit, warning), kMsgAB35 / kMsgAB36 (pick / place pressure), kMsgAB59 to kMsgAB5C (stacked parts),
// kMsgAB77 (large part without reject conveyor), kMsgAB82 / kMsgAB86 (reject tray), kMsgABCD (tray
// package on the stage), kMsgABD1 (precision placement part, warning).
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"

#include <cstdint>

// Reporters of one placement step; each answers 1 (ReportMissingTool nothing).
int ReportTallPartOrder(CUnitCoreModuleData& module, std::int16_t step, std::int32_t unused, ErrStatus* status);
int ReportPlacePosZRange(CUnitCoreModuleData& module, std::int16_t step, ErrStatus* status);
void ReportMissingTool(CUnitCoreModuleData& module, std::int16_t step, ErrStatus* status);

// Head type 6: from the first placement taller than 25.4 mm on (less what the panel stands above
// its pallet), a placing Z above 0 (kMsg5CC2) and a later part that fits under that limit, or under
// 31.8 mm once a part above it is placed (kMsg54A9); 0 when a getter fails (ModuleTallPartOrder.cpp).
int CheckPlacePosZPinLength(CUnitCoreModuleData& module, ErrStatus* status);
// Head type 6: a part number above 25.4 mm with its pins, or above the first limit, whose size
// with twice its pickup offsets turns within a diameter above 90 mm (140 mm under
// SpecialSpec18 on a late revision while it stays within 31.8 mm and the second limit; kMsg54A7
// with the shape, sizes, offsets, height, diameter, pin length, panel and pallet thickness).
// Answers 1.
int CheckZQLargeParts(CUnitCoreModuleData& module, ErrStatus* status);
// Every part number placed with tool kind 3 from a "Tray" package (kMsg5A3E). Answers 1.
int CheckToolHeadTrayParts(CUnitCoreModuleData& module, ErrStatus* status);
// The first placement of a part number with another tool kind than its first (kMsg5B0F). Answers
// 1; 0 with {kMsg5B10, 0} when the tool kind of a placement cannot be read.
int CheckToolKindOfPartNums(CUnitCoreModuleData& module, ErrStatus* status);
// Heads 20 and 25: the tray of a tool-kind-1 feeder beside a tool-kind-2 feeder at most 25.5 mm
// thick (kMsg545F); 0 when a feeder getter fails.
int PriCheckNghbrTrayThck(CUnitCoreModuleData& module, ErrStatus* status);
// Heads 20 and 25: a coplanarity step with a tool kind other than 1 (kMsgAB0A). Answers 1.
int CheckCoplaToolKind(CUnitCoreModuleData& module, std::int16_t step, ErrStatus* status);
// Heads 8 and 17 on revisions 5 to 9: the pick-up offset and half the part beyond 19 mm along X
// or Y (kMsgAB25); 0 when an offset cannot be read.
int CheckDiagonalSupplyPickupRange(CUnitCoreModuleData& module, std::int16_t step, std::int16_t headType,
                                   std::int16_t unused, std::int16_t direction, double sizeX, double sizeY,
                                   ErrStatus* status);
// Stage types 6, 7 and 20: a part to the reject conveyor of 15 mm or less in all, or below 5 mm
// long or wide (kMsg54EC). Answers 1.
int PriChkNGPRejectUnitNGPartsSize(CUnitCoreModuleData& module, std::int16_t step, ErrStatus* status);
// Heads 20 and 25 with tool kind 1 and the "XULAA" station: a part between 80 x 40 and
// 102 x 74 mm rejected to the conveyor without a reject unit, or to the box (kMsgAB9F).
void ChkNGPRejectUnitLargeParts(CUnitCoreModuleData& module, std::int16_t step, std::int16_t toolKind,
                                std::int16_t dumpPosition, ErrStatus* status);
// 1 when the step places the part number (one of its feeder's AVL members), else 0.
int IsPartNumOfPlaceStep(CUnitCoreModuleData& module, std::int16_t step, std::int16_t partNum, ErrStatus* status);
// Head type 26: pick and place pressures of the used shapes with pressure control within 51 to
// 204 gf (kMsgAB35, kMsgAB36). Answers 1.
int CheckFeederPartPressure(CUnitCoreModuleData& module, ErrStatus* status);
// The first stacked placement (quantity above 1) on a stage, head, reject tray or dump position
// that cannot take it (kMsgAB59 to kMsgAB5C, once). Answers 1.
int CheckStackPartsTrayRestriction(CUnitCoreModuleData& module, ErrStatus* status);
// The first used part above 45 mm that goes to the conveyor or box (kMsgAB77, answer 0).
int CheckNGPRejectUnitLargeParts(CUnitCoreModuleData& module, ErrStatus* status);
// The first used shape that goes to the reject tray on a stage without it (kMsgAB82); 0 when a
// getter fails. The first used feeder with AVL members while "RejectTray" is on (kMsgAB86).
int CheckRejectTrayDumpPosition(CUnitCoreModuleData& module, ErrStatus* status);
int CheckRejectTrayAVLParts(CUnitCoreModuleData& module, ErrStatus* status);
// Mode 2 and a "Tray" package: kMsgABCD. Answers 1.
int ReportTrayPackageOnStage(CUnitCoreModuleData& module, std::int16_t package, std::int32_t mode, ErrStatus* status);
// kMsgABD1 with the stage, the slot and the shape name; the status is left set. Answers 1.
int ReportPrecisionPlacePart(CUnitCoreModuleData& module, std::int16_t shape, std::int32_t feederId,
                             std::int32_t unitPosId, std::int32_t subSlot, ErrStatus* status);
// The side (0: stage 1) and slot index of the step's feeder, both counted from 0; 0 and 0 when
// they cannot be read.
void GetStepSideSlot(CUnitCoreModuleData& module, std::int16_t step, std::int16_t* side, std::int16_t* slot);
// The stage number ("%d") and "<unit> <slot>" of the step's feeder (buffers of 16 and 64).
void MakeStepStageSlotText(CUnitCoreModuleData& module, std::int16_t step, char* stage, char* slot);
// The feeder unit's radial-feeder check: 1 when it answers non-zero.
int CheckRadialFeeder(CUnitCoreModuleData& module, ErrStatus* status);
