/*
 * Parses catalogue files into a Catalogue, one item per line. ReadCatalogue splits a line with
 * Tokenize and goes by its first word: text fills the string table, codeline and fault declare
 * bare codes, and code opens an entry that takes the message lines after it. ParseLine builds such
 * a line and hands its words to ParseValue and ParseCond, which reduce them to a kind word plus a
 * number, a bit mask or a text. Reading stops at the first fault, which is reported with path and
 * line number. Codes and texts already in the Catalogue count as taken, so several files can be
 * read into one.
 */
#include "Catalogue.h"

#include "Tokens.h"

#include "legacy/Release/ProfileSwitches.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace msgcat {

// Splits a line into blank-separated tokens; a double-quoted part (with \" and \\) belongs to
// the token it stands in and keeps its quotes.
bool Tokenize(const std::string& line, std::vector<std::string>& out) {
    std::string tok;
    bool inTok = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        // A quote may open in the middle of a token, so a2=="x y" stays one token although it
        // holds a blank.
        if (c == '"') {
            inTok = true;
            tok += c;
            for (++i; i < line.size() && line[i] != '"'; ++i) {
                // The backslash is kept and the character after it is copied unseen by the loop
                // test, so \" does not end the quoted part. Unquote resolves the escape later.
                if (line[i] == '\\' && i + 1 < line.size()) tok += line[i++];
                tok += line[i];
            }
            // The inner loop stops at the closing quote or at the end of the line; reaching the
            // end means the quote was never closed.
            if (i >= line.size()) return false;
            tok += '"';
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            if (inTok) out.push_back(tok);
            tok.clear();
            inTok = false;
        } else {
            inTok = true;
            tok += c;
        }
    }
    // The last token has no blank after it to push it out.
    if (inTok) out.push_back(tok);
    return true;
}

// "..." -> its content with \" \\ and \n resolved.
bool Unquote(const std::string& tok, std::string& out) {
    // The size test keeps a lone quote character from passing as both the opening and the closing
    // quote.
    if (tok.size() < 2 || tok.front() != '"' || tok.back() != '"') return false;
    out.clear();
    for (std::size_t i = 1; i + 1 < tok.size(); ++i) {
        // The bound i + 2 leaves the closing quote out of reach: a backslash directly before it is
        // copied as it stands and does not escape it. After a backslash, n gives a line break and
        // any other character gives itself.
        if (tok[i] == '\\' && i + 2 < tok.size()) {
            ++i;
            out += tok[i] == 'n' ? '\n' : tok[i];
        } else {
            out += tok[i];
        }
    }
    return true;
}

// Succeeds when the whole string is one number in the given base. std::stol throws on text without
// a number and on overflow, and both become false; the count of used characters rejects a tail, as
// in "12x".
bool ParseInt(const std::string& s, int base, long& v) {
    if (s.empty()) return false;
    std::size_t used = 0;
    try {
        v = std::stol(s, &used, base);
    } catch (...) {
        return false;
    }
    return used == s.size();
}

namespace {

constexpr int kMaxArgs = 16;
// Seventeen bits, 0x1FFFF. Bit n stands for an argument count of n, so the negated count
// conditions are cut to this range.
constexpr std::uint32_t kAllCounts = (1u << (kMaxArgs + 1)) - 1;  // counts 0 to 16

// Accepts a1 to a16 and gives the 1-based number; arg is left untouched on failure.
bool ParseArgRef(const std::string& s, int& arg) {
    long v = 0;
    if (s.size() < 2 || s[0] != 'a' || !ParseInt(s.substr(1), 10, v) || v < 1 || v > kMaxArgs)
        return false;
    arg = static_cast<int>(v);
    return true;
}

// Fixed words are tried first, then a quoted literal, then the forms with a colon, and what is
// left must be an argument reference. The token must not be empty because front() is read;
// Tokenize delivers no empty tokens.
bool ParseValue(const std::string& tok, Value& v) {
    static const std::set<std::string> kPlain = {"side", "name2", "name3", "sub", "scode"};
    if (kPlain.count(tok)) {
        v.kind = tok;
        return true;
    }
    if (tok == "-") {
        v.kind = "empty";
        return true;
    }
    if (tok.front() == '"') {
        v.kind = "literal";
        return Unquote(tok, v.text);
    }
    auto colon = tok.find(':');
    if (colon != std::string::npos) {
        v.kind = tok.substr(0, colon);
        if (v.kind == "text" || v.kind == "trim") {
            long id = 0;
            // Text ids run from 1 to 65535, so 0 is free to mean that the id did not parse.
            v.alt = ParseInt(tok.substr(colon + 1), 10, id) && id > 0 && id <= 65535 ? static_cast<int>(id) : 0;
            return v.alt != 0;
        }
        return (v.kind == "slot" || v.kind == "socket" || v.kind == "head" || v.kind == "holder") &&
               ParseArgRef(tok.substr(colon + 1), v.arg);
    }
    // aN, aN+, aN*, aN+*, aN*<id>, aN+*<id>
    auto star = tok.find('*');
    // Without a star, find gives npos and substr takes the whole token. For a3+*15 the part before
    // the star is a3+, the plus makes it a repeat of argument 3, and 15 becomes the alternative
    // text id.
    std::string ref = tok.substr(0, star);
    bool repeated = !ref.empty() && ref.back() == '+';
    if (repeated) ref.pop_back();
    v.kind = repeated ? "repeat" : "arg";
    if (star != std::string::npos) {
        // A star with nothing after it selects text 12; a number after the star replaces it.
        long alt = 12;
        if (star + 1 < tok.size() && !ParseInt(tok.substr(star + 1), 10, alt)) return false;
        v.alt = static_cast<int>(alt);
    }
    return ParseArgRef(ref, v.arg);
}

// Turns a list of counts into a mask with one bit per count: "3,5" gives 0x28. An empty list
// leaves the mask 0 and is refused, and so is an empty part between two commas.
bool ParseCountList(const std::string& s, std::uint32_t& mask) {
    std::stringstream in(s);
    std::string part;
    mask = 0;
    while (std::getline(in, part, ',')) {
        long n = 0;
        if (!ParseInt(part, 10, n) || n < 0 || n > kMaxArgs) return false;
        mask |= 1u << n;
    }
    return mask != 0;
}

// profile:NAME, !profile:NAME: a switch of the release profile, by its index.
bool ParseProfileCond(const std::string& tok, Cond& c) {
    const bool negate = tok.rfind("!profile:", 0) == 0;
    if (!negate && tok.rfind("profile:", 0) != 0) return false;
    // The lengths of the two prefixes, "!profile:" with 9 characters and "profile:" with 8.
    const std::string name = tok.substr(negate ? 9 : 8);
    for (std::uint32_t i = 0; i < std::size(wox::kProfileSwitchNames); ++i)
        if (name == wox::kProfileSwitchNames[i]) {
            c.kind = negate ? "notprofile" : "profile";
            // The mask holds the index into kProfileSwitchNames here, not a bit set; Exclusive
            // compares these indexes.
            c.mask = i;
            return true;
        }
    return false;
}

bool IsProfileWord(const std::string& tok) { return tok.rfind("profile:", 0) == 0 || tok.rfind("!profile:", 0) == 0; }

// Two entries of one code never hold in the same build: one has a switch that the other lacks.
bool Exclusive(const Entry& a, const Entry& b) {
    // One shared switch with opposite signs is enough. An entry without profile conditions is
    // exclusive with nothing, so it cannot share its code with another entry.
    for (const Cond& x : a.profile)
        for (const Cond& y : b.profile)
            if (x.mask == y.mask && x.kind != y.kind) return true;
    return false;
}

// The forms are tried by prefix first, then by suffix, and the quoted comparisons come last. The
// mask is filled with |= for value lists, so c must arrive freshly constructed.
bool ParseCond(const std::string& tok, Cond& c) {
    if (IsProfileWord(tok)) return ParseProfileCond(tok, c);
    if (tok == "lane3" || tok == "!lane3") {
        c.kind = tok == "lane3" ? "lane3" : "notlane3";
        return true;
    }
    if (tok.rfind("code=", 0) == 0 || tok.rfind("code!=", 0) == 0) {
        long code = 0;
        // The character after "code" tells the two operators apart, and the number then starts at
        // position 6 or 5.
        bool negate = tok[4] == '!';
        c.kind = negate ? "notcode" : "code";
        if (!ParseInt(tok.substr(negate ? 6 : 5), 16, code)) return false;
        c.mask = static_cast<std::uint32_t>(code);
        return true;
    }
    static const std::pair<const char*, const char*> kSubOps[] = {
        {"sub!=", "subne"}, {"sub!&", "subnone"}, {"sub=", "subeq"}, {"sub&", "subany"}};
    for (const auto& [op, kind] : kSubOps) {
        std::string prefix = op;
        if (tok.rfind(prefix, 0) != 0) continue;
        std::string rest = tok.substr(prefix.size());
        long v = 0;
        c.kind = kind;
        // A comma turns an equality test into a membership test. The values are hexadecimal and
        // below 32 so that each fits one bit: "sub=1,1F" gives 0x80000002.
        if (rest.find(',') != std::string::npos && (c.kind == "subeq" || c.kind == "subne")) {
            // A list of small values: one bit each.
            c.kind = c.kind == "subeq" ? "subin" : "subnotin";
            std::stringstream in(rest);
            std::string part;
            while (std::getline(in, part, ',')) {
                if (!ParseInt(part, 16, v) || v < 0 || v >= 32) return false;
                c.mask |= 1u << v;
            }
            // getline yields no empty part after a final comma, so the loop cannot notice one and
            // it is refused here.
            return rest.back() != ',';
        }
        if (!ParseInt(rest, 16, v) || v < 0) return false;
        c.mask = static_cast<std::uint32_t>(v);
        return true;
    }
    // aN&<hex>, aN!&<hex>: any or none of these bits in the number that argument N holds.
    auto amp = tok.find('&');
    // Tokens with a quote are left to the text comparisons further down, since an & may be part of
    // their text. The first character is a, so amp is at least 1 and amp - 1 is a valid index.
    if (amp != std::string::npos && tok[0] == 'a' && tok.find('"') == std::string::npos) {
        const bool negate = tok[amp - 1] == '!';
        long v = 0;
        c.kind = negate ? "numnone" : "numany";
        if (!ParseArgRef(tok.substr(0, negate ? amp - 1 : amp), c.arg) || !ParseInt(tok.substr(amp + 1), 16, v) ||
            v <= 0 || v > 0xFFFFFFFFL)
            return false;
        c.mask = static_cast<std::uint32_t>(v);
        return true;
    }
    if (tok.rfind("n!=", 0) == 0 || tok.rfind("n=", 0) == 0) {
        bool negate = tok[1] == '!';
        c.kind = "count";
        if (!ParseCountList(tok.substr(negate ? 3 : 2), c.mask)) return false;
        // The complement within counts 0 to 16: "n!=3" gives 0x1FFF7.
        if (negate) c.mask = ~c.mask & kAllCounts;
        return true;
    }
    if (tok.rfind("names<", 0) == 0 || tok.rfind("names>=", 0) == 0) {
        bool below = tok[5] == '<';
        long n = 0;
        c.kind = below ? "namesbelow" : "namesreach";
        if (!ParseInt(tok.substr(below ? 6 : 7), 10, n) || n <= 0 || n > 65535) return false;
        c.mask = static_cast<std::uint32_t>(n);
        return true;
    }
    if (tok.rfind("n>", 0) == 0) {
        long n = 0;
        c.kind = "count";
        if (!ParseInt(tok.substr(2), 10, n) || n < 0 || n >= kMaxArgs) return false;
        // 2u << n, less 1, covers bits 0 to n, and these are removed: "n>4" clears 0x1F and leaves
        // 0x1FFE0. A limit of 16 is refused above because no count would remain.
        c.mask = kAllCounts & ~((2u << n) - 1);
        return true;
    }
    // aN=null, aN!=null (a null pointer or none beyond the count), aN=skip, aN!=skip (the skip
    // marker itself).
    static const std::pair<const char*, const char*> kPointerOps[] = {
        {"!=null", "given"}, {"=null", "null"}, {"!=skip", "notskip"}, {"=skip", "skip"}};
    // The longer "!=null" stands before "=null" in the table, and likewise for skip. In the other
    // order a1!=null would match "=null" and leave "a1!", which is no argument reference.
    for (const auto& [op, kind] : kPointerOps) {
        std::string suffix = op;
        if (tok.size() <= suffix.size() || tok.compare(tok.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        c.kind = kind;
        return ParseArgRef(tok.substr(0, tok.size() - suffix.size()), c.arg);
    }
    // aN<op>"text": the operator is all that stands between the argument and the quote, so a
    // quoted text may hold operator characters.
    static const std::map<std::string, std::string> kOps = {
        {"=", "empty"},     {"!=", "set"},  {"==", "equals"},
        {"<>", "differs"},  {"^", "begins"}, {"!^", "notbegins"}};
    auto quote = tok.find('"');
    // Finds where the argument reference ends. In a2<>"NULL" the operator starts at 2 and the
    // quote is at 4, so "<>" is looked up and gives differs.
    auto at = tok.find_first_not_of("a0123456789");
    if (quote == std::string::npos || at == std::string::npos || at > quote) return false;
    auto op = kOps.find(tok.substr(at, quote - at));
    if (op == kOps.end() || !ParseArgRef(tok.substr(0, at), c.arg) || !Unquote(tok.substr(quote), c.text))
        return false;
    c.kind = op->second;
    // The operators = and != test for emptiness and therefore accept no text but ""; comparing
    // with a text takes == or <>.
    return (c.kind != "set" && c.kind != "empty") || c.text.empty();
}

// Reads the words in fixed order: id, indentation, text, values, an optional target, conditions.
// The failing returns use the comma operator to set why and yield false in one statement.
bool ParseLine(const std::vector<std::string>& t, Line& line, std::string& why) {
    long id = 0;
    if (t.size() < 3) return why = "line needs an id, an indentation and a text", false;
    // "fixed" skips the number check and leaves id at 0, which tells ReadCatalogue not to enter
    // the text in the string table.
    if (t[0] != "fixed" && (!ParseInt(t[0], 10, id) || id <= 0 || id > 65535))
        return why = "bad string id '" + t[0] + "'", false;
    line.id = static_cast<int>(id);
    long indent = 0;
    if (t[1].size() < 2 || t[1][0] != '+' || !ParseInt(t[1].substr(1), 10, indent) || indent < 0)
        return why = "bad indentation '" + t[1] + "'", false;
    line.indent = static_cast<int>(indent);
    if (!Unquote(t[2], line.text)) return why = "text must be quoted", false;
    std::size_t i = 3;
    // Values run up to the first bare "to" or "if". A literal with that text still carries its
    // quotes here, so it does not end the list.
    for (; i < t.size() && t[i] != "to" && t[i] != "if"; ++i) {
        Value v;
        if (!ParseValue(t[i], v)) return why = "bad value '" + t[i] + "'", false;
        line.values.push_back(v);
    }
    if (i < t.size() && t[i] == "to") {
        if (i + 1 >= t.size() || (t[i + 1] != "E" && t[i + 1] != "W"))
            return why = "'to' takes E or W", false;
        line.target = t[i + 1][0];
        i += 2;
    }
    // Conditions come in pairs of "if" and one token, hence the step of 2.
    for (; i < t.size(); i += 2) {
        Cond c;
        if (t[i] != "if" || i + 1 >= t.size() || !ParseCond(t[i + 1], c))
            return why = "bad condition near '" + t[i] + "'", false;
        line.conds.push_back(c);
    }
    return true;
}

// A name for the generated header: a capital letter, then letters and digits.
bool IsName(const std::string& s) {
    return !s.empty() && std::isupper(static_cast<unsigned char>(s[0])) &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

// The same id may be given again with an identical text, so entries can share a string; a
// different text is a fault.
bool AddText(Catalogue& cat, int id, const std::string& text, std::string& why) {
    auto [it, fresh] = cat.texts.emplace(id, text);
    if (!fresh && it->second != text)
        return why = "string id " + std::to_string(id) + " has two texts: \"" + it->second +
                     "\" and \"" + text + "\"",
               false;
    return true;
}

}  // namespace

// May be called repeatedly with one Catalogue. On failure cat keeps whatever was added before the
// faulty line.
bool ReadCatalogue(const std::string& path, Catalogue& cat, std::string& error) {
    std::ifstream in(path);
    if (!in) return error = path + ": cannot be read", false;
    // Every code given so far: its entries (none for a `codeline` code).
    std::map<std::uint32_t, std::vector<std::size_t>> known;
    // Scenario codes are counted apart from the others by the top bit. Codes end at 0xFFFF, so the
    // bit cannot clash with a code: scenario 12 and error 12 may both exist.
    auto keyOf = [](std::uint32_t code, char kind) { return code | (kind == 'S' ? 0x80000000u : 0); };
    for (std::size_t i = 0; i < cat.entries.size(); ++i)
        for (auto c : cat.entries[i].codes) known[keyOf(c, cat.entries[i].kind)].push_back(i);
    // Indexing alone creates the key with an empty list, which marks a code that is taken but has
    // no entry.
    for (auto c : cat.codeLineOnly) known[c];
    for (auto c : cat.unitFaults) known[c];
    std::string raw;
    int lineNo = 0;
    Entry* entry = nullptr;
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string where = path + ":" + std::to_string(lineNo);
        std::vector<std::string> t;
        if (!Tokenize(raw, t)) return error = where + ": unterminated text", false;
        if (t.empty() || t[0][0] == '#') continue;
        std::string why;
        if (t[0] == "text") {
            long id = 0;
            std::string text;
            const bool named = t.size() == 4;
            if ((t.size() != 3 && !named) || !ParseInt(t[1], 10, id) || !Unquote(t.back(), text) ||
                (named && !IsName(t[2])))
                return error = where + ": text takes an id, an optional name and a quoted text", false;
            if (!AddText(cat, static_cast<int>(id), text, why)) return error = where + ": " + why, false;
            // Repeating an id with the same name is accepted. Unlike codeline and fault, a text
            // line leaves the current entry open.
            if (named && !cat.textNames.emplace(static_cast<int>(id), t[2]).second && cat.textNames[id] != t[2])
                return error = where + ": string id " + t[1] + " has two names", false;
        } else if (t[0] == "codeline" || t[0] == "fault") {
            if (t.size() < 2) return error = where + ": " + t[0] + " takes codes", false;
            auto& declared = t[0] == "fault" ? cat.unitFaults : cat.codeLineOnly;
            for (std::size_t i = 1; i < t.size(); ++i) {
                long code = 0;
                if (!ParseInt(t[i], 16, code) || code <= 0 || code > 0xFFFF)
                    return error = where + ": bad code '" + t[i] + "'", false;
                if (!known.emplace(static_cast<std::uint32_t>(code), std::vector<std::size_t>{}).second)
                    return error = where + ": code " + t[i] + " twice", false;
                declared.push_back(static_cast<std::uint32_t>(code));
            }
            // Closes the current entry, so a message line that follows directly is refused instead
            // of joining the entry before.
            entry = nullptr;
        } else if (t[0] == "code") {
            Entry e;
            e.where = where;
            // The first word that spells a kind ends the codes. A code word E is therefore taken
            // as the kind, and the code 0xE has to be written 0E.
            std::size_t k = 1;
            while (k < t.size() && t[k] != "E" && t[k] != "W" && t[k] != "S" && t[k] != "U" && t[k] != "EW") ++k;
            if (k < 2 || k == t.size())
                return error = where + ": code takes codes and a kind E, W, S, U or EW", false;
            e.kind = t[k] == "EW" ? 'C' : t[k][0];
            std::size_t first = k + 1;
            for (; first < t.size() && IsProfileWord(t[first]); ++first) {
                Cond c;
                if (!ParseProfileCond(t[first], c)) return error = where + ": unknown switch in '" + t[first] + "'", false;
                e.profile.push_back(c);
            }
            for (std::size_t i = first; i < t.size(); i += 2) {
                Cond c;
                if (t[i] != "if" || i + 1 >= t.size() || !ParseCond(t[i + 1], c))
                    return error = where + ": bad condition near '" + t[i] + "'", false;
                // These conditions measure the text of a line, which an entry as a whole does not
                // have.
                if (c.kind == "namesbelow" || c.kind == "namesreach")
                    return error = where + ": the names conditions belong to a line", false;
                e.warnIf.push_back(c);
            }
            // Fails when just one of the two holds: EW without conditions, or conditions with
            // another kind.
            if ((e.kind == 'C') != !e.warnIf.empty())
                return error = where + ": EW, and only EW, takes the conditions of its warning", false;
            for (std::size_t i = 1; i < k; ++i) {
                long code = 0;
                if (!ParseInt(t[i], 16, code) || code <= 0 || code > 0xFFFF)
                    return error = where + ": bad code '" + t[i] + "'", false;
                const auto key = keyOf(static_cast<std::uint32_t>(code), e.kind);
                // A code given again needs entries that tell the builds apart by a switch.
                const auto it = known.find(key);
                // Entry e is not in cat.entries yet, so a code repeated within this line carries
                // an index equal to the size. The bound check stops that read and makes the
                // repetition a fault.
                auto apart = [&](std::size_t j) { return j < cat.entries.size() && Exclusive(cat.entries[j], e); };
                // The empty list of a declared code needs its own test, because all_of is true for
                // an empty range.
                if (it != known.end() && (it->second.empty() || !std::all_of(it->second.begin(), it->second.end(), apart)))
                    return error = where + ": code " + t[i] + " twice", false;
                // Records the index that e receives from the push_back after this loop.
                known[key].push_back(cat.entries.size());
                e.codes.push_back(static_cast<std::uint32_t>(code));
            }
            cat.entries.push_back(e);
            // push_back may move the entries and invalidate the old pointer, so it is taken anew
            // right after each addition.
            entry = &cat.entries.back();
        } else {
            Line line;
            if (!entry) return error = where + ": line outside an entry", false;
            if (!ParseLine(t, line, why)) return error = where + ": " + why, false;
            // The text is registered with its indentation, so one id used with +2 and with +0
            // counts as two different texts.
            if (line.id && !AddText(cat, line.id, line.full(), why)) return error = where + ": " + why, false;
            entry->lines.push_back(line);
        }
    }
    return true;
}

}  // namespace msgcat
