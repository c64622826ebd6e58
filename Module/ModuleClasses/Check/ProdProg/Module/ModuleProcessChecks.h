#pragma once
// The module's process options and tooling, checked once per module load: the panel-edge
// recognition settings, the panel conveyance deceleration, the nozzle protrusion of the placed
// parts and the interference status of the tool-station sockets.
//
// Codes: kMsg542E to kMsg5432 (panel-edge scan area X, Y, shutter speed, lighting colour and
// pattern out of range), kMsg5464 (deceleration module beyond the line's modules, warning), kMsg5465
// (speed after deceleration faster than the conveyance speed, warning), kLine5401 (a nest read that
// fails).
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"

#include <cstdint>

// The panel-edge scan area X 6.5 to 9.0 mm, Y 5.0 to 9.0 mm, shutter speed 0 to 1000, lighting
// colour and pattern 0 to 2, each reported as a value-range finding; not with "IgnoreRangeCheck".
// Answers 1.
int ChkPanelEdgeData(CUnitCoreModuleData& module, ErrStatus* status);
// The builds for releases 0010 to 0047 (PanelEdgeSize.cpp): the panel size X against the longest
// panel of the module (534 mm for module type 1 in paired production or type 2, 250 mm for type 1
// alone, 508 mm for kinds 6 and 7; kMsg5314), and the pair offset on both sides of it (kMsg5315),
// each reported with six texts; 1, or 0 for a module of another kind or a failed getter.
int ChkPanelEdgeSize(CUnitCoreModuleData& module, ErrStatus* status);
// A deceleration module beyond the module count warns on every module (kMsg5464); the module
// named runs the speed test (kMsg5465). Answers 1.
int CheckPanelConveyanceDecel(CUnitCoreModuleData& module, ErrStatus* status);
// Every used feeder's shape with the nozzle-protrusion check on goes to the shape's protrusion
// check with its nozzle's diameters (0 without a nozzle name); not with "IgnoreRangeCheck".
// 0 when a read or the shape's check fails.
int CheckNozzleProtrusionAll(CUnitCoreModuleData& module, ErrStatus* status);
// Sets the interference status of the sockets of tool station 0, and of station 2 when a nest
// sits there: 1 for the first socket, 2 when another socket lies more than the head's width
// below, 4 added after a socket that got 2. 0 with {kLine5401} when a nest read fails.
int CheckToolSocketInterference(CUnitCoreModuleData& module, ErrStatus* status);

// The interference statuses of sockets at these Y positions (mm) for the width w (mm), as
// CheckToolSocketInterference gives them; `status` has one word per position.
void SocketInterference(const double* y, std::int16_t count, double w, std::int16_t* status);
