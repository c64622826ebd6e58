#pragma once
// Byte layout of a resource container, the data of a module's resource table. Written by the
// resource compiler (tools/w32rc), read by the module calls. All numbers little-endian:
//
//   0   8 bytes   magic "W32RSRC1"
//   8   u32       total size of the container in bytes, this header included
//   12  u32       number of entries
//   16  entries, 16 bytes each: u32 type key offset, u32 name key offset, u32 data offset,
//       u32 data size (offsets from the start of the container)
//   then the zero-terminated keys and the data.
//
// A key is "#" and a decimal number for a numeric type or name (as MAKEINTRESOURCE gives), else
// the name in upper case. String-table texts are entries of type "#6" (RT_STRING) named "#<id>",
// their data the text's bytes without a terminating zero.
#include <cstddef>
#include <cstdint>

namespace w32::rsrc {

inline constexpr char kMagic[8] = {'W', '3', '2', 'R', 'S', 'R', 'C', '1'};
inline constexpr std::size_t kHeaderSize = 16;
inline constexpr std::size_t kEntrySize = 16;
inline constexpr unsigned kStringType = 6;

// The symbol under which a shared object carries its container.
inline constexpr const char* kSymbol = "w32_resource_container";

}  // namespace w32::rsrc
