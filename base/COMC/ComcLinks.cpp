// The station and host link tables that the socket package's notifications keep, the retries of
// station links, and the look-ups of command distribution.
#include "base/COMC/ComcInternal.h"

#include "base/ZIBPC/HostTimeScale.h"
#include "platform/CmmTimer.h"
#include "platform/CmmTrace.h"
#include "platform/KwOsInterface.h"

#include <atomic>
#include <cstring>

namespace comc {
namespace {

// Keeps fixed tables of the TCP links to stations and hosts, filled and emptied by the socket
// package's up and down notifications. Those changes take kLinkTableSem, while the look-ups scan
// without it and rely on the store order inside an entry. When a station link that this side opens
// goes down, a timer is started, its expiry posts the address to the control queue, and
// CntRetryLink asks for the link again. The table changes only when the next link-up notification
// arrives.
constexpr int kStationLinks = 16;
constexpr int kHostLinks = 240;
constexpr std::int32_t kRetryTicks = 300;

// Entries are written under kLinkTableSem and read without it: each word is atomic, and a free
// entry (address 0) is filled address last and cleared address first.
struct Entry {
    std::atomic<std::uint32_t> address{0}, peerPort{0}, localPort{0};
    // The braces evaluate left to right, so the address is loaded before the ports. Together with
    // the order in Set, a reader that sees a new address cannot get ports from before that fill.
    ComcLink Get() const { return {address.load(), peerPort.load(), localPort.load()}; }
    void Set(std::uint32_t a, std::uint32_t peer, std::uint32_t local) {
        peerPort = peer;
        localPort = local;
        address = a;
    }
    void Clear() {
        address = 0;
        peerPort = 0;
        localPort = 0;
    }
};

Entry g_stations[kStationLinks];
Entry g_hosts[kHostLinks];

void Notified(ERROR_INFO* status) {
    if (status) *status = {0, 0};
    TRS_TraceBlock(kComcCtlKind, TRS_RECEIVED, nullptr);
}

// Returns the first match in table order. Free entries are skipped, so a search for address 0
// finds nothing. The match runs on a snapshot; the entry behind the returned pointer can still
// change unless the caller holds kLinkTableSem.
template <std::size_t N>
Entry* Find(Entry (&table)[N], bool (*match)(const ComcLink&, std::uint32_t, std::uint32_t), std::uint32_t a,
            std::uint32_t b) {
    for (Entry& e : table) {
        const ComcLink l = e.Get();
        if (l.address != 0 && match(l, a, b)) return &e;
    }
    return nullptr;
}

// The caller holds kLinkTableSem and has ruled out a duplicate. With no free entry left the link
// is not recorded.
template <std::size_t N>
void Add(Entry (&table)[N], std::uint32_t address, std::uint32_t peer, std::uint32_t local) {
    for (Entry& e : table)
        if (e.address.load() == 0) {
            e.Set(address, peer, local);
            return;
        }
}

bool ByAddress(const ComcLink& l, std::uint32_t address, std::uint32_t) { return l.address == address; }
bool ByAddressAndLocal(const ComcLink& l, std::uint32_t address, std::uint32_t local) {
    return l.address == address && l.localPort == local;
}
// Here Find's first search value is a local port, not an address.
bool ByLocal(const ComcLink& l, std::uint32_t local, std::uint32_t) { return l.localPort == local; }

// The retry timer's expiry: posts the station's address to CTL.
int RetryDue(std::uint16_t, TimRecord*, std::uint32_t address) {
    std::uint16_t task = 0;
    CmmBlock* block = nullptr;
    if (!Kw_GetTaskId(&task, nullptr, 0) || !CMM_Get_Mem(task, CMM_POOL_SMALL, 1, &block, nullptr)) return 1;
    // CntRetryLink reads the address back as the same four raw bytes and checks us_size before it
    // does.
    std::memcpy(block->pst_data, &address, 4);
    block->us_size = 4;
    block->us_msg_type = kRetry;
    block->us_module = kComcCtlKind;
    TRS_TraceBlock(kComcCtlKind, TRS_SENT, block);
    const ComcQueueInfo q = COMC_Queue(COMC_CONTROL_QUEUE);
    if (!COMC_TryPostQueue(q.queue, block, kComcCtlKind, q.sem, q.flag, 0, nullptr)) CMM_Free_Mem(block, nullptr);
    return 1;
}

}  // namespace

void ResetLinkTables() {
    for (Entry& e : g_stations) e.Clear();
    for (Entry& e : g_hosts) e.Clear();
}

// Takes no semaphore: each entry is read on its own, so the copy is not one instant of the whole
// table. Free entries come along with address 0.
StationLinkCopy StationLinks() {
    StationLinkCopy copy{};
    for (int i = 0; i < kStationLinks; ++i) copy.links[i] = g_stations[i].Get();
    return copy;
}

void CntRetryLink(CmmBlock* block) {
    std::uint32_t address = 0;
    if (block->us_size >= 4) std::memcpy(&address, block->pst_data, 4);
    // The link may have come up while the timer ran or the block was queued, so the table is
    // checked again before asking.
    if (address != 0 && PeerOf(address).isPeer && !Find(g_stations, ByAddress, address, 0))
        COMP_OpenBase(address, nullptr);
    COMC_ReleaseMsg(block, nullptr);
}

}  // namespace comc

using namespace comc;

int COMC_StationLinkUp(std::uint32_t address, std::uint32_t peerPort, std::uint32_t localPort, ERROR_INFO* status) {
    Notified(status);
    const Peer p = PeerOf(address);
    // A peer that this side opens must report local port 0, a peer that opens towards us a port
    // other than 0. With weOpen set, local port 5000 is therefore refused and closed.
    const bool expected = p.isPeer && (p.weOpen ? localPort == 0 : localPort != 0);
    if (!expected) {
        COMP_CloseBase(address, peerPort, localPort, nullptr);
        return 1;
    }
    Lock(kLinkTableSem);
    // A repeated notification keeps the first entry with its ports.
    if (!Find(g_stations, ByAddress, address, 0)) Add(g_stations, address, peerPort, localPort);
    Unlock(kLinkTableSem);
    return 1;
}

int COMC_StationLinkDown(std::uint32_t address, std::uint32_t, std::uint32_t localPort, ERROR_INFO* status) {
    Notified(status);
    const Peer p = PeerOf(address);
    if (p.isPeer && (p.weOpen ? localPort != 0 : localPort == 0)) return 1;  // a link of the wrong direction
    Lock(kLinkTableSem);
    if (Entry* e = Find(g_stations, ByAddress, address, 0)) e->Clear();
    Unlock(kLinkTableSem);
    // Must follow the Clear, because COMC_StationLinkRetry returns at once while the station is
    // still in the table. When the peer is the opening side, nothing is scheduled here.
    if (p.isPeer && p.weOpen) COMC_StationLinkRetry(address, nullptr);
    return 1;
}

int COMC_HostLinkUp(std::uint32_t address, std::uint32_t peerPort, std::uint32_t localPort, ERROR_INFO* status) {
    Notified(status);
    Lock(kLinkTableSem);
    // Address and local port together form the key, so one host can hold several links on
    // different local ports.
    if (!Find(g_hosts, ByAddressAndLocal, address, localPort)) Add(g_hosts, address, peerPort, localPort);
    Unlock(kLinkTableSem);
    return 1;
}

int COMC_HostLinkDown(std::uint32_t address, std::uint32_t, std::uint32_t localPort, ERROR_INFO* status) {
    Notified(status);
    DropHostKey(address, localPort);
    Lock(kLinkTableSem);
    if (Entry* e = Find(g_hosts, ByAddressAndLocal, address, localPort)) e->Clear();
    Unlock(kLinkTableSem);
    return 1;
}

int COMC_StationLinkRetry(std::uint32_t address, ERROR_INFO* status) {
    if (status) *status = {0, 0};
    if (Find(g_stations, ByAddress, address, 0)) return 1;
    std::uint16_t task = 0;
    if (!Kw_GetTaskId(&task, nullptr, 0)) COMC_Fatal();
    TimRecord* timer = nullptr;
    // The address travels as the timer's argument to RetryDue.
    if (!TIM_StartTimer(0, HostScaledTicks(kRetryTicks), RetryDue, address, task, &timer, nullptr)) COMC_Fatal();
    return 1;
}

int COMC_FindStationLink(std::uint32_t address, ComcLink* link) {
    const Entry* e = Find(g_stations, ByAddress, address, 0);
    if (e && link) *link = e->Get();
    return e ? 1 : 0;
}

// When a host has several links, the first one in table order answers. The link is left untouched
// when none is found, and may be null for a mere existence test.
int COMC_FindHostLink(std::uint32_t address, ComcLink* link) {
    const Entry* e = Find(g_hosts, ByAddress, address, 0);
    if (e && link) *link = e->Get();
    return e ? 1 : 0;
}

int COMC_FindHostLinkByLocalPort(std::uint32_t localPort, ComcLink* link) {
    const Entry* e = Find(g_hosts, ByLocal, localPort, 0);
    if (e && link) *link = e->Get();
    return e ? 1 : 0;
}
