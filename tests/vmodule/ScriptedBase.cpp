// The scripted base (child process) and the test-side helpers that install and watch it.
// The wire bytes are written here by hand, independently of the module's own codecs.
#include "ScriptedBase.h"

#include "child.h"
#include "w32/handle.h"
#include "w32/sync.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

namespace vmtest {

namespace {

// --- log -----------------------------------------------------------------------------------

int g_log = -1;

// The line and its newline go out in one write to a descriptor opened with O_APPEND, so the
// listener threads add to the end of the file and do not overwrite each other. Until
// ScriptedBaseMain opens the file, g_log is -1 and lines are dropped.
void Log(const std::string& line) {
    const std::string l = line + "\n";
    if (g_log >= 0 && ::write(g_log, l.data(), l.size()) < 0) {
    }
}

// Lower case, without prefix or leading zeros: 0x00001234 is logged as "1234".
std::string Hex(std::uint32_t v) {
    char b[16];
    std::snprintf(b, sizeof b, "%x", v);
    return b;
}

// --- scenario ------------------------------------------------------------------------------

std::set<std::string> g_words;
// ScriptedBaseMain fills g_words before it starts a listener thread; after that the set is only
// read, which is why no lock guards it.
bool Has(const std::string& w) { return g_words.count(w) != 0; }

// "die=STAGE": the base kills itself (SIGKILL) when it reaches the stage.
void DieAt(const std::string& stage) {
    if (!Has("die=" + stage)) return;
    // Must come before the kill: SIGKILL cannot be caught, so nothing after it would run.
    Log("die " + stage);
    ::kill(::getpid(), SIGKILL);
}

// --- bytes ---------------------------------------------------------------------------------

void PutLe(std::vector<std::uint8_t>& b, std::uint32_t v) {
    // Lowest byte first: 0x11223344 becomes 44 33 22 11. Link frames use this order, command
    // headers the opposite one.
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void PutBe(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 3; i >= 0; --i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
std::uint32_t Le(const std::uint8_t* p) {
    // The top byte is widened to unsigned before the shift; as a promoted int, a value of 0x80 or
    // more would be shifted into the sign bit.
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint32_t Be(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

// Loops because recv may deliver fewer bytes than asked for. False means an error or that the peer
// closed; with n of 0, as for an empty payload, it answers true without touching the socket.
bool RecvAll(int fd, std::uint8_t* p, std::size_t n) {
    while (n > 0) {
        const ssize_t r = ::recv(fd, p, n, 0);
        if (r <= 0) return false;
        p += r;
        n -= static_cast<std::size_t>(r);
    }
    return true;
}

bool SendAll(int fd, const std::vector<std::uint8_t>& b) {
    std::size_t done = 0;
    while (done < b.size()) {
        // MSG_NOSIGNAL turns a send to a closed connection into an error return; otherwise SIGPIPE
        // would end the whole base.
        const ssize_t r = ::send(fd, b.data() + done, b.size() - done, MSG_NOSIGNAL);
        if (r <= 0) return false;
        done += static_cast<std::size_t>(r);
    }
    return true;
}

// A link frame as the base sends it: length, module number 1, link type, 0, module kind 2.
std::vector<std::uint8_t> Frame(std::uint32_t type, const std::vector<std::uint8_t>& payload,
                                std::uint32_t end = 0xFFFFFFFFu) {
    std::vector<std::uint8_t> f;
    // The length word counts the payload alone, without padding or end word. The header is 20
    // bytes, so the padding depends on the payload only: 3 bytes of payload give 20 + 3 + 1 + 4 =
    // 28 bytes on the wire, with a length word of 3.
    PutLe(f, static_cast<std::uint32_t>(payload.size()));
    PutLe(f, 1);
    PutLe(f, type);
    PutLe(f, 0);
    PutLe(f, 2);
    f.insert(f.end(), payload.begin(), payload.end());
    while (f.size() % 4) f.push_back(0);
    PutLe(f, end);
    return f;
}

// A command frame: 60-byte header (big-endian) and payload.
std::vector<std::uint8_t> Command(std::uint8_t type, std::uint32_t code, std::uint32_t requestId,
                                  const std::vector<std::uint8_t>& payload) {
    // Resulting offsets, which LogCommand relies on: type at 1, destination at 4 to 19, source at
    // 20 to 35, free word at 36, code at 40, request id at 44, two zero words at 48 and 52,
    // payload size at 56.
    std::vector<std::uint8_t> c = {0x40, type, 0, 0};
    PutBe(c, 0x00000000);  // destination: module 1
    PutBe(c, 0x00000001);
    PutBe(c, 0);
    PutBe(c, 0);
    PutBe(c, 0x80000000);  // source: this base
    PutBe(c, 0);
    PutBe(c, 0x7F000001);
    PutBe(c, 0x0000CF08);
    PutBe(c, 0);  // free word
    PutBe(c, code);
    PutBe(c, requestId);
    PutBe(c, 0);
    PutBe(c, 0);
    PutBe(c, static_cast<std::uint32_t>(payload.size()));
    c.insert(c.end(), payload.begin(), payload.end());
    return c;
}

// Always 41 bytes: a little-endian word, then 37 bytes counting up from fill + 4. In a command
// that makes 101 bytes, so Frame has to add 3 bytes of padding.
std::vector<std::uint8_t> ModuleInfo(std::uint32_t firstWord, std::uint8_t fill) {
    std::vector<std::uint8_t> p;
    PutLe(p, firstWord);
    for (int i = 4; i < 41; ++i) p.push_back(static_cast<std::uint8_t>(fill + i));
    return p;
}

void SendCommands(int fd) {
    SendAll(fd, Frame(3, Command(130, 0x2022, 0, ModuleInfo(0x11223344, 0x10))));
    SendAll(fd, Frame(3, Command(128, 0x2022, 0x00010001, ModuleInfo(0x55667788, 0xA0))));
    SendAll(fd, Frame(3, Command(130, 0x00001234, 0x00050001, {})));
    SendAll(fd, Frame(3, Command(128, 0x00001235, 0x00070002, {1, 2, 3})));
    SendAll(fd, Frame(3, Command(129, 0x00001111, 0x00090003, {})));
    Log("sent-commands");
}

// Logs a command frame from the module; SWAPPED tells whether source and destination are the
// ones the base sent, exchanged.
void LogCommand(int port, const std::vector<std::uint8_t>& p) {
    // The fixed offsets read below, up to the word at 56, need the full 60-byte header.
    if (p.size() < 60) return Log("comapi-short " + std::to_string(port));
    // Only the address bytes 4 to 35 of this reference are compared, so its type, code and request
    // id do not matter.
    const std::vector<std::uint8_t> sent = Command(128, 0, 0, {});
    const bool swapped = std::equal(p.begin() + 4, p.begin() + 20, sent.begin() + 20) &&
                         std::equal(p.begin() + 20, p.begin() + 36, sent.begin() + 4);
    // Order of the fields: port index, type, code, request id, the words at 48 and 52, payload
    // size, swapped flag. All but the port index and the flag are in hex.
    Log("comapi " + std::to_string(port) + " " + Hex(p[1]) + " " + Hex(Be(&p[40])) + " " + Hex(Be(&p[44])) + " " +
        Hex(Be(&p[48])) + " " + Hex(Be(&p[52])) + " " + Hex(Be(&p[56])) + " " + (swapped ? "1" : "0"));
}

std::atomic<bool> g_linkedUp{false};
// When the frame with the wrong end word went out (steady clock, ms; 0: not sent).
std::atomic<long long> g_badEndSentMs{0};

long long NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// One connection: frames in until the module closes it.
void Serve(int port, int number, int fd) {
    // Takes the first connection on port 1 but reads nothing for two seconds; returning then lets
    // Listener close it. Later connections are served normally.
    if (port == 1 && number == 1 && Has("deaf1")) {
        std::this_thread::sleep_for(std::chrono::seconds(2));
        return;
    }
    // Local to the connection, so with "noecho1" each new connection on port 1 loses one echo
    // again, and only its first.
    bool echoDropped = false;
    for (;;) {
        std::uint8_t h[20];
        if (!RecvAll(fd, h, sizeof h)) return;
        const std::uint32_t len = Le(h), type = Le(h + 8);
        // Checked before the payload buffer is allocated: a length above 1 MiB ends the
        // connection.
        if (len > (1u << 20)) return;
        // The tail is padding plus end word: a length of 5 gives 3 + 4 = 7 bytes, a length of 8
        // gives just 4.
        std::vector<std::uint8_t> payload(len), tail((4 - len % 4) % 4 + 4);
        if (!RecvAll(fd, payload.data(), len) || !RecvAll(fd, tail.data(), tail.size())) return;
        if (Le(tail.data() + tail.size() - 4) != 0xFFFFFFFFu) return Log("bad-end " + std::to_string(port));
        const std::string P = std::to_string(port);
        // Both stages are checked before the frame is logged or answered, so the module gets no
        // reply to the frame that triggers the kill.
        if (type == 2) DieAt("linkup");
        if (type > 3) DieAt("dm");
        switch (type) {
        case 0:
        case 1: {
            // A payload too short for a sequence number is logged as 4294967295, but still echoed
            // unchanged.
            const std::uint32_t seq = len >= 4 ? Le(payload.data()) : 0xFFFFFFFFu;
            if (port == 1 && Has("noecho1") && !echoDropped) {
                echoDropped = true;
                Log("ka-dropped " + P + " " + std::to_string(seq));
                break;
            }
            Log("ka " + P + " " + std::to_string(seq));
            SendAll(fd, Frame(type, payload));
            break;
        }
        case 2:
            Log("linkup " + P + " " + std::to_string(len >= 4 ? Le(payload.data()) : 0) + " " +
                std::to_string(len >= 8 ? Le(payload.data() + 4) : 0));
            // The exchange lets this block run once in the life of the process, on the first
            // link-up on port 0. After a reconnect neither the commands nor the bad frame are sent
            // again, so a module that drops the link over the bad frame does not meet it twice.
            if (port == 0 && !g_linkedUp.exchange(true)) {
                if (Has("comapi")) SendCommands(fd);
                if (Has("badend")) {
                    // Taken before the send, so the gap that Listener logs covers the module's
                    // whole reaction, from the frame going out to the next accept.
                    g_badEndSentMs = NowMs();
                    SendAll(fd, Frame(3, Command(130, 0x00001234, 0, {}), 0xFFFFFFFEu));
                    Log("sent-badend");
                }
            }
            break;
        case 3: LogCommand(port, payload); break;
        // Types above 3: "dm-drop" closes the connection without a reply, "dm-echo" returns the
        // frame, and with neither word the module gets no answer.
        default:
            Log("dm " + P + " " + std::to_string(len));
            if (Has("dm-drop")) return;
            if (Has("dm-echo")) SendAll(fd, Frame(type, payload));
            break;
        }
    }
}

// Here port is the index 0 or 1, not the TCP port. Connections are served one after another: a new
// one is accepted only when Serve has returned for the last, and number counts them from 1.
void Listener(int port, int fd) {
    for (int number = 1;; ++number) {
        const int c = ::accept(fd, nullptr, nullptr);
        if (c < 0) return;
        Log("accept " + std::to_string(port) + " " + std::to_string(number));
        if (port == 0 && number > 1 && g_badEndSentMs != 0)
            Log("badend-gap " + std::to_string(NowMs() - g_badEndSentMs));
        DieAt("accept" + std::to_string(port));
        Serve(port, number, c);
        ::close(c);
        Log("closed " + std::to_string(port) + " " + std::to_string(number));
    }
}

// Takes the real TCP port, unlike Listener and Serve, and answers -1 if it cannot be bound or
// listened on.
int Listen(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (Has("deaf1")) {
        const int small = 4096;  // so that a module sending to a base that does not read fills up
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    }
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 1) != 0) {
        Log("listen-failed " + std::to_string(port));
        ::close(fd);
        return -1;
    }
    return fd;
}

// Opens an existing event and never creates one, so without a waiting creator the call does
// nothing.
void Signal(const char* name) {
    HANDLE h = OpenEventA(EVENT_ALL_ACCESS, FALSE, name);
    if (h == nullptr) return;
    SetEvent(h);
    CloseHandle(h);
}

// Keeps the main thread from returning, which would end the process and the detached listeners
// with it.
[[noreturn]] void Park() {
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}

// Expects the comma-separated scenario words, the log path and the two TCP ports, as
// InstallScriptedBase writes them into the script.
int ScriptedBaseMain(const std::vector<std::string>& args) {
    if (args.size() < 4) return 100;
    std::stringstream words(args[0]);
    for (std::string w; std::getline(words, w, ',');) g_words.insert(w);
    // O_APPEND without truncation keeps the lines of earlier runs; each run begins with its own
    // "start" line and process id.
    g_log = ::open(args[1].c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    Log("start " + std::to_string(::getpid()));
    for (const std::string& w : g_words) {
        if (w.rfind("exit=", 0) == 0) {
            Signal("YEB_EV_ERREXIT_WOXBASE");
            // "exit=3" signals the error event and returns 3, before any port is opened.
            return std::stoi(w.substr(5));
        }
    }
    if (Has("errexit-stay")) {
        Signal("YEB_EV_ERREXIT_WOXBASE");
        Park();
    }
    if (Has("silent")) Park();
    DieAt("start");

    const int ports[2] = {std::stoi(args[2]), std::stoi(args[3])};
    // Without either word both indexes run; "only1" starts the loop at 1, "only0" stops it before
    // 1.
    for (int i = Has("only1") ? 1 : 0; i < (Has("only0") ? 1 : 2); ++i) {
        const int fd = Listen(ports[i]);
        if (fd < 0) {
            Signal("YEB_EV_ERREXIT_WOXBASE");
            return 1;
        }
        std::thread(Listener, i, fd).detach();
    }
    // The checker's exit event exists before the base starts; open it before saying "ready".
    HANDLE exitEvent = OpenEventA(EVENT_ALL_ACCESS, FALSE, "YEB_EV_EXIT_WOXBASE");
    // Signalled only after the chosen ports are listening, so a module woken by this event can
    // connect at once.
    Signal("YEB_EV_START_WOXBASE");
    if (Has("noexit") || exitEvent == nullptr) Park();
    WaitForSingleObject(exitEvent, INFINITE);
    // The _exit that follows skips static destructors, which would otherwise destroy g_words while
    // detached listeners may still read it.
    Log("exit");
    ::_exit(0);
}

// Registers during static initialisation under the name that the script passes after --wox-child;
// the two must stay the same.
const bool g_registered = woxtest::register_child("scripted_base", ScriptedBaseMain);

}  // namespace

int LinkPort(int index) {
    // Chosen once per process, so the script, the ini file and the tests all see the same two
    // ports.
    static const int ports[2] = {woxtest::free_tcp_port(), woxtest::free_tcp_port()};
    return ports[index & 1];
}

std::string InstallScriptedBase(const woxtest::TestRoot& root, const std::string& scenario) {
    const std::string install = woxtest::TestRoot::kInstall;
    const std::string log = root.host(install + "\\Base\\base.log");
    // The script uses exec, so the base takes over the shell's process id, and a kill or exit code
    // is seen directly by whoever started the script.
    const std::string script = root.write_file(
        install + "\\Base\\base.sh", "#!/bin/sh\nexec '" + woxtest::self_path() + "' --wox-child scripted_base '" +
                                         scenario + "' '" + log + "' " + std::to_string(LinkPort(0)) + " " +
                                         std::to_string(LinkPort(1)) + "\n");
    ::chmod(script.c_str(), 0700);
    root.write_file(install + "\\module.ini", "[Data Check]\r\nWOXBASE=Base\\base.sh\r\n[System]\r\n");
    root.write_file(install + "\\Client\\Ini\\WoxBase.ini", "[WOXBASE]\r\nPortNumber0=" + std::to_string(LinkPort(0)) +
                                                                "\r\nPortNumber1=" + std::to_string(LinkPort(1)) +
                                                                "\r\n");
    return log;
}

// A file that does not exist yet gives an empty list, so waiting may begin before the base has
// started.
std::vector<std::string> ReadLog(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

bool WaitForLog(const std::string& path, const std::function<bool(const std::vector<std::string>&)>& done,
                std::chrono::milliseconds limit) {
    // Each poll reads the whole file again, so the predicate sees all lines so far and not just
    // the new ones.
    return WaitUntil([&] { return done(ReadLog(path)); }, limit);
}

// The prefix decides how narrow the match is: "ka 0" finds "ka 0 5", but not "ka-dropped 1 5".
std::vector<std::string> LinesWith(const std::vector<std::string>& lines, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& l : lines)
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // Tested before the deadline, so even a limit of zero checks the condition once.
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

}  // namespace vmtest
