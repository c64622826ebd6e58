// Consistency checks of the part numbers against their shapes, packages, feeders and the module:
// dump positions, the separated reject box, stacked tray parts, thick trays, soft pick-up and
// soft placing with the pressure settings, and the pickup offsets against the vision part size.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Check/ProdProg/PartNum/PartNumCheckUnits.h"

#include "Common/TextHelpers.h"
#include "Settings/CUnitSpecialInfo.h"
#include "platform/NumericHelpers.h"
#include "platform/Trace.h"

#include <cstring>
#include <string>

using partnum::Units;
using partnum::Text;

namespace {

// Cross-checks part-number records against the shape, package, feeder and module data that each
// check reaches through its own Units object. Some checks walk all records or the feeders, others
// judge the single part number n. A finding first puts its code into the status, by SetError or
// directly, and then goes out through ReportCheckError. IsOKPartDumpPosition carries on after a
// finding; the others return ReportCheckError's answer at the first one. The argument count passed
// along has to match the array beside it.
constexpr std::uint32_t kDumpNotTray = kMsg580E;
constexpr std::uint32_t kDumpTrayRemover = kMsg580F;
constexpr std::uint32_t kNoRejectBox = kMsg581B;
constexpr std::uint32_t kRejectBoxFull = kMsg581C;
constexpr std::uint32_t kNotDumpedToBox = kMsg581D;
constexpr std::uint32_t kStackHeight = kMsg582E;
constexpr std::uint32_t kThickTray = kMsg5816;
constexpr std::uint32_t kSoftPickSensor = kMsgB014;
constexpr std::uint32_t kSoftPlacePressure = kMsgB017;
constexpr std::uint32_t kPickOffset = kMsg583E;

constexpr int kDumpToBox = 1;
constexpr int kDumpToPickupTray = 3;
constexpr int kStackHeightUm = 2500;
constexpr int kThickTrayUm = 32000;
constexpr int kOneInchUm = 25400;
constexpr int kRejectBoxNames = 4;
constexpr int kSpecNoStackHeightCheck = 8;  // SpecialSpec9: no stacked-tray height check

bool IsDumpTray(std::int16_t type) { return type == 0 || type == 2 || type == 6; }

// Types other than 0 and 2 get the last text, so the type must have passed IsDumpTray first, as it
// has in IsOKPartDumpPosition.
const char* DumpTrayText(std::int16_t type) {
    return type == 0 ? "Matrix-Dump" : type == 2 ? "No Matrix-Dump" : "Ref Cavity Info-Dump";
}

// Position 1 would read "None" here, but the caller asks for a text after it has found the
// position to differ from kDumpToBox.
const char* DumpPositionText(std::int16_t dump) {
    switch (dump) {
        case 0: return "Conveyor";
        case 2: return "Tray";
        case 3: return "Pickup Tray";
        default: return "None";
    }
}

}  // namespace

// Returns 1 even when parts were reported, so the findings reach the user through ReportCheckError
// and not through the answer. Apart from units that are not ready, 0 means a value could not be
// read.
int CUnitCorePartNum::IsOKPartDumpPosition(ErrStatus* status) {
    const Units units(m_eOwnJobArea);
    if (!units.Ready()) return 0;
    for (std::int16_t n = 0; n < m_sPartNumCount; ++n) {
        const PartNumRecord& r = m_pRecords[n];
        std::int16_t dump = 0, trayType = 0;
        char packType[partnum::kPackTypeSize] = {};
        // Failed replaces whatever the getter left in the status with this unit's own code.
        if (!units.shapes->GetProgDumpPosition(r.shapeIndex, &dump, status)) return partnum::Failed(status);
        // The rules below concern parts dumped to the pickup tray; other dump positions pass
        // without a look at the package.
        if (dump != kDumpToPickupTray) continue;
        if (!units.packages->GetProgPackType(r.packageIndex, packType, status)) return partnum::Failed(status);
        if (StrCmpNoCase(packType, "Tray") != 0) {
            SetError("IsOKPartDumpPosition", __LINE__, kDumpNotTray, 3, status);
            const Text position = partnum::Format("%d", dump);
            const char* args[] = {r.partNum, r.shapeName, position.c_str(), r.packageName, packType};
            ReportCheckError(5, args, status);
            continue;
        }
        if (!units.packages->GetProgTrayType(r.packageIndex, &trayType, status)) return partnum::Failed(status);
        // The remover cannot take the empty tray of a pickup-tray part unless the stacked tray
        // feeder holds it.
        if (!IsDumpTray(trayType) || units.feeders->IsPartNumOnUnitPos1516(n)) continue;
        *status = {kDumpTrayRemover, 0};
        const char* args[] = {r.partNum, r.shapeName, r.packageName, DumpTrayText(trayType)};
        ReportCheckError(4, args, status);
    }
    return 1;
}

int CUnitCorePartNum::CheckSeparatedRejectBox(ErrStatus* status) {
    const Units units(m_eOwnJobArea);
    if (!units.Ready()) return 0;
    std::int16_t boxType = 0;
    if (!units.module->GetProgSeparatedRejectBox(&boxType, status)) return 0;
    // Type 0 has no box and type 1 room for four part names. An unknown type is traced and keeps
    // capacity 0, so the first part that is dumped to the box already counts as too many.
    int capacity = 0;
    if (boxType == 1) capacity = kRejectBoxNames;
    else if (boxType != 0) Trace("!!! SeparatedRejectBoxType NG");
    // Zero-filled, which the copy further down relies on for the end of each name.
    char names[kRejectBoxNames][kPartNameSize] = {};
    int distinct = 0;
    std::uint32_t found = 0;
    const PartNumRecord* offending = nullptr;
    std::int16_t offendingDump = 0;
    const FeederRecord* feeders = units.feeders->Records();
    // Without feeder records the loop does not run and the check passes.
    for (std::int16_t i = 0; feeders != nullptr && i < units.feeders->FeederCount() && found == 0; ++i) {
        const std::int16_t n = feeders[i].PartNumIndex;
        // Counts just feeders with a sequence number whose part is to be separated. The index is
        // tested before it is used on m_pRecords.
        if (feeders[i].SeqNum == 0 || n < 0 || n >= m_sPartNumCount || m_pRecords[n].separateAndReject == 0) continue;
        const PartNumRecord& r = m_pRecords[n];
        // Without a box a single such part is a finding, whatever its dump position.
        if (boxType == 0) {
            found = kNoRejectBox;
            offending = &r;
            break;
        }
        std::int16_t dump = 0;
        if (!units.shapes->GetProgDumpPosition(r.shapeIndex, &dump, status)) return 0;
        if (dump != kDumpToBox) {
            found = kNotDumpedToBox;
            offending = &r;
            offendingDump = dump;
            break;
        }
        bool known = false;
        // The same part on several feeders takes one place in the box, so names are compared and
        // not feeders counted.
        for (int k = 0; k < distinct && k < kRejectBoxNames && !known; ++k) known = std::strcmp(names[k], r.partNum) == 0;
        if (known) continue;
        // With capacity 4 the fourth name gives 4 > 4, which is false, and is stored; the fifth
        // stops the loop before it could be written past the end of names.
        if (++distinct > capacity) {
            found = kRejectBoxFull;
            break;
        }
        // Copies one byte less than the field so that the zero already in the last place ends the
        // name.
        std::memcpy(names[distinct - 1], r.partNum, kPartNameSize - 1);
    }
    if (found == 0) return 1;
    // offending is set for a missing box and for a wrong dump position. It stays null when the box
    // is full, so that case must report the capacity and no part.
    SetError("CheckSeparatedRejectBox", __LINE__, found, 3, status);
    if (found == kNoRejectBox) {
        const char* args[] = {"None", offending->partNum, "Yes"};
        return ReportCheckError(3, args, status);
    }
    if (found == kNotDumpedToBox) {
        const char* args[] = {offending->partNum, "Yes", offending->shapeName, DumpPositionText(offendingDump)};
        return ReportCheckError(4, args, status);
    }
    const Text count = partnum::Format("%d", capacity);
    const char* args[] = {count.c_str()};
    return ReportCheckError(1, args, status);
}

int CUnitCorePartNum::IsOkTrayStackPartHeight(ErrStatus* status) {
    if (status == nullptr) {
        ReportNullError(kUnitCode, ClassName(), "IsOkTrayStackPartHeight", __LINE__);
        return 0;
    }
    const CUnitSpecialSpecInfo* spec = CUnitSpecialSpecInfo::GetInstance();
    // A non-zero entry switches the check off. Without the settings object the check runs.
    if (spec != nullptr && spec->Get(kSpecNoStackHeightCheck) != 0) return 1;
    const Units units(m_eOwnJobArea);
    if (!units.Ready()) return 0;
    for (std::int16_t n = 0; n < m_sPartNumCount; ++n) {
        const PartNumRecord& r = m_pRecords[n];
        std::int16_t quantity = 0;
        double height = 0, pin = 0;
        // Packages that are not trays, quantities that cannot be read and trays with one part per
        // pocket are skipped; an unreadable height or pin length below ends the check with 0.
        if (!units.IsTray(r.packageIndex) ||
            !units.packages->GetProgTrayStackPartQty(r.packageIndex, &quantity, status) || quantity <= 1)
            continue;
        if (!units.shapes->GetProgHeight(r.shapeIndex, &height, status) ||
            !units.shapes->GetProgPinLength(r.shapeIndex, &pin, status))
            return 0;
        // The topmost part is left out of the sum. A height of 0.8 without pins gives 0.8 * 3 =
        // 2.4 mm for 4 parts, which passes, and 3.2 mm for 5 parts, which exceeds 2.5 mm and is
        // reported.
        if (MmToUm((pin + height) * (quantity - 1)) <= kStackHeightUm) continue;
        SetError("IsOkTrayStackPartHeight", __LINE__, kStackHeight, 3, status);
        const Text h = partnum::Format("%5.2f", height), p = partnum::Format("%5.2f", pin),
                   q = partnum::Format("%d", quantity);
        const char* args[] = {r.partNum, r.shapeName, h.c_str(), p.c_str(), r.packageName, q.c_str()};
        return ReportCheckError(6, args, status);
    }
    return 1;
}

int CUnitCorePartNum::CheckKZTrayThicknessByUnder1inch(ErrStatus* status) {
    if (status == nullptr) {
        ReportNullError(kUnitCode, ClassName(), "CheckKZTrayThicknessByUnder1inch", __LINE__);
        return 0;
    }
    const Units units(m_eOwnJobArea);
    if (!units.Ready()) return 0;
    for (std::int16_t n = 0; n < m_sPartNumCount; ++n) {
        const PartNumRecord& r = m_pRecords[n];
        double thickness = 0, height = 0, pin = 0;
        // A thickness that cannot be read skips the part, whereas an unreadable height or pin
        // length ends the check with 0.
        if (!units.IsTray(r.packageIndex) || !units.packages->GetProgTrayThickness(r.packageIndex, &thickness, status))
            continue;
        if (!units.shapes->GetProgHeight(r.shapeIndex, &height, status) ||
            !units.shapes->GetProgPinLength(r.shapeIndex, &pin, status))
            return 0;
        // A finding needs both a tray over 32 mm and a part, pins included, of at most 25.4 mm. A
        // 35 mm tray with a part of 10 + 2 = 12 mm is reported; with a 26 mm part it passes, and
        // so does a tray of exactly 32 mm.
        if (MmToUm(thickness) <= kThickTrayUm || MmToUm(pin + height) > kOneInchUm) continue;
        SetError("CheckKZTrayThicknessByUnder1inch", __LINE__, kThickTray, 3, status);
        const Text h = partnum::Format("%5.2f", height), p = partnum::Format("%5.2f", pin),
                   t = partnum::Format("%5.2f", thickness);
        const char* args[] = {r.partNum, r.shapeName, h.c_str(), p.c_str(), r.packageName, t.c_str()};
        return ReportCheckError(6, args, status);
    }
    return 1;
}

int CUnitCorePartNum::CheckSoftPickWithPresSensor(std::int16_t n, ErrStatus* status) {
    const Units units(m_eOwnJobArea);
    // ChkParam comes before the record is read because n is the caller's index.
    if (!units.Ready() || !ChkParam("CheckSoftPickWithPresSensor", n, status)) return 0;
    const PartNumRecord& r = m_pRecords[n];
    std::int32_t sensor = 0;
    std::int16_t mode = 0;
    if (!units.shapes->GetProgEnablePresSensor(r.shapeIndex, &sensor, status) ||
        !units.shapes->GetProgSoftPickMode(r.shapeIndex, &mode, status))
        return 0;
    // The sensor and a soft pick-up mode are each accepted alone; both together are the finding.
    if (sensor == 0 || mode == 0) return 1;
    SetError("CheckSoftPickWithPresSensor", __LINE__, kSoftPickSensor, 3, status);
    const Text m = partnum::Format("%d", mode);
    const char* args[] = {r.shapeName, m.c_str()};
    return ReportCheckError(2, args, status);
}

int CUnitCorePartNum::CheckSoftPlaceWithPlacePressure(std::int16_t n, ErrStatus* status) {
    const Units units(m_eOwnJobArea);
    std::int16_t shape = -1, pressure = 0, mode = 0;
    if (!units.Ready() || !GetProgPartShapeIdx(n, &shape, status)) return 0;
    if (!units.shapes->GetProgPlacePressure(shape, &pressure, status) ||
        !units.shapes->GetProgSoftPlaceMode(shape, &mode, status))
        return 0;
    // A place pressure and a soft placing mode exclude each other in the same way: either may be
    // set while the other is 0.
    if (pressure == 0 || mode == 0) return 1;
    *status = {kSoftPlacePressure, 0};
    const Text m = partnum::Format("%d", mode);
    const char* args[] = {m_pRecords[n].shapeName, m.c_str()};
    return ReportCheckError(2, args, status);
}

int CUnitCorePartNum::CheckVAPartSizeWithShape(std::int16_t n, ErrStatus* status) {
    const Units units(m_eOwnJobArea);
    if (!units.Ready() || !ChkParam("CheckVAPartSizeWithShape", n, status)) return 0;
    const PartNumRecord& r = m_pRecords[n];
    // The stored sizes are read as unsigned thousandths, so 3000 becomes 3.0 mm.
    const double sizes[] = {static_cast<std::uint32_t>(r.vaPartSizeX) / 1000.0,
                            static_cast<std::uint32_t>(r.vaPartSizeY) / 1000.0};
    // axis is 0 for X and 1 for Y and also goes into the status as its second value. A finding on
    // X returns before Y is read.
    for (std::uint32_t axis = 0; axis < 2; ++axis) {
        double offset = 0;
        if (!(axis == 0 ? units.shapes->GetProgPickOffsetX(r.shapeIndex, &offset, status)
                        : units.shapes->GetProgPickOffsetY(r.shapeIndex, &offset, status)))
            return 0;
        const double size = sizes[axis];
        std::int32_t out = 0;
        // The pickup point may lie up to half the part size from the centre: a size of 3.0 allows
        // -1.5 to 1.5, so an offset of 1.6 is reported. A size of 0 narrows the range to 0 alone.
        RangeCheckDouble(offset, -size / 2, size / 2, 0, &out);
        if (out == 0) continue;
        *status = {kPickOffset, axis};
        const Text s = partnum::Format("%3.2f", size), o = partnum::Format("%3.2f", offset),
                   lo = partnum::Format("%3.2f", -size / 2), hi = partnum::Format("%3.2f", size / 2);
        const char* args[] = {r.partNum, r.shapeName, axis == 0 ? "X" : "Y", s.c_str(), o.c_str(), lo.c_str(),
                              hi.c_str()};
        return ReportCheckError(7, args, status);
    }
    return 1;
}
