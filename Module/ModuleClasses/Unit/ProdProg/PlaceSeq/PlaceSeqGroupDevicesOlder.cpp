// The group-device checks of the builds of releases 0136 to 0150. Releases 0136 and 0141 count
// each board's group-device placements in the board unit while the placements load (all from one
// feeder position, kMsg5C85; a feeder with a group relation, kMsg5C86) and refuse LED boards on a long
// conveyor (kMsg54AB); release 0150 runs the newest count from two entries of its own.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"

#include "Adapters/ServiceAdapters.h"
#include "ModuleClasses/Unit/ProdProg/Board/CUnitCoreBoardData.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/GroupDevice/CUnitCoreGroupDeviceData.h"
#include "platform/Trace.h"

namespace {

constexpr std::uint32_t kTwoFeeders = kMsg5C85;
constexpr std::uint32_t kNoGroupRelation = kMsg5C86;
constexpr std::uint32_t kLedBoardOnLongConveyor = kMsg54AB;
constexpr std::uint32_t kFeederRead = kFault5C01;
constexpr std::int32_t kSingleSide = 1;
constexpr std::int32_t kPairClass = 3;

// The group-device mode of the job; an unknown mode text counts as none of the modes.
std::int32_t GroupDeviceMode(int core) {
    CUnitCoreGroupDeviceData* devices = CUnitCoreGroupDeviceData::GetInstance(core);
    // Starts at -1, which equals neither kSingleSide nor kPairClass, so the mode comparisons below
    // all fail when the mode can't be read.
    std::int32_t mode = -1;
    ErrStatus own{0, 0};
    if (devices == nullptr || !devices->GetGroupDeviceMode(&mode, &own)) return -1;
    return mode;
}

}  // namespace

// The board and position codes are filled in from the record before the two feeder reads that can
// fail. SumUpGrpDevPlaceSeqBoard prints them in its trace after a failure, so this order has to
// stay.
int CUnitCorePlaceSeq::PriGetGrpDevFeederInfo(std::int16_t index, GrpDevFeederInfo* info, ErrStatus* status) {
    const PlaceSeqRecord& r = Record(index);
    info->board = r.BoardNum;
    info->feederID = r.FeederID;
    info->unitPosID = r.UnitPosID;
    info->name[0] = '\0';
    info->relation = 0;
    // The relation is read only if the name was. On failure the main code becomes kFeederRead
    // while the sub code set by the failed read is carried over.
    if (!GetProgFdrGroupDeviceName(index, info->name, status) || !GetProgFdrGroupRelation(index, &info->relation, status)) {
        *status = {kFeederRead, status->SubErrCode};
        Trace("PriGetGrpDevFeederInfo Err2");
        return 0;
    }
    return 1;
}

// Returns 0 only when feeder data can't be read. A broken rule is reported through PriReportSeq
// and still returns 1, but it ends the walk, so at most one violation is reported per call.
int CUnitCorePlaceSeq::SumUpGrpDevPlaceSeqBoard(ErrStatus* status) {
    Trace("SumUpGrpDevPlaceSeqBoard PrgSt");
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(m_usCount); ++i) {
        GrpDevFeederInfo seq;
        if (!PriGetGrpDevFeederInfo(i, &seq, status)) {
            TracePrintf("CheckGrpDev Err1: %d %ld %ld", static_cast<int>(seq.board), static_cast<long>(seq.feederID),
                        static_cast<long>(seq.unitPosID));
            return 0;
        }
        // An empty name means that the feeder belongs to no group; such a placement is neither
        // counted nor compared.
        if (seq.name[0] == '\0') continue;
        if (seq.relation == 0) {
            PriReportSeq(kNoGroupRelation, Record(i), status);
            return 1;
        }
        // A count that can't be raised is only traced: the local status keeps the failure from the
        // caller, and the comparison goes on.
        ErrStatus count{0, 0};
        if (m_pBoard == nullptr || !m_pBoard->IncrementGrpDevSeqCount(seq.board, seq.feederID, seq.unitPosID, &count))
            TracePrintf("IncrementGrpDevSeqCount NG %d 0x%X", static_cast<int>(seq.board),
                        static_cast<unsigned>(count.ErrCode));
        // Each group placement is compared with all later ones, so every pair on a board is seen
        // once.
        for (std::int16_t j = static_cast<std::int16_t>(i + 1); j < static_cast<std::int16_t>(m_usCount); ++j) {
            GrpDevFeederInfo later;
            if (!PriGetGrpDevFeederInfo(j, &later, status)) {
                TracePrintf("CheckGrpDev Err3: %d %ld %ld", static_cast<int>(later.board),
                            static_cast<long>(later.feederID), static_cast<long>(later.unitPosID));
                return 0;
            }
            // A later record without a relation is passed over here, because it is judged when the
            // outer loop reaches it.
            if (later.name[0] == '\0' || later.relation == 0 || later.board != seq.board) continue;
            // Feeder and unit position must both agree. If record 2 uses feeder 10012 and record 5
            // on the same board uses 10013, record 5 is the one reported.
            if (later.feederID != seq.feederID || later.unitPosID != seq.unitPosID) {
                PriReportSeq(kTwoFeeders, Record(j), status);
                return 1;
            }
        }
    }
    Trace("SumUpGrpDevPlaceSeqBoard PrgOK");
    return 1;
}

int CUnitCorePlaceSeq::PriSetGrpDevBrdPlaceCount(ErrStatus* status) {
    if (GroupDeviceMode(CoreIndex()) == kSingleSide) {
        if (SumUpGrpDevPlaceSeqBoard(status)) return 1;
        Trace("PriSetGrpDevBrdPlaceCount NG2");
        return 0;
    }
    Trace("PriSetGrpDevBrdPlaceCount OK1");
    return 1;
}

int CUnitCorePlaceSeq::IsCheckGroupDeviceModeLongCon(ErrStatus* status) {
    Trace("IsCheckGroupDeviceModeLongCon");
    ErrStatus own{0, 0};
    // Applies only to an extended conveyor in mode 1; every other combination passes at once.
    if (IsExtendedConveyor(CoreIndex(), &own) != 1 || GroupDeviceMode(CoreIndex()) != kSingleSide) return 1;
    std::uint16_t total = 0;
    if (m_pFeeder == nullptr || !m_pFeeder->GetProgTotalPlaceSeq(&total, &own) || total == 0) return 1;
    std::int16_t product = 0;
    // Stops at the first record with product index 2, or at the first unreadable one. Indexes 1,
    // 1, 2 leave 2 and lead to the report, while all 1 leaves 1 and passes.
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(total) && product != 2; ++i)
        if (!GetProgProductIndex(i, &product, &own)) break;
    if (product == 1) return 1;
    *status = {kLedBoardOnLongConveyor, 0};
    // The code has to be in status while the report is made. It is cleared afterwards and 1 is
    // returned, so the message does not stop the caller.
    ReportCheckError(0, nullptr, status);
    *status = {0, 0};
    return 1;
}

int CUnitCorePlaceSeq::PriCheckLightClass(const char* name, std::int32_t mode, ErrStatus* status) {
    // SetSumUpGrpDevPlaceSeqBoard accepts modes 1 and 3 alike, so this test is what ties each
    // entry to its own mode.
    if (GroupDeviceMode(CoreIndex()) != mode || m_usCount == 0) return 1;
    Trace(name);
    return SetSumUpGrpDevPlaceSeqBoard(status);
}

int CUnitCorePlaceSeq::CheckLightClassSingleSide(ErrStatus* status) {
    return PriCheckLightClass("CheckLightClassSingleSide", kSingleSide, status);
}

int CUnitCorePlaceSeq::CheckLightClassPairClass(ErrStatus* status) {
    return PriCheckLightClass("CheckLightClassPairClass", kPairClass, status);
}
