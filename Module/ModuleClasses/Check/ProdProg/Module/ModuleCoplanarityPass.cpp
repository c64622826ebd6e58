// The coplanarity pass of the module: the steps of each placement whose part is checked for
// coplanarity, by the module's coplanarity sensor, then once the module's head, stage and
// nozzle changer when any placement is. A step that answers 0 ends the pass with 0.
#include "ModuleClasses/Check/ProdProg/Module/ModulePartSupplyChecks.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"
#include "platform/Trace.h"

#include <cstdint>

namespace {

// Traces the step that ended the pass.
int Ended(const char* step) {
    TracePrintf("!!!!! CheckCoplaParts %s", step);
    return 0;
}

}  // namespace

int CUnitCoreModuleData::CheckCoplaParts(ErrStatus* status) {
    if (m_pModuleRecord == nullptr) return 1;
    const std::int32_t type = m_pModuleRecord->Coplanarity1;
    TracePrintf("CheckCoplaParts %d", type);
    if (type == 0) return 1;
    if (!CheckCoplaModule(type, status)) return Ended("ModuleType");
    CUnitCorePlaceSeq* places = PriPlaces();
    std::uint16_t count = 0;
    ErrStatus own{0, 0};
    if (places == nullptr || !places->GetProgTotalPlaceSeq(&count, &own)) count = 0;
    bool any = false;
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(count); ++i) {
        std::int32_t copla = 0;
        if (!places->GetProgCopla(i, &copla, &own) || copla == 0) continue;
        any = true;
        if (type == 1) {
            if (!CheckCoplanarityEditor(i, status)) return Ended("HeadType");
            if (!CheckCoplanarityEditorSize(i, status)) return Ended("CoplaPartsSize");
            if (!CheckCoplaPartSize(i, status)) return Ended("PartsSize");
            if (!CheckCoplanarityPinLength(i, status)) return Ended("PinLength");
        } else if (!CheckCoplanarityPartSize(i, status)) {
            return Ended("PartsSize");
        }
        if (!CheckCoplanarityDipParts(i, status)) return Ended("DipParts");
        if (!CheckCoplaToolKind(*this, i, status)) return Trace("!!!!! PriCheckCopla_ToolType "), 0;
    }
    if (!any) return 1;
    if (!CheckCoplanarityModule(status)) return Ended("ModuleType");
    if (!CheckCoplanarityHead(type, status)) return Ended("HeadType");
    if (!CheckCoplanarityNozzleChanger(status)) return Ended("NestType");
    if (!CheckCoplanarityStage(type, status)) return Ended("DeviceType");
    return 1;
}
