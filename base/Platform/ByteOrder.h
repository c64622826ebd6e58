#pragma once
// Byte order between the network (big-endian) and this host (little-endian).
#include <cstdint>

constexpr std::uint32_t HostToNet32(std::uint32_t v) {
    return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
}
constexpr std::uint32_t NetToHost32(std::uint32_t v) { return HostToNet32(v); }
constexpr std::uint16_t Swap16(std::uint16_t v) { return static_cast<std::uint16_t>(v >> 8 | v << 8); }
