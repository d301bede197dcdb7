// The XOR feedback of mouse drags and the conversion of a mouse position
// into grid, frame or paper coordinates with snapping (to the grid lines,
// to the paper ruler, or with Ctrl to the nearest data point). XOR drawing
// is its own inverse: an outline is erased by drawing it again for the
// same position. The move and resize feedback of picked objects is in
// PickDrag.*.
#pragma once

#include "engine/data/ValueLimits.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/settings/StyleCore.h"

#include <cstdint>

// An outline routine: Mode 1 draws the outline for the event's X/Y, mode 2
// erases the one drawn there (the same XOR drawing).
using XorOutline_pf = void (*)(const MouseEvent_t &Event, int32_t Mode);

// The driver every mode uses. Mode 1 erases the outline on the screen (at
// PrevX/PrevY), draws it for X/Y and makes X/Y the previous position.
// Mode 2 erases the outline on the screen, at the position it was drawn
// for; with none on the screen it draws nothing. The driver keeps track of
// what is shown, so an outline drawn with the cursor back at the drag
// start is erased like any other.
void UpdateXorOutline(MouseEvent_t *Event, XorOutline_pf Outline, int32_t Mode);
// Forgets a shown outline without drawing (the screen was redrawn).
void ForgetXorOutline();

// The event with the drag constraint applied (vertical keeps StartX,
// horizontal StartY).
MouseEvent_t ApplyDragConstraint(const MouseEvent_t &Event);

// Overlay (XOR) drawing in the feedback colour, thickness 1, solid; the
// clip is the work area or, with GridArea, the current frame's grid area.
void BeginXorFeedback(Boolean_t GridArea);
void EndXorFeedback();

// Whether snapping applies now: paper snapping available and SNAPTOPAPER,
// or grid snapping available and SNAPTOGRID.
Boolean_t SnappingOn();

// A grid to snap to: lines at Anchor + n Spacing, or on a log axis at
// m 10^n (m = 1 .. 9).
struct SnapGrid_s {
  double Spacing = 0.0;
  double Anchor = 0.0;
  Boolean_t Log = false;
};
// The grid line E snaps to within [Low, High]: a tie goes to the lower
// line. FALSE when the grid cannot be used (spacing 0 or wider than the
// range, a value too far from the anchor, no log line in the range): the
// position is not moved.
Boolean_t SnapValueToGrid(const SnapGrid_s &Grid, double E, double Low, double High,
                          double *Snapped);

// The displacement that takes A to the snapped position of A + X (X itself
// when snapping is off), never past Low when moving down nor past High
// when moving up. Axis 'X' or 'Y'; all values in CoordSys.
double SnapOffset(char Axis, double A, double X, double Low, double High, CoordSys_e CoordSys);
// SnapOffset on X1, Y1, X2, Y2 in turn.
void SnapRect(Rect_s *Rect, CoordSys_e CoordSys, double XLow, double XHigh, double YLow,
              double YHigh);

// Work-area pixels to CoordSys: with Ctrl in grid coordinates (not in a
// sketch frame) the nearest data point, otherwise snapped when snapping is
// on (within the axis ranges, the frame, or the paper).
void MouseToCoordSys(double XPixel, double YPixel, Boolean_t Ctrl, CoordSys_e CoordSys,
                     double *X, double *Y);

// Lines (x - w, y), (x, y + h), (x + w, y), (x, y - h) and back, w = h over
// the pixel aspect.
void DrawDiamondMarker(double X, double Y, double HalfHeight);

// The grid distance from the centre to a pixel, snapped along X when grid
// snapping is on.
void CircleRadiusFromPoint(double CentreX, double CentreY, double XPixel, double YPixel,
                           double *Radius);

// Outlines (see XorOutline_pf).
void RegionOutline(const MouseEvent_t &Event, int32_t Mode);
void ZoomBoxOutline(const MouseEvent_t &Event, int32_t Mode);
void FrameOutline(const MouseEvent_t &Event, int32_t Mode);
void RakeOutline(const MouseEvent_t &Event, int32_t Mode);
void CircleZoneOutline(const MouseEvent_t &Event, int32_t Mode);

// The paper rectangle a frame drag from the drag start to the event spans:
// both corners in paper inches, snapped within ten ruler spacings beyond
// the paper, ordered.
Rect_s FrameDragRect(const MouseEvent_t &Event);
