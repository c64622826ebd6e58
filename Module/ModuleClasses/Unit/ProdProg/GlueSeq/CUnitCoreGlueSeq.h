#pragma once
// The glue sequences of the module being loaded (job section "GLUE"), loaded only when head 1 or
// head 2 is a glue head (101 dispenser, 102 jet dispenser): one GlueSeqRecord per order line of
// the own module, in insert order with the invalid records last; the glue-check marks (G marks)
// that the check sequences name, with their vision values. One core per core index.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/SeqUnit/TSeqUnit.h"

#include <cstdint>

// The vision values of one G mark.
struct GMarkMonoRecord {
    std::int16_t MarkColor;      // 0 black, 1 white
    std::uint16_t CCDReadLevel;  // 0 to 255
    double MarkScanArea;         // mm
    double MarkDiameter;         // mm
};

class CUnitCoreGlueSeq : public TSeqUnit<GlueSeqRecord> {
public:
    static constexpr std::uint32_t kErrBase = kMsg5C33;
    static constexpr std::uint32_t kUnitCode = kMsg5C33;
    static constexpr int kGMarkSlots = 8;
    static constexpr int kNameSize = 32;

    static CUnitCoreGlueSeq* GetInstance(int coreIndex);
    explicit CUnitCoreGlueSeq(int coreIndex);

    // Forgets the records, the counts and the G marks.
    void ClearInsideData();
    // Count records at their defaults; no memory: kFault5C32, 0.
    int AllocateGlueSeq(std::uint16_t count, ErrStatus* status);
    // The sequence pass; ends with the G-mark name table.
    int AddGlueSeqData(std::uint32_t localData, ErrStatus* status);
    // Adds each valid record on a board to the board's glue count.
    void SumUpGlueSeqPerBoard();

    // The glue points against the panel pusher (GlueSeqInterfere.cpp): each sequence whose
    // panel Y (micrometres) is at or below `area1MaxY` or at or above `area2MinY` is reported
    // with kMsg5C9D; the pusher width (mm) is only reported. 0 when a getter fails or the side is
    // impossible.
    int ChkGlueSeqInterfere(std::int32_t area1MaxY, std::int32_t area2MinY, double pusherWidth, ErrStatus* status);

    // --- Checks against the machine (GlueSeqChecks.cpp, GlueSeqLimit.cpp) --------------------
    // Each reports its findings, clears the status and answers 1; 0 when head 1's type cannot
    // be had. The count limit of a type-1 line (2000, 4000 on revisions 5 to 9 and 49, 4000 on
    // revisions 2 to 4 with "IgnoreWOX4000SeqDataCheck"): over it kMsg5CA1 is reported and kept in
    // the status, and the answer is 0.
    int CheckMaxGlueSequence(std::int32_t count, ErrStatus* status) { return PriCheckMaxSeq(count, status); }
    // Dispenser head: one glue time for all glue-check sequences (kMsg5C5D), at least one (kMsg5C5C).
    int IsOkGlueDataConsistency(ErrStatus* status);
    // Dispenser head: the carrying height over the panel and the height offset (kMsg5C6B); jet
    // dispenser: the application height beside the pusher bands (kMsg5CA5, kMsg5CA6).
    int IsOKGlueHeight(ErrStatus* status);
    // Jet dispenser: GluePosZ + apply height + OffsetZ within -2.5 to 20.0 mm (kMsg5CC5).
    int CheckGlueApplyHeightRange(ErrStatus* status);
    // Jet dispenser: one glue-check mark for each used apply parameter (kMsg2167, kMsg2165).
    int CheckDispParamGlueMark(ErrStatus* status);
    // Paired production: each glue position within the head's stroke frame (kLine5CD1).
    int CheckGlueSeqLimit(ErrStatus* status);

    // --- Getters (record index, output): kFault5C30 without records, kFault5C31 outside the total ----
    int GetProgTotalGlueSeq(std::int16_t* value, ErrStatus* status);
    int GetProgBoardNum(std::int16_t index, std::int16_t* value, ErrStatus* status);
    int GetProgRef(std::int16_t index, char* value, ErrStatus* status);
    // The position on the panel, turned by side and panel rotation.
    int GetProgGluePosX(std::int16_t index, double* value, ErrStatus* status);
    int GetProgGluePosY(std::int16_t index, double* value, ErrStatus* status);
    // The height as loaded, without any check (for the unit's own checks).
    double GetProgGluePosZ(std::int16_t index) const;
    int GetProgHeightOffset(std::int16_t index, double* value, ErrStatus* status);
    int GetProgOffsetZ(std::int16_t index, double* value, ErrStatus* status);
    int GetProgGlueSeqType(std::int16_t index, std::int32_t* value, ErrStatus* status);
    // GlueTime x 10.
    int GetProgGlueTime(std::int16_t index, std::int32_t* value, ErrStatus* status);
    int GetProgApplyCheck(std::int16_t index, std::int16_t* value, ErrStatus* status);
    int GetProgHolderNum(std::int16_t index, std::int16_t* value, ErrStatus* status);
    int GetProgApplyParamNumber(std::int16_t index, std::int32_t* value, ErrStatus* status);
    // Line sequences only (else kFault5C31).
    int GetProgLineLength(std::int16_t index, double* value, ErrStatus* status);
    // The direction turned by the panel rotation (+90 degrees a step, below 360).
    int GetProgLineDirection(std::int16_t index, double* value, ErrStatus* status);
    // The carrying height (mm) by the stroke-height setting of the record's needle: 1 6.0,
    // 2 8.0, 3 12.0, else 4.0.
    int GetProgCarryingHeight(std::int16_t index, double* value, ErrStatus* status);
    // Glue-check sequences only (else kFault5C31).
    int GetProgGlueCheckMarkNameIndex(std::int16_t index, std::int16_t* value, ErrStatus* status);
    int GetProgRefMarkIndex(std::int16_t index, std::int16_t* main, std::int16_t* sub, std::int16_t* sub1,
                            std::int16_t* sub2, ErrStatus* status);
    // The four mark names (32 characters each) and the board number.
    int GetProgRefMarkBoardNum(std::int16_t index, char* main, char* sub, char* sub1, char* sub2,
                               std::int16_t* board, ErrStatus* status);
    std::uint16_t HeadACount() const { return m_usHeadACount; }
    std::uint16_t HeadBCount() const { return m_usHeadBCount; }

    // --- Glue-check marks ------------------------------------------------------------------
    // Whether record `index` is a glue-check sequence: every record but a line on a dispenser
    // head 1 (101). 0 when the head type cannot be read.
    int IsGlueCheckSeq(std::int32_t index, bool* check, ErrStatus* status);
    // The slot of a name in the G-mark table (case ignored); a new name takes the first free
    // slot. A full table: kMsg5C50 reported, answer 1 with no slot. An empty name: kMsg5C47, 0.
    int PriDoGlueChkMarkExist(const char* name, bool* exists, std::int16_t* slot, ErrStatus* status);
    int GetProgDiffGMarkName(std::int16_t* count, ErrStatus* status);
    // The name of a slot (0 to 7; above: kFault5E0D).
    int GetProgGMarkName(std::int16_t slot, char* name, ErrStatus* status);
    // One cleared mono record per G-mark name; no memory: kFault5C32, 0.
    int AllocGMarkMono(ErrStatus* status);
    // The values of the G mark of `slot` from its mark data: the generic process section, the
    // machine kind's section over it, then the presence and range of each value.
    int SetGMarkData(std::uint32_t localData, std::int16_t slot, ErrStatus* status);
    const GMarkMonoRecord* GMarkMono() const { return m_pGMarkMono; }

    // --- Setters of the item rows -------------------------------------------------------------
    int PriSetType(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    int PriSetLineDirection(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    int PriSetMarkName(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    int PriSetPaintingDiameter(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    int PriSetGMarkItem(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    // Line-only rows are passed over on other records.
    bool PriNotLine(const UnitRow& row, const ItemRead& read) const;

private:
    int PriAfterOrderRecord(std::int32_t index, ErrStatus* status) override;
    int PriBoardSkipped(const GlueSeqRecord& r, bool* skipped, ErrStatus* status) override;
    int PriPostAddSeqData(ErrStatus* status) override;
    std::int32_t PriSeqLimit(std::int16_t revision, const char** trace) const override;
    void* PriRowRecord(std::uint8_t area, std::int32_t record) const override;
    int PriChkParam(const char* func, std::int16_t index, const void* out, ErrStatus* status) const;
    int PriCountGlueChkMarkName(ErrStatus* status);
    int PriHeadType1(std::int16_t* head, ErrStatus* status) const;
    std::int16_t PriNeedle(std::int16_t index) const;
    double PriApplicationHeight(std::int16_t index, double* apply) const;
    int PriCheckGlueHeightZH(std::int16_t total, ErrStatus* status);
    // 1 when the X shift of glue X lies in the stroke frame of the module class (offset, maximum
    // and minimum given back); 0 outside it, or with kLine5401 for a class without a frame.
    int PriCheckMovementPossibleRange(int moduleClass, std::int16_t index, double panelX, double x, double* offset,
                                      double* maxX, double* minX, ErrStatus* status);
    int PriSetMarkProc(std::uint32_t localData, std::int16_t slot, const char* section, int stage,
                       ErrStatus* status);
    int PriCheckGMarkMono(std::int16_t slot, ErrStatus* status);

    std::uint16_t m_usHeadACount = 0;
    std::uint16_t m_usHeadBCount = 0;
    std::int16_t m_sGMarkNameCount = 0;
    char m_szGMarkName[kGMarkSlots][kNameSize] = {};
    GMarkMonoRecord* m_pGMarkMono = nullptr;
    // Whether a section gave each G-mark value a text since the last final check.
    bool m_bGMarkSeen[4] = {};
    std::int16_t m_sGMarkSlot = 0;  // the slot whose values the rows read
    std::int16_t m_sGMarkStage = 0;
};
