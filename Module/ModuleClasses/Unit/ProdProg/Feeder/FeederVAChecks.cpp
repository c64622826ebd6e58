// The check of vibratory array feeders (recognition code 180 with a "Trough" package): their parts
// cannot come through an AVL, and the feeder needs the module, head, trough size, option unit and
// part functions that suit it.
//
// Codes: kMsg4013 (a trough part in an AVL), kMsg5750 (feeder and package disagree), kMsg5751 (module),
// kMsg5752 (head), kMsg5753 (part size against the trough), kMsg5755 (option unit), kMsg5754 (functions).
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Common/DisplayName.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "legacy/Predicates/ModuleRevision.h"
#include "ModuleClasses/Unit/ProdProg/Package/CUnitCorePartPackage.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "ModuleClasses/Unit/ProdProg/Trough/CTroughDesignDataManager.h"
#include "ModuleClasses/Unit/ProdProg/Trough/ITroughDesignData.h"
#include "Settings/CUnitControlDataCheck.h"
#include "platform/ErrorReport.h"
#include "platform/Trace.h"

#include <algorithm>
#include <cstdio>
#include <strings.h>

namespace {

constexpr std::uint32_t kVAInAVL = kMsg4013;
constexpr std::uint32_t kVAPackage = kMsg5750;
constexpr std::uint32_t kVAModule = kMsg5751;
constexpr std::uint32_t kVAHead = kMsg5752;
constexpr std::uint32_t kVAPartSize = kMsg5753;
constexpr std::uint32_t kVAFunctions = kMsg5754;
constexpr std::uint32_t kVAOptionUnit = kMsg5755;
constexpr std::int32_t kRecogVA = 180;
constexpr std::int16_t kZAN = 15;
// The one value of GetProgPanelHeightSensor that PriCheckVAFeeder accepts.
constexpr std::int16_t kHeightSensorOptionUnit = 2;

// The comparison ignores case, so "TROUGH" and "trough" count as well.
bool IsTrough(const char* type) { return strcasecmp(type, "Trough") == 0; }

const char* Yes(bool on) { return on ? "Yes" : ""; }

}  // namespace

// The order of the chain matters: the first read fills *index, and the other two use it to fetch
// the name and the type. The chain stops at the first failure and returns 0, by which time some of
// the outputs may already be filled, so callers use them only after a 1.
int CUnitCoreFeederData::PriPackageOfPart(std::int16_t partNum, char* name, char* type, std::int16_t* index) {
    ErrStatus own{0, 0};
    return m_pPartNum != nullptr && m_pPartPackage != nullptr &&
                   m_pPartNum->GetProgPartPackageIdx(partNum, index, &own) &&
                   m_pPartPackage->GetProgPackageName(*index, name, &own) &&
                   m_pPartPackage->GetProgPackType(*index, type, &own)
               ? 1
               : 0;
}

// Each feeder takes one of two routes. If it has part rows from an AVL, every part is looked up
// and each trough part is reported. Otherwise its own part's package is compared with the feeder,
// and only a matching pair goes on to PriCheckVAFeeder. Findings do not change the result: 0 comes
// only from a failed lookup on the AVL route, and 1 means that all records were gone through.
int CUnitCoreFeederData::CheckVAFeeder(ErrStatus* status) {
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(m_eOwnJobArea);
    for (std::int16_t i = 0; i < m_sFeederCount; ++i) {
        const FeederRecord& r = m_pRecords[i];
        if (r.SeqNum == 0) continue;
        ErrStatus own{0, 0};
        std::int16_t rows = 0;
        if (!GetPartNumDataCnt(r.UnitPosID, r.FeederID, r.SubSlot, &rows, &own)) {
            *status = own;
            return 0;
        }
        char package[kFeederTextSize] = {}, type[kFeederTextSize] = {};
        std::int16_t packageIndex = -1;
        // Each trough part gets its own message, so an AVL of three parts with two in troughs
        // gives two. A part that cannot be resolved to a package ends the whole check.
        if (rows > 0) {
            for (std::int16_t k = 0; k < rows; ++k) {
                char part[kFeederTextSize] = {};
                std::int16_t partIndex = -1;
                if (!GetPartNumData(r.UnitPosID, r.FeederID, r.SubSlot, k, part, &own) || m_pPartNum == nullptr ||
                    !m_pPartNum->GetPartNumIdxByName(part, &partIndex) ||
                    !PriPackageOfPart(partIndex, package, type, &packageIndex)) {
                    *status = own;
                    return 0;
                }
                if (!IsTrough(type)) continue;
                TracePrintf("!!!ChkVAF_AVL:%X", kVAInAVL);
                const char* args[] = {r.AVLName, part, package};
                *status = {kVAInAVL, 0};
                ReportCheckError(3, args, status);
            }
            // A feeder with AVL rows is finished here, whatever its recognition code; the checks
            // below look at the single part in PartNumIndex.
            continue;
        }
        // Unlike on the AVL route, a package that cannot be read only skips this feeder, and the
        // loop goes on.
        if (r.PartNumIndex < 0 || !PriPackageOfPart(r.PartNumIndex, package, type, &packageIndex)) continue;
        // Code 180 counts only at UnitPosID 0. The same code at position 1 with a "Trough" package
        // gives feeder false and trough true, and is reported as a disagreement.
        const bool feeder = r.UnitPosID == 0 && r.RecogCode == kRecogVA, trough = IsTrough(type);
        char slot[kFeederSlotTextSize] = {};
        GetSlotNoText(i, slot, &own);
        if (feeder != trough) {
            TracePrintf("!!!CheckVAF_Pkg(%1d,%1d):%X", feeder ? 1 : 0, trough ? 1 : 0, kVAPackage);
            const char* args[] = {slot, r.FeederName, r.PartNumber, package, type};
            *status = {kVAPackage, 0};
            ReportCheckError(5, args, status);
            continue;
        }
        // Both signs agree here. If both are false, the feeder is an ordinary one and needs no
        // further check.
        if (feeder) PriCheckVAFeeder(module, i, slot, package, type, packageIndex, status);
    }
    return 1;
}

// Runs the checks for one feeder already known to be a vibratory array feeder with a trough
// package. A wrong module revision ends them at once; the later findings do not stop each other,
// so one feeder can give messages about head, size, option unit and functions together.
void CUnitCoreFeederData::PriCheckVAFeeder(CUnitCoreModuleData* module, std::int16_t i, const char* slot,
                                           const char* package, const char* type, std::int16_t packageIndex,
                                           ErrStatus* status) {
    const FeederRecord& r = m_pRecords[i];
    ErrStatus own{0, 0};
    std::int16_t revision = 0, moduleType = 0, head = 0, sensor = 0;
    // Without a module the values stay 0, so the head check below reports head type 0 if it is
    // reached.
    if (module != nullptr) {
        module->GetProgModuleRevision(&revision, &own);
        module->GetProgModuleType(&moduleType, &own);
        module->GetProgHeadType1(&head, &own);
    }
    // ReportCheckError takes no code of its own, so the code has to be in *status before the call.
    // Each report therefore replaces the code of the one before.
    const auto report = [&](std::uint32_t code, int count, const char* const* args) {
        *status = {code, 0};
        ReportCheckError(count, args, status);
    };
    if (!IsModuleRevision56789(revision)) {
        TracePrintf("!!!CheckVAF_Md(%1d):%X", revision, kVAModule);
        char name[DISPLAY_NAME_MAX] = {};
        GetModuleTypeName(static_cast<std::uint16_t>(moduleType), static_cast<std::uint16_t>(revision), name);
        const char* args[] = {name, slot, r.PartNumber, package, type};
        return report(kVAModule, 5, args);
    }
    if (head != kZAN) {
        TracePrintf("!!!ChkVAF_Hd(%1d):%X", head, kVAHead);
        char name[DISPLAY_NAME_MAX] = {};
        GetHeadTypeName(static_cast<std::uint16_t>(head), name);
        const char* args[] = {name, slot, r.PartNumber, package, type};
        report(kVAHead, 5, args);
    }
    std::int16_t shape = -1;
    const bool shapeRead = m_pPartNum != nullptr && m_pPartShape != nullptr &&
                           m_pPartNum->GetProgPartShapeIdx(r.PartNumIndex, &shape, &own);
    char shapeName[kFeederTextSize] = {};
    // shapeRead also proves that m_pPartShape is not null, so the call needs no further test.
    if (shapeRead) m_pPartShape->GetProgShapeName(shape, shapeName, &own);
    // The setting turns off the size check alone; the option unit and the functions are checked
    // either way.
    if (!IgnoreVAFeederSizeCheck()) PriCheckVAPartSize(shape, shapeName, package, packageIndex, status);
    // Setting sensor to 0 has two effects: the option unit is reported below, and the condition
    // there is decided by its left side, so a null module is never dereferenced.
    if (module == nullptr || !module->GetProgPanelHeightSensor(&sensor, &own)) {
        ReportInternalError(ERR_NULL_OBJECT, kUnitCode, ClassName(), "ChkVAF_OptionUnit", REPORT_NULL, __LINE__);
        sensor = 0;
    }
    // The feeder needs both the right sensor value and a module that does not support 1.5 inch;
    // failing either gives the same message.
    if (sensor != kHeightSensorOptionUnit || module->IsSupports1_5inch()) {
        Trace("!!!ChkVAFOptionUnit");
        const char* args[] = {slot, r.FeederName};
        report(kVAOptionUnit, 2, args);
    }
    PriCheckVAFunctions(r.PartNumIndex, shape, shapeName, status);
}

// Compares the part's length and width with the limits of the trough design. fits starts false, so
// a trough type that cannot be read is reported too, with sizes and limits of 0.
void CUnitCoreFeederData::PriCheckVAPartSize(std::int16_t shape, const char* shapeName, const char* package,
                                             std::int16_t packageIndex, ErrStatus* status) {
    ErrStatus own{0, 0};
    char trough[16] = {};
    double length = 0, width = 0, maxX = 0, maxY = 0, minX = 0, minY = 0;
    bool fits = false;
    if (m_pPartPackage == nullptr || !m_pPartPackage->GetProgTroughType(packageIndex, trough, &own)) {
        Trace("!!!GetProgTroughType");
    } else {
        const ITroughDesignData* design = nullptr;
        CTroughDesignDataManager* designs = CTroughDesignDataManager::GetInstance();
        // Without a design there are no limits to compare with, so this leaves with a trace and no
        // message.
        if (designs == nullptr || !designs->FindTroughDesignByName(trough, &design) || design == nullptr) {
            Trace("!!!GetTroughDesignData");
            return;
        }
        maxX = design->GetVafPosMaxX(), maxY = design->GetVafPosMaxY();
        minX = design->GetVafPosMinX(), minY = design->GetVafPosMinY();
        // Vision types 80 and 81 test only the length, against X. For others the length must lie
        // within the larger limits and the width within the smaller, so it does not matter which
        // axis is the long one. With X from 2 to 10 and Y from 1 to 5, a part of 8 by 6 fails
        // because 6 exceeds 5, but passes with vision type 80 because 8 lies within 2 to 10. The
        // limits themselves are allowed.
        std::int16_t vision = 0;
        if (m_pPartShape != nullptr) {
            m_pPartShape->GetProgLength(shape, &length, &own);
            m_pPartShape->GetProgWidth(shape, &width, &own);
            m_pPartShape->GetProgVisionType(shape, &vision, &own);
        }
        // Parts of vision types 80 and 81 lie along X in the trough; others by their sides.
        if (vision == 80 || vision == 81)
            fits = length >= minX && length <= maxX;
        else
            fits = length >= std::max(minX, minY) && length <= std::max(maxX, maxY) && width >= std::min(minX, minY) &&
                   width <= std::min(maxX, maxY);
        if (!fits) {
            TracePrintf("!!!ChkVAF_Ps(%.2f,%.2f,%.3f)", minX, maxX, length);
            TracePrintf("            (%.2f,%.2f,%.3f)", minY, maxY, width);
        }
    }
    if (fits) return;
    char l[24], w[24], a6[24], a7[24], a8[24], a9[24];
    std::snprintf(l, sizeof l, "%.3f", length), std::snprintf(w, sizeof w, "%.3f", width);
    // The limits enter the message with both maxima first, then both minima, and with two decimals
    // where the part sizes have three.
    std::snprintf(a6, sizeof a6, "%.2f", maxX), std::snprintf(a7, sizeof a7, "%.2f", maxY);
    std::snprintf(a8, sizeof a8, "%.2f", minX), std::snprintf(a9, sizeof a9, "%.2f", minY);
    const char* args[] = {shapeName, l, w, package, trough, a6, a7, a8, a9};
    *status = {kVAPartSize, 0};
    ReportCheckError(9, args, status);
}

// Collects six settings of the part and reports them in a single message if any of them is not at
// the value the feeder accepts.
void CUnitCoreFeederData::PriCheckVAFunctions(std::int16_t partNum, std::int16_t shape, const char* shapeName,
                                              ErrStatus* status) {
    ErrStatus own{0, 0};
    std::int16_t polarized = 0, direction = 0, source = 0;
    std::int32_t upsideDown = 0, skew = 0, pickUp = 0, checkDir = 0;
    if (m_pPartNum == nullptr || m_pPartShape == nullptr) return;
    m_pPartNum->GetProgPolarized(partNum, &polarized, &own);
    m_pPartNum->GetProgDirection(partNum, &direction, &own);
    m_pPartNum->GetProgUpsideDownCheck(partNum, &upsideDown, &own);
    m_pPartNum->GetProgSkewCheck(partNum, &skew, &own);
    m_pPartNum->GetProgTVRDataToUse(partNum, &source, &own);
    // The source value decides where the two TVR settings come from: 0 takes them from the part
    // shape, 1 from the part number. For any other value they stay 0 and count as off, so only the
    // other four settings can cause a report.
    if (source == 0) {
        m_pPartShape->GetProgTvrPickUpUsing(shape, &pickUp, &own);
        m_pPartShape->GetProgTvrChkDir(shape, &checkDir, &own);
    } else if (source == 1) {
        m_pPartNum->GetProgTvrPickUpUsing(partNum, &pickUp, &own);
        m_pPartNum->GetProgTvrChkDir(partNum, &checkDir, &own);
    } else {
        ReportInternalError(ERR_NULL_OBJECT, kUnitCode, ClassName(), "ChkVAF_Cf", REPORT_APPLICATION, __LINE__);
    }
    // Polarized is the exception among the six: its accepted value is 2, while the others must be
    // 0. A part with polarized 1 and zeros elsewhere is reported, with "Yes" for polarized alone.
    if (polarized == 2 && direction == 0 && upsideDown == 0 && skew == 0 && pickUp == 0 && checkDir == 0) return;
    TracePrintf("!!!ChkVAF_Cf(%1d,%1d,%1d):%X", direction, polarized, upsideDown, kVAFunctions);
    char part[kFeederTextSize] = {};
    m_pPartNum->GetProgPartNum(partNum, part, &own);
    const char* args[] = {part,           shapeName,          Yes(pickUp != 0),  Yes(checkDir != 0),
                          Yes(direction != 0), Yes(polarized != 2), Yes(upsideDown != 0), Yes(skew != 0)};
    *status = {kVAFunctions, 0};
    ReportCheckError(8, args, status);
}
