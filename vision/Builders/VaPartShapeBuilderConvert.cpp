// The conversion of a read part shape for the vision processor: the vision-type table, the
// lighting and shutter speeds it gets, the modes of its part record and the check run.
#include "Builders/VaPartShapeBuilder.h"

#include "Adapters/ServiceAdapters.h"
#include "Builders/VaVisionTypes.h"
#include "Checks/VaErrorCodes.h"
#include "Convert/CVaConvert.h"
#include "MemoryAllocator/CVaDRamAlloc.h"
#include "legacy/Release/ReleaseProfile.h"
#include "platform/Trace.h"

namespace {

// Takes a part shape through its conversion for the vision processor. BuildForVP loads the shape
// and its override first, while ConvertVision starts from the shape already held and the shared
// lighting slots. Both may drop the elements, pass the job's lighting and shutter values to
// ConvertAndLight, and then run CheckPartShape unless data checks are ignored. The first lighting
// and shutter pair must be final before ResolveModes runs, because the pin-check, 2D and
// illumination steps compare against it.
constexpr std::uint32_t kNoPool = 0x10000002;
constexpr std::uint32_t kFailedValue = 0xFFFFFFFF;  // an override value the reader failed to give
constexpr std::uint32_t kSpecialPinShutter = 30000;
constexpr std::uint32_t kSpecialPinLighting = 15;
constexpr std::uint32_t kSmallBody = 5000;

// Lets callers pass null for an output they do not want.
template <class T>
void Put(T* out, T value) {
    if (out != nullptr) *out = value;
}

// Lighting patterns that the pin check with special lighting replaces by its own.
bool PlainLighting(std::uint32_t l) {
    // Each run above the first is one shorter: 7 is plain, but 263 (256 + 7) is not.
    return l <= 7 || (l >= 256 && l <= 262) || (l >= 512 && l <= 518) || (l >= 1024 && l <= 1030);
}

// The result code is dropped, so callers go by the pointer alone. On null, ConvertAndLight skips
// the table conversion but still settles lighting and modes.
CVaConvert* Converter(ERROR_INFO* status) {
    std::int32_t result = 0;
    return CVaConvert::GetInstance(&result, status);
}

}  // namespace

// Must run before Convert, so that the test sees the vision type as loaded. Count and pointer are
// cleared together, and later loops over the elements then find nothing.
void VaPartShapeBuilder::DropElementsForConversion() {
    if (!va_types::DropsElements(m_visionType)) return;
    // The release-0200 build keeps the lead groups of vision types 68 and 81.
    if (wox::Profile().shapeAndSlotRevision0200 && va_types::In(m_visionType, {68, 81})) return;
    m_elementCount = 0;
    m_elements = nullptr;
}

void VaPartShapeBuilder::BuildForVP(std::int32_t jobKey, const char* shapeName, const char* overrideSection,
                                    std::int32_t checkArg, std::int32_t cameraFilter, std::uint32_t* shutterOut,
                                    std::uint32_t* lightingOut, ERROR_INFO* status, std::int32_t* result) {
    Reset();
    std::uint32_t generic[6] = {};
    std::uint32_t override[4] = {};
    // The pool has to exist before anything is loaded. This failure sets its own error code,
    // whereas the load failures below only put 0 in the result.
    if (m_pcAlloc == nullptr || m_pcAlloc->CreatePool(status) != 1) {
        VaSetErrorCode(kNoPool, status);
        Put(result, 0);
        return;
    }
    CVaConvert* converter = Converter(status);
    if (LoadGeneric(jobKey, shapeName, cameraFilter, generic, status) != 1) {
        Put(result, 0);
        return;
    }
    // The first two generic values are inputs to the override lookup, so LoadGeneric has to
    // succeed first. The other four are lighting 1, shutter 1, lighting 2 and shutter 2.
    const std::uint32_t inputs[2] = {generic[0], generic[1]};
    if (LoadOverride(jobKey, shapeName, inputs, override, overrideSection, status) != 1) {
        Put(result, 0);
        return;
    }
    DropElementsForConversion();
    if (m_solderPasteCheck == 0) m_leadBrightnessMax = m_leadBrightnessMin = 0;
    // Interleaves the two arrays: generic[2] to generic[5] pair with override[0] to override[3],
    // each job value directly before its override.
    const JobLighting job{generic[2], override[0], generic[3], override[1], generic[4], override[2], generic[5], override[3]};
    ConvertAndLight(converter, job, lightingOut, shutterOut, cameraFilter, status);
    // This 1 stands when data checks are ignored; otherwise the check's own result replaces it.
    Put(result, 1);
    if (GetIgnoreVADataCheck() == 0) Put(result, CheckPartShape(shapeName, checkArg, cameraFilter, status));
}

std::int32_t VaPartShapeBuilder::ConvertVision(std::uint32_t* shutterOut, std::uint32_t* lightingOut,
                                               const char* shapeName, std::int32_t checkArg,
                                               std::int32_t cameraFilter, ERROR_INFO* status) {
    CVaConvert* converter = Converter(status);
    DropElementsForConversion();
    const VaLightingSlots& s = VaGetLightingSlots();
    const JobLighting job{s.lighting1, s.overrideLighting1, s.shutter1, s.overrideShutter1,
                          s.lighting2, s.overrideLighting2, s.shutter2, s.overrideShutter2};
    // The lighting output goes before the shutter output here, the reverse of this method's own
    // parameters. Both are the same pointer type, so the compiler would not notice a swap.
    ConvertAndLight(converter, job, lightingOut, shutterOut, cameraFilter, status);
    if (GetIgnoreVADataCheck() != 0) return 1;
    return CheckPartShape(shapeName, checkArg, cameraFilter, status);
}


void VaPartShapeBuilder::ConvertAndLight(CVaConvert* converter, const JobLighting& job, std::uint32_t* lightingOut,
                                         std::uint32_t* shutterOut, std::int32_t cameraFilter, ERROR_INFO* status) {
    const auto type = static_cast<std::uint32_t>(m_visionType);
    if (!wox::Profile().shapeAndSlotRevision0200) {
        // On this path the table conversion runs first and the job's values are laid over it, so a
        // nonzero job value wins over a converted one.
        if (converter != nullptr) converter->Convert(*this, type, status);
        ResolveLighting(job.lighting1, job.overrideLighting1, job.shutter1, job.overrideShutter1, job.lighting2,
                        job.overrideLighting2, job.shutter2, job.overrideShutter2, lightingOut, shutterOut,
                        cameraFilter);
        return;
    }
    // Release 0200 keeps one pair: the job's, then the converted row's over it.
    TakeJobPair(job.lighting1, job.overrideLighting1, job.shutter1, job.overrideShutter1, m_lighting1, m_shutter1);
    // Cleared ahead of the conversion here, but after it in ResolveLighting, which also clears the
    // words of the second pair.
    m_words[kWordLighting1] = m_words[kWordShutter1] = 0;
    if (converter != nullptr) converter->Convert(*this, type, status);
    Put(lightingOut, m_lighting1);
    Put(shutterOut, m_shutter1);
    TracePrintf("New VisionType: %ld, Lighting: %ld, ShutterSp: %ld  \n", static_cast<long>(m_visionType),
                static_cast<long>(m_lighting1), static_cast<long>(m_shutter1));
    ResolveModes(cameraFilter);
}

void VaPartShapeBuilder::TakeJobPair(std::uint32_t lighting, std::uint32_t overrideLighting, std::uint32_t shutter,
                                     std::uint32_t overrideShutter, std::uint32_t& lightingHeld,
                                     std::uint32_t& shutterHeld) {
    // 0: the section gave no value; -1: the override reader failed to give it.
    if (lighting != 0) lightingHeld = lighting;
    if (overrideLighting != 0) lightingHeld = overrideLighting;
    // With shutter 800 and a failed override, 800 is held; with override 1200, 1200 is held. If
    // neither gives a value, the held shutter stays as it was.
    if (overrideShutter != 0 && overrideShutter != kFailedValue)
        shutterHeld = overrideShutter;
    else if (shutter != 0)
        shutterHeld = shutter;
}

void VaPartShapeBuilder::ResolveLighting(std::uint32_t lighting1, std::uint32_t overrideLighting1,
                                         std::uint32_t shutter1, std::uint32_t overrideShutter1,
                                         std::uint32_t lighting2, std::uint32_t overrideLighting2,
                                         std::uint32_t shutter2, std::uint32_t overrideShutter2,
                                         std::uint32_t* lightingOut, std::uint32_t* shutterOut,
                                         std::int32_t cameraFilter) {
    TakeJobPair(lighting1, overrideLighting1, shutter1, overrideShutter1, m_lighting1, m_shutter1);
    TakeJobPair(lighting2, overrideLighting2, shutter2, overrideShutter2, m_lighting2, m_shutter2);
    for (Word w : {kWordLighting1, kWordShutter1, kWordLighting2, kWordShutter2}) m_words[w] = 0;
    // Only the first pair is handed to the caller; the second stays in the members for
    // ResolveIlluminationMode.
    Put(lightingOut, m_lighting1);
    Put(shutterOut, m_shutter1);
    ResolveModes(cameraFilter);
}

void VaPartShapeBuilder::ResolveModes(std::int32_t cameraFilter) {
    ResolvePinCheckLighting();
    // The guard matters: Resolve2DLighting writes 1 or 2 in every case and would switch on a check
    // that was off.
    if (m_bottom2D.doCheck != 0) Resolve2DLighting();
    ResolveIlluminationMode();
    ResolveSmallLeadFlag(cameraFilter);
}

void VaPartShapeBuilder::ResolvePinCheckLighting() {
    if (m_pinCheckShutterSpeed == 0) m_pinCheckShutterSpeed = m_shutter1;
    if (m_pinCheckLighting == 0) m_pinCheckLighting = m_lighting1;
    // Tested after zeros have taken the main values, so an unset field never counts as different.
    // With main lighting 3 and shutter 800, pin lighting 0 and pin shutter 1200 become 3 and 1200,
    // which is special: mode 5 then gives 2 and mode 8 gives 4.
    const bool special =
        m_useSpecialLighting != 0 && (m_pinCheckShutterSpeed != m_shutter1 || m_pinCheckLighting != m_lighting1);
    if (m_useSpecialLighting == 0) {
        m_pinCheckShutterSpeed = m_shutter1;
        m_pinCheckLighting = m_lighting1;
    }
    switch (m_pinCheckMode) {
    case 5:
    case 6:
    case 9:
        if (special) {
            m_pinCheckLightingMode = 2;
        } else if (va_types::In(m_visionType, {60, 66, 68})) {
            m_pinCheckLightingMode = 0;
        } else if (PlainLighting(m_lighting1) && m_useSpecialLighting != 0) {
            // Special lighting is wanted here but the pin values equal the main ones, so the fixed
            // pair replaces them.
            m_pinCheckLightingMode = 2;
            m_pinCheckShutterSpeed = kSpecialPinShutter;
            m_pinCheckLighting = kSpecialPinLighting;
        } else {
            m_pinCheckLightingMode = 1;
        }
        break;
    case 8:
        m_pinCheckLightingMode = special ? 4 : 3;
        break;
    default:
        // Other modes discard any pin-check values of their own, even when they differed.
        m_pinCheckShutterSpeed = m_shutter1;
        m_pinCheckLighting = m_lighting1;
        m_pinCheckLightingMode = 0;
        break;
    }
}

void VaPartShapeBuilder::Resolve2DLighting() {
    if (m_bottom2D.shutterSpeed == 0) m_bottom2D.shutterSpeed = m_shutter1;
    if (m_bottom2D.lightingPattern == 0) m_bottom2D.lightingPattern = m_lighting1;
    // The nonzero request becomes 1 when the 2D check shares the main lighting and shutter, and 2
    // when either differs.
    m_bottom2D.doCheck = m_bottom2D.shutterSpeed == m_shutter1 && m_bottom2D.lightingPattern == m_lighting1 ? 1 : 2;
}

void VaPartShapeBuilder::ResolveIlluminationMode() {
    const std::int32_t t = m_visionType;
    m_illuminationMode = va_types::In(t, {241, 242}) ? 2 : va_types::In(t, {243, 245}) ? 1 : 0;
    // Fills the second pair as well as comparing it, so calling it changes members.
    auto secondDefaults = [this] {
        if (m_shutter2 == 0) m_shutter2 = m_shutter1;
        if (m_lighting2 == 0) m_lighting2 = m_lighting1;
        return m_shutter2 == m_shutter1 && m_lighting2 == m_lighting1;
    };
    if (t == 210 || t == 215) m_illuminationMode = secondDefaults() ? 3 : 4;
    if (t == 244) m_illuminationMode = 5;
    if (t == 0) {
        // Called before the branches because the second pair needs its defaults in each of them,
        // though the comparison counts only when no pin step is found.
        const bool same = secondDefaults();
        const bool pinStep = SequenceHas("FineTypePinAlign") || SequenceHas("FineTypePinCheck");
        if (SequenceHas("CoarseTypePinInsp"))
            m_illuminationMode = pinStep ? 1 : 5;
        else if (pinStep)
            m_illuminationMode = 2;
        else
            m_illuminationMode = same ? 0 : 4;
    }
}

void VaPartShapeBuilder::ResolveSmallLeadFlag(std::int32_t cameraFilter) {
    // For a larger body, solder inspection types and type 18 leave the flag as it stood; only the
    // last branch clears it regardless of size.
    const bool smallBody = m_bodySizeX <= kSmallBody && m_bodySizeY <= kSmallBody;
    // An element with result bit 0 whose width or length is not 0 and below the limit.
    auto smallLead = [this](std::int32_t limit) {
        for (std::uint32_t i = 0; m_elements != nullptr && i < m_elementCount; ++i) {
            const VaShapeRecordF& e = m_elements[i];
            if ((e.optionBits & 1) == 0) continue;
            // A zero dimension is passed over as not given. A lead 100 wide and 400 long is small
            // under the limit of 150 but not under 70, so camera filter 26 gives 0 where others
            // give 2.
            if ((e.width != 0 && e.width < limit) || (e.length != 0 && e.length < limit)) return true;
        }
        return false;
    };
    const std::int32_t t = m_visionType;
    if (va_types::SolderInspection(t)) {
        if (smallBody) m_smallLeadFlag = smallLead(cameraFilter == 26 ? 70 : 150) ? 2 : 0;
    } else if (t == 18) {
        if (smallBody) m_smallLeadFlag = m_template != nullptr && m_template->enhancedMode == 1 ? 2 : 0;
    } else if (t == 60 && cameraFilter != 26) {
        if (m_bodySizeX < 280 && m_bodySizeY < 280) m_smallLeadFlag = 1;
    } else {
        m_smallLeadFlag = 0;
    }
}

std::int32_t VaPartShapeBuilder::GetVpVisionClass() const { return va_types::VisionClass(m_visionType) ? 1 : 0; }

// Looks up the vision type held at the time of the call, so the answer can differ before and after
// a conversion. Errors go to a local record, and a missing converter gives 0.
std::uint32_t VaPartShapeBuilder::GetConvertTableValue() const {
    ERROR_INFO ignored{};
    const CVaConvert* converter = Converter(&ignored);
    return converter != nullptr ? converter->GetConvertType(static_cast<std::uint32_t>(m_visionType)) : 0;
}
