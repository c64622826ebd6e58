#pragma once
// The module's top-view recognition (TVR) pass over the parts of the used feeders, and the LCR
// measurement of the part numbers against the module's LCR unit. A part's TVR settings come from
// its shape (data source 0) or its part number (1); any other source is an internal fault that
// ends the pass with 0. Findings are reported and the pass goes on.
//
// Codes: kMsg59E9 (a combination of TVR settings the module cannot run; SubErrCode the data
// source), kMsgAB2E (TVR placing without a TVR stand), kMsg59E8 (TVR placing of the part's size),
// kMsgAB2F / kMsgAB3D / kMsgAB3E (a head that cannot place with TVR, recognise the part from the top or
// check its direction), kMsg59EA (a feature that cannot run with TVR placing), and those of the
// per-part rules (kMsgAB27, kMsgAB28, kMsg5862, kMsg5860, kMsg5861); kMsgAB3C (LCR measurement without an
// LCR unit, warning).
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"

#include <cstdint>

// CheckTVRPartNumber for each feeder part; 0 when one answers 0.
int CheckTVRParts(CUnitCoreModuleData& module, ErrStatus* status);
// The combination of the part's TVR settings, then its placing, pick-up and direction check with
// TVR on the first placement of the part, stopping at the first that answers 0.
int CheckTVRPartNumber(CUnitCoreModuleData& module, std::int16_t partNum, ErrStatus* status);
// Without an LCR unit, the first part number with LCR measurement on (kMsgAB3C). Answers 1.
int CheckLCRParts(CUnitCoreModuleData& module, ErrStatus* status);
