// The socket package's start and the requests of COMC's tasks: connect and close lists, the send
// request queue and the connection list. They touch only the lists and then wake the task.
#include "base/COMP/CompInternal.h"

#include "base/COMAPI/ComapiFrame.h"
#include "base/COMC/ComcLinkTables.h"
#include "base/Main/ApEntries.h"
#include "platform/CmmTrace.h"
#include "platform/KwOsInterface.h"

#include <cstring>

namespace comp {
namespace {

constexpr int kListPlaces = 30;

// An address of 0 marks a free place, here and in g_closes. Both lists are guarded by kRequestSem,
// the send queue below by kSendSem.
std::uint32_t g_connects[kListPlaces];
CloseRequest g_closes[kListPlaces];
CmmBlock* g_sendHead = nullptr;
CmmBlock* g_sendTail = nullptr;
PublicEntry g_public[kEntries];

// A timeout just starts another wait of the same length; any other failure stops the task.
void Lock(int sem) {
    for (;;) {
        ERROR_INFO st{};
        if (OSLockObject(sem, 3000, &st, 0)) return;
        if (st.ErrCode != KW_E_TIMEOUT) Dead(kOsError, 0x6104);
    }
}
void Unlock(int sem) {
    if (!OSUnlockObject(sem, nullptr, 0)) Dead(kOsError, 0x6104);
}
void Wake(int flag, std::uintptr_t value) {
    if (!Kw_SetFlag(kModuleId, flag, value, KW_FLAG_ASSIGN, nullptr, 0)) Dead(kOsError, 0x6104);
}

}  // namespace

PublicEntry* PublicEntries() { return g_public; }

// Empties the list under one lock. The addresses come out in the order of their places, which need
// not be the order of the requests, and `out` must have room for all 30.
int TakeConnects(std::uint32_t out[30]) {
    Lock(kRequestSem);
    int n = 0;
    for (std::uint32_t& a : g_connects)
        if (a != 0) {
            out[n++] = a;
            a = 0;
        }
    Unlock(kRequestSem);
    return n;
}

int TakeCloses(CloseRequest out[30]) {
    Lock(kRequestSem);
    int n = 0;
    for (CloseRequest& c : g_closes)
        if (c.address != 0) {
            out[n++] = c;
            c = CloseRequest{};
        }
    Unlock(kRequestSem);
    return n;
}

CmmBlock* TakeSendRequest() {
    Lock(kSendSem);
    CmmBlock* b = g_sendHead;
    if (b) {
        g_sendHead = b->pst_link;
        // The tail must be cleared with the head, or the next QueueSendRequest would link its
        // block to one already handed out.
        if (!g_sendHead) g_sendTail = nullptr;
        b->pst_link = nullptr;
    }
    Unlock(kSendSem);
    return b;
}

void QueueSendRequest(CmmBlock* block) {
    Lock(kSendSem);
    // The block becomes the end of the list, linked behind the old tail or, when the queue is
    // empty, made the head.
    block->pst_link = nullptr;
    (g_sendTail ? g_sendTail->pst_link : g_sendHead) = block;
    g_sendTail = block;
    Unlock(kSendSem);
    // Wakes the task after the block is queued and the semaphore is free, so the task finds the
    // block.
    Wake(kSendFlag, 0);
}

}  // namespace comp

using namespace comp;

int COMP_CmmRoot(ERROR_INFO* status) {
    for (std::uint32_t& a : g_connects) a = 0;
    for (CloseRequest& c : g_closes) c = CloseRequest{};
    g_sendHead = g_sendTail = nullptr;
    // Clearing the state is enough, as the readers here skip entries in state 0.
    for (PublicEntry& e : g_public) e.state = 0;
    if (!Kw_CreateSem(kSendSem, kSendSem, nullptr, 0) || !Kw_CreateSem(kRequestSem, kRequestSem, nullptr, 0))
        Dead(kOsError, 0x6104);
    for (int flag : {kConnectFlag, kCloseFlag, kSendFlag})
        if (!Kw_CreateFlag(flag, flag, KW_ATTR_ONE, nullptr, 0)) Dead(kOsError, 0x6104);
    LoadSettings();
    if (status) *status = {0, 0};
    return 1;
}

int COMP_GetIpAddress(std::uint32_t* address, ERROR_INFO* status) {
    if (address) *address = TheSettings().ownAddress;
    if (status) *status = {0, 0};
    return 1;
}

// Refuses an address that already waits in the list or has a link on the service port. A
// connection from the same peer on another local port doesn't count.
int COMP_OpenBase(std::uint32_t address, ERROR_INFO* status) {
    if (status) *status = {0, 0};
    Lock(kRequestSem);
    bool requested = false;
    for (std::uint32_t a : g_connects) requested = requested || a == address;
    for (const PublicEntry& e : g_public) {
        const std::uint32_t s = e.state;
        requested = requested || ((s == kAccepted || s == kConnecting || s == kConnected) && e.peer == address &&
                                  e.localPort == TheSettings().servicePort);
    }
    std::uint32_t* place = nullptr;
    for (std::uint32_t& a : g_connects)
        if (!place && a == 0) place = &a;
    if (!requested && place) *place = address;
    Unlock(kRequestSem);
    // An address already asked for is reported as such even when the list is also full.
    if (requested || !place) {
        if (status) *status = {requested ? COMP_E_REQUESTED : COMP_E_LIST_FULL, 0};
        return 0;
    }
    Wake(kConnectFlag, 1);
    return 1;
}

// Unlike COMP_OpenBase, accepts the same request twice, and each takes a place of its own.
int COMP_CloseBase(std::uint32_t address, std::uint32_t peerPort, std::uint32_t localPort, ERROR_INFO* status) {
    if (status) *status = {0, 0};
    Lock(kRequestSem);
    CloseRequest* place = nullptr;
    for (CloseRequest& c : g_closes)
        if (!place && c.address == 0) place = &c;
    if (place) *place = {address, peerPort, localPort};
    Unlock(kRequestSem);
    if (!place) {
        if (status) *status = {COMP_E_LIST_FULL, 0};
        return 0;
    }
    Wake(kCloseFlag, 2);
    return 1;
}

// The message passes to the send queue, so the caller must not use it afterwards. The return value
// is 1 even for null, which is logged and dropped.
int COMP_SendMessage(CmmBlock* message, ERROR_INFO* status) {
    if (status) *status = {0, 0};
    if (!message) {
        Log(kNullPointer);
        return 1;
    }
    message->us_msg_kind = 0;
    message->id_send_evt = kSendFlag;
    TRS_TraceBlock(kModuleId, TRS_SENT, message);
    QueueSendRequest(message);
    return 1;
}

int COMP_SendMessageMarked(CmmBlock* message, ERROR_INFO* status) {
    if (message && message->us_size >= comapib::kHeaderBytes) {
        const std::uint32_t result = comapib::Field(message, comapib::kResult);
        // Sets the top bit of a failure code, so 0x61D0 goes out as 0x800061D0, while 0 stays 0
        // for success.
        if (result != 0) comapib::SetField(message, comapib::kResult, result | 0x80000000u);
    } else if (message) {
        Log(kNullPointer);
    }
    return COMP_SendMessage(message, status);
}

int COMP_GetSocketList(void* buffer, std::uint32_t* length) {
    if (!buffer || !length || *length < COMP_SOCKET_LIST_BYTES) return 0;
    *length = COMP_SOCKET_LIST_BYTES;
    auto* out = static_cast<std::uint8_t*>(buffer);
    std::memset(out, 0, COMP_SOCKET_LIST_BYTES);
    std::uint32_t n = 0;
    for (const PublicEntry& e : g_public) {
        // Copies the fields before testing the state, so the value tested is the one written out.
        // No lock is held, so an entry that changes meanwhile may give a mixed record.
        const std::uint32_t record[5] = {e.peer, e.localPort, e.peerPort, e.state, 0};
        if (record[3] == 0) continue;
        // Records are packed without gaps behind the count word: the third one starts at 4 + 40 =
        // 44.
        std::memcpy(out + 4 + 20 * n, record, sizeof record);
        ++n;
    }
    std::memcpy(out, &n, 4);
    return 1;
}
