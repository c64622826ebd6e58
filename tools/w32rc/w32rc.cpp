// w32rc: builds a resource container (layout in w32/resource_format.h).
//
//   w32rc OUTPUT [--strings FILE]... [--binary TYPE NAME FILE]...
//
// String files: one entry per line, "ID<TAB>text"; ID is a decimal number 0..65535. Blank lines
// and lines starting with "#" are skipped. The text is UTF-8 and is stored as code page 932
// bytes (ASCII passes through); it may hold the escapes \t \n \r \\ \" and \xNN (a raw byte,
// stored as it is). Several string files are merged; an id given twice is an error.
// Binary resources: TYPE and NAME are a decimal number or a name (stored in upper case), FILE
// is stored as it is. Exit status 0 on success, 1 with a message on standard error.
#include <iconv.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "w32/resource_format.h"

namespace {

struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Error("cannot read " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string to_cp932(const std::string& utf8, const std::string& where) {
    bool ascii = true;
    for (unsigned char c : utf8) ascii = ascii && c < 0x80;
    if (ascii) return utf8;
    iconv_t cd = ::iconv_open("CP932", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) throw Error("no UTF-8 to CP932 conversion");
    std::string in = utf8, out(utf8.size() * 2 + 4, '\0');
    char* ip = in.data();
    char* op = out.data();
    std::size_t il = in.size(), ol = out.size();
    const std::size_t r = ::iconv(cd, &ip, &il, &op, &ol);
    ::iconv_close(cd);
    if (r == static_cast<std::size_t>(-1)) throw Error(where + ": text not convertible to CP932");
    out.resize(out.size() - ol);
    return out;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// Escapes are resolved on the UTF-8 text; runs of text between them are converted, raw bytes
// of \xNN are kept (a CP932 trail byte may equal "\", so conversion must come last).
std::string decode_text(const std::string& text, const std::string& where) {
    std::string out, run;
    auto flush = [&] {
        out += to_cp932(run, where);
        run.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            run += text[i];
            continue;
        }
        if (++i >= text.size()) throw Error(where + ": escape at line end");
        switch (text[i]) {
        case 't': run += '\t'; break;
        case 'n': run += '\n'; break;
        case 'r': run += '\r'; break;
        case '\\': run += '\\'; break;
        case '"': run += '"'; break;
        case 'x': {
            const int hi = i + 1 < text.size() ? hex_digit(text[i + 1]) : -1;
            const int lo = i + 2 < text.size() ? hex_digit(text[i + 2]) : -1;
            if (hi < 0 || lo < 0) throw Error(where + ": \\x needs two hex digits");
            flush();
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
            break;
        }
        default: throw Error(where + ": unknown escape \\" + std::string(1, text[i]));
        }
    }
    flush();
    return out;
}

std::string key_of(const std::string& s) {
    bool numeric = !s.empty() && s.size() <= 5;
    for (char c : s) numeric = numeric && std::isdigit(static_cast<unsigned char>(c));
    if (numeric) return "#" + std::to_string(std::stoul(s));
    std::string k = s;
    for (char& c : k) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return k;
}

using Table = std::map<std::pair<std::string, std::string>, std::string>;

void add_strings(Table& table, const std::string& path) {
    std::istringstream in(read_file(path));
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const std::string where = path + ":" + std::to_string(n);
        const std::size_t tab = line.find('\t');
        const std::string id = line.substr(0, tab);
        bool ok = tab != std::string::npos && !id.empty() && id.size() <= 5;
        for (char c : id) ok = ok && std::isdigit(static_cast<unsigned char>(c));
        if (!ok || std::stoul(id) > 0xFFFF) throw Error(where + ": expected ID<TAB>text");
        const auto key = std::make_pair("#" + std::to_string(w32::rsrc::kStringType), key_of(id));
        if (!table.emplace(key, decode_text(line.substr(tab + 1), where)).second)
            throw Error(where + ": string id " + id + " given twice");
    }
}

void put_u32(std::string& out, std::size_t at, std::uint64_t v) {
    if (v > 0xFFFFFFFFu) throw Error("container larger than 4 GiB");
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::string build(const Table& table) {
    std::string out(w32::rsrc::kHeaderSize + table.size() * w32::rsrc::kEntrySize, '\0');
    std::memcpy(out.data(), w32::rsrc::kMagic, sizeof w32::rsrc::kMagic);
    put_u32(out, 12, table.size());
    std::size_t entry = w32::rsrc::kHeaderSize;
    for (const auto& [key, data] : table) {
        put_u32(out, entry, out.size());
        out += key.first + '\0';
        put_u32(out, entry + 4, out.size());
        out += key.second + '\0';
        put_u32(out, entry + 8, out.size());
        put_u32(out, entry + 12, data.size());
        out += data;
        entry += w32::rsrc::kEntrySize;
    }
    put_u32(out, 8, out.size());
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        if (argc < 2) throw Error("usage: w32rc OUTPUT [--strings FILE]... [--binary TYPE NAME FILE]...");
        Table table;
        for (int i = 2; i < argc; ++i) {
            const std::string a = argv[i];
            if (a == "--strings" && i + 1 < argc) {
                add_strings(table, argv[++i]);
            } else if (a == "--binary" && i + 3 < argc) {
                const auto key = std::make_pair(key_of(argv[i + 1]), key_of(argv[i + 2]));
                if (!table.emplace(key, read_file(argv[i + 3])).second)
                    throw Error(std::string("resource ") + argv[i + 1] + " " + argv[i + 2] + " given twice");
                i += 3;
            } else {
                throw Error("unknown or incomplete argument " + a);
            }
        }
        const std::string bytes = build(table);
        std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw Error(std::string("cannot write ") + argv[1]);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "w32rc: %s\n", e.what());
        if (argc >= 2) std::remove(argv[1]);
        return 1;
    }
}
