#include "Vision.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "Emit.h"
#include "Tokens.h"

namespace msgcat {
namespace {

constexpr int kNullText = 1;
constexpr int kGenericTexts[] = {806, 807, 808};  // located line, range line, closing line

// Number of conversions in a text, counted as the builders fill them.
int Placeholders(const std::string& text) {
    int n = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        if (i + 1 < text.size() && text[i + 1] == '%') {
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        while (j < text.size() && std::string("-+ #0123456789.").find(text[j]) != std::string::npos) ++j;
        while (j < text.size() && (text[j] == 'l' || text[j] == 'h')) ++j;
        if (j < text.size() && std::isalpha(static_cast<unsigned char>(text[j]))) {
            ++n;
            i = j;
        }
    }
    return n;
}

// profile:NAME or !profile:NAME, NAME a switch of the vision builds.
bool ParseCond(const std::string& tok, VisionCond& c) {
    c.negate = tok.rfind("!profile:", 0) == 0;
    if (!c.negate && tok.rfind("profile:", 0) != 0) return false;
    const std::string name = tok.substr(c.negate ? 9 : 8);
    for (unsigned i = 0; i < std::size(vismsg::kVisionSwitchNames); ++i)
        if (name == vismsg::kVisionSwitchNames[i]) {
            c.index = i;
            return true;
        }
    return false;
}

bool Holds(const std::vector<VisionCond>& conds, vismsg::VisionRelease release) {
    for (const VisionCond& c : conds)
        if (vismsg::HasVisionSwitch(c.index, release) == c.negate) return false;
    return true;
}

bool ParseLine(const std::vector<std::string>& t, VisionLine& line, std::string& why) {
    long v = 0;
    if (t.size() < 2 || t[0].size() < 2 || t[0][0] != '+' || !ParseInt(t[0].substr(1), 10, v) || v < 0)
        return why = "a line takes +<blanks> and a quoted text", false;
    line.indent = static_cast<int>(v);
    if (!Unquote(t[1], line.text)) return why = "text must be quoted", false;
    std::size_t i = 2;
    if (i < t.size() && t[i] != "null" && t[i] != "if") {
        if (t[i].size() < 2 || t[i][0] != 'w' || !ParseInt(t[i].substr(1), 10, v) || v < 4 || v > 12)
            return why = "bad word '" + t[i] + "' (w4 to w12)", false;
        line.word = static_cast<int>(v);
        ++i;
    }
    if (i < t.size() && t[i] == "null") {
        line.null = true;
        ++i;
    }
    if (i < t.size() && t[i] == "if") {
        for (++i; i < t.size(); ++i) {
            VisionCond c;
            if (!ParseCond(t[i], c)) return why = "unknown switch in '" + t[i] + "'", false;
            line.conds.push_back(c);
        }
        if (line.conds.empty()) return why = "if takes a switch", false;
    }
    if (i != t.size()) return why = "unexpected '" + t[i] + "'", false;
    // A line without text is a text the table lacks; it may keep the word its row names.
    if (!line.text.empty() && Placeholders(line.text) != (line.word ? 1 : 0))
        return why = "a line has one placeholder exactly when it names a word", false;
    return true;
}

// "3-7" or "212-218,619" -> the ids in order.
bool ParseIds(const std::string& s, std::vector<int>& ids) {
    std::stringstream in(s);
    std::string part;
    while (std::getline(in, part, ',')) {
        auto dash = part.find('-');
        long from = 0, to = 0;
        if (!ParseInt(part.substr(0, dash), 10, from)) return false;
        to = from;
        if (dash != std::string::npos && !ParseInt(part.substr(dash + 1), 10, to)) return false;
        if (from <= 0 || to < from || to > 65535) return false;
        for (long id = from; id <= to; ++id) ids.push_back(static_cast<int>(id));
    }
    return !ids.empty();
}

bool AddText(std::map<int, std::string>& texts, int id, const std::string& text, std::string& why) {
    auto [it, fresh] = texts.emplace(id, text);
    if (!fresh && it->second != text)
        return why = "string id " + std::to_string(id) + " has two texts: \"" + it->second + "\" and \"" + text + "\"",
               false;
    return true;
}

// A kind being read: its ids, head and path, and its own lines so far.
struct PendingKind {
    VisionKind kind;
    std::vector<int> ids;
    std::string head, path;
};

bool Finish(VisionCatalogue& cat, PendingKind& p, const std::map<std::string, std::vector<VisionLine>>& runs,
            std::string& error) {
    VisionKind& k = p.kind;
    if (!k.generic && k.like == 0) {
        std::vector<VisionLine> lines = runs.at("head " + p.head);
        if (p.path != "-") lines.insert(lines.end(), runs.at("path " + p.path).begin(), runs.at("path " + p.path).end());
        lines.insert(lines.end(), k.lines.begin(), k.lines.end());
        if (lines.size() != p.ids.size())
            return error = k.where + ": " + std::to_string(p.ids.size()) + " ids for " + std::to_string(lines.size()) +
                           " lines",
                   false;
        for (std::size_t i = 0; i < lines.size(); ++i) lines[i].id = p.ids[i];
        k.lines = lines;
    }
    cat.entries.push_back(k);
    return true;
}

// The conditions behind a kind: profile words and texts: words.
bool ParseKindConds(const std::vector<std::string>& t, std::size_t from, VisionKind& k, std::string& why) {
    for (std::size_t i = from; i < t.size(); ++i) {
        const bool texts = t[i].rfind("texts:", 0) == 0;
        VisionCond c;
        if (!ParseCond(texts ? t[i].substr(6) : t[i], c)) return why = "unknown switch in '" + t[i] + "'", false;
        (texts ? k.textConds : k.conds).push_back(c);
    }
    return true;
}

std::string KindCode(int base, int kind) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%04X", static_cast<unsigned>(base | kind));
    return buf;
}

std::string FirstLine(bool error, int code) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s : 8%07X", error ? "E|Error" : "W|Warning", static_cast<unsigned>(code));
    return buf;
}

// The marker text of an id: "#<id>" and " %s" per placeholder of its text.
std::string Marker(int id, const std::string& text) {
    std::string out = "#" + std::to_string(id);
    for (int n = Placeholders(text); n > 0; --n) out += " %s";
    return out;
}

// The lines one finding sends; words[4..12] are the record's texts.
std::string Expected(const VisionCatalogue& cat, const VisionKind& k, bool error, int code,
                     const std::vector<std::string>& words, bool markers) {
    auto text = [&](int id) {
        auto it = cat.texts.find(id);
        const std::string t = it == cat.texts.end() ? std::string() : it->second;
        return markers ? Marker(id, t) : t.substr(0, 255);
    };
    std::string out = FirstLine(error, code);
    auto send = [&out](const std::string& line) { out += "\nL|" + line; };
    if (k.generic) {
        std::string indent;
        for (int w = 4; w <= 9; ++w) {
            if (words[w].empty()) continue;
            send(Fill(text(806), {indent, words[w]}));
            indent += "    ";
        }
        if (!words[10].empty() && !words[11].empty()) {
            send(Fill(text(807), {indent, words[10], words[11]}));
            indent += "    ";
        }
        if (!words[12].empty()) send(Fill(text(808), {words[12]}));
        return out;
    }
    for (const auto& line : k.lines) {
        if (!line.word) {
            send(text(line.id));
            continue;
        }
        const std::string& w = words[static_cast<std::size_t>(line.word)];
        send(Fill(text(line.id), {line.null && w.empty() ? text(kNullText) : w}));
    }
    return out;
}

bool Close(std::ofstream& out, const std::string& path, std::string& error) {
    out.close();
    if (!out) return error = path + ": cannot be written", false;
    return true;
}

}  // namespace

bool ReadVisionCatalogue(const std::string& path, VisionCatalogue& cat, std::string& error) {
    std::ifstream in(path);
    if (!in) return error = path + ": cannot be read", false;
    std::map<std::string, std::vector<VisionLine>> runs;  // "head NAME" / "path NAME" -> lines
    std::vector<VisionLine>* run = nullptr;               // the head, path or kind being read
    PendingKind pending;
    bool inKind = false;
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        const std::string where = path + ":" + std::to_string(lineNo);
        std::vector<std::string> t;
        if (!Tokenize(raw, t)) return error = where + ": unterminated text", false;
        if (t.empty() || t[0][0] == '#') continue;
        std::string why;
        if (t[0] == "text" || t[0] == "head" || t[0] == "path" || t[0] == "kind") {
            if (inKind && !Finish(cat, pending, runs, error)) return false;
            inKind = false;
            run = nullptr;
        }
        if (t[0] == "text") {
            long id = 0;
            std::string text;
            if (t.size() != 3 || !ParseInt(t[1], 10, id) || id <= 0 || id > 65535 || !Unquote(t[2], text))
                return error = where + ": text takes an id and a quoted text", false;
            if (!AddText(cat.idTexts, static_cast<int>(id), text, why)) return error = where + ": " + why, false;
        } else if (t[0] == "head" || t[0] == "path") {
            if (t.size() != 2) return error = where + ": " + t[0] + " takes a name", false;
            const std::string key = t[0] + " " + t[1];
            if (runs.count(key)) return error = where + ": " + key + " given twice", false;
            run = &runs[key];
        } else if (t[0] == "kind") {
            pending = PendingKind{};
            pending.kind.where = where;
            long kind = 0;
            if (t.size() < 3 || !ParseInt(t[1], 16, kind) || kind <= 0 || kind > 0xFF)
                return error = where + ": kind takes a kind from 0x01 to 0xFF", false;
            pending.kind.kind = static_cast<int>(kind);
            std::size_t conds = 5;
            if (t.size() >= 3 && t[2] == "generic") {
                pending.kind.generic = true;
                conds = 3;
            } else if (t.size() >= 4 && t[2] == "like") {
                long like = 0;
                if (!ParseInt(t[3], 16, like) || like <= 0 || like > 0xFF)
                    return error = where + ": like takes a kind from 0x01 to 0xFF", false;
                pending.kind.like = static_cast<int>(like);
                conds = 4;
            } else {
                if (t.size() < 5 || !ParseIds(t[2], pending.ids))
                    return error = where + ": kind takes its ids, a head and a path", false;
                pending.head = t[3];
                pending.path = t[4];
                if (!runs.count("head " + pending.head)) return error = where + ": no head " + pending.head, false;
                if (pending.path != "-" && !runs.count("path " + pending.path))
                    return error = where + ": no path " + pending.path, false;
            }
            if (!ParseKindConds(t, conds, pending.kind, why)) return error = where + ": " + why, false;
            inKind = true;
            run = pending.kind.generic || pending.kind.like != 0 ? nullptr : &pending.kind.lines;
        } else {
            VisionLine line;
            if (run == nullptr) return error = where + ": line outside a head, path or kind", false;
            if (!ParseLine(t, line, why)) return error = where + ": " + why, false;
            run->push_back(line);
        }
    }
    return !inKind || Finish(cat, pending, runs, error);
}

bool SelectVisionRelease(VisionCatalogue& cat, vismsg::VisionRelease release, std::string& error) {
    cat.texts = cat.idTexts;
    cat.kinds.clear();
    std::string why;
    for (const VisionKind& entry : cat.entries) {
        if (!Holds(entry.conds, release)) continue;
        VisionKind k = entry;
        // A "like" kind sends the lines of the first entry of the other kind, as this build has them.
        const VisionKind* from = &entry;
        if (entry.like != 0) {
            from = nullptr;
            for (const VisionKind& other : cat.entries)
                if (other.kind == entry.like && other.like == 0 && from == nullptr) from = &other;
            if (from == nullptr) return error = entry.where + ": no kind " + KindCode(0, entry.like), false;
            k.generic = from->generic;
        }
        k.lines.clear();
        const bool texts = Holds(from->textConds, release);
        for (VisionLine line : from->lines) {
            if (!Holds(line.conds, release)) continue;
            if (!texts) line.text.clear();
            // An empty text stays empty (no blanks): the table lacks it.
            if (!AddText(cat.texts, line.id, line.text.empty() ? std::string() : line.full(), why))
                return error = entry.where + ": " + why, false;
            k.lines.push_back(line);
        }
        if (!cat.kinds.emplace(k.kind, k).second) return error = entry.where + ": kind given twice", false;
    }
    return true;
}

bool ValidateVision(const VisionCatalogue& cat, std::string& error) {
    std::vector<int> needed = {kNullText, 2};
    for (const auto& [kind, k] : cat.kinds)
        if (k.generic) needed.insert(needed.end(), std::begin(kGenericTexts), std::end(kGenericTexts));
    for (int id : needed)
        if (!cat.texts.count(id)) return error = "text " + std::to_string(id) + " is not defined", false;
    return true;
}

bool WriteVisionStrings(const VisionCatalogue& cat, const std::string& path, bool markers, std::string& error) {
    Catalogue table;
    for (const auto& [id, text] : cat.texts) table.texts[id] = markers ? Marker(id, text) : text;
    return WriteStrings(table, path, error);
}

bool WriteVisionTables(const VisionCatalogue& cat, const std::string& path, std::string& error) {
    std::ostringstream lines, kinds;
    std::size_t lineCount = 0;
    for (int kind = 0; kind < 256; ++kind) {
        auto it = cat.kinds.find(kind);
        if (it == cat.kinds.end()) {
            kinds << "    {Form::None, 0, 0},\n";
            continue;
        }
        const VisionKind& k = it->second;
        kinds << "    {Form::" << (k.generic ? "Generic" : "Lines") << ", " << lineCount << ", " << k.lines.size()
              << "},  // " << KindCode(0, kind) << "\n";
        for (const auto& line : k.lines) {
            lines << "    {" << line.id << ", " << line.word << ", " << (line.null ? "true" : "false") << "},\n";
            ++lineCount;
        }
    }
    std::ofstream out(path, std::ios::binary);
    out << "// Generated by msgcat from the vision message catalogue. Do not edit.\n"
        << "#include \"VisionMessageTable.h\"\n\nnamespace vismsg {\nnamespace {\n\n"
        << "const Line kLines[] = {\n" << lines.str() << "    {0, 0, false}};\n\n"
        << "const Kind kKinds[256] = {\n" << kinds.str() << "};\n\n"
        << "const Table kTable = {kKinds, kLines};\n\n"
        << "}  // namespace\n\nconst Table& Catalogue() { return kTable; }\n\n}  // namespace vismsg\n";
    return Close(out, path, error);
}

bool WriteVisionCases(const VisionCatalogue& cat, const std::string& path, std::string& error) {
    std::vector<std::string> full(13), empty(13);
    for (int w = 4; w <= 12; ++w) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "w%02d", w);
        full[static_cast<std::size_t>(w)] = buf;
    }
    std::ofstream out(path, std::ios::binary);
    out << "// Generated by msgcat from the vision message catalogue. Do not edit.\n"
        << "// {code, severity, words given, expected lines \"entry|text\", the same with the marker texts}\n";
    for (const auto& [kind, k] : cat.kinds) {
        const struct {
            int code;
            bool error;
            const std::vector<std::string>& words;
        } runs[] = {{0xD400 | kind, true, full}, {0xDA00 | kind, false, empty}};
        for (const auto& r : runs) {
            out << "{" << KindCode(r.code, 0) << "u, \"" << (r.error ? "E" : "W") << "\", "
                << (&r.words == &full ? "true" : "false") << ",\n " << Literal(Expected(cat, k, r.error, r.code, r.words, false))
                << ",\n " << Literal(Expected(cat, k, r.error, r.code, r.words, true)) << "},\n";
        }
    }
    return Close(out, path, error);
}

bool WriteVisionData(const std::string& visionIni, vismsg::VisionRelease release, const std::string& path,
                     std::string& error) {
    std::ifstream in(visionIni, std::ios::binary);
    if (!in) return error = visionIni + ": cannot be read", false;
    // The columns a build's table lacks: window mode (8) and the second pair (9, 10).
    std::vector<std::size_t> dropped;
    if (vismsg::HasVisionSwitch(vismsg::VisionSwitch::visionTable8Columns, release)) dropped = {7, 9, 10};
    if (vismsg::HasVisionSwitch(vismsg::VisionSwitch::visionTable9Columns, release)) dropped = {9, 10};
    std::ofstream out(path, std::ios::binary);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (n < 3) {
            out << line << "\r\n";
            continue;
        }
        std::vector<std::string> fields;
        std::stringstream split(line);
        for (std::string f; std::getline(split, f, ',');) fields.push_back(f);
        if (!line.empty() && line.back() == ',') fields.emplace_back();
        if (fields.size() != 11) return error = visionIni + ":" + std::to_string(n) + ": a row takes eleven fields", false;
        std::string sep;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (std::find(dropped.begin(), dropped.end(), i) != dropped.end()) continue;
            out << sep << fields[i];
            sep = ",";
        }
        out << "\r\n";
    }
    return Close(out, path, error);
}

}  // namespace msgcat
