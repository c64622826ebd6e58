#pragma once
// A column of all records of a host cursor read through the host's column read of many records
// (IHostJobReader::ColumnEntry::records), a block of records a call, without moving the cursor.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "JobAccess/JobAccessContext.h"

namespace hostmode {

inline constexpr std::int32_t kColumnBlock = 256;  // records a call

// Calls onText(record, text, length) for `column` (0 up) of each record from the first on, text
// null where the record has no such item, while onText answers true; false when it answered
// false. The texts are valid only within the call of onText (the next block's read may end them).
// Only for an entry that offers `records`.
template <class OnText>
bool ForEachRecordOfColumn(const IHostJobReader::ColumnEntry& entry, std::int32_t column, OnText&& onText) {
    const char* texts[kColumnBlock];
    std::size_t lengths[kColumnBlock];
    for (std::int32_t first = 0;; first += kColumnBlock) {
        // No more than the block is taken, whatever the host answers.
        const std::int32_t given =
            std::min(entry.records(entry.handle, column, first, kColumnBlock, texts, lengths), kColumnBlock);
        for (std::int32_t i = 0; i < given; ++i)
            if (!onText(first + i, texts[i], lengths[i])) return false;
        if (given < kColumnBlock) return true;
    }
}

}  // namespace hostmode
