#pragma once
// The table set of the dual-head (Kes) module checks that the running build carries, chosen by
// the release profile's kesTables switches. The variants stand in release order, so a rule that
// holds from one variant on compares with it.
#include <cstdint>

namespace kes {

enum class Variant : std::uint8_t {
    None,  // the build checks no dual-head module against these tables
    R0020, // releases 0020 and 0026
    R0028,
    R0032, // releases 0032 to 0037
    R0043,
    R0047,
    R0052,
    R0100, // releases 0100 to 0118
    R0121, // releases 0121 to 0130
    R0131, // releases 0131 to 0200
};

// The variant of the running build's profile.
Variant CurrentVariant();

// The machine class of a module with two heads, two stages and two parts cameras: the only class
// that these tables check.
inline constexpr std::int32_t kDualHeadClass = 6;

}  // namespace kes
