/*
 * Runs the base program as a child process and plays a module's side of its two loopback links.
 * BaseProgram steers the child through named events, while Module connects, reports itself, waits
 * for the answer and then keeps both links busy from a background thread. That thread and the test
 * share the sockets, so sending and closing take a lock per port.
 */
#include "BaseHarness.h"

#include "base/Main/BaseEvents.h"
#include "w32/handle.h"
#include "w32/sync.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace basejob {
namespace {

constexpr DWORD kStartMs = 30000, kEndMs = 30000;

int ConnectTo(int port) {
    // Retries for at least five seconds (500 pauses of 10 ms), as the listener may not be up yet;
    // each try takes a new socket because a failed connect leaves the old one unusable.
    for (int tries = 0; tries < 500; ++tries) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<std::uint16_t>(port));
        if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) return fd;
        ::close(fd);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
}

// The deadline covers the whole read, however many pieces arrive. Returns false on time-out, error
// or a closed peer, and bytes already taken are then lost to the next read; n of 0 succeeds at
// once.
bool ReadAll(int fd, std::uint8_t* p, std::size_t n, int timeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (n > 0) {
        const int left = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count());
        pollfd pfd{fd, POLLIN, 0};
        if (left <= 0 || ::poll(&pfd, 1, left) <= 0) return false;
        const ssize_t r = ::recv(fd, p, n, 0);
        if (r <= 0) return false;
        p += r;
        n -= static_cast<std::size_t>(r);
    }
    return true;
}

Bytes Frame(std::uint32_t type, const Bytes& payload) {
    Bytes f;
    // The first word is the payload size without padding. A payload of 5 bytes gives 20 + 5 + 3 +
    // 4 = 32 bytes in all.
    for (std::uint32_t w : {static_cast<std::uint32_t>(payload.size()), 1u, type, 1u, 15u}) Le32(f, w);
    f.insert(f.end(), payload.begin(), payload.end());
    f.resize(f.size() + (4 - payload.size() % 4) % 4);
    Le32(f, 0xFFFFFFFFu);
    return f;
}

}  // namespace

void Le16(Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Le32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
std::uint32_t GetLe32(const Bytes& b, std::size_t at) {
    // A missing word reads as all ones, the same as a real 0xFFFFFFFF.
    if (at + 4 > b.size()) return 0xFFFFFFFFu;
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

BaseProgram::BaseProgram(const woxtest::TestRoot& root, const char* workingFolder) {
    const char* names[3] = {baseev::kLocalStartEvent, baseev::kLocalErrExitEvent, baseev::kLocalExitEvent};
    // The events must exist before the child starts, so that its start signal has something to
    // arrive at. They reset themselves when a wait succeeds.
    for (int i = 0; i < 3; ++i) events_[i] = CreateEventA(nullptr, FALSE, FALSE, names[i]);
    const std::string program = root.install_binary("WoxBase", "C:\\QeltTamlo\\Client\\DataChk");
    STARTUPINFOA si{};
    si.cb = sizeof si;
    if (!CreateProcessA(program.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, workingFolder, &si, &pi_)) return;
    started_ = WaitForSingleObject(static_cast<HANDLE>(events_[0]), kStartMs) == WAIT_OBJECT_0;
}

BaseProgram::~BaseProgram() {
    if (pi_.hProcess) {
        SetEvent(static_cast<HANDLE>(events_[2]));
        // A child that ignores the exit event for 30 seconds is killed, so a test cannot leave it
        // running.
        if (WaitForSingleObject(pi_.hProcess, kEndMs) != WAIT_OBJECT_0) TerminateProcess(pi_.hProcess, 99);
        CloseHandle(pi_.hThread);
        CloseHandle(pi_.hProcess);
    }
    for (void* e : events_)
        if (e) CloseHandle(static_cast<HANDLE>(e));
}

Module::Module(const woxtest::TestRoot& root) {
    fd_[0] = ConnectTo(root.link_port(0));
    fd_[1] = ConnectTo(root.link_port(1));
    // The module's report of its position and slot kind, as a module sends it when its links are up.
    Bytes io;
    Le16(io, 1);
    Le16(io, 0);
    Le16(io, 1);
    Le16(io, 0);
    Send(2, io);
    if (auto table = Receive(0)) linkUpTable_ = table->payload;
    healthCheck_ = std::thread([this] {
        while (!stop_) {
            Send(0, {0, 0, 0, 0});
            Send(1, {0, 0, 0, 0});
            // About two seconds between rounds, slept in short slices so that the destructor's
            // join returns soon.
            for (int i = 0; i < 20 && !stop_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
}

Module::~Module() {
    stop_ = true;
    healthCheck_.join();
    Drop();
}

bool Module::SendOn(int port, const Bytes& frame) {
    // Held for the whole frame: send may take only part of it, and a frame from the other thread
    // must not land in between.
    std::lock_guard<std::mutex> lock(sendLock_[port]);
    if (fd_[port] < 0) return false;
    std::size_t off = 0;
    while (off < frame.size()) {
        // MSG_NOSIGNAL turns a closed peer into a failed send instead of a SIGPIPE that would end
        // the test process.
        const ssize_t r = ::send(fd_[port], frame.data() + off, frame.size() - off, MSG_NOSIGNAL);
        if (r <= 0) return false;
        off += static_cast<std::size_t>(r);
    }
    return true;
}

bool Module::Send(std::uint32_t type, const Bytes& payload) { return SendOn(type == 1 || type == 4 ? 1 : 0, Frame(type, payload)); }

// Skips frames of type 0 and 1 and returns the next other one. The time-out applies to each read,
// so skipped frames extend the total wait.
std::optional<LinkFrame> Module::Receive(int port, int timeoutMs) {
    for (;;) {
        std::uint8_t head[20];
        if (fd_[port] < 0 || !ReadAll(fd_[port], head, sizeof head, timeoutMs)) return std::nullopt;
        const Bytes h(head, head + 20);
        LinkFrame f;
        f.type = GetLe32(h, 8);
        f.payload.resize(GetLe32(h, 0));
        // Holds at most 3 padding bytes and the 4-byte end word, which is read but not compared.
        std::uint8_t tail[8];
        const std::size_t pad = (4 - f.payload.size() % 4) % 4;
        if (!ReadAll(fd_[port], f.payload.data(), f.payload.size(), timeoutMs) ||
            !ReadAll(fd_[port], tail, pad + 4, timeoutMs))
            return std::nullopt;
        if (f.type > 1) return f;
    }
}

void Module::Drop() {
    for (int port = 0; port < 2; ++port) {
        std::lock_guard<std::mutex> lock(sendLock_[port]);
        if (fd_[port] >= 0) ::close(fd_[port]);
        // With -1 stored, later sends and receives fail at once and a second Drop does nothing.
        fd_[port] = -1;
    }
}

}  // namespace basejob
