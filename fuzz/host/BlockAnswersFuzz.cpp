// Fuzz target: the job server's answers to block requests, on the whole valid job of the tests.
// Each input is a list of requests: a byte choosing the kind (modulo 7: read block, count by
// conditions, count by connection, read selection, free selection, count by reference list, or
// the byte itself as a kind of its own), a 16-bit length (little-endian) and that many parameter
// bytes. Every answer must be a list of whole parameters {tag, 32-bit length, value}; every
// selection an input was handed is freed at its end (and a second free must fail).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "BlockAnswers.h"
#include "RoadJobs.h"
#include "jobimage/JobText.h"
#include "platform/LittleEndian.h"

namespace {

constexpr std::uint8_t kKinds[] = {0x2A, 0xB1, 0xB2, 0xB5, 0xB7, 0xB8};
constexpr std::uint8_t kFreeFilter = 0xB7, kFilterTag = 0xEB;

[[noreturn]] void Fault(const char* what) {
    std::fprintf(stderr, "block answers fuzz: %s\n", what);
    std::abort();
}

blockserver::Answers& Server() {
    static blockserver::Answers* answers = [] {
        std::vector<std::uint8_t> image;
        std::string error;
        auto* a = new blockserver::Answers;
        if (!jobtext::TextToImage(roadjobs::Job({.bottomSide = true}), image, error) || !a->Load(image))
            Fault("the whole valid job does not load");
        return a;
    }();
    return *answers;
}

// Checks that the answer is whole parameters; notes the selection ids it hands out.
void CheckAnswer(const std::vector<std::uint8_t>& out, std::set<std::uint32_t>& selections) {
    std::size_t at = 0;
    while (at < out.size()) {
        if (out.size() - at < 5) Fault("an answer ends inside a parameter head");
        const std::uint32_t length = GetLe32(out.data() + at + 1);
        if (length > out.size() - at - 5) Fault("an answer parameter longer than the answer");
        if (out[at] == kFilterTag && length == 4) selections.insert(GetLe32(out.data() + at + 5));
        at += 5 + length;
    }
}

std::vector<std::uint8_t> FilterParam(std::uint32_t id) {
    std::vector<std::uint8_t> p(9);
    p[0] = kFilterTag;
    PutLe32(p.data() + 1, 4);
    PutLe32(p.data() + 5, id);
    return p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    blockserver::Answers& server = Server();
    std::set<std::uint32_t> selections;
    for (std::size_t at = 0; size - at >= 3;) {
        const std::uint8_t kind = data[at] % 7 < 6 ? kKinds[data[at] % 7] : data[at];
        const std::size_t length = std::min<std::size_t>(data[at + 1] | (data[at + 2] << 8), size - at - 3);
        std::uint8_t result = 0;
        std::vector<std::uint8_t> out;
        server.Answer(kind, data + at + 3, length, result, out);
        CheckAnswer(out, selections);
        at += 3 + length;
    }
    for (const std::uint32_t id : selections) {
        const std::vector<std::uint8_t> p = FilterParam(id);
        std::uint8_t result = 0;
        std::vector<std::uint8_t> out, again;
        server.Answer(kFreeFilter, p.data(), p.size(), result, out);
        server.Answer(kFreeFilter, p.data(), p.size(), result, again);
        if (result == 0) Fault("a selection freed twice");
    }
    return 0;
}
