// Whether the holder of a sequence may place its part at the corrected place position: the X rule
// (the stroke ends of a ZEJ/ZUV head, kMsg5C59 / kMsg5C5E), the Y rule (the far panel edge of ZOM,
// ZOKM, ZAN and ZIV heads, kMsg5C6F / kMsg5C70 / kMsg5C73 / kMsg5CAF) and the size rule (large parts on
// the holders the size table names, kMsg5C6A; tall-part reports kMsg5C71 / kMsg5C72 / kMsg5CC3). A rule
// leaves its code in the status and answers 0; the position-limit check reports it. Holder
// positions that a rule has no bit or flag for are not enabled.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"

#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/Nest/CUnitCoreNestData.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "ModuleClasses/Unit/ProdProg/Shared/CDupSeqBoardInfo.h"
#include "Adapters/ServiceAdapters.h"
#include "platform/NumericHelpers.h"
#include "platform/Trace.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

constexpr std::uint32_t kLowZone = kMsg5C59;
constexpr std::uint32_t kNoNozzleXIRO = kMsg5C5A;
constexpr std::uint32_t kHighZone = kMsg5C5E;
constexpr std::uint32_t kTooLarge = kMsg5C6A;
constexpr std::uint32_t kFarEdge = kMsg5C6F;
constexpr std::uint32_t kFarEdgeLarge = kMsg5C70;
constexpr std::uint32_t kTallPart = kMsg5C71;
constexpr std::uint32_t kTallPartZOM = kMsg5C72;
constexpr std::uint32_t kFarEdgeZOKM = kMsg5C73;
constexpr std::uint32_t kFarEdgeHead = kMsg5CAF;
constexpr std::uint32_t kTallPart15 = kMsg5CC3;
constexpr std::uint32_t kUnknownKind = kLine5401;
constexpr std::uint16_t kNoRestriction = 256;

std::int32_t Um(double mm) { return TruncToInt(mm * 1000 + 0.5); }

bool HeadIn(std::int16_t head, std::initializer_list<std::int16_t> heads) {
    for (const std::int16_t h : heads)
        if (h == head) return true;
    return false;
}

// The holder size limits of head types (and a tool kind of a tool-changing head): the size limit,
// the holder positions flagged (first to last by step) and whether the diagonal decides.
struct HolderSizeLimits {
    std::initializer_list<std::int16_t> heads;
    bool vyjTool;  // the row holds for its heads with a VYJ tool (kind 3) only
    double limit1;
    double limit2;  // carried with the table, not used by the rules
    int first, last, step;
    bool diagonal;
    bool Flagged(int position) const {
        return position >= first && position <= last && (position - first) % step == 0;
    }
};
const HolderSizeLimits kHolderSizeLimits[] = {
    {{1, 7, 9, 12}, false, 5.0, 5.0, 2, 12, 2, false},  {{20, 25}, true, 5.0, 5.0, 2, 12, 2, false},
    {{2}, false, 7.5, 7.5, 1, 7, 2, false},             {{4, 6, 16, 27}, false, 162.0, 32.0, 1, 1, 1, true},
    {{8, 17}, false, 120.0, 32.0, 1, 2, 1, true},       {{15}, false, 2.61, 2.61, 2, 24, 2, false},
    {{26}, false, 5.0, 5.0, 1, 11, 2, false},
};
const HolderSizeLimits* SearchHolderSizeLimits(std::int16_t head, bool vyj) {
    for (const HolderSizeLimits& row : kHolderSizeLimits)
        if (HeadIn(head, row.heads) && (!row.vyjTool || vyj)) return &row;
    return nullptr;
}
const HolderSizeLimits* FindHolderSizeLimits(std::int16_t head, std::int16_t tool) {
    // The row of each small head type, with and without a VYJ tool, searched once.
    constexpr int kHeads = 32;
    static const auto rows = [] {
        std::array<std::array<const HolderSizeLimits*, 2>, kHeads> t{};
        for (int h = 0; h < kHeads; ++h)
            for (int vyj = 0; vyj < 2; ++vyj) t[h][vyj] = SearchHolderSizeLimits(static_cast<std::int16_t>(h), vyj != 0);
        return t;
    }();
    if (head < 0 || head >= kHeads) return SearchHolderSizeLimits(head, tool == 3);
    return rows[static_cast<std::size_t>(head)][tool == 3];
}

// The Y rules of the far panel edge (P panel Y, Y place position Y, µm).
bool IsHolderYPlaceableZOKM(std::int16_t rev, bool dual, std::int32_t P, std::int32_t Y) {
    if (Y >= (rev == 7 ? 588000 : 600000)) return false;
    if (!dual) return true;
    const std::int32_t S = rev == 4 || rev == 6 ? 170000 : 280000, m = rev == 7 ? 19000 : 7000;
    if (P >= S) return Y < P - m;
    return !(P >= S - m && Y >= S - m);
}
bool IsHolderYPlaceableZAN(std::int16_t rev, bool dual, std::int32_t P, std::int32_t Y) {
    if (rev != 7 && rev != 49) return true;
    if (Y >= (rev == 7 ? 601000 : 588000)) return false;
    if (!dual) return true;
    const std::int32_t m = rev == 7 ? 6000 : 19000;
    if (P >= 280000) return Y < P - m;
    return !(P >= 280000 - m && Y >= 280000 - m);
}
bool IsHolderYPlaceableZIV(std::int16_t rev, bool dual, std::int32_t P, std::int32_t Y) {
    if (rev != 7) return true;
    if (Y >= 600000) return false;
    if (!dual) return true;
    if (P >= 280000) return Y < P - 7000;
    return !(P >= 273000 && Y >= 273000);
}

// The holder mask of a Kes module's head by the Y rule.
std::uint16_t KesYMask(std::int16_t head) { return head == 8 || head == 17 ? 3 : head == 13 ? 255 : kNoRestriction; }

// The Y rule of the far panel edge for the holder at `position` of a JAV or JEK module's head at
// place position Y on a panel P deep (µm; the vision part size matters to ZOM heads alone): 0
// where the holder may place, else the rule's code; the holder mask in `*mask` where the head has
// one. Each head's rule is a limit: a holder that may place at some Y may place at every lower Y
// (PriHolderRulesBound finds the limit by halving).
std::uint32_t HolderYCode(std::int16_t head, std::int16_t rev, bool dual, std::int32_t P, std::int32_t Y,
                          std::int32_t sx, std::int32_t sy, int position, std::uint16_t* mask) {
    if (head == 8 || head == 17) {
        std::int32_t limit = 0;
        if (rev == 4 || rev == 6)
            limit = P - 7000;
        else if (P <= 607000)
            limit = P - (rev == 7 ? 19000 : 7000);
        else
            limit = rev == 7 ? 588000 : 600000;
        if (limit > Y) {
            *mask = 3;
        } else {
            *mask = 1;
            if (sx > 120000 || sy > 120000) return kFarEdgeLarge;
        }
        if ((position == 1 || position == 2) && (*mask & (1u << (position - 1))) != 0) return 0;
        return kFarEdge;
    }
    if (head == 13) {
        const bool ok = IsHolderYPlaceableZOKM(rev, dual, P, Y);
        *mask = ok ? 255 : 0;
        return ok ? 0 : kFarEdgeZOKM;
    }
    if ((head == 15 && !IsHolderYPlaceableZAN(rev, dual, P, Y)) ||
        ((head == 9 || head == 26) && !IsHolderYPlaceableZIV(rev, dual, P, Y)))
        return kFarEdgeHead;
    if (head != 15 && head != 9 && head != 26) *mask = kNoRestriction;
    return 0;
}

}  // namespace

template <class T>
T CUnitCorePlaceSeq::PriHolderModuleValue(T HolderModule::*field, int (CUnitCoreModuleData::*get)(T*, ErrStatus*),
                                          T preset) const {
    if (m_pHolderModule != nullptr) return m_pHolderModule->*field;
    ErrStatus own{0, 0};
    (m_pModule->*get)(&preset, &own);
    return preset;
}

int CUnitCorePlaceSeq::GetHolderPlacingEnable(std::uint32_t kind, std::int16_t i, PlacePosLimitData& d,
                                              std::uint16_t* mask, ErrStatus* status) {
    std::uint16_t x = 0, y = kNoRestriction;
    const int answer = PriCheckHolderPlacingEnable(kind, i, d, &x, status) &&
                       PriCheckHolderPlacingEnableY(kind, i, d, &y, status) && PriKeptHolderSize(i, status);
    *mask = x == kNoRestriction ? y : y != kNoRestriction ? static_cast<std::uint16_t>(x | y) : x;
    return answer;
}

int CUnitCorePlaceSeq::PriCheckHolderPlacingEnable(std::uint32_t kind, std::int16_t i, PlacePosLimitData& d,
                                                   std::uint16_t* mask, ErrStatus* status) {
    // With the module's values kept, a head the rule has no zones for is not restricted (the
    // pair position is still asked where the rule asks it).
    if (m_pHolderModule != nullptr && (kind == 1 || kind == 2) && !HeadIn(m_pHolderModule->head1, {5, 10, 19})) {
        if (kind == 1 && m_pHolderModule->paired != 0) {
            std::int32_t p = 0;
            GetPairProductionWrapper(CoreIndex(), &p);
        }
        *mask = kNoRestriction;
        return 1;
    }
    const double xs = d.PosX - d.PanelSizeX / 2 + d.OffsetX;
    const std::int16_t rev =
        PriHolderModuleValue(&HolderModule::revision, &CUnitCoreModuleData::GetProgModuleRevision, std::int16_t{0});
    std::int32_t paired = 0, p = 0;
    struct Stroke {
        double lo, hi, w;
    };
    Stroke k{0, 0, 18};
    switch (kind) {
        case 2:
            k = rev == 3 ? Stroke{-487, 33, 15} : HeadIn(rev, {2, 4, 5, 6, 7, 49}) ? Stroke{-487, 47, 15}
                                                                                 : Stroke{-529, 5, 15};
            break;
        case 1:
            paired = PriHolderModuleValue(&HolderModule::paired, &CUnitCoreModuleData::GetProgPairedModuleProduction,
                                          std::int32_t{0});
            if (paired == 0) {
                k = rev == 8 || rev == 9 ? Stroke{-118, 118, 18} : Stroke{-125, 125, 18};
            } else {
                GetPairProductionWrapper(CoreIndex(), &p);
                // The opposite assignment to the movement range's, kept as the rule has it.
                if (rev == 4 || rev == 6)
                    k = {-117, 117, 18};
                else if (rev == 8)
                    k = {-110, 110, 18};
                else
                    k = p % 2 == 0 ? Stroke{-125, 165, 18} : Stroke{-165, 125, 18};
            }
            break;
        case 6:
        case 7: *mask = kNoRestriction; return 1;
        default:
            *status = {kUnknownKind, 0};
            TraceStrL1("CUnitCoreModuleData %d", __LINE__);
            return 0;
    }
    const std::int16_t head =
        PriHolderModuleValue(&HolderModule::head1, &CUnitCoreModuleData::GetProgHeadType1, std::int16_t{0});
    if (!HeadIn(head, {5, 10, 19})) {
        *mask = kNoRestriction;
        return 1;
    }
    const int position = Record(i).HolderNum % 100;
    const std::int32_t holderClass = position == 1 || position == 4 ? 0 : -1;
    const CDupSeqBoardInfo* dup = CDupSeqBoardInfo::GetInstance();
    if ((dup == nullptr || dup->GetCount() == 0) && !IsExistNeedNozzleInXIROSeries(i, holderClass, status)) return 0;
    // The zone of the shift: its X limits, its holder mask and the code of a holder outside it.
    std::uint32_t code = kLowZone;
    if (k.lo <= xs && xs < k.lo + k.w) {
        d.MaxX = k.lo + k.w;
        d.MinX = k.lo;
        *mask = 6;
    } else if (k.hi - k.w < xs && xs <= k.hi) {
        d.MaxX = k.hi;
        d.MinX = k.hi - k.w;
        *mask = 9;
        code = kHighZone;
    } else {
        d.MaxX = k.hi;
        d.MinX = k.lo;
        *mask = 15;
    }
    if (position >= 1 && position <= 4 && (*mask & (1u << (position - 1))) != 0) return 1;
    *status = {code, status->ErrCode};
    return 0;
}

int CUnitCorePlaceSeq::IsExistNeedNozzleInXIROSeries(std::int16_t i, std::int32_t holderClass, ErrStatus* status) {
    CUnitCoreNestData* nests = CUnitCoreNestData::GetInstance(CoreIndex());
    char unit[16] = {};
    ErrStatus own{0, 0};
    if (nests == nullptr || !nests->GetProgNestUnitID(0, unit, &own) ||
        (std::strncmp(unit, "XIRO", 4) != 0 && std::strncmp(unit, "XEBO", 4) != 0 && std::strncmp(unit, "XEBU", 4) != 0))
        return 1;
    std::int16_t shape = 0;
    if (!PriShapeIndex("IsExistNeedNozzleInXIROSeries", i, &shape, status)) return 0;
    char nozzle[64] = {};
    m_pShape->GetProgNzlName(shape, nozzle, &own);
    int found = 0;
    if (nozzle[0] != '\0') {
        found = nests->IsExistNozzleInNest(0, nozzle, holderClass);
    } else {
        double minimum = 0, maximum = 0;
        m_pShape->GetProgNzlMinDiameter(shape, &minimum, &own);
        m_pShape->GetProgNzlMaxDiameter(shape, &maximum, &own);
        found = nests->IsExistNozzleInSizeRange(0, minimum, maximum, 0, 0, holderClass, 0, 0);
    }
    if (found) return 1;
    const PlaceSeqRecord& r = Record(i);
    char board[16], seq[16];
    std::snprintf(board, sizeof board, "%d", static_cast<int>(r.BoardNum));
    std::snprintf(seq, sizeof seq, "%d", static_cast<int>(r.SeqID));
    const char* const args[] = {board, r.Ref, seq};
    *status = {kNoNozzleXIRO, 0};
    ReportCheckError(3, args, status);
    return 1;
}

int CUnitCorePlaceSeq::PriCheckHolderPlacingEnableY(std::uint32_t kind, std::int16_t i, PlacePosLimitData& d,
                                                    std::uint16_t* mask, ErrStatus* status) {
    const std::int16_t head =
        PriHolderModuleValue(&HolderModule::head1, &CUnitCoreModuleData::GetProgHeadType1, std::int16_t{0});
    if (kind == 6 || kind == 7) {
        *mask = KesYMask(head);
        return 1;
    }
    if (kind != 1 && kind != 2) {
        *status = {kUnknownKind, 0};
        TraceStrL1("CUnitCoreModuleData %d", __LINE__);
        Trace("!!! YRange:PriCheckHolderPlacingEnable");
        return 0;
    }
    using M = CUnitCoreModuleData;
    const std::int16_t rev = PriHolderModuleValue(&HolderModule::revision, &M::GetProgModuleRevision, std::int16_t{0});
    const std::int16_t conveyorMode =
        PriHolderModuleValue(&HolderModule::conveyorMode, &M::GetProgConveyorMode, std::int16_t{2});
    const std::int16_t target = PriHolderModuleValue(&HolderModule::target, &M::GetProgTargetConveyor, std::int16_t{0});
    std::int32_t sx = 0, sy = 0;
    if ((head == 8 || head == 17) && !PriKeptPartSizeXY(i, &sx, &sy, status)) return 0;
    const std::uint32_t code = HolderYCode(head, rev, conveyorMode == 2 && target == 1, Um(d.PanelSizeY), Um(d.PosY), sx,
                                           sy, Record(i).HolderNum % 100, mask);
    if (code == 0) return 1;
    *status = {code, status->ErrCode};
    return 0;
}

void CUnitCorePlaceSeq::HolderModule::Complete() {
    xZones = HeadIn(head1, {5, 10, 19});
    zom = head1 == 8 || head1 == 17;
    dual = conveyorMode == 2 && target == 1;
}

bool CUnitCorePlaceSeq::HolderRulesBound::PlacesAt(double y) const { return Um(y) < yLimit; }

std::optional<CUnitCorePlaceSeq::HolderRulesBound> CUnitCorePlaceSeq::PriHolderRulesBound(
    std::uint32_t kind, std::int16_t i, double panelY, const std::array<std::int32_t, 2>* partSize) const {
    const HolderModule* m = m_pHolderModule;
    constexpr std::int64_t kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kHighest = std::numeric_limits<std::int32_t>::max(), kEverywhere = kHighest + 1;
    if (m == nullptr) return std::nullopt;
    if (kind == 6 || kind == 7) return HolderRulesBound{kEverywhere, false};
    if ((kind != 1 && kind != 2) || m->xZones || (m->zom && partSize == nullptr)) return std::nullopt;
    // The Y rule's limit, found by halving: the rule lets a holder place below it and nowhere above.
    const auto places = [&](std::int64_t y) {
        std::uint16_t mask = kNoRestriction;
        return HolderYCode(m->head1, m->revision, m->dual, Um(panelY), static_cast<std::int32_t>(y),
                           m->zom ? (*partSize)[0] : 0, m->zom ? (*partSize)[1] : 0, Record(i).HolderNum % 100,
                           &mask) == 0;
    };
    std::int64_t limit = kEverywhere;
    if (!places(kHighest)) {
        std::int64_t low = kLowest, high = kHighest;  // the limit lies in (low, high]
        if (places(low)) {
            while (high - low > 1) {
                const std::int64_t mid = low + (high - low) / 2;
                (places(mid) ? low : high) = mid;
            }
        } else {
            high = low;
        }
        limit = high;
    }
    // The X rule asks the pair position for a head it has no zones for, as it does there.
    return HolderRulesBound{limit, kind == 1 && m->paired != 0};
}

int CUnitCorePlaceSeq::PriCheckHolderPlacingEnableSize(std::int16_t i, ErrStatus* status) {
    const CDupSeqBoardInfo* dup = CDupSeqBoardInfo::GetInstance();
    if (dup != nullptr && dup->GetCount() == 1) return 1;
    const std::int16_t holder = Record(i).HolderNum;
    const int position = holder % 100;
    ErrStatus own{0, 0};
    std::int16_t tool = 0;
    const std::int16_t head =
        holder - position == 100
            ? PriHolderModuleValue(&HolderModule::head1, &CUnitCoreModuleData::GetProgHeadType1, std::int16_t{0})
            : PriHolderModuleValue(&HolderModule::head2, &CUnitCoreModuleData::GetProgHeadType2, std::int16_t{0});
    if ((head == 20 || head == 25) && !GetProgToolKind(i, &tool, status)) return 0;
    const HolderSizeLimits* found = FindHolderSizeLimits(head, tool);
    if (found == nullptr) return 1;
    const HolderSizeLimits& limits = *found;
    if (position < 1 || position > 24) {
        *status = {kTooLarge, status->ErrCode};  // a position the table has no flag for
        return 0;
    }
    if (!limits.Flagged(position)) return 1;
    double sx = 0, sy = 0;
    if (!PriOuterSize(i, nullptr, nullptr, &sx, &sy, status)) return 0;
    if (limits.diagonal) {
        const double diagonal = std::sqrt(sx * sx + sy * sy);
        const bool zomTooLarge = (head == 8 || head == 17) && position == 1 && diagonal > 124.2;
        if (!PriCheckHolderDiagonal(i, sx, sy, diagonal, zomTooLarge, status)) return 0;
        if (!zomTooLarge) return 1;
        *status = {kTooLarge, status->ErrCode};
        return 0;
    }
    double diagonal = 0;
    if (HeadIn(head, {1, 7, 9, 26, 12}) || (head == 20 && tool == 3)) {
        if (IsCheckPartSize(sx, sy)) return 1;
    } else if (head == 25 && tool == 3) {
        if (!GetProgVAPartDiagonal(i, &diagonal, status)) return 0;
        if (IsCheckPartSize3(i, sx, sy, diagonal) || IsCheckPartSize4(i, diagonal, &own)) return 1;
        *status = {kTooLarge, status->ErrCode};
        return 0;
    } else if (head == 15) {
        GetProgVAPartDiagonal(i, &diagonal, &own);
        IsCheckPartSizeByHead(i, sx, sy, diagonal);
        return 1;
    }
    if (sx > limits.limit1 || sy > limits.limit1) {
        *status = {kTooLarge, status->ErrCode};
        return 0;
    }
    return 1;
}

// The vision part size (mm) and the outer size with twice the pick offsets.
int CUnitCorePlaceSeq::PriOuterSize(std::int16_t i, double* sizeX, double* sizeY, double* outerX, double* outerY,
                                    ErrStatus* status, double* pickX, double* pickY) {
    std::int32_t x = 0, y = 0;
    double px = 0, py = 0;
    if (!GetProgVAPartSizeXY(i, &x, &y, status) || !GetProgPickOffsetX(i, &px, status) ||
        !GetProgPickOffsetY(i, &py, status))
        return 0;
    const double sx = static_cast<std::uint32_t>(x) / 1000.0, sy = static_cast<std::uint32_t>(y) / 1000.0;
    if (sizeX != nullptr) *sizeX = sx;
    if (sizeY != nullptr) *sizeY = sy;
    if (pickX != nullptr) *pickX = px;
    if (pickY != nullptr) *pickY = py;
    *outerX = sx + 2 * std::fabs(px);
    *outerY = sy + 2 * std::fabs(py);
    return 1;
}

int CUnitCorePlaceSeq::PriCheckHolderDiagonal(std::int16_t i, double, double, double diagonal, bool zomTooLarge,
                                              ErrStatus* status) {
    const int position = Record(i).HolderNum % 100;
    const std::int16_t head =
        PriHolderModuleValue(&HolderModule::head1, &CUnitCoreModuleData::GetProgHeadType1, std::int16_t{0});
    const bool zom = head == 8 || head == 17;
    if (zom && position == 2) return 1;
    std::uint32_t code = 0;
    if (HeadIn(head, {4, 6, 16, 27}))
        code = kTallPart;
    else if (zom)
        code = kTallPartZOM;
    else
        return 1;
    if (m_pModule->IsSupports1_5inch()) code = kTallPart15;
    const double limit = zom && position == 1 ? 97.5 : 166.0;
    if (diagonal <= limit) return 1;
    if (!PriReportTallPartHolder(i, code, status) && !zomTooLarge) return 0;
    return 1;
}

int CUnitCorePlaceSeq::PriReportTallPartHolder(std::int16_t i, std::uint32_t code, ErrStatus* status) {
    m_pModule->SetPanelHeightSensorFlag(1);
    std::int16_t sensor = 0;
    ErrStatus own{0, 0};
    m_pModule->GetProgPanelHeightSensor(&sensor, &own);
    if (!m_pModule->IsSupports1_5inch() && sensor == 0) return 1;
    status->ErrCode = code;
    double sx = 0, sy = 0, ox = 0, oy = 0, px = 0, py = 0;
    if (!PriOuterSize(i, &sx, &sy, &ox, &oy, status, &px, &py)) {
        status->ErrCode = code;
        return 0;
    }
    const PlaceSeqRecord& r = Record(i);
    char t[8][32];
    std::snprintf(t[0], sizeof t[0], "%d", static_cast<int>(r.BoardNum));
    const double values[] = {sx, sy, px, py, ox, oy};
    for (int k = 0; k < 6; ++k) std::snprintf(t[k + 2], sizeof t[k + 2], "%5.3f", values[k]);
    const char* const args[] = {t[0], r.Ref, t[2], t[3], t[4], t[5], t[6], t[7]};
    *status = {code, status->SubErrCode};
    ReportCheckError(8, args, status);
    return 1;
}
