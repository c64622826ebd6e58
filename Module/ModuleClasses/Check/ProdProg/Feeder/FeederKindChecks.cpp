// The data checks of feeder kinds and counts: bulk case feeders and their packages, group devices
// of one side, the supply direction of a package, the number of parts of a module, the LCR unit
// beside an LCR feeder, the glue units of glue sequences, and the squeegee heights of the
// flux-dipping shapes.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/GlueSeq/CUnitCoreGlueSeq.h"
#include "ModuleClasses/Unit/ProdProg/GroupDevice/CUnitCoreGroupDeviceData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/Shared/SlotNumbering.h"
#include "Settings/CUnitControlDataCheck.h"
#include "platform/ErrorReport.h"
#include "platform/Trace.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

// Checks the feeder records of one job area for kinds, packages and counts that do not go
// together. The methods are independent and read the same records and counters of the unit, and a
// few ask the group device, glue sequence or module unit as well. Most walk the records, skip
// those that do not concern them or cannot be read, and send one report per finding. A finding
// does not end a walk, and the methods with a walk return 1 whether or not they reported anything.
constexpr std::uint32_t kPartCountOver = kMsg572F;
constexpr std::uint32_t kSameGroupSingleSide = kMsg572C;
constexpr std::uint32_t kSqueegeeHeightRange = kMsg5722;
constexpr std::uint32_t kSupplyDirection = kMsg5735;
constexpr std::uint32_t kBulkCaseType = kMsg573A;
constexpr std::uint32_t kBulkPackType = kMsg573B;
constexpr std::uint32_t kBulkGroupDevice = kMsg573C;
constexpr std::uint32_t kLcrFeeder = kMsg5742;
constexpr std::uint32_t kGlueUnitMissing = kMsg5721;
constexpr std::int32_t kRecogBulkCase = 176;
constexpr std::int32_t kPartsPerModule = 150;
constexpr std::int32_t kSingleSide = 1;
constexpr std::size_t kGroupNameCompared = 64;

// The angle of a diagonal part direction (4 to 7); null for the others.
const char* DiagonalAngle(std::int16_t direction) {
    static const char* const kAngles[] = {"45", "135", "225", "315"};
    // The subtraction turns the direction into a table index, so the range test has to come first:
    // direction 5 gives entry 1, which is "135".
    return direction >= 4 && direction <= 7 ? kAngles[direction - 4] : nullptr;
}

}  // namespace

// Makes two tests on each bulk case feeder: its package must be of type Bulk, and the bulk case
// type of its part must match the feeder name. Nothing is checked while IgnoreRangeCheck is set.
int CUnitCoreFeederData::CheckBulkFeederPackType(ErrStatus* status) {
    if (IgnoreRangeCheck() != 0 || m_sFeederCount == 0) return 1;
    for (std::int16_t i = 0; i < m_sFeederCount; ++i) {
        const FeederRecord& r = m_pRecords[i];
        if (!IsFeederSlotPos(r.FeederID) || r.RecogCode != kRecogBulkCase) continue;
        char type[kFeederTextSize] = {}, package[kFeederTextSize] = {}, slot[kFeederSlotTextSize] = {};
        // A local status for each record keeps failed reads out of *status, which is written only
        // for a finding.
        ErrStatus own{0, 0};
        if (!GetProgPackType(r.UnitPosID, r.FeederID, r.SubSlot, type, &own)) continue;
        GetProgPackageName(r.UnitPosID, r.FeederID, r.SubSlot, package, &own);
        PriSlotText(r, true, slot);
        // Case does not matter here, so "BULK" is accepted. A wrong package type ends the work on
        // this record, as comparing case types would then say nothing more.
        if (strcasecmp(type, "Bulk") != 0) {
            const char* args[] = {slot, package, type};
            *status = {kBulkPackType, 0};
            ReportCheckError(3, args, status);
            continue;
        }
        char caseType[kFeederTextSize] = {};
        // Unlike the package type, this comparison is case-sensitive, and it looks at no more than
        // kFeederNameSize characters. A case type that cannot be read is not reported.
        if (!GetProgBulkCaseType(r.UnitPosID, r.FeederID, r.SubSlot, caseType, &own) ||
            std::strncmp(caseType, r.FeederName, kFeederNameSize) == 0)
            continue;
        // The 24 extra characters make room for the labels, of which the longer one takes 16.
        char caseLine[kFeederTextSize + 24] = {}, nameLine[kFeederTextSize + 24] = {};
        std::snprintf(caseLine, sizeof caseLine, "Bulk Case type: %s", caseType);
        std::snprintf(nameLine, sizeof nameLine, "Feeder Name: %s", r.FeederName);
        const char* args[] = {slot, package, caseLine, nameLine};
        *status = {kBulkCaseType, 0};
        ReportCheckError(4, args, status);
    }
    return 1;
}

int CUnitCoreFeederData::CheckBulkFeederGroupDevice(ErrStatus* status) {
    if (IgnoreRangeCheck() != 0 || m_sFeederCount == 0) return 1;
    for (std::int16_t i = 0; i < m_sFeederCount; ++i) {
        const FeederRecord& r = m_pRecords[i];
        // A bulk case feeder may not belong to a group device, so a non-empty group name on such a
        // record is already the finding.
        if (!IsFeederSlotPos(r.FeederID) || r.GroupDeviceName[0] == '\0' || r.RecogCode != kRecogBulkCase) continue;
        char slot[kFeederSlotTextSize] = {};
        PriSlotText(r, true, slot);
        SetUnitErr(kBulkGroupDevice, 0, status);
        const char* args[] = {slot, r.FeederName};
        ReportCheckError(2, args, status);
    }
    return 1;
}

int CUnitCoreFeederData::CheckSupplyDirection(ErrStatus* status) {
    Trace("CheckSupplyDirection");
    for (std::int16_t i = 0; i < m_sFeederCount; ++i) {
        const FeederRecord& r = m_pRecords[i];
        // Only records with a non-zero SeqNum are looked at.
        if (r.SeqNum == 0) continue;
        char type[kFeederTextSize] = {};
        std::int16_t direction = 0;
        ErrStatus own{0, 0};
        if (!GetProgPackType(r.UnitPosID, r.FeederID, r.SubSlot, type, &own) ||
            !GetProgDirection(r.UnitPosID, r.FeederID, r.SubSlot, &direction, &own))
            continue;
        const char* angle = DiagonalAngle(direction);
        // Diagonal directions are accepted for Paper and Emboss packages only. Direction 6 with
        // type "Bulk" is reported with the angle 225, while directions outside 4 to 7 have no
        // angle and always pass.
        if (angle == nullptr || strcasecmp(type, "Paper") == 0 || strcasecmp(type, "Emboss") == 0) continue;
        char slot[kFeederSlotTextSize] = {};
        PriSlotText(r, false, slot);
        const char* args[] = {slot, type, angle};
        *status = {kSupplyDirection, 0};
        ReportCheckError(3, args, status);
    }
    return 1;
}

// Adds up the parts of all feeders and reports once if the module's limit is passed; 150 is still
// allowed.
int CUnitCoreFeederData::PartNumData_Limit_Over(ErrStatus* status) {
    std::int32_t sum = 0;
    for (std::int16_t i = 0; i < m_sFeederCount; ++i) {
        const FeederRecord& r = m_pRecords[i];
        if (r.PartNumber[0] == '\0') continue;
        std::int16_t rows = 0;
        ErrStatus own{0, 0};
        if (!GetPartNumDataCnt(r.UnitPosID, r.FeederID, r.SubSlot, &rows, &own)) rows = 0;
        // A feeder with a part number counts at least once, even if it has no rows or they cannot
        // be read. Feeders with 5 rows, with none and without a part number add 5, 1 and 0.
        sum += rows > 0 ? rows : 1;
    }
    if (sum <= kPartsPerModule) return 1;
    // Twelve characters hold any 32-bit number with its sign and the terminator.
    char text[12] = {};
    std::snprintf(text, sizeof text, "%d", sum);
    SetError("PartNumData_Limit_Over", __LINE__, kPartCountOver, 3, status);
    const char* args[] = {text};
    ReportCheckError(1, args, status);
    return 1;
}

int CUnitCoreFeederData::CheckSameGroupSingleSide(ErrStatus* status) {
    std::int32_t mode = 0;
    ErrStatus own{0, 0};
    CUnitCoreGroupDeviceData* device = CUnitCoreGroupDeviceData::GetInstance(m_eOwnJobArea);
    // The test applies only when there are place sequences and the group device mode can be read
    // and is single-side.
    if (m_usTotalPlaceSeq == 0 || device == nullptr || !device->GetGroupDeviceMode(&mode, &own) || mode != kSingleSide)
        return 1;
    Trace("CheckSameGroupSingleSide");
    for (std::int16_t i = 0; i < m_sFeederCount; ++i) {
        const char* name = m_pRecords[i].GroupDeviceName;
        if (name[0] == '\0') continue;
        // Looking only at later records keeps a pair from being reported twice, and the break
        // allows one report per starting record. Three records with the same group name therefore
        // give two reports.
        for (std::int16_t j = static_cast<std::int16_t>(i + 1); j < m_sFeederCount; ++j) {
            if (std::strncmp(name, m_pRecords[j].GroupDeviceName, kGroupNameCompared) != 0) continue;
            SetUnitErr(kSameGroupSingleSide, 0, status);
            const char* args[] = {name};
            ReportCheckError(1, args, status);
            break;
        }
    }
    return 1;
}

int CUnitCoreFeederData::IsOkGlueDataConsistency(ErrStatus* status) {
    CUnitCoreGlueSeq* glue = CUnitCoreGlueSeq::GetInstance(m_eOwnJobArea);
    std::int16_t sequences = 0;
    ErrStatus own{0, 0};
    // Passes unless there are glue sequences and no glue unit at all. The result then comes from
    // ReportValueRangeError, not a fixed 1.
    if (glue == nullptr || !glue->GetProgTotalGlueSeq(&sequences, &own) || sequences <= 0 || m_GlueUnits.count != 0)
        return 1;
    // The shown number of glue units is known to be 0 at this point, so the text is fixed.
    const char* args[] = {"0"};
    return ReportValueRangeError("IsOkGlueDataConsistency", __LINE__, kGlueUnitMissing, 1, args, status);
}

int CUnitCoreFeederData::CheckLCRFeeder(ErrStatus* status) {
    Trace("CheckLCRFeeder");
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(m_eOwnJobArea);
    std::int16_t lcrUnit = 0;
    ErrStatus own{0, 0};
    // There is a conflict only if the module reports an LCR unit and the feeder data also hold an
    // LCR check unit; a failed read counts as no conflict.
    if (module == nullptr || !module->GetProgLCRUnit(&lcrUnit, &own) || lcrUnit == 0 || m_LcrCheckUnit.count == 0) {
        Trace("CheckLCRFeeder OK");
        return 1;
    }
    Trace("CheckLCRFeeder NG1");
    char slot[12] = {};
    // The last two digits of the feeder ID are shown as the slot, so an ID of 1203 appears as 3.
    std::snprintf(slot, sizeof slot, "%d", m_LcrCheckUnit.feederId % 100);
    const char* args[] = {slot, m_LcrCheckUnit.name};
    *status = {kLcrFeeder, 0};
    ReportCheckError(2, args, status);
    return 1;
}

int CUnitCoreFeederData::CheckSqueegeeHeightReange(ErrStatus* status) {
    double largest = 0, smallest = 0;
    ErrStatus own{0, 0};
    // It is the spread between the largest and the smallest height that is limited, not the
    // heights themselves, and a spread equal to the limit passes.
    if (m_sFeederCount == 0 || !GetSqueegeeHeightRange(&largest, &smallest, &own) ||
        largest - smallest <= kSqueegeeSpreadUm)
        return 1;
    char low[24] = {}, high[24] = {};
    // The heights are divided by 1000 for the message, so 1250 is shown as 1.250, with the smaller
    // one first.
    std::snprintf(low, sizeof low, "%.3f", smallest / 1000);
    std::snprintf(high, sizeof high, "%.3f", largest / 1000);
    const char* args[] = {low, high};
    return ReportValueRangeError("CheckSqueegeeHeightReange", __LINE__, kSqueegeeHeightRange, 2, args, status);
}
