// Extract Slice (67) with its Enter Three Points (63) and Enter Slice Origin
// and Normal (64) dialogs: the slicing plane of the current 3D frame placed,
// previewed and extracted as a zone.
#pragma once

#include "engine/ZynTypes.h"

#include <cstdint>

void ExtractSliceDialogCallback(int32_t Event);
void SliceEnterPointsDialogCallback(int32_t Event);
void SlicePointNormalDialogCallback(int32_t Event);
void UpdateExtractSliceDialog(Boolean_t Init);
// Kind 0, 1 or 2: the plane of constant X, Y or Z; its normal is set to
// that axis.
void SetSlicePlaneKind(int32_t Kind);
// The frame's normal N rotated by Angle (radians) about Axis ('X', 'Y' or
// 'Z') in the frame's scaled axis space; unit length. N is left as it is
// when a scale factor is 0.
void RotateSliceNormal(char Axis, double Angle, double N[3]);

void InstallSliceDialogs();
// The plane kind, trace flag and points back to their start (tests).
void ResetSliceDialogs();
