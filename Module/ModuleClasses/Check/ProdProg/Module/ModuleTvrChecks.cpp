/*
 * Judges one part's top-view recognition settings against the module, reads single features as
 * flags, and turns findings into reports with readable texts. The units holding the data are
 * looked up per core through the module's core index. The checks read through a local status, so a
 * getter cannot overwrite a finding the caller still holds, while the feature readers hand the
 * caller's status on to their getters. An answer of 1 from a check means carry on, even when it
 * has just reported something. The later reporters set no code themselves, so the caller must put
 * one into the status first.
 */
#include "ModuleClasses/Check/ProdProg/Module/ModuleTvrChecks.h"

#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Common/DisplayName.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/MarkSeq/CUnitCoreMarkSeq.h"
#include "ModuleClasses/Unit/ProdProg/Module/ModuleCheckServices.h"
#include "ModuleClasses/Unit/ProdProg/Nozzle/CUnitCoreNozzleData.h"
#include "ModuleClasses/Unit/ProdProg/Package/CUnitCorePartPackage.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/PartShapeRecord.h"
#include "platform/ErrorReport.h"
#include "platform/Trace.h"

#include <cstdio>

namespace {

using M = CUnitCoreModuleData;

// Codes the checks in this unit set themselves. The codes for the Report functions further down
// come from their caller.
constexpr std::uint32_t kTvrPlaceCheck = kMsgAB27;
constexpr std::uint32_t kTvrDirection = kMsgAB28;
constexpr std::uint32_t kTvrHeightCase = kMsg59E8;

CUnitCorePartNum* Parts(const M& m) { return CUnitCorePartNum::GetInstance(m.CoreIndex()); }
CUnitCorePartShape* Shapes(const M& m) { return CUnitCorePartShape::GetInstance(m.CoreIndex()); }

// Takes 32 bits so that 16-bit values and flags fit alike; any nonzero value reads as "Yes", so a
// raw 2 does too.
const char* YesNo(std::int32_t flag) { return flag != 0 ? "Yes" : "No"; }

// The pick-up-using and place-using settings of a part from its data source; false with the
// internal fault for an invalid source (and for a part or shape that cannot be read).
bool PickPlace(M& module, std::int16_t partNum, const char* func, std::int16_t* source, std::int32_t* pick,
               std::int32_t* place) {
    // When either unit is missing, the source keeps the value the caller gave it. Callers
    // therefore start it at -1, which they can tell apart from the valid sources 0 and 1.
    CUnitCorePartNum* parts = Parts(module);
    CUnitCorePartShape* shapes = Shapes(module);
    ErrStatus local{0, 0};
    std::int16_t shape = 0;
    if (parts == nullptr || shapes == nullptr || !parts->GetProgTVRDataToUse(partNum, source, &local)) return false;
    // The getters are chained, so the first failure skips the rest and leaves this false. The
    // source is still 0 or 1 then, which tells the caller that the settings were unreadable rather
    // than the source invalid.
    bool read = false;
    if (*source == 0)
        read = parts->GetProgPartShapeIdx(partNum, &shape, &local) && shapes->GetProgTvrPickUpUsing(shape, pick, &local) &&
               shapes->GetProgTvrPlaceUsing(shape, place, &local);
    else if (*source == 1)
        read = parts->GetProgTvrPickUpUsing(partNum, pick, &local) && parts->GetProgTvrPlaceUsing(partNum, place, &local);
    // Only a source that was read and is neither 0 nor 1 raises the fault; the early return above
    // raises none.
    if (*source != 0 && *source != 1) {
        TracePrintf("!!!%s %d", func, static_cast<int>(*source));
        ReportInternalError(ERR_NULL_OBJECT, CUnitCoreModuleData::kUnitCode, module.ClassName(), func, REPORT_APPLICATION,
                            __LINE__);
    }
    return read;
}

// The part number and its shape name (64 characters each).
struct PartTexts {
    // Both texts start empty, so a report shows a blank where a getter writes nothing.
    char part[kShapeNameSize] = {};
    char shape[kShapeNameSize] = {};
};
// Returned by value. Callers keep the result in a local because their argument lists point into
// its buffers until the report is made.
PartTexts Texts(const M& module, std::int16_t partNum) {
    PartTexts t;
    ErrStatus local{0, 0};
    if (CUnitCorePartNum* parts = Parts(module)) {
        parts->GetProgPartNum(partNum, t.part, &local);
        parts->GetProgShapName(partNum, t.shape, &local);
    }
    return t;
}

// Reports the code in the status (a scratch one when none) with the texts; clears it.
void ReportSet(const M& module, ErrStatus* status, int count, const char* const* args) {
    // The scratch status carries code 0, so a caller that wants its own code in the report must
    // pass a status that holds it.
    ErrStatus scratch{0, 0};
    module.ReportCheckError(count, args, status != nullptr ? status : &scratch);
}

// Narrows the module value to 16 bits. The getter is passed as a member pointer, so one helper
// serves the stand, stage, sensor and module type fields.
std::int16_t Value16(M& m, int (M::*get)(std::int16_t*, ErrStatus*)) {
    return static_cast<std::int16_t>(ModuleValue(&m, get));
}

// Stand 0 selects the first stand, any other number the second. The caller's buffer is returned so
// that the call can stand directly inside an argument list.
const char* StandName(M& m, std::int32_t stand, char (&name)[DISPLAY_NAME_MAX]) {
    GetTvrStandName(static_cast<std::uint16_t>(Value16(m, stand == 0 ? &M::GetProgTVRStand1 : &M::GetProgTVRStand2)),
                    name);
    return name;
}

}  // namespace

// Applies only to parts that both pick up and place with recognition. The sensor comes from the
// module and the place check from the shape, whichever data source the part uses.
int CheckTVRPlace_PlaceCheck(M& module, std::int16_t partNum, ErrStatus* status) {
    std::int16_t source = -1;
    std::int32_t pick = 0, place = 0;
    // Unreadable settings under source 0 or 1 answer 1 and let the caller go on; a source outside
    // these answers 0.
    if (!PickPlace(module, partNum, "CheckTVRPlace_PlaceCheck", &source, &pick, &place))
        return source == 0 || source == 1 ? 1 : 0;
    // Pick-up must be exactly 1 here, so a part with pick-up 2 leaves without a finding.
    if (pick != 1 || place == 0) return 1;
    std::int16_t shape = 0;
    // Starts at 0, so a place check the getter does not write counts as missing and leads to the
    // report.
    std::int32_t placeCheck = 0;
    ErrStatus local{0, 0};
    Parts(module)->GetProgPartShapeIdx(partNum, &shape, &local);
    Shapes(module)->GetProgPlaceCheck(shape, &placeCheck, &local);
    const std::int16_t sensor = Value16(module, &M::GetProgPartSensor1);
    // Both are needed. Sensor 1 with place check 0 still reports, with the texts "Yes", the shape
    // name and "No".
    if (sensor != 0 && placeCheck != 0) return 1;
    TracePrintf("!!!TVRPlace_PlaceCheck %X %d", kTvrPlaceCheck, static_cast<int>(source));
    const PartTexts t = Texts(module, partNum);
    const char* args[] = {YesNo(sensor), t.shape, YesNo(placeCheck)};
    // Stands in for a null status, so the finding is reported with its code either way.
    ErrStatus scratch{0, 0};
    ErrStatus* st = status != nullptr ? status : &scratch;
    *st = {kTvrPlaceCheck, static_cast<std::uint32_t>(source)};
    module.ReportCheckError(3, args, st);
    // The finding is already reported, so 1 lets the remaining checks run.
    return 1;
}

int TVRDirectionChk_Direction(M& module, std::int16_t partNum, ErrStatus* status) {
    std::int16_t d = 0;
    ErrStatus local{0, 0};
    CUnitCorePartNum* parts = Parts(module);
    // Codes 0 to 3 pass. A direction that cannot be read also passes, since there is no value to
    // judge.
    if (parts == nullptr || !parts->GetProgDirection(partNum, &d, &local) || (d >= 0 && d <= 3)) return 1;
    TracePrintf("!!!TVRDirectionChk_Direction %X", kTvrDirection);
    const PartTexts t = Texts(module, partNum);
    char angle[16];
    // The quotient adds the 45 degree offset and the remainder the quarter turns: code 4 gives 45,
    // code 5 gives 45 + 90 = 135, and code 7 gives 45 + 270 = 315.
    std::snprintf(angle, sizeof angle, "%d", (d / 4) * 45 + (d % 4) * 90);
    const char* args[] = {t.part, angle};
    ErrStatus scratch{0, 0};
    ErrStatus* st = status != nullptr ? status : &scratch;
    *st = {kTvrDirection, 0};
    module.ReportCheckError(2, args, st);
    return 1;
}

// Refines a finding the caller already holds instead of raising a new one. An answer of 0 has two
// causes, and only the height case changes SubErrCode; with an invalid source it stays as it was.
int PriCheckTVRPartsHeight(M& module, std::int16_t partNum, std::int16_t, ErrStatus* status) {
    if (status == nullptr || (status->ErrCode != kMsg5463 && status->ErrCode != kMsg54CB)) return 1;
    std::int16_t source = -1;
    std::int32_t pick = 0, place = 0;
    if (!PickPlace(module, partNum, "PriCheckTVRPartsHeight", &source, &pick, &place))
        return source == 0 || source == 1 ? 1 : 0;
    // Place must be exactly 1 here, whereas the place check test above accepts any nonzero value.
    if (pick != 1 || place != 1) return 1;
    Trace("!!!TVRPartsHeight:UnderLimit");
    // ErrCode is left alone, so the caller's report keeps its main code and gains this one as
    // detail.
    status->SubErrCode = kTvrHeightCase;
    return 0;
}

// With no shape unit the answer is 0 and the flag is untouched, so callers should set it to 0
// beforehand.
int GetTvrFeatureCopla(M& module, std::int16_t shape, std::int32_t* flag, ErrStatus* status) {
    return Shapes(module) != nullptr && Shapes(module)->GetProgCopla(shape, flag, status);
}

// Only the values 0 and 1 are valid. A value of 2 clears the flag and answers 0.
int GetTvrFeatureLCR(M& module, std::int16_t partNum, std::int32_t* flag, ErrStatus* status) {
    std::int16_t lcr = 0;
    if (Parts(module) == nullptr || !Parts(module)->GetProgLCRCheck(partNum, &lcr, status)) return 0;
    *flag = lcr == 1 ? 1 : 0;
    return lcr == 0 || lcr == 1 ? 1 : 0;
}

// Either the check or the trace setting raises the flag; the answer is that of the trace getter
// alone.
int GetTvrFeatureBottom2D(M& module, std::int16_t shape, std::int32_t* flag, ErrStatus* status) {
    std::int32_t check = 0, trace = 0;
    CUnitCorePartShape* shapes = Shapes(module);
    if (shapes == nullptr) return 0;
    shapes->GetProgDoBottom2DCheck(shape, &check, status);
    const int answer = shapes->GetProgDoBottom2DTrace(shape, &trace, status);
    *flag = check != 0 || trace != 0 ? 1 : 0;
    return answer;
}

// Any nonzero mode counts as on, whichever mode it is.
int GetTvrFeaturePinCheck(M& module, std::int16_t shape, std::int32_t* flag, ErrStatus* status) {
    std::int16_t mode = 0;
    if (Shapes(module) == nullptr || !Shapes(module)->GetProgPinCheckMode(shape, &mode, status)) return 0;
    *flag = mode != 0 ? 1 : 0;
    return 1;
}

// The raw byte goes into the flag before it is judged, so a value of 2 leaves flag 2 with answer
// 0.
int GetTvrFeaturePushSeq(M& module, std::int16_t shape, std::int32_t* flag, ErrStatus* status) {
    std::uint8_t push = 0;
    if (Shapes(module) == nullptr || !Shapes(module)->GetProgIsPushSeq(shape, &push, status)) return 0;
    *flag = push;
    return push == 0 || push == 1 ? 1 : 0;
}

int GetTvrFeatureFlux(M& module, std::int16_t shape, std::int32_t* flag, ErrStatus* status) {
    return Shapes(module) != nullptr && Shapes(module)->GetProgDoFlux(shape, flag, status);
}

// Takes a package index, unlike the neighbouring readers, which take a shape or a part number.
int GetTvrFeaturePairParts(M& module, std::int16_t package, std::int32_t* flag, ErrStatus* status) {
    CUnitCorePartPackage* packages = CUnitCorePartPackage::GetInstance(module.CoreIndex());
    return packages != nullptr && packages->GetProgDoPairParts(package, flag, status);
}

// Codes from 4 up carry the 45 degree offset worked out in TVRDirectionChk_Direction.
int GetTvrFeatureDirection45(M& module, std::int16_t partNum, std::int32_t* flag, ErrStatus* status) {
    std::int16_t d = 0;
    if (Parts(module) == nullptr || !Parts(module)->GetProgDirection(partNum, &d, status)) return 0;
    *flag = d > 3 ? 1 : 0;
    return 1;
}

// Goes from the shape to its nozzle name and from there to the socket type. A shape without a
// nozzle name answers 1 with flag 0, and no lookup is made.
int GetTvrFeatureClaw(M& module, std::int16_t shape, std::int32_t* flag, ErrStatus* status) {
    char nozzle[kShapeNozzleNameSize] = {};
    CUnitCoreNozzleSpecData* nozzles = CUnitCoreNozzleSpecData::GetInstance(module.CoreIndex());
    if (Shapes(module) == nullptr || nozzles == nullptr || !Shapes(module)->GetProgNzlName(shape, nozzle, status))
        return 0;
    *flag = 0;
    if (nozzle[0] == '\0') return 1;
    std::int32_t socket = 0;
    // A failed lookup leaves the flag at 0 and passes the failure on as the answer.
    const int answer = nozzles->GetProgSocketType(nozzle, &socket, status);
    *flag = answer != 0 && socket == 3 ? 1 : 0;
    return answer;
}

// Looks at the placements of the whole module, not of one part, so the flag is the same for each
// part checked.
int GetTvrFeatureLabel(M& module, std::int32_t* flag, ErrStatus* status) {
    CUnitCoreFeederData* feeders = CUnitCoreFeederData::GetInstance(module.CoreIndex());
    CUnitCoreMarkSeq* marks = CUnitCoreMarkSeq::GetInstance(module.CoreIndex());
    std::uint16_t count = 0;
    *flag = 0;
    if (feeders == nullptr || !feeders->GetProgTotalPlaceSeq(&count, status)) return 0;
    // The flag is part of the loop condition, so the scan stops at the first label placement.
    // Without a mark unit the loop does not run, and the flag stays 0 with answer 1.
    for (std::int32_t i = 0; marks != nullptr && i < count && *flag == 0; ++i)
        if (marks->IsLabelPlaceSeq(i) != 0) *flag = 1;
    return 1;
}

void ReportTvrStandModuleType(M& module, std::int32_t stand, ErrStatus* status) {
    char family[DISPLAY_NAME_MAX], name[DISPLAY_NAME_MAX];
    GetModuleKindName(static_cast<std::uint16_t>(Value16(module, &M::GetProgModuleType)), family);
    // The list holds pointers into the two local buffers, which therefore have to last until
    // ReportSet returns.
    const char* args[] = {family, StandName(module, stand, name)};
    ReportSet(module, status, 2, args);
}

void ReportTvrStandStageType(M& module, std::int32_t stand, ErrStatus* status) {
    char stage[DISPLAY_NAME_MAX], name[DISPLAY_NAME_MAX];
    // The stand number selects the stage type and the stand name alike, so stand 0 pairs stage
    // type 1 with stand 1.
    GetStageTypeName(static_cast<std::uint16_t>(Value16(module, stand == 0 ? &M::GetProgStageType1 : &M::GetProgStageType2)),
                     stage);
    const char* args[] = {stage, StandName(module, stand, name)};
    ReportSet(module, status, 2, args);
}

void ReportTvrStandRequired(M& module, std::int16_t partNum, std::int32_t standValue, ErrStatus* status) {
    const PartTexts t = Texts(module, partNum);
    // The text order is fixed: part, shape, stand. A stand value of 0 prints "None" and any other
    // "Standard".
    const char* args[] = {t.part, t.shape, standValue == 0 ? "None" : "Standard"};
    ReportSet(module, status, 3, args);
}

void ReportTvrPartSize(M& module, std::int16_t partNum, double length, double width, ErrStatus* status) {
    const PartTexts t = Texts(module, partNum);
    char l[32], w[32];
    // Three decimals, so a length of 10.25 shows as 10.250.
    std::snprintf(l, sizeof l, "%.3f", length);
    std::snprintf(w, sizeof w, "%.3f", width);
    const char* args[] = {t.shape, l, w};
    ReportSet(module, status, 3, args);
}

void ReportTvrHead(M& module, std::int16_t partNum, std::int16_t headType, std::int16_t toolKind, ErrStatus* status) {
    const PartTexts t = Texts(module, partNum);
    char head[DISPLAY_NAME_MAX];
    // The head name depends on the tool kind as well, so the caller passes the pair it has judged.
    GetHeadTypeNameWithTool(static_cast<std::uint16_t>(headType), static_cast<std::uint16_t>(toolKind), head);
    const char* args[] = {t.part, t.shape, head};
    ReportSet(module, status, 3, args);
}

// The array reference fixes the count at twelve when compiling, which keeps the loop and the
// argument count in step.
void ReportTvrOtherFeatures(M& module, const std::int32_t (&flags)[12], ErrStatus* status) {
    const char* args[12];
    for (int i = 0; i < 12; ++i) args[i] = YesNo(flags[i]);
    ReportSet(module, status, 12, args);
}

void ReportTvrCombination(M& module, std::int16_t partNum, std::int16_t shape, std::int32_t pickUp,
                          std::int32_t compensation, std::int32_t place, std::int32_t skipMark, std::int32_t chkDir,
                          ErrStatus* status) {
    static const char* const kPickUp[] = {"No", "All parts", "First part only"};
    static const char* const kCompensation[] = {"No", "Yes-use error part", "Yes-skip error part"};
    char name[kShapeNameSize] = {};
    ErrStatus local{0, 0};
    // The name comes from the shape index passed in, while Texts looks up its own by part number;
    // only its part text is used below.
    if (CUnitCorePartShape* shapes = Shapes(module)) shapes->GetProgShapeName(shape, name, &local);
    const PartTexts t = Texts(module, partNum);
    // The order differs from the parameters: place precedes compensation, and the part number
    // comes last. The range tests guard the table lookups, so pick-up 2 prints "First part only"
    // and 3 prints an empty text.
    const char* args[] = {name,
                          pickUp >= 0 && pickUp < 3 ? kPickUp[pickUp] : "",
                          YesNo(place),
                          YesNo(skipMark),
                          YesNo(chkDir),
                          compensation >= 0 && compensation < 3 ? kCompensation[compensation] : "",
                          t.part};
    ReportSet(module, status, 7, args);
}

void ReportLCRUnitRequired(M& module, std::int16_t partNum, std::int32_t lcrUnit, ErrStatus* status) {
    const PartTexts t = Texts(module, partNum);
    // A unit value of 0 prints "No" and any other "Yes".
    const char* args[] = {t.part, t.shape, lcrUnit == 0 ? "No" : "Yes"};
    ReportSet(module, status, 3, args);
}
