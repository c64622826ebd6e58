// Fuzz target: the start records of every start export, as a host hands them over. The checker
// library is loaded once from an installation root and bound to the tests' host, whose job reader
// has no job; each input is one start call (the host's noted lines are dropped after each). Input: one byte choosing the export (DtchkStart,
// DtchkStartEx, DtchkmultiStart, DtchkStartTempJob, DtchkStartExTempJob), then the record's bytes
// (zero-filled when short). For DtchkStartEx the module entries follow the fixed part (a module
// count above 16 is taken modulo 17, to keep one run short); for DtchkmultiStart the input gives
// three lane entries, the count and whether the lane pointer is null.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "CheckerLibrary.h"
#include "Engine/StartRecord.h"

namespace {

struct Library : fuzzchecker::Library {
    DtchkStartFn start[3] = {};  // DtchkStart, DtchkStartEx, DtchkmultiStart
    DtchkStartTempJobFn tempJob[2] = {};

    Library() {
        const char* starts[] = {"DtchkStart", "DtchkStartEx", "DtchkmultiStart"};
        for (int i = 0; i < 3; ++i) start[i] = reinterpret_cast<DtchkStartFn>(Export(starts[i]));
        tempJob[0] = reinterpret_cast<DtchkStartTempJobFn>(Export("DtchkStartTempJob"));
        tempJob[1] = reinterpret_cast<DtchkStartTempJobFn>(Export("DtchkStartExTempJob"));
    }
};

// The input's bytes from `pos` on, as `size` bytes (zero-filled behind the input).
std::vector<std::uint8_t> Bytes(const std::uint8_t* data, std::size_t avail, std::size_t& pos, std::size_t size) {
    std::vector<std::uint8_t> out(size, 0);
    if (pos < avail && size > 0) std::memcpy(out.data(), data + pos, std::min(size, avail - pos));
    pos += size;
    return out;
}

// A start-ex record with its module entries; the count is kept short.
std::vector<std::uint8_t> StartExRecord(const std::uint8_t* data, std::size_t size, std::size_t& pos) {
    std::vector<std::uint8_t> fixed = Bytes(data, size, pos, sizeof(DtchkStartExRecord));
    auto* r = reinterpret_cast<DtchkStartExRecord*>(fixed.data());
    if (r->moduleCount > 16) r->moduleCount = static_cast<std::int16_t>(r->moduleCount % 17);
    const std::size_t modules = r->moduleCount > 0 ? static_cast<std::size_t>(r->moduleCount) : 0;
    std::vector<std::uint8_t> list = Bytes(data, size, pos, modules * sizeof(DtchkModuleEntry));
    fixed.insert(fixed.end(), list.begin(), list.end());
    return fixed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Library lib;
    if (size == 0) return 0;
    testhost::Reset();
    std::size_t pos = 1;
    switch (data[0] % 5) {
        case 0: {
            auto r = Bytes(data, size, pos, sizeof(DtchkStartRecord));
            lib.start[0](r.data());
            break;
        }
        case 1: {
            auto r = StartExRecord(data, size, pos);
            lib.start[1](r.data());
            break;
        }
        case 2: {
            auto lanes = Bytes(data, size, pos, 3 * sizeof(DtchkLaneEntry));
            const auto tail = Bytes(data, size, pos, 5);
            std::int32_t count = 0;
            std::memcpy(&count, tail.data(), sizeof count);
            DtchkMultiStartRecord r{(tail[4] & 1) ? nullptr : reinterpret_cast<const DtchkLaneEntry*>(lanes.data()), count};
            lib.start[2](&r);
            break;
        }
        case 3: {
            auto r = Bytes(data, size, pos, sizeof(DtchkStartRecord));
            auto names = Bytes(data, size, pos, sizeof(DtchkStartRecord));
            lib.tempJob[0](r.data(), names.data());
            break;
        }
        default: {
            auto r = StartExRecord(data, size, pos);
            auto names = StartExRecord(data, size, pos);
            lib.tempJob[1](r.data(), names.data());
            break;
        }
    }
    return 0;
}
