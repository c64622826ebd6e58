#include "MessageCodes.gen.h"
#include "ModuleClasses/Coordinator/ProdProg/CCooCoreLoaders.h"

#include "Common/TextHelpers.h"
#include "ModuleClasses/Coordinator/ProdProg/BlockAccess.h"
#include "ModuleClasses/Coordinator/ProdProg/CCooCoreProdProg.h"
#include "Builders/VaPartShapeBuilder.h"
#include "ModuleClasses/Unit/ProdProg/AVL/CUnitCoreAVLData.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/Package/CUnitCorePartPackage.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitTrace.h"
#include "platform/TextCopy.h"
#include "platform/Trace.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kBadModuleKind = kFault2101;
constexpr std::int32_t kPartNumberBlock = 4;
constexpr std::int32_t kPackageBlock = 6;
constexpr std::int32_t kShapeBlock = 5;
constexpr std::int32_t kMarkBlock = 7;
constexpr std::int32_t kMarkMissing = kMsg216A;  // a place-deviation mark without data, kind or name
constexpr std::int32_t kMarkNotB = kMsg2169;     // a place-deviation mark that is not a B mark
constexpr std::int32_t kAVLBlock = 11;

struct OverrideRow {
    std::uint32_t kinds[2];
    const char* section;
};
constexpr OverrideRow kOverrides[] = {{{1, 2}, "PARTSHAPE.OVERRIDE_WOX"}, {{6, 7}, "PARTSHAPE.OVERRIDE_KES"}};

// The part number, shape or package whose block is being read, for the reports that name it.
char g_szPartNumInHand[64];
char g_szShapeInHand[64];

}  // namespace

void CCooCoreCrePartData::InitPerJob() {
    const int core = Index();
    m_pModule = CUnitCoreModuleData::GetInstance(core);
    m_pPartNum = CUnitCorePartNum::GetInstance(core);
    m_pPartShape = CUnitCorePartShape::GetInstance(core);
    m_pPartPackage = CUnitCorePartPackage::GetInstance(core);
    m_pFeeder = CUnitCoreFeederData::GetInstance(core);
    m_pAVL = CUnitCoreAVLData::GetInstance(core);
}

const char* CCooCoreCrePartData::OverrideSection(std::uint32_t moduleKind) {
    for (const OverrideRow& row : kOverrides)
        for (std::uint32_t kind : row.kinds)
            if (kind == moduleKind) return row.section;
    return nullptr;
}

// The AVLs, part numbers, shapes and packages, stopping at the first step that fails.
int CCooCoreCrePartData::CreatePartData(std::int16_t, std::uint32_t job, ErrStatus* status) {
    Trace("CreatePartData PrgSt");
    const char* failed = nullptr;
    if (!PriAVLDt(job, status)) failed = "CreateAVLData Err1";
    else if (!PriPrtNumDt(job, status)) failed = "CreatePartData ERR1";
    else if (!PriPrtShpDt(job, status)) failed = "CreatePartData ERR2";
    else if (!PriPrtPckDt(job, status)) failed = "CreatePartData ERR3";
    if (failed != nullptr) {
        Trace(failed);
        Trace("CreatePartData PrgNG");
        return 0;
    }
    Trace("CreatePartData PrgOK");
    return 1;
}

// --- AVLs ------------------------------------------------------------------------------------

// The rows for the AVL names of the feeders, the names with their member limits, then each AVL's
// members from its AVL block.
int CCooCoreCrePartData::PriAVLDt(std::uint32_t job, ErrStatus* status) {
    std::uint16_t count = 0;
    if (m_pFeeder == nullptr || m_pAVL == nullptr || !m_pFeeder->GetProgTotalAVLName(&count, status)) return 0;
    if (!m_pAVL->AllocAVLDataMono(static_cast<std::int16_t>(count), status)) return 0;
    if (!PriSetAVLName(status)) return 0;
    return PriSetAVLDt(job, static_cast<std::int16_t>(count), status);
}

// Every feeder that names an AVL gets its row; an AVL may list 150 part numbers when the feeder
// has a group device, else 10.
int CCooCoreCrePartData::PriSetAVLName(ErrStatus* status) {
    std::uint16_t feeders = 0;
    if (!m_pFeeder->GetProgFeederCnt(&feeders, status)) return 0;
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(feeders); ++i) {
        char name[kFeederTextSize], group[kFeederTextSize];
        if (!m_pFeeder->GetProgFdrAVLName(i, name, status)) return 0;
        if (name[0] == '\0') continue;
        if (!m_pFeeder->GetProgFdrGroupDeviceName(i, group, status)) return 0;
        std::int16_t index = -1;
        const std::int16_t limit = group[0] != '\0' ? kAVLGroupMemberLimit : kAVLMemberLimit;
        if (!m_pAVL->SetAVLName(name, limit, &index, status)) return 0;
        if (!m_pFeeder->SetPrgdFdrAVLDataIndex(i, index, status)) return 0;
    }
    return 1;
}

// Each AVL's block; a block that is missing or cannot be read ends the loading of the AVLs
// (reported), a failed local data or close is reported and the next one follows.
int CCooCoreCrePartData::PriSetAVLDt(std::uint32_t job, std::int16_t count, ErrStatus* status) {
    m_pAVL->ClearAVLPartNumCnt();
    for (std::int16_t i = 0; i < count; ++i) {
        char name[kAVLNameSize];
        if (!m_pAVL->GetProgAVLName(i, name, status)) return 0;
        Trace("---- AVL Name ----");
        Trace(name);
        const char* args[] = {name, name};
        const BlockStep step{"PriSetAVLDt", kAVLBlock, name, "AVL", kMsg2149, kMsg2149, kMsg214A, kMsg214B, 2, args};
        const BlockResult r = ReadJobBlock(*this, job, step, [&](std::uint32_t local) {
            return m_pAVL->SetAVLData(i, local, status);
        }, status);
        if (r == BlockResult::kLoaderFailed) return 0;
        if (r == BlockResult::kNotRead) break;
    }
    return 1;
}

// The part numbers of the AVLs, AVL by AVL, with the position of each.
int CCooCoreCrePartData::PriAVLPartNumbers(std::vector<AVLMember>* members) const {
    members->clear();
    if (m_pAVL == nullptr) return 0;
    AVLCursor cursor;
    char name[kAVLNameSize];
    while (m_pAVL->GetNextAVLPartNum(&cursor, name))
        members->push_back({name, cursor.row, static_cast<std::int16_t>(cursor.column - 1)});
    return 1;
}

// --- Part numbers ----------------------------------------------------------------------------

// The part-number names of the feeders, in feeder order.
int CCooCoreCrePartData::PriFeederPartNumbers(std::vector<std::string>* names, ErrStatus* status) {
    names->clear();
    std::uint16_t count = 0;
    if (m_pFeeder == nullptr || !m_pFeeder->GetProgFeederCnt(&count, status)) return 0;
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(count); ++i) {
        char name[kFeederTextSize];
        if (!m_pFeeder->GetProgFdrPartNum(i, name, status)) return 0;
        names->emplace_back(name);
    }
    return 1;
}

int CCooCoreCrePartData::CountAllPartNum(std::int16_t* count, ErrStatus* status) {
    if (count == nullptr || status == nullptr) {
        ReportNullError(kFault2101, kClassName, "CountAllPartNum", __LINE__);
        return 0;
    }
    std::vector<std::string> feeders;
    std::vector<AVLMember> avls;
    if (!PriFeederPartNumbers(&feeders, status) || !PriAVLPartNumbers(&avls)) return 0;
    // Feeders first, then the AVLs; each name counts once whatever its case, the empty one too.
    std::vector<const std::string*> all;
    for (const std::string& n : feeders) all.push_back(&n);
    for (const AVLMember& m : avls) all.push_back(&m.name);
    std::int32_t distinct = 0;
    for (std::size_t j = 0; j < all.size(); ++j) {
        bool seen = false;
        for (std::size_t i = 0; i < j && !seen; ++i) seen = StrCmpNoCase(all[i]->c_str(), all[j]->c_str()) == 0;
        if (!seen) ++distinct;
    }
    // The records are counted in 16 bits: more part numbers than that are not loaded.
    if (distinct > INT16_MAX) {
        TraceStrL1("CountAllPartNum", distinct);
        return 0;
    }
    *count = static_cast<std::int16_t>(distinct);
    return 1;
}

int CCooCoreCrePartData::PriPrtNumDt(std::uint32_t job, ErrStatus* status) {
    std::int16_t count = 0;
    if (m_pPartNum == nullptr || !CountAllPartNum(&count, status)) return 0;
    if (!m_pPartNum->AllocPartNumMono(count, status)) return 0;
    if (!PriSetPrtNumName(status)) return 0;
    if (!PriSetPrtNumDt(job, count, status)) return 0;
    return m_pPartNum->CalculationPartNum(status);
}

// The AVLs' part numbers, then the feeders': each gets the record of its name, and each feeder
// the index of its part number's record.
int CCooCoreCrePartData::PriSetPrtNumName(ErrStatus* status) {
    std::vector<std::string> feeders;
    std::vector<AVLMember> avls;
    if (!PriAVLPartNumbers(&avls) || !PriFeederPartNumbers(&feeders, status)) return 0;
    for (const AVLMember& m : avls) {
        std::int16_t index = -1;
        if (!m_pPartNum->SetPartNumName(m.name.c_str(), &index, status)) return 0;
        if (!m_pAVL->SetAVLPartNumIndex(m.row, m.column, index, status)) return 0;
    }
    for (std::size_t i = 0; i < feeders.size(); ++i) {
        std::int16_t index = -1;
        if (!m_pPartNum->SetPartNumName(feeders[i].c_str(), &index, status)) return 0;
        if (!m_pFeeder->SetPrgdFdrPrtNumIndex(static_cast<std::int16_t>(i), index, status)) return 0;
    }
    return 1;
}

// Each part number's PARTNO block; a block that is missing or cannot be read ends the loading of
// the part numbers (reported), a failed local data or close is reported and the next one follows.
int CCooCoreCrePartData::PriSetPrtNumDt(std::uint32_t job, std::int16_t count, ErrStatus* status) {
    for (std::int16_t i = 0; i < count; ++i) {
        const BlockResult r = PriSetPrtNumDt2(job, i, status);
        if (r == BlockResult::kLoaderFailed) return 0;
        if (r == BlockResult::kNotRead) break;
    }
    return 1;
}

BlockResult CCooCoreCrePartData::PriSetPrtNumDt2(std::uint32_t job, std::int16_t i, ErrStatus* status) {
    if (!m_pPartNum->GetProgPartNum(i, g_szPartNumInHand, status)) return BlockResult::kLoaderFailed;
    Trace("---- Part Number ----");
    Trace(g_szPartNumInHand);
    const char* args[] = {g_szPartNumInHand, g_szPartNumInHand};
    const BlockStep step{"PriSetPrtNumDt", kPartNumberBlock, g_szPartNumInHand, "PARTNO", kMsg2130, kMsg2110,
                         kMsg2111, kMsg2112, 2, args};
    return ReadJobBlock(*this, job, step, [&](std::uint32_t local) {
        return m_pPartNum->SetPartNumData(i, local, status);
    }, status);
}

// --- Shapes and packages -----------------------------------------------------------------------

// Records for the part numbers' shapes, their names in part-number order (each part number gets
// its shape's index), then every distinct shape from its generic and override blocks.
int CCooCoreCrePartData::PriPrtShpDt(std::uint32_t job, ErrStatus* status) {
    std::int16_t count = 0;
    std::uint16_t shapes = 0;
    if (!CountAllPartNum(&count, status) || !m_pPartNum->GetProgTotalPartShape(&shapes, status) ||
        !m_pPartShape->AllocPartShapeMono(count, status) || !PriSetPrtShpName(status))
        return 0;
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
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(shapes); ++i) {
        char name[64];
        if (!m_pPartShape->GetProgShapeName(i, name, status)) return 0;
        if (!PriSetPrtShpDt2(job, i, section, name, status, true)) return 0;
    }
    return PriSetPlaceDeviateMarkData(job, status);
}

int CCooCoreCrePartData::PriSetPrtShpName(ErrStatus* status) {
    std::uint16_t parts = 0;
    if (!m_pPartNum->GetProgTotalPartNum(&parts, status)) return 0;
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(parts); ++i) {
        char name[64];
        std::int16_t index = -1;
        if (!m_pPartNum->GetProgShapName(i, name, status) || !m_pPartShape->SetPartShapeName(name, &index, status) ||
            !m_pPartNum->SetProgPartShapeIdx(i, index, status))
            return 0;
    }
    return 1;
}

// One shape: its generic block (missing: reported, the shape ends there), the override block of
// the module kind over it (optional), the machine-process combination, the validation pass and
// the place-pressure check; then, on a full load, its vision view goes to the vision handoff.
// The view is read from the same blocks as the shape's items.
int CCooCoreCrePartData::PriSetPrtShpDt2(std::uint32_t job, std::int16_t n, const char* overrideSection,
                                         const char* name, ErrStatus* status, bool visionStep) {
    CopyText(g_szShapeInHand, name);
    m_pPartShape->ClearItemsInHand();
    CCooCoreProdProg* prodProg = CCooCoreProdProg::GetInstance(Index());
    const bool vision = visionStep && prodProg != nullptr && prodProg->GetFullLoadFlag() == 1;
    VaPartShapeBuilder builder;
    std::int16_t camera = -1;
    // The override kind text is the section name without its "PARTSHAPE." prefix.
    const char* overrideKind = std::strchr(overrideSection, '.') != nullptr ? std::strchr(overrideSection, '.') + 1
                                                                             : overrideSection;
    const auto view = [&](bool generic, std::uint32_t block, std::uint32_t local) {
        ErrStatus own{0, 0};
        m_pModule->GetProgCameraType1(&camera, &own);
        if (!vision) return 1;
        const auto job32 = static_cast<std::int32_t>(job);
        const auto block32 = static_cast<std::int32_t>(block);
        const auto local32 = static_cast<std::int32_t>(local);
        return generic ? builder.Create(job32, block32, local32, g_szShapeInHand, camera == 26 ? 26 : -1, status)
                       : builder.CreateByName(job32, block32, local32, g_szShapeInHand, overrideKind, status);
    };
    const char* args[] = {g_szShapeInHand, g_szShapeInHand};
    const BlockStep generic{"PriSetPrtShpDt2", kShapeBlock, g_szShapeInHand, "PARTSHAPE.GENERIC", kMsg2131, kMsg2113,
                            kMsg2114, kMsg2115, 2, args};
    BlockResult r = ReadJobBlock(*this, job, generic, BlockHandleLoader([&](std::uint32_t block, std::uint32_t local) {
        return m_pPartShape->SetGenePrtShpDt(0, local, n, status) && view(true, block, local);
    }), status);
    if (r == BlockResult::kLoaderFailed) return 0;
    if (r == BlockResult::kNotRead) return 1;
    const BlockStep over{"PriSetPrtShpDt2", kShapeBlock, g_szShapeInHand, overrideSection, 0, kMsg2116, kMsg2117, kMsg2118};
    r = ReadJobBlock(*this, job, over, BlockHandleLoader([&](std::uint32_t block, std::uint32_t local) {
        return m_pPartShape->SetOverPartShape(0, local, n, status) && view(false, block, local);
    }), status);
    if (r == BlockResult::kLoaderFailed) return 0;
    if (r == BlockResult::kAbsent) Trace("PriSetPrtShpDt2 OvrRid NoDat");
    r = ReadJobBlock(*this, job, generic, [&](std::uint32_t local) {
        return m_pPartShape->SetGenePrtShpDt_McnPrcCmb(0, local, n, status);
    }, status);
    if (r == BlockResult::kLoaderFailed) {
        Trace("SetPrtShpDt2_McnPrcCmb NG3");
        return 0;
    }
    if (!m_pPartShape->CheckAllPartShapeItems(n, status)) {
        Trace("PriSetPrtShpDt2 PrgNG4");
        return 0;
    }
    if (!m_pPartShape->PriCheckShapeErr59A8(n, status)) {
        Trace("PriSetPrtShpDt2 PrgNG4-2");
        return 0;
    }
    if (!vision) return 1;
    if (!prodProg->SetPartShapeToVP(builder, n, g_szShapeInHand, job, camera, status) ||
        !prodProg->SetPartShapeToVP_OnTheFly(builder, n, g_szShapeInHand, status) ||
        !prodProg->SetPartShapeToVP3D(builder, n, g_szShapeInHand, status))
        return 0;
    return 1;
}

// The marks against which the placing deviation of each part number's shape is measured: each
// mark's block enters it into the shape core's mark table once, and the shape keeps the slot of
// each of its marks, or the code of why the mark could not be had (kMsg216A: no data or kind, or an
// empty name; kMsg2169: not a B mark).
int CCooCoreCrePartData::PriSetPlaceDeviateMarkData(std::uint32_t job, ErrStatus* status) {
    if (!m_pPartShape->AllocPlaceDeviateMarkMono(status)) return 0;
    std::uint16_t parts = 0;
    if (!m_pPartNum->GetProgTotalPartNum(&parts, status)) return 0;
    for (std::int16_t d = 0; d < static_cast<std::int16_t>(parts); ++d) {
        std::int16_t shape = -1, marks = 0;
        std::int32_t checks = 0;
        if (!m_pPartNum->GetProgPartShapeIdx(d, &shape, status) ||
            !m_pPartShape->GetCheckPlacingDeviations(shape, &checks, status))
            return 0;
        if (checks == 0) continue;
        if (!m_pPartShape->GetProgPlaceDeviateMarkCnt(shape, &marks, status)) return 0;
        if (marks <= 0) continue;
        m_pPartShape->ClearPlaceDeviateMarkIndex(shape);
        m_pPartShape->ClearPlaceDeviateMarkID(shape);
        for (std::int16_t i = 0; i < marks; ++i) {
            char name[kShapeMarkNameSize];
            if (!m_pPartShape->GetProgPlaceDeviateMarkName(shape, i, name, status)) return 0;
            if (name[0] == '\0') {
                m_pPartShape->SetPlaceDeviateMarkID(shape, i, kMarkMissing);
                continue;
            }
            std::int16_t index = -1;
            // A mark block that is not there only leaves its code in the shape.
            const BlockStep step{"PriSetPlaceDeviateMarkData", kMarkBlock, name, "Mark", 0, kMsg213D, kMsg213D, kMsg213E};
            const BlockResult r = ReadJobBlock(*this, job, step, [&](std::uint32_t local) {
                return m_pPartShape->SetPlaceMarkData(0, local, name, &index, status);
            }, status);
            if (r == BlockResult::kAbsent || r == BlockResult::kNotRead) {
                *status = {0, 0};
                m_pPartShape->SetPlaceDeviateMarkID(shape, i, kMarkMissing);
            } else if (r == BlockResult::kReported) {
                return 1;
            } else if (r == BlockResult::kLoaded) {
                m_pPartShape->SetPlaceDeviateMarkIndex(shape, i, index);
            } else if (index == 10 || index == 9) {
                *status = {0, 0};
                m_pPartShape->SetPlaceDeviateMarkID(shape, i, index == 10 ? kMarkNotB : kMarkMissing);
            } else {
                return 0;
            }
        }
    }
    return 1;
}

// Package records for every part number, each package named by its part numbers and loaded
// from its PACKAGE block.
int CCooCoreCrePartData::PriPrtPckDt(std::uint32_t job, ErrStatus* status) {
    std::uint16_t packages = 0;
    if (!PriAlcPrtPck(&packages, status)) return 0;
    if (!PriSetPrtPckName(status)) return 0;
    return PriSetPrtPckDt(job, packages, status);
}

// As many records as part numbers; the part numbers name the distinct packages among them.
int CCooCoreCrePartData::PriAlcPrtPck(std::uint16_t* packages, ErrStatus* status) {
    std::int16_t count = 0;
    if (m_pPartNum == nullptr || m_pPartPackage == nullptr) return 0;
    if (!m_pPartNum->GetProgTotalPartPackage(packages, status)) return 0;
    if (!CountAllPartNum(&count, status)) return 0;
    return m_pPartPackage->AllocatePartPackage(count, status);
}

int CCooCoreCrePartData::PriSetPrtPckName(ErrStatus* status) {
    std::uint16_t parts = 0;
    if (!m_pPartNum->GetProgTotalPartNum(&parts, status)) return 0;
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(parts); ++i) {
        char name[kPackageNameSize];
        std::int16_t index = -1;
        if (!m_pPartNum->GetProgPackageName(i, name, status)) return 0;
        if (!m_pPartPackage->SetPartPackName(name, &index, status)) return 0;
        if (!m_pPartNum->SetProgPartPackageIdx(i, index, status)) return 0;
    }
    return 1;
}

// Each package's PACKAGE block; a block that is missing or cannot be read is reported and the
// next package follows, as do local-data and close failures.
int CCooCoreCrePartData::PriSetPrtPckDt(std::uint32_t job, std::uint16_t packages, ErrStatus* status) {
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(packages); ++i) {
        char name[kPackageNameSize];
        if (!m_pPartPackage->GetProgPackageName(i, name, status) || !PriSetPrtPckDt2(job, i, name, status)) return 0;
    }
    return 1;
}

int CCooCoreCrePartData::PriSetPrtPckDt2(std::uint32_t job, std::int16_t i, const char* name, ErrStatus* status) {
    CopyText(g_szPartNumInHand, name);
    const char* args[] = {g_szPartNumInHand, g_szPartNumInHand};
    const BlockStep step{"PriSetPrtPckDt", kPackageBlock, g_szPartNumInHand, "PACKAGE", kMsg2133, kMsg2119,
                         kMsg211A, kMsg211B, 2, args};
    const BlockResult r = ReadJobBlock(*this, job, step, [&](std::uint32_t local) {
        return m_pPartPackage->SetPartPackDt(local, i, status);
    }, status);
    return r == BlockResult::kLoaderFailed ? 0 : 1;
}

void CCooCoreCrePartData::ClearPartData() {
    Trace("ClearPartData S");
    if (m_pPartNum != nullptr) m_pPartNum->ClearInsideData();
    if (m_pPartShape != nullptr) m_pPartShape->ClearInsideData();
    if (m_pPartPackage != nullptr) m_pPartPackage->ClearInsideData();
    if (m_pAVL != nullptr) m_pAVL->ClearInsideData();
    Trace("ClearPartData E");
}
