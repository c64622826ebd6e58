/*
 * Measures one backup pin against its plate's limits and stores how far it is off. Both paired
 * range checks test Y first and return at once, then pick the X limits by the pin's Y zone and
 * side, and last report a panel-edge deviation still held in w.dx. Amounts travel in the Work
 * record, while the Finding carries only direction and name. PairPinRange0026 records the edge
 * margins itself; PMPinRangeChk1 sees them only if EdgeMargins1 ran on the same record before.
 */
#include "ModuleClasses/Unit/ProdProg/BackupPin/OlderPinChecks.h"

#include "platform/Trace.h"

namespace oldpins {
namespace {

constexpr double kTolerance = 0.00049;
constexpr double kTolerance0019 = 0.0049;
constexpr double kStored = 0.0001;
constexpr double kMoved0019 = 0.001;
constexpr double kBandLow = 291.5, kBandHigh = 310.5;

// `amount` moved `by` away from zero (0 counts as positive).
double Away(double amount, double by) { return amount < 0.0 ? amount - by : amount + by; }

// The recording rules of releases 0001 to 0026: kind 1 keeps the larger amount of kind 1, kind 2
// the smaller of kind 2; kinds 3 to 6 always replace.
void RecordX0026(Deviation& d, int kind, double amount) {
    // Kind 2 amounts are negative, so the smaller one lies further out: -0.5 then -1.2 stores
    // -1.2, and a later -0.8 is dropped. A different kind replaces the stored one whatever its
    // size.
    if (d.kind == kind && ((kind == 1 && amount <= d.amount) || (kind == 2 && amount >= d.amount))) return;
    d = {kind, amount};
}

Finding InX(const char* name) { return {true, false, name}; }
Finding InY(const char* name) { return {true, true, name}; }

}  // namespace

// Each 80 mm step of the panel adds 80 to the zone: PY 250 passes 120 and 200, stops at 280 and
// gives 168. Above 520 the result is 488.
double PairLowerZone(double PY) {
    constexpr double kUpTo[] = {120.0, 200.0, 280.0, 360.0, 440.0, 520.0};
    double zone = 8.0;
    for (double bound : kUpTo) {
        if (PY <= bound) return zone;
        zone += 80.0;
    }
    return zone;
}

Work PairWork0026(double X, double Y, double PX, double PY, double centre, int side) {
    Work w;
    w.X = X, w.Y = Y, w.PX = PX, w.PY = PY, w.centre = centre, w.side = side;
    w.Bottom = 15.0, w.Top = 18.0, w.Width = 284.0, w.Pair = 20.5, w.UWidth = 214.0, w.ULPair = 53.0, w.URPair = 58.0;
    w.lowerZone = PairLowerZone(PY);
    return w;
}

Finding PairPinRange0026(Work& w, bool tolerant) {
    constexpr const char* kName = "PriPMPinRangeChk";
    // A zero tolerance turns the same comparisons into exact ones.
    const double t = tolerant ? kTolerance0019 : 0.0;
    const auto moved = [&](double amount) { return tolerant ? Away(amount, kMoved0019) : amount; };
    const auto inX = [&](int kind, double amount) {
        RecordX0026(w.dx, kind, moved(amount));
        return InX(kName);
    };
    const auto inY = [&](int kind, double amount) {
        w.dy = {kind, moved(amount)};
        return InY(kName);
    };
    // The edge deviation is only recorded here. A Y finding below still wins the report, and an X
    // finding of another kind overwrites it.
    if (w.X < 2.0 - t) RecordX0026(w.dx, 1, moved(2.0 - w.X));
    else if (w.X > w.PX - 2.0 + t) RecordX0026(w.dx, 2, moved((w.PX - 2.0) - w.X));
    if (w.Y < w.Bottom - t) return inY(8, w.Bottom - w.Y);
    if (w.Y > w.PY - w.Top + t) return inY(7, (w.PY - w.Top) - w.Y);
    const double c = w.centre;
    // With PY 250 the zone is 168, so pins up to Y 183 use the lower limits.
    const bool lower = w.Y <= w.Bottom + w.lowerZone + t;
    const double width = lower ? w.Width : w.UWidth;
    const double gap = lower ? w.Pair : w.side == 1 ? w.ULPair : w.URPair;
    const int inner = lower ? (w.side == 1 ? 3 : 4) : (w.side == 1 ? 5 : 6);
    // In the lower zone with centre 400, side 1 allows X from 95.5 to 379.5. A pin at 390 gives
    // kind 3 with -10.5, the move that would bring it back.
    if (w.side == 1) {
        if (w.X < c - (width + gap) - t) return inX(1, (c - width - gap) - w.X);
        if (w.X > c - gap + t) return inX(inner, (c - gap) - w.X);
    } else {
        if (w.X > c + width + gap + t) return inX(2, (c + width + gap) - w.X);
        if (w.X < c + gap - t) return inX(inner, (c + gap) - w.X);
    }
    return CheckXOverType(w);
}

// Leaves w.dx untouched inside the margins, so the record must come in with kind 0. X 1.5 stores
// kind 1 with 0.5001.
void EdgeMargins1(Work& w) {
    if (2.0 - w.X > kTolerance) w.dx = {1, Away(2.0 - w.X, kStored)};
    else if (w.X - (w.PX - 2.0) > kTolerance) w.dx = {2, Away((w.PX - 2.0) - w.X, kStored)};
}

Finding PMPinRangeChk1(Work& w) {
    const double t = kTolerance;
    // Overwrites the deviation outright, unlike RecordX0026, so an edge amount recorded before is
    // lost once a range limit is broken.
    const auto found = [](Deviation& d, int kind, double amount, const char* name, bool y) {
        d = {kind, Away(amount, kStored)};
        return Finding{true, y, name};
    };
    const double c = w.centre;
    if (w.Bottom - w.Y > t) {
        TraceStrL2("!!!BPin RangeOver", w.record, w.seqId);
        TraceStrD2("PosY,Bottom", w.Y, w.Bottom);
        return found(w.dy, 8, w.Bottom - w.Y, "PriPMPinRangeChk1", true);
    }
    if (w.Y - (w.PY - w.Top) > t) {
        TraceStrL2("!!!BPin RangeOver", w.record, w.seqId);
        TraceStrD3("PosY,RotY,Top", w.Y, w.PY, w.Top);
        return found(w.dy, 7, (w.PY - w.Top) - w.Y, "PriPMPinRangeChk2", true);
    }
    // Plate kinds other than 0 and 4 take the upper limits at every Y.
    const bool lower = !(w.Y - (w.Bottom + w.lowerZone) > t) && (w.plateKind == 0 || w.plateKind == 4);
    const double width = lower ? w.Width : w.UWidth;
    const double gap = lower ? w.Pair : w.side == 1 ? w.ULPair : w.URPair;
    // The names and trace labels of the outer and inner finding of each zone and side.
    const char* const outer = lower ? (w.side == 1 ? "PriPMPinRangeChk3" : "PriPMPinRangeChk5")
                                    : (w.side == 1 ? "PriPMPinRangeChk7" : "PriPMPinRangeChk9");
    const char* const inner = lower ? (w.side == 1 ? "PriPMPinRangeChk4" : "PriPMPinRangeChk6")
                                    : (w.side == 1 ? "PriPMPinRangeChk8" : "PriPMPinRangeChk10");
    const char* const outerLabel = lower ? "PosX,Center,Width,Pair"
                                         : w.side == 1 ? "PosX,Center,UWidth,ULPair" : "PosX,Center,UWidth,URPair";
    const char* const innerLabel = lower ? "PosX,Center,Pair" : w.side == 1 ? "PosX,Center,ULPair" : "PosX,Center,URPair";
    const int innerKind = lower ? (w.side == 1 ? 3 : 4) : (w.side == 1 ? 5 : 6);
    const bool beyondOuter = w.side == 1 ? c - w.X - (width + gap) > t : w.X - c - (width + gap) > t;
    if (beyondOuter) {
        TraceStrD4(outerLabel, w.X, c, width, gap);
        return w.side == 1 ? found(w.dx, 1, c - w.X - (width + gap), outer, false)
                           : found(w.dx, 2, (width + gap) - (w.X - c), outer, false);
    }
    const bool beyondInner = w.side == 1 ? w.X - (c - gap) > t : w.X - (c + gap) < -t;
    if (beyondInner) {
        TraceStrD3(innerLabel, w.X, c, gap);
        return found(w.dx, innerKind, w.side == 1 ? (c - gap) - w.X : (c + gap) - w.X, inner, false);
    }
    return CheckXOverType(w);
}

Finding CheckXOverType(const Work& w) { return w.dx.kind != 0 ? InX("PriCheckXOverType") : Finding{}; }

// Does not look at the plate kind, so the caller decides which plates have this band.
Finding PinYSingleChk(Work& w) {
    const double t = kTolerance;
    if (!(w.Y - kBandLow > t && kBandHigh - w.Y > t)) return {};
    const double below = w.Y - kBandLow, above = kBandHigh - w.Y;
    // Stores the shorter way out of the band: Y 295 gives -3.5001, Y 308 gives 2.5001. A pin
    // beyond PY is always sent downwards, so with PY 300 the same 308 gives -16.5001.
    const double amount = below <= above || w.Y > w.PY ? -below : above;
    w.dy = {9, Away(amount, kStored)};
    return InY("PriPinYSingleChk");
}

}  // namespace oldpins
