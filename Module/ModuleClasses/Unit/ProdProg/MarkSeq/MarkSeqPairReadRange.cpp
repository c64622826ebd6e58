// The height marks that a module of a pair can read: the module reaches its own half of the panel
// up to a limit; a board with something placed or glued needs at least one used height mark
// within it.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/MarkSeq/CUnitCoreMarkSeq.h"

#include "Adapters/ServiceAdapters.h"
#include "ModuleClasses/Unit/ProdProg/Board/CUnitCoreBoardData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "platform/Trace.h"

#include <cstdio>
#include <string>

namespace {

// Warns when a module working in a pair cannot read the height marks of a board.
// CheckMarkReadRangePairModule gets a bound on x from GetPairModuleReadLimit, puts the boards to
// IsBoardHeightMarkReadable and gathers the failing ones into one report. It relies on
// m_usHMarkCount2, so PriCountHMarkName has to run first. A finding does not fail the check, which
// answers 1 either way.
constexpr std::uint32_t kUnreadableHeightMarks = kMsg5E40;
constexpr int kListedBoards = 6;
constexpr int kPanelHeightMarks = 36;

// The height marks of a board that the check looks at, by the number of boards of the panel.
int BoardHeightMarks(std::int16_t boards) {
    if (boards <= 50) return 9;
    if (boards <= 250) return 4;
    return boards <= 500 ? 2 : 1;
}

}  // namespace

int CUnitCoreMarkSeq::GetPairModuleReadLimit(std::int32_t kind, std::int32_t side, PairReadLimit* limit) const {
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(CoreIndex());
    CUnitCoreBoardData* board = CUnitCoreBoardData::GetInstance(CoreIndex());
    std::int16_t revision = 0;
    double offset = 0.0, panelX = 0.0;
    ErrStatus own{0, 0};
    if (module == nullptr || board == nullptr || !module->GetProgModuleRevision(&revision, &own)) return 0;
    // Only revisions 2 and 4 to 9 have a limit; for others the answer 0 makes the caller skip the
    // check.
    if (revision != 2 && (revision < 4 || revision > 9)) return 0;
    module->GetProgPanelStopPosOffsetForPair(&offset, &own);
    board->GetProgPanelSizeX(&panelX, &own);
    const double centre = panelX / 2.0 + offset;
    // Odd sides get an upper bound and even sides a lower one, and the two ranges overlap around
    // the centre. With a panel of 400 and offset 0 the centre is 200, so an odd side reads x up to
    // 525 and an even side x from -125.
    if (kind == 1) {
        limit->atMost = side % 2 != 0;
        limit->x = limit->atMost ? centre + 325.0 : centre - 325.0;
        return 1;
    }
    if (kind != 2 || (side & 1) == 0) return 0;
    // Both odd sides share the bound centre - 5: a remainder of 1 by 4 reads up to it, a remainder
    // of 3 from it on. With the centre at 200 that is 195.
    limit->atMost = (side & 3) == 1;
    limit->x = centre - 5.0;
    return 1;
}

int CUnitCoreMarkSeq::GetAllPanelHeightMarkIndex(std::int16_t board, std::int16_t* indexes, int* count,
                                                 ErrStatus* status) const {
    if (indexes == nullptr || count == nullptr) {
        SetError("GetAllPanelHeightMarkIndex", __LINE__, kNullObject, 0, status);
        return 0;
    }
    std::int16_t boards = 0;
    ErrStatus own{0, 0};
    CUnitCoreBoardData* boardData = CUnitCoreBoardData::GetInstance(CoreIndex());
    if (boardData != nullptr) boardData->GetProgBoardCnt(&boards, &own);
    // The caller's array must hold 36 entries for board 0 and up to 9 for a board. Used marks
    // beyond this number are not returned, so a readable one among them does not help its board.
    const int most = board == 0 ? kPanelHeightMarks : BoardHeightMarks(boards);
    *count = 0;
    for (std::int16_t i = 0; m_pMarkSeqRecords != nullptr && i < m_sMarkSeqCount && *count < most; ++i) {
        const MarkSeqRecord& r = *Record(i);
        if (r.UseFlag != 0 && r.BoardNum == board && r.MarkType[0] == 'H') indexes[(*count)++] = i;
    }
    return 1;
}

bool CUnitCoreMarkSeq::IsAnyHeightMarkInRange(const std::int16_t* indexes, int count, const PairReadLimit& limit) {
    for (int k = 0; k < count; ++k) {
        double x = 0.0;
        ErrStatus own{0, 0};
        // A mark whose position cannot be read counts as out of range, so a board with only such
        // marks is listed.
        if (!GetProgMarkPosX(indexes[k], &x, &own)) continue;
        if (limit.atMost ? x <= limit.x : x >= limit.x) return true;
    }
    return false;
}

bool CUnitCoreMarkSeq::IsBoardHeightMarkReadable(std::int16_t board, const PairReadLimit& limit) {
    CUnitCoreBoardData* boards = CUnitCoreBoardData::GetInstance(CoreIndex());
    std::uint16_t placed = 0, glued = 0;
    ErrStatus own{0, 0};
    if (boards != nullptr) {
        boards->GetProgPlaceSeqCount(board, &placed, &own);
        boards->GetProgGlueSeqCount(board, &glued, &own);
    }
    // A board with nothing placed or glued passes, as does one for which no used height mark is
    // found below.
    if (placed == 0 && glued == 0) return true;
    std::int16_t indexes[kPanelHeightMarks];
    int count = 0;
    if (!GetAllPanelHeightMarkIndex(board, indexes, &count, &own) || count == 0) return true;
    return IsAnyHeightMarkInRange(indexes, count, limit);
}

int CUnitCoreMarkSeq::CheckMarkReadRangePairModule(ErrStatus* status) {
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(CoreIndex());
    CUnitCoreBoardData* boards = CUnitCoreBoardData::GetInstance(CoreIndex());
    std::int32_t paired = 0;
    std::uint32_t rawKind = 0;
    ErrStatus own{0, 0};
    // Without height marks on boards, without paired production or when the module data cannot be
    // read, there is nothing to check and the answer is 1.
    if (m_usHMarkCount2 == 0 || module == nullptr || boards == nullptr ||
        !module->GetProgPairedModuleProduction(&paired, &own) || paired == 0 ||
        !module->GetProgModuleKind(&rawKind, &own))
        return 1;
    std::int32_t kind = static_cast<std::int32_t>(rawKind);
    if (kind != 1 && kind != 2) return 1;
    std::int16_t type = 0;
    module->GetProgModuleType(&type, &own);
    if (type != 1 && type != 2) {
        Trace("IlligalModuleType");
        return 1;
    }
    // From here on the module type decides the limit; the module kind served only to admit 1 and
    // 2.
    kind = type;
    std::int32_t side = 0;
    GetPairProductionWrapper(CoreIndex(), &side);
    PairReadLimit limit{};
    if (!GetPairModuleReadLimit(kind, side, &limit)) {
        Trace("IlligalModuleType");
        return 1;
    }
    std::int16_t count = 0;
    boards->GetProgBoardCnt(&count, &own);
    std::string list;
    int listed = 0;
    for (std::int16_t board = 1; board <= count && listed < kListedBoards; ++board) {
        if (IsBoardHeightMarkReadable(board, limit)) continue;
        // The sixth failing board ends the loop and is written as dots: 2, 3, 5, 7, 8 and 9 give
        // "2,3,5,7,8,...".
        list += listed == 0 ? std::to_string(board) : listed < kListedBoards - 1 ? "," + std::to_string(board) : ",...";
        ++listed;
    }
    if (listed == 0) return 1;
    char bound[32];
    std::snprintf(bound, sizeof bound, limit.atMost ? "max : %6.3f" : "min : %6.3f", limit.x);
    const char* args[] = {list.c_str(), bound};
    *status = {kUnreadableHeightMarks, 0};
    // The status is wiped right after the report, so the caller sees neither an error code nor a
    // failing answer.
    ReportCheckError(2, args, status);
    *status = {0, 0};
    return 1;
}
