#pragma once
// What command distribution asks of the line table and the station and host link tables, and of
// the socket package that carries frames to stations and hosts. Addresses and ports in host
// order.
#include "platform/CmmBlock.h"
#include "platform/ErrorInfo.h"

#include <cstdint>

inline constexpr std::uint32_t COMC_E_NO_MODULE = 0x615B;  // no next or previous module

// A TCP link to a station or a host.
struct ComcLink {
    std::uint32_t address;    // the peer's IPv4 address
    std::uint32_t peerPort;   // the peer's port of the connection
    std::uint32_t localPort;  // this station's port of the connection
};

// The next or previous module of the line seen from module 1 to 8: its number and, when it sits
// on another station, that station's address (0 on this station); 0 with COMC_E_NO_MODULE.
int COMC_GetModuleNoNext(int module, int* next, std::uint32_t* station, ERROR_INFO* status);
int COMC_GetModuleNoBack(int module, int* back, std::uint32_t* station, ERROR_INFO* status);

// Link table look-ups: 1 with the link, 0 when there is none.
int COMC_FindStationLink(std::uint32_t address, ComcLink* link);
int COMC_FindHostLink(std::uint32_t address, ComcLink* link);
int COMC_FindHostLinkByLocalPort(std::uint32_t localPort, ComcLink* link);

// The socket package: this station's own address, and sending a frame on a station or host link
// (the marked send sets bit 31 of a result code that is not 0).
int COMP_GetIpAddress(std::uint32_t* address, ERROR_INFO* status);
int COMP_SendMessage(CmmBlock* message, ERROR_INFO* status);
int COMP_SendMessageMarked(CmmBlock* message, ERROR_INFO* status);
// Asks the socket package to open a link to a station (1 queued; 0 with 0x6159 when it is
// already asked for or linked, 0x615A when the list is full), or to close a link.
int COMP_OpenBase(std::uint32_t address, ERROR_INFO* status);
int COMP_CloseBase(std::uint32_t address, std::uint32_t peerPort, std::uint32_t localPort, ERROR_INFO* status);

// What the socket package tells COMC of its links (each answers 1): a station link up or down, a
// host connection accepted or closed, and a station to link again later.
int COMC_StationLinkUp(std::uint32_t address, std::uint32_t peerPort, std::uint32_t localPort, ERROR_INFO* status);
int COMC_StationLinkDown(std::uint32_t address, std::uint32_t peerPort, std::uint32_t localPort, ERROR_INFO* status);
int COMC_HostLinkUp(std::uint32_t address, std::uint32_t peerPort, std::uint32_t localPort, ERROR_INFO* status);
int COMC_HostLinkDown(std::uint32_t address, std::uint32_t peerPort, std::uint32_t localPort, ERROR_INFO* status);
int COMC_StationLinkRetry(std::uint32_t address, ERROR_INFO* status);
