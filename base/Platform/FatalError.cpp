/*
 * Splits a fatal code into class and point, prints them as one line and keeps the calling task
 * from going on.
 */
#include "base/Platform/FatalError.h"

#include "base/Platform/BaseConsole.h"
#include "platform/KwOsInterface.h"

#include <cstdio>
#include <iterator>

namespace {

// Indexed by FatalClass, so the order must follow that enum; entry 0 is empty because classes
// start at 1.
constexpr const char* kClassNames[] = {
    "",           "CMM Error",     "TIM Error",     "COMP Error",    "COMC Error",    "ZIBPC Error",
    "ZUM Error",  "ZDM Error",     "BMCCB Error",   "BMCPB Error",   "BMCCM Error",   "BMCPM Error",
    "COMAPIB Error", "COMAPIM Error", "JOBAPI Error", "LINEAPI Error", "MOI Error",   "BIR Error",
    "BIM Error",  "GROUPB Error",  "GROUPM Error",
};

constexpr std::uint32_t kParkMs = 100000;

}  // namespace

const char* FatalClassName(std::uint16_t moduleClass) {
    return moduleClass < std::size(kClassNames) ? kClassNames[moduleClass] : "";
}

// Code 0x00030012 has class 3 and point 0x12, which gives "    COMP Error !! (Err Point:0x0012)".
void FatalErrorText(std::uint32_t code, char* out, unsigned size) {
    std::snprintf(out, size, "    %s !! (Err Point:0x%04x)\r\n", FatalClassName(static_cast<std::uint16_t>(code >> 16)),
                  static_cast<unsigned>(code & 0xFFFF));
}

void FatalErrorReport(std::uint32_t code) {
    char line[64];
    FatalErrorText(code, line, sizeof line);
    BasePrintf("%s", line);
    for (;;) Kw_Sleep(kParkMs, nullptr, 0);
}
