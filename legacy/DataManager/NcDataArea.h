#pragma once
// The data area of the block analysis: a header of eight words and a heap that holds every
// section, item table, name and value of the one data object. Records are linked by their
// offsets in the heap (kNone: no record), so they need no more than word alignment.
#include <cstdint>
#include <cstring>
#include <new>

namespace legacydm {

inline constexpr std::uint32_t kDataAreaSize = 8601600;
inline constexpr std::uint32_t kReadImageSize = 5734368;
inline constexpr std::uint32_t kNone = 0xFFFFFFFF;

struct DataAreaHeader {
    std::uint32_t dataKey;
    std::uint32_t inUse;
    std::uint32_t heapUse;
    std::uint32_t sectionCount;
    std::uint32_t openSections;
    std::uint32_t readArea;  // always 0, the one read area
    std::uint32_t firstSection, lastSection;
};
static_assert(sizeof(DataAreaHeader) == 32, "header of the data area");
inline constexpr std::uint32_t kHeapSize = kDataAreaSize - sizeof(DataAreaHeader);

struct NcSection {
    std::uint32_t path, pathLength;
    std::uint32_t itemType;  // 1 single items, 2 multiple items
    std::uint32_t table;     // SingleData or MultipleData
    std::uint32_t open;
    std::uint32_t next;
};
struct SingleData {
    std::uint32_t count, first, last;
};
struct SingleItem {
    std::uint32_t name, nameLength;
    std::uint32_t value, valueLength, valueType;
    std::uint32_t next;
};
struct MultipleData {
    std::uint32_t columns, firstColumn, lastColumn;
    std::uint32_t rows, firstRow, lastRow;
    std::uint32_t cursor;
};
struct MultipleHeaderItem {
    std::uint32_t name, nameLength, next;
};
struct MultipleItemRecord {
    std::uint32_t first, last, previous, next;
};
struct ItemValue {
    std::uint32_t value, length, type, next;
};

// The data area as the layer sees it (ZDMAPI_Areas().data).
class DataArea {
public:
    explicit DataArea(std::uint8_t* area) : area_(area) {}
    DataAreaHeader& Header() { return *reinterpret_cast<DataAreaHeader*>(area_); }
    std::uint8_t* Heap() { return area_ + sizeof(DataAreaHeader); }

    template <class T>
    T& At(std::uint32_t offset) {
        return *std::launder(reinterpret_cast<T*>(Heap() + offset));
    }
    const std::uint8_t* Bytes(std::uint32_t offset) { return Heap() + offset; }

    // A new record, word-aligned, all fields kNone or 0 as its initialiser gives; false when the
    // heap is exhausted.
    template <class T>
    bool New(std::uint32_t& offset, const T& init) {
        std::uint32_t& use = Header().heapUse;
        const std::uint32_t aligned = (use + 3u) & ~3u;
        if (aligned > kHeapSize || kHeapSize - aligned < sizeof(T)) return false;
        ::new (Heap() + aligned) T(init);
        offset = aligned;
        use = aligned + static_cast<std::uint32_t>(sizeof(T));
        return true;
    }
    // Copies bytes into the heap, unaligned; false when the heap is exhausted.
    bool Copy(const std::uint8_t* bytes, std::uint32_t n, std::uint32_t& offset) {
        std::uint32_t& use = Header().heapUse;
        if (use > kHeapSize || kHeapSize - use < n) return false;
        if (n != 0) std::memcpy(Heap() + use, bytes, n);
        offset = use;
        use += n;
        return true;
    }
    // Aligns the heap use up to a word, as before a record.
    void Align() { Header().heapUse = (Header().heapUse + 3u) & ~3u; }

private:
    std::uint8_t* area_;
};

}  // namespace legacydm
