/*
 * Loads the panel record and the board list of one job side from the job's local data into pool
 * memory, checking items as they are stored. CreateBoardData clears the old records, loads the
 * panel and then the boards; a 0 from the panel step ends the load. CUnitSection walks the
 * records, and the row tables name a setter for each item. Board work that ran silently is kept
 * per pass and per line, and is copied back when a later load starts from the same state. Records,
 * count, largest board number and number index have to change together.
 */
#include "ModuleClasses/Unit/ProdProg/Board/CUnitCoreBoardData.h"

#include "jobimage/JobStatus.h"
#include "MemoryAllocator/CPrgAlloc.h"
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Framework/CUnitSection.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitTrace.h"
#include "ModuleClasses/Unit/ProdProg/LineConfig/CUnitCoreLineConfigData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "Settings/CUnitControlDataCheck.h"
#include "Settings/CUnitSpecialInfo.h"
#include "platform/TextCopy.h"
#include "platform/Trace.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

constexpr std::int32_t kPanelData = 1;  // BOARD.PANEL: one record of items
constexpr std::int32_t kBoardData = 2;  // BOARD.BOARD: a record list
// Not a valid board index: PriRowRecord ignores it for the panel area and answers null for it in
// the board area.
constexpr std::int32_t kPanelIndex = -1;
constexpr double kPanelMaxWox = 1100.0;  // mm, panel size X and Y
constexpr double kPanelMaxKes = 600.0;   // mm, on a line of the Kes machine type
constexpr double kPaletteMax = 6.0;      // mm
constexpr double kPanelPaletteDiff = 6.0;
constexpr double kWarpageMax = 2.0;  // mm

using U = CUnitCoreBoardData;
// The area written into a row by P or B is what PriRowRecord later gets to choose between the
// panel and a board.
constexpr std::uint8_t kPanelArea = 0;
constexpr std::uint8_t kBoardArea = 1;
constexpr OnEmpty K = OnEmpty::Keep;
constexpr OnEmpty E = OnEmpty::Essential;
constexpr OnEmpty D = OnEmpty::Default;
constexpr Check NC = Check::None;
constexpr Check R = Check::Range;

// id, item, -, setter name, setter, field (or read as), empty, default, check, min, max, code, note.
#define P(f) WOX_ROW_FIELD(PanelRecord, f, kPanelArea)
#define B(f) WOX_ROW_FIELD(BoardRecord, f, kBoardArea)
// The panel sizes are reported with their bounds, which are lower on a Kes line; a warpage out
// of range is neither stored nor reported.
#define PANEL_SIZE \
    WOX_ROW_PLAIN, Args::Bounds, false, WholeRead::Cut, 0, nullptr, nullptr, nullptr, false, kPanelMaxKes
}  // namespace

// GPBCOTH has to stand before GPBCOPLTH, because PriSetPaletteThickness subtracts the new value
// from the thickness already stored in the record.
const UnitRow BoardRows::kPanel[] = {
    {1, "GPBCOX", nullptr, "PriSetPanelSizeX", &U::PriSetItem, P(sizeX), E, 0, R, 0.0, kPanelMaxWox, kMsg530E, nullptr,
     PANEL_SIZE},
    {2, "GPBCOY", nullptr, "PriSetPanelSizeY", &U::PriSetItem, P(sizeY), E, 0, R, 0.0, kPanelMaxWox, kMsg530F, nullptr,
     PANEL_SIZE},
    {3, "GPBCOTH", nullptr, "PriSetPanelThickness", &U::PriSetItem, P(thickness), E, 0, NC, 0, 0, kMsg5310, nullptr},
    {4, "GPBCOPLTH", nullptr, "PriSetPaletteThickness", Set(&U::PriSetPaletteThickness), WOX_ROW_READ(Double), K, 0,
     NC, 0.0, kPaletteMax, kMsg5311, nullptr},
    {5, "MaxPanelWarpage", nullptr, "PriSetPanelWarp", &U::PriSetItem, P(maxWarpage), K, 0, R, 0.0, kWarpageMax, 0,
     nullptr, WOX_ROW_PLAIN, Args::Unit, false, WholeRead::Cut, 0, nullptr, nullptr, nullptr, false, 0, true},
    {6, "GPBCO", nullptr, "PriSetManyInOne", &U::PriSetItem, P(manyInOne), D, 0, NC, 0, 0, 0, nullptr},
    {7, "DuplicateSequence", nullptr, "PriSetDuplicateSequence", &U::PriSetItem, P(duplicateSequence), D, 1, R, 0, 1,
     kMsg5319, nullptr},
    {8, "Traceability", nullptr, "PriSetTraceability", &U::PriSetItem, P(traceability), D, 0, R, 0, 1, kLine532A,
     nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, WOX_ROW_READ(Short), K, 0, NC, 0, 0, 0, nullptr},
};
// NO has a setter of its own because a new board number also affects the largest number, its text
// and the index.
const UnitRow BoardRows::kBoard[] = {
    {1, "NO", nullptr, "PriSetBoardNum", Set(&U::PriSetBoardNum), WOX_ROW_READ(Short), K, 0, NC, 0, 0, kMsg530B, nullptr},
    {2, "X", nullptr, "PriSetBoardLocX", &U::PriSetItem, B(x), E, 0, NC, 0, 0, kMsg530C, nullptr},
    {3, "Y", nullptr, "PriSetBoardLocY", &U::PriSetItem, B(y), E, 0, NC, 0, 0, kMsg530D, nullptr},
    {4, "Q", nullptr, "PriSetBoardLocQ", &U::PriSetItem, B(q), E, 0, NC, 0, 0, kMsg531A, nullptr},
    {5, "BoardSkip", nullptr, "PriSetBoardSkip", &U::PriSetItem, B(skip), D, 0, NC, 0, 0, 0, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, WOX_ROW_READ(Short), K, 0, NC, 0, 0, 0, nullptr},
};
#undef P
#undef B
#undef PANEL_SIZE

namespace {

// strtol gives 0 for text without a leading number and stops at the first foreign character, so
// "12A" becomes 12.
std::int32_t ToInt(const char* text) { return static_cast<std::int32_t>(std::strtol(text, nullptr, 10)); }
double ToDouble(const char* text) { return std::strtod(text, nullptr); }

std::uint32_t LowByte(const ErrStatus* s) { return s->ErrCode & 0xFFu; }

}  // namespace

CUnitCoreBoardData* CUnitCoreBoardData::GetInstance(int coreIndex) {
    return UnitInstances<CUnitCoreBoardData, kCoreIndexes>::Get(coreIndex, "CUnitCoreBoardData");
}

void CUnitCoreBoardData::InitPerJob() {
    BUnitCore::InitPerJob();
    m_pModuleData = CUnitCoreModuleData::GetInstance(CoreIndex());
}

CUnitCoreModuleData* CUnitCoreBoardData::PriModule() {
    // Serves callers that come before InitPerJob has bound the pointer.
    if (m_pModuleData == nullptr) m_pModuleData = CUnitCoreModuleData::GetInstance(CoreIndex());
    return m_pModuleData;
}

// The records go back to the program pool here: on the PC the pool does not reclaim its blocks
// when it is emptied.
void CUnitCoreBoardData::ClearInsideData(std::int32_t) {
    // The index describes positions in m_pBoards, so it is dropped with the records. m_boardCopies
    // and m_boardPass stay, because the next load may take its boards from them.
    PriForgetBoardIndex();
    if (m_pPanel != nullptr) PoolFree(m_pPanel, m_pPrgAlloc);
    if (m_pBoards != nullptr) PoolFree(m_pBoards, m_pPrgAlloc);
    m_pPanel = nullptr;
    m_pBoards = nullptr;
    m_sBoardCount = 0;
    m_sMaxBoardNum = 0;
    m_szMaxBoardNumText[0] = '\0';
    for (GrpDevEntry& e : m_grpDev) e = {};
}

// --- Loading -----------------------------------------------------------------------------------

int CUnitCoreBoardData::CreateBoardData(std::int32_t, std::uint32_t localData, ErrStatus* status) {
    ErrStatus scratch{0, 0};
    // A caller may pass no status; the scratch one lets the steps below write and compare through
    // st without a null test.
    ErrStatus* st = status != nullptr ? status : &scratch;
    // Needed before ClearInsideData, which gives blocks back to this pool, and before the
    // allocations of both steps.
    if (m_pPrgAlloc == nullptr) m_pPrgAlloc = CPrgAlloc::GetInstance(CoreIndex());
    ClearInsideData();
    if (PriCreateBoardMono(localData, st) == 0) return 0;
    return PriCreateBrdPolyDt(localData, st);
}

int CUnitCoreBoardData::PriCreateBoardMono(std::uint32_t localData, ErrStatus* st) {
    // A zero localData is no error: the panel record stays null and the load goes on.
    if (localData == 0) return 1;
    CUnitSection section(*this, localData, kPanelData, "PriCreateBoardMono");
    if (!section.Open("BOARD.PANEL", st)) return section.EvaluateOpen(true, kMsg5309, st);
    auto* panel = static_cast<PanelRecord*>(PoolAlloc(sizeof(PanelRecord), m_pPrgAlloc));
    if (panel == nullptr) {
        *st = {kFault5307, 0};
        return 0;
    }
    // Initial values go in before the item walk, since an empty item such as the palette thickness
    // leaves its field as it was.
    InitPanelRecord(panel);
    m_pPanel = panel;
    section.Name("PriSetBrdMonoDt");
    const int walked = section.Rows(BoardRows::kPanel, kPanelIndex, st);
    section.Name("PriCreateBoardMono");
    return section.Close(walked == 0 ? 0 : 1, st);
}

int CUnitCoreBoardData::PriCreateBrdPolyDt(std::uint32_t localData, ErrStatus* st) {
    if (localData == 0) return 1;
    CUnitSection section(*this, localData, kBoardData, "PriCreateBrdPolyDt");
    if (!section.Open("BOARD.BOARD", st)) {
        m_sBoardCount = 0;
        return section.EvaluateOpen(false, kMsg530A, st);
    }
    // A false from Use drops both levels of copies, so that nothing kept under an earlier source
    // is replayed.
    if (!m_boardSource.Use("BOARD.BOARD")) {
        m_boardCopies.clear();
        m_boardPass = {};
    }
    const int ignoreRange = IgnoreRangeCheck();
    BoardPassCopy& pass = m_boardPass;
    // A replay is right only from the state the pass was recorded in: the same status words, the
    // same range switch and no board data loaded yet. From another state the moves could give a
    // different result.
    const bool copied = pass.kept && pass.ignoreRange == ignoreRange && pass.status.ErrCode == st->ErrCode &&
                        pass.status.SubErrCode == st->SubErrCode && m_sBoardCount == 0 && m_sMaxBoardNum == 0 &&
                        m_szMaxBoardNumText[0] == '\0';
    // Taken before the count, so that Silent covers the count too and before.status is the entry
    // status that a later load has to match.
    const StepMarks before = StepMarks::Now(st);
    bool silent = false;
    if (copied) {
        m_sBoardCount = pass.count;
        unittrace::Line(0, "BOARD+ Line Num = %d", m_sBoardCount);
    } else if (PriCountBrdPolyDt(section, st)) {
        silent = StepMarks::Now(st).Silent(before);
        unittrace::Line(0, "BOARD+ Line Num = %d", m_sBoardCount);
    }
    int answer = 1;
    // A count that failed or found no list leaves 0 here, so nothing is allocated and the answer
    // stays 1 with m_pBoards null.
    if (m_sBoardCount > 0) {
        const std::uint32_t size = static_cast<std::uint32_t>(m_sBoardCount) * sizeof(BoardRecord);
        PriForgetBoardIndex();
        m_pBoards = static_cast<BoardRecord*>(PoolAlloc(size, m_pPrgAlloc));
        if (m_pBoards == nullptr) {
            // The count goes back to 0 with the null pointer, so no count is left without records
            // behind it.
            m_sBoardCount = 0;
            *st = {kFault5307, 0};
            answer = 0;
        } else if (copied) {
            // The block was sized from pass.count, so the kept records fill it exactly and need no
            // InitBoardRecord first.
            std::copy(pass.boards.begin(), pass.boards.end(), m_pBoards);
            m_sMaxBoardNum = pass.maxBoardNum;
            std::memcpy(m_szMaxBoardNumText, pass.maxBoardNumText, sizeof m_szMaxBoardNumText);
        } else {
            for (std::int16_t i = 0; i < m_sBoardCount; ++i) InitBoardRecord(&m_pBoards[i]);
            const StepMarks walk = StepMarks::Now(st);
            answer = PriSetBrdPolyDt(section, st);
            // Both the count and the lines have to be silent. One finding is enough to refuse the
            // copy, because a replay would skip its report.
            silent = silent && answer == 1 && StepMarks::Now(st).Silent(walk);
        }
    }
    // silent implies a finished count of at least 1, and answer 1 a successful allocation, so
    // m_pBoards holds m_sBoardCount records here. After a replay silent is still false and the
    // existing copy stays as it is.
    if (silent && answer == 1) {
        pass.kept = true;
        pass.status = before.status;
        pass.ignoreRange = ignoreRange;
        pass.count = m_sBoardCount;
        pass.boards.assign(m_pBoards, m_pBoards + m_sBoardCount);
        pass.maxBoardNum = m_sMaxBoardNum;
        std::memcpy(pass.maxBoardNumText, m_szMaxBoardNumText, sizeof pass.maxBoardNumText);
    }
    section.Name("PriCreateBrdPolyDt");
    return section.Close(answer, st);
}

// The count is kept to what a 16-bit board count can hold, so the record area always matches it.
// A loop of its own rather than CUnitSection::Count: the moves go on to the end of the list past
// that cap (a failed move there still fails the count), and a first move that finds no list at
// all counts no boards. True when the moves found the end of the list (the count's line is the
// caller's).
bool CUnitCoreBoardData::PriCountBrdPolyDt(CUnitSection& section, ErrStatus* st) {
    section.Name("PriCountBrdPolyDt");
    if (!section.First(st)) {
        // No list: the panel, BOARD's one section, was answered for a missing BOARD.BOARD.
        if (LowByte(st) == jobstatus::kNotRecordList) {
            m_sBoardCount = 0;
            *st = {0, 0};
            unittrace::NoDt("PriCountBrdPolyDt");
            return false;
        }
        section.EvaluateFirst(false, kMsg530A, st);
        return false;
    }
    // First already stands on a record, so counting starts at 1: a list of three records gives two
    // Moved answers and a count of 3.
    std::int32_t count = 1;
    CUnitSection::Move move;
    while ((move = section.Next(st)) == CUnitSection::Move::Moved)
        if (count < std::numeric_limits<std::int16_t>::max()) ++count;
    // m_sBoardCount is not written on this path, so the caller goes on with the 0 left by
    // ClearInsideData.
    if (move == CUnitSection::Move::Failed) return false;
    m_sBoardCount = static_cast<std::int16_t>(count);
    return true;
}

int CUnitCoreBoardData::PriSetBrdPolyDt(CUnitSection& section, ErrStatus* st) {
    section.Name("PriSetBrdPolyDt");
    // The count has moved the section to the end of the list, so the walk must go back to the
    // first record.
    if (!section.First(st)) return section.EvaluateMove(st);
    const int walked = section.Walk(m_sBoardCount, st, [&](std::int32_t i) {
        section.Name("PriSetBrdPolyDt2");
        const int answer = PriBoardLine(section, i, st);
        section.Name("PriSetBrdPolyDt");
        return answer;
    });
    // Only kFailed becomes 0; a walk that ended in another way still counts as loaded.
    return walked == CUnitSection::kFailed ? 0 : 1;
}

// Takes what a board line can change: its own record, the largest board number and that number's
// text. PriBoardLine compares it before the line and restores it after a replay.
CUnitCoreBoardData::BoardState CUnitCoreBoardData::PriBoardState(std::int32_t i) const {
    BoardState state;
    state.board = m_pBoards[i];
    state.maxBoardNum = m_sMaxBoardNum;
    std::memcpy(state.maxBoardNumText, m_szMaxBoardNumText, sizeof state.maxBoardNumText);
    return state;
}

int CUnitCoreBoardData::PriBoardLine(CUnitSection& section, std::int32_t i, ErrStatus* st) {
    const auto at = static_cast<std::size_t>(i);
    // The list grows before the reference is taken, because a resize afterwards would leave kept
    // dangling.
    if (at >= m_boardCopies.size()) m_boardCopies.resize(at + 1);
    BoardLineCopy& kept = m_boardCopies[at];
    const int ignoreRange = IgnoreRangeCheck();
    const BoardState state = PriBoardState(i);
    // The result of a line depends on the lines before it through the largest number. If the line
    // raised it from 3 to 4, the copy fits only when the largest is 3 on entry, and it then sets
    // 4.
    if (kept.kept && kept.ignoreRange == ignoreRange && kept.status.ErrCode == st->ErrCode &&
        kept.status.SubErrCode == st->SubErrCode && kept.before.board == state.board &&
        kept.before.maxBoardNum == state.maxBoardNum &&
        std::strcmp(kept.before.maxBoardNumText, state.maxBoardNumText) == 0) {
        m_pBoards[i] = kept.after.board;
        m_sMaxBoardNum = kept.after.maxBoardNum;
        std::memcpy(m_szMaxBoardNumText, kept.after.maxBoardNumText, sizeof m_szMaxBoardNumText);
        // A replay writes the board number without PriSetBoardNum, so the index has to be dropped
        // here as well.
        PriForgetBoardIndex();
        return CUnitSection::kDone;
    }
    const StepMarks before = StepMarks::Now(st);
    const int answer = section.Rows(BoardRows::kBoard, i, st);
    // Written for a line that was not silent too, which cancels an older copy of that line.
    kept.kept = answer == CUnitSection::kDone && StepMarks::Now(st).Silent(before);
    if (kept.kept) {
        kept.status = before.status;
        kept.ignoreRange = ignoreRange;
        kept.before = state;
        kept.after = PriBoardState(i);
    }
    return answer;
}

// --- Setters -----------------------------------------------------------------------------------

void* CUnitCoreBoardData::PriRowRecord(std::uint8_t area, std::int32_t record) const {
    // The record index is not looked at for the panel. Either area can answer null, when its
    // record is not loaded or the board index is out of range.
    if (area == kPanelArea) return m_pPanel;
    if (m_pBoards == nullptr || record < 0 || record >= m_sBoardCount) return nullptr;
    return &m_pBoards[record];
}

bool CUnitCoreBoardData::PriKesLine() const {
    std::int16_t machineType = 0;
    // A status of its own keeps a failed machine type read out of the caller's load status.
    ErrStatus lineStatus{0, 0};
    if (CUnitCoreLineConfigData* line = CUnitCoreLineConfigData::GetInstance(CoreIndex()))
        line->GetProgMachineType(&machineType, &lineStatus);
    return machineType == CUnitCoreLineConfigData::kMachineKes;
}

PanelRecord* CUnitCoreBoardData::PriPanelFor(const char* setter, std::uint32_t line, ErrStatus* st) const {
    if (m_pPanel == nullptr) SetError(setter, line, kUnitCode, 1, st);
    return m_pPanel;
}

BoardRecord* CUnitCoreBoardData::PriBoardFor(const char* setter, std::uint32_t line, std::int32_t record,
                                             ErrStatus* st) const {
    if (m_pBoards == nullptr || record < 0 || record >= m_sBoardCount) {
        SetError(setter, line, kUnitCode, 1, st);
        return nullptr;
    }
    return &m_pBoards[record];
}

// Range 0.0 to 6.0 mm unless SpecialSpec5 or SpecialSpec6 is set; with a value above 0, panel
// thickness minus palette thickness must lie within -6.0 to 6.0 mm.
int CUnitCoreBoardData::PriSetPaletteThickness(const UnitRow& row, const ItemRead& read, ErrStatus* st) {
    const char* text = read.text;
    PanelRecord* panel = PriPanelFor(row.func, __LINE__, st);
    if (panel == nullptr) return 0;
    // An empty item is accepted and leaves the field at its initial value.
    if (IsEmptyText(text)) return 1;
    const double value = ToDouble(text);
    const CUnitSpecialSpecInfo* spec = CUnitSpecialSpecInfo::GetInstance();
    // Get counts from 0, so 4 and 5 stand for SpecialSpec5 and SpecialSpec6. Without the spec
    // object the range applies.
    const bool ranged = spec == nullptr || (spec->Get(4) == 0 && spec->Get(5) == 0);
    std::int32_t range = 0;
    if (ranged) RangeCheckDouble(value, 0.0, kPaletteMax, 0, &range);
    if (range != 0) {
        const char* args[] = {text};
        return ReportValueRangeError(row.func, __LINE__, row.code, 1, args, st);
    }
    // A palette thickness of 0 skips the difference check: a 6.5 mm panel passes with 0, while
    // with 0.3 the difference is 6.2 and is reported.
    if (value > 0.0) {
        const double diff = panel->thickness - value;
        if (diff < -kPanelPaletteDiff || diff > kPanelPaletteDiff) {
            char diffText[64];
            std::snprintf(diffText, sizeof diffText, "%lf", diff);
            const char* args[] = {diffText};
            return ReportValueRangeError(row.func, __LINE__, kMsg5312, 1, args, st);
        }
    }
    // Reached only after both checks, so a reported value is not stored.
    panel->paletteThickness = value;
    return 1;
}

// The largest board number keeps its text as read, for the board-number limit message.
int CUnitCoreBoardData::PriSetBoardNum(const UnitRow& row, const ItemRead& read, ErrStatus* st) {
    const char* text = read.text;
    const std::int32_t record = read.record;
    BoardRecord* board = PriBoardFor(row.func, __LINE__, record, st);
    if (board == nullptr) return 0;
    if (IsEmptyText(text)) {
        const char* args[] = {text};
        return ReportEssentialDataError(row.func, __LINE__, row.code, 1, args, st);
    }
    board->boardNum = static_cast<std::int16_t>(ToInt(text));
    // The index may already hold the record's former number, so it is dropped after each change.
    PriForgetBoardIndex();
    // The strict comparison keeps the first text of a repeated largest number: 2, 5, 5, 3 ends
    // with 5 and the text of the first 5. Starting from 0, a zero or negative number is not taken.
    if (board->boardNum > m_sMaxBoardNum) {
        m_sMaxBoardNum = board->boardNum;
        // A plain bounded copy: board numbers mostly rise row by row, so this runs on most rows.
        const std::size_t n = strnlen(text, sizeof m_szMaxBoardNumText - 1);
        std::memcpy(m_szMaxBoardNumText, text, n);
        m_szMaxBoardNumText[n] = '\0';
    }
    return 1;
}

