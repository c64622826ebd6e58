// The lighting checks of the data check: the side lights that the part numbers use against the
// module's part camera (and its LK3 variant), and the lighting of the pin-check parts.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Coordinator/ProdProg/CCooCoreProdProg.h"

#include "Engine/CDataCheckEngine.h"
#include "MessageReport.h"
#include "ModuleClasses/Unit/ProdProg/Common/DisplayName.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "platform/Trace.h"

#include <string>

namespace {

// Searches the part numbers for side-light patterns and compares what was found with the camera
// and its LK3 support, and separately tests the lighting of parts with certain vision types.
// PriChkPartsCameraLP runs PriSearchLightingPattern once per pattern, which in turn asks
// PriMatchLightingPattern part by part. Both checks return 1 whatever they find: results go out
// through the engine and the status is cleared afterwards.
constexpr std::uint32_t kSidelightCamera = kMsgAB74;
constexpr std::uint32_t kPinPartLighting = kMsgB056;

// The side-light patterns, k = 1 to 4.
struct LightingPattern {
    // Compared for equality and not as a bit mask, so a lighting value that combines several bits
    // matches no row.
    std::int32_t pattern;
    const char* name;
    const char* camera;  // the camera that the pattern needs
};
// The order is relied on by index: rows 0 and 1 are the plain patterns, 2 and 3 need LK3, and the
// odd rows are the blue ones.
constexpr LightingPattern kPatterns[] = {
    {0x0001, "Sidelight", "LUQCL"},
    {0x0200, "Sidelight Blue", "LVUQCL/LVJUQCL"},
    {0x0100, "Sidelight2", "LUQCL(LK3)"},
    {0x0400, "Sidelight2 Blue", "LVUQCL(LK3)/LVJUQCL(LK3)"},
};

bool Lk3Camera(std::int16_t camera) { return camera == 9 || camera == 19 || camera == 26; }

}  // namespace

// Tells by the marker where the pattern is used: '1' first lighting, '2' second lighting, '3' pin
// check, '4' bottom 2D check or trace. The marker is written on a match only, so the caller sets
// its default.
int CCooCoreProdProg::PriMatchLightingPattern(std::int16_t part, std::int32_t pattern, char* marker,
                                              ErrStatus* status) {
    // A getter that fails leaves 0.
    std::int32_t lighting = 0, multi = 0, second = 0, pin = 0, bottom = 0, check = 0, trace = 0;
    std::int16_t shape = -1, pinMode = 0;
    m_pPartNum->GetProgVALighting(part, &lighting, status);
    m_pPartNum->GetProgVAMultiImageFlag(part, &multi, status);
    m_pPartNum->GetProgVA2ndLighting(part, &second, status);
    m_pPartNum->GetProgPartShapeIdx(part, &shape, status);
    m_pPartShape->GetProgPinCheckMode(shape, &pinMode, status);
    m_pPartNum->GetPinCheckLighting(part, &pin, status);
    m_pPartShape->GetProgDoBottom2DCheck(shape, &check, status);
    m_pPartShape->GetProgDoBottom2DTrace(shape, &trace, status);
    m_pPartNum->GetProgVABottom2DCheckLighting(part, &bottom, status);
    *status = {0, 0};
    // The first use that fits wins, and the later ones count just when their function is switched
    // on. With first lighting 0x0001, multi 4 and second lighting 0x0100, a search for 0x0100
    // gives '2'; with multi 0 the second lighting is ignored.
    const char found = lighting == pattern                               ? '1'
                       : multi == 4 && second == pattern                 ? '2'
                       : pinMode != 0 && pin == pattern                  ? '3'
                       : (check != 0 || trace != 0) && bottom == pattern ? '4'
                                                                         : '0';
    if (found == '0') return 0;
    *marker = found;
    return 1;
}

// Stops at the lowest part index that uses the pattern. Without a match the marker is '0' and the
// part output is left as the caller set it.
int CCooCoreProdProg::PriSearchLightingPattern(std::int32_t pattern, char* marker, std::int16_t* part,
                                               ErrStatus* status) {
    *marker = '0';
    Trace("PriSearchLightingPattern");
    std::uint16_t parts = 0;
    m_pPartNum->GetProgTotalPartNum(&parts, status);
    *status = {0, 0};
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(parts); ++i) {
        if (PriMatchLightingPattern(i, pattern, marker, status)) {
            *part = i;
            Trace("LightingPattern Find!!");
            return 1;
        }
    }
    Trace("LightingPattern NotFind!!");
    return 0;
}

int CCooCoreProdProg::PriChkPartsCameraLP(std::int32_t, ErrStatus* status) {
    Trace("PriChkPartsCameraLP");
    if (!PriBindUnits()) return 1;
    bool found[4] = {};
    char markers[4] = {'0', '0', '0', '0'};
    std::int16_t parts[4] = {-1, -1, -1, -1};
    // The four searches are finished before any decision, because the choice below weighs the
    // patterns against each other.
    for (int k = 0; k < 4; ++k) found[k] = PriSearchLightingPattern(kPatterns[k].pattern, &markers[k], &parts[k], status);
    const bool lk3 = found[2] || found[3];
    if (!lk3 && !found[0] && !found[1]) return Trace("Skip NoTarget"), 1;
    Trace("SideLightA Find");
    std::int16_t camera = 0;
    std::int32_t support = 0;
    m_pModule->GetProgCameraType1(&camera, status);
    m_pModule->GetProgSupportLK3(&support, status);
    *status = {0, 0};
    int k = -1;
    const char* lk3Text = msg::kSkipMarker;  // the support line is left out
    // Missing LK3 capability comes first: the pattern needs both a suitable camera and the
    // module's support. At most one message results per run, and the plain side light is preferred
    // to the blue one here.
    if (lk3 && (!Lk3Camera(camera) || support == 0)) {
        k = found[2] ? 2 : 3;
        lk3Text = support == 0 ? "No" : "Yes";
    } else if (camera == 19 || camera == 26) {
        k = found[0] ? 0 : found[2] ? 2 : -1;
    } else {
        k = found[1] ? 1 : found[3] ? 3 : -1;
    }
    if (k < 0) return 1;
    char cameraName[64] = {}, shapeName[64] = {};
    std::int16_t shape = -1;
    GetCameraTypeName(camera, cameraName, sizeof cameraName);
    m_pPartNum->GetProgPartShapeIdx(parts[k], &shape, status);
    m_pPartShape->GetProgShapeName(shape, shapeName, status);
    // The report takes strings, so the single character gets its own terminator.
    const char marker[2] = {markers[k], '\0'};
    *status = {kSidelightCamera, 0};
    if (CDataCheckEngine* engine = CDataCheckEngine::GetInstance())
        engine->ReportError(status, 6, {cameraName, shapeName, marker, lk3Text, kPatterns[k].name, kPatterns[k].camera});
    *status = {0, 0};
    return 1;
}

int CCooCoreProdProg::PriChkPinPartsLP(std::int32_t, ErrStatus* status) {
    Trace("PriChkPinPartsLP");
    if (!PriBindUnits()) return 1;
    std::uint16_t parts = 0;
    m_pPartNum->GetProgTotalPartNum(&parts, status);
    *status = {0, 0};
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(parts); ++i) {
        std::int16_t shape = -1, type = 0;
        std::int32_t lighting = 0;
        // A part whose data cannot be read is passed over with the status cleared, so that it does
        // not hide findings on later parts.
        if (!m_pPartNum->GetProgPartShapeIdx(i, &shape, status) ||
            !m_pPartShape->GetProgVisionType(shape, &type, status)) {
            *status = {0, 0};
            continue;
        }
        if (type != 241 && type != 242 && type != 243) continue;
        // Type 243 is judged by its first lighting, 241 and 242 by their second.
        const bool first = type == 243;
        if (first ? !m_pPartNum->GetProgVALighting(i, &lighting, status)
                  : !m_pPartNum->GetProgVA2ndLighting(i, &lighting, status)) {
            *status = {0, 0};
            continue;
        }
        // These two values are accepted. A part of type 242 with second lighting 32 is reported
        // with the texts 242, 2 and 32.
        if (lighting == 240 || lighting == 16) continue;
        char name[64] = {};
        m_pPartShape->GetProgShapeName(shape, name, status);
        // Named strings keep the characters alive until ReportError has returned.
        const std::string typeText = std::to_string(type), lightingText = std::to_string(lighting);
        *status = {kPinPartLighting, 0};
        if (CDataCheckEngine* engine = CDataCheckEngine::GetInstance())
            engine->ReportError(status, 4, {name, typeText.c_str(), first ? "1" : "2", lightingText.c_str()});
        *status = {0, 0};
    }
    return 1;
}
