#pragma once
// The parts that the head's part sensor (Gjv) inspects after pickup, by part number: part
// presence, tombstone and height control, skewed pickup and upside-down detection against the
// head, its sensor and the shapes' settings. Findings are reported and the pass goes on; 0 only
// when a setting cannot be read or a step answers 0.
//
// Codes: kMsg5463 / kMsg54CB (part too low for part presence; SubErrCode kMsg59E8 for a part picked
// and placed with TVR), kMsg5469 (upside-down detection of the part's height), kMsg546B (a head
// without upside-down detection), kMsg547E (a part number the sensor cannot inspect, warning),
// kMsg547F (a ZOKM part inspected after a taller part of its board), and those of the sensor steps (kMsg5454, kMsg5455, kMsg5456, kMsg54DD,
// kMsg546A, kMsgAB0F, kMsgAB67 to kMsgAB71).
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"

#include <cstdint>

// On heads 2, 3, 7, 9 to 13, 15, 18 to 21, 25, 26 with a part sensor: each part number (on heads
// 20 and 25 those placed with tool kind 3) by its shape's place check, height check, flux with
// dipping check and pickup-feeder check (taped parts), its skew check and upside-down check.
// On the ZOKM head (13) with `flag` 0 each such part number is held against the sensor's part
// size (kMsg547E) and the placements against the height order (kMsg547F). `flag` is the
// coordinator's word (0).
int CheckGjvParts(CUnitCoreModuleData& module, std::int32_t flag, ErrStatus* status);
// Part presence: a shape below 450 micrometres (heads 3, 11, 18 with part sensor 1), 70 (head
// 15), 100 (head 26) or 120 (kMsg5463).
int CheckGjvExistPartsHeight(CUnitCoreModuleData& module, std::int16_t partNum, std::int16_t shape,
                             ErrStatus* status);
// Part presence on the wide sensor (heads 10 and 19): without sensor types below 500
// micrometres (kMsg5463); with one below 70 (kMsg5463) or 120 (kMsg54CB).
int CheckGjvExistPartsHeightZUV(CUnitCoreModuleData& module, std::int16_t partNum, std::int16_t shape,
                                ErrStatus* status);
// Upside-down detection: a height below 70 (head 15) or 120 micrometres, or above 1200 (kMsg5469).
// A part of at most 450 micrometres each way is traced: the thin-part rule is not checked.
// Answers 0 only when the shape cannot be read.
int CheckGjvPartsHeight(CUnitCoreModuleData& module, std::int16_t partNum, ErrStatus* status);
// A part number whose part and pickup offsets do not fit the sensor (kMsg547E, warning). Answers 1.
int CheckGjvPartNumber(CUnitCoreModuleData& module, std::int16_t partNum, ErrStatus* status);
