// Checks of the wafer parts (builds with die pickup): the part numbers whose package has exactly
// the packaging type "Wafer" against the die settings of their shapes and the wafer map of their
// packages. Each check reports the first record that fails and answers 1.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Check/ProdProg/PartNum/PartNumCheckUnits.h"

#include <algorithm>
#include <cstring>

using partnum::Text;
using partnum::Units;

namespace {

// Checks wafer-packaged part numbers for die settings that do not go together: a custom vision
// pattern without a wafer map, a flipped die without the shuttle, and a die too thick for the flip
// or the shuttle. Each method walks the part records, skips those that are not wafer parts, and
// reads the shape and package through the record's indexes. CheckWaferMapUse hands a failed lookup
// back to its caller, while the other two read into a local status and go on with their starting
// values.
constexpr std::uint32_t kWaferMapUse = kMsg5811;
constexpr std::uint32_t kThickWithShuttle = kMsg5812;
constexpr std::uint32_t kThickWithFlip = kMsg5813;
constexpr std::uint32_t kFlipWithoutShuttle = kLine5814;

constexpr std::int16_t kCustomPattern = 3;
constexpr std::int16_t kShuttleAuto = 2;
constexpr double kShuttleSideLimit = 5.0;  // mm; "Auto" uses no shuttle for a smaller side up to it
constexpr double kFlipThickness = 1.0;     // mm
constexpr double kShuttleThickness = 4.0;  // mm

const char* YesNo(std::int32_t value) { return value != 0 ? "Yes" : "No"; }

const char* ShuttleText(std::int16_t value) {
    static constexpr const char* kNames[] = {"No", "Yes", "Auto"};
    return value >= 0 && value <= 2 ? kNames[value] : "";
}

// The case-sensitive wafer test of the checks (the setters ignore case).
bool IsWafer(const Units& units, std::int16_t package) {
    char type[partnum::kPackTypeSize] = {};
    ErrStatus own{0, 0};
    units.packages->GetProgPackType(package, type, &own);
    return std::strcmp(type, "Wafer") == 0;
}

}  // namespace

int CUnitCorePartNum::CheckWaferMapUse(ErrStatus* status) {
    const Units units(m_eOwnJobArea);
    if (!units.Ready()) return 0;
    for (std::int16_t n = 0; n < m_sPartNumCount; ++n) {
        const PartNumRecord& r = m_pRecords[n];
        char type[partnum::kPackTypeSize] = {};
        // Reads the type itself instead of calling IsWafer, because here a failed lookup must end
        // the check.
        if (!units.packages->GetProgPackType(r.packageIndex, type, status)) return partnum::Failed(status);
        if (std::strcmp(type, "Wafer") != 0) continue;
        std::int16_t pattern = 0;
        if (!units.shapes->GetProgVisionProcessPattern(r.shapeIndex, &pattern, status)) return partnum::Failed(status);
        if (pattern != kCustomPattern) continue;
        std::int32_t map = 0;
        if (!units.packages->GetProgUseWaferMap(r.packageIndex, &map, status)) return partnum::Failed(status);
        // Only a map setting of exactly 1 satisfies the custom pattern.
        if (map == 1) continue;
        SetError("CheckWaferMapUse", __LINE__, kWaferMapUse, 3, status);
        const char* args[] = {r.partNum, r.shapeName, "Custom", r.packageName, YesNo(map)};
        return ReportCheckError(5, args, status);
    }
    return 1;
}

int CUnitCorePartNum::CheckWaferFlipShuttle(ErrStatus* status) {
    const Units units(m_eOwnJobArea);
    if (!units.Ready()) return 0;
    for (std::int16_t n = 0; n < m_sPartNumCount; ++n) {
        const PartNumRecord& r = m_pRecords[n];
        if (!IsWafer(units, r.packageIndex)) continue;
        std::int32_t flip = 0;
        // Starts as "Auto" so that a read which writes nothing cannot look like "No" and raise a
        // false report.
        std::int16_t shuttle = kShuttleAuto;
        ErrStatus own{0, 0};
        units.shapes->GetProgDoFlipSide(r.shapeIndex, &flip, &own);
        units.shapes->GetProgUseShuttle(r.shapeIndex, &shuttle, &own);
        // Only an explicit "No" conflicts with the flip; "Yes" and "Auto" both pass. The message
        // below therefore shows the shuttle as "No" and the flip as "Yes".
        if (flip != 1 || shuttle != 0) continue;
        SetError("CheckWaferFlipShuttle", __LINE__, kFlipWithoutShuttle, 3, status);
        const char* args[] = {r.shapeName, ShuttleText(shuttle), YesNo(flip)};
        return ReportCheckError(3, args, status);
    }
    return 1;
}

int CUnitCorePartNum::CheckWaferDieThickness(ErrStatus* status) {
    const Units units(m_eOwnJobArea);
    if (!units.Ready()) return 0;
    for (std::int16_t n = 0; n < m_sPartNumCount; ++n) {
        const PartNumRecord& r = m_pRecords[n];
        if (!IsWafer(units, r.packageIndex)) continue;
        double height = 0;
        std::int32_t flip = 0;
        ErrStatus own{0, 0};
        units.shapes->GetProgHeight(r.shapeIndex, &height, &own);
        units.shapes->GetProgDoFlipSide(r.shapeIndex, &flip, &own);
        // The flip limit is assumed first and applies whatever the shuttle setting is. Only an
        // unflipped die goes on to the shuttle rules, which replace both the limit and the code.
        double limit = kFlipThickness;
        std::uint32_t code = kThickWithFlip;
        if (flip != 1) {
            std::int16_t shuttle = 0;
            units.shapes->GetProgUseShuttle(r.shapeIndex, &shuttle, &own);
            // Neither flip nor shuttle is used, so no thickness limit applies.
            if (shuttle == 0) continue;
            if (shuttle == kShuttleAuto) {
                double length = 0, width = 0;
                units.shapes->GetProgLength(r.shapeIndex, &length, &own);
                units.shapes->GetProgWidth(r.shapeIndex, &width, &own);
                // An 8 x 5 mm die on "Auto" is skipped here, while an 8 x 6 mm die goes on to the
                // 4.0 mm limit like one set to "Yes".
                if (std::min(length, width) <= kShuttleSideLimit) continue;
            }
            limit = kShuttleThickness;
            code = kThickWithShuttle;
        }
        // A height equal to the limit passes. A flipped die of 1.2 mm is reported against 1.0,
        // whereas an unflipped one with the shuttle is accepted up to 4.0.
        if (height <= limit) continue;
        SetError("CheckWaferDieThickness", __LINE__, code, 3, status);
        const Text h = partnum::Format("%5.2fmm", height);
        const char* args[] = {r.shapeName, h.c_str()};
        return ReportCheckError(2, args, status);
    }
    return 1;
}
