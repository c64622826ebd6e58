// Loading of the GLUE section: the glue unit's own steps of the order and sequence passes (head
// of each record, skipped boards) and the setters with steps of their own.
#include "ModuleClasses/Unit/ProdProg/GlueSeq/CUnitCoreGlueSeq.h"

#include "ModuleClasses/Unit/ProdProg/Board/CUnitCoreBoardData.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"
#include "ModuleClasses/Unit/ProdProg/GlueSeq/GlueSeqItems.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/PaintDiameter/CUnitCorePaintDiameterData.h"
#include "platform/Trace.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace {
constexpr std::int16_t kJetHead = 102;
constexpr std::int32_t kCheckType = 2;
constexpr std::int32_t kLineType = 3;
}  // namespace

CUnitCoreGlueSeq* CUnitCoreGlueSeq::GetInstance(int coreIndex) {
    return UnitInstances<CUnitCoreGlueSeq, kCoreIndexes>::Get(coreIndex, "CUnitCoreGlueSeq");
}

CUnitCoreGlueSeq::CUnitCoreGlueSeq(int coreIndex)
    : TSeqUnit("CUnitCoreGlueSeq", kErrBase, kUnitCode, coreIndex, GlueSeqRows::kScheme) {}

void CUnitCoreGlueSeq::ClearInsideData() {
    TSeqUnit::ClearInsideData();
    if (m_pGMarkMono != nullptr) PoolFree(m_pGMarkMono, m_pPrgAlloc);
    m_pGMarkMono = nullptr;
    m_usHeadACount = m_usHeadBCount = 0;
    m_sGMarkNameCount = 0;
    std::memset(m_szGMarkName, 0, sizeof m_szGMarkName);
    std::fill(std::begin(m_bGMarkSeen), std::end(m_bGMarkSeen), false);
}

int CUnitCoreGlueSeq::AllocateGlueSeq(std::uint16_t count, ErrStatus* status) {
    m_usHeadACount = m_usHeadBCount = 0;
    return PriAllocate(count, status);
}

int CUnitCoreGlueSeq::AddGlueSeqData(std::uint32_t localData, ErrStatus* status) {
    return PriAddSeqData(localData, status);
}

void* CUnitCoreGlueSeq::PriRowRecord(std::uint8_t area, std::int32_t record) const {
    if (area == 1) return m_pGMarkMono != nullptr ? &m_pGMarkMono[record] : nullptr;
    return TSeqUnit::PriRowRecord(area, record);
}

// The head follows the module kind, whatever the job says: head A on modules of kinds 1 and 2,
// head B on all others.
int CUnitCoreGlueSeq::PriAfterOrderRecord(std::int32_t index, ErrStatus* status) {
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(CoreIndex());
    std::uint32_t kind = 0;
    if (module == nullptr || !module->GetProgModuleKind(&kind, status)) {
        Trace("PriSetHolderNum ERR0");
        return 0;
    }
    const bool headA = kind == 1 || kind == 2;
    Rec(index)->HolderNum = headA ? 101 : 201;
    ++(headA ? m_usHeadACount : m_usHeadBCount);
    return 1;
}

int CUnitCoreGlueSeq::PriBoardSkipped(const GlueSeqRecord& r, bool* skipped, ErrStatus*) {
    *skipped = false;
    if (r.BoardNum == 0) return 1;
    CUnitCoreBoardData* board = CUnitCoreBoardData::GetInstance(CoreIndex());
    std::int32_t skip = 0;
    ErrStatus own{0, 0};
    if (board == nullptr || !board->GetProgBoardSkip(r.BoardNum, &skip, &own)) return 0;
    *skipped = skip != 0;
    return 1;
}

int CUnitCoreGlueSeq::PriPostAddSeqData(ErrStatus* status) {
    TracePrintf("Head A's Glue Seq %u", static_cast<unsigned>(m_usHeadACount));
    TracePrintf("Head B's Glue Seq %u", static_cast<unsigned>(m_usHeadBCount));
    return PriCountGlueChkMarkName(status);
}

void CUnitCoreGlueSeq::SumUpGlueSeqPerBoard() {
    CUnitCoreBoardData* board = CUnitCoreBoardData::GetInstance(CoreIndex());
    for (std::uint16_t i = 0; board != nullptr && i < m_usTotal; ++i)
        if (Rec(i)->BoardNum != 0) board->IncrementGlueSeqCount(Rec(i)->BoardNum);
    Trace("SumUpGlueSeqPerBoard PrgEnd");
}

// --- Setters with steps of their own -------------------------------------------------------------

bool CUnitCoreGlueSeq::PriNotLine(const UnitRow&, const ItemRead& read) const {
    return m_pRecords != nullptr && Rec(read.record)->GlueSeqType != kLineType;
}

// One of the letters D, T, G, P in either case; the type from its first letter.
int CUnitCoreGlueSeq::PriSetType(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    if (m_pRecords == nullptr) return PriNoRecord(row, status);
    if (read.text[0] == '\0') return PriReportEssential(row, read.text, status);
    static const char* const kLetters[] = {"D", "T", "G", "P", nullptr};
    std::int32_t outside = 0;
    RangeCheckStrList(read.text, kLetters, &outside);
    if (outside != 0) return PriReportRange(row, read.text, status);
    const char* at = std::strchr("DTGP", std::toupper(static_cast<unsigned char>(read.text[0])));
    Rec(read.record)->GlueSeqType = at != nullptr ? static_cast<std::int32_t>(at - "DTGP") : 0;
    return 1;
}

// The whole degrees of the text, checked and stored.
int CUnitCoreGlueSeq::PriSetLineDirection(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    if (m_pRecords == nullptr) return PriNoRecord(row, status);
    if (read.text[0] == '\0') return PriReportEssential(row, read.text, status);
    const double whole = std::trunc(std::strtod(read.text, nullptr));
    if (PriRange(row, whole, row.min, row.max) != 0) return PriReportRange(row, read.text, status);
    Rec(read.record)->LineDirection = whole;
    return 1;
}

// Needed by a check sequence, and by an apply sequence with its apply check while the module
// checks applications; a name that is not needed is kept only on a jet-dispense head 1.
int CUnitCoreGlueSeq::PriSetMarkName(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    if (m_pRecords == nullptr) return PriNoRecord(row, status);
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(CoreIndex());
    std::int16_t doCheck = 0, head1 = 0;
    if (module == nullptr || !module->GetProgDoApplyCheck(&doCheck, status)) {
        Trace("GetProgDoApplyCheck ERR0");
        return 0;
    }
    if (!module->GetProgHeadType1(&head1, status)) {
        Trace("GetProgHeadType1 Err");
        return 0;
    }
    const GlueSeqRecord& r = *Rec(read.record);
    const bool needed = r.GlueSeqType == kCheckType || (r.GlueSeqType == 0 && r.ApplyCheck == 1 && doCheck == 1);
    if (needed) return PriSetItem(row, read, status);
    if (head1 != kJetHead || read.text[0] == '\0') return 1;
    return PriSetItem(row, read, status);
}

// The apply parameter of a jet-dispense head 1, by name. A name no apply-parameter record has is
// reported and the load goes on without its number.
int CUnitCoreGlueSeq::PriSetPaintingDiameter(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    if (m_pRecords == nullptr) return PriNoRecord(row, status);
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(CoreIndex());
    std::int16_t head1 = 0;
    if (module == nullptr || !module->GetProgHeadType1(&head1, status)) {
        Trace("GetProgHeadType1 Err");
        return 0;
    }
    if (head1 != kJetHead) return 1;
    // Until a look-up finds its record, the sequence uses no apply parameter.
    Rec(read.record)->ApplyParamIndex = -1;
    if (read.text[0] == '\0') return PriReportEssential(row, read.text, status);
    std::int32_t outside = 0;
    RangeCheckStrLen(read.text, 0, static_cast<std::int16_t>(row.max), &outside);
    if (outside != 0) return PriReportRange(row, read.text, status);
    CUnitCorePaintDiameterData* params = CUnitCorePaintDiameterData::GetInstance(CoreIndex());
    std::int16_t index = -1;
    std::int32_t number = 0;
    ErrStatus own{0, 0};
    if (params == nullptr || !params->GetProgPaintDiameterIndex(read.text, &index, &number, &own))
        return PriReportRange(row, read.text, status);
    GlueSeqRecord& r = *Rec(read.record);
    r.ApplyParamIndex = index;
    r.ApplyParamNumber = number;
    return 1;
}
