#pragma once
// One record of a job image ("NC" followed by tagged records, little-endian lengths), read with
// every length checked against the bytes that are there. The decoder and the text converter
// both read images through this.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ncimage {

enum class RecordClass : std::uint8_t { Group, File, Structure, Item, Column, Cell, RowEnd, Skip, Unknown };

// Class of a tag byte: groups 0x60-0x62, files 0x70-0x72, structures 0x10-0x1F, items 0x20-0x22
// and 0x28-0x2A, columns 0x30, cells 0x40-0x42 and 0x48-0x4A, row end 0x4F, skip 0x50.
RecordClass ClassOf(std::uint8_t tag);

// Width in bytes (1, 2 or 4) of the value length of an item or cell tag.
unsigned ValueLengthWidth(std::uint8_t tag);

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

inline constexpr std::string_view kMagic = "NC";

}  // namespace ncimage
