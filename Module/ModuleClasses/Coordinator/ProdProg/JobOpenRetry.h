#pragma once
// The pause between two attempts to open a job: 1000 ms, or the whole number of milliseconds
// (0 to 1000) in the environment variable WOX_JOB_OPEN_RETRY_MS, with which tests shorten the
// twelve retries of an open.
#include <cstdint>

inline constexpr int kJobOpenRetries = 12;

std::uint32_t JobOpenRetryDelayMs();
