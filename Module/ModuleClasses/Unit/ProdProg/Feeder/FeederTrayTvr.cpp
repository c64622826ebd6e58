// Tray cavities that the mark camera cannot reach for top-view recognition (TVR) of their part:
// the cavity positions of a tray unit, tray feeder or stacked tray unit against the module's
// stroke.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"

#include "Common/TextHelpers.h"
#include "ModuleClasses/Unit/ProdProg/AVL/CUnitCoreAVLData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/Package/CUnitCorePartPackage.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "ModuleClasses/Unit/ProdProg/Shared/SlotCenterPos.h"
#include "ModuleClasses/Unit/ProdProg/Shared/SlotNumbering.h"
#include "ModuleClasses/Unit/ProdProg/Trough/CTroughDesignDataManager.h"
#include "platform/ErrorReport.h"
#include "platform/NumericHelpers.h"
#include "platform/Trace.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// CheckTrayCavityPosForMC picks one of these three codes from the pick, direction check and place
// settings of the part.
constexpr std::uint32_t kTvrPickUp = kMsg5745;
constexpr std::uint32_t kTvrChkDir = kMsg5746;
constexpr std::uint32_t kTvrPickPlace = kMsg5747;

// 1 when the edges (micrometres) of a cavity lie within the stroke, seen from the TVR point.
bool IsCavityEdgeReachable(const TrayCavityInfo& t, std::int32_t e1, std::int32_t e2) {
    // A stroke short of both edges fails at once. Otherwise the middle of the edges, less the Y of
    // the TVR point, must lie within the stroke. With a stroke of 300 mm and edges at 295000 and
    // 305000 the middle is 300000: a TVR point of 0 passes, while one of -2 mm asks for 302000 and
    // fails.
    const std::int32_t s = MmToUm(t.Stroke);
    if (s < e1 && s < e2) return false;
    return s >= (e1 + e2) / 2 - MmToUm(t.TvrPointY);
}

}  // namespace

// Source 1 takes the TVR settings from the part number, source 0 from the part's shape; any other
// source is reported as an internal error. The answer 1 means that a source was found, as the
// results of the single reads are not tested. On 0 the caller can still look at use->source.
int CUnitCoreFeederData::PriTvrSettings(std::int16_t partNum, const char* func, TvrUse* use) const {
    CUnitCorePartNum* parts = CUnitCorePartNum::GetInstance(m_eOwnJobArea);
    CUnitCorePartShape* shapes = CUnitCorePartShape::GetInstance(m_eOwnJobArea);
    ErrStatus local{0, 0};
    if (parts == nullptr || shapes == nullptr || !parts->GetProgTVRDataToUse(partNum, &use->source, &local)) return 0;
    if (use->source == 1) {
        parts->GetProgTvrPickUpUsing(partNum, &use->pick, &local);
        parts->GetProgTvrPlaceUsing(partNum, &use->place, &local);
        parts->GetProgTvrChkDir(partNum, &use->chkDir, &local);
        parts->GetProgTvrRecogPosX(partNum, &use->recogX, &local);
        parts->GetProgTvrRecogPosY(partNum, &use->recogY, &local);
        parts->GetProgTvrChkDirPosX(partNum, &use->chkDirX, &local);
        parts->GetProgTvrChkDirPosY(partNum, &use->chkDirY, &local);
        return 1;
    }
    std::int16_t shape = 0;
    if (use->source == 0 && parts->GetProgPartShapeIdx(partNum, &shape, &local)) {
        shapes->GetProgTvrPickUpUsing(shape, &use->pick, &local);
        shapes->GetProgTvrPlaceUsing(shape, &use->place, &local);
        shapes->GetProgTvrChkDir(shape, &use->chkDir, &local);
        shapes->GetProgTvrRecogPosX(shape, &use->recogX, &local);
        shapes->GetProgTvrRecogPosY(shape, &use->recogY, &local);
        shapes->GetProgTvrChkDirPosX(shape, &use->chkDirX, &local);
        shapes->GetProgTvrChkDirPosY(shape, &use->chkDirY, &local);
        return 1;
    }
    if (use->source == 0) return 0;
    TracePrintf("!!!%s %d", func, static_cast<int>(use->source));
    ReportInternalError(ERR_NULL_OBJECT, kUnitCode, ClassName(), func, REPORT_APPLICATION, __LINE__);
    return 0;
}

// Answers 1 for the three combinations that need the stroke check: pick-up alone, pick-up 1
// together with place, and direction check alone. CheckTrayCavityPosForMC tests the same
// combinations to choose its message code, so a change to one must be made in both.
int CUnitCoreFeederData::PriStrokeCheckTVRParts(std::int16_t partNum) const {
    TvrUse u;
    if (!PriTvrSettings(partNum, "PriStrokeCheckTVRParts", &u)) return 0;
    if (u.pick != 0 && u.chkDir == 0 && u.place == 0) return 1;
    if (u.pick == 1 && u.chkDir == 0 && u.place == 1) {
        std::int16_t stand = 0;
        ErrStatus local{0, 0};
        CUnitCorePartNum* parts = CUnitCorePartNum::GetInstance(m_eOwnJobArea);
        // A part with both pick-up and place recognition is left out of the check when its TVR
        // stand setting is 2.
        if (parts != nullptr && parts->GetProgUseTVRStand(partNum, &stand, &local) && stand == 2)
            return Trace("TVRStrokeCheck NoExe"), 0;
        return 1;
    }
    return u.pick == 0 && u.chkDir == 1 && u.place == 0 ? 1 : 0;
}

// Module data that cannot be read is traced and answered with 1, leaving x and y as the caller set
// them. The answer 0 means that the lookup found no centre for the position, or that the advance
// value is neither 0 nor 1.
int CUnitCoreFeederData::PriGetSlotCenterPos(std::int32_t unitPos, double* x, double* y) const {
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(m_eOwnJobArea);
    std::uint32_t kind = 0;
    std::int16_t type = 0, revision = 0, advance = 0;
    ErrStatus local{0, 0};
    if (module == nullptr || !module->GetProgModuleKind(&kind, &local)) return Trace("GetModuleStroke NGType"), 1;
    // For kinds 1 and 2 the module type decides which slot table is used, and only types 1 and 2
    // are accepted. Other kinds go to the lookup unchanged.
    if (kind == 1 || kind == 2) {
        if (!module->GetProgModuleType(&type, &local) || (type != 1 && type != 2))
            return Trace("GetModuleStroke NGType"), 1;
        kind = static_cast<std::uint32_t>(type);
    }
    if (!module->GetProgModuleRevision(&revision, &local)) return Trace("GetModuleStroke ModuleRevERR"), 1;
    if (!module->GetProgModuleType(&type, &local)) return Trace("GetModuleStroke ModuleTypeERR"), 1;
    module->GetProgVAdvance(&advance, &local);
    if (advance == 0) {
        if (GetSlotCenterPos(kind, revision, unitPos, x, y)) return 1;
        TracePrintf("!!!!!PriGetSlotCenterPos Sl %d", static_cast<int>(unitPos));
        return 0;
    }
    if (advance == 1) {
        if (GetSlotCenterPos_VAd(kind, revision, unitPos, x, y)) return 1;
        TracePrintf("!!!!!PriGetSlotCenterPos Sl_VAd %d", static_cast<int>(unitPos));
        return 0;
    }
    Trace("???PriGetSlotCenterPos VAd");
    return 0;
}

// Gathers what the reach test needs, in millimetres: tray size and pitch, slot centre, part size
// as it lies in the tray, and the TVR point. It resets *t first, so anything the caller wants to
// add, such as UnitOffset, must be set afterwards.
int CUnitCoreFeederData::GetTrayCavityInfo(std::int32_t unitPos, std::int32_t feederId, std::int32_t subSlot,
                                           std::int16_t partNum, std::int16_t package, double stroke,
                                           TrayCavityInfo* t) const {
    *t = TrayCavityInfo{};
    t->Stroke = stroke;
    CUnitCorePartPackage* packages = CUnitCorePartPackage::GetInstance(m_eOwnJobArea);
    CUnitCorePartNum* parts = CUnitCorePartNum::GetInstance(m_eOwnJobArea);
    CUnitCorePartShape* shapes = CUnitCorePartShape::GetInstance(m_eOwnJobArea);
    ErrStatus local{0, 0};
    if (packages == nullptr || parts == nullptr || shapes == nullptr) return 0;
    const FeederRecord* f = PriFind(unitPos, feederId, subSlot);
    // A position without a feeder record is treated as tray direction 0.
    t->TrayDirection = f != nullptr ? f->TrayDirection : 0;
    packages->GetProgTrayLength(package, &t->TrayLength, &local);
    packages->GetProgTrayWidth(package, &t->TrayWidth, &local);
    packages->GetProgTray1stPickupPosX(package, &t->FirstPickupX, &local);
    packages->GetProgTray1stPickupPosY(package, &t->FirstPickupY, &local);
    double x = 0, y = 0;
    if (!PriGetSlotCenterPos(unitPos, &x, &y)) return Trace("TrayCavityPosForMarkCamera Sl"), 0;
    // The centre is used as a distance without sign and scaled down by 1000 to match the other
    // lengths: a y of -123400 becomes 123.4.
    t->SlotCentreX = std::fabs(x) / 1000;
    t->SlotCentreY = std::fabs(y) / 1000;
    std::int16_t shape = 0, d = 0;
    double length = 0, width = 0;
    parts->GetProgPartShapeIdx(partNum, &shape, &local);
    shapes->GetProgLength(shape, &length, &local);
    shapes->GetProgWidth(shape, &width, &local);
    parts->GetProgDirection(partNum, &d, &local);
    // A part direction of 1 or 3 is a quarter turn, which swaps the sides: length 8 and width 5
    // give an X size of 5 and a Y size of 8.
    if (d == 1 || d == 3) t->PartSizeX = width, t->PartSizeY = length;
    if (d == 0 || d == 2) t->PartSizeX = length, t->PartSizeY = width;
    TvrUse u;
    if (!PriTvrSettings(partNum, "GetTrayCavityInfo", &u)) return 0;
    // Tray and part direction both count quarter turns, so they add up: tray direction 1 and part
    // direction 2 give 270 degrees.
    const double angle = (t->TrayDirection + d) * 90.0;
    if (u.pick != 0) {
        RotatePoint(u.recogX, u.recogY, angle, &t->TvrPointX, &t->TvrPointY);
    } else if (u.chkDir == 0) {
        // With neither pick-up nor direction check there is no point to look at, so a part with
        // place recognition alone ends here with 0.
        return 0;
    } else if (length > 6.0 || width > 6.0) {
        // An offset over half the part size is tried at two opposite turns only, otherwise at all
        // four quarter turns. The lowest X and Y are kept, since a lower Y asks for more stroke in
        // IsCavityEdgeReachable. At angle 0 a point (3, 1) gives -3 and -3 over four turns, but -3
        // and -1 over two.
        const bool two = CTroughDesignDataManager::IsOffsetOverHalfSize(t->PartSizeX, t->PartSizeY, u.chkDirX,
                                                                        u.chkDirY) == 1;
        for (int turn = 0; turn < 4; turn += two ? 2 : 1) {
            double px = 0, py = 0;
            RotatePoint(u.chkDirX, u.chkDirY, angle + turn * 90.0, &px, &py);
            if (px < t->TvrPointX) t->TvrPointX = px;
            if (py < t->TvrPointY) t->TvrPointY = py;
        }
    }
    packages->GetProgTrayColumnQty(package, &t->ColumnQty, &local);
    packages->GetProgTrayRowQty(package, &t->RowQty, &local);
    packages->GetProgTrayColumnPitch(package, &t->ColumnPitch, &local);
    packages->GetProgTrayRowPitch(package, &t->RowPitch, &local);
    // Only this last read decides the answer; the quantity and pitch reads before it are not
    // tested.
    return packages->GetProgTrayInfo(package, t->Cavity, &local);
}

// Answers 0 when at least one cavity marked '1' is out of reach. The scan still runs to its end,
// so each such cavity is traced. An unknown tray direction is traced and answered with 1, leaving
// *last untouched.
int CUnitCoreFeederData::CheckTrayUnitCavityInfo(const TrayCavityInfo& t, std::int32_t* last) const {
    static const char* const kLabels[] = {"Dir0", "Dir90", "Dir180", "Dir270"};
    if (t.TrayDirection < 0 || t.TrayDirection > 3) return Trace("CheckTrayUnitCavityInfo Dir Unknown"), 1;
    const double u = t.UnitOffset + t.SlotCentreY;
    const bool byColumn = t.TrayDirection == 0 || t.TrayDirection == 2;
    // The package describes at most 128 columns and rows: cavities beyond are not tested.
    const int columns = t.ColumnQty < kTrayInfoSize ? t.ColumnQty : kTrayInfoSize;
    const int rows = t.RowQty < kTrayInfoSize ? t.RowQty : kTrayInfoSize;
    // The inner index runs along the stroke: rows for directions 0 and 2, columns for 1 and 3.
    // Reach depends on that index alone, so each pass of the outer loop leaves the same value in
    // *last.
    const int outer = byColumn ? columns : rows, inner = byColumn ? rows : columns;
    int answer = 1;
    for (int o = 0; o < outer; ++o)
        for (int i = 0; i < inner; ++i) {
            const int c = byColumn ? o : i, r = byColumn ? i : o;
            double centre = 0, half = 0;
            switch (t.TrayDirection) {
                // In directions 0 and 3 the first row or column lies farthest out, in 1 and 2
                // nearest. For direction 0 with u 200, tray width 150, first pick-up 10 and row
                // pitch 20, row index 2 has its centre at 200 + 150 - 10 - 40 = 300. A part size
                // of 8 puts the edges at 296 and 304.
                case 0: centre = u + t.TrayWidth - std::fabs(t.FirstPickupY) - r * t.RowPitch, half = t.PartSizeY / 2; break;
                case 1: centre = u + std::fabs(t.FirstPickupX) + c * t.ColumnPitch, half = t.PartSizeX / 2; break;
                case 2: centre = u + std::fabs(t.FirstPickupY) + r * t.RowPitch, half = t.PartSizeY / 2; break;
                default: centre = u + t.TrayLength - std::fabs(t.FirstPickupX) - c * t.ColumnPitch, half = t.PartSizeX / 2;
            }
            if (IsCavityEdgeReachable(t, MmToUm(centre - half), MmToUm(centre + half))) continue;
            *last = i;
            // An unmarked cavity does not change the answer, although it has already moved *last.
            if (t.Cavity[r][c] != '1') continue;
            TracePrintf("CheckTrayUnitCavityInfo %s,%d,%d", kLabels[t.TrayDirection], c, r);
            answer = 0;
        }
    return answer;
}

// Answers 0 for an adapter it does not know, -1 when every cavity is out of reach, and otherwise
// 1. With 1, either *reachable is true and no cavity test is needed, or t->UnitOffset has been set
// for that test.
int CUnitCoreFeederData::PriTrayFeederOffset(std::int32_t unitPos, std::int32_t feederId, TrayCavityInfo* t,
                                             bool* reachable) const {
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(m_eOwnJobArea);
    std::int32_t adapter = 0;
    ErrStatus local{0, 0};
    if (module == nullptr) return 0;
    // Unit positions 4 to 8 map to adapter indexes 0 to 4.
    module->GetProgTrayFeederAdapter1(static_cast<std::int16_t>(unitPos - 4), &adapter, &local);
    const bool w = unitPos <= 6;  // 4 to 6 a tray feeder of kind W, 7 and 8 of kind K
    // The last digit of the FeederID is the tray position: an ID ending in 3 gives n = 3 and s =
    // 2, which on adapter 1 of kind W means an offset of 61.5.
    const std::int32_t n = feederId % 10, s = n - 1;
    *reachable = false;
    // The unit offset (mm) of the tray position on the feeder's adapter.
    const auto offset = [t](double mm) { return t->UnitOffset = mm, 1; };
    // A tray position the adapter does not list is traced and then passes as reachable, so it
    // yields no finding.
    const auto unknown = [reachable]() { return Trace("CheckTrayCavityPosForMC TrayPos"), *reachable = true, 1; };
    if (w && adapter == 1) {
        if (s == 0 || s == 1) return *reachable = true, 1;
        if (s == 2 || s == 3) return offset(61.5);
        if (s == 4 || s == 5) return -1;  // every cavity out of reach
        return unknown();
    }
    if (w && adapter == 2) {
        if (s == 0) return *reachable = true, 1;
        return s == 1 ? offset(86.5) : unknown();
    }
    if (w && (adapter == 3 || adapter == 4)) return offset(2.0);
    if (!w && adapter == 0) return offset(5.0);
    // Positions 1 to 8 need no test; a last digit of 9 or 0 takes the offset.
    if (!w && adapter == 1) return n >= 1 && n <= 8 ? (*reachable = true, 1) : offset(248.0);
    if (!w && adapter == 2) {
        if (s >= 0 && s <= 2) return *reachable = true, 1;
        return s == 3 ? offset(263.5) : unknown();
    }
    if (!w && (adapter == 3 || adapter == 4)) {
        if (s == 0 || s == 1) return *reachable = true, 1;
        return s == 2 ? offset(230.2) : unknown();
    }
    Trace("?? TrayFeederAdapter");
    return 0;
}

// A finding goes out through the status and the error report, not through the return value: 1
// means that the check was carried out or did not apply, 0 that it could not be completed.
int CUnitCoreFeederData::CheckTrayCavityPosForMC(std::int32_t unitPos, std::int32_t feederId, std::int32_t subSlot,
                                                 std::int16_t partNum, std::int16_t package, double strokeY,
                                                 ErrStatus* status) {
    TvrUse u;
    // Missing settings under source 0 or 1 mean there is nothing to check; only an unknown source
    // counts as a failure.
    if (!PriTvrSettings(partNum, "CheckTrayCavityPosForMC", &u)) return u.source == 0 || u.source == 1 ? 1 : 0;
    const bool trayUnit = unitPos == 1 || unitPos == 2 || unitPos == 3 || unitPos == 9 || unitPos == 10;
    const bool trayFeeder = unitPos >= 4 && unitPos <= 8;
    const bool unit15 = unitPos == 15 || unitPos == 16;
    if (!trayUnit && !trayFeeder && !unit15) return 1;
    CUnitCorePartPackage* packages = CUnitCorePartPackage::GetInstance(m_eOwnJobArea);
    TrayCavityInfo t;
    std::int16_t trayType = 0;
    ErrStatus local{0, 0};
    // This must come before the unit offset is set below, because it clears the whole structure.
    if (packages == nullptr || !GetTrayCavityInfo(unitPos, feederId, subSlot, partNum, package, strokeY, &t)) return 0;
    if (!unit15 && !packages->GetProgTrayType(package, &trayType, &local)) return 0;
    std::int32_t last = -1;
    bool all = false;
    if (trayFeeder) {
        bool reachable = false;
        const int r = PriTrayFeederOffset(unitPos, feederId, &t, &reachable);
        if (r == 0) return 0;
        if (reachable) return 1;
        // With every cavity out of reach the cavity test is skipped, and the message shows "-" and
        // "ALL" instead of numbers.
        all = r < 0;
    } else {
        t.UnitOffset = unitPos == 1 || unitPos == 9 || unitPos == 10 ? 19.0 : 17.0;
    }
    if (!all && CheckTrayUnitCavityInfo(t, &last)) return 1;
    std::uint32_t code = 0;
    if (u.pick != 0 && u.chkDir == 0 && u.place == 0)
        code = kTvrPickUp;
    else if (u.pick == 1 && u.chkDir == 0 && u.place == 1)
        code = kTvrPickPlace;
    else if (u.pick == 0 && u.chkDir == 1 && u.place == 0)
        code = kTvrChkDir;
    else
        return Trace("PriCheckTVRParts NotTVR"), 0;
    static const char* const kDirections[] = {"0", "90", "180", "270"};
    static const char* const kPick[] = {"No", "All parts", "First part only"};
    CUnitCorePartNum* parts = CUnitCorePartNum::GetInstance(m_eOwnJobArea);
    char position[kFeederTextSize] = {}, shape[kFeederTextSize] = {}, packageName[kFeederTextSize] = {},
         type[kFeederTextSize] = {}, part[kFeederTextSize] = {}, columns[16], rows[16], within[16], outside[16];
    MakeFeederPosText(unitPos, feederId, subSlot, position);
    parts->GetProgShapName(partNum, shape, &local);
    parts->GetProgPartNum(partNum, part, &local);
    packages->GetProgPackageName(package, packageName, &local);
    packages->GetProgPackType(package, type, &local);
    std::snprintf(columns, sizeof columns, "%d", t.ColumnQty);
    std::snprintf(rows, sizeof rows, "%d", t.RowQty);
    if (all) {
        std::snprintf(within, sizeof within, "-");
        std::snprintf(outside, sizeof outside, "ALL");
    } else {
        const int first = t.TrayDirection == 1 || t.TrayDirection == 2 ? last : t.TrayDirection > 3 ? last + 1 : last + 2;
        std::snprintf(within, sizeof within, "%d", first);
        // The index counts from 0 and the message from 1, so a last index of 2 is shown as 3.
        std::snprintf(outside, sizeof outside, "%d", last + 1);
    }
    // The order is fixed by the message text, and the number of entries must match the 13 passed
    // to ReportCheckError.
    const char* args[] = {position,
                          t.TrayDirection >= 0 && t.TrayDirection < 4 ? kDirections[t.TrayDirection] : "",
                          shape,
                          u.pick >= 0 && u.pick < 3 ? kPick[u.pick] : "",
                          u.place != 0 ? "Yes" : "No",
                          u.chkDir != 0 ? "Yes" : "No",
                          packageName,
                          type,
                          columns,
                          rows,
                          within,
                          outside,
                          part};
    // The caller may pass a null status; the report then works on a local one. The sub-code is the
    // settings source, 1 for the part number and 0 for the shape.
    ErrStatus scratch{0, 0};
    ErrStatus* st = status != nullptr ? status : &scratch;
    *st = {code, static_cast<std::uint32_t>(u.source)};
    ReportCheckError(13, args, st);
    return 1;
}

// Parts whose package is not of type "Tray", or whose package data cannot be read, pass with 1 and
// are not tested.
int CUnitCoreFeederData::CheckTrayCavityOfPart(std::int32_t unitPos, std::int32_t feederId, std::int32_t subSlot,
                                               std::int16_t partNum, double strokeY, ErrStatus* status) {
    CUnitCorePartNum* parts = CUnitCorePartNum::GetInstance(m_eOwnJobArea);
    CUnitCorePartPackage* packages = CUnitCorePartPackage::GetInstance(m_eOwnJobArea);
    std::int16_t package = 0;
    char type[kFeederTextSize] = {};
    ErrStatus local{0, 0};
    if (parts == nullptr || packages == nullptr || !parts->GetProgPartPackageIdx(partNum, &package, &local) ||
        !packages->GetProgPackType(package, type, &local) || StrCmpNoCase(type, "Tray") != 0)
        return 1;
    return CheckTrayCavityPosForMC(unitPos, feederId, subSlot, partNum, package, strokeY, status);
}

int CUnitCoreFeederData::CheckTrayTVRStrokeRange(std::int16_t, std::int32_t unitPosId, std::int32_t feederId,
                                                 std::int32_t subSlot, double, double strokeY, ErrStatus* status) {
    std::int16_t stage = 0, side = -1, slot = -1;
    ErrStatus local{0, 0};
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(m_eOwnJobArea);
    if (module != nullptr) module->GetProgStageType1(&stage, &local);
    ConvertPosCodeToSlot(stage, static_cast<std::int16_t>(unitPosId), feederId, static_cast<std::int16_t>(subSlot),
                         &side, &slot);
    // Only positions on side 0 that are not ordinary feeder slots go on to the tray check.
    if (side != 0 || IsFeederSlotPos(feederId)) return 1;
    const FeederRecord* f = PriFind(unitPosId, feederId, subSlot);
    CUnitCoreAVLData* avl = CUnitCoreAVLData::GetInstance(m_eOwnJobArea);
    std::int16_t members = 0;
    if (f != nullptr && f->AVLIndex >= 0 && avl != nullptr && !avl->GetPartNumDataCnt(f->AVLIndex, &members, &local))
        members = 0;
    // True lets the caller's loop go on: the part needs no stroke check, or its check was
    // completed, with or without a finding. The row is only for the trace, -1 standing for a
    // position without AVL members.
    const auto check = [&](std::int16_t part, int row) {
        if (!PriStrokeCheckTVRParts(part) || CheckTrayCavityOfPart(unitPosId, feederId, subSlot, part, strokeY, status))
            return true;
        TracePrintf("!!!CheckTrayTVRStrokeRange Pos %d %d", static_cast<int>(part), row);
        return false;
    };
    // Without alternative parts, the part number of the feeder position itself is checked; if it
    // has none, the position passes.
    if (members == 0) {
        std::int16_t part = -1;
        if (!GetProgFdrPrtNumIndexByFdrID(unitPosId, feederId, subSlot, &part, &local)) return 1;
        return check(part, -1) ? 1 : 0;
    }
    // A count above 0 is possible only when both f and avl were found, so neither needs another
    // test here. Members without a readable part number are skipped, and the first check that
    // cannot be completed ends the loop.
    for (std::int16_t m = 0; m < members; ++m) {
        std::int16_t part = -1;
        if (avl->GetAVLPartNumDataByIdx(f->AVLIndex, m, &part, &local) && !check(part, m)) return 0;
    }
    return 1;
}

// Returns the first record that matches all three values, or null when there is none or no records
// are loaded. The pointer leads into the record table itself, so it must not outlive that table.
const FeederRecord* CUnitCoreFeederData::PriFind(std::int32_t unitPosId, std::int32_t feederId,
                                                 std::int32_t subSlot) const {
    for (std::int16_t i = 0; m_pRecords != nullptr && i < m_sFeederCount; ++i)
        if (m_pRecords[i].UnitPosID == unitPosId && m_pRecords[i].FeederID == feederId &&
            m_pRecords[i].SubSlot == subSlot)
            return &m_pRecords[i];
    return nullptr;
}
