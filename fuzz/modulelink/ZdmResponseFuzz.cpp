// Fuzz target: the data-manager responses that the checker's module side reads (the ZDM
// payloads of link types 4 and 5), through the data-manager calls themselves: open, read, the
// job image, close. The link under the channels is a stand-in that answers each request with the
// next response of the input, carrying the request's stamp so that the call takes it. Input: one
// byte for the manager (bit 0: job or line manager), then up to three responses, each a 16-bit
// length (little-endian) and its bytes; a missing response is an empty one.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "RUV/DATAAPI/DataApiChannel.h"
#include "RUV/DATAAPI/ZDMAPI.h"
#include "VirtualModule/VirtualModuleSettings.h"
#include "platform/Trace.h"

namespace {

class InputLink : public IDataApiLink {
public:
    void Reset(const std::uint8_t* data, std::size_t size, int linkType) {
        data_ = data;
        size_ = size;
        linkType_ = linkType;
    }
    bool Send(const DmChain& request) override {
        std::size_t length = 0;
        if (size_ >= 2) {
            length = std::min<std::size_t>(data_[0] | data_[1] << 8, size_ - 2);
            data_ += 2;
            size_ -= 2;
        }
        DmChain response;
        for (std::size_t off = 0; off < length; off += DmBlock::kSize) {
            DmBlock b;
            b.used = std::min(DmBlock::kSize, length - off);
            std::memcpy(b.data.data(), data_ + off, b.used);
            response.push_back(std::move(b));
        }
        data_ += length;
        size_ -= length;
        if (!response.empty() && response.front().used >= 16)
            std::memcpy(response.front().data.data() + 12, request.front().data.data() + 12, 4);
        DATAAPI_ReceiveResponse(linkType_, std::move(response));
        return true;
    }
    bool ReadModulePosition(std::uint32_t& position) override {
        position = 2;
        return true;
    }

private:
    const std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
    int linkType_ = 4;
};

InputLink& TheLink() {
    static InputLink* link = [] {
        TraceSetMode(TRACE_MODE_SET, 1);  // the trace off: it would keep the lines of every input
        vmodule::Settings().replyWaitMs = 0;  // a response without the stamp is dropped: wait for no other
        auto* l = new InputLink;
        DATAAPI_SetLink(l);
        return l;
    }();
    return *link;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    InputLink& link = TheLink();
    if (size < 1) return 0;
    const bool job = (data[0] & 1) == 0;
    const std::uint8_t manager = job ? ZDMAPI_MGR_JOB : ZDMAPI_MGR_LINE;
    DATAAPI_Init(job ? kDataApiJob : kDataApiLine);
    link.Reset(data + 1, size - 1, job ? 4 : 5);
    ERROR_INFO st{};
    std::uint32_t fileId = 0;
    if (ZDMAPI_MgrOpen(manager, nullptr, 2, 0, "JOB1", job ? "1" : "", 0, nullptr, 3, &fileId, &st)) {
        std::uint32_t key = 0;
        if (ZDMAPI_MgrRead(manager, fileId, &key, &st)) {
            const void* image = nullptr;
            std::uint32_t bytes = 0;
            if (ZDMAPI_GetNcData(manager, key, &image, &bytes, &st) && bytes > 0) {
                volatile std::uint8_t sink = static_cast<const std::uint8_t*>(image)[bytes - 1];
                (void)sink;
            }
        }
        ZDMAPI_MgrClose(manager, fileId, &st);
    }
    return 0;
}
