#pragma once
// The 100 ms timer service: timers count down one tick per run of the timer task and call their
// callback when due. Callbacks run with the timer semaphore held, so they must not start or
// cancel a timer; the system's callbacks only set an event flag.
#include "platform/ErrorInfo.h"

#include <cstdint>

inline constexpr std::uint32_t TIM_OK = 0x6100;
inline constexpr std::uint32_t TIM_E_FULL = 0x6102;      // no free timer record
inline constexpr std::uint32_t TIM_E_WOKEN = 0x6103;     // the timer task's sleep ended early
inline constexpr std::uint32_t TIM_E_TICKS = 0x6157;     // negative tick count; cancel by another owner
inline constexpr std::uint32_t TIM_E_NOT_FOUND = 0x6158; // cancel of a timer that is not running

inline constexpr int TIM_RECORDS = 1100;
inline constexpr int TIM_SEM = 110;
inline constexpr std::uint32_t TIM_TICK_MS = 100;
inline constexpr int TIM_TASK_PRIORITY = 97;

struct TimRecord;
// Called with (0, the timer's record, user data); answers 0 to be called again at the next tick,
// anything else when done.
using TimCallback = int (*)(std::uint16_t zero, TimRecord* timer, std::uint32_t userData);

// Creates semaphore TIM_SEM and empties the timer lists.
int TIM_InitialTimer(ERROR_INFO* err);
// Gives semaphore TIM_SEM back, so that a later start can initialise the timers again.
int TIM_TermTimer(ERROR_INFO* err);
// Starts a timer that fires at the (ticks + 1)-th tick; a cyclic one then every `ticks` ticks.
// All records in use: TIM_E_FULL (the caller treats it as fatal).
int TIM_StartTimer(int cyclic, std::int32_t ticks, TimCallback callback, std::uint32_t userData,
                   std::uint16_t owner, TimRecord** timer, ERROR_INFO* err);
// Stops a running timer of the owner: TIM_E_NOT_FOUND when it is not running, TIM_E_TICKS when
// another owner started it.
int TIM_CancelTimer(TimRecord* timer, std::uint16_t owner, ERROR_INFO* err);
// One tick over the running timers (what the timer task does every TIM_TICK_MS).
int TIM_Tick(ERROR_INFO* err);
// The timer task's entry (Kw_CreateTask with TIM_TASK_PRIORITY): a tick every 100 ms for ever;
// a failure parks the task.
void TIM_TimerTask(void* unused);
// {free records, used records}.
void TIM_GetCounters(std::uint32_t counters[2]);
