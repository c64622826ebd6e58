/*
 * Converts a job image into text with one record per line, and such text back into an image. On
 * the way out a printer walks the records from behind the two bytes NC, keeping a stack of the
 * offsets where open containers end, and writes a brace for each start and end. On the way back
 * each line is cut into words, numbers and quoted strings, its first word selects the record, and
 * a writer appends the bytes; the length of a container is filled in when its closing brace comes.
 * The first fault ends either conversion with false and a message, and the output may then be
 * incomplete.
 */
#include "JobText.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "JobAccess/FileKinds.h"
#include "JobAccess/NcRecord.h"

namespace jobtext {
namespace {

using ncimage::Record;
using ncimage::RecordClass;

constexpr std::size_t kMaxIndent = 100;

// ---- image to text ---------------------------------------------------------------------------

void Quote(std::string& out, std::string_view s) {
    // Bytes outside 0x20 to 0x7E are written as \xNN, so a line feed in a value cannot break the
    // rule of one record per line. The bytes 41 22 0A become "A\"\x0A".
    out += '"';
    // As a signed char a byte from 0x80 up would be negative and print as more than two digits.
    for (unsigned char c : s) {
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

// Keyword with the tag behind a colon when it is not the keyword's usual tag.
void Keyword(std::string& out, const char* word, std::uint8_t tag, std::uint8_t usual) {
    out += word;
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

    // Offsets count from the start of the image. The last entry of the list is the end of the
    // innermost open sequence, and the walk is over when the outermost one is popped. An image of
    // NC alone has pos equal to end and succeeds at once.
    bool Print(std::size_t pos, std::size_t end) {
        std::vector<std::size_t> ends{end};  // where each open sequence ends, outermost first
        Record r;
        while (true) {
            if (pos == ends.back()) {
                ends.pop_back();
                if (ends.empty()) return true;
                // The container has just been popped, so this is the depth of its head line and
                // the brace stands below it.
                Indent(ends.size() - 1);
                out_ += "}\n";
                // Several containers can end at the same offset, so the next end is tested before
                // anything is read.
                continue;
            }
            // The reader gets only the bytes left in the innermost container, so a record that
            // would reach beyond its parent is a fault even if the image goes on.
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
                    // For these kinds the content is written as one string; for the others it is a
                    // sequence of records.
                    if (filekinds::NodeKind(r.sub) != 0) {
                        out_ += " bytes ";
                        Quote(out_, r.body);
                        out_ += '\n';
                    } else {
                        nested = true;
                    }
                    break;
                case RecordClass::Structure:
                    // The word alone identifies the tag, so there is no :0xNN part as with the
                    // other containers.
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
                // Both steps count from the record's start, so the end is stored before pos moves.
                // A group at offset 2 with a 6-byte head and 14 bytes of content ends at 22, and
                // reading goes on at 8.
                ends.push_back(pos + r.size);
                pos += r.headSize;
            } else {
                pos += r.size;
            }
        }
    }

private:
    // Two blanks a level: depth 3 gives 6, and depth 100 and more give 200.
    void Indent(std::size_t depth) { out_.append(2 * std::min(depth, kMaxIndent), ' '); }
    bool Fault(std::size_t pos, const char* what) {
        error_ = std::string(what) + " at offset " + std::to_string(pos);
        return false;
    }

    const std::uint8_t* base_;
    std::string& out_;
    std::string& error_;
};

// ---- text to image ---------------------------------------------------------------------------

class Line {
public:
    // A cursor over a line that it does not own. Each call uses up what it reads and does not step
    // back on failure, so the caller has to give up the line.
    explicit Line(std::string_view s) : s_(s) {}
    void Blanks() {
        while (!s_.empty() && (s_.front() == ' ' || s_.front() == '\t')) s_.remove_prefix(1);
    }
    bool AtEnd() {
        Blanks();
        return s_.empty();
    }
    // Only a blank or tab ends a word, so a brace must stand apart: in "group 1{" the number is
    // read as "1{" and refused.
    bool Word(std::string& w) {
        Blanks();
        w.clear();
        while (!s_.empty() && s_.front() != ' ' && s_.front() != '\t') {
            w += s_.front();
            s_.remove_prefix(1);
        }
        return !w.empty();
    }
    // Base 0 takes decimal, 0x for hex and a leading 0 for octal, so 010 is 8. The whole word must
    // be used up, and a value too large for the type becomes the largest one and fails against
    // max.
    bool Number(unsigned long max, unsigned long& v) {
        std::string w;
        if (!Word(w)) return false;
        char* end = nullptr;
        v = std::strtoul(w.c_str(), &end, 0);
        return *end == '\0' && v <= max;
    }
    bool String(std::string& v) {
        Blanks();
        if (s_.empty() || s_.front() != '"') return false;
        s_.remove_prefix(1);
        v.clear();
        while (!s_.empty() && s_.front() != '"') {
            char c = s_.front();
            s_.remove_prefix(1);
            if (c == '\\') {
                if (s_.empty()) return false;
                c = s_.front();
                s_.remove_prefix(1);
                if (c == 'x') {
                    if (s_.size() < 2) return false;
                    // The two digits are copied because strtoul needs a terminated string, which a
                    // piece of the line is not.
                    const std::string hex(s_.substr(0, 2));
                    char* end = nullptr;
                    const unsigned long b = std::strtoul(hex.c_str(), &end, 16);
                    if (*end != '\0') return false;
                    c = static_cast<char>(b);
                    s_.remove_prefix(2);
                } else if (c != '"' && c != '\\') {
                    return false;
                }
            }
            v += c;
        }
        if (s_.empty()) return false;
        s_.remove_prefix(1);
        return true;
    }

private:
    std::string_view s_;
};

class Writer {
public:
    explicit Writer(std::vector<std::uint8_t>& out) : out_(out) {}

    void Byte(unsigned v) { out_.push_back(static_cast<std::uint8_t>(v)); }
    // Lowest byte first: 0x1234 in width 2 gives 34 12. Higher bytes are dropped silently, so
    // callers check the size beforehand.
    void Le(std::size_t v, unsigned width) {
        for (unsigned i = 0; i < width; ++i) Byte(static_cast<unsigned>(v >> (8 * i)) & 0xFF);
    }
    void Bytes(std::string_view s) { out_.insert(out_.end(), s.begin(), s.end()); }
    // Head of a record with nested content; its length is filled in by Close.
    void Open(unsigned tag, unsigned sub, const std::string* name) {
        Byte(tag);
        Byte(sub);
        // An index rather than a pointer is kept, as the vector may move its bytes while the
        // content is added.
        open_.push_back(out_.size());
        Le(0, 4);
        if (name) {
            Byte(static_cast<unsigned>(name->size()));
            Bytes(*name);
        }
    }
    // The length counts all that follows its own four bytes, the name included: a two-character
    // name and 10 bytes of content give 1 + 2 + 10 = 13. With nothing open the line has a brace
    // too many and this fails.
    bool Close() {
        if (open_.empty()) return false;
        const std::size_t at = open_.back();
        open_.pop_back();
        const std::size_t len = out_.size() - at - 4;
        if (len > 0xFFFFFFFFu) return false;
        for (unsigned i = 0; i < 4; ++i) out_[at + i] = static_cast<std::uint8_t>(len >> (8 * i));
        return true;
    }
    std::size_t Depth() const { return open_.size(); }

private:
    std::vector<std::uint8_t>& out_;
    std::vector<std::size_t> open_;
};

// Keyword and tag of "word" or "word:0xNN".
bool SplitTag(const std::string& w, std::string& word, unsigned& tag, unsigned usual) {
    const std::size_t colon = w.find(':');
    word = w.substr(0, colon);
    tag = usual;
    if (colon == std::string::npos) return true;
    char* end = nullptr;
    // For "item:0x21" the word is item and the tag 0x21; anything left behind the number fails.
    tag = static_cast<unsigned>(std::strtoul(w.c_str() + colon + 1, &end, 0));
    return *end == '\0' && tag <= 0xFF;
}

int StructureTag(const std::string& word) {
    for (unsigned t = 0x10; t <= 0x1F; ++t)
        if (word == ncimage::StructureWord(static_cast<std::uint8_t>(t))) return static_cast<int>(t);
    return -1;
}

// The prefix tests below only choose a branch. SplitTag and the comparison behind it then refuse
// words such as "groups", and ClassOf refuses a tag of another class, as in "item:0x60".
bool ParseLine(Line& in, Writer& w) {
    std::string first, word, name, value;
    unsigned long sub = 0;
    if (!in.Word(first)) return true;  // blank line
    if (first == "}") return w.Close() && in.AtEnd();
    const int structTag = StructureTag(first);
    if (structTag >= 0) {
        if (!in.Number(0xFF, sub) || !in.String(name) || name.size() > 0xFF || !in.Word(word) || word != "{")
            return false;
        w.Open(static_cast<unsigned>(structTag), static_cast<unsigned>(sub), &name);
        return in.AtEnd();
    }
    unsigned tag = 0;
    if (first.rfind("group", 0) == 0) {
        if (!SplitTag(first, word, tag, 0x60) || word != "group" || ncimage::ClassOf(tag) != RecordClass::Group)
            return false;
        if (!in.Number(0xFF, sub) || !in.Word(word) || word != "{") return false;
        w.Open(tag, static_cast<unsigned>(sub), nullptr);
        return in.AtEnd();
    }
    if (first.rfind("file", 0) == 0) {
        if (!SplitTag(first, word, tag, 0x70) || word != "file" || ncimage::ClassOf(tag) != RecordClass::File)
            return false;
        if (!in.Number(0xFF, sub) || !in.String(name) || name.size() > 0xFF || !in.Word(word)) return false;
        // The head is the same for both forms. With a brace the record stays open for the lines
        // that follow; with bytes it is closed on this line, which fills in its length.
        w.Open(tag, static_cast<unsigned>(sub), &name);
        if (word == "{") return in.AtEnd();
        if (word != "bytes" || !in.String(value)) return false;
        w.Bytes(value);
        return w.Close() && in.AtEnd();
    }
    if (first.rfind("item", 0) == 0) {
        if (!SplitTag(first, word, tag, 0x20) || word != "item" || ncimage::ClassOf(tag) != RecordClass::Item)
            return false;
        if (!in.String(name) || name.size() > 0xFF || !in.String(value)) return false;
        const unsigned width = ncimage::ValueLengthWidth(static_cast<std::uint8_t>(tag));
        // A width of 1 holds values up to 255 bytes and refuses 256, which would be written as 0.
        // Width 4 is left out because shifting a 32-bit size by 32 is undefined.
        if (width < 4 && value.size() >= (std::size_t{1} << (8 * width))) return false;
        w.Byte(tag);
        w.Byte(static_cast<unsigned>(name.size()));
        w.Bytes(name);
        w.Le(value.size(), width);
        w.Bytes(value);
        return in.AtEnd();
    }
    if (first.rfind("cell", 0) == 0) {
        if (!SplitTag(first, word, tag, 0x40) || word != "cell" || ncimage::ClassOf(tag) != RecordClass::Cell)
            return false;
        if (!in.String(value)) return false;
        const unsigned width = ncimage::ValueLengthWidth(static_cast<std::uint8_t>(tag));
        if (width < 4 && value.size() >= (std::size_t{1} << (8 * width))) return false;
        w.Byte(tag);
        w.Le(value.size(), width);
        w.Bytes(value);
        return in.AtEnd();
    }
    if (first == "column") {
        if (!in.String(name) || name.size() > 0xFF) return false;
        w.Byte(0x30);
        w.Byte(static_cast<unsigned>(name.size()));
        w.Bytes(name);
        return in.AtEnd();
    }
    if (first == "endrow") {
        w.Byte(0x4F);
        return in.AtEnd();
    }
    if (first == "skip") {
        if (!in.Number(0xFF, sub) || !in.String(value)) return false;
        // A skip record has a four-byte length whatever its number, and no other tag, so its
        // keyword takes no colon.
        w.Byte(0x50);
        w.Byte(static_cast<unsigned>(sub));
        w.Le(value.size(), 4);
        w.Bytes(value);
        return in.AtEnd();
    }
    return false;
}

}  // namespace

bool TextToImage(std::string_view text, std::vector<std::uint8_t>& image, std::string& error) {
    image.clear();
    Writer w(image);
    std::size_t lineNo = 0;
    bool magic = false;
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        std::string_view raw = text.substr(0, nl);
        // The last line may lack a line feed; then everything left is taken, which ends the loop.
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        ++lineNo;
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        Line line(raw);
        if (!magic) {
            std::string word;
            // Blank lines before NC are passed over but still counted for the messages.
            if (line.AtEnd()) continue;
            if (!line.Word(word) || word != "NC" || !line.AtEnd()) {
                error = "line " + std::to_string(lineNo) + ": the job must begin with NC";
                return false;
            }
            w.Bytes(ncimage::kMagic);
            magic = true;
            continue;
        }
        if (!ParseLine(line, w)) {
            error = "line " + std::to_string(lineNo) + ": cannot read ";
            Quote(error, raw);  // as written in the text form, so that no byte of it reaches a terminal raw
            return false;
        }
    }
    // Text that is empty or all blank never reaches the NC check in the loop and is caught here,
    // as is a brace left open.
    if (!magic || w.Depth() != 0) {
        error = magic ? "a record is not closed with }" : "the job must begin with NC";
        return false;
    }
    return true;
}

bool ImageToText(const std::uint8_t* image, std::size_t size, std::string& text, std::string& error) {
    text.clear();
    if (size < 2 || std::memcmp(image, "NC", 2) != 0) {
        error = "the image does not begin with NC";
        return false;
    }
    text = "NC\n";
    return Printer(image, text, error).Print(2, size);
}

}  // namespace jobtext
