// The record getters, searches and flags of the mark sequence. Getters never report: a failed
// parameter check leaves its code in the status and answers 0.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/MarkSeq/CUnitCoreMarkSeq.h"

#include "ModuleClasses/Unit/ProdProg/Framework/UnitTrace.h"
#include "platform/Trace.h"

#include <algorithm>
#include <cstring>

// Hands out fields, texts and name-table entries of the loaded marks by zero-based index. The
// indexed record getters pass ChkParam first: a null output or status goes to ReportInternalError,
// absent records give kNoData, and an index outside 0 to m_sMarkSeqCount - 1 gives kIndexRange;
// only then do they copy from the record. The searches take no status and treat absent records as
// an empty sequence. The name-table getters need no records and check the index against the
// table's size.
int CUnitCoreMarkSeq::ChkParam(const char* func, std::uint32_t line, std::int16_t index, const void* out,
                               ErrStatus* status) const {
    if (out == nullptr || status == nullptr) {
        ReportInternalError(ERR_NULL_OBJECT, kNullObject, ClassName(), func, REPORT_NULL, line);
        return 0;
    }
    if (m_pMarkSeqRecords == nullptr) {
        status->ErrCode = kNoData;
        Trace("ChkParam:[Null Data Object]");
        Trace(func);
        TraceStrL1("m_eOwnJobArea:", m_eOwnJobArea);
        return 0;
    }
    if (index < 0 || index >= m_sMarkSeqCount) {
        status->ErrCode = kIndexRange;
        Trace("ChkParam:[Index Range Error]");
        // The index goes through uint16_t before it is printed unsigned, so a negative index shows
        // as a large number: -1 is traced as 65535.
        TracePrintf("   Index:[%u]", static_cast<unsigned>(static_cast<std::uint16_t>(index)));
        Trace(func);
        TraceStrL1("m_eOwnJobArea:", m_eOwnJobArea);
        return 0;
    }
    return 1;
}

// Answers 1 even for a null value, which is just skipped, and never touches the status. The count
// may be 0.
int CUnitCoreMarkSeq::GetProgTotalMarkSeq(std::uint16_t* value, ErrStatus*) {
    if (value != nullptr) *value = static_cast<std::uint16_t>(m_sMarkSeqCount);
    return 1;
}

// On a failed check the caller's value stays as it was, so callers must test the answer or preset
// the value.
#define WOX_MARK_FIELD(name, type, field)                                              \
    int CUnitCoreMarkSeq::name(std::int16_t index, type* value, ErrStatus* status) {   \
        if (!ChkParam(#name, __LINE__, index, value, status)) return 0;                \
        *value = Record(index)->field;                                                 \
        return 1;                                                                      \
    }
// Copies the whole field, bytes after the terminator included, so the caller's buffer must hold at
// least sizeof(MarkSeqRecord::field) bytes whatever the length of the text.
#define WOX_MARK_TEXT(name, field, label)                                              \
    int CUnitCoreMarkSeq::name(std::int16_t index, char* value, ErrStatus* status) {   \
        if (!ChkParam(label, __LINE__, index, value, status)) return 0;                \
        std::memcpy(value, Record(index)->field, sizeof(MarkSeqRecord::field));        \
        return 1;                                                                      \
    }

WOX_MARK_TEXT(GetProgMarkType, MarkType, "GetProgMarkType")
WOX_MARK_TEXT(GetProgRef, Ref, "GetProgRef")
WOX_MARK_TEXT(GetProgSeqMarkName, MarkName, "GetProgUseFlag")
WOX_MARK_FIELD(GetProgBoardNum, std::int16_t, BoardNum)
WOX_MARK_FIELD(GetProgSeqID, std::int32_t, SeqID)
WOX_MARK_FIELD(GetProgMarkClass, std::int16_t, MarkClass)
WOX_MARK_FIELD(GetProgMarkShapeInfoIndex, std::int16_t, MarkShapeInfoIndex)
WOX_MARK_FIELD(GetMarkGroupIndex, std::int16_t, MarkGroupIndex)

std::int32_t CUnitCoreMarkSeq::GetJogJudgeMarkIndex() const {
    // Stays -1 when no record has JobJudge set. With several such records the lowest index wins.
    std::int32_t found = -1;
    for (std::int16_t i = 0; m_pMarkSeqRecords != nullptr && i < m_sMarkSeqCount; ++i) {
        if (Record(i)->JobJudge != 0) {
            found = i;
            break;
        }
    }
    TraceStrL2("GetJogJudgeMarkIndex", found, m_sMarkSeqCount);
    return found;
}

std::int32_t CUnitCoreMarkSeq::GetLMarkExistState() const {
    // The answer is 0 without any L mark, 1 when the L marks all have board number 0, and 2 as
    // soon as one has another. L marks on boards 0, 0 and 3 give 1, 1 and then 2.
    std::int32_t state = 0;
    for (std::int16_t i = 0; m_pMarkSeqRecords != nullptr && i < m_sMarkSeqCount; ++i) {
        if (Record(i)->MarkType[0] != 'L') continue;
        if (Record(i)->BoardNum != 0) return 2;
        state = 1;
    }
    return state;
}

std::int32_t CUnitCoreMarkSeq::IsLabelPlaceSeq(std::int32_t seqId, const std::vector<std::int32_t>* labels) const {
    Trace("IsLabelPlaceSeq S");
    if (m_pMarkSeqRecords == nullptr) {
        Trace("IsLabelPlaceSeq E2");
        return 0;
    }
    // A given list replaces the scan of the records, and an empty one answers 0 without a look at
    // them. It must be sorted ascending for the binary search; LabelPlaceSeqIds builds such a
    // list, so a caller with many IDs to test can build it once. It goes stale when a
    // LabelPlaceSeqID changes.
    if (labels != nullptr) {
        if (std::binary_search(labels->begin(), labels->end(), seqId)) return 1;
    } else {
        for (std::int16_t i = 0; i < m_sMarkSeqCount; ++i) {
            if (Record(i)->MarkType[0] == 'L' && Record(i)->LabelPlaceSeqID == seqId) return 1;
        }
    }
    Trace("IsLabelPlaceSeq E3");
    return 0;
}

std::vector<std::int32_t> CUnitCoreMarkSeq::LabelPlaceSeqIds() const {
    std::vector<std::int32_t> labels;
    // Takes L marks of any class and keeps duplicates, also the -1 of a mark without a placement;
    // this matches the scan in IsLabelPlaceSeq, so both ways give the same answer.
    for (std::int16_t i = 0; m_pMarkSeqRecords != nullptr && i < m_sMarkSeqCount; ++i)
        if (Record(i)->MarkType[0] == 'L') labels.push_back(Record(i)->LabelPlaceSeqID);
    std::sort(labels.begin(), labels.end());
    return labels;
}

int CUnitCoreMarkSeq::GetProgRefMarkIndex(std::int16_t index, std::int16_t (&out)[4], ErrStatus* status) {
    if (!ChkParam("GetProgRefMarkIndex", __LINE__, index, out, status)) return 0;
    for (int slot = 0; slot < 4; ++slot) out[slot] = Record(index)->RefMarkIndex[slot];
    return 1;
}

// --- The name tables --------------------------------------------------------------------------

int CUnitCoreMarkSeq::PriNameCount(const char* func, std::int16_t count, std::uint16_t* value, ErrStatus* status) const {
    if (value == nullptr || status == nullptr) {
        ReportInternalError(ERR_NULL_OBJECT, kNullObject, ClassName(), func, REPORT_NULL, __LINE__);
        return 0;
    }
    *value = static_cast<std::uint16_t>(count);
    return 1;
}

int CUnitCoreMarkSeq::PriName(const char* func, const char (*table)[kNameSize], int slots, std::uint32_t code,
                              std::int16_t index, char* value, ErrStatus* status) const {
    if (value == nullptr || status == nullptr) {
        ReportInternalError(ERR_NULL_OBJECT, kNullObject, ClassName(), func, REPORT_NULL, __LINE__);
        return 0;
    }
    // The limit is the size of the table, not the number of names in it. An index past the last
    // name but inside the table succeeds and copies that slot, which ClearInsideData has set to
    // zeros.
    if (index < 0 || index >= slots) {
        status->ErrCode = code;
        return 0;
    }
    // Copies kNameSize bytes whatever the length of the name; the caller's buffer must be that
    // large.
    std::memcpy(value, table[index], kNameSize);
    return 1;
}

int CUnitCoreMarkSeq::GetProgDiffMarkName(std::uint16_t* value, ErrStatus* status) const {
    return PriNameCount("GetProgDiffMarkName", m_sFNameCount, value, status);
}
int CUnitCoreMarkSeq::GetProgDiffBSMarkName(std::uint16_t* value, ErrStatus* status) const {
    return PriNameCount("GetProgDiffBSMarkName", m_sBSNameCount, value, status);
}
int CUnitCoreMarkSeq::GetProgDiffLMarkName(std::uint16_t* value, ErrStatus* status) const {
    return PriNameCount("GetProgDiffLMarkName", m_sLNameCount, value, status);
}
int CUnitCoreMarkSeq::GetProgMarkName(std::int16_t index, char* value, ErrStatus* status) const {
    return PriName("GetProgMarkName", m_szFMarkName, kFNames, kFault5E0C, index, value, status);
}
int CUnitCoreMarkSeq::GetProgBSMarkName(std::int16_t index, char* value, ErrStatus* status) const {
    return PriName("GetProgBSMarkName", m_szBSMarkName, kBSNames, kFault5E0D, index, value, status);
}
int CUnitCoreMarkSeq::GetProgLMarkName(std::int16_t index, char* value, ErrStatus* status) const {
    return PriName("GetProgLMarkName", m_szLMarkName, kLNames, kFault5E18, index, value, status);
}
