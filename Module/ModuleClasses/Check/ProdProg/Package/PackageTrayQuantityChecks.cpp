// The tray packages' quantities, and the dump trays against the tray remover: their size and the
// dump pickup position within the remover's movement range.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/PackageFeederAccess.h"
#include "ModuleClasses/Unit/ProdProg/Package/CUnitCorePartPackage.h"
#include "Settings/CUnitControlDataCheck.h"

#include <algorithm>
#include <string>

namespace {

using package::Format;

// Compares tray quantities with the space their pitch allows, and holds dump trays to what the
// remover can take. The two quantity checks stop at their first finding and return PriReport's
// answer. The two dump checks report a finding, carry on and still return 1; a 0 comes from
// CheckTrayDumpPickupPosXY when a value cannot be read. That method also writes a default pickup
// position into records that hold none, before it tests the position against DumpPickupRange.
constexpr std::uint32_t kColumnQty = kMsg5A22;
constexpr std::uint32_t kRowQty = kMsg5A23;
constexpr std::uint32_t kNoQty = kMsg5A24;
constexpr std::uint32_t kDumpPosition = kMsg5A2B;
constexpr std::uint32_t kDumpSize = kMsg5A2C;
// At 80 mm the 40 mm margins kept by DumpPickupRange leave a single point, 40 to 80 - 40 = 40. A
// shorter side would put the lower bound above the upper one.
constexpr double kDumpMin = 80.0, kDumpMax = 350.0;
// "or more" in the messages' code page.
constexpr const char* kOrMore = "\x88\xC8\x8F\xE3";

bool IsDumpTray(std::int16_t type) { return type == 0 || type == 2 || type == 6; }

// The movement range of the tray remover over a dump tray, in mm.
struct Range {
    double xlo, xhi, ylo, yhi;
};

// `head` is 6 on a module whose second stage carries a ZOM head, else 0.
Range DumpPickupRange(std::int16_t direction, int subSlot, std::int16_t stage, double l, double w, int head) {
    const double f = stage == 5 ? 295.0 : 246.0, t = 165.0 - head;
    // From these sizes on, the limit t cuts into the 60 mm band round the centre. Band and limit
    // meet exactly at the thresholds: 270 / 2 - 30 = 270 - 165 = 105 with head 0, and 258 / 2 - 30
    // = 258 - 159 = 99 with head 6. A change of t therefore needs new thresholds.
    const auto big = [&](double v) { return v >= 258 && (v >= 270 || head == 6); };
    const auto wide = [&](double v) { return v >= 318 && v <= 330 && head == 6; };
    // This is the layout for directions 1 and 3: x within 30 mm of the centre, y over the travel
    // f. Directions 0 and 2 replace all four values.
    Range r{-l / 2 - 30, 30 - l / 2, w - f, f};
    const bool first = subSlot == 1;
    switch (direction) {
        case 0:
        case 2: {
            // The near side of the stage for sub-slot 1 at 0 degrees and for sub-slot 2 at 180.
            const bool near = first == (direction == 0);
            // With l = 300 and f = 246 the near side gives x from -260 to -54, the other side -246
            // to -40.
            r.xlo = near ? 40 - l : -f;
            r.xhi = near ? f - l : -40;
            r.ylo = w / 2 - 30;
            r.yhi = w / 2 + 30;
            if (big(w)) {
                // For direction 0, w = 300 with head 0 gives y from 135 to 180 instead of 120 to
                // 180, and w = 320 with head 6 gives 161 to 191.
                if (direction == 0) {
                    if (wide(w)) r.yhi = w - 129, r.ylo = w - 159;
                    else r.ylo = w - t;
                } else {
                    if (wide(w)) r.yhi = 159, r.ylo = 129;
                    else r.yhi = t;
                }
            }
            break;
        }
        case 1:
        case 3:
            // With w = 300 and f = 246 one sub-slot gets y from 54 to 260, the other 40 to 246.
            if (first == (direction == 1)) r.yhi = w - 40;
            else r.ylo = 40;
            if (big(l)) {
                if (direction == 1) {
                    if (wide(l)) r.xhi = -129, r.xlo = -159;
                    else r.xlo = -t;
                } else {
                    if (wide(l)) r.xhi = 159 - l, r.xlo = 129 - l;
                    else r.xhi = t - l;
                }
            }
            break;
        default: r = {0, 0, 0, 0}; break;
    }
    // Keeps the pickup 40 mm from the tray's edges after the cases have set their bounds: with
    // direction 0 and w = 100 the band 20 to 80 shrinks to 40 to 60.
    r.xlo = std::max(r.xlo, 40 - l);
    r.xhi = std::min(r.xhi, -40.0);
    r.ylo = std::max(r.ylo, 40.0);
    r.yhi = std::min(r.yhi, w - 40);
    return r;
}

}  // namespace

// --- Column and row quantities ----------------------------------------------------------------

int CUnitCorePartPackage::CheckTrayColumnRowQty(ErrStatus* status) {
    // Both checks run before their answers are joined, so a column finding does not hide a row
    // finding.
    const int columns = PriIsOkTrayColumnQty(status);
    const int rows = PriIsOkTrayRowQty(status);
    return columns != 0 && rows != 0 ? 1 : 0;
}

int CUnitCorePartPackage::PriIsOkTrayColumnQty(ErrStatus* status) {
    if (IgnoreRangeCheck()) return 1;
    for (std::int16_t n = 0; n < m_sPackageCount; ++n) {
        const PackageRecord& r = m_pRecords[n];
        // A zero pitch must not reach the division below. A zero quantity is left to
        // PriIsOkTrayRowQty, which reports it.
        if (!PriIsPackType(n, "Tray") || r.trayColumnPitch == 0 || r.trayLength == 0 || r.trayColumnQty == 0)
            continue;
        // N columns span N - 1 pitches. firstPickupX is added because x counts negative from the
        // edge: a length of 300, a first pickup at -10 and a pitch of 30 give 9.67, so 10 columns
        // pass and 11 are reported.
        if (r.trayColumnQty - 1 > (r.trayLength + r.firstPickupX) / r.trayColumnPitch) {
            const auto length = Format("%5.2fmm", r.trayLength), pitch = Format("%5.2fmm", r.trayColumnPitch),
                       qty = Format("%d", static_cast<int>(r.trayColumnQty));
            const char* args[] = {r.packageName, length.s, pitch.s, qty.s};
            return PriReport("PriIsOkTrayColumnQty", kColumnQty, 0, 4, args, status);
        }
    }
    return 1;
}

int CUnitCorePartPackage::PriIsOkTrayRowQty(ErrStatus* status) {
    if (IgnoreRangeCheck()) return 1;
    for (std::int16_t n = 0; n < m_sPackageCount; ++n) {
        if (!PriIsPackType(n, "Tray")) continue;
        std::int16_t rows = 0, columns = 0;
        if (!GetProgTrayRowQty(n, &rows, status) || !GetProgTrayColumnQty(n, &columns, status)) return 0;
        const PackageRecord& r = m_pRecords[n];
        const auto width = Format("%5.2fmm", r.trayWidth), pitch = Format("%5.2fmm", r.trayRowPitch);
        // y counts positive, so firstPickupY is subtracted: (200 - 15) / 20 = 9.25 lets 10 rows
        // pass and refuses 11. The pitch is tested first because it divides.
        if (r.trayRowPitch != 0 && r.trayWidth != 0 && rows != 0 &&
            (r.trayWidth - r.firstPickupY) / r.trayRowPitch < rows - 1) {
            const auto qty = Format("%d", static_cast<int>(rows));
            const char* args[] = {r.packageName, width.s, pitch.s, qty.s};
            return PriReport("PriIsOkTrayRowQty", kRowQty, 0, 4, args, status);
        }
        if (columns == 0 || rows == 0) {
            const auto q = Format("%d", static_cast<int>(columns)), rq = Format("%d", static_cast<int>(rows));
            const char* args[] = {r.packageName, q.s, rq.s};
            return PriReport("PriIsOkTrayRowQty", kNoQty, 0, 3, args, status);
        }
        // Reached when the rows fit, or when a zero pitch or width left nothing to compare them
        // with. The string has to live until PriReport returns, since args holds a pointer into
        // it.
        if (rows > 200) {
            const std::string qty = std::to_string(rows) + kOrMore;
            const char* args[] = {r.packageName, width.s, pitch.s, qty.c_str()};
            return PriReport("PriIsOkTrayRowQty", kRowQty, 0, 4, args, status);
        }
    }
    return 1;
}

// --- Dump trays -------------------------------------------------------------------------------

int CUnitCorePartPackage::CheckDumpTraySize(ErrStatus* status) {
    const auto least = Format("%5.2fmm", kDumpMin);
    for (std::int16_t n = 0; n < m_sPackageCount; ++n) {
        const PackageRecord& r = m_pRecords[n];
        if (!PriIsPackType(n, "Tray") || !IsDumpTray(r.trayType)) continue;
        std::int32_t length = 0, width = 0;
        RangeCheckDouble(r.trayLength, kDumpMin, kDumpMax, 0, &length);
        RangeCheckDouble(r.trayWidth, kDumpMin, kDumpMax, 0, &width);
        // One side out of range is enough for a report, which shows both sizes.
        if (length == 0 && width == 0) continue;
        const auto l = Format("%5.2fmm", r.trayLength), w = Format("%5.2fmm", r.trayWidth);
        const char* args[] = {r.packageName, l.s, w.s, least.s, least.s};
        PriReport("PriReportDumpTraySize", kDumpSize, 0, 5, args, status);
    }
    return 1;
}

int CUnitCorePartPackage::CheckTrayDumpPickupPosXY(ErrStatus* status) {
    const package::Siblings units(m_eOwnJobArea);
    std::uint16_t feeders = 0;
    if (!units.Ready() || !units.feeders->GetProgFeederCnt(&feeders, status)) return 0;
    int head = 0;  // 6 from the first feeder of stage 2 on a module whose second head is a ZOM
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(feeders); ++i) {
        std::int32_t id = 0, unit = 0;
        std::int16_t stage = 0;
        if (!units.feeders->GetProgFeederID(i, &id, status) || !units.feeders->GetProgUnitPosID(i, &unit, status) ||
            !package::StageTypeOf(*units.module, id, &stage, status))
            return 0;
        if (!package::OnStage1(id)) {
            std::int16_t head2 = 0;
            if (!units.module->GetProgHeadType2(&head2, status)) return 0;
            if (head2 == 8 || head2 == 17) head = 6;
        }
        if ((unit != 1 && unit != 9) || stage == 20) continue;
        std::int16_t partNum = -1, n = -1;
        if (!PriFeederPackage(i, &partNum, &n, status)) return 0;
        // The index is tested before it is used on m_pRecords; a feeder without a usable package
        // is passed over.
        if (n < 0 || n >= m_sPackageCount || !IsDumpTray(m_pRecords[n].trayType)) continue;
        std::int16_t direction = 0;
        if (!units.feeders->GetProgTrayDirection(i, &direction, status)) return 0;
        const int subSlot = id % 2 != 0 ? 1 : 2;
        PackageRecord& r = m_pRecords[n];
        const double l = r.trayLength, w = r.trayWidth;
        // 0/0 counts as no position and is replaced by the tray's centre in the record itself. A
        // later feeder with the same package then meets the stored values, even if its tray
        // direction differs.
        if (r.dumpPickupX == 0 && r.dumpPickupY == 0) {
            double x = -l / 2, y = w / 2;
            // Moves the default into the shifted band of DumpPickupRange: for direction 0 and w =
            // 320, y becomes 161, the lower bound there, while the centre 160 would lie outside.
            // At 318 the centre and the shifted value are both 159.
            if (head == 6) {
                if (direction == 0 && w > 318) y = w - 159;
                if (direction == 1 && l > 318) x = -159;
                if (direction == 2 && w > 318) y = 159;
                if (direction == 3 && l > 318) x = 159 - l;
            }
            r.dumpPickupX = x;
            r.dumpPickupY = y;
        }
        // A tray the remover cannot take at all is CheckDumpTraySize's finding.
        if (l < kDumpMin || l > kDumpMax || w < kDumpMin || w > kDumpMax) continue;
        const Range range = DumpPickupRange(direction, subSlot, stage, l, w, head);
        std::int32_t outX = 0, outY = 0;
        RangeCheckDouble(r.dumpPickupX, range.xlo, range.xhi, 0, &outX);
        RangeCheckDouble(r.dumpPickupY, range.ylo, range.yhi, 0, &outY);
        if (outX == 0 && outY == 0) continue;
        char part[kPartNameSize] = {};
        if (!units.parts->GetProgPartNum(partNum, part, status)) return 0;
        // The position was tested for this feeder's sub-slot, but the message shows the ranges of
        // both.
        const Range one = DumpPickupRange(direction, 1, stage, l, w, head);
        const Range two = DumpPickupRange(direction, 2, stage, l, w, head);
        const package::Text texts[] = {
            Format("%5.2fmm", r.dumpPickupX), Format("%5.2fmm", r.dumpPickupY), Format("%d", direction * 90),
            Format("%5.2fmm", one.xlo), Format("%5.2fmm", one.xhi), Format("%5.2fmm", one.ylo),
            Format("%5.2fmm", one.yhi), Format("%5.2fmm", two.xlo), Format("%5.2fmm", two.xhi),
            Format("%5.2fmm", two.ylo), Format("%5.2fmm", two.yhi)};
        const char* args[13] = {r.packageName, part};
        // The eleven texts follow the package and part names and fill the 13 arguments. args
        // points into texts, which must outlive the report.
        for (int k = 0; k < 11; ++k) args[k + 2] = texts[k].s;
        PriReport("PriCreateErrMessage", kDumpPosition, 0, 13, args, status);
    }
    return 1;
}
