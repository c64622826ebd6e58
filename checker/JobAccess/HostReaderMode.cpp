#include "JobAccess/HostReaderMode.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <cstring>
#include <span>

#include "jobimage/CNode.h"
#include "JobAccess/ColumnRecords.h"
#include "JobAccess/JobAccessByMode.h"
#include "JobAccess/JobAccessContext.h"
#include "jobimage/JobStatus.h"
#include "platform/DecimalRun.h"
#include "platform/NumericHelpers.h"

namespace hostmode {
namespace {

namespace st = jobstatus;

// The answers of the reader wrappers when the host has no reader at all.
class AbsentReader : public IHostJobReader {
public:
    std::int32_t MOpen(std::int32_t, const char*, const char*, std::int32_t, const char*) override { return 0; }
    std::int32_t MClose(std::int32_t) override { return 1; }
    std::int32_t MFirst(std::int32_t) override { return 0; }
    std::int32_t MLast(std::int32_t) override { return 0; }
    std::int32_t MNext(std::int32_t) override { return 0; }
    const char* MGetValue(std::int32_t, const char*) override { return ""; }
    const char* ReadSimpleItem(std::int32_t, const char*, const char*) override { return ""; }
};

IHostJobReader& Reader() {
    static AbsentReader absent;
    IHostJobReader* r = jobaccess::GetContext().reader;
    return r ? *r : absent;
}

int AreaCore() { return jobaccess::GetContext().jobArea * 2; }

bool EndsWithNoCase(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && jobnames::Upper(s.substr(s.size() - tail.size())) == jobnames::Upper(tail);
}

int Fail(ERROR_INFO* status, std::uint32_t code) {
    if (status) status->ErrCode = code;
    return 0;
}

// The open cursor's column reads, and a new section epoch: what was resolved in the section before
// no longer holds.
void SetColumns(State& s, const IHostJobReader::ColumnEntry& columns) {
    s.columns = columns;
    jobaccess::SlotReader& r = jobaccess::g_slotReader;
    r.value = columns.column != nullptr ? columns.value : nullptr;
    r.values = columns.column != nullptr && columns.value != nullptr ? columns.values : nullptr;
    r.handle = columns.handle;
    ++r.epoch;
}

// The item that the data type's record filter reads.
const char* FilterItem(std::int32_t dataType) {
    return dataType == 5 || dataType == 10 || dataType == 12 ? "ModuleNumber" : "ID";
}

// The filter item of the open section's cursor.
RecordItem& OpenFilterItem(std::int32_t dataType) {
    State& s = GetState();
    const char* item = FilterItem(dataType);
    const std::uint32_t epoch = JobLocalSectionEpochByMode();
    if (s.filterEpoch != epoch || s.filterItem.Item() != item) {
        s.filterItem = RecordItem(Reader(), s.cursor, item);
        s.filterEpoch = epoch;
    }
    return s.filterItem;
}

// The data type's record filter on the current record of `item` (FilterItem's of the data type);
// false when the item is not given.
bool Passes(RecordItem& item, std::int32_t dataType, bool& pass) {
    State& s = GetState();
    const bool byModule = dataType == 5 || dataType == 10 || dataType == 12;
    long long n = 0;
    if (!item.Number(n)) return false;
    if (byModule) {
        pass = n == s.moduleNumber;
        return true;
    }
    if (dataType == 9) {
        pass = std::binary_search(s.refIds.begin(), s.refIds.end(), static_cast<std::int32_t>(n));
        return true;
    }
    const JobSeqKind kind = dataType == 3    ? JobSeqKind::PlaceOrder
                            : dataType == 11 ? JobSeqKind::Inspection
                            : dataType == 13 ? JobSeqKind::SolderInspection
                                             : JobSeqKind::Glue;
    IJobUnitLookup* units = jobaccess::GetContext().units;
    pass = units && units->HasSeqId(kind, AreaCore(), n);
    return true;
}

// The move of FilteredMove over the records that the place-order count passed: to the next of
// them (the host cursor follows on the first record at once, on the others when a read needs it:
// CatchUp); past the last one the cursor ends on the section's last record, as the walk that
// decides each record ends.
bool ReplayMove(bool first) {
    State& s = GetState();
    IHostJobReader& r = Reader();
    jobaccess::ReplayMoves& m = jobaccess::g_replay;
    const CountedRecords& c = s.counted;
    if (first) {
        if (!r.MFirst(s.cursor)) {
            m.cursor = m.record;
            return false;
        }
        m.record = m.cursor = 0;
        m.next = 0;
    }
    if (m.next == c.passed.size()) {
        if (m.cursor != c.last) r.MLast(s.cursor);
        m.record = m.cursor = c.last;
        return false;
    }
    const std::int32_t target = m.record = c.passed[m.next++];
    if (!first) return true;
    CatchUp();
    return m.cursor == target;
}

// Hands the replay of the open section to the moves' own state (JobAccessByMode.h): the records
// the count passed, and the host's go-to entry while the open section replays them. The host
// cursor has caught up (or is another one).
void MirrorReplay(State& s) {
    jobaccess::ReplayMoves& m = jobaccess::g_replay;
    m.passed = s.counted.passed.data();
    m.count = s.counted.passed.size();
    const bool replays = s.replay && !s.byRefIds && s.cursor != 0;
    const IHostJobReader::MoveEntry e = replays ? Reader().MoveEntryOf(s.cursor) : IHostJobReader::MoveEntry{};
    m.goTo = e.goTo;
    m.handle = e.handle;
    m.replays = replays;
    m.cursor = m.record;
}

// Moves with MNext (after MFirst when `first`) to the next record that passes.
bool FilteredMove(std::int32_t dataType, bool first) {
    State& s = GetState();
    if (dataType == 3 && s.replay) return ReplayMove(first);
    IHostJobReader& r = Reader();
    if (first && !r.MFirst(s.cursor)) return false;
    RecordItem& item = OpenFilterItem(dataType);
    bool pass = false;
    if (first) {
        if (!Passes(item, dataType, pass)) return false;
        if (pass) return true;
    }
    while (r.MNext(s.cursor)) {
        if (!Passes(item, dataType, pass)) return false;
        if (pass) return true;
    }
    return false;
}

// The IDs of the cursor's records, the cursor on its first: the whole column at once where the
// host reads a column of many records (the cursor does not move), else record by record; false at
// the first record whose ID is absent or beyond 32 bits.
bool ReadIds(IHostJobReader& r, std::int32_t cursor, SectionIds& k) {
    std::vector<std::int32_t>& ids = k.ids;
    RecordItem id(r, cursor, "ID");
    long long n = 0;
    const auto take = [&] {
        if (n < INT32_MIN || n > INT32_MAX) return false;
        ids.push_back(static_cast<std::int32_t>(n));
        return true;
    };
    const IHostJobReader::ColumnEntry& columns = id.Entry();
    if (columns.column != nullptr && columns.value != nullptr && columns.records != nullptr) {
        bool plain = true;
        DecimalRun run;  // ids that count up by one are taken without reading their digits
        // A block's ids go straight into their places.
        const auto block = [&](std::int32_t first, const char* const* texts, const std::size_t* lengths,
                               std::int32_t given) {
            ids.resize(static_cast<std::size_t>(first) + static_cast<std::size_t>(given));
            std::int32_t* const out = ids.data() + first;
            for (std::int32_t i = 0; i < given; ++i) {
                const char* const v = texts[i];
                if (v == nullptr) return false;
                long long number = 0;
                if (!run.Next(v, lengths[i], number)) {
                    if (!TextToLongLongInPlace(v, lengths[i], number)) {
                        plain = false;
                        id.NumberOf(v, lengths[i], number);
                    }
                    run.Told(number);
                }
                if (number < INT32_MIN || number > INT32_MAX) return false;
                out[i] = static_cast<std::int32_t>(number);
            }
            return true;
        };
        const bool read = id.Column() >= 0 && ForEachBlockOfColumn(columns, id.Column(), block);
        k.plainIds = read && plain;
        k.idColumn = id.Column();
        return read;
    }
    const IHostJobReader::MoveEntry moves = r.MoveEntryOf(cursor);
    bool more = true;
    while (more && id.Number(n) && take())
        more = (moves.next != nullptr ? moves.next(moves.handle) : r.MNext(cursor)) != 0;
    return !more;
}

// The IDs of the section's records, read on the first count of the section in the run.
SectionIds& IdsOf(std::int32_t kind, const std::string& block, const std::string& section) {
    State& s = GetState();
    const int area = jobaccess::GetContext().jobArea;
    for (SectionIds& k : s.sectionIds)
        if (k.jobArea == area && k.kind == kind && k.blockName == block && k.section == section) return k;
    SectionIds k{area, kind, block, section, true, {}, {}, 0, {}, false, false, false, -1, {}};
    IHostJobReader& r = Reader();
    if (const std::int32_t cursor = r.MOpen(kind, block.c_str(), section.c_str(), 0, nullptr)) {
        if (r.MFirst(cursor) != 0) k.usable = ReadIds(r, cursor, k);
        r.MClose(cursor);
    } else {
        k.usable = false;
    }
    if (!k.usable) k.ids.clear();
    s.sectionIds.push_back(std::move(k));
    return s.sectionIds.back();
}

// The index by id of the section's records: none where the ids are consecutive; where they span
// at most a few times as many values as there are records, counted into place by id (records of
// one id in record order, as sorting the pairs orders them) with the start of each id; otherwise
// sorted.
void IndexById(SectionIds& k) {
    k.indexed = true;
    const auto notNext = [](std::int32_t a, std::int32_t b) { return std::int64_t{b} != std::int64_t{a} + 1; };
    if (std::adjacent_find(k.ids.begin(), k.ids.end(), notNext) == k.ids.end()) {
        k.consecutive = true;
        k.low = k.ids.front();
        return;
    }
    const auto [lowest, highest] = std::minmax_element(k.ids.begin(), k.ids.end());
    const std::int64_t span = std::int64_t{*highest} - *lowest + 1;
    k.byId.resize(k.ids.size());
    if (span > 4 * static_cast<std::int64_t>(k.ids.size()) + 1024) {
        for (std::size_t i = 0; i < k.ids.size(); ++i) k.byId[i] = {k.ids[i], static_cast<std::int32_t>(i)};
        std::sort(k.byId.begin(), k.byId.end());
        return;
    }
    k.low = *lowest;
    k.start.assign(static_cast<std::size_t>(span) + 1, 0);
    for (const std::int32_t id : k.ids) ++k.start[static_cast<std::size_t>(id - k.low) + 1];
    for (std::size_t v = 1; v < k.start.size(); ++v) k.start[v] += k.start[v - 1];
    std::vector<std::int32_t> next(k.start.begin(), k.start.end() - 1);
    for (std::size_t i = 0; i < k.ids.size(); ++i) {
        const auto e = static_cast<std::size_t>(next[static_cast<std::size_t>(k.ids[i] - k.low)]++);
        k.byId[e] = {k.ids[i], static_cast<std::int32_t>(i)};
    }
}

// The positions of the records whose ID is one of `wanted`, ascending.
std::vector<std::int32_t> PositionsOf(SectionIds& k, std::vector<std::int32_t>& wanted) {
    if (!k.indexed && !k.ids.empty()) IndexById(k);
    // The units list their ids sorted and each once where they can; that is then only checked.
    if (std::adjacent_find(wanted.begin(), wanted.end(), std::greater_equal<>()) != wanted.end()) {
        std::sort(wanted.begin(), wanted.end());
        wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    }
    std::vector<std::int32_t> passed;
    passed.reserve(wanted.size());
    if (k.consecutive) {
        // Positions in the order of the wanted ids, ascending.
        const auto records = static_cast<std::int64_t>(k.ids.size());
        for (const std::int32_t id : wanted) {
            const std::int64_t at = std::int64_t{id} - k.low;
            if (at >= 0 && at < records) passed.push_back(static_cast<std::int32_t>(at));
        }
        return passed;
    }
    if (!k.start.empty()) {
        const auto values = static_cast<std::int64_t>(k.start.size()) - 1;
        for (const std::int32_t id : wanted) {
            const std::int64_t v = std::int64_t{id} - k.low;
            if (v < 0 || v >= values) continue;
            const auto at = static_cast<std::size_t>(v);
            for (auto e = static_cast<std::size_t>(k.start[at]); e < static_cast<std::size_t>(k.start[at + 1]); ++e)
                passed.push_back(k.byId[e].second);
        }
    } else {
        // The wanted ids ascending: each search gallops on from where the last one ended.
        const auto end = k.byId.end();
        const auto below = [](const std::pair<std::int32_t, std::int32_t>& e, std::int32_t id) { return e.first < id; };
        auto at = k.byId.begin();
        for (const std::int32_t id : wanted) {
            auto bound = at;
            for (std::ptrdiff_t step = 1; bound != end && bound->first < id; step *= 2) {
                at = bound;
                bound = end - bound > step ? bound + step : end;
            }
            at = std::lower_bound(at, bound, id, below);
            for (; at != end && at->first == id; ++at) passed.push_back(at->second);
        }
    }
    if (!std::is_sorted(passed.begin(), passed.end())) std::sort(passed.begin(), passed.end());
    return passed;
}

// The records of the section that pass the place-order filter, walked as FilteredMove walks them;
// `counted` holds them when the walk reached the section's end.
std::int32_t CountPlaceOrder(std::int32_t kind, const std::string& block, const std::string& section,
                             CountedRecords& counted) {
    counted = CountedRecords{};
    SectionIds& k = IdsOf(kind, block, section);
    if (k.usable) {
        IJobUnitLookup* units = jobaccess::GetContext().units;
        std::vector<std::int32_t> passed;
        std::vector<std::int32_t> wanted;
        if (units && units->SeqIds(JobSeqKind::PlaceOrder, AreaCore(), wanted)) {
            passed = PositionsOf(k, wanted);
        } else {
            for (std::size_t i = 0; i < k.ids.size(); ++i)
                if (units && units->HasSeqId(JobSeqKind::PlaceOrder, AreaCore(), k.ids[i]))
                    passed.push_back(static_cast<std::int32_t>(i));
        }
        const auto n = static_cast<std::int32_t>(passed.size());
        const auto last = static_cast<std::int32_t>(k.ids.size()) - 1;
        counted = CountedRecords{true, kind, block, section, std::move(passed), last};
        return n;
    }
    // A record without a usable ID: each count walks the section, up to a record without ID.
    IHostJobReader& r = Reader();
    const std::int32_t cursor = r.MOpen(kind, block.c_str(), section.c_str(), 0, nullptr);
    if (!cursor) return 0;
    std::int32_t n = 0;
    bool pass = false;
    RecordItem id(r, cursor, FilterItem(3));
    for (bool more = r.MFirst(cursor) != 0; more && Passes(id, 3, pass); more = r.MNext(cursor) != 0) n += pass;
    r.MClose(cursor);
    return n;
}

// The number of a column text as the tables of JobLocalSlotNumbersByMode hold it.
std::int64_t TableNumber(const char* v, std::size_t length) {
    long long n = 0;
    return v == nullptr                           ? jobaccess::kNumberNotPlain
           : length == 0 || v[0] == '\0'          ? jobaccess::kNumberEmpty
           : TextToLongLongInPlace(v, length, n) ? n
                                                 : jobaccess::kNumberNotPlain;
}

// The numbers of the columns of the section of `k` (TableNumber's), a row of `count` a record,
// read through the open cursor's column read of many records where the run has not read them
// yet: the columns block by block, so that a block's records are read while at hand. The ids'
// column is taken from the ids where they were all plain. Answers the table.
const SectionIds::NumberTable& ColumnNumbers(SectionIds& k, const IHostJobReader::ColumnEntry& entry,
                                             const std::int32_t* columns, std::int32_t count) {
    const std::span<const std::int32_t> wanted(columns, static_cast<std::size_t>(count));
    for (const SectionIds::NumberTable& t : k.numbers)
        if (std::ranges::equal(t.columns, wanted)) return t;
    SectionIds::NumberTable& t = k.numbers.emplace_back();
    t.columns.assign(wanted.begin(), wanted.end());
    const std::size_t width = wanted.size(), records = k.ids.size();
    // Every value is written before the table is used (a table not read whole is not used).
    t.values = std::make_unique_for_overwrite<std::int64_t[]>(records * width);
    std::vector<std::size_t> read;  // the places of the columns to read
    for (std::size_t c = 0; c < width; ++c) {
        if (wanted[c] == k.idColumn && k.plainIds) {
            for (std::size_t r = 0; r < records; ++r) t.values[r * width + c] = k.ids[r];
        } else {
            read.push_back(c);
        }
    }
    const char* texts[kColumnBlock];
    std::size_t lengths[kColumnBlock];
    bool whole = true;
    for (std::size_t first = 0; whole && !read.empty() && first < records; first += kColumnBlock) {
        const auto block = static_cast<std::int32_t>(std::min<std::size_t>(kColumnBlock, records - first));
        for (const std::size_t c : read) {
            // No more than the block is taken, whatever the host answers.
            const std::int32_t given = std::min(
                entry.records(entry.handle, wanted[c], static_cast<std::int32_t>(first), block, texts, lengths), block);
            if (given != block) whole = false;
            for (std::int32_t i = 0; i < given; ++i)
                t.values[(first + static_cast<std::size_t>(i)) * width + c] = TableNumber(texts[i], lengths[i]);
        }
    }
    t.whole = whole;
    return t;
}

bool FilteredDataType(std::int32_t t) { return t == 3 || t == 5 || t == 6 || (t >= 9 && t <= 13); }

}  // namespace

RecordItem::RecordItem(IHostJobReader& reader, std::int32_t cursor, const char* item)
    : reader_(&reader), cursor_(cursor), item_(item), entry_(reader.ColumnEntryOf(cursor)) {
    if (entry_.column != nullptr && entry_.value != nullptr) column_ = entry_.column(entry_.handle, item);
}

const char* RecordItem::Text() {
    if (entry_.column == nullptr || entry_.value == nullptr) return reader_ ? reader_->MGetValue(cursor_, item_) : nullptr;
    const char* v = nullptr;
    std::size_t n = 0;
    if (column_ < 0 || entry_.value(entry_.handle, column_, &v, &n) == 0) return nullptr;
    text_.assign(v, n);
    return text_.c_str();
}

bool RecordItem::NumberByName(long long& n) {
    const char* v = Text();
    if (v) n = TextToLongLong(v);
    return v != nullptr;
}

bool RecordItem::NumberOfCopy(const char* v, std::size_t length, long long& n) {
    text_.assign(v, length);
    n = TextToLongLong(text_.c_str());
    return true;
}

State& GetState() {
    static State s;
    return s;
}

void ForgetJob() {
    GetState().sectionIds.clear();
    ++jobaccess::g_slotReader.epoch;  // the column numbers handed out are gone
}

int ReadBlock(std::int32_t kind, const char* blockName, const char* sectionName, std::uint32_t* blockHandle) {
    State& s = GetState();
    s.kind = kind;
    s.blockName = blockName ? blockName : "";
    if (jobnames::Upper(s.blockName) == "BOARD") s.blockName = "BoardLocation";
    s.sectionBase = sectionName ? sectionName : "";
    if (blockHandle) *blockHandle = kHostHandle;
    return 1;
}

int CountBlockFilter(std::int32_t kind, const char* blockName, const char* sectionName, const char* item,
                     const char* value, std::int32_t* count, std::uint32_t* filterId, ERROR_INFO* status) {
    State& s = GetState();
    IHostJobReader& r = Reader();
    if (!count || !filterId || !sectionName || !item || !value) return Fail(status, st::kBadArgument);
    if (std::strstr(sectionName, "MARK")) {
        // Every mark line is counted; the selection is the block itself, which the loader opens
        // as a block that was read.
        s.kind = kind;
        s.blockName = blockName ? blockName : "";
        s.sectionBase = sectionName;
        *filterId = kHostHandle;
        const std::int32_t cursor = r.MOpen(kind, blockName, sectionName, 0, nullptr);
        if (!cursor) return Fail(status, st::kNoBlock);
        *count = r.MLast(cursor);
        r.MClose(cursor);
        return 1;
    }
    s.kind = kind;
    s.blockName = blockName ? blockName : "";
    s.composedSection = sectionName;
    *filterId = kHostHandle;
    s.moduleNumber = static_cast<long>(TextToLongLong(value));
    *count = 0;
    const std::int32_t cursor = r.MOpen(kind, blockName, sectionName, 0, nullptr);
    if (!cursor) return Fail(status, st::kNoSection);
    std::int32_t n = 0;
    RecordItem counted(r, cursor, item);
    for (std::int32_t more = r.MFirst(cursor); more; more = r.MNext(cursor)) {
        const char* v = counted.Text();
        if (!v) {
            r.MClose(cursor);
            return Fail(status, st::kNoItem);
        }
        if (std::strcmp(v, value) == 0) ++n;
    }
    r.MClose(cursor);
    *count = n;
    s.lastCount = n;
    return 1;
}

int SetBlockFilter(std::int32_t kind, const char* blockName, const char* sectionName, std::int32_t* count,
                   std::uint32_t* filterId) {
    State& s = GetState();
    s.blockName = blockName ? blockName : "";
    s.kind = kind;
    s.composedSection = sectionName ? sectionName : "";
    if (count) *count = s.lastCount;
    if (filterId) *filterId = kHostHandle;
    return 1;
}

int FreeFilter(std::int32_t dataType) {
    State& s = GetState();
    s.kind = 0;
    s.blockName.clear();
    s.composedSection.clear();
    if (s.cursor) Reader().MClose(s.cursor);
    s.cursor = 0;
    s.items = {};
    SetColumns(s, {});
    s.counted = CountedRecords{};
    s.replay = false;
    MirrorReplay(s);
    if (dataType == 8) {
        if (IJobUnitLookup* units = jobaccess::GetContext().units) units->DestroyFeederData(AreaCore());
        s.refIds.clear();
        s.byRefIds = false;
    }
    return 1;
}

void CatchUp() {
    jobaccess::ReplayMoves& m = jobaccess::g_replay;
    State& s = GetState();
    IHostJobReader& r = Reader();
    const std::int32_t target = m.record;
    if (s.cursor == 0) {
        m.cursor = target;
        return;
    }
    if (target > m.cursor + 1 && (m.goTo != nullptr ? m.goTo(m.handle, target) : r.MGoTo(s.cursor, target))) {
        m.cursor = target;
        return;
    }
    while (m.cursor < target && r.MNext(s.cursor)) ++m.cursor;
    m.record = m.cursor;  // a failed move leaves the cursor where it stopped
}

int CountRefList(std::int32_t kind2, const char* blockName2, const char* sectionName2, std::int32_t* count,
                 std::uint32_t* filterId, std::int32_t dataType) {
    State& s = GetState();
    JobLocalCatchUpByMode();
    s.kind = kind2;
    s.blockName = blockName2 ? blockName2 : "";
    s.composedSection = sectionName2 ? sectionName2 : "";
    if (filterId) *filterId = kHostHandle;
    if (!count) return 0;
    if (dataType == 7) {
        // Placements that the place-order table holds, on a cursor of their own.
        s.byRefIds = false;
        const std::int32_t n = CountPlaceOrder(s.kind, s.blockName, s.composedSection, s.counted);
        MirrorReplay(s);
        *count = n;
        return n > 0 ? 1 : 0;
    }
    IJobUnitLookup* units = jobaccess::GetContext().units;
    std::vector<std::int32_t> ids;
    if (!units || !units->PairModuleSeqIds(AreaCore(), ids)) return 0;
    std::sort(ids.begin(), ids.end());
    s.refIds = std::move(ids);
    s.byRefIds = true;
    MirrorReplay(s);
    *count = static_cast<std::int32_t>(s.refIds.size());
    return 1;
}

int OpenSection(const char* path, std::uint32_t* sectionHandle, ERROR_INFO* status, std::int32_t dataType) {
    State& s = GetState();
    IHostJobReader& r = Reader();
    const std::string p = path ? path : "";
    std::int32_t kind = s.kind;
    std::string block = s.blockName;
    std::string section;
    switch (dataType) {
        case 1:
        case 2: {
            const std::size_t dot = p.find('.');
            s.composedSection = s.sectionBase + (dot == std::string::npos ? "" : p.substr(dot));
            section = s.composedSection;
            if (dataType == 1) {
                if (sectionHandle) *sectionHandle = kHostHandle;
                return 1;
            }
            break;
        }
        case 3:
            section = EndsWithNoCase(s.composedSection, p) ? s.composedSection : s.composedSection + "." + p;
            break;
        case 4: section = s.sectionBase; break;
        case 5: case 6: case 10: case 11: case 12: case 13: section = s.composedSection; break;
        case 8: {
            IJobUnitLookup* units = jobaccess::GetContext().units;
            int side = 0;
            ERROR_INFO info{};
            if (!units || !units->GetCurrentProgInfo(AreaCore(), side, block, info)) {
                if (status && units) *status = info;
                return 0;
            }
            kind = side == 0 ? 17 : 18;
            section = "MACHINECONFIG.FEEDERSETUP";
            break;
        }
        default: return 0;
    }
    s.cursor = r.MOpen(kind, block.c_str(), section.c_str(), 0, nullptr);
    s.items = s.cursor ? r.ItemEntryOf(s.cursor) : IHostJobReader::ItemEntry{};
    SetColumns(s, s.cursor ? r.ColumnEntryOf(s.cursor) : IHostJobReader::ColumnEntry{});
    const CountedRecords& c = s.counted;
    s.replay = dataType == 3 && !s.byRefIds && c.valid && c.kind == kind && c.blockName == block && c.section == section;
    MirrorReplay(s);
    if (!s.cursor) {
        if (sectionHandle) *sectionHandle = 0;
        return Fail(status, st::kNoSection);
    }
    if (sectionHandle) *sectionHandle = kHostHandle;
    return 1;
}

int CloseSection(std::int32_t dataType) {
    State& s = GetState();
    constexpr std::int32_t kCursorTypes[] = {2, 3, 4, 5, 8, 10, 12};
    if (std::find(std::begin(kCursorTypes), std::end(kCursorTypes), dataType) != std::end(kCursorTypes)) {
        const std::int32_t cursor = s.cursor;
        s.cursor = 0;
        s.items = {};
        SetColumns(s, {});
        s.replay = false;
        MirrorReplay(s);
        if (!Reader().MClose(cursor)) return 0;
    }
    if (dataType != 8) s.composedSection.clear();
    return 1;
}

int MoveRecord(std::int32_t moveType, ERROR_INFO* status, std::int32_t dataType) {
    State& s = GetState();
    IHostJobReader& r = Reader();
    if (FilteredDataType(dataType)) {
        // The partner module's placements that a reference-list count selected (the feeder data's
        // pair-module table) are opened as placement data (data type 3) by the mark steps, like the
        // module's own placements; they are the lines of the reference ids, not of the module's
        // own place order.
        const std::int32_t filter = dataType == 3 && s.byRefIds ? 9 : dataType;
        if (moveType == 1) return FilteredMove(filter, true) ? 1 : Fail(status, st::kNoRecords);
        if (moveType == 3) return FilteredMove(filter, false) ? 1 : Fail(status, st::kNoNext);
        return 0;
    }
    switch (moveType) {
        case 1: return r.MFirst(s.cursor) ? 1 : Fail(status, st::kNoRecords);
        case 2: return r.MLast(s.cursor) ? 1 : Fail(status, st::kNoRecords);
        case 3: return r.MNext(s.cursor) ? 1 : Fail(status, st::kNoNext);
        default: return 0;
    }
}

int GetItemValue(const char* item, char* buffer, std::uint32_t* length, ERROR_INFO* status, std::int32_t dataType) {
    State& s = GetState();
    if (!item || !buffer || !length) return Fail(status, st::kBadArgument);
    JobLocalCatchUpByMode();
    const char* v = nullptr;
    if (dataType == 1) {
        s.itemPath.assign(s.composedSection).append(".").append(item);
        v = Reader().ReadSimpleItem(s.kind, s.blockName.c_str(), s.itemPath.c_str());
    } else if (s.items.read != nullptr) {
        v = s.items.read(s.items.handle, item);
    } else {
        v = Reader().MGetValue(s.cursor, item);
    }
    if (!v) return Fail(status, st::kNoItem);
    if (*length == 0) return 1;
    // Cut to the buffer, which always ends with a zero (no padding: buffers are often large).
    const std::size_t n = strnlen(v, *length - 1);
    std::memcpy(buffer, v, n);
    buffer[n] = '\0';
    return 1;
}

bool SlotNumbers(const std::int32_t* slots, std::int32_t count, const std::int64_t** table, std::int32_t* records) {
    State& s = GetState();
    const IHostJobReader::ColumnEntry& entry = s.columns;
    if (!s.replay || s.cursor == 0 || entry.column == nullptr || entry.value == nullptr || entry.records == nullptr)
        return false;
    const CountedRecords& c = s.counted;
    const int area = jobaccess::GetContext().jobArea;
    const auto k = std::find_if(s.sectionIds.begin(), s.sectionIds.end(), [&](const SectionIds& k) {
        return k.jobArea == area && k.kind == c.kind && k.blockName == c.blockName && k.section == c.section;
    });
    if (k == s.sectionIds.end() || !k->usable) return false;
    if (std::any_of(slots, slots + count, [](std::int32_t slot) { return slot < 0; })) return false;
    const SectionIds::NumberTable& t = ColumnNumbers(*k, entry, slots, count);
    if (!t.whole) return false;
    *table = t.values.get();
    *records = static_cast<std::int32_t>(k->ids.size());
    return true;
}

std::int32_t ItemSlot(const char* item, std::int32_t dataType) {
    const State& s = GetState();
    if (!item || dataType == 1 || s.columns.column == nullptr) return kSlotByName;
    const std::int32_t column = s.columns.column(s.columns.handle, item);
    return column >= 0 ? column : kSlotAbsent;
}

}  // namespace hostmode
