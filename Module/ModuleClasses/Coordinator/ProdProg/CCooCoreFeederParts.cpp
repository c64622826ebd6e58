// The parts of a used feeder, for the checks that look at what the feeders supply: the members
// of the feeder's AVL, or the feeder's own part number.
#include "ModuleClasses/Coordinator/ProdProg/CCooCoreProdProg.h"

#include "ModuleClasses/Coordinator/ProdProg/FeederPartList.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "platform/Trace.h"

// Fills the list with the name, index and shape of what a feeder supplies, taking AVL members
// through the part number unit and a single part directly from the feeder data. The list is
// emptied first, so entries of an earlier call do not remain. A return of 1 can come with an empty
// list, while 0 can leave members added before the failure, so callers must test the result before
// using the list.
int CCooCoreProdProg::PriGetFeederParts(std::int16_t feeder, const char* step, FeederPartList* list,
                                        ErrStatus* status) {
    // The caller's step name leads the trace, so a shared failure label can still be tied to the
    // check that asked.
    const auto fail = [step](int label) {
        TracePrintf("%s NG%d", step, label);
        return 0;
    };
    CUnitCoreFeederData* feeders = CUnitCoreFeederData::GetInstance(Index());
    *list = FeederPartList{};
    std::int16_t sequences = 0, members = 0;
    std::int32_t id = 0, unit = 0, sub = 0;
    if (feeders == nullptr || !feeders->GetProgFdrSeqNum(feeder, &sequences, status)) return fail(0);
    // A feeder that no sequence uses supplies nothing to check: success with an empty list.
    if (sequences == 0) return 1;
    if (!feeders->GetProgFeederID(feeder, &id, status) || !feeders->GetProgUnitPosID(feeder, &unit, status) ||
        !feeders->GetProgFeederSubSlotID(feeder, &sub, status) ||
        !feeders->GetPartNumDataCnt(unit, id, sub, &members, status))
        return fail(1);
    if (members > 0) {
        list->hasAvl = true;
        if (!feeders->GetProgAVLName(unit, id, sub, list->avlName, status)) return fail(6);
        for (std::int16_t k = 0; k < members; ++k) {
            FeederPart p{};
            if (!feeders->GetPartNumData(unit, id, sub, k, p.partNum, status)) return fail(2);
            // Goes through the name because the feeder data gives no index for a member; the shape
            // reads below depend on the index found here.
            if (!m_pPartNum->GetPartNumIdxByName(p.partNum, &p.part)) return fail(3);
            if (!m_pPartNum->GetProgShapName(p.part, p.shapeName, status) ||
                !m_pPartNum->GetProgPartShapeIdx(p.part, &p.shape, status))
                return fail(4);
            list->parts.push_back(p);
        }
        return 1;
    }
    FeederPart p{};
    if (!feeders->GetProgFdrPartNum(feeder, p.partNum, status) ||
        !feeders->GetProgShapName(feeder, p.shapeName, status) ||
        !feeders->GetProgFdrPrtNumIndex(feeder, &p.part, status) || !feeders->GetProgShpIndex(feeder, &p.shape, status))
        return fail(5);
    list->parts.push_back(p);
    return 1;
}
