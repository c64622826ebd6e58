#pragma once
// The line rules of the site-switch file: "SpecialSpec<N>=<V>" with N from 1 to 18,
// white space removed and everything from ";" on dropped.
#include <cstdint>

struct SpecialSpecLine {
    enum Kind { kSkip, kValue, kInvalid } kind = kSkip;
    int index = 0;             // N - 1, for kValue
    std::int32_t value = 0;    // V, for kValue
    const char* reason = "";   // trace text of an invalid line
};

inline constexpr int kSpecialSpecCount = 18;

// Classifies one line as read from the file.
SpecialSpecLine ParseSpecialSpecLine(const char* line);

// The file name of the site-switch file for a library path: the file name without its
// folder, cut at its first ".dll", at most 28 characters, followed by ".ini". False when the
// file name holds no ".dll".
bool SpecialSpecFileName(const char* libraryPath, char* out, int size);
