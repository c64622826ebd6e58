// The PLACEMENT lines of the order table: one line per sequence ID, its items stored in the
// entry of that ID; then the entries are ranked by insert order and their holders checked.
#include "ModuleClasses/Unit/ProdProg/PlaceOrder/CUnitCorePlaceOrderTable.h"

#include "Engine/CDataCheckEngine.h"
#include "ModuleClasses/Unit/ProdProg/Framework/CUnitSection.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "legacy/Predicates/ModuleRevision.h"
#include "platform/NumericHelpers.h"
#include "platform/Trace.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <limits>
#include <span>
#include <string>
#include <strings.h>

namespace {

constexpr std::int32_t kPlacementData = 3;  // PLACEMENT lines: the module's records of the reference list
constexpr std::uint32_t kBadToolNumber = 1;   // SubErrCode: "AutoTool" without a station number
constexpr std::uint32_t kBadToolSocket = 2;   // SubErrCode: "AutoTool" without a socket number

// The items of a PLACEMENT line in reading order (item id 1 up); lane 2 is read in job area 1
// when the module optimises per lane.
constexpr const char* kLane1Items[] = {"ID",         "InsertOrder1", "HOLDERNUMBER", "AutoTool",
                                       "GSQINDEX",   "XsPosPick",    "XsPosPlace",   "WaitTimer",
                                       "TERMFLAG",   "Priority",     "ShuttleNumber"};
constexpr const char* kLane2Items[] = {"ID",          "InsertOrder1_L2", "HOLDERNUMBER_L2", "AutoTool",
                                       "GSQINDEX_L2", "XsPosPick_L2",    "XsPosPlace_L2",   "WaitTimer_L2",
                                       "TERMFLAG_L2", "Priority_L2",     "ShuttleNumber_L2"};
static_assert(std::size(kLane1Items) == std::size(kLane2Items));

// The whole value of an integer text (saturated at the long range); false for a text that does
// not start with a number.
bool Integer(const char* text, long* value) {
    const char* end = nullptr;
    *value = static_cast<long>(TextToLongLong(text, &end));
    return end != text;
}

// ItemNumber of a text that is no plain whole number: through its zero-terminated copy in value.
[[gnu::noinline]] bool ItemNumberOfCopy(const char* text, std::size_t length, char* value, std::uint32_t size,
                                        long* number) {
    if (text != value) JobLocalSlotText(text, length, value, size, nullptr);
    return Integer(value, number);
}

// The number of an item's text of `length` bytes (not zero-terminated, up to its first zero byte)
// as Integer reads the zero-terminated copy of it that a read into value (`size` bytes) makes: in
// place where the text is a plain whole number, else through that copy (value may hold the text
// already, as a zero-terminated copy).
inline bool ItemNumber(const char* text, std::size_t length, char* value, std::uint32_t size, long* number) {
    long long n = 0;
    if (!TextToLongLongInPlace(text, length, n)) return ItemNumberOfCopy(text, length, value, size, number);
    *number = static_cast<long>(n);
    return true;
}

template <class T>
T Clamped(long value) {
    return static_cast<T>(std::clamp<long>(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

}  // namespace

int CUnitCorePlaceOrderTable::AddOrderData(int jobArea, std::uint32_t localData, ErrStatus* status) {
    if (m_usCount == 0 || m_pEntries == nullptr) {
        Trace("AddOrderData No Place Seq");
        Trace("AddOrderData PrgOK");
        return 1;
    }
    if (localData == 0) {
        Trace("AddOrderData PrgOK0");
        return 1;
    }
    SortBySeqId();
    CUnitSection section(*this, localData, kPlacementData, "AddOrderData");
    if (!section.Open("PLACEMENT", status)) return section.EvaluateOpen(true, kMissingItem, status);
    const int loaded = PriAddOdrDt(jobArea, section, status);
    if (loaded) {
        PriSortByInsertOdr();
        PriSetPlaceOdrIdx();
        PriCheckHolderNoRange(status);
    } else {
        Trace("AddOrderData Err1");
    }
    const int answer = section.Close(loaded != 0 ? 1 : 0, status);
    if (!loaded) {
        Trace("AddOrderData PrgNG3");
        return 0;
    }
    if (answer == 1) Trace("AddOrderData PrgOK");
    return answer;
}

int CUnitCorePlaceOrderTable::PriAddOdrDt(int jobArea, CUnitSection& section, ErrStatus* status) {
    section.Name("PriAddOdrDt");
    if (!section.First(status)) return section.EvaluateFirst(true, kNoRecord, status);
    // Every record moves on, the last too; a cancel is seen after each move.
    std::int32_t lines = 0;
    LineReads lane;
    const int walked = section.Walk(
        m_usCount, status,
        [&](std::int32_t line) {
            if (line > 0 && CDataCheckEngine::CancelAsked()) return CUnitSection::kStop;
            if (!PriSet1Rcd(jobArea, lane, section, status)) {
                Trace("PriAddOdrDt PrgNG1");
                return CUnitSection::kFailed;
            }
            section.Name("PriAddOdrDt");
            return CUnitSection::kDone;
        },
        true, &lines);
    if (walked == CUnitSection::kFailed) return 0;
    if (walked == CUnitSection::kLeft) return 1;
    if (lines < m_usCount) {
        if (walked == CUnitSection::kDone) return 0;  // cancelled
        *status = {kFewerLines, 0};
        TracePrintf(" TotalPlaceSeq:[%u]", static_cast<unsigned>(m_usCount));
        TracePrintf(" shCurrentLine:[%d]", static_cast<int>(lines));
        ReportCheckError(0, nullptr, status);
        return 1;
    }
    if (m_usCount > 0) {
        TracePrintf("PLACEMENT LineNum=%d", static_cast<int>(lines));
        *status = {0, 0};
        if (CDataCheckEngine::CancelAsked()) return 0;
    }
    Trace("PriAddOdrDt PrgOK");
    return 1;
}

void CUnitCorePlaceOrderTable::PriPlanLine(CUnitSection& section, LineReads& lines, bool lane2, bool clearing) const {
    static_assert(std::size(kLane1Items) == kLineItems);
    const std::span<const std::int32_t> slots = section.SlotsOf(lane2 ? std::span(kLane2Items) : std::span(kLane1Items));
    lines.count = 0;
    lines.columns = 0;
    lines.tool = -1;
    bool cleared = false;  // absent items since the last item read
    for (std::size_t i = 0; i < kLineItems; ++i) {
        if (clearing && slots[i] == kSlotAbsent && !lane2 && i >= 3) {
            cleared = true;
            continue;
        }
        const auto column = static_cast<std::int8_t>(slots[i] >= 0 ? lines.columns : -1);
        if (slots[i] >= 0) lines.slots[lines.columns++] = slots[i];
        if (i == 3) lines.tool = static_cast<std::int8_t>(lines.count);
        lines.items[lines.count++] = {slots[i], static_cast<std::uint8_t>(i), cleared, column};
        cleared = false;
    }
    lines.clearLast = cleared;
    lines.records = 0;
    if (lines.columns > 0 && lines.columns == lines.count &&
        !JobLocalSlotNumbersByMode(lines.slots, lines.columns, &lines.numbers, &lines.records))
        lines.records = 0;
    lines.planned = true;
    lines.plannedLane2 = lane2;
    lines.plannedClearing = clearing;
    lines.epoch = JobLocalSectionEpochByMode();
}

int CUnitCorePlaceOrderTable::PriSet1Rcd(int jobArea, LineReads& lane, CUnitSection& section, ErrStatus* status) {
    section.Name("PriSet1Rcd");
    // Job area 1 reads lane 2 when the module optimises per lane; the module's answer holds for
    // the whole load once it is given (a failed ask is asked again, with its trace, each line).
    if (jobArea == 1 && !lane.known) {
        ErrStatus ignored{};
        CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(m_eOwnJobArea);
        std::int16_t perLane = -1;
        lane.known = module != nullptr && module->GetOptimizePerLane(&perLane, &ignored);
        lane.lane2 = lane.known && perLane != -1;
    }
    const bool lane2 = jobArea == 1 && lane.lane2;
    if (!lane.planned || lane.plannedLane2 != lane2 || lane.plannedClearing != (status != nullptr) ||
        lane.epoch != JobLocalSectionEpochByMode())
        PriPlanLine(section, lane, lane2, status != nullptr);
    // A line of plain numbers takes them from the host mode's tables.
    if (lane.records > 0) {
        const std::int32_t record = JobLocalNumbersRecordByMode();
        if (record >= 0 && record < lane.records) {
            const int answer = PriSetPlainLine(lane, record, status);
            if (answer >= 0) return answer;
        }
    }
    return PriSetTextLine(lane2, lane, section, status);
}

// PriSet1Rcd's line from the texts of the record.
int CUnitCorePlaceOrderTable::PriSetTextLine(bool lane2, LineReads& lane, CUnitSection& section, ErrStatus* status) {
    const char* const* names = lane2 ? kLane2Items : kLane1Items;
    // The record's items at once where the host reads them so, each text taken where the host
    // holds it; else each item read into value, as is an absent one.
    const char* texts[kLineItems];
    std::size_t lengths[kLineItems];
    const bool wide = lane.columns > 0 && JobLocalSlotValuesByMode(lane.slots, lane.columns, texts, lengths);
    PlaceOrderRecord* entry = nullptr;
    char value[CUnitSection::kValueSize];
    for (std::uint8_t k = 0; k < lane.count; ++k) {
        const LineItem& item = lane.items[k];
        if (item.clearFirst) *status = {0, 0};
        const int id = item.index + 1;
        const char* text = value;
        std::size_t length = sizeof value;
        bool present = true;
        if (!wide || item.column < 0) {
            present = section.ReadAt(item.slot, names[item.index], value, sizeof value, status);
        } else if (texts[item.column] != nullptr) {
            text = texts[item.column];
            length = lengths[item.column];
        } else {
            value[0] = '\0';
            present = JobLocalAbsentItem(status) != 0;
        }
        if (!present && !section.EvaluateRead(names[item.index], value, lane2, lane2 ? kMissingItem : 0, status))
            return 1;
        const bool empty = length == 0 || text[0] == '\0';
        if (id == 1) {
            long id = 0;
            ItemNumber(text, length, value, sizeof value, &id);
            int answer = 0;
            entry = PriLineEntry(lane, id, &answer, status);
            if (entry == nullptr) return answer;
            continue;
        }
        // An empty text leaves the entry as it is but for the insert order and the holder (0).
        if (empty && id > 3) continue;
        int set = 0;
        if (id == 4) {
            if (text != value) JobLocalSlotText(text, length, value, sizeof value, nullptr);
            set = PriSetToolNum(*entry, value, status);
        } else {
            long v = 0;
            const bool given = !empty && ItemNumber(text, length, value, sizeof value, &v);
            set = PriSetItem(id, *entry, given, v, status);
        }
        if (!set) {
            Trace("PriSet1Rcd PrgNG2");
            return 0;
        }
    }
    if (lane.clearLast) *status = {0, 0};
    return 1;
}

// The entries stand sorted by ID while the lines are read: the position after the last line's
// entry is the first of the ID where it holds the ID and the entry before it a smaller one (where
// the search would end too). Null for an ID without entry, reported (answer: the report's).
inline PlaceOrderRecord* CUnitCorePlaceOrderTable::PriLineEntry(LineReads& lane, long id, int* answer,
                                                                ErrStatus* status) {
    const std::int32_t seqId = Clamped<std::int32_t>(id);
    const std::int32_t position = lane.next;
    if (position < m_usCount && m_pEntries[position].SeqID == seqId &&
        (position == 0 || m_pEntries[position - 1].SeqID < seqId)) {
        lane.next = position + 1;
        return &m_pEntries[position];
    }
    return PriSearchLineEntry(lane, id, answer, status);
}

// PriLineEntry's entry where it is not the one after the last line's: searched.
PlaceOrderRecord* CUnitCorePlaceOrderTable::PriSearchLineEntry(LineReads& lane, long id, int* answer,
                                                               ErrStatus* status) {
    std::int32_t position = 0;
    if (!PriSrchSeqIDIdx(Clamped<std::int32_t>(id), &position, nullptr)) {
        char text[64];
        std::snprintf(text, sizeof text, "lSeqID:[%ld] Not Found", id);
        SetErrorWithText("PriSet1Rcd", __LINE__, kUnknownSeqID, text, status);
        Trace("PriSet1Rcd PrgNG1");
        *answer = ReportCheckError(0, nullptr, status);
        return nullptr;
    }
    lane.next = position + 1;
    return &m_pEntries[position];
}

// PriSet1Rcd's line from the numbers of the record where they are all plain (item k's number the
// k-th of the record's row of numbers, item 0 the ID): the ID a number, AutoTool empty. -1 where
// they are not (nothing is changed then).
inline int CUnitCorePlaceOrderTable::PriSetPlainLine(LineReads& lane, std::int32_t record, ErrStatus* status) {
    static_assert(jobaccess::kNumberNotPlain < jobaccess::kNumberEmpty &&
                  jobaccess::kNumberEmpty == std::numeric_limits<std::int64_t>::min() + 1);
    const std::int64_t* const n = lane.numbers + static_cast<std::size_t>(record) * lane.columns;
    if (n[0] <= jobaccess::kNumberEmpty) return -1;  // the ID: a number
    for (std::uint8_t k = 1; k < lane.count; ++k)
        if (n[k] == jobaccess::kNumberNotPlain) return -1;
    if (lane.tool >= 0 && n[lane.tool] != jobaccess::kNumberEmpty) return -1;
    int answer = 0;
    PlaceOrderRecord* entry = PriLineEntry(lane, static_cast<long>(n[0]), &answer, status);
    if (entry == nullptr) return answer;
    // The items but the ID and AutoTool; an empty one is not given (which leaves the entry as it
    // is but for the insert order and the holder).
    for (std::uint8_t k = 1; k < lane.count; ++k) {
        if (lane.items[k].clearFirst) *status = {0, 0};
        const std::uint8_t index = lane.items[k].index;
        if (index == 3) continue;
        const bool given = n[k] != jobaccess::kNumberEmpty;
        if (!PriSetItem(index + 1, *entry, given, given ? static_cast<long>(n[k]) : 0, status)) {
            Trace("PriSet1Rcd PrgNG2");
            return 0;
        }
    }
    if (lane.clearLast) *status = {0, 0};
    return 1;
}

// One number item of the entry; values outside an item's range keep the entry's value without a
// report.
int CUnitCorePlaceOrderTable::PriSetItem(int id, PlaceOrderRecord& entry, bool given, long v, ErrStatus* status) const {
    if (m_pEntries == nullptr) {
        SetError("PriSetItem", __LINE__, kNoData, 1, status);
        return 0;
    }
    switch (id) {
    case 2: entry.InsertOrder = given ? Clamped<std::int16_t>(v) : 0; break;
    case 3: entry.HolderNum = given ? Clamped<std::int16_t>(v) : 0; break;
    case 5: if (given && (v == 1 || v == 2)) entry.ProductIndex = static_cast<std::int16_t>(v); break;
    case 6: if (given && v >= 1 && v <= 4) entry.XsPosPick = static_cast<std::uint8_t>(v); break;
    case 7: if (given && v >= 1 && v <= 4) entry.XsPosPlace = static_cast<std::uint8_t>(v); break;
    case 8: if (given) entry.WaitTimer = Clamped<std::int16_t>(v); break;
    case 9: if (given && (v == 0 || v == 1)) entry.TerminateSeq = static_cast<std::uint8_t>(v); break;
    case 10: if (given) entry.Priority = Clamped<std::int32_t>(v); break;
    case 11: if (given && v >= 0 && v <= 4) entry.ShuttleNumber = static_cast<std::uint8_t>(v); break;
    default: SetError("PriSetItem", __LINE__, kNoData, 1, status); return 0;
    }
    return 1;
}

// "AutoTool": empty or "None" keeps 0; else "<station>-<socket>" gives station x 10 + socket.
// A malformed value ends the load; it is reported first, its sub-code naming the missing part, so
// that the failed download shows why.
int CUnitCorePlaceOrderTable::PriSetToolNum(PlaceOrderRecord& entry, const char* text, ErrStatus* status) const {
    if (text[0] == '\0' || strcasecmp(text, "None") == 0) return 1;
    const std::string value(text);
    const std::size_t dash = value.find('-');
    long a = 0;
    long b = 0;
    if (!Integer(value.substr(0, dash).c_str(), &a) || (dash != std::string::npos && dash == 0)) {
        Trace("!!!PriSetToolNum NG1");
        *status = {kNoData, kBadToolNumber};
        ReportCheckError(0, nullptr, status);
        return 0;
    }
    if (dash == std::string::npos || !Integer(value.c_str() + dash + 1, &b)) {
        Trace("!!!PriSetToolNum NG2");
        *status = {kNoData, kBadToolSocket};
        ReportCheckError(0, nullptr, status);
        return 0;
    }
    entry.ToolNum = Clamped<std::int16_t>(a * 10 + b);
    return 1;
}

// --- Holder numbers -----------------------------------------------------------------------------

bool CUnitCorePlaceOrderTable::PriPresentHolderNum(std::int16_t* headA, std::int16_t* headB, ErrStatus* status) const {
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(m_eOwnJobArea);
    std::int16_t type1 = 0;
    std::int16_t type2 = 0;
    if (module == nullptr || !module->GetProgHeadType1(&type1, status) || !module->GetProgHeadType2(&type2, status)) {
        SetErrorWithText("PriPresentHolderNum", __LINE__, kNoData, "", status);
        return false;
    }
    *headA = static_cast<std::int16_t>(GetHeadNozzleCount(type1, 0));
    *headB = static_cast<std::int16_t>(GetHeadNozzleCount(type2, 0));
    return true;
}

int CUnitCorePlaceOrderTable::PriCheckHolderNoRange(ErrStatus* status) {
    if (m_usCount == 0) {
        Trace("PriCheckHolderNoRange NoSeq");
        return 1;
    }
    std::int16_t holdersA = 0;
    std::int16_t holdersB = 0;
    if (!PriPresentHolderNum(&holdersA, &holdersB, status)) return 1;
    m_usHeadA = 0;
    std::int16_t perLane = -1;
    ErrStatus ignored{};
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(m_eOwnJobArea);
    if (module == nullptr || !module->GetOptimizePerLane(&perLane, &ignored)) perLane = -1;
    for (std::uint16_t i = 0; i < m_usCount; ++i) {
        const PlaceOrderRecord& entry = m_pEntries[i];
        const int h = entry.HolderNum;
        int holders = -1;  // the head's holder count when the number names a head
        bool error = false;
        if (h < 1) {
            error = perLane == -1;
        } else if (h <= 199) {
            if (holdersA == 0) continue;
            ++m_usHeadA;
            holders = holdersA;
            error = h % 100 > holdersA;
        } else if (h <= 299) {
            if (holdersB == 0) continue;
            holders = holdersB;
            error = h % 100 > holdersB;
        } else {
            error = true;
        }
        if (!error) continue;
        status->SubErrCode = static_cast<std::uint32_t>(entry.SeqID);
        SetError("PriCheckHolderNoRange", __LINE__, kHolderRange, 3, status);
        TracePrintf("SeqId:[%ld] HolderNo:[%d]", static_cast<long>(entry.SeqID), h);
        char order[16], number[16], count[16];
        std::snprintf(order, sizeof order, "%u", static_cast<unsigned>(static_cast<std::uint16_t>(entry.InsertOrder)));
        std::snprintf(number, sizeof number, "%d", holders >= 0 ? h % 100 : h);
        std::snprintf(count, sizeof count, "%d", holders);
        const char* args[] = {order, number, count};
        ReportCheckError(holders >= 0 ? 3 : 2, args, status);
    }
    m_usHeadB = static_cast<std::uint16_t>(m_usCount - m_usHeadA);
    TracePrintf("PlaceSeq HeadA HeadB %u %u", static_cast<unsigned>(m_usHeadA), static_cast<unsigned>(m_usHeadB));
    Trace("PriCheckHolderNoRange PrgOK");
    return 1;
}
