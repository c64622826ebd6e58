#pragma once
// Place-order table: one entry per placement sequence of the module. The machine-configuration
// download makes the entries from the feeder data; the sequence download completes them from the
// PLACEMENT lines, sorts them by insert order (an entry's rank is the index of its placement
// record) and checks the holder numbers against the module's heads. One core per core index
// (job area x 2 + side); only the side-0 cores are loaded.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Framework/BUnitCore.h"
#include "ModuleClasses/Unit/ProdProg/PlaceOrder/PlaceOrderRecord.h"

#include <cstdint>
#include <vector>

class CUnitSection;

class CUnitCorePlaceOrderTable : public BUnitCore {
public:
    static constexpr std::uint32_t kErrBase = kMsg5B05;
    static constexpr std::uint32_t kUnitCode = kMsg5B05;
    static constexpr std::uint32_t kNoData = kLine5B01;         // no entries, no feeders, bad "AutoTool"
    static constexpr std::uint32_t kNoEntries = kFault5B02;      // GetProgPlaceOrderData without entries
    static constexpr std::uint32_t kAllocFailed = kFault5B04;
    static constexpr std::uint32_t kMissingItem = kMsg5B06;    // PLACEMENT, or a lane-2 item
    static constexpr std::uint32_t kNoRecord = kMsg5B07;
    static constexpr std::uint32_t kFewerLines = kMsg5B08;
    static constexpr std::uint32_t kUnknownSeqID = kMsg5B09;
    static constexpr std::uint32_t kHolderRange = kMsg5B0A;

    // The core of the index, made on first use in the object pool.
    static CUnitCorePlaceOrderTable* GetInstance(int coreIndex);

    explicit CUnitCorePlaceOrderTable(int coreIndex)
        : BUnitCore("CUnitCorePlaceOrderTable", kErrBase, kUnitCode, coreIndex) {}

    // Makes one entry per placement sequence of the feeder data, feeder by feeder.
    int CreatePlaceOrderTable(ErrStatus* status);
    // Reads the PLACEMENT section of the local data into the entries, sorts them by insert order,
    // numbers them and checks their holder numbers. 0 only when the load must end.
    int AddOrderData(int jobArea, std::uint32_t localData, ErrStatus* status);
    // Sorts the entries by sequence ID (stable; the ranks stay); answers 1.
    int SortBySeqId();
    // Binary search by sequence ID (valid after SortBySeqId): 1 and the entry's rank, else 0.
    int SrchSeqIDIdx(std::int32_t seqId, std::int32_t* placeOdrIdx) const;
    // Whether SrchSeqIDIdx finds the ID, answered from a table of the IDs it finds, made on first
    // use (by SortBySeqId once sorted) and forgotten when the entries change.
    bool HasSeqID(std::int32_t seqId) const;
    void GetProgTotalPlaceOrder(std::uint16_t* count) const;
    // Every field of the entry at a position: 0 with kFault5B02 without entries or beyond the count.
    int GetProgPlaceOrderData(std::uint16_t position, PlaceOrderRecord* entry, ErrStatus* status) const;
    // The entry at a position in place, where GetProgPlaceOrderData would answer it; else null.
    const PlaceOrderRecord* EntryAt(std::uint16_t position) const {
        return m_pEntries != nullptr && position < m_usCount ? &m_pEntries[position] : nullptr;
    }
    // The sequence IDs of the entries as they stand.
    void SeqIds(std::vector<std::int32_t>& ids) const;
    // Entries counted on head A and on head B by the holder check.
    std::uint16_t HeadACount() const { return m_usHeadA; }
    std::uint16_t HeadBCount() const { return m_usHeadB; }
    // Gives the entries back to the program pool and forgets them.
    void ClearInsideData();

private:
    int PriAllocPlcOrdrTbl(std::uint16_t count, ErrStatus* status);
    int PriDtSetFromFdr(ErrStatus* status);
    int PriDtSetFromFdr2(std::uint16_t feeders, ErrStatus* status);
    int PriAddOdrDt(int jobArea, CUnitSection& section, ErrStatus* status);
    // What a load's lines share: the module's optimise-per-lane answer, kept once it is given,
    // and the items a line reads with their slots in the open section, planned again when the
    // lane, the section's epoch or the status's presence changes. An absent item that is not
    // required, and whose empty text leaves the entry as it is, comes to the status cleared: the
    // plan reads it not, but clears the status in its place (once for a run of them). The slots
    // of the items a record has are read at once where the host offers it (columns); where every
    // item read has a slot and the host mode holds the slots' numbers of every record (numbers,
    // `records` of them), a line whose numbers are all plain (no AutoTool but an empty one, an
    // ID given) takes them and reads no text.
    static constexpr std::size_t kLineItems = 11;
    struct LineItem {
        std::int32_t slot;
        std::uint8_t index;  // in the lane's item names: the item id less 1
        bool clearFirst;     // absent items stand before it
        std::int8_t column;  // its place in the record-wide read (-1: read alone)
    };
    struct LineReads {
        bool known = false;
        bool lane2 = false;  // the lines are read in their lane-2 items
        bool planned = false;
        bool plannedLane2 = false;
        bool plannedClearing = false;  // absent items planned as cleared (a status to clear)
        bool clearLast = false;        // absent items stand after the last item read
        std::uint8_t count = 0;        // the items read
        std::uint8_t columns = 0;      // the slots of the record-wide read
        std::int8_t tool = -1;         // AutoTool's place among the items read (-1: not read)
        std::uint32_t epoch = 0;
        std::int32_t next = 0;         // the position after the entry of the last line
        std::int32_t records = 0;      // the records of `numbers`; 0: none
        LineItem items[kLineItems];
        std::int32_t slots[kLineItems];
        const std::int64_t* numbers = nullptr;  // a row of `columns` a record
    };
    void PriPlanLine(CUnitSection& section, LineReads& lines, bool lane2, bool clearing) const;
    int PriSet1Rcd(int jobArea, LineReads& lane, CUnitSection& section, ErrStatus* status);
    int PriSetTextLine(bool lane2, LineReads& lane, CUnitSection& section, ErrStatus* status);
    // Inline, as PriSetItem below.
    inline PlaceOrderRecord* PriLineEntry(LineReads& lane, long id, int* answer, ErrStatus* status);
    PlaceOrderRecord* PriSearchLineEntry(LineReads& lane, long id, int* answer, ErrStatus* status);
    inline int PriSetPlainLine(LineReads& lane, std::int32_t record, ErrStatus* status);
    // Inline: PriSet1Rcd's own step (PlaceOrderLoad.cpp): a number item (id 2, 3, 5 to 11) of
    // the entry, given or not (an empty text, or one that is no number).
    inline int PriSetItem(int id, PlaceOrderRecord& entry, bool given, long value, ErrStatus* status) const;
    int PriSetToolNum(PlaceOrderRecord& entry, const char* text, ErrStatus* status) const;
    void PriSortByInsertOdr();
    // The ID table of HasSeqID: made from the entries as they stand, forgotten when they change.
    void PriMakeIdTable() const;
    // HasSeqID without a table of bits: one made first when there is none, else the search.
    bool PriHasSeqIDUnlisted(std::int32_t seqId) const;
    void PriForgetIdTable();
    void PriSetPlaceOdrIdx();
    int PriSrchSeqIDIdx(std::int32_t seqId, std::int32_t* position, std::int32_t* placeOdrIdx) const;
    bool PriPresentHolderNum(std::int16_t* headA, std::int16_t* headB, ErrStatus* status) const;
    int PriCheckHolderNoRange(ErrStatus* status);

    PlaceOrderRecord* m_pEntries = nullptr;  // in the program pool of the core index
    std::uint16_t m_usCount = 0;
    std::uint16_t m_usHeadA = 0;
    std::uint16_t m_usHeadB = 0;
};
