// The placed parts against the NG-part reject units (reject parts conveyors) of the feeder set-up
// that take their rejected parts: each unit kind takes parts of some head types up to a height
// and a size. Lengths are compared in nanometres.
//
// Codes: kMsgAB40 (a part above 74 x 74 mm to the conveyor), kMsg5422 (no unit takes the part),
// kMsg5462 and kMsg545E (a part that the KZ tray unit cannot reject: a feeder in its reject-tray
// slots, or no L conveyor), kMsg54EC (a small part to the conveyor of a tray unit) and the
// reject-conveyor and box sizes of the VK tool (kMsgAB9F).
#include "MessageCodes.gen.h"
#include "ModuleClasses/Check/ProdProg/Module/ModuleFindings.h"
#include "ModuleClasses/Check/ProdProg/Module/ModulePartSupplyChecks.h"
#include "ModuleClasses/Check/ProdProg/Module/RejectConveyorChecks.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/Module/ModuleCheckServices.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/PassFacts.h"
#include "platform/NumericHelpers.h"
#include "platform/Trace.h"

#include <cstdint>
#include <initializer_list>
#include <string>

namespace {

using M = CUnitCoreModuleData;
using modulecheck::In;

constexpr std::uint32_t kConveyorTooSmall = kMsgAB40;
constexpr std::uint32_t kNoRejectUnit = kMsg5422;
constexpr std::int16_t kNoTool = 5;

std::int64_t Nm(double mm) { return TruncToInt64(mm * 1000000 + 0.1); }

// Not above b mm.
bool AtMost(std::int64_t nm, double b) { return nm < Nm(b) + 1; }

bool KZStage(std::int16_t stage) { return In(stage, {6, 7, 20}); }

// What each unit kind takes: the head types (with the tool kinds of a ZK or ZW head), the
// height with pins and the size, in either orientation (mm).
struct UnitLimits {
    std::int32_t kind;
    std::initializer_list<std::int32_t> heads, toolHeadKinds;
    double height, length, width;
};
const UnitLimits kUnits[] = {
    {3, {4, 6, 8, 16, 17, 27}, {}, 38.1, 180, 74},
    {2, {4, 6, 8, 16, 17, 27}, {1, 2}, 25.4, 180, 74},
    {1, {3, 4, 5, 6, 8, 10, 11, 13, 16, 17, 18, 19, 27}, {1, 2}, 13.0, 180, 45},
    {0, {3, 5, 10, 11, 18, 19}, {2}, 13.0, 180, 12},
};

struct Part {
    std::int64_t x, y, height;
};

// Whether the unit of `kind` takes the part of the head type with the tool kind; a miss is traced.
bool UnitTakes(std::int32_t kind, std::int16_t head, std::int16_t tool, const Part& p) {
    for (const UnitLimits& u : kUnits) {
        if (u.kind != kind) continue;
        if (!In(head, u.heads) && !(In(head, {20, 25}) && In(tool, u.toolHeadKinds))) {
            TracePrintf("RejectNGUnit %d HeadType:%d", static_cast<int>(kind), static_cast<int>(head));
            return false;
        }
        if (!AtMost(p.height, u.height)) {
            TracePrintf("RejectNGUnit %d PartsHeight", static_cast<int>(kind));
            return false;
        }
        const bool fits = (AtMost(p.x, u.length) && AtMost(p.y, u.width)) ||
                          (AtMost(p.x, u.width) && AtMost(p.y, u.length));
        if (!fits) TracePrintf("RejectNGUnit %d PartsSize", static_cast<int>(kind));
        return fits;
    }
    TracePrintf("RejectNGUnit %d Kind", static_cast<int>(kind));
    return false;
}

// The feeder set-up's reject units (none where they cannot be had).
NGPRejectUnitTable RejectUnits(const M& module) {
    NGPRejectUnitTable table{};
    ErrStatus local{0, 0};
    CUnitCoreFeederData* feeders = CUnitCoreFeederData::GetInstance(module.CoreIndex());
    if (feeders == nullptr || !feeders->GetProgNGPRejectUnitInfo(&table, &local) || table.count < 0 ||
        table.count > kSmallUnitTableSize)
        table.count = 0;
    return table;
}

// A module without reject units whose stage is no KZ stage takes every part (no line written).
bool TakesEveryPart(const NGPRejectUnitTable& table, std::int16_t stage) { return table.count == 0 && !KZStage(stage); }

}  // namespace

int PriChkNGPRejectUnitPartsSize(M& module, std::int16_t step, std::int16_t headPosition, std::int16_t tool,
                                 ErrStatus* status) {
    const NGPRejectUnitTable table = RejectUnits(module);
    ErrStatus local{0, 0};
    const auto stage = static_cast<std::int16_t>(ModuleValue(&module, &M::GetProgStageType1));
    if (TakesEveryPart(table, stage)) return 1;
    const auto head = static_cast<std::int16_t>(
        ModuleValue(&module, headPosition == 2 ? &M::GetProgHeadType2 : &M::GetProgHeadType1));
    if (In(head, {1, 7, 9, 12, 15, 21, 26, 2}) || (In(head, {20, 25}) && tool == 3)) return 1;

    CUnitCorePlaceSeq* places = CUnitCorePlaceSeq::GetInstance(module.CoreIndex());
    double x = 0, y = 0, height = 0;
    std::int16_t dump = 0;
    if (places == nullptr || !module.GetPlacePartGeometry(step, &x, &y, &height, &local)) return 1;
    places->GetProgDumpPosition(step, &dump, &local);
    const Part part{Nm(x), Nm(y), Nm(height)};
    if (!AtMost(part.x, 74) && !AtMost(part.y, 74)) {
        if (dump != 0) return 0;
        Trace("RejectNGUnit PartsSize :");
        char stageText[16], slotText[64];
        MakeStepStageSlotText(module, step, stageText, slotText);
        return modulecheck::Report(module, kConveyorTooSmall, 0, {stageText, slotText}, status);
    }
    bool largeUnit = false;  // an L conveyor (kind 2) that does not take the part
    for (std::int32_t e = 0; e < table.count; ++e) {
        if (UnitTakes(table.entry[e].kind, head, tool, part)) return 1;
        largeUnit = largeUnit || table.entry[e].kind == 2;
    }
    if (KZStage(stage)) {
        if ((AtMost(part.x, 50) || AtMost(part.y, 50)) && AtMost(part.x, 86) && AtMost(part.y, 86)) return 1;
        Trace("KZNGC:PartsSizeNG");
        if (stage != 7) {
            // The KZ tray units: a feeder in a slot reserved for the reject tray names its slot;
            // else, without an L conveyor, the stage cannot reject the part.
            std::int32_t feederId = 0;
            if (!module.IsFeederInRejectTraySlot(&feederId, &local))
                return module.ReportRejectUnitSlot(feederId % 100, status);
            if (!largeUnit) return module.ReportRejectUnitPartSize(status);
        }
    }
    std::int16_t side = 0, slot = 0;
    GetStepSideSlot(module, step, &side, &slot);
    const std::string sideText = std::to_string(side + 1), slotText = std::to_string(slot + 1);
    modulecheck::Report(module, kNoRejectUnit, 0, {sideText.c_str(), slotText.c_str()}, status);
    Trace("RetTRUE3:PriChkNGPRejectUnitPartsSize");
    return 1;
}

int ChkNGPRejectUnitPartsSize(M& module, ErrStatus* status) {
    Trace("Start:ChkNGPRejectUnitPartsSize");
    CUnitCorePlaceSeq* places = CUnitCorePlaceSeq::GetInstance(module.CoreIndex());
    std::uint16_t count = 0;
    ErrStatus local{0, 0};
    if (places == nullptr || !places->GetProgTotalPlaceSeq(&count, &local)) count = 0;
    const auto stage = static_cast<std::int16_t>(ModuleValue(&module, &M::GetProgStageType1));
    const auto head1 = static_cast<std::int16_t>(ModuleValue(&module, &M::GetProgHeadType1));
    // The part-size step answers 1 with no line for every placement of such a module: it is not
    // asked where its module facts were had without a trace line.
    const std::uint64_t before = TraceWriteCount();
    const bool everyPart =
        TakesEveryPart(RejectUnits(module), static_cast<std::int16_t>(ModuleValue(&module, &M::GetProgStageType1))) &&
        TraceWriteCount() == before;
    // A feeder's dump position, had for its first placement.
    const CUnitCoreFeederData* feeders = CUnitCoreFeederData::GetInstance(module.CoreIndex());
    FactsByFeeder<std::optional<std::int16_t>> dumps(feeders != nullptr ? feeders->FeederCount() : 0);
    FactsByKey<std::int16_t, std::optional<std::int16_t>> toolKinds;  // by tool number
    // With the module's record its getters answer with no line: the large-part step (a VK tool on a
    // tool-changing head) and the NG-part size step (stages 6, 7 and 20) are asked only where their
    // module values do not end them at once.
    const bool record = module.HasRecord();
    const bool largePartHead = In(head1, {20, 25}), ngPartStage = In(stage, {6, 7, 20});
    // With the trace writing nowhere and none of the three steps asked, a placement needs nothing
    // beyond its feeder's kept dump position (the tool and holder getters write no report), nor do
    // the feeder's others.
    const bool noStep = TraceGetSink() == nullptr && everyPart && record && !largePartHead && !ngPartStage;
    FeederWalk walk(places != nullptr ? places->Runs() : nullptr, places != nullptr ? places->Records() : nullptr, count);
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(count); i = static_cast<std::int16_t>(walk.Next(i))) {
        std::int16_t dump = 0, tool = kNoTool, holder = 0;
        std::optional<std::int16_t>* keptDump = dumps.For(places->Records(), count, i);
        KeptAnswer(keptDump, &dump, &local, [&] { return places->GetProgDumpPosition(i, &dump, &local); });
        if (!noStep || keptDump == nullptr || !keptDump->has_value()) walk.Busy();
        if (dump == 3 && stage != 202) continue;
        std::optional<std::int16_t>* keptTool =
            places->Records() != nullptr ? &toolKinds.For(places->Records()[i].ToolNum) : nullptr;
        if (!KeptAnswer(keptTool, &tool, &local, [&] { return places->GetProgToolKind(i, &tool, &local); }))
            tool = kNoTool;
        if (!record || (largePartHead && tool == 1)) ChkNGPRejectUnitLargeParts(module, i, tool, dump, status);
        if (dump == 1 && (!KZStage(stage) || (In(head1, {20, 25}) && tool == 1))) continue;
        places->GetProgHolderNum(i, &holder, &local);
        if (!everyPart &&
            !PriChkNGPRejectUnitPartsSize(module, i, static_cast<std::int16_t>(holder / 100), tool, status) &&
            (dump == 0 || KZStage(stage))) {
            Trace("RetFALSE:ChkNGPRejectUnitPartsSize");
            return 0;
        }
        if (!record || ngPartStage) PriChkNGPRejectUnitNGPartsSize(module, i, status);
    }
    Trace("RetTRUE2:ChkNGPRejectUnitPartsSize");
    return 1;
}
