/*
 * Answers vision requests from the checker's own builders: one function copies a part builder's
 * results into the record, the other two each build a mark with a local builder. The mark
 * functions share BuildMark and call DeletePool on every path before they return. They differ on a
 * failed build: one only traces it, the other also returns 0.
 */
#include "VisionAdapters/VisionAdapters.h"

#include "Builders/VaMarkShapeBuilder.h"
#include "Builders/VaPartShapeBuilder.h"
#include "legacy/Release/ReleaseProfile.h"
#include "platform/Trace.h"

// Neither request nor status is used, and both paths return 1, so the result does not tell whether
// the record was filled.
int VaSetPartDataWrapper(VaPartShapeBuilder& builder, const VpPartRequest*, VpPartRecord* record, ERROR_INFO*) {
    // The builds up to release 0026 supply no vision values: the record keeps its defaults.
    if (wox::Profile().downloadSteps0026) return 1;
    // The id is read from the record, so the caller has to set it before the call.
    TraceStrL1("VaSetPartDataWrapper PrgSt", record->partDataId);
    record->paramA = builder.GetShutterSpeed2();
    record->secondLighting = builder.GetLighting2();
    record->offsetZ = static_cast<std::int16_t>(builder.GetConvertValue());
    builder.GetPartSize(&record->sizeX, &record->sizeY);
    builder.CalcLeadExtent(&record->halfDiagonal);
    record->dirCheckAcqTimes = static_cast<std::uint32_t>(builder.GetPinCheckLightingMode());
    record->imageDivision = static_cast<std::uint32_t>(builder.GetVpVisionClass());
    record->multiImage = static_cast<std::uint32_t>(builder.GetIlluminationMode());
    record->srImageMode = 0;
    const VaBottom2DCodeRecord& code = builder.GetBottom2DCode();
    record->processorWord1 = static_cast<std::uint32_t>(code.doCheck);
    record->processorWord2 = code.shutterSpeed;
    record->processorWord3 = code.lightingPattern;
    record->windowMode = builder.GetConvertTableValue();
    record->paramB = builder.GetPinCheckShutterSpeed();
    record->pinCheckLighting = builder.GetPinCheckLighting();
    return 1;
}

namespace {

// Builds the mark; the result of the build (0 when the pool could not be made).
std::int32_t BuildMark(VaMarkShapeBuilder& builder, std::int32_t jobHandle, const char* markName,
                       ERROR_INFO* status) {
    // Starts at 0 so that a Build that stores no result counts as failed.
    std::int32_t built = 0;
    builder.Build(jobHandle, markName, VaMarkShapeBuilder::kDefaultOverride, status, &built);
    return built;
}

}  // namespace

int FMarkShapeWrappere(std::int32_t jobHandle, const char* markName, ERROR_INFO* status) {
    VaMarkShapeBuilder builder;
    if (BuildMark(builder, jobHandle, markName, status) == 0) Trace("False:FMarkShapeWrappere");
    builder.DeletePool();
    return 1;
}

int SetAngleCorrectable(std::int32_t jobHandle, const char* markName, std::int32_t* correctable,
                        ERROR_INFO* status) {
    VaMarkShapeBuilder builder;
    if (BuildMark(builder, jobHandle, markName, status) == 0) {
        // correctable stays unwritten on this path; its value counts only after a return of 1.
        Trace("NG1:SetAngleCorrectable");
        builder.DeletePool();
        return 0;
    }
    *correctable = builder.HasUsableTemplate();
    builder.DeletePool();
    return 1;
}
