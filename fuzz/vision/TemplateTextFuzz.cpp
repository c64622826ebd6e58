// Fuzz target: the template texts of the part-shape, TVR and mark readers. The first byte picks
// the reader family (low two bits) and how far the counts handed to the parse may exceed the
// counted lines (the next bits); the rest is the template text. It is counted, the count getters
// are taken as a builder takes them, and it is parsed into line arrays of exactly those counts.
// What must hold: no access outside the text (with its two spare bytes), the column map or the
// line arrays, whatever the text and the counts.
#include "Readers/VaTemplateText.h"

#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::uint8_t mode = data[0];
    const auto family = static_cast<VaTemplateFamily>((mode & 3) % 3);
    const std::uint32_t extra = (mode >> 2) & 7;
    std::vector<char> text(data + 1, data + size);
    const auto length = static_cast<std::uint32_t>(text.size());
    text.resize(text.size() + 2, '\0');

    VaTemplateCounts counts;
    VaCountTemplateLines(length >= 10 ? text.data() : nullptr, length, counts);
    std::uint32_t header = 0, positions = 0, checks = 0;
    counts.TakeHeader(&header);
    counts.TakePosition(&positions);
    counts.TakeCheck(&checks);

    // The count pass prepared the text in place; the parse prepares it again.
    std::vector<char> again(data + 1, data + size);
    again.resize(again.size() + 2, '\0');
    std::vector<VaTemplateLine> positionLines(positions), checkLines(checks);
    VaModelRecord model;
    model.Clear();
    model.alignmentLines = positionLines.empty() ? nullptr : positionLines.data();
    model.inspectionLines = checkLines.empty() ? nullptr : checkLines.data();
    std::int16_t map[32];
    VaParseTemplate(length >= 10 ? again.data() : nullptr, length, family, map, model, header + extra, positions,
                    checks);
    // A larger line count than the arrays hold would be the caller's fault; the header count is
    // free to exceed the lines.
    return 0;
}
