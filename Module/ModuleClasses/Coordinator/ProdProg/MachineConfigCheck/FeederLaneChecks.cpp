// The feeder set-up comparisons of the cross-check: every lane uses the same modules, so a slot or
// a tray position must hold the same feeder with the same part in every lane that uses it, the
// AVL part numbers registered for it must agree, and a part set at several slots must be set at
// the same slots in every lane. Which slots and positions exist follows the common stage type.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Coordinator/ProdProg/MachineConfigCheck/CCooMachineConfigCheck.h"

#include "Common/TextHelpers.h"
#include "ModuleClasses/Unit/ProdProg/Common/DisplayName.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitFeederData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitModuleData.h"
#include "legacy/Predicates/ModuleRevision.h"
#include "ModuleClasses/Unit/ProdProg/Package/CUnitPartPackage.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitPartShape.h"
#include "ModuleClasses/Unit/ProdProg/Shared/ModuleTypeCodes.h"
#include "ModuleClasses/Unit/ProdProg/Shared/SlotNumbering.h"
#include "platform/Trace.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace {

constexpr std::uint32_t kInternal = kFault9011;
constexpr std::uint32_t kNoFeeder = kFault5705;  // the feeder unit's code for a lookup that found nothing
constexpr std::size_t kText = CCooMachineConfigCheck::kTextSize;

// The slots of the main bank by common stage type, and the range the layout check does not walk
// as reference positions.
struct SlotRange {
    // A skipFrom of 0 means nothing is skipped. Otherwise skipFrom to skipTo - 1 are left out and
    // skipTo is walked again: {1, 57, 26, 46} gives 1 to 25, then 46 to 57.
    std::int16_t first, last, skipFrom, skipTo;
};
// Up to three stage types share one range. Unused entries of stages stay 0, which SlotRangeOf
// passes over, so stage type 0 cannot match a row.
struct StageSlots {
    std::int16_t stages[3];
    SlotRange range;
};
// Every stage type with kSlots in kStageCompares needs a row here, or CheckLaneFeederSlots ends
// with an internal fault. Stage type 5 has none because it compares trays alone.
constexpr StageSlots kSlotRanges[] = {
    {{1}, {1, 30, 0, 0}},          {{2}, {1, 67, 0, 0}},           {{3, 12, 102}, {1, 57, 26, 46}},
    {{1001}, {1, 57, 26, 46}},     {{4, 1002}, {21, 57, 26, 54}},  {{6, 20}, {39, 57, 46, 56}},
    {{7}, {27, 53, 0, 0}},         {{11}, {1, 26, 10, 21}},        {{13, 22, 112}, {1, 51, 15, 46}},
    {{23, 32, 122}, {1, 47, 6, 46}}, {{103, 202}, {18, 57, 26, 54}},
};

const SlotRange* SlotRangeOf(std::int16_t stage) {
    for (const StageSlots& s : kSlotRanges)
        for (std::int16_t t : s.stages)
            if (t != 0 && t == stage) return &s.range;
    return nullptr;
}

// Tray and dual-stage positions: runs of positions walked in order, each with its slot kind.
using PositionRun = CCooMachineConfigCheck::PositionRun;
// Only the first count entries of runs are valid; the rest are zero-filled and must not be walked.
struct StagePositions {
    std::int16_t stage;
    PositionRun runs[2];
    int count;
};
// Each run is {first, last, kind} with both ends included. Stage type 4 walks 201 to 210 with kind
// 2 and then 301 to 310 with kind 3.
constexpr StagePositions kTrayPositions[] = {
    {3, {{301, 310, 3}}, 1},         {4, {{201, 210, 2}, {301, 310, 3}}, 2}, {5, {{101, 140, 1}}, 1},
    {6, {{901, 948, 9}}, 1},         {20, {{901, 948, 9}}, 1},               {7, {{901, 924, 10}}, 1},
    {1001, {{901, 901, 16}}, 1},     {1002, {{901, 901, 15}, {901, 901, 16}}, 2},
};
constexpr StagePositions kDualStagePositions[] = {
    {11, {{401, 406, 4}}, 1},  {12, {{601, 606, 6}}, 1}, {22, {{501, 506, 5}, {601, 606, 6}}, 2},
    {102, {{801, 810, 8}}, 1}, {112, {{501, 506, 5}, {801, 810, 8}}, 2}, {202, {{701, 710, 7}, {801, 810, 8}}, 2},
};

// The table size is deduced from the array, so the same search serves both position tables. A null
// answer reaches PriComparePositions as null runs and becomes a fault there.
template <std::size_t N>
const StagePositions* PositionsOf(const StagePositions (&table)[N], std::int16_t stage) {
    for (const StagePositions& s : table)
        if (s.stage == stage) return &s;
    return nullptr;
}

// The comparisons of CheckLaneFeederSetup by common stage type.
enum Compare : std::uint8_t { kSlots = 1, kTrays = 2, kDual = 4 };
struct StageCompare {
    std::int16_t stage;
    std::uint8_t compare;
};
constexpr StageCompare kStageCompares[] = {
    {1, kSlots},           {2, kSlots},           {3, kSlots | kTrays},  {4, kSlots | kTrays},
    {6, kSlots | kTrays},  {7, kSlots | kTrays},  {20, kSlots | kTrays}, {1001, kSlots | kTrays},
    {1002, kSlots | kTrays}, {5, kTrays},         {11, kSlots | kDual},  {12, kSlots | kDual},
    {22, kSlots | kDual},  {32, kSlots | kDual},  {102, kSlots | kDual}, {112, kSlots | kDual},
    {122, kSlots | kDual}, {202, kSlots | kDual}, {13, kSlots | kTrays | kDual},
    {23, kSlots | kTrays | kDual}, {103, kSlots | kTrays | kDual},
};

template <std::size_t N>
void Terminate(char (&text)[N]) {
    text[N - 1] = '\0';
}

// Chooses the report for differing package types: these recognition codes give kScn857A, all
// others the warning kScn857D, after which the set-up stays accepted.
bool IsPackagingError(std::int32_t recogCode) { return recogCode == 29 || recogCode == 30 || recogCode == 160; }

}  // namespace

// What the layout check needs of every slot index of each lane.
struct CCooMachineConfigCheck::FeederLayout {
    // Indexes run from 0 to 66. The longest slot range ends at 67, which LayoutIndex turns into 66
    // when it falls back to position - 1.
    static constexpr int kSlots = 67;
    struct Lane {
        bool used[kSlots];
        char part[kSlots][kText];
        char avl[kSlots][kText];
    };
    Lane lane[kLanes];

    // Must be asked before any index is used on the arrays of Lane, because a position without a
    // place on the stage yields a negative index and a tray position can yield one far above 66.
    static bool InTable(int index) { return index >= 0 && index < kSlots; }
    // Stores the values under the slot index; an index outside the table is not stored.
    void Store(int area, int index, bool used, const char* part, const char* avl) {
        // An entry that is not stored keeps the zeros of the value-initialised layout: unused,
        // with empty texts, which match nothing in the layout check.
        if (!InTable(index)) return;
        lane[area].used[index] = used;
        std::snprintf(lane[area].part[index], kText, "%s", part);
        std::snprintf(lane[area].avl[index], kText, "%s", avl);
    }
};

namespace {

// The slot index under which the layout check keeps a slot or position: the index of the
// position on the stage, or position - 1 where the stage has none.
std::int16_t LayoutIndex(std::int16_t stage, std::int16_t kind, std::int16_t position) {
    // Storing slots and walking them later both go through this function, so they agree on the
    // key. Slot 30 without an index on the stage is kept under 29. Position 301 would become 300,
    // which InTable rejects, so it takes no part in the layout check.
    const std::int16_t index = GetSideSlotOfPos(stage, kind, position, 0, nullptr);
    return index >= 0 ? index : static_cast<std::int16_t>(position - 1);
}

}  // namespace

// Picks the comparisons by m_sCommonStageType, which CheckLaneModuleConfig stores, so the module
// comparison has to run first. The order is slots, trays, dual-stage positions. A 0 from one of
// them, such as a failed read, stops the rest, whereas a reported difference between lanes still
// returns 1 and lets the next comparison run.
int CCooMachineConfigCheck::CheckLaneFeederSetup(std::int32_t* result, ErrStatus* status) {
    const std::int16_t stage = m_sCommonStageType;
    if (stage == 0) return CheckStageTypeNone(status);
    const StageCompare* compare = nullptr;
    for (const StageCompare& c : kStageCompares)
        if (c.stage == stage) compare = &c;
    // A stage type without a row is an internal fault rather than a pass, so a new stage type
    // needs a row here as well as its slot range and positions.
    if (compare == nullptr) {
        SetScenarioErrKeep(kInternal, 3988, status);
        return 0;
    }
    // Each condition stores the answer and tests it in one step. The dual-stage comparison comes
    // last, so its answer is returned as it is.
    int answer = 1;
    if ((compare->compare & kSlots) && (answer = CheckLaneFeederSlots(result, status)) == 0) return 0;
    if ((compare->compare & kTrays) && (answer = CheckLaneTrayFeederPositions(result, status)) == 0) return 0;
    if (compare->compare & kDual) answer = CheckLaneDualStagePositions(result, status);
    return answer;
}

// Decides whether a common stage type of 0 is acceptable. It is for a first loaded lane whose head
// satisfies IsInspectionHeadB and whose revision satisfies IsModuleRevision49; the feeder
// comparisons are then skipped with 1. Any other module, or no loaded lane, is an internal fault.
int CCooMachineConfigCheck::CheckStageTypeNone(ErrStatus* status) {
    const int first = FirstLoaded();
    if (first >= 0) {
        std::int16_t head = 0, revision = 0;
        // The two reads get a status of their own, so a failure in them does not replace the
        // caller's error code.
        ErrStatus own{0, 0};
        m_lanes.module[first]->GetProgHeadType(0, &head, &own);
        m_lanes.module[first]->GetProgModuleRevision(&revision, &own);
        if (IsInspectionHeadB(head) && IsModuleRevision49(revision)) return 1;
        Trace("!!!!! CheckStageTypeNone");
    }
    SetScenarioErrKeep(kInternal, 0, status);
    return 0;
}

// Finds the segment unit that covers a slot by working backwards: it computes the base slot index
// of each unit's sub-positions and compares it with slotIndex, which counts from 0. The outputs
// are preset to the slot itself and sub-position 0, so a caller can use them after an answer of 0
// too.
int CCooMachineConfigCheck::FindSegmentPosition(std::int32_t jobArea, std::int16_t slotIndex, std::int16_t* position,
                                                std::int16_t* subPosition) {
    *position = slotIndex;
    *subPosition = 0;
    PrugFeederTable table{};
    ErrStatus own{0, 0};
    CUnitFeederData* feeder = jobArea >= 0 && jobArea < kLanes ? m_lanes.feeder[jobArea] : nullptr;
    if (feeder == nullptr || !feeder->GetProgSegmentInfo(&table, &own)) return 0;
    // The count comes from the table that was read, so it is limited to the entries the array
    // really has before it bounds the loop.
    const int units = std::clamp<int>(table.count, 0, static_cast<int>(std::size(table.entry)));
    for (int u = 0; u < units; ++u) {
        const PrugFeederTable::Entry& e = table.entry[u];
        // Sub-positions count from 1, because 0 stands for a place that no segment unit covers.
        // Label and the slot comparison rely on this.
        for (std::int16_t i = 1; i <= 6; ++i) {
            // The side slot index is brought to the base slot index before the comparison, since
            // slotIndex is given in those terms.
            const std::int16_t index = ToBaseSlotIndex(
                m_sCommonStageType,
                GetSideSlotOfPos(m_sCommonStageType, static_cast<std::int16_t>(e.unitPosId), e.feederId, i, nullptr));
            if (index != slotIndex) continue;
            *position = static_cast<std::int16_t>(e.feederId % 1000 - 1);
            *subPosition = i;
            // The position goes out counted from 0, like slotIndex: feeder ID 1012 gives 12, less
            // 1 is 11, and CheckLaneFeederSlots adds the 1 back. The first matching unit wins.
            return 1;
        }
    }
    return 0;
}

namespace {

// What one lane holds at the slot or position being compared.
struct PlaceLane {
    bool covered = false;  // a segment unit covers the slot
    std::int16_t position = 0;  // the slot or position, or the position of the segment unit that covers it
    std::int16_t subPosition = 0;
    std::int32_t feederId = 0, unitPos = 0, subSlot = 0, recog = 0;
    std::int16_t sequences = 0, direction = 0;
    std::int8_t pin = 0;
    char part[kText] = {}, barcode[kText] = {}, avl[kText] = {}, group[kText] = {}, name36[kText] = {},
         name64[kText] = {}, pack[kText] = {};

    // Forces an end into every text after the reads, because strcmp and the "%s" formats depend on
    // it. The name36 text is cut at the shorter limit kFeederNameSize as well.
    void EndTexts() {
        for (char* t : {part, barcode, avl, group, name36, name64, pack}) t[kText - 1] = '\0';
        name36[kFeederNameSize - 1] = '\0';
    }
};

// The label of a lane's place: "%5d" of the position, "%5d-%d" with a sub-position.
void Label(char* text, const PlaceLane& l) {
    // Position 12 with sub-position 3 becomes "   12-3"; without one it is "   12".
    if (l.subPosition != 0)
        std::snprintf(text, kText, "%5d-%d", l.position, l.subPosition);
    else
        std::snprintf(text, kText, "%5d", l.position);
}

// A lane whose slot is covered by a segment unit but holds no feeder has an empty name, and the
// report then shows this text instead of a blank.
const char* FeederNameOrSegment(const char* name) { return name[0] != '\0' ? name : "PU-ENZ"; }

// The pin-transfer flag of the feeder's part: its shape's setting.
int PinTransferOf(int area, CUnitFeederData* feeder, std::int32_t unitPos, std::int32_t feederId,
                  std::int32_t subSlot, std::int8_t* flag, ErrStatus* status) {
    // Two steps: the feeder unit gives the part's shape index, and the shape unit of the same lane
    // gives the setting for it. A missing shape unit or a failed step returns 0 and leaves *flag
    // untouched.
    std::int16_t shape = -1;
    std::uint8_t value = 0;
    CUnitPartShape* shapes = CUnitPartShape::GetInstance(area);
    if (shapes == nullptr || !feeder->GetFdrPartShapeIdx(unitPos, feederId, subSlot, &shape, status) ||
        !shapes->GetProgDoPinTransSeq(shape, &value, status))
        return 0;
    *flag = static_cast<std::int8_t>(value);
    return 1;
}

// The package type text of the feeder's part.
int PackTypeOf(int area, CUnitFeederData* feeder, std::int32_t unitPos, std::int32_t feederId, std::int32_t subSlot,
               char* text, ErrStatus* status) {
    // Same pattern as PinTransferOf, through the selected package core of the lane. The && chain
    // stops at the first failure, so the package index is used only after it has been read.
    std::int16_t package = -1;
    CUnitPartPackage* packages = CUnitPartPackage::GetInstance(area);
    CUnitCorePartPackage* core = packages != nullptr ? packages->SelectedCore() : nullptr;
    return core != nullptr && feeder->GetFdrPartPackageIdx(unitPos, feederId, subSlot, &package, status) &&
                   core->GetProgPackType(package, text, status)
               ? 1
               : 0;
}

}  // namespace

// Works slot by slot in two passes: the first reads what each loaded lane holds, the second
// compares later lanes with the first lane that takes part. What was read is also kept in layout,
// which is checked once after the last slot. Reported differences do not end the walk; a failed
// read returns 0.
int CCooMachineConfigCheck::CheckLaneFeederSlots(std::int32_t* result, ErrStatus* status) {
    const std::int16_t stage = m_sCommonStageType;
    const SlotRange* range = SlotRangeOf(stage);
    if (range == nullptr) return SetScenarioErrKeep(kInternal, 4341, status), 0;
    FeederLayout layout{};
    const auto fail = [status](std::uint32_t detail) { return SetScenarioErrKeep(kInternal, detail, status), 0; };
    for (std::int16_t s = range->first; s <= range->last; ++s) {
        PlaceLane lane[kLanes];
        // taking counts lanes with a feeder or a covering segment unit, and segmentsOnly those
        // covered without a feeder. Together with loaded they decide below whether the slot is
        // compared.
        int taking = 0, loaded = 0, segmentsOnly = 0;
        // Derived from the slot being walked, not from the segment unit's position, so a feeder on
        // a segment unit is kept under the slot it was found for.
        const std::int16_t layoutIndex = LayoutIndex(stage, kSlotFeeder, s);
        for (int a = 0; a < kLanes; ++a) {
            if (!Loaded(a)) continue;
            ++loaded;
            PlaceLane& l = lane[a];
            CUnitFeederData* feeder = m_lanes.feeder[a];
            // The lookup counts from 0, hence s - 1, and the increment below returns to slot
            // numbers. For an uncovered slot 12 this passes 11, gets 11 and sub-position 0 back,
            // and ends at 12.
            l.covered = FindSegmentPosition(a, static_cast<std::int16_t>(s - 1), &l.position, &l.subPosition) == 1;
            ++l.position;
            std::int16_t index = -1;
            if (!feeder->GetProgFeederDataIndex(1, l.position, 0, l.subPosition, &index, status)) {
                // kNoFeeder is an ordinary answer for an empty slot. Any other code is a real
                // failure and ends the comparison.
                if (GetErrCode(status) != kNoFeeder) return fail(4415);
                if (l.covered) {  // a segment unit without a feeder at this slot
                    ++taking;
                    ++segmentsOnly;
                }
                continue;
            }
            ++taking;
            if (!feeder->GetProgFeederID(index, &l.feederId, status)) return fail(4428);
            if (!feeder->GetProgUnitPosID(index, &l.unitPos, status)) return fail(4438);
            if (!feeder->GetProgFeederSubSlotID(index, &l.subSlot, status)) return fail(4449);
            // Unit position, feeder ID and sub-slot together form the key of the feeder queries
            // that follow.
            const std::int32_t u = l.unitPos, f = l.feederId, b = l.subSlot;
            if (!feeder->GetProgPartNum(u, f, b, l.part, status)) return fail(4463);
            if (!feeder->GetProgBarcodeLabel(u, f, b, l.barcode, status)) return fail(4475);
            if (!feeder->GetProgAVLName(u, f, b, l.avl, status)) return fail(4488);
            if (!feeder->GetProgFdrGroupDevNameByFdrID(u, f, b, l.group, status)) return fail(4501);
            if (!PinTransferOf(a, feeder, u, f, b, &l.pin, status)) return fail(4515);
            if (!feeder->GetProgFdrSeqNumByFdrID(u, f, b, &l.sequences, status)) return fail(4529);
            if (!feeder->GetProgFeederRecogCodeByFdrID(u, f, b, &l.recog, status)) return fail(4543);
            if (!feeder->GetProgFeederNameByFdrID(u, f, b, l.name36, status)) return fail(4555);
            if (!feeder->GetProgFeederNameByFdrID(u, f, b, l.name64, status)) return fail(4568);
            if (!PackTypeOf(a, feeder, u, f, b, l.pack, status)) return fail(4587);
            // Has to come before Store, which copies part and avl as terminated strings.
            l.EndTexts();
            // A slot counts as used only when the feeder has sequences. Part and AVL name are
            // stored either way, so the layout check also sees feeders that are set but unused.
            layout.Store(a, layoutIndex, l.sequences != 0, l.part, l.avl);
        }
        // With fewer than two lanes taking the slot there is nothing to compare, and with segment
        // units but no feeder in all loaded lanes there are no feeder values. Both cases also pass
        // over the AVL check below.
        if (taking < 2 || segmentsOnly == loaded) continue;

        int reference = -1;
        for (int a = 0; a < kLanes; ++a) {
            if (!Loaded(a)) continue;
            const PlaceLane& l = lane[a];
            // The lookup is repeated with the place kept in the first pass, to tell an empty slot
            // from one with a feeder. A lane takes part if a segment unit covers the slot or a
            // feeder with a non-zero ID is there.
            std::int16_t index = -1;
            const bool found =
                m_lanes.feeder[a]->GetProgFeederDataIndex(1, l.position, 0, l.subPosition, &index, status) != 0;
            if (!found && GetErrCode(status) != kNoFeeder) return fail(4666);
            if (!l.covered && !(found && l.feederId != 0)) continue;
            // The first lane taking part becomes the reference and is not compared with itself.
            // With three lanes, both others are compared with it but not with each other.
            if (reference < 0) {
                reference = a;
                continue;
            }
            const PlaceLane& r = lane[reference];
            // The slot code sent with the report. With a sub-slot it uses the last two digits of
            // the feeder ID, so 1012 gives 12, plus the sub-slot; without one it uses the slot
            // being walked and 0.
            const std::int16_t side = static_cast<std::int16_t>(GetPosSide(l.feederId) + 1);
            const std::uint32_t detail = l.subSlot != 0 ? MakeBcdSlotCode(side, l.feederId % 100, l.subSlot)
                                                        : MakeBcdSlotCode(side, s, 0);
            // Each lane's label (or "%5d" of the slot) and one value of it.
            const auto report = [&](std::uint32_t code, std::uint32_t sub, bool slotLabel, auto value) {
                // Texts go in pairs, lane n using 2n for the place and 2n + 1 for the value. Three
                // lanes fill texts 0 to 5, which is why Report gets LaneCount() * 2.
                for (int n = 0; n < LaneCount(); ++n) {
                    if (slotLabel)
                        Format(2 * n, "%5d", s);
                    else
                        Label(Text(2 * n), lane[n]);
                    value(lane[n], Text(2 * n + 1));
                }
                Report(code, sub, LaneCount() * 2, LaneCount() * 2, result, status);
            };
            const auto text = [](char(PlaceLane::*field)[kText]) {
                // Takes a pointer to one text member, so the same report code can print any of
                // them.
                return [field](const PlaceLane& x, char* out) { std::snprintf(out, kText, "%s", x.*field); };
            };
            if (l.position == r.position && l.subPosition == r.subPosition) {
                // A covered slot without a feeder has empty texts. Comparing them would report a
                // difference in every field, although only the feeder is absent.
                if (r.feederId == 0 || l.feederId == 0) continue;
                if (std::strcmp(r.part, l.part) != 0) report(kScn901B, detail, false, text(&PlaceLane::part));
                if (std::strcmp(r.avl, l.avl) != 0) report(kScn93C2, detail, false, text(&PlaceLane::avl));
                if (std::strcmp(r.group, l.group) != 0) report(kScn8133, detail, false, text(&PlaceLane::group));
                // The codes decide, but the report shows each lane's feeder name instead of the
                // code.
                if (r.recog != l.recog) report(kScn857E, detail, true, text(&PlaceLane::name36));
                if (std::strcmp(r.pack, l.pack) != 0) {
                    // The reference lane's code alone chooses between error and warning.
                    const bool error = IsPackagingError(r.recog);
                    report(error ? kScn857A : kScn857D, detail, false, text(&PlaceLane::pack));
                    if (!error) *result = 1;  // a warning leaves the lanes' set-ups accepted
                }
                if (r.pin != l.pin)
                    report(kScn83CD, static_cast<std::uint32_t>(s), true,
                           [](const PlaceLane& x, char* out) { GetYesNoName(x.pin, out, kText); });
            } else if (r.subPosition != 0 && l.subPosition != 0) {  // segment units at different places
                // Text 0 is the feeder name and texts 1 onwards are one position per lane, so
                // there is one text more than there are lanes.
                Format(0, "%s", FeederNameOrSegment(l.name64));
                for (int n = 0; n < LaneCount(); ++n) Format(n + 1, "%5d", lane[n].position);
                Report(kScn83CF, detail, LaneCount() + 1, LaneCount() + 1, result, status);
            } else {  // a segment unit in one lane where the other has a single feeder
                // Three texts per lane: first place, last place, name. A single feeder at 12 shows
                // "12" and an empty text, while a segment unit at 12 shows its span as "11" and
                // "14".
                for (int n = 0; n < LaneCount(); ++n) {
                    const PlaceLane& x = lane[n];
                    if (x.subPosition == 0) {
                        Format(3 * n, "%d", x.position);
                        Format(3 * n + 1, "%s", "");
                    } else {
                        Format(3 * n, "%d", x.position - 1);
                        Format(3 * n + 1, "%d", x.position + 2);
                    }
                    Format(3 * n + 2, "%s", FeederNameOrSegment(x.name64));
                }
                Report(kScn83CE, detail, LaneCount() * 3, LaneCount() * 3, result, status);
            }
        }
        // Lanes without a feeder hand over feeder ID 0, which CheckLaneAVLData takes as the sign
        // to leave them out.
        const std::int32_t unitPos[kLanes] = {lane[0].unitPos, lane[1].unitPos, lane[2].unitPos};
        const std::int32_t feederIds[kLanes] = {lane[0].feederId, lane[1].feederId, lane[2].feederId};
        const std::int32_t subSlots[kLanes] = {lane[0].subSlot, lane[1].subSlot, lane[2].subSlot};
        const char* avl = reference >= 0 ? lane[reference].avl : "";
        if (!CheckLaneAVLData(unitPos, feederIds, subSlots, avl, result, status)) return 0;
    }
    // The whole slot range is one run. The layout check waits until every slot has been read,
    // because it compares the set of slots of a part, not a single slot.
    const PositionRun run{range->first, range->last, kSlotFeeder};
    CheckLaneFeederLayout(&run, 1, range->skipFrom, range->skipTo, layout, status);
    return 1;
}

// Differs from the dual-stage comparison in its position table and detail codes. The codes must
// stay in the order PriComparePositions lists, since it picks them by index.
int CCooMachineConfigCheck::CheckLaneTrayFeederPositions(std::int32_t* result, ErrStatus* status) {
    static constexpr std::uint32_t kDetails[] = {5668, 5713, 5731, 5741, 5762, 5774, 5786, 5798, 5813, 5827, 5890};
    const StagePositions* row = PositionsOf(kTrayPositions, m_sCommonStageType);
    return PriComparePositions(row != nullptr ? row->runs : nullptr, row != nullptr ? row->count : 0, kDetails, result,
                               status);
}

int CCooMachineConfigCheck::CheckLaneDualStagePositions(std::int32_t* result, ErrStatus* status) {
    static constexpr std::uint32_t kDetails[] = {6447, 6504, 6520, 6530, 6550, 6562, 6574, 6586, 6600, 6613, 6666};
    // No loaded lane ends with 0 before the table is consulted, so no internal fault is recorded
    // for it.
    if (FirstLoaded() < 0) return 0;
    const StagePositions* row = PositionsOf(kDualStagePositions, m_sCommonStageType);
    return PriComparePositions(row != nullptr ? row->runs : nullptr, row != nullptr ? row->count : 0, kDetails, result,
                               status);
}

// Shared body of the tray and dual-stage comparisons. For every position it reads the loaded
// lanes, compares them with the first lane that has a feeder there, and then checks the AVL part
// numbers. It returns 0 on a failed read or an unknown stage type and 1 otherwise, even when
// differences were reported.
int CCooMachineConfigCheck::PriComparePositions(const PositionRun* runs, int runCount, const std::uint32_t* details,
                                                std::int32_t* result, ErrStatus* status) {
    // details: no row, lookup, feeder ID, unit position, part number, tray direction, AVL name,
    // group device name, pin flag, sequence count, second lookup.
    const auto fail = [status](std::uint32_t detail) { return SetScenarioErrKeep(kInternal, detail, status), 0; };
    if (runs == nullptr) return fail(details[0]);
    const std::int16_t stage = m_sCommonStageType;
    FeederLayout layout{};
    for (int r = 0; r < runCount; ++r) {
        const PositionRun& run = runs[r];
        for (std::int16_t p = run.first; p <= run.last; ++p) {
            PlaceLane lane[kLanes];
            int withFeeder = 0;
            for (int a = 0; a < kLanes; ++a) {
                if (!Loaded(a)) continue;
                PlaceLane& l = lane[a];
                CUnitFeederData* feeder = m_lanes.feeder[a];
                std::int16_t index = -1;
                // The run's kind and sub-position 0 select the feeder; segment units play no part
                // at these positions.
                if (!feeder->GetProgFeederDataIndex(1, p, run.kind, 0, &index, status)) {
                    if (GetErrCode(status) != kNoFeeder) return fail(details[1]);
                    continue;
                }
                ++withFeeder;
                l.position = p;
                if (!feeder->GetProgFeederID(index, &l.feederId, status)) return fail(details[2]);
                if (!feeder->GetProgUnitPosID(index, &l.unitPos, status)) return fail(details[3]);
                // Taken from the unit position the feeder itself reports. No position - 1 fallback
                // is needed: these positions start at 101, so it would lie outside the table
                // anyway. A negative index is dropped by Store.
                const std::int16_t h =
                    GetSideSlotOfPos(stage, static_cast<std::int16_t>(l.unitPos), p, 0, nullptr);
                const std::int32_t u = l.unitPos, f = l.feederId;
                if (!feeder->GetProgPartNum(u, f, 0, l.part, status)) return fail(details[4]);
                if (!feeder->GetProgTrayDirectionByFdrID(u, f, 0, &l.direction, status)) return fail(details[5]);
                if (!feeder->GetProgAVLName(u, f, 0, l.avl, status)) return fail(details[6]);
                if (!feeder->GetProgFdrGroupDevNameByFdrID(u, f, 0, l.group, status)) return fail(details[7]);
                if (!PinTransferOf(a, feeder, u, f, 0, &l.pin, status)) return fail(details[8]);
                if (!feeder->GetProgFdrSeqNumByFdrID(u, f, 0, &l.sequences, status)) return fail(details[9]);
                l.EndTexts();
                layout.Store(a, h, l.sequences != 0, l.part, l.avl);
            }
            // A position with a feeder in fewer than two lanes is not a difference. It is passed
            // over, including its AVL check.
            if (withFeeder < 2) continue;

            const std::int16_t h = GetSideSlotOfPos(stage, run.kind, p, 0, nullptr);
            int reference = -1;
            for (int a = 0; a < kLanes; ++a) {
                if (!Loaded(a)) continue;
                std::int16_t index = -1;
                if (!m_lanes.feeder[a]->GetProgFeederDataIndex(1, p, run.kind, 0, &index, status)) {
                    if (GetErrCode(status) != kNoFeeder) return fail(details[10]);
                    continue;
                }
                if (reference < 0) {
                    reference = a;
                    continue;
                }
                const PlaceLane& ref = lane[reference];
                const PlaceLane& l = lane[a];
                const auto report = [&](std::uint32_t code, auto value) {
                    for (int n = 0; n < LaneCount(); ++n) {
                        Format(2 * n, "%5d", p);
                        value(lane[n], Text(2 * n + 1));
                    }
                    Report(code, static_cast<std::uint32_t>(p), LaneCount() * 2, LaneCount() * 2, result, status);
                };
                const auto text = [](char(PlaceLane::*field)[kText]) {
                    return [field](const PlaceLane& x, char* out) { std::snprintf(out, kText, "%s", x.*field); };
                };
                if (std::strcmp(ref.part, l.part) != 0) report(kScn901B, text(&PlaceLane::part));
                // This report carries one direction per lane and no place texts; the position
                // travels as the sub-code instead.
                if (ref.direction != l.direction) {
                    for (int n = 0; n < LaneCount(); ++n) Format(n, "%5d", lane[n].direction);
                    Report(kScn901D, static_cast<std::uint32_t>(p), LaneCount(), LaneCount(), result, status);
                }
                if (std::strcmp(ref.avl, l.avl) != 0) report(kScn93C2, text(&PlaceLane::avl));
                if (std::strcmp(ref.group, l.group) != 0) report(kScn8133, text(&PlaceLane::group));
                if (ref.pin != l.pin)
                    report(kScn83CD, [](const PlaceLane& x, char* out) { std::snprintf(out, kText, "%d", x.pin); });
            }
            const std::int32_t unitPos[kLanes] = {lane[0].unitPos, lane[1].unitPos, lane[2].unitPos};
            const std::int32_t feederIds[kLanes] = {lane[0].feederId, lane[1].feederId, lane[2].feederId};
            // These feeders have no sub-slots, so zeros are passed, matching the 0 used in the
            // reads above.
            const std::int32_t noSubSlots[kLanes] = {};
            // h is negative when the stage has no index for the position, so it is tested before
            // it indexes the table. The name then goes into the report as an empty text.
            const char* avl = reference >= 0 && FeederLayout::InTable(h) ? layout.lane[reference].avl[h] : "";
            if (!CheckLaneAVLData(unitPos, feederIds, noSubSlots, avl, result, status)) return 0;
        }
    }
    // A skipFrom of 0 makes the layout check walk all positions of the runs.
    CheckLaneFeederLayout(runs, runCount, 0, 0, layout, status);
    return 1;
}

// Compares first how many part numbers each lane has registered for the feeder, then the numbers
// one by one. The first difference is reported and ends the check with 1. A failed read, or no
// lane with a feeder, returns 0. *result is set to 1 here only when everything agrees.
int CCooMachineConfigCheck::CheckLaneAVLData(const std::int32_t* unitPos, const std::int32_t* feederIds,
                                             const std::int32_t* subSlots, const char* avlName, std::int32_t* result,
                                             ErrStatus* status) {
    std::int16_t count[kLanes] = {};
    bool feeder[kLanes] = {};
    int reference = -1;
    for (int a = 0; a < kLanes; ++a) {
        if (!Loaded(a) || feederIds[a] == 0) continue;
        feeder[a] = true;
        if (!m_lanes.feeder[a]->GetPartNumDataCnt(unitPos[a], feederIds[a], subSlots[a], &count[a], status))
            return SetScenarioErrKeep(kInternal, 7792, status), 0;
    }
    for (int a = 0; a < kLanes; ++a) {
        if (!feeder[a]) continue;
        if (reference < 0) {
            reference = a;
            continue;
        }
        // Any unequal count returns below, so the second part may use the reference's count as the
        // limit for every lane with a feeder.
        if (count[a] == count[reference]) continue;
        Format(0, "%s", avlName);
        // A lane without a feeder shows 0, the initial value of its count.
        for (int n = 0; n < LaneCount(); ++n) Format(n + 1, "%5d", count[n]);
        Report(kScn93C4, static_cast<std::uint32_t>(feederIds[a]), LaneCount() + 1, LaneCount() + 1, result, status);
        return 1;
    }
    if (reference < 0) return 0;
    // Entries are compared at the same index, so the same part numbers registered in another order
    // count as a difference.
    for (std::int16_t j = 0; j < count[reference]; ++j) {
        char part[kLanes][kText] = {};
        for (int a = 0; a < kLanes; ++a) {
            if (!feeder[a]) continue;
            if (!m_lanes.feeder[a]->GetPartNumData(unitPos[a], feederIds[a], subSlots[a], j, part[a], status))
                return SetScenarioErrKeep(kInternal, 7929, status), 0;
            part[a][kText - 1] = '\0';
        }
        // Lanes before the reference have no feeder here, so the comparison starts after it.
        for (int a = reference + 1; a < kLanes; ++a) {
            if (!feeder[a] || std::strcmp(part[reference], part[a]) == 0) continue;
            Format(0, "%s", avlName);
            Format(1, "%s", part[0]);
            Report(kScn93C3, static_cast<std::uint32_t>(feederIds[reference]), 2, 2, result, status);
            return 1;
        }
    }
    *result = 1;
    return 1;
}

// Answers 1 at the first used slot. An empty list gives 0, which makes the layout check ignore
// that lane.
int CCooMachineConfigCheck::IsAnySlotUsed(int count, const std::int16_t* slots, const bool* used) const {
    for (int i = 0; i < count; ++i)
        if (FeederLayout::InTable(slots[i]) && used[slots[i]]) return 1;
    return 0;
}

// For each used position, gathers in every loaded lane the slot indexes holding the same part
// number or AVL name, and reports the first lane whose list differs from that of the reference.
// Both callers disregard the return value, so a difference here is reported without stopping the
// cross-check.
int CCooMachineConfigCheck::CheckLaneFeederLayout(const PositionRun* runs, int runCount, std::int16_t skipFrom,
                                                  std::int16_t skipTo, const FeederLayout& layout, ErrStatus* status) {
    constexpr int kMaxList = 128;
    const std::int16_t stage = m_sCommonStageType;
    // The slot indexes of every position of the runs whose part number or AVL name matches.
    const auto listOf = [&](int area, const char* part, const char* avl, std::int16_t* list) {
        int n = 0;
        for (int r = 0; r < runCount; ++r) {
            // This walk covers the whole run, including the range skipped for reference positions:
            // a part that is also set in the skipped range still has that slot in its list. It
            // stops at kMaxList to stay inside the caller's array.
            for (std::int16_t q = runs[r].first; q <= runs[r].last && n < kMaxList; ++q) {
                const std::int16_t j = LayoutIndex(stage, runs[r].kind, q);
                if (!FeederLayout::InTable(j)) continue;
                const FeederLayout::Lane& l = layout.lane[area];
                // Empty names must not match, or all empty slots would be listed as one part. Case
                // is ignored here, unlike the strcmp of the slot comparison.
                const bool sameAvl = avl[0] != '\0' && StrCmpNoCase(l.avl[j], avl) == 0;
                const bool samePart = part[0] != '\0' && StrCmpNoCase(l.part[j], part) == 0;
                if (sameAvl || samePart) list[n++] = j;
            }
        }
        return n;
    };
    for (int r = 0; r < runCount; ++r) {
        for (std::int16_t f = runs[r].first; f <= runs[r].last; ++f) {
            // Jumps from skipFrom straight to skipTo: with 21 to 57 and a skip of 26 to 54 the
            // walk is 21 to 25, then 54 to 57. The test after it covers a skipTo beyond the end of
            // the run.
            if (skipFrom != 0 && f == skipFrom) f = skipTo;
            if (f > runs[r].last) break;
            const std::int16_t index = LayoutIndex(stage, runs[r].kind, f);
            if (!FeederLayout::InTable(index)) continue;
            int reference = -1;
            // The reference is the first loaded lane that uses this index, so it can differ from
            // one position to the next.
            for (int a = 0; a < kLanes && reference < 0; ++a)
                if (Loaded(a) && layout.lane[a].used[index]) reference = a;
            if (reference < 0) continue;
            const char* part = layout.lane[reference].part[index];
            const char* avl = layout.lane[reference].avl[index];
            std::int16_t list[kLanes][kMaxList] = {};
            int count[kLanes] = {};
            for (int a = 0; a < kLanes; ++a)
                if (Loaded(a)) count[a] = listOf(a, part, avl, list[a]);
            for (int a = 0; a < kLanes; ++a) {
                // A lane that has the part set but uses none of those slots is not held to the
                // reference's layout.
                if (a == reference || !Loaded(a) || !IsAnySlotUsed(count[a], list[a], layout.lane[a].used)) continue;
                // One slot in each lane may be a different slot; the layout rule is about parts
                // set at several.
                if (count[a] == 1 && count[reference] == 1) continue;
                // The equal counts make std::equal stay within both lists. They are filled in the
                // same walking order, so equal sets compare equal: indexes 4 and 9 against 4 and
                // 10 are a mismatch.
                if (count[a] == count[reference] &&
                    std::equal(list[a], list[a] + count[a], list[reference]))
                    continue;
                // Lanes are shown counting from 1 with the lower one first: indexes 2 and 0 become
                // "1" and "3". The third text is passed on only when LaneCount() is 3.
                Format(0, "%5d", std::min(a, reference) + 1);
                Format(1, "%5d", std::max(a, reference) + 1);
                Format(2, "Tri");
                // Report writes to this local value, so a layout difference does not alter the
                // result of the caller's comparison.
                std::int32_t scratch = 1;
                Report(kScn93C5, static_cast<std::uint32_t>(f), LaneCount(), LaneCount(), &scratch, status);
                return 0;
            }
        }
    }
    return 1;
}
