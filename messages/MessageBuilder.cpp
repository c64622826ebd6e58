// The one message builder: sends the message of a finding as its catalogue entry describes it,
// line by line, each formatted with bounds into a 256-byte line buffer.
#include "MessageBuilder.h"

#include <cstdio>
#include <cstring>

#include "LineFormat.h"
#include "MessageReport.h"
#include "MessageTable.h"
#include "PositionText.h"
#include "platform/TextCopy.h"

namespace msg {
namespace {

using namespace msgtable;

constexpr int kLineSize = 256;     // line and format buffers
constexpr int kNullSize = 256;     // text 12 "Null"
constexpr int kNameSize = 128;     // side text and other substitute texts
constexpr unsigned kNullText = 12;
constexpr unsigned kTopText = 13;
constexpr unsigned kBottomText = 14;
constexpr int kMaxValues = 8;      // the generator allows no more per line

// One finding as the builder reads it: every argument a text, an empty one where the finding
// supplies none; `given` keeps the pointers supplied (null beyond the count) for the tests of
// a null argument and of the skip marker.
struct Finding {
    const ERROR_INFO& status;
    bool scenario;
    int count;  // 0 to 16
    const char* given[16];
    const char* args[16];

    Finding(const ERROR_INFO& st, bool sc, WORD n, MsgArgs a) : status(st), scenario(sc), count(n > 16 ? 16 : n) {
        for (int i = 0; i < 16; ++i) {
            given[i] = (a && i < count) ? a[i] : nullptr;
            args[i] = given[i] ? given[i] : "";
        }
    }
    std::uint32_t key() const { return scenario ? (status.ErrCode & 0xFFFF0000u) : (status.ErrCode & 0xFFFFu); }
};

void Load(IMessageHost& host, unsigned id, char* buf, int size) {
    buf[0] = '\0';
    host.LoadMsgText(id, buf, size);
    buf[size - 1] = '\0';
}

void Send(IMessageHost& host, Target target, const char* line) {
    switch (target) {
        case Target::Error: host.MsgError(line); break;
        case Target::Warning: host.MsgWarning(line); break;
        case Target::Log: host.MsgLogInformation(line); break;
    }
}

void SendCodeLine(IMessageHost& host, const Finding& f, Kind kind) {
    char line[kLineSize];
    if (f.scenario)
        RunControlLine(f.key(), line);
    else
        std::snprintf(line, sizeof line, "%s : 8%07X", kind == Kind::Warning ? "Warning" : "Error",
                      static_cast<unsigned>(f.key()));
    Send(host, kind == Kind::Warning ? Target::Warning : Target::Error, line);
}


// The number of a decimal text as the standard string-to-integer conversion reads it: leading
// white space, a sign, then digits up to the first other character (none give 0), held within
// the 32-bit range.
std::uint32_t NumberOf(const char* s) {
    while (*s == ' ' || (*s >= '\t' && *s <= '\r')) ++s;
    const bool negative = *s == '-';
    if (*s == '-' || *s == '+') ++s;
    long long n = 0;
    for (; *s >= '0' && *s <= '9'; ++s)
        if ((n = n * 10 + (*s - '0')) > 0x80000000LL) n = 0x80000000LL;
    if (!negative && n > 0x7FFFFFFFLL) n = 0x7FFFFFFFLL;
    return static_cast<std::uint32_t>(negative ? -n : n);
}

// `format`: the line's loaded text (empty for the conditions of an entry's warning).
bool Holds(const IMessageHost& host, const Cond& c, const Finding& f, const char* format) {
    const char* a = f.args[c.arg];
    // The length of the line with both names in place of its two "%s".
    auto namesLength = [&]() -> long long {
        return static_cast<long long>(TextLength(host.LaneThirdName()) + TextLength(host.LaneSecondName()) +
                                      std::strlen(format)) - 4;
    };
    switch (c.kind) {
        case CondKind::Count: return (c.number >> f.count) & 1u;
        case CondKind::ArgEmpty: return a[0] == '\0';
        case CondKind::ArgSet: return a[0] != '\0';
        case CondKind::ArgEquals: return std::strcmp(a, c.text) == 0;
        case CondKind::ArgDiffers: return std::strcmp(a, c.text) != 0;
        case CondKind::ArgBegins: return std::strncmp(a, c.text, std::strlen(c.text)) == 0;
        case CondKind::ArgNotBegins: return std::strncmp(a, c.text, std::strlen(c.text)) != 0;
        case CondKind::ArgGiven: return f.given[c.arg] != nullptr;
        case CondKind::ArgNotGiven: return f.given[c.arg] == nullptr;
        case CondKind::ArgSkip: return f.given[c.arg] == kSkipMarker;
        case CondKind::ArgNotSkip: return f.given[c.arg] != kSkipMarker;
        case CondKind::ThirdLane: return host.IsThirdLaneLoaded();
        case CondKind::NotThirdLane: return !host.IsThirdLaneLoaded();
        case CondKind::Code: return c.number == (f.key() >> (f.scenario ? 16 : 0));
        case CondKind::NotCode: return c.number != (f.key() >> (f.scenario ? 16 : 0));
        case CondKind::SubEquals: return f.status.SubErrCode == c.number;
        case CondKind::SubNotEquals: return f.status.SubErrCode != c.number;
        case CondKind::SubAnyBits: return (f.status.SubErrCode & c.number) != 0;
        case CondKind::SubNoBits: return (f.status.SubErrCode & c.number) == 0;
        case CondKind::SubIn: return f.status.SubErrCode < 32 && ((c.number >> f.status.SubErrCode) & 1u);
        case CondKind::SubNotIn: return !(f.status.SubErrCode < 32 && ((c.number >> f.status.SubErrCode) & 1u));
        case CondKind::NamesBelow: return namesLength() < c.number;
        case CondKind::NamesReach: return namesLength() >= c.number;
        case CondKind::ArgNumberAnyBits: return (NumberOf(a) & c.number) != 0;
        case CondKind::ArgNumberNoBits: return (NumberOf(a) & c.number) == 0;
        case CondKind::Profile: return host.HasProfileSwitch(c.number);
        case CondKind::NotProfile: return !host.HasProfileSwitch(c.number);
    }
    return false;
}

// The text of one value in the round whose repeated arguments are shifted by `shift`; `space`
// (kNullSize bytes) holds it when it is not an argument.
const char* Resolve(IMessageHost& host, const Value& v, const Finding& f, int shift, char* space) {
    const char* a = f.args[v.kind == ValueKind::RepeatedArg ? v.arg + shift : v.arg];
    switch (v.kind) {
        case ValueKind::Arg:
        case ValueKind::RepeatedArg:
            if (a[0] != '\0' || v.alt == 0) return a;
            Load(host, v.alt, space, v.alt == kNullText ? kNullSize : kNameSize);
            return space;
        case ValueKind::Text: Load(host, v.alt, space, kNullSize); return space;
        case ValueKind::Literal: return v.text ? v.text : "";
        case ValueKind::Side:
            Load(host, host.LaneSide() == 0 ? kTopText : kBottomText, space, kNameSize);
            return space;
        case ValueKind::Name2: return host.LaneSecondName() ? host.LaneSecondName() : "";
        case ValueKind::Name3: return host.LaneThirdName() ? host.LaneThirdName() : "";
        case ValueKind::SubCode:
            std::snprintf(space, kNullSize, "%08X", static_cast<unsigned>(f.status.SubErrCode));
            return space;
        case ValueKind::ScenarioCode:
            std::snprintf(space, kNullSize, "%08X", static_cast<unsigned>(f.status.ErrCode & 0xFFFF0000u));
            return space;
        case ValueKind::ShortSlot: PriShortSlotText(a, space); return space;
        case ValueKind::SocketLabel: SocketLabelText(a, space); return space;
        case ValueKind::HeadNo: HeadNumberText(a, space, kNullSize); return space;
        case ValueKind::HolderNo: HolderNumberText(a, space, kNullSize); return space;
        case ValueKind::TrimmedText: {
            Load(host, v.alt, space, kNullSize);
            const char* text = space;
            while (*text == ' ') ++text;
            return text;
        }
        case ValueKind::Empty: return "";
    }
    return "";
}

bool AllHold(const IMessageHost& host, const Table& t, std::uint16_t first, std::uint8_t count, const Finding& f,
             const char* format) {
    for (int i = 0; i < count; ++i)
        if (!Holds(host, t.conds[first + i], f, format)) return false;
    return true;
}

void SendLine(IMessageHost& host, const Table& t, const Line& line, const Finding& f) {
    char format[kLineSize];
    if (line.fixed)
        CopyText(format, sizeof format, line.fixed);
    else
        Load(host, line.id, format, kLineSize);
    if (!AllHold(host, t, line.firstCond, line.condCount, f, format)) return;
    if (line.valueCount == 0) {
        Send(host, line.target, format);
        return;
    }
    const Value* v = t.values + line.firstValue;
    int n = line.valueCount > kMaxValues ? kMaxValues : line.valueCount;
    int lo = 16, hi = -1;  // arguments of the repeated values
    for (int i = 0; i < n; ++i)
        if (v[i].kind == ValueKind::RepeatedArg) {
            lo = v[i].arg < lo ? v[i].arg : lo;
            hi = v[i].arg > hi ? v[i].arg : hi;
        }
    const int stride = hi < 0 ? 0 : hi - lo + 1;
    for (int shift = 0; !stride || hi + shift < f.count; shift += stride) {
        char space[kMaxValues][kNullSize];
        const char* values[kMaxValues];
        for (int i = 0; i < n; ++i) values[i] = Resolve(host, v[i], f, shift, space[i]);
        char out[kLineSize];
        FormatLine(out, sizeof out, format, values, static_cast<std::size_t>(n));
        Send(host, line.target, out);
        if (!stride) return;
    }
}

// The entry of the finding's code in this build: the first one whose profile conditions hold.
const Entry* EntryFor(const IMessageHost& host, const Table& t, const Finding& f) {
    const Entry* end = t.entries + t.entryCount;
    for (const Entry* e = FindEntry(t, f.key()); e != nullptr && e != end && e->key == f.key(); ++e)
        if (AllHold(host, t, e->firstProfile, e->profileCount, f, "")) return e;
    return nullptr;
}

}  // namespace

void SendMessage(IMessageHost& host, const ERROR_INFO& status, bool scenario, WORD count, MsgArgs args) {
    const Finding f(status, scenario, count, args);
    const Table& t = Catalogue();
    const Entry* e = EntryFor(host, t, f);
    if (!e) {
        SendCodeLine(host, f, Kind::Error);
        return;
    }
    Kind kind = e->kind;
    if (kind == Kind::Chosen) kind = AllHold(host, t, e->firstCond, e->condCount, f, "") ? Kind::Warning : Kind::Error;
    if (kind == Kind::Warning || kind == Kind::Uncounted) host.UncountWarning();
    if (kind != Kind::Scenario) SendCodeLine(host, f, kind);
    for (int i = 0; i < e->lineCount; ++i) SendLine(host, t, t.lines[e->firstLine + i], f);
}

}  // namespace msg
