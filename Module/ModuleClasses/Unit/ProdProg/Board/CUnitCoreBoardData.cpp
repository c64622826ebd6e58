#include "ModuleClasses/Unit/ProdProg/Board/CUnitCoreBoardData.h"

#include "JobAccess/JobAccessByMode.h"
#include "JobAccess/JobStatus.h"
#include "MemoryAllocator/CPrgAlloc.h"
#include "ModuleClasses/Unit/ProdProg/Board/RecordItemWalk.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitTrace.h"
#include "ModuleClasses/Unit/ProdProg/LineConfig/CUnitCoreLineConfigData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "Settings/CUnitSpecialSpecInfo.h"
#include "platform/Trace.h"

#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

constexpr std::int32_t kPanelData = 1;  // BOARD.PANEL: one record of items
constexpr std::int32_t kBoardData = 2;  // BOARD.BOARD: a record list
constexpr std::int32_t kPanelIndex = -1;
constexpr double kPanelMaxWox = 1100.0;  // mm, panel size X and Y on a line of machine type != 2
constexpr double kPanelMaxKes = 600.0;   // mm, on a line of machine type 2
constexpr double kPaletteMax = 6.0;      // mm
constexpr double kPanelPaletteDiff = 6.0;
constexpr double kWarpageMax = 2.0;  // mm

constexpr UnitItem kPanelItems[] = {
    {1, "GPBCOX"}, {2, "GPBCOY"}, {3, "GPBCOTH"}, {4, "GPBCOPLTH"}, {5, "MaxPanelWarpage"},
    {6, "GPBCO"},  {7, "DuplicateSequence"},      {8, "Traceability"}, {0, nullptr},
};
constexpr UnitSetter<CUnitCoreBoardData> kPanelSetters[] = {
    {1, &CUnitCoreBoardData::PriSetPanelSizeX},        {2, &CUnitCoreBoardData::PriSetPanelSizeY},
    {3, &CUnitCoreBoardData::PriSetPanelThickness},    {4, &CUnitCoreBoardData::PriSetPaletteThickness},
    {5, &CUnitCoreBoardData::PriSetPanelWarp},         {6, &CUnitCoreBoardData::PriSetManyInOne},
    {7, &CUnitCoreBoardData::PriSetDuplicateSequence}, {8, &CUnitCoreBoardData::PriSetTraceability},
    {0, nullptr},
};
constexpr UnitItem kBoardItems[] = {
    {1, "NO"}, {2, "X"}, {3, "Y"}, {4, "Q"}, {5, "BoardSkip"}, {0, nullptr},
};
constexpr UnitSetter<CUnitCoreBoardData> kBoardSetters[] = {
    {1, &CUnitCoreBoardData::PriSetBoardNum},  {2, &CUnitCoreBoardData::PriSetBoardLocX},
    {3, &CUnitCoreBoardData::PriSetBoardLocY}, {4, &CUnitCoreBoardData::PriSetBoardLocQ},
    {5, &CUnitCoreBoardData::PriSetBoardSkip}, {0, nullptr},
};

bool Empty(const char* text) { return text == nullptr || text[0] == '\0'; }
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
    if (m_pModuleData == nullptr) m_pModuleData = CUnitCoreModuleData::GetInstance(CoreIndex());
    return m_pModuleData;
}

// The records go back to the program pool here: on the PC the pool does not reclaim its blocks
// when it is emptied.
void CUnitCoreBoardData::ClearInsideData(std::int32_t) {
    if (m_pPanel != nullptr) PoolFree(m_pPanel, m_pPrgAlloc);
    if (m_pBoards != nullptr) PoolFree(m_pBoards, m_pPrgAlloc);
    m_pPanel = nullptr;
    m_pBoards = nullptr;
    m_sBoardCount = 0;
    m_sMaxBoardNum = 0;
    m_szMaxBoardNumText[0] = '\0';
}

// --- Loading -----------------------------------------------------------------------------------

int CUnitCoreBoardData::CreateBoardData(std::int32_t, std::uint32_t localData, ErrStatus* status) {
    ErrStatus scratch{0, 0};
    ErrStatus* st = status != nullptr ? status : &scratch;
    if (m_pPrgAlloc == nullptr) m_pPrgAlloc = CPrgAlloc::GetInstance(CoreIndex());
    ClearInsideData();
    if (PriCreateBoardMono(localData, st) == 0) return 0;
    return PriCreateBrdPolyDt(localData, st);
}

int CUnitCoreBoardData::PriCreateBoardMono(std::uint32_t localData, ErrStatus* st) {
    if (localData == 0) return 1;
    std::uint32_t section = 0;
    if (!JobLocalOpenSectionByMode(localData, "BOARD.PANEL", &section, st, kPanelData))
        return ChkOpenSectionResult(true, "PriCreateBoardMono", __LINE__, 0x5309, 0, nullptr, st);
    ErrStatus close{0, 0};
    auto* panel = static_cast<PanelRecord*>(PoolAlloc(sizeof(PanelRecord), m_pPrgAlloc));
    if (panel == nullptr) {
        *st = {0x5307, 0};
        JobLocalCloseSectionByMode(localData, section, &close, kPanelData);
        return 0;
    }
    InitPanelRecord(panel);
    m_pPanel = panel;
    const int walked =
        WalkRecordItems(*this, {"PriSetBrdMonoDt", localData, section, kPanelData}, kPanelItems, kPanelSetters,
                        kPanelIndex, st);
    const int closed = JobLocalCloseSectionByMode(localData, section, &close, kPanelData);
    if (walked == 0) return 0;
    return closed ? 1 : ChkCloseSectionResult("PriCreateBoardMono", __LINE__, st, &close);
}

int CUnitCoreBoardData::PriCreateBrdPolyDt(std::uint32_t localData, ErrStatus* st) {
    if (localData == 0) return 1;
    std::uint32_t section = 0;
    if (!JobLocalOpenSectionByMode(localData, "BOARD.BOARD", &section, st, kBoardData)) {
        m_sBoardCount = 0;
        return ChkOpenSectionResult(false, "PriCreateBrdPolyDt", __LINE__, 0x530A, 0, nullptr, st);
    }
    PriCountBrdPolyDt(localData, section, st);
    int answer = 1;
    if (m_sBoardCount > 0) {
        const std::uint32_t size = static_cast<std::uint32_t>(m_sBoardCount) * sizeof(BoardRecord);
        m_pBoards = static_cast<BoardRecord*>(PoolAlloc(size, m_pPrgAlloc));
        if (m_pBoards == nullptr) {
            m_sBoardCount = 0;
            *st = {0x5307, 0};
            answer = 0;
        } else {
            for (std::int16_t i = 0; i < m_sBoardCount; ++i) InitBoardRecord(&m_pBoards[i]);
            answer = PriSetBrdPolyDt(localData, section, st);
        }
    }
    ErrStatus close{0, 0};
    const int closed = JobLocalCloseSectionByMode(localData, section, &close, kBoardData);
    if (answer == 0) return 0;
    return closed ? 1 : ChkCloseSectionResult("PriCreateBrdPolyDt", __LINE__, st, &close);
}

// The count is kept to what a 16-bit board count can hold, so the record area always matches it.
void CUnitCoreBoardData::PriCountBrdPolyDt(std::uint32_t localData, std::uint32_t section, ErrStatus* st) {
    if (!JobLocalMoveRecordByMode(localData, section, 1, 0, st, kBoardData)) {
        // No list: the panel, BOARD's one section, was answered for a missing BOARD.BOARD.
        if (LowByte(st) == jobstatus::kNotRecordList) {
            m_sBoardCount = 0;
            *st = {0, 0};
            unittrace::NoDt("PriCountBrdPolyDt");
            return;
        }
        ChkMoveFirstRecordResult(false, "PriCountBrdPolyDt", __LINE__, 0x530A, 0, nullptr, st);
        return;
    }
    std::int32_t count = 1;
    while (JobLocalMoveRecordByMode(localData, section, 3, 1, st, kBoardData))
        if (count < std::numeric_limits<std::int16_t>::max()) ++count;
    if (LowByte(st) != jobstatus::kNoNext) {
        ChkMoveRecordResult("PriCountBrdPolyDt", __LINE__, st);
        return;
    }
    m_sBoardCount = static_cast<std::int16_t>(count);
    unittrace::Line(0, "BOARD+ Line Num = %d", m_sBoardCount);
    *st = {0, 0};
}

int CUnitCoreBoardData::PriSetBrdPolyDt(std::uint32_t localData, std::uint32_t section, ErrStatus* st) {
    if (!JobLocalMoveRecordByMode(localData, section, 1, 0, st, kBoardData))
        return ChkMoveRecordResult("PriSetBrdPolyDt", __LINE__, st);
    for (std::int32_t i = 0; i < m_sBoardCount; ++i) {
        if (WalkRecordItems(*this, {"PriSetBrdPolyDt2", localData, section, kBoardData}, kBoardItems, kBoardSetters,
                            i, st) == 0)
            return 0;
        if (!JobLocalMoveRecordByMode(localData, section, 3, 1, st, kBoardData)) {
            if (LowByte(st) != jobstatus::kNoNext) return ChkMoveRecordResult("PriSetBrdPolyDt", __LINE__, st);
            *st = {0, 0};
            return 1;
        }
    }
    return 1;
}

// --- Setters -----------------------------------------------------------------------------------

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

// Panel size X and Y: 0.000 to 600.000 mm on a line of machine type 2, else to 1100.000 mm.
int CUnitCoreBoardData::PriSetPanelSize(const char* setter, std::uint32_t code, const char* text,
                                        double PanelRecord::*field, ErrStatus* st) {
    PanelRecord* panel = PriPanelFor(setter, __LINE__, st);
    if (panel == nullptr) return 0;
    std::int16_t machineType = 0;
    ErrStatus lineStatus{0, 0};
    if (CUnitCoreLineConfigData* line = CUnitCoreLineConfigData::GetInstance(CoreIndex()))
        line->GetProgMachineType(&machineType, &lineStatus);
    const double min = 0.0;
    const double max = machineType == CUnitCoreLineConfigData::kMachineKes ? kPanelMaxKes : kPanelMaxWox;
    char minText[32], maxText[32];
    std::snprintf(minText, sizeof minText, "%.3f", min);
    std::snprintf(maxText, sizeof maxText, "%.3f", max);
    const char* args[] = {text, minText, maxText};
    if (Empty(text)) return ReportEssentialDataError(setter, __LINE__, code, 3, args, st);
    const double value = ToDouble(text);
    std::int32_t range = 0;
    RangeCheckDouble(value, min, max, 0, &range);
    if (range != 0) return ReportValueRangeError(setter, __LINE__, code, 3, args, st);
    panel->*field = value;
    return 1;
}

int CUnitCoreBoardData::PriSetPanelSizeX(std::int32_t, const char* text, ErrStatus* st) {
    return PriSetPanelSize("PriSetPanelSizeX", 0x530E, text, &PanelRecord::sizeX, st);
}

int CUnitCoreBoardData::PriSetPanelSizeY(std::int32_t, const char* text, ErrStatus* st) {
    return PriSetPanelSize("PriSetPanelSizeY", 0x530F, text, &PanelRecord::sizeY, st);
}

int CUnitCoreBoardData::PriSetPanelThickness(std::int32_t, const char* text, ErrStatus* st) {
    PanelRecord* panel = PriPanelFor("PriSetPanelThickness", __LINE__, st);
    if (panel == nullptr) return 0;
    if (Empty(text)) {
        const char* args[] = {text};
        return ReportEssentialDataError("PriSetPanelThickness", __LINE__, 0x5310, 1, args, st);
    }
    panel->thickness = ToDouble(text);
    return 1;
}

// Range 0.0 to 6.0 mm unless special specification 5 or 6 is set; with a value above 0, panel
// thickness minus palette thickness must lie within -6.0 to 6.0 mm.
int CUnitCoreBoardData::PriSetPaletteThickness(std::int32_t, const char* text, ErrStatus* st) {
    PanelRecord* panel = PriPanelFor("PriSetPaletteThickness", __LINE__, st);
    if (panel == nullptr) return 0;
    if (Empty(text)) return 1;
    const double value = ToDouble(text);
    const CUnitSpecialSpecInfo* spec = CUnitSpecialSpecInfo::GetInstance();
    const bool ranged = spec == nullptr || (spec->Get(4) == 0 && spec->Get(5) == 0);
    std::int32_t range = 0;
    if (ranged) RangeCheckDouble(value, 0.0, kPaletteMax, 0, &range);
    if (range != 0) {
        const char* args[] = {text};
        return ReportValueRangeError("PriSetPaletteThickness", __LINE__, 0x5311, 1, args, st);
    }
    if (value > 0.0) {
        const double diff = panel->thickness - value;
        if (diff < -kPanelPaletteDiff || diff > kPanelPaletteDiff) {
            char diffText[64];
            std::snprintf(diffText, sizeof diffText, "%lf", diff);
            const char* args[] = {diffText};
            return ReportValueRangeError("PriSetPaletteThickness", __LINE__, 0x5312, 1, args, st);
        }
    }
    panel->paletteThickness = value;
    return 1;
}

// A warpage outside 0.0 to 2.0 mm is neither stored nor reported.
int CUnitCoreBoardData::PriSetPanelWarp(std::int32_t, const char* text, ErrStatus* st) {
    PanelRecord* panel = PriPanelFor("PriSetPanelWarp", __LINE__, st);
    if (panel == nullptr) return 0;
    if (Empty(text)) return 1;
    const double value = ToDouble(text);
    std::int32_t range = 0;
    RangeCheckDouble(value, 0.0, kWarpageMax, 0, &range);
    if (range == 0) panel->maxWarpage = value;
    return 1;
}

int CUnitCoreBoardData::PriSetManyInOne(std::int32_t, const char* text, ErrStatus* st) {
    PanelRecord* panel = PriPanelFor("PriSetManyInOne", __LINE__, st);
    if (panel == nullptr) return 0;
    panel->manyInOne = ToInt(text);
    return 1;
}

int CUnitCoreBoardData::PriSetDuplicateSequence(std::int32_t, const char* text, ErrStatus* st) {
    PanelRecord* panel = PriPanelFor("PriSetDuplicateSequence", __LINE__, st);
    if (panel == nullptr) return 0;
    if (Empty(text)) {
        panel->duplicateSequence = 1;
        return 1;
    }
    const auto value = static_cast<std::int16_t>(ToInt(text));
    std::int32_t range = 0;
    RangeCheckShort(value, 0, 1, 0, &range);
    if (range != 0) {
        const char* args[] = {text};
        return ReportValueRangeError("PriSetDuplicateSequence", __LINE__, 0x5319, 1, args, st);
    }
    panel->duplicateSequence = value;
    return 1;
}

int CUnitCoreBoardData::PriSetTraceability(std::int32_t, const char* text, ErrStatus* st) {
    PanelRecord* panel = PriPanelFor("PriSetTraceability", __LINE__, st);
    if (panel == nullptr) return 0;
    const std::int32_t value = ToInt(text);
    std::int32_t range = 0;
    RangeCheckLong(value, 0, 1, 0, &range);
    if (range != 0) {
        const char* args[] = {text};
        return ReportValueRangeError("PriSetTraceability", __LINE__, 0x532A, 1, args, st);
    }
    panel->traceability = value;
    return 1;
}

// The largest board number keeps its text as read, for the board-number limit message.
int CUnitCoreBoardData::PriSetBoardNum(std::int32_t record, const char* text, ErrStatus* st) {
    BoardRecord* board = PriBoardFor("PriSetBoardNum", __LINE__, record, st);
    if (board == nullptr) return 0;
    if (Empty(text)) {
        const char* args[] = {text};
        return ReportEssentialDataError("PriSetBoardNum", __LINE__, 0x530B, 1, args, st);
    }
    board->boardNum = static_cast<std::int16_t>(ToInt(text));
    if (board->boardNum > m_sMaxBoardNum) {
        m_sMaxBoardNum = board->boardNum;
        std::snprintf(m_szMaxBoardNumText, sizeof m_szMaxBoardNumText, "%s", text);
    }
    return 1;
}

int CUnitCoreBoardData::PriSetBoardLoc(const char* setter, std::uint32_t code, std::int32_t record, const char* text,
                                       double BoardRecord::*field, ErrStatus* st) {
    BoardRecord* board = PriBoardFor(setter, __LINE__, record, st);
    if (board == nullptr) return 0;
    if (Empty(text)) {
        const char* args[] = {text};
        return ReportEssentialDataError(setter, __LINE__, code, 1, args, st);
    }
    board->*field = ToDouble(text);
    return 1;
}

int CUnitCoreBoardData::PriSetBoardLocX(std::int32_t record, const char* text, ErrStatus* st) {
    return PriSetBoardLoc("PriSetBoardLocX", 0x530C, record, text, &BoardRecord::x, st);
}

int CUnitCoreBoardData::PriSetBoardLocY(std::int32_t record, const char* text, ErrStatus* st) {
    return PriSetBoardLoc("PriSetBoardLocY", 0x530D, record, text, &BoardRecord::y, st);
}

int CUnitCoreBoardData::PriSetBoardLocQ(std::int32_t record, const char* text, ErrStatus* st) {
    return PriSetBoardLoc("PriSetBoardLocQ", 0x531A, record, text, &BoardRecord::q, st);
}

int CUnitCoreBoardData::PriSetBoardSkip(std::int32_t record, const char* text, ErrStatus* st) {
    BoardRecord* board = PriBoardFor("PriSetBoardSkip", __LINE__, record, st);
    if (board == nullptr) return 0;
    board->skip = ToInt(text);
    return 1;
}
