#pragma once
// The largest job image that the stand-in job server serves: the read answer (9 bytes of code,
// result and length, a 5-byte parameter head, then the image) must fit in one host-link frame.
#include "base/ZIBPC/ZibpcFrame.h"

#include <cstddef>

inline constexpr std::size_t kMaxServedImage = kZibpcMaxData - 9 - 5;
