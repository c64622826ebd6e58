// The part sizes that the module's parts camera and head can recognise, the limits by holder, and
// the reporters of the placement part-size findings. The parts-camera type travels in the
// SubErrCode of the status; the reporters clear only the ErrCode so that it stays.
//
// Codes: kMsg7102 and kMsg7104 (size), kMsg7103 and kMsg7105 (height), kMsg7108 (location pin), kMsg54FF
// (pickup offsets), kMsgAB01 (side-light camera), kMsg5485 (high-resolution camera with a ZOM head).
#include "Engine/CDataCheckEngine.h"
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Board/CUnitCoreBoardData.h"
#include "ModuleClasses/Unit/ProdProg/Common/DisplayName.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"
#include "platform/NumericHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>

namespace {

using M = CUnitCoreModuleData;

constexpr std::uint32_t kSizeOffset = kMsg7104;
constexpr std::uint32_t kHighResSize = kMsg5485;

// Whole micrometres in 64 bits. The 0.1 makes up for products that land just under a whole number,
// so a part of exactly 22.5 still meets a bound of 22500.
std::int64_t Um(double mm) { return TruncToInt64(mm * 1000.0 + 0.1); }

bool In(std::int32_t value, std::initializer_list<std::int32_t> set) {
    return std::find(set.begin(), set.end(), value) != set.end();
}

// Head sets of the size tests.
const std::initializer_list<std::int32_t> kHeadsA = {4, 8, 16, 17, 27};
// Set A with head 6 added. Camera types 0 and 5 and their like give head 6 the long/short rule;
// types 3 and 4 test set A without it.
const std::initializer_list<std::int32_t> kHeadsA6 = {4, 6, 8, 16, 17, 27};
// Heads that may take a part through IsCheckPartSize even when it is over the nominal limit.
const std::initializer_list<std::int32_t> kHeadsB = {1, 7, 9, 12, 26};
const std::initializer_list<std::int32_t> kHeadsW = {20, 25};  // ZK, ZW: the tool kind decides

// The camera types of the standard size test.
const std::initializer_list<std::int32_t> kStandardCameras = {0, 6, 9, 10, 19, 26};

// The parts-camera types that PutCameraTypeInStatus knows.
const std::initializer_list<std::int32_t> kKnownCameras = {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 19, 23, 24, 26};

// The size test of each camera type; a type of no row refuses every part.
struct CameraTest {
    // A row that copies a named list shares that list's array, so the named lists have to be
    // defined above the tables as namespace constants.
    std::initializer_list<std::int32_t> cameras;
    // `a` and `b` arrive unsorted; a row whose test wants the long side first sorts them itself.
    // The lambdas capture nothing, which lets them be plain function pointers.
    int (*test)(M&, std::int16_t placement, double limit, std::int16_t head, std::int16_t tool, double a, double b,
                ErrStatus* status);
};
// Each type in kKnownCameras has one row here. A new camera type needs an entry in kKnownCameras,
// a row here and rows in kReportLimits, or it is refused or shown with zero limits.
const CameraTest kCameraTests[] = {
    {kStandardCameras,
     [](M& m, std::int16_t p, double limit, std::int16_t head, std::int16_t tool, double a, double b, ErrStatus* s) {
         return m.IsPartSizeOkForCameraType0(p, limit, head, tool, std::max(a, b), std::min(a, b), s);
     }},
    {{1}, [](M& m, std::int16_t, double, std::int16_t, std::int16_t, double a, double b, ErrStatus*) {
         return m.IsPartSizeOkForCameraType1(std::max(a, b), std::min(a, b));
     }},
    {{24}, [](M& m, std::int16_t, double, std::int16_t, std::int16_t, double a, double b, ErrStatus*) {
         return m.IsPartSizeOkForCameraType24(std::max(a, b), std::min(a, b));
     }},
    {{2}, [](M& m, std::int16_t, double, std::int16_t, std::int16_t, double a, double b, ErrStatus*) {
         return m.IsPartSizeOkForCameraType2(std::max(a, b), std::min(a, b));
     }},
    {{3}, [](M& m, std::int16_t, double, std::int16_t head, std::int16_t, double a, double b, ErrStatus*) {
         return m.IsPartSizeOkForCameraType3(head, std::max(a, b), std::min(a, b));
     }},
    {{4}, [](M& m, std::int16_t, double, std::int16_t head, std::int16_t, double a, double b, ErrStatus*) {
         // Passed unsorted, as the bounds written in this test are the same for both sides.
         return m.IsPartSizeOkForCameraType4(head, a, b);
     }},
    {{5, 23}, [](M& m, std::int16_t, double limit, std::int16_t head, std::int16_t tool, double a, double b, ErrStatus*) {
         return m.IsPartSizeOkForCameraType5(limit, head, tool, std::max(a, b), std::min(a, b));
     }},
    {{7, 11}, [](M& m, std::int16_t, double, std::int16_t head, std::int16_t, double a, double b, ErrStatus*) {
         return m.IsPartSizeOkForCameraType7(head, std::max(a, b), std::min(a, b));
     }},
};

// The limits that a size finding shows, by camera type and head (an empty head list: any other
// head); a camera type of no row shows 0 / 0. The nominal limit is the caller's unless given.
constexpr double kCallersNominal = -1.0;
constexpr double kRevisionNominal = -2.0;  // 15.3 up to module revision 1, else 25.0
struct ReportLimits {
    std::initializer_list<std::int32_t> cameras, heads;
    // A negative `nominal` is a marker and not a length; ReportUnsupportedPartSize compares it for
    // equality with the two constants above.
    double nominal, longSide, shortSide;
    bool alternative = true;  // the head's diagonal rule may be shown beside
};
// The first match wins, so rows that name heads stand before the row with the empty list. Camera 3
// shows 57 / 7 for head 8 but 10 / 10 for head 5. These numbers are for display only; the size
// tests carry their own, and a changed bound must be changed in both places.
const ReportLimits kReportLimits[] = {
    {kStandardCameras, kHeadsW, kCallersNominal, 102, 32},
    {kStandardCameras, {}, kCallersNominal, 180, 32},
    {{1}, {}, kCallersNominal, 150, 35},
    {{24}, {}, kCallersNominal, 150, 35},  // the limits that its size test applies
    {{2}, {}, kCallersNominal, 22.5, 12},
    {{3}, kHeadsA, kRevisionNominal, 57, 7},
    {{3}, {}, 10, 10, 10},
    {{4}, {4, 16, 27}, kCallersNominal, 25, 25},
    {{4}, {5}, kCallersNominal, 15, 15, false},
    {{4}, {}, kCallersNominal, 0, 0},
    {{5, 23}, kHeadsW, kCallersNominal, 100, 32},
    {{5, 23}, {}, kCallersNominal, 180, 32},
    {{7, 11}, {4, 16, 27}, 48, 121.5, 28},
    {{7, 11}, {8, 17}, 28, 28, 28},
    {{7, 11}, {5}, 15, 15, 15, false},
    {{7, 11}, {}, kCallersNominal, 0, 0},
};
const ReportLimits kNoLimits = {{}, {}, kCallersNominal, 0, 0};

const ReportLimits& ReportLimitsOf(std::int32_t camera, std::int32_t head) {
    for (const ReportLimits& row : kReportLimits)
        if (In(camera, row.cameras) && (row.heads.size() == 0 || In(head, row.heads))) return row;
    return kNoLimits;
}

// The long-side length above which camera type 3 limits a part of the heads of set A.
double HighResNominal(std::int16_t revision) { return revision <= 1 ? 15.3 : 25.0; }

// "ALL" when the long/short rule applies beside the nominal limit, "ONE" when it alone applies,
// empty for a camera type the size tests do not know.
const char* ScopeText(std::int32_t camera, std::int32_t head, std::int32_t tool) {
    // The long/short rule needs a head of set A6, or head 20 or 25 with tool 1. Camera 5 with head
    // 20 gives "ALL" for tool 1 and "ONE" for tool 2.
    const bool wide = In(head, kHeadsA6) || (In(head, kHeadsW) && tool == 1);
    if ((In(camera, {0, 5, 6, 9, 10, 19, 23, 24, 26}) && wide) || (camera == 3 && In(head, kHeadsA)) ||
        (In(camera, {7, 11}) && In(head, {4, 16, 27})))
        return "ALL";
    return In(camera, kKnownCameras) ? "ONE" : "";
}

template <std::size_t N>
void Format(char (&out)[N], const char* format, double value) {
    std::snprintf(out, N, format, value);
}

}  // namespace

// Has to run before the size tests and reporters, which read the camera type back from SubErrCode.
// An unknown type answers 0 and leaves the status as it was.
int CUnitCoreModuleData::PutCameraTypeInStatus(ErrStatus* status) {
    if (m_pModuleRecord == nullptr || status == nullptr) return 0;
    const std::int16_t camera = m_pModuleRecord->CameraType1;
    // A camera type of -1 is passed on as type 0, so the standard size test applies to it.
    if (camera == -1) {
        status->SubErrCode = 0;
        return 1;
    }
    if (!In(camera, kKnownCameras)) return 0;
    status->SubErrCode = static_cast<std::uint32_t>(camera);
    return 1;
}

// Writes to the same SubErrCode as PutCameraTypeInStatus, so a camera type put there earlier is
// lost and must be put again before a size test.
int CUnitCoreModuleData::PutMultiImageFlagInStatus(std::int16_t placement, ErrStatus* status) {
    CUnitCorePlaceSeq* places = PriPlaces();
    if (m_pModuleRecord == nullptr || places == nullptr || status == nullptr) return 0;
    // Both cameras have to be of type 0, 1 or 24; otherwise the answer is 0 and SubErrCode is not
    // touched.
    if (!In(m_pModuleRecord->CameraType1, {0, 1, 24}) || !In(m_pModuleRecord->CameraType2, {0, 1, 24})) return 0;
    std::int32_t multi = 0;
    std::int16_t vision = 0;
    ErrStatus own{0, 0};
    places->GetProgVAMultiImageFlag(placement, &multi, &own);
    places->GetProgVisionType(placement, &vision, &own);
    // Either source is enough: flag 1, 2 or 5, or a vision type from 241 to 243. A value that
    // could not be read stays 0 and counts as no multi-image.
    status->SubErrCode = In(multi, {1, 2, 5}) || (vision >= 241 && vision <= 243) ? 1 : 0;
    return 1;
}

// Changes only the limits its rules name, so the caller must fill in the normal limits first.
// `height` is written only for heads 20 and 25.
void CUnitCoreModuleData::GetHolderPartLimits(std::int16_t placement, std::int16_t head, std::int16_t secondHead,
                                              std::int16_t tool, double* size, double* size2, double* height) {
    std::int16_t holder = 0;
    ErrStatus own{0, 0};
    CUnitCorePlaceSeq* places = PriPlaces();
    if (places != nullptr) places->GetProgHolderNum(placement, &holder, &own);
    // Parity of the holder's last two digits: 103 gives 3, odd. A holder that cannot be read stays
    // 0 and counts as even, which gives head 2 the 12.0 limit.
    const bool odd = holder % 100 % 2 != 0;
    if (head == 2 && !odd) *size = 12.0;
    if (In(head, {1, 7, 9, 12}) && odd) *size = 7.5;
    if (head == 26 && !odd) *size = 7.5;
    if (head == 15 && odd) *size = 5.0;
    // A second head that sets its own limit returns at once, so the tool rules at the end are not
    // reached for that pair.
    if (secondHead == 2 && !odd) {
        *size2 = 12.0;
        return;
    }
    if (In(secondHead, {1, 7, 9, 12}) && odd) {
        *size2 = 7.5;
        return;
    }
    if (!In(head, kHeadsW)) return;
    // The tool kind overrides size and height together. Tool 3 with holder 103 gives 7.5 and 3.0,
    // with holder 104 it gives 5.0 and 3.0; an unknown tool gives 0, which no real part meets.
    switch (tool) {
        case 1: *size = 102.0, *height = 25.4; break;
        case 2: *size = 15.0, *height = 6.5; break;
        case 3: *size = odd ? 7.5 : 5.0, *height = 3.0; break;
        default: *size = 0, *height = 0; break;
    }
}

int CUnitCoreModuleData::IsPartSizeOkForCameraType0(std::int16_t placement, double limit, std::int16_t head,
                                                    std::int16_t tool, double longSide, double shortSide,
                                                    ErrStatus* status) {
    if (In(head, kHeadsA6)) {
        if (Um(longSide) > 180000) return 0;
        // Over the nominal limit a part still passes if it is narrow. With a limit of 45, 60 x 30
        // passes and 60 x 33 does not; above 180 the width no longer helps.
        return Um(longSide) <= Um(limit) || Um(shortSide) <= 32000 ? 1 : 0;
    }
    CUnitCorePlaceSeq* places = PriPlaces();
    double diagonal = 0;
    ErrStatus own{0, 0};
    if (places != nullptr) places->GetProgVAPartDiagonal(placement, &diagonal, &own);
    if (In(head, kHeadsW)) {
        if (tool == 1 || tool == 2) return MmToUm(longSide) <= MmToUm(limit) ? 1 : 0;
        // Tool 3 needs the placement data, and its null check here also covers the uses of
        // `places` below.
        if (tool != 3 || places == nullptr) return 0;
        if (CUnitCorePlaceSeq::IsCheckPartSize3(placement, longSide, shortSide, diagonal)) return 1;
        std::int16_t holder = 0;
        // A part that fails the first rule gets a second chance only with an odd holder; an unread
        // or even one refuses it.
        if (!places->GetProgHolderNum(placement, &holder, &own) || holder % 100 % 2 == 0) return 0;
        return places->IsCheckPartSize4(placement, diagonal, status != nullptr ? status : &own) ? 1 : 0;
    }
    // This rule can only admit a part. One that fails it still goes on to the nominal limit, and
    // the same holds for head 15 on the next line.
    if (In(head, kHeadsB) && CUnitCorePlaceSeq::IsCheckPartSize(longSide, shortSide) == 1) return 1;
    if (head == 15 && CUnitCorePlaceSeq::IsCheckPartSizeByHead(placement, longSide, shortSide, diagonal)) return 1;
    // For these heads IsCheckPartSize2 decides alone and `limit` plays no part.
    if (head == 10 || head == 19) return CUnitCorePlaceSeq::IsCheckPartSize2(longSide, shortSide);
    return Um(longSide) <= Um(limit) ? 1 : 0;
}

int CUnitCoreModuleData::IsPartSizeOkForCameraType1(double longSide, double shortSide) const {
    // Both sides must fit, whatever the length: 50 x 36 is refused here but passes for camera type
    // 24.
    return Um(longSide) <= 150000 && Um(shortSide) <= 35000 ? 1 : 0;
}

int CUnitCoreModuleData::IsPartSizeOkForCameraType24(double longSide, double shortSide) const {
    if (Um(longSide) > 150000) return 0;
    // The width counts only for parts longer than 50 mm: 50 x 50 passes, 51 x 36 is refused.
    return Um(longSide) <= 50000 || Um(shortSide) <= 35000 ? 1 : 0;
}

int CUnitCoreModuleData::IsPartSizeOkForCameraType2(double longSide, double shortSide) const {
    return Um(longSide) <= 22500 && Um(shortSide) <= 12000 ? 1 : 0;
}

int CUnitCoreModuleData::IsPartSizeOkForCameraType3(std::int16_t head, double longSide, double shortSide) const {
    if (In(head, kHeadsA)) {
        // Without a module record the revision counts as 0, which selects the smaller length of
        // 15.3.
        const std::int16_t revision = m_pModuleRecord != nullptr ? m_pModuleRecord->ModuleRevision : 0;
        if (Um(longSide) <= Um(HighResNominal(revision))) return 1;
        // Second chance for long, narrow parts. At revision 1 a 20 x 6 part passes here and 20 x 8
        // does not; from revision 2 both pass above, being under 25.
        return Um(longSide) <= 57000 && Um(shortSide) <= 7000 ? 1 : 0;
    }
    if (In(head, {5, 10, 19})) return Um(longSide) <= 10000 ? 1 : 0;
    // Heads outside the two sets have no size bound with this camera.
    return 1;
}

int CUnitCoreModuleData::IsPartSizeOkForCameraType4(std::int16_t head, double sizeX, double sizeY) const {
    if (In(head, kHeadsA)) return Um(sizeX) <= 25000 && Um(sizeY) <= 25000 ? 1 : 0;
    if (head == 5) return Um(sizeX) <= 15000 && Um(sizeY) <= 15000 ? 1 : 0;
    if (head == 10 || head == 19) return CUnitCorePlaceSeq::IsCheckPartSize2(sizeX, sizeY);
    return 1;
}

int CUnitCoreModuleData::IsPartSizeOkForCameraType5(double limit, std::int16_t head, std::int16_t tool,
                                                    double longSide, double shortSide) const {
    if (In(head, kHeadsA6)) {
        if (Um(longSide) > 180000) return 0;
        return Um(longSide) <= Um(limit) || Um(shortSide) <= 32000 ? 1 : 0;
    }
    if (In(head, {3, 11, 18})) return Um(longSide) <= Um(limit) ? 1 : 0;
    if (In(head, kHeadsW)) {
        if (tool == 1) {
            // Tool 1 follows the same pattern as the heads of set A6 but ends at 100 mm in place
            // of 180.
            if (MmToUm(longSide) > MmToUm(100.0)) return 0;
            return MmToUm(longSide) <= MmToUm(limit) || MmToUm(shortSide) <= MmToUm(32.0) ? 1 : 0;
        }
        // Tool 3 may pass by the small-part rule; if not, it shares the square bound at the end
        // with tool 2, while any other tool is refused.
        if (tool == 3 && CUnitCorePlaceSeq::IsCheckPartSize(longSide, shortSide) == 1) return 1;
        if (tool != 2 && tool != 3) return 0;
    }
    if (head == 12 && CUnitCorePlaceSeq::IsCheckPartSize(longSide, shortSide) == 1) return 1;
    // The nominal limit is capped at 74 mm: a limit of 80 gives 74000, one of 7.5 stays 7500.
    const std::int64_t bound = std::min<std::int64_t>(Um(limit), 74000);
    return Um(longSide) <= bound && Um(shortSide) <= bound ? 1 : 0;
}

int CUnitCoreModuleData::IsPartSizeOkForCameraType7(std::int16_t head, double longSide, double shortSide) const {
    if (In(head, {4, 16, 27})) {
        if (Um(longSide) > 121500) return 0;
        // Up to 48 mm the width is free, beyond that it may be 28 at most: 48 x 40 passes, 60 x 30
        // is refused.
        return Um(longSide) <= 48000 || Um(shortSide) <= 28000 ? 1 : 0;
    }
    if (head == 8 || head == 17) return Um(longSide) <= 28000 ? 1 : 0;
    if (head == 5) return Um(longSide) <= 15000 ? 1 : 0;
    if (head == 10 || head == 19) return CUnitCorePlaceSeq::IsCheckPartSize2(longSide, shortSide);
    return 1;
}

// The camera type is taken from SubErrCode, so `status` must not be null and PutCameraTypeInStatus
// must have filled it.
int CUnitCoreModuleData::IsPartSizeOkForCamera(std::int16_t placement, double limit, std::int16_t head,
                                               std::int16_t tool, double a, double b, ErrStatus* status) {
    const std::int32_t camera = static_cast<std::int32_t>(status->SubErrCode);
    for (const CameraTest& row : kCameraTests)
        if (In(camera, row.cameras)) {
            // The test gets a status of its own, so whatever it writes cannot overwrite the camera
            // type in the caller's.
            ErrStatus own{0, 0};
            return row.test(*this, placement, limit, head, tool, a, b, &own);
        }
    return 0;
}

// Expects ErrCode to hold the finding's code and SubErrCode the camera type. The limits shown come
// from the table for that camera and head, not from the test that refused the part.
int CUnitCoreModuleData::ReportUnsupportedPartSize(std::int16_t placement, double sizeX, double sizeY, double limit,
                                                   std::int16_t head, std::int16_t, std::int16_t tool,
                                                   ErrStatus* status) {
    CUnitCorePlaceSeq* places = PriPlaces();
    if (places == nullptr || m_pModuleRecord == nullptr) return 0;
    ErrStatus own{0, 0};
    double offsetX = 0, offsetY = 0, fullX = 0, fullY = 0;
    // Only this code brings in the pickup offsets. For other codes the offsets and the full sizes
    // stay 0 and are shown as such.
    if (status->ErrCode == kSizeOffset) {
        places->GetProgPickOffsetX(placement, &offsetX, &own);
        places->GetProgPickOffsetY(placement, &offsetY, &own);
        fullX = sizeX, fullY = sizeY;
        // An off-centre pickup costs its distance on both sides, hence twice the offset whatever
        // its sign: 10.0 with offset -0.5 is shown as 9.0, with 10.0 as the full size.
        sizeX -= 2 * std::fabs(offsetX);
        sizeY -= 2 * std::fabs(offsetY);
    }
    const std::int32_t camera = static_cast<std::int32_t>(status->SubErrCode);
    const ReportLimits& limits = ReportLimitsOf(camera, head);
    // The table's nominal replaces the caller's limit unless it is the marker kCallersNominal.
    // Camera 3 with head 8 shows 15.3 at revision 1 and 25.0 at revision 2.
    if (limits.nominal == kRevisionNominal) limit = HighResNominal(m_pModuleRecord->ModuleRevision);
    else if (limits.nominal != kCallersNominal) limit = limits.nominal;

    // The head's diagonal rule, shown when the part or its unreduced size breaks it.
    const char* altHead = "NONE";
    double altLong = 0, altShort = 0;
    // Rows with `alternative` false, those of head 5 with cameras 4, 7 and 11, skip this part, and
    // their texts keep "NONE" and zeros.
    if (limits.alternative) {
        double diagonal = 0;
        places->GetProgVAPartDiagonal(placement, &diagonal, &own);
        if (In(head, kHeadsB) || (In(head, kHeadsW) && tool == 3)) {
            if (CUnitCorePlaceSeq::IsCheckPartSize(sizeX, sizeY) != 1 || CUnitCorePlaceSeq::IsCheckPartSize(fullX, fullY) != 1)
                altHead = "ZIV", altLong = 7.6, altShort = 6.0;
        } else if (head == 15) {
            if (!CUnitCorePlaceSeq::IsCheckPartSizeByHead(placement, sizeX, sizeY, diagonal) ||
                !CUnitCorePlaceSeq::IsCheckPartSizeByHead(placement, fullX, fullY, diagonal))
                altHead = "ZAN", altLong = 3.69, altShort = 3.2;
        } else if ((head == 10 || head == 19) && In(camera, {0, 4, 6, 7, 9, 10, 11, 19, 26})) {
            if (!CUnitCorePlaceSeq::IsCheckPartSize2(sizeX, sizeY) || !CUnitCorePlaceSeq::IsCheckPartSize2(fullX, fullY))
                altHead = "ZUV", altLong = 21.5, altShort = 16.0;
        }
    }

    std::int16_t board = 0;
    char ref[64] = {};
    places->GetProgBoardNum(placement, &board, &own);
    places->GetProgRef(placement, ref, &own);
    // The buffer numbers are positions in the message. Positions 2, 12 and 13 have no buffer
    // because they take the reference, the scope text and the head text directly.
    char a1[16], a3[32], a4[32], a5[32], a6[32], a7[32], a8[32], a9[32], a10[32], a11[32], a14[32], a15[32];
    std::snprintf(a1, sizeof a1, "%d", board);
    Format(a3, "%5.3f", sizeX), Format(a4, "%5.3f", sizeY), Format(a5, "%5.3f", offsetX), Format(a6, "%5.3f", offsetY);
    Format(a7, "%5.3f", fullX), Format(a8, "%5.3f", fullY), Format(a9, "%5.3f", limit);
    Format(a10, "%10.3f", limits.longSide), Format(a11, "%10.3f", limits.shortSide);
    Format(a14, "%5.3f", altLong), Format(a15, "%5.3f", altShort);
    const char* args[] = {a1, ref, a3, a4, a5, a6, a7, a8, a9, a10, a11, ScopeText(camera, head, tool), altHead, a14, a15};
    return PriReportKeepCamera(15, args, status);
}

// Shows height and limit as they stand when the panel rests in a palette. Missing board data is no
// obstacle; thickness and pallet are then shown as 0.
int CUnitCoreModuleData::ReportUnsupportedPartHeight(std::int16_t placement, double height, double limit,
                                                     std::int32_t panel, ErrStatus* status) {
    CUnitCorePlaceSeq* places = PriPlaces();
    CUnitCoreBoardData* boardData = CUnitCoreBoardData::GetInstance(CoreIndex());
    if (places == nullptr) return 0;
    ErrStatus own{0, 0};
    double thickness = 0, pallet = 0;
    if (boardData != nullptr) {
        boardData->GetProgPanelThickness(&thickness, &own);
        boardData->GetProgPaletteThickness(&pallet, &own);
    }
    double drawer = thickness - pallet;
    // The difference counts only with a palette, a nonzero `panel` and a panel at least as thick
    // as the palette.
    if (pallet == 0 || drawer < 0 || panel == 0) drawer = 0;
    std::int16_t board = 0;
    char ref[64] = {};
    places->GetProgBoardNum(placement, &board, &own);
    places->GetProgRef(placement, ref, &own);
    char a1[16], a3[32], a4[32], a5[32], a6[32], a7[32];
    std::snprintf(a1, sizeof a1, "%d", board);
    // Half the difference goes on both height and limit, so the excess shown is unchanged.
    // Thickness 3 and pallet 1 turn 7.0 against 6.5 into 8.0 against 7.5.
    Format(a3, "%5.3f", height), Format(a4, "%5.3f", thickness), Format(a5, "%5.3f", pallet);
    Format(a6, "%5.3f", height + drawer / 2), Format(a7, "%5.3f", limit + drawer / 2);
    const char* args[] = {a1, ref, a3, a4, a5, a6, a7};
    return PriReportKeepCamera(7, args, status);
}

// Gives the sizes three decimals but the offsets two. As with the other reporters here, the caller
// sets the ErrCode beforehand.
int CUnitCoreModuleData::ReportPickOffsetPartSize(std::int16_t placement, double sizeX, double sizeY, double offsetX,
                                                  double offsetY, ErrStatus* status) {
    CUnitCorePlaceSeq* places = PriPlaces();
    if (places == nullptr) return 0;
    ErrStatus own{0, 0};
    char shape[kPartTextSize + 1] = {};
    places->GetProgShapeName(placement, shape, &own);
    char a2[32], a3[32], a4[32], a5[32];
    Format(a2, "%5.3f", sizeX), Format(a3, "%5.3f", sizeY), Format(a4, "%5.2f", offsetX), Format(a5, "%5.2f", offsetY);
    const char* args[] = {shape, a2, a3, a4, a5};
    return PriReportKeepCamera(5, args, status);
}

int CUnitCoreModuleData::ReportLocationPinPartHeight(std::int16_t placement, double height, double pinLength,
                                                     double tolerance, ErrStatus* status) {
    CUnitCorePlaceSeq* places = PriPlaces();
    if (places == nullptr) return 0;
    ErrStatus own{0, 0};
    std::int16_t board = 0;
    char ref[64] = {};
    places->GetProgBoardNum(placement, &board, &own);
    places->GetProgRef(placement, ref, &own);
    char a1[16], a3[32], a4[32], a5[32];
    std::snprintf(a1, sizeof a1, "%d", board);
    Format(a3, "%5.3f", height), Format(a4, "%.1f", pinLength), Format(a5, "%5.3f", tolerance);
    const char* args[] = {a1, ref, a3, a4, a5};
    return PriReportKeepCamera(5, args, status);
}

int CUnitCoreModuleData::ReportSideLightCameraPartSize(std::int16_t placement, std::int16_t head, std::int16_t,
                                                       double sizeX, double sizeY, double offsetX, double offsetY,
                                                       ErrStatus* status) {
    CUnitCorePlaceSeq* places = PriPlaces();
    if (places == nullptr || m_pModuleRecord == nullptr) return 0;
    ErrStatus own{0, 0};
    char headName[DISPLAY_NAME_MAX] = {}, camera[DISPLAY_NAME_MAX] = {}, position[DISPLAY_NAME_MAX] = {};
    GetHeadTypeName(static_cast<std::uint16_t>(head), headName);
    GetCameraTypeName(m_pModuleRecord->CameraType1, camera);
    GetCameraPosName(static_cast<std::uint16_t>(m_pModuleRecord->CameraPos1), position);
    char shape[kPartTextSize + 1] = {};
    places->GetProgShapeName(placement, shape, &own);
    char a5[32], a6[32], a7[32], a8[32];
    Format(a5, "%5.2f", sizeX), Format(a6, "%5.2f", sizeY), Format(a7, "%5.2f", offsetX), Format(a8, "%5.2f", offsetY);
    const char* args[] = {headName, camera, position, shape, a5, a6, a7, a8};
    return PriReportKeepCamera(8, args, status);
}

int CUnitCoreModuleData::CheckHighResCameraPartSize(std::int16_t placement, std::int16_t head, std::int16_t, double a,
                                                    double b, ErrStatus* status) {
    // Applies only to camera type 3 with head 8 or 17 and a long side over 10 mm; a part of
    // exactly 10.0 raises nothing.
    if (status->SubErrCode != 3 || (head != 8 && head != 17) || Um(std::max(a, b)) <= 10000) return 1;
    CUnitCorePlaceSeq* places = PriPlaces();
    if (places == nullptr) return 1;
    ErrStatus own{0, 0};
    char partNum[kPartTextSize + 1] = {}, shape[kPartTextSize + 1] = {};
    places->GetProgPartNum(placement, partNum, &own);
    places->GetProgShapeName(placement, shape, &own);
    const char* args[] = {partNum, shape};
    // Sets its own code, and the reporter clears it again afterwards. SubErrCode is still 3, and
    // the answer is 1 with or without a finding.
    status->ErrCode = kHighResSize;
    PriReportKeepCamera(2, args, status);
    return 1;
}

int CUnitCoreModuleData::GetPlacePartGeometry(std::int16_t placement, double* sizeX, double* sizeY, double* height,
                                              ErrStatus* status) {
    CUnitCorePlaceSeq* places = PriPlaces();
    std::int32_t x = 0, y = 0;
    double h = 0, pin = 0;
    // The getters run in turn and the first failure ends the chain, leaving the caller's status
    // with that getter. The outputs are written only after all three succeed, and the pin length
    // is then added to the height.
    if (places == nullptr || !places->GetProgVAPartSizeXY(placement, &x, &y, status) ||
        !places->GetProgHeight(placement, &h, status) || !places->GetProgPinLength(placement, &pin, status))
        return 0;
    *sizeX = static_cast<std::uint32_t>(x) / 1000.0;
    *sizeY = static_cast<std::uint32_t>(y) / 1000.0;
    *height = h + pin;
    return 1;
}

// Looked up afresh on each call and may be null, so the methods here test the result before using
// it.
CUnitCorePlaceSeq* CUnitCoreModuleData::PriPlaces() const { return CUnitCorePlaceSeq::GetInstance(CoreIndex()); }

int CUnitCoreModuleData::PriReportKeepCamera(int count, const char* const* args, ErrStatus* status) const {
    ReportArgs block;
    // The block holds bare addresses of the texts, so the caller's buffers must stay alive until
    // ReportError returns. No more than ReportArgs::kCount of them are stored.
    for (int i = 0; i < count && i < ReportArgs::kCount; ++i) block.word[i] = reinterpret_cast<std::uintptr_t>(args[i]);
    // Without an engine the finding is dropped, yet the code is still cleared and the answer is
    // still 1.
    if (CDataCheckEngine* engine = CDataCheckEngine::GetInstance())
        engine->ReportError(status, static_cast<std::uint16_t>(count), block);
    // Cleared only after the engine has been given the status. Resetting the whole status would
    // turn the camera type into 0, and a later size test would run as if for a type 0 camera.
    status->ErrCode = 0;
    return 1;
}
