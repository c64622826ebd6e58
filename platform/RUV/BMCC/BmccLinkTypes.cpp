#include "RUV/BMCC/BmccLinkTypes.h"

namespace bmcc {

namespace {

// 0, 1 keep-alive of port 0 / 1; 2 link-up message; 3 command layer; 4 job requests;
// 5 line requests (sent on port 0, answered and kept on port 1).
constexpr LinkTypeRow kLinkTypes[kLinkTypeCount] = {
    {0, 0, true, false},  {1, 1, true, false},  {0, 0, false, false},
    {0, 0, false, true},  {1, 1, false, true},  {0, 1, false, true},
};

}  // namespace

const LinkTypeRow& LinkTypeInfo(std::uint32_t type) { return kLinkTypes[type]; }

bool LinkTypeStatus::Merge(std::uint32_t value, bool hasNotice) {
    if (value == 0) {
        bits = 0;
        return false;
    }
    if (bits != 0) return false;  // already failed (or never connected): keep the first bits
    bits += value;
    reported += value;
    if (notified) return false;
    notified = 1;
    if (!hasNotice) return false;
    reported = bits;
    return true;
}

std::uint32_t LinkTypeStatus::Consume() {
    const std::uint32_t out = reported;
    if (bits == 0) reported = 0;
    notified = 0;
    return out;
}

}  // namespace bmcc
