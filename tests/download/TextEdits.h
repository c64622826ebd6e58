#pragma once
// Edits of a test's job text; an edit that finds nothing to change fails the test, so that a job
// text changed elsewhere cannot silently leave a case without its change.
#include <gtest/gtest.h>

#include <string>

namespace textedit {

// The text with its first `from` replaced by `to`.
inline std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The text with every `from` replaced by `to`.
inline std::string ReplacedAll(std::string text, const std::string& from, const std::string& to) {
    EXPECT_NE(text.find(from), std::string::npos) << from;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace textedit
