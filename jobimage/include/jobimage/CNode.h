#pragma once
// One node of a parsed job: a group, file or structure record of the job image with its items
// (attributes) and, for a record list, its rows (row 0 the column names). Texts are views into
// the image that the parsed job owns; the node's own name is kept in upper case. Items and
// columns are matched without regard to ASCII case, straight on the image's bytes. A list's cells
// are kept as 4-byte offsets of their records from the node's first cell record (lists hold most
// of a job's records); a cell's text is read from its record's length when it is asked for.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "jobimage/NcRecord.h"

class CNode;

// The cells of one row of a record list, answered by value.
class CRowView {
public:
    CRowView(const CNode& node, std::size_t first, std::size_t count) : node_(&node), first_(first), count_(count) {}
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    std::string_view operator[](std::size_t i) const;
    // The cell of `column`, or none when the row has no such cell (column -1 included).
    std::optional<std::string_view> Cell(int column) const;

private:
    friend class CNode;
    const CNode* node_;
    std::size_t first_, count_;
};

class CNode {
public:
    // Node kinds: a plain level, one record of items, a record list, a file passed over.
    enum Kind : int { kPlain = 0, kRecord = 1, kRecordList = 2, kSkipped3 = 3, kSkipped4 = 4, kSkipped5 = 5 };

    CNode(const char* word, std::string_view name, int kind);
    // Deletes the children with the node (iteratively, so that a deep tree cannot exhaust the stack).
    virtual ~CNode();
    CNode(const CNode&) = delete;
    CNode& operator=(const CNode&) = delete;

    // Appends a child (which the node then owns) and answers it.
    CNode* AddChild(std::unique_ptr<CNode> child);

    // The child named `upperName`; a node with exactly one child answers that child whatever
    // its name; otherwise the first child of that name in image order, or null.
    CNode* FindChild(std::string_view upperName) const;

    // Takes the record word, name and kind of a record (the root takes those of the first record).
    void Rename(const char* word, std::string_view name, int kind);

    // Adds an item; of items of one name (in any case) the first one is answered.
    void AddAttribute(std::string_view name, std::string_view value);
    // The value of the item `name` (any case), or null.
    const std::string_view* Attribute(std::string_view name) const;
    // The place of the item `name` (any case; the first such item) in Attributes(), or -1.
    int AttributeIndex(std::string_view name) const;
    // Every item {name, value} in image order.
    std::span<const std::pair<std::string_view, std::string_view>> Attributes() const { return attributes_; }

    // Room for `rows` more rows of `cells` cells in all, so that a list decodes without regrowth.
    void ReserveRows(std::size_t rows, std::size_t cells);
    // Appends a row of the column or cell records at `records` (each read whole already, see
    // ncimage::ReadListRecord); the first row added holds the column names. Every record of a
    // node's rows lies in one buffer (the image) within 4 GiB after the node's first record;
    // std::length_error else.
    void AddRow(std::span<const std::uint8_t* const> records);
    // Appends a row of another node's rows.
    void AddRow(const CRowView& row);
    std::size_t RowCount() const { return rowStart_.size(); }
    CRowView Row(std::size_t r) const;
    // Row r's cells (r < RowCount()) as the offsets of their records from CellBase(), for a reader
    // that keeps a row while it reads its cells; ncimage::ListRecordText reads a cell's text.
    std::span<const std::uint32_t> RowCells(std::size_t r) const {
        const std::size_t begin = rowStart_[r];
        const std::size_t end = r + 1 < rowStart_.size() ? rowStart_[r + 1] : cells_.size();
        return {cells_.data() + begin, end - begin};
    }
    const std::uint8_t* CellBase() const { return cellBase_; }
    // Asks the processor to fetch a row's cells (RowCells) ahead of their reads (the first and last
    // lines of the cells and of their texts): a walk that reads every n-th row of a large list
    // would otherwise wait on each cell in turn. Reads nothing that the row's reads would not.
    void PrefetchCells(std::span<const std::uint32_t> cells) const {
        if (cells.empty()) return;
        // The first and last line of the row's cells and of its texts, which lie back to back, and
        // the text line after the first: the lines between follow as a stream.
        constexpr std::size_t kLine = 64;
        FetchLine(&cells.front());
        FetchLine(&cells.back());
        const std::uint8_t* text = cellBase_ + cells.front();
        const std::uint8_t* textEnd = cellBase_ + cells.back();
        FetchLine(text);
        if (text + kLine <= textEnd) FetchLine(text + kLine);
        FetchLine(textEnd);
    }
    // Asks for what a walk that moves `step` rows at a time reads next, one level a call: row r
    // whole (its offsets were asked for a call before), the cell offsets of row r + step, the row
    // start of row r + 2 step. Called at each move of a steady walk, no read waits on memory for
    // the three levels in turn. Reads nothing that Row(r) would not.
    void PrefetchAhead(std::size_t r, std::size_t step) const;
    // Column number of `name` (any case; the first such column), or -1.
    int Column(std::string_view name) const;
    // The cell of `column` in row r, or none when there is no such row or the row is too short.
    std::optional<std::string_view> Cell(std::size_t r, int column) const {
        if (r >= rowStart_.size() || column < 0) return std::nullopt;
        const std::size_t cell = rowStart_[r] + static_cast<std::size_t>(column);
        const std::size_t end = r + 1 < rowStart_.size() ? rowStart_[r + 1] : cells_.size();
        if (cell >= end) return std::nullopt;
        return ncimage::ListRecordText(cellBase_ + cells_[cell]);
    }

    // 1 for a record of items, rows less one for a record list, else 0.
    std::size_t RecordCount() const {
        if (kind_ == kRecord) return 1;
        if (kind_ == kRecordList) return rowStart_.empty() ? 0 : rowStart_.size() - 1;
        return 0;
    }

    CNode* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<CNode>>& Children() const { return children_; }
    const char* Word() const { return word_; }
    const std::string& Name() const { return name_; }
    int GetKind() const { return kind_; }

private:
    // Asks the processor for the line of `p`. GCC takes a function that does nothing but prefetch
    // for one without effect and drops every call of it, prefetches and all: the empty volatile
    // asm keeps the call and the prefetch.
    static void FetchLine(const void* p) {
        __builtin_prefetch(p);
        asm volatile("" : : "r"(p));
    }
    CNode* parent_ = nullptr;
    std::vector<std::unique_ptr<CNode>> children_;
    const char* word_;
    std::string name_;
    int kind_;
    std::vector<std::pair<std::string_view, std::string_view>> attributes_;
    friend class CRowView;
    std::uint32_t ToCell(const std::uint8_t* record);
    const std::uint8_t* cellBase_ = nullptr;     // the first record of the rows
    std::vector<std::uint32_t> cells_;           // all rows' records from cellBase_, back to back
    std::vector<std::uint32_t> rowStart_;        // first cell of each row
    mutable std::unordered_map<std::string_view, CNode*> childIndex_;  // built on first look-up
};

inline std::optional<std::string_view> CRowView::Cell(int column) const {
    if (column < 0 || static_cast<std::size_t>(column) >= count_) return std::nullopt;
    return ncimage::ListRecordText(node_->cellBase_ + node_->cells_[first_ + static_cast<std::size_t>(column)]);
}

namespace jobnames {
// ASCII letters upper-cased, other bytes as they are.
std::string Upper(std::string_view s);
// Equal without regard to ASCII case.
bool EqualNoCase(std::string_view a, std::string_view b);
}  // namespace jobnames

// The columns of one section resolved once: each item name read from it is looked up in the
// section's column row on its first read and answered from here after. A name is compared as a
// whole text, exactly as given (never by its address: a caller may pass one buffer with changing
// contents), so a caller's fixed item names cost one short comparison.
class CColumnCache {
public:
    // The column of the zero-terminated `name` in `node`'s column row, or -1. Forgets what it
    // held when `node` changes.
    int Column(const CNode& node, const char* name) {
        // A record's items are read in the same order record after record: the name after the
        // last one found is tried first, the first one after the last.
        if (next_ == resolved_.size()) next_ = 0;
        if (node_ == &node && next_ < resolved_.size() && std::strcmp(resolved_[next_].first.c_str(), name) == 0)
            return resolved_[next_++].second;
        return Resolve(node, name);
    }

private:
    int Resolve(const CNode& node, const char* name);
    const CNode* node_ = nullptr;
    std::vector<std::pair<std::string, int>> resolved_;
    std::size_t next_ = 0;  // the entry tried first
};
