#pragma once
// Walks the lines of a multi-line value, one line at a time into its own buffer (or the caller's,
// for the image lines that need a larger one).
#include "Readers/BVaArchivePartInfo.h"

class VaLineCursor {
public:
    VaLineCursor(const char* text, std::uint32_t length, char* buffer = nullptr, std::size_t size = 0)
        : m_text(text), m_length(length), m_line(buffer != nullptr ? buffer : m_own),
          m_size(buffer != nullptr ? size : sizeof m_own) {
        m_line[0] = '\0';
    }
    // The next line; false (and an empty line) at the end of the text.
    bool Next() {
        return BVaArchivePartInfo::ProCutOut1LineData(m_text, m_line, m_size, m_length, &m_position) == 1;
    }
    char* Line() { return m_line; }

private:
    const char* m_text;
    std::uint32_t m_length;
    std::uint32_t m_position = 0;
    char m_own[BVaArchivePartInfo::kLineSize];
    char* m_line;
    std::size_t m_size;
};
