// The getters and sequence counts of the board data unit.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Board/CUnitCoreBoardData.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitTrace.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"
#include "platform/Trace.h"

#include <vector>

namespace {

constexpr const char* kSource = "CUnitCoreBoardData";

// The record of each board number (the first one that has it) of a core's boards, made on the
// first look-up after they are loaded and forgotten when a board number is set or the boards go.
// Kept beside the unit, on the heap, so that it takes no room of the program pool.
struct BoardIndex {
    const CUnitCoreBoardData* owner = nullptr;  // null: no index
    std::vector<std::int16_t> recordOf;         // by board number; -1: no record
};
// One slot per core index; the owner pointer tells whether the slot was built for the asking unit.
BoardIndex g_boardIndexes[kCoreIndexes];

// Null for an index out of range, which makes the look-up fall back to a scan of the records.
BoardIndex* BoardIndexOf(int coreIndex) {
    return coreIndex >= 0 && coreIndex < kCoreIndexes ? &g_boardIndexes[coreIndex] : nullptr;
}

bool NullOut(const void* out, const char* getter, long line) {
    if (out != nullptr) return false;
    ReportInternalError(ERR_NULL_OBJECT, CUnitCoreBoardData::kUnitCode, kSource, getter, REPORT_NULL, line);
    return true;
}

}  // namespace

// The index is both input and output. With -1 on entry only the panel record is required and
// boardNum is ignored; with another value it is replaced by the record index of boardNum. It stays
// unchanged on failure, and each failed step has its own status code.
int CUnitCoreBoardData::ChkParamBoardNum(const char* getter, std::int16_t boardNum, std::int32_t* index,
                                         ErrStatus* status) {
    if (status == nullptr || index == nullptr) {
        ReportInternalError(ERR_NULL_OBJECT, kUnitCode, kSource, getter, REPORT_EXCEPTION, __LINE__);
        return 0;
    }
    // A null text means the caller has already traced its own message, as the range error does to
    // add the number.
    auto fail = [&](const char* what, std::uint32_t code) {
        if (what != nullptr) Trace(what);
        unittrace::Line(0, "   %s", getter);
        unittrace::Line(0, "m_eOwnJobArea:%ld", static_cast<long>(CoreIndex()));
        *status = {code, 0};
        return 0;
    };
    if (m_pPanel == nullptr) return fail("ChkParam:[Null Data Object]", kFault5302);
    // Must come before the board checks, so that panel values can be read while there are no
    // boards.
    if (*index == -1) return 1;
    if (m_pBoards == nullptr) return fail("ChkParam:[Null Data Object]", kFault5303);
    if (boardNum < 0) {
        Trace("ChkParam:[BoardNum Range Err]");
        unittrace::Line(0, "  Num:[%d]", boardNum);
        return fail(nullptr, kFault5305);
    }
    const std::int32_t record = PriBoardRecordOf(boardNum);
    if (record >= 0) {
        *index = record;
        return 1;
    }
    return fail("ChkParam:[BoardNum Not Found]", kFault5306);
}

// Needs m_pBoards to be set, which the callers check first. Answers the first record with the
// number, or -1.
std::int32_t CUnitCoreBoardData::PriBoardRecordOf(std::int16_t boardNum) {
    BoardIndex* t = BoardIndexOf(CoreIndex());
    if (t == nullptr) {
        for (std::int32_t i = 0; i < m_sBoardCount; ++i)
            if (m_pBoards[i].boardNum == boardNum) return i;
        return -1;
    }
    if (t->owner != this) {
        t->recordOf.clear();
        // Runs backwards so that the first of several records with the same number is written last
        // and wins: numbers 1, 2, 1 leave record 0 in slot 1.
        for (std::int16_t i = m_sBoardCount; i-- > 0;) {
            const std::int16_t n = m_pBoards[i].boardNum;
            if (n < 0) continue;
            // Grows the table to the highest number met and fills the gaps with -1, so unused
            // numbers read as not found.
            if (static_cast<std::size_t>(n) >= t->recordOf.size()) t->recordOf.resize(static_cast<std::size_t>(n) + 1, -1);
            t->recordOf[static_cast<std::size_t>(n)] = i;
        }
        t->owner = this;
    }
    const auto n = static_cast<std::size_t>(boardNum);
    return n < t->recordOf.size() ? t->recordOf[n] : -1;
}

// Has to run whenever board numbers or the board records change, because the look-up does not
// rebuild a table that this unit still owns. A slot owned by another unit is left alone.
void CUnitCoreBoardData::PriForgetBoardIndex() {
    BoardIndex* t = BoardIndexOf(CoreIndex());
    if (t != nullptr && t->owner == this) t->owner = nullptr;
}

template <class T>
int CUnitCoreBoardData::PriGetPanel(const char* getter, T PanelRecord::*field, T* out, ErrStatus* status) {
    // Asks for the panel check alone, so the board number 0 passed below is never looked up.
    std::int32_t index = -1;
    if (NullOut(out, getter, __LINE__) || !ChkParamBoardNum(getter, 0, &index, status)) return 0;
    *out = m_pPanel->*field;
    return 1;
}

template <class T>
int CUnitCoreBoardData::PriGetBoard(const char* getter, std::int16_t boardNum, T BoardRecord::*field, T* out,
                                    ErrStatus* status) {
    // Any start value but -1 requests the look-up.
    std::int32_t index = 0;
    if (NullOut(out, getter, __LINE__) || !ChkParamBoardNum(getter, boardNum, &index, status)) return 0;
    *out = m_pBoards[index].*field;
    return 1;
}

// A panel rotated by 90 or 270 degrees (rotation neither 0 nor 2) is seen with its axes swapped.
int CUnitCoreBoardData::PriGetRotatedSize(const char* getter, bool wantX, double* out, ErrStatus* status) {
    // Reading the plain size first also proves that the output and the panel record are there,
    // which the swap below relies on. A panel of 300 by 200 with rotation 1 answers 200 for X and
    // 300 for Y.
    double size = 0.0;
    if (!PriGetPanel(getter, wantX ? &PanelRecord::sizeX : &PanelRecord::sizeY, &size, status)) return 0;
    std::int16_t rotation = 0;
    CUnitCoreModuleData* module = PriModule();
    if (module == nullptr || !module->GetProgPnlRotation(&rotation, status)) return 0;
    *out = rotation == 0 || rotation == 2 ? size : (wantX ? m_pPanel->sizeY : m_pPanel->sizeX);
    return 1;
}

// The getter list included below is expanded into one definition per entry, with the entry's name
// passed on for the traces. The facade column plays no part here.
#define WOX_PANEL(name, type, field, facade)                            \
    int CUnitCoreBoardData::name(type* value, ErrStatus* status) {      \
        return PriGetPanel(#name, &PanelRecord::field, value, status);  \
    }
#define WOX_BOARD(name, type, field, facade)                                                 \
    int CUnitCoreBoardData::name(std::int16_t boardNum, type* value, ErrStatus* status) {    \
        return PriGetBoard(#name, boardNum, &BoardRecord::field, value, status);             \
    }
// Expands to nothing because these getters have bodies of their own.
#define WOX_OWN(name, params, args, facade)
#include "ModuleClasses/Unit/ProdProg/Board/BoardDataGetters.def"

int CUnitCoreBoardData::GetProgPanelSizeX(double* value, ErrStatus* status) {
    return PriGetRotatedSize("GetProgPanelSizeX", true, value, status);
}

int CUnitCoreBoardData::GetProgPanelSizeY(double* value, ErrStatus* status) {
    return PriGetRotatedSize("GetProgPanelSizeY", false, value, status);
}

// These two read no board, so without a panel record they answer 0 with {kFault5302, 0}.
int CUnitCoreBoardData::GetProgManyInOne(std::int32_t* value, ErrStatus* status) {
    if (value == nullptr || m_pPanel == nullptr) {
        if (status != nullptr) *status = {kFault5302, 0};
        return 0;
    }
    *value = m_pPanel->manyInOne;
    return 1;
}

int CUnitCoreBoardData::GetProgTraceability(std::int32_t* value, ErrStatus* status) {
    // A null output has its own code and is tested before the panel. Unlike the getters that go
    // through ChkParamBoardNum, a null status is accepted.
    if (value == nullptr) {
        Trace("!CoreBoardGetProgTraceability");
        if (status != nullptr) *status = {kLine532A, 0};
        return 0;
    }
    if (m_pPanel == nullptr) {
        if (status != nullptr) *status = {kFault5302, 0};
        return 0;
    }
    *value = m_pPanel->traceability;
    return 1;
}

int CUnitCoreBoardData::GetProgBoardCnt(std::int16_t* value, ErrStatus* status) {
    // The status must be given although nothing is written to it. No panel or board record is
    // needed.
    if (NullOut(value, "GetProgBoardCnt", __LINE__) || NullOut(status, "GetProgBoardCnt", __LINE__)) return 0;
    *value = m_sBoardCount;
    return 1;
}

int CUnitCoreBoardData::GetProgMaxBoardNum(std::int16_t* value, ErrStatus* status) {
    if (NullOut(value, "GetProgMaxBoardNum", __LINE__) || NullOut(status, "GetProgMaxBoardNum", __LINE__)) return 0;
    *value = m_sMaxBoardNum;
    return 1;
}

int CUnitCoreBoardData::GetProgPlaceSeqCount(std::int16_t boardNum, std::uint16_t* value, ErrStatus* status) {
    // Unlike the plain getters, a failure sets the output to 0, so a caller that goes on
    // regardless sees no sequences.
    if (PriGetBoard("GetProgPlaceSeqCount", boardNum, &BoardRecord::placeSeqCount, value, status)) return 1;
    if (value != nullptr) *value = 0;
    return 0;
}

int CUnitCoreBoardData::GetProgGlueSeqCount(std::int16_t boardNum, std::uint16_t* value, ErrStatus* status) {
    if (PriGetBoard("GetProgGlueSeqCount", boardNum, &BoardRecord::glueSeqCount, value, status)) return 1;
    if (value != nullptr) *value = 0;
    return 0;
}

// --- Sequence counts -------------------------------------------------------------------------

void CUnitCoreBoardData::PriIncrement(const char* func, std::int16_t boardNum, std::uint16_t BoardRecord::*count) {
    // The caller gets no status: a board that is not found is traced and nothing is counted.
    ErrStatus local{0, 0};
    std::int32_t index = 0;
    if (ChkParamBoardNum(func, boardNum, &index, &local)) ++(m_pBoards[index].*count);
}

void CUnitCoreBoardData::IncrementPlaceSeqCount(std::int16_t boardNum) {
    PriIncrement("IncrementPlaceSeqCount", boardNum, &BoardRecord::placeSeqCount);
}

// Entries are indexed by board number and entry 0 is not read. All boards are checked before the
// first count changes, so false leaves every count as it was. With {0, 3, 0, 2} board 1 gains 3
// and board 3 gains 2, or neither if board 3 has no record.
bool CUnitCoreBoardData::AddPlaceSeqCounts(std::span<const std::uint32_t> perBoard) {
    for (std::size_t n = 1; n < perBoard.size(); ++n)
        if (perBoard[n] != 0 && (m_pPanel == nullptr || m_pBoards == nullptr ||
                                 PriBoardRecordOf(static_cast<std::int16_t>(n)) < 0))
            return false;
    for (std::size_t n = 1; n < perBoard.size(); ++n) {
        if (perBoard[n] == 0) continue;
        std::uint16_t& count = m_pBoards[PriBoardRecordOf(static_cast<std::int16_t>(n))].placeSeqCount;
        count = static_cast<std::uint16_t>(count + perBoard[n]);
    }
    return true;
}

void CUnitCoreBoardData::IncrementGlueSeqCount(std::int16_t boardNum) {
    PriIncrement("IncrementGlueSeqCount", boardNum, &BoardRecord::glueSeqCount);
}

// The first call for a board fixes its feeder and unit position, and later calls count only when
// both match. Calls with (5, 2), (5, 2) and (6, 2) leave a count of 2.
int CUnitCoreBoardData::IncrementGrpDevSeqCount(std::int16_t boardNum, std::int32_t feederID, std::int32_t unitPosID,
                                                ErrStatus* status) {
    std::int32_t index = 0;
    if (!ChkParamBoardNum("IncrementGrpDevSeqCount", boardNum, &index, status)) return 0;
    // A record beyond the table is not counted, yet this is no error.
    if (index < 0 || index >= kGrpDevEntries) return 1;
    GrpDevEntry& e = m_grpDev[index];
    if (e.count == 0) {
        e.feederID = feederID;
        e.unitPosID = unitPosID;
    }
    if (e.feederID == feederID && e.unitPosID == unitPosID) ++e.count;
    return 1;
}

// Answers 0 both for a board that cannot be found and for one without a count.
std::uint16_t CUnitCoreBoardData::GrpDevSeqCount(std::int16_t boardNum) {
    std::int32_t index = 0;
    ErrStatus own{0, 0};
    if (!ChkParamBoardNum("GrpDevSeqCount", boardNum, &index, &own) || index < 0 || index >= kGrpDevEntries) return 0;
    return m_grpDev[index].count;
}

// Finds the smallest unskipped number above n, whatever the record order, so feeding each result
// back in walks the boards upwards. With boards 4, 2 and a skipped 7, n = 2 gives 4 and n = 4
// gives -1. The end is told by -1, not by the return value.
int CUnitCoreBoardData::GetNextBoardNum(std::int16_t n, std::int16_t* next) {
    if (NullOut(next, "GetNextBoardNum", __LINE__)) return 0;
    std::int16_t found = -1;
    for (std::int32_t i = 0; m_pBoards != nullptr && i < m_sBoardCount; ++i) {
        const BoardRecord& b = m_pBoards[i];
        if (b.skip != 0 || b.boardNum <= n || b.boardNum > m_sMaxBoardNum) continue;
        if (found == -1 || b.boardNum < found) found = b.boardNum;
    }
    *next = found;
    return 1;
}

int CUnitCoreBoardData::GetNotSkippedBoardCnt(std::int16_t* count) {
    if (NullOut(count, "GetNotSkippedBoardCnt", __LINE__)) return 0;
    std::int16_t n = 0;
    // Without board records the loop does not run and the answer is a valid count of 0.
    for (std::int32_t i = 0; m_pBoards != nullptr && i < m_sBoardCount; ++i)
        if (m_pBoards[i].skip == 0) ++n;
    *count = n;
    return 1;
}
