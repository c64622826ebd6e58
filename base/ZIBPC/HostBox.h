#pragma once
// A task's box: a FIFO queue of message blocks (linked through pst_link) guarded by one of the
// task's numbered semaphores, beside the event flag that wakes the task. Senders append, the
// owning task takes from the head; the block belongs to whoever took it.
#include "platform/CmmBlock.h"

#include <cstdint>

struct HostBox {
    std::uint16_t id = 0;
    CmmBlock* head = nullptr;
    CmmBlock* tail = nullptr;
};

// Takes the semaphore in waits of 2000 ms, again until it is taken.
void HostBoxLock(int semaphore);
// Gives it back; a failure is the owner's fatal stop `fatalCode`.
void HostBoxUnlock(int semaphore, void (*fatal)(std::uint32_t), std::uint32_t fatalCode);

// Appends under the semaphore; the caller sets the flag.
void HostBoxAppend(int semaphore, HostBox& box, CmmBlock* block, void (*fatal)(std::uint32_t),
                   std::uint32_t fatalCode);
// The oldest block (its queue link cleared), or null.
CmmBlock* HostBoxTake(int semaphore, HostBox& box, void (*fatal)(std::uint32_t), std::uint32_t fatalCode);
// True when the box holds a block.
bool HostBoxHasWork(int semaphore, const HostBox& box, void (*fatal)(std::uint32_t), std::uint32_t fatalCode);
