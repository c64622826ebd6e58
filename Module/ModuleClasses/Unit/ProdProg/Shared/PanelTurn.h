#pragma once
// A position on the panel as the module sees it: (x, y) turned by the side of the program (0
// top, 1 bottom) and the panel rotation (0 to 3) within the ideal panel size (sx, sy). The
// callers check side and rotation first.
struct PanelPos {
    double x, y;
};

inline PanelPos TurnPanelPos(int side, int rotation, double x, double y, double sx, double sy) {
    // {X, Y} by side (rows) and rotation (columns).
    const PanelPos turned[2][4] = {
        {{x, y}, {sy - y, x}, {sx - x, sy - y}, {y, sx - x}},
        {{sx - x, y}, {sy - y, sx - x}, {x, sy - y}, {y, x}},
    };
    return turned[side][rotation];
}
