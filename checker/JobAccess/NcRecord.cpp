/*
 * Cuts one record out of a job image. ReadRecord gets the class of the tag byte from ClassOf, then
 * applies that class's layout to fill in name, body and sizes. Nested content is not parsed: it
 * comes back as the body, ready to be read record by record with the same function. Name and body
 * are views into the caller's bytes, so those bytes must outlive the Record.
 */
#include "JobAccess/NcRecord.h"

namespace ncimage {
namespace {

// Builds the value byte by byte, so neither alignment nor the host's byte order matters: bytes 34
// 12 with width 2 give 0x1234. Widths above 4 do not fit the result.
std::uint32_t ReadLe(const std::uint8_t* p, unsigned width) {
    std::uint32_t v = 0;
    for (unsigned i = 0; i < width; ++i) v |= std::uint32_t{p[i]} << (8 * i);
    return v;
}

std::string_view View(const std::uint8_t* p, std::size_t n) {
    return {reinterpret_cast<const char*>(p), n};
}

constexpr const char* kStructureWords[16] = {
    "UNIT",   "BLOCK",  "ELEMENT", "LEVEL1",  "LEVEL2",  "LEVEL3",  "LEVEL4",  "LEVEL5",
    "LEVEL6", "LEVEL7", "LEVEL8",  "LEVEL9",  "LEVEL10", "LEVEL11", "LEVEL12", "LEVEL13"};

}  // namespace

RecordClass ClassOf(std::uint8_t tag) {
    switch (tag) {
        case 0x60: case 0x61: case 0x62: return RecordClass::Group;
        case 0x70: case 0x71: case 0x72: return RecordClass::File;
        case 0x20: case 0x21: case 0x22: case 0x28: case 0x29: case 0x2A: return RecordClass::Item;
        case 0x30: return RecordClass::Column;
        case 0x40: case 0x41: case 0x42: case 0x48: case 0x49: case 0x4A: return RecordClass::Cell;
        case 0x4F: return RecordClass::RowEnd;
        case 0x50: return RecordClass::Skip;
        default: break;
    }
    return (tag & 0xF0) == 0x10 ? RecordClass::Structure : RecordClass::Unknown;
}

// Only the low three bits count, so 0x21 and 0x29 both have a two-byte length.
unsigned ValueLengthWidth(std::uint8_t tag) {
    switch (tag & 0x07) {
        case 1: return 2;
        case 2: return 4;
        default: return 1;
    }
}

const char* StructureWord(std::uint8_t tag) { return kStructureWords[tag & 0x0F]; }

bool ReadRecord(const std::uint8_t* d, std::size_t avail, Record& r) {
    if (avail == 0) return false;
    // Clears what an earlier read left behind, since no class sets every field.
    r = Record{};
    r.tag = d[0];
    r.cls = ClassOf(r.tag);
    switch (r.cls) {
        case RecordClass::Group:
        case RecordClass::Skip: {
            if (avail < 6) return false;
            r.sub = d[1];
            const std::size_t len = ReadLe(d + 2, 4);
            // Compares with what is left after the head instead of adding to len, so a huge length
            // cannot wrap around.
            if (len > avail - 6) return false;
            r.headSize = 6;
            r.body = View(d + 6, len);
            r.size = 6 + len;
            return true;
        }
        case RecordClass::File:
        case RecordClass::Structure: {
            if (avail < 7) return false;
            r.sub = d[1];
            const std::size_t len = ReadLe(d + 2, 4);
            const std::size_t n = d[6];
            // The length counts the name-length byte and the name: it can be neither shorter
            // than those nor run past the bytes that are there.
            if (len < 1 + n || len > avail - 6) return false;
            // With len 10 and a name of 3 bytes, the body has 10 - 1 - 3 = 6 bytes, the head 10
            // and the record 16.
            r.name = View(d + 7, n);
            r.headSize = 7 + n;
            r.body = View(d + 7 + n, len - 1 - n);
            r.size = 6 + len;
            return true;
        }
        case RecordClass::Item: {
            if (avail < 2) return false;
            const std::size_t n = d[1];
            const unsigned w = ValueLengthWidth(r.tag);
            // Name and length field must both fit before the length behind the name is read.
            if (n + w > avail - 2) return false;
            const std::size_t v = ReadLe(d + 2 + n, w);
            const std::size_t head = 2 + n + w;
            if (v > avail - head) return false;
            r.name = View(d + 2, n);
            r.headSize = head;
            r.body = View(d + head, v);
            r.size = head + v;
            return true;
        }
        case RecordClass::Column: {
            if (avail < 2) return false;
            const std::size_t n = d[1];
            if (n > avail - 2) return false;
            // A column has a name but no value, so the body stays empty.
            r.name = View(d + 2, n);
            r.headSize = 2;
            r.size = 2 + n;
            return true;
        }
        case RecordClass::Cell: {
            const unsigned w = ValueLengthWidth(r.tag);
            if (avail < 1 + w) return false;
            const std::size_t v = ReadLe(d + 1, w);
            if (v > avail - 1 - w) return false;
            r.headSize = 1 + w;
            r.body = View(d + 1 + w, v);
            r.size = 1 + w + v;
            return true;
        }
        case RecordClass::RowEnd:
            r.headSize = 1;
            r.size = 1;
            return true;
        case RecordClass::Unknown:
            break;
    }
    return false;
}

}  // namespace ncimage
