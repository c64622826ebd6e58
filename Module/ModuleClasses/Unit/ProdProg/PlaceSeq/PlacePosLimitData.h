#pragma once
// The working record that the steps of the position-limit check share for one sequence: the
// panel size (read once), the corrected place position, the module's stroke frame (the X offset
// of the panel stop and the X shift limits, narrowed by the holder X rule), the 2D-code read
// position and the last placement-deviation mark looked at. Positions and sizes in mm.

struct PlacePosLimitData {
    double PanelSizeX = 0.0;
    double PanelSizeY = 0.0;
    double PosX = 0.0;
    double PosY = 0.0;
    double OffsetX = 0.0;
    double MaxX = 0.0;
    double MinX = 0.0;
    double Pos2DX = 0.0;
    double Pos2DY = 0.0;
    double DevPosX = 0.0;
    double DevPosY = 0.0;

    // The fields from PosX on, cleared before each sequence.
    void ClearSequence() { *this = PlacePosLimitData{PanelSizeX, PanelSizeY}; }
};
