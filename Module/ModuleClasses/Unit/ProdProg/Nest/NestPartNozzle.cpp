// Whether a part can be served by a nozzle of the nests: the nozzle length the head needs for the
// part's height, the claw and size limits of a named nozzle, the side check the part asks of its
// nozzle, and the search of the nest positions in use that reports a part without nozzle.
// Lengths are whole micrometres: heights and pin lengths cut toward zero, board thicknesses rounded.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Nest/CUnitCoreNestData.h"
#include "ModuleClasses/Unit/ProdProg/Nest/NestCommon.h"

#include "ModuleClasses/Unit/ProdProg/Board/CUnitCoreBoardData.h"
#include "ModuleClasses/Unit/ProdProg/Common/DisplayName.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/Nozzle/CUnitCoreNozzleData.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "Settings/CUnitControlDataCheck.h"
#include "platform/NumericHelpers.h"
#include "platform/Trace.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <strings.h>

using U = CUnitCoreNestData;
using namespace nest;

namespace {

// Indexed by the side check value 0 to 4 that IsNeedSideCheckNozzle gives, so the order here must
// follow those values.
constexpr std::uint32_t kNoNozzleForPart[] = {kMsg5531, kMsg553B, kMsg553C, kMsg553D, kMsgAB72};  // by side check
constexpr std::uint32_t kZUPNozzleLength = kMsg5535;
constexpr std::uint32_t kZOMNozzleLength = kMsg5536;
constexpr std::uint32_t kZUPBigNozzle = kMsg5537;
constexpr std::uint32_t kZOMBigNozzle = kMsg5538;
constexpr std::uint32_t kChuckWindow = kMsg5539;
// Shared by the ZQ checks: a part too tall, a nozzle of the wrong length and a claw nozzle that
// does not fit the heights.
constexpr std::uint32_t kZQNozzle = kMsg5542;
constexpr std::uint32_t kToolTypeMismatch = kMsg5544;

constexpr std::int32_t kClawSocket = 3;
// The one tool type for which head types 20 and 25 ask for a side check.
constexpr std::int32_t kVYJ = 3;
// The highest side check value; it is also the last index of kNoNozzleForPart and the upper bound
// of the clamp before the report.
constexpr std::int32_t kSkewCheck = 4;
// Stored as the length when a part is too tall for any nozzle of the head. That case is traced and
// answered with 0, but not reported.
constexpr std::int32_t kTooTall = 65535;

// Claw sockets (3) are not chucks here; they have their own check in PriCheckClawHeight.
bool IsChuck(std::int32_t socketType) { return socketType == 1 || socketType == 2; }

// Millimetres cut to whole micrometres.
std::int32_t CutUm(double mm) { return TruncToInt(mm * 1000.0); }

double Mm(std::int64_t um) { return static_cast<double>(um) / 1000.0; }

// Holds a formatted number by value. Reports take plain pointers into it, so a Text must be kept
// in a local until PriReport has returned.
struct Text {
    char s[32];
};

Text Format(const char* format, double value) {
    Text t{};
    std::snprintf(t.s, sizeof t.s, format, value);
    return t;
}

// The part's shape name and part number for the reports (empty when they cannot be had).
struct PartNames {
    char shape[kPartNameSize] = {};
    char number[kPartNameSize] = {};
};

PartNames NamesOf(int core, std::int16_t part) {
    PartNames names;
    ErrStatus own{0, 0};
    if (CUnitCorePartNum* parts = CUnitCorePartNum::GetInstance(core)) {
        parts->GetProgShapName(part, names.shape, &own);
        parts->GetProgPartNum(part, names.number, &own);
    }
    // Both buffers are ended by hand, so a name that fills its buffer still prints within bounds.
    names.shape[kPartNameSize - 1] = names.number[kPartNameSize - 1] = '\0';
    return names;
}

}  // namespace

// Answers false only when the part or shape data or the shape index cannot be had, and then leaves
// the three lengths untouched. An unreadable height or pin length is traced, counts as 0 and still
// answers true.
bool U::PriPartHeights(std::int16_t part, const char* caller, std::int16_t* shape, std::int32_t* height,
                       std::int32_t* pin, std::int32_t* excess) const {
    CUnitCorePartNum* parts = CUnitCorePartNum::GetInstance(m_eOwnJobArea);
    CUnitCorePartShape* shapes = CUnitCorePartShape::GetInstance(m_eOwnJobArea);
    ErrStatus own{0, 0};
    if (parts == nullptr || shapes == nullptr || !parts->GetProgPartShapeIdx(part, shape, &own)) return false;
    double mm = 0;
    *height = *pin = *excess = 0;
    // Cutting drops the fraction: 1.2349 mm becomes 1234, not 1235.
    if (shapes->GetProgHeight(*shape, &mm, &own))
        *height = CutUm(mm);
    else
        TracePrintf("Err:GetProgHeight%s %d %08X %08X", caller, *shape, own.ErrCode, own.SubErrCode);
    // Cleared so that the trace below shows the codes of the pin read, not those left by the
    // height read.
    own = {0, 0};
    if (shapes->GetProgPinLength(*shape, &mm, &own))
        *pin = CutUm(mm);
    else
        TracePrintf("Err:GetProgPinLength%s %d %08X %08X", caller, *shape, own.ErrCode, own.SubErrCode);
    // The board above the pallet less the panel retainer.
    double panel = 0, pallet = 0;
    own = {0, 0};
    CUnitCoreBoardData* board = CUnitCoreBoardData::GetInstance(m_eOwnJobArea);
    // Without a pallet thickness, or with one that rounds to 0, the excess stays 0.
    if (board != nullptr && board->GetProgPanelThickness(&panel, &own) && board->GetProgPaletteThickness(&pallet, &own) &&
        MmToUm(pallet) != 0) {
        // A panel of 5.0 mm on a pallet of 3.0 mm gives 2000; a retainer of 500 leaves 1500.
        // Neither step goes below 0, so a thinner board never shortens the height.
        std::int32_t e = std::max(0, MmToUm(panel - pallet));
        CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(m_eOwnJobArea);
        if (e > 0 && module != nullptr) e = std::max(0, e - module->GetPanelRetainerThickness());
        *excess = e;
    }
    return true;
}

int U::GetNeedNozzleLength(std::int16_t headType, std::int16_t part, std::int32_t* length, ErrStatus* status) {
    std::int16_t shape = 0;
    std::int32_t height = 0, pin = 0, excess = 0;
    if (!PriPartHeights(part, "", &shape, &height, &pin, &excess)) return 0;
    // The empty name asks for the length the head wants for this part, without checking a
    // particular nozzle.
    return PriGetNozzleLength(headType, part, "", height, pin, excess, length, status);
}

// Answers 1 with the length to search for, where 0 means that any length will do, and 0 when no
// length fits. Some refusals are only traced, others reported through status. A chuck outside its
// window is reported but still answers 1.
int U::PriGetNozzleLength(std::int16_t headType, std::int16_t part, const char* nozzle, std::int32_t height,
                          std::int32_t pin, std::int32_t excess, std::int32_t* length, ErrStatus* status) {
    const bool named = nozzle != nullptr && nozzle[0] != '\0';
    // These defaults stand when no nozzle is named: the part is treated as needing a Standard
    // nozzle, the chuck branch is not entered, and an own length of 0 passes the length
    // comparisons.
    std::int32_t kind = kStandardNozzle, socketType = 0, own = 0, depth = 0;
    if (named) {
        CUnitCoreNozzleSpecData* spec = CUnitCoreNozzleSpecData::GetInstance(m_eOwnJobArea);
        ErrStatus st{0, 0};
        if (spec == nullptr || !spec->GetNozzleType(nozzle, &kind, &st) ||
            !spec->GetProgSocketType(nozzle, &socketType, &st)) {
            TracePrintf("%s %d %d", nozzle, m_eOwnJobArea, headType);
            return 0;
        }
        if (!spec->GetProgNozzleLength(nozzle, &own, &st) || !spec->GetProgChuckDepth(nozzle, &depth, &st)) {
            TracePrintf("%s %d %d", nozzle, m_eOwnJobArea, *length);
            return 0;
        }
    }
    // The larger of height plus excess and height plus pin. Height 10000 with pin 3000 and excess
    // 2000 gives 13000; with pin 1000 it gives 12000.
    std::int32_t q = excess > 0 ? height + excess : height;
    if (height + pin >= q) q = height + pin;
    // Always returns 0, so a branch can report and refuse in one statement. The names are looked
    // up only when there is something to report.
    const auto report = [&](std::uint32_t code) {
        const PartNames names = NamesOf(m_eOwnJobArea, part);
        const char* args[] = {names.shape, named ? nozzle : ""};
        PriReport(code, 0, 2, args, status);
        return 0;
    };
    // A height of 9500 still gets the 15500 nozzle, 9501 gets 8500, and 13000 is the last one
    // accepted. A named nozzle skips these limits and is searched at any length.
    if (headType == 3) {  // ZUR: the 8.5 mm nozzle for parts from 9.5 mm to 13.0 mm
        if (named) {
            *length = 0;
        } else if (q > 13000) {
            TracePrintf("ZUR:WrongPartsHeight %d %d %d", height, pin, excess);
            *length = kTooTall;
            return 0;
        } else {
            *length = q > 9500 ? 8500 : 15500;
        }
    } else if (In(headType, {4, 16, 27})) {  // ZUP: Standard nozzles of 26.0 mm
        *length = kind == kStandardNozzle ? 26000 : 0;
        // Only a named Standard nozzle with a known length can fail here; other kinds are searched
        // at any length.
        if (kind == kStandardNozzle && named && own != 0 && own != 26000) return report(kZUPNozzleLength);
    } else if (headType == 6) {  // ZQ: nozzles of 28.0 mm for parts up to 25.4 mm
        // Exactly 25400 still passes. Beyond it the length is -1 and the part is reported, named
        // nozzle or not.
        if (q > 25400) {
            *length = -1;
            return report(kZQNozzle);
        }
        *length = 28000;
        if (own != 0 && own != 28000) return report(kZQNozzle);
    } else if (headType == 8 || headType == 17) {
        if (IsChuck(socketType)) {
            std::uint32_t maximum = 0, minimum = 0;
            // A chuck of length 24000 and depth 5000 reaches 19000, which gives a maximum of 43800
            // - 19000 = 24800; being shorter than 26000 it also gets the minimum 15490.
            PriGetChuckLengthLimit(headType, static_cast<std::uint32_t>(own), static_cast<std::uint32_t>(depth),
                                   &maximum, &minimum);
            // Widened to 64 bits so that the comparison with the unsigned limits is done on signed
            // values. The board excess plays no part for chucks.
            const std::int64_t reach = static_cast<std::int64_t>(height) + pin;
            // The maximum is included and the minimum is not: with a minimum of 15490, 15490 is
            // refused and 15491 passes.
            if (reach > maximum || reach <= minimum) {
                if (reach > maximum) {
                    TracePrintf("Part Height %d %d", height, pin);
                    TracePrintf("Chuck Length %d %d", own, depth);
                } else {
                    TracePrintf("Part Height(ShortChuck) %d %d %d", own, height, pin);
                }
                // The minimum is printed 0.01 mm higher because the limit itself is refused: 15490
                // is shown as 15.500.
                const Text texts[] = {Format("%5.2f", Mm(own)),         Format("%5.1f", Mm(depth)),
                                      Format("%5.3f", Mm(minimum) + 0.01), Format("%5.3f", Mm(maximum)),
                                      Format("%5.3f", Mm(height)),        Format("%5.2f", Mm(pin))};
                const PartNames names = NamesOf(m_eOwnJobArea, part);
                const char* args[] = {nozzle,      texts[0].s,  texts[1].s, texts[2].s,
                                      texts[3].s, names.shape, texts[4].s, texts[5].s};
                PriReport(kChuckWindow, 0, 8, args, status);
                // The length is left as the caller passed it, and the answer 1 lets the caller go
                // on; only status carries the refusal.
                return 1;
            }
            *length = 0;
        } else if (kind == kStandardNozzle) {  // 18.0 mm nozzles for parts from 17.4 mm, else 26.0 mm
            // The two lengths share one total of 43400: 26000 + 17400 and 18000 + 25400. A part of
            // 17400 therefore still takes the long nozzle, 17401 the short one, and nothing above
            // 25400 fits.
            if (q > 25400) {
                TracePrintf("ZOM:WrongPartsHeight %d %d %d", height, pin, excess);
                *length = kTooTall;
                return 0;
            }
            *length = q > 17400 ? 18000 : 26000;
            if (named && own != 0 && own != *length) return report(kZOMNozzleLength);
        } else if (q + own <= 43400) {
            *length = 0;
        } else {
            *length = 43400 - q;
            // For the other kinds nozzle and part together may reach 43400. A nozzle of 20000 with
            // a part of 24000 makes 44000, so the length is set to the 19400 that would fit and
            // the nozzle is reported.
            TracePrintf("ZOM:Nzl Length Over %d %d", own, q);
            TracePrintf("ZOM:26.0+25.4<Length %d %d %d", *length, q + own, 43400);
            return report(kZOMNozzleLength);
        }
    } else {
        *length = 0;
    }
    return 1;
}

// Answers 1 when the claw nozzle fits, and also for head types other than 6, which are traced but
// not checked. Unreadable claw heights answer 0 with a trace only; a nozzle that does not fit is
// reported.
int U::PriCheckClawHeight(std::int16_t headType, std::int16_t part, std::int16_t shape, const char* nozzle,
                          std::int32_t height, std::int32_t pin, std::int32_t excess, ErrStatus* status) {
    if (headType != 6) {
        TracePrintf("!!!NotSupportClawHead %d", headType);
        return 1;
    }
    CUnitCoreNozzleSpecData* spec = CUnitCoreNozzleSpecData::GetInstance(m_eOwnJobArea);
    std::int32_t claw1 = 0, claw2 = 0;
    ErrStatus own{0, 0};
    if (spec == nullptr || !spec->GetProgClaw1Height(nozzle, &claw1, &own) ||
        !spec->GetProgClaw2Height(nozzle, &claw2, &own)) {
        TracePrintf("PriCheckClawHeight %s %08X", nozzle, own.ErrCode);
        return 0;
    }
    const std::int32_t claw = std::max(claw1, claw2);
    double body = 0;
    own = {0, 0};
    CUnitCorePartShape* shapes = CUnitCorePartShape::GetInstance(m_eOwnJobArea);
    std::int32_t pick = shapes != nullptr && shapes->GetProgActualPickupBodyHeight(shape, &body, &own) ? MmToUm(body) : 0;
    // An unknown pickup height, or one above the part, falls back to the full part height.
    if (pick == 0 || pick > height) pick = height;
    // The excess counts only where it is larger than the pins: height 20000, pin 1000 and excess
    // 3000 give 23000.
    const std::int32_t reach = pin < excess && excess > 0 ? height + excess : height + pin;
    const std::int32_t cap = reach <= 31800 ? 31800 : 38100;
    // Up to a reach of 31800, pickup height, claw and pins may add up to 50000, beyond it to
    // 43700. The part may also stand at most 7000 above pickup height plus claw. With height
    // 20000, pickup 15000, claw 10000 and pin 1000 the sum is 26000 and the rest -5000, so the
    // nozzle fits.
    if (pick + claw + pin <= 81800 - cap && height - pick - claw <= 7000) return 1;
    const PartNames names = NamesOf(m_eOwnJobArea, part);
    const char* args[] = {names.shape, nozzle};
    PriReport(kZQNozzle, 0, 2, args, status);
    return 0;
}

// Refuses only a nozzle that is not Standard, has a large tip and holds a part too tall for it.
// Other head types, no name and unreadable nozzle data all pass, the last with a numbered trace.
int U::PriCheckPartSize(std::int16_t headType, std::int16_t part, const char* nozzle, std::int32_t height,
                        std::int32_t pin, ErrStatus* status) {
    const bool zup = In(headType, {4, 16, 27});
    if (nozzle == nullptr || nozzle[0] == '\0' || (!zup && headType != 8 && headType != 17)) return 1;
    CUnitCoreNozzleSpecData* spec = CUnitCoreNozzleSpecData::GetInstance(m_eOwnJobArea);
    std::int32_t kind = 0, socketType = 0;
    double d = 0, x = 0, y = 0;
    ErrStatus own{0, 0};
    if (spec == nullptr || !spec->GetNozzleType(nozzle, &kind, &own)) {
        Trace("!! PriCheckPartSize1");
        return 1;
    }
    if (kind == kStandardNozzle) {
        Trace("!! PriCheckPartSize2");
        return 1;
    }
    if (!spec->GetProgSocketType(nozzle, &socketType, &own)) {
        Trace("!! PriCheckPartSize3");
        return 1;
    }
    if (!spec->GetProgNzlDiameter(nozzle, &d, &x, &y, &own)) {
        Trace("!! PriCheckPartSize4");
        return 1;
    }
    const std::int32_t big = zup ? 49000 : 36000;
    // One side above the limit is enough to make the nozzle big; a side exactly at the limit is
    // not.
    if (MmToUm(x) <= big && MmToUm(y) <= big) return 1;
    Trace(zup ? "!! ZUP:BigCustomNozzle" : "!! ZOM:BigCustomNozzle");
    const bool chuck = IsChuck(socketType);
    // Chucks are allowed much taller parts than other sockets. On a ZUP head with a chuck, height
    // 20000 plus pin 2000 just passes and one micrometre more is reported.
    const std::int32_t limit = zup ? (chuck ? 22000 : 6500) : (chuck ? 21500 : 6000);
    if (height + pin <= limit) {
        if (!zup) Trace(chuck ? "ZOM:OK Chk" : "ZOM:OK Nzl");
        return 1;
    }
    const PartNames names = NamesOf(m_eOwnJobArea, part);
    const Text h = Format("%.3lf", Mm(height)), p = Format("%.3lf", Mm(pin));
    const char* args[] = {names.shape, nozzle, h.s, p.s};
    PriReport(zup ? kZUPBigNozzle : kZOMBigNozzle, 0, 4, args, status);
    return 0;
}

// Turns the check settings of the part and its shape into one value from 0 to 4 for the head type.
// If a setting cannot be read it answers 0 and leaves the value untouched, so the answer must be
// tested before the value is used.
int U::IsNeedSideCheckNozzle(std::int16_t headType, std::int32_t toolType, std::int16_t sensorType,
                             std::int16_t part, std::int32_t* sideCheck, ErrStatus* status) {
    if (sideCheck == nullptr) {
        Trace("!!peSideCheckNozzle: NULL");
        return 0;
    }
    CUnitCorePartNum* parts = CUnitCorePartNum::GetInstance(m_eOwnJobArea);
    CUnitCorePartShape* shapes = CUnitCorePartShape::GetInstance(m_eOwnJobArea);
    std::int16_t shape = 0;
    std::int32_t pc = 0, flux = 0, dc = 0, hc = 0, uc = 0, sc = 0;
    // The dipping check is read only for shapes that use flux; for the others it stays 0 and
    // cannot ask for a side check.
    if (parts == nullptr || shapes == nullptr || !parts->GetProgPartShapeIdx(part, &shape, status) ||
        !shapes->GetProgPlaceCheck(shape, &pc, status) || !shapes->GetProgDoFlux(shape, &flux, status) ||
        (flux != 0 && !shapes->GetProgDoDippingCheck(shape, &dc, status)) ||
        !shapes->GetProgPartHeightCheck(shape, &hc, status) || !parts->GetProgUpsideDownCheck(part, &uc, status) ||
        !parts->GetProgSkewCheck(part, &sc, status))
        return 0;
    // Stays 0, no side check, for head types that none of the lists below contains.
    std::int32_t need = 0;
    if (In(headType, {3, 11, 18})) {
        need = pc ? 1 : 0;
    } else if (In(headType, {2, 7})) {
        need = pc ? 1 : hc ? 2 : 0;
    } else if (In(headType, {10, 19})) {
        // The height check counts only with sensor type 1, which PriSideCheck reads for just these
        // two head types.
        need = pc || dc ? 1 : sensorType == 1 && hc ? 2 : 0;
    } else if (In(headType, {9, 12, 13, 15, 21, 26})) {
        // A skew check hides the place check: it gives 4 with a height check and no upside-down
        // check, otherwise 0. Without it the order is place, height, upside-down.
        need = sc ? (hc && !uc ? kSkewCheck : 0) : pc ? 1 : hc ? 2 : uc ? 3 : 0;
    } else if (In(headType, {20, 25})) {  // the later check replaces the earlier
        need = toolType != kVYJ ? 0 : uc ? 3 : hc ? 2 : pc ? 1 : 0;
    }
    *sideCheck = need;
    return 1;
}

// Three answers: -1 without module data, 0 when the part settings cannot be read, 1 when the side
// check value is valid.
int U::PriSideCheck(std::int16_t headType, std::int32_t toolType, std::int16_t part, std::int16_t position,
                    std::int32_t* sideCheck, ErrStatus* status) {
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(m_eOwnJobArea);
    if (module == nullptr) {
        TracePrintf("Err:IsExistNeedNozzle %d", 9963);
        return -1;
    }
    std::int16_t sensor = 0, sensorType = 0;
    ErrStatus own{0, 0};
    // Only nest position 0 with a part sensor can ask for a side check; other positions get the
    // value 0.
    if (position == 0 && module->GetProgPartSensor1(&sensor, &own) && sensor != 0) {
        if (In(headType, {10, 19})) module->GetProgPartSensorType1(&sensorType, &own);
        return IsNeedSideCheckNozzle(headType, toolType, sensorType, part, sideCheck, status);
    }
    *sideCheck = 0;
    TracePrintf("IsNeedSideCheckNozzle:No Sensor %d", 9999);
    return 1;
}

int U::IsExistSideCheckNozzle(std::int16_t headType, std::int32_t toolType, std::int16_t part,
                              std::int16_t position, const char* nozzle) {
    std::int32_t sideCheck = 0;
    ErrStatus own{0, 0};
    // Without the module data nothing is checked; part settings that cannot be read find no nozzle.
    const int side = PriSideCheck(headType, toolType, part, position, &sideCheck, &own);
    if (side < 0) return 1;
    if (side == 0) return 0;
    if (position < 0 || position >= kNestPositions || m_pNest[position] == nullptr) return 0;
    CUnitCoreNozzleSpecData* spec = CUnitCoreNozzleSpecData::GetInstance(m_eOwnJobArea);
    for (std::int16_t s = 0; s < m_pNest[position]->SocketTotal; ++s) {
        // Tested inside the loop, so a nest without sockets answers 0 even when no side check is
        // asked for.
        if (sideCheck == 0) return 1;
        const char* held = PriSocketNozzle(position, s);
        // Starts at -1 so that a tip position that was not filled in is not taken for position 0.
        std::int32_t tip = -1;
        if (held != nullptr && nozzle != nullptr && strcasecmp(held, nozzle) == 0 && spec != nullptr &&
            spec->GetProgNozzleTipPosition(held, &tip, &own) && tip == 0)
            return 1;
    }
    return 0;
}

// Returns 1 on every path; a part without a nozzle shows only in status. The nest positions in use
// are tried in order and the first that serves the part ends the search.
int U::PriIsExistNeedNozzle(std::int16_t headType, std::int32_t toolType, std::int16_t part, ErrStatus* status) {
    if (IgnoreRangeCheck() != 0) return 1;
    CUnitCorePartNum* parts = CUnitCorePartNum::GetInstance(m_eOwnJobArea);
    CUnitCorePartShape* shapes = CUnitCorePartShape::GetInstance(m_eOwnJobArea);
    std::int16_t shape = 0, direction = 0;
    std::int32_t height = 0, pin = 0, excess = 0;
    ErrStatus own{0, 0};
    if (parts == nullptr || shapes == nullptr ||
        !PriPartHeights(part, ",PriIsExistNeedNozzle", &shape, &height, &pin, &excess))
        return 1;
    parts->GetProgDirection(part, &direction, &own);
    char nozzle[kShapeNozzleNameSize] = {};
    // An unreadable nozzle name counts as no name, so the part is then searched by its size
    // window.
    if (!shapes->GetProgNzlName(shape, nozzle, &own)) nozzle[0] = '\0';
    nozzle[kShapeNozzleNameSize - 1] = '\0';
    const bool named = nozzle[0] != '\0';
    CUnitCoreNozzleSpecData* spec = CUnitCoreNozzleSpecData::GetInstance(m_eOwnJobArea);
    std::int32_t sideCheck = 0, length = 0;
    double minimum = 0.0, maximum = 0.0;
    const std::int16_t positions = PriNestPositionsInUse();
    for (std::int16_t p = 0; p < positions; ++p) {
        if (m_pNest[p] == nullptr) {
            Trace("Non Nozzle Station Data");
            continue;
        }
        if (named) {
            std::int32_t socketType = 0;
            own = {0, 0};
            // Also catches missing nozzle data, so the code below for named nozzles can use spec
            // without testing it again.
            if (spec == nullptr || !spec->GetProgSocketType(nozzle, &socketType, &own)) {
                TracePrintf("!!!GetProgSocketType NzlName: %s", nozzle);
                continue;
            }
            if (socketType == kClawSocket) {
                // Claw nozzles are searched by name at any length, since their fit is judged from
                // the claw heights.
                length = 0;
                if (!PriCheckClawHeight(headType, part, shape, nozzle, height, pin, excess, status)) {
                    TracePrintf("!!! PriCheckClawHeight %d %d %d %d", headType, height, pin, p);
                    // The refusals of a named nozzle depend on part, head and nozzle, not on the
                    // nest position, so the search ends here instead of trying the next one.
                    return 1;
                }
            } else {
                if (!PriGetNozzleLength(headType, part, nozzle, height, pin, excess, &length, status)) {
                    TracePrintf("!!! PriGetNozzleLength1 %d %d %d %d", headType, height, pin, p);
                    return 1;
                }
                if (!IsNozzleToolTypeMatch(headType, toolType, nozzle, &own)) {
                    // Shown in the report as the nozzle's tool type when the real one cannot be
                    // read.
                    std::int32_t type = kUnknownToolType;
                    if (!spec->GetProgToolType(nozzle, &type, &own)) type = kUnknownToolType;
                    char wanted[DISPLAY_NAME_MAX], given[DISPLAY_NAME_MAX];
                    GetToolTypeName(static_cast<std::uint16_t>(toolType), wanted, sizeof wanted);
                    GetToolTypeName(static_cast<std::uint16_t>(type), given, sizeof given);
                    const PartNames names = NamesOf(m_eOwnJobArea, part);
                    const char* args[] = {wanted, names.shape, nozzle, given};
                    PriReport(kToolTypeMismatch, 0, 4, args, status);
                    return 1;
                }
                if (!PriCheckPartSize(headType, part, nozzle, height, pin, status)) return 1;
            }
            // The nozzle must be in this position with the length found above, and then pass the
            // side check there; otherwise the next position is tried.
            if (!IsExistSameNzlInNestSetup(p, length, nozzle, -1)) continue;
            if (IsExistSideCheckNozzle(headType, toolType, part, p, nozzle)) return 1;
            continue;
        }
        own = {0, 0};
        // Both limits are declared outside the loop because the final report prints them; for a
        // named nozzle they stay 0.
        shapes->GetProgNzlMinDiameter(shape, &minimum, &own);
        shapes->GetProgNzlMaxDiameter(shape, &maximum, &own);
        if (!PriGetNozzleLength(headType, part, "", height, pin, excess, &length, status)) {
            TracePrintf("!!! PriGetNozzleLength2 %d %d %d %d", headType, height, pin, p);
            return 1;
        }
        const int side = PriSideCheck(headType, toolType, part, p, &sideCheck, &own);
        // Unlike the named case, missing module data or unreadable part settings end the search
        // without a report.
        if (side != 1) return 1;
        double wideMin = 0.0, wideMax = 0.0;
        shapes->GetProgWideRangeNzlMinMaxSize(shape, direction, &wideMin, &wideMax, &own);
        // Wide-range nozzles are tried first, with their own window, because the search below
        // passes over them. Any side check other than 0 makes both searches insist on tip position
        // 0.
        if (IsExistWideRangeNozzle(wideMin, wideMax, p, sideCheck, toolType)) return 1;
        const int found = sideCheck == kSkewCheck
                              ? IsExistSkewCheckNozzleInSizeRange(p, minimum, maximum, length, sideCheck, -1,
                                                                  headType, toolType)
                              : IsExistNozzleInSizeRange(p, minimum, maximum, length, sideCheck, -1, headType,
                                                         toolType);
        if (found) return 1;
    }
    TracePrintf("CUnitCoreNestData %d", __LINE__);
    const PartNames names = NamesOf(m_eOwnJobArea, part);
    // Length and side check are those of the last position looked at. A named nozzle leaves the
    // side check at 0, so its report uses the first code of the table.
    const Text low = Format("%5.3f", minimum), high = Format("%5.3f", maximum), need = Format("%5.3f", Mm(length));
    // A length of 0 means that any length would do, so the report leaves that text empty.
    const char* args[] = {nozzle, low.s, high.s, length != 0 ? need.s : "", names.shape, names.number};
    PriReport(kNoNozzleForPart[std::clamp(sideCheck, 0, kSkewCheck)], 0, 6, args, status);
    return 1;
}
