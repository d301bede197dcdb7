// Smooth (56), Transform Polar to Rectangular (57), Shift Cell-Centered
// Data (58) and 2D Rotate (59): one data transformation each, applied to
// chosen zones of the current data set.
#pragma once

#include "engine/ZynTypes.h"

#include <cstdint>

void SmoothDialogCallback(int32_t Event);
void PolarToRectDialogCallback(int32_t Event);
void CellCenterDialogCallback(int32_t Event);
void Rotate2DDialogCallback(int32_t Event);
// Dialog Number (56 to 59) refreshed; Init also for a hidden dialog.
void UpdateTransformDialog(int32_t Number, Boolean_t Init, Boolean_t KeepSelection);
void DropTransformDialog(int32_t Number);

void InstallTransformDialogs();
// The remembered zone, variable, angle and origin back to their start (tests).
void ResetTransformDialogs();
