// The module checks of the feeder set-up against the stage type and the heads: the slots that a
// SOVE-K2 stage keeps for its reject conveyor, the segment feeders a stage holds, the Prug and
// bulk case feeders that only some heads serve, and the part-presence check of taped parts.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Common/DisplayName.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/Module/ModuleCheckServices.h"
#include "ModuleClasses/Unit/ProdProg/Shared/SlotNumbering.h"
#include "platform/NumericHelpers.h"
#include "platform/Trace.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

constexpr std::uint32_t kStageKeepsSlots = kMsg5459;
constexpr std::uint32_t kSegmentFeederCount = kMsg5728;
constexpr std::uint32_t kPrugFeederHead = kMsgAB4A;
constexpr std::uint32_t kBulkCaseFeederHead = kMsgAB49;
constexpr std::uint32_t kPresenceHeightLow = kMsg5463;
constexpr std::uint32_t kPresenceDetection = kMsg54C6;
constexpr std::int16_t kStageSoveK2 = 202;
// Compared with RecogCode when the profile does not use the recognition text.
constexpr std::int32_t kRecogBulkCase = 176;
// This head has opposite effects in two checks: CheckPrugFeeder reports it, while
// CheckBulkCaseChangeFeeder accepts it unless the module kind is 6.
constexpr std::int16_t kHeadBulkCase = 21;
constexpr std::int32_t kPresenceMinHeight = 80;  // micrometres

// The segment feeders a stage may hold; 0: no limit.
std::int32_t SegmentFeederLimit(std::int32_t moduleKind, std::int16_t stageType) {
    // Kind 1 has one limit whatever its stage. For kind 2 the stage decides: stage 7 takes 8, so a
    // ninth segment feeder is reported, while stages 6 and 20 are not limited. Other kinds have no
    // limit.
    if (moduleKind == 1) return 14;
    if (moduleKind != 2 || stageType == 6 || stageType == 20) return 0;
    return stageType == 7 ? 8 : 24;
}

// A feeder of stage 1 at its positions 18 to 25.
bool IsSoveK2ReservedSlot(std::int32_t feederId) {
    // The thousands digit is the stage, the hundreds digit must be 0 and the last two digits are
    // the position. 1018 and 1025 match; 1026, 1118 and 2018 do not. Digits above the thousands
    // are ignored, so 21020 matches too.
    return (feederId / 1000) % 10 == 1 && (feederId / 100) % 10 == 0 && feederId % 100 >= 18 && feederId % 100 <= 25;
}

// The added 0.1 keeps a height stored just under a whole micrometre from losing one when
// truncated: 0.079999 mm becomes 80.099 and gives 80, while 0.0795 mm becomes 79.6 and gives 79.
std::int32_t Micrometres(double mm) { return TruncToInt(mm * 1000 + 0.1); }

}  // namespace

// Looks the unit up by the module's own job area on each call. The result can be null, and the
// checks below test for it.
CUnitCoreFeederData* CUnitCoreModuleData::PriFeeders() const { return CUnitCoreFeederData::GetInstance(m_eOwnJobArea); }

// Gives the type for the tests and the name for the message in one call. GetStageTypeName is
// passed no size, so the buffer should have DISPLAY_NAME_MAX characters, as the callers here
// provide.
std::int16_t CUnitCoreModuleData::PriStageType1Name(char* name) {
    const auto stageType = static_cast<std::int16_t>(ModuleValue(this, &CUnitCoreModuleData::GetProgStageType1));
    GetStageTypeName(static_cast<std::uint16_t>(stageType), name);
    return stageType;
}

// Adds up feeders in the reserved slots, glue trial units and flux units on side 0. One or more of
// them give a single finding, which names the stage and not the count.
int CUnitCoreModuleData::CheckStageTypeFeederSetup(ErrStatus* status) {
    char stageName[DISPLAY_NAME_MAX] = {};
    CUnitCoreFeederData* feeders = PriFeeders();
    if (PriStageType1Name(stageName) != kStageSoveK2 || feeders == nullptr) return 1;
    std::int32_t count = 0;
    // SeqNum is not tested, so a feeder without placements also occupies a reserved slot.
    for (std::int16_t i = 0; i < feeders->FeederCount(); ++i)
        if (IsSoveK2ReservedSlot(feeders->Records()[i].FeederID)) ++count;
    GlueTrialUnitTable glue{};
    FluxUnitTable flux{};
    ErrStatus own{0, 0};
    // An unreadable glue or flux table adds nothing and does not end the check; its error stays in
    // own.
    if (feeders->GetProgGlueTrialUnitInfo(&glue, &own))
        for (std::int32_t i = 0; i < glue.count; ++i)
            if (GetPosSide(glue.entry[i].feederId) == 0) ++count;
    if (feeders->GetProgFluxUnitInfo(&flux, &own))
        for (std::int32_t i = 0; i < flux.Stored(); ++i)
            if (GetPosSide(flux.entry[i].feederId) == 0) ++count;
    if (count == 0) return 1;
    const char* args[] = {stageName};
    *status = {kStageKeepsSlots, 0};
    return ReportCheckError(1, args, status);
}

// Segment feeders are counted whether or not they have placements, but the check passes when no
// feeder at all has any. On module kind 1, 15 segment feeders with one feeder in use exceed the
// limit of 14 and are reported.
int CUnitCoreModuleData::CheckSegmentFeeder(ErrStatus* status) {
    Trace("CheckSegmentFeeder");
    CUnitCoreFeederData* feeders = PriFeeders();
    if (feeders == nullptr) return 1;
    std::int32_t used = 0, segments = 0;
    for (std::int16_t i = 0; i < feeders->FeederCount(); ++i) {
        const FeederRecord& r = feeders->Records()[i];
        if (r.SeqNum != 0) ++used;
        if (strncasecmp(r.FeederName, "PUMRO", 5) == 0) ++segments;
    }
    if (used == 0) return 1;
    char stageName[DISPLAY_NAME_MAX] = {};
    const std::int16_t stageType = PriStageType1Name(stageName);
    const std::int32_t limit = SegmentFeederLimit(m_lModuleKind, stageType);
    if (limit == 0 || segments <= limit) return 1;
    // The limit shown is the one applied.
    char count[12] = {}, limitText[12] = {};
    // Twelve characters hold any 32-bit number: 11 for -2147483648 and one for the terminator.
    std::snprintf(count, sizeof count, "%d", segments);
    std::snprintf(limitText, sizeof limitText, "%d", limit);
    const char* args[] = {stageName, count, limitText};
    *status = {kSegmentFeederCount, 0};
    return ReportCheckError(3, args, status);
}

// The first matching feeder with placements settles the answer, since module kind and head type
// are the same for all feeders. There is at most one finding, given when the kind is 6 or the head
// is 21. The name prefix must match in letter case.
int CUnitCoreModuleData::CheckPrugFeeder(ErrStatus* status) {
    Trace("CheckPrugFeeder");
    CUnitCoreFeederData* feeders = PriFeeders();
    if (feeders == nullptr) return 1;
    for (std::int16_t i = 0; i < feeders->FeederCount(); ++i) {
        const FeederRecord& r = feeders->Records()[i];
        if (r.SeqNum == 0 || std::strncmp(r.FeederName, "PU-ENZ", 6) != 0) continue;
        if (m_lModuleKind != 6 && ModuleValue(this, &CUnitCoreModuleData::GetProgHeadType1) != kHeadBulkCase) return 1;
        *status = {kPrugFeederHead, 0};
        return ReportHeadTypes(*this, status);
    }
    return 1;
}

int CUnitCoreModuleData::CheckBulkCaseChangeFeeder(ErrStatus* status) {
    Trace("CheckBulkCaseChangeFeeder");
    CUnitCoreFeederData* feeders = PriFeeders();
    if (feeders == nullptr) return 1;
    for (std::int16_t i = 0; i < feeders->FeederCount(); ++i) {
        const FeederRecord& r = feeders->Records()[i];
        // The profile decides which field identifies the feeder: the start of the text or the
        // numeric code. The other field is ignored, even if it would match.
        const bool bulkCase = wox::Profile().feederRecogText ? std::strncmp(r.RecogText, "PUQ", 3) == 0
                                                              : r.RecogCode == kRecogBulkCase;
        if (r.SeqNum == 0 || !bulkCase) continue;
        // The head test is the reverse of the one in CheckPrugFeeder: head 21 passes here. Module
        // kind 6 is reported in both, whatever its head.
        if (m_lModuleKind != 6 && ModuleValue(this, &CUnitCoreModuleData::GetProgHeadType1) == kHeadBulkCase) return 1;
        *status = {kBulkCaseFeederHead, 0};
        return ReportHeadTypes(*this, status);
    }
    return 1;
}

// Reports feeders in use that hold Paper or Emboss parts with the pickup check switched on; the
// height chooses which finding. Findings leave the answer at 1, and 0 means that a pack type or a
// height could not be read.
int CUnitCoreModuleData::CheckPartPresenceDetectionHeight(ErrStatus* status) {
    const auto head = static_cast<std::int16_t>(ModuleValue(this, &CUnitCoreModuleData::GetProgHeadType1));
    CUnitCoreFeederData* feeders = PriFeeders();
    if (head == 10 || head == 19 || feeders == nullptr) return 1;
    char headName[DISPLAY_NAME_MAX] = {};
    GetHeadTypeName(static_cast<std::uint16_t>(head), headName);
    for (std::int16_t i = 0; i < feeders->FeederCount(); ++i) {
        if (feeders->Records()[i].SeqNum == 0) continue;
        char type[kFeederTextSize] = {};
        std::int32_t check = 0;
        ErrStatus own{0, 0};
        if (!feeders->GetProgPackType(i, type, &own)) return 0;
        // The height is read after this filter, so an unreadable height matters only for a taped
        // part with the check on. A failed read of the check flag skips the feeder instead of
        // ending the pass.
        if ((strcasecmp(type, "Paper") != 0 && strcasecmp(type, "Emboss") != 0) ||
            !feeders->GetProgDoPickupFeederCheck(i, &check, &own) || check == 0)
            continue;
        char partNum[kFeederTextSize] = {}, shape[kFeederTextSize] = {};
        double height = 0;
        if (!feeders->GetProgHeight(i, &height, &own)) return 0;
        feeders->GetProgPartNum(i, partNum, &own);
        feeders->GetProgShapName(i, shape, &own);
        // SubErrCode 0: the low part's finding is the warning form.
        if (Micrometres(height) < kPresenceMinHeight) {
            const char* args[] = {shape};
            *status = {kPresenceHeightLow, 0};
            ReportCheckError(1, args, status);
        } else {
            // A height of 0.080 mm gives 80, which is not below the minimum, and lands here; 0.079
            // mm gives 79 and takes the branch above.
            const char* args[] = {partNum, shape, headName};
            *status = {kPresenceDetection, 0};
            ReportCheckError(3, args, status);
        }
    }
    return 1;
}
