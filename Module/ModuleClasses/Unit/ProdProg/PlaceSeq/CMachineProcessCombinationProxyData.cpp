/*
 * Works out which tool kinds the placements of one part shape use, and answers questions by
 * process code from the result. SetUsedProcesses has to run first: it follows each placement to
 * its feeder, from there to the part numbers, and sets a flag in m_lUsed where a part has the
 * shape. The two queries only read those flags, so they speak for the last shape, head type and
 * core set.
 */
#include "ModuleClasses/Unit/ProdProg/Shared/CMachineProcessCombinationProxyData.h"

#include "ModuleClasses/Unit/ProdProg/AVL/CUnitCoreAVLData.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"

#include <algorithm>
#include <iterator>

namespace {

// Process code -> tool kind (0: none).
int ToolKindOf(std::int32_t code) { return code >= 501 && code <= 503 ? code - 500 : 0; }

}  // namespace

int CMachineProcessCombinationProxyData::SetUsedProcesses(std::int16_t shapeIndex, std::int16_t headType,
                                                          int coreIndex) {
    // Cleared ahead of the early returns, so another head type or a null core object leaves no
    // kind used.
    std::fill(std::begin(m_lUsed), std::end(m_lUsed), 0);
    if (headType != 20 && headType != 25) return 1;
    CUnitCorePlaceSeq* place = CUnitCorePlaceSeq::GetInstance(coreIndex);
    CUnitCoreFeederData* feeder = CUnitCoreFeederData::GetInstance(coreIndex);
    CUnitCoreAVLData* avl = CUnitCoreAVLData::GetInstance(coreIndex);
    CUnitCorePartNum* partNum = CUnitCorePartNum::GetInstance(coreIndex);
    if (place == nullptr || feeder == nullptr || avl == nullptr || partNum == nullptr) return 1;
    ErrStatus st{0, 0};
    std::uint16_t total = 0;
    if (!place->GetProgTotalPlaceSeq(&total, &st)) total = 0;
    for (std::int16_t n = 0; n < static_cast<std::int16_t>(total); ++n) {
        std::int16_t kind = 0;
        std::int32_t feederId = 0, unitPosId = 0, subSlot = 0;
        // The range check keeps kind a usable index into m_lUsed; kinds 0 and 4 may be flagged
        // too, but the queries pass over them.
        if (!place->GetProgToolKind(n, &kind, &st) || kind < 0 || kind > 4) continue;
        if (!place->GetProgFeederID(n, &feederId, &st) || !place->GetProgUnitPosID(n, &unitPosId, &st)) continue;
        place->GetProgFeederSubSlot(n, &subSlot, &st);
        // The part numbers of the feeder's AVL entry, or the feeder's one part number.
        std::int16_t one = -1, avlIndex = -1;
        const std::int16_t* list = nullptr;
        std::uint16_t count = 0;
        if (feeder->GetProgFdrAVLDataIndexByFdrID(unitPosId, feederId, subSlot, &avlIndex, &st)) {
            // An AVL entry whose list cannot be read counts as no parts; the single part number is
            // not tried then.
            if (!avl->GetPartNumFirstIndexPointer(avlIndex, &list, &count, &st)) count = 0;
        } else if (feeder->GetProgFdrPrtNumIndexByFdrID(unitPosId, feederId, subSlot, &one, &st)) {
            list = &one;
            count = 1;
        }
        for (std::uint16_t i = 0; list != nullptr && i < count; ++i) {
            std::int16_t shape = -1;
            if (partNum->GetProgPartShapeIdx(list[i], &shape, &st) && shape == shapeIndex) m_lUsed[kind] = 1;
        }
    }
    return 1;
}

std::int32_t CMachineProcessCombinationProxyData::IsProcessUsed(std::int32_t processCode) const {
    // Code 502 reads flag 2; code 504 gives kind 0 and so answers 0, whatever m_lUsed[0] holds.
    const int kind = ToolKindOf(processCode);
    return kind != 0 ? m_lUsed[kind] : 0;
}

int CMachineProcessCombinationProxyData::CountUsedProcesses() const {
    return (m_lUsed[1] != 0) + (m_lUsed[2] != 0) + (m_lUsed[3] != 0);
}
