// The reach of the mark camera: every mark in use lies within the X range that the head travels
// for the panel at its stop position, inside the panel in Y, a height mark within the range of the
// panel-height sensor, and under paired production outside the band of the partner module.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/MarkSeq/CUnitCoreMarkSeq.h"

#include "Adapters/ServiceAdapters.h"
#include "ModuleClasses/Check/ProdProg/Module/ModuleProcessOptionChecks.h"
#include "ModuleClasses/Unit/ProdProg/Board/CUnitCoreBoardData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"
#include "ModuleClasses/Unit/ProdProg/Shared/CDupSeqBoardInfo.h"
#include "legacy/Predicates/ModuleRevision.h"
#include "platform/NumericHelpers.h"
#include "platform/Trace.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr std::uint32_t kOutOfReach = kMsg5E20;
constexpr std::uint32_t kPrecisionPart = kMsg5E64;
constexpr std::uint32_t kGetterFailed = kFault5E01;
constexpr std::uint32_t kSensorType = kMsg5468;
constexpr std::uint32_t kInPairBand = kMsg5E28;
constexpr std::uint32_t kPartnerSide = kMsg5E29;
// A mark under the precision rule must lie at least this far above the lower travel limit: with a
// limit of 75.0, a mark at 77.0 fails, since 74.5 is below 75.0.
constexpr double kPrecisionMargin = 2.5;
constexpr double kLaserBand = 9.0;
constexpr int kDupSeqMarkKind = 1;        // the board info's entries: four extreme records
constexpr int kDupSeqMarkCheckType = 19;  // a copied mark out of reach

// The limits are rounded to 0.001, the resolution in which the messages print them, before a mark
// is compared with them.
double Round3(double v) { return RoundOff(v, 3); }

// The head's travel width W (mm) by module kind; 0 for a kind without a range.
double TravelWidth(std::int32_t kind, bool paired, std::int16_t revision, std::int16_t head1, char markKind) {
    switch (kind) {
        case 1:
            if (!paired) {
                // The narrow width needs the revision, one of the two head types and a mark other
                // than 'E' together; an 'E' mark on the same module gets one of the widths below.
                if (IsModuleRevision2456(revision) && (head1 == 301 || head1 == 305) && markKind != 'E') return 212.0;
                return IsModuleRevision8(revision) || IsModuleRevision9(revision) ? 236.0 : 250.0;
            }
            if (IsModuleRevision46(revision)) return 553.0;
            return IsModuleRevision8(revision) ? 545.0 : 534.0;
        case 2:
            // This revision is asked first, so its width is the same with and without pairing.
            if (IsModuleRevision3(revision)) return 520.0;
            return paired ? 1184.0 : 534.0;
        case 6:
        case 7: return 508.0;
        // The range check takes 0 as "no range" and reports the mark as out of reach before it
        // computes any limits.
        default: return 0.0;
    }
}

// The upper X bound of a height mark read by sensor type 2 beyond half the panel and the larger
// stop offset; negative: the panel size X is the bound.
double HeightBound(std::int32_t kind, bool paired, std::int16_t revision) {
    if (kind == 1) {
        // Both values are half the unpaired travel width less 9: 250 / 2 - 9 = 116 and 236 / 2 - 9
        // = 109.
        if (!paired) return IsModuleRevision8(revision) || IsModuleRevision9(revision) ? 109.0 : 116.0;
        return IsModuleRevision8(revision) ? 279.5 : 258.0;
    }
    if (kind == 2) {
        if (IsModuleRevision3(revision)) return 251.0;
        return paired ? 583.0 : 258.0;
    }
    return -1.0;
}

// Half the width of the partner module's band; 0: no band.
double PairHalfWidth(std::int32_t kind, std::int32_t paired, std::int16_t revision) {
    // The band needs the value 1 exactly, while the travel width treats any value other than 0 as
    // paired.
    if (paired != 1) return 0.0;
    if (kind == 2) return 58.0;
    if (kind == 1 && IsModuleRevision46(revision)) return 45.5;
    if (kind == 1 && IsModuleRevision8(revision)) return 52.5;
    return 0.0;
}

// The margins of the panel-height sensor by its type: X, lower Y and upper Y (the pusher width
// for type 2).
struct SensorMargins {
    double x, lowerY, upperY;
};
// The X margin holds at both ends of the panel. Type 1 with a panel of 300 in Y leaves 8 to 295;
// type 2 with a pusher width of 3 leaves 4 to 296. Type 0 has no margins.
SensorMargins Margins(std::int16_t type, double pusher) {
    switch (type) {
        case 1: return {2.0, 8.0, 5.0};
        case 2: return {1.0, pusher + 1.0, pusher + 1.0};
        default: return {0.0, 0.0, 0.0};
    }
}

}  // namespace

// The side of the pair whose marks the module reads: 1 the lower, 2 the upper half, 0 none.
int CUnitCoreMarkSeq::GetPairReadSide(std::int32_t kind, std::int32_t side) {
    // For kind 2 the even sides give 0, and the band check then refuses nothing for a mark that is
    // named. For kind 1 the parity of the side decides, so there is no 0.
    if (kind == 2) return side == 1 || side == 5 ? 1 : side == 3 || side == 7 ? 2 : 0;
    if (kind == 1) return side % 2 != 0 ? 1 : 2;
    return 0;
}

// Looks for a sequence that lists this mark among its references and itself lies on the module's
// own side of the band. The X compared is that of the referring sequence, not of the mark asked
// about. The answer is in referred; the return value is 1 in every case.
int CUnitCoreMarkSeq::IsMarkReferredFromOwnSide(std::int16_t index, std::int32_t side, double minX, double maxX,
                                                bool* referred, ErrStatus* status) {
    *referred = false;
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(CoreIndex());
    std::uint32_t kind = 0;
    ErrStatus own{0, 0};
    if (module != nullptr) module->GetProgModuleKind(&kind, &own);
    for (std::int16_t i = 0; i < m_sMarkSeqCount && !*referred; ++i) {
        const MarkSeqRecord& r = *Record(i);
        if (std::find(std::begin(r.RefMarkIndex), std::end(r.RefMarkIndex), index) == std::end(r.RefMarkIndex)) continue;
        double x = 0.0;
        if (!GetProgMarkPosX(i, &x, status)) continue;
        // With the band at 242 to 358, a referring sequence at X 200 counts for the lower side and
        // one at 400 for the upper side; one at 300 counts for neither.
        const bool lower = kind == 2 ? side == 1 || side == 5 : side % 2 != 0;
        const bool upper = kind == 2 ? side == 3 || side == 7 : side % 2 == 0;
        *referred = (lower && x <= minX) || (upper && x >= maxX);
    }
    return 1;
}

// Tells whether the shape of any placed part asks for the stop position correction. The loop ends
// at the first one that does. The return value 0 means that the data could not be read, so
// corrected counts only together with a return of 1.
int CUnitCoreMarkSeq::PriCheckPnlStpPosCorrection(bool* corrected, ErrStatus* status) {
    *corrected = false;
    CUnitCorePlaceSeq* places = CUnitCorePlaceSeq::GetInstance(CoreIndex());
    CUnitCorePartShape* shapes = CUnitCorePartShape::GetInstance(CoreIndex());
    std::uint16_t total = 0;
    if (places == nullptr || shapes == nullptr || !places->GetProgTotalPlaceSeq(&total, status)) return 0;
    for (std::uint16_t n = 0; n < total && !*corrected; ++n) {
        std::int16_t shape = 0;
        std::int32_t correction = 0;
        if (!places->GetProgShpIndex(static_cast<std::int16_t>(n), &shape, status)) {
            TraceStrL1("PriCheckPnl_GetShapeIdx", n);
            return 0;
        }
        if (!shapes->GetProgPnlStpPosCorrection(shape, &correction, status)) {
            TraceStrL1("PriCheckPnl_GetFlag", n);
            return 0;
        }
        *corrected = correction != 0;
    }
    return 1;
}

// Sends each mark through the range check and reports those that fail, then goes on with the next.
// Copied marks only widen the extents and are judged together after the loop. A mark out of reach
// does not make the result 0; that comes from a failure while the report is prepared, such as a
// sensor type that cannot be read.
int CUnitCoreMarkSeq::CheckMarkSeqLimit(ErrStatus* status) {
    CDupSeqBoardInfo* dup = CDupSeqBoardInfo::GetInstance();
    // The board info is a shared instance, so entries from an earlier run have to go before this
    // one fills it, even when the check ends early.
    if (dup != nullptr) dup->ClearSeqs();
    Trace("Start:CheckMarkSeqLimit");
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(CoreIndex());
    CUnitCoreBoardData* board = CUnitCoreBoardData::GetInstance(CoreIndex());
    std::uint32_t rawKind = 0;
    std::int16_t type = 0;
    ErrStatus own{0, 0};
    if (module == nullptr || board == nullptr || !module->GetProgModuleKind(&rawKind, &own) ||
        !module->GetProgModuleType(&type, &own)) {
        Trace("CheckPlaceSeqLimit ERR");
        return 1;
    }
    std::int32_t kind = static_cast<std::int32_t>(rawKind);
    // From here on, kinds 1 and 2 stand for the module type: the width, bound and band tables are
    // asked with the type, not with the kind that was read. Other kinds go through unchanged.
    if (kind == 1 || kind == 2) {
        if (type != 1 && type != 2) {
            Trace("ChkPanelSizeX NG4");
            return 1;
        }
        kind = type;
    }
    if (m_pMarkSeqRecords == nullptr || m_sMarkSeqCount == 0) return 1;
    MarkLimitInputs in{kind, 0.0, 0.0, 0.0};
    std::int16_t operation = 0, reference = 0;
    board->GetProgPanelSizeX(&in.panelX, &own);
    board->GetProgPanelSizeY(&in.panelY, &own);
    module->GetProgOperationMode(&operation, &own);
    module->GetProgReferenceMode(&reference, &own);
    module->GetProgPanelPusherWidth(&in.pusher, &own);
    int corrected = -1;  // asked once, when an edge mark needs it
    double extremes[4] = {};
    bool dupSeen = false;
    for (std::int16_t i = 0; i < m_sMarkSeqCount; ++i) {
        const MarkSeqRecord& r = *Record(i);
        // In this combination of modes an 'E' mark matters only when some placed part asks for the
        // stop position correction. The question walks the place sequences, so its answer is kept
        // for the remaining marks, and a failed read counts as no.
        if (r.MarkType[0] == 'E' && operation == 2 && reference == 1) {
            if (corrected < 0) {
                bool any = false;
                corrected = PriCheckPnlStpPosCorrection(&any, &own) && any ? 1 : 0;
            }
            if (corrected == 0) continue;
        }
        if (r.MarkType[0] == 'H' && module->IsSupports1_5inch() != 0) continue;
        double x = 0.0, y = 0.0;
        GetProgMarkPosX(i, &x, &own);
        GetProgMarkPosY(i, &y, &own);
        // Copies are not reported one by one; only the outermost of them are kept for the check at
        // the end.
        if (r.DupSeqFlag == 1) {
            PriUpdateDupSeqMarkExtent(i, x, y, extremes, &dupSeen);
            continue;
        }
        double minX = 0.0, maxX = 0.0;
        // On failure the code, the sub code and the limits pass from here to the report, which
        // picks its message layout by them, so nothing may change status between the two calls.
        if (PriCheckMovementPossibleRange(i, in, x, y, &minX, &maxX, status)) continue;
        if (!PriReportMarkOutOfReach(i, in, x, y, minX, maxX, status)) return 0;
    }
    return dupSeen ? CheckDupSeqMarkLimit(in, status) : 1;
}

void CUnitCoreMarkSeq::PriUpdateDupSeqMarkExtent(std::int16_t index, double x, double y, double (&extremes)[4],
                                                 bool* seen) {
    CDupSeqBoardInfo* dup = CDupSeqBoardInfo::GetInstance();
    if (dup == nullptr) return;
    // Entries: the largest X, the smallest X, the largest Y, the smallest Y; ties go to the later.
    const double v[4] = {x, x, y, y};
    for (int k = 0; k < 4; ++k) {
        // Even entries keep the largest value and odd ones the smallest. The first mark fills all
        // four, because seen is set only after the loop. With X values 10, 50 and 50 in turn,
        // entry 0 ends at the third mark and entry 1 stays at the first.
        if (*seen && (k % 2 == 0 ? v[k] < extremes[k] : v[k] > extremes[k])) continue;
        extremes[k] = v[k];
        dup->SetSeqIndex(k, static_cast<std::uint16_t>(index));
    }
    *seen = true;
}

// The copies at the far ends of the panel stand for all: each one out of reach names its board
// and the board's location, once per board.
int CUnitCoreMarkSeq::CheckDupSeqMarkLimit(const MarkLimitInputs& in, ErrStatus* status) {
    CDupSeqBoardInfo* dup = CDupSeqBoardInfo::GetInstance();
    CUnitCoreBoardData* board = CUnitCoreBoardData::GetInstance(CoreIndex());
    if (dup == nullptr || board == nullptr) return 1;
    for (int j = 0; j < CDupSeqBoardInfo::GetEntryCount(kDupSeqMarkKind); ++j) {
        const auto index = static_cast<std::int16_t>(dup->GetSeqIndex(j));
        // An entry that does not point into this mark list is passed over, since Record is called
        // with the index next.
        if (index < 0 || index >= m_sMarkSeqCount) continue;
        const MarkSeqRecord& r = *Record(index);
        ErrStatus own{0, 0};
        double x = 0.0, y = 0.0, minX = 0.0, maxX = 0.0;
        GetProgMarkPosX(index, &x, &own);
        GetProgMarkPosY(index, &y, &own);
        // The range check writes to a local status because its code is not the one reported: a
        // copied mark gets the code that the board info holds for this check type.
        if (PriCheckMovementPossibleRange(index, in, x, y, &minX, &maxX, &own)) continue;
        ErrStatus code{0, 0};
        if (!dup->GetErrorCode(kDupSeqMarkCheckType, &code)) {
            *status = code;
            return 0;
        }
        double lx = 0.0, ly = 0.0;
        board->GetProgBoardLocX(r.BoardNum, &lx, &own);
        board->GetProgBoardLocY(r.BoardNum, &ly, &own);
        // One mark can fill several entries and several marks can share a board. The entry is
        // therefore noted as reported right after this test, before the next entry is looked at.
        if (dup->IsReported(kDupSeqMarkKind, r.BoardNum, &code)) continue;
        dup->SetReportedErr(j, code.ErrCode);
        char texts[3][32];
        std::snprintf(texts[0], sizeof texts[0], "%d", static_cast<int>(r.BoardNum));
        std::snprintf(texts[1], sizeof texts[1], "%5.3f", lx);
        std::snprintf(texts[2], sizeof texts[2], "%5.3f", ly);
        const char* args[] = {texts[0], texts[1], texts[2]};
        *status = code;
        // The code is in status for the report and is cleared after it, so a reported copy leaves
        // no error behind when the function returns 1.
        ReportCheckError(3, args, status);
        *status = {0, 0};
    }
    return 1;
}

// Expects status and the limits as the range check left them. The return value 0 means that the
// sensor type could not be read, which ends the whole run; otherwise the finding is reported and
// the caller goes on.
int CUnitCoreMarkSeq::PriReportMarkOutOfReach(std::int16_t index, const MarkLimitInputs& in, double x, double y,
                                              double minX, double maxX, ErrStatus* status) {
    const MarkSeqRecord& r = *Record(index);
    double lowerY = 0.0, upperY = in.panelY;
    // The sub code is set only by the sensor's part of the range check, so a height mark that
    // failed the general travel range is reported with the plain panel limits in Y.
    if (r.MarkType[0] == 'H' && status->SubErrCode != 0) {
        CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(CoreIndex());
        std::int16_t sensor = 0;
        ErrStatus own{0, 0};
        if (module == nullptr || !module->GetProgPanelHeightSensor(&sensor, &own)) {
            Trace("!!!!! GetProgPHSensor");
            *status = {kSensorType, 0};
            return 0;
        }
        if (sensor == 1) {
            lowerY = 8.0;
            upperY = in.panelY - 5.0;
        } else if (sensor == 2) {
            // Sensor type 2 accepts only positions strictly inside its limits, so the limits shown
            // move inward by 0.001. With a pusher width of 3 the lower Y limit is 4 and the
            // message shows 4.001.
            minX += 0.001;
            maxX -= 0.001;
            lowerY = in.pusher + 1.001;
            upperY = in.panelY - (in.pusher + 1.001);
        } else {
            TraceStrL1("!!!!! UnKnownPHSensorType", sensor);
        }
    }
    char texts[7][32];
    std::snprintf(texts[0], sizeof texts[0], "%d", static_cast<int>(r.BoardNum));
    const auto length = [&](int k, double v) { std::snprintf(texts[k], sizeof texts[k], "%5.3f", v); };
    // The arguments point into texts, so each text must be written and stay alive until the report
    // is made, and count must match the number of arguments filled in the branch taken.
    const char* args[8] = {texts[0], r.Ref};
    int count = 0;
    if (status->ErrCode == kPartnerSide) {
        length(1, x), length(2, minX), length(3, maxX);
        args[2] = texts[1], args[3] = texts[2], args[4] = texts[3];
        count = 5;
    } else if (status->ErrCode == kInPairBand) {
        // A mark inside the band has two permitted ranges, and both are shown: from 0 to the lower
        // edge of the band, and from its upper edge to the panel size.
        length(1, x), length(2, minX), length(3, maxX), length(4, in.panelX);
        args[2] = texts[1], args[3] = "0.000", args[4] = texts[2], args[5] = texts[3], args[6] = texts[4];
        count = 7;
    } else {
        const double values[6] = {x, y, minX, lowerY, maxX, upperY};
        // Text 0 is the board number and argument 1 the reference, so the value k goes to text k +
        // 1 and argument k + 2; six values give eight arguments.
        for (int k = 0; k < 6; ++k) {
            length(k + 1, values[k]);
            args[k + 2] = texts[k + 1];
        }
        count = 8;
    }
    ReportCheckError(count, args, status);
    return 1;
}

// Returns 1 for a mark within reach and 0 with the code in status; on success status is not
// touched. The steps narrow the range in turn: the head's travel, the precision rule, the height
// sensor, then the partner's band. The module must exist, which CheckMarkSeqLimit has made sure of
// before it gets here.
int CUnitCoreMarkSeq::PriCheckMovementPossibleRange(std::int16_t index, const MarkLimitInputs& in, double x, double y,
                                                    double* minX, double* maxX, ErrStatus* status) {
    Trace("St:PriCheckMovementPossible");
    CUnitCoreModuleData& module = *CUnitCoreModuleData::GetInstance(CoreIndex());
    const MarkSeqRecord& r = *Record(index);
    const char markKind = r.MarkType[0];
    std::int32_t paired = 0;
    std::int16_t head1 = 0, revision = 0;
    double offset1 = 0.0, offset2 = 0.0;
    ErrStatus own{0, 0};
    module.GetProgPairedModuleProduction(&paired, &own);
    module.GetProgHeadType1(&head1, &own);
    module.GetProgModuleRevision(&revision, &own);
    module.GetProgPanelStopPosOffsetForPair(&offset1, &own);
    module.GetProgPanelStopPosOffsetForPair2(&offset2, &own);
    const double width = TravelWidth(in.kind, paired != 0, revision, head1, markKind);
    const auto fail = [&](std::uint32_t code, std::uint32_t sub) {
        *status = {code, sub};
        return 0;
    };
    if (width == 0.0) return fail(kOutOfReach, 0);
    // The travel is centred on the panel: a panel of 400 and a width of 250 give 75, so the range
    // is 75 to 325 with no offset. A width larger than the panel makes this negative, and the
    // limits are cut to the panel below.
    const double half = (in.panelX - width) / 2.0;
    // Revision 3 moves the whole range down by 7 without changing its width: a panel of 600 and a
    // width of 520 give 33 to 553 instead of 40 to 560.
    const double lowerOffset = IsModuleRevision3(revision) ? half - 7.0 : half;
    const double upperOffset = IsModuleRevision3(revision) ? half + 7.0 : half;
    const bool longConveyor = module.IsLongConveyor();
    // A long conveyor has two stop positions, and a mark has to be reachable at one of them: the
    // lower limit takes the smaller offset and the upper limit the larger.
    const double smaller = longConveyor ? std::min(offset1, offset2) : offset1;
    const double larger = longConveyor ? std::max(offset1, offset2) : offset1;
    *minX = Round3(lowerOffset + smaller);
    std::int32_t precision = 0;
    if (!IsExistPlacePrecisionPriorityPart(module, &precision, &own)) {
        Trace("!!!!!IsExistPPPSeq");
        return fail(kGetterFailed, 0);
    }
    // This has to come before the lower limit is raised to 0. A mark at 2.0 with a limit of -67
    // passes here, but against a limit of 0 it would fail, as 2.0 - 2.5 is negative.
    if (precision != 0 && (markKind == 'F' || markKind == 'Y') && x - kPrecisionMargin < *minX) {
        Trace("!!!MarkPos RangeOver");
        return fail(kPrecisionPart, 0);
    }
    *minX = std::max(*minX, 0.0);
    *maxX = std::min(Round3(in.panelX - upperOffset + larger), in.panelX);
    if (x < *minX || x > *maxX || y < 0.0 || y > in.panelY) return fail(kOutOfReach, 0);

    if (markKind == 'H' && module.IsSupports1_5inch() == 0) {
        std::int16_t sensor = 0;
        if (!module.GetProgPanelHeightSensor(&sensor, &own)) {
            Trace("!!!!! GetProgPHSensor");
            return fail(kSensorType, 0);
        }
        if (sensor < 0 || sensor > 2) {
            Trace("!!!!! UnKnownPHSensorType");
            return fail(kSensorType, 0);
        }
        const SensorMargins m = Margins(sensor, in.pusher);
        const double bound = HeightBound(in.kind, paired != 0, revision);
        double high = in.panelX - m.x;
        // For type 2 the travel can end before the panel does: a panel of 400, no offset and a
        // bound of 116 give 316, where the margin alone would allow 399.
        if (sensor == 2 && bound >= 0.0) high = std::min(high, in.panelX / 2.0 + larger + bound);
        const double low = std::max(Round3(std::max(lowerOffset + smaller, m.x)), 0.0);
        high = std::min(Round3(high), in.panelX);
        // Type 2 refuses a mark exactly on a limit; the other types accept it.
        const bool inside = sensor == 2 ? low < x && x < high && m.lowerY < y && y < in.panelY - m.upperY
                                        : low <= x && x <= high && m.lowerY <= y && y <= in.panelY - m.upperY;
        if (!inside) {
            *minX = low;
            *maxX = high;
            Trace("!!!PHMarkPos RangeOver");
            // The sub code tells the report that the sensor's limits, not the panel's, were
            // exceeded.
            return fail(kOutOfReach, kOutOfReach);
        }
        if (sensor == 2 && paired != 0 && (in.kind == 1 || (in.kind == 2 && !longConveyor))) {
            // Under pairing a strip 9 wide, ending at this X, is closed to sensor type 2. For kind
            // 2, a panel of 600 and no offset it ends at 300 - 58 = 242, so marks from 233 to 242
            // are refused, both ends included.
            const double laser = in.panelX / 2.0 + offset1 - (in.kind == 2 ? 58.0 : 0.0);
            if (laser - kLaserBand <= x && x <= laser) {
                *minX = low;
                *maxX = laser - kLaserBand;
                Trace("!!!PHMarkPos PairLaserRngOver");
                return fail(kOutOfReach, kOutOfReach);
            }
        }
    }
    return PriCheckPairBand(index, in, x, paired, revision, offset1, offset2, minX, maxX, status);
}

// The band of the partner module: a mark there is read by neither module, unless a sequence of
// this module names it and it lies on this module's side.
int CUnitCoreMarkSeq::PriCheckPairBand(std::int16_t index, const MarkLimitInputs& in, double x, std::int32_t paired,
                                       std::int16_t revision, double offset1, double offset2, double* minX,
                                       double* maxX, ErrStatus* status) {
    CUnitCoreModuleData& module = *CUnitCoreModuleData::GetInstance(CoreIndex());
    const double halfWidth = PairHalfWidth(in.kind, paired, revision);
    // Without a band, or when the module's own flag for copied sequences is set, there is nothing
    // left to refuse.
    if (halfWidth == 0.0 || module.GetDupSeqFlag() != 0) return 1;
    const MarkSeqRecord& r = *Record(index);
    std::int32_t side = 0;
    GetPairProductionWrapper(CoreIndex(), &side);
    const int readSide = GetPairReadSide(in.kind, side);
    // A panel of 600, no offset and a half width of 58 give a band from 242 to 358.
    const auto band = [&](double offset, double* low, double* high) {
        *low = Round3(in.panelX / 2.0 + offset - halfWidth);
        *high = Round3(in.panelX / 2.0 + offset + halfWidth);
    };
    // A mark counts as named when a placement refers to it or a mark sequence on the module's own
    // side does. The search gets its own status so that it cannot disturb the caller's.
    const auto referredOrPlaced = [&](double low, double high) {
        bool referred = false;
        ErrStatus own{0, 0};
        IsMarkReferredFromOwnSide(index, side, low, high, &referred, &own);
        return r.PlaceRefFlag != 0 || referred;
    };
    const auto finding = [&](double low, double high, std::uint32_t code) {
        *minX = low;
        *maxX = high;
        Trace("!!!MarkPos RangeOver");
        *status = {code, 0};
        return 0;
    };
    // With two stop positions the band lies in a different place at each, so both are tried. Marks
    // of type 'B' and 'L' are left to the test with the first offset below.
    if (module.IsLongConveyor() && r.MarkType[0] != 'B' && r.MarkType[0] != 'L') {
        double largestMin = 0.0, largestMax = 0.0, rangeLow = 0.0, rangeHigh = 0.0;
        int blocked = 0;
        for (const double offset : {offset1, offset2}) {
            double low = 0.0, high = 0.0;
            band(offset, &low, &high);
            largestMin = std::max(largestMin, low);
            largestMax = std::max(largestMax, high);
            bool blocks = false;
            if (referredOrPlaced(low, high)) {
                blocks = (readSide == 1 && x > low) || (readSide == 2 && x < high);
                rangeLow = readSide == 1 ? 0.0 : largestMax;
                rangeHigh = readSide == 1 ? largestMin : in.panelX;
            } else {
                // The edges of the band are open: a mark exactly on one of them is not blocked.
                blocks = low < x && x < high;
                rangeLow = largestMin;
                rangeHigh = largestMax;
            }
            if (blocks) ++blocked;
        }
        // A mark is refused only when it is blocked at both stops. With bands at 242 to 358 and
        // 442 to 558, an unnamed mark at 300 is blocked at the first stop but free at the second,
        // and passes.
        return blocked == 2 ? finding(rangeLow, rangeHigh, kPartnerSide) : 1;
    }
    double low = 0.0, high = 0.0;
    band(offset1, &low, &high);
    // An unnamed mark is refused only inside the band; beyond it, on either side, it passes.
    if (!referredOrPlaced(low, high)) return low < x && x < high ? finding(low, high, kInPairBand) : 1;
    // A named mark must lie on the module's own side, so the far side is refused as well as the
    // band. With the band at 242 to 358, the lower side refuses a named mark at 400, and the
    // message shows 0 to 242 as its range.
    if (readSide == 1 && x > low) return finding(0.0, low, kPartnerSide);
    if (readSide == 2 && x < high) return finding(high, in.panelX, kPartnerSide);
    return 1;
}
