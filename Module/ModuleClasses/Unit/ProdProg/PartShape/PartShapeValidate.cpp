// The validation pass of a loaded shape: every item setter once more in mode 3, in the order that
// lets an item find the items it depends on as loaded (AutoOffset, DoScrub, PinCheckMode, DoFlux)
// and the nozzle diameters be checked before the nozzle name reaches the record; then the shape
// marks and the top-view recognition items. And the place-pressure check that follows it.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "platform/Trace.h"

#include <array>
#include <cstdio>

namespace {

// The item setters of the validation pass in their order, before the shape marks.
constexpr const char* kItemOrder[] = {
    "PriSetLength", "PriSetWidth", "PriSetHeight", "PriSetColor", "PriSetLengthTolerance", "PriSetWidthTolerance",
    "PriSetHeightTolerance", "PriSetPitchTolerance", "PriSetPinLength", "PriSetPartPatternToleranceX",
    "PriSetPartPatternToleranceY", "PriSetQuantityCheckLimit", "PriSetCheckPoint",
    "PriSetAutoOffset", "PriSetPickOffsetX", "PriSetPickOffsetY", "PriSetPickOffsetZ", "PriSetPlaceOffsetZ",
    "PriSetPickupRotation", "PriSetEnablePresSensor", "PriSetPlaceCheck", "PriSetPartHeightCheck",
    "PriSetToleranceX", "PriSetToleranceY", "PriSetToleranceQ", "PriSetNozzleProtrusionCheck", "PriSetPickPressure",
    "PriSetPlacePressure", "PriSetDumpPosition", "PriSetRecoveryTimes", "PriSetForcingRecoveryTimesZero",
    "PriSetPickCheckMode", "PriSetTransportSpdType", "PriSetTransportSpd", "PriSetTransSpdZ", "PriSetTransSpdQ",
    "PriSetNzlMinDiameter", "PriSetNzlMaxDiameter", "PriSetWideRangeNzlMinSize", "PriSetWideRangeNzlMaxSize",
    "PriSetEnableWideRangeNzl", "PriSetNzlName", "PriSetLoadCheck",
    "PriSetSoftPickSpd", "PriSetSoftPlaceSpd", "PriSetSoftPickMode", "PriSetSoftPickDownSpd",
    "PriSetSoftPickDownHeight", "PriSetSoftPickUpSpd", "PriSetSoftPickUpHeight", "PriSetSoftPlaceMode",
    "PriSetSoftPlaceDownSpd", "PriSetSoftPlaceDownHeight", "PriSetSoftPlaceUpSpd", "PriSetSoftPlaceUpHeight",
    "PriSetIndexingPriority", "PriSetTrayPickOffsetZ", "PriSetMagazineSpeed", "PriSetShuttleSpeed",
    "PriSetAltFeederTrigger", "PriSetClampWidth", "PriSetClampMargin", "PriSetGripPressure",
    "PriSetPlaceMotionSelection", "PriSetPlacingThrustPressure", "PriSetActualPickupBodyHeight",
    "PriSetPlaceOffsetX", "PriSetPlaceOffsetY", "PriSetPickupOffsetQ", "PriSetPlacementWaitTime",
    "PriSetStackPlacingDownSpd", "PriSetStackPlacingUpSpd", "PriSetDoScrub", "PriSetScrubTimes", "PriSetScrubRange",
    "PriSetScrubDelay", "PriSetDoPlaceFineQ", "PriSetCheckPlacingDeviations",
    "PriSetVisionType", "PriSetLighting", "PriSetVisionAreaOffsetX", "PriSetVisionAreaOffsetY",
    "PriSetVisionHightOffsetZ", "PriSetSideLightAcquirePattern", "PriSetImageWaitTime",
    "PriSetPinCheckMode", "PriSetCCDLevel", "PriSetUpperLeftX", "PriSetUpperLeftY", "PriSetLowreRightX",
    "PriSetLowreRightY", "PriSetBottomMarkPresent", "PriSetBumpPresent", "PriSetMarkPresent", "PriSeCCGACheck",
    "PriSetCopla",
    "PriSetDoFlux", "PriSetDwellTime", "PriSetSlowDippingHeight", "PriSetSlowDippingDownSpeed",
    "PriSetSlowDippingUpSpeed", "PriSetDipDepth", "PriSetSqueegeeHeight", "PriSetDwellTimeZAN",
    "PriSetSlowDippingHeightZAN", "PriSetSlowDippingDownSpdZAN", "PriSetSlowDippingUpSpdZAN", "PriSetDipDepthZAN",
    "PriSetSqueegeeHeightZAN", "PriSetSlowDippingHeightMode", "PriSetSlowDippingDownHeight",
    "PriSetSlowDippingUpHeight", "PriSetSlowDippingHeightModeZAN", "PriSetSlowDippingDownHeightZAN",
    "PriSetSlowDippingUpHeightZAN",
    "PriSetIsPushSeq", "PriSetDoPickFeedChk", "PriSetProtrusionCtrl", "PriSetCheckType", "PriSet2DType",
    "PriSetSide", "PriSetSidePosition", "PriSet2DUpperLeftX", "PriSet2DUpperLeftY", "PriSet2DLowerRightX",
    "PriSet2DLowerRightY", "PriSetMarkCameraShutterSpeed", "PriSetMarkCameraLightingColor",
    "PriSetMarkCameraLightingPattern",
    "PriSetLHeadPressureControl", "PriSetPickPressureAccuracy", "PriSetPlacePressureAccuracy",
    "PriSetVacuumBreakPressureControl", "PriSetVacuumBreakPressureMode", "PriSetVacuumBreakOffTimer",
    "PriSetVacuumBreakOffHeight", "PriSetDoPinTransSeq", "PriAutoOffsetLimitCheck", "PriAutoOffsetLimit",
};

// The top-view recognition setters in their order.
constexpr const char* kTvrOrder[] = {
    "PriSetTvrPickUpUsing", "PriSetTvrPickCompen", "PriSetTvrSkipMarkCheck", "PriSetTvrPlaceUsing",
    "PriSetTvrRecogPosX", "PriSetTvrRecogPosY", "PriSetTvrShutterSpeed", "PriSetTvrLightingColor",
    "PriSetTvrLightingPattern", "PriSetTvrScanAreaX", "PriSetTvrScanAreaY", "SetTvrErrRecoveryTimes",
    "PriSetTvrChkDir", "PriSetTvrUseDirErrorParts", "PriSetTvrChkDirPosX", "PriSetTvrChkDirPosY",
    "PriSetTvrChkDirShutterSpeed", "PriSetTvrChkDirLightingColor", "PriSetTvrChkDirLightingPattern",
    "PriSetTvrChkDirScanAreaX", "PriSetTvrChkDirScanAreaY", "SetTvrDirErrRecoveryTimes",
};

// After the top-view recognition items.
constexpr const char* kLastOrder[] = {"PriSetPickupWaitTime", "PriSetPartRemainRecoveryMode"};

// The rows of an order of setters, found on first use: the tables do not change.
template <std::size_t N>
struct RowOrder {
    // Taking the table by reference lets N be deduced from it, so a name added to a table needs no
    // count changed elsewhere.
    explicit RowOrder(const char* const (&order)[N]) {
        // A name without a row leaves a null in its place; Validate turns that into a failure when
        // it reaches it.
        for (std::size_t i = 0; i < N; ++i) rows[i] = PartShapeRows::Find(order[i]);
    }
    std::array<const UnitRow*, N> rows{};
};

// Runs one order of setters on shape n and answers 1 only when each row was found and its SetItem
// call answered non-zero. It stops at the first failure, so the later rows are not run and the
// status stays as the failing call left it.
template <std::size_t N>
int Validate(CUnitCorePartShape& core, const RowOrder<N>& order, std::int16_t n, ErrStatus* status) {
    for (const UnitRow* row : order.rows) {
        // The null test comes first because the row is dereferenced for SetItem. A null row ends
        // the pass with 0 and writes nothing to the status here.
        if (row == nullptr || core.SetItem(*row, n, "", CUnitCorePartShape::kValidate, status) == 0) return 0;
    }
    return 1;
}

}  // namespace

// Chains four stages, each entered only if the one before passed: the main items, the marks in
// use, the top-view recognition items and the last two items. The answer is 1 when all pass, else
// 0.
int CUnitCorePartShape::CheckAllPartShapeItems(std::int16_t n, ErrStatus* status) {
    // A function-local static is built on the first call and then shared by all cores and shapes,
    // so the names are looked up once. It may hold only what does not depend on this core or on n.
    static const RowOrder items(kItemOrder);
    if (!Validate(*this, items, n, status)) return 0;
    // n is used as an index as it stands, so it must name an existing record by this point.
    const std::int16_t marks = m_pPartShapeRecords[n].MarkCnt;
    // The count is held to kShapeMarks as well: a MarkCnt of 2 validates marks 0 and 1, zero or
    // less validates none, and a larger count than kShapeMarks stops at that limit.
    for (std::int16_t m = 0; m < marks && m < kShapeMarks; ++m) {
        // The position of a mark is validated before its name, and one mark is finished before the
        // next begins; the first failing call ends the whole pass.
        if (!PriSetMarkPosX(n, m, kValidate, "", status) || !PriSetMarkPosY(n, m, kValidate, "", status) ||
            !PriSetMarkName(n, m, kValidate, "", status))
            return 0;
    }
    if (!CheckAllTvrItems(n, status)) return 0;
    static const RowOrder last(kLastOrder);
    return Validate(*this, last, n, status);
}

// Kept as a method of its own, so the top-view recognition items can be validated without the
// rest; CheckAllPartShapeItems uses it as its third stage.
int CUnitCorePartShape::CheckAllTvrItems(std::int16_t n, ErrStatus* status) {
    static const RowOrder tvr(kTvrOrder);
    return Validate(*this, tvr, n, status);
}

// Reports a shape that has both a place pressure and a place motion selection. If either is 0 the
// answer is 1 with the status untouched: pressure 5 with motion 0 passes, while pressure 5 with
// motion 2 is reported with the texts "5" and "2".
int CUnitCorePartShape::PriCheckShapeErr59A8(std::int16_t n, ErrStatus* status) {
    const PartShapeRecord* r = PriConst(n);
    // A shape without a record has nothing to compare and passes; this test must stay ahead of the
    // two field reads.
    if (r == nullptr || r->PlacePressure == 0 || r->PlaceMotionSelection == 0) return 1;
    // Sixteen characters hold the longest 32-bit number, "-2147483648", which takes 12 with its
    // zero byte.
    char pressure[16], motion[16];
    std::snprintf(pressure, sizeof pressure, "%d", r->PlacePressure);
    std::snprintf(motion, sizeof motion, "%d", r->PlaceMotionSelection);
    // Set before the report call, which is handed the same status; a caller may pass null, and
    // then only this write is skipped.
    if (status != nullptr) *status = {kMsg59A8, 0};
    // The order is shape name, pressure, motion. The pointers lead into the record and the local
    // buffers, so they hold only until this method returns.
    const char* args[] = {r->ShapeName, pressure, motion};
    // The 3 must match the number of entries in args. The answer of the report becomes the answer
    // of the check.
    return ReportCheckError(3, args, status);
}
