// The coplanarity steps of one placement: the shape's coplanarity-editor items and sizes, the
// part's size for the coplanarity sensor by head and stage type, its pin length and dipping.
//
// Codes: the editor items' own codes (0x59xx), kMsg5452 (editor sizes), kMsgAB13 (part size for the
// 3D sensor), kMsg544D (part size for the sensor), kMsg544E (pin length), kMsg544F (dipping with
// coplanarity).
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Common/DisplayName.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CoplanarityEditor.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"
#include "platform/NumericHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>

namespace {

constexpr std::uint32_t kEditorSize = kMsg5452;
constexpr std::uint32_t kSensorPartSize = kMsgAB13;
constexpr std::uint32_t kCoplaPartSize = kMsg544D;
constexpr std::uint32_t kPinLength = kMsg544E;
constexpr std::uint32_t kDipParts = kMsg544F;
constexpr int kEditorItems = 39;
// An editor item refused with one of these codes leaves the later items unread.
constexpr std::uint32_t kEditorStopFirst = kMsg596C, kEditorStopLast = kMsg597E;

std::int64_t Um(double mm) { return TruncToInt64(mm * 1000.0 + 0.1); }

bool In(std::int32_t value, std::initializer_list<std::int32_t> set) {
    return std::find(set.begin(), set.end(), value) != set.end();
}

// The part sizes (mm) that the coplanarity sensor takes on a stage type beside the ZOM/ZUP heads'
// own 45 x 45: long and short side at most.
struct StageSizes {
    std::initializer_list<std::int32_t> stages;
    double longSide, shortSide;
};
// Only the first row that lists the stage matters, since no stage stands in two rows. A part of
// 120 x 30 mm fits on stage 6 by the last row, but not on stage 3, where the long side ends at 100
// mm.
const StageSizes kStageSizes[] = {
    {{2}, 80, 32},
    {{3, 4, 12, 22, 102, 112, 1001, 1002}, 100, 32},
    {{6, 7, 20}, 150, 32},
};

}  // namespace

// Fetches the two texts that the reports begin with. Getter errors stay in a local status, because
// a missing text must not replace the finding. Callers pass zeroed buffers of kPartTextSize + 1
// characters, so without a placement unit both texts are empty.
int CUnitCoreModuleData::PriPlacementTexts(std::int16_t placement, char* partNum, char* shapeName) {
    CUnitCorePlaceSeq* places = PriPlaces();
    ErrStatus own{0, 0};
    if (places == nullptr) return 0;
    places->GetProgPartNum(placement, partNum, &own);
    places->GetProgShapeName(placement, shapeName, &own);
    return 1;
}

// Goes from the placement to its shape index and from there to the shape's editor record, then
// puts the items one by one through CheckPartInfoItem. If a step on that path fails there is
// nothing to check and the answer is 1.
int CUnitCoreModuleData::CheckCoplanarityEditor(std::int16_t placement, ErrStatus* status) {
    CUnitCorePlaceSeq* places = PriPlaces();
    CUnitCorePartShape* shapes = CUnitCorePartShape::GetInstance(CoreIndex());
    std::int16_t shape = -1;
    CoplanarityEditorRecord* record = nullptr;
    char shapeName[kPartTextSize + 1] = {};
    ErrStatus own{0, 0};
    if (places == nullptr || shapes == nullptr || !places->GetProgShpIndex(placement, &shape, &own) ||
        !places->GetProgShapeName(placement, shapeName, &own) || !shapes->GetCoplanarityEditor(shape, &record, &own))
        return 1;
    for (int item = 0; item < kEditorItems; ++item) {
        std::uint32_t code = 0;
        char value[32] = {};
        // An answer of 0 means that the item is accepted; otherwise the call has supplied the code
        // and the value text for the report.
        if (CheckPartInfoItem(record, item, &code, value) == 0) continue;
        SetError("PriSetCoplanarityEditor", __LINE__, code, 3, status);
        const char* args[] = {shapeName, value};
        ReportCheckError(2, args, status);
        // The test stands after the report, so the item that stops the loop is itself reported.
        // Both ends of the code range belong to it.
        if (code >= kEditorStopFirst && code <= kEditorStopLast) break;
    }
    return 1;
}

// Compares the part's size, widened by its pickup offset, with what head type 1 and stage type 1
// allow. A part passes as soon as one of the rules for its head takes it.
int CUnitCoreModuleData::CheckCoplanarityPartSize(std::int16_t placement, ErrStatus* status) {
    CUnitCorePlaceSeq* places = PriPlaces();
    CUnitCorePartNum* parts = CUnitCorePartNum::GetInstance(CoreIndex());
    if (places == nullptr || m_pModuleRecord == nullptr) return 1;
    double x = 0, y = 0, height = 0, dx = 0, dy = 0;
    ErrStatus own{0, 0};
    GetPlacePartGeometry(placement, &x, &y, &height, &own);
    // A missing placement unit or module record passes with 1, but an offset that cannot be read
    // answers 0.
    if (!places->GetProgPickOffsetX(placement, &dx, &own) || !places->GetProgPickOffsetY(placement, &dy, &own)) return 0;
    // Twice the offset is added because the size is taken as centred on the pickup point: a 40 mm
    // part picked 3 mm off centre reaches 23 mm to one side and so needs 46 mm. `rx` and `ry` keep
    // the size without the offset for the 64 mm rule.
    double footX = x + 2 * std::fabs(dx), footY = y + 2 * std::fabs(dy), rx = x, ry = y;
    std::int16_t partIndex = -1;
    std::int32_t narrow = 0;
    // The mode counts only if it was read; when the part index or the mode cannot be had, the
    // sizes stay unturned.
    if (parts != nullptr && places->GetSeqPrtNumIdx(placement, &partIndex, &own) &&
        parts->Get3DCoplaNarrowLeadMode(partIndex, &narrow, &own) && narrow != 0) {
        // Narrow leads are inspected turned by 45 degrees: the bounding boxes of the turned part.
        RotateSize(footX, footY, 45.0, &footX, &footY);
        // At 45 degrees both sides of the box become (x + y) / sqrt(2): a part of 40 x 20 mm gives
        // 42.43 mm each way.
        RotateSize(x, y, 45.0, &rx, &ry);
    }
    const std::int64_t longSide = Um(std::max(footX, footY)), shortSide = Um(std::min(footX, footY));
    const std::int16_t head = m_pModuleRecord->HeadType1, stage = m_pModuleRecord->StageType1;
    // Starts as true, so a head in neither list below passes without a size test.
    bool fits = true;
    if (In(head, {4, 6, 8, 16, 17, 27})) {
        // Sets the base answer that holds on any stage; the tests after it can only turn it to
        // true, never back to false.
        fits = longSide <= 45000 && shortSide <= 45000;
        for (const StageSizes& row : kStageSizes)
            if (In(stage, row.stages) && longSide <= Um(row.longSide) && shortSide <= Um(row.shortSide)) fits = true;
        // This rule limits the bare part and the offset separately. A 60 x 60 mm part picked 10 mm
        // off in x is 80 mm wide with its offset and fails the tests above, yet passes here on
        // stages 2, 6 and 20.
        if (In(stage, {2, 6, 20}) && Um(rx) <= 64000 && Um(ry) <= 64000 && Um(std::fabs(dx)) <= 22000 &&
            Um(std::fabs(dy)) <= 22000)
            fits = true;
    } else if (In(head, {5, 10, 19})) {
        // These heads are limited by the long side and the diagonal together: 16 x 14 mm has a
        // diagonal of 21.26 mm and fits, 16 x 15 mm has 21.93 mm and does not.
        const double l = std::max(footX, footY), s = std::min(footX, footY);
        fits = longSide <= 16000 && Um(std::sqrt(l * l + s * s)) <= 21500;
    }
    if (fits) return 1;
    char partNum[kPartTextSize + 1] = {}, shapeName[kPartTextSize + 1] = {};
    PriPlacementTexts(placement, partNum, shapeName);
    char headName[DISPLAY_NAME_MAX] = {}, stageName[DISPLAY_NAME_MAX] = {}, copla[DISPLAY_NAME_MAX] = {};
    GetHeadTypeName(static_cast<std::uint16_t>(head), headName);
    GetStageTypeName(static_cast<std::uint16_t>(stage), stageName);
    GetCoplanaritySensorName(m_pModuleRecord->Coplanarity1, copla);
    char a3[24], a4[24], a5[DISPLAY_NAME_MAX + 24], a6[DISPLAY_NAME_MAX + 24], a7[24], a8[24],
        a9[DISPLAY_NAME_MAX + 24];
    // The report shows the part's own size and its offsets, not the widened or turned size that
    // was compared.
    std::snprintf(a3, sizeof a3, "%.3f", x), std::snprintf(a4, sizeof a4, "%.3f", y);
    std::snprintf(a5, sizeof a5, "1 - HeadType:%s", headName);
    std::snprintf(a6, sizeof a6, "1 - StageType:%s", stageName);
    std::snprintf(a7, sizeof a7, "%.2f", dx), std::snprintf(a8, sizeof a8, "%.2f", dy);
    std::snprintf(a9, sizeof a9, "Coplanarity:%s", copla);
    const char* args[] = {partNum, shapeName, a3, a4, a5, a6, a7, a8, a9};
    *status = {kSensorPartSize, 0};
    return ReportCheckError(9, args, status);
}

// Unlike CheckCoplanarityPartSize, this test leaves the pickup offset out and takes the head type
// of the position that holds the placement.
int CUnitCoreModuleData::CheckCoplaPartSize(std::int16_t placement, ErrStatus* status) {
    CUnitCorePlaceSeq* places = PriPlaces();
    if (places == nullptr || m_pModuleRecord == nullptr) return 1;
    double x = 0, y = 0, height = 0;
    std::int16_t holder = 0;
    ErrStatus own{0, 0};
    GetPlacePartGeometry(placement, &x, &y, &height, &own);
    places->GetProgHolderNum(placement, &holder, &own);
    // The hundreds of the holder number choose the head: 203 gives position 2, while 5 or 103
    // gives position 1. The stage and camera are those of position 1 in both cases.
    const int position = holder / 100 == 2 ? 2 : 1;
    const ModuleDataRecord& r = *m_pModuleRecord;
    const std::int16_t head = position == 2 ? r.HeadType2 : r.HeadType1, stage = r.StageType1;
    const std::int64_t longSide = Um(std::max(x, y)), shortSide = Um(std::min(x, y));
    bool fits = true;
    if (In(head, {3, 11, 18})) {
        // For these heads only the longer side counts.
        fits = longSide <= 38000;
    } else if (In(head, {4, 6, 8, 16, 17, 27})) {
        const std::int64_t square = r.CameraType1 == 1 ? 35000 : 45000;
        // On revision 3 the square rule holds for the listed stages only. A 40 x 40 mm part on
        // stage 3 therefore fails there, as its short side is beyond the 32 mm of the long-part
        // rule, but passes on another revision unless camera type 1 brings the square down to 35
        // mm.
        const bool squareTest = r.ModuleRevision != 3 || In(stage, {2, 5, 6, 7, 20});
        fits = (squareTest && longSide <= square && shortSide <= square) ||
               (stage == 2 && longSide <= 80000 && shortSide <= 32000) ||
               (In(stage, {3, 4, 5, 6, 7, 20, 1001, 1002}) && longSide <= 100000 && shortSide <= 32000);
    }
    if (fits) return 1;
    char partNum[kPartTextSize + 1] = {}, shapeName[kPartTextSize + 1] = {};
    PriPlacementTexts(placement, partNum, shapeName);
    char headName[DISPLAY_NAME_MAX] = {}, stageName[DISPLAY_NAME_MAX] = {}, camera[DISPLAY_NAME_MAX] = {},
         moduleName[DISPLAY_NAME_MAX] = {}, copla[DISPLAY_NAME_MAX] = {};
    GetHeadTypeName(static_cast<std::uint16_t>(head), headName);
    GetStageTypeName(static_cast<std::uint16_t>(stage), stageName);
    GetCameraTypeName(r.CameraType1, camera);
    GetModuleTypeName(static_cast<std::uint16_t>(r.ModuleKind), static_cast<std::uint16_t>(r.ModuleRevision),
                      moduleName);
    GetCoplanaritySensorName(r.Coplanarity1, copla);
    char a3[24], a4[24], a5[DISPLAY_NAME_MAX + 24], a6[DISPLAY_NAME_MAX + 24], a7[DISPLAY_NAME_MAX + 24],
        a8[DISPLAY_NAME_MAX + 24], a9[DISPLAY_NAME_MAX + 24];
    std::snprintf(a3, sizeof a3, "%.2f", std::max(x, y)), std::snprintf(a4, sizeof a4, "%.2f", std::min(x, y));
    std::snprintf(a5, sizeof a5, "%d - HeadType:%s", position, headName);
    std::snprintf(a6, sizeof a6, "1 - StageType:%s", stageName);
    std::snprintf(a7, sizeof a7, "1 - CameraType:%s", camera);
    std::snprintf(a8, sizeof a8, "Module Type:%s", moduleName);
    std::snprintf(a9, sizeof a9, "Coplanarity:%s", copla);
    const char* args[] = {partNum, shapeName, a3, a4, a5, a6, a7, a8, a9};
    *status = {kCoplaPartSize, 0};
    return ReportCheckError(9, args, status);
}

int CUnitCoreModuleData::CheckCoplanarityEditorSize(std::int16_t placement, ErrStatus* status) {
    CUnitCorePlaceSeq* places = PriPlaces();
    CUnitCorePartShape* shapes = CUnitCorePartShape::GetInstance(CoreIndex());
    std::int16_t shape = -1;
    CoplanarityEditorRecord* record = nullptr;
    ErrStatus own{0, 0};
    if (m_pModuleRecord == nullptr || places == nullptr || shapes == nullptr ||
        !places->GetProgShpIndex(placement, &shape, &own) || !shapes->GetCoplanarityEditor(shape, &record, &own))
        return 1;
    // The record holds micrometres, hence the division by 1000 for the texts. Sorting the two
    // sides makes the test independent of how the part is turned.
    const std::uint32_t large = std::max(record->psx, record->psy), small = std::min(record->psx, record->psy);
    // Only the long side depends on the stage: 90000 x 50000 is reported on stage 2 and passes on
    // the others.
    const std::uint32_t longLimit = m_pModuleRecord->StageType1 == 2 ? 80000 : 100000;
    if (large <= longLimit && small <= 55000) return 1;
    char partNum[kPartTextSize + 1] = {}, shapeName[kPartTextSize + 1] = {};
    PriPlacementTexts(placement, partNum, shapeName);
    char stageName[DISPLAY_NAME_MAX] = {}, a3[24], a4[24], a5[DISPLAY_NAME_MAX + 24];
    GetStageTypeName(static_cast<std::uint16_t>(m_pModuleRecord->StageType1), stageName);
    std::snprintf(a3, sizeof a3, "%.3f", large / 1000.0), std::snprintf(a4, sizeof a4, "%.3f", small / 1000.0);
    std::snprintf(a5, sizeof a5, "1 - StageType:%s", stageName);
    const char* args[] = {partNum, shapeName, a3, a4, a5};
    *status = {kEditorSize, 0};
    return ReportCheckError(5, args, status);
}

int CUnitCoreModuleData::CheckCoplanarityPinLength(std::int16_t placement, ErrStatus* status) {
    CUnitCorePlaceSeq* places = PriPlaces();
    double pin = 0;
    ErrStatus own{0, 0};
    // Exactly 3 mm still passes, and so does a length that cannot be read. Through Um, 3.0005 mm
    // counts as 3000 and passes, while 3.001 mm counts as 3001 and is reported.
    if (places == nullptr || !places->GetProgPinLength(placement, &pin, &own) || Um(pin) <= 3000) return 1;
    return PriReportPlacementPart(placement, kPinLength, status);
}

int CUnitCoreModuleData::CheckCoplanarityDipParts(std::int16_t placement, ErrStatus* status) {
    CUnitCorePlaceSeq* places = PriPlaces();
    std::int32_t fluxAndCopla = 0;
    // Only the value 1 leads to a finding; another value, or a flag that cannot be read, passes.
    ErrStatus own{0, 0};
    if (places == nullptr || !places->GetProgDoFluxAndCopla(placement, &fluxAndCopla, &own) || fluxAndCopla != 1)
        return 1;
    return PriReportPlacementPart(placement, kDipParts, status);
}

// Common ending of the pin length and dipping checks, which differ only in the code they pass. Its
// answer, that of ReportCheckError, becomes the answer of the check.
int CUnitCoreModuleData::PriReportPlacementPart(std::int16_t placement, std::uint32_t code, ErrStatus* status) {
    char partNum[kPartTextSize + 1] = {}, shapeName[kPartTextSize + 1] = {};
    PriPlacementTexts(placement, partNum, shapeName);
    const char* args[] = {partNum, shapeName};
    *status = {code, 0};
    return ReportCheckError(2, args, status);
}
