/*
 * Converts a job between its binary NC image and a line-based text form, in both directions.
 * ImageToText checks the leading NC and lets Printer walk the records, writing one line for each
 * record and one for each closing brace. TextToImage cuts the text into lines and gives each to a
 * LineParser, which reads words and quoted texts through Line and appends bytes through Writer.
 * Nesting between lines lives in Writer, which remembers the open records and fills in their
 * lengths when they close. Both directions stop at the first fault, name its offset or line, and
 * may leave partial output behind.
 */
#include "jobimage/JobText.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "jobimage/FileKinds.h"
#include "jobimage/NcRecord.h"

namespace jobtext {
namespace {

using ncimage::Record;
using ncimage::RecordClass;

// Counted in levels, not characters: at two blanks a level, a line starts with at most 200 blanks.
constexpr std::size_t kMaxIndent = 100;

// ---- image to text ---------------------------------------------------------------------------

void Quote(std::string& out, std::string_view s) {
    out += '"';
    // The bytes are taken as unsigned so that 0x80 and above compare and print as two hex digits
    // instead of as sign-extended negatives.
    for (unsigned char c : s) {
        // Quote and backslash are escaped so that Line::String can tell them from the closing
        // quote. A newline becomes \x0A below, which keeps a record on one line; TextToImage
        // splits at newlines before it looks at quotes.
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c > 0x7E) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
}

// Bytes of the text form as a fault shows them: every byte outside 0x20-0x7E as "\xNN", so that no
// byte of a bad line reaches a terminal raw.
std::string Printable(std::string_view s) {
    // Unlike Quote this leaves a backslash as it is, so the result is for messages only and cannot
    // be read back unambiguously.
    std::string out;
    for (unsigned char c : s) {
        if (c < 0x20 || c > 0x7E) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Keyword with the tag behind a colon when it is not the keyword's usual tag.
void Keyword(std::string& out, const char* word, std::uint8_t tag, std::uint8_t usual) {
    out += word;
    // With usual tag 0x60, tag 0x60 gives "group" and 0x61 gives "group:0x61"; SplitTag reads both
    // forms back.
    if (tag != usual) {
        char t[8];
        std::snprintf(t, sizeof t, ":0x%02X", tag);
        out += t;
    }
}

// Writes the records of an image, nested ones inside a pair of braces. Nesting is followed with
// a list of open records rather than by recursion, so that every image the decoder takes, however
// deep, converts; indentation stops growing at kMaxIndent levels, keeping the text linear in size.
class Printer {
public:
    Printer(const std::uint8_t* base, std::string& out, std::string& error) : base_(base), out_(out), error_(error) {}

    // Positions are offsets from base_. Each turn of the loop either closes the innermost sequence
    // or prints one record, so sequences that end at the same offset are closed one after another,
    // and an empty one at once.
    bool Print(std::size_t pos, std::size_t end) {
        std::vector<std::size_t> ends{end};  // where each open sequence ends, outermost first
        Record r;
        while (true) {
            if (pos == ends.back()) {
                ends.pop_back();
                if (ends.empty()) return true;
                // The end was popped first, so the brace lines up with the line that opened its
                // record. The outermost sequence has no brace and ends the walk instead.
                Indent(ends.size() - 1);
                out_ += "}\n";
                continue;
            }
            // The space offered ends with the innermost sequence, not with the image. A record
            // that overruns its parent must be refused here, or pos would step past ends.back()
            // and the equality test above would miss it.
            if (!ncimage::ReadRecord(base_ + pos, ends.back() - pos, r)) return Fault(pos, "record does not fit");
            Indent(ends.size() - 1);
            bool nested = false;
            switch (r.cls) {
                case RecordClass::Group:
                    Keyword(out_, "group", r.tag, 0x60);
                    out_ += ' ' + std::to_string(r.sub);
                    nested = true;
                    break;
                case RecordClass::File:
                    Keyword(out_, "file", r.tag, 0x70);
                    out_ += ' ' + std::to_string(r.sub) + ' ';
                    Quote(out_, r.name);
                    // The file kind decides the form: a nonzero NodeKind puts the body on the same
                    // line as one quoted text, otherwise the body is walked as nested records.
                    // LineParser::File takes either form for any kind.
                    if (filekinds::NodeKind(r.sub) != 0) {
                        out_ += " bytes ";
                        Quote(out_, r.body);
                        out_ += '\n';
                    } else {
                        nested = true;
                    }
                    break;
                case RecordClass::Structure:
                    out_ += ncimage::StructureWord(r.tag);
                    out_ += ' ' + std::to_string(r.sub) + ' ';
                    Quote(out_, r.name);
                    nested = true;
                    break;
                case RecordClass::Item:
                    Keyword(out_, "item", r.tag, 0x20);
                    out_ += ' ';
                    Quote(out_, r.name);
                    out_ += ' ';
                    Quote(out_, r.body);
                    out_ += '\n';
                    break;
                case RecordClass::Column:
                    out_ += "column ";
                    Quote(out_, r.name);
                    out_ += '\n';
                    break;
                case RecordClass::Cell:
                    Keyword(out_, "cell", r.tag, 0x40);
                    out_ += ' ';
                    Quote(out_, r.body);
                    out_ += '\n';
                    break;
                case RecordClass::RowEnd:
                    out_ += "endrow\n";
                    break;
                case RecordClass::Skip:
                    out_ += "skip " + std::to_string(r.sub) + ' ';
                    Quote(out_, r.body);
                    out_ += '\n';
                    break;
                case RecordClass::Unknown:
                    return Fault(pos, "unknown tag");
            }
            if (nested) {
                out_ += " {\n";
                // The end is taken before pos moves. A record at 10 with a size of 30 and a head
                // of 8 pushes 40, and the walk goes on at 18 with its first nested record.
                ends.push_back(pos + r.size);
                pos += r.headSize;
            } else {
                pos += r.size;
            }
        }
    }

private:
    // The depth is capped before it is doubled: depth 3 writes 6 blanks, and depth 100 or more
    // writes 200.
    void Indent(std::size_t depth) { out_.append(2 * std::min(depth, kMaxIndent), ' '); }
    bool Fault(std::size_t pos, const char* what) {
        error_ = std::string(what) + " at offset " + std::to_string(pos);
        return false;
    }

    // Neither the image nor the two strings are owned; they must outlive the Printer.
    const std::uint8_t* base_;
    std::string& out_;
    std::string& error_;
};

// ---- text to image ---------------------------------------------------------------------------

class Line {
public:
    // A cursor over one line: each read skips blanks and then takes its part off the front. Only a
    // view is held, so the text must stay alive meanwhile.
    explicit Line(std::string_view s) : s_(s) {}
    void Blanks() {
        while (!s_.empty() && (s_.front() == ' ' || s_.front() == '\t')) s_.remove_prefix(1);
    }
    bool AtEnd() {
        Blanks();
        return s_.empty();
    }
    // Only a blank or tab ends a word; quotes and braces do not. "group 1{" therefore fails,
    // because "1{" is read as the number.
    bool Word(std::string& w) {
        Blanks();
        w.clear();
        while (!s_.empty() && s_.front() != ' ' && s_.front() != '\t') {
            w += s_.front();
            s_.remove_prefix(1);
        }
        return !w.empty();
    }
    bool Number(unsigned long max, unsigned long& v) {
        std::string w;
        if (!Word(w)) return false;
        char* end = nullptr;
        // Base 0 takes decimal, 0x and leading-zero octal, so 16, 0x10 and 020 are all 16. A value
        // too large for the type comes back as ULONG_MAX, which fails the limit of 255 that the
        // callers pass.
        v = std::strtoul(w.c_str(), &end, 0);
        return *end == '\0' && v <= max;
    }
    // A quoted text; false with the reason in `why_`.
    bool String(std::string& v) {
        Blanks();
        if (s_.empty() || s_.front() != '"') return Why(s_.empty() ? "a quoted text is missing" : "a text must be quoted");
        s_.remove_prefix(1);
        v.clear();
        // Stops at the first unescaped quote or at the end of the line. An escaped quote is
        // consumed inside the loop and so never reaches this test.
        while (!s_.empty() && s_.front() != '"') {
            char c = s_.front();
            s_.remove_prefix(1);
            if (c == '\\') {
                if (s_.empty()) return Why("the text ends in a lone \\");
                c = s_.front();
                s_.remove_prefix(1);
                if (c == 'x') {
                    const std::string hex(s_.substr(0, 2));
                    char* end = nullptr;
                    const unsigned long b = std::strtoul(hex.c_str(), &end, 16);
                    // strtoul alone would take a sign or a blank, reading "+5" as 5. The length
                    // test catches a line that ends after fewer than two digits.
                    if (hex.size() < 2 || *end != '\0' || hex[0] == '+' || hex[0] == '-' || hex[0] == ' ')
                        return Why("bad escape \\x" + Printable(hex) + ": \\x takes two hex digits");
                    c = static_cast<char>(b);
                    s_.remove_prefix(2);
                } else if (c != '"' && c != '\\') {
                    return Why("bad escape \\" + Printable(std::string_view(&c, 1)) + ": only \\\", \\\\ and \\xNN are known");
                }
            }
            // A decoded byte is added without being looked at again, so \x22 puts a quote into the
            // text and does not close it.
            v += c;
        }
        if (s_.empty()) return Why("the text is not closed with \"");
        s_.remove_prefix(1);
        return true;
    }
    bool Why(std::string why) {
        why_ = std::move(why);
        return false;
    }
    const std::string& why() const { return why_; }

private:
    std::string_view s_;
    // Set only by String and not cleared on success, so it is read only right after String fails.
    // Number leaves it alone, which is why its callers word their own messages.
    std::string why_;  // why the last read failed
};

// Appends to the caller's vector. Open records are kept as offsets of their length fields, not as
// pointers, because the vector may move its storage as it grows.
class Writer {
public:
    explicit Writer(std::vector<std::uint8_t>& out) : out_(out) {}

    void Byte(unsigned v) { out_.push_back(static_cast<std::uint8_t>(v)); }
    // Lowest byte first: 0x0102 with width 4 gives 02 01 00 00. The value must fit the width, as
    // higher bytes are dropped.
    void Le(std::size_t v, unsigned width) {
        for (unsigned i = 0; i < width; ++i) Byte(static_cast<unsigned>(v >> (8 * i)) & 0xFF);
    }
    void Bytes(std::string_view s) { out_.insert(out_.end(), s.begin(), s.end()); }
    // Head of a record with nested content, begun on line `line`; its length is filled in by Close.
    void Open(unsigned tag, unsigned sub, const std::string* name, std::size_t line) {
        Byte(tag);
        Byte(sub);
        // Taken after tag and sub, so it is the offset of the length field, for which four zero
        // bytes hold the place.
        open_.push_back(out_.size());
        openLines_.push_back(line);
        Le(0, 4);
        if (name) {
            // The length is a single byte, so the name must have passed NameFits before Open is
            // called.
            Byte(static_cast<unsigned>(name->size()));
            Bytes(*name);
        }
    }
    bool Close() {
        if (open_.empty()) return false;
        const std::size_t at = open_.back();
        open_.pop_back();
        openLines_.pop_back();
        // The length counts all that follows its own field, including the name and the name's
        // length byte. A file "ab" holding 3 bytes gets 1 + 2 + 3 = 6.
        const std::size_t len = out_.size() - at - 4;
        if (len > 0xFFFFFFFFu) return false;
        for (unsigned i = 0; i < 4; ++i) out_[at + i] = static_cast<std::uint8_t>(len >> (8 * i));
        return true;
    }
    std::size_t Depth() const { return open_.size(); }
    // The line on which the innermost record still open began.
    std::size_t OpenLine() const { return openLines_.empty() ? 0 : openLines_.back(); }

private:
    std::vector<std::uint8_t>& out_;
    // Pushed and popped together with openLines_, so the last entries of both belong to the
    // innermost open record.
    std::vector<std::size_t> open_;
    std::vector<std::size_t> openLines_;
};

// Keyword and tag of "word" or "word:0xNN".
bool SplitTag(const std::string& w, std::string& word, unsigned& tag, unsigned usual) {
    const std::size_t colon = w.find(':');
    word = w.substr(0, colon);
    tag = usual;
    if (colon == std::string::npos) return true;
    char* end = nullptr;
    // Base 0 again, so "item:0x21" and "item:33" give the same tag. Whether the tag suits the
    // keyword is left to the caller.
    tag = static_cast<unsigned>(std::strtoul(w.c_str() + colon + 1, &end, 0));
    return *end == '\0' && tag <= 0xFF;
}

int StructureTag(const std::string& word) {
    // Searches with the same StructureWord that Printer writes with, so the two directions share
    // one set of words. If two tags had the same word, the lower one would be returned.
    for (unsigned t = 0x10; t <= 0x1F; ++t)
        if (word == ncimage::StructureWord(static_cast<std::uint8_t>(t))) return static_cast<int>(t);
    return -1;
}

// A text that must fit the u8 length of a name.
std::string NameFits(const std::string& name) {
    // An empty result means that it fits: 255 bytes pass, 256 do not.
    return name.size() > 0xFF ? "the name has " + std::to_string(name.size()) + " bytes, more than 255" : "";
}

// A value that must fit the length field of its tag.
std::string ValueFits(const std::string& value, unsigned tag) {
    const unsigned width = ncimage::ValueLengthWidth(static_cast<std::uint8_t>(tag));
    // Width 1 allows up to 255 bytes and width 2 up to 65535. The width is tested first so that
    // the shift stays below 32 bits, which a 32-bit size_t could not take.
    if (width >= 4 || value.size() < (std::size_t{1} << (8 * width))) return "";
    return "the value has " + std::to_string(value.size()) + " bytes, too many for the " + std::to_string(8 * width) +
           "-bit length of its tag";
}

// Reads one line into the image; "" when it was read, else what is wrong with it.
class LineParser {
public:
    // Made anew for each line; what must last from line to line, such as the open records, is in
    // the Writer.
    LineParser(Line& in, Writer& w, std::size_t lineNo) : in_(in), w_(w), lineNo_(lineNo) {}

    std::string Parse() {
        std::string first;
        if (!in_.Word(first)) return "";  // blank line
        if (first == "}") {
            if (!w_.Close()) return "\"}\" closes no record";
            return End();
        }
        const int structTag = StructureTag(first);
        if (structTag >= 0) return Nested(static_cast<unsigned>(structTag), first, true);
        std::string word;
        unsigned tag = 0;
        const std::size_t colon = first.find(':');
        const std::string keyword = first.substr(0, colon);
        const struct {
            const char* word;
            unsigned usual;
            RecordClass cls;
        } kTagged[] = {{"group", 0x60, RecordClass::Group},
                       {"file", 0x70, RecordClass::File},
                       {"item", 0x20, RecordClass::Item},
                       {"cell", 0x40, RecordClass::Cell}};
        for (const auto& k : kTagged) {
            if (keyword != k.word) continue;
            // The class check keeps a keyword from writing another kind of record: "item:0x40" is
            // refused because 0x40 is a cell's tag.
            if (!SplitTag(first, word, tag, k.usual) || ncimage::ClassOf(static_cast<std::uint8_t>(tag)) != k.cls)
                return "\"" + Printable(first) + "\": the tag is not one of a " + keyword + " record";
            if (k.cls == RecordClass::Group) return Nested(tag, first, false);
            if (k.cls == RecordClass::File) return File(tag);
            if (k.cls == RecordClass::Item) return Item(tag);
            return Cell(tag);
        }
        // From here on the whole word is compared, so these keywords take no tag: "column:0x31"
        // ends as an unknown keyword.
        if (first == "column") {
            std::string name;
            if (!in_.String(name)) return in_.why() + " (the column name)";
            if (const std::string e = NameFits(name); !e.empty()) return e;
            w_.Byte(0x30);
            w_.Byte(static_cast<unsigned>(name.size()));
            w_.Bytes(name);
            return End();
        }
        if (first == "endrow") {
            w_.Byte(0x4F);
            return End();
        }
        if (first == "skip") {
            unsigned long sub = 0;
            std::string value;
            if (!in_.Number(0xFF, sub)) return "skip needs its byte, a number from 0 to 255";
            if (!in_.String(value)) return in_.why() + " (the skipped data)";
            w_.Byte(0x50);
            w_.Byte(static_cast<unsigned>(sub));
            w_.Le(value.size(), 4);
            w_.Bytes(value);
            return End();
        }
        return "unknown keyword \"" + Printable(first) + "\"";
    }

private:
    // Nothing may follow on the line.
    std::string End() { return in_.AtEnd() ? "" : "text after the end of the record"; }

    // A group (no name) or a structure (flags and name), opening with "{".
    std::string Nested(unsigned tag, const std::string& keyword, bool named) {
        unsigned long sub = 0;
        std::string name, word;
        if (!in_.Number(0xFF, sub))
            return keyword + (named ? " needs its flags" : " needs its group kind") + ", a number from 0 to 255";
        if (named && !in_.String(name)) return in_.why() + " (the " + keyword + " name)";
        // For a group the name is still empty and passes.
        if (const std::string e = NameFits(name); !e.empty()) return e;
        if (!in_.Word(word) || word != "{") return keyword + " must open with \"{\" at the end of its line";
        // Opened only after the head has been checked, so a head refused above adds no bytes to
        // the image. The record then stays open until a later line holds its "}".
        w_.Open(tag, static_cast<unsigned>(sub), named ? &name : nullptr, lineNo_);
        return End();
    }

    std::string File(unsigned tag) {
        unsigned long sub = 0;
        std::string name, word, value;
        if (!in_.Number(0xFF, sub)) return "file needs its file kind, a number from 0 to 255";
        if (!in_.String(name)) return in_.why() + " (the file name)";
        if (const std::string e = NameFits(name); !e.empty()) return e;
        if (!in_.Word(word) || (word != "{" && word != "bytes"))
            return "file must open with \"{\" or hold \"bytes\" and its data";
        // Both forms start with the same head. With "{" the record stays open for the lines that
        // follow; with "bytes" it is closed below on the same line, which fills in its length.
        w_.Open(tag, static_cast<unsigned>(sub), &name, lineNo_);
        if (word == "{") return End();
        if (!in_.String(value)) return in_.why() + " (the file's bytes)";
        w_.Bytes(value);
        w_.Close();
        return End();
    }

    std::string Item(unsigned tag) {
        std::string name, value;
        if (!in_.String(name)) return in_.why() + " (the item name)";
        if (!in_.String(value)) return in_.why() + " (the item value)";
        if (const std::string e = NameFits(name); !e.empty()) return e;
        if (const std::string e = ValueFits(value, tag); !e.empty()) return e;
        // Nothing is written until both texts are read and their sizes checked. The width of the
        // value's length follows from the tag, the same one ValueFits tested.
        w_.Byte(tag);
        w_.Byte(static_cast<unsigned>(name.size()));
        w_.Bytes(name);
        w_.Le(value.size(), ncimage::ValueLengthWidth(static_cast<std::uint8_t>(tag)));
        w_.Bytes(value);
        return End();
    }

    std::string Cell(unsigned tag) {
        std::string value;
        if (!in_.String(value)) return in_.why() + " (the cell value)";
        if (const std::string e = ValueFits(value, tag); !e.empty()) return e;
        w_.Byte(tag);
        w_.Le(value.size(), ncimage::ValueLengthWidth(static_cast<std::uint8_t>(tag)));
        w_.Bytes(value);
        return End();
    }

    Line& in_;
    Writer& w_;
    std::size_t lineNo_;
};

}  // namespace

// The first line that is not blank must be NC alone; each later line goes to its own LineParser.
// Blank lines are passed over but still counted, so that a fault names the line an editor shows.
bool TextToImage(std::string_view text, std::vector<std::uint8_t>& image, std::string& error) {
    image.clear();
    Writer w(image);
    std::size_t lineNo = 0;
    bool magic = false;
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        std::string_view raw = text.substr(0, nl);
        // The last line may lack its newline; then the rest of the text is taken, and the loop
        // ends.
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        ++lineNo;
        // Word stops only at blanks and tabs, so without this a line from a CRLF text would end in
        // "{\r" and not be known as an opening brace.
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        Line line(raw);
        if (!magic) {
            std::string word;
            if (line.AtEnd()) continue;
            if (!line.Word(word) || word != "NC" || !line.AtEnd()) {
                error = "line " + std::to_string(lineNo) + ": the job must begin with NC";
                return false;
            }
            w.Bytes(ncimage::kMagic);
            magic = true;
            continue;
        }
        if (const std::string why = LineParser(line, w, lineNo).Parse(); !why.empty()) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return false;
        }
    }
    // Reached when the text is empty or has only blank lines, so there is no line number to give.
    if (!magic) {
        error = "the job must begin with NC";
        return false;
    }
    if (w.Depth() != 0) {
        error = "the record opened on line " + std::to_string(w.OpenLine()) + " is not closed with }";
        return false;
    }
    return true;
}

bool ImageToText(const std::uint8_t* image, std::size_t size, std::string& text, std::string& error) {
    text.clear();
    // The size is tested first so that memcmp does not read past a shorter image. An image of just
    // these two bytes is valid and gives the single line NC.
    if (size < 2 || std::memcmp(image, "NC", 2) != 0) {
        error = "the image does not begin with NC";
        return false;
    }
    text = "NC\n";
    // The walk starts behind the two magic bytes, but base stays at the image's start, so offsets
    // in faults count from there.
    return Printer(image, text, error).Print(2, size);
}

}  // namespace jobtext
