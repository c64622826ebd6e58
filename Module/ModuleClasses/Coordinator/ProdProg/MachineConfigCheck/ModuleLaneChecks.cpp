// The lane comparisons of the module data: module count and type, paired production, heads,
// stage, nozzle changer and its sockets, cameras, VAdvance, tray-feeder adapters, production
// family, group device mode and the separated reject boxes that the lanes share.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Coordinator/ProdProg/MachineConfigCheck/CCooMachineConfigCheck.h"
#include "ModuleClasses/Coordinator/ProdProg/MachineConfigCheck/LaneCompare.h"

#include "Common/TextHelpers.h"
#include "ModuleClasses/Unit/ProdProg/Common/DisplayName.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitFeederData.h"
#include "ModuleClasses/Unit/ProdProg/GroupDevice/CUnitGroupDeviceData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitModuleData.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitPartNum.h"
#include "ModuleClasses/Unit/ProdProg/Nest/CUnitNestData.h"
#include "ModuleClasses/Unit/ProdProg/Shared/ModuleTypeCodes.h"
#include "platform/Trace.h"

#include <cstdio>
#include <cstring>

using lanecompare::FindMismatch;
using lanecompare::Rule;

namespace {

constexpr std::uint32_t kInternal = kFault9011;
constexpr int kAdapters = 5;
constexpr std::size_t kNameText = 72;     // nest, family, part-number and group-device names
constexpr std::size_t kUnitIdText = 16;   // nozzle changer unit ID (8 characters with the zero)
constexpr std::size_t kNicknameText = 24;  // nozzle nickname (16 characters)
constexpr int kRejectNames = 4;
constexpr std::uint32_t kEmptySocket = kFault5505;  // the nest unit's code for a socket without a nozzle

// Takes the array by reference so that its size is deduced. A plain char pointer does not compile
// here, which prevents ending a text at the wrong place.
template <std::size_t N>
void Terminate(char (&text)[N]) {
    text[N - 1] = '\0';
}

}  // namespace

// Runs all module comparisons and disregards their answers, so one difference does not hide the
// next. The common stage type is stored at the end for the feeder comparisons;
// CheckLaneFeederSetup picks its slots and positions by it.
int CCooMachineConfigCheck::CheckLaneModuleConfig(std::int32_t* result, ErrStatus* status) {
    // Stays 0 when no lane is loaded, because CheckLaneStageType then returns without writing it.
    // CheckLaneFeederSetup handles 0 separately.
    std::int16_t stageType = 0;
    CheckLaneModuleCount(result, status);
    CheckLaneModuleType(result, status);
    CheckLanePairedProduction(result, status);
    CheckLaneHeadType(result, status);
    CheckLaneStageType(result, &stageType, status);
    CheckLaneNozzleChanger(result, status);
    CheckLaneCameraType(result, status);
    CheckLaneVAdvance(result, status);
    CheckLaneTrayFeederAdapter(result, status);
    CheckLaneFamilyName(result, status);
    CheckLaneGroupDeviceMode(result, status);
    PriCheckSeparatedRejectBoxes(result, status);
    m_sCommonStageType = stageType;
    return 1;
}

// Uses the first-non-zero rule: counts 0, 4, 5 move the reference to 4 and report the 5, while 4,
// 0, 4 report the 0, since a reference is already taken. A failed read is recorded as an internal
// fault and the comparison still runs.
int CCooMachineConfigCheck::CheckLaneModuleCount(std::int32_t* result, ErrStatus* status) {
    std::int16_t count[kLanes] = {};
    for (int a = 0; a < kLanes; ++a)
        if (Loaded(a) && !m_lanes.module[a]->GetProgModuleCount(&count[a], status))
            SetScenarioErrKeep(kInternal, 2419, status);
    if (FindMismatch(m_lanes.loaded, count, Rule::kFirstNonZero) < 0) return *result = 1, 1;
    for (int a = 0; a < LaneCount(); ++a) Format(a, "%d", count[a]);
    Report(kScn9013, 0, LaneCount(), LaneCount(), result, status);
    return 1;
}

// Uses the first-lane rule, so a type of 0 in the first loaded lane is a value like any other and
// differs from a non-zero type.
int CCooMachineConfigCheck::CheckLaneModuleType(std::int32_t* result, ErrStatus* status) {
    std::int16_t type[kLanes] = {};
    for (int a = 0; a < kLanes; ++a)
        if (Loaded(a) && !m_lanes.module[a]->GetProgModuleType(&type[a], status))
            SetScenarioErrKeep(kInternal, 2577, status);
    if (FindMismatch(m_lanes.loaded, type, Rule::kFirstLane) < 0) return *result = 1, 1;
    for (int a = 0; a < LaneCount(); ++a) GetModuleKindName(static_cast<std::uint16_t>(type[a]), Text(a), kTextSize);
    Report(kScn9014, 0, LaneCount(), LaneCount(), result, status);
    return 1;
}

int CCooMachineConfigCheck::CheckLanePairedProduction(std::int32_t* result, ErrStatus* status) {
    std::int32_t paired[kLanes] = {};
    for (int a = 0; a < kLanes; ++a)
        if (Loaded(a)) m_lanes.module[a]->GetProgPairedModuleProduction(&paired[a], status);
    if (FindMismatch(m_lanes.loaded, paired, Rule::kFirstLane) < 0) return *result = 1, 1;
    for (int a = 0; a < LaneCount(); ++a) Format(a, "%d", paired[a]);
    Report(kScn93C1, 0, LaneCount(), LaneCount(), result, status);
    return 1;
}

// Two lanes agree when both the head type and its operation type are equal. The operation type
// reaches the report only as a suffix to the head name.
int CCooMachineConfigCheck::CheckLaneHeadType(std::int32_t* result, ErrStatus* status) {
    struct Head {
        std::int16_t type;
        std::int16_t operation;
    };
    Head head[kLanes] = {};
    const char* suffix[kLanes] = {"", "", ""};
    // With mode 1 the machine may keep ZIVS and ZIVHS apart from ZIV; its query answers 0 on the checker.
    const bool machineKeepsZivApart = m_lMode == 1 && false;
    for (int a = 0; a < kLanes; ++a) {
        if (!Loaded(a)) continue;
        if (!m_lanes.module[a]->GetProgHeadType(0, &head[a].type, status)) SetScenarioErrKeep(kInternal, 2912, status);
        // Types 7 and 9 are folded into 1 before the comparison, so a lane with 7 agrees with a
        // lane with 1. The report then shows the name of type 1 for both.
        if ((head[a].type == 7 || head[a].type == 9) && !machineKeepsZivApart) {
            head[a].type = 1;
            Trace("Change1 ZIV*->ZIV");
        }
        m_lanes.module[a]->GetProgZANOperationType(&head[a].operation, status);
        // Only operation types 1 and 2 have a suffix. Two lanes differing in some other operation
        // type are still a mismatch, but show the same head name.
        suffix[a] = head[a].operation == 1 ? " TypeS" : head[a].operation == 2 ? " TypeA" : "";
    }
    // The zero test looks at the type alone, so a reference with type 0 is replaced even if its
    // operation type is set.
    const int mismatch = FindMismatch(
        m_lanes.loaded, head, Rule::kFirstNonZero,
        [](const Head& x, const Head& y) { return x.type == y.type && x.operation == y.operation; },
        [](const Head& h) { return h.type == 0; });
    if (mismatch >= 0) {
        for (int a = 0; a < LaneCount(); ++a) {
            char name[DISPLAY_NAME_MAX];
            GetHeadTypeName(static_cast<std::uint16_t>(head[a].type), name, sizeof name);
            Format(a, "%s%s", name, suffix[a]);
        }
        Report(kScn9016, 0, LaneCount(), LaneCount(), result, status);
        return 1;
    }
    // FindMismatch also answers -1 when no lane is loaded. This keeps that case apart from lanes
    // that agree: it returns 0 and leaves *result alone.
    if (FirstLoaded() < 0) return 0;
    *result = 1;
    return 1;
}

// Compares the stage types and also hands one back in *stageType, which becomes the common stage
// type of the feeder comparisons. With no loaded lane it returns 0 and leaves *stageType as the
// caller set it. After a reported mismatch the value is that of lane 0.
int CCooMachineConfigCheck::CheckLaneStageType(std::int32_t* result, std::int16_t* stageType, ErrStatus* status) {
    std::int16_t stage[kLanes] = {};
    for (int a = 0; a < kLanes; ++a)
        if (Loaded(a) && !m_lanes.module[a]->GetProgStageType(0, &stage[a], status))
            SetScenarioErrKeep(kInternal, 3214, status);
    const int first = FirstLoaded();
    if (first < 0) return 0;
    if (FindMismatch(m_lanes.loaded, stage, Rule::kFirstNonZero) < 0) {
        *stageType = stage[first];
        *result = 1;
        return 1;
    }
    *stageType = stage[0];
    for (int a = 0; a < LaneCount(); ++a) GetStageTypeName(static_cast<std::uint16_t>(stage[a]), Text(a), kTextSize);
    Report(kScn9017, 0, LaneCount(), LaneCount(), result, status);
    return 1;
}

// Answers 1 for equal names ignoring case, 2 for two different names that are compatible, and 0
// otherwise. "XAMOA" against "xamec" gives 2. Callers test for non-zero, so both 1 and 2 count as
// agreement.
int CCooMachineConfigCheck::CompareNestName(const char* a, const char* b) const {
    if (StrCmpNoCase(a, b) == 0) return 1;
    const auto compatible = [](const char* n) { return StrCmpNoCase(n, "XAMOA") == 0 || StrCmpNoCase(n, "XAMEC") == 0; };
    if (compatible(a) && compatible(b)) {
        Trace("Compatible(XAMOA/XAMEC)");
        return 2;
    }
    return 0;
}

int CCooMachineConfigCheck::CheckLaneNozzleChanger(std::int32_t* result, ErrStatus* status) {
    // FindMismatch takes one value per lane, so the character array is wrapped in a struct to pass
    // as such a value.
    struct Name {
        char text[kNameText];
    };
    Name nest[kLanes] = {};
    for (int a = 0; a < kLanes; ++a) {
        if (!Loaded(a)) continue;
        if (!m_lanes.module[a]->GetProgNest1(nest[a].text, status)) SetScenarioErrKeep(kInternal, 3390, status);
        Terminate(nest[a].text);
    }
    // Agreement is decided by CompareNestName, so compatible names pass. The zero test must be
    // supplied for this overload, but the first-lane rule does not call it.
    const int mismatch = FindMismatch(
        m_lanes.loaded, nest, Rule::kFirstLane,
        [this](const Name& x, const Name& y) { return CompareNestName(x.text, y.text) != 0; }, [](const Name&) { return false; });
    if (mismatch < 0) return *result = 1, 1;
    for (int a = 0; a < LaneCount(); ++a) Format(a, "%s", nest[a].text);
    Report(kScn9018, 0, LaneCount(), LaneCount(), result, status);
    return 1;
}

// Answers 1 only if every loaded lane has a camera that may differ for its head type. The listed
// head and camera pairs pass at once. Anything else must be a head accepted by IsInspectionHeadB
// with a camera outside the sideLight group: head 12 with camera 9 passes, head 12 with camera 1
// does not.
int CCooMachineConfigCheck::IsCameraTypeDiffAllowed(ErrStatus* status) {
    for (int a = 0; a < kLanes; ++a) {
        if (!Loaded(a)) continue;
        std::int16_t camera = 0, head = 0;
        if (!m_lanes.module[a]->GetProgCameraType(0, &camera, status)) SetScenarioErrKeep(kInternal, 10979, status);
        if (!m_lanes.module[a]->GetProgHeadType(0, &head, status)) SetScenarioErrKeep(kInternal, 10989, status);
        if (head == 12 || head == 21) {  // ZOD, ZODD
            if (camera == -1 || camera == 0 || camera == 5 || camera == 9 || camera == 23) continue;
        } else if (head == 102) {  // ZH
            if (camera == -1 || camera == 0) continue;
        }
        // A listed head with an unlisted camera also arrives here, so it is not rejected outright
        // but judged by the same rule as other heads.
        const bool sideLight = camera == 1 || camera == 19 || camera == 24 || camera == 26;
        if (!IsInspectionHeadB(head) || sideLight) return 0;
    }
    return 1;
}

// Compares with the first loaded lane in its own loop, because a permitted difference must not end
// the search: the next lane is still compared with the same reference.
int CCooMachineConfigCheck::CheckLaneCameraType(std::int32_t* result, ErrStatus* status) {
    std::int16_t camera[kLanes] = {};
    for (int a = 0; a < kLanes; ++a)
        if (Loaded(a) && !m_lanes.module[a]->GetProgCameraType(0, &camera[a], status))
            SetScenarioErrKeep(kInternal, 7095, status);
    int reference = -1;
    for (int a = 0; a < kLanes; ++a) {
        if (!Loaded(a)) continue;
        if (reference < 0) {
            reference = a;
            continue;
        }
        if (camera[a] == camera[reference]) continue;
        // A difference is tolerated only when lane 0's module reports no parts camera and all
        // loaded lanes pass IsCameraTypeDiffAllowed. The null test is needed because lane 0 need
        // not be the lane in hand. The reads of IsCameraTypeDiffAllowed happen only once a
        // difference has been found.
        if (m_lanes.module[0] != nullptr && m_lanes.module[0]->IsPartsCameraNone() != 0 &&
            IsCameraTypeDiffAllowed(status) == 1)
            continue;
        for (int l = 0; l < LaneCount(); ++l) GetCameraTypeName(camera[l], Text(l), kTextSize);
        Report(kScn93C6, 0, LaneCount(), LaneCount(), result, status);
        return 1;
    }
    *result = 1;
    return 1;
}

// The setting is returned directly, so there is no failed read to record. Lanes that are not
// loaded keep 0, which FindMismatch does not look at.
int CCooMachineConfigCheck::CheckLaneVAdvance(std::int32_t* result, ErrStatus* status) {
    std::int32_t vadvance[kLanes] = {};
    for (int a = 0; a < kLanes; ++a)
        if (Loaded(a)) vadvance[a] = m_lanes.module[a]->IsVAdvance();
    if (FindMismatch(m_lanes.loaded, vadvance, Rule::kFirstLane) < 0) return *result = 1, 1;
    for (int a = 0; a < LaneCount(); ++a) GetYesNoName(vadvance[a], Text(a), kTextSize);
    Report(kScn8138, 0, LaneCount(), LaneCount(), result, status);
    return 1;
}

// All five adapter sizes of a lane are compared as one value, so a single differing adapter makes
// the lane a mismatch, and the report then lists every adapter of every lane.
int CCooMachineConfigCheck::CheckLaneTrayFeederAdapter(std::int32_t* result, ErrStatus* status) {
    struct Adapters {
        std::int32_t size[kAdapters];
    };
    // One detail code per adapter, so a recorded fault shows which of the five reads failed.
    static constexpr std::uint32_t kDetail[kAdapters] = {7403, 7417, 7431, 7445, 7459};
    Adapters adapter[kLanes] = {};
    for (int a = 0; a < kLanes; ++a) {
        if (!Loaded(a)) continue;
        for (int i = 0; i < kAdapters; ++i) {
            // Preset before the read; the preset is the size compared and shown unless the read
            // stores another.
            adapter[a].size[i] = 6;
            if (!m_lanes.module[a]->GetProgTrayFeederAdapter(0, static_cast<std::int16_t>(i), &adapter[a].size[i],
                                                              status))
                SetScenarioErrKeep(kInternal, kDetail[i], status);
        }
    }
    // The bytes of the whole array are compared, which is exact here because an array of 32-bit
    // integers has no padding.
    const int mismatch = FindMismatch(
        m_lanes.loaded, adapter, Rule::kFirstLane,
        [](const Adapters& x, const Adapters& y) { return std::memcmp(x.size, y.size, sizeof x.size) == 0; },
        [](const Adapters&) { return false; });
    if (mismatch < 0) return *result = 1, 1;
    // Texts are grouped by lane: adapter 2 of lane 1 goes to text 1 * 5 + 2 = 7, and three lanes
    // fill texts 0 to 14.
    for (int a = 0; a < LaneCount(); ++a)
        for (int i = 0; i < kAdapters; ++i)
            GetTraySizeName(static_cast<std::uint16_t>(adapter[a].size[i]), Text(a * kAdapters + i), kTextSize);
    Report(kScn93CB, 0, LaneCount() * kAdapters, LaneCount() * kAdapters, result, status);
    return 1;
}

// Family names must match exactly, including case, unlike nest names. Both names of the first
// mismatch are traced before the report, which shows the names of all lanes.
int CCooMachineConfigCheck::CheckLaneFamilyName(std::int32_t* result, ErrStatus* status) {
    struct Name {
        char text[kNameText];
    };
    Name family[kLanes] = {};
    for (int a = 0; a < kLanes; ++a) {
        if (!Loaded(a)) continue;
        if (!m_lanes.module[a]->GetProgProdFamilyName(family[a].text, status))
            SetScenarioErrKeep(kInternal, 10824, status);
        Terminate(family[a].text);
    }
    int reference = -1;
    for (int a = 0; a < kLanes; ++a) {
        if (!Loaded(a)) continue;
        if (reference < 0) {
            reference = a;
            continue;
        }
        if (lanecompare::SameText(family[reference].text, family[a].text)) continue;
        Trace("!!!!! FamilyName CmpErr");
        TraceStrU1(family[reference].text, 0);
        TraceStrU1(family[a].text, 1);
        for (int l = 0; l < LaneCount(); ++l) Format(l, "%s", family[l].text);
        Report(kScn8134, 0, LaneCount(), LaneCount(), result, status);
        return 1;
    }
    *result = 1;
    return 1;
}

// Lanes agree when both the group device mode and the system mode are equal. The mode name is read
// for the report only and does not take part in the comparison.
int CCooMachineConfigCheck::CheckLaneGroupDeviceMode(std::int32_t* result, ErrStatus* status) {
    struct Mode {
        std::int32_t mode;
        std::int32_t sysMode;
    };
    Mode mode[kLanes] = {};
    GroupDeviceModeName name[kLanes] = {};
    for (int a = 0; a < kLanes; ++a) {
        if (!Loaded(a)) continue;
        CUnitGroupDeviceData* device = m_lanes.groupDevice[a];
        if (!device->GetGroupDeviceMode(&mode[a].mode, status) || !device->GetGroupDeviceModeName(&name[a], status))
            SetScenarioErrKeep(kInternal, 11106, status);
        Terminate(name[a].name);
        // A system mode that cannot be read is an accepted case: it counts as 0, and the separate
        // status keeps that failure out of the caller's. A lane without it therefore agrees with a
        // lane whose system mode is 0.
        ErrStatus own{0, 0};
        if (!device->GetSysMode(&mode[a].sysMode, &own)) {
            mode[a].sysMode = 0;
            Trace("!!!!!SysNoExist_SetAsUsual");
        }
    }
    int reference = -1;
    for (int a = 0; a < kLanes; ++a) {
        if (!Loaded(a)) continue;
        if (reference < 0) {
            reference = a;
            continue;
        }
        const Mode& r = mode[reference];
        if (r.mode == mode[a].mode && r.sysMode == mode[a].sysMode) continue;
        Trace("!!!!! GroupDeviceMode CmpErr");
        TraceStrU2("GRPDEV_MODE", static_cast<std::uint32_t>(r.mode), 0);
        TraceStrU2("GRPDEV_MODE", static_cast<std::uint32_t>(mode[a].mode), 1);
        TraceStrL1("SYS_MODE", r.sysMode);
        TraceStrL2("SYS_MODE", mode[a].sysMode, a);
        // The text order differs from the other paired reports: names of lanes 0 and 1, then their
        // system modes, then name and mode of the third lane. LaneCount() * 2 covers the four or
        // six texts.
        Format(0, "%s", name[0].name);
        Format(1, "%s", name[1].name);
        Format(2, "%d", mode[0].sysMode);
        Format(3, "%d", mode[1].sysMode);
        if (ThirdLaneLoaded()) {
            Format(4, "%s", name[2].name);
            Format(5, "%d", mode[2].sysMode);
        }
        Report(kScn8137, 0, LaneCount() * 2, LaneCount() * 2, result, status);
        return 1;
    }
    *result = 1;
    return 1;
}

// Counts the distinct part numbers, over all lanes together, that are to be separated and rejected
// and whose feeders have sequences. The lanes share the boxes, so the limit and the list are kept
// from one lane to the next.
int CCooMachineConfigCheck::PriCheckSeparatedRejectBoxes(std::int32_t* result, ErrStatus* status) {
    int limit = 0;
    char names[kRejectNames][kNameText] = {};
    int count = 0;
    for (int a = 0; a < kLanes; ++a) {
        if (!Loaded(a)) continue;
        std::int16_t setting = 0;
        m_lanes.module[a]->GetProgSeparatedRejectBox(&setting, status);
        // A lane with setting 0 adds no part numbers, even if its parts are marked for separation.
        if (setting == 0) continue;
        if (setting == 1) {
            limit = kRejectNames;
        } else {
            // Any other setting is recorded as a fault and the lane is still counted, with the
            // limit left as it was. If no earlier lane had setting 1, that is 0, and the first
            // part number found is already too many.
            Trace("PriCheckSeparatedRejectBoxesNG");
            SetScenarioErrKeep(kInternal, 11303, status);
        }
        CUnitFeederData* feeder = m_lanes.feeder[a];
        CUnitPartNum* parts = CUnitPartNum::GetInstance(a);
        std::uint16_t feeders = 0;
        if (feeder == nullptr || parts == nullptr || !feeder->GetProgFeederCnt(&feeders, status)) continue;
        for (std::uint16_t f = 0; f < feeders; ++f) {
            std::int16_t sequences = 0, part = -1, separate = 0;
            const auto index = static_cast<std::int16_t>(f);
            // Feeders without sequences are not used and need no box. A failed read here skips the
            // feeder instead of ending the check.
            if (!feeder->GetProgFdrSeqNum(index, &sequences, status) || sequences == 0) continue;
            if (!feeder->GetProgFdrPrtNumIndex(index, &part, status) || part < 0) continue;
            if (!parts->GetProgSeparateAndReject(part, &separate, status) || separate == 0) continue;
            char name[kNameText] = {};
            if (!parts->GetProgPartNum(part, name, status)) continue;
            Terminate(name);
            bool listed = false;
            // A part number set on several feeders or in several lanes needs one box and is
            // counted once.
            for (int n = 0; n < count && n < kRejectNames; ++n) listed = listed || std::strcmp(names[n], name) == 0;
            if (listed) continue;
            // Counting before the test means a fifth name makes 5 > 4 and returns before it is
            // stored, so names[count - 1] below never goes past the last entry.
            if (++count > limit) {
                Format(0, "%d", limit);
                Report(kScn83C2, 0, 1, 1, result, status);
                return 1;
            }
            std::snprintf(names[count - 1], kNameText, "%s", name);
        }
    }
    *result = 1;
    return 1;
}

// First compares the changers' unit IDs, then reads the nozzle nicknames of all lanes, then
// compares them socket by socket. It returns 0 on a failed read or when no lane is loaded;
// reported differences return 1.
int CCooMachineConfigCheck::CheckLaneNozzleChangerSetup(std::int32_t* result, ErrStatus* status) {
    struct Tables {
        char unitId[kLanes][kUnitIdText];
        char nickname[kLanes][kMaxSockets][kNicknameText];
        std::uint16_t sockets[kLanes];
    };
    // Zeroed, so the nickname of any socket not read later is an empty text.
    Tables t = {};
    *result = 1;
    for (int a = 0; a < kLanes; ++a) {
        if (!Loaded(a)) continue;
        // A loaded lane without a nest unit is treated like a failed read, which also lets the
        // later loops use the pointer without testing it again.
        if (m_lanes.nest[a] == nullptr || !m_lanes.nest[a]->GetProgNestUnitID(0, t.unitId[a], status)) {
            SetScenarioErrKeep(kInternal, 3571, status);
            return 0;
        }
        Terminate(t.unitId[a]);
    }
    int reference = -1;
    for (int a = 0; a < kLanes; ++a) {
        if (!Loaded(a)) continue;
        if (reference < 0) {
            reference = a;
            continue;
        }
        // Non-zero covers equal and compatible changers. For a real difference the method returns
        // after the report, and the sockets are not compared.
        if (CompareNestName(t.unitId[reference], t.unitId[a]) != 0) continue;
        for (int l = 0; l < LaneCount(); ++l) Format(l, "%s", t.unitId[l]);
        Report(kScn9019, 0, LaneCount(), LaneCount(), result, status);
        return 1;
    }
    if (reference < 0) return 0;

    for (int a = 0; a < kLanes; ++a) {
        if (!Loaded(a)) continue;
        // A socket total beyond the tables is a failed read of the lane, never an overrun.
        if (!m_lanes.nest[a]->GetProgSocketTotal(0, &t.sockets[a], status) || t.sockets[a] > kMaxSockets) {
            SetScenarioErrKeep(kInternal, 0, status);
            return 0;
        }
        for (int s = 0; s < t.sockets[a]; ++s) {
            char* nickname = t.nickname[a][s];
            if (m_lanes.nest[a]->GetProgNzlNickname(0, static_cast<std::int16_t>(s), nickname, status)) {
                nickname[kNicknameText - 1] = '\0';
            } else if (GetErrCode(status) == kEmptySocket) {
                nickname[0] = '\0';
            } else {
                SetScenarioErrKeep(kInternal, 3707, status);
                return 0;
            }
        }
    }
    // A lane with fewer sockets than the reference has empty nicknames for the rest, so a socket
    // it lacks compares like an empty one.
    for (int s = 0; s < t.sockets[reference]; ++s) {
        // The reference is the first loaded lane, so only later lanes remain to be compared.
        for (int a = reference + 1; a < kLanes; ++a) {
            if (!Loaded(a) || lanecompare::SameText(t.nickname[reference][s], t.nickname[a][s])) continue;
            for (int l = 0; l < LaneCount(); ++l) {
                // Sockets are shown counting from 1, so index 0 appears as "1". The walk goes on
                // after a report: each differing socket is reported, once for every lane that
                // differs from the reference.
                Format(2 * l, "%d", s + 1);
                Format(2 * l + 1, "%s", t.nickname[l][s]);
            }
            Report(kScn901A, static_cast<std::uint32_t>(s + 1), LaneCount() * 2, LaneCount() * 2, result, status);
        }
    }
    return 1;
}
