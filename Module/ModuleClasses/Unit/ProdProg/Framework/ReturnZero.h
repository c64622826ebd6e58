#pragma once
// The stub of the machine-side services that the checker has not (object registration, lists of
// registered units): whatever it is asked, it answers 0.
#include <cstdint>

template <typename... Args>
constexpr std::int16_t ReturnZero(const Args&...) {
    return 0;
}
