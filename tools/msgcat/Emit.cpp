#include "Emit.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

namespace msgcat {
namespace {

constexpr std::size_t kLineMax = 255;  // characters of a line buffer before its terminator

std::string Hex8(std::uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08X", static_cast<unsigned>(v));
    return buf;
}

std::string CodeLine(const char* word, std::uint32_t code) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s : 8%07X", word, static_cast<unsigned>(code & 0xFFFF));
    return buf;
}

}  // namespace

// C++ string literal.
std::string Literal(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

namespace {

bool Finish(std::ofstream& out, const std::string& path, std::string& error) {
    out.close();
    if (!out) return error = path + ": cannot be written", false;
    return true;
}

std::vector<std::pair<std::uint32_t, const Entry*>> SortedKeys(const Catalogue& cat) {
    std::vector<std::pair<std::uint32_t, const Entry*>> keys;
    for (const auto& e : cat.entries)
        for (auto c : e.codes) keys.emplace_back(e.kind == 'S' ? c << 16 : c, &e);
    // Entries of one code keep their catalogue order.
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return keys;
}

// --- expected lines of the generated test cases -------------------------------------------

struct Run {
    int count;
    int side;
    bool lane3;
    std::uint32_t sub;
    std::uint32_t scenarioLow;  // low 16 bits of a scenario ErrCode
    std::string name2, name3;
    std::string args[16];
    std::uint64_t switches = 0;  // bit i: the release profile has switch i (none in the cases)
};

Run FullRun() {
    Run r{16, 0, false, 0x0000ABCDu, 0, "MODEL-NAME", "LINE-NAME", {}, 0};
    for (int n = 1; n <= 16; ++n) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "x%02d%02d-%d", n, n, n % 10);
        r.args[n - 1] = buf;
    }
    return r;
}

Run EmptyRun() { return Run{0, 1, true, 0xFEDC0001u, 0x5304, "MODEL-NAME", "LINE-NAME", {}, 0}; }

std::string Char(const std::string& s, std::size_t pos1) {
    return pos1 <= s.size() ? s.substr(pos1 - 1, 1) : std::string();
}

// The digits at the start of s (at most nine; none when there are more).
std::string LeadingDigits(const std::string& s, std::size_t from = 0) {
    const std::size_t end = std::min(s.find_first_not_of("0123456789", from), s.size());
    return from >= s.size() || end - from > 9 ? std::string() : s.substr(from, end - from);
}

// The last two digits of a FeederID's position (one alone below 10), a two-digit slot followed by
// '-' and the character after the '-' behind the FeederID; other texts as they are (4 characters).
std::string ShortSlot(const std::string& s) {
    const std::string id = LeadingDigits(s);
    if (id.size() < 5) return s.substr(0, 4);
    const long position = std::stol(id) % 100;
    std::string out = std::to_string(position);
    if (position >= 10 && Char(s, id.size() + 1) == "-") out += "-" + Char(s, id.size() + 2);
    return out;
}

// The number of a socket key after its three letters.
std::string SocketLabel(const std::string& s) {
    if (s.size() < 5) return s;
    const std::string digits = LeadingDigits(s, 3);
    return digits.empty() ? std::string() : std::to_string(std::stol(digits)).substr(0, 4);
}

// Head (ID / 1000 % 10) or holder (ID % 1000) of a holder ID; the text itself when it is no
// decimal number of at most nine digits.
std::string HolderPart(const std::string& s, bool head) {
    if (s.empty() || s.size() > 9 || s.find_first_not_of("0123456789") != std::string::npos) return s;
    long id = std::stol(s);
    return std::to_string(head ? id / 1000 % 10 : id % 1000);
}

}  // namespace

std::string Fill(const std::string& fmt, const std::vector<std::string>& values) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < fmt.size(); ++i) {
        if (fmt[i] != '%') {
            out += fmt[i];
            continue;
        }
        if (i + 1 < fmt.size() && fmt[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        while (j < fmt.size() && std::string("-+ #0123456789.").find(fmt[j]) != std::string::npos) ++j;
        while (j < fmt.size() && (fmt[j] == 'l' || fmt[j] == 'h')) ++j;
        if (j < fmt.size() && std::isalpha(static_cast<unsigned char>(fmt[j]))) {
            if (next < values.size()) out += values[next];
            ++next;
            i = j;
        } else {
            out += '%';
        }
    }
    return out.substr(0, kLineMax);
}

namespace {

// The number of a decimal text as the standard string-to-integer conversion reads it (leading
// white space, a sign, digits; none give 0), held within the 32-bit range.
std::uint32_t NumberOf(const std::string& s) {
    std::size_t i = s.find_first_not_of(" \t\n\v\f\r");
    if (i == std::string::npos) return 0;
    const bool negative = s[i] == '-';
    if (s[i] == '-' || s[i] == '+') ++i;
    long long n = 0;
    for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i)
        n = std::min(n * 10 + (s[i] - '0'), 0x80000000LL);
    n = negative ? -n : std::min(n, 0x7FFFFFFFLL);
    return static_cast<std::uint32_t>(n);
}

// `format`: the line's text (empty for the conditions of an entry's warning).
bool Holds(const Cond& c, const Run& r, std::uint32_t code, const std::string& format) {
    const std::string& a = c.arg ? r.args[c.arg - 1] : r.args[0];
    const long long namesLength = static_cast<long long>(r.name3.size() + r.name2.size() + format.size()) - 4;
    int count = std::min(r.count, 16);
    if (c.kind == "count") return (c.mask >> count) & 1u;
    if (c.kind == "empty") return a.empty();
    if (c.kind == "set") return !a.empty();
    if (c.kind == "equals") return a == c.text;
    if (c.kind == "differs") return a != c.text;
    if (c.kind == "begins") return a.compare(0, c.text.size(), c.text) == 0;
    if (c.kind == "notbegins") return a.compare(0, c.text.size(), c.text) != 0;
    // Every argument of a run is supplied up to its count, and none is the skip marker.
    if (c.kind == "null") return c.arg > count;
    if (c.kind == "given") return c.arg <= count;
    if (c.kind == "skip") return false;
    if (c.kind == "notskip") return true;
    if (c.kind == "lane3") return r.lane3;
    if (c.kind == "notlane3") return !r.lane3;
    if (c.kind == "subeq") return r.sub == c.mask;
    if (c.kind == "subne") return r.sub != c.mask;
    if (c.kind == "subany") return (r.sub & c.mask) != 0;
    if (c.kind == "subnone") return (r.sub & c.mask) == 0;
    if (c.kind == "subin") return r.sub < 32 && ((c.mask >> r.sub) & 1u);
    if (c.kind == "subnotin") return !(r.sub < 32 && ((c.mask >> r.sub) & 1u));
    if (c.kind == "namesbelow") return namesLength < c.mask;
    if (c.kind == "namesreach") return namesLength >= c.mask;
    if (c.kind == "notcode") return c.mask != code;
    if (c.kind == "numany") return (NumberOf(a) & c.mask) != 0;
    if (c.kind == "numnone") return (NumberOf(a) & c.mask) == 0;
    if (c.kind == "profile") return c.mask < 64 && ((r.switches >> c.mask) & 1u);
    if (c.kind == "notprofile") return !(c.mask < 64 && ((r.switches >> c.mask) & 1u));
    return c.mask == code;  // code
}

std::string Text(const Catalogue& cat, int id) {
    auto it = cat.texts.find(id);
    return it == cat.texts.end() ? std::string() : it->second.substr(0, kLineMax);
}

// The text of a value in the round whose repeated arguments are shifted by `shift`.
std::string ValueText(const Catalogue& cat, const Value& v, const Run& r, std::uint32_t errCode, int shift) {
    int arg = v.kind == "repeat" ? v.arg + shift : v.arg;
    const std::string& a = arg ? r.args[arg - 1] : r.args[0];
    if (v.kind == "arg" || v.kind == "repeat") return a.empty() && v.alt ? Text(cat, v.alt) : a;
    if (v.kind == "text") return Text(cat, v.alt);
    if (v.kind == "literal") return v.text.substr(0, kLineMax);
    if (v.kind == "side") return Text(cat, r.side == 0 ? 13 : 14);
    if (v.kind == "name2") return r.name2;
    if (v.kind == "name3") return r.name3;
    if (v.kind == "sub") return Hex8(r.sub);
    if (v.kind == "scode") return Hex8(errCode & 0xFFFF0000u);
    if (v.kind == "slot") return ShortSlot(a);
    if (v.kind == "socket") return SocketLabel(a);
    if (v.kind == "head") return HolderPart(a, true);
    if (v.kind == "holder") return HolderPart(a, false);
    if (v.kind == "trim") {
        std::string t = Text(cat, v.alt);
        return t.substr(std::min(t.find_first_not_of(' '), t.size()));
    }
    return std::string();  // empty
}

bool AllHold(const std::vector<Cond>& conds, const Run& r, std::uint32_t code, const std::string& format = "") {
    return std::all_of(conds.begin(), conds.end(), [&](const Cond& c) { return Holds(c, r, code, format); });
}

// E, W or S as the entry decides for this run.
char KindFor(const Entry& e, const Run& r, std::uint32_t code) {
    return e.kind == 'C' ? (AllHold(e.warnIf, r, code) ? 'W' : 'E') : e.kind;
}

// The entry of a code that the run's release profile selects; null when none does.
const Entry* EntryFor(const std::vector<const Entry*>& entries, const Run& r, std::uint32_t code) {
    for (const Entry* e : entries)
        if (AllHold(e->profile, r, code)) return e;
    return nullptr;
}

// The code line alone, of a code without an entry in the run's build.
std::string CodeLineAlone(std::uint32_t errCode, bool scenario) {
    char buf[32];
    if (scenario)
        std::snprintf(buf, sizeof buf, "E|Error : %08X", static_cast<unsigned>(errCode & 0xFFFF0000u));
    else
        std::snprintf(buf, sizeof buf, "E|%s", CodeLine("Error", errCode).c_str());
    return buf;
}

std::string Expected(const Catalogue& cat, const Entry& e, std::uint32_t code, const Run& r,
                     std::uint32_t errCode) {
    std::string out;
    auto send = [&out](char target, const std::string& line) {
        if (!out.empty()) out += '\n';
        out += target;
        out += '|';
        out += line;
    };
    char kind = KindFor(e, r, code);
    if (kind == 'E' || kind == 'U') send('E', CodeLine("Error", code));
    if (kind == 'W') send('W', CodeLine("Warning", code));
    for (const auto& line : e.lines) {
        std::string fmt = line.id ? Text(cat, line.id) : line.full().substr(0, kLineMax);
        if (!AllHold(line.conds, r, code, fmt)) continue;
        if (line.values.empty()) {
            send(line.target, fmt);
            continue;
        }
        int lo = 17, hi = 0;  // 1-based arguments of the repeated values
        for (const auto& v : line.values)
            if (v.kind == "repeat") lo = std::min(lo, v.arg), hi = std::max(hi, v.arg);
        int stride = hi ? hi - lo + 1 : 0;
        for (int shift = 0; !stride || hi + shift <= std::min(r.count, 16); shift += stride) {
            std::vector<std::string> values;
            for (const auto& v : line.values) values.push_back(ValueText(cat, v, r, errCode, shift));
            send(line.target, Fill(fmt, values));
            if (!stride) break;
        }
    }
    return out;
}

}  // namespace

bool Validate(const Catalogue& cat, std::string& error) {
    for (const auto& e : cat.entries) {
        if (e.kind == 'S' && e.lines.empty()) return error = e.where + ": a scenario entry needs lines", false;
        if (e.warnIf.size() > 4 || e.profile.size() > 4) return error = e.where + ": more than 4 conditions", false;
        for (const auto& line : e.lines) {
            if (line.values.size() > 8 || line.conds.size() > 4)
                return error = e.where + ": a line has more than 8 values or 4 conditions", false;
            for (const auto& v : line.values)
                if (v.alt && !cat.texts.count(v.alt))
                    return error = e.where + ": text " + std::to_string(v.alt) + " is not defined", false;
        }
    }
    for (int id : {12, 13, 14})
        if (!cat.texts.count(id)) return error = "text " + std::to_string(id) + " is not defined", false;
    return true;
}

bool WriteStrings(const Catalogue& cat, const std::string& path, std::string& error) {
    std::ofstream out(path, std::ios::binary);
    for (const auto& [id, text] : cat.texts) {
        if (text.empty()) continue;
        out << id << '\t';
        for (char c : text) {
            switch (c) {
                case '\\': out << "\\\\"; break;
                case '\t': out << "\\t"; break;
                case '\n': out << "\\n"; break;
                case '\r': out << "\\r"; break;
                default: out << c;
            }
        }
        out << '\n';
    }
    return Finish(out, path, error);
}

bool WriteTables(const Catalogue& cat, const std::string& path, std::string& error) {
    static const std::map<std::string, std::string> kValueKinds = {
        {"arg", "Arg"},         {"repeat", "RepeatedArg"}, {"text", "Text"},
        {"literal", "Literal"}, {"side", "Side"},     {"name2", "Name2"},
        {"name3", "Name3"},     {"sub", "SubCode"},   {"scode", "ScenarioCode"},
        {"slot", "ShortSlot"},  {"socket", "SocketLabel"}, {"head", "HeadNo"},
        {"holder", "HolderNo"}, {"trim", "TrimmedText"}, {"empty", "Empty"}};
    static const std::map<std::string, std::string> kCondKinds = {
        {"count", "Count"},           {"empty", "ArgEmpty"},       {"set", "ArgSet"},
        {"equals", "ArgEquals"},      {"differs", "ArgDiffers"},   {"begins", "ArgBegins"},
        {"notbegins", "ArgNotBegins"}, {"null", "ArgNotGiven"},    {"given", "ArgGiven"},
        {"skip", "ArgSkip"},          {"notskip", "ArgNotSkip"},   {"lane3", "ThirdLane"},
        {"notlane3", "NotThirdLane"}, {"code", "Code"},            {"notcode", "NotCode"},
        {"subeq", "SubEquals"},       {"subne", "SubNotEquals"},   {"subany", "SubAnyBits"},
        {"subnone", "SubNoBits"},     {"subin", "SubIn"},          {"subnotin", "SubNotIn"},
        {"namesbelow", "NamesBelow"}, {"namesreach", "NamesReach"}, {"numany", "ArgNumberAnyBits"},
        {"numnone", "ArgNumberNoBits"}, {"profile", "Profile"},    {"notprofile", "NotProfile"}};
    std::ostringstream lines, values, conds;
    std::map<const Entry*, std::pair<std::size_t, std::size_t>> runs;  // entry -> first line, count
    std::map<const Entry*, std::size_t> warnConds;                     // entry -> first condition
    std::map<const Entry*, std::size_t> profileConds;                  // entry -> first profile condition
    std::size_t lineCount = 0, valueCount = 0, condCount = 0;
    auto emitCond = [&](const Cond& c) {
        conds << "    {CondKind::" << kCondKinds.at(c.kind) << ", " << std::max(c.arg - 1, 0) << ", " << c.mask
              << "u, " << Literal(c.text) << "},\n";
        ++condCount;
    };
    for (const auto& e : cat.entries) {
        runs[&e] = {lineCount, e.lines.size()};
        warnConds[&e] = condCount;
        for (const auto& c : e.warnIf) emitCond(c);
        profileConds[&e] = condCount;
        for (const auto& c : e.profile) emitCond(c);
        for (const auto& line : e.lines) {
            const char* target = line.target == 'E' ? "Error" : line.target == 'W' ? "Warning" : "Log";
            lines << "    {" << line.id << ", " << (line.id ? "nullptr" : Literal(line.full()))
                  << ", Target::" << target << ", " << valueCount << ", " << line.values.size() << ", "
                  << condCount << ", " << line.conds.size() << "},\n";
            ++lineCount;
            for (const auto& v : line.values) {
                values << "    {ValueKind::" << kValueKinds.at(v.kind) << ", " << std::max(v.arg - 1, 0)
                       << ", " << v.alt << ", " << (v.kind == "literal" ? Literal(v.text) : "nullptr") << "},\n";
                ++valueCount;
            }
            for (const auto& c : line.conds) emitCond(c);
        }
    }
    std::ofstream out(path, std::ios::binary);
    out << "// Generated by msgcat from the message catalogue. Do not edit.\n"
        << "#include \"MessageTable.h\"\n\n#include <algorithm>\n\nnamespace msgtable {\nnamespace {\n\n"
        << "const Line kLines[] = {\n" << lines.str() << "    {0, nullptr, Target::Log, 0, 0, 0, 0}};\n\n"
        << "const Value kValues[] = {\n" << values.str() << "    {ValueKind::Empty, 0, 0, nullptr}};\n\n"
        << "const Cond kConds[] = {\n" << conds.str() << "    {CondKind::Code, 0, 0u, \"\"}};\n\n"
        << "const Entry kEntries[] = {\n";
    auto keys = SortedKeys(cat);
    for (const auto& [key, e] : keys) {
        const char* kind = e->kind == 'S'   ? "Scenario"
                           : e->kind == 'W' ? "Warning"
                           : e->kind == 'C' ? "Chosen"
                           : e->kind == 'U' ? "Uncounted"
                                            : "Error";
        out << "    {0x" << Hex8(key) << "u, Kind::" << kind << ", " << runs[e].first << ", " << runs[e].second
            << ", " << warnConds[e] << ", " << e->warnIf.size() << ", " << profileConds[e] << ", "
            << e->profile.size() << "},\n";
    }
    std::vector<std::uint32_t> codeLine = cat.codeLineOnly;
    std::sort(codeLine.begin(), codeLine.end());
    out << "};\n\nconst Table kTable = {kEntries, " << keys.size() << ", kLines, kValues, kConds};\n\n"
        << "const std::uint32_t kCodeLineOnly[] = {";
    for (auto code : codeLine) out << "0x" << Hex8(code) << "u, ";
    out << "0u};\n\n}  // namespace\n\nconst Table& Catalogue() { return kTable; }\n\n"
        << "bool PrintsCodeLineAlone(std::uint32_t code) {\n"
        << "    return std::binary_search(kCodeLineOnly, kCodeLineOnly + " << codeLine.size() << ", code);\n}\n\n"
        << "}  // namespace msgtable\n";
    return Finish(out, path, error);
}

bool WriteCodes(const Catalogue& cat, const std::string& path, std::string& error) {
    std::map<std::uint32_t, std::string> names;  // by code, scenario codes above the others
    for (const auto& e : cat.entries)
        for (auto c : e.codes) names[e.kind == 'S' ? c << 16 : c] = e.kind == 'S' ? "kScn" : "kMsg";
    for (auto c : cat.codeLineOnly) names[c] = "kLine";
    for (auto c : cat.unitFaults) names[c] = "kFault";
    std::ostringstream out;
    out << "// Generated by msgcat from the message catalogue. Do not edit.\n#pragma once\n#include <cstdint>\n\n"
        << "// Every code of the catalogue by its kind: kMsg an entry, kScn a scenario entry (raised as the\n"
        << "// high 16 bits of ErrCode), kLine a code raised without a message, kFault a unit's own fault.\n"
        << "enum MsgCode : std::uint32_t {\n";
    for (const auto& [key, prefix] : names) {
        const std::uint32_t code = key > 0xFFFF ? key >> 16 : key;
        char buf[64];
        std::snprintf(buf, sizeof buf, "    %s%04X = 0x%04X,\n", prefix.c_str(), static_cast<unsigned>(code),
                      static_cast<unsigned>(code));
        out << buf;
    }
    out << "};\n\n// The string ids that the catalogue names.\nenum StringId : std::uint32_t {\n";
    for (const auto& [id, name] : cat.textNames) out << "    kStr" << name << " = " << id << ",\n";
    out << "};\n";
    {
        std::ifstream old(path, std::ios::binary);
        std::ostringstream was;
        was << old.rdbuf();
        if (old && was.str() == out.str()) return true;
    }
    std::ofstream file(path, std::ios::binary);
    file << out.str();
    return Finish(file, path, error);
}

bool WriteCases(const Catalogue& cat, const std::string& path, std::string& error) {
    std::ofstream out(path, std::ios::binary);
    out << "// Generated by msgcat from the message catalogue. Do not edit.\n"
        << "// {ErrCode, SubErrCode, count, side, third lane, kind, expected lines \"target|text\"}\n";
    const Run runs[] = {FullRun(), EmptyRun()};
    // Each code once per run, with the entry that the run's release profile selects.
    std::map<std::uint32_t, std::vector<const Entry*>> byKey;
    for (const auto& [key, e] : SortedKeys(cat)) byKey[key].push_back(e);
    for (const auto& [key, entries] : byKey) {
        const bool scenario = entries.front()->kind == 'S';
        std::uint32_t code = scenario ? key >> 16 : key;
        for (const auto& r : runs) {
            std::uint32_t errCode = scenario ? key | r.scenarioLow : key;
            const Entry* e = EntryFor(entries, r, code);
            out << "{0x" << Hex8(errCode) << "u, 0x" << Hex8(r.sub) << "u, " << r.count << ", " << r.side
                << ", " << (r.lane3 ? "true" : "false") << ", '" << (e ? KindFor(*e, r, code) : 'E') << "',\n "
                << Literal(e ? Expected(cat, *e, code, r, errCode) : CodeLineAlone(errCode, scenario)) << "},\n";
        }
    }
    return Finish(out, path, error);
}

}  // namespace msgcat
