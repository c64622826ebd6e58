// The tray feeders of the module: which of them holds a package, the tray quantities as the
// machine uses them, and the tray size and thickness each adapter takes.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/PackageFeederAccess.h"
#include "ModuleClasses/Unit/ProdProg/Package/CUnitCorePartPackage.h"
#include "platform/NumericHelpers.h"

#include <cstdio>

namespace package {

// The text is cut to 31 characters plus the terminator. It comes back by value, so a caller must
// hold it in a named variable for as long as a message argument array points into its s.
Text Format(const char* format, double value) {
    Text t;
    std::snprintf(t.s, sizeof t.s, format, value);
    return t;
}

Text Format(const char* format, int value) {
    Text t;
    std::snprintf(t.s, sizeof t.s, format, value);
    return t;
}

}  // namespace package

namespace {

using package::Format;

// The tray-feeder slot kinds by position: WA, WB, WC, KA, KB.
struct SlotKind {
    // Both bounds belong to the kind. The row's index counts too: it selects the adapter in the
    // module's getters, and index + 1 goes into the slot code.
    std::int32_t first, last;
    const char* text;
};
constexpr SlotKind kSlotKinds[] = {
    {401, 406, "WA"}, {501, 506, "WB"}, {601, 606, "WC"}, {701, 710, "KA"}, {801, 810, "KB"}};

// The stages that carry tray feeders.
constexpr std::int16_t kTrayFeederStages[] = {11, 12, 13, 22, 23, 32, 102, 103, 112, 122, 202};

// Must stay the index of the "Strip Tape" row in kAdapters, since the module's adapter number is
// compared with it and also indexes that table.
constexpr std::int32_t kStripTape = 5;

// The tray sizes and thicknesses an adapter takes (bounds included).
struct Adapter {
    const char* name;
    double firstLo, firstHi, secondLo, secondHi;
    std::uint32_t sizeCode;
    double thickLo, thickHi;
};
// Indexed by the module's adapter number, so the order of the rows is fixed. The first row is the
// one with two different ranges, which is why it has its own message code.
constexpr Adapter kAdapters[] = {
    {"None", 110.0, 136.15, 110.0, 322.85, kMsg5A2F, 0.0, 13.0},
    {"2inch", 50.3, 51.1, 50.3, 51.1, kMsg5A2E, 3.0, 5.0},
    {"3inch", 75.7, 76.5, 75.7, 76.5, kMsg5A2E, 3.5, 5.5},
    {"4inch(Standard)", 100.0, 103.0, 100.0, 103.0, kMsg5A2E, 7.0, 9.0},
    {"4inch(Custom)", 100.0, 103.0, 100.0, 103.0, kMsg5A2E, 3.5, 5.5},
    {"Strip Tape", 2.0, 330.0, 2.0, 330.0, kMsg5A2E, 0.0, 10.0},
};
constexpr std::uint32_t kNotATray = kMsg5A2D;
constexpr std::uint32_t kThickness = kMsg5A30;

bool In(double v, double lo, double hi) { return v >= lo && v <= hi; }

}  // namespace

int CUnitCorePartPackage::PriReport(const char* func, std::uint32_t code, std::uint32_t sub, int count,
                                    const char* const* args, ErrStatus* status) const {
    // Set before the report, because the report traces the sub code, hands the status to the
    // engine and then clears it.
    if (status != nullptr) status->SubErrCode = sub;
    return ReportValueRangeError(func, __LINE__, code, count, args, status);
}

// Answers 1 with *package at -1 for a feeder without a part number, and 0 when a unit is missing
// or the feeder cannot be read.
int CUnitCorePartPackage::PriFeederPackage(std::int16_t i, std::int16_t* partNum, std::int16_t* package,
                                           ErrStatus* status) const {
    const package::Siblings units(m_eOwnJobArea);
    *package = -1;
    if (!units.Ready() || !units.feeders->GetProgFdrPrtNumIndex(i, partNum, status)) return 0;
    // A feeder without a part number holds no package.
    if (*partNum < 0) return 1;
    return units.parts->GetProgPartPackageIdx(*partNum, package, status);
}

// The shape's tray pickup offset Z of the part number.
int CUnitCorePartPackage::PriShapeTrayPickOffsetZ(std::int16_t partNum, double* offset, ErrStatus* status) const {
    const package::Siblings units(m_eOwnJobArea);
    std::int16_t shape = 0;
    return units.Ready() && units.parts->GetProgPartShapeIdx(partNum, &shape, status) &&
                   units.shapes->GetProgTrayPickOffsetZ(shape, offset, status)
               ? 1
               : 0;
}

// Tells whether feeder i is a tray feeder holding package n. A feeder that does not qualify is no
// failure: the answer is 1 with used left false, so callers must test used and not just the
// result. 0 means that a read failed.
int CUnitCorePartPackage::PriGetUsedTrayFeeder(std::int16_t i, std::int16_t n, TrayFeederUse* use,
                                               ErrStatus* status) {
    *use = TrayFeederUse{};
    const package::Siblings units(m_eOwnJobArea);
    if (!units.Ready() || !units.feeders->GetProgFeederID(i, &use->feederId, status)) return 0;
    const std::int32_t position = package::Position(use->feederId);
    std::int16_t kind = -1;
    for (std::int16_t k = 0; k < static_cast<std::int16_t>(std::size(kSlotKinds)); ++k)
        if (position >= kSlotKinds[k].first && position <= kSlotKinds[k].last) kind = k;
    if (kind < 0) return 1;
    const std::int32_t digit = (use->feederId / 1000) % 10;
    // Packs stage digit, kind and slot into one sub code. Feeder ID 1403 has position 403, kind 0
    // and stage digit 1, which gives 0x10000 + 0x100 + 3 = 0x10103.
    use->slotCode = static_cast<std::uint32_t>(digit * 0x10000 + (kind + 1) * 0x100 + position % 100);
    std::int16_t stage = 0;
    // 6 lies just past the last row of kAdapters, so it matches no adapter unless the module's
    // getter replaces it.
    std::int32_t adapter = 6;
    const bool stage1 = package::OnStage1(use->feederId);
    if (!package::StageTypeOf(*units.module, use->feederId, &stage, status)) return 0;
    if (stage1 ? !units.module->GetProgTrayFeederAdapter1(kind, &adapter, status)
               : !units.module->GetProgTrayFeederAdapter2(kind, &adapter, status))
        return 0;
    bool trayStage = false;
    for (std::int16_t s : kTrayFeederStages) trayStage = trayStage || s == stage;
    if (!trayStage) return 1;
    std::int16_t package = -1;
    if (!PriFeederPackage(i, &use->partNum, &package, status)) return 0;
    // An empty feeder arrives here with -1 and so differs from any valid package index.
    if (package != n) return 1;
    use->used = true;
    use->slotKind = kind;
    use->adapter = adapter;
    return 1;
}

namespace {
// The column and row quantities of a package on a strip-tape adapter.
std::int16_t StripTapeRows(const PackageRecord& r) {
    // A pitch of practically zero counts as one row and keeps the division below from blowing up.
    if (r.trayRowPitch < 0.001) return 1;
    // The 0.001 lifts a quotient that rounding left just under a whole number. Width 100, first
    // pickup 4 and pitch 8 give 12.001, hence 12 rows.
    const double rows = (r.trayWidth - r.firstPickupY) / r.trayRowPitch + 0.001;
    // Capped before the conversion to 16 bits; 201 stands for everything above 200.
    if (rows > 200) return 201;
    return rows <= 0 ? 0 : TruncToShort(rows);
}
}  // namespace

// The first strip-tape feeder that holds the package decides and gives one column. The recorded
// quantity is the answer only after all feeders were looked at without finding one.
int CUnitCorePartPackage::GetProgTrayColumnQty(std::int16_t n, std::int16_t* value, ErrStatus* status) {
    if (!PriGetterParam("GetProgTrayColumnQty", n, value, status)) return 0;
    const package::Siblings units(m_eOwnJobArea);
    std::uint16_t feeders = 0;
    if (!units.Ready() || !units.feeders->GetProgFeederCnt(&feeders, status)) return 0;
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(feeders); ++i) {
        TrayFeederUse use;
        if (!PriGetUsedTrayFeeder(i, n, &use, status)) return 0;
        if (use.used && use.adapter == kStripTape) {
            *value = 1;
            return 1;
        }
    }
    *value = m_pRecords[n].trayColumnQty;
    return 1;
}

// Scans as GetProgTrayColumnQty does, but a strip tape gets its rows computed from the tray width
// and pitch of the record.
int CUnitCorePartPackage::GetProgTrayRowQty(std::int16_t n, std::int16_t* value, ErrStatus* status) {
    if (!PriGetterParam("GetProgTrayRowQty", n, value, status)) return 0;
    const package::Siblings units(m_eOwnJobArea);
    std::uint16_t feeders = 0;
    if (!units.Ready() || !units.feeders->GetProgFeederCnt(&feeders, status)) return 0;
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(feeders); ++i) {
        TrayFeederUse use;
        if (!PriGetUsedTrayFeeder(i, n, &use, status)) return 0;
        if (use.used && use.adapter == kStripTape) {
            *value = StripTapeRows(m_pRecords[n]);
            return 1;
        }
    }
    *value = m_pRecords[n].trayRowQty;
    return 1;
}

// Checks the package against each tray feeder that holds it. Findings are reported and still end
// in 1; 0 means that data could not be read.
int CUnitCorePartPackage::PriCheckTraySizeForTrayFeeder(std::int16_t n, ErrStatus* status) {
    const package::Siblings units(m_eOwnJobArea);
    std::uint16_t feeders = 0;
    if (!units.Ready() || !units.feeders->GetProgFeederCnt(&feeders, status)) return 0;
    const PackageRecord& r = m_pRecords[n];
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(feeders); ++i) {
        TrayFeederUse use;
        if (!PriGetUsedTrayFeeder(i, n, &use, status)) return 0;
        if (!use.used) continue;
        const auto slot = Format("%d", static_cast<int>(package::SlotNumber(use.feederId)));
        const char* kind = kSlotKinds[use.slotKind].text;
        // A wrong pack type ends the walk at the first feeder, as sizes mean nothing for a package
        // that is not a tray.
        if (!PriIsPackType(n, "Tray")) {
            const char* args[] = {slot.s, r.packageName, kind, r.packType};
            return PriReport("PriCheckTraySizeForTrayFeeder", kNotATray, use.slotCode, 4, args, status);
        }
        double offset = 0;
        std::int16_t direction = 0;
        if (!PriShapeTrayPickOffsetZ(use.partNum, &offset, status) ||
            !units.feeders->GetProgTrayDirection(i, &direction, status))
            return 0;
        // Adapter numbers outside the table have no limits to compare with, and indexing with them
        // would read past it.
        if (use.adapter < 0 || use.adapter >= static_cast<std::int32_t>(std::size(kAdapters))) continue;
        const Adapter& a = kAdapters[use.adapter];
        // Directions 1 and 3 swap the sides. A tray of length 300 and width 120 without adapter
        // passes when turned (120 within 136.15, 300 within 322.85), but at direction 0 its 300
        // exceeds 136.15.
        const bool turned = direction == 1 || direction == 3;
        const double first = turned ? r.trayWidth : r.trayLength, second = turned ? r.trayLength : r.trayWidth;
        if (!In(first, a.firstLo, a.firstHi) || !In(second, a.secondLo, a.secondHi)) {
            const auto lo1 = Format("%0.2lf", a.firstLo), hi1 = Format("%0.2lf", a.firstHi);
            const auto lo2 = Format("%0.2lf", a.secondLo), hi2 = Format("%0.2lf", a.secondHi);
            const char* args[] = {slot.s, r.packageName, kind, a.name, lo1.s, hi1.s, lo2.s, hi2.s};
            // The second range is passed only for the message of the "None" row; in the other rows
            // it equals the first. The result is ignored so that the thickness is checked as well.
            PriReport("PriCheckTraySizeForTrayFeeder", a.sizeCode, use.slotCode, a.sizeCode == kMsg5A2F ? 8 : 6, args,
                      status);
        }
        if (!In(r.trayThickness, a.thickLo, a.thickHi)) {
            const auto lo = Format("%0.2lf", a.thickLo), hi = Format("%0.2lf", a.thickHi);
            const char* args[] = {slot.s, r.packageName, kind, a.name, lo.s, hi.s};
            PriReport("PriCheckTraySizeForTrayFeeder", kThickness, use.slotCode, 6, args, status);
        }
    }
    return 1;
}
