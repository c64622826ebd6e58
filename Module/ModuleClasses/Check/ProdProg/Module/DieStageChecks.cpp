/*
 * Checks a module of kind 1 or 2 whose first stage has type 8; other modules pass at the gate,
 * CheckDieStageUnits. The gate runs the rules from module type and revision through head, tray
 * parts and tray interference to the part sizes against the reject box, and a rule that returns 0
 * keeps the later ones from running. A rule returns 1 when its condition holds and otherwise hands
 * the display names to Report and returns its result. The rules share no state and do not test the
 * stage themselves, so they rely on the gate when called through it.
 */
#include "ModuleClasses/Check/ProdProg/Module/DieStageChecks.h"

#include "MessageCodes.gen.h"
#include "ModuleClasses/Check/ProdProg/Module/ModuleFindings.h"
#include "ModuleClasses/Unit/ProdProg/Common/DisplayName.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/Module/ModuleCheckServices.h"
#include "ModuleClasses/Unit/ProdProg/Nest/CUnitCoreNestData.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"
#include "legacy/Release/ReleaseProfile.h"
#include "platform/TextCopy.h"
#include "platform/Trace.h"

#include <cstdio>
#include <cstring>

namespace {

using M = CUnitCoreModuleData;
using modulecheck::In;

constexpr std::uint32_t kModuleType = kMsg5479;
constexpr std::uint32_t kHeadType = kMsg547A;
constexpr std::uint32_t kTrayParts = kMsg547B;
constexpr std::uint32_t kRejectBox = kMsg547C;

constexpr std::int16_t kDieStage = 8;
constexpr std::int32_t kTrayUnitPosition = 11;

std::int16_t Stage1(M& m) { return static_cast<std::int16_t>(ModuleValue(&m, &M::GetProgStageType1)); }
std::int16_t Head1(M& m) { return static_cast<std::int16_t>(ModuleValue(&m, &M::GetProgHeadType1)); }

// The heads the stage serves, by the build.
bool DieStageHead(std::int16_t head) {
    // The first list holds for every build; the release profile can only add heads to it, never
    // take one away.
    const wox::ReleaseProfile& p = wox::Profile();
    return In(head, {1, 2, 3, 4, 7, 8, 9, 10}) || (p.dieHeadsZan && In(head, {15, 16, 17, 19})) ||
           (p.dieHeadZupv && head == 27);
}

// The heads that cannot take tray parts from the stage's module, by the build.
bool TrayRefusingHead(std::int16_t head) {
    // Head 15 is refused for tray parts under the same profile flag that lets the stage serve it
    // at all.
    return In(head, {1, 2, 7, 9}) || (wox::Profile().dieHeadsZan && head == 15);
}

// The reject box's limits in micrometres: a part is too large when both sides exceed `both` or
// one exceeds `one`.
struct BoxLimit {
    std::uint32_t both, one;
};
// With a long station and no dipping, the limits are 25000 and 55000: a part of 30000 by 26000 is
// too large because both sides exceed 25000, while 30000 by 20000 fits. Without the long station
// both parts fit.
BoxLimit RejectBoxLimit(bool dipping, bool longStation) {
    if (dipping) return longStation ? BoxLimit{23500, 25000} : BoxLimit{23500, 81500};
    return longStation ? BoxLimit{25000, 55000} : BoxLimit{55000, 81500};
}

// The stage names of these builds: the die-supply stages besides the common table.
void StageName(std::int16_t stage, char (&name)[DISPLAY_NAME_MAX]) {
    // These two stages are named here and do not reach the common table; other stages take their
    // name from it.
    if (stage == 8 || stage == 9) CopyText(name, stage == 8 ? "DOV8i" : "DOV12i");
    else GetStageTypeName(static_cast<std::uint16_t>(stage), name);
}

// Lets a failed read be traced and answered with 0 in one statement; status stays as the getter
// left it.
int Failed(const char* trace) {
    Trace(trace);
    return 0;
}

}  // namespace

int CheckDieStageUnits(CUnitCoreModuleData& module, ErrStatus* status) {
    const std::int32_t kind = ModuleValue(&module, &M::GetProgModuleKind);
    if ((kind != 1 && kind != 2) || Stage1(module) != kDieStage) return 1;
    return CheckDieUnitRule2(module, status) && CheckDieUnitRule3(module, status) &&
                   CheckDOVHeadWithPackage(module, status) &&
                   module.CheckKZHeadTrayInterfere(status) &&
                   CheckDieUnitRule1(module, status)
               ? 1
               : 0;
}

int CheckDieUnitRule2(CUnitCoreModuleData& module, ErrStatus* status) {
    const auto type = static_cast<std::uint16_t>(ModuleValue(&module, &M::GetProgModuleType));
    const auto revision = static_cast<std::uint16_t>(ModuleValue(&module, &M::GetProgModuleRevision));
    // Both parts must hold: revision 2 or 3 on a module of another type is still a finding.
    if (type == 2 && (revision == 2 || revision == 3)) return 1;
    char name[DISPLAY_NAME_MAX];
    GetModuleTypeName(type, revision, name);
    return modulecheck::Report(module, kModuleType, 0, {name}, status);
}

int CheckDieUnitRule3(CUnitCoreModuleData& module, ErrStatus* status) {
    const std::int16_t head = Head1(module);
    if (DieStageHead(head)) return 1;
    char stage[DISPLAY_NAME_MAX], name[DISPLAY_NAME_MAX];
    StageName(Stage1(module), stage);
    GetHeadTypeName(static_cast<std::uint16_t>(head), name);
    return modulecheck::Report(module, kHeadType, 0, {stage, name}, status);
}

// Looks for a used feeder at the tray position that holds a tray part, but only for the heads that
// refuse such parts; for other heads the feeders are not read. Unlike a finding, a failed read
// ends the check with a trace that shows which value was missing.
int CheckDOVHeadWithPackage(CUnitCoreModuleData& module, ErrStatus* status) {
    const std::int16_t head = Head1(module);
    if (!TrayRefusingHead(head)) return 1;
    CUnitCoreFeederData* feeders = CUnitCoreFeederData::GetInstance(module.CoreIndex());
    if (feeders == nullptr) return Failed("CheckDOVHeadWithPackage NG0");
    for (std::int16_t i = 0; i < feeders->FeederCount(); ++i) {
        std::int16_t uses = 0;
        if (!feeders->GetProgFdrSeqNum(i, &uses, status)) return Failed("CheckDOVHeadWithPackage NG0");
        // A feeder that no sequence uses cannot bring a tray part to the head.
        if (uses == 0) continue;
        std::int32_t id = 0, unit = 0, sub = 0;
        if (!feeders->GetProgFeederID(i, &id, status)) return Failed("CheckDOVHeadWithPackage NG1");
        if (!feeders->GetProgUnitPosID(i, &unit, status)) return Failed("CheckDOVHeadWithPackage NG2");
        if (!feeders->GetProgFeederSubSlotID(i, &sub, status)) return Failed("CheckDOVHeadWithPackage NG3");
        char type[24] = {};
        ErrStatus own{0, 0};
        feeders->GetProgPackType(unit, id, sub, type, &own);
        if (unit != kTrayUnitPosition || std::strcmp(type, "Tray") != 0) continue;
        char name[DISPLAY_NAME_MAX];
        GetHeadTypeName(static_cast<std::uint16_t>(head), name);
        // The message names only the head, so the first tray part found is enough and ends the
        // walk.
        return modulecheck::Report(module, kTrayParts, 0, {name}, status);
    }
    return 1;
}

// A part that is too large for the reject box is a finding only if the feeders have no suitable
// reject unit. The box limits depend on the nozzle station and on dipping, so both are read before
// the sizes are compared.
int CheckDieUnitRule1(CUnitCoreModuleData& module, ErrStatus* status) {
    const int core = module.CoreIndex();
    CUnitCoreNestData* nests = CUnitCoreNestData::GetInstance(core);
    std::int32_t longStation = 0;
    if (nests == nullptr || !nests->IsLongNozzleStation(0, &longStation, status)) return 0;
    CUnitCorePlaceSeq* places = CUnitCorePlaceSeq::GetInstance(core);
    CUnitCoreFeederData* feeders = CUnitCoreFeederData::GetInstance(core);
    if (places == nullptr || feeders == nullptr) return 0;
    std::int32_t dipping = 0;
    places->GetDipEnable(&dipping);
    std::uint16_t total = 0;
    ErrStatus own{0, 0};
    feeders->GetProgTotalPlaceSeq(&total, &own);
    const BoxLimit limit = RejectBoxLimit(dipping == 1, longStation == 1);
    bool tooLarge = false;
    for (std::uint16_t i = 0; i < total && !tooLarge; ++i) {
        std::int32_t x = 0, y = 0;
        places->GetProgVAPartSizeXY(static_cast<std::int16_t>(i), &x, &y, &own);
        // The comparison is unsigned, so a negative size counts as too large: -1 becomes
        // 4294967295, above every limit.
        const auto ux = static_cast<std::uint32_t>(x), uy = static_cast<std::uint32_t>(y);
        tooLarge = (ux > limit.both && uy > limit.both) || ux > limit.one || uy > limit.one;
    }
    if (!tooLarge) return 1;
    NGPRejectUnitTable reject{};
    feeders->GetProgNGPRejectUnitInfo(&reject, &own);
    // The count comes from the data, so the table size bounds the loop as well.
    for (std::int32_t k = 0; k < reject.count && k < kSmallUnitTableSize; ++k) {
        const NGPRejectUnitTable::Entry& e = reject.entry[k];
        // The side is the thousands digit of the feeder ID less one: 21003 gives 1003, then 1,
        // then side 0, while 12005 gives side 1. Only a unit of kind 1 or 2 on side 0 can take the
        // large parts.
        const std::int32_t side = (e.feederId % 10000) / 1000 - 1;
        if (side == 0 && (e.kind == 1 || e.kind == 2)) return 1;
    }
    char stage[DISPLAY_NAME_MAX];
    StageName(Stage1(module), stage);
    return modulecheck::Report(module, kRejectBox, 0, {stage}, status);
}
