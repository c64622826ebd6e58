/*
 * Reads a shape's part-information text, a comma-separated chain of keys and whole numbers headed
 * by PIF, into a record, and tests the stored values one item at a time. ParsePartInfo walks the
 * text once with Tokens, fails at the first key missing or out of order, and leaves ranges alone.
 * CheckPartInfoItem has Item pick the field and limits for an item number, then hands back the
 * message code and value text of a bad value. The two share only the record, so parsing comes
 * first.
 */
#include "ModuleClasses/Unit/ProdProg/PartShape/CoplanarityEditor.h"

#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Common/RangeCheck.h"
#include "platform/TextCopy.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::size_t kTextMax = 1023;
constexpr int kValueText = 16;

// Walks the comma-separated tokens of the working copy of the text.
class Tokens {
public:
    explicit Tokens(const char* text) {
        CopyText(buf_, text);
        next_ = buf_;
    }
    // Empty tokens count: "a,,b" gives a, an empty token and b, where strtok would skip the gap.
    // After the last token next_ is null, and so is every later answer.
    const char* Next() {
        if (next_ == nullptr) return nullptr;
        char* token = next_;
        char* comma = std::strchr(next_, ',');
        if (comma != nullptr) *comma = '\0';
        next_ = comma != nullptr ? comma + 1 : nullptr;
        return token;
    }
    // Reads the key (which must equal `key`) and its value; false when either is missing.
    bool Pair(const char* key, long* value) {
        const char* k = Next();
        if (k == nullptr || std::strcmp(k, key) != 0) return false;
        const char* v = Next();
        if (v == nullptr) return false;
        *value = std::strtol(v, nullptr, 10);
        return true;
    }
    template <class T>
    bool Field(const char* key, T* field) {
        long v = 0;
        if (!Pair(key, &v)) return false;
        *field = static_cast<T>(v);
        return true;
    }
    // A list entry key such as "bx3"; the value stored only when field is given.
    template <class T>
    bool Entry(const char* key, long n, T* field) {
        char name[16];
        std::snprintf(name, sizeof name, "%s%ld", key, n);
        long v = 0;
        if (!Pair(name, &v)) return false;
        // The pair is used up even when it is not stored, which keeps the walk in step for the
        // next key.
        if (field != nullptr) *field = static_cast<T>(v);
        return true;
    }

private:
    char buf_[kTextMax + 1];
    char* next_;
};

// n counts from 1, as the keys do: 1 gives list[0]. Past kPartInfoListSize the answer is null, and
// ParsePartInfo reads the entry without storing it.
template <class E>
E* Stored(E* list, long n) {
    return n <= kPartInfoListSize ? &list[n - 1] : nullptr;
}

}  // namespace

void InitCoplanarityEditorRecord(CoplanarityEditorRecord* record) {
    if (record != nullptr) std::memset(record, 0, sizeof *record);
}

// Answers 1 for a complete text and for an empty one, which leaves the record as it was. Nothing
// is cleared first or rolled back: after a failure the fields already read hold new values and the
// rest their earlier ones.
int ParsePartInfo(CoplanarityEditorRecord* r, std::int32_t shapeIndex, const char* text) {
    if (text == nullptr || text[0] == '\0') return 1;
    if (r == nullptr) return 0;
    Tokens t(text);
    const char* head = t.Next();
    if (head == nullptr || std::strcmp(head, "PIF") != 0) return 0;
    // Numbers start at 1: shape 0 becomes record 1, the lowest that item 0 accepts.
    r->recordNumber = static_cast<std::uint16_t>(shapeIndex + 1);
    // The chain stops at the first failure, so its order is the order of the text. The lists below
    // need ptp and cbn from here.
    if (!(t.Field("ptp", &r->ptp) && t.Field("pch", &r->pch) && t.Field("psx", &r->psx) && t.Field("psy", &r->psy) &&
          t.Field("cex", &r->cex) && t.Field("cey", &r->cey) && t.Field("cpx", &r->cpx) && t.Field("cpy", &r->cpy) &&
          t.Field("cnx", &r->cnx) && t.Field("cny", &r->cny) && t.Field("csx", &r->csx) && t.Field("csy", &r->csy) &&
          t.Field("lsp", &r->lsp) && t.Field("cbn", &r->cbn)))
        return 0;
    // cbn says how many pairs follow: 2 expects bx1, by1, bx2, by2 and then ban, while 0 expects
    // ban at once.
    for (long n = 1; n <= r->cbn; ++n) {
        auto* e = Stored(r->first, n);
        if (!t.Entry("bx", n, e ? &e->bx : nullptr) || !t.Entry("by", n, e ? &e->by : nullptr)) return 0;
    }
    if (!t.Field("ban", &r->ban)) return 0;
    for (long n = 1; n <= r->ban; ++n) {
        auto* e = Stored(r->second, n);
        if (!t.Entry("xa", n, e ? &e->xa : nullptr) || !t.Entry("ya", n, e ? &e->ya : nullptr) ||
            !t.Entry("xb", n, e ? &e->xb : nullptr) || !t.Entry("yb", n, e ? &e->yb : nullptr))
            return 0;
    }
    // For other types the text goes straight on to cxy, and bbn and the third list keep what they
    // held before.
    if (r->ptp == 1 || r->ptp == 3 || r->ptp == 4) {
        if (!t.Field("bbn", &r->bbn)) return 0;
        for (long n = 1; n <= r->bbn; ++n) {
            auto* e = Stored(r->third, n);
            if (!t.Entry("xc", n, e ? &e->xc : nullptr) || !t.Entry("yc", n, e ? &e->yc : nullptr) ||
                !t.Entry("xd", n, e ? &e->xd : nullptr) || !t.Entry("yd", n, e ? &e->yd : nullptr))
                return 0;
        }
    }
    return t.Field("cxy", &r->cxy) && t.Field("ccp", &r->ccp) && t.Field("tcd", &r->tcd) && t.Field("dlv", &r->dlv) &&
                   t.Field("lpw", &r->lpw) && t.Field("agc", &r->agc) && t.Field("sx1", &r->sx1) &&
                   t.Field("sx2", &r->sx2) && t.Field("sy1", &r->sy1) && t.Field("sy2", &r->sy2) &&
                   t.Field("cbp", &r->cbp) && t.Field("cbz", &r->cbz)
               ? 1
               : 0;
}

namespace {

// One test: the result and the value text of the field.
struct Test {
    int result = 0;
    char text[kValueText] = {};
};

// The comparison is signed but the text is not: 200 is compared as -56, below the minimums used
// here, and is still shown as 200.
Test Char(std::uint8_t v, int min, int max) {
    Test t;
    t.result = RangeChar(static_cast<std::int8_t>(v), static_cast<std::int8_t>(min), static_cast<std::int8_t>(max), 0);
    std::snprintf(t.text, sizeof t.text, "%d", v);
    return t;
}
Test UShort(std::uint16_t v, int min, int max) {
    Test t;
    t.result = RangeUShort(v, static_cast<std::uint16_t>(min), static_cast<std::uint16_t>(max), 0);
    std::snprintf(t.text, sizeof t.text, "%d", v);
    return t;
}
Test ULong(std::uint32_t v, std::uint32_t min, std::uint32_t max) {
    Test t;
    t.result = RangeULong(v, min, max, 0);
    std::snprintf(t.text, sizeof t.text, "%lu", static_cast<unsigned long>(v));
    return t;
}
Test Long(std::int32_t v, std::int32_t min, std::int32_t max) {
    Test t;
    t.result = RangeLong(v, min, max, 0);
    std::snprintf(t.text, sizeof t.text, "%ld", static_cast<long>(v));
    return t;
}
// The entries 1 to count (at most 50) of a list, up to the first one out of range.
template <class List, class F>
Test Each(const List& list, int count, F test) {
    // An empty list passes with result 0. The loop leaves t at the entry that failed, so that
    // entry's value is the one reported.
    Test t;
    const int n = count < kPartInfoListSize ? count : kPartInfoListSize;
    for (int i = 0; i < n && t.result == 0; ++i) t = test(list[i]);
    return t;
}

// Indexed by the case numbers of Item, so both must change together. The codes are not in numeric
// order: item 2 has kMsg597F, and items 37 and 38 have kMsg598C and kMsg598B.
constexpr std::uint32_t kItemCodes[39] = {
    kMsg595F, kMsg5960, kMsg597F, kMsg5961, kMsg5962, kMsg5963, kMsg5964, kMsg5965, kMsg5966, kMsg5967, kMsg5968, kMsg5969, kMsg596A,
    kMsg596B, kMsg596C, kMsg596D, kMsg596E, kMsg596F, kMsg5970, kMsg5971, kMsg5972, kMsg5973, kMsg5974, kMsg5975, kMsg5976, kMsg5977,
    kMsg5978, kMsg5979, kMsg597A, kMsg597B, kMsg597C, kMsg597D, kMsg597E, kMsg5987, kMsg5988, kMsg5989, kMsg598A, kMsg598C, kMsg598B};

Test Item(const CoplanarityEditorRecord& r, int item) {
    // Types 2, 5 and 6 skip items 22 to 26, because ParsePartInfo reads no third list for them and
    // old entries may remain.
    const bool third = !(r.ptp == 2 || r.ptp == 5 || r.ptp == 6);
    // Whole-number halves: psx 5001 gives hx 2500, so sx1 and sx2 are tested against -2500 and
    // 2500.
    const std::int32_t hx = static_cast<std::int32_t>(r.psx / 2), hy = static_cast<std::int32_t>(r.psy / 2);
    switch (item) {
        case 0:
            return UShort(r.recordNumber, 1, 500);
        case 1:
            return Char(r.ptp, 1, 6);
        case 2:
            return Char(r.pch, 1, 6);
        case 3:
            return ULong(r.psx, 1, 100000);
        case 4:
            return ULong(r.psy, 1, 100000);
        case 5:
            return ULong(r.cex, 1, 100000);
        case 6:
            return ULong(r.cey, 1, 100000);
        // With cnx at 0 or 1 cpx is passed over, so a 0 there is no finding.
        case 7:
            return r.cnx > 1 ? ULong(r.cpx, 1, 100000) : Test{};
        case 8:
            return r.cny > 1 ? ULong(r.cpy, 1, 100000) : Test{};
        case 9:
            return UShort(r.cnx, 0, 10000);
        case 10:
            return UShort(r.cny, 0, 10000);
        case 11:
            return ULong(r.csx, 0, 99999);
        case 12:
            return ULong(r.csy, 0, 99999);
        case 13:
            return UShort(r.lsp, 1, 2000);
        // The count limit is tighter than the list storage: with cbn 12 this item reports 12, and
        // items 15 and 16 still test all twelve entries.
        case 14:
            return UShort(r.cbn, 0, 10);
        case 15:
            return Each(r.first, r.cbn, [](const auto& e) { return UShort(e.bx, 1, 1000); });
        case 16:
            return Each(r.first, r.cbn, [](const auto& e) { return UShort(e.by, 1, 1000); });
        case 17:
            return UShort(r.ban, 0, 10);
        case 18:
            return Each(r.second, r.ban, [](const auto& e) { return UShort(e.xa, 1, 1000); });
        case 19:
            return Each(r.second, r.ban, [](const auto& e) { return UShort(e.ya, 1, 1000); });
        case 20:
            return Each(r.second, r.ban, [](const auto& e) { return UShort(e.xb, 1, 1000); });
        case 21:
            return Each(r.second, r.ban, [](const auto& e) { return UShort(e.yb, 1, 1000); });
        case 22:
            return third ? UShort(r.bbn, 0, 9) : Test{};
        case 23:
            return third ? Each(r.third, r.bbn, [](const auto& e) { return Char(e.xc, 1, 4); }) : Test{};
        case 24:
            return third ? Each(r.third, r.bbn, [](const auto& e) { return UShort(e.yc, 1, 1000); }) : Test{};
        case 25:
            return third ? Each(r.third, r.bbn, [](const auto& e) { return Char(e.xd, 1, 4); }) : Test{};
        case 26:
            return third ? Each(r.third, r.bbn, [](const auto& e) { return UShort(e.yd, 1, 1000); }) : Test{};
        case 27:
            return ULong(r.cxy, 0, 65535);
        case 28:
            return UShort(r.ccp, 1, 500);
        case 29:
            return UShort(r.tcd, 0, 9000);
        case 30:
            return UShort(r.dlv, 1, 4096);
        case 31:
            return Char(r.lpw, 0, 7);
        case 32:
            return Char(r.agc, 1, 5);
        case 33:
            return Long(r.sx1, -hx, hx);
        case 34:
            return Long(r.sx2, -hx, hx);
        case 35:
            return Long(r.sy1, -hy, hy);
        case 36:
            return Long(r.sy2, -hy, hy);
        case 37:
            return UShort(r.cbz, 0, 500);
        case 38:
            return UShort(r.cbp, 0, 500);
        default:
            return Test{};
    }
}

}  // namespace

// Answers 0 for a value in range or passed over, but also for a null record or an item outside 0
// to 38. Both outputs are optional and are reset first, so no earlier finding shows through.
int CheckPartInfoItem(const CoplanarityEditorRecord* record, int item, std::uint32_t* code, char* valueText) {
    if (code != nullptr) *code = 0;
    if (valueText != nullptr) valueText[0] = '\0';
    if (record == nullptr || item < 0 || item > 38) return 0;
    const Test t = Item(*record, item);
    if (t.result == 0) return 0;
    if (code != nullptr) *code = kItemCodes[item];
    // Copies the whole buffer and not just the digits, so valueText needs room for kValueText (16)
    // characters.
    if (valueText != nullptr) std::memcpy(valueText, t.text, sizeof t.text);
    return t.result;
}
