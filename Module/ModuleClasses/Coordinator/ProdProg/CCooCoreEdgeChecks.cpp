// The panel edges: the edge marks that the module reads on the panel edge (how many the conveyor
// allows, whether each lies on the panel), and how far parts and the module itself may protrude
// over the panel edges at the panel's stopping position.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Coordinator/ProdProg/CCooCoreProdProg.h"

#include "Adapters/ServiceAdapters.h"
#include "Engine/CDataCheckEngine.h"
#include "ModuleClasses/Check/ProdProg/Module/ModuleProcessChecks.h"
#include "ModuleClasses/Unit/ProdProg/Board/CUnitCoreBoardData.h"
#include "ModuleClasses/Unit/ProdProg/MarkSeq/CUnitCoreMarkSeq.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/Module/ModuleCheckServices.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"
#include "legacy/Release/ReleaseProfile.h"
#include "platform/NumericHelpers.h"
#include "platform/Trace.h"

#include <cstdio>
#include <initializer_list>
#include <string>

namespace {

// Two entry points work here. PriSetEMarkData limits the number of edge marks, runs the table of
// module checks and then takes the edge marks one by one through PriCreatePanelEdgeInfo.
// CheckPlacePartAmountProt compares overhangs with the room left beside the stopped panel, first
// for the placed parts and then for the module's own amounts, and records them per core for a
// later check. Findings are reported and the status is cleared, so a return of 0 means that the
// check could not be carried out or, for edge marks, that their number is not allowed.
constexpr std::uint32_t kEdgeOffPanel = kMsg2159;
constexpr std::uint32_t kModuleProtrusion = kMsg54C1;
constexpr std::uint32_t kPartProtrusion = kMsg5C9A;

// Returned by value, so the characters belong to the caller's array. That array has to stay in
// scope until Report returns, because the arguments are passed as pointers into it. Longer output
// is cut at 31 characters.
struct Text {
    char s[32];
};
Text Format(const char* format, double value) {
    Text t;
    std::snprintf(t.s, sizeof t.s, format, value);
    return t;
}

// Records the panel-edge protrusion (micrometres) that the pair-centre check of the module reads.
void RecordProtrusion(int coreIndex, std::int32_t left, std::int32_t right) {
    if (CPnlEdgeProtrusion* recorded = CPnlEdgeProtrusion::Of(coreIndex)) recorded->Set(left, right);
}

// The argument count is taken from the list, so it cannot drift from what is passed. The status is
// cleared even when there is no engine; callers can therefore go on and return 1 without leaving a
// finding behind as an error.
void Report(ErrStatus* status, std::initializer_list<ReportArg> args) {
    if (CDataCheckEngine* engine = CDataCheckEngine::GetInstance())
        engine->ReportError(status, static_cast<std::uint16_t>(args.size()), args);
    *status = {0, 0};
}

// The largest panel size X (mm) that the module conveys.
struct ConveyableSize {
    // A row applies when kind and pairing are equal and holds() accepts the revision and conveyor.
    // The revision matters just for paired kind 1, the extended conveyor just for unpaired kind 2.
    std::uint32_t kind;
    bool paired;
    bool (*holds)(std::int16_t revision, bool extended);
    double sizeX;
};
// The first matching row wins, so a row with a real condition must stand before the row of the
// same kind and pairing that accepts everything. Unpaired kind 2 gives 1066 mm with the extended
// conveyor and 610 mm without; with those two rows swapped, 1066 would never be reached.
constexpr ConveyableSize kConveyable[] = {
    {1, true, [](std::int16_t r, bool) { return IsModuleRevision46(r) || IsModuleRevision8(r); }, 619.0},
    {1, true, [](std::int16_t, bool) { return true; }, 534.0},
    {1, false, [](std::int16_t, bool) { return true; }, 305.0},
    {2, true, [](std::int16_t, bool) { return true; }, 1100.0},
    {2, false, [](std::int16_t, bool extended) { return extended; }, 1066.0},
    {2, false, [](std::int16_t, bool) { return true; }, 610.0},
};

// The module's panel-edge checks before the edge marks are handed over: the check, its trace when
// it fails, and the builds that run it (null: all).
struct EdgeCheck {
    // A pointer to a member of the release profile, so a row names the flag that switches it on
    // and the loop needs no branch per check. A row that omits it gets null.
    int (*check)(CUnitCoreModuleData& module, ErrStatus* status);
    const char* failed;
    bool wox::ReleaseProfile::*build = nullptr;
};
constexpr EdgeCheck kEdgeChecks[] = {
    {&ChkPanelEdgeData, "PriSetEMarkData PrgNG3"},
    {&ChkPanelEdgeSize, "PriSetEMarkData PrgNG4", &wox::ReleaseProfile::panelEdgeSize},
};

}  // namespace

int CCooCoreProdProg::PriSetEMarkData(ErrStatus* status) {
    CUnitCoreMarkSeq* marks = CUnitCoreMarkSeq::GetInstance(Index());
    const std::int16_t count = marks != nullptr ? marks->GetEMarkCount() : 0;
    // A program without edge marks has nothing to check and succeeds before any conveyor or module
    // data is read.
    if (count == 0) return Trace("PriSetEMarkData PrgOK1"), 1;
    // The conveyor query gets its own status, so that a failure there does not reach the caller; a
    // result other than 1 counts as not extended.
    ErrStatus own{0, 0};
    const bool extended = IsExtendedConveyor(Index(), &own) == 1;
    // One edge mark is allowed on a normal conveyor and two on an extended one. Two marks pass the
    // next test but fail here unless the conveyor is extended; three fail on both.
    if (count >= 2 && !extended) return Trace("PriSetEMarkData PrgNG2_1"), 0;
    if (count >= 3) return Trace("PriSetEMarkData PrgNG2_2"), 0;
    for (const EdgeCheck& c : kEdgeChecks) {
        if (!wox::InBuild(c.build)) continue;
        if (m_pModule == nullptr || !c.check(*m_pModule, status)) return Trace(c.failed), 0;
    }
    std::uint16_t records = 0;
    // This count covers mark records of other types as well, which is why the loop filters by the
    // first letter of the type, in either case, instead of running to the edge mark count.
    if (!marks->GetProgTotalMarkSeq(&records, status)) return Trace("PriSetEMarkData PrgNG5"), 0;
    for (std::int16_t m = 0; m < static_cast<std::int16_t>(records); ++m) {
        char type[4] = {};
        if (!marks->GetProgMarkType(m, type, status)) return Trace("PriSetEMarkData PrgNG6"), 0;
        if (type[0] != 'E' && type[0] != 'e') continue;
        if (!PriCreatePanelEdgeInfo(m, status)) return Trace("PriSetEMarkData PrgNG8"), 0;
        if (!extended) break;  // the panel-edge information of the first edge mark only
    }
    Trace("PriSetEMarkData PrgOK2");
    return 1;
}

// The edge mark's position on the panel and the module's panel-edge recognition settings.
int CCooCoreProdProg::PriCreatePanelEdgeInfo(std::int16_t mark, ErrStatus* status) {
    CUnitCoreMarkSeq* marks = CUnitCoreMarkSeq::GetInstance(Index());
    CUnitCoreBoardData* board = CUnitCoreBoardData::GetInstance(Index());
    double x = 0.0, y = 0.0, scanX = 0.0, scanY = 0.0, sizeX = 0.0, offset = 0.0, tolerance = 0.0;
    std::uint32_t shutter = 0;
    std::int16_t colour = 0, pattern = 0;
    std::int32_t retry = 0, afterClamp = 0;
    // The chain stops at the first read that fails. Its order matters at the start: both
    // coordinates must be read before PriChkPanelEdgeXY tests them. A mark off the panel does not
    // break the chain, since that test reports it and still returns 1.
    const bool read = marks != nullptr && board != nullptr && marks->GetProgMarkPosX(mark, &x, status) &&
                      marks->GetProgMarkPosY(mark, &y, status) && PriChkPanelEdgeXY(x, y, status) &&
                      m_pModule->GetProgPanelEdgeScanAreaX(&scanX, status) &&
                      m_pModule->GetProgPanelEdgeScanAreaY(&scanY, status) &&
                      m_pModule->GetProgPanelEdgeShutterSpeed(&shutter, status) &&
                      m_pModule->GetProgPanelEdgeLightingColor(&colour, status) &&
                      m_pModule->GetProgPanelEdgeLightingPattern(&pattern, status) &&
                      board->GetProgPanelSizeX(&sizeX, status) &&
                      m_pModule->GetProgPanelStopPosOffsetForPair(&offset, status) &&
                      m_pModule->GetProgRetryPanelEdge(&retry, status) &&
                      m_pModule->GetProgRetryPanelEdgeTolerance(&tolerance, status) &&
                      m_pModule->GetProgCheckAfterClamp(&afterClamp, status);
    if (!read) return Trace("PriCreatePanelEdgeInfo PrgNG"), 0;
    // The first shape that corrects the panel stopping position.
    std::uint16_t shapes = 0;
    if (!m_pPartNum->GetProgTotalPartShape(&shapes, status)) return Trace("PriCreatePanelEdgeInfo PrgNG"), 0;
    for (std::int16_t j = 0; j < static_cast<std::int16_t>(shapes); ++j) {
        std::int32_t correction = 0;
        if (!m_pPartShape->GetProgPnlStpPosCorrection(j, &correction, status))
            return Trace("PriCreatePanelEdgeInfo PrgNG"), 0;
        if (correction == 1) break;
    }
    Trace("PriCreatePanelEdgeInfo PrgOK");
    return 1;
}

// Returns 0 just when the panel size cannot be read. A position outside the panel is a reported
// finding, not a failure, so the remaining settings of the mark are still read.
int CCooCoreProdProg::PriChkPanelEdgeXY(double x, double y, ErrStatus* status) {
    CUnitCoreBoardData* board = CUnitCoreBoardData::GetInstance(Index());
    double sizeX = 0.0, sizeY = 0.0;
    if (board == nullptr || !board->GetProgPanelSizeX(&sizeX, status) || !board->GetProgPanelSizeY(&sizeY, status))
        return 0;
    // Both borders belong to the panel: on a 250 mm panel x = 250.0 passes and x = 250.01 is
    // reported.
    if (x >= 0.0 && x <= sizeX && y >= 0.0 && y <= sizeY) return Trace("PriChkPanelEdgeXY PrgOK"), 1;
    // Value, lower limit and upper limit, first for X and then for Y. The message arguments depend
    // on this order.
    const Text t[] = {Format("%7.2f", x), Format("%7.2f", 0.0), Format("%7.2f", sizeX),
                      Format("%7.2f", y), Format("%7.2f", 0.0), Format("%7.2f", sizeY)};
    *status = {kEdgeOffPanel, 0};
    Report(status, {t[0].s, t[1].s, t[2].s, t[3].s, t[4].s, t[5].s});
    return 1;
}

// Chooses the offsets for the left limit (offset1) and the right limit (offset2). The outputs are
// written after both reads have succeeded, so a failure leaves the caller's values as they were.
int CCooCoreProdProg::PriGetPanelStopPosOffset(std::int16_t productIndex, double* offset1, double* offset2,
                                               ErrStatus* status) {
    double first = 0.0, second = 0.0;
    if (!m_pModule->GetProgPanelStopPosOffsetForPair(&first, status) ||
        !m_pModule->GetProgPanelStopPosOffsetForPair2(&second, status))
        return 0;
    // Without a long conveyor the first offset serves both sides. With one, the product decides:
    // for offsets 10 and 20, product 0 keeps 10 and 20, product 2 gets 10 and 10, and another
    // index such as 1 gets 20 and 20.
    if (!m_pModule->IsLongConveyor()) second = first;
    else if (productIndex == 2) second = first;
    else if (productIndex != 0) first = second;
    *offset1 = first;
    *offset2 = second;
    TraceStrL3("GetProgPanelStopPosOffset", productIndex, TruncToInt(first * 1000.0),
               TruncToInt(second * 1000.0));
    return 1;
}

// Gives the largest permitted overhang on each side in micrometres, from sizes and offsets in
// millimetres. PriGetPanelStopPosOffset has to supply the offsets first.
int CCooCoreProdProg::CalcPanelEdgeMaxProtrusion(double panelSizeX, double offset1, double offset2,
                                                 std::int32_t* left, std::int32_t* right, ErrStatus* status) {
    std::uint32_t kind = 0;
    std::int32_t paired = 0;
    std::int16_t revision = 0;
    if (!m_pModule->GetProgModuleKind(&kind, status) || !m_pModule->GetProgPairedModuleProduction(&paired, status) ||
        !m_pModule->GetProgModuleRevision(&revision, status))
        return 0;
    ErrStatus own{0, 0};
    const bool extended = IsExtendedConveyor(Index(), &own) == 1;
    double largest = 0.0;
    bool known = false;
    for (const ConveyableSize& row : kConveyable) {
        if (row.kind == kind && row.paired == (paired != 0) && row.holds(revision, extended)) {
            largest = row.sizeX;
            known = true;
            break;
        }
    }
    if (!known) TraceStrU1("!!!!! ModuleKind GetFail", kind);
    // The spare length is split evenly, then the stopping offsets move room from left to right.
    // With 305 mm conveyable, a 255 mm panel and both offsets 5, half is 25, so left becomes 20000
    // and right 30000. A panel longer than the conveyable size makes half negative.
    const double half = (largest - panelSizeX) * 0.5;
    *left = TruncToInt((half - offset1) * 1000.0);
    *right = TruncToInt((half + offset2) * 1000.0);
    TraceStrL2("CalcPanelEdgeMaxProtrusion", *left, *right);
    return 1;
}

// Reduces the placement angle to a quarter turn, the form that PriGetRotatedPartLengthX needs.
int CCooCoreProdProg::PriChangeProtrusionPlaceQ(std::int16_t placement, double* angle, ErrStatus* status) {
    CUnitCorePlaceSeq* places = CUnitCorePlaceSeq::GetInstance(Index());
    double q = 0.0;
    if (places == nullptr || !places->GetProgPlacePosQ(placement, &q, status)) return 0;
    *angle = RoundAngleTo90(q);
    return 1;
}

// Extent of the turned part along X: a part 10 long and 4 wide counts 10 at 0 or 180 degrees and 4
// at 90 or 270. The exact comparisons work because whole multiples of 90 have no rounding error in
// a double; another angle returns 0, which the caller treats as a failure.
int CCooCoreProdProg::PriGetRotatedPartLengthX(std::int16_t shape, double angle, double* length,
                                               ErrStatus* status) {
    if (angle == 0.0 || angle == 180.0) return m_pPartShape->GetProgLength(shape, length, status);
    if (angle == 90.0 || angle == 270.0) return m_pPartShape->GetProgWidth(shape, length, status);
    return 0;
}

// How far each placed part that may protrude reaches over the left and right panel edges,
// against the largest protrusion at the panel's stopping position of its product (kMsg5C9A).
int CCooCoreProdProg::PriCheckPlacedPartProtrusion(bool extended, bool exempt, ErrStatus* status) {
    CUnitCorePlaceSeq* places = CUnitCorePlaceSeq::GetInstance(Index());
    CUnitCoreBoardData* board = CUnitCoreBoardData::GetInstance(Index());
    std::uint16_t count = 0;
    if (places == nullptr || board == nullptr || !places->GetProgTotalPlaceSeq(&count, status))
        return Trace("NG2:ProgTotalPlaceSeq"), 0;
    // Writes the step and the placement index to the trace and yields 0, so that each return
    // statement names the placement at which the check broke off.
    const auto fail = [](const char* label, std::int16_t n) {
        TraceStrL1(label, n);
        return 0;
    };
    for (std::int16_t n = 0; n < static_cast<std::int16_t>(count); ++n) {
        char partNum[64] = {};
        std::int16_t part = -1, shape = -1, product = 0;
        std::int32_t protrusion = 0;
        if (!places->GetProgPartNum(n, partNum, status)) return fail("NG3:ProgPartNum", n);
        if (!places->GetSeqPrtNumIdx(n, &part, status)) return fail("NG4:ProgPartNumIdx", n);
        if (!m_pPartNum->GetProgPartShapeIdx(part, &shape, status)) return fail("NG5:ProgPartShapeIdx", n);
        if (!m_pPartShape->GetProgProtrusionCtrl(shape, &protrusion, status)) return fail("NG6:ProgProtrusionCtrl", n);
        // Parts whose shape has no protrusion control are left out before their position is read.
        if (protrusion == 0) continue;
        double placeX = 0.0, offsetX = 0.0, offsetY = 0.0, angle = 0.0, length = 0.0, panelX = 0.0;
        if (!places->GetProgPlacePosX(n, &placeX, status)) return fail("NG7:ProgPlacePosX", n);
        if (!places->GetProgPlaceOffsetX(n, &offsetX, status)) return fail("NG8:ProgPlaceOffsetX", n);
        if (!places->GetProgPlaceOffsetY(n, &offsetY, status)) return fail("NG9:ProgPlaceOffsetY", n);
        double partX = placeX;
        // The order inside the condition counts: the first call fills in the angle by which the
        // second turns the placement offsets before they are added to the position.
        if (!PriChangeProtrusionPlaceQ(n, &angle, status) ||
            !OffsetByAngle(placeX, offsetX, offsetY, TruncToInt(angle), &partX))
            return fail("NG10:CalProtrusionPlaceQ", n);
        if (!PriGetRotatedPartLengthX(shape, angle, &length, status)) return fail("NG11:RotationAddPartLength", n);
        if (!board->GetProgPanelSizeX(&panelX, status)) return fail("NG12:ProgPanelSizeX", n);
        if (!places->GetProgProductIndex(n, &product, status)) return Trace("NG1:ProgPanelStopPosOffset"), 0;
        double offset1 = 0.0, offset2 = 0.0;
        std::int32_t left = 0, right = 0;
        if (!PriGetPanelStopPosOffset(product, &offset1, &offset2, status))
            return fail("NG13:ProgPanelStopPosOffset", n);
        if (!CalcPanelEdgeMaxProtrusion(panelX, offset1, offset2, &left, &right, status))
            return fail("NG14:PanelEdgeMaxProtrusion", n);
        double below = 0.0, beyond = 0.0;
        CalcOverhang(partX, length, panelX, &below, &beyond);
        // Rounded to whole micrometres before the comparison, so that a floating-point remainder
        // such as 2000.0000001 does not exceed a limit of 2000.
        const double overhangL = RoundOff(below * 1000.0, 0), overhangR = RoundOff(beyond * 1000.0, 0);
        // Recorded before the exemption is looked at, so exempt modules also leave their overhang
        // for the later check.
        RecordProtrusion(Index(), TruncToInt(overhangL), TruncToInt(overhangR));
        // Bit 0 stands for the left edge and bit 1 for the right. An overhang equal to the limit
        // is still allowed.
        const std::uint32_t flags = (overhangL > left ? 1u : 0u) | (overhangR > right ? 2u : 0u);
        if (flags == 0 || exempt) continue;
        std::int16_t boardNum = 0;
        char ref[32] = {};
        // Board number and reference merely label the message. Their reads use a separate status,
        // so a failure there neither stops the report nor disturbs the caller's status.
        ErrStatus own{0, 0};
        places->GetProgBoardNum(n, &boardNum, &own);
        places->GetProgRef(n, ref, &own);
        const std::string boardText = std::to_string(boardNum);
        const Text t[] = {Format("%5.3f", panelX), Format("%5.3f", offset1), Format("%5.3f", offset2),
                          Format("%5.3f", overhangL / 1000.0), Format("%5.3f", overhangR / 1000.0)};
        *status = {kPartProtrusion, flags | static_cast<std::uint32_t>(GetJobArea() + 1) << 16};
        // One of the two offsets is shown and the other appears as NULL, depending on the
        // conveyor. The loop goes on afterwards, so several parts can be reported in one run.
        Report(status, {boardText.c_str(), ref, t[0].s, extended ? "NULL" : t[1].s, extended ? t[2].s : "NULL",
                        t[3].s, t[4].s});
    }
    return 1;
}

// The units must be bound before the module is read, and the recorded protrusion is set to zero at
// once, so that an early return or a program without protrusion does not leave the values of a
// previous run.
int CCooCoreProdProg::CheckPlacePartAmountProt(ErrStatus* status) {
    Trace("START:CheckPlacePartAmountProt");
    if (!PriBindUnits()) return 0;
    RecordProtrusion(Index(), 0, 0);
    CUnitCoreBoardData* board = CUnitCoreBoardData::GetInstance(Index());
    std::int16_t type = 0, revision = 0, conveyor = 0;
    std::int32_t paired = 0, transfer = 0;
    double panelX = 0.0;
    if (!m_pModule->GetProgConveyorType(&conveyor, status) || !m_pModule->GetProgModuleType(&type, status) ||
        !m_pModule->GetProgPairedModuleProduction(&paired, status) ||
        !m_pModule->GetProgModuleRevision(&revision, status))
        return 0;
    if (board == nullptr || !board->GetProgPanelSizeX(&panelX, status)) return Trace("NG1:ProgPanelSizeX"), 0;
    if (!m_pModule->GetMachineProtrusionTransferCtrl(&transfer, status)) return 0;
    const bool extended = conveyor == 2;
    const bool rev468 = IsModuleRevision46(revision) || IsModuleRevision8(revision);
    // Modules that share the panel with their pair convey whatever protrudes.
    const bool exempt = (paired == 1 && type == 2) || (paired != 0 && type == 1 && rev468);
    // The part check runs just when the machine's transfer control is on; the module's own amounts
    // below are looked at either way.
    if (transfer != 0 && !PriCheckPlacedPartProtrusion(extended, exempt, status))
        return Trace("Break:CheckPlacePartAmountProt"), 0;
    double amountL = 0.0, amountR = 0.0;
    if (!m_pModule->GetMachineAmountProtrusionL(&amountL, status) ||
        !m_pModule->GetMachineAmountProtrusionR(&amountR, status))
        return 0;
    // One positive side is enough. The amounts are recorded after those of the parts and before
    // the limits are computed, so they are stored even if that computation fails.
    if (amountL > 0.0 || amountR > 0.0) {
        RecordProtrusion(Index(), TruncToInt(amountL * 1000.0),
                         TruncToInt(amountR * 1000.0));
        double offset1 = 0.0, offset2 = 0.0;
        std::int32_t left = 0, right = 0;
        // Product 0 is used because the module's protrusion belongs to no product; on a long
        // conveyor this keeps the two offsets apart.
        if (!PriGetPanelStopPosOffset(0, &offset1, &offset2, status)) return Trace("Err1:CheckPlacePartAmountProt"), 0;
        if (!CalcPanelEdgeMaxProtrusion(panelX, offset1, offset2, &left, &right, status))
            return Trace("Err2:CheckPlacePartAmountProt"), 0;
        // The amounts are in millimetres and the limits in micrometres: 21.5 mm against a left
        // limit of 20000 compares 21500 and sets bit 0.
        const std::uint32_t flags = (amountL * 1000.0 > left ? 1u : 0u) | (amountR * 1000.0 > right ? 2u : 0u);
        if (!exempt && flags != 0) {
            const Text t[] = {Format("%5.3f", amountL), Format("%5.3f", amountR), Format("%5.3f", panelX),
                              Format("%5.3f", offset1), Format("%5.3f", offset2)};
            *status = {kModuleProtrusion, flags | static_cast<std::uint32_t>(GetJobArea() + 1) << 16};
            Report(status, {t[0].s, t[1].s, t[2].s, t[3].s, extended ? t[4].s : "NULL"});
        }
    }
    Trace("END:CheckPlacePartAmountProt");
    return 1;
}
