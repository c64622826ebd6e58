// Stand-in for the host's user, job and line servers on one TCP port of the loopback address.
//
// Every connection says its role with the channel code of its first frame (128 user, 130 job,
// 132 line). The user logon is answered with the job- and line-server addresses (127.0.0.1, the
// same port); job and line logons are accepted; job-data requests open, read and close job files
// of a folder (a job image, or its text form, which is converted); the end of a connection is the
// logoff; the block requests of the checker builds that read a job block by block are answered
// from the decoded image (BlockAnswers.h). Switches inject the faults that tests need; --log
// writes one line per frame received and per connection end, so that tests can compare the exact
// bytes.
#include "jobimage/JobText.h"
#include "platform/LittleEndian.h"
#include "ServedImage.h"
#include "BlockAnswers.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// The first three serve as the role of a connection and as the key of the per-role switches. A
// keep-alive code never becomes a role.
constexpr std::uint8_t kUser = 128, kJob = 130, kLine = 132, kKeepAlive = 143;
constexpr std::uint32_t kMaxData = kZibpcMaxData;
constexpr const char* kUsage =
    "usage: WoxJobServer --port N [--jobs DIR] [--log FILE] [--ready FILE] [fault switches]\n"
    "  --refuse ROLE[:REASON]   refuse the logon of ROLE (user, job, line), with a reason item\n"
    "  --omit Q|S               leave the job (Q) or line (S) server address out of the user answer\n"
    "  --handover E|F:TEXT      put a hand-over item into the user answer; --handover-flag the flag\n"
    "  --silent ROLE            never answer anything on ROLE\n"
    "  --deaf ROLE              stop reading on ROLE once its logon is answered\n"
    "  --close ROLE:logon|data  close the connection when the logon or a data request arrives\n"
    "  --bad-header ROLE:KIND   answer the logon with a bad header (code, phase3, kind1, bit13, bit14,\n"
    "                           bit15, length) or, after a good answer, send a frame (logonid, phase0,\n"
    "                           phase2, maxlen)\n"
    "  --delay MS               wait before every answer\n"
    "  --wrong-reqno            answer data requests under a request number never asked\n"
    "  --flip-bit N             flip bit N (0 to 127, bit 0 the low bit of byte 0) of the header of\n"
    "                           every job data answer\n"
    "  --stall-connect          never complete a connection (the listen queue is kept full)\n";

// Filled by ParseArgs before the first connection thread starts and only read from then on, which
// is why the threads use it without a lock.
struct Options {
    int port = 0;
    std::string jobs = ".", log, ready;
    std::map<int, long> refuse;  // role -> reason (-1: no reason item)
    bool omitQ = false, omitS = false;
    char handOverTag = 0;
    std::string handOverText;
    bool handOverFlag = false;
    std::map<int, bool> silent;
    std::map<int, bool> deaf;
    std::map<int, std::string> close;
    std::map<int, std::string> badHeader;
    int delayMs = 0;
    bool wrongReqNo = false;
    int flipBit = -1;
    bool stallConnect = false;
} g_opt;

std::mutex g_logLock;
std::FILE* g_log = nullptr;
// Shared by the connection threads, hence atomic. With the step of 0x101 in Logon the ids run
// 0x1001, 0x1102, 0x1203, so both low bytes change from one logon to the next.
std::atomic<std::uint32_t> g_nextLogonId{0x1001};

// The lock keeps lines of different connections whole, though their order is that of arrival.
// Flushing after each line lets a test read the log while the server still runs.
void Log(const std::string& line) {
    if (!g_log) return;
    std::lock_guard<std::mutex> lock(g_logLock);
    std::fprintf(g_log, "%s\n", line.c_str());
    std::fflush(g_log);
}

std::string Hex(const std::uint8_t* p, std::size_t n) {
    std::string s;
    char b[4];
    for (std::size_t i = 0; i < n; ++i) {
        std::snprintf(b, sizeof b, "%02X", p[i]);
        s += b;
    }
    return s;
}

const char* RoleName(int role) { return role == kUser ? "user" : role == kJob ? "job" : role == kLine ? "line" : "?"; }
// No role code is 0, so ParseArgs uses the 0 for an unknown name as its test for a valid role.
int RoleOf(const std::string& s) { return s == "user" ? kUser : s == "job" ? kJob : s == "line" ? kLine : 0; }

struct Frame {
    std::uint8_t header[16];
    std::vector<std::uint8_t> data;
    std::uint8_t code() const { return header[0]; }
    std::uint8_t flags() const { return header[1]; }
    std::uint16_t requestNo() const { return static_cast<std::uint16_t>(header[8] | header[9] << 8); }
};

// Lays out the 16-byte header that Frame reads back: code in byte 0, flags in byte 1, logon id
// from byte 4, request number from byte 8, the word 1 from byte 10 and the data length from byte
// 12, each low byte first. Bytes 2 and 3 stay 0.
std::vector<std::uint8_t> MakeFrame(std::uint8_t code, std::uint8_t flags, std::uint32_t logonId,
                                    std::uint16_t requestNo, const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> f(16 + data.size());
    f[0] = code;
    f[1] = flags;
    PutLe32(f.data() + 4, logonId);
    PutLe16(f.data() + 8, requestNo);
    PutLe16(f.data() + 10, 1);
    PutLe32(f.data() + 12, static_cast<std::uint32_t>(data.size()));
    std::copy(data.begin(), data.end(), f.begin() + 16);
    return f;
}

// The items of a logon answer have a one-byte length, unlike the four-byte length of data
// parameters, so n must not exceed 255.
void Item(std::vector<std::uint8_t>& v, std::uint8_t tag, const void* data, std::size_t n) {
    v.push_back(tag);
    v.push_back(static_cast<std::uint8_t>(n));
    const auto* p = static_cast<const std::uint8_t*>(data);
    v.insert(v.end(), p, p + n);
}
void WordItem(std::vector<std::uint8_t>& v, std::uint8_t tag, std::uint32_t x) {
    std::uint8_t b[4];
    for (int i = 0; i < 4; ++i) b[i] = static_cast<std::uint8_t>(x >> (8 * i));
    Item(v, tag, b, 4);
}

// Owns its socket and is used by one thread, so the job image and the selections of one client
// need no lock and are never seen by another. The destructor closes the socket once Serve has
// returned.
class Connection {
public:
    explicit Connection(int fd) : fd_(fd) {}
    ~Connection() { ::close(fd_); }

    void Serve() {
        Frame f;
        while (Read(f)) {
            // The first frame that is no keep-alive fixes the role for good. Until then it stays
            // 0, and a keep-alive is logged with the role "?".
            if (role_ == 0) role_ = f.code() == kKeepAlive ? 0 : f.code();
            Log(std::string("frame ") + RoleName(f.code() == kKeepAlive ? role_ : f.code()) + " " +
                Hex(f.header, 16) + Hex(f.data.data(), f.data.size()));
            if (f.code() == kKeepAlive) continue;
            // The top two bits of the flags tell the phase: 0x03 gives 0, a logon, while 0x43
            // gives 1 and is taken as a data request, as is any other value but 0.
            const bool logon = (f.flags() >> 6) == 0;
            const auto close = g_opt.close.find(role_);
            // The frame has been logged by now, so a test still sees what was sent before the
            // connection is dropped. A silent role, by contrast, keeps its connection and goes on
            // reading.
            if (close != g_opt.close.end() && close->second == (logon ? "logon" : "data")) break;
            if (g_opt.silent.count(role_)) continue;
            if (g_opt.delayMs) std::this_thread::sleep_for(std::chrono::milliseconds(g_opt.delayMs));
            if (logon ? !Logon() : !Data(f)) break;
            if (logon && g_opt.deaf.count(role_)) Deaf();
        }
        Log(std::string("close ") + RoleName(role_));
    }

private:
    // Keeps the connection but reads no more, so that the client's frames pile up until its
    // sends block.
    void Deaf() {
        // A small receive buffer fills after little data, so that the client's sends block sooner.
        const int small = 4096;
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        // Never returns, so the socket stays open until the process ends and no close line is
        // logged for this connection.
        for (;;) std::this_thread::sleep_for(std::chrono::seconds(60));
    }

    bool ReadAll(void* p, std::size_t n) {
        auto* b = static_cast<std::uint8_t*>(p);
        // recv may hand over fewer bytes than asked for, so the loop goes on until n are there.
        // The peer's close (0) and an error (-1) both end it, and a frame cut short is dropped.
        while (n) {
            const ssize_t r = ::recv(fd_, b, n, 0);
            if (r <= 0) return false;
            b += r;
            n -= static_cast<std::size_t>(r);
        }
        return true;
    }
    bool Read(Frame& f) {
        if (!ReadAll(f.header, 16)) return false;
        const std::uint32_t length = GetLe32(f.header + 12);
        // Tested before the resize, so that a wrong length in the header cannot ask for up to 4
        // GB. A longer frame ends the connection.
        if (length > kMaxData) return false;
        f.data.resize(length);
        return length == 0 || ReadAll(f.data.data(), length);
    }
    bool Send(const std::vector<std::uint8_t>& bytes) {
        std::size_t off = 0;
        while (off < bytes.size()) {
            // Without MSG_NOSIGNAL, a client that has gone away would raise SIGPIPE and end the
            // whole server with all its connections; with it, send just fails.
            const ssize_t r = ::send(fd_, bytes.data() + off, bytes.size() - off, MSG_NOSIGNAL);
            if (r <= 0) return false;
            off += static_cast<std::size_t>(r);
        }
        return true;
    }

    bool Logon() {
        const auto refuse = g_opt.refuse.find(role_);
        if (refuse != g_opt.refuse.end()) {
            std::vector<std::uint8_t> items;
            if (refuse->second >= 0) WordItem(items, 0x60, static_cast<std::uint32_t>(refuse->second));
            // A refusal has flags 0x02 instead of 0x03 and logon id 0. It returns true, so the
            // connection stays open until the client ends it.
            Send(MakeFrame(role_, 0x02, 0, 0, items));
            return true;
        }
        logonId_ = g_nextLogonId.fetch_add(0x101);
        std::vector<std::uint8_t> items;
        if (role_ == kUser) {
            if (!g_opt.omitQ) WordItem(items, 0x51, INADDR_LOOPBACK);
            if (!g_opt.omitS) WordItem(items, 0x53, INADDR_LOOPBACK);
            if (g_opt.handOverTag)
                Item(items, static_cast<std::uint8_t>(g_opt.handOverTag), g_opt.handOverText.data(),
                     g_opt.handOverText.size());
            if (g_opt.handOverFlag) Item(items, 0x4F, nullptr, 0);
        }
        // The answer is built correct first and then spoilt in the one place that the switch
        // names, so that a test meets a single fault. A kind that matches none of the names below
        // leaves it good.
        std::vector<std::uint8_t> answer = MakeFrame(role_, 0x03, logonId_, 0, items);
        const auto bad = g_opt.badHeader.find(role_);
        const std::string kind = bad == g_opt.badHeader.end() ? "" : bad->second;
        // Gives the code of another channel: a user logon (128) is answered as 130, a job logon as
        // 132.
        if (kind == "code") answer[0] = static_cast<std::uint8_t>(role_ + 2);
        if (kind == "phase3") answer[1] = 0xC3;
        if (kind == "kind1") answer[1] = 0x01;
        if (kind == "bit13") answer[3] = 0x20;
        if (kind == "bit14") answer[3] = 0x40;
        if (kind == "bit15") answer[1] = 0x00, answer[3] = 0x80;  // an indication may not set bit 15
        if (kind == "length") PutLe32(answer.data() + 12, kMaxData + 1);
        if (!Send(answer)) return false;
        // These four kinds follow the good answer with a frame nobody asked for. For "logonid", a
        // client given 0x1001 gets 0x1002; "phase2" has flags 0x83, whose top bits are 2; "maxlen"
        // carries as much data as a frame may hold.
        if (kind == "logonid") return Send(MakeFrame(role_, 0x40, logonId_ + 1, 0, {}));
        if (kind == "phase0") return Send(MakeFrame(role_, 0x03, logonId_, 0, {}));
        if (kind == "phase2") return Send(MakeFrame(role_, 0x83, logonId_, 0, {}));
        if (kind == "maxlen") return Send(MakeFrame(role_, 0x40, logonId_, 0, std::vector<std::uint8_t>(kMaxData)));
        return true;
    }

    // Parameters {tag, u32 length, data} behind the 9 bytes of code, result and length.
    static std::map<std::uint8_t, std::string> Params(const std::vector<std::uint8_t>& d) {
        std::map<std::uint8_t, std::string> out;
        if (d.size() < 9) return out;
        // The declared length is cut to the bytes that are there, and bytes beyond it are ignored:
        // 30 bytes of data that declare 10 are read up to byte 19.
        std::size_t end = std::min<std::size_t>(d.size(), 9 + static_cast<std::size_t>(GetLe32(d.data() + 5)));
        for (std::size_t at = 9; at + 5 <= end;) {
            const std::uint32_t n = GetLe32(d.data() + at + 1);
            if (n > end - at - 5) break;
            // Of two parameters of one tag the last counts here. Block requests do not pass
            // through this map for their answer; they are parsed by Answers, where the first
            // counts.
            out[d[at]] = std::string(reinterpret_cast<const char*>(d.data() + at + 5), n);
            at += 5 + n;
        }
        return out;
    }

    std::vector<std::uint8_t> LoadJob(const std::string& name) {
        // The name is tried as given, then with each ending. The first file that opens decides: if
        // its text does not convert or its image is too large, the other endings are not tried. An
        // empty result means no job to every caller.
        for (const char* ext : {"", ".nc", ".txt"}) {
            std::ifstream in(g_opt.jobs + "/" + name + ext, std::ios::binary | std::ios::ate);
            if (!in) continue;
            // Read in one piece: a job is read for every open.
            std::string data(static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0)), '\0');
            in.seekg(0);
            in.read(data.data(), static_cast<std::streamsize>(data.size()));
            // Cuts the buffer to what was read, in case the file gave less than its size promised.
            data.resize(static_cast<std::size_t>(in.gcount()));
            std::vector<std::uint8_t> image(data.begin(), data.end());
            std::string error;
            if ((data.rfind("NC\n", 0) == 0 || data.rfind("NC\r\n", 0) == 0) && !jobtext::TextToImage(data, image, error))
                return {};
            // An image that no read answer can carry is refused at the open, not left to fail
            // the read.
            if (image.size() > kMaxServedImage) {
                std::fprintf(stderr, "WoxJobServer: job %s: the image of %zu bytes exceeds the host link's frame limit "
                             "(at most %zu bytes of image in a frame of %u bytes)\n",
                             name.c_str(), image.size(), kMaxServedImage, static_cast<unsigned>(kMaxData));
                return {};
            }
            return image;
        }
        return {};
    }

    bool Data(const Frame& f) {
        const std::uint8_t code = f.data.empty() ? 0 : f.data[0];
        const auto params = Params(f.data);
        // Stays 1 for a request that none of the branches below takes, which is then answered
        // without parameters.
        std::uint8_t result = 1;
        std::vector<std::uint8_t> out;  // parameters of the answer
        auto param = [&out](std::uint8_t tag, const void* p, std::size_t n) {
            std::uint8_t head[5] = {tag};
            for (int i = 0; i < 4; ++i) head[1 + i] = static_cast<std::uint8_t>(n >> (8 * i));
            out.insert(out.end(), head, head + 5);
            out.insert(out.end(), static_cast<const std::uint8_t*>(p), static_cast<const std::uint8_t*>(p) + n);
        };
        if (role_ == kJob && code == 17) {
            const auto name = params.find(0x91);
            // An open replaces the job of the connection even when it fails, and the decoded
            // blocks go with it; otherwise block requests would be answered from the former job.
            image_ = name == params.end() ? std::vector<std::uint8_t>{} : LoadJob(name->second);
            blocks_.Clear();
            blocksLoaded_ = false;
            result = image_.empty() ? 2 : 0;
            if (result == 0) {
                // The id is the count of opens, in its low byte only: the first open gives 1 and
                // the 257th gives 1 again. Later requests are not matched against it, as a
                // connection holds one job at a time.
                const std::uint8_t id[4] = {static_cast<std::uint8_t>(++files_), 0, 0, 0};
                param(0x98, id, 4);
            }
        } else if (role_ == kJob && code == 33) {
            result = image_.empty() ? 2 : 0;
            if (result == 0) param(0xA1, image_.data(), image_.size());
        } else if (role_ == kJob && blockserver::IsBlockRequest(code)) {
            // The job is decoded at its first block request, once per open.
            if (!image_.empty() && !blocksLoaded_) blocksLoaded_ = blocks_.Load(image_);
            // Data too short for the 9-byte head counts as having no parameters, and a declared
            // length is cut to the bytes present, so that Answer never reads past the frame.
            const bool whole = f.data.size() >= 9;
            const std::size_t length = whole ? std::min<std::size_t>(f.data.size() - 9, GetLe32(f.data.data() + 5)) : 0;
            blocks_.Answer(code, f.data.data() + (whole ? 9 : 0), length, result, out);
        } else if (code == 18) {
            image_.clear();
            blocks_.Clear();
            blocksLoaded_ = false;
            result = 0;
        }
        std::vector<std::uint8_t> d(9);
        d[0] = code;
        // Bytes 1 to 3 stay 0; the result is byte 4 and the length of the parameters starts at
        // byte 5.
        d[4] = result;
        PutLe32(d.data() + 5, static_cast<std::uint32_t>(out.size()));
        d.insert(d.end(), out.begin(), out.end());
        // The sum wraps at 16 bits: request 65000 is answered as 464.
        const std::uint16_t no = static_cast<std::uint16_t>(f.requestNo() + (g_opt.wrongReqNo ? 1000 : 0));
        std::vector<std::uint8_t> answer = MakeFrame(role_, 0x43, logonId_, no, d);
        // Bit 13 is bit 5 of byte 1, so that byte is changed by 0x20. ParseArgs keeps the number
        // below 128, which holds the change inside the 16-byte header.
        if (role_ == kJob && g_opt.flipBit >= 0) answer[g_opt.flipBit / 8] ^= static_cast<std::uint8_t>(1 << (g_opt.flipBit % 8));
        return Send(answer);
    }

    int fd_;
    int role_ = 0;
    std::uint32_t logonId_ = 0;
    // Empty means that no job is open; reads and block requests both go by that.
    std::vector<std::uint8_t> image_;
    blockserver::Answers blocks_;
    bool blocksLoaded_ = false;
    int files_ = 0;
};

// Splits at the first colon, so a text may hold more of them: "F:a:b" gives "F" and "a:b". Without
// a colon, `a` is the whole text, which lets --refuse take its role from `a` with or without a
// reason.
bool Split(const std::string& v, std::string& a, std::string& b) {
    const auto colon = v.find(':');
    a = v.substr(0, colon);
    b = colon == std::string::npos ? "" : v.substr(colon + 1);
    return colon != std::string::npos;
}

bool ParseArgs(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        const std::string v = hasValue ? argv[i + 1] : "";
        std::string x, y;
        // The switches without a value are tested first, since one of them may be the last
        // argument. For the others `i` steps over the value before the name is compared, and an
        // unknown name or a bad value ends in false.
        if (a == "--handover-flag") g_opt.handOverFlag = true;
        else if (a == "--wrong-reqno") g_opt.wrongReqNo = true;
        else if (a == "--stall-connect") g_opt.stallConnect = true;
        else if (!hasValue) return false;
        else if (++i, a == "--port") g_opt.port = std::atoi(v.c_str());
        else if (a == "--jobs") g_opt.jobs = v;
        else if (a == "--log") g_opt.log = v;
        else if (a == "--ready") g_opt.ready = v;
        else if (a == "--delay") g_opt.delayMs = std::atoi(v.c_str());
        else if (a == "--flip-bit" && std::atoi(v.c_str()) >= 0 && std::atoi(v.c_str()) < 128)
            g_opt.flipBit = std::atoi(v.c_str());
        else if (a == "--omit") (v == "Q" ? g_opt.omitQ : g_opt.omitS) = true;
        else if (a == "--silent" && RoleOf(v)) g_opt.silent[RoleOf(v)] = true;
        else if (a == "--deaf" && RoleOf(v)) g_opt.deaf[RoleOf(v)] = true;
        else if (a == "--refuse" && RoleOf(Split(v, x, y) ? x : v))
            g_opt.refuse[RoleOf(x)] = y.empty() ? -1 : std::strtol(y.c_str(), nullptr, 0);
        else if (a == "--close" && Split(v, x, y) && RoleOf(x)) g_opt.close[RoleOf(x)] = y;
        else if (a == "--bad-header" && Split(v, x, y) && RoleOf(x)) g_opt.badHeader[RoleOf(x)] = y;
        else if (a == "--handover" && Split(v, x, y) && (x == "E" || x == "F")) {
            g_opt.handOverTag = x[0];
            g_opt.handOverText = y;
        } else return false;
    }
    // A missing --port leaves 0, and a text that is no number gives 0 as well, so both end in the
    // usage text.
    return g_opt.port > 0 && g_opt.port < 65536;
}

int Listen(int backlog) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<std::uint16_t>(g_opt.port));
    // A socket that could not be made is caught here too, because bind fails on it. The loopback
    // address keeps the port out of reach of other machines.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, backlog) != 0) {
        std::perror("WoxJobServer: listen");
        std::exit(1);
    }
    return fd;
}

// Keeps the listen queue full, so that a further connect never completes.
[[noreturn]] void Stall(int listener) {
    std::vector<int> fillers;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<std::uint16_t>(g_opt.port));
    // main calls this in place of its accept loop and with a backlog of 0, so these connections
    // are never accepted and keep their places in the queue. Their descriptors are left open for
    // the same reason.
    for (int i = 0; i < 2; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        fillers.push_back(fd);
    }
    (void)listener;
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(60));
}

}  // namespace

int main(int argc, char** argv) {
    if (!ParseArgs(argc, argv)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (!g_opt.log.empty()) g_log = std::fopen(g_opt.log.c_str(), "a");
    const int listener = Listen(g_opt.stallConnect ? 0 : 16);
    // Written only after Listen has succeeded, so a test that waits for this file finds the port
    // listening.
    if (!g_opt.ready.empty()) std::ofstream(g_opt.ready) << "ready\n";
    if (g_opt.stallConnect) Stall(listener);
    for (;;) {
        const int fd = ::accept(listener, nullptr, nullptr);
        if (fd < 0) continue;
        // An answer's last piece goes out at once, not after the acknowledgement of the one before.
        const int on = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        Log("accept");
        // Each connection has its own detached thread, so a slow, silent or deaf one does not hold
        // up the rest. `fd` is captured by value because the loop goes on to the next one at once.
        std::thread([fd] { Connection(fd).Serve(); }).detach();
    }
}
