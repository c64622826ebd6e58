// CTL's control commands: host registrations, MOI subscriptions, the unit/id table a host sets or
// reads, and the table a module asks for. Every read of a request stays inside its payload.
#include "base/COMC/ComcUnitTable.h"
#include "base/COMC/ComcInternal.h"

#include "base/COMAPI/ComapiFrame.h"
#include "base/Platform/TrsControl.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

using namespace comapib;

namespace comc {
namespace {

// An id's position here is its row in Table and its place in the tables that Merge writes.
// kKnownIds and kKnownUnits are typed by hand, so they must change together with the lists.
constexpr std::uint32_t kIds[] = {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011, 1012, 1013};
constexpr std::uint32_t kUnits[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 20, 21, 29};
constexpr int kKnownIds = 13, kKnownUnits = 20;
// The second field of each unit line of the text form, in the order of kUnits.
constexpr int kUnitValues[kKnownUnits] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 4, 1, 1, 1, 1, 1, 5, 8, 8, 2, 1};

struct DefaultEntry {
    std::uint32_t id;
    std::initializer_list<std::uint32_t> units;
};
// Each id and unit here must also stand in kIds and kUnits, because Merge reads the installed
// default back through CheckTable.
const DefaultEntry kDefaultTable[] = {
    {1001, {1, 2, 3, 7, 8, 9, 10, 14}},
    {1002, {1, 2, 3, 4, 7, 8, 9, 12, 14}},
    {1003, {1, 2, 3, 4, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 20, 29}},
    {1004, {1, 2, 3, 4, 7, 8, 9, 12, 14}},
    {1005, {1, 2, 3, 7, 8, 9}},
    {1006, {1, 2, 3, 7, 8, 9}},
    {1007, {1, 2, 10}},
    {1008, {1, 2, 10}},
    {1009, {1, 2, 21}},
    {1010, {1, 2, 21}},
    {1011, {1, 2, 3, 5, 6, 7, 8, 9}},
    {1012, {1, 2, 3, 7, 8, 9, 10, 14}},
    {1013, {1, 2, 3, 4, 7, 8, 9, 12, 14}},
};

constexpr std::size_t kTextBytes = 4036;

struct Registration {
    std::uint8_t header[kHeaderBytes];
};

// A slot whose first header byte is 0 is free. Handlers search and change both tables under
// kTableSem.
Registration g_registrations[kTableEntries];
Subscription g_subscriptions[kTableEntries];
char g_text[kTextBytes];
int g_knownIds = 0, g_knownUnits = 0;  // 0 until the first register request
bool g_loaded = false;
// A single block owned here. UnitTable and Merge release the old one when they install another.
CmmBlock* g_current = nullptr;

// The connection key of a frame: source word 2 and destination word 3, as the frame holds them.
struct Key {
    std::uint32_t address, localPort;
};
// Builds each word from its bytes, high byte first, so the host's byte order plays no part: 7F 00
// 00 01 gives 0x7F000001.
Key KeyOf(const std::uint8_t* header) {
    auto be = [header](std::size_t at) {
        return std::uint32_t(header[at]) << 24 | std::uint32_t(header[at + 1]) << 16 |
               std::uint32_t(header[at + 2]) << 8 | header[at + 3];
    };
    return {be(kSource + 8), be(kDestination + 12)};
}
// The first-byte test keeps a cleared slot from matching a key whose two words are both 0.
bool SameKey(const std::uint8_t* header, Key k) {
    const Key h = KeyOf(header);
    return header[0] != 0 && h.address == k.address && h.localPort == k.localPort;
}

void Log(const char* text) { TRS_SysLogWrite(kComcCtlKind, text); }

// Copies bytes instead of storing through a pointer, so `at` needs no alignment. Payload::Word
// reads the same native order back.
void PutWord(std::uint8_t* at, std::uint32_t v) { std::memcpy(at, &v, 4); }

// Writes a complete frame into b: a cleared header, then the number of entries, then for each
// entry its id, its unit count and its units.
void FillDefault(CmmBlock* b) {
    std::memset(b->pst_data, 0, kHeaderBytes);
    b->pst_data[0] = 0x40;
    b->pst_data[kType] = kCommandWithReply;
    b->pst_data[kSource] = 0x80;
    SetField(b, kCommandCode, kCntUnitTable);
    std::uint8_t* p = b->pst_data + kHeaderBytes;
    std::size_t at = 0;
    PutWord(p + at, static_cast<std::uint32_t>(std::size(kDefaultTable)));
    at += 4;
    for (const DefaultEntry& e : kDefaultTable) {
        PutWord(p + at, e.id);
        PutWord(p + at + 4, static_cast<std::uint32_t>(e.units.size()));
        at += 8;
        for (std::uint32_t u : e.units) {
            PutWord(p + at, u);
            at += 4;
        }
    }
    // `at` has counted the leading word too. The 13 entries hold 91 units, so the payload is 4 +
    // 13 * 8 + 91 * 4 = 472 bytes.
    SetField(b, kPayloadLength, static_cast<std::uint32_t>(at));
    b->us_size = static_cast<std::uint16_t>(kHeaderBytes + at);
}

// Builds the text as a count line, one line per unit such as "01", a tab and "1", then the id
// count and a line of tab-separated ids. That makes 194 bytes, well within g_text.
void LoadUnitText() {
    std::string text = std::to_string(kKnownUnits) + "\r\n";
    char line[16];
    for (int i = 0; i < kKnownUnits; ++i) {
        std::snprintf(line, sizeof line, "%02u\t%d\r\n", kUnits[i], kUnitValues[i]);
        text += line;
    }
    text += std::to_string(kKnownIds) + "\r\n";
    for (int i = 0; i < kKnownIds; ++i) text += std::to_string(kIds[i]) + (i + 1 < kKnownIds ? "\t" : "\r\n");
    // The zeros left behind the text end it, since GetUnitText finds its length with strnlen.
    std::memset(g_text, 0, sizeof g_text);
    std::memcpy(g_text, text.data(), text.size());
    // From here on KnownId and KnownUnit can succeed; with the counts at 0 they refuse every
    // value.
    g_knownIds = kKnownIds;
    g_knownUnits = kKnownUnits;
    g_loaded = true;
}

bool KnownId(std::uint32_t id) {
    for (int i = 0; i < g_knownIds; ++i)
        if (kIds[i] == id) return true;
    return false;
}
bool KnownUnit(std::uint32_t unit) {
    for (int i = 0; i < g_knownUnits; ++i)
        if (kUnits[i] == unit) return true;
    return false;
}

// The payload of a request, read word by word (native order) without passing its end.
class Payload {
public:
    // Counts what the first block holds, not what the length field claims. A block no longer than
    // the header gives 0 instead of wrapping round.
    explicit Payload(const CmmBlock* b)
        : data_(b->pst_data + kHeaderBytes), length_(b->us_size > kHeaderBytes ? b->us_size - kHeaderBytes : 0u) {}
    std::uint32_t length() const { return length_; }
    bool Word(std::uint32_t at, std::uint32_t& out) const {
        // Testing `at` first keeps the subtraction from wrapping. With 10 bytes, a word at 6 is
        // read, but one at 8 is refused because just 2 bytes remain.
        if (at > length_ || length_ - at < 4) return false;
        std::memcpy(&out, data_ + at, 4);
        return true;
    }

private:
    const std::uint8_t* data_;
    std::uint32_t length_;
};

// Payload length field against the bytes the first block holds after the header.
bool LengthMatches(const CmmBlock* b) { return Field(b, kPayloadLength) == Payload(b).length(); }

// Takes and gives back kTableSem itself, so the answer describes the table at the time of the
// scan.
bool Registered(Key k) {
    Lock(kTableSem);
    bool found = false;
    for (const Registration& r : g_registrations) found = found || SameKey(r.header, k);
    Unlock(kTableSem);
    return found;
}

// On false the block has already been released, so the caller must return without touching it.
bool RightType(CmmBlock* b) {
    if (FrameType(b) == kCommandWithReply) return true;
    Log("COMC_Cnt MemoryRelease ReqestType Error\n");
    COMC_ReleaseMsg(b, nullptr);
    return false;
}

// Gives the block away: COMC_CntReply sends it or releases it. Handlers therefore finish with b
// before they call this.
void Reply(CmmBlock* b, std::uint32_t result) { COMC_CntReply(b, result, 0); }

void Register(CmmBlock* b) {
    if (!RightType(b)) return;
    // Comes before the checks, so even a registration that is then refused makes the ids and units
    // known.
    if (!g_loaded) LoadUnitText();
    const std::uint32_t length = Field(b, kPayloadLength);
    // The length field may be 0, which skips the address check, or 5 to 1029.
    if ((length >= 1 && length <= 4) || length > 1029) return Reply(b, kBadLength);
    std::uint32_t address = 0;
    if (length != 0) {
        if (!Payload(b).Word(0, address)) return Reply(b, kCountMismatch);
        // The address in the payload is checked but not stored; the slot's key comes from the
        // frame header.
        if (address == 0 || address == 0xFFFFFFFFu) return Reply(b, kBadHostAddress);
    }
    const Key k = KeyOf(b->pst_data);
    Lock(kTableSem);
    Registration* place = nullptr;
    // Looks through the whole table for the key before a free slot is considered, so registering
    // again overwrites the old entry instead of adding a second one.
    for (int i = kTableEntries - 1; i >= 0 && !place; --i)
        if (SameKey(g_registrations[i].header, k)) place = &g_registrations[i];
    for (int i = 0; i < kTableEntries && !place; ++i)
        if (g_registrations[i].header[0] == 0) place = &g_registrations[i];
    if (place) std::memcpy(place->header, b->pst_data, kHeaderBytes);
    Unlock(kTableSem);
    Reply(b, place ? 0 : kTableFull);
}

void Subscribe(CmmBlock* b) {
    if (!RightType(b)) return;
    if (!LengthMatches(b)) return Reply(b, kBadLength);
    const Payload p(b);
    const Key k = KeyOf(b->pst_data);
    std::uint32_t count = 0;
    if (!p.Word(0, count)) return Reply(b, kCountMismatch);
    // A count of 0 removes the host's registration as well as its subscription. It is handled
    // before the registration check, so an unregistered host also gets result 0.
    if (count == 0) {
        DropHostKey(k.address, k.localPort);
        return Reply(b, 0);
    }
    if (!Registered(k)) return Reply(b, kNotRegistered);
    // Bounds the count before the loop writes to ids, which relies on kMaxIds being no smaller
    // than kKnownIds. It also keeps 4 + 4 * count from wrapping.
    if (count > static_cast<std::uint32_t>(g_knownIds)) return Reply(b, kTooManyIds);
    std::uint32_t ids[kMaxIds] = {};
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!p.Word(4 + 4 * i, ids[i])) return Reply(b, kCountMismatch);
        if (!KnownId(ids[i])) return Reply(b, kUnknownId);
        // Compares with the ids already read: 1001, 1003, 1001 fails at the third.
        for (std::uint32_t j = 0; j < i; ++j)
            if (ids[j] == ids[i]) return Reply(b, kTwiceId);
    }
    // Refuses trailing bytes: two ids need exactly 12. The whole request has passed its checks
    // before the shared table is touched, so a refused one leaves the old subscription intact.
    if (p.length() != 4 + 4 * count) return Reply(b, kCountMismatch);
    Lock(kTableSem);
    Subscription* place = nullptr;
    for (int i = kTableEntries - 1; i >= 0 && !place; --i)
        if (SameKey(g_subscriptions[i].header, k)) place = &g_subscriptions[i];
    for (int i = 0; i < kTableEntries && !place; ++i)
        if (g_subscriptions[i].header[0] == 0) place = &g_subscriptions[i];
    // The slot is cleared before it is filled, so ids of a longer earlier subscription don't
    // linger behind the new count.
    if (place) {
        *place = Subscription{};
        std::memcpy(place->header, b->pst_data, kHeaderBytes);
        place->count = count;
        std::memcpy(place->ids, ids, 4 * count);
    }
    Unlock(kTableSem);
    Reply(b, place ? 0 : kTableFull);
}

// The units that a table payload lists for each known id (by its index in kIds).
struct Table {
    // Kept apart from count because an id may be listed with no units at all.
    bool listed[kKnownIds] = {};
    std::uint32_t units[kKnownIds][kKnownUnits] = {};
    int count[kKnownIds] = {};
    std::uint32_t entries = 0;
    // The unit count of the first entry; UnitTable takes 0 here as the request for the default
    // table.
    std::uint32_t firstUnits = 0;
};

int IdIndex(std::uint32_t id) {
    for (int i = 0; i < kKnownIds; ++i)
        if (kIds[i] == id) return i;
    return -1;
}

// Returns 0 or the code of the first fault, in which case t is partly filled. The words 1, 1007,
// 2, 1, 10 are one entry with two units: `at` goes from 4 to 12, then to 20, which must equal the
// payload length.
std::uint32_t CheckTable(const Payload& p, Table& t) {
    if (!p.Word(0, t.entries)) return kCountMismatch;
    if (t.entries > static_cast<std::uint32_t>(g_knownIds)) return kTooManyIds;
    std::uint32_t at = 4;
    for (std::uint32_t e = 0; e < t.entries; ++e) {
        std::uint32_t id = 0, n = 0;
        if (!p.Word(at, id)) return kCountMismatch;
        if (!KnownId(id)) return kUnknownId;
        const int i = IdIndex(id);
        if (t.listed[i]) return kTwiceId;
        t.listed[i] = true;
        if (!p.Word(at + 4, n)) return kCountMismatch;
        if (n > static_cast<std::uint32_t>(g_knownUnits)) return kTooManyUnits;
        if (e == 0) t.firstUnits = n;
        at += 8;
        for (std::uint32_t u = 0; u < n; ++u, at += 4) {
            std::uint32_t unit = 0;
            if (!p.Word(at, unit)) return kCountMismatch;
            if (!KnownUnit(unit)) return kUnknownUnit;
            // Refusing repeats also protects the row: known units without duplicates can't exceed
            // kKnownUnits places.
            for (int j = 0; j < t.count[i]; ++j)
                if (t.units[i][j] == unit) return kTwiceUnit;
            t.units[i][t.count[i]++] = unit;
        }
    }
    return at == p.length() ? 0 : kCountMismatch;
}

// Joins the units of the current table and the request's, id by id, each unit once.
void Merge(const CmmBlock* request, const Table& add) {
    Table now;
    // The result is not needed because the installed table comes from FillDefault or an earlier
    // Merge. The known counts must be set by now; the registration that UnitTable demands first
    // sees to that.
    CheckTable(Payload(g_current), now);
    CmmBlock* next = TakeBlocks(CMM_POOL_LARGE, 1);
    // The new table carries the header of the request that changed it. This must happen before the
    // reply, which swaps the addresses in the request's header.
    std::memcpy(next->pst_data, request->pst_data, kHeaderBytes);
    std::uint8_t* p = next->pst_data + kHeaderBytes;
    std::uint32_t entries = 0, at = 4;
    for (int i = 0; i < kKnownIds; ++i) {
        if (!now.listed[i] && !add.listed[i]) continue;
        const Table* tables[2] = {&now, &add};
        std::uint32_t units[2 * kKnownUnits];
        int n = 0;
        for (const Table* t : tables)
            for (int j = 0; j < t->count[i]; ++j) {
                // Current units come first, then those the request adds: {1, 2, 10} joined with
                // {2, 3} gives {1, 2, 10, 3}.
                bool seen = false;
                for (int k = 0; k < n; ++k) seen = seen || units[k] == t->units[i][j];
                if (!seen) units[n++] = t->units[i][j];
            }
        PutWord(p + at, kIds[i]);
        PutWord(p + at + 4, static_cast<std::uint32_t>(n));
        std::memcpy(p + at + 8, units, 4u * n);
        at += 8 + 4u * n;
        ++entries;
    }
    // The entry count is known only now; `at` started at 4 to leave room for it.
    PutWord(p, entries);
    SetField(next, kPayloadLength, at);
    next->us_size = static_cast<std::uint16_t>(kHeaderBytes + at);
    COMC_ReleaseMsg(g_current, nullptr);
    g_current = next;
}

// The frame type picks the role: without a reply it is a module asking for the table, with one it
// is a host changing it. The block is released or replied to on each path.
void UnitTable(CmmBlock* b) {
    const std::uint8_t type = FrameType(b);
    if (type == kCommandNoReply) {
        const int module = COMC_MaskToModule(Field(b, kSource + 4));
        if (module >= 1 && module <= 8) CntSendUnitTable(module);
        else Log("COMC ModuleNumber Error\n");
        COMC_ReleaseMsg(b, nullptr);
        return;
    }
    if (type != kCommandWithReply) {
        COMC_ReleaseMsg(b, nullptr);
        return;
    }
    if (!LengthMatches(b)) return Reply(b, kBadLength);
    if (!Registered(KeyOf(b->pst_data))) return Reply(b, kNotRegistered);
    Table add;
    if (const std::uint32_t code = CheckTable(Payload(b), add)) return Reply(b, code);
    // An empty table is valid but changes nothing, so nothing is sent to the module.
    if (add.entries == 0) return Reply(b, 0);
    // No units in the first entry restores the default, whatever later entries list, though they
    // must still pass CheckTable.
    if (add.firstUnits == 0) {
        COMC_ReleaseMsg(g_current, nullptr);
        g_current = TakeBlocks(CMM_POOL_LARGE, 1);
        FillDefault(g_current);
    } else {
        Merge(b, add);
    }
    Reply(b, 0);
    CntSendUnitTable(1, false);
}

void GetUnitText(CmmBlock* b) {
    if (!RightType(b)) return;
    if (!Registered(KeyOf(b->pst_data))) return Reply(b, kNotRegistered);
    if (b->pst_next) {
        COMC_ReleaseMsg(b->pst_next, nullptr);
        b->pst_next = nullptr;
    }
    // The text needs the room of a large block, so a smaller request is exchanged for one. Just
    // the header is carried over, as the request's payload isn't used.
    if (b->us_poolNo != CMM_POOL_LARGE) {
        CmmBlock* large = TakeBlocks(CMM_POOL_LARGE, 1);
        std::memcpy(large->pst_data, b->pst_data, kHeaderBytes);
        COMC_ReleaseMsg(b, nullptr);
        b = large;
    }
    const std::size_t length = strnlen(g_text, sizeof g_text);
    std::memcpy(b->pst_data + kHeaderBytes, g_text, length);
    b->us_size = static_cast<std::uint16_t>(kHeaderBytes + length);
    std::uint8_t swap[16];
    // Exchanges the two addresses so the reply goes back to the sender. COMC_CntReply can't serve
    // here because it cuts the frame down to its header.
    std::memcpy(swap, b->pst_data + kDestination, 16);
    std::memcpy(b->pst_data + kDestination, b->pst_data + kSource, 16);
    std::memcpy(b->pst_data + kSource, swap, 16);
    b->pst_data[kType] = kReply;
    SetField(b, kResult, 0);
    SetField(b, kSubResult, 0);
    SetField(b, kPayloadLength, static_cast<std::uint32_t>(length));
    b->us_module = kComcCtlKind;
    if (!COMP_SendMessageMarked(b, nullptr)) COMC_Fatal();
}

}  // namespace

const CmmBlock* CurrentUnitTable() { return g_current; }
Subscription* Subscriptions() { return g_subscriptions; }

// Leaves the default table installed but no id or unit known, so a host has to register before it
// can change anything.
void ResetUnitTable() {
    for (Registration& r : g_registrations) r = Registration{};
    for (Subscription& s : g_subscriptions) s = Subscription{};
    std::memset(g_text, 0, sizeof g_text);
    g_knownIds = g_knownUnits = 0;
    g_loaded = false;
    g_current = nullptr;
    if (!CMM_Get_Mem(0, CMM_POOL_LARGE, 1, &g_current, nullptr)) COMC_Fatal();
    FillDefault(g_current);
}

// Takes kTableSem itself; Subscribe calls it without holding the semaphore.
void DropHostKey(std::uint32_t address, std::uint32_t localPort) {
    const Key k{address, localPort};
    Lock(kTableSem);
    for (Registration& r : g_registrations)
        if (SameKey(r.header, k)) r = Registration{};
    for (Subscription& s : g_subscriptions)
        if (SameKey(s.header, k)) s = Subscription{};
    Unlock(kTableSem);
}

// Takes over b: each branch ends with the block sent or released.
void CntCommand(CmmBlock* b) {
    switch (Field(b, kCommandCode)) {
    case kCntRegister: return Register(b);
    case kCntSubscribe: return Subscribe(b);
    case kCntUnitTable: return UnitTable(b);
    case kCntGetUnitText: return GetUnitText(b);
    default: return Reply(b, kNotControl);
    }
}

}  // namespace comc

// Turns the request into its own reply in place, so no new block is needed. A frame that expects
// no reply is released instead, and both paths return 1.
int COMC_CntReply(CmmBlock* b, std::uint32_t result, std::uint32_t sub) {
    if (FrameType(b) != kCommandWithReply) {
        TRS_SysLogWrite(kComcCtlKind, "COMC MemoryRelease ReqestType Error\n");
        COMC_ReleaseMsg(b, nullptr);
        return 1;
    }
    b->us_size = kHeaderBytes;
    std::uint8_t swap[16];
    std::memcpy(swap, b->pst_data + kDestination, 16);
    std::memcpy(b->pst_data + kDestination, b->pst_data + kSource, 16);
    std::memcpy(b->pst_data + kSource, swap, 16);
    b->pst_data[kType] = kReply;
    SetField(b, kResult, result);
    SetField(b, kSubResult, sub);
    SetField(b, kPayloadLength, 0);
    // The reply is a bare header, so blocks that carried more of the request's payload are given
    // back before sending.
    if (b->pst_next) {
        COMC_ReleaseMsg(b->pst_next, nullptr);
        b->pst_next = nullptr;
    }
    b->us_module = kComcCtlKind;
    if (!COMP_SendMessageMarked(b, nullptr)) COMC_Fatal();
    return 1;
}
