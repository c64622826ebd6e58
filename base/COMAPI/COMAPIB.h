#pragma once
// The base side of the command layer: the base's tasks register command-code groups, receive
// the commands COMC routes to this base (read in pieces of any size), answer them and send
// commands without reply. Frames are a 60-byte big-endian header and the payload in a chain of
// message blocks (the first holds the header and up to 4036 payload bytes, each further block
// the next 4096).
//
// COMAPI_Init is declared in base/Main/ApEntries.h. Status codes start at {0x6100, 0}.
#include "base/Main/ApEntries.h"
#include "platform/CmmBlock.h"
#include "platform/ErrorInfo.h"

#include <cstdint>

inline constexpr std::uint32_t COMAPI_OK = 0x6100;
inline constexpr std::uint32_t COMAPI_E_NO_WAITER = 0x7022;      // a reply no request waits for
inline constexpr std::uint32_t COMAPI_E_ALREADY_INIT = 0x7024;   // the reply slots were made before
inline constexpr std::uint32_t COMAPI_E_NO_TASK = 0x7025;        // no task registered for the group
inline constexpr std::uint32_t COMAPI_E_FRAME_TYPE = 0x7026;     // a type other than 128, 129, 130
inline constexpr std::uint32_t COMAPI_E_REFUSED = 0x702B;        // COMC refused the frame
inline constexpr std::uint32_t COMAPI_E_NO_ADDRESS = 0x702C;     // an address argument missing
inline constexpr std::uint32_t COMAPI_E_TOO_LONG = 0x702E;       // payload above 81,920,000 bytes
inline constexpr std::uint32_t COMAPI_E_NO_DATA = 0x702F;        // payload missing, length not 0
inline constexpr std::uint32_t COMAPI_E_MISSING = 0x7031;        // an argument missing
inline constexpr std::uint32_t COMAPI_E_TABLE_FULL = 0x7033;     // registration table full
inline constexpr std::uint32_t COMAPI_E_REGISTERED = 0x7034;     // group already registered
inline constexpr std::uint32_t COMAPI_E_NOT_REGISTERED = 0x7035; // no registration, or another code
inline constexpr std::uint32_t COMAPI_E_BUFFER_SIZE = 0x7036;    // negative buffer size
inline constexpr std::uint32_t COMAPI_E_NO_FRAME = 0x7037;       // no frame pending
inline constexpr std::uint32_t COMAPI_E_NO_REQUEST = 0x7038;     // the handle names no pending request
inline constexpr std::uint32_t COMAPI_E_HOST_PORT = 0x7041;      // bad host port in the source
inline constexpr std::uint32_t COMAPI_E_DEST_FLAGS = 0x7045;     // destination flags not 0, 0x04, 0x80
inline constexpr std::uint32_t COMAPI_E_STATION = 0x7047;        // bad station address
inline constexpr std::uint32_t COMAPI_E_SOURCE = 0x7048;         // the source is not this base
inline constexpr std::uint32_t COMAPI_E_NO_BLOCKS = 0x7049;      // no message blocks

inline constexpr std::uint32_t kComapiMaxPayload = 81920000;
inline constexpr std::uint16_t kComapiModuleKind = 12;  // "CAPI_APB"
inline constexpr std::uint32_t kComapiKeepRequest = 0x80000000u;  // option: keep the request record
inline constexpr std::uint32_t kComapiNoReplyType = 1;            // option: send type 130

// Where a reply goes: the receive slot and the request frame it answers ({0, null} for none).
struct ComapiReplyHandle {
    std::uint32_t slot = 0;
    CmmBlock* request = nullptr;
};

// Registers a command-code group for a task woken through `flag` (value: the command code).
int COMAPIB_SetEvent(std::uint16_t group, std::uint16_t flag, ERROR_INFO* status);

// Takes a frame that COMC routed to this base: a command goes to its group's task, a reply is
// released. 0 (the chain left with the caller) with COMAPI_E_NO_TASK, COMAPI_E_FRAME_TYPE or
// COMAPI_E_MISSING.
int COMAPIB_Dispatch(std::uint32_t caller, CmmBlock* chain, ERROR_INFO* status);

// Reads up to `size` bytes of the current frame of the code's group, continuing where the last
// read stopped; gives the bytes read and left and, for a command that expects a reply, its reply
// handle. When nothing is left the next frame of the group is signalled.
int COMAPIB_ReadData(std::uint32_t commandCode, std::int32_t size, void* buffer, std::uint32_t* read,
                     std::uint32_t* left, ComapiReplyHandle* handle, ERROR_INFO* status);

// Answers the request of the handle with `size` bytes and the result codes; the request record is
// released unless the options keep it (kComapiKeepRequest).
int COMAPIB_SendData(const void* data, std::uint32_t size, ComapiReplyHandle handle, std::uint32_t options,
                     std::uint32_t result, std::uint32_t subResult, ERROR_INFO* status);

// Releases the request record of a handle that will not be answered; 0 when none is pending.
int COMAPIB_ReleaseRequest(ComapiReplyHandle handle);

// Sends a command without reply; the four address arguments are 8 bytes each as they lie in the
// frame (destination words 0-1 and 2-3, source words 0-1 and 2-3).
int COMAPIB_SendAsyncCommand(const void* dest01, const void* dest23, const void* src01, const void* src23,
                             std::uint32_t freeWord, std::uint32_t commandCode, const void* data, std::uint32_t size,
                             ERROR_INFO* status);
