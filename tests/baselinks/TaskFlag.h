#pragma once
// A base task of the test's own: command-code group 0x1000 registered with an event flag that the
// test thread waits on.
#include <cstdint>

namespace baselinks {

inline constexpr std::uint16_t kTestTaskFlag = 995;

// Registers the group once per process.
void RegisterTestTask();
// The command code the flag carried, or 0 when it was not set within the time.
std::uint32_t WaitTaskFlag(int timeoutMs = 5000);

}  // namespace baselinks
