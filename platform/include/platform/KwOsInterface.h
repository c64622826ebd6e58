#pragma once
// The module's real-time OS interface: numbered tasks, binary semaphores, event flags that carry
// a pointer-wide value, task sleep and wake-up, memory pools, the system date and time, and the
// layer's error box.
//
// Every operation but Kw_GetMilliSec and OSErrorCall takes an ERROR_INFO pointer (may be null)
// and a check flag as its last two arguments and answers 1 for success, 0 for failure (see
// Kw_SetResult). Any thread may call the layer: a thread it did not create gets a task entry on
// its first call that needs one, released again when the thread ends.
//
// A deleted task ends even while it is blocked in a layer wait, a sleep or a stand-in call that
// observes an end request (sockets, waits): the wait unwinds the task's stack.
#include "platform/ErrorInfo.h"

#include <cstdint>

// Result codes of the layer (0 is success).
enum : std::uint32_t {
    KW_E_NOOBJ = 0xE001,    // the object does not exist
    KW_E_NOMEM = 0xE002,    // out of memory
    KW_E_PARAM = 0xE003,    // bad parameter (range, missing output, bad mode)
    KW_E_TIMEOUT = 0xE004,  // time-out (never shown in the error box)
    KW_E_FULL = 0xE005,     // no free entry
    KW_E_WAITING = 0xE006,  // internal state of a wait record
    KW_E_ID = 0xE007,       // bad id: not created, already created, or out of range
    KW_E_NOTSUP = 0xE008,   // not supported on the PC
    KW_E_SYSTEM = 0xE009,   // a system call failed, or the layer is already initialised
};

inline constexpr int KW_TASK_MAX = 255;   // task ids 0 to 254
inline constexpr int KW_SEM_MAX = 1024;   // semaphore ids 0 to 1023
inline constexpr int KW_FLAG_MAX = 1024;  // flag ids 0 to 1023
inline constexpr int KW_POOL_MAX = 16;    // pool ids 0 to 15
inline constexpr int KW_WAIT_IDS_MAX = 64;
inline constexpr std::uint32_t KW_FOREVER = 0xFFFFFFFFu;
inline constexpr std::uint32_t KW_MIN_STACK = 64 * 1024;  // smaller requests are raised to this

// Event-flag states (Kw_GetFlagInfo).
inline constexpr std::uint8_t KW_FLAG_NONE = 0x00;
inline constexpr std::uint8_t KW_FLAG_CLEAR = 0x80;
inline constexpr std::uint8_t KW_FLAG_SET = 0x81;

// Event-flag attributes: 0 stays set, 1 cleared by the waiter it releases, 2 cleared once every
// waiter it can release in one set has been released.
inline constexpr int KW_ATTR_KEEP = 0;
inline constexpr int KW_ATTR_ONE = 1;
inline constexpr int KW_ATTR_ALL = 2;

// Kw_SetFlag operations.
inline constexpr int KW_FLAG_OR = 0;
inline constexpr int KW_FLAG_AND = 1;
inline constexpr int KW_FLAG_XOR = 2;
inline constexpr int KW_FLAG_ASSIGN = 3;

using KwTaskEntry = void (*)(void* arg);

// Common end of every operation: stores {code, 0} in the status when given; answers 1 for code 0.
// With the check flag set, a code other than 0 and 0xE004 first calls OSErrorCall.
int Kw_SetResult(std::uint32_t code, ERROR_INFO* err, int chk);

// The layer's error box: writes "OSErrorCall() called." (title "KwOsInterface") to the trace and
// to standard error, and returns at once.
void OSErrorCall();

// --- Tasks -----------------------------------------------------------------------------------

// Initialises the layer once per process (0xE009 when already done): the caller becomes task 1,
// semaphores 0 to 2 and pool 0 are taken.
int Kw_Init(ERROR_INFO* err, int chk);

// Creates a task: start mode 1 runs it at once, 0 leaves it suspended until Kw_StartTask; any
// other mode or a priority outside 0 to 126 is 0xE003; a full table 0xE005. The first created
// task gets id 2. Stacks are at least KW_MIN_STACK.
int Kw_CreateTask(int startMode, KwTaskEntry entry, void* arg, int priority, std::uint32_t stackSize,
                  std::uint16_t* taskId, ERROR_INFO* err, int chk);
int Kw_StartTask(std::uint16_t taskId, ERROR_INFO* err, int chk);
// Ends another task (0xE007 for id 0, a free entry or an id above 254) and frees its id.
int Kw_DeleteTask(std::uint16_t taskId, ERROR_INFO* err, int chk);
// Id 0 ends the calling task (does not return when it is a layer task); another id is
// Kw_DeleteTask, answering 0xE001 for a free entry.
int Kw_ExitTask(std::uint16_t taskId, ERROR_INFO* err, int chk);
// The calling thread's task id (a missing output is 0xE003).
int Kw_GetTaskId(std::uint16_t* taskId, ERROR_INFO* err, int chk);
// Sleeps until woken or the time runs out (0: yield once; KW_FOREVER: no limit). A time-out
// answers 0 with 0xE004, without the box.
int Kw_Sleep(std::uint32_t ms, ERROR_INFO* err, int chk);
// Wakes the task's sleep (0: the caller); a wake-up given outside a sleep ends the next at once.
int Kw_WakeTask(std::uint16_t taskId, ERROR_INFO* err, int chk);

// --- Semaphores ------------------------------------------------------------------------------

// Creates binary semaphores first to last (0xE003 unless 0 <= first <= last <= 1023; 0xE007 for
// an id already in use, and then none of the range is kept).
int Kw_CreateSem(int first, int last, ERROR_INFO* err, int chk);
// Releases the ids first to last again so that their owner can create them anew (0xE003 for a bad
// range, 0xE007 for an id not created; ids 0 to 2 of the layer cannot be deleted).
int Kw_DeleteSem(int first, int last, ERROR_INFO* err, int chk);
int OSLockObject(int semId, std::uint32_t timeoutMs, ERROR_INFO* err, int chk);
int OSUnlockObject(int semId, ERROR_INFO* err, int chk);

// --- Event flags -----------------------------------------------------------------------------

// Creates flags first to last, clear with value 0 (0xE003 for a bad range or attribute, 0xE007
// for a flag already created, and then none of the range is kept).
int Kw_CreateFlag(int first, int last, int attr, ERROR_INFO* err, int chk);
// Releases flags first to last again; waiters on them are released with 0xE007.
int Kw_DeleteFlag(int first, int last, ERROR_INFO* err, int chk);
// Sets the flag, combining its value with `value` by the operation (KW_FLAG_OR ... ASSIGN), and
// releases the waiters it can.
int Kw_SetFlag(std::uint16_t callerCode, int flagId, std::uintptr_t value, int op, ERROR_INFO* err,
               int chk);
// Waits until one of the flags is set; gives its id and value (only when both outputs are given).
int OSWaitAnyEvent(std::uint16_t waitCode, int count, const std::uint16_t* flagIds, std::uint32_t timeoutMs,
                   std::uint16_t* firedId, std::uintptr_t* value, ERROR_INFO* err, int chk);
// Waits until all the flags are set.
int Kw_WaitAllFlags(std::uint16_t waitCode, int count, const std::uint16_t* flagIds, std::uint32_t timeoutMs,
                    ERROR_INFO* err, int chk);
int Kw_ClearFlag(int flagId, ERROR_INFO* err, int chk);
int Kw_ClearFlags(int count, const std::uint16_t* flagIds, ERROR_INFO* err, int chk);
int Kw_SetFlagAttr(int count, const std::uint16_t* flagIds, int attr, ERROR_INFO* err, int chk);
int Kw_GetFlagInfo(int flagId, std::uint8_t* state, std::uint8_t* attr, std::uintptr_t* value, ERROR_INFO* err,
                   int chk);

// --- Memory pools (bookkeeping over the heap) ------------------------------------------------

// Takes the first free pool entry (size 0: 0xE003; none free: 0xE005). The base is not used.
int Kw_CreatePool(std::uint32_t size, std::uintptr_t base, std::int16_t* poolId, ERROR_INFO* err, int chk);
int Kw_DeletePool(std::int16_t poolId, ERROR_INFO* err, int chk);
int Kw_AllocPool(std::int16_t poolId, std::uint32_t size, void** block, ERROR_INFO* err, int chk);
int Kw_FreePool(std::int16_t poolId, void* block, ERROR_INFO* err, int chk);

// --- Date and time ---------------------------------------------------------------------------

// True when the date is valid for the setters: 1980 or later, month 1-12, day within the month
// (Gregorian leap years), hour 0-23, minute and second 0-59.
bool Kw_IsValidDate(std::uint16_t year, std::uint8_t month, std::uint8_t day, std::uint8_t hour,
                    std::uint8_t minute, std::uint8_t second);

int OSGetDate(std::uint16_t* year, std::uint8_t* month, std::uint8_t* day, std::uint8_t* hour,
              std::uint8_t* minute, std::uint8_t* second, ERROR_INFO* err, int chk);
int OSSetDate(std::uint16_t year, std::uint8_t month, std::uint8_t day, std::uint8_t hour, std::uint8_t minute,
              std::uint8_t second, ERROR_INFO* err, int chk);
int Kw_GetLocalDate(std::uint16_t* year, std::uint8_t* month, std::uint8_t* day, std::uint8_t* hour,
                    std::uint8_t* minute, std::uint8_t* second, ERROR_INFO* err, int chk);
int Kw_SetLocalDate(std::uint16_t year, std::uint8_t month, std::uint8_t day, std::uint8_t hour,
                    std::uint8_t minute, std::uint8_t second, ERROR_INFO* err, int chk);
// The zone's bias in minutes, and 60 when the zone has a daylight bias, else 0.
int Kw_GetTimeZone(std::int32_t* bias, std::int32_t* daylight, ERROR_INFO* err, int chk);
int Kw_SetTimeZone(std::int32_t bias, std::int32_t daylightBias, ERROR_INFO* err, int chk);

// Milliseconds from the 64-bit performance counter, truncated to 32 bits; the high word is 0.
int OSGetSystemTime(std::uint32_t* ms, std::uint32_t* high, ERROR_INFO* err, int chk);
// The same count; answers 1 and takes no status.
int Kw_GetMilliSec(std::uint32_t* ms, std::uint32_t* high);
