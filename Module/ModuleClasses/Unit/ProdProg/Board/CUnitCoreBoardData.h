#pragma once
// Board data of the module's job: the panel (BOARD.PANEL) and the boards of a multi-board panel
// (BOARD.BOARD), with the checks that hold them against the module and the sequences. One core
// per core index (job area x 2 + side).
//
// Codes (group 0x53): kFault5301 a setter without its record or an item id without setter; getters:
// kFault5302 no panel, kFault5303 no boards, kFault5305 negative board number, kFault5306 board number not
// found; kFault5307 a record cannot be allocated; kMsg5308 a job-access failure (SubErrCode its
// status); kMsg5309 BOARD.PANEL missing; item findings kMsg530B to kMsg5312, kMsg5319, kMsg531A, kLine532A;
// checks kMsg530B, kMsg530E, kMsg530F, kMsg5313, kMsg5316, kMsg5317 and the duplicate-sequence codes.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Board/BoardRecords.h"
#include "ModuleClasses/Unit/ProdProg/Framework/BUnitCore.h"
#include "ModuleClasses/Unit/ProdProg/Framework/CUnitSection.h"
#include "ModuleClasses/Unit/ProdProg/Framework/LineCopySource.h"

#include <cstdint>
#include <span>
#include <vector>

class CUnitCoreModuleData;

class CUnitCoreBoardData : public BUnitCore {
public:
    static constexpr std::uint32_t kErrBase = kMsg5308;
    static constexpr std::uint32_t kUnitCode = kFault5301;
    static constexpr std::size_t kNumTextSize = 32;

    // Result words of CheckDuplicateSeq.
    static constexpr std::int32_t kDupSeqJob = 0;      // copied boards, board 1 has sequences
    static constexpr std::int32_t kDupSeqNone = 2;     // not a job with copied boards
    static constexpr std::int32_t kDupSeqNoSeqs = 3;   // copied boards, board 1 without sequences

    // The core of the index, made on first use in the object pool.
    static CUnitCoreBoardData* GetInstance(int coreIndex);

    explicit CUnitCoreBoardData(int coreIndex) : BUnitCore("CUnitCoreBoardData", kErrBase, kUnitCode, coreIndex) {}

    // Binds the program pool and the module data of the core index.
    void InitPerJob() override;

    // --- Loading --------------------------------------------------------------------------
    // Loads BOARD.PANEL (mandatory, kMsg5309 when missing) and BOARD.BOARD (optional) of the local
    // data. 1 when loaded (findings may have been reported), 0 on an internal fault.
    int CreateBoardData(std::int32_t module, std::uint32_t localData, ErrStatus* status);
    // Forgets the records; board count and largest board number 0.
    void ClearInsideData(std::int32_t unused = 0);

    // --- Sequence counts --------------------------------------------------------------------
    // Add 1 to the board's placement or glue sequence count; an unknown board changes nothing.
    void IncrementPlaceSeqCount(std::int16_t boardNum);
    void IncrementGlueSeqCount(std::int16_t boardNum);
    // perBoard[n] more placements of every board n > 0, as that many IncrementPlaceSeqCount calls
    // add them, where each such board is known; false, changing nothing, where one is not (its
    // calls would trace the failed look-up).
    bool AddPlaceSeqCounts(std::span<const std::uint32_t> perBoard);
    // Releases 0136 and 0141: the board's group-device count of one feeder position. The first
    // pair counted for a board is kept; the count grows only for that pair. 0 with the board
    // check's status for an unknown board.
    int IncrementGrpDevSeqCount(std::int16_t boardNum, std::int32_t feederID, std::int32_t unitPosID, ErrStatus* status);
    std::uint16_t GrpDevSeqCount(std::int16_t boardNum);
    // The smallest board number above n (and not above the largest) among boards not skipped;
    // -1 when there is none. Answers 1 (0 for a missing output).
    int GetNextBoardNum(std::int16_t n, std::int16_t* next);
    // Boards whose skip flag is 0. Answers 1 (0 for a missing output).
    int GetNotSkippedBoardCnt(std::int16_t* count);

    // --- Getters (the list in BoardDataGetters.def) -------------------------------------------
#define WOX_PANEL(name, type, field, facade) int name(type* value, ErrStatus* status);
#define WOX_BOARD(name, type, field, facade) int name(std::int16_t boardNum, type* value, ErrStatus* status);
#define WOX_OWN(name, params, args, facade) int name params;
#include "ModuleClasses/Unit/ProdProg/Board/BoardDataGetters.def"

    // Getter parameter check: the record index of the board number (panel getters pass -1 and
    // need only the panel record).
    int ChkParamBoardNum(const char* getter, std::int16_t boardNum, std::int32_t* index, ErrStatus* status);

    // --- Checks (each reports its findings and clears the status) ---------------------------
    // On the check floor, Check/ProdProg/Board/BoardDataChecks.cpp:
    // The panel size against the module's conveyor limits (kMsg530E, kMsg530F); answer 1.
    int ChkPanelSizeX(ErrStatus* status);
    int ChkPanelSizeY(ErrStatus* status);
    // The panel height for the panel height detection function (kMsg5316); answers 1.
    int ChkPanelHeightForSensor(ErrStatus* status);
    // The largest board number against the board-number limit (kMsg530B, or kMsg5317 while
    // IgnoreWOX4000SeqDataCheck is on); answers 1.
    int ChkBoardNumLimit(ErrStatus* status);
    // Every skipped board that still has placement sequences (kMsg5313); answers 0.
    int AreThereAnySeqSkip(ErrStatus* status);
    // The consistency of a job with copied boards without coordinate data (kMsg531B, kMsg531C,
    // kMsg531D, kMsg5CA8, kMsg5CA9); writes the result word; answers 1 (0 for a missing output).
    int CheckDuplicateSeq(std::int32_t* result, ErrStatus* status);
    // The conveyor limits of a module kind for panel X / Y (minimum 0.0 mm): 1 when the value
    // lies within them or the kind has none, else 0.
    int PriChkPanelXLimit(std::int32_t kind, double value, double* min, double* max, ErrStatus* status);
    int PriChkPanelYLimit(std::int32_t kind, double value, double* min, double* max, ErrStatus* status);

    // --- Item setters (rows of the item tables; the record index is -1 for the panel) -------
    int PriSetPaletteThickness(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    int PriSetBoardNum(const UnitRow& row, const ItemRead& read, ErrStatus* status);

protected:
    void* PriRowRecord(std::uint8_t area, std::int32_t record) const override;
    // True when the line of this core index is of the Kes machine type (false while not known).
    bool PriKesLine() const override;

private:
    int PriCreateBoardMono(std::uint32_t localData, ErrStatus* status);
    int PriCreateBrdPolyDt(std::uint32_t localData, ErrStatus* status);
    bool PriCountBrdPolyDt(CUnitSection& section, ErrStatus* status);
    int PriSetBrdPolyDt(CUnitSection& section, ErrStatus* status);
    // Rows of board line `i`, copied from what the run's first module kept of it where the board's
    // record, the largest board number and the status are those it had before the line.
    int PriBoardLine(CUnitSection& section, std::int32_t i, ErrStatus* status);

    // Setter helpers: the record of the setter (null after the kFault5301 "Null Data Object").
    PanelRecord* PriPanelFor(const char* setter, std::uint32_t line, ErrStatus* status) const;
    BoardRecord* PriBoardFor(const char* setter, std::uint32_t line, std::int32_t record, ErrStatus* status) const;
    // Getter helpers.
    // The first record of a board number (not negative), -1 when none has it; from an index of
    // the loaded boards, which setting a board number or clearing the boards forgets.
    std::int32_t PriBoardRecordOf(std::int16_t boardNum);
    void PriForgetBoardIndex();
    template <class T>
    int PriGetPanel(const char* getter, T PanelRecord::*field, T* out, ErrStatus* status);
    template <class T>
    int PriGetBoard(const char* getter, std::int16_t boardNum, T BoardRecord::*field, T* out, ErrStatus* status);
    int PriGetRotatedSize(const char* getter, bool wantX, double* out, ErrStatus* status);
    void PriIncrement(const char* func, std::int16_t boardNum, std::uint16_t BoardRecord::*count);
    CUnitCoreModuleData* PriModule();
    // On the check floor, Check/ProdProg/Board/BoardDataChecks.cpp:
    int PriChkPanelSize(bool axisX, ErrStatus* status);

    PanelRecord* m_pPanel = nullptr;    // null until BOARD.PANEL is loaded
    BoardRecord* m_pBoards = nullptr;   // null without boards
    std::int16_t m_sBoardCount = 0;
    std::int16_t m_sMaxBoardNum = 0;    // the largest board number loaded so far
    // The group-device entry of each board record (releases 0136 and 0141).
    struct GrpDevEntry {
        std::int32_t feederID, unitPosID;
        std::uint16_t count;
    };
    static constexpr int kGrpDevEntries = 4000;
    GrpDevEntry m_grpDev[kGrpDevEntries] = {};
    CUnitCoreModuleData* m_pModuleData = nullptr;
    char m_szMaxBoardNumText[kNumTextSize] = {};  // as read, for the board-number limit message
    // What the rows of one board line read and wrote, kept where they were silent, for the next
    // module of the run (kept across loads under m_boardSource).
    struct BoardState {
        BoardRecord board{};
        std::int16_t maxBoardNum = 0;
        char maxBoardNumText[kNumTextSize] = {};
    };
    struct BoardLineCopy {
        bool kept = false;
        ErrStatus status{0, 0};
        int ignoreRange = 0;
        BoardState before, after;
    };
    BoardState PriBoardState(std::int32_t i) const;
    // The whole BOARD.BOARD pass (its count and its lines), kept where both were silent: the next
    // module of the run takes its records without a move (kept across loads under m_boardSource).
    struct BoardPassCopy {
        bool kept = false;
        ErrStatus status{0, 0};
        int ignoreRange = 0;
        std::int16_t count = 0;
        std::vector<BoardRecord> boards;
        std::int16_t maxBoardNum = 0;
        char maxBoardNumText[kNumTextSize] = {};
    };
    LineCopySource m_boardSource;
    std::vector<BoardLineCopy> m_boardCopies;
    BoardPassCopy m_boardPass;
};

// The item tables of BOARD.PANEL and BOARD.BOARD, each ended by a row of id 0.
struct BoardRows {
    static const UnitRow kPanel[];
    static const UnitRow kBoard[];
};
