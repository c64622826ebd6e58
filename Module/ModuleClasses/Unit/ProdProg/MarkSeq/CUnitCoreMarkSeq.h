#pragma once
// The mark sequence of one core index (job area x 2 + side): one record per line of the job's
// MARK section, loaded in three passes (order lines, sequence lines found by sequence ID,
// reference lists). Item values are stored as read; their ranges are checked once the marks in
// use are known. Getters answer 1 with the value, or 0 with the status set: no records
// {kFault5E02, 0}, an index not below the records in use {kFault5E03, 0}; a null output or status is the
// internal fault 0xEB0001 with kFault5E01.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/TmpMark/MarkLineUnit.h"
#include "ModuleClasses/Unit/ProdProg/MarkSeq/MarkLineCopies.h"
#include "ModuleClasses/Unit/ProdProg/MarkSeq/MarkSeqRecord.h"
#include "ModuleClasses/Unit/ProdProg/TmpMark/MarkRefNumbers.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

struct UnitRow;
struct MarkUseFlagWalk;
struct DupMarkSeqIdList;
struct PlaceSeqRecord;
class CUnitSection;
namespace markuse {
template <class R>
class RefMatcher;
}  // namespace markuse

class CUnitCoreMarkSeq : public TMarkLineUnit<MarkSeqRecord> {
public:
    static constexpr std::uint32_t kErrBase = kMsg5E15;
    static constexpr std::uint32_t kUnitCode = kMsg5E15;
    static constexpr std::uint32_t kNullObject = kFault5E01;
    static constexpr std::uint32_t kNoData = kFault5E02;
    static constexpr std::uint32_t kIndexRange = kFault5E03;
    static constexpr int kMaxGbsLists = 500;
    static constexpr int kMaxBoards = 7500;  // boards 1 to 7500 in a GBS board set
    static constexpr int kRefListSize = 22000;
    static constexpr int kNameSize = 32;
    // The known mark kinds.
    static constexpr const char* kKinds[] = {"F", "B", "L", "M", "E", "H", "N", "Y", nullptr};
    static constexpr int kFNames = 32;  // names of the F, Y and N marks
    static constexpr int kBSNames = 8;
    static constexpr int kLNames = 2;
    static constexpr int kTrayNames = 10;  // distinct mark-on-tray names
    // Record areas of the vision-item rows: the mono records of B, L and F names.
    static constexpr std::uint8_t kBSMonoArea = 1, kLMonoArea = 2, kFMonoArea = 3;

    // The core of the index, made on first use in the object pool.
    static CUnitCoreMarkSeq* GetInstance(int coreIndex);

    explicit CUnitCoreMarkSeq(int coreIndex)
        : TMarkLineUnit(kKinds, "CUnitCoreMarkSeq", kErrBase, kUnitCode, coreIndex) {}

    // --- Loading ---------------------------------------------------------------------------
    // Empties the records, names and counts before a job's sequences are loaded.
    void ClearInsideData();
    // The order pass: one record per line of the MARK section with its ID and insert order.
    // `path` names the section the local data hold: the lines read silently are kept for the
    // next module of the run, which copies them (null: nothing kept or copied).
    int CreateMarkData(std::uint32_t localData, ErrStatus* status, const char* path = nullptr);
    // The sequence pass, the reference-list pass and the check of skipped bad marks; `path` as
    // for CreateMarkData.
    int SetMarkSeqData(std::uint32_t localData, ErrStatus* status, const char* path = nullptr);
    // The module's priority lines (section "MARK" and the module number as two digits) on the
    // records loaded, found by sequence ID: insert order, XsPosMark (0 to 4, else kept) and
    // priority. 0 only when a setter cannot go on.
    int SetPriorityMarkData(std::uint32_t localData, std::int32_t module, ErrStatus* status);
    // Duplicated sequences (the job gives board 1 only): pass 0 counts the order lines (first
    // pass) and lists the next 1000 of their IDs from the resume index; pass 1 counts the side's
    // board-level F lines whose ID is listed; pass 2 reserves (boards - 1) records for each of
    // them, at most 32000 (kMsg5D23), and loads the order lines as CreateMarkData does.
    int DupSeqCntMarkOrderData(std::uint32_t localData, DupMarkSeqIdList& list, ErrStatus* status);
    int DupSeqCountMarkSeqData(std::uint32_t localData, DupMarkSeqIdList& list, ErrStatus* status);
    int DuplicateSeqCreateMarkData(std::uint32_t localData, DupMarkSeqIdList& list, ErrStatus* status);
    // The reserved records: those made for duplicated sequences, and how many of them are in use.
    std::int16_t DupSeqReserved() const { return m_sDupSeqReserved; }
    std::int16_t DupSeqInUse() const { return m_sDupSeqUsed; }
    // The builds with temporary marks: one record per used temporary mark of the core index, in
    // their order, the used marks' items checked and their names counted. 0 when the records or
    // a temporary mark cannot be had.
    int CreateMarkSeq(std::int32_t traceId, ErrStatus* status);
    // The first record loaded whose sequence ID is `id` (records in ID order); 0 when none.
    int PriSrchSeqIDIdx(std::int32_t id, std::int16_t* index) const;
    void PriSetOrderKey(std::int16_t index);
    int SetMarkGroupIndex(std::int16_t index, std::int16_t group);

    // --- Names, counts and reference marks ---------------------------------------------------
    // The name tables and counts of the records in use; a job kind 2 or 3 leaves the H and N
    // marks out. 0 only when a count cannot go on.
    int PriCountMarkName(std::int32_t jobKind, ErrStatus* status);
    // The reference-mark indexes of every record in use but the first; each failed search is
    // reported with the board number and Ref.
    int SetRefMarkIndex(ErrStatus* status);
    // The records of the four reference names (-1 for an empty one) on the board or the panel,
    // searched from the last record in use. 0 with the search's code in the status.
    int GetRefMarkIndex(const char* const (&names)[4], std::int16_t board, std::int16_t (&out)[4],
                        ErrStatus* status) const;
    // GetRefMarkIndex for each record of one walk, while the marks stay as they are: with many
    // marks their records are listed by board on the first search, so that a name is searched
    // among its board's and the panel's only; a name not found goes through GetRefMarkIndex, for
    // its traces and status.
    class RefMarkFinder {
    public:
        explicit RefMarkFinder(const CUnitCoreMarkSeq& marks) : m_marks(marks) {}
        int Find(const char* const (&names)[4], std::int16_t board, std::int16_t (&out)[4], ErrStatus* status);

    private:
        // The last record of the Ref number among the board's, -1 when none.
        std::int16_t PriLastOf(std::int32_t ref, std::int16_t board) const;

        const CUnitCoreMarkSeq& m_marks;
        bool m_indexed = false;
        bool m_listed = false;                              // false: a board number no list holds
        std::vector<std::vector<std::int16_t>> m_byBoard;  // ascending records of each board number
        MarkRefNumbers m_refs;                              // the records' Refs
        std::vector<std::int32_t> m_refOf;                  // each listed record's Ref number
    };
    // The first record in use of the sequence ID; 0 and -1 when none.
    int GetMarkIndexBySeqID(std::int32_t seqId, std::int16_t* index, ErrStatus* status) const;
    int PriGetRefMarkIndex(const char* const (&names)[4], std::int32_t start, std::int16_t board, char kind,
                           std::int16_t (&out)[4], ErrStatus* status) const;
    // Name lookups: found 1 and the name's slot, or found 0 and the free slot; no slot (-1) for
    // an empty name (kMsg5E05) or a full table (kMsg5E06 and 1; kMsg5E0B, kMsg5E17 and 0).
    int PriFMarkExist(const char* name, bool duplicated, int* found, std::int16_t* index, ErrStatus* status);
    int PriBSMarkExist(const char* name, int* found, std::int16_t* index, ErrStatus* status);
    int PriLMarkExist(const char* name, int* found, std::int16_t* index, ErrStatus* status);
    std::int16_t FNameCount() const { return m_sFNameCount; }
    std::int16_t BSNameCount() const { return m_sBSNameCount; }
    std::int16_t LNameCount() const { return m_sLNameCount; }
    const char* FName(int index) const { return m_szFMarkName[index]; }

    // --- Sorts of the records in use (quicksort, then an insertion pass), for the use-flag step
    void PriSortByBrdNum();
    void PriSortByOrder();
    // Used records first, then by order key.
    void PriSortByUsedOrder();

    // --- Use flags: the marks that the program reads ----------------------------------------
    // The kind rules (BS and panel-ID marks of boards not skipped, edge marks, height marks of
    // boards with placements or glue; job kinds 2 and 3 leave the height marks out, job kind 3
    // with no job-judge mark after the first also the BS marks), then the placements' reference
    // marks. 0 when a unit's getter fails.
    int SetUseFlagByPlace(std::int32_t jobKind, ErrStatus* status);
    int SetUseFlagByGlue(ErrStatus* status);
    int SetUseFlagByInspection(ErrStatus* status);
    int SetUseFlagBySldIsp(ErrStatus* status);
    // The reference marks of the partner module's placements in the opened data (0: none).
    int SetUseFlagByPair(std::uint32_t localData, ErrStatus* status);
    // The reference marks of used height, panel-ID and mark-group marks on boards, forward, then
    // of used N marks backward.
    void SetLFUseFlagByMark();
    // Job kinds 2 and 3 read every F mark.
    void SetFirstPassForcedUseFMark(std::int32_t jobKind);
    // The reference marks of the marks themselves, the judge-only fiducials; then the unused and
    // skipped BS records are dropped, the used ones checked (count, items, one BS and one panel-ID
    // mark a board), put in used order and counted. kMsg5D1E ends the step with 1 before the item
    // checks and name counts.
    int SetUseFlagByMark(std::int32_t jobKind, ErrStatus* status);
    // The local-mark count of an area without sequences (builds of releases 0230_US to 0510):
    // the local marks counted, then no record, no name and no first count of board and panel
    // local marks left. 0 when the count fails.
    int CountLMarkNum(ErrStatus* status);
    // The local-mark counts of the last count: board, panel, their copies, labels.
    struct LMarkCounts {
        std::int16_t board, panel, boardCopy, panelCopy, label;
        friend bool operator==(const LMarkCounts&, const LMarkCounts&) = default;
    };
    LMarkCounts GetLMarkCounts() const {
        return {m_sBoardLCount, m_sPanelLCount, m_sBoardLCountCopy, m_sPanelLCountCopy, m_sBoardL5Count};
    }
    // Builds of releases 0028 to 0150: the used records counted before the unused are dropped
    // (kMsg5D1E above 3505, reported; the step goes on).
    void PriCountupUsedMarkSeq(ErrStatus* status);
    std::uint16_t UsedMarkCount() const { return m_usUsedMarkCount; }
    // 1 when every record loaded is used.
    int IsAllUseFlagSet() const;
    // Every record in use but `keep` (-1: all) is skipped.
    void AllSkipExceptMarkIndex(std::int32_t keep);
    int GetProgUseFlag(std::int16_t index, std::int32_t* value, ErrStatus* status);

    // --- Position limits -----------------------------------------------------------------------
    // On the check floor, Check/ProdProg/MarkSeq/MarkSeqPosLimit.cpp:
    // Every mark in use against the head's reach for the module kind (the module type on kinds 1
    // and 2), the panel, the panel-height sensor and the partner's band of paired production;
    // each mark out of reach is reported (kMsg5E20, kMsg5E64, kMsg5E28, kMsg5E29). 1, or 0 when the
    // sensor type of a height mark's report cannot be read (kMsg5468).
    int CheckMarkSeqLimit(ErrStatus* status);
    // The half of a pair whose marks the module reads: 1 lower, 2 upper, 0 none.
    static int GetPairReadSide(std::int32_t kind, std::int32_t side);
    // Whether a record in use that names record `index` lies on the module's own side of the
    // partner's band [minX, maxX]. Answers 1.
    int IsMarkReferredFromOwnSide(std::int16_t index, std::int32_t side, double minX, double maxX, bool* referred,
                                  ErrStatus* status);

    // --- Readable areas of the product positions ------------------------------------------------
    // Whether the mark lies in the X range of product position 1 or 2 (stop offset 1 or 2),
    // whole micrometres: centred 534 mm, or the module's half of a pair (JEK, JAV-2C/3C, JAV-3S);
    // the bounds, held within the panel, in lower and upper. 0 outside or when a getter fails.
    int IsRangeXProductArea(std::int16_t index, int position, double* lower, double* upper, ErrStatus* status);
    // On an extended conveyor: BS and panel-ID marks (but the label marks of a board) within
    // position 1 (kMsg5E2F); the edge marks at one position at least (kMsg5E31), not both at the
    // same one only (kMsg5E30), one edge mark on a long conveyor (kMsg5E1F "LONG"). Answer 1.
    int IsCheckReadMarkLongConveyor(ErrStatus* status);
    int IsCheckEdgeMarkLongConveyor(ErrStatus* status);
    // On a long conveyor (not of duplicated sequences) the references of the F and B marks of one
    // product position lie in it and are the same for every mark of the position (kMsg5D22
    // "LONG"); a mark readable at neither position is out of reach (kMsg5E20); references outside
    // the mark's area or areas give kMsg5E2E. Answers 1.
    int IsCheckGFMarkArrangeLConveyor(ErrStatus* status);
    // The references of an F or B mark lie in the area of product position `position` (kMsg5E2E
    // for each one outside). Answers 1.
    int CheckRefMarkProductArea(std::int16_t index, int position, ErrStatus* status);
    // The marks in use whose Y (micrometres) is at most lowerLimit or at least upperLimit lie
    // under a panel pusher (kMsg5E3B). 0 when a position cannot be had.
    int ChkMarkSeqInterfere(std::int32_t lowerLimit, std::int32_t upperLimit, double pusherWidth, ErrStatus* status);

    // The label marks (panel-ID marks of class 5) against the placement of their label: none
    // named (kMsg5E41), a bulk part (kMsg5E63), read by the top 2D check (kMsg5E3D), another board
    // (kMsg5E35), a panel-level label not placed first on the first module (kMsg5E33), a label of the
    // other module of a pair (kMsg5E39), outside the product area on a long conveyor (kMsg5E3C), in
    // duplicated-sequence mode (kMsg5CA8); a panel-level label whose sequence is missing on the
    // first module (kMsg5E36, kMsg5E38 paired). Answers 1.
    int IsCheck2DCodeLMark(ErrStatus* status);
    // Whether this module of a pair reads the mark; 0 when a getter fails.
    int IsLMarkReadByMyModule(std::int16_t index, bool* mine, ErrStatus* status);

    // The job-judge marks in use: only F and B marks (kMsg5E58), panel-level (kMsg5E59), one (kMsg5E57
    // for the second); the first finding ends the check. Answers 1.
    int IsCheckReadMarkJobJudge(ErrStatus* status);

    // Every F mark of a board belongs to a mark group (kMsg5E5C for each that does not): 1 without
    // a finding, else 0.
    int CheckBoardFMarkGroup(ErrStatus* status);

    // A module of a pair reads the height marks of its half of the panel up to a limit: the
    // boards with something placed or glued whose used height marks all lie beyond it are listed
    // (kMsg5E40, at most five and ",..."). Answers 1.
    int CheckMarkReadRangePairModule(ErrStatus* status);
    // The limit of the module kind (1 or 2) and pair side value; 0 when it has none.
    struct PairReadLimit {
        double x;
        bool atMost;  // marks at most x are readable ("max"), else at least x ("min")
    };
    int GetPairModuleReadLimit(std::int32_t kind, std::int32_t side, PairReadLimit* limit) const;
    // The used height marks of a board (board 0: the panel), as many as the check looks at.
    int GetAllPanelHeightMarkIndex(std::int16_t board, std::int16_t* indexes, int* count, ErrStatus* status) const;
    bool IsBoardHeightMarkReadable(std::int16_t board, const PairReadLimit& limit);
    bool IsAnyHeightMarkInRange(const std::int16_t* indexes, int count, const PairReadLimit& limit);

    // --- Item checks ------------------------------------------------------------------------
    // The range checks of every used record not made for a duplicated sequence, in record order.
    int CheckUsedMarkItems(ErrStatus* status);
    // The twelve item checks of one record; every finding is reported; answers 1.
    int PriChkMarkItems(std::int16_t index, ErrStatus* status);

    // --- Getters ---------------------------------------------------------------------------
    // The records in use; always 1.
    int GetProgTotalMarkSeq(std::uint16_t* value, ErrStatus* status);
    int GetProgMarkType(std::int16_t index, char* value, ErrStatus* status);  // char[4]
    int GetProgBoardNum(std::int16_t index, std::int16_t* value, ErrStatus* status);
    int GetProgRef(std::int16_t index, char* value, ErrStatus* status);  // char[32]
    int GetProgSeqID(std::int16_t index, std::int32_t* value, ErrStatus* status);
    int GetProgMarkClass(std::int16_t index, std::int16_t* value, ErrStatus* status);
    int GetProgMarkShapeInfoIndex(std::int16_t index, std::int16_t* value, ErrStatus* status);
    int GetMarkGroupIndex(std::int16_t index, std::int16_t* value, ErrStatus* status);
    int GetProgSeqMarkName(std::int16_t index, char* value, ErrStatus* status);  // char[32]
    // The mark's position on the panel as the module sees it (side of the loaded program, board
    // location, ideal panel size, panel rotation), mm; 0 when one of them cannot be had, or
    // {kFault5C01, 0} for a side or rotation out of range.
    int GetProgMarkPosX(std::int16_t index, double* value, ErrStatus* status);
    int GetProgMarkPosY(std::int16_t index, double* value, ErrStatus* status);
    // The four reference-mark indexes (main, sub, sub 1, sub 2; -1 none).
    int GetProgRefMarkIndex(std::int16_t index, std::int16_t (&out)[4], ErrStatus* status);
    // The name tables: the number of names, and a name (char[32]) by its index; an index beyond
    // the table gives kFault5E0C (F), kFault5E0D (BS) or kFault5E18 (L).
    int GetProgDiffMarkName(std::uint16_t* value, ErrStatus* status) const;
    int GetProgDiffBSMarkName(std::uint16_t* value, ErrStatus* status) const;
    int GetProgDiffLMarkName(std::uint16_t* value, ErrStatus* status) const;
    int GetProgMarkName(std::int16_t index, char* value, ErrStatus* status) const;
    int GetProgBSMarkName(std::int16_t index, char* value, ErrStatus* status) const;
    int GetProgLMarkName(std::int16_t index, char* value, ErrStatus* status) const;
    // The vision items of a record's mono record: B marks (kFault5E14 for another kind, kFault5E13 before
    // AllocBSMarkMono), F, N and Y marks (kFault5E25, kFault5E26), L marks (kFault5E1B, kFault5E1A).
    int GetProgMarkColor(std::int16_t index, std::int16_t* value, ErrStatus* status);
    int GetProgCCDReadLevel(std::int16_t index, std::uint16_t* value, ErrStatus* status);
    int GetProgMarkLength(std::int16_t index, double* value, ErrStatus* status);
    int GetProgMarkWidth(std::int16_t index, double* value, ErrStatus* status);
    // 0 for the job's code type 1, 1 for 2.
    int GetProg2DCodeType(std::int16_t index, std::int32_t* value, ErrStatus* status);
    int GetProgFiducialMarkType(std::int16_t index, std::int16_t* value, ErrStatus* status);
    int GetProgSolderInspectMethod(std::int16_t index, std::int16_t* value, ErrStatus* status);
    int GetProgFMarkScanArea(std::int16_t index, double* value, ErrStatus* status);
    // 1: a solder mark changed into a fiducial mark.
    int GetProgSolderMarkType(std::int16_t index, std::int32_t* value, ErrStatus* status);
    // By the kind letter given: L or l the L mono record, else the F mono record.
    int GetProgMarkScanAreaX(std::int16_t index, char kind, double* value, ErrStatus* status);
    int GetProgMarkScanAreaY(std::int16_t index, char kind, double* value, ErrStatus* status);
    // By the kind letter given: B or b and L or l their mono record (second output left as it
    // is), else the F mono record with the field's "2nd" twin.
    int GetProgMarkShutterSpeed(std::int16_t index, char kind, std::int32_t* value, std::int32_t* second,
                                ErrStatus* status);
    int GetProgLightingColor(std::int16_t index, char kind, std::int32_t* value, std::int32_t* second,
                             ErrStatus* status);
    int GetProgLightingPattern(std::int16_t index, char kind, std::int32_t* value, std::int32_t* second,
                               ErrStatus* status);
    // The mark-on-tray names are only counted against their limit, never kept: no name, 0.
    int GetDiffMarkOnTrayName(std::int16_t index, char* value) const;
    // The F mono record behind the F names of a mark-on-tray name: none is made, so each answers
    // 0 with {kFault5E03, 0}.
    int GetProgMarkOnTrayScanAreaX(std::int16_t tray, double* value, ErrStatus* status) const;
    int GetProgMarkOnTrayScanAreaY(std::int16_t tray, double* value, ErrStatus* status) const;
    int GetProgMarkOnTrayShutterSpeed(std::int16_t tray, std::int32_t* value, std::int32_t* second,
                                      ErrStatus* status) const;
    int GetProgMarkOnTrayLightingColor(std::int16_t tray, std::int32_t* value, std::int32_t* second,
                                       ErrStatus* status) const;
    int GetProgMarkOnTrayLightingPattern(std::int16_t tray, std::int32_t* value, std::int32_t* second,
                                         ErrStatus* status) const;
    int GetProgMarkOnTrayFiducialMarkType(std::int16_t tray, std::int16_t* value, ErrStatus* status) const;
    int GetProgMarkOnTraySolderInspectMethod(std::int16_t tray, std::int16_t* value, ErrStatus* status) const;

    // --- Vision data of the mark names ------------------------------------------------------
    // One mono record per name of the BS-, L- or F-name table from the program pool; no name: 1
    // untouched; no memory: {kFault5E09, 0} and 0. AllocFMarkMono first counts the mark-on-tray names
    // of the feeders (kMsg5E62 for each new name beyond ten) and keeps none.
    int AllocBSMarkMono(ErrStatus* status);
    int AllocLMarkMono(ErrStatus* status);
    int AllocFMarkMono(ErrStatus* status);
    // The vision items of name `index` from the mark's block: the generic section (missing:
    // kMsg5E0A), then the module kind's override section over it, then the presence and range
    // checks. 0 only when a setter cannot go on.
    int SetBSMarkData(std::uint32_t localData, std::int16_t index, ErrStatus* status);
    int SetLMarkData(std::uint32_t localData, std::int16_t index, ErrStatus* status);
    int SetFMarkData(std::uint32_t localData, std::int16_t index, ErrStatus* status);
    // Solder marks whose mono record is a fiducial mark type 1 become F marks; the others are
    // reported (kMsg5E56). Answers 1.
    int ChangeSolderMarkToFMark(ErrStatus* status);
    // The setters of the vision items (ItemRead::mode 3: the checks of what the sections gave).
    int PriSetCellSize(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    int PriSet2DCodeType(const UnitRow& row, const ItemRead& read, ErrStatus* status);

    // The index of the first record in use that is a job-judge mark, else -1.
    std::int32_t GetJogJudgeMarkIndex() const;
    // 0: no L mark; 1: only panel-level L marks; 2: an L mark on a board.
    std::int32_t GetLMarkExistState() const;
    // 1 when an L mark names the placement sequence as its label placement. With `labels` (the
    // list LabelPlaceSeqIds made while the marks stay as they are) the list is searched in place
    // of the records.
    std::int32_t IsLabelPlaceSeq(std::int32_t seqId, const std::vector<std::int32_t>* labels = nullptr) const;
    // The placement sequences that L marks name, ascending.
    std::vector<std::int32_t> LabelPlaceSeqIds() const;
    // The two counts of marks of kind 'H' kept while loading.
    std::uint16_t GetHMarkCount1() const { return m_usHMarkCount1; }
    std::uint16_t GetHMarkCount2() const { return m_usHMarkCount2; }
    // The number of edge-mark records counted while loading (0 when there were too many).
    std::int16_t GetEMarkCount() const { return m_sECount; }

    // The records (tests and the checks after loading).
    const MarkSeqRecord* Records() const { return m_pMarkSeqRecords; }
    std::int16_t LoadedCount() const { return m_sLoadedCount; }

    // --- Setters of the item tables ---------------------------------------------------------
    int PriSetBoardNum(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    int PriSetSeqSkip(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    int PriSetClass(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    int PriSetStackTarget(const UnitRow& row, const ItemRead& read, ErrStatus* status);

protected:
    void* PriRowRecord(std::uint8_t area, std::int32_t record) const override;
    // A number's report names the board number, the record's reference and the text; a vision
    // item's the mark's name. The vision items given are noted until the name's check.
    int PriRecordArgs(const UnitRow& row, std::int32_t record, const char* text,
                      const char* (&args)[kMaxArgs]) const override;
    void PriNoteGiven(const UnitRow& row, const ItemRead& read, std::int32_t whole) override;
    bool PriTakeGiven(const UnitRow& row, const ItemRead& read, std::int32_t* whole) override;
    std::uint32_t PriNoRecordCode() const override { return kNullObject; }

private:
    using RefNames = std::array<const char*, 4>;
    using SeqCount = std::function<int(std::uint16_t*, ErrStatus*)>;
    using SeqRefs = std::function<int(std::int16_t, char (&)[4][kNameSize], std::int16_t*, ErrStatus*)>;
    using RefMatcher = markuse::RefMatcher<MarkSeqRecord>;
    // Each non-empty name flags the first unused F, N or Y record (a matcher by mark: F or N with
    // an insert order, before record `candidates`) of the board or the panel with that Ref; true
    // once every record loaded is used.
    bool PriMatchRefNames(RefMatcher& matcher, const RefNames& names, std::int16_t board, std::int32_t candidates,
                          bool byMark);
    bool PriSetUseFlgByPlc(RefMatcher& matcher, const RefNames& names, std::int16_t board);
    bool PriSetUseFlgByMrk(RefMatcher& matcher, const RefNames& names, std::int16_t board, std::int32_t count);
    // A sequence whose board (that of places[n], read in place where given: the board its names'
    // getter gives) leaves the matcher idle is passed over unread.
    int PriSetUseFlagBySeqs(const MarkUseFlagWalk& t, const SeqCount& count, const SeqRefs& refs, ErrStatus* status,
                            const PlaceSeqRecord* places = nullptr, std::size_t placeCount = 0);
    int PriSetUseFlagByUnit(const MarkUseFlagWalk& t, const SeqCount& count, const SeqRefs& refs, ErrStatus* status);
    int PriSetFlagByPair(CUnitSection& section, ErrStatus* status);
    int PriSetPriorityMarkOrderData(CUnitSection& section, ErrStatus* status);
    int PriSetPriorityMarkSeq1Rcd(CUnitSection& section, ErrStatus* status);
    int PriSetBoardMarkUseFlag(char kind, const char* failLabel, ErrStatus* status);
    int PriSetBSMarkUseFlag(ErrStatus* status);
    int PriSetLMarkUseFlag(ErrStatus* status);
    void PriSetEMarkUseFlag();
    int PriSetHMarkUseFlag(ErrStatus* status);
    int AllFMarksReferToSameGF(ErrStatus* status);
    void PriSetJudgeOnlyGFMark();
    void PriDeleteMarks(bool (*drop)(const MarkSeqRecord&), bool countCopies);
    int PriChkDuplicationMark(ErrStatus* status);
    int PriSetTmepDupMarkSeqIDData(CUnitSection& section, DupMarkSeqIdList& list, ErrStatus* status);
    // The used board-1 fiducials copied into the reserved records for each further board not
    // skipped; the reserved records are sorted with the others from then on.
    void PriCreateDupSeqFMark();
    void PriCopyDupSeqMark(std::int16_t board, const MarkSeqRecord& source, MarkSeqRecord* target);
    // The board-level F and Y marks (order keys 28040 to 31544) grouped by board, stable.
    void PriDuplicateSeqSort();
    // The records the sorts order: those in use, less the reserved ones until they are filled.
    std::int16_t PriSortCount() const;
    // On the check floor, Check/ProdProg/MarkSeq/MarkSeqPosLimit.cpp:
    // The four extreme duplicated records (largest and smallest X and Y) in the board info.
    void PriUpdateDupSeqMarkExtent(std::int16_t index, double x, double y, double (&extremes)[4], bool* seen);
    // The arrangement walks of the long conveyor and the reference sets they settle, one per
    // product position.
    static constexpr int kFirstArea = 1, kSecondArea = 2, kBothAreas = 3;
    struct RefSet {
        bool saved;
        std::int16_t marks[4];
    };
    struct AreaCounts {
        int in[2], out[2];  // the references in and out of positions 1 and 2
    };
    int PriCheckGFMarkArea(int area, ErrStatus* status);
    void PriCheckGFMarkBothAreas(std::int16_t index, bool fiducial, bool in1, bool in2, bool any, const double (&x)[4],
                                 const double (&bounds)[4], const AreaCounts& counts, ErrStatus* status);
    bool PriBadMarksLeftOut() const;
    void PriSettleRefSet(std::int16_t index, int position, ErrStatus* status);
    bool PriSameRefSet(std::int16_t index, const RefSet& set) const;
    void PriReportOtherRefSet(std::int16_t index, ErrStatus* status);
    void PriReportRefsOutOfArea(std::int16_t index, const double (&x)[4], const double (&bounds)[4], bool both,
                                ErrStatus* status);
    // The inputs of the position limits read once a check.
    struct MarkLimitInputs {
        std::int32_t kind;
        double panelX, panelY, pusher;
    };
    // 1 when the mark can be read; else 0 with the code (and for a height mark the sub-code) in
    // the status and the X range in minX, maxX.
    int PriCheckMovementPossibleRange(std::int16_t index, const MarkLimitInputs& in, double x, double y, double* minX,
                                      double* maxX, ErrStatus* status);
    int PriCheckPairBand(std::int16_t index, const MarkLimitInputs& in, double x, std::int32_t paired,
                         std::int16_t revision, double offset1, double offset2, double* minX, double* maxX,
                         ErrStatus* status);
    int CheckDupSeqMarkLimit(const MarkLimitInputs& in, ErrStatus* status);
    int PriReportMarkOutOfReach(std::int16_t index, const MarkLimitInputs& in, double x, double y, double minX,
                                double maxX, ErrStatus* status);
    int PriReportUnderPusher(std::int16_t index, double pusherWidth, ErrStatus* status);
    int PriReportLabel(std::uint32_t code, int count, const char* const* args, ErrStatus* status);
    void PriCheck2DCodeLabel(std::int16_t index, std::int16_t seq, bool first, std::int32_t paired, ErrStatus* status);
    // Whether some placement's shape corrects the panel stop position; 0 when a getter fails.
    int PriCheckPnlStpPosCorrection(bool* corrected, ErrStatus* status);
    int PriGetDtFromTmpMrk(ErrStatus* status);
    // Counts the order lines; where `kept` holds a silent count of the same lines, takes it
    // without a move, else keeps a silent count there.
    int PriCountMarkOrderData(CUnitSection& section, ErrStatus* status, MarkLineCopies::Count* kept = nullptr);
    // Allocates the records; `init` false leaves them to PriSetMarkOrderData to initialize.
    int PriAllocMarkPolyDt(ErrStatus* status, bool init = true);
    void PriInitRecords();
    // The order pass over records just allocated (initialized unless `initialized` is false: then
    // they are initialized before the lines are read, or a kept pass is copied over them all).
    int PriSetMarkOrderData(CUnitSection& section, ErrStatus* status, bool initialized = true);
    // The sequence pass; `state` is the state it left the records in (0: none named).
    int PriSetMarkSeqData(CUnitSection& section, ErrStatus* status, std::uint64_t& state);
    int PriSetMarkSeq1Rcd(CUnitSection& section, std::int32_t place, ErrStatus* status);
    // Rows of the table on record `index`, copied from `kept` where it holds this line read after
    // `id` on the same record and board text in this status, else read (and kept when silent).
    int PriKeptRows(CUnitSection& section, const UnitRow* table, std::int16_t index, const char* id,
                    MarkLineCopies::Row* kept, ErrStatus* status);
    // A pass over the lines (walk: its first move and walk, the lines read), copied from `kept`
    // where it holds a pass made from these records and board text in this status, else made
    // (and kept when it answered kDone or kEnd silently). `state` names the state of the records
    // (0: none; MarkLineCopies::Pass) and becomes the state the pass left them in. With `lists`,
    // the reference-list pass: its line state (PriListState) is kept too, and a pass that made a
    // board set is not kept. Answers the walk's answer.
    int PriKeptPass(MarkLineCopies::Pass* kept, ErrStatus* status, std::int32_t* lines,
                    const std::function<int(std::int32_t*)>& walk, std::uint64_t& state, bool lists = false);
    // The reference-list pass's state of its last line: the boards of its list and its text (the
    // pass reads neither before it sets them).
    std::string PriListState() const;
    void PriSetListState(const std::string& state);
    // The reference-list pass over records in `state` (0: none named).
    int PriSetMrkRefList(CUnitSection& section, ErrStatus* status, std::uint64_t state);
    int PriGetRefList(CUnitSection& section, std::int32_t place, bool* stop, ErrStatus* status);
    // ReadItem of an item of a MARK line, not required: copied from `kept` where it holds the read
    // in this status after the line's id read as `id` (null: the line's first read), else read
    // and kept when it found its item silently.
    bool PriReadLineItem(CUnitSection& section, const char* item, char* value, std::uint32_t size, const char* id,
                        MarkLineCopies::Read* kept, ErrStatus* status);
    // Hands each number of a tab-separated list of sequence IDs to take (false: stop); false when
    // the list ended early, after a kMsg5D12 report for a number negative or over 10 characters.
    bool PriSplitRefList(const char* text, const std::function<bool(std::int32_t)>& take, ErrStatus* status);
    int PriSetRefList(const char* text, ErrStatus* status);
    int PriGetLabelPlaceSeqID(std::int16_t record, const char* text, ErrStatus* status);
    int PriAddGbsBoards(std::int16_t record, ErrStatus* status);
    int PriBSMarkSkipCheck(ErrStatus* status);
    void PriSortBySeqId();
    int PriNameExist(char (*table)[kNameSize], int slots, const char* name, bool quiet, std::uint32_t fullCode,
                     int fullAnswer, int* found, std::int16_t* index, ErrStatus* status);
    void PriAddFNames(const char* kinds, std::int16_t* board, std::int16_t* panel, ErrStatus* status);
    int PriCountFMarkName(ErrStatus* status);
    int PriCountOPMarkName(ErrStatus* status);
    int PriCountBSMarkName(ErrStatus* status);
    int PriCountLMarkName(ErrStatus* status);
    int PriCountEMarkName(ErrStatus* status);
    int PriCountHMarkName(ErrStatus* status);
    int PriNameCount(const char* func, std::int16_t count, std::uint16_t* value, ErrStatus* status) const;
    int PriName(const char* func, const char (*table)[kNameSize], int slots, std::uint32_t code, std::int16_t index,
                char* value, ErrStatus* status) const;
    int ChkParam(const char* func, std::uint32_t line, std::int16_t index, const void* out, ErrStatus* status) const;
    // ChkParam, then the record's kind and its mono record: the record's B (kFault5E14), F, N or Y
    // (kFault5E25) or L (kFault5E1B) mono record, null when the check fails; no mono array, or a record
    // that took no name, {kFault5E13}, {kFault5E26} or {kFault5E1A}.
    const MarkMonoRecord* ChkParamBSMark(const char* func, std::int16_t index, const void* out, ErrStatus* status) const;
    const FMarkMonoRecord* ChkParamFMark(const char* func, std::int16_t index, const void* out, ErrStatus* status) const;
    const LMarkMonoRecord* ChkParamLMark(const char* func, std::int16_t index, const void* out, ErrStatus* status) const;
    // The F mono record of mark-on-tray name `tray`, behind the F names; null with {kFault5E03}.
    const FMarkMonoRecord* PriTrayMono(std::int16_t tray, const void* out, ErrStatus* status) const;
    int PriGetMarkPos(const char* func, std::int16_t index, bool y, double* value, ErrStatus* status);
    template <class Mono>
    int PriAllocMono(const char* func, const char* failLabel, std::int16_t names, Mono*& array,
                     void (*init)(Mono*), ErrStatus* status);
    void PriCountMarkOnTrayNames(ErrStatus* status);
    int PriSetMarkData(const char* func, char kind, std::int16_t names, std::uint32_t localData, std::int16_t index,
                       ErrStatus* status);
    int PriSetMarkProc(std::uint32_t localData, std::int16_t index, const char* section, int phase, char kind,
                       ErrStatus* status);
    int PriChkMarkProc(std::int16_t index, char kind, ErrStatus* status);
    const char* PriMonoName(std::uint8_t area, std::int32_t index) const;
    MarkSeqRecord* Record(std::int32_t index) const { return &m_pMarkSeqRecords[index]; }

    MarkSeqRecord* m_pMarkSeqRecords = nullptr;
    MarkMonoRecord* m_pMarkMono = nullptr;
    FMarkMonoRecord* m_pFMarkMono = nullptr;
    LMarkMonoRecord* m_pLMarkMono = nullptr;
    std::int16_t m_sMarkSeqCount = 0;  // records in use: the bound of every getter and sort
    std::int16_t m_sLoadedCount = 0;   // records loaded: the bound of the search by ID
    std::uint16_t m_usUsedMarkCount = 0;  // the used marks counted by PriCountupUsedMarkSeq
    std::int16_t m_sDupSeqReserved = 0;  // records reserved behind the records loaded
    std::int16_t m_sDupSeqUsed = 0;      // reserved records in use
    bool m_bDupSeqFilled = false;        // the reserved records are filled (and sorted)
    bool m_bDupSeqCut = false;           // the reserve was cut to its limit (kMsg5D23 reported)
    RefSet m_refSets[2] = {};            // the references of product positions 1 and 2
    char m_szBoardNumText[32] = {};    // the line's "GSQBN" text, the first argument of its reports
    std::uint16_t m_usHMarkCount1 = 0;
    std::uint16_t m_usHMarkCount2 = 0;
    char m_szFMarkName[kFNames][kNameSize] = {};
    std::int16_t m_sFNameCount = 0;
    char m_szBSMarkName[kBSNames][kNameSize] = {};
    std::int16_t m_sBSNameCount = 0;
    char m_szLMarkName[kLNames][kNameSize] = {};
    std::int16_t m_sLNameCount = 0;
    bool m_bGSExist = false;  // a GS or GBS mark exists
    std::int16_t m_sBoardFYCount = 0, m_sPanelFYCount = 0;
    std::int16_t m_sBSCount = 0, m_sGSCount = 0, m_sGBSCount = 0;
    std::int16_t m_sBoardLCount = 0, m_sPanelLCount = 0, m_sBoardLCountCopy = 0, m_sPanelLCountCopy = 0;
    std::int16_t m_sBoardL5Count = 0;
    std::int16_t m_sECount = 0, m_sECountCopy = 0;
    std::int16_t m_sNCount = 0;
    BitSet* m_pGbsLists[kMaxGbsLists] = {};
    std::int16_t m_sGbsListCount = 0;
    std::int16_t m_sRefBoards[kMaxBoards] = {};  // the boards of one line's reference list
    std::int32_t m_lRefBoardCount = 0;
    char m_szRefList[kRefListSize] = {};
    std::uint32_t m_ulMonoRead = 0;  // the vision items of the current name read so far, by item id
    std::int32_t m_lMonoWhole[32] = {};  // their whole-number values as converted, by item id
    char m_szTrayName[kTrayNames][kNameSize] = {};
    std::int16_t m_sTrayNameCount = 0;
    // The board numbers the last sorts by board met and the order each worked out for them, the
    // latest first: the order depends on the keys alone, so that a sort of the same numbers takes
    // it again (a load sorts the records by board from a few orders in turn).
    struct BoardSortMemo {
        std::vector<std::int16_t> keys;
        std::vector<int> order;
    };
    std::array<BoardSortMemo, 4> m_boardSorts;
    // Kept across loads, forgotten when the job data change: the order lines and sequence lines.
    MarkLineCopies m_orderCopies;
    MarkLineCopies m_lineCopies;
};
