// The mouse modes of the work area, one row each: the table SetMouseMode
// installs handlers from (MouseModeHandlersOf), so a mode without a row has
// none, and the list a sweep over every mode reads. Which code holds a
// mode's handlers is its family: select and adjust in MouseModes.*, the view
// changes in ViewModes.*, the modes that create objects or probe in
// CreateModes.*. Number 12 is no mode and has no row.
#pragma once

#include "engine/addonapi/ZynAddOnTypes.h"

#include <cstdint>

enum class MouseModeFamily { Pick, View, Create };

struct MouseModeRow_s {
  int32_t Mode;
  const char *Name;
  MouseModeFamily Family;
};

inline constexpr MouseModeRow_s MouseModeTable[] = {
    {Mouse_Select, "select", MouseModeFamily::Pick},
    {Mouse_Adjust, "adjust", MouseModeFamily::Pick},
    {Mouse_Zoom, "zoom", MouseModeFamily::View},
    {Mouse_Translate, "translate", MouseModeFamily::View},
    {Mouse_Probe, "probe", MouseModeFamily::Create},
    {Mouse_Text, "text", MouseModeFamily::Create},
    {Mouse_Polyline, "polyline", MouseModeFamily::Create},
    {Mouse_Square, "square", MouseModeFamily::Create},
    {Mouse_Circle, "circle", MouseModeFamily::Create},
    {Mouse_Rectangle, "rectangle", MouseModeFamily::Create},
    {Mouse_Ellipse, "ellipse", MouseModeFamily::Create},
    {Mouse_CreateFrame, "create frame", MouseModeFamily::Create},
    {Mouse_SphericalRotate, "spherical rotation", MouseModeFamily::View},
    {Mouse_RollerballRotate, "rollerball rotation", MouseModeFamily::View},
    {Mouse_TwistRotate, "twist rotation", MouseModeFamily::View},
    {Mouse_XRotate, "rotate about X", MouseModeFamily::View},
    {Mouse_YRotate, "rotate about Y", MouseModeFamily::View},
    {Mouse_ZRotate, "rotate about Z", MouseModeFamily::View},
    {Mouse_ContourLabel, "contour label", MouseModeFamily::Create},
    {Mouse_ContourAdd, "add contour level", MouseModeFamily::Create},
    {Mouse_ContourDelete, "remove contour level", MouseModeFamily::Create},
    {Mouse_StreamPlacement, "streamtrace", MouseModeFamily::Create},
    {Mouse_StreamTermLine, "termination line", MouseModeFamily::Create},
    {Mouse_ExtractPoints, "extract points", MouseModeFamily::Create},
    {Mouse_ExtractLine, "extraction line", MouseModeFamily::Create},
    {Mouse_RectangularZone, "rectangular zone", MouseModeFamily::Create},
    {Mouse_CircularZone, "circular zone", MouseModeFamily::Create},
};

// The row of Mode; null for a number that is no mode.
constexpr const MouseModeRow_s *FindMouseModeRow(int32_t Mode) {
  for (const MouseModeRow_s &Row : MouseModeTable)
    if (Row.Mode == Mode)
      return &Row;
  return nullptr;
}
