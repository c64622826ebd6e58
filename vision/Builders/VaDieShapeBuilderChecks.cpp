// The die checks of the builds whose die archive has the top-view section: vision type, shutter
// speed, seek lines of vision type 18 and, with a wafer map, the bad-mark area within the body.
#include "Builders/VaDieShapeBuilder.h"

#include "Checks/VaReport.h"
#include "platform/Trace.h"

#include <cstdio>

namespace {

constexpr std::uint32_t kVisionType = 0x06D, kShutterSpeed = 0x06E, kSeekLines = 0x06F, kBadMarkArea = 0x070;
constexpr std::uint32_t kShutterMin = 1000, kShutterMax = 1000000;

bool Missing(VaReadFlag flag) { return flag == 1 || flag == 2; }

struct Number {
    // A 64-bit long takes at most 20 characters with its sign, so 24 bytes hold it and the
    // terminator.
    char text[24];
    explicit Number(long v) { std::snprintf(text, sizeof text, "%ld", v); }
};

}  // namespace

std::int32_t VaDataCheckDieVisionType(std::uint32_t visionType, VaReadFlag flag, const char* name, ERROR_INFO* st) {
    // The flag is tested first: the number of an unread type says nothing, so the finding then
    // carries an empty text even if that number is 18.
    if (Missing(flag)) {
        VaReportFinding(kVisionType, 3, "E", name, {""}, st);
    } else if (visionType != 18 && visionType != 60) {
        const Number type(static_cast<long>(visionType));
        VaReportFinding(kVisionType, 3, "E", name, {type.text}, st);
    }
    return 0;
}

std::int32_t VaDataCheckDieShutterSpeed(std::uint32_t speed, VaReadFlag flag, const char* name, ERROR_INFO* st) {
    TracePrintf("VaDataCheckShutterSpeed()  dwCheckData: %ld, shCheckFlg: %d, pbyPartName: %s  \n",
                static_cast<long>(speed), static_cast<int>(flag), name != nullptr ? name : "");
    // A speed in range passes whatever its flag. Outside it, 1500000 is reported as 1500 and 999
    // as 0, as the division drops the rest; a speed of 0 gives an empty text when unread.
    if (speed >= kShutterMin && speed <= kShutterMax) return 0;
    const Number value(static_cast<long>(speed / 1000));
    VaReportFinding(kShutterSpeed, 3, "E", name, {speed == 0 && Missing(flag) ? "" : value.text}, st);
    return 0;
}

std::int32_t VaDataCheckDieSeekLines(std::uint32_t count, std::uint32_t visionType, const char* name,
                                     ERROR_INFO* st) {
    if (count != 0) return 0;
    const Number type(static_cast<long>(visionType));
    VaReportFinding(kSeekLines, 4, "E", name, {"0", type.text}, st);
    return 0;
}

void VaDieShapeBuilder::CheckBadMarkArea(ERROR_INFO* st) {
    // The body is centred on the origin. Halving as double keeps 2.5 for a size of 5 and keeps
    // negative positions out of unsigned arithmetic.
    const double hx = m_bodySizeX / 2.0, hy = m_bodySizeY / 2.0;
    const double px = m_badMarkPosX, py = m_badMarkPosY, ax = m_badMarkAreaX, ay = m_badMarkAreaY;
    // Touching the edge is allowed: with body 1000 and area 200, position 400 ends at 500 and
    // passes, while 401 fails.
    const bool inside = m_badMarkAreaX != 0 && m_badMarkAreaY != 0 && px - ax / 2 >= -hx && py - ay / 2 >= -hy &&
                        px + ax / 2 <= hx && py + ay / 2 <= hy;
    if (!inside) VaReportFinding(kBadMarkArea, 2, "E", m_shapeName, {}, st);
}

std::int32_t VaDieShapeBuilder::CheckDieData(ERROR_INFO* st) {
    // Type 253 gets no check. For other types no check stops the next, so one die can collect
    // several findings.
    if (m_visionType == 253) return 1;
    VaDataCheckDieVisionType(m_visionType, m_flags[kFlagVisionType], m_shapeName, st);
    VaDataCheckDieShutterSpeed(m_shutterSpeed, m_flags[kFlagShutter], m_shapeName, st);
    if (m_visionType == 18) VaDataCheckDieSeekLines(m_seekLines, m_visionType, m_shapeName, st);
    if (m_useWaferMap == 1) CheckBadMarkArea(st);
    return 1;
}
