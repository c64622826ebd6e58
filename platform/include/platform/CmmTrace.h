#pragma once
// The communication trace: a message trace of blocks passing between modules and a system log.
// Both switches are off after TRS_Init and nothing in the module switches them on; while a switch
// is off its call returns at once without touching the block.
#include "platform/CmmBlock.h"

#include <cstdint>

inline constexpr int TRS_TRACE_SEM = 171;
inline constexpr int TRS_LOG_SEM = 172;
inline constexpr std::uint16_t TRS_SENT = 1;
inline constexpr std::uint16_t TRS_RECEIVED = 2;
inline constexpr int TRS_MODULE_IDS = 24;

// Creates semaphores 171 and 172 (their results are not checked); both switches off.
void TRS_Init();
// Gives the two semaphores back.
void TRS_Term();
// Message trace of a block sent (TRS_SENT) or received by the module.
void TRS_TraceBlock(std::uint16_t moduleId, std::uint16_t direction, const CmmBlock* block);
// System-log line of the module.
void TRS_SysLog(std::uint16_t moduleId, const char* text);
// The module's name, blank-padded to eight characters ("        " for an id outside 1 to 24).
const char* TRS_ModuleName(std::uint16_t moduleId);
