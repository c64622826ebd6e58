#pragma once
// The position that the panel-pusher findings of the placement, mark and glue sequences show:
// the job position on its board, moved by the board's location, mirrored in X on the bottom
// side (ideal panel size X less it), not turned by the panel rotation; with the rotation that
// the findings name.
#include "platform/ErrorReport.h"

#include <cstdint>
#include <initializer_list>
#include <string>

class BUnitProdProg;

struct PusherAreaPos {
    double x = 0.0;
    double y = 0.0;
    std::int16_t rotation = 0;  // the module's panel rotation (quarter turns)
};

// 1 with the position of (x, y) on board `boardNum` (0: the panel) of core `coreIndex`; 0 when
// a getter fails (its status) or the program side is neither 0 nor 1 (traced "Top_BottomErr:",
// the status untouched).
int GetPusherAreaPos(int coreIndex, std::int16_t boardNum, double x, double y, PusherAreaPos* pos,
                     ErrStatus* status);

// Reports `code` of `unit` with the texts of a pusher-area finding: the board number "%d", the
// reference, the shown X and Y "%5.3f", the pusher width "%4.2f", the `details`, and the
// rotation times 90 "%d[deg]"; the status is cleared. Answers 1.
int ReportPusherArea(const BUnitProdProg& unit, std::uint32_t code, std::int16_t boardNum, const char* ref,
                     const PusherAreaPos& pos, double pusherWidth, std::initializer_list<std::string> details,
                     ErrStatus* status);
