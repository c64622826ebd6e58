#pragma once
// The use-flag rules of the marks, over any record with the mark fields (MarkType, BoardNum,
// InsertOrder, Ref, MainMark to SubMark2, SeqSkip, UseFlag): the mark-sequence records and the
// temporary marks of the older builds follow the same rules.
#include "Common/TextHelpers.h"
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Board/CUnitCoreBoardData.h"
#include "ModuleClasses/Unit/ProdProg/Framework/BUnitProdProg.h"
#include "platform/Trace.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>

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

// Each non-empty name flags the first unused F, N or Y record (byMark: F or N with an insert
// order, before record `candidates`) of the board or the panel whose Ref is the name; true once
// every one of the `count` records is used.
template <class R>
bool MatchRefNames(R* records, std::int32_t count, const RefNames& names, std::int16_t board,
                   std::int32_t candidates, bool byMark) {
    for (const char* name : names) {
        if (name[0] == '\0') continue;
        for (std::int32_t i = 0; i < candidates; ++i) {
            R& r = records[i];
            if (r.UseFlag != 0 || (r.BoardNum != board && r.BoardNum != 0)) continue;
            if (!KindIn(r, byMark ? "FN" : "FNY") || (byMark && r.InsertOrder == 0)) continue;
            if (StrCmpNoCase(r.Ref, name) != 0) continue;
            if constexpr (requires { r.PlaceRefFlag; }) {
                if (!byMark) r.PlaceRefFlag = 1;
            }
            r.UseFlag = 1;
            break;
        }
        if (AllUsed(records, count)) return true;
    }
    return false;
}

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
    for (std::int32_t i = 1; records != nullptr && i < count; ++i) {
        const R& r = records[i];
        const bool unused = r.UseFlag == 0;
        if ((KindIn(r, "FNY") && unused) || (r.MarkType[0] == 'B' && r.SeqSkip != 0) ||
            (r.MarkType[0] == 'H' && r.BoardNum != 0 && unused))
            continue;
        if (MatchRefNames(records, count, RefsOf(r), r.BoardNum, i, true)) return true;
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
