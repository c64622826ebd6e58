#pragma once
// The use-flag rules of the marks, over any record with the mark fields (MarkType, BoardNum,
// InsertOrder, Ref, MainMark to SubMark2, SeqSkip, UseFlag): the mark-sequence records and the
// temporary marks of the older builds follow the same rules.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Board/CUnitCoreBoardData.h"
#include "ModuleClasses/Unit/ProdProg/Framework/BUnitProdProg.h"
#include "ModuleClasses/Unit/ProdProg/TmpMark/MarkRefNumbers.h"
#include "platform/Trace.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

class CUnitSection;

namespace markuse {

using RefNames = std::array<const char*, 4>;

// The most marks a program may use.
inline constexpr int kMaxUsedMarks = 3505;

template <class R>
bool KindIn(const R& r, const char* kinds) {
    return r.MarkType[0] != '\0' && std::strchr(kinds, r.MarkType[0]) != nullptr;
}

template <class R>
RefNames RefsOf(const R& r) {
    return {r.MainMark, r.SubMark, r.SubMark1, r.SubMark2};
}

template <class R>
bool AllUsed(const R* records, std::int32_t count) {
    for (std::int32_t i = 0; records != nullptr && i < count; ++i)
        if (records[i].UseFlag == 0) return false;
    return true;
}

// Each non-empty name handed to Match flags the first unused F, N or Y record (byMark: F or N
// with an insert order) before record `candidates` of the board or the panel whose Ref is the
// name; Match answers true once every one of the `count` records is used. The candidates are
// indexed by Ref and board on the first match, so that a name costs one look-up of its text and
// the records of its own board and the panel's only; once every candidate of its board and of
// the panel is used a name looks nothing up. While a matcher lives the records keep their place, kind, board, Ref and insert
// order, and a use flag is only ever set.
template <class R>
class RefMatcher {
public:
    RefMatcher(R* records, std::int32_t count, bool byMark) : m_records(records), m_count(count), m_byMark(byMark) {}

    bool Match(const RefNames& names, std::int16_t board, std::int32_t candidates) {
        if (!m_indexed) Index();
        for (const char* name : names) {
            if (name[0] == '\0') continue;
            if (Unused(board) > 0 || Unused(0) > 0) Flag(name, board, candidates);
            if (AllUsedYet()) return true;
        }
        return false;
    }

    // True when Match of any names on the board would flag nothing and answer false: every
    // candidate of the board and of the panel is used, and some record is not.
    bool Idle(std::int16_t board) {
        if (!m_indexed) Index();
        return Unused(board) == 0 && Unused(0) == 0 && !AllUsedYet();
    }

private:
    // The first unused candidate of the name before record `candidates`, if any, is used.
    void Flag(const char* name, std::int16_t board, std::int32_t candidates) {
        const std::int32_t ref = m_refs.Find(name);  // -1: no candidate has it
        Bucket* own = Find(ref, board);
        Bucket* panel = board != 0 ? Find(ref, 0) : nullptr;
        const std::int32_t a = FirstUnused(own), b = FirstUnused(panel);
        const std::int32_t i = b < 0 || (a >= 0 && a < b) ? a : b;
        if (i >= 0 && i < candidates) {
            R& r = m_records[i];
            if constexpr (requires { r.PlaceRefFlag; }) {
                if (!m_byMark) r.PlaceRefFlag = 1;
            }
            r.UseFlag = 1;
            --m_unused[static_cast<std::uint16_t>(r.BoardNum)];
        }
    }

    std::int32_t Unused(std::int16_t board) const {
        const auto slot = static_cast<std::uint16_t>(board);
        return slot < m_unused.size() ? m_unused[slot] : 0;
    }

    // The candidates of one Ref and board: m_listed[from, to), ascending.
    struct Bucket {
        std::uint32_t key;
        std::size_t from, to;
        std::size_t unusedFrom;  // the records before it are used
    };

    // A bucket's key: the number of its upper-cased Ref (numbered in the order the index meets
    // them; a unit holds fewer than 2^16 records) and its board's 16 bits.
    static std::uint32_t Key(std::int32_t ref, std::int16_t board) {
        return static_cast<std::uint32_t>(ref) << 16 | static_cast<std::uint16_t>(board);
    }

    void Index() {
        m_indexed = true;
        std::vector<std::pair<std::size_t, std::int32_t>> keyed;  // bucket and record, in record order
        const auto count = static_cast<std::size_t>(m_records != nullptr && m_count > 0 ? m_count : 0);
        keyed.reserve(count);
        m_buckets.reserve(count);
        std::size_t slots = 16;
        while (slots < 2 * count) slots *= 2;
        m_slots.assign(slots, kNoBucket);
        for (std::int32_t i = 0; m_records != nullptr && i < m_count; ++i) {
            const R& r = m_records[i];
            // KindIn(r, m_byMark ? "FN" : "FNY"), the kinds compared straight.
            const char kind = r.MarkType[0];
            if (!(kind == 'F' || kind == 'N' || (kind == 'Y' && !m_byMark)) || (m_byMark && r.InsertOrder == 0)) continue;
            const std::uint32_t key = Key(m_refs.Add(r.Ref), r.BoardNum);
            std::size_t& bucket = m_slots[SlotOf(key)];
            if (bucket == kNoBucket) {
                bucket = m_buckets.size();
                m_buckets.push_back({key, 0, 0, 0});
            }
            ++m_buckets[bucket].to;  // counted here, placed below
            const auto slot = static_cast<std::uint16_t>(r.BoardNum);
            // Grown by doubling: a board beyond the last has no candidates (0) either way.
            if (slot >= m_unused.size()) m_unused.resize(std::max(slot + std::size_t{1}, 2 * m_unused.size()), 0);
            if (r.UseFlag == 0) ++m_unused[slot];
            keyed.emplace_back(bucket, i);
        }
        // Each bucket's records side by side, ascending as the records were met.
        std::size_t from = 0;
        for (Bucket& bucket : m_buckets) {
            const std::size_t size = bucket.to;
            bucket.from = bucket.unusedFrom = bucket.to = from;
            from += size;
        }
        m_listed.resize(keyed.size());
        for (const auto& [bucket, record] : keyed) m_listed[m_buckets[bucket].to++] = record;
    }

    // The slot of the key in the open-addressed table: its bucket's, or the free one where it goes.
    std::size_t SlotOf(std::uint32_t key) const {
        const std::size_t mask = m_slots.size() - 1;
        // The product's low bits hold only the board's: its high bits are folded in, so that the
        // Refs of one board do not share a slot.
        std::uint32_t hash = key * 2654435761u;
        hash ^= hash >> 16;
        std::size_t at = static_cast<std::size_t>(hash) & mask;
        while (m_slots[at] != kNoBucket && m_buckets[m_slots[at]].key != key) at = (at + 1) & mask;
        return at;
    }

    Bucket* Find(std::int32_t ref, std::int16_t board) {
        if (ref < 0) return nullptr;
        const std::size_t bucket = m_slots[SlotOf(Key(ref, board))];
        return bucket != kNoBucket ? &m_buckets[bucket] : nullptr;
    }

    // The bucket's first unused record, -1 when all are used.
    std::int32_t FirstUnused(Bucket* bucket) const {
        if (bucket == nullptr) return -1;
        auto& at = bucket->unusedFrom;
        while (at < bucket->to && m_records[m_listed[at]].UseFlag != 0) ++at;
        return at < bucket->to ? m_listed[at] : -1;
    }

    bool AllUsedYet() {
        while (m_records != nullptr && m_usedFrom < m_count && m_records[m_usedFrom].UseFlag != 0) ++m_usedFrom;
        return m_records == nullptr || m_usedFrom >= m_count;
    }

    R* m_records;
    std::int32_t m_count;
    bool m_byMark;
    bool m_indexed = false;
    std::int32_t m_usedFrom = 0;  // the records before it are used
    std::vector<std::int32_t> m_unused;  // the candidates not used yet, by board's 16 bits
    MarkRefNumbers m_refs;
    static constexpr std::size_t kNoBucket = SIZE_MAX;
    std::vector<std::int32_t> m_listed;  // the candidates by bucket
    std::vector<Bucket> m_buckets;       // in the order the index met them
    std::vector<std::size_t> m_slots;    // open addressing by key: a bucket or kNoBucket
};

// The marks of `kind` on the panel and on boards not skipped are used. 0 when a board's skip
// cannot be had.
template <class R>
int BoardKindUseFlag(R* records, std::int32_t count, char kind, CUnitCoreBoardData* boards, ErrStatus* status) {
    for (std::int32_t i = 0; i < count; ++i) {
        R& r = records[i];
        if (r.MarkType[0] != kind) continue;
        if (r.BoardNum != 0) {
            std::int32_t skip = 0;
            if (boards == nullptr || !boards->GetProgBoardSkip(r.BoardNum, &skip, status)) return 0;
            if (skip == 1) continue;
        }
        r.UseFlag = 1;
    }
    return 1;
}

template <class R>
void EdgeMarkUseFlag(R* records, std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i)
        if (records[i].MarkType[0] == 'E') records[i].UseFlag = 1;
}

// A board's height mark is read only when the board is not skipped and has something placed or
// glued on it; the panel's always. 0 when a board's skip cannot be had.
template <class R>
int HeightMarkUseFlag(R* records, std::int32_t count, CUnitCoreBoardData* boards, ErrStatus* status) {
    for (std::int32_t i = 0; i < count; ++i) {
        R& r = records[i];
        if (r.MarkType[0] != 'H') continue;
        if (r.BoardNum == 0) {
            r.UseFlag = 1;
            continue;
        }
        std::int32_t skip = 0;
        if (boards == nullptr || !boards->GetProgBoardSkip(r.BoardNum, &skip, status)) return 0;
        ErrStatus own{0, 0};
        std::uint16_t placed = 0, glued = 0;
        boards->GetProgPlaceSeqCount(r.BoardNum, &placed, &own);
        boards->GetProgGlueSeqCount(r.BoardNum, &glued, &own);
        if (skip != 1 && (placed > 0 || glued > 0)) r.UseFlag = 1;
    }
    return 1;
}

// The reference marks of the marks themselves, in the records' order from the second: unused F,
// N and Y marks, skipped bad marks and unused board height marks name none. True once every
// record is used.
template <class R>
bool RefsOfMarks(R* records, std::int32_t count) {
    RefMatcher<R> matcher(records, count, true);
    for (std::int32_t i = 1; records != nullptr && i < count; ++i) {
        const R& r = records[i];
        const bool unused = r.UseFlag == 0;
        if ((KindIn(r, "FNY") && unused) || (r.MarkType[0] == 'B' && r.SeqSkip != 0) ||
            (r.MarkType[0] == 'H' && r.BoardNum != 0 && unused))
            continue;
        if (matcher.Match(RefsOf(r), r.BoardNum, i)) return true;
    }
    return false;
}

// The records in use, counted over all `count` records and traced. With `limit`, more than 3505
// is the finding kMsg5D1E of the failed step `func`: reported without texts, the status cleared.
template <class R>
std::uint16_t CountupUsedMarks(const BUnitProdProg& unit, const R* records, std::int32_t count, bool limit,
                               const char* func, ErrStatus* status) {
    std::uint16_t used = 0;
    for (std::int32_t i = 0; records != nullptr && i < count; ++i)
        if (records[i].UseFlag != 0) ++used;
    Trace("=============================");
    TracePrintf("UseMark:[%u]", static_cast<unsigned>(used));
    Trace("=============================");
    if (limit && used > kMaxUsedMarks) {
        Trace("!!!!! MarkSeqCountOver");
        *status = {kMsg5D1E, 0};
        unit.ReportPrgNG(func, status);
    }
    return used;
}

// The partner module's placement lines of an open PLACEMENT section: each line's board and
// reference names go to `match` (true: every mark is used, the walk ends). 0 when an item cannot
// be read or the check is cancelled.
int ReadPairPlacements(CUnitSection& section, const std::function<bool(const RefNames&, std::int16_t)>& match,
                       ErrStatus* status);

}  // namespace markuse
