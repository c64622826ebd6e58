/*
 * Turns an ErrCode into a route and keeps one dispatcher pointer per route in a table that
 * installation and lookup share. The result of RouteOf can go straight to GetReportDispatcher,
 * which gives null both for kNone and for a route with nothing installed.
 */
#include "Engine/ReportDispatch.h"

namespace {

ReportDispatcher g_dispatchers[static_cast<int>(ReportRoute::kCount)] = {};

struct GroupRow {
    std::uint32_t group;  // ErrCode & 0xFF00
    ReportRoute route;
};

constexpr GroupRow kGroups[] = {
    {0x2100, ReportRoute::kGroup21}, {0x4000, ReportRoute::kGroup40}, {0x5200, ReportRoute::kGroup52},
    {0x5300, ReportRoute::kGroup53}, {0x5400, ReportRoute::kGroup54}, {0x5500, ReportRoute::kGroup55},
    {0x5600, ReportRoute::kGroup56}, {0x5700, ReportRoute::kGroup57}, {0x5800, ReportRoute::kGroup58},
    {0x5900, ReportRoute::kGroup59}, {0xB000, ReportRoute::kGroup59}, {0x5A00, ReportRoute::kGroup5A},
    {0x5B00, ReportRoute::kGroup5B}, {0x5C00, ReportRoute::kGroup5C}, {0x5D00, ReportRoute::kGroup5D},
    {0x5E00, ReportRoute::kGroup5E}, {0x7100, ReportRoute::kGroup71}, {0x9900, ReportRoute::kGroup99},
    {0xAB00, ReportRoute::kGroupAB},
};

constexpr std::uint32_t kScenarioTops[] = {0x81300000, 0x83C00000, 0x85700000, 0x90100000, 0x93C00000};

}  // namespace

ReportRoute RouteOf(std::uint32_t errCode) {
    // This test must come before the group test, which ignores the upper half of the code:
    // 0x81305200 goes to kScenario, although its 0x5200 alone would give kGroup52.
    for (std::uint32_t top : kScenarioTops) {
        if ((errCode & 0xFFF00000u) == top) return ReportRoute::kScenario;
    }
    for (const GroupRow& g : kGroups) {
        if ((errCode & 0xFF00u) == g.group) return g.route;
    }
    return ReportRoute::kNone;
}

void SetReportDispatcher(ReportRoute route, ReportDispatcher dispatcher) {
    // kNone equals kCount, so this bound also keeps kNone from writing one element past the table.
    if (route < ReportRoute::kCount) g_dispatchers[static_cast<int>(route)] = dispatcher;
}

ReportDispatcher GetReportDispatcher(ReportRoute route) {
    return route < ReportRoute::kCount ? g_dispatchers[static_cast<int>(route)] : nullptr;
}
