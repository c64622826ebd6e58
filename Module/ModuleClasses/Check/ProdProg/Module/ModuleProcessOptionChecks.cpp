/*
 * Tests a module's options against the parts, shapes, nozzles and sequences programmed for the
 * same core, and works out a few derived values such as Z stroke limits and retainer heights. The
 * data units are fetched through the module's core index, and a part number leads on to its shape.
 * The reporting checks read those units with a status of their own and hand the caller's status
 * only to the reporting, so a failed read skips a test or leaves a text blank rather than raising
 * a finding. The height functions split into plain arithmetic and wrappers that feed it from the
 * board data. Nothing is kept between calls, so no check has to run before another.
 */
#include "ModuleClasses/Check/ProdProg/Module/ModuleProcessOptionChecks.h"

#include "MessageCodes.gen.h"
#include "ModuleClasses/Check/ProdProg/Module/ModuleFeederParts.h"
#include "ModuleClasses/Check/ProdProg/Module/ModuleFindings.h"
#include "ModuleClasses/Unit/ProdProg/Board/CUnitCoreBoardData.h"
#include "ModuleClasses/Unit/ProdProg/Common/DisplayName.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/GlueSeq/CUnitCoreGlueSeq.h"
#include "ModuleClasses/Unit/ProdProg/IspSeq/CUnitCoreIspSeq.h"
#include "ModuleClasses/Unit/ProdProg/MarkGroupSeq/CUnitCoreMarkGroupSeq.h"
#include "ModuleClasses/Unit/ProdProg/MarkSeq/CUnitCoreMarkSeq.h"
#include "ModuleClasses/Unit/ProdProg/Module/ModuleCheckServices.h"
#include "ModuleClasses/Unit/ProdProg/Nozzle/CUnitCoreNozzleData.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/PartShapeRecord.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"
#include "platform/NumericHelpers.h"
#include "platform/Trace.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

using M = CUnitCoreModuleData;
using modulecheck::In;
using modulecheck::Report;

constexpr std::uint32_t kPlaceRefMarks = kMsg216B;
constexpr std::uint32_t kMarkRefMarks = kMsg2170;
constexpr std::uint32_t kGlueRefMarks = kMsg216E;
constexpr std::uint32_t kInspectionRefMarks = kMsg216F;
constexpr std::uint32_t kSoftPlaceVacuumBreak = kMsgB02E;
constexpr std::uint32_t kEnhancedHead = kMsgB01B;
constexpr std::uint32_t kEnhancedCamera = kMsgB01C;
constexpr std::uint32_t kEnhancedModule = kMsgB01D;
constexpr std::uint32_t kPresenceNozzle = kMsg5458;
constexpr std::uint32_t kMultiMarkSolder = kMsgAB81;
constexpr std::int16_t kVisionTypeEnhanced = 18;
// The test is "greater than", so the constant lies one micrometre under the 2.5 mm limit: 2500
// passes, 2499 is reported. The text of the limit in CheckPartPresenceNozzle is written separately
// as 2.5, so both have to change together.
constexpr std::int32_t kPresenceNozzleMin = 2499;  // micrometres
constexpr std::int32_t kLowAngleLight = 4;
constexpr std::int32_t kBlue = 2;

// Narrows an option to 16 bits for comparison. The caller gets the value alone and no status to
// look at.
std::int16_t Value16(M& m, int (M::*get)(std::int16_t*, ErrStatus*)) {
    return static_cast<std::int16_t>(ModuleValue(&m, get));
}

// The placing Z stroke limits (mm) by head type; heads 20 and 25 by tool kind.
struct StrokeLimit {
    // The lists stay valid because each row is brace-initialised inside a namespace-scope table,
    // which extends the life of the arrays behind them to that of the table. Rows built through a
    // constructor or copied elsewhere would not get that extension.
    std::initializer_list<std::int32_t> heads;
    double limit;
};
// Each head type stands in one row only, so the order of the rows does not matter. Heads 20 and 25
// are left out because GetPlaceZStrokeLimit settles them before it searches here.
const StrokeLimit kStrokeLimits[] = {
    {{1, 7, 9, 26}, -11.0}, {{2}, -2.0},       {{3}, -12.0},      {{4, 8, 16, 17, 27}, -22.0},
    {{5, 10, 13, 19}, -17.0}, {{6}, -19.0},    {{11, 18}, -18.0}, {{12, 21}, -7.0},
    {{15}, -5.5},
};

// Two set reference marks, the third and fourth unset.
bool TwoRefMarks(const std::int16_t (&r)[4]) { return r[0] >= 0 && r[1] >= 0 && r[2] < 0 && r[3] < 0; }

// Only the first letter of the type decides. Without mark data, or when the read fails, the answer
// is false, so a placement then has to pass on its two reference marks alone.
bool IsNMark(CUnitCoreMarkSeq* marks, std::int16_t index) {
    char type[4] = {};
    ErrStatus local{0, 0};
    return marks != nullptr && marks->GetProgMarkType(index, type, &local) && type[0] == 'N';
}

// Both texts start zeroed, so a getter that fails without writing leaves an empty text in the
// finding instead of stray characters.
struct Texts {
    char board[16] = {};
    char ref[64] = {};
};

// The TVR settings of a part from its data source (0 shape, 1 part number); false for another
// source or a failed read.
struct TvrLight {
    // The content counts only when ReadLight answers true; after a failure some fields may be
    // filled and others still at their defaults.
    std::int16_t source = -1;
    std::int32_t on = 0;
    std::int32_t colour = 0, pattern = 0;
};
// Reads the switch, colour and pattern of either the pick-up or the check direction. The getters
// are chained with &&, so the first failure ends the reading and gives false.
bool ReadLight(M& module, std::int16_t partNum, bool chkDir, TvrLight* t) {
    CUnitCorePartNum* parts = CUnitCorePartNum::GetInstance(module.CoreIndex());
    CUnitCorePartShape* shapes = CUnitCorePartShape::GetInstance(module.CoreIndex());
    ErrStatus local{0, 0};
    std::int16_t shape = 0;
    if (parts == nullptr || shapes == nullptr || !parts->GetProgTVRDataToUse(partNum, &t->source, &local)) return false;
    if (t->source == 0) {
        if (!parts->GetProgPartShapeIdx(partNum, &shape, &local)) return false;
        return chkDir ? shapes->GetProgTvrChkDir(shape, &t->on, &local) &&
                            shapes->GetProgTvrChkDirLightingColor(shape, &t->colour, &local) &&
                            shapes->GetProgTvrChkDirLightingPattern(shape, &t->pattern, &local)
                      : shapes->GetProgTvrPickUpUsing(shape, &t->on, &local) &&
                            shapes->GetProgTvrLightingColor(shape, &t->colour, &local) &&
                            shapes->GetProgTvrLightingPattern(shape, &t->pattern, &local);
    }
    if (t->source != 1) return false;
    // The part-number getters write 16-bit colour and pattern where the shape getters write 32-bit
    // ones, so the values pass through these locals and are widened afterwards.
    std::int16_t colour = 0, pattern = 0;
    const bool read = chkDir ? parts->GetProgTvrChkDir(partNum, &t->on, &local) &&
                                   parts->GetProgTvrChkDirLightingColor(partNum, &colour, &local) &&
                                   parts->GetProgTvrChkDirLightingPattern(partNum, &pattern, &local)
                             : parts->GetProgTvrPickUpUsing(partNum, &t->on, &local) &&
                                   parts->GetProgTvrLightingColor(partNum, &colour, &local) &&
                                   parts->GetProgTvrLightingPattern(partNum, &pattern, &local);
    t->colour = colour;
    t->pattern = pattern;
    return read;
}

// Answers 1 without a finding when the settings cannot be read, recognition is off, the pattern is
// not the low-angle one, or the colour is blue while the filter is on. With pattern 4, blue is
// reported for filter 0 and passes for filter 1, while red is reported for both. Otherwise the
// answer is that of Report.
int LowAngleLight(M& module, std::int32_t colourFilter, std::int16_t partNum, bool chkDir, ErrStatus* status) {
    TvrLight t;
    if (!ReadLight(module, partNum, chkDir, &t)) return 1;
    if (t.on == 0 || t.pattern != kLowAngleLight || (colourFilter != 0 && t.colour == kBlue)) return 1;
    CUnitCorePartNum* parts = CUnitCorePartNum::GetInstance(module.CoreIndex());
    char part[kShapeNameSize] = {}, shape[kShapeNameSize] = {};
    ErrStatus local{0, 0};
    // The names serve the message only, so the results of these two reads are not tested.
    parts->GetProgPartNum(partNum, part, &local);
    parts->GetProgShapName(partNum, shape, &local);
    const char* colour = t.colour == 1 ? "Red" : t.colour == 2 ? "Blue" : "All";
    // ReadLight has let through only sources 0 and 1, so "not 0" means the part-number data here.
    const std::uint32_t code = chkDir ? (t.source == 0 ? kMsgABC0 : kMsgABC3) : (t.source == 0 ? kMsgAB8A : kMsgABC2);
    return Report(module, code, 0, {shape, colour, "Low angle light", part}, status);
}

// The panel thickness less the pallet thickness (1/1000 mm) when a pallet is given, else 0.
std::int32_t PanelOverPallet(std::int32_t panel, std::int32_t pallet) { return pallet != 0 ? panel - pallet : 0; }

// Without board data both thicknesses come out as 0, and a pallet of 0 makes PanelOverPallet
// answer 0, the same as for a panel without a pallet.
void BoardThickness(M& module, std::int32_t* panel, std::int32_t* pallet) {
    double p = 0, q = 0;
    ErrStatus local{0, 0};
    CUnitCoreBoardData* board = CUnitCoreBoardData::GetInstance(module.CoreIndex());
    if (board != nullptr) {
        board->GetProgPanelThickness(&p, &local);
        board->GetProgPaletteThickness(&q, &local);
    }
    *panel = MmToUm(p);
    *pallet = MmToUm(q);
}

}  // namespace

// The caller must set `limit` beforehand, since a head found neither here nor in the table only
// leaves a trace. For heads 20 and 25, tool kinds 3 and 2 have their own limits and any other kind
// gets -40.6.
void GetPlaceZStrokeLimit(std::int16_t headType, double* limit, std::int16_t toolKind) {
    if (headType == 20 || headType == 25) {
        *limit = toolKind == 3 ? -10.5 : toolKind == 2 ? -16.3 : -40.6;
        return;
    }
    for (const StrokeLimit& s : kStrokeLimits)
        if (In(headType, s.heads)) {
            *limit = s.limit;
            return;
        }
    Trace("!!!!!GetPlaceZStrokeLimit NG");
}

// Follows each feeder to its part number, shape and place mode and stops at the first mode that is
// not 0. The flag is cleared first, so after an answer of 0 it may still read 0 although no
// decision was reached; test the answer before the flag.
int IsExistPlacePrecisionPriorityPart(M& module, std::int32_t* flag, ErrStatus* status) {
    *flag = 0;
    CUnitCoreFeederData* feeders = CUnitCoreFeederData::GetInstance(module.CoreIndex());
    CUnitCorePartNum* parts = CUnitCorePartNum::GetInstance(module.CoreIndex());
    CUnitCorePartShape* shapes = CUnitCorePartShape::GetInstance(module.CoreIndex());
    std::uint16_t count = 0;
    if (feeders == nullptr || parts == nullptr || shapes == nullptr || !feeders->GetProgFeederCnt(&count, status))
        return Trace("!!!!!GetProgFeederCnt"), 0;
    // The index is signed 16-bit because the getters take it that way, which holds the usable
    // count to 32767.
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(count); ++i) {
        std::int16_t part = 0, shape = 0;
        std::int32_t mode = 0;
        if (!feeders->GetProgFdrPrtNumIndex(i, &part, status)) return Trace("!!!!!GetProgFdrPrtNumIndex"), 0;
        if (!parts->GetProgPartShapeIdx(part, &shape, status)) return Trace("!!!!!GetProgPartShapeIdx"), 0;
        if (!shapes->GetProgPlaceMode(shape, &mode, status)) return Trace("!!!!!GetProgDoPlacePrecisionPriority"), 0;
        // The comma expression sets the flag first and then answers 1; later feeders cannot change
        // the result.
        if (mode != 0) return *flag = 1, 1;
    }
    return 1;
}

// Walks the four kinds of sequence one after another and goes on after a finding, so one run lists
// every offending entry it can read. A kind whose data unit is absent or whose count cannot be
// read is passed over without stopping the others.
int CheckFixPlacementPitchMarks(M& module, ErrStatus* status) {
    if (ModuleValue(&module, &M::GetProgFixPlacementPitch) == 0) return 1;
    const int core = module.CoreIndex();
    ErrStatus local{0, 0};
    CUnitCoreMarkSeq* marks = CUnitCoreMarkSeq::GetInstance(core);
    if (CUnitCorePlaceSeq* places = CUnitCorePlaceSeq::GetInstance(core)) {
        std::uint16_t count = 0;
        if (!places->GetProgTotalPlaceSeq(&count, &local)) count = 0;
        for (std::int16_t i = 0; i < static_cast<std::int16_t>(count); ++i) {
            // Prefilled with -1, which TwoRefMarks takes as unset, so a slot the getter leaves
            // alone does not pass for mark 0.
            std::int16_t refs[4] = {-1, -1, -1, -1};
            if (!places->GetProgRefMarkIndex(i, refs, &local)) continue;
            // A placement has a second way to pass: its first reference is itself an N mark. So
            // {3, 4, -1, -1} passes at once, while {3, -1, -1, -1} and {3, 4, 5, -1} pass only if
            // mark 3 is of type N.
            if ((refs[0] >= 0 && IsNMark(marks, refs[0])) || TwoRefMarks(refs)) continue;
            Texts t;
            std::int16_t board = 0;
            places->GetProgBoardNum(i, &board, &local);
            places->GetProgRef(i, t.ref, &local);
            std::snprintf(t.board, sizeof t.board, "%d", board);
            // The index counts from 0 and the finding carries the number counted from 1.
            Report(module, kPlaceRefMarks, static_cast<std::uint32_t>(i + 1), {t.board, t.ref}, status);
        }
    }
    if (marks != nullptr) {
        std::uint16_t count = 0;
        if (!marks->GetProgTotalMarkSeq(&count, &local)) count = 0;
        for (std::int16_t i = 0; i < static_cast<std::int16_t>(count); ++i) {
            std::int16_t refs[4] = {-1, -1, -1, -1};
            // Only N marks are held to the rule; other marks are skipped before their references
            // are read.
            if (!IsNMark(marks, i) || !marks->GetProgRefMarkIndex(i, refs, &local) || TwoRefMarks(refs)) continue;
            Texts t;
            std::int16_t board = 0;
            marks->GetProgBoardNum(i, &board, &local);
            marks->GetProgRef(i, t.ref, &local);
            std::snprintf(t.board, sizeof t.board, "%d", board);
            // Unlike the other three kinds, a mark is reported with 0 as its number, so the board
            // and reference texts are what identify it.
            Report(module, kMarkRefMarks, 0, {t.board, t.ref}, status);
        }
    }
    if (CUnitCoreGlueSeq* glue = CUnitCoreGlueSeq::GetInstance(core)) {
        std::int16_t count = 0;
        if (!glue->GetProgTotalGlueSeq(&count, &local)) count = 0;
        for (std::int16_t i = 0; i < count; ++i) {
            std::int16_t refs[4] = {-1, -1, -1, -1};
            if (!glue->GetProgRefMarkIndex(i, &refs[0], &refs[1], &refs[2], &refs[3], &local) || TwoRefMarks(refs))
                continue;
            Texts t;
            std::int16_t board = 0;
            glue->GetProgBoardNum(i, &board, &local);
            glue->GetProgRef(i, t.ref, &local);
            std::snprintf(t.board, sizeof t.board, "%d", board);
            Report(module, kGlueRefMarks, static_cast<std::uint32_t>(i + 1), {t.board, t.ref}, status);
        }
    }
    if (CUnitCoreInspectionSeq* inspections = CUnitCoreInspectionSeq::GetInstance(core)) {
        std::uint16_t count = 0;
        if (!inspections->GetProgTotalInspectionSeq(&count, &local)) count = 0;
        for (std::int16_t i = 0; i < static_cast<std::int16_t>(count); ++i) {
            std::int16_t refs[4] = {-1, -1, -1, -1};
            if (!inspections->GetProgRefMarkIndex(i, &refs[0], &refs[1], &refs[2], &refs[3], &local) ||
                TwoRefMarks(refs))
                continue;
            Texts t;
            inspections->GetProgRef(i, t.ref, &local);
            // An inspection is reported by its reference alone, with no board number among the
            // texts.
            Report(module, kInspectionRefMarks, static_cast<std::uint32_t>(i + 1), {t.ref}, status);
        }
    }
    return 1;
}

// The head and operation type are tested first, so on any other module the part is not read at
// all. An unreadable setting counts as no conflict.
int CheckSoftPlaceVacuumBreakMode(M& module, std::int16_t partNum, ErrStatus* status) {
    if (Value16(module, &M::GetProgHeadType1) != 15 || Value16(module, &M::GetProgZANOperationType) != 2) return 1;
    CUnitCorePartNum* parts = CUnitCorePartNum::GetInstance(module.CoreIndex());
    CUnitCorePartShape* shapes = CUnitCorePartShape::GetInstance(module.CoreIndex());
    ErrStatus local{0, 0};
    std::int16_t shape = 0, control = 0, mode = 0, soft = 0;
    if (parts == nullptr || shapes == nullptr || !parts->GetProgPartShapeIdx(partNum, &shape, &local) ||
        !shapes->GetProgVacuumBreakPressureControl(shape, &control, &local) ||
        !shapes->GetProgVacuumBreakPressureMode(shape, &mode, &local) ||
        !shapes->GetProgSoftPlaceMode(shape, &soft, &local))
        return 1;
    // All three conditions must meet: pressure control 2, pressure mode 0 and a soft mode other
    // than 0 or 1. Soft mode 2 would then be reported with the value "2", while the same part with
    // pressure mode 1 passes.
    if (control != 2 || mode != 0 || soft == 0 || soft == 1) return 1;
    char name[kShapeNameSize] = {}, value[16];
    shapes->GetProgShapeName(shape, name, &local);
    std::snprintf(value, sizeof value, "%d", soft);
    return Report(module, kSoftPlaceVacuumBreak, 0, {name, value}, status);
}

int CheckVisionEnhancedMode(M& module, ErrStatus* status) {
    CUnitCorePartNum* parts = CUnitCorePartNum::GetInstance(module.CoreIndex());
    CUnitCorePartShape* shapes = CUnitCorePartShape::GetInstance(module.CoreIndex());
    ErrStatus local{0, 0};
    std::uint16_t count = 0;
    if (parts == nullptr || shapes == nullptr || !parts->GetProgTotalPartNum(&count, &local)) return 1;
    // Head, camera and revision belong to the module and not to a part, so they and their display
    // names are fetched once before the loop.
    const std::int16_t head = Value16(module, &M::GetProgHeadType1), camera = Value16(module, &M::GetProgCameraType1);
    const std::int16_t revision = Value16(module, &M::GetProgModuleRevision);
    char headName[DISPLAY_NAME_MAX], cameraName[DISPLAY_NAME_MAX], moduleName[DISPLAY_NAME_MAX];
    GetHeadTypeName(static_cast<std::uint16_t>(head), headName);
    GetCameraTypeName(camera, cameraName);
    GetModuleTypeName(static_cast<std::uint16_t>(Value16(module, &M::GetProgModuleType)),
                      static_cast<std::uint16_t>(revision), moduleName);
    for (std::int16_t n = 0; n < static_cast<std::int16_t>(count); ++n) {
        std::int32_t mode = 0;
        std::int16_t shape = 0, vision = 0;
        // Parts with the image mode off, an unreadable setting or another vision type are skipped;
        // only the rest are held against the hardware.
        if (!parts->GetProgVASRImageMode(n, &mode, &local) || mode == 0 || !parts->GetProgPartShapeIdx(n, &shape, &local) ||
            !shapes->GetProgVisionType(shape, &vision, &local) || vision != kVisionTypeEnhanced)
            continue;
        char part[kShapeNameSize] = {}, name[kShapeNameSize] = {};
        parts->GetProgPartNum(n, part, &local);
        shapes->GetProgShapeName(shape, name, &local);
        // The three tests are independent, so one part can raise up to three findings. With head
        // 12 and camera 8, for example, both the head and the camera are reported.
        if (head != 15) Report(module, kEnhancedHead, 0, {part, name, headName}, status);
        if (!In(camera, {9, 19, 26})) Report(module, kEnhancedCamera, 0, {part, name, cameraName}, status);
        if (!IsModuleRevision56789(revision)) Report(module, kEnhancedModule, 0, {part, name, moduleName}, status);
    }
    return 1;
}

// The nozzle's size comes from the nozzle data when the shape names a nozzle, otherwise from the
// shape's own minimum diameter. Missing data, or a place check that is off, passes.
int CheckPartPresenceNozzle(M& module, std::int16_t partNum, ErrStatus* status) {
    const std::int16_t head = Value16(module, &M::GetProgHeadType1);
    if (head != 27) return 1;
    CUnitCorePartNum* parts = CUnitCorePartNum::GetInstance(module.CoreIndex());
    CUnitCorePartShape* shapes = CUnitCorePartShape::GetInstance(module.CoreIndex());
    CUnitCoreNozzleSpecData* nozzles = CUnitCoreNozzleSpecData::GetInstance(module.CoreIndex());
    ErrStatus local{0, 0};
    std::int16_t shape = 0;
    std::int32_t placeCheck = 0;
    if (parts == nullptr || shapes == nullptr || nozzles == nullptr ||
        !parts->GetProgPartShapeIdx(partNum, &shape, &local) || !shapes->GetProgPlaceCheck(shape, &placeCheck, &local) ||
        placeCheck == 0)
        return 1;
    char nozzle[kShapeNozzleNameSize] = {};
    shapes->GetProgNzlName(shape, nozzle, &local);
    const bool named = nozzle[0] != '\0';
    double minimum = 0, maximum = 0, diameter = 0;
    if (named) {
        double d = 0, dx = 0, dy = 0;
        std::int32_t socket = 0;
        // A named nozzle with unreadable data or a socket type other than 0 passes here, before
        // the comparison by name further down.
        if (!nozzles->GetProgNzlDiameter(nozzle, &d, &dx, &dy, &local) ||
            !nozzles->GetProgSocketType(nozzle, &socket, &local) || socket != 0)
            return 1;
        // A nozzle without a round diameter is judged by its narrower side: with d 0, dx 3.0 and
        // dy 2.0 the diameter is 2.0 mm, which is reported.
        diameter = d > 0 ? d : std::min(dx, dy);
    } else {
        // The minimum alone decides, since the smallest nozzle allowed for the shape is the
        // critical one; the maximum is read for the message only.
        shapes->GetProgNzlMinDiameter(shape, &minimum, &local);
        shapes->GetProgNzlMaxDiameter(shape, &maximum, &local);
        diameter = minimum;
    }
    // The 0.1 keeps truncation from losing a micrometre when the product lands just below a whole
    // number. 2.5 mm gives 2500.1 and so 2500, and 2.49 mm gives 2490.
    const auto um = TruncToInt(diameter * 1000 + 0.1);
    // These two nozzles are reported whatever their diameter, so the size test alone must not end
    // the check.
    const bool cannotCheck = std::strcmp(nozzle, "VUX-AKOR-TEM") == 0 || std::strcmp(nozzle, "VUX-AMEL-TEM") == 0;
    if (um > kPresenceNozzleMin && !cannotCheck) return 1;
    char name[kShapeNameSize] = {}, minText[16], maxText[16], limit[16], headName[DISPLAY_NAME_MAX];
    shapes->GetProgShapeName(shape, name, &local);
    // With a named nozzle the range does not apply, so both texts show 0.00 and the nozzle name
    // carries the information; the "Name" or "MinMax" text tells which case it is.
    std::snprintf(minText, sizeof minText, "%5.2f", named ? 0.0 : minimum);
    std::snprintf(maxText, sizeof maxText, "%5.2f", named ? 0.0 : maximum);
    std::snprintf(limit, sizeof limit, "%5.2f", 2.5);
    GetHeadTypeName(static_cast<std::uint16_t>(head), headName);
    return Report(module, kPresenceNozzle, 0, {name, named ? "Name" : "MinMax", minText, maxText, nozzle, limit, headName},
                  status);
}

int CheckTvrPickupLowAngleLight(M& module, std::int32_t colourFilter, std::int16_t partNum, ErrStatus* status) {
    return LowAngleLight(module, colourFilter, partNum, false, status);
}

int CheckTvrChkDirLowAngleLight(M& module, std::int32_t colourFilter, std::int16_t partNum, ErrStatus* status) {
    return LowAngleLight(module, colourFilter, partNum, true, status);
}

// `ok` takes the answer of each rule out of the callback, which returns false as soon as a rule
// answers 0.
int CheckLowAngleLightParts(M& module, ErrStatus* status) {
    Trace("CheckLowAngleLightParts");
    CUnitCorePartNum* parts = CUnitCorePartNum::GetInstance(module.CoreIndex());
    bool ok = true;
    modulecheck::EachFeederPart(modulecheck::FeederPartUnits(module), [&](std::int16_t part, const FeederRecord&) {
        // false stands for the pick-up and true for the check direction, so the pick-up is judged
        // first.
        for (const bool chkDir : {false, true}) {
            // Only the blue light's finding depends on the colour filter, which the data check
            // is not given: such a part is traced and passes; for the others any filter answers.
            TvrLight t;
            if (ReadLight(module, part, chkDir, &t) && t.on != 0 && t.pattern == kLowAngleLight && t.colour == kBlue) {
                char name[kShapeNameSize] = {};
                ErrStatus own{0, 0};
                parts->GetProgPartNum(part, name, &own);
                TracePrintf("CheckLowAngleLightParts pending: colour filter not known (%s, %s)", name,
                            chkDir ? "check direction" : "pick-up");
                // Leaves only this one rule undecided; a blue pick-up light does not keep the
                // check direction of the same part from being tested.
                continue;
            }
            // The filter value 0 is without effect here: LowAngleLight looks at the filter only
            // for blue, and a blue low-angle light has been taken out above.
            ok = LowAngleLight(module, 0, part, chkDir, status) != 0;
            if (!ok) return false;
        }
        return true;
    });
    return ok ? 1 : 0;
}

// `c` is how far the panel exceeds the pallet, and `r` is the retainer thickness. With h 5000 and
// r 500, c 0 gives 5500, c 300 gives 5200 and c 900 gives 4800. The last two branches meet at c
// equal to r, where the result is h itself.
std::int32_t RetainerHeight(std::int32_t h, std::int32_t panel, std::int32_t pallet, std::int32_t r) {
    const std::int32_t c = PanelOverPallet(panel, pallet);
    // Also the way taken when no pallet is given, as PanelOverPallet then answers 0 whatever the
    // panel thickness.
    if (c <= 0) return h + r;
    if (c - r <= 0) return h + r - c;
    // Only half of the excess over the retainer is taken off, in whole micrometres with the
    // fraction dropped: an excess of 401 lowers the height by 200.
    return h - (c - r) / 2;
}

std::int32_t RetainerHeightZAN(std::int32_t h, std::int32_t panel, std::int32_t pallet, std::int32_t r,
                               std::int32_t zanSwitch) {
    // The switch comes before everything else, so neither thicknesses nor height matter once it is
    // on.
    if (zanSwitch != 0) return 3000;
    // The only path on which `h` counts; the others work from fixed heights. With no retainer
    // thickness, h 4000 and a panel 600 over the pallet give 3700.
    if (r == 0) return RetainerHeight(h, panel, pallet, r);
    const std::int32_t d = PanelOverPallet(panel, pallet) - r;
    if (d <= -2000) return 3000;
    if (d >= 0) return 2000;
    return 3000 + d / 2;
}

// The third parameter has no name and is ignored. The retainer thickness goes in unconverted, so
// the module must hold it in micrometres like the two board thicknesses.
std::int32_t AdjustHeightForRetainer(M& module, std::int32_t height, std::int32_t) {
    std::int32_t panel = 0, pallet = 0;
    BoardThickness(module, &panel, &pallet);
    return RetainerHeight(height, panel, pallet, module.GetPanelRetainerThickness());
}

// Reads the thicknesses even when the switch is on, although RetainerHeightZAN then answers
// without them.
std::int32_t AdjustHeightForRetainerZAN(M& module, std::int32_t height, std::int32_t zanSwitch) {
    std::int32_t panel = 0, pallet = 0;
    BoardThickness(module, &panel, &pallet);
    return RetainerHeightZAN(height, panel, pallet, module.GetPanelRetainerThickness(), zanSwitch);
}

// The answers of the two mode queries are not tested. Both values start at 0, so a query that
// writes nothing counts as its mode being off.
int IsZANProductivityPriority(M& module, std::int32_t* flag, ErrStatus* status) {
    std::int32_t high = 0, ultra = 0;
    IsZANHighProductivityMode(module, &high, status);
    IsZANUltraProductivityMode(module, &ultra, status);
    *flag = high != 0 || ultra != 0 ? 1 : 0;
    return 1;
}

// The 0 marks the conflict itself and does not depend on the reporting, which has no answer to
// give. A mark lookup that fails counts as no solder mark and passes, with its status kept in
// `own`.
int CheckMultiMarkReadingSolder(M& module, ErrStatus* status) {
    if (Value16(module, &M::GetProgMultiMarkReading) == 0) return 1;
    std::int16_t mark = -1;
    CUnitCoreMarkGroupSeq* groups = CUnitCoreMarkGroupSeq::GetInstance(module.CoreIndex());
    ErrStatus own{0, 0};
    if (groups == nullptr || !groups->GetSolderMarkIndex(&mark, &own)) return 1;
    ReportMultiMarkSolder(module, mark, status);
    return 0;
}

// Can be called on its own, so it reads the switch again for the text: coming from
// CheckMultiMarkReadingSolder it was found on, while other callers may get "No".
void ReportMultiMarkSolder(M& module, std::int16_t mark, ErrStatus* status) {
    CUnitCoreMarkSeq* marks = CUnitCoreMarkSeq::GetInstance(module.CoreIndex());
    Texts t;
    char name[64] = {};
    std::int16_t board = 0;
    ErrStatus local{0, 0};
    // Without mark data the finding is still raised, with board "0" and empty reference and name.
    if (marks != nullptr) {
        marks->GetProgBoardNum(mark, &board, &local);
        marks->GetProgRef(mark, t.ref, &local);
        marks->GetProgSeqMarkName(mark, name, &local);
    }
    std::snprintf(t.board, sizeof t.board, "%d", board);
    const char* reading = Value16(module, &M::GetProgMultiMarkReading) != 0 ? "Yes" : "No";
    Report(module, kMultiMarkSolder, 0, {reading, t.board, t.ref, name}, status);
}
