// The part checks of paired production: the parts of every used feeder, taken from its AVL rows
// when it has an AVL, else its own part number.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/AVL/CUnitCoreAVLData.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "ModuleClasses/Unit/ProdProg/Shared/SlotNumbering.h"
#include "platform/Trace.h"

namespace {
// Two checks walk the feeder records in the same way. A feeder with SeqNum 0 is passed over, one
// without AVL rows is judged by its own part, and one with rows by each part listed there. The JAV
// check looks at the flux flag and the pair tolerance of the shape, the JEK check at its placing
// deviation setting. Flux and deviation findings go to ReportCheckError and the walk goes on,
// while a step that returns 0 ends it. A return of 1 therefore says that the walk was finished,
// not that nothing was found.
constexpr std::uint32_t kFluxOnJAVPair = kMsg5730;
constexpr std::uint32_t kPlacingDeviationsOnJEKPair = kMsg574F;
constexpr std::int32_t kDeviationsWithRecovery = 2;
}  // namespace

// Returns 0 only when the flux flag cannot be read. A shape with flag 1 is reported and still
// gives 1, so that the caller goes on to the remaining parts and feeders.
int CUnitCoreFeederData::JAVPairModuleProduct(std::int32_t unitPosId, std::int32_t feederId, std::int16_t shape,
                                              ErrStatus* status) {
    std::int32_t flux = 0;
    if (!m_pPartShape->GetProgDoFlux(shape, &flux, status)) return 0;
    if (flux != 1) return 1;
    Trace("JAVPairModuleProduct DoFlux Err");
    char slot[kFeederSlotTextSize] = {};
    // The slot text is built from a zero-based index, hence the minus 1: FeederID 11005 gives 5
    // and then index 4.
    MakeSlotPosText(PriStageType(0), 0, static_cast<std::int16_t>(feederId % 100 - 1),
                    static_cast<std::int16_t>(unitPosId), 0, slot, sizeof slot, 0);
    const char* args[] = {slot};
    *status = {kFluxOnJAVPair, 0};
    ReportCheckError(1, args, status);
    return 1;
}

int CUnitCoreFeederData::CheckJAVPairModulePartData(ErrStatus* status) {
    if (m_pAVL == nullptr || m_pPartNum == nullptr || m_pPartShape == nullptr) return 0;
    for (std::int16_t i = 0; i < m_sFeederCount; ++i) {
        const FeederRecord& r = m_pRecords[i];
        if (r.SeqNum == 0) continue;
        std::int16_t rows = 0, avl = -1, shape = -1;
        // The row count decides where the parts come from; 0 rows sends the feeder to the branch
        // that uses its own shape index.
        if (!GetPartNumDataCnt(r.UnitPosID, r.FeederID, r.SubSlot, &rows, status)) return 0;
        if (rows == 0) {
            if (!PriShapeIndex("CheckJAVPairModulePartData Err1", i, &shape, status) ||
                !JAVPairModuleProduct(r.UnitPosID, r.FeederID, shape, status) ||
                !m_pPartShape->CheckPairModuleTolerance(shape, status))
                return 0;
            continue;
        }
        // avl is needed by each row lookup below, so it is found once per feeder before the row
        // loop.
        if (!GetProgFdrAVLDataIndexByFdrID(r.UnitPosID, r.FeederID, r.SubSlot, &avl, status)) return 0;
        for (std::int16_t row = 0; row < rows; ++row) {
            char partNum[kFeederTextSize] = {};
            std::int16_t part = -1;
            // The order matters, as each call fills the input of the next: row to part number
            // text, text to part index, index to shape index. The first failure skips the rest and
            // ends the check.
            if (!m_pAVL->GetPartNumData(avl, row, partNum, status) ||
                !m_pAVL->GetAVLPartNumData(avl, partNum, &part, status) ||
                !m_pPartNum->GetProgPartShapeIdx(part, &shape, status) ||
                !JAVPairModuleProduct(r.UnitPosID, r.FeederID, shape, status) ||
                !m_pPartShape->CheckPairModuleTolerance(shape, status))
                return 0;
        }
    }
    return 1;
}

// avlName may be null, for a feeder judged by its own part. Returns 0 only if the setting cannot
// be read; a reported finding returns 1.
int CUnitCoreFeederData::CheckPlacingDeviationsForJEK(const FeederRecord& feeder, std::int16_t shape,
                                                      const char* avlName, const char* partNum,
                                                      const char* shapeName, ErrStatus* status) {
    std::int32_t check = 0;
    if (!m_pPartShape->GetCheckPlacingDeviations(shape, &check, status)) {
        Trace("!!!!!GetCheckPlacingDeviations");
        return 0;
    }
    // Only the value 2 is reported; other settings pass without a message.
    if (check != kDeviationsWithRecovery) return 1;
    char slot[kFeederTextSize] = {};
    MakeTraySlotText(feeder.UnitPosID, feeder.FeederID, feeder.SubSlot, slot);
    // The AVL line is shown only when the AVL name is given: a null name leaves it out.
    const char* args[] = {slot, avlName, partNum, shapeName};
    *status = {kPlacingDeviationsOnJEKPair, MakeBcdSlotCode(1, feeder.FeederID % 100, feeder.SubSlot)};
    ReportCheckError(4, args, status);
    return 1;
}

// Follows the path of the JAV check, but also collects the part number, shape name and AVL name,
// which are needed for the message text.
int CUnitCoreFeederData::CheckJEKPairModulePartData(ErrStatus* status) {
    if (m_pAVL == nullptr || m_pPartNum == nullptr || m_pPartShape == nullptr) return 0;
    for (std::int16_t i = 0; i < m_sFeederCount; ++i) {
        const FeederRecord& r = m_pRecords[i];
        if (r.SeqNum == 0) continue;
        std::int16_t rows = 0, avl = -1, shape = -1;
        char partNum[kFeederTextSize] = {}, shapeName[kFeederTextSize] = {};
        if (!GetPartNumDataCnt(r.UnitPosID, r.FeederID, r.SubSlot, &rows, status)) return 0;
        if (rows == 0) {
            // shape must be filled by PriShapeIndex before the last call uses it. The null
            // argument marks a feeder without AVL.
            if (!PriShapeIndex("CheckJEKPairModulePartData", i, &shape, status) ||
                !GetProgPartNum(r.UnitPosID, r.FeederID, r.SubSlot, partNum, status) ||
                !GetProgShapName(r.UnitPosID, r.FeederID, r.SubSlot, shapeName, status) ||
                !CheckPlacingDeviationsForJEK(r, shape, nullptr, partNum, shapeName, status))
                return 0;
            continue;
        }
        char avlName[kFeederTextSize] = {};
        if (!GetProgFdrAVLDataIndexByFdrID(r.UnitPosID, r.FeederID, r.SubSlot, &avl, status) ||
            !m_pAVL->GetProgAVLName(avl, avlName, status))
            return 0;
        for (std::int16_t row = 0; row < rows; ++row) {
            std::int16_t part = -1;
            // partNum and shapeName are declared per feeder and overwritten for each row, so they
            // must be read again before the check of that row.
            if (!m_pAVL->GetPartNumData(avl, row, partNum, status) ||
                !m_pAVL->GetAVLPartNumData(avl, partNum, &part, status) ||
                !m_pPartNum->GetProgShapName(part, shapeName, status) ||
                !m_pPartNum->GetProgPartShapeIdx(part, &shape, status) ||
                !CheckPlacingDeviationsForJEK(r, shape, avlName, partNum, shapeName, status))
                return 0;
        }
    }
    return 1;
}
