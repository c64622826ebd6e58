#pragma once
// The logon frames of the host servers and the reading of their answers, and the host
// configuration (Zibcfclt.ini [ZIBCFCLT] "UserHostName", "UserPortNumber").
#include "platform/CmmBlock.h"

#include <cstddef>
#include <cstdint>

// Item tags of logon frames and answers.
inline constexpr std::uint8_t kItemUserId = 0x33;       // "3"
inline constexpr std::uint8_t kItemPassword = 0x40;     // "@"
inline constexpr std::uint8_t kItemHandOverE = 0x45;    // "E"
inline constexpr std::uint8_t kItemHandOverF = 0x46;    // "F"
inline constexpr std::uint8_t kItemHandOverFlag = 0x4F; // "O"
inline constexpr std::uint8_t kItemUserServer = 0x50;   // "P"
inline constexpr std::uint8_t kItemJobServer = 0x51;    // "Q"
inline constexpr std::uint8_t kItemLineServer = 0x53;   // "S"
inline constexpr std::uint8_t kItemReason = 0x60;       // "`"
inline constexpr std::uint8_t kItemWideLength = 0x70;   // "p": the one tag with a u16 length

// Error codes of the logon reading.
inline constexpr std::uint32_t kLogonChannelFailed = 24936;  // sub-code: the channel's result
inline constexpr std::uint32_t kLogonItemMissing = 24938;    // required item absent or cut
inline constexpr std::uint32_t kLogonRefusedByServer = 24939;  // sub-code: the reason item
inline constexpr std::uint32_t kLogonBadChannel = 24941;
// Host configuration codes.
inline constexpr std::uint32_t kHostNoWindir = 4097;
inline constexpr std::uint32_t kHostNoInstall = 4098;
inline constexpr std::uint32_t kHostNameMissing = 4100;
inline constexpr std::uint32_t kHostBadPort = 0x2001;
inline constexpr std::uint32_t kHostUnknown = 0x2003;
inline constexpr std::uint16_t kHostDefaultPort = 53344;
inline constexpr int kHostConfigSemaphore = 175;

inline constexpr std::size_t kLogonTextField = 42;  // NUL-terminated, at most 41 characters
inline constexpr std::size_t kHandOverMax = 40;
inline constexpr std::size_t kFindBuffer = 1024;

// What the logon frames are built from and what the answers leave behind.
struct LogonServer {
    std::uint32_t error = 0, subCode = 0;
    std::uint32_t logonId = 0;
    std::uint32_t address = 0;  // host order
    std::uint16_t port = 0;
};
struct LogonData {
    char userId[kLogonTextField] = {};
    char password[kLogonTextField] = {};
    std::uint32_t userAddress = 0;  // user server, host order
    std::uint16_t userPort = 0;
    LogonServer user;
    LogonServer job, line;
    std::uint8_t handOverTag = 0;  // kItemHandOverE, kItemHandOverF or 0
    char handOverText[kLogonTextField] = {};
    bool handOverFlag = false;

    LogonServer* Server(std::uint8_t channel);
};

// Frames in blocks (message header, frame header, items); the block's message fields are set.
void ZUM_MakeUserLogon(const LogonData& d, CmmBlock* block);
void ZUM_MakeUserLogoff(const LogonData& d, CmmBlock* block);
int ZUM_MakeServerLogon(const LogonData& d, CmmBlock* block, std::uint8_t channel, ERROR_INFO* status);
int ZUM_MakeServerLogoff(const LogonData& d, CmmBlock* block, std::uint8_t channel, ERROR_INFO* status);

// Looks for an item in the frame of an answer block (pst_data at its frame header). Answers 1 with
// found and the length (and the data copied when it fits the 1024-byte buffer), or 0 with 24938
// when the frame ends inside the found item's length.
int ZUM_FindItem(const CmmBlock* answer, std::uint8_t tag, bool* found, std::uint32_t* length,
                 std::uint8_t buffer[kFindBuffer], ERROR_INFO* status);

// The answers of the logons, with the channel's result `result`: write the server's error field
// (and what the answer gives); 1 when the logon is good.
int ZUM_ParseUserLogonAnswer(LogonData& d, const CmmBlock* answer, std::uint32_t result, ERROR_INFO* status);
int ZUM_ParseServerLogonAnswer(LogonData& d, const CmmBlock* answer, std::uint32_t result, std::uint8_t channel,
                               ERROR_INFO* status);

// The user server of the configuration, under semaphore 175: 1, or 0 with 4097, 4098, 4100,
// 0x2003 or 0x2001.
int ZUM_ReadHostConfig(std::uint32_t* address, std::uint16_t* port, ERROR_INFO* status);
// Sets *changed when the configuration cannot be read or names another server; answers 1.
int ZUM_HostConfigChanged(std::uint32_t address, std::uint16_t port, bool* changed, ERROR_INFO* status);

// The logon user id and password of the base: [LOGON] "UserId" and "Password" of
// Client\Ini\WoxBaseLogon.ini when that file is readable by its owner only, else the delivered
// values. Never traced.
void ZUM_LoadLogonSettings(LogonData& d);
