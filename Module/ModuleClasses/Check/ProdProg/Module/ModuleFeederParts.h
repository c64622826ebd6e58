#pragma once
// The parts of the used feeders, as the module's part-feature checks walk them: for each feeder
// with placements the part numbers of its AVL entry, or its own part number.
#include "ModuleClasses/Unit/ProdProg/AVL/CUnitCoreAVLData.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"

#include <cstdint>

namespace modulecheck {

// The units of the module's core index.
struct FeederPartUnits {
    explicit FeederPartUnits(const CUnitCoreModuleData& m)
        : feeders(CUnitCoreFeederData::GetInstance(m.CoreIndex())),
          avl(CUnitCoreAVLData::GetInstance(m.CoreIndex())),
          parts(CUnitCorePartNum::GetInstance(m.CoreIndex())),
          shapes(CUnitCorePartShape::GetInstance(m.CoreIndex())) {}
    bool ok() const { return feeders != nullptr && avl != nullptr && parts != nullptr && shapes != nullptr; }
    CUnitCoreFeederData* feeders;
    CUnitCoreAVLData* avl;
    CUnitCorePartNum* parts;
    CUnitCorePartShape* shapes;
};

// Calls `visit` (part-number index, feeder record) for the parts of one feeder: its AVL entry's
// part numbers, or its own; stops at the first false and answers it.
template <class Visit>
bool EachPartOfFeeder(const FeederPartUnits& u, const FeederRecord& f, Visit visit) {
    ErrStatus local{0, 0};
    std::int16_t members = 0;
    if (f.AVLIndex >= 0 && u.avl->GetPartNumDataCnt(f.AVLIndex, &members, &local) && members > 0) {
        for (std::int16_t m = 0; m < members; ++m) {
            std::int16_t part = -1;
            if (u.avl->GetAVLPartNumDataByIdx(f.AVLIndex, m, &part, &local) && !visit(part, f)) return false;
        }
        return true;
    }
    return f.PartNumIndex < 0 || visit(f.PartNumIndex, f);
}

// The same for the parts of each feeder with placements.
template <class Visit>
bool EachFeederPart(const FeederPartUnits& u, Visit visit) {
    for (std::int16_t i = 0; u.ok() && i < u.feeders->FeederCount(); ++i) {
        const FeederRecord& f = u.feeders->Records()[i];
        if (f.SeqNum != 0 && !EachPartOfFeeder(u, f, visit)) return false;
    }
    return true;
}

}  // namespace modulecheck
