// The panel size that the panel-edge sequence of the builds for releases 0010 to 0047 takes: a
// panel no longer than the module's limit, which the panel stopping offset for paired production
// must leave on both sides.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Check/ProdProg/Module/ModuleProcessChecks.h"
#include "ModuleClasses/Unit/ProdProg/Board/CUnitCoreBoardData.h"
#include "platform/Trace.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr std::uint32_t kPanelTooLong = kMsg5314;
constexpr std::uint32_t kOffsetTooLarge = kMsg5315;
constexpr double kShortestPanel = 50.0;

// The longest panel of the module (mm), or 0 for a module the sequence does not serve.
double LongestPanel(std::uint32_t kind, std::int16_t type, std::int32_t paired) {
    if ((kind == 1 || kind == 2) && type == 1) return paired == 1 ? 534.0 : 250.0;
    if ((kind == 1 || kind == 2) && type == 2) return 534.0;
    if (kind == 6 || kind == 7) return 508.0;
    return 0.0;
}

}  // namespace

int ChkPanelEdgeSize(CUnitCoreModuleData& module, ErrStatus* status) {
    std::uint32_t kind = 0;
    std::int16_t type = 0;
    std::int32_t paired = 0;
    double offset = 0, sizeX = 0;
    ErrStatus local{0, 0};
    CUnitCoreBoardData* board = CUnitCoreBoardData::GetInstance(module.CoreIndex());
    if (!module.GetProgModuleKind(&kind, &local) || !module.GetProgModuleType(&type, &local) ||
        !module.GetProgPairedModuleProduction(&paired, &local) ||
        !module.GetProgPanelStopPosOffsetForPair(&offset, &local) || board == nullptr ||
        !board->GetProgPanelSizeX(&sizeX, &local))
        return Trace("ChkPanelEdgeSize PrgNG1"), 0;
    const double longest = LongestPanel(kind, type, paired);
    if (longest == 0.0) return Trace("ChkPanelEdgeSize PrgNG2"), 0;
    std::uint32_t code = 0;
    if (sizeX > longest) code = kPanelTooLong;
    else if (longest < sizeX + 2.0 * std::fabs(offset)) code = kOffsetTooLarge;
    if (code == 0) return 1;
    const double values[] = {sizeX, kShortestPanel, longest, offset, (longest - sizeX) / 2.0, -(longest - sizeX) / 2.0};
    char texts[6][32];
    const char* args[6];
    for (int i = 0; i < 6; ++i) {
        std::snprintf(texts[i], sizeof texts[i], "%7.2f", values[i]);
        args[i] = texts[i];
    }
    ErrStatus scratch{0, 0};
    ErrStatus* st = status != nullptr ? status : &scratch;
    *st = {code, 0};
    module.ReportCheckError(6, args, st);
    return 1;
}
