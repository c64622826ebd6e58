#pragma once
// The module's top-view recognition (TVR) pass over the parts of the used feeders, and the LCR
// measurement of the part numbers against the module's LCR unit. A part's TVR settings come from
// its shape (data source 0) or its part number (1); any other source is an internal fault that
// ends the pass with 0. Findings are reported and the pass goes on.
//
// Codes: 0x59E9 (a combination of TVR settings the module cannot run; SubErrCode the data
// source), 0xAB2E (TVR placing without a TVR stand), 0x59E8 (TVR placing of the part's size),
// 0xAB2F / 0xAB3D / 0xAB3E (a head that cannot place with TVR, recognise the part from the top or
// check its direction), 0x59EA (a feature that cannot run with TVR placing), and those of the
// per-part rules (0xAB27, 0xAB28, 0x5862, 0x5860, 0x5861); 0xAB3C (LCR measurement without an
// LCR unit, warning).
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"

#include <cstdint>

// CheckTVRPartNumber for each feeder part; 0 when one answers 0.
int CheckTVRParts(CUnitCoreModuleData& module, ErrStatus* status);
// The combination of the part's TVR settings, then its placing, pick-up and direction check with
// TVR on the first placement of the part, stopping at the first that answers 0.
int CheckTVRPartNumber(CUnitCoreModuleData& module, std::int16_t partNum, ErrStatus* status);
// Without an LCR unit, the first part number with LCR measurement on (0xAB3C). Answers 1.
int CheckLCRParts(CUnitCoreModuleData& module, ErrStatus* status);
