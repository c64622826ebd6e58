#include "ModuleClasses/Check/ProdProg/Module/ModuleTrayChecks.h"
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitModuleData.h"

#include "ModuleClasses/Check/ProdProg/Module/ModuleFeederParts.h"
#include "ModuleClasses/Unit/ProdProg/Common/DisplayName.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/Module/ModuleCheckServices.h"
#include "ModuleClasses/Unit/ProdProg/Shared/SlotNumbering.h"
#include "legacy/Release/ReleaseProfile.h"
#include "platform/Trace.h"

#include <cstdio>
#include <initializer_list>

namespace {

using M = CUnitCoreModuleData;

constexpr std::uint32_t kDeviceSupport = kMsg5480;
constexpr std::uint32_t kTrayFeederHead = kMsg545B;
constexpr std::uint32_t kStackedFeederHead = kMsg54B2;
constexpr std::uint32_t kStackedStage = kMsg54B3;
constexpr std::uint32_t kRejectTraySlot = kMsg5484;

bool In(std::int32_t value, std::initializer_list<std::int32_t> list) {
    for (std::int32_t v : list)
        if (v == value) return true;
    return false;
}

std::int16_t Stage1(M& m) { return static_cast<std::int16_t>(ModuleValue(&m, &M::GetProgStageType1)); }
std::int16_t Head1(M& m) { return static_cast<std::int16_t>(ModuleValue(&m, &M::GetProgHeadType1)); }
std::int16_t Revision(M& m) { return static_cast<std::int16_t>(ModuleValue(&m, &M::GetProgModuleRevision)); }
std::int32_t Kind(M& m) { return ModuleValue(&m, &M::GetProgModuleKind); }

bool HasParts(const FeederRecord& f) { return f.PartNumber[0] != '\0'; }

// The used feeders of the module's set-up.
template <class Visit>
bool AnyFeeder(M& module, Visit visit) {
    const CUnitCoreFeederData* feeders = CUnitCoreFeederData::GetInstance(module.CoreIndex());
    const FeederRecord* records = feeders != nullptr ? feeders->Records() : nullptr;
    for (std::int16_t i = 0; records != nullptr && i < feeders->FeederCount(); ++i)
        if (visit(records[i])) return true;
    return false;
}

int ReportCode(M& module, std::uint32_t code, bool heads, ErrStatus* status) {
    ErrStatus scratch{0, 0};
    ErrStatus* st = status != nullptr ? status : &scratch;
    *st = {code, 0};
    return heads ? ReportHeadTypes(module, st) : PriErrorModuleHeadConb(module, st);
}

// The slot indexes reserved for the reject tray by stage type: the last tray slots of each side
// of the KZ tray unit (slots 10 to 12 of KZ and KZ2 with both sub-slots, 9 to 12 with 1.5-inch
// trays on KZ; slots 11 and 12 of KZE).
struct SlotRange {
    std::int32_t first, last;
};
void ReservedSlots(std::int16_t stage, bool wide, SlotRange (&ranges)[2]) {
    if (stage == 6 && wide) {
        ranges[0] = {16, 23};
        ranges[1] = {40, 47};
    } else if (stage == 6 || stage == 20) {
        ranges[0] = {18, 23};
        ranges[1] = {42, 47};
    } else {
        ranges[0] = {10, 11};
        ranges[1] = {22, 23};
    }
}

// The slot index of a feeder on the tray unit of the stage: the KZ and KZ2 numbering for stage
// types 6 and 20, the KZE numbering for any other; -1 off the tray unit.
std::int16_t TrayUnitSlot(std::int16_t stage, const FeederRecord& f) {
    const bool kz = stage == 6 || stage == 20;
    std::int16_t index = -1;
    ConvertPosCodeToSlotByType(kz ? stage : std::int16_t{7}, kz ? kSlotTUKZ2 : kSlotTUKZ1, f.FeederID,
                               static_cast<std::int16_t>(f.SubSlot), nullptr, &index);
    return index;
}

// The first feeder in the slots reserved for the reject tray, with its range. With the reject
// tray taking every part, a feeder without placements may stay in a reserved slot other than 10
// and 22.
bool RejectTraySlotFeeder(M& module, std::int32_t* feederId, SlotRange* range) {
    const std::int16_t stage = Stage1(module);
    const bool allParts = ModuleValue(&module, &M::GetProgRejectTray) == 2;
    SlotRange ranges[2];
    ReservedSlots(stage, module.IsSupports1_5inch() != 0, ranges);
    return AnyFeeder(module, [&](const FeederRecord& f) {
        const std::int16_t slot = TrayUnitSlot(stage, f);
        for (const SlotRange& r : ranges) {
            if (slot < r.first || slot > r.last) continue;
            if (allParts && slot != 10 && slot != 22 && f.SeqNum == 0) continue;
            *feederId = f.FeederID;
            *range = r;
            return true;
        }
        return false;
    });
}

// The flux units beside a reject tray on the KZE tray unit (unit position 10): a flux unit stands
// in the last slot of a side (slot index 11 of side A, 23 of side B); slots 11 and 12 of each side
// (10, 11, 22, 23) are the reject tray's.
constexpr std::int32_t kKZEUnit = 10;
constexpr std::int16_t kFluxUnitSlot[2] = {11, 23};
constexpr std::int16_t kKZESideSlots = 12;

bool IsRejectTraySide(std::int16_t slot) { return slot == 10 || slot == 11 || slot == 22 || slot == 23; }

// The feeder index of the flux unit of each side; -1 for none.
struct FluxUnits {
    std::int16_t feeder[2] = {-1, -1};
};

FluxUnits FindFluxUnits(const CUnitCoreFeederData& feeders) {
    FluxUnits units;
    for (std::int16_t i = 0; i < feeders.FeederCount(); ++i) {
        const FeederRecord& f = feeders.Records()[i];
        if (f.UnitPosID != kKZEUnit) continue;
        const std::int16_t slot = TrayUnitSlot(7, f);
        for (int side = 0; side < 2; ++side)
            if (slot == kFluxUnitSlot[side] && units.feeder[side] < 0) units.feeder[side] = i;
    }
    return units;
}

bool DipsInFlux(const modulecheck::FeederPartUnits& u, std::int16_t part) {
    std::int16_t shape = -1;
    std::int32_t flux = 0;
    ErrStatus own{0, 0};
    return part >= 0 && u.parts->GetProgPartShapeIdx(part, &shape, &own) && u.shapes->GetProgDoFlux(shape, &flux, &own) &&
           flux != 0;
}

// The sides whose flux unit a feeder's dipping parts use: a KZE tray feeder outside the reject
// tray's slots its own side's, a feeder of the module's slots both; none for the others.
void FluxSidesOf(const FeederRecord& f, bool (&sides)[2]) {
    sides[0] = sides[1] = f.UnitPosID == 0;
    if (f.UnitPosID != kKZEUnit) return;
    const std::int16_t slot = TrayUnitSlot(7, f);
    if (slot >= 0 && !IsRejectTraySide(slot)) sides[slot / kKZESideSlots] = true;
}

}  // namespace

int CUnitCoreModuleData::IsFeederInRejectTraySlot(std::int32_t* feederId, ERROR_INFO* status) {
    if (!PriCheckProgParam("IsFeederInRejectTraySlot", __LINE__, m_pModuleRecord, feederId, status)) return 0;
    SlotRange range{};
    return RejectTraySlotFeeder(*this, feederId, &range) ? 0 : 1;
}

int CheckDeviceSupport(M& module, ErrStatus* status) {
    const std::int16_t stage = Stage1(module), revision = Revision(module);
    if (Kind(module) != 2) return 1;
    const bool late = IsModuleRevision56789(revision) != 0;
    if ((stage == 5 && (revision == 4 || revision == 6 || late)) || (stage == 20 && !late))
        return ReportCode(module, kDeviceSupport, false, status);
    return 1;
}

int CheckTrayFeederHead(M& module, ErrStatus* status) {
    Trace("CheckTrayFeederHead");
    const bool trayFeeder = AnyFeeder(module, [](const FeederRecord& f) {
        const std::int32_t n = (f.FeederID % 10000) % 1000;
        return HasParts(f) && ((n >= 401 && n <= 406) || (n >= 501 && n <= 506) || (n >= 601 && n <= 606) ||
                               (n >= 701 && n <= 710) || (n >= 801 && n <= 810));
    });
    if (!trayFeeder) return 1;
    const std::int16_t head = Head1(module);
    if (wox::Profile().trayFeederHeadsOlder) {
        const std::int16_t revision = Revision(module);
        const bool older = revision == 5 || revision == 6 || revision == 49
                               ? In(head, {3, 4, 8, 10, 11, 13, 16, 17, 18, 19})
                               : (head >= 1 && head <= 13) || (head >= 15 && head <= 19);
        return older ? 1 : ReportCode(module, kTrayFeederHead, true, status);
    }
    const bool fits = IsModuleRevision56789(Revision(module))
                          ? In(head, {3, 4, 8, 9, 10, 11, 13, 15, 16, 17, 18, 19, 26, 27})
                          : (head >= 1 && head <= 13) || (head >= 15 && head <= 19) || head == 21 || head == 26;
    return fits ? 1 : ReportCode(module, kTrayFeederHead, true, status);
}

int CheckStackedTFRestriction(M& module, ErrStatus* status) {
    Trace("CheckStackedTFRestriction");
    const std::int32_t kind = Kind(module);
    if (kind != 1 && kind != 2) return 1;
    const bool stackedFeeder =
        AnyFeeder(module, [](const FeederRecord& f) { return HasParts(f) && (f.UnitPosID == 15 || f.UnitPosID == 16); });
    if (stackedFeeder && !In(Head1(module), {3, 4, 6, 8, 10, 11, 13, 16, 17, 18, 19, 27}))
        ReportCode(module, kStackedFeederHead, true, status);
    const std::int16_t stage = Stage1(module);
    if ((stage == 1001 || stage == 1002) && (kind == 1 || IsModuleRevision01(Revision(module))))
        return ReportCode(module, kStackedStage, false, status);
    return 1;
}

int CheckRejectTraySlots(M& module, ErrStatus* status) {
    const std::int16_t stage = Stage1(module);
    const std::int32_t kind = Kind(module);
    const auto rejectTray = ModuleValue(&module, &M::GetProgRejectTray);
    if ((kind != 1 && kind != 2) || !In(stage, {6, 7, 20}) || (rejectTray != 1 && rejectTray != 2)) return 1;
    std::int32_t feederId = 0;
    SlotRange range{};
    if (!RejectTraySlotFeeder(module, &feederId, &range)) return 1;
    char stageName[DISPLAY_NAME_MAX], slots[32];
    GetStageTypeName(static_cast<std::uint16_t>(stage), stageName);
    std::snprintf(slots, sizeof slots, "A %d-%d", static_cast<int>(range.first), static_cast<int>(range.last));
    const char* args[] = {stageName, rejectTray == 1 ? "Yes" : rejectTray == 2 ? "Yes[ALL Parts]" : "No", slots};
    ErrStatus scratch{0, 0};
    ErrStatus* st = status != nullptr ? status : &scratch;
    *st = {kRejectTraySlot, 0};
    return module.ReportCheckError(3, args, st);
}

// A reject tray that takes every part on the KZE tray unit leaves the flux units in the last slots
// of each side: the flux unit that a dipping part uses must be free of placements, and its tray
// must hold each dipping part that goes to the reject tray.
int CheckTrayStageOption(M& module, ErrStatus* status) {
    if (Stage1(module) != 7 || ModuleValue(&module, &M::GetProgRejectTray) != 2) return 1;
    const modulecheck::FeederPartUnits u(module);
    if (!u.ok()) return 1;
    const FluxUnits units = FindFluxUnits(*u.feeders);
    const FeederRecord* records = u.feeders->Records();
    for (std::int16_t i = 0; i < u.feeders->FeederCount(); ++i) {
        const FeederRecord& f = records[i];
        bool sides[2];
        FluxSidesOf(f, sides);
        if (!sides[0] && !sides[1]) continue;
        if (modulecheck::EachPartOfFeeder(u, f, [&](std::int16_t part, const FeederRecord&) { return !DipsInFlux(u, part); }))
            continue;
        for (int side = 0; side < 2; ++side) {
            const std::int16_t unit = units.feeder[side];
            if (sides[side] && unit >= 0 && records[unit].SeqNum != 0) {
                module.ReportRejectTrayStage(status);
                return 1;
            }
        }
    }
    int answer = 1;
    modulecheck::EachFeederPart(u, [&](std::int16_t part, const FeederRecord& f) {
        bool sides[2];
        FluxSidesOf(f, sides);
        if (!DipsInFlux(u, part)) return true;
        const bool own = f.UnitPosID == kKZEUnit;
        for (int side = 0; side < 2; ++side) {
            if (!sides[side]) continue;
            const std::int16_t unit = units.feeder[side];
            if (unit < 0 && own) {
                Trace("!!!DummyData None");
                answer = 0;
                return false;
            }
            if (unit >= 0 && !module.CheckRejectTrayPitch(part, unit, status)) {
                answer = 0;
                return false;
            }
        }
        return true;
    });
    return answer;
}

int CUnitModuleData::IsRejectTraySlotFree(ErrStatus* status) {
    std::int32_t feederId = 0;
    return Forward(&CUnitCoreModuleData::IsFeederInRejectTraySlot, &feederId, status);
}
