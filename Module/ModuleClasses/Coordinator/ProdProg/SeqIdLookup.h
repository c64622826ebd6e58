#pragma once
// Whether the loaded sequence of a core index holds a record of a sequence ID: the job access
// asks it while a sequence pass reads, to present only the module's records.
#include "JobAccess/JobAccessContext.h"

// The place-order table for placements; the glue, inspection and solder-inspection units' own
// search by sequence ID for theirs.
bool HasSequenceId(JobSeqKind kind, int coreIndex, long id);
