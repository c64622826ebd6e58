#pragma once
// The records of the board data unit: one panel record (BOARD.PANEL) and one board record per
// BOARD.BOARD record, taken from the program pool of the core index.
#include <cstdint>

struct PanelRecord {
    double sizeX;             // mm
    double sizeY;             // mm
    double thickness;         // mm
    double paletteThickness;  // mm
    double maxWarpage;        // mm
    std::int32_t manyInOne;   // item GPBCO
    // 1: every board carries its own coordinate data; 0: copied boards without coordinate data
    // (only board 1 has sequences).
    std::int16_t duplicateSequence;
    std::int32_t traceability;  // 0 or 1
};

struct BoardRecord {
    std::int16_t boardNum;
    std::uint16_t placeSeqCount;  // counted while the placement sequence is loaded
    double x;                     // mm
    double y;                     // mm
    double q;                     // degrees
    std::int32_t skip;            // 1: the board is skipped
    std::uint16_t glueSeqCount;   // counted while the glue sequence is loaded
    bool operator==(const BoardRecord&) const = default;
};

// Sizes and thicknesses 0.0, many-in-one 0, duplicate sequence 1, traceability 0.
inline void InitPanelRecord(PanelRecord* panel) { *panel = {0.0, 0.0, 0.0, 0.0, 0.0, 0, 1, 0}; }
// Every field 0.
inline void InitBoardRecord(BoardRecord* board) { *board = {}; }
