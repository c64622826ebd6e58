/*
 * Cuts list text apart in two steps, Lines first and Fields on each line; both return copies, so
 * the source text need not outlive them.
 */
#include "ModuleClasses/Unit/ProdProg/PartShape/PartShapeText.h"

namespace shapetext {

namespace {
constexpr std::size_t kFieldMax = 79;
}  // namespace

std::vector<std::string> Lines(const char* text, std::size_t length) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i <= length; ++i) {
        // The extra pass at i == length supplies a newline, so "A\r\nB" yields "A" and "B"
        // although B has no ending.
        const char c = i < length ? text[i] : '\n';
        if (c == '\n' || c == '\r' || c == '\0') {
            if (!line.empty()) lines.push_back(line);
            line.clear();
            if (c == '\0') break;
        } else {
            line.push_back(c);
        }
    }
    return lines;
}

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields(1);
    for (const char c : line) {
        if (c == ',') {
            fields.emplace_back();
        } else if (c != '\t' && c != '"' && fields.back().size() < kFieldMax) {
            fields.back().push_back(c);
        }
    }
    return fields;
}

}  // namespace shapetext
