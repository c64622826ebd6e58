// The vision messages: the first line by severity, then the detail lines of the finding's kind
// from the builders' table, or the generic range message.
#include "CVaDataCheckMsg.h"
#include "LineFormat.h"
#include "VisionMessageTable.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr std::uint32_t kNullText = 1;
constexpr std::uint32_t kGenericLocated = 806;  // "%s%s": indent, word
constexpr std::uint32_t kGenericRange = 807;    // "%sPermissible range: %s to %s"
constexpr std::uint32_t kGenericClosing = 808;  // "Message: The setting for %s is outside ..."
constexpr char kIndentStep[] = "    ";

// Word n (1 to 12) of the record as a text; a null word is an empty text.
const char* Word(const VaWord (&words)[12], int n) {
    const char* text = reinterpret_cast<const char*>(words[n - 1]);
    return text != nullptr ? text : "";
}

}  // namespace

void CVaDataCheckMsg::Report(const VaWord (&words)[12]) {
    const void* codeWord = reinterpret_cast<const void*>(words[0]);
    if (codeWord == nullptr) return;
    // The low 16 bits of the little-endian code word are its first two bytes.
    std::uint16_t code = 0;
    std::memcpy(&code, codeWord, sizeof code);
    const vismsg::Kind& kind = vismsg::Catalogue().kinds[code & 0xFF];
    if (kind.form == vismsg::Form::None) return;
    FirstLine(code, Word(words, 3));
    if (kind.form == vismsg::Form::Generic)
        SendGeneric(words);
    else
        SendLines(kind.firstLine, kind.lineCount, words);
}

void CVaDataCheckMsg::FirstLine(std::uint16_t code, const char* severity) const {
    char line[32];
    const bool error = std::strcmp(severity, "E") == 0;
    std::snprintf(line, sizeof line, "%s : 8%07X", error ? "Error" : "Warning", static_cast<unsigned>(code));
    if (error)
        SendError(line);
    else
        SendWarning(line);
}

void CVaDataCheckMsg::SendLines(std::uint16_t firstLine, std::uint8_t lineCount, const VaWord (&words)[12]) {
    const vismsg::Line* lines = vismsg::Catalogue().lines + firstLine;
    for (std::uint8_t i = 0; i < lineCount; ++i) {
        const vismsg::Line& l = lines[i];
        if (l.word == 0) {
            LoadText(l.id, line_, sizeof line_);
        } else {
            LoadText(l.id, format_, sizeof format_);
            const char* value = Word(words, l.word);
            if (l.nullWhenEmpty && value[0] == '\0') {
                LoadText(kNullText, nullText_, sizeof nullText_);
                value = nullText_;
            }
            msg::FormatLine(line_, sizeof line_, format_, &value, 1);
        }
        SendLog(line_);
    }
}

void CVaDataCheckMsg::SendGeneric(const VaWord (&words)[12]) {
    // Six steps of four blanks at most, one per located line.
    char indent[128] = {};
    const auto deepen = [&indent] { std::strncat(indent, kIndentStep, sizeof indent - std::strlen(indent) - 1); };
    for (int n = 4; n <= 9; ++n) {
        const char* word = Word(words, n);
        if (word[0] == '\0') continue;
        LoadText(kGenericLocated, format_, sizeof format_);
        const char* const values[] = {indent, word};
        msg::FormatLine(line_, sizeof line_, format_, values, 2);
        SendLog(line_);
        deepen();
    }
    const char* low = Word(words, 10);
    const char* high = Word(words, 11);
    if (low[0] != '\0' && high[0] != '\0') {
        LoadText(kGenericRange, format_, sizeof format_);
        const char* const values[] = {indent, low, high};
        msg::FormatLine(line_, sizeof line_, format_, values, 3);
        SendLog(line_);
    }
    const char* item = Word(words, 12);
    if (item[0] != '\0') {
        LoadText(kGenericClosing, format_, sizeof format_);
        msg::FormatLine(line_, sizeof line_, format_, &item, 1);
        SendLog(line_);
    }
}
