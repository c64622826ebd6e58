#pragma once
// The base programs' platform start, the first step of INIT_AP: the communication trace, the
// message memory, the timers and the timer task. A failure prints "CMM_Init_Mem() ERROR!!" or
// "TIM_InitialTimer() ERROR!!" on the console and answers 0; else 1.
int BasePlatformStart();

inline constexpr int kTimerTaskPriority = 97;
inline constexpr unsigned kTimerTaskStack = 2048;
