// The part number's TVR checks that the module's TVR pass runs on the first placement of a part
// picked up or direction-checked with TVR: the packaging of a compensated pick-up and the shutter
// speeds. The settings come from the shape (data to use 0) or the part number (1).
#include "MessageCodes.gen.h"
#include "ModuleClasses/Check/ProdProg/PartNum/PartNumCheckUnits.h"
#include "platform/ErrorReport.h"
#include "platform/NumericHelpers.h"
#include "platform/Trace.h"

namespace {

// Checks one part number's TVR settings against its packaging and a shutter speed limit. Both
// kinds of check first read which source holds the settings, then take them from the shape or from
// the part number, and put that source into the sub code of the error they report. The two public
// shutter speed checks share one routine and differ only in the flag they pass. Lookups write to a
// local status, so the caller's status receives the check's own error and not that of a failed
// read.
constexpr std::uint32_t kPickupPackageType = kMsg583F;
constexpr std::uint32_t kPickupShutterSpeed = kMsg5854;
constexpr std::uint32_t kChkDirShutterSpeed = kMsg5855;
// Inclusive: a speed of exactly 130 passes.
constexpr double kMaxShutterSpeed = 130.0;
// With this lighting pattern the shutter speed is not limited at all.
constexpr std::int32_t kLowAngleLight = 4;

// Only words the value for the message; a value outside 0 to 2 gives an empty text instead of an
// index past the table.
const char* PickUpText(std::int32_t value) {
    static const char* const kTexts[] = {"No", "All parts", "Firt part only"};
    return value >= 0 && value < 3 ? kTexts[value] : "";
}
const char* CompensationText(std::int32_t value) {
    static const char* const kTexts[] = {"No", "Yes-use error part", "Yes-skip error part"};
    return value >= 0 && value < 3 ? kTexts[value] : "";
}

}  // namespace

int CUnitCorePartNum::CheckTVRPickup_PackagingType(std::int16_t n, ErrStatus* status) {
    if (!ChkParam("CheckTVRPickup_PackagingType", n, status)) return 0;
    const partnum::Units u(CoreIndex());
    if (!u.Ready()) return partnum::Failed(status);
    // The starting values stand in for any read that fails without writing, since the answers of
    // the lookups below are not tested.
    std::int16_t shape = -1, source = 0, package = -1;
    std::int32_t pickUp = 0, compensation = 0;
    ErrStatus own{0, 0};
    GetProgPartShapeIdx(n, &shape, &own);
    GetProgTVRDataToUse(n, &source, &own);
    if (source == 0) {
        u.shapes->GetProgTvrPickUpUsing(shape, &pickUp, &own);
        u.shapes->GetProgTvrDevicePickupCompensation(shape, &compensation, &own);
    } else if (source == 1) {
        GetProgTvrPickUpUsing(n, &pickUp, &own);
        GetProgTvrDevicePickupCompensation(n, &compensation, &own);
    } else {
        // Any other source is treated as an internal error and not as a finding about the part, so
        // it takes a different report and answers 0.
        TracePrintf("!!!CheckTVRPickup_PackagingType %d", static_cast<int>(source));
        ReportInternalError(ERR_BAD_VALUE, kUnitCode, ClassName(), "CheckTVRPickup_PackagingType", REPORT_APPLICATION,
                            __LINE__);
        return 0;
    }
    // Only the compensation setting decides whether packaging matters. The pick-up setting is read
    // just to be shown in the message.
    if (compensation == 0) return 1;
    char type[partnum::kPackTypeSize] = {}, packageName[kShapeNameSize] = {}, shapeName[kShapeNameSize] = {};
    GetProgPartPackageIdx(n, &package, &own);
    u.packages->GetProgPackType(package, type, &own);
    // The case of the type name is ignored, so "PAPER" passes like "Paper". The package and shape
    // names are fetched only after this, when a report is certain.
    if (StrCmpNoCase(type, "Paper") == 0 || StrCmpNoCase(type, "Emboss") == 0) return 1;
    u.packages->GetProgPackageName(package, packageName, &own);
    u.shapes->GetProgShapeName(shape, shapeName, &own);
    *status = {kPickupPackageType, static_cast<std::uint32_t>(source)};
    Trace("!!!TVRPick_PackageType");
    const char* args[] = {m_pRecords[n].partNum, shapeName,   PickUpText(pickUp), CompensationText(compensation),
                          packageName,           type};
    return ReportCheckError(6, args, status);
}

int CUnitCorePartNum::CheckTVRPickup_ShutterSpeed(std::int16_t n, ErrStatus* status) {
    return PriCheckTvrShutterSpeed(n, false, status);
}

int CUnitCorePartNum::CheckTVRChkDir_ShutterSpeed(std::int16_t n, ErrStatus* status) {
    return PriCheckTvrShutterSpeed(n, true, status);
}

// directionCheck selects the getters, the error code, the trace text and the name given to
// ChkParam, so a change to the rule itself reaches both public checks.
int CUnitCorePartNum::PriCheckTvrShutterSpeed(std::int16_t n, bool directionCheck, ErrStatus* status) {
    const char* func = directionCheck ? "CheckTVRChkDir_ShutterSpeed" : "CheckTVRPickup_ShutterSpeed";
    if (!ChkParam(func, n, status)) return 0;
    const partnum::Units u(CoreIndex());
    if (!u.Ready()) return partnum::Failed(status);
    std::int16_t shape = -1, source = 0;
    std::int32_t pattern = 0;
    double speed = 0.0;
    ErrStatus own{0, 0};
    GetProgPartShapeIdx(n, &shape, &own);
    GetProgTVRDataToUse(n, &source, &own);
    if (source == 0) {
        (u.shapes->*(directionCheck ? &CUnitCorePartShape::GetProgTvrChkDirLightingPattern
                                    : &CUnitCorePartShape::GetProgTvrLightingPattern))(shape, &pattern, &own);
        (u.shapes->*(directionCheck ? &CUnitCorePartShape::GetProgTvrChkDirShutterSpeed
                                    : &CUnitCorePartShape::GetProgTvrShutterSpeed))(shape, &speed, &own);
    } else if (source == 1) {
        // The part number's pattern getters write a 16-bit value while the shape's write 32 bits,
        // hence the separate variable that is widened afterwards.
        std::int16_t own16 = 0;
        (this->*(directionCheck ? &CUnitCorePartNum::GetProgTvrChkDirLightingPattern
                                : &CUnitCorePartNum::GetProgTvrLightingPattern))(n, &own16, &own);
        pattern = own16;
        (this->*(directionCheck ? &CUnitCorePartNum::GetProgTvrChkDirShutterSpeed
                                : &CUnitCorePartNum::GetProgTvrShutterSpeed))(n, &speed, &own);
    }
    // The comparison gives -1 when the limit is below the speed, and only that fails: 130.0
    // passes, 130.5 is reported unless the pattern is 4. A source other than 0 or 1 leaves pattern
    // and speed at zero and so passes here.
    if (pattern == kLowAngleLight || CompareDoubleDigits(kMaxShutterSpeed, speed, 4) != -1) return 1;
    *status = {directionCheck ? kChkDirShutterSpeed : kPickupShutterSpeed, static_cast<std::uint32_t>(source)};
    Trace(directionCheck ? "!!!TVRDir_ShutterSpeed" : "!!!TVRPick_ShutterSpeed");
    char shapeName[kShapeNameSize] = {};
    u.shapes->GetProgShapeName(shape, shapeName, &own);
    const partnum::Text value = partnum::Format("%4.3f", speed);
    const char* args[] = {m_pRecords[n].partNum, shapeName, value.c_str()};
    return ReportCheckError(3, args, status);
}
