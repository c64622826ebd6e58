/*
 * Keeps the current program of each core index and supplies the checks and setter steps that core
 * units share. The program table is common to all units: SetCurrentProg fills an entry, and until
 * then GetCurrentProgSide answers that no program is current. PriRecordParamFailed finds out which
 * condition of ChkRecordParam failed. The two setter steps turn a text into a checked value, and
 * their result tells the caller whether there is something to store or whether the matter is
 * already settled.
 */
#include "ModuleClasses/Unit/ProdProg/Framework/BUnitCore.h"

#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"
#include "platform/ErrorReport.h"
#include "platform/Trace.h"
#include "platform/TextCopy.h"

namespace {

constexpr std::uint32_t kNoCurrentProg = kFault2139;

// The side means something only while current is true.
struct CurrentProg {
    bool current = false;
    std::uint16_t side = 0;
};

CurrentProg g_currentProg[kCoreIndexes];

}  // namespace

// An index outside the table is ignored without a trace.
void BUnitCore::SetCurrentProg(int coreIndex, bool current, std::uint16_t side) {
    if (coreIndex >= 0 && coreIndex < kCoreIndexes) g_currentProg[coreIndex] = {current, side};
}

int BUnitCore::GetCurrentProgSide(int coreIndex, std::int16_t* side, ErrStatus* status) {
    if (coreIndex < 0 || coreIndex >= kCoreIndexes) return 0;
    const CurrentProg& prog = g_currentProg[coreIndex];
    // Tested before the side pointer, so a null side still gets the error code when no program is
    // current.
    if (!prog.current) {
        if (status != nullptr) *status = {kNoCurrentProg, 0};
        return 0;
    }
    if (side == nullptr) return 0;
    *side = static_cast<std::int16_t>(prog.side);
    return 1;
}

int BUnitCore::PriRecordParamFailed(const char* func, const void* records, std::int32_t n, std::int32_t count,
                                    std::uint32_t noData, std::uint32_t indexRange, ErrStatus* status) const {
    // Comes first because the later branches write their code into the status.
    if (status == nullptr) {
        ReportNullError(UnitCode(), ClassName(), func, __LINE__);
        return 0;
    }
    if (records == nullptr) {
        Trace("ChkParam:[Null Data Object]");
        TracePrintf("   %s", func);
        TracePrintf("m_eOwnJobArea:%ld", static_cast<long>(m_eOwnJobArea));
        *status = {noData, 0};
        return 0;
    }
    // Valid records are 0 to count - 1: with 5 loaded, index 5 already fails.
    if (n < 0 || n >= count) {
        Trace("ChkParam:[Index Range Error]");
        TracePrintf("   Index:[%d]", static_cast<int>(n));
        TracePrintf("   %s", func);
        TracePrintf("m_eOwnJobArea:%ld", static_cast<long>(m_eOwnJobArea));
        *status = {indexRange, 0};
    }
    return 0;
}

// Only kStore means that *value was set. A 1 means nothing to store, either because the text was
// empty and is kept or because the fault was reported; 0 means no record area.
int BUnitCore::PriSetNumberStep(const UnitRow& row, const void* area, std::uint32_t sub, const char* text, int count,
                                const char* const* args, ErrStatus* status, double* value, bool checked) const {
    if (area == nullptr) {
        SetError(row.func, __LINE__, UnitCode(), 1, status);
        return 0;
    }
    if (IsEmptyText(text)) {
        switch (row.empty) {
        case OnEmpty::Essential:
            status->SubErrCode = sub;
            return ReportEssentialDataError(row.func, __LINE__, row.code, count, args, status);
        case OnEmpty::Range: return ReportValueRangeError(row.func, __LINE__, row.code, count, args, status);
        // The default is handed on without a range check.
        case OnEmpty::Default: *value = row.def; return kStore;
        case OnEmpty::Keep: return 1;
        }
    }
    const double number = PriNumber(row, text);
    if (checked && PriRange(row, number, row.min, row.max) != 0)
        return ReportValueRangeError(row.func, __LINE__, row.code, count, args, status);
    *value = number;
    return kStore;
}

// The field is written only when the answer is kStore; a reported text leaves it as it was.
int BUnitCore::PriSetTextStep(const UnitRow& row, const char* const* list, const void* area, std::uint32_t sub,
                              const char* text, char* field, int count, const char* const* args,
                              ErrStatus* status) const {
    if (area == nullptr) {
        SetError(row.func, __LINE__, UnitCode(), 1, status);
        return 0;
    }
    if (IsEmptyText(text)) {
        if (row.empty == OnEmpty::Keep) return 1;
        if (row.empty == OnEmpty::Essential) {
            status->SubErrCode = sub;
            return ReportEssentialDataError(row.func, __LINE__, row.code, count, args, status);
        }
    }
    std::int32_t result = 0;
    // An empty text of a Range or Default row gets this far, so the list or the minimum length
    // decides whether it is allowed.
    if (list != nullptr) {
        RangeCheckStrList(text != nullptr ? text : "", list, &result);
    } else {
        RangeCheckStrLen(text, static_cast<std::int16_t>(row.min), static_cast<std::int16_t>(row.max), &result);
    }
    if (result != 0) return ReportValueRangeError(row.func, __LINE__, row.code, count, args, status);
    if (field != nullptr) CopyText(field, row.size, text);
    return kStore;
}
