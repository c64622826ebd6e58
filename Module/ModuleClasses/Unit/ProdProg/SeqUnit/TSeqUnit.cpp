// The sequence-unit scheme: allocation, the order and sequence passes, the search by sequence ID,
// the reference marks and the turned position, for the three record kinds.
#include "ModuleClasses/Unit/ProdProg/SeqUnit/TSeqUnit.h"

#include "Engine/CDataCheckEngine.h"
#include "MemoryAllocator/BAlloc.h"
#include "ModuleClasses/Unit/ProdProg/Board/CUnitCoreBoardData.h"
#include "ModuleClasses/Unit/ProdProg/Framework/CUnitSection.h"
#include "ModuleClasses/Unit/ProdProg/LineConfig/CUnitCoreLineConfigData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/SeqUnit/SeqSort.h"
#include "ModuleClasses/Unit/ProdProg/Shared/PanelTurn.h"
#include "jobimage/JobStatus.h"
#include "platform/Trace.h"
#include "platform/TextCopy.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <type_traits>

// Loads the sequence records of a program into one array that is sorted anew for each step.
// PriAllocate must come first, since both passes answer 1 at once while nothing is allocated.
// AddOrderData fills one record per order line and numbers the records by insert order.
// PriAddSeqData then sorts by sequence ID, finds each line's record by binary search, and sorts
// back by insert order. Invalid and left-out records get insert orders counted down from 0x7FFF,
// which moves them to the end, and m_usTotal leaves them out.
template <class Record>
void TSeqUnit<Record>::ClearInsideData() {
    // The records go back to the allocator that PriAllocate took them from. m_pCurrent points into
    // the same array, so it has to be dropped together with it.
    if (m_pRecords != nullptr) PoolFree(m_pRecords, m_pPrgAlloc);
    m_pRecords = nullptr;
    m_pCurrent = nullptr;
    m_usAllocated = m_usInvalid = m_usSkipped = m_usTotal = 0;
}

template <class Record>
int TSeqUnit<Record>::PriAllocate(std::uint16_t count, ErrStatus* status) {
    // A program without sequences is no fault: the count stays 0, and the passes, the sorts and
    // the search test that count before they touch a record.
    if (count == 0) {
        m_usAllocated = 0;
        TracePrintf("%s NoSeq", m_scheme.allocName);
        return 1;
    }
    void* area = PoolAlloc(static_cast<std::uint32_t>(count * sizeof(Record)), m_pPrgAlloc);
    if (area == nullptr) {
        SetError(m_scheme.allocName, __LINE__, m_scheme.noMemory, 0, status);
        TracePrintf("%s PrgNG1", m_scheme.allocName);
        return 0;
    }
    m_pRecords = static_cast<Record*>(area);
    // The area is only cast, with no constructor call here, so InitSeqRecord is what gives each
    // record its defaults. They matter later, because a record that gets no sequence line keeps
    // them and still counts in the total.
    for (std::uint16_t i = 0; i < count; ++i) InitSeqRecord(Rec(i));
    m_usAllocated = count;
    m_usInvalid = m_usSkipped = m_usTotal = 0;
    return 1;
}

// The rows of the inspection records name the fields of their common part.
template <class Record>
void* TSeqUnit<Record>::PriRowRecord(std::uint8_t, std::int32_t record) const {
    if (m_pRecords == nullptr) return nullptr;
    // The pointer is converted to the common base before it becomes void*, because a void* carries
    // no type and the rows would otherwise apply the base's fields to the address of the whole
    // record.
    if constexpr (std::is_base_of_v<IspSeqRecordBase, Record>)
        return static_cast<IspSeqRecordBase*>(Rec(record));
    else
        return Rec(record);
}

// Puts the board number, where the record kind has one, before the reference and answers how many
// arguments it filled. The board text lives in a member buffer, so the arguments hold only until
// the next call on this unit.
template <class Record>
int TSeqUnit<Record>::PriRecordArgs(const Record& r, const char* (&args)[kMaxArgs]) const {
    int n = 0;
    if constexpr (kHasBoard<Record>) {
        std::snprintf(m_szBoardText, sizeof m_szBoardText, "%d", static_cast<int>(r.BoardNum));
        args[n++] = m_szBoardText;
    }
    args[n++] = r.Ref;
    return n;
}

// Formats into a member buffer that the next call overwrites, so a caller must use the name before
// asking for another record's.
template <class Record>
const char* TSeqUnit<Record>::PriRecordName(const UnitRow&, std::int32_t record) const {
    std::snprintf(m_szOrderText, sizeof m_szOrderText, "%d", static_cast<int>(Rec(record)->InsertOrder));
    return m_szOrderText;
}

// With no current record, as in the order pass, the text is the only argument. In the sequence
// pass the prefix of the record set by PriSet1SeqRcd comes first and the text last.
template <class Record>
int TSeqUnit<Record>::PriItemArgs(const char* text, const char* (&args)[kMaxArgs]) const {
    int n = m_pCurrent != nullptr ? PriRecordArgs(*m_pCurrent, args) : 0;
    args[n++] = text;
    return n;
}

// --- The order pass ------------------------------------------------------------------------------

template <class Record>
int TSeqUnit<Record>::AddOrderData(std::uint32_t localData, ErrStatus* status) {
    if (m_usAllocated == 0) {
        Trace(m_scheme.orderNoSeq);
        return 1;
    }
    if (localData == 0) {
        Trace("AddOrderData PrgOK0");
        return 1;
    }
    CUnitSection section(*this, localData, m_scheme.orderType, "AddOrderData");
    if (!section.Open(m_scheme.section, status)) {
        section.EvaluateOpen(true, m_scheme.orderMissing, status);
        return m_scheme.missingStops ? 0 : 1;
    }
    // No sequence line has been matched yet, so reports of the order rows must not carry the
    // prefix of some earlier record.
    m_pCurrent = nullptr;
    const int walked = PriOrderWalk(section, status);
    // Only a full walk sorts and numbers the records. The section is closed on every path from
    // here, with 0 after a failure or cancel and with 1 otherwise, and result 3 turns into the
    // answer 0 only after that close.
    if (walked == 1) {
        SortByInsertOrder();
        // PlaceOdrIdx is the rank in insert order: orders 5, 2, 9 sort to 2, 5, 9 and get 0, 1, 2.
        // It travels with the record, so it still tells the place after the array is sorted by
        // sequence ID.
        for (std::uint16_t i = 0; i < m_usAllocated; ++i) Rec(i)->PlaceOdrIdx = i;
        Trace("PriSetPlaceOdrIdx END");
    } else if (walked == 2) {
        Trace("AddOrderData Err1");
    }
    if (walked == 0) {
        section.Close(0, status);
        Trace("AddOrderData PrgNG3");
        return 0;
    }
    if (section.Close(1, status) == 0) return 0;
    if (walked == 3) return 0;
    Trace("AddOrderData PrgOK");
    return 1;
}

// 1 walked, 0 a setter or a cancel ended the pass, 2 the walk failed and ends the pass with 1, 3
// the walk found no record and the scheme stops there.
template <class Record>
int TSeqUnit<Record>::PriOrderWalk(CUnitSection& section, ErrStatus* status) {
    section.Name("PriAddOrderDatat");
    if (!section.First(status)) {
        section.EvaluateFirst(true, m_scheme.orderEmpty, status);
        return m_scheme.missingStops ? 3 : 2;
    }
    std::int32_t lines = 0;
    // The walk's index is also the record index, so order line i fills record i, and the hook runs
    // only once the rows of that record are stored.
    const int walked = section.Walk(m_usAllocated, status, [&](std::int32_t i) {
        if (section.Rows(m_scheme.orderRows, i, status) == CUnitSection::kFailed ||
            !PriAfterOrderRecord(static_cast<std::uint16_t>(i), status)) {
            Trace("PriAddOrderDatat PrgNG3");
            return CUnitSection::kFailed;
        }
        // A cancel is passed on as a failure, which makes the walk answer 0 and ends the load.
        return CDataCheckEngine::CancelAsked() ? CUnitSection::kFailed : CUnitSection::kDone;
    }, false, &lines);
    if (walked == CUnitSection::kFailed) return 0;
    if (walked == CUnitSection::kLeft) return 2;
    if (walked == CUnitSection::kEnd) TracePrintf(m_scheme.orderLines, static_cast<int>(lines));
    return 1;
}

// --- The sequence pass ---------------------------------------------------------------------------

template <class Record>
int TSeqUnit<Record>::PriAddSeqData(std::uint32_t localData, ErrStatus* status) {
    const char* name = m_scheme.seqName;
    if (m_usAllocated == 0) {
        TracePrintf("%s No Seq", name);
        TracePrintf("%s PrgOK1", name);
        return 1;
    }
    if (localData == 0) {
        TracePrintf("%s PrgOK0", name);
        return 1;
    }
    TracePrintf("%s PrgSt", name);
    // Must come before the walk, because PriGetRefSeqID finds records by binary search over SeqID.
    // The array stays in this order until SortByInsertOrder below, so a return in between leaves
    // it sorted by ID.
    SortBySeqId();
    CUnitSection section(*this, localData, m_scheme.seqType, name);
    if (!section.Open(m_scheme.section, status)) {
        section.EvaluateOpen(true, m_scheme.seqMissing, status);
        return m_scheme.missingStops ? 0 : 1;
    }
    const int walked = PriSeqWalk(section, status);
    // The last line's record must not prefix reports made after the walk.
    m_pCurrent = nullptr;
    if (walked == 0) {
        section.Close(0, status);
        TracePrintf("%s Err1", name);
        TracePrintf("%s PrgNG3", name);
        return 0;
    }
    if (section.Close(1, status) == 0) return 0;
    if (walked == 3) return 0;
    // Every allocated record stays in the total but the invalid and skipped ones, also when the
    // section ends before each order record got its line: such a record keeps its defaults.
    m_usTotal = static_cast<std::uint16_t>(m_usAllocated - m_usInvalid - m_usSkipped);
    TracePrintf("SeqIdNum of InsertOrder %u", static_cast<unsigned>(m_usAllocated));
    TracePrintf("Invalid Seq: %u", static_cast<unsigned>(m_usInvalid));
    TracePrintf("Skipped Seq: %u", static_cast<unsigned>(m_usSkipped));
    TracePrintf("Total Seq: %u", static_cast<unsigned>(m_usTotal));
    // Brings back the insert order and moves the marked records to the end. With 10 allocated, 1
    // invalid and 2 skipped the total is 7, and the valid records take indexes 0 to 6 as long as
    // their insert orders lie below the marked ones.
    SortByInsertOrder();
    // The hook runs last, so it finds the total set and the records in their final order.
    if (!PriPostAddSeqData(status)) {
        TracePrintf("%s PrgNG4", name);
        return 0;
    }
    TracePrintf("%s PrgOK2", name);
    return 1;
}

// As the order walk: 1 walked, 0 ended the pass, 2 failed, 3 no record and the scheme stops.
template <class Record>
int TSeqUnit<Record>::PriSeqWalk(CUnitSection& section, ErrStatus* status) {
    section.Name("PriAddSeqData");
    if (!section.First(status)) {
        section.EvaluateFirst(true, m_scheme.seqEmpty, status);
        return m_scheme.missingStops ? 3 : 2;
    }
    // The line index is not used, unlike in the order walk: the line's Id decides which record it
    // fills, so sequence lines may come in another order than the order lines.
    const int walked = section.Walk(m_usAllocated, status, [&](std::int32_t) {
        if (!PriSet1SeqRcd(section, status)) {
            Trace("PriAddSeqData PrgNG3");
            return CUnitSection::kFailed;
        }
        return CDataCheckEngine::CancelAsked() ? CUnitSection::kFailed : CUnitSection::kDone;
    });
    if (walked == CUnitSection::kFailed) return 0;
    if (walked == CUnitSection::kLeft) return 2;
    if (walked == CUnitSection::kDone) TracePrintf(m_scheme.seqLines, static_cast<int>(m_usAllocated));
    return 1;
}

// Handles one line in fixed steps: the key items, the board's skip state, the record's own skip
// item, then the remaining rows. The answer 1 also covers lines that are passed over, and 0 is
// kept for faults that must end the whole pass.
template <class Record>
int TSeqUnit<Record>::PriSet1SeqRcd(CUnitSection& section, ErrStatus* status) {
    if (m_pRecords == nullptr) {
        SetError("PriSet1SeqRcd", __LINE__, m_scheme.noRecord, 1, status);
        return 0;
    }
    const std::int32_t index = PriGetRefSeqID(section, status);
    // A line without a usable key does not end the pass; the walk goes on with the next line.
    if (index < 0) return 1;
    Record& r = *Rec(index);
    // Set before any row is read, so that PriItemArgs can name this record in the reports of its
    // items.
    m_pCurrent = &r;
    bool boardSkipped = false;
    // If the hook answers 0, the rest of the line is left unread, but the pass goes on and the
    // record keeps its insert order and its place in the total.
    if (!PriBoardSkipped(r, &boardSkipped, status)) return 1;
    if (!boardSkipped) {
        const int answer = section.Rows(m_scheme.skipRow, index, status);
        if (answer == CUnitSection::kFailed) return 0;
        // The record is taken out only if the scheme says so and the item was read as 1. Otherwise
        // it keeps its insert order and its remaining rows are read as usual.
        if (m_scheme.skipLeavesOut && answer == CUnitSection::kDone && r.SeqSkip == 1) {
            // Counts down from 0x7FFF: the first skipped record gets 32767, the second 32766.
            // Invalid records count down from the same start by their own counter, so one of each
            // kind may share a value; both still sort to the end.
            r.InsertOrder = static_cast<std::uint16_t>(kInvalidOrder - m_usSkipped);
            ++m_usSkipped;
            return 1;
        }
    }
    if (section.Rows(m_scheme.restRows, index, status) == CUnitSection::kFailed) {
        Trace("PriSetRestSeqData PrgNG2");
        return 0;
    }
    return 1;
}

// Takes the record out of the total and gives it an insert order at the top end, 32767 for the
// first and 32766 for the second. The order must be taken before the counter goes up.
template <class Record>
void TSeqUnit<Record>::PriMarkInvalid(Record& r) {
    r.InsertOrder = static_cast<std::uint16_t>(kInvalidOrder - m_usInvalid);
    ++m_usInvalid;
    Trace("PriGetRefSeqID PrgNG2");
}

// Reads board, reference and Id in turn. A bad board or reference is reported at once but only
// remembered in boardGood and refGood, because the record to mark invalid is not known until the
// Id has been looked up.
template <class Record>
std::int32_t TSeqUnit<Record>::PriGetRefSeqID(CUnitSection& section, ErrStatus* status) {
    section.Name("PriGetRefSeqID");
    char board[CUnitSection::kValueSize] = "";
    char ref[CUnitSection::kValueSize] = "";
    char id[CUnitSection::kValueSize] = "";
    bool boardGood = true;
    std::int16_t boardNum = 0;
    if constexpr (kHasBoard<Record>) {
        if (!section.ReadItem("GSQBN", board, sizeof board, false, 0, status)) return -1;
        const char* args[] = {board};
        std::int32_t outside = 0;
        if (board[0] == '\0') {
            ReportEssentialDataError("PriCheckBoardNum", __LINE__, m_scheme.boardCode, 1, args, status);
            boardGood = false;
        } else {
            const long v = std::strtol(board, nullptr, 10);
            RangeCheckShort(static_cast<std::int16_t>(v), 0, 7500, 0, &outside);
            // The range check sees the value cut to 16 bits, so the full value is tested as well:
            // 65537 is cut to 1, which lies within 0 to 7500, and only the test against 32767
            // rejects it.
            if (outside != 0 || v < -32768 || v > 32767) {
                ReportValueRangeError("PriCheckBoardNum", __LINE__, m_scheme.boardCode, 1, args, status);
                boardGood = false;
            }
            boardNum = static_cast<std::int16_t>(v);
        }
    }
    if (!section.ReadItem("GSQSC", ref, sizeof ref, false, 0, status)) return -1;
    bool refGood = true;
    {
        const char* args[] = {board, ref};
        const int n = kHasBoard<Record> ? 2 : 1;
        // Record kinds without a board start one argument later, so the report begins with the
        // reference.
        const char* const* a = kHasBoard<Record> ? args : args + 1;
        std::int32_t outside = 0;
        RangeCheckStrLen(ref, 0, 29, &outside);
        // Empty is tested before the length result, so a missing reference is reported as missing
        // data and not as a range fault.
        if (ref[0] == '\0') {
            ReportEssentialDataError("PriCheckRef", __LINE__, m_scheme.refCode, n, a, status);
            refGood = false;
        } else if (outside != 0) {
            ReportValueRangeError("PriCheckRef", __LINE__, m_scheme.refCode, n, a, status);
            refGood = false;
        }
    }
    if (!section.ReadItem("Id", id, sizeof id, false, 0, status)) return -1;
    const char* refText = refGood ? ref : "";
    // Without an Id no record can be marked, so the order record it belonged to keeps its insert
    // order and stays in the total.
    if (id[0] == '\0') {
        const char* args[] = {board, refText, id};
        const int n = kHasBoard<Record> ? 3 : 2;
        ReportEssentialDataError("PriCheckSeqID", __LINE__, m_scheme.idEmpty, n, kHasBoard<Record> ? args : args + 1,
                                 status);
        Trace("PriGetRefSeqID PrgNG");
        return -1;
    }
    std::int32_t index = -1;
    // The search gets a status of its own, so the caller's status is filled only by the report
    // below, under the scheme's code for an unknown Id.
    ErrStatus search{0, 0};
    if (!PriSrchSeqIDIdx(static_cast<std::int32_t>(std::strtol(id, nullptr, 10)), &index, nullptr, &search)) {
        const char* args[] = {id};
        ReportValueRangeError("PriCheckSeqID", __LINE__, m_scheme.idUnknown, 1, args, status);
        Trace("PriGetRefSeqID PrgNG");
        return -1;
    }
    Record& r = *Rec(index);
    // Now the record is known, so a board or reference fault found above can take it out of the
    // total. The key fields are stored only when all of them are good.
    if (!boardGood || !refGood) {
        PriMarkInvalid(r);
        return -1;
    }
    if constexpr (kHasBoard<Record>) r.BoardNum = boardNum;
    CopyText(r.Ref, sizeof r.Ref, ref);
    return index;
}

// "GSQSMSTR" and the optional "GSQSM1STR", "GSQSM2STR": a name equal (without regard to case)
// to one of the record's earlier reference marks is out of range and not stored.
template <class Record>
int TSeqUnit<Record>::PriSetOtherMark(const UnitRow& row, const ItemRead& read, int earlier, ErrStatus* status) {
    // The argument earlier says how many of the names, in the order main, sub, sub1, are compared.
    // Only names already stored can be seen, so the rows have to read the marks in that order.
    if (m_pRecords == nullptr) return PriNoRecord(row, status);
    const Record& r = *Rec(read.record);
    if (read.text[0] != '\0') {
        const char* const names[] = {r.MainMark, r.SubMark, r.SubMark1};
        // For the third mark earlier is 2: with the main mark "FID1" a text "fid1" is reported and
        // not stored. Earlier marks without a name are passed over.
        for (int k = 0; k < earlier; ++k)
            if (names[k][0] != '\0' && strcasecmp(names[k], read.text) == 0) {
                const char* args[kMaxArgs] = {};
                const int n = PriItemArgs(read.text, args);
                return ReportValueRangeError(row.func, __LINE__, row.code, n, args, status);
            }
    }
    return PriSetItem(row, read, status);
}

// Compares with the main mark only.
template <class Record>
int TSeqUnit<Record>::PriSetSubMark(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    return PriSetOtherMark(row, read, 1, status);
}
// Compares with the main and the first sub mark.
template <class Record>
int TSeqUnit<Record>::PriSetSubMark1(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    return PriSetOtherMark(row, read, 2, status);
}
// Compares with all three marks before it.
template <class Record>
int TSeqUnit<Record>::PriSetSubMark2(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    return PriSetOtherMark(row, read, 3, status);
}

// --- Sorts, search, reference marks, position ----------------------------------------------------

template <class Record>
void TSeqUnit<Record>::SortBySeqId() {
    if (m_pRecords == nullptr || m_usAllocated == 0) {
        Trace("SortBySeqId NoSeq");
        return;
    }
    // PriSrchSeqIDIdx relies on this ascending order; whatever sorts the records otherwise makes
    // the search invalid until this runs again.
    seqsort::Sort(m_pRecords, m_usAllocated, [](const Record& r) { return static_cast<long>(r.SeqID); });
    Trace("SortBySeqId PrgOK");
}

template <class Record>
void TSeqUnit<Record>::SortByInsertOrder() {
    if (m_pRecords == nullptr || m_usAllocated == 0) {
        Trace("SortByInsertOrder NoSeq");
        return;
    }
    seqsort::Sort(m_pRecords, m_usAllocated, [](const Record& r) { return static_cast<long>(r.InsertOrder); });
    Trace("SortByInsertOrder PrgOK");
}

// Narrows to the lowest index whose SeqID is not below the one sought, so of equal IDs the first
// is found. For 7 in 3, 7, 7, 12 the middle 1 moves hi to 1, the middle 0 moves lo to 1, and the
// answer is index 1.
template <class Record>
int TSeqUnit<Record>::PriSrchSeqIDIdx(std::int32_t seqId, std::int32_t* index, std::int32_t* placeOdrIdx,
                                      ErrStatus* status) {
    // Only this case sets the status. An ID that is merely absent answers 0 and leaves it
    // untouched, so a caller can tell the two apart.
    if (m_pRecords == nullptr || m_usAllocated == 0) {
        SetError("PriSrchSeqIDIdx", __LINE__, m_scheme.noRecord, 1, status);
        return 0;
    }
    // hi starts on the last record, not behind it, so lo is a valid index when the loop ends. An
    // ID above all others stops at the last record, and the comparison after the loop rejects it.
    std::int32_t lo = 0, hi = m_usAllocated - 1;
    while (lo < hi) {
        const std::int32_t mid = (lo + hi) / 2;
        if (Rec(mid)->SeqID < seqId)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (Rec(lo)->SeqID != seqId) return 0;
    if (index != nullptr) *index = lo;
    if (placeOdrIdx != nullptr) *placeOdrIdx = Rec(lo)->PlaceOdrIdx;
    return 1;
}

template <class Record>
int TSeqUnit<Record>::PriCheckMaxSeq(std::int32_t count, ErrStatus* status) {
    if (count == 0) {
        Trace(m_scheme.countNoSeq);
        return 1;
    }
    CUnitCoreLineConfigData* line = CUnitCoreLineConfigData::GetInstance(CoreIndex());
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(CoreIndex());
    std::int16_t machine = 0, revision = 0;
    // Faults while reading the machine type or revision go to this local status: they do not reach
    // the caller, and without a type of 1 the count is not judged at all.
    ErrStatus own{0, 0};
    if (line == nullptr || !line->GetProgMachineType(&machine, &own) || machine != 1) return 1;
    if (module != nullptr) module->GetProgModuleRevision(&revision, &own);
    const char* trace = "";
    const std::int32_t limit = PriSeqLimit(revision, &trace);
    // The limit itself is still allowed: with a limit of 500, a count of 500 passes and 501 is
    // reported.
    if (limit == 0 || count <= limit) return 1;
    TracePrintf(trace, static_cast<int>(limit));
    char text[12];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(limit));
    const char* args[] = {text};
    // Set before the report, which is handed its code through the status.
    if (status != nullptr) *status = {m_scheme.tooMany, 0};
    ReportCheckError(1, args, status);
    // A code kept stops the caller's loading of the kind.
    if (m_scheme.tooManyKept && status != nullptr) *status = {m_scheme.tooMany, 0};
    return 0;
}

template <class Record>
int TSeqUnit<Record>::PriRotatedPos(const char* func, double x, double y, std::int16_t boardNum, double* outX,
                                    double* outY, ErrStatus* status) const {
    CUnitCoreBoardData* board = CUnitCoreBoardData::GetInstance(CoreIndex());
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(CoreIndex());
    std::int16_t side = 0, rotation = 0;
    double lx = 0.0, ly = 0.0, px = 0.0, py = 0.0;
    // The chain stops at the first getter that fails, with the outputs not written. For board 0
    // the location getters are not called, so lx and ly stay 0 and x, y count from the panel.
    if (board == nullptr || module == nullptr || !this->GetCurrentProgSide(&side, status) ||
        (boardNum != 0 &&
         (!board->GetProgBoardLocX(boardNum, &lx, status) || !board->GetProgBoardLocY(boardNum, &ly, status))) ||
        !board->GetProgIdealPanelSizeX(&px, status) || !board->GetProgIdealPanelSizeY(&py, status) ||
        !module->GetProgPnlRotation(&rotation, status))
        return 0;
    // Only sides 0 and 1 and rotations 0 to 3 may reach TurnPanelPos.
    if (side < 0 || side > 1 || rotation < 0 || rotation > 3) {
        SetErrorWithText(func, __LINE__, m_scheme.rotationCode, "impossible value", status);
        return 0;
    }
    // The board's location is added before the turn, since the turn works on panel coordinates:
    // (10, 5) on a board at (100, 50) is turned as (110, 55).
    const PanelPos turned = TurnPanelPos(side, rotation, x + lx, y + ly, px, py);
    *outX = turned.x;
    *outY = turned.y;
    return 1;
}

// The member bodies stand in this source and the header declares these instantiations extern, so a
// further record kind needs a line in both places.
template class TSeqUnit<GlueSeqRecord>;
template class TSeqUnit<InspectionSeqRecord>;
template class TSeqUnit<SolderInspSeqRecord>;
