// The part-number handoff of a block update: when a changed part number points to another shape,
// the vision data of that shape is built anew for each camera pass and its values are stored into
// every part number of the shape, as the shape handoff of the download does.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Coordinator/ProdProg/CCooCoreProdProg.h"

#include "Adapters/ServiceAdapters.h"
#include "VisionAdapters/VisionAdapters.h"
#include "Builders/VaPartShapeBuilder.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "platform/NumericHelpers.h"
#include "platform/Trace.h"

#include <cstdio>

namespace {

constexpr std::uint32_t kBadModuleKind = kFault2101;
constexpr std::uint32_t kNotBuilt = kFault2137;
constexpr int kMaxPasses = 2;

// Kinds 1 and 2 share one section name, kinds 6 and 7 the other. Any other kind gives null, which
// PriGetShapeDataByVA turns into kBadModuleKind and the answer 0.
const char* OverrideOfKind(std::uint32_t kind) {
    if (kind == 1 || kind == 2) return "OVERRIDE_WOX";
    if (kind == 6 || kind == 7) return "OVERRIDE_KES";
    return nullptr;
}

}  // namespace

int CCooCoreProdProg::VaSetPartData2(std::uint32_t job, std::int16_t part, ErrStatus* status) {
    Trace("VaSetPartData2 S");
    VpPartRequest request{};
    VpPartRecord record{};
    request.requestWord = job;
    std::int32_t passes = 0;
    std::int32_t cameras[kMaxPasses] = {};
    if (!CountAvailablePositions(&passes, cameras, status)) return Trace("VaSetPartData2 Err1"), 1;
    std::int16_t shape = -1;
    if (!PriBindUnits() || !m_pPartNum->GetProgPartShapeIdx(part, &shape, status))
        return Trace("VaSetPartData2 Err2"), 0;
    // The name goes straight into the request because BuildForVP takes it from there, so this has
    // to come before PriGetShapeDataByVA.
    if (!m_pPartShape->GetProgShapeName(shape, request.shapeName, status)) return Trace("VaSetPartData2 Err3"), 0;
    std::int32_t ids[kMaxPasses] = {};
    if (!PriGetShapeDataByVA(VpVariant::kMain, shape, passes, cameras, &request, &record, ids, status))
        return Trace("VaSetPartData2 Err4"), 0;
    if (!PriSetShapeDataFromVA(VpVariant::kMain, passes, request, record, ids, status))
        return Trace("VaSetPartData2 Err5"), 0;
    return 1;
}

// With no pass no vision data is built: the record keeps the defaults and the shape's size.
int CCooCoreProdProg::VaSetPartData_ZQC(std::uint32_t job, std::int16_t part, ErrStatus* status) {
    Trace("VaSetPartData_ZQC S");
    VpPartRequest request{};
    VpPartRecord record{};
    request.requestWord = job;
    std::int16_t shape = -1;
    if (!PriBindUnits() || !m_pPartNum->GetProgPartShapeIdx(part, &shape, status))
        return Trace("VaSetPartData_ZQC Err2"), 0;
    if (!m_pPartShape->GetProgShapeName(shape, request.shapeName, status))
        return Trace("VaSetPartData_ZQC Err3"), 0;
    std::int32_t ids[kMaxPasses] = {};
    // The null camera list is allowed only because the pass count is 0: the loop that indexes it
    // never runs.
    if (!PriGetShapeDataByVA(VpVariant::kOnTheFly, shape, 0, nullptr, &request, &record, ids, status))
        return Trace("VaSetPartData_ZQC Err4"), 0;
    if (!PriSetShapeDataFromVA(VpVariant::kOnTheFly, 0, request, record, ids, status))
        return Trace("VaSetPartData_ZQC Err5"), 0;
    return 1;
}

// Answers 0 to keep the caller from storing, 1 to let it go on. The 1 does not prove that vision
// data exists: it also comes back when a build fails, when a pass answers a negative value and
// when the shape's size cannot be read.
int CCooCoreProdProg::PriGetShapeDataByVA(VpVariant variant, std::int16_t shape, std::int32_t passes,
                                          const std::int32_t* cameras, VpPartRequest* request, VpPartRecord* record,
                                          std::int32_t* ids, ErrStatus* status) {
    const bool main = variant == VpVariant::kMain;
    std::uint32_t kind = 0;
    // The answer is not looked at: kind starts at 0, which OverrideOfKind refuses, so a kind left
    // unset ends in the kBadModuleKind branch.
    m_pModule->GetProgModuleKind(&kind, status);
    const char* section = OverrideOfKind(kind);
    if (section == nullptr) {
        *status = {kBadModuleKind, 0};
        TracePrintf("CCooCoreProdProg %d", __LINE__);
        return Trace("PriGetShapeDataByVA PrgNG1"), 0;
    }
    std::int16_t camera = -1;
    // Takes the errors of the camera and size reads, so that they do not reach the caller's
    // status.
    ErrStatus own{0, 0};
    // The second bound protects cameras and ids, which the callers size to kMaxPasses: a count of
    // 3 still runs only passes 0 and 1.
    for (std::int32_t i = 0; i < passes && i < kMaxPasses; ++i) {
        // The main variant reads the camera type again for each pass; the other reads it once, and
        // camera is declared outside the loop to carry it over.
        if (main || i == 0) m_pModule->GetProgCameraType1(&camera, &own);
        VaPartShapeBuilder builder;
        std::int32_t built = 0;
        builder.BuildForVP(static_cast<std::int32_t>(request->requestWord), request->shapeName, section, -1,
                           camera == 26 ? 26 : -1, &record->shutterSpeed, &record->lighting, status, &built);
        if (built == 0) {
            TracePrintf("  ErrCode   = %08lx", static_cast<unsigned long>(status->ErrCode));
            TracePrintf("  SubErrCode= %08lx", static_cast<unsigned long>(status->SubErrCode));
            // The builder's own code moves to the sub code, because the error is reported under
            // kNotBuilt. The status is then cleared and 1 returned, so a shape that cannot be
            // built is reported without failing the update.
            status->SubErrCode = status->ErrCode;
            SetErrorWithText(ClassName(), "PriVaSetPartData", __LINE__, kNotBuilt, "DownLoad Err", status);
            *status = {0, 0};
            return 1;
        }
        // The pass's vision values through the adapter, as the shape handoff's pass.
        const int passed = PriVaSetPartDataPass(variant, builder, shape, cameras[i], i, request, record, ids, status);
        // A positive answer goes on to the next pass, 0 fails the whole call, and a negative one
        // ends it early with 1, leaving out the defaults and the size below.
        if (passed <= 0) return passed < 0 ? 1 : 0;
    }
    TracePrintf("%s", request->shapeName);
    TracePrintf("VAShutterSpeed= %lu", static_cast<unsigned long>(record->shutterSpeed));
    TracePrintf("VALighting= %08lx", static_cast<unsigned long>(record->lighting));
    TracePrintf("VAOffsetZ= %d", static_cast<int>(record->offsetZ));
    TracePrintf("dwVAPartType= %ld", static_cast<long>(record->partType));
    PriSetVisionDefaults(record);
    double length = 0.0, width = 0.0;
    if (!m_pPartShape->GetProgLength(shape, &length, &own) || !m_pPartShape->GetProgWidth(shape, &width, &own))
        return 1;
    // Scaled by 1000 with the rest cut off, not rounded: a length of 1.2345 is stored as 1234.
    record->sizeX = TruncToUInt(length * 1000.0);
    record->sizeY = TruncToUInt(width * 1000.0);
    PriCheckVisionPartSize(shape, *request, *record, true, main, status);
    return 1;
}
