/*
 * Loads the group device mode and the system mode of one side from the job, hands them out through
 * getters and checks that the two fit together. CreateGroupDeviceData clears both values, opens
 * the section of the side and lets the rows of kSide call the two setters. The mode is kept as the
 * word the job wrote, and the getters look it up in kModes at each call. CheckGroupDeviceMode
 * judges the stored values, so it has to follow the load.
 */
#include "ModuleClasses/Unit/ProdProg/GroupDevice/CUnitCoreGroupDeviceData.h"

#include "Common/TextHelpers.h"
#include "jobimage/JobStatus.h"
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Framework/CUnitSection.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitTrace.h"
#include "platform/TextCopy.h"
#include "platform/Trace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// One accepted spelling of a mode, with the number and the name the getters give for it.
struct GroupDeviceModeWord {
    const char* word;       // as the job writes it (any case)
    const char* canonical;  // as the getter names it
    std::int32_t mode;
};

namespace {

// The empty word is a mode too: an object that has just been cleared answers 0 and "STANDARD".
constexpr GroupDeviceModeWord kModes[] = {
    {"SINGLE-SIDE", "SINGLE-SIDE", 1}, {"STANDARD", "STANDARD", 0},     {"", "STANDARD", 0},
    {"TOP-BTM", "TOP-BTM", 2},         {"PAIR-CLASS", "PAIR-CLASS", 3},
};

constexpr std::int32_t kSingleData = 1;
// The highest system mode accepted, itself included.
constexpr std::int16_t kSysModeMax = 4;

using U = CUnitCoreGroupDeviceData;
// id, item, -, setter name, setter, read as, empty, default, check, min, max, code, note
}  // namespace

// GROUP has no range because its setter compares the text with kModes, while PriSetSysMode takes
// its limits 0 and 4 from the row.
const UnitRow GroupDeviceRows::kSide[] = {
    {1, "GROUP", nullptr, "PriSetGroupDeviceMode", Set(&U::PriSetGroupDeviceMode), WOX_ROW_READ(Text), OnEmpty::Keep,
     0, Check::None, 0, 0, kMsg9904, nullptr},
    {2, "SYSMODE", nullptr, "PriSetSysMode", Set(&U::PriSetSysMode), WOX_ROW_READ(Short), OnEmpty::Keep, 0,
     Check::Range, 0, kSysModeMax, kMsg9905, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, WOX_ROW_READ(Short), OnEmpty::Keep, 0, Check::None, 0, 0, 0, nullptr},
};

namespace {

bool IsMode(const char* mode, const char* word) { return StrCmpNoCase(mode, word) == 0; }

}  // namespace

CUnitCoreGroupDeviceData* CUnitCoreGroupDeviceData::GetInstance(int coreIndex) {
    return UnitInstances<CUnitCoreGroupDeviceData, kCoreIndexes>::Get(coreIndex, "CUnitCoreGroupDeviceData");
}

// These values also stand for a side without a section, and they pass CheckGroupDeviceMode.
void CUnitCoreGroupDeviceData::ClearInsideData() {
    m_szGroupDeviceMode[0] = '\0';
    m_sSysMode = 0;
}

// Side 1 reads the "Bottom" section, any other number "Top". A job without data or without that
// section is no error: the answer is 1 and the cleared values stay.
int CUnitCoreGroupDeviceData::CreateGroupDeviceData(std::uint32_t localData, std::int16_t side, ErrStatus* status) {
    // Stands in for a null status, so the code below can write through st without testing it.
    ErrStatus scratch{0, 0};
    ErrStatus* st = status != nullptr ? status : &scratch;
    const char* name = side == 1 ? "Bottom" : "Top";
    Trace("CreateGroupDeviceData PrgSt");
    unittrace::Line(0, "SIDE:%s", name);
    // Has to come before the early returns, or a side without a section would keep the values of
    // the load before.
    ClearInsideData();
    if (localData == 0) {
        Trace("CreateGroupDeviceData PrgOK");
        return 1;
    }
    CUnitSection section(*this, localData, kSingleData, "PriSetGroupDeviceDt");
    if (!section.Open(name, st)) {
        // Only the low byte of the code tells that the section is missing; the status is then
        // wiped so that the caller sees no error.
        if ((st->ErrCode & 0xFFu) == jobstatus::kNoSection) {
            *st = {0, 0};
        } else {
            SetJobApiError("ZibJobLocalOpenSection", __LINE__, st);
            Trace("PriMakeGroupDeviceData PrgNG3");
            ReportCheckError(0, nullptr, st);
        }
        Trace("CreateGroupDeviceData PrgOK");
        return 1;
    }
    Trace("PriSetGroupDeviceDt PrgSt");
    int answer = section.Rows(GroupDeviceRows::kSide, 0, st) == 0 ? 0 : 1;
    if (answer == 0) Trace("PriSetGroupDeviceDt PrgNG2");
    section.Name("PriCreateGroupDeviceData");
    // Close takes the answer of the rows and gives the final one.
    answer = section.Close(answer, st);
    Trace(answer != 0 ? "CreateGroupDeviceData PrgOK" : "CreateGroupDeviceData PrgNG");
    return answer;
}

// One of the known modes, traced; else reported as missing with the item's name.
int CUnitCoreGroupDeviceData::PriSetGroupDeviceMode(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    const char* text = read.text;
    for (const GroupDeviceModeWord& m : kModes) {
        if (!IsMode(text, m.word)) continue;
        // The job's own spelling is stored: "top-btm" stays in lower case, and
        // GetGroupDeviceModeName still answers "TOP-BTM".
        CopyText(m_szGroupDeviceMode, text);
        unittrace::Line(0, "SetGroupDeviceMode:%s", m_szGroupDeviceMode);
        return 1;
    }
    const char* args[] = {"GroupDeviceMode", text};
    return ReportEssentialDataError(row.func, __LINE__, row.code, 2, args, status);
}

// Out of range: 0 stored and reported as missing with the item's name.
int CUnitCoreGroupDeviceData::PriSetSysMode(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    const char* text = read.text;
    const long value = std::strtol(text, nullptr, 10);
    // The range is tested on the long value, before it is narrowed: 65540 would become 4 in 16
    // bits and pass.
    if (value < row.min || value > row.max) {
        m_sSysMode = 0;
        const char* args[] = {"SysMode", text};
        return ReportEssentialDataError(row.func, __LINE__, row.code, 2, args, status);
    }
    m_sSysMode = static_cast<std::int16_t>(value);
    unittrace::Line(0, "SetSysMode: %d", m_sSysMode);
    return 1;
}

// The entry belongs to the constant table, so the pointer stays valid after a new load. Null means
// that the stored word is in no entry.
const GroupDeviceModeWord* CUnitCoreGroupDeviceData::PriFindMode(const char* getter) const {
    for (const GroupDeviceModeWord& m : kModes)
        if (IsMode(m_szGroupDeviceMode, m.word)) return &m;
    unittrace::Line(0, "%s:%s", getter, m_szGroupDeviceMode);
    return nullptr;
}

// Shared null test of the getters; the getter's name goes into the report.
int CUnitCoreGroupDeviceData::PriCheckOut(const char* getter, const void* out) const {
    if (out != nullptr) return 1;
    ReportInternalError(ERR_NULL_OBJECT, kUnitCode, "CUnitCoreGroupDeviceData", getter, REPORT_NULL, __LINE__);
    return 0;
}

// Both mode getters name themselves "GetGroupDeviceMode" in the trace of an unknown word.
int CUnitCoreGroupDeviceData::GetGroupDeviceMode(std::int32_t* value, ErrStatus*) {
    if (!PriCheckOut("GetGroupDeviceMode", value)) return 0;
    const GroupDeviceModeWord* m = PriFindMode("GetGroupDeviceMode");
    // The caller's value is left untouched when the word is unknown.
    if (m == nullptr) return 0;
    *value = m->mode;
    return 1;
}

int CUnitCoreGroupDeviceData::GetGroupDeviceModeName(GroupDeviceModeName* name, ErrStatus*) {
    if (!PriCheckOut("GetGroupDeviceModeName", name)) return 0;
    const GroupDeviceModeWord* m = PriFindMode("GetGroupDeviceMode");
    if (m == nullptr) return 0;
    CopyText(name->name, m->canonical);
    return 1;
}

// Builds one getter for each WOX_FIELD entry of the .def list; #name puts the getter's own name
// into the null report.
#define WOX_FIELD(name, type, member, facade)                  \
    int CUnitCoreGroupDeviceData::name(type* value, ErrStatus*) { \
        if (!PriCheckOut(#name, value)) return 0;                 \
        *value = member;                                          \
        return 1;                                                 \
    }
// Expands to nothing, so such entries produce no code here.
#define WOX_OWN(name, params, args, facade)
#include "ModuleClasses/Unit/ProdProg/GroupDevice/GroupDeviceDataGetters.def"

// Only system modes 1 and 4 restrict the group device mode. Mode 1 accepts STANDARD and TOP-BTM,
// mode 4 accepts STANDARD alone. An empty mode is a finding under both, although the getters
// present it as STANDARD.
int CUnitCoreGroupDeviceData::CheckGroupDeviceMode(ErrStatus* status) {
    const char* mode = m_szGroupDeviceMode;
    bool finding = false;
    if (m_sSysMode == 1)
        finding = IsMode(mode, "SINGLE-SIDE") || IsMode(mode, "PAIR-CLASS") || IsMode(mode, "");
    else if (m_sSysMode == 4)
        finding = !IsMode(mode, "STANDARD");
    if (!finding) return 1;
    char sysMode[16];
    std::snprintf(sysMode, sizeof sysMode, "%d", m_sSysMode);
    const char* args[] = {sysMode, mode};
    ErrStatus scratch{0, 0};
    ErrStatus* st = status != nullptr ? status : &scratch;
    *st = {kMsg9906, 0};
    return ReportCheckError(2, args, st);
}
