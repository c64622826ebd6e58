#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/Module/ModuleCheckServices.h"

#include "Adapters/TextHelpers.h"
#include "JobAccess/JobAccessByMode.h"
#include "JobAccess/JobStatus.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitTrace.h"
#include "ModuleClasses/Unit/ProdProg/LineConfig/CUnitCoreLineConfigData.h"
#include "platform/Trace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::int32_t kDataType = 2;           // sections of the MACHINECONFIG block, read by cursor
constexpr std::uint32_t kItemBuffer = 32;       // module section items
constexpr std::uint32_t kNeedleBuffer = 64;     // needle items
constexpr std::uint32_t kNeedleKeyBuffer = 36;  // NeedleId and the NEEDLEAVAIL key NeedleName
constexpr std::uint32_t kAllocFailed = 0x5403;
constexpr std::uint32_t kMissingGeneral = 0x5406;
constexpr std::uint32_t kMissingProcess = 0x5407;
constexpr std::uint32_t kMissingModule = 0x5408;
constexpr std::uint32_t kMissingNeedleName = 0x542A;
constexpr std::uint32_t kMissingNeedleId = 0x5433;
constexpr int kSectionMissing = 2;  // PriLoadSection: the section was not there (reported or not)

std::uint32_t LowByte(const ERROR_INFO* s) { return s != nullptr ? s->ErrCode & 0xFFu : 0; }

bool IsGlueHead(std::int16_t head) { return head == 101 || head == 102; }

// Reads one item; false when the read failed (the status says why).
bool ReadItem(std::uint32_t local, std::uint32_t section, const char* name, char* value, std::uint32_t size,
              ERROR_INFO* status) {
    value[0] = '\0';
    std::uint32_t length = size;
    std::int32_t type = 0;
    return JobLocalGetItemValueByMode(local, section, name, value, &length, &type, status, kDataType) != 0;
}

}  // namespace

CUnitCoreModuleData* CUnitCoreModuleData::GetInstance(int coreIndex) {
    return UnitInstances<CUnitCoreModuleData, kCoreIndexes>::Get(coreIndex, "CUnitCoreModuleData");
}

void CUnitCoreModuleData::ClearInsideData() {
    // The record is this unit's alone; it goes back to the pool it came from.
    PoolFree(m_pModuleRecord, m_pPrgAlloc);
    m_pModuleRecord = nullptr;
    m_lPanelHeightSensorFlag = 0;
    // The protrusion amounts of the previous program go with it.
    if (CPnlEdgeProtrusion* protrusion = CPnlEdgeProtrusion::Of(CoreIndex())) protrusion->Clear();
}

int CUnitCoreModuleData::PriAllocateMono(ERROR_INFO* status) {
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
    ERROR_INFO scratch{0, 0};
    if (CUnitCoreLineConfigData* line = CUnitCoreLineConfigData::GetInstance(m_eOwnJobArea))
        line->GetProgMachineType(&machineType, &scratch);
    m_lModuleKind = machineType == 1 ? 1 : 6;

    auto failed = [](int step) {
        unittrace::PrgNG("CreateModuleData", step);
        return kFailed;
    };
    if (!PriAllocateMono(status)) return failed(2);
    if (!PriSetGeneMonoDt(localData, status)) return failed(3);
    if (!PriSetProcessMono(localData, status)) return failed(4);
    const int modules = PriSetModulelMonoDt(localData, status);
    if (modules == kPassThrough) return kPassThrough;
    if (modules != 0) return failed(5);
    if (!PriSetGlueNeedleData(localData, status)) return failed(6);
    if (m_pModuleRecord->ModuleKind == 1 || m_pModuleRecord->ModuleKind == 2) m_lModuleKind = m_pModuleRecord->ModuleKind;
    Trace("CreateModuleData PrgOK");
    return kLoaded;
}

// --- Sections --------------------------------------------------------------------------------

int CUnitCoreModuleData::PriSetGeneMonoDt(std::uint32_t localData, ERROR_INFO* status) {
    return PriLoadSection(localData, "MACHINECONFIG.GENERAL", "PriSetGeneMonoDt", ModuleItemTables::kGeneral, true,
                          kMissingGeneral, 0, status) != 0;
}

int CUnitCoreModuleData::PriSetProcessMono(std::uint32_t localData, ERROR_INFO* status) {
    return PriLoadSection(localData, "MACHINECONFIG.PROCESS", "PriSetProcessMono", ModuleItemTables::kProcess, true,
                          kMissingProcess, 0, status) != 0;
}

int CUnitCoreModuleData::PriSetModulelMonoDt(std::uint32_t localData, ERROR_INFO* status) {
    static constexpr const char* kFunc = "PriSetModulelMonoDt";
    if (localData == 0) {
        unittrace::Cut(kFunc, unittrace::kCutPrgNG, " PrgOK0");
        return 0;
    }
    std::int32_t module = 0;
    GetOwnModuleNumber(&module);
    TracePrintf("Prg MyModuleNo [%d]", module);
    char path[64];
    std::snprintf(path, sizeof path, "MACHINECONFIG.MODULES.%d.GENERAL", module);
    const int general =
        PriLoadSection(localData, path, kFunc, ModuleItemTables::kModuleGeneral, true, kMissingModule, module, status);
    if (general == kPassThrough) return kPassThrough;
    if (general == 0) return kFailed;
    if (general == kSectionMissing) return 0;  // without its GENERAL section the module's PROCESS is not read
    std::snprintf(path, sizeof path, "MACHINECONFIG.MODULES.%d.PROCESS", module);
    const bool mandatory = m_lModuleKind != 6;
    return PriLoadSection(localData, path, kFunc, ModuleItemTables::kModuleProcess, mandatory, kMissingModule, module,
                          status) == 0
               ? kFailed
               : 0;
}

int CUnitCoreModuleData::PriLoadSection(std::uint32_t localData, const char* path, const char* func,
                                        const ModuleItem* table, bool mandatory, std::uint32_t missingCode,
                                        std::int32_t module, ERROR_INFO* status) {
    if (localData == 0) {
        unittrace::Cut(func, unittrace::kCutPrgNG, " PrgOK0");
        return 1;
    }
    std::uint32_t section = 0;
    if (!JobLocalOpenSectionByMode(localData, path, &section, status, kDataType)) {
        ChkOpenModuleSectionResult(mandatory, func, __LINE__, missingCode, status, module);
        return kSectionMissing;
    }
    const int answer = PriWalkItems(localData, section, table, TwoHeadLayout(), func, 0, kItemBuffer, status);
    ERROR_INFO close{0, 0};
    const bool closed = JobLocalCloseSectionByMode(localData, section, &close, kDataType) != 0;
    if (answer != 1) return answer;
    if (!closed) return ChkCloseSectionResult(func, __LINE__, status, &close);
    unittrace::Cut(func, unittrace::kCutPrgNG, " PrgOK");
    return 1;
}

int CUnitCoreModuleData::PriWalkItems(std::uint32_t localData, std::uint32_t section, const ModuleItem* table,
                                      bool twoHead, const char* func, int needle, std::uint32_t bufferSize,
                                      ERROR_INFO* status) {
    char value[kNeedleBuffer];
    for (const ModuleItem* row = table; row->id != 0; ++row) {
        const char* name = twoHead ? row->twoHeadName : row->name;
        if (name == nullptr) continue;
        const bool present = ReadItem(localData, section, name, value, bufferSize, status);
        if (!present) {
            // An absent item reads as empty; any other failure is reported and ends the section.
            int skip = 1;
            ChkGetItemResult(func, __LINE__, name, 0, value, &skip, status, false);
            if (skip != 0) return 1;
        }
        // A module of kind 6 leaves its pair offsets as they are when the job gives them empty.
        if (table == ModuleItemTables::kModuleProcess && m_lModuleKind == 6 && value[0] == '\0' &&
            (row->id == 2 || row->id == 3))
            continue;
        // A single needle has no needle interval.
        if (table == ModuleItemTables::kNeedleAvail && row->id == 4 && m_pModuleRecord != nullptr &&
            m_pModuleRecord->Needle[needle].NeedleType == 1)
            continue;
        const int answer = (this->*(row->set))(*row, ItemRead{value, present, needle}, status);
        if (answer == 0) {
            unittrace::PrgNG(func, 1);
            return 0;
        }
        if (answer == kPassThrough) return kPassThrough;
    }
    return 1;
}

int CUnitCoreModuleData::ChkOpenModuleSectionResult(bool mandatory, const char* func, std::uint32_t line,
                                                    std::uint32_t code, ERROR_INFO* status,
                                                    std::int32_t module) const {
    if (LowByte(status) != jobstatus::kNoSection) {
        SetJobApiError("ZibJobLocalOpenSection", line, status);
        return ReportPrgNG(func, status);
    }
    if (status != nullptr) status->SubErrCode = 0;
    if (!mandatory) {
        if (status != nullptr) status->ErrCode = 0;
        unittrace::NoDt(func);
        return 1;
    }
    if (status != nullptr) status->ErrCode = code;
    unittrace::Line(0, "%s %lu", ClassName(), static_cast<unsigned long>(line));
    char number[16];
    std::snprintf(number, sizeof number, "%d", module);
    const char* args[] = {number};
    return ReportPrgNGArgs(func, module != 0 ? 1 : 0, args, status);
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
    if (!IsGlueHead(m_pModuleRecord->HeadType1) && !IsGlueHead(m_pModuleRecord->HeadType2)) {
        Trace("PriSetGlueNeedleData NoZGHead");
        return 1;
    }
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

namespace {

// Walks the records of an optional record-list section; `each` answers 1 go on, 0 fail, 2 end
// the walk. Answers 1, or 0 when `each` failed.
template <class Each>
int WalkRecords(const BUnitProdProg& unit, std::uint32_t local, const char* path, const char* func,
                ERROR_INFO* status, Each each) {
    std::uint32_t section = 0;
    if (!JobLocalOpenSectionByMode(local, path, &section, status, kDataType))
        return unit.ChkOpenSectionResult(false, func, __LINE__, 0, 0, nullptr, status);
    int answer = 1;
    if (!JobLocalMoveRecordByMode(local, section, 1, 1, status, kDataType)) {
        unit.ChkMoveFirstRecordResult(false, func, __LINE__, 0, 0, nullptr, status);
    } else {
        for (;;) {
            const int step = each(section);
            if (step != 1) {
                answer = step == 0 ? 0 : 1;
                break;
            }
            if (!JobLocalMoveRecordByMode(local, section, 3, 1, status, kDataType)) {
                if (LowByte(status) == jobstatus::kNoNext) {
                    if (status != nullptr) *status = {0, 0};
                } else {
                    unit.ChkMoveRecordResult(func, __LINE__, status);
                }
                break;
            }
        }
    }
    ERROR_INFO close{0, 0};
    if (!JobLocalCloseSectionByMode(local, section, &close, kDataType) && answer == 1)
        return unit.ChkCloseSectionResult(func, __LINE__, status, &close);
    return answer;
}

}  // namespace

int CUnitCoreModuleData::PriSetGlueNeedleSetup(std::uint32_t localData, std::int32_t module, ERROR_INFO* status) {
    static constexpr const char* kFunc = "PriSetMyNeedleSetupDt";
    return WalkRecords(*this, localData, "MACHINECONFIG.NEEDLESETUP", kFunc, status, [&](std::uint32_t section) {
        char id[kNeedleKeyBuffer];
        if (!ReadItem(localData, section, "NeedleId", id, sizeof id, status)) {
            int skip = 1;
            ChkGetItemResult(kFunc, __LINE__, "NeedleId", kMissingNeedleId, id, &skip, status, true);
            return 2;
        }
        // NeedleId: module x 10000 + head position x 1000 + ... + 1 for the module's own needle.
        const long n = std::strtol(id, nullptr, 10);
        const long head = (n / 1000) % 10;
        if (n / 10000 != module || (head != 1 && head != 2) || n % 10 != 1) return 1;
        return PriWalkItems(localData, section, ModuleItemTables::kNeedleSetup, false, kFunc,
                            static_cast<int>(head - 1), kNeedleBuffer, status) == 0
                   ? 0
                   : 1;
    });
}

int CUnitCoreModuleData::PriSetGlueNeedleAvail(std::uint32_t localData, ERROR_INFO* status) {
    static constexpr const char* kFunc = "PriSetMyNeedleAvailDt";
    const NeedleRecord* needles = m_pModuleRecord->Needle;
    if (needles[0].NeedleName[0] == '\0' && needles[1].NeedleName[0] == '\0') return 1;
    return WalkRecords(*this, localData, "MACHINECONFIG.NEEDLEAVAIL", kFunc, status, [&](std::uint32_t section) {
        char name[kNeedleKeyBuffer];
        if (!ReadItem(localData, section, "NeedleName", name, sizeof name, status)) {
            int skip = 1;
            ChkGetItemResult(kFunc, __LINE__, "NeedleName", kMissingNeedleName, name, &skip, status, true);
            return 2;
        }
        if (name[0] == '\0') {
            SetJobApiError("ZibJobLocalGetItemValue", __LINE__, status);
            ReportPrgNG(kFunc, status);
            return 2;
        }
        for (int needle = 0; needle < 2; ++needle) {
            if (StrCmpNoCase(name, needles[needle].NeedleName) != 0) continue;
            if (!PriSet1NeedleAvailRec(localData, section, needle, status)) return 0;
        }
        return 1;
    });
}

int CUnitCoreModuleData::PriSet1NeedleAvailRec(std::uint32_t localData, std::uint32_t section, int needle,
                                               ERROR_INFO* status) {
    static constexpr const char* kFunc = "PriSet1NeedleAvailRec";
    char available[kNeedleBuffer];
    if (!ReadItem(localData, section, "NeedleAvailable", available, sizeof available, status)) {
        int skip = 1;
        ChkGetItemResult(kFunc, __LINE__, "NeedleAvailable", 0, available, &skip, status, false);
        if (skip != 0) return 1;
    }
    if (StrCmpNoCase(available, "Yes") != 0) {
        Trace("PriSet1NeedleAvail AvailNo");
        return 1;
    }
    return PriWalkItems(localData, section, ModuleItemTables::kNeedleAvail, false, kFunc, needle, kNeedleBuffer,
                        status);
}
