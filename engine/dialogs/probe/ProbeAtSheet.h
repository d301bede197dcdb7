// The Probe At sheet (139): a probe at a typed position (or, in XY frames,
// a value along a chosen axis) or at a typed I, J, K index of a zone or
// XY-map. It turns the probe mouse mode on, so the result shows in the probe
// results sheet.
#pragma once

#include "engine/ZynTypes.h"

#include <cstdint>

// "No XY Maps are active." in an XY frame without active maps; otherwise
// opens the sheet.
void LaunchAtProbeSheet();
void AtProbeSheetCallback(int32_t Event);
void FillAtProbeSheet();
void DropAtProbeSheet();

void InstallAtProbeSheet();
// Drops the sheet, frees its window and forgets its choices (tests).
void ResetAtProbeSheet();
