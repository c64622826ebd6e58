#pragma once
// The job-access context of the lane being loaded, and the seams through which the job access
// reaches the host's job reader and the loaded data units.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <platform/ErrorInfo.h>

// The host's job-reader entries, answered as the interface object's reader wrappers answer
// them (an absent entry gives the wrapper's fall-back: MOpen 0, MClose 1, MFirst/MLast/MNext
// 0, MGetValue and ReadSimpleItem an empty text).
class IHostJobReader {
public:
    virtual ~IHostJobReader() = default;
    // Cursor on a section, 0 on failure.
    virtual std::int32_t MOpen(std::int32_t kind, const char* key, const char* section, std::int32_t side,
                               const char* extraKey) = 0;
    virtual std::int32_t MClose(std::int32_t cursor) = 0;
    virtual std::int32_t MFirst(std::int32_t cursor) = 0;  // 0: no record
    virtual std::int32_t MLast(std::int32_t cursor) = 0;   // the record count
    virtual std::int32_t MNext(std::int32_t cursor) = 0;   // 0: no further record
    // Item of the cursor's record; null when absent.
    virtual const char* MGetValue(std::int32_t cursor, const char* item) = 0;
    // To record `record` (0 the first); 0 when there is none or the reader cannot go to a record
    // (the caller then moves with MNext).
    virtual std::int32_t MGoTo(std::int32_t, std::int32_t) { return 0; }
    // Item by (kind, key, dotted item path).
    virtual const char* ReadSimpleItem(std::int32_t kind, const char* key, const char* itemPath) = 0;

    // The host's own item read of an open cursor, for the reads of a record walk: read(handle,
    // item) answers as MGetValue(cursor, item) does until the cursor is closed. Null read: none
    // (the caller reads through MGetValue).
    struct ItemEntry {
        const char* (*read)(std::intptr_t handle, const char* item) = nullptr;
        std::intptr_t handle = 0;
    };
    virtual ItemEntry ItemEntryOf(std::int32_t) { return {}; }

    // The host's column-resolved reads of an open cursor, valid until it is closed: column(handle,
    // item) is the item's column, -1 when the section has none (MGetValue answers null for it on
    // every record); value(handle, column, &text, &length) answers 1 with the text that MGetValue
    // of that column's name would answer (in place, `length` bytes up to a zero byte), 0 where
    // that is null. Null entries: not offered (the caller reads by name). Beside them, optional:
    // values(handle, count, columns, texts, lengths) answers `count` columns of the current record at
    // once, each text and length as value answers them, a null text where value answers 0 (valid
    // until the cursor's next call); null: not offered (the caller reads column by column). And
    // records(handle, column, first, count, texts, lengths) answers one column of `count` records
    // from record `first` on, each as value answers it on that record, without moving the cursor
    // (valid until the cursor's next call), and the number of records given; null: not offered
    // (the caller moves through the records).
    struct ColumnEntry {
        std::int32_t (*column)(std::intptr_t handle, const char* item) = nullptr;
        std::int32_t (*value)(std::intptr_t handle, std::int32_t column, const char** text,
                              std::size_t* length) = nullptr;
        std::intptr_t handle = 0;
        std::int32_t (*values)(std::intptr_t handle, std::int32_t count, const std::int32_t* columns,
                               const char** texts, std::size_t* lengths) = nullptr;
        std::int32_t (*records)(std::intptr_t handle, std::int32_t column, std::int32_t first, std::int32_t count,
                                const char** texts, std::size_t* lengths) = nullptr;
    };
    virtual ColumnEntry ColumnEntryOf(std::int32_t) { return {}; }

    // The host's move entries of an open cursor, valid until it is closed: next(handle) answers
    // as MNext(cursor) does, goTo(handle, record) as MGoTo(cursor, record). A null entry: not
    // offered (the caller asks MNext or MGoTo).
    struct MoveEntry {
        std::int32_t (*next)(std::intptr_t handle) = nullptr;
        std::int32_t (*goTo)(std::intptr_t handle, std::int32_t record) = nullptr;
        std::intptr_t handle = 0;
    };
    virtual MoveEntry MoveEntryOf(std::int32_t) { return {}; }
};

// Sequences whose record ids the filtered record moves look up in the loaded units.
enum class JobSeqKind { PlaceOrder, Glue, Inspection, SolderInspection };

// What the job access asks of the loaded production program.
class IJobUnitLookup {
public:
    virtual ~IJobUnitLookup() = default;
    // True when the sequence of `coreIndex` holds a record with this id.
    virtual bool HasSeqId(JobSeqKind kind, int coreIndex, long id) = 0;
    // Every id that HasSeqId answers true for, in any order (duplicates allowed); false when not
    // offered, and HasSeqId is asked record by record.
    virtual bool SeqIds(JobSeqKind, int, std::vector<std::int32_t>&) { return false; }
    // Board side and model name of the current program of `coreIndex`; false with its status.
    virtual bool GetCurrentProgInfo(int coreIndex, int& side, std::string& modelName, ERROR_INFO& status) = 0;
    // The pair-module sequence ids of the feeder data of `coreIndex`; false on failure.
    virtual bool PairModuleSeqIds(int coreIndex, std::vector<std::int32_t>& ids) = 0;
    // Drops the feeder data single instance of `coreIndex`.
    virtual void DestroyFeederData(int coreIndex) = 0;
};

namespace jobaccess {

inline constexpr int kImageMode = 2;  // lane kind whose job is read from the job image

struct Context {
    int mode = 0;          // the lane's kind word
    int jobArea = 0;       // 0 to 2
    IHostJobReader* reader = nullptr;
    IJobUnitLookup* units = nullptr;
};

// Sets the context before a lane is loaded (the engine calls this through its adapter).
void SetContext(int jobArea, int laneKind, IHostJobReader* reader, IJobUnitLookup* units);
const Context& GetContext();

}  // namespace jobaccess
