// The check of feeders of unit type M (recognition codes 208 and 209, or parts that ask for feeder
// type M) against the part, the module, the head and the package.
//
// Codes: kMsg5749 (flag and code disagree), kMsg574C (module), kMsg574D (head), kMsg5732 (feeder
// indexing), kMsg574E (package type), kMsg574A (tape width), kMsg5736 (feed pitch).
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Common/DisplayName.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "platform/Trace.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <strings.h>

namespace {

constexpr std::uint32_t kUnitMFlag = kMsg5749;
constexpr std::uint32_t kUnitMModule = kMsg574C;
constexpr std::uint32_t kUnitMHead = kMsg574D;
constexpr std::uint32_t kUnitMIndexing = kMsg5732;
constexpr std::uint32_t kUnitMPackType = kMsg574E;
constexpr std::uint32_t kUnitMTapeWidth = kMsg574A;
constexpr std::uint32_t kUnitMPitch = kMsg5736;

// An empty set gives false, because find then returns end() at once.
bool In(std::int32_t value, std::initializer_list<std::int32_t> set) {
    return std::find(set.begin(), set.end(), value) != set.end();
}

// The tape width and the feed pitches (mm) of the two unit-M feeder kinds.
struct UnitMKind {
    std::int32_t recogCode;
    std::int16_t tapeWidth;
    // An initializer_list only refers to its numbers and does not own them. They live as long as
    // the table because kUnitMKinds is initialised in place with braces; a row copied out of a
    // temporary would refer to numbers that are gone.
    std::initializer_list<std::int32_t> pitches;
};
const UnitMKind kUnitMKinds[] = {{208, 8, {2, 4, 8}}, {209, 12, {4, 8, 12}}};

// Returns a pointer into the static table, so it stays valid for the whole run. A null result
// doubles as the answer that the feeder is not of a unit-M kind, which the check below relies on.
const UnitMKind* UnitMKindOf(std::int32_t recogCode) {
    for (const UnitMKind& k : kUnitMKinds)
        if (k.recogCode == recogCode) return &k;
    return nullptr;
}

}  // namespace

// Goes through the feeder records and lets each finding add a report instead of stopping at the
// first. How far a feeder gets depends on two signs: its recognition code (kind) and the part's
// request (flag). Either one brings the module and head checks, the flag brings indexing and
// package type, and both together bring tape width and pitch.
int CUnitCoreFeederData::CheckUnitMFeeders(ErrStatus* status) {
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(m_eOwnJobArea);
    for (std::int16_t i = 0; i < m_sFeederCount; ++i) {
        const FeederRecord& r = m_pRecords[i];
        if (r.PartNumIndex < 0) continue;  // a unit without a part
        std::int16_t useM = 0;
        ErrStatus own{0, 0};
        // Without the part's flag no feeder can be judged, so a failed read ends the whole check
        // with 0, not just this feeder.
        if (m_pPartNum == nullptr || !m_pPartNum->GetProgUseFeederTypeM(r.PartNumIndex, &useM, &own)) {
            *status = own;
            return 0;
        }
        const UnitMKind* kind = UnitMKindOf(r.RecogCode);
        const bool flag = useM != 0;
        char slot[kFeederSlotTextSize] = {}, package[kFeederTextSize] = {};
        GetSlotNoText(i, slot, &own);
        GetProgPackageName(r.UnitPosID, r.FeederID, r.SubSlot, package, &own);
        // Code 208 with a part that does not ask for type M is reported with "FALSE"; code 8 with
        // a part that does is reported with "TRUE". The feeder still goes on to the checks below.
        if ((kind != nullptr) != flag) {
            const char* args[] = {slot, r.PartNumber, flag ? "TRUE" : "FALSE"};
            PriReportRadial(kUnitMFlag, 3, args, status);
        }
        if (kind == nullptr && !flag) continue;
        // The start values all lie outside the accepted sets, so a value that is never read leads
        // to a report and not to a silent pass.
        std::int16_t revision = 0, moduleType = 0, head = 0, operation = 3;
        if (module == nullptr || !module->GetProgModuleRevision(&revision, &own)) Trace("!!!ChkRadialFdr_Mod:GetMod");
        if (!In(revision, {8, 9})) {
            if (module != nullptr) module->GetProgModuleType(&moduleType, &own);
            char name[DISPLAY_NAME_MAX] = {};
            GetModuleTypeName(static_cast<std::uint16_t>(moduleType), static_cast<std::uint16_t>(revision), name);
            const char* args[] = {name, slot};
            PriReportRadial(kUnitMModule, 2, args, status);
        }
        if (module == nullptr || !module->GetProgHeadType1(&head, &own)) Trace("!!!GetProgHeadType1");
        // head leaves 0 only through a read from module, so head 15 implies that module is not
        // null here.
        if (head == 15 && !module->GetProgZANOperationType(&operation, &own)) Trace("!!!GetProgZANOperationType");
        if (head != 15 || !In(operation, {1, 2})) {
            char headName[DISPLAY_NAME_MAX] = {}, operationName[DISPLAY_NAME_MAX] = {};
            GetHeadTypeName(static_cast<std::uint16_t>(head), headName);
            GetHeadOperationTypeName(operation, operationName);
            const char* args[] = {headName, operationName, slot};
            PriReportRadial(kUnitMHead, 3, args, status);
        }
        // A 208 or 209 feeder whose part does not ask for type M ends here, after the module and
        // head checks.
        if (!flag) continue;
        std::int32_t indexing = 0;
        // A failed read is only traced; the message is kept for an indexing value that was read
        // and is 0. The three reads below follow the same pattern.
        if (!GetProgAssignFeederIndexingSet(r.UnitPosID, r.FeederID, r.SubSlot, &indexing, &own)) {
            Trace("!!!IsRadialFdr:GetProgPackType");
        } else if (indexing == 0) {
            const char* args[] = {slot, r.FeederName, package};
            PriReportRadial(kUnitMIndexing, 3, args, status);
        }
        char type[kFeederTextSize] = {};
        if (!GetProgPackType(r.UnitPosID, r.FeederID, r.SubSlot, type, &own)) {
            Trace("!!!IsRadialFdr:GetProgPackType");
        } else if (strcasecmp(type, "Emboss") != 0) {
            const char* args[] = {slot, package, type};
            PriReportRadial(kUnitMPackType, 3, args, status);
        }
        // A feeder with another code has no row in the table, hence no width or pitch to compare
        // with.
        if (kind == nullptr) continue;
        std::int16_t width = 0, pitch = 0;
        char text[16] = {};
        if (!GetProgTapeWidthMM(r.UnitPosID, r.FeederID, r.SubSlot, &width, &own)) {
            Trace("!!!IsRadialFdr:GetProgPackType");
        } else if (width != kind->tapeWidth) {
            std::snprintf(text, sizeof text, "%dmm", width);
            const char* args[] = {slot, package, text};
            PriReportRadial(kUnitMTapeWidth, 3, args, status);
        }
        // Width and pitch are judged separately, so one feeder can get both messages. A pitch of
        // 12 is reported for code 208 and accepted for 209; a pitch of 2 is the other way round.
        if (!GetProgFeedPitch(r.UnitPosID, r.FeederID, r.SubSlot, &pitch, &own)) {
            Trace("!!!IsRadialFdr:GetProgPackType");
        } else if (!In(pitch, kind->pitches)) {
            std::snprintf(text, sizeof text, "%dmm", pitch);
            const char* args[] = {slot, package, text};
            PriReportRadial(kUnitMPitch, 3, args, status);
        }
    }
    // The result 1 means that the loop reached the end, not that the feeders passed; findings go
    // out through PriReportRadial.
    return 1;
}
