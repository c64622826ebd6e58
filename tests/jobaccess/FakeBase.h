#pragma once
// A fake virtual base behind the data-request channel: answers open, read and close requests
// of the data manager from job images it holds, and counts what it was asked.
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "RUV/DATAAPI/DataApiChannel.h"

namespace jobtest {

class FakeBase : public IDataApiLink {
public:
    FakeBase() {
        DATAAPI_Init(kDataApiJob);
        DATAAPI_SetLink(this);
    }
    ~FakeBase() override { DATAAPI_SetLink(nullptr); }

    std::map<std::string, std::vector<std::uint8_t>> jobs;  // by file name
    int opens = 0, reads = 0, closes = 0;
    std::uint8_t openResult = 0;       // result code of an open of a job the base has not
    std::uint32_t openError = 0;       // not 0: every open gets the base's error answer with it
    bool answer = true;                // false: the requests are lost
    std::size_t shortBy = 0;           // bytes of DATA cut off the response chain
    std::uint8_t flags = 3;
    std::vector<DmChain> requests;

    bool Send(const DmChain& request) override {
        requests.push_back(request);
        const std::uint8_t* h = request[0].data.data();
        const std::uint8_t code = h[48];
        std::vector<Param> params;
        std::uint8_t result = 0;
        if (code == 17) {
            ++opens;
            name_ = Text(request, 145);
            if (!jobs.count(name_)) result = openResult ? openResult : 0x33;
            params.push_back({152, {1, 2, 3, 4}});
        } else if (code == 33) {
            ++reads;
            params.push_back({161, jobs[name_]});
        } else {
            ++closes;
        }
        const DmChain response = code == 17 && openError != 0 ? ErrorAnswer(request, openError)
                                                              : Response(request, result, params);
        if (answer) DATAAPI_ReceiveResponse(4, response);
        return true;
    }
    bool ReadModulePosition(std::uint32_t& position) override {
        position = 1;
        return true;
    }

    struct Param {
        std::uint8_t tag;
        std::vector<std::uint8_t> data;
    };

    // The data of the request parameter `tag` as text.
    static std::string Text(const DmChain& request, std::uint8_t tag) {
        for (const DmBlock& b : request) {
            std::size_t p = &b == &request[0] ? 57 : 0;
            while (p + 5 <= b.used) {
                const std::uint32_t len = b.data[p + 1] | (b.data[p + 2] << 8) | (b.data[p + 3] << 16) |
                                          (std::uint32_t{b.data[p + 4]} << 24);
                if (b.data[p] == tag) return std::string(b.data.begin() + p + 5, b.data.begin() + p + 5 + len);
                p += 5 + len;
            }
        }
        return "<none>";
    }

    // The base's error answer: its 32-byte answer header alone, with the error code.
    static DmChain ErrorAnswer(const DmChain& request, std::uint32_t code) {
        DmChain chain(1);
        chain[0].used = 32;
        std::memcpy(chain[0].data.data() + 12, request[0].data.data() + 12, 4);
        for (int i = 0; i < 4; ++i) chain[0].data[16 + i] = static_cast<std::uint8_t>(code >> (8 * i));
        return chain;
    }

    // A response chain: head, then the parameters laid out across 4096-byte blocks.
    DmChain Response(const DmChain& request, std::uint8_t result, const std::vector<Param>& params) const {
        std::vector<std::uint8_t> bytes(57, 0);
        std::memcpy(bytes.data() + 12, request[0].data.data() + 12, 4);
        bytes[33] = flags;
        bytes[52] = result;
        std::uint32_t total = 0;
        for (const Param& p : params) total += static_cast<std::uint32_t>(5 + p.data.size());
        for (int i = 0; i < 4; ++i) bytes[53 + i] = static_cast<std::uint8_t>(total >> (8 * i));
        for (const Param& p : params) {
            bytes.push_back(p.tag);
            for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(p.data.size() >> (8 * i)));
            bytes.insert(bytes.end(), p.data.begin(), p.data.end());
        }
        bytes.resize(bytes.size() - std::min(shortBy, bytes.size() - 57));
        DmChain chain;
        for (std::size_t off = 0; off < bytes.size(); off += DmBlock::kSize) {
            DmBlock b;
            b.used = std::min(DmBlock::kSize, bytes.size() - off);
            std::memcpy(b.data.data(), bytes.data() + off, b.used);
            chain.push_back(std::move(b));
        }
        return chain;
    }

private:
    std::string name_;
};

}  // namespace jobtest
