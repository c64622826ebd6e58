// Checks over a whole shape record that other units run where they know the shape is used: the
// nozzle sticking out beyond the part, pressure-control nozzles, vacuum-break pressure control, the
// auto-offset limit and the pick offsets against a size; and the removal of a record.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Common/DisplayName.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "platform/NumericHelpers.h"
#include "platform/Trace.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Judges shape records against the nozzle, head or size they are to be used with, and passes
// exchange and clear requests on. The checks return 1 when there is nothing to object to, which
// includes a missing record; most objections go through PriFinding with the shape's name and the
// offending values as text. The pick-offset checks instead return 0 and hand back the offset
// without reporting. Head type, operation type and the pressure-check setting come from the module
// data of the same job area. The pressure check can also change the record, so its place among
// other checks matters.
std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Whole micrometres of a length, half up.
long Um(double mm) { return TruncToInt64(mm * 1000 + 0.5); }

// A protrusion rounded up to the hundredth (a remainder below 0.0001 does not round up).
double UpToHundredth(double v) {
    // For example, 0.123 gives 12.3 hundredths and becomes 0.13, while 0.12005 gives 12.005, whose
    // remainder is under 0.01, and becomes 0.12.
    const double cents = std::floor(v * 100);
    return v * 100 - cents < 0.01 ? cents / 100 : (cents + 1) / 100;
}

}  // namespace

// Supplies the tolerance to assume where the record has 0. The output is 3.0 from the start, so a
// caller that ignores the result still has a usable value without a record, with another vision
// type or with a negative size.
int CUnitCorePartShape::PriGetDefaultTolerance(std::int16_t n, bool y, double* out) const {
    *out = 3.0;
    const PartShapeRecord* r = PriConst(n);
    if (r == nullptr) return 0;
    if (r->VisionType != 10 && r->VisionType != 60 && r->VisionType != 66) return 1;
    const double size = y ? r->Width : r->Length;
    if (size < 0) {
        Trace("!!BodyLength < 0");
        return 1;
    }
    // The factor depends on the size, and for the smallest parts on the axis: 0.4 gives 0.16 in X
    // but 0.2 in Y, and 0.8 gives 0.28. From a size of 10 upward the cap of 3.0 applies.
    const double factor = size < 0.5 ? (y ? 0.5 : 0.4) : (size < 1 ? 0.35 : 0.3);
    *out = std::min(3.0, factor * size);
    return 1;
}

int CUnitCorePartShape::CheckNozzleProtrusion(std::int16_t n, const char* nozzleName, double diameterX,
                                              double diameterY, double diameter, ErrStatus* status) {
    ErrStatus scratch{0, 0};
    // Called for its report alone: the result is ignored, and the missing record is handled just
    // below. The scratch status stands in when the caller passes none.
    ChkParam("CheckNozzleProtrusion", n, status != nullptr ? status : &scratch);
    const PartShapeRecord* r = PriConst(n);
    if (r == nullptr || r->NozzleProtrusionCheck == 0) return 1;
    const bool named = nozzleName != nullptr && nozzleName[0] != '\0';
    double hx = 0, hy = 0;
    if (!named) {
        // Without a nozzle name the check assumes a round nozzle of the largest diameter the shape
        // allows.
        hx = hy = r->NzlMaxDiameter / 2;
    } else if (!IsEqualDouble(diameter, 0)) {
        hx = hy = diameter / 2;
    } else {
        const double q = r->PickupOffsetQ;
        // Folds the pickup angle into 0 to 90 degrees, enough for a rectangle's extent because of
        // its symmetry: 135 becomes 45, 200 becomes 20 and 300 becomes 60.
        const double a = q >= 0 && q < 90 ? q : (q >= 90 && q < 180 ? 180 - q : (q >= 180 && q < 270 ? q - 180 : 360 - q));
        double unused = 0;
        // Two corners are needed: in a counterclockwise turn of 0 to 90 degrees the lower right
        // corner reaches farthest in X and the upper right one farthest in Y.
        RotatePoint(diameterX / 2, -diameterY / 2, a, &hx, &unused);
        RotatePoint(diameterX / 2, diameterY / 2, a, &unused, &hy);
    }
    const double px = r->Length / 2, py = r->Width / 2;
    const double grow[2][2] = {{std::fabs(r->PickOffsetX), std::fabs(r->PickOffsetY)}, {r->ToleranceX, r->ToleranceY}};
    double half[2] = {hx, hy};
    const double part[2] = {px, py};
    double protrusion[2] = {0, 0};
    int step = 0;
    // Compares the half sizes of nozzle and part in up to three steps: bare nozzle, plus pick
    // offset, plus tolerance. The first step that fails on either axis ends the loop. With a part
    // half of 1.0, a nozzle half of 0.8, an offset of 0.15 and a tolerance of 0.1, the halves are
    // 0.8, 0.95 and 1.05, so step 3 fails by 0.05.
    for (int s = 1; s <= 3 && step == 0; ++s) {
        for (int axis = 0; axis < 2; ++axis) {
            // Comparing whole micrometres keeps rounding noise from counting as protrusion; equal
            // sizes pass.
            if (Um(part[axis]) < Um(half[axis])) {
                protrusion[axis] = half[axis] - part[axis];
                step = s;
            } else if (s == 1) {
                half[axis] += grow[0][axis];
            } else if (s == 2) {
                double tolerance = grow[1][axis];
                if (IsEqualDouble(tolerance, 0)) PriGetDefaultTolerance(n, axis == 1, &tolerance);
                half[axis] += tolerance;
            }
        }
    }
    if (step == 0) return 1;
    TracePrintf("!NozzleProtrusion Step:%d", step);
    TracePrintf("ProtLen X,Y:%f %f %s", protrusion[0], protrusion[1], r->ShapeName);
    // The message arguments have fixed places: shape, three for X, three for Y, then the nozzle
    // data. Texts that do not apply stay empty so that the others keep their position.
    std::string t[13];
    t[0] = r->ShapeName;
    const double offsets[2] = {r->PickOffsetX, r->PickOffsetY};
    const double tolerances[2] = {r->ToleranceX, r->ToleranceY};
    for (int axis = 0; axis < 2; ++axis) {
        if (IsEqualDouble(protrusion[axis], 0)) continue;
        t[1 + axis * 3] = Format("%6.2f", UpToHundredth(protrusion[axis]));
        t[2 + axis * 3] = Format("%6.2f", offsets[axis]);
        // A tolerance of 0 is shown blank, although step 3 worked with the default in its place.
        t[3 + axis * 3] = IsEqualDouble(tolerances[axis], 0) ? "" : Format("%4.2f", tolerances[axis]);
    }
    t[7] = named ? nozzleName : "";
    if (!named) t[8] = Format("%4.2f", r->NzlMaxDiameter);
    if (named && IsEqualDouble(diameter, 0)) t[9] = Format("%5.1f", r->PickupOffsetQ);
    if (named) {
        t[10] = Format("%4.2f", diameter);
        t[11] = Format("%5.2f", diameterX);
        t[12] = Format("%5.2f", diameterY);
    }
    // The step that failed selects the message, so the codes must stay in step order.
    const std::uint32_t codes[] = {kMsg5991, kMsg5992, kMsg5993};
    return PriFinding(codes[step - 1], {t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8], t[9], t[10], t[11], t[12]},
                      status);
}

int CUnitCorePartShape::CheckPressCtrlNozzleZWVK(std::int16_t n, const char* unitId, std::int16_t toolType,
                                                 ErrStatus* status) {
    const char* id = unitId != nullptr ? unitId : "";
    TracePrintf("CheckPressCtrlNozzleZWVK %s", id);
    auto* r = static_cast<PartShapeRecord*>(PriRowRecord(0, n));
    if (r == nullptr) return 1;
    std::int16_t check = 0;
    ErrStatus st{0, 0};
    if (CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(m_eOwnJobArea))
        module->GetPressureCheckNozzle(&check, &st);
    // This finding comes first: a needed pressure-control nozzle with another tool type ends the
    // check before the pressure is looked at or changed.
    if (check != 0 && IsNeedPressCtrlNozzle(n) == 1 && toolType != 1) {
        char tool[DISPLAY_NAME_MAX];
        GetToolTypeName(static_cast<std::uint16_t>(toolType), tool);
        return PriFinding(kMsgB02F, {tool, r->ShapeName}, status);
    }
    struct Window {
        // Room for two letters and the NUL that strchr needs.
        char letters[3];
        double low, high;
    };
    static constexpr Window kWindows[] = {{"UV", 357.0, 581.4}, {"WX", 561.0, 795.6}, {"YZ", 775.2, 999.6}};
    if (id[0] == 'B') {
        for (const Window& w : kWindows) {
            // The test for an ended id is needed because strchr also finds the terminating NUL, so
            // an id of just "B" would match the first window.
            if (id[1] == '\0' || std::strchr(w.letters, id[1]) == nullptr) continue;
            const std::int16_t p = r->PlacePressure;
            if (p == 0) {
                TracePrintf("CheckPressCtrlNozzleZWVK_0 %d", p);
                return 1;
            }
            TracePrintf("CheckPressCtrlNozzleZWVK Pressure %d", p);
            // Both limits are inclusive, and neighbouring windows overlap, so the second letter
            // decides: a pressure of 600 passes for "BW" but is a finding for "BU".
            if (p >= w.low && p <= w.high) {
                Trace("CheckPressCtrlNozzleZWVK end");
                return 1;
            }
            return PriFinding(kMsg59EE, {r->ShapeName, r->NzlName, std::to_string(p)}, status);
        }
        Trace("!? CheckPressCtrlNozzleZWVK");
    }
    // Reached by units outside the windows, including a "B" with another second letter. The record
    // itself is changed here, before PriCheckUsePressCtrlNozzleZWVK runs.
    if (r->PlacePressure > 0) {
        TracePrintf("Change Place Pressure : %d->0", r->PlacePressure);
        r->PlacePressure = 0;
    }
    if (check != 0) {
        Trace("CheckPressCtrlNozzleZWVK Pass");
        return 1;
    }
    return PriCheckUsePressCtrlNozzleZWVK(n, status);
}

int CUnitCorePartShape::ExchangePartShapeData(std::int16_t source, std::int16_t target, ErrStatus* status) {
    // Exchanging a shape with itself succeeds without touching data or testing the number.
    if (source == target) return 1;
    if (PriExchangeData(source, target, status) != 0) return 1;
    Trace("ExchangePartShapeData PrgNG1");
    return 0;
}

int CUnitCorePartShape::ClearPartShapeData(std::int16_t n, ErrStatus* status) {
    if (PriClearData(n, status) != 0) return 1;
    Trace("ClearPartShapeData PrgNG1");
    return 0;
}

int CUnitCorePartShape::CheckVacuumBreakPressureControl(std::int16_t n, ErrStatus* status) {
    const PartShapeRecord* r = PriConst(n);
    if (r == nullptr) return 1;
    // Without a module instance both values stay 0, so the shape is judged as on a head other than
    // 15.
    std::int16_t head = 0, operation = 0;
    ErrStatus st{0, 0};
    if (CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(m_eOwnJobArea)) {
        module->GetProgHeadType1(&head, &st);
        module->GetProgZANOperationType(&operation, &st);
    }
    const std::int16_t control = r->VacuumBreakPressureControl, mode = r->VacuumBreakPressureMode;
    char controlName[DISPLAY_NAME_MAX], modeName[DISPLAY_NAME_MAX];
    // With head 15 and operation 2, the one refused combination is control 2 with mode 2. In other
    // cases a control other than 0 is a finding, whatever the mode.
    if (head == 15 && operation == 2) {
        if (control != 2 || mode != 2) return 1;
        Trace("!DChkErr:VBPrssCont VBPrssMode");
        GetVacuumBreakPressureControlName(2, controlName);
        GetVacuumBreakPressureModeName(2, modeName);
        return PriFinding(kMsgB02D, {controlName, modeName, r->ShapeName}, status);
    }
    if (control == 0) return 1;
    // Both conditions must stay alike, so that the traced number is the one the chosen text speaks
    // of: the head type if that differs from 15, else the operation type.
    TracePrintf(head != 15 ? "!DChkErr:VBPrssCont !ZAN %d %d" : "!DChkErr:VBPrssCont !ZANA %d %d", control,
                head != 15 ? head : operation);
    char headName[DISPLAY_NAME_MAX], operationName[DISPLAY_NAME_MAX];
    GetHeadTypeName(static_cast<std::uint16_t>(head), headName);
    GetHeadOperationTypeName(operation, operationName);
    GetVacuumBreakPressureControlName(control, controlName);
    return PriFinding(kMsgB027, {headName, operationName, r->ShapeName, controlName}, status);
}

int CUnitCorePartShape::CheckAutoOffsetLimit(std::int16_t n, ErrStatus* status) {
    const PartShapeRecord* r = PriConst(n);
    if (r == nullptr || r->AutoOffsetLimitCheck == 0) return 1;
    return PriCheckAutoOffsetLimitSize(n, status);
}

int CUnitCorePartShape::PriCheckAutoOffsetLimitSize(std::int16_t n, ErrStatus* status) {
    const PartShapeRecord* r = PriConst(n);
    // The longer side decides: a part of 0.40 by 0.20 is judged by 0.40 against 0.38 to 0.45.
    if (r == nullptr || !PriOutside(std::max(r->Length, r->Width), 0.38, 0.45)) return 1;
    // The check runs only for a set limit check; a value other than 1 (refused by its setter) is
    // named by its number.
    const std::string set = r->AutoOffsetLimitCheck == 1 ? "Yes" : std::to_string(r->AutoOffsetLimitCheck);
    return PriFinding(kMsgB032, {r->ShapeName, Format("%.3f", r->Length), Format("%.3f", r->Width), set}, status);
}

// The offset may reach half the size either way: for a size of 1.0 the limits are -0.5 and 0.5.
// The value is handed back whatever the outcome, and a missing record counts as an offset of 0.
int CUnitCorePartShape::PriCheckPickOffsetInSize(std::int16_t n, double size, bool y, double* offset) const {
    const PartShapeRecord* r = PriConst(n);
    const double value = r == nullptr ? 0 : (y ? r->PickOffsetY : r->PickOffsetX);
    if (offset != nullptr) *offset = value;
    return PriOutside(value, -size / 2, size / 2) ? 0 : 1;
}

// The status parameter is left unnamed because nothing is reported; the caller acts on the result
// and the returned offset.
int CUnitCorePartShape::CheckPickOffsetXInSize(std::int16_t n, double size, double* offset, ErrStatus*) {
    return PriCheckPickOffsetInSize(n, size, false, offset);
}

int CUnitCorePartShape::CheckPickOffsetYInSize(std::int16_t n, double size, double* offset, ErrStatus*) {
    return PriCheckPickOffsetInSize(n, size, true, offset);
}
