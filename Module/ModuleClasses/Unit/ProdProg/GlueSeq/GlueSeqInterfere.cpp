// Glue points under the panel pusher: a glue sequence whose Y in panel coordinates lies in a
// pusher area is reported (kMsg5C9D) with its position on the side.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/GlueSeq/CUnitCoreGlueSeq.h"

#include "ModuleClasses/Unit/ProdProg/Board/PusherAreaPos.h"
#include "platform/NumericHelpers.h"
#include "platform/Trace.h"

namespace {

constexpr std::uint32_t kPusherInterfere = kMsg5C9D;

}  // namespace

int CUnitCoreGlueSeq::ChkGlueSeqInterfere(std::int32_t area1MaxY, std::int32_t area2MinY, double pusherWidth,
                                          ErrStatus* status) {
    if (m_pRecords == nullptr || m_usTotal == 0) {
        Trace("ChkGlueSeqInterfere NoGlueSeq");
        return 1;
    }
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(m_usTotal); ++i) {
        const GlueSeqRecord& r = *Rec(i);
        double posY = 0.0;
        if (!GetProgGluePosY(i, &posY, status)) return 0;
        const auto y = TruncToInt((posY + 0.0001) * 1000);
        TracePrintf("GluePosY:%d Area1MaxY:%d Area2MinY:%d", y, area1MaxY, area2MinY);
        if (y > area1MaxY && y < area2MinY) continue;
        *status = {kPusherInterfere, 0};
        PusherAreaPos shown;
        // An impossible side leaves the finding's code in the status, unreported.
        if (!GetPusherAreaPos(CoreIndex(), r.BoardNum, r.GluePosX, r.GluePosY, &shown, status)) return 0;
        ReportPusherArea(*this, kPusherInterfere, r.BoardNum, r.Ref, shown, pusherWidth, {}, status);
    }
    return 1;
}
