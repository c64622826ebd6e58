// 2D codes read on the package of a part (2D side 3): the module, head, package kind and the
// features that need the part itself seen from above are reported for every such part that a
// used feeder supplies.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Coordinator/ProdProg/CCooCoreProdProg.h"

#include "Common/TextHelpers.h"
#include "ModuleClasses/Coordinator/ProdProg/CheckFinding.h"
#include "ModuleClasses/Coordinator/ProdProg/FeederPartList.h"
#include "ModuleClasses/Unit/ProdProg/Common/DisplayName.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/Package/CUnitCorePartPackage.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "platform/Trace.h"

#include <algorithm>
#include <string>

namespace {

// Walks the parts of each feeder and reports what stands against reading a 2D code on the package
// side. PriCheckFeederPartVisionData supplies the parts and the AVL name, and CheckPackage2D first
// decides whether a part is concerned and then tests module, head, package kind and features one
// after another. Findings do not change the result: 0 means that the check itself could not be
// carried out. After the opening tests, getters write to a local status, so their failures do not
// end the check.
constexpr std::uint32_t kPackage2DModule = kMsgABCC;
constexpr std::uint32_t kPackage2DHead = kMsgABCB;
constexpr std::uint32_t kPackage2DPackage = kMsgB05F;
constexpr std::uint32_t kPackage2DFeature = kMsgB05E;
constexpr std::int16_t kPackageSide = 3;

// The heads that read a 2D code on both sides of a part.
constexpr std::int16_t kBothSideHeads[] = {4, 16, 27, 8, 17, 6, 13, 9, 12, 15, 20, 25};

// The features that need the part seen from above, as bits of the finding.
constexpr std::uint32_t kPickupOnly = 1;
// Each feature has its own bit, so the sum names the combination: 5 is pickup only together with
// placing deviation.
constexpr std::uint32_t kDirectionCheck = 2;
constexpr std::uint32_t kPlacingDeviation = 4;

}  // namespace

int CCooCoreProdProg::PriCheckFeederPartVisionData(ErrStatus* status) {
    CUnitCoreFeederData* feeders = CUnitCoreFeederData::GetInstance(Index());
    std::uint16_t count = 0;
    if (!PriBindUnits() || feeders == nullptr || !feeders->GetProgFeederCnt(&count, status)) return 0;
    for (std::int16_t f = 0; f < static_cast<std::int16_t>(count); ++f) {
        // A new list for each feeder, so no part or AVL name carries over from the one before.
        FeederPartList list;
        if (!PriGetFeederParts(f, "PriCheckFeederPartVisionData", &list, status)) return 0;
        for (const FeederPart& p : list.parts)
            if (!CheckPackage2D(p.part, list.Avl(), status)) return 0;
    }
    return 1;
}

// Returns 1 both for a part that is not concerned and for one with findings.
int CCooCoreProdProg::CheckPackage2D(std::int16_t part, const char* avl, ErrStatus* status) {
    std::int16_t shape = -1, side = 0;
    std::int32_t check = 0;
    if (!PriBindUnits() || !m_pPartNum->GetProgPartShapeIdx(part, &shape, status)) return 0;
    ErrStatus own{0, 0};
    // A getter that fails here is treated like a part without the check: the result is 1 and the
    // error stays in own.
    if (!m_pPartShape->GetProg2DCodeCheck(shape, &check, &own) || !m_pPartShape->GetProg2DSide(shape, &side, &own) ||
        check == 0 || side != kPackageSide)
        return 1;
    if (!m_pPartShape->PriCheckShapeErr59AA(shape, status)) return 0;
    // The buffers start empty because the results of the name getters are not tested.
    char partNum[64] = {}, shapeName[64] = {}, name[DISPLAY_NAME_MAX] = {};
    m_pPartNum->GetProgPartNum(part, partNum, &own);
    m_pPartNum->GetProgShapName(part, shapeName, &own);
    std::int16_t revision = 0, head = 0;
    std::uint32_t kind = 0;
    m_pModule->GetProgModuleRevision(&revision, &own);
    m_pModule->GetProgModuleKind(&kind, &own);
    TraceStrL1("!!!Package2D ModuleType", revision);
    // name is used again for the head further down, so the module finding has to be reported
    // before that.
    GetModuleTypeName(static_cast<std::uint16_t>(kind), static_cast<std::uint16_t>(revision), name);
    // Not tied to any condition: each part that gets this far yields the module finding.
    ReportCheckFinding(kPackage2DModule, 0, {avl, partNum, shapeName, name}, status);
    m_pModule->GetProgHeadType1(&head, &own);
    // Head 16 is in the list and passes; a head that is not listed, such as 5, gives a finding.
    if (std::find(std::begin(kBothSideHeads), std::end(kBothSideHeads), head) == std::end(kBothSideHeads)) {
        TraceStrL1("!!!Package2D HeadType", head);
        GetHeadTypeName(static_cast<std::uint16_t>(head), name);
        ReportCheckFinding(kPackage2DHead, 0, {avl, partNum, shapeName, name}, status);
    }
    CUnitCorePartPackage* packages = CUnitCorePartPackage::GetInstance(Index());
    std::int16_t package = -1;
    char packType[24] = {}, packageName[64] = {};
    // A missing unit or a failed getter skips the package finding silently. Case does not matter,
    // so "EMBOSS" passes too.
    if (packages != nullptr && m_pPartNum->GetProgPartPackageIdx(part, &package, &own) &&
        packages->GetProgPackType(package, packType, &own) && StrCmpNoCase(packType, "Emboss") != 0) {
        TracePrintf("!!!Package2D Package %s", packType);
        packages->GetProgPackageName(package, packageName, &own);
        ReportCheckFinding(kPackage2DPackage, 0, {avl, partNum, packageName, packType}, status);
    }
    std::int16_t source = 0;
    std::int32_t pickup = 0, place = 0, direction = 0, deviation = 0;
    m_pPartNum->GetProgTVRDataToUse(part, &source, &own);
    // The source selects whose flags count: 0 the shape's, 1 the part number's. With any other
    // value the three flags stay 0, and only the placing deviation can still set a bit.
    if (source == 0) {
        m_pPartShape->GetProgTvrPickUpUsing(shape, &pickup, &own);
        m_pPartShape->GetProgTvrPlaceUsing(shape, &place, &own);
        m_pPartShape->GetProgTvrChkDir(shape, &direction, &own);
    } else if (source == 1) {
        m_pPartNum->GetProgTvrPickUpUsing(part, &pickup, &own);
        m_pPartNum->GetProgTvrPlaceUsing(part, &place, &own);
        m_pPartNum->GetProgTvrChkDir(part, &direction, &own);
    } else {
        // As in the top-view handoff: logged without the blocking box; no top-view data.
        TraceStrL1("!!!PriVaSetPartData_TVR", source);
        TraceInternalError(ERR_BAD_VALUE, 0, ClassName(), "PriVaSetPartData_TVR", REPORT_APPLICATION, __LINE__);
    }
    m_pPartShape->GetCheckPlacingDeviations(shape, &deviation, &own);
    // Pickup counts only when place is off, and deviation only with the value 2. Pickup 1, place
    // 0, direction 1 and deviation 2 give 1 + 2 + 4 = 7; with place 1 the sum is 6.
    const std::uint32_t bits = (pickup != 0 && place == 0 ? kPickupOnly : 0) |
                               (direction != 0 ? kDirectionCheck : 0) | (deviation == 2 ? kPlacingDeviation : 0);
    if (bits != 0) {
        TraceStrU1("!!!Package2D OtherFeature", bits);
        const std::string text = std::to_string(bits);
        ReportCheckFinding(kPackage2DFeature, 0, {avl, partNum, shapeName, text.c_str()}, status);
    }
    *status = {0, 0};
    return 1;
}
