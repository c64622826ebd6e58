/*
 * Plays the module end of a link over a TCP socket and converts between bytes and two nested
 * formats. The outer link frame has a little-endian header, a payload padded to four bytes and an
 * end word; the command inside it has a big-endian header. EncodeCommand output is passed to Send,
 * which frames it, and the payload from Receive goes to DecodeCommand. ModuleLink owns one
 * descriptor, -1 while closed, and Connect must succeed before anything is sent.
 */
#include "ScriptedModule.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace baselinks {
namespace {

void PutLe(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// The top byte is widened to unsigned first, since a value of 0x80 or more shifted by 24 would
// reach the sign bit of an int.
std::uint32_t GetLe(const std::uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24; }
void PutBe(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}
std::uint32_t GetBe(const std::uint8_t* p) { return std::uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; }

}  // namespace

Bytes EncodeFrame(std::uint32_t type, const Bytes& payload, std::uint32_t endWord, std::optional<std::uint32_t> length) {
    Bytes b;
    // A given length changes the header word only; payload and pad follow the real size, so a
    // frame can announce 1048577 bytes and carry none.
    PutLe(b, length.value_or(static_cast<std::uint32_t>(payload.size())));
    PutLe(b, 0);
    PutLe(b, type);
    PutLe(b, 1);
    PutLe(b, 15);
    b.insert(b.end(), payload.begin(), payload.end());
    // The outer modulo turns a pad of 4 into 0. A 5-byte payload gets 3 zero bytes, making a frame
    // of 20 + 5 + 3 + 4 = 32 bytes.
    b.resize(b.size() + (4 - payload.size() % 4) % 4, 0);
    PutLe(b, endWord);
    return b;
}

ModuleLink::~ModuleLink() { Close(); }

bool ModuleLink::Connect(int port, int receiveBuffer) {
    Close();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
        // Each attempt uses a new socket, because the state of a socket after a failed connect is
        // unspecified.
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // Set before connecting, as the TCP window scale is settled in the handshake.
        if (receiveBuffer > 0) ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<std::uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) return true;
        Close();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

bool ModuleLink::SendBytes(const Bytes& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // send may accept only part of the data, hence the loop. MSG_NOSIGNAL turns a broken
        // connection into an error return instead of a SIGPIPE that would end the test process.
        const ssize_t n = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool ModuleLink::ReadAll(std::uint8_t* data, std::size_t size, int timeoutMs) {
    while (size > 0) {
        pollfd p{fd_, POLLIN, 0};
        // The timeout applies to each wait for data, not to the whole read.
        if (::poll(&p, 1, timeoutMs) <= 0) return false;
        const ssize_t n = ::recv(fd_, data, size, 0);
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

std::optional<Frame> ModuleLink::Receive(int timeoutMs) {
    std::uint8_t head[20];
    if (fd_ < 0 || !ReadAll(head, 20, timeoutMs)) return std::nullopt;
    Frame f;
    for (int i = 0; i < 5; ++i) f.words[i] = GetLe(head + 4 * i);
    f.payload.resize(f.words[0]);
    const std::size_t pad = (4 - f.words[0] % 4) % 4;
    // Room for at most 3 pad bytes and the 4-byte end word.
    std::uint8_t tail[8];
    // With an empty payload the first ReadAll returns true without touching the socket.
    if (!ReadAll(f.payload.data(), f.payload.size(), timeoutMs) || !ReadAll(tail, pad + 4, timeoutMs) ||
        GetLe(tail + pad) != 0xFFFFFFFFu)
        return std::nullopt;
    return f;
}

bool ModuleLink::WaitClosed(int timeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::uint8_t buf[4096];
    while (std::chrono::steady_clock::now() < end) {
        pollfd p{fd_, POLLIN, 0};
        // Waits in slices of 50 ms so that the overall deadline is checked even when nothing
        // arrives.
        if (::poll(&p, 1, 50) <= 0) continue;
        // An orderly close (0) and a reset (negative) both count as closed.
        if (::recv(fd_, buf, sizeof buf, 0) <= 0) return true;
    }
    return false;
}

void ModuleLink::Close(bool reset) {
    if (fd_ < 0) return;
    if (reset) {
        // Linger switched on with zero seconds makes close discard unsent data and send a reset.
        linger l{1, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_LINGER, &l, sizeof l);
    }
    ::close(fd_);
    // Makes a repeated Close, such as the destructor's, do nothing.
    fd_ = -1;
}

Bytes EncodeCommand(const Command& c) {
    // Zero-filled, so header bytes not set below, such as 2, 3 and 28 to 35, go out as 0.
    Bytes b(60 + c.payload.size(), 0);
    b[0] = 0x40;
    b[1] = c.type;
    b[4] = c.destFlags;
    PutBe(&b[8], c.destMask);
    PutBe(&b[12], c.destStation);
    PutBe(&b[16], c.destPort);
    b[20] = c.srcFlags;
    PutBe(&b[24], c.srcMask);
    const std::uint32_t words[6] = {c.freeWord, c.code, c.requestId, c.result, c.subResult,
                                    static_cast<std::uint32_t>(c.payload.size())};
    // The six words fill bytes 36 to 59, with the payload length last, at 56.
    for (int i = 0; i < 6; ++i) PutBe(&b[36 + 4 * i], words[i]);
    if (!c.payload.empty()) std::memcpy(b.data() + 60, c.payload.data(), c.payload.size());
    return b;
}

std::optional<Command> DecodeCommand(const Bytes& b) {
    // The size check comes first because the fixed offsets below need a whole 60-byte header.
    if (b.size() < 60 || b[0] != 0x40) return std::nullopt;
    Command c;
    c.type = b[1];
    c.destFlags = b[4];
    c.destMask = GetBe(&b[8]);
    c.destStation = GetBe(&b[12]);
    c.destPort = GetBe(&b[16]);
    c.srcFlags = b[20];
    c.srcMask = GetBe(&b[24]);
    c.freeWord = GetBe(&b[36]);
    c.code = GetBe(&b[40]);
    c.requestId = GetBe(&b[44]);
    c.result = GetBe(&b[48]);
    c.subResult = GetBe(&b[52]);
    // The stated length must match exactly: a 5060-byte command has to say 5000.
    if (GetBe(&b[56]) != b.size() - 60) return std::nullopt;
    c.payload.assign(b.begin() + 60, b.end());
    return c;
}

}  // namespace baselinks
