#pragma once
// Routing of a finding from ReportError to the message builders of its code group. The message
// layers install one dispatcher per code group; a group whose dispatcher is not installed sends
// the finding's code line alone.
#include "Engine/ReportArgs.h"
#include "platform/ErrorInfo.h"

#include <cstdint>

class CDataCheckEngine;

// Prints the messages of one finding; the answer is handed back by ReportError.
using ReportDispatcher = int (*)(CDataCheckEngine& engine, ERROR_INFO* status, std::uint16_t selector,
                                 const ReportArgs& args);

// The routes of ReportError.
enum class ReportRoute : int {
    kScenario,  // ErrCode & 0xFFF00000 is 0x81300000, 0x83C00000, 0x85700000, 0x90100000 or 0x93C00000
    kGroup21, kGroup40, kGroup52, kGroup53, kGroup54, kGroup55, kGroup56, kGroup57, kGroup58,
    kGroup59,   // groups 0x59 and 0xB0 share one dispatcher
    kGroup5A, kGroup5B, kGroup5C, kGroup5D, kGroup5E, kGroup71, kGroup99, kGroupAB,
    kNone,      // any other group
    kCount = kNone,
};

// The route of an ErrCode.
ReportRoute RouteOf(std::uint32_t errCode);

// Installs (or, with null, removes) the dispatcher of a route.
void SetReportDispatcher(ReportRoute route, ReportDispatcher dispatcher);
ReportDispatcher GetReportDispatcher(ReportRoute route);
