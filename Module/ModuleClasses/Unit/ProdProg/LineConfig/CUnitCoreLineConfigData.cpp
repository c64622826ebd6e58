#include "ModuleClasses/Unit/ProdProg/LineConfig/CUnitCoreLineConfigData.h"

#include "Adapters/TextHelpers.h"
#include "JobAccess/JobAccessByMode.h"
#include "JobAccess/JobStatus.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitTrace.h"
#include "platform/Trace.h"

namespace {

constexpr std::int32_t kListData = 2;  // MODEL_LIST is a record list
constexpr std::uint32_t kValueSize = 64;

struct TypeWord {
    const char* word;
    std::int16_t machineType;
};
constexpr TypeWord kTypeWords[] = {{"WOX", CUnitCoreLineConfigData::kMachineWox},
                                   {"Kes", CUnitCoreLineConfigData::kMachineKes}};

bool Absent(const ErrStatus* s) {
    const std::uint32_t low = s->ErrCode & 0xFFu;
    return low == jobstatus::kNoItem || low == jobstatus::kNoRecords || low == jobstatus::kNoNext;
}

}  // namespace

CUnitCoreLineConfigData* CUnitCoreLineConfigData::GetInstance(int coreIndex) {
    return UnitInstances<CUnitCoreLineConfigData, kCoreIndexes>::Get(coreIndex, "CUnitCoreLineConfigData");
}

int CUnitCoreLineConfigData::CreateLineConfigData(std::uint32_t localData, const char* modelName,
                                                  ErrStatus* status) {
    ErrStatus scratch{0, 0};
    ErrStatus* st = status != nullptr ? status : &scratch;
    m_sMachineType = 0;
    if (localData == 0) {
        Trace("CreateLineConfigData PrgOK0");
        return 1;
    }
    std::uint32_t section = 0;
    if (!JobLocalOpenSectionByMode(localData, "MODEL_LIST.MODEL_LIST", &section, st, kListData)) {
        SetJobApiError("ZibJobLocalOpenSection", __LINE__, st);
        Trace("CreateLineConfigData PrgNG1");
        ReportCheckError(0, nullptr, st);
        return 0;
    }
    const int found = PriSetMachineType(modelName != nullptr ? modelName : "", localData, section, st);
    ErrStatus close{0, 0};
    const int closed = JobLocalCloseSectionByMode(localData, section, &close, kListData);
    if (!found) {
        Trace("CreateLineConfigData PrgNG2");
        return 0;
    }
    if (!closed) {
        if (st->ErrCode != 0) {
            Trace("CreateLineConfigData PrgNG3");
            return 0;
        }
        SetJobApiError("ZibJobLocalCloseSection", __LINE__, st, &close);
        ReportCheckError(0, nullptr, st);
        return 0;
    }
    return 1;
}

// The search ends at the first record of the model with a known TYPE; a missing record or item
// is the finding 0x5420, any other job-access failure is reported with the base code.
int CUnitCoreLineConfigData::PriSetMachineType(const char* modelName, std::uint32_t localData,
                                               std::uint32_t section, ErrStatus* st) {
    if (localData == 0 || section == 0) {
        Trace("PriSetMachineType PrgOK0");
        return 1;
    }
    char value[kValueSize];
    std::int32_t valueType = 0;
    auto read = [&](const char* item) {
        std::uint32_t length = sizeof value;
        value[0] = '\0';
        return JobLocalGetItemValueByMode(localData, section, item, value, &length, &valueType, st, kListData);
    };
    auto failed = [&](int step, std::uint32_t line, const char* call) {
        if (Absent(st))
            *st = {kNoMachineType, 0};
        else
            SetJobApiError(call, line, st);
        return PriMachineTypeNG(step, line, st);
    };
    if (!JobLocalMoveRecordByMode(localData, section, 1, 0, st, kListData))
        return failed(1, __LINE__, "ZibJobLocalMoveRecord");
    while (true) {
        if (!read("MODEL")) return failed(2, __LINE__, "ZibJobLocalGetItemValue");
        if (StrCmpNoCase(value, modelName) == 0) {
            if (!read("TYPE")) return failed(3, __LINE__, "ZibJobLocalGetItemValue");
            for (const TypeWord& t : kTypeWords) {
                if (StrCmpNoCase(value, t.word) != 0) continue;
                m_sMachineType = t.machineType;
                Trace("PriSetMachineType PrgOK");
                return 1;
            }
        }
        if (!JobLocalMoveRecordByMode(localData, section, 3, 1, st, kListData))
            return failed(4, __LINE__, "ZibJobLocalMoveRecord");
    }
}

int CUnitCoreLineConfigData::PriMachineTypeNG(int step, std::uint32_t line, ErrStatus* st) {
    unittrace::Line(0, "CUnitCoreLineConfigData %lu", static_cast<unsigned long>(line));
    unittrace::PrgNG("PriSetMachineType", step);
    ReportCheckError(0, nullptr, st);
    return 0;
}

int CUnitCoreLineConfigData::GetProgMachineType(std::int16_t* value, ErrStatus* status) {
    if (value == nullptr || status == nullptr) {
        ReportInternalError(ERR_NULL_OBJECT, kUnitCode, "CUnitCoreLineConfigData", "GetProgMachineType",
                            REPORT_NULL, __LINE__);
        return 0;
    }
    *value = m_sMachineType;
    return 1;
}
