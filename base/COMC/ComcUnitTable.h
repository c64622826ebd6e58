#pragma once
// The unit/id table: which units' information each MOI information id wants, sent to the modules
// as one COMAPI frame (command 0x2000063), and its text form for hosts.
#include "platform/CmmBlock.h"

#include <cstdint>

namespace comc {

inline constexpr std::uint32_t kCntRegister = 0x2000061;
inline constexpr std::uint32_t kCntSubscribe = 0x2000062;
inline constexpr std::uint32_t kCntUnitTable = 0x2000063;
inline constexpr std::uint32_t kCntGetUnitText = 0x2000065;

// Result codes of the control commands.
inline constexpr std::uint32_t kNotControl = 0x61C5;
inline constexpr std::uint32_t kBadLength = 0x61C6;
inline constexpr std::uint32_t kBadHostAddress = 0x61C7;
inline constexpr std::uint32_t kTooManyIds = 0x61C8;
inline constexpr std::uint32_t kUnknownId = 0x61C9;
inline constexpr std::uint32_t kTwiceId = 0x61CA;
inline constexpr std::uint32_t kTooManyUnits = 0x61CB;
inline constexpr std::uint32_t kUnknownUnit = 0x61CC;
inline constexpr std::uint32_t kTwiceUnit = 0x61CD;
inline constexpr std::uint32_t kCountMismatch = 0x61CE;
inline constexpr std::uint32_t kNotRegistered = 0x61CF;
inline constexpr std::uint32_t kTableFull = 0x61D0;

// The current table message (a whole frame in one large block); CTL only.
const CmmBlock* CurrentUnitTable();

}  // namespace comc
