// Dipping and stacking programs: one usable flux unit, part sizes for dipping and for dump
// positions, the order of stacked and place-before sequences (same board, reference without
// regard to case), the heads able to dip or stack on a Kes module, the slow dipping speed of a
// VK tool and the soft place mode of stacked parts. Sets DipEnable and StackEnable.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"

#include "ModuleClasses/Unit/ProdProg/Common/DisplayName.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/PassFacts.h"
#include "ModuleClasses/Unit/ProdProg/Shared/SlotNumbering.h"
#include "platform/Trace.h"

#include <array>
#include <cstdio>
#include <strings.h>

namespace {

constexpr std::uint32_t kFluxUnitCount = kMsg5C60;
constexpr std::uint32_t kStackOrder = kMsg5C61;
constexpr std::uint32_t kPlaceBeforeOrder = kMsg5C62;
constexpr std::uint32_t kDipPartSize = kMsg5C63;
constexpr std::uint32_t kDumpPartSize = kMsg5C64;
constexpr std::uint32_t kFluxUnitSide = kMsg5C65;
constexpr std::uint32_t kDipHead = kMsg5C6D;
constexpr std::uint32_t kStackHead = kMsg5C6E;
constexpr std::uint32_t kSlowDipSpeed = kMsg5CCB;
constexpr std::uint32_t kStackSoftPlace = kMsgB018;

constexpr std::int32_t kMaxPartSize = 43500;   // µm, dipping and dump positions
constexpr std::int32_t kMaxDipSize121 = 20000;  // µm, dipping in a flux unit of kind 121
constexpr double kMaxSlowDipSpeed = 0.3;

// The heads of a Kes module that can dip and stack.
constexpr std::int16_t kDipStackHeads[] = {4, 5, 8, 9, 10, 15, 16, 17, 19, 27};

bool CanDipOrStack(std::int16_t head) {
    for (const std::int16_t h : kDipStackHeads)
        if (h == head) return true;
    return false;
}

int Fail(int number) {
    TraceStrL1("ChkDipStack PrgNG", number);
    return 0;
}

}  // namespace

int CUnitCorePlaceSeq::ChkDipStack(std::int32_t, ErrStatus* status) {
    NGPRejectUnitTable reject{};
    if (m_pFeeder == nullptr || m_pModule == nullptr || m_pShape == nullptr) return 0;
    m_pFeeder->GetProgNGPRejectUnitInfo(&reject, status);
    if (m_usCount == 0) {
        Trace("ChkDipStack PrgOK1");
        return 1;
    }
    const auto n = static_cast<std::int16_t>(m_usCount);
    // What a feeder's placements share, had without a trace line and with the status untouched:
    // that its shape does not dip, and its shape, flux flag and dump position.
    struct ShapeFacts {
        bool noFlux = false;
        std::optional<std::array<std::int32_t, 3>> shape;
    };
    FactsByFeeder<ShapeFacts> byFeeder(status != nullptr ? m_pFeeder->FeederCount() : 0);
    const auto silent = [&](std::uint64_t before, const ErrStatus& given) {
        return TraceWriteCount() == before && given.ErrCode == status->ErrCode && given.SubErrCode == status->SubErrCode;
    };
    bool anyDip = false;
    // A feeder whose shape does not dip (kept) leaves nothing to ask of its other placements.
    FeederWalk fluxWalk(m_pFeederRuns, m_pRecords, n);
    for (std::int16_t j = 0; j < n && !anyDip; j = static_cast<std::int16_t>(fluxWalk.Next(j))) {
        ShapeFacts* facts = byFeeder.For(m_pRecords, n, j);
        if (facts != nullptr && facts->noFlux) continue;
        const std::uint64_t before = TraceWriteCount();
        const ErrStatus given = facts != nullptr ? *status : ErrStatus{0, 0};
        std::int16_t shape = 0;
        std::int32_t flux = 0;
        if (!PriShapeIndex("ChkFluxUnit", j, &shape, status)) {
            Trace("ChkDipStack PrgNG1");
            return 0;
        }
        if (!m_pShape->GetProgDoFlux(shape, &flux, status)) {
            Trace("ChkDipStack PrgNG2");
            return 0;
        }
        anyDip = flux != 0;
        if (facts != nullptr && !anyDip && silent(before, given)) facts->noFlux = true;
        if (facts == nullptr || !facts->noFlux) fluxWalk.Busy();
    }
    m_lDipEnable = 0;
    m_lStackEnable = 0;
    // With the module's record its getters answer with no line: the head step is asked only on a
    // paired module (kind 6), where it decides.
    std::uint32_t kind = 0;
    ErrStatus own{0, 0};
    const bool record = m_pModule->HasRecord() && m_pModule->GetProgModuleKind(&kind, &own);
    // A placement of a kept shape that neither dips nor dumps, with no stack target and no
    // place-before reference, passes every step with no line once the flux unit is done.
    const auto passes = [&](const ShapeFacts* facts) {
        return record && facts != nullptr && facts->shape.has_value() && (*facts->shape)[1] == 0 &&
               (*facts->shape)[2] == 0 && (m_lDipEnable != 0 || !anyDip);
    };
    // Where no placement names a reference, a feeder's first placement that leaves such a shape
    // kept leaves nothing to do for the feeder's others.
    FeederWalk walk(m_pFeederRuns, m_pRecords, n);
    if (m_pFeederRuns == nullptr || m_pFeederRuns->OrderRefs()) walk.Busy();
    for (std::int16_t j = 0; j < n; j = static_cast<std::int16_t>(walk.Next(j))) {
        std::int16_t shape = 0, dump = 0;
        std::int32_t flux = 0;
        bool stacked = false;
        ShapeFacts* facts = byFeeder.For(m_pRecords, n, j);
        const PlaceSeqRecord& r = m_pRecords[j];
        // Told once the placement is done, whatever way it ends.
        const struct Settle {
            FeederWalk& walk;
            const ShapeFacts* facts;
            const decltype(passes)& others;
            ~Settle() {
                if (!others(facts)) walk.Busy();
            }
        } settle{walk, facts, passes};
        if (passes(facts) && r.StackTarget[0] == '\0' && r.PlaceBefore[0] == '\0') continue;
        if (facts != nullptr && facts->shape.has_value()) {
            shape = static_cast<std::int16_t>((*facts->shape)[0]);
            flux = (*facts->shape)[1];
            dump = static_cast<std::int16_t>((*facts->shape)[2]);
        } else {
            const std::uint64_t before = TraceWriteCount();
            const ErrStatus given = facts != nullptr ? *status : ErrStatus{0, 0};
            if (!PriShapeIndex("ChkFluxUnit", j, &shape, status)) return Fail(1);
            if (!m_pShape->GetProgDoFlux(shape, &flux, status)) return Fail(2);
            if (!m_pShape->GetProgDumpPosition(shape, &dump, status)) return Fail(3);
            if (facts != nullptr && silent(before, given)) facts->shape = std::array<std::int32_t, 3>{shape, flux, dump};
        }
        if (m_lDipEnable == 0 && anyDip) {
            if (!PriChkFluxUnit(j, status)) return Fail(5);
            m_lDipEnable = 1;
        }
        if (!PriChkDipPartsSize(j, flux != 0, dump, status)) return Fail(6);
        if (!PriChkStackOrder(j, &stacked, status)) return Fail(7);
        if (!PriChkPlaceBeforeOrder(j, status)) return Fail(8);
        if ((!record || (kind == 6 && (flux != 0 || stacked))) && !PriChkDipStackHead(j, flux != 0, stacked, status))
            return Fail(9);
        if (!PriChkSlowDippingDownSpeed(j, flux != 0, status)) return Fail(10);
        if (!PriChkStackHiSpeedSoft(j, stacked, status)) return Fail(11);
    }
    Trace("ChkDipStack PrgOK2");
    return 1;
}

int CUnitCorePlaceSeq::PriChkFluxUnit(std::int16_t j, ErrStatus* status) {
    FluxUnitTable units{};
    if (!m_pFeeder->GetProgFluxUnitInfo(&units, status)) {
        Trace("PriChkFluxUnit PrgNG1");
        return 0;
    }
    const PlaceSeqRecord& r = Record(j);
    if (units.count == 1) {
        std::uint32_t kind = 0;
        ErrStatus own{0, 0};
        if (m_pModule->GetProgModuleKind(&kind, &own) && (kind == 6 || kind == 7) &&
            GetPosSide(units.entry[0].feederId) == 1)
            PriReportSeq(kFluxUnitSide, r, status);
        return 1;
    }
    char count[16];
    std::snprintf(count, sizeof count, "%ld", static_cast<long>(units.count));
    PriReportSeq(kFluxUnitCount, r, status, count);
    return 1;
}

int CUnitCorePlaceSeq::PriChkDipPartsSize(std::int16_t j, bool doesFlux, std::int16_t dump, ErrStatus* status) {
    if (m_lDipEnable == 0) return 1;
    if (doesFlux) {
        if (PriChkPartsSizeSub(j, true, status)) return 1;
        Trace("PriChkDipPartsSize PrgNG2");
        return 0;
    }
    if (dump != 0 && !PriChkPartsSizeSub(j, false, status)) {
        Trace("PriChkDipPartsSize PrgNG1");
        return 0;
    }
    return 1;
}

int CUnitCorePlaceSeq::PriChkPartsSizeSub(std::int16_t j, bool dipping, ErrStatus* status) {
    std::int32_t x = 0, y = 0;
    if (!GetProgVAPartSizeXY(j, &x, &y, status)) return 0;
    const PlaceSeqRecord& r = Record(j);
    if (x > kMaxPartSize || y > kMaxPartSize) {
        PriReportSeq(dipping ? kDipPartSize : kDumpPartSize, r, status);
        return 1;
    }
    if (!dipping) return 1;
    std::int16_t head = 0;
    FluxUnitTable units{};
    if (!m_pModule->GetProgHeadType1(&head, status) || !m_pFeeder->GetProgFluxUnitInfo(&units, status)) return 0;
    if ((head == 4 || head == 8 || head == 17) && units.count > 0 && units.entry[0].recogCode == 121 &&
        (x > kMaxDipSize121 || y > kMaxDipSize121))
        PriReportSeq(kDipPartSize, r, status);
    return 1;
}

int CUnitCorePlaceSeq::PriChkStackOrder(std::int16_t j, bool* stacked, ErrStatus* status) {
    *stacked = false;
    const PlaceSeqRecord& r = Record(j);
    if (r.StackTarget[0] == '\0') return 1;
    m_lStackEnable = 1;
    *stacked = true;
    // The part stacked on must be placed first: a later sequence with the target's reference.
    for (std::int16_t i = static_cast<std::int16_t>(j + 1); i < static_cast<std::int16_t>(m_usCount); ++i) {
        const PlaceSeqRecord& other = Record(i);
        if (other.BoardNum != r.BoardNum || strcasecmp(other.Ref, r.StackTarget) != 0) continue;
        PriReportSeq(kStackOrder, r, status, r.StackTarget);
        break;
    }
    return 1;
}

int CUnitCorePlaceSeq::PriChkPlaceBeforeOrder(std::int16_t j, ErrStatus* status) {
    const PlaceSeqRecord& r = Record(j);
    if (r.PlaceBefore[0] == '\0') return 1;
    // The sequence must come before the one it names: an earlier sequence with that reference.
    for (std::int16_t i = 0; i < j; ++i) {
        const PlaceSeqRecord& other = Record(i);
        if (other.BoardNum != r.BoardNum || strcasecmp(other.Ref, r.PlaceBefore) != 0) continue;
        PriReportSeq(kPlaceBeforeOrder, r, status, r.PlaceBefore);
        break;
    }
    return 1;
}

// The module of the own core index decides, so that each lane is judged by its own module.
int CUnitCorePlaceSeq::PriChkDipStackHead(std::int16_t j, bool doesFlux, bool stacked, ErrStatus* status) {
    std::uint32_t kind = 0;
    ErrStatus own{0, 0};
    if (!m_pModule->GetProgModuleKind(&kind, &own) || kind != 6 || (!doesFlux && !stacked)) return 1;
    std::int16_t head1 = 0, head2 = 0;
    m_pModule->GetProgHeadType1(&head1, &own);
    m_pModule->GetProgHeadType2(&head2, &own);
    if (CanDipOrStack(head1) == CanDipOrStack(head2)) return 1;
    const PlaceSeqRecord& r = Record(j);
    if (CanDipOrStack(r.HolderNum / 100 - 1 == 0 ? head1 : head2)) return 1;
    char name1[DISPLAY_NAME_MAX], name2[DISPLAY_NAME_MAX];
    GetHeadTypeName(static_cast<std::uint16_t>(head1), name1);
    GetHeadTypeName(static_cast<std::uint16_t>(head2), name2);
    if (doesFlux) PriReportSeq(kDipHead, r, status, name1, name2);
    if (stacked) PriReportSeq(kStackHead, r, status, name1, name2);
    return 1;
}

int CUnitCorePlaceSeq::PriChkSlowDippingDownSpeed(std::int16_t j, bool doesFlux, ErrStatus* status) {
    if (!doesFlux) return 1;
    std::int16_t head = 0, tool = 0, shape = 0;
    if (!m_pModule->GetProgHeadType1(&head, status)) return 0;
    if ((head == 20 || head == 25) && !GetProgToolKind(j, &tool, status)) return 0;
    double speed = 0.0;
    if (!PriShapeIndex("PriChkSlowDippingDownSpeed", j, &shape, status) ||
        !m_pShape->GetProgSlowDippingDownSpeed(shape, &speed, status))
        return 0;
    if ((head == 20 || head == 25) && tool == 1 && speed > kMaxSlowDipSpeed) {
        char text[32], name[DISPLAY_NAME_MAX];
        std::snprintf(text, sizeof text, "%.1f", speed);
        GetHeadTypeNameWithTool(static_cast<std::uint16_t>(head), static_cast<std::uint16_t>(tool), name);
        PriReportSeq(kSlowDipSpeed, Record(j), status, text, name);
    }
    return 1;
}

int CUnitCorePlaceSeq::PriChkStackHiSpeedSoft(std::int16_t j, bool stacked, ErrStatus* status) {
    if (!stacked) return 1;
    std::int16_t shape = 0, mode = 0;
    if (!PriShapeIndex("PriChkStackHiSpeedSoft", j, &shape, status)) return 0;
    ErrStatus own{0, 0};
    m_pShape->GetProgSoftPlaceMode(shape, &mode, &own);
    if (mode == 0) return 1;
    char name[64] = {}, text[16];
    m_pShape->GetProgShapeName(shape, name, &own);
    std::snprintf(text, sizeof text, "%d", static_cast<int>(mode));
    const char* const args[] = {name, text};
    *status = {kStackSoftPlace, 0};
    return ReportCheckError(2, args, status);
}
