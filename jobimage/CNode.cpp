/*
 * Implements the nodes of the job tree: upper-case names, children, attributes and the rows of a
 * list. A list cell is kept as a 32-bit offset from the first record the node stored, and its text
 * is read from the job image on demand, so the image must stay in place while nodes are used. Row
 * 0 holds the column names; Column and CColumnCache turn an item name into the cell position that
 * is then read in the other rows.
 */
#include "jobimage/CNode.h"

#include "jobimage/NcRecord.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace jobnames {
namespace {
// Changes only a to z, whatever the locale; other bytes stay as they are.
char UpperChar(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

std::string Upper(std::string_view s) {
    std::string u(s);
    for (char& c : u) c = UpperChar(c);
    return u;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && UpperChar(a[i]) != UpperChar(b[i])) return false;
    return true;
}
}  // namespace jobnames

CNode::CNode(const char* word, std::string_view name, int kind)
    : word_(word), name_(jobnames::Upper(name)), kind_(kind) {}

CNode::~CNode() {
    // Flatten the subtree into one list before deleting, so no destructor recurses.
    std::vector<std::unique_ptr<CNode>> pending = std::move(children_);
    while (!pending.empty()) {
        std::unique_ptr<CNode> n = std::move(pending.back());
        pending.pop_back();
        for (auto& c : n->children_) pending.push_back(std::move(c));
        n->children_.clear();
    }
}

CNode* CNode::AddChild(std::unique_ptr<CNode> child) {
    child->parent_ = this;
    children_.push_back(std::move(child));
    // An index built earlier would lack the new child, so the next look-up builds it again. The
    // returned pointer stays valid when more children come, since the vector moves only the owning
    // pointers.
    childIndex_.clear();
    return children_.back().get();
}

// Expects the name in upper case, as names are stored. A lone child is the answer to any name, so
// the name matters only among several children.
CNode* CNode::FindChild(std::string_view upperName) const {
    if (children_.size() == 1) return children_.front().get();
    // Few children: a scan is cheapest. Many (files of a group, records of a level): index once.
    constexpr std::size_t kScanLimit = 8;
    if (children_.size() <= kScanLimit) {
        for (const auto& c : children_)
            if (c->name_ == upperName) return c.get();
        return nullptr;
    }
    if (childIndex_.empty()) {
        childIndex_.reserve(children_.size());
        for (const auto& c : children_) childIndex_.emplace(c->name_, c.get());  // first one wins
    }
    auto it = childIndex_.find(upperName);
    return it == childIndex_.end() ? nullptr : it->second;
}

// An index that the parent has already built is left as it is, so a node has to be renamed before
// it is looked up by name. The parser renames only the root, which has no parent.
void CNode::Rename(const char* word, std::string_view name, int kind) {
    word_ = word;
    name_ = jobnames::Upper(name);
    kind_ = kind;
}

// Names are not checked for repeats; a look-up finds the one added first.
void CNode::AddAttribute(std::string_view name, std::string_view value) {
    attributes_.emplace_back(name, value);
}

const std::string_view* CNode::Attribute(std::string_view name) const {
    const int i = AttributeIndex(name);
    return i >= 0 ? &attributes_[static_cast<std::size_t>(i)].second : nullptr;
}

int CNode::AttributeIndex(std::string_view name) const {
    for (std::size_t i = 0; i < attributes_.size(); ++i)
        if (jobnames::EqualNoCase(attributes_[i].first, name)) return static_cast<int>(i);
    return -1;
}

void CNode::ReserveRows(std::size_t rows, std::size_t cells) {
    rowStart_.reserve(rowStart_.size() + rows);
    cells_.reserve(cells_.size() + cells);
}

// The first record stored becomes the base with offset 0: with the base at byte 100, a record at
// byte 140 is kept as 40. Later records must lie behind it in the same image; one before it or too
// far off for 32 bits throws, which CNCDataParser::Decode turns into a failed parse.
std::uint32_t CNode::ToCell(const std::uint8_t* record) {
    if (cellBase_ == nullptr) cellBase_ = record;
    const auto offset = static_cast<std::uintptr_t>(record - cellBase_);
    if (record < cellBase_ || offset > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("job list too large");
    return static_cast<std::uint32_t>(offset);
}

// The start is noted before the cells are added; a row has no stored end, it reaches to the start
// of the next one.
void CNode::AddRow(std::span<const std::uint8_t* const> records) {
    rowStart_.push_back(static_cast<std::uint32_t>(cells_.size()));
    for (const std::uint8_t* record : records) cells_.push_back(ToCell(record));
}

// Offsets of the other node count from its own base, so each is turned into an address and then
// into an offset of this node. The texts stay where they are, in the image that both share.
void CNode::AddRow(const CRowView& row) {
    rowStart_.push_back(static_cast<std::uint32_t>(cells_.size()));
    for (std::size_t i = 0; i < row.size(); ++i)
        cells_.push_back(ToCell(row.node_->cellBase_ + row.node_->cells_[row.first_ + i]));
}

// With rows of 3 and 2 cells rowStart_ is {0, 3}, so Row(1) begins at 3 and has 5 - 3 = 2 cells.
// `r` must be below the number of rows.
CRowView CNode::Row(std::size_t r) const {
    const std::size_t begin = rowStart_[r];
    const std::size_t end = r + 1 < rowStart_.size() ? rowStart_[r + 1] : cells_.size();
    return {*this, begin, end - begin};
}

// Warms the cache for a walk in strides, one stage per stride, as each stage reads what the one
// before fetched. With r 10 and step 4 it fetches the row start of row 18, the cell offsets of row
// 14 and passes the cells of row 10 to PrefetchCells. The bounds are tested by subtraction, so
// that no sum can overflow.
void CNode::PrefetchAhead(std::size_t r, std::size_t step) const {
    const std::size_t rows = rowStart_.size();
    if (step == 0 || r >= rows) return;
    if (step < rows - r) {
        const std::size_t next = r + step;
        if (step < rows - next) FetchLine(&rowStart_[next + step]);
        const std::size_t end = next + 1 < rows ? rowStart_[next + 1] : cells_.size();
        // An empty row has no last cell to fetch. Both ends are fetched because a row's offsets
        // can lie across cache lines.
        if (rowStart_[next] != end) {
            FetchLine(&cells_[rowStart_[next]]);
            FetchLine(&cells_[end - 1]);
        }
    }
    PrefetchCells(RowCells(r));
}

std::string_view CRowView::operator[](std::size_t i) const {
    return ncimage::ListRecordText(node_->cellBase_ + node_->cells_[first_ + i]);
}

// Ignores case and answers the first of equal names, or -1 without rows or without a match.
int CNode::Column(std::string_view name) const {
    if (rowStart_.empty()) return -1;
    const auto header = Row(0);
    for (std::size_t i = 0; i < header.size(); ++i)
        if (jobnames::EqualNoCase(header[i], name)) return static_cast<int>(i);
    return -1;
}

// Names are compared exactly here, so two spellings of one item take two entries. A name without a
// column is remembered too, as -1, and not searched for again.
int CColumnCache::Resolve(const CNode& node, const char* name) {
    if (node_ != &node) {
        node_ = &node;
        resolved_.clear();
    }
    // Each name is held once: search on from the entry tried first, where a record's reads that
    // passed over some names go on.
    const std::size_t n = resolved_.size();
    // Starts at k = 1 because the entry at next_ has been tried: with 4 names and next_ 1 it tries
    // 2, 3 and 0. An empty cache skips the loop and so the division by n.
    for (std::size_t k = 1; k < n; ++k) {
        const std::size_t i = (next_ + k) % n;
        if (std::strcmp(resolved_[i].first.c_str(), name) == 0) {
            next_ = i + 1;
            return resolved_[i].second;
        }
    }
    const int column = node.Column(name);
    resolved_.emplace_back(name, column);
    next_ = resolved_.size();
    return column;
}
