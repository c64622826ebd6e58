/*
 * Decides from the kind, names and side of each lane entry which lanes a run checks and how they
 * relate. Entries of unknown kind are left out. Two-lane runs get a run type, while multi-lane
 * runs get a bit mask built by comparing entries with the last one accepted. The functions keep no
 * state and report no errors: an empty selection is left to the caller.
 */
#include "Engine/LaneClassification.h"

#include "Common/TextHelpers.h"

namespace {

bool SameNames(const DtchkLaneEntry& a, const DtchkLaneEntry& b) {
    return StrNCmpNoCase(a.jobName, b.jobName, kLaneNameSize) == 0 &&
           StrNCmpNoCase(a.revision, b.revision, kLaneNameSize) == 0 &&
           StrNCmpNoCase(a.name3, b.name3, kLaneNameSize) == 0 && a.secondNameFlag == b.secondNameFlag;
}

// The two sides of one job: one side 0 and the other 1; a side of entry 1 other than 0 and 1
// passes whatever entry 2's side is.
bool IsPairOfSides(const DtchkLaneEntry& a, const DtchkLaneEntry& b) {
    if (!SameNames(a, b)) return false;
    if (a.side != 0 && a.side != 1) return true;
    return (a.side == 0 && b.side == 1) || (a.side == 1 && b.side == 0);
}

bool IsOtherSide(const DtchkLaneEntry& a, const DtchkLaneEntry& b) { return SameNames(a, b) && a.side != b.side; }

bool IsKnownKind(int kind) { return kind == kLaneKindHost || kind == kLaneKindBase; }

}  // namespace

bool IsSameJob(const DtchkLaneEntry& a, const DtchkLaneEntry& b) { return SameNames(a, b) && a.side == b.side; }

TwoLaneClass ClassifyTwoLanes(const DtchkLaneEntry& first, const DtchkLaneEntry& second) {
    TwoLaneClass c;
    const int k1 = first.laneKind;
    const int k2 = second.laneKind;
    c.needsBase = k1 == kLaneKindBase || k2 == kLaneKindBase;
    if (IsKnownKind(k1) && IsKnownKind(k2)) {
        c.checked[0] = 0;
        c.checked[1] = 1;
        // With a base entry on either side no lane is dropped, whatever the names; two base
        // entries with the same job are the only way to the same-job type here.
        if (k1 == kLaneKindBase || k2 == kLaneKindBase) {
            c.runType = k1 == kLaneKindBase && k2 == kLaneKindBase && IsSameJob(first, second) ? kRunSameJob : kRunTwoJobs;
        } else if (IsSameJob(first, second)) {
            c.runType = kRunSameJob;
        } else if (IsPairOfSides(first, second)) {
            c.runType = kRunTwoJobs;
        } else {
            // Two host entries for unrelated jobs are not run together: only the first is checked.
            c.checked[1] = -1;
            c.runType = kRunSingle;
        }
    } else if (IsKnownKind(k1)) {
        c.checked[0] = 0;
        c.runType = kRunSingle;
    } else if (IsKnownKind(k2)) {
        c.checked[0] = 1;
        c.runType = kRunSingle;
    }
    return c;
}

MultiLaneClass ClassifyMultiLanes(const DtchkLaneEntry* entries, int count) {
    MultiLaneClass c;
    // Index of the last accepted entry, not simply the previous one: with unrelated host jobs A,
    // B, A the second is dropped and the third is compared with the first, giving mask 5.
    int last = -1;
    for (int i = 0; i < count; ++i) {
        const DtchkLaneEntry& e = entries[i];
        bool checked = false;
        if (e.laneKind == kLaneKindHost) {
            if (last < 0 || IsSameJob(entries[last], e)) {
                checked = true;
            } else if (entries[last].laneKind != kLaneKindHost || IsOtherSide(entries[last], e)) {
                checked = true;
                c.singleJob = false;
            }
        } else if (e.laneKind == kLaneKindBase) {
            checked = true;
            c.needsBase = true;
            if (last >= 0 && !IsSameJob(entries[last], e)) c.singleJob = false;
        }
        if (checked) {
            c.mask |= 1u << i;
            last = i;
        }
    }
    return c;
}
