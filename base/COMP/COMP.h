#pragma once
// COMP, the socket package: carries COMAPI frames over TCP between this base and other stations
// (station links, opened as a client to a station's service port) and host programs (host
// connections, accepted on the listening ports). Its task multiplexes every socket, reassembles
// received frames for COMC, answers and watches keep-alive frames, and logs each connection event
// in the system log. COMP_CmmRoot and CompCmmMain are declared in base/Main/ApEntries.h, the
// requests of COMC in base/COMC/ComcLinkTables.h.
//
// Settings: none listen and no station is reached unless the [COMP] section of WoxBase.ini says
// so: OwnAddress (127.x.x.x, default 127.0.0.1), ServicePort, ExclusivePort, ListenPorts (a comma
// list of up to 20 ports), KeepAliveA / RetryLimitA (station links) and KeepAliveB / RetryLimitB
// (host connections), in 100 ms ticks (100 to 10,000,000, else 300) and misses (at most 99, else 1).
#include "platform/ErrorInfo.h"

#include <cstddef>
#include <cstdint>

inline constexpr std::uint32_t COMP_E_REQUESTED = 0x6159;  // already asked for or linked
inline constexpr std::uint32_t COMP_E_LIST_FULL = 0x615A;
inline constexpr std::uint32_t COMP_E_NO_CONNECTION = 0x61D1;  // reply to a frame with no connection
inline constexpr std::uint32_t COMP_MAX_PAYLOAD = 0xFFFC4;
inline constexpr std::size_t COMP_SOCKET_LIST_BYTES = 644;

// The open connections: a u32 count, then per connection {peer address, local port, peer port,
// state, 0} (u32 each). 0 when the buffer is shorter than 644 bytes.
int COMP_GetSocketList(void* buffer, std::uint32_t* length);
