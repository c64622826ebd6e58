// The data checks of where a feeder may stand: the slot range of the module and head type, the
// lanes of a Prug feeder that the head cannot reach, the sub-slots of a package without feeder
// indexing, and the feed pitch of the 8 mm feeders.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Common/DisplayName.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "legacy/Predicates/ModuleRevision.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "ModuleClasses/Unit/ProdProg/Shared/SlotNumbering.h"
#include "Settings/CUnitControlDataCheck.h"
#include "platform/Trace.h"

#include <cstdio>
#include <iterator>

namespace {

// Four checks walk the feeder records and report each offending feeder through ReportCheckError,
// then go on to the next. They all pass at once when IgnoreRangeCheck is set or there are no
// feeders, and they return 1 whether or not something was reported. CheckFeederLimit and
// CheckPrugFeederLimit first need the module's type, revision and head from PriModuleSlotContext,
// which select a row of the tables below; without that context they check nothing. The other two
// depend only on the feeder's own data.
constexpr std::uint32_t kSlotRange = kMsg5720;
constexpr std::uint32_t kPrugLane = kMsg5731;
constexpr std::uint32_t kSubSlotWithoutIndexing = kMsg5732;
constexpr std::uint32_t kFeedPitch = kMsg5736;
constexpr std::int32_t kRecog8mmFeeder = 160;

// These head types have their own rows in both the slot ranges and the lane lists, so a type added
// here changes both checks.
bool IsSmallHead(std::int16_t head) { return head == 5 || head == 10 || head == 19; }

struct SlotRange {
    std::int32_t minimum, maximum;  // maximum 0: no check
};

// The permitted slots by module type, revision 3 or not, and head type 1.
SlotRange SlotRangeOf(std::int16_t type, bool revision3, std::int16_t head) {
    // Type 1 is decided before the revision is looked at. Head 5 gives slots 2 to 19 on type 1, 2
    // to 42 on a type 2 module of revision 3, and 2 to 44 on other type 2 modules.
    if (type == 1) return IsSmallHead(head) ? SlotRange{2, 19} : SlotRange{0, 0};
    if (revision3) return IsSmallHead(head) ? SlotRange{2, 42} : SlotRange{1, 44};
    return IsSmallHead(head) ? SlotRange{2, 44} : SlotRange{0, 0};
}

struct Lane {
    std::int32_t slot, subSlot;
};
// text repeats the lanes as they are shown in the message. IsForbidden uses only the array, so a
// change to one must be made in the other too.
struct PrugLanes {
    const Lane* lanes;
    std::size_t count;
    const char* text;
};

constexpr Lane kType1Small[] = {{2, 1}, {18, 5}, {18, 6}};
constexpr Lane kRev3Small[] = {{2, 1}, {2, 2}, {41, 6}, {42, 5}, {42, 6}, {43, 3}, {43, 4}, {43, 5}, {43, 6}};
constexpr Lane kRev3Other[] = {{42, 6}, {43, 5}, {43, 6}};
constexpr Lane kType2Small[] = {{2, 1}, {2, 2}, {43, 5}, {43, 6}};

// The lanes a Prug feeder may not use, by module type, revision (compared with 3) and head type 1.
PrugLanes PrugLanesOf(std::int16_t type, std::int16_t revision, std::int16_t head) {
    if (type == 1)
        return IsSmallHead(head) ? PrugLanes{kType1Small, std::size(kType1Small), "2-1, 18-5, 18-6"}
                                 : PrugLanes{nullptr, 0, ""};
    // Only the value 3 itself counts here, whereas CheckFeederLimit asks IsModuleRevision3.
    if (revision == 3)
        return IsSmallHead(head)
                   ? PrugLanes{kRev3Small, std::size(kRev3Small), "2-1, 2-2, 41-6, 42-5, 42-6, 43-3, 43-4, 43-5, 43-6"}
                   : PrugLanes{kRev3Other, std::size(kRev3Other), "42-6, 43-5, 43-6"};
    return IsSmallHead(head) ? PrugLanes{kType2Small, std::size(kType2Small), "2-1, 2-2, 43-5, 43-6"}
                             : PrugLanes{nullptr, 0, ""};
}

// A count of 0 gives false without touching the null lanes pointer of the empty rows.
bool IsForbidden(const PrugLanes& lanes, std::int32_t slot, std::int32_t subSlot) {
    for (std::size_t i = 0; i < lanes.count; ++i)
        if (lanes.lanes[i].slot == slot && lanes.lanes[i].subSlot == subSlot) return true;
    return false;
}

}  // namespace

// Fills the context for the two table checks. Use it only after true, as a false return can leave
// it partly filled. On true, type is 1 or 2 and both names are set.
bool CUnitCoreFeederData::PriModuleSlotContext(const char* func, ModuleSlotContext* context) const {
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(m_eOwnJobArea);
    std::uint32_t kind = 0;
    std::int16_t type = 0;
    ErrStatus own{0, 0};
    char trace[64] = {};
    if (module == nullptr || !module->GetProgModuleKind(&kind, &own) ||
        !module->GetProgModuleRevision(&context->revision, &own) || !module->GetProgModuleType(&type, &own)) {
        std::snprintf(trace, sizeof trace, "%s ERR", func);
        Trace(trace);
        return false;
    }
    context->type = static_cast<std::int16_t>(kind);
    // For kinds 1 and 2 the module type replaces the kind as the table key: kind 2 with type 1 is
    // looked up as type 1. Another type value is refused. Other kinds keep their number and are
    // turned away after the head types are read.
    if (kind == 1 || kind == 2) {
        if (type != 1 && type != 2) {
            std::snprintf(trace, sizeof trace, "%s NG4", func);
            Trace(trace);
            return false;
        }
        context->type = type;
    }
    if (!module->GetProgHeadType1(&context->head1, &own) || !module->GetProgHeadType2(&context->head2, &own)) return false;
    // A module kind without a row of the slot tables (a machine-type-2 module) has no slot check.
    if (context->type != 1 && context->type != 2) return false;
    GetModuleTypeName(static_cast<std::uint16_t>(context->type), static_cast<std::uint16_t>(context->revision),
                      context->typeName, sizeof context->typeName);
    GetHeadTypeName(static_cast<std::uint16_t>(context->head1), context->headName, sizeof context->headName);
    return true;
}

// text must have room for kFeederSlotTextSize bytes. The position is made zero-based first, and
// adjusted then passes that index through FromBaseSlotIndex.
void CUnitCoreFeederData::PriSlotText(const FeederRecord& r, bool adjusted, char* text) const {
    const std::int16_t stageType = PriStageType(0);
    auto index = static_cast<std::int16_t>(r.FeederID % 100 - 1);
    if (adjusted) index = FromBaseSlotIndex(stageType, index);
    MakeSlotPosText(stageType, 0, index, static_cast<std::int16_t>(r.UnitPosID), 0, text, kFeederSlotTextSize, 0);
}

// Handles only feeders on sub-slot 0; CheckPrugFeederLimit and CheckFeederSlotRange take the other
// sub-slots.
int CUnitCoreFeederData::CheckFeederLimit(ErrStatus* status) {
    if (IgnoreRangeCheck() != 0 || m_sFeederCount == 0) return 1;
    Trace("CheckFeederLimit");
    ModuleSlotContext module{};
    if (!PriModuleSlotContext("CheckFeederLimit", &module)) return 1;
    const SlotRange range = SlotRangeOf(module.type, IsModuleRevision3(module.revision) != 0, module.head1);
    if (range.maximum == 0) return 1;
    // Both stage types are fetched once, before the loop, and then picked by the side of each
    // feeder.
    const std::int16_t stageTypes[] = {PriStageType(0), PriStageType(1)};
    for (std::int16_t i = 0; i < m_sFeederCount; ++i) {
        const FeederRecord& r = m_pRecords[i];
        if (!IsFeederSlotPos(r.FeederID) || r.SubSlot != 0) continue;
        // A FeederID of neither stage digit has no stage type: the module's own lower limit holds.
        const std::int16_t side = GetPosSide(r.FeederID);
        const std::int16_t stageType = side == 0 || side == 1 ? stageTypes[side] : 0;
        // The stage type can raise the lower limit, while the upper one stays that of the module.
        // With a range of 2 to 44, slot 30 passes on stage type 7, whose limit is 27, and is
        // outside on stage type 6, whose limit is 39.
        const std::int32_t lower = stageType == 6 || stageType == 20 ? 39 : stageType == 7 ? 27 : range.minimum;
        const std::int32_t slot = FeederSlot(r.FeederID);
        if (slot >= lower && slot <= range.maximum) continue;
        std::int16_t shape = -1;
        std::uint8_t pinTransfer = 0;
        ErrStatus own{0, 0};
        // Reached only by feeders outside the range. A part with pin transfer is exempt, and so is
        // a feeder whose shape or pin transfer flag cannot be read, so neither gives a message.
        if (!GetFdrPartShapeIdx(r.UnitPosID, r.FeederID, r.SubSlot, &shape, &own) || m_pPartShape == nullptr ||
            !m_pPartShape->GetProgDoPinTransSeq(shape, &pinTransfer, &own) || pinTransfer == 1)
            continue;
        char slotText[12] = {}, lowerText[12] = {}, upperText[12] = {};
        std::snprintf(slotText, sizeof slotText, "%d", slot);
        std::snprintf(lowerText, sizeof lowerText, "%d", lower);
        std::snprintf(upperText, sizeof upperText, "%d", range.maximum);
        const char* args[] = {module.typeName, module.headName, "NULL", slotText, lowerText, upperText};
        *status = {kSlotRange, 0};
        ReportCheckError(6, args, status);
    }
    return 1;
}

// Compares slot and sub-slot together with the lane list. On a type 2 module of revision 3 with
// head 4, slot 43 is reported on sub-slots 5 and 6 but not on 4.
int CUnitCoreFeederData::CheckPrugFeederLimit(ErrStatus* status) {
    if (IgnoreRangeCheck() != 0 || m_sFeederCount == 0) return 1;
    ModuleSlotContext module{};
    if (!PriModuleSlotContext("CheckPrugFeederLimit", &module)) return 1;
    const PrugLanes lanes = PrugLanesOf(module.type, module.revision, module.head1);
    // A module and head without a lane list have nothing to compare.
    if (lanes.count == 0) return 1;
    for (std::int16_t i = 0; i < m_sFeederCount; ++i) {
        const FeederRecord& r = m_pRecords[i];
        if (!IsFeederSlotPos(r.FeederID) || r.SubSlot == 0 || !IsForbidden(lanes, FeederSlot(r.FeederID), r.SubSlot))
            continue;
        char lane[24] = {};
        std::snprintf(lane, sizeof lane, "%d-%d", FeederSlot(r.FeederID), r.SubSlot);
        const char* args[] = {module.typeName, module.headName, r.FeederName, lane, lanes.text, ""};
        *status = {kPrugLane, 0};
        ReportCheckError(6, args, status);
    }
    return 1;
}

// A feeder on a sub-slot needs a package with feeder indexing, whatever the module or head.
int CUnitCoreFeederData::CheckFeederSlotRange(ErrStatus* status) {
    if (IgnoreRangeCheck() != 0 || m_sFeederCount == 0) return 1;
    for (std::int16_t i = 0; i < m_sFeederCount; ++i) {
        const FeederRecord& r = m_pRecords[i];
        if (!IsFeederSlotPos(r.FeederID) || r.SubSlot == 0) continue;
        std::int32_t indexing = 0;
        ErrStatus own{0, 0};
        // An unreadable setting counts as no indexing, so the feeder is reported and not passed
        // over.
        if (!GetProgAssignFeederIndexingSet(r.UnitPosID, r.FeederID, r.SubSlot, &indexing, &own)) indexing = 0;
        if (indexing != 0) continue;
        char lane[24] = {}, package[kFeederTextSize] = {};
        // The slot is padded to five places: slot 7 on sub-slot 2 reads as four blanks and then
        // 7-2.
        std::snprintf(lane, sizeof lane, "%5d-%d", FeederSlot(r.FeederID), r.SubSlot);
        // Cleared so that the package read does not start with the status of a failed indexing
        // read.
        own = {0, 0};
        GetProgPackageName(r.UnitPosID, r.FeederID, r.SubSlot, package, &own);
        const char* args[] = {lane, r.FeederName, package};
        *status = {kSubSlotWithoutIndexing, 0};
        ReportCheckError(3, args, status);
    }
    return 1;
}

// Reports a feeder of recognition code 160 when its pitch is 8 and its package has feeder
// indexing; all these conditions must hold together.
int CUnitCoreFeederData::CheckFeederFeedPitch(ErrStatus* status) {
    if (IgnoreRangeCheck() != 0 || m_sFeederCount == 0) return 1;
    for (std::int16_t i = 0; i < m_sFeederCount; ++i) {
        const FeederRecord& r = m_pRecords[i];
        if (!IsFeederSlotPos(r.FeederID) || r.RecogCode != kRecog8mmFeeder) continue;
        std::int16_t pitch = 0;
        std::int32_t indexing = 0;
        ErrStatus own{0, 0};
        // Unlike in CheckFeederSlotRange, a failed read passes the feeder over, since the finding
        // needs both values.
        if (!GetProgFeedPitch(r.UnitPosID, r.FeederID, r.SubSlot, &pitch, &own) ||
            !GetProgAssignFeederIndexingSet(r.UnitPosID, r.FeederID, r.SubSlot, &indexing, &own) || pitch != 8 ||
            indexing == 0)
            continue;
        char slot[kFeederSlotTextSize] = {}, package[kFeederTextSize] = {}, pitchText[16] = {};
        PriSlotText(r, true, slot);
        GetProgPackageName(r.UnitPosID, r.FeederID, r.SubSlot, package, &own);
        std::snprintf(pitchText, sizeof pitchText, "%dmm", pitch);
        const char* args[] = {slot, package, pitchText};
        *status = {kFeedPitch, 0};
        ReportCheckError(3, args, status);
    }
    return 1;
}
