/*
 * Four independent checks of one module's data, which share no state here and can run in any
 * order. The panel-edge and conveyance checks send their findings out as reports and return 1 even
 * when they have found something. The nozzle check walks the feeders, follows each to its part
 * shape and nozzle, and ends with 0 at the first failure. The socket check reports no finding: it
 * works out a status per tool socket from the head type and the socket positions, writes it back
 * into the nest data, and returns 0 only when that data cannot be read or written.
 */
#include "ModuleClasses/Check/ProdProg/Module/ModuleProcessChecks.h"

#include "MessageCodes.gen.h"
#include "ModuleClasses/Check/ProdProg/Module/ModuleFindings.h"
#include "ModuleClasses/Unit/ProdProg/Common/DisplayName.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/Module/ModuleCheckServices.h"
#include "ModuleClasses/Unit/ProdProg/Nest/CUnitCoreNestData.h"
#include "ModuleClasses/Unit/ProdProg/Nozzle/CUnitCoreNozzleData.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/PartShapeRecord.h"
#include "Settings/CUnitControlDataCheck.h"
#include "platform/NumericHelpers.h"
#include "platform/Trace.h"

#include <cstdio>
#include <vector>

namespace {

using M = CUnitCoreModuleData;

constexpr std::uint32_t kDecelModuleOver = kMsg5464;
constexpr std::uint32_t kDecelFaster = kMsg5465;
constexpr std::uint32_t kNestRead = kLine5401;

// The panel-edge settings and their ranges, in the order they are checked.
struct EdgeRange {
    std::uint32_t code;
    // Doubles serve all five settings; for the whole-number ones only max is taken from here, cast
    // to the setting's type, while the lower limit is a literal 0 at the call.
    double min, max;
    // Must fit the type handed to snprintf: the shutter value is cast to long for %ld, and the
    // 16-bit values promote to int for %d.
    const char* format;
};
constexpr EdgeRange kScanX{kMsg542E, 6.5, 9.0, "%5.3f"};
constexpr EdgeRange kScanY{kMsg542F, 5.0, 9.0, "%5.3f"};
constexpr EdgeRange kShutter{kMsg5430, 0, 1000, "%ld"};
constexpr EdgeRange kColour{kMsg5431, 0, 2, "%d"};
constexpr EdgeRange kPattern{kMsg5432, 0, 2, "%d"};

// The ng number goes to the trace only; what the user sees is chosen by range.code and filled with
// the text.
int ReportEdge(M& module, const EdgeRange& range, int ng, const char* text, ErrStatus* status) {
    TracePrintf("ChkPanelEdgeData NG%d", ng);
    const char* args[] = {text};
    return module.ReportValueRangeError("ChkPanelEdgeData", __LINE__, range.code, 1, args, status);
}

// A higher number is a slower speed, which the deceleration test relies on. A number outside 0 to
// 3 gives an empty text.
const char* SpeedText(std::int16_t speed) {
    static const char* const kSpeeds[] = {"High", "Middle", "Low", "ULow"};
    return speed >= 0 && speed < 4 ? kSpeeds[speed] : "";
}

// The widths (mm) of the heads whose tool sockets can interfere; 0: none of them.
double InterferenceWidth(std::int16_t head) {
    if (modulecheck::In(head, {1, 7, 9, 12, 26})) return 56.0;
    if (head == 15) return 70.0;
    if (head == 21) return 50.5;
    return 0.0;
}

// Every socket of the station with one status.
int SetAll(CUnitCoreNestData& nests, std::int16_t station, std::int16_t value, ErrStatus* status) {
    // A station with no sockets succeeds. A failed write stops the loop and leaves the sockets
    // before it already changed.
    std::uint16_t count = 0;
    if (!nests.GetProgSocketTotal(station, &count, status)) return 0;
    for (std::int16_t s = 0; s < static_cast<std::int16_t>(count); ++s)
        if (!nests.SetProgSocketInterfereStatus(station, s, value, status)) return 0;
    return 1;
}

// The statuses of one station by the Y positions of its sockets.
int SetStation(CUnitCoreNestData& nests, std::int16_t station, double w, ErrStatus* status) {
    std::uint16_t count = 0;
    if (!nests.GetProgSocketTotal(station, &count, status)) return 0;
    // All positions are read before any status is written, since a socket's status depends on the
    // whole station; a failed read thus leaves the old statuses in place.
    std::vector<double> y(count);
    for (std::int16_t s = 0; s < static_cast<std::int16_t>(count); ++s)
        if (!nests.GetProgSocketPosY(station, s, &y[s], status)) return 0;
    std::vector<std::int16_t> values(count);
    SocketInterference(y.data(), static_cast<std::int16_t>(count), w, values.data());
    for (std::int16_t s = 0; s < static_cast<std::int16_t>(count); ++s)
        if (!nests.SetProgSocketInterfereStatus(station, s, values[s], status)) return 0;
    return 1;
}

// Replaces whatever code the failed call left, keeps SubErrCode, and returns 0 so that callers can
// return it directly.
int NestFailed(ErrStatus* status) {
    if (status != nullptr) status->ErrCode = kNestRead;
    return 0;
}

}  // namespace

int ChkPanelEdgeData(M& module, ErrStatus* status) {
    Trace("ChkPanelEdgeData Start ");
    double scanX = 0, scanY = 0;
    std::uint32_t shutter = 0;
    std::int16_t colour = 0, pattern = 0;
    ErrStatus local{0, 0};
    module.GetProgPanelEdgeScanAreaX(&scanX, &local);
    module.GetProgPanelEdgeScanAreaY(&scanY, &local);
    module.GetProgPanelEdgeShutterSpeed(&shutter, &local);
    module.GetProgPanelEdgeLightingColor(&colour, &local);
    module.GetProgPanelEdgeLightingPattern(&pattern, &local);
    char text[32];
    std::int32_t r = 0;
    module.RangeCheckDouble(scanX, kScanX.min, kScanX.max, 0, &r);
    // The comma expression fills the text before the call takes it. The buffer is reused by the
    // next setting, so each report has to be made before the next test.
    if (r != 0) ReportEdge(module, kScanX, 1, (std::snprintf(text, sizeof text, kScanX.format, scanX), text), status);
    module.RangeCheckDouble(scanY, kScanY.min, kScanY.max, 0, &r);
    if (r != 0) ReportEdge(module, kScanY, 2, (std::snprintf(text, sizeof text, kScanY.format, scanY), text), status);
    module.RangeCheckULong(shutter, 0, static_cast<std::uint32_t>(kShutter.max), 0, &r);
    if (r != 0)
        ReportEdge(module, kShutter, 3,
                   (std::snprintf(text, sizeof text, kShutter.format, static_cast<long>(shutter)), text), status);
    module.RangeCheckShort(colour, 0, static_cast<std::int16_t>(kColour.max), 0, &r);
    if (r != 0) ReportEdge(module, kColour, 4, (std::snprintf(text, sizeof text, kColour.format, colour), text), status);
    module.RangeCheckShort(pattern, 0, static_cast<std::int16_t>(kPattern.max), 0, &r);
    if (r != 0)
        ReportEdge(module, kPattern, 5, (std::snprintf(text, sizeof text, kPattern.format, pattern), text), status);
    Trace("ChkPanelEdgeData Ret ");
    return 1;
}

int CheckPanelConveyanceDecel(M& module, ErrStatus* status) {
    const auto decel = static_cast<std::int16_t>(ModuleValue(&module, &M::GetProgPanelConvSpDecelModule));
    // 0 means that no deceleration module is set, so there is nothing to compare.
    if (decel == 0) return Trace("SpDecelModuleNo None."), 1;
    std::int32_t own = 0;
    if (!module.GetOwnModuleNumber(&own)) return Trace("PriSetModulelMonoDt PrgNG"), 1;
    char stage[DISPLAY_NAME_MAX];
    GetStageTypeName(static_cast<std::uint16_t>(ModuleValue(&module, &M::GetProgStageType1)), stage);
    // Every module of the lane holds the deceleration module against the lane's module count.
    if (decel < 0 || decel > ModuleValue(&module, &M::GetProgModuleCount)) {
        Trace("DecelModuleNo over.");
        modulecheck::Report(module, kDecelModuleOver, 0, {stage}, status);
    }
    // Only the module that decelerates compares speeds, so the finding comes once per lane: with
    // decel 3, modules 1, 2, 4 and 5 leave here. The trace text is the same as for a number out of
    // range.
    if (decel != own) return Trace("DecelModuleNo over."), 1;
    const auto speed = static_cast<std::int16_t>(ModuleValue(&module, &M::GetProgPanelConveyanceSpeed));
    const auto after = static_cast<std::int16_t>(ModuleValue(&module, &M::GetProgPanelConvDecelSpeed));
    // Smaller is faster: speed 2 (Low) with 1 (Middle) after deceleration is reported, while equal
    // speeds pass.
    if (after < speed) modulecheck::Report(module, kDecelFaster, 0, {stage, SpeedText(speed), SpeedText(after)}, status);
    return 1;
}

int CheckNozzleProtrusionAll(M& module, ErrStatus* status) {
    if (IgnoreRangeCheck() != 0) return 1;
    CUnitCoreFeederData* feeders = CUnitCoreFeederData::GetInstance(module.CoreIndex());
    CUnitCorePartShape* shapes = CUnitCorePartShape::GetInstance(module.CoreIndex());
    CUnitCoreNozzleSpecData* nozzles = CUnitCoreNozzleSpecData::GetInstance(module.CoreIndex());
    if (feeders == nullptr || shapes == nullptr || nozzles == nullptr) return 0;
    for (std::int16_t i = 0; i < feeders->FeederCount(); ++i) {
        // A feeder record with sequence number 0 is passed over before its shape is looked up.
        if (feeders->Records()[i].SeqNum == 0) continue;
        std::int16_t shape = 0;
        std::int32_t check = 0;
        if (!feeders->GetProgShpIndex(i, &shape, status) || !shapes->GetProgNozzleProtrusionCheck(shape, &check, status))
            return 0;
        if (check == 0) continue;
        char name[kShapeNozzleNameSize] = {};
        if (!shapes->GetProgNzlName(shape, name, status)) return Trace("!GetProgNzlName"), 0;
        double d = 0, dx = 0, dy = 0;
        // A shape without a nozzle name skips the lookup and is still checked, with diameter and
        // both sizes at 0.
        if (name[0] != '\0' && !nozzles->GetProgNzlDiameter(name, &d, &dx, &dy, status))
            return Trace("!GetProgNzlDiameter"), 0;
        if (!shapes->CheckNozzleProtrusion(shape, name, dx, dy, d, status)) return 0;
    }
    Trace("CheckNozzleProtrusion:OK");
    return 1;
}

// Fills one status per socket; the caller provides room for count values. The first is fixed at 1.
// For the others, 2 means that some socket of the station lies more than w below this one in Y,
// and 4 is added when the socket before has the 2. With w 56 and y 0, 50, 100, 150 the result is
// 1, 0, 2, 6.
void SocketInterference(const double* y, std::int16_t count, double w, std::int16_t* status) {
    if (count <= 0) return;
    status[0] = 1;
    for (std::int16_t k = 1; k < count; ++k) {
        std::int16_t d = 0;
        // Looks at every other socket, not just the neighbour, and stops at the first hit. A
        // distance of exactly w does not count.
        for (std::int16_t i = 0; i < count && d == 0; ++i)
            if (i != k && CompareDoubleDigits(y[i], y[k] - w, 4) < 0) d = 2;
        // Only the 2 is tested, so a socket with status 4 alone does not pass it on. This needs
        // the previous status finished, hence the ascending order.
        if ((status[k - 1] & 2) != 0) d = static_cast<std::int16_t>(d + 4);
        status[k] = d;
    }
}

int CheckToolSocketInterference(M& module, ErrStatus* status) {
    CUnitCoreNestData* nests = CUnitCoreNestData::GetInstance(module.CoreIndex());
    ErrStatus scratch{0, 0};
    // The nest calls below get a status to write to even when the caller passes none.
    ErrStatus* st = status != nullptr ? status : &scratch;
    std::uint16_t count = 0;
    if (nests == nullptr) return NestFailed(st);
    // A station without nest has no sockets: nothing to set.
    if (nests->Record(0) == nullptr) return 1;
    if (!nests->GetProgSocketTotal(0, &count, st)) return NestFailed(st);
    const auto head = static_cast<std::int16_t>(ModuleValue(&module, &M::GetProgHeadType1));
    if (modulecheck::In(head, {5, 10, 19})) return SetAll(*nests, 0, 1, st) ? 1 : NestFailed(st);
    const double w = InterferenceWidth(head);
    // Heads without an interference width get 0 on every socket, which also clears statuses from
    // an earlier run.
    if (w == 0.0) return SetAll(*nests, 0, 0, st) ? 1 : NestFailed(st);
    if (!SetStation(*nests, 0, w, st)) return NestFailed(st);
    std::int32_t exists = 0;
    if (!nests->IsExistNest(2, &exists, st)) return NestFailed(st);
    // The second nest is optional. Its absence is a success, so the status is cleared of anything
    // the query left in it.
    if (exists == 0) return *st = {0, 0}, 1;
    return SetStation(*nests, 2, w, st) ? 1 : NestFailed(st);
}
