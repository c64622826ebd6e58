#pragma once
// The consistency checks after the download, in their fixed order: the machine configuration
// against the parts, the parts against heads, nozzles, cameras and trays, the sequences against
// panel and conveyor, and the vision settings. Each check reports its own findings and answers 1;
// one that cannot do its work answers 0 and ends the chain, unless the chain does not use its
// answer.
#include "platform/ErrorReport.h"

// The chain of the core index: 1 when every check whose answer is used answered 1, else 0 (the
// chain stops at that check). The answer of the last check is the chain's answer.
int RunDataCheckChain(int coreIndex, ErrStatus* status);
