// Rules over the placement sequences after loading: the group devices counted per board
// (kMsg5C86, kMsg5C96, kMsg5C97) and the group roles against their feeders (kMsg9907, kMsg9908), the tray
// pick-up positions of TVR parts within the module's stroke, centre-based placement (kMsg5CE6,
// kMsg5CE7, kMsg5CE8) and label placements in paired module production (kMsg5CA7).
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"

#include "Adapters/ServiceAdapters.h"
#include "ModuleClasses/Unit/ProdProg/AVL/CUnitCoreAVLData.h"
#include "ModuleClasses/Unit/ProdProg/Board/CUnitCoreBoardData.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/GroupDevice/CUnitCoreGroupDeviceData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "ModuleClasses/Unit/ProdProg/Shared/CGrpDevCountTable.h"
#include "ModuleClasses/Unit/ProdProg/Shared/SlotNumbering.h"
#include "Settings/CUnitControlDataCheck.h"
#include "platform/Trace.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr std::uint32_t kNoGroupRelation = kMsg5C86;
constexpr std::uint32_t kFifthDeviceMode3 = kMsg5C96;
constexpr std::uint32_t kFifthDeviceMode1 = kMsg5C97;
constexpr std::uint32_t kNoGroupName = kMsg9907;
constexpr std::uint32_t kWrongRole = kMsg9908;
constexpr std::uint32_t kCentreMarks = kMsg5CE6;
constexpr std::uint32_t kCentreTVR = kMsg5CE7;
constexpr std::uint32_t kCentreFixPitch = kMsg5CE8;
constexpr std::uint32_t kLabelOnPair = kMsg5CA7;
constexpr std::uint32_t kUnknownKind = kLine5401;

}  // namespace

int CUnitCorePlaceSeq::SetSumUpGrpDevPlaceSeqBoard(ErrStatus* status) {
    std::int16_t rev = 0;
    ErrStatus own{0, 0};
    m_pModule->GetProgModuleRevision(&rev, &own);
    // Revisions 2, 3 and 4 count as two-sided; the flag is only passed on to SetGroupDeviceCount.
    const std::int32_t twoSided = rev == 2 || rev == 3 || rev == 4 ? 1 : 0;
    CUnitCoreGroupDeviceData* devices = CUnitCoreGroupDeviceData::GetInstance(CoreIndex());
    std::int32_t mode = 0;
    if (devices == nullptr || !devices->GetGroupDeviceMode(&mode, &own) || (mode != 1 && mode != 3)) return 1;
    std::int16_t boards = 0;
    m_pBoard->GetProgBoardCnt(&boards, &own);
    // The tables are fetched by core pair and board and are not local to this call, so they are
    // emptied first or the counts of an earlier run would add up. Integer division gives cores 0
    // and 1 the same tables. The loop includes the last board number, so three boards clear
    // entries 0 to 3.
    for (int b = 0; b <= boards; ++b) CGrpDevCountTable::Clear(CGrpDevCountTable::GetInstance(CoreIndex() / 2, b));
    for (std::int16_t c = 0; c < static_cast<std::int16_t>(m_usCount); ++c) {
        const PlaceSeqRecord& r = Record(c);
        char name[64] = {};
        // Placements on board 0 and those without a group name take no part in the count.
        if (r.BoardNum == 0 || !GetProgFdrGroupDeviceName(c, name, &own) || name[0] == '\0') continue;
        std::int16_t relation = 0;
        GetProgFdrGroupRelation(c, &relation, &own);
        // A missing relation is reported, but the placement is still counted and the walk goes on,
        // unlike in SumUpGrpDevPlaceSeqBoard, which stops there.
        if (relation == 0) PriReportSeq(kNoGroupRelation, r, status);
        std::int16_t side = 0, slot = 0;
        GetProgFeederIDFactor(c, &side, &slot, &own);
        CGrpDevCountTable* table = CGrpDevCountTable::GetInstance(CoreIndex() / 2, r.BoardNum);
        // A refused count is the violation itself, and the mode only picks which of the two
        // messages is shown. The method returns 1 regardless, so callers learn of violations
        // through the reports.
        if (!SetGroupDeviceCount(table, r.ProductIndex, slot, twoSided, &own))
            PriReportSeq(mode == 3 ? kFifthDeviceMode3 : kFifthDeviceMode1, r, status);
    }
    return 1;
}

int CUnitCorePlaceSeq::CheckGroupMasterSlaveParts(ErrStatus* status) {
    CUnitCoreGroupDeviceData* devices = CUnitCoreGroupDeviceData::GetInstance(CoreIndex());
    std::int32_t sysMode = 0;
    ErrStatus own{0, 0};
    // System mode 3 turns the role check off; if the mode can't be read, the check runs.
    if (devices != nullptr && devices->GetSysMode(&sysMode, &own) && sysMode == 3) return 1;
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(m_usCount); ++i) {
        const PlaceSeqRecord& r = Record(i);
        // Only roles 1 (master) and 2 (slave) are checked, and records marked to be skipped are
        // left out.
        if ((r.GroupRole != 1 && r.GroupRole != 2) || r.SeqSkip != 0) continue;
        const bool master = r.GroupRole == 1;
        char name[64] = {}, part[64] = {}, board[16];
        std::int16_t relation = 0;
        GetProgFdrGroupDeviceName(i, name, &own);
        GetProgFdrGroupRelation(i, &relation, &own);
        GetProgPartNum(i, part, &own);
        std::snprintf(board, sizeof board, "%d", static_cast<int>(r.BoardNum));
        // The name is tested before the relation, so a feeder without a group gives just the one
        // message about the missing name.
        if (name[0] == '\0') {
            Trace(master ? "!!! Nothing GrpName for master" : "!!! Nothing GrpName for slave");
            const char* const args[] = {master ? "master" : "slave", board, r.Ref, part};
            *status = {kNoGroupName, r.GroupRole};
            ReportCheckError(4, args, status);
        } else if ((master && relation == 0) || (!master && relation == 1)) {
            // Reached by a master whose feeder has relation 0 and by a slave whose feeder has
            // relation 1. A master passes with any other relation, and a slave with relation 0
            // passes too.
            Trace(master ? "!!! Master parts is slave" : "!!! Slave parts is master");
            // The texts are positional: expected role, actual role, board, reference, part and
            // group. The count handed to ReportCheckError has to follow any change to this list.
            const char* const args[] = {master ? "master" : "slave", master ? "Slave" : "Master", board, r.Ref, part,
                                        name};
            *status = {kWrongRole, r.GroupRole};
            ReportCheckError(6, args, status);
        }
    }
    return 1;
}

// Returns 1 also when the revision or the type can't be read, or when the type doesn't fit, and
// then leaves both strokes as the caller set them. Callers must therefore initialise them;
// CheckTVRParts starts both at 0. Only an unknown kind returns 0.
int CUnitCorePlaceSeq::GetModuleStroke(double* stroke1, double* stroke2, ErrStatus* status) {
    std::uint32_t kind = 0;
    std::int16_t rev = 0, type = 0, advance = 0;
    ErrStatus own{0, 0};
    m_pModule->GetProgModuleKind(&kind, &own);
    if (!m_pModule->GetProgModuleRevision(&rev, &own)) {
        Trace("GetModuleStroke ModuleRevERR");
        return 1;
    }
    if (!m_pModule->GetProgModuleType(&type, &own)) {
        Trace("GetModuleStroke ModuleTypeERR");
        return 1;
    }
    // For kinds 1 and 2 the module type replaces the kind: kind 1 with type 2 is handled as case 2
    // below. Kind 3 keeps its own case.
    if (kind == 1 || kind == 2) {
        if (type != 1 && type != 2) {
            Trace("GetModuleStroke NGType");
            return 1;
        }
        kind = static_cast<std::uint32_t>(type);
    }
    *stroke1 = 0;
    switch (kind) {
        // Revisions 0 to 2 give -303000 and 4 to 9 give -302000; revision 3 and anything else give
        // 0 and a trace line. The advance setting is read last, so a value of 1 replaces all of
        // these by -212000.
        case 1:
            *stroke2 = rev <= 2 && rev >= 0 ? -303000 : rev >= 4 && rev <= 9 ? -302000 : 0;
            if (*stroke2 == 0) Trace("!!!!Unknown Revision JAV");
            if (m_pModule->GetProgVAdvance(&advance, &own) && advance == 1) *stroke2 = -212000;
            return 1;
        // Here revision 3 still belongs to the longer stroke, the upper range ends at 7, and there
        // is no advance setting to override the result.
        case 2:
            *stroke2 = rev <= 3 && rev >= 0 ? -303000 : rev >= 4 && rev <= 7 ? -302000 : 0;
            if (*stroke2 == 0) Trace("!!!!Unknown Revision JEK");
            return 1;
        case 3:
            *stroke2 = rev == 1 ? -302000 : 0;
            if (*stroke2 == 0) Trace("!!!!Unknown Revision Ins");
            return 1;
        default:
            *status = {kUnknownKind, 0};
            TraceStrL1("CUnitCoreModuleData %d", __LINE__);
            return 0;
    }
}

int CUnitCorePlaceSeq::CheckTVRParts(ErrStatus* status) {
    // With the range check switched off nothing is read and the rule counts as met.
    if (IgnoreRangeCheck() != 0) return 1;
    std::uint16_t n = 0, feeders = 0;
    if (!m_pFeeder->GetProgTotalPlaceSeq(&n, status)) {
        Trace("[TVR]!GetProgTotalPlaceSeq");
        return 0;
    }
    if (!m_pFeeder->GetProgFeederCnt(&feeders, status)) {
        Trace("[TVR]!GetProgFeederCnt");
        return 0;
    }
    if (n == 0 || feeders == 0) {
        Trace("[TVR]!NoSeq or NoFeeder");
        return 1;
    }
    double stroke1 = 0, stroke2 = 0;
    if (!GetModuleStroke(&stroke1, &stroke2, status)) {
        Trace("[TVR]!GetModuleStroke");
        return 0;
    }
    std::int16_t head1 = 0, head2 = 0;
    ErrStatus own{0, 0};
    m_pModule->GetProgHeadType1(&head1, &own);
    m_pModule->GetProgHeadType2(&head2, &own);
    // The strokes arrive as signed values in thousandths and are compared as positive whole units:
    // -303000 becomes 303.
    stroke1 = std::fabs(stroke1) / 1000;
    stroke2 = std::fabs(stroke2) / 1000;
    SlotFlags checked{};
    // The count comes from the feeder data, while the loop reads this object's records, so the
    // smaller one limits it. Without this, a larger feeder count would index past the records.
    n = std::min(n, m_usCount);
    // With the trace writing nowhere, a placement whose slot was checked already is passed by at
    // once: its slot step would end it with no line.
    const bool quiet = TraceGetSink() == nullptr;
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(n); ++i) {
        std::int16_t holder = 0;
        if (!GetProgHolderNum(i, &holder, status)) {
            Trace("[TVR]!GetProgHolderNum");
            // An unreadable holder number skips this placement only; the rest are still checked.
            continue;
        }
        if (quiet && checked.SeenAgain(Record(i), holder)) continue;
        // A slot is checked once per head. Later placements from it use the same pick-up position,
        // so repeating the check could add nothing but time.
        if (!PriFirstOfSlot(i, holder, checked, "[TVR]CheckInsertOrder", "[TVR]CheckInsertOrder2")) continue;
        const PlaceSeqRecord& r = Record(i);
        // Holders 100 to 199 use the type of the first head, all others the second: 150 / 100 - 1
        // is 0, 250 / 100 - 1 is 1.
        if (!m_pFeeder->CheckTrayTVRStrokeRange(holder / 100 - 1 == 0 ? head1 : head2, r.UnitPosID, r.FeederID,
                                                r.FeederSubSlot, stroke1, stroke2, status)) {
            Trace("[TVR]!CheckTrayPickupPosition");
            // The sub code carries the record's index counted from 0, whereas
            // CheckPlaceCenterBased counts from 1. The first position out of reach ends the check.
            status->SubErrCode = static_cast<std::uint32_t>(i);
            return 0;
        }
    }
    return 1;
}

int CUnitCorePlaceSeq::CheckPlaceCenterBased(ErrStatus* status) {
    std::int32_t fixPitch = 0;
    ErrStatus own{0, 0};
    m_pModule->GetProgFixPlacementPitch(&fixPitch, &own);
    if (m_centreBased == false) return 1;  // the walk after the load found no such record
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(m_usCount); ++i) {
        const PlaceSeqRecord& r = Record(i);
        if (r.PlacementPitch != 1) continue;
        char board[16];
        std::snprintf(board, sizeof board, "%d", static_cast<int>(r.BoardNum));
        const char* const args[] = {board, r.Ref};
        // Each rule reports on its own, so one record can produce up to three messages. The sub
        // code is the sequence number counted from 1.
        const auto report = [&](std::uint32_t code, const char* trace) {
            Trace(trace);
            *status = {code, static_cast<std::uint32_t>(i + 1)};
            ReportCheckError(2, args, status);
        };
        const std::int16_t* m = r.RefMarkIndex;
        // Exactly the first two mark slots must be filled, a negative index meaning an empty one.
        // Indexes 3, 4, -1, -1 pass; 3, -1, -1, -1 and 3, 4, 5, -1 are both reported.
        if (m[0] < 0 || m[1] < 0 || m[2] >= 0 || m[3] >= 0) report(kCentreMarks, "!!!PlaceCenterBased:MarkNum");
        if (fixPitch != 0) report(kCentreFixPitch, "!!!PlaceCenterBased:FixPlace");
        if (!PriUsesTVR(i)) report(kCentreTVR, "!!!PlaceCenterBased:TVR");
    }
    return 1;
}

// Every part that the sequence may place (its feeder's AVL part numbers, or its own) picks up by
// TVR and places by it.
bool CUnitCorePlaceSeq::PriUsesTVR(std::int16_t i) {
    const PlaceSeqRecord& r = Record(i);
    ErrStatus own{0, 0};
    // The part says where its TVR settings come from: source 0 takes them from the shape, source 1
    // from the part number. With any other source both settings stay 0 and the answer is false.
    // Pick-up must be exactly 1, while any non-zero placement setting will do.
    const auto uses = [&](std::int16_t part, std::int16_t shape) {
        std::int16_t source = -1;
        std::int32_t pickUp = 0, place = 0;
        m_pPartNum->GetProgTVRDataToUse(part, &source, &own);
        if (source == 0) {
            m_pShape->GetProgTvrPickUpUsing(shape, &pickUp, &own);
            m_pShape->GetProgTvrPlaceUsing(shape, &place, &own);
        } else if (source == 1) {
            m_pPartNum->GetProgTvrPickUpUsing(part, &pickUp, &own);
            m_pPartNum->GetProgTvrPlaceUsing(part, &place, &own);
        }
        return pickUp == 1 && place != 0;
    };
    std::int16_t count = 0;
    m_pFeeder->GetPartNumDataCnt(r.UnitPosID, r.FeederID, r.FeederSubSlot, &count, &own);
    // No part list for this feeder position, so the record's own part number and shape are judged
    // instead.
    if (count <= 0) {
        std::int16_t part = 0, shape = 0;
        GetSeqPrtNumIdx(i, &part, &own);
        GetProgShpIndex(i, &shape, &own);
        return uses(part, shape);
    }
    std::int16_t row = -1;
    CUnitCoreAVLData* avl = CUnitCoreAVLData::GetInstance(CoreIndex());
    if (avl == nullptr || !m_pFeeder->GetProgFdrAVLDataIndexByFdrID(r.UnitPosID, r.FeederID, r.FeederSubSlot, &row, &own))
        return false;
    for (std::int16_t k = 0; k < count; ++k) {
        std::int16_t part = 0, shape = 0;
        // One part that can't be read or doesn't use TVR settles the answer, so missing AVL data
        // also leads to the kCentreTVR message.
        if (!avl->GetAVLPartNumDataByIdx(row, k, &part, &own) || !m_pPartNum->GetProgPartShapeIdx(part, &shape, &own) ||
            !uses(part, shape))
            return false;
    }
    return true;
}

int CUnitCorePlaceSeq::CheckPairModuleLabel2D(ErrStatus* status) {
    std::int16_t stage = 0;
    ErrStatus own{0, 0};
    m_pModule->GetProgStageType1(&stage, &own);
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(m_usCount); ++i) {
        if (!IsLabelPlaceSeq(i, &own)) continue;
        const PlaceSeqRecord& r = Record(i);
        Trace("JAVPairModuleProd Label2D Err");
        char slot[32] = {}, board[16];
        // The feeder ID is taken apart by decimal digits and made zero-based: 21012 gives side 2 -
        // 1 = 1 and slot 12 - 1 = 11.
        MakeSlotPosText(stage, static_cast<std::int16_t>((r.FeederID / 10000) % 10 - 1),
                        static_cast<std::int16_t>(r.FeederID % 100 - 1), static_cast<std::int16_t>(r.UnitPosID),
                        static_cast<std::int16_t>(r.FeederSubSlot), slot, sizeof slot, 0);
        std::snprintf(board, sizeof board, "%d", static_cast<int>(r.BoardNum));
        const char* const args[] = {board, r.Ref, slot};
        *status = {kLabelOnPair, 0};
        // Each label placement gets its own message, and the loop runs on to the last record; the
        // final return is 1 either way.
        ReportCheckError(3, args, status);
    }
    return 1;
}

// The flag of (head, side, slot) of the sequence's feeder: 1 when the slot is met for the first
// time on that head (the flag is then set). A position outside the table is always first.
int CUnitCorePlaceSeq::PriFirstOfSlot(std::int16_t i, std::int16_t holder, SlotFlags& flags, const char* trace1,
                                      const char* trace2) {
    const PlaceSeqRecord& r = Record(i);
    std::int16_t stage = 0, side = -1, slot = -1;
    // The stage type is kept in the flags after the first call, but only if the module has its
    // record. Otherwise the starting value 0 would stick for the rest of the walk.
    if (flags.stage.has_value()) {
        stage = *flags.stage;
    } else {
        ErrStatus own{0, 0};
        m_pModule->GetProgStageType1(&stage, &own);
        if (m_pModule->HasRecord()) flags.stage = stage;
    }
    // The slot of a position depends on its codes alone: the last one met is taken again.
    const std::optional<SlotFlags::Slot>& last = flags.last;
    // All four inputs of the conversion have to match, the stage included, before the last result
    // is used again.
    if (last.has_value() && last->stage == stage && last->unitPos == r.UnitPosID && last->feederId == r.FeederID &&
        last->subSlot == r.FeederSubSlot) {
        side = last->side, slot = last->slot;
    } else {
        ConvertPosCodeToSlot(stage, static_cast<std::int16_t>(r.UnitPosID), r.FeederID,
                             static_cast<std::int16_t>(r.FeederSubSlot), &side, &slot);
        flags.last = SlotFlags::Slot{stage, r.UnitPosID, r.FeederID, r.FeederSubSlot, side, slot};
    }
    const int head = holder >= 100 && holder <= 199 ? 0 : 1;
    TraceStrL3(trace1, head, side, slot);
    // No flag is set for such a position, so it comes back as first on every call and its stroke
    // is checked each time.
    if (side < 0 || side > 1 || slot < 0 || slot >= kSlotsPerSide) return 1;
    // The table is laid out by head, then side, then slot. With N slots per side, head 1, side 1,
    // slot 4 is entry 4 + 2N + N, so it needs 4N entries for two heads.
    bool& flag = flags.first[slot + head * 2 * kSlotsPerSide + side * kSlotsPerSide];
    if (flag) return 0;
    flag = true;
    TraceStrL2(trace2, i, holder);
    return 1;
}
