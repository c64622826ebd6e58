// Whether a part is too large for nozzle operation 15 of the ZAN head: the part's footprint with
// twice its pick offsets along the feeder's supply direction, against the nozzle's reach.
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/Nozzle/CUnitCoreNozzleData.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "platform/NumericHelpers.h"
#include "platform/Trace.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Judges one part against one nozzle operation. ChkNzlOperation reads the part's shape, size, pick
// offsets and directions, turns them into a footprint x by y, and has IsNzlOpeSizeOver compare it
// with fixed limits. A return of 0 means that data were missing or a read failed. After a return
// of 1 the answer is in *result: 0 for an operation other than 15, 1 for a part that fits, 2 for
// one that is too large.
constexpr std::int16_t kOperation15 = 15;

}  // namespace

// A side over the limit does not condemn the part while its diagonal is small enough. With
// rotation, 2700 x 2000 is large, but a diagonal of 3360 is within 3690 and no side passes 3200,
// so the result is false.
bool CUnitCoreFeederData::IsNzlOpeSizeOver(std::int32_t x, std::int32_t y, double diagonal, bool rotation) {
    bool large = false, within = false;
    if (rotation) {
        large = x > 2610 || y > 2610;
        within = diagonal <= 3690 && std::max(x, y) <= 3200;
        TracePrintf("12NzlOpeIsRot,bWOI,bSqu %d,%d", large ? 1 : 0, within ? 1 : 0);
    } else {
        large = x > 1670 || y > 1670;
        within = diagonal <= 2360;
        TracePrintf("12NzlOpeIsNotRot,bWOI,bSqu %d,%d", large ? 1 : 0, within ? 1 : 0);
    }
    return large && !within;
}

// result must not be null, as it is written before anything is checked. Use it only after a return
// of 1: a failed window mode read returns 0 with 1 already stored.
int CUnitCoreFeederData::ChkNzlOperation(std::int16_t operation, std::int16_t partNum, std::int32_t unitPosId,
                                         std::int32_t feederId, std::int32_t subSlot, std::int32_t* result,
                                         ErrStatus* status) {
    *result = 0;
    Trace("ChkNzlOperation_START");
    std::int16_t shape = -1;
    std::int32_t sizeX = 0, sizeY = 0;
    double offsetX = 0, offsetY = 0;
    if (m_pPartNum == nullptr || m_pPartShape == nullptr) return 0;
    if (!m_pPartNum->GetProgPartShapeIdx(partNum, &shape, status)) return Trace("PartShapeIdx_NG"), 0;
    if (!m_pPartNum->GetProgVAPartSizeXY(partNum, &sizeX, &sizeY, status)) return Trace("PartSizeXY(VA)_NG"), 0;
    if (!m_pPartShape->GetProgPickOffsetX(shape, &offsetX, status)) return Trace("GetPickOffX_NG"), 0;
    if (!m_pPartShape->GetProgPickOffsetY(shape, &offsetY, status)) return Trace("GetPickOffY_NG"), 0;
    // Nozzle type 1 unless the shape names a nozzle whose type the nozzle data know.
    std::int32_t nozzleType = 1;
    char nozzle[kFeederTextSize] = {};
    ErrStatus own{0, 0};
    // The name is read with a status of its own, so a shape without a nozzle name keeps type 1 and
    // leaves the caller's status alone. Once there is a name, a failed type lookup ends the check.
    if (m_pPartShape->GetProgNzlName(shape, nozzle, &own) && nozzle[0] != '\0') {
        CUnitCoreNozzleSpecData* nozzles = CUnitCoreNozzleSpecData::GetInstance(m_eOwnJobArea);
        if (nozzles == nullptr || !nozzles->GetNozzleType(nozzle, &nozzleType, status))
            return Trace("GetProgNozzleType_NG"), 0;
    }
    std::int16_t direction = 0, trayDirection = 0;
    // For nozzle type 0 both directions stay 0, so the footprint is not turned.
    if (nozzleType != 0) {
        if (!m_pPartNum->GetProgDirection(partNum, &direction, status)) return Trace("GetDirection_NG"), 0;
        if (!GetProgTrayDirectionByFdrID(unitPosId, feederId, subSlot, &trayDirection, status))
            return Trace("GetTrayDirection_NG"), 0;
    }
    // Offsets are scaled by 1000 to the unit of the sizes and their sign is dropped. An offset of
    // 0.25 adds 500, so a size of 1600 becomes 2100.
    const auto ox = TruncToInt(2 * std::fabs(offsetX * 1000));
    const auto oy = TruncToInt(2 * std::fabs(offsetY * 1000));
    // An odd sum is a quarter turn and swaps the sides: tray 1 with part 0 swaps, tray 1 with part
    // 1 does not. Part directions from 4 up never swap.
    const bool across = direction < 4 && (trayDirection + direction) % 2 != 0;
    const std::int32_t x = across ? oy + sizeY : ox + sizeX, y = across ? ox + sizeX : oy + sizeY;
    double diagonal = 0;
    if (!m_pPartNum->GetProgVAPartDiagonal(partNum, &diagonal, status)) return Trace("PartDiagonal(VA)_NG"), 0;
    std::int32_t mode = 0;
    if (operation == kOperation15) {
        *result = 1;
        if (!m_pPartShape->GetPartWindowMode(shape, &mode, status)) return Trace("PartWindowMode_NG"), 0;
        if (IsNzlOpeSizeOver(x, y, diagonal, mode == 1)) *result = 2;
    }
    TracePrintf("ChkNzlOpe_Idx,Ope,Rot %d,%d,%d", partNum, operation, mode == 1 ? 1 : 0);
    TracePrintf("Leng,Wid,Dia %d,%d,%.1f", x, y, diagonal);
    return 1;
}
