// Zones made from typed values: Create 1D-Line Zone (45), Create Circular
// Zone (46), Create Rectangular Zone (47) and Enter XY-Values (44). The
// rectangular and circular dialogs are also filled by the zone drags.
#pragma once

#include "engine/ZynTypes.h"

void LaunchCreateRectZoneDialog(double X1, double Y1, double X2, double Y2, Boolean_t FromDrag);
void LaunchCreateCircularZoneDialog(double X, double Y, double Radius, Boolean_t FromDrag);
void LaunchCreateLineZoneDialog();
// The extent of the current frame's data, proposed as coordinates.
void GetCurrentDataRanges(double *XMin, double *YMin, double *ZMin, double *XMax, double *YMax,
                          double *ZMax);

void InstallZoneCreateDialogs();
// The remembered values back to those of a fresh engine (tests).
void ResetZoneCreateDialogs();
