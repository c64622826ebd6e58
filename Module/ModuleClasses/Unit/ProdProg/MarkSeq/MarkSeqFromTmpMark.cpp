// The mark sequence of the builds with temporary marks: the used temporary marks of the core
// index become the records, in the order the temporary-mark unit left them (order-key order).
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/MarkSeq/CUnitCoreMarkSeq.h"

#include "ModuleClasses/Unit/ProdProg/TmpMark/CUnitCoreTmpMark.h"
#include "platform/Trace.h"

#include <cstring>

namespace {
constexpr std::uint32_t kNoMemory = kFault5E08;
}  // namespace

// Works in a fixed order: the number of used marks sets the size of the record area, the area is
// initialized, PriGetDtFromTmpMrk fills it, and only then are the items checked and the names
// counted. The first parameter plays no part here.
int CUnitCoreMarkSeq::CreateMarkSeq(std::int32_t, ErrStatus* status) {
    CUnitCoreTmpMark* marks = CUnitCoreTmpMark::GetInstance(CoreIndex());
    std::uint16_t used = 0;
    if (marks == nullptr || !marks->GetProgUseMrk(&used, status)) {
        Trace("CreateMarkSeq PrgNG1");
        return 0;
    }
    m_sDupSeqReserved = 0;
    m_sLoadedCount = m_sMarkSeqCount = static_cast<std::int16_t>(used);
    // With no used mark nothing is allocated; the steps below then find a count of 0 and have no
    // record to touch.
    if (used != 0) {
        void* area = PoolAlloc(static_cast<std::uint32_t>(used * sizeof(MarkSeqRecord)), m_pPrgAlloc);
        if (area == nullptr) {
            // The counts go back to 0 so that they don't speak of records that were not allocated.
            m_sLoadedCount = m_sMarkSeqCount = 0;
            SetError("CreateMarkSeq", __LINE__, kNoMemory, 0, status);
            Trace("CreateMarkSeq PrgNG1");
            return 0;
        }
        m_pMarkSeqRecords = static_cast<MarkSeqRecord*>(area);
        // Gives a defined value to the fields the copy doesn't set, such as DupSeqFlag, which
        // CheckUsedMarkItems reads.
        for (std::uint16_t i = 0; i < used; ++i) InitMarkSeqRecord(Record(i));
    }
    if (!PriGetDtFromTmpMrk(status)) {
        Trace("CreateMarkSeq PrgNG2");
        return 0;
    }
    if (!CheckUsedMarkItems(status) || !PriCountMarkName(0, status)) {
        Trace("CreateMarkSeq PrgNG3");
        return 0;
    }
    Trace("CreateMarkSeq PrgOD");
    return 1;
}

int CUnitCoreMarkSeq::PriGetDtFromTmpMrk(ErrStatus* status) {
    if (m_sLoadedCount == 0) {
        Trace("PriGetDtFromTmpMrk NoUseMrk");
        return 1;
    }
    const CUnitCoreTmpMark* marks = CUnitCoreTmpMark::GetInstance(CoreIndex());
    std::uint16_t total = 0;
    if (marks == nullptr || !marks->GetProgTotalTmpMrk(&total, status)) {
        Trace("PriGetDtFromTmpMrk PrgNG1");
        return 0;
    }
    std::int16_t next = 0;
    // `i` runs over all temporary marks and `next` over the records. With use flags 1, 0, 1, 0, 1
    // the marks 0, 2 and 4 become records 0, 1 and 2. The bound on `next` keeps the writes inside
    // the area allocated for the used count.
    for (std::uint16_t i = 0; i < total && next < m_sLoadedCount; ++i) {
        std::int32_t flag = 0;
        if (!marks->GetUseFlag(static_cast<std::int16_t>(i), &flag, status)) {
            Trace("PriGetDtFromTmpMrk PrgNG2");
            return 0;
        }
        if (flag == 0) continue;
        TmpMarkRecord t{};
        if (!marks->GetAllTmpDt(static_cast<std::int16_t>(i), &t, status)) {
            Trace("PriGetDtFromTmpMrk PrgNG3");
            return 0;
        }
        MarkSeqRecord& r = *Record(next);
        // The sizes are those of the record's arrays, so the temporary mark's arrays must be at
        // least as long; a change of one length has to be made on both sides.
        std::memcpy(r.MarkType, t.MarkType, sizeof r.MarkType);
        std::memcpy(r.Ref, t.Ref, sizeof r.Ref);
        std::memcpy(r.MarkName, t.MarkName, sizeof r.MarkName);
        std::memcpy(r.MainMark, t.MainMark, sizeof r.MainMark);
        std::memcpy(r.SubMark, t.SubMark, sizeof r.SubMark);
        std::memcpy(r.SubMark1, t.SubMark1, sizeof r.SubMark1);
        std::memcpy(r.SubMark2, t.SubMark2, sizeof r.SubMark2);
        r.SeqID = t.SeqID;
        r.BoardNum = t.BoardNum;
        r.InsertOrder = t.InsertOrder;
        r.MarkClass = t.MarkClass;
        r.SeqSkip = t.SeqSkip;
        r.MarkPosX = t.MarkPosX;
        r.MarkPosY = t.MarkPosY;
        // Only used marks get this far, and CheckUsedMarkItems looks at no record without this
        // flag.
        r.UseFlag = 1;
        r.OrderKey = static_cast<std::uint16_t>(TmpMarkSortKey(t));
        if (t.RefList != nullptr) {
            // The boards go through members that each mark with a list overwrites, so
            // PriAddGbsBoards has to run for this record before the next mark is read, and before
            // `next` moves on.
            m_lRefBoardCount = t.RefList->count;
            std::memcpy(m_sRefBoards, t.RefList->boards, sizeof(std::int16_t) * static_cast<std::size_t>(t.RefList->count));
            if (!PriAddGbsBoards(next, status)) return 0;
        }
        ++next;
    }
    Trace("PriGetDtFromTmpMrk PrgOD");
    return 1;
}
