/*
 * Loads and serves the AVL records of one core: named rows, each with a list of part numbers and
 * an index per member. AllocAVLDataMono makes the rows, SetAVLName fills in name and member limit,
 * and SetAVLData then reads the row's "AvlInfo" text. That text is scanned twice by the same
 * scanner, first to count the members and size their memory, then to store them.
 * SetAVLPartNumIndex adds the indexes afterwards, and the getters serve the result through a
 * shared parameter check. The memory comes from the unit's pool and is released by
 * ClearInsideData.
 */
#include "ModuleClasses/Unit/ProdProg/AVL/CUnitCoreAVLData.h"

#include "Common/TextHelpers.h"
#include "MemoryAllocator/CPrgAlloc.h"
#include "ModuleClasses/Unit/ProdProg/Framework/CUnitSection.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitTrace.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "platform/TextCopy.h"
#include "platform/Trace.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr std::int32_t kItemRecord = 1;  // AVL.INFORMATION: one record of items
// The longest part number the scanner accepts; its buffer has one byte more for the terminating
// zero.
constexpr std::size_t kMaxMemberLength = 61;

using U = CUnitCoreAVLData;

// The scanner of an "AvlInfo" value: a first line that is skipped, then one line per member:
// a flag "0" or "1", any number of commas, the part number between double quotes, a line feed.
enum State {
    kSkipFirstLine = 0,
    kAfterQuote = 1,
    kLineStart = 2,
    kBeforeQuote = 3,
    kInQuotes = 4,
    kStoreFailed = 5,  // the member could not be stored
    kTooLong = 6,      // a part number of more than 61 characters, or the value ends inside quotes
    kBadFlag = 7,      // a flag other than 0 or 1
    kInvalid = 8,      // another character, or the value ends before a member
};

// Runs the scanner; member(name) stores a member and answers false when it cannot. The last
// member counts also without a final line feed. Answers the end state.
template <class Member>
int Scan(const char* value, Member member) {
    // Example: a first line, then 1,"ABC" and 0,"DEF" on lines of their own gives member("ABC")
    // and member("DEF") and ends in kAfterQuote, or in kLineStart with a final line feed. The flag
    // is checked but not handed to the member function.
    int state = kSkipFirstLine;
    char buffer[kMaxMemberLength + 1] = {};
    std::size_t length = 0;
    for (const char* p = value; *p != '\0' && state < kStoreFailed; ++p) {
        const char c = *p;
        switch (state) {
            case kSkipFirstLine:
                if (c == '\n') state = kLineStart;
                break;
            case kAfterQuote:
                // Nothing but a line feed may follow the closing quote, so a blank or a carriage
                // return there makes the value invalid.
                state = c == '\n' ? kLineStart : kInvalid;
                break;
            case kLineStart:
                // An empty line between members ends here with kBadFlag, because its line feed is
                // read as the flag.
                state = c == '0' || c == '1' ? kBeforeQuote : kBadFlag;
                break;
            case kBeforeQuote:
                // The length restarts with each opening quote, so nothing of the previous member
                // is carried over.
                if (c == '"') state = kInQuotes, length = 0;
                else if (c != ',') state = kInvalid;
                break;
            case kInQuotes:
                if (c == '"') {
                    buffer[length] = '\0';
                    state = member(buffer) ? kAfterQuote : kStoreFailed;
                } else if (length < kMaxMemberLength) {
                    buffer[length++] = c;
                } else {
                    state = kTooLong;
                }
                break;
        }
    }
    // The value ran out too early: no line feed after the first line, or a flag without its part
    // number. A first line with its line feed and nothing more is valid and has no members.
    if (state == kSkipFirstLine || state == kBeforeQuote) return kInvalid;
    if (state == kInQuotes) return kTooLong;
    return state;
}

// The members the scanner finds, up to the first end state.
std::int16_t CountAVLInfoPartNums(const char* value) {
    // Running the same scanner as the storing pass keeps the count and the later member numbers in
    // step. An empty part number is counted as well; it is refused when stored. If the text is
    // malformed, the members before the bad place are counted.
    std::int32_t count = 0;
    Scan(value, [&](const char*) {
        ++count;
        return true;
    });
    return static_cast<std::int16_t>(count < INT16_MAX ? count : INT16_MAX);
}

}  // namespace

#define END {0, nullptr, nullptr, nullptr, nullptr, FieldKind::Text, 0, 0, 0, OnEmpty::Keep, 0, Check::None, 0, 0, 0, nullptr}
// The one item of the section: its text goes to PriSetAVLData, and kMissingInfo is the error code
// given for it. The END row closes the table for whoever walks it.
const UnitRow AVLRows::kInformation[] = {
    {1, "AvlInfo", "AvlInfo", "PriSetAVLData", Set(&U::PriSetAVLData), WOX_ROW_READ(Text), OnEmpty::Keep, 0,
     Check::None, 0, 0, U::kMissingInfo, nullptr},
    END,
};
#undef END

CUnitCoreAVLData* CUnitCoreAVLData::GetInstance(int coreIndex) {
    return UnitInstances<CUnitCoreAVLData, kCoreIndexes>::Get(coreIndex, "CUnitCoreAVLData");
}

// --- Loading ---------------------------------------------------------------------------------

void CUnitCoreAVLData::ClearInsideData() {
    // The member areas are freed before the row array, since the pointers to them are in the rows.
    // The loop relies on rows that were set to empty records when allocated. A second call finds a
    // null row array and does nothing more than reset the counts.
    for (std::int16_t i = 0; m_pRows != nullptr && i < m_sAVLDataCnt; ++i) {
        if (m_pRows[i].memberNames != nullptr) PoolFree(m_pRows[i].memberNames, m_pPrgAlloc);
        if (m_pRows[i].memberIndexes != nullptr) PoolFree(m_pRows[i].memberIndexes, m_pPrgAlloc);
    }
    if (m_pRows != nullptr) PoolFree(m_pRows, m_pPrgAlloc);
    m_pRows = nullptr;
    m_sAVLDataCnt = 0;
    m_sAVLPartNumCnt = 0;
}

// Starts a load by dropping the previous one. A count of zero or less is a success that leaves
// m_pRows null; SetAVLName and SetAVLData then answer 1 without doing anything, while the checked
// getters answer kNoData.
int CUnitCoreAVLData::AllocAVLDataMono(std::int16_t count, ErrStatus* status) {
    ClearInsideData();
    if (count <= 0) {
        Trace("AllocAVLDataMono NoPrt");
        Trace("AllocAVLDataMono PrgOK0");
        return 1;
    }
    m_pRows = static_cast<AVLRecord*>(PoolAlloc(static_cast<std::uint32_t>(count * sizeof(AVLRecord)), m_pPrgAlloc));
    if (m_pRows == nullptr) {
        if (status != nullptr) *status = {kNoMemory, 0};
        unittrace::Line(0, "CUnitCoreAVLData %d", __LINE__);
        TraceStrL1("m_shAVLDataCnt=", count);
        Trace("AllocAVLDataMono PrgNG");
        return 0;
    }
    // Pool memory is set to empty records before the count is raised, so ClearInsideData cannot
    // meet stray member pointers.
    for (std::int16_t i = 0; i < count; ++i) m_pRows[i] = AVLRecord{};
    m_sAVLDataCnt = count;
    TraceStrL1("AllocAVLDataMono PrgOK", count);
    return 1;
}

// Finds the row of a name or takes the first free one, ignoring case. Rows are filled from the
// front, so the first unnamed row ends the search. With three rows, the names A, B and a get the
// indexes 0, 1 and 0, and the repeated name keeps the limit given first. When all rows carry other
// names the answer is kBadRow.
int CUnitCoreAVLData::SetAVLName(const char* name, std::int16_t limit, std::int16_t* index, ErrStatus* status) {
    Trace(name != nullptr ? name : "");
    if (m_pRows == nullptr) return 1;
    if (name == nullptr || name[0] == '\0') {
        if (status != nullptr) *status = {kBadRow, 0};
        unittrace::Line(0, "CUnitCoreAVLData %d", __LINE__);
        Trace("SetAVLName PrgNG1");
        return 0;
    }
    for (std::int16_t i = 0; i < m_sAVLDataCnt; ++i) {
        AVLRecord& r = m_pRows[i];
        if (r.name[0] == '\0') {
            CopyText(r.name, name);
            r.memberLimit = limit;
        } else if (StrCmpNoCase(r.name, name) != 0) {
            continue;
        }
        if (index != nullptr) *index = i;
        Trace("SetAVLName PrgOK");
        return 1;
    }
    if (status != nullptr) *status = {kBadRow, 0};
    unittrace::Line(0, "CUnitCoreAVLData %d", __LINE__);
    Trace("SetAVLName PrgNG2");
    return 0;
}

// Call it after SetAVLName for the row, because the member limit stored there is compared while
// the text is read. Without rows there is nothing to load, which is a success whatever the row
// number.
int CUnitCoreAVLData::SetAVLData(std::int16_t row, std::uint32_t localData, ErrStatus* status) {
    if (m_pRows == nullptr) {
        Trace("SetAVLData NoPrt");
        return 1;
    }
    if (row < 0 || row >= m_sAVLDataCnt) {
        if (status != nullptr) *status = {kBadRow, 0};
        unittrace::Line(0, "CUnitCoreAVLData %d", __LINE__);
        Trace("SetAVLData PrgNG1");
        return 0;
    }
    if (!PriSetAVLInfo(row, localData, status)) {
        Trace("CreatePartNum ERR2");
        Trace("SetAVLData PrgNG2");
        return 0;
    }
    Trace("SetAVLData PrgOK");
    return 1;
}

// Reads the row's section through CUnitSection. The row has been checked by SetAVLData, so its
// name can be used as the argument of an error message.
int CUnitCoreAVLData::PriSetAVLInfo(std::int16_t row, std::uint32_t localData, ErrStatus* status) {
    ErrStatus scratch{0, 0};
    // The section calls are given a status in every case, even when the caller passed null.
    ErrStatus* st = status != nullptr ? status : &scratch;
    CUnitSection section(*this, localData, kItemRecord, "PriSetAVLInfo");
    if (localData == 0) return section.Load(nullptr, false, true, 0, nullptr, st);
    const char* args[] = {m_pRows[row].name};
    if (!section.Open("AVL.INFORMATION", st)) return section.EvaluateOpen(true, kMissingInfo, st, 1, args);
    section.Buffer(m_szInfo, sizeof m_szInfo);
    section.Name("PriSetGetInfo");
    const int walked = section.Rows(AVLRows::kInformation, row, st);
    section.Name("PriSetAVLInfo");
    if (walked == CUnitSection::kFailed) {
        Trace("PriSetAVLInfo ERR1");
        // The section is closed on the failure path as well, with 0 in place of 1.
        section.Close(0, st);
        Trace("PriSetAVLInfo PrgNG3");
        return 0;
    }
    // The result of closing becomes the result of the load, so a failure there is not lost.
    const int closed = section.Close(1, st);
    if (closed == 1) Trace("PriSetAVLInfo PrgOK");
    return closed;
}

// Reports a check error with the row's name as first argument and, if given, the part number as
// second. The callers return its answer, so ReportCheckError decides whether the load goes on
// after the error.
int CUnitCoreAVLData::PriReport(std::int16_t row, const char* second, ErrStatus* status) const {
    const char* args[] = {m_pRows[row].name, second};
    return ReportCheckError(second != nullptr ? 2 : 1, args, status);
}

// Handles the AvlInfo text in two passes: the member area is sized first, because storing a member
// needs its slot to exist. The target row is taken from the record number of the item read.
int CUnitCoreAVLData::PriSetAVLData(const UnitRow&, const ItemRead& read, ErrStatus* status) {
    const auto row = static_cast<std::int16_t>(read.record);
    if (m_pRows == nullptr) {
        SetError("PriSetShapName", __LINE__, kBadRow, 1, status);
        return 0;
    }
    if (read.text[0] == '\0') {
        SetError("PriSetPartNum", __LINE__, kMissingInfo, 2, status);
        return PriReport(row, nullptr, status);
    }
    if (!MakeAVLPartNumArea(row, read.text, status)) {
        Trace("MakeAVLPartNumArea");
        return 0;
    }
    const int end = ParseAVLInfo(row, read.text, status);
    // These three end states mean that the text itself is malformed, and they are reported for the
    // row.
    if (end == kTooLong || end == kBadFlag || end == kInvalid) {
        SetError("PriSetAVLData", __LINE__, kBadInfo, 3, status);
        return PriReport(row, nullptr, status);
    }
    // A member that could not be stored does not fail the item: the status is cleared and the
    // answer is 1. The scan stopped at that member, so the slots after it keep an empty name and
    // the index -1.
    if (end == kStoreFailed && status != nullptr) *status = {0, 0};
    return 1;
}

int CUnitCoreAVLData::MakeAVLPartNumArea(std::int16_t row, const char* value, ErrStatus* status) {
    const std::int16_t count = CountAVLInfoPartNums(value);
    // The total runs over the rows of this core and is raised before the checks. If earlier rows
    // hold 10 members and this text has 3, it becomes 13, and 13 is compared with the limit for
    // the whole module; the row's own limit is compared with the 3.
    m_sAVLPartNumCnt = static_cast<std::int16_t>(m_sAVLPartNumCnt + count);
    TraceStrL1("AVLPartNumCnt", m_sAVLPartNumCnt);
    AVLRecord& r = m_pRows[row];
    if (m_sAVLPartNumCnt > kAVLModuleMemberLimit) {
        SetError("MakeAVLPartNumArea", __LINE__, kTooManyParts, 3, status);
        char total[16];
        std::snprintf(total, sizeof total, "%d", m_sAVLPartNumCnt);
        const char* args[] = {total};
        return ReportCheckError(1, args, status);
    }
    if (count == 0) return 1;
    if (count > r.memberLimit) {
        SetError("MakeAVLPartNumArea", __LINE__, kColumnRange, 3, status);
        return PriReport(row, nullptr, status);
    }
    r.memberNames = static_cast<char(*)[kAVLNameSize]>(
        PoolAlloc(static_cast<std::uint32_t>(count * kAVLNameSize), m_pPrgAlloc));
    r.memberIndexes =
        static_cast<std::int16_t*>(PoolAlloc(static_cast<std::uint32_t>(count * sizeof(std::int16_t)), m_pPrgAlloc));
    // If just one of the two areas could be had, it stays in the row and ClearInsideData frees it
    // later.
    if (r.memberNames == nullptr || r.memberIndexes == nullptr) {
        if (status != nullptr) *status = {kNoMemory, 0};
        unittrace::Line(0, "CUnitCoreAVLData %d", __LINE__);
        Trace("MakeAVLPartNumArea PrgNG");
        return 0;
    }
    // Cleared names read as empty strings, and -1 marks a member whose index has not been set yet.
    std::memset(r.memberNames, 0, static_cast<std::size_t>(count) * kAVLNameSize);
    for (std::int16_t i = 0; i < count; ++i) r.memberIndexes[i] = -1;
    // Set once both areas exist and are filled, since the column checks use this count to decide
    // which members may be touched.
    r.memberCount = count;
    TraceStrL2("AVLPartNumArea_AVLIdx:Cnt", row, count);
    return 1;
}

// Numbers the members in the order of the text, starting at 0. A zero from PriSetPartNumData stops
// the scan with kStoreFailed.
int CUnitCoreAVLData::ParseAVLInfo(std::int16_t row, const char* value, ErrStatus* status) {
    std::int16_t member = 0;
    return Scan(value, [&](const char* name) { return PriSetPartNumData(row, member++, name, status) != 0; });
}

// Stores one part number in its slot. An empty or overlong name is reported, and if the report
// answers nonzero the scan goes on to the next member with this slot left empty.
int CUnitCoreAVLData::PriSetPartNumData(std::int16_t row, std::int16_t member, const char* name,
                                        ErrStatus* status) {
    if (m_pRows == nullptr) {
        SetError("PriSetPartNumData", __LINE__, kBadRow, 1, status);
        return 0;
    }
    if (name[0] == '\0') {
        SetError("PriSetPartNumData", __LINE__, kBadMember, 2, status);
        return PriReport(row, name, status);
    }
    std::int32_t outside = 0;
    RangeCheckStrLen(name, 1, kAVLNameSize - 1, &outside);
    if (outside != 0) {
        SetError("PriSetShapName", __LINE__, kBadMember, 3, status);
        return PriReport(row, name, status);
    }
    // Refuses a member without a slot, for instance when the area was not made after a reported
    // limit error.
    if (row < 0 || row >= m_sAVLDataCnt || member < 0 || member >= m_pRows[row].memberCount) {
        Trace("!!!PriSetPartNumData_IdxErr");
        return 0;
    }
    std::snprintf(m_pRows[row].memberNames[member], kAVLNameSize, "%s", name);
    m_pRows[row].memberIndexes[member] = -1;
    return 1;
}

// Walks through the members of all rows, one per call, with the position kept by the caller.
// Starting at row 0, column 0 with rows of 2, 0 and 1 members, it gives (0,0), (0,1) and (2,0),
// then answers 0. After a hit the cursor's row is that of the member and its column is one
// further. The value needs room for kAVLNameSize bytes.
int CUnitCoreAVLData::GetNextAVLPartNum(AVLCursor* cursor, char* value) const {
    if (cursor == nullptr || value == nullptr || m_pRows == nullptr || cursor->row < 0 || cursor->column < 0) return 0;
    for (; cursor->row < m_sAVLDataCnt; ++cursor->row, cursor->column = 0) {
        const AVLRecord& r = m_pRows[cursor->row];
        if (cursor->column < r.memberCount) {
            std::memcpy(value, r.memberNames[cursor->column++], kAVLNameSize);
            return 1;
        }
    }
    return 0;
}

int CUnitCoreAVLData::SetAVLPartNumIndex(std::int16_t row, std::int16_t column, std::int16_t index,
                                         ErrStatus* status) {
    // The shared check refuses a null output pointer, and a setter has none to offer, so it is
    // given this placeholder.
    const std::int16_t sink = 0;
    if (!ChkParamRowCol("SetAVLPartNumIndex", row, column, &sink, status)) return 0;
    m_pRows[row].memberIndexes[column] = index;
    return 1;
}

// Restarts the running total that is compared with the module limit; the rows and their members
// stay as they are.
void CUnitCoreAVLData::ClearAVLPartNumCnt() {
    Trace("ClearAVLPartNumCnt");
    m_sAVLPartNumCnt = 0;
}

// --- Getters ---------------------------------------------------------------------------------

bool CUnitCoreAVLData::ChkParamRowCol(const char* func, std::int16_t row, std::int16_t column, const void* out,
                                      ErrStatus* status) const {
    // A null output or status is a mistake in the calling code and goes to the internal error
    // report; the status is left untouched in that case.
    if (out == nullptr || status == nullptr) {
        ReportInternalError(ERR_NULL_OBJECT, kUnitCode, ClassName(), func, REPORT_NULL, __LINE__);
        return false;
    }
    const auto fail = [&](const char* what, std::uint32_t code, std::int16_t index) {
        Trace(what);
        if (code != kNoData) TracePrintf("   Index:[%d]", index);
        TracePrintf("   %s", func);
        TracePrintf("m_eOwnJobArea:%ld", static_cast<long>(m_eOwnJobArea));
        *status = {code, 0};
        return false;
    };
    if (m_pRows == nullptr) return fail("ChkParam:[Null Data Object]", kNoData, 0);
    if (row < 0 || row >= m_sAVLDataCnt) return fail("ChkParam:[Index Range Error]", kRowRange, row);
    // Getters that concern a whole row pass kAnyColumn to skip this test. Otherwise the column
    // must be below the row's own member count, which differs from row to row.
    if (column != kAnyColumn && (column < 0 || column >= m_pRows[row].memberCount)) return fail("ChkParam:[Index Range Error]", kColumnRange, column);
    return true;
}

// Copies the full fixed size, not just the text, so the caller's buffer must hold kAVLNameSize
// bytes.
int CUnitCoreAVLData::GetProgAVLName(std::int16_t row, char* value, ErrStatus* status) {
    if (!ChkParamRowCol("GetProgAVLName", row, kAnyColumn, value, status)) return 0;
    std::memcpy(value, m_pRows[row].name, kAVLNameSize);
    return 1;
}

int CUnitCoreAVLData::GetPartNumDataCnt(std::int16_t row, std::int16_t* value, ErrStatus* status) {
    if (!ChkParamRowCol("GetPartNumDataCnt", row, kAnyColumn, value, status)) return 0;
    *value = m_pRows[row].memberCount;
    return 1;
}

int CUnitCoreAVLData::GetPartNumData(std::int16_t row, std::int16_t column, char* value, ErrStatus* status) {
    if (!ChkParamRowCol("GetPartNumData", row, column, value, status)) return 0;
    std::memcpy(value, m_pRows[row].memberNames[column], kAVLNameSize);
    return 1;
}

// Looks up the index of a part number within a row, ignoring case. A name that is not in the row
// answers 0 without an error in the status, so the caller has to go by the return value. A found
// member can still give -1 if its index was never set.
int CUnitCoreAVLData::GetAVLPartNumData(std::int16_t row, const char* name, std::int16_t* value, ErrStatus* status) {
    if (!ChkParamRowCol("GetAVLPartNumData", row, kAnyColumn, value, status) || name == nullptr) return 0;
    const AVLRecord& r = m_pRows[row];
    for (std::int16_t i = 0; i < r.memberCount; ++i) {
        if (StrCmpNoCase(r.memberNames[i], name) != 0) continue;
        *value = r.memberIndexes[i];
        return 1;
    }
    return 0;
}

int CUnitCoreAVLData::GetAVLPartNumDataByIdx(std::int16_t row, std::int16_t column, std::int16_t* value,
                                             ErrStatus* status) {
    if (!ChkParamRowCol("GetAVLPartNumDataByIdx", row, column, value, status)) return 0;
    *value = m_pRows[row].memberIndexes[column];
    return 1;
}

// Hands out the row's own index array without copying. The pointer holds until ClearInsideData
// runs, which AllocAVLDataMono also triggers, and no more than count entries may be read.
int CUnitCoreAVLData::GetPartNumFirstIndexPointer(std::int16_t row, const std::int16_t** list, std::uint16_t* count,
                                                  ErrStatus* status) {
    if (!ChkParamRowCol("GetPartNumFirstIndexPointer", row, kAnyColumn, list, status) || count == nullptr) return 0;
    *list = m_pRows[row].memberIndexes;
    *count = static_cast<std::uint16_t>(m_pRows[row].memberCount);
    return 1;
}

// Goes from each member's index to its shape and from there to the height, so the indexes must
// have been set by SetAVLPartNumIndex. Heights of 1.5, 3.2 and 2.0 give 3.2. One failed lookup
// ends the search with 0 and leaves the value unwritten.
int CUnitCoreAVLData::GetMaxPartHeightOfAVL(std::int16_t row, std::int16_t count, double* value, ErrStatus* status) {
    if (!ChkParamRowCol("GetMaxPartHeightOfAVL", row, kAnyColumn, value, status)) return 0;
    CUnitCorePartNum* partNum = CUnitCorePartNum::GetInstance(m_eOwnJobArea);
    CUnitCorePartShape* shape = CUnitCorePartShape::GetInstance(m_eOwnJobArea);
    const AVLRecord& r = m_pRows[row];
    double largest = 0;
    // A count above the row's member count is cut down to it. With no members to look at, the
    // answer is 1 with a height of 0, even if the part number or shape unit is missing.
    for (std::int16_t i = 0; i < count && i < r.memberCount; ++i) {
        std::int16_t shapeIndex = -1;
        double height = 0;
        if (partNum == nullptr || shape == nullptr ||
            !partNum->GetProgPartShapeIdx(r.memberIndexes[i], &shapeIndex, status) ||
            !shape->GetProgHeight(shapeIndex, &height, status))
            return 0;
        // The first height is taken as it is, so the starting value of 0 does not take part in the
        // comparison.
        if (i == 0 || height > largest) largest = height;
    }
    *value = largest;
    return 1;
}
