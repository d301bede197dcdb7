// The ColorMap dialog (156): the base contour colour map, its control points
// dragged in a colour bar and their colours set with six sliders. Also the
// bar's drawing and mouse handling and the one-time true-colour warning.
// Every change applies at once; a drag is stored quietly and recorded once
// when the button is released.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/gui/StateChange.h"
#include "engine/settings/StyleCore.h"
#include "platform/win/Win.h"

#include <cstdint>

// Raises the dialog or launches it, draws its bar and, on a display without
// a palette, warns once that colour changes show after a redraw.
void ShowColorMapDialog();
void DropColorMapDialog();
void ColorMapDialogCallback(int32_t Event);
void ColorMapDialogStateListener(StateChange_e Code, ArbParam_t Detail);

void UpdateColorMapDialog(Boolean_t Force, Boolean_t Marker, double Position);
void UpdateColorMapCounts();
void UpdateColorMapSliders();
void SetColorMapSliderSensitivity(Boolean_t KeepLeft);

// The base map's control points (count 0 for WILD and RAWUSERDEF).
ColorMap_s GetBaseColorMapPoints();
void SetBaseColorMap(int32_t Map);
void SetControlPointColor(Boolean_t Left, int32_t Component, int32_t Value);
void SetControlPointFraction(int32_t Index, double Fraction);
void SelectColorMapControlPoint(int32_t Index, double Fraction);
void AdjustColorMapByDrag(double From, double To, Boolean_t Single, int32_t Index);

// List position (0..7) to ContourColorMap_e; positions 5 and 6 are "Two
// Color" and "User Defined". The swap is its own inverse (MenuItemToEnum7).
int32_t MenuItemToColorMap(int32_t Item);

// The colour bar of the dialog's draw area: the map's shades in the upper
// 0.8 of the height, a triangle under each control point (wider and red for
// the current one) and, with Marker, a line at Position (0..1).
void DrawColorMapBar(Boolean_t Marker, double Position);
// Event: 0 press, 1 release, 4 move with the button down; X in pixels.
void ColorMapBarMouseCallback(int32_t X, int32_t Event, Boolean_t Control);

// The current control point, 0-based (tests).
int32_t ColorMapCurrentControlPoint();

void AddColorMapDialogResources(win::ResourceTable *Table);
void InstallColorMapDialog();
// Module state back to its start (tests): the warning, the same-colour flag.
void ResetColorMapDialog();
