// The priority lines of a module: a second list of mark lines ("MARK" and the module number)
// that gives chosen marks a new insert order, an XsPosMark value and a priority. A line whose Id
// names no mark is passed over.
#include "ModuleClasses/Unit/ProdProg/MarkSeq/CUnitCoreMarkSeq.h"

#include "ModuleClasses/Unit/ProdProg/Framework/CUnitSection.h"
#include "ModuleClasses/Unit/ProdProg/MarkSeq/MarkSeqItems.h"
#include "platform/Trace.h"

#include <cstdio>
#include <cstdlib>

namespace {
constexpr std::int32_t kPriorityType = 2;
}  // namespace

int CUnitCoreMarkSeq::SetPriorityMarkData(std::uint32_t localData, std::int32_t module, ErrStatus* status) {
    Trace("SetPriorityMarkData PrgSt");
    if (m_pMarkSeqRecords == nullptr || m_sLoadedCount == 0) {
        Trace("SetPriorityMarkData NoOrgData");
        return 1;
    }
    if (localData == 0) {
        Trace("SetPriorityMarkData PrgOK0");
        return 1;
    }
    char name[12];
    std::snprintf(name, sizeof name, "MARK%02d", static_cast<int>(module % 100));
    PriSortBySeqId();
    CUnitSection section(*this, localData, kPriorityType, "SetPriorityMarkData");
    if (!section.Open(name, status)) return section.EvaluateOpen(false, 0, status);
    const int set = PriSetPriorityMarkOrderData(section, status);
    if (!set) Trace("SetPriorityMarkData Err1");
    const int answer = section.Close(set, status);
    if (set && answer) Trace("SetPriorityMarkData PrgOK");
    return set ? answer : 0;
}

int CUnitCoreMarkSeq::PriSetPriorityMarkOrderData(CUnitSection& section, ErrStatus* status) {
    Trace("PriSetPriorityMarkOrderData St");
    section.Name("PriSetPriorityMarkOrderData");
    if (!section.First(status)) return section.EvaluateFirst(false, 0, status);
    std::int32_t lines = 0;
    const int walked = section.Walk(INT32_MAX, status, [&](std::int32_t) {
        return PriSetPriorityMarkSeq1Rcd(section, status) ? CUnitSection::kDone : CUnitSection::kFailed;
    }, false, &lines);
    if (walked == CUnitSection::kFailed) {
        Trace("PriSetPriorityMarkOrderData NG");
        return 0;
    }
    if (walked == CUnitSection::kLeft) return 1;
    TracePrintf("MARK LineCount=%d", static_cast<int>(lines));
    Trace("PriSetPriorityMarkOrderData OK");
    return 1;
}

int CUnitCoreMarkSeq::PriSetPriorityMarkSeq1Rcd(CUnitSection& section, ErrStatus* status) {
    char id[CUnitSection::kValueSize];
    if (!section.ReadItem("Id", id, sizeof id, false, 0, status)) return 1;
    std::int16_t index = -1;
    if (!PriSrchSeqIDIdx(static_cast<std::int32_t>(std::atol(id)), &index)) {
        Trace("PriSetPriorityMarkSeq1Rcd NoID");
        return 1;
    }
    if (section.Rows(MarkSeqRows::kPriority, index, status) == CUnitSection::kFailed) {
        Trace("PriSetPriorityMarkSeq1Rcd Err");
        return 0;
    }
    return 1;
}
