// The module's steps on what its heads, stage and nozzle changer can do for coplanarity
// inspection, and the placed-part height limit of a head. Head and stage types are looked up in
// one table each; a type a table does not know gets the table's answer for any other type.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Common/DisplayName.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/Module/ModuleCheckServices.h"
#include "legacy/Release/ReleaseProfile.h"
#include "platform/Trace.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <strings.h>

namespace {

constexpr std::uint32_t kCoplanarityModule = kMsg54F0;
constexpr std::uint32_t kCoplanarityHead = kMsg544B;
constexpr std::uint32_t kCoplanarityStage = kMsgAB12;
constexpr std::uint32_t kCoplanarityNozzleChanger = kMsg546C;
constexpr std::uint32_t kCoplanarityRevision = kMsgAB11;
constexpr std::int16_t kHeadDispensing = 101;

bool In(std::int32_t value, std::initializer_list<std::int32_t> set) {
    return std::find(set.begin(), set.end(), value) != set.end();
}

// The placed-part height limit (mm) by head type; heads of no row take 25.4.
struct PlacedHeightRow {
    // The list only refers to its values. They live as long as the table because the rows are
    // initialised in place; a row filled later from a temporary list would be left pointing at
    // dead values.
    std::initializer_list<std::int32_t> heads;
    double limit;
};
const PlacedHeightRow kPlacedHeight[] = {
    {{1, 7, 9, 12, 21, 26}, 3.0}, {{2, 5, 10, 11, 18, 19}, 6.5}, {{3}, 9.5}, {{13}, 13.0}, {{15}, 2.0},
};

// The dispensing head's limit and suffix by its stroke-height class.
struct StrokeRow {
    std::int16_t stroke;
    double limit;
    const char* suffix;
};
// Stroke 3 gives 7.0 and "(12mm)". Stroke 1 has limit 0 just like the fallback row and differs
// from it only in the suffix.
constexpr StrokeRow kStroke[] = {{3, 7.0, "(12mm)"}, {2, 3.0, "(8mm)"}, {1, 0, "(6mm)"}};
constexpr StrokeRow kOtherStroke = {0, 0, "(4mm)"};

// The limits of releases 0020 to 0052 (the dispensing head's as above), with the head names their
// message shows; heads of no row take 25.4 as "NO NZL HEAD".
struct OlderHeightRow {
    std::int16_t head;
    double limit;
    const char* text;
};
// Heads 4, 6 and 8 carry the same 25.4 as the fallback; their rows are needed for the name they
// put in the text.
constexpr OlderHeightRow kPlacedHeight0052[] = {
    {1, 3.0, "ZIV HEAD"}, {2, 6.5, "ZOK HEAD"},   {3, 9.5, "ZUR HEAD"},  {4, 25.4, "ZUP HEAD"},  {5, 6.5, "ZEJ HEAD"},
    {6, 25.4, "ZQ HEAD"}, {7, 3.0, "ZIVS HEAD"}, {8, 25.4, "ZOM HEAD"}, {9, 3.0, "ZIVX HEAD"},
};
constexpr OlderHeightRow kOtherHead0052 = {0, 25.4, "NO NZL HEAD"};

// The heads and stages that a coplanarity type (1 sensor, 2 and 3 the 3D versions) allows.
struct CoplanarityRow {
    std::initializer_list<std::int32_t> types, heads, stages;
};
// Neither row contains the other, so they can't be merged: stage 5 is allowed for type 1 only,
// while head 10 and stage 12 are allowed for types 2 and 3 only.
const CoplanarityRow kCoplanarity[] = {
    {{1}, {4, 6, 8, 16, 17, 27}, {2, 3, 4, 5, 6, 7, 20}},
    {{2, 3}, {4, 6, 8, 10, 16, 17, 19, 25, 27}, {2, 3, 4, 6, 7, 12, 20, 22, 102, 112, 1001, 1002}},
};

// A type outside 1 to 3 gives null, which the head and stage checks treat as not allowed.
const CoplanarityRow* CoplanarityOf(std::int32_t type) {
    for (const CoplanarityRow& row : kCoplanarity)
        if (In(type, row.types)) return &row;
    return nullptr;
}

const char* const kNozzleChangers[] = {"XOTAB", "XOPEB", "XOPIA", "XADUA", "XUNEA", "XEBUA", "XEBAA", "XOSIL"};

}  // namespace

// The order of the cases decides the result: the dispensing head comes first, then the older table
// if the profile asks for it, then heads 301 to 305, then the newer table. Under the older profile
// head 301 therefore gets 25.4 whatever inspection says; otherwise it gets 25.4 when inspection is
// 1 and 20.0 when not. The text buffer must hold kHeadLimitTextSize bytes.
int CUnitCoreModuleData::GetHeadPlacedPartHeightLimit(std::int32_t secondHead, double* limit, char* text,
                                                      std::int32_t inspection) {
    // Answers 0 with limit and text untouched when the record or an output is absent.
    if (m_pModuleRecord == nullptr || limit == nullptr || text == nullptr) return 0;
    // Only the value 1 picks the second head; any other number means the first.
    const std::int16_t head = secondHead == 1 ? m_pModuleRecord->HeadType2 : m_pModuleRecord->HeadType1;
    const char* suffix = "";
    *limit = 25.4;
    if (head == kHeadDispensing) {
        // If the stroke read fails without writing, this 0 matches no row, and the head gets limit
        // 0 and "(4mm)".
        std::int16_t stroke = 0;
        ErrStatus own{0, 0};
        GetProgStrokeHeight(static_cast<std::int16_t>(secondHead == 1 ? 1 : 0), &stroke, &own);
        const StrokeRow* row = &kOtherStroke;
        for (const StrokeRow& r : kStroke)
            if (r.stroke == stroke) row = &r;
        *limit = row->limit;
        suffix = row->suffix;
    } else if (wox::Profile().placedHeights0052) {
        // The two tables can disagree: head 10 has no row here and gets 25.4, while the newer
        // table gives it 6.5.
        const OlderHeightRow* row = &kOtherHead0052;
        for (const OlderHeightRow& r : kPlacedHeight0052)
            if (r.head == head) row = &r;
        *limit = row->limit;
        std::snprintf(text, kHeadLimitTextSize, "%s", row->text);
        Trace(text);
        // Returns early because the text is already complete from the row; going on would
        // overwrite it with the looked-up display name.
        return 1;
    } else if (head >= 301 && head <= 305) {
        *limit = inspection == 1 ? 25.4 : 20.0;
    } else {
        // A head in no row, such as 14, keeps the 25.4 set at the start.
        for (const PlacedHeightRow& row : kPlacedHeight)
            if (In(head, row.heads)) *limit = row.limit;
    }
    char name[DISPLAY_NAME_MAX] = {};
    GetHeadTypeName(static_cast<std::uint16_t>(head), name);
    std::snprintf(text, kHeadLimitTextSize, "%s HEAD%s", name, suffix);
    Trace(text);
    return 1;
}

int CUnitCoreModuleData::CheckCoplanarityModule(ErrStatus* status) {
    // Only kind 1 or 2 with revision 49 is reported. Everything else, a missing record included,
    // passes with 1 and leaves the status alone.
    if ((m_lModuleKind != 1 && m_lModuleKind != 2) || m_pModuleRecord == nullptr ||
        m_pModuleRecord->ModuleRevision != 49)
        return 1;
    *status = {kCoplanarityModule, 0};
    return PriErrorModuleHeadConb(*this, status, "CheckCoplanarityModule");
}

int CUnitCoreModuleData::CheckCoplanarityNozzleChanger(ErrStatus* status) {
    if (m_pModuleRecord == nullptr) return 1;
    const std::int16_t stage = m_pModuleRecord->StageType1;
    // The nozzle changer matters only on stages 6, 7 and 20; other stages pass before the nest is
    // read.
    if (stage != 6 && stage != 7 && stage != 20) return 1;
    // One byte more than the record's field, so a name that fills the field still has room for a
    // terminator.
    char nest[sizeof m_pModuleRecord->Nest[0] + 1] = {};
    ErrStatus own{0, 0};
    GetProgNest1(nest, &own);
    // Upper and lower case count as equal. A nest that stays empty because the read failed matches
    // no changer and is reported with an empty name.
    for (const char* changer : kNozzleChangers)
        if (strcasecmp(nest, changer) == 0) return 1;
    char stageName[DISPLAY_NAME_MAX] = {}, coplanarity[DISPLAY_NAME_MAX] = {};
    GetStageTypeName(static_cast<std::uint16_t>(stage), stageName);
    // The coplanarity type comes from the record here, as this check has no type parameter like
    // the head and stage checks.
    GetCoplanaritySensorName(m_pModuleRecord->Coplanarity1, coplanarity);
    char a1[sizeof nest + 24] = {}, a2[DISPLAY_NAME_MAX + 24] = {}, a3[DISPLAY_NAME_MAX + 24] = {};
    std::snprintf(a1, sizeof a1, "Nozzle Changer : %s", nest);
    std::snprintf(a2, sizeof a2, "Stage Type : %s", stageName);
    std::snprintf(a3, sizeof a3, "Coplanarity : %s", coplanarity);
    // The order of the texts is the order of the message's arguments, and the count passed below
    // must match it.
    const char* args[] = {a1, a2, a3};
    *status = {kCoplanarityNozzleChanger, 0};
    return ReportCheckError(3, args, status);
}

int CUnitCoreModuleData::CheckCoplanarityHead(std::int32_t type, ErrStatus* status) {
    if (m_pModuleRecord == nullptr) return 1;
    const CoplanarityRow* row = CoplanarityOf(type);
    // The lookup uses the first head type alone. Head 10 passes for type 2 but is reported for
    // type 1.
    if (row != nullptr && In(m_pModuleRecord->HeadType1, row->heads)) return 1;
    *status = {kCoplanarityHead, 0};
    return ReportHeadTypes(*this, status);
}

int CUnitCoreModuleData::CheckCoplanarityStage(std::int32_t type, ErrStatus* status) {
    // With no record there is nothing to judge, so the check passes, as the other coplanarity
    // checks do.
    if (m_pModuleRecord == nullptr) return 1;
    const CoplanarityRow* row = CoplanarityOf(type);
    // An unknown type has no row and goes on to the report, whatever the stage is. Stage 5 passes
    // for type 1 and is reported for type 2.
    if (row != nullptr && In(m_pModuleRecord->StageType1, row->stages)) return 1;
    char stageName[DISPLAY_NAME_MAX] = {}, coplanarity[DISPLAY_NAME_MAX] = {};
    GetStageTypeName(static_cast<std::uint16_t>(m_pModuleRecord->StageType1), stageName);
    GetCoplanaritySensorName(type, coplanarity);
    char a1[DISPLAY_NAME_MAX + 24] = {}, a2[DISPLAY_NAME_MAX + 24] = {};
    std::snprintf(a1, sizeof a1, "Stage Type : %s", stageName);
    std::snprintf(a2, sizeof a2, "Coplanarity : %s", coplanarity);
    const char* args[] = {a1, a2};
    *status = {kCoplanarityStage, 0};
    return ReportCheckError(2, args, status);
}

int CUnitCoreModuleData::CheckCoplaModule(std::int32_t type, ErrStatus* status) {
    if (m_pModuleRecord == nullptr) return 1;
    const std::int16_t revision = m_pModuleRecord->ModuleRevision;
    // Type 1 needs a revision from 0 to 4, so revision 5 is reported for it, and so is a negative
    // one. Types 2 and 3 depend on IsModuleRevision56789 instead, and any other type is reported
    // at every revision.
    if ((type == 1 && revision >= 0 && revision <= 4) || ((type == 2 || type == 3) && IsModuleRevision56789(revision)))
        return 1;
    char moduleName[DISPLAY_NAME_MAX] = {}, coplanarity[DISPLAY_NAME_MAX] = {};
    // The name lookup takes the record's kind together with the revision, so the message names the
    // very combination that was refused.
    GetModuleTypeName(static_cast<std::uint16_t>(m_pModuleRecord->ModuleKind), static_cast<std::uint16_t>(revision),
                      moduleName);
    GetCoplanaritySensorName(type, coplanarity);
    char a1[DISPLAY_NAME_MAX + 24] = {}, a2[DISPLAY_NAME_MAX + 24] = {};
    std::snprintf(a1, sizeof a1, "Module Type : %s", moduleName);
    std::snprintf(a2, sizeof a2, "Coplanarity : %s", coplanarity);
    const char* args[] = {a1, a2};
    *status = {kCoplanarityRevision, 0};
    return ReportCheckError(2, args, status);
}
