// The sorts of the records in use (less the reserved records of duplicated sequences until they
// are filled): a quicksort with an explicit stack of 32 ranges that leaves
// ranges of up to 11 records, then a straight insertion pass over the whole range. The record
// order (and with it every record index and the order of the reports) follows this method. The
// method orders the records' indices; the records then move once, to their sorted places.
#include "ModuleClasses/Unit/ProdProg/MarkSeq/CUnitCoreMarkSeq.h"

#include "platform/Trace.h"

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

constexpr int kCutOff = 10;
constexpr int kStackRanges = 32;

template <class T, class Less>
void QuickSort(T* r, int count, Less less) {
    struct Range {
        int lo, hi;
    };
    Range stack[kStackRanges];
    int top = 0;
    int lo = 0, hi = count - 1;
    for (;;) {
        while (hi - lo > kCutOff) {
            const T pivot = r[(lo + hi) / 2];
            int i = lo, j = hi;
            while (i <= j) {
                while (less(r[i], pivot)) ++i;
                while (less(pivot, r[j])) --j;
                if (i <= j) std::swap(r[i++], r[j--]);
            }
            // The smaller side next, the larger one kept for later.
            Range larger{lo, j};
            if (j - lo < hi - i) {
                larger = {i, hi};
                hi = j;
            } else {
                lo = i;
            }
            if (larger.hi - larger.lo > kCutOff && top < kStackRanges) stack[top++] = larger;
        }
        if (top == 0) break;
        --top;
        lo = stack[top].lo;
        hi = stack[top].hi;
    }
}

// Each record moves down past the records that sort after it: equal keys keep their order.
template <class T, class Less>
void InsertSort(T* r, int count, Less less) {
    for (int i = 1; i < count; ++i) {
        const T moving = r[i];
        int j = i;
        for (; j > 0 && less(moving, r[j - 1]); --j) r[j] = r[j - 1];
        r[j] = moving;
    }
}

// The keys met by a sort and the order it worked out for them.
template <class K>
struct Worked {
    std::vector<K> keys;
    std::vector<int> order;
};

// Orders the records' keys' indices (or takes the order one of the `entries` memos, latest first,
// holds for the same keys, keeping the new one there first), then moves each record that changes
// place once, along the cycles of the order.
template <class Key, class K = std::invoke_result_t<Key, const MarkSeqRecord&>, class Memo = Worked<K>>
void SortRecords(const char* name, MarkSeqRecord* r, int count, Key key, Memo* memos = nullptr,
                 std::size_t entries = 0) {
    TracePrintf("%s PrgSt", name);
    if (r != nullptr && count > 1) {
        std::vector<K> keys(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) keys[static_cast<std::size_t>(i)] = key(r[i]);
        // Keys that ascend with no two alike are in the one order any sort gives them.
        if (std::adjacent_find(keys.begin(), keys.end(), [](const K& a, const K& b) { return !(a < b); }) ==
            keys.end()) {
            TracePrintf("%s END", name);
            return;
        }
        std::vector<int> order;
        std::size_t hit = 0;
        while (hit < entries && memos[hit].keys != keys) ++hit;
        if (hit < entries) {
            std::rotate(memos, memos + hit, memos + hit + 1);
            order = memos[0].order;
        } else {
            order.resize(static_cast<std::size_t>(count));
            std::iota(order.begin(), order.end(), 0);
            const auto byIndex = [&](int a, int b) {
                return keys[static_cast<std::size_t>(a)] < keys[static_cast<std::size_t>(b)];
            };
            QuickSort(order.data(), count, byIndex);
            InsertSort(order.data(), count, byIndex);
            if (entries > 0) {
                std::rotate(memos, memos + entries - 1, memos + entries);  // the oldest makes way
                memos[0].keys = std::move(keys);
                memos[0].order = order;
            }
        }
        // Place i takes record order[i].
        for (int start = 0; start < count; ++start) {
            int from = order[static_cast<std::size_t>(start)];
            if (from == start || from < 0) continue;
            const MarkSeqRecord held = r[start];
            int at = start;
            while (from != start) {
                r[at] = r[from];
                order[static_cast<std::size_t>(at)] = -1;
                at = from;
                from = order[static_cast<std::size_t>(at)];
            }
            r[at] = held;
            order[static_cast<std::size_t>(at)] = -1;
        }
    }
    TracePrintf("%s END", name);
}

}  // namespace

void CUnitCoreMarkSeq::PriSortBySeqId() {
    SortRecords("PriSortBySeqId", m_pMarkSeqRecords, PriSortCount(), [](const MarkSeqRecord& r) { return r.SeqID; });
}

void CUnitCoreMarkSeq::PriSortByBrdNum() {
    SortRecords("PriSortByBrdNum", m_pMarkSeqRecords, PriSortCount(), [](const MarkSeqRecord& r) { return r.BoardNum; },
                m_boardSorts.data(), m_boardSorts.size());
}

void CUnitCoreMarkSeq::PriSortByOrder() {
    SortRecords("PriSortByOrder", m_pMarkSeqRecords, PriSortCount(), [](const MarkSeqRecord& r) { return r.OrderKey; });
}

void CUnitCoreMarkSeq::PriSortByUsedOrder() {
    // Used records first: the key's first member is 0 for them.
    SortRecords("PriSortByUsedOrder", m_pMarkSeqRecords, PriSortCount(),
                [](const MarkSeqRecord& r) { return std::make_pair(r.UseFlag != 0 ? 0 : 1, r.OrderKey); });
}
