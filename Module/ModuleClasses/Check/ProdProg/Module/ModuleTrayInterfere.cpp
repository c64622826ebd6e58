// The head picking from a tray of a KZ tray unit against the tray in the other slot of the pair
// (slots 2m+1 and 2m+2, the odd one on the left): the head needs its clearance beyond the edge of
// that tray, and head type 6 also its height over it.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Check/ProdProg/Module/ModuleFindings.h"
#include "ModuleClasses/Unit/ProdProg/Common/DisplayName.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/Module/ModuleCheckServices.h"
#include "ModuleClasses/Unit/ProdProg/Nozzle/CUnitCoreNozzleData.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"
#include "ModuleClasses/Unit/ProdProg/Shared/SlotNumbering.h"
#include "platform/NumericHelpers.h"
#include "platform/Trace.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr std::uint32_t kTrayInterfere = kMsg545F;
constexpr std::int32_t kTrayUnitPos = 9;
constexpr std::int32_t kClawSocket = 3;
constexpr double kTrayUnitWidth = 286.0;  // the two slots of a pair, mm
constexpr double kNeighbourSpan = 138.0;  // the most of the neighbour's tray that counts, mm

// The clearance a head type needs beside the neighbouring tray, mm; 0: the head is not checked.
double Clearance(std::int16_t head) {
    static const struct {
        std::int16_t head;
        double mm;
    } kRows[] = {{4, 18}, {8, 18}, {16, 18}, {17, 18}, {27, 18}, {5, 14},
                 {10, 14}, {19, 14}, {20, 14}, {25, 14}, {6, 25}};
    for (const auto& row : kRows)
        if (row.head == head) return row.mm;
    return 0;
}

// Away from zero by 0.1, then the fraction dropped.
long RoundAway(double value) {
    return TruncToInt64(value > 0 ? value + 0.1 : value < 0 ? value - 0.1 : 0);
}

// The place of a feeder record.
struct Place {
    std::int32_t id = 0, unitPos = 0, subSlot = 0;
    std::int32_t slot() const { return id % 100; }
};

// The tray of a feeder: direction and size, and for the tray picked from its pickup grid.
struct Tray {
    std::int16_t direction = 0, columns = 0, rows = 0;
    double length = 0, width = 0, thickness = 0, firstX = 0, firstY = 0, columnPitch = 0, rowPitch = 0;
    // Its extent across the pair: the length for an even direction, else the width.
    double Across() const { return direction % 2 == 0 ? length : width; }
};

class KZTrayCheck {
public:
    explicit KZTrayCheck(CUnitCoreFeederData& feeders) : m_feeders(feeders) {}

    // The place of record i (a failing read traces `ng` and its "a"/"b" forms).
    bool ReadPlace(std::int16_t i, const char* ng, Place* p, ErrStatus* status) {
        if (!m_feeders.GetProgFeederID(i, &p->id, status)) return Fail(ng, "");
        if (!m_feeders.GetProgUnitPosID(i, &p->unitPos, status)) return Fail(ng, "a");
        if (!m_feeders.GetProgFeederSubSlotID(i, &p->subSlot, status)) return Fail(ng, "b");
        return true;
    }

    // Outside the tray unit only a feeder of a "Tray" package takes part.
    bool IsTray(std::int16_t i, const Place& p) {
        if (p.unitPos == kTrayUnitPos) return true;
        char type[32] = {};
        ErrStatus own{0, 0};
        return m_feeders.GetProgPackType(i, type, &own) && std::strcmp(type, "Tray") == 0;
    }

    // The tray of record `index` at `p`; with `grid` also its pickup grid.
    bool ReadTray(std::int16_t index, const Place& p, bool grid, Tray* t, ErrStatus* status) {
        if (!m_feeders.GetProgTrayDirection(index, &t->direction, status) ||
            !m_feeders.GetProgTrayLength(p.unitPos, p.id, p.subSlot, &t->length, status) ||
            !m_feeders.GetProgTrayWidth(p.unitPos, p.id, p.subSlot, &t->width, status) ||
            !m_feeders.GetProgTrayThickness(p.unitPos, p.id, p.subSlot, &t->thickness, status))
            return false;
        return !grid || (m_feeders.GetProgTray1stPickupPosX(p.unitPos, p.id, p.subSlot, &t->firstX, status) &&
                         m_feeders.GetProgTray1stPickupPosY(p.unitPos, p.id, p.subSlot, &t->firstY, status) &&
                         m_feeders.GetProgTrayColumnQty(p.unitPos, p.id, p.subSlot, &t->columns, status) &&
                         m_feeders.GetProgTrayRowQty(p.unitPos, p.id, p.subSlot, &t->rows, status) &&
                         m_feeders.GetProgTrayColumnPitch(p.unitPos, p.id, p.subSlot, &t->columnPitch, status) &&
                         m_feeders.GetProgTrayRowPitch(p.unitPos, p.id, p.subSlot, &t->rowPitch, status));
    }

private:
    static bool Fail(const char* ng, const char* suffix) {
        TracePrintf("CheckKZHeadTrayInterfere %s%s", ng, suffix);
        return false;
    }

    CUnitCoreFeederData& m_feeders;
};

}  // namespace

int CUnitCoreModuleData::CheckKZHeadTrayInterfere(ErrStatus* status) {
    Trace("PriCheckKZHeadTrayInterfere");
    const auto head = static_cast<std::int16_t>(ModuleValue(this, &CUnitCoreModuleData::GetProgHeadType1));
    double clearance = Clearance(head);
    if (clearance == 0) return 1;
    CUnitCoreFeederData* feeders = PriFeeders();
    CUnitCorePlaceSeq* places = PriPlaces();
    std::uint16_t count = 0;
    if (feeders == nullptr || !feeders->GetProgFeederCnt(&count, status)) {
        Trace("CheckKZHeadTrayInterfere NG1");
        return 0;
    }
    KZTrayCheck check(*feeders);
    const auto n = static_cast<std::int16_t>(count);
    for (std::int16_t i = 0; i < n; ++i) {
        Place pi;
        if (!check.ReadPlace(i, "NG2", &pi, status)) return 0;
        if (!check.IsTray(i, pi)) continue;
        if (head == 20 || head == 25) {
            std::int16_t kind = 0;
            if (places != nullptr) places->GetToolKindOfPart(feeders->Records()[i].PartNumIndex, &kind);
            if (kind != 1) continue;
        }
        // The first tray in the other slot of the pair.
        std::int16_t j = -1;
        Place pj;
        for (std::int16_t k = 0; k < n && j < 0; ++k) {
            if (k == i) continue;
            if (!check.ReadPlace(k, "NG3", &pj, status)) return 0;
            const bool pair = pi.slot() >= 1 && pj.slot() >= 1 && (pi.slot() - 1) / 2 == (pj.slot() - 1) / 2 &&
                              pi.slot() != pj.slot();
            if (pair && check.IsTray(k, pj)) j = k;
        }
        if (j < 0) continue;
        std::int32_t collision = 0;
        ErrStatus own{0, 0};
        if (!feeders->GetProgDoTrayCollisionCheck(pi.unitPos, pi.id, pi.subSlot, &collision, &own) || collision == 0)
            continue;

        Tray ti, tj;
        std::int16_t direction = 0;
        double ox = 0, oy = 0, oz = 0, height = 0, body = 0, trayZ = 0;
        char nozzle[16] = {};
        if (!check.ReadTray(i, pi, true, &ti, status) || !check.ReadTray(j, pj, false, &tj, status) ||
            !feeders->GetProgDirection(pi.unitPos, pi.id, pi.subSlot, &direction, status) ||
            !feeders->GetProgPickOffsetX(pi.unitPos, pi.id, pi.subSlot, &ox, status) ||
            !feeders->GetProgPickOffsetY(pi.unitPos, pi.id, pi.subSlot, &oy, status) ||
            !feeders->GetProgPickOffsetZ(pi.unitPos, pi.id, pi.subSlot, &oz, status) ||
            !feeders->GetProgHeight(pi.unitPos, pi.id, pi.subSlot, &height, status) ||
            !feeders->GetProgActualPickupBodyHeight(pi.unitPos, pi.id, pi.subSlot, &body, status) ||
            !feeders->GetProgTrayPickOffsetZ(pi.unitPos, pi.id, pi.subSlot, &trayZ, status) ||
            !feeders->GetProgNzlName(pi.unitPos, pi.id, pi.subSlot, nozzle, status))
            return 0;
        // A part picked below its top: the pickup height drops by the difference.
        if (body == 0) body = height;
        if (body < height) oz -= height - body;

        const double q = kTrayUnitWidth - (ti.Across() + std::min(tj.Across(), kNeighbourSpan));
        double px = ti.firstX, py = ti.firstY;
        switch (direction) {
            case 0: px += ox, py += oy; break;
            case 1: px += oy, py -= ox; break;
            case 2: px -= ox, py -= oy; break;
            case 3: px -= oy, py += ox; break;
            default: break;
        }

        long heightMargin = 0;
        if (head == 6) {
            std::int32_t socket = 0;
            double claw = 0;
            CUnitCoreNozzleSpecData* spec = CUnitCoreNozzleSpecData::GetInstance(CoreIndex());
            const double base = ti.thickness + oz + trayZ - 1 - 1.5;
            if (nozzle[0] != '\0' && spec != nullptr && spec->GetProgSocketType(nozzle, &socket, &own) &&
                socket == kClawSocket && spec->GetProgClawHight(nozzle, &claw, &own)) {
                clearance = 53;
                heightMargin = RoundAway((base + claw - 4.5 - 3 - tj.thickness) * 1000);
                TracePrintf("ZQ Claw HightCheck %ld", heightMargin);
            } else {
                clearance = 25;
                heightMargin = RoundAway((base + 28 - 3 - tj.thickness) * 1000);
                TracePrintf("ZQ Nozzle HightCheck %ld", heightMargin);
            }
        }

        // The distance from the pickup point to the tray's edge on the neighbour's side.
        const bool left = (pi.slot() - 1) % 2 == 0;
        const double farX = ti.length - ((ti.columns - 1) * ti.columnPitch - px);
        const double farY = ti.width - (py + (ti.rows - 1) * ti.rowPitch);
        const double byDirection[2][4] = {{-px, py, farX, farY}, {farX, farY, -px, py}};
        const double d = ti.direction >= 0 && ti.direction < 4 ? byDirection[left ? 0 : 1][ti.direction] : 0;
        if (clearance + 2 <= q + d) continue;
        const char* side = left ? "Left" : "Right";
        TracePrintf("ZQ %sDataChekcErr X %.3f %.3f %.3f", side, q, d, clearance);
        if (head == 6) {
            if (heightMargin >= 0) continue;
            TracePrintf("ZQ %sDataChekcErr Z %.3f %.3f %.3f %.3f", side, ti.thickness, oz, trayZ, tj.thickness);
        }

        SlotPosition pos{};
        char stage[DISPLAY_NAME_MAX] = {}, headName[DISPLAY_NAME_MAX] = {}, slot[16];
        const std::int16_t stageType = PriStageType1Name(stage);
        ConvertSlotIndexToPos(stageType, static_cast<std::int16_t>(pi.slot() - 1), &pos);
        std::snprintf(slot, sizeof slot, "%c-%d", pos.unit == 1 ? 'B' : 'A', static_cast<int>(pos.slot));
        GetHeadTypeName(static_cast<std::uint16_t>(head), headName);
        return modulecheck::Report(*this, kTrayInterfere, 0, {stage, headName, slot}, status);
    }
    return 1;
}
