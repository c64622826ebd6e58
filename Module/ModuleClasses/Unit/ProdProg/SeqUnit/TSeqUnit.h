#pragma once
// The sequence-unit scheme shared by the glue, inspection and solder-inspection units: the order
// pass (one record per order line of the own module), the sequence pass (each record found by
// its sequence ID, invalid and skipped records sorted behind the valid ones), the search by
// sequence ID that the job access also calls while the sequence pass reads, the reference marks
// and the position turned by the panel rotation. A unit gives its scheme (sections, data types,
// codes, item tables) and the steps of its own through the hooks.
#include "ModuleClasses/Unit/ProdProg/Framework/BUnitCore.h"
#include "ModuleClasses/Unit/ProdProg/SeqUnit/SeqRecords.h"

#include <cstdint>

class CUnitSection;

// What tells the units of the scheme apart.
struct SeqScheme {
    const char* section;                 // "GLUE", "INSPECTION", "SolderInspection"
    std::int32_t orderType, seqType;     // job-access data types of the two passes
    std::uint32_t orderMissing, orderEmpty, seqMissing, seqEmpty;  // mandatory section codes
    bool missingStops;                   // a missing or empty section ends the loading (answer 0)
    std::uint32_t noRecord;              // "Null Data Object" of the setters and the search
    std::uint32_t noMemory;              // the allocation
    std::uint32_t boardCode;             // "GSQBN"; 0: the records have no board item
    std::uint32_t refCode, idEmpty, idUnknown;  // "GSQSC", "Id" empty, "Id" of no order record
    std::uint32_t refMarkCode;           // a reference mark not found
    std::uint32_t rotationCode;          // a rotation or side the table does not have
    bool skipLeavesOut;                  // "GSQSS" 1 takes the record out of the total
    const UnitRow* orderRows;
    const UnitRow* skipRow;
    const UnitRow* restRows;
    const char* allocName;               // trace names
    const char* orderNoSeq;
    const char* seqName;
    const char* orderLines;              // "... Order LineNum=%d"
    const char* seqLines;                // "... Seq LineNum=%d"
    const char* countNoSeq;              // trace of the count check without sequences
    std::uint32_t tooMany;               // more sequences than the machine allows
    bool tooManyKept;                    // the status keeps tooMany after its report
};

// Whether a sequence record carries a board number.
template <class R>
constexpr bool kHasBoard = requires(R r) { r.BoardNum; };

// The shared setter's columns of an order line's ID and insert order: a negative value is out of
// range, judged on the 64-bit value also while range checks are off; stored as the field reads it.
#define WOX_SEQ_ORDER_NUMBER WOX_ROW_PLAIN, Args::Unit, false, WholeRead::Wide

template <class Record>
class TSeqUnit : public BUnitCore {
public:
    static constexpr std::uint16_t kInvalidOrder = 0x7FFF;

    TSeqUnit(const char* className, std::uint32_t errBase, std::uint32_t unitCode, int coreIndex,
             const SeqScheme& scheme)
        : BUnitCore(className, errBase, unitCode, coreIndex), m_scheme(scheme) {}

    // Forgets the records and every count (the records go back to the program pool).
    void ClearInsideData();
    // Count records at their defaults from the program pool; 0 with the no-memory code.
    int PriAllocate(std::uint16_t count, ErrStatus* status);
    // The order pass over the own module's order lines; sorts by insert order.
    int AddOrderData(std::uint32_t localData, ErrStatus* status);
    // The sequence pass: each sequence line's record found by its ID; then the total, and the
    // invalid and skipped records sorted last.
    int PriAddSeqData(std::uint32_t localData, ErrStatus* status);
    // The four reference marks of every valid record (the scheme's code for a record whose marks
    // are not found); answers 1 (Check/ProdProg/Seq/SeqRefMarkIndex.cpp).
    int SetRefMarkIndex(ErrStatus* status);
    void SortBySeqId();
    void SortByInsertOrder();
    // Binary search of the records sorted by sequence ID: 1 with the record index and PlaceOdrIdx
    // in the outputs given; 0 when absent (no report), or with "Null Data Object" without records.
    int PriSrchSeqIDIdx(std::int32_t seqId, std::int32_t* index, std::int32_t* placeOdrIdx, ErrStatus* status);
    // The same for the callers outside the unit.
    int SrchSeqIDIdx(std::int32_t seqId, std::int32_t* index, std::int32_t* placeOdrIdx, ErrStatus* status) {
        return PriSrchSeqIDIdx(seqId, index, placeOdrIdx, status);
    }
    // The count limit of a type-1 line's machine (PriSeqLimit): more sequences are reported with
    // the scheme's tooMany and the limit, and the answer is 0; else 1.
    int PriCheckMaxSeq(std::int32_t count, ErrStatus* status);

    std::uint16_t AllocatedCount() const { return m_usAllocated; }
    std::uint16_t Total() const { return m_usTotal; }
    std::uint16_t InvalidCount() const { return m_usInvalid; }
    std::uint16_t SkipCount() const { return m_usSkipped; }
    const Record* Records() const { return m_pRecords; }

    // --- Setters of the item rows (each reports with the record's board and reference first) --
    // The order lines' ID and insert order are rows (WOX_SEQ_ORDER_NUMBER), as is the module
    // number, whose reports name the insert order and the text.
    int PriSetSubMark(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    int PriSetSubMark1(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    int PriSetSubMark2(const UnitRow& row, const ItemRead& read, ErrStatus* status);

protected:
    Record* Rec(std::int32_t i) const { return m_pRecords + i; }
    void* PriRowRecord(std::uint8_t area, std::int32_t record) const override;
    std::uint32_t PriNoRecordCode() const override { return m_scheme.noRecord; }
    int PriItemArgs(const char* text, const char* (&args)[kMaxArgs]) const override;
    // The report prefix of a record: its board number (units with boards) and reference; the
    // shared setter's form of the name stays visible beside it.
    using BUnitCore::PriRecordArgs;
    int PriRecordArgs(const Record& r, const char* (&args)[kMaxArgs]) const;
    // An order line is named by its insert order (the rows of Args::Record).
    const char* PriRecordName(const UnitRow& row, std::int32_t record) const override;
    // The panel position of (x, y) on board `board` (0: the panel) by side and panel rotation.
    int PriRotatedPos(const char* func, double x, double y, std::int16_t board, double* outX, double* outY,
                      ErrStatus* status) const;

    // Hooks: after one order record's rows; whether a record's board is skipped ("GSQSS" is then
    // not read); after the sequence pass (answer 0 ends the load).
    virtual int PriAfterOrderRecord(std::int32_t, ErrStatus*) { return 1; }
    virtual int PriBoardSkipped(const Record&, bool* skipped, ErrStatus*) {
        *skipped = false;
        return 1;
    }
    virtual int PriPostAddSeqData(ErrStatus*) { return 1; }
    // The most sequences a type-1 machine takes on the module revision (0: no limit), with the
    // trace line of a count over it (a format given the limit).
    virtual std::int32_t PriSeqLimit(std::int16_t revision, const char** trace) const = 0;

    const SeqScheme& m_scheme;
    Record* m_pRecords = nullptr;
    std::uint16_t m_usAllocated = 0;
    std::uint16_t m_usInvalid = 0;
    std::uint16_t m_usSkipped = 0;
    std::uint16_t m_usTotal = 0;

private:
    int PriOrderWalk(CUnitSection& section, ErrStatus* status);
    int PriSeqWalk(CUnitSection& section, ErrStatus* status);
    // One sequence line: 1 go on, 0 the pass ends.
    int PriSet1SeqRcd(CUnitSection& section, ErrStatus* status);
    // The key items: the record index, or -1 when the line is left.
    std::int32_t PriGetRefSeqID(CUnitSection& section, ErrStatus* status);
    void PriMarkInvalid(Record& r);
    int PriSetOtherMark(const UnitRow& row, const ItemRead& read, int earlier, ErrStatus* status);

    // The record whose items are read, for the report prefix.
    const Record* m_pCurrent = nullptr;
    mutable char m_szBoardText[12] = "";
    mutable char m_szOrderText[12] = "";
};

extern template class TSeqUnit<GlueSeqRecord>;
extern template class TSeqUnit<InspectionSeqRecord>;
extern template class TSeqUnit<SolderInspSeqRecord>;
