#pragma once
// The X stroke frame of a module's head: where the panel centre lies in the head's frame and how
// far the head reaches on either side of it, by module class (1, 2, 6, 7), revision, pair
// production, pair position and panel stop offset. The placement and glue position limits read it.
#include <cstdint>

struct HeadStrokeFrame {
    double offset = 0.0;  // mm added to a position's distance from the panel centre
    double minX = 0.0;
    double maxX = 0.0;
};

// 1 with the frame of the class; a class-2 revision or pair position the table does not hold leaves
// the frame as the caller preset it. 0 for any other class.
int GetHeadStrokeFrame(std::uint32_t moduleClass, bool paired, std::int32_t pairPosition, std::int16_t revision,
                       double stopOffset, HeadStrokeFrame* frame);
