// Checks of one shape record against rules over several of its fields, the module's equipment or
// the kind of placement that uses it. Each reports its findings with the shape name and answers 1;
// a shape index outside the records is passed over.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Common/DisplayName.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "platform/Trace.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// The buffer holds 63 characters and the terminator; snprintf cuts a longer result short instead
// of writing past the end.
std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}
std::string Whole(long value) { return std::to_string(value); }

}  // namespace

// Turns the texts into the pointer array that ReportCheckError takes. The pointers reach into the
// caller's temporary strings, which live only until the end of the calling expression, so they
// must not be kept. Each finding overwrites the status, so a check that reports several leaves the
// last one there.
int CUnitCorePartShape::PriFinding(std::uint32_t code, std::initializer_list<std::string> texts,
                                   ErrStatus* status) const {
    std::vector<const char*> args;
    for (const std::string& t : texts) args.push_back(t.c_str());
    // With no status from the caller, the local one takes the code, so ReportCheckError is handed
    // a real object either way.
    ErrStatus scratch{0, 0};
    ErrStatus* st = status != nullptr ? status : &scratch;
    *st = {code, 0};
    return ReportCheckError(static_cast<int>(args.size()), args.data(), st);
}

bool CUnitCorePartShape::PriOutside(double value, double minimum, double maximum) const {
    // RangeCheckDouble answers through this flag; it starts at 0, so only a value the call marks
    // as outside counts.
    std::int32_t outside = 0;
    RangeCheckDouble(value, minimum, maximum, 0, &outside);
    return outside != 0;
}

int CUnitCorePartShape::PriCheckShapeErr59A2(std::int16_t n, ErrStatus* status) {
    const PartShapeRecord* r = PriConst(n);
    // Only 253 passes. A null record, which is what an index outside the table gives, ends the
    // check before any field is read.
    if (r == nullptr || r->VisionType == 253) return 1;
    return PriFinding(kMsg59A2, {r->ShapeName, Whole(r->VisionType)}, status);
}

int CUnitCorePartShape::PriCheckShapeErr59A3(std::int16_t n, ErrStatus* status) {
    const PartShapeRecord* r = PriConst(n);
    // One flag at exactly 1 is enough for a finding. All three values are printed, so the operator
    // can tell which one caused it.
    if (r == nullptr || (r->PlaceCheck != 1 && r->DoScrub != 1 && r->Copla != 1)) return 1;
    return PriFinding(kMsg59A3, {r->ShapeName, Whole(r->PlaceCheck), Whole(r->DoScrub), Whole(r->Copla)}, status);
}

int CUnitCorePartShape::PriCheckShapeErr59B8(std::int16_t n, ErrStatus* status) {
    const PartShapeRecord* r = PriConst(n);
    // A height up to and including 0.005 counts as none; 0.01 is already a finding.
    if (r == nullptr || r->Height <= 0.005) return 1;
    return PriFinding(kMsg59B8, {r->ShapeName, Format("%5.2f", r->Height)}, status);
}

int CUnitCorePartShape::PriCheckShapeErr59B9(std::int16_t n, ErrStatus* status) {
    const PartShapeRecord* r = PriConst(n);
    if (r == nullptr || r->DoFlux != 0) return 1;
    return PriFinding(kMsg59B9, {r->ShapeName, Whole(r->DoFlux)}, status);
}

int CUnitCorePartShape::PriCheckShapeErr59AA(std::int16_t n, ErrStatus* status) {
    const PartShapeRecord* r = PriConst(n);
    // All three conditions must hold together, so the fixed texts "0" and "3" below are the
    // CheckType and Side just tested.
    if (r == nullptr || r->DoCheck != 1 || r->CheckType != 0 || r->Side != 3) return 1;
    return PriFinding(kMsg59AA, {r->ShapeName, "0", "3"}, status);
}

// The first corner of the 2D code area outside the face: the four corners and limits and the name.
bool CUnitCorePartShape::PriAreaOutside(const PartShapeRecord& r, double halfX, double halfY,
                                        std::vector<std::string>* texts) const {
    const double values[] = {r.TwoDUpperLeftX, r.TwoDUpperLeftY, r.TwoDLowerRightX, r.TwoDLowerRightY};
    bool outside = false;
    for (int i = 0; i < 4 && !outside; ++i) {
        // Even entries are X and odd ones Y. With halves of 5 and 2.5, an upper left corner at (4,
        // 3) passes X, fails Y at i = 1 and ends the loop.
        const double half = i % 2 == 0 ? halfX : halfY;
        outside = PriOutside(values[i], -half, half);
    }
    if (!outside) return false;
    // Callers index these texts by position: 0 to 3 the corners, 4 and 5 the X limits, 6 and 7 the
    // Y limits, 8 the name. Inside the face nothing is added, so they may index only after a true
    // answer.
    for (double v : {values[0], values[1], values[2], values[3], -halfX, halfX, -halfY, halfY})
        texts->push_back(Format("%5.3fmm", v));
    texts->push_back(r.ShapeName);
    return true;
}

int CUnitCorePartShape::Check2DCodeCheckArea(std::int16_t n, ErrStatus* status) {
    const PartShapeRecord* r = PriConst(n);
    if (r == nullptr || r->DoCheck != 1 || r->Side != 0) return 1;
    // This finding does not end the check, so a wrong check type and a bad area can both be
    // reported in one call.
    if (r->CheckType == 0) PriFinding(kMsg59AA, {r->ShapeName, "0", "0"}, status);
    std::vector<std::string> t;
    if (!PriAreaOutside(*r, r->Length / 2, r->Width / 2, &t)) return 1;
    return PriFinding(kMsg59AC, {t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8]}, status);
}

int CUnitCorePartShape::CheckSCRSetting(std::int16_t n, ErrStatus* status) {
    const PartShapeRecord* r = PriConst(n);
    if (r == nullptr || r->DoCheck != 1 || r->Side != 2) return 1;
    std::int16_t reader = 0;
    ErrStatus st{0, 0};
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(m_eOwnJobArea);
    // Without a module the read counts as failed and reader keeps its 0, so the next test reports
    // the missing unit in that case too.
    const int read = module != nullptr ? module->GetProgPartSideBarcodeReader(&reader, &st) : 0;
    if (read == 0 || reader == 0) {
        TracePrintf("!DChkErr:SCR !NoUnit %d %d", read, reader);
        char name[DISPLAY_NAME_MAX];
        GetSideBarcodeReaderName(reader, name);
        PriFinding(kMsgAB96, {r->ShapeName, name}, status);
    }
    if (r->CheckType == 0) PriFinding(kMsg59AA, {r->ShapeName, "0", "2"}, status);
    if (r->TwoDType != 2) PriFinding(kMsgB047, {r->ShapeName, Whole(r->TwoDType), "2"}, status);
    // The code sits on a side face, so its horizontal extent is Width for positions 1 and 2 and
    // Length otherwise, while the vertical one is Height. For a 10 x 6 x 2 body, position 1 allows
    // X from -3 to 3 and Y from -1 to 1.
    const double face = r->SidePosition == 1 || r->SidePosition == 2 ? r->Width : r->Length;
    std::vector<std::string> t;
    if (!PriAreaOutside(*r, face / 2, r->Height / 2, &t)) return 1;
    char position[DISPLAY_NAME_MAX];
    GetSidePositionName(r->SidePosition, position);
    // All ten texts, the side position included, which the message prints last.
    return PriFinding(kMsgB048, {t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8], position}, status);
}

int CUnitCorePartShape::PriCheckShapeMarkPosRange(std::int16_t n, ErrStatus* status) {
    const PartShapeRecord* r = PriConst(n);
    if (r == nullptr) return 1;
    // All kShapeMarks entries are tested, with no count of marks in use to shorten the loop, so
    // unused entries must hold positions within the body.
    for (int i = 0; i < kShapeMarks; ++i) {
        const bool x = PriOutside(r->MarkPosX[i], -r->Length / 2, r->Length / 2);
        const bool y = PriOutside(r->MarkPosY[i], -r->Width / 2, r->Width / 2);
        if (!x && !y) continue;
        // The message tells the axes apart by number: 0 for both, 1 for Y alone, 2 for X alone.
        const int axis = x && y ? 0 : (y ? 1 : 2);
        PriFinding(kMsg59BE,
                   {Format("%5.3fmm", r->MarkPosX[i]), Format("%5.3fmm", r->MarkPosY[i]), Whole(axis), r->ShapeName},
                   status);
    }
    return 1;
}

namespace {
// A half size rounded to the thousandth, half away from zero.
double HalfLimit(double size, double sign) { return std::trunc((sign * size / 2 + sign * 0.0005) * 1000) / 1000; }
}  // namespace

int CUnitCorePartShape::CheckPlaceDeviateMarkPosRange(std::int16_t n, ErrStatus* status) {
    const PartShapeRecord* r = PriConst(n);
    if (r == nullptr || r->CheckPlacingDeviations == 0) return 1;
    // The sign also applies to the rounding term, so the limits mirror each other: a length of
    // 3.2345 gives 1.61725, then 1.61775 with the term, and after the cut 1.617 and -1.617.
    const double xMax = HalfLimit(r->Length, 1), xMin = HalfLimit(r->Length, -1);
    const double yMax = HalfLimit(r->Width, 1), yMin = HalfLimit(r->Width, -1);
    // The stored count is not trusted to fit the arrays, hence the second bound; a count of 0 or
    // less tests nothing here and is reported by CheckPlaceDeviateMarkCount.
    for (int i = 0; i < r->PlaceDeviateMarkCnt && i < kPlaceDeviateMarks; ++i) {
        const double x = r->PlaceDeviateMarkPosX[i], y = r->PlaceDeviateMarkPosY[i];
        if (!PriOutside(x, xMin, xMax) && !PriOutside(y, yMin, yMax)) continue;
        PriFinding(kMsg59F5,
                   {r->ShapeName, Format("%3.3fmm", x), Format("%3.3fmm", y), Format("%3.3fmm", xMin),
                    Format("%3.3fmm", xMax), Format("%3.3fmm", yMin), Format("%3.3fmm", yMax)},
                   status);
    }
    return 1;
}

int CUnitCorePartShape::CheckPlaceDeviateMarkCount(std::int16_t n, ErrStatus* status) {
    const PartShapeRecord* r = PriConst(n);
    if (r == nullptr || r->CheckPlacingDeviations == 0) return 1;
    if (r->PlaceDeviateMarkCnt < 1) return PriFinding(kMsg59F3, {r->ShapeName}, status);
    // A nonzero mark ID is itself the message code to report, with the mark's name as the second
    // text; 0 means there is nothing to report for that mark.
    for (int i = 0; i < r->PlaceDeviateMarkCnt && i < kPlaceDeviateMarks; ++i)
        if (r->PlaceDeviateMarkID[i] != 0)
            PriFinding(static_cast<std::uint32_t>(r->PlaceDeviateMarkID[i]), {r->ShapeName, r->PlaceDeviateMarkName[i]},
                       status);
    return 1;
}

int CUnitCorePartShape::CheckPairModuleTolerance(std::int16_t n, ErrStatus* status) {
    const PartShapeRecord* r = PriConst(n);
    if (r == nullptr) return 1;
    // Only values above 3.0 are findings, exactly 3.0 passes. X and Y are tested separately, so
    // one shape can yield both.
    if (r->ToleranceX > 3.0) {
        Trace("JAV PairModule + ToleranceX Err");
        PriFinding(kMsg59BC, {r->ShapeName, Format("%.2f", r->ToleranceX)}, status);
    }
    if (r->ToleranceY > 3.0) {
        Trace("JAV PairModule + ToleranceY Err");
        PriFinding(kMsg59BD, {r->ShapeName, Format("%.2f", r->ToleranceY)}, status);
    }
    return 1;
}

int CUnitCorePartShape::PriCheckUsePressCtrlNozzleZWVK(std::int16_t n, ErrStatus* status) {
    const PartShapeRecord* r = PriConst(n);
    if (r == nullptr) return 1;
    const int need = IsNeedPressCtrlNozzle(n);
    TracePrintf("PriCheckUsePressCtrlNozzleZWVK %d", need);
    // Zero means neither flux nor stacking is set for the shape, so any nozzle will do; otherwise
    // the message names the shape and its nozzle.
    if (need == 0) {
        Trace("PriCheckUsePressCtrlNozzletrue");
        return 1;
    }
    return PriFinding(kMsgB001, {r->ShapeName, r->NzlName}, status);
}
