#pragma once
// Whether the loaded sequence of a core index holds a record of a sequence ID: the job access
// asks it while a sequence pass reads, to present only the module's records.
#include "JobAccess/JobAccessContext.h"

// The place-order table for placements; the glue, inspection and solder-inspection units' own
// search by sequence ID for theirs.
bool HasSequenceId(JobSeqKind kind, int coreIndex, long id);
// Every ID that HasSequenceId finds for placements, from the place-order table (sorted by ID, as
// before each count); false for the other kinds, which are asked ID by ID.
bool SequenceIds(JobSeqKind kind, int coreIndex, std::vector<std::int32_t>& ids);
