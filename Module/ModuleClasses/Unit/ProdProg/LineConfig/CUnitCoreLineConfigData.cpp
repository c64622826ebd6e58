/*
 * Finds the machine type of a line by walking the records of MODEL_LIST until one carries the
 * wanted model name and a known type word. CreateLineConfigData opens the section, hands it to
 * PriSetMachineType and closes it again; the result is kept in m_sMachineType, which the getters
 * at the end read. Failures in the search pass through PriMachineTypeNG, which traces the step and
 * reports the status, while open and close failures are reported by CreateLineConfigData itself.
 * The getters answer 0 as the machine type until a search has succeeded.
 */
#include "ModuleClasses/Unit/ProdProg/LineConfig/CUnitCoreLineConfigData.h"

#include "Common/TextHelpers.h"
#include "ModuleClasses/Unit/ProdProg/Framework/CUnitSection.h"
#include "jobimage/JobStatus.h"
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
// A type word missing here does not fail by itself: the search passes over its record and goes on.
constexpr TypeWord kTypeWords[] = {{"WOX", CUnitCoreLineConfigData::kMachineWox},
                                   {"Kes", CUnitCoreLineConfigData::kMachineKes}};

// The items the search reads; an absent one is the finding of the row's code.
}  // namespace

// PriSetMachineType picks these rows by position, MODEL as row 0 and TYPE as row 1, so their order
// must be kept.
const UnitRow LineConfigRows::kModelList[] = {
    {1, "MODEL", nullptr, "PriSetMachineType", nullptr, WOX_ROW_READ(Text), OnEmpty::Keep, 0, Check::None, 0, 0,
     CUnitCoreLineConfigData::kNoMachineType, nullptr},
    {2, "TYPE", nullptr, "PriSetMachineType", nullptr, WOX_ROW_READ(Text), OnEmpty::Keep, 0, Check::None, 0, 0,
     CUnitCoreLineConfigData::kNoMachineType, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, WOX_ROW_READ(Short), OnEmpty::Keep, 0, Check::None, 0, 0, 0, nullptr},
};

namespace {

bool Absent(const ErrStatus* s) {
    // The low byte alone is compared, so whatever the upper bits carry does not hide an absent
    // item or record.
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
    // Cleared before the early return, so that a job without local data, or one whose search
    // fails, does not keep the type of the job before.
    m_sMachineType = 0;
    if (localData == 0) {
        Trace("CreateLineConfigData PrgOK0");
        return 1;
    }
    CUnitSection section(*this, localData, kListData, "CreateLineConfigData", kValueSize);
    if (!section.Open("MODEL_LIST.MODEL_LIST", st)) {
        SetJobApiError("ZibJobLocalOpenSection", __LINE__, st);
        Trace("CreateLineConfigData PrgNG1");
        ReportCheckError(0, nullptr, st);
        return 0;
    }
    // A null model name is searched as an empty one, since the comparison needs a string.
    const int found = PriSetMachineType(modelName != nullptr ? modelName : "", section, st);
    ErrStatus close{0, 0};
    // The section is closed before the search result is looked at, so both outcomes release it.
    // The close has its own status, which keeps it from overwriting the finding of a failed
    // search.
    const bool closed = section.CloseRaw(&close);
    if (!found) {
        Trace("CreateLineConfigData PrgNG2");
        return 0;
    }
    if (!closed) {
        // Unlike the other units, a failed close fails the line configuration.
        if (st->ErrCode != 0) {
            // A code already standing in the status is kept and not replaced by the close failure.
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
// is the finding kMsg5420, any other job-access failure is reported with the base code. A loop
// rather than CUnitSection::Walk: the end of the list is that finding, not the walk's end, and each
// failed move is reported with its own step number.
int CUnitCoreLineConfigData::PriSetMachineType(const char* modelName, CUnitSection& section, ErrStatus* st) {
    // Without an open section there is nothing to search: the answer is 1 and the machine type
    // stays 0.
    if (section.Handle() == 0) {
        Trace("PriSetMachineType PrgOK0");
        return 1;
    }
    char value[kValueSize];
    auto read = [&](const UnitRow& row) { return section.Read(row.name, value, sizeof value, st); };
    // Relies on the status still holding the code of the call that just failed: an absent item or
    // record becomes kMsg5420 with sub-code 0, and other codes are wrapped as a job-access error.
    // The step numbers are 1 first record, 2 MODEL, 3 TYPE and 4 next record.
    auto failed = [&](int step, std::uint32_t line, const char* call) {
        if (Absent(st))
            *st = {kNoMachineType, 0};
        else
            SetJobApiError(call, line, st);
        return PriMachineTypeNG(step, line, st);
    };
    if (!section.First(st)) return failed(1, __LINE__, "ZibJobLocalMoveRecord");
    while (true) {
        if (!read(LineConfigRows::kModelList[0])) return failed(2, __LINE__, "ZibJobLocalGetItemValue");
        if (StrCmpNoCase(value, modelName) == 0) {
            // TYPE overwrites MODEL in the shared buffer, which is fine because the name has been
            // compared by now.
            if (!read(LineConfigRows::kModelList[1])) return failed(3, __LINE__, "ZibJobLocalGetItemValue");
            for (const TypeWord& t : kTypeWords) {
                if (StrCmpNoCase(value, t.word) != 0) continue;
                m_sMachineType = t.machineType;
                Trace("PriSetMachineType PrgOK");
                return 1;
            }
        }
        // Reached for another model and also for the right model with an unknown TYPE, so a later
        // record of the same model can still match. Running off the end of the list leaves through
        // the failure path here.
        if (!section.Step(st)) return failed(4, __LINE__, "ZibJobLocalMoveRecord");
    }
}

// The status must be final before this call, because it is reported as it stands. The constant
// answer 0 lets the search return the call directly.
int CUnitCoreLineConfigData::PriMachineTypeNG(int step, std::uint32_t line, ErrStatus* st) {
    unittrace::Line(0, "CUnitCoreLineConfigData %lu", static_cast<unsigned long>(line));
    unittrace::PrgNG("PriSetMachineType", step);
    ReportCheckError(0, nullptr, st);
    return 0;
}

// Expanded once for each row of the .def list. The status is only tested for null and not written;
// a null argument is reported as an internal error and the output stays untouched. The facade flag
// has no effect here.
#define WOX_FIELD(name, type, member, facade)                                                            \
    int CUnitCoreLineConfigData::name(type* value, ErrStatus* status) {                                   \
        if (value == nullptr || status == nullptr) {                                                      \
            ReportInternalError(ERR_NULL_OBJECT, kUnitCode, "CUnitCoreLineConfigData", #name, REPORT_NULL, \
                                __LINE__);                                                                \
            return 0;                                                                                     \
        }                                                                                                 \
        *value = member;                                                                                  \
        return 1;                                                                                         \
    }
#include "ModuleClasses/Unit/ProdProg/LineConfig/LineConfigDataGetters.def"
