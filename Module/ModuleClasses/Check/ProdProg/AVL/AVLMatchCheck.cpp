// The members of a feeder's AVL held against the feeder's own part: the same nozzle, nozzle
// diameters and wide-range sizes (kMsg400A), an extent (part height + pin length) that the head and
// the nozzle's socket can pick (kMsg400B, heads 6, 8 and 17), the same LCR check (kMsg400F) and LCR
// check type (kMsg4010), and with SpecialSpec14 the same nozzle operation (kMsg4012).
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/AVL/CUnitCoreAVLData.h"

#include "ModuleClasses/Unit/ProdProg/Board/CUnitCoreBoardData.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/Nest/CUnitCoreNestData.h"
#include "ModuleClasses/Unit/ProdProg/Nozzle/CUnitCoreNozzleData.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "Settings/CUnitSpecialInfo.h"
#include "platform/NumericHelpers.h"
#include "platform/Trace.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Holds each member part of one AVL row against the part that the feeder itself carries.
// IsMatchAVLData first fills a PickData for the feeder, then derives one ExtentLimits from the
// head type, the nozzle's socket and the feeder part's extent. It then walks the members, fills a
// second PickData for each and compares the two. The limits depend only on the feeder side, so
// they are worked out once, before the loop. Differences are reported through ReportCheckError and
// do not change the return value; only a failed read of the nozzle data returns 0.
constexpr std::uint32_t kNozzleMismatch = kMsg400A;
constexpr std::uint32_t kExtentOutside = kMsg400B;
constexpr std::uint32_t kLcrCheckMismatch = kMsg400F;
constexpr std::uint32_t kLcrTypeMismatch = kMsg4010;
constexpr std::uint32_t kNzlOperationMismatch = kMsg4012;
// SpecialSpec14 (index 13): compare the nozzle operations.
constexpr int kSpecNzlOperation = 13;

// What a part is picked with: its nozzle, diameters and wide-range sizes (mm), its height and pin
// length (mm) and its extent (height + pin length, 1/1000 mm, cut).
struct PickData {
    // One struct serves both sides of the comparison, so a new criterion needs a field here, a
    // read for the feeder and a read for the member. The defaults matter: a field that neither
    // side fills compares equal.
    char nozzle[kAVLNameSize] = {};
    double minDiameter = 0, maxDiameter = 0, wideMin = 0, wideMax = 0, height = 0, pinLength = 0;
    std::int32_t extent = 0;
    std::int16_t lcrCheck = 0, lcrType = 0;
    std::int32_t nzlOperation = 0;
};

// Works in whole micrometres so that the limits can be compared as integers: a height of 12.5 mm
// with a pin length of 3.25 mm gives 15750.
std::int32_t Extent(const PickData& p) { return TruncToInt((p.height + p.pinLength) * 1000); }

// The member extent a head can pick with the feeder's nozzle (1/1000 mm): above `lower`, up to
// `upper`, shown with the nozzle length and chuck depth.
struct ExtentLimits {
    // Stays false for head types other than 6, 8 and 17, whose members get no extent check.
    bool apply = false;
    std::int32_t upper = 0, lower = 0, length = 0, depth = 0;
};

}  // namespace

// Returns 1 when the comparison ran, even if it reported mismatches, and also when one of the
// three data units is absent and nothing was compared.
int CUnitCoreAVLData::IsMatchAVLData(std::int16_t headType, std::int32_t unitPosId, std::int32_t feederId,
                                     std::int32_t subSlot, std::int16_t row, ErrStatus* status) {
    CUnitCoreFeederData* feeders = CUnitCoreFeederData::GetInstance(m_eOwnJobArea);
    CUnitCorePartNum* parts = CUnitCorePartNum::GetInstance(m_eOwnJobArea);
    CUnitCorePartShape* shapes = CUnitCorePartShape::GetInstance(m_eOwnJobArea);
    if (feeders == nullptr || parts == nullptr || shapes == nullptr) return 1;
    // Takes the errors of reads that do not stop the check, so that *status is left for the nozzle
    // reads and the reported mismatches.
    ErrStatus own{0, 0};
    char avlName[kAVLNameSize] = {};
    GetProgAVLName(row, avlName, &own);
    PickData f;
    feeders->GetProgNzlName(unitPosId, feederId, subSlot, f.nozzle, &own);
    feeders->GetProgNzlMinDiameter(unitPosId, feederId, subSlot, &f.minDiameter, &own);
    feeders->GetProgNzlMaxDiameter(unitPosId, feederId, subSlot, &f.maxDiameter, &own);
    feeders->GetProgWideRangeNzlMinMaxSize(unitPosId, feederId, subSlot, &f.wideMin, &f.wideMax, &own);
    feeders->GetProgHeight(unitPosId, feederId, subSlot, &f.height, &own);
    feeders->GetProgPinLength(unitPosId, feederId, subSlot, &f.pinLength, &own);
    // Needs the height and pin length read just above, and must be set before the limits, which
    // are chosen by it.
    f.extent = Extent(f);

    std::int32_t socket = 0, length = 0, depth = 0;
    // A feeder without a nozzle name skips these reads and goes on with socket, length and depth
    // at 0, so it takes the socket 0 branch for head 6 and the last branch for heads 8 and 17.
    if (f.nozzle[0] != '\0') {
        CUnitCoreNozzleSpecData* nozzles = CUnitCoreNozzleSpecData::GetInstance(m_eOwnJobArea);
        // Traces the getter that failed with the code it left in *status, and supplies the 0 that
        // ends the whole check before any member is looked at.
        const auto failed = [&](const char* getter) {
            TracePrintf("Err:%s,%08X,%s", getter, static_cast<unsigned>(status->ErrCode), f.nozzle);
            return 0;
        };
        if (nozzles == nullptr || !nozzles->GetProgSocketType(f.nozzle, &socket, status))
            return failed("GetProgSocketType");
        if (!nozzles->GetProgNozzleLength(f.nozzle, &length, status)) return failed("GetProgNozzleLength");
        if (!nozzles->GetProgChuckDepth(f.nozzle, &depth, status)) return failed("GetProgChuckDepth");
    }

    // Length and depth serve only the message text from here on. The branches below that replace
    // the whole struct therefore also replace the two figures shown to the user.
    ExtentLimits limits{false, 0, 0, length, depth};
    if (headType == 6) {
        limits.apply = true;
        // Only sockets 0 and 3 set a range for head 6. With another socket both limits stay 0 and
        // no extent fits.
        if (socket == 0) {
            // The panel's allowance above the pallet, less the retainer (1/1000 mm).
            std::int32_t allowance = 0;
            CUnitCoreBoardData* board = CUnitCoreBoardData::GetInstance(m_eOwnJobArea);
            CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(m_eOwnJobArea);
            double panel = 0, pallet = 0;
            // The pallet thickness must be read and be non-zero before the panel is looked at;
            // otherwise the allowance stays 0. A panel of 3.5 mm on a pallet of 2 mm with a
            // retainer of 500 gives 1500 - 500 = 1000, and a negative result is raised to 0.
            if (board != nullptr && board->GetProgPaletteThickness(&pallet, &own) &&
                TruncToInt(pallet * 1000) != 0 && board->GetProgPanelThickness(&panel, &own))
                allowance = std::max<std::int32_t>(
                    0, TruncToInt((panel - pallet) * 1000) -
                           (module != nullptr ? module->GetPanelRetainerThickness() : 0));
            // Either the extent or the height plus the allowance can make the feeder's part tall.
            // A height of 24.5 mm with an allowance of 1000 gives 25500, so the members must then
            // lie above 25400 and up to 31800.
            const bool tall = f.extent > 25400 || TruncToInt(f.height * 1000) + allowance > 25400;
            limits = tall ? ExtentLimits{true, 31800, 25400, 15000, 0} : ExtentLimits{true, 25400, 0, 28000, 0};
        } else if (socket == 3) {
            limits.upper = 38100;
        }
    } else if (headType == 8 || headType == 17) {
        limits.apply = true;
        // For sockets 1 and 2 the range comes from the nozzle's own length and chuck depth, so
        // both reads above must have succeeded.
        if (socket == 1 || socket == 2) {
            std::uint32_t upper = 0, lower = 0;
            CUnitCoreNestData::PriGetChuckLengthLimit(headType, static_cast<std::uint32_t>(length),
                                                      static_cast<std::uint32_t>(depth), &upper, &lower);
            limits.upper = static_cast<std::int32_t>(upper);
            limits.lower = static_cast<std::int32_t>(lower);
        } else {
            // The feeder part's extent decides which of two adjoining ranges all members must
            // share. With 18000 on the feeder a member needs 17401 to 25400, and one of 17000 is
            // reported although it would fit the lower range.
            limits = f.extent > 17400 ? ExtentLimits{true, 25400, 17400, 18000, 0}
                                      : ExtentLimits{true, 17400, 0, 26000, 0};
        }
    }

    feeders->GetProgLCRCheck(unitPosId, feederId, subSlot, &f.lcrCheck, &own);
    feeders->GetProgLCRCheckType(unitPosId, feederId, subSlot, &f.lcrType, &own);
    CUnitSpecialSpecInfo* spec = CUnitSpecialSpecInfo::GetInstance();
    // When this is false neither side's nzlOperation is filled, so both stay 0 and the comparison
    // at the end of the loop finds no difference.
    const bool compareOperation = spec != nullptr && spec->Get(kSpecNzlOperation) != 0;
    std::int16_t ownPart = -1;
    // The feeder's part index is needed to ask for its operation; if it cannot be found, the
    // feeder side keeps 0.
    if (compareOperation && feeders->GetProgFdrPrtNumIndexByFdrID(unitPosId, feederId, subSlot, &ownPart, &own))
        feeders->ChkNzlOperation(headType, ownPart, unitPosId, feederId, subSlot, &f.nzlOperation, &own);

    std::int16_t members = 0;
    GetPartNumDataCnt(row, &members, &own);
    // Each call overwrites *status, so a member with several differences gives several reports and
    // no earlier code is kept here. The count must match the number of arguments that the message
    // uses.
    const auto report = [&](std::uint32_t code, int count, const char* const* args) {
        *status = {code, 0};
        ReportCheckError(count, args, status);
    };
    for (std::int16_t column = 0; column < members; ++column) {
        // Cleared for each member so that an error from one does not carry over to the next.
        own = {0, 0};
        std::int16_t part = -1, shape = -1, direction = 0;
        char partNum[kAVLNameSize] = {}, shapeName[kAVLNameSize] = {};
        PickData m;
        // A member whose part or shape index cannot be resolved is passed over without a report,
        // since there is nothing to compare.
        if (!GetAVLPartNumDataByIdx(row, column, &part, &own) || !parts->GetProgPartShapeIdx(part, &shape, &own))
            continue;
        parts->GetProgPartNum(part, partNum, &own);
        shapes->GetProgShapeName(shape, shapeName, &own);
        parts->GetProgLCRCheck(part, &m.lcrCheck, &own);
        parts->GetProgLCRCheckType(part, &m.lcrType, &own);
        if (compareOperation) feeders->ChkNzlOperation(headType, part, unitPosId, feederId, subSlot, &m.nzlOperation, &own);
        // Must come before the wide-range sizes, which are looked up by shape and direction
        // together.
        parts->GetProgDirection(part, &direction, &own);
        shapes->GetProgNzlName(shape, m.nozzle, &own);
        shapes->GetProgNzlMinDiameter(shape, &m.minDiameter, &own);
        shapes->GetProgNzlMaxDiameter(shape, &m.maxDiameter, &own);
        shapes->GetProgWideRangeNzlMinMaxSize(shape, direction, &m.wideMin, &m.wideMax, &own);
        shapes->GetProgHeight(shape, &m.height, &own);
        shapes->GetProgPinLength(shape, &m.pinLength, &own);
        m.extent = Extent(m);

        // The nozzle names must agree exactly, including case, while the sizes are doubles and get
        // a tolerance. Minimum diameters of 1.3 and 1.30005 count as equal; 1.3 and 1.301 do not.
        if (std::strcmp(m.nozzle, f.nozzle) != 0 || std::fabs(m.minDiameter - f.minDiameter) > 0.0001 ||
            std::fabs(m.maxDiameter - f.maxDiameter) >= 0.0001 || std::fabs(m.wideMin - f.wideMin) > 0.0001 ||
            std::fabs(m.wideMax - f.wideMax) > 0.0001) {
            // Member and feeder values alternate, and the texts go into the message in this same
            // order after the five names.
            const double values[] = {m.minDiameter, f.minDiameter, m.maxDiameter, f.maxDiameter,
                                     m.wideMin,     f.wideMin,     m.wideMax,     f.wideMax};
            char t[8][16];
            for (int k = 0; k < 8; ++k) std::snprintf(t[k], sizeof t[k], "%5.3f", values[k]);
            const char* const args[] = {avlName, partNum, shapeName, m.nozzle, f.nozzle, t[0], t[1],
                                        t[2],    t[3],    t[4],      t[5],     t[6],     t[7]};
            report(kNozzleMismatch, 13, args);
        }
        // The lower limit is exclusive and the upper one inclusive, so an extent of exactly 25400
        // fits the range up to 25400 and not the one that starts there.
        if (limits.apply && (m.extent > limits.upper || m.extent <= limits.lower)) {
            TracePrintf("IsMatchAVLData Upper,Lower,Extent %ld %ld %ld", static_cast<long>(limits.upper),
                        static_cast<long>(limits.lower), static_cast<long>(m.extent));
            char t[6][16];
            std::snprintf(t[0], sizeof t[0], "%5.1f", limits.length / 1000.0);
            std::snprintf(t[1], sizeof t[1], "%5.1f", limits.depth / 1000.0);
            // Shows the smallest extent that is accepted at two decimals: because the limit itself
            // is excluded, 25400 appears as 25.41.
            std::snprintf(t[2], sizeof t[2], "%5.2f", limits.lower / 1000.0 + 0.01);
            std::snprintf(t[3], sizeof t[3], "%5.2f", limits.upper / 1000.0);
            std::snprintf(t[4], sizeof t[4], "%5.2f", m.height);
            std::snprintf(t[5], sizeof t[5], "%5.2f", m.pinLength);
            const char* const args[] = {avlName, f.nozzle, t[0], t[1], t[2], t[3], shapeName, t[4], t[5]};
            report(kExtentOutside, 9, args);
        }
        // Shared by the three reports below: a count of 2 passes the AVL name and part number, a
        // count of 3 adds the shape name.
        const char* const named[] = {avlName, partNum, shapeName};
        if (m.lcrCheck != f.lcrCheck) report(kLcrCheckMismatch, 2, named);
        if (m.lcrType != f.lcrType) report(kLcrTypeMismatch, 2, named);
        if (m.nzlOperation != f.nzlOperation) report(kNzlOperationMismatch, 3, named);
    }
    return 1;
}
