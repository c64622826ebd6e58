// Dual production of the builds for the first release to release 0026: the second lane's panel
// width against the fixed limit, then lane 1 and lane 2 compared value by value: the panel
// sizes, the module's values, the nozzle changers, and the feeders by slot number (from release
// 0019) or slot code as lane 1's stage type chooses. Each difference is reported and the
// comparisons go on.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Coordinator/ProdProg/MachineConfigCheck/CCooMachineConfigCheck.h"

#include "ModuleClasses/Unit/ProdProg/Board/CUnitBoardData.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitFeederData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitModuleData.h"
#include "legacy/Release/ReleaseProfile.h"
#include "platform/Trace.h"

#include <cmath>
#include <cstring>
#include <span>

namespace {

constexpr std::uint32_t kInternal = kFault9011;
constexpr std::uint32_t kNoFeeder = kFault5705;
constexpr std::uint32_t kPanelSizeY = kMsg530F;
constexpr double kPanelWidthLimit = 280.0;  // mm, whole millimetres compared
constexpr std::size_t kName = 72;

// Both ends belong to the range: the loops run from `from` up to and including `to`.
struct SlotRange {
    std::int16_t from, to;
};

// The slot numbers of stage 1 by stage type (1 to 4), and the slot codes of stage types 3, 4
// (211 to 300 skipped) and 5.
const SlotRange kSlotNumbers[] = {{1, 20}, {1, 45}, {1, 25}, {21, 25}};
const SlotRange kSlotCodes3[] = {{301, 310}};
const SlotRange kSlotCodes4[] = {{201, 210}, {301, 310}};
const SlotRange kSlotCodes5[] = {{101, 140}};

// One lane's feeder at a slot: missing, or its values.
struct SlotFeeder {
    // Set when the lookup answers kNoFeeder. ReadSlot then returns before it fills anything else,
    // so the other fields keep their defaults and must not be compared.
    bool missing = false;
    std::int32_t unitPos = 0, feederId = 0;
    std::int16_t trayDirection = 0;
    char part[kName] = {}, avl[kName] = {};
};

// The feeder of each lane at (stage 1, slot): 0 after a failed read (kept in the status).
int ReadSlot(CUnitFeederData* feeder, std::int16_t slot, bool withTray, SlotFeeder* out, ErrStatus* status) {
    // A slot code carries its unit position in the hundreds: 301 gives 3 and 210 gives 2. Plain
    // slot numbers stay below 100 and get 0.
    const std::int32_t unitPos = slot > 100 ? slot / 100 : 0;
    std::int16_t index = -1;
    if (!feeder->GetProgFeederDataIndex(1, slot, unitPos, 0, &index, status)) {
        // Only kNoFeeder means an empty slot. It is cleared from the status and answered with 1,
        // so that a slot without a feeder does not end the comparison; other errors stay in the
        // status and return 0.
        if (GetErrCode(status) != kNoFeeder) return 0;
        *status = {0, 0};
        out->missing = true;
        return 1;
    }
    out->unitPos = unitPos;
    if (!feeder->GetProgFeederID(index, &out->feederId, status) || !feeder->GetProgPartNum(index, out->part, status))
        return 0;
    // The tray direction is read only for slot codes. With withTray false it stays 0 on both
    // lanes.
    if (withTray && !feeder->GetProgTrayDirectionByFdrID(unitPos, out->feederId, 0, &out->trayDirection, status))
        return 0;
    return feeder->GetProgAVLName(unitPos, out->feederId, 0, out->avl, status);
}

}  // namespace

// Runs the steps in a fixed order. Only a failed read of the panel width ends the run early; the
// answers of the panel, module and nozzle changer steps are not looked at, so differences there do
// not keep the later steps from running. The module step must come before the slot step, because
// it delivers the stage type that chooses the slots.
int CCooMachineConfigCheck::PriCheckOlderLanes(std::int32_t* result, ErrStatus* status) {
    if (!PriCheckPanelWidthLimit(result, status)) return 0;
    PriCompareOlderPanels(result, status);
    std::int16_t stage = 0;
    PriCompareOlderModules(result, &stage, status);
    CheckLaneNozzleChangerSetup(result, status);
    return PriCompareOlderSlots(stage, result, status);
}

int CCooMachineConfigCheck::PriCheckPanelWidthLimit(std::int32_t* result, ErrStatus* status) {
    double width = 0.0;
    // Index 1 is the second lane. The comma expression keeps the error in the status and then
    // makes the method return 0, a form used throughout these checks.
    if (!m_lanes.board[1]->GetProgPanelSizeY(&width, status)) return SetScenarioErrKeep(kInternal, 695, status), 0;
    // The fraction is cut off before the comparison: 280.9 becomes 280 and passes, while 281.0 is
    // reported.
    if (std::trunc(width) <= kPanelWidthLimit) return 1;
    Format(0, "%7.2f", width);
    *status = {kPanelSizeY, 0};
    // A width over the limit is reported but still answers 1, so that PriCheckOlderLanes goes on
    // to compare the lanes.
    ReportKeep(kScn901E, 0, 1, 1, result, status);
    return 1;
}

int CCooMachineConfigCheck::PriCompareOlderPanels(std::int32_t* result, ErrStatus* status) {
    // Size X and Y of each lane; a failed read keeps kFault9011 and counts as 0.
    double size[2][2] = {};
    for (int a = 0; a < 2; ++a) {
        // The second read is skipped when the first one fails, so a failed size X leaves size Y of
        // that lane at 0 as well.
        if (!m_lanes.board[a]->GetProgPanelSizeX(&size[a][0], status) ||
            !m_lanes.board[a]->GetProgPanelSizeY(&size[a][1], status))
            SetScenarioErrKeep(kInternal, 0, status);
    }
    // The sizes are compared exactly, without a tolerance: 250.001 against 250.002 is a
    // difference.
    if (size[0][0] == size[1][0] && size[0][1] == size[1][1]) return 1;
    // i / 2 is the lane and i % 2 the axis, so the texts come out as X and Y of lane 1, then X and
    // Y of lane 2.
    for (int i = 0; i < 4; ++i) Format(i, "%7.2f", size[i / 2][i % 2]);
    Report(kScn9012, 0, 4, 4, result, status);
    return 1;
}

// Puts each value through one local helper that reads it from both lanes and reports a difference.
// It returns 1 whatever it finds, and hands lane 1's stage type back through stageType.
int CCooMachineConfigCheck::PriCompareOlderModules(std::int32_t* result, std::int16_t* stageType, ErrStatus* status) {
    const bool zivsAsZiv = wox::Profile().zivsAsZiv0016;
    std::int32_t stage[kLanes] = {};
    // Each value of both lanes, "%d" on a difference; a failed read counts as 0 (kept with its
    // detail number, none for paired production).
    const auto compare = [&](std::uint32_t code, std::uint32_t detail, std::int32_t* kept, auto read) {
        std::int32_t value[2] = {};
        for (int a = 0; a < 2; ++a) {
            if (!read(*m_lanes.module[a], &value[a])) {
                if (detail != 0) SetScenarioErrKeep(kInternal, detail, status);
                value[a] = 0;
            }
            // Both values are stored before they are compared, so the caller has them whether or
            // not the lanes agree.
            if (kept != nullptr) kept[a] = value[a];
        }
        if (value[0] == value[1]) return;
        Format(0, "%d", static_cast<int>(value[0]));
        Format(1, "%d", static_cast<int>(value[1]));
        Report(code, 0, 2, 2, result, status);
    };
    // Adapts a getter that fills a 16-bit value to the 32-bit form that compare expects, so that
    // the plain getters need no lambda of their own.
    const auto shortValue = [status](int (CUnitModuleData::*get)(std::int16_t*, ErrStatus*)) {
        return [get, status](CUnitModuleData& m, std::int32_t* v) {
            std::int16_t x = 0;
            const int ok = (m.*get)(&x, status);
            *v = x;
            return ok;
        };
    };
    compare(kScn9013, 2419, nullptr, shortValue(&CUnitModuleData::GetProgModuleCount));
    compare(kScn9014, 2577, nullptr, shortValue(&CUnitModuleData::GetProgModuleType));
    compare(kScn93C1, 0, nullptr, [status](CUnitModuleData& m, std::int32_t* v) {
        return m.GetProgPairedModuleProduction(v, status);
    });
    compare(kScn9016, 2912, nullptr, [status, zivsAsZiv](CUnitModuleData& m, std::int32_t* v) {
        std::int16_t head = 0;
        const int ok = m.GetProgHeadType(0, &head, status);
        // ZIVS counts as ZIV on either lane.
        *v = zivsAsZiv && head == 7 ? 1 : head;
        return ok;
    });
    // The stage types are kept, as lane 1's value goes out to the caller. After a failed read it
    // is 0, which PriCompareOlderSlots refuses as an unknown stage type.
    compare(kScn9017, 3214, stage, [status](CUnitModuleData& m, std::int32_t* v) {
        std::int16_t type = 0;
        const int ok = m.GetProgStageType(0, &type, status);
        *v = type;
        return ok;
    });
    *stageType = static_cast<std::int16_t>(stage[0]);
    char nest[2][kName] = {};
    for (int a = 0; a < 2; ++a)
        if (!m_lanes.module[a]->GetProgNest1(nest[a], status)) SetScenarioErrKeep(kInternal, 3390, status);
    // Only the first 36 characters count, and the texts below are cut to the same length, so the
    // message shows just what was compared.
    if (std::strncmp(nest[0], nest[1], 36) != 0) {
        Format(0, "%.36s", nest[0]);
        Format(1, "%.36s", nest[1]);
        Report(kScn9018, 0, 2, 2, result, status);
    }
    return 1;
}

int CCooMachineConfigCheck::PriCompareOlderSlots(std::int16_t stageType, std::int32_t* result, ErrStatus* status) {
    // The builds before release 0019 compare no feeder by slot number.
    const bool numbers = wox::Profile().slotNumberCompare;
    // Types 1 and 2 have slot numbers only, 3 and 4 have both kinds, and 5 has slot codes only.
    // Where the number comparison is switched off, its part counts as passed, so types 3 and 4
    // still compare their codes. A failed read among the numbers skips the codes.
    switch (stageType) {
        case 1:
        case 2: return !numbers || PriCompareSlotNumbers(stageType, result, status);
        case 3:
        case 4:
            return (!numbers || PriCompareSlotNumbers(stageType, result, status)) &&
                   PriCompareSlotCodes(stageType, result, status);
        case 5: return PriCompareSlotCodes(stageType, result, status);
        default: SetScenarioErrKeep(kInternal, 2851, status); return 0;
    }
}

int CCooMachineConfigCheck::PriCompareSlotNumbers(std::int16_t stageType, std::int32_t* result, ErrStatus* status) {
    // The table is indexed from stage type 1, so the caller must pass 1 to 4; the switch in
    // PriCompareOlderSlots sees to that.
    const SlotRange range = kSlotNumbers[stageType - 1];
    for (std::int16_t s = range.from; s <= range.to; ++s) {
        SlotFeeder lane[2];
        for (int a = 0; a < 2; ++a)
            if (!ReadSlot(m_lanes.feeder[a], s, false, &lane[a], status))
                return SetScenarioErrKeep(kInternal, 2954, status), 0;
        // A feeder that is absent on either lane is no difference; only slots filled on both lanes
        // are compared.
        if (lane[0].missing || lane[1].missing) continue;
        // Reports one text field of both lanes, chosen by member pointer. The four texts are slot
        // and value of lane 1, then slot and value of lane 2.
        const auto report = [&](std::uint32_t code, char(SlotFeeder::*text)[kName]) {
            for (int a = 0; a < 2; ++a) {
                Format(2 * a, "%5d", static_cast<int>(s));
                Format(2 * a + 1, "%s", lane[a].*text);
            }
            Report(code, 0, 4, 4, result, status);
        };
        if (std::strcmp(lane[0].part, lane[1].part) != 0) report(kScn901B, &SlotFeeder::part);
        if (std::strcmp(lane[0].avl, lane[1].avl) != 0) report(kScn93C2, &SlotFeeder::avl);
        // The part lists are compared even when the AVL names differ, and lane 1's name stands in
        // the messages. A 0 here means a failed read, not a difference, and ends the loop.
        if (!PriCompareOlderPartData(lane[0].unitPos, lane[0].feederId, lane[1].unitPos, lane[1].feederId,
                                     lane[0].avl, result, status))
            return 0;
    }
    return 1;
}

int CCooMachineConfigCheck::PriCompareSlotCodes(std::int16_t stageType, std::int32_t* result, ErrStatus* status) {
    // Stage type 3 is the fallback of this choice. The spans only point at the constant tables, so
    // nothing is copied.
    const std::span<const SlotRange> codes = stageType == 4   ? std::span<const SlotRange>(kSlotCodes4)
                                             : stageType == 5 ? std::span<const SlotRange>(kSlotCodes5)
                                                              : std::span<const SlotRange>(kSlotCodes3);
    for (const SlotRange& range : codes) {
        for (std::int16_t c = range.from; c <= range.to; ++c) {
            SlotFeeder lane[2];
            for (int a = 0; a < 2; ++a)
                if (!ReadSlot(m_lanes.feeder[a], c, true, &lane[a], status))
                    return SetScenarioErrKeep(kInternal, 3268, status), 0;
            if (lane[0].missing || lane[1].missing) continue;
            if (std::strcmp(lane[0].part, lane[1].part) != 0) {
                for (int a = 0; a < 2; ++a) {
                    Format(2 * a, "%5d", static_cast<int>(c));
                    Format(2 * a + 1, "%s", lane[a].part);
                }
                Report(kScn901B, 0, 4, 4, result, status);
            }
            // This message names the slot code once for each lane and does not show the two
            // directions.
            if (lane[0].trayDirection != lane[1].trayDirection) {
                Format(0, "%5d", static_cast<int>(c));
                Format(1, "%5d", static_cast<int>(c));
                Report(kScn901D, 0, 2, 2, result, status);
            }
        }
    }
    return 1;
}

int CCooMachineConfigCheck::PriCompareOlderPartData(std::int32_t unitPos1, std::int32_t feederId1,
                                                   std::int32_t unitPos2, std::int32_t feederId2, const char* avl,
                                                   std::int32_t* result, ErrStatus* status) {
    std::int16_t count[2] = {};
    if (!m_lanes.feeder[0]->GetPartNumDataCnt(unitPos1, feederId1, 0, &count[0], status) ||
        !m_lanes.feeder[1]->GetPartNumDataCnt(unitPos2, feederId2, 0, &count[1], status))
        return SetScenarioErrKeep(kInternal, 2954, status), 0;
    // The counts are settled first. With equal counts, and no part number repeated within a list,
    // looking up lane 1's entries in lane 2 is enough and no search the other way is needed.
    if (count[0] != count[1]) {
        Format(0, "%s", avl);
        Format(1, "%5d", static_cast<int>(count[0]));
        Format(2, "%5d", static_cast<int>(count[1]));
        Report(kScn93C4, 0, 3, 3, result, status);
        return 1;
    }
    // Every part number of lane 1's AVL among lane 2's, in any order.
    for (std::int16_t i = 0; i < count[0]; ++i) {
        char part[kName] = {};
        if (!m_lanes.feeder[0]->GetPartNumData(unitPos1, feederId1, 0, i, part, status))
            return SetScenarioErrKeep(kInternal, 2954, status), 0;
        bool found = false;
        for (std::int16_t j = 0; j < count[1] && !found; ++j) {
            char other[kName] = {};
            if (!m_lanes.feeder[1]->GetPartNumData(unitPos2, feederId2, 0, j, other, status))
                return SetScenarioErrKeep(kInternal, 2954, status), 0;
            // At most 64 characters are compared, the same length that the message prints.
            found = std::strncmp(part, other, 64) == 0;
        }
        if (found) continue;
        // Only the first part number that lane 2 lacks is reported; the method then ends with 1,
        // since a difference is not a failure.
        Format(0, "%s", avl);
        Format(1, "%.64s", part);
        Report(kScn93C3, 0, 2, 2, result, status);
        return 1;
    }
    return 1;
}
