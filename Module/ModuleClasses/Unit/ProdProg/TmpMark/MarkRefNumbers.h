#pragma once
// Numbers for the reference names of marks compared without case: two texts have the same
// number exactly when their upper-case forms (UpperText) are the same, numbered 0, 1, ... as they
// are added. The last few texts added or found are remembered as given, so that a walk that names the
// same marks over and over neither upper-cases nor hashes them again.
#include "Common/TextHelpers.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>

class MarkRefNumbers {
public:
    // The text's number, a new one for a form not added before.
    std::int32_t Add(const char* text) {
        if (const std::int32_t recent = Recalled(text); recent >= 0) return recent;
        UpperTextInto(text, m_upper);
        return Remember(text, m_numbers.try_emplace(m_upper, static_cast<std::int32_t>(m_numbers.size())).first->second);
    }

    // The text's number, -1 when no text of its form was added.
    std::int32_t Find(const char* text) {
        if (const std::int32_t recent = Recalled(text); recent >= 0) return recent;
        UpperTextInto(text, m_upper);
        const auto it = m_numbers.find(m_upper);
        return it != m_numbers.end() ? Remember(text, it->second) : -1;
    }

private:
    struct Recent {
        std::string text;
        std::int32_t number = -1;
    };

    std::int32_t Recalled(const char* text) const {
        for (const Recent& recent : m_recent)
            if (recent.number >= 0 && std::strcmp(recent.text.c_str(), text) == 0) return recent.number;
        return -1;
    }

    // A number once given never changes: a remembered text stays right.
    std::int32_t Remember(const char* text, std::int32_t number) {
        Recent& slot = m_recent[m_next];
        m_next = (m_next + 1) % m_recent.size();
        slot.text = text;
        slot.number = number;
        return number;
    }

    std::array<Recent, 4> m_recent;
    std::size_t m_next = 0;
    std::string m_upper;
    std::unordered_map<std::string, std::int32_t> m_numbers;
};
