// The position texts of the feeders for messages and the package kinds of their parts.
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/Package/CUnitCorePartPackage.h"
#include "ModuleClasses/Unit/ProdProg/Shared/SlotNumbering.h"
#include "platform/Trace.h"

#include <cstdio>
#include <strings.h>

namespace {

// "<unit> <slot>" of a position on the stage type given.
void UnitSlotText(std::int16_t stageType, std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot,
                  char* text) {
    // The numbering helpers take 16-bit unit and sub-slot values, so both are narrowed here, while
    // feederId stays 32 bits wide.
    const auto kind = static_cast<std::int16_t>(unitPosId);
    const auto sub = static_cast<std::int16_t>(subSlot);
    const std::int16_t slot = GetSideSlotOfPos(stageType, kind, feederId, sub, nullptr);
    char unit[kFeederSlotTextSize] = {}, slotText[kFeederSlotTextSize] = {};
    MakeFeederUnitText(stageType, slot, kind, sub, unit, sizeof unit, slotText, sizeof slotText);
    std::snprintf(text, kFeederTextSize, "%s %s", unit, slotText);
}

}  // namespace

// Side 0 reads stage type 1 and any other side stage type 2. Without a module object, or when the
// read fails, the answer is 0. The error stays in a status of its own, so the text functions that
// call this never disturb their caller's status.
std::int16_t CUnitCoreFeederData::PriStageType(std::int32_t side) const {
    std::int16_t stageType = 0;
    ErrStatus own{0, 0};
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(m_eOwnJobArea);
    if (module == nullptr ||
        !(side == 0 ? module->GetProgStageType1(&stageType, &own) : module->GetProgStageType2(&stageType, &own)))
        return 0;
    return stageType;
}

int CUnitCoreFeederData::GetSlotNoText(std::int16_t index, char* text, ErrStatus* status) {
    if (!ChkParamIndex("GetSlotNoText", index, text, status)) return 0;
    const FeederRecord& r = m_pRecords[index];
    const std::int16_t stageType = PriStageType(0);
    // The last two digits of the FeederID count from 1 and the base slot index from 0: a FeederID
    // ending in 12 gives index 11.
    const auto slot = FromBaseSlotIndex(stageType, static_cast<std::int16_t>(r.FeederID % 100 - 1));
    MakeSlotPosText(stageType, 0, slot, static_cast<std::int16_t>(r.UnitPosID), static_cast<std::int16_t>(r.SubSlot),
                    text, kFeederSlotTextSize, 0);
    return 1;
}

// A position on side 0 or 1 becomes "<unit> <slot>", using the stage type of that side. Any other
// position becomes a bare number, one above the converted index; an index still at -1 gives "0".
// The buffer must hold kFeederTextSize characters.
void CUnitCoreFeederData::MakeFeederPosText(std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot,
                                            char* text) const {
    const std::int16_t side = GetPosSide(feederId);
    if (side == 0 || side == 1) return UnitSlotText(PriStageType(side), unitPosId, feederId, subSlot, text);
    std::int16_t index = -1;
    ConvertPosCodeToSlot(PriStageType(0), static_cast<std::int16_t>(unitPosId), feederId,
                         static_cast<std::int16_t>(subSlot), nullptr, &index);
    std::snprintf(text, kFeederTextSize, "%d", index + 1);
}

// Uses the stage type of side 0 whatever the position is, unlike MakeFeederPosText, which asks for
// the side first.
void CUnitCoreFeederData::MakeTraySlotText(std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot,
                                           char* text) const {
    UnitSlotText(PriStageType(0), unitPosId, feederId, subSlot, text);
}

// The type name is compared without regard to case. A package whose type cannot be read is traced
// and answered with false, so it counts as neither tray nor trough.
bool CUnitCoreFeederData::PriIsPackageType(std::int16_t package, const char* type) const {
    char packType[kFeederTextSize] = {};
    ErrStatus own{0, 0};
    if (m_pPartPackage == nullptr || !m_pPartPackage->GetProgPackType(package, packType, &own)) {
        Trace("!!!IsPackageTypeTray:GetProgPackType");
        return false;
    }
    return strcasecmp(packType, type) == 0;
}

int CUnitCoreFeederData::IsPackageTypeTray(std::int16_t package) const { return PriIsPackageType(package, "Tray") ? 1 : 0; }

int CUnitCoreFeederData::IsPackageTypeTrough(std::int16_t package) const {
    return PriIsPackageType(package, "Trough") ? 1 : 0;
}
