#pragma once
// The sixteen pointer-wide words that travel with a finding to ReportError: texts and 32-bit
// values, as the reporting code and the finding's message builder agree.
#include <cstdint>
#include <initializer_list>
#include <type_traits>

// One argument word, made from a text or an integer.
struct ReportArg {
    std::uintptr_t word;
    ReportArg(const char* text) : word(reinterpret_cast<std::uintptr_t>(text)) {}
    template <class T, class = std::enable_if_t<std::is_integral_v<T> || std::is_enum_v<T>>>
    ReportArg(T value) : word(static_cast<std::uintptr_t>(static_cast<std::intptr_t>(value))) {}
};

struct ReportArgs {
    static constexpr int kCount = 16;
    std::uintptr_t word[kCount] = {};

    ReportArgs() = default;
    // The given words in order (more than sixteen are not kept); the rest are 0.
    ReportArgs(std::initializer_list<ReportArg> args) {
        int i = 0;
        for (const ReportArg& a : args) {
            if (i == kCount) break;
            word[i++] = a.word;
        }
    }
    // Word i as a text (null for a 0 word or an index outside 0 to 15).
    const char* Text(int i) const { return i >= 0 && i < kCount ? reinterpret_cast<const char*>(word[i]) : nullptr; }
    // Word i as a 32-bit value (0 outside 0 to 15).
    std::int32_t Value(int i) const { return i >= 0 && i < kCount ? static_cast<std::int32_t>(word[i]) : 0; }
};
