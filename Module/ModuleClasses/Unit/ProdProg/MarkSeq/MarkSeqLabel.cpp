// The panel-ID marks of 2D-code labels: a label mark (panel-ID mark of class 5) names the
// placement sequence that places its label; the label is no bulk part, is not itself read by
// the top 2D check, lies on the mark's board, and a panel-level label is placed first on the
// first module; on a paired module the module reads the mark, on a long conveyor within the
// product area of the label's placement. The builds for releases 0160 to 0162 refuse a label
// mark on a board (kMsg5E37).
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/MarkSeq/CUnitCoreMarkSeq.h"

#include "Adapters/ServiceAdapters.h"
#include "ModuleClasses/Unit/ProdProg/Board/CUnitCoreBoardData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"
#include "legacy/Release/ReleaseProfile.h"
#include "platform/NumericHelpers.h"
#include "platform/Trace.h"

#include <cstdio>
#include <cstring>

namespace {
// Compares each label mark with the placement sequence it names. IsCheck2DCodeLMark collects the
// module's facts once, picks the L marks of class 5 with a reference text, turns LabelPlaceSeqID
// into a placement index and passes both indexes to PriCheck2DCodeLabel, which asks
// IsLMarkReadByMyModule on a paired module. Findings go out through PriReportLabel and do not end
// the walk. The check answers 1 with or without findings, so its caller can't tell them apart by
// the answer. Lookups write to a status of their own, which keeps their failures out of the
// caller's.
constexpr std::uint32_t kNoLabelSeq = kMsg5E41;
constexpr std::uint32_t kBulkLabel = kMsg5E63;
constexpr std::uint32_t kTop2DLabel = kMsg5E3D;
constexpr std::uint32_t kLabelBoard = kMsg5E35;
constexpr std::uint32_t kLabelOrder = kMsg5E33;
constexpr std::uint32_t kPanelLabelPaired = kMsg5E38;
constexpr std::uint32_t kPanelLabel = kMsg5E36;
constexpr std::uint32_t kLabelOtherModule = kMsg5E39;
constexpr std::uint32_t kLabelOutOfArea = kMsg5E3C;
constexpr std::uint32_t kDupSeqLabel = kMsg5CA8;
constexpr std::int16_t kLabelClass = 5;
constexpr std::int32_t kTextSize = 64;
}  // namespace

int CUnitCoreMarkSeq::PriReportLabel(std::uint32_t code, int count, const char* const* args, ErrStatus* status) {
    *status = {code, 0};
    return ReportCheckError(count, args, status);
}

int CUnitCoreMarkSeq::IsCheck2DCodeLMark(ErrStatus* status) {
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(CoreIndex());
    CUnitCorePlaceSeq* places = CUnitCorePlaceSeq::GetInstance(CoreIndex());
    std::int32_t number = 0, paired = 0;
    GetModuleNumberWrapper(&number);
    ErrStatus own{0, 0};
    if (module == nullptr || places == nullptr) return 1;
    module->GetProgPairedModuleProduction(&paired, &own);
    // True on module 1, and on module 2 only when paired is 1. It decides who reports a missing
    // panel-level placement and whether a panel-level label may be placed here.
    const bool first = number == 1 || (number == 2 && paired == 1);
    const bool longConveyor = module->IsLongConveyor();
    std::uint16_t total = 0;
    if (!places->GetProgTotalPlaceSeq(&total, &own) || total == 0) {
        Trace("IsCheck2DCodeLMark No PlaceSeq");
        return 1;
    }
    for (std::int16_t i = 0; m_pMarkSeqRecords != nullptr && i < m_sMarkSeqCount; ++i) {
        const MarkSeqRecord& r = *Record(i);
        if (r.MarkType[0] != 'L') continue;
        if (r.MarkClass != kLabelClass) {
            TraceStrL1("LMark Type Unmatch", r.MarkClass);
            continue;
        }
        if (r.Ref[0] == '\0') continue;
        char board[12];
        std::snprintf(board, sizeof board, "%d", static_cast<int>(r.BoardNum));
        if (wox::Profile().panelIdBoardFinding && r.BoardNum != 0) {
            const char* args[] = {"Panel ID", "Label", r.Ref, board};
            PriReportLabel(kMsg5E37, 4, args, status);
        }
        const char* named[] = {board, r.Ref};
        if (r.LabelPlaceSeqID == -1) {
            Trace("IsCheck2DCodeLMark No LMarkSeq");
            PriReportLabel(kNoLabelSeq, 2, named, status);
            continue;
        }
        std::int16_t seq = -1;
        // A placement that is not in this module's sequence is a finding only on the first module
        // and only for a mark with board number 0. In the other cases the mark is passed over, and
        // none of the checks below run for it.
        if (!places->SrchSeqIDIdx(r.LabelPlaceSeqID, &seq)) {
            if (first && r.BoardNum == 0) {
                if (paired == 1)
                    PriReportLabel(kPanelLabelPaired, 0, nullptr, status);
                else
                    PriReportLabel(kPanelLabel, 2, named, status);
            }
            continue;
        }
        TraceStrL1("[2DLavel]lLabelPlaceSeqID", r.LabelPlaceSeqID);
        PriCheck2DCodeLabel(i, seq, first, paired, status);
        std::int16_t seqBoard = 0;
        char seqRef[kTextSize] = {};
        places->GetProgBoardNum(seq, &seqBoard, &own);
        places->GetProgRef(seq, seqRef, &own);
        char seqBoardText[12];
        std::snprintf(seqBoardText, sizeof seqBoardText, "%d", static_cast<int>(seqBoard));
        // With the duplicate-sequence flag set, each label mark that got this far is reported, and
        // the product area check is left out even on a long conveyor.
        if (module->GetDupSeqFlag() != 0) {
            const char* args[] = {seqBoardText};
            PriReportLabel(kDupSeqLabel, 1, args, status);
        } else if (longConveyor) {
            std::int16_t product = 1;
            double lower = 0.0, upper = 0.0;
            places->GetProgProductIndex(seq, &product, &own);
            if (!IsRangeXProductArea(i, product, &lower, &upper, &own)) {
                // The bounds are scaled by 1000 for the trace only; the comparison was already
                // made by IsRangeXProductArea.
                TracePrintf("2DCodeLMark AREA_UNMATCH %d %d %ld %ld", static_cast<int>(i), static_cast<int>(product),
                            TruncToInt64(lower * 1000.0), TruncToInt64(upper * 1000.0));
                const char* args[] = {board, r.Ref, seqBoardText, seqRef};
                PriReportLabel(kLabelOutOfArea, 4, args, status);
            }
        }
    }
    return 1;
}

// The checks of a label mark against its placement sequence.
void CUnitCoreMarkSeq::PriCheck2DCodeLabel(std::int16_t index, std::int16_t seq, bool first, std::int32_t paired,
                                           ErrStatus* status) {
    // The instance is used without a null test: IsCheck2DCodeLMark has made that test and also
    // found seq. A new caller has to do both first.
    CUnitCorePlaceSeq& places = *CUnitCorePlaceSeq::GetInstance(CoreIndex());
    const MarkSeqRecord& r = *Record(index);
    char board[12];
    std::snprintf(board, sizeof board, "%d", static_cast<int>(r.BoardNum));
    ErrStatus own{0, 0};
    char packType[kTextSize] = {}, packName[kTextSize] = {}, shape[kTextSize] = {}, seqRef[kTextSize] = {};
    places.GetProgPackType(seq, packType, &own);
    if (std::strcmp(packType, "Bulk") == 0) {
        places.GetProgPackageName(seq, packName, &own);
        const char* args[] = {board, r.Ref, packName, packType};
        PriReportLabel(kBulkLabel, 4, args, status);
    }
    std::int32_t top2D = 0;
    // A failed lookup counts as a finding, as if the check were switched on; the board lookup
    // below is strict in the same way.
    if (!places.GetProgDoTop2DCheck(seq, &top2D, &own) || top2D == 1) {
        places.GetProgShapeName(seq, shape, &own);
        const char* args[] = {board, r.Ref, shape};
        PriReportLabel(kTop2DLabel, 3, args, status);
    }
    std::int16_t seqBoard = 0;
    if (!places.GetProgBoardNum(seq, &seqBoard, &own) || seqBoard != r.BoardNum) {
        places.GetProgRef(seq, seqRef, &own);
        char seqBoardText[12];
        std::snprintf(seqBoardText, sizeof seqBoardText, "%d", static_cast<int>(seqBoard));
        const char* args[] = {board, r.Ref, seqBoardText, seqRef};
        PriReportLabel(kLabelBoard, 4, args, status);
    }
    std::uint16_t order = 0;
    // What counts is the placement index 0 on the first module. The insert order is only read for
    // the report text, though a failed read also refuses the label. A panel-level label at index 3
    // is reported even on the first module.
    const bool placedFirst = places.GetProgInsertOrder(seq, &order, &own) && seq == 0 && first;
    if (r.BoardNum == 0 && !placedFirst) {
        char orderText[12];
        std::snprintf(orderText, sizeof orderText, "%d", static_cast<int>(order));
        const char* args[] = {orderText};
        PriReportLabel(kLabelOrder, 1, args, status);
    }
    bool mine = false;
    // A half that could not be determined is reported like a mark in the other module's half.
    if (paired == 1 && (!IsLMarkReadByMyModule(index, &mine, &own) || !mine)) {
        double x = 0.0, y = 0.0;
        GetProgMarkPosX(index, &x, &own);
        GetProgMarkPosY(index, &y, &own);
        char texts[2][32];
        std::snprintf(texts[0], sizeof texts[0], "%6.3f", x);
        std::snprintf(texts[1], sizeof texts[1], "%6.3f", y);
        const char* args[] = {board, r.Ref, texts[0], texts[1]};
        PriReportLabel(kLabelOtherModule, 4, args, status);
    }
}

// The half of the panel this module of the pair reads: the lower for module kind 1 with an odd
// side value or kind 2 but side values 3 and 7, else the upper; the split at the panel centre
// shifted by stop offset 1, in units of 0.1 micrometre.
int CUnitCoreMarkSeq::IsLMarkReadByMyModule(std::int16_t index, bool* mine, ErrStatus* status) {
    Trace("IsLMarkReadByMyModule");
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(CoreIndex());
    CUnitCoreBoardData* board = CUnitCoreBoardData::GetInstance(CoreIndex());
    std::int32_t side = 0;
    double offset = 0.0, panelX = 0.0, x = 0.0;
    std::uint32_t kind = 0;
    // The first lookup that fails ends the chain and the method answers 0 with *mine untouched, so
    // mine is valid only with the answer 1. A module kind other than 1 and 2 ends the same way
    // below.
    if (module == nullptr || board == nullptr || !GetPairProductionWrapper(CoreIndex(), &side) ||
        !module->GetProgPanelStopPosOffsetForPair(&offset, status) || !board->GetProgPanelSizeX(&panelX, status) ||
        !GetProgMarkPosX(index, &x, status) || !module->GetProgModuleKind(&kind, status))
        return 0;
    bool lower = false;
    if (kind == 1)
        lower = side % 2 != 0;
    else if (kind == 2)
        lower = side != 3 && side != 7;
    else
        return 0;
    // Both positions become whole numbers before they are compared. A panel 250.0 wide with offset
    // 0.5 gives (125.0 + 0.5) * 10000 = 1255000; a mark at 125.5 gives the same number and counts
    // as read in both halves, since each comparison includes the centre.
    const auto centre = TruncToInt64((panelX / 2.0 + offset) * 10000.0);
    const auto at = TruncToInt64(x * 10000.0);
    *mine = lower ? at <= centre : at >= centre;
    TraceStrL2("Ret:IsLMarkReadByMyModule", index, *mine ? 1 : 0);
    return 1;
}
