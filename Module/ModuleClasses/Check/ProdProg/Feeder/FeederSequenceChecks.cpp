// The sequence checks of the feeders: the push-sequence parts of the used feeders (an AVL's
// members through the AVL data, a feeder's own part through the head check, once per run, and its
// shape's push checks), the pin-transfer parts likewise, and skipped feeders that still have
// sequences.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Check/ProdProg/Module/ModuleHeadChecks.h"
#include "ModuleClasses/Check/ProdProg/Module/ModuleHeadCombination.h"
#include "ModuleClasses/Unit/ProdProg/AVL/CUnitCoreAVLData.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "platform/Trace.h"

#include <cstdio>

namespace {
constexpr std::uint32_t kSkippedWithSequences = kMsg571B;
}  // namespace

// Returns 1 to go on and 0 at the first part that fails, so feeders after that one are not looked
// at. Without the AVL data or the part shapes there is nothing to check against, and the run
// passes.
int CUnitCoreFeederData::CheckPushSequence(ErrStatus* status) {
    if (m_pAVL == nullptr || m_pPartShape == nullptr) return 1;
    std::int32_t headChecked = 0;
    for (std::int16_t i = 0; i < m_sFeederCount; ++i) {
        const FeederRecord& r = m_pRecords[i];
        if (r.SeqNum == 0) continue;
        std::int16_t rows = 0, avl = -1, shape = -1;
        std::uint8_t push = 0;
        // The lookups write their errors here, so a feeder that is merely passed over leaves the
        // caller's status alone; only the checks themselves get that status.
        ErrStatus own{0, 0};
        // A feeder with AVL rows is judged by its members alone. A failed count and a count of 0
        // both fall through to the feeder's own part below.
        if (GetPartNumDataCnt(r.UnitPosID, r.FeederID, r.SubSlot, &rows, &own) && rows > 0) {
            if (!GetProgFdrAVLDataIndexByFdrID(r.UnitPosID, r.FeederID, r.SubSlot, &avl, &own) ||
                !m_pAVL->CheckPushSeqAVLData_Head(avl, rows, &headChecked, status)) {
                Trace("!!!!! CheckPushSequence_AVL");
                return 0;
            }
            continue;
        }
        if (!GetProgIsPushSeq(r.UnitPosID, r.FeederID, r.SubSlot, &push, &own) || push != 1 ||
            !GetFdrPartShapeIdx(r.UnitPosID, r.FeederID, r.SubSlot, &shape, &own))
            continue;
        // The flag is set once the head check has passed, so later feeders skip it. The AVL branch
        // gets the same flag by address, which lets both paths share one head check per run.
        if (headChecked == 0) {
            CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(m_eOwnJobArea);
            if (module == nullptr || !CheckPushHeadType(*module, status)) {
                Trace("!!!!! CheckPushSequence_Head");
                return 0;
            }
            headChecked = 1;
        }
        if (!m_pPartShape->PriCheckShapeErr59A2(shape, status)) {
            Trace("!!!!! CheckPushSequence_Vision");
            return 0;
        }
        if (!m_pPartShape->PriCheckShapeErr59A3(shape, status)) {
            Trace("!!!!! CheckPushSequence_Func");
            return 0;
        }
    }
    return 1;
}

// Takes the same path through the feeders as the push check. The flag anyPart is set here but
// never cleared, so the caller has to give it a start value before the call.
int CUnitCoreFeederData::CheckPinTransSeq(std::int32_t* anyPart, ErrStatus* status) {
    if (m_pAVL == nullptr || m_pPartShape == nullptr) return 1;
    for (std::int16_t i = 0; i < m_sFeederCount; ++i) {
        const FeederRecord& r = m_pRecords[i];
        if (r.SeqNum == 0) continue;
        std::int16_t rows = 0, avl = -1, shape = -1;
        std::uint8_t pin = 0;
        ErrStatus own{0, 0};
        if (GetPartNumDataCnt(r.UnitPosID, r.FeederID, r.SubSlot, &rows, &own) && rows > 0) {
            if (!GetProgFdrAVLDataIndexByFdrID(r.UnitPosID, r.FeederID, r.SubSlot, &avl, &own) ||
                !m_pAVL->CheckPinTransSeqAVLData(avl, rows, status)) {
                Trace("!!!!! CheckPinTransSeq_AVL");
                return 0;
            }
            continue;
        }
        // A part that is not marked for pin transfer, or whose shape cannot be found, is passed
        // over without a finding.
        if (!GetProgIsPinTransSeq(r.UnitPosID, r.FeederID, r.SubSlot, &pin, &own) || pin != 1 ||
            !GetFdrPartShapeIdx(r.UnitPosID, r.FeederID, r.SubSlot, &shape, &own))
            continue;
        *anyPart = 1;
        if (!m_pPartShape->PriCheckShapeErr59B8(shape, status)) {
            Trace("!!!!! CheckPinTransSeq_PartsH");
            return 0;
        }
        if (!m_pPartShape->PriCheckShapeErr59B9(shape, status)) {
            Trace("!!!!! CheckPinTransSeq_Flux");
            return 0;
        }
        // This head check takes the part's shape and pin value, so it runs again for each such
        // feeder and cannot be done once per run like the push head check.
        CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(m_eOwnJobArea);
        if (module == nullptr || !CheckPinTransferHead(*module, shape, pin, status)) {
            Trace("!!!!! CheckPinTransSeq_HeadType");
            return 0;
        }
    }
    return 1;
}

int CUnitCoreFeederData::AreThereAnySeqSkip(ErrStatus* status) {
    if (m_sFeederCount == 0) Trace("Fdr AreThereAnySeqSkip Fdr0");
    for (std::int16_t i = 0; i < m_sFeederCount; ++i) {
        const FeederRecord& r = m_pRecords[i];
        // SeqNum is not 0 while sequences still use the feeder; only that together with the skip
        // mark makes a finding.
        if (r.Skip != 1 || r.SeqNum == 0) continue;
        char id[12] = {};
        // Twelve characters hold the longest 32-bit number, -2147483648, with its terminator.
        std::snprintf(id, sizeof id, "%d", r.FeederID);
        const char* args[] = {id};
        *status = {kSkippedWithSequences, 0};
        // The loop goes on after a report, so each skipped feeder in use gets its own message.
        ReportCheckError(1, args, status);
    }
    Trace("Fdr AreThereAnySeqSkip_FALSE");
    // The caller goes on when the answer is 0, as it is in every case.
    return 0;
}
