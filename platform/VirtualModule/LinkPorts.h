#pragma once
// The two TCP ports of the module links ("PortNumber0" and "PortNumber1" of [WOXBASE] in
// WoxBase.ini), 53000 and 53001 unless both keys are present and valid.
#include <cstdint>

namespace vmodule {

inline constexpr std::uint16_t kDefaultPort0 = 53000;
inline constexpr std::uint16_t kDefaultPort1 = 53001;

// Checks the two key values (null or empty = missing): each a whole decimal number not above
// 0xFFFF, the second different from the first. Answers 0 and fills `ports`, or the cause
// (0x1004 a missing key, 0x1005 an invalid value) and leaves `ports` as it was.
std::uint32_t ParseLinkPorts(const char* value0, const char* value1, std::uint16_t ports[2]);

// Reads the ports from WoxBase.ini once per library load (the defaults stay on any failure).
void LoadLinkPorts();
// Port of link 0 or 1.
std::uint16_t LinkPort(int index);

}  // namespace vmodule
