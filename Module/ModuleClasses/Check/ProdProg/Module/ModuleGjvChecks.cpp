/*
 * Holds each part number against what the head and its part sensor can inspect, and reports what
 * does not fit. CheckGjvParts drives the pass: it reads head type and sensor once, loads each part
 * number's settings through ReadPart, and lets those settings choose the presence, height, skew
 * and upside-down steps. Heights are compared as whole micrometres, which Um derives from the
 * millimetres of the shape. The result of a step decides the flow: 0 ends the pass at once, while
 * a reported finding normally lets it continue. The height order of head 13 needs the placements
 * rather than the part numbers, so it runs last, once the loop has finished without a 0.
 */
#include "ModuleClasses/Check/ProdProg/Module/ModuleGjvChecks.h"

#include "Common/TextHelpers.h"
#include "MessageCodes.gen.h"
#include "ModuleClasses/Check/ProdProg/Module/ModuleFindings.h"
#include "ModuleClasses/Check/ProdProg/Module/ModuleTvrChecks.h"
#include "ModuleClasses/Unit/ProdProg/Board/CUnitCoreBoardData.h"
#include "ModuleClasses/Unit/ProdProg/Common/DisplayName.h"
#include "ModuleClasses/Unit/ProdProg/Module/ModuleCheckServices.h"
#include "ModuleClasses/Unit/ProdProg/Package/CUnitCorePartPackage.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"
#include "platform/NumericHelpers.h"
#include "platform/Trace.h"

#include <cstdio>
#include <vector>

namespace {

using M = CUnitCoreModuleData;
using modulecheck::In;

constexpr std::uint32_t kPresenceTooLow = kMsg5463;
constexpr std::uint32_t kPresenceTooLowZUV = kMsg54CB;
constexpr std::uint32_t kUpsideDownHeight = kMsg5469;
constexpr std::uint32_t kUpsideDownHead = kMsg546B;
constexpr std::uint32_t kUpsideDownThinPart = kMsg546A;
constexpr std::uint32_t kGjvPartSize = kMsg547E;
constexpr std::uint32_t kGjvAfterTallPart = kMsg547F;
constexpr std::int16_t kZOKM = 13;
constexpr std::int32_t kTallPart = 6500;  // micrometres: the ZOKM head raises its syringe above it
constexpr std::int16_t kToolVYJ = 3;

// Narrows the module value behind a getter to 16 bits. The getter is handed over as a member
// pointer, so one helper serves head types, sensors and sensor types.
std::int16_t Value16(M& m, int (M::*get)(std::int16_t*, ErrStatus*)) {
    return static_cast<std::int16_t>(ModuleValue(&m, get));
}

std::int32_t Um(double mm) { return TruncToInt(mm * 1000.0 + 0.1); }

// The shape's height in micrometres; false when it cannot be read.
bool ShapeHeight(const M& module, std::int16_t shape, std::int32_t* um) {
    CUnitCorePartShape* shapes = CUnitCorePartShape::GetInstance(module.CoreIndex());
    double height = 0;
    // The read uses a status of its own, so a failure leaves the caller's status as it was and
    // shows only in the answer.
    ErrStatus own{0, 0};
    if (shapes == nullptr || !shapes->GetProgHeight(shape, &height, &own)) return false;
    *um = Um(height);
    return true;
}

// The part-presence finding with the shape's name; a part picked and placed with TVR takes
// SubErrCode kMsg59E8.
int ReportPresence(M& module, std::uint32_t code, std::int16_t partNum, std::int16_t shape, ErrStatus* status) {
    // Zero-filled, so the finding still carries a terminated, empty text when there is no shape
    // unit.
    char name[kShapeNameSize] = {};
    ErrStatus own{0, 0};
    if (CUnitCorePartShape* shapes = CUnitCorePartShape::GetInstance(module.CoreIndex()))
        shapes->GetProgShapeName(shape, name, &own);
    *status = {code, 0};
    // The status must hold the code before this call, because the TVR check works on the same
    // status and may add its SubErrCode. An answer of 0 with no SubErrCode ends here without a
    // report; 0 with a SubErrCode is still reported. The status is written directly, so it must
    // not be null.
    if (!PriCheckTVRPartsHeight(module, partNum, shape, status) && status->SubErrCode == 0) return 0;
    const char* args[] = {name};
    return module.ReportCheckError(1, args, status);
}

// The settings of a part number that the sensor passes read.
struct GjvPart {
    std::int16_t shape = -1;
    // Zero means the setting is off; the passes only ask whether a value differs from zero.
    std::int32_t heightCheck = 0, placeCheck = 0, flux = 0, dippingCheck = 0, feederCheck = 0, upsideDown = 0,
                 skew = 0;
};

// False after the trace of the setting that cannot be read.
bool ReadPart(const M& module, std::int16_t partNum, GjvPart* p, ErrStatus* status) {
    CUnitCorePartNum* parts = CUnitCorePartNum::GetInstance(module.CoreIndex());
    CUnitCorePartShape* shapes = CUnitCorePartShape::GetInstance(module.CoreIndex());
    CUnitCorePartPackage* packages = CUnitCorePartPackage::GetInstance(module.CoreIndex());
    // Traces the name of the getter and answers false, so each read below can give up in a single
    // line.
    const auto failed = [](const char* getter) {
        TracePrintf("!!!!! %s", getter);
        return false;
    };
    // A missing unit also answers false, but without a trace, since no getter has been called yet.
    if (parts == nullptr || shapes == nullptr || packages == nullptr) return false;
    // The shape index has to come first: the shape settings that follow are all looked up with it.
    if (!parts->GetProgPartShapeIdx(partNum, &p->shape, status)) return failed("GetProgPartShapeIdx");
    if (!shapes->GetProgPartHeightCheck(p->shape, &p->heightCheck, status)) return failed("GetProgHeightCheck");
    if (!shapes->GetProgPlaceCheck(p->shape, &p->placeCheck, status)) return failed("GetProgPlaceCheck");
    if (!shapes->GetProgDoFlux(p->shape, &p->flux, status)) return failed("GetProgDoFlux");
    if (!shapes->GetProgDoDippingCheck(p->shape, &p->dippingCheck, status)) return failed("GetProgDoDippingCheck");
    if (!shapes->GetProgDoPickupFeederCheck(p->shape, &p->feederCheck, status)) return failed("GetProgDoPickupFeedChk");
    std::int16_t package = -1;
    char type[64] = {};
    if (!parts->GetProgPartPackageIdx(partNum, &package, status)) return failed("GetProgPartPackageIdx");
    if (!packages->GetProgPackType(package, type, status)) return failed("GetProgPackType");
    // The feeder check counts only for taped parts. With any package type other than Paper or
    // Emboss, compared without regard to case, it is switched off here, so the callers need not
    // look at the package again.
    if (StrCmpNoCase(type, "Paper") != 0 && StrCmpNoCase(type, "Emboss") != 0) p->feederCheck = 0;
    // These two reads do not stop the part: they use their own status and their answers are
    // ignored, unlike the reads above, which fail the whole call.
    ErrStatus own{0, 0};
    parts->GetProgUpsideDownCheck(partNum, &p->upsideDown, &own);
    parts->GetProgSkewCheck(partNum, &p->skew, &own);
    return true;
}

// The skewed-pickup steps in their order; false after the trace of the one that answered 0.
bool SkewSteps(M& module, std::int16_t partNum, const GjvPart& p, ErrStatus* status) {
    struct Step {
        const char* word;
        int (*run)(M&, std::int16_t, const GjvPart&, ErrStatus*);
    };
    // The table order is the order of execution, and each word is the trace of its own step. The
    // lambdas capture nothing, so they convert to plain function pointers; the shared signature
    // passes the settings to every step, though only the height and upside-down steps use them.
    static const Step kSteps[] = {
        {"!!!!! CheckSkewCheck_GJVType", [](M& m, std::int16_t n, const GjvPart&, ErrStatus* s) { return m.CheckSkewSensorType(n, s); }},
        {"!!!!! CheckSkewCheck_HeightCheck",
         [](M& m, std::int16_t n, const GjvPart& g, ErrStatus* s) { return m.CheckSkewHeightCheck(n, g.heightCheck != 0 ? 1 : 0, s); }},
        {"!!!!! CheckSkewCheck_UpsideDown",
         [](M& m, std::int16_t n, const GjvPart& g, ErrStatus* s) { return m.CheckSkewUpsideDownCheck(n, g.upsideDown != 0 ? 1 : 0, s); }},
        {"!!!!! CheckSkewCheck_PartSize", [](M& m, std::int16_t n, const GjvPart&, ErrStatus* s) { return m.CheckSkewPartSize(n, s); }},
        {"!!!!! CheckSkewCheck_BodyDirection",
         [](M& m, std::int16_t n, const GjvPart&, ErrStatus* s) { return m.CheckSkewPickupStance(n, s); }},
        {"!!!!! CheckSkewCheck_PartsHeight", [](M& m, std::int16_t n, const GjvPart&, ErrStatus* s) { return m.CheckSkewPartHeight(n, s); }},
        {"!!!!! CheckSkewCheck_Element", [](M& m, std::int16_t n, const GjvPart&, ErrStatus* s) { return m.CheckSkewVisionType(n, s); }},
        {"!!!!! CheckSkewCheck_PickupOffsetQ",
         [](M& m, std::int16_t n, const GjvPart&, ErrStatus* s) { return m.CheckSkewPickOffsetQ(n, s); }},
        {"!!!!! CheckSkewCheck_ToleranceQ", [](M& m, std::int16_t n, const GjvPart&, ErrStatus* s) { return m.CheckSkewToleranceQ(n, s); }},
        {"!!!!! CheckSkewCheck_HeadType", [](M& m, std::int16_t n, const GjvPart&, ErrStatus* s) { return m.CheckSkewHeadType(n, s); }},
        {"!!!!! CheckSkewCheck_NozzleDiameter",
         [](M& m, std::int16_t n, const GjvPart&, ErrStatus* s) { return m.CheckSkewNozzleDiameter(n, s); }},
    };
    // Any answer other than 0 moves on to the next step. The first 0 leaves the remaining steps
    // unrun, and through CheckGjvParts it ends the whole pass.
    for (const Step& step : kSteps) {
        if (step.run(module, partNum, p, status)) continue;
        Trace(step.word);
        return false;
    }
    return true;
}

const char* YesNo(bool yes) { return yes ? "Yes" : "No"; }

// The ZOKM head's height order: a part that its sensor inspects (upside-down, height or place
// check) and whose part number the sensor takes cannot be placed after a taller part of its board
// (kMsg547F with the board, the reference and the two placements counted from 1). On a multi-board
// job each board is reported once; on a single-board job the first finding ends the pass.
int CheckGjvHeightOrder(M& module, ErrStatus* status) {
    CUnitCorePlaceSeq* places = CUnitCorePlaceSeq::GetInstance(module.CoreIndex());
    CUnitCoreBoardData* boards = CUnitCoreBoardData::GetInstance(module.CoreIndex());
    std::uint16_t count = 0;
    std::int16_t boardCount = 0, maxBoard = 0;
    ErrStatus own{0, 0};
    // Without placements there is no order to check, so the pass answers 1 instead of failing.
    if (places == nullptr || !places->GetProgTotalPlaceSeq(&count, &own)) return 1;
    if (boards != nullptr) {
        boards->GetProgBoardCnt(&boardCount, &own);
        boards->GetProgMaxBoardNum(&maxBoard, &own);
    }
    // With no board unit the count stays 0, and the job is treated as a single board.
    const bool multi = boardCount > 1;
    struct Board {
        // Index of the first placement on this board that is taller than kTallPart, or -1 while
        // there has been none.
        std::int32_t firstTall = -1;
        bool reported = false;
    };
    // Board numbers index the table directly, so it needs one slot more than the highest number: a
    // highest board of 3 gives slots 0 to 3. A single-board job shares slot 0 whatever its board
    // number says.
    std::vector<Board> table(multi ? static_cast<std::size_t>(maxBoard) + 1 : 1);
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(count); ++i) {
        std::int16_t boardNum = 0, partNum = -1;
        double height = 0;
        places->GetProgBoardNum(i, &boardNum, &own);
        // Keeps the index inside the table; a placement with a board number outside it is left out
        // of the check.
        if (multi && (boardNum < 0 || boardNum > maxBoard)) continue;
        Board& board = table[multi ? static_cast<std::size_t>(boardNum) : 0];
        if (board.reported || !places->GetProgHeight(i, &height, &own)) continue;
        // Example: a part of 6.6 mm at index 4 gives 6600 and sets firstTall to 4. An inspected
        // part of 2 mm at index 9 on the same board is then reported with the placements "5" and
        // "10". A part of exactly 6.5 mm gives 6500 and does not count as tall.
        if (Um(height) > kTallPart) {
            if (board.firstTall < 0) board.firstTall = i;
            continue;
        }
        // Nothing can be wrong before a tall part has been placed, so the settings are read only
        // after one. Part numbers the sensor does not take are passed over, as CheckGjvPartNumber
        // already reports them in the part loop.
        if (board.firstTall < 0 || !places->GetSeqPrtNumIdx(i, &partNum, &own) || !module.IsGJVPartSizeOk(partNum))
            continue;
        GjvPart p;
        // Here unreadable settings only skip the placement, whereas in CheckGjvParts they end the
        // pass with 0.
        if (!ReadPart(module, partNum, &p, &own)) continue;
        if (p.upsideDown == 0 && p.heightCheck == 0 && p.placeCheck == 0) continue;
        char ref[kShapeNameSize] = {}, boardText[16], first[16], step[16];
        places->GetProgRef(i, ref, &own);
        std::snprintf(boardText, sizeof boardText, "%d", boardNum);
        std::snprintf(first, sizeof first, "%d", board.firstTall + 1);
        std::snprintf(step, sizeof step, "%d", i + 1);
        modulecheck::Report(module, kGjvAfterTallPart, 0, {boardText, ref, first, step}, status);
        if (!multi) break;
        board.reported = true;
    }
    return 1;
}

}  // namespace

int CheckGjvExistPartsHeight(M& module, std::int16_t partNum, std::int16_t shape, ErrStatus* status) {
    const std::int16_t head = Value16(module, &M::GetProgHeadType1);
    std::int32_t limit = 120;
    // The limit starts at 120 and is replaced by head. Example: a shape of 0.3 mm gives 300, which
    // is reported on head 11 with part sensor 1 (limit 450) but passes on head 11 with another
    // sensor (limit 120). A height equal to the limit passes.
    if (In(head, {3, 11, 18}) && Value16(module, &M::GetProgPartSensor1) == 1) limit = 450;
    if (head == 15) limit = 70;
    if (head == 26) limit = 100;
    std::int32_t height = 0;
    if (!ShapeHeight(module, shape, &height)) return 0;
    return height < limit ? ReportPresence(module, kPresenceTooLow, partNum, shape, status) : 1;
}

int CheckGjvExistPartsHeightZUV(M& module, std::int16_t partNum, std::int16_t shape, ErrStatus* status) {
    std::int32_t height = 0;
    if (!ShapeHeight(module, shape, &height)) return 0;
    const bool sensorType =
        Value16(module, &M::GetProgPartSensorType1) != 0 || ModuleValue(&module, &M::GetProgPartSensorType2) != 0;
    // Example: a height of 100 is below 500 and gives kPresenceTooLow when neither sensor type is
    // set. With a sensor type it passes the limit of 70 but stays below 120, so it gives
    // kPresenceTooLowZUV.
    if (!sensorType) return height < 500 ? ReportPresence(module, kPresenceTooLow, partNum, shape, status) : 1;
    if (height < 70) return ReportPresence(module, kPresenceTooLow, partNum, shape, status);
    return height < 120 ? ReportPresence(module, kPresenceTooLowZUV, partNum, shape, status) : 1;
}

int CheckGjvPartsHeight(M& module, std::int16_t partNum, ErrStatus* status) {
    CUnitCorePartNum* parts = CUnitCorePartNum::GetInstance(module.CoreIndex());
    std::int16_t shape = -1;
    std::int32_t height = 0;
    ErrStatus own{0, 0};
    if (parts == nullptr || !parts->GetProgPartShapeIdx(partNum, &shape, &own) || !ShapeHeight(module, shape, &height))
        return 0;
    const std::int32_t low = Value16(module, &M::GetProgHeadType1) == 15 ? 70 : 120;
    char part[kShapeNameSize] = {}, name[kShapeNameSize] = {};
    parts->GetProgPartNum(partNum, part, &own);
    parts->GetProgShapName(partNum, name, &own);
    // The answer of the report is not used, so a finding here does not stop the caller. Both
    // limits themselves pass: on head 15 heights 70 to 1200 are accepted, on other heads 120 to
    // 1200.
    if (height < low || height > 1200) modulecheck::Report(module, kUpsideDownHeight, 0, {part, name}, status);
    // A part of at most 450 micrometres each way is refused (kMsg546A) when the thin-part rule
    // holds; that rule is not known here, so such a part is traced and passes.
    CUnitCorePartShape* shapes = CUnitCorePartShape::GetInstance(module.CoreIndex());
    double length = 0, width = 0;
    if (shapes != nullptr && shapes->GetProgLength(shape, &length, &own) && shapes->GetProgWidth(shape, &width, &own) &&
        Um(length) <= 450 && Um(width) <= 450 && height <= 450)
        TracePrintf("CheckGjvPartsHeight pending: thin-part rule not checked (%s, 0x%X)", part, kUpsideDownThinPart);
    return 1;
}

int CheckGjvPartNumber(M& module, std::int16_t partNum, ErrStatus* status) {
    if (module.IsGJVPartSizeOk(partNum)) return 1;
    CUnitCorePartNum* parts = CUnitCorePartNum::GetInstance(module.CoreIndex());
    char part[kShapeNameSize] = {}, name[kShapeNameSize] = {};
    ErrStatus own{0, 0};
    if (parts != nullptr) {
        parts->GetProgPartNum(partNum, part, &own);
        parts->GetProgShapName(partNum, name, &own);
    }
    return modulecheck::Report(module, kGjvPartSize, 0, {part, name}, status);
}

int CheckGjvParts(M& module, std::int32_t flag, ErrStatus* status) {
    Trace("CheckGjvParts");
    const std::int16_t head = Value16(module, &M::GetProgHeadType1), sensor = Value16(module, &M::GetProgPartSensor1);
    // A head outside this list, or a module without a part sensor, has nothing to inspect and
    // passes at once.
    if (!In(head, {2, 3, 7, 9, 10, 11, 12, 13, 15, 18, 19, 20, 21, 25, 26}) || sensor == 0) return 1;
    const bool wide = In(head, {10, 19});
    const bool upsideDownFamily = (In(head, {9, 20, 25, 12, 21}) && sensor == 1);
    // Serves two decisions below: whether the height check also tests the part size, and whether
    // the head may detect upside-down parts at all. Heads 13, 15 and 26 qualify with any sensor,
    // the other family only with sensor 1.
    const bool sizeRule = upsideDownFamily || In(head, {13, 15, 26});
    CUnitCorePartNum* parts = CUnitCorePartNum::GetInstance(module.CoreIndex());
    CUnitCorePlaceSeq* places = CUnitCorePlaceSeq::GetInstance(module.CoreIndex());
    std::uint16_t count = 0;
    ErrStatus own{0, 0};
    if (parts == nullptr || !parts->GetProgTotalPartNum(&count, &own)) return 1;
    for (std::int16_t n = 0; n < static_cast<std::int16_t>(count); ++n) {
        if (In(head, {20, 25})) {
            std::int16_t tool = 0;
            // Without the placement unit the tool kind stays 0, so on heads 20 and 25 every part
            // number is skipped.
            if (places != nullptr) places->GetToolKindOfPart(n, &tool);
            if (tool != kToolVYJ) continue;
        }
        GjvPart p;
        if (!ReadPart(module, n, &p, status)) return 0;
        // Reports only; the part still goes through the steps below whatever the answer is.
        if (head == kZOKM && flag == 0 && (p.placeCheck != 0 || p.heightCheck != 0 || p.upsideDown != 0))
            CheckGjvPartNumber(module, n, status);
        // The wide heads test presence for more reasons than the place check: flux counts only
        // together with the dipping check, and the feeder check only if ReadPart kept it for taped
        // parts.
        if (wide && (p.placeCheck != 0 || (p.flux != 0 && p.dippingCheck != 0) || p.feederCheck != 0)) {
            if (!CheckGjvExistPartsHeightZUV(module, n, p.shape, status)) return 0;
        } else if (!wide && p.placeCheck != 0 && !CheckGjvExistPartsHeight(module, n, p.shape, status)) {
            return 0;
        }
        // The steps stop at the first 0. The middle one depends on the head, wide heads using the
        // sensor's height rule and the others the tombstone rule; the part size is tested only
        // under sizeRule.
        if (p.heightCheck != 0 &&
            (!module.CheckTombstoneHeightTolerance(p.shape, status) ||
             !(wide ? module.CheckSensorPartHeight(p.shape, status) : module.CheckTombstonePartHeight(p.shape, status)) ||
             !module.CheckTombstonePinLength(p.shape, status) || (sizeRule && !module.CheckSensorPartSize(n, status))))
            return 0;
        if (p.skew != 0 && !SkewSteps(module, n, p, status)) return 0;
        if (p.upsideDown == 0) continue;
        if (!sizeRule) {
            char part[kShapeNameSize] = {}, head1[DISPLAY_NAME_MAX] = {}, head2[DISPLAY_NAME_MAX] = {};
            parts->GetProgPartNum(n, part, &own);
            GetHeadTypeName(static_cast<std::uint16_t>(head), head1);
            GetHeadTypeName(static_cast<std::uint16_t>(ModuleValue(&module, &M::GetProgHeadType2)), head2);
            // An upside-down check on a head that cannot do it is a finding, not a failure, so the
            // loop continues. Each Yes or No tells whether the sensor of the head named before it
            // is 1.
            modulecheck::Report(module, kUpsideDownHead, 0,
                                {head1, YesNo(sensor == 1), head2, YesNo(ModuleValue(&module, &M::GetProgPartSensor2) == 1), part},
                                status);
        } else if (!CheckGjvPartsHeight(module, n, status) || !module.CheckUpsideDownPartSize(n, status) ||
                   !module.CheckUpsideDownDirection(n, status)) {
            return 0;
        }
    }
    return head == kZOKM && flag == 0 ? CheckGjvHeightOrder(module, status) : 1;
}
