// The module's steps on trays, belt-stick feeders and reject units against its stage and head:
// heads a tray unit serves, heads that pick from a belt stick, the separated reject box beside
// coplanarity, the reject tray's pitch, and the reporters of the reject tray's stage and the
// reject units.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Common/DisplayName.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/Module/ModuleCheckServices.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"
#include "platform/ErrorReport.h"
#include "platform/NumericHelpers.h"
#include "platform/Trace.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <strings.h>

namespace {

// Compares tray, belt-stick and reject-unit data with the module's head, stage and parts, and
// reports combinations that do not fit. A finding first puts its message code in the caller's
// status and then hands the texts to a report call, so the code has to be set before that call.
// The stage reporters share PriReportStage, which puts the stage name ahead of their own text. In
// the feeder and pitch checks, data that cannot be read counts as a pass, and the lookup errors go
// to a local status so that the caller's one is left for findings.
constexpr std::uint32_t kTrayUnitHead = kMsg545D;
constexpr std::uint32_t kRejectUnitPartSize = kMsg545E;
constexpr std::uint32_t kRejectUnitSlot = kMsg5462;
constexpr std::uint32_t kBeltStickHead = kMsg5487;
constexpr std::uint32_t kRejectBoxCoplanarity = kMsg54B6;
constexpr std::uint32_t kRejectTrayStage = kMsg54C4;
constexpr std::uint32_t kRejectTrayPitch = kMsg54C5;

bool In(std::int32_t value, std::initializer_list<std::int32_t> set) {
    return std::find(set.begin(), set.end(), value) != set.end();
}

// The belt-stick feeders that a tool-changing head picks from ("PULDE-NAVR", any case).
const char kZKBeltStickName[] = "PULDE-NAVR";

// A feeder beside a belt-stick unit: the same unit position and a FeederID within 2.
bool BesideBeltStick(const FeederPosTable& sticks, const FeederRecord& r) {
    // Both conditions must hold for the same entry: with a stick of FeederID 10, feeders 8 to 12
    // at that unit position count as beside it, and 13 does not.
    for (std::int32_t e = 0; e < sticks.count; ++e)
        if (sticks.entry[e].unitPosId == r.UnitPosID && std::abs(sticks.entry[e].feederId - r.FeederID) <= 2)
            return true;
    return false;
}

const char* RejectTrayText(std::int16_t rejectTray) {
    static const char* const kTexts[] = {"No", "Yes", "Yes[ALL Parts]"};
    // The range test guards the table index; a value outside 0 to 2 gives an empty text.
    return rejectTray >= 0 && rejectTray <= 2 ? kTexts[rejectTray] : "";
}

const char* CoplanarityText(std::int16_t coplanarity) {
    static const char* const kTexts[] = {"Sensor", "3DVer1", "3DVer2"};
    // The values start at 1 while the table starts at 0, hence the shift: 2 gives "3DVer1". Zero
    // and values above 3 read "None".
    return coplanarity >= 1 && coplanarity <= 3 ? kTexts[coplanarity - 1] : "None";
}

}  // namespace

// Supplies the texts only, so the caller must have put the message code in status. A null a2
// lowers the count to 1, which keeps the null pointer out of the texts that are announced.
int CUnitCoreModuleData::PriReportStage(const char* a2, ErrStatus* status) {
    char stage[DISPLAY_NAME_MAX] = {};
    PriStageType1Name(stage);
    const char* args[] = {stage, a2};
    return ReportCheckError(a2 == nullptr ? 1 : 2, args, status);
}

int CUnitCoreModuleData::CheckTrayUnitHeadType(ErrStatus* status) {
    const auto head = ModuleValue(this, &CUnitCoreModuleData::GetProgHeadType1);
    // Heads 20 and 25 pass here but are absent from the otherwise equal list of the belt-stick
    // step, so the two lists cannot be merged.
    if (In(head, {3, 4, 5, 6, 8, 10, 11, 13, 16, 17, 18, 19, 20, 25, 27})) return 1;
    char name[DISPLAY_NAME_MAX] = {};
    GetHeadTypeName(static_cast<std::uint16_t>(head), name);
    *status = {kTrayUnitHead, 0};
    return PriReportStage(name, status);
}

int CUnitCoreModuleData::CheckBeltStickFeederHeadType(ErrStatus* status) {
    Trace("CheckBeltStickFeederHeadType");
    CUnitCoreFeederData* feeders = PriFeeders();
    FeederPosTable sticks{};
    ErrStatus own{0, 0};
    // Without feeder data or belt-stick information there is nothing to compare, and the step
    // passes.
    if (feeders == nullptr || !feeders->GetProgBeltStickInfo(&sticks, &own)) return 1;
    for (std::int16_t i = 0; i < feeders->FeederCount(); ++i) {
        const FeederRecord& r = feeders->Records()[i];
        // Records with a SeqNum of 0 are passed over before their position is looked at.
        if (r.SeqNum == 0 || !BesideBeltStick(sticks, r)) continue;
        const auto head = ModuleValue(this, &CUnitCoreModuleData::GetProgHeadType1);
        // Module kind 6 is a finding whatever its head. The verdict rests on the module and not on
        // the feeder, so the first feeder beside a stick settles it and the loop ends either way.
        if (m_lModuleKind != 6 && In(head, {3, 4, 5, 6, 8, 10, 11, 13, 16, 17, 18, 19, 27})) return 1;
        *status = {kBeltStickHead, 0};
        return ReportHeadTypes(*this, status);
    }
    return 1;
}

// Unlike the head type step, this one reports each offending feeder and goes on, and it answers 1
// even after findings.
int CUnitCoreModuleData::CheckBeltStickFeederforZK(ErrStatus* status) {
    Trace("CheckBeltStickFeederforZK");
    CUnitCoreFeederData* feeders = PriFeeders();
    CUnitCorePlaceSeq* places = PriPlaces();
    FeederPosTable sticks{};
    ErrStatus own{0, 0};
    if (feeders == nullptr || !feeders->GetProgBeltStickInfo(&sticks, &own)) return 1;
    // From the first such feeder beside a belt stick on, every later one is held to its tool.
    bool beside = false;
    for (std::int16_t i = 0; i < feeders->FeederCount(); ++i) {
        const FeederRecord& r = feeders->Records()[i];
        // Compares the first 10 characters, so a longer name that starts with the constant matches
        // too. The length comes from sizeof, which is right only while the constant is an array
        // and not a pointer.
        if (r.SeqNum == 0 || strncasecmp(r.FeederName, kZKBeltStickName, sizeof kZKBeltStickName - 1) != 0) continue;
        beside = beside || BesideBeltStick(sticks, r);
        if (!beside) continue;
        std::int16_t kind = 0;
        // Without placement data the kind stays 0, which is neither 1 nor 2, so the feeder is
        // reported.
        if (places != nullptr) places->GetToolKindByFdrIdx(i, &kind);
        if (kind == 1 || kind == 2) continue;
        TracePrintf("BeltStickNG: %d %d", static_cast<int>(kind), static_cast<int>(i));
        *status = {kBeltStickHead, 0};
        ReportHeadTypes(*this, status);
    }
    return 1;
}

int CUnitCoreModuleData::CheckSeparatedRejectBoxCoplanarity(std::int32_t boxType, ErrStatus* status) {
    // The conflict needs both a reject box and a coplanarity setting; if either is 0 the step
    // passes.
    if (boxType == 0 || m_pModuleRecord == nullptr || m_pModuleRecord->Coplanarity1 == 0) return 1;
    if (boxType != 1) Trace("SeparatedRejectBox Type NG");
    char stage[DISPLAY_NAME_MAX] = {};
    PriStageType1Name(stage);
    // Box type 1 has a text of its own; other nonzero types are traced above and still reported,
    // with "None" in its place.
    const char* args[] = {stage, boxType == 1 ? "PIVEN" : "None", CoplanarityText(m_pModuleRecord->Coplanarity1)};
    *status = {kRejectBoxCoplanarity, 0};
    return ReportCheckError(3, args, status);
}

int CUnitCoreModuleData::ReportRejectTrayStage(ErrStatus* status) {
    const auto rejectTray = static_cast<std::int16_t>(ModuleValue(this, &CUnitCoreModuleData::GetProgRejectTray));
    SetUnitErr(kRejectTrayStage, 0, status);
    PriReportStage(RejectTrayText(rejectTray), status);
    // The answer is 0 whatever the report call returned, unlike the two reporters below, which
    // pass its result on.
    return 0;
}

int CUnitCoreModuleData::ReportRejectUnitSlot(std::int32_t slot, ErrStatus* status) {
    // Twelve characters hold the longest 32-bit value, "-2147483648", with its terminator.
    char text[12] = {};
    std::snprintf(text, sizeof text, "%d", slot);
    *status = {kRejectUnitSlot, 0};
    return PriReportStage(text, status);
}

int CUnitCoreModuleData::ReportRejectUnitPartSize(ErrStatus* status) {
    *status = {kRejectUnitPartSize, 0};
    // The null text makes the stage name the sole argument.
    return PriReportStage(nullptr, status);
}

int CUnitCoreModuleData::CheckRejectTrayPitch(std::int16_t partNum, std::int16_t feeder, ErrStatus* status) {
    CUnitCoreFeederData* feeders = PriFeeders();
    CUnitCorePartNum* parts = CUnitCorePartNum::GetInstance(CoreIndex());
    std::int32_t feederId = 0, unitPos = 0, subSlot = 0;
    double columnPitch = 0, rowPitch = 0, length = 0, width = 0;
    ErrStatus own{0, 0};
    // The order matters: the feeder ID, unit position and sub slot read first are the keys of the
    // two pitch lookups. The first failure stops the chain and the step passes.
    if (feeders == nullptr || parts == nullptr || !feeders->GetProgFeederID(feeder, &feederId, &own) ||
        !feeders->GetProgUnitPosID(feeder, &unitPos, &own) || !feeders->GetProgFeederSubSlotID(feeder, &subSlot, &own) ||
        !feeders->GetProgTrayColumnPitch(unitPos, feederId, subSlot, &columnPitch, &own) ||
        !feeders->GetProgTrayRowPitch(unitPos, feederId, subSlot, &rowPitch, &own) ||
        !parts->GetProgMaxLength(partNum, &length, &own) || !parts->GetProgMaxWidth(partNum, &width, &own))
        return 1;
    // Whole micrometres, cut: the part's larger side under the larger pitch, its smaller side under
    // the smaller one.
    const auto um = [](double mm) { return TruncToInt64(mm * 1000.0); };
    // Sorting both pairs makes the comparison independent of how the part lies. With pitches of 12
    // and 8 mm, a part of 7.5 x 11.5 mm gives 11500 < 12000 and 7500 < 8000 and passes.
    const std::int64_t pitchLarge = std::max(um(columnPitch), um(rowPitch)), pitchSmall = std::min(um(columnPitch), um(rowPitch));
    const std::int64_t partLarge = std::max(um(length), um(width)), partSmall = std::min(um(length), um(width));
    // Both comparisons are strict, so a part exactly as large as the pitch is reported.
    if (partLarge < pitchLarge && partSmall < pitchSmall) return 1;
    char part[kPartTextSize + 1] = {}, package[kPartTextSize + 1] = {}, column[24], row[24];
    // The answers of these two lookups are not tested, since they only supply message texts; both
    // buffers start out empty.
    feeders->GetProgPartNum(feeder, part, &own);
    feeders->GetProgPackageName(unitPos, feederId, subSlot, package, &own);
    // The message shows the pitches as column and row, in mm and not sorted by size as in the
    // comparison.
    std::snprintf(column, sizeof column, "%.3f", columnPitch);
    std::snprintf(row, sizeof row, "%.3f", rowPitch);
    const char* args[] = {part, package, column, row};
    SetUnitErr(kRejectTrayPitch, 0, status);
    return ReportCheckError(4, args, status);
}
