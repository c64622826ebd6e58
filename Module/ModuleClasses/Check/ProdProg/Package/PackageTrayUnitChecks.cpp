// The packages against the tray units of the module: the slots that take a tray, the tray sizes
// of a KZ slot and of the W units, the thickness each head can reach and the pickup height.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/PackageFeederAccess.h"
#include "ModuleClasses/Unit/ProdProg/Package/CUnitCorePartPackage.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"
#include "ModuleClasses/Unit/ProdProg/Shared/SlotNumbering.h"
#include "platform/NumericHelpers.h"

#include <cstring>

namespace {

using package::Format;

// Tests each package against the tray-unit slots whose feeders hold it. CheckTraySizeForTrayUnit
// walks the packages and stops at the first 0; PriCheckTraySizeForVRA walks the feeders for one
// package and branches on the unit position. Units 1, 9 and 10 get the slot-size and
// head-thickness rules, units 15 and 16 a thickness rule, and the others fixed size classes. In
// each branch the pickup height is tested last, so a size or thickness finding comes first.
constexpr std::uint32_t kJedecLength = kMsg5A25;
constexpr std::uint32_t kJedecThickness = kMsg5A26;
constexpr std::uint32_t kBelowThickness = kMsg5A27;
constexpr std::uint32_t kOtherLength = kMsg5A28;
constexpr std::uint32_t kOtherThickness = kMsg5A29;
constexpr std::uint32_t kUnitSize = kMsg5A2A;
constexpr std::uint32_t kHeadThickness = kMsg5A31;
constexpr std::uint32_t kKZSlotSize = kMsg5A33;
constexpr std::uint32_t kNotATray = kMsg5A39;

// The tray-unit positions: 101 to 140, 201 to 210, 301 to 310 and 901 to 948, the last ones only
// for unit position 9, 10 (up to 924) and 15 or 16 (901).
bool IsTrayUnitSlot(std::int32_t position, std::int32_t unit) {
    if ((position >= 101 && position <= 140) || (position >= 201 && position <= 210) ||
        (position >= 301 && position <= 310))
        return true;
    // In this range the unit decides: position 930 takes a tray on unit 9 but not on unit 10.
    if (position < 901 || position > 948) return false;
    return unit == 9 || (unit == 10 && position <= 924) || ((unit == 15 || unit == 16) && position == 901);
}

bool In(double v, double lo, double hi) { return v >= lo && v <= hi; }

// Thousandths of a millimetre as the stage units compare them.
std::int64_t Thousandths(double mm) { return TruncToInt64(mm * 1000 + 0.1); }

// The thickest tray the head reaches on the stage; false when any thickness is taken.
bool ThicknessLimit(std::int16_t stage, std::int16_t head, std::int16_t tool, double* limit) {
    // The stage takes precedence over the head. The comma operator stores the limit and yields
    // true; where the function returns false, *limit is left untouched.
    if (stage == 7) return *limit = 13.5, true;  // TUKZE
    switch (head) {
        case 3: return *limit = 28.5, true;
        case 4: case 8: case 13: case 16: case 17: case 27: return *limit = 32.0, true;
        case 5: case 10: case 11: case 18: case 19: return *limit = 25.5, true;
        case 6: return *limit = 44.0, true;
        case 20: case 25:
            // With these heads the limit depends on the tool kind. Another kind, such as the 0 the
            // caller starts with, means no limit.
            if (tool == 1) return *limit = 32.0, true;
            if (tool == 2) return *limit = 25.5, true;
            return false;
        default: return false;
    }
}

// Whether the tray is too thick for the limit: heads 6, 20 and 25 compare in micrometres.
bool ThicknessRefused(std::int16_t stage, std::int16_t head, double thickness, double limit) {
    // Stage 7 brings its own limit, so there the head does not choose the unit of comparison
    // either.
    if (stage != 7 && (head == 6 || head == 20 || head == 25)) return MmToUm(thickness) > MmToUm(limit);
    return thickness > limit;
}

}  // namespace

int CUnitCorePartPackage::CheckTraySizeForTrayUnit(ErrStatus* status) {
    for (std::int16_t n = 0; n < m_sPackageCount; ++n)
        if (!PriCheckTraySizeForVRA(n, status)) return 0;
    return 1;
}

// Whether a KZ tray-unit slot takes the tray: a slot whose twin sub-slot also holds a tray takes
// 138.0 mm of length, a slot alone 276.0; the width is at most 330.0.
int CUnitCorePartPackage::PriCheckVRAKZSetTraySize(std::int16_t stage, std::int32_t unit, std::int32_t feederId,
                                                   double first, double second, bool* accepted, ErrStatus* status) {
    *accepted = true;
    // The return value tells whether the question could be settled, *accepted holds the answer.
    // Other stages accept the tray without a look at the feeders.
    if (stage != 6 && stage != 20) return 1;  // TUKZ, TUKZ2
    const package::Siblings units(m_eOwnJobArea);
    if (!units.Ready()) return 0;
    // The feeder set-up's own packaging type of a slot; none when no feeder holds a package there.
    const auto isTray = [&](std::int32_t u, std::int32_t id, std::int32_t sub) {
        // A separate status keeps failures of this lookup out of the caller's status; a slot that
        // cannot be read counts as holding no tray.
        ErrStatus own{0, 0};
        std::int16_t package = -1;
        char type[kPackTypeSize] = {};
        return units.feeders->GetFdrPartPackageIdx(u, id, sub, &package, &own) &&
               GetProgPackType(package, type, &own) && std::strcmp(type, "Tray") == 0;
    };
    // Unit 9 counts as holding a tray without the lookup, both here and in the search for the
    // twin.
    if (unit != 9 && !isTray(unit, feederId, 0)) return 1;
    std::uint16_t feeders = 0;
    if (!units.feeders->GetProgFeederCnt(&feeders, status)) return 0;
    const std::int32_t slot = package::SlotNumber(feederId) - 1;
    bool twin = false;
    for (std::int16_t j = 0; j < static_cast<std::int16_t>(feeders) && !twin; ++j) {
        std::int32_t id = 0, u = 0, sub = 0;
        if (!units.feeders->GetProgFeederID(j, &id, status) || !units.feeders->GetProgUnitPosID(j, &u, status) ||
            !units.feeders->GetProgFeederSubSlotID(j, &sub, status))
            return 0;
        const std::int32_t other = package::SlotNumber(id) - 1;
        // Twins share a pair that starts at an even zero-based number. Slot numbers 3 and 4 become
        // 2 and 3, both in pair 1, and are twins; 4 and 5 become 3 and 4, in pairs 1 and 2, and
        // are not.
        twin = other / 2 == slot / 2 && other % 2 != slot % 2 && (u == 9 || isTray(u, id, sub));
    }
    *accepted = first <= (twin ? 138.0 : 276.0) && second <= 330.0;
    return 1;
}

int CUnitCorePartPackage::PriCheckTraySizeForVRA(std::int16_t n, ErrStatus* status) {
    const package::Siblings units(m_eOwnJobArea);
    std::uint16_t feeders = 0;
    if (!units.Ready() || !units.feeders->GetProgFeederCnt(&feeders, status)) return 0;
    const PackageRecord& r = m_pRecords[n];
    const char* func = "PriCheckTraySizeForVRA";
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(feeders); ++i) {
        std::int32_t id = 0, unit = 0;
        std::int16_t stage = 0;
        if (!units.feeders->GetProgFeederID(i, &id, status) || !units.feeders->GetProgUnitPosID(i, &unit, status))
            return 0;
        if (!IsTrayUnitSlot(package::Position(id), unit)) continue;
        if (!package::StageTypeOf(*units.module, id, &stage, status)) return 0;
        std::int16_t partNum = -1, package = -1;
        if (!PriFeederPackage(i, &partNum, &package, status)) return 0;
        // Several feeders can hold the same package with different units and directions, so the
        // loop goes on after a feeder that passes.
        if (package != n) continue;
        if (!PriIsPackType(n, "Tray")) {
            const char* args[] = {r.packageName, r.packType};
            // A package that is not a tray is a finding on units 15 and 16; on another unit it
            // ends the check of this package with 1.
            if (unit == 15 || unit == 16) return PriReport(func, kNotATray, 0, 2, args, status);
            return 1;
        }
        double offset = 0;
        std::int16_t direction = 0, head = 0, tool = 0;
        std::uint32_t kind = 0;
        if (!PriShapeTrayPickOffsetZ(partNum, &offset, status) ||
            !units.feeders->GetProgTrayDirection(i, &direction, status) ||
            !units.module->GetProgHeadType1(&head, status) || !units.module->GetProgModuleKind(&kind, status))
            return 0;
        const double length = r.trayLength, width = r.trayWidth, thickness = r.trayThickness;
        const bool turned = direction == 1 || direction == 3;
        // At 90 and 270 degrees the sides change places. A tray 136 long and 315 wide has first =
        // 136 and second = 315 at direction 0, but first = 315 and second = 136 at direction 1.
        // The label names the side that ends up in second.
        const double first = turned ? width : length, second = turned ? length : width;
        const char* label = turned ? "Tray Length(X)" : "Tray Width(Y)";
        // The tool kind matters to ThicknessLimit for these two heads alone. Without a
        // placing-sequence instance tool stays 0 and no head limit applies.
        if (head == 20 || head == 25)
            if (CUnitCorePlaceSeq* seqs = CUnitCorePlaceSeq::GetInstance(m_eOwnJobArea))
                seqs->GetToolKindByFdrIdx(i, &tool);
        // These texts are made before the branches because the argument arrays point into them and
        // they must live through the reports.
        const auto dir = Format("%0.2lf", direction * 90.0), t = Format("%0.2lf", thickness),
                   o = Format("%0.2lf", offset), l = Format("%.2f", length), w = Format("%.2f", width),
                   b = Format("%0.2lf", second);
        const char* below[] = {r.packageName, t.s, o.s};
        if (unit == 1 || unit == 9 || unit == 10) {
            // Module kinds 6 and 7 skip the slot-size rule but still go through the thickness and
            // height tests below.
            if (kind != 6 && kind != 7) {
                bool accepted = true;
                // A 0 here is a failed read; a refused tray comes back with 1 and accepted set to
                // false.
                if (!PriCheckVRAKZSetTraySize(stage, unit, id, first, second, &accepted, status)) return 0;
                if (!accepted) {
                    char slot[32];
                    MakeSlotPosText(stage, static_cast<std::int16_t>(package::Lane(id) - 1),
                                    static_cast<std::int16_t>(package::SlotNumber(id) - 1),
                                    static_cast<std::int16_t>(unit), 0, slot, sizeof slot, 0);
                    const char* args[] = {slot, r.packageName, dir.s, l.s, w.s};
                    return PriReport(func, kKZSlotSize, 0, 5, args, status);
                }
            }
            double limit = 0;
            // limit holds a usable value once ThicknessLimit has returned true, so this order of
            // the calls matters.
            if (ThicknessLimit(stage, head, tool, &limit) && ThicknessRefused(stage, head, thickness, limit)) {
                const auto lim = Format("%0.2lf", limit);
                const char* args[] = {r.packageName, t.s, lim.s};
                return PriReport(func, kHeadThickness, 0, 3, args, status);
            }
            // A negative offset reaches down into the tray: thickness 7.6 with offset -8.0 gives
            // -0.4, a pickup height below the tray's underside.
            if (thickness + offset < 0) return PriReport(func, kBelowThickness, 0, 3, below, status);
        } else if (unit == 15 || unit == 16) {
            // Units 15 and 16 have no rule for the sides. The 0.1 added in Thousandths keeps a
            // product that falls just under a whole number from losing a thousandth when
            // truncated; 13.0 becomes 13000.1, then 13000, and passes, while 13.001 gives 13001
            // and is refused.
            const std::int64_t tu = Thousandths(thickness), ou = Thousandths(offset);
            const char* args[] = {r.packageName, t.s};
            if (tu > 13000) return PriReport(func, kJedecThickness, 0, 2, args, status);
            if (tu + ou < 0) return PriReport(func, kBelowThickness, 0, 3, below, status);
        } else if (In(first, 135.0, 137.0)) {
            const char* size[] = {r.packageName, dir.s, label, b.s};
            const char* thick[] = {r.packageName, t.s};
            if (!In(second, 100.0, 323.0)) return PriReport(func, kJedecLength, 0, 4, size, status);
            if (thickness > 13.0) return PriReport(func, kJedecThickness, 0, 2, thick, status);
            if (thickness + offset < 0) return PriReport(func, kBelowThickness, 0, 3, below, status);
        } else if (In(first, 50.0, 102.0)) {
            const char* size[] = {r.packageName, dir.s, label, b.s};
            const char* thick[] = {r.packageName, t.s};
            if (!In(second, 50.0, 204.0)) return PriReport(func, kOtherLength, 0, 4, size, status);
            if (thickness > 10.0) return PriReport(func, kOtherThickness, 0, 2, thick, status);
            if (thickness + offset < 0) return PriReport(func, kBelowThickness, 0, 3, below, status);
        } else {
            // A first side between the classes, such as 120, or outside both ends up here.
            const char* args[] = {r.packageName, dir.s, l.s, w.s};
            return PriReport(func, kUnitSize, 0, 4, args, status);
        }
    }
    return 1;
}
