#pragma once
// The number of a lane's placements that are not skipped, read through the job access of the
// lane's kind (set for the lane before the count): the model's PLACEMENT order less the records
// whose board, part number or own skip flag is skipped.
#include "Engine/StartRecord.h"
#include "platform/ErrorInfo.h"

#include <cstdint>

// Where the count sends what it finds: a placement section missing (kMsg5C06) or without records
// (kMsg5C07), and job-access calls that failed.
class PlaceSeqCountReport {
public:
    virtual ~PlaceSeqCountReport() = default;
    virtual void Finding(std::uint32_t code) = 0;
    virtual void JobAccessFailure(const char* call, const ERROR_INFO& status) = 0;
};

// Lane kind 1 through the host's reader, 2 through the job image; any other kind counts 0.
std::uint32_t CountNotSkippedPlaceSeq(const DtchkLaneEntry& entry, int lane, PlaceSeqCountReport& report);
