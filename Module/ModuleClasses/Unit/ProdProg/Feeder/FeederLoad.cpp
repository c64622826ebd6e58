// Loading of the feeder data: the instances, the module's FEEDERSETUP records (filter, count,
// allocation, position, items), the FEEDERAVAIL data joined by feeder name, the totals, and the
// clearing before a new job.
#include "Common/TextHelpers.h"
#include "MemoryAllocator/CPrgAlloc.h"
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/AVL/CUnitCoreAVLData.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitTrace.h"
#include "ModuleClasses/Unit/ProdProg/Package/CUnitCorePartPackage.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "jobimage/JobStatus.h"
#include "legacy/Release/ReleaseProfile.h"
#include "platform/Trace.h"
#include "platform/TextCopy.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr std::int32_t kListData = 2;
// The two counts differ only by whether the single instance exists, so that instance must be
// created before the load starts for the larger value to be used.
constexpr std::int32_t kPairListData = 8;  // FEEDERSETUP while the paired-module instance exists
constexpr std::uint32_t kMissingAvail = kMsg5709;
constexpr std::uint32_t kSlotAvailableRead = kMsg570A;
constexpr std::uint32_t kMissingPosition = kMsg570B;
constexpr std::uint32_t kNoAvailRecord = kMsg570C;
constexpr std::uint32_t kAvailName = kMsg570E;
constexpr std::uint32_t kFeederIdCode = kMsg5711;
// Also sizes the stack buffer in PriIsSameFeederName, so the section and that read share one
// limit.
constexpr std::uint32_t kAvailBuffer = CUnitSection::kMaxValueSize;

// Its existence is also a mode switch for every object of the class: while it is set, the setup
// section opens with kPairListData and new record arrays come from the heap instead of the pool.
CUnitCoreFeederData* g_pSingle = nullptr;

std::uint32_t LowByte(const ErrStatus* s) { return s->ErrCode & 0xFFu; }

// A position item as a whole decimal number of at most nine digits: a text too short, too long
// or with any other character is no position.
bool ParsePosition(const char* text, std::int32_t* value) {
    const std::size_t n = std::strlen(text);
    // Nine digits at most keep the result at or below 999999999, so the sum below cannot overflow
    // 32 bits. A sign or blank is refused, leading zeros are accepted ("007" gives 7), and *value
    // is untouched on failure.
    if (n == 0 || n > 9) return false;
    std::int32_t v = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        v = v * 10 + (text[i] - '0');
    }
    *value = v;
    return true;
}

// Empty or a single blank: the item gives nothing.
bool Blank(const char* text) { return text[0] == '\0' || std::strcmp(text, " ") == 0; }

// The read of one item outside the tables: the value, an item missing (reported when it is
// required) or a failed job-access call (reported).
enum class Got { Value, Missing, Failed };
Got ReadOne(CUnitSection& section, const char* item, char* value, std::uint32_t size, bool required,
            std::uint32_t code, ErrStatus* status) {
    if (section.Read(item, value, size, status)) return Got::Value;
    // The low byte is taken before EvaluateRead, which receives the same status and could change
    // it; the choice between Missing and Failed rests on the code of the read itself. The status
    // must not be null here.
    const std::uint32_t low = LowByte(status);
    const bool absent = low == jobstatus::kNoItem || low == jobstatus::kNoRecords;
    // EvaluateRead may still accept the item after a failed read, and the caller then uses the
    // buffer as a normal value.
    if (section.EvaluateRead(item, value, required, code, status)) return Got::Value;
    return absent ? Got::Missing : Got::Failed;
}

// The FeederID bands of the module's own unit positions (0 to 9), by the value of FeederID % 1000.
struct Band {
    std::int32_t upTo, first, last;
};
// The rows must stay in ascending order of upTo, because the first row that reaches the slot
// decides. The INT_MAX row catches everything from 900 upwards.
constexpr Band kBands[] = {{99, 1, 45},    {399, 101, 310}, {499, 401, 406}, {599, 501, 506},
                           {699, 601, 606}, {799, 701, 710}, {899, 801, 810}, {INT_MAX, 901, 948}};

bool InBand(std::int32_t slot) {
    // Slot 45 passes the first row, while 46 stops at the same row and fails because its last is
    // 45. Slot 100 falls to the second row and fails because that one starts at 101.
    for (const Band& b : kBands)
        if (slot <= b.upTo) return slot >= b.first && slot <= b.last;
    return false;
}

}  // namespace

// The values set after the reset are the ones for which zero would be misleading: 0 is a valid
// unit position and a valid AVL index, so -1 marks both as not set. A record whose position is
// refused later keeps these values.
void InitFeederRecord(FeederRecord* r) {
    *r = FeederRecord{};
    r->UnitPosID = -1;
    r->AVLIndex = -1;
    r->RecogCode = 255;
}

// --- Instances -------------------------------------------------------------------------------

CUnitCoreFeederData* CUnitCoreFeederData::GetInstance(int coreIndex) {
    return UnitInstances<CUnitCoreFeederData, kCoreIndexes>::Get(coreIndex, "CUnitCoreFeederData");
}

CUnitCoreFeederData* CUnitCoreFeederData::GetSingleInstance(int coreIndex) {
    // Only the first call uses coreIndex; later calls return the existing object whatever index
    // they pass. If the allocation fails, the error is reported and null is returned, so the
    // caller has to check.
    if (g_pSingle == nullptr) {
        g_pSingle = new (std::nothrow) CUnitCoreFeederData(coreIndex);
        if (g_pSingle == nullptr)
            ReportInternalError(ERR_OBJECT_ALLOC, kUnitCode, "CUnitCoreFeederData", "GetSingleInstance",
                                REPORT_EXCEPTION, __LINE__);
        else
            g_pSingle->InitPerJob();
    }
    return g_pSingle;
}

// After this call SingleInstanceExists() is false and later allocations by other objects use the
// pool again. Arrays they already hold are still released correctly, since each object remembers
// where its own array came from.
void CUnitCoreFeederData::DestroySingleInstance() {
    delete g_pSingle;
    g_pSingle = nullptr;
}

bool CUnitCoreFeederData::SingleInstanceExists() { return g_pSingle != nullptr; }

CUnitCoreFeederData::CUnitCoreFeederData(int coreIndex)
    : BUnitCore("CUnitCoreFeederData", kErrBase, kUnitCode, coreIndex) {}

CUnitCoreFeederData::~CUnitCoreFeederData() { PriFreeRecords(); }

void CUnitCoreFeederData::PriFreeRecords() {
    // The flag stored at allocation decides how the array is released, not the present existence
    // of the single instance, which may have changed in between.
    if (m_bHeapRecords) delete[] m_pRecords;
    else if (m_pRecords != nullptr) PoolFree(m_pRecords, m_pPrgAlloc);
    m_pRecords = nullptr;
    m_bHeapRecords = false;
    // The count goes to zero together with the pointer, so loops over the records and the bounds
    // check in PriRowRecord never reach a freed array.
    m_sFeederCount = 0;
}

void CUnitCoreFeederData::InitPerJob() {
    BUnitCore::InitPerJob();
    // The four partner objects are looked up for this object's own job area. They are borrowed:
    // the destructor of this class frees nothing but the records.
    m_pAVL = CUnitCoreAVLData::GetInstance(m_eOwnJobArea);
    m_pPartNum = CUnitCorePartNum::GetInstance(m_eOwnJobArea);
    m_pPartShape = CUnitCorePartShape::GetInstance(m_eOwnJobArea);
    m_pPartPackage = CUnitCorePartPackage::GetInstance(m_eOwnJobArea);
}

void* CUnitCoreFeederData::PriRowRecord(std::uint8_t, std::int32_t record) const {
    // The count is the upper bound, so a record can be reached only after PriAllocFdrPolyDt has
    // set both array and count; anything else gives null.
    if (m_pRecords == nullptr || record < 0 || record >= m_sFeederCount) return nullptr;
    return &m_pRecords[record];
}

int CUnitCoreFeederData::ClearInsideData(ErrStatus*) {
    // The records go first, which also resets the feeder count. CreateFeederData does not clear
    // the unit tables or the RefList itself, so this has to run before a new job is loaded.
    PriFreeRecords();
    std::memset(m_lRefList, 0, sizeof m_lRefList);
    m_usTotalPlaceSeq = 0;
    m_sTotalPartNum = 0;
    m_sTotalAVLName = 0;
    m_FeederUnits = {};
    m_NGPReject = {};
    m_GlueUnits = {};
    m_FluxUnits = {};
    m_BeltStick = {};
    m_Segment = {};
    m_Prug = {};
    m_SolderBall = {};
    m_BulkCase = {};
    m_VAFeeder = {};
    m_LcrCheckUnit = {};
    return 1;
}

// --- CreateFeederData ------------------------------------------------------------------------

int CUnitCoreFeederData::CreateFeederData(std::uint32_t localData, ErrStatus* status) {
    // The steps below dereference the status, for example in LowByte, so a caller's null is
    // replaced by a local one.
    ErrStatus scratch{0, 0};
    ErrStatus* st = status != nullptr ? status : &scratch;
    std::int32_t module = 0;
    if (!GetOwnModuleNumber(&module)) {
        Trace("CreateFeederData PrgNG");
        return 0;
    }
    // The order matters: the setup step creates the records and their feeder names, the
    // availability step finds its data by those names, and the totals are counted over the
    // finished records. A failure skips the steps after it, so the totals then keep their former
    // values.
    if (!PriCreFdrDt(localData, module, st)) {
        Trace("CreateFeederData PrgNG1");
        return 0;
    }
    if (!PriFdrAvailDt(localData, st)) {
        Trace("CreateFeederData PrgNG2");
        return 0;
    }
    PriCountup();
    Trace("CreateFeederData PrgOK");
    return 1;
}

int CUnitCoreFeederData::PriCreFdrDt(std::uint32_t localData, std::int32_t module, ErrStatus* status) {
    // No job data counts as success, and the records are left as they are.
    if (localData == 0) {
        Trace("PriCreFdrDt PrgOK0");
        return 1;
    }
    CUnitSection section(*this, localData, SingleInstanceExists() ? kPairListData : kListData, "PriCreFdrDt");
    // PriIsMyModuleFeeder reads its items into this same member buffer, so a value there lasts
    // only until the next read. What is needed longer must be copied out.
    section.Buffer(m_szItem, sizeof m_szItem);
    if (!section.Open("MACHINECONFIG.FEEDERSETUP", status)) {
        m_sFeederCount = 0;
        return section.EvaluateOpen(false, 0, status);
    }
    // Count, allocate and fill run in turn and the first failure names the trace text. A count of
    // zero skips the last two steps and still closes the section normally.
    const char* failed = nullptr;
    if (!PriCountFdrPolyDt(section, module, status)) failed = "PriCreFdrDt ERR1";
    else if (m_sFeederCount > 0 && !PriAllocFdrPolyDt(status)) failed = "PriCreFdrDt ERR2";
    else if (m_sFeederCount > 0 && !PriFdrSetupData(section, module, status)) failed = "PriCreFdrDt ERR3";
    if (failed != nullptr) {
        Trace(failed);
        section.Close(0, status);
        Trace("PriCreFdrDt PrgNG2");
        return 0;
    }
    return section.Close(1, status);
}

int CUnitCoreFeederData::PriCountFdrPolyDt(CUnitSection& section, std::int32_t module, ErrStatus* status) {
    section.Name("PriCountFdrPolyDt");
    if (!section.First(status)) {
        m_sFeederCount = 0;
        return section.EvaluateFirst(false, 0, status);
    }
    std::int32_t count = 0;
    const int walked = section.Walk(INT32_MAX, status, [&](std::int32_t) {
        Position pos;
        const Filter f = PriIsMyModuleFeeder(section, module, true, &pos, status);
        if (f == Filter::Failed) return CUnitSection::kFailed;
        // The count is stored in 16 bits, so it stops at 32767; the fill pass stops at the same
        // number through its own check against m_sFeederCount.
        if (f == Filter::Mine && count < INT16_MAX) ++count;
        return CUnitSection::kDone;
    });
    if (walked == CUnitSection::kFailed) {
        Trace("PriCountFdrPolyDt PrgNG2");
        return 0;
    }
    if (walked == CUnitSection::kLeft) return 1;
    m_sFeederCount = static_cast<std::int16_t>(count);
    TracePrintf("FEEDERSETUP LineNum=%d", count);
    return 1;
}

int CUnitCoreFeederData::PriAllocFdrPolyDt(ErrStatus* status) {
    // The count is kept in a local because PriFreeRecords sets m_sFeederCount to zero; it is put
    // back right after the old array is gone.
    const auto count = static_cast<std::uint32_t>(m_sFeederCount);
    PriFreeRecords();
    m_sFeederCount = static_cast<std::int16_t>(count);
    // Set before the allocation so that the source of the memory and the later release agree.
    m_bHeapRecords = SingleInstanceExists();
    m_pRecords = m_bHeapRecords ? new (std::nothrow) FeederRecord[count]
                                : static_cast<FeederRecord*>(PoolAlloc(count * sizeof(FeederRecord), m_pPrgAlloc));
    // Count and flag are reset as well, so that nothing indexes a missing array and a later
    // release does nothing.
    if (m_pRecords == nullptr) {
        m_bHeapRecords = false;
        m_sFeederCount = 0;
        *status = {kNoMemory, 0};
        Trace("PriAllocFdrPolyDt PrgNG1");
        return 0;
    }
    // Pool memory arrives without a constructor having run, so each record gets its starting
    // values here, before any setter sees it.
    for (std::uint32_t i = 0; i < count; ++i) InitFeederRecord(&m_pRecords[i]);
    return 1;
}

int CUnitCoreFeederData::PriFdrSetupData(CUnitSection& section, std::int32_t module, ErrStatus* status) {
    section.Name("PriFdrSetupData");
    if (!section.First(status)) return section.EvaluateFirst(false, 0, status);
    std::int16_t n = 0;
    const int walked = section.Walk(INT32_MAX, status, [&](std::int32_t) {
        Position pos;
        // The second pass applies the same filter as the count, but with counting false, so a bad
        // FeederId is not reported twice.
        const Filter f = PriIsMyModuleFeeder(section, module, false, &pos, status);
        if (f == Filter::Failed) return CUnitSection::kFailed;
        // The test on n protects the array should this pass accept more records than the first one
        // counted.
        if (f == Filter::Mine && n < m_sFeederCount) {
            TracePrintf("FeederID:[%ld],FSubSlot:[%ld]", static_cast<long>(pos.feederId),
                        static_cast<long>(pos.subSlot));
            const char* failed = nullptr;
            if (!PriSetFeederID(pos, n, status)) failed = "PriFdrSetupData ERR1";
            else if (!PriSet1SetupData(section, n, status)) failed = "PriFdrSetupData ERR2";
            if (failed != nullptr) {
                Trace(failed);
                return CUnitSection::kFailed;
            }
            // The record is used up even if PriSetFeederID refused its position: it keeps its part
            // data with the unset position, and the numbering stays in step with the count.
            ++n;
        }
        // PriSet1SetupData has put its own name on the section; this restores the name for the
        // next record.
        section.Name("PriFdrSetupData");
        return CUnitSection::kDone;
    });
    if (walked == CUnitSection::kFailed) {
        Trace("PriFdrSetupData PrgNG1");
        return 0;
    }
    return 1;
}

CUnitCoreFeederData::Filter CUnitCoreFeederData::PriIsMyModuleFeeder(CUnitSection& section, std::int32_t module,
                                                                      bool counting, Position* pos,
                                                                      ErrStatus* status) {
    // Every item is read into the item buffer, so that no length makes a read fail.
    char* value = m_szItem;
    const std::uint32_t size = sizeof m_szItem;
    Got got = ReadOne(section, "SlotAvailable", value, size, false, kSlotAvailableRead, status);
    if (got != Got::Value) return got == Got::Failed ? Filter::Failed : Filter::NotMine;
    // A text that does not start with a number also converts to 0, so such a record is passed over
    // without a finding.
    if (std::strtol(value, nullptr, 10) == 0) return Filter::NotMine;

    // FeederId, the unit position and SubSlot: whole numbers, else a finding of the record.
    got = ReadOne(section, "FeederId", value, size, true, kMissingPosition, status);
    if (got != Got::Value) return got == Got::Failed ? Filter::Failed : Filter::NotMine;
    // Copied before it is parsed, because the findings here and in the item setters name the
    // feeder by this text, even when it is not a number.
    CopyText(m_szFeederId, value);
    const bool numeric = ParsePosition(value, &pos->feederId);
    const auto refuse = [&]() {
        const char* args[] = {m_szFeederId};
        if (counting) ReportValueRangeError("PriIsMyModuleFeeder", __LINE__, kFeederIdCode, 1, args, status);
        return Filter::NotMine;
    };
    if (!numeric) return refuse();
    if (FeederModule(pos->feederId) != module) {
        // The text is emptied so that a later message does not carry the id of another module's
        // feeder.
        m_szFeederId[0] = '\0';
        return Filter::NotMine;
    }
    // The hundreds digit of the slot is the unit position up to 8: slot 312 gives 3. From slot 900
    // on it is not enough, and UnitPosId is read; a 0 there is taken as 9, which matches the digit
    // check in PriSetFeederID.
    const std::int32_t digit = FeederSlot(pos->feederId) / 100;
    if (digit <= 8) {
        pos->unitPosId = digit;
    } else {
        got = ReadOne(section, "UnitPosId", value, size, true, kMissingPosition, status);
        if (got != Got::Value) return got == Got::Failed ? Filter::Failed : Filter::NotMine;
        if (!ParsePosition(value, &pos->unitPosId)) return refuse();
        if (pos->unitPosId == 0) pos->unitPosId = 9;
    }
    got = ReadOne(section, "SubSlot", value, size, true, kMissingPosition, status);
    if (got != Got::Value) return got == Got::Failed ? Filter::Failed : Filter::NotMine;
    if (!ParsePosition(value, &pos->subSlot)) return refuse();

    got = ReadOne(section, "FeederName", value, size, false, 0, status);
    if (got == Got::Failed) return Filter::Failed;
    if (got == Got::Value && !Blank(value)) {
        // Done before PartNumber is read, so a feeder without a part still enters the unit data
        // although it gets no record. Both passes come through here, so the same feeder is handed
        // over twice.
        PriAddFeederUnit(*pos, value);
        if (wox::Profile().fluxUnitSlots0019) PriRememberFluxUnit(*pos, value);
    }

    got = ReadOne(section, "PartNumber", value, size, false, 0, status);
    if (got == Got::Failed) return Filter::Failed;
    return got == Got::Value && !Blank(value) ? Filter::Mine : Filter::NotMine;
}

// Checks the position and stores it in record n. Findings do not fail the load: the result is 0
// only without records or for a FeederID of 0, which ends the whole setup step.
int CUnitCoreFeederData::PriSetFeederID(const Position& pos, std::int16_t n, ErrStatus* status) {
    bool refused = false;
    // With refuses true the position is not stored; with false the finding is only reported. One
    // refusal holds, whatever findings follow it.
    const auto finding = [&](bool refuses) {
        const char* args[] = {m_szFeederId};
        ReportValueRangeError("PriSetFeederID", __LINE__, kFeederIdCode, 1, args, status);
        refused = refused || refuses;
    };
    const auto impossible = [&]() {
        SetErrorWithText("PriSetFeederID", __LINE__, kUnitCode, "Impossible Flow", status);
        return 0;
    };
    if (m_pRecords == nullptr) {
        SetError("PriSetFeederID", __LINE__, kUnitCode, 1, status);
        return 0;
    }
    const std::int32_t slot = FeederSlot(pos.feederId);
    if (pos.unitPosId < 0) {
        finding(true);
    } else if (pos.unitPosId <= 9) {
        // Below 900 the filter derived the position from the slot, so this can differ only in the
        // 900s: slot 905 with UnitPosId 4 is refused, since 905 / 100 is 9.
        if (pos.unitPosId != slot / 100) finding(true);
        if (pos.feederId == 0) return impossible();
        // A FeederID outside its band is reported, and kept.
        if (!InBand(slot)) finding(false);
    } else {
        if (pos.feederId == 0) return impossible();
        // Unit positions from 10 up share the 900 slots. Position 10 takes 901 to 924, so slot 930
        // is refused, positions 15 and 16 take 901 alone, and the others accept any slot from 900.
        if (slot < 900) finding(true);
        else if (pos.unitPosId == 10 && (slot < 901 || slot > 924)) finding(true);
        else if ((pos.unitPosId == 15 || pos.unitPosId == 16) && slot != 901) finding(true);
    }
    if (pos.subSlot < 0 || pos.subSlot > 6) finding(true);
    // The three fields are stored together or not at all, so a record never holds half a position.
    if (!refused) {
        m_pRecords[n].FeederID = pos.feederId;
        m_pRecords[n].UnitPosID = pos.unitPosId;
        m_pRecords[n].SubSlot = pos.subSlot;
    }
    return 1;
}

int CUnitCoreFeederData::PriSet1SetupData(CUnitSection& section, std::int16_t n, ErrStatus* status) {
    section.Name("PriSet1SetupData");
    // Records must be filled in ascending order, and the rows rely on it: the RefList setter
    // starts after the numbers of all earlier records (with 3 and 2 before it, the third feeder
    // starts at index 5), and the tray direction is compared with earlier records of the same
    // part.
    if (section.Rows(FeederRows::kSetup, n, status) == CUnitSection::kFailed) {
        Trace("PriSet1SetupData PrgNG2");
        return 0;
    }
    return 1;
}

// --- FEEDERAVAIL -----------------------------------------------------------------------------

int CUnitCoreFeederData::PriFdrAvailDt(std::uint32_t localData, ErrStatus* status) {
    if (localData == 0) {
        Trace("PriFdrAvailDt PrgOK0");
        return 1;
    }
    CUnitSection section(*this, localData, kListData, "PriFdrAvailDt", kAvailBuffer);
    if (!section.Open("MACHINECONFIG.FEEDERAVAIL", status)) return section.EvaluateOpen(true, kMissingAvail, status);
    const char* failed = nullptr;
    if (!PriFdrAvailDt2(section, status)) failed = "PriFdrAvailDt ERR1";
    else if (!PriFdrAvailDt3(section, status)) failed = "PriFdrAvailDt ERR2";
    if (failed != nullptr) {
        Trace(failed);
        Trace("PriFdrAvailDt PrgNG2");
        section.Close(0, status);
        return 0;
    }
    section.Name("PriFdrAvailDt");
    // A failed close fails the step, so the belt and stick correction runs only after both passes
    // and the close have succeeded.
    if (section.Close(1, status) != 1) return 0;
    PriCorrectBeltStickInfo();
    Trace("PriFdrAvailDt PrgOK");
    return 1;
}

bool CUnitCoreFeederData::PriRewind(CUnitSection& section, ErrStatus* status) {
    if (section.First(status)) return true;
    // The caller stops joining when this returns false, but does not fail the load.
    section.EvaluateMove(status);
    return false;
}

bool CUnitCoreFeederData::PriIsSameFeederName(CUnitSection& section, const char* name, bool* failed,
                                              ErrStatus* status) {
    char value[kAvailBuffer];
    const Got got = ReadOne(section, "FeederName", value, sizeof value, true, kAvailName, status);
    *failed = got == Got::Failed;
    // A record without a FeederName is simply no match and the search goes on; only a failed read
    // sets *failed and ends it. Upper and lower case count as equal.
    return got == Got::Value && StrCmpNoCase(value, name) == 0;
}


int CUnitCoreFeederData::PriFdrAvailDt2(CUnitSection& section, ErrStatus* status) {
    section.Name("PriFdrAvailDt2");
    if (!section.First(status)) return section.EvaluateFirst(true, kNoAvailRecord, status);
    for (std::int16_t i = 0; i < m_sFeederCount; ++i) {
        const FeederRecord& r = m_pRecords[i];
        // Without a name there is nothing to look up, so the record keeps its starting
        // availability values.
        if (r.FeederName[0] == '\0') continue;
        // From the current record to the one of the feeder's name; the walk starts again at the first.
        const int walked = section.Walk(INT32_MAX, status, [&](std::int32_t) {
            // The first record with the name wins: its items are stored in feeder i and the walk
            // stops, so later duplicates are not read.
            bool failed = false;
            if (PriIsSameFeederName(section, r.FeederName, &failed, status))
                return section.Rows(FeederRows::kAvail, i, status) == CUnitSection::kFailed ? CUnitSection::kFailed
                                                                                             : CUnitSection::kStop;
            return failed ? CUnitSection::kFailed : CUnitSection::kDone;
        });
        if (walked == CUnitSection::kFailed) return 0;
        if (walked == CUnitSection::kLeft) return 1;
        // A name that is not found is only traced, and the feeder stays in the list.
        if (walked == CUnitSection::kEnd) TracePrintf("NoData:PriFdrAvailDt2 %d %s", i, r.FeederName);
        // The walk moves the section forward, so without this the next feeder would miss the
        // records already passed.
        if (!PriRewind(section, status)) return 1;
    }
    return 1;
}

// --- Totals ----------------------------------------------------------------------------------

void CUnitCoreFeederData::PriCountup() {
    std::uint32_t total = 0;
    std::int16_t parts = 0, avls = 0;
    for (std::int16_t i = 0; i < m_sFeederCount; ++i) {
        const FeederRecord& r = m_pRecords[i];
        // The cast keeps a count above 32767 positive: a stored -25536 is added as 40000.
        total += static_cast<std::uint16_t>(r.SeqNum);
        bool newPart = true, newAvl = r.AVLName[0] != '\0';
        for (std::int16_t j = 0; j < i; ++j) {
            // A feeder adds to a total only if no earlier one has the same text, ignoring case:
            // "R1", "r1" and "C2" count as two parts. The tray direction check, by contrast,
            // compares part numbers exactly. Empty AVL names are not counted.
            newPart = newPart && StrCmpNoCase(m_pRecords[j].PartNumber, r.PartNumber) != 0;
            newAvl = newAvl && StrCmpNoCase(m_pRecords[j].AVLName, r.AVLName) != 0;
        }
        parts = static_cast<std::int16_t>(parts + newPart);
        avls = static_cast<std::int16_t>(avls + newAvl);
    }
    m_usTotalPlaceSeq = static_cast<std::uint16_t>(total);
    m_sTotalPartNum = parts;
    m_sTotalAVLName = avls;
    Trace("===== PriCountup Result =====");
    TracePrintf("TotalPlaceSeq:[%u]", static_cast<unsigned>(m_usTotalPlaceSeq));
    TracePrintf("TotalPartNum :[%d]", m_sTotalPartNum);
    TracePrintf("TotalAVLName :[%d]", m_sTotalAVLName);
    TracePrintf("TotalNGPRejectUNit :[%ld]", static_cast<long>(m_NGPReject.count));
    Trace("==============================");
}

// --- Indexes from the part-data coordinator ----------------------------------------------------

int CUnitCoreFeederData::SetPrgdFdrPrtNumIndex(std::int16_t feeder, std::int16_t index, ErrStatus* status) {
    if (m_pRecords == nullptr) {
        SetError("SetPrgdFdrPrtNumIndex", __LINE__, kUnitCode, 1, status);
        return 0;
    }
    if (feeder < 0 || feeder >= m_sFeederCount) {
        // Called from outside the load, so the status may be null here and is tested first.
        if (status != nullptr) *status = {kUnitCode, 0};
        return 0;
    }
    // The index is stored unchecked, unlike the AVL index below, so the caller answers for its
    // range.
    m_pRecords[feeder].PartNumIndex = index;
    return 1;
}

int CUnitCoreFeederData::SetPrgdFdrAVLDataIndex(std::int16_t feeder, std::int16_t index, ErrStatus* status) {
    if (m_pRecords == nullptr) {
        SetError("SetPrgdFdrAVLDataIndex", __LINE__, kUnitCode, 1, status);
        return 0;
    }
    // The upper limit comes from PriCountup, so CreateFeederData must have finished first. With
    // two AVL names, 0 and 1 are accepted. Since -1 is refused, an index once set cannot be taken
    // back through this call.
    if (feeder < 0 || feeder >= m_sFeederCount || index < 0 || index >= m_sTotalAVLName) {
        if (status != nullptr) *status = {kUnitCode, 0};
        return 0;
    }
    m_pRecords[feeder].AVLIndex = index;
    return 1;
}
