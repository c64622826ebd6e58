#include "ModuleClasses/Coordinator/ProdProg/CCooCoreLoaders.h"

#include "ModuleClasses/Coordinator/ProdProg/PendingUnitSteps.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitTrace.h"
#include "platform/Trace.h"

namespace {

constexpr std::uint32_t kBadModuleKind = 0x2101;

struct OverrideRow {
    std::uint32_t kinds[2];
    const char* section;
};
constexpr OverrideRow kOverrides[] = {{{1, 2}, "PARTSHAPE.OVERRIDE_WOX"}, {{6, 7}, "PARTSHAPE.OVERRIDE_KES"}};

}  // namespace

void CCooCoreCrePartData::InitPerJob() {
    m_pModule = CUnitCoreModuleData::GetInstance(Index());
}

const char* CCooCoreCrePartData::OverrideSection(std::uint32_t moduleKind) {
    for (const OverrideRow& row : kOverrides)
        for (std::uint32_t kind : row.kinds)
            if (kind == moduleKind) return row.section;
    return nullptr;
}

// The AVLs, part numbers, shapes and packages. The feeder unit lists no AVL and no part number
// yet, so the program holds no part-data record: what is left of the road is the choice of the
// shapes' override section by the module kind, which fails the part data for an unknown kind.
int CCooCoreCrePartData::CreatePartData(std::int16_t, std::uint32_t job, ErrStatus* status) {
    Trace("CreatePartData PrgSt");
    if (!PriPrtShpDt(job, status)) {
        Trace("CreatePartData ERR2");
        Trace("CreatePartData PrgNG");
        return 0;
    }
    pending::Skip("CreatePartData", "AVL, part-number, part-shape and package data not loaded");
    Trace("CreatePartData PrgOK");
    return 1;
}

int CCooCoreCrePartData::PriPrtShpDt(std::uint32_t, ErrStatus* status) {
    std::uint32_t kind = 0;
    if (m_pModule == nullptr || !m_pModule->GetProgModuleKind(&kind, status)) return 0;
    const char* section = OverrideSection(kind);
    if (section == nullptr) {
        // Not reported: the download fails with the status held.
        *status = {kBadModuleKind, 0};
        unittrace::Line(0, "%s %d", kClassName, __LINE__);
        return 0;
    }
    Trace("===Partshape Override path===");
    Trace(section);
    return 1;
}

void CCooCoreCrePartData::ClearPartData() {
    // The part-number, shape, package and AVL units load no records yet: nothing to empty.
    Trace("ClearPartData S");
    Trace("ClearPartData E");
}

int CCooCoreCreSeqData::CreateSeqData(std::int16_t, std::uint32_t, std::uint16_t, const char*, ErrStatus*) {
    Trace("CreateSeqData PrgSt");
    pending::Skip("CreateSeqData", "placement, mark, glue, inspection and backup-pin sequences not loaded");
    Trace("CreateSeqData PrgOK");
    return 1;
}
