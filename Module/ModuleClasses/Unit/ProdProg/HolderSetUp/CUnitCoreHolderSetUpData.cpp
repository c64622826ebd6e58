/*
 * Loads a table of nozzle nicknames for both heads and hands single nicknames out.
 * CreateHolderSetupData takes one head at a time: it allocates a zeroed array, then lets
 * PriLoadHolderTable open the section and call back into PriSetHldPolyDt, whose take and store
 * steps fill the records. The head in progress is passed through m_iHead, so the setters are valid
 * only while the load loop runs. GetProgNozzleNickname reads the finished arrays and does not
 * depend on m_iHead.
 */
#include "ModuleClasses/Unit/ProdProg/HolderSetUp/CUnitCoreHolderSetUpData.h"

#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"
#include "platform/Trace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using U = CUnitCoreHolderSetUpData;

}  // namespace

// WOX_HOLDER_ROWS names its setters through U and its fields through F, so both must exist before
// the table. It yields the HolderId row first and the NCFNAME row second; PriSetHldPolyDt picks
// them by these positions.
#define F(f) WOX_ROW_FIELD(HolderSetUpRecord, f, 0)
// id, item, -, setter name, setter, field, empty, default, check, min, max, code, note
const UnitRow HolderSetUpRows::kHolderSetup[] = {
    WOX_HOLDER_ROWS(F, 1, kMaxHeadHolders),
};
#undef F

CUnitCoreHolderSetUpData* CUnitCoreHolderSetUpData::GetInstance(int coreIndex) {
    return UnitInstances<CUnitCoreHolderSetUpData, kCoreIndexes>::Get(coreIndex, "CUnitCoreHolderSetUpData");
}

// --- Loading ---------------------------------------------------------------------------------

int U::CreateHolderSetupData(std::int16_t holders1, std::int16_t holders2, std::uint32_t localData,
                             ErrStatus* status) {
    // The steps below write through the status without a null test, so a caller's null is replaced
    // by a local one.
    ErrStatus scratch{0, 0};
    ErrStatus* st = status != nullptr ? status : &scratch;
    const std::int16_t counts[kHolderHeads] = {holders1, holders2};
    // The loop runs on the member because the walk and the setters read it to find the head's
    // array and count.
    for (m_iHead = 0; m_iHead < kHolderHeads; ++m_iHead) {
        const std::int16_t count = counts[m_iHead];
        TracePrintf("HolderNum %d", count);
        // A bad count ends the load at that head: with counts 24 and 25, head 1 is already loaded
        // when head 2 is refused with kNoArray.
        if (count < 0 || count > kMaxHeadHolders) {
            *st = {kNoArray, 0};
            TracePrintf("CUnitCoreHolderSetUpData %d", __LINE__);
            Trace("CreateHolderSetupData PrgNG1");
            return 0;
        }
        m_sCount[m_iHead] = count;
        // An array from an earlier load stays allocated here; the zero count keeps the getter from
        // reading it.
        if (count == 0) continue;
        if (!PriAllocPolyDt(m_iHead, st)) {
            Trace("CreateHolderSetupData PrgNG2");
            return 0;
        }
        const HolderWalk walk = [this](std::int32_t module, CUnitSection& section, ErrStatus* s) {
            return PriSetHldPolyDt(module, section, s);
        };
        // The count goes in by reference: a section that does not open, or one without records,
        // sets it to 0.
        if (!PriLoadHolderTable("PriCreHldSetupPolyDt", localData, m_sCount[m_iHead], walk, st)) {
            Trace("CreateHolderSetupData PrgNG3");
            return 0;
        }
    }
    Trace("CreateHolderSetupData PrgOK");
    return 1;
}

// Replaces the head's array by one sized from m_sCount, which must therefore be set first. Zero
// filling matters: a holder that no record mentions keeps ID 0 and an empty nickname, which the
// getter reports as no nozzle. After a failed allocation the pointer is null although the count is
// not.
int U::PriAllocPolyDt(int head, ErrStatus* status) {
    if (m_pHolders[head] != nullptr) PoolFree(m_pHolders[head], m_pPrgAlloc);
    const std::uint32_t size = static_cast<std::uint32_t>(sizeof(HolderSetUpRecord)) * m_sCount[head];
    auto* holders = static_cast<HolderSetUpRecord*>(PoolAlloc(size, m_pPrgAlloc));
    m_pHolders[head] = holders;
    if (holders == nullptr) {
        *status = {kAllocFailed, 0};
        TracePrintf("CUnitCoreHolderSetUpData %d", __LINE__);
        Trace("PriAllocPolyDt PrgNG");
        return 0;
    }
    std::memset(holders, 0, size);
    return 1;
}

// The records of the head's own holders: not those of an auto-tool socket.
int U::PriSetHldPolyDt(std::int32_t module, CUnitSection& section, ErrStatus* status) {
    const UnitRow& idRow = HolderSetUpRows::kHolderSetup[0];
    const UnitRow& nameRow = HolderSetUpRows::kHolderSetup[1];
    const auto take = [&](std::int32_t* holder) {
        char socket[CUnitSection::kValueSize];
        ErrStatus socketRead{0, 0};
        // The socket is read with its own status, so a record without this item leaves the
        // caller's status alone and counts as a head holder.
        const bool autotool = section.Read("AutotoolSocketNum", socket, sizeof socket, &socketRead) &&
                              (std::atol(socket) & 0xFFFF) != 0;
        char id[CUnitSection::kValueSize];
        if (!section.ReadItem(idRow.name, id, sizeof id, true, idRow.code, status)) return CUnitSection::kStop;
        const std::int32_t value = static_cast<std::int32_t>(std::atol(id));
        *holder = value % 1000 - 1;
        // For module 3 and head 1, ID 31012 splits into 31012 / 10000 = 3, 31 % 10 = 1 and index
        // 12 - 1 = 11. Module, head and socket are tested before the setter runs, so records of
        // other tables are skipped without a finding and without touching the array.
        if (value / 10000 != module || (value / 1000) % 10 != m_iHead + 1 || autotool ||
            PriSetHolderID(idRow, ItemRead{id, true, *holder}, status) != 1)
            return CUnitSection::kSkip;
        TracePrintf("HolderID:[%s]", id);
        return CUnitSection::kDone;
    };
    const auto store = [&](std::int32_t holder) {
        // The take step has already stored the ID, so the nickname "empty" sets it back to 0 to
        // mark the holder as having no nozzle.
        return PriSetHolderNickname(section, nameRow, m_pHolders[m_iHead], m_sCount[m_iHead], holder,
                                    "PriSet1HldSetupRec PrgNG3", [](HolderSetUpRecord& h) { h.HolderID = 0; },
                                    status);
    };
    return PriWalkHolders("PriSetHldPolyDt", section, m_sCount[m_iHead], take, store, status);
}

// --- Setters ---------------------------------------------------------------------------------

void* U::PriRowRecord(std::uint8_t, std::int32_t record) const {
    HolderSetUpRecord* holders = m_pHolders[m_iHead];
    return holders != nullptr ? &holders[record] : nullptr;
}

// The holder part of the ID is checked whether or not range checks are on: it addresses the
// record. A holder that is refused is not counted (answer 0, with the finding reported).
int U::PriSetHolderID(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    if (m_pHolders[m_iHead] == nullptr) {
        SetError(row.func, __LINE__, kNoArray, 1, status);
        return 0;
    }
    const char* args[] = {read.text};
    if (read.text == nullptr || read.text[0] == '\0') {
        ReportEssentialDataError(row.func, __LINE__, row.code, 1, args, status);
        return 0;
    }
    const std::int32_t value = static_cast<std::int32_t>(std::atol(read.text));
    const std::int32_t holder = value % 1000;
    // The limit is the head's loaded count, not the row's maximum of 24: with 8 holders, ID 11009
    // gives holder 9 and is refused.
    if (holder < 1 || holder > m_sCount[m_iHead]) {
        TracePrintf("  HolderID:[%s]", read.text);
        ReportValueRangeError(row.func, __LINE__, row.code, 1, args, status);
        return 0;
    }
    m_pHolders[m_iHead][holder - 1].HolderID = value;
    return 1;
}

// The holder index comes from read.record; an index outside the count is passed over with answer
// 1.
int U::PriSetNozzleNickname(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    return PriStoreNickname(row, read, m_pHolders[m_iHead], m_sCount[m_iHead], status);
}

void U::ClearInsideData() {
    for (int head = 0; head < kHolderHeads; ++head) {
        // Pointer and count are reset together, so a later load does not free the array twice and
        // the getter answers kNoData.
        if (m_pHolders[head] != nullptr) PoolFree(m_pHolders[head], m_pPrgAlloc);
        m_pHolders[head] = nullptr;
        m_sCount[head] = 0;
    }
}

// --- Getter ----------------------------------------------------------------------------------

int U::GetProgNozzleNickname(std::int16_t head, std::int16_t holder, char* value, ErrStatus* status) {
    static constexpr const char* kFunc = "GetProgNozzleNickname";
    if (status == nullptr) {
        ReportInternalError(ERR_NULL_OBJECT, kNoArray, ClassName(), kFunc, REPORT_NULL, __LINE__);
        return 0;
    }
    std::uint32_t code = 0;
    // The order of the tests matters: the head must be valid before it indexes the arrays, and a
    // head without holders gives kNoData rather than kIndexRange.
    if (head != 0 && head != 1) {
        code = kPosRange;
        Trace("ChkParam:[Pos Range Error]");
        TracePrintf("     Pos:[%d]", head);
    } else if (m_sCount[head] == 0 || m_pHolders[head] == nullptr) {
        code = kNoData;
        Trace("ChkParam:[Null Data Object]");
    } else if (holder < 0 || holder >= m_sCount[head]) {
        code = kIndexRange;
        Trace("ChkParam:[Index Range Error]");
        TracePrintf("   Index:[%d]", holder);
    }
    if (code != 0) {
        TracePrintf("   %s", kFunc);
        TracePrintf("m_eOwnJobArea:%ld", static_cast<long>(m_eOwnJobArea));
        *status = {code, 0};
        return 0;
    }
    if (value == nullptr) {
        ReportInternalError(ERR_NULL_OBJECT, kNoArray, ClassName(), kFunc, REPORT_NULL, __LINE__);
        return 0;
    }
    // The whole field is copied whatever the text length, so the caller's buffer must hold
    // kNozzleNicknameSize bytes. It is overwritten even when the answer is kNoNozzle.
    std::memcpy(value, m_pHolders[head][holder].NozzleNickname, kNozzleNicknameSize);
    // The nickname decides, not HolderID: a holder whose nickname was refused has an ID but still
    // ends here without a nozzle.
    if (value[0] != '\0') return 1;
    *status = {kNoNozzle, 0};
    Trace("GetProgNozzleNickname");
    TracePrintf("Holder[%d] has no nozzle", holder);
    TracePrintf("CUnitCoreHolderSetUpData %d", __LINE__);
    return 0;
}
