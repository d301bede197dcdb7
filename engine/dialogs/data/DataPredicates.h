// The questions the Data menu and the data dialogs ask of the current frame:
// which variables are free of the axes, and whether interpolation,
// smoothing, slicing and the zone extractions have anything to work on.
#pragma once

#include "engine/ZynTypes.h"

#include <cstdint>

// FALSE for the current frame's X, Y (and in 3D Z) axis variable (0-based)
// in a 2D or 3D frame; TRUE otherwise.
Boolean_t IsNonAxisVariable(int32_t Var);
// The current frame is 2D or 3D and has a data set.
Boolean_t IsFieldFrameWithData();
// A 2D or 3D frame whose data set has two zones or more and an enabled
// variable that is not an axis variable.
Boolean_t CanInterpolate();
// Zone has at least two of IMax, JMax, KMax above 1.
Boolean_t ZoneIsAreaOrVolume(int32_t Zone);
// IsFieldFrameWithData and some zone is an area or a volume.
Boolean_t HasAreaOrVolumeZone();
// Some zone of the data set can be smoothed in the current frame.
Boolean_t CanSmooth();
Boolean_t HasOrderedZone();
Boolean_t HasFEZone();
// A 3D frame with an active zone drawn as a volume (FE tetrahedra and
// bricks included).
Boolean_t HasActiveVolumeZone();
// The streamtraces placed in the current frame.
int32_t NumFrameStreamtraces();

// Puts these questions into the main menu's service record.
void InstallDataMenuPredicates();
