#include "JobReader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "jobimage/CNCDataParser.h"
#include "jobimage/CNode.h"
#include "jobimage/CParsedJob.h"
#include "jobimage/JobQueries.h"
#include "jobimage/JobFile.h"
#include "jobimage/JobText.h"

namespace jobreader {
namespace {

// The last value handed out on a cursor, valid until the cursor's next read: a short one in the
// cursor's own room, a longer one in a string.
class HandedValue {
public:
    const char* Hand(std::string_view v) {
        if (v.size() < sizeof small_) {
            std::memcpy(small_, v.data(), v.size());
            small_[v.size()] = '\0';
            return small_;
        }
        long_.assign(v);
        return long_.c_str();
    }

private:
    char small_[64];
    std::string long_;
};

struct Cursor {
    explicit Cursor(const CNode& n)
        : node(&n), list(n.GetKind() == CNode::kRecordList), records(n.RecordCount()), base(n.CellBase()) {}
    const CNode* node;
    bool list;            // a record list (else the items of the node)
    std::size_t records;  // the node's record count: a loaded job does not change
    std::size_t record = 0;
    // The cells of record `rowOf` of a record list, found at its first read: the offsets of their
    // records from `base`. The record's second read, or its first by name, fetches them ahead
    // (`fetchAhead`), so that a walk reading one item a record fetches no more than that cell and
    // the record-wide read (which reads them at once) fetches none.
    std::size_t rowOf = SIZE_MAX;  // never the record of a cursor that is no list
    const std::uint32_t* cells = nullptr;
    std::size_t cellCount = 0;
    bool fetchAhead = false;
    const std::uint8_t* base;
    HandedValue value;
    CColumnCache columns;
    std::size_t step = 0;  // the last move forward, in records
};

// The section of the last simple item read: the next read of the same section skips the look-up.
struct SimpleSection {
    std::int32_t kind = 0;
    std::string key, section;
    const CNode* node = nullptr;
    CColumnCache columns;
};

std::unique_ptr<CParsedJob> g_job;
std::map<std::int32_t, Cursor> g_cursors;
std::int32_t g_lastCursor = 0;
std::string g_simpleValue;
SimpleSection g_simple;

// The section of (kind, block, dotted path), found as the job image's block look-up finds it; a
// section is taken only under its own name, so that an absent one answers as missing and not as
// a sibling that happens to be its parent's only child.
const CNode* LookUpSection(std::int32_t kind, const char* key, const char* section) {
    ERROR_INFO st{};
    const CNode* n = jobquery::LookUpBlock(*g_job->root, {kind, key, section}, st);
    const std::string_view path = section;
    const std::size_t dot = path.rfind('.');
    const std::string_view last = dot == std::string_view::npos ? path : path.substr(dot + 1);
    return n != nullptr && n->Name() == jobnames::Upper(last) ? n : nullptr;
}

// Each section asked for (missing ones too) is looked up once a loaded job: the checker opens the
// same sections module after module.
std::unordered_map<std::string, const CNode*> g_sections;
std::string g_sectionKey;

const CNode* Section(std::int32_t kind, const char* key, const char* section) {
    if (!g_job || !g_job->root || !key || !section) return nullptr;
    g_sectionKey.assign(reinterpret_cast<const char*>(&kind), sizeof kind);
    g_sectionKey.append(key);
    g_sectionKey.push_back('\0');
    g_sectionKey.append(section);
    const auto [it, added] = g_sections.try_emplace(g_sectionKey, nullptr);
    if (added) it->second = LookUpSection(kind, key, section);
    return it->second;
}

// The cursor last found: a record walk asks for the same cursor item after item.
std::int32_t g_foundId = 0;
Cursor* g_found = nullptr;

// Find's look-up of a cursor other than the one last found.
[[gnu::noinline]] Cursor* FindOther(std::int32_t cursor) {
    auto it = g_cursors.find(cursor);
    if (it == g_cursors.end()) return nullptr;
    g_foundId = cursor;
    g_found = &it->second;
    return g_found;
}

Cursor* Find(std::int32_t cursor) { return cursor != 0 && cursor == g_foundId ? g_found : FindOther(cursor); }

void ForgetFound() {
    g_foundId = 0;
    g_found = nullptr;
}

// The item of record `r` of `n`: a cell of a record list, else an item of the node.
std::optional<std::string_view> Item(const CNode& n, std::size_t r, const char* item, CColumnCache& columns) {
    if (n.GetKind() != CNode::kRecordList) {
        const std::string_view* a = n.Attribute(item);
        return a ? std::optional<std::string_view>(*a) : std::nullopt;
    }
    if (r >= n.RecordCount()) return std::nullopt;
    return n.Cell(r + 1, columns.Column(n, item));
}

}  // namespace

bool Load(const void* image, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(image);
    return Load(std::vector<std::uint8_t>(bytes, bytes + size));
}

bool Load(std::vector<std::uint8_t>&& image) {
    Unload();
    auto job = std::make_unique<CParsedJob>();
    ERROR_INFO st{};
    if (!CNCDataParser::Decode(std::move(image), *job, &st)) return false;
    g_job = std::move(job);
    return true;
}

bool LoadFile(const std::string& path, std::size_t& imageSize, std::string& cause) {
    std::vector<std::uint8_t> image;
    if (!jobtext::ReadJobFile(path, image, cause)) return false;
    const std::string_view data = jobtext::AsText(image);
    if (data.starts_with("NC\n") || data.starts_with("NC\r\n")) {
        std::vector<std::uint8_t> converted;
        if (!jobtext::TextToImage(data, converted, cause)) return false;
        image = std::move(converted);
    }
    const std::size_t size = image.size();
    if (!Load(std::move(image))) {
        cause = "is not a job image";
        return false;
    }
    imageSize = size;
    return true;
}

void Unload() {
    ForgetFound();
    g_cursors.clear();
    g_simple = SimpleSection{};
    g_sections.clear();
    g_job.reset();
}

std::int32_t JeZibMOpen(std::int32_t kind, const char* key, const char* section, std::int32_t, const char*) {
    const CNode* n = Section(kind, key, section);
    if (!n) return 0;
    g_cursors.try_emplace(++g_lastCursor, *n);
    return g_lastCursor;
}

std::int32_t JeZibMClose(std::int32_t cursor) {
    if (cursor == g_foundId) ForgetFound();
    return g_cursors.erase(cursor) ? 1 : 0;
}

std::int32_t JeZibMFirst(std::int32_t cursor) {
    Cursor* c = Find(cursor);
    if (!c || c->records == 0) return 0;
    c->record = 0;
    return 1;
}

std::int32_t JeZibMLast(std::int32_t cursor) {
    Cursor* c = Find(cursor);
    if (!c || c->records == 0) return 0;
    c->record = c->records - 1;
    return static_cast<std::int32_t>(c->records);
}

// Moves the cursor to `record`. A walk that goes on with the step of its last move has the rows
// it reaches two moves on fetched ahead (one move ahead is too short a time to cover the memory
// of a walk that reads one item a record): a filtered walk reads every n-th row of a large list,
// and each row's cells and texts would otherwise be waited for in turn.
void MoveTo(Cursor& c, std::size_t record) {
    if (c.list && record > c.record) {
        const std::size_t step = record - c.record;
        if (step == c.step) c.node->PrefetchAhead(record + 1 + 2 * step, step);
        c.step = step;
    }
    c.record = record;
}

std::int32_t JeZibMNext(std::int32_t cursor) {
    Cursor* c = Find(cursor);
    if (!c || c->record + 1 >= c->records) return 0;
    MoveTo(*c, c->record + 1);
    return 1;
}

std::int32_t JeZibMGoTo(std::int32_t cursor, std::int32_t record) {
    Cursor* c = Find(cursor);
    if (!c || record < 0 || static_cast<std::size_t>(record) >= c->records) return 0;
    MoveTo(*c, static_cast<std::size_t>(record));
    return 1;
}

namespace {

// Finds the cells of the current record of a record-list cursor, at the record's first read.
void FindRow(Cursor& c) {
    c.rowOf = c.record;
    c.fetchAhead = true;
    if (c.record < c.records) {
        const std::span<const std::uint32_t> cells = c.node->RowCells(c.record + 1);
        c.cells = cells.data();
        c.cellCount = cells.size();
    } else {
        c.cells = nullptr;
        c.cellCount = 0;
    }
}

// The record's other items are read one by one next: all its cells are fetched ahead at once.
[[gnu::noinline]] void FetchAhead(Cursor& c) {
    c.fetchAhead = false;
    c.node->PrefetchCells({c.cells, c.cellCount});
}

// The cell of `column` in the found row of a record-list cursor.
std::int32_t CellValue(const Cursor& c, std::int32_t column, const char** text, std::size_t* length) {
    if (static_cast<std::size_t>(column) >= c.cellCount) return 0;  // column -1 included
    const std::string_view v = ncimage::ListRecordText(c.base + c.cells[column]);
    *text = v.data();
    *length = v.size();
    return 1;
}

// The item of `column` of a node that is no record list.
std::optional<std::string_view> ItemOfColumn(const CNode& n, std::int32_t column) {
    if (column < 0 || static_cast<std::size_t>(column) >= n.Attributes().size()) return std::nullopt;
    return n.Attributes()[static_cast<std::size_t>(column)].second;
}

// The item of place `column` of a cursor that is no record list.
std::int32_t ItemValue(const Cursor& c, std::int32_t column, const char** text, std::size_t* length) {
    const auto v = ItemOfColumn(*c.node, column);
    if (!v) return 0;
    *text = v->data();
    *length = v->size();
    return 1;
}

}  // namespace

const char* JeZibMGetValue(std::int32_t cursor, const char* item) {
    Cursor* c = Find(cursor);
    if (!c || !item) return nullptr;
    const CNode& n = *c->node;
    if (!c->list) {
        const auto v = Item(n, c->record, item, c->columns);
        return v ? c->value.Hand(*v) : nullptr;
    }
    if (c->rowOf != c->record) FindRow(*c);
    if (c->fetchAhead) FetchAhead(*c);
    const char* text = nullptr;
    std::size_t length = 0;
    return CellValue(*c, c->columns.Column(n, item), &text, &length) ? c->value.Hand({text, length}) : nullptr;
}

std::int32_t JeZibMColumn(std::int32_t cursor, const char* item) {
    const Cursor* c = Find(cursor);
    if (!c || !item) return -1;
    const CNode& n = *c->node;
    return n.GetKind() == CNode::kRecordList ? n.Column(item) : n.AttributeIndex(item);
}

namespace {

// JeZibMColumnValue off its short road: a cursor other than the one last found, one that is no
// list, or a record's second read, which fetches the row ahead.
[[gnu::noinline]] std::int32_t ColumnValueAfterLookUp(std::int32_t cursor, std::int32_t column, const char** text,
                                                      std::size_t* length) {
    Cursor* c = Find(cursor);
    if (!c || !text || !length) return 0;
    if (c->rowOf != c->record) {
        if (!c->list) return ItemValue(*c, column, text, length);
        FindRow(*c);
    } else if (c->fetchAhead) {
        FetchAhead(*c);
    }
    return CellValue(*c, column, text, length);
}

}  // namespace

std::int32_t JeZibMColumnValue(std::int32_t cursor, std::int32_t column, const char** text, std::size_t* length) {
    // The short road calls nothing: the cursor last found, a list's record read first or after
    // its cells were fetched ahead.
    if (cursor == 0 || cursor != g_foundId || !text || !length)
        return ColumnValueAfterLookUp(cursor, column, text, length);
    Cursor& c = *g_found;
    if (c.rowOf != c.record) {
        if (!c.list) return ColumnValueAfterLookUp(cursor, column, text, length);
        FindRow(c);
    } else if (c.fetchAhead) {
        return ColumnValueAfterLookUp(cursor, column, text, length);
    }
    return CellValue(c, column, text, length);
}

std::int32_t JeZibMColumnValues(std::int32_t cursor, std::int32_t count, const std::int32_t* columns,
                                const char** texts, std::size_t* lengths) {
    if (count <= 0 || !columns || !texts || !lengths) return 0;
    Cursor* c = Find(cursor);
    std::int32_t given = 0;
    if (c && c->list) {
        // The cells are read here at once, so the row is not fetched ahead.
        if (c->rowOf != c->record) FindRow(*c);
        c->fetchAhead = false;
        const std::uint8_t* base = c->base;
        const std::uint32_t* cells = c->cells;
        const std::size_t cellCount = c->cellCount;
        for (std::int32_t i = 0; i < count; ++i) {
            const auto column = static_cast<std::size_t>(columns[i]);
            if (column < cellCount) {
                const std::string_view v = ncimage::ListRecordText(base + cells[column]);
                texts[i] = v.data();
                lengths[i] = v.size();
                ++given;
            } else {
                texts[i] = nullptr;
                lengths[i] = 0;
            }
        }
        return given;
    }
    for (std::int32_t i = 0; i < count; ++i) {
        if (c && ItemValue(*c, columns[i], &texts[i], &lengths[i])) {
            ++given;
        } else {
            texts[i] = nullptr;
            lengths[i] = 0;
        }
    }
    return given;
}

std::int32_t JeZibMColumnRecords(std::int32_t cursor, std::int32_t column, std::int32_t first, std::int32_t count,
                                 const char** texts, std::size_t* lengths) {
    const Cursor* c = Find(cursor);
    if (!c || first < 0 || count <= 0 || !texts || !lengths) return 0;
    const CNode& n = *c->node;
    const std::size_t records = n.RecordCount();
    if (static_cast<std::size_t>(first) >= records) return 0;
    const auto given = static_cast<std::int32_t>(std::min<std::size_t>(records - static_cast<std::size_t>(first),
                                                                       static_cast<std::size_t>(count)));
    for (std::int32_t i = 0; i < given; ++i) {
        const auto v = c->list ? n.Cell(static_cast<std::size_t>(first + i) + 1, column) : ItemOfColumn(n, column);
        texts[i] = v ? v->data() : nullptr;
        lengths[i] = v ? v->size() : 0;
    }
    return given;
}

const char* JeZibReadSimpleItem(std::int32_t kind, const char* key, const char* itemPath) {
    if (!itemPath || !key) return nullptr;
    const std::string_view path = itemPath;
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos) return nullptr;
    const std::string_view section = path.substr(0, dot);
    if (!g_simple.node || g_simple.kind != kind || g_simple.key != key || g_simple.section != section) {
        g_simple.kind = kind;
        g_simple.key = key;
        g_simple.section = section;
        g_simple.node = Section(kind, key, g_simple.section.c_str());
        if (!g_simple.node) return nullptr;
    }
    const auto v = Item(*g_simple.node, 0, itemPath + dot + 1, g_simple.columns);
    if (!v) return nullptr;
    g_simpleValue.assign(*v);
    return g_simpleValue.c_str();
}

namespace entry {
namespace {

std::int32_t CursorOf(std::intptr_t handle) {
    return handle == static_cast<std::int32_t>(handle) ? static_cast<std::int32_t>(handle) : 0;
}

}  // namespace

std::intptr_t JeZibMOpen(std::int32_t kind, const char* key, const char* section, std::int32_t side,
                         const char* extraKey) {
    return jobreader::JeZibMOpen(kind, key, section, side, extraKey);
}
std::int32_t JeZibMClose(std::intptr_t h) { return jobreader::JeZibMClose(CursorOf(h)); }
std::int32_t JeZibMFirst(std::intptr_t h) { return jobreader::JeZibMFirst(CursorOf(h)); }
std::int32_t JeZibMLast(std::intptr_t h) { return jobreader::JeZibMLast(CursorOf(h)); }
std::int32_t JeZibMNext(std::intptr_t h) { return jobreader::JeZibMNext(CursorOf(h)); }
void JeZibMGetRecord() {}
const char* JeZibMGetValue(std::intptr_t h, const char* item) { return jobreader::JeZibMGetValue(CursorOf(h), item); }
std::int32_t JeZibMGoTo(std::intptr_t h, std::int32_t record) { return jobreader::JeZibMGoTo(CursorOf(h), record); }
std::int32_t JeZibMColumn(std::intptr_t h, const char* item) { return jobreader::JeZibMColumn(CursorOf(h), item); }
std::int32_t JeZibMColumnValue(std::intptr_t h, std::int32_t column, const char** text, std::size_t* length) {
    return jobreader::JeZibMColumnValue(CursorOf(h), column, text, length);
}
std::int32_t JeZibMColumnValues(std::intptr_t h, std::int32_t count, const std::int32_t* columns, const char** texts,
                                std::size_t* lengths) {
    return jobreader::JeZibMColumnValues(CursorOf(h), count, columns, texts, lengths);
}
std::int32_t JeZibMColumnRecords(std::intptr_t h, std::int32_t column, std::int32_t first, std::int32_t count,
                                 const char** texts, std::size_t* lengths) {
    return jobreader::JeZibMColumnRecords(CursorOf(h), column, first, count, texts, lengths);
}

}  // namespace entry
}  // namespace jobreader
