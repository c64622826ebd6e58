#include "ModuleClasses/Unit/ProdProg/TmpMark/TmpMarkRecord.h"

#include "legacy/Release/ReleaseProfile.h"

#include <cctype>
#include <cstring>

void InitTmpMarkRecord(TmpMarkRecord* r) {
    std::memset(r, 0, sizeof *r);
    r->RefList = nullptr;
}

bool IsGroupBadMark(const TmpMarkRecord& r) {
    return r.MarkType[0] == 'B' && r.MarkType[1] == '\0' && r.MarkClass == 4 && r.BoardNum == 0;
}

namespace {

// The groups of the sort by order: panel fiducials, panel local marks, height marks, panel bad
// marks, group bad marks, board bad marks, board fiducials, board local marks, and the others.
enum Group { kPanelF, kPanelL, kHeight, kPanelB, kGroupB, kBoardB, kBoardF, kBoardL, kOther, kGroups };

// The offset of each group by build (the stored keys: the group's number x 3505).
constexpr std::uint16_t kKeyed[kGroups] = {3505, 7010, 10515, 14020, 17525, 21030, 24535, 28040, 0};
constexpr std::uint16_t k0010[kGroups] = {3505, 7010, 0, 10515, 14020, 17525, 21030, 24535, 0};
constexpr std::uint16_t k0008[kGroups] = {0, 3505, 0, 7010, 10515, 14020, 17525, 21030, 0};
constexpr std::uint16_t kFirst[kGroups] = {0, 0, 0, 3005, 3005, 6010, 9015, 0, 0};

Group GroupOf(const TmpMarkRecord& r, bool anyCase) {
    const char type = anyCase ? static_cast<char>(std::toupper(static_cast<unsigned char>(r.MarkType[0])))
                              : r.MarkType[0];
    if (r.MarkType[0] == '\0' || r.MarkType[1] != '\0') return kOther;
    const bool panel = r.BoardNum == 0;
    switch (type) {
        case 'F': return panel ? kPanelF : kBoardF;
        case 'L': return panel ? kPanelL : kBoardL;
        case 'H': return kHeight;
        case 'B': return !panel ? kBoardB : r.MarkClass == 4 ? kGroupB : kPanelB;
        default: return kOther;
    }
}

}  // namespace

std::uint16_t TmpMarkOrderOffset(const TmpMarkRecord& r) {
    const wox::ReleaseProfile& p = wox::Profile();
    const std::uint16_t* table = p.tmpMarkOrderKeys ? kKeyed : p.tmpMarkOrder0010 ? k0010 : p.tmpMarkOrder0008 ? k0008 : kFirst;
    return table[GroupOf(r, !p.tmpMarkOrderKeys)];
}

std::uint32_t TmpMarkSortKey(const TmpMarkRecord& r) {
    if (wox::Profile().tmpMarkOrderKeys) return r.OrderKey;
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(r.InsertOrder) + TmpMarkOrderOffset(r));
}
