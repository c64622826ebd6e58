#pragma once
// The backup-pin range checks of the older builds, on one pin's work record: the paired-module
// check of releases 0001 to 0026 with its fixed limits (PairPinRange0026), and the three members
// of releases up to 0360 (PriPMPinRangeChk1, PriPinYSingleChk, PriCheckXOverType). Each records
// the pin's deviation and answers what is to be reported; the unit reports it. PriPMPinRangeChk1
// traces the limits that a pin is beyond.
namespace oldpins {

// A deviation: X kinds 1 to 6, Y kinds 7 to 9 (0: none), and the amount (mm).
struct Deviation {
    int kind = 0;
    double amount = 0.0;
};

// One pin in the check frame (mm) with the limits of its plate.
struct Work {
    int record = 0;             // the pin's record index
    int seqId = 0;              // the pin's sequence ID
    double X = 0.0, Y = 0.0;    // the pin
    double PX = 0.0, PY = 0.0;  // the panel along X and along Y (the rotated panel length)
    double centre = 0.0;        // the plate centre: the dividing line of a pair
    int side = 0;               // 1: the pin belongs below the centre (the left-hand limits)
    int plateKind = 0;
    double Bottom = 0.0, Top = 0.0, Width = 0.0, Pair = 0.0, UWidth = 0.0, ULPair = 0.0, URPair = 0.0;
    double lowerZone = 0.0;
    Deviation dx, dy;
};

// What a check found: nothing, or a finding in X or Y under the step's name.
struct Finding {
    bool found = false;
    bool yDirection = false;
    const char* name = "";
};

// The fixed limits of releases 0001 to 0026.
Work PairWork0026(double X, double Y, double PX, double PY, double centre, int side);
// The lower (front) zone of a paired panel by its machine Y, each bound belonging to the lower
// step: the older builds' fixed limits and the newest design's fill step share it.
double PairLowerZone(double PY);

// Releases 0001 to 0026. `tolerant` (0019 to 0026): comparisons with 0.0049 mm and amounts moved
// 0.001 away from zero; else exact. The 2 mm limits of the panel edges are recorded first.
Finding PairPinRange0026(Work& w, bool tolerant);

// Releases 0028 to 0360: the X deviation of the 2 mm margins of the panel edges, recorded before
// the range check (kind 1 below 2 mm, kind 2 above PX less 2 mm), with the tolerance and the
// stored amounts of PMPinRangeChk1.
void EdgeMargins1(Work& w);
// Releases 0028 to 0360 (tolerance 0.00049 mm, amounts stored 0.0001 away from zero). A pin
// beyond a limit traces "!!!BPin RangeOver" with its record index and sequence ID (a Y finding)
// and the values named by the limits' label, such as "PosX,Center,Width,Pair".
Finding PMPinRangeChk1(Work& w);
// A recorded X deviation is reported.
Finding CheckXOverType(const Work& w);
// Plate kinds 4 to 6 on a rotated panel length over 280 mm: Y strictly between 291.5 and 310.5.
Finding PinYSingleChk(Work& w);

}  // namespace oldpins
