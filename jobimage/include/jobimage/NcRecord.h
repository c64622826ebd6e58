#pragma once
// One record of a job image ("NC" followed by tagged records, little-endian lengths), read with
// every length checked against the bytes that are there. The decoder and the text converter
// both read images through this.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ncimage {

enum class RecordClass : std::uint8_t { Group, File, Structure, Item, Column, Cell, RowEnd, Skip, Unknown };

inline constexpr std::uint8_t kColumnTag = 0x30;
inline constexpr std::uint8_t kRowEndTag = 0x4F;

// Class of a tag byte: groups 0x60-0x62, files 0x70-0x72, structures 0x10-0x1F, items 0x20-0x22
// and 0x28-0x2A, columns 0x30, cells 0x40-0x42 and 0x48-0x4A, row end 0x4F, skip 0x50.
constexpr RecordClass ClassOf(std::uint8_t tag) {
    switch (tag) {
        case 0x60: case 0x61: case 0x62: return RecordClass::Group;
        case 0x70: case 0x71: case 0x72: return RecordClass::File;
        case 0x20: case 0x21: case 0x22: case 0x28: case 0x29: case 0x2A: return RecordClass::Item;
        case kColumnTag: return RecordClass::Column;
        case 0x40: case 0x41: case 0x42: case 0x48: case 0x49: case 0x4A: return RecordClass::Cell;
        case kRowEndTag: return RecordClass::RowEnd;
        case 0x50: return RecordClass::Skip;
        default: break;
    }
    return (tag & 0xF0) == 0x10 ? RecordClass::Structure : RecordClass::Unknown;
}

// Width in bytes (1, 2 or 4) of the value length of an item or cell tag.
constexpr unsigned ValueLengthWidth(std::uint8_t tag) {
    switch (tag & 0x07) {
        case 1: return 2;
        case 2: return 4;
        default: return 1;
    }
}

// Record word of a structure tag: "UNIT", "BLOCK", "ELEMENT", "LEVEL1" ... "LEVEL13".
const char* StructureWord(std::uint8_t tag);

struct Record {
    RecordClass cls = RecordClass::Unknown;
    std::uint8_t tag = 0;
    std::uint8_t sub = 0;       // group kind, file kind, structure flags, the unused byte of a skip
    std::string_view name;      // file, structure, item and column name
    std::string_view body;      // item or cell value, nested content, skipped bytes
    std::size_t headSize = 0;   // bytes before the body
    std::size_t size = 0;       // whole record
};

// Reads the record at the start of [data, data + avail). False when the tag is unknown or a
// length leaves the record short or runs past `avail`; nothing beyond `avail` is read.
bool ReadRecord(const std::uint8_t* data, std::size_t avail, Record& out);

// The list record (column, cell or row end) at the start of [data, data + avail), read inline
// because list runs hold most records of a job: answers its size and sets `text` to the column
// name or the cell value (empty for a row end); 0 when the record is not a list record or does
// not fit in `avail`. `avail` is at least 1.
inline std::size_t ReadListRecord(const std::uint8_t* d, std::size_t avail, std::string_view& text) {
    const std::uint8_t tag = d[0];
    if (tag == kRowEndTag) {
        text = {};
        return 1;
    }
    if (tag != kColumnTag && ClassOf(tag) != RecordClass::Cell) return 0;
    const unsigned w = tag == kColumnTag ? 1 : ValueLengthWidth(tag);
    if (avail <= w) return 0;
    std::size_t n = 0;
    for (unsigned i = 0; i < w; ++i) n |= std::size_t{d[1 + i]} << (8 * i);
    const std::size_t head = 1 + w;
    if (n > avail - head) return 0;
    text = {reinterpret_cast<const char*>(d + head), n};
    return head + n;
}

// The text of a column or cell record that ReadListRecord has read whole before.
inline std::string_view ListRecordText(const std::uint8_t* d) {
    // Most cells (and every column) have a length of one byte.
    if ((d[0] & 0x07) == 0) [[likely]] return {reinterpret_cast<const char*>(d + 2), d[1]};
    const unsigned w = ValueLengthWidth(d[0]);
    std::size_t n = 0;
    for (unsigned i = 0; i < w; ++i) n |= std::size_t{d[1 + i]} << (8 * i);
    return {reinterpret_cast<const char*>(d + 1 + w), n};
}

inline constexpr std::string_view kMagic = "NC";

}  // namespace ncimage
