#pragma once
// Checks of the module record against the reject parts conveyors of the feeder set-up: whether
// the conveyors suit the heads whose placements dump rejected parts onto them (kMsg541C, a warning
// for a ZW head with a VY tool), whether a tray-unit or large-part stage has the conveyor it
// needs (kMsg5436), and whether the heads have a head type at all (kMsg540F, kMsg5410). Findings are
// reported and the checks answer 1.
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"

#include <cstdint>

// The conveyor kinds (bit 1 << kind: 0 S, 1 M, 2 L, 3 L 1.5 inch) that suit a head type with a
// tool kind; 0 when every conveyor suits it.
std::uint32_t SuitableRejectConveyors(std::int16_t headType, std::int16_t toolKind);

// Every placement sequence that dumps onto the reject conveyor is held against its head. A
// module of kind 1 or 2 gets a finding per such sequence, any other kind at most one per head.
int CheckRejectConveyorHead(CUnitCoreModuleData& module, ErrStatus* status);
// The test of one sequence of head 1 or 2 with its tool kind: kMsg541C with the head number and
// the head's name (with the tool for ZK and ZW heads) when no conveyor suits the head. On module
// kinds other than 1 and 2 the status is left at kMsg541C for CheckRejectConveyorHead.
int CheckRejectConveyorForHead(CUnitCoreModuleData& module, std::int16_t head, std::int16_t toolKind,
                               ErrStatus* status);
// A stage of type 4 or 202 (and on kinds 6 and 7 a stage 2 of type 4) needs an S or M conveyor
// and no L conveyor on its side (stage 202: any conveyor): kMsg5436 with the module type name and
// the stage type name. Nothing while the module's tray-combination flag is 1.
int ChkNGPRejectUnitExist(CUnitCoreModuleData& module, ErrStatus* status);
// Each placement's part against the reject units that take its rejected parts (dump position 0;
// 1 and 3 only on the stages that reject there): first the VK tool's conveyor and box sizes
// (kMsgAB9F), then PriChkNGPRejectUnitPartsSize and the small parts to the conveyor of a tray unit
// (PriChkNGPRejectUnitNGPartsSize, kMsg54EC). 0 when PriChkNGPRejectUnitPartsSize answers 0 for a
// part to the conveyor or on a stage of type 6, 7 or 20.
int ChkNGPRejectUnitPartsSize(CUnitCoreModuleData& module, ErrStatus* status);
// One placement of head position 1 or 2 with its tool kind: a part of a head that every unit
// takes, or with no unit on a stage other than 6, 7 and 20, fits. A part above 74 x 74 mm is
// reported with kMsgAB40 (the stage and slot texts) when it goes to the conveyor, else the answer
// is 0. A part that no unit takes (and on the stages 6, 7 and 20 above 50 mm both ways or 86 mm
// either way) is reported with kMsg5422 (stage and slot, counted from 1); on stages 6 and 20 a
// feeder in a slot reserved for the reject tray gives kMsg5462 with its slot (feeder ID mod 100)
// in its place, and without an L conveyor in the set-up kMsg545E. Else 1.
int PriChkNGPRejectUnitPartsSize(CUnitCoreModuleData& module, std::int16_t step, std::int16_t headPosition,
                                 std::int16_t toolKind, ErrStatus* status);
// Head type 1 of 0: kMsg540F; on kinds other than 1 and 2 head type 2 of 0 beside a head 1 other
// than 6: kMsg5410; both with the text "0".
int PriIsHeadTypeNotNoneIfItHasPlaceSeq(CUnitCoreModuleData& module, ErrStatus* status);
