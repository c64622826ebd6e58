#pragma once
// The module side of the command layer on link type 3: takes the module information that the
// base sends with command 0x2022 (no reply), answers every other command that expects a reply
// with an error reply (result 0x7025), drops commands without reply, and disposes of replies that
// no request of the module waits for (result 0x7022 written into them).
#include "platform/CmmBlock.h"
#include "platform/ErrorInfo.h"

#include <cstdint>

inline constexpr std::uint32_t kComapiOk = 0x6100;
inline constexpr std::uint32_t kComapiNoWaiter = 0x7022;
inline constexpr std::uint32_t kComapiNoRequestToFail = 0x7023;
inline constexpr std::uint32_t kComapiAlreadyInit = 0x7024;
inline constexpr std::uint32_t kComapiNoReceiver = 0x7025;
inline constexpr std::uint32_t kComapiUnknownType = 0x7026;
inline constexpr std::uint32_t kComapiMissing = 0x7031;
inline constexpr std::uint32_t kComapiBadLocalValue = 0x7039;
inline constexpr std::uint32_t kComapiLinkFailed = 0x703B;
inline constexpr std::uint32_t kComapiLocalValueNotSet = 0x703F;
inline constexpr std::uint32_t kComapiBadSlot = 0x7043;
inline constexpr std::uint32_t kComapiZeroSequence = 0x7044;
inline constexpr std::uint32_t kComapiBadModuleInfo = 0x7017;

inline constexpr std::uint32_t kCommandModuleInfo = 0x2022;
inline constexpr std::uint32_t kModuleInfoSize = 41;

int COMAPI_Init(ERROR_INFO* status);
// Releases the layer's semaphores and flags.
void COMAPI_Term();
// Receiver of link type 3 frames; the message is always released or sent on.
int COMAPI_Receive(std::uint32_t caller, CmmBlock* message, ERROR_INFO* status);
// Link failure of link type 3: every waiting reply slot fails with {0x703B, reported bits}.
void COMAPI_LinkFailureNotice(std::uint32_t linkType);
// Local value 1 (first word of the module information) or 2 (module position).
int COMAPI_ReadLocalValue(std::uint32_t number, std::uint32_t* value, ERROR_INFO* status);
// The last module information (41 bytes); 0 with 0x703F while none has come.
int COMAPI_ReadModuleInfo(std::uint8_t out[kModuleInfoSize], ERROR_INFO* status);
