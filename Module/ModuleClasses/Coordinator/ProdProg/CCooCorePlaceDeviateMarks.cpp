// The place-deviation marks of each part number's shape by name and by position, and of every
// placement against the module's panel area in the builds whose profile has
// placeDeviateMarkRange: each part number's shape at each of its placements.
#include "ModuleClasses/Coordinator/ProdProg/CCooCoreProdProg.h"

#include "ModuleClasses/Unit/ProdProg/Board/CUnitCoreBoardData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"
#include "platform/Trace.h"

namespace {

// Each part number's shape through the shape check; the first that answers 0 traces `ng`.
int EachPartShape(CUnitCorePartNum* parts, CUnitCorePartShape* shapes,
                  int (CUnitCorePartShape::*check)(std::int16_t, ErrStatus*), const char* ng, ErrStatus* status) {
    // Without part numbers the loop does not run and the check passes with 1.
    std::uint16_t count = 0;
    if (!parts->GetProgTotalPartNum(&count, status)) return 0;
    // The getters take signed 16-bit indexes, so the walk covers totals up to 32767.
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(count); ++i) {
        std::int16_t shape = -1;
        if (!parts->GetProgPartShapeIdx(i, &shape, status) || !(shapes->*check)(shape, status)) {
            Trace(ng);
            return 0;
        }
    }
    return 1;
}

}  // namespace

// The units are bound first because the helper uses both pointers without testing them; a missing
// unit answers 0 without a trace.
int CCooCoreProdProg::PriCheckPlaceDeviateMarkName(ErrStatus* status) {
    return PriBindUnits() ? EachPartShape(m_pPartNum, m_pPartShape, &CUnitCorePartShape::CheckPlaceDeviateMarkCount,
                                          "PriCheckPlaceDeviateMarkName NG", status)
                          : 0;
}

int CCooCoreProdProg::PriCheckPlaceDeviateMarkPosition(ErrStatus* status) {
    return PriBindUnits() ? EachPartShape(m_pPartNum, m_pPartShape, &CUnitCorePartShape::CheckPlaceDeviateMarkPosRange,
                                          "PriCheckPlaceDeviateMarkPosition NG", status)
                          : 0;
}

// Reads all module and board values once, then searches the whole placement list for each part
// number's shape. With 10 part numbers and 200 placements the inner loop runs 2000 times, and two
// part numbers of the same shape have the same placements checked twice. The first failed read or
// check ends it with 0.
int CCooCoreProdProg::PriCheckPlaceDeviateMarkRange(ErrStatus* status) {
    CUnitCoreBoardData* board = CUnitCoreBoardData::GetInstance(Index());
    CUnitCorePlaceSeq* places = CUnitCorePlaceSeq::GetInstance(Index());
    if (!PriBindUnits() || board == nullptr || places == nullptr) return 0;
    std::uint16_t parts = 0, placements = 0;
    std::uint32_t kind = 0;
    std::int16_t type = 0;
    if (!m_pPartNum->GetProgTotalPartNum(&parts, status) || !places->GetProgTotalPlaceSeq(&placements, status) ||
        !m_pModule->GetProgModuleKind(&kind, status) || !m_pModule->GetProgModuleType(&type, status))
        return 0;
    // The shape check takes one machine number: the module kind, except for kinds 1 and 2, where
    // the module type replaces it. Kind 6 is passed as 6, while kind 1 with type 2 is passed as 2.
    std::int16_t machineType = static_cast<std::int16_t>(kind);
    if (kind == 1 || kind == 2) {
        // For kinds 1 and 2 with another type the range check is left out and the answer is 1, so
        // this does not stop the caller.
        if (type != 1 && type != 2) {
            Trace("GetProgModuleType Err");
            return 1;
        }
        machineType = type;
    }
    std::int32_t paired = 0;
    std::int16_t revision = 0;
    double panelX = 0, panelY = 0;
    if (!m_pModule->GetProgPairedModuleProduction(&paired, status) ||
        !m_pModule->GetProgModuleRevision(&revision, status) || !board->GetProgPanelSizeX(&panelX, status) ||
        !board->GetProgPanelSizeY(&panelY, status))
        return 0;
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(parts); ++i) {
        std::int16_t shape = -1;
        if (!m_pPartNum->GetProgPartShapeIdx(i, &shape, status)) return 0;
        for (std::int16_t j = 0; j < static_cast<std::int16_t>(placements); ++j) {
            std::int16_t placed = -1;
            double x = 0, y = 0;
            if (!places->GetProgPartShapeIdx(j, &placed, status)) return 0;
            // Compared before the position is read, so placements of other shapes cost one getter
            // call and cannot fail on their coordinates.
            if (placed != shape) continue;
            if (!places->GetProgPlacePosX(j, &x, status) || !places->GetProgPlacePosY(j, &y, status)) return 0;
            if (!m_pPartShape->CheckPlaceDeviateMarkRange(shape, panelX, panelY, x, y, machineType, paired, revision,
                                                         status)) {
                Trace("PriCheckPlaceDeviateMarkRange NG2");
                return 0;
            }
        }
    }
    // Also reached when no placement uses any of the shapes: nothing to check counts as passed.
    return 1;
}
