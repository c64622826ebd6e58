#pragma once
// A column of all records of a host cursor read through the host's column read of many records
// (IHostJobReader::ColumnEntry::records), a block of records a call, without moving the cursor.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "JobAccess/JobAccessContext.h"

namespace hostmode {

inline constexpr std::int32_t kColumnBlock = 256;  // records a call

// Calls onBlock(first, texts, lengths, given) for `column` (0 up) of the records from the first on,
// a block of `given` records from record `first` a call (texts[i] null where record first + i has
// no such item), while onBlock answers true; false when it answered false. The texts are valid
// only within the call of onBlock (the next block's read may end them). Only for an entry that
// offers `records`.
template <class OnBlock>
bool ForEachBlockOfColumn(const IHostJobReader::ColumnEntry& entry, std::int32_t column, OnBlock&& onBlock) {
    const char* texts[kColumnBlock];
    std::size_t lengths[kColumnBlock];
    for (std::int32_t first = 0;; first += kColumnBlock) {
        // No more than the block is taken, whatever the host answers.
        const std::int32_t given =
            std::min(entry.records(entry.handle, column, first, kColumnBlock, texts, lengths), kColumnBlock);
        if (given > 0 && !onBlock(first, static_cast<const char* const*>(texts), static_cast<const std::size_t*>(lengths), given))
            return false;
        if (given < kColumnBlock) return true;
    }
}

// Calls onText(record, text, length) for `column` of each record as ForEachBlockOfColumn reads
// them, while onText answers true; false when it answered false.
template <class OnText>
bool ForEachRecordOfColumn(const IHostJobReader::ColumnEntry& entry, std::int32_t column, OnText&& onText) {
    return ForEachBlockOfColumn(entry, column,
                                [&](std::int32_t first, const char* const* texts, const std::size_t* lengths,
                                    std::int32_t given) {
                                    for (std::int32_t i = 0; i < given; ++i)
                                        if (!onText(first + i, texts[i], lengths[i])) return false;
                                    return true;
                                });
}

}  // namespace hostmode
