#include "ModuleClasses/Unit/ProdProg/PlaceOrder/CUnitCorePlaceOrderTable.h"

#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"
#include "ModuleClasses/Unit/ProdProg/PlaceOrder/StableKeyOrder.h"
#include "platform/Trace.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The sequence IDs the search by ID finds in a core's entries (all of them while the entries are
// sorted by ID): one bit per ID from the first. Kept beside the unit, on the heap, so that it
// takes no room of the program pool.
struct IdTable {
    const CUnitCorePlaceOrderTable* owner = nullptr;  // null: no table
    std::uint64_t bits = 0;                           // 0: none found, or spread too wide for bits
    std::int32_t first = 0;
    std::vector<std::uint64_t> words;
    // The entries were sorted by ID when the table was made, and the position after the one the
    // search found last: the search tries it first, as the lines name the IDs in order.
    bool byId = false;
    std::int32_t next = 0;
};
IdTable g_idTables[kCoreIndexes];
// IDs spread wider than this are searched in the entries instead.
constexpr std::int64_t kMaxIdSpan = std::int64_t{1} << 22;

IdTable* IdTableOf(int coreIndex) {
    return coreIndex >= 0 && coreIndex < kCoreIndexes ? &g_idTables[coreIndex] : nullptr;
}

}  // namespace

CUnitCorePlaceOrderTable* CUnitCorePlaceOrderTable::GetInstance(int coreIndex) {
    return UnitInstances<CUnitCorePlaceOrderTable, kCoreIndexes>::Get(coreIndex, "CUnitCorePlaceOrderTable");
}

void CUnitCorePlaceOrderTable::ClearInsideData() {
    PriForgetIdTable();
    PoolFree(m_pEntries, m_pPrgAlloc);
    m_pEntries = nullptr;
    m_usCount = 0;
    m_usHeadA = 0;
    m_usHeadB = 0;
}

// --- Making the entries from the feeder data ----------------------------------------------------

int CUnitCorePlaceOrderTable::CreatePlaceOrderTable(ErrStatus* status) {
    CUnitCoreFeederData* feeder = CUnitCoreFeederData::GetInstance(m_eOwnJobArea);
    std::uint16_t total = 0;
    if (feeder == nullptr || !feeder->GetProgTotalPlaceSeq(&total, status)) {
        Trace("CreatePlaceOrderTable PrgNG1");
        return 0;
    }
    ClearInsideData();
    if (total == 0) {
        Trace("CreatePlaceOrder NoSeq");
        Trace("CreatePlaceOrderTable PrgOK0");
        return 1;
    }
    if (!PriAllocPlcOrdrTbl(total, status)) {
        Trace("CreatePlaceOrderTable PrgNG2");
        return 0;
    }
    m_usCount = total;
    if (!PriDtSetFromFdr(status)) {
        Trace("CreatePlaceOrderTable PrgNG3");
        return 0;
    }
    Trace("CreatePlaceOrderTable PrgOK");
    return 1;
}

int CUnitCorePlaceOrderTable::PriAllocPlcOrdrTbl(std::uint16_t count, ErrStatus* status) {
    PriForgetIdTable();
    void* block = PoolAlloc(static_cast<std::uint32_t>(sizeof(PlaceOrderRecord) * count), m_pPrgAlloc);
    if (block == nullptr) {
        *status = {kAllocFailed, 0};
        Trace("PriAllocPlcOrdrTbl PrgNG1");
        return 0;
    }
    m_pEntries = static_cast<PlaceOrderRecord*>(block);
    for (std::uint16_t i = 0; i < count; ++i) InitPlaceOrderRecord(new (&m_pEntries[i]) PlaceOrderRecord);
    return 1;
}

int CUnitCorePlaceOrderTable::PriDtSetFromFdr(ErrStatus* status) {
    std::uint16_t feeders = 0;
    if (!CUnitCoreFeederData::GetInstance(m_eOwnJobArea)->GetProgFeederCnt(&feeders, status)) {
        Trace("PriDtSetFromFdr PrgNG1");
        return 0;
    }
    if (static_cast<std::int16_t>(feeders) <= 0) {
        *status = {kNoData, 0};
        return 0;
    }
    return PriDtSetFromFdr2(feeders, status);
}

int CUnitCorePlaceOrderTable::PriDtSetFromFdr2(std::uint16_t feeders, ErrStatus* status) {
    PriForgetIdTable();
    CUnitCoreFeederData* feeder = CUnitCoreFeederData::GetInstance(m_eOwnJobArea);
    // The sequence IDs that the getter answers are read straight; any other through the getter,
    // for its traces and status.
    const std::span<const std::int32_t> seqIds =
        status != nullptr ? feeder->FdrSeqIDs() : std::span<const std::int32_t>();
    std::uint16_t j = 0;
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(feeders); ++i) {
        std::int16_t seqs = 0;
        if (!feeder->GetProgFdrSeqNum(i, &seqs, status)) {
            Trace("PriDtSetFromFdr2 PrgNG1");
            return 0;
        }
        const std::uint16_t first = j;
        for (std::int16_t k = 0; k < seqs; ++k) {
            PlaceOrderRecord& entry = m_pEntries[j];
            // The feeder's own values are read with its first sequence and copied to the others.
            const bool read = j < seqIds.size() ? (entry.SeqID = seqIds[j], true)
                                                : feeder->GetProgFdrSeqID(static_cast<std::int16_t>(j), &entry.SeqID, status) != 0;
            const char* failed = !read ? "PriDtSetFromFdr2 PrgNG2"
                                 : k > 0                                                  ? nullptr
                                 : !feeder->GetProgFeederID(i, &entry.FeederID, status)   ? "PriDtSetFromFdr2 PrgNG3"
                                 : !feeder->GetProgUnitPosID(i, &entry.UnitPosID, status) ? "PriDtSetFromFdr2 PrgNG3-2"
                                 : !feeder->GetProgFeederSubSlotID(i, &entry.FeederSubSlot, status)
                                     ? "PriDtSetFromFdr2 PrgNG3-3"
                                     : nullptr;
            if (failed != nullptr) {
                Trace(failed);
                return 0;
            }
            if (k > 0) {
                entry.FeederID = m_pEntries[first].FeederID;
                entry.UnitPosID = m_pEntries[first].UnitPosID;
                entry.FeederSubSlot = m_pEntries[first].FeederSubSlot;
            }
            entry.FeederIdx = i;
            if (++j == m_usCount) {
                Trace("PriDtSetFromFdr2 PrgOK");
                return 1;
            }
        }
    }
    *status = {kNoData, 0};
    Trace("PriDtSetFromFdr2 PrgNG4");
    return 0;
}

// --- Order and search ---------------------------------------------------------------------------

int CUnitCorePlaceOrderTable::SortBySeqId() {
    if (m_usCount == 0 || m_pEntries == nullptr) {
        Trace("SortBySeqId NoSeq");
        Trace("SortBySeqId PrgOK0");
        return 1;
    }
    // An ID table made of entries sorted by ID says they still are: it is forgotten when they change.
    const IdTable* t = IdTableOf(CoreIndex());
    if (t == nullptr || t->owner != this || !t->byId) {
        if (keyorder::StableSort(m_pEntries, m_usCount, [](const PlaceOrderRecord& e) { return e.SeqID; }))
            PriForgetIdTable();
        PriMakeIdTable();
    }
    Trace("SortBySeqId PrgOK");
    return 1;
}

void CUnitCorePlaceOrderTable::PriSortByInsertOdr() {
    if (keyorder::StableSort(m_pEntries, m_usCount, [](const PlaceOrderRecord& e) { return e.InsertOrder; }))
        PriForgetIdTable();
}

void CUnitCorePlaceOrderTable::PriSetPlaceOdrIdx() {
    for (std::uint16_t i = 0; i < m_usCount; ++i) m_pEntries[i].PlaceOdrIdx = static_cast<std::int16_t>(i);
}

void CUnitCorePlaceOrderTable::PriMakeIdTable() const {
    IdTable* t = IdTableOf(CoreIndex());
    if (t == nullptr || t->owner == this) return;
    const auto byId = [](const PlaceOrderRecord& a, const PlaceOrderRecord& b) { return a.SeqID < b.SeqID; };
    const bool sorted = std::is_sorted(m_pEntries, m_pEntries + m_usCount, byId);
    // Sorted, the search finds every ID, the first the lowest and the last the highest.
    std::vector<std::int32_t> found;
    if (!sorted) {
        found.reserve(m_usCount);
        for (std::uint16_t i = 0; i < m_usCount; ++i)
            if (PriSrchSeqIDIdx(m_pEntries[i].SeqID, nullptr, nullptr) == 1) found.push_back(m_pEntries[i].SeqID);
    }
    t->owner = this;
    t->byId = sorted;
    t->next = 0;
    t->bits = 0;
    t->words.clear();
    const std::size_t ids = sorted ? m_usCount : found.size();
    const auto idAt = [&](std::size_t i) { return sorted ? m_pEntries[i].SeqID : found[i]; };
    if (ids == 0) return;
    const auto [low, high] = sorted ? std::pair(m_pEntries[0].SeqID, m_pEntries[m_usCount - 1].SeqID)
                                    : std::pair(*std::min_element(found.begin(), found.end()),
                                                *std::max_element(found.begin(), found.end()));
    const std::int64_t span = std::int64_t{high} - low + 1;
    if (span > kMaxIdSpan) return;
    t->first = low;
    t->words.assign(static_cast<std::size_t>((span + 63) / 64), 0);
    t->bits = static_cast<std::uint64_t>(span);
    for (std::size_t i = 0; i < ids; ++i) {
        const auto bit = static_cast<std::uint64_t>(std::int64_t{idAt(i)} - t->first);
        t->words[bit / 64] |= std::uint64_t{1} << (bit % 64);
    }
}

void CUnitCorePlaceOrderTable::PriForgetIdTable() {
    IdTable* t = IdTableOf(CoreIndex());
    if (t != nullptr && t->owner == this) t->owner = nullptr;
}

bool CUnitCorePlaceOrderTable::HasSeqID(std::int32_t seqId) const {
    const IdTable* t = IdTableOf(CoreIndex());
    if (t == nullptr || t->owner != this || t->bits == 0) return PriHasSeqIDUnlisted(seqId);
    const auto bit = static_cast<std::uint64_t>(std::int64_t{seqId} - t->first);
    return bit < t->bits && (t->words[bit / 64] >> (bit % 64) & 1) != 0;
}

bool CUnitCorePlaceOrderTable::PriHasSeqIDUnlisted(std::int32_t seqId) const {
    const IdTable* t = IdTableOf(CoreIndex());
    if (t != nullptr && t->owner != this && m_usCount > 0 && m_pEntries != nullptr) {
        PriMakeIdTable();
        if (t->bits != 0) return HasSeqID(seqId);
    }
    return PriSrchSeqIDIdx(seqId, nullptr, nullptr) == 1;
}

int CUnitCorePlaceOrderTable::SrchSeqIDIdx(std::int32_t seqId, std::int32_t* placeOdrIdx) const {
    return PriSrchSeqIDIdx(seqId, nullptr, placeOdrIdx);
}

int CUnitCorePlaceOrderTable::PriSrchSeqIDIdx(std::int32_t seqId, std::int32_t* position,
                                              std::int32_t* placeOdrIdx) const {
    if (m_usCount == 0 || m_pEntries == nullptr) return 0;
    // In entries sorted by ID, the position after the last one found is the first of the ID where
    // it holds the ID and the entry before it a smaller one: the halvings would end there too.
    IdTable* t = IdTableOf(CoreIndex());
    if (t != nullptr && t->owner != this) t = nullptr;
    std::int32_t lo = t != nullptr && t->byId ? t->next : m_usCount;
    if (lo >= m_usCount || m_pEntries[lo].SeqID != seqId || (lo > 0 && m_pEntries[lo - 1].SeqID >= seqId)) {
        lo = 0;
        std::int32_t hi = m_usCount - 1;
        while (lo < hi) {
            const std::int32_t mid = (lo + hi) / 2;
            if (m_pEntries[mid].SeqID < seqId) lo = mid + 1;
            else hi = mid;
        }
        if (m_pEntries[lo].SeqID != seqId) return 0;
    }
    if (t != nullptr) t->next = lo + 1;
    if (position != nullptr) *position = lo;
    if (placeOdrIdx != nullptr) *placeOdrIdx = m_pEntries[lo].PlaceOdrIdx;
    return 1;
}

// --- Getters ------------------------------------------------------------------------------------

void CUnitCorePlaceOrderTable::GetProgTotalPlaceOrder(std::uint16_t* count) const {
    if (count != nullptr) *count = m_usCount;
}

void CUnitCorePlaceOrderTable::SeqIds(std::vector<std::int32_t>& ids) const {
    ids.resize(m_pEntries != nullptr ? m_usCount : 0);
    for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = m_pEntries[i].SeqID;
}

int CUnitCorePlaceOrderTable::GetProgPlaceOrderData(std::uint16_t position, PlaceOrderRecord* entry,
                                                    ErrStatus* status) const {
    if (m_pEntries == nullptr || position >= m_usCount) {
        *status = {kNoEntries, 0};
        return 0;
    }
    *entry = m_pEntries[position];
    return 1;
}
