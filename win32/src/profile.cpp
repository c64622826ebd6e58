/*
 * Answers the private-profile calls by reading and parsing the whole ini file again on each call,
 * with nothing kept in between. read_ini turns the text into sections and entries in file order,
 * and lookups ignore case and take the first match, so a repeated section or key is shadowed by
 * the earlier one. Results leave through copy_value for one string or copy_list for a list of
 * names, both cut to the caller's buffer.
 */
#include "w32/profile.h"

#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "w32/path.h"

namespace {

struct Entry {
    std::string key, value;
};
struct Section {
    std::string name;
    std::vector<Entry> entries;
};

std::string trim(const std::string& s) {
    const std::size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    const std::size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// Strips one matching pair; a lone quote or two different ones stay. It has to run after trim, so
// that blanks inside the quotes survive.
std::string unquote(std::string v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

std::string file_path(const char* file) {
    std::string f = file ? file : "";
    // A bare name belongs to the WINDIR directory: with C:\WINDOWS there, app.ini becomes
    // C:\WINDOWS\app.ini before host_path maps it.
    if (f.find_first_of("\\/:") == std::string::npos) {
        const char* windir = std::getenv("WINDIR");
        f = std::string(windir ? windir : "") + "\\" + f;
    }
    return w32::host_path(f.c_str());
}

std::optional<std::vector<Section>> read_ini(const char* file) {
    std::ifstream in(file_path(file), std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<Section> sections;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string t = trim(line);
        if (t.empty() || t[0] == ';') continue;
        if (t[0] == '[') {
            const std::size_t close = t.find(']');
            // For [ab] close is 3, so two characters are taken; without a closing bracket the rest
            // of the line is the name.
            sections.push_back({trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1)), {}});
            continue;
        }
        if (sections.empty()) continue;  // lines before the first section belong to none
        // The first equals sign splits, so a=b=c has the value b=c; a line without one is a key
        // with an empty value.
        const std::size_t eq = t.find('=');
        if (eq == std::string::npos)
            sections.back().entries.push_back({t, {}});
        else
            sections.back().entries.push_back({trim(t.substr(0, eq)), unquote(trim(t.substr(eq + 1)))});
    }
    return sections;
}

const Section* find_section(const std::vector<Section>& sections, const char* name) {
    for (const Section& s : sections)
        if (::strcasecmp(s.name.c_str(), name) == 0) return &s;
    return nullptr;
}

DWORD copy_value(const std::string& v, char* out, DWORD size) {
    // Needs size >= 1, or size - 1 would wrap. With size 4, hello is stored as hel and the answer
    // is 3.
    const std::size_t n = v.size() < size - 1 ? v.size() : size - 1;
    std::memcpy(out, v.data(), n);
    out[n] = '\0';
    return static_cast<DWORD>(n);
}

// Zero-separated list ending in a second zero. As on Windows, a name that with its zero does not
// leave room for the list's final zero is cut to the room left, and the answer is then size - 2.
DWORD copy_list(const std::vector<std::string>& names, char* out, DWORD size) {
    if (size < 2) {
        out[0] = '\0';
        return 0;
    }
    std::size_t pos = 0;  // always below size - 1
    for (const std::string& n : names) {
        const std::size_t room = size - 1 - pos;
        // With size 6, ab takes positions 0 to 2 and leaves room 2; cd needs 3, so just its c is
        // copied, two zeros follow and the answer is 4.
        if (n.size() + 1 >= room) {
            std::memcpy(out + pos, n.data(), room - 1);
            out[size - 2] = '\0';
            out[size - 1] = '\0';
            return size - 2;
        }
        std::memcpy(out + pos, n.c_str(), n.size() + 1);
        pos += n.size() + 1;
    }
    out[pos] = '\0';
    if (pos == 0) out[1] = '\0';
    return static_cast<DWORD>(pos);
}

std::optional<std::string> find_value(const std::vector<Section>& sections, const char* section,
                                      const char* key) {
    if (const Section* s = find_section(sections, section))
        for (const Entry& e : s->entries)
            if (::strcasecmp(e.key.c_str(), key) == 0) return e.value;
    return std::nullopt;
}

}  // namespace

DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR default_value, LPSTR out,
                               DWORD size, LPCSTR file) {
    if (!out || size == 0) return 0;
    const auto ini = read_ini(file);
    // A file that cannot be opened sets the last error but does not end the call: the empty
    // section list still yields the default or an empty list.
    if (!ini) SetLastError(ERROR_FILE_NOT_FOUND);
    const std::vector<Section> none;
    const std::vector<Section>& sections = ini ? *ini : none;
    if (!section) {
        std::vector<std::string> names;
        for (const Section& s : sections) names.push_back(s.name);
        return copy_list(names, out, size);
    }
    const Section* s = find_section(sections, section);
    if (!key) {
        std::vector<std::string> names;
        if (s)
            for (const Entry& e : s->entries) names.push_back(e.key);
        return copy_list(names, out, size);
    }
    if (const auto v = find_value(sections, section, key)) return copy_value(*v, out, size);
    std::string def = default_value ? default_value : "";
    while (!def.empty() && def.back() == ' ') def.pop_back();
    return copy_value(def, out, size);
}

UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT default_value, LPCSTR file) {
    if (!section || !key) return static_cast<UINT>(default_value);
    const auto ini = read_ini(file);
    const auto value = ini ? find_value(*ini, section, key) : std::nullopt;
    if (!value) return static_cast<UINT>(default_value);
    const char* p = value->c_str();
    bool negative = false;
    if (*p == '-' || *p == '+') negative = *p++ == '-';
    std::int64_t v = 0;
    // Keeping the low 32 bits at each digit stops v from overflowing on long numbers. Parsing ends
    // at the first non-digit, so 12abc gives 12 and abc gives 0, not the default; -5 comes back as
    // 4294967291.
    for (; *p >= '0' && *p <= '9'; ++p) v = (v * 10 + (*p - '0')) & 0xFFFFFFFF;
    return static_cast<UINT>(negative ? -v : v);
}
