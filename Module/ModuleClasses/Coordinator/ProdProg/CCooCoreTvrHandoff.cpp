// The top-view (TVR) data handoff: for every part number that a feeder supplies, the top-view
// pick-up and direction-check templates are built, from the part's shape or from the part
// number's own images, and handed to the top-view adapters; the ids that come back (0 on the
// checker) are stored in the part numbers.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Coordinator/ProdProg/CCooCoreProdProg.h"

#include "Adapters/ServiceAdapters.h"
#include "Common/TextHelpers.h"
#include "VisionAdapters/VisionPartRecord.h"
#include "Builders/VaTvrShapeBuilder.h"
#include "ModuleClasses/Unit/ProdProg/AVL/CUnitCoreAVLData.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "platform/NumericHelpers.h"
#include "platform/Trace.h"

#include <cstdio>

// The differences of the pick-up and the direction-check handoff.
struct CCooCoreProdProg::TvrKind {
    // Selects the builder in TvrBuild and the skip-mark read. It must agree with the adapter
    // pointer below, because the builder is passed as const void* and the compiler cannot catch a
    // mismatch.
    bool pickup;
    // The two use getters answer the same question for the two data sources: shapeUse takes a
    // shape index, partUse a part-number index. A result of 0 ends the handoff of that part with
    // success.
    int (CUnitCorePartShape::*shapeUse)(std::int16_t, std::int32_t*, ErrStatus*);
    int (CUnitCorePartNum::*partUse)(std::int16_t, std::int32_t*, ErrStatus*);
    // Takes the part index and then an image slot; slots that answer 0 are passed over.
    int (CUnitCorePartNum::*imagePresent)(std::int16_t, std::int16_t, std::int32_t*, ErrStatus*);
    // storeShapeId keeps one id for the whole part number, while storeImageId keeps one for each
    // image slot.
    int (CUnitCorePartNum::*storeShapeId)(std::int16_t, std::int32_t, ErrStatus*);
    int (CUnitCorePartNum::*storeImageId)(std::int16_t, std::int16_t, std::int32_t, ErrStatus*);
    // Answers 0 when it refuses the data, which ends the download step.
    int (*adapter)(const void*);
    const char* badSource;      // trace of an unknown data source
    const char* faultFunction;  // its internal-fault report
    const char* shapeTrace;     // an accepted shape
    const char* partStep;       // the part-number step, for its refusal
    const char* partRefusal;
};

namespace {

using TvrKind = CCooCoreProdProg::TvrKind;

// Two of these codes stop the handoff with 0: an unknown module kind and a refusing adapter.
// kNotBuilt is reported, then the status is cleared and loading continues.
constexpr std::uint32_t kBadModuleKind = kFault2101;
constexpr std::uint32_t kNotBuilt = kFault2137;
constexpr std::uint32_t kAdapterRefused = kFault2138;
// Image slots tried for a part number that brings its own images, numbered 0 to 9.
constexpr std::int16_t kImages = 10;

// The initialisers are positional, so their order must follow the fields of TvrKind. The last five
// are all plain texts, and two of them swapped would still compile.
constexpr TvrKind kPickup{true,
                          &CUnitCorePartShape::GetProgTvrPickUpUsing,
                          &CUnitCorePartNum::GetProgTvrPickUpUsing,
                          &CUnitCorePartNum::GetProgTvrExistTempateName,
                          &CUnitCorePartNum::SetProgVaTvrPickDataID,
                          &CUnitCorePartNum::SetProgVaTvrPickDataIDPD,
                          SetPartShape_TVRWrapper,
                          "!!!PriVaSetPartData_TVR",
                          "PriVaSetPartData_TVR",
                          "TVR ShapeIdx,PartID",
                          "PriGetPartTVRDataIDFromVA",
                          "!!!PriGetPartTVRDataIDFromVA"};
constexpr TvrKind kDirCheck{false,
                            &CUnitCorePartShape::GetProgTvrChkDir,
                            &CUnitCorePartNum::GetProgTvrChkDir,
                            &CUnitCorePartNum::GetProgTvrChkDirExistTempName,
                            &CUnitCorePartNum::SetProgVaTvrDirDataID,
                            &CUnitCorePartNum::SetProgVaTvrDirDataIDPD,
                            SetPartShape_TVRDirChkWrapper,
                            "!!!VaSetPartData_TVRDirCheck",
                            "PriVaSetPartData_TVRDirCheck",
                            "TVRDirChk ShapeIdx,PartID",
                            "PriGetPartTVRDirCheckDataIDFromVA",
                            "!!!PriGetPartTVRDirCheckDataIDFromVA"};

// The override section of the top-view archive; null for an unknown module kind.
const char* TvrOverride(std::uint32_t kind) {
    // The kinds are grouped in pairs, so kind 2 gives the same section as kind 1 and kind 7 the
    // same as kind 6. Kind 3, for example, gives null, which the shape path turns into
    // kBadModuleKind.
    if (kind == 1 || kind == 2) return "OVERRIDE_WOX";
    if (kind == 6 || kind == 7) return "OVERRIDE_SOLVI";
    return nullptr;
}

// Has to run before the failure paths copy ErrCode over SubErrCode, otherwise the original sub
// code would be missing from the trace.
void TraceCodes(const ErrStatus* status) {
    TracePrintf("  ErrCode   = %08lx", static_cast<unsigned long>(status->ErrCode));
    TracePrintf("  SubErrCode= %08lx", static_cast<unsigned long>(status->SubErrCode));
}

// The builders of both kinds; the pool is freed on every way out.
struct TvrBuild {
    // Both builders exist in every TvrBuild, but just the one chosen by isPickup is filled, handed
    // over and freed.
    VaTvrShapeBuilder pickup;
    VaDirMarkShapeBuilder direction;
    bool isPickup;
    ~TvrBuild() { isPickup ? pickup.DeletePool() : direction.DeletePool(); }
    const void* Builder() const {
        return isPickup ? static_cast<const void*>(&pickup) : static_cast<const void*>(&direction);
    }
    // X takes the part's length and Y its width, both already scaled to integers by the caller.
    // The values must be in place before the adapter reads the builder.
    void SetPartSize(std::int32_t x, std::int32_t y) {
        VaTvrBodySizes& body = isPickup ? pickup.m_body : direction.m_body;
        body.value[VaTvrBodySizes::kSizeX] = x;
        body.value[VaTvrBodySizes::kSizeY] = y;
    }
};

// Starts each handoff from an empty request and record, so that no shape name or id of the
// previous part or image carries over. The job word is put back last because the reset wipes it
// too.
void Clear(VpPartRequest* request, VpPartRecord* record, std::uint32_t job) {
    *request = {};
    *record = {};
    request->requestWord = job;
}

}  // namespace

// Walks the feeders, resolves each one to its part numbers and shapes, and runs both handoffs for
// each of them. The part-number, part-shape and module units are used through the members, so they
// must have been bound before the call.
int CCooCoreProdProg::VaSetTVRData(std::uint32_t job, ErrStatus* status) {
    Trace("VaSetTVRData");
    CUnitCoreFeederData* feeders = CUnitCoreFeederData::GetInstance(Index());
    CUnitCoreAVLData* avls = CUnitCoreAVLData::GetInstance(Index());
    std::uint16_t count = 0;
    if (feeders == nullptr || avls == nullptr || !feeders->GetProgFeederCnt(&count, status)) return 0;
    // Pick-up goes first; when it fails, the direction check of that part is not attempted and the
    // whole walk ends with 0.
    const auto hand = [&](std::int16_t part, std::int16_t shape) {
        return PriVaSetPartData_TVR(kPickup, job, part, shape, status) &&
               PriVaSetPartData_TVR(kDirCheck, job, part, shape, status);
    };
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(count); ++i) {
        std::int16_t seq = 0, parts = 0, part = -1, shape = -1;
        std::int32_t feeder = 0, unit = 0, sub = 0;
        if (!feeders->GetProgFdrSeqNum(i, &seq, status)) return 0;
        // A feeder without a sequence places nothing, so its parts need no top-view data.
        if (seq == 0) continue;
        if (!feeders->GetProgFeederID(i, &feeder, status) || !feeders->GetProgUnitPosID(i, &unit, status) ||
            !feeders->GetProgFeederSubSlotID(i, &sub, status) ||
            !feeders->GetPartNumDataCnt(unit, feeder, sub, &parts, status))
            return 0;
        // With no list of alternatives the feeder's own part number is used. Otherwise each member
        // of its list is handed over, so a list of three part numbers leads to three pairs of
        // handoffs.
        if (parts == 0) {
            if (!feeders->GetProgFdrPrtNumIndex(i, &part, status) ||
                !m_pPartNum->GetProgPartShapeIdx(part, &shape, status) || !hand(part, shape))
                return 0;
            continue;
        }
        std::int16_t avl = -1;
        if (!feeders->GetProgFdrAVLDataIndexByFdrID(unit, feeder, sub, &avl, status)) return 0;
        for (std::int16_t j = 0; j < parts; ++j) {
            char name[64] = {};
            // The list gives a name, which is turned into a part index, then into a shape index.
            // The && chain keeps this order, since each lookup needs the result of the one before.
            if (!avls->GetPartNumData(avl, j, name, status) || !avls->GetAVLPartNumData(avl, name, &part, status) ||
                !m_pPartNum->GetProgPartShapeIdx(part, &shape, status) || !hand(part, shape))
                return 0;
        }
    }
    return 1;
}

// The part number's source setting decides the route: 0 builds one template from the shape and
// shares the id with other part numbers of that shape, 1 builds one template per existing image of
// this part number alone.
int CCooCoreProdProg::PriVaSetPartData_TVR(const TvrKind& kind, std::uint32_t job, std::int16_t part,
                                           std::int16_t shape, ErrStatus* status) {
    std::int16_t source = 0;
    if (!m_pPartNum->GetProgTVRDataToUse(part, &source, status)) return 0;
    std::int32_t use = 0;
    if (source == 0) {
        if (!(m_pPartShape->*kind.shapeUse)(shape, &use, status)) return 0;
    } else if (source == 1) {
        if (!(m_pPartNum->*kind.partUse)(part, &use, status)) return 0;
    } else {
        // Logged only: the part then counts as one without top-view data.
        TraceStrL1(kind.badSource, source);
        TraceInternalError(ERR_BAD_VALUE, 0, ClassName(), kind.faultFunction, REPORT_APPLICATION, __LINE__);
    }
    // Also the way out for an unknown source, because use is still 0 then. Past this point source
    // is either 0 or 1.
    if (use == 0) return 1;
    VpPartRequest request;
    VpPartRecord record;
    if (source == 0) {
        Clear(&request, &record, job);
        // The first call fills request.shapeName, which the second needs to find the part numbers,
        // so the order is fixed.
        return PriGetShapeTVRDataIDFromVA(kind, shape, &request, &record, status) &&
               PriSetShapeTVRDataID(kind, request, record, status);
    }
    // With images in slots 0 and 3, two templates are built and ids are stored in those two slots;
    // the other eight keep what they hold.
    for (std::int16_t k = 0; k < kImages; ++k) {
        std::int32_t present = 0;
        if (!(m_pPartNum->*kind.imagePresent)(part, k, &present, status)) return 0;
        if (present == 0) continue;
        Clear(&request, &record, job);
        if (!PriGetPartTVRDataIDFromVA(kind, part, k, &request, &record, status) ||
            !(m_pPartNum->*kind.storeImageId)(part, k, record.partDataId, status))
            return 0;
    }
    return 1;
}

int CCooCoreProdProg::PriGetShapeTVRDataIDFromVA(const TvrKind& kind, std::int16_t shape, VpPartRequest* request,
                                                 VpPartRecord* record, ErrStatus* status) {
    if (!m_pPartShape->GetProgShapeName(shape, request->shapeName, status)) return Trace("!!!GetShapeName"), 0;
    std::uint32_t moduleKind = 0;
    if (!m_pModule->GetProgModuleKind(&moduleKind, status)) return Trace("!!!GetModuleKind"), 0;
    const char* section = TvrOverride(moduleKind);
    // Without a section the shape template cannot be looked up for this module, so this ends the
    // download instead of being skipped like a missing template.
    if (section == nullptr) {
        Trace("!!!ModuleKind:Unknown");
        *status = {kBadModuleKind, 0};
        return 0;
    }
    std::int32_t skipMark = 0;
    // Read for pick-up alone; the direction-check builder takes no such argument.
    if (kind.pickup && !m_pPartShape->GetProgTvrSkipMarkCheck(shape, &skipMark, status)) return 0;
    TvrBuild build{{}, {}, kind.pickup};
    std::int32_t built = 0;
    const auto word = static_cast<std::int32_t>(request->requestWord);
    if (kind.pickup) build.pickup.Build(word, request->shapeName, section, skipMark, status, &built);
    else build.direction.Build(word, request->shapeName, section, status, &built);
    if (built == 0) {
        TraceCodes(status);
        // Keeps the builder's own code as the sub code, so the report made under kNotBuilt still
        // carries the cause.
        status->SubErrCode = status->ErrCode;
        SetErrorWithText(ClassName(), "CVaTVRInfo", __LINE__, kNotBuilt, "DownLoad Err", status);
        *status = {0, 0};
        // Success although nothing was built: the caller goes on and stores the id that Clear left
        // in the record.
        return 1;
    }
    if (!kind.adapter(build.Builder())) {
        TraceCodes(status);
        status->SubErrCode = status->ErrCode;
        SetErrorWithText(ClassName(), "PriVaSetPartData_TVR", __LINE__, kAdapterRefused, "Va SetError", status);
        Trace("!!!PriVaSetPartData_TVR");
        Trace(request->shapeName);
        return 0;
    }
    TraceStrL2(kind.shapeTrace, shape, record->partDataId);
    return 1;
}

int CCooCoreProdProg::PriSetShapeTVRDataID(const TvrKind& kind, const VpPartRequest& request,
                                           const VpPartRecord& record, ErrStatus* status) {
    std::uint16_t parts = 0;
    if (!m_pPartNum->GetProgTotalPartNum(&parts, status)) return 0;
    // Goes through all part numbers, not just the one being handed over. For shape "r1", with part
    // numbers 0, 1 and 2 having shapes "R1", "r1" and "R2" and sources 0, 1 and 0, only part
    // number 0 receives the id: 1 uses its own images and 2 has another shape.
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(parts); ++i) {
        char name[64];
        std::int16_t source = 0;
        if (!m_pPartNum->GetProgShapName(i, name, status)) return 0;
        if (StrCmpNoCase(name, request.shapeName) != 0) continue;
        if (!m_pPartNum->GetProgTVRDataToUse(i, &source, status)) return 0;
        if (source == 0 && !(m_pPartNum->*kind.storeShapeId)(i, record.partDataId, status)) return 0;
    }
    return 1;
}

// The counterpart of PriGetShapeTVRDataIDFromVA for one image of a part number. It builds by
// part-number name and image slot, and needs neither the module kind nor the skip mark.
int CCooCoreProdProg::PriGetPartTVRDataIDFromVA(const TvrKind& kind, std::int16_t part, std::int16_t image,
                                                VpPartRequest* request, VpPartRecord* record, ErrStatus* status) {
    char name[64];
    if (!m_pPartNum->GetProgPartNum(part, name, status)) return 0;
    TvrBuild build{{}, {}, kind.pickup};
    std::int32_t built = 0;
    const auto word = static_cast<std::int32_t>(request->requestWord);
    if (kind.pickup) build.pickup.BuildForPartNo(word, name, image, status, &built);
    else build.direction.BuildForPartNo(word, name, image, status, &built);
    if (built == 0) {
        TraceCodes(status);
        status->SubErrCode = status->ErrCode;
        SetErrorWithText(ClassName(), "CVaTVRInfo", __LINE__, kNotBuilt, "DownLoad Err", status);
        *status = {0, 0};
        // The caller still stores the cleared id for this image, then tries the next slot.
        return 1;
    }
    // The body size comes from the part's shape even though the template comes from the part
    // number's image.
    std::int16_t shape = -1;
    double length = 0.0, width = 0.0;
    if (!m_pPartNum->GetProgPartShapeIdx(part, &shape, status) || !m_pPartShape->GetProgLength(shape, &length, status) ||
        !m_pPartShape->GetProgWidth(shape, &width, status))
        return 0;
    // A length of 2.0 and a width of 1.25 become 2000 and 1250.
    build.SetPartSize(ScaleToInt(length, 1000), ScaleToInt(width, 1000));
    // A refusal ends the whole handoff, so the remaining images, parts and feeders are not
    // processed.
    if (!kind.adapter(build.Builder())) {
        TraceCodes(status);
        status->SubErrCode = status->ErrCode;
        SetErrorWithText(ClassName(), kind.partStep, __LINE__, kAdapterRefused, "Va SetError", status);
        Trace(kind.partRefusal);
        Trace(request->shapeName);
        return 0;
    }
    TraceStrL3(kind.partStep, part, image, record->partDataId);
    return 1;
}
