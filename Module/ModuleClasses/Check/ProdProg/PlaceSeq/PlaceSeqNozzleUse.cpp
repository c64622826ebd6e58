// The placement program against the module's nozzles: each feeder slot a head picks from is
// checked once per head (its AVL members, a nozzle for the part in the nests, the pressure-control
// nozzle of ZK and ZW heads), and on ZUR heads no lower part follows the first part taller than
// 9.5 mm, which needs the 085 nozzle (kMsg5C66).
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/PassFacts.h"

#include "ModuleClasses/Unit/ProdProg/AVL/CUnitCoreAVLData.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/Nest/CUnitCoreNestData.h"
#include "ModuleClasses/Unit/ProdProg/Nozzle/CUnitCoreNozzleData.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "ModuleClasses/Unit/ProdProg/Shared/SlotNumbering.h"
#include "Settings/CUnitControlDataCheck.h"
#include "platform/Trace.h"

#include <cstdio>

namespace {

constexpr std::uint32_t kNot085AfterTall = kMsg5C66;
constexpr std::int32_t kTallZUR = 9500;  // µm: a taller part needs the 085 nozzle
constexpr std::int16_t kHeadZUR = 3;

}  // namespace

int CUnitCorePlaceSeq::CheckUseNozzle(ErrStatus* status) {
    if (IgnoreRangeCheck() != 0) return 1;
    std::uint16_t n = 0, feeders = 0;
    if (!m_pFeeder->GetProgTotalPlaceSeq(&n, status)) {
        Trace("!GetProgTotalPlaceSeq");
        return 0;
    }
    if (!m_pFeeder->GetProgFeederCnt(&feeders, status)) {
        Trace("!GetProgFeederCnt");
        return 0;
    }
    if (n == 0 || feeders == 0) {
        Trace("!NoSeq or NoFeeder");
        return 1;
    }
    if (!PriSetStackPartShape(status)) return 1;
    CUnitCoreNestData* nests = CUnitCoreNestData::GetInstance(CoreIndex());
    CUnitCoreNozzleSpecData* nozzles = CUnitCoreNozzleSpecData::GetInstance(CoreIndex());
    CUnitCoreAVLData* avls = CUnitCoreAVLData::GetInstance(CoreIndex());
    std::int16_t head1 = 0, head2 = 0;
    ErrStatus own{0, 0};
    m_pModule->GetProgHeadType1(&head1, &own);
    m_pModule->GetProgHeadType2(&head2, &own);
    SlotFlags checked{};
    FactsByKey<std::int16_t, std::optional<std::int16_t>> toolKinds;  // by tool number
    n = std::min(n, m_usCount);
    // With the trace writing nowhere, a placement whose slot was checked already is passed by at
    // once: its tool and slot steps would end it with no line and no report.
    const bool quiet = TraceGetSink() == nullptr;
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(n); ++i) {
        std::int16_t holder = 0, tool = 0;
        if (!GetProgHolderNum(i, &holder, status)) {
            Trace("!GetProgHolderNum");
            continue;
        }
        if (quiet && checked.SeenAgain(Record(i), holder)) continue;
        const std::int16_t head = holder / 100 - 1 == 0 ? head1 : head2;
        // A tool the module does not know leaves the sequence unchecked (its holder and tool
        // findings come from the module checks), so that the data check goes on.
        ErrStatus toolStatus{0, 0};
        if (!KeptAnswer(&toolKinds.For(Record(i).ToolNum), &tool, &toolStatus,
                        [&] { return GetProgToolKind(i, &tool, &toolStatus); })) {
            Trace("!GetProgToolKind");
            continue;
        }
        if (!PriFirstOfSlot(i, holder, checked, "CheckInsertOrder", "CheckInsertOrder2")) continue;
        const PlaceSeqRecord& r = Record(i);
        std::int16_t members = 0, avl = -1;
        m_pFeeder->GetPartNumDataCnt(r.UnitPosID, r.FeederID, r.FeederSubSlot, &members, &own);
        if (members > 0 && avls != nullptr &&
            m_pFeeder->GetProgFdrAVLDataIndexByFdrID(r.UnitPosID, r.FeederID, r.FeederSubSlot, &avl, &own) &&
            !avls->IsMatchAVLData(head, r.UnitPosID, r.FeederID, r.FeederSubSlot, avl, status)) {
            Trace("!!!!! Err:IsCheckAVLData");
            Trace("!IsCheckAVLData");
            return 0;
        }
        std::int16_t part = 0;
        if (!m_pFeeder->GetProgFdrPrtNumIndexByFdrID(r.UnitPosID, r.FeederID, r.FeederSubSlot, &part, &own)) {
            Trace("!GetProgFdrPrtNumIndexByFdrID");  // a sequence without its feeder's part: not checked
            continue;
        }
        if (nests == nullptr || !nests->PriIsExistNeedNozzle(head, tool, part, status)) {
            Trace("!IsExistNeedNozzleInNestSetup");
            status->SubErrCode = static_cast<std::uint32_t>(i);
            return 0;
        }
        if (head != 20 && head != 25) continue;
        std::int16_t shape = 0;
        char nozzle[64] = {}, unit[64] = {};
        if (!PriShapeIndex("CheckUseNozzle", i, &shape, status)) return 0;
        m_pShape->GetProgNzlName(shape, nozzle, &own);
        if (nozzles != nullptr) nozzles->GetProgUnitID(nozzle, unit, &own);
        if (!m_pShape->CheckPressCtrlNozzleZWVK(shape, unit, tool, status)) {
            Trace("!CheckPressCtrlNozzleZWVK");
            status->SubErrCode = static_cast<std::uint32_t>(i);
            return 0;
        }
    }
    return 1;
}

// The shapes of stacked parts on a tool-changing head are marked as stacked (they need the
// pressure-control nozzle).
int CUnitCorePlaceSeq::PriSetStackPartShape(ErrStatus* status) {
    std::int16_t head = 0;
    ErrStatus own{0, 0};
    m_pModule->GetProgHeadType1(&head, &own);
    if (head != 20 && head != 25) return 1;
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(m_usCount); ++i) {
        if (Record(i).StackTarget[0] == '\0') continue;
        std::int16_t shape = 0;
        if (!PriShapeIndex("PriSetStackPartShape", i, &shape, status)) return 0;
        m_pShape->SetProgStackPartShape(shape);
    }
    return 1;
}

int CUnitCorePlaceSeq::Check085Nozzle(ErrStatus* status) {
    std::int16_t head1 = 0, head2 = 0;
    std::uint32_t kind = 0;
    ErrStatus own{0, 0};
    if (!m_pModule->GetProgHeadType1(&head1, &own)) {
        Trace("fail:GetProgHeadType1()");
        return 1;
    }
    if (!m_pModule->GetProgModuleKind(&kind, &own)) {
        Trace("fail:GetProgModuleKind()");
        return 1;
    }
    if ((kind == 6 || kind == 7) && !m_pModule->GetProgHeadType2(&head2, &own)) {
        Trace("fail:GetProgHeadType2()");
        return 1;
    }
    std::uint16_t n = 0;
    if (!m_pFeeder->GetProgTotalPlaceSeq(&n, &own)) {
        Trace("fail:GetProgTotalPlaceSeq()");
        return 1;
    }
    n = std::min(n, m_usCount);
    std::int16_t first = static_cast<std::int16_t>(n);  // no tall part seen yet
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(n); ++i) {
        std::int16_t holder = 0;
        if (!GetProgHolderNum(i, &holder, &own) || holder < 101 || holder > 224) {
            Trace("fail:GetProgHolderNum()");
            return 1;
        }
        if (((holder - 1) / 100 == 2 ? head2 : head1) != kHeadZUR) continue;
        double height = 0;
        if (!GetProgHeight(i, &height, &own)) {
            Trace("fail:GetProgHeight()");
            return 1;
        }
        if (height * 1000 > kTallZUR) {
            if (first == static_cast<std::int16_t>(n)) {
                Trace("085:Need085Nozzle");
                first = i;
            }
        } else if (first != static_cast<std::int16_t>(n)) {
            Trace("085:Not085NozzleUsedAfter085Nozzle");
            const PlaceSeqRecord& tall = Record(first);
            const PlaceSeqRecord& low = Record(i);
            char t[4][16];
            std::snprintf(t[0], sizeof t[0], "%d", first + 1);
            std::snprintf(t[1], sizeof t[1], "%d", static_cast<int>(tall.BoardNum));
            std::snprintf(t[2], sizeof t[2], "%d", i + 1);
            std::snprintf(t[3], sizeof t[3], "%d", static_cast<int>(low.BoardNum));
            const char* const args[] = {t[0], t[1], tall.Ref, t[2], t[3], low.Ref};
            *status = {kNot085AfterTall, 0};
            ReportCheckError(6, args, status);
        }
    }
    return 1;
}
