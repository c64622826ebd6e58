#pragma once
// Process options of a module against its parts and sequences: the productivity modes of the
// ZAN head, the fixed placing pitch and its reference marks, soft placing with vacuum-break
// control, the vision enhanced mode, the part-presence check with a small nozzle, the low-angle
// light of top-view recognition, the Z stroke limit of a head and the height allowance of the
// panel retainer. Each check reports its findings, clears the status and answers 1 (only
// IsExistPlacePrecisionPriorityPart answers 0, on a failing getter).
//
// Codes: kMsg216B, kMsg2170, kMsg216E, kMsg216F (a placement, fiducial mark, glue or inspection sequence
// without exactly two reference marks under a fixed placing pitch), kMsgB02E (soft place mode with
// vacuum-break control), kMsgB01B, kMsgB01C, kMsgB01D (super-resolution part on the head, camera or
// module type), kMsg5458 (part-presence check with a nozzle below 2.5 mm), kMsgAB8A, kMsgABC2, kMsgABC0,
// kMsgABC3 (low-angle light of a TVR pick-up or check direction), kMsgAB81 (multi-mark reading of a
// solder mark).
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"

#include <cstdint>

// The lowest placing Z offset (mm) of a head type and tool kind into `limit`; a head type that
// has none leaves it as it was.
void GetPlaceZStrokeLimit(std::int16_t headType, double* limit, std::int16_t toolKind);
// 1 in `flag` when a feeder's part shape places with precision priority (place mode not 0).
int IsExistPlacePrecisionPriorityPart(CUnitCoreModuleData& module, std::int32_t* flag, ErrStatus* status);
// With "FixPlacementPitch" on, every placement, fiducial mark ("N..."), glue and inspection
// sequence references exactly two marks: the first two set, the third and fourth not.
int CheckFixPlacementPitchMarks(CUnitCoreModuleData& module, ErrStatus* status);
// Head 15 of ZAN operation type 2: a shape with vacuum-break pressure control 2 and mode 0
// places softly only in modes 0 and 1 (kMsgB02E).
int CheckSoftPlaceVacuumBreakMode(CUnitCoreModuleData& module, std::int16_t partNum, ErrStatus* status);
// Every super-resolution part of vision type 18: head type 1 of 15 (kMsgB01B), camera type 1 of
// 9, 19 or 26 (kMsgB01C), a module of revision 5 to 9 or 49 (kMsgB01D).
int CheckVisionEnhancedMode(CUnitCoreModuleData& module, ErrStatus* status);
// Head 27 with the place check on: the nozzle (or the shape's minimum diameter) of at least
// 2.5 mm, and not one of the two nozzles that cannot check (kMsg5458).
int CheckPartPresenceNozzle(CUnitCoreModuleData& module, std::int16_t partNum, ErrStatus* status);
// A TVR pick-up (check direction) with the low-angle light (pattern 4) and, with the colour
// filter on, a colour other than blue: kMsgAB8A or kMsgABC2 (kMsgABC0 or kMsgABC3) by the data source.
int CheckTvrPickupLowAngleLight(CUnitCoreModuleData& module, std::int32_t colourFilter, std::int16_t partNum,
                                ErrStatus* status);
int CheckTvrChkDirLowAngleLight(CUnitCoreModuleData& module, std::int32_t colourFilter, std::int16_t partNum,
                                ErrStatus* status);
// Both low-angle light rules for each feeder part, pick-up first; a part whose finding would
// depend on the colour filter (the blue light) is traced "CheckLowAngleLightParts pending" and
// passes. 0 when a rule answers 0.
int CheckLowAngleLightParts(CUnitCoreModuleData& module, ErrStatus* status);
// With multi-mark reading on, the solder mark that the mark groups name is reported (kMsgAB81)
// and the answer is 0; else 1.
int CheckMultiMarkReadingSolder(CUnitCoreModuleData& module, ErrStatus* status);
// kMsgAB81 with the reading switch, the mark's board, reference and name.
void ReportMultiMarkSolder(CUnitCoreModuleData& module, std::int16_t mark, ErrStatus* status);
// A height (1/1000 mm) with the allowance of the panel retainer, by the panel and pallet
// thickness of the board data; the second form for head 15 (3000 with the switch on).
std::int32_t AdjustHeightForRetainer(CUnitCoreModuleData& module, std::int32_t height, std::int32_t unused);
std::int32_t AdjustHeightForRetainerZAN(CUnitCoreModuleData& module, std::int32_t height, std::int32_t zanSwitch);
// The allowance rules on the thicknesses themselves (1/1000 mm; pallet 0: none given).
std::int32_t RetainerHeight(std::int32_t height, std::int32_t panel, std::int32_t pallet, std::int32_t retainer);
std::int32_t RetainerHeightZAN(std::int32_t height, std::int32_t panel, std::int32_t pallet, std::int32_t retainer,
                               std::int32_t zanSwitch);
// 1 when the ZAN head runs its high or ultra productivity mode (IsZANHighProductivityMode,
// IsZANUltraProductivityMode), else 0. Answers 1.
int IsZANProductivityPriority(CUnitCoreModuleData& module, std::int32_t* flag, ErrStatus* status);
