// Fuzz target: the remote-file requests of the base information service (commands 0x2004 to
// 0x200D: open, close, seek, read, write, rename, remove, clear, save trace, size), served as the
// service's task serves them, on the drive of a fuzz root. Input: a run of requests, each one
// byte for the command (its value modulo 10 from 0x2004 on), a 16-bit length (little-endian) and
// the request's bytes. After each input every handle an open of it may have made is closed and
// the drive is laid out again, so that inputs do not pile up files.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <set>
#include <vector>

#include "FuzzRoot.h"
#include "base/BIR/BirInternal.h"
#include "base/File_IF/File_IF.h"
#include "base/Main/ApEntries.h"
#include "platform/KwOsInterface.h"
#include "platform/Trace.h"

namespace {

struct Base {
    fuzzroot::Root root;
    Base() {
        TraceSetMode(TRACE_MODE_SET, 1);  // the trace off: it would keep the lines of every input
        ERROR_INFO st{};
        Kw_Init(&st, 0);
        File_IF_Start(&st);
        BIRB_Init(&st);
    }
    void LayOut() const {
        std::error_code ec;
        std::filesystem::remove_all(root.Host("C"), ec);
        root.Write("C/Windows/qeltnc.ini", "[SETUP]\r\nInstall=C:\\QeltTamlo\r\n");
        root.Write("C/QeltTamlo/Client/Data/BaseFile.txt", "remote file\r\n");
    }
};

// One request in the buffer the task reads into: zero-filled, with a zero byte behind it (only
// the bytes the last request used are cleared again; the rest stays zero).
void Serve(std::uint16_t command, const std::uint8_t* data, std::size_t size) {
    static std::vector<std::uint8_t> request(kBirRequestBytes + 1);
    static std::size_t used = 0;
    std::fill(request.begin(), request.begin() + static_cast<std::ptrdiff_t>(used), 0);
    used = size;
    if (size > 0) std::memcpy(request.data(), data, size);
    bir::ServeFileCommand(command, request.data(), static_cast<std::uint32_t>(size), ComapiReplyHandle{}, ERROR_INFO{});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Base base;
    base.LayOut();
    std::set<std::uint32_t> keys;
    for (std::size_t pos = 0; pos + 3 <= size;) {
        const auto command = static_cast<std::uint16_t>(0x2004 + data[pos] % 10);
        const std::size_t length = std::min<std::size_t>(data[pos + 1] | data[pos + 2] << 8, size - pos - 3);
        const std::uint8_t* request = data + pos + 3;
        if (command == 0x2004 && length >= 4) {
            std::uint32_t key = 0;
            std::memcpy(&key, request, sizeof key);
            keys.insert(key);
        }
        Serve(command, request, length);
        pos += 3 + length;
    }
    for (const std::uint32_t key : keys) {
        for (std::uint32_t handle = 1; handle <= 32; ++handle) {
            const std::uint32_t words[2] = {key, handle};
            Serve(0x2005, reinterpret_cast<const std::uint8_t*>(words), sizeof words);
        }
    }
    return 0;
}
