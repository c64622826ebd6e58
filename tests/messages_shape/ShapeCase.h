#pragma once
// Hand-typed shape messages: the lines a finding must send, and helpers for the heading lines
// that most of them share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeHost.h"

namespace shape {

using Lines = std::vector<std::string>;

inline std::string L(int indent, const std::string& text) {
    return "L|" + std::string(static_cast<std::size_t>(indent), ' ') + text;
}

inline Lines operator+(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline std::string Join(const Lines& lines) {
    std::string out;
    for (const auto& l : lines) out += (out.empty() ? "" : "\n") + l;
    return out;
}

// "Shape Data" / name / section / word, at 0, 4, 8 and 12 blanks.
inline Lines Head(const std::string& name, const std::string& section, const std::string& word,
                  const std::string& area = "Shape Data") {
    return {"L|" + area, L(4, name), L(8, section), L(12, word)};
}

struct Case {
    const char* name;
    std::uint32_t errCode;
    std::uint32_t subCode;
    std::vector<const char*> args;
    Lines expected;
    int counted = 1;  // 0 for a warning, which gives its count back
    int count = -1;   // the argument count, -1 for the number of args
    WORD side = 0;
};

inline void Check(const Case& c) {
    SCOPED_TRACE(c.name);
    FakeHost host;
    host.side = c.side;
    host.Report(c.errCode, c.subCode, c.args, c.count);
    EXPECT_EQ(host.Joined(), Join(c.expected));
    EXPECT_EQ(host.counted, c.counted);
}

}  // namespace shape
