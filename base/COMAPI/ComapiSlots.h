#pragma once
// Registrations and receive slots shared by the COMAPI base sources.
#include "platform/CmmBlock.h"

#include <cstdint>

namespace comapib {

inline constexpr int kRegistrationSem = 173;
inline constexpr int kSlotSem = 174;
inline constexpr int kReplySem = 165;

// Takes a semaphore in tries of 1000 ms until it is taken; a semaphore that cannot be taken or
// released is fatal.
void Lock(int sem);
void Unlock(int sem);
[[noreturn]] void Fatal(std::uint16_t point);

// Under kSlotSem: whether the request is on the slot's list, and taking it off.
bool OnSlotList(std::uint32_t slot, const CmmBlock* request);
void Unlink(std::uint32_t slot, CmmBlock* request);

}  // namespace comapib
