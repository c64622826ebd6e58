#pragma once
// The two-word status every platform, unit and coordinator operation fills:
// ErrCode (low 16 bits the check code, high 16 bits the multi-lane scenario code; platform codes
// use the whole word) and SubErrCode (detail code).
#include <cstdint>

struct ERROR_INFO {
    std::uint32_t ErrCode;
    std::uint32_t SubErrCode;
};
