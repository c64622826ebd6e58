// The temporary-mark records: instances, creation, the item table of a mark line with its
// setters, and the getters that hand the records on.
#include "ModuleClasses/Unit/ProdProg/TmpMark/CUnitCoreTmpMark.h"

#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"
#include "ModuleClasses/Unit/ProdProg/TmpMark/MarkLineRows.h"
#include "ModuleClasses/Unit/ProdProg/TmpMark/TmpMarkItems.h"
#include "platform/ErrorReport.h"
#include "platform/Trace.h"
#include "platform/TextCopy.h"

#include <cctype>
#include <cstring>

namespace {

constexpr std::uint32_t kNoMemory = kFault5D06;

}  // namespace

CUnitCoreTmpMark* CUnitCoreTmpMark::GetInstance(int coreIndex) {
    return UnitInstances<CUnitCoreTmpMark, kCoreIndexes>::Get(coreIndex, "CUnitCoreTmpMark");
}

// The records and lists go back to the program pool here: on the PC the pool does not reclaim
// its blocks when it is emptied.
void CUnitCoreTmpMark::ClearInsideData() {
    for (std::int16_t i = 0; i < m_sRefListCount; ++i) PoolFree(m_pRefLists[i], m_pPrgAlloc);
    if (m_pRecords != nullptr) PoolFree(m_pRecords, m_pPrgAlloc);
    m_pRecords = nullptr;
    m_usTotal = m_usUsed = 0;
    std::memset(m_pRefLists, 0, sizeof m_pRefLists);
    m_sRefListCount = 0;
    m_eSorted = Sorted::None;
    Trace("ClearInsideData PrgOK");
}

int CUnitCoreTmpMark::CreateTmpMrk(std::int32_t, std::uint16_t count, ErrStatus* status) {
    ClearInsideData();
    if (count == 0) {
        Trace("CreateTmpMrk PrgOK1");
        return 1;
    }
    void* area = PoolAlloc(static_cast<std::uint32_t>(count * sizeof(TmpMarkRecord)), m_pPrgAlloc);
    if (area == nullptr) {
        SetError("CreateTmpMrk", __LINE__, kNoMemory, 0, status);
        TracePrintf("CUnitCoreTmpMark %d", CoreIndex());
        Trace("CreateTmpMrk PrgNG1");
        return 0;
    }
    m_pRecords = static_cast<TmpMarkRecord*>(area);
    for (std::uint16_t i = 0; i < count; ++i) InitTmpMarkRecord(Record(i));
    m_usTotal = count;
    Trace("CreateTmpMrk PrgOK2");
    return 1;
}

void* CUnitCoreTmpMark::PriRowRecord(std::uint8_t, std::int32_t record) const {
    return m_pRecords != nullptr && record >= 0 && record < m_usTotal ? Record(record) : nullptr;
}

// --- The item table -------------------------------------------------------------------------------

// id, item (both layouts), setter name, setter, field, empty, default, check, min, max, code, note.
// The values are stored as read; the marks in use are range-checked once handed on.
const UnitRow TmpMarkRows::kLine[] = {
    WOX_MARK_LINE_ROWS(CUnitCoreTmpMark, TmpMarkRecord)
    {},
};

// --- The setters ----------------------------------------------------------------------------------

int CUnitCoreTmpMark::PriRecordArgs(const UnitRow&, std::int32_t record, const char* text,
                                    const char* (&args)[kMaxArgs]) const {
    args[0] = m_szBoardNumText;
    args[1] = Record(record)->Ref;
    args[2] = text;
    return 3;
}

// Keeps the board's text for the line's reports.
int CUnitCoreTmpMark::PriSetBoardNum(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    CopyText(m_szBoardNumText, sizeof m_szBoardNumText, read.text);
    return PriSetItem(row, read, status);
}

// Read only for B, F and H marks.
int CUnitCoreTmpMark::PriSetClass(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    if (m_pRecords == nullptr) return PriNoRecord(row, status);
    const char* type = Record(read.record)->MarkType;
    if (type[1] == '\0' && (type[0] == 'B' || type[0] == 'F' || type[0] == 'H')) return PriSetItem(row, read, status);
    return 1;
}

// --- The getters ----------------------------------------------------------------------------------

int CUnitCoreTmpMark::ChkParam(const char* func, std::int16_t index, const void* out, ErrStatus* status) const {
    if (out == nullptr || status == nullptr) {
        if (status != nullptr) *status = {kNullObject, 0};
        ReportNullError(kNullObject, ClassName(), func, __LINE__);
        return 0;
    }
    if (m_pRecords == nullptr || index < 0 || index >= m_usTotal) {
        *status = {kNoData, 0};
        TracePrintf("%s", func);
        Trace("Null Data Object");
        TracePrintf("CUnitCoreTmpMark %lu", static_cast<unsigned long>(__LINE__));
        return 0;
    }
    return 1;
}

int CUnitCoreTmpMark::GetProgTotalTmpMrk(std::uint16_t* count, ErrStatus* status) const {
    if (count == nullptr) {
        if (status != nullptr) *status = {kNullObject, 0};
        ReportNullError(kNullObject, ClassName(), "GetProgTotalTmpMrk", __LINE__);
        return 0;
    }
    *count = m_usTotal;
    return 1;
}

int CUnitCoreTmpMark::GetProgUseMrk(std::uint16_t* count, ErrStatus* status) const {
    if (count == nullptr) {
        if (status != nullptr) *status = {kNullObject, 0};
        ReportNullError(kNullObject, ClassName(), "GetProgUseMrk", __LINE__);
        return 0;
    }
    *count = m_usUsed;
    return 1;
}

int CUnitCoreTmpMark::GetUseFlag(std::int16_t index, std::int32_t* flag, ErrStatus* status) const {
    if (!ChkParam("GetUseFlag", index, flag, status)) return 0;
    *flag = Record(index)->UseFlag;
    return 1;
}

int CUnitCoreTmpMark::GetAllTmpDt(std::int16_t index, TmpMarkRecord* record, ErrStatus* status) const {
    if (!ChkParam("GetAllTmpDt", index, record, status)) return 0;
    TmpMarkRefList* keep = record->RefList;
    *record = *Record(index);
    record->MarkType[3] = '\0';
    for (char* text : {record->Ref, record->MarkName, record->MainMark, record->SubMark, record->SubMark1, record->SubMark2})
        text[kNameSize - 1] = '\0';
    if (record->RefList == nullptr) record->RefList = keep;
    return 1;
}
