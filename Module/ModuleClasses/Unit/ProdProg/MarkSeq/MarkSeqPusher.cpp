// The marks under the panel pushers: a used BS (not skipped), edge, fiducial, height or panel-ID
// mark whose Y lies within a pusher's band at either panel edge cannot be read.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/MarkSeq/CUnitCoreMarkSeq.h"

#include "ModuleClasses/Unit/ProdProg/Board/CUnitCoreBoardData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "platform/NumericHelpers.h"
#include "platform/Trace.h"

#include <cstdio>
#include <cstring>

namespace {
constexpr std::uint32_t kUnderPusher = kMsg5E3B;
}  // namespace

int CUnitCoreMarkSeq::ChkMarkSeqInterfere(std::int32_t lowerLimit, std::int32_t upperLimit, double pusherWidth,
                                          ErrStatus* status) {
    if (m_pMarkSeqRecords == nullptr || m_sMarkSeqCount == 0) {
        Trace("ChkMarkSeqInterfere NoMarkSeq");
        return 1;
    }
    for (std::int16_t i = 0; i < m_sLoadedCount; ++i) {
        const MarkSeqRecord& r = *Record(i);
        const char kind = r.MarkType[0];
        if (r.UseFlag == 0 || kind == '\0' || std::strchr("BEFHL", kind) == nullptr || (kind == 'B' && r.SeqSkip == 1))
            continue;
        double y = 0.0;
        if (!GetProgMarkPosY(i, &y, status)) return 0;
        const auto micrometres = TruncToInt((y + 0.0001) * 1000.0);
        TracePrintf("MarkType:%c", kind);
        TraceStrL1("MarkPosY:", micrometres);
        TraceStrL1("Area1MaxY:", lowerLimit);
        TraceStrL1("Area2MinY:", upperLimit);
        if (micrometres > lowerLimit && micrometres < upperLimit) continue;
        if (!PriReportUnderPusher(i, pusherWidth, status)) return 0;
    }
    return 1;
}

// The finding names the mark by its position on the panel before the rotation (mirrored in X on
// the bottom side) and the rotation in degrees.
int CUnitCoreMarkSeq::PriReportUnderPusher(std::int16_t index, double pusherWidth, ErrStatus* status) {
    const MarkSeqRecord& r = *Record(index);
    CUnitCoreBoardData* board = CUnitCoreBoardData::GetInstance(CoreIndex());
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(CoreIndex());
    std::int16_t side = 0, rotation = 0;
    double bx = 0.0, by = 0.0, sx = 0.0;
    *status = {kUnderPusher, 0};
    if (board == nullptr || module == nullptr || !GetCurrentProgSide(&side, status) ||
        (r.BoardNum != 0 && (!board->GetProgBoardLocX(r.BoardNum, &bx, status) ||
                             !board->GetProgBoardLocY(r.BoardNum, &by, status))) ||
        !board->GetProgIdealPanelSizeX(&sx, status) || !module->GetProgPnlRotation(&rotation, status))
        return 0;
    if (side != 0 && side != 1) {
        TraceStrL1("Top_BottomErr:", side);
        return 0;
    }
    const double x = side == 0 ? r.MarkPosX + bx : sx - (r.MarkPosX + bx);
    char texts[5][32];
    std::snprintf(texts[0], sizeof texts[0], "%d", static_cast<int>(r.BoardNum));
    std::snprintf(texts[1], sizeof texts[1], "%5.3f", x);
    std::snprintf(texts[2], sizeof texts[2], "%5.3f", r.MarkPosY + by);
    std::snprintf(texts[3], sizeof texts[3], "%4.2f", pusherWidth);
    std::snprintf(texts[4], sizeof texts[4], "%d[deg]", static_cast<int>(rotation) * 90);
    const char* args[] = {texts[0], r.Ref, texts[1], texts[2], texts[3], texts[4]};
    *status = {kUnderPusher, 0};
    ReportCheckError(6, args, status);
    return 1;
}
