// Inverse-Distance Interpolation (52), Kriging (53) and Linear Interpolation
// (60): variables of source zones interpolated onto a destination zone, the
// methods' settings kept in the interface's data style.
#pragma once

#include "engine/ZynTypes.h"

#include <cstdint>

void InvDistInterpDialogCallback(int32_t Event);
void KrigingDialogCallback(int32_t Event);
void LinearInterpDialogCallback(int32_t Event);
// Dialog Number (52, 53 or 60) refreshed; Force also for a hidden dialog.
void UpdateInterpDialog(int32_t Number, Boolean_t Force, Boolean_t KeepSelection);
void DropInterpDialog(int32_t Number);

void InstallInterpolateDialogs();
// Destinations and candidates back to their start (tests).
void ResetInterpolateDialogs();
