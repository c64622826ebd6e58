// The searches of the nest sockets for a nozzle that can serve a part, and the window of part
// height plus pin length that a chuck nozzle can pick. The searches never report.
#include "ModuleClasses/Unit/ProdProg/Nest/CUnitCoreNestData.h"
#include "ModuleClasses/Unit/ProdProg/Nest/NestCommon.h"

#include "ModuleClasses/Unit/ProdProg/Nozzle/CUnitCoreNozzleData.h"
#include "platform/Trace.h"

#include <algorithm>
#include <cmath>
#include <strings.h>

using U = CUnitCoreNestData;
using namespace nest;

void U::PriGetChuckLengthLimit(std::int16_t headType, std::uint32_t length, std::uint32_t depth, std::uint32_t* maximum,
                               std::uint32_t* minimum) {
    std::uint32_t max = 25400, min = 0;
    if (headType == 8 || headType == 17) {
        const std::int64_t reach = static_cast<std::int64_t>(length) - static_cast<std::int64_t>(depth);
        if (reach > 18400) {
            max = static_cast<std::uint32_t>(std::max<std::int64_t>(0, 43800 - reach));
            TracePrintf("Chuck Length %u %u %lld", length, depth, static_cast<long long>(reach - 18400));
        }
        if (length < 26000) min = 15490;
    }
    if (maximum != nullptr) *maximum = max;
    if (minimum != nullptr) *minimum = min;
}

// A socket the search looks at: a negative flag searches every socket, else the first sockets
// of the socket groups are passed over.
bool U::PriSearched(std::int16_t position, std::int16_t socket, std::int32_t flag) const {
    return flag < 0 || IsSocketGroupTop(position, socket) == 0;
}

int U::IsExistNozzleInNest(std::int16_t position, const char* nozzle, std::int32_t flag) const {
    if (position < 0 || position >= kNestPositions || m_pNest[position] == nullptr || nozzle == nullptr) return 0;
    for (std::int16_t s = 0; s < m_pNest[position]->SocketTotal; ++s) {
        const char* held = PriSocketNozzle(position, s);
        if (held != nullptr && PriSearched(position, s, flag) && strcasecmp(held, nozzle) == 0) return 1;
    }
    return 0;
}

int U::IsExistSameNzlInNestSetup(std::int16_t position, std::int32_t length, const char* nozzle,
                                 std::int32_t flag) const {
    if (position < 0 || position >= kNestPositions || m_pNest[position] == nullptr || nozzle == nullptr) return 0;
    CUnitCoreNozzleSpecData* spec = CUnitCoreNozzleSpecData::GetInstance(m_eOwnJobArea);
    for (std::int16_t s = 0; s < m_pNest[position]->SocketTotal; ++s) {
        const char* held = PriSocketNozzle(position, s);
        if (held == nullptr || !PriSearched(position, s, flag) || strcasecmp(held, nozzle) != 0) continue;
        std::int32_t kind = 0, own = 0;
        ErrStatus st{0, 0};
        if (spec == nullptr || !spec->GetNozzleType(held, &kind, &st)) continue;
        if (length == 0) return 1;
        if (!spec->GetProgNozzleLength(held, &own, &st)) {
            TracePrintf("Err:GetProgNozzleHeight,IsExistSameNzlInNestSetup %s %d %08X %08X", held, s, st.ErrCode,
                        st.SubErrCode);
            return 0;
        }
        if (own == length) return 1;
    }
    return 0;
}

// The socket filter of the size-window searches: a known Standard nozzle of the tool type, not a
// wide-range one, of the length when one is asked and of a size within the window. -1 when a
// length cannot be read (the search ends), 1 when the socket passes, else 0; *tip its tip position.
int U::PriInSizeWindow(std::int16_t position, std::int16_t socket, double minimum, double maximum, std::int32_t length,
                       std::int16_t headType, std::int32_t toolType, std::int32_t* tip) {
    CUnitCoreNozzleSpecData* spec = CUnitCoreNozzleSpecData::GetInstance(m_eOwnJobArea);
    const char* held = PriSocketNozzle(position, socket);
    ErrStatus st{0, 0};
    std::int32_t kind = 0, wide = 0;
    if (held == nullptr || spec == nullptr || !spec->GetNozzleType(held, &kind, &st) || kind != kStandardNozzle) return 0;
    if (!IsNozzleToolTypeMatch(headType, toolType, held, &st)) return 0;
    if (!spec->IsWidePartRangeType(held, &wide, &st) || wide != 0) return 0;
    if (length != 0) {
        std::int32_t own = 0;
        if (!spec->GetProgNozzleLength(held, &own, &st)) return -1;
        if (own != length) return 0;
    }
    double d = 0, x = 0, y = 0;
    if (!spec->GetProgNzlDiameter(held, &d, &x, &y, &st)) return 0;
    const double size = d > 0 ? d : std::max(x, y);
    if (Um(size) < Um(minimum) || Um(size) > Um(maximum)) return 0;
    *tip = 0;
    spec->GetProgNozzleTipPosition(held, tip, &st);
    return 1;
}

int U::IsExistNozzleInSizeRange(std::int16_t position, double minimum, double maximum, std::int32_t length,
                                std::int32_t tipFlag, std::int32_t flag, std::int16_t headType,
                                std::int32_t toolType) {
    if (position < 0 || position >= kNestPositions || m_pNest[position] == nullptr) return 0;
    for (std::int16_t s = 0; s < m_pNest[position]->SocketTotal; ++s) {
        if (!PriSearched(position, s, flag)) continue;
        std::int32_t tip = 0;
        const int in = PriInSizeWindow(position, s, minimum, maximum, length, headType, toolType, &tip);
        if (in < 0) return 0;
        if (in == 1 && (tipFlag == 0 || tip == 0)) return 1;
    }
    return 0;
}

// The size-window search that always asks for tip position 0: no such socket (also when no
// socket is of the window at all) answers 0, so such a part is reported.
int U::IsExistSkewCheckNozzleInSizeRange(std::int16_t position, double minimum, double maximum, std::int32_t length,
                                         std::int32_t, std::int32_t flag, std::int16_t headType,
                                         std::int32_t toolType) {
    return IsExistNozzleInSizeRange(position, minimum, maximum, length, 1, flag, headType, toolType);
}

int U::IsExistWideRangeNozzle(double minimum, double maximum, std::int16_t position, std::int32_t tipFlag,
                              std::int32_t) {
    if (Um(minimum) == 0 && Um(maximum) == 0) return 0;
    if (position < 0 || position >= kNestPositions || m_pNest[position] == nullptr) return 0;
    CUnitCoreNozzleSpecData* spec = CUnitCoreNozzleSpecData::GetInstance(m_eOwnJobArea);
    if (spec == nullptr) return 0;
    for (std::int16_t s = 0; s < m_pNest[position]->SocketTotal; ++s) {
        const char* held = PriSocketNozzle(position, s);
        ErrStatus st{0, 0};
        std::int32_t kind = 0, wide = 0, tip = 0;
        double d = 0, x = 0, y = 0;
        if (held == nullptr || !spec->GetNozzleType(held, &kind, &st) || kind == kCustomNozzle) continue;
        if (!spec->IsWidePartRangeType(held, &wide, &st) || wide == 0) continue;
        if (!spec->GetProgNzlDiameter(held, &d, &x, &y, &st)) continue;
        const double size = Um(d) != 0 ? d : std::max(x, y);
        if (Um(size) < Um(minimum) || Um(size) > Um(maximum)) continue;
        if (tipFlag != 0 && (!spec->GetProgNozzleTipPosition(held, &tip, &st) || tip != 0)) continue;
        return 1;
    }
    return 0;
}
