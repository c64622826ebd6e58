// The load check of the parts against the nozzles of the nests: a part whose shape asks for a
// load check, a pressure sensor, a place pressure or a pressure-control nozzle must not be picked
// by a nozzle of the nests that cannot do the check (chuck and claw sockets, nozzles above 20.0 mm,
// small Standard nozzles of the ZUP families).
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Nest/CUnitCoreNestData.h"
#include "ModuleClasses/Unit/ProdProg/Nest/NestCommon.h"

#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/Nozzle/CUnitCoreNozzleData.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "platform/Trace.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <strings.h>

using U = CUnitCoreNestData;
using namespace nest;

namespace {

// Reported on heads that are not tool heads, with four texts: shape name, nozzle name and both
// ends of the size window. Tool heads get the code below with the two names alone.
constexpr std::uint32_t kNoLoadCheckNozzle = kMsg5533;
constexpr std::uint32_t kNoLoadCheckToolNozzle = kMsgB001;

// The reason a nozzle cannot do the load check, or null.
const char* Refusal(std::int32_t socketType, std::int32_t size, std::int32_t fitting, std::int32_t kind) {
    // The first reason that applies wins. Socket types 1 and 3 are refused at any size.
    if (socketType == 1 || socketType == 3) return "!!!!! SocketType";
    // Sizes are whole micrometres, so exactly 20000 still passes and 20001 is refused.
    if (size > 20000) return "!!!!! LOADCHECK_NZL_MAX";
    // The lower limit holds only for Standard nozzles with these three fittings: 1300 is refused,
    // 1301 passes.
    if (In(fitting, {0, 16, 8}) && size <= 1300 && kind == kStandardNozzle) return "!!!!! LOADCHECK_NZL_MIN_ZUP";
    return nullptr;
}

}  // namespace

// Answers 0 as soon as one candidate nozzle is refused, even if other sockets hold a suitable one.
// Missing data, a shape that asks for nothing and nests without a candidate all answer 1.
int U::PriCheckLoadCheckNozzleSize(std::int16_t shape) {
    CUnitCorePartShape* shapes = CUnitCorePartShape::GetInstance(m_eOwnJobArea);
    CUnitCoreNozzleSpecData* spec = CUnitCoreNozzleSpecData::GetInstance(m_eOwnJobArea);
    if (shapes == nullptr || spec == nullptr) return 1;
    std::int32_t loadCheck = 0, sensor = 0;
    std::int16_t pressure = 0;
    ErrStatus own{0, 0};
    // The results of these reads are not tested; a setting left at its starting zero counts as not
    // asked for.
    shapes->GetProgLoadCheck(shape, &loadCheck, &own);
    shapes->GetProgEnablePresSensor(shape, &sensor, &own);
    shapes->GetProgPlacePressure(shape, &pressure, &own);
    // The pressure-control demand counts on tool heads only; on other heads the shape is not even
    // asked.
    const bool pressCtrl = IsToolHead(PriHeadType(0)) && shapes->IsNeedPressCtrlNozzle(shape) != 0;
    if (loadCheck == 0 && sensor == 0 && pressure <= 0 && !pressCtrl) return 1;
    char named[kShapeNozzleNameSize] = {};
    double minimum = 0, maximum = 0;
    shapes->GetProgNzlName(shape, named, &own);
    named[kShapeNozzleNameSize - 1] = '\0';
    shapes->GetProgNzlMinDiameter(shape, &minimum, &own);
    shapes->GetProgNzlMaxDiameter(shape, &maximum, &own);
    const std::int16_t positions = PriNestPositionsInUse();
    for (std::int16_t p = 0; p < positions; ++p) {
        if (m_pNest[p] == nullptr) continue;
        for (std::int16_t s = 0; s < m_pNest[p]->SocketTotal; ++s) {
            const char* held = PriSocketNozzle(p, s);
            // Empty sockets and names the nozzle data does not know are passed over, so the reads
            // below work on known nozzles.
            if (held == nullptr || spec->IsExistNozzleName(held) != 1) continue;
            double d = 0, x = 0, y = 0;
            std::int32_t fitting = 0, socketType = 0, kind = 0;
            spec->GetProgNzlDiameter(held, &d, &x, &y, &own);
            spec->GetProgFittingHeadType(held, &fitting, &own);
            spec->GetProgSocketType(held, &socketType, &own);
            spec->GetNozzleType(held, &kind, &own);
            // Without a diameter the diagonal of the tip counts: 3.0 by 4.0 mm gives 5000. The
            // size-window searches of the nests take the longer side instead, here 4000.
            const std::int32_t size = Um(d > 0 ? d : std::sqrt(x * x + y * y));
            // A nozzle named by the shape replaces the size window, and letter case is ignored.
            // Without a name both ends of the window are included.
            const bool candidate = named[0] != '\0' ? strcasecmp(held, named) == 0
                                                    : size >= Um(minimum) && size <= Um(maximum);
            // For these fittings only the load check itself matters; a sensor, place pressure or
            // pressure-control demand alone does not make the nozzle a candidate.
            if (!candidate || (In(fitting, {0, 16, 6, 8, 9}) && loadCheck == 0)) continue;
            if (const char* why = Refusal(socketType, size, fitting, kind)) {
                Trace("PriCheckLoadCheckNozzleSize");
                Trace(why);
                return 0;
            }
        }
    }
    return 1;
}

// Every path returns 1, so a caller learns of a refused nozzle through status, not from the
// result.
int U::CheckLoadCheckNozzleOfParts(ErrStatus* status) {
    const std::int16_t head = PriHeadType(0);
    CUnitCoreFeederData* feeders = CUnitCoreFeederData::GetInstance(m_eOwnJobArea);
    CUnitCorePartNum* parts = CUnitCorePartNum::GetInstance(m_eOwnJobArea);
    CUnitCorePartShape* shapes = CUnitCorePartShape::GetInstance(m_eOwnJobArea);
    std::uint16_t count = 0;
    ErrStatus own{0, 0};
    if (feeders == nullptr || parts == nullptr || shapes == nullptr || !feeders->GetProgFeederCnt(&count, &own))
        return 1;
    for (std::int16_t f = 0; f < static_cast<std::int16_t>(count); ++f) {
        std::int32_t unitPos = 0, feederId = 0, subSlot = 0;
        std::int16_t sequences = 0, part = 0, shape = 0;
        own = {0, 0};
        // Each step needs the values of the one before: feeder index to feeder position, then to
        // part, then to shape. A failed read or a feeder without sequences skips the feeder, and
        // so does a shape that passes, so only a refused shape gets below.
        if (!feeders->GetProgUnitPosID(f, &unitPos, &own) || !feeders->GetProgFeederID(f, &feederId, &own) ||
            !feeders->GetProgFeederSubSlotID(f, &subSlot, &own) ||
            !feeders->GetProgFdrSeqNumByFdrID(unitPos, feederId, subSlot, &sequences, &own) || sequences == 0 ||
            !feeders->GetProgFdrPrtNumIndexByFdrID(unitPos, feederId, subSlot, &part, &own) ||
            !parts->GetProgPartShapeIdx(part, &shape, &own) || PriCheckLoadCheckNozzleSize(shape))
            continue;
        char nozzle[kShapeNozzleNameSize] = {};
        shapes->GetProgNzlName(shape, nozzle, &own);
        nozzle[kShapeNozzleNameSize - 1] = '\0';
        // The tool-head report takes its name from the shape data, the other one from the part
        // data, each with its own buffer size.
        if (IsToolHead(head)) {
            char name[kShapeNameSize] = {};
            shapes->GetProgShapeName(shape, name, &own);
            name[kShapeNameSize - 1] = '\0';
            const char* args[] = {name, nozzle};
            PriReport(kNoLoadCheckToolNozzle, 0, 2, args, status);
        } else {
            char name[kPartNameSize] = {}, low[32], high[32];
            double minimum = 0, maximum = 0;
            parts->GetProgShapName(part, name, &own);
            name[kPartNameSize - 1] = '\0';
            shapes->GetProgNzlMinDiameter(shape, &minimum, &own);
            shapes->GetProgNzlMaxDiameter(shape, &maximum, &own);
            std::snprintf(low, sizeof low, "%5.3f", minimum);
            std::snprintf(high, sizeof high, "%5.3f", maximum);
            const char* args[] = {name, nozzle, low, high};
            PriReport(kNoLoadCheckNozzle, 0, 4, args, status);
        }
        // The first refused part ends the check; later feeders are not looked at.
        return 1;
    }
    return 1;
}
