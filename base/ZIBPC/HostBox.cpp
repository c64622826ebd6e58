/*
 * Implements a linked FIFO of message blocks shared between tasks. Append and take each hold the
 * numbered semaphore for just the pointer changes, and a failed release calls the caller's fatal
 * function. No flag is set here, so a sender must append first and signal afterwards.
 */
#include "base/ZIBPC/HostBox.h"

#include "platform/KwOsInterface.h"

void HostBoxLock(int semaphore) {
    while (!OSLockObject(semaphore, 2000, nullptr, 0)) {
    }
}

void HostBoxUnlock(int semaphore, void (*fatal)(std::uint32_t), std::uint32_t fatalCode) {
    if (!OSUnlockObject(semaphore, nullptr, 0)) fatal(fatalCode);
}

void HostBoxAppend(int semaphore, HostBox& box, CmmBlock* block, void (*fatal)(std::uint32_t),
                   std::uint32_t fatalCode) {
    HostBoxLock(semaphore);
    block->pst_link = nullptr;
    (box.tail ? box.tail->pst_link : box.head) = block;
    box.tail = block;
    HostBoxUnlock(semaphore, fatal, fatalCode);
}

CmmBlock* HostBoxTake(int semaphore, HostBox& box, void (*fatal)(std::uint32_t), std::uint32_t fatalCode) {
    HostBoxLock(semaphore);
    CmmBlock* b = box.head;
    if (b) {
        box.head = b->pst_link;
        // Taking the last block must clear the tail too, or the next append would link to a block
        // already handed out.
        if (!box.head) box.tail = nullptr;
        b->pst_link = nullptr;
    }
    HostBoxUnlock(semaphore, fatal, fatalCode);
    return b;
}

bool HostBoxHasWork(int semaphore, const HostBox& box, void (*fatal)(std::uint32_t), std::uint32_t fatalCode) {
    HostBoxLock(semaphore);
    const bool work = box.head != nullptr;
    HostBoxUnlock(semaphore, fatal, fatalCode);
    return work;
}
