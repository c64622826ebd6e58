/*
 * Reads a binary image of tagged, nested sections and rebuilds it as linked records in a DataArea.
 * AnalyzeImage walks the section heads from offset 0 to the bound, keeps the latest name of each
 * level and hands the content of kind 1 and kind 2 sections to Content, which adds single items or
 * a table of columns and rows. Records refer to one another by area offsets, with kNone ending a
 * list. The first failure stops the walk with a status and a fault text, and the records linked by
 * then stay linked.
 */
#include "legacy/DataManager/NcAnalysis.h"

#include "legacy/DataManager/DmFault.h"

namespace legacydm {
namespace {

constexpr const char* kSource = "MGRfuncEx";
constexpr std::uint8_t kSkipped = 0x50, kColumn = 0x30, kRowEnd = 0x4F;
constexpr std::uint32_t kMalformed = 194, kNoRoom = 145;

// Builds a little-endian number byte by byte, so p needs no alignment: bytes 34 12 at width 2 give
// 0x1234. The caller must have checked that width bytes are readable, and width may be at most 4.
std::uint32_t Le(const std::uint8_t* p, std::uint32_t width) {
    std::uint32_t v = 0;
    for (std::uint32_t i = 0; i < width; ++i) v |= std::uint32_t{p[i]} << (8 * i);
    return v;
}

bool Structural(std::uint8_t tag) { return tag >= 0x10 && tag <= 0x1F; }

// Room for n bytes at p before end (no overflow).
bool Fits(std::uint32_t p, std::uint64_t n, std::uint32_t end) { return p <= end && n <= end - p; }

// The analysis of one content [p, end) of the image; `p` ends behind what it consumed.
class Content {
public:
    Content(DataArea& area, const std::uint8_t* image) : area_(area), image_(image) {}

    // A skipped record at p: its head and its bytes must lie before end.
    bool Skip(std::uint32_t& p, std::uint32_t end, const char* op) {
        // The six-byte head must be known to fit before its length is read, hence the order of the
        // two tests. A length of 4 moves p on by 10.
        if (!Fits(p, 6, end) || !Fits(p + 6, Le(image_ + p + 2, 4), end)) {
            DM_FAULT(op, "Invalid NC Data.");
            return false;
        }
        p += 6 + Le(image_ + p + 2, 4);
        return true;
    }

    // An item is a tag, a name length, the name, a value length and the value; the tag sets how
    // wide the value length is. Bytes 21 02, a two-byte name, 03 00 and three value bytes make one
    // item of 9 bytes. p only passes parts that Fits has accepted, so p <= end holds and end - p
    // cannot wrap.
    std::uint32_t Single(std::uint32_t& p, std::uint32_t end, std::uint32_t& table) {
        constexpr const char* kOp = "s_AnalyzeSingleNCData";
        if (!area_.New(table, SingleData{0, kNone, kNone})) return NoRoom(kOp);
        while (end - p >= 2) {
            if (image_[p] == kSkipped) {
                if (!Skip(p, end, kOp)) return kMalformed;
                continue;
            }
            const std::uint8_t tag = image_[p];
            const std::uint32_t nameLength = image_[p + 1];
            std::uint32_t item = 0;
            // The blank item is linked and counted before its bytes are checked, so a failure
            // below leaves it in the list with kNone for its name and value.
            if (!area_.New(item, SingleItem{kNone, 0, kNone, 0, 0, kNone})) return NoRoom(kOp);
            SingleData& data = area_.At<SingleData>(table);
            if (data.last == kNone) data.first = item;
            else area_.At<SingleItem>(data.last).next = item;
            data.last = item;
            ++data.count;
            if (!Fits(p + 2, nameLength, end)) return Malformed(kOp, "Data Size is invalid.");
            std::uint32_t name = 0;
            if (!area_.Copy(image_ + p + 2, nameLength, name)) return NoRoom(kOp);
            p += 2 + nameLength;
            std::uint32_t width = 0, type = 0;
            if (!ItemSize(tag, width, type)) return Malformed(kOp, "Invalid SectionTag.");
            if (!Fits(p, width, end)) return Malformed(kOp, "Invalid Size.");
            const std::uint32_t length = Le(image_ + p, width);
            p += width;
            if (!Fits(p, length, end)) return Malformed(kOp, "Invalid Data Size.");
            std::uint32_t value = 0;
            if (!area_.Copy(image_ + p, length, value)) return NoRoom(kOp);
            p += length;
            area_.At<SingleItem>(item) = SingleItem{name, nameLength, value, length, type, kNone};
        }
        return 0;
    }

    // Column names come first; the first tag that is neither a column nor a skipped record starts
    // the rows. Row values carry no names, so the column count must be complete before the first
    // row is read.
    std::uint32_t Multiple(std::uint32_t& p, std::uint32_t end, std::uint32_t& table) {
        constexpr const char* kOp = "s_AnalyzeMultipleNCData";
        if (!area_.New(table, MultipleData{0, kNone, kNone, 0, kNone, kNone, 0})) return NoRoom(kOp);
        while (end - p >= 2) {
            if (image_[p] == kSkipped) {
                if (!Skip(p, end, kOp)) return kMalformed;
                continue;
            }
            if (image_[p] != kColumn) break;
            const std::uint32_t nameLength = image_[p + 1];
            if (!Fits(p + 2, nameLength, end)) return Malformed(kOp, "Data Size is invalid.");
            std::uint32_t column = 0, name = 0;
            if (!area_.New(column, MultipleHeaderItem{kNone, 0, kNone})) return NoRoom(kOp);
            if (!area_.Copy(image_ + p + 2, nameLength, name)) return NoRoom(kOp);
            area_.At<MultipleHeaderItem>(column) = MultipleHeaderItem{name, nameLength, kNone};
            MultipleData& data = area_.At<MultipleData>(table);
            if (data.lastColumn == kNone) data.firstColumn = column;
            else area_.At<MultipleHeaderItem>(data.lastColumn).next = column;
            data.lastColumn = column;
            ++data.columns;
            p += 2 + nameLength;
        }
        while (p < end) {
            const std::uint32_t rowStart = p;
            std::uint32_t row = 0;
            if (!area_.New(row, MultipleItemRecord{kNone, kNone, kNone, kNone})) return NoRoom(kOp);
            std::uint32_t values = 0;
            if (const std::uint32_t s = Row(p, end, area_.At<MultipleData>(table).columns, row, values)) return s;
            // A row that consumes nothing would be allocated again and again until the heap runs out.
            if (p == rowStart) return Malformed(kOp, "Invalid NC Data.");
            // A lone row-end byte or trailing skipped records use up bytes without giving a value.
            // The record allocated above then stays out of the list and the row count.
            if (values == 0) continue;
            MultipleData& data = area_.At<MultipleData>(table);
            MultipleItemRecord& r = area_.At<MultipleItemRecord>(row);
            r.previous = data.lastRow;
            if (data.lastRow == kNone) data.firstRow = row;
            else area_.At<MultipleItemRecord>(data.lastRow).next = row;
            data.lastRow = row;
            ++data.rows;
        }
        return 0;
    }

private:
    // Fills one row until a row-end byte, a full set of values or the end, and accepts a short
    // row. With 2 columns, three values and a row-end byte make a row of 2 and a row of 1.
    std::uint32_t Row(std::uint32_t& p, std::uint32_t end, std::uint32_t columns, std::uint32_t row,
                      std::uint32_t& values) {
        constexpr const char* kOp = "s_AnalyzeMultipleNCData";
        while (p < end) {
            if (image_[p] == kRowEnd) {
                ++p;
                return 0;
            }
            // Tested after the row-end byte, so the end byte of a full row is consumed with that
            // row. With no columns, any other byte returns here with nothing consumed, which
            // Multiple refuses.
            if (values == columns) return 0;
            if (image_[p] == kSkipped) {
                if (!Skip(p, end, kOp)) return kMalformed;
                continue;
            }
            if (!Fits(p, 2, end)) return Malformed(kOp, "Invalid Size.");
            std::uint32_t width = 0, type = 0;
            if (!ItemSize(image_[p], width, type)) return Malformed(kOp, "Invalid SectionTag.");
            if (!Fits(p + 1, width, end)) return Malformed(kOp, "Invalid Size.");
            const std::uint32_t length = Le(image_ + p + 1, width);
            p += 1 + width;
            if (!Fits(p, length, end)) return Malformed(kOp, "Data Size is invalid.");
            std::uint32_t cell = 0, value = 0;
            if (!area_.New(cell, ItemValue{kNone, 0, 0, kNone}) || !area_.Copy(image_ + p, length, value)) {
                DM_FAULT(kOp, "Don't Allocate Memory. UseSize[%ld]", static_cast<long>(area_.Header().heapUse));
                return kNoRoom;
            }
            p += length;
            area_.At<ItemValue>(cell) = ItemValue{value, length, type, kNone};
            MultipleItemRecord& r = area_.At<MultipleItemRecord>(row);
            if (r.last == kNone) r.first = cell;
            else area_.At<ItemValue>(r.last).next = cell;
            r.last = cell;
            ++values;
        }
        return 0;
    }

    // The fault line carries the line number of this helper, not of the failed check; the op and
    // the text tell the cases apart. The same holds for Malformed.
    std::uint32_t NoRoom(const char* op) {
        DM_FAULT(op, "Don't Allocate Memory.");
        return kNoRoom;
    }
    std::uint32_t Malformed(const char* op, const char* text) {
        DM_FAULT(op, "%s", text);
        return kMalformed;
    }

    DataArea& area_;
    const std::uint8_t* image_;
};

// Points into the image at the latest name of one level. The flag tells an empty name from a level
// not met yet: the names "A", "" and "C" join to "A..C".
struct LevelName {
    std::uint32_t at = 0, length = 0;
    bool named = false;
};

}  // namespace

// The low three bits give the width of the length field (0, 1, 2 for 1, 2, 4 bytes) and bit 3 the
// value type. Tag 0x29 gives width 2 and type 2, tag 0x40 width 1 and type 1. On false the outputs
// are left unset.
bool ItemSize(std::uint8_t tag, std::uint32_t& width, std::uint32_t& valueType) {
    const std::uint8_t family = tag & 0xF0, low = tag & 0x0F;
    if ((family != 0x20 && family != 0x40) || (low > 2 && (low < 8 || low > 10))) {
        Fault("s_GetItemSize", kSource, __LINE__, "Invalid Kind Code[0x%02lX] of Item Size.", static_cast<unsigned long>(tag));
        return false;
    }
    const std::uint8_t w = low & 7;
    width = w == 0 ? 1 : w == 1 ? 2 : 4;
    valueType = low >= 8 ? 2 : 1;
    return true;
}

// Gives 0 once the whole image is read, also for a bound of 0, else 194 or 145. The low four bits
// of a head's tag are its level, 0 to 15, so it cannot index outside the level table.
std::uint32_t AnalyzeImage(DataArea& area, const std::uint8_t* image, std::uint32_t bound) {
    constexpr const char* kOp = "s_AnalyzeSection";
    LevelName levels[16];
    Content content(area, image);
    std::uint32_t p = 0;
    // Leading skipped records keep the bound: every byte of the image is analysed.
    while (p < bound) {
        const std::uint8_t tag = image[p];
        if (tag == kSkipped) {
            if (!content.Skip(p, bound, kOp)) return kMalformed;
            continue;
        }
        if (!Structural(tag)) return DM_FAULT(kOp, "Invalid Tag."), kMalformed;
        if (!Fits(p, 7, bound)) return DM_FAULT(kOp, "Invalid Size."), kMalformed;
        const std::uint32_t kind = image[p + 1] & 3;
        const std::uint32_t length = Le(image + p + 2, 4);
        const std::uint32_t nameLength = image[p + 6];
        if (!Fits(p + 7, nameLength, bound)) return DM_FAULT(kOp, "Data Size is invalid."), kMalformed;
        // The length counts the name-length byte, the name and the content, all within the image.
        if (length < nameLength + 1 || !Fits(p + 6, length, bound)) return DM_FAULT(kOp, "Invalid Size."), kMalformed;
        const std::uint32_t level = tag - 0x10u;
        levels[level] = {p + 7, nameLength, true};
        const std::uint32_t contentStart = p + 7 + nameLength;
        // With a 2-byte name and 10 bytes of content the length is 13: the content starts at p + 9
        // and ends at p + 19. The length check above keeps the end from falling before the start.
        const std::uint32_t contentEnd = p + 6 + length;
        if (kind == 0) {
            if (contentStart >= bound) return DM_FAULT(kOp, "Invalid Size."), kMalformed;
            const std::uint8_t next = image[contentStart];
            // Nested heads are read by this same loop; each tag carries its own level, so no stack
            // is needed. Content that starts with neither a head nor a skipped record is passed
            // over whole.
            p = Structural(next) || next == kSkipped ? contentStart : contentEnd;
            continue;
        }
        if (kind == 3) return DM_FAULT(kOp, "Invalid NC Format."), kMalformed;

        std::uint32_t section = 0;
        if (!area.New(section, NcSection{kNone, 0, kind, kNone, 0, kNone})) return DM_FAULT(kOp, "Don't Allocate Memory."), kNoRoom;
        DataAreaHeader& h = area.Header();
        if (h.lastSection == kNone) h.firstSection = section;
        else area.At<NcSection>(h.lastSection).next = section;
        h.lastSection = section;
        ++h.sectionCount;
        // The path: the names of the levels up to this one that are named, joined with ".".
        std::uint32_t path = kNone, pathLength = 0;
        // The path is kept as one offset and one length, so its pieces must lie directly behind
        // each other in the heap. Nothing else may be allocated in this loop, and Align has to
        // wait until after it. Level names "A" and "B1" give "A.B1" with length 1 + 3 = 4.
        for (std::uint32_t l = 0; l <= level; ++l) {
            if (!levels[l].named) continue;
            std::uint32_t at = 0;
            const std::uint8_t dot = '.';
            const bool joined = path != kNone;
            if ((joined && !area.Copy(&dot, 1, at)) || !area.Copy(image + levels[l].at, levels[l].length, at))
                return DM_FAULT(kOp, "Don't Allocate Memory."), kNoRoom;
            if (!joined) path = at;
            pathLength += levels[l].length + (joined ? 1 : 0);
        }
        area.Align();
        NcSection& s = area.At<NcSection>(section);
        s.path = path == kNone ? area.Header().heapUse : path;
        s.pathLength = pathLength;
        std::uint32_t at = contentStart;
        std::uint32_t table = kNone;
        const std::uint32_t status = kind == 1 ? content.Single(at, contentEnd, table) : content.Multiple(at, contentEnd, table);
        // Stored before the status is looked at, so a section whose content fails still refers to
        // the records built for it.
        area.At<NcSection>(section).table = table;
        if (status != 0) {
            DM_FAULT(kOp, "%s", kind == 1 ? "Failed to single data." : "Failed to analyze Multiple data.");
            return status;
        }
        p = at;
    }
    return 0;
}

}  // namespace legacydm
