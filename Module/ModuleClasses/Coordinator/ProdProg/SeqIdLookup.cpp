/*
 * Answers membership questions about sequence IDs by sending each kind of job sequence to the unit
 * that holds it. Placements go to the place-order table; the other three kinds share one template
 * around the unit's own search. Nothing is cached here, so an answer reflects what the unit holds
 * at the moment of the call.
 */
#include "ModuleClasses/Coordinator/ProdProg/SeqIdLookup.h"

#include "ModuleClasses/Unit/ProdProg/GlueSeq/CUnitCoreGlueSeq.h"
#include "ModuleClasses/Unit/ProdProg/IspSeq/CUnitCoreIspSeq.h"
#include "ModuleClasses/Unit/ProdProg/PlaceOrder/CUnitCorePlaceOrderTable.h"
#include "ModuleClasses/Unit/ProdProg/SolderIspSeq/CUnitCoreSolderIspSeq.h"

#include <cstdint>

namespace {

// The search fills an index and an error status that the callers have no use for, so both stay
// local and an ID that is not found leaves no error with the caller. An answer other than 1, or a
// missing unit, counts as not found.
template <class Core>
bool HasUnitSeqId(int coreIndex, std::int32_t id) {
    Core* unit = Core::GetInstance(coreIndex);
    std::int32_t index = 0;
    ErrStatus own{0, 0};
    return unit != nullptr && unit->PriSrchSeqIDIdx(id, &index, nullptr, &own) == 1;
}

}  // namespace

bool HasSequenceId(JobSeqKind kind, int coreIndex, long id) {
    // The range is checked before narrowing: with a 64-bit long, 4294967297 would otherwise turn
    // into 1 and match a record with that ID.
    if (id < INT32_MIN || id > INT32_MAX) return false;
    const auto seqId = static_cast<std::int32_t>(id);
    switch (kind) {
        case JobSeqKind::PlaceOrder: {
            const CUnitCorePlaceOrderTable* order = CUnitCorePlaceOrderTable::GetInstance(coreIndex);
            return order != nullptr && order->HasSeqID(seqId);
        }
        case JobSeqKind::Glue: return HasUnitSeqId<CUnitCoreGlueSeq>(coreIndex, seqId);
        case JobSeqKind::Inspection: return HasUnitSeqId<CUnitCoreInspectionSeq>(coreIndex, seqId);
        case JobSeqKind::SolderInspection: return HasUnitSeqId<CUnitCoreSolderInspectionSeq>(coreIndex, seqId);
    }
    return false;
}

bool SequenceIds(JobSeqKind kind, int coreIndex, std::vector<std::int32_t>& ids) {
    // Cleared before the kind is looked at, so a false answer also leaves an empty list and no IDs
    // of an earlier call.
    ids.clear();
    if (kind != JobSeqKind::PlaceOrder) return false;
    const CUnitCorePlaceOrderTable* order = CUnitCorePlaceOrderTable::GetInstance(coreIndex);
    // A missing table still answers true with an empty list, which means no placements; false is
    // kept for the kinds that have to be asked ID by ID.
    if (order != nullptr) order->SeqIds(ids);
    return true;
}
