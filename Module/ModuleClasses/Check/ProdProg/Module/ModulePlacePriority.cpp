// Place-precision priority (place mode 1) of the shapes against the module: the heads, cameras
// and revisions that place with it, the parts that cannot take it, and on a ZAN head in
// high-productivity mode the feeders that supply such parts.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Check/ProdProg/Module/HeadTypePredicates.h"
#include "ModuleClasses/Check/ProdProg/Module/ModuleFeatureChecks.h"
#include "ModuleClasses/Check/ProdProg/Module/ModuleFeederParts.h"
#include "ModuleClasses/Check/ProdProg/Module/ModuleFindings.h"
#include "ModuleClasses/Check/ProdProg/Module/ModulePartSupplyChecks.h"
#include "ModuleClasses/Check/ProdProg/Module/ModuleTvrChecks.h"
#include "ModuleClasses/Unit/ProdProg/Common/DisplayName.h"
#include "ModuleClasses/Unit/ProdProg/Module/ModuleCheckServices.h"
#include "platform/NumericHelpers.h"
#include "platform/Trace.h"

#include <algorithm>
#include <cmath>

namespace {

using M = CUnitCoreModuleData;
using modulecheck::FeederPartUnits;
using modulecheck::In;
using modulecheck::Report;

// The three findings part by cause: the module cannot place in mode 1 at all, a mode 1 shape has
// no part number, or the part itself cannot take the mode.
constexpr std::uint32_t kPlaceModeModule = kMsg5461;
constexpr std::uint32_t kPlaceModeUnused = kLine598D;
constexpr std::uint32_t kPlaceModePart = kMsg59FC;

std::int16_t Value16(M& m, int (M::*get)(std::int16_t*, ErrStatus*)) {
    return static_cast<std::int16_t>(ModuleValue(&m, get));
}

// Adding 0.1 before truncation keeps a product that lands just under a whole number, such as
// 1000.9999, at 1001 instead of 1000. This suits values of zero or more: -1.0 mm would give -999,
// so callers pass absolute offsets.
std::int64_t Um(double mm) { return TruncToInt64(mm * 1000.0 + 0.1); }

// The first part number whose shape is `shape`; -1 when none.
std::int16_t FirstPartOfShape(const FeederPartUnits& u, std::int16_t shape) {
    std::uint16_t count = 0;
    ErrStatus local{0, 0};
    // An unreadable count gives the same -1 as a shape without parts, and the private status keeps
    // that failure from the caller.
    if (!u.parts->GetProgTotalPartNum(&count, &local)) return -1;
    for (std::int16_t n = 0; n < static_cast<std::int16_t>(count); ++n) {
        std::int16_t own = -1;
        if (u.parts->GetProgPartShapeIdx(n, &own, &local) && own == shape) return n;
    }
    return -1;
}

// A part that cannot be placed with heightened accuracy: larger than the ZUV head (19) or ZOMF
// head (17) sees with camera 9, or placed with TVR or pushed after placing.
bool RefusesPlacePriority(M& module, const FeederPartUnits& u, std::int16_t part, std::int16_t shape,
                          std::int16_t head, std::int16_t camera) {
    // The results of the getters below are not tested, so these zeros decide what a failed one
    // means: no size, no offset, no TVR and no push, none of which refuses the part.
    std::int32_t x = 0, y = 0, tvrPlace = 0, push = 0;
    double dx = 0, dy = 0;
    ErrStatus local{0, 0};
    u.parts->GetProgVAPartSizeXY(part, &x, &y, &local);
    u.shapes->GetProgPickOffsetX(shape, &dx, &local);
    u.shapes->GetProgPickOffsetY(shape, &dy, &local);
    // The offset counts twice because a part held off centre by d reaches d further on one side,
    // and a centred field of view must grow by that on both. A 12 mm part with a 0.6 mm offset
    // gives 12000 + 1200 = 13200, too large for head 19 although the part alone would fit.
    const std::int64_t larger = std::max(static_cast<std::uint32_t>(x) + 2 * Um(std::fabs(dx)),
                                         static_cast<std::uint32_t>(y) + 2 * Um(std::fabs(dy)));
    if ((head == 19 && camera == 9 && larger > 13000) || (head == 17 && camera == 9 && larger > 45000)) return true;
    u.shapes->GetProgTvrPlaceUsing(shape, &tvrPlace, &local);
    GetTvrFeaturePushSeq(module, shape, &push, &local);
    return tvrPlace != 0 || push != 0;
}

}  // namespace

// Findings do not end the loop, so one run can report several shapes. The answer 0 comes from an
// unreadable place mode or from the feeder check at the end; missing part or shape data answers 1
// with nothing checked.
int CheckDoPlacePriority(M& module, ErrStatus* status) {
    Trace("CheckDoPlacePriority");
    const FeederPartUnits u(module);
    if (!u.ok()) return 1;
    const std::int16_t head = Value16(module, &M::GetProgHeadType1), family = Value16(module, &M::GetProgModuleType);
    const std::int16_t camera = Value16(module, &M::GetProgCameraType1);
    const std::int16_t revision = Value16(module, &M::GetProgModuleRevision);
    char moduleName[DISPLAY_NAME_MAX] = {}, headName[DISPLAY_NAME_MAX] = {};
    GetModuleTypeName(static_cast<std::uint16_t>(family), static_cast<std::uint16_t>(revision), moduleName);
    GetHeadTypeName(static_cast<std::uint16_t>(head), headName);
    bool allowed = false;
    for (std::int16_t shape = 0; shape < u.shapes->ShapeCount(); ++shape) {
        std::int32_t mode = 0;
        if (!u.shapes->GetProgPlaceMode(shape, &mode, status)) return 0;
        // On family 2, revision 3 the listed heads pass over mode 1 shapes without a finding, and
        // such shapes do not set `allowed` either.
        if (mode != 1 || (In(head, {4, 8, 16, 17, 27, 10, 19, 5}) && family == 2 && revision == 3)) continue;
        char name[kShapeNameSize] = {};
        ErrStatus local{0, 0};
        u.shapes->GetProgShapeName(shape, name, &local);
        if (!IsPlaceModeSupported(head, family, camera, revision)) {
            Report(module, kPlaceModeModule, 0, {moduleName, headName, name}, status);
            continue;
        }
        // Set before the part is looked up, so a shape that is unused or refused below still leads
        // to the feeder check after the loop.
        allowed = true;
        // Only the first part number of the shape is measured; further part numbers sharing the
        // shape are not compared.
        const std::int16_t part = FirstPartOfShape(u, shape);
        if (part < 0) {
            Report(module, kPlaceModeUnused, 0, {}, status);
            continue;
        }
        if (RefusesPlacePriority(module, u, part, shape, head, camera))
            Report(module, kPlaceModePart, 0, {name}, status);
    }
    return allowed ? CheckPlacePriorityFeederParts(module, family, revision, head, status) : 1;
}

int CheckPlacePriorityFeederParts(M& module, std::int16_t moduleType, std::int16_t revision, std::int16_t head,
                                  ErrStatus* status) {
    std::int32_t high = 0;
    // The high-productivity getter is asked last, only once type, revision and head fit. If it
    // fails the answer is still 1, the same as when the mode is off.
    if (moduleType != 1 || !In(revision, {5, 49, 7, 8, 9}) || head != 15 ||
        !module.IsZANHighProductivityUsed(&high, status) || high == 0)
        return 1;
    const FeederPartUnits u(module);
    modulecheck::EachFeederPart(u, [&](std::int16_t part, const FeederRecord& f) {
        std::int16_t shape = -1;
        std::int32_t mode = 0;
        ErrStatus local{0, 0};
        // Any mode other than 0 counts here, whereas CheckDoPlacePriority looks at mode 1 alone. A
        // part whose shape or mode cannot be read is passed over.
        if (u.parts->GetProgPartShapeIdx(part, &shape, &local) && u.shapes->GetProgPlaceMode(shape, &mode, &local) &&
            mode != 0) {
            // ReportPrecisionPlacePart leaves its status set, so it gets a throwaway one; with the
            // caller's, a mere finding would look like a failure.
            ErrStatus scratch{0, 0};
            ReportPrecisionPlacePart(module, shape, f.FeederID, f.UnitPosID, f.SubSlot, &scratch);
        }
        return true;
    });
    return 1;
}
