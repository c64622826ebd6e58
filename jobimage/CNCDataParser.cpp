/*
 * Decodes the bytes of a job image into a tree of CNode objects below CParsedJob::root. The image
 * moves into the job before parsing, because attribute values and list cells refer to its bytes
 * instead of copying them. Run then walks the records in one loop; a stack of frames with the end
 * of each open sequence takes the place of recursion, while `current` is the node that receives
 * what is read. After a good run Decode registers the root and stores the job handle that the
 * queries ask for. After a failed one the job holds neither tree nor image.
 */
#include "jobimage/CNCDataParser.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "jobimage/CParsedJob.h"
#include "jobimage/FileKinds.h"
#include "jobimage/JobStatus.h"
#include "jobimage/NcRecord.h"

namespace {

using ncimage::Record;
using ncimage::RecordClass;

struct GroupName {
    // Points to a string literal, whereas `name` is owned because the name of an unknown kind is
    // put together at run time.
    const char* word;
    std::string name;
};

// Kinds 1 to 3 have fixed names, other known kinds take the display name of their file kind. So 5
// gives TAGTYPE with "Shape", and 40 gives TAGTYPE with "Unknown:40".
GroupName GroupNameOf(int groupKind) {
    switch (groupKind) {
        case 1: return {"JOBROOT", "JOB Root"};
        case 2: return {"JOBGROUP", "JOB Group"};
        case 3: return {"GROUP", "Job"};
        default: break;
    }
    const std::string_view display = filekinds::DisplayName(groupKind);
    if (!display.empty()) return {"TAGTYPE", std::string(display)};
    return {"TAGTYPE", "Unknown:" + std::to_string(groupKind)};
}

// A nested sequence being decoded: where it ends, and whether its node is a file under a
// wrapper group that closes with it.
struct Frame {
    // Offset in the image of the first byte behind the sequence.
    std::size_t end;
    bool wrapper;
};

// Reserves in `node` the rows and cells of the list run in [d, d + avail); false when the run
// holds a record that does not read.
bool CountList(const std::uint8_t* d, std::size_t avail, CNode* node) {
    // The count starts at 1 for the column row; a row end closes at most one row more. Three row
    // ends thus reserve four rows, which is an upper bound, since a row end without cells adds no
    // row.
    std::size_t rows = 1, cells = 0, pos = 0;
    std::string_view text;
    while (pos < avail) {
        const std::uint8_t tag = d[pos];
        const std::size_t n = ncimage::ReadListRecord(d + pos, avail - pos, text);
        if (n == 0) return false;
        pos += n;
        if (tag == ncimage::kRowEndTag)
            ++rows;
        else
            ++cells;
    }
    node->ReserveRows(rows, cells);
    return true;
}

}  // namespace

// Copies the caller's bytes, so that the buffer need not outlive the call, and passes the copy to
// the form below.
int CNCDataParser::Decode(const void* image, std::size_t size, CParsedJob& job, ERROR_INFO* status) {
    const auto* bytes = static_cast<const std::uint8_t*>(image);
    return Decode(std::vector<std::uint8_t>(bytes, bytes + size), job, status);
}

int CNCDataParser::Decode(std::vector<std::uint8_t>&& image, CParsedJob& job, ERROR_INFO* status) {
    // The old tree goes before its image is replaced, since its nodes refer to the old bytes.
    job.root.reset();
    job.image = std::move(image);
    CNCDataParser parser;
    bool parsed = false;
    try {
        parsed = parser.Run(job.image.data(), job.image.size(), job);
    } catch (const std::length_error&) {
        parsed = false;  // a list beyond what a node's cells can address
    }
    if (!parsed) {
        job.root.reset();
        job.image.clear();
        job.image.shrink_to_fit();
        if (status) status->ErrCode = jobstatus::kUnparsable;
        return 0;
    }
    // The entry only points to the root, which job.root owns. Having no owned node is also what
    // keeps Filter in the queries from taking the job handle for a filter.
    JobHandleEntry entry;
    entry.node = job.root.get();
    job.jobHandle = job.handles.Add(std::move(entry));
    return 1;
}

// `data` must be the image held by `job`, because the nodes go on referring to it after the
// return.
bool CNCDataParser::Run(const std::uint8_t* data, std::size_t size, CParsedJob& job) {
    // "NC" alone is not a job: the records must fill at least one byte.
    if (size <= ncimage::kMagic.size() || data[0] != 'N' || data[1] != 'C') return false;

    job.root = std::make_unique<CNode>("", "", CNode::kPlain);
    CNode* current = job.root.get();
    firstNode_ = true;

    // The first node opened takes over the nameless root made above, so the outermost group
    // becomes the root itself and not a child of it.
    auto open = [&](const char* word, std::string_view name, int kind) {
        if (firstNode_) {
            current->Rename(word, name, kind);
            firstNode_ = false;
            return;
        }
        current = current->AddChild(std::make_unique<CNode>(word, name, kind));
    };
    // Stays on the root when there is no parent. The frame of the first node needs this: opening
    // it renamed the root without going down a level.
    auto up = [&] {
        if (current->Parent()) current = current->Parent();
    };

    // The outermost frame spans the whole image; when it is popped the parse is complete.
    std::vector<Frame> frames{{size, false}};
    std::size_t pos = ncimage::kMagic.size();
    std::vector<const std::uint8_t*> header, row;  // the rows' records
    Record rec;
    while (true) {
        // A copy, because the entry is popped before its wrapper flag is read. Sequences that end
        // on the same byte are closed one after the other by the `continue`.
        const Frame frame = frames.back();
        if (pos == frame.end) {
            frames.pop_back();
            if (frames.empty()) return true;
            up();
            if (frame.wrapper) up();
            continue;
        }
        // Only the bytes up to the end of the holding sequence are offered, so a record cannot
        // reach beyond it.
        if (!ncimage::ReadRecord(data + pos, frame.end - pos, rec)) return false;
        switch (rec.cls) {
            case RecordClass::Group: {
                const GroupName g = GroupNameOf(rec.sub);
                open(g.word, g.name, CNode::kPlain);
                // Only the head is passed over; the body is read by the next turns as a sequence
                // of its own.
                pos += rec.headSize;
                frames.push_back({pos + rec.body.size(), false});
                break;
            }
            case RecordClass::File: {
                // A file met while the root is current has no group around it, so one is made from
                // its kind: kind 5 gives a TAGTYPE node "SHAPE" with the TAGFILE below. Both must
                // be closed together.
                const bool wrapper = current->Parent() == nullptr;
                if (wrapper) {
                    const GroupName g = GroupNameOf(rec.sub);
                    open(g.word, g.name, CNode::kPlain);
                }
                const int kind = filekinds::NodeKind(rec.sub);
                open("TAGFILE", rec.name, kind);
                if (kind == CNode::kPlain) {
                    pos += rec.headSize;
                    frames.push_back({pos + rec.body.size(), wrapper});
                } else {
                    // Content passed over: the node closes at once, so that the records after
                    // it stay its siblings.
                    pos += rec.size;
                    up();
                    if (wrapper) up();
                }
                break;
            }
            case RecordClass::Structure: {
                // Bit 0 goes before bit 1: a sub of 1 or 3 makes a record, 2 a record list, 0 a
                // plain node.
                const int kind = (rec.sub & 1) ? CNode::kRecord : (rec.sub & 2) ? CNode::kRecordList : CNode::kPlain;
                open(ncimage::StructureWord(rec.tag), rec.name, kind);
                pos += rec.headSize;
                frames.push_back({pos + rec.body.size(), false});
                break;
            }
            case RecordClass::Item:
                current->AddAttribute(rec.name, rec.body);
                pos += rec.size;
                break;
            case RecordClass::Column:
            case RecordClass::Cell:
            case RecordClass::RowEnd: {
                // A list run reaches to the end of the sequence that holds it. A first pass
                // counts its rows and cells, so that the node's rows are allocated once.
                if (!CountList(data + pos, frame.end - pos, current)) return false;
                // Columns A and B, a row end, cells 1 and 2 and a row end give row 0 {A, B} and
                // row 1 {1, 2}.
                header.clear();
                row.clear();
                bool headerAdded = false;
                std::string_view text;
                while (pos < frame.end) {
                    const std::uint8_t* record = data + pos;
                    const std::size_t n = ncimage::ReadListRecord(record, frame.end - pos, text);
                    if (n == 0) return false;
                    pos += n;
                    if (record[0] == ncimage::kRowEndTag) {
                        // A row end with no cells before it, such as one right after the columns,
                        // adds nothing.
                        if (!row.empty()) current->AddRow(row);
                        row.clear();
                    } else if (record[0] == ncimage::kColumnTag) {
                        // Once the column row is stored, further column records are ignored.
                        if (!headerAdded) header.push_back(record);
                    } else {
                        if (!headerAdded) {
                            // The columns must become row 0 before any cells are stored, since
                            // CNode::Column looks names up there and records count from row 1.
                            current->AddRow(header);
                            headerAdded = true;
                        }
                        row.push_back(record);
                    }
                }
                // A list without cells still gets its column row, so its items can be looked up
                // though it has no records.
                if (!headerAdded) current->AddRow(header);
                break;
            }
            case RecordClass::Skip:
                pos += rec.size;
                break;
            case RecordClass::Unknown:
                return false;
        }
    }
}
