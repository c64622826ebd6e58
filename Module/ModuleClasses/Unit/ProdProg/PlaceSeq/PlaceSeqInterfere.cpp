// The panel pusher holds the panel along its edges in Y: every corner of a placed part must lie
// strictly inside the free band between the two pusher areas (kMsg5C9C, once per sequence).
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"

#include "ModuleClasses/Unit/ProdProg/Board/CUnitCoreBoardData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "platform/NumericHelpers.h"
#include "platform/Trace.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr std::uint32_t kPusherInterference = kMsg5C9C;
constexpr double kPi = 3.14159265358979;

}  // namespace

// Walks the records in mm and compares corner heights in whole thousandths of a mm, the unit the
// two limits are given in. The answer is 0 when a needed value cannot be read or the side or
// rotation is out of range, which ends the walk at once. A corner outside the band is reported and
// the walk goes on, so 1 means the check ran to its end, not that every part fits.
int CUnitCorePlaceSeq::ChkPlaceSeqInterfere(std::int32_t area1MaxY, std::int32_t area2MinY, double pusherWidth,
                                            ErrStatus* status) {
    if (m_usCount == 0) {
        Trace("ChkPlaceSeqInterfere NoPlcSeq");
        return 1;
    }
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(m_usCount); ++i) {
        const PlaceSeqRecord& r = Record(i);
        // Skipped before any getter runs, so missing data of such a record cannot fail the check.
        if (r.SeqSkip != 0) continue;
        std::int16_t side = 0, rotation = 0;
        double lx = 0.0, ly = 0.0, px = 0.0, py = 0.0;
        // Board number 0 has no location to look up: lx and ly stay 0.
        if (!GetCurrentProgSide(&side, status) || m_pBoard == nullptr ||
            (r.BoardNum != 0 && (!m_pBoard->GetProgBoardLocX(r.BoardNum, &lx, status) ||
                                 !m_pBoard->GetProgBoardLocY(r.BoardNum, &ly, status))) ||
            !m_pBoard->GetProgIdealPanelSizeX(&px, status) || !m_pBoard->GetProgIdealPanelSizeY(&py, status) ||
            m_pModule == nullptr || !m_pModule->GetProgPnlRotation(&rotation, status))
            return 0;
        // x0 and y0 only feed the report; the corner test uses x and y from the getters below.
        double x0 = 0.0;
        if (side == 0) {
            x0 = r.PlacePosX + lx;
        } else if (side == 1) {
            // On side 1 X is mirrored across the panel: width 250, board at 10 and part at 40 give
            // 200.
            x0 = px - (r.PlacePosX + lx);
        } else {
            TraceStrL1("Top_BottomErr:", side);
            return 0;
        }
        const double y0 = r.PlacePosY + ly;
        double x = 0, y = 0, length = 0, width = 0, q = 0, offX = 0, offY = 0;
        std::int32_t sizeX = 0, sizeY = 0;
        const auto failed = [i](const char* getter) {
            TracePrintf("!!! %s %d", getter, static_cast<int>(i));
            return 0;
        };
        if (!GetProgPlacePosX(i, &x, status)) return failed("GetProgPlacePosX");
        if (!GetProgPlacePosY(i, &y, status)) return failed("GetProgPlacePosY");
        if (!GetProgLength(i, &length, status)) return failed("GetProgLength");
        if (!GetProgWidth(i, &width, status)) return failed("GetProgWidth");
        if (!GetProgVAPartSizeXY(i, &sizeX, &sizeY, status)) return failed("GetProgVAPartSizeXY");
        if (!GetProgPlacePosQ(i, &q, status)) return failed("GetProgPlacePosQ");
        if (!GetProgPlaceOffsetX(i, &offX, status)) return failed("GetProgPlaceOffsetX");
        if (!GetProgPlaceOffsetY(i, &offY, status)) return failed("GetProgPlaceOffsetY");
        const double offsets[] = {offY, offX, -offY, -offX};  // along panel Y by the panel rotation
        // Must come before the lookup, since rotation indexes the four offsets. With offX 0.5 and
        // offY 0.2, rotations 0 to 3 give 0.2, 0.5, -0.2 and -0.5.
        if (rotation < 0 || rotation > 3) {
            TraceStrL1("PnlRotationErr:", rotation);
            return 0;
        }
        const double alongY = offsets[rotation];
        const double rad = q * kPi / 180.0;
        const double hx = sizeX / 1000.0 / 2.0, hy = sizeY / 1000.0 / 2.0;
        const double radius = std::sqrt(hx * hx + hy * hy);
        const double a = hx == 0.0 ? kPi / 2.0 : std::atan(hy / hx);  // no division by 0
        // Only the Y of each corner matters, hence sines alone. A 6000 by 8000 part has half sizes
        // 3 and 4 and radius 5: at q 0 the corners lie at 4, -4, -4, 4, at q 90 at 3, 3, -3, -3.
        const double corners[] = {radius * std::sin(rad + a), radius * std::sin(rad - a),
                                  -radius * std::sin(rad + a), -radius * std::sin(rad - a)};
        for (int k = 0; k < 4; ++k) {
            // The added 0.0001 keeps a sum that floating point leaves just below a whole
            // thousandth from being truncated one lower.
            const auto top = TruncToInt((corners[k] + y + alongY + 0.0001) * 1000);
            TraceStrL2("TopYPos:", k + 1, top);
            if (top > area1MaxY && top < area2MinY) continue;
            // Slot 1 stays unset, because the reference goes into args straight from the record.
            char texts[10][32];
            std::snprintf(texts[0], sizeof texts[0], "%d", static_cast<int>(r.BoardNum));
            std::snprintf(texts[2], sizeof texts[2], "%5.3f", x0);
            std::snprintf(texts[3], sizeof texts[3], "%5.3f", y0);
            std::snprintf(texts[4], sizeof texts[4], "%4.2f", pusherWidth);
            std::snprintf(texts[5], sizeof texts[5], "%5.3f", length);
            std::snprintf(texts[6], sizeof texts[6], "%5.3f", width);
            std::snprintf(texts[7], sizeof texts[7], "%5.2f", offX);
            std::snprintf(texts[8], sizeof texts[8], "%5.2f", offY);
            std::snprintf(texts[9], sizeof texts[9], "%d[deg]", rotation * 90);
            const char* const args[] = {texts[0], r.Ref,    texts[2], texts[3], texts[4],
                                        texts[5], texts[6], texts[7], texts[8], texts[9]};
            *status = {kPusherInterference, 0};
            ReportCheckError(10, args, status);
            // Leaves the corner loop only; the next record is still checked.
            break;
        }
    }
    return 1;
}
