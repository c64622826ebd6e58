#pragma once
// The resource counters that the maintenance task reports, read without taking the owners'
// semaphores. `length` is the buffer's size in bytes on the way in and the bytes written on the
// way out; a buffer too small answers 0 and leaves buffer and length unchanged.
#include <cstdint>

// 16 bytes: free and used blocks of pool 1, free and used blocks of pool 2.
int CMM_ReadCounters(void* buffer, std::uint32_t* length);
// 8 bytes: free and used timer slots.
int TIM_ReadCounters(void* buffer, std::uint32_t* length);
