#pragma once
// The retries of a job open: the pause between two attempts is 1000 ms, or the whole number of
// milliseconds (0 to 1000) in the environment variable WOX_JOB_OPEN_RETRY_MS, with which tests
// shorten the twelve retries of an open.
#include "platform/ErrorReport.h"

#include <cstdint>

inline constexpr int kJobOpenRetries = 12;

std::uint32_t JobOpenRetryDelayMs();

// Whether a failed open of a job that exists is tried again: not when the base answered that its
// server left the open unanswered for the base's whole response wait (50 s). The retries span
// about twelve seconds for a base that is still logging on or lost its logon; a server that does
// not answer would make each of them wait that long again.
bool JobOpenWorthRetrying(const ErrStatus& status);
