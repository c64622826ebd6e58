#pragma once
// Message queues of the link layer: up to 100 first-in first-out lists of message blocks chained
// through the block's queue link, numbered in the order of their creation. One semaphore guards
// all of them.
#include "platform/CmmBlock.h"
#include "platform/ErrorInfo.h"

#include <cstdint>

inline constexpr std::uint32_t kMsgQueueMax = 100;

// Sets the queue service up with its guarding semaphore (created by the caller); no queue exists.
void InitMsgQueues(int semId);
// Forgets every queue (the blocks in them are not released: their pool is rebuilt at each start).
void ResetMsgQueues();

// The next free queue number; 0 with 0x6189 once 100 queues exist.
int CreateMsgQueue(std::uint32_t caller, std::uint32_t* queue, ERROR_INFO* status);
// Appends the block; its queue link becomes null. 0x6189 for a queue that does not exist.
int PostMsgQueue(std::uint32_t caller, std::uint32_t queue, CmmBlock* block, ERROR_INFO* status);
// Takes the first block (null when empty); its queue link is left as it was.
int GetMsgQueue(std::uint32_t caller, std::uint32_t queue, CmmBlock** block, ERROR_INFO* status);
// Takes `block` out of the queue wherever it sits; false when it is not there.
bool RemoveMsgQueue(std::uint32_t queue, CmmBlock* block);

// Takes a platform semaphore, trying again while the wait only timed out; false when the
// semaphore does not exist (any other failure).
bool LockRetry(int semId, std::uint32_t timeoutMs);
void Unlock(int semId);
