#pragma once
// Message blocks: a header followed by the data area, 96 bytes in the small-block pool (1) and
// 4096 in the large-block pool (2); messages are chains linked through pst_next. Blocks are
// handed between tasks by pointer; the header uses native pointers, so it is larger than the
// machine's 64 bytes on a 64-bit build (what crosses a socket is written field by field).
//
// Status codes (ErrCode of the ERROR_INFO; CMM_OK on success).
#include "platform/ErrorInfo.h"

#include <cstddef>
#include <cstdint>

inline constexpr std::uint32_t CMM_OK = 0x6100;            // normal completion
inline constexpr std::uint32_t CMM_E_PARAM = 0x6151;       // bad pool or count, or a block still queued
inline constexpr std::uint32_t CMM_E_SHORT = 0x6152;       // not enough free blocks
inline constexpr std::uint32_t CMM_E_FREELIST = 0x6153;    // a free list corrupted
inline constexpr std::uint32_t CMM_E_OUTSIDE = 0x6154;     // a block outside its pool
inline constexpr std::uint32_t CMM_E_NOT_IN_USE = 0x6155;  // a block released that is not in use
inline constexpr std::uint32_t CMM_E_NEARLY_FULL = 0x6156; // refused by the guarded get

inline constexpr std::uint16_t CMM_POOL_SMALL = 1;
inline constexpr std::uint16_t CMM_POOL_LARGE = 2;
inline constexpr std::size_t CMM_SMALL_DATA = 96;
inline constexpr std::size_t CMM_LARGE_DATA = 4096;
inline constexpr int CMM_SMALL_COUNT = 200;
inline constexpr int CMM_LARGE_COUNT = 6000;
inline constexpr int CMM_SEM = 109;  // guards both pools
inline constexpr int CMM_LINK_HEADER_WORDS = 5;

struct CmmBlock {
    CmmBlock* pst_link;       // queue link: next block in whatever queue holds the message
    CmmBlock* pst_prev;       // second queue link, used by the command layer's lists
    CmmBlock* pst_next;       // next block of the same message (null in the last)
    std::uint8_t* pst_data;   // the block's data area
    std::uint16_t id_get_task;  // task that took the block
    std::uint16_t us_use;       // 1 while taken, 0 while free
    std::uint16_t us_poolNo;    // CMM_POOL_SMALL or CMM_POOL_LARGE
    std::uint16_t us_size;      // bytes used in this block's data area
    std::uint16_t us_module;    // module id of the block's current owner (TRS module ids)
    std::uint16_t id_send_evt;  // event flag the block was posted to
    std::uint16_t us_msg_kind;
    std::uint16_t us_msg_type;
    std::uint32_t ul_evt_code;    // link event code
    std::uint32_t ul_evt_result;  // link event result
    std::uintptr_t ul_evt_arg;    // link event argument (a connection handle)
    std::uint32_t ul_link_hdr[CMM_LINK_HEADER_WORDS];  // link header; all -1 in a link-event block
};

// Creates semaphore CMM_SEM and frees every block (0 when the semaphore cannot be made).
int CMM_Init_Mem(ERROR_INFO* err);
// Gives semaphore CMM_SEM back, so that a later start can initialise the pools again.
int CMM_Term_Mem(ERROR_INFO* err);
// Takes a chain of count blocks (1-200 small, 1-6000 large) for the task.
int CMM_Get_Mem(std::uint16_t taskId, std::uint16_t poolNo, int count, CmmBlock** first, ERROR_INFO* err);
// As CMM_Get_Mem, but refused with CMM_E_NEARLY_FULL while more than 90 % of the pool is in use.
int CMM_Get_MemGuarded(std::uint16_t taskId, std::uint16_t poolNo, int count, CmmBlock** first, ERROR_INFO* err);
// Returns every block of the chain to its pool; a chain with any bad block returns nothing.
int CMM_Free_Mem(CmmBlock* first, ERROR_INFO* err);

// Free and used blocks of both pools: {small free, small used, large free, large used}.
void CMM_GetCounters(std::uint32_t counters[4]);
