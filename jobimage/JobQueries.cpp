/*
 * Answers questions about a parsed job through numbered handles. Handles form a chain: the job or
 * a filter, then a block, then local data, then a section, each entry naming the one before in
 * parentId, and a query checks that chain before it uses a node. The counting queries build a new
 * record list and register it as a filter, whose id ReadFilteredBlock turns into a block. Nodes of
 * the tree belong to the job, while filter lists are shared by the entries made from them. Use
 * counts keep a job from closing while local data is open, and local data while sections are open.
 */
#include "jobimage/JobQueries.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "jobimage/CParsedJob.h"
#include "jobimage/FileKinds.h"
#include "jobimage/JobStatus.h"

namespace jobquery {
namespace {

using jobnames::Upper;
namespace st = jobstatus;

// Answers 0 so that a caller can set the code and fail in one statement; it serves as false too.
int Fail(ERROR_INFO& status, std::uint32_t code) {
    status.ErrCode = code;
    return 0;
}

// The parts of a dotted name; empty parts are kept.
std::vector<std::string> SplitUpper(std::string_view path) {
    // "a..b" gives "A", "" and "B", and an empty path gives one empty part, so the result has at
    // least one element.
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = path.find('.', start);
        parts.push_back(Upper(path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start)));
        if (dot == std::string_view::npos) return parts;
        start = dot + 1;
    }
}

// Starts with names[first]; when no names are left from there on, the answer is `from` itself. The
// const is cast away because handle entries hold plain node pointers.
CNode* Walk(const CNode* from, const std::vector<std::string>& names, std::size_t first) {
    const CNode* n = from;
    for (std::size_t i = first; i < names.size() && n; ++i) n = n->FindChild(names[i]);
    return const_cast<CNode*>(n);
}

// The shorter text comes first, and only equal lengths are compared byte by byte. This orders
// whole numbers without sign or leading zeros by value, "9" before "10", but it also puts "b"
// before "aa".
bool Before(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return a.size() < b.size();
    return std::memcmp(a.data(), b.data(), a.size()) < 0;
}

// A new, empty record list with the word, name and column row of `from`.
std::shared_ptr<CNode> MakeList(const CNode& from) {
    // Null stands for lack of memory, which the callers report as kNoWorkList. The column row is
    // copied first, so it becomes the base from which the offsets of the later rows count.
    try {
        auto n = std::make_shared<CNode>(from.Word(), from.Name(), CNode::kRecordList);
        if (from.RowCount() > 0) n->AddRow(from.Row(0));
        return n;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// A parentId of 0 together with an owned node is what marks a filter. The plain pointer is taken
// before the move empties `node`.
std::uint32_t AddOwned(CParsedJob& job, std::shared_ptr<CNode> node, std::uint32_t parentId = 0) {
    JobHandleEntry e;
    e.node = node.get();
    e.owned = std::move(node);
    e.parentId = parentId;
    return job.handles.Add(std::move(e));
}

bool KnownJob(CParsedJob& job, std::uint32_t jobHandle) {
    return jobHandle == job.jobHandle && job.handles.Find(jobHandle) != nullptr;
}

// Every query starts here: 146 without a tree, 18 for a job handle that is not the job's.
bool JobReady(CParsedJob& job, std::uint32_t jobHandle, ERROR_INFO& status) {
    if (!job.root) return Fail(status, st::kNoParsedJob);
    if (!KnownJob(job, jobHandle)) return Fail(status, st::kUnknownJob);
    return true;
}

// Rows are numbered with the column row as 0, and a position listed twice is copied twice.
void CopyRows(CNode& to, const CNode& from, const std::vector<std::size_t>& rows) {
    for (std::size_t r : rows) to.AddRow(from.Row(r));
}

}  // namespace

// The callers pass the condition's value as `v` and the cell as `c`, so type 2 takes cells below
// the value, 3 cells above it, 4 cells up to it and 5 cells from it on. With the value "100" and
// the cell "20", type 2 matches, as "20" is shorter. An unknown type matches nothing.
bool Compare(std::string_view v, std::string_view c, std::int32_t type) {
    switch (type) {
        case 1: return v == c;
        case 2: return Before(c, v);
        case 3: return Before(v, c);
        case 4: return !Before(v, c);
        case 5: return !Before(c, v);
        default: return false;
    }
}

// The path from the root is the display name of the kind, the block and the parts of the section:
// kind 5, block "b1" and section "x.y" give SHAPE, B1, X, Y. An empty section still adds one empty
// part, which a lone child or a nameless one answers.
CNode* LookUpBlock(const CNode& root, const BlockRef& ref, ERROR_INFO& status) {
    const std::string_view display = filekinds::DisplayName(ref.kind);
    if (display.empty()) return Fail(status, st::kUnparsable), nullptr;
    std::vector<std::string> names = SplitUpper(ref.section);
    names.insert(names.begin(), {Upper(display), Upper(ref.block)});
    if (CNode* n = Walk(&root, names, 0)) return n;
    // A block asked for as BOARD may be stored as BOARDLOCATION; that name is tried only after the
    // first path has led nowhere.
    if (names[1] == "BOARD") {
        names[1] = "BOARDLOCATION";
        if (CNode* n = Walk(&root, names, 0)) return n;
    }
    return Fail(status, st::kNoBlock), nullptr;
}

// The count on the job's entry is the number of local data open on its blocks. The entries stay in
// the table, but with the root gone the queries fail at their first test and no longer follow the
// node pointers.
int CloseJob(CParsedJob& job, std::uint32_t jobHandle, ERROR_INFO& status) {
    if (!JobReady(job, jobHandle, status)) return 0;
    if (job.handles.Find(jobHandle)->useCount != 0) return Fail(status, st::kLocalDataOpen);
    job.root.reset();
    return 1;
}

// The block only points into the job's tree and does not raise the job's use count;
// CreateLocalData does that. `blockHandle` is written only on success.
int ReadBlock(CParsedJob& job, std::uint32_t jobHandle, const BlockRef& ref, std::uint32_t& blockHandle,
              ERROR_INFO& status) {
    if (!JobReady(job, jobHandle, status)) return 0;
    CNode* n = LookUpBlock(*job.root, ref, status);
    if (!n) return 0;
    JobHandleEntry e;
    e.node = n;
    e.parentId = jobHandle;
    blockHandle = job.handles.Add(std::move(e));
    return 1;
}

namespace {
// The job's own entry has no parent either but owns no node, and a block made from a filter owns
// the node but has a parent, so neither passes for a filter.
JobHandleEntry* Filter(CParsedJob& job, std::uint32_t filterId) {
    JobHandleEntry* f = job.handles.Find(filterId);
    return f && f->owned && f->parentId == 0 ? f : nullptr;
}
}  // namespace

int ReadFilteredBlock(CParsedJob& job, std::uint32_t jobHandle, std::uint32_t filterId, std::uint32_t& blockHandle,
                      ERROR_INFO& status) {
    if (!JobReady(job, jobHandle, status)) return 0;
    JobHandleEntry* f = Filter(job, filterId);
    if (!f) return Fail(status, st::kUnknownFilter);
    JobHandleEntry e;
    e.node = f->node;
    e.owned = f->owned;  // the block keeps the filter's node alive after the filter goes
    // The parent is the filter and not the job, so local data made from this block is counted on
    // the filter and does not hold up CloseJob.
    e.parentId = filterId;
    blockHandle = job.handles.Add(std::move(e));
    return 1;
}

// Works while blocks of the filter are still in use, since they share its node.
int ReleaseFilter(CParsedJob& job, std::uint32_t jobHandle, std::uint32_t filterId, ERROR_INFO& status) {
    if (!JobReady(job, jobHandle, status)) return 0;
    if (!Filter(job, filterId)) return Fail(status, st::kUnknownFilter);
    job.handles.Remove(filterId);
    return 1;
}

namespace {
// A block handle: made from the job or from a filter (which may have been released since).
JobHandleEntry* Block(CParsedJob& job, std::uint32_t id) {
    // The parent of a block has no parent itself, which tells blocks from the handles further
    // down. With job 1, block 2 and local data 3, id 3 is refused because its parent 2 has the
    // parent 1. A missing parent is a released filter; as ids are not used again, no other entry
    // can stand in its place.
    JobHandleEntry* b = job.handles.Find(id);
    if (!b || b->parentId == 0) return nullptr;
    const JobHandleEntry* holder = job.handles.Find(b->parentId);
    return !holder || holder->parentId == 0 ? b : nullptr;
}
}  // namespace

int CreateLocalData(CParsedJob& job, std::uint32_t blockHandle, std::uint32_t& localHandle, ERROR_INFO& status) {
    if (!job.root) return Fail(status, st::kNoParsedJob);
    JobHandleEntry* b = Block(job, blockHandle);
    if (!b) return Fail(status, st::kBadArgument);
    JobHandleEntry e;
    e.node = b->node;
    e.owned = b->owned;
    e.parentId = blockHandle;
    // The use is counted on the job or filter behind the block, not on the block. This is done
    // before Add puts in a new entry, so it does not depend on the table keeping its entries in
    // place.
    if (JobHandleEntry* holder = job.handles.Find(b->parentId)) ++holder->useCount;
    localHandle = job.handles.Add(std::move(e));
    return 1;
}

namespace {
// A local-data handle: made from a block, which was made from the job or a filter.
JobHandleEntry* LocalData(CParsedJob& job, std::uint32_t id) {
    // The parent must pass as a block, so a section handle is refused here: its parent is local
    // data.
    JobHandleEntry* l = job.handles.Find(id);
    return l && l->parentId != 0 && Block(job, l->parentId) ? l : nullptr;
}

// A section handle made from the local data `localId`.
JobHandleEntry* Section(CParsedJob& job, std::uint32_t localId, std::uint32_t id) {
    JobHandleEntry* s = job.handles.Find(id);
    return s && s->parentId == localId && id != localId ? s : nullptr;
}
}  // namespace

int CloseLocalData(CParsedJob& job, std::uint32_t localHandle, ERROR_INFO& status) {
    if (!job.root) return Fail(status, st::kNoParsedJob);
    JobHandleEntry* l = LocalData(job, localHandle);
    if (!l) return Fail(status, st::kUnknownLocalData);
    // Sections have to be closed first, because their handles are checked through this entry.
    if (l->useCount != 0) return Fail(status, st::kSectionsOpen);
    // Takes back the use that CreateLocalData counted. The holder may be a filter released
    // meanwhile, and then there is nothing to lower.
    if (JobHandleEntry* b = job.handles.Find(l->parentId))
        if (JobHandleEntry* holder = job.handles.Find(b->parentId))
            if (holder->useCount > 0) --holder->useCount;
    job.handles.Remove(localHandle);
    return 1;
}

int OpenSection(CParsedJob& job, std::uint32_t localHandle, const char* path, std::uint32_t& sectionHandle,
                ERROR_INFO& status) {
    if (!job.root) return Fail(status, st::kNoParsedJob);
    JobHandleEntry* l = LocalData(job, localHandle);
    if (!l) return Fail(status, st::kUnknownLocalData);
    // The path "main" alone must name the local data's own node. "main.sub" goes to the child SUB,
    // and its first part is not compared with anything.
    const std::vector<std::string> parts = SplitUpper(path);
    CNode* n = nullptr;
    if (parts.size() == 1)
        n = l->node->Name() == parts[0] ? l->node : nullptr;
    else
        n = Walk(l->node, parts, 1);  // the first part stands for the local data's own node
    if (!n) return Fail(status, st::kNoSection);
    JobHandleEntry e;
    e.node = n;
    // For a filtered list the section shares the node and so keeps it alive by itself; for a node
    // of the tree this is empty.
    e.owned = l->owned;
    e.parentId = localHandle;
    ++l->useCount;
    sectionHandle = job.handles.Add(std::move(e));
    return 1;
}

// A wrong section handle gives the same code as wrong local data here, whereas MoveRecord and
// GetItemValue tell the two apart.
int CloseSection(CParsedJob& job, std::uint32_t localHandle, std::uint32_t sectionHandle, ERROR_INFO& status) {
    if (!job.root) return Fail(status, st::kNoParsedJob);
    JobHandleEntry* l = LocalData(job, localHandle);
    if (!l || !Section(job, localHandle, sectionHandle)) return Fail(status, st::kUnknownLocalData);
    --l->useCount;
    job.handles.Remove(sectionHandle);
    return 1;
}

// Moves the section's record position, which counts from 0 without the column row. Types 1 and 2
// go to the first and last record, 3 and 4 go forward and back by `steps`.
int MoveRecord(CParsedJob& job, std::uint32_t localHandle, std::uint32_t sectionHandle, std::int32_t moveType,
               std::int32_t steps, ERROR_INFO& status) {
    if (!job.root) return Fail(status, st::kNoParsedJob);
    if (!LocalData(job, localHandle)) return Fail(status, st::kUnknownLocalData);
    JobHandleEntry* s = Section(job, localHandle, sectionHandle);
    if (!s) return Fail(status, st::kUnknownSection);
    if (s->node->GetKind() != CNode::kRecordList) return Fail(status, st::kNotRecordList);
    const std::size_t count = s->node->RecordCount();
    // Without this test count - 1 would wrap round for an empty list.
    if (count == 0) return Fail(status, st::kNoRecords);
    // Zero or negative steps count as one.
    const std::int64_t n = steps <= 0 ? 1 : steps;
    switch (moveType) {
        case 1: s->recordIndex = 0; return 1;
        case 2: s->recordIndex = static_cast<std::uint32_t>(count - 1); return 1;
        case 3:
            // Goes one record at a time, so a move that is too long stops at the edge and then
            // fails. Among 5 records, 3 steps on from index 3 reach index 4 and answer kNoNext,
            // and the position stays at 4.
            for (std::int64_t i = 0; i < n; ++i) {
                if (s->recordIndex + 1 >= count) return Fail(status, st::kNoNext);
                ++s->recordIndex;
            }
            return 1;
        case 4:
            for (std::int64_t i = 0; i < n; ++i) {
                if (s->recordIndex == 0) return Fail(status, st::kNoPrevious);
                --s->recordIndex;
            }
            return 1;
        default: return Fail(status, st::kBadArgument);
    }
}

// `length` is the size of the buffer on entry and the length of the text without its zero byte on
// success. When the buffer is too small it becomes the size needed: a text of 5 bytes with length
// 5 fails and sets 6, and with length 6 it is copied and sets 5.
int GetItemValue(CParsedJob& job, std::uint32_t localHandle, std::uint32_t sectionHandle, const char* item,
                 char* buffer, std::uint32_t& length, std::int32_t& valueType, ERROR_INFO& status) {
    if (!job.root) return Fail(status, st::kNoParsedJob);
    if (!LocalData(job, localHandle)) return Fail(status, st::kUnknownLocalData);
    JobHandleEntry* s = Section(job, localHandle, sectionHandle);
    if (!s) return Fail(status, st::kUnknownSection);
    const CNode& n = *s->node;
    const char* name = item ? item : "";
    std::optional<std::string_view> value;
    if (n.GetKind() == CNode::kRecordList) {
        // Record 0 is row 1, as row 0 holds the columns. The section's entry keeps its own column
        // cache, so reading the same items record after record does not search the column row each
        // time.
        if (s->recordIndex < n.RecordCount()) value = n.Cell(s->recordIndex + 1, s->columns.Column(n, name));
    } else if (const std::string_view* a = n.Attribute(name)) {
        value = *a;
    }
    if (!value) return Fail(status, st::kNoItem);
    // Equal sizes fail too, because the closing zero byte needs room.
    if (value->size() >= length) {
        length = static_cast<std::uint32_t>(value->size() + 1);
        return Fail(status, st::kBufferTooSmall);
    }
    std::memcpy(buffer, value->data(), value->size());
    buffer[value->size()] = '\0';
    length = static_cast<std::uint32_t>(value->size());
    valueType = 2;
    return 1;
}

namespace {

// The filtered count up to its result list; the list is registered and its id returned.
int Filtered(CParsedJob& job, const BlockRef& ref, const Condition& c1, const Condition& c2, std::int32_t combine,
             std::int32_t& count, std::uint32_t& filterId, ERROR_INFO& status) {
    const CNode* n = LookUpBlock(*job.root, ref, status);
    if (!n) return 0;
    // From here on a failure leaves the count at 0; a block that was not found leaves it as the
    // caller had it.
    count = 0;
    if (n->GetKind() != CNode::kRecordList) return Fail(status, st::kUnparsable);
    const int col1 = n->Column(Upper(c1.item));
    // With a combine of 0 the second condition is ignored, even its item name. 1 asks for both
    // conditions, any other value for at least one.
    const int col2 = combine != 0 ? n->Column(Upper(c2.item)) : -1;
    if (col1 < 0 || (combine != 0 && col2 < 0)) return Fail(status, st::kNoItem);
    auto list = MakeList(*n);
    if (!list) return Fail(status, st::kNoWorkList);
    for (std::size_t r = 1; r < n->RowCount(); ++r) {
        const auto a = n->Cell(r, col1);
        // A record without the cell does not meet the condition, whatever the comparison type is.
        const bool m1 = a && Compare(c1.value, *a, c1.compare);
        bool match = m1;
        if (combine != 0) {
            const auto b = n->Cell(r, col2);
            const bool m2 = b && Compare(c2.value, *b, c2.compare);
            match = combine == 1 ? (m1 && m2) : (m1 || m2);
        }
        // Copies cell offsets and no texts, so the list goes on depending on the job image.
        if (match) list->AddRow(n->Row(r));
    }
    count = static_cast<std::int32_t>(list->RecordCount());
    filterId = AddOwned(job, std::move(list));
    return 1;
}

// Positions of the records of `n` by their cell in `column` (the first record of a value wins);
// false when a record lacks the cell.
bool IndexBy(const CNode& n, int column, std::unordered_map<std::string_view, std::size_t>& index) {
    // The keys are views of the cells and not copies. With the values 7, 9 and 7 the index holds 7
    // at row 1 and 9 at row 2, since emplace leaves an existing key alone.
    index.reserve(n.RecordCount());
    for (std::size_t r = 1; r < n.RowCount(); ++r) {
        const auto c = n.Cell(r, column);
        if (!c) return false;
        index.emplace(*c, r);
    }
    return true;
}

}  // namespace

int FilteredCount(CParsedJob& job, std::uint32_t jobHandle, const BlockRef& ref, const Condition& c1,
                  const Condition& c2, std::int32_t combine, std::int32_t& count, std::uint32_t& filterId,
                  ERROR_INFO& status) {
    if (!JobReady(job, jobHandle, status)) return 0;
    return Filtered(job, ref, c1, c2, combine, count, filterId, status);
}

// Filters the first block, then gathers the records of the second whose ID is named in the REFLIST
// cells of the matches. The new list has the columns of the second block.
int RefListCount(CParsedJob& job, std::uint32_t jobHandle, const BlockRef& ref, const Condition& c1,
                 const Condition& c2, std::int32_t combine, const BlockRef& ref2, std::int32_t& count,
                 std::uint32_t& filterId, ERROR_INFO& status) {
    if (!JobReady(job, jobHandle, status)) return 0;
    std::int32_t firstCount = 0;
    std::uint32_t firstId = 0;
    if (!Filtered(job, ref, c1, c2, combine, firstCount, firstId, status)) return 0;
    // The shared pointer has to be taken before Remove, which drops the entry's own share and
    // would otherwise destroy the list.
    const std::shared_ptr<CNode> first = job.handles.Find(firstId)->owned;
    job.handles.Remove(firstId);  // the first list is a working list only

    const CNode* second = LookUpBlock(*job.root, ref2, status);
    if (!second) return 0;
    const int refCol = first->Column("REFLIST");
    if (refCol < 0) return Fail(status, st::kNoItem);
    auto result = MakeList(*second);
    if (!result) return Fail(status, st::kNoWorkList);
    std::unordered_map<std::string_view, std::size_t> byId;
    if (!IndexBy(*second, second->Column("ID"), byId)) return Fail(status, st::kNoItem);

    std::vector<std::size_t> rows;
    for (std::size_t r = 1; r < first->RowCount(); ++r) {
        const auto cell = first->Cell(r, refCol);
        if (!cell) continue;
        std::string_view refs = *cell;
        // References are separated by one or more tabs: "\t12\t\t15" gives "12" and "15". When no
        // tab follows, find answers npos, and min cuts that down to the rest of the text.
        while (!refs.empty()) {
            const std::size_t b = refs.find_first_not_of('\t');
            if (b == std::string_view::npos) break;
            refs.remove_prefix(b);
            const std::size_t e = std::min(refs.find('\t'), refs.size());
            auto it = byId.find(refs.substr(0, e));
            if (it == byId.end()) return 0;  // a reference to no record: failure, status as it was
            rows.push_back(it->second);
            refs.remove_prefix(e);
        }
    }
    // Brings the rows back into the order of the second block: references found at rows 3 and 1
    // are copied as 1 and 3. A record referenced twice stays in twice and counts twice.
    std::sort(rows.begin(), rows.end());
    CopyRows(*result, *second, rows);
    count = static_cast<std::int32_t>(result->RecordCount());
    filterId = AddOwned(job, std::move(result));
    return 1;
}

// Joins two blocks on equal values of `item` in the first and `item2` in the second, and registers
// the matching records of the second as a filter.
int ConnectCount(CParsedJob& job, std::uint32_t jobHandle, const BlockRef& ref, const char* item,
                 const BlockRef& ref2, const char* item2, std::int32_t& count, std::uint32_t& filterId,
                 ERROR_INFO& status) {
    if (!JobReady(job, jobHandle, status)) return 0;
    const CNode* first = LookUpBlock(*job.root, ref, status);
    if (!first) return 0;
    const CNode* second = LookUpBlock(*job.root, ref2, status);
    if (!second) return 0;
    if (second->GetKind() != CNode::kRecordList) return Fail(status, st::kUnparsable);
    auto result = MakeList(*second);
    if (!result) return Fail(status, st::kNoWorkList);
    // Taken before the move empties `result`; it stays valid because the table entry now owns the
    // list.
    CNode& out = *result;
    // Registering comes before the item checks, so when one of them fails with kNoItem, filterId
    // already names a list that holds only the column row.
    filterId = AddOwned(job, std::move(result));
    const std::string name = Upper(item);
    const int col2 = second->Column(Upper(item2));

    std::vector<std::size_t> rows;
    // A single record gives one value, and all records of the second block with that value are
    // taken. They are found in row order, so this branch needs no sorting.
    if (first->GetKind() == CNode::kRecord) {
        const std::string_view* value = first->Attribute(name);
        if (!value) return Fail(status, st::kNoItem);
        for (std::size_t r = 1; r < second->RowCount(); ++r) {
            const auto c = second->Cell(r, col2);
            if (c && *c == *value) rows.push_back(r);
        }
    } else {
        std::unordered_map<std::string_view, std::size_t> index;
        // With a list as the first block, each of its records brings in at most one record of the
        // second, the first with that value.
        if (!IndexBy(*second, col2, index)) return Fail(status, st::kNoItem);
        const int col = first->Column(name);
        for (std::size_t r = 1; r < first->RowCount(); ++r) {
            const auto c = first->Cell(r, col);
            if (!c) return Fail(status, st::kNoItem);
            // A value without a partner is passed over, unlike in RefListCount, where it ends the
            // query. Two records of the first block with the same value add the same row twice.
            if (auto it = index.find(*c); it != index.end()) rows.push_back(it->second);
        }
        std::sort(rows.begin(), rows.end());
    }
    CopyRows(out, *second, rows);
    count = static_cast<std::int32_t>(rows.size());
    return 1;
}

}  // namespace jobquery
