// Whether a part fits the module's part camera: by camera type, head type, module type, paired
// production and image division, each camera's field of view as limits on the longer (L) and
// shorter (S) side of the part, pick offsets added where the head takes them. A part too big
// traces the reason and answers 0; the handoff reports it.
#include "ModuleClasses/Coordinator/ProdProg/CCooCoreProdProg.h"

#include "Common/TextHelpers.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "platform/NumericHelpers.h"
#include "platform/Trace.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <limits>

namespace {

constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

bool In(std::int32_t v, std::initializer_list<std::int32_t> list) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

// The heads whose pick offsets count only on revision 3 with image division.
bool OffsetFreeHead(std::int16_t head) { return In(head, {4, 6, 8, 16, 17, 20, 25, 27}); }
// The heads with which cameras 5 and 23 belong to the standard group.
bool StandardHead(std::int16_t head) { return In(head, {4, 6, 8, 16, 17, 27}); }
bool StandardCamera(std::int16_t camera, std::int16_t head) {
    return In(camera, {0, 9, 19, 26}) || (In(camera, {5, 23}) && StandardHead(head));
}

// A part is too big when L > lMax, S > sMax, or both L > lMid and S > sMid (kNone: no limit).
struct Limit {
    std::uint32_t lMax = kNone, sMax = kNone, lMid = kNone, sMid = kNone;
    bool TooBig(std::uint32_t l, std::uint32_t s) const {
        return l > lMax || s > sMax || (lMid != kNone && l > lMid && s > sMid);
    }
};

struct Part {
    std::int16_t camera, head, moduleType;
    std::uint32_t l, s;
};

// One rule of a camera table: the cameras (and heads, module type) it holds for, its limit, the
// trace of module type 1 and that of module type 2. A row marked `more` lets the next matching
// row test the part as well; otherwise the first matching row decides.
struct SizeRule {
    bool (*holds)(const Part&);
    Limit limit;
    const char* trace1;
    const char* trace2;
    bool more = false;
};

// Image division off.
constexpr SizeRule kWithoutDivision[] = {
    {[](const Part& p) { return In(p.camera, {1, 24}); }, {35000, 35000}, "Too Big Parts [Not AppendV S]", nullptr},
    {[](const Part& p) { return In(p.camera, {7, 11}); }, {28000}, "Too Big Parts[Not Append LJOE]", nullptr},
    {[](const Part& p) { return In(p.camera, {6, 10}); }, {51000, 51000}, "Too Big Parts[Not Append LJOI]", nullptr},
    {[](const Part& p) { return StandardCamera(p.camera, p.head); }, {45000, 38000}, "Too Big Parts [Not AppendV N]",
     nullptr},
};

// Image division on a module of type 1 in paired production.
constexpr SizeRule kPairedDivision[] = {
    {[](const Part& p) { return In(p.camera, {1, 24}); }, {35000, 35000}, "Too Big Parts [JAV+Pair S]", nullptr},
    {[](const Part& p) { return In(p.camera, {6, 10}); }, {51000, 51000}, "Too Big Parts [JAV+Pair LJOI]", nullptr},
    {[](const Part& p) { return In(p.camera, {7, 11}); }, {28000, 28000}, "Too Big Parts [JAV+Pair LJOE]", nullptr},
    {[](const Part& p) { return StandardCamera(p.camera, p.head); }, {45000, 38000}, "Too Big Parts [JAV+Pair]",
     nullptr},
};

// Image division on any other module of type 1 or 2.
constexpr SizeRule kDivision[] = {
    {[](const Part& p) { return p.camera == 1; }, {150000, 35000}, "Too Big Parts [JAV] S", "Too Big Parts [JEK] S"},
    {[](const Part& p) { return p.camera == 24; }, {150000}, "Too Big Parts 1 [JAV] SCL", "Too Big Parts 1 [JEK] SCL",
     true},
    {[](const Part& p) { return p.camera == 24; }, {kNone, kNone, 50000, 35000}, "Too Big Parts 2 [JAV] SCL",
     "Too Big Parts 2 [JEK] SCL"},
    {[](const Part& p) { return In(p.camera, {6, 10}) && p.moduleType == 1; }, {150000}, "Too Big Parts 1 [JAV] LJOI",
     nullptr, true},
    {[](const Part& p) { return In(p.camera, {6, 10}) && p.moduleType == 1; }, {kNone, kNone, 74000, 32000},
     "Too Big Parts 2 [JAV] LJOI", nullptr},
    {[](const Part& p) { return In(p.camera, {6, 10}); }, {180000, kNone, 74000, 32000}, nullptr,
     "Too Big Parts [JEK] LJOI"},
    {[](const Part& p) { return In(p.camera, {7, 11}) && In(p.head, {8, 17}); }, {28000},
     "Too Big Parts [JAV ZOM_LJOE]", "Too Big Parts [JAV ZOM_LJOE]", true},
    {[](const Part& p) { return In(p.camera, {7, 11}); }, {121500, kNone, 48000, 28000}, "Too Big Parts [JAV] LJOE",
     "Too Big Parts [JAV] LJOE"},
    {[](const Part& p) { return p.moduleType == 2 && In(p.head, {20, 25}); }, {102000}, "", ""},
    {[](const Part& p) { return StandardCamera(p.camera, p.head) && p.moduleType == 1; }, {150000, kNone, 74000, 32000},
     "Too Big Parts [JAV]", nullptr},
    {[](const Part& p) { return StandardCamera(p.camera, p.head); }, {180000, kNone, 74000, 32000}, nullptr,
     "Too Big Parts [JEK]"},
};

enum class Verdict { kFits, kTooBig, kNoRule };

// The first rules that hold for the part decide; a too-big verdict traces the rule's text.
template <std::size_t N>
Verdict Apply(const SizeRule (&rules)[N], const Part& part) {
    bool matched = false;
    for (const SizeRule& rule : rules) {
        if (!rule.holds(part)) continue;
        matched = true;
        if (rule.limit.TooBig(part.l, part.s)) {
            const char* trace = part.moduleType == 2 && rule.trace2 != nullptr ? rule.trace2 : rule.trace1;
            if (trace != nullptr && trace[0] != '\0') Trace(trace);
            return Verdict::kTooBig;
        }
        if (!rule.more) return Verdict::kFits;
    }
    return matched ? Verdict::kFits : Verdict::kNoRule;
}

// The part names whose parts fit the high-resolution camera whatever their size.
constexpr const char* kGlassParts[] = {"7mmGlass",      "7mmGlass-TVR",      "miniGlass",    "Glass",
                                       "7mmGlass-10mm", "7mmGlass-10mm-TVR", "miniGlass_VRA"};

std::uint32_t Truncated(double mm) { return TruncToUInt(std::fabs(mm) * 1000.0); }

int TooBig(const char* trace) {
    Trace(trace);
    return 0;
}

}  // namespace

int CCooCoreProdProg::IsVisionPartSize(std::int16_t shape, bool imageDivision, std::uint32_t x, std::uint32_t y,
                                       ErrStatus* status) {
    std::int16_t type = 0, revision = 0, camera = 0, head = 0;
    std::int32_t paired = 0;
    if (!m_pModule->GetProgModuleType(&type, status)) return Trace("IsVisionPartSizeGetProgModType"), 0;
    if (!m_pModule->GetProgModuleRevision(&revision, status)) return 0;
    if (!m_pModule->GetProgPairedModuleProduction(&paired, status)) return Trace("IsVisionPartSizeGetProgPaired"), 0;
    if (type != 1 && type != 2) return 1;
    TraceStrU2("PartSizeChk:", x, y);
    if (!m_pModule->GetProgCameraType1(&camera, status)) return Trace("IsVisionPartSizeGetProgCamera1"), 0;
    if (camera == 2) {
        const double diagonal = std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y);
        return (x > 12000 && y > 12000) || diagonal > 25500.0 ? TooBig("Too Big Parts [Not WideView]") : 1;
    }
    if (!m_pModule->GetProgHeadType1(&head, status)) return Trace("IsVisionPartSize GetProgHeadT1"), 0;
    double pin = 0.0;
    m_pPartShape->GetProgPinLength(shape, &pin, status);
    if (camera == 4) {
        if (pin > 0.0) return TooBig("Too PinLength [Not LOQ]");
        if (In(head, {4, 8, 16, 17, 27}) && (x > 25000 || y > 25000)) return TooBig("Too Big Parts [Not MediumRes1]");
        if (head == 5 && (x > 15000 || y > 15000)) return TooBig("Too Big Parts [Not MediumRes2]");
        return 1;
    }
    if (camera == -1 && (head == 12 || head == 21)) camera = 0;
    double offsetX = 0.0, offsetY = 0.0;
    if (OffsetFreeHead(head) && !(IsModuleRevision3(revision) && imageDivision)) {
        TraceStrL1("IsVisionPartSize HeadType", head);
    } else {
        if (!m_pPartShape->GetProgPickOffsetX(shape, &offsetX, status)) return Trace("IsVisionPartSizeGetProgPickOfX"), 0;
        if (!m_pPartShape->GetProgPickOffsetY(shape, &offsetY, status)) return Trace("IsVisionPartSizeGetProgPickOfY"), 0;
    }
    const std::uint32_t wx = x + 2 * Truncated(offsetX), wy = y + 2 * Truncated(offsetY);
    const Part part{camera, head, type, std::max(wx, wy), std::min(wx, wy)};
    if (In(camera, {5, 23}) && !StandardHead(head)) return part.l > 74000 ? TooBig("Too Big Parts [Not Wide]") : 1;
    if (camera == 8) return part.l > 9000 ? TooBig("Too Big Parts [Not LJOA]") : 1;
    if (!imageDivision) {
        const Verdict v = Apply(kWithoutDivision, part);
        return v == Verdict::kNoRule ? PriIsVisionPartSize_HRImgDivUS(part.l, part.s, shape, status)
                                     : v == Verdict::kFits ? 1 : 0;
    }
    if (type == 1 && paired == 1) {
        const Verdict v = Apply(kPairedDivision, part);
        if (v != Verdict::kNoRule) return v == Verdict::kFits ? 1 : 0;
        if (part.l > 10000 || part.s > 10000) return TooBig("Too Big Parts [JAV+Pair H]");
        return pin > 0.0 ? TooBig("Too PinLength [Not JAV+Pair H]") : 1;
    }
    const Verdict v = Apply(kDivision, part);
    if (v != Verdict::kNoRule) return v == Verdict::kFits ? 1 : 0;
    // The high-resolution cameras.
    const bool two = type == 2;
    if (In(head, {8, 17}) && part.l > 10000)
        return TooBig(two ? "Too Big Parts [JEK ZOM_HiRes]" : "Too Big Parts [JAV ZOM_HiRes]");
    if (In(head, {5, 10, 19}) && part.l > 10000)
        return TooBig(two ? "Too Big Parts [JEK ZEJ/ZUV_HiRes]" : "Too Big Parts [JAV ZEJ/ZUV_HiRes]");
    if (part.l > 57000) return TooBig(two ? "Too Big Parts [JEK L_Over] H" : "Too Big Parts [JAV L_Over] H");
    if (IsModuleRevision01(revision) && part.l > 15300 && part.s > 7000)
        return TooBig(two ? "Too Big Parts [JEK-1] H" : "Too Big Parts [JAV-1] H");
    if (!IsModuleRevision01(revision) && part.l > 25000 && part.s > 7000)
        return TooBig(two ? "Too Big Parts [JEK-2/3] H" : "Too Big Parts [JAV-2/3] H");
    if (pin > 0.0) return TooBig(two ? "Too PinLength [Not JEK HiRes]" : "Too PinLength [Not JAV HiRes]");
    return 1;
}

int CCooCoreProdProg::PriIsVisionPartSize_HRImgDivUS(std::uint32_t l, std::uint32_t s, std::int16_t shape,
                                                     ErrStatus* status) {
    Trace("PriIsVisionPartSize_HRImgDivUS");
    CUnitCoreFeederData* feeders = CUnitCoreFeederData::GetInstance(Index());
    std::int16_t part = -1;
    if (feeders == nullptr || !feeders->GetProgFdrPrtNumIndex(0, &part, status)) return Trace("!!!!! GetPartNumIndex"), 0;
    char name[64];
    if (!m_pPartNum->GetProgPartNum(part, name, status)) return Trace("!!!!! GetProgPartNum"), 0;
    const bool glass = std::any_of(std::begin(kGlassParts), std::end(kGlassParts),
                                   [&](const char* g) { return StrCmpNoCase(name, g) == 0; });
    if (!glass && (l > 9000 || s > 9000)) return TooBig("Too Big Parts [Not AppendV HN]");
    double pin = 0.0;
    m_pPartShape->GetProgPinLength(shape, &pin, status);
    return pin > 0.0 ? TooBig("Too PinLength [Not HighRes]") : 1;
}

int CCooCoreProdProg::PriIsVisionPartSizeKES(std::int16_t shape, bool imageDivision, std::uint32_t x, std::uint32_t y,
                                             std::uint32_t visionClass, ErrStatus* status) {
    TraceStrU2("PartSizeChkKES:", x, y);
    std::int16_t visionType = 0;
    m_pPartShape->GetProgVisionType(shape, &visionType, status);
    if (In(visionType, {241, 242, 243}) || In(static_cast<std::int32_t>(visionClass), {1, 2, 5})) {
        const std::uint32_t l = std::max(x, y), s = std::min(x, y);
        if (imageDivision) return l > 150000 || s > 35000 ? TooBig("Too Big Parts [JAV] S") : 1;
        return l > 35000 || s > 35000 ? TooBig("Too Big Parts [Not Append S]") : 1;
    }
    std::int16_t head = 0;
    if (!m_pModule->GetProgHeadType1(&head, status)) return Trace("PriIsVisionPartSizeKES GetProg"), 0;
    double offsetX = 0.0, offsetY = 0.0;
    if (!In(head, {6, 20, 25})) {
        if (!m_pPartShape->GetProgPickOffsetX(shape, &offsetX, status)) return Trace("PriIsVisionPartSize OffsetX"), 0;
        if (!m_pPartShape->GetProgPickOffsetY(shape, &offsetY, status)) return Trace("PriIsVisionPartSize OffsetY"), 0;
    }
    const std::uint32_t wx = x + 2 * Truncated(offsetX), wy = y + 2 * Truncated(offsetY);
    const std::uint32_t l = std::max(wx, wy), s = std::min(wx, wy);
    if (!imageDivision) return l > 45000 || s > 38000 ? TooBig("Too Big Parts [Not Append V]") : 1;
    if (In(head, {20, 25})) return l > 100000 || (l > 74000 && s > 32000) ? TooBig("Too Big Parts [ZK]") : 1;
    return l > 180000 || (l > 74000 && s > 32000) ? TooBig("Too Big Parts [JEK]") : 1;
}
