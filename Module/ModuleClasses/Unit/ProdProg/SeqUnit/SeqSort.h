#pragma once
// The sort of a sequence unit's records by one key: a quicksort over an explicit stack of 32
// ranges that leaves ranges of up to 10 records, then one straight insertion pass over all
// records. The order of equal keys (an invalid and a skipped record may share an insert order)
// is the one this method gives.
#include <utility>

namespace seqsort {

template <class Record, class Key>
void Sort(Record* r, int count, Key key) {
    constexpr int kCutOff = 10;
    constexpr int kStackRanges = 32;
    struct Range {
        int lo, hi;
    };
    Range stack[kStackRanges];
    int top = 0;
    int lo = 0, hi = count - 1;
    for (;;) {
        while (hi - lo > kCutOff) {
            const auto pivot = key(r[(lo + hi) / 2]);
            int i = lo, j = hi;
            for (;;) {
                while (key(r[i]) < pivot) ++i;
                while (pivot < key(r[j])) --j;
                if (i >= j) break;
                std::swap(r[i], r[j]);
                ++i;
                --j;
            }
            // The smaller side next; the larger one waits on the stack when it is worth sorting.
            Range left{lo, i - 1}, right{j + 1, hi};
            const bool leftLarger = left.hi - left.lo > right.hi - right.lo;
            const Range larger = leftLarger ? left : right;
            const Range smaller = leftLarger ? right : left;
            if (larger.hi - larger.lo + 1 > kCutOff && top < kStackRanges) stack[top++] = larger;
            lo = smaller.lo;
            hi = smaller.hi;
        }
        if (top == 0) break;
        --top;
        lo = stack[top].lo;
        hi = stack[top].hi;
    }
    // Each record moves down past the records before it whose key is greater.
    for (int i = 1; i < count; ++i) {
        const Record moving = r[i];
        int j = i;
        for (; j > 0 && key(moving) < key(r[j - 1]); --j) r[j] = r[j - 1];
        r[j] = moving;
    }
}

}  // namespace seqsort
