// Logon and logoff frames of the host servers and the reading of their answers ("ZUMcommon").
#include "base/ZUM/ZumLogon.h"

#include "base/ZIBPC/ZIBPC.h"
#include "base/ZUM/ZUM.h"

#include <algorithm>
#include <cstring>

// Builds the logon and logoff frames for the user, job and line servers and reads the logon
// answers back into the shared LogonData. A frame is a header followed by items of tag, length and
// bytes; the items are written first, because the header needs their total length. The user logon
// has to come first: its answer supplies the server addresses and the hand-over items that the job
// and line logons are built from. Each good answer also leaves the logon id that the matching
// logoff frame carries. Channels other than job and line have no server entry here, which the
// server functions report as an error.
LogonServer* LogonData::Server(std::uint8_t channel) {
    return channel == kZibpcJob ? &job : channel == kZibpcLine ? &line : nullptr;
}

namespace {

// Writes items behind the frame header of a block.
class ItemWriter {
public:
    // Leaves the space of the frame header free for Finish. The block must have room for the
    // header and all items; the largest item list written here is a server logon with 43 + 42 + 2
    // + 6 = 93 bytes.
    explicit ItemWriter(CmmBlock* b) : p_(ZibpcFrameArea(b) + kZibpcHeaderSize) {}
    void Text(std::uint8_t tag, const char* text, std::size_t max) {
        const std::size_t n = strnlen(text, max);
        Bytes(tag, reinterpret_cast<const std::uint8_t*>(text), n);
    }
    // The length goes into a single byte, so n must not exceed 255. Text "ab" under tag 0x33
    // becomes 33 02 61 62 and moves length_ on by 4.
    void Bytes(std::uint8_t tag, const std::uint8_t* data, std::size_t n) {
        p_[length_++] = tag;
        p_[length_++] = static_cast<std::uint8_t>(n);
        // An item may consist of tag and length 0 alone; its data pointer may then be null.
        if (n) std::memcpy(p_ + length_, data, n);
        length_ += static_cast<std::uint32_t>(n);
    }
    void Word(std::uint8_t tag, std::uint32_t v) {
        std::uint8_t b[4];
        PutLe32(b, v);
        Bytes(tag, b, 4);
    }
    std::uint32_t length() const { return length_; }

private:
    std::uint8_t* p_;
    std::uint32_t length_ = 0;
};

// Completes a block whose items are already in place. The length in the frame header counts the
// items only, while us_size counts the frame header as well.
void Finish(CmmBlock* b, const ZibpcMsgHeader& m, std::uint8_t flags, std::uint32_t logonId, std::uint32_t length,
            std::uint16_t kind) {
    ZibpcWriteMsgHeader(b, m);
    ZibpcHeader h;
    h.code = m.code;
    h.flags = flags;
    h.logonId = logonId;
    h.length = length;
    ZibpcEncodeHeader(h, ZibpcFrameArea(b));
    b->pst_next = nullptr;
    b->pst_data = ZibpcFrameArea(b);
    b->us_size = static_cast<std::uint16_t>(kZibpcHeaderSize + length);
    b->us_module = kZumModuleKind;
    b->us_msg_kind = kind;
    b->us_msg_type = 0;
}

// A logoff has no items; the logon id alone names what is to end, and it goes into both the
// message header and the frame header.
void Logoff(CmmBlock* b, std::uint8_t channel, std::uint32_t logonId) {
    ZibpcMsgHeader m;
    m.code = channel;
    m.logonId = logonId;
    Finish(b, m, kFlagsLogoffRequest, logonId, 0, kZibpcMsgLogoff);
}

int BadChannel(ERROR_INFO* status) {
    if (status) *status = {kLogonBadChannel, 0};
    return 0;
}

// Reads the bytes of a frame's data across the blocks of its chain, never past the length its
// header gives nor past the bytes a block holds.
class ItemReader {
public:
    explicit ItemReader(const CmmBlock* answer) : b_(answer) {
        // The frame header must lie whole in the first block; otherwise the reader has no block
        // and its first read fails.
        if (!b_ || !b_->pst_data || b_->us_size < kZibpcHeaderSize) {
            b_ = nullptr;
            return;
        }
        // Counts the data bytes of the whole chain, whereas end_ bounds the current block only;
        // Byte respects both limits.
        left_ = ZibpcDecodeHeader(b_->pst_data).length;
        p_ = b_->pst_data + kZibpcHeaderSize;
        end_ = b_->pst_data + b_->us_size;
    }
    bool Byte(std::uint8_t* out) {
        if (!b_ || left_ == 0) return false;
        // A loop rather than a single test, because a following block may hold no bytes at all.
        while (p_ == end_) {
            b_ = b_->pst_next;
            if (!b_ || !b_->pst_data) return false;
            p_ = b_->pst_data;
            end_ = p_ + b_->us_size;
        }
        --left_;
        *out = *p_++;
        return true;
    }
    // With a null target the bytes are read and dropped, which is how items are skipped. Bytes
    // taken before a failure are not given back.
    bool Read(std::uint8_t* out, std::uint32_t n) {
        for (std::uint32_t i = 0; i < n; ++i)
            if (!Byte(out ? out + i : &scratch_)) return false;
        return true;
    }
    bool empty() const { return !b_ || left_ == 0; }

private:
    const CmmBlock* b_;
    const std::uint8_t* p_ = nullptr;
    const std::uint8_t* end_ = nullptr;
    std::uint32_t left_ = 0;
    std::uint8_t scratch_ = 0;
};

int Missing(ERROR_INFO* status) {
    if (status) *status = {kLogonItemMissing, 0};
    return 0;
}

// The common reading of a logon answer's result: 1 to go on reading the positive answer.
int CheckResult(LogonServer& s, const CmmBlock* answer, std::uint32_t result, ERROR_INFO* status) {
    // Clears what an earlier attempt left, so error 0 afterwards means that this answer was good.
    s.error = s.subCode = 0;
    if (result == 0) return 1;
    // Only a refusal by the server has a reason item to look for; with another result the code
    // itself becomes the sub-code. In both cases the failure is reported in s.error and the status
    // is not written.
    if (result != kZibpcLogonRefused) {
        s.error = kLogonChannelFailed;
        s.subCode = result;
        return 0;
    }
    bool found = false;
    std::uint32_t length = 0;
    std::uint8_t buffer[kFindBuffer];
    ERROR_INFO st{};
    if (!ZUM_FindItem(answer, kItemReason, &found, &length, buffer, &st)) {
        s.error = st.ErrCode;
        if (status) *status = st;
        return 0;
    }
    s.error = kLogonRefusedByServer;
    // A reason that is absent or shorter than four bytes gives sub-code 0; the refusal itself
    // still stands.
    s.subCode = found && length >= 4 ? GetLe32(buffer) : 0;
    return 0;
}

// Looks for a four-byte address item; false (with the error set) when absent or cut.
bool FindAddress(LogonServer& user, const CmmBlock* answer, std::uint8_t tag, std::uint32_t* address,
                 ERROR_INFO* status) {
    bool found = false;
    std::uint32_t length = 0;
    std::uint8_t buffer[kFindBuffer];
    ERROR_INFO st{};
    // Absent, cut and shorter than four bytes all count as missing. The address is little-endian:
    // 78 56 34 12 gives 0x12345678.
    if (!ZUM_FindItem(answer, tag, &found, &length, buffer, &st) || !found || length < 4) {
        user.error = kLogonItemMissing;
        user.subCode = 0;
        Missing(status);
        return false;
    }
    *address = GetLe32(buffer);
    return true;
}

}  // namespace

void ZUM_MakeUserLogon(const LogonData& d, CmmBlock* b) {
    ItemWriter w(b);
    w.Text(kItemUserId, d.userId, kLogonTextField - 1);
    // With an empty password the item is left out altogether rather than sent with length 0.
    if (d.password[0]) w.Text(kItemPassword, d.password, kLogonTextField - 1);
    ZibpcMsgHeader m;
    m.code = kZibpcUser;
    m.address = d.userAddress;
    m.port = d.userPort;
    Finish(b, m, kFlagsLogonRequest, 0, w.length(), kZibpcMsgLogon);
}

void ZUM_MakeUserLogoff(const LogonData& d, CmmBlock* b) { Logoff(b, kZibpcUser, d.user.logonId); }

int ZUM_MakeServerLogon(const LogonData& d, CmmBlock* b, std::uint8_t channel, ERROR_INFO* status) {
    // The cast is needed because Server is not a const method; the entry is only read.
    const LogonServer* s = const_cast<LogonData&>(d).Server(channel);
    if (!s) return BadChannel(status);
    ItemWriter w(b);
    w.Text(kItemUserId, d.userId, kLogonTextField - 1);
    // Passes on the hand-over item of the user logon's answer under the tag it came with; tag 0
    // means there was none.
    if (d.handOverTag) w.Text(d.handOverTag, d.handOverText, kHandOverMax);
    if (d.handOverFlag) w.Bytes(kItemHandOverFlag, nullptr, 0);
    w.Word(kItemUserServer, d.userAddress);
    ZibpcMsgHeader m;
    m.code = channel;
    m.address = s->address;
    // The servers are reached on the user server's port, since the user logon's answer gives
    // addresses only.
    m.port = d.userPort;
    Finish(b, m, kFlagsLogonRequest, 0, w.length(), kZibpcMsgLogon);
    return 1;
}

int ZUM_MakeServerLogoff(const LogonData& d, CmmBlock* b, std::uint8_t channel, ERROR_INFO* status) {
    const LogonServer* s = const_cast<LogonData&>(d).Server(channel);
    if (!s) return BadChannel(status);
    Logoff(b, channel, s->logonId);
    return 1;
}

// Walks the items from the start and stops at the first one with the tag. Looking for 0x51 in 33
// 02 61 62 51 04 and four more bytes, it skips two bytes after the first length, then matches and
// copies four. The copied data gets no closing NUL.
int ZUM_FindItem(const CmmBlock* answer, std::uint8_t tag, bool* found, std::uint32_t* length,
                 std::uint8_t buffer[kFindBuffer], ERROR_INFO* status) {
    *found = false;
    *length = 0;
    ItemReader r(answer);
    std::uint8_t t = 0;
    while (r.Byte(&t)) {
        if (t != tag) {
            std::uint8_t len[2] = {0, 0};
            const std::uint32_t width = t == kItemWideLength ? 2 : 1;
            // Unread length bytes stay 0, so GetLe16 serves both widths. A frame that ends inside
            // a skipped item counts as not found and answers 1; only a cut in the wanted item
            // itself is an error.
            if (!r.Read(len, width) || !r.Read(nullptr, GetLe16(len))) return 1;
            continue;
        }
        std::uint8_t len = 0;
        if (!r.Byte(&len)) return Missing(status);
        *length = len;
        static_assert(kFindBuffer > 0xFF, "a one-byte length always fits the buffer");
        if (len != 0 && !r.Read(buffer, len)) return Missing(status);
        *found = true;
        return 1;
    }
    return 1;
}

int ZUM_ParseUserLogonAnswer(LogonData& d, const CmmBlock* answer, std::uint32_t result, ERROR_INFO* status) {
    if (!CheckResult(d.user, answer, result, status)) return 0;
    // With result 0 the answer must carry a frame header. The id is stored before the items are
    // checked, so it is kept even when a required item turns out to be missing.
    d.user.logonId = ZibpcDecodeHeader(answer->pst_data).logonId;
    if (!FindAddress(d.user, answer, kItemJobServer, &d.job.address, status)) return 0;
    d.job.port = d.userPort;
    if (!FindAddress(d.user, answer, kItemLineServer, &d.line.address, status)) return 0;
    d.line.port = d.userPort;
    // Drops the hand-over of an earlier logon, which would otherwise go out with the next server
    // logon.
    d.handOverTag = 0;
    std::memset(d.handOverText, 0, sizeof d.handOverText);
    // Both tags are looked for in this order, so when an answer has both, the F item wins.
    for (std::uint8_t tag : {kItemHandOverE, kItemHandOverF}) {
        bool found = false;
        std::uint32_t length = 0;
        std::uint8_t buffer[kFindBuffer];
        ERROR_INFO st{};
        if (!ZUM_FindItem(answer, tag, &found, &length, buffer, &st)) {
            d.user.error = st.ErrCode;
            if (status) *status = st;
            return 0;
        }
        if (!found) continue;
        d.handOverTag = tag;
        // Needed when both items are present: "XY" copied over "ABCD" would otherwise leave
        // "XYCD".
        std::memset(d.handOverText, 0, sizeof d.handOverText);
        // Cut to 40 bytes, so the 42-byte field keeps its closing NUL.
        std::memcpy(d.handOverText, buffer, std::min<std::uint32_t>(length, kHandOverMax));
    }
    bool found = false;
    std::uint32_t length = 0;
    std::uint8_t buffer[kFindBuffer];
    ERROR_INFO st{};
    if (!ZUM_FindItem(answer, kItemHandOverFlag, &found, &length, buffer, &st)) {
        d.user.error = st.ErrCode;
        if (status) *status = st;
        return 0;
    }
    // Only the presence of the item counts; its data is ignored.
    d.handOverFlag = found;
    return 1;
}

int ZUM_ParseServerLogonAnswer(LogonData& d, const CmmBlock* answer, std::uint32_t result, std::uint8_t channel,
                               ERROR_INFO* status) {
    LogonServer* s = d.Server(channel);
    if (!s) return BadChannel(status);
    if (!CheckResult(*s, answer, result, status)) return 0;
    // The logon id is all that a server's good answer adds; its address and port stay as the user
    // logon set them.
    s->logonId = ZibpcDecodeHeader(answer->pst_data).logonId;
    return 1;
}
