// The lane comparisons of what the lanes share beyond the feeder slots: the conveyors' combined
// panel width, back-up pins, flux, glue-check and LCR-check units, squeegee heights, part
// heights, the panel height sensor, the reject tray, shared ZUR nozzles and the ZAN productivity
// modes.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Coordinator/ProdProg/MachineConfigCheck/CCooMachineConfigCheck.h"
#include "ModuleClasses/Coordinator/ProdProg/MachineConfigCheck/LaneCompare.h"

#include "ModuleClasses/Coordinator/ProdProg/CCooProdProg.h"
#include "ModuleClasses/Unit/ProdProg/Board/CUnitBoardData.h"
#include "ModuleClasses/Unit/ProdProg/Common/DisplayName.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitFeederData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitModuleData.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitPartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitPartShape.h"
#include "ModuleClasses/Unit/ProdProg/MarkSeq/CUnitMarkSeq.h"
#include "ModuleClasses/Unit/ProdProg/BackupPin/CUnitBackupPinSeq.h"
#include "ModuleClasses/Unit/ProdProg/Shared/SlotNumbering.h"
#include "platform/NumericHelpers.h"
#include "platform/TextCopy.h"
#include "platform/Trace.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace {

constexpr std::uint32_t kInternal = kFault9011;
constexpr std::size_t kNameText = 72;

// The first unit of a kind that the feeder data keeps (flux, glue check, LCR check), where it
// sits and what it is.
struct UnitPlace {
    // Number of units found on the lane. The checks use 0 for a lane without one, and more than 1
    // as a case of its own, as only the first unit's place is stored.
    int count = 0;
    std::int16_t side = -1;
    std::int16_t slot = -1;  // slot index on the stage of its side
    char name[kNameText] = {};
    char type[kNameText] = {};  // compared as text: the flux unit's recognition code, the glue unit's code
};

// Side, stage type of that side and slot index of a unit's position code.
void PlaceUnit(CUnitModuleData* module, std::int32_t posCode, std::int32_t slotKind, UnitPlace* place,
               ErrStatus* status) {
    // The side has to be set first, because the stage type is read for that side.
    place->side = GetPosSide(posCode);
    std::int16_t stage = 0;
    // Without a module the stage type stays 0 and the slot conversion runs with that value.
    if (module != nullptr) module->GetProgStageType(place->side, &stage, status);
    // The last three digits of the position code are the position handed to the conversion: 2015
    // gives 15.
    ConvertPosNumToSlot(stage, static_cast<std::int16_t>(slotKind), static_cast<std::int16_t>(posCode % 1000), 0,
                        &place->slot);
}

// Settings other than 1 and 2 read as "No", which includes the 0 that a lane not loaded keeps.
const char* RejectTrayName(std::int16_t setting) {
    return setting == 1 ? "Yes" : setting == 2 ? "Yes[ALL Parts]" : "No";
}

// The callers start from -1 for a lane where the feeder was not found, and that shows as "None".
const char* LcrName(std::int16_t setting) { return setting == 1 ? "Yes" : setting == 0 ? "No" : "None"; }

const char* SensorName(std::int16_t type) {
    switch (type) {
        case 0: return "None";
        case 1: return "LED";
        case 2: return "GA2";
        default: return "UnKnown";
    }
}

}  // namespace

// Adds the widths of the first two lanes and holds the sum against one limit, which depends on the
// module of jobArea. A failed board read returns 0, while a sum over the limit is reported and
// returns 1.
int CCooMachineConfigCheck::CheckTotalPanelWidth(std::int32_t jobArea, std::int32_t* result, ErrStatus* status) {
    *result = 1;
    double width[kLanes] = {};
    for (int a = 0; a < kLanes; ++a) {
        if (!Loaded(a)) continue;
        double x = 0.0;
        std::int32_t trace = 0;
        if (!m_lanes.board[a]->GetProgPanelSizeX(&x, status)) return SetScenarioErrKeep(kInternal, 1948, status), 0;
        if (!m_lanes.board[a]->GetProgPanelSizeY(&width[a], status))
            return SetScenarioErrKeep(kInternal, 1958, status), 0;
        if (!m_lanes.board[a]->GetProgTraceability(&trace, nullptr))
            return SetScenarioErrKeep(kInternal, 1969, status), 0;
    }
    // 560 applies unless the module is of type 1 or 2 and its revision passes IsModuleRevision46,
    // which lowers it to 340.
    double limit = 560.0;
    if (CUnitModuleData* module = m_lanes.module[jobArea]) {
        std::int16_t type = 0, revision = 0;
        // A status of its own keeps a failed type or revision read out of the caller's status; the
        // limit then simply stays at 560.
        ErrStatus own{0, 0};
        if (module->GetProgModuleType(&type, &own) && module->GetProgModuleRevision(&revision, &own) &&
            (type == 1 || type == 2) && module->IsModuleRevision46(revision))
            limit = 340.0;
    }
    // A lane that is not loaded counts as 0. A sum equal to the limit passes: 300 and 260 give 560
    // and are accepted, 300 and 270 are reported.
    if (width[0] + width[1] > limit) {
        Format(0, "%7.2f", width[0]);
        Format(1, "%7.2f", width[1]);
        Format(2, "%7.2f", limit);
        Report(kScn93C8, 0, 3, 3, result, status);
    }
    return 1;
}

int CCooMachineConfigCheck::CheckLaneBackupPinCount(std::int32_t* result, ErrStatus* status) {
    *result = 1;
    std::uint16_t pins[kLanes] = {};
    for (int a = 0; a < kLanes; ++a) {
        if (!Loaded(a)) continue;
        CUnitBackupPinSeq* seq = CUnitBackupPinSeq::GetInstance(a);
        // A failed count is kept as an error but counts as 0 pins, so the other lanes are still
        // checked and the return value is not affected.
        if (seq == nullptr || !seq->GetProgBackupPinSeqCnt(&pins[a], status)) {
            pins[a] = 0;
            SetScenarioErrKeep(kInternal, 8585, status);
            Trace("GetProgBackupPinSeqCnt L1 Err");
        }
    }
    // The module type is taken from the first loaded lane and stands for all lanes. With no lane
    // loaded there is nothing to ask, and the answer is 0.
    const int first = FirstLoaded();
    if (first < 0) return 0;
    std::int16_t type = 0;
    int answer = 1;
    if (!m_lanes.module[first]->GetProgModuleType(&type, status)) {
        Trace("GetProgModuleType Err");
        SetScenarioErrKeep(kInternal, 8634, status);
        answer = 0;
    }
    // After a failed type read the type is still 0, so the larger limit of 20 is used; the checks
    // below still run, but the method returns 0.
    const int limit = type == 1 ? 8 : 20;
    for (int a = 0; a < kLanes; ++a) {
        // Each lane over the limit causes its own report, and each report shows the counts of all
        // the lanes. Exactly 8 or 20 pins pass.
        if (!Loaded(a) || pins[a] <= limit) continue;
        Format(0, "%5d", pins[0]);
        Format(1, "%5d", pins[1]);
        Format(2, "%5d", limit);
        // The third lane's count goes behind the limit, so the first three texts keep their
        // places. It is formatted in any case, but belongs to the message only when LaneCount() +
        // 1 reaches 4.
        Format(3, "%5d", pins[2]);
        Report(kScn93C9, 0, LaneCount() + 1, LaneCount() + 1, result, status);
    }
    return answer;
}

// Works in two passes: the first collects each lane's unit, the second compares the lanes with the
// first one that has exactly one unit. If nothing differs, *result stays as the caller set it.
int CCooMachineConfigCheck::CheckFluxUnit(std::int32_t* result, ErrStatus* status) {
    UnitPlace unit[kLanes];
    for (int a = 0; a < kLanes; ++a) {
        if (!Loaded(a)) continue;
        FluxUnitTable table{};
        if (!m_lanes.feeder[a]->GetProgFluxUnitInfo(&table, status)) return Trace("CheckFluxUnit PrgNG1"), 0;
        unit[a].count = table.count;
        // A lane without a flux unit keeps count 0 and is left out of the comparison, so a unit on
        // one lane alone is accepted.
        if (table.count < 1) continue;
        PlaceUnit(m_lanes.module[a], table.entry[0].feederId, table.entry[0].unitPosId, &unit[a], status);
        CopyText(unit[a].name, table.entry[0].name);
        // The recognition code is turned into text so that it can be compared with strcmp like the
        // unit code of the glue check.
        std::snprintf(unit[a].type, sizeof unit[a].type, "%ld", static_cast<long>(table.entry[0].recogCode));
    }
    int reference = -1;
    for (int a = 0; a < kLanes; ++a) {
        if (!Loaded(a) || unit[a].count == 0) continue;
        // More than one unit is an error of that lane alone. The loop goes on, but the lane never
        // becomes the reference.
        if (unit[a].count > 1) {
            Trace("CheckFluxUnit PrgNG3");
            SetScenarioErr(kLine93CC, 0, status);
            *result = 0;
            continue;
        }
        if (reference < 0) {
            reference = a;
            continue;
        }
        const UnitPlace& r = unit[reference];
        // A difference in place sets *result to 0 and does not end the check; the recognition
        // codes of the same two lanes are still compared below.
        if (unit[a].side != r.side || unit[a].slot != r.slot) {
            Trace("CheckFluxUnit PrgNG3");
            SetScenarioErr(kLine93CC, 0, status);
            *result = 0;
        }
        if (std::strcmp(unit[a].type, r.type) == 0) continue;
        Trace("CheckFluxUnit PrgNG4");
        for (int l = 0; l < LaneCount(); ++l) {
            Format(2 * l, "%5d", unit[a].slot + 1);
            Format(2 * l + 1, "%s", unit[l].name);
        }
        Report(kScn8136, 0, LaneCount() * 2, LaneCount() * 2, result, status);
        return 1;
    }
    return 1;
}

// Follows the two passes of the flux check, but counts only the entries of one unit kind, and
// compares the slot index without the side.
int CCooMachineConfigCheck::CheckGlueCheckUnit(std::int32_t* result, ErrStatus* status) {
    constexpr std::int32_t kGlueCheck = 1;
    UnitPlace unit[kLanes];
    for (int a = 0; a < kLanes; ++a) {
        if (!Loaded(a)) continue;
        GlueTrialUnitTable table{};
        if (!m_lanes.feeder[a]->GetProgGlueTrialUnitInfo(&table, status)) return Trace("CheckGlueCheckUnit PrgNG1"), 0;
        // The count is held to the size of the entry array, so that the loop cannot read beyond it
        // or run on a negative count.
        const int entries = std::clamp<int>(table.count, 0, static_cast<int>(std::size(table.entry)));
        const GlueTrialUnitTable::Entry* first = nullptr;
        for (int e = 0; e < entries; ++e) {
            if (table.entry[e].unitKind != kGlueCheck) continue;
            // The pointer leads into this lane's table, which lives for one turn of the loop only;
            // that is why the texts are copied into unit[a] before the turn ends.
            if (first == nullptr) first = &table.entry[e];
            ++unit[a].count;
        }
        unit[a].slot = 0;  // a lane without a glue check unit takes part at slot index 0
        if (first == nullptr) continue;
        PlaceUnit(m_lanes.module[a], first->feederId, first->unitPosId, &unit[a], status);
        CopyText(unit[a].name, first->unitCode);
        CopyText(unit[a].type, first->unitCode);
    }
    // As for the flux units, a lane with more than one unit is no reference and is not compared.
    int reference = -1;
    for (int a = 0; a < kLanes; ++a) {
        if (!Loaded(a)) continue;
        if (unit[a].count <= 1 && reference < 0) {
            reference = a;
            continue;
        }
        // The count must be tested first. While no reference is found, only a lane with more than
        // one unit gets here, and the short circuit keeps unit[-1] from being read.
        if (unit[a].count > 1 || unit[a].slot != unit[reference].slot) {
            Trace("CheckGlueCheckUnit PrgNG3");
            SetScenarioErr(kLine813E, 0, status);
            *result = 0;
            continue;
        }
        if (std::strcmp(unit[a].type, unit[reference].type) == 0) continue;
        Trace("CheckGlueCheckUnit PrgNG4");
        for (int l = 0; l < LaneCount(); ++l) {
            Format(2 * l, "%5d", unit[l].slot + 1);
            Format(2 * l + 1, "%s", unit[l].name);
        }
        Report(kLine813F, 0, LaneCount() * 2, LaneCount() * 2, result, status);
        return 1;
    }
    return 1;
}

// Takes each feeder of a lane and looks up the same feeder, by unit position, feeder ID and
// sub-slot, in the lanes after it. Only later lanes are searched, so a pair of lanes is compared
// once per feeder. The first difference is reported and ends the check.
int CCooMachineConfigCheck::CheckLCRPart(std::int32_t* result, ErrStatus* status) {
    for (int i = 0; i < kLanes; ++i) {
        if (!Loaded(i)) continue;
        CUnitFeederData* feeder = m_lanes.feeder[i];
        CUnitPartNum* parts = CUnitPartNum::GetInstance(i);
        std::uint16_t feeders = 0;
        if (parts == nullptr || !feeder->GetProgFeederCnt(&feeders, status))
            return Trace("CheckLCRPart PrgNG1-1"), 0;
        for (std::uint16_t f = 0; f < feeders; ++f) {
            // Reset for each feeder; -1 marks a lane where this feeder was not found or which was
            // not asked.
            std::int16_t lcr[kLanes] = {-1, -1, -1};
            const auto index = static_cast<std::int16_t>(f);
            std::int32_t feederId = 0, unitPos = 0, subSlot = 0;
            std::int16_t part = -1;
            if (!feeder->GetProgFeederID(index, &feederId, status) || !feeder->GetProgUnitPosID(index, &unitPos, status) ||
                !feeder->GetProgFeederSubSlotID(index, &subSlot, status) ||
                !feeder->GetProgFdrPrtNumIndex(index, &part, status))
                return Trace("CheckLCRPart PrgNG1-1"), 0;
            char name[kNameText] = {};
            if (!parts->GetProgPartNum(part, name, status)) return Trace("CheckLCRPart PrgNG1-2"), 0;
            name[kNameText - 1] = '\0';
            if (!parts->GetProgLCRCheck(part, &lcr[i], status)) return Trace("CheckLCRPart PrgNG1-3"), 0;
            for (int j = i + 1; j < kLanes; ++j) {
                if (!Loaded(j)) continue;
                std::int16_t other = -1;
                // A feeder that the other lane does not have is no difference; its setting stays
                // -1 and the comparison below passes over it.
                if (!m_lanes.feeder[j]->GetProgFdrPrtNumIndexByFdrID(unitPos, feederId, subSlot, &other, status))
                    continue;
                CUnitPartNum* otherParts = CUnitPartNum::GetInstance(j);
                if (otherParts == nullptr || !otherParts->GetProgLCRCheck(other, &lcr[j], status))
                    return Trace("CheckLCRPart PrgNG2-1"), 0;
            }
            for (int j = i + 1; j < kLanes; ++j) {
                if (!Loaded(j) || lcr[j] == -1 || lcr[j] == lcr[i]) continue;
                Format(0, "%s", name);
                // Lanes before i were not asked in this turn, so they show as "None" here.
                for (int l = 0; l < LaneCount(); ++l) Format(l + 1, "%s", LcrName(lcr[l]));
                Report(kScn8571, 0, LaneCount() + 1, LaneCount() + 1, result, status);
                return 1;
            }
        }
    }
    *result = 1;
    return 1;
}

// Reports through *used whether a part number of the lane has the LCR check set to 1. It stops at
// the first hit; a return of 0 means a failed read and not an unused check.
int CCooMachineConfigCheck::IsLCRCheckUsed(std::int32_t jobArea, std::int32_t* used, ErrStatus* status) {
    *used = 0;
    CUnitPartNum* parts = CUnitPartNum::GetInstance(jobArea);
    std::uint16_t total = 0;
    if (parts == nullptr || !parts->GetProgTotalPartNum(&total, status)) return 0;
    for (std::uint16_t p = 0; p < total; ++p) {
        std::int16_t lcr = 0;
        if (!parts->GetProgLCRCheck(static_cast<std::int16_t>(p), &lcr, status)) return 0;
        if (lcr == 1) {
            *used = 1;
            break;
        }
    }
    return 1;
}

int CCooMachineConfigCheck::CheckLCRUnit(std::int32_t* result, ErrStatus* status) {
    std::int16_t head = 0;
    ErrStatus own{0, 0};
    // The check applies only to head types 12 and 15 on the first lane. Without that module, or
    // after a failed read, it ends with 1 and leaves the caller's status and *result alone.
    if (m_lanes.module[0] == nullptr || !m_lanes.module[0]->GetProgHeadType(0, &head, &own) ||
        (head != 12 && head != 15))
        return 1;
    UnitPlace unit[kLanes];
    std::int32_t used[kLanes] = {};
    for (int a = 0; a < kLanes; ++a) {
        if (!Loaded(a)) continue;
        LcrCheckUnitInfo info{};
        if (!m_lanes.feeder[a]->GetProgLCRCheckUnitInfo(&info, status)) return Trace("CheckLCRUnit PrgNG1"), 0;
        unit[a].count = info.count;
        if (info.count >= 1) {
            PlaceUnit(m_lanes.module[a], info.feederId, info.unitPosId, &unit[a], status);
            CopyText(unit[a].name, info.name);
        }
        if (!IsLCRCheckUsed(a, &used[a], status)) return Trace("CheckLCRUnit PrgNG2"), 0;
    }
    bool mismatch = false, usedWithUnit = false, usedWithout = false;
    int reference = -1;
    for (int a = 0; a < kLanes; ++a) {
        if (!Loaded(a)) continue;
        // The conditional expression chooses which of the two flags is set: the lane uses the
        // check and has a unit, or uses it and has none.
        if (used[a] != 0) (unit[a].count > 0 ? usedWithUnit : usedWithout) = true;
        if (unit[a].count == 0) continue;
        if (reference < 0)
            reference = a;
        else if (unit[a].side != unit[reference].side || unit[a].slot != unit[reference].slot)
            mismatch = true;
    }
    // Lanes that use the check must either all have a unit or all lack one. Lane 1 using it with a
    // unit and lane 2 without one is reported; if lane 2 does not use the check, its lack of a
    // unit is accepted.
    if (!mismatch && !(usedWithUnit && usedWithout)) return 1;
    for (int l = 0; l < LaneCount(); ++l) {
        if (unit[l].count > 0)
            Format(2 * l, "%5d", unit[l].slot + 1);
        else
            Format(2 * l, "None");
        Format(2 * l + 1, "%s", unit[l].name);
    }
    Report(kScn8572, 0, LaneCount() * 2, LaneCount() * 2, result, status);
    return 1;
}

// Takes the highest and the lowest squeegee height over all lanes together, so the spread may lie
// within one lane or between two. Heights from 900 to 1200 on one lane and 700 to 1100 on another
// give a spread of 500.
int CCooMachineConfigCheck::CheckLaneSqueegeeHeight(std::int32_t* result, ErrStatus* status) {
    bool any = false;
    double largest = 0.0, smallest = 0.0;
    for (int a = 0; a < kLanes; ++a) {
        if (!Loaded(a)) continue;
        double high = 0.0, low = 0.0;
        ErrStatus own{0, 0};
        // A lane whose range cannot be read is left out, and its error stays in the local status.
        if (!m_lanes.feeder[a]->GetSqueegeeHeightRange(&high, &low, &own)) continue;
        // The first lane read sets both ends. Starting from the 0.0 of the declaration would make
        // the smallest height 0 for positive values.
        largest = any ? std::max(largest, high) : high;
        smallest = any ? std::min(smallest, low) : low;
        any = true;
    }
    *result = 1;
    if (any && largest - smallest > CUnitCoreFeederData::kSqueegeeSpreadUm) {
        // The heights are kept in micrometres and shown in millimetres: 700 is printed as 0.700.
        Format(0, "%.3f", smallest / 1000.0);
        Format(1, "%.3f", largest / 1000.0);
        Report(kScn93CE, 0, 2, 2, result, status);
    }
    return 1;
}

// Checks the part shapes of each lane against limits worked out from that lane's board and module.
// Every shape that is too high gets its own report, so one call can give several. Read errors stay
// in a local status, and the method returns 1.
int CCooMachineConfigCheck::CheckLanePartHeight(std::int32_t* result, ErrStatus* status) {
    constexpr int kInchUm = 25400, kInchAndHalfUm = 38100;
    *result = 1;
    for (int a = 0; a < kLanes; ++a) {
        if (!Loaded(a)) continue;
        CUnitBoardData* board = m_lanes.board[a];
        CUnitModuleData* module = m_lanes.module[a];
        CUnitPartNum* parts = CUnitPartNum::GetInstance(a);
        CUnitPartShape* shapes = CUnitPartShape::GetInstance(a);
        if (parts == nullptr || shapes == nullptr) continue;
        ErrStatus own{0, 0};
        double panel = 0.0, palette = 0.0, warp = 0.0;
        // The panel and palette thickness are only shown in the message; the limits use the
        // difference read below.
        board->GetProgPanelThickness(&panel, &own);
        board->GetProgPaletteThickness(&palette, &own);
        module->GetProgPnlWarpCheckUpperLimit(&warp, &own);
        const int t = MmToUm(board->GetPanelThicknessMinusPalette());
        const int r = module->GetPanelRetainerThickness();
        // All in micrometres. With no retainer and a thickness of 1600, the limit is 25400 - 1600
        // = 23800, so a height of 24.0 mm is reported. A thickness of 0 or less does not raise the
        // limit.
        const int limitA = kInchUm + r - (t > 0 ? t : 0);
        int limitB = kInchUm + r;
        std::uint16_t total = 0;
        if (!parts->GetProgTotalPartShape(&total, &own)) continue;
        for (std::uint16_t s = 0; s < total; ++s) {
            const auto index = static_cast<std::int16_t>(s);
            double h = 0.0, l = 0.0;
            char name[kNameText] = {};
            if (!shapes->GetProgHeight(index, &h, &own) || !shapes->GetProgPinLength(index, &l, &own) ||
                !shapes->GetProgShapeName(index, name, &own))
                continue;
            name[kNameText - 1] = '\0';
            const int sum = MmToUm(h + l);
            // Once raised, the limit stays raised for the lane's later shapes. That does not
            // change their result: a shape above one inch would raise it again, and one up to one
            // inch is below either limit.
            if (sum > kInchUm && r > 0 && module->IsSupports1_5inch()) limitB = kInchAndHalfUm;
            // Three separate reasons: the height alone, the height with the pin length, or a sum
            // above one inch while the warp limit is over 2.0. The last one applies even where the
            // larger limit would accept the sum.
            const bool tooHigh = limitA < MmToUm(h) || limitB < sum || (sum > kInchUm && warp > 2.0);
            if (!tooHigh) continue;
            Format(0, "%d", a + 1);
            Format(1, "%s", name);
            Format(2, "%.2f", h);
            Format(3, "%.1f", l);
            Format(4, "%.2f", panel);
            Format(5, "%.2f", palette);
            Report(kScn813C, 0, 6, 6, result, status);
        }
    }
    return 1;
}

// First reads each lane's sensor type, height marks and flag, then counts how the lanes stand to
// each other, and from that chooses at most one message code.
int CCooMachineConfigCheck::CheckLanePanelHeightSensor(std::int32_t* result, ErrStatus* status) {
    struct Sensor {
        std::int16_t type = 0;
        std::uint16_t marks = 0;
        std::int32_t flag = 0;
        bool uses = false;
        char job[kNameText] = {};
        char revision[kNameText] = {};
    };
    *result = 1;
    Sensor lane[kLanes];
    for (int a = 0; a < kLanes; ++a) {
        if (!Loaded(a)) continue;
        CUnitModuleData* module = m_lanes.module[a];
        if (!module->GetProgPanelHeightSensor(&lane[a].type, status))
            return SetScenarioErrKeep(kInternal, 10136, status), 0;
        // Without a mark sequence the lane keeps 0 marks and so does not count as using the
        // sensor.
        if (CUnitMarkSeq* marks = CUnitMarkSeq::GetInstance(a)) lane[a].marks = marks->GetHMarkCount();
        lane[a].flag = module->GetPanelHeightSensorFlag();
        // A lane uses the sensor only if its module lacks the 1.5 inch support, a sensor type is
        // set and there are height marks.
        lane[a].uses = !module->IsSupports1_5inch() && lane[a].type != 0 && lane[a].marks != 0;
    }
    int users = 0, nonUsers = 0, flagged = 0, unflagged = 0, reference = -1;
    bool sameJob = true, sameSensor = true;
    for (int a = 0; a < kLanes; ++a) {
        if (!Loaded(a)) continue;
        (lane[a].uses ? users : nonUsers) += 1;
        (lane[a].flag == 1 ? flagged : unflagged) += 1;
        ErrStatus own{0, 0};
        m_lanes.prog[a]->GetProgJobName(lane[a].job, &own);
        m_lanes.prog[a]->GetProgJobRevision(lane[a].revision, &own);
        if (reference < 0) {
            reference = a;
            continue;
        }
        const Sensor& r = lane[reference];
        if (std::strcmp(r.job, lane[a].job) != 0 || std::strcmp(r.revision, lane[a].revision) != 0) sameJob = false;
        // Types are compared only where both lanes have one; a lane without a sensor is no
        // mismatch here.
        if (r.type != 0 && lane[a].type != 0 && r.type != lane[a].type) sameSensor = false;
    }
    std::uint32_t code = 0;
    if (users == 0) return 1;
    // Different sensor types come first. The second code needs at least one flagged lane together
    // with a lane that does not use the sensor, a lane that is not flagged, or a different job
    // name or revision.
    if (!sameSensor)
        code = kScn83C4;
    else if (flagged > 0 && (nonUsers > 0 || unflagged > 0 || !sameJob))
        code = kScn8132;
    if (code == 0) return 1;
    // Writes three texts per lane starting at `at`: sensor name, flag and use.
    const auto laneTexts = [&](int at, int l) {
        Format(at, "%s", SensorName(lane[l].type));
        Format(at + 1, "%s", lane[l].flag != 0 ? "NG" : "OK");
        const bool use = (l == 0 ? lane[l].type != 0 : lane[l].type == 1) && lane[l].marks != 0;
        Format(at + 2, "%s", use ? "1" : "0");
    };
    laneTexts(0, 0);
    laneTexts(3, 1);
    // Text 6 is the joint verdict in both layouts. The third lane's texts follow it at 7 to 9, so
    // the message has 10 texts with three lanes and 7 with two.
    if (ThirdLaneLoaded()) {
        Format(6, "%s", nonUsers == 0 && unflagged == 0 ? "1" : "0");
        laneTexts(7, 2);
        Report(code, 0, 10, 10, result, status);
    } else {
        const bool both = lane[0].type != 0 && lane[1].type != 0 && lane[0].flag == 1 && lane[1].flag == 1;
        Format(6, "%s", both ? "1" : "0");
        Report(code, 0, 7, 7, result, status);
    }
    return 1;
}

// Looks at lanes of which some have a reject tray and others have none. This mixture is accepted
// as long as no loaded lane answers 0 for a free reject tray slot.
int CCooMachineConfigCheck::CheckLaneRejectTray(std::int32_t* result, ErrStatus* status) {
    *result = 1;
    std::int16_t tray[kLanes] = {};
    for (int a = 0; a < kLanes; ++a)
        if (Loaded(a) && !m_lanes.module[a]->GetProgRejectTray(&tray[a], status))
            return SetScenarioErrKeep(kInternal, 10627, status), 0;
    bool none = false, some = false;
    for (int a = 0; a < kLanes; ++a) {
        // An unloaded lane also holds 0, so it must be kept out of `none`. The line below needs no
        // such test, because such a lane can never hold 1 or 2.
        none = none || (Loaded(a) && tray[a] == 0);
        some = some || tray[a] == 1 || tray[a] == 2;
    }
    if (none && some) {
        for (int a = 0; a < kLanes; ++a) {
            if (Loaded(a) && m_lanes.module[a]->IsRejectTraySlotFree(status) == 0) {
                *result = 0;
                break;
            }
        }
    }
    if (*result != 0) return 1;
    for (int l = 0; l < LaneCount(); ++l) Format(l, "%s", RejectTrayName(tray[l]));
    Report(kScn8135, 0, LaneCount(), LaneCount(), result, status);
    return 1;
}

int CCooMachineConfigCheck::CheckLaneRejectTrayMode(std::int32_t* result, ErrStatus* status) {
    *result = 1;
    std::int16_t tray[kLanes] = {};
    for (int a = 0; a < kLanes; ++a)
        if (Loaded(a) && !m_lanes.module[a]->GetProgRejectTray(&tray[a], status))
            return SetScenarioErrKeep(kInternal, 11473, status), 0;
    int reference = -1;
    for (int a = 0; a < kLanes; ++a) {
        // Lanes without a reject tray take no part: 1, 0, 1 passes, while 1, 0, 2 is a difference
        // between the first and the third lane.
        if (!Loaded(a) || (tray[a] != 1 && tray[a] != 2)) continue;
        if (reference < 0)
            reference = a;
        else if (tray[a] != tray[reference])
            *result = 0;
    }
    if (*result != 0) return 1;
    for (int l = 0; l < LaneCount(); ++l) Format(l, "%s", RejectTrayName(tray[l]));
    Report(kScn83C3, 0, LaneCount(), LaneCount(), result, status);
    return 1;
}

int CCooMachineConfigCheck::CheckLaneShareZURNozzles(std::int32_t* result, ErrStatus* status) {
    std::int32_t share[kLanes] = {};
    for (int a = 0; a < kLanes; ++a) {
        if (!Loaded(a)) continue;
        std::int16_t head = 0;
        m_lanes.module[a]->GetProgHeadType(0, &head, status);
        // One loaded lane with another head type is enough to end the check as passed. The comma
        // expression sets *result to 1 and returns 1.
        if (head != 11 && head != 18) return *result = 1, 1;  // ZURS, ZURSF
        if (!m_lanes.module[a]->GetProgShareZURNozzles(&share[a], status)) SetScenarioErrKeep(kInternal, 11706, status);
    }
    // A negative answer means that no lane differs.
    if (lanecompare::FindMismatch(m_lanes.loaded, share, lanecompare::Rule::kFirstLane) < 0) return *result = 1, 1;
    for (int l = 0; l < LaneCount(); ++l) GetYesNoName(share[l], Text(l), kTextSize);
    Report(kScn83CC, 0, LaneCount(), LaneCount(), result, status);
    return 1;
}

// Compares two lanes by whether either of their two modes is on, not by which one. Modes 1, 0
// against 0, 1 give 1, as both lanes use a mode; 1, 0 against 0, 0 give 0.
int CCooMachineConfigCheck::CheckMissMResult(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) const {
    const int answer = ((a != 0 || b != 0) == (c != 0 || d != 0)) ? 1 : 0;
    TraceStrU3("CheckMissMResult: L1:", static_cast<std::uint32_t>(answer), static_cast<std::uint32_t>(a),
               static_cast<std::uint32_t>(b));
    TraceStrU2("L2:", static_cast<std::uint32_t>(c), static_cast<std::uint32_t>(d));
    return answer;
}

int CCooMachineConfigCheck::CheckLaneProductionMode(std::int32_t* result, ErrStatus* status) {
    std::int32_t high[kLanes] = {}, ultra[kLanes] = {};
    for (int a = 0; a < kLanes; ++a) {
        if (!Loaded(a)) continue;
        m_lanes.module[a]->IsZANHighProductivityUsed(&high[a], status);
        m_lanes.module[a]->IsZANUltraProductivityUsed(&ultra[a], status);
    }
    const int reference = FirstLoaded();
    // Later lanes are compared with the first loaded one. With no lane loaded the reference is
    // negative and the loop does not start. The first mismatch is reported and ends the check.
    for (int a = reference + 1; reference >= 0 && a < kLanes; ++a) {
        if (!Loaded(a) || CheckMissMResult(high[reference], ultra[reference], high[a], ultra[a])) continue;
        Format(0, "%d", high[0]);
        Format(1, "%d", high[1]);
        Format(2, "%d", ultra[0]);
        Format(3, "%d", ultra[1]);
        // The warning's lines show all four modes whatever the lanes: its text count is fixed.
        ReportKeep(kScn857F, 0, 4, 4, result, status);
        return 1;
    }
    *result = 1;
    return 1;
}
