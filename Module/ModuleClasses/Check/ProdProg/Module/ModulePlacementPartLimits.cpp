// The pass over the module's placements that holds each part against the head's part limits (by
// head type, then by holder and tool kind) and the parts camera's size test, and the paired-parts
// rules of a placement. The parts-camera type travels in the SubErrCode of the status.
//
// Codes: kMsg54FF (pick reach), kMsg7102 to kMsg7105 (size and height), kMsg7108 (ZW large part height),
// kMsgAB01 (side-light camera position), kMsg5485 (high-resolution camera), kMsgAB24 and kMsgAB25 (parts
// supplied at 45, 135, 225 or 315 degrees), kMsgAB98 (direction check of a ZW large part), kMsg545A
// and kMsg545C (paired parts; they end the pass with 0), kMsg5B10 (a tool the stations have not; it
// ends the pass with 0).
#include "Engine/CDataCheckEngine.h"
#include "MessageCodes.gen.h"
#include "ModuleClasses/Check/ProdProg/Module/HeadTypePredicates.h"
#include "ModuleClasses/Check/ProdProg/Module/ModulePartSupplyChecks.h"
#include "ModuleClasses/Unit/ProdProg/Board/CUnitCoreBoardData.h"
#include "ModuleClasses/Unit/ProdProg/Common/DisplayName.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/PassFacts.h"
#include "legacy/Kes/KesVariant.h"
#include "legacy/Release/ReleaseProfile.h"
#include "platform/NumericHelpers.h"
#include "platform/Trace.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <vector>

namespace {

constexpr std::uint32_t kSize = kMsg7102;
constexpr std::uint32_t kHeight = kMsg7103;
constexpr std::uint32_t kSizeOffset = kMsg7104;
constexpr std::uint32_t kHeightDrawer = kMsg7105;
constexpr std::uint32_t kLocationPin = kMsg7108;
constexpr std::uint32_t kPickReach = kMsg54FF;
constexpr std::uint32_t kSideLight = kMsgAB01;
constexpr std::uint32_t kDiagonalSize = kMsgAB24;
constexpr std::uint32_t kLargePartDirection = kMsgAB98;
constexpr std::uint32_t kPairNotSupported = kMsg545A;
constexpr std::uint32_t kPairCoplanarity = kMsg545C;
constexpr double kNoAdjustment = 10.0;
constexpr std::int16_t kNoTool = 5;  // the tool kind of a head that takes no tool

std::int64_t Um(double mm) { return TruncToInt64(mm * 1000.0 + 0.1); }

bool In(std::int32_t value, std::initializer_list<std::int32_t> set) {
    return std::find(set.begin(), set.end(), value) != set.end();
}

// The part limits by head type: the largest part size and the two height limits (mm); a head of
// no row places no parts under limits.
constexpr double kZANHeight = -1.0;     // the ZAN head's limit by the panel
constexpr double kInchHeight = -2.0;    // 38.1 with 1.5-inch parts, else 25.4
struct HeadLimits {
    std::initializer_list<std::int32_t> heads;
    double size, heightA, heightB;
};
const HeadLimits kHeadLimits[] = {
    {{1, 7, 9, 12, 26}, 5, 3.0, 3.0},
    {{2}, 7.5, 6.5, 6.5},
    {{3}, 38, 13.0, 13.0},
    {{4, 8, 16, 17, 20, 25, 27}, 74, 25.4, 25.4},
    {{5, 10, 19}, 15, 6.5, 6.5},
    {{6}, 74, kInchHeight, kInchHeight},
    {{11, 18}, 38, 6.5, 6.5},
    {{13}, 45, 13.0, 13.0},
    {{15}, 2.61, kZANHeight, kZANHeight},
    {{21}, 2, 3, 1},
};

// The largest part (mm) that a parts camera sees when the part is supplied at 45, 135, 225 or 315
// degrees, by camera type; a camera of no row leaves the part to the pick-up range rule.
struct DiagonalLimit {
    std::initializer_list<std::int32_t> cameras;
    double size;
};
const DiagonalLimit kDiagonalLimits[] = {
    {{0, 5, 9, 19, 23, 26}, 26.8}, {{1, 24}, 24.7}, {{3}, 6.3}, {{4}, 17.6}, {{6, 10}, 36.0}, {{7, 11}, 19.7},
};

}  // namespace

// What the part limits take from a placement's feeder, part and shape, kept for the placements of
// one feeder within the pass: the part's size, height, pin length and pickup offsets, its feed
// direction and paired-parts flag, and the image-division answer by tool number.
struct CUnitCoreModuleData::PlacementPartFacts {
    struct Part {
        double x, y, height, pin, offsetX, offsetY;
    };
    std::optional<Part> part;
    std::optional<std::int16_t> direction;
    std::optional<std::int32_t> pairFlag;
    FactsByKey<std::int16_t, std::optional<int>> imageDivision;
    // What else a placement's checks go by: its holder, tool number and skip flag, the limits of
    // its head and tool, the status it comes with and the large-part flag. A placement with the
    // inputs of one that passed every check with no line, no finding and the status and flag as
    // they were passes the same way: it is not checked again.
    struct Inputs {
        std::int16_t holder, toolNum, tool, head;
        std::int32_t skip;
        double size, heightA, heightB;
        std::uint32_t code, sub;
        std::int32_t largePart;
        bool operator==(const Inputs&) const = default;
    };
    std::vector<Inputs> passed;
    // Of the placements in `passed` whose holder limits were kept, what else goes by the
    // placement: a placement with these of one of them has its inputs (the limits follow from the
    // holder and tool), so it is passed over before they are made.
    struct Seen {
        std::int16_t holder, toolNum;
        std::int32_t skip;
        std::uint32_t code, sub;
        std::int32_t largePart;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
};

// The head's limits for one placement and the placement's part.
struct CUnitCoreModuleData::PlacementLimits {
    PlacementPartFacts* facts = nullptr;  // none outside a pass or for a placement that shares none
    std::int16_t head1 = 0, head2 = 0, head = 0, tool = kNoTool;
    double size = 0, heightA = 0, heightB = 0, adjustment = kNoAdjustment;
    double x = 0, y = 0, height = 0, pin = 0, offsetX = 0, offsetY = 0;
    // Twice the pickup offsets added: the part's footprint around the nozzle.
    double FootX() const { return 2 * std::fabs(offsetX) + x; }
    double FootY() const { return 2 * std::fabs(offsetY) + y; }
};

int CUnitCoreModuleData::GetHeadPartLimits(std::int16_t head, double* size, double* heightA, double* heightB) {
    for (const HeadLimits& row : kHeadLimits) {
        if (!In(head, row.heads)) continue;
        *size = row.size;
        const auto height = [this](double h) {
            if (h == kZANHeight) return GetZANHeightLimit();
            if (h == kInchHeight) return IsSupports1_5inch() ? 38.1 : 25.4;
            return h;
        };
        *heightA = height(row.heightA);
        *heightB = height(row.heightB);
        return 1;
    }
    return 0;
}

double CUnitCoreModuleData::GetZANHeightLimit() {
    const std::int32_t retainer = GetPanelRetainerThickness();
    ErrStatus own{0, 0};
    double warp = 0, thickness = 0, pallet = 0;
    GetProgPnlWarpCheckUpperLimit(&warp, &own);
    if (retainer == 0 || warp > 2.0) return 2.0;
    if (CUnitCoreBoardData* board = CUnitCoreBoardData::GetInstance(CoreIndex())) {
        board->GetProgPanelThickness(&thickness, &own);
        board->GetProgPaletteThickness(&pallet, &own);
    }
    const std::int64_t d = pallet == 0 ? -retainer : Um(thickness) - retainer - Um(pallet);
    if (d < -1999) return 3.0;
    if (d < 0) return d / 1000.0 * 0.5 + 3;
    return 2.0;
}

int CUnitCoreModuleData::CheckAllPlacementPartLimits(ErrStatus* status) {
    CUnitCorePlaceSeq* places = PriPlaces();
    if (m_pModuleRecord == nullptr || places == nullptr) return 1;
    PlacementLimits base;
    base.head1 = m_pModuleRecord->HeadType1;
    base.head2 = m_lModuleKind == 6 ? m_pModuleRecord->HeadType2 : 0;
    // The builds with a Kes table variant keep limits per head: head 2's own on a dual-head module
    // (else head 1's).
    const bool kesLimits = kes::CurrentVariant() != kes::Variant::None;
    double kesSize2 = 0, kesHeight2 = 0;
    if (kesLimits) {
        const ModuleDataRecord& r = *m_pModuleRecord;
        const bool dual = m_lModuleKind == kes::kDualHeadClass;
        if (!PriGetPartSizeLimits(base.head1, base.head2, dual ? r.PartSensor1 : 0, dual ? r.PartSensor2 : 0,
                                  &base.size, &kesSize2, &base.heightA, &kesHeight2))
            return 1;
        if (!dual || wox::Profile().kesHeadOneLimits) {
            kesSize2 = base.size;
            kesHeight2 = base.heightA;
        }
        base.heightB = base.heightA;
    } else if (!GetHeadPartLimits(base.head1, &base.size, &base.heightA, &base.heightB)) {
        return 1;
    }
    if ((m_lModuleKind == 1 || m_lModuleKind == 2) && !PutCameraTypeInStatus(status)) {
        // A camera type that no size test knows refuses every part: each placement is reported.
        status->SubErrCode = static_cast<std::uint32_t>(m_pModuleRecord->CameraType1);
    }
    ErrStatus own{0, 0};
    double thickness = 0, pallet = 0;
    if (CUnitCoreBoardData* board = CUnitCoreBoardData::GetInstance(CoreIndex())) {
        board->GetProgPanelThickness(&thickness, &own);
        board->GetProgPaletteThickness(&pallet, &own);
    }
    if (pallet != 0 && thickness > pallet) {
        const double v = std::max(0.0, thickness - pallet - GetPanelRetainerThickness() / 1000.0) / 2;
        base.heightA -= v;
        kesHeight2 -= v;
        base.adjustment = kNoAdjustment - v;
    }
    std::uint16_t count = 0;
    if (!places->GetProgTotalPlaceSeq(&count, &own)) count = 0;
    const CUnitCoreFeederData* feeders = CUnitCoreFeederData::GetInstance(CoreIndex());
    FactsByFeeder<PlacementPartFacts> byFeeder(feeders != nullptr ? feeders->FeederCount() : 0, places->Runs(),
                                               places->Records(), places->Count());
    const CDataCheckEngine* engine = CDataCheckEngine::Existing();
    // The holder limits by holder number and tool kind (what GetHolderPartLimits makes of the
    // pass's limits), kept where made without a trace line.
    struct HolderLimits {
        double size, size2, height;
    };
    FactsByKey<std::pair<std::int16_t, std::int16_t>, std::optional<HolderLimits>> holderLimits;
    // Where the limits of a placement follow from its holder alone (no Kes table, no tool kind to
    // ask, no multi-image flag to set), a placement seen to pass is passed over at once.
    const bool byHolder = !kesLimits && !In(base.head1, {20, 25}) && m_lModuleKind != 6 && places->Records() != nullptr;
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(count); ++i) {
        if (byHolder) {
            const PlaceSeqRecord& r = places->Records()[i];
            const PlacementPartFacts* shared = byFeeder.For(r);
            const PlacementPartFacts::Seen seen{r.HolderNum,      r.ToolNum,          r.SeqSkip,
                                                status->ErrCode, status->SubErrCode, GetLargePartFlag()};
            if (shared != nullptr && std::find(shared->seen.begin(), shared->seen.end(), seen) != shared->seen.end())
                continue;
        }
        PlacementLimits limits = base;
        // A tool that the tool stations do not have leaves the part with no limit to be held
        // against: the placement is reported and the pass ends.
        if (In(base.head1, {20, 25}) && !places->GetProgToolKind(i, &limits.tool, &own)) {
            ReportMissingTool(*this, i, status);
            *status = {CUnitCorePlaceSeq::kUnknownTool, 0};
            return 0;
        }
        if (m_lModuleKind == 6 && !PutMultiImageFlagInStatus(i, status)) break;
        double size2 = limits.size, height = limits.heightA;
        bool limitsKept = false;
        std::int16_t holder = 0;
        places->GetProgHolderNum(i, &holder, &own);
        const bool second = holder / 100 == 2 && base.head2 != 0;
        limits.head = second ? base.head2 : base.head1;
        if (kesLimits) {
            size2 = kesSize2;
            if (wox::Profile().kesHolderLimits)
                PriAdjustPartSizeLimitByHolder(i, base.head1, base.head2, &limits.size, &size2);
            if (second) {
                limits.size = size2;
                limits.heightA = limits.heightB = kesHeight2;
            }
        } else {
            std::optional<HolderLimits>& kept = holderLimits.For({holder, limits.tool});
            if (kept.has_value()) {
                limits.size = kept->size, size2 = kept->size2, height = kept->height;
            } else {
                const std::uint64_t before = TraceWriteCount();
                GetHolderPartLimits(i, base.head1, base.head2, limits.tool, &limits.size, &size2, &height);
                if (TraceWriteCount() == before) kept = HolderLimits{limits.size, size2, height};
            }
            limitsKept = kept.has_value();
            if (height != limits.heightA) limits.heightA = limits.heightB = height;
            if (limits.head != base.head1) limits.size = size2;
        }
        PlacementPartFacts* shared = places->Records() != nullptr ? byFeeder.For(places->Records()[i]) : nullptr;
        limits.facts = shared;
        if (shared != nullptr && shared->part.has_value()) {
            const PlacementPartFacts::Part& part = *shared->part;
            limits.x = part.x, limits.y = part.y, limits.height = part.height, limits.pin = part.pin;
            limits.offsetX = part.offsetX, limits.offsetY = part.offsetY;
        } else {
            const std::uint64_t before = TraceWriteCount();
            if (!GetPlacePartGeometry(i, &limits.x, &limits.y, &limits.height, &own) ||
                !places->GetProgPinLength(i, &limits.pin, &own) ||
                !places->GetProgPickOffsetX(i, &limits.offsetX, &own) ||
                !places->GetProgPickOffsetY(i, &limits.offsetY, &own)) {
                *status = own;
                return 0;
            }
            limits.height -= limits.pin;  // the part's own height; the height tests add the pin length
            if (shared != nullptr && TraceWriteCount() == before)
                shared->part = PlacementPartFacts::Part{limits.x,   limits.y,       limits.height,
                                                        limits.pin, limits.offsetX, limits.offsetY};
        }
        if (shared == nullptr || !shared->part.has_value()) {
            if (!CheckPlacementPartLimits(i, limits, status)) return 0;
            continue;
        }
        const PlaceSeqRecord& r = places->Records()[i];
        const PlacementPartFacts::Inputs inputs{r.HolderNum,     r.ToolNum,     limits.tool,   limits.head,
                                                r.SeqSkip,       limits.size,   limits.heightA, limits.heightB,
                                                status->ErrCode, status->SubErrCode, GetLargePartFlag()};
        if (std::find(shared->passed.begin(), shared->passed.end(), inputs) != shared->passed.end()) continue;
        const std::uint64_t traced = TraceWriteCount(), found = engine != nullptr ? engine->FindingCount() : 0;
        if (!CheckPlacementPartLimits(i, limits, status)) return 0;
        if (engine != nullptr && TraceWriteCount() == traced && engine->FindingCount() == found &&
            status->ErrCode == inputs.code && status->SubErrCode == inputs.sub && GetLargePartFlag() == inputs.largePart) {
            shared->passed.push_back(inputs);
            if (limitsKept)
                shared->seen.push_back({inputs.holder, inputs.toolNum, inputs.skip, inputs.code, inputs.sub, inputs.largePart});
        }
    }
    status->SubErrCode = 0;
    return 1;
}

int CUnitCoreModuleData::CheckPlacementPartLimits(std::int16_t placement, const PlacementLimits& limits,
                                                  ErrStatus* status) {
    CUnitCorePlaceSeq* places = PriPlaces();
    std::optional<int>* division = limits.facts != nullptr && places != nullptr && places->Records() != nullptr
                                       ? &limits.facts->imageDivision.For(places->Records()[placement].ToolNum)
                                       : nullptr;
    return CheckPickReachDiagonal(placement, limits, status) &&
           CheckPlacePartSizeLimit(placement, limits,
                                   KeptIfSilent(division, [&] { return IsImageDivisionHeadOk(*this, placement); }) == 1,
                                   status) &&
           CheckLargePartHeightZW(placement, limits, status) && CheckLargePartCameraPos(placement, limits, status) &&
           CheckDiagonalSupplySize(placement, limits, status) &&
           PriCheckDoPairParts(placement, limits, status);
}

int CUnitCoreModuleData::CheckPickReachDiagonal(std::int16_t placement, const PlacementLimits& limits,
                                                ErrStatus* status) {
    double reach = 0;
    if (In(limits.head1, {4, 6, 8, 16, 17, 27})) reach = 182.83;
    else if (limits.head1 == 25 && limits.tool == 1) reach = 144.25;
    else return 1;
    if (Um(std::hypot(limits.FootX(), limits.FootY())) <= Um(reach)) return 1;
    status->ErrCode = kPickReach;
    return ReportPickOffsetPartSize(placement, limits.x, limits.y, limits.offsetX, limits.offsetY, status);
}

int CUnitCoreModuleData::CheckPlacePartSizeLimit(std::int16_t placement, const PlacementLimits& limits, bool special,
                                                 ErrStatus* status) {
    const double h = limits.height + limits.pin;
    if (Um(limits.heightA) != Um(limits.heightB) && Um(h) > Um(limits.heightB)) {
        status->ErrCode = kHeight;
        ReportUnsupportedPartHeight(placement, h, limits.heightB, 0, status);
    } else if (Um(h) > Um(limits.heightA)) {
        // Without a panel in the drawer the limit is the head's own.
        const bool drawer = limits.adjustment != kNoAdjustment;
        status->ErrCode = drawer ? kHeightDrawer : kHeight;
        ReportUnsupportedPartHeight(placement, h, limits.heightA, drawer ? 1 : 0, status);
    }
    const double x = special ? limits.FootX() : limits.x, y = special ? limits.FootY() : limits.y;
    if (!IsPartSizeOkForCamera(placement, limits.size, limits.head, limits.tool, x, y, status)) {
        status->ErrCode = special && (limits.offsetX != 0 || limits.offsetY != 0) ? kSizeOffset : kSize;
        ReportUnsupportedPartSize(placement, x, y, limits.size, limits.head, 0, limits.tool, status);
    }
    if (!special) CheckLargePartToolKind(placement, limits, status);
    return CheckHighResCameraPartSize(placement, limits.head, 0, x, y, status);
}

int CUnitCoreModuleData::CheckLargePartToolKind(std::int16_t placement, const PlacementLimits& limits,
                                                ErrStatus* status) {
    if (limits.head1 != 25 || limits.tool != 1) return 1;
    const std::int64_t longSide = Um(std::max(limits.x, limits.y)), shortSide = Um(std::min(limits.x, limits.y));
    if ((longSide > 74000 && shortSide > 32000) || longSide > 100000) SetLargePartFlag();
    return GetLargePartFlag() == 1 ? CheckLargePartPlacement(placement, status) : 1;
}

// Once the module places a large part with the ZW head, a placement whose part's direction check
// takes two or four images cannot be checked.
int CUnitCoreModuleData::CheckLargePartPlacement(std::int16_t placement, ErrStatus*) {
    CUnitCorePlaceSeq* places = PriPlaces();
    std::int32_t acquisitions = 0;
    ErrStatus own{0, 0};
    if (places == nullptr || !places->GetProgVADirCheckAcqTimes(placement, &acquisitions, &own) ||
        (acquisitions != 2 && acquisitions != 4))
        return 1;
    char stage[16], slot[64];
    MakeStepStageSlotText(*this, placement, stage, slot);
    const char* args[] = {stage, slot};
    ErrStatus finding{kLargePartDirection, 0};
    return ReportCheckError(2, args, &finding);
}

int CUnitCoreModuleData::CheckLargePartHeightZW(std::int16_t placement, const PlacementLimits& limits,
                                                ErrStatus* status) {
    if (limits.head1 != 25 || limits.tool != 1 || GetLargePartFlag() != 1) return 1;
    if (Um(std::hypot(limits.FootX(), limits.FootY())) <= 105000 || Um(limits.height + limits.pin) <= 11200) return 1;
    status->ErrCode = kLocationPin;
    return ReportLocationPinPartHeight(placement, limits.height, limits.pin, 11.2, status);
}

int CUnitCoreModuleData::CheckLargePartCameraPos(std::int16_t placement, const PlacementLimits& limits,
                                                 ErrStatus* status) {
    if (!In(m_pModuleRecord->ModuleRevision, {5, 6, 49, 7, 8, 9}) || !In(static_cast<std::int32_t>(status->SubErrCode), {1, 24}) ||
        m_pModuleRecord->CameraPos1 != 1 || limits.head1 != 16)
        return 1;
    CUnitCorePlaceSeq* places = PriPlaces();
    std::int16_t vision = 0;
    std::int32_t multi = 0;
    ErrStatus own{0, 0};
    if (places == nullptr || !places->GetProgVisionType(placement, &vision, &own) ||
        !places->GetProgVAMultiImageFlag(placement, &multi, &own) || vision == 243 || multi == 1)
        return 1;
    if (Um(std::max(limits.x, limits.y)) <= 90000 || Um(limits.FootX()) <= 38000 || Um(limits.FootY()) <= 38000)
        return 1;
    status->ErrCode = kSideLight;
    return ReportSideLightCameraPartSize(placement, limits.head1, 0, limits.x, limits.y, limits.offsetX,
                                         limits.offsetY, status);
}

// The findings of the diagonal supply go through a status of their own: the parts-camera type
// stays in the pass's status.
int CUnitCoreModuleData::CheckDiagonalSupplySize(std::int16_t placement, const PlacementLimits& limits,
                                                ErrStatus* status) {
    CUnitCorePlaceSeq* places = PriPlaces();
    ErrStatus own{0, 0};
    if (places == nullptr) return 1;
    // A direction that cannot be read counts as one of no diagonal supply.
    const std::int16_t direction =
        KeptIfSilent(limits.facts != nullptr ? &limits.facts->direction : nullptr, [&]() -> std::int16_t {
            std::int16_t read = 0;
            return places->GetProgDirection(placement, &read, &own) ? read : -1;
        });
    if (direction < 4 || direction > 7) return 1;
    const std::int16_t camera = m_pModuleRecord->CameraType1;
    for (const DiagonalLimit& row : kDiagonalLimits) {
        if (!In(camera, row.cameras)) continue;
        if (Um(limits.x) <= Um(row.size) && Um(limits.y) <= Um(row.size)) break;
        char partNum[kPartTextSize + 1] = {}, shape[kPartTextSize + 1] = {}, cameraName[DISPLAY_NAME_MAX] = {};
        char angle[16], x[32], y[32], size[32];
        places->GetProgPartNum(placement, partNum, &own);
        places->GetProgShapeName(placement, shape, &own);
        GetCameraTypeName(camera, cameraName);
        std::snprintf(angle, sizeof angle, "%d", (direction - 4) * 90 + 45);
        std::snprintf(x, sizeof x, "%.3f", limits.x);
        std::snprintf(y, sizeof y, "%.3f", limits.y);
        std::snprintf(size, sizeof size, "%.3f", row.size);
        const char* args[] = {partNum, angle, shape, x, y, cameraName, size};
        ErrStatus finding{kDiagonalSize, 0};
        return ReportCheckError(7, args, &finding);
    }
    ErrStatus range{0, 0};
    if (CheckDiagonalSupplyPickupRange(*this, placement, limits.head1, 0, direction, limits.x, limits.y, &range)) return 1;
    *status = range;
    return 0;
}

int CUnitCoreModuleData::PriCheckDoPairParts(std::int16_t placement, const PlacementLimits& limits,
                                             ErrStatus* status) {
    Trace("PriCheckDoPairParts");
    ErrStatus pair{0, 0};
    if (CheckPairPartsCoplanarity(placement, limits.head1, limits.head2, &pair,
                                  limits.facts != nullptr ? &limits.facts->pairFlag : nullptr)) {
        Trace("PriCheckDoPairParts Is OK");
        return 1;
    }
    CUnitCorePlaceSeq* places = PriPlaces();
    ErrStatus own{0, 0};
    char head1[DISPLAY_NAME_MAX] = {}, head2[DISPLAY_NAME_MAX] = "NULL";
    GetHeadTypeName(static_cast<std::uint16_t>(limits.head1), head1);
    if (m_lModuleKind != 1 && m_lModuleKind != 2) GetHeadTypeName(static_cast<std::uint16_t>(limits.head2), head2);
    std::int16_t board = 0;
    char boardText[16], ref[64] = {}, partNum[kPartTextSize + 1] = {}, shape[kPartTextSize + 1] = {};
    places->GetProgBoardNum(placement, &board, &own);
    places->GetProgRef(placement, ref, &own);
    places->GetProgPartNum(placement, partNum, &own);
    places->GetProgShapeName(placement, shape, &own);
    std::snprintf(boardText, sizeof boardText, "%d", board);
    const char* args[] = {head1, head2, boardText, ref, partNum, shape};
    pair.SubErrCode = 0;
    ReportCheckError(6, args, &pair);
    status->SubErrCode = 0;
    return 0;
}

int CUnitCoreModuleData::IsPairPartsPlacement(std::int16_t placement, ErrStatus*,
                                              std::optional<std::int32_t>* pairFlag) {
    CUnitCorePlaceSeq* places = PriPlaces();
    std::uint16_t count = 0;
    std::int32_t skip = 0;
    ErrStatus own{0, 0};
    if (places == nullptr || !places->GetProgTotalPlaceSeq(&count, &own) || placement < 0 || placement >= count)
        return 0;
    // A flag that cannot be read counts as none.
    const std::int32_t pair = KeptIfSilent(pairFlag, [&] {
        std::int32_t read = 0;
        return places->GetProgDoPairParts(placement, &read, &own) ? read : 0;
    });
    if (pair == 0) return 0;
    places->GetProgSeqSkip(placement, &skip, &own);
    return skip != 1 ? 1 : 0;
}

int CUnitCoreModuleData::CheckPairPartsCoplanarity(std::int16_t placement, std::int16_t head1, std::int16_t head2,
                                                   ErrStatus* status, std::optional<std::int32_t>* pairFlag) {
    if (!IsPairPartsPlacement(placement, status, pairFlag)) return 1;
    CUnitCorePlaceSeq* places = PriPlaces();
    std::int32_t copla = 0;
    std::int16_t holder = 0;
    ErrStatus own{0, 0};
    places->GetProgCopla(placement, &copla, &own);
    if (copla == 1) {
        Trace("Coplanarity Is Not Support");
        status->ErrCode = kPairCoplanarity;
        return 0;
    }
    places->GetProgHolderNum(placement, &holder, &own);
    if (holder / 100 == 1) return CheckPairPartsSize(placement, head1, status);
    if (holder / 100 == 2) return CheckPairPartsSize(placement, head2, status);
    status->ErrCode = kPairNotSupported;
    Trace("Not Support HeadStage");
    return 0;
}

int CUnitCoreModuleData::CheckPairPartsSize(std::int16_t placement, std::int16_t head, ErrStatus* status) {
    double largest = 0, longMin = 0, shortMin = 0;
    if (head == 8 || head == 17) largest = 28, longMin = 1.6, shortMin = 0.8;
    else if (head == 10 || head == 19) largest = 15, longMin = 0.4, shortMin = 0.2;
    else {
        TracePrintf("Not Support Head %d", head);
        status->ErrCode = kPairNotSupported;
        return 0;
    }
    double x = 0, y = 0, height = 0;
    ErrStatus own{0, 0};
    GetPlacePartGeometry(placement, &x, &y, &height, &own);
    const auto atMost = [](double a, double b) { return CompareDoubleDigits(a, b, 4) <= 0; };
    const bool small = (atMost(longMin, x) && atMost(shortMin, y)) || (atMost(shortMin, x) && atMost(longMin, y));
    if (atMost(x, largest) && atMost(y, largest) && small) return 1;
    TracePrintf("Not Support Size %.3f %.3f", x, y);
    status->ErrCode = kPairNotSupported;
    return 0;
}
