#pragma once
// State shared by the BMCC sources.
#include <cstdint>

namespace bmccb {

// Takes one of BMCC's semaphores in tries of 3000 ms, writing a system-log line after each failed
// try; a failed release is fatal.
void Lock(int sem, const char* file, int line);
void Unlock(int sem);

// Start values of the link error table, the link sockets and the ready flags.
void ResetLinkTables();
// The socket of a module's port as last reported connected (0 none).
std::int32_t LinkSocket(std::uint32_t module, std::uint32_t port);

// Start values of the supervision table; reloads the countdown of a link after an echo.
void ResetSupervision();
void ReloadSupervision(std::uint32_t module, std::uint32_t port);
// A link that connected is taken into the supervision anew (with its new socket) at the next
// tick, also when it went down and came up again between two ticks.
void RestartSupervision(std::uint32_t module, std::uint32_t port);
void SupervisionTask(void* unused);

[[noreturn]] void Fatal(std::uint16_t point);

}  // namespace bmccb

#define BMCC_LOCK(sem) ::bmccb::Lock((sem), __FILE__, __LINE__)
