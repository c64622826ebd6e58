// The die top-view registration of the builds with die pickup: for every part number of every
// feeder (its AVL members, or its single part) whose package is a wafer, the die's top view is
// built from the shape's die archive (its checks report) and handed to the vision processor.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Coordinator/ProdProg/CCooCoreProdProg.h"

#include "Adapters/ServiceAdapters.h"
#include "Common/TextHelpers.h"
#include "Builders/VaDieShapeBuilder.h"
#include "ModuleClasses/Unit/ProdProg/AVL/CUnitCoreAVLData.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/Package/CUnitCorePartPackage.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "platform/Trace.h"

namespace {

// Walks the programmed feeders, resolves what they supply to part indexes and passes these one at
// a time to PriSetDieUpperVisonOfPart, which filters, builds and hands over. A part that needs no
// registration counts as success, so a mixed set of feeders runs through to the end. The first
// failure returns 0 and leaves the remaining feeders unprocessed; dies handed over before it are
// not taken back here. The part number, part shape and module units must be bound before the call.
constexpr std::uint32_t kBadModuleKind = kFault2101;

// Returns 0 so that a caller can trace and leave in one statement. Where two calls are joined by a
// comma, the getter's name is traced first, then the method's, and the last 0 is the result.
int Fail(const char* getter) {
    TracePrintf("!!!!!%s", getter);
    return 0;
}

// The override section of the die archive; null for an unknown module kind.
const char* DieOverride(std::uint32_t kind) {
    if (kind == 1 || kind == 2) return "OVERRIDE_WOX";
    if (kind == 6 || kind == 7) return "OVERRIDE_KES";
    return nullptr;
}

// The builder's pool goes with it, on every way out.
struct DieBuild {
    // The destructor body runs before the member itself is destroyed, so DeletePool still works on
    // a live builder.
    VaDieShapeBuilder builder;
    ~DieBuild() { builder.DeletePool(); }
};

}  // namespace

int CCooCoreProdProg::PriSetDieUpperVison(std::uint32_t job, ErrStatus* status) {
    Trace("PriSetDieUpperVison PrgSt");
    CUnitCoreFeederData* feeders = CUnitCoreFeederData::GetInstance(Index());
    CUnitCoreAVLData* avls = CUnitCoreAVLData::GetInstance(Index());
    std::uint16_t count = 0;
    if (feeders == nullptr || avls == nullptr || !feeders->GetProgFeederCnt(&count, status))
        return Fail("GetProgFeederCnt"), Fail("PriSetDieUpperVison");
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(count); ++i) {
        std::int32_t feeder = 0, unit = 0, sub = 0;
        std::int16_t parts = 0;
        if (!feeders->GetProgFeederID(i, &feeder, status)) return Fail("GetProgFeederID"), Fail("PriSetDieUpperVison");
        if (!feeders->GetProgUnitPosID(i, &unit, status)) return Fail("GetProgUnitPosID"), Fail("PriSetDieUpperVison");
        if (!feeders->GetProgFeederSubSlotID(i, &sub, status))
            return Fail("GetProgFeederSubSlot"), Fail("PriSetDieUpperVison");
        if (!feeders->GetPartNumDataCnt(unit, feeder, sub, &parts, status)) return Fail("GetPartNumDataCnt");
        // Without AVL members the feeder carries one part, whose index comes straight from the
        // feeder data.
        if (parts == 0) {
            std::int16_t part = -1;
            if (!feeders->GetProgFdrPrtNumIndex(i, &part, status)) return Fail("PriSetDieUpperVison NG5");
            if (!PriSetDieUpperVisonOfPart(job, part, "Regist Die Top View2", status)) return 0;
            continue;
        }
        std::int16_t avl = -1;
        // The AVL index is found by unit, feeder and sub slot together; the loop then goes from
        // member position to part name, and from name to part index.
        if (!feeders->GetProgFdrAVLDataIndexByFdrID(unit, feeder, sub, &avl, status)) return 0;
        for (std::int16_t j = 0; j < parts; ++j) {
            char name[64] = {};
            std::int16_t part = -1;
            if (!avls->GetPartNumData(avl, j, name, status)) return Fail("GetPartNumData");
            if (!avls->GetAVLPartNumData(avl, name, &part, status)) return Fail("GetPartNumIndex");
            if (!PriSetDieUpperVisonOfPart(job, part, "Regist Die Top View1", status)) return 0;
        }
    }
    Trace("PriSetDieUpperVison PrgOK");
    return 1;
}

// Returns 1 both after a registration and for a part that needs none, so 0 is left to mean a
// failure that ends the caller's loop. Earlier calls are not remembered: a wafer part found on two
// feeders is built and handed over twice.
int CCooCoreProdProg::PriSetDieUpperVisonOfPart(std::uint32_t job, std::int16_t part, const char* trace,
                                                ErrStatus* status) {
    CUnitCorePartPackage* packages = CUnitCorePartPackage::GetInstance(Index());
    std::int16_t shape = -1, package = -1;
    char packType[24] = {};
    if (!m_pPartNum->GetProgPartShapeIdx(part, &shape, status)) return Fail("GetProgPartShapeIdx");
    if (!m_pPartNum->GetProgPartPackageIdx(part, &package, status)) return Fail("GetProgPartPackageIdx");
    if (packages == nullptr || !packages->GetProgPackType(package, packType, status)) return Fail("GetProgPackType");
    // Tested before the wafer map, lighting and module kind are read, so that a failing read of
    // those cannot stop the registration because of a part that is no die.
    if (StrCmpNoCase(packType, "Wafer") != 0) return 1;
    std::int32_t waferMap = 0;
    char shapeName[64] = {};
    std::int16_t colour = 0, pattern = 0;
    std::uint32_t moduleKind = 0;
    if (!packages->GetProgUseWaferMap(package, &waferMap, status)) return Fail("GetProgUseWaferMap");
    if (!m_pPartNum->GetProgShapName(part, shapeName, status)) return Fail("GetProgShapName");
    if (!m_pPartShape->GetProgTopViewLightingColor(shape, &colour, status))
        return Fail("GetProgTopViewLightingColor");
    if (!m_pPartShape->GetProgTopViewLightingPattern(shape, &pattern, status))
        return Fail("GetProgTopViewLightingPattern");
    if (!m_pModule->GetProgModuleKind(&moduleKind, status)) return Fail("GetProgModuleKind");
    // A kind such as 3 has no section and gives null. The status is filled in here because
    // DieOverride has no access to it.
    const char* prefix = DieOverride(moduleKind);
    if (prefix == nullptr) {
        *status = {kBadModuleKind, 0};
        TracePrintf("CCooCoreProdProg %d", __LINE__);
        return 0;
    }
    Trace(trace);
    TracePrintf("%.63s", shapeName);
    // Lives until the method returns, so the pool still exists while the wrapper reads the
    // builder, and it is released on the failing return too.
    DieBuild build;
    std::uint32_t shutter = 0, lightColour = 0, lightPattern = 0, partial = 0, positions = 0;
    std::uint32_t positionsY[VaDieShapeBuilder::kPositions] = {}, positionsX[VaDieShapeBuilder::kPositions] = {};
    std::int32_t built = 0;
    build.builder.Build(static_cast<std::int32_t>(job), shapeName, prefix, &shutter, &lightColour, &lightPattern,
                        waferMap, &partial, &positions, positionsY, positionsX, status, &built);
    // The lighting passed on is the shape's own top-view colour and pattern, read above.
    if (!VaSetDiePickupToVPWrapper(GetJobArea(), shape, &build.builder, colour, pattern, status))
        return Fail("SetDiePickupToVPWrapper");
    return 1;
}
