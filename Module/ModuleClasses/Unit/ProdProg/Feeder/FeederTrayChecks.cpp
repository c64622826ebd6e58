// Trays of the stacked tray units that take more levels than their unit holds below them.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/Shared/SlotNumbering.h"
#include "platform/NumericHelpers.h"
#include "platform/Trace.h"

#include <cstdio>

namespace {

constexpr std::uint32_t kTrayTooThick = kMsg572D;
constexpr int kTrayPositions = 24;  // per side of a stacked tray unit

// The levels a stage type stacks above the first; 0: no stacked trays.
int ExtraLevels(std::int16_t stage) {
    if (stage == 5 || stage == 6 || stage == 20) return 2;
    return stage == 7 ? 1 : 0;
}

std::int32_t Micrometres(double mm) { return TruncToInt(mm * 1000 + 0.1); }

// The levels a tray of thickness t (micrometres) needs, from the n given so far; true when the
// thickness decided.
bool LevelsByThickness(std::int16_t stage, std::int32_t t, int* n) {
    if (stage == 20) {
        if (*n <= 1 && t > 12000 && t <= 28000)
            *n = 2;
        else if (*n <= 2 && t > 28000 && t <= 44000)
            *n = 3;
        return false;  // the reason stays
    }
    if (*n <= 1 && t > 8000 && t <= 20000)
        *n = 2;
    else if (*n <= 2 && t > 20000 && t <= 32000)
        *n = 3;
    else if (*n <= 3 && t > 32000 && t <= 44000)
        *n = 4;
    else
        return false;
    return true;
}

}  // namespace

int CUnitCoreFeederData::CheckTrayThickness(ErrStatus* status) {
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(m_eOwnJobArea);
    std::int16_t stage = 0, configured = 0;
    ErrStatus local{0, 0};
    if (module == nullptr || !module->GetProgStageType1(&stage, &local)) return 1;
    const int extra = ExtraLevels(stage);
    if (extra == 0 || m_pRecords == nullptr || m_sFeederCount <= 0) return 1;
    if (!module->GetProgNumberOfSlotsOccupied(&configured, &local)) Trace("shNumOccupied Failed");
    bool occupied[2][kTrayPositions] = {};
    for (std::int16_t i = 0; i < m_sFeederCount; ++i) {
        const FeederRecord& r = m_pRecords[i];
        if (r.UnitPosID == 0) continue;
        SlotPosition pos{};
        if (!ConvertSlotIndexToPos(stage, static_cast<std::int16_t>(r.FeederID % 100 - 1), &pos)) continue;
        // The unit has 24 positions a side: a position beyond them is left out, never written.
        if (pos.unit < 0 || pos.unit > 1 || pos.slot < 1 || pos.slot > kTrayPositions) {
            TracePrintf("CheckTrayThickness Pos %d", static_cast<int>(pos.slot));
            continue;
        }
        occupied[pos.unit][pos.slot - 1] = true;
        int n = 1;
        const char* reason = "PackN";
        if (configured > 1) n = configured, reason = "ConfN";
        int level = pos.subSlot;
        std::int16_t at = i;
        while (level < extra + 1) {
            const FeederRecord& tray = m_pRecords[at];
            std::int16_t packageSlots = 0;
            double thickness = 0;
            local = {0, 0};
            if (!GetProgNumberOfSlotsOccupied(tray.UnitPosID, tray.FeederID, tray.SubSlot, &packageSlots, &local))
                Trace("shNumOccupied Failed");
            if (packageSlots > n) n = packageSlots, reason = "PackN";
            local = {0, 0};
            if (!GetProgTrayThickness(tray.UnitPosID, tray.FeederID, tray.SubSlot, &thickness, &local))
                Trace("GetProgTrayThickness Failed");
            if (LevelsByThickness(stage, Micrometres(thickness), &n)) reason = "PackT";
            // The next record one position further on is the same tray's next level.
            if (at + 1 >= m_sFeederCount || m_pRecords[at + 1].FeederID != tray.FeederID + 1 || level >= extra) break;
            ++at;
            ++level;
        }
        i = at;
        for (int k = 1; k < n; ++k) {
            const int below = pos.slot - k;
            if (below >= 1 && !occupied[pos.unit][below - 1]) continue;
            char where[16], levels[16];
            std::snprintf(where, sizeof where, "%c-%d", pos.unit == 0 ? 'A' : 'B', static_cast<int>(pos.slot));
            std::snprintf(levels, sizeof levels, "%d", n);
            const char* args[] = {where, levels, reason};
            ReportValueRangeError("CheckTrayThickness", __LINE__, kTrayTooThick, 3, args, status);
            break;  // one finding a tray
        }
    }
    return 1;
}
