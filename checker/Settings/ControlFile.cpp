/*
 * Interprets the control file one line at a time: a header line selects a section, and the key
 * lines after it set that section's switch or the trace mode. The section number is kept between
 * calls, so lines have to arrive in file order. Switches are only ever set to 1 here, never back
 * to 0.
 */
#include "Settings/ControlFile.h"

#include "Common/TextHelpers.h"
#include "platform/Trace.h"

#include <cctype>
#include <cstring>
#include <string>

namespace {

constexpr int kTraceModeSection = 4;

struct SwitchSection {
    int number;
    const char* header;
    const char* key;
    int ControlSwitches::*value;  // null for [TraceMode]
};

constexpr SwitchSection kSections[] = {
    {1, "[RangeCheck]", "IgnoreRangeCheck", &ControlSwitches::ignoreRangeCheck},
    {2, "[VADataCheck]", "IgnoreVADataCheck", &ControlSwitches::ignoreVADataCheck},
    {3, "[WOX4000SeqDataCheck]", "IgnoreWOX4000SeqDataCheck", &ControlSwitches::ignoreWOX4000SeqDataCheck},
    {kTraceModeSection, "[TraceMode]", nullptr, nullptr},
    {5, "[WOX3SDataCheck]", "IgnoreWOX3SDataCheck", &ControlSwitches::ignoreWOX3SDataCheck},
    {6, "[VAFeederDataCheck]", "IgnoreVAFeederSizeCheck", &ControlSwitches::ignoreVAFeederSizeCheck},
};

// The cast matters for bytes above 0x7F: isspace is undefined for negative values other than EOF.
bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// True when `line` is "<key>=" followed by "Yes", case ignored.
bool IsKeyYes(const std::string& line, const char* key) {
    // The size test keeps line[n] inside the text. What follows "=" must be Yes and nothing more:
    // "IgnoreRangeCheck=Yes;x" does not count.
    const std::size_t n = std::strlen(key);
    return line.size() > n && StrNCmpNoCase(line.c_str(), key, static_cast<int>(n)) == 0 && line[n] == '=' &&
           StrCmpNoCase(line.c_str() + n + 1, "Yes") == 0;
}

}  // namespace

ControlFileParser::ControlFileParser(ControlSwitches& switches, SetTraceMode setTraceMode)
    : switches_(switches), setTraceMode_(setTraceMode) {}

void ControlFileParser::Line(const char* line) {
    const char* p = line;
    while (*p != '\0' && IsBlank(*p)) ++p;
    if (*p == '\0' || *p == ';') return;

    // Blanks inside the line go too, so "Ignore RangeCheck = yes" becomes "IgnoreRangeCheck=yes"
    // and matches.
    std::string reduced;
    for (; *p != '\0'; ++p) {
        if (!IsBlank(*p)) reduced += *p;
    }
    if (reduced[0] == '[') {
        // An unknown header leaves 0, which no table row has, so the keys below it are skipped.
        section_ = 0;
        for (const auto& s : kSections) {
            if (StrCmpNoCase(reduced.c_str(), s.header) == 0) section_ = s.number;
        }
        return;
    }
    if (section_ == kTraceModeSection) {
        TraceModeLine(reduced.c_str());
        return;
    }
    for (const auto& s : kSections) {
        if (s.number != section_ || s.key == nullptr) continue;
        const bool yes = IsKeyYes(reduced, s.key);
        // Any other line, even "IgnoreRangeCheck=No", leaves a switch that was set before at 1.
        if (yes) switches_.*s.value = 1;
        TracePrintf("%s %s", s.key, yes ? "Yes" : "No");
    }
}

void ControlFileParser::TraceModeLine(const char* reduced) {
    const std::string line = reduced;
    // Only a Yes line calls the function; other lines in the section leave the trace mode as it
    // is.
    if (IsKeyYes(line, "GetTrace")) {
        setTraceMode_(TRACE_MODE_ON | TRACE_MODE_FILE, 1);
    } else if (IsKeyYes(line, "OnMemory")) {
        setTraceMode_(TRACE_MODE_FILE, 0);
    }
}
