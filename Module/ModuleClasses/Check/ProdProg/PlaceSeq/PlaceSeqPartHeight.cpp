// The height of each placed part against the module's head: the top of the part (board above the
// pallet, less the panel retainer, plus place Z and the part height) within the head's part
// height limit (kMsg5CAD), a nozzle that reaches that height on ZUR and ZOM heads (kMsg5CAE), and the
// shape's place offset Z keeping the nozzle within the head's Z stroke (kMsg5CC7, a warning).
// Heights are in mm, nozzle lengths and the heights a nozzle reaches in µm.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"

#include "ModuleClasses/Check/ProdProg/Module/ModuleProcessOptionChecks.h"
#include "ModuleClasses/Unit/ProdProg/AVL/CUnitCoreAVLData.h"
#include "ModuleClasses/Unit/ProdProg/Board/CUnitCoreBoardData.h"
#include "ModuleClasses/Unit/ProdProg/Common/DisplayName.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/Nest/CUnitCoreNestData.h"
#include "ModuleClasses/Unit/ProdProg/Nozzle/CUnitCoreNozzleData.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/PassFacts.h"
#include "platform/NumericHelpers.h"
#include "platform/Trace.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

// Walks the placements in order and works out for each how high the top of its part ends up, then
// tests that height against the head's part height limit, the nozzle's reach and the Z stroke, in
// that order. A placement that fails one of the first two tests skips the rest, so it gives one
// message. Findings go out through the status and the report calls, while the walk itself goes on
// to the last placement and returns 1. Values that hold for a whole feeder are kept in a facts
// record shared by its placements, and inputs that once passed silently are not checked again.
constexpr std::uint32_t kTooTallForHead = kMsg5CAD;
constexpr std::uint32_t kNoNozzleForHeight = kMsg5CAE;
constexpr std::uint32_t kPlaceOffsetZ = kMsg5CC7;

// Only these heads go through the nozzle reach test, and only for them does the Z stroke
// adjustment start from the nozzle length the part needs.
bool NozzleHeightChecked(std::int16_t head) { return head == 3 || head == 8 || head == 17; }
bool IsChuckSocket(std::int32_t socket) { return socket == 1 || socket == 2; }
constexpr std::int32_t kClawSocket = 3;

// The highest part (µm) that a nozzle of a known length places.
struct NozzleReach {
    std::int32_t length, height;
};
// Matched by exact length, never by range: the reach does not rise or fall steadily with the
// length (15500 reaches 9500, 18000 reaches 25400, 21500 only 4000), so a value in between cannot
// be interpolated.
constexpr NozzleReach kNozzleReach[] = {{8500, 13000}, {15500, 9500}, {18000, 25400}, {21500, 4000}, {26000, 17400}};

}  // namespace

// One record serves the placements of a feeder within one run of the check, where the head stays
// the same. The tool kind can change between placements, which is why the stroke limit carries its
// own key. Each function that takes a pointer to this record also accepts null and then works the
// values out anew.
struct CUnitCorePlaceSeq::PartHeightFacts {
    std::optional<double> height, offsetZ;
    std::optional<NozzleReachFacts> reach;
    std::optional<int> nozzleInRange;
    std::optional<ZStrokeAdjustment> adjustment;
    // The Z stroke limit of the head and tool kind it was had for.
    struct ZStroke {
        std::int16_t head, tool;
        double limit;
    };
    std::optional<ZStroke> zStroke;
    // What else a placement's steps go by: its place Z, the tool kind and height limit, and the
    // status it comes with. A placement with the inputs of one whose steps wrote no line, made no
    // report and left the status as it was passes the same way: it is not checked again.
    struct Inputs {
        double placeZ;
        std::int16_t tool;
        double limit;
        std::uint32_t code, sub;
        // Doubles are compared exactly, so the smallest difference in place Z or limit means a
        // full check, never a wrongly skipped one.
        bool operator==(const Inputs&) const = default;
    };
    // Keeps the linear search short. Once eight inputs are stored, further new ones are still
    // checked in full, they are just not remembered.
    static constexpr std::size_t kMaxPassed = 8;
    std::vector<Inputs> passed;
};

int CUnitCorePlaceSeq::CheckPartHeightPlaceable(ErrStatus* status) {
    ErrStatus own{0, 0};
    std::int16_t head = 0, tool = 0;
    m_pModule->GetProgHeadType1(&head, &own);
    double limit = 0;
    m_pModule->GetPartHeightLimit(head, &limit, 0);
    std::uint16_t n = 0;
    m_pFeeder->GetProgTotalPlaceSeq(&n, &own);
    // Record(i) is read for each index below n, so the program's count must not exceed the records
    // held here.
    n = std::min(n, m_usCount);
    if (n == 0) return 1;
    double base = 0, panel = 0, pallet = 0;
    // The board counts only when both thicknesses were read and are above zero; otherwise base
    // starts at 0. With a panel of 5.0 and a pallet of 3.4 it is 1.6, and a retainer of 500 µm
    // then brings it to 1.1. The retainer is taken off in either case.
    if (m_pBoard != nullptr && m_pBoard->GetProgPanelThickness(&panel, &own) &&
        m_pBoard->GetProgPaletteThickness(&pallet, &own) && panel > 0.0001 && pallet > 0.0001)
        base = panel - pallet;
    base -= m_pModule->GetPanelRetainerThickness() / 1000.0;
    char headName[DISPLAY_NAME_MAX] = {};
    GetHeadTypeName(static_cast<std::uint16_t>(head), headName, sizeof headName);
    FactsByFeeder<PartHeightFacts> byFeeder(m_pFeeder->FeederCount(), m_pFeederRuns, m_pRecords, m_usCount);
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(n); ++i) {
        const PlaceSeqRecord& r = Record(i);
        PartHeightFacts* facts = byFeeder.For(r);
        double placeZ = 0;
        GetProgPlacePosZ(i, &placeZ, &own);
        // On these heads the height limit depends on the tool kind, so it is read again for each
        // placement. On other heads the tool stays 0 and the limit read before the loop holds
        // throughout.
        if (head == 20 || head == 25) {
            GetProgToolKind(i, &tool, &own);
            m_pModule->GetPartHeightLimit(head, &limit, tool);
        }
        // Without a feeder record or a status there is nothing to key on, and the placement goes
        // through all steps.
        std::vector<PartHeightFacts::Inputs>* passed = facts != nullptr && status != nullptr ? &facts->passed : nullptr;
        const PartHeightFacts::Inputs inputs =
            passed != nullptr ? PartHeightFacts::Inputs{placeZ, tool, limit, status->ErrCode, status->SubErrCode}
                              : PartHeightFacts::Inputs{};
        if (passed != nullptr && std::find(passed->begin(), passed->end(), inputs) != passed->end()) continue;
        // Must be taken before the first step that can trace or report; the comparison at the end
        // of the loop body relies on it to tell whether this placement was silent.
        const StepMarks before = StepMarks::Now(status);
        const double height = KeptIfSilent(facts != nullptr ? &facts->height : nullptr, [&] {
            double h = 0;
            GetMaxPartHeightOfSeq(i, &h, &own);
            return h;
        });
        // With a base of 1.1, a place Z of 0.2 and a part of 8.0 the top is at 9.3 mm.
        const double top = base + placeZ + height;
        if (CompareDoubleDigits(limit, top, 4) < 0) {
            PriReportSeq(kTooTallForHead, r, status, std::to_string(r.SeqID).c_str(), headName);
            continue;
        }
        // The nozzle test fails by returning 0 and leaves the message to this caller, unlike the
        // place offset step, which reports for itself.
        if (NozzleHeightChecked(head) && !PriCheckNozzleForPartHeight(head, i, top, status, facts)) {
            PriReportSeq(kNoNozzleForHeight, r, status, std::to_string(r.SeqID).c_str());
            continue;
        }
        PriCheckPlaceOffsetZ(head, i, limit, top, placeZ, tool, status, facts);
        // Only a placement that got past both tests above arrives here, and a report from the
        // place offset step also keeps it off the list. A skipped repeat therefore never hides a
        // trace line or a message.
        if (passed != nullptr && passed->size() < PartHeightFacts::kMaxPassed && StepMarks::Now(status).Silent(before))
            passed->push_back(inputs);
    }
    return 1;
}

// Returns 1 whether or not the offset fits; the finding is visible only through the status and the
// report.
int CUnitCorePlaceSeq::PriCheckPlaceOffsetZ(std::int16_t head, std::int16_t i, double limit, double top,
                                            double placeZ, std::int16_t tool, ErrStatus* status,
                                            PartHeightFacts* facts) {
    ErrStatus own{0, 0};
    double zLimit = 0;
    const double offsetZ = KeptIfSilent(facts != nullptr ? &facts->offsetZ : nullptr, [&] {
        double z = 0;
        GetProgPlaceOffsetZ(i, &z, &own);
        return z;
    });
    // The kept limit is good only for the same head and tool kind; a placement with another tool
    // kind reads its own and replaces it.
    if (facts != nullptr && facts->zStroke.has_value() && facts->zStroke->head == head && facts->zStroke->tool == tool) {
        zLimit = facts->zStroke->limit;
    } else {
        const std::uint64_t before = TraceWriteCount();
        GetPlaceZStrokeLimit(head, &zLimit, tool);
        // Kept only if the call wrote no trace line, so a call that does trace is made again for
        // the next placement and its line appears there too.
        if (facts != nullptr && TraceWriteCount() == before) facts->zStroke = PartHeightFacts::ZStroke{head, tool, zLimit};
    }
    const ZStrokeAdjustment a = KeptIfSilent(facts != nullptr ? &facts->adjustment : nullptr,
                                             [&] { return PriZStrokeAdjustment(head, i, &own); });
    if (a.ok) {
        // A nozzle shorter than the standard one raises the limit by the difference: on head 3,
        // 8.5 against 15.5 adds 7.0, so a limit of -10 becomes -3. A length of 0 means no length
        // correction, as for claw nozzles, which bring an extra instead.
        if (a.length != 0) zLimit += a.standard - a.length;
        if (a.extra != 0) zLimit += a.extra;
    }
    const double g = offsetZ + top;
    // The sign of g picks the bound: from 0 upward it must not exceed the part height limit, below
    // 0 it must not drop under the adjusted stroke limit. With a stroke limit of -3, a g of -2
    // passes and a g of -4 is reported.
    if (g >= 0 ? CompareDoubleDigits(limit, g, 4) >= 0 : CompareDoubleDigits(g, zLimit, 4) >= 0) return 1;
    const PlaceSeqRecord& r = Record(i);
    char shape[64] = {}, headName[DISPLAY_NAME_MAX] = {};
    GetProgShapeName(i, shape, &own);
    GetHeadTypeName(static_cast<std::uint16_t>(head), headName, sizeof headName);
    char t[6][24];
    std::snprintf(t[0], sizeof t[0], "%6.3f", offsetZ);
    std::snprintf(t[1], sizeof t[1], "%d", static_cast<int>(r.BoardNum));
    std::snprintf(t[2], sizeof t[2], "%6.3f", placeZ);
    std::snprintf(t[3], sizeof t[3], "%6.3f", g);
    std::snprintf(t[4], sizeof t[4], "%3.2f", zLimit);
    std::snprintf(t[5], sizeof t[5], "%3.2f", limit);
    const char* const args[] = {shape, t[0], t[1], r.Ref, t[2], t[3], headName, t[4], t[5]};
    *status = {kPlaceOffsetZ, 0};
    ReportCheckError(9, args, status);
    return 1;
}

// The placement's part and shape, the shape's nozzle, the nozzle length the part needs and the
// height that nozzle reaches (ok 0 when the named nozzle's data cannot be read).
CUnitCorePlaceSeq::NozzleReachFacts CUnitCorePlaceSeq::PriNozzleReach(std::int16_t head, std::int16_t i,
                                                                        ErrStatus* status) {
    NozzleReachFacts f;
    // Failures of the part, shape, name and needed length reads land here and do not reach the
    // caller's status; only the reach lookup writes to that one.
    ErrStatus own{0, 0};
    GetSeqPrtNumIdx(i, &f.part, &own);
    GetProgShpIndex(i, &f.shape, &own);
    m_pShape->GetProgNzlName(f.shape, f.nozzle, &own);
    if (CUnitCoreNestData* nests = CUnitCoreNestData::GetInstance(CoreIndex()))
        nests->GetNeedNozzleLength(head, f.part, &f.need, &own);
    f.ok = GetMaxPartHeightOfNozzleLength(head, f.nozzle, f.need, &f.reach, status);
    return f;
}

int CUnitCorePlaceSeq::PriCheckNozzleForPartHeight(std::int16_t head, std::int16_t i, double top, ErrStatus* status,
                                                   PartHeightFacts* facts) {
    if (top < 0) return 1;
    // Rounds mm to whole µm: 12.3456 becomes 12346. Adding 0.5 before truncating rounds correctly
    // only for values from 0 upward, which the return above ensures.
    const auto x = TruncToInt64(top * 1000 + 0.5);
    // A failed read of the nozzle's data sets the status: only a reach that was had is kept.
    const NozzleReachFacts f = KeptIfSilent(
        facts != nullptr ? &facts->reach : nullptr, [&] { return PriNozzleReach(head, i, status); },
        [](const NozzleReachFacts& made) { return made.ok != 0; });
    // Always gives 0, so that a failing branch can trace its reason with the figures and return in
    // one statement.
    const auto trace = [&](const char* why) {
        Trace(why);
        TracePrintf("PPZ:NzlLength,PartHeightMax: %lld %d %d", static_cast<long long>(x), f.need, f.reach);
        return 0;
    };
    if (!f.ok) return trace("!!!!! CustumNozzle NG");
    if (f.reach >= x) return 1;
    // A shape that names its nozzle is bound to it, so a short reach fails at once. Only a shape
    // without a name may be served by another nozzle in the nests.
    if (f.nozzle[0] != '\0') return trace("!!!!! NozzleNickName NG");
    std::int32_t length = 0;
    // The length to look for is the one that reaches highest among those this head is given: 8500
    // reaches 13000 on head 3, 18000 reaches 25400 on heads 8 and 17.
    if (head == 3) {
        length = 8500;
    } else if (head == 8 || head == 17) {
        length = 18000;
    } else {
        Trace("!!!!! Illegal HeadType");
        return 0;
    }
    // The answer depends on the shape's diameters and the head's length but not on the top of this
    // part, so it can be kept for the feeder's other placements.
    const int inRange = KeptIfSilent(facts != nullptr ? &facts->nozzleInRange : nullptr, [&] {
        ErrStatus own{0, 0};
        double minimum = 0, maximum = 0;
        m_pShape->GetProgNzlMinDiameter(f.shape, &minimum, &own);
        m_pShape->GetProgNzlMaxDiameter(f.shape, &maximum, &own);
        CUnitCoreNestData* nests = CUnitCoreNestData::GetInstance(CoreIndex());
        return nests != nullptr && nests->IsExistNozzleInSizeRange(0, minimum, maximum, length, 0, -1, 0, 0) ? 1 : 0;
    });
    if (inRange) return 1;
    return trace("!!!!! NotFound Nozzle");
}

int CUnitCorePlaceSeq::GetMaxPartHeightOfNozzleLength(std::int16_t head, const char* nozzle, std::int32_t length,
                                                      std::int32_t* height, ErrStatus* status) {
    // The needed length is looked up first, whatever nozzle is named; the named nozzle's own data
    // decides only when the length is not in the table.
    for (const NozzleReach& n : kNozzleReach)
        if (n.length == length) {
            *height = n.height;
            return 1;
        }
    return GetMaxPartHeightOfNozzleSpec(head, nozzle, height, status);
}

int CUnitCorePlaceSeq::PriNozzleSpec(const char* nozzle, std::int32_t* socket, std::int32_t* length,
                                     std::int32_t* depth, ErrStatus* status) {
    CUnitCoreNozzleSpecData* spec = CUnitCoreNozzleSpecData::GetInstance(CoreIndex());
    std::int32_t kind = 0;
    // The order matters: the type read only proves that the nozzle is known, as its value is not
    // used, and the socket must be read before it can decide whether a chuck depth is wanted. For
    // other sockets the depth keeps the caller's value. A caller that needs no depth may pass
    // null.
    if (spec == nullptr || !spec->GetNozzleType(nozzle, &kind, status) ||
        !spec->GetProgSocketType(nozzle, socket, status) || !spec->GetProgNozzleLength(nozzle, length, status) ||
        (depth != nullptr && IsChuckSocket(*socket) && !spec->GetProgChuckDepth(nozzle, depth, status))) {
        TracePrintf("%s %d %d", nozzle, CoreIndex(), *length);
        return 0;
    }
    return 1;
}

int CUnitCorePlaceSeq::GetMaxPartHeightOfNozzleSpec(std::int16_t head, const char* nozzle, std::int32_t* height,
                                                    ErrStatus* status) {
    // No name is not a failure: the height is left as the caller set it, and the caller then
    // decides by its own value.
    if (nozzle == nullptr || nozzle[0] == '\0') return 1;
    std::int32_t socket = 0, length = 0, depth = 0;
    if (!PriNozzleSpec(nozzle, &socket, &length, &depth, status)) return 0;
    // Without a chuck the reach is 25400 up to a length of 18000 and then shrinks by as much as
    // the nozzle grows: 20000 gives 23400. Both formulas meet at 18000.
    if (!IsChuckSocket(socket)) {
        *height = length < 18000 ? 25400 : 43400 - length;
        return 1;
    }
    std::uint32_t upper = 0;
    CUnitCoreNestData::PriGetChuckLengthLimit(head, static_cast<std::uint32_t>(length),
                                              static_cast<std::uint32_t>(depth), &upper, nullptr);
    *height = static_cast<std::int32_t>(upper);
    return 1;
}

int CUnitCorePlaceSeq::GetMaxPartHeightOfSeq(std::int16_t i, double* height, ErrStatus* status) {
    const PlaceSeqRecord& r = Record(i);
    std::int16_t members = 0, row = -1;
    ErrStatus own{0, 0};
    m_pFeeder->GetPartNumDataCnt(r.UnitPosID, r.FeederID, r.FeederSubSlot, &members, &own);
    CUnitCoreAVLData* avls = CUnitCoreAVLData::GetInstance(CoreIndex());
    // A feeder slot with AVL members takes its height from the AVL data instead of the placement's
    // own part. If there are no members, no AVL data or no row for the slot, the placement's own
    // height is used.
    if (members > 0 && avls != nullptr &&
        m_pFeeder->GetProgFdrAVLDataIndexByFdrID(r.UnitPosID, r.FeederID, r.FeederSubSlot, &row, &own))
        return avls->GetMaxPartHeightOfAVL(row, members, height, status);
    return GetProgHeight(i, height, status);
}

// The change of the Z stroke limit by the shape's nozzle: its length against the standard one
// (the length the part needs on ZUR and ZOM heads) and a claw nozzle's extra Z; ok 0 when the
// needed length or the nozzle's data cannot be had.
CUnitCorePlaceSeq::ZStrokeAdjustment CUnitCorePlaceSeq::PriZStrokeAdjustment(std::int16_t head, std::int16_t i,
                                                                             ErrStatus* status) {
    ZStrokeAdjustment a;
    ErrStatus own{0, 0};
    std::int16_t part = 0, shape = 0;
    char nozzle[64] = {};
    double minimum = 0, maximum = 0;
    GetSeqPrtNumIdx(i, &part, &own);
    GetProgShpIndex(i, &shape, &own);
    m_pShape->GetProgNzlName(shape, nozzle, &own);
    m_pShape->GetProgNzlMinDiameter(shape, &minimum, &own);
    m_pShape->GetProgNzlMaxDiameter(shape, &maximum, &own);
    if (NozzleHeightChecked(head)) {
        CUnitCoreNestData* nests = CUnitCoreNestData::GetInstance(CoreIndex());
        std::int32_t need = 0;
        if (nests == nullptr || !nests->GetNeedNozzleLength(head, part, &need, status)) return a;
        // The standard length is filled in by the call even when it answers no. A needed length
        // that is standard leaves the length at its initial value, so without a named nozzle it
        // brings no correction.
        if (!IsStandardNozzleLength(head, need, &a.standard)) a.length = need / 1000.0;
    } else if (CUnitCoreNozzleSpecData* spec = CUnitCoreNozzleSpecData::GetInstance(CoreIndex())) {
        spec->GetProgMaximumStandardNozzleLength(head, minimum, maximum, &a.standard, &own);
    }
    // Comes last because a named nozzle replaces the length set from the need above, while an
    // unnamed one leaves it in place.
    a.ok = GetNozzleLengthCorrection(head, i, nozzle, &a.length, &a.extra, status);
    return a;
}

// Takes the length in µm and gives the standard one in mm. For a head not listed the standard is
// left untouched.
int CUnitCorePlaceSeq::IsStandardNozzleLength(std::int16_t head, std::int32_t length, double* standard) {
    if (head == 3) {
        *standard = 15.5;
        return length == 15500 ? 1 : 0;
    }
    if (head == 8 || head == 17) {
        *standard = 26.0;
        return length == 26000 ? 1 : 0;
    }
    return 0;
}

int CUnitCorePlaceSeq::GetNozzleLengthCorrection(std::int16_t, std::int16_t i, const char* nozzle, double* length,
                                                 double* extra, ErrStatus* status) {
    if (nozzle == nullptr || nozzle[0] == '\0') return 1;
    std::int32_t socket = 0, own = 0, depth = 0;
    if (!PriNozzleSpec(nozzle, &socket, &own, &depth, status)) return 0;
    // A chuck nozzle counts without its chuck depth: 20000 with a depth of 3000 gives 17.0 mm.
    if (IsChuckSocket(socket)) {
        *length = (own - depth) / 1000.0;
    } else if (socket == kClawSocket) {
        // Not null here: the nozzle data read above has already returned 0 if this core has none.
        CUnitCoreNozzleSpecData* spec = CUnitCoreNozzleSpecData::GetInstance(CoreIndex());
        double clawHeight = 0, clawLength = 0, part = 0;
        if (!spec->GetProgClawHight(nozzle, &clawHeight, status) ||
            !spec->GetProgClawLength(nozzle, &clawLength, status))
            return 0;
        ErrStatus scratch{0, 0};
        // The part height decides how far the claw stands out. With a claw height of 5 and a part
        // of 10, a claw length of 12 gives 31 - (12 + 5 - 10 + 1) = 23, while a claw length of 8,
        // no longer than the part, gives 31 - 5 = 26. A failed height read stays in the scratch
        // status.
        GetMaxPartHeightOfSeq(i, &part, &scratch);
        *extra = clawLength > part ? 31 - (clawLength + clawHeight - part + 1) : 31 - clawHeight;
        *length = 0;
    } else {
        *length = own / 1000.0;
    }
    return 1;
}
