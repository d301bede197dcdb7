// Hands the frame layer's axis, 3D box, geometry and vector drawing the
// pieces of plot rendering and of the command layer it draws and attaches
// through (FrameDrawServices.h). Installed here, the lowest layer that sees
// both; the members not named in the .cpp keep the frame layer's stand-ins.
#pragma once

// The grid-area clip, clipped 3D lines and the light shade of plot
// rendering, and the attach-geometry action (engine start-up).
void InstallFramePlotServices();
