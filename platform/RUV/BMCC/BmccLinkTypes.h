#pragma once
// The six link types of the data channel: the port each is sent on and kept on, and the per-type
// status record that merges the link statuses of its port.
#include <cstdint>

namespace bmcc {

inline constexpr int kLinkTypeCount = 6;
// Status bits of a type whose port has never been connected.
inline constexpr std::uint32_t kNeverConnected = 0xF0000000u;

struct LinkTypeRow {
    std::uint16_t sendPort;    // link the type's messages go out on
    std::uint16_t statusPort;  // link whose statuses the type keeps
    bool priority;             // posted to the link's priority queue
    bool hasNotice;            // a first-failure notice goes to the type's user
};

// Rows for link types 0 to 5.
const LinkTypeRow& LinkTypeInfo(std::uint32_t type);

// Status of one link type: first failure is noticed once until the port connects again.
struct LinkTypeStatus {
    std::uint32_t notified = 0;
    std::uint32_t bits = kNeverConnected;
    std::uint32_t reported = 0;

    // Merges a link status of the type's port; answers true when the type's user is to be told
    // (first failure after a connect, for a type that has a notice).
    bool Merge(std::uint32_t value, bool hasNotice);
    // Hands out the reported bits, clears them while the link is up, and re-arms the notice.
    std::uint32_t Consume();
};

}  // namespace bmcc
