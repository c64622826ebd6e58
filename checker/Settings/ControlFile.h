#pragma once
// The line rules of the control file "WoxDataCheck.ini": sections select a switch, a key line
// "Key=Yes" (white space removed, case ignored) sets it. [TraceMode] sets the trace mode instead.
#include <cstdint>

// The process-wide switches of the control file; all 0 at load and only ever set to 1.
struct ControlSwitches {
    int ignoreRangeCheck = 0;
    int ignoreVADataCheck = 0;
    int ignoreWOX4000SeqDataCheck = 0;
    int ignoreWOX3SDataCheck = 0;
    int ignoreVAFeederSizeCheck = 0;
};

// Reads the lines of one control file in order into the switches.
class ControlFileParser {
public:
    using SetTraceMode = void (*)(std::uint32_t bits, int on);

    ControlFileParser(ControlSwitches& switches, SetTraceMode setTraceMode);

    // Handles one line as read from the file (a line end, if any, is part of its white space).
    void Line(const char* line);

    // The selected section: 0 none, 1 [RangeCheck], 2 [VADataCheck], 3 [WOX4000SeqDataCheck],
    // 4 [TraceMode], 5 [WOX3SDataCheck], 6 [VAFeederDataCheck].
    int Section() const { return section_; }

private:
    void TraceModeLine(const char* reduced);

    ControlSwitches& switches_;
    SetTraceMode setTraceMode_;
    int section_ = 0;
};
