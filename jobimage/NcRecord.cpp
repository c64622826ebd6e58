/*
 * Classifies the tag byte at the given position and reads one record, returning views into the
 * caller's buffer instead of copies, so the buffer must outlive them. Classes with the same layout
 * share a case, and list records go through the inline reader in the header. A caller walks an
 * image by adding the returned size to its position.
 */
#include "jobimage/NcRecord.h"

#include "platform/LittleEndian.h"

namespace ncimage {
namespace {

std::string_view View(const std::uint8_t* p, std::size_t n) {
    return {reinterpret_cast<const char*>(p), n};
}

constexpr const char* kStructureWords[16] = {
    "UNIT",   "BLOCK",  "ELEMENT", "LEVEL1",  "LEVEL2",  "LEVEL3",  "LEVEL4",  "LEVEL5",
    "LEVEL6", "LEVEL7", "LEVEL8",  "LEVEL9",  "LEVEL10", "LEVEL11", "LEVEL12", "LEVEL13"};

}  // namespace

// The mask keeps the index within 0 to 15 for any byte: 0x10 gives UNIT, 0x13 LEVEL1 and 0x1F
// LEVEL13.
const char* StructureWord(std::uint8_t tag) { return kStructureWords[tag & 0x0F]; }

bool ReadRecord(const std::uint8_t* d, std::size_t avail, Record& r) {
    if (avail == 0) return false;
    // From here a false result can leave r partly filled, so use it only after true.
    r = Record{};
    r.tag = d[0];
    r.cls = ClassOf(r.tag);
    switch (r.cls) {
        case RecordClass::Group:
        case RecordClass::Skip: {
            if (avail < 6) return false;
            r.sub = d[1];
            const std::size_t len = GetLe(d + 2, 4);
            // Subtracting from avail, already known to be at least 6, avoids a sum that could wrap
            // for a huge len.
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
            const std::size_t len = GetLe(d + 2, 4);
            const std::size_t n = d[6];
            // The length counts the name-length byte and the name: it can be neither shorter
            // than those nor run past the bytes that are there.
            if (len < 1 + n || len > avail - 6) return false;
            r.name = View(d + 7, n);
            r.headSize = 7 + n;
            // With len 10 and n 3 the head is 10 bytes, the body 10 - 1 - 3 = 6 and the whole
            // record 16.
            r.body = View(d + 7 + n, len - 1 - n);
            r.size = 6 + len;
            return true;
        }
        case RecordClass::Item: {
            if (avail < 2) return false;
            const std::size_t n = d[1];
            const unsigned w = ValueLengthWidth(r.tag);
            if (n + w > avail - 2) return false;
            const std::size_t v = GetLe(d + 2 + n, w);
            const std::size_t head = 2 + n + w;
            if (v > avail - head) return false;
            r.name = View(d + 2, n);
            r.headSize = head;
            r.body = View(d + head, v);
            r.size = head + v;
            return true;
        }
        case RecordClass::Column:
        case RecordClass::Cell:
        case RecordClass::RowEnd: {
            std::string_view text;
            r.size = ReadListRecord(d, avail, text);
            if (r.size == 0) return false;
            // A column's name follows its length byte; a cell's value follows its length.
            if (r.cls == RecordClass::Column) {
                r.name = text;
                r.headSize = 2;
            } else if (r.cls == RecordClass::Cell) {
                r.body = text;
                // A 300-byte value with a two-byte length has size 303, so the head is 3.
                r.headSize = r.size - text.size();
            } else {
                r.headSize = 1;
            }
            return true;
        }
        case RecordClass::Unknown:
            break;
    }
    return false;
}

}  // namespace ncimage
