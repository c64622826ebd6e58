#pragma once
// The data-manager request channels JOBAPI and LINEAPI: a request goes to the base over the
// module link, and the caller waits for the response that carries its request stamp back, or
// for the abort that a link failure gives.
#include <cstddef>
#include <cstdint>
#include <vector>

// One large message block of a request or response chain: 4096 data bytes, `used` of them filled.
struct DmBlock {
    static constexpr std::size_t kSize = 4096;
    std::vector<std::uint8_t> data = std::vector<std::uint8_t>(kSize);
    std::size_t used = 0;
};
using DmChain = std::vector<DmBlock>;

// The link under the channels (the BMCC data channel and the module's identity). The link layer
// installs one with DATAAPI_SetLink; tests install a fake.
class IDataApiLink {
public:
    virtual ~IDataApiLink() = default;
    // Hands a request chain to the link (link type 4); false when the hand-over failed.
    virtual bool Send(const DmChain& request) = 0;
    // The module position of the request head; false when it cannot be read.
    virtual bool ReadModulePosition(std::uint32_t& position) = 0;
};

inline constexpr int kDataApiJob = 1;   // JOBAPI: responses on link type 4
inline constexpr int kDataApiLine = 2;  // LINEAPI: responses on link type 5

// Status code of a wait that ended neither by a response nor by an abort: the reply did not come
// within the links' reply limit (vmodule::Settings().replyWaitMs).
inline constexpr std::uint32_t kDataApiOtherWakeUp = 0x70000001;

void DATAAPI_SetLink(IDataApiLink* link);
IDataApiLink* DATAAPI_Link();

// Sets up a channel: 1 JOBAPI, any other value LINEAPI. Answers 1.
int DATAAPI_Init(int channel);

// Receivers: a response chain on link type 4 goes to JOBAPI, on link type 5 to LINEAPI; a link
// failure on the port of link type 4 or 5 aborts the waiting caller of that channel.
void DATAAPI_ReceiveResponse(int linkType, DmChain response);
void DATAAPI_LinkFailure(int linkType, std::uint32_t bits);

// Sends `request` and waits for the response whose request stamp equals `stamp`. Answers 1
// with the response; 0 with `code` set (the link-failure bits, or kDataApiOtherWakeUp).
int DATAAPI_SendAndWait(int channel, const DmChain& request, std::uint32_t stamp, DmChain& response,
                        std::uint32_t& code);

// Request stamp of a chain (offset 12 of its first block).
std::uint32_t DATAAPI_StampOf(const DmChain& chain);
