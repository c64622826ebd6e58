/*
 * Stands in for the real message host, so that a test can compare the exact lines a finding
 * produces. The string table is read from disk once per process and copied into each host, which
 * lets a test change its own texts. During Report the builder fetches texts through LoadMsgText
 * and its lines collect in sent, which Joined turns into one string. Lines and counter carry over
 * from one Report to the next.
 */
#include "FakeHost.h"

#include <cstring>
#include <fstream>
#include <stdexcept>

namespace {

std::string Unescape(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        char c = s[++i];
        // Any other escaped character stands for itself, so a doubled backslash gives one.
        out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
    }
    return out;
}

}  // namespace

FakeHost::FakeHost() {
    static const std::map<unsigned, std::string> table = [] {
        std::map<unsigned, std::string> t;
        std::ifstream in(WOX_MESSAGE_STRINGS);
        if (!in) throw std::runtime_error("string table missing: " WOX_MESSAGE_STRINGS);
        std::string line;
        while (std::getline(in, line)) {
            auto tab = line.find('\t');
            t[static_cast<unsigned>(std::stoul(line.substr(0, tab)))] = Unescape(line.substr(tab + 1));
        }
        return t;
    }();
    texts = table;
}

int FakeHost::LoadMsgText(unsigned id, char* buf, int size) {
    if (!buf || size <= 0) return 0;
    if (fillWithoutTerminator) {
        std::memset(buf, 't', static_cast<std::size_t>(size));
        return size;
    }
    auto it = texts.find(id);
    std::string text = it == texts.end() ? std::string() : it->second;
    // One byte stays free for the terminator: size 256 leaves 255 characters.
    if (static_cast<int>(text.size()) > size - 1) text.resize(static_cast<std::size_t>(size - 1));
    std::memcpy(buf, text.c_str(), text.size() + 1);
    return static_cast<int>(text.size());
}

void FakeHost::Report(std::uint32_t errCode, std::uint32_t subCode, std::vector<const char*> args, int count) {
    ERROR_INFO status{errCode, subCode};
    if (count < 0) count = static_cast<int>(args.size());
    args.resize(16, nullptr);
    // Raised before the report, so that UncountWarning brings a warning back to 0.
    ++counted;
    msg::ReportFinding(*this, &status, static_cast<WORD>(count), args.data());
}

std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) out += (out.empty() ? "" : "\n") + line;
    return out;
}

std::string FakeHost::Joined() const { return Join(sent); }
