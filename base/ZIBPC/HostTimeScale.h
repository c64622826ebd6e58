#pragma once
// Test-only time scale of the host link's long timers (the 60 s keep-alive and connect waits, the
// logon manager's 180 s answer wait, and the 3 s receive-block retry, whose 101 tries span five
// minutes): the environment variable WOX_HOST_TIME_SCALE, a whole
// number from 1 to 600, divides their tick counts, so that tests run in seconds. Unset or invalid:
// 1 (the real durations).
#include <cstdint>

std::int32_t HostScaledTicks(std::int32_t ticks);
