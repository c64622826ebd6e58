#pragma once
// The host-reader side of the job-access calls (JobAccessByMode.h): section names composed from
// the last block read, one host cursor, and the record filters of the sequence data types.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <platform/ErrorInfo.h>
#include <platform/NumericHelpers.h>

#include "JobAccess/JobAccessContext.h"

namespace hostmode {

// The records of a section that the last place-order count passed (data type 7), kept until its
// filter is freed, so that the read of the same section moves to them without deciding again.
struct CountedRecords {
    bool valid = false;  // the count walked the whole section
    std::int32_t kind = 0;
    std::string blockName;
    std::string section;
    std::vector<std::int32_t> passed;  // record positions, ascending
    std::int32_t last = -1;            // the last record's position; -1: none
};

// The IDs of a section's records as the place-order counts read them, read once for the counts
// of every module of the run; not usable when a record has no ID or one beyond 32 bits.
struct SectionIds {
    int jobArea = 0;
    std::int32_t kind = 0;
    std::string blockName;
    std::string section;
    bool usable = false;
    std::vector<std::int32_t> ids;
    // {id, record position} of every record, sorted: made on the first count that has the
    // units' ids as a list, to find their records without asking for each record's id. Where the
    // ids span few values, `start[id - low]` is where an id's entries begin (one entry more for
    // the end), so that an id is found without a search; `start` is empty otherwise.
    // Where each id is the one before it plus one (`consecutive`), a record's position is its id
    // less `low` and neither is made.
    std::vector<std::pair<std::int32_t, std::int32_t>> byId;
    std::int32_t low = 0;
    std::vector<std::int32_t> start;
    bool indexed = false;
    bool consecutive = false;
    // Every id was a plain whole number read in place from column `idColumn` of the column read
    // of many records (then `ids` are that column's numbers).
    bool plainIds = false;
    std::int32_t idColumn = -1;
    // Columns of the section as numbers (ColumnNumbers), one table a list of columns: a row a
    // record, the columns' values side by side (a record's numbers are read together).
    struct NumberTable {
        std::vector<std::int32_t> columns;
        std::unique_ptr<std::int64_t[]> values;  // values[record * columns.size() + i]
        bool whole = false;                // every record's numbers were read
    };
    std::vector<NumberTable> numbers;
};

// One item of a cursor's records: read by its column where the host offers column reads (looked
// up once), else by name; the same texts either way.
class RecordItem {
public:
    RecordItem() = default;
    RecordItem(IHostJobReader& reader, std::int32_t cursor, const char* item);
    // The item of the cursor's record, zero-terminated until the next call; null when absent.
    const char* Text();
    // The item of the cursor's record as TextToLongLong reads its text (without a copy where it
    // is a plain whole number); false when absent.
    bool Number(long long& n) {
        if (entry_.column == nullptr || entry_.value == nullptr) return NumberByName(n);
        const char* v = nullptr;
        std::size_t length = 0;
        if (column_ < 0 || entry_.value(entry_.handle, column_, &v, &length) == 0) return false;
        return NumberOf(v, length, n);
    }
    // A column text of `length` bytes as Number reads it.
    bool NumberOf(const char* v, std::size_t length, long long& n) {
        return TextToLongLongInPlace(v, length, n) || NumberOfCopy(v, length, n);
    }
    const char* Item() const { return item_; }
    // The host's column reads of the cursor (none offered: no column entry) and the item's column
    // (-1: the section has none), where the item is read by column.
    const IHostJobReader::ColumnEntry& Entry() const { return entry_; }
    std::int32_t Column() const { return column_; }

private:
    bool NumberByName(long long& n);
    bool NumberOfCopy(const char* v, std::size_t length, long long& n);

    IHostJobReader* reader_ = nullptr;
    std::int32_t cursor_ = 0;
    const char* item_ = nullptr;
    IHostJobReader::ColumnEntry entry_;
    std::int32_t column_ = -1;
    std::string text_;
};

struct State {
    std::int32_t kind = 0;
    std::string blockName;          // "BOARD" kept as "BoardLocation"
    std::string sectionBase;
    std::string composedSection;
    std::string itemPath;  // section and item of a simple item read, kept to reuse its room
    std::int32_t cursor = 0;        // 0: none
    IHostJobReader::ItemEntry items;  // the host's own item read of `cursor`, when it gives one
    IHostJobReader::ColumnEntry columns;  // the host's column-resolved reads of `cursor`, when offered
    std::uint32_t filterEpoch = 0;  // the section epoch of the record filters' item below
    RecordItem filterItem;          // the record filters' item of `cursor`
    long moduleNumber = 0;
    std::int32_t lastCount = 0;
    std::vector<std::int32_t> refIds;  // sorted
    bool byRefIds = false;  // the last reference-list count selected the reference ids (not data type 7)
    CountedRecords counted;
    bool replay = false;  // the open placement section is that of `counted` (its moves: jobaccess::g_replay)
    std::vector<SectionIds> sectionIds;  // kept until the run ends: the host's job stays as it is
};
State& GetState();
// Forgets what the state keeps of the host's job (the run has ended).
void ForgetJob();

int ReadBlock(std::int32_t kind, const char* blockName, const char* sectionName, std::uint32_t* blockHandle);
int CountBlockFilter(std::int32_t kind, const char* blockName, const char* sectionName, const char* item,
                     const char* value, std::int32_t* count, std::uint32_t* filterId, ERROR_INFO* status);
int SetBlockFilter(std::int32_t kind, const char* blockName, const char* sectionName, std::int32_t* count,
                   std::uint32_t* filterId);
int FreeFilter(std::int32_t dataType);
int CountRefList(std::int32_t kind2, const char* blockName2, const char* sectionName2, std::int32_t* count,
                 std::uint32_t* filterId, std::int32_t dataType);
int OpenSection(const char* path, std::uint32_t* sectionHandle, ERROR_INFO* status, std::int32_t dataType);
int CloseSection(std::int32_t dataType);
int MoveRecord(std::int32_t moveType, ERROR_INFO* status, std::int32_t dataType);
int GetItemValue(const char* item, char* buffer, std::uint32_t* length, ERROR_INFO* status, std::int32_t dataType);
// The slot of `item` in the open section (JobLocalItemSlotByMode), read by slot through
// jobaccess::g_slotReader.
std::int32_t ItemSlot(const char* item, std::int32_t dataType);
// JobLocalCatchUpByModeCall: the open cursor to the record the replayed moves went to.
void CatchUp();
// JobLocalSlotNumbersByMode: the open section's columns as whole numbers while it replays the
// records the place-order count passed.
bool SlotNumbers(const std::int32_t* slots, std::int32_t count, const std::int64_t** table, std::int32_t* records);

}  // namespace hostmode
