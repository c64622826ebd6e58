/*
 * Reads a section of a unit's local data and stores its items through a table of rows. Load drives
 * the whole path: Open, First for a list, Rows on each record, Next between records, then Close.
 * Rows works from a plan that Plan builds once per table and open section; opening, closing or a
 * changed section epoch makes it stale. Column texts read at once hold for one record, so moves
 * drop them. Failed opens, moves and reads go to the unit's evaluators, whose answers decide how
 * the load goes on.
 */
#include "ModuleClasses/Unit/ProdProg/Framework/CUnitSection.h"

#include "JobAccess/JobAccessByMode.h"
#include "jobimage/JobStatus.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitTrace.h"
#include "Settings/CUnitControlDataCheck.h"
#include "platform/KwOsInterface.h"

#include <algorithm>

namespace {

constexpr std::int32_t kMoveFirst = 1;
constexpr std::int32_t kMoveNext = 3;

// Job status codes are compared by their low byte alone: an ErrCode of 0x1234 gives 0x34. A null
// status gives 0.
std::uint32_t LowByte(const ErrStatus* s) { return s != nullptr ? s->ErrCode & 0xFFu : 0; }

}  // namespace

// The value size is capped because Rows reads into a local array of kMaxValueSize bytes: a caller
// asking for 512 gets 400.
CUnitSection::CUnitSection(BUnitProdProg& unit, std::uint32_t localData, std::int32_t dataType, const char* func,
                           std::uint32_t valueSize, std::uint32_t line)
    : m_unit(unit),
      m_ulLocal(localData),
      m_lDataType(dataType),
      m_pszFunc(func),
      m_ulValueSize(valueSize < kMaxValueSize ? valueSize : kMaxValueSize),
      m_ulLine(line) {}

// The status of this close is dropped. After an explicit Close or CloseRaw m_bOpen is false and
// nothing happens here.
CUnitSection::~CUnitSection() {
    ErrStatus ignored{0, 0};
    if (m_bOpen) CloseRaw(&ignored);
}

// --- The whole section -----------------------------------------------------------------------

int CUnitSection::Load(const char* path, bool list, bool mandatory, std::uint32_t missingCode, const UnitRow* table,
                       ErrStatus* status, int count, const char* const* args, bool twoHead) {
    if (m_ulLocal == 0 || path == nullptr) {
        unittrace::Line(0, "%s PrgOK0", m_pszFunc);
        return kDone;
    }
    // The scratch status stands in for a null one because Next needs the status byte to tell the
    // end of the list from a failed move.
    ErrStatus scratch{0, 0};
    ErrStatus* st = status != nullptr ? status : &scratch;
    if (!Open(path, st)) return EvaluateOpen(mandatory, missingCode, st, count, args);
    int answer = kDone;
    if (!list) {
        answer = Rows(table, 0, st, twoHead);
        // In a single-record section a left record still counts as done, so the section goes on to
        // the evaluated Close below.
        if (answer == kLeft) answer = kDone;
    } else if (!First(st)) {
        return EvaluateFirst(mandatory, missingCode, st, count, args);
    } else {
        // The record number is also the index the setters store at. A list of three records runs
        // Rows with 0, 1 and 2, then the third Next answers End.
        for (std::int32_t record = 0;; ++record) {
            answer = Rows(table, record, st, twoHead);
            // Returning here passes over Close and the PrgOK trace; the section stays open until
            // the destructor closes it, unless the caller does so first.
            if (answer == kLeft) return kDone;
            if (answer != kDone) return answer;
            const Move move = Next(st);
            if (move == Move::End) break;
            if (move == Move::Failed) return kDone;
        }
    }
    // Only kFailed and kPassThrough leave here, again with the section still open.
    if (answer != kDone) return answer;
    answer = Close(answer, st);
    // Close can replace kDone by the evaluator's answer, so the trace waits for it.
    if (answer == kDone) unittrace::Line(0, "%s PrgOK", m_pszFunc);
    return answer;
}

bool CUnitSection::OpenList(const char* path, bool mandatory, std::uint32_t code, ErrStatus* status, int* answer,
                            int count, const char* const* args) {
    if (!Open(path, status)) {
        *answer = EvaluateOpen(mandatory, code, status, count, args);
        return false;
    }
    // On true the section stays open on its first record and closing it is the caller's part. On a
    // failed move the evaluation runs before Close, so it sees the status of the move and not that
    // of the closing call.
    if (First(status)) return true;
    *answer = Close(EvaluateFirst(mandatory, code, status, count, args), status);
    return false;
}

// --- The counted form -----------------------------------------------------------------------

bool CUnitSection::Count(bool mandatory, std::uint32_t code, ErrStatus* status, std::int32_t* records, int* answer,
                         std::int32_t cap) {
    ErrStatus scratch{0, 0};
    ErrStatus* st = status != nullptr ? status : &scratch;
    *records = 0;
    if (!First(st)) {
        *answer = EvaluateFirst(mandatory, code, st);
        return false;
    }
    // Starts at 1 because First has already found a record. With cap 10 and three records, two
    // steps succeed and the third fails, leaving n at 3. The position is then on the last counted
    // record, so a caller must call First again before reading from the start.
    std::int32_t n = 1;
    while (n < cap && Step(st)) ++n;
    *records = n;
    // n below cap means that a Step failed, and its status tells the end of the list from a real
    // failure. At n equal to cap the loop stopped without a failed move, so there is nothing to
    // evaluate.
    if (n < cap && LowByte(st) != jobstatus::kNoNext) {
        *answer = EvaluateMove(st);
        return false;
    }
    *st = {0, 0};
    return true;
}

// --- The steps -------------------------------------------------------------------------------

bool CUnitSection::Open(const char* path, ErrStatus* status) {
    m_bMissing = false;
    // Slots belong to the section they were looked up in, so the plan and the SlotsOf table are
    // forgotten before another section is opened.
    m_planTable = nullptr;
    m_slotNames = nullptr;
    m_bColumnsRead = false;
    m_bOpen = JobLocalOpenSectionByMode(m_ulLocal, path, &m_ulSection, status, m_lDataType) != 0;
    return m_bOpen;
}

int CUnitSection::EvaluateOpen(bool mandatory, std::uint32_t code, ErrStatus* status, int count,
                               const char* const* args) {
    // Set whatever the reason of the failed open, not just for a section that does not exist.
    m_bMissing = true;
    return m_unit.ChkOpenSectionResult(mandatory, m_pszFunc, m_ulLine, code, count, args, status);
}

bool CUnitSection::First(ErrStatus* status) {
    // The texts read at once belong to the record being left; Rows would otherwise store them
    // again for the new one.
    m_bColumnsRead = false;
    return JobLocalMoveRecordByMode(m_ulLocal, m_ulSection, kMoveFirst, 1, status, m_lDataType) != 0;
}

int CUnitSection::EvaluateFirst(bool mandatory, std::uint32_t code, ErrStatus* status, int count,
                                const char* const* args) {
    m_bMissing = true;
    return m_unit.ChkMoveFirstRecordResult(mandatory, m_pszFunc, m_ulLine, code, count, args, status);
}

bool CUnitSection::Step(ErrStatus* status) {
    m_bColumnsRead = false;
    return JobLocalMoveRecordByMode(m_ulLocal, m_ulSection, kMoveNext, 1, status, m_lDataType) != 0;
}

CUnitSection::Move CUnitSection::Next(ErrStatus* status) {
    if (Step(status)) return Move::Moved;
    if (LowByte(status) == jobstatus::kNoNext) {
        if (status != nullptr) *status = {0, 0};
        return Move::End;
    }
    // The evaluator's answer is dropped, since callers act on Move::Failed alone.
    EvaluateMove(status);
    return Move::Failed;
}

int CUnitSection::EvaluateMove(ErrStatus* status) const {
    return m_unit.ChkMoveRecordResult(m_pszFunc, m_ulLine, status);
}

bool CUnitSection::EvaluateFailure(const char* item, char* value, bool required, std::uint32_t code,
                                   ErrStatus* status) const {
    // Starts at 1, so the record is left unless the evaluator writes 0.
    int skip = 1;
    m_unit.ChkGetItemResult(m_pszFunc, m_ulLine, item, code, value, &skip, status, required);
    return skip == 0;
}

// Decides once per table what Rows would otherwise work out on each record: which rows apply,
// their slots and sizes, and the shortest way to handle each. It must run while the section is
// open, or every slot falls back to the read by name.
void CUnitSection::Plan(const UnitRow* table, bool twoHead, const char* lead) {
    m_plan.clear();
    m_columns.clear();
    m_bColumnsRead = false;
    m_planLead = lead;
    m_leadSlot = lead == nullptr ? kSlotByName
                 : m_bOpen      ? JobLocalItemSlotByMode(m_ulLocal, m_ulSection, lead, m_lDataType)
                                : kSlotByName;
    // The lead takes column 0, where ReadLead expects it, and the rows follow. With a lead slot of
    // 7 and row slots 4, a negative one and 9, m_columns is 7, 4, 9 and the rows get columns 1, -1
    // and 2.
    m_leadColumn = lead != nullptr && m_leadSlot >= 0 ? 0 : -1;
    if (m_leadColumn == 0) m_columns.push_back(m_leadSlot);
    // size serves rows without a size of their own, room is the most a row may ask for. With the
    // section's own buffer and a value size of 32, a row asking for 100 gets 100 and one asking
    // for 500 falls back to 32.
    const std::uint32_t size = m_pBuffer != nullptr ? m_ulBufferSize : m_ulValueSize;
    const std::uint32_t room = m_pBuffer != nullptr ? m_ulBufferSize : kMaxValueSize;
    // A row with id 0 ends the table.
    for (const UnitRow* row = table; row->id != 0; ++row) {
        const char* name = twoHead ? row->twoHeadName : row->name;
        if (name == nullptr || !wox::InBuild(row->build)) continue;
        // A row with a value size of its own is read into that many bytes when the buffer holds them.
        const std::uint32_t itemSize = row->valueSize != 0 && row->valueSize <= room ? row->valueSize : size;
        const std::int32_t slot =
            m_bOpen ? JobLocalItemSlotByMode(m_ulLocal, m_ulSection, name, m_lDataType) : kSlotByName;
        const std::int32_t column = slot >= 0 ? static_cast<std::int32_t>(m_columns.size()) : -1;
        if (slot >= 0) m_columns.push_back(slot);
        using Road = BUnitProdProg::Road;
        const Road road = BUnitProdProg::RoadOf(*row);
        const bool shared = road != Road::Own && road != Road::General;
        const Road inPlaceRoad = road == Road::Own ? m_unit.OwnRoad(*row) : road;
        // A pass test reads the value buffer, which an in-place row never fills, so such rows are
        // left out. A size of 0 is left out because InPlaceText subtracts 1 from it.
        const bool inPlace = m_pBuffer == nullptr && itemSize > 0 && row->pass == nullptr &&
                             inPlaceRoad != Road::Own && inPlaceRoad != Road::General;
        const bool ownEmpty = m_unit.OwnEmptyAsShared(*row);
        const bool keepsEmpty = BUnitProdProg::KeepsEmptyRow(*row) || (ownEmpty && row->empty == OnEmpty::Keep);
        const bool absent = slot == kSlotAbsent && !row->required;
        const bool defaulted = absent && row->empty == OnEmpty::Default && row->pass == nullptr && (shared || ownEmpty);
        const bool kept = absent && keepsEmpty;
        // Kept is tested before Defaulted, so an absent row that qualifies for both leaves the
        // record as it is.
        const Act act = kept ? Act::Kept : defaulted ? Act::Defaulted : inPlace ? Act::InPlace : Act::Read;
        m_plan.push_back({row, name, itemSize, slot, column, keepsEmpty, road, inPlaceRoad, act,
                          BUnitProdProg::RangedRow(*row), row->check == Check::Exact,
                          road == Road::Own && m_unit.OwnKeepsRecords(*row), false});
    }
    // The lean walk of a plan whose rows all store into the unit's main record, which no setter
    // that may run moves (nor changes whether the unit checks it): every row but the kept ones,
    // each noting whether kept rows came before it.
    m_lean.clear();
    m_bLean = true;
    bool kept = false;
    for (std::size_t i = 0; i < m_plan.size(); ++i) {
        PlannedRow& planned = m_plan[i];
        using Road = BUnitProdProg::Road;
        const bool setterRuns = planned.act != Act::Kept && planned.act != Act::Defaulted;
        // The lean walk asks for the record of area 0 once and keeps the address, so a row of
        // another area, or a setter that may move the record, rules it out for the whole plan.
        if (planned.row->area != 0 ||
            (setterRuns && (planned.road == Road::General || (planned.road == Road::Own && !planned.keepsRecords))))
            m_bLean = false;
        // For the acts Read, Kept, Kept, Read the lean list is 0 and 3, and row 3 carries
        // clearsBefore. Were the last row Kept too, m_bLeanClearsLast would carry the clearing
        // instead.
        planned.clearsBefore = kept;
        kept = planned.act == Act::Kept;
        if (kept) continue;
        m_lean.push_back(static_cast<std::uint32_t>(i));
    }
    m_bLeanClearsLast = kept;
    // ReadColumns hands the bare data pointers of these vectors to the host, so both need one
    // place per column.
    m_texts.resize(m_columns.size());
    m_lengths.resize(m_columns.size());
    // Table, layout and epoch are the key that Planned compares.
    m_planTable = table;
    m_bPlanTwoHead = twoHead;
    m_ulPlanEpoch = JobLocalSectionEpochByMode();
}

std::span<const std::int32_t> CUnitSection::SlotsOf(std::span<const char* const> names) {
    const std::uint32_t epoch = JobLocalSectionEpochByMode();
    // The table is recognised by address and length, not by its texts. The returned span points
    // into m_slots, so a call with another table or after an epoch change overwrites what an
    // earlier span shows.
    if (names.data() != m_slotNames || epoch != m_ulSlotsEpoch || names.size() != m_slots.size()) {
        m_slots.clear();
        for (const char* name : names)
            m_slots.push_back(m_bOpen ? JobLocalItemSlotByMode(m_ulLocal, m_ulSection, name, m_lDataType) : kSlotByName);
        m_slotNames = names.data();
        m_ulSlotsEpoch = epoch;
    }
    return m_slots;
}

namespace {
// The record of one area that the rows of a record store into, and whether the unit checks it,
// asked once for the rows between two setters of the unit's own (which may change either).
class RowRecord {
public:
    RowRecord(const BUnitProdProg& unit, std::int32_t record) : m_unit(unit), m_record(record) {}
    // Holds one area at a time. Going to another area asks for its address and drops the answer of
    // Checked, which belonged to the record before.
    void* Of(std::uint8_t area) {
        if (!m_known || area != m_area) {
            m_address = m_unit.RowRecord(area, m_record);
            m_area = area;
            m_known = true;
            m_checkedKnown = false;
        }
        return m_address;
    }
    // Asks the unit with the first read given and reuses that answer for later rows, so call it
    // after Of for the same area.
    bool Checked(const ItemRead& read) {
        if (!m_checkedKnown) {
            m_checked = m_unit.RowChecked(read);
            m_checkedKnown = true;
        }
        return m_checked;
    }
    void Forget() { m_known = m_checkedKnown = false; }

private:
    const BUnitProdProg& m_unit;
    std::int32_t m_record;
    void* m_address = nullptr;
    std::uint8_t m_area = 0;
    bool m_known = false;
    bool m_checked = false;
    bool m_checkedKnown = false;
};
}  // namespace

bool CUnitSection::InPlaceText(const PlannedRow& planned, bool batched, ErrStatus* status, const char*& text,
                               std::size_t& length) const {
    // An absent optional item succeeds with text and length left as the caller set them, null and
    // 0. With a null status it fails instead, and the row takes the full read.
    if (planned.slot == kSlotAbsent) {
        if (planned.row->required || status == nullptr) return false;
        *status = {0, 0};
        return true;  // an absent item's text is empty
    }
    if (!batched || planned.column < 0) return false;
    const auto column = static_cast<std::size_t>(planned.column);
    text = m_texts[column];
    // Leaves one byte of the row's size for the end of the text: with size 32, a text of 40
    // characters counts as 31.
    length = std::min<std::size_t>(m_lengths[column], planned.size - 1);
    return text != nullptr;
}

bool CUnitSection::ReadLead(const UnitRow* table, const char* lead, char* value, std::uint32_t size,
                            ErrStatus* status, bool twoHead) {
    // The lead is compared by pointer. Planned ignores the lead, so the Rows call that follows
    // keeps this plan with the lead's column in it.
    if (!Planned(table, twoHead) || m_planLead != lead) Plan(table, twoHead, lead);
    m_bColumnsRead = false;
    // On this way m_bColumnsRead stays false, and Rows tries the columns for itself.
    if (m_leadColumn < 0 || !ReadColumns()) return ReadAt(m_leadSlot, lead, value, size, status);
    // Set before the lead's own text is taken, so the columns still serve Rows when that fails.
    m_bColumnsRead = true;
    value[0] = '\0';
    return JobLocalSlotText(m_texts[0], m_lengths[0], value, size, status) != 0;
}

int CUnitSection::Rows(const UnitRow* table, std::int32_t record, ErrStatus* status, bool twoHead) {
    if (!Planned(table, twoHead)) Plan(table, twoHead);
    char own[kMaxValueSize];
    char* value = m_pBuffer != nullptr ? m_pBuffer : own;
    // The record's planned slots at once where the host offers it (read already by ReadLead, or
    // now); a setter that opens or closes a section ends that, and the rows after it read slot by
    // slot.
    bool batched = m_bColumnsRead || ReadColumns();
    // The columns are used up by this call; a second Rows on the same record reads them again.
    m_bColumnsRead = false;
    RowRecord target(m_unit, record);
    // All rows share this one read and its buffer; only present changes from row to row, so a
    // setter must take the text before the next row is read.
    ItemRead read{value, false, record};
    const bool lenient = IgnoreRangeCheck() != 0;
    // Every step of a row: the read, its evaluation, the pass test and the setter. Answers kDone
    // when the rows go on.
    const auto readRow = [&](const PlannedRow& planned) {
        const UnitRow* row = planned.row;
        bool present = false;
        if (planned.slot == kSlotAbsent && !row->required && status != nullptr) {
            // What the absent read and its evaluation come to: an empty text, the status cleared.
            value[0] = '\0';
            *status = {0, 0};
        } else {
            if (batched && planned.column >= 0) {
                value[0] = '\0';
                const auto at = static_cast<std::size_t>(planned.column);
                present = JobLocalSlotText(m_texts[at], m_lengths[at], value, planned.size, status) != 0;
            } else {
                present = ReadAt(planned.slot, planned.name, value, planned.size, status);
            }
            // When the evaluation accepts an absent item, the row goes on with an empty text and
            // present false.
            if (!present && !EvaluateRead(planned.name, value, row->required, row->code, status)) return kLeft;
        }
        // An empty text is passed over only when the row record exists; without one the setter
        // still runs and gives its answer.
        if (value[0] == '\0' && planned.keepsEmpty && target.Of(row->area) != nullptr) return kDone;
        read.present = present;
        // A pass test answering true finishes the row, and its setter is not called.
        if (row->pass != nullptr && (m_unit.*(row->pass))(*row, read)) return kDone;
        if (row->set == nullptr) {
            // A row without setter: a fault of the unit itself.
            if (status != nullptr) *status = {m_unit.UnitCode(), 0};
            OSErrorCall();
            unittrace::PrgNG(m_pszFunc, 2);
            return kFailed;
        }
        int answer = kDone;
        using Road = BUnitProdProg::Road;
        // Rows on a shared road store straight into the record. A null record sends them through
        // the row's own setter pointer like the others.
        void* const at = planned.road != Road::Own && planned.road != Road::General ? target.Of(row->area) : nullptr;
        if (at != nullptr) {
            answer = m_unit.PriSetOnRoad(planned.road, *row, read, at, target.Checked(read), status);
        } else {
            answer = (m_unit.*(row->set))(*row, read, status);
            // The setter may have moved the row records or changed whether they are checked, so
            // both are asked again for the next row.
            if (!planned.keepsRecords) target.Forget();
            // A new epoch means a section was opened or closed, so the column texts are no longer
            // used. The flag is captured by reference, which makes the loops below stop using them
            // too.
            if (batched && JobLocalSectionEpochByMode() != m_ulPlanEpoch) batched = false;
        }
        if (answer == kFailed) {
            unittrace::PrgNG(m_pszFunc, 1);
            return kFailed;
        }
        // Any other setter answer lets the rows go on.
        return answer == kPassThrough ? kPassThrough : kDone;
    };
    // The plan's lean walk (see Plan): the record's one row record asked once, the kept rows'
    // clearing of the status done where the row after them (or the record's end) comes.
    if (m_bLean && batched && status != nullptr) {
        // Without a record for area 0 the lean walk is given up before any row is handled, and the
        // full walk below takes them all.
        if (void* const at = target.Of(0)) {
            const bool checked = target.Checked(read);
            const bool ranged = checked && !lenient;
            for (const std::uint32_t index : m_lean) {
                const PlannedRow& planned = m_plan[index];
                if (planned.clearsBefore) *status = {0, 0};
                if (planned.act == Act::Defaulted) {
                    *status = {0, 0};
                    BUnitProdProg::StoreDefault(*planned.row, at);
                    continue;
                }
                const char* text = nullptr;
                std::size_t length = 0;
                // batched is tested again because a setter run by readRow may have ended it
                // earlier in this walk. A refused text falls through to readRow, which reads the
                // item anew.
                if (planned.act == Act::InPlace && batched && InPlaceText(planned, batched, status, text, length) &&
                    BUnitProdProg::PriPutInPlace(planned.inPlaceRoad, *planned.row, text, length, at, checked,
                                                 ranged && planned.ranged, checked && planned.exact))
                    continue;
                const int answer = readRow(planned);
                if (answer != kDone) return answer;
            }
            if (m_bLeanClearsLast) *status = {0, 0};
            return kDone;
        }
    }
    for (const PlannedRow& planned : m_plan) {
        const UnitRow* row = planned.row;
        switch (planned.act) {
            case Act::Kept:
            case Act::Defaulted:
                // What the absent read, its evaluation and the setter come to: the status cleared,
                // and the default stored.
                if (status == nullptr) break;
                *status = {0, 0};
                if (void* const at = target.Of(row->area)) {
                    if (planned.act == Act::Defaulted) BUnitProdProg::StoreDefault(*row, at);
                    continue;
                }
                // Without a status to clear or a record to store into, the row takes every step
                // after all.
                break;
            case Act::InPlace: {
                // The text where the host holds it, without a copy; a text the road does not take
                // in place goes the usual way below.
                const char* text = nullptr;
                std::size_t length = 0;
                // The record is asked for only once there is a text or an accepted absence; a null
                // from either leads to the full read.
                void* const at = InPlaceText(planned, batched, status, text, length) ? target.Of(row->area) : nullptr;
                if (at == nullptr) break;
                const bool checked = target.Checked(read);
                if (BUnitProdProg::PriPutInPlace(planned.inPlaceRoad, *row, text, length, at, checked,
                                                 checked && planned.ranged && !lenient, checked && planned.exact))
                    continue;
                break;
            }
            case Act::Read: break;
        }
        const int answer = readRow(planned);
        if (answer != kDone) return answer;
    }
    return kDone;
}

int CUnitSection::Close(int answer, ErrStatus* status) {
    ErrStatus call{0, 0};
    // CloseRaw stands first so that the section is closed whatever the answer. Its failure is
    // evaluated only for kDone, so an earlier answer is kept, and its status goes to a separate
    // variable to leave the caller's alone.
    if (!CloseRaw(&call) && answer == kDone) return m_unit.ChkCloseSectionResult(m_pszFunc, m_ulLine, status, &call);
    return answer;
}

bool CUnitSection::CloseRaw(ErrStatus* call) {
    if (!m_bOpen) return true;
    // Cleared before the call, so a failed close is not tried again by the destructor.
    m_bOpen = false;
    m_planTable = nullptr;
    m_slotNames = nullptr;
    m_bColumnsRead = false;
    return JobLocalCloseSectionByMode(m_ulLocal, m_ulSection, call, m_lDataType) != 0;
}
