// The line and field operations of the part-shape readers (also used by the top-view and mark
// readers), the number conversions, Base64 and the column map.
#include "Readers/BVaArchivePartInfo.h"

#include "Common/TextHelpers.h"
#include "Readers/VaTextConvert.h"
#include "platform/Trace.h"

#include <cstring>

// Turns item text into lines, fields and column codes for the readers. Line ends are normalised
// first, then lines and fields are cut one at a time, with the caller holding the position between
// calls. The column map is the shared state: each ProMakeColumnMap call overwrites this one
// global, and ProGetColumnCode answers for the last header mapped, so a header must be mapped
// before its lines are parsed and two lists cannot be interleaved. The Base64 decoder stands apart
// and checks the whole text before it writes a byte.
std::int16_t VaPartColumnMap[kVaColumnMapSize];

void BVaArchivePartInfo::ProGetLineNumOfElementInfo_OddFormData(std::uint32_t* length, char* text,
                                                                std::uint32_t* count) {
    const std::uint32_t n = *length;
    // The count is left unwritten for an empty text, so callers must set it beforehand.
    if (n == 0) return;
    std::uint32_t lines = 0;
    for (std::uint32_t i = 0; i < n; ++i) {
        if (text[i] == '\r') text[i] = '\n';
        // Only an LF behind another character ends a line. "A\r\nB" becomes A, LF, LF, B: the
        // second LF adds nothing, and B is counted below, which gives 2.
        if (text[i] == '\n' && i != 0 && text[i - 1] != '\n') ++lines;
    }
    if (text[n - 1] != '\n') {
        text[n] = '\n';
        text[n + 1] = '\0';
        *length = n + 1;
        ++lines;
    }
    *count = lines;
}

std::int32_t BVaArchivePartInfo::ProCutOut1LineData(const char* text, char* line, std::size_t lineSize,
                                                    std::uint32_t length, std::uint32_t* position) {
    line[0] = '\0';
    std::uint32_t p = *position;
    if (p >= length) return 0;
    std::size_t kept = 0;
    bool cut = false;
    // The excess of an overlong line is skipped up to its end, so it does not turn up as the next
    // line. From "A\n\nB" the first call gives A and moves the position to 3.
    for (; p < length && text[p] != '\n' && text[p] != '\0'; ++p) {
        if (kept + 1 < lineSize)
            line[kept++] = text[p];
        else
            cut = true;
    }
    line[kept] = '\0';
    if (cut) TraceStrU1("ProCutOut1LineData line cut to", static_cast<std::uint32_t>(lineSize - 1));
    while (p < length && text[p] == '\n') ++p;
    // A terminator inside the text ends it, so that a caller's loop over the lines always ends.
    *position = p < length && text[p] == '\0' ? length : p;
    return 1;
}

// Blanks, tabs and quotes are dropped wherever they stand, and a comma inside quotes still
// separates. An empty field can mean two adjacent commas or the end of the line.
void BVaArchivePartInfo::ProCutOutField(const char* line, char (&field)[kFieldSize], std::uint32_t* position) {
    std::uint32_t p = *position;
    std::size_t kept = 0;
    bool cut = false;
    for (; line[p] != '\0'; ++p) {
        const char c = line[p];
        if (c == ',' || c == '\n') {
            ++p;
            break;
        }
        if (c == ' ' || c == '\t' || c == '"') continue;
        if (kept + 1 < kFieldSize)
            field[kept++] = c;
        else
            cut = true;
    }
    field[kept] = '\0';
    if (cut) Trace("ProCutOutField field cut to 63 characters");
    *position = p;
}

std::int32_t BVaArchivePartInfo::ProTextToMicron(const char* text) { return VaTextToMicron(text); }

std::int32_t BVaArchivePartInfo::ProTextToMicron10(const char* text) { return VaTextToMicron10(text); }

void BVaArchivePartInfo::ProMakeColumnMap(int list, const char* header) { VaMakeColumnMap(VaPartColumnMap, list, header); }

void VaMakeColumnMap(std::int16_t (&map)[kVaColumnMapSize], int list, const char* header) {
    // Cleared before the checks, so a bad list number or a null header leaves no codes of an
    // earlier list behind.
    for (std::int16_t& code : map) code = -1;
    if (list < 0 || list >= kVaColumnListCount || header == nullptr) return;
    const VaColumnKeywordList& keywords = ColumnKeywordTable[list];
    std::uint32_t position = 0;
    char field[BVaArchivePartInfo::kFieldSize];
    for (int column = 0; column < kVaColumnMapSize; ++column) {
        BVaArchivePartInfo::ProCutOutField(header, field, &position);
        // The first empty name ends the header: in "A,,B" the third column keeps -1.
        if (field[0] == '\0') return;
        for (std::size_t code = 0; code < keywords.count; ++code) {
            if (StrCmpNoCase(field, keywords.keywords[code]) == 0) {
                map[column] = static_cast<std::int16_t>(code);
                break;
            }
        }
    }
}

std::int16_t BVaArchivePartInfo::ProGetColumnCode(int column) {
    return column >= 0 && column < kVaColumnMapSize ? VaPartColumnMap[column] : -1;
}

namespace {

// The value of a Base64 character, -1 outside the alphabet.
int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Padding is accepted only at the end of the last group, as "xx==" or "xxx=". An empty text passes
// and decodes to 0 bytes.
bool ValidBase64(const char* text, std::size_t n) {
    if (n % 4 != 0) return false;
    for (std::size_t i = 0; i < n; i += 4) {
        const char* g = text + i;
        const bool last = i + 4 == n;
        if (Sextet(g[0]) < 0 || Sextet(g[1]) < 0) return false;
        if (g[2] == '=') {
            if (g[3] != '=' || !last) return false;
        } else if (Sextet(g[2]) < 0 || (g[3] == '=' ? !last : Sextet(g[3]) < 0)) {
            return false;
        }
    }
    return true;
}

}  // namespace

// The caller must provide room for three bytes per four characters; the capacity is not checked. A
// refused text leaves bytes and count untouched.
std::int32_t VaBase64Decode(const char* text, std::uint8_t* bytes, std::uint32_t* count) {
    if (text == nullptr || bytes == nullptr || count == nullptr) return 0;
    const std::size_t n = std::strlen(text);
    if (!ValidBase64(text, n)) return 0;
    std::uint32_t out = 0;
    for (std::size_t i = 0; i < n; i += 4) {
        const char* g = text + i;
        const std::uint32_t a = static_cast<std::uint32_t>(Sextet(g[0]));
        const std::uint32_t b = static_cast<std::uint32_t>(Sextet(g[1]));
        // "TWE=" has the values 19, 22 and 4, which give 76 + 1 = 77 and 96 + 1 = 97; the padding
        // then stops the loop at two bytes.
        bytes[out++] = static_cast<std::uint8_t>(a << 2 | b >> 4);
        if (g[2] == '=') break;
        const std::uint32_t c = static_cast<std::uint32_t>(Sextet(g[2]));
        bytes[out++] = static_cast<std::uint8_t>((b & 0xF) << 4 | c >> 2);
        if (g[3] == '=') break;
        bytes[out++] = static_cast<std::uint8_t>((c & 0x3) << 6 | static_cast<std::uint32_t>(Sextet(g[3])));
    }
    *count = out;
    return 1;
}
