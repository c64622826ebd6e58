#pragma once
// Hand-made block images for the in-library data manager: records, items, columns, row values
// and skipped records, put into the read area as a block read would put them.
#include "RUV/DATAAPI/ZDMAPI.h"
#include "legacy/DataManager/NcDataArea.h"
#include "platform/CmmBlock.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace ncfixture {

// The message pools that the block requests take their blocks from, set up once per program.
inline bool MessagePools() {
    static const bool ready = CMM_Init_Mem(nullptr) == 1;
    return ready;
}

using Bytes = std::vector<std::uint8_t>;

inline void Put(Bytes& b, std::uint64_t v, int width) {
    for (int i = 0; i < width; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
inline Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}
inline Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// A structural record of `level` with content kind `kind` (0 nested, 1 single, 2 multiple).
inline Bytes Rec(int level, int kind, const std::string& name, const Bytes& content) {
    Bytes b{static_cast<std::uint8_t>(0x10 + level), static_cast<std::uint8_t>(kind)};
    Put(b, 1 + name.size() + content.size(), 4);
    b.push_back(static_cast<std::uint8_t>(name.size()));
    b.insert(b.end(), name.begin(), name.end());
    b.insert(b.end(), content.begin(), content.end());
    return b;
}
inline int Width(std::uint8_t tag) { return (tag & 7) == 0 ? 1 : (tag & 7) == 1 ? 2 : 4; }
// The value length of a tag's width.
inline Bytes Length(std::uint8_t tag, std::size_t n) {
    Bytes b;
    Put(b, n, Width(tag));
    return b;
}
// A single item: tag 0x20-0x22 or 0x28-0x2A.
inline Bytes Item(std::uint8_t tag, const std::string& name, const std::string& value) {
    return Cat({{tag, static_cast<std::uint8_t>(name.size())}, Text(name), Length(tag, value.size()), Text(value)});
}
inline Bytes Item(const std::string& name, const std::string& value) { return Item(0x20, name, value); }
inline Bytes Col(const std::string& name) { return Cat({{0x30, static_cast<std::uint8_t>(name.size())}, Text(name)}); }
// A row value: tag 0x40-0x42 or 0x48-0x4A.
inline Bytes Val(std::uint8_t tag, const std::string& value) {
    return Cat({{tag}, Length(tag, value.size()), Text(value)});
}
inline Bytes Val(const std::string& value) { return Val(0x40, value); }
inline const Bytes kRowEnd{0x4F};
inline Bytes Skip(std::size_t n) {
    Bytes b{0x50, 0};
    Put(b, n, 4);
    b.insert(b.end(), n, 0xEE);
    return b;
}

// Puts an image into the read area as a block read does; answers its JobDataKey.
inline std::uint32_t Load(const Bytes& image) {
    ZDMAPI_SetAreaSizes(legacydm::kReadImageSize, legacydm::kDataAreaSize);
    ZDMAPI_Init();
    const ZdmAreas& a = ZDMAPI_Areas();
    std::memset(a.image, 0, a.read->size);
    if (!image.empty()) std::memcpy(a.image, image.data(), image.size());
    a.read->size = static_cast<std::uint32_t>(image.size());
    const std::uint32_t low = (a.read->ncDataKey & 0xFFFFFF) + 1;
    a.read->ncDataKey = 0x01000000u | (low > 0xFFFFFF ? 1u : low);
    return a.read->ncDataKey;
}

}  // namespace ncfixture
