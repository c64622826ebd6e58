// Whether the head can reach every place position: the corrected position on the panel (kMsg5C57),
// its X shift inside the module's movement range (kMsg5C58), the 2D-code read position (kMsg5C9E),
// the placement-deviation marks of the part (kMsg59F6), and the holder that places it (the holder
// rules, PlaceSeqHolderEnable.cpp). With duplicated boards the extreme sequences of board 1 are
// checked again at every duplicated board (kMsg531E to kMsg5323, once per board and code).
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"

#include "Adapters/ServiceAdapters.h"
#include "ModuleClasses/Check/ProdProg/Module/ModulePanelChecks.h"
#include "ModuleClasses/Unit/ProdProg/AVL/CUnitCoreAVLData.h"
#include "ModuleClasses/Unit/ProdProg/Board/CUnitCoreBoardData.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/Framework/StepMarks.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/PartShapeRecord.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/PassFacts.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/RoundedRange.h"
#include "ModuleClasses/Unit/ProdProg/Shared/CDupSeqBoardInfo.h"
#include "ModuleClasses/Unit/ProdProg/Shared/HeadStrokeFrame.h"
#include "platform/NumericHelpers.h"
#include "platform/Trace.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

constexpr std::uint32_t kOffPanel = kMsg5C57;
constexpr std::uint32_t kOutOfRange = kMsg5C58;
constexpr std::uint32_t k2DOutOfRange = kMsg5C9E;
constexpr std::uint32_t kDeviationMark = kMsg59F6;
constexpr std::uint32_t kUnknownKind = kLine5401;
constexpr double kPi = 3.14159265358979;
constexpr double kPlaceModeMargin = 2.5;  // mm the stroke's low end moves in for a supported place mode

bool SameFrame(const HeadStrokeFrame& a, const HeadStrokeFrame& b) {
    return a.offset == b.offset && a.minX == b.minX && a.maxX == b.maxX;
}

std::string Mm(double v) {
    char t[32];
    std::snprintf(t, sizeof t, "%5.3f", v);
    return t;
}

// The X shift of a position: its distance from the panel centre in the module's stroke frame.
double Shift(const PlacePosLimitData& d, double x) { return RoundOff(x - d.PanelSizeX / 2 + d.OffsetX, 3); }

// The permissible X range of the place position on the panel, as the messages show it.
std::string RangeLow(const PlacePosLimitData& d) { return Mm(std::max(0.0, d.PanelSizeX / 2 + d.MinX - d.OffsetX)); }
std::string RangeHigh(const PlacePosLimitData& d) {
    return Mm(std::min(d.PanelSizeX, d.PanelSizeX / 2 + d.MaxX - d.OffsetX));
}

}  // namespace

int CUnitCorePlaceSeq::PriReportLimit(std::uint32_t code, const std::vector<std::string>& texts, ErrStatus* status,
                                      std::uint32_t sub) const {
    const char* args[kMaxArgs] = {};
    const int n = static_cast<int>(std::min<std::size_t>(texts.size(), kMaxArgs));
    for (int i = 0; i < n; ++i) args[i] = texts[i].c_str();
    *status = {code, sub};
    return ReportCheckError(n, args, status);
}

// By feeder, the shape's pick and place offsets and its place-mode support.
struct CUnitCorePlaceSeq::SeqLimitFeeder {
    struct Offsets {
        double pickX = 0, pickY = 0, placeX = 0, placeY = 0;
        // The place position moved by the offsets turned by the place angle (cosine c, sine s).
        void Move(double c, double s, double* x, double* y) const {
            *x += c * placeX - s * placeY + c * pickX - s * pickY;
            *y += s * placeX + c * placeY + s * pickX + c * pickY;
        }
    };
    std::optional<Offsets> offsets;
    std::optional<std::int32_t> placeMode;
    // The name of a shape that reads no 2D code, and that no part of the feeder has
    // placement-deviation marks to check.
    std::optional<std::array<char, kShapeNameSize>> no2DCheckName;
    bool noDeviationMarks = false;
    std::optional<std::array<std::int32_t, 2>> partSize;  // the vision part size X and Y
    // The holder and tool numbers of the placements whose holder size rule passed silently
    // (PriKeptHolderSize).
    std::vector<std::uint32_t> holderSizePassed;
    static std::uint32_t HolderTool(const PlaceSeqRecord& r) {
        return static_cast<std::uint32_t>(static_cast<std::uint16_t>(r.HolderNum)) << 16 |
               static_cast<std::uint16_t>(r.ToolNum);
    }
    bool HolderSizePassed(const PlaceSeqRecord& r) const {
        return std::find(holderSizePassed.begin(), holderSizePassed.end(), HolderTool(r)) != holderSizePassed.end();
    }
    // What the pass decided once for the feeder's placements on one holder and tool and of one
    // product of a pair, from the kept facts and the stroke frame made `frameMade`: the holder
    // rules' bound, and the box of place positions (before the offsets are turned) inside which
    // every step passes whatever the place angle.
    struct Decision {
        std::uint32_t holderTool = 0;
        bool second = false;
        unsigned frameMade = 0;
        CUnitCorePlaceSeq::HolderRulesBound rules;
        double xLow = 0, xHigh = -1, yLow = 0, yHigh = -1;
        bool Inside(double x, double y) const { return x >= xLow && x <= xHigh && y >= yLow && y <= yHigh; }
    };
    std::vector<Decision> decisions;
    Decision* DecisionFor(const PlaceSeqRecord& r) {
        const std::uint32_t key = HolderTool(r);
        const bool second = r.ProductIndex == 2;
        for (Decision& e : decisions)
            if (e.holderTool == key && e.second == second) return &e;
        return nullptr;
    }
};

// The module's stroke-frame inputs (by whether the placement is of the pair's second product),
// the frame they give, the holder rules' module values and the feeder facts.
struct CUnitCorePlaceSeq::SeqLimitFacts {
    struct Stroke {
        double stopOffset = 0;
        std::int16_t revision = 0;
        std::int32_t paired = 1, pair = 0;
    };
    // The frame of a kept stroke from the preset it was made from, and whether the class had one.
    struct Frame {
        HeadStrokeFrame preset, frame;
        int known;
    };
    using Feeder = SeqLimitFeeder;
    // The cosine and sine of the last place angle turned, and the panel size rounded.
    struct Turn {
        double q, c, s;
        // The turn of angle q, made again only where it changes.
        static const Turn& Of(std::optional<Turn>& kept, double q) {
            if (!kept.has_value() || std::bit_cast<std::uint64_t>(kept->q) != std::bit_cast<std::uint64_t>(q)) {
                const double rad = q * kPi / 180;
                kept = Turn{q, std::cos(rad), std::sin(rad)};
            }
            return *kept;
        }
    };
    struct RoundedPanel {
        double sizeX, sizeY, x, y;
        static const RoundedPanel& Of(std::optional<RoundedPanel>& kept, double sizeX, double sizeY) {
            if (!kept.has_value() || kept->sizeX != sizeX || kept->sizeY != sizeY)
                kept = RoundedPanel{sizeX, sizeY, RoundOff(sizeX, 3), RoundOff(sizeY, 3)};
            return *kept;
        }
    };
    SeqLimitFacts(std::int16_t feeders, const FeederRuns* runs, const PlaceSeqRecord* records, std::int32_t count)
        : byFeeder(feeders, runs, records, count) {}
    std::optional<Stroke> stroke[2];
    std::optional<Frame> frame[2];
    unsigned framesMade = 0;  // counts the frames kept
    std::optional<Turn> turn;
    std::optional<RoundedPanel> rounded;
    std::optional<HolderModule> module;
    FactsByFeeder<Feeder> byFeeder;
    // Whether the trace writes nowhere, and the duplicated-board facts (taken once for the pass).
    bool quiet = TraceGetSink() == nullptr;
    const CDupSeqBoardInfo* dup = CDupSeqBoardInfo::GetInstance();
    // The placement whose feeder facts were last looked up, and those facts.
    std::int16_t at = -1;
    Feeder* atFeeder = nullptr;
    PanelFacts panel;
};

namespace {
bool SameStatus(const ErrStatus& a, const ErrStatus& b) {
    return a.ErrCode == b.ErrCode && a.SubErrCode == b.SubErrCode;
}
}  // namespace

CUnitCorePlaceSeq::SeqLimitFeeder* CUnitCorePlaceSeq::PriSeqLimitFeeder(std::int16_t i) {
    if (m_pSeqLimitFacts == nullptr) return nullptr;
    SeqLimitFacts& f = *m_pSeqLimitFacts;
    if (f.at != i) {
        f.at = i;
        f.atFeeder = f.byFeeder.For(Record(i));
    }
    return f.atFeeder;
}

int CUnitCorePlaceSeq::CheckPlaceSeqLimit(ErrStatus* status, std::int32_t) {
    SeqLimitFacts facts(m_pFeeder != nullptr ? m_pFeeder->FeederCount() : 0, m_pFeederRuns, m_pRecords, m_usCount);
    struct Scope {
        CUnitCorePlaceSeq& places;
        ~Scope() {
            places.m_pSeqLimitFacts = nullptr;
            places.m_pPanelFacts = nullptr;
            places.m_pHolderModule = nullptr;
        }
    } scope{*this};
    m_pSeqLimitFacts = &facts;
    m_pPanelFacts = &facts.panel;
    if (m_pModule != nullptr && m_pModule->HasRecord()) {
        HolderModule& m = facts.module.emplace();
        ErrStatus own{0, 0};
        m_pModule->GetProgModuleRevision(&m.revision, &own);
        m_pModule->GetProgHeadType1(&m.head1, &own);
        m_pModule->GetProgHeadType2(&m.head2, &own);
        m_pModule->GetProgConveyorMode(&m.conveyorMode, &own);
        m_pModule->GetProgTargetConveyor(&m.target, &own);
        m_pModule->GetProgPairedModuleProduction(&m.paired, &own);
        m.Complete();
        m_pHolderModule = &m;
    }
    return PriCheckPlaceSeqLimit(status);
}

// Inline: the pass runs it for every sequence.
inline bool CUnitCorePlaceSeq::PriSeqLimitsKept(std::uint32_t kind, std::int16_t i, const PlacePosLimitData& d) {
    SeqLimitFacts* const kept = m_pSeqLimitFacts;
    const PlaceSeqRecord& r = Record(i);
    SeqLimitFeeder* f = kept->byFeeder.For(r);
    if (f == nullptr) return false;
    // A decision stays for the pass while the frame it rests on is not made again.
    const SeqLimitFeeder::Decision* decision = f->DecisionFor(r);
    if (decision == nullptr || decision->frameMade != kept->framesMade) {
        if (!PriSeqLimitDecide(kind, i, d, *f)) return false;
        decision = f->DecisionFor(r);
    }
    double q = 0;
    if (!SameFrame(kept->frame[r.ProductIndex == 2]->preset, {d.OffsetX, d.MinX, d.MaxX}) || !PriKeptPlaceQ(i, &q))
        return false;
    // The offsets turned by a finite angle move the position by their length at most.
    if (!(decision->Inside(d.PosX, d.PosY) && std::fabs(q) < kRoundedBound) && !PriSeqLimitsKeptTurned(i, d, q, *f))
        return false;
    if (decision->rules.askPair) {
        std::int32_t p = 0;
        GetPairProductionWrapper(CoreIndex(), &p);
    }
    return true;
}

int CUnitCorePlaceSeq::PriCheckPlaceSeqLimit(ErrStatus* status) {
    if (m_pBoard == nullptr || m_pFeeder == nullptr || m_pModule == nullptr) return 1;
    std::uint16_t n = 0;
    ErrStatus own{0, 0};
    if (!m_pFeeder->GetProgTotalPlaceSeq(&n, &own) || n == 0 || m_usCount == 0) return 1;
    n = std::min(n, m_usCount);
    std::uint32_t kind = 0;
    m_pModule->GetProgModuleKind(&kind, &own);
    CDupSeqBoardInfo* dup = CDupSeqBoardInfo::GetInstance();
    if (dup != nullptr) dup->ClearSeqs();
    std::int16_t type = 0;
    if (!m_pModule->GetProgModuleType(&type, status)) {
        // A module type that cannot be had is reported; the chain goes on.
        Trace("CheckPlaceSeqLimit ERR");
        ReportCheckError(0, nullptr, status);
        return 1;
    }
    if (kind == 1 || kind == 2) {
        if (type != 1 && type != 2) {
            Trace("ChkPanelSizeX NG4");
            return 1;
        }
        kind = static_cast<std::uint32_t>(type);
    }
    PlacePosLimitData d;
    m_pBoard->GetProgPanelSizeX(&d.PanelSizeX, &own);
    m_pBoard->GetProgPanelSizeY(&d.PanelSizeY, &own);
    DupExtremes extremes;
    // Whether the sequences are first judged from the kept facts: not with the trace on (the
    // movement range writes every shift), nor in the duplicated-board pass.
    const SeqLimitFacts* const kept = m_pSeqLimitFacts;
    const bool road = kept != nullptr && kept->quiet && (kind == 1 || kind == 2 || kind == 6 || kind == 7) &&
                      kept->dup != nullptr && kept->dup->GetCount() != 1;
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(n); ++i) {
        d.ClearSequence();
        const PlaceSeqRecord& r = Record(i);
        if (!PriKeptPlacePos(r, &d.PosX, &d.PosY)) {
            GetProgPlacePosX(i, &d.PosX, &own);
            GetProgPlacePosY(i, &d.PosY, &own);
        }
        if (m_pModule->GetDupSeqFlag() == 1 && r.BoardNum == 1) PriRecordDupSeqExtremes(i, d, extremes);
        if (!(road && PriSeqLimitsKept(kind, i, d)) && !PriCheckSeqLimits(kind, i, d, status)) return 0;
    }
    if (extremes.started && dup != nullptr) {
        dup->SetCount(1);
        const int answer = PriCheckDupSeqBoards(kind, d, status);
        dup->SetCount(0);
        if (!answer) return 0;
    }
    return 1;
}

// The checks of one sequence in their order, the first failure reported; 0 only for a holder
// code that ends the check. A sequence that PriSeqLimitsKept passes is not given to them.
int CUnitCorePlaceSeq::PriCheckSeqLimits(std::uint32_t kind, std::int16_t i, PlacePosLimitData& d,
                                         ErrStatus* status) {
    const PlaceSeqRecord& r = Record(i);
    // The board and sequence numbers as the reports write them, made only for a report.
    const auto board = [&] { return std::to_string(r.BoardNum); };
    const auto seq = [&] { return std::to_string(r.SeqID); };
    char partNum[64] = {}, shapeName[64] = {}, avlName[64] = {};
    ErrStatus step{0, 0};
    if (!PriCheckPartsPlacingBoard(kind, i, d, &step)) {
        return PriReportLimit(kOffPanel, {board(), r.Ref, seq(), Mm(d.PosX), Mm(d.PosY), Mm(d.PanelSizeX), Mm(d.PanelSizeY)},
                              status);
    }
    if (!PriCheckMovementPossibleRange(kind, i, d, &step)) {
        return PriReportLimit(kOutOfRange, {board(), r.Ref, seq(), Mm(d.PosX), RangeLow(d), RangeHigh(d)}, status);
    }
    if (!PriCheckMovementPossibleRange2(i, d, shapeName, &step)) {
        return PriReportLimit(k2DOutOfRange, {board(), r.Ref, seq(), shapeName, Mm(d.Pos2DX), RangeLow(d), RangeHigh(d)},
                              status);
    }
    if (!PriCheckPlaceDevPos(i, d, partNum, shapeName, avlName, &step)) {
        return PriReportLimit(kDeviationMark,
                              {std::string("Board: ") + board() + " Ref: " + r.Ref, std::string("SeqID: ") + seq(), partNum,
                               shapeName, avlName[0] != '\0' ? avlName : "-", Mm(d.DevPosX), Mm(d.DevPosY), RangeLow(d),
                               RangeHigh(d), Mm(0.0), Mm(d.PanelSizeY)},
                              status);
    }
    std::uint16_t mask = 0;
    if (GetHolderPlacingEnable(kind, i, d, &mask, &step)) return 1;
    const std::uint32_t code = step.ErrCode, low = code & 0xFFFFu;
    if (code == kMsg5C59 || code == kMsg5C5E || code == kMsg5C6A) {
        return PriReportLimit(code, {board(), r.Ref, seq()}, status);
    }
    if (low == kMsg5C6F || low == kMsg5C70 || low == kMsg5C73 || low == kMsg5CAF) {
        char shape[64] = {};
        std::int32_t sx = 0, sy = 0;
        ErrStatus own{0, 0};
        GetProgShapeName(i, shape, &own);
        GetProgVAPartSizeXY(i, &sx, &sy, &own);
        return PriReportLimit(code, {board(), r.Ref, seq(), Mm(d.PosX), Mm(d.PosY), shape, Mm(sx / 1000.0), Mm(sy / 1000.0)},
                              status, static_cast<std::uint32_t>(r.SeqID));
    }
    if (low == kMsg5C71 || low == kMsg5C72 || low == kMsg5CC3 || code == kMsg5C5A) {
        *status = step;
        return 0;
    }
    *status = step;  // a failed lookup: not reported, the next sequence is checked
    return 1;
}

bool CUnitCorePlaceSeq::PriSeqLimitsKeptTurned(std::int16_t i, const PlacePosLimitData& d, double q,
                                               SeqLimitFeeder& f) {
    SeqLimitFacts& kept = *m_pSeqLimitFacts;
    const PlaceSeqRecord& r = Record(i);
    const SeqLimitFacts::Frame& frame = *kept.frame[r.ProductIndex == 2];
    // On the panel.
    double x = d.PosX, y = d.PosY;
    const SeqLimitFacts::Turn& turn = SeqLimitFacts::Turn::Of(kept.turn, q);
    f.offsets->Move(turn.c, turn.s, &x, &y);
    const SeqLimitFacts::RoundedPanel& panel = SeqLimitFacts::RoundedPanel::Of(kept.rounded, d.PanelSizeX, d.PanelSizeY);
    if (!RoundsWithin(x, 0, panel.x) || !RoundsWithin(y, 0, panel.y)) return false;
    // In the movement range; the 2D code and the deviation marks have nothing to check.
    double minX = frame.frame.minX;
    if (*f.placeMode != 0) minX += kPlaceModeMargin;
    return RoundsWithin(x - d.PanelSizeX / 2 + frame.frame.offset, minX, frame.frame.maxX) &&
           f.DecisionFor(r)->rules.PlacesAt(y);
}

bool CUnitCorePlaceSeq::PriSeqLimitDecide(std::uint32_t kind, std::int16_t i, const PlacePosLimitData& d,
                                          SeqLimitFeeder& f) {
    const SeqLimitFacts& kept = *m_pSeqLimitFacts;
    const PlaceSeqRecord& r = Record(i);
    // Every fact the decision rests on is to be kept: the feeder's facts, the frame (made again
    // only where counted), the holder size answer.
    const std::optional<SeqLimitFacts::Frame>& kframe = kept.frame[r.ProductIndex == 2];
    if (!f.offsets.has_value() || !f.placeMode.has_value() || !f.no2DCheckName.has_value() || !f.noDeviationMarks ||
        !kframe.has_value() || !kframe->known || !f.HolderSizePassed(r))
        return false;
    const std::optional<HolderRulesBound> rules =
        PriHolderRulesBound(kind, i, d.PanelSizeY, f.partSize.has_value() ? &*f.partSize : nullptr);
    if (!rules.has_value()) return false;
    SeqLimitFeeder::Decision* made = f.DecisionFor(r);
    if (made == nullptr) made = &f.decisions.emplace_back();
    *made = {SeqLimitFeeder::HolderTool(r), r.ProductIndex == 2, kept.framesMade, *rules};
    // The bands the turned position is to lie in, narrowed on each side by the offsets' length
    // (and the doubles' error): on the panel, in the movement range, below the Y rule's limit.
    const SeqLimitFacts::Frame& frame = *kept.frame[r.ProductIndex == 2];
    const SeqLimitFeeder::Offsets& o = *f.offsets;
    const double reach = std::hypot(o.placeX + o.pickX, o.placeY + o.pickY) * (1 + 1e-9) + 1e-5;
    const double shift = d.PanelSizeX / 2 - frame.frame.offset;
    const double minX = frame.frame.minX + (*f.placeMode != 0 ? kPlaceModeMargin : 0);
    if (!std::isfinite(reach) || !std::isfinite(shift)) return true;
    const RoundedBand x = RoundsWithinBand(0, RoundOff(d.PanelSizeX, 3)), y = RoundsWithinBand(0, RoundOff(d.PanelSizeY, 3));
    const RoundedBand stroke = RoundsWithinBand(minX, frame.frame.maxX);
    const double belowRule = rules->yLimit > std::numeric_limits<std::int32_t>::max()
                                 ? std::numeric_limits<double>::infinity()
                                 : static_cast<double>(rules->yLimit - 2) / 1000;
    made->xLow = std::max(x.low, stroke.low + shift) + reach;
    made->xHigh = std::min(x.high, stroke.high + shift) - reach;
    made->yLow = y.low + reach;
    made->yHigh = std::min(y.high, belowRule) - reach;
    return true;
}

int CUnitCorePlaceSeq::PriCheckPartsPlacingBoard(std::uint32_t kind, std::int16_t i, PlacePosLimitData& d,
                                                 ErrStatus* status) {
    if (kind != 1 && kind != 2 && kind != 6 && kind != 7) {
        *status = {kUnknownKind, 0};
        TraceStrL1("CUnitCoreModuleData %d", __LINE__);
        return 0;
    }
    double q = 0;
    SeqLimitFeeder::Offsets o;
    SeqLimitFacts::Feeder* facts = PriSeqLimitFeeder(i);
    if (facts != nullptr && facts->offsets.has_value()) {
        // The shape's offsets were had without a trace: only the placement's angle is read.
        o = *facts->offsets;
        if (!PriKeptPlaceQ(i, &q) && !GetProgPlacePosQ(i, &q, status)) return 0;
    } else {
        const std::uint64_t before = TraceWriteCount();
        if (!GetProgPickOffsetX(i, &o.pickX, status) || !GetProgPickOffsetY(i, &o.pickY, status) ||
            !GetProgPlacePosQ(i, &q, status) || !GetProgPlaceOffsetX(i, &o.placeX, status) ||
            !GetProgPlaceOffsetY(i, &o.placeY, status))
            return 0;
        if (facts != nullptr && TraceWriteCount() == before) facts->offsets = o;
    }
    // The turn of an angle and the panel's roundings are made again only where they change.
    std::optional<SeqLimitFacts::Turn> unkept;
    const SeqLimitFacts::Turn& turn =
        SeqLimitFacts::Turn::Of(m_pSeqLimitFacts != nullptr ? m_pSeqLimitFacts->turn : unkept, q);
    o.Move(turn.c, turn.s, &d.PosX, &d.PosY);
    std::optional<SeqLimitFacts::RoundedPanel> unkeptPanel;
    const SeqLimitFacts::RoundedPanel* panel = &SeqLimitFacts::RoundedPanel::Of(
        m_pSeqLimitFacts != nullptr ? m_pSeqLimitFacts->rounded : unkeptPanel, d.PanelSizeX, d.PanelSizeY);
    // A position well inside the rounded panel rounds inside it.
    if (RoundsWithin(d.PosX, 0, panel->x) && RoundsWithin(d.PosY, 0, panel->y)) return 1;
    const double x = RoundOff(d.PosX, 3), y = RoundOff(d.PosY, 3);
    if (x > panel->x || x < 0 || y > panel->y || y < 0) {
        Trace("PriCheckPartsPlacingBoard");
        TraceStrD2("PartsPosX,PanelSizeX", d.PosX, d.PanelSizeX);
        TraceStrD2("PartsPosXRound,PanelSizeXRound", x, RoundOff(d.PanelSizeX, 3));
        return 0;
    }
    return 1;
}

int CUnitCorePlaceSeq::PriCheckMovementPossibleRange(std::uint32_t kind, std::int16_t i, PlacePosLimitData& d,
                                                     ErrStatus* status) {
    const PlaceSeqRecord& r = Record(i);
    ErrStatus own{0, 0};
    const bool second = r.ProductIndex == 2;
    std::optional<SeqLimitFacts::Stroke>* kept =
        m_pSeqLimitFacts != nullptr ? &m_pSeqLimitFacts->stroke[second] : nullptr;
    const SeqLimitFacts::Stroke m = KeptIfSilent(kept, [&] {
        SeqLimitFacts::Stroke made;
        if (second)
            m_pModule->GetProgPanelStopPosOffsetForPair2(&made.stopOffset, &own);
        else
            m_pModule->GetProgPanelStopPosOffsetForPair(&made.stopOffset, &own);
        m_pModule->GetProgModuleRevision(&made.revision, &own);
        m_pModule->GetProgPairedModuleProduction(&made.paired, &own);
        GetPairProductionWrapper(CoreIndex(), &made.pair);
        return made;
    });
    const std::int32_t p = m.pair, paired = m.paired;
    const HeadStrokeFrame preset{d.OffsetX, d.MinX, d.MaxX};
    HeadStrokeFrame frame = preset;
    int known = 0;
    // The frame of a kept stroke is made once from the same preset (the class is the pass's own).
    std::optional<SeqLimitFacts::Frame>* keptFrame =
        kept != nullptr && kept->has_value() ? &m_pSeqLimitFacts->frame[second] : nullptr;
    if (keptFrame != nullptr && keptFrame->has_value() && SameFrame((*keptFrame)->preset, preset)) {
        frame = (*keptFrame)->frame;
        known = (*keptFrame)->known;
    } else {
        known = GetHeadStrokeFrame(kind, paired != 0, p, m.revision, m.stopOffset, &frame);
        if (keptFrame != nullptr) {
            *keptFrame = SeqLimitFacts::Frame{preset, frame, known};
            ++m_pSeqLimitFacts->framesMade;
        }
    }
    d.OffsetX = frame.offset;
    d.MinX = frame.minX;
    d.MaxX = frame.maxX;
    if (!known) {
        *status = {kUnknownKind, 0};
        TraceStrL1("CUnitCoreModuleData %d", __LINE__);
        return 0;
    }
    SeqLimitFacts::Feeder* facts = PriSeqLimitFeeder(i);
    const std::int32_t supported = KeptIfSilent(facts != nullptr ? &facts->placeMode : nullptr, [&] {
        std::int16_t shape = 0;
        std::int32_t made = 0;
        if (PriShapeIndex("PriCheckPartsPlacingBoard", i, &shape, &own))
            CheckPlaceModeSupport(*m_pModule, shape, &made, &own);
        return made;
    });
    if (supported != 0) d.MinX += kPlaceModeMargin;
    // With the trace off, a shift well inside the range needs no rounding.
    const bool quiet = m_pSeqLimitFacts != nullptr ? m_pSeqLimitFacts->quiet : TraceGetSink() == nullptr;
    if (quiet && RoundsWithin(d.PosX - d.PanelSizeX / 2 + d.OffsetX, d.MinX, d.MaxX)) return 1;
    const double shift = Shift(d, d.PosX);
    TraceStrD1("dPlaceDataXShift = ", shift);
    if (shift > d.MaxX || shift < d.MinX) {
        TraceStrL4("!!!PlacePosX RangeOver", static_cast<std::int32_t>(kind), p, paired, i);
        TraceStrD4("X,Y,OffsetX,PanelX", d.PosX, d.PosY, d.OffsetX, d.PanelSizeX);
        TraceStrD2("MinX,MaxX", d.MinX, d.MaxX);
        return 0;
    }
    return 1;
}

int CUnitCorePlaceSeq::PriCheckMovementPossibleRange2(std::int16_t i, PlacePosLimitData& d, char* shapeName,
                                                      ErrStatus* status) {
    SeqLimitFacts::Feeder* facts = PriSeqLimitFeeder(i);
    if (facts != nullptr && facts->no2DCheckName.has_value()) {
        std::memcpy(shapeName, facts->no2DCheckName->data(), kShapeNameSize);
        return 1;
    }
    const std::uint64_t before = TraceWriteCount();
    const ErrStatus given = *status;
    std::int16_t shape = 0;
    if (!PriShapeIndex("PriCheckMovementPossibleRange2", i, &shape, status)) return 0;
    m_pShape->GetProgShapeName(shape, shapeName, status);
    std::int32_t top2D = 0;
    if (!m_pShape->GetProgDoTop2DCheck(shape, &top2D, status)) return 0;
    if (top2D == 0) {
        if (facts != nullptr && TraceWriteCount() == before && SameStatus(given, *status)) {
            facts->no2DCheckName.emplace();
            std::memcpy(facts->no2DCheckName->data(), shapeName, kShapeNameSize);
        }
        return 1;
    }
    ErrStatus own{0, 0};
    PriGetRead2DPos(i, &d.Pos2DX, &d.Pos2DY, &own);
    const double shift = RoundDown(d.Pos2DX - d.PanelSizeX / 2 + d.OffsetX + 0.0001, 3);
    if (shift > d.MaxX || shift < d.MinX) {
        Trace("!!!2DCodePosX RangeOver");
        return 0;
    }
    return 1;
}

int CUnitCorePlaceSeq::PriGetRead2DPos(std::int16_t i, double* x, double* y, ErrStatus* status) {
    const PlaceSeqRecord& r = Record(i);
    double offX = 0, offY = 0, cx = 0, cy = 0, rx = 0, ry = 0;
    if (!GetProgPlaceOffsetX(i, &offX, status) || !GetProgPlaceOffsetY(i, &offY, status) ||
        !Get2DCenter(i, &cx, &cy, status))
        return 0;
    RotatePoint(cx + offX, cy + offY, r.PlaceQ, &rx, &ry);
    return PriPanelPoint("PriGetRead2DPos", r.PlacePosX + rx, r.PlacePosY + ry, r.BoardNum, x, y, status);
}

int CUnitCorePlaceSeq::PriCheckPlaceDevPos(std::int16_t i, PlacePosLimitData& d, char* partNum, char* shapeName,
                                           char* avlName, ErrStatus* status) {
    SeqLimitFacts::Feeder* facts = PriSeqLimitFeeder(i);
    if (facts != nullptr && facts->noDeviationMarks) return 1;
    const std::uint64_t before = TraceWriteCount();
    const ErrStatus given = *status;
    bool marks = false;
    const int answer = PriCheckPlaceDevPosSteps(i, d, partNum, shapeName, avlName, status, &marks);
    if (facts != nullptr && answer == 1 && !marks && TraceWriteCount() == before && SameStatus(given, *status))
        facts->noDeviationMarks = true;
    return answer;
}

int CUnitCorePlaceSeq::PriCheckPlaceDevPosSteps(std::int16_t i, PlacePosLimitData& d, char* partNum, char* shapeName,
                                                char* avlName, ErrStatus* status, bool* marks) {
    const PlaceSeqRecord& r = Record(i);
    std::int16_t count = 0;
    ErrStatus own{0, 0};
    m_pFeeder->GetPartNumDataCnt(r.UnitPosID, r.FeederID, r.FeederSubSlot, &count, &own);
    if (count <= 0) {
        std::int16_t shape = 0;
        if (GetProgShpIndex(i, &shape, status) && PriCheckPlaceDevPosOfShape(i, shape, d, status, marks)) return 1;
        GetProgPartNum(i, partNum, &own);
        GetProgShapeName(i, shapeName, &own);
        return 0;
    }
    std::int16_t row = -1;
    CUnitCoreAVLData* avl = CUnitCoreAVLData::GetInstance(CoreIndex());
    if (avl == nullptr || !m_pFeeder->GetProgFdrAVLDataIndexByFdrID(r.UnitPosID, r.FeederID, r.FeederSubSlot, &row, status))
        return 1;
    for (std::int16_t k = 0; k < count; ++k) {
        std::int16_t part = 0, shape = 0;
        if (!avl->GetAVLPartNumDataByIdx(row, k, &part, status) || !m_pPartNum->GetProgPartShapeIdx(part, &shape, status))
            return 0;
        if (PriCheckPlaceDevPosOfShape(i, shape, d, status, marks)) continue;
        m_pPartNum->GetProgPartNum(part, partNum, &own);
        m_pShape->GetProgShapeName(shape, shapeName, &own);
        m_pFeeder->GetProgAVLName(r.UnitPosID, r.FeederID, r.FeederSubSlot, avlName, &own);
        return 0;
    }
    return 1;
}

int CUnitCorePlaceSeq::PriCheckPlaceDevPosOfShape(std::int16_t i, std::int16_t shape, PlacePosLimitData& d,
                                                  ErrStatus* status, bool* hasMarks) {
    std::int32_t check = 0;
    if (!m_pShape->GetCheckPlacingDeviations(shape, &check, status)) return 0;
    if (check == 0) return 1;
    *hasMarks = true;
    double q = 0, offX = 0, offY = 0;
    std::int16_t marks = 0;
    if (!GetProgPlacePosQ(i, &q, status) || !GetProgPlaceOffsetX(i, &offX, status) ||
        !GetProgPlaceOffsetY(i, &offY, status) || !m_pShape->GetProgPlaceDeviateMarkCnt(shape, &marks, status))
        return 0;
    for (std::int16_t k = 0; k < marks; ++k) {
        double mx = 0, my = 0, rx = 0, ry = 0;
        if (!m_pShape->GetProgPlaceDeviateMarkPos(shape, k, &mx, &my, status)) return 0;
        RotatePoint(mx + offX, my + offY, q, &rx, &ry);
        d.DevPosX = RoundOff(rx + d.PosX, 3);
        d.DevPosY = RoundOff(ry + d.PosY, 3);
        if (CompareDoubleDigits(d.DevPosX, d.PanelSizeX, 4) > 0 || CompareDoubleDigits(d.DevPosX, 0.0, 4) < 0) {
            Trace("!!!PlaceDEVPos PanelOverX");
            return 0;
        }
        if (CompareDoubleDigits(d.DevPosY, d.PanelSizeY, 4) > 0 || CompareDoubleDigits(d.DevPosY, 0.0, 4) < 0) {
            Trace("!!!PlaceDEVPos PanelOverY");
            return 0;
        }
        const double shift = Shift(d, d.DevPosX);
        if (CompareDoubleDigits(shift, d.MaxX, 4) > 0 || CompareDoubleDigits(shift, d.MinX, 4) < 0) {
            Trace("!!!PlaceDEVPos RangeOverX");
            return 0;
        }
    }
    return 1;
}

void CUnitCorePlaceSeq::PriRecordDupSeqExtremes(std::int16_t i, const PlacePosLimitData& d, DupExtremes& e) {
    CDupSeqBoardInfo* dup = CDupSeqBoardInfo::GetInstance();
    if (dup == nullptr) return;
    const auto index = static_cast<std::uint16_t>(i);
    if (!e.started) {
        for (int k = 0; k < 4; ++k) dup->SetSeqIndex(k, index);
        e = {d.PosX, d.PosX, d.PosY, d.PosY, true};
        return;
    }
    // Ties go to the later sequence.
    const bool replace[4] = {d.PosX >= e.maxX, d.PosX <= e.minX, d.PosY >= e.maxY, d.PosY <= e.minY};
    for (int k = 0; k < 4; ++k)
        if (replace[k]) dup->SetSeqIndex(k, index);
    if (replace[0]) e.maxX = d.PosX;
    if (replace[1]) e.minX = d.PosX;
    if (replace[2]) e.maxY = d.PosY;
    if (replace[3]) e.minY = d.PosY;
}

int CUnitCorePlaceSeq::PriCheckDupSeqBoards(std::uint32_t kind, PlacePosLimitData& d, ErrStatus* status) {
    CDupSeqBoardInfo* dup = CDupSeqBoardInfo::GetInstance();
    for (int j = 0; j < CDupSeqBoardInfo::kEntries; ++j) {
        const auto s = static_cast<std::int16_t>(dup->GetSeqIndex(j));
        const std::int16_t b = dup->GetBoardNum(j);
        if (b < 0) continue;
        d.ClearSequence();
        ErrStatus step{0, 0};
        if (!GetProgPlacePosXY(s, b, &d.PosX, &d.PosY, &step)) continue;
        char partNum[64] = {}, shapeName[64] = {}, avlName[64] = {};
        std::uint16_t mask = 0;
        int type = 0;
        if (!PriCheckPartsPlacingBoard(kind, s, d, &step)) {
            type = 12;
        } else if (!PriCheckMovementPossibleRange(kind, s, d, &step) ||
                   !PriCheckMovementPossibleRange2(s, d, shapeName, &step) ||
                   !PriCheckPlaceDevPos(s, d, partNum, shapeName, avlName, &step)) {
            type = 13;
        } else if (!GetHolderPlacingEnable(kind, s, d, &mask, &step)) {
            switch (step.ErrCode & 0xFFFFu) {
                case kMsg5C59:
                case kMsg5C5E: type = 14; break;
                case kMsg5C6F: type = 15; break;
                case kMsg5C70: type = 16; break;
                case kMsg5C73: type = 17; break;
                default: break;
            }
        }
        if (type == 0) continue;
        ErrStatus code{0, 0};
        if (!dup->GetErrorCode(type, &code)) {
            *status = code;
            return 0;
        }
        if (dup->IsReported(0, b, &code)) continue;
        dup->SetReportedErr(j, code.ErrCode);
        double lx = 0, ly = 0;
        ErrStatus own{0, 0};
        m_pBoard->GetProgBoardLocX(b, &lx, &own);
        m_pBoard->GetProgBoardLocY(b, &ly, &own);
        PriReportLimit(code.ErrCode, {std::to_string(b), Mm(lx), Mm(ly)}, status);
    }
    return 1;
}

int CUnitCorePlaceSeq::PriKeptPartSizeXY(std::int16_t i, std::int32_t* x, std::int32_t* y, ErrStatus* status) {
    SeqLimitFacts::Feeder* facts = status != nullptr && x != nullptr && y != nullptr ? PriSeqLimitFeeder(i) : nullptr;
    if (facts != nullptr && facts->partSize.has_value()) {
        *x = (*facts->partSize)[0];
        *y = (*facts->partSize)[1];
        return 1;
    }
    const std::uint64_t before = TraceWriteCount();
    const ErrStatus given = status != nullptr ? *status : ErrStatus{0, 0};
    if (!GetProgVAPartSizeXY(i, x, y, status)) return 0;
    if (facts != nullptr && TraceWriteCount() == before && SameStatus(given, *status))
        facts->partSize = std::array<std::int32_t, 2>{*x, *y};
    return 1;
}

int CUnitCorePlaceSeq::PriKeptHolderSize(std::int16_t i, ErrStatus* status) {
    const CDupSeqBoardInfo* dup = CDupSeqBoardInfo::GetInstance();
    SeqLimitFeeder* f = status != nullptr && m_pModule != nullptr && (dup == nullptr || dup->GetCount() != 1)
                            ? PriSeqLimitFeeder(i)
                            : nullptr;
    if (f == nullptr) return PriCheckHolderPlacingEnableSize(i, status);
    const PlaceSeqRecord& r = Record(i);
    if (f->HolderSizePassed(r)) return 1;
    const StepMarks before = StepMarks::Now(status);
    const std::int32_t sensor = m_pModule->GetPanelHeightSensorFlag();
    const int answer = PriCheckHolderPlacingEnableSize(i, status);
    if (answer == 1 && StepMarks::Now(status).Silent(before) && m_pModule->GetPanelHeightSensorFlag() == sensor)
        f->holderSizePassed.push_back(SeqLimitFeeder::HolderTool(r));
    return answer;
}
