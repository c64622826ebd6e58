// The marks on a tray package against the module's head and stage and against the tray.
#include "Common/TextHelpers.h"
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Common/DisplayName.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/PackageFeederAccess.h"
#include "ModuleClasses/Unit/ProdProg/Package/CUnitCorePartPackage.h"
#include "platform/NumericHelpers.h"

#include <initializer_list>

namespace {

// Judges the marks of one tray package in a fixed order: the module's head, its stage, the mark
// names, and last the mark positions. CheckTrayMarkPosition returns PriReport's answer at the
// first finding, so a later kind of finding shows up once the earlier ones are gone. MarkOnTray
// compares in whole micrometres and is called after the names of the examined marks have passed.
constexpr std::uint32_t kMarkOutside = kMsg5A43;
constexpr std::uint32_t kNoMarkName = kMsg5A44;
constexpr std::uint32_t kOtherMarkName = kMsg5A45;
constexpr std::uint32_t kHeadWithoutMarks = kMsg5A5B;
constexpr std::uint32_t kStageWithoutMarks = kMsg5A5C;
constexpr int kMarkReach = 240000;  // um from the tray's edge on the camera's side

bool In(std::int16_t v, std::initializer_list<std::int16_t> list) {
    for (std::int16_t e : list)
        if (e == v) return true;
    return false;
}

// The mark lies on the tray and within the camera's reach of the edge the direction faces.
bool MarkOnTray(double x, double y, double length, double width, std::int16_t direction) {
    const int xu = MmToUm(x), yu = MmToUm(y), l = MmToUm(length), w = MmToUm(width);
    // x runs from -length to 0 and y from 0 to width, edges included, so the distances below
    // cannot be negative. On a 300 x 320 mm tray the mark (-50, 60) passes here. With direction 0
    // it lies 320 - 60 = 260 mm from the facing edge and is refused; with direction 2 it lies 60
    // mm away and is accepted.
    if (xu + l < 0 || xu + l > l || w - yu < 0 || w - yu > w) return false;
    switch (direction) {
        case 0: return w - yu <= kMarkReach;
        case 1: return -xu <= kMarkReach;
        case 2: return yu <= kMarkReach;
        case 3: return xu + l <= kMarkReach;
        default: return true;
    }
}

}  // namespace

int CUnitCorePartPackage::CheckTrayMarkPosition(std::int16_t n, std::int16_t direction, ErrStatus* status) {
    if (!ChkParam("CheckTrayMarkPosition", n, status)) return 0;
    const PackageRecord& r = m_pRecords[n];
    // Packages that are not trays, and trays without marks, pass before the module is read.
    if (!PriIsPackType(n, "Tray") || r.markCount <= 0) return 1;
    const package::Siblings units(m_eOwnJobArea);
    std::int16_t head = 0, stage = 0;
    if (!units.Ready() || !units.module->GetProgHeadType1(&head, status) ||
        !units.module->GetProgStageType1(&stage, status))
        return 0;
    const char* func = "CheckTrayMarkPosition";
    char name[DISPLAY_NAME_MAX];
    const char* args[] = {r.packageName, name};
    if (!In(head, {4, 16, 27, 8, 17, 13})) {  // ZUP, ZUPF, ZUPV, ZOM, ZOMF, ZOKM
        GetHeadTypeName(static_cast<std::uint16_t>(head), name);
        return PriReport(func, kHeadWithoutMarks, 0, 2, args, status);
    }
    if (!In(stage, {6, 20, 7})) {  // TUKZ, TUKZ2, TUKZE
        GetStageTypeName(static_cast<std::uint16_t>(stage), name);
        return PriReport(func, kStageWithoutMarks, 0, 2, args, status);
    }
    // Marks beyond kMarksOnPackage are not looked at, whatever count the record holds.
    const int marks = r.markCount < kMarksOnPackage ? r.markCount : kMarksOnPackage;
    for (int m = 0; m < marks; ++m) {
        const auto sub = static_cast<std::uint32_t>(m + 1);
        if (r.markName[m][0] == '\0') return PriReport(func, kNoMarkName, sub, 1, args, status);
        // The marks must share the first mark's name, case aside; the first is compared with
        // itself and passes.
        if (StrCmpNoCase(r.markName[m], r.markName[0]) != 0)
            return PriReport(func, kOtherMarkName, sub, 1, args, status);
    }
    for (int m = 0; m < marks; ++m) {
        if (MarkOnTray(r.markX[m], r.markY[m], r.trayLength, r.trayWidth, direction)) continue;
        const auto x = package::Format("%.3f", r.markX[m]), y = package::Format("%.3f", r.markY[m]);
        const char* texts[] = {r.packageName, x.s, y.s};
        return PriReport(func, kMarkOutside, static_cast<std::uint32_t>(m + 1), 3, texts, status);
    }
    return 1;
}
