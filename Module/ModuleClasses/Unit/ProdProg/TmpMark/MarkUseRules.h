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
    const char kind = r.MarkType[0];
    for (; kind != '\0' && *kinds != '\0'; ++kinds)
        if (*kinds == kind) return true;
    return false;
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
// chained by board on the first match, and a board's candidates are listed by Ref the first time
// a name of that board (or, for the panel, of any board) asks, so that a walk that names the marks
// of a few boards among many reads the Refs of those boards only; a name then costs one look-up of
// its text and a search of its own board's and the panel's candidates. Once every candidate of its
// board and of the panel is used a name looks nothing up. While a matcher lives the records keep
// their place, kind, board, Ref and insert order, and a use flag is only ever set.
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

    // The first n of [from, count) on whose board (boardOf(n)) Match may flag something or answer
    // true, count when none: those passed over are on boards whose candidates and the panel's are
    // all used while some record is not, where Match of any names would flag nothing and answer
    // false.
    template <class BoardOf>
    std::size_t NextBusy(std::size_t from, std::size_t count, BoardOf boardOf) {
        if (!m_indexed) Index();
        // Nothing is flagged while boards are passed over: the panel's count and the answer hold.
        if (Unused(0) > 0 || AllUsedYet()) return from;
        const Board* counts = m_boards.data();
        const std::size_t size = m_boards.size();
        for (; from < count; ++from) {
            const auto slot = static_cast<std::uint16_t>(boardOf(from));
            if (slot < size && counts[slot].unused > 0) break;
        }
        return from;
    }

private:
    // The candidates of one board: chained from `head` through m_chain in the order met until
    // numbered, then m_listed[from, to), by Ref number and record.
    struct Board {
        std::int32_t head = -1;  // the last candidate met, -1: none
        std::int32_t unused = 0;
        std::uint32_t from = 0, to = 0;
        bool numbered = false;
    };

    // A candidate; `next` is read at the first of each Ref's run: the records of the run before it
    // are used.
    struct Listed {
        std::int32_t ref;
        std::int32_t record;
        std::uint32_t next;
    };

    // The first unused candidate of the name before record `candidates`, if any, is used.
    void Flag(const char* name, std::int16_t board, std::int32_t candidates) {
        // Both boards are numbered before the name is looked up: its form is known if either has it.
        Board* own = Numbered(board);
        Board* panel = board != 0 ? Numbered(0) : nullptr;
        const std::int32_t ref = m_refs.Find(name);  // -1: no numbered candidate has it
        const std::int32_t a = FirstUnused(own, ref), b = FirstUnused(panel, ref);
        const std::int32_t i = b < 0 || (a >= 0 && a < b) ? a : b;
        if (i >= 0 && i < candidates) {
            R& r = m_records[i];
            if constexpr (requires { r.PlaceRefFlag; }) {
                if (!m_byMark) r.PlaceRefFlag = 1;
            }
            r.UseFlag = 1;
            --m_boards[static_cast<std::uint16_t>(r.BoardNum)].unused;
        }
    }

    std::int32_t Unused(std::int16_t board) const {
        const auto slot = static_cast<std::uint16_t>(board);
        return slot < m_boards.size() ? m_boards[slot].unused : 0;
    }

    bool Candidate(const R& r) const {
        // KindIn(r, m_byMark ? "FN" : "FNY"), the kinds compared straight.
        const char kind = r.MarkType[0];
        return (kind == 'F' || kind == 'N' || (kind == 'Y' && !m_byMark)) && !(m_byMark && r.InsertOrder == 0);
    }

    // The candidates chained and their unused ones counted by board, in one pass.
    void Index() {
        m_indexed = true;
        const std::int32_t count = m_records != nullptr && m_count > 0 ? m_count : 0;
        m_chain.resize(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i) {
            const R& r = m_records[i];
            if (!Candidate(r)) continue;
            const auto slot = static_cast<std::uint16_t>(r.BoardNum);
            // Grown by doubling: a board beyond the last has no candidates either way.
            if (slot >= m_boards.size()) m_boards.resize(std::max(slot + std::size_t{1}, 2 * m_boards.size()));
            Board& b = m_boards[slot];
            m_chain[static_cast<std::size_t>(i)] = b.head;
            b.head = i;
            if (r.UseFlag == 0) ++b.unused;
        }
    }

    // The board's candidates listed, numbered by Ref and ordered by number and record; null when
    // it has none.
    Board* Numbered(std::int16_t board) {
        const auto slot = static_cast<std::uint16_t>(board);
        if (slot >= m_boards.size() || m_boards[slot].head < 0) return nullptr;
        Board& b = m_boards[slot];
        if (!b.numbered) {
            b.numbered = true;
            b.from = static_cast<std::uint32_t>(m_listed.size());
            for (std::int32_t i = b.head; i >= 0; i = m_chain[static_cast<std::size_t>(i)])
                m_listed.push_back({m_refs.Add(m_records[i].Ref), i, 0});
            b.to = static_cast<std::uint32_t>(m_listed.size());
            const auto first = m_listed.begin() + b.from, last = m_listed.begin() + b.to;
            std::sort(first, last, [](const Listed& x, const Listed& y) {
                return x.ref != y.ref ? x.ref < y.ref : x.record < y.record;
            });
            for (std::uint32_t k = b.from; k < b.to; ++k) m_listed[k].next = k;
        }
        return &b;
    }

    // The first unused record of the Ref on the board, -1 when it has none or all are used.
    std::int32_t FirstUnused(Board* board, std::int32_t ref) {
        if (board == nullptr || ref < 0) return -1;
        const auto first = m_listed.begin() + board->from, last = m_listed.begin() + board->to;
        const auto run = std::lower_bound(first, last, ref, [](const Listed& x, std::int32_t r) { return x.ref < r; });
        if (run == last || run->ref != ref) return -1;
        std::uint32_t& at = run->next;
        while (at < board->to && m_listed[at].ref == ref && m_records[m_listed[at].record].UseFlag != 0) ++at;
        return at < board->to && m_listed[at].ref == ref ? m_listed[at].record : -1;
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
    std::vector<Board> m_boards;  // by board's 16 bits
    std::vector<std::int32_t> m_chain;  // by record: the candidate of its board met before it, -1: none
    std::vector<Listed> m_listed;       // the candidates of the numbered boards, board by board
    MarkRefNumbers m_refs;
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
