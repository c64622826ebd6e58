/*
 * Finds a catalogue entry by binary search, which relies on the entries being sorted by key.
 */
#include "MessageTable.h"

#include <algorithm>

namespace msgtable {

const Entry* FindEntry(const Table& table, std::uint32_t key) {
    const Entry* end = table.entries + table.entryCount;
    const Entry* e = std::lower_bound(table.entries, end, key,
                                      [](const Entry& entry, std::uint32_t k) { return entry.key < k; });
    // The search may stop at a larger key or the end.
    return e != end && e->key == key ? e : nullptr;
}

}  // namespace msgtable
