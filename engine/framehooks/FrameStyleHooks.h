// Puts the frame layer's own implementations into the style commands'
// hooks: active-zone check, axis data ranges, zone styles, XY-maps, XY axis
// placement and the frame mode switch.
#pragma once

// Replaces those hooks, keeping every other one as installed.
void InstallFrameStyleHooks();
