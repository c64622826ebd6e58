/*
 * Holds the module's conveyor settings against the board data and the placement, mark, glue and
 * part-shape units of the same core, and reports what does not fit. The exported checks do not
 * call on each other's results, save that CheckPairZQ asks CheckPlaceModeSupport about each shape
 * and the two warp checks share CheckWarpLimit. Settings come through Value, which turns an unread
 * one into zero; a check then leaves early when the module is outside its case, compares whole
 * micrometres, and shows millimetres in its texts. Most findings leave through Report, while the
 * pusher check hands its areas to the sequence units.
 */
#include "ModuleClasses/Check/ProdProg/Module/ModulePanelChecks.h"
#include "legacy/Release/ReleaseProfile.h"

#include "MessageCodes.gen.h"
#include "ModuleClasses/Check/ProdProg/Module/HeadTypePredicates.h"
#include "ModuleClasses/Unit/ProdProg/Board/CUnitCoreBoardData.h"
#include "ModuleClasses/Unit/ProdProg/Common/DisplayName.h"
#include "ModuleClasses/Unit/ProdProg/GlueSeq/CUnitCoreGlueSeq.h"
#include "ModuleClasses/Unit/ProdProg/MarkSeq/CUnitCoreMarkSeq.h"
#include "ModuleClasses/Unit/ProdProg/Module/ModuleCheckServices.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"
#include "ModuleClasses/Unit/ProdProg/Shared/CDupSeqBoardInfo.h"
#include "platform/NumericHelpers.h"
#include "platform/Trace.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <string>

namespace {

using M = CUnitCoreModuleData;

constexpr std::uint32_t kStopPosOffset = kMsg5450;
constexpr std::uint32_t kPairCenter = kMsg54E0;
constexpr std::uint32_t kFlowStopPos = kMsg54AD;
constexpr std::uint32_t kProductIndex = kMsg54AE;
constexpr std::uint32_t kWarpUpper = kMsg54C9;
constexpr std::uint32_t kWarpLower = kMsg54CA;
constexpr std::uint32_t kPairHighAccuracy = kMsg5CCA;
constexpr int kDupSeqPair = 7;  // duplicate-sequence check types
constexpr int kDupSeqLongConveyor = 8;
// Bound of both warp checks, with the sign changed for the lower one; exactly 2000 or -2000 still
// passes.
constexpr std::int32_t kWarpLimitUm = 2000;
constexpr std::int32_t kThickRetainerUm = 2000;
constexpr double kPusherWidthMax = 10.0;
constexpr double kThickRetainerPusherWidth = 6.0;

// Pair centre limits (micrometres) by conveyance speed 0 to 3 and for any other speed, and the
// second limit.
// The rows of module type 1 by revision (0: the row of every module), read first to last; the
// builds for releases 0200 to 0380 have the last row for every module.
struct PairCenterRow {
    // A module matches with either revision, so a row for a single revision repeats it (8, 8). A 0
    // in `revision` switches the comparison off.
    std::int16_t revision, orRevision;
    // Indexed by conveyance speed 0 to 3; the fifth entry serves any other speed.
    std::int32_t first[5];
    std::int32_t second;
    bool wox::ReleaseProfile::*notBuild = nullptr;
};
// The first matching row wins and the last one is also the fallback, so a new row must go before
// it. A type 1 module of revision 6 at speed 2 gets 22430 and 7500 where the first row is in the
// build; a type 2 module gets 28390 and 10000.
constexpr PairCenterRow kPairCenterRows[] = {
    {4, 6, {46060, 31100, 22430, 13770, 13770}, 7500, &wox::ReleaseProfile::pairCenterOneRow},
    {8, 8, {58300, 40160, 28390, 16660, 13770}, 7500, &wox::ReleaseProfile::pairCenterOneRow},
    {0, 0, {58290, 40160, 28390, 16660, 16660}, 10000},
};

template <class T>
T Value(M& module, int (M::*get)(T*, ErrStatus*)) {
    // The getter's answer and status are both dropped, so this zero is what the checks see when
    // the getter stores nothing. They must therefore treat 0 as a possible "not read".
    T v{};
    ErrStatus own{0, 0};
    (module.*get)(&v, &own);
    return v;
}

std::int16_t Type(M& m) { return Value(m, &M::GetProgModuleType); }
std::int16_t Revision(M& m) { return Value(m, &M::GetProgModuleRevision); }
std::int32_t Paired(M& m) { return Value(m, &M::GetProgPairedModuleProduction); }
// The revisions for which a paired type 1 module has a length of 619; ModuleLength and
// IsOkPanelCenterOffsetForPair both depend on this set.
bool Revision468(std::int16_t r) { return r == 4 || r == 6 || r == 8; }
bool Extended(M& m) { return Value(m, &M::GetProgConveyorType) == 2; }
// The 0.1 keeps a product such as 1000.9999 from being cut to 1000. It suits values from zero up,
// which is why offsets are passed through fabs first.
std::int32_t Um(double mm) { return TruncToInt(mm * 1000 + 0.1); }

std::string Mm(const char* format, double v) {
    char text[48];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

// Sends one finding under `code`. The list must not hold more than BUnitProdProg::kMaxArgs texts,
// since the loop does not count against it; the longest list here has ten.
int Report(M& module, std::uint32_t code, std::initializer_list<std::string> texts, ErrStatus* status) {
    ErrStatus scratch{0, 0};
    ErrStatus* st = status != nullptr ? status : &scratch;
    *st = {code, 0};
    const char* args[BUnitProdProg::kMaxArgs] = {};
    int n = 0;
    // Only pointers are kept. The strings belong to the caller's initializer list and live until
    // the whole call has ended, so they outlast ReportCheckError.
    for (const std::string& t : texts) args[n++] = t.c_str();
    return module.ReportCheckError(n, args, st);
}

CUnitCoreBoardData* Board(M& module) { return CUnitCoreBoardData::GetInstance(module.CoreIndex()); }

// A panel value of the board data. A job without board data (reported when it was loaded) has
// no panel to check, as for the board unit's own checks: false after the trace, the status untouched.
bool PanelValue(CUnitCoreBoardData& board, int (CUnitCoreBoardData::*get)(double*, ErrStatus*), double* value,
                const char* trace) {
    ErrStatus own{0, 0};
    if ((board.*get)(value, &own)) return true;
    Trace(trace);
    return false;
}

// The module length (mm) of the stop-position and centre checks; 0 for a module not tested.
double ModuleLength(M& module) {
    std::uint32_t kind = 0;
    ErrStatus own{0, 0};
    module.GetProgModuleKind(&kind, &own);
    // Kinds 6 and 7 are settled before type and revision are read, so neither pairing nor the
    // conveyor type changes their length.
    if (kind == 6 || kind == 7) return 692;
    const std::int16_t type = Type(module), revision = Revision(module);
    if (type == 1) {
        // A single type 1 module counts as 305; a paired one as 619 for revision 4, 6 or 8, and
        // any other revision gives 0, which skips the check.
        if (Paired(module) == 0) return 305;
        return Revision468(revision) ? 619 : 0;
    }
    // Pairing takes precedence over the extended conveyor: 1280 when paired with the value 1,
    // otherwise 1066 when extended and 610 when not.
    if (type == 2) return Paired(module) == 1 ? 1280 : Extended(module) ? 1066 : 610;
    return 0;
}

int CheckWarpLimit(M& module, bool upper, ErrStatus* status) {
    CUnitCoreBoardData* board = Board(module);
    CUnitCoreMarkSeq* marks = CUnitCoreMarkSeq::GetInstance(module.CoreIndex());
    // The limits matter only with a height sensor fitted, a measurement mode other than 1 and mark
    // data to search.
    if (Value(module, &M::GetProgPanelHeightSensor) == 0 || Value(module, &M::GetProgPnlHtMesurementMode) == 1 ||
        marks == nullptr)
        return 1;
    std::uint16_t total = 0;
    ErrStatus own{0, 0};
    bool heightPoint = false;
    marks->GetProgTotalMarkSeq(&total, &own);
    // Stops at the first mark of type "H". Without such a mark no height is measured, and the
    // check ends before the board data is needed.
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(total) && !heightPoint; ++i) {
        char type[4] = {};
        heightPoint = marks->GetProgMarkType(i, type, &own) && std::strcmp(type, "H") == 0;
    }
    if (!heightPoint) return 1;
    double panel = 0, palette = 0;
    if (board == nullptr) return 0;
    if (!PanelValue(*board, &CUnitCoreBoardData::GetProgPanelThickness, &panel, "!!! GetProgPanelThickness") ||
        !PanelValue(*board, &CUnitCoreBoardData::GetProgPaletteThickness, &palette,
                    "!!! GetProgPaletteThickness"))
        return 1;
    const double limit = upper ? Value(module, &M::GetProgPnlWarpCheckUpperLimit)
                               : Value(module, &M::GetProgPnlWarpCheckLowerLimit);
    const std::int32_t retainer = module.GetPanelRetainerThickness();
    std::int32_t v = 0;
    if (palette > 0) {
        // With a palette the limit is raised by what the panel exceeds palette and retainer. Panel
        // 3.0, palette 1.5, retainer 500 and limit 1.2 give 2200, which the upper check reports.
        v = TruncToInt((panel - palette - retainer / 1000.0 + limit) * 1000 + 0.5);
    } else {
        // Without a palette only the retainer counts, and one below 1 leaves nothing to compare. A
        // limit of 2.5 with a retainer of 400 gives 2100.
        if (retainer < 1) return 1;
        v = TruncToInt(limit * 1000 + 0.5) - retainer;
    }
    if (upper ? v <= kWarpLimitUm : v >= -kWarpLimitUm) return 1;
    return Report(module, upper ? kWarpUpper : kWarpLower,
                  {Mm("%5.2f", limit), Mm("%5.2f", panel), Mm("%5.2f", palette)}, status);
}

}  // namespace

int ChkPanelStopPosOffset(M& module, ErrStatus* status) {
    CUnitCoreBoardData* board = Board(module);
    double x = 0;
    if (board == nullptr) return 0;
    if (!PanelValue(*board, &CUnitCoreBoardData::GetProgPanelSizeX, &x, "!!! GetProgPanelSizeX")) return 1;
    const double length = ModuleLength(module);
    // A zero length means a module that is not tested. A panel longer than the module also ends
    // here, which keeps the margin below from turning negative.
    if (length == 0 || length < x) return 1;
    // The room on each side of a centred panel. Length 610 and panel 500 give 55, so an offset of
    // 55.0 or -55.0 passes and 55.002 is reported.
    const double half = (length - x) / 2;
    const std::int32_t margin = Um(half);
    const double first = Value(module, &M::GetProgPanelStopPosOffsetForPair);
    const double second = Value(module, &M::GetProgPanelStopPosOffsetForPair2);
    const bool view1 = margin < Um(std::fabs(first)), view2 = margin < Um(std::fabs(second));
    if (!view1 && !view2) return 1;
    const std::string h = Mm("%6.3f", half), minus = Mm("%6.3f", -half);
    // One finding covers both offsets; the VIEW1 and VIEW2 texts tell which of them went over.
    return Report(module, kStopPosOffset,
                  {Mm("%6.3f", x), Mm("%6.3f", first), h, minus, Mm("%6.3f", second), h, minus,
                   Extended(module) ? "LONG" : "NONE", view1 ? "VIEW1" : "NONE", view2 ? "VIEW2" : "NONE"},
                  status);
}

int IsOkPanelCenterOffsetForPair(M& module, ErrStatus* status) {
    Trace("IsOkPanelCenterOffsetForPair");
    std::uint32_t kind = 0;
    ErrStatus own{0, 0};
    module.GetProgModuleKind(&kind, &own);
    if (kind != 1 && kind != 2) {
        Trace("!! NotWOX");
        return 1;
    }
    if (Paired(module) == 0) {
        Trace("!! NotJEK/JAVcPairModuleProduct1");
        return 1;
    }
    const std::int16_t type = Type(module), revision = Revision(module);
    // Any nonzero pairing value is enough for 1280 here, whereas ModuleLength asks for the value
    // 1.
    const std::int32_t length = type == 2 ? 1280 : type == 1 && Revision468(revision) ? 619 : 0;
    if (length == 0) {
        Trace("!! NotPairModuleProduct2");
        return 1;
    }
    CUnitCoreBoardData* board = Board(module);
    double x = 0;
    if (board == nullptr) return 0;
    if (!PanelValue(*board, &CUnitCoreBoardData::GetProgPanelSizeX, &x, "NG1:GetProgPanelSizeX")) return 1;
    // The module's own stop correction is 0.0 in this system.
    const double first = Value(module, &M::GetProgPanelStopPosOffsetForPair);
    const std::int32_t o = TruncToInt((first + 0.0) * 1000);
    // The panel size is cut to whole millimetres before scaling: 250.7 counts as 250, and with
    // length 1280 `half` becomes 515000.
    const std::int32_t half = (length * 1000 - TruncToInt(x) * 1000) / 2;
    const PairCenterRow* found = &kPairCenterRows[std::size(kPairCenterRows) - 1];
    for (const PairCenterRow& r : kPairCenterRows) {
        if (!wox::InBuild(nullptr, r.notBuild)) continue;
        // Only type 1 modules can match a row that names revisions; a row with revision 0 takes
        // whatever is left.
        if (r.revision != 0 && (type != 1 || (revision != r.revision && revision != r.orRevision))) continue;
        found = &r;
        break;
    }
    const PairCenterRow& row = *found;
    const std::int16_t speed = Value(module, &M::GetProgPanelConveyanceSpeed);
    const std::int32_t a = row.first[speed >= 0 && speed <= 3 ? speed : 4], b = row.second;
    std::int32_t left = 0, right = 0;
    if (const CPnlEdgeProtrusion* protrusion = CPnlEdgeProtrusion::Of(module.CoreIndex()))
        protrusion->Get(&left, &right);
    const bool reverse = Value(module, &M::GetProgBoardFlow) != 0;
    // Clearances on the two sides after edge protrusion and offset; a reversed flow swaps which
    // side meets the larger limit. With half 515000, no protrusion, forward flow and an offset of
    // 500 mm, t1 is 15000 and falls below 28390.
    const std::int32_t t1 = reverse ? half - right + o : half - left - o;
    const std::int32_t t2 = reverse ? half - left - o : half - right + o;
    if (t1 >= a && t2 >= b) return 1;
    char speedName[DISPLAY_NAME_MAX];
    GetSpeedName(static_cast<std::uint16_t>(speed), speedName);
    return Report(module, kPairCenter, {Mm("%6.3f", first), speedName}, status);
}

int IsCheckInsertOrderProductIndex(M& module, ErrStatus* status) {
    Trace("IsCheckInsertOrderProductIndex");
    if (!module.IsLongConveyor()) return 1;
    CUnitCorePlaceSeq* placements = CUnitCorePlaceSeq::GetInstance(module.CoreIndex());
    std::uint16_t total = 0;
    if (placements == nullptr || !placements->GetProgTotalPlaceSeq(&total, status)) return 0;
    std::int16_t before = 0;
    for (std::int16_t i = 0; total > 1 && i < static_cast<std::int16_t>(total); ++i) {
        std::int16_t index = 0;
        if (!placements->GetProgProductIndex(i, &index, status)) return 0;
        // Equal neighbours are allowed. Indexes 1, 1, 2, 1 report placement 4 with index 1, and
        // later falls are not looked for.
        if (i > 0 && index < before)
            return Report(module, kProductIndex, {std::to_string(i + 1), std::to_string(index)}, status);
        before = index;
    }
    return 1;
}

int IsCheckBoardFlowStateStopPos(M& module, ErrStatus* status) {
    Trace("IsCheckBoardFlowStateStopPos");
    if (!module.IsLongConveyor()) return 1;
    const std::int32_t flow = Value(module, &M::GetProgBoardFlow);
    const double first = Value(module, &M::GetProgPanelStopPosOffsetForPair);
    const double second = Value(module, &M::GetProgPanelStopPosOffsetForPair2);
    const std::int32_t a = TruncToInt(first * 1000), b = TruncToInt(second * 1000);
    // Flow 0 needs the first offset at or above the second, flow 1 the reverse, and other flow
    // values pass. Offsets 10.0 and 20.0 are thus reported for flow 0 only.
    if (flow == 0 ? a >= b : flow == 1 ? b >= a : true) return 1;
    return Report(module, kFlowStopPos, {std::to_string(flow), Mm("%6.3f", first), Mm("%6.3f", second)}, status);
}

int CheckWarpUpperLimit(M& module, ErrStatus* status) { return CheckWarpLimit(module, true, status); }
int CheckWarpLowerLimit(M& module, ErrStatus* status) { return CheckWarpLimit(module, false, status); }

int ChkInterferePnlPusherWidth(M& module, ErrStatus* status) {
    Trace("ChkInterferePnlPusherWidth");
    double width = Value(module, &M::GetProgPanelPusherWidth);
    if (width == 0) {
        Trace("ChkPnlPusherWidth NoDataChk");
        return 1;
    }
    if (width < 0 || width > kPusherWidthMax) {
        Trace("ChkPlaceSeqInterfere RangeErr");
        return 1;
    }
    // Comes after the zero and range exits, so a thick retainer replaces only a width that was
    // entered and valid.
    if (module.GetPanelRetainerThickness() >= kThickRetainerUm) width = kThickRetainerPusherWidth;
    CUnitCoreBoardData* board = Board(module);
    double x = 0, y = 0;
    if (board == nullptr) return 0;
    if (!PanelValue(*board, &CUnitCoreBoardData::GetProgPanelSizeX, &x, "!!! GetProgPanelSizeX") ||
        !PanelValue(*board, &CUnitCoreBoardData::GetProgPanelSizeY, &y, "!!! GetProgPanelSizeY"))
        return 1;
    // The pusher strips along both edges: width 5 and panel Y 200 give 5000 and 195000. The added
    // 0.0001 keeps truncation from losing a micrometre.
    const std::int32_t area1 = TruncToInt((width + 0.0001) * 1000);
    const std::int32_t area2 = TruncToInt((y + 0.0001) * 1000) - area1;
    const std::int16_t rotation = Value(module, &M::GetProgPnlRotation);
    const bool turned = rotation != 0 && rotation != 2;
    TracePrintf("%s%d %s%d", turned ? "Area1XMax:" : "Area1YMax:", area1, turned ? "Area2XMin:" : "Area2YMin:", area2);
    TracePrintf("PanelPusherWidth:%f", width);
    // The sequences' own interference checks, each only after the one before answered.
    const int core = module.CoreIndex();
    CUnitCorePlaceSeq* placements = CUnitCorePlaceSeq::GetInstance(core);
    CUnitCoreMarkSeq* marks = CUnitCoreMarkSeq::GetInstance(core);
    CUnitCoreGlueSeq* glue = CUnitCoreGlueSeq::GetInstance(core);
    (void)(placements != nullptr && placements->ChkPlaceSeqInterfere(area1, area2, width, status) &&
           marks != nullptr && marks->ChkMarkSeqInterfere(area1, area2, width, status) && glue != nullptr &&
           glue->ChkGlueSeqInterfere(area1, area2, width, status));
    // The answer is 1 even when a sequence check failed or its unit was null; findings show only
    // through the status handed to those checks.
    return 1;
}

int CheckDuplicateSeq(M& module, std::int32_t flag, std::int32_t*, ErrStatus* status) {
    CDupSeqBoardInfo* info = CDupSeqBoardInfo::GetInstance();
    const auto report = [&](const char* trace, int checkType) {
        Trace(trace);
        // False, and so 0 from the function, when the shared info is missing or has no code for
        // this type. Otherwise GetErrorCode fills the status that is reported next.
        if (info == nullptr || !info->GetErrorCode(checkType, status)) return false;
        module.ReportCheckError(0, nullptr, status);
        return true;
    };
    if (Paired(module) == 1 && flag != 0 && !report("!!!DuplicateSeq NG:Pair", kDupSeqPair)) return 0;
    if (Extended(module) && module.IsLongConveyor() && !report("!!!DuplicateSeq NG:LongConv", kDupSeqLongConveyor))
        return 0;
    Trace("*** Module DuplicateSeqOK");
    return 1;
}

int CheckPlaceModeSupport(M& module, std::int16_t shapeIndex, std::int32_t* flag, ErrStatus* status) {
    CUnitCorePartShape* shapes = CUnitCorePartShape::GetInstance(module.CoreIndex());
    std::int32_t mode = 0;
    if (shapes == nullptr || !shapes->GetProgPlaceMode(shapeIndex, &mode, status)) return 0;
    // Only ever sets the flag and never clears it, so the caller has to zero it before each shape.
    if (mode != 0 && IsPlaceModeSupported(Value(module, &M::GetProgHeadType1), Type(module),
                                          Value(module, &M::GetProgCameraType1), Revision(module)))
        *flag = 1;
    return 1;
}

int CheckPairZQ(M& module, ErrStatus* status) {
    CUnitCorePartShape* shapes = CUnitCorePartShape::GetInstance(module.CoreIndex());
    for (std::int16_t n = 0; shapes != nullptr && n < shapes->ShapeCount(); ++n) {
        std::int32_t flag = 0;
        // The answer is ignored: a shape whose mode cannot be read leaves the flag at 0 and is
        // skipped, and the loop goes on.
        CheckPlaceModeSupport(module, n, &flag, status);
        if (flag != 1) continue;
        Trace("!!!!!CheckPairZQ 1");
        char name[kShapeNameSize] = {};
        ErrStatus own{0, 0};
        shapes->GetProgShapeName(n, name, &own);
        *status = {kPairHighAccuracy, 0};
        const char* args[] = {name};
        module.ReportCheckError(1, args, status);
    }
    return 1;
}
