/*
 * Runs the recognition checks for the parts on the feeders, and separately tests whether a part
 * needs an LCR unit the module does not have. For each part the settings are read into one record,
 * which four checks then share: the combination of settings, placing, pick-up and supply
 * direction. They run in that order, and the first answer of 0 ends the part's checks. Findings
 * raised here are reported at once and do not stop the chain. Raise must fill the status before
 * each reporter runs, because reporting clears it.
 */
#include "ModuleClasses/Check/ProdProg/Module/ModuleTvrPass.h"

#include "MessageCodes.gen.h"
#include "ModuleClasses/Check/ProdProg/Module/HeadTypePredicates.h"
#include "ModuleClasses/Check/ProdProg/Module/ModuleFeederParts.h"
#include "ModuleClasses/Check/ProdProg/Module/ModuleFindings.h"
#include "ModuleClasses/Check/ProdProg/Module/ModuleTvrChecks.h"
#include "ModuleClasses/Unit/ProdProg/Module/ModuleCheckServices.h"
#include "ModuleClasses/Unit/ProdProg/Package/CUnitCorePartPackage.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"
#include "platform/ErrorReport.h"
#include "platform/Trace.h"

namespace {

using M = CUnitCoreModuleData;
using modulecheck::FeederPartUnits;
using modulecheck::In;

constexpr std::uint32_t kTvrCombination = kMsg59E9;
constexpr std::uint32_t kTvrStandRequired = kMsgAB2E;
constexpr std::uint32_t kTvrPartSize = kMsg59E8;
constexpr std::uint32_t kTvrPlaceHead = kMsgAB2F;
constexpr std::uint32_t kTvrPickupHead = kMsgAB3D;
constexpr std::uint32_t kTvrChkDirHead = kMsgAB3E;
constexpr std::uint32_t kTvrOtherFeature = kMsg59EA;
constexpr std::uint32_t kLcrUnitRequired = kMsgAB3C;
// Both limits are inclusive: a side of exactly 10.0 or 1.2 passes.
constexpr double kTvrMaxSize = 10.0, kTvrStandMinSize = 1.2;  // mm

std::int16_t Value16(M& m, int (M::*get)(std::int16_t*, ErrStatus*)) {
    return static_cast<std::int16_t>(ModuleValue(&m, get));
}

// The TVR settings of a part by its data source; the skip-mark check only a shape has.
struct TvrSettings {
    // The source starts at -1, so one that is never written ends in the fault branch of
    // ReadSettings.
    std::int16_t source = -1, shape = -1;
    // Zero means off, so a setting whose getter writes nothing counts as switched off.
    std::int32_t pickUp = 0, compensation = 0, place = 0, skipMark = 0, chkDir = 0;
};

// False with the internal fault for a data source other than 0 and 1.
bool ReadSettings(M& module, const FeederPartUnits& u, std::int16_t part, TvrSettings* s) {
    ErrStatus local{0, 0};
    // Read for both sources, because the size, head and feature checks need the shape even when
    // the settings come from the part number.
    u.parts->GetProgPartShapeIdx(part, &s->shape, &local);
    u.parts->GetProgTVRDataToUse(part, &s->source, &local);
    if (s->source == 0) {
        u.shapes->GetProgTvrPickUpUsing(s->shape, &s->pickUp, &local);
        u.shapes->GetProgTvrDevicePickupCompensation(s->shape, &s->compensation, &local);
        u.shapes->GetProgTvrPlaceUsing(s->shape, &s->place, &local);
        u.shapes->GetProgTvrSkipMarkCheck(s->shape, &s->skipMark, &local);
        u.shapes->GetProgTvrChkDir(s->shape, &s->chkDir, &local);
        return true;
    }
    // No skip-mark is read here, so it keeps its 0 for this source.
    if (s->source == 1) {
        u.parts->GetProgTvrPickUpUsing(part, &s->pickUp, &local);
        u.parts->GetProgTvrDevicePickupCompensation(part, &s->compensation, &local);
        u.parts->GetProgTvrPlaceUsing(part, &s->place, &local);
        u.parts->GetProgTvrChkDir(part, &s->chkDir, &local);
        return true;
    }
    TracePrintf("!!!CheckTVRPartNumber %d", static_cast<int>(s->source));
    ReportInternalError(ERR_NULL_OBJECT, CUnitCoreModuleData::kUnitCode, module.ClassName(), "CheckTVRPartNumber",
                        REPORT_APPLICATION, __LINE__);
    return false;
}

// The first placement of the part number and its tool kind; false when no placement places it.
bool FirstPlacement(const M& module, std::int16_t part, std::int16_t* toolKind) {
    CUnitCorePlaceSeq* places = CUnitCorePlaceSeq::GetInstance(module.CoreIndex());
    std::uint16_t count = 0;
    ErrStatus local{0, 0};
    if (places == nullptr || !places->GetProgTotalPlaceSeq(&count, &local)) return false;
    // A negative record number means that nothing places the part. The tool kind is then left
    // untouched, and the callers skip their check.
    const std::int16_t first = places->FirstRecordOfPart(part);
    if (first < 0) return false;
    *toolKind = 0;
    places->GetProgToolKind(first, toolKind, &local);
    return true;
}

// Sets the code, traces it with the check's label and leaves the report to the caller.
ErrStatus* Raise(ErrStatus* status, std::uint32_t code, std::uint32_t sub, const char* label) {
    // Returns the status so that the call can stand as a reporter's last argument; arguments are
    // evaluated before the call, so the code is in place when the reporter runs. The status is
    // written without a test and must not be null.
    TracePrintf("%s%X", label, code);
    *status = {code, sub};
    return status;
}

// Packs the settings into one number, with skip-mark as 1, place as 2, pick-up as 4 and direction
// check as 8, and looks it up in a list of allowed combinations. Pick-up with place gives 4 + 2 =
// 6, and skip-mark with place gives 3, which is in neither list.
int CheckCombinationTVRFeature(M& module, std::int16_t part, const TvrSettings& s, ErrStatus* status) {
    const std::int32_t skipMark = s.source == 0 ? s.skipMark : 0;
    const std::int32_t index = skipMark + 2 * s.place + 4 * (s.pickUp != 0 ? 1 : 0) + 8 * s.chkDir;
    // A setting larger than 1 can push the number out of range: a direction check of 2 gives 16.
    // The answer 0 then ends the part's checks without a report from here.
    if (index < 0 || index > 15) return 0;
    // Pick-up 2 or any compensation drops 5 and 6 from the list, leaving single features only.
    // Place with pick-up 1 is number 6 and passes, but the same with pick-up 2 is reported.
    const bool narrow = s.pickUp == 2 || s.compensation != 0;
    if (narrow ? In(index, {0, 1, 2, 4, 8}) : In(index, {0, 1, 2, 4, 5, 6, 8})) return 1;
    Trace("!!!PriChkCombTVRFeature");
    *status = {kTvrCombination, static_cast<std::uint32_t>(s.source)};
    ReportTvrCombination(module, part, s.shape, s.pickUp, s.compensation, s.place, skipMark, s.chkDir, status);
    return 1;
}

// The twelve features that TVR placing cannot run beside, in the reporter's order.
void ReadOtherFeatures(M& module, const FeederPartUnits& u, std::int16_t part, std::int16_t shape,
                       std::int32_t (&flags)[12]) {
    ErrStatus local{0, 0};
    // Stays -1 if no package index is written, and goes to the package readers in that form.
    std::int16_t package = -1;
    u.parts->GetProgPartPackageIdx(part, &package, &local);
    CUnitCorePartPackage* packages = CUnitCorePartPackage::GetInstance(module.CoreIndex());
    // The answers are dropped, so the caller must hand in zeroed flags: a reader that gives up
    // early leaves its entry as it was. The positions must match kFeatures and the texts of
    // ReportTvrOtherFeatures.
    GetTvrFeatureCopla(module, shape, &flags[0], &local);
    GetTvrFeatureLCR(module, part, &flags[1], &local);
    GetTvrFeatureBottom2D(module, shape, &flags[2], &local);
    GetTvrFeaturePinCheck(module, shape, &flags[3], &local);
    GetTvrFeaturePushSeq(module, shape, &flags[4], &local);
    GetTvrFeatureFlux(module, shape, &flags[5], &local);
    GetTvrFeatureClaw(module, shape, &flags[6], &local);
    GetTvrFeatureLabel(module, &flags[7], &local);
    GetTvrFeaturePairParts(module, package, &flags[8], &local);
    GetTvrFeatureDirection45(module, part, &flags[9], &local);
    flags[10] = packages != nullptr && packages->IsExistMarkOnTray(package) != 0 ? 1 : 0;
    u.shapes->GetProgDoTape2DCodeRead(shape, &flags[11], &local);
}

// Covers parts that pick up with setting 1, place with recognition and are really placed. The
// stand, size, head and feature tests each report for themselves and go on, so one part can yield
// several findings.
int PriCheckPartPlaceTVR(M& module, const FeederPartUnits& u, std::int16_t part, const TvrSettings& s,
                         ErrStatus* status) {
    std::int16_t tool = 0;
    if (s.pickUp != 1 || s.place == 0 || !FirstPlacement(module, part, &tool)) return 1;
    std::uint32_t kind = 0;
    ErrStatus local{0, 0};
    module.GetProgModuleKind(&kind, &local);
    const std::int16_t stands[] = {Value16(module, &M::GetProgTVRStand1), Value16(module, &M::GetProgTVRStand2)};
    // Module kinds 1 and 2 have only their first stand tested, the others both. With both stands
    // 0, another kind gets two reports, and the code is raised anew for each.
    for (int p = 0; p < (kind == 1 || kind == 2 ? 1 : 2); ++p)
        if (stands[p] == 0)
            ReportTvrStandRequired(module, part, 0, Raise(status, kTvrStandRequired, 0, "!!!PriChkTVRPlc_TVRStand:"));
    double length = 0, width = 0;
    std::int16_t useStand = 0;
    u.shapes->GetProgLength(s.shape, &length, &local);
    u.shapes->GetProgWidth(s.shape, &width, &local);
    u.parts->GetProgUseTVRStand(part, &useStand, &local);
    bool sizeOk = true;
    // Collects the size tests into one result, so each failed limit is traced while the part gets
    // a single report.
    const auto test = [&](bool ok, const char* label, double value) {
        if (!ok) TracePrintf("%s%f", label, value);
        sizeOk = sizeOk && ok;
    };
    test(IsNotAbove(length, kTvrMaxSize) != 0, "OverLimit Length:", length);
    test(IsNotAbove(width, kTvrMaxSize) != 0, "OverLimit Width:", width);
    // The lower limit matters only for a part that uses the stand. Such a part of 0.8 by 12 mm is
    // traced for both sides and reported once.
    if (useStand != 0) {
        test(IsNotBelow(length, kTvrStandMinSize) != 0, "UnderLimit Length:", length);
        test(IsNotBelow(width, kTvrStandMinSize) != 0, "UnderLimit Width:", width);
    }
    if (!sizeOk) ReportTvrPartSize(module, part, length, width, Raise(status, kTvrPartSize, 0, "!!!PriChkTVRPlc_PartSize:"));
    // The head is judged together with the tool kind of the part's first placement; later
    // placements are not looked at.
    const std::int16_t head = Value16(module, &M::GetProgHeadType1);
    if (!IsTvrPlaceHead(s.shape, head, tool))
        ReportTvrHead(module, part, head, tool, Raise(status, kTvrPlaceHead, 0, "!!!PriChkTVR1_HeadType:"));
    // This check reads the part's settings again by itself, and an invalid data source there ends
    // the part's checks.
    if (!CheckTVRPlace_PlaceCheck(module, part, status)) return 0;
    static const char* const kFeatures[12] = {"Copla",         "LCR",          "DoBottom2DCheck", "PinCheck",
                                              "IsPushSeq",     "DoFlux",       "SocketTypeClaw",  "Place2DCodeLabel",
                                              "DoPairParts",   "Direction45",  "MarkOnTray",      "TapePackage2D"};
    std::int32_t flags[12] = {};
    ReadOtherFeatures(module, u, part, s.shape, flags);
    // The first feature found is the one traced, but the report carries all twelve flags, so the
    // break keeps it to one report without losing the others.
    for (int f = 0; f < 12; ++f) {
        if (flags[f] == 0) continue;
        TracePrintf("Feature ON:%s", kFeatures[f]);
        ReportTvrOtherFeatures(module, flags, Raise(status, kTvrOtherFeature, 0, "!!!PriChkTVRPlc_OthFtr:"));
        break;
    }
    return module.CheckTVRPlaceUsePartData(part, status);
}

int PriCheckPartPickupTVR(M& module, const FeederPartUnits& u, std::int16_t part, const TvrSettings& s,
                          ErrStatus* status) {
    std::int16_t tool = 0;
    // Needs place to be off, while the placing check needs it on, so at most one of the two goes
    // past its first test for a given part.
    if (s.pickUp == 0 || s.place != 0 || !FirstPlacement(module, part, &tool)) return 1;
    const std::int16_t head = Value16(module, &M::GetProgHeadType1);
    if (!IsTopRecognitionHead(head, tool))
        ReportTvrHead(module, part, head, tool, Raise(status, kTvrPickupHead, 0, "!!!PriChkTVR1_HeadType:"));
    // The chain stops at the first 0, so the shutter speed is not checked once the packaging type
    // has answered 0.
    return u.parts->CheckTVRPickup_PackagingType(part, status) && u.parts->CheckTVRPickup_ShutterSpeed(part, status) &&
                   u.parts->CheckTVRPickup_TemplateName(part, status)
               ? 1
               : 0;
}

int PriCheckPartChkDirTVR(M& module, const FeederPartUnits& u, std::int16_t part, const TvrSettings& s,
                          ErrStatus* status) {
    std::int16_t tool = 0;
    // Depends on neither pick-up nor place, so it can follow either of the two checks above.
    if (s.chkDir == 0 || !FirstPlacement(module, part, &tool)) return 1;
    const std::int16_t head = Value16(module, &M::GetProgHeadType1);
    if (!IsSupplyDirectionCheckHead(head, tool))
        ReportTvrHead(module, part, head, tool, Raise(status, kTvrChkDirHead, 0, "!!!PriChkTVR1_HeadType:"));
    // The direction test answers 1 even after reporting, so a diagonal direction does not hold
    // back the shutter speed and template checks.
    return TVRDirectionChk_Direction(module, part, status) && u.parts->CheckTVRChkDir_ShutterSpeed(part, status) &&
                   u.parts->CheckTVRChkDir_TemplateName(part, status)
               ? 1
               : 0;
}

}  // namespace

int CheckTVRParts(M& module, ErrStatus* status) {
    Trace("CheckTVRParts");
    const FeederPartUnits u(module);
    // The callback answers true while a part's checks let the pass go on; the result of the walk
    // becomes this function's answer.
    return modulecheck::EachFeederPart(
               u, [&](std::int16_t part, const FeederRecord&) { return CheckTVRPartNumber(module, part, status) != 0; })
               ? 1
               : 0;
}

// Builds its own unit set, so it can be called for a single part without the feeder walk.
int CheckTVRPartNumber(M& module, std::int16_t partNum, ErrStatus* status) {
    const FeederPartUnits u(module);
    TvrSettings s;
    // ReadSettings uses the part and shape units without testing them, so ok() has to come first.
    if (!u.ok() || !ReadSettings(module, u, partNum, &s)) return 0;
    return CheckCombinationTVRFeature(module, partNum, s, status) && PriCheckPartPlaceTVR(module, u, partNum, s, status) &&
                   PriCheckPartPickupTVR(module, u, partNum, s, status) &&
                   PriCheckPartChkDirTVR(module, u, partNum, s, status)
               ? 1
               : 0;
}

// Walks the part numbers of the program rather than the feeders, and answers 1 whether or not it
// reports.
int CheckLCRParts(M& module, ErrStatus* status) {
    Trace("CheckLCRParts");
    const FeederPartUnits u(module);
    std::uint16_t count = 0;
    ErrStatus local{0, 0};
    // A nonzero unit value means the module has one, so there is nothing to look for.
    if (u.parts == nullptr || Value16(module, &M::GetProgLCRUnit) != 0 || !u.parts->GetProgTotalPartNum(&count, &local))
        return 1;
    for (std::int16_t n = 0; n < static_cast<std::int16_t>(count); ++n) {
        std::int16_t lcr = 0;
        // A part whose setting cannot be read is passed over, just like one with the check off.
        if (!u.parts->GetProgLCRCheck(n, &lcr, &local) || lcr != 1) continue;
        // The literal 0 matches the unit value tested above, so the text reads "No".
        ReportLCRUnitRequired(module, n, 0, Raise(status, kLcrUnitRequired, 0, "!!!PriChkLCRPlc_LCRStand:"));
        // One part is enough to show that the unit is missing, so later ones are not reported.
        break;
    }
    return 1;
}
