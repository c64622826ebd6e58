/*
 * Loads the configuration of one module from the MACHINECONFIG block into a single pool record
 * that the unit owns. CreateModuleData drives it: it derives the module kind from the line,
 * replaces the record, reads the general and process sections, then the module's own two sections,
 * and last the needle data for glue heads. The order matters, because the kind decides whether the
 * module's PROCESS section is mandatory, and the needle names from the setup list are the keys for
 * the availability list. A step that fails ends the load.
 */
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Module/ModuleCheckServices.h"

#include "Common/TextHelpers.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitTrace.h"
#include "ModuleClasses/Unit/ProdProg/LineConfig/CUnitCoreLineConfigData.h"
#include "platform/Trace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::int32_t kDataType = 2;           // sections of the MACHINECONFIG block, read by cursor
constexpr std::uint32_t kNeedleBuffer = 64;     // needle items
constexpr std::uint32_t kNeedleKeyBuffer = 36;  // NeedleId and the NEEDLEAVAIL key NeedleName
constexpr std::uint32_t kAllocFailed = kFault5403;
constexpr std::uint32_t kMissingGeneral = kMsg5406;
constexpr std::uint32_t kMissingProcess = kMsg5407;
constexpr std::uint32_t kMissingModule = kMsg5408;
constexpr std::uint32_t kMissingNeedleName = kMsg542A;
constexpr std::uint32_t kMissingNeedleId = kMsg5433;

// Needle data is read only for a module with one of these two head types.
bool IsGlueHead(std::int16_t head) { return head == 101 || head == 102; }

}  // namespace

CUnitCoreModuleData* CUnitCoreModuleData::GetInstance(int coreIndex) {
    return UnitInstances<CUnitCoreModuleData, kCoreIndexes>::Get(coreIndex, "CUnitCoreModuleData");
}

// Run before each new load. It does not reset m_lModuleKind: CreateModuleData sets the kind before
// the allocation that calls this method, so a reset here would lose it.
void CUnitCoreModuleData::ClearInsideData() {
    // The record is this unit's alone; it goes back to the pool it came from.
    PoolFree(m_pModuleRecord, m_pPrgAlloc);
    // Cleared at once, so a failed allocation afterwards leaves no pointer to the freed record.
    m_pModuleRecord = nullptr;
    m_lPanelHeightSensorFlag = 0;
    m_lDupSeqFlag = 0;
    m_lLargePartFlag = 0;
    m_lProductIndex2Mark = 0;
    m_lTrayCombinationFlag = 0;
    // The protrusion amounts of the previous program go with it.
    if (CPnlEdgeProtrusion* protrusion = CPnlEdgeProtrusion::Of(CoreIndex())) protrusion->Clear();
}

int CUnitCoreModuleData::PriAllocateMono(ERROR_INFO* status) {
    // The previous record is given back first. After a failed allocation the unit therefore holds
    // no record at all, rather than the old one.
    ClearInsideData();
    void* block = PoolAlloc(static_cast<std::uint32_t>(sizeof(ModuleDataRecord)), m_pPrgAlloc);
    if (block == nullptr) {
        if (status != nullptr) *status = {kAllocFailed, 0};
        TracePrintf("CUnitCoreModuleData %d", __LINE__);
        Trace("PriAllocateMono PrgNG");
        return 0;
    }
    m_pModuleRecord = InitModuleDataRecord(static_cast<ModuleDataRecord*>(block));
    Trace("PriAllocateMono PrgOK");
    return 1;
}

int CUnitCoreModuleData::CreateModuleData(std::uint32_t localData, ERROR_INFO* status) {
    Trace("CreateModuleData PrgSt");
    // The kind follows the line of each load, so one job area can load lines of both machine types.
    std::int16_t machineType = 0;
    // A failed machine type lookup is not handed to the caller; it does not end the load.
    ERROR_INFO scratch{0, 0};
    if (CUnitCoreLineConfigData* line = CUnitCoreLineConfigData::GetInstance(m_eOwnJobArea))
        line->GetProgMachineType(&machineType, &scratch);
    // Machine type 1 gives kind 1. Any other type gives kind 6, including the 0 that remains when
    // there is no line unit.
    m_lModuleKind = machineType == 1 ? 1 : 6;

    auto failed = [](int step) {
        unittrace::PrgNG("CreateModuleData", step);
        return kFailed;
    };
    if (!PriAllocateMono(status)) return failed(2);
    if (!PriSetGeneMonoDt(localData, status)) return failed(3);
    if (!PriSetProcessMono(localData, status)) return failed(4);
    const int modules = PriSetModulelMonoDt(localData, status);
    // Tested ahead of the failure case, so pass-through reaches the caller without a failure
    // trace. The needles are then not read and the kind stays as the line gave it.
    if (modules == kPassThrough) return kPassThrough;
    if (modules != 0) return failed(5);
    if (!PriSetGlueNeedleData(localData, status)) return failed(6);
    // A record with kind 1 or 2 overrides the kind taken from the line; any other value leaves 1
    // or 6 standing. This comes last, so the sections above were judged by the line's kind.
    if (m_pModuleRecord->ModuleKind == 1 || m_pModuleRecord->ModuleKind == 2) m_lModuleKind = m_pModuleRecord->ModuleKind;
    Trace("CreateModuleData PrgOK");
    return kLoaded;
}

// --- Sections --------------------------------------------------------------------------------

int CUnitCoreModuleData::PriSetGeneMonoDt(std::uint32_t localData, ERROR_INFO* status) {
    CUnitSection section(*this, localData, kDataType, "PriSetGeneMonoDt");
    // Any nonzero answer counts as loaded here; only PriSetModulelMonoDt tells pass-through apart.
    return section.Load("MACHINECONFIG.GENERAL", false, true, kMissingGeneral, ModuleItemTables::kGeneral, status, 0,
                        nullptr, TwoHeadLayout()) != 0;
}

int CUnitCoreModuleData::PriSetProcessMono(std::uint32_t localData, ERROR_INFO* status) {
    CUnitSection section(*this, localData, kDataType, "PriSetProcessMono");
    return section.Load("MACHINECONFIG.PROCESS", false, true, kMissingProcess, ModuleItemTables::kProcess, status, 0,
                        nullptr, TwoHeadLayout()) != 0;
}

// The answers differ from those of the neighbouring methods: 0 means success, beside kFailed and
// kPassThrough, whereas they return 1 for success and 0 for failure.
int CUnitCoreModuleData::PriSetModulelMonoDt(std::uint32_t localData, ERROR_INFO* status) {
    static constexpr const char* kFunc = "PriSetModulelMonoDt";
    if (localData == 0) {
        unittrace::Cut(kFunc, unittrace::kCutPrgNG, " PrgOK0");
        return 0;
    }
    std::int32_t module = 0;
    GetOwnModuleNumber(&module);
    TracePrintf("Prg MyModuleNo [%d]", module);
    // A missing module section is reported with the module's number, module 0 included.
    char number[16];
    std::snprintf(number, sizeof number, "%d", module);
    const char* args[] = {number};
    char path[64];
    // Module 3 reads "MACHINECONFIG.MODULES.3.GENERAL". The same buffer is filled again below for
    // the module's PROCESS section.
    std::snprintf(path, sizeof path, "MACHINECONFIG.MODULES.%d.GENERAL", module);
    CUnitSection general(*this, localData, kDataType, kFunc);
    const int answer = general.Load(path, false, true, kMissingModule, ModuleItemTables::kModuleGeneral, status, 1,
                                    args, TwoHeadLayout());
    if (answer == CUnitSection::kPassThrough) return kPassThrough;
    if (answer == 0) return kFailed;
    if (general.Missing()) return 0;  // without its GENERAL section the module's PROCESS is not read
    std::snprintf(path, sizeof path, "MACHINECONFIG.MODULES.%d.PROCESS", module);
    // For kind 6 the module may lack its own PROCESS section. At this point the kind is still 1 or
    // 6, as derived from the line.
    const bool mandatory = m_lModuleKind != 6;
    CUnitSection process(*this, localData, kDataType, kFunc);
    return process.Load(path, false, mandatory, kMissingModule, ModuleItemTables::kModuleProcess, status, 1, args,
                        TwoHeadLayout()) == 0
               ? kFailed
               : 0;
}

// --- Needles ---------------------------------------------------------------------------------

int CUnitCoreModuleData::PriSetGlueNeedleData(std::uint32_t localData, ERROR_INFO* status) {
    static constexpr const char* kFunc = "PriSetGlueNeedleData";
    if (localData == 0) {
        unittrace::Cut(kFunc, unittrace::kCutPrgNG, " PrgOK0");
        return 1;
    }
    std::int32_t module = 0;
    GetOwnModuleNumber(&module);
    // One glue head at either position is enough to read the needles; a module without any is a
    // success.
    if (!IsGlueHead(m_pModuleRecord->HeadType1) && !IsGlueHead(m_pModuleRecord->HeadType2)) {
        Trace("PriSetGlueNeedleData NoZGHead");
        return 1;
    }
    // The setup must come first, because it fills the needle names that PriSetGlueNeedleAvail
    // looks up.
    if (!PriSetGlueNeedleSetup(localData, module, status)) {
        unittrace::PrgNG(kFunc, 2);
        return 0;
    }
    if (!PriSetGlueNeedleAvail(localData, status)) {
        unittrace::PrgNG(kFunc, 3);
        return 0;
    }
    return 1;
}

// The needle sections are optional record lists: a missing section or list is " NoDt".
int CUnitCoreModuleData::PriSetGlueNeedleSetup(std::uint32_t localData, std::int32_t module, ERROR_INFO* status) {
    CUnitSection section(*this, localData, kDataType, "PriSetMyNeedleSetupDt", kNeedleBuffer);
    int answer = 1;
    if (!section.OpenList("MACHINECONFIG.NEEDLESETUP", false, 0, status, &answer)) return answer;
    const int walked = section.Walk(INT32_MAX, status, [&](std::int32_t) {
        char id[kNeedleKeyBuffer];
        if (!section.ReadItem("NeedleId", id, sizeof id, true, kMissingNeedleId, status)) return CUnitSection::kStop;
        // NeedleId: module x 10000 + head position x 1000 + ... + 1 for the module's own needle.
        const long n = std::strtol(id, nullptr, 10);
        // For module 3, id 32001 splits into module 3, head 2 and a last digit of 1, and so fills
        // slot 1.
        const long head = (n / 1000) % 10;
        // A record that does not fit is skipped and the walk goes on: 32002 fails on its last
        // digit, and text without a leading number reads as 0 and fails on its head.
        if (n / 10000 != module || (head != 1 && head != 2) || n % 10 != 1) return CUnitSection::kDone;
        return section.Rows(ModuleItemTables::kNeedleSetup, static_cast<std::int32_t>(head - 1), status);
    });
    return section.Close(walked == CUnitSection::kFailed ? 0 : 1, status);
}

int CUnitCoreModuleData::PriSetGlueNeedleAvail(std::uint32_t localData, ERROR_INFO* status) {
    static constexpr const char* kFunc = "PriSetMyNeedleAvailDt";
    const NeedleRecord* needles = m_pModuleRecord->Needle;
    // With neither head naming a needle there is nothing to look up, so the list is not opened.
    if (needles[0].NeedleName[0] == '\0' && needles[1].NeedleName[0] == '\0') return 1;
    CUnitSection section(*this, localData, kDataType, kFunc, kNeedleBuffer);
    int answer = 1;
    if (!section.OpenList("MACHINECONFIG.NEEDLEAVAIL", false, 0, status, &answer)) return answer;
    const int walked = section.Walk(INT32_MAX, status, [&](std::int32_t) {
        char name[kNeedleKeyBuffer];
        if (!section.ReadItem("NeedleName", name, sizeof name, true, kMissingNeedleName, status))
            return CUnitSection::kStop;
        // Stopping here also keeps an empty key from matching the empty name of a head without a
        // needle in the loop below.
        if (name[0] == '\0') {
            SetJobApiError("ZibJobLocalGetItemValue", __LINE__, status);
            ReportPrgNG(kFunc, status);
            return CUnitSection::kStop;
        }
        // The loop does not end at a match, because both heads may name the same needle and each
        // slot then needs the data.
        for (int needle = 0; needle < 2; ++needle) {
            if (StrCmpNoCase(name, needles[needle].NeedleName) != 0) continue;
            const int set = PriSet1NeedleAvailRec(section, needle, status);
            // PriSet1NeedleAvailRec renames the section, so its name is put back before the result
            // is examined and the walk continues.
            section.Name(kFunc);
            if (set == 0) return CUnitSection::kFailed;
        }
        return CUnitSection::kDone;
    });
    return section.Close(walked == CUnitSection::kFailed ? 0 : 1, status);
}

int CUnitCoreModuleData::PriSet1NeedleAvailRec(CUnitSection& section, int needle, ERROR_INFO* status) {
    section.Name("PriSet1NeedleAvailRec");
    char available[kNeedleBuffer];
    // The item is optional: a record without it counts as handled and leaves the needle's slot
    // unchanged.
    if (!section.ReadItem("NeedleAvailable", available, sizeof available, false, 0, status)) return 1;
    // Only "Yes", in any case, lets the values be read; any other text is no error and leaves the
    // slot as it was.
    if (StrCmpNoCase(available, "Yes") != 0) {
        Trace("PriSet1NeedleAvail AvailNo");
        return 1;
    }
    return section.Rows(ModuleItemTables::kNeedleAvail, needle, status) == 0 ? 0 : 1;
}
