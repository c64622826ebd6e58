#pragma once
// Test-only time scale of the host link's timers (the 1 s and 60 s connect waits, the 60 s
// keep-alive, the logon manager's 180 s answer wait, and the 3 s receive-block retry, whose 101
// tries span five minutes): the environment variable WOX_HOST_TIME_SCALE, a whole number from 1
// to 600, divides their tick counts (never below one tick), so that tests run in seconds. Unset or
// invalid: 1 (the real durations).
#include <cstdint>

std::int32_t HostScaledTicks(std::int32_t ticks);
