#pragma once
// The fatal-error report: the base modules' answer to a fault that leaves a task without a way
// on. The code's upper 16 bits name the module class, the lower 16 bits the error point.
#include <cstdint>

// Module classes of the fatal-error code (upper 16 bits).
enum FatalClass : std::uint16_t {
    FATAL_CMM = 1, FATAL_TIM, FATAL_COMP, FATAL_COMC, FATAL_ZIBPC, FATAL_ZUM, FATAL_ZDM, FATAL_BMCCB,
    FATAL_BMCPB, FATAL_BMCCM, FATAL_BMCPM, FATAL_COMAPIB, FATAL_COMAPIM, FATAL_JOBAPI, FATAL_LINEAPI,
    FATAL_MOI, FATAL_BIR, FATAL_BIM, FATAL_GROUPB, FATAL_GROUPM,
};

// The code of a class and a point.
constexpr std::uint32_t FatalCode(std::uint16_t moduleClass, std::uint16_t point) {
    return static_cast<std::uint32_t>(moduleClass) << 16 | point;
}

// The printed name of a class ("CMM Error" ... "GROUPM Error"); "" for 0 and for a class above 20.
const char* FatalClassName(std::uint16_t moduleClass);

// The report line of a code, "    <name> !! (Err Point:0x<point>)\r\n".
void FatalErrorText(std::uint32_t code, char* out, unsigned size);

// Prints the report line on the console and into the trace, then parks the calling task: it
// sleeps 100,000 ms at a time for ever, holding whatever it holds; the rest of the process goes on.
[[noreturn]] void FatalErrorReport(std::uint32_t code);
