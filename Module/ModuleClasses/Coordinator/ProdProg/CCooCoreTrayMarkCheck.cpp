// The marks on the trays of the used feeders: each part that a feeder with placements supplies
// has the marks of its package checked at the feeder's tray direction.
#include "ModuleClasses/Coordinator/ProdProg/CCooCoreProdProg.h"

#include "ModuleClasses/Unit/ProdProg/AVL/CUnitCoreAVLData.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/FeederRecord.h"
#include "ModuleClasses/Unit/ProdProg/Package/CUnitCorePartPackage.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "platform/Trace.h"

int CCooCoreProdProg::PriCheckMarkOnTrayInfo(ErrStatus* status) {
    CUnitCoreFeederData* feeders = CUnitCoreFeederData::GetInstance(Index());
    CUnitCoreAVLData* avl = CUnitCoreAVLData::GetInstance(Index());
    CUnitCorePartPackage* packages = CUnitCorePartPackage::GetInstance(Index());
    std::uint16_t count = 0;
    if (!PriBindUnits() || feeders == nullptr || avl == nullptr || packages == nullptr ||
        !feeders->GetProgFeederCnt(&count, status))
        return 0;
    // The package of a part-number index: its marks at the direction.
    const auto check = [&](std::int16_t part, std::int16_t direction) {
        std::int16_t package = -1;
        if (!m_pPartNum->GetProgPartPackageIdx(part, &package, status)) return 0;
        if (packages->CheckTrayMarkPosition(package, direction, status)) return 1;
        Trace("PriCheckMarkOnTrayInfo NG4");
        return 0;
    };
    for (std::int16_t f = 0; f < static_cast<std::int16_t>(count); ++f) {
        std::int16_t sequences = 0, direction = 0;
        if (!feeders->GetProgFdrSeqNum(f, &sequences, status)) return 0;
        if (sequences == 0) continue;
        if (!feeders->GetProgTrayDirection(f, &direction, status)) {
            Trace("PriCheckMarkOnTrayInfo NG1");
            return 0;
        }
        std::int32_t id = 0, unit = 0, sub = 0;
        char avlName[kFeederTextSize] = {}, partNum[kFeederTextSize] = {};
        if (!feeders->GetProgFeederID(f, &id, status) || !feeders->GetProgUnitPosID(f, &unit, status) ||
            !feeders->GetProgFeederSubSlotID(f, &sub, status) || !feeders->GetProgFdrAVLName(f, avlName, status))
            return 0;
        if (avlName[0] != '\0') {
            // An AVL that did not load has no entries.
            std::int16_t row = -1, members = 0;
            if (!feeders->GetProgFdrAVLDataIndexByFdrID(unit, id, sub, &row, status)) continue;
            if (!avl->GetPartNumDataCnt(row, &members, status)) return 0;
            for (std::int16_t k = 0; k < members; ++k) {
                std::int16_t part = -1;
                if (!avl->GetAVLPartNumDataByIdx(row, k, &part, status) || !check(part, direction)) return 0;
            }
            continue;
        }
        std::int16_t part = -1;
        if (!feeders->GetProgFdrPartNum(f, partNum, status)) return 0;
        if (m_pPartNum->GetPartNumIdxByName(partNum, &part) && !check(part, direction)) return 0;
    }
    *status = {0, 0};
    return 1;
}
