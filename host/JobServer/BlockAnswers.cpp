/*
 * Answers block requests from one decoded job: Answer parses the tagged parameters, lets the job
 * queries find or select records, and writes a block back as a tagged image through Record,
 * Content and Value. A count request makes a selection and gives out its filter id, by which later
 * requests read or release it. The selection map points into the job's node tree, so the two are
 * dropped together. Until Load has succeeded, requests get only the no-job result.
 */
#include "BlockAnswers.h"

#include "jobimage/CNCDataParser.h"
#include "jobimage/JobQueries.h"
#include "jobimage/NcRecord.h"
#include "platform/LittleEndian.h"

#include <cstring>
#include <string>
#include <string_view>

namespace blockserver {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kReadBlock = 0x2A, kCountFilter = 0xB1, kCountConnect = 0xB2, kReadFilter = 0xB5,
                       kFreeFilter = 0xB7, kCountRefList = 0xB8;
constexpr std::uint8_t kNoJob = 0x33;

// Parameters and groups {u8 tag, u32 length, value} of a request or of a group's content; of two
// of one tag the first counts.
std::map<std::uint8_t, std::string> Parse(const std::uint8_t* p, std::size_t n) {
    std::map<std::uint8_t, std::string> out;
    // `at` never passes n, so the unsigned n - at cannot wrap. A length that runs past the end
    // stops the walk, and the parameters before it stand: with 12 bytes left, a length of 7 fits
    // and one of 8 ends the loop.
    for (std::size_t at = 0; n - at >= 5;) {
        const std::uint32_t length = GetLe32(p + at + 1);
        if (length > n - at - 5) break;
        out.emplace(p[at], std::string(reinterpret_cast<const char*>(p + at + 5), length));
        at += 5 + length;
    }
    return out;
}
std::map<std::uint8_t, std::string> Parse(const std::string& group) {
    return Parse(reinterpret_cast<const std::uint8_t*>(group.data()), group.size());
}

std::string Get(const std::map<std::uint8_t, std::string>& m, std::uint8_t tag) {
    const auto it = m.find(tag);
    return it == m.end() ? std::string() : it->second;
}
// Takes up to four bytes, low byte first, and ignores the rest: 2C 01 gives 300. A missing tag
// gives 0, which the caller cannot tell from a 0 that was sent.
std::uint32_t Number(const std::map<std::uint8_t, std::string>& m, std::uint8_t tag) {
    const std::string v = Get(m, tag);
    std::uint32_t x = 0;
    for (std::size_t i = 0; i < v.size() && i < 4; ++i) x |= std::uint32_t{static_cast<std::uint8_t>(v[i])} << (8 * i);
    return x;
}

// A block named by a request: data type, data name and block path, with the texts kept.
struct Ref {
    std::int32_t kind = 0;
    std::string name, path;
    // The result points into `name` and `path`, so it holds only while this Ref lives unchanged;
    // Answer keeps its Refs in locals through the queries for that reason.
    jobquery::BlockRef Get() const { return {kind, name.c_str(), path.c_str()}; }
};
Ref RefOf(const std::map<std::uint8_t, std::string>& m) {
    return {static_cast<std::int32_t>(Number(m, 0x84)), Get(m, 0x94), Get(m, 0xB3)};
}

struct Conditions {
    std::string item1, value1, item2, value2;
    std::int32_t op1 = 0, op2 = 0, connector = 0;
    jobquery::Condition First() const { return {item1.c_str(), value1.c_str(), op1}; }
    jobquery::Condition Second() const { return {item2.c_str(), value2.c_str(), op2}; }
};
// The group nests two more, 0x22 and 0x23, one for each condition, with the connector beside them.
// A missing group parses as empty, so its texts stay empty and its numbers 0, and the request goes
// on.
Conditions ConditionsOf(const std::string& group) {
    const auto g = Parse(group);
    const auto c1 = Parse(Get(g, 0x22)), c2 = Parse(Get(g, 0x23));
    Conditions c;
    c.connector = static_cast<std::int32_t>(Number(g, 0xEE));
    c.item1 = Get(c1, 0xE1);
    c.value1 = Get(c1, 0xE2);
    c.op1 = static_cast<std::int32_t>(Number(c1, 0xEA));
    c.item2 = Get(c2, 0xE1);
    c.value2 = Get(c2, 0xE2);
    c.op2 = static_cast<std::int32_t>(Number(c2, 0xEA));
    return c;
}

void Param(Bytes& out, std::uint8_t tag, const void* value, std::size_t n) {
    out.push_back(tag);
    std::uint8_t l[4];
    PutLe32(l, static_cast<std::uint32_t>(n));
    out.insert(out.end(), l, l + 4);
    const auto* p = static_cast<const std::uint8_t*>(value);
    out.insert(out.end(), p, p + n);
}
void WordParam(Bytes& out, std::uint8_t tag, std::uint32_t v) {
    std::uint8_t b[4];
    PutLe32(b, v);
    Param(out, tag, b, 4);
}

bool IsStructure(const CNode& n) {
    for (int t = 0x10; t <= 0x1F; ++t)
        if (std::strcmp(n.Word(), ncimage::StructureWord(static_cast<std::uint8_t>(t))) == 0) return true;
    return false;
}

// A value: a length of the width its size needs, then the value.
void Value(Bytes& out, std::uint8_t oneByteTag, std::string_view v, bool named, std::string_view name) {
    // The base tag serves values of up to 255 bytes and the next two longer ones: under base 0x28,
    // 300 bytes go out as 0x29 and 70000 as 0x2A. The width of the length is asked for by the
    // chosen tag, so that the two agree.
    const std::uint8_t tag = static_cast<std::uint8_t>(oneByteTag + (v.size() <= 0xFF ? 0 : v.size() <= 0xFFFF ? 1 : 2));
    out.push_back(tag);
    if (named) {
        out.push_back(static_cast<std::uint8_t>(name.size()));
        out.insert(out.end(), name.begin(), name.end());
    }
    const unsigned width = ncimage::ValueLengthWidth(tag);
    for (unsigned i = 0; i < width; ++i) out.push_back(static_cast<std::uint8_t>(v.size() >> (8 * i)));
    out.insert(out.end(), v.begin(), v.end());
}

// The content of a node: items, a record list, or its nested structures.
// The content kind of a node's record: 2 a record list, 1 items, 0 nested records. A node is
// taken by what it holds: a job file may flag a record of nested records as a list or as items.
int ContentKind(const CNode& n) {
    // A node flagged as a list that has children but no rows falls through to the test of its
    // attributes, so that its content is not lost behind an empty list. With neither rows nor
    // children it stays an empty list.
    if (n.GetKind() == CNode::kRecordList && (n.RowCount() > 0 || n.Children().empty())) return 2;
    return n.Attributes().empty() ? 0 : 1;
}

void Content(const CNode& n, int level, const CNode* rows, Bytes& out);

void Record(const CNode& n, int level, const CNode* rows, Bytes& out) {
    // The level is added to 0x10 and the structure tags end at 0x1F, so level 15 is the deepest
    // one written. A node left out here takes everything below it along.
    if (!IsStructure(n) || level > 15) return;
    const int tag = 0x10 + level;
    Bytes content;
    Content(n, level, rows, content);
    const int kind = ContentKind(n);
    // A level without content still carries a byte behind its name: an empty skipped record.
    if (kind == 0 && content.empty()) content = {0x50, 0, 0, 0, 0, 0};
    const std::string& name = n.Name();
    out.push_back(static_cast<std::uint8_t>(tag));
    out.push_back(static_cast<std::uint8_t>(kind));
    std::uint8_t l[4];
    // The length counts what follows it: the byte for the name's length, the name and the content.
    // A name of 4 bytes and 10 bytes of content give 15, which is why the content is built first.
    PutLe32(l, static_cast<std::uint32_t>(1 + name.size() + content.size()));
    out.insert(out.end(), l, l + 4);
    out.push_back(static_cast<std::uint8_t>(name.size()));
    out.insert(out.end(), name.begin(), name.end());
    out.insert(out.end(), content.begin(), content.end());
}

void Content(const CNode& n, int level, const CNode* rows, Bytes& out) {
    if (ContentKind(n) == 1) {
        for (const auto& [name, value] : n.Attributes()) Value(out, 0x28, value, true, name);
        return;
    }
    if (ContentKind(n) == 2) {
        // A selection replaces the rows only; tag, kind and name still come from the block. Row 0
        // holds the column names, so the records start at row 1.
        const CNode& list = rows ? *rows : n;
        if (list.RowCount() == 0) return;
        const CRowView columns = list.Row(0);
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const std::string_view c = columns[i];
            out.push_back(ncimage::kColumnTag);
            out.push_back(static_cast<std::uint8_t>(c.size()));
            out.insert(out.end(), c.begin(), c.end());
        }
        for (std::size_t r = 1; r < list.RowCount(); ++r) {
            const CRowView cells = list.Row(r);
            for (std::size_t i = 0; i < cells.size(); ++i) Value(out, 0x48, cells[i], false, {});
            // A full row ends by its number of cells. A shorter one needs the end tag, or the
            // first cell of the next row would be read as its missing cell: with 3 columns, 2
            // cells are followed by the tag.
            if (cells.size() < columns.size()) out.push_back(ncimage::kRowEndTag);
        }
        return;
    }
    for (const auto& child : n.Children()) Record(*child, level + 1, nullptr, out);
}

}  // namespace

bool IsBlockRequest(std::uint8_t kind) {
    return kind == kReadBlock || kind == kCountFilter || kind == kCountConnect || kind == kReadFilter ||
           kind == kFreeFilter || kind == kCountRefList;
}

std::vector<std::uint8_t> BlockImage(const CNode& block, const CNode* content) {
    Bytes image;
    Record(block, 0, content, image);
    return image;
}

bool Answers::Load(const std::vector<std::uint8_t>& image) {
    Clear();
    auto job = std::make_unique<CParsedJob>();
    ERROR_INFO status{};
    // The job is decoded into a local and kept only on success, so a failed load leaves no job at
    // all, the former one being gone already.
    if (!CNCDataParser::Decode(image.data(), static_cast<std::uint32_t>(image.size()), *job, &status)) return false;
    job_ = std::move(job);
    return true;
}

void Answers::Clear() {
    job_.reset();
    selections_.clear();
}

void Answers::Answer(std::uint8_t kind, const std::uint8_t* params, std::size_t length, std::uint8_t& result,
                     std::vector<std::uint8_t>& out) {
    result = kNoJob;
    if (!job_ || !job_->root) return;
    const auto top = Parse(params, length);
    ERROR_INFO st{};
    std::int32_t count = 0;
    std::uint32_t filter = 0;
    const CNode* block = nullptr;
    bool counted = false;
    switch (kind) {
        case kReadBlock: {
            const Ref ref = RefOf(top);
            const CNode* n = jobquery::LookUpBlock(*job_->root, ref.Get(), st);
            if (n != nullptr) {
                const Bytes image = BlockImage(*n);
                Param(out, 0xA1, image.data(), image.size());
            }
            break;
        }
        case kCountFilter: {
            const Ref ref = RefOf(top);
            const Conditions c = ConditionsOf(Get(top, 0x4E));
            block = jobquery::LookUpBlock(*job_->root, ref.Get(), st);
            counted = block && jobquery::FilteredCount(*job_, job_->jobHandle, ref.Get(), c.First(), c.Second(),
                                                       c.connector, count, filter, st);
            break;
        }
        case kCountConnect: {
            const auto g1 = Parse(Get(top, 0x4C)), g2 = Parse(Get(top, 0x4D));
            const Ref r1 = RefOf(g1), r2 = RefOf(g2);
            const std::string i1 = Get(g1, 0xE1), i2 = Get(g2, 0xE1);
            // The records of a connected selection come from the second block, so that is the one
            // remembered under the filter id. Looking it up first also keeps a missing block from
            // starting a count.
            block = jobquery::LookUpBlock(*job_->root, r2.Get(), st);
            counted = block && jobquery::ConnectCount(*job_, job_->jobHandle, r1.Get(), i1.c_str(), r2.Get(),
                                                      i2.c_str(), count, filter, st);
            break;
        }
        case kCountRefList: {
            const Ref r1 = RefOf(Parse(Get(top, 0x4C))), r2 = RefOf(Parse(Get(top, 0x4D)));
            const Conditions c = ConditionsOf(Get(top, 0x4E));
            block = jobquery::LookUpBlock(*job_->root, r2.Get(), st);
            counted = block && jobquery::RefListCount(*job_, job_->jobHandle, r1.Get(), c.First(), c.Second(),
                                                      c.connector, r2.Get(), count, filter, st);
            break;
        }
        case kReadFilter: {
            const std::uint32_t id = Number(top, 0xEB);
            const auto it = selections_.find(id);
            std::uint32_t handle = 0;
            if (it == selections_.end()) {
                st.ErrCode = 23;
            } else if (jobquery::ReadFilteredBlock(*job_, job_->jobHandle, id, handle, st)) {
                // The remembered block gives name and structure, the handle's node the selected
                // rows. The image is built before the handle is removed, since the node is reached
                // through it; the removal keeps repeated reads from piling up handles.
                const Bytes image = BlockImage(*it->second, job_->handles.Find(handle)->node);
                job_->handles.Remove(handle);
                Param(out, 0xA1, image.data(), image.size());
            }
            break;
        }
        case kFreeFilter: {
            const std::uint32_t id = Number(top, 0xEB);
            // The id is forgotten before the query releases the filter, so a second release, or a
            // read after the release, answers 23.
            if (selections_.erase(id) == 0) st.ErrCode = 23;
            else jobquery::ReleaseFilter(*job_, job_->jobHandle, id, st);
            break;
        }
        default: st.ErrCode = 17;
    }
    if (counted) {
        selections_[filter] = block;
        WordParam(out, 0xEB, filter);
        WordParam(out, 0xE7, static_cast<std::uint32_t>(count));
    }
    // Failures answer the job query's status as the result byte (193: no such block).
    result = static_cast<std::uint8_t>(st.ErrCode & 0xFF);
    // A count that failed with a low status byte of 0 would pass for a success without a filter
    // id, so it answers 193 instead.
    if (result == 0 && (kind == kCountFilter || kind == kCountConnect || kind == kCountRefList) && !counted) result = 193;
}

}  // namespace blockserver
