// The position checks of the kept backup pins in machine coordinates (X along the conveyor, Y
// across it from the front rail): the reach of the pin head around the panel centre and the panel
// edges, the side of a paired line, the rails, bands and prohibited areas across the conveyor,
// and the interval of every two pins.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/BackupPin/CUnitCoreBackupPinSeq.h"
#include "ModuleClasses/Unit/ProdProg/BackupPin/OlderPinChecks.h"

#include "Adapters/ServiceAdapters.h"
#include "JobArea/CJobAreaManager.h"
#include "ModuleClasses/Unit/ProdProg/Framework/CUnitSection.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "legacy/Release/ReleaseProfile.h"
#include "platform/NumericHelpers.h"
#include "platform/Trace.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace {

// A pin may miss a limit by less than this and still pass: X 1.9996 against the 2 mm margin is
// short by 0.0004 and is accepted, while 1.999 is reported.
constexpr double kTol = 0.00049;
constexpr double kRearMargin = 18.0;
constexpr double kProhibitedMargin = 8.5;
// Both edges at this value mark an area as not set.
constexpr double kUnused = -9999.9;
constexpr std::uint32_t kImpossible = kFault5C18;
constexpr std::uint32_t kOutOfReachX = kMsg5C2B;
constexpr std::uint32_t kOutOfReachY = kMsg5C2E;
constexpr std::uint32_t kNoRoom = kMsg5CC6;
constexpr std::uint32_t kTooClose = kMsg5C2D;
constexpr std::uint32_t kNoPairValue = kFault5405;
// More than a label for the report: FillPinCheckRef compares its check name with this text to
// choose the warning form, so the two uses must stay the same string.
constexpr const char* kSingleConveyorCheck = "PriPinYSingleChk_WOX2C";

enum Pair : std::uint8_t { kAny, kOff, kOn };

// The reach of the pin head by rule set (PinModuleClass) and pair production; the inspection
// head of kind A narrows WL and WR. `p4IsWL`: the pair reach beyond the limit is WL itself.
struct ReachRow {
    // A set, so one row can serve several classes: C(1) | C(5) | C(6) | C(9) is 2 + 32 + 64 + 512
    // = 610.
    std::uint16_t classes;  // bit n: PinModuleClass n
    Pair pair;
    double F, WL, WLInsp, WR, WRInsp, PW, P1, P2, P3, P4;
    bool p4IsWL, pzByPanel, oddSide, pairOff;
};
constexpr std::uint16_t C(int n) { return static_cast<std::uint16_t>(1u << n); }
// The first row that fits the class and the pair state wins, so the 0xFFFF row has to stay last.
// It catches the classes without a row of their own, and PriSetReach also falls back to it for a
// class outside 0 to 15.
constexpr ReachRow kReach[] = {
    {C(0), kAny, 15.0, 104.5, 104.5, 104.5, 104.5, 284.0, 20.5, 53.0, 58.0, 214.0, false, true, true, false},
    {C(4), kAny, 15.0, 104.5, 104.5, 104.5, 101.0, 209.0, 58.0, 58.0, 58.0, 209.0, false, true, true, false},
    {C(10), kAny, 15.0, 104.5, 104.5, 104.5, 104.5, 209.0, 58.0, 58.0, 58.0, 209.0, false, true, true, false},
    {C(7), kOff, 16.0, 103.5, 103.5, 103.5, 101.0, 0, 0, 0, 0, 0, false, false, true, false},
    {C(7), kOn, 16.0, 207.0, 204.5, 207.0, 204.5, 0, 0, 59.0, 59.0, 0, true, false, true, false},
    {C(8), kAny, 16.0, 244.5, 244.5, 252.0, 252.0, 0, 0, 0, 0, 0, false, false, false, false},
    {C(1) | C(5) | C(6) | C(9), kOff, 15.0, 244.5, 244.5, 252.0, 252.0, 0, 0, 0, 0, 0, false, false, false, false},
    {C(1) | C(5) | C(6) | C(9), kOn, 15.0, 496.5, 496.5, 496.5, 496.5, 0, 0, 73.0, 80.5, 496.5, false, false, false,
     false},
    {C(11), kAny, 15.0, 104.5, 104.5, 104.5, 104.5, 0, 0, 0, 0, 0, false, false, true, false},
    {0xFFFF, kAny, 15.0, 244.0, 244.0, 244.0, 244.0, 0, 0, 0, 0, 0, false, false, true, true},
};

struct Area {
    double lo = kUnused, hi = kUnused;
    int flag = 1;  // 1: an error; 0: a single-conveyor area (a warning on class 7)
    bool used() const { return !(lo == kUnused && hi == kUnused); }
};

}  // namespace

// --- One pin ----------------------------------------------------------------------------------

int CUnitCoreBackupPinSeq::PriCheckPinPos(std::int32_t record, ErrStatus* status) {
    // Starts each pin from a fresh state. The pair values are filled in for paired production
    // alone and the offsets only when a limit is broken, so values of the previous pin would
    // otherwise remain.
    m_check = PinCheck{};
    if (!PriFillPinCheckRef(record, status)) return 0;
    // Without a panel size there is nothing to measure against: the position becomes 0, 0 in place
    // of the one the fill step has just stored, and the pin counts as checked.
    if (m_check.Sx == 0.0 || m_check.Sy == 0.0) {
        Rec(record)->PinPosX = Rec(record)->PinPosY = 0.0;
        return 1;
    }
    // A true answer means that a finding across the conveyor has already been reported, so the
    // area check is skipped to keep it from reporting the same direction again.
    if (!PriPinXChk(status)) PriPinYAreaChk(status);
    return 1;
}

// Turns the pin's program position into machine coordinates and gathers what the range checks
// need. The result replaces the position in the record, so the step must run once for each loaded
// pin; a second run would turn the turned position again.
int CUnitCoreBackupPinSeq::PriFillPinCheckRef(std::int32_t record, ErrStatus* status) {
    PinCheck& c = m_check;
    c.record = record;
    double x = Rec(record)->PinPosX;
    const double y = Rec(record)->PinPosY;
    if (!PriGetRelatedDataToPnlRotation(&c.Sx, &c.Sy, &c.r, status)) return 0;
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(CoreIndex());
    std::int16_t head = 0, side = 0;
    if (!module->GetProgHeadType1(&head, status)) {
        Trace("!!!!! BPS:GetProgHeadType");
        return 0;
    }
    if (!GetCurrentProgSide(&side, status)) return 0;
    // Side 1 is mirrored in X before the rotation: on a panel of Sx 200, x 30 becomes 170. The
    // mirrored value is kept in c.x and is the one the report prints.
    if (side == 1) x = c.Sx - x;
    c.x = x;
    c.y = y;
    // On a panel of 200 x 100, the position 30, 20 becomes 80, 30 for r = 1, 170, 80 for r = 2 and
    // 20, 170 for r = 3. The odd rotations also swap the panel's sizes.
    switch (c.r) {
        case 0: c.X = x, c.Y = y, c.PX = c.Sx, c.PY = c.Sy; break;
        case 1: c.X = c.Sy - y, c.Y = x, c.PX = c.Sy, c.PY = c.Sx; break;
        case 2: c.X = c.Sx - x, c.Y = c.Sy - y, c.PX = c.Sx, c.PY = c.Sy; break;
        case 3: c.X = y, c.Y = c.Sx - x, c.PX = c.Sy, c.PY = c.Sx; break;
        default: SetErrorWithText("FillPinCheckRef", __LINE__, kImpossible, "impossible value", status); return 0;
    }
    Rec(record)->PinPosX = c.X;
    Rec(record)->PinPosY = c.Y;
    if (!module->GetProgPanelStopPosOffsetForPair(&c.pairOffset, status)) {
        Trace("!!!!GetPrgPnStPosOffForPair");
        return 0;
    }
    if (!module->GetProgPairedModuleProduction(&c.pairProduction, status)) {
        Trace("!!!!FillPinCheckRef:GetPrgPaired");
        return 0;
    }
    // Comes last because the reach depends on the turned panel size PY and on the pair production
    // read just above.
    PriSetReach(head);
    return 1;
}

// Picks the row of kReach for the rule set and copies its limits into m_check, where the range and
// area checks read them.
void CUnitCoreBackupPinSeq::PriSetReach(std::int16_t headType1) {
    PinCheck& c = m_check;
    std::int32_t pairValue = 0;
    if (!GetPairProductionWrapper(CoreIndex(), &pairValue)) {
        ErrStatus own{kNoPairValue, 0};
        // Reported under a status of its own, and the reach is still set, so a failure here
        // doesn't stop the pin's checks.
        ReportPrgNG("PriFillPinCheckRef", &own);
    }
    const bool paired = c.pairProduction == 1;
    // A class outside 0 to 15 gives no bit and matches no row, which also avoids a shift out of
    // range.
    const std::uint16_t bit = m_lPinModuleClass >= 0 && m_lPinModuleClass < 16 ? C(m_lPinModuleClass) : 0;
    const ReachRow* row = &kReach[std::size(kReach) - 1];
    for (const ReachRow& r : kReach) {
        if ((r.classes & bit) == 0 || (r.pair == kOff && paired) || (r.pair == kOn && !paired)) continue;
        row = &r;
        break;
    }
    const bool insp = IsInspectionHeadA(headType1);
    c.R = kRearMargin;
    c.F = row->F;
    c.WL = insp ? row->WLInsp : row->WL;
    c.WR = insp ? row->WRInsp : row->WR;
    // Switches pairing off for this pin whatever the module says, which sends it to the
    // single-module check in PriPinXChk.
    if (row->pairOff) c.pairProduction = 0;
    if (c.pairProduction != 1) return;
    c.PW = row->PW;
    c.P1 = row->P1;
    c.P2 = row->P2;
    c.P3 = row->P3;
    c.P4 = row->p4IsWL ? c.WL : row->P4;
    if (row->pzByPanel) c.PZ = oldpins::PairLowerZone(c.PY);
    // The two rules differ for a pair value such as 3: by odd value it is the first side, by the
    // list of 1 and 5 it is not.
    c.firstSide = row->oddSide ? (pairValue % 2 != 0 ? 1 : 0) : (pairValue == 1 || pairValue == 5 ? 1 : 0);
}

// --- Along the conveyor -------------------------------------------------------------------------

bool CUnitCoreBackupPinSeq::PriPinXChk(ErrStatus* status) {
    // Chooses the range check by release profile and pair production. The answer is true only when
    // an older check has reported a finding across the conveyor; findings along it give false, so
    // the area check still runs.
    const wox::ReleaseProfile& build = wox::Profile();
    const bool paired = m_check.pairProduction == 1;
    if (build.pairPinFixedOnly) {
        if (paired && build.pairPinFixedLimits && PriPairPinModule0026()) return PriOlderPMPinRangeChk(status);
        // Up to release 0026 the fixed limits are the only paired-module check, and the fill step
        // keeps the pair offset for it alone: every other module is held about the panel's middle.
        m_check.pairOffset = 0.0;
        PriSMPinRangeChk(status);
        return false;
    }
    if (paired && build.pairPinTableLimits) return PriOlderPMPinRangeChk(status);
    if (paired)
        PriPMPinRangeChk(status);
    else
        PriSMPinRangeChk(status);
    return false;
}

// A kind or type that can't be read answers false, and the pin is then held to the single-module
// range.
bool CUnitCoreBackupPinSeq::PriPairPinModule0026() const {
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(CoreIndex());
    std::uint32_t kind = 0;
    std::int16_t type = 0;
    ErrStatus own{0, 0};
    return module != nullptr && module->GetProgModuleKind(&kind, &own) && (kind == 1 || kind == 2) &&
           module->GetProgModuleType(&type, &own) && type == 1;
}

// Copies the pin's state into the work record of the older checks, runs the one that fits the
// profile and reports what it finds.
bool CUnitCoreBackupPinSeq::PriOlderPMPinRangeChk(ErrStatus* status) {
    PinCheck& c = m_check;
    const wox::ReleaseProfile& build = wox::Profile();
    oldpins::Finding f;
    oldpins::Work w;
    if (build.pairPinFixedLimits) {
        // The dividing line of releases 0001 to 0016 lies on the other side of the centre.
        const double centre = c.PX / 2.0 + (build.pairPinLine0019 ? c.pairOffset : -c.pairOffset);
        // With PX 300 and a pair offset of 10, the centre handed over is 160 when pairPinLine0019
        // is set and 140 when it isn't.
        w = oldpins::PairWork0026(c.X, c.Y, c.PX, c.PY, centre, c.firstSide == 1 ? 1 : 0);
        f = oldpins::PairPinRange0026(w, build.pairPinLine0019);
    } else {
        // The limits of the reach the newest fill step sets; the 2 mm edge margins first.
        w.X = c.X, w.Y = c.Y, w.PX = c.PX, w.PY = c.PY, w.centre = c.PX / 2.0 + c.pairOffset;
        w.record = c.record;
        w.seqId = Rec(c.record)->SeqID;
        w.side = c.firstSide == 1 ? 1 : 0;
        w.plateKind = m_lPinModuleClass;
        w.Bottom = c.F, w.Top = c.R, w.Width = c.PW, w.Pair = c.P1, w.UWidth = c.P4, w.ULPair = c.P2, w.URPair = c.P3;
        w.lowerZone = c.PZ;
        oldpins::EdgeMargins1(w);
        f = oldpins::PMPinRangeChk1(w);
    }
    // The report has to stand left of the &&: a finding along the conveyor must be reported too,
    // though it answers false.
    return PriReportOlder(f, w, status) && f.yDirection;
}

// Fills in just the position and the panel size across the conveyor. PriPinYAreaChk calls it for
// the classes whose middle band it leaves out of its own areas.
bool CUnitCoreBackupPinSeq::PriPinYSingleChk(ErrStatus* status) {
    oldpins::Work w;
    w.Y = m_check.Y;
    w.PY = m_check.PY;
    return PriReportOlder(oldpins::PinYSingleChk(w), w, status);
}

// The offsets go into m_check first because FillPinCheckRef takes the move from there, choosing
// one of the two by the direction.
bool CUnitCoreBackupPinSeq::PriReportOlder(const oldpins::Finding& f, const oldpins::Work& w, ErrStatus* status) {
    if (!f.found) return false;
    m_check.offsetX = w.dx.amount;
    m_check.offsetY = w.dy.amount;
    FillPinCheckRef(f.yDirection, f.name, status);
    return true;
}

namespace {
// The move that brings a pin off the 2 mm margins of the panel edges (0 and false when none).
double EdgeOffset(double X, double PX, bool* edge) {
    // At X 1.2 the move is +0.8; at X 199 on a panel of 200 it is -1. On a panel under 4 mm both
    // margins can be broken, and the far edge's move then replaces the near one's.
    double offset = 0.0;
    *edge = false;
    if (X - 2.0 < -kTol) offset = 2.0 - X, *edge = true;
    if (PX - 2.0 - X < -kTol) offset = PX - 2.0 - X, *edge = true;
    return offset;
}
}  // namespace

// Holds the pin within WL to the left and WR to the right of the centre and off the edge margins.
// With the centre at 300 and WR 244, a pin at 590 lies 46 too far out and gets the move -46; at
// 10, with WL 244, it gets +46.
void CUnitCoreBackupPinSeq::PriSMPinRangeChk(ErrStatus* status) {
    PinCheck& c = m_check;
    const double Xc = c.PX / 2.0 + c.pairOffset;
    bool edge = false;
    const double edgeOffset = EdgeOffset(c.X, c.PX, &edge);
    double reach = 0.0;
    const bool right = c.X - Xc > kTol;
    if (right ? (c.X - Xc) - c.WR > kTol : (Xc - c.X) - c.WL > kTol) {
        reach = right ? c.WR - (c.X - Xc) : (Xc - c.X) - c.WL;
        TracePrintf("!!!BPin RangeOver %d %d", static_cast<int>(c.record), static_cast<int>(c.r));
        TracePrintf("%s %.3f %.3f %.3f", right ? "PosX,Center,RWidth" : "PosX,Center,LWidth", c.X, Xc,
                    right ? c.WR : c.WL);
    }
    // A pin can break the reach and the margin together, but gets one finding with the larger
    // move. At X 1, centre 300 and WL 244, the reach asks for +55 and the margin for +1, so 55 is
    // reported. A tie goes to the margin.
    if (std::fabs(reach) > std::fabs(edgeOffset)) {
        c.offsetX = reach;
    } else if (edge) {
        c.offsetX = edgeOffset;
    } else {
        return;
    }
    FillPinCheckRef(false, "PriSMPinRangeChk", status);
}

// Tests a pin of a paired module in three steps and reports the first that fails: too far out for
// the head or inside the edge margin, whichever needs the larger move, and after those too near
// the partner's side. The first side works below the centre in X, the other above it.
void CUnitCoreBackupPinSeq::PriPMPinRangeChk(ErrStatus* status) {
    PinCheck& c = m_check;
    const double Xc = c.PX / 2.0 + c.pairOffset;
    bool edge = false;
    const double edgeOffset = EdgeOffset(c.X, c.PX, &edge);
    // Applies to class 0 alone: pins up to PZ + F from the front rail have limits of their own,
    // the same for both sides of the pair.
    const bool front = m_lPinModuleClass == 0 && c.Y - (c.PZ + c.F) <= kTol;
    // The distance a pin must keep from the centre on its own side. With the centre at 300 and P2
    // 53, a first-side pin may go up to 247; one at 260 gets the move -13.
    const double limit = front ? c.P1 : c.firstSide == 1 ? c.P2 : c.P3;
    // For class 0 this is 284 + 20.5 = 304.5 in the front zone; behind it 53 + 214 = 267 on the
    // first side and 58 + 214 = 272 on the other.
    const double reachWidth = front ? c.PW + c.P1 : limit + c.P4;
    const bool first = c.firstSide == 1;
    // Measured outwards on the module's own side, so a pin across the centre gives a negative
    // value here and is left to the last step.
    const double beyond = first ? (Xc - c.X) - reachWidth : (c.X - Xc) - reachWidth;
    double reach = 0.0;
    if (beyond > kTol) {
        reach = first ? (Xc - c.X) - reachWidth : reachWidth - (c.X - Xc);
        TracePrintf("!!!BPin RangeOver %d %d", static_cast<int>(c.record), static_cast<int>(c.r));
        TracePrintf("%s %.3f %.3f %.3f", front ? "PosX,Center,Width,Pair" : first ? "PosX,Center,UWidth,ULPair"
                                                                                   : "PosX,Center,UWidth,URPair",
                    c.X, Xc, reachWidth);
    }
    if (std::fabs(reach) > std::fabs(edgeOffset)) {
        c.offsetX = reach;
        FillPinCheckRef(false, "PriSMPinRangeChk", status);
    } else if (edge) {
        c.offsetX = edgeOffset;
        FillPinCheckRef(false, "PriSMPinRangeChk", status);
    } else if (first ? c.X - (Xc - limit) > kTol : c.X - (Xc + limit) < -kTol) {
        // On the partner's part of the panel.
        c.offsetX = first ? (Xc - limit) - c.X : (Xc + limit) - c.X;
        TracePrintf("%s %.3f %.3f %.3f", front ? "PosX,Center,Pair" : first ? "PosX,Center,ULPair" : "PosX,Center,URPair",
                    c.X, Xc, limit);
        const char* name = first ? (front ? "PriPMPinRangeChk4" : "PriPMPinRangeChk8")
                                 : (front ? "PriPMPinRangeChk6" : "PriSMPinRangeChk");
        FillPinCheckRef(false, name, status);
    }
}

// --- Across the conveyor ------------------------------------------------------------------------

void CUnitCoreBackupPinSeq::PriPinYAreaChk(ErrStatus* status) {
    PinCheck& c = m_check;
    // Collects the stretches across the conveyor where no pin may stand, merges those that overlap
    // and then looks for the pin in the result. Merging first makes the proposed move lead out of
    // the whole blocked stretch and not into its neighbour.
    Area areas[5];
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(CoreIndex());
    double y1 = 0.0, y2 = 0.0;
    ErrStatus own{0, 0};
    module->GetBackupPinProhibitedAreaY1(&y1, &own);
    module->GetBackupPinProhibitedAreaY2(&y2, &own);
    // Equal limits mean that no prohibited area is set. Limits of 100 and 120 block 91.5 to 128.5,
    // cut off at the panel's edges.
    if (std::fabs(y1 - y2) >= kTol) {
        const double lo = y1 - kProhibitedMargin, hi = y2 + kProhibitedMargin;
        areas[0].lo = lo > 0.0 ? lo : 0.0;
        areas[0].hi = hi < c.PY ? hi : c.PY;
    }
    // The front rail, the middle band of a wide conveyor and the rear rail.
    areas[1].lo = 0.0;
    areas[1].hi = c.F;
    const std::int32_t k = m_lPinModuleClass;
    // Releases 0100 to 0360 check the band of classes 4 to 6 on its own (PriPinYSingleChk).
    const bool ownBand = wox::Profile().pinYSingleBand && k >= 4 && k <= 6 && c.PY > 280.0;
    bool band = false;
    double bl = 0.0, bh = 0.0;
    if ((k == 4 || k == 5 || k == 6 || k == 10) && c.PY > 280.0 && !ownBand) band = true, bl = 291.5, bh = 310.5;
    if ((k == 7 || k == 8) && c.PY > 170.0) band = true, bl = 181.5, bh = 202.5;
    const double d = c.PY - c.R;
    // When the rear margin begins before the band ends, the two become one area up to the panel's
    // edge. For class 4 and PY 320, d is 302 and the area runs from 291.5 to 320; for PY 300, d is
    // 282 and it starts there. At PY 400 the band and the rear margin of 382 to 400 stay apart.
    if (band && d <= bh) {
        areas[2].lo = std::min(bl, d);
        areas[2].hi = c.PY;
    } else {
        if (band) {
            areas[2].lo = bl;
            areas[2].hi = bh;
        }
        areas[4].lo = d;
        areas[4].hi = c.PY;
        // Reached only while the band is clear of the rear margin; joined with it, the band of
        // class 7 keeps flag 1 and is an error.
        if (k == 7) areas[2].flag = areas[3].flag = 0;
    }
    // One pass: an area joins the first merged area it overlaps, else takes the next free slot.
    Area merged[5];
    int count = 0;
    for (const Area& a : areas) {
        if (!a.used()) continue;
        Area* into = nullptr;
        for (int m = 0; m < count && into == nullptr; ++m)
            if (a.lo <= merged[m].hi && a.hi >= merged[m].lo) into = &merged[m];
        if (into == nullptr) {
            merged[count++] = a;
            continue;
        }
        into->lo = std::min(into->lo, a.lo);
        into->hi = std::max(into->hi, a.hi);
        // One error area is enough to make the whole merged area an error; a warning area joining
        // later doesn't lower it.
        if (a.flag == 1) into->flag = 1;
    }
    // The front margin and an area up to the rear edge are in the list for every panel, so a
    // single merged area means that the whole width is blocked. With F 15 and PY 30, the front
    // takes 0 to 15 and the rear 12 to 30. No move could help, so the finding gives the prohibited
    // limits instead.
    if (count == 1) {
        char t1[32], t2[32];
        std::snprintf(t1, sizeof t1, "%10f", y1);
        std::snprintf(t2, sizeof t2, "%10f", y2);
        const char* args[] = {t1, t2};
        SetError("PinYChk_NG", __LINE__, kNoRoom, 3, status);
        ReportCheckError(2, args, status);
        return;
    }
    // PriPinYChk: the first merged area that holds the pin.
    const double Y = c.Y;
    for (int m = 0; m < count; ++m) {
        const Area& a = merged[m];
        double offset = 0.0;
        // The test for the inside of an area further down leaves out its borders, so that a pin
        // moved exactly onto one passes. A pin on the panel's own edge would slip through with it
        // and is caught here and in the next branch.
        if (std::fabs(a.lo) < kTol && std::fabs(Y) < kTol) {
            offset = a.hi - Y;
        } else if (std::fabs(a.hi - c.PY) < kTol && std::fabs(Y - c.PY) < kTol) {
            offset = a.lo - Y;
        } else if (a.lo < Y && Y < a.hi) {
            // An area at the rear edge can be left only towards the front, and one at the front
            // edge only towards the rear. In between, the nearer border is taken: in 181.5 to
            // 202.5, a pin at 190 moves by -8.5. At 192 both are 10.5 away and the upper border
            // wins.
            if (std::fabs(a.hi - c.PY) < kTol)
                offset = a.lo - Y;
            else if (std::fabs(a.lo) >= kTol && std::fabs(a.lo - Y) < std::fabs(a.hi - Y))
                offset = a.lo - Y;
            else
                offset = a.hi - Y;
        } else {
            continue;
        }
        c.offsetY = offset;
        FillPinCheckRef(true, a.flag == 1 ? "PriPinYChk" : kSingleConveyorCheck, status);
        return;
    }
    // Reached when none of the merged areas holds the pin, so a pin gets at most one finding
    // across the conveyor.
    if (ownBand) PriPinYSingleChk(status);
}

// --- The report -------------------------------------------------------------------------------

int CUnitCoreBackupPinSeq::FillPinCheckRef(bool yDirection, const char* check, ErrStatus* status) {
    const PinCheck& c = m_check;
    // Also keeps the rotation within the rows of kForms.
    if (c.r < 0 || c.r > 3) {
        SetErrorWithText("FillPinCheckRef", __LINE__, kImpossible, "impossible value", status);
        return 0;
    }
    // By rotation and direction: the code, whether the value is the program y, and the sign.
    struct Form {
        std::uint32_t code;
        bool valueY;
        double sign;
    };
    // Takes the machine move back to the program's axes. For r = 1, machine X is Sy - y, so a move
    // of +5 in X is -5 in the program's y: the code for Y, the value y and the sign -1.
    static constexpr Form kForms[4][2] = {
        {{kOutOfReachX, false, 1.0}, {kOutOfReachY, true, 1.0}},
        {{kOutOfReachY, true, -1.0}, {kOutOfReachX, false, 1.0}},
        {{kOutOfReachX, false, -1.0}, {kOutOfReachY, true, -1.0}},
        {{kOutOfReachY, true, 1.0}, {kOutOfReachX, false, -1.0}},
    };
    const Form& f = kForms[c.r][yDirection ? 1 : 0];
    char value[32], offset[32];
    // The builds up to release 0026 print two decimals.
    const bool two = wox::Profile().pinReportTwoDecimals;
    std::snprintf(value, sizeof value, two ? "%3.2f" : "%3.3f", f.valueY ? c.y : c.x);
    std::snprintf(offset, sizeof offset, two ? "%+3.2f" : "%+3.3f", f.sign * (yDirection ? c.offsetY : c.offsetX));
    // Both conditions are needed: the single-band check of the older releases can use the same
    // name for classes 4 to 6, which stay errors.
    const bool warning = std::strcmp(check, kSingleConveyorCheck) == 0 && m_lPinModuleClass == 7;
    const char* ref = Rec(c.record)->Ref;
    TracePrintf("Ref:%s Pos:%s Offset:%s", ref, value, offset);
    const char* args[] = {ref, value, offset, warning ? "warning_WOX2C" : ""};
    SetError(check, __LINE__, f.code, 3, status);
    ReportCheckError(4, args, status);
    return 1;
}

// --- The side of a pair -------------------------------------------------------------------------

int CUnitCoreBackupPinSeq::PriIsMyModulePos(CUnitSection& section, std::int32_t firstSide, bool* own,
                                            ErrStatus* status) {
    *own = false;
    double pos[2] = {0.0, 0.0};
    const char* const items[] = {"GSQX", "GSQY"};
    for (int i = 0; i < 2; ++i) {
        char text[CUnitSection::kValueSize];
        // An item that can't be read answers 1 with *own still false, so the position counts as
        // not this module's and the caller isn't told of a failure by the result.
        if (!section.ReadItem(items[i], text, sizeof text, false, 0, status)) return 1;
        pos[i] = std::strtod(text, nullptr);
    }
    return PriIsValidXPosForGlobalPair(firstSide, pos[0], pos[1], own, status);
}

// Decides which side of a pair a program position belongs to, with the same mirroring and rotation
// as the fill step but for machine X alone. It leaves m_check and the records as they are, so it
// doesn't depend on a pin having been filled in.
int CUnitCoreBackupPinSeq::PriIsValidXPosForGlobalPair(std::int32_t firstSide, double x, double y, bool* own,
                                                       ErrStatus* status) {
    *own = false;
    double sx = 0.0, sy = 0.0, offset = 0.0;
    std::int16_t r = 0, side = 0;
    if (!PriGetRelatedDataToPnlRotation(&sx, &sy, &r, status)) return 0;
    // Without a panel size no side can be told: the answer is 1 and *own stays false.
    if (sx == 0.0 || sy == 0.0) return 1;
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(CoreIndex());
    if (!GetCurrentProgSide(&side, status) ||
        !module->GetProgPanelStopPosOffsetForPair(&offset, status))
        return 0;
    if (side == 1) x = sx - x;
    double X = 0.0, PX = 0.0;
    switch (r) {
        case 0: X = x, PX = sx; break;
        case 1: X = sy - y, PX = sy; break;
        case 2: X = sx - x, PX = sx; break;
        case 3: X = y, PX = sy; break;
        default:
            SetErrorWithText("IsValidXPosForGlobalPair", __LINE__, kImpossible, "impossible value", status);
            return 0;
    }
    // Rounded to 0.001 so that tiny remainders in the offset don't move the line: 125.0004 becomes
    // 125, and a pin at X 125 belongs to the first side. The tests <= and > then give each
    // position to exactly one of the two sides.
    const double centre = std::round((PX / 2.0 + offset) * 1000.0) / 1000.0;
    *own = firstSide == 1 ? X <= centre : X > centre;
    return 1;
}

// --- Two pins -------------------------------------------------------------------------------------

int CUnitCoreBackupPinSeq::PriCheckPinInterval(ErrStatus* status) {
    if (status == nullptr) {
        ReportInternalError(ERR_NULL_OBJECT, kUnitCode, ClassName(), "PriCheckPinInterval", REPORT_NULL, __LINE__);
        return 0;
    }
    // Compares the positions as the records hold them. Mirroring and turning keep distances, but a
    // mix of turned and unturned pins would give wrong ones, so all records must be in the same
    // coordinates.
    for (std::int16_t i = 0; i < m_sPinCount; ++i) {
        // Starting behind i takes each two pins once and never a pin with itself.
        for (std::int16_t j = static_cast<std::int16_t>(i + 1); j < m_sPinCount; ++j) {
            const double dx = Rec(i)->PinPosX - Rec(j)->PinPosX, dy = Rec(i)->PinPosY - Rec(j)->PinPosY;
            // Compares squares, so 400 stands for 20 mm. At 19.99 mm the square is 399.6, cut to
            // 399 and reported; the 0.0001 lifts a distance that is 20 but for rounding back to
            // 400, which passes.
            const auto squared = TruncToInt64(dx * dx + dy * dy + 0.0001);
            if (squared >= 400) continue;
            const char* args[] = {Rec(i)->Ref, Rec(j)->Ref};
            SetError("PriCheckPinInterval", __LINE__, kTooClose, 3, status);
            ReportCheckError(2, args, status);
        }
    }
    return 1;
}
