// The 3D coplanarity handoff of a loaded shape: when the shape is inspected for coplanarity by the
// module's 3D sensor, the lead-centre offset and the two modes of its vision view are stored into
// every part number of the shape, where the coplanarity checks read them (and, in the builds that
// keep it, the offset once more as the part number's own lead-centre offset).
#include "ModuleClasses/Coordinator/ProdProg/CCooCoreProdProg.h"

#include "Common/TextHelpers.h"
#include "Builders/VaPartShapeBuilder.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "legacy/Release/ReleaseProfile.h"
#include "platform/Trace.h"

namespace {
// The module's coplanarity kinds that measure with the 3D sensor.
bool Is3DCoplanarity(std::int16_t kind) { return kind == 2 || kind == 3; }
}  // namespace

int CCooCoreProdProg::SetPartShapeToVP3D(VaPartShapeBuilder& builder, std::int16_t shape, const char* name,
                                         ErrStatus* status) {
    Trace("SetPartShapeToVP 3D");
    if (!PriBindUnits()) return 1;
    std::int32_t copla = 0;
    std::int16_t kind = 0;
    ErrStatus own{0, 0};
    if (!m_pPartShape->GetProgCopla(shape, &copla, &own) || copla == 0 ||
        !m_pModule->GetProgCoplanarity1(&kind, &own) || !Is3DCoplanarity(kind))
        return 1;
    ErrStatus checked{0, 0};
    if (!builder.CheckVisionType(name, &checked)) return 1;
    std::int32_t x = 0, y = 0;
    std::uint16_t acquisition = 0, narrow = 0;
    std::uint32_t bodyX = 0, bodyY = 0;
    builder.Get3DCoplaLeadCenterOffset(&x, &y);
    builder.Get3DCoplaAcqMode(&acquisition);
    TraceStrU1("[3DC]AcqMode:", acquisition);
    builder.Get3DCoplaNMode(&bodyX, &bodyY, &narrow);  // only its mode is handed over
    TraceStrU1("[3DC]NMode:", narrow);
    TraceStrL2("[3DC]LCOffset X,Y:", x, y);
    (void)PriSetShapeDataFrom3D(name, 0, acquisition == 1 ? 1 : 0, narrow == 1 ? 1 : 0, static_cast<double>(x),
                                static_cast<double>(y), status);
    Trace("SetPartShapeToVP 3DOK");
    return 1;
}

int CCooCoreProdProg::PriSetShapeDataFrom3D(const char* name, std::int32_t id, std::int32_t value,
                                            std::int32_t narrowLead, double x, double y, ErrStatus* status) {
    // The builds that keep the lead-centre offset in the part numbers trace each failed step.
    const bool offsets = wox::Profile().coplanarity3DItems;
    auto failed = [offsets](const char* step) {
        if (offsets) Trace(step);
        return 0;
    };
    std::uint16_t parts = 0;
    if (!m_pPartNum->GetProgTotalPartNum(&parts, status)) return failed("PriSetShapeDataFrom3D PrgNG1");
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(parts); ++i) {
        char shapeName[64] = {};
        if (!m_pPartNum->GetProgShapName(i, shapeName, status)) return failed("PriSetShapeDataFrom3D PrgNG2");
        if (StrCmpNoCase(shapeName, name) != 0) continue;
        if (!m_pPartNum->SetProgVa3DCoplaID(i, id, status) || !m_pPartNum->SetProg3DCoplaValue(i, value, status) ||
            !m_pPartNum->Set3DCoplaNarrowLeadMode(i, narrowLead, status) ||
            !m_pPartNum->SetProg3DCoplaXY(i, x, y, status))
            return failed("PriSetShapeDataFrom3D PrgNG3");
        if (offsets && !m_pPartNum->Set3DCoplaLeadCenterOffset(i, x, y, status))
            return failed("PriSetShapeDataFrom3D PrgNG5");
    }
    return 1;
}
