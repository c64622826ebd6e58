/*
 * Compares what parts ask for with the module's head type, camera type and revision, and reports
 * combinations that do not fit. The multi-bump check walks the feeder records itself, three checks
 * get part numbers from EachFeederPart, the SR check goes through the part number table, and the
 * slow dipping check takes one part number from its caller. The multi-bump, transfer speed and
 * tray checks look parts up with a local status, so a part that cannot be read is skipped and the
 * caller's status is kept for findings. The file holds no state between calls.
 */
#include "ModuleClasses/Check/ProdProg/Module/ModuleFeatureChecks.h"

#include "MessageCodes.gen.h"
#include "ModuleClasses/Check/ProdProg/Module/HeadTypePredicates.h"
#include "ModuleClasses/Check/ProdProg/Module/ModuleFeederParts.h"
#include "ModuleClasses/Check/ProdProg/Module/ModuleFindings.h"
#include "ModuleClasses/Check/ProdProg/Module/ModuleProcessOptionChecks.h"
#include "ModuleClasses/Unit/ProdProg/Common/DisplayName.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/Module/ModuleCheckServices.h"
#include "ModuleClasses/Unit/ProdProg/Package/CUnitCorePartPackage.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"
#include "legacy/Predicates/ModuleRevision.h"
#include "platform/Trace.h"

#include <string>
#include <strings.h>

namespace {

using M = CUnitCoreModuleData;
using modulecheck::EachFeederPart;
using modulecheck::In;
using Units = modulecheck::FeederPartUnits;

constexpr std::uint32_t kMultiBumpRevision = kMsg54BA;
constexpr std::uint32_t kMultiBumpHead = kMsg54BB;
constexpr std::uint32_t kMultiBumpCamera = kMsg54BC;
constexpr std::uint32_t kTransferSpeedRevision = kMsgB020;
constexpr std::uint32_t kTransferSpeedHead = kMsgB021;
constexpr std::uint32_t kTrayDumpHead = kMsgB034;
constexpr std::uint32_t kSlowDippingHead = kMsgB02B;
constexpr std::int16_t kDumpToTray = 3;
// The tool kind that lets heads 20 and 25 pass the transfer speed check.
constexpr std::int16_t kToolVK = 1;

// T is deduced from the getter, so getters of different value types share this one reader. No
// status comes back, so a caller cannot tell a failed read from a real value.
template <class T>
std::int32_t Value(M& m, int (M::*get)(T*, ErrStatus*)) {
    return ModuleValue(&m, get);
}
std::int16_t Head1(M& m) { return static_cast<std::int16_t>(Value(m, &M::GetProgHeadType1)); }
std::int16_t Revision(M& m) { return static_cast<std::int16_t>(Value(m, &M::GetProgModuleRevision)); }

// The shape index and name of a part number; false when it cannot be read.
bool ShapeOf(const Units& u, std::int16_t part, std::int16_t* shape, std::string* name, ErrStatus* status) {
    char text[kShapeNameSize] = {};
    // The index must be read first, because the name lookup takes it. When the name read fails,
    // *shape may already be set while *name is unchanged, so use neither unless the answer is
    // true.
    if (!u.parts->GetProgPartShapeIdx(part, shape, status) || !u.shapes->GetProgShapeName(*shape, text, status))
        return false;
    *name = text;
    return true;
}

std::string Number(std::int32_t v) { return std::to_string(v); }

}  // namespace

// Looks at the part index in each feeder record directly. The three tests are independent: flag 3
// on revision 1, head 5 and camera 2 gives three findings for one feeder, and two feeders with the
// same part number are both reported.
int CheckMultiBumpParts(M& module, ErrStatus* status) {
    Trace("CheckMultiBumpParts");
    const Units u(module);
    const std::int16_t head = Head1(module);
    const std::int16_t camera = static_cast<std::int16_t>(Value(module, &M::GetProgCameraType1));
    ErrStatus local{0, 0};
    // The part number and shape with the module, and the head or camera type that cannot read it.
    const auto report = [&](std::uint32_t code, std::int16_t part, std::int16_t shape) {
        *status = {code, 0};
        module.ReportPartVisionTypeModule(part, shape, status);
    };
    // u.ok() comes first in the condition, so the feeder pointer is not touched when a unit is
    // absent; the loop then runs zero times and the check passes.
    for (std::int16_t i = 0; u.ok() && i < u.feeders->FeederCount(); ++i) {
        const FeederRecord& f = u.feeders->Records()[i];
        std::int32_t flag = 0;
        std::int16_t shape = -1;
        std::string shapeName;
        // The cheap record tests come first and keep a negative index away from the lookups. The
        // shape is read last, once the flag is known to be 3 or 4.
        if (f.SeqNum == 0 || f.PartNumIndex < 0 || !u.parts->GetProgVAMultiImageFlag(f.PartNumIndex, &flag, &local) ||
            (flag != 3 && flag != 4) || !ShapeOf(u, f.PartNumIndex, &shape, &shapeName, &local))
            continue;
        if (In(Revision(module), {0, 1})) report(kMultiBumpRevision, f.PartNumIndex, shape);
        if (!In(head, {4, 8, 16, 17, 27})) report(kMultiBumpHead, f.PartNumIndex, shape);
        if (!In(camera, {3, 6, 7, 10, 11})) report(kMultiBumpCamera, f.PartNumIndex, shape);
    }
    return 1;
}

// Type 0 means that the shape asks for nothing here. The revision and the head are judged
// separately, so one part can give both findings.
int CheckFeederAVLPartData2(M& module, ErrStatus* status) {
    const Units u(module);
    CUnitCorePlaceSeq* placements = CUnitCorePlaceSeq::GetInstance(module.CoreIndex());
    const std::int16_t head = Head1(module);
    const bool late = IsModuleRevision56789(Revision(module)) != 0;
    ErrStatus local{0, 0};
    EachFeederPart(u, [&](std::int16_t part, const FeederRecord&) {
        std::int16_t shape = -1, type = 0;
        std::string name;
        if (!ShapeOf(u, part, &shape, &name, &local) || !u.shapes->GetProgTransSpdType(shape, &type, &local) ||
            type == 0)
            return true;
        const std::string text = Number(type);
        if (!late) modulecheck::Report(module, kTransferSpeedRevision, 0, {name.c_str(), text.c_str()}, status);
        // The tool stays 0 when there is no placement unit, and heads 20 and 25 then count as
        // unable. Head 20 with tool 1 passes, head 20 with tool 0 is reported, and head 8 passes
        // whatever the tool.
        std::int16_t tool = 0;
        if (placements != nullptr) placements->GetToolKindOfPart(part, &tool);
        const bool headTakes = In(head, {4, 8, 17, 27}) || (In(head, {20, 25}) && tool == kToolVK);
        if (!headTakes) modulecheck::Report(module, kTransferSpeedHead, 0, {name.c_str(), text.c_str()}, status);
        return true;
    });
    return 1;
}

// Stage and head are tested before any unit is fetched, so a module outside the rule passes
// without its parts being read.
int CheckFeederAVLPartData(M& module, ErrStatus* status) {
    if (!IsStageForNgPartCheck(module) || IsNotNgPartCheckHead(Head1(module))) return 1;
    const Units u(module);
    CUnitCorePartPackage* packages = CUnitCorePartPackage::GetInstance(module.CoreIndex());
    ErrStatus local{0, 0};
    EachFeederPart(u, [&](std::int16_t part, const FeederRecord&) {
        std::int16_t shape = -1, dump = 0, package = -1;
        std::string name;
        char type[64] = {};
        if (!ShapeOf(u, part, &shape, &name, &local) || !u.shapes->GetProgDumpPosition(shape, &dump, &local) ||
            dump != kDumpToTray)
            return true;
        // A part is excused when its package type reads as "Tray" in any letter case. When the
        // package unit is absent or either read fails, the part falls through to the finding.
        if (packages != nullptr && u.parts->GetProgPartPackageIdx(part, &package, &local) &&
            packages->GetProgPackType(package, type, &local) && strcasecmp(type, "Tray") == 0)
            return true;
        modulecheck::Report(module, kTrayDumpHead, 0, {name.c_str()}, status);
        return true;
    });
    return 1;
}

// Heads 9 and 15 answer 1 before the part number is looked at, so even an unreadable part passes
// there. On other heads the lookups write to the caller's status, and a failed one answers 0. A
// mode other than 1 needs no particular head.
int CheckSlowDippingHeightMode(M& module, std::int16_t partNum, ErrStatus* status) {
    const std::int16_t head = Head1(module);
    if (head == 9 || head == 15) return 1;
    const Units u(module);
    std::int16_t shape = -1, mode = 0;
    std::string name;
    if (!u.ok() || !ShapeOf(u, partNum, &shape, &name, status) ||
        !u.shapes->GetProgSlowDippingHeightMode(shape, &mode, status))
        return 0;
    if (mode != 1 || IsSlowDippingHead(head)) return 1;
    const std::string text = Number(mode);
    return modulecheck::Report(module, kSlowDippingHead, 0, {name.c_str(), text.c_str()}, status);
}

int CheckZUPVSensorParts(M& module, ErrStatus* status) {
    if (Head1(module) != 27 || Value(module, &M::GetProgPartSensor1) == 0) return 1;
    bool ok = true;
    EachFeederPart(Units(module), [&](std::int16_t part, const FeederRecord&) {
        // The nozzle check stands left of && so that it still runs for later parts after one has
        // failed. With the operands swapped, the first failure would hide the findings of the
        // parts behind it.
        ok = CheckPartPresenceNozzle(module, part, status) != 0 && ok;
        return true;
    });
    return ok ? 1 : 0;
}

// Covers the part number table rather than the feeders, so a part that no feeder holds is looked
// at too. An absent unit or an unreadable count passes.
int CheckSRParts(M& module, ErrStatus* status) {
    Trace("CheckSRParts");
    const Units u(module);
    const std::int16_t head = Head1(module);
    const auto camera = static_cast<std::int16_t>(Value(module, &M::GetProgCameraType1));
    std::uint16_t count = 0;
    ErrStatus local{0, 0};
    if (!u.ok() || !u.parts->GetProgTotalPartNum(&count, &local)) return 1;
    for (std::int16_t n = 0; n < static_cast<std::int16_t>(count); ++n) {
        std::int16_t onHead = 0;
        // A failure here ends the whole check with 0, and the part numbers after this one are not
        // looked at.
        if (!IsSRPartOnHead(module, n, head, camera, &onHead, status)) return 0;
        if (onHead == 0) continue;
        // The shape's own SR rule is not known: a part that the head inspects with SR is traced
        // and passes.
        char part[kShapeNameSize] = {}, shape[kShapeNameSize] = {};
        // The names serve the trace line alone, so their reads use the local status and a failure
        // does not change the answer.
        u.parts->GetProgPartNum(n, part, &local);
        u.parts->GetProgShapName(n, shape, &local);
        TracePrintf("CheckSRParts pending: SR rule of the shape not checked (%s, %s)", part, shape);
    }
    return 1;
}
