// Operations on all placement records at once, called by the sequence loader after the records
// are complete: reference marks resolved to mark records, skipped sequences reported, sequences
// counted per board, label placements marked, duplicated sequences refused beside glue and
// inspection sequences, and the terminate groups and the older builds' groups numbered.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"

#include "ModuleClasses/Unit/ProdProg/Board/CUnitCoreBoardData.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "ModuleClasses/Unit/ProdProg/Shared/CDupSeqBoardInfo.h"
#include "platform/Trace.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr std::uint32_t kSeqSkipped = kMsg5C29;
constexpr std::int16_t kHeadZOKM = 13;
constexpr double kTallPart = 6.5;  // mm: a check-sensor head starts one more group after it

// The duplicated-sequence cases of the other sequences, in the order they are refused.
struct DupSeqCase {
    int checkType;  // CDupSeqBoardInfo::GetErrorCode
    const char* trace;
};
constexpr DupSeqCase kDupSeqCases[] = {
    {9, "!!!DuplicateSeq NG:GlueSeq"},
    {10, "!!!DuplicateSeq NG:InspectSeq"},
    {11, "!!!DuplicateSeq NG:InspectSeq"},
};

}  // namespace

int CUnitCorePlaceSeq::PriReportSeq(std::uint32_t code, const PlaceSeqRecord& r, ErrStatus* status,
                                    const char* third, const char* fourth) const {
    char board[16];
    std::snprintf(board, sizeof board, "%d", static_cast<int>(r.BoardNum));
    const char* const args[] = {board, r.Ref, third, fourth};
    *status = {code, 0};
    return ReportCheckError(fourth != nullptr ? 4 : third != nullptr ? 3 : 2, args, status);
}

int CUnitCorePlaceSeq::AreThereAnySeqSkip(ErrStatus* status) {
    for (std::uint16_t i = 0; i < m_usCount; ++i)
        if (Record(i).SeqSkip != 0) PriReportSeq(kSeqSkipped, Record(i), status);
    Trace("Seq AreThereAnySeqSkip_FALSE");
    return 0;
}

void CUnitCorePlaceSeq::SumUpPlaceSeqPerBoard() {
    PriIncrementEachBoard();
    Trace("SumUpPlaceSeqPerBoard PrgEnd");
}

void CUnitCorePlaceSeq::PriIncrementEachBoard() {
    if (m_pBoard != nullptr)
        for (std::uint16_t i = 0; i < m_usCount; ++i)
            if (Record(i).BoardNum != 0) m_pBoard->IncrementPlaceSeqCount(Record(i).BoardNum);
}

// The counts are gathered by board and added at once where every board is known; a negative or
// unknown board, whose look-ups trace, has the records counted one by one after the walk.
int CUnitCorePlaceSeq::ReportSkipsAndSumUpPerBoard(ErrStatus* status) {
    std::vector<std::uint32_t> perBoard;
    bool negative = false, centreBased = false;
    // Without a check-sensor head a terminate group is no more than its flags: the walk numbers
    // the groups as SetTerminateNum, which runs next, would, and that pass is passed over.
    std::int16_t head = 0;
    ErrStatus own{0, 0};
    const bool numbering = m_pModule != nullptr && m_pModule->GetProgHeadType1(&head, &own) && head != kHeadZOKM;
    std::int16_t term = 1;
    for (std::uint16_t i = 0; i < m_usCount; ++i) {
        PlaceSeqRecord& r = Record(i);
        if (numbering) {
            if (i > 0 && r.TerminateSeq == 1) ++term;
            r.TerminateNum = term;
        }
        if (r.SeqSkip != 0) PriReportSeq(kSeqSkipped, r, status);
        if (r.PlacementPitch == 1) centreBased = true;
        if (r.BoardNum > 0) {
            const auto board = static_cast<std::size_t>(r.BoardNum);
            if (board >= perBoard.size()) perBoard.resize(board + 1, 0);
            ++perBoard[board];
        } else if (r.BoardNum < 0) {
            negative = true;
        }
    }
    m_centreBased = centreBased;
    m_terminateNumbered = numbering;
    Trace("Seq AreThereAnySeqSkip_FALSE");
    if (m_pBoard != nullptr && (negative || !m_pBoard->AddPlaceSeqCounts(perBoard))) PriIncrementEachBoard();
    Trace("SumUpPlaceSeqPerBoard PrgEnd");
    return 0;
}

// The set and the read agree on the bits 0 to 6499; a higher index is not a label placement.
int CUnitCorePlaceSeq::SetLabelPlaceSeq(std::int32_t index, std::int32_t flag, ErrStatus*) {
    if (index < 0 || index >= kLabelBits) return 1;
    TraceStrL2("SetLabelPlaceSeq", index, flag);
    PriSetLabelBit(index, flag != 0);
    return 1;
}

void CUnitCorePlaceSeq::SetLabelPlaceSeqs(std::uint16_t from, const std::vector<std::int32_t>& labels) {
    const std::int32_t end = std::min<std::int32_t>(m_usCount, kLabelBits);
    std::int32_t i = from;
    if (labels.empty()) {
        // No record is a label placement: the bits are cleared a byte at a time where they can be.
        for (; i < end && i % 8 != 0; ++i) PriSetLabelBit(i, false);
        for (; i + 8 <= end; i += 8) m_ucLabelPlace[i / 8] = 0;
    }
    for (; i < end; ++i) PriSetLabelBit(i, std::binary_search(labels.begin(), labels.end(), Record(i).SeqID));
}

void CUnitCorePlaceSeq::PriSetLabelBit(std::int32_t index, bool set) {
    const auto mask = static_cast<std::uint8_t>(1u << (index % 8));
    if (set)
        m_ucLabelPlace[index / 8] |= mask;
    else
        m_ucLabelPlace[index / 8] &= static_cast<std::uint8_t>(~mask);
}

int CUnitCorePlaceSeq::IsLabelPlaceSeq(std::int32_t index, ErrStatus*) const {
    if (index < 0 || index >= kLabelBits) return 0;
    const auto mask = static_cast<std::uint8_t>(1u << (index % 8));
    const bool set = (m_ucLabelPlace[index / 8] & mask) != 0;
    TraceStrL3(set ? "IsLabelPlaceSeq Ok" : "IsLabelPlaceSeq Non", index, index / 8, mask);
    return set ? 1 : 0;
}

int CUnitCorePlaceSeq::CheckDuplicateSeq(std::int32_t glue, std::int32_t inspection, std::int32_t solder,
                                         std::int32_t, ErrStatus* status) {
    const std::int32_t counts[] = {glue, inspection, solder};
    const CDupSeqBoardInfo* info = CDupSeqBoardInfo::GetInstance();
    for (int k = 0; k < 3; ++k) {
        if (counts[k] == 0) continue;
        Trace(kDupSeqCases[k].trace);
        if (info == nullptr || !info->GetErrorCode(kDupSeqCases[k].checkType, status)) return 0;
        status->SubErrCode = 0;
        ReportCheckError(0, nullptr, status);
    }
    Trace("*** PlaceSeq DuplicateSeqOK");
    return 1;
}

// A check-sensor head (ZOKM with part sensor 1) places the first tall part after a sensed part in
// a group of its own; every TerminateSeq record but the first starts a new group.
int CUnitCorePlaceSeq::SetTerminateNum(ErrStatus* status) {
    if (m_terminateNumbered) {
        m_terminateNumbered = false;
        return 1;
    }
    std::int16_t head = 0;
    if (m_pModule == nullptr || !m_pModule->GetProgHeadType1(&head, status)) {
        Trace("fail:GetProgHeadType1()");
        return 1;
    }
    std::int16_t term = 1;
    bool check = false, tall = false;
    const auto isTall = [&](std::int16_t n) {
        double height = 0.0;
        ErrStatus own{0, 0};
        return GetProgHeight(n, &height, &own) && height > kTallPart;
    };
    for (std::int16_t n = 0; n < static_cast<std::int16_t>(m_usCount); ++n) {
        if (!check && head == kHeadZOKM) {
            std::int16_t shape = 0, part = 0, sensor = 0;
            if (!PriShapeIndex("SetTerminateNum", n, &shape, status) ||
                !m_pFeeder->GetProgFdrPrtNumIndex(Record(n).FeederIdx, &part, status))
                return 1;
            if (!m_pModule->GetProgPartSensor1(&sensor, status)) {
                Trace("fail:GetProgPartSensor1()");
                return 1;
            }
            std::int32_t upsideDown = 0, heightCheck = 0, placeCheck = 0;
            ErrStatus own{0, 0};
            m_pPartNum->GetProgUpsideDownCheck(part, &upsideDown, &own);
            m_pShape->GetProgPartHeightCheck(shape, &heightCheck, &own);
            m_pShape->GetProgPlaceCheck(shape, &placeCheck, &own);
            if (sensor != 0 && (upsideDown == 1 || heightCheck == 1 || placeCheck == 1)) check = true;
        }
        if (Record(n).TerminateSeq == 1) {
            if (n > 0) {
                if (check && !tall && isTall(n)) tall = true;
                ++term;
            }
        } else if (check && !tall && isTall(n)) {
            tall = true;
            ++term;
        }
        Record(n).TerminateNum = term;
    }
    return 1;
}

int CUnitCorePlaceSeq::SetGroupNum() {
    std::uint16_t group = 1;
    for (std::int32_t n = 0; n < m_usCount; ++n) {
        if (n > 0 && Record(n).TerminateSeq == 1) ++group;
        Record(n).GroupNum = group;
    }
    return 1;
}
