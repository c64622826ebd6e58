// The vision part-data handoff: a loaded shape's vision view goes to the vision processor (the
// checker's adapter fills the answer from the view) and the values that come back are stored in
// every part number of the shape, where the part-data checks read them.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Coordinator/ProdProg/CCooCoreProdProg.h"

#include "Adapters/ServiceAdapters.h"
#include "Common/TextHelpers.h"
#include "platform/TextCopy.h"
#include "VisionAdapters/VisionAdapters.h"
#include "Builders/VaPartShapeBuilder.h"
#include "Engine/CDataCheckEngine.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "platform/Trace.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr std::uint32_t kDefaultShutter = 30000;
constexpr std::uint32_t kDefaultLighting = 15;
constexpr std::uint32_t kTooBig = kMsg2147;
constexpr std::uint32_t kAdapterRefused = kFault2138;
constexpr std::int16_t kCamera26 = 26;
constexpr int kMaxPasses = 2;

void Clear(VpPartRequest* request, VpPartRecord* record, std::uint32_t requestWord, const char* name) {
    *request = {};
    *record = {};
    request->requestWord = requestWord;
    CopyText(request->shapeName, name);
}

// One store of the part-number values: the label number of its failure trace, whether only the
// main camera's handoff stores it, and the store itself.
struct ValueStore {
    int label;
    bool mainOnly;
    int (*store)(CUnitCorePartNum& parts, std::int16_t i, const VpPartRecord& r, ErrStatus* status);
};

using U = std::uint32_t;
std::int32_t S(U value) { return static_cast<std::int32_t>(value); }

// In the order of the stores; the part data ids (label 4) are stored before them.
constexpr ValueStore kStores[] = {
    {5, false, [](CUnitCorePartNum& p, std::int16_t i, const VpPartRecord& r, ErrStatus* st) {
         return p.SetProgVAShutterSpeed(i, S(r.shutterSpeed), st); }},
    {6, false, [](CUnitCorePartNum& p, std::int16_t i, const VpPartRecord& r, ErrStatus* st) {
         return p.SetProgVALighting(i, S(r.lighting), st); }},
    {7, false, [](CUnitCorePartNum& p, std::int16_t i, const VpPartRecord& r, ErrStatus* st) {
         return p.SetProgVAPartHeight(i, static_cast<double>(r.offsetZ), st); }},
    {8, false, [](CUnitCorePartNum& p, std::int16_t i, const VpPartRecord& r, ErrStatus* st) {
         return p.SetProgVAPartSize(i, S(r.sizeX), S(r.sizeY), r.halfDiagonal, st); }},
    {9, false, [](CUnitCorePartNum& p, std::int16_t i, const VpPartRecord& r, ErrStatus* st) {
         return p.SetProgVADirCheckAcqTimes(i, S(r.dirCheckAcqTimes), st); }},
    {10, false, [](CUnitCorePartNum& p, std::int16_t i, const VpPartRecord& r, ErrStatus* st) {
         return p.SetProgImageDivisionFlag(i, S(r.imageDivision), st); }},
    {11, false, [](CUnitCorePartNum& p, std::int16_t i, const VpPartRecord& r, ErrStatus* st) {
         return p.SetProgVAMultiImageFlag(i, S(r.multiImage), st); }},
    {12, false, [](CUnitCorePartNum& p, std::int16_t i, const VpPartRecord& r, ErrStatus* st) {
         return p.SetProgVAOfcParamA(i, S(r.partType), st); }},
    {13, false, [](CUnitCorePartNum& p, std::int16_t i, const VpPartRecord& r, ErrStatus* st) {
         return p.SetProgVAOfcParamB(i, S(r.processorWord1), st); }},
    {14, true, [](CUnitCorePartNum& p, std::int16_t i, const VpPartRecord& r, ErrStatus* st) {
         return p.SetProgVABottom2DCheckLighting(i, S(r.processorWord3), st); }},
    {15, true, [](CUnitCorePartNum& p, std::int16_t i, const VpPartRecord& r, ErrStatus* st) {
         return p.SetProgVAOfcParamC(i, S(r.processorWord2), st); }},
    {16, false, [](CUnitCorePartNum& p, std::int16_t i, const VpPartRecord& r, ErrStatus* st) {
         return p.SetProgVAParamA(i, S(r.paramA), st); }},
    {17, false, [](CUnitCorePartNum& p, std::int16_t i, const VpPartRecord& r, ErrStatus* st) {
         return p.SetProgVA2ndLighting(i, S(r.secondLighting), st); }},
    {18, false, [](CUnitCorePartNum& p, std::int16_t i, const VpPartRecord& r, ErrStatus* st) {
         return p.SetProgVAParamB(i, S(r.paramB), st); }},
    {19, false, [](CUnitCorePartNum& p, std::int16_t i, const VpPartRecord& r, ErrStatus* st) {
         return p.SetPinCheckLighting(i, S(r.pinCheckLighting), st); }},
    // The SR image mode has the one label "NG11:PriSetShapeDataFro_ZQC" in both handoffs.
    {0, false, [](CUnitCorePartNum& p, std::int16_t i, const VpPartRecord& r, ErrStatus* st) {
         return p.SetProgVASRImageMode(i, S(r.srImageMode), st); }},
};

// The failure trace of a label: the main handoff's "PriSetShapeDataFromVA PrgNG<n>"; the
// on-the-fly handoff's own names, which kept label 13 of the main one.
int Fail(bool main, int label) {
    if (label == 0) {
        Trace("NG11:PriSetShapeDataFro_ZQC");
    } else if (main || label == 13) {
        TracePrintf("PriSetShapeDataFromVA PrgNG%d", label);
    } else {
        const char* tail = label >= 10 && label <= 12   ? "PriSetShapeDataFro_ZQC"
                           : label == 18 || label == 19 ? "PriSetShapeDataFr_OnThFly"
                                                        : "PriSetShapeDataFro_OnThFly";
        TracePrintf("NG%d:%s", label, tail);
    }
    return 0;
}

}  // namespace

int CCooCoreProdProg::SetPartShapeToVP(VaPartShapeBuilder& builder, std::int16_t shape, const char* name,
                                       std::uint32_t job, std::int16_t cameraType, ErrStatus* status) {
    Trace("SetPartShapeToVP PrgSt");
    if (!PriBindUnits()) return 0;
    VpPartRequest request;
    VpPartRecord record;
    Clear(&request, &record, job, name);
    std::int32_t passes = 0;
    std::int32_t cameras[kMaxPasses] = {};
    if (!CountAvailablePositions(&passes, cameras, status)) {
        Trace("SetPartShapeToVP NoCam");
        return 1;
    }
    const std::int32_t filter = cameraType == kCamera26 ? kCamera26 : -1;
    if (!builder.ConvertVision(&record.shutterSpeed, &record.lighting, request.shapeName, -1, filter, status)) {
        Trace(cameraType == kCamera26 ? "SetPartShapeToVP PrgNG8" : "PriSetPrtShpDt2 PrgNG4");
        return 0;
    }
    std::int32_t ids[kMaxPasses] = {};
    if (!PriVaSetPartData(VpVariant::kMain, builder, shape, passes, cameras, &request, &record, ids, status))
        return Trace("SetPartShapeToVP PrgNG4"), 0;
    if (!PriSetShapeDataFromVA(VpVariant::kMain, passes, request, record, ids, status))
        return Trace("SetPartShapeToVP PrgNG5"), 0;
    // The platform registers no part shape for the mark camera (PriSetShapeDataToMark answers 1).
    Trace("SetPartShapeToVP PrgOK");
    return 1;
}

int CCooCoreProdProg::SetPartShapeToVP_OnTheFly(VaPartShapeBuilder& builder, std::int16_t shape, const char* name,
                                                ErrStatus* status) {
    Trace("SetPartShapeToVP_OnTheFly");
    if (!PriBindUnits()) return 0;
    VpPartRequest request;
    VpPartRecord record;
    Clear(&request, &record, 0, name);
    // The checker's platform always has the on-the-fly camera.
    std::int16_t part = -1;
    if (!GetPartNumIdx(request.shapeName, &part, status)) return Trace("NG1:SetPartShapeToVP_ZQC"), 0;
    if (part >= 0) {
        std::int32_t shutter = 0, lighting = 0;
        if (!m_pPartNum->GetProgVAShutterSpeed(part, &shutter, status))
            return Trace("NG1-1:SetPartShapeToVP_ZQC"), 0;
        if (!m_pPartNum->GetProgVALighting(part, &lighting, status)) return Trace("NG1-2:SetPartShapeToVP_ZQC"), 0;
        record.shutterSpeed = static_cast<std::uint32_t>(shutter);
        record.lighting = static_cast<std::uint32_t>(lighting);
    }
    const std::int32_t cameras[1] = {0};
    std::int32_t ids[1] = {};
    if (!PriVaSetPartData(VpVariant::kOnTheFly, builder, shape, 1, cameras, &request, &record, ids, status))
        return Trace("NG2:SetPartShapeToVP_OnTheFly"), 0;
    if (!PriSetShapeDataFromVA(VpVariant::kOnTheFly, 1, request, record, ids, status))
        return Trace("NG3:SetPartShapeToVP_OnTheFly"), 0;
    return 1;
}

int CCooCoreProdProg::PriVaSetPartData(VpVariant variant, VaPartShapeBuilder& builder, std::int16_t shape,
                                       std::int32_t passes, const std::int32_t* cameras, VpPartRequest* request,
                                       VpPartRecord* record, std::int32_t* ids, ErrStatus* status) {
    for (std::int32_t i = 0; i < passes && i < kMaxPasses; ++i) {
        const int passed = PriVaSetPartDataPass(variant, builder, shape, cameras[i], i, request, record, ids, status);
        if (passed <= 0) return passed < 0 ? 1 : 0;
    }
    PriSetVisionDefaults(record);
    PriCheckVisionPartSize(shape, *request, *record, record->imageDivision != 0, true, status);
    return 1;
}

int CCooCoreProdProg::PriVaSetPartDataPass(VpVariant variant, VaPartShapeBuilder& builder, std::int16_t shape,
                                           std::int32_t camera, std::int32_t i, VpPartRequest* request,
                                           VpPartRecord* record, std::int32_t* ids, ErrStatus* status) {
    request->camera = camera;
    record->partDataId = PriUpdatePartDataId(variant, static_cast<std::int16_t>(i));
    if (!VaSetPartDataWrapper(builder, request, record, status)) {
        TracePrintf("  ErrCode   = %08lx", static_cast<unsigned long>(status->ErrCode));
        TracePrintf("  SubErrCode= %08lx", static_cast<unsigned long>(status->SubErrCode));
        status->SubErrCode = status->ErrCode;
        SetErrorWithText(ClassName(), "PriVaSetPartData", __LINE__, kAdapterRefused, "Va SetError", status);
        *status = {0, 0};
        return -1;
    }
    ids[i] = record->partDataId;
    if (variant == VpVariant::kMain) m_pPartShape->SetPartWindowMode(shape, static_cast<std::int32_t>(record->windowMode));
    std::int32_t pickup = 0;
    if (!m_pPartShape->GetProgPickupPositionRecognition(shape, &pickup, status))
        return Trace("PriVaSetPartData GetPartsPos"), 0;
    if (pickup == 1 && !VaSetPartPickupWrapper(nullptr)) return Trace("PriVaSetPartData PartPickup"), 0;
    return 1;
}

std::int32_t CCooCoreProdProg::PriUpdatePartDataId(VpVariant variant, std::int16_t pass) {
    std::int32_t id = 0;
    if (m_lBlockUpdate == 0) return id;
    if (variant == VpVariant::kOnTheFly) {
        GetUpdatePartVaDataID(pass, &id);
    } else {
        ErrStatus own{0, 0};
        m_pPartNum->GetProgVaPartDataID(m_sUpdatePartNum, pass, &id, &own);
    }
    return id;
}

void CCooCoreProdProg::PriSetVisionDefaults(VpPartRecord* record) const {
    if (record->shutterSpeed == 0) {
        TracePrintf("VAShutterSpeed: %lu => 30000", 0ul);
        record->shutterSpeed = kDefaultShutter;
    }
    if (record->lighting == 0) {
        TracePrintf("VALighting: %08lx => 15", 0ul);
        record->lighting = kDefaultLighting;
    }
}

void CCooCoreProdProg::PriCheckVisionPartSize(std::int16_t shape, const VpPartRequest& request,
                                              const VpPartRecord& record, bool division, bool otherKinds,
                                              ErrStatus* status) {
    std::uint32_t kind = 0;
    m_pModule->GetProgModuleKind(&kind, status);
    const bool woxKind = kind == 1 || kind == 2;
    if (!woxKind && !otherKinds) return;
    const int fits = woxKind ? IsVisionPartSize(shape, division, record.sizeX, record.sizeY, status)
                             : PriIsVisionPartSizeKES(shape, division, record.sizeX, record.sizeY, record.multiImage,
                                                      status);
    if (fits) return;
    TracePrintf("VAImageDivisionFlag: %ld", static_cast<long>(record.imageDivision));
    TracePrintf("VAPartSize: %08ld, %08ld", static_cast<long>(record.sizeX), static_cast<long>(record.sizeY));
    SetErrorWithText(ClassName(), "PriVaSetPartData", __LINE__, kTooBig, "DownLoad Err", status);
    Trace("VisionPartSize TooBig");
    if (CDataCheckEngine* engine = CDataCheckEngine::GetInstance()) engine->ReportError(status, 1, {request.shapeName});
    *status = {0, 0};
}

int CCooCoreProdProg::PriSetShapeDataFromVA(VpVariant variant, std::int32_t passes, const VpPartRequest& request,
                                            const VpPartRecord& record, const std::int32_t* ids, ErrStatus* status) {
    const bool main = variant == VpVariant::kMain;
    std::uint16_t parts = 0;
    if (!m_pPartNum->GetProgTotalPartNum(&parts, status)) return Fail(main, 1);
    if (parts == 0) {
        Trace(main ? "PriSetShapeDataFromVA PrgOK1" : "OK1:PriSetShapeDataFro_OnThFly");
        return 1;
    }
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(parts); ++i) {
        char shapeName[64];
        if (!m_pPartNum->GetProgShapName(i, shapeName, status)) return Fail(main, 2);
        if (StrCmpNoCase(shapeName, request.shapeName) != 0) continue;
        if (!m_pPartNum->SetProgMaxSize(i, record.sizeX / 1000.0, record.sizeY / 1000.0, status)) return Fail(main, 3);
        for (std::int16_t k = 0; k < passes && k < kMaxPasses; ++k) {
            const int stored = main ? m_pPartNum->SetProgVaPartDataID(i, k, ids[k], status)
                                    : m_pPartNum->SetProgVaPartDataID_OnTheFly(i, k, ids[k], status);
            if (!stored) return Fail(main, 4);
        }
        for (const ValueStore& row : kStores) {
            if (row.mainOnly && !main) continue;
            if (!row.store(*m_pPartNum, i, record, status)) return Fail(main, row.label);
        }
    }
    return 1;
}

int CCooCoreProdProg::GetPartNumIdx(const char* name, std::int16_t* index, ErrStatus* status) {
    *index = -1;
    std::uint16_t parts = 0;
    if (!m_pPartNum->GetProgTotalPartNum(&parts, status)) return Trace("NG1:GetPartNumIdx"), 0;
    if (parts == 0) return Trace("OK1:GetPartNumIdx"), 1;
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(parts); ++i) {
        char shapeName[64];
        if (!m_pPartNum->GetProgShapName(i, shapeName, status)) return Trace("NG2:GetPartNumIdx"), 0;
        if (StrCmpNoCase(shapeName, name) == 0) {
            *index = i;
            return 1;
        }
    }
    Trace("NG3:GetPartNumIdx");
    return 0;
}
