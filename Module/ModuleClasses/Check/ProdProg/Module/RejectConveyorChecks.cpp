/*
 * Holds the heads and stages of a module against the reject conveyors in its feeder set-up.
 * CheckRejectConveyorHead walks the placements, keeps those with dump position 0 and hands the
 * head and tool of each to CheckRejectConveyorForHead, which turns the head type into a bit mask
 * of suitable kinds and looks for one in the set-up. The status links the two: a kMsg541C left
 * there tells the walk that the head is finished. ChkNGPRejectUnitExist reads the same conveyor
 * table but judges it by stage type, and the last check looks at the head types alone.
 */
#include "ModuleClasses/Check/ProdProg/Module/RejectConveyorChecks.h"

#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Common/DisplayName.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/Module/ModuleCheckServices.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/PassFacts.h"
#include "platform/Trace.h"

#include <cstdio>
#include <initializer_list>

namespace {

using M = CUnitCoreModuleData;

constexpr std::uint32_t kRejectConveyorHead = kMsg541C;
// Each bit is 1 shifted by the conveyor kind stored in a table entry, so the order here must
// follow the kind numbers 0 to 3.
constexpr std::uint32_t kS = 1u << 0, kM = 1u << 1, kL = 1u << 2, kL15 = 1u << 3;

bool In(std::int32_t value, std::initializer_list<std::int32_t> list) {
    for (std::int32_t v : list)
        if (v == value) return true;
    return false;
}

// The conveyors that suit each head type; a tool head's suit by its tool kind.
struct ConveyorRow {
    std::initializer_list<std::int16_t> heads;
    std::int16_t toolKind;  // 0: any tool kind
    std::uint32_t kinds;
};
// The first row that fits wins. Heads 20 and 25 stand in two rows told apart by tool kind; with a
// tool kind other than 1 or 2 they match no row, which counts as no restriction.
const ConveyorRow kConveyors[] = {
    {{4, 6, 8, 16, 17, 27}, 0, kM | kL | kL15},
    {{20, 25}, 1, kM | kL},
    {{20, 25}, 2, kS | kM},
    {{13}, 0, kM},
    {{3, 5, 10, 11, 18, 19}, 0, kS | kM},
};

// A failed read or a count outside the table gives an empty table, so callers can index up to
// count without a check of their own. An empty table ends the head check without a finding, but to
// ChkNGPRejectUnitExist it means that no conveyor is there.
NGPRejectUnitTable Conveyors(const M& module) {
    NGPRejectUnitTable table{};
    ErrStatus local{0, 0};
    CUnitCoreFeederData* feeders = CUnitCoreFeederData::GetInstance(module.CoreIndex());
    if (feeders == nullptr || !feeders->GetProgNGPRejectUnitInfo(&table, &local)) table.count = 0;
    if (table.count < 0 || table.count > kSmallUnitTableSize) table.count = 0;
    return table;
}

}  // namespace

// Head 20 with tool kind 2 passes over the row for tool kind 1 and gets kS | kM, that is 3.
std::uint32_t SuitableRejectConveyors(std::int16_t headType, std::int16_t toolKind) {
    for (const ConveyorRow& row : kConveyors)
        for (std::int16_t h : row.heads)
            if (h == headType && (row.toolKind == 0 || row.toolKind == toolKind)) return row.kinds;
    return 0;
}

int CheckRejectConveyorHead(M& module, ErrStatus* status) {
    ErrStatus scratch{0, 0};
    ErrStatus* st = status != nullptr ? status : &scratch;
    // Indexed by head number less 1. A closed head is skipped, and the walk stops once both are
    // closed.
    bool open[2] = {true, true};  // the head may still be reported
    std::uint16_t total = 0;
    ErrStatus local{0, 0};
    CUnitCoreFeederData* feeders = CUnitCoreFeederData::GetInstance(module.CoreIndex());
    if (feeders == nullptr || !feeders->GetProgTotalPlaceSeq(&total, &local)) total = 0;
    CUnitCorePlaceSeq* places = CUnitCorePlaceSeq::GetInstance(module.CoreIndex());
    // Without placement data the total has to be 0, because the loop body uses places without
    // testing it.
    if (places == nullptr) total = 0;
    // A feeder's dump position, had for its first placement.
    std::uint16_t placed = 0;
    if (places == nullptr || !places->GetProgTotalPlaceSeq(&placed, &local)) placed = 0;
    FactsByFeeder<std::optional<std::int16_t>> dumps(feeders != nullptr ? feeders->FeederCount() : 0);
    // With the trace writing nowhere, where the conveyor check of a head answers at once for every
    // head (had with no line) and the status holds no report of it, a placement that dumps to the
    // reject conveyor needs nothing either.
    const std::uint64_t before = TraceWriteCount();
    // The trace count is compared last because the calls before it may write a line themselves.
    // The status is tested because the loop takes a kMsg541C found there after a call as a finding
    // for that head.
    const bool noConveyorCheck = TraceGetSink() == nullptr && places != nullptr && st->ErrCode != kRejectConveyorHead &&
                                 (Conveyors(module).count == 0 || In(ModuleValue(&module, &M::GetProgStageType1), {6, 7, 20})) &&
                                 TraceWriteCount() == before;
    // A placement whose feeder's kept dump position needs nothing needs nothing for the feeder's others.
    FeederWalk walk(places != nullptr ? places->Runs() : nullptr, places != nullptr ? places->Records() : nullptr, placed);
    for (std::int32_t i = 0; i < total && (open[0] || open[1]); i = walk.Next(i)) {
        const auto step = static_cast<std::int16_t>(i);
        std::int16_t dump = 1, holder = 0, tool = 0;
        // Position 0 is the reject conveyor; a sequence whose values cannot be read dumps nowhere.
        std::optional<std::int16_t>* kept = dumps.For(places->Records(), placed, i);
        const bool had = KeptAnswer(kept, &dump, &local, [&] { return places->GetProgDumpPosition(step, &dump, &local); });
        // Holder and tool are read per placement, so a feeder that dumps to the conveyor can still
        // need work at its other placements, as can one with no dump position kept.
        if (kept == nullptr || !kept->has_value() || (**kept == 0 && !noConveyorCheck)) walk.Busy();
        if (!had || dump != 0) continue;
        if (noConveyorCheck) continue;
        if (!places->GetProgHolderNum(step, &holder, &local)) holder = 0;
        // The hundreds digit of the holder number is the head: 203 gives 2.
        const int head = holder / 100 % 10;
        if ((head != 1 && head != 2) || !open[head - 1]) continue;
        if (!places->GetProgToolKind(step, &tool, &local)) tool = 0;
        CheckRejectConveyorForHead(module, static_cast<std::int16_t>(head), tool, st);
        // Clearing the code keeps it from closing the other head after the next call and from
        // reaching the caller.
        if (st->ErrCode == kRejectConveyorHead) {
            *st = {0, 0};
            open[head - 1] = false;
        }
    }
    return 1;
}

int CheckRejectConveyorForHead(M& module, std::int16_t head, std::int16_t toolKind, ErrStatus* status) {
    const NGPRejectUnitTable table = Conveyors(module);
    if (table.count == 0) return 1;
    if (In(ModuleValue(&module, &M::GetProgStageType1), {6, 7, 20})) return 1;
    if (head != 1 && head != 2) return 1;
    const auto type =
        static_cast<std::int16_t>(ModuleValue(&module, head == 1 ? &M::GetProgHeadType1 : &M::GetProgHeadType2));
    const std::uint32_t suitable = SuitableRejectConveyors(type, toolKind);
    if (suitable == 0) return 1;
    // One suitable conveyor anywhere in the set-up is enough. Head type 13 has the mask 2, which
    // an entry of kind 1 meets (1 << 1). The kind is range-checked first, as a shift by a negative
    // count is undefined.
    for (std::int32_t i = 0; i < table.count; ++i)
        if (table.entry[i].kind >= 0 && table.entry[i].kind < 4 && (suitable & (1u << table.entry[i].kind)) != 0)
            return 1;
    char number[8], name[DISPLAY_NAME_MAX];
    std::snprintf(number, sizeof number, "%d", head);
    // The head is named with the tool that the sequence places with.
    if (type == 20 || type == 25)
        GetHeadTypeNameWithTool(static_cast<std::uint16_t>(type), static_cast<std::uint16_t>(toolKind), name);
    else
        GetHeadTypeName(static_cast<std::uint16_t>(type), name);
    const char* args[] = {number, name};
    ErrStatus scratch{0, 0};
    ErrStatus* st = status != nullptr ? status : &scratch;
    *st = {kRejectConveyorHead, 0};
    module.ReportCheckError(2, args, st);
    const std::int32_t kind = ModuleValue(&module, &M::GetProgModuleKind);
    // Set again after the report, whatever that left in the status, since CheckRejectConveyorHead
    // reads it to close the head.
    if (kind != 1 && kind != 2) *st = {kRejectConveyorHead, 0};
    return 1;
}

int ChkNGPRejectUnitExist(M& module, ErrStatus* status) {
    Trace("ChkNGPRejectUnitExist");
    // The dual-head combination check has already held the tray feeders against the module.
    if (module.GetTrayCombinationFlag() == 1) return 1;
    const std::int32_t kind = ModuleValue(&module, &M::GetProgModuleKind);
    const std::int16_t stage1 = static_cast<std::int16_t>(ModuleValue(&module, &M::GetProgStageType1));
    const std::int16_t stage2 = static_cast<std::int16_t>(ModuleValue(&module, &M::GetProgStageType2));
    const bool family = kind == 1 || kind == 2, paired = kind == 6 || kind == 7;
    // Stage type 202 counts on stage 1 only; stage 2 counts only on kinds 6 and 7, and only with
    // type 4.
    const bool applies = In(stage1, {4, 202}) || (paired && stage2 == 4);
    if (!(family || paired) || !applies) {
        Trace(family ? "NGPRejectUnitExistCheck OK1" : paired ? "ChkNGPRejectUnitExist OK2" : "ChkNGPRejectUnitExist OK3");
        return 1;
    }
    const NGPRejectUnitTable table = Conveyors(module);
    // S and M conveyors count for the whole module, L conveyors only for the stage they stand on.
    bool s = false, m = false, large[2] = {false, false};
    for (std::int32_t i = 0; i < table.count; ++i) {
        const NGPRejectUnitTable::Entry& e = table.entry[i];
        // The thousands digit of the feeder ID is the stage: 2015 gives 2.
        const int stage = e.feederId / 1000 % 10;
        if (e.kind == 0) {
            s = true;
            Trace("IsExistSTYPE");
        } else if (e.kind == 1) {
            m = true;
            Trace("IsExistMTYPE");
        } else if ((e.kind == 2 || e.kind == 3) && (stage == 1 || stage == 2)) {
            large[stage - 1] = true;
            TracePrintf(e.kind == 2 ? "IsExistLTYPE%d" : "IsExistLOver1inchTYPE%d", stage);
        }
    }
    // With an L conveyor on one side only, and that side's stage of type 2 or 3, the set-up passes
    // at once and neither S nor M is asked for.
    if (paired && !(large[0] && large[1])) {
        if (In(stage1, {2, 3}) && large[0]) {
            Trace("ChkNGPRejectUnitExist OK4");
            return 1;
        }
        if (In(stage2, {2, 3}) && large[1]) {
            Trace("ChkNGPRejectUnitExist OK5");
            return 1;
        }
    }
    for (int stage = 0; stage < (family ? 1 : 2); ++stage) {
        const std::int16_t type = stage == 0 ? stage1 : stage2;
        const bool l = large[stage];
        // Stage type 202 fails only with no conveyor at all. Otherwise an L conveyor on the stage
        // is a finding even beside an M one, and so is the lack of both S and M.
        const bool finding = stage == 0 && type == 202 ? !(l || s || m) : (l || !(s || m));
        if (!finding) continue;
        char moduleName[DISPLAY_NAME_MAX], stageName[DISPLAY_NAME_MAX];
        GetModuleTypeName(static_cast<std::uint16_t>(kind),
                          static_cast<std::uint16_t>(ModuleValue(&module, &M::GetProgModuleRevision)), moduleName);
        GetStageTypeName(static_cast<std::uint16_t>(type), stageName);
        const char* args[] = {moduleName, stageName};
        ErrStatus scratch{0, 0};
        ErrStatus* st = status != nullptr ? status : &scratch;
        *st = {kMsg5436, 0};
        module.ReportCheckError(2, args, st);
    }
    Trace("ChkNGPRejectUnitExist OK6");
    return 1;
}

int PriIsHeadTypeNotNoneIfItHasPlaceSeq(M& module, ErrStatus* status) {
    const char* args[] = {"0"};
    const std::int16_t head1 = static_cast<std::int16_t>(ModuleValue(&module, &M::GetProgHeadType1));
    if (head1 == 0) module.ReportValueRangeError("PriIsHeadTypeNotNoneIfItHasPlaceSeq", __LINE__, kMsg540F, 1, args, status);
    const std::int32_t kind = ModuleValue(&module, &M::GetProgModuleKind);
    if (kind == 1 || kind == 2) return 1;
    // Head type 6 in position 1 allows an empty position 2. With both types 0 on such a module,
    // both codes are reported.
    if (ModuleValue(&module, &M::GetProgHeadType2) == 0 && head1 != 6)
        module.ReportValueRangeError("PriIsHeadTypeNotNoneIfItHasPlaceSeq", __LINE__, kMsg5410, 1, args, status);
    return 1;
}
